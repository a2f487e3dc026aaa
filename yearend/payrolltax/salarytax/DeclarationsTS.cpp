// The salary-tax declaration calendar, ledger and box stores (see DeclarationsTS.h).
#include "yearend/payrolltax/salarytax/DeclarationsTS.h"

#include <algorithm>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELFichier.h"
#include "foundation/KELFormater.h"
#include "foundation/log/EGestion.h"
#include "reports/LiaisonExcel.h"
#include "reports/U_ChargerVRE.h"
#include "yearend/payrolltax/salarytax/DatamoduleTS.h"

namespace kel {

namespace {

const char* const BaseDeclTS = "DB_D_REVISION";

// The final false leaves the query unopened, so the caller binds its parameters and then calls
// Open or ExecSQL. Queries created without it are read at once.
std::unique_ptr<TKELQuery> Requete(const std::string& Sql) { return KELBdd::CreerRequete(BaseDeclTS, Sql, false); }

// SUM over no rows still returns one row holding a null, so the null test is what turns an empty
// ledger into 0. Condition goes into the SQL as it is; the callers build it from integers.
Currency SommeLedger(const std::string& Colonne, const std::string& Alias, const std::string& Condition) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(BaseDeclTS, "SELECT SUM(" + Colonne + ") AS " + Alias + " FROM TS_TAXE_DOSSIER WHERE " + Condition);
  return q->Eof() || q->FieldByName(Alias).IsNull() ? Currency() : Currency::DepuisDouble(q->FieldByName(Alias).AsFloat());
}

// Null and zero become the same amount, so a caller cannot tell an empty column from a stored 0.
Currency ChampMontant(TKELQuery& Q, const char* Colonne) {
  return Q.FieldByName(Colonne).IsNull() ? Currency() : Currency::DepuisDouble(Q.FieldByName(Colonne).AsFloat());
}

// 0 stands for "no date" throughout these functions; TexteDateTS turns it into an empty text.
TDateTime ChampDate(TKELQuery& Q, const char* Colonne) {
  return Q.FieldByName(Colonne).IsNull() ? 0 : Q.FieldByName(Colonne).AsDateTime();
}

// Must name every column LireLigne reads, and must keep its final space because the callers append
// their WHERE clause directly.
const char* const ColonnesLedger =
    "SELECT TTD_HIST_DOS_ANNEE, TTD_MOIS, TTD_TAXE_BRUTE_L13, TTD_FRANCHISE, TTD_DECOTE, TTD_TAXE_NETTE_DUE, "
    "TTD_TAXE_NETTE_DUE_DECLAREE, TTD_ECHEANCE, TTD_EDI, TTD_ABATTEMENT FROM TS_TAXE_DOSSIER ";

// Reads the row the query stands on without moving it, so the caller checks Eof first and advances
// itself.
TLigneDeclarationTS LireLigne(TKELQuery& q) {
  TLigneDeclarationTS l;
  l.Annee = q.FieldByName("TTD_HIST_DOS_ANNEE").AsInteger();
  l.Mois = q.FieldByName("TTD_MOIS").AsInteger();
  l.TaxeBruteL13 = ChampMontant(q, "TTD_TAXE_BRUTE_L13");
  l.Franchise = ChampMontant(q, "TTD_FRANCHISE");
  l.Decote = ChampMontant(q, "TTD_DECOTE");
  l.Abattement = ChampMontant(q, "TTD_ABATTEMENT");
  l.TaxeNetteDue = ChampMontant(q, "TTD_TAXE_NETTE_DUE");
  l.TaxeNetteDueDeclaree = ChampMontant(q, "TTD_TAXE_NETTE_DUE_DECLAREE");
  l.Echeance = ChampDate(q, "TTD_ECHEANCE");
  l.EDI = ChampDate(q, "TTD_EDI");
  return l;
}

// The month (1 to 12) and year of a date.
void MoisAnnee(TDateTime D, int& Annee, int& Mois, int& Jour) { DecodeDate(D, Annee, Mois, Jour); }

// The due date of the regularisation of an end of activity: C plus six months (death) or 60 days (sale,
// cessation), never later than 15 January of the year after the exercise end; 0 for any other value.
TDateTime EcheanceFinActivite(int32_t Arret, TDateTime C, TDateTime E) {
  int ae = 0, me = 0, je = 0;
  MoisAnnee(E, ae, me, je);
  // The limit follows the exercise end E, not the date C. For a sale with both on 30/11/2024, 60
  // days lead to 29/01/2025, which is brought back to 15/01/2025.
  const TDateTime limite = EncodeDate(ae + 1, 1, 15);
  TDateTime d = 0;
  if (Arret == taDeces)
    d = KELDateHeure::DatePlusNMois(C, 6);
  else if (Arret == taCession || Arret == taCessation)
    d = C + 60;
  else
    return 0;
  return d > limite ? limite : d;
}

// The date (day of the exercise end, month Mois, year Annee), the day brought back to the month's last one.
TDateTime JourFinExerciceDansMois(int32_t Annee, int32_t Mois) {
  int ae = 0, me = 0, je = 0;
  MoisAnnee(FinExercice(), ae, me, je);
  // d stays 0 until TryEncodeDate succeeds. The loop stops at 28, a day every month has: for an
  // exercise ending on the 31st and February 2023, it tries 31, 30 and 29 and leaves je at 28.
  TDateTime d = 0;
  while (je > 28 && !TryEncodeDate(Annee, Mois, je, d)) --je;
  // Reached with d at 0 when the day was 28 or less from the start, or was lowered to 28; the date
  // is then built directly.
  return d != 0 ? d : EncodeDate(Annee, Mois, je);
}

}  // namespace

