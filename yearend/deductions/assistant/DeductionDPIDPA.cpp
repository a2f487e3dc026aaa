// The farming deductions' computation (see DeductionDPIDPA.h).
#include "yearend/deductions/assistant/DeductionDPIDPA.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "booklet/engine/U_Generation.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELNombres.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

// Works out how much of a farm's profit can be deducted for the exercise, with the savings that go
// with it, and words the calculation for display. Preparer loads the periods, the schedule, the
// legal form, the length of the exercise and the booklet results, then calls Recalculer, which
// derives in turn the base, the ordinary ceiling, the increased ceiling and the deduction. These
// steps pass their figures on through the object's fields, so their order matters. The user's
// changes are written to the DEP_INFO table, to the current exercise's DPI_STOCK row or to the
// stored elements. The schedule functions are pure, and the text functions must be kept in line
// with them.
constexpr const char* BaseRevisionDEP = "DB_D_REVISION";

Currency Fois(Currency Montant, double Facteur) { return Currency::DepuisDouble(Montant.EnDouble() * Facteur); }
Currency Euros(int64_t Valeur) { return Currency::DepuisEntier(Valeur); }

// Twelve months return the value untouched, without a detour through floating point; six months
// halve it and a longer exercise raises it.
Currency Prorata(Currency Valeur, Currency Mois) {
  if (Mois == Euros(12)) return Valeur;
  return Currency::DepuisDouble(Valeur.EnDouble() * Mois.EnDouble() / 12);
}

// The name returned is pasted into SQL text, where a parameter cannot stand for a column, so it
// comes from this fixed list and another element type raises an exception.
const char* ColonneLigneN(TTypeElementDPIDPA Type) {
  switch (Type) {
    case tedMtDeduction: return "DS_MT_DEDUC";
    case tedMtPartDPIStock: return "DS_PART_DPI_STOCK";
    case tedMtPartDPIPartSoc: return "DS_PART_SOC";
    case tedMtPartDPA: return "DS_PART_DPA";
    case tedMtEpargne: return "DS_MT_EPARGNE";
    case tedSommeBancaire: return "DS_SOMME_BANCAIRE";
    case tedCreances: return "DS_CREANCES";
    case tedCtStockFourrage: return "DS_MT_CT_STOCK_FOURRAGE";
    case tedCtStockProdAnim: return "DS_MT_CT_STOCK_PROD_ANIM";
    default: throw EGestion("Cet élément n'est pas une valeur de l'exercice.");
  }
}

// The N row of DPI_STOCK, added with the year and month of the end of period 0 when there is none.
void AssurerLigneN(TDateTime FinPeriode0) {
  // The writers of the N row use a plain UPDATE, which would change nothing without a row; calling
  // this first gives them one. An existing row keeps its year and month.
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(BaseRevisionDEP, "SELECT DS_CODE FROM DPI_STOCK WHERE DS_INDICE_EXERCICE = 0");
  if (!q->Eof()) return;
  int a = 0, m = 0, j = 0;
  DecodeDate(FinPeriode0, a, m, j);
  std::unique_ptr<TKELQuery> i = KELBdd::CreerRequete(
      BaseRevisionDEP, "INSERT INTO DPI_STOCK (DS_ANNEE, DS_MOIS, DS_INDICE_EXERCICE) VALUES (:ANNEE, :MOIS, 0)", false);
  i->ParamByName("ANNEE").SetAsInteger(a);
  i->ParamByName("MOIS").SetAsInteger(m);
  i->ExecSQL();
}

}  // namespace

// Palier holds the lower bounds of the bands and Montant the annual amount reached at the same
// bound. In the first schedule 27,000 + 30% of (50,000 - 27,000) gives the 33,900 found at the
// second bound. The end of the period picks the schedule, so an exercise closing on 31/12/2023
// takes the second one.
TBaremeDEP BaremeDEP(TDateTime FinPeriode0) {
  const TDateTime fin = std::floor(FinPeriode0);
  if (fin < EncodeDate(2023, 1, 1)) return {{27000, 50000, 75000, 100000}, {27000, 33900, 38900, 41400}};
  if (fin < EncodeDate(2024, 1, 1)) return {{28612, 52985, 79478, 105970}, {28612, 35924, 41222, 43872}};
  if (fin < EncodeDate(2025, 1, 1)) return {{32608, 60385, 90579, 120771}, {32608, 40942, 46979, 50000}};
  return {{32990, 61092, 91639, 122184}, {32990, 41421, 47529, 50585}};
}

