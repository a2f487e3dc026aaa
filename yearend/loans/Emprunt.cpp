/*
 * Loads one loan's row into its fields and answers from its schedule what is owed, repaid, drawn
 * or accrued at a date, over a period or in an exercise. SetNumeroEmprunt fills the fields through
 * Rafraichir; the schedule is held by TableauAmort, which is built on this object and must be
 * loaded before the schedule queries, as they read only the list in memory. Those queries rely on
 * two rules: a line's Am_Numero is its index in the list, and the lines follow date order. The
 * payment, rate, duration and nominal formulas do not need the schedule.
 */
#include "yearend/loans/Emprunt.h"

#include <cmath>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "yearend/loans/OutilsEmprunt.h"

namespace kel {

namespace {

using emprunt::Arrondi;
using emprunt::BaseRevision;
using emprunt::FiltreEmprunt;
using emprunt::QuatreDecimales;

// Maps an element to its amount in the line, so that the two summing methods share one loop for
// every kind of amount; a value outside the enumeration counts as zero.
Currency Element(const TLigneAmort& L, TElement E) {
  switch (E) {
    case teEcheance: return L.Am_Mt_Echeance;
    case teInterets: return L.Am_Mt_Int;
    case teAssurance: return L.Am_Mt_Assur;
    case teCommission: return L.Am_Mt_Com;
    case teCapitalRemb: return L.Am_Mt_Capital_Remb;
    case teDeblocage: return L.DeblocMultiple;
    case teRemboursement: return L.RembAnticipe;
  }
  return Currency();
}

Currency Somme(const std::string& Requete) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseRevision, Requete);
  // SUM over no rows still returns one row, holding null; it is read as zero.
  if (q->Eof() || q->Fields()[0]->IsNull()) return Currency();
  return Arrondi(q->Fields()[0]->AsCurrency());
}

bool Existe(const std::string& Table, const std::string& Numero) {
  return KELBdd::ExisteClause(BaseRevision, Table, FiltreEmprunt(Numero));
}

}  // namespace

// ---- Lists --------------------------------------------------------------------------------------------------

void TListeAmort::Modifier(const TLigneAmort& Valeur) {
  // The line's own number says where it is stored, so it replaces an existing line and cannot
  // extend the list: with 12 lines, numbers 0 to 11 are accepted and 12 throws.
  if (Valeur.Am_Numero < 0 || Valeur.Am_Numero >= Count())
    throw EGestion("Ligne d'échéancier " + std::to_string(Valeur.Am_Numero) + " inexistante !");
  FLignes[static_cast<size_t>(Valeur.Am_Numero)] = Valeur;
}

TLigneAmort TListeAmort::Lire(int32_t Index) const {
  // Unlike TListeEnreg, a bad index gives the empty line and no exception; callers such as
  // ChercherEcheance pass that result on.
  if (Index < 0 || Index >= Count()) return ViderEnreg();
  return FLignes[static_cast<size_t>(Index)];
}

template <typename T>
T TListeEnreg<T>::Lire(int32_t Index) const {
  if (Index < 0 || Index >= Count()) throw EGestion("Indice de liste hors limites (" + std::to_string(Index) + ")");
  return FElements[static_cast<size_t>(Index)];
}
// The template's body is in this source file, so each element type used elsewhere must be
// instantiated here, or the program does not link.
template class TListeEnreg<TDeblocage>;
template class TListeEnreg<TSuspension>;

// ---- Loan ---------------------------------------------------------------------------------------------------

TEmprunt::TEmprunt(TKELTable* TableEmpruntDossier)
    : TableEmprunt(TableEmpruntDossier), TableauAmort(std::make_unique<TCalculEmprunt>(*this)) {}

TEmprunt::~TEmprunt() = default;

void TEmprunt::SetNumeroEmprunt(const std::string& Valeur) {
  // Set before the reload because Rafraichir looks the row up by this number when no table was
  // given.
  Emp_Numero = Valeur;
  Rafraichir();
}

