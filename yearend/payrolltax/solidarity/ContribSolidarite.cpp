/*
 * Computes the yearly solidarity contribution for two columns, previous and current, and prepares
 * its accounting entry. Monthly turnover and deductions come from VAT returns or ledger lines, are
 * kept as editable amounts in CSS_CA_DEDUCTION, and are summed into the CONTRIB_SOC_SOLID row.
 * Each column is then read back from that row and turned into base, abatement, contribution and
 * balance to pay, using the rate table. The assistant, the prints and the entry generator share
 * that calculation, so the monthly rows must be saved before the totals are refreshed and the
 * columns loaded. Which calendar year a column covers depends on the revision date and the
 * financial year.
 */
#include "yearend/payrolltax/solidarity/ContribSolidarite.h"

#include <algorithm>
#include <functional>

#include "accounting/ValeursRevision.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/assistants/RapprochementAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "vat/common/OutilsTVA.h"
#include "yearend/framework/AnaCptCharge.h"

namespace kel {

namespace {

const KELValSQL& Jet() { return KELValSQLJet::Instance(); }

int32_t AnneeDe(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return a;
}
int32_t MoisDe(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return m;
}

// An empty field stays distinct from zero here, because later steps test whether a value was
// entered at all. LitMontant is the reverse trip and writes NULL for a missing amount.
std::optional<Currency> Montant(const TField& F) {
  if (F.IsNull()) return std::nullopt;
  return Currency::DepuisDouble(F.AsFloat());
}
std::string LitMontant(std::optional<Currency> M) { return M ? Jet().Reel(M->EnDouble()) : std::string("NULL"); }

// A Boolean setting kept as a text or a number.
bool LireBooleen(const TField& F) {
  if (F.IsNull()) return false;
  if (F.DataType() == ftBoolean) return F.AsBoolean();
  const std::string t = UpperCase(Trim(F.AsString()));
  return t == "1" || t == "-1" || t == "TRUE" || t == "VRAI" || t == "O" || t == "OUI";
}

// a × b / d on the raw values, half away from zero.
Currency ProduitQuotient(Currency A, Currency B, int64_t D) {
  // Both raw values carry the scale, so their product carries it twice; dividing by Echelle once
  // brings it back. The 128-bit product leaves room for two large amounts. D must be positive,
  // since the rounding test compares the remainder with d.
  const __int128 n = static_cast<__int128>(A.Brut()) * B.Brut();
  const __int128 d = static_cast<__int128>(D) * Currency::Echelle;
  __int128 q = n / d;
  // The remainder takes the sign of n, so its absolute value is compared with half of d and the
  // correction moves away from zero. For example n = -15 and d = 10 give q = -1 and r = -5, then q
  // = -2.
  const __int128 r = n % d;
  if (2 * (r < 0 ? -r : r) >= d) q += n < 0 ? -1 : 1;
  return Currency::DepuisBrut(static_cast<int64_t>(q));
}

Currency Euros(Currency M) { return Currency::DepuisEntier(KELFormater::Arrondi(M)); }

// Expects a query with the columns MOIS, DEB and CRE. Negatif picks the sign: credit minus debit
// when true, debit minus credit when false. Rows without a month are skipped, empty sums count as
// zero, and months without rows are absent from the map.
std::map<int32_t, Currency> Grouper(const std::string& Sql, bool Negatif) {
  std::map<int32_t, Currency> r;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", Sql);
  for (; !q->Eof(); q->Next()) {
    if (q->FieldByName("MOIS").IsNull()) continue;
    const double deb = q->FieldByName("DEB").IsNull() ? 0.0 : q->FieldByName("DEB").AsFloat();
    const double cre = q->FieldByName("CRE").IsNull() ? 0.0 : q->FieldByName("CRE").AsFloat();
    const Currency m = Currency::DepuisDouble(Negatif ? cre - deb : deb - cre);
    r[q->FieldByName("MOIS").AsInteger()] += m;
  }
  return r;
}

// The ledger lines of the accounts matching Condition, month by month.
std::map<int32_t, Currency> SoldesMois(const std::string& Condition, int32_t Annee, int32_t MoisDeb, int32_t MoisFin,
                                       bool Archive, bool Negatif) {
  // Both queries return the same three column names, so Grouper can read either one. Condition is
  // put in parentheses because it may be a chain of OR terms, which would otherwise escape the
  // year and month filters.
  const std::string sql =
      Archive ? Format("SELECT H.HE_MOIS AS MOIS, SUM(L.HLE_DEB_PIV) AS DEB, SUM(L.HLE_CRE_PIV) AS CRE FROM HISTO_ECRITURE H "
                       "INNER JOIN HISTO_LIGNE_ECRITURE L ON H.HE_CODE = L.HE_CODE WHERE H.HE_ANNEE = %d AND H.HE_MOIS >= %d "
                       "AND H.HE_MOIS <= %d AND (%s) GROUP BY H.HE_MOIS",
                       Annee, MoisDeb, MoisFin, Condition)
              : Format("SELECT E.ECR_MOIS AS MOIS, SUM(L.LE_DEB_PIV) AS DEB, SUM(L.LE_CRE_PIV) AS CRE FROM ECRITURE E "
                       "INNER JOIN LIGNE_ECRITURE L ON E.ECR_CODE = L.ECR_CODE WHERE E.ECR_ANNEE = %d AND E.ECR_MOIS >= %d "
                       "AND E.ECR_MOIS <= %d AND (%s) GROUP BY E.ECR_MOIS",
                       Annee, MoisDeb, MoisFin, Condition);
  return Grouper(sql, Negatif);
}

// The roots "701" and "709" give two LIKE tests, on 701* and 709*, joined by OR. The list must not
// be empty: the result would be an empty condition, and the SQL built around it would be invalid.
// FiguresMoisCSS checks this first.
std::string ConditionRacines(const std::vector<std::string>& Racines) {
  std::string c;
  for (const std::string& r : Racines) c += (c.empty() ? "" : " OR ") + std::string("L.CPT_CODE LIKE ") + Jet().Texte(r + "*");
  return c;
}

void Ajouter(std::map<int32_t, Currency>& A, const std::map<int32_t, Currency>& B) {
  for (const auto& [m, v] : B) A[m] += v;
}

// The figures of MoisDeb..MoisFin, split between the archive and the current entries.
std::map<int32_t, Currency> FiguresPlage(bool CA, int32_t Annee, int32_t MoisFin) {
  // Months 1 to archive are read as archived and the following ones as current, so no month is
  // read twice. With a financial year starting on 01/07/2023, the year 2023 up to month 12 is read
  // as 1..6 and then 7..12.
  const int32_t archive = DernierMoisArchiveCSS(Annee, MoisFin);
  std::map<int32_t, Currency> r;
  if (archive >= 1) Ajouter(r, FiguresMoisCSS(CA, Annee, 1, archive, true));
  if (archive < MoisFin) Ajouter(r, FiguresMoisCSS(CA, Annee, archive + 1, MoisFin, false));
  return r;
}

Currency Somme(const std::map<int32_t, Currency>& M) {
  Currency s;
  for (const auto& [m, v] : M) s += v;
  return s;
}

std::unique_ptr<TKELQuery> RequeteCSS() { return KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM CONTRIB_SOC_SOLID"); }

// The updates of CONTRIB_SOC_SOLID have no WHERE clause and would change nothing in an empty
// table. This creates the row first, with its turnover empty.
void LigneCSSExiste() {
  if (RequeteCSS()->Eof())
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO CONTRIB_SOC_SOLID (CSS_CA_N) VALUES (NULL)");
}

const char* const MessageDateRevision =
    "La date de révision n'est pas renseignée : \"Fichier\", \"Dossier\", \"Paramètre\" !";
const char* const MessageJournalRevision =
    "Le journal de révision n'est pas renseigné : \"Fichier\", \"Dossier\", \"Paramètre\" !";

}  // namespace

// ---- Years and months ----

TPeriodeCSS ChercherPeriode(bool EnCours) {
  // The two columns slide forward by one period once the revision is past the end of the financial
  // year: N and Np1 instead of Nm1 and N.
  if (RevisionApresFinExercice()) return EnCours ? tpcssNp1 : tpcssN;
  return EnCours ? tpcssN : tpcssNm1;
}

// Period N changes sides: it is the previous column when the revision is past the year end, and
// the current one otherwise. Code that limits months to the revision month relies on this test.
bool PeriodeCSSCotePrecedent(TPeriodeCSS Periode) {
  return Periode == tpcssNm1 || (Periode == tpcssN && RevisionApresFinExercice());
}

// The previous column covers a full calendar year, so its last month is 12. The current column
// covers the year of the revision date and stops at the revision month.
TAnneeCSS AnneePeriodeCSS(TPeriodeCSS Periode) {
  const TDateTime r = DateRevision();
  const int32_t yr = AnneeDe(r), yf = AnneeDe(FinExercice());
  const bool apres = RevisionApresFinExercice();
  if (PeriodeCSSCotePrecedent(Periode)) {
    // The previous column usually takes the year before the revision. It keeps the revision year
    // in two cases: year end 30/06/2023 with a revision on 30/09/2023 gives 2023, and so does a
    // revision on 31/12/2023 before a year end of 30/06/2024. A revision on 31/03/2024 after a
    // year end of 31/12/2023 also gives 2023, through yr - 1.
    const bool meme = (apres && yr == yf) || (!apres && yr < yf);
    return {meme ? yr : yr - 1, 12};
  }
  return {yr, MoisDe(r)};
}

// Counts the months of Annee that end before the financial year starts. With a start on
// 01/07/2023, the year 2023 gives 6 and 2024 gives 0. A month that straddles the start is not
// counted, so it is read from the current entries.
int32_t DernierMoisArchiveCSS(int32_t Annee, int32_t DernierMois) {
  const TDateTime d0 = DebutExercice();
  int32_t m = 0;
  while (m < DernierMois && EncodeDate(Annee, m + 1, DaysInAMonth(Annee, m + 1)) < d0) ++m;
  return m;
}

// Returns the year only when the column title starts on 1 January: "01/01/2023 ..." gives 2023,
// while "01/07/2023 ..." or an empty title gives 0. CalculerColonneCSS takes 0 to mean that no
// rate and no abatement apply.
int32_t AnneeColonneCSS(const std::string& Titre) {
  if (Titre.rfind("01/01/", 0) != 0 || Titre.size() < 10) return 0;
  int32_t a = 0;
  for (size_t i = 6; i < 10; ++i) {
    if (Titre[i] < '0' || Titre[i] > '9') return 0;
    a = a * 10 + (Titre[i] - '0');
  }
  return a;
}

// ---- Reference figures ----

bool NbrDeclTVA(int32_t Annee) {
  // Despite its name this returns a yes or no: whether the year has at least one return passing
  // the filters. FiguresMoisCSS repeats the same filters when it sums, so the two must be changed
  // together.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", Format("SELECT COUNT(*) AS NB FROM CERFA_TVA WHERE CT_ANNEE = %d AND CT_ACOMPTE = %s AND CT_GROUPE = %s "
                            "AND CT_ASSUJETTI < 2",
                            Annee, Jet().Booleen(false), Jet().Booleen(false)));
  return !q->Eof() && q->FieldByName("NB").AsInteger() > 0;
}

