// The VAT code table's rules (see ParamTVA.h).
#include "vat/settings/ParamTVA.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "accounting/CopieWebTables.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

namespace {

// Checks a VAT code row, writes it to the TVA table, and carries a code's changes to the accounts
// and to the web copy. An edited row goes first through ControlerLigneTVA, which corrects the
// caller's row in place and may run a renaming; InsererLigneTVA tests nothing, so it must come
// after an accepted check. The return line lists serve both that check and the closing warning, so
// the two accept the same codes. PreRemplirColonnesOG ranks the table's rates and leaves the
// choice of column to ColonneOGTaux. Work on the web copy depends on DossierWebConnecte, and
// nothing is kept between calls but constant lists.
constexpr const char* AliasParamTVA = "DB_D_COMPTA";

// Text values enter the SQL of these functions through this literal, which does the quoting; a
// value concatenated without it could break the statement.
std::string Lit(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }

std::string LitDate(TDateTime Date) {
  return KELValSQLJet::Instance().LaDate(Date);
}

// The SQL test of a row's end date: the open row is stored empty.
std::string ClauseFin(const std::string& Colonne, TDateTime Fin) {
  // The time of day is dropped before the test, so any value within day 0 means the open row. That
  // row needs IS NULL, because in SQL an equality with NULL matches nothing.
  if (std::floor(Fin) == 0) return Colonne + " IS NULL";
  return Colonne + " = " + LitDate(std::floor(Fin));
}

void Avertir(const std::string& Message) { KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul); }

}  // namespace

const char* const MessageCodeTVAUtilise =
    "Ce code TVA ne peut pas être supprimé car il est déjà utilisé :\r\nplan comptable | saisie des écritures, "
    "saisie des encaissements | déclarations de TVA (saisie HT) !";

