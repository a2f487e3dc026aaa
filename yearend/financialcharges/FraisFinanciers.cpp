/*
 * Computes the add-back in stages that share the vector Lignes. Preparer cleans the store, loads
 * rows from the accounting with the filters built from each category's roots, applies the stored
 * manual rows and exclusions, then gives each remaining row of E, B and P its balance, days and
 * product. The averages divide the sum of those products by the length of the period, and
 * CalculerReintegration combines them with the charges. Rows marked "S" stay in the vector but are
 * left out of the balances and sums, so a changed mark requires CalNbrExpBanEmp again before the
 * averages are read.
 */
#include "yearend/financialcharges/FraisFinanciers.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/Utf8.h"

namespace kel {

namespace {

const KELValSQL& LitFF() { return KELValSQLJet::Instance(); }

const char* const Mois[] = {"Janvier", "Février", "Mars",      "Avril",   "Mai",      "Juin",
                            "Juillet", "Août",    "Septembre", "Octobre", "Novembre", "Décembre"};

const char* ColonneRacines(char Typ) {
  switch (Typ) {
    case 'F': return "FRAISFI_FRAIS_RAC";
    case 'E': return "FRAISFI_EXPL_RAC";
    case 'B': return "FRAISFI_BANQ_RAC";
    case 'P': return "FRAISFI_EMPR_RAC";
    default: return nullptr;
  }
}
// F has no method column, so MethodeFraisFi answers 0 for it without a query.
const char* ColonneMethode(char Typ) {
  switch (Typ) {
    case 'E': return "FRAISFI_EXPL_TYP";
    case 'B': return "FRAISFI_BANQ_TYP";
    case 'P': return "FRAISFI_EMPR_TYP";
    default: return nullptr;
  }
}

// The dossier's row, else the firm's row of the chart.
std::unique_ptr<TKELQuery> LigneParam(bool Cabinet, bool NPC) {
  // The dossier's table is read without a chart filter; the firm's is filtered by chart.
  if (!Cabinet) return KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM FRAISFI_PARAM");
  return KELBdd::CreerRequete("DB_C_REVISION", Format("SELECT * FROM FRAISFI_PARAM WHERE FRAISFI_UTIL_NPC = %s", LitFF().Booleen(NPC)));
}

// 31 March 2023 becomes 20230331, so comparing these integers compares the dates, as the SQL does
// with its year, month and day columns.
int32_t AAAAMMJJ(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return a * 10000 + m * 100 + j;
}

// Steps to the first of the next month and back one day, which handles every month length:
// February 2024 gives 1 March less one day, the 29th.
TDateTime FinDeMois(int A, int M) { return IncMonth(EncodeDate(A, M, 1), 1) - 1; }

// A null date becomes day 0, which NettoyerFRAISFI then sees as earlier than a current period.
TDateTime DateDe(const TField& F) { return F.IsNull() ? 0 : std::floor(F.AsDateTime()); }

int64_t Jours(TDateTime De, TDateTime A) { return static_cast<int64_t>(std::trunc(std::floor(A) - std::floor(De))); }

// Numerator / denominator to the nearest integer, ties away from zero (or to even).
int64_t DiviserArrondi(__int128 N, __int128 D, bool PairSurEgalite) {
  // D must not be zero. The sign is carried by the numerator and set aside, so rounding works on
  // magnitudes: -5 / 2 has quotient 2 and an exact tie, giving -3 away from zero but -2 to even.
  // 128-bit operands keep the products passed in from overflowing before the division.
  if (D < 0) N = -N, D = -D;
  const bool negatif = N < 0;
  if (negatif) N = -N;
  __int128 q = N / D;
  const __int128 r2 = (N % D) * 2;
  if (r2 > D || (r2 == D && (!PairSurEgalite || (q % 2) != 0))) ++q;
  return static_cast<int64_t>(negatif ? -q : q);
}

std::string MoisAnnee(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return Format("%s %04d", Mois[m - 1], a);
}

}  // namespace

std::string RacinesFraisFi(char Typ, bool NPC) {
  const char* col = ColonneRacines(Typ);
  if (col == nullptr) return std::string();
  // The dossier is tried first; a missing row, a null or a blank text falls through to the firm's
  // setting.
  for (bool cabinet : {false, true}) {
    std::unique_ptr<TKELQuery> q = LigneParam(cabinet, NPC);
    if (!q->Eof() && !q->FieldByName(col).IsNull() && !Trim(q->FieldByName(col).AsString()).empty()) return q->FieldByName(col).AsString();
  }
  return std::string();
}

int32_t MethodeFraisFi(char Typ, bool NPC) {
  const char* col = ColonneMethode(Typ);
  if (col == nullptr) return 0;
  for (bool cabinet : {false, true}) {
    std::unique_ptr<TKELQuery> q = LigneParam(cabinet, NPC);
    if (q->Eof() || q->FieldByName(col).IsNull()) continue;
    const int32_t v = q->FieldByName(col).AsInteger();
    // A stored -1 defers to the next level, and a value other than 1 counts as the detailed
    // method.
    if (v != -1) return v == 1 ? 1 : 0;
  }
  return 0;
}

std::string ConstruireFiltreRacines(char Typ, bool NPC, const std::string& Colonne) {
  std::string texte = RacinesFraisFi(Typ, NPC);
  // Line breaks and '#' both separate roots. "661\r\n627" becomes "661##627"; the empty piece
  // between the marks is skipped and two LIKE conditions remain, joined by OR.
  std::replace(texte.begin(), texte.end(), '\r', '#');
  std::replace(texte.begin(), texte.end(), '\n', '#');
  std::string condition;
  size_t debut = 0;
  // The bound includes the size so that the text after the last separator is read too; debut then
  // passes the size and the loop ends.
  while (debut <= texte.size()) {
    size_t fin = texte.find('#', debut);
    if (fin == std::string::npos) fin = texte.size();
    const std::string racine = Trim(texte.substr(debut, fin - debut));
    if (!racine.empty())
      condition += std::string(condition.empty() ? "" : " OR ") + "(" + Colonne + " LIKE " + LitFF().Texte(racine + "*") + ")";
    debut = fin + 1;
  }
  // No root: no account (an empty setting must not take every account of the dossier).
  return condition.empty() ? std::string(" AND (1 = 0)") : " AND (" + condition + ")";
}

void NettoyerFRAISFI(const std::function<void(const std::string&)>& Progression) {
  const TDateTime debut = std::floor(DebutExercice()), revision = std::floor(DateRevision());
  int a = 0, m = 0, j = 0;
  DecodeDate(revision, a, m, j);
  // The monthly rows run from the day before the start (opening journal) to the end of the revision month.
  const TDateTime debutMensuel = debut - 1, finMensuelle = FinDeMois(a, m);
  std::unique_ptr<TKELTable> t = KELBdd::CreerTable("DB_D_REVISION", "FRAISFI", "PrimaryKey", false, mcComplet);
  t->Open();
  t->First();
  while (!t->Eof()) {
    const int32_t leCode = t->FieldByName("LE_CODE").IsNull() ? 0 : t->FieldByName("LE_CODE").AsInteger();
    bool supprimer = false;
    if (Progression) Progression(leCode < 1 ? std::string("Vérification des écritures manuelles... ") : "Vérification des écritures... " + std::to_string(leCode));
    if (leCode < 1) {
      const TDateTime d = DateDe(t->FieldByName("FRAISFI_DATE"));
      const std::string typ = Trim(t->FieldByName("FRAISFI_TYP").AsString());
      const bool mensuel = typ != "A" && !t->FieldByName("FRAISFI_REC_MENS").IsNull() && t->FieldByName("FRAISFI_REC_MENS").AsInteger() == 1;
      // With a start on 1 January 2023 and a revision on 15 October, a monthly record is kept from
      // 31 December 2022 to 31 October 2023, but a manual row only from 1 January to 15 October.
      // An "A" row follows the narrower range whatever its monthly flag.
      supprimer = mensuel ? d < debutMensuel || d > finMensuelle : d < debut || d > revision;
    } else {
      // An exclusion of an entry line is judged by the line's existence alone, not by its date.
      std::unique_ptr<TKELQuery> q =
          KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT COUNT(*) AS NB FROM LIGNE_ECRITURE WHERE LE_CODE = %d", leCode));
      supprimer = q->Eof() || q->FieldByName("NB").AsInteger() == 0;
    }
    if (supprimer)
      t->Delete();  // the next row becomes current
    else
      t->Next();
  }
}

Currency ADeduire() {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_REVISION", "SELECT SUM(FRAISFI_DEB) AS DEB, SUM(FRAISFI_CRE) AS CRE FROM FRAISFI WHERE FRAISFI_TYP = \"A\"");
  if (q->Eof()) return Currency();
  // A SUM over no rows still returns one row, holding nulls, which count as zero.
  const Currency deb = q->FieldByName("DEB").IsNull() ? Currency() : q->FieldByName("DEB").AsCurrency();
  const Currency cre = q->FieldByName("CRE").IsNull() ? Currency() : q->FieldByName("CRE").AsCurrency();
  return deb - cre;
}