bool GestionLgnCA() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT CSSP_AJOUT_CA FROM CSS_PARAM");
  return !q->Eof() && LireBooleen(q->FieldByName("CSSP_AJOUT_CA"));
}

// The box references depend on the type of return the dossier files, and the same number does not
// hold the same place in each list. The optional box is added when the dossier setting read by
// GestionLgnCA asks for it.
std::vector<std::string> CasesChiffreAffairesCSS(bool AvecCaseOptionnelle) {
  std::vector<std::string> cases;
  std::string optionnelle;
  switch (TypeTVADossier()) {
    case TTypeTVA::ttvaCA12:
      cases = {"02", "03", "04", "4D", "05", "06", "6B", "07", "08", "8B", "09", "10"};
      optionnelle = "13";
      break;
    case TTypeTVA::ttvaCA12A:
      cases = {"01", "02", "03", "3B", "04", "05", "5B", "06", "07", "7B", "08", "09"};
      optionnelle = "12";
      break;
    default:
      cases = {"01", "04", "05", "06", "A1", "E1", "E2", "F2"};
      optionnelle = "02";
      break;
  }
  if (AvecCaseOptionnelle) cases.push_back(optionnelle);
  return cases;
}

std::vector<std::string> RacinesDeductionCSS() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT CSSP_CPT_DEDUC FROM CSS_PARAM");
  std::vector<std::string> r;
  if (q->Eof()) return r;
  std::string t = KELMemo::Formater(q->FieldByName("CSSP_CPT_DEDUC").AsString());
  // Line breaks and semicolons are turned into commas, so one separator is enough for the split
  // below. The text "701; 709", a line break and "7091" give three roots, and blank pieces between
  // separators are dropped.
  for (char& c : t)
    if (c == '\r' || c == '\n' || c == ';') c = ',';
  size_t debut = 0;
  while (debut <= t.size()) {
    size_t fin = t.find(',', debut);
    if (fin == std::string::npos) fin = t.size();
    const std::string racine = Trim(t.substr(debut, fin - debut));
    if (!racine.empty()) r.push_back(racine);
    debut = fin + 1;
  }
  return r;
}