// This text is also the prefix of the box codes, such as "15/04/2024_REPORT", so changing the
// format would cut the link with the rows already stored.
std::string TexteDateTS(TDateTime D) {
  if (D == 0) return "";
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return Format("%.2d/%.2d/%.4d", j, m, a);
}

// The 15th of the following month: March 2024 gives 15/04/2024, and December 2024 passes to
// 15/01/2025. Mois must be within 1 to 12, as no check is made here.
TDateTime EcheanceMoisTS(int32_t Annee, int32_t Mois) {
  return Mois == 12 ? EncodeDate(Annee + 1, 1, 15) : EncodeDate(Annee, Mois + 1, 15);
}

// The month is padded to two digits: March 2024 gives "ORI_RTSA_2024_03".
std::string ReferenceEcritureTS(int32_t Annee, int32_t Mois) { return Format("ORI_RTSA_%d_%.2d", Annee, Mois); }

// A table name cannot be bound as a query parameter, so it is placed in the SQL text. Accepting
// two form codes and raising on the rest keeps other text out of the statements.
std::string TableFormulaireTS(const std::string& Formulaire) {
  if (Formulaire == "2501") return "TS_2501";
  if (Formulaire == "2502") return "TS_2502";
  throw EGestion("Formulaire de taxe sur les salaires inconnu : " + Formulaire);
}

namespace {
// The key column is named after its table, TS_2501_CODE for form 2501, and an unknown form raises
// here too.
std::string ColonneCode(const std::string& Formulaire) { return TableFormulaireTS(Formulaire) + "_CODE"; }
}  // namespace

// A box that has no row and a box whose value is null both give 0. Declaration2501Existe and
// Declaration2502Existe are the way to know whether rows are there.
Currency ValeurBoiteTS(const std::string& Formulaire, const std::string& Code) {
  std::unique_ptr<TKELQuery> q =
      Requete("SELECT TS_VALEUR FROM " + TableFormulaireTS(Formulaire) + " WHERE " + ColonneCode(Formulaire) + " = :CODE");
  q->ParamByName("CODE").SetAsString(Code);
  q->Open();
  return q->Eof() ? Currency() : ChampMontant(*q, "TS_VALEUR");
}

std::string TexteBoiteTS(const std::string& Formulaire, const std::string& Code) {
  std::unique_ptr<TKELQuery> q =
      Requete("SELECT TS_TEXTE FROM " + TableFormulaireTS(Formulaire) + " WHERE " + ColonneCode(Formulaire) + " = :CODE");
  q->ParamByName("CODE").SetAsString(Code);
  q->Open();
  return q->Eof() || q->FieldByName("TS_TEXTE").IsNull() ? std::string() : q->FieldByName("TS_TEXTE").AsString();
}