// The lists are built once and returned by reference, so a caller may keep the reference. A code
// has a meaning only within its own list: "08" is the normal 20% rate among the collected CA3
// lines, but a reduced 2.1% rate or an old rate among the collected CA12 lines. Look a value up in
// the list of its own column.
const std::vector<TChampCA3CA12>& LignesTVA(TListeLignesTVA Liste) {
  static const std::vector<TChampCA3CA12> d3 = {
      {"19", "Biens constituant des immobilisations"},
      {"20", "Autres biens et services"},
      {"21", "Autre TVA à déduire"},
      {"22", "Report du crédit apparaissant ligne 27 de la précédente déclaration"}};
  static const std::vector<TChampCA3CA12> c3 = {
      {"08", "Taux normal 20%"},
      {"09", "Taux réduit 5,5%"},
      {"9B", "Taux réduit 10%"},
      {"10", "Taux réduit 8,5%"},
      {"11", "Taux réduit 2,1%"},
      {"12", "Autres"},
      {"T1", "Opérations réalisées dans les DOM et imposables au taux de 1,75 %"},
      {"T2", "Opérations réalisées dans les DOM et imposables au taux de 1,05 %"},
      {"TC", "Opérations réalisées en Corse et imposables au taux de 13 %"},
      {"T3", "Opérations réalisées en Corse et imposables au taux de 10 %"},
      {"T4", "Opérations réalisées en Corse et imposables au taux de 2,10 %"},
      {"T5", "Opérations réalisées en Corse et imposables au taux de 0,90 %"},
      {"T6", "Opérations réalisées en France continentale au taux de 2,10 %"},
      {"T7", "Retenue de TVA sur droits d'auteur"},
      {"13", "Ancien taux"},
      {"P1", "Produits pétroliers : Taux normal 20%"},
      {"P2", "Produits pétroliers : Taux réduit 13%"},
      {"I1", "Importations : Taux normal 20%"},
      {"I2", "Importations : Taux réduit 10%"},
      {"I3", "Importations : Taux réduit 8,5%"},
      {"I4", "Importations : Taux réduit 5.5%"},
      {"I5", "Importations : Taux réduit 2.1%"},
      {"I6", "Importations : Taux réduit 1.05%"}};
  static const std::vector<TChampCA3CA12> d12 = {
      {"17", "Remboursements provisionnels (RSI) / Bien constituant des immos (RSA)"},
      {"18", "TVA antérieurement déduite à reverser (RSi) / Autres bien et services (RSA)"},
      {"19", "Crédit antérieur non imputé et non remboursé (RSA)"},
      {"20", "Déductions sur factures (RSI) / Omission ou complément de déduction (RSA)"},
      {"21", "Déductions forfaitaires (RSI)"},
      {"23", "TVA déductible sur immobilisations (RSI)"},
      {"24", "Crédit antérieur non imputé et non remboursé (RSI)"},
      {"25", "Omissions ou compléments de déductions (RSI)"}};
  static const std::vector<TChampCA3CA12> c12 = {
      {"04", "Livraisons intracom ventes BtoB (RSI) / Taux normal 20% (RSA)"},
      {"5A", "Taux normal 20% (RSI) / Taux normal 10% (RSA)"},
      {"5B", "Taux normal 20% sur les produits pétroliers (RSI)"},
      {"5C", "Taux réduit 5,5% (RSA)"},
      {"06", "Taux réduit 5,5% (RSI)/ Taux réduit 2.1% (RSA)"},
      {"6C", "Taux réduit 10% (RSI)"},
      {"07", "Taux normal 8,5% (RSI & RSA"},
      {"7B", "Autres (RSA)"},
      {"08", "Taux réduit 2,1% (RSI) / Ancien taux (RSA)"},
      {"8B", "Autres (RSI)"},
      {"09", "Opérations imposables à taux particulier (RSI & RSA)"},
      {"9A", "Taux réduit 13% sur les produits pétroliers (RSI)"},
      {"9B", "Livraisons électricité/gaz naturel/etc. non imposable (RSA)"},
      {"9C", "Achats de prestations de services intracom (RSA)"},
      {"10", "Anciens taux (RSI) / Cessions d'immobilisation(RSA)"},
      {"AA", "Livraisons d'électricité/gaz naturel/etc. imposables (RSI)"},
      {"AB", "Achats de biens ou de prestations de services hors France (RSI)"},
      {"AC", "Achats de prestations de services intracom (RSI)"},
      {"11", "Cessions d'immobilisations (RSI) / Livraisons à soi-même (RSA)"},
      {"12", "Livraisons à soi-même (RSI) / Autres opérations imposables (RSA)"},
      {"13", "Autres opérations imposables (RSI) / Autres opération intracom (RSA)"},
      {"14", "TVA antérieurement déduite à reverser (RSA)"},
      {"I1", "Taux normal 20% (RSA)"},
      {"I2", "Taux réduit 10% (RSA)"},
      {"I3", "Taux réduit 8,5% (RSA)"},
      {"I4", "Taux réduit 5.5% (RSA)"},
      {"I5", "Taux réduit 2.1% (RSA)"},
      {"I6", "Taux réduit 1.05% (RSA)"}};
  switch (Liste) {
    case TListeLignesTVA::CA3Deductible: return d3;
    case TListeLignesTVA::CA3Collectee: return c3;
    case TListeLignesTVA::CA12Deductible: return d12;
    // Leaves the switch for the return below it, so that the function ends on a return whatever
    // the value received.
    case TListeLignesTVA::CA12Collectee: break;
  }
  return c12;
}

std::string ElementListeLigne(const TChampCA3CA12& Ligne) { return "  " + Ligne.Code + " - " + Ligne.Libelle; }

// Both sides are put in upper case, so " 9b " matches "9B". The value itself is not changed, and
// an empty one matches no line: callers test for a blank first, since a blank column is allowed.
bool LigneDansListe(const std::vector<TChampCA3CA12>& Liste, const std::string& Valeur) {
  const std::string v = UpperCase(Trim(Valeur));
  return std::any_of(Liste.begin(), Liste.end(), [&](const TChampCA3CA12& l) { return UpperCase(l.Code) == v; });
}