// A profit equal to a bound belongs to the band above it. With the first schedule, 60,000 gives
// 33,900 + 0.2 x 10,000 = 35,900, or 17,950 for a six-month exercise. A negative profit would come
// back as it is, so the caller passes zero instead.
Currency CalculerMontantAnnuel(const TBaremeDEP& B, Currency Mois, Currency b) {
  const auto& P = B.Palier;
  const auto& M = B.Montant;
  Currency v;
  if (b < Euros(P[0]))
    v = b;
  else if (b < Euros(P[1]))
    v = Euros(M[0]) + Fois(b - Euros(P[0]), 0.3);
  else if (b < Euros(P[2]))
    v = Euros(M[1]) + Fois(b - Euros(P[1]), 0.2);
  else if (b < Euros(P[3]))
    v = Euros(M[2]) + Fois(b - Euros(P[2]), 0.1);
  else
    v = Euros(M[3]);
  return Prorata(v, Mois);
}

// Here a is the number of associates. Below the first bound the profit itself is the amount
// whatever a is; above it, no associate gives zero and one associate gives the ordinary schedule.
// Two associates get twice the one-associate amount in the upper bands: with the first schedule,
// 80,000 gives 2 x 38,900 + 0.2 x 5,000 = 78,800. Where no formula applies, the whole profit is
// taken. The result can exceed the profit, which the caller caps.
Currency CalculerMontantAnnuelMajore(const TBaremeDEP& B, int32_t a, Currency Mois, Currency b, TDateTime FinPeriode0) {
  const auto& P = B.Palier;
  const auto& M = B.Montant;
  Currency v;
  if (b < Euros(P[0]))
    v = b;
  else if (a <= 0)
    v = Currency();
  else if (b < Euros(P[1]))
    v = a == 1 ? Euros(M[0]) + Fois(b - Euros(P[0]), 0.3) : b;
  else if (b < Euros(P[2]))
    v = a == 1                                                      ? Euros(M[1]) + Fois(b - Euros(P[1]), 0.2)
        : a == 2 && std::floor(FinPeriode0) > EncodeDate(2024, 1, 1) ? Euros(2 * M[1]) + Fois(b - Euros(P[1]), 0.4)
                                                                     : b;
  else if (b < Euros(P[3]))
    v = a == 1 ? Euros(M[2]) + Fois(b - Euros(P[2]), 0.1) : a == 2 ? Euros(2 * M[2]) + Fois(b - Euros(P[2]), 0.2) : b;
  else
    v = Euros(M[3] * a);
  return Prorata(v, Mois);
}

namespace {

// "#,###": thousands grouped by the settings' separator, no decimals.
std::string Milliers(int64_t v) {
  const std::string s = std::to_string(v < 0 ? -v : v);
  std::string r;
  for (size_t i = 0; i < s.size(); ++i) {
    // A space goes in wherever the digits still to copy are a multiple of three: 1234567 becomes 1
    // 234 567.
    if (i > 0 && (s.size() - i) % 3 == 0) r += ' ';
    r += s[i];
  }
  return (v < 0 ? "-" : "") + r;
}

std::string Bande(int64_t Montant, const char* Taux, int64_t Palier, Currency Benefice) {
  return Milliers(Montant) + Format(" + [%s x (%s - ", Taux, MontantTexteDPIDPA(Benefice)) + Milliers(Palier) + ")]";
}

}  // namespace