// Updates an existing box and inserts nothing: with no row for the code, the call ends without an
// error and without a change. CreerCodes2501 or CreerCodes2502 must have created the codes before.
void EcrireValeurDeclaration(const std::string& Code, const std::string& Colonne, const std::string& Formulaire,
                             const std::string& Valeur) {
  // The column name is joined into the SQL text, so it is restricted to the two value columns
  // before the statement is built.
  if (Colonne != "TS_VALEUR" && Colonne != "TS_TEXTE") throw EGestion("Colonne de case inconnue : " + Colonne);
  std::unique_ptr<TKELQuery> q = Requete("UPDATE " + TableFormulaireTS(Formulaire) + " SET " + Colonne + " = :VALEUR WHERE " +
                                         ColonneCode(Formulaire) + " = :CODE");
  if (Colonne == "TS_VALEUR") {
    std::string t = Trim(Valeur);
    // Same separator rule as ts::MontantTexte, but an unreadable amount raises here instead of
    // becoming 0, so a bad entry does not overwrite the stored value.
    std::replace(t.begin(), t.end(), '.', ',');
    Currency c;
    if (!TryStrToCurr(t, c)) throw EGestion("Montant de case invalide : " + Valeur);
    q->ParamByName("VALEUR").SetAsFloat(c.EnDouble());
  } else {
    q->ParamByName("VALEUR").SetAsString(Valeur);
  }
  q->ParamByName("CODE").SetAsString(Code);
  q->ExecSQL();
}

void SupprimerBoitesTS(const std::string& Formulaire, const std::string& Prefixe) {
  // An empty prefix would turn the pattern into "%" and delete every box of the form.
  if (Prefixe.empty()) return;
  std::unique_ptr<TKELQuery> q =
      Requete("DELETE FROM " + TableFormulaireTS(Formulaire) + " WHERE " + ColonneCode(Formulaire) + " LIKE :PREFIXE");
  q->ParamByName("PREFIXE").SetAsString(Prefixe + "%");
  q->ExecSQL();
}

// Matches on the end of the code, so one sum can cover boxes whose day differs:
// "04/2024_MT_TAXE_DUE" finds "15/04/2024_MT_TAXE_DUE". With no match the SUM is null and
// ChampMontant returns 0.
Currency SommeBoitesSuffixeTS(const std::string& Formulaire, const std::string& Suffixe) {
  std::unique_ptr<TKELQuery> q = Requete("SELECT SUM(TS_VALEUR) AS TOTAL FROM " + TableFormulaireTS(Formulaire) + " WHERE " +
                                         ColonneCode(Formulaire) + " LIKE :SUFFIXE");
  q->ParamByName("SUFFIXE").SetAsString("%" + Suffixe);
  q->Open();
  return q->Eof() ? Currency() : ChampMontant(*q, "TOTAL");
}

// The position in this list is the IndexPeriode that PeriodeSelectionnee converts to a month, so
// the order and the number of entries of both must change together.
std::vector<std::string> TDeclarationsTS::Periodes() const {
  switch (fRythmeDeclaration) {
    case rdMensuelle:
      return {"Janvier", "Fevrier", "Mars", "Avril", "Mai", "Juin", "Juillet", "Août", "Septembre", "Octobre", "Novembre", "Décembre"};
    case rdTrimestrielle: return {"Mars", "Juin", "Septembre", "Décembre"};
    case rdAnnuelle: return {"Décembre"};
  }
  return {};
}

std::string TDeclarationsTS::LibelleRythme() const {
  switch (fRythmeDeclaration) {
    case rdMensuelle: return "Paramètres actuellement en périodicité mensuelle";
    case rdTrimestrielle: return "Paramètres actuellement en périodicité trimestrielle";
    case rdAnnuelle: return "Paramètres actuellement en périodicité annuelle";
  }
  return "";
}

// Gives the last month of the chosen period: quarterly index 1 gives 6. An index out of range
// gives 0, meaning no period, which callers must handle before building a date. The annual rhythm
// ignores the index.
int32_t TDeclarationsTS::PeriodeSelectionnee() const {
  switch (fRythmeDeclaration) {
    case rdMensuelle: return IndexPeriode >= 0 && IndexPeriode < 12 ? IndexPeriode + 1 : 0;
    case rdTrimestrielle: return IndexPeriode >= 0 && IndexPeriode < 4 ? 3 * (IndexPeriode + 1) : 0;
    case rdAnnuelle: return 12;
  }
  return 0;
}

