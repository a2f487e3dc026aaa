// The period balance builder (see CreationTableBalArc.h).
#include "dossier/CreationTableBalArc.h"

#include <algorithm>
#include <array>
#include <exception>
#include <map>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/U_ControleBalanceGL.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/Monnaies.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELCodes.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/U_KELLangue.h"
#include "foundation/U_Macro.h"
#include "foundation/Utf8.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"
#include "ui/AffichageListeErreurs.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

constexpr const char* AliasBalArc = "DB_D_COMPTA";
constexpr const char* TitreErreursBalArc = "Erreur lors de la création de la balance";

// Literals and dates are written in the Jet dialect through this one instance, even when the
// dossier sits in a SQLite file.
const KELValSQL& SqlBalArc() { return KELValSQLJet::Instance(); }

// Built at first use and shared by the whole program. An empty service means that the built-in
// function of the dossier is called instead, as each user of a service tests before calling it.
TServicesBalancePeriodes& ServicesBalArc() {
  static TServicesBalancePeriodes services;
  return services;
}

int32_t LongueurCompteBalArc() {
  if (ServicesBalArc().LongueurCompte) return ServicesBalArc().LongueurCompte();
  return LongueurCompteDossier();
}

// The code padded with "0" up to the dossier's account length, when that length is known and above 2.
std::string CompleterCompteBalArc(const std::string& Code) {
  const int32_t longueur = LongueurCompteBalArc();
  std::string code = Code;
  if (longueur <= 2) return code;
  // The length is counted in characters and not in bytes, so an accented code is not padded too
  // short. With a length of 6, "120" becomes "120000"; a code already longer is left uncut.
  for (size_t n = utf8::Longueur(code); n < static_cast<size_t>(longueur); ++n) code += '0';
  return code;
}

std::string RacineCollectifTiersBalArc(const std::string& Code) {
  if (ServicesBalArc().RacineCollectifTiers) return ServicesBalArc().RacineCollectifTiers(Code);
  return RacineCollectifTiers(Code);
}

// The last day of the month of D.
bool FinDeMoisBalArc(TDateTime D) {
  int a, m, j;
  DecodeDate(D, a, m, j);
  return j == DaysInAMonth(a, m);
}

// Year and month as one number that sorts by date: March 2024 gives 202403. The budget and archive
// queries build the same number in SQL from their year and month columns, so both sides must keep
// the factor 100.
int32_t MoisAnneeBalArc(TDateTime D) {
  int a, m, j;
  DecodeDate(D, a, m, j);
  return a * 100 + m;
}

// Accounts whose balance carries over into the next exercise. The same initials are written in SQL
// in ComptesBilanBalArc; changing one without the other would make the carried balance depend on
// whether it comes from BALANCE or from the entries.
bool EstCompteBilanReporte(const std::string& Code) {
  return !Code.empty() && ((Code[0] >= '1' && Code[0] <= '5') || Code[0] == 'C' || Code[0] == 'F');
}

// A column the query doesn't have counts as zero, like a NULL. LireRequete relies on this: the
// budget query returns DEBIT alone, and its credit is read here as zero.
Currency MontantBalArc(TKELQuery& Requete, const char* Champ) {
  const TField* champ = Requete.FindField(Champ);
  return champ == nullptr || champ->IsNull() ? Currency() : champ->AsCurrency();
}

// An absent column gives an empty text. The lookup of translated labels needs this, since the
// column for a language may not exist.
std::string TexteBalArc(TKELQuery& Requete, const char* Champ) {
  const TField* champ = Requete.FindField(Champ);
  return champ == nullptr || champ->IsNull() ? std::string() : champ->AsString();
}

// The cycle of each key, asked once per key of a computation: the accounting data module's walk of the
// commons' roots, unless a service replaces it.
class TCyclesBalArc {
public:
  std::string Cycle(const std::string& Code) {
    // A service is asked again at each call; only the answers of the data module are kept in the
    // map, empty ones included.
    if (ServicesBalArc().TrouverCycle) return ServicesBalArc().TrouverCycle(Code);
    const auto it = FCycles.find(Code);
    if (it != FCycles.end()) return it->second;
    return FCycles.emplace(Code, DataModuleBDDCompta().TrouverCycle(Code)).first->second;
  }

private:
  std::map<std::string, std::string> FCycles;
};

}  // namespace

// The whole set is replaced, not merged: a service left empty in the new set goes back to the
// built-in function.
void DefinirServicesBalancePeriodes(TServicesBalancePeriodes Services) { ServicesBalArc() = std::move(Services); }

// ---- Object and setters -----------------------------------------------------------------------------------

TCreationTableBalArc::TCreationTableBalArc()
    : FPeriodesDyn(5), FTableMemBalArc(std::make_unique<TTableMemBalArc>()) {
  // The rounding-difference accounts of the open dossier; none without one.
  // The accounting commons' settings, once the dossier is open.
  const TTablesDossier& tables = TablesDossier();
  // The object can be built with no dossier open. It then keeps the initial values of the two
  // accounts, and no settings are read from the commons.
  if (tables.PARAMETRE == nullptr || !tables.PARAMETRE->Active()) return;
  const TEnregistrementLu parametrage =
      KELBdd::LireEnregistrement("DB_C_COMPTA", "SELECT PAR_CPT_EURO_DEB, PAR_CPT_EURO_CRE FROM PARAMETRAGE");
  for (auto [champ, compte] : {std::pair{"PAR_CPT_EURO_DEB", &CptEcartDeb}, std::pair{"PAR_CPT_EURO_CRE", &CptEcartCre}}) {
    const Variant& v = parametrage.Valeur(champ);
    // The setting is padded to full length so that it equals the account keys of the balance:
    // "658" becomes "658000" with six characters. A NULL setting leaves the member as it was.
    if (!v.EstNull()) *compte = CompleterCompteBalArc(Trim(KELVariant::ConvertirEnChaine(v)));
  }
}

TCreationTableBalArc::~TCreationTableBalArc() = default;

TPeriodes TCreationTableBalArc::Periodes() const {
  TPeriodes p{};
  // Copies as many periods as both lists hold. A dynamic list shorter than the fixed one leaves
  // the remaining entries at their default, and a longer one is cut.
  for (size_t i = 0; i < p.size() && i < FPeriodesDyn.size(); ++i) p[i] = FPeriodesDyn[i];
  return p;
}

void TCreationTableBalArc::SetPeriodes(const TPeriodes& Valeur) {
  // The list grows but never shrinks here, and periods beyond the fixed ones keep the values an
  // earlier SetPeriodesDyn gave them.
  if (FPeriodesDyn.size() < Valeur.size()) FPeriodesDyn.resize(Valeur.size());
  std::copy(Valeur.begin(), Valeur.end(), FPeriodesDyn.begin());
  // Counts the leading periods that have a start and stops at the first gap: with starts set at
  // positions 0, 1 and 3, the result is 2.
  FMaxPeriodes = 0;
  while (FMaxPeriodes < 5 && Valeur[static_cast<size_t>(FMaxPeriodes)].Deb > 0) ++FMaxPeriodes;
  // A memory balance sized by a shorter dynamic list before would leave the last periods out.
  if (FTableMemBalArc->Dyn() && FTableMemBalArc->NbPeriodes() < static_cast<int32_t>(FPeriodesDyn.size()))
    FTableMemBalArc = std::make_unique<TTableMemBalArc>(static_cast<int32_t>(FPeriodesDyn.size()));
}

void TCreationTableBalArc::SetPeriodesDyn(const TPeriodesDyn& Valeur) {
  FPeriodesDyn = Valeur;
  // The last entry of the list is never counted: six filled periods give 5. The floor at 0 covers
  // an empty list, which would otherwise give -1.
  const int32_t limite = std::max<int32_t>(static_cast<int32_t>(Valeur.size()) - 1, 0);
  FMaxPeriodes = 0;
  while (FMaxPeriodes < limite && Valeur[static_cast<size_t>(FMaxPeriodes)].Deb > 0) ++FMaxPeriodes;
  // The memory balance is sized by its constructor, so a new list needs a new balance. Amounts
  // computed before are lost and Executer has to run again.
  FTableMemBalArc = std::make_unique<TTableMemBalArc>(static_cast<int32_t>(Valeur.size()));
}