// Picks the source of the monthly figures. Archive matters only for ledger reads; the VAT returns
// are read from the same tables either way. An inverted month range gives an empty map.
std::map<int32_t, Currency> FiguresMoisCSS(bool CA, int32_t Annee, int32_t MoisDeb, int32_t MoisFin, bool Archive) {
  if (MoisDeb > MoisFin) return {};
  if (!CA) {
    const std::vector<std::string> racines = RacinesDeductionCSS();
    // Without deduction roots there is nothing to select, and an empty condition would break the
    // SQL, so the months simply have no deduction.
    if (racines.empty()) return {};
    return SoldesMois(ConditionRacines(racines), Annee, MoisDeb, MoisFin, Archive, false);
  }
  // The choice is made for the whole year: one matching VAT return is enough to drop the ledger,
  // even for months without a return. The ledger fallback takes class 7 accounts as credit minus
  // debit, so that revenue comes out positive.
  if (!NbrDeclTVA(Annee)) return SoldesMois("L.CPT_CODE LIKE " + Jet().Texte("7*"), Annee, MoisDeb, MoisFin, Archive, true);
  std::string cases;
  for (const std::string& c : CasesChiffreAffairesCSS(GestionLgnCA())) cases += (cases.empty() ? "" : ", ") + Jet().Texte(c);
  // The box amounts are named DEB and CRE is a constant 0, so Grouper with Negatif false returns
  // them with their own sign.
  return Grouper(Format("SELECT C.CT_MOIS AS MOIS, SUM(L.LCT_HT) AS DEB, 0 AS CRE FROM LIGNE_CERFA_TVA L INNER JOIN CERFA_TVA C "
                        "ON L.CT_CODE = C.CT_CODE WHERE C.CT_ANNEE = %d AND C.CT_MOIS >= %d AND C.CT_MOIS <= %d AND "
                        "C.CT_ACOMPTE = %s AND C.CT_GROUPE = %s AND C.CT_ASSUJETTI < 2 AND L.LCT_REF IN (%s) GROUP BY C.CT_MOIS",
                        Annee, MoisDeb, MoisFin, Jet().Booleen(false), Jet().Booleen(false), cases),
                 false);
}

// Reads twelve months whatever the period, even when the current column shows fewer. The same
// figures go to the temporary table and to the caller. Months without figures get no row, so a
// missing month must be read as zero.
std::map<int32_t, Currency> RemplirTMP(bool CA, TPeriodeCSS Periode) {
  const TAnneeCSS a = AnneePeriodeCSS(Periode);
  const std::map<int32_t, Currency> figures = FiguresPlage(CA, a.Annee, 12);
  RecreerTableTemp("DB_TEMP", "TMP_CA_DEDUC",
                   "CREATE TABLE TMP_CA_DEDUC (TMP_MOIS LONG, TMP_MONTANT DOUBLE);"
                   "CREATE INDEX PrimaryKey ON TMP_CA_DEDUC (TMP_MOIS) WITH PRIMARY");
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  for (const auto& [m, v] : figures)
    KELBdd::ExecuterSQL(temp, Format("INSERT INTO TMP_CA_DEDUC (TMP_MOIS, TMP_MONTANT) VALUES (%d, %s)", m, Jet().Reel(v.EnDouble())));
  return figures;
}

// Cells 1 and 2 hold turnover and deductions of the full previous year; cells 3 and 4 hold the
// same pair for the revision year up to the revision month. These are the accounting figures, not
// the amounts typed by month. The number stored in TMP_CADE is the array index plus one.
std::array<Currency, 4> RemplirVerificationCADE() {
  const int32_t anneePrec = AnneePeriodeCSS(tpcssNm1).Annee;
  const TDateTime r = DateRevision();
  const int32_t yr = AnneeDe(r), mr = MoisDe(r);
  std::array<Currency, 4> cellules{};
  cellules[0] = Somme(FiguresPlage(true, anneePrec, 12));
  cellules[2] = Somme(FiguresPlage(true, yr, mr));
  cellules[1] = Somme(FiguresPlage(false, anneePrec, 12));
  cellules[3] = Somme(FiguresPlage(false, yr, mr));
  RecreerTableTemp("DB_TEMP", "TMP_VERIF_CADE",
                   "CREATE TABLE TMP_VERIF_CADE (TMP_CADE LONG, TMP_MONTANT DOUBLE);"
                   "CREATE INDEX PrimaryKey ON TMP_VERIF_CADE (TMP_CADE) WITH PRIMARY");
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  for (int c : {1, 3, 2, 4})
    KELBdd::ExecuterSQL(temp, Format("INSERT INTO TMP_VERIF_CADE (TMP_CADE, TMP_MONTANT) VALUES (%d, %s)", c,
                                     Jet().Reel(cellules[c - 1].EnDouble())));
  return cellules;
}

// ---- Rates ----

Currency TrouverTauxCSS_MtAbattement(bool ChercherTauxCSS, int32_t AnneeRecherche) {
  // The rows go into a map sorted by year, so a later row with the same year replaces an earlier
  // one. With rows for 2012 and 2015, a search for 2014 uses 2012, 2020 uses 2015, and 2011
  // returns zero.
  std::map<int32_t, double> lignes;
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_C_REVISION", "SELECT CT_MILLESIME, CT_TAUX, CT_ABATTEMENT FROM CSS_TAUX ORDER BY CT_MILLESIME");
  for (; !q->Eof(); q->Next()) {
    if (q->FieldByName("CT_MILLESIME").IsNull()) continue;
    const TField& f = q->FieldByName(ChercherTauxCSS ? "CT_TAUX" : "CT_ABATTEMENT");
    lignes[q->FieldByName("CT_MILLESIME").AsInteger()] = f.IsNull() ? 0.0 : f.AsFloat();
  }
  if (lignes.empty() || AnneeRecherche < lignes.begin()->first) return Currency();
  // upper_bound gives the first row after the year sought. The test above guarantees that at least
  // one row is not after it, so stepping back is always possible.
  auto it = lignes.upper_bound(AnneeRecherche);
  --it;  // the row of the year, or of the nearest earlier one (the last one from the last year on)
  return Currency::DepuisDouble(it->second);
}