// The bounds and amounts come from the schedule received, but the 30, 20 and 10% are literal text:
// a change to the factors in CalculerMontantAnnuel has to be repeated here.
std::string TexteBaremeMontantAnnuel(const TBaremeDEP& B) {
  const auto& P = B.Palier;
  const auto& M = B.Montant;
  return "Valeur annuelle déterminée selon le montant du bénéfice imposable de l'exercice. Si la durée de l'exercice est différente de 12 "
         "mois, application d'un calcul prorata temporis selon la durée de l'exercice en mois.\r\nBarème de calcul :\r\nBénéfice < " +
         Milliers(P[0]) + "   valeur annuelle = bénéfice" + "\r\n" + Milliers(P[0]) + " =< Bénéfice <   " + Milliers(P[1]) +
         "  valeur annuelle = " + Milliers(M[0]) + " + [30% x (Bénéfice - " + Milliers(P[0]) + ")]" + "\r\n" + Milliers(P[1]) +
         " =< Bénéfice <   " + Milliers(P[2]) + "  valeur annuelle = " + Milliers(M[1]) + " + [20% x (Bénéfice - " + Milliers(P[1]) + ")]" +
         "\r\n" + Milliers(P[2]) + " =< Bénéfice < " + Milliers(P[3]) + "  valeur annuelle = " + Milliers(M[2]) + " + [10% x (Bénéfice - " +
         Milliers(P[2]) + ")]" + "\r\n" + "Bénéfice >= " + Milliers(P[3]) + "  valeur annuelle = " + Milliers(M[3]);
}

std::string TexteBaremeMontantAnnuelMajore(const TBaremeDEP& B, TDateTime FinPeriode0) {
  const auto& P = B.Palier;
  const auto& M = B.Montant;
  // Takes the lower bound i and the next one, so i must stay between 0 and 2; the open band above
  // the last bound is written out separately.
  const auto bande = [&](int i) { return Milliers(P[i]) + " =< Bénéfice <   " + Milliers(P[i + 1]); };
  std::string t =
      "Valeur annuelle déterminée selon le montant du bénéfice de l'exercice et selon le nombre d'associés à retenir dans la limite de "
      "4. Si la durée de l'exercice est différente de 12 mois, application d'un calcul prorata temporis selon la durée de l'exercice "
      "en mois.\r\nBarème de calcul : \r\nBénéfice < " +
      Milliers(P[0]) + "   valeur annuelle = bénéfice" + "\r\n";
  t += bande(0) + "  et associé 1, valeur annuelle = " + Milliers(M[0]) + " + [30% x (Bénéfice - " + Milliers(P[0]) + ")]" + "\r\n";
  t += bande(0) + "  et associé >1, valeur annuelle =  bénéfice" + "\r\n";
  t += bande(1) + "  et associé 1, valeur annuelle = " + Milliers(M[1]) + " + [20% x (Bénéfice - " + Milliers(P[1]) + ")]" + "\r\n";
  // The 40% band for two associates belongs to the schedules from 2024; for earlier periods two
  // associates fall under the line for more than one.
  if (std::floor(FinPeriode0) >= EncodeDate(2024, 1, 1)) {
    t += bande(1) + "  et associé 2, valeur annuelle = (" + Milliers(M[1]) + " x2)" + " + [40% x (Bénéfice - " + Milliers(P[1]) + ")]" +
         "\r\n";
    t += bande(1) + "  et associé >2, valeur annuelle =  bénéfice" + "\r\n";
  } else {
    t += bande(1) + "  et associé >1, valeur annuelle =  bénéfice" + "\r\n";
  }
  t += bande(2) + "  et associé 1, valeur annuelle = " + Milliers(M[2]) + " + [10% x (Bénéfice - " + Milliers(P[2]) + ")]" + "\r\n";
  t += bande(2) + "  et associé 2, valeur annuelle = (" + Milliers(M[2]) + " x2) + [20% x (Bénéfice - " + Milliers(P[2]) + ")]" + "\r\n";
  t += bande(2) + "  et associé >2, valeur annuelle =  bénéfice" + "\r\n";
  t += "Bénéfice >= " + Milliers(P[3]) + " et associé 1, valeur annuelle = " + Milliers(M[3]) + "\r\n";
  t += "Bénéfice >= " + Milliers(P[3]) + " et associé 2, valeur annuelle = (" + Milliers(M[3]) + " x2)" + "\r\n";
  t += "Bénéfice >= " + Milliers(P[3]) + " et associé 3, valeur annuelle = (" + Milliers(M[3]) + " x3)" + "\r\n";
  t += "Bénéfice >= " + Milliers(P[3]) + " et associé 4, valeur annuelle = (" + Milliers(M[3]) + " x4)";
  return t;
}