// The order matters: ColonneOGTaux uses the rank of a rate, 0 to 6, as an index here and takes
// index 7 for the zero rate.
const std::vector<std::string>& ColonnesOGTVA() {
  static const std::vector<std::string> colonnes = {"[1] Taux n°1", "[2] Taux n°2", "[3] Taux n°3", "[4] Taux n°4",
                                                    "[5] Taux n°5", "[6] Taux n°6", "[7] Taux n°7", "[8] Exo"};
  return colonnes;
}

// False has two meanings here, a missing account or a value that names none (empty or "ONI"). Use
// CompteTVAInexistant to decide on a warning.
bool CompteTVAExiste(const std::string& Compte) {
  const std::string c = Trim(Compte);
  if (c.empty() || c == "ONI") return false;
  return KELBdd::ExisteClause(AliasParamTVA, "COMPTE", "WHERE CPT_CODE = " + Lit(c));
}

// The empty and "ONI" cases are tested again because CompteTVAExiste answers false for them too;
// without this, a blank account or a zero-rate code would be reported as missing from the chart.
bool CompteTVAInexistant(const std::string& Compte) {
  const std::string c = Trim(Compte);
  return !c.empty() && c != "ONI" && !CompteTVAExiste(c);
}

// Works on the caller's row and may change it even when it refuses: the code is trimmed, and
// return lines are trimmed or emptied. AncienCode and AncienneDate are the row's values before
// editing; they let the duplicate test compare with the former row, and a non-empty AncienCode
// that differs from the new code starts the renaming. The caller must go by Accepte before writing
// anything.
TResultatLigneTVA ControlerLigneTVA(TLigneTVA& Ligne, bool Creation, const std::string& AncienCode,
                                    TDateTime AncienneDate) {
  TResultatLigneTVA r;
  // Shows the warning, marks the shared result as refused and returns a copy of it, so each check
  // can refuse in a single return. The default column -1 means there is no cell to go to.
  const auto refuser = [&](const std::string& Message, int Colonne = -1) {
    Avertir(Message);
    r.Accepte = false;
    r.ColonneRefus = Colonne;
    return r;
  };
  // Trimmed before any comparison, so that "NON_AFFECTE" followed by a blank is still refused and
  // a stray blank does not pass for a renaming.
  Ligne.Code = Trim(Ligne.Code);
  if (Ligne.Code.empty()) return refuser("Le code de TVA n'est pas renseigné !");
  if (Ligne.Code == "NON_AFFECTE") return refuser(Format("Impossible de créer le code \"%s\" !", Ligne.Code));
  // Only a warning: the checks go on, and the row can still be accepted with an account that is
  // not in the chart.
  if (CompteTVAInexistant(Ligne.CompteCollecte) || CompteTVAInexistant(Ligne.CompteDeductible))
    Avertir("ATTENTION ! Le compte de TVA que vous avez indiqué n'existe pas dans le plan comptable !");
  if (Creation) {
    if (CodeTVADateExiste(Ligne.Code, AncienCode, 0, AncienneDate, Ligne.Fin))
      return refuser(Format("Création impossible : le code \"%s\" existe déjà à cette date !", Ligne.Code));
  } else if (CodeTVADateExiste(Ligne.Code, AncienCode, 1, AncienneDate, Ligne.Fin)) {
    return refuser(Format("Modification impossible : le code \"%s\" existe déjà à cette date !", Ligne.Code));
  }
  // The lines are checked before the renaming: a refused line must not leave a dossier already renamed.
  const struct {
    // Points into the caller's row, which lets the loop trim or empty the field itself while one
    // table describes the four columns.
    std::string* Valeur;
    TListeLignesTVA Liste;
    int Colonne;
    const char* Message;
  } lignes[] = {
      {&Ligne.CA3Ded, TListeLignesTVA::CA3Deductible, 5, "Le code de TVA déductible CA3 : \"%s\" n'existe pas ! "},
      {&Ligne.CA12Ded, TListeLignesTVA::CA12Deductible, 6, "Le code de TVA déductible CA12 : \"%s\" n'existe pas ! "},
      {&Ligne.CA3Col, TListeLignesTVA::CA3Collectee, 8, "Le code de TVA CA3 collectée : \"%s\" n'existe pas ! "},
      {&Ligne.CA12Col, TListeLignesTVA::CA12Collectee, 9, "Le code de TVA CA12 collectée : \"%s\" n'existe pas ! "}};
  for (const auto& l : lignes) {
    // A blank line is allowed; it is reduced to a truly empty string so that spaces alone are
    // never stored.
    if (Trim(*l.Valeur).empty()) {
      l.Valeur->clear();
      continue;
    }
    if (!LigneDansListe(LignesTVA(l.Liste), *l.Valeur)) {
      // Copied before the field is emptied, because the message still has to quote the refused
      // value. The lines after this one are left as they were, since the first refusal ends the
      // checks.
      const std::string valeur = *l.Valeur;
      l.Valeur->clear();
      return refuser(Format(l.Message, valeur) + "\r\nVeuillez selectionner un code dans la liste déroulante.",
                     l.Colonne);
    }
    *l.Valeur = Trim(*l.Valeur);
  }
  // An empty AncienCode means there is nothing to rename. Any answer but yes refuses the row
  // without a further warning and with ColonneRefus left at -1; by then the return lines are
  // already trimmed.
  if (!AncienCode.empty() && AncienCode != Ligne.Code) {
    if (KelMessageDlg::Afficher(
            Format("Etes-vous sûr de vouloir modifier le code \"%s\" en \"%s\" ?", AncienCode, Ligne.Code),
            mtWarning, mbYesNo) != mrYes) {
      r.Accepte = false;
      return r;
    }
    // Runs at once, before the caller has written the row, and Renomme reports it. A check that
    // can refuse must therefore stay above this call.
    RenommerCodeTVA(AncienCode, Ligne.Code);
    r.Renomme = true;
  }
  // A blank rate becomes zero before the test below, so a new row left without a rate is treated
  // as a zero-rate code.
  if (Ligne.TauxVide) {
    Ligne.Taux = Currency();
    Ligne.TauxVide = false;
  }
  // Replaces any accounts typed on a new zero-rate row. When an existing row is modified, a zero
  // rate leaves its accounts alone.
  if (Creation && Ligne.Taux == Currency()) Ligne.CompteCollecte = Ligne.CompteDeductible = "ONI";
  return r;
}

