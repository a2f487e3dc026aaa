// The history folders of the filed files, the French-zone countries and the tax obligation references.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <utime.h>

#include "dossier/tests/DossierOuvertTest.h"
#include "edi/HistoriqueEDI.h"
#include "foundation/Conversions.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

class HistoriqueEDI : public TDossierOuvertTest {};

TEST_F(HistoriqueEDI, DeplacementHorodateSansEcraser) {
  const fs::path dossier = Chemin("EDI");
  fs::create_directories(dossier);
  const TDateTime moment = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 20, 0);
  auto creer = [&](const std::string& Texte) {
    std::ofstream(dossier / "F123.edi") << Texte;
    return (dossier / "F123.edi").string();
  };
  std::string chemin = creer("premier");
  ASSERT_TRUE(DeplacerFichierHistorique(chemin, tgeEDITVA, moment));
  const fs::path attendu = dossier / "Historique" / "TVA" / "#202403051407-F123.edi";
  EXPECT_EQ(chemin, attendu.string());
  EXPECT_FALSE(fs::exists(dossier / "F123.edi"));
  // A second file of the same name in the same minute: refused, it stays, and its path is kept.
  std::string second = creer("second");
  EXPECT_FALSE(DeplacerFichierHistorique(second, tgeEDITVA, moment + EncodeTime(0, 0, 30, 0)));
  EXPECT_EQ(second, (dossier / "F123.edi").string());
  std::ifstream lu(attendu);
  std::string contenu;
  lu >> contenu;
  EXPECT_EQ(contenu, "premier");
  EXPECT_TRUE(fs::exists(second));
  // A kind without history folder: renamed in its own folder.
  EXPECT_TRUE(DeplacerFichierHistorique(second, tgeAutre, moment));
  EXPECT_EQ(second, (dossier / "#202403051407-F123.edi").string());
  // A bank statement goes one level further, in the month of its last change.
  std::ofstream(dossier / "releve.txt") << "x";
  // Last changed on 15 December 2023 at noon (UTC), moved in March 2024.
  struct utimbuf dates {1702641600, 1702641600};
  ASSERT_EQ(::utime((dossier / "releve.txt").c_str(), &dates), 0);
  std::string releve = (dossier / "releve.txt").string();
  ASSERT_TRUE(DeplacerFichierHistorique(releve, tgeReleveBanque, moment));
  EXPECT_EQ(fs::path(releve).parent_path().parent_path(), dossier / "Historique" / "RELEVE");
  EXPECT_EQ(fs::path(releve), dossier / "Historique" / "RELEVE" / "2023_12" / "#202403051407-releve.txt");
}

TEST_F(HistoriqueEDI, ReferencesDObligationFiscale) {
  EXPECT_EQ(LireReferenceObligationFiscale("TVA"), "");
  EcrireReferenceObligationFiscale("TVA", "TVA1");
  EXPECT_EQ(LireReferenceObligationFiscale("TVA"), "TVA1");
  EcrireReferenceObligationFiscale("TVA", "O'Neil");
  EXPECT_EQ(LireReferenceObligationFiscale("TVA"), "O'Neil");
  EXPECT_EQ(Lignes("SELECT ROF_TYP, ROF_VALEUR FROM ROF"), (std::vector<std::string>{"TVA|O'Neil"}));
}

TEST(PaysFrance, Zones) {
  const struct {
    const char* Code;
    int32_t Zone;
    bool Attendu;
  } cas[] = {{"", 1, true},  {"FR", 1, true}, {"fr", 1, false}, {"MC", 2, false}, {"MC", 3, true},
             {"MC", 0, true}, {"RE", 2, true}, {"RE", 1, false}, {"RE", 4, true},  {"BE", 0, false}, {"FR", 5, false}};
  for (const auto& c : cas) EXPECT_EQ(CodePaysFrance(c.Code, c.Zone), c.Attendu) << c.Code << " " << c.Zone;
}

}  // namespace
}  // namespace kel