// Sortie is left as it was when nothing matches, which includes the annual rhythm and a quarterly
// month that does not end a quarter, so the caller should initialise it.
void TDeclarationsTS::IndexToPeriode(int32_t Mois, TRythmeDeclaration Rythme, std::string& Sortie) {
  static const char* const mois[] = {"Janvier", "Février", "Mars",      "Avril",   "Mai",      "Juin",
                                     "Juillet", "Août",    "Septembre", "Octobre", "Novembre", "Décembre"};
  if (Rythme == rdMensuelle && Mois >= 1 && Mois <= 12) {
    Sortie = mois[Mois - 1];
  } else if (Rythme == rdTrimestrielle) {
    switch (Mois) {
      case 3: Sortie = "Premier trimestre"; break;
      case 6: Sortie = "Deuxième trimestre"; break;
      case 9: Sortie = "Troisième trimestre"; break;
      case 12: Sortie = "Quatrième trimestre"; break;
      default: break;
    }
  }
}

// Goes from a stored month back to a list index: 9 gives 2 by quarter, and 4 gives 3 by month. By
// quarter, March and any month that ends no quarter give 0.
int32_t TDeclarationsTS::QueryToIndex(TRythmeDeclaration Rythme, int32_t MoisAConvertir) {
  if (Rythme == rdTrimestrielle) return MoisAConvertir == 6 ? 1 : MoisAConvertir == 9 ? 2 : MoisAConvertir == 12 ? 3 : 0;
  return MoisAConvertir - 1;
}

// Queries the common database at each call, so a change to the dossier is seen at once; callers
// that need the value several times keep it in a local. A missing row or a null gives 0.
int32_t TDeclarationsTS::ArretActivite() {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_C_COMMUN", "SELECT DOS_ARRET_ACTIVITE FROM DOSSIER WHERE CAB_CODE = :CAB AND DOS_CODE = :DOS", false);
  q->ParamByName("CAB").SetAsString(CodeCabinetEnCours());
  q->ParamByName("DOS").SetAsString(CodeDossierEnCours());
  q->Open();
  return q->Eof() || q->FieldByName("DOS_ARRET_ACTIVITE").IsNull() ? 0 : q->FieldByName("DOS_ARRET_ACTIVITE").AsInteger();
}

std::string TDeclarationsTS::CodeNAF() {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_C_COMMUN", "SELECT DOS_NAF FROM DOSSIER WHERE CAB_CODE = :CAB AND DOS_CODE = :DOS", false);
  q->ParamByName("CAB").SetAsString(CodeCabinetEnCours());
  q->ParamByName("DOS").SetAsString(CodeDossierEnCours());
  q->Open();
  return q->Eof() || q->FieldByName("DOS_NAF").IsNull() ? std::string() : q->FieldByName("DOS_NAF").AsString();
}

// The month comes from the exercise end, not from a cessation date, and its year is not looked at.
// 0 means the activity goes on; queries that exclude this month then exclude nothing more.
int32_t TDeclarationsTS::MoisCessation() {
  if (ArretActivite() == taAucun) return 0;
  int a = 0, m = 0, j = 0;
  DecodeDate(FinExercice(), a, m, j);
  return m;
}

// The year is closed by the cessation month when there is one, otherwise by December.
int32_t TDeclarationsTS::MoisRegularisation() const {
  const int32_t c = MoisCessation();
  return c != 0 ? c : 12;
}

bool TDeclarationsTS::LedgerAnneeRenseigne() const {
  return KELBdd::CompterNbEnregRequete(BaseDeclTS, Format("SELECT TTD_MOIS FROM TS_TAXE_DOSSIER WHERE TTD_HIST_DOS_ANNEE = %d", fAnnee)) > 0;
}

// December qualifies whatever the ledger holds. An earlier month qualifies only if it is the
// cessation month and the year already has a ledger row: with activity stopped in June and nothing
// recorded, June is not a regularisation.
bool TDeclarationsTS::EstRegularisation() const {
  const int32_t p = PeriodeSelectionnee();
  if (p == 12) return true;
  const int32_t c = MoisCessation();
  return c != 0 && p == c && LedgerAnneeRenseigne();
}

