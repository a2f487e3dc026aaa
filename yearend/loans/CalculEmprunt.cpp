#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "data/KELBdd.h"
#include "data/relations/TBlocEcriture.h"
#include "data/U_KELQuery.h"
#include "dossier/ModulesAnnexes.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELNombres.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "yearend/loans/Emprunt.h"
#include "yearend/loans/OutilsEmprunt.h"

namespace kel {

namespace {

using emprunt::Arrondi;
using emprunt::BaseRevision;
using emprunt::FiltreEmprunt;
using emprunt::QuatreDecimales;

// Base at a periodic rate in percent, rounded.
Currency MontantAuTaux(Currency Base, double Taux) { return Arrondi(QuatreDecimales(Base.EnDouble() * Taux / 100)); }

// The rate in percent that gives Montant on Base; 0 when either is 0.
double TauxDuMontant(Currency Montant, Currency Base) {
  // The reverse of MontantAuTaux: 50 on a base of 1000 gives 5. The zero test also prevents a
  // division by a nil balance.
  if (Montant == Currency() || Base == Currency()) return 0;
  return Montant.EnDouble() * 100 / Base.EnDouble();
}

// The capital is the given here and the payment the result. The opposite direction, capital as the
// remainder of the payment, is used for constant payments.
void RecalculerEcheanceLigne(TLigneAmort& L) {
  L.Am_Mt_Echeance = Arrondi(L.Am_Mt_Capital_Remb + L.Am_Mt_Assur + L.Am_Mt_Int + L.FraisDossier + L.Am_Mt_Com);
}

}  // namespace

// What one line of the schedule leaves for the next. Construire creates it anew for each build, so
// nothing survives from an earlier calculation.
struct TCalculEmprunt::TEtatCalcul {
  // K counts the loan's periods and can step back while drawdowns are pending; Ligne also counts
  // drawdown and repayment lines and does not step back, so it stays equal to the position in the
  // list.
  int32_t K = 0;
  int32_t Ligne = 0;
  Currency Solde;
  Currency CumulDebloque;
  // The payment is kept without the fixed insurance and commission, which are added on the line
  // itself; otherwise they would pile up from period to period.
  Currency Echeance;
  Currency CapitalConstant;
  // Early repayments already shown on their own line but not yet taken off Solde; the next payment
  // line deducts them and resets this to zero.
  Currency RembourseDepuis;
  int32_t PeriodesRestantes = 0;
  TOptionRemboursement Option = torAmortissement;
  // True at the start so that the first line works out its payment. While it is false, the
  // constant-payment lines repeat Echeance as it is.
  bool Recalculer = true;
  bool RemboursementFait = false;
  bool NominalNonDebloque = false;
  bool FraisEcheance = false;
};

// Both handlers hold this, so the object must stay at the same address as long as they can be run.
TCalculEmprunt::TCalculEmprunt(TEmprunt& Parent) : Parent(Parent) {
  AttenteCalculer.SurTraitement = [this](TAttente*) { Construire(); };
  AttenteEnregistrer.SurTraitement = [this](TAttente*) { EcrireLignes(); };
}

const TPositionDate& TCalculEmprunt::PositionDate() const {
  // Created on first use and then shared by the later lookups; ChargerTout refreshes it, since it
  // may have outlived a change in the dossier.
  if (!FPosition) FPosition = std::make_unique<TPositionDate>(false);
  return *FPosition;
}

void TCalculEmprunt::CalculerMillesimes() {
  for (int32_t i = 0; i < ListeAmort.Count(); ++i)
    ListeAmort[i].Millesime = PositionDate().ChercherMillesime(ListeAmort[i].Am_Date);
}

int32_t TCalculEmprunt::NumPremEcheanceAmort() const {
  // A negative value means that no number has been loaded, and the list is searched. Construire
  // puts it back to -1, ChargerTout fills it from the stored rows. The search starts at 1 to pass
  // over the initial drawdown; 0 means there is no payment line.
  if (FNumPremEcheanceAmort >= 0) return FNumPremEcheanceAmort;
  for (int32_t i = 1; i < ListeAmort.Count(); ++i)
    if (ListeAmort[i].Am_Type == teaAmortissement) return ListeAmort[i].Am_Numero;
  return 0;
}

// ---- Events -------------------------------------------------------------------------------------------------

void TCalculEmprunt::ChargerDeblocage() {
  ListeDeblocage.ToutSupprimer();
  // Stays 0 without drawdowns, so the end test in Construire then depends on the balance alone.
  MaxDateDeblocage = 0;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseRevision, "SELECT DEB_CODE, DEB_DATE, DEB_MT FROM DEBLOCAGE" + FiltreEmprunt(Parent.Emp_Numero) +
                        " ORDER BY DEB_DATE, DEB_CODE");
  for (; !q->Eof(); q->Next()) {
    const TDeblocage d{emprunt::Entier(*q->Fields()[0]), q->Fields()[1]->AsDateTime(), q->Fields()[2]->AsCurrency(),
                       torAmortissement};
    if (d.Date > MaxDateDeblocage) MaxDateDeblocage = d.Date;
    ListeDeblocage.Ajouter(d);
  }
}

void TCalculEmprunt::ChargerRemboursement() {
  ListeRemboursement.ToutSupprimer();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseRevision, "SELECT REM_CODE, REM_DATE, REM_MT, REM_OPTION FROM REMBOURSEMENT" + FiltreEmprunt(Parent.Emp_Numero) +
                        " ORDER BY REM_DATE");
  for (; !q->Eof(); q->Next()) {
    const int32_t option = emprunt::Entier(*q->Fields()[3]);
    // An option outside the known range is read as torAmortissement rather than cast to an invalid
    // value.
    ListeRemboursement.Ajouter(TDeblocage{
        emprunt::Entier(*q->Fields()[0]), q->Fields()[1]->AsDateTime(), q->Fields()[2]->AsCurrency(),
        option >= 0 && option <= torDuree ? static_cast<TOptionRemboursement>(option) : torAmortissement});
  }
}