void TCreationTableBalArc::SetFourchettes(const TFourchettes& Valeur) {
  FFourchettes = Valeur;
  // Tells ranges set by the caller from the initial ones. Both setters end with
  // AppliquerLimitesAnalytiques, so ranges and analytic level may be given in either order.
  FFourchettesDefinies = true;
  AppliquerLimitesAnalytiques();
}

void TCreationTableBalArc::SetNiveauAnalytique(const std::string& Valeur) {
  FNiveauAnalytique = Valeur;
  AppliquerLimitesAnalytiques();
}

void TCreationTableBalArc::AppliquerLimitesAnalytiques() {
  // Nothing to limit until both an analytic level and ranges are there; the setter that comes
  // second does the work.
  if (!Analytique() || !FFourchettesDefinies) return;
  TMemTable& parametre = TableContexte(TablesDossier().PARAMETRE);
  // First characters allowed for the bounds of the third range when the dossier keeps analytics on
  // all classes. Otherwise the settings below narrow them to classes 6 and 7.
  char bas = '1', haut = '8';
  if (!parametre.FieldByName("PAR_ANA12345").AsBoolean()) {
    FFourchettes[0] = TFourchette();
    FFourchettes[1] = TFourchette();
    const bool ana6 = parametre.FieldByName("PAR_ANA6").AsBoolean();
    const bool ana7 = parametre.FieldByName("PAR_ANA7").AsBoolean();
    // With both settings on, the limits are 6 to 7; with PAR_ANA6 alone, 6 to 6; without PAR_ANA6,
    // 7 to 7 whatever PAR_ANA7 says.
    bas = ana6 ? '6' : '7';
    haut = ana6 && !ana7 ? '6' : '7';
  }
  // Only the first character of a bound is moved, the rest stays. With limits 6 to 6, the range
  // "512000" to "799999" becomes "612000" to "699999". An empty bound has no first character and
  // is skipped.
  for (std::string* borne : {&FFourchettes[2].Deb, &FFourchettes[2].Fin})
    if (!borne->empty()) (*borne)[0] = std::clamp((*borne)[0], bas, haut);
}

bool TCreationTableBalArc::CompteConserve(const std::string& Code) const {
  // Keys starting with "0" are the detail lines that AjouterLigne adds under a collective. They
  // are no account codes, so neither the ranges nor the account list applies to them.
  if (!Code.empty() && Code[0] == '0') return true;
  // Bounds are inclusive and compared as text, character by character. An upper bound of "6"
  // therefore leaves out "601000", while "699999" keeps it. A range with two empty bounds matches
  // nothing but an empty key.
  const bool dansFourchette = std::any_of(FFourchettes.begin(), FFourchettes.end(), [&](const TFourchette& f) {
    return f.Deb <= Code && Code <= f.Fin;
  });
  if (!dansFourchette) return false;
  // An empty list sets no restriction. A filled one works on top of the ranges: the account must
  // be in one of them and also be listed exactly.
  return FListeComptes.empty() || std::find(FListeComptes.begin(), FListeComptes.end(), Code) != FListeComptes.end();
}

// ---- SQL fragments ------------------------------------------------------------------------------------------

std::string TCreationTableBalArc::ClauseRegroupement() const {
  // An empty text means no filter, which differs from the three blanks tested below. The fragments
  // start with AND, so the calling query must already have a WHERE condition.
  if (Regroupement.empty()) return std::string();
  // Accounts without grouping code: an empty text or none at all.
  if (Regroupement == "   ") return " AND ((COMPTE.CPT_REGROUP_EC = \"\") OR (COMPTE.CPT_REGROUP_EC IS NULL))";
  return " AND (COMPTE.CPT_REGROUP_EC = " + SqlBalArc().Texte(Trim(Regroupement)) + ")";
}

std::string TCreationTableBalArc::ClauseJournal() const {
  // The clause names JOURNAL, which a query joins under the same ExclureJnxODS test. A query that
  // takes this clause without that join would fail.
  return ExclureJnxODS ? Format(" AND (JOURNAL.JNL_NATURE <> %d) ", 5) : std::string();
}

// Turns the analytic level text into one condition per level. Blanks are dropped and ";" separates
// the levels: "PARIS; ;A*" asks for ANA_N1 = PARIS and ANA_N3 LIKE A*, with no condition on the
// second level. Parts after the third are ignored.
std::string TCreationTableBalArc::ClauseAnalytique(bool Historique) const {
  std::string sans;
  for (char c : FNiveauAnalytique)
    if (c != ' ') sans += c;
  // Starts with one empty level, so that a text without any ";" is read as the first level.
  std::vector<std::string> niveaux(1);
  for (char c : sans) {
    if (c == ';') niveaux.emplace_back();
    else niveaux.back() += c;
  }
  std::string clause;
  for (size_t i = 0; i < niveaux.size() && i < 3; ++i) {
    const std::string& valeur = niveaux[i];
    if (valeur.empty()) continue;
    // LIKE is used just for values that hold a wildcard; the others are compared for equality.
    const bool joker = valeur.find_first_of("*?") != std::string::npos;
    // The history columns bear the same names with an H in front: HANA_N1 for ANA_N1.
    clause += Format(" AND (%sANA_N%d %s %s)", Historique ? "H" : "", static_cast<int>(i + 1), joker ? "LIKE" : "=",
                     SqlBalArc().Texte(valeur).c_str());
  }
  return clause;
}

namespace {

// Common head of the queries. It ends with a comma: the query that follows must add its amounts
// under the names DEBIT and CREDIT, by which LireRequete reads them.
const char* const SelectionCompteBalArc = "SELECT COMPTE.CPT_CODE, COMPTE.CPT_CPT_COL, COMPTE.CPT_ASSIMILE, ";
const char* const GroupeCompteBalArc = " GROUP BY COMPTE.CPT_CODE, COMPTE.CPT_CPT_COL, COMPTE.CPT_ASSIMILE";

// SQL form of EstCompteBilanReporte. The OR terms have no outer parentheses, so the condition that
// takes them in must supply the pair, or the AND before it would bind to the first term alone.
const char* const ComptesBilanBalArc =
    "(COMPTE.CPT_CODE LIKE \"1*\") OR (COMPTE.CPT_CODE LIKE \"2*\") OR (COMPTE.CPT_CODE LIKE \"3*\") OR "
    "(COMPTE.CPT_CODE LIKE \"4*\") OR (COMPTE.CPT_CODE LIKE \"5*\") OR (COMPTE.CPT_CODE LIKE \"C*\") OR "
    "(COMPTE.CPT_CODE LIKE \"F*\")";
// Accounts without movement are dropped unless they are active. An active account still needs one
// joined line in the dates to appear at all, because the joins are inner ones.
const char* const HavingEcrituresBalArc =
    " HAVING (SUM(LIGNE_ECRITURE.LE_DEB_PIV) <> 0) OR (SUM(LIGNE_ECRITURE.LE_CRE_PIV) <> 0) OR "
    "(COMPTE.CPT_ACT = \"O\")";

// An entry without reference is no simulation.
std::string ClauseSimulationsBalArc(bool Simulations) {
  // The IS NULL part is needed: NOT LIKE on a NULL reference yields NULL, not true, and the entry
  // would be dropped.
  return Simulations ? std::string()
                     : " AND ((ECRITURE.ECR_REF NOT LIKE \"SIMU_*\") OR (ECRITURE.ECR_REF IS NULL))";
}

// Both bounds are inclusive. SansDebut leaves the start open, for the accounts that are summed
// from the beginning.
std::string BornesDatesBalArc(const std::string& Date, const TPeriode& P, bool SansDebut) {
  const KELValSQL& sql = SqlBalArc();
  std::string bornes = "(" + Date + " <= " + sql.LaDate(P.Fin) + ")";
  if (!SansDebut) bornes = "(" + Date + " >= " + sql.LaDate(P.Deb) + ") AND " + bornes;
  return bornes;
}

}  // namespace

