// The management tools' rules: the documents by chart family and 2025 chart (an "ASS" dossier takes the general
// documents for the management balances and the key figures), the comparison periods by the exercise list's item
// and "Arrêter les années antérieures" (an 18-month exercise, the revision date after N), a date years earlier,
// and the proration factor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/ledgers/OutilsGestion.h"
#include "foundation/Conversions.h"

using namespace kel;

namespace {

using D = std::vector<TDocumentOG>;

TEST(OutilsGestion, DocumentsParFamille) {
  const struct {
    TAppelOG Appel;
    const char* Famille;
    bool Npc;
    int Detail;
    D Attendu;
  } cas[] = {
      {OGTsig, "ASS", false, 0, {{"BIC_TSIG_MIXTE", "BIC_TSIG_MIXTE", false}}},
      {OGChiffreCle, "ASS", true, 2, {{"BICX_CHIFFRE_CLES", "BIC_CHIFFRES_CLE", false}}},
      {OGChiffreCle, "AGR", false, 1, {{"BA_CHIFFRES_CLES", "BA_CC", false}}},
      {OGTsig, "BNC", true, 2, {{"BNC_TSIG", "BNC_TSIG", false}, {"Detail_2ans_Comptes_Francs", "BNC_TSIG_DETAIL_FN", true}}},
      {OGActifPassif, "ASS", true, 1,
       {{"OSBL_Actif", "OBSL_ACT", false}, {"OSBL_Passif", "OSBL_PAS", false},
        {"Detail_2ans_Francs", "OSBL_ACTIF_DETAIL_F", true}, {"Detail_2ans_Francs", "OSBL_PASSIF_DETAIL_F", true}}},
      {OGActifPassif, "AGR", true, 0, {{"BAGR_Actif", "BA_ACT", false}, {"BAGR_Passif", "AGB_PAS", false}}},
      {OGCompteResultat, "BNC", false, 2,
       {{"BNC_SITUATION_EXPLOITATION", "BNC_EXPLOITATION", false}, {"Detail_2ans_Comptes_Francs_Pro", "BIC_RESULTAT_DETAIL_FN", true}}},
      {OGCompteResultat, "BIC", true, 0, {{"BICX_Resultat1", "BIC_CR1", false}, {"BICX_Resultat2", "BIC_CR2", false}}},
  };
  for (const auto& c : cas) EXPECT_EQ(DocumentsOutilsGestion(c.Appel, c.Famille, c.Npc, c.Detail), c.Attendu) << c.Famille << " " << int(c.Appel);
  EXPECT_EQ(std::string(OutilGestion(OGActifPassif).FormatTitre), "Bilan du %s au %s");
  EXPECT_EQ(std::string(OutilGestion(OGChiffreCle).FctCode), "COG1");
}

TEST(OutilsGestion, DatesAnneesAvant) {
  EXPECT_EQ(DateToStr(AnneesAvant(EncodeDate(2024, 2, 29), 1)), "28/02/2023");
  EXPECT_EQ(DateToStr(AnneesAvant(EncodeDate(2025, 2, 28), 1)), "29/02/2024");  // a month's end stays one
  EXPECT_EQ(DateToStr(AnneesAvant(EncodeDate(2024, 3, 15), 2)), "15/03/2022");
  EXPECT_EQ(AnneesAvant(0, 1), 0);
}

// Exercises of the calendar year from 2024 back to 2021, N+1 in 2025; the chosen N ends the dossier's exercises.
TCalendrierOG Calendrier(int AnneeN, int NbExercices) {
  TCalendrierOG c;
  c.NPlus1 = {EncodeDate(AnneeN + 1, 1, 1), EncodeDate(AnneeN + 1, 12, 31)};
  for (int i = 0; i < NbExercices; ++i) c.N[static_cast<size_t>(i)] = {EncodeDate(AnneeN - i, 1, 1), EncodeDate(AnneeN - i, 12, 31)};
  return c;
}
std::string Texte(const TPeriode& P) { return P.Fin == 0 ? "-" : DateToStr(P.Deb) + " " + DateToStr(P.Fin); }

TEST(OutilsGestion, PeriodesDeComparaison) {
  const TCalendrierOG c = Calendrier(2024, 4);
  const TDateTime debN = EncodeDate(2024, 1, 1), finN = EncodeDate(2024, 12, 31);
  // The key figures on exercise N: N-1 and N-2, each from its own start.
  EXPECT_EQ(Texte(PeriodeComparaisonOG(c, debN, finN, 2, false, 1)), "01/01/2023 31/12/2023");
  EXPECT_EQ(Texte(PeriodeComparaisonOG(c, debN, finN, 2, false, 2)), "01/01/2022 31/12/2022");
  // N-2 chosen (item 4): N-3; the second column would be N-4, which the dossier does not keep.
  EXPECT_EQ(Texte(PeriodeComparaisonOG(c, EncodeDate(2022, 1, 1), EncodeDate(2022, 12, 31), 4, false, 1)), "01/01/2021 31/12/2021");
  EXPECT_EQ(Texte(PeriodeComparaisonOG(c, EncodeDate(2022, 1, 1), EncodeDate(2022, 12, 31), 4, false, 2)), "-");
  // N+1 (item 1): N; a situation of N ticked "Arrêter...": the same dates a year before.
  EXPECT_EQ(Texte(PeriodeComparaisonOG(c, EncodeDate(2025, 1, 1), EncodeDate(2025, 12, 31), 1, false, 1)), "01/01/2024 31/12/2024");
  EXPECT_EQ(Texte(PeriodeComparaisonOG(c, debN, EncodeDate(2024, 6, 30), 0, true, 1)), "01/01/2023 30/06/2023");
  // The revision date after N (item 0 from the start of N+1): N itself, or without "Arrêter..." its whole length.
  TCalendrierOG r = c;
  r.RevisionApresN = true;
  EXPECT_EQ(Texte(PeriodeComparaisonOG(r, EncodeDate(2025, 1, 1), EncodeDate(2025, 3, 31), 0, false, 1)), "01/01/2024 31/12/2024");
  EXPECT_EQ(Texte(PeriodeComparaisonOG(r, EncodeDate(2025, 1, 1), EncodeDate(2025, 3, 31), 0, true, 1)), "01/01/2024 31/03/2024");
  EXPECT_EQ(Texte(PeriodeComparaisonOG(r, EncodeDate(2025, 1, 1), EncodeDate(2025, 3, 31), 0, false, 2)), "01/01/2023 31/12/2023");
  // An 18-month N from 01/07/2023: the comparison starts at N-1's start, not twelve months before.
  TCalendrierOG l = c;
  l.N[0] = {EncodeDate(2023, 7, 1), EncodeDate(2024, 12, 31)};
  l.N[1] = {EncodeDate(2022, 7, 1), EncodeDate(2023, 6, 30)};
  EXPECT_EQ(Texte(PeriodeComparaisonOG(l, EncodeDate(2023, 7, 1), EncodeDate(2024, 12, 31), 2, true, 1)), "01/07/2022 31/12/2023");
}

TEST(OutilsGestion, Prorata) {
  const TPeriode dixHuit{EncodeDate(2023, 7, 1), EncodeDate(2024, 12, 31)};
  EXPECT_DOUBLE_EQ(FacteurProrataOG(true, 12, dixHuit, 0, 2), 12.0 / 18.0);
  EXPECT_DOUBLE_EQ(FacteurProrataOG(false, 12, dixHuit, 0, 2), 1);
  EXPECT_DOUBLE_EQ(FacteurProrataOG(true, 12, dixHuit, 2, 2), 1);  // a period the engine was not given
}

}  // namespace