void TCalculEmprunt::ChargerSuspension() {
  ListeSuspension.ToutSupprimer();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseRevision, "SELECT SUS_CODE, SUS_ANNEE, SUS_MOIS, SUS_NB_ECH, SUS_ASSURANCE, SUS_COMMISSION, SUS_OPTION FROM "
                    "SUSPENSION" + FiltreEmprunt(Parent.Emp_Numero) + " ORDER BY SUS_ANNEE, SUS_MOIS");
  for (; !q->Eof(); q->Next()) {
    TSuspension s;
    s.Code = emprunt::Entier(*q->Fields()[0]);
    s.Annee = emprunt::Entier(*q->Fields()[1]);
    s.Mois = emprunt::Entier(*q->Fields()[2]);
    s.Nb_Echeances = emprunt::Entier(*q->Fields()[3]);
    s.Assurance = q->Fields()[4]->AsBoolean();
    s.Commission = q->Fields()[5]->AsBoolean();
    // Any stored value other than tsSuspensAmort counts as a suspension of the whole payment.
    s.Option = emprunt::Entier(*q->Fields()[6]) == tsSuspensAmort ? tsSuspensAmort : tosSuspensEcheance;
    ListeSuspension.Ajouter(s);
  }
}

TDeblocage TCalculEmprunt::ChercherDeblocage(TDateTime DateRecherche) const {
  for (int32_t i = 0; i < ListeDeblocage.Count(); ++i)
    if (ListeDeblocage.Lire(i).Date == DateRecherche) return ListeDeblocage.Lire(i);
  // With no match an empty record is returned, not an error; the callers simply use its Montant.
  return TDeblocage{};
}

TDeblocage TCalculEmprunt::ChercherRemboursement(TDateTime DateRecherche) const {
  for (int32_t i = 0; i < ListeRemboursement.Count(); ++i)
    if (ListeRemboursement.Lire(i).Date == DateRecherche) return ListeRemboursement.Lire(i);
  return TDeblocage{};
}

// ---- Formulas -----------------------------------------------------------------------------------------------

Currency TCalculEmprunt::CalculerCumulCapitalRembourse(Currency MtNominal, double TauxPeriodique, int32_t NumEcheance,
                                                       int32_t Duree) {
  // Capital repaid after NumEcheance constant payments. For 1000 at 1 % over two periods, the
  // first gives 1000 × 0.01 / 0.0201 = 497.5124 and the second reaches 1000.
  const double i = TauxPeriodique / 100;
  const double diviseur = std::pow(1 + i, Duree) - 1;
  // A zero rate or a zero duration makes the divisor nil; CapitalPlanInitial treats both cases
  // before coming here.
  if (diviseur == 0) return Currency();
  return QuatreDecimales(MtNominal.EnDouble() * (std::pow(1 + i, NumEcheance) - 1) / diviseur);
}

// Capital of period K in the plan on the full nominal, whatever has been drawn or repaid since. It
// is the difference of two cumulative amounts: in the 1000 at 1 % example, period 2 repays 1000 −
// 497.5124 = 502.4876. Without a rate, the nominal is split into equal parts.
Currency TCalculEmprunt::CapitalPlanInitial(int32_t K) const {
  const Currency taux = Parent.Emp_Tx_Int + Parent.Emp_Tx_Assur + Parent.Emp_Tx_Com;
  if (Parent.Emp_Duree <= 0) return Currency();
  if (taux == Currency()) return Arrondi(Parent.Emp_Mt_Nominal.DiviserArrondi(Parent.Emp_Duree));
  const int32_t n = Parent.NbRemboursementAn();
  const double periodique = n == 0 ? 0 : taux.EnDouble() / n;
  return CalculerCumulCapitalRembourse(Parent.Emp_Mt_Nominal, periodique, K, Parent.Emp_Duree) -
         CalculerCumulCapitalRembourse(Parent.Emp_Mt_Nominal, periodique, K - 1, Parent.Emp_Duree);
}

// Returns 0 when a date or the number of payments a year is missing; the callers' half-open
// intervals then hold no event.
TDateTime TCalculEmprunt::ProchaineEcheance(TDateTime D) const {
  if (D <= 0 || Parent.Emp_Date_Prem_Vers <= 0) return 0;
  const int32_t n = Parent.NbRemboursementAn();
  if (n <= 0) return 0;
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  int32_t mois = m + 12 / n;
  int32_t annee = a;
  // Quarterly from November, 11 + 3 = 14 becomes February of the next year. From September, 12
  // stays in the same year, and the remainder 0 is turned back into December.
  if (mois > 12) ++annee;
  mois %= 12;
  if (mois == 0) mois = 12;
  // The day comes from the loan, not from the previous date. With day 31, January is followed by
  // 29 February 2024 and then by 31 March, so a short month does not shift the rest.
  const int32_t jour = std::min(Parent.Emp_Jour_Ech, KELDateHeure::NbJoursMois(mois, annee));
  return EncodeDate(annee, mois, jour);
}

// Compares a list position with a line number, which works because the two are equal. Index 0 is
// excluded as 0 also means that there is no payment line.
Currency TCalculEmprunt::FraisLigne(int32_t Index) const {
  return Parent.Emp_Frais_Prem_Echeance && Index == NumPremEcheanceAmort() && Index > 0 ? Parent.Emp_Mt_Frais
                                                                                         : Currency();
}

// ---- Build --------------------------------------------------------------------------------------------------

void TCalculEmprunt::AjouterDeblocages(TEtatCalcul& E, TDateTime De, TDateTime A) {
  for (int32_t i = 0; i < ListeDeblocage.Count(); ++i) {
    const TDeblocage d = ListeDeblocage.Lire(i);
    // The interval includes De and excludes A, so a drawdown on a payment's date is listed after
    // that payment and none is taken twice by successive calls. Zero and negative amounts are
    // dropped.
    if (d.Date < De || d.Date >= A || d.Montant <= Currency()) continue;
    TLigneAmort l;
    l.Am_Numero = ++E.Ligne;
    l.Am_Type = teaDeblocage;
    l.Am_Date = d.Date;
    l.Millesime = PositionDate().ChercherMillesime(d.Date);
    l.DeblocMultiple = d.Montant;
    l.ResteDu = Arrondi(E.Solde + d.Montant);
    ListeAmort.Ajouter(l);
    E.Solde = l.ResteDu;
    E.CumulDebloque += d.Montant;
    E.NominalNonDebloque = Parent.Emp_Mt_Nominal != E.CumulDebloque;
    // The balance has grown, so the next constant payment has to be worked out again.
    E.Recalculer = true;
  }
}