// Sums of the entries per account over a period. The text returned is also the key of FLignesLues:
// LireLignesEnUnePasse stores its rows under the text it gets here, and LireRequete finds them
// only if the text is identical. It must depend on nothing but the arguments and the object's
// settings.
std::string TCreationTableBalArc::RequeteEcritures(const TPeriode& P, bool Simulations, bool Reportee) const {
  // Year and month belong to the entry and the day to its line, so the date has to be built from
  // both tables.
  const std::string date = "DATESERIAL(ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, LIGNE_ECRITURE.LE_JOUR)";
  // On a dossier held in a SQLite file the accounts lead: each account's lines come through the index of
  // their account (the structure's CPT_CODE index) in the order of the table, the order in which the grouping
  // of the other form adds them up, so the sums are the same to the last bit; the groups come out in account
  // order without a sort, and, the code being the key of COMPTE, the account's other columns need no
  // grouping. The date is computed once per line.
  if (KELBdd::StockageFichier(AliasBalArc)) {
    // SQLite keeps the order of tables joined with CROSS JOIN instead of choosing its own, which
    // is what guarantees that COMPTE is walked first.
    std::string depuis =
        "COMPTE CROSS JOIN LIGNE_ECRITURE ON COMPTE.CPT_CODE = LIGNE_ECRITURE.CPT_CODE CROSS JOIN ECRITURE ON "
        "ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE";
    if (ExclureJnxODS) depuis += " CROSS JOIN JOURNAL ON JOURNAL.JNL_CODE = ECRITURE.JNL_CODE";
    // Balance-sheet lines from the beginning, the others from the period start.
    const std::string dates =
        Reportee ? BornesDatesBalArc(date, P, true) + " AND ((" + date + " >= " + SqlBalArc().LaDate(P.Deb) +
                       ") OR " + ComptesBilanBalArc + ")"
                 : "(" + date + " BETWEEN " + SqlBalArc().LaDate(P.Deb) + " AND " + SqlBalArc().LaDate(P.Fin) + ")";
    return std::string(SelectionCompteBalArc) +
           "SUM(LIGNE_ECRITURE.LE_DEB_PIV) AS DEBIT, SUM(LIGNE_ECRITURE.LE_CRE_PIV) AS CREDIT FROM " + depuis +
           " WHERE " + dates + ClauseRegroupement() + ClauseJournal() + ClauseSimulationsBalArc(Simulations) +
           " GROUP BY COMPTE.CPT_CODE" + HavingEcrituresBalArc;
  }
  // Jet needs parentheses around each pair of tables when more than two are joined, hence the
  // extra pair when JOURNAL is added.
  std::string depuis =
      "(COMPTE INNER JOIN LIGNE_ECRITURE ON COMPTE.CPT_CODE = LIGNE_ECRITURE.CPT_CODE) INNER JOIN ECRITURE ON "
      "ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE";
  if (ExclureJnxODS) depuis = "(" + depuis + ") INNER JOIN JOURNAL ON JOURNAL.JNL_CODE = ECRITURE.JNL_CODE";
  std::string dates;
  if (Reportee) {
    // Balance-sheet lines from the beginning, the others from the period start.
    dates = BornesDatesBalArc(date, P, true) + " AND ((" + date + " >= " + SqlBalArc().LaDate(P.Deb) + ") OR " +
            ComptesBilanBalArc + ")";
  } else {
    dates = BornesDatesBalArc(date, P, false);
  }
  // CPT_ACT is added to the grouping because the HAVING clause tests it outside a sum, which Jet
  // refuses for an ungrouped column.
  return std::string(SelectionCompteBalArc) +
         "SUM(LIGNE_ECRITURE.LE_DEB_PIV) AS DEBIT, SUM(LIGNE_ECRITURE.LE_CRE_PIV) AS CREDIT FROM " + depuis +
         " WHERE " + dates + ClauseRegroupement() + ClauseJournal() + ClauseSimulationsBalArc(Simulations) +
         GroupeCompteBalArc + ", COMPTE.CPT_ACT" + HavingEcrituresBalArc;
}

// The same sums as RequeteEcritures, taken from the history tables. There is no condition on
// simulations here and no carried form.
std::string TCreationTableBalArc::RequeteHistorique(const TPeriode& P) const {
  const std::string date = "DATESERIAL(HISTO_ECRITURE.HE_ANNEE, HISTO_ECRITURE.HE_MOIS, HISTO_LIGNE_ECRITURE.HLE_JOUR)";
  std::string depuis =
      "(COMPTE INNER JOIN HISTO_LIGNE_ECRITURE ON COMPTE.CPT_CODE = HISTO_LIGNE_ECRITURE.CPT_CODE) INNER JOIN "
      "HISTO_ECRITURE ON HISTO_ECRITURE.HE_CODE = HISTO_LIGNE_ECRITURE.HE_CODE";
  if (ExclureJnxODS) depuis = "(" + depuis + ") INNER JOIN JOURNAL ON JOURNAL.JNL_CODE = HISTO_ECRITURE.JNL_CODE";
  return std::string(SelectionCompteBalArc) +
         "SUM(HISTO_LIGNE_ECRITURE.HLE_DEB_PIV) AS DEBIT, SUM(HISTO_LIGNE_ECRITURE.HLE_CRE_PIV) AS CREDIT FROM " +
         depuis + " WHERE " + BornesDatesBalArc(date, P, false) + ClauseRegroupement() + ClauseJournal() + GroupeCompteBalArc +
         ", COMPTE.CPT_ACT HAVING (SUM(HISTO_LIGNE_ECRITURE.HLE_DEB_PIV) <> 0) OR "
         "(SUM(HISTO_LIGNE_ECRITURE.HLE_CRE_PIV) <> 0) OR (COMPTE.CPT_ACT = \"O\")";
}

std::string TCreationTableBalArc::RequeteArchive(const TPeriode& P) const {
  int a, m, j;
  DecodeDate(P.Fin, a, m, j);
  return std::string(SelectionCompteBalArc) +
         "ARCHIVAGE.ARC_DEB_CUM AS DEBIT, ARCHIVAGE.ARC_CRE_CUM AS CREDIT FROM ARCHIVAGE INNER JOIN COMPTE ON "
         "ARCHIVAGE.CPT_CODE = COMPTE.CPT_CODE WHERE " +
         Format("(ARCHIVAGE.ARC_MOIS = %d) AND (ARCHIVAGE.ARC_ANNEE = %d)", m, a) +
         " AND ((ARCHIVAGE.ARC_DEB_CUM <> 0) OR (ARCHIVAGE.ARC_CRE_CUM <> 0))" + ClauseRegroupement();
}

// The analytic archive of the period end's month, the sections filtered, summed per account.
std::string TCreationTableBalArc::RequeteArchiveAnalytique(const TPeriode& P) const {
  int a, m, j;
  DecodeDate(P.Fin, a, m, j);
  return std::string(SelectionCompteBalArc) +
         "SUM(ARCHIVAGE_ANALYTIQUE.ARC_ANA_DEB) AS DEBIT, SUM(ARCHIVAGE_ANALYTIQUE.ARC_ANA_CRE) AS CREDIT FROM "
         "ARCHIVAGE_ANALYTIQUE INNER JOIN COMPTE ON ARCHIVAGE_ANALYTIQUE.CPT_CODE = COMPTE.CPT_CODE WHERE " +
         Format("(ARCHIVAGE_ANALYTIQUE.ARC_ANA_MOIS = %d) AND (ARCHIVAGE_ANALYTIQUE.ARC_ANA_ANNEE = %d)", m, a) +
         " AND ((ARCHIVAGE_ANALYTIQUE.ARC_ANA_DEB <> 0) OR (ARCHIVAGE_ANALYTIQUE.ARC_ANA_CRE <> 0))" +
         ClauseRegroupement() + ClauseAnalytique(false) + GroupeCompteBalArc;
}