// The values must follow the order of the column list, where the deductible columns come before
// the collected ones. A Fin of day 0 is written as NULL, the form that the searches for the open
// row expect.
void InsererLigneTVA(const TLigneTVA& Ligne) {
  KELBdd::ExecuterSQL(
      AliasParamTVA, "INSERT INTO TVA (TVA_CODE, TVA_DATE_VALIDITE, TVA_LIB, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CA3_DED, "
             "TVA_CA12_DED, TVA_CPT_COLLECTEE, TVA_CA3_COL, TVA_CA12_COL, TVA_COL_OGBIC03) VALUES (" +
                 Lit(Ligne.Code) + ", " + (std::floor(Ligne.Fin) == 0 ? std::string("NULL") : LitDate(Ligne.Fin)) + ", " +
                 Lit(Ligne.Libelle) + ", " + KELValSQL::Monnaie(Ligne.Taux) + ", " + Lit(Ligne.CompteDeductible) + ", " +
                 Lit(Ligne.CA3Ded) + ", " + Lit(Ligne.CA12Ded) + ", " + Lit(Ligne.CompteCollecte) + ", " +
                 Lit(Ligne.CA3Col) + ", " + Lit(Ligne.CA12Col) + ", " + Lit(Ligne.ColonneOG) + ")");
}