// DateLigne is the date of the payment line just added, or 0 before the first one. It decides
// whether a repayment reduces the balance at once or waits for the next payment line.
void TCalculEmprunt::AjouterRemboursements(TEtatCalcul& E, TDateTime De, TDateTime A, TDateTime DateLigne) {
  for (int32_t i = 0; i < ListeRemboursement.Count(); ++i) {
    const TDeblocage r = ListeRemboursement.Lire(i);
    if (r.Date < De || r.Date >= A || r.Montant <= Currency()) continue;
    TLigneAmort l;
    l.Am_Numero = ++E.Ligne;
    l.Am_Type = teaRemboursement;
    l.Am_Date = r.Date;
    l.Millesime = PositionDate().ChercherMillesime(r.Date);
    l.RembAnticipe = r.Montant;
    // On the payment's own date the period's interest is already settled, so the balance drops
    // immediately. The next payment is recalculated unless the option is to keep it.
    if (r.Date == DateLigne) {
      E.Solde = Arrondi(E.Solde - r.Montant);
      E.RembourseDepuis = Currency();
      E.Recalculer = r.Option != torEcheance;
      l.ResteDu = E.Solde;
    } else {
      // Deducted at the next payment line.
      E.RembourseDepuis += r.Montant;
      l.ResteDu = Arrondi(E.Solde - E.RembourseDepuis);
      E.Recalculer = false;
    }
    ListeAmort.Ajouter(l);
    E.RemboursementFait = true;
    E.Option = r.Option;
    const int32_t mois = NbMoisParPeriodicite(Parent.Emp_Periodicite);
    const Currency moisRestants = NbMoisEntreDates(Parent.FDateFinAmortPrecedent, r.Date);
    const int64_t entiers = std::llabs(moisRestants.PartieEntiere());
    // Months are turned into whole periods by rounding: 25 months left at one payment a quarter
    // give 25 / 3 = 8.33, hence 8 periods.
    E.PeriodesRestantes = mois <= 1 ? static_cast<int32_t>(entiers)
                                    : static_cast<int32_t>(std::llround(static_cast<double>(entiers) / mois));
  }
}

void TCalculEmprunt::LigneVersementConstant(TEtatCalcul& E, TLigneAmort& L) {
  const TEmprunt& p = Parent;
  const double tauxTotal = (p.Emp_Tx_Int + p.Emp_Tx_Assur + p.Emp_Tx_Com).EnDouble() / 100;
  const Currency frais = E.FraisEcheance ? p.Emp_Mt_Frais : Currency();
  Currency base = E.Solde;
  // For payments in advance, the period's capital is taken off first, so interest, insurance and
  // commission bear on what remains after the payment.
  if (p.Emp_Echoir) base = Arrondi(E.Solde - CapitalPlanInitial(E.K));
  L.FraisDossier = frais;
  if (E.Recalculer) {
    E.Echeance = Arrondi(p.CalculerRemboursementEcheance() + frais);
    if (E.NominalNonDebloque || E.RemboursementFait) {
      if (!E.RemboursementFait || E.Option == torAmortissement) {
        // "Conserver l'amortissement": the capital of the initial plan.
        E.Echeance = CapitalPlanInitial(E.K) + MontantAuTaux(base, L.Am_Tx_Assur) + MontantAuTaux(base, L.Am_Tx_Int) +
                     MontantAuTaux(base, L.Am_Tx_Com);
        // Both flags are cleared so that the new payment holds for the following lines until
        // another event asks for a calculation.
        E.Recalculer = E.RemboursementFait = false;
      } else if (E.Option == torDuree && E.PeriodesRestantes > 0) {
        // "Conserver la durée": the balance over the periods left.
        E.Echeance = p.CalculerRemboursementEcheance(base, tauxTotal, E.PeriodesRestantes, p.NbRemboursementAn());
        E.Recalculer = E.RemboursementFait = false;
      } else if (E.Option == torEcheance) {
        E.Echeance = p.CalculerRemboursementEcheance();
      }
      if (E.FraisEcheance) {
        E.Echeance = Arrondi(E.Echeance + frais);
        // The payment just kept includes the fee, so the next line must calculate its own.
        E.Recalculer = true;
      }
    }
  }
  L.Am_Mt_Echeance = E.Echeance;
  // A rate-based part is already inside the payment and merely needs its amount. A fixed one comes
  // on top, and is added to the line rather than to E.Echeance.
  if (L.Am_Tx_Assur > 0) {
    L.Am_Mt_Assur = MontantAuTaux(base, L.Am_Tx_Assur);
  } else {
    L.Am_Mt_Assur = Arrondi(p.Emp_Mt_Assur_Fixe);
    L.Am_Mt_Echeance += L.Am_Mt_Assur;
  }
  if (L.Am_Tx_Com > 0) {
    L.Am_Mt_Com = MontantAuTaux(base, L.Am_Tx_Com);
  } else {
    L.Am_Mt_Com = Arrondi(p.Emp_Mt_Com);
    L.Am_Mt_Echeance += L.Am_Mt_Com;
  }
  L.Am_Mt_Int = MontantAuTaux(base, L.Am_Tx_Int);
  if (!p.Emp_Echoir && E.K == 1 && (p.Emp_Prorat_Int || p.Emp_Prorat_Assur || p.Emp_Prorat_Com)) {
    // A first period longer or shorter than the others: the flagged amounts over its days.
    const TProrata pr{Currency::DepuisEntier(static_cast<int64_t>(std::floor(p.Emp_Date_Prem_Vers) -
                                                                  std::floor(p.Emp_Date_Debloc))),
                      Currency::DepuisEntier(30 * NbMoisParPeriodicite(p.Emp_Periodicite))};
    const auto proratiser = [&](Currency& Montant) {
      // The old amount leaves the payment and the prorated one enters it, so the capital computed
      // below is unaffected. If 60 of interest becomes 90 for a 45-day first period against 30
      // days, the payment rises by 30.
      L.Am_Mt_Echeance = Arrondi(L.Am_Mt_Echeance - Montant);
      Montant = AppliquerProrata(pr, Montant);
      L.Am_Mt_Echeance = Arrondi(L.Am_Mt_Echeance + Montant);
    };
    if (p.Emp_Prorat_Assur) proratiser(L.Am_Mt_Assur);
    if (p.Emp_Prorat_Int) proratiser(L.Am_Mt_Int);
    if (p.Emp_Prorat_Com) proratiser(L.Am_Mt_Com);
  }
  L.Am_Mt_Capital_Remb = Arrondi(L.Am_Mt_Echeance - L.Am_Mt_Int - L.Am_Mt_Assur - L.Am_Mt_Com - frais);
  // The last line's balance already allows for waiting repayments, which E.Solde does not. With
  // 10000 in Solde and 2000 waiting, the capital is capped at 8000, and 10000 − 8000 − 2000 ends
  // at 0.
  const Currency soldePrecedent = ListeAmort.Count() == 0 ? E.Solde : ListeAmort[ListeAmort.Count() - 1].ResteDu;
  // The final period takes whatever remains, rounding differences included; the same cap stops a
  // payment from repaying more than is due.
  if (E.K >= p.Emp_Duree || L.Am_Mt_Capital_Remb > soldePrecedent) {
    L.Am_Mt_Capital_Remb = soldePrecedent;
    if (p.Emp_Echoir) {
      L.Am_Mt_Int = L.Am_Mt_Assur = L.Am_Mt_Com = Currency();
      L.Am_Mt_Echeance = L.Am_Mt_Capital_Remb;
    } else {
      L.Am_Mt_Int = MontantAuTaux(E.Solde, L.Am_Tx_Int);
      L.Am_Mt_Echeance = Arrondi(L.Am_Mt_Capital_Remb + L.Am_Mt_Int + L.Am_Mt_Assur + L.Am_Mt_Com);
    }
  }
  E.Solde = Arrondi(E.Solde - L.Am_Mt_Capital_Remb - E.RembourseDepuis);
  E.RembourseDepuis = Currency();
  L.ResteDu = E.Solde;
  // A deferred repayment froze the payment for this line. From the next one on, the chosen option
  // can take effect, as the balance now includes the repayment.
  if (E.RemboursementFait && E.Option != torEcheance) E.Recalculer = true;
}