// Reads the current row of the table given to the constructor, without moving it, or else queries
// the database by Emp_Numero. If no such loan is found, it returns with the other fields
// unchanged, which lets a new loan keep what was set on it.
void TEmprunt::Rafraichir() {
  // Declared at this level because d points into it until the last field is read.
  std::unique_ptr<TKELQuery> q;
  TKELDataSet* d = TableEmprunt;
  if (d == nullptr) {
    if (!KELBdd::ExisteValeur(BaseRevision, "EMPRUNT", "EMP_NUMERO", Emp_Numero)) return;
    q = KELBdd::CreerRequete(BaseRevision, "SELECT * FROM EMPRUNT" + FiltreEmprunt(Emp_Numero));
    if (q->Eof()) return;
    d = q.get();
  }
  const auto t = [d](const char* C) { return d->FieldByName(C).AsString(); };
  const auto m = [d](const char* C) { return d->FieldByName(C).AsCurrency(); };
  const auto e = [d](const char* C) { return emprunt::Entier(d->FieldByName(C)); };
  const auto b = [d](const char* C) { return d->FieldByName(C).AsBoolean(); };
  const auto j = [d](const char* C) { return d->FieldByName(C).AsDateTime(); };
  Emp_Numero = t("EMP_NUMERO");
  Emp_Objet = t("EMP_OBJET");
  Emp_Nom_Pret = t("EMP_NOM_PRET");
  Emp_Qual_Pret = e("EMP_QUAL_PRET");
  Cpt_Code = t("CPT_CODE");
  const std::string monnaie = t("EMP_MONNAIE");
  // Anything other than a single character, an empty field included, falls back to 'E'.
  Emp_Monnaie = monnaie.size() == 1 ? monnaie[0] : 'E';
  Emp_Mt_Nominal = m("EMP_MT_NOMINAL");
  Emp_Mt_Debloc_Initial = m("EMP_MT_DEBLOC");
  Emp_Date_Debloc = j("EMP_DATE_DEBLOC");
  Emp_Date_Prem_Vers = j("EMP_DATE_PREM_VERS");
  Emp_Duree = e("EMP_DUREE");
  Emp_Jour_Ech = e("EMP_JOUR_ECH");
  const int32_t periodicite = e("EMP_PERIODICITE");
  // The stored number is checked before the cast, so a value outside the enumeration becomes
  // monthly; the calculation mode below falls back to the constant payment in the same way.
  Emp_Periodicite = periodicite >= 0 && periodicite <= tpAnnuelle ? static_cast<TPeriodicite>(periodicite) : tpMensuelle;
  const int32_t mode = e("EMP_MODE_CALC");
  Emp_Mode_Calc = mode >= 0 && mode <= tmSaisieLibre ? static_cast<TModeCalcul>(mode) : tmVersementConstant;
  Emp_Echoir = b("EMP_ECHOIR");
  Emp_Tx_Int = m("EMP_TX_INT");
  Emp_Prorat_Int = b("EMP_PRORAT_INT");
  Emp_Tx_Assur = m("EMP_TX_ASSUR");
  Emp_Mt_Assur_Fixe = m("EMP_MT_ASSUR_FIXE");
  Emp_Prorat_Assur = b("EMP_PRORAT_ASSUR");
  Emp_Tx_Com = m("EMP_TX_COM");
  Emp_Mt_Com = m("EMP_MT_COM");
  Emp_Prorat_Com = b("EMP_PRORAT_COM");
  Emp_Mt_Frais = m("EMP_MT_FRAIS");
  Emp_Frais_Prem_Echeance = b("EMP_FRAIS_PREM_ECHEANCE");
  Emp_Mt_Vers_Const = m("EMP_MT_VERS_CONST");
  Emp_Lib_Garantie = t("EMP_LIB_GARANTIE");
  Emp_Mt_Garantie = m("EMP_MT_GARANTIE");
  Emp_Mt_Part_Soc = m("EMP_MT_PART_SOC");
  Emp_Surete = b("EMP_SURETE");
  Emp_Cocher = b("EMP_COCHER");
  Emp_CCA = t("EMP_CPT_CCA");
  Emp_Int_Charge = t("EMP_CPT_INT_CHARGE");
  Emp_Assur_Prime = t("EMP_CPT_ASSUR_PRIME");
  Emp_Frais_Dossier = t("EMP_CPT_FRAIS_DOSSIER");
  Emp_Com = t("EMP_CPT_COM");
}

