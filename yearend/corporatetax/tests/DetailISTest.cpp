// The corporate-tax detail files on a real dossier's folder, read back: a new file with its header and the
// standard line of the prefix, a file rewritten keeping its other lines with an amount (its own old standard
// line, a line without amount and a line without ";" gone), the standard line left out on request, the 2058-A
// header.
#include <gtest/gtest.h>

#include "booklet/FichierDetail.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/KELFichier.h"
#include "yearend/corporatetax/DetailIS.h"

namespace kel {
namespace {

class DetailIS : public TDossierOuvertTest {
protected:
  static std::string Chemin(const std::string& Nom) { return RepDossierCompta() + "/" + Nom + "2026.det"; }
};

TEST_F(DetailIS, FichierEcritEtReecrit) {
  const std::string entete2033 =
      "Merci d'utiliser le bouton 350, en intéraction du cerfa 2033B#(Libellé) LIBELLE TEXT(120);(Montant) MONTANT "
      "DOUBLE;";
  const std::string amo = "AMO-Déduction exceptionnelle investissement;";
  EXPECT_EQ(EcrireFichierDetailIS("2033B_DET2-1_", "AMO", "350", false, false, Currency::DepuisDouble(1234.5)),
            Currency::DepuisDouble(1234.5));
  EXPECT_EQ(LireFichierDetail(Chemin("2033B_DET2-1_")).Lignes,
            (std::vector<std::string>{entete2033, amo + CurrToStr(Currency::DepuisDouble(1234.5))}));

  TFichierDetail f;
  f.Lignes = {"ancien en-tête", "AUT-Réintégrations diverses;100", "AMO-ancienne ligne;50", "Sans montant;abc",
              "Ligne sans séparateur"};
  EcrireFichierDetail(Chemin("2033B_DET2-1_"), f);
  EXPECT_EQ(EcrireFichierDetailIS("2033B_DET2-1_", "AMO", "350", false, false, Currency::DepuisEntier(20)),
            Currency::DepuisEntier(120));
  EXPECT_EQ(LireFichierDetail(Chemin("2033B_DET2-1_")).Lignes,
            (std::vector<std::string>{entete2033, "AUT-Réintégrations diverses;100", amo + CurrToStr(Currency::DepuisEntier(20))}));
  // Without the standard line (a zero amount): the file is rewritten all the same.
  EXPECT_EQ(EcrireFichierDetailIS("2033B_DET2-1_", "AMO", "350", false, true, Currency()), Currency::DepuisEntier(100));
  EXPECT_EQ(LireFichierDetail(Chemin("2033B_DET2-1_")).Lignes,
            (std::vector<std::string>{entete2033, "AUT-Réintégrations diverses;100"}));

  EcrireFichierDetailIS("2058A_DET2-1_", "AMO", "XG", true, false, Currency::DepuisEntier(7));
  EXPECT_EQ(LireFichierDetail(Chemin("2058A_DET2-1_")).Lignes.at(0),
            "Merci d'utiliser le bouton XG, en intéraction du cerfa 2058A#(Libellé) LIBELLE TEXT(120);(Montant) MONTANT "
            "DOUBLE;");
}

TEST_F(DetailIS, TotalRelu) {
  EXPECT_EQ(LireTotalFichierDetail("2058A_DET2-1_", "AMO", false), Currency());
  // Written twice with the same prefix: one standard line, the first call's dropped on reading.
  EcrireFichierDetailIS("2058A_DET2-1_", "AMO", "XG", true, false, Currency::DepuisEntier(7));
  EcrireFichierDetailIS("2058A_DET2-1_", "AMO", "XG", true, false, Currency::DepuisEntier(9));
  TFichierDetail f = LireFichierDetail(Chemin("2058A_DET2-1_"));
  ASSERT_EQ(f.Lignes.size(), 2U);
  f.Lignes.insert(f.Lignes.end(), {"AMD-Amendes;30", "AMD-Pénalités;12", "AUT-Divers;100", "Texte;abc", "Sans séparateur"});
  EcrireFichierDetail(Chemin("2058A_DET2-1_"), f);
  // The header's amount part is no number: it never counts.
  EXPECT_EQ(LireTotalFichierDetail("2058A_DET2-1_", "AMO", false), Currency::DepuisEntier(9));
  EXPECT_EQ(LireTotalFichierDetail("2058A_DET2-1_", "AMD", false), Currency::DepuisEntier(12));
  EXPECT_EQ(LireTotalFichierDetail("2058A_DET2-1_", "AUT", false), Currency::DepuisEntier(100));
  EXPECT_EQ(LireTotalFichierDetail("2058A_DET2-1_", "AMO", true), Currency::DepuisEntier(142));
  EXPECT_EQ(LireTotalFichierDetail("2058A_DET2-1_", "XYZ", true), Currency::DepuisEntier(151));
  // Another form year is another file.
  MillesimeCerfaIS() = "2025";
  EXPECT_EQ(LireTotalFichierDetail("2058A_DET2-1_", "AMO", true), Currency());
  MillesimeCerfaIS() = std::to_string(MillesimeCerfaISCompile);
}

TEST(MillesimeIS, NumeroOuAnneeCompilee) {
  for (const auto& [texte, attendu] : std::vector<std::pair<std::string, int32_t>>{
           {"2025", 2025}, {"", MillesimeCerfaISCompile}, {"20x5", MillesimeCerfaISCompile}})
  {
    MillesimeCerfaIS() = texte;
    EXPECT_EQ(NumeroMillesimeCerfaIS(), attendu) << texte;
  }
  MillesimeCerfaIS() = std::to_string(MillesimeCerfaISCompile);
}

}  // namespace
}  // namespace kel