void TCalculEmprunt::LigneAmortissementConstant(TEtatCalcul& E, TLigneAmort& L) {
  const TEmprunt& p = Parent;
  // The capital part is fixed on the first line, 12000 over 12 periods giving 1000, and spread
  // again over the periods left only after an event has asked for it.
  if (E.CapitalConstant == Currency()) {
    E.CapitalConstant = p.Emp_Duree > 0 ? Arrondi(p.Emp_Mt_Nominal.DiviserArrondi(p.Emp_Duree)) : p.Emp_Mt_Nominal;
  } else if (E.Recalculer && E.PeriodesRestantes > 0) {
    E.CapitalConstant = Arrondi(E.Solde.DiviserArrondi(E.PeriodesRestantes));
    E.Recalculer = E.RemboursementFait = false;
  }
  L.FraisDossier = E.FraisEcheance ? p.Emp_Mt_Frais : Currency();
  Currency base = E.Solde;
  if (p.Emp_Echoir) base = Arrondi(E.Solde - E.CapitalConstant);
  // Without a rate, the amount is left alone: the model line from Construire already carries the
  // fixed insurance and commission.
  if (L.Am_Tx_Assur > 0) L.Am_Mt_Assur = MontantAuTaux(base, L.Am_Tx_Assur);
  if (L.Am_Tx_Com > 0) L.Am_Mt_Com = MontantAuTaux(base, L.Am_Tx_Com);
  L.Am_Mt_Int = MontantAuTaux(base, L.Am_Tx_Int);
  const Currency soldePrecedent = ListeAmort.Count() == 0 ? E.Solde : ListeAmort[ListeAmort.Count() - 1].ResteDu;
  L.Am_Mt_Capital_Remb = E.K >= p.Emp_Duree || E.CapitalConstant > soldePrecedent ? soldePrecedent : E.CapitalConstant;
  RecalculerEcheanceLigne(L);
  E.Solde = Arrondi(E.Solde - L.Am_Mt_Capital_Remb - E.RembourseDepuis);
  E.RembourseDepuis = Currency();
  L.ResteDu = E.Solde;
  if (E.RemboursementFait && E.Option != torEcheance) E.Recalculer = true;
}

void TCalculEmprunt::Calculer(bool Enregistrer) {
  TEmprunt& p = Parent;
  // Day 31 is accepted because ProchaineEcheance shortens it to the month. The checks come before
  // the build, so a refused loan keeps its current lines.
  if (p.Emp_Jour_Ech < 1 || p.Emp_Jour_Ech > 31)
    throw EGestion(Format("Le jour d'échéance %d de l'emprunt \"%s\" doit être compris entre 1 et 31 !", p.Emp_Jour_Ech,
                          p.Emp_Numero));
  if (p.Emp_Date_Prem_Vers <= 0)
    throw EGestion("La date du premier versement de l'emprunt \"" + p.Emp_Numero + "\" n'est pas renseignée !");
  AttenteCalculer.SetTexte("Calcul de l'emprunt en cours...");
  AttenteCalculer.SetPosition(0);
  AttenteCalculer.SetValeurMax(p.Emp_Duree);
  AttenteCalculer.Executer();
  // With Enregistrer false the new schedule exists in memory alone and the stored rows are
  // untouched.
  if (Enregistrer) EnregistrerTout();
}

