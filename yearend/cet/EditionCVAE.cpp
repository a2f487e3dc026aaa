// The CVAE statement's figures and captions (see EditionCVAE.h).
#include "yearend/cet/EditionCVAE.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELDateHeure.h"
#include "foundation/Conversions.h"
#include "foundation/log/EGestion.h"
#include "yearend/cet/CalculCVAE.h"
#include "yearend/cet/ServicesCET.h"

namespace kel {

namespace {

using I128Ed = __int128;
// The arithmetic below works on raw integers, this many to the euro, so that roundings are exact
// and do not depend on floating point.
constexpr int64_t EchelleEd = Currency::Echelle;

// The intermediate results have 128 bits; one that no longer fits the 64 bits of an amount raises
// an exception instead of being truncated.
Currency MontantEd(I128Ed Brut) {
  if (Brut > INT64_MAX || Brut < INT64_MIN)
    throw EGestion("Dépassement de capacité dans le calcul de la CVAE : aucun montant n'est enregistré.");
  return Currency::DepuisBrut(static_cast<int64_t>(Brut));
}
// Num / Den in raw units, rounded half away from zero to Unite raw units.
Currency ArrondiEd(I128Ed Num, I128Ed Den, int64_t Unite) {
  // The sign is moved to the numerator, as the rounding below takes its direction from Num alone.
  // Den must not be 0.
  if (Den < 0) {
    Num = -Num;
    Den = -Den;
  }
  const I128Ed d = Den * Unite;
  // Integer division truncates toward zero and the remainder takes the sign of Num, hence its
  // absolute value before the comparison with half the divisor.
  I128Ed q = Num / d, r = Num % d;
  if (r < 0) r = -r;
  // An exact half moves away from zero: to the euro, 2.50 gives 3 and -2.50 gives -3.
  if (2 * r >= d) q += Num < 0 ? -1 : 1;
  return MontantEd(q * Unite);
}
Currency A(Currency c) { return ArrondiEd(c.Brut(), 1, EchelleEd); }
// Amount and rate are both raw, so their product carries the scale twice; dividing by 100 times
// the scale removes one and applies the percentage. 10 000 at 0.75 gives 75. The rate is first
// converted to a Currency and keeps only its decimals.
Currency PctEd(Currency x, double Taux) {
  return ArrondiEd(I128Ed(x.Brut()) * Currency::DepuisDouble(Taux).Brut(), I128Ed(100) * EchelleEd, EchelleEd);
}
Currency PctEd(Currency x, Currency Taux) { return ArrondiEd(I128Ed(x.Brut()) * Taux.Brut(), I128Ed(100) * EchelleEd, EchelleEd); }
// Added in 128 bits, so only the final sum has to fit an amount, not the partial ones.
Currency SommeEd(std::initializer_list<Currency> l) {
  I128Ed s = 0;
  for (Currency c : l) s += c.Brut();
  return MontantEd(s);
}
Currency EurEd(int64_t e) { return Currency::DepuisEntier(e); }

std::string DuEd(TDateTime X, TDateTime Y) { return "du " + DateToStr(X) + " au " + DateToStr(Y); }

}  // namespace

// Each column is computed on its own, in a fixed order as each step feeds the next: reference
// turnover, capped value added, rate, contribution, abatement, deductions, minimum, additional
// tax, fees and total. Only the first two columns go on to the share of the exercise and the
// balance against the instalments.
std::array<TResultatEditionCVAE, 3> CalculerEditionCVAE(const TDonneesEditionCVAE& D) {
  std::array<TResultatEditionCVAE, 3> res;
  int32_t miny = 0, maxy = 0;
  if (!D.TauxTaxeAdd.empty()) {
    miny = D.TauxTaxeAdd.begin()->first;
    maxy = D.TauxTaxeAdd.rbegin()->first;
  }
  for (size_t k = 0; k < 3; ++k) {
    const TColonneEditionCVAE& c = D.Colonnes[k];
    TResultatEditionCVAE& r = res[k];
    const int32_t y = c.Annee;
    const Currency min = CotisationMinimumCVAE(y);
    // Not rounded: to the fourth decimal of the currency.
    if (c.Mois != 0) r.CAref = ArrondiEd(I128Ed(c.CA.Brut()) * 12, c.Mois, 1);
    // The cap is 80 % of the turnover up to 7 600 000 inclusive and 85 % above, on the turnover
    // entered, not the one brought to twelve months. With 1 000 000 of turnover, a value added of
    // 850 000 is held at 800 000.
    const Currency cap = ArrondiEd(I128Ed(A(c.CA).Brut()) * (c.CA <= EurEd(7600000) ? 80 : 85), 100, EchelleEd);
    r.VAret = A(c.VA) <= cap ? A(c.VA) : cap;
    const Currency cagr = A(c.CAGR);
    // The group's turnover replaces the company's from 7 630 000 only, and only to find the rate;
    // the abatement and the minimum keep CAref.
    const Currency base = D.Groupe && cagr >= EurEd(7630000) ? cagr : r.CAref;
    r.Taux = CalculTauxCVAE(y, A(base));
    r.Cotis = PctEd(r.VAret, r.Taux);
    // CAref is the turnover brought to twelve months: 300 000 over 6 months gives 600 000. A month
    // count of 0 skips that division, and a zero CAref gives no abatement.
    if (r.CAref == Currency() || r.CAref >= EurEd(2000000)) {
      r.Abatt = Currency();
    } else {
      const Currency d = AbattementCVAE(y);
      // Limited to the contribution itself, so that the abatement cannot turn a positive
      // contribution negative.
      r.Abatt = r.Cotis < d ? A(r.Cotis) : d;
    }
    r.ApAbatt = A(SommeEd({r.Cotis, -r.Abatt}));
    r.ExoRed = A(SommeEd({r.ApAbatt, -c.CFE, -c.EXO, -c.REDUC}));
    // No minimum under 500 000 of reference turnover, nor when nothing remains after deductions
    // and VAIntegrExo is set. Otherwise the minimum applies once ExoRed falls below it, including
    // when the deductions make it negative.
    if (r.CAref < EurEd(500000) || (r.ExoRed == Currency() && D.VAIntegrExo))
      r.Mini = Currency();
    else
      r.Mini = r.ExoRed < min ? min : Currency();
    const auto ta = D.TauxTaxeAdd.find(y);
    // A year without a rate of its own gets no additional tax, even between the first and last
    // years known; an empty table gives none at all.
    if (y >= miny && y <= maxy && ta != D.TauxTaxeAdd.end() && D.GestionTaxeAdd) {
      const Currency b = r.Mini != Currency() ? r.Mini : r.ExoRed;
      r.TA = PctEd(b, ta->second);
    }
    // Fees stop with the year 2023. Their base includes the additional tax, which must therefore
    // be computed before.
    if (y < 2023)
      r.Frais = PctEd(SommeEd({r.ExoRed >= min ? r.ExoRed : r.Mini, r.TA}), D.TauxFraisGestion);
    if (D.GestionContribComplementaire && y == 2025) r.CC = PctEd(A(r.ExoRed), D.TauxContribComplementaire);
    // Below the minimum, Mini takes the place of ExoRed, and it may be 0. Each term is rounded
    // before the addition, so the total equals the sum of the rounded terms.
    r.Total = SommeEd({A(r.ExoRed >= min ? r.ExoRed : r.Mini), A(r.TA), A(r.Frais), A(r.CC)});
    if (k < 2) {
      const Currency tot = r.Total > Currency() ? r.Total : Currency();
      r.CotisationTotale = A(tot);
      // The first column is always prorated in twelfths, the second only when the flag asks for
      // it: a total of 1200 over 9 months gives 900.
      if (k == 0 || D.AffichageProratiserN_1)
        r.Part = ArrondiEd(I128Ed(c.Prorata) * tot.Brut(), 12, EchelleEd);
      else
        r.Part = A(tot);
      const Currency diff = SommeEd({r.Part, -c.Acompte});
      // One side only is filled: a share of 900 against 1000 of instalments gives a prepaid charge
      // of 100, and equality gives 0 on that same side.
      if (diff > Currency())
        r.ChargePayer = A(diff);
      else
        r.ChargeConstAva = A(-diff);
    }
  }
  return res;
}

// The captions of step 1 are defaults: step 2 overwrites them when an exercise N-1 exists and the
// years match one of its cases, and step 3 copies the result, so it must come last.
TLibellesEditionCVAE LibellesEditionCVAE(const TCalendrierCVAE& C) {
  TLibellesEditionCVAE l;
  const int32_t a = KELDateHeure::Annee(C.FinN), b = KELDateHeure::Annee(C.FinN1), c = KELDateHeure::Annee(C.DebN1), r = KELDateHeure::Annee(C.Revision);
  const int32_t debN = KELDateHeure::Annee(C.DebN);
  const char* const pas = "Pas d'exercice";
  l.AffichageProratiserN_1 = a != r;
  // Step 1.
  const TDateTime debutCivil = debN < r ? EncodeDate(r, 1, 1) : C.DebN;
  // An exercise begun before the revision year is counted from 1 January of that year, as the
  // column covers a civil period.
  l.Colonnes[0] = DuEd(debutCivil, C.Revision);
  const bool n1 = debN < r || C.DebN1 != 0;
  if (!n1) {
    l.Colonnes[1] = pas;
    l.AcompteN_1Imprime = false;
  } else {
    l.Colonnes[1] = "Exercice N-1";
  }
  bool n2 = false;
  if (debN == r) n2 = (C.DebN1 != 0 && b - c >= 1) || C.DebN2 != 0;
  else if (debN == r - 1) n2 = C.DebN1 != 0;
  else n2 = true;
  l.Colonnes[2] = n2 ? "Exercice N-2" : pas;
  // Step 2: an exercise that does not exist reads "Pas d'exercice".
  const auto ex = [&](TDateTime Deb, TDateTime Fin) { return Deb == 0 ? std::string(pas) : DuEd(Deb, Fin); };
  if (C.DebN1 != 0) {
    if (a - b == 1) {
      l.Colonnes = {DuEd(C.DebN, C.Revision), ex(C.DebN1, C.FinN1), ex(C.DebN2, C.FinN2)};
    } else if (a == b && b - c == 1) {
      // Two exercises end in the same year, such as 01/07/2023 to 30/06/2024 then 01/07/2024 to
      // 31/12/2024: the columns start from N-1, and N goes to SecondN.
      l.Colonnes = {ex(C.DebN1, C.FinN1), ex(C.DebN2, C.FinN2), ex(C.DebN3, C.FinN3)};
      l.SecondN = DuEd(C.DebN, C.Revision);
    } else if (a - b == 2 && r == a) {
      // A long exercise N is cut at 1 January: from 01/01/2023 to 31/12/2024, the first column
      // takes 2024 and the second 2023.
      l.Colonnes = {DuEd(EncodeDate(a, 1, 1), C.Revision), DuEd(C.DebN, EncodeDate(a - 1, 12, 31)), ex(C.DebN1, C.FinN1)};
    } else if (a == b && b - c == 2) {
      l.Colonnes = {DuEd(EncodeDate(b, 1, 1), C.FinN1), DuEd(C.DebN1, EncodeDate(b - 1, 12, 31)), ex(C.DebN1, C.FinN1)};
      l.SecondN = DuEd(C.DebN, C.Revision);
    } else if (a - b == 2) {
      l.Colonnes[0] = DuEd(EncodeDate(a, 1, 1), EncodeDate(a, 1, 1));
      l.Colonnes[1] = DuEd(C.DebN, C.Revision);
    }
  }
  // Step 3.
  l.PeriodeCivileN_1 = l.Colonnes[1];
  // SecondN is filled only when exercise N has no column of its own; it then gives the period of
  // N.
  l.PeriodeCivileN = l.SecondN.empty() ? l.Colonnes[0] : l.SecondN;
  return l;
}

std::optional<TDonneesEditionCVAE> LireDonneesEditionCVAE() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM CET_CVAE");
  q->First();
  if (q->Eof()) return std::nullopt;
  TDonneesEditionCVAE d;
  const int32_t y = KELDateHeure::Annee(FinExercice());
  for (int k = 0; k < 3; ++k) {
    TColonneEditionCVAE& c = d.Colonnes[k];
    // The suffix is the column number, not a year offset: "CVAE_VA_N1" is the year of the end of
    // the exercise, N2 the year before and N3 two years before.
    const std::string n = std::to_string(k + 1);
    const auto mt = [&](const char* P) { return q->FieldByName(std::string(P) + n).AsCurrency(); };
    c.Annee = y - k;
    c.VA = mt("CVAE_VA_N");
    c.CA = mt("CVAE_CA_N");
    c.CAGR = mt("CVAE_CAGR_N");
    c.CFE = mt("CVAE_CFE_N");
    c.EXO = mt("CVAE_EXO_N");
    c.REDUC = mt("CVAE_REDUC_SUPP_N");
    c.Mois = q->FieldByName("CVAE_CA_REF_PRO_N" + n).AsInteger();
    if (k < 2) {
      c.Prorata = q->FieldByName("CVAE_PRORATA_N" + n).AsInteger();
      c.Acompte = mt("CVAE_ACOMPTE_VER_N");
    }
  }
  d.Groupe = EstMereGroupe() || EstFilialeGroupe();
  d.GestionTaxeAdd = GestionTaxeAdditionnelleCET();
  d.VAIntegrExo = LireBooleenParametreCET("CET_VA_INTEGR_EXO");
  d.GestionContribComplementaire = LireBooleenParametreCET("CET_GESTION_CONTRIB_COMPLEMENTAIRE");
  std::unique_ptr<TKELQuery> t = KELBdd::CreerRequete("DB_C_REVISION", "SELECT CTA_MILLESIME, CTA_TAXE FROM CET_TAXE_ADD");
  // Rows without a year are skipped, and for a year present twice the last row read wins.
  for (t->First(); !t->Eof(); t->Next())
    if (!t->FieldByName("CTA_MILLESIME").IsNull())
      d.TauxTaxeAdd[t->FieldByName("CTA_MILLESIME").AsInteger()] = t->FieldByName("CTA_TAXE").AsFloat();
  d.TauxFraisGestion = LireTauxParametreCET("CET_PARAM", "CET_FRAIS_GESTION");
  d.TauxContribComplementaire = LireTauxParametreCET("CET_PARAM", "CET_TAUX_CONTRIB_COMPLEMENTAIRE");
  d.AffichageProratiserN_1 = KELDateHeure::Annee(FinExercice()) != KELDateHeure::Annee(DateRevision());
  d.AfficherFraisGestion = KELDateHeure::Annee(DebutExercice()) <= 2022;
  return d;
}

}  // namespace kel
