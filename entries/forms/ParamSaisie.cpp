// The column lists of the grid entry (see the header).
#include "entries/forms/ParamSaisie.h"

#include <algorithm>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELNombres.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

constexpr const char* Facture = "LE_FACTURE";
constexpr const char* LibelleFacture = "Numéro de facture";
// Shown in place of the plain label when the invoice column is required. The column is optional in
// ColonnesParametrables, so this star comes from the context, and it is what makes Retirer refuse
// the item.
constexpr const char* LibelleFactureObligatoire = "Numéro de facture *";

std::string Litteral(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }

// Keeps empty pieces: "A;;B" gives three and an empty text gives one empty piece. For "A;B" the
// first turn stores A and moves debut to 2, the second finds no ";" and stores the rest before
// leaving.
std::vector<std::string> Decouper(const std::string& Colonnes) {
  std::vector<std::string> r;
  size_t debut = 0;
  for (size_t p = Colonnes.find(';'); ; p = Colonnes.find(';', debut)) {
    r.push_back(Colonnes.substr(debut, p == std::string::npos ? std::string::npos : p - debut));
    if (p == std::string::npos) break;
    debut = p + 1;
  }
  return r;
}

std::string Joindre(const std::vector<std::string>& Codes) {
  std::string r;
  for (const std::string& c : Codes) r += (r.empty() ? "" : ";") + c;
  return r;
}

// The label a column shows in the window: " *" after a mandatory column's.
std::string LibelleAffiche(const TParamCol& Colonne) {
  return std::string(Colonne.Libelle) + (Colonne.Obligatoire ? " *" : "");
}

// The code of a shown label, expanded with its partners; empty for an unknown label.
std::string CodeDuLibelle(const std::string& Libelle) {
  // LibelleAffiche never yields the starred invoice label, as its column is not mandatory in the
  // table; without this step the column would be lost on saving.
  const std::string cherche = Libelle == LibelleFactureObligatoire ? std::string(LibelleFacture) : Libelle;
  for (const TParamCol& c : ColonnesParametrables()) {
    if (LibelleAffiche(c) != cherche) continue;
    const std::string code = c.Code;
    // One label stands for several stored codes here. Remplir does the reverse by skipping the
    // partners, which have no row in the table.
    if (code == "LE_JOUR") return "LE_JOUR;ECR_MOIS;ECR_ANNEE";
    if (code == "LE_QTE") return "LE_QTE;UN_CODE";
    return code;
  }
  return std::string();
}

// Invoices are numbered: the dossier's setting when a dossier is open, else the firm's.
bool NumerotationFactures() {
  if (DossierOuvert()) return NumerotationFactureActive();
  return TableContexte(TablesDossier().CABINET_PARAMETRE).FieldByName("CAB_NUM_FACT").AsBoolean();
}

// Nature becomes part of the column name, 2 writing CAB_PAR_SAISIE2, so it must be one of the
// existing suffixes, 0 to 5.
void EcrireColonnesCabinet(int32_t Nature, const std::string& Colonnes) {
  KELBdd::ExecuterSQL("DB_C_COMPTA", Format("UPDATE CABINET_PARAMETRE SET CAB_PAR_SAISIE%d = %s WHERE CAB_CODE = %s", Nature,
                                            Litteral(Colonnes), Litteral(CodeCabinetEnCours())));
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  // The update goes past the open firm table, which is refreshed so that it does not keep the
  // former list.
  if (compta.TableCABINET_PARAMETRE()->Active()) KELBdd::RafraichirTables({compta.TableCABINET_PARAMETRE()});
}

}  // namespace