void TCalculEmprunt::Construire() {
  TEmprunt& p = Parent;
  p.AmortissementExiste();
  ChargerDeblocage();
  ChargerRemboursement();
  ChargerSuspension();
  ListeAmort.ToutSupprimer();
  // Without this reset, a number loaded from the former schedule would place the fee on the wrong
  // line of the new one.
  FNumPremEcheanceAmort = -1;

  TEtatCalcul e;
  TLigneAmort initiale;
  initiale.Am_Date = p.Emp_Date_Debloc;
  initiale.Millesime = PositionDate().ChercherMillesime(initiale.Am_Date);
  initiale.ResteDu = p.Emp_Mt_Debloc_Initial;
  ListeAmort.Ajouter(initiale);
  e.Solde = e.CumulDebloque = p.Emp_Mt_Debloc_Initial;
  e.NominalNonDebloque = p.Emp_Mt_Nominal != e.CumulDebloque;
  AjouterDeblocages(e, p.Emp_Date_Debloc, p.Emp_Date_Prem_Vers);
  // Date 0 matches no repayment, so those made before the first payment all wait for that payment
  // line.
  AjouterRemboursements(e, p.Emp_Date_Debloc, p.Emp_Date_Prem_Vers, 0);

  // One line is reused for the whole loop: rates and fixed amounts are set here once, and each
  // pass overwrites what changes before a copy goes into the list.
  TLigneAmort modele;
  modele.Am_Date = p.Emp_Date_Prem_Vers;
  modele.Am_Tx_Int = p.CalculerTauxPeriodiqueInteret();
  modele.Am_Tx_Assur = p.CalculerTauxPeriodiqueAssur();
  modele.Am_Tx_Com = p.CalculerTauxPeriodiqueCom();
  modele.Am_Mt_Assur = Arrondi(p.Emp_Mt_Assur_Fixe);
  modele.Am_Mt_Com = Arrondi(p.Emp_Mt_Com);
  const double tauxTotal = (p.Emp_Tx_Int + p.Emp_Tx_Assur + p.Emp_Tx_Com).EnDouble() / 100;
  bool premiere = true;
  bool fini = false;
  while (e.K < p.Emp_Duree && !fini) {
    ++e.K;
    AttenteCalculer.SetPosition(e.K);
    e.FraisEcheance = p.Emp_Frais_Prem_Echeance && e.K == 1;
    modele.Am_Numero = ++e.Ligne;
    if (!premiere) modele.Am_Date = ProchaineEcheance(modele.Am_Date);
    premiere = false;
    modele.Millesime = PositionDate().ChercherMillesime(modele.Am_Date);
    modele.Am_Type = teaAmortissement;
    switch (p.Emp_Mode_Calc) {
      case tmVersementConstant: LigneVersementConstant(e, modele); break;
      case tmAmortisementConstant: LigneAmortissementConstant(e, modele); break;
      // Free entry computes no amounts: the dated lines are laid out with the balance carried
      // along, ready to be filled in.
      case tmSaisieLibre:
        modele.FraisDossier = e.FraisEcheance ? p.Emp_Mt_Frais : Currency();
        modele.ResteDu = e.Solde;
        break;
    }
    ListeAmort.Ajouter(modele);
    const TDateTime suivante = ProchaineEcheance(modele.Am_Date);
    AjouterDeblocages(e, modele.Am_Date, suivante);
    // A nil balance ends the schedule early only if no drawdown is still to come. The drawdowns of
    // the current interval have already been added to the balance at this point.
    fini = e.Solde == Currency() && modele.Am_Date > MaxDateDeblocage;
    // Evaluated before the repayments are added, so that a repayment which clears the balance does
    // not make the period uncounted.
    const bool neComptePas = e.Solde == Currency() && modele.Am_Date < MaxDateDeblocage;
    AjouterRemboursements(e, modele.Am_Date, suivante, modele.Am_Date);
    if (neComptePas) {
      // Drawdowns are still to come: this period is not one of the loan's.
      --e.K;
      // With 12 periods and a third one that does not count, K returns to 2 and 12 − 3 = 9 periods
      // remain for the new payment.
      const int32_t restantes = p.Emp_Duree - (e.K + 1);
      Currency nouvelle;
      if (p.Emp_Mode_Calc == tmVersementConstant) {
        nouvelle = e.Echeance = p.CalculerRemboursementEcheance(p.Emp_Mt_Nominal, tauxTotal, restantes, p.NbRemboursementAn());
      } else if (p.Emp_Mode_Calc == tmAmortisementConstant) {
        // No period left to spread over: the whole rest falls on the next line.
        nouvelle = e.CapitalConstant =
            restantes > 0 ? Arrondi(p.Emp_Mt_Nominal.DiviserArrondi(restantes)) : p.Emp_Mt_Nominal;
      }
      // Keeps the next line from replacing the payment that has just been spread over the
      // remaining periods.
      if (nouvelle != Currency()) e.Recalculer = false;
    }
  }
  if (ListeSuspension.Count() > 0) AppliquerSuspensions();
}

void TCalculEmprunt::AppliquerSuspensions() {
  const int32_t mois = NbMoisParPeriodicite(Parent.Emp_Periodicite);
  for (int32_t s = 0; s < ListeSuspension.Count(); ++s) {
    const TSuspension susp = ListeSuspension.Lire(s);
    if (susp.Nb_Echeances <= 0 || susp.Mois < 1 || susp.Mois > 12 || susp.Annee < 1) continue;
    const TDateTime debut = EncodeDate(susp.Annee, susp.Mois, 1);
    const int32_t avant = ListeAmort.Count();
    const TDateTime derniere = ListeAmort[avant - 1].Am_Date;
    for (int32_t i = 1; i <= susp.Nb_Echeances; ++i) {
      TLigneAmort l;
      l.Am_Numero = ListeAmort.Count();
      // Each date is counted from the same last date, not from the line before, so a short month
      // does not pull the later ones back.
      l.Am_Date = IncMonth(derniere, i * mois);
      l.Millesime = PositionDate().ChercherMillesime(l.Am_Date);
      ListeAmort.Ajouter(l);
    }
    int32_t sautes = 0;
    // Going from the end backwards means a target line has already handed on its own amounts
    // before it is overwritten.
    for (int32_t i = avant - 1; i >= 1; --i) {
      TLigneAmort& l = ListeAmort[i];
      if (l.Am_Type != teaAmortissement) {
        ++sautes;
        continue;
      }
      int a = 0, m = 0, j = 0;
      DecodeDate(l.Am_Date, a, m, j);
      if (EncodeDate(a, m, 1) < debut) break;
      // sautes counts the drawdown and repayment lines crossed, so that amounts move by payments
      // and not by rows. When the target itself is such a line, both target and count step back.
      int32_t cible = i + susp.Nb_Echeances + sautes;
      while (cible > i && ListeAmort[cible].Am_Type != teaAmortissement) {
        --cible;
        --sautes;
      }
      TLigneAmort& c = ListeAmort[cible];
      if (susp.Assurance) {
        c.Am_Mt_Assur = l.Am_Mt_Assur;
        c.Am_Tx_Assur = l.Am_Tx_Assur;
        l.Am_Mt_Assur = Currency();
        l.Am_Tx_Assur = 0;
      }
      if (susp.Commission) {
        c.Am_Mt_Com = l.Am_Mt_Com;
        c.Am_Tx_Com = l.Am_Tx_Com;
        l.Am_Mt_Com = Currency();
        l.Am_Tx_Com = 0;
      }
      // Interest moves only when the whole payment is suspended; otherwise it stays on its line
      // and remains payable during the suspension. The capital moves in both cases.
      if (susp.Option == tosSuspensEcheance) {
        c.Am_Mt_Int = l.Am_Mt_Int;
        c.Am_Tx_Int = l.Am_Tx_Int;
        l.Am_Mt_Int = Currency();
        l.Am_Tx_Int = 0;
      }
      c.Am_Mt_Capital_Remb = l.Am_Mt_Capital_Remb;
      l.Am_Mt_Capital_Remb = Currency();
      RecalculerEcheanceLigne(c);
      RecalculerEcheanceLigne(l);
    }
  }
  RecalculerSoldes();
}

