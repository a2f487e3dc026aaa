// The temporary relief rules of the CET (see DegrevementTransitoireCET.h).
#include "yearend/cet/DegrevementTransitoireCET.h"

#include "foundation/KELDateHeure.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KELNombres.h"

namespace kel {

namespace {

// Tests whether the new taxes exceed the theoretical business tax enough to give a temporary
// relief, computes it, and spreads it over the imposition years. CalculerDegrevTemp gives the full
// relief, MontantAnneeDegrevTemp applies the rate of TauxDegrevTemp to it, and ColonnesDegrevTemp
// separately chooses the year columns and their periods from the dates alone. Nothing is kept
// between calls.
std::string PeriodeDT(TDateTime Du, TDateTime Au) { return KELFormater::Date(Du) + " au " + KELFormater::Date(Au); }

}  // namespace

TCalculDegrevTemp CalculerDegrevTemp(const TDonneesDegrevTemp& D) {
  TCalculDegrevTemp c;
  c.TotalCET = D.CFE + D.CVAE - D.Degrevement - D.PlafondVA;
  c.TotalTP = D.TP - D.Ajustement - D.PlafondTPVA + D.CotisMiniTP - D.CredImpTP;
  c.TotalTaxes = c.TotalCET + D.IFER;
  c.TPMajoree = Currency::DepuisDouble(c.TotalTP.EnDouble() * 110 / 100);
  c.VariationValeur = c.TotalTaxes - c.TotalTP;
  // A theoretical tax of 0 divides to 0: -100 %.
  c.VariationPourcent = Currency::DepuisDouble(DivisionSecurisee(c.TotalTaxes.EnDouble() * 100, c.TotalTP.EnDouble()) - 100);
  // Both conditions are tested before leaving, so that each one that fails has its text. The
  // limits themselves pass: 500 and 10 % are enough.
  if (c.VariationValeur < Currency::DepuisEntier(500)) c.ConditionValeur = "Le montant minimum de la variation doit être >= à 500 €";
  if (c.VariationPourcent < Currency::DepuisEntier(10)) c.ConditionPourcent = "La différence de la variation doit être >= à 10%";
  if (!c.ConditionValeur.empty() || !c.ConditionPourcent.empty()) {
    c.Ligne = "Les conditions ne sont pas remplies, il n'y a pas de dégrèvement à provisionner.";
    return c;
  }
  const Currency majoree = Currency::DepuisDouble(c.TotalTP.EnDouble() * 1.1);
  // The relief is what exceeds 110 % of the theoretical tax. For taxes of 12,000 against 10,000
  // the variation is 2,000 or 20 %, and the relief is 12,000 - 11,000 = 1,000. At exactly 10 % the
  // conditions hold but the relief is 0.
  c.Montant = c.TotalTaxes - majoree;
  c.Ligne = "Montant du dégrèvement à provisionner est égal à (" + KELFormater::Nombre(c.TotalTaxes, ktcMonnetaire) + " - " +
            KELFormater::Nombre(majoree, ktcMonnetaire) + ") soit " + KELFormater::Nombre(c.Montant, ktcMonnetaire);
  return c;
}

Currency TauxDegrevTemp(int32_t Annee) {
  switch (Annee) {
    case 2010: return Currency::DepuisEntier(100);
    case 2011: return Currency::DepuisEntier(75);
    case 2012: return Currency::DepuisEntier(50);
    case 2013: return Currency::DepuisEntier(25);
    default: return Currency();
  }
}

Currency MontantAnneeDegrevTemp(Currency Degrevement, int32_t Annee) {
  const Currency taux = TauxDegrevTemp(Annee);
  // A rate of 0 means "no rate for this year", not "no relief": 1,000 gives 500 for 2012 but stays
  // 1,000 for 2014.
  if (taux == Currency()) return Degrevement;
  return Currency::DepuisDouble(Degrevement.EnDouble() * taux.EnDouble() / 100);
}

TColonnesDegrevTemp ColonnesDegrevTemp(TDateTime Debut, TDateTime Fin, TDateTime Revision) {
  const int32_t s = KELDateHeure::Annee(Debut), e = KELDateHeure::Annee(Fin), r = KELDateHeure::Annee(Revision);
  TColonnesDegrevTemp c;
  if (s == r && r == e) {
    c.N = true;
    c.PeriodeN = PeriodeDT(Debut, Revision);
  } else if (s == r && r < e) {
    c.N_1 = true;
    c.PeriodeN_1 = PeriodeDT(Debut, Revision);
  } else if (s < r && r == e) {
    c.N = true;
    c.PeriodeN = PeriodeDT(EncodeDate(e, 1, 1), Revision);
    // The N-1 period begins with the exercise when it started the year before, and otherwise
    // covers the whole year before the revision. For s = 2010 and r = 2013, s + (3 - 1) = 2012
    // gives "01/01/2012 au 31/12/2012". Beyond three years only column N is shown.
    if (r - s == 1) {
      c.N_1 = true;
      c.PeriodeN_1 = PeriodeDT(Debut, EncodeDate(s, 12, 31));
    } else if (r - s == 2 || r - s == 3) {
      c.N_1 = true;
      c.PeriodeN_1 = PeriodeDT(EncodeDate(s + (r - s - 1), 1, 1), EncodeDate(s + (r - s - 1), 12, 31));
    }
  } else if (s < r && r + 1 == e && r - s <= 3) {
    c.N_1 = true;
    c.PeriodeN_1 = PeriodeDT(EncodeDate(r, 1, 1), Revision);
  }
  return c;
}

}  // namespace kel