// Adds up the monthly archive amounts from the first to the last month. Days are ignored, so a
// period from 15 January to 10 March 2024 takes 202401 to 202403 whole. Without a HAVING clause,
// accounts with zero sums come back too.
std::string TCreationTableBalArc::RequeteSommeArchives(const TPeriode& P) const {
  return std::string(SelectionCompteBalArc) +
         "SUM(ARCHIVAGE.ARC_DEB) AS DEBIT, SUM(ARCHIVAGE.ARC_CRE) AS CREDIT FROM ARCHIVAGE INNER JOIN COMPTE ON "
         "ARCHIVAGE.CPT_CODE = COMPTE.CPT_CODE WHERE " +
         Format("(ARCHIVAGE.ARC_ANNEE * 100 + ARCHIVAGE.ARC_MOIS >= %d) AND "
                "(ARCHIVAGE.ARC_ANNEE * 100 + ARCHIVAGE.ARC_MOIS <= %d)",
                MoisAnneeBalArc(P.Deb), MoisAnneeBalArc(P.Fin)) +
         ClauseRegroupement() + GroupeCompteBalArc;
}

// A budget has one amount per account, returned as DEBIT. The credit is read as zero, and
// AjouterMontants then moves the amount to the credit side for product accounts.
std::string TCreationTableBalArc::RequeteBudget(const TPeriode& P) const {
  return std::string(SelectionCompteBalArc) +
         "SUM(BUDGET.BU_MT) AS DEBIT FROM BUDGET INNER JOIN COMPTE ON BUDGET.BU_CPT = COMPTE.CPT_CODE WHERE " +
         Format("(BUDGET.BU_ANNEE * 100 + BUDGET.BU_MOIS >= %d) AND (BUDGET.BU_ANNEE * 100 + BUDGET.BU_MOIS <= %d)",
                MoisAnneeBalArc(P.Deb), MoisAnneeBalArc(P.Fin)) +
         ClauseRegroupement() + GroupeCompteBalArc + " HAVING SUM(BUDGET.BU_MT) <> 0";
}

// One query text for the current and the history tables, which differ by the prefix HISTO_ and by
// their column names. The amounts come from the analytic rows and not from the entry lines, so
// that a condition on the sections takes just their share of a line.
std::string TCreationTableBalArc::RequeteAnalytique(const TPeriode& P, bool Historique) const {
  const std::string h = Historique ? "HISTO_" : "";
  const std::string lignes = h + "LIGNE_ECRITURE", ecritures = h + "ECRITURE", ana = h + "ANALYTIQUE";
  const std::string date =
      Historique ? "DATESERIAL(HISTO_ECRITURE.HE_ANNEE, HISTO_ECRITURE.HE_MOIS, HISTO_LIGNE_ECRITURE.HLE_JOUR)"
                 : "DATESERIAL(ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, LIGNE_ECRITURE.LE_JOUR)";
  const std::string cleLigne = Historique ? "HLE_CODE" : "LE_CODE";
  const std::string cleEcriture = Historique ? "HE_CODE" : "ECR_CODE";
  const std::string deb = Historique ? "HANA_DEB_PIV" : "ANA_DEB_PIV", cre = Historique ? "HANA_CRE_PIV" : "ANA_CRE_PIV";
  std::string depuis = "((COMPTE INNER JOIN " + lignes + " ON COMPTE.CPT_CODE = " + lignes + ".CPT_CODE) INNER JOIN " +
                       ecritures + " ON " + ecritures + "." + cleEcriture + " = " + lignes + "." + cleEcriture +
                       ") INNER JOIN " + ana + " ON " + ana + "." + cleLigne + " = " + lignes + "." + cleLigne;
  if (ExclureJnxODS) depuis = "(" + depuis + ") INNER JOIN JOURNAL ON JOURNAL.JNL_CODE = " + ecritures + ".JNL_CODE";
  return std::string(SelectionCompteBalArc) + "SUM(" + ana + "." + deb + ") AS DEBIT, SUM(" + ana + "." + cre +
         ") AS CREDIT FROM " + depuis + " WHERE " + BornesDatesBalArc(date, P, false) + ClauseRegroupement() +
         ClauseJournal() + ClauseAnalytique(Historique) + GroupeCompteBalArc + " HAVING (SUM(" + ana + "." + deb +
         ") <> 0) OR (SUM(" + ana + "." + cre + ") <> 0)";
}

// Tells whether the dossier holds any simulated entry; RemplirPeriode asks it before carrying
// balances into the next exercise.
bool TCreationTableBalArc::ExisteSimulations() const {
  return KELBdd::ExisteClause(AliasBalArc, "ECRITURE", "WHERE (ECR_REF LIKE \"SIMU_*\")");
}

// ---- Filling the memory balance ---------------------------------------------------------------------------

void TCreationTableBalArc::AjouterMontants(const std::string& Cle, const std::string& Assimile, Currency Debit,
                                           Currency Credit, int32_t I, char MonnaieP) {
  // The bare account code is tested here, before a radical is put in front of it below. The ranges
  // and the list therefore act the same with or without UtiliserRadicalAssimile.
  if (!CompteConserve(Cle)) return;
  Currency debit = KELFormater::ArrondiMonnetaire(Debit);
  Currency credit = KELFormater::ArrondiMonnetaire(Credit);
  if (MonnaieBal != 'N' && MonnaieBal != MonnaieP) {
    // The converted balance is the conversion of the balance: the credit takes the rounding.
    const TDateTime date = DebutExercice();
    const Currency convertiDebit = ConvertirFrancEuro(MonnaieBal, debit, date);
    // Converting debit and credit apart could shift the balance by a cent. If the debit converts
    // to 0.46 and the balance to 0.30, the credit becomes 0.16, even where converting it alone
    // would give 0.15.
    credit = KELFormater::ArrondiMonnetaire(convertiDebit - ConvertirFrancEuro(MonnaieBal, debit - credit, date));
    debit = convertiDebit;
  }
  // The budget query delivers its amounts as debits. For a product account, 1000 becomes a credit
  // of 1000 and a debit of zero, which gives a balance of -1000.
  if (Budgetaire && EstCompteProduit(Cle)) {
    credit += debit;
    debit = Currency();
  }
  const std::string assimile = Trim(Assimile);
  // The radical and "#" come before the code, so accounts sharing a radical share the start of
  // their keys, while each account keeps its own row.
  const std::string cle = UtiliserRadicalAssimile && !assimile.empty() ? assimile + "#" + Cle : Cle;
  // The inner call returns the row of the key, which the outer call takes to add the amounts in
  // period I.
  FTableMemBalArc->Ajouter(FTableMemBalArc->Ajouter(cle), I, debit, credit);
}

// Spreads one source row over the keys that the options ask for. A general account goes either to
// itself or to its collective; a third-party account can feed its own key, its collective and the
// debit or credit cumulation at the same time.
void TCreationTableBalArc::AjouterLigne(const TLigneSource& Ligne, int32_t I, char MonnaieP) {
  const std::string& code = Ligne.Code;
  const std::string& col = Ligne.Collectif;
  const char type = TypeCompte(code);
  if (type == 'G') {
    if (CollectifsG && !col.empty()) {
      AjouterMontants(col, std::string(), Ligne.Debit, Ligne.Credit, I, MonnaieP);
      // The detail is repeated under "0" and the code. The prefix marks it as a copy of amounts
      // already in the collective, and the balancing step of RemplirPeriode leaves such keys out
      // of its total.
      if (DetailCollectifsG) AjouterMontants("0" + code, std::string(), Ligne.Debit, Ligne.Credit, I, MonnaieP);
    } else {
      AjouterMontants(code, Ligne.Assimile, Ligne.Debit, Ligne.Credit, I, MonnaieP);
    }
    return;
  }
  // DetailCF and CollectifsCF are independent: with both on, the amounts appear once on the
  // account and once on its collective.
  if (DetailCF) AjouterMontants(code, Ligne.Assimile, Ligne.Debit, Ligne.Credit, I, MonnaieP);
  if (CollectifsCF) {
    if (!col.empty()) {
      AjouterMontants(col, std::string(), Ligne.Debit, Ligne.Credit, I, MonnaieP);
      if (DetailCollectifsCF) AjouterMontants("0" + code, std::string(), Ligne.Debit, Ligne.Credit, I, MonnaieP);
    } else {
      // Without a collective on the account, the amounts go to the root derived from its code.
      AjouterMontants(RacineCollectifTiersBalArc(code), std::string(), Ligne.Debit, Ligne.Credit, I, MonnaieP);
    }
  }
  if (Cumul4041DC) {
    // Debit and credit balances are gathered apart, account by account, before any netting. Two
    // customers with balances of 300 and -100 give 300 on the debit key of 41 and 100 on the
    // credit key, not a net 200. A zero balance adds nothing.
    const Currency solde = Ligne.Debit - Ligne.Credit;
    const std::string racine = type == 'C' ? "41" : "40";
    if (solde > Currency())
      AjouterMontants(CleCumulTiers(racine, true, col), std::string(), solde, Currency(), I, MonnaieP);
    else if (solde < Currency())
      AjouterMontants(CleCumulTiers(racine, false, col), std::string(), Currency(), -solde, I, MonnaieP);
  }
}

