// The exceptional contributions (see ContributionExcepIS.h).
#include "yearend/corporatetax/instalments/ContributionExcepIS.h"

#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "yearend/corporatetax/AcomptesIS.h"
#include "yearend/corporatetax/ValeursExtraComptablesIS.h"
#include "yearend/corporatetax/tax/Releve2572IS.h"

namespace kel {

namespace {

// Turns the stored turnovers and bases of two contributions into rates, and saves the result
// twice: as text in the IS_BDX keys and as amounts in the month-0 extra-accounting values.
// LireContributionsExcep fills the structure; EcrireContributionsExcep stores the rates it is
// given without recomputing them, so code that changes CAGE must refresh TauxGE before saving.
// Whole-euro rounding applies to the turnover, to the computed contribution and to the
// extra-accounting bases, while the keys receive the bases and turnovers unrounded.
Currency Euros(Currency M) { return Currency::DepuisEntier(KELFormater::Arrondi(M)); }
Currency Valeur(const char* Cle) { return Currency::DepuisDouble(LireValeurTableIS(Cle)); }
void Ecrire(const char* Cle, const std::string& Texte) {
  InitialiserClesIS_BDX({Cle});
  EcrireCleIS_BDX(Cle, "IB_VALEUR", Texte);
}

}  // namespace

// The rate climbs in a straight line over the 100 million that follow a threshold, which avoids a
// jump. A turnover of 1,050,000,000 gives 20.6 × 50/100 = 10.3, and 3,050,000,000 gives 20.6 +
// 10.3 = 30.9.
double TauxContributionGrandesEntreprises(Currency ChiffreAffaires) {
  const int64_t ca = KELFormater::Arrondi(ChiffreAffaires);
  constexpr int64_t milliard = 1000000000, cent = 100000000;
  double taux = 0;
  if (ca < milliard)
    taux = 0;
  else if (ca < milliard + cent)
    taux = 20.6 * static_cast<double>(ca - milliard) / cent;
  else if (ca < 3 * milliard)
    taux = 20.6;
  else if (ca == 3 * milliard)
    taux = 41.2;
  else if (ca < 3 * milliard + cent)
    taux = 20.6 + 20.6 * static_cast<double>(ca - 3 * milliard) / cent;
  else
    taux = 41.2;
  // The round trip through Currency cuts the sliding rate to four decimals, for example 2.54320967
  // to 2.5432.
  return Currency::DepuisDouble(taux).EnDouble();
}

Currency MontantContributionExcep(Currency Base, double Taux) {
  return Euros(Currency::DepuisDouble(static_cast<double>(KELFormater::Arrondi(Base)) * Taux / 100));
}

double TauxContributionTransportMaritime() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_REVISION", "SELECT CALC_TX_CONTRIB_EXCEP_TM FROM CALCUL_IMPOT", false);
  q->Open();
  if (q->Eof() || q->FieldByName("CALC_TX_CONTRIB_EXCEP_TM").IsNull()) return 0;
  std::string t = Trim(q->FieldByName("CALC_TX_CONTRIB_EXCEP_TM").AsString());
  double v = 0;
  if (TryStrToFloat(t, v)) return v;
  // The text may use the other decimal separator, so dots and commas are exchanged for a second
  // try. Text unreadable both ways gives 0.
  for (char& c : t)
    if (c == '.') c = ',';
    else if (c == ',') c = '.';
  return TryStrToFloat(t, v) ? v : 0;
}

TContributionsExcep LireContributionsExcep() {
  TContributionsExcep c;
  c.CAGE = Valeur("CGE_CA");
  c.BaseGE = Valeur("CGE_BASE");
  c.TauxGE = TauxContributionGrandesEntreprises(c.CAGE);
  c.CATM = Valeur("CTM_CA");
  c.BaseTM = Valeur("CTM_BASE");
  c.TauxTM = TauxContributionTransportMaritime();
  return c;
}

void EcrireContributionsExcep(const TContributionsExcep& C, bool Groupe) {
  Ecrire("CGE_BASE", CurrToStr(C.BaseGE));
  Ecrire("CGE_TAUX", FloatToStr(C.TauxGE));
  Ecrire("CGE_CA", CurrToStr(C.CAGE));
  Ecrire("CTM_BASE", CurrToStr(C.BaseTM));
  Ecrire("CTM_TAUX", FloatToStr(C.TauxTM));
  Ecrire("CTM_CA", CurrToStr(C.CATM));
  const std::string m = Groupe ? "M" : "";
  const Currency baseGE = Euros(C.BaseGE), baseTM = Euros(C.BaseTM);
  // 65C501 serves both contributions: the maritime base goes there only when the large-company
  // base rounds to zero.
  EcrireValeurExtraComptableMois(m + "65C501", 0, false, 0, baseGE != Currency() ? baseGE : baseTM);
  EcrireValeurExtraComptableMois(m + "65C502", 0, false, 0, baseGE);
  EcrireValeurExtraComptableMois(m + "65C503", 0, false, 0, Currency::DepuisDouble(C.TauxGE));
  EcrireValeurExtraComptableMois(m + "65C601", 0, false, 0, baseTM);
  EcrireValeurExtraComptableMois(m + "65C602", 0, false, 0, Currency::DepuisDouble(C.TauxTM));
}

}  // namespace kel