// ---- Rate rows ----

std::vector<TLigneTauxCSS> LireTauxCSS() {
  std::vector<TLigneTauxCSS> r;
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_C_REVISION", "SELECT CT_MILLESIME, CT_TAUX, CT_ABATTEMENT FROM CSS_TAUX ORDER BY CT_MILLESIME");
  for (; !q->Eof(); q->Next()) {
    TLigneTauxCSS l;
    l.Millesime = q->FieldByName("CT_MILLESIME").IsNull() ? 0 : q->FieldByName("CT_MILLESIME").AsInteger();
    l.Taux = q->FieldByName("CT_TAUX").IsNull() ? 0.0 : q->FieldByName("CT_TAUX").AsFloat();
    l.Abattement = q->FieldByName("CT_ABATTEMENT").IsNull() ? 0.0 : q->FieldByName("CT_ABATTEMENT").AsFloat();
    r.push_back(l);
  }
  return r;
}

// Relies on LireTauxCSS sorting by year, which makes the last row the highest: a list ending in
// 2015 proposes 2016. An empty table gives 0.
int32_t ProchainMillesimeCSS() {
  const std::vector<TLigneTauxCSS> l = LireTauxCSS();
  return l.empty() ? 0 : l.back().Millesime + 1;
}

// MillesimModif is the year of the row being edited, or 0 for a new one. A row may keep its own
// year, but changing 2015 to 2016 is refused when 2016 exists. Message is filled only on refusal.
bool VerifierMillesimeCSS(int32_t Annee, int32_t MillesimModif, std::string& Message) {
  if (!KELBdd::CreerRequete("DB_C_REVISION", Format("SELECT * FROM CSS_TAUX WHERE (CT_MILLESIME = %d)", Annee))->Eof() &&
      Annee != MillesimModif) {
    Message = "Il existe déjà un enregistrement pour cette année !";
    return false;
  }
  if (Annee <= 2011) {
    Message = "Vous ne pouvez pas saisir une date inférieure à 2012 !";
    return false;
  }
  return true;
}

bool EnregistrerTauxCSS(int32_t MillesimModif, const TLigneTauxCSS& L, std::string& Message) {
  if (!VerifierMillesimeCSS(L.Millesime, MillesimModif, Message)) return false;
  // Zero means a new row. Otherwise the update looks the row up by its old year, so that the year
  // itself can be changed along with the rate and the abatement.
  if (MillesimModif == 0)
    KELBdd::ExecuterSQL("DB_C_REVISION", Format("INSERT INTO CSS_TAUX (CT_MILLESIME, CT_TAUX, CT_ABATTEMENT) VALUES (%d, %s, %s)",
                                                L.Millesime, Jet().Reel(L.Taux), Jet().Reel(L.Abattement)));
  else
    KELBdd::ExecuterSQL("DB_C_REVISION",
                        Format("UPDATE CSS_TAUX SET CT_MILLESIME = %d, CT_TAUX = %s, CT_ABATTEMENT = %s WHERE CT_MILLESIME = %d",
                               L.Millesime, Jet().Reel(L.Taux), Jet().Reel(L.Abattement), MillesimModif));
  return true;
}

void SupprimerTauxCSS(int32_t Millesime) {
  KELBdd::ExecuterSQL("DB_C_REVISION", Format("DELETE FROM CSS_TAUX WHERE CT_MILLESIME = %d", Millesime));
}

// Spaces are dropped and a point becomes a comma, so "1 234.56" is parsed as "1234,56". An empty
// entry is accepted as 0; any other text succeeds or fails with TryStrToFloat.
bool LireNombreSaisi(const std::string& Texte, double& Valeur) {
  std::string t;
  for (char c : Texte)
    if (c != ' ') t += c == '.' ? ',' : c;
  if (t.empty()) {
    Valeur = 0;
    return true;
  }
  return TryStrToFloat(t, Valeur);
}

// ---- Settings ----