// Compares the stored state of this loan with the other loan as it stands in memory. This loan's
// fields and three lists are reloaded first, which overwrites any change made to them; the other
// loan is not reloaded, so its lists must already be filled. Only the terms that shape the
// schedule are compared: a different lender, account or guarantee still counts as equal.
bool TEmprunt::Egale(TEmprunt& EmpruntAComparer) {
  Rafraichir();
  TableauAmort->ChargerDeblocage();
  TableauAmort->ChargerRemboursement();
  TableauAmort->ChargerSuspension();
  const TCalculEmprunt& t = *TableauAmort;
  const TCalculEmprunt& u = EmpruntAComparer.Tableau();
  const TEmprunt& a = EmpruntAComparer;
  return Emp_Duree == a.Emp_Duree && Emp_Jour_Ech == a.Emp_Jour_Ech && Emp_Monnaie == a.Emp_Monnaie &&
         Emp_Mt_Nominal == a.Emp_Mt_Nominal && Emp_Mt_Debloc_Initial == a.Emp_Mt_Debloc_Initial &&
         Emp_Tx_Int == a.Emp_Tx_Int && Emp_Tx_Assur == a.Emp_Tx_Assur && Emp_Tx_Com == a.Emp_Tx_Com &&
         Emp_Mt_Assur_Fixe == a.Emp_Mt_Assur_Fixe && Emp_Mt_Vers_Const == a.Emp_Mt_Vers_Const &&
         Emp_Mt_Frais == a.Emp_Mt_Frais && Emp_Date_Debloc == a.Emp_Date_Debloc &&
         Emp_Date_Prem_Vers == a.Emp_Date_Prem_Vers && Emp_Mode_Calc == a.Emp_Mode_Calc &&
         Emp_Periodicite == a.Emp_Periodicite && Emp_Frais_Prem_Echeance == a.Emp_Frais_Prem_Echeance &&
         Emp_Prorat_Int == a.Emp_Prorat_Int && Emp_Prorat_Assur == a.Emp_Prorat_Assur &&
         Emp_Prorat_Com == a.Emp_Prorat_Com && Emp_Echoir == a.Emp_Echoir && Emp_Mt_Com == a.Emp_Mt_Com &&
         t.ListeDeblocage.Egale(u.ListeDeblocage) && t.ListeRemboursement.Egale(u.ListeRemboursement) &&
         t.ListeSuspension.Egale(u.ListeSuspension);
}

// Summed from the table, not from the list in memory, so drawdowns not yet saved are not counted;
// the early repayments below work the same way.
Currency TEmprunt::TotalDeblocageMultiple() const {
  return Somme("SELECT SUM(DEB_MT) FROM DEBLOCAGE" + FiltreEmprunt(Emp_Numero));
}

Currency TEmprunt::TotalRemboursementAnticipe() const {
  return Somme("SELECT SUM(REM_MT) FROM REMBOURSEMENT" + FiltreEmprunt(Emp_Numero));
}

// These three tests also query the tables, at each call.
bool TEmprunt::DeblocageMultiple() const { return Existe("DEBLOCAGE", Emp_Numero); }
bool TEmprunt::RemboursementAnticipe() const { return Existe("REMBOURSEMENT", Emp_Numero); }
bool TEmprunt::SuspensionEcheance() const { return Existe("SUSPENSION", Emp_Numero); }

// Besides its answer, this sets FAmortissementPrecedentExiste and FDateFinAmortPrecedent. The
// descending sort puts the latest date in the first row. Without rows, 12 monthly payments drawn
// on 15/01/2024 give 11 months later, 15/12/2024.
bool TEmprunt::AmortissementExiste() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseRevision, "SELECT AM_DATE FROM AMORTISSEMENT" + FiltreEmprunt(Emp_Numero) + " ORDER BY AM_DATE DESC");
  FAmortissementPrecedentExiste = !q->Eof();
  if (FAmortissementPrecedentExiste)
    FDateFinAmortPrecedent = q->Fields()[0]->AsDateTime();
  else
    // The duration less one period from the drawdown: the date of the last payment.
    FDateFinAmortPrecedent =
        KELDateHeure::DatePlusNMois(Emp_Date_Debloc, (Emp_Duree - 1) * NbMoisParPeriodicite(Emp_Periodicite));
  return FAmortissementPrecedentExiste;
}

// ---- Formulas -----------------------------------------------------------------------------------------------

int32_t TEmprunt::NbRemboursementAn() const { return NbPeriodesAn(Emp_Periodicite); }