TDateTime TDeclarationsTS::DateEcheance() const {
  const int32_t p = PeriodeSelectionnee();
  // Without a chosen period the month is 0, which no date can be built from, so the "no date"
  // value is returned.
  if (p < 1 || p > 12) return 0;
  const int32_t arret = ArretActivite();
  int ae = 0, me = 0, je = 0;
  DecodeDate(FinExercice(), ae, me, je);
  // The end-of-activity delay replaces the ordinary 15th only for the month in which the exercise
  // ends; earlier months of the same dossier keep the ordinary date.
  if (arret != taAucun && p == me) return EcheanceFinActivite(arret, JourFinExerciceDansMois(fAnnee, p), FinExercice());
  return EcheanceMoisTS(fAnnee, p);
}

TDateTime TDeclarationsTS::DateEcheance2502() const {
  const int32_t arret = ArretActivite();
  int ae = 0, me = 0, je = 0;
  DecodeDate(FinExercice(), ae, me, je);
  // Unlike MoisCessation, this takes the exercise's year into account: the cessation month closes
  // the year only when fAnnee is the year the exercise ends, and other years close in December.
  const int32_t r = arret != taAucun && fAnnee == ae ? me : 12;
  const int32_t p = PeriodeSelectionnee();
  if (r == p) {
    if (arret == taAucun) return EcheanceMoisTS(fAnnee, p);
    // The regularisation's month is the chosen one: its date is built on that month.
    return EcheanceFinActivite(arret, JourFinExerciceDansMois(fAnnee, p), FinExercice());
  }
  // When the chosen period does not close the year, the date rests on MoisSelectionne. With none
  // set it is 0, and Declaration2502Existe then answers false.
  return MoisSelectionne == 0 ? 0 : EcheanceMoisTS(fAnnee, MoisSelectionne);
}

// MAX over a year without rows gives a null, returned as 0, which is below any real month.
int32_t TDeclarationsTS::DernierMoisDeclare() const {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(BaseDeclTS, Format("SELECT MAX(TTD_MOIS) AS MAXMOIS FROM TS_TAXE_DOSSIER WHERE TTD_HIST_DOS_ANNEE = %d", fAnnee));
  return q->Eof() || q->FieldByName("MAXMOIS").IsNull() ? 0 : q->FieldByName("MAXMOIS").AsInteger();
}

bool TDeclarationsTS::DeclarationsPosterieures() const { return DernierMoisDeclare() > PeriodeSelectionnee(); }

// Preselects the period after the last declared one, stopping at the last entry. Monthly, 3
// declared gives index 3, April, and 12 stays on index 11. Quarterly, 3 gives index 1, June, and 9
// or more gives index 3, December.
void TDeclarationsTS::PositionDerniereDeclaration() {
  const int32_t n = DernierMoisDeclare();
  switch (fRythmeDeclaration) {
    case rdMensuelle: IndexPeriode = n >= 12 ? 11 : std::max(n, 0); break;
    case rdTrimestrielle: IndexPeriode = n <= 0 ? 0 : n <= 3 ? 1 : n <= 6 ? 2 : 3; break;
    case rdAnnuelle: IndexPeriode = 0; break;
  }
}