void EcrireAjoutCACSS(bool Ajouter) {
  // The update has no WHERE clause and needs an existing row, so one is created when the table is
  // empty. The setting is stored as the text "True" or "False", which LireBooleen accepts whatever
  // the case.
  if (KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM CSS_PARAM")->Eof())
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO CSS_PARAM (CSSP_CPT_CHG) VALUES (NULL)");
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE CSS_PARAM SET CSSP_AJOUT_CA = " + Jet().Texte(Ajouter ? "True" : "False"));
}

void EnregistrerRacinesCSS(const std::string& RacinesCharges, const std::string& ComptesDeduction) {
  const std::string deduction = KELMemo::Formater(ComptesDeduction);
  // Both lists go through the check before the first write. Keep that order, so that one setting
  // is not saved before the other has been looked at.
  ControlerListeRacines(Trim(RacinesCharges), "CSSP_RAC_CHG");
  ControlerListeRacines(deduction, "CSSP_CPT_DEDUC");
  EcrireValeurDossierTexte("CSS_PARAM", "CSSP_RAC_CHG", RacinesCharges);
  if (KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM CSS_PARAM")->Eof())
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO CSS_PARAM (CSSP_CPT_CHG) VALUES (NULL)");
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE CSS_PARAM SET CSSP_CPT_DEDUC = " +
                                           (deduction.empty() ? std::string("NULL") : Jet().Texte(deduction)));
  // The charge analysis rereads CSSP_RAC_CHG from the database, so it has to run after the new
  // roots are written.
  PreparerAnalyseComptesChargeCSS();
}

void PreparerAnalyseComptesChargeCSS() {
  std::string racines = KELMemo::Formater(LireValeurDossierTexte("CSS_PARAM", "CSSP_RAC_CHG"));
  // The pair "\r\n" is replaced before the single characters; otherwise one line break would
  // produce two semicolons and an empty root between them.
  racines = StringReplace(StringReplace(StringReplace(racines, "\r\n", ";", rfReplaceAll), "\n", ";", rfReplaceAll), "\r", ";",
                          rfReplaceAll);
  MAJEntrerTable(ReferenceCSS, racines);
}

Currency DejaPayeCocheCSS(const std::string& Suffixe) {
  return Euros(CalculerTotalTmpORI(ReferenceCSS, "TMP_N" + Suffixe, "", ""));
}

// ---- Monthly amounts ----

int32_t TMoisCADeductionCSS::DernierMois() const { return AnneePeriodeCSS(FPeriode).DernierMois; }

// Creates or updates the row identified by month, kind and period. An unchanged amount causes no
// write. A stored NULL is not equal to any amount, so it is replaced even when M is zero.
void TMoisCADeductionCSS::Ecrire(int32_t Mois, Currency M) {
  const std::string cle = Format("CADE_MOIS = %d AND CADE_CA = %s AND CADE_PERIODE = %d", Mois, Jet().Booleen(FCA),
                                 static_cast<int>(FPeriode));
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT CADE_MONTANT FROM CSS_CA_DEDUCTION WHERE " + cle);
  if (q->Eof()) {
    KELBdd::ExecuterSQL("DB_D_REVISION",
                        Format("INSERT INTO CSS_CA_DEDUCTION (CADE_MOIS, CADE_CA, CADE_PERIODE, CADE_MONTANT) VALUES (%d, %s, %d, %s)",
                               Mois, Jet().Booleen(FCA), static_cast<int>(FPeriode), Jet().Reel(M.EnDouble())));
    return;
  }
  if (Montant(q->FieldByName("CADE_MONTANT")) == M) return;
  KELBdd::ExecuterSQL("DB_D_REVISION",
                      "UPDATE CSS_CA_DEDUCTION SET CADE_MONTANT = " + Jet().Reel(M.EnDouble()) + " WHERE " + cle);
}

// Loads the twelve months: first the accounting figures as references, then the stored amounts. A
// stored amount wins over the accounting figure and is flagged when they differ, so typed values
// survive later bookings. Call this before the other operations, which work on FMois.
void TMoisCADeductionCSS::Ouvrir() {
  FReferences = RemplirTMP(FCA, FPeriode);
  const bool limite = !PeriodeCSSCotePrecedent(FPeriode);
  const int32_t dernier = DernierMois();
  std::map<int32_t, std::optional<Currency>> stockes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", Format("SELECT CADE_MOIS, CADE_MONTANT FROM CSS_CA_DEDUCTION WHERE CADE_CA = %s AND CADE_PERIODE = %d",
                              Jet().Booleen(FCA), static_cast<int>(FPeriode)));
  for (; !q->Eof(); q->Next()) stockes[q->FieldByName("CADE_MOIS").AsInteger()] = Montant(q->FieldByName("CADE_MONTANT"));
  for (int32_t m = 1; m <= 12; ++m) {
    TMoisCSS& mois = FMois[m - 1];
    mois = TMoisCSS{};
    // Hiding affects display, not storage. With a revision in March the current column shows
    // months 1 to 3, yet all twelve are loaded and get a row.
    mois.Visible = !limite || m <= dernier;
    mois.Reference = FReferences.count(m) ? FReferences[m] : Currency();
    const auto it = stockes.find(m);
    if (it != stockes.end()) {
      mois.Montant = it->second.value_or(Currency());
      mois.Different = mois.Montant != mois.Reference;
    } else {
      // A month without a row starts from its accounting figure, which is saved at once. From then
      // on it counts as stored and no longer follows the ledger by itself.
      mois.Montant = mois.Reference;
      Ecrire(m, mois.Reference);
    }
  }
}

// A missing amount means going back to the accounting figure. Months outside 1..12 are ignored.
void TMoisCADeductionCSS::Saisir(int32_t Mois, std::optional<Currency> M) {
  if (Mois < 1 || Mois > 12) return;
  TMoisCSS& mois = FMois[Mois - 1];
  // An amount typed back as the window shows it (to the cent) keeps the decimals the month is stored with.
  if (M && KELFormater::ArrondiMonnetaire(*M) == KELFormater::ArrondiMonnetaire(mois.Montant)) {
    mois.Different = mois.Montant != mois.Reference;
    return;
  }
  mois.Different = false;
  if (!M) {
    mois.Montant = mois.Reference;
    Ecrire(Mois, mois.Reference);
    return;
  }
  mois.Montant = *M;
  if (*M != mois.Reference) {
    Ecrire(Mois, *M);
    mois.Different = true;
  }
}

// Replaces every typed amount with the reference held in memory, hidden months included. The
// ledger is not read again here; Ouvrir does that.
void TMoisCADeductionCSS::RecupererCompta() {
  for (int32_t m = 1; m <= 12; ++m) Saisir(m, std::nullopt);
}

void TMoisCADeductionCSS::Reinitialiser() { RecupererCompta(); }

void TMoisCADeductionCSS::EnregistrerMois() {
  for (int32_t m = 1; m <= 12; ++m) Ecrire(m, FMois[m - 1].Montant);
}

// Adds up to the last month of the period, so hidden months do not count even though they hold
// amounts. For a revision in March that is months 1 to 3.
Currency TMoisCADeductionCSS::Total() const {
  Currency t;
  const int32_t dernier = DernierMois();
  for (int32_t m = 1; m <= dernier; ++m) t += FMois[m - 1].Montant;
  return t;
}

// ---- Columns ----

TColonneCSS LireColonneCSS(const std::string& S) {
  // S is the column suffix added to each field name. With no row, or with empty fields, the values
  // stay unset; CalculerColonneCSS depends on that to tell a missing amount from a zero one.
  TColonneCSS c;
  std::unique_ptr<TKELQuery> q = RequeteCSS();
  if (q->Eof()) return c;
  c.CA = Montant(q->FieldByName("CSS_CA_N" + S));
  c.Deduc = Montant(q->FieldByName("CSS_DEDUC_N" + S));
  c.MtCont = Montant(q->FieldByName("CSS_MT_CONT_N" + S));
  c.Payer = Montant(q->FieldByName("CSS_PAYER_N" + S));
  const TField& p = q->FieldByName("CSS_PRO_ABAT_N" + S);
  if (!p.IsNull()) c.ProAbat = p.AsInteger();
  return c;
}