// Takes and returns a percentage, compounding the periodic rate over the year: 12 with monthly
// payments gives (1.01^12 - 1) * 100, about 12.68.
double TEmprunt::TauxEquivalent(Currency Taux) const {
  const int32_t n = NbRemboursementAn();
  if (n <= 0) return 0;
  return (std::pow(1 + Taux.EnDouble() / 100 / n, n) - 1) * 100;
}

// A simple division, also in percent: 12 with monthly payments gives 1.
double TEmprunt::TauxPeriodique(Currency Taux) const {
  const int32_t n = NbRemboursementAn();
  return n == 0 ? 0 : Taux.EnDouble() / n;
}

Currency TEmprunt::CalculerRemboursementEcheance() const {
  // The three rates are percentages and are added before the division, because the formula below
  // takes a fraction: 3.6 + 0.3 + 0.1 becomes 0.04.
  const double taux = (Emp_Tx_Int + Emp_Tx_Assur + Emp_Tx_Com).EnDouble() / 100;
  return CalculerRemboursementEcheance(Emp_Mt_Nominal, taux, Emp_Duree, NbRemboursementAn());
}

// The constant payment for a yearly rate given as a fraction and a duration counted in payments.
// For 1200 at 0.12 over 12 monthly payments, i is 0.01, the divisor about 0.11255 and the payment
// 106.6185. A duration or a yearly count of zero or less gives zero.
Currency TEmprunt::CalculerRemboursementEcheance(Currency MtNominal, double Taux, int32_t Duree,
                                                 int32_t NbRembAn) const {
  if (NbRembAn <= 0 || Duree <= 0) return Currency();
  // Without interest the formula would divide zero by zero, so the nominal is simply shared out:
  // 1200 over 12 gives 100.
  if (Taux <= 0) return QuatreDecimales(MtNominal.EnDouble() / Duree);
  const double i = Taux / NbRembAn;
  const double diviseur = 1 - std::pow(1 / (1 + i), Duree);
  // A rate too small to tell from 0 in a double (the rate search goes down to it).
  if (diviseur <= 0) return QuatreDecimales(MtNominal.EnDouble() / Duree);
  double a = MtNominal.EnDouble() * i / diviseur;
  // Payments made at the start of each period bear one period less of interest: 106.6185 becomes
  // 105.5629.
  if (Emp_Echoir) a /= 1 + i;
  return QuatreDecimales(a);
}

double TEmprunt::CalculerTauxAnnuel() const {
  return CalculerTauxAnnuel(Emp_Mt_Nominal, Emp_Mt_Vers_Const, Emp_Duree, NbRemboursementAn());
}

// Searches by halving between 0 and 1, that is 0 to 100 %, since the payment rises with the rate.
// The result is a fraction. For 1200 repaid by 12 monthly payments of 106.6185, the first try at
// 0.5 is too high, the next is 0.25, and the search closes in on 0.12.
double TEmprunt::CalculerTauxAnnuel(Currency MtNominal, Currency Echeance, int32_t Duree, int32_t NbRembAn) const {
  double bas = 0, haut = 1, taux = 0.5;
  const double cible = Echeance.EnDouble();
  double p = CalculerRemboursementEcheance(MtNominal, taux, Duree, NbRembAn).EnDouble();
  int32_t divisions = 0;
  // Stops when the payment is within 0.0009 of the target. The count bounds the search when no
  // rate in the range fits, such as a payment too large even at 100 %; the method then returns 0.
  while (std::fabs(p - cible) > 0.0009 && divisions < 50) {
    ++divisions;
    if (p > cible) {
      haut = taux;
      taux = haut - (haut - bas) / 2;
    } else {
      bas = taux;
      taux = bas + (haut - bas) / 2;
    }
    p = CalculerRemboursementEcheance(MtNominal, taux, Duree, NbRembAn).EnDouble();
  }
  return divisions >= 50 ? 0 : taux;
}

