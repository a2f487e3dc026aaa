// The perimeter of a VAT group on a real dossier: the members read from the commons (the head first), the one
// without NAF code that refuses the generation, the pages of the declaration, and its boxes stored with the
// staying members 15 on the first page and the next ones on the second, the leaving ones on their own lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "vat/returns/PerimetreAUTVA.h"

using namespace kel;

namespace {

class PerimetreAUTVA : public TDossierOuvertTest {
protected:
  PerimetreAUTVA() : FRepertoire(ParametrageCommun().RepEtat) {
    ParametrageCommun().RepEtat = Chemin("etats");
    Sql("UPDATE DOSSIER SET DOS_NAF = \"6920Z\", DOS_SIREN = \"100000000\", DOS_REG = \"NI\" WHERE DOS_CODE = \"D1\"",
        "DB_C_COMMUN");
    // 18 staying members and 2 leaving ones (M05, M12); M07 has no NAF code.
    for (int i = 1; i <= 20; ++i)
      Sql(Format("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, DOS_AU, DOS_SORTIE_AU, DOS_NAF, DOS_SIREN, DOS_REG) VALUES "
                 "(\"1\", \"M%.2d\", \"Membre %d\", \"D1\", %s, \"%s\", \"2000000%.2d\", \"NI\")",
                 i, i, i == 5 || i == 12 ? "TRUE" : "FALSE", i == 7 ? "" : "4711A", i),
          "DB_C_COMMUN");
  }
  // A page layout of the statements folder of the year, its fields listed in its index.
  void Page(const std::string& Nom, const std::vector<std::string>& Rubriques) {
    const std::string base = ParametrageCommun().RepEtat + "/2026/" + Nom;
    std::string index;
    for (const std::string& r : Rubriques) index += "TCRUBRIQUE=TEXTE;" + r + "\r\n";
    EcrireAbsolu(base + ".vre", "VRE");
    EcrireAbsolu(base + ".idx", index);
  }
  static void EcrireAbsolu(const std::string& Chemin, const std::string& Contenu) {
    std::filesystem::create_directories(std::filesystem::path(Chemin).parent_path());
    std::ofstream(Chemin, std::ios::binary) << Contenu;
  }
  ~PerimetreAUTVA() override { ParametrageCommun().RepEtat = FRepertoire; }
  std::string FRepertoire;
  static std::string Boite(const std::string& Code) {
    const std::vector<std::string> l = Lignes("SELECT RCT_TEXTE FROM RAU_CERFA_TVA WHERE RCT_CODE = \"" + Code + "\"");
    return l.empty() ? "<absente>" : l.front();
  }
};

TEST_F(PerimetreAUTVA, MembresPagesEtBoites) {
  TPerimetreAUTVA perimetre;
  perimetre.Charger();
  const std::vector<TMembrePerimetreAU> membres = perimetre.Membres();
  ASSERT_EQ(membres.size(), 21u);
  EXPECT_EQ(membres.front().Dossier, "D1");
  EXPECT_TRUE(membres.front().NouveauMembre);
  EXPECT_FALSE(perimetre.DeclarationStockee());
  EXPECT_EQ(perimetre.ControleGeneration(),
            "Pour éviter un rejet lors du transfert EDI, veuillez renseigner le code NAF pour le(s) dossier(s) suivant(s) :"
            "\r\nM07 : Membre 7");

  // 19 staying members: the first page and one more.
  const std::vector<TPagePerimetreAU> pages = TPerimetreAUTVA::PagesDeclaration(true);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[1].Nom, "3310-P-AU - Déclaration de périmètre (P2)");
  std::vector<std::string> p1{"ANNEE"}, p2;
  for (int l = 1; l <= 15; ++l)
    for (const char* c : {"#_SIR%.2d", "#_CESSESIR%.2d"}) p1.push_back(Format(c, l));
  for (int l = 16; l <= 35; ++l)
    for (const char* c : {"#_SIR%.2d", "#_CESSESIR%.2d"}) p2.push_back(Format(c, l));
  Page("3310PAU1", p1);
  Page("3310PAU2", p2);
  TPerimetreAUTVA::GenererDeclaration(pages);

  EXPECT_EQ(Boite("°001_SIR01"), "100000000");
  EXPECT_EQ(Boite("°001_SIR02"), "200000001");
  EXPECT_EQ(Boite("°001_SIR15"), "200000016");  // M05 and M12 are on the leaving lines
  EXPECT_EQ(Boite("°002_SIR16"), "200000017");
  EXPECT_EQ(Boite("°002_SIR19"), "200000020");
  EXPECT_EQ(Boite("°002_SIR20"), "");
  EXPECT_EQ(Boite("°001_CESSESIR01"), "200000005");
  EXPECT_EQ(Boite("°001_CESSESIR02"), "200000012");
  EXPECT_EQ(Boite("°001_CESSESIR03"), "");
  EXPECT_EQ(Boite("ANNEE"), "2027");
  EXPECT_EQ(Boite("°002_SIR01"), "<absente>");
  // Stored: nobody is new any more, and a second load finds the declaration.
  perimetre.Charger();
  EXPECT_TRUE(perimetre.DeclarationStockee());
  EXPECT_FALSE(perimetre.Membres().front().NouveauMembre);
}

}  // namespace
