// Depreciation rates and coefficients (see TauxAmortissement.h).
#include "assets/engine/TauxAmortissement.h"

#include <cmath>

#include "assets/engine/OutilsImmoInternes.h"
#include "dossier/context/ContexteDossier.h"

namespace kel {

using namespace immo;

namespace {
// Counting loops stop there whatever the dates (a date of year 0 against today is some two thousand steps).
constexpr int32_t PasMax = 20000;
}  // namespace

Currency CoefficientDegressif(const std::string& Mode, Currency Duree, TDateTime DateAcquisition) {
  // The mode is only tested against these three texts, so the single character of the rate
  // functions must be turned into a string by the caller.
  if (Mode == "L" || Mode == "M" || Mode == "N") return Currency();
  int bande = -1;
  if (Duree >= Currency() && Duree <= Currency::DepuisEntier(4))
    bande = 0;
  else if (Duree > Currency::DepuisEntier(4) && Duree <= Currency::DepuisEntier(6))
    bande = 1;
  else if (Duree > Currency::DepuisEntier(6) && Duree <= Currency::DepuisEntier(99))
    bande = 2;
  // Still -1 here means a duration below 0 or above 99, since the bands leave no gap between 0 and
  // 99.
  if (bande < 0) return Currency();
  // In ten-thousandths, the Currency's own unit, so that the coefficients stay exact.
  static const int64_t k1996[] = {25000, 30000, 35000};
  static const int64_t k2001[] = {12500, 17500, 22500};
  static const int64_t kAutre[] = {15000, 20000, 25000};
  const int64_t* ligne = kAutre;
  // The 2001 row has no end date, so the supplement below is added to that row: 5 years acquired
  // on 15/06/2009 gives 1.75 + 0.5 = 2.25.
  if (DateAcquisition >= EncodeDate(1996, 2, 1) && DateAcquisition <= EncodeDate(1997, 1, 31))
    ligne = k1996;
  else if (DateAcquisition >= EncodeDate(2001, 1, 1))
    ligne = k2001;
  Currency coefficient = Currency::DepuisBrut(ligne[bande]);
  if (DateAcquisition >= EncodeDate(2008, 12, 4) && DateAcquisition <= EncodeDate(2009, 12, 31))
    coefficient += Currency::DepuisBrut(5000);
  return coefficient;
}

double TauxAmortissementBrut(char Mode, Currency Coeff, double Duree) {
  const double duree = Duree == 0 ? 1 : Duree;
  double taux = 0;
  if (Mode == 'D')
    taux = 100 / duree * Coeff.EnDouble();
  else if (Mode == 'L')
    taux = 100 / duree;
  // A declining plan of 1 year with coefficient 1.25 would give 125, which would write off more
  // than the base in a year.
  return taux > 100 ? 100 : taux;
}

Currency TauxAmortissement(char Mode, Currency Coeff, Currency Duree) {
  // The cap at 100 is already applied before the rounding. Straight line over 3 years gives
  // 33.333..., that is 333333 ten-thousandths, stored as 33.3333.
  const double taux = TauxAmortissementBrut(Mode, Coeff, Duree.EnDouble());
  // nearbyint rounds a tie to the even neighbour.
  return Currency::DepuisBrut(static_cast<int64_t>(std::nearbyint(taux * Currency::Echelle)));
}

TDateTime DateFinPlan(double Duree, TDateTime DateDebut) {
  const auto mois = static_cast<int64_t>(std::trunc(Duree * 12 + 0.5));
  int a = 0, m = 0, j = 0;
  DecodeDate(DateDebut, a, m, j);
  // Months are counted from zero so that division and remainder give year and month: March 2020
  // plus 60 months is 24302, so 2025, remainder 2, March.
  const int64_t total = static_cast<int64_t>(a) * 12 + (m - 1) + mois;
  const auto annee = static_cast<int>(total / 12);
  const auto moisFin = static_cast<int>(total % 12) + 1;
  // A plan of one month from 31/01/2023 falls on 28/02/2023, and the day taken off makes it end on
  // 27/02/2023.
  const int jour = std::min(j, JoursDuMois(annee, moisFin));
  return EncodeDate(annee, moisFin, jour) - 1;
}

int32_t NombreExercicesEcoules(bool MemeMois, TDateTime Reference, TDateTime DateDebut) {
  int ar = 0, mr = 0, jr = 0, ad = 0, md = 0, jd = 0;
  DecodeDate(Reference, ar, mr, jr);
  DecodeDate(DateDebut, ad, md, jd);
  TDateTime debut = DateDebut;
  // Moving the start up to the reference keeps the loop from running, so the count is 0: start
  // 10/03, reference 15/03 of the same year.
  if (MemeMois && ar == ad && mr == md && jr > 1 && jd < jr) debut = Reference;
  int32_t nombre = 0;
  TDateTime reference = Reference;
  const bool revisionApres = RevisionApresFinExercice();
  while (reference > debut && nombre < PasMax) {
    ++nombre;
    // Without a recorded start, the step goes a year back from the last date reached, not from
    // Reference. An exercise begun counts whole: from 01/01/2024 back to 01/07/2021 by years gives
    // 3.
    const TDateTime connu = DebutExerciceNMoins(nombre);
    reference = connu != 0 && !revisionApres ? connu : MemeJourAnnees(reference, -1);
  }
  return nombre;
}

int32_t NombreExercicesAVenir(TDateTime Depart, TDateTime Cible) {
  int32_t nombre = 0;
  TDateTime depart = Depart;
  // Reaching Cible exactly ends the count, and a Depart on or after Cible gives 0.
  while (depart < Cible && nombre < PasMax) {
    ++nombre;
    const TDateTime suivant = DebutExerciceNPlus(nombre);
    depart = suivant != 0 ? suivant : MemeJourAnnees(depart, 1);
  }
  return nombre;
}

// Taking the remainder makes both parts add up to the amount: 100 splits into 76.92 and 23.08.
Currency Majoration30Pct(Currency Montant) { return Montant - Arrondi(Montant.EnDouble() / 1.3); }

}  // namespace kel