void EcrireChampCSS(const std::string& Champ, std::optional<Currency> Valeur) {
  LigneCSSExiste();
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE CONTRIB_SOC_SOLID SET " + Champ + " = " + LitMontant(Valeur));
}

void EcrireProrataCSS(const std::string& Suffixe, std::optional<int32_t> Mois) {
  LigneCSSExiste();
  std::optional<int32_t> m = Mois;
  // The number of months is kept within 0..99, so 120 is stored as 99 and -3 as 0. A missing value
  // is written as NULL, which removes the abatement from the column.
  if (m) m = std::clamp(*m, 0, 99);
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE CONTRIB_SOC_SOLID SET CSS_PRO_ABAT_N" + Suffixe + " = " +
                                           (m ? std::to_string(*m) : std::string("NULL")));
}

// Rounds to whole euros before saving and returns the rounded value, so that the caller can show
// exactly what was stored.
std::optional<Currency> EnregistrerDejaPayeCSS(const std::string& Suffixe, std::optional<Currency> M) {
  const std::optional<Currency> v = M ? std::optional<Currency>(Euros(*M)) : std::nullopt;
  EcrireChampCSS("CSS_PAYER_N" + Suffixe, v);
  return v;
}

// Example: turnover 25,000,000, deductions 1,000,000, yearly abatement 19,000,000 over 12 months,
// rate 0.16. The base is 24,000,000, then 5,000,000 after abatement, and the contribution is
// 8,000. With 3,000 already paid, 5,000 remains.
TResultatColonneCSS CalculerColonneCSS(const TColonneCSS& C, Currency Taux, Currency AbattementAnnuel, bool AvecAnnee) {
  TResultatColonneCSS r;
  if (C.CA && C.Deduc) r.Assiette = *C.CA - *C.Deduc;
  else if (C.CA) r.Assiette = *C.CA;
  else r.Assiette = -C.Deduc.value_or(Currency());
  // The abatement is prorated by months: 19,000,000 over 6 months gives 9,500,000. Without a
  // number of months there is no abatement at all, not a full one.
  if (AvecAnnee && C.ProAbat) r.Abattement = Euros(ProduitQuotient(AbattementAnnuel, Currency::DepuisEntier(*C.ProAbat), 12));
  // The base never goes below zero, so an abatement larger than the base gives no contribution
  // rather than a negative one.
  r.AssietteApAbatt = r.Assiette > r.Abattement ? r.Assiette - r.Abattement : Currency();
  r.Taux = AvecAnnee ? Taux : Currency();
  r.Contribution = ProduitQuotient(r.Taux, r.AssietteApAbatt, 100);
  r.DejaPaye = C.Payer.value_or(Currency());
  // A contribution typed by the user replaces the computed one here, while r.Contribution keeps
  // the computed value for display. The balance is negative when more has been paid than is due.
  r.ResteAPayer = Euros(C.MtCont.value_or(r.Contribution) - r.DejaPaye);
  return r;
}

TResultatColonneCSS CalculerColonneCSS(const TColonneCSS& C, int32_t Annee) {
  if (Annee == 0) return CalculerColonneCSS(C, Currency(), Currency(), false);
  return CalculerColonneCSS(C, TrouverTauxCSS_MtAbattement(true, Annee), TrouverTauxCSS_MtAbattement(false, Annee), true);
}

void EnregistrerTotauxExerciceCSS() {
  const int32_t dernier = RevisionApresFinExercice() ? 12 : MoisDe(DateRevision());
  // SUM over no rows gives NULL, so a kind without monthly rows leaves its total empty instead of
  // writing a zero.
  const auto total = [&](bool CA) -> std::optional<Currency> {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", Format("SELECT SUM(CADE_MONTANT) AS TOTAL FROM CSS_CA_DEDUCTION WHERE CADE_PERIODE = 1 AND "
                                "CADE_MOIS <= %d AND CADE_CA = %s",
                                dernier, Jet().Booleen(CA)));
    return q->Eof() ? std::nullopt : Montant(q->FieldByName("TOTAL"));
  };
  const std::optional<Currency> ca = total(true), deduc = total(false);
  LigneCSSExiste();
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE CONTRIB_SOC_SOLID SET CSS_CA_N = " + LitMontant(ca) +
                                           ", CSS_DEDUC_N = " + LitMontant(deduc));
}

// ---- Prints ----

namespace {

std::string MontantEdition(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }
std::string MontantNonNul(Currency C) { return C == Currency() ? std::string() : MontantEdition(C); }

TEditionTableau BaseEditionCSS(const std::string& Titre) {
  TEditionTableau e;
  e.Titre = Titre;
  // No framed header: the dossier under the title, the firm, the date and the time in the footer only.
  e.EnTetes.push_back(Format(" %s - %s", RepertoireDossierEnCours().c_str(), NomDossier().c_str()));
  e.Pied = RaisonSocialeCabinet();
  // The footer: the firm, the date, "- " and the time, "Page - " and the page.
  e.PiedDateHeure = true;
  return e;
}

const char* const MoisEdition[12] = {"Janvier", "Février", "Mars",      "Avril",   "Mai",      "Juin",
                                     "Juillet", "Août",    "Septembre", "Octobre", "Novembre", "Décembre"};

}  // namespace