// Reads a query once per computation and adds its rows to period I. The result tells whether the
// query had rows, not whether the ranges kept any: callers use it to fall back to another source
// when the first one is empty.
bool TCreationTableBalArc::LireRequete(const std::string& Requete, int32_t I, char MonnaieP) {
  auto lues = FLignesLues.find(Requete);
  // The rows may come from LireLignesEnUnePasse or from an earlier period with the same text. An
  // entry with no rows counts as read, and the query is not run again.
  if (lues == FLignesLues.end()) {
    std::vector<TLigneSource> lignes;
    std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete(AliasBalArc, Requete);
    // Rows are kept as read, before conversion and filtering, so another period can use them with
    // its own currency. The collective is trimmed because AjouterLigne tests whether it is empty.
    for (requete->First(); !requete->Eof(); requete->Next())
      lignes.push_back({TexteBalArc(*requete, "CPT_CODE"), Trim(TexteBalArc(*requete, "CPT_CPT_COL")),
                        TexteBalArc(*requete, "CPT_ASSIMILE"), MontantBalArc(*requete, "DEBIT"),
                        MontantBalArc(*requete, "CREDIT")});
    lues = FLignesLues.emplace(Requete, std::move(lignes)).first;
  }
  for (const TLigneSource& ligne : lues->second) AjouterLigne(ligne, I, MonnaieP);
  return !lues->second.empty();
}

// Builds the balance of exercise N+1 with its carried amounts from BALANCE alone. With 1000 in N
// and 200 in N+1 on the debit side, account 512 gets 1200 and account 607 gets 200.
void TCreationTableBalArc::LireBalanceReportee(int32_t I, char MonnaieP) {
  std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete(
      AliasBalArc,
      "SELECT COMPTE.CPT_CODE, COMPTE.CPT_CPT_COL, COMPTE.CPT_ASSIMILE, BALANCE.BAL_DEB_N, BALANCE.BAL_CRE_N, "
      "BALANCE.BAL_DEB_NP1, BALANCE.BAL_CRE_NP1 FROM BALANCE INNER JOIN COMPTE ON BALANCE.CPT_CODE = COMPTE.CPT_CODE");
  for (requete->First(); !requete->Eof(); requete->Next()) {
    TLigneSource ligne{TexteBalArc(*requete, "CPT_CODE"), Trim(TexteBalArc(*requete, "CPT_CPT_COL")),
                       TexteBalArc(*requete, "CPT_ASSIMILE"), MontantBalArc(*requete, "BAL_DEB_NP1"),
                       MontantBalArc(*requete, "BAL_CRE_NP1")};
    if (EstCompteBilanReporte(ligne.Code)) {
      ligne.Debit += MontantBalArc(*requete, "BAL_DEB_N");
      ligne.Credit += MontantBalArc(*requete, "BAL_CRE_N");
    }
    // Rows with nothing on either side are dropped after the carry: an account may have moved in N
    // only and still be needed.
    if (ligne.Debit == Currency() && ligne.Credit == Currency()) continue;
    AjouterLigne(ligne, I, MonnaieP);
  }
}

namespace {

// A value read as the statement's integer argument reads it; false for a value of no number.
bool EntierLu(const Variant& V, int64_t& Entier) {
  if (V.Est<int64_t>()) Entier = V.Lire<int64_t>();
  else if (V.Est<double>()) Entier = static_cast<int64_t>(V.Lire<double>());
  else return false;
  return true;
}

// A column's sum as SQL's SUM makes it: the values added in the order read, NULL while none.
struct TSommeSQL {
  // Kept in double and converted to Currency at the end, so that additions follow those of the
  // database on floating columns instead of rounding at every step.
  double Valeur = 0;
  // Tells a sum of zero from a sum without any value, which SQL returns as NULL.
  bool Vue = false;
  // False for a value of no number.
  bool Ajouter(const Variant& V) {
    // NULL is skipped as SUM does; it is no reading error and doesn't mark the sum as seen.
    if (V.EstNull()) return true;
    if (V.Est<double>()) Valeur += V.Lire<double>();
    else if (V.Est<int64_t>()) Valeur += static_cast<double>(V.Lire<int64_t>());
    else if (V.Est<Currency>()) Valeur += V.Lire<Currency>().EnDouble();
    else return false;
    Vue = true;
    return true;
  }
  // Follows "SUM(...) <> 0" of the HAVING clause, where a NULL sum is not true.
  bool NonNulle() const { return Vue && Valeur != 0; }
  Currency Montant() const { return Vue ? Currency::DepuisDouble(Valeur) : Currency(); }
};

}  // namespace