std::string TexteCalculMontantAnnuel(const TBaremeDEP& B, Currency Mois, Currency b) {
  const auto& P = B.Palier;
  const auto& M = B.Montant;
  std::string t;
  // Outside the middle bands the amount is the profit itself or a fixed figure, so there is no
  // formula to show and the text stays empty.
  if (b < Euros(P[0]) || b >= Euros(P[3])) return t;
  if (b < Euros(P[1]))
    t = Bande(M[0], "0.3", P[0], b);
  else if (b < Euros(P[2]))
    t = Bande(M[1], "0.2", P[1], b);
  else
    t = Bande(M[2], "0.1", P[2], b);
  if (Mois != Euros(12)) t += "x " + MontantTexteDPIDPA(Mois) + "/12";
  return t;
}

std::string TexteCalculMontantAnnuelMajore(const TBaremeDEP& B, int32_t a, Currency Mois, Currency b) {
  const auto& P = B.Palier;
  const auto& M = B.Montant;
  std::string t;
  if (a == 1) {
    // Twelve months are passed on purpose: the inner call then adds no proration, which is
    // appended once at the end of this function.
    t = TexteCalculMontantAnnuel(B, Euros(12), b);
  } else if (a == 2 && b >= Euros(P[1]) && b < Euros(P[3])) {
    const bool bande2 = b < Euros(P[2]);
    t = "(" + Milliers(bande2 ? M[1] : M[2]) + Format(bande2 ? " x 2) + [0.4 x (%s - " : " x 2) + [0.2 x (%s - ", MontantTexteDPIDPA(b)) +
        Milliers(bande2 ? P[1] : P[2]) + ")]";
  }
  // In the top band the text is still empty at this point, so nothing is overwritten. Three
  // associates with the first schedule show 41 400 * 3.
  if (a >= 1 && b >= Euros(P[3])) t = Milliers(M[3]) + Format(" * %u", static_cast<unsigned>(a));
  if (!t.empty() && Mois != Euros(12)) t += " x " + MontantTexteDPIDPA(Mois) + "/12";
  return t;
}

std::string TexteValeurLaPlusFaible(const std::vector<Currency>& Montants) {
  std::string t = "Valeur la plus faible entre ";
  for (size_t i = 0; i < Montants.size(); ++i) {
    t += MontantTexteDPIDPA(Montants[i]) + " €";
    // Adding 2 to i, rather than subtracting it from the size, avoids an unsigned wrap-around with
    // a single amount. Three amounts are joined as A €, B € et C €.
    if (i + 2 < Montants.size())
      t += ", ";
    else if (i + 2 == Montants.size())
      t += " et ";
  }
  return t;
}

// Goes from the open dossier to its status code, then to that status's abbreviation. An empty
// result, for want of a dossier, row or code, makes the increased ceiling unavailable in
// CalculerPlafondMajore.
std::string LireFormeJuridique() {
  if (!DossierOuvert()) return std::string();
  std::unique_ptr<TKELQuery> d = KELBdd::CreerRequete(
      "DB_C_COMMUN", "SELECT STA_CODE FROM DOSSIER WHERE CAB_CODE = :CAB AND DOS_CODE = :DOS", false);
  d->ParamByName("CAB").SetAsString(CodeCabinetEnCours());
  d->ParamByName("DOS").SetAsString(CodeDossierEnCours());
  d->Open();
  if (d->Eof() || d->FieldByName("STA_CODE").IsNull()) return std::string();
  std::unique_ptr<TKELQuery> s =
      KELBdd::CreerRequete("DB_C_COMMUN", "SELECT STA_ABRG FROM STATUT WHERE STA_CODE = :CODE", false);
  s->ParamByName("CODE").SetAsString(d->FieldByName("STA_CODE").AsString());
  s->Open();
  return s->Eof() ? std::string() : Trim(s->FieldByName("STA_ABRG").AsString());
}

