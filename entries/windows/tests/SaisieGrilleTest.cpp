// The grid entry's rules that need no dossier: conversions at a line's rate, sort dates, the year list, the
// journal's column layout and the display rules of the sheet.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "entries/windows/GrilleSaisie.h"
#include "entries/windows/SaisieEcrGrille.h"
#include "foundation/Conversions.h"

namespace kel {
namespace {

Currency Mt(double v) { return Currency::DepuisDouble(v); }

TEST(SaisieGrille, ConversionAuTauxDeLaLigne) {
  struct { double Taux, Montant; bool Division; double Attendu; } cas[] = {
      {0, 100, true, 100},         // a zero divisor leaves the amount in the entry currency
      {2, 100, true, 50},          {3, 100, true, 33.33},  // rounded to the currency
      {1.5, 100, false, 150},      {0, 100, false, 0},
  };
  for (const auto& c : cas)
    EXPECT_EQ(ConvertirMontantTaux(c.Taux, Mt(c.Montant), c.Division), Mt(c.Attendu)) << c.Taux << " " << c.Division;
}

TEST(SaisieGrille, DateDeTriEtAnnees) {
  EXPECT_EQ(DateTriLigne(2024, 3, 14, true), EncodeDate(2024, 3, 14));
  EXPECT_EQ(DateTriLigne(2024, 3, 14, false), EncodeDate(2024, 3, 1));  // slip journal: the month
  EXPECT_EQ(DateTriLigne(2024, 2, 31, true), 0.0);
  // An exercise within one year offers that year and the next.
  EXPECT_EQ(AnneesSaisie(EncodeDate(2023, 1, 1), EncodeDate(2023, 12, 31)), (std::vector<int32_t>{2023, 2024}));
  EXPECT_EQ(AnneesSaisie(EncodeDate(2023, 7, 1), EncodeDate(2024, 6, 30)), (std::vector<int32_t>{2023, 2024, 2025}));
  EXPECT_EQ(IndexMois(1), 0);
  EXPECT_EQ(IndexMois(12), 11);
  EXPECT_EQ(IndexMois(13), -1);
  EXPECT_EQ(IndexAnnee({2023, 2024}, 2024), 1);
  EXPECT_EQ(IndexAnnee({2023, 2024}, 2022), -1);
}

TEST(SaisieGrille, ColonnesDuJournal) {
  TOptionsColonnes multi;
  multi.MultiDevise = true;
  multi.GestionTVA = true;
  // The separator of the removed document column stays at the end.
  EXPECT_EQ(ColonnesJournal("CPT_CODE;LE_LIB;;LE_DEB_ORG;LE_CRE_ORG;LE_GED", multi),
            "CPT_CODE;ECR_MON;LE_LIB;LE_DEB_ORG;LE_CRE_ORG;LE_TAUX;TMP_LE_DEB_PIV;TMP_LE_CRE_PIV;");
  TOptionsColonnes simple;
  simple.GedAutorise = true;
  EXPECT_EQ(ColonnesJournal("LE_JOUR;ECH_DATE;TVA_CODE;LE_QTE;UN_CODE;LE_LET;LE_NOTE;LE_GED", simple),
            "LE_JOUR;TMP_LET;TMP_NOTE;TMP_GED");
  simple.GestionQte = simple.EcheancesActives = simple.GestionTVA = true;
  EXPECT_EQ(ColonnesJournal("LE_JOUR;ECH_DATE;TVA_CODE;LE_QTE;UN_CODE", simple), "LE_JOUR;ECH_DATE;TVA_CODE;LE_QTE;UN_CODE");
  // Pivot columns already there are not added twice.
  EXPECT_EQ(ColonnesJournal("CPT_CODE;ECR_MON;LE_CRE_ORG;LE_TAUX;LE_DEB_PIV;LE_CRE_PIV", multi),
            "CPT_CODE;ECR_MON;LE_CRE_ORG;LE_TAUX;TMP_LE_DEB_PIV;TMP_LE_CRE_PIV");
}

TEST(SaisieGrille, ReglesDAffichage) {
  const TLstDesCol regles = ReglesAffichageGrille();
  std::map<std::string, std::string> ligne{{"ECR_IVOLTA", "30/12/1899"}, {"ECR_COL_BLOQUE", ""}, {"ECR_MON", "E"}};
  auto lire = [&](const std::string& c) { return ligne.count(c) ? ligne[c] : std::string(); };
  // A zero transfer date is not violet; a blocking collaborator makes the row red.
  EXPECT_NE(DecrireCellule(regles, "LE_LIB", lire, false, clWindow).Description.CouleurFond,
            CouleurDescription("VIOLET_VR", clWindow));
  ligne["ECR_IVOLTA"] = "15/03/2024";
  EXPECT_EQ(DecrireCellule(regles, "LE_LIB", lire, false, clWindow).Description.CouleurFond,
            CouleurDescription("VIOLET_VR", clWindow));
  ligne["ECR_IVOLTA"] = "30/12/1899";
  ligne["ECR_COL_BLOQUE"] = "JD";
  EXPECT_EQ(DecrireCellule(regles, "LE_LIB", lire, false, clWindow).Description.CouleurFond,
            CouleurDescription("ROUGE_VR", clWindow));
  // A currency other than the euro is written in red.
  ligne["ECR_MON"] = "D";
  EXPECT_EQ(DecrireCellule(regles, "ECR_MON", lire, true, clWindow).Description.CouleurTexte, clRed);
}

}  // namespace
}  // namespace kel