// Returns false when the period has no stored month; Lignes is then empty and Titre is left alone.
// The accounting figures are refreshed first because the star on each line is decided against
// them.
bool EditionCA_Deduction(bool CA, TPeriodeCSS Periode, std::vector<TLigneEditionCSS>& Lignes, std::string& Titre) {
  Lignes.clear();
  const std::map<int32_t, Currency> references = RemplirTMP(CA, Periode);
  RecreerTableTemp("DB_TEMP", "TMP_ED_CA_DEDUC",
                   "CREATE TABLE TMP_ED_CA_DEDUC (TMP_MOIS LONG, TMP_MONTANT DOUBLE, TMP_ETOILE TEXT(1));"
                   "CREATE INDEX PrimaryKey ON TMP_ED_CA_DEDUC (TMP_MOIS) WITH PRIMARY");
  const TAnneeCSS a = AnneePeriodeCSS(Periode);
  const int32_t dernier = PeriodeCSSCotePrecedent(Periode) ? 12 : MoisDe(DateRevision());
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", Format("SELECT * FROM CSS_CA_DEDUCTION WHERE ((CADE_CA = %s) AND (CADE_PERIODE = %d)) ORDER BY CADE_MOIS",
                              CA ? "TRUE" : "FALSE", static_cast<int>(Periode)));
  if (q->Eof()) return false;
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  for (; !q->Eof(); q->Next()) {
    const int32_t m = q->FieldByName("CADE_MOIS").AsInteger();
    if (m > dernier) continue;
    TLigneEditionCSS l;
    l.Mois = m;
    l.Montant = Montant(q->FieldByName("CADE_MONTANT")).value_or(Currency());
    const auto r = references.find(m);
    // A month missing from the references counts as zero, so an amount typed there gets the star
    // and a stored zero does not.
    l.Etoile = r != references.end() ? r->second != l.Montant : l.Montant != Currency();
    KELBdd::ExecuterSQL(temp, Format("INSERT INTO TMP_ED_CA_DEDUC (TMP_MOIS, TMP_MONTANT, TMP_ETOILE) VALUES (%d, %s, %s)", m,
                                     Jet().Reel(l.Montant.EnDouble()), Jet().Texte(l.Etoile ? "*" : "")));
    Lignes.push_back(l);
  }
  Titre = (CA ? "Edition du chiffre d'affaires " : "Edition des déductions ") + std::to_string(a.Annee);
  return true;
}

bool EditionCA_Deduction(bool CA, TPeriodeCSS Periode, TEditionTableau& Edition) {
  std::vector<TLigneEditionCSS> lignes;
  std::string titre;
  if (!EditionCA_Deduction(CA, Periode, lignes, titre)) return false;
  Edition = BaseEditionCSS(titre);
  Edition.Colonnes = {{"Mois", 40}, {"Montant", 35, true}, {"", 5}, {"Cumul", 35, true}};
  Currency cumul;
  // The running total adds the lines in month order, so its final value also serves as the grand
  // total. Months start at 1 and the name table at 0, hence the subtraction.
  for (const TLigneEditionCSS& l : lignes) {
    cumul += l.Montant;
    Edition.Lignes.push_back({MoisEdition[l.Mois - 1], MontantEdition(l.Montant), l.Etoile ? "*" : "", MontantEdition(cumul)});
  }
  Edition.Totaux = {"TOTAL", MontantEdition(cumul), "", ""};
  Edition.Notes = {"* pour les montants différents de la comptabilité"};
  return true;
}

// Prints the saved row as it stands and does not refresh the yearly totals, unlike
// ChargerAssistantCSS. Index 0 is the previous column and index 1 the current one throughout.
bool EditionContribSocSolidarite(TEditionTableau& Edition) {
  if (RequeteCSS()->Eof()) return false;
  Edition = BaseEditionCSS("Edition de la contribution sociale de solidarité");
  Edition.EnTetes.push_back(LibellePeriodeTraitement());
  const TSuffixesColonnes s = SuffixesDeuxColonnesORI();
  const TColonnesAnaCptCharge c = RenvoitDatesColonnes(ReferenceCSS);
  const bool apres = RevisionApresFinExercice();
  const std::string titres[2] = {apres ? c.TitreN : c.TitreN_1, apres ? c.TitreNp1 : c.TitreN};
  const auto entete = [](const std::string& T) {
    if (T.empty()) return std::string();
    // The title "01/01/2023 au 31/12/2023" becomes "du 01/01/2023 au 31/12/2023": ten characters
    // for the start, one separator skipped, then thirteen for the rest.
    return "du " + T.substr(0, 10) + (T.size() > 11 ? " " + T.substr(11, 13) : std::string());
  };
  Edition.Colonnes = {{"Désignation", 70}, {entete(titres[0]), 45, true}, {entete(titres[1]), 45, true}};
  TColonneCSS col[2] = {LireColonneCSS(s.Precedent), LireColonneCSS(s.EnCours)};
  TResultatColonneCSS r[2];
  for (int i = 0; i < 2; ++i) r[i] = CalculerColonneCSS(col[i], titres[i].empty() ? 0 : AnneeColonneCSS(titres[i]));
  const auto ligne = [&](const char* Libelle, const std::function<std::string(int)>& Valeur) {
    Edition.Lignes.push_back({Libelle, Valeur(0), Valeur(1)});
  };
  ligne("Chiffre d'affaires", [&](int i) { return MontantNonNul(col[i].CA.value_or(Currency())); });
  ligne("Déductions", [&](int i) { return MontantNonNul(col[i].Deduc.value_or(Currency())); });
  ligne("Assiette", [&](int i) { return MontantNonNul(r[i].Assiette); });
  ligne("Montant abattement", [&](int i) { return MontantNonNul(r[i].Abattement); });
  ligne("Assiette après abattement", [&](int i) { return MontantNonNul(r[i].AssietteApAbatt); });
  // The rate is printed even when it is zero, whereas a zero amount leaves its cell blank.
  ligne("Taux %", [&](int i) { return KELFormater::Nombre(r[i].Taux, ktcMonnetaire); });
  ligne("Total montant contribution", [&](int i) { return MontantNonNul(r[i].Contribution); });
  ligne("Total montant contribution saisi", [&](int i) { return col[i].MtCont ? MontantNonNul(*col[i].MtCont) : std::string(); });
  ligne("Déjà payé", [&](int i) { return MontantNonNul(r[i].DejaPaye); });
  ligne("A payer", [&](int i) { return MontantNonNul(r[i].ResteAPayer); });
  return true;
}

// ---- The assistant ----