void TDeductionDPIDPA::Preparer() {
  const TDateTime r = DateRevision();
  // Period 0 stops at the revision date when there is one, and its end then selects the schedule.
  // Mois below is counted on the full exercise instead, so a revision date does not shorten the
  // proration.
  Periodes[0] = TPeriode{DebutExercice(), r != 0 ? r : FinExercice()};
  for (int32_t i = 1; i < 5; ++i) Periodes[static_cast<size_t>(i)] = TPeriode{DebutExerciceNMoins(i), FinExerciceNMoins(i)};
  Bareme = BaremeDEP(Periodes[0].Fin);
  FormeJuridique = LireFormeJuridique();
  Mois = NbMoisEntreDates(DebutExercice(), FinExercice());
  // The booklet results need Periodes filled in, and Recalculer needs the results, so these two
  // calls stay last and in this order.
  CalculerResultats();
  Recalculer();
}

// Runs the booklet engine on two groupings chosen by the tax regime and keeps their debit amounts
// by period. Recalculer does not repeat this, so a change in the accounts shows up only after
// another call to this method.
void TDeductionDPIDPA::CalculerResultats() {
  Resultats = {};
  ResultatsMoins = {};
  const bool rn = RegimeFiscalDossier() == "RN";
  const std::string code1 = rn ? "RES_FISC_AV" : "AGR_RS_RESFIS_AV", code2 = rn ? "AGB_XJ" : "39CE";
  TGenerationES g;
  g.SansProgression = true;
  g.SetPeriodes(Periodes);
  g.FListeRegroup = {code1, code2};
  g.Executer();
  for (int k = 0; k < 2; ++k) {
    // The grouping is looked up by code, so its position in the engine's list does not matter; one
    // that is absent leaves its amounts at zero.
    const int32_t i = g.FRegroupCalc.IndexOf(k == 0 ? code1 : code2);
    if (i < 0) continue;
    auto& cible = k == 0 ? Resultats : ResultatsMoins;
    for (int32_t p = 0; p < 4; ++p)
      if (p == 0 || Periodes[static_cast<size_t>(p)].Fin != 0) cible[static_cast<size_t>(p)] = g.FRegroupCalc.Lire(i, p, cdcDebit);
  }
}

// The number of elements decides, not their amount, so a result forced to zero still replaces the
// computed one. NbElements takes no type: keep it right after the ValeurElements call whose
// elements it counts.
Currency TDeductionDPIDPA::Resultat1() {
  const Currency force = Elements.ValeurElements(tedResultat1);
  return Elements.NbElements() > 0 ? force : Resultats[0];
}

// The second grouping is taken off the computed result only; a forced result is used as entered.
Currency TDeductionDPIDPA::Resultat2() {
  const Currency force = Elements.ValeurElements(tedResultat2);
  return Elements.NbElements() > 0 ? force : Resultats[0] - ResultatsMoins[0];
}

// Both ceilings read Param, and the deduction reads the base and both ceilings, so the parameters
// come first and the deduction last. Call this after changing an element that feeds these figures.
void TDeductionDPIDPA::Recalculer() {
  Param = ParamDPIDPA();
  CalculerAssiette();
  CalculerPlafondExercice();
  CalculerPlafondMajore();
  CalculerMontantDeduction();
}

void TDeductionDPIDPA::CalculerAssiette() {
  const Currency a = Resultat1() - Elements.ValeurElements(tedAssExclure) + Elements.ValeurElements(tedAssInclure);
  // Exclusions larger than the result would give a negative base; it stops at zero, which in turn
  // brings the maximum deduction to zero.
  Assiette = std::max(a, Currency());
}

void TDeductionDPIDPA::CalculerPlafondExercice() {
  TPlafondDEP p;
  p.Resultat = Resultat2();
  // The schedule gets a profit of at least zero, while p.Resultat keeps its sign for the loss test
  // below.
  const Currency benefice = std::max(p.Resultat, Currency());
  p.MontantAnnuel = CalculerMontantAnnuel(Bareme, Mois, benefice);
  p.Cumule = Param.MtCumule;
  p.Marge = Param.MtCumule - Elements.ValeurElements(tedPlafCommMtCum);
  // The ceiling is the lowest of the annual amount, the result and what remains of the cumulated
  // limit: 35,900, 60,000 and 10,000 give 10,000.
  p.Plafond = std::min({p.MontantAnnuel, p.Resultat, p.Marge});
  // The loss is tested first because it also makes the minimum negative; past this test, a
  // negative ceiling can only come from the margin and gets the other message.
  if (p.Resultat < Currency()) {
    p.Plafond = Currency();
    p.Message = "Le résultat fiscal est une perte, pas de déduction possible, pas de calcul de plafond";
  } else if (p.Plafond < Currency()) {
    p.Plafond = Currency();
    p.Message = "Le montant cumulé amène une différence négative, pas de déduction possible, pas de calcul de plafond";
  }
  PlafondExercice = p;
}