void TCalculEmprunt::RecalculerSoldes() {
  Currency solde = Parent.Emp_Mt_Debloc_Initial;
  for (int32_t i = 0; i < ListeAmort.Count(); ++i) {
    TLigneAmort& l = ListeAmort[i];
    if (l.Am_Type == teaDeblocage) l.DeblocMultiple = ChercherDeblocage(l.Am_Date).Montant;
    if (l.Am_Type == teaRemboursement) l.RembAnticipe = ChercherRemboursement(l.Am_Date).Montant;
    l.FraisDossier = FraisLigne(i);
    l.ResteDu = solde = Arrondi(solde - l.Am_Mt_Capital_Remb + l.DeblocMultiple - l.RembAnticipe);
  }
}

// ---- Stored schedule ----------------------------------------------------------------------------------------

void TCalculEmprunt::ChargerTout() {
  if (FPosition) FPosition->Rafraichir();
  ChargerDeblocage();
  ChargerRemboursement();
  ChargerSuspension();
  ListeAmort.ToutSupprimer();
  const std::string filtre = FiltreEmprunt(Parent.Emp_Numero);
  // Read before the rows, because the fee has to be deducted from this payment while its capital
  // is being derived.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseRevision, "SELECT AM_NUMERO FROM AMORTISSEMENT" + filtre + " AND AM_NUMERO > 0 AND AM_TYPE = 0 ORDER BY AM_NUMERO");
  FNumPremEcheanceAmort = q->Eof() ? 0 : emprunt::Entier(*q->Fields()[0]);
  // Row order decides the balances, since each one starts from the previous line. EcrireLignes
  // gives new rows rising AM_CODE values in list order, which this sort restores.
  q = KELBdd::CreerRequete(BaseRevision, "SELECT * FROM AMORTISSEMENT" + filtre + " ORDER BY AM_CODE");
  const auto m = [&q](const char* C) { return Arrondi(q->FieldByName(C).AsCurrency()); };
  const auto b = [&q](const char* C) { return q->FieldByName(C).AsBoolean(); };
  const auto r = [&q](const char* C) { return q->FieldByName(C).AsFloat(); };
  for (; !q->Eof(); q->Next()) {
    TLigneAmort l;
    l.Am_Code = emprunt::Entier(q->FieldByName("AM_CODE"));
    // The line's number is its position in the list.
    l.Am_Numero = ListeAmort.Count();
    const int32_t type = emprunt::Entier(q->FieldByName("AM_TYPE"));
    l.Am_Type = type >= 0 && type <= teaRemboursement ? static_cast<TTypeEnregAmortissement>(type) : teaAmortissement;
    l.Am_Date = q->FieldByName("AM_DATE").AsDateTime();
    l.Am_Date_Mod = b("AM_DATE_MOD");
    l.Am_Mt_Echeance = m("AM_MT_ECHEANCE");
    l.Am_Mt_Echeance_Mod = b("AM_MT_ECHEANCE_MOD");
    l.Am_Tx_Int = r("AM_TX_INT");
    l.Am_Tx_Int_Mod = b("AM_TX_INT_MOD");
    l.Am_Mt_Int = m("AM_MT_INT");
    l.Am_Mt_Int_Mod = b("AM_MT_INT_MOD");
    l.Am_Tx_Assur = r("AM_TX_ASSUR");
    l.Am_Tx_Assur_Mod = b("AM_TX_ASSUR_MOD");
    l.Am_Mt_Assur = m("AM_MT_ASSUR");
    l.Am_Mt_Assur_Mod = b("AM_MT_ASSUR_MOD");
    l.Am_Tx_Com = r("AM_TX_COM");
    l.Am_Tx_Com_Mod = b("AM_TX_COM_MOD");
    l.Am_Mt_Com = m("AM_MT_COM");
    l.Am_Mt_Com_Mod = b("AM_MT_COM_MOD");
    l.Millesime = PositionDate().ChercherMillesime(l.Am_Date);
    const int32_t numeroStocke = emprunt::Entier(q->FieldByName("AM_NUMERO"));
    // Tested against the stored number, as that is what the query above returned, not against the
    // position just given to the line.
    const Currency frais = Parent.Emp_Frais_Prem_Echeance && numeroStocke == FNumPremEcheanceAmort &&
                                   l.Am_Type == teaAmortissement && FNumPremEcheanceAmort > 0
                               ? Parent.Emp_Mt_Frais
                               : Currency();
    l.FraisDossier = frais;
    // A payment of 1100 with 50 interest, 10 insurance and a fee of 100 repays 940 of capital.
    l.Am_Mt_Capital_Remb = Arrondi(l.Am_Mt_Echeance - l.Am_Mt_Int - l.Am_Mt_Assur - l.Am_Mt_Com - frais);
    if (l.Am_Type == teaDeblocage) l.DeblocMultiple = ChercherDeblocage(l.Am_Date).Montant;
    if (l.Am_Type == teaRemboursement) l.RembAnticipe = ChercherRemboursement(l.Am_Date).Montant;
    const Currency precedent =
        ListeAmort.Count() == 0 ? Parent.Emp_Mt_Debloc_Initial : ListeAmort[ListeAmort.Count() - 1].ResteDu;
    l.ResteDu = Arrondi(precedent - l.Am_Mt_Capital_Remb + l.DeblocMultiple - l.RembAnticipe);
    ListeAmort.Ajouter(l);
  }
}

void TCalculEmprunt::EnregistrerTout() {
  // The deletion and the new rows share one block, so a failed save does not leave the loan
  // without its schedule.
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
  KELBdd::ExecuterSQL(BaseRevision, "DELETE FROM AMORTISSEMENT" + FiltreEmprunt(Parent.Emp_Numero));
  // The rows behind these codes have just been deleted; zero sends each line straight to the
  // insertion.
  for (int32_t i = 0; i < ListeAmort.Count(); ++i) ListeAmort[i].Am_Code = 0;
  Enregistrer(0);
  bloc.Terminer();
}

void EnregistrerSousAttente(TAttente& Attente, int32_t& Debut, int32_t Depuis, int32_t Nombre) {
  // Debut is the caller's variable and must be set before Executer, since the handler reads its
  // starting line from it.
  Debut = std::max(Depuis, 0);
  Attente.SetTexte("Enregistrement en cours...");
  Attente.SetPosition(0);
  Attente.SetValeurMax(std::max(Nombre - Debut - 1, 0));
  Attente.Executer();
}

void TCalculEmprunt::Enregistrer(int32_t DepuisLigne) {
  EnregistrerSousAttente(AttenteEnregistrer, NumDebEnregistrer, DepuisLigne, ListeAmort.Count());
}