TEtatAssistantCSS ChargerAssistantCSS(bool Fenetre) {
  // Loading also writes: the yearly totals are saved before the columns are read. Fenetre adds the
  // state that only the window needs, namely whether the current column is active and whether the
  // previous one is closed.
  TEtatAssistantCSS e;
  e.Suffixes = SuffixesDeuxColonnesORI();
  const TColonnesAnaCptCharge c = RenvoitDatesColonnes(ReferenceCSS);
  const bool apres = RevisionApresFinExercice();
  e.TitrePrecedent = apres ? c.TitreN : c.TitreN_1;
  e.TitreEnCours = apres ? c.TitreNp1 : c.TitreN;
  if (Fenetre) {
    e.EnCoursActif = apres ? c.GrisNp1 : c.Gris;
    e.PrecedentFerme = DebutExerciceNMoins(1) == 0 && !c.AffColN_1 && !apres;
    // The title is cleared before the year is taken from it. A closed column thus gets year 0 and
    // is calculated without rate or abatement.
    if (e.PrecedentFerme) e.TitrePrecedent.clear();
  }
  e.AnneePrecedent = AnneeColonneCSS(e.TitrePrecedent);
  e.AnneeEnCours = AnneeColonneCSS(e.TitreEnCours);
  // Must stay ahead of the two reads below, or the columns would show the totals saved before the
  // last change to the monthly amounts.
  EnregistrerTotauxExerciceCSS();
  e.Precedent = LireColonneCSS(e.Suffixes.Precedent);
  e.EnCours = LireColonneCSS(e.Suffixes.EnCours);
  e.ResultatPrecedent = CalculerColonneCSS(e.Precedent, e.AnneePrecedent);
  e.ResultatEnCours = CalculerColonneCSS(e.EnCours, e.AnneeEnCours);
  return e;
}

TColonnesEcritureCSS ColonnesEcritureCSS(const TEtatAssistantCSS& E) {
  TColonnesEcritureCSS c;
  c.ResteAPayePrecedent = E.ResultatPrecedent.ResteAPayer;
  c.ResteAPayeEnCours = E.ResultatEnCours.ResteAPayer;
  c.EnCoursActif = E.EnCoursActif;
  return c;
}

bool VerificationPourGenerationAutomatiqueCSS(const TColonnesEcritureCSS& C, std::string& Message) {
  if (DateRevision() == 0) {
    Message = MessageDateRevision;
    return false;
  }
  if (Trim(JournalRevision()).empty()) {
    Message = MessageJournalRevision;
    return false;
  }
  // The balances are rounded before the test, so a remainder of 0.40 does not count as something
  // to book. GenererEcritureCSS runs the same checks again for callers that skip this one.
  if (Euros(C.ResteAPayePrecedent) == Currency() && Euros(C.ResteAPayeEnCours) == Currency()) {
    Message = "Il n'y a pas d'écriture à générer !";
    return false;
  }
  return true;
}

std::unique_ptr<TORIGenRetour> GenererEcritureCSS(const TColonnesEcritureCSS& C, const TOptionsGenerationCSS& O) {
  const Currency precedent = Euros(C.ResteAPayePrecedent), enCours = Euros(C.ResteAPayeEnCours);
  // An automatic run has no user to answer a box, so the message travels back in the returned
  // object. Otherwise the message is shown and null is returned.
  const auto arreter = [&](const std::string& Message) -> std::unique_ptr<TORIGenRetour> {
    if (O.GenAuto) {
      auto r = std::make_unique<TORIGenRetour>(true);
      r->ListMsgGen->push_back(Message);
      return r;
    }
    AfficherMessage(Message, mtWarning, mbOKSeul);
    return nullptr;
  };
  const TDateTime revision = DateRevision();
  if (revision == 0) return arreter(MessageDateRevision);
  if (Trim(JournalRevision()).empty()) return arreter(MessageJournalRevision);
  if (precedent == Currency() && enCours == Currency())
    return arreter(O.GenAuto ? "Il n'y a pas d'écriture à générer !" : "Aucune écriture à générer !");

  int annee = 0, mois = 0, jour = 0;
  DecodeDate(revision, annee, mois, jour);
  TGenererEcritureAssistant gen;
  gen.InitEcriture(annee, mois, MonnaieExercice(0), JournalRevision(), true, ReferenceCSS);
  int32_t anneePrec = 0, periode = 0;
  // The year in the label of the previous column is that of the financial year end when the
  // revision is past it. Otherwise it is the year of the preceding year end or, if there is none,
  // of the start of the current year.
  if (RevisionApresFinExercice()) {
    anneePrec = AnneeDe(FinExercice());
    periode = 10;
  } else {
    anneePrec = AnneeDe(FinExerciceNMoins(1) != 0 ? FinExerciceNMoins(1) : DebutExercice());
  }
  if (enCours != Currency() && C.EnCoursActif) gen._AjouterExtraComptable("S9M", periode, enCours, "ORGANIC");
  const std::string charge = LireValeurDossierCompte("CSS_PARAM", "CSSP_CPT_CHG");
  const std::string bilan = LireValeurDossierCompte("CSS_PARAM", "CSSP_CPT_BIL");
  // Adds two lines with the same amount on opposite sides, one for the charge account and one for
  // the balance sheet account, so the entry stays balanced. A zero or negative balance, or an
  // inactive column, adds nothing.
  const auto paire = [&](Currency M, bool Actif, int32_t Annee) {
    if (M <= Currency() || !Actif) return;
    const std::string libelle = "Cont. soc. solid. " + std::to_string(Annee) + " à payer ";
    gen.AjouterLigne(jour, "", libelle, M, Currency(), charge, "", 0, "", "", -1);
    gen.AjouterLigne(jour, "", libelle, Currency(), M, bilan, taoChargeAPayer, coContributionSocialeSolidarite, M, false, 0, 0,
                     "", 0, "", false, "");
  };
  paire(precedent, C.PrecedentActif, anneePrec);
  paire(enCours, C.EnCoursActif, annee);
  // The number of an entry already generated under this reference is handed to the generator; -1
  // tells it that none was found.
  const int32_t ancienne = EcritureCSS();
  gen.NumeroEcritureEuro = ancienne > 0 ? ancienne : -1;
  gen.SousTitre = "Contribution sociale de solidarité";
  gen.SetFctCode("RCSS");
  gen.SetTitreRapprochement("Rapprochement contribution sociale de solidarité");
  // An automatic run returns the generator's result. The interactive paths open the preview or the
  // reconciliation and return null, so null does not by itself mean failure.
  if (O.GenAuto) return gen.GenererSansPrevisualisation(O.SaisieAnaAuto);
  if (O.Ecriture) gen.Previsualiser();
  else gen.Rapprocher(nroEcriture, static_cast<TCodeORI>(0));
  return nullptr;
}

// Any result that is not a positive number is reported as 0, so callers have one value to test for
// "no entry".
int32_t EcritureCSS() {
  const int32_t code = ChercherEcritureParReference(ReferenceCSS, true);
  return code > 0 ? code : 0;
}

}  // namespace kel