void TDeductionDPIDPA::CalculerPlafondMajore() {
  TPlafondDEP p;
  const std::string forme = UpperCase(FormeJuridique);
  MajoreEligible = (forme == "GAEC" || forme == "EARL") && ImpositionDossier() != 'S';
  LimiteAssocies = Param.NbAssociesMax;
  // The blank figures stored here have a zero ceiling, which makes CalculerMontantDeduction fall
  // back on the ordinary one.
  if (!MajoreEligible) {
    NbAssocies = 0;
    PlafondMajore = p;
    return;
  }
  p.Resultat = Resultat2();
  const int64_t stocke = Elements.ValeurElements(tedPlafMajNbAssoc).PartieEntiere();
  // Clamped in 64 bits before narrowing, so a huge stored number cannot wrap. With a limit of 4, a
  // stored 6 counts as 4 and a negative number as 0.
  NbAssocies = static_cast<int32_t>(std::clamp<int64_t>(stocke, 0, LimiteAssocies));
  p.MontantAnnuel = CalculerMontantAnnuelMajore(Bareme, NbAssocies, Mois, p.Resultat, Periodes[0].Fin);
  // Multiplying the raw integer amount keeps the product exact, without passing through floating
  // point.
  p.Cumule = Currency::DepuisBrut(Param.MtCumule.Brut() * NbAssocies);
  p.Marge = p.Cumule - Elements.ValeurElements(tedPlafMajMtCum);
  // The result has to be among the three: with the first schedule, three associates and a profit
  // of 120,000 give an annual amount of 124,200, which is brought back to 120,000 at most.
  p.Plafond = std::min({p.MontantAnnuel, p.Resultat, p.Marge});
  if (p.Resultat < Currency()) {
    p.Plafond = Currency();
    p.Message = "Le résultat fiscal est une perte, pas de calcul de plafond majoré";
  } else if (p.Plafond < Currency()) {
    p.Plafond = Currency();
    p.Message = "Le montant cumulé amène une différence négative, pas de calcul de plafond majoré";
  } else if (NbAssocies == 0) {
    p.Plafond = Currency();
    p.Message = "Pour calculer le montant majoré, veuillez renseigner le nombre d'associés à retenir";
  }
  PlafondMajore = p;
}

void TDeductionDPIDPA::CalculerMontantDeduction() {
  // Worked out apart, the figures are taken only once every read and write succeeded.
  const double pourcentage = ValeurLigneN(tedMtEpargne).EnDouble();
  // The increased ceiling replaces the ordinary one as soon as it is not zero; the two are not
  // added together.
  const Currency plafond = PlafondMajore.Plafond != Currency() ? PlafondMajore.Plafond : PlafondExercice.Plafond;
  const Currency maximum = std::min(Assiette, plafond);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseRevisionDEP, "SELECT DI_MT_DEP FROM DEP_INFO");
  Currency deduction = q->Eof() ? Currency() : q->FieldByName("DI_MT_DEP").AsCurrency();
  // A stored deduction is the user's choice and survives a recalculation: with a maximum of
  // 25,000, a stored 12,000 stays, while a stored zero becomes 25,000. When the maximum falls to
  // zero, the stored amount is cleared.
  if (deduction == Currency() || maximum == Currency()) {
    deduction = maximum;
    EcrireDeduction(deduction);
  }
  PourcentageEpargne = pourcentage;
  Plafond = plafond;
  Maximum = maximum;
  Deduction = deduction;
  Epargne = Fois(deduction, pourcentage / 100).Arrondir(2);
}