// Reads accounts, entries and lines once, and prepares in FLignesLues the rows that
// RequeteEcritures would give for each period, with and without simulations. It applies no
// grouping and no journal filter, so ExecuterSurTraitement calls it only when neither is set. On
// false nothing has been stored, and LireRequete runs the queries.
bool TCreationTableBalArc::LireLignesEnUnePasse() {
  struct TCompteLu {
    std::string Code, Collectif, Assimile;
    bool Actif = false;
  };
  const auto texte = [](const Variant& V) {
    if (V.EstNull()) return std::string();
    return V.Est<std::string>() ? V.Lire<std::string>() : KELVariant::ConvertirEnChaine(V);
  };
  // The accounts by their code as read (the lines find theirs by the statement's own join), the entries'
  // month and whether they are simulations. Two accounts read under one code (blanks the reading drops)
  // leave the lines to the queries.
  std::map<std::string, TCompteLu> comptes;
  bool lisible = true;
  KELBdd::LireEnregistrements(AliasBalArc, "SELECT CPT_CODE, CPT_CPT_COL, CPT_ASSIMILE, CPT_ACT FROM COMPTE",
                              [&](const std::vector<Variant>& L) {
                                if (L[0].EstNull()) return;
                                const std::string code = texte(L[0]), actif = texte(L[3]);
                                // The insertion comes first in the condition so that it runs even
                                // when lisible is already false. A code already present makes it
                                // false for good.
                                lisible = comptes
                                              .emplace(code, TCompteLu{code, Trim(texte(L[1])), texte(L[2]),
                                                                       actif == "O" || actif == "o"})
                                              .second &&
                                          lisible;
                              });
  // Each entry by its code, in a sorted vector of 16 bytes an entry, reserved at once (a map, or a vector
  // that grows, would cost several times that on a large dossier).
  struct TEcritureLue {
    int64_t Code = 0;
    int32_t PremierDuMois = 0;  // the day number of the first of its month
    // Datee stays false when the entry has no usable date. Its lines then fall in no period, just
    // as a NULL date fails the comparisons of the query.
    bool Datee = false, Simulation = false;
  };
  std::vector<TEcritureLue> ecritures;
  // The floor at 0 matters: a negative count turned into size_t would ask for a huge reservation.
  ecritures.reserve(static_cast<size_t>(std::max(KELBdd::CompterNbEnregTable(AliasBalArc, "ECRITURE"), 0)));
  // Binary search by code. It is valid only once the vector is sorted below, and the pointer
  // returned holds as long as the vector is no longer changed.
  const auto chercher = [&ecritures](int64_t Code) -> TEcritureLue* {
    const auto it = std::lower_bound(ecritures.begin(), ecritures.end(), Code,
                                     [](const TEcritureLue& E, int64_t C) { return E.Code < C; });
    return it != ecritures.end() && it->Code == Code ? &*it : nullptr;
  };
  KELBdd::LireEnregistrements(AliasBalArc, "SELECT ECR_CODE, ECR_ANNEE, ECR_MOIS FROM ECRITURE",
                              [&](const std::vector<Variant>& L) {
                                int64_t code = 0, a = 0, m = 0;
                                if (L[0].EstNull()) return;
                                if (!EntierLu(L[0], code)) {
                                  lisible = false;
                                  return;
                                }
                                TEcritureLue e;
                                e.Code = code;
                                // A missing year or month leaves the entry undated, without giving
                                // up the single pass.
                                if (!L[1].EstNull() && !L[2].EstNull()) {
                                  if (!EntierLu(L[1], a) || !EntierLu(L[2], m)) {
                                    lisible = false;
                                    return;
                                  }
                                  // DATESERIAL's carry of the months beyond the year.
                                  --m;
                                  // The month counts from 0 at this point. Month 13 gives 12, so
                                  // one year more and January; month 0 gives -1, so (-1 - 11) / 12
                                  // = -1 year and December. The subtraction of 11 is needed
                                  // because integer division cuts towards zero.
                                  a += m >= 0 ? m / 12 : (m - 11) / 12;
                                  const int64_t normal = ((m % 12) + 12) % 12 + 1;
                                  TDateTime premier = 0;
                                  // A year outside 1 to 9999 or a failed encoding leaves the entry
                                  // undated; the first day is then 0 and is not used.
                                  e.Datee = a >= 1 && a <= 9999 &&
                                            TryEncodeDate(static_cast<int>(a), static_cast<int>(normal), 1, premier);
                                  e.PremierDuMois = static_cast<int32_t>(premier);
                                }
                                ecritures.push_back(e);
                              });
  // The code is the entries' key: a code read twice (a damaged file) keeps its first reading.
  std::stable_sort(ecritures.begin(), ecritures.end(),
                   [](const TEcritureLue& A, const TEcritureLue& B) { return A.Code < B.Code; });
  ecritures.erase(std::unique(ecritures.begin(), ecritures.end(),
                              [](const TEcritureLue& A, const TEcritureLue& B) { return A.Code == B.Code; }),
                  ecritures.end());
  // The pattern is left to the database so that simulations are recognised by the same LIKE as in
  // the queries.
  KELBdd::LireEnregistrements(AliasBalArc, "SELECT ECR_CODE FROM ECRITURE WHERE (ECR_REF LIKE \"SIMU_*\")",
                              [&](const std::vector<Variant>& L) {
                                int64_t code = 0;
                                if (!EntierLu(L[0], code)) return;
                                if (TEcritureLue* e = chercher(code)) e->Simulation = true;
                              });
  // Per period and per account, with and without simulations: the lines seen and their sums.
  struct TSommes {
    // True once a line falls in the period, even with zero or NULL amounts. An active account is
    // listed on this ground alone.
    bool Vue = false;
    TSommeSQL Debit, Credit;
  };
  const size_t nbPeriodes = FPeriodesDyn.size();
  // Keyed by the address of the account in comptes. A std::map doesn't move its elements, and
  // comptes gets no insertion after its reading, so the addresses hold.
  std::map<const TCompteLu*, std::vector<std::array<TSommes, 2>>> sommes;
  const TCompteLu* dernier = nullptr;
  std::string dernierCode;
  KELBdd::LireEnregistrements(
      AliasBalArc,
      // The lines in table order, each with its account as the queries join it (the column's collation).
      "SELECT LIGNE_ECRITURE.ECR_CODE, COMPTE.CPT_CODE, LIGNE_ECRITURE.LE_JOUR, LIGNE_ECRITURE.LE_DEB_PIV, "
      "LIGNE_ECRITURE.LE_CRE_PIV FROM LIGNE_ECRITURE CROSS JOIN COMPTE ON COMPTE.CPT_CODE = LIGNE_ECRITURE.CPT_CODE",
      [&](const std::vector<Variant>& L) {
        int64_t ecriture = 0, jour = 0;
        // A line without entry code, account or day would fail the join or the date test of the
        // query. After a value that can't be read, the remaining lines are passed over, since the
        // result will be dropped.
        if (!lisible || L[0].EstNull() || L[1].EstNull() || L[2].EstNull()) return;
        if (!EntierLu(L[0], ecriture) || !EntierLu(L[2], jour)) {
          lisible = false;
          return;
        }
        const TEcritureLue* e = chercher(ecriture);
        if (e == nullptr || !e->Datee) return;
        // Lines of one account follow one another: the last account found is tried first.
        const std::string code = texte(L[1]);
        // An account that was not found is remembered too, as a null pointer, which makes the next
        // line search again.
        if (dernier == nullptr || code != dernierCode) {
          const auto c = comptes.find(code);
          dernier = c == comptes.end() ? nullptr : &c->second;
          dernierCode = code;
        }
        if (dernier == nullptr) return;
        // The day is added to the first of the month, so days beyond its end run on as with
        // DATESERIAL: day 31 of April becomes 1 May, and day 0 the last day of March.
        const TDateTime date = static_cast<double>(e->PremierDuMois) + static_cast<double>(jour - 1);
        std::vector<std::array<TSommes, 2>>* parPeriode = nullptr;
        for (size_t i = 0; i < nbPeriodes; ++i) {
          const TPeriode& p = FPeriodesDyn[i];
          // Bounds are inclusive. The loop goes on after a match because periods may overlap, and
          // one line can count in a month and in the year that contains it.
          if (p.Deb == 0 || date < p.Deb || date > p.Fin) continue;
          if (parPeriode == nullptr) {
            parPeriode = &sommes[dernier];
            // The sums of an account are created at its first line inside a period, for all
            // periods at once, so accounts without lines take no room.
            if (parPeriode->empty()) parPeriode->resize(nbPeriodes);
          }
          // [0] without the simulations, [1] with them.
          for (int avec = e->Simulation ? 1 : 0; avec < 2; ++avec) {
            TSommes& s = (*parPeriode)[i][static_cast<size_t>(avec)];
            s.Vue = true;
            lisible = s.Debit.Ajouter(L[3]) && s.Credit.Ajouter(L[4]) && lisible;
          }
        }
      });
  // A value of no number: the queries of each period read the lines as they are.
  if (!lisible) return false;
  for (size_t i = 0; i < nbPeriodes; ++i) {
    const TPeriode& p = FPeriodesDyn[i];
    // Periods without a start get no rows here; the fill loop stops at the first of them anyway.
    if (p.Deb == 0) continue;
    for (int avec = 0; avec < 2; ++avec) {
      std::vector<TLigneSource> groupes;
      for (const auto& [compte, parPeriode] : sommes) {
        const TSommes& s = parPeriode[i][static_cast<size_t>(avec)];
        // The query's HAVING: some amount, or an active account.
        if (!s.Vue || !(s.Debit.NonNulle() || s.Credit.NonNulle() || compte->Actif)) continue;
        groupes.push_back({compte->Code, compte->Collectif, compte->Assimile, s.Debit.Montant(), s.Credit.Montant()});
      }
      // Stored under the exact text that LireRequete will look up. The carried form (third
      // argument true) is not prepared and is still read by its own query.
      FLignesLues[RequeteEcritures(p, avec == 1, false)] = std::move(groupes);
    }
  }
  return true;
}