void TCalculFraisFinanciers::Ajouter(TLigneFraisFi L) {
  // The code passed in is overwritten. Codes rise from 1 and break ties in the sorts, so rows
  // equal in date and account keep their loading order.
  L.Code = ++FDernierCode;
  Lignes.push_back(std::move(L));
}

int32_t TCalculFraisFinanciers::AjouterLigne(TLigneFraisFi L) {
  Ajouter(std::move(L));
  return FDernierCode;
}

// The order matters: the store is cleaned before it is read, exclusions can only mark rows already
// loaded, and balances come last so that excluded rows stay out of them. Codes restart at 1, so a
// code kept from an earlier preparation may denote another row.
void TCalculFraisFinanciers::Preparer(const std::function<void(const std::string&)>& Progression) {
  NPC = DossierSousNPC();
  Lignes.clear();
  FDernierCode = 0;
  NettoyerFRAISFI(Progression);
  for (char typ : {'E', 'B', 'P'}) ChargerMouvements(typ, MethodeFraisFi(typ, NPC), NPC);
  ChargerMouvements('F', 0, NPC);
  AppliquerFRAISFI();
  for (char typ : {'E', 'B', 'P'}) CalNbrExpBanEmp(typ, MethodeFraisFi(typ, NPC));
}

void TCalculFraisFinanciers::ChargerMouvements(char Typ, int32_t Methode, bool Npc) {
  const TDateTime debut = std::floor(DebutExercice());
  const std::string dates = Format("((ECR_ANNEE * 10000 + ECR_MOIS * 100 + LE_JOUR) >= %d) AND ((ECR_ANNEE * 10000 + ECR_MOIS * 100 + LE_JOUR) <= %d)",
                                   AAAAMMJJ(debut), AAAAMMJJ(DateRevision()));
  const std::string racines = ConstruireFiltreRacines(Typ, Npc);
  if (Methode != 1) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA",
        "SELECT LIGNE_ECRITURE.LE_CODE, ECR_ANNEE, ECR_MOIS, LE_JOUR, LIGNE_ECRITURE.CPT_CODE, LE_LIB, LE_DEB_PIV, LE_CRE_PIV FROM ECRITURE "
        "INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE " +
            dates + racines + " ORDER BY ECR_ANNEE, ECR_MOIS, LE_JOUR, LIGNE_ECRITURE.CPT_CODE");
    for (; !q->Eof(); q->Next()) {
      TLigneFraisFi l;
      l.Typ = Typ;
      l.Date = EncodeDate(q->FieldByName("ECR_ANNEE").AsInteger(), q->FieldByName("ECR_MOIS").AsInteger(), q->FieldByName("LE_JOUR").AsInteger());
      l.Cpt = Trim(q->FieldByName("CPT_CODE").AsString());
      // The working label holds 30 characters, as the store's.
      l.Lib = utf8::Debut(q->FieldByName("LE_LIB").AsString(), 30);
      l.Deb = q->FieldByName("LE_DEB_PIV").AsCurrency();
      l.Cre = q->FieldByName("LE_CRE_PIV").AsCurrency();
      l.LeCode = q->FieldByName("LE_CODE").AsInteger();
      Ajouter(std::move(l));
    }
    return;
  }
  // Two passes keep the opening journals (nature 0) apart from the rest. Grouped together, opening
  // amounts would take the end of their month as date instead of the day before the start, and
  // their balance would lose the days of that first month.
  for (bool ouverture : {true, false}) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA",
        "SELECT ECR_ANNEE, ECR_MOIS, LIGNE_ECRITURE.CPT_CODE, SUM(LE_DEB_PIV) AS DEB, SUM(LE_CRE_PIV) AS CRE FROM (JOURNAL INNER JOIN "
        "ECRITURE ON JOURNAL.JNL_CODE = ECRITURE.JNL_CODE) INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE " +
            std::string(ouverture ? "(JNL_NATURE = 0)" : "(JNL_NATURE <> 0)") + " AND " + dates + racines +
            " GROUP BY ECR_ANNEE, ECR_MOIS, LIGNE_ECRITURE.CPT_CODE ORDER BY ECR_ANNEE, ECR_MOIS, LIGNE_ECRITURE.CPT_CODE");
    for (; !q->Eof(); q->Next()) {
      TLigneFraisFi l;
      l.Typ = Typ;
      // For a start on 1 January 2023, opening amounts are dated 31 December 2022 and the January
      // movements 31 January 2023. AppliquerFRAISFI finds monthly rows by this date, so stored
      // exclusions depend on it.
      l.Date = ouverture ? debut - 1 : FinDeMois(q->FieldByName("ECR_ANNEE").AsInteger(), q->FieldByName("ECR_MOIS").AsInteger());
      l.Cpt = Trim(q->FieldByName("CPT_CODE").AsString());
      l.Lib = MoisAnnee(l.Date);
      l.Deb = q->FieldByName("DEB").IsNull() ? Currency() : q->FieldByName("DEB").AsCurrency();
      l.Cre = q->FieldByName("CRE").IsNull() ? Currency() : q->FieldByName("CRE").AsCurrency();
      l.RecMens = 1;
      Ajouter(std::move(l));
    }
  }
}