// NULL is tested apart on both CPT_COL and TVA_CODE: in SQL, NULL <> "X" is not true, so an
// account that never had a code would otherwise drop out of the list.
std::string RequeteComptesAffectables(const std::string& CodeTVA) {
  return "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE (LEFT(CPT_CODE, 1) IN (\"6\", \"7\") OR LEFT(CPT_CODE, 2) IN "
         "(\"20\", \"21\", \"24\")) AND (CPT_COL = FALSE OR CPT_COL IS NULL) AND (TVA_CODE IS NULL OR TVA_CODE <> " +
         Lit(CodeTVA) + ") ORDER BY CPT_CODE";
}

namespace {

// The same statement runs on the dossier first, then on the web copy if it is connected. When it
// is not, the dossier alone changes and nothing tells the caller.
void ExecuterDossierEtWeb(const std::string& Requete) {
  KELBdd::ExecuterSQL(AliasParamTVA, Requete);
  if (DossierWebConnecte(true)) KELBdd::ExecuterSQL(DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA(), Requete);
}

}  // namespace

void AffecterCodeTVACompte(const std::string& CodeTVA, const std::string& Compte) {
  ExecuterDossierEtWeb("UPDATE COMPTE SET TVA_CODE = " + Lit(CodeTVA) + " WHERE CPT_CODE = " + Lit(Compte));
}

// The code is set to an empty string and not to NULL; RequeteComptesAffectables still offers the
// account, since "" differs from any real code.
void RetirerCodeTVACompte(const std::string& Compte) {
  ExecuterDossierEtWeb("UPDATE COMPTE SET TVA_CODE = \"\" WHERE CPT_CODE = " + Lit(Compte));
}

// Touches the dossier only, unlike the assignment to one account, which also goes to the web copy.
void DesactiverCodeTVA(const std::string& CodeTVA) {
  for (const char* table : {"LIGNE_ECRITURE", "COMPTE"})
    KELBdd::ExecuterSQL(AliasParamTVA, std::string("UPDATE ") + table + " SET TVA_CODE = \"\" WHERE TVA_CODE = " + Lit(CodeTVA));
}

// Counts the rows of the code first, because the rule depends on it. With one row left the code
// itself would disappear, so any use forbids the deletion, whatever its date; with several, only
// uses dated on this row's end count.
bool SuppressionLigneTVAPossible(const std::string& CodeTVA, TDateTime Fin) {
  const int32_t lignes =
      KELBdd::CompterNbEnregRequete(AliasParamTVA, "SELECT TVA_CODE FROM TVA WHERE TVA_CODE = " + Lit(CodeTVA));
  if (lignes <= 1) return !EstCodeTVAUtilise(CodeTVA);
  // Each table has its own name for the rate's date, hence the pairs.
  const struct {
    const char* Table;
    const char* Date;
  } usages[] = {{"SAISIE_HT", "SH_DATE_TAUX"},
                {"LIGNE_ECRITURE", "LE_DATE_TVA"},
                {"LIGNE_TVA_ENCAISSEMENT", "LTE_DATE_TAUX"},
                {"LIGNE_TVA_DECAISSEMENT", "LTD_DATE_TAUX"}};
  for (const auto& u : usages) {
    std::string clause = "WHERE TVA_CODE = " + Lit(CodeTVA) + " AND ";
    // The open row's date is stored empty on the lines, or as the zero day on the older ones.
    clause += std::floor(Fin) == 0 ? std::string("(") + u.Date + " IS NULL OR " + u.Date + " = " + LitDate(0) + ")"
                                   : ClauseFin(u.Date, Fin);
    if (KELBdd::ExisteClause(AliasParamTVA, u.Table, clause)) return false;
  }
  return true;
}