// Two scopes are mixed: some totals cover the object's year fAnnee, the others the year A up to
// month M. Both use r, the month that closes the year, to set the regularisation apart from the
// instalments.
TRetourFonctionGrilleTaxeDossier2 TDeclarationsTS::MiseAJourGrilleTaxeDossier2(int32_t A, int32_t M) const {
  TRetourFonctionGrilleTaxeDossier2 t;
  const int32_t y = fAnnee, r = MoisRegularisation();
  const std::string anneeY = Format("TTD_HIST_DOS_ANNEE = %d", y), anneeA = Format("TTD_HIST_DOS_ANNEE = %d", A);
  t.TotalTaxeNetteDueDecl =
      SommeLedger("TTD_TAXE_NETTE_DUE_DECLAREE", "TAXE_NETTE_DUE_DECLAREE", anneeY + Format(" AND TTD_MOIS <> 12 AND TTD_MOIS <= %d", r));
  t.TotalTaxeNetteDueCalc = SommeLedger("TTD_TAXE_NETTE_DUE", "TAXE_NETTE_DUE", anneeY + Format(" AND TTD_MOIS <> %d", r));
  // The closing month is left out even when M reaches it, so the regularisation does not count its
  // own row among the instalments.
  t.TotalTaxeNetteDueCalc2501 =
      SommeLedger("TTD_TAXE_NETTE_DUE", "TAXE_NETTE_DUE_DECL", anneeA + Format(" AND TTD_MOIS <> %d AND TTD_MOIS <= %d", r, M));
  // Box codes carry the due date, one month after the period, so the months start at 2. With
  // MoisSelectionne at 3, the sums cover "02/", "03/" and "04/", the due months of January to
  // March.
  for (int32_t k = 2; k <= MoisSelectionne + 1; ++k)
    t.TotalTaxeNetteDueCalc2501Decl += SommeBoitesSuffixeTS("2501", Format("%.2d/%d_MT_TAXE_DUE", k, y));
  t.TotalTaxeBruteL13 = SommeLedger("TTD_TAXE_BRUTE_L13", "TAXE_BRUTE_L13", anneeY + Format(" AND TTD_MOIS <> 12 AND TTD_MOIS <> %d", r));
  t.TotalDecote = SommeLedger("TTD_DECOTE", "DECOTE", anneeY + Format(" AND TTD_MOIS <> 12 AND TTD_MOIS <> %d", r));
  t.TotalDecoteDecl = SommeLedger("TTD_DECOTE", "DECOTE_DECL", anneeA + Format(" AND TTD_MOIS <> %d AND TTD_MOIS <= %d", r, M));
  t.TotalFranchise = SommeLedger("TTD_FRANCHISE", "FRANCHISE", anneeY + Format(" AND TTD_MOIS <> 12 AND TTD_MOIS <= %d", r));
  t.TotalFranchiseDecl = SommeLedger("TTD_FRANCHISE", "FRANCHISE_DECL", anneeA + Format(" AND TTD_MOIS <> %d AND TTD_MOIS <= %d", r, M));
  // The abattement is read for the single month M, not added up over the months, and stays 0 when
  // M is the closing month.
  if (M != r) t.TotalAbattementDecl = SommeLedger("TTD_ABATTEMENT", "ABATTEMENT", anneeA + Format(" AND TTD_MOIS = %d", M));
  return t;
}

std::vector<TLigneDeclarationTS> TDeclarationsTS::Acomptes() const {
  const int32_t a = MoisCessation();
  std::vector<TLigneDeclarationTS> lignes;
  // Without a cessation a is 0, so the second exclusion removes no ordinary month and the rows of
  // January to November are kept.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseDeclTS, std::string(ColonnesLedger) + Format("WHERE TTD_HIST_DOS_ANNEE = %d AND TTD_MOIS <> 12 AND TTD_MOIS <> %d ORDER BY TTD_MOIS", fAnnee, a));
  for (q->First(); !q->Eof(); q->Next()) {
    TLigneDeclarationTS l = LireLigne(*q);
    // The declared amount of an instalment is read from its form.
    const std::string p = TexteDateTS(l.Echeance);
    // The prefix is the row's own due date. With 1000,40 due, 200 in the first report box and 50
    // in the second, 750,40 remains and is declared as 750. A box that does not exist counts as 0.
    const Currency declare = ValeurBoiteTS("2501", p + "_MT_TAXE_DUE") - ValeurBoiteTS("2501", p + "_REPORT") -
                             ValeurBoiteTS("2501", p + "_REPORT_CI");
    // Replaces the value LireLigne took from the ledger, in the returned line only; the ledger row
    // is not written.
    l.TaxeNetteDueDeclaree = Currency::DepuisEntier(KELFormater::Arrondi(declare));
    lignes.push_back(l);
  }
  return lignes;
}

// Returns the first matching row by month, so if both a cessation month such as June and December
// are recorded, June is returned. An empty result means the year has not been closed in the
// ledger.
std::optional<TLigneDeclarationTS> TDeclarationsTS::Regularisation() const {
  const int32_t a = MoisCessation();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseDeclTS, std::string(ColonnesLedger) + Format("WHERE TTD_HIST_DOS_ANNEE = %d AND (TTD_MOIS = 12 OR TTD_MOIS = %d) ORDER BY TTD_MOIS", fAnnee, a));
  if (q->Eof()) return std::nullopt;
  return LireLigne(*q);
}