// Updates the lines whose code still exists in the table and inserts the others, starting at
// NumDebEnregistrer. The position in the list is written as AM_NUMERO.
void TCalculEmprunt::EcrireLignes() {
  const KELValSQL& v = KELValSQLJet::Instance();
  const auto bo = [&v](bool B) { return v.Booleen(B); };
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
  int32_t prochain = -1;
  for (int32_t i = NumDebEnregistrer; i < ListeAmort.Count(); ++i) {
    AttenteEnregistrer.SetPosition(i - NumDebEnregistrer);
    TLigneAmort& l = ListeAmort[i];
    const std::string valeurs[][2] = {
        {"AM_NUMERO", std::to_string(i)},
        {"AM_DATE", v.LaDate(l.Am_Date)},
        {"AM_DATE_MOD", bo(l.Am_Date_Mod)},
        {"AM_MT_ECHEANCE", KELValSQL::Monnaie(l.Am_Mt_Echeance)},
        {"AM_MT_ECHEANCE_MOD", bo(l.Am_Mt_Echeance_Mod)},
        {"AM_TX_INT", KELValSQL::Double(l.Am_Tx_Int)},
        {"AM_TX_INT_MOD", bo(l.Am_Tx_Int_Mod)},
        {"AM_MT_INT", KELValSQL::Monnaie(l.Am_Mt_Int)},
        {"AM_MT_INT_MOD", bo(l.Am_Mt_Int_Mod)},
        {"AM_TX_ASSUR", KELValSQL::Double(l.Am_Tx_Assur)},
        {"AM_TX_ASSUR_MOD", bo(l.Am_Tx_Assur_Mod)},
        {"AM_MT_ASSUR", KELValSQL::Monnaie(l.Am_Mt_Assur)},
        {"AM_MT_ASSUR_MOD", bo(l.Am_Mt_Assur_Mod)},
        {"EMP_NUMERO", v.Texte(Parent.Emp_Numero)},
        {"AM_TYPE", std::to_string(static_cast<int>(l.Am_Type))},
        {"AM_TX_COM", KELValSQL::Double(l.Am_Tx_Com)},
        {"AM_TX_COM_MOD", bo(l.Am_Tx_Com_Mod)},
        {"AM_MT_COM", KELValSQL::Monnaie(l.Am_Mt_Com)},
        {"AM_MT_COM_MOD", bo(l.Am_Mt_Com_Mod)},
    };
    // A code alone is not enough: the row may have gone since loading, and an UPDATE would then
    // change nothing and lose the line.
    const bool existe =
        l.Am_Code != 0 && KELBdd::ExisteValeur(BaseRevision, "AMORTISSEMENT", "AM_CODE", l.Am_Code);
    if (existe) {
      std::string sql;
      for (const auto& c : valeurs) sql += (sql.empty() ? "" : ", ") + c[0] + " = " + c[1];
      KELBdd::ExecuterSQL(BaseRevision,
                          "UPDATE AMORTISSEMENT SET " + sql + " WHERE AM_CODE = " + std::to_string(l.Am_Code));
      continue;
    }
    // The key is a plain integer: the rows are numbered after the highest one.
    if (prochain < 0) {
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseRevision, "SELECT MAX(AM_CODE) FROM AMORTISSEMENT");
      prochain = q->Eof() || q->Fields()[0]->IsNull() ? 1 : emprunt::Entier(*q->Fields()[0]) + 1;
    }
    std::string colonnes = "AM_CODE", sql = std::to_string(prochain);
    for (const auto& c : valeurs) {
      colonnes += ", " + c[0];
      sql += ", " + c[1];
    }
    KELBdd::ExecuterSQL(BaseRevision, "INSERT INTO AMORTISSEMENT (" + colonnes + ") VALUES (" + sql + ")");
    // Keeping the new code on the line makes the next save an update instead of a second
    // insertion.
    l.Am_Code = prochain++;
  }
  bloc.Terminer();
}

// ---- Changing one value -------------------------------------------------------------------------------------

TChampAmortissement TCalculEmprunt::ChampToEnum(const std::string& Champ) {
  // The position in this table is cast to the enum, so both must keep the same order. The
  // comparison ignores the case of Champ.
  static const char* const Noms[] = {
      "AM_CODE", "AM_NUMERO", "AM_DATE", "AM_DATE_MOD", "AM_MT_ECHEANCE", "AM_MT_ECHEANCE_MOD", "AM_TX_INT",
      "AM_TX_INT_MOD", "AM_MT_INT", "AM_MT_INT_MOD", "AM_TX_ASSUR", "AM_TX_ASSUR_MOD", "AM_MT_ASSUR",
      "AM_MT_ASSUR_MOD", "EMP_NUMERO", "AM_TYPE", "AM_TX_COM", "AM_TX_COM_MOD", "AM_MT_COM", "AM_MT_COM_MOD"};
  for (size_t i = 0; i < std::size(Noms); ++i)
    if (UpperCase(Champ) == Noms[i]) return static_cast<TChampAmortissement>(i);
  throw EGestion(Format("Le champ \"%s\" n'est pas géré!", Champ));
}