void TCalculFraisFinanciers::AppliquerFRAISFI() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM FRAISFI ORDER BY FRAISFI_CODE");
  for (; !q->Eof(); q->Next()) {
    const std::string typ = Trim(q->FieldByName("FRAISFI_TYP").AsString());
    // The "A" rows never become working rows; ADeduire reads them from the store directly.
    if (typ.size() != 1 || typ == "A") continue;
    const int32_t leCode = q->FieldByName("LE_CODE").IsNull() ? 0 : q->FieldByName("LE_CODE").AsInteger();
    const int32_t mens = q->FieldByName("FRAISFI_REC_MENS").IsNull() ? 0 : q->FieldByName("FRAISFI_REC_MENS").AsInteger();
    const TDateTime date = DateDe(q->FieldByName("FRAISFI_DATE"));
    const std::string cpt = Trim(q->FieldByName("CPT_CODE").AsString());
    // Neither an entry line nor a monthly flag means a manual row, which is added to the working
    // rows instead of marking one.
    if (leCode == 0 && mens == 0) {
      TLigneFraisFi l;
      l.Typ = typ[0];
      l.Date = date;
      l.Cpt = cpt;
      l.Lib = q->FieldByName("FRAISFI_LIB").AsString();
      l.Deb = q->FieldByName("FRAISFI_DEB").IsNull() ? Currency() : q->FieldByName("FRAISFI_DEB").AsCurrency();
      l.Cre = q->FieldByName("FRAISFI_CRE").IsNull() ? Currency() : q->FieldByName("FRAISFI_CRE").AsCurrency();
      Ajouter(std::move(l));
      continue;
    }
    for (TLigneFraisFi& l : Lignes) {
      // A monthly row has no entry line code, so category, date and account identify it together.
      // An exclusion recorded under the detailed method finds no match among monthly rows and has
      // no effect there.
      const bool trouve = leCode != 0 ? l.LeCode == leCode : l.RecMens == 1 && l.Typ == typ[0] && l.Date == date && l.Cpt == cpt;
      if (!trouve) continue;
      l.Sel = "S";
      break;
    }
  }
}