// DEP_INFO is handled as a single-row table, hence the UPDATE without a condition and the INSERT
// when it is empty. The amount is also copied to the N row of DPI_STOCK, so go through this method
// to keep both in step.
void TDeductionDPIDPA::EcrireDeduction(Currency Valeur) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseRevisionDEP, "SELECT DI_MT_DEP FROM DEP_INFO");
  std::unique_ptr<TKELQuery> e = KELBdd::CreerRequete(
      BaseRevisionDEP, q->Eof() ? "INSERT INTO DEP_INFO (DI_MT_DEP) VALUES (:MT)" : "UPDATE DEP_INFO SET DI_MT_DEP = :MT", false);
  e->ParamByName("MT").SetAsFloat(Valeur.EnDouble());
  e->ExecSQL();
  ModifierLigneN(tedMtDeduction, Valeur.EnDouble());
}

std::string TDeductionDPIDPA::ModifierDeduction(Currency Valeur) {
  if (Valeur > Maximum) {
    Deduction = Maximum;
    return Format("Le montant de la déduction saisi ne peut excéder %s.", MontantTexteDPIDPA(Maximum));
  }
  EcrireDeduction(Valeur);
  Deduction = Valeur;
  // The savings depend on the deduction, so the current percentage is applied again. Its message
  // is passed on: with a percentage of 0 the deduction is saved, yet the caller is asked for a
  // percentage.
  return ModifierPourcentageEpargne(PourcentageEpargne);
}

std::string TDeductionDPIDPA::ModifierPourcentageEpargne(double Pourcentage) {
  std::string message;
  // The bounds 50 and 100 are accepted. A value outside them, such as 120, is replaced by 0, which
  // is stored and brings the savings to zero.
  if (Pourcentage < 50 || Pourcentage > 100) {
    Pourcentage = 0;
    message = "Veuillez saisir un pourcentage entre 50% et 100%";
  }
  ModifierLigneN(tedMtEpargne, Pourcentage);
  PourcentageEpargne = Pourcentage;
  Epargne = Fois(Deduction, Pourcentage / 100).Arrondir(2);
  return message;
}

void TDeductionDPIDPA::ModifierNbAssocies(int32_t Nombre) {
  // The number is stored as typed; CalculerPlafondMajore limits it when Recalculer reads it back.
  Elements.ModifierElementUnique(tedPlafMajNbAssoc, Currency::DepuisEntier(Nombre));
  Recalculer();
}

Currency TDeductionDPIDPA::ValeurLigneN(TTypeElementDPIDPA Type) {
  const char* colonne = ColonneLigneN(Type);
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(BaseRevisionDEP, Format("SELECT %s FROM DPI_STOCK WHERE DS_INDICE_EXERCICE = 0", colonne));
  // A missing row and an empty cell both read as zero, so the caller cannot tell them from a
  // stored zero.
  return q->Eof() || q->FieldByName(colonne).IsNull() ? Currency() : q->FieldByName(colonne).AsCurrency();
}

std::string TDeductionDPIDPA::CommentaireLigneN() {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(BaseRevisionDEP, "SELECT DS_MT_COMMENTAIRE FROM DPI_STOCK WHERE DS_INDICE_EXERCICE = 0");
  return q->Eof() ? std::string() : q->FieldByName("DS_MT_COMMENTAIRE").AsString();
}

void TDeductionDPIDPA::ModifierLigneN(TTypeElementDPIDPA Type, double Valeur) {
  // Resolving the column first means an unsupported type raises its exception before a row is
  // added.
  const char* colonne = ColonneLigneN(Type);
  // The end of the exercise stands in while Periodes has not been filled by Preparer.
  AssurerLigneN(Periodes[0].Fin != 0 ? Periodes[0].Fin : FinExercice());
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseRevisionDEP, Format("UPDATE DPI_STOCK SET %s = :V WHERE DS_INDICE_EXERCICE = 0", colonne), false);
  q->ParamByName("V").SetAsFloat(Valeur);
  q->ExecSQL();
}

// The comment is text and has no element type in ColonneLigneN, hence a separate writer that
// creates the row in the same way.
void TDeductionDPIDPA::ModifierCommentaireLigneN(const std::string& Texte) {
  AssurerLigneN(Periodes[0].Fin != 0 ? Periodes[0].Fin : FinExercice());
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseRevisionDEP, "UPDATE DPI_STOCK SET DS_MT_COMMENTAIRE = :V WHERE DS_INDICE_EXERCICE = 0", false);
  q->ParamByName("V").SetAsString(Texte);
  q->ExecSQL();
}

}  // namespace kel