// Both tables are searched before anything is deleted, and one row found in either is enough to
// stop. False can mean that the copy is not connected or that the code is still in use there.
bool SupprimerCodeTVAWeb(const std::string& CodeTVA) {
  if (!DossierWebConnecte(true)) return false;
  TKELDataBase& web = DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA();
  for (const char* table : {"COMPTE", "LIGNE_ECRITURE"}) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        web, std::string("SELECT TVA_CODE FROM ") + table + " WHERE TVA_CODE = " + Lit(CodeTVA) + " LIMIT 1");
    if (!q->IsEmpty()) return false;
  }
  KELBdd::ExecuterSQL(web, "DELETE FROM TVA WHERE TVA_CODE = " + Lit(CodeTVA));
  return true;
}

// TauxDecroissants must run from the highest rate down, as the rank gives the column. With 20, 10,
// 5.5 and 0, the rate 5.5 has two non-zero rates before it, so its rank is 2 and its column "[3]
// Taux n°3".
std::string ColonneOGTaux(Currency Taux, const std::vector<Currency>& TauxDecroissants, const std::string& Actuelle) {
  if (Taux == Currency()) return ColonnesOGTVA()[7];
  const auto it = std::find(TauxDecroissants.begin(), TauxDecroissants.end(), Taux);
  size_t rang = 0;
  for (auto p = TauxDecroissants.begin(); p != it; ++p)
    if (*p != Currency()) ++rang;
  // A rate that is not in the list, or an eighth non-zero rate, keeps its present column: index 7
  // belongs to the zero rate and must not be given to another.
  if (it == TauxDecroissants.end() || rang >= 7) return Actuelle;
  return ColonnesOGTVA()[rang];
}

namespace {

// A NULL rate counts as zero, so its row goes to "[8] Exo". The ranked list and the rows are both
// converted here, which lets ColonneOGTaux compare them for equality.
Currency TauxChamp(const TField& F) { return F.IsNull() ? Currency() : Currency::DepuisDouble(F.AsFloat()); }

}  // namespace

void PreRemplirColonnesOG() {
  std::vector<Currency> taux;
  {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(AliasParamTVA, "SELECT DISTINCT(TVA_TAUX) FROM TVA ORDER BY TVA_TAUX DESC");
    for (q->First(); !q->Eof(); q->Next()) taux.push_back(TauxChamp(*q->Fields()[0]));
  }
  // The updates are gathered while the rows are read and run only once the query has been
  // released, so the table is not changed under an open read.
  std::vector<std::string> requetes;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        AliasParamTVA, "SELECT TVA_ID, TVA_TAUX, TVA_COL_OGBIC03 FROM TVA WHERE TVA_CODE <> \"NON_AFFECTE\"");
    for (q->First(); !q->Eof(); q->Next()) {
      const std::string actuelle = q->Fields()[2]->AsString();
      const std::string nouvelle = ColonneOGTaux(TauxChamp(*q->Fields()[1]), taux, actuelle);
      if (nouvelle != actuelle)
        requetes.push_back("UPDATE TVA SET TVA_COL_OGBIC03 = " + Lit(nouvelle) +
                           " WHERE TVA_ID = " + std::to_string(q->Fields()[0]->AsInteger()));
    }
  }
  for (const std::string& r : requetes) KELBdd::ExecuterSQL(AliasParamTVA, r);
}

void EffacerColonnesOG() { KELBdd::ExecuterSQL(AliasParamTVA, "UPDATE TVA SET TVA_COL_OGBIC03 = \"\""); }

// The collected column is examined only if the deductible one shows no sharing.
bool ComptesTVAPartages() {
  return ColonneTVAPartagee("TVA_CPT_DEDUCTIBLE") || ColonneTVAPartagee("TVA_CPT_COLLECTEE");
}