// Chooses the source of one period by its nature, then adds the rows to column I. A budget comes
// before an analytic balance, and the general balance is the remaining case.
void TCreationTableBalArc::RemplirPeriode(int32_t I) {
  const TPeriode p = FPeriodesDyn[static_cast<size_t>(I)];
  const int32_t nature = NaturePeriode ? NaturePeriode(p) : kel::NaturePeriode(p);
  // The currency matters only to a conversion.
  const char monnaie = MonnaieBal == 'N' ? 'N' : MonnaieExerciceDate(p.Deb);
  // The BALANCE table is read as a whole, without a journal or grouping condition, so it can stand
  // in for the entries only when neither filter is set.
  const bool sansFiltre = ClauseJournal().empty() && Regroupement.empty();
  // Entries of the period: exercise N from BALANCE when nothing filters it.
  const auto ecritures = [&](bool Simulations) {
    // Simulations also rule out BALANCE here: the entries are then summed, or taken from the
    // single pass when it prepared them.
    if (nature == 0 && !ForcerCalculBalance && !Simulations && sansFiltre) {
      LireRequete(std::string(SelectionCompteBalArc) +
                      "BALANCE.BAL_DEB_N AS DEBIT, BALANCE.BAL_CRE_N AS CREDIT FROM BALANCE INNER JOIN COMPTE ON "
                      "BALANCE.CPT_CODE = COMPTE.CPT_CODE WHERE (BALANCE.BAL_DEB_N <> 0) OR (BALANCE.BAL_CRE_N <> 0)",
                  I, monnaie);
      return;
    }
    LireRequete(RequeteEcritures(p, Simulations, false), I, monnaie);
  };
  // The archive of the month ending a period from N's start, when allowed and accepted.
  const auto raccourciArchive = [&](const std::string& Requete, const char* Question) {
    // Returns true when the archive was used; otherwise nothing has been added and the caller must
    // read another source. No question is put while a macro runs, since the shortcut is then
    // refused.
    if (IgnorerBalanceArchiveeSurN || KELMacro::MacroEnCours() || !FinDeMoisBalArc(FPeriodesDyn[0].Fin)) return false;
    TDataModuleBDDCompta& compta = DataModuleBDDCompta();
    if (compta.NePasUtiliserBalanceArchiveeN) return false;
    // Rows are counted before the question, so the user is not offered an archive that is empty.
    if (KELBdd::CompterNbEnregRequete(AliasBalArc, Requete) == 0) return false;
    // With DemanderArchivage off, the archive is taken without asking. With it on, any answer but
    // yes sends the caller back to the entries.
    if (compta.DemanderArchivage &&
        KelMessageDlg::Afficher(Format(Question, KELFormater::Date(p.Deb), KELFormater::Date(p.Fin)),
                                mtConfirmation, mbYesNo, 0, static_cast<uint16_t>(mrNo)) != mrYes)
      return false;
    LireRequete(Requete, I, monnaie);
    return true;
  };

  if (Budgetaire) {
    LireRequete(RequeteBudget(p), I, monnaie);
  } else if (Analytique()) {
    if (nature == 1) {
      if (!raccourciArchive(RequeteArchiveAnalytique(p), "Un archivage analytique a été trouvé pour la période du %s "
                                                          "au %s. Désirez-vous utiliser cet archivage ?"))
        LireRequete(RequeteAnalytique(p, false), I, monnaie);
    } else if (nature == 3 || nature == 4) {
      // An earlier exercise, whole or from its start: its archive, else its history.
      if (!LireRequete(RequeteArchiveAnalytique(p), I, monnaie)) LireRequete(RequeteAnalytique(p, true), I, monnaie);
    } else {
      // Nature 5 or a start before the current exercise points to the history tables; other
      // periods read the current ones.
      LireRequete(RequeteAnalytique(p, nature == 5 || p.Deb < DebutExercice()), I, monnaie);
    }
  } else {
    switch (nature) {
      case 1:
        if (!raccourciArchive(RequeteArchive(p), "Un archivage a été trouvé pour la période du %s au %s. Désirez-vous "
                                                 "utiliser cet archivage ?"))
          ecritures(false);
        break;
      case 3:
        // The archive is kept by month, so it fits just a period ending on the last day of one. If
        // it has no rows, the history is read.
        if (!FinDeMoisBalArc(p.Fin) || !LireRequete(RequeteArchive(p), I, monnaie))
          LireRequete(RequeteHistorique(p), I, monnaie);
        break;
      case 4:
        if (FinDeMoisBalArc(p.Fin)) LireRequete(RequeteArchive(p), I, monnaie);
        else LireRequete(RequeteHistorique(p), I, monnaie);
        break;
      case 5:
        // The archives of the months are preferred; the history is read when they return no row.
        if (!LireRequete(RequeteSommeArchives(p), I, monnaie)) LireRequete(RequeteHistorique(p), I, monnaie);
        break;
      case 6:
        // Without the carry option, or as soon as a simulated entry exists, the period holds its
        // own entries with the simulations and nothing is carried. The break also skips the result
        // account below.
        if (!SimulANouveauNp1 || ExisteSimulations()) {
          ecritures(true);
          break;
        }
        // The N+1 columns of BALANCE can serve for the whole exercise only, unfiltered. Part of
        // it, a filter or a forced computation goes through the carried form of the entries query.
        if (p.Deb == DebutExerciceNPlus(1) && p.Fin == FinExerciceNPlus(1) && !ForcerCalculBalance && sansFiltre)
          LireBalanceReportee(I, monnaie);
        else
          LireRequete(RequeteEcritures(p, true, true), I, monnaie);
        // The carry takes over balance-sheet accounts but not the charges and products of N, so
        // their result is added as one account. It is debit less credit: -5000 is a profit,
        // credited as 5000 to 120; a positive result is a loss, debited to 129.
        if (CreerCptBenefice) {
          const Currency resultat = ResultatExercice(false);
          if (resultat < Currency())
            AjouterMontants(CompleterCompteBalArc("120"), std::string(), Currency(), -resultat, I, monnaie);
          else if (resultat > Currency())
            AjouterMontants(CompleterCompteBalArc("129"), std::string(), resultat, Currency(), I, monnaie);
        }
        break;
      default:
        ecritures(false);
        break;
    }
  }

  // Rounding each converted row can leave the total slightly off zero. This is corrected only for
  // a converted balance without grouping code, as a group of accounts has no reason to balance.
  if (Equilibrer && Regroupement.empty() && MonnaieBal != 'N' && monnaie != MonnaieBal) {
    Currency somme;
    // Keys starting with "0" are left out, since they repeat amounts held by other rows. If the
    // others add up to 0.03, a credit of 0.03 on CptEcartCre brings the total back to zero; a
    // negative total goes to the debit of CptEcartDeb.
    for (int32_t k = 0; k < FTableMemBalArc->Count(); ++k)
      if (FTableMemBalArc->Strings(k).rfind('0', 0) != 0) somme += FTableMemBalArc->LireSolde(k, I);
    KELLog::Ecrire("TCreationTableBalArc.RemplirTableMemoire.EquilibrerBalance", CurrToStr(somme));
    // Already converted: added as it is.
    if (somme > Currency() && CompteConserve(CptEcartCre))
      FTableMemBalArc->Ajouter(FTableMemBalArc->Ajouter(CptEcartCre), I, Currency(), somme);
    else if (somme < Currency() && CompteConserve(CptEcartDeb))
      FTableMemBalArc->Ajouter(FTableMemBalArc->Ajouter(CptEcartDeb), I, -somme, Currency());
  }
}

// ---- Run ----------------------------------------------------------------------------------------------------

void TCreationTableBalArc::Executer() {
  // The same computation runs with or without the waiting window. The callback keeps a pointer to
  // this object, which must live until it has run.
  if (GestionSansAttente) {
    ExecuterSurTraitement();
    return;
  }
  TAttente attente;
  attente.SetTexte("Calcul de la balance en fonction des périodes...");
  attente.SurTraitement = [this](TAttente*) { ExecuterSurTraitement(); };
  attente.Executer();
}