// Works in two passes over pointers into Lignes, so no row may be added while it runs. The first
// goes forward and accumulates the balance across all accounts of the category; the second goes
// backward and gives each balance the days until the next row. Excluded rows keep whatever figures
// they had.
void TCalculFraisFinanciers::CalNbrExpBanEmp(char Typ, int32_t DetMens) {
  std::vector<TLigneFraisFi*> rangs;
  for (TLigneFraisFi& l : Lignes)
    if (l.Typ == Typ && l.Sel != "S") rangs.push_back(&l);
  // The order of TMP_CLE: date, then account; rows alike keep their loading order.
  std::sort(rangs.begin(), rangs.end(), [](const TLigneFraisFi* a, const TLigneFraisFi* b) {
    return a->Date != b->Date ? a->Date < b->Date : a->Cpt != b->Cpt ? a->Cpt < b->Cpt : a->Code < b->Code;
  });
  Currency solde;
  for (TLigneFraisFi* l : rangs) {
    solde += l->Deb - l->Cre;
    l->Sld = solde;
  }
  // The detailed method counts a movement from its own day, so the revision day needs one more. A
  // month-end balance counts from the following day and needs none. Over a full 2023, a row on 1
  // January or an opening row on 31 December 2022 both lead to 365 days in total.
  TDateTime fin = std::floor(DateRevision()) + (DetMens == 1 ? 0 : 1);
  for (auto it = rangs.rbegin(); it != rangs.rend(); ++it) {
    TLigneFraisFi& l = **it;
    // Detailed rows on 1 January with balance 1 000 and on 1 December with balance 400, revision
    // 31 December 2023: the later gets 31 days and 12 400, the earlier 334 days and 334 000. Of
    // several rows on one date, the last alone carries days and the others get 0.
    l.NbJ = static_cast<int32_t>(Jours(l.Date, fin));
    // The product is rounded to whole units, ties away from zero: 10.50 over 1 day counts as 11.
    l.Nbr = DiviserArrondi(static_cast<__int128>(l.Sld.Brut()) * l.NbJ, Currency::Echelle, false);
    fin = l.Date;
  }
}