// Taux is a fraction here. The count starts from the duration without interest, which is the
// shortest possible, and rises until the payment fits. For 1200 at 0.12 with monthly payments of
// 107, it starts at 11, where 115.74 is too much, and stops at 12, where 106.62 fits.
int32_t TEmprunt::CalculerDuree(Currency MtNominal, Currency Echeance, Currency Taux, int32_t NbRembAn) const {
  if (MtNominal <= Currency() || Echeance <= Currency() || NbRembAn <= 0 || Taux <= Currency()) return 0;
  constexpr int64_t Limite = 1200;
  const int64_t depart = static_cast<int64_t>(MtNominal.EnDouble() / Echeance.EnDouble());
  // Checked while still 64 bits wide, so a very large quotient never reaches the 32-bit cast.
  if (depart >= Limite) return 0;
  int32_t n = static_cast<int32_t>(depart);
  while (Arrondi(CalculerRemboursementEcheance(MtNominal, Taux.EnDouble(), n, NbRembAn)) > Echeance && n < Limite) ++n;
  // A payment that does not cover the interest never fits: 1200 at 0.12 costs 12 a month, so
  // payments of 10 run to the limit and give 0.
  return n >= Limite ? 0 : n;
}

// Solves the payment formula for the nominal, with Taux as a fraction: 12 monthly payments of 100
// at 0.12 give about 1125.51. A rate of zero or less gives zero.
Currency TEmprunt::CalculerMontantNominal(Currency Echeance, Currency Taux, int32_t Duree, int32_t NbRembAn) const {
  if (Taux <= Currency() || NbRembAn <= 0) return Currency();
  const double i = Taux.EnDouble() / NbRembAn;
  return QuatreDecimales(Echeance.EnDouble() * (1 - std::pow(1 / (1 + i), Duree)) / i);
}

// ---- Schedule queries ---------------------------------------------------------------------------------------

TLigneAmort TEmprunt::ChercherEcheance(int32_t NumEcheance) const { return TableauAmort->Liste().Lire(NumEcheance); }

// Walks back from the end, so the first match is the latest line; this relies on the date order.
// Inclus decides whether a line dated D itself counts, and OrdinairesSeules passes over the lines
// that are not regular payments. Without a match the empty line is returned.
TLigneAmort TEmprunt::DerniereLigneAvant(TDateTime D, bool Inclus, bool OrdinairesSeules) const {
  const TListeAmort& l = TableauAmort->Liste();
  for (int32_t i = l.Count() - 1; i >= 0; --i) {
    const TLigneAmort& a = l[i];
    if (OrdinairesSeules && a.Am_Type != teaAmortissement) continue;
    if (Inclus ? a.Am_Date <= D : a.Am_Date < D) return a;
  }
  return TListeAmort::ViderEnreg();
}

// Searches by the exercise's end date and not by the line's Millesime, so an exercise without
// lines gives the last line of an earlier one, whose remaining due still holds.
TLigneAmort TEmprunt::DerniereLigneMillesime(int32_t Millesime, bool OrdinairesSeules) const {
  return DerniereLigneAvant(TableauAmort->PositionDate().DateMillesime(Millesime).Fin, true, OrdinairesSeules);
}

TLigneAmort TEmprunt::PremiereLigneMillesime(int32_t Millesime) const {
  const TPeriode p = TableauAmort->PositionDate().DateMillesime(Millesime);
  const TListeAmort& l = TableauAmort->Liste();
  for (int32_t i = 0; i < l.Count(); ++i) {
    const TLigneAmort& a = l[i];
    if (a.Am_Type != teaAmortissement || a.Am_Date < p.Deb) continue;
    // The first regular payment on or after the exercise's start decides: if it falls after the
    // end, the exercise has none and no later line can.
    return a.Am_Date <= p.Fin ? a : TListeAmort::ViderEnreg();
  }
  return TListeAmort::ViderEnreg();
}

Currency TEmprunt::SommeElementMillesime(TElement Elt, int32_t Millesime) const {
  Currency s;
  const TListeAmort& l = TableauAmort->Liste();
  for (int32_t i = 0; i < l.Count(); ++i) {
    // Leaving at the first later exercise requires the lines to be grouped by rising Millesime.
    if (l[i].Millesime > Millesime) break;
    if (l[i].Millesime == Millesime) s = Arrondi(s + Element(l[i], Elt));
  }
  return s;
}

// A line dated on the day itself is left out at the start of a period and counted at its end.
// Every type of line is considered, so drawdowns and early repayments are reflected too.
Currency TEmprunt::ResteDuDebutPeriode(TDateTime Date) const { return DerniereLigneAvant(Date, false, false).ResteDu; }
Currency TEmprunt::ResteDuFinPeriode(TDateTime Date) const { return DerniereLigneAvant(Date, true, false).ResteDu; }