// Leading separators of either kind are removed so that the file name joins the year's folder with
// a single slash.
std::string TDeclarationsTS::CheminEtat(const std::string& Millesime, const std::string& Fichier) {
  std::string nom = Fichier;
  while (!nom.empty() && (nom.front() == '\\' || nom.front() == '/')) nom.erase(0, 1);
  return KELFichier::TrouverSansCasse(ParametrageCommun().RepEtat + "/" + Millesime + "/" + nom);
}

// Prepares the boxes of a form from the fields listed in its print template. It can be run again
// for the same prefix: codes already present are skipped and keep their values.
void TDeclarationsTS::CreerCodes(const std::string& Formulaire, const std::string& Millesime, const std::string& Fichier,
                                 const std::string& Prefixe) const {
  TStringList rubriques;
  ListerRubriquesEtat(CheminEtat(Millesime, Fichier), rubriques, false);
  const std::string table = TableFormulaireTS(Formulaire), colonne = ColonneCode(Formulaire);
  for (const std::string& rubrique : rubriques) {
    // The code is what follows the first semicolon; an entry without one names no box and is
    // passed over.
    const size_t pv = rubrique.find(';');
    if (pv == std::string::npos) continue;
    std::string code = rubrique.substr(pv + 1);
    // Each '#' stands for the prefix: "#_REPORT" with "15/04/2024" becomes "15/04/2024_REPORT".
    // The search resumes after the inserted text, so a '#' inside the prefix cannot cause an
    // endless loop.
    for (size_t i = code.find('#'); i != std::string::npos; i = code.find('#', i + Prefixe.size())) code.replace(i, 1, Prefixe);
    if (code.empty()) continue;
    // Checked for each code, which also covers a template that lists the same code twice: the
    // second finds the row just inserted.
    std::unique_ptr<TKELQuery> q = Requete("SELECT " + colonne + " FROM " + table + " WHERE " + colonne + " = :CODE");
    q->ParamByName("CODE").SetAsString(code);
    q->Open();
    if (!q->Eof()) continue;
    // Only the code is set; EcrireValeurDeclaration fills the amount or the text later.
    std::unique_ptr<TKELQuery> ajout = Requete("INSERT INTO " + table + " (" + colonne + ") VALUES (:CODE)");
    ajout->ParamByName("CODE").SetAsString(code);
    ajout->ExecSQL();
  }
}

// The template folder is chosen by the year of page "2501_P1", whichever file is passed, so the
// pages of the form must share one year folder.
void TDeclarationsTS::CreerCodes2501(const std::string& Fichier, const std::string& Prefixe) const {
  CreerCodes("2501", std::to_string(MillesimeEtats("2501_P1")), Fichier, Prefixe);
}

void TDeclarationsTS::CreerCodes2502(const std::string& Fichier, const std::string& Prefixe) const {
  CreerCodes("2502", std::to_string(MillesimeEtats("2502_P1")), Fichier, Prefixe);
}

bool TDeclarationsTS::Declaration2501Existe(const std::string& Prefixe) const {
  // An empty prefix would match any row and report a declaration that was never prepared.
  if (Prefixe.empty()) return false;
  std::unique_ptr<TKELQuery> q = Requete("SELECT TS_2501_CODE FROM TS_2501 WHERE TS_2501_CODE LIKE :PREFIXE");
  q->ParamByName("PREFIXE").SetAsString(Prefixe + "%");
  q->Open();
  return !q->Eof();
}

// The form is recognised by its due date, so the answer follows the chosen period, MoisSelectionne
// and the end-of-activity state that DateEcheance2502 reads.
bool TDeclarationsTS::Declaration2502Existe() const {
  const std::string prefixe = TexteDateTS(DateEcheance2502());
  if (prefixe.empty()) return false;
  std::unique_ptr<TKELQuery> q = Requete("SELECT TS_2502_CODE FROM TS_2502 WHERE TS_2502_CODE LIKE :PREFIXE");
  q->ParamByName("PREFIXE").SetAsString(prefixe + "%");
  q->Open();
  return !q->Eof();
}

// The search reports an entry that is not found as -1, hence the comparison.
bool TDeclarationsTS::EcritureExiste(const std::string& Reference) { return ChercherEcritureParReference(Reference, true) != -1; }

}  // namespace kel