// The codes are what the stored lists contain, so they cannot be renamed alone. The last value
// puts the star on the label, and thereby stops the column from being removed. Array order is also
// the order in which Remplir lists the unused columns.
const std::array<TParamCol, 22>& ColonnesParametrables() {
  static const std::array<TParamCol, 22> colonnes{{{"JNL_CODE", "Code journal", true},
                                                   {"LE_JOUR", "Date", true},
                                                   {"CPT_CODE", "Numéro de compte", true},
                                                   {"TVA_CODE", "Code TVA", true},
                                                   {"LE_LIB", "Libellé", true},
                                                   {"LE_DEB_ORG", "Débit", true},
                                                   {"LE_CRE_ORG", "Crédit", true},
                                                   {"LE_QTE", "Quantité", true},
                                                   {"LE_TAUX", "Taux de conversion", false},
                                                   {"LE_DEB_PIV", "Débit euro", false},
                                                   {"LE_CRE_PIV", "Crédit euro", false},
                                                   {"LE_GED", "Ged", false},
                                                   {"LE_PIECE", "Pièce", true},
                                                   {"CPT_LIB", "Intitulé de compte", false},
                                                   {"ECR_EXT", "Extourne", false},
                                                   {"LE_LET", "Lettrage", false},
                                                   {"ECH_DATE", "Echéance", false},
                                                   {"ECR_MON", "Devise", false},
                                                   {"LE_REGL", "Type de règlement", false},
                                                   {"LE_NOTE", "Note", false},
                                                   {"LE_FACTURE", "Numéro de facture", false},
                                                   {"ECR_VERIF", "Ecriture vérifiée", false}}};
  return colonnes;
}

// "JNL_CODE;LE_PIECE;CPT_CODE" becomes "JNL_CODE;LE_PIECE;LE_FACTURE;CPT_CODE". A second call
// changes nothing, because a list that already has the code is left alone wherever the code
// stands.
void InsererColonneFacture(std::string& Colonnes) {
  std::vector<std::string> codes = Decouper(Colonnes);
  const auto piece = std::find(codes.begin(), codes.end(), "LE_PIECE");
  if (piece == codes.end() || std::find(codes.begin(), codes.end(), Facture) != codes.end()) return;
  codes.insert(piece + 1, Facture);
  Colonnes = Joindre(codes);
}

void RetirerColonneFacture(std::string& Colonnes) {
  // The form with its separator is tried first, so that removal from the middle leaves no double
  // ";". The bare code serves when the column is last in the list.
  if (RemplacerChaine(Colonnes, "LE_FACTURE;", "", false) == 0) RemplacerChaine(Colonnes, Facture, "", false);
}

std::string ColonnesSaisieCabinet(int32_t Nature) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMPTA", Format("SELECT CAB_PAR_SAISIE%d AS LISTE FROM CABINET_PARAMETRE WHERE CAB_CODE = %s", Nature,
                            Litteral(CodeCabinetEnCours())));
  // Raised instead of returning an empty list, because callers read an empty list as "use the
  // default".
  if (q->Eof()) throw EGestion(Format("Code cabinet \"%s\" incorrect !", CodeCabinetEnCours()));
  return Trim(KELMemo::Formater(q->FieldByName("LISTE").AsString()));
}

// Resolves the list step by step: the journal's own, then the firm's for the journal's nature,
// then the default. The invoice column is adjusted last, on whichever list was kept, so an
// inherited list gets it too. Nothing is written back.
void ColonnesSaisieJournal(const std::string& JnlCode, std::string& Colonnes, bool* ColonneFacture) {
  Colonnes.clear();
  if (ColonneFacture != nullptr) *ColonneFacture = false;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT JNL_PAR_SAISIE, JNL_NATURE, JNL_TYPE, JNL_NUM_FACT FROM JOURNAL WHERE JNL_CODE = " +
                         Litteral(JnlCode));
  if (q->Eof()) return;
  const int32_t nature = q->FieldByName("JNL_NATURE").AsInteger();
  Colonnes = Trim(KELMemo::Formater(q->FieldByName("JNL_PAR_SAISIE").AsString()));
  if (Colonnes.empty()) Colonnes = ColonnesSaisieCabinet(nature);
  if (Colonnes.empty()) Colonnes = ColonnesSaisieParDefaut;
  // Other natures leave here with their list untouched, so an LE_FACTURE stored for them stays.
  if (nature != 1 && nature != 2) return;
  // Only an explicit "N" opts a journal out; an empty setting counts as numbering. ColonneFacture
  // is set even when the list has no LE_PIECE to insert after.
  if (NumerotationFactureActive() && q->FieldByName("JNL_NUM_FACT").AsString() != "N") {
    InsererColonneFacture(Colonnes);
    if (ColonneFacture != nullptr) *ColonneFacture = true;
  } else {
    RetirerColonneFacture(Colonnes);
  }
}

