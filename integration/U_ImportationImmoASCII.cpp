// The ASCII fixed-asset import (see U_ImportationImmoASCII.h): the file's lines split into fields, each
// record written through its tables, the document filing through the document-store link.
#include "integration/U_ImportationImmoASCII.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#include "accounting/PlanComptable.h"
#include "assets/database/DataModuleBDDImmo.h"
#include "data/KELBdd.h"
#include "data/KELDALOutils.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/TKELDALException.h"
#include "data/TTransactionEcriture.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/FichierIN.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELFichier.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/PagesCode.h"
#include "foundation/Utf8.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"
#include "integration/interchange/U_Importation.h"
#include "platformlink/U_DialogueQuibClient.h"
#include "platformlink/U_PlanClassement.h"
#include "platformlink/U_ServicesGED.h"

namespace kel {

namespace {

// The CR LF pair used for line breaks in the messages and for the break that TexteASCII puts in
// place of "@".
const std::string SautLigne = "\r\n";

// A value of the file as a literal for the WHERE clauses built by hand below, from the same
// KELValSQLJet rules that TInsertionASCII uses for its VALUES list.
std::string LitteralASCII(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }

// Field N of a record, from 1; empty when the line is shorter.
const std::string& Champ(const std::vector<std::string>& Champs, size_t N) {
  // The shared empty string lets the function return a reference even for a missing field.
  // Otherwise the reference points into Champs, so it must not outlive that vector. For the record
  // "06;12", field 1 is "06", field 2 is "12", and field 3 or field 0 is empty.
  static const std::string vide;
  return N >= 1 && N <= Champs.size() ? Champs[N - 1] : vide;
}

// Ecrire tests this first: a text column takes an empty value as an empty text, where the other
// types are cleared or given their default.
bool EstTexte(const TField& Colonne) {
  const TFieldType t = Colonne.DataType();
  return t == ftString || t == ftWideString || t == ftMemo || t == ftWideMemo;
}

// Picks out the columns for which "0" means no date. ValeurNombre turns an empty field into "0",
// and a date column must not receive that as a value.
bool EstDate(const TField& Colonne) {
  const TFieldType t = Colonne.DataType();
  return t == ftDate || t == ftDateTime || t == ftTime;
}

// The text rule: "µ" gives ";", "@" a line break, blanks at both ends removed.
std::string TexteASCII(const std::string& Valeur) {
  // The line has already been split when this runs, so a ";" born from "µ" stays inside its value:
  // "Pompeµ2 CV" becomes "Pompe;2 CV" in one field. Replacing before DecouperChamps would shift
  // the fields that follow.
  std::string t = StringReplace(Valeur, "µ", ";", rfReplaceAll);
  t = StringReplace(t, "@", SautLigne, rfReplaceAll);
  return Trim(t);
}

// "VRAI" / "FAUX" in any case; false when the text is neither.
bool LireVraiFaux(const std::string& Texte, bool& Valeur) {
  // Valeur is left untouched when the text is neither word, so callers must look at the returned
  // flag before they use it.
  const std::string t = UpperCase(Trim(Texte));
  if (t == "VRAI") {
    Valeur = true;
    return true;
  }
  if (t == "FAUX") {
    Valeur = false;
    return true;
  }
  return false;
}

// Declared ahead because Ecrire, just below, hands it the empty Boolean values.
void EcrireBooleen(TField& Colonne, const std::string& Valeur);

// A value of the file into its column, as text that the column converts. An empty text (and, for a date
// column, the "0" of the number rule) leaves no value in a column that is not a text, but for a Boolean
// column, which keeps its default value (a server refuses a row without one); a Boolean column also reads
// "VRAI" and "FAUX".
void Ecrire(TField& Colonne, const std::string& Valeur) {
  // The order of the tests matters. Texts leave first, so that an empty one is stored as it is. An
  // empty Boolean must be caught before the general empty case, which would clear the column.
  if (EstTexte(Colonne)) {
    Colonne.SetAsString(Valeur);
    return;
  }
  if (Valeur.empty() && Colonne.DataType() == ftBoolean) {
    EcrireBooleen(Colonne, Valeur);
    return;
  }
  // An empty date field written by the number rule arrives here as "0" and is cleared, while "0"
  // in a numeric column falls through and is stored as zero.
  if (Valeur.empty() || (EstDate(Colonne) && Valeur == "0")) {
    Colonne.Clear();
    return;
  }
  bool b = false;
  // A Boolean text other than the two French words goes on to SetAsString below, where the column
  // converts it itself.
  if (Colonne.DataType() == ftBoolean && LireVraiFaux(Valeur, b)) {
    Colonne.SetAsBoolean(b);
    return;
  }
  Colonne.SetAsString(Valeur);
}

// The Boolean rule: "VRAI" or "FAUX", otherwise the column's default value.
void EcrireBooleen(TField& Colonne, const std::string& Valeur) {
  // Unlike Ecrire, this takes the raw field and applies TexteASCII itself. Text that is neither
  // word does not refuse the line: it falls back on the default below. On a row being edited, that
  // default replaces the value the row had.
  bool b = false;
  if (LireVraiFaux(TexteASCII(Valeur), b)) {
    Colonne.SetAsBoolean(b);
    return;
  }
  const std::string defaut = UpperCase(Trim(Colonne.DefaultExpression()));
  // The default may be written with the French or the English words, so the value is worked out
  // again from the text and not from b, which the English words leave unset. A default of "False"
  // gives "FALSE" and stores false. With no default that can be read, the column is not touched.
  if (LireVraiFaux(defaut, b) || defaut == "TRUE" || defaut == "FALSE") {
    Colonne.SetAsBoolean(defaut == "VRAI" || defaut == "TRUE");
  }
}

// The date rule: set only when the text is a valid date.
void EcrireDateValide(TField& Colonne, const std::string& Valeur) {
  // An invalid date is passed over here without refusing the line, whereas Ecrire gives the text
  // to the column for conversion. The callers use this on rows they have just appended, so a
  // skipped date leaves the column as the new row had it.
  const std::string t = TexteASCII(Valeur);
  if (!t.empty() && KELDateHeure::VerifDate(t)) Colonne.SetAsDateTime(StrToDate(t));
}

// What makes two asset records the same asset: the values they give the columns that describe it (label,
// account, grouping, section, supplier, acquisition date to the day, value, quantity, economic mode and
// duration), numbers to the thousandth.
struct TIdentiteImmo {
  // These values are filled in two places, ChargerImmobilisationsExistantes for the dossier's rows
  // and ImporterImmobilisation for the file's records. Both must apply the same defaults and
  // trimming, otherwise one asset gives two different keys and is added again instead of being
  // replaced.
  std::string Libelle, Compte, Regroupement, Section, Fournisseur, ModeEco;
  TDateTime Date = 0;
  double Valeur = 0, Quantite = 0, DureeEco = 0;
  // Joins the values into one text that can be compared and used as a map key. The 0x1F separator
  // keeps neighbours apart, so "AB" then "C" differs from "A" then "BC". Rounding to thousandths
  // avoids comparing doubles: 1234.5 gives "1234500", and 1234.5001 gives the same. The floor
  // drops the time part of the date.
  std::string Cle() const {
    const auto nombre = [](double v) { return std::to_string(std::llround(v * 1000)); };
    const char s = '\x1f';
    return Libelle + s + Compte + s + Regroupement + s + Section + s + Fournisseur + s + ModeEco + s +
           std::to_string(static_cast<int64_t>(std::floor(Date))) + s + nombre(Valeur) + s + nombre(Quantite) + s +
           nombre(DureeEco);
  }
};

// Serves the identity key, where an unreadable number may count as zero. The row itself is written
// from the field's own text, so this fallback does not put a zero in the column.
double NombreOuZero(const std::string& Texte) {
  double v = 0;
  return TryStrToFloat(Texte, v) ? v : 0;
}

// A row written by Ecrire; on a failure the row is cancelled and the error goes up.
template <class F>
void EcrireLigneASCII(TKELTable& Table, F&& Remplir) {
  // Remplir must put the table in edit or insert state and fill the columns; the posting is done
  // here. Cancelling before the error goes up matters because Traiter goes on with the next line,
  // and a row left pending would still be open on the table that line may use. The state is tested
  // because the failure can come before Edit or Append took effect.
  try {
    Remplir();
    KELBdd::ValiderEnreg(Table);
  } catch (...) {
    if (Table.State() == dsEdit || Table.State() == dsInsert) Table.Cancel();
    throw;
  }
}

// A row of a table that has no key (the loan's detail rows, the contract's separate goods): a statement
// whose values are literals, each read by the column's rule; a column left out keeps no value.
class TInsertionASCII {
public:
  // Kept raw until Executer, since the width that may cut the text depends on the table, which is
  // not known yet.
  void Texte(const char* Colonne, const std::string& Valeur) { FTextes.emplace_back(Colonne, Valeur); }
  void Nombre(const char* Colonne, const std::string& Valeur) {
    // An empty value leaves the column out of the statement. Callers choose the effect through the
    // rule they apply first: ValeurNombre turns empty into "0", so the column is written, while
    // ValeurTexte keeps it empty, so the column is left out.
    if (!Valeur.empty()) Ajouter(Colonne, Jet().Reel(Valeur));
  }
  void Entier(const char* Colonne, int32_t Valeur) { Ajouter(Colonne, std::to_string(Valeur)); }
  void Date(const char* Colonne, const std::string& Valeur) {
    // Takes the raw field, as EcrireDateValide does, and leaves the column out when the text is
    // empty or not a valid date.
    const std::string t = TexteASCII(Valeur);
    if (!t.empty() && KELDateHeure::VerifDate(t)) Ajouter(Colonne, Jet().LaDate(StrToDate(t)));
  }
  void Booleen(const char* Colonne, const std::string& Valeur) {
    bool b = false;
    // Text that is neither "VRAI" nor "FAUX" leaves the column out; the column's default is not
    // looked up here as EcrireBooleen does.
    if (LireVraiFaux(Valeur, b)) Ajouter(Colonne, Jet().Booleen(b));
  }
  // The texts are cut to their columns' widths, as the table datasets cut them.
  void Executer(const std::string& Alias, const std::string& Table) {
    // Turns the waiting texts into literals, then builds and runs the statement. The texts are
    // appended to FValeurs, so an instance serves one insertion: a second call would name the text
    // columns twice.
    TKELDataBase* base = TKELDataBase::ChercherDataBase(Alias);
    for (const auto& [colonne, valeur] : FTextes) {
      TFieldType type = ftUnknown;
      int32_t taille = 0;
      // A text is cut only when the database object is found, the column's description is read and
      // its size is above zero. Otherwise it goes out whole. The cut is made on the raw text,
      // before it becomes a literal, so that it cannot remove part of the quoting.
      const bool borne = base != nullptr && base->RenseignerInfosChamp(Table, colonne, type, taille) && taille > 0 &&
                         utf8::Longueur(valeur) > static_cast<size_t>(taille);
      Ajouter(colonne.c_str(), Jet().Texte(borne ? utf8::Debut(valeur, static_cast<size_t>(taille)) : valeur));
    }
    // Both lists are built in the same pass over FValeurs, which keeps the nth column facing the
    // nth value. The texts come after the numbers, dates and Booleans, whatever the order of the
    // calls.
    std::string colonnes, valeurs;
    for (const auto& [colonne, valeur] : FValeurs) {
      colonnes += (colonnes.empty() ? "" : ", ") + colonne;
      valeurs += (valeurs.empty() ? "" : ", ") + valeur;
    }
    KELBdd::ExecuterSQL(Alias, "INSERT INTO " + Table + " (" + colonnes + ") VALUES (" + valeurs + ")");
  }

private:
  static const KELValSQL& Jet() { return KELValSQLJet::Instance(); }
  void Ajouter(const char* Colonne, const std::string& Litteral) { FValeurs.emplace_back(Colonne, Litteral); }
  // Column names with finished SQL literals, ready to be joined into the statement.
  std::vector<std::pair<std::string, std::string>> FValeurs;
  // Column names with raw texts, neither cut nor quoted yet.
  std::vector<std::pair<std::string, std::string>> FTextes;
};

// Opens a table on the given index, which FindKey then searches. The caller owns the result.
std::unique_ptr<TKELTable> OuvrirTable(const std::string& Alias, const std::string& Nom, const std::string& Index) {
  return KELBdd::CreerTable(Alias, Nom, Index, true, mcPartiel);
}

}  // namespace

// ---- Value rules -------------------------------------------------------------------------------------------

std::string TImportationImmoASCII::ValeurTexte(const std::string& Valeur) { return TexteASCII(Valeur); }

// A number left empty counts as zero. The rule also serves date columns, where Ecrire reads the
// "0" back as no date.
std::string TImportationImmoASCII::ValeurNombre(const std::string& Valeur) {
  const std::string t = ValeurTexte(Valeur);
  return t.empty() ? std::string("0") : t;
}

std::string TImportationImmoASCII::ValeurTexteLong(const std::string& Valeur) {
  // The word is replaced after ValeurTexte has turned each "@" into a line break. In the other
  // order, the "@" obtained from "arobase" would become a break too. So "nom arobase site@suite"
  // gives "nom @ site", a line break, then "suite".
  return StringReplace(ValeurTexte(Valeur), "arobase", "@", rfReplaceAll);
}

std::string TImportationImmoASCII::ValeurCompte(const std::string& Valeur) {
  // An account holding a letter from A to Z, such as "fdupont", is put in upper case and kept at
  // its own length. An account without one goes through CompleterZerosCompte. An empty field
  // returns first, so that no account is made out of nothing.
  const std::string compte = UpperCase(ValeurTexte(Valeur));
  if (compte.empty()) return compte;
  const bool lettre = std::any_of(compte.begin(), compte.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  return lettre ? compte : CompleterZerosCompte(compte);
}

// Splits on ";" without any quoting rule. Empty fields count, also at the end: "03;A1;" gives
// three fields, the last one empty, and an empty line gives one empty field. LigneCoupee compares
// these counts, so dropping the trailing empty field would change its verdict.
std::vector<std::string> TImportationImmoASCII::DecouperChamps(const std::string& Ligne) {
  std::vector<std::string> champs;
  size_t debut = 0;
  for (;;) {
    const size_t fin = Ligne.find(';', debut);
    champs.push_back(Ligne.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
    if (fin == std::string::npos) break;
    debut = fin + 1;
  }
  return champs;
}

// ---- The import -----------------------------------------------------------------------------------------------

TImportationImmoASCII::TImportationImmoASCII() = default;
TImportationImmoASCII::~TImportationImmoASCII() = default;

std::string TImportationImmoASCII::TexteConfirmationSuppression(bool Immo, bool Emprunt, bool CreditBail,
                                                                bool LocFi) {
  // Gathers one phrase for each ticked box and returns an empty text when none is ticked, which
  // RecuperationASCII reads as no question to ask. With loans and leasings ticked, the first
  // sentence ends "va supprimer tous les emprunts, tous les crédits-bails."
  std::vector<std::string> parties;
  if (Emprunt) parties.emplace_back("tous les emprunts");
  if (CreditBail) parties.emplace_back("tous les crédits-bails");
  if (LocFi) parties.emplace_back("toutes les locations financières");
  if (Immo) parties.emplace_back("toutes les immobilisations, ainsi que le paramétrage d'immobilisations");
  if (parties.empty()) return {};
  std::string liste;
  for (const std::string& p : parties) liste += (liste.empty() ? "" : ", ") + p;
  return Format("Cette opération va supprimer %s", liste) + "." + SautLigne + "Etes-vous sûr ?";
}

// Runs an import from the question to the closing message. False means that the user declined the
// deletions and nothing was read. True means that the file was processed, even when it was
// refused: the outcome is in FRefuse, FPartiel and FLignesRefusees. Errors thrown by Traiter, such
// as a file that cannot be read, go up to the caller.
bool TImportationImmoASCII::RecuperationASCII(bool AffMessages) {
  // The state left by an earlier run on the same object is cleared. An old loan or contract code
  // would otherwise let detail records at the top of this file attach themselves to it.
  DelCession = DelImManuFis = DelImManuEco = false;
  SupprimerEmprunt = SupprimerCreditBail = SupprimerLocFi = false;
  FSupprimerImmo = false;
  NumeroEmprunt.clear();
  CodeCreditBail.clear();
  FAfficherMessages = AffMessages;
  // The deletions depend on this question, so without messages the ticked boxes have no effect and
  // the import adds or replaces records only.
  if (AffMessages) {
    const std::string question = TexteConfirmationSuppression(FCaseImmo, FCaseEmprunt, FCaseCreditBail, FCaseLocFi);
    if (!question.empty()) {
      if (AfficherMessage(question, mtConfirmation, mbYesNo) != mrYes) {
        DataModuleBDDImmo().Rafraichir();
        return false;
      }
      // Deleted with the file's records, kept or undone with them.
      FSupprimerImmo = FCaseImmo;
      // These three are requests, carried out when the first loan, leasing or financial lease
      // record is met. The assets are cleared earlier, in Traiter, before the lines are processed.
      SupprimerEmprunt = FCaseEmprunt;
      SupprimerCreditBail = FCaseCreditBail;
      SupprimerLocFi = FCaseLocFi;
    }
  }
  DataModuleBDDImmo().Rafraichir();
  Traiter();
  if (FAfficherMessages) {
    // Traiter empties and refills this list, so it describes the current file. It is shown before
    // the verdict.
    if (!FLignesRefusees.empty()) {
      std::string liste;
      for (const std::string& l : FLignesRefusees) liste += SautLigne + l;
      AfficherMessage("Lignes non reprises :" + liste, mtWarning, mbOKSeul);
    }
    if (FRefuse)
      AfficherMessage(FPartiel ? MessageRefusPartiel(static_cast<int32_t>(FLignesRefusees.size()))
                               : MessageRefus(static_cast<int32_t>(FLignesRefusees.size())),
                      mtWarning, mbOKSeul);
    else
      AfficherMessage("Traitement terminé !", mtInformation, mbOKSeul);
  }
  return true;
}

// The verdict when everything written could be undone: the dossier is as it was before the import.
// MessageRefusPartiel is its counterpart for a store without a usable transaction.
std::string TImportationImmoASCII::MessageRefus(int32_t LignesRefusees) {
  return Format("Le fichier n'est pas importé : %d ligne(s) refusée(s) ; les immobilisations, les emprunts et les "
                "contrats du dossier restent tels qu'avant l'import.",
                LignesRefusees);
}

// The verdict when the accepted lines stay in the dossier because what was written could not be
// taken back.
std::string TImportationImmoASCII::MessageRefusPartiel(int32_t LignesRefusees) {
  return Format("Le fichier n'est pas importé en entier : %d ligne(s) refusée(s) ; la base de ce dossier ne permettant "
                "pas d'annuler l'import, les autres lignes sont dans le dossier.",
                LignesRefusees);
}

void TImportationImmoASCII::SupprimerImmobilisations() {
  // Opens the dossier's database when it is not connected yet. When Traiter calls this, its
  // transaction is already open, so the deletions are undone together with the lines if the file
  // is refused.
  TDataModuleBDDImmo& immo = DataModuleBDDImmo();
  if (!immo.DatabaseD_IMMO().Connected() && !immo.OuvrirDossier(true))
    throw EGestion(Format("Impossible d'ouvrir la base des immobilisations du dossier \"%s\" !", CodeDossierEnCours()));
  KELBdd::ExecuterSQL("DB_D_IMMO", "DELETE FROM CESSION");
  KELBdd::ExecuterSQL("DB_D_IMMO", "DELETE FROM IMMOBILISATIONS");
  // The "0000" grouping and section survive because ImporterImmobilisation writes that code on an
  // asset whose field 7 or 8 is empty.
  KELBdd::ExecuterSQL("DB_D_IMMO", "DELETE FROM REGROUPEMENT_IMMO WHERE CODE_REG <> '0000'");
  KELBdd::ExecuterSQL("DB_D_IMMO", "DELETE FROM SECTION WHERE CODE_SEC <> '0000'");
  KELBdd::ExecuterSQL("DB_D_IMMO", "DELETE FROM IMMO_MANUELLES_FIS");
  KELBdd::ExecuterSQL("DB_D_IMMO", "DELETE FROM IMMO_MANUELLES");
}

void TImportationImmoASCII::SupprimerTousEmprunts() {
  // Empties the loans and their four detail tables, whatever the loan number. Only EMPRUNT and
  // AMORTISSEMENT are held open by the import, hence the refresh of those two, which would
  // otherwise go on showing deleted rows.
  for (const char* table : {"EMPRUNT", "DEBLOCAGE", "REMBOURSEMENT", "AMORTISSEMENT", "SUSPENSION"})
    KELBdd::ExecuterSQL("DB_D_REVISION", std::string("DELETE FROM ") + table);
  KELBdd::RafraichirTables({TableEmprunt.get(), TableAmortissement.get()});
}

void TImportationImmoASCII::SupprimerContrats(int TypeFinancement) {
  // TypeFinancement is 0 for the contracts of "C1" records and 1 for those of "L1", the values
  // ImporterCreditBail stores in CB_TYPE_FINANCEMENT.
  const std::string type = std::to_string(TypeFinancement);
  const std::string clause =
      " WHERE CB_CODE IN (SELECT CB_CODE FROM CREDIT_BAIL WHERE CB_TYPE_FINANCEMENT = " + type + ")";
  // The detail rows go before the contracts, because their clause finds the codes by reading
  // CREDIT_BAIL. With the contracts deleted first, the subquery would return nothing and the
  // details would stay behind.
  for (const char* table : {"CB_ECHEANCIER", "CB_BIENS_DISTINCTS", "CB_AUTRE_ELEMENT"})
    KELBdd::ExecuterSQL("DB_D_REVISION", std::string("DELETE FROM ") + table + clause);
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM CREDIT_BAIL WHERE CB_TYPE_FINANCEMENT = " + type);
  KELBdd::RafraichirTables({TableCreditBail.get(), TableCBEcheancier.get(), TableCBAutreElement.get()});
}

namespace {

// The fewest fields a record of the file holds when its values are all there (its code first); 0 for a code the
// import ignores. The exports leave out the empty fields at the end of a line, so a record may hold fewer than its
// layout lists; it never ends before these.
size_t ChampsMinimaux(const std::string& Code) {
  // For example "E2" needs 3 fields: its code, a date and an amount. LigneCoupee uses these
  // figures only when no earlier line carries the same code.
  static const std::map<std::string, size_t> minimaux = {
      {"01", 5}, {"99", 5}, {"02", 14}, {"03", 7}, {"04", 5}, {"05", 5}, {"06", 3}, {"07", 3}, {"G", 4},
      {"E1", 16}, {"E2", 3}, {"E3", 3}, {"E4", 3}, {"E5", 4}, {"C1", 18}, {"L1", 18}, {"C2", 5}, {"L2", 5},
      {"C3", 5}, {"L3", 5}};
  const auto it = minimaux.find(Code);
  return it == minimaux.end() ? 0 : it->second;
}

}  // namespace

size_t TImportationImmoASCII::LigneCoupee(const TStringList& Lignes, bool DerniereSansFin) {
  // Gives the number of the last line, counted from 1, when it looks cut short, and 0 otherwise. A
  // file that ends with a line break is taken as complete.
  if (!DerniereSansFin || Lignes.empty()) return 0;
  const std::vector<std::string> derniere = DecouperChamps(Lignes.back());
  const std::string code = Trim(Champ(derniere, 1));
  // The records of its code before it show how many fields the file writes; without one, the record's own values.
  size_t attendus = 0;
  bool precedent = false;
  for (size_t i = 0; i + 1 < Lignes.size(); ++i) {
    const std::vector<std::string> champs = DecouperChamps(Lignes[i]);
    if (Trim(Champ(champs, 1)) != code) continue;
    // The smallest count seen is the reference. If earlier "03" lines hold 11 and 9 fields, a last
    // "03" line with 7 is reported, while one with 9 passes.
    attendus = precedent ? std::min(attendus, champs.size()) : champs.size();
    precedent = true;
  }
  // With a code unknown to ChampsMinimaux the expected count is 0, so the line is not reported.
  if (!precedent) attendus = ChampsMinimaux(code);
  return derniere.size() < attendus ? Lignes.size() : 0;
}

// Reads the file, notes its damaged lines, opens the transactions and tables, applies the asset
// deletion, then hands the lines one by one to TraiterLigne. At the end it keeps or undoes the
// whole. Refusals of lines are collected in FLignesRefusees, while errors that concern the file or
// the store itself are thrown.
void TImportationImmoASCII::Traiter() {
  TDataModuleBDDImmo& immo = DataModuleBDDImmo();
  if (!immo.DatabaseD_IMMO().Connected() && !immo.OuvrirDossier(true))
    throw EGestion(Format("Impossible d'ouvrir la base des immobilisations du dossier \"%s\" !", CodeDossierEnCours()));

  // A file without a UTF-8 character is read in the ANSI code page, as the suite's text files are. A NUL byte
  // reads as a blank; the lines end by the rule of a text file, a stray CR staying in its damaged line.
  std::string texte;
  {
    // Binary mode keeps the bytes as they are, so that the line ends, stray CRs and the very last
    // character can be examined below.
    std::ifstream flux(dal::CheminLocal(KELFichier::TrouverSansCasse(FFichier)), std::ios::binary);
    if (!flux) throw EGestion(Format("Impossible de lire le fichier \"%s\" !", FFichier));
    texte.assign(std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>());
  }
  // A file marked UTF-8 whose text is of a code page would store invalid text: refused whole.
  if (TLecteurIN::MarqueUTF8NonUTF8(FFichier))
    throw EGestion(MessageFichierUTF8(KELFichier::TrouverSansCasse(FFichier), AttenduANSI));
  std::replace(texte.begin(), texte.end(), '\0', ' ');
  if (texte.rfind("\xEF\xBB\xBF", 0) == 0)
    texte.erase(0, 3);
  else if (!KELFichier::EstFichierUTF8(FFichier))
    texte = pagescode::DepuisANSI(texte);
  const TStringList lignes = KELFichier::DecouperLignesTexte(texte);
  // True when the text stops without a CR or LF, the sign that its last line may be incomplete. An
  // empty file is not concerned.
  const bool derniereSansFin = !texte.empty() && texte.back() != '\n' && texte.back() != '\r';

  // What belongs to one file is reset here. In FDernierAmCode, -1 stands for "highest key not read
  // yet". FNumeroLigne is raised before each line is handled, so the first line is number 1.
  FTabRenumImmo.clear();
  FLignesEcrites.clear();
  FImmosEcrites.clear();
  FRenumerotation.clear();
  FListeDocGed.clear();
  FDossiers.clear();
  FDernierAmCode = -1;
  FNumeroLigne = 0;
  FLignesRefusees.clear();
  FBilan = TBilan{};
  FRefuse = FPartiel = false;

  TDataModuleBDDGuideRev& revision = DataModuleBDDGuideRev();
  // Without the revision database the loan and contract tables are not opened, and TraiterLigne
  // passes over those records without refusing them.
  AccesRevision = revision.DatabaseD_REVISION().Connected();
  // The damaged lines, read before anything is written: a lone CR, and the file's last line when the file ends
  // inside it (no line end, and fewer fields than its record holds).
  std::map<size_t, std::string> endommagees;
  for (size_t i = 0; i < lignes.size(); ++i)
    if (ContientCRIsole(lignes[i])) endommagees[i + 1] = MessageCRIsole;
  // A last line that also holds a lone CR keeps that first reason, so a line is named once.
  if (const size_t coupee = LigneCoupee(lignes, derniereSansFin); coupee != 0 && endommagees.count(coupee) == 0)
    endommagees[coupee] = MessageLigneCoupee;
  const auto refuser = [this](size_t Ligne, const std::string& Raison) {
    FLignesRefusees.push_back(Format("Ligne %d : %s", static_cast<int>(Ligne), Raison));
  };

  // The whole file in one store transaction of each database it writes into (the dossier's identity, in the
  // commons, is written last, once the rest was read whole): kept only when no line was refused.
  TTransactionEcriture blocImmo(immo.DatabaseD_IMMO());
  // The declaration order counts. If an exception leaves the method, destruction runs backwards:
  // the revision transaction first, then its write block, then the asset transaction, the same
  // order that terminer follows.
  std::optional<TBlocEcriture> ecritureRevision;
  std::unique_ptr<TTransactionEcriture> blocRevision;
  if (AccesRevision) {
    // The rows are only appended: the automatic keys of the schedules and other elements are not read back.
    ecritureRevision.emplace(TBlocEcriture::SurBase(revision.DatabaseD_REVISION(), false, true));
    blocRevision = std::make_unique<TTransactionEcriture>(revision.DatabaseD_REVISION());
  }
  // One database without an open transaction is enough to make this false, since undoing the other
  // alone would leave half of the file in place.
  const bool annulable = blocImmo.Ouverte() && (!blocRevision || blocRevision->Ouverte());
  // What the file wrote is undone, or, on a store that cannot undo, kept with the refusal saying so.
  const auto terminer = [&](bool Garder) {
    if (blocRevision) {
      if (Garder) blocRevision->Valider();
      else blocRevision->Annuler();
    }
    if (ecritureRevision) ecritureRevision->Terminer();
    if (Garder) blocImmo.Valider();
    else blocImmo.Annuler();
    // Nothing remains of the work, so the counts of added and replaced records return to zero as
    // well.
    if (!Garder) FBilan = TBilan{};
    std::vector<TKELTable*> tables;
    // The addresses of the pointers are listed so that the tables that are absent or closed can be
    // passed over: the revision tables may not exist, and a refusal can come before the tables are
    // opened.
    for (const auto* t : {&TableCession, &TableImmoManFis, &TableImmoManEco, &TableRegroupement, &TableSection,
                          &TableEmprunt, &TableAmortissement, &TableCreditBail, &TableCBAutreElement, &TableCBEcheancier})
      if (*t && (*t)->Active()) tables.push_back(t->get());
    // After an undo the open tables may still show rows that are gone, so they are read again.
    // When the work is kept, the rows they show are the right ones.
    if (!Garder && !tables.empty()) KELBdd::RafraichirTables(tables);
    immo.Rafraichir();
  };
  // On a store without a transaction to offer, a damaged file is refused before anything is written.
  if (!annulable && !endommagees.empty()) {
    // With no way back, the damage has to be known before the first write. This is why it was
    // looked for over the whole file beforehand.
    for (const auto& [ligne, raison] : endommagees) refuser(ligne, raison);
    FRefuse = true;
    FNumeroLigne = static_cast<int>(lignes.size());
    terminer(false);
    return;
  }

  TableCession = OuvrirTable("DB_D_IMMO", "CESSION", "PrimaryKey");
  TableImmoManFis = OuvrirTable("DB_D_IMMO", "IMMO_MANUELLES_FIS", "PrimaryKey");
  TableImmoManEco = OuvrirTable("DB_D_IMMO", "IMMO_MANUELLES", "PrimaryKey");
  TableRegroupement = OuvrirTable("DB_D_IMMO", "REGROUPEMENT_IMMO", "PrimaryKey");
  TableSection = OuvrirTable("DB_D_IMMO", "SECTION", "PrimaryKey");
  // The deletion comes before the counters and the existing assets are loaded. Loaded earlier,
  // they would describe assets that are gone, and a record could be sent to replace one of them.
  if (FSupprimerImmo) {
    SupprimerImmobilisations();
    KELBdd::RafraichirTables({TableCession.get(), TableImmoManFis.get(), TableImmoManEco.get(),
                              TableRegroupement.get(), TableSection.get()});
    immo.Rafraichir();
  }
  if (AccesRevision) {
    TableEmprunt = OuvrirTable("DB_D_REVISION", "EMPRUNT", "PrimaryKey");
    TableAmortissement = OuvrirTable("DB_D_REVISION", "AMORTISSEMENT", "PrimaryKey");
    TableCreditBail = OuvrirTable("DB_D_REVISION", "CREDIT_BAIL", "PrimaryKey");
    TableCBAutreElement = OuvrirTable("DB_D_REVISION", "CB_AUTRE_ELEMENT", "PrimaryKey");
    TableCBEcheancier = OuvrirTable("DB_D_REVISION", "CB_ECHEANCIER", "PrimaryKey");
  }
  ChargerCompteursNumerotation(FCompteurs);
  ChargerImmobilisationsExistantes(lignes);

  // Every line is read, so that every refused one is named; a failing record's row is cancelled and the next line
  // read. Only the end of the process or a store that can take no more write stops the loop: the transactions
  // then undo everything on the way out.
  for (const std::string& ligne : lignes) {
    // Raised before the record is handled, because ImporterDossier stores this number to name the
    // line in a later refusal.
    const size_t numero = static_cast<size_t>(++FNumeroLigne);
    if (const auto e = endommagees.find(numero); e != endommagees.end()) {
      refuser(numero, e->second);
      continue;
    }
    try {
      TraiterLigne(DecouperChamps(ligne));
    } catch (const EFinProcessus&) {
      // The two handlers that rethrow stand ahead of the one for std::exception. Placed after it,
      // they would not be reached for classes derived from it, and a failing store would be listed
      // as an ordinary refused line.
      throw;
    } catch (const EDefaillanceStockage&) {
      throw;
    } catch (const std::exception& erreur) {
      refuser(numero, MessageErreurImport(erreur));
    }
  }
  // With a transaction everywhere, a single refused line undoes the whole file. Without one, the
  // accepted lines are confirmed and FPartiel makes the caller say so.
  if (!FLignesRefusees.empty()) {
    FRefuse = true;
    FPartiel = !annulable;
    terminer(!annulable);
    return;
  }
  // The dossier's identity, last: a row that cannot take it refuses the file.
  std::unique_ptr<TTransactionEcriture> blocCommun;
  // The commons transaction is opened only when the file has an "01" record, and only after the
  // other lines were accepted.
  if (!FDossiers.empty()) {
    blocCommun = std::make_unique<TTransactionEcriture>(DataModuleBDDCommun().DatabaseC_COMMUN());
    for (const auto& [ligne, champs] : FDossiers) {
      try {
        EcrireDossier(champs, true);
      } catch (const EFinProcessus&) {
        throw;
      } catch (const EDefaillanceStockage&) {
        throw;
      } catch (const std::exception& erreur) {
        // The refusal carries the line number saved with the record, since FNumeroLigne now stands
        // at the end of the file.
        refuser(static_cast<size_t>(ligne), MessageErreurImport(erreur));
      }
    }
    if (!FLignesRefusees.empty()) {
      blocCommun->Annuler();
      FRefuse = true;
      FPartiel = !annulable || !blocCommun->Ouverte();
      terminer(FPartiel);
      return;
    }
  }
  // The assets and loans are confirmed before the dossier's identity. If confirming them throws,
  // the commons transaction has not been confirmed and its row does not go in alone.
  terminer(true);
  if (blocCommun) blocCommun->Valider();
  if (!FDossiers.empty() && DataModuleBDDCommun().TableDOSSIER() != nullptr)
    KELBdd::RafraichirTables({DataModuleBDDCommun().TableDOSSIER()});
}

void TImportationImmoASCII::TraiterLigne(const std::vector<std::string>& Champs) {
  // Sends a record to its importer by its first field; a code found in no branch, "99" for
  // instance, does nothing. The three Del flags note that records of another kind came in between.
  // After "02", a first "03" finds DelCession raised and lowers it, and the "03" that follows
  // finds it lowered. The flags are raised after the import, so a refused record does not raise
  // them.
  const std::string code = Trim(Champ(Champs, 1));
  if (code == "01") {
    ImporterDossier(Champs);
    DelCession = DelImManuFis = DelImManuEco = true;
  } else if (code == "02") {
    ImporterImmobilisation(Champs);
    DelCession = DelImManuFis = DelImManuEco = true;
  } else if (code == "03") {
    ImporterCession(Champs);
    DelImManuFis = DelImManuEco = true;
  } else if (code == "04") {
    ImporterPlanManuel(Champs, true);
    DelCession = DelImManuEco = true;
  } else if (code == "05") {
    ImporterPlanManuel(Champs, false);
    DelCession = DelImManuFis = true;
  } else if (code == "06" || code == "07") {
    ImporterLibelle(Champs, code == "06");
    DelCession = DelImManuFis = DelImManuEco = true;
  } else if (code == "G") {
    // Placed ahead of the AccesRevision test, because a document is attached to an asset and does
    // not need the revision database.
    ImporterDocumentImmo(Champs);
  } else if (!AccesRevision) {
    return;
  } else if (code == "E1") {
    ImporterEmprunt(Champs);
  } else if (code == "E2" || code == "E3" || code == "E4" || code == "E5") {
    ImporterDetailEmprunt(Champs, code);
  } else if (code == "C1" || code == "L1") {
    ImporterCreditBail(Champs, code);
  } else if (code == "C2" || code == "L2") {
    ImporterDetailCreditBail(Champs, false);
  } else if (code == "C3" || code == "L3") {
    ImporterDetailCreditBail(Champs, true);
  }
}

// ---- "01": the dossier's identity ------------------------------------------------------------------------------

void TImportationImmoASCII::ImporterDossier(const std::vector<std::string>& Champs) {
  // Its values are tried on the row now (a value the row refuses refuses this line), and written once the rest
  // of the file was read whole.
  EcrireDossier(Champs, false);
  // The line number and a copy of the fields wait here until Traiter has read the rest of the
  // file.
  FDossiers.emplace_back(FNumeroLigne, Champs);
}

// Works in two ways. With Enregistrer false it fills the row and then cancels, which brings out
// the values the columns reject. With true it fills and posts. A refusal that arises only on
// posting shows in the second call, so Traiter collects errors there too.
void TImportationImmoASCII::EcrireDossier(const std::vector<std::string>& Champs, bool Enregistrer) {
  std::unique_ptr<TKELTable> dossier = OuvrirTable("DB_C_COMMUN", "DOSSIER", "PrimaryKey");
  // The row must exist already: an import updates the identity of the current dossier and does not
  // create one.
  if (!dossier->Locate("CAB_CODE;DOS_CODE", {Variant(CodeCabinetEnCours()), Variant(CodeDossierEnCours())}, 0))
    throw EGestion(Format("Dossier \"%s%s\" non trouvé !", CodeCabinetEnCours(), CodeDossierEnCours()));
  // The order is the layout of the record: entry i takes field i + 3, so DOS_RS reads field 3 and
  // DOS_FRP, the eighteenth, reads field 20. Inserting a name here would shift the ones after it.
  static const char* const kColonnes[] = {"DOS_RS",      "DOS_DEB_EX0", "DOS_FIN_EX0", "DOS_MON_EX0", "DOS_NUM_VOIE",
                                          "DOS_NAT_VOIE", "DOS_HAMEAU", "DOS_CPLT",    "DOS_POSTAL",  "DOS_BUREAU",
                                          "DOS_TEL",     "DOS_FAX",     "DOS_ADR_EMAIL", "DOS_NAF",   "DOS_SIREN",
                                          "DOS_NIC",     "DOS_CEE",     "DOS_FRP"};
  const auto remplir = [&] {
    dossier->Edit();
    for (size_t i = 0; i < std::size(kColonnes); ++i) Ecrire(dossier->FieldByName(kColonnes[i]), Champ(Champs, i + 3));
    // Only an exact "O" gives true; an empty field or a small "o" gives false.
    dossier->FieldByName("DOS_MORALE").SetAsBoolean(Champ(Champs, 21) == "O");
    Ecrire(dossier->FieldByName("DOS_TITRE"), Champ(Champs, 22));
    Ecrire(dossier->FieldByName("DOS_PRENOM"), Champ(Champs, 23));
    // Set after the loop on purpose of order: it replaces what the loop put in this column from
    // field 6, so the file's value does not last.
    dossier->FieldByName("DOS_MON_EX0").SetAsString("E");
  };
  if (Enregistrer) {
    EcrireLigneASCII(*dossier, remplir);
    return;
  }
  try {
    remplir();
  } catch (...) {
    // The row is released before the error goes up to refuse the line, and nothing was posted.
    dossier->Cancel();
    throw;
  }
  dossier->Cancel();
}

// ---- "02": an asset ----------------------------------------------------------------------------------------------

std::string TImportationImmoASCII::NumeroRenumerote(const std::string& Numero) const {
  // Translates a number of the file into the one the asset received in the dossier. An entry
  // exists once the asset's own "02" record has been handled, and a number that was kept comes
  // back unchanged.
  const auto it = FRenumerotation.find(Numero);
  return it == FRenumerotation.end() ? Numero : it->second;
}

void TImportationImmoASCII::ChargerImmobilisationsExistantes(const TStringList& Lignes) {
  // Builds what ImmobilisationExistante searches, once and before the first line is processed.
  // Assets added by the file do not enter these maps, so two identical records of one file are not
  // taken for one another.
  FImmosParIdentite.clear();
  FIdentiteImmo.clear();
  FImmosReprises.clear();
  FNumerosFichier.clear();
  for (const std::string& ligne : Lignes) {
    const std::vector<std::string> champs = DecouperChamps(ligne);
    // The numbers claimed by the "02" records are gathered in advance, so that an asset is not
    // given to one record when a later record of the file carries its number.
    if (Trim(Champ(champs, 1)) == "02") FNumerosFichier.insert(Trim(Champ(champs, 2)));
  }
  std::unique_ptr<TKELQuery> immos = KELBdd::CreerRequete(
      "DB_D_IMMO", "SELECT IM_NUM, IM_LIB, IM_NPCI, IM_REG, IM_SEC, IM_FOUR, IM_ECO_MODE, IM_DATE, IM_VAL, IM_QTE, "
                   "IM_ECO_DUR FROM IMMOBILISATIONS");
  // An empty column counts as 0, as NombreOuZero does for an unreadable field, so both sides
  // arrive at the same key.
  const auto nombre = [&](const char* Nom) {
    const TField& f = immos->FieldByName(Nom);
    return f.IsNull() ? 0.0 : f.AsFloat();
  };
  for (immos->First(); !immos->Eof(); immos->Next()) {
    TIdentiteImmo identite;
    identite.Libelle = Trim(immos->FieldByName("IM_LIB").AsString());
    identite.Compte = immos->FieldByName("IM_NPCI").AsString();
    identite.Regroupement = immos->FieldByName("IM_REG").AsString();
    identite.Section = immos->FieldByName("IM_SEC").AsString();
    identite.Fournisseur = Trim(immos->FieldByName("IM_FOUR").AsString());
    identite.ModeEco = immos->FieldByName("IM_ECO_MODE").AsString();
    const TField& date = immos->FieldByName("IM_DATE");
    identite.Date = date.IsNull() ? 0 : date.AsDateTime();
    identite.Valeur = nombre("IM_VAL");
    identite.Quantite = nombre("IM_QTE");
    identite.DureeEco = nombre("IM_ECO_DUR");
    const std::string numero = immos->FieldByName("IM_NUM").AsString();
    // Two views of the same rows: from a number to its identity, and from an identity to the
    // numbers that share it, since a dossier may hold several assets with the same description.
    FIdentiteImmo[numero] = identite.Cle();
    FImmosParIdentite.emplace(identite.Cle(), numero);
  }
}

std::string TImportationImmoASCII::ImmobilisationExistante(const std::string& Numero, const std::string& Identite) const {
  const auto propre = FIdentiteImmo.find(Numero);
  // The asset with the record's own number is preferred when its identity agrees. FImmosReprises
  // lets an existing asset be taken once, so two twin records of the file go to two different
  // assets.
  if (propre != FIdentiteImmo.end() && propre->second == Identite && FImmosReprises.count(Numero) == 0) return Numero;
  // An asset under a number of another record of the file is that record's.
  const auto [debut, fin] = FImmosParIdentite.equal_range(Identite);
  for (auto it = debut; it != fin; ++it)
    if (FImmosReprises.count(it->second) == 0 && FNumerosFichier.count(it->second) == 0) return it->second;
  // An empty text means that no asset matches, and the caller then draws a new number.
  return std::string();
}

void TImportationImmoASCII::ImporterImmobilisation(const std::vector<std::string>& Champs) {
  // Decides between three outcomes before it writes: keep the file's number, replace an asset
  // imported earlier, or take a new number. The decision is noted in FRenumerotation, through
  // which the disposals and unit plans that follow find the right asset.
  TKELTable& immo = *DataModuleBDDImmo().TableIMMOBILISATIONS();
  const auto champ = [&](size_t n) -> const std::string& { return Champ(Champs, n); };
  const auto compteCode = [&](size_t n) { return ValeurCompte(Trim(champ(n))); };
  const std::string ancien = Trim(champ(2));
  std::string numero = ancien;
  // A trimmed field with a fallback for an empty one: "0000" for grouping and section, "1" for the
  // quantity.
  const auto code = [&](size_t n, const char* Defaut) {
    const std::string v = Trim(champ(n));
    return v.empty() ? std::string(Defaut) : v;
  };
  TDateTime acquisition = 0;
  // An unreadable date counts as 0 for the identity and for the numbering. The column itself is
  // later written from the field's text.
  if (!TryStrToDate(ValeurTexte(champ(13)), acquisition)) acquisition = 0;
  // The texts as their columns keep them.
  const auto garde = [&](const char* Colonne, const std::string& Texte) {
    const int32_t taille = immo.FieldByName(Colonne).Size();
    return taille > 0 ? Trim(utf8::Debut(Texte, static_cast<size_t>(taille))) : Texte;
  };
  // The values are brought to the form a stored row gives back. Without the cut made by garde, a
  // label longer than its column would differ from the stored one and the asset would be added
  // again at each import.
  TIdentiteImmo identite;
  identite.Libelle = garde("IM_LIB", Trim(champ(10)));
  identite.Compte = compteCode(3);
  identite.Regroupement = garde("IM_REG", code(7, "0000"));
  identite.Section = garde("IM_SEC", code(8, "0000"));
  identite.Fournisseur = garde("IM_FOUR", Trim(champ(11)));
  identite.ModeEco = garde("IM_ECO_MODE", ValeurTexte(champ(18)));
  identite.Date = acquisition;
  identite.Valeur = NombreOuZero(ValeurNombre(champ(14)));
  identite.Quantite = NombreOuZero(code(12, "1"));
  identite.DureeEco = NombreOuZero(ValeurNombre(champ(19)));
  // The same asset imported before is written over, under the number it has.
  // A number the file's asset can keep is another asset's of the dossier by no means: only a number it cannot
  // keep (taken, or too long, so numbered anew by an earlier import) is looked for.
  const bool existe = KELBdd::ExisteClause("DB_D_IMMO", "IMMOBILISATIONS", "WHERE IM_NUM = " + LitteralASCII(ancien));
  // A number is kept when it is free in the dossier and holds at most 6 characters. A free "A12"
  // stays; "IMMO-2024", with 9, goes on to the search and, failing a match, gets a new number.
  const bool gardable = !existe && utf8::Longueur(ancien) <= 6;
  const std::string reprise = gardable ? std::string() : ImmobilisationExistante(ancien, identite.Cle());
  if (!reprise.empty()) {
    numero = reprise;
    // Marked as taken at once, so that a later record with the same identity looks for another
    // asset. The renumbering is noted only when the number found differs from the file's.
    FImmosReprises.insert(reprise);
    if (reprise != ancien) {
      FTabRenumImmo.push_back(ancien + "=" + numero);
      FRenumerotation[ancien] = numero;
    }
  } else if (!gardable) {
    // A new number is drawn from the counters loaded by Traiter, with the acquisition date. The
    // pair goes into the list as "old=new" and into the map that NumeroRenumerote reads.
    numero = NumeroterImmobilisationListe(FCompteurs, acquisition);
    FTabRenumImmo.push_back(ancien + "=" + numero);
    FRenumerotation[ancien] = numero;
  }
  const auto colonne = [&](const char* Nom) -> TField& { return immo.FieldByName(Nom); };
  EcrireLigneASCII(immo, [&] {
    if (!reprise.empty()) {
      // The asset was found in the list loaded at the start, so it is looked up again in the
      // table. If it is not there, the line is refused instead of editing whichever row is
      // current.
      if (!immo.FindKey({Variant(numero)}))
        throw EGestion(Format("Immobilisation \"%s\" non trouvée !", numero));
      // An edited row keeps the columns that this method does not write.
      immo.Edit();
    } else {
      immo.Append();
      colonne("IM_NUM").SetAsString(numero);
    }
    Ecrire(colonne("IM_NPCI"), compteCode(3));
    Ecrire(colonne("IM_NPCA"), compteCode(4));
    Ecrire(colonne("IM_NPCD"), compteCode(5));
    Ecrire(colonne("IM_NPCC"), compteCode(6));
    Ecrire(colonne("IM_REG"), code(7, "0000"));
    Ecrire(colonne("IM_SEC"), code(8, "0000"));
    EcrireBooleen(colonne("IM_CODETP"), champ(9));
    Ecrire(colonne("IM_LIB"), Trim(champ(10)));
    Ecrire(colonne("IM_FOUR"), Trim(champ(11)));
    Ecrire(colonne("IM_QTE"), code(12, "1"));
    // Columns by field number and rule: N number, T text, B Boolean, C account.
    struct TColonne {
      // N is the field's place in the record, counted from 1 with the code as field 1, and Regle
      // picks the conversion in the loop below.
      size_t N;
      const char* Nom;
      char Regle;
    };
    // Fields 41, 45, 47, 91 and 93 are left out because they need a treatment of their own, given
    // after the loop. As the entries carry their field number, their order in the table does not
    // matter.
    static const TColonne kColonnes[] = {
        {13, "IM_DATE", 'N'},          {14, "IM_VAL", 'N'},           {15, "IM_VAL_OR", 'N'},
        {16, "IM_TVA", 'N'},           {17, "IM_ECO_DATE", 'N'},      {18, "IM_ECO_MODE", 'T'},
        {19, "IM_ECO_DUR", 'N'},       {20, "IM_ECO_COEFF", 'N'},     {21, "IM_ECO_TAUX", 'N'},
        {22, "IM_ECO_BASE", 'N'},      {23, "IM_ECO_AMPRA", 'N'},     {24, "IM_FIS_DATE", 'N'},
        {25, "IM_FIS_MODE", 'T'},      {26, "IM_FIS_DUR", 'N'},       {27, "IM_FIS_BASE", 'N'},
        {28, "IM_FIS_AMPRA", 'N'},     {29, "IM_FIS_COEFF", 'N'},     {30, "IM_FIS_TAUX", 'N'},
        {31, "IM_MTMINI", 'N'},        {32, "IM_CODEAMOR", 'B'},      {33, "IM_MONNAIE", 'T'},
        {34, "IM_INTIT_ORIG_INT", 'T'}, {35, "IM_COL_TP_1003", 'T'},  {36, "IM_NEG", 'B'},
        {37, "IM_CPT_VIR", 'C'},       {38, "IM_PREV", 'B'},          {39, "IM_NPCDEP", 'T'},
        {40, "IM_30PCTS", 'B'},        {42, "IM_VEH_PART", 'B'},      {43, "IM_VEH_DATE", 'N'},
        {44, "IM_VENALE", 'N'},        {46, "IM_STRUCT_TYPE", 'B'},   {48, "IM_USAGE", 'N'},
        {49, "IM_UO_ECO", 'T'},        {50, "IM_TOTAL_UO_ECO", 'N'},  {51, "IM_ANNUEL_UO_ECO", 'N'},
        {52, "IM_UO_FIS", 'T'},        {53, "IM_TOTAL_UO_FIS", 'N'},  {54, "IM_ANNUEL_UO_FIS", 'N'},
        {55, "IM_UO_AUTO_ECO", 'B'},   {56, "IM_UO_AUTO_FIS", 'B'},   {57, "IM_AMPRA_DEPREC_ECO", 'N'},
        {58, "IM_AMPRA_DEPREC_FIS", 'N'}, {59, "IM_PRAT_UO_ECO", 'N'}, {60, "IM_PRAT_UO_FIS", 'N'},
        {61, "IM_DECOMP_DATE", 'N'},   {62, "IM_DECOMP_BASE_ORIG", 'N'}, {63, "IM_DECOMP_AMPRA_ORIG", 'N'},
        {64, "IM_DECOMP_AMPRA_DEPREC_ORIG", 'N'}, {65, "IM_DECOMP_AMPRA", 'N'}, {66, "IM_DECOMP_AMPRA_DEPREC", 'N'},
        {67, "IM_DECOMP_MODE", 'T'},   {68, "IM_DECOMP_DUREE", 'N'},  {69, "IM_DECOMP_COEFF", 'N'},
        {70, "IM_DECOMP_TAUX", 'N'},   {71, "IM_DECOMP_METHODE", 'T'}, {72, "IM_DECOMP_FIS", 'B'},
        {73, "IM_DECOMP_BASE_ORIG_FIS", 'N'}, {74, "IM_DECOMP_AMPRA_ORIG_FIS", 'N'},
        {75, "IM_DECOMP_AMPRA_DEPREC_ORIG_FIS", 'N'}, {76, "IM_DECOMP_AMPRA_FIS", 'N'},
        {77, "IM_DECOMP_AMPRA_DEPREC_FIS", 'N'}, {78, "IM_DECOMP_MODE_FIS", 'T'}, {79, "IM_DECOMP_DUREE_FIS", 'N'},
        {80, "IM_DECOMP_COEFF_FIS", 'N'}, {81, "IM_DECOMP_TAUX_FIS", 'N'}, {82, "SEC_N1", 'T'},
        {83, "SEC_N2", 'T'},           {84, "SEC_N3", 'T'},           {85, "CR_CODE", 'T'},
        {88, "IM_SURAMORT_40PCT", 'B'}, {89, "IM_AMPRA_SURAMORT_40PCT", 'N'}, {90, "IM_RESIDUELLE", 'N'},
        {92, "IM_VO_COUT_SUPPL", 'N'},
    };
    for (const TColonne& c : kColonnes) {
      TField& f = colonne(c.Nom);
      switch (c.Regle) {
        // Rule N covers dates too: an empty field 13 becomes "0", which Ecrire clears from a date
        // column, while an empty field 14 stores zero in a numeric one.
        case 'N': Ecrire(f, ValeurNombre(champ(c.N))); break;
        case 'B': EcrireBooleen(f, champ(c.N)); break;
        case 'C': Ecrire(f, ValeurCompte(champ(c.N))); break;
        default: Ecrire(f, ValeurTexte(champ(c.N))); break;
      }
    }
    // An empty document identifier is stored as -1. A file named in field 93 and filed
    // successfully replaces this value further down.
    const std::string daa = ValeurTexte(champ(45));
    if (daa.empty())
      colonne("IM_DAA_ID").SetAsInteger(-1);
    else
      Ecrire(colonne("IM_DAA_ID"), daa);
    const std::string structure = ValeurTexte(champ(41));
    // Without a structure number the asset refers to itself, under its final number. Otherwise the
    // number given by the file is translated, because the asset it names may have been numbered
    // anew.
    colonne("IM_STRUCT").SetAsString(structure.empty() ? numero : NumeroRenumerote(structure));
    Ecrire(colonne("IM_NOTES"), ValeurTexteLong(champ(47)));
    const std::string taux = ValeurTexte(champ(91));
    // Only the five listed rates are accepted as text. An empty field, or "35" for instance, gives
    // "40".
    const bool tauxConnu = taux == "20" || taux == "25" || taux == "30" || taux == "40" || taux == "60";
    Ecrire(colonne("IM_SURAMORT_TX"), tauxConnu ? taux : std::string("40"));
    // This comes after field 45 was written, so that a document filed now prevails. A result of 0,
    // meaning nothing was filed, leaves the earlier value alone.
    const int32_t document = ClasserDocumentChamp(champ(93));
    if (document != 0) colonne("IM_DAA_ID").SetAsInteger(document);
  });
  // Reached only when the row was posted. A refused asset is not counted, and its number does not
  // allow ViderSiArme to clear rows on its account.
  FImmosEcrites.insert(numero);
  ++(reprise.empty() ? FBilan.ImmobilisationsAjoutees : FBilan.ImmobilisationsRemplacees);
}

// ---- "03" to "07": disposals, unit plans, groupings and sections ---------------------------------------------------

void TImportationImmoASCII::ViderSiArme(bool& Drapeau, TKELTable& Table, const std::string& NumeroImmo) {
  // What an earlier import left is cleared, also for an asset of the file whose records of this kind come after
  // other assets; rows this file already gave the asset are kept, whatever records came between them.
  const bool dejaEcrites = !FLignesEcrites.emplace(Table.TableName(), NumeroImmo).second;
  // For the lines "02 A", "02 B", "03 A", "03 B", the first disposal finds the flag raised and
  // clears A's old rows. At B the flag is down, but B is in FImmosEcrites, so its old rows are
  // cleared as well. A second "03 A" clears nothing.
  const bool vider = Drapeau || FImmosEcrites.count(NumeroImmo) != 0;
  Drapeau = false;
  if (!vider || dejaEcrites) return;
  // The rows are deleted by a direct statement, so the open table is refreshed before the caller
  // appends to it.
  KELBdd::ExecuterSQL("DB_D_IMMO",
                      "DELETE FROM " + Table.TableName() + " WHERE IM_NUM = " + LitteralASCII(NumeroImmo));
  KELBdd::RafraichirTables({&Table});
}

void TImportationImmoASCII::ImporterCession(const std::vector<std::string>& Champs) {
  TKELTable& cession = *TableCession;
  // The old rows must be cleared before the new one is appended, and under the translated number,
  // because that is the one the stored disposals bear.
  const std::string numero = NumeroRenumerote(Trim(Champ(Champs, 2)));
  ViderSiArme(DelCession, cession, numero);
  EcrireLigneASCII(cession, [&] {
    cession.Append();
    cession.FieldByName("IM_NUM").SetAsString(numero);
    Ecrire(cession.FieldByName("CE_TYPE_CESSION"), ValeurTexte(Champ(Champs, 3)));
    // The date goes through the number rule, so that an empty field leaves no date.
    Ecrire(cession.FieldByName("CE_DATE"), ValeurNombre(Champ(Champs, 4)));
    static const char* const kColonnes[] = {"CE_DEJ_CED", "CE_CODE",   "CE_VAL_VENT",    "CE_MON_VAL_VENT",
                                            "CE_CESSION", "CE_MON_CESSION", "CE_CODE_AMORT"};
    // The seven columns take fields 5 to 11 in the order of the array.
    for (size_t i = 0; i < std::size(kColonnes); ++i)
      Ecrire(cession.FieldByName(kColonnes[i]), ValeurTexte(Champ(Champs, i + 5)));
  });
  ++FBilan.Cessions;
}

void TImportationImmoASCII::ImporterPlanManuel(const std::vector<std::string>& Champs, bool Fiscal) {
  // Two tables share one record layout, and Fiscal picks the table together with its flag. The
  // pair must agree: with the other flag, the rows of the first unit of a plan could be left
  // uncleared or cleared at the wrong moment.
  TKELTable& plan = Fiscal ? *TableImmoManFis : *TableImmoManEco;
  const std::string numero = NumeroRenumerote(Trim(Champ(Champs, 2)));
  ViderSiArme(Fiscal ? DelImManuFis : DelImManuEco, plan, numero);
  EcrireLigneASCII(plan, [&] {
    plan.Append();
    plan.FieldByName("IM_NUM").SetAsString(numero);
    Ecrire(plan.FieldByName("IMM_AN"), ValeurTexte(Champ(Champs, 3)));
    Ecrire(plan.FieldByName("IMM_DOT"), ValeurTexte(Champ(Champs, 4)));
    Ecrire(plan.FieldByName("IMM_MT_UO"), ValeurTexte(Champ(Champs, 5)));
  });
}

void TImportationImmoASCII::ImporterLibelle(const std::vector<std::string>& Champs, bool Regroupement) {
  TKELTable& table = Regroupement ? *TableRegroupement : *TableSection;
  const std::string code = Champ(Champs, 2);
  EcrireLigneASCII(table, [&] {
    // A known code has its label replaced, so importing a file again, or repeating a code within
    // it, does not add a second row.
    if (table.FindKey({Variant(code)})) {
      table.Edit();
    } else {
      table.Append();
      table.FieldByName(Regroupement ? "CODE_REG" : "CODE_SEC").SetAsString(code);
    }
    Ecrire(table.FieldByName(Regroupement ? "LIB_REG" : "LIB_SEC"), ValeurTexte(Champ(Champs, 3)));
  });
}

// ---- "G": a document of an asset ------------------------------------------------------------------------------------

void TImportationImmoASCII::ImporterDocumentImmo(const std::vector<std::string>& Champs) {
  const std::string numero = Trim(Champ(Champs, 2));
  const std::string origine = Trim(Champ(Champs, 3));
  const std::string chemin = Trim(Champ(Champs, 4));
  const std::string noeudTexte = Trim(Champ(Champs, 5));
  // A record without a path is passed over and does not refuse the file.
  if (chemin.empty()) return;
  int32_t id = 0;
  // The list remembers the identifier given to a path, so a document shared by several assets is
  // filed once and the same identifier is written on each of them.
  const auto deja = FListeDocGed.find(chemin);
  if (deja != FListeDocGed.end()) {
    TryStrToInt(deja->second, id);
  } else {
    int64_t noeud = 0;
    // A missing or unreadable node becomes 0, which ClasserDocument replaces with the node found
    // by PreparerGED.
    if (noeudTexte.empty() || !TryStrToInt64(noeudTexte, noeud)) noeud = 0;
    id = ClasserDocument(chemin, noeud, origine);
    // A failed filing is not remembered, so a later record with the same path tries again.
    if (id == 0) return;
    FListeDocGed[chemin] = std::to_string(id);
  }
  if (id == 0) return;
  TKELTable& immo = *DataModuleBDDImmo().TableIMMOBILISATIONS();
  if (!immo.FindKey({Variant(numero)})) return;
  EcrireLigneASCII(immo, [&] {
    immo.Edit();
    immo.FieldByName("IM_DAA_ID").SetAsInteger(id);
  });
}

// ---- Documents --------------------------------------------------------------------------------------------------------

bool TImportationImmoASCII::PreparerGED() {
  // The connection is attempted once: the flag is lowered before the attempt, so a failure is not
  // repeated for each document, and later calls return the stored result.
  if (!PremierPassGed) return GEDConnectee;
  PremierPassGed = false;
  try {
    if (!CabinetAvecClientQuib(CodeCabinetEnCours()) || !GEDAutorisee()) return false;
    RecupKELGed = CreerDialogueQuibClient<TRecupKELGed>(true);
    if (!RecupKELGed || !RecupKELGed->Connecter()) return false;
    std::unique_ptr<TKELQuery> dossier = KELBdd::CreerRequete(
        "DB_C_COMMUN", "SELECT ADR_CODE FROM DOSSIER WHERE CAB_CODE = " + LitteralASCII(CodeCabinetEnCours()) +
                           " AND DOS_CODE = " + LitteralASCII(CodeDossierEnCours()));
    // The store's dossier code is taken from ADR_CODE, and the dossier's own code stands in when
    // that column or the row is empty.
    std::string code = dossier->IsEmpty() ? std::string() : Trim(dossier->FieldByName("ADR_CODE").AsString());
    if (code.empty()) code = CodeDossierEnCours();
    if (!RecupKELGed->DefinirCodeDossier(code)) return false;
    ArboGEDCSAI = ArbogedIdPlanClassement("CSAI");
    // Set last, once the node used as default by ClasserDocument is known.
    GEDConnectee = true;
  } catch (const std::exception& e) {
    // A failure is logged and counts as having no store, so the assets are still imported, without
    // their documents.
    KELLog::Ecrire("TImportationImmoASCII.PreparerGED", e.what());
    GEDConnectee = false;
  }
  return GEDConnectee;
}

int32_t TImportationImmoASCII::ClasserDocument(const std::string& Chemin, int64_t Noeud, const std::string& Origine) {
  // Gives the identifier of the filed document, or 0 when nothing was filed. Callers treat 0 as
  // "leave the column alone", so this must not return it for a success.
  if (!PreparerGED()) return 0;
  // A document the store refuses stays unfiled, as without a store: the import goes on.
  try {
    // The accounting year is looked up by its start, written like "20240101" for 1 January 2024,
    // and created with its two dates when the store has none.
    const std::string debut = FormatDateTime("yyyymmdd", DebutExercice());
    std::string exercice = RecupKELGed->RecupererAnneeExercice(debut);
    if (exercice.empty()) exercice = RecupKELGed->CreerExercice(FormatDateTime("yyyymmdd", FinExercice()), debut);
    const std::string nom = dal::ExtraireNomFichier(KELFichier::ExtraireNomSansExtension(Chemin));
    const std::string reponse = RecupKELGed->AjouterDocumentAuto(
        Chemin, std::to_string(Noeud != 0 ? Noeud : ArboGEDCSAI), nom, Origine, exercice, "", 0, 0, true);
    int32_t id = 0;
    // The store answers with text. An empty answer, "0" or anything that is not an integer counts
    // as not filed.
    if (reponse.empty() || reponse == "0" || !TryStrToInt(Trim(reponse), id)) return 0;
    return id;
  } catch (const EFinProcessus&) {
    // The end of the process must go on up to Traiter; caught by the next handler, it would be
    // logged as a document that could not be filed.
    throw;
  } catch (const std::exception& e) {
    KELLog::Ecrire("TImportationImmoASCII.ClasserDocument", Chemin + " : " + e.what());
    return 0;
  }
}

int32_t TImportationImmoASCII::ClasserDocumentChamp(const std::string& Valeur) {
  std::string chemin = Trim(Valeur);
  if (chemin.empty()) return 0;
  // A bare file name is looked for beside the imported file: "facture.pdf" is read from the
  // directory of FFichier. A path that names a directory is used as it stands.
  if (dal::ExtraireRepertoire(chemin).empty()) chemin = dal::Joindre(dal::ExtraireRepertoire(FFichier), chemin);
  // A file that is not there gives 0, and the record is imported without a document.
  if (!KELFichier::Existe(chemin)) return 0;
  return ClasserDocument(chemin, 0, "ImportASCII");
}

// ---- Loans --------------------------------------------------------------------------------------------------------

void TImportationImmoASCII::ImporterEmprunt(const std::vector<std::string>& Champs) {
  const auto champ = [&](size_t n) -> const std::string& { return Champ(Champs, n); };
  // The deletion asked for at the start is made at the first loan record, then switched off. Left
  // on, it would erase at the second record the loan that the first one wrote.
  if (SupprimerEmprunt) {
    SupprimerTousEmprunts();
    SupprimerEmprunt = false;
  }
  // This number becomes the current loan: the "E2" to "E5" records carry no number of their own
  // and attach to it. The instalment counter starts again at 0 with it.
  NumeroEmprunt = ValeurTexte(champ(2));
  IncrementAmNumero = 0;
  // A loan already in the dossier is replaced whole. Its details are deleted with it because the
  // records that follow only append, and the old schedule would otherwise be mixed with the new
  // one.
  const bool remplace =
      KELBdd::ExisteClause("DB_D_REVISION", "EMPRUNT", "WHERE EMP_NUMERO = " + LitteralASCII(NumeroEmprunt));
  if (remplace) {
    for (const char* table : {"EMPRUNT", "DEBLOCAGE", "REMBOURSEMENT", "AMORTISSEMENT", "SUSPENSION"})
      KELBdd::ExecuterSQL("DB_D_REVISION", std::string("DELETE FROM ") + table +
                                               " WHERE EMP_NUMERO = " + LitteralASCII(NumeroEmprunt));
    KELBdd::RafraichirTables({TableEmprunt.get(), TableAmortissement.get()});
  }
  TKELTable& emprunt = *TableEmprunt;
  const auto colonne = [&](const char* Nom) -> TField& { return emprunt.FieldByName(Nom); };
  EcrireLigneASCII(emprunt, [&] {
    emprunt.Append();
    colonne("EMP_NUMERO").SetAsString(NumeroEmprunt);
    Ecrire(colonne("EMP_OBJET"), ValeurTexte(champ(3)));
    Ecrire(colonne("EMP_NOM_PRET"), ValeurTexte(champ(4)));
    const std::string qualite = ValeurTexte(champ(5));
    // The file's letters become the stored digits, "EC" giving "0" and "A" giving "1". Another
    // value is written as it came.
    Ecrire(colonne("EMP_QUAL_PRET"), qualite == "EC" ? "0" : qualite == "A" ? "1" : qualite);
    static const std::pair<size_t, const char*> kComptes[] = {
        {6, "CPT_CODE"},           {7, "EMP_CPT_CCA"}, {8, "EMP_CPT_INT_CHARGE"}, {9, "EMP_CPT_ASSUR_PRIME"},
        {10, "EMP_CPT_FRAIS_DOSSIER"}, {11, "EMP_CPT_COM"}};
    for (const auto& [n, nom] : kComptes) Ecrire(colonne(nom), ValeurCompte(champ(n)));
    static const std::pair<size_t, const char*> kTextes[] = {
        {12, "SEC_N1"},        {13, "SEC_N2"},           {14, "SEC_N3"},         {15, "CR_CODE"},
        {20, "EMP_ECHOIR"},    {27, "EMP_PRORAT_INT"},   {29, "EMP_PRORAT_ASSUR"}, {32, "EMP_PRORAT_COM"},
        {34, "EMP_LIB_GARANTIE"}, {37, "EMP_SURETE"},    {39, "EMP_FRAIS_PREM_ECHEANCE"}};
    for (const auto& [n, nom] : kTextes) Ecrire(colonne(nom), ValeurTexte(champ(n)));
    static const std::pair<size_t, const char*> kNombres[] = {
        {16, "EMP_MT_NOMINAL"}, {19, "EMP_DUREE"},      {23, "EMP_MT_VERS_CONST"}, {24, "EMP_MT_DEBLOC"},
        {25, "EMP_JOUR_ECH"},   {26, "EMP_TX_INT"},     {28, "EMP_TX_ASSUR"},      {30, "EMP_MT_ASSUR_FIXE"},
        {31, "EMP_TX_COM"},     {33, "EMP_MT_COM"},     {35, "EMP_MT_GARANTIE"},   {36, "EMP_MT_PART_SOC"},
        {38, "EMP_MT_FRAIS"}};
    for (const auto& [n, nom] : kNombres) Ecrire(colonne(nom), ValeurNombre(champ(n)));
    const std::string mode = ValeurTexte(champ(17));
    // Same principle as for the quality: "VC", "AC" and "L" give "0", "1" and "2", and another
    // text goes through unchanged.
    Ecrire(colonne("EMP_MODE_CALC"), mode == "VC" ? "0" : mode == "AC" ? "1" : mode == "L" ? "2" : mode);
    const std::string periodicite = ValeurTexte(champ(18));
    static const std::pair<const char*, int32_t> kPeriodes[] = {{"M", 0}, {"T", 1}, {"S", 2}, {"A", 3}};
    // An unknown or empty letter matches nothing, and the column is not written.
    for (const auto& [lettre, valeur] : kPeriodes)
      if (periodicite == lettre) colonne("EMP_PERIODICITE").SetAsInteger(valeur);
    EcrireDateValide(colonne("EMP_DATE_DEBLOC"), champ(21));
    EcrireDateValide(colonne("EMP_DATE_PREM_VERS"), champ(22));
    const int32_t document = ClasserDocumentChamp(champ(40));
    if (document != 0) colonne("EMP_DAA_ID").SetAsInteger(document);
  });
  // The choice rests on whether the loan existed before its rows were deleted, which is why
  // remplace was read first.
  ++(remplace ? FBilan.EmpruntsRemplaces : FBilan.EmpruntsAjoutes);
}

void TImportationImmoASCII::ImporterDetailEmprunt(const std::vector<std::string>& Champs, const std::string& Code) {
  // Details met before a loan number is known are passed over, since they would have nothing to
  // attach to.
  if (NumeroEmprunt.empty()) return;
  const auto champ = [&](size_t n) -> const std::string& { return Champ(Champs, n); };
  if (Code == "E4") {
    TKELTable& table = *TableAmortissement;
    // Its key is an integer nothing else assigns: the next after the highest.
    if (FDernierAmCode < 0) {
      std::unique_ptr<TKELQuery> plus = KELBdd::CreerRequete("DB_D_REVISION", "SELECT MAX(AM_CODE) AS N FROM AMORTISSEMENT");
      // The maximum is null on an empty table and counts as 0, so the first key is 1. The query
      // runs once per file, and the counter carries on from there.
      FDernierAmCode = plus->Eof() || plus->FieldByName("N").IsNull() ? 0 : plus->FieldByName("N").AsInteger();
    }
    EcrireLigneASCII(table, [&] {
      table.Append();
      table.FieldByName("AM_CODE").SetAsInteger(FDernierAmCode + 1);
      table.FieldByName("EMP_NUMERO").SetAsString(NumeroEmprunt);
      // The rank within the loan starts at 0, unlike AM_CODE, which runs across the loans.
      table.FieldByName("AM_NUMERO").SetAsInteger(IncrementAmNumero);
      EcrireDateValide(table.FieldByName("AM_DATE"), champ(2));
      static const char* const kNombres[] = {"AM_MT_ECHEANCE", "AM_TX_INT", "AM_MT_INT", "AM_TX_ASSUR",
                                             "AM_MT_ASSUR",    "AM_TX_COM", "AM_MT_COM", "AM_TYPE"};
      // The eight columns take fields 3 to 10 in the order of the array.
      for (size_t i = 0; i < std::size(kNombres); ++i)
        Ecrire(table.FieldByName(kNombres[i]), ValeurNombre(champ(i + 3)));
    });
    // Both counters advance after the row was posted, so a refused line leaves no gap in the
    // numbers.
    ++FDernierAmCode;
    ++IncrementAmNumero;
    return;
  }
  TInsertionASCII ligne;
  ligne.Texte("EMP_NUMERO", NumeroEmprunt);
  if (Code == "E2") {
    ligne.Date("DEB_DATE", champ(2));
    ligne.Nombre("DEB_MT", ValeurNombre(champ(3)));
    ligne.Executer("DB_D_REVISION", "DEBLOCAGE");
  } else if (Code == "E3") {
    ligne.Date("REM_DATE", champ(2));
    ligne.Nombre("REM_MT", ValeurNombre(champ(3)));
    const std::string option = ValeurTexte(champ(4));
    // "CA", "CE" and "CD" give 0, 1 and 2. With another text the column is left out of the
    // statement.
    if (option == "CA") ligne.Entier("REM_OPTION", 0);
    if (option == "CE") ligne.Entier("REM_OPTION", 1);
    if (option == "CD") ligne.Entier("REM_OPTION", 2);
    ligne.Executer("DB_D_REVISION", "REMBOURSEMENT");
  } else {
    // Read by the text rule and not the number rule, so that an empty year is left out instead of
    // being stored as 0.
    ligne.Nombre("SUS_ANNEE", ValeurTexte(champ(2)));
    ligne.Texte("SUS_MOIS", ValeurTexte(champ(3)));
    ligne.Nombre("SUS_NB_ECH", ValeurTexte(champ(4)));
    ligne.Booleen("SUS_ASSURANCE", ValeurTexte(champ(5)));
    ligne.Booleen("SUS_COMMISSION", ValeurTexte(champ(6)));
    const std::string option = ValeurTexte(champ(7));
    if (option == "SE") ligne.Texte("SUS_OPTION", "0");
    if (option == "SA") ligne.Texte("SUS_OPTION", "1");
    ligne.Executer("DB_D_REVISION", "SUSPENSION");
  }
}

// ---- Leasings and financial leases ------------------------------------------------------------------------------

void TImportationImmoASCII::ImporterCreditBail(const std::vector<std::string>& Champs, const std::string& Code) {
  const auto champ = [&](size_t n) -> const std::string& { return Champ(Champs, n); };
  // Leasings and financial leases share their tables but have separate requests, so a deletion
  // asked for one kind leaves the contracts of the other.
  if (Code == "C1" && SupprimerCreditBail) {
    SupprimerContrats(0);
    SupprimerCreditBail = false;
  } else if (Code == "L1" && SupprimerLocFi) {
    SupprimerContrats(1);
    SupprimerLocFi = false;
  }
  // Becomes the current contract for the detail records that follow, and restarts the counter that
  // numbers its schedule.
  CodeCreditBail = ValeurTexte(champ(2));
  IncrementAmNumero = 0;
  const std::string clause = " WHERE CB_CODE = " + LitteralASCII(CodeCreditBail);
  // The search is by code alone, so a contract with the same code is replaced even if it is of the
  // other kind.
  const bool remplace = KELBdd::ExisteClause("DB_D_REVISION", "CREDIT_BAIL", clause);
  if (remplace) {
    for (const char* table : {"CREDIT_BAIL", "CB_ECHEANCIER", "CB_AUTRE_ELEMENT"})
      KELBdd::ExecuterSQL("DB_D_REVISION", std::string("DELETE FROM ") + table + clause);
  }
  // Checked apart from the contract, because this table may hold rows for a code that CREDIT_BAIL
  // does not have, and a new row is inserted for the code below.
  if (KELBdd::ExisteClause("DB_D_REVISION", "CB_BIENS_DISTINCTS", clause))
    KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM CB_BIENS_DISTINCTS" + clause);
  KELBdd::RafraichirTables({TableCreditBail.get(), TableCBEcheancier.get(), TableCBAutreElement.get()});

  TKELTable& contrat = *TableCreditBail;
  const auto colonne = [&](const char* Nom) -> TField& { return contrat.FieldByName(Nom); };
  EcrireLigneASCII(contrat, [&] {
    contrat.Append();
    colonne("CB_CODE").SetAsString(CodeCreditBail);
    // These values must stay in step with the arguments given to SupprimerContrats, which picks
    // its contracts by them.
    colonne("CB_TYPE_FINANCEMENT").SetAsInteger(Code == "C1" ? 0 : 1);
    Ecrire(colonne("CB_OBJET"), ValeurTexte(champ(3)));
    Ecrire(colonne("CB_ORG"), ValeurTexte(champ(4)));
    Ecrire(colonne("CPT_CODE"), ValeurCompte(champ(5)));
    Ecrire(colonne("CB_FOUR_CPT_CODE"), ValeurCompte(champ(6)));
    Ecrire(colonne("CB_ASSUR_CPT_CODE"), ValeurCompte(champ(31)));
    static const std::pair<size_t, const char*> kDates[] = {{7, "CB_DATE_ORG"},          {11, "CB_DATE_RACHAT"},
                                                            {26, "CB_DATE_ECH_1"},       {27, "CB_DATE_ECH_2"},
                                                            {28, "CB_DATE_PER_ECH_DEB"}, {29, "CB_DATE_PER_ECH_FIN"}};
    for (const auto& [n, nom] : kDates) EcrireDateValide(colonne(nom), champ(n));
    const std::string periodicite = ValeurTexte(champ(8));
    // "T", "S" and "A" give 1, 2 and 3. Everything else, an empty field included, gives 0, whereas
    // the loans leave the column unwritten for an unknown letter.
    colonne("CB_PERIODICITE")
        .SetAsInteger(periodicite == "T" ? 1 : periodicite == "S" ? 2 : periodicite == "A" ? 3 : 0);
    static const std::pair<size_t, const char*> kNombres[] = {
        {9, "CB_DUREE"},       {10, "CB_JOUR_ECH"},    {14, "CB_TX_TVA"},     {16, "CB_MONNAIE"},
        {18, "CB_MT_ORG"},     {19, "CB_MT_RACHAT"},   {23, "CB_REDEVANCE"},  {24, "CB_DEPOT_INIT"},
        {25, "TVTS_CODE"},     {30, "CB_LOYER"},       {32, "CB_MT_ASSUR_1"}, {33, "CB_MT_ASSUR_2"}};
    for (const auto& [n, nom] : kNombres) Ecrire(colonne(nom), ValeurNombre(champ(n)));
    Ecrire(colonne("CB_SURETE"), ValeurTexte(champ(12)));
    Ecrire(colonne("CB_TVA_RECUP"), ValeurTexte(champ(13)));
    const std::string biens = ValeurTexte(champ(15));
    // One field feeds two Booleans: "V" sets the first, "D" the second, and another value leaves
    // both false.
    colonne("CB_VOIT_TOUR").SetAsBoolean(biens == "V");
    colonne("CB_DEUX_BIENS").SetAsBoolean(biens == "D");
    Ecrire(colonne("IM_NUM"), ValeurTexte(champ(34)));
    const int32_t document = ClasserDocumentChamp(champ(36));
    if (document != 0) colonne("CB_DAA_ID").SetAsInteger(document);
  });
  ++(remplace ? FBilan.ContratsRemplaces : FBilan.ContratsAjoutes);

  // The goods row is inserted for each contract that was posted, even when the fields of the
  // second item are empty. If the contract fails, the exception leaves before this point and no
  // goods row is written without its contract.
  TInsertionASCII biens;
  biens.Texte("CB_CODE", CodeCreditBail);
  biens.Texte("CBBD_LIBELLE_1", ValeurTexte(champ(17)));
  biens.Texte("CBBD_LIBELLE_2", ValeurTexte(champ(20)));
  biens.Nombre("CBBD_MT_ORG_2", ValeurNombre(champ(21)));
  biens.Nombre("CBBD_MT_RACHAT_2", ValeurNombre(champ(22)));
  biens.Texte("IM_NUM", ValeurTexte(champ(35)));
  biens.Executer("DB_D_REVISION", "CB_BIENS_DISTINCTS");
}

void TImportationImmoASCII::ImporterDetailCreditBail(const std::vector<std::string>& Champs, bool Echeancier) {
  // As for the loans, a detail that comes before a contract code is known is passed over without a
  // refusal.
  if (CodeCreditBail.empty()) return;
  const auto champ = [&](size_t n) -> const std::string& { return Champ(Champs, n); };
  TKELTable& table = Echeancier ? *TableCBEcheancier : *TableCBAutreElement;
  const auto colonne = [&](const char* Nom) -> TField& { return table.FieldByName(Nom); };
  EcrireLigneASCII(table, [&] {
    table.Append();
    colonne("CB_CODE").SetAsString(CodeCreditBail);
    if (Echeancier) {
      // The schedule rows are numbered from 0 in the order of the file. The other elements receive
      // no number.
      colonne("CBE_NUMERO").SetAsInteger(IncrementAmNumero);
      EcrireDateValide(colonne("CBE_DATE"), champ(2));
      EcrireDateValide(colonne("CBE_PER_DEB"), champ(3));
      EcrireDateValide(colonne("CBE_PER_FIN"), champ(4));
      static const char* const kNombres[] = {"CBE_MT_LOYER", "CBE_MT_ASSUR", "CBE_MT_ELEM", "CBE_MT_TVA_ELEM",
                                             "CBE_MT_TVA_LOYER"};
      // The five amounts take fields 5 to 9, after the code and the three dates.
      for (size_t i = 0; i < std::size(kNombres); ++i) Ecrire(colonne(kNombres[i]), ValeurNombre(champ(i + 5)));
    } else {
      Ecrire(colonne("CBAE_LIBELLE"), ValeurTexte(champ(2)));
      Ecrire(colonne("CPT_CODE"), ValeurCompte(champ(3)));
      Ecrire(colonne("CBAE_TX_TVA"), ValeurNombre(champ(4)));
      Ecrire(colonne("CBAE_MT_1"), ValeurNombre(champ(5)));
      Ecrire(colonne("CBAE_MT_2"), ValeurNombre(champ(6)));
    }
  });
  // Advanced only for a schedule row that was posted, so the other elements placed between two
  // instalments do not break the numbering.
  if (Echeancier) ++IncrementAmNumero;
}

}  // namespace kel