Currency TEmprunt::ResteDuDebutExercice() const {
  // A loan drawn on the first day of the exercise or later owed nothing at its opening.
  if (DebutExercice() <= Emp_Date_Debloc) return Currency();
  return DerniereLigneMillesime(-1, false).ResteDu;
}

Currency TEmprunt::ResteDuFinExercice() const { return DerniereLigneMillesime(0, false).ResteDu; }

// Both dates are included, so adjoining periods must not share a day or its lines would be counted
// twice.
Currency TEmprunt::SommeElementPeriode(TElement Elt, TDateTime DateDebut, TDateTime DateFin) const {
  Currency s;
  const TListeAmort& l = TableauAmort->Liste();
  for (int32_t i = 0; i < l.Count(); ++i)
    if (l[i].Am_Date >= DateDebut && l[i].Am_Date <= DateFin) s = Arrondi(s + Element(l[i], Elt));
  return s;
}

Currency TEmprunt::InteretsEchuPeriode(TDateTime DebPeriode, TDateTime FinPeriode) const {
  return SommeElementPeriode(teInterets, DebPeriode, FinPeriode);
}

// Capital repaid by the payments and early repayments are separate elements of a line, so both are
// summed; the exercise version below does the same.
Currency TEmprunt::RembourseDansPeriode(TDateTime DebPeriode, TDateTime FinPeriode) const {
  return Arrondi(SommeElementPeriode(teCapitalRemb, DebPeriode, FinPeriode) +
                 SommeElementPeriode(teRemboursement, DebPeriode, FinPeriode));
}

Currency TEmprunt::RembourseDansExercice() const {
  return Arrondi(SommeElementMillesime(teCapitalRemb, 0) + SommeElementMillesime(teRemboursement, 0));
}

Currency TEmprunt::SouscritsDansExercice() const {
  Currency s = SommeElementMillesime(teDeblocage, 0);
  // The first drawdown is a field of the loan and is added to the drawdowns carried by the lines,
  // only if its date falls within the exercise, both ends included.
  if (Emp_Date_Debloc >= DebutExercice() && Emp_Date_Debloc <= DateRevision()) s = Arrondi(s + Emp_Mt_Debloc_Initial);
  return s;
}

TDateTime TEmprunt::DateFinAmortissement() const {
  const TListeAmort& l = TableauAmort->Liste();
  return l.Count() == 0 ? 0 : l[l.Count() - 1].Am_Date;
}

bool TEmprunt::UnAnMaxiOrigine() const {
  // Strictly less: a last line dated on the anniversary of the drawdown already makes the loan
  // longer than one year.
  return DateFinAmortissement() < KELDateHeure::DatePlusNAnnee(Emp_Date_Debloc, 1);
}

// The last line's period is counted in full, less one day: a last monthly line on 15/12/2024 gives
// 14/01/2025.
TDateTime TEmprunt::DateFinEmprunt() const {
  return KELDateHeure::DatePlusNMois(DateFinAmortissement(), NbMoisParPeriodicite(Emp_Periodicite)) - 1;
}

// Fills, in order, the remaining due at the end of the exercise, the capital due in the next
// exercise, the capital due after one year and up to five, and the capital due later. With a
// revision date of 31/12/2024, the third runs from 01/01/2026 to 31/12/2029 and the fourth starts
// on 01/01/2030.
void TEmprunt::CalculerEtatEcheance(std::array<Currency, 4>& TabMontant) const {
  TabMontant.fill(Currency());
  const TDateTime r = DateRevision();
  const TDateTime f = DateFinAmortissement();
  const TDateTime unAn = KELDateHeure::DatePlusNAnnee(r, 1);
  const TDateTime cinqAns = KELDateHeure::DatePlusNAnnee(r, 5);
  TabMontant[0] = ResteDuFinExercice();
  TabMontant[1] = SommeElementMillesime(teCapitalRemb, 1);
  if (f > unAn) TabMontant[2] = SommeElementPeriode(teCapitalRemb, unAn + 1, std::min(f, cinqAns));
  if (f > cinqAns) TabMontant[3] = SommeElementPeriode(teCapitalRemb, cinqAns + 1, f);
}