// ---- The settings window's state -----------------------------------------------------------------------------------

void TParamSaisie::SetJnlCode(const std::string& Code) { FJnlCode = Trim(Code); }

// Call it after SetJnlCode. At journal level the nature is read from the journal, replacing any
// earlier one; at firm level the current nature is kept, 0 at first.
void TParamSaisie::Ouvrir() {
  FColonneFacture = false;
  if (NiveauJournal()) {
    if (!DossierOuvert())
      throw EGestion("Il est impossible d'appeller le paramétrage de la saisie comptable au niveau journal sans avoir un "
                     "dossier ouvert ! \r\nVeuillez contacter votre revendeur !");
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT JNL_NATURE FROM JOURNAL WHERE JNL_CODE = " + Litteral(FJnlCode));
    if (q->Eof()) throw EGestion(Format("Code journal %s non trouvé !", FJnlCode));
    FNature = q->FieldByName("JNL_NATURE").AsInteger();
  }
  Charger();
}

void TParamSaisie::Charger() {
  std::string colonnes;
  // At journal level the text is not used: the call is there for its exception. Nature 0 will do,
  // since all natures sit in the same firm row.
  const std::string cabinet = ColonnesSaisieCabinet(NiveauJournal() ? 0 : FNature);  // the firm's row checked
  if (NiveauJournal()) {
    ColonnesSaisieJournal(FJnlCode, colonnes, &FColonneFacture);
  } else {
    colonnes = cabinet;
  }
  // At firm level this is where an empty stored list turns into the default one; for a known
  // journal the choice is already made.
  if (Trim(colonnes).empty()) colonnes = ColonnesSaisieParDefaut;
  if (NumerotationFactures()) {
    // At journal level ColonnesSaisieJournal has already set the flag and placed the column. The
    // flag must be settled before Remplir, which picks the invoice label from it.
    if (!NiveauJournal()) {
      FColonneFacture = FNature == 1 || FNature == 2;
      if (FColonneFacture) InsererColonneFacture(colonnes);
    }
  } else {
    RetirerColonneFacture(colonnes);
  }
  Remplir(colonnes);
}

// Rebuilds both lists of labels from a text of codes. Unknown codes are dropped and the order is
// kept: "LE_JOUR;ECR_MOIS;ECR_ANNEE" shows as the single item "Date *". Columns that are not used
// go to the available list in table order.
void TParamSaisie::Remplir(const std::string& Colonnes) {
  FUtilises.clear();
  FDisponibles.clear();
  for (const std::string& code : Decouper(Colonnes)) {
    for (const TParamCol& c : ColonnesParametrables()) {
      if (code != c.Code) continue;
      FUtilises.push_back(code == Facture && FColonneFacture ? std::string(LibelleFactureObligatoire) : LibelleAffiche(c));
      break;
    }
  }
  const auto utilise = [this](const std::string& L) {
    return std::find(FUtilises.begin(), FUtilises.end(), L) != FUtilises.end();
  };
  for (const TParamCol& c : ColonnesParametrables()) {
    const std::string libelle = LibelleAffiche(c);
    if (utilise(libelle)) continue;
    // The starred and plain invoice labels differ as texts, so without this test the column would
    // be offered as available while already in use.
    if (std::string(c.Code) == Facture && utilise(LibelleFactureObligatoire)) continue;
    FDisponibles.push_back(libelle);
  }
}

bool TParamSaisie::Ajouter(int Index) {
  if (Index < 0 || Index >= static_cast<int>(FDisponibles.size())) return false;
  // Copied before the erase, which shifts the later labels down. The invoice column cannot come
  // through here starred, as Remplir lists only its plain label as available.
  FUtilises.push_back(FDisponibles[Index]);
  FDisponibles.erase(FDisponibles.begin() + Index);
  return true;
}