std::string MessageControleTableTVA() {
  std::string lignes, comptes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasParamTVA, "SELECT TVA_CODE, TVA_CA3_DED, TVA_CA12_DED, TVA_CA3_COL, TVA_CA12_COL, TVA_CPT_DEDUCTIBLE, "
             "TVA_CPT_COLLECTEE FROM TVA WHERE TVA_CODE <> \"NON_AFFECTE\" ORDER BY TVA_CODE, TVA_DATE_VALIDITE");
  // Same order as columns 1 to 4 of the SELECT, since the loop pairs them by index; change both
  // together.
  const TListeLignesTVA listes[] = {TListeLignesTVA::CA3Deductible, TListeLignesTVA::CA12Deductible,
                                    TListeLignesTVA::CA3Collectee, TListeLignesTVA::CA12Collectee};
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string code = q->Fields()[0]->AsString();
    bool ligneFausse = false;
    for (int i = 0; i < 4; ++i) {
      const std::string v = Trim(q->Fields()[1 + i]->AsString());
      if (!v.empty() && !LigneDansListe(LignesTVA(listes[i]), v)) ligneFausse = true;
    }
    // Added once per row, however many of its lines are wrong; a code with several validity
    // periods can thus appear more than once. The separator stays at the end because the message
    // continues straight after the list: "A,  B,  la valeur...".
    if (ligneFausse) lignes += code + ",  ";
    if (CompteTVAInexistant(q->Fields()[5]->AsString()) || CompteTVAInexistant(q->Fields()[6]->AsString()))
      comptes += code + ",  ";
  }
  std::string message;
  if (!lignes.empty())
    message += Format("ATTENTION : Veuillez vérifier le paramétrage du/des code(s) TVA : %sla valeur que vous avez "
                      "saisie pour une des colonnes CA3/CA12 ne correspond pas à la liste préétablie.",
                      lignes) +
               "\r\n\r\n";
  if (!comptes.empty())
    message += Format("ATTENTION : Veuillez vérifier le paramétrage du/des code(s) TVA : %sle compte de TVA que vous "
                      "avez saisi pour une des colonnes Déductible/Collectée n'est pas présent dans le plan comptable.",
                      comptes) +
               "\r\n";
  return message;
}

bool RecopierTVAWeb() {
  if (!DossierWebConnecte(true)) return false;
  // TVA_DATE_VALIDITE must stay second, as the conversion below reaches it by index 1.
  const std::vector<std::string> colonnes = {"TVA_CODE",     "TVA_DATE_VALIDITE", "TVA_LIB",      "TVA_TAUX",
                                             "TVA_CA3_DED",  "TVA_CA12_DED",      "TVA_CA3_COL",  "TVA_CA12_COL",
                                             "TVA_CPT_DEDUCTIBLE", "TVA_CPT_COLLECTEE"};
  std::string liste;
  for (const std::string& c : colonnes) liste += (liste.empty() ? "" : ", ") + c;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasParamTVA, "SELECT " + liste + " FROM TVA");
  TTableWeb table = LireTableWeb("TVA", *q, colonnes);
  // The end date goes as the server reads a date, year first (the open row stays empty).
  for (std::vector<Variant>& ligne : table.Lignes) {
    Variant& fin = ligne[1];
    if (fin.EstNull() || fin.EstNonAssigne()) continue;
    // The date may arrive as a date or as a plain number of days; both are cut to the whole day.
    const TDateTime date = fin.Est<VarDate>() ? std::floor(fin.Lire<VarDate>().Valeur)
                           : fin.Est<double>() ? std::floor(fin.Lire<double>())
                                               : 0;
    // Day 0 stands for the open row and must leave as NULL, or the copy would receive a real date
    // in 1899.
    if (date == 0) {
      fin = Variant::Null();
      continue;
    }
    int a = 0, m = 0, j = 0;
    DecodeDate(date, a, m, j);
    // Zero padding keeps the fixed width: 5 March 2014 becomes "2014-03-05".
    fin = Variant(Format("%04d-%02d-%02d", a, m, j));
  }
  RecopierTablesWeb(DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA(), {table});
  return true;
}

// The empty clause asks whether the table has any row at all, so an empty table does not get the
// offer.
bool Taux2014Proposable() {
  return KELBdd::ExisteClause(AliasParamTVA, "TVA", "") && !KELBdd::ExisteClause(AliasParamTVA, "TVA", "WHERE (TVA_TAUX = 20)");
}

}  // namespace kel