// Works out the share of a payment for the period between P and Q, cut at Reference. Type 0 takes
// the amounts of P, the payment already made; type 1 takes those of Q, the one to come. If either
// line is missing, shown by a zero date, all the results stay at their defaults.
TCouruNonEchu TEmprunt::Couru(const TLigneAmort& P, const TLigneAmort& Q, TDateTime Reference, int32_t TypeProrata,
                              bool ChercherInteret) const {
  TCouruNonEchu c;
  if (P.Am_Date == 0 || Q.Am_Date == 0) return c;
  const TLigneAmort* source = TypeProrata == 0 ? &P : &Q;
  // Both types cover the same number of days, shifted by one: between 15/12 and 15/01, type 0 runs
  // from 15/12 to 14/01 and type 1 from 16/12 to 15/01.
  if (TypeProrata == 0)
    c.Prorata = CalculerProrata(0, P.Am_Date, Q.Am_Date - 1, Reference);
  else
    c.Prorata = CalculerProrata(1, P.Am_Date + 1, Q.Am_Date, Reference);
  // Declared outside the search because source may still point to it when the amounts are read.
  TLigneAmort suivante;
  if (ChercherInteret && Q.Am_Mt_Int == Currency()) {
    // A suspended payment carries no interest: the accrual is taken from the next one that does.
    const TListeAmort& l = TableauAmort->Liste();
    // The line number serves as an index, so the search starts right after Q. Insurance and
    // commission then come from the line found as well, while the prorata stays that of P and Q.
    // If no later line bears interest, the source is unchanged.
    for (int32_t i = Q.Am_Numero + 1; i < l.Count(); ++i)
      if (l[i].Am_Mt_Int != Currency()) {
        suivante = l[i];
        source = &suivante;
        break;
      }
  }
  c.Interets = source->Am_Mt_Int;
  c.Assurance = source->Am_Mt_Assur;
  c.Commission = source->Am_Mt_Com;
  c.InteretNonEchu = AppliquerProrata(c.Prorata, c.Interets);
  c.AssuranceNonEchu = AppliquerProrata(c.Prorata, c.Assurance);
  c.CommissionNonEchu = AppliquerProrata(c.Prorata, c.Commission);
  return c;
}

// At the end of an exercise the accrual lies between its last regular payment and the first of the
// next one. At the start, both move back by one exercise and the reference is the day before the
// opening. If the later exercise has no regular payment, the result is empty.
TCouruNonEchu TEmprunt::CalculerCouruNonEchu(int32_t Millesime, TPositionCouru Position) const {
  const TPositionDate& pos = TableauAmort->PositionDate();
  if (Position == tpcFin)
    return Couru(DerniereLigneMillesime(Millesime, true), PremiereLigneMillesime(Millesime + 1),
                 pos.DateMillesime(Millesime).Fin, 1, true);
  return Couru(DerniereLigneMillesime(Millesime - 1, true), PremiereLigneMillesime(Millesime),
               pos.DateMillesime(Millesime).Deb - 1, 1, true);
}

TCouruNonEchu TEmprunt::CalculerCouruNonEchuPeriode(TDateTime Debut, TDateTime Fin, TPositionCouru Position) const {
  const TDateTime limite = Position == tpcDebut ? Debut : Fin;
  // Strictly before the limit, so a payment dated on the limit itself is taken as q.
  const TLigneAmort p = DerniereLigneAvant(limite, false, true);
  TLigneAmort q;
  if (p.Am_Date != 0) {
    const TListeAmort& l = TableauAmort->Liste();
    // The next regular payment is sought however far it is, not only in the following exercise;
    // drawdowns and early repayments between the two are passed over.
    for (int32_t i = p.Am_Numero + 1; i < l.Count(); ++i)
      if (l[i].Am_Type == teaAmortissement) {
        q = l[i];
        break;
      }
  }
  return Couru(p, q, Position == tpcDebut ? Debut - 1 : Fin, 1, false);
}

// Type 0 spreads the last regular payment of the current exercise over the period that follows it,
// and no search is made for a line bearing interest.
TCouruNonEchu TEmprunt::CalculerCCA() const {
  return Couru(DerniereLigneMillesime(0, true), PremiereLigneMillesime(1),
               TableauAmort->PositionDate().DateMillesime(0).Fin, 0, false);
}

}  // namespace kel