bool TParamSaisie::Retirer(int Index) {
  // The star on the label decides, not Obligatoire, so the required invoice column is held as
  // well. The bounds are tested first, as the label is read at Index.
  if (Index < 0 || Index >= static_cast<int>(FUtilises.size()) || FUtilises[Index].ends_with("*")) return false;
  FDisponibles.push_back(FUtilises[Index]);
  FUtilises.erase(FUtilises.begin() + Index);
  return true;
}

bool TParamSaisie::Monter(int Index) {
  // Index 0 is refused because nothing stands above it. Mandatory items may move; the star only
  // prevents removal.
  if (FUtilises.size() < 2 || Index <= 0 || Index >= static_cast<int>(FUtilises.size())) return false;
  std::swap(FUtilises[Index], FUtilises[Index - 1]);
  return true;
}

bool TParamSaisie::Descendre(int Index) {
  // With three items the last index accepted is 1, since item 2 has nothing below it. The size is
  // cast to int before the subtraction, which keeps the comparison signed.
  if (FUtilises.size() < 2 || Index < 0 || Index >= static_cast<int>(FUtilises.size()) - 1) return false;
  std::swap(FUtilises[Index], FUtilises[Index + 1]);
  return true;
}

// "Date *" followed by "Quantité *" gives "LE_JOUR;ECR_MOIS;ECR_ANNEE;LE_QTE;UN_CODE". A label
// without a code is skipped, so it leaves no empty place between separators.
std::string TParamSaisie::TexteListe() const {
  std::vector<std::string> codes;
  for (const std::string& libelle : FUtilises) {
    const std::string code = CodeDuLibelle(libelle);
    if (!code.empty()) codes.push_back(code);
  }
  return Joindre(codes);
}

// Stores an empty text when the list equals what the level would inherit anyway. The level then
// goes on following its parent: a journal saved with the firm's list takes up later changes to
// that list, where a stored copy would freeze it.
void TParamSaisie::Enregistrer() {
  const std::string texte = TexteListe();
  if (!NiveauJournal()) {
    EcrireColonnesCabinet(FNature, texte == ColonnesSaisieParDefaut ? std::string() : texte);
    return;
  }
  TKELTable& journal = *DataModuleBDDCompta().TableJOURNAL();
  // When the journal table is closed or lacks the row, nothing is stored and no error is raised.
  if (!journal.Active() || !journal.Locate("JNL_CODE", {Variant(FJnlCode)}, {})) return;
  const std::string cabinet = ColonnesSaisieCabinet(journal.FieldByName("JNL_NATURE").AsInteger());
  // Two ways to inherit: the firm has no list of its own and the text is the default, or the text
  // equals the firm's list. Whole texts are compared, so the same columns in another order count
  // as a list of the journal's own.
  const bool herite = (cabinet.empty() && texte == ColonnesSaisieParDefaut) || texte == cabinet;
  journal.Edit();
  journal.FieldByName("JNL_PAR_SAISIE").SetAsString(herite ? std::string() : texte);
  journal.Post();
}

void TParamSaisie::ChangerNature(int32_t Nature) {
  if (NiveauJournal() || Nature == FNature) return;
  // Must come before FNature changes, because Enregistrer writes under the current nature: going
  // from 1 to 2, the list shown belongs to 1 and would otherwise overwrite the list of 2.
  Enregistrer();
  FNature = Nature;
  Charger();
}

// At journal level, when the firm has a different list, the default is stored as the journal's own
// rather than inherited.
void TParamSaisie::RetablirParDefaut() {
  // The default list goes through the saving rules, so that the level inherits again where they allow.
  Remplir(ColonnesSaisieParDefaut);
  Enregistrer();
  // Reloading brings back what the default text lacks, such as the invoice column where invoices
  // are numbered.
  Charger();
}

}  // namespace kel