void TCreationTableBalArc::ExecuterSurTraitement() {
  // Emptied first because amounts are added to the rows: running twice without this would double
  // the balance.
  FTableMemBalArc->ToutSupprimer();
  // Rows read by an earlier computation may no longer be those of the database.
  FLignesLues.clear();
  // The single pass covers only what it can reproduce: file storage, no grouping code, no journal
  // exclusion. Its result needs no test, because when it gives up the cache is still empty and
  // each period runs its query.
  if (LignesEnUnePasse && KELBdd::StockageFichier(AliasBalArc) && Regroupement.empty() && !ExclureJnxODS)
    LireLignesEnUnePasse();
  const int32_t nombre = std::min<int32_t>(static_cast<int32_t>(FPeriodesDyn.size()), FTableMemBalArc->NbPeriodes());
  // Stops at the first period without a start; later ones are not computed even if they are
  // filled. The limit on the number keeps the index within the columns of the memory balance.
  for (int32_t i = 0; i < nombre && FPeriodesDyn[static_cast<size_t>(i)].Deb != 0; ++i) RemplirPeriode(i);
  // The rows are of no use once the periods are filled, and are freed before the table is written.
  FLignesLues.clear();
  if (!NomTable.empty()) CreerTableTemporaire();
}

// ---- Temporary table ---------------------------------------------------------------------------------------

void TCreationTableBalArc::CreerTableTemporaire() {
  TDataModuleBDDCommun& commun = DataModuleBDDCommun();
  commun.RafraichirDBTemp();
  // A table left by an earlier run under the same name has to go before CREATE TABLE.
  KELBdd::DetruireTableTemp("DB_TEMP", NomTable);
  // The table is unknown to the temporary database's structure: its statements go straight to the engine.
  TKELDataBase* temp = TKELDataBase::ChercherDataBase("DB_TEMP");
  if (temp == nullptr) throw EGestion("Base de données \"DB_TEMP\" manquante !");
  // At least five groups of columns exist, whatever the number of periods, so readers of the table
  // can count on DEB_PER0 to DEB_PER4. Unused ones are filled with zeros.
  const int32_t colonnes = std::max<int32_t>(static_cast<int32_t>(FPeriodesDyn.size()), 5);
  std::string definition =
      "CYC_CODE TEXT (1), CPT_CATEG TEXT (1), CPT_CODE TEXT (27), CPT_LIB TEXT(80), CPT_REGROUP_EC TEXT (20)";
  std::string noms = "CYC_CODE, CPT_CATEG, CPT_CODE, CPT_LIB, CPT_REGROUP_EC";
  for (int32_t i = 0; i < colonnes; ++i) {
    definition += Format(", DEB_PER%d DOUBLE, CRE_PER%d DOUBLE, SOLDE_PER%d DOUBLE", i, i, i);
    // The column names are built in the same order as the values below: debit, credit, balance for
    // each period. The INSERT relies on both orders matching.
    noms += Format(", DEB_PER%d, CRE_PER%d, SOLDE_PER%d", i, i, i);
  }
  KELBdd::ExecuterSQL(*temp, "CREATE TABLE " + NomTable + " (" + definition + ")");
  KELBdd::ExecuterSQL(*temp, "CREATE INDEX PrimaryKey ON " + NomTable +
                                     (PrimaryKeyAvecRegroupEC ? " (CPT_REGROUP_EC, CPT_CATEG, CPT_CODE)"
                                                              : " (CPT_CATEG, CPT_CODE)") +
                                     " WITH PRIMARY");
  commun.RafraichirDBTemp();

  // Labels and grouping codes of the accounts and collectives, read once.
  struct TCompteLu {
    std::string Libelle, Regroupement;
  };
  std::map<std::string, TCompteLu> comptes;
  {
    // All columns are selected because the one for the chosen language may be missing; naming it
    // would make the query fail, whereas an absent field is just read as empty.
    std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete(AliasBalArc, "SELECT * FROM COMPTE");
    const std::string champLangue = "CPT_LIB" + std::to_string(Langue);
    for (requete->First(); !requete->Eof(); requete->Next()) {
      std::string libelle = TexteBalArc(*requete, "CPT_LIB");
      if (Langue > 0) {
        const std::string traduit = TexteBalArc(*requete, champLangue.c_str());
        // A label without translation keeps the text of CPT_LIB.
        if (!traduit.empty()) libelle = traduit;
      }
      comptes[TexteBalArc(*requete, "CPT_CODE")] = {libelle, TexteBalArc(*requete, "CPT_REGROUP_EC")};
    }
  }
  const TServicesBalancePeriodes& services = ServicesBalArc();
  TCyclesBalArc cycles;
  const KELValSQL& sql = SqlBalArc();
  TStringList erreurs;
  for (int32_t k = 0; k < FTableMemBalArc->Count(); ++k) {
    const std::string& cle = FTableMemBalArc->Strings(k);
    // Each account has its own try: one that fails is noted with its key and the others are still
    // written.
    try {
      std::string cycle, libelle, regroupement;
      // Keys without a leading "0" are looked up as accounts; the others get the label of a
      // cumulation.
      if (cle.rfind('0', 0) != 0) {
        cycle = cycles.Cycle(cle);
        const auto it = comptes.find(cle);
        if (it != comptes.end()) {
          libelle = it->second.Libelle;
          regroupement = it->second.Regroupement;
        } else if (cle.rfind("120", 0) == 0) {
          // The result accounts added by RemplirPeriode may not exist in COMPTE. They get a fixed
          // label in the chosen language, recognised by their first three characters whatever the
          // padding.
          libelle = KELLangue::Traduire(Contexte, "Bénéfice sur l'exercice", static_cast<uint8_t>(Langue));
        } else if (cle.rfind("129", 0) == 0) {
          libelle = KELLangue::Traduire(Contexte, "Perte sur l'exercice", static_cast<uint8_t>(Langue));
        }
      } else {
        libelle = services.LibelleCompteCumul ? services.LibelleCompteCumul(cle, Langue)
                                              : kel::LibelleCompteCumul(cle, Langue);
        // The cycle of a cumulated key is that of the two characters after the "0": "0411000" is
        // asked as "41".
        cycle = cycles.Cycle(cle.substr(1, 2));
      }
      // The cycle is cut to one character, the width of CYC_CODE; an empty cycle stays empty.
      std::string valeurs = sql.Texte(cycle.substr(0, 1)) + ", " + sql.Texte(std::string(1, TypeCompte(cle))) + ", " +
                            sql.Texte(cle) + ", " + sql.Texte(libelle) + ", " + sql.Texte(regroupement);
      for (int32_t i = 0; i < colonnes; ++i) {
        Currency debit, credit;
        // The table can have more columns than the memory balance has periods. Reading stops at
        // the last one and the rest is written as zero.
        if (i < FTableMemBalArc->NbPeriodes()) {
          debit = FTableMemBalArc->Lire(k, i, cdcDebit);
          credit = FTableMemBalArc->Lire(k, i, cdcCredit);
        }
        valeurs += ", " + KELValSQL::Monnaie(debit) + ", " + KELValSQL::Monnaie(credit) + ", " +
                   KELValSQL::Monnaie(debit - credit);
      }
      KELBdd::ExecuterSQL(*temp, "INSERT INTO " + NomTable + " (" + noms + ") VALUES (" + valeurs + ")");
    } catch (const std::exception& e) {
      erreurs.push_back("Compte " + cle + " : " + MessageException(e));
    }
  }
  if (!erreurs.empty()) {
    // Errors are shown together after the last account, so one fault doesn't interrupt the
    // writing. A service takes the place of the window when it is set.
    if (services.AfficherErreurs) {
      services.AfficherErreurs(TitreErreursBalArc, erreurs);
    } else {
      // The program's error-list window; without one (a batch run) a message, which the report receives.
      TListeErreurs liste;
      for (const std::string& ligne : erreurs) liste.Ajouter(ligne);
      AfficherListeErreurs(TitreErreursBalArc, liste);
    }
  }
  // The two secondary indexes come after the inserts, so that they are built once instead of being
  // updated for every row.
  KELBdd::ExecuterSQL(*temp,
                      "CREATE INDEX REGROUP_EC_CATEG_CODE ON " + NomTable + " (CPT_REGROUP_EC, CPT_CATEG, CPT_CODE)");
  KELBdd::ExecuterSQL(*temp, "CREATE INDEX CYC_CATEG_CODE ON " + NomTable + " (CYC_CODE, CPT_CATEG, CPT_CODE)");
}

}  // namespace kel