Currency TCalculFraisFinanciers::CalculMoyenne(char Typ) const {
  const int64_t jours = Jours(DebutExercice(), DateRevision()) + 1;
  // An empty or reversed period has no average, and the division below needs a positive divisor.
  if (jours <= 0) return Currency();
  __int128 somme = 0;
  for (const TLigneFraisFi& l : Lignes)
    if (l.Typ == Typ && l.Sel != "S") somme += l.Nbr;
  // Scaling before dividing yields the raw amount directly, with ties to even: 346 400 over 365
  // days gives 949.0411.
  Currency m = Currency::DepuisBrut(DiviserArrondi(somme * Currency::Echelle, jours, true));
  // Bank and loan balances are normally credits, negative here, so the sign is turned to make the
  // debt a positive average.
  return Typ == 'B' || Typ == 'P' ? -m : m;
}

Currency TCalculFraisFinanciers::CalculFrais() const {
  Currency f;
  for (const TLigneFraisFi& l : Lignes)
    if (l.Typ == 'F' && l.Sel != "S") f += l.Deb - l.Cre;
  return f;
}

TResultatFraisFi TCalculFraisFinanciers::CalculerReintegration() const {
  TResultatFraisFi r;
  r.Frais = CalculFrais();
  // The deduction is debit less credit, so "A" rows holding a credit of 5 000 give -5 000 and
  // raise this average by 5 000.
  r.Expl = CalculMoyenne('E') - ADeduire();
  r.Banq = CalculMoyenne('B');
  r.Empr = CalculMoyenne('P');
  const Currency diviseur = r.Empr + r.Banq;
  // The amounts already found are returned with the explanation, while Calcul and Reint stay at
  // zero.
  if (diviseur == Currency()) {
    r.Explication = "Division par zéro impossible !";
    return r;
  }
  // Charges x average / divisor, in the dossier's amount decimals.
  const int decimales = std::clamp(NbDecimalesMonetaires, 0, 4);
  // Raw amounts carry four decimals, so two decimals give a step of 100. Charges 1 000, average 5
  // 000 and divisor 30 000 give 16 667 steps, then raw 1 666 700, that is 166.67. Putting the step
  // in the divisor rounds once instead of twice.
  int64_t pas = 1;
  for (int i = decimales; i < 4; ++i) pas *= 10;
  r.Calcul = Currency::DepuisBrut(
      DiviserArrondi(static_cast<__int128>(r.Frais.Brut()) * r.Expl.Brut(), static_cast<__int128>(diviseur.Brut()) * pas, false) * pas);
  r.Reint = r.Calcul;
  // Tested first, because a negative average over a negative divisor would give a positive amount
  // that the later tests could let through. Calcul keeps the amount before these limits.
  if (r.Expl < Currency()) {
    r.Reint = Currency();
    r.Explication = "(La moyenne des comptes de l'exploitant est créditrice)";
  } else if (r.Reint > r.Frais) {
    // Charges of 1 000 with an average of 40 000 over 30 000 give 1 333.33, cut here to 1 000.
    r.Reint = r.Frais;
    r.Explication = "(Le montant de la réintégration ne peut être supérieur au montant des frais)";
  } else if (r.Reint < Currency()) {
    // Reached, for example, when loans and banks together average a debit: 1 000 x 5 000 / -30 000
    // gives -166.67, replaced by zero.
    r.Reint = Currency();
    r.Explication = "(Le montant de la réintégration ne peut être inférieur à zéro)";
  }
  return r;
}

}  // namespace kel