// Sets one value on a line, carries the effect down to the last line and saves. MajCascade also
// puts the value on the later payment lines; without it they keep their own terms and just follow
// the new balance. A field that is not a payment, rate or amount, or a line out of range, is
// ignored without an error.
void TCalculEmprunt::ModifierValeurChamp(int32_t Ligne, TChampAmortissement Champ, double Valeur, bool MajCascade) {
  switch (Champ) {
    case tcaAm_Mt_Echeance: case tcaAm_Tx_Int: case tcaAm_Mt_Int: case tcaAm_Tx_Assur: case tcaAm_Mt_Assur:
    case tcaAm_Tx_Com: case tcaAm_Mt_Com: break;
    default: return;
  }
  if (Ligne < 0 || Ligne >= ListeAmort.Count()) return;
  Parent.Rafraichir();
  const bool amortConstant = Parent.Emp_Mode_Calc == tmAmortisementConstant;
  const Currency valeur = QuatreDecimales(Valeur);
  const int32_t premiere = NumPremEcheanceAmort();
  for (int32_t i = Ligne; i < ListeAmort.Count(); ++i) {
    TLigneAmort& l = ListeAmort[i];
    const Currency precedent = i <= 1 ? Parent.Emp_Mt_Debloc_Initial : ListeAmort[i - 1].ResteDu;
    const bool estLigne = i == Ligne;
    const bool appliquer = estLigne || MajCascade;
    // Later drawdowns and early repayments take no part of the change; their balance is moved on
    // so that the next payment starts from the right amount.
    if (!estLigne && l.Am_Type != teaAmortissement) {
      l.ResteDu = Arrondi(precedent - l.Am_Mt_Capital_Remb + l.DeblocMultiple - l.RembAnticipe);
      l.Am_Mt_Echeance_Mod = true;
      continue;
    }
    // The loan is already paid off at this point, so the line is emptied. A drawdown on it can
    // still raise the balance for the lines after it.
    if (precedent <= Currency()) {
      l.Am_Mt_Echeance = l.Am_Mt_Int = l.Am_Mt_Assur = l.Am_Mt_Com = l.Am_Mt_Capital_Remb = Currency();
      l.Am_Tx_Int = l.Am_Tx_Assur = l.Am_Tx_Com = 0;
      l.ResteDu = Arrondi(precedent + l.DeblocMultiple - l.RembAnticipe);
      continue;
    }
    l.FraisDossier = Parent.Emp_Frais_Prem_Echeance && i == premiere ? Parent.Emp_Mt_Frais : Currency();
    const auto recalcInt = [&] {
      l.Am_Mt_Int = MontantAuTaux(precedent, l.Am_Tx_Int);
      l.Am_Mt_Int_Mod = true;
    };
    const auto recalcAssur = [&] {
      // A fixed insurance does not depend on the balance, so it keeps its amount; the commission
      // below follows the same rule.
      if (Parent.AssuranceFixe()) return;
      l.Am_Mt_Assur = MontantAuTaux(precedent, l.Am_Tx_Assur);
      l.Am_Mt_Assur_Mod = true;
    };
    const auto recalcCom = [&] {
      if (Parent.CommissionFixe()) return;
      l.Am_Mt_Com = MontantAuTaux(precedent, l.Am_Tx_Com);
      l.Am_Mt_Com_Mod = true;
    };
    const auto recalcCapital = [&] {
      l.Am_Mt_Capital_Remb = Arrondi(l.Am_Mt_Echeance - (l.Am_Mt_Int + l.Am_Mt_Assur + l.FraisDossier + l.Am_Mt_Com));
      l.Am_Mt_Capital_Remb_Mod = true;
    };
    const auto recalcEcheance = [&] {
      RecalculerEcheanceLigne(l);
      l.Am_Mt_Echeance_Mod = true;
    };
    // The three rate/amount pairs, by field.
    struct TPaire {
      double* Taux;
      bool* TauxMod;
      Currency* Montant;
      bool* MontantMod;
      std::function<void()> Recalculer;
    };
    TPaire interet{&l.Am_Tx_Int, &l.Am_Tx_Int_Mod, &l.Am_Mt_Int, &l.Am_Mt_Int_Mod, recalcInt};
    TPaire assur{&l.Am_Tx_Assur, &l.Am_Tx_Assur_Mod, &l.Am_Mt_Assur, &l.Am_Mt_Assur_Mod, recalcAssur};
    TPaire com{&l.Am_Tx_Com, &l.Am_Tx_Com_Mod, &l.Am_Mt_Com, &l.Am_Mt_Com_Mod, recalcCom};
    TPaire* champ = nullptr;
    TPaire* autres[2] = {nullptr, nullptr};
    bool taux = false;
    switch (Champ) {
      // A rate and its amount share one pair; the fallthrough selects it, and taux alone records
      // which of the two was entered.
      case tcaAm_Tx_Int: taux = true; [[fallthrough]];
      case tcaAm_Mt_Int: champ = &interet; autres[0] = &assur; autres[1] = &com; break;
      case tcaAm_Tx_Assur: taux = true; [[fallthrough]];
      case tcaAm_Mt_Assur: champ = &assur; autres[0] = &interet; autres[1] = &com; break;
      case tcaAm_Tx_Com: taux = true; [[fallthrough]];
      case tcaAm_Mt_Com: champ = &com; autres[0] = &interet; autres[1] = &assur; break;
      default: break;
    }
    if (Champ == tcaAm_Mt_Echeance) {
      if (!amortConstant && appliquer) {
        // The value entered excludes the fee: 500 on the first payment with a fee of 100 is kept
        // as 600.
        l.Am_Mt_Echeance = Arrondi(valeur + l.FraisDossier);
        l.Am_Mt_Echeance_Mod = true;
        // The edited line keeps its interest, insurance and commission, as the balance before it
        // has not moved. On later lines that balance has changed, so they are recalculated before
        // the capital takes the remainder.
        if (!estLigne) {
          recalcInt();
          recalcAssur();
          recalcCom();
        }
        recalcCapital();
      } else if (!amortConstant) {
        recalcInt();
        recalcAssur();
        recalcCom();
        recalcCapital();
      }
    } else if (taux) {
      // With constant capital, a new rate changes the payment and not the capital. The balances
      // stay the same, so without the cascade the later lines need no work.
      if (amortConstant) {
        if (appliquer) {
          *champ->Taux = Valeur;
          *champ->TauxMod = true;
          champ->Recalculer();
          recalcEcheance();
        }
      } else {
        if (appliquer) {
          *champ->Taux = Valeur;
          *champ->TauxMod = true;
        }
        if (!estLigne) {
          autres[0]->Recalculer();
          autres[1]->Recalculer();
        }
        champ->Recalculer();
        recalcCapital();
      }
    } else {
      // The amount rules and the rate follows from it, 50 on a balance of 1000 giving 5. The
      // rate's flag is cleared because it was derived, not entered.
      if (appliquer) {
        *champ->Montant = Arrondi(valeur);
        *champ->MontantMod = true;
        *champ->Taux = TauxDuMontant(*champ->Montant, precedent);
        *champ->TauxMod = false;
      }
      if (amortConstant) {
        if (appliquer) recalcEcheance();
      } else {
        if (!appliquer) champ->Recalculer();
        if (!estLigne) {
          autres[0]->Recalculer();
          autres[1]->Recalculer();
        }
        recalcCapital();
      }
    }
    // The last line settles the balance exactly, and no earlier line may repay more than is due;
    // the payment is then rebuilt from its parts.
    if (i == ListeAmort.Count() - 1 || l.Am_Mt_Capital_Remb > precedent) {
      l.Am_Mt_Capital_Remb = precedent;
      l.Am_Mt_Echeance = Arrondi(l.Am_Mt_Capital_Remb + l.Am_Mt_Int + l.Am_Mt_Assur + l.Am_Mt_Com);
    }
    l.ResteDu = Arrondi(precedent - l.Am_Mt_Capital_Remb + l.DeblocMultiple - l.RembAnticipe);
  }
  // Lines before Ligne have not been touched, so saving starts there.
  Enregistrer(Ligne);
}

}  // namespace kel
