// The cells of the form 2746 on each store: the buildings, partners and entities eleven to a page with the rest
// of the last page blanked and the year totals, and the merge keys of a page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Format.h"
#include "yearend/tvvi/CerfaTVVI.h"
#include "yearend/tvvi/TVVI.h"

namespace kel {
namespace {

TEST(CerfaTVVIRegles, ClesDesPages) {
  struct TCas {
    const char* Cle;
    int Page;
    const char* Code;
  };
  for (const TCas& c : {TCas{"#_IM01_REF", 2, "2024IM002_IM01_REF"}, {"#_EJ11_REFIM19", 1, "2024EJ001_EJ11_REFIM19"}, {"#_IMTOT", 2, "2024_IMTOT"},
                        {"#_TRTOT", 1, "2024_TRTOT"}, {"#_EJ_BIENS", 3, "2024_EJ_BIENS"}, {"#_TOTAL_TAXE", 0, "2024_TOTAL_TAXE"}, {"DOS_RS", 1, "DOS_RS"}})
    EXPECT_EQ(CleRubriqueTVVI(c.Cle, 2024, c.Page), c.Code) << c.Cle;
  // "2746 I", two pages of buildings, one of partners, one of entities, then "2746 V".
  for (const auto& [document, page] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}, {3, 1}, {4, 1}, {5, 1}})
    EXPECT_EQ(PageSectionTVVI(document, 2, 1, 1), page) << document;
}

class CerfaTVVI : public TDossierOuvertMagasinTest {
protected:
  CerfaTVVI() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    for (const char* t : {"ENTITE", "IMMEUBLE", "ASSOCIE"}) Compta(Format("DELETE FROM %s", t));
    KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM TVVI_CERFA");
  }
  static void Compta(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }
  // "texte|valeur" of the cell, "" when missing.
  static std::string Cellule(const std::string& Code) {
    const std::vector<std::string> l =
        LignesRequete("SELECT TVVI_TEXTE, TVVI_VALEUR FROM TVVI_CERFA WHERE TVVI_CODE = \"" + Code + "\"", "DB_D_REVISION");
    return l.empty() ? "" : l[0];
  }
};

// No building: one page of eleven blank lines, a total of 0. Twelve buildings written (one left out): two pages,
// the second with line 1 and ten blank lines; a built one with its rooms and surface, an unbuilt one with its
// surface rounded.
TEST_P(CerfaTVVI, Immeubles) {
  if (!Ouvert()) GTEST_SKIP();
  EXPECT_EQ(RemplirImmeublesTVVI(2024), 1);
  EXPECT_EQ(Cellule("2024IM001_IM11_REF"), "|0");
  EXPECT_EQ(Cellule("2024IM001_IM01_VV"), "|0");
  EXPECT_EQ(Cellule("2024_IMTOT"), "|0");

  Compta("INSERT INTO IMMEUBLE (IMM_CODE, IMM_REF, IMM_NATURE_B, IMM_NPIECES, IMM_SUR, IMM_VAL, IMM_NUMV, IMM_NATV, IMM_BUR, IMM_ATT) VALUES "
         "(1, 1, \"B\", 3, 75.5, 100000.4, 12, \"rue Haute\", \"Paris\", TRUE)");
  Compta("INSERT INTO IMMEUBLE (IMM_CODE, IMM_REF, IMM_NATURE_B, IMM_SUR, IMM_UNI_SUR, IMM_VAL, IMM_NUMV, IMM_NATV) VALUES "
         "(2, 2, \"N\", 1200.4, \"m2\", 5000, 0, \"lieu-dit\")");
  Compta("INSERT INTO IMMEUBLE (IMM_CODE, IMM_REF, IMM_VAL, IMM_INC) VALUES (3, 3, 999, TRUE)");
  for (int r = 4; r <= 13; ++r) Compta(Format("INSERT INTO IMMEUBLE (IMM_CODE, IMM_REF, IMM_VAL) VALUES (%d, %d, 10)", r, r));
  EXPECT_EQ(RemplirImmeublesTVVI(2024), 2);
  EXPECT_EQ(Cellule("2024IM001_IM01_REF"), "1|0");
  EXPECT_EQ(Cellule("2024IM001_IM01_VOIE"), "12 rue Haute|0");
  EXPECT_EQ(Cellule("2024IM001_IM01_BNAT"), "Autre qualification|0");
  EXPECT_EQ(Cellule("2024IM001_IM01_BPIECE"), "|3");
  EXPECT_EQ(Cellule("2024IM001_IM01_BSURF"), "|75,5");
  EXPECT_EQ(Cellule("2024IM001_IM01_NBNAT"), "|0");
  EXPECT_EQ(Cellule("2024IM001_IM01_NBSURF"), "|0");
  EXPECT_EQ(Cellule("2024IM001_IM01_VV"), "|100000");
  EXPECT_EQ(Cellule("2024IM001_IM01_JG"), "X|0");
  EXPECT_EQ(Cellule("2024IM001_IM02_VOIE"), "lieu-dit|0");
  EXPECT_EQ(Cellule("2024IM001_IM02_NBSURF"), "|1200");
  EXPECT_EQ(Cellule("2024IM001_IM02_NBUNIT"), "m2|0");
  EXPECT_EQ(Cellule("2024IM001_IM02_BSURF"), "|0");
  EXPECT_EQ(Cellule("2024IM001_IM03_REF"), "4|0");
  EXPECT_EQ(Cellule("2024IM001_IM11_REF"), "12|0");
  EXPECT_EQ(Cellule("2024IM002_IM01_REF"), "13|0");
  EXPECT_EQ(Cellule("2024IM002_IM02_REF"), "|0");
  EXPECT_EQ(Cellule("2024IM002_IM11_JG"), "|0");
  EXPECT_EQ(Cellule("2024IM002_IM12_REF"), "");
  EXPECT_EQ(Cellule("2024_IMTOT"), "|105100");
}

// A partner of 1 share is left out, one of 1.5 written; the rest of the page blanked but its partner code.
TEST_P(CerfaTVVI, AssociesEtEntites) {
  if (!Ouvert()) GTEST_SKIP();
  Compta("INSERT INTO ASSOCIE (ASS_CODE, ASS_RS, ASS_NBPART, ASS_PRENOM, ASS_DATN, ASS_SIRET) VALUES (7, \"ARNAUD\", 1, \"Jean\", NULL, \"\")");
  Compta("INSERT INTO ASSOCIE (ASS_CODE, ASS_RS, ASS_NBPART, ASS_PRENOM, ASS_SIRET, ASS_NUMV, ASS_NATV) VALUES (8, \"BERTRAND\", 1.5, \"Marie\", "
         "\"12345678900011\", 4, \"rue Basse\")");
  EXPECT_EQ(RemplirAssociesTVVI(2024), 1);
  EXPECT_EQ(Cellule("2024TR001_TR01_CODE_ASSO"), "|8");
  EXPECT_EQ(Cellule("2024TR001_TR01_DEN"), "BERTRAND|0");
  EXPECT_EQ(Cellule("2024TR001_TR01_PRE"), "Marie|0");
  EXPECT_EQ(Cellule("2024TR001_TR01_SIR"), "123456789|0");
  EXPECT_EQ(Cellule("2024TR001_TR01_VOIE"), "4 rue Basse|0");
  EXPECT_EQ(Cellule("2024TR001_TR01_PART"), "|1,5");
  EXPECT_EQ(Cellule("2024TR001_TR02_DEN"), "|0");
  EXPECT_EQ(Cellule("2024TR001_TR02_CODE_ASSO"), "");
  EXPECT_EQ(Cellule("2024_TRTOT"), "|1,5");

  Compta("INSERT INTO ENTITE (ENT_CODE, ENT_REF, ENT_RS, ENT_REF_IMM) VALUES (1, 4, \"SCI A\", \"3;7;\")");
  Compta("INSERT INTO ENTITE (ENT_CODE, ENT_REF, ENT_RS, ENT_INC) VALUES (2, 5, \"SCI B\", TRUE)");
  EXPECT_EQ(RemplirEntitesTVVI(2024), 1);
  EXPECT_EQ(Cellule("2024EJ001_EJ01_REF"), "|4");
  EXPECT_EQ(Cellule("2024EJ001_EJ01_DEN"), "SCI A|0");
  for (const auto& [suffixe, valeur] : std::vector<std::pair<const char*, const char*>>{
           {"_REFIM10", "|3"}, {"_REFIM11", "|7"}, {"_REFIM12", "|0"}, {"_REFIM19", "|0"}, {"_REF10", "|4"}, {"_REF11", "|4"}, {"_REF12", "|0"}})
    EXPECT_EQ(Cellule(std::string("2024EJ001_EJ01") + suffixe), valeur) << suffixe;
  EXPECT_EQ(Cellule("2024EJ001_EJ02_REF"), "|0");
  EXPECT_EQ(Cellule("2024EJ001_EJ11_REFIM19"), "|0");
  EXPECT_EQ(Cellule("2024_EJ_BIENS"), "|0");
}

// A new year gets its mark, its page counts and the empty cells of pages I and V; a regeneration keeps what the
// user typed there and rewrites the sections; with the commitment only the identification stays.
TEST_P(CerfaTVVI, GenerationEtRegeneration) {
  if (!Ouvert()) GTEST_SKIP();
  Compta("INSERT INTO IMMEUBLE (IMM_CODE, IMM_REF, IMM_VAL) VALUES (1, 1, 10)");
  TPagesTVVI p = GenererDeclarationTVVI(2024, false);
  EXPECT_EQ(p.Immeubles, 1);
  EXPECT_EQ(Cellule("2024_TVVI_ANNEE"), "2024|0");
  EXPECT_EQ(Cellule("2024_ID_CGI"), "|0");
  EXPECT_EQ(Cellule("2024_ID_RNOM"), "|0");
  EXPECT_EQ(Cellule("2024_COMMENT5"), "|0");
  EXPECT_EQ(Cellule("2024_IM_NB_PAGES"), "|1");
  EXPECT_EQ(DateGenerationTVVI(2024), "15/05/2024");

  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE TVVI_CERFA SET TVVI_TEXTE = \"DUPONT\" WHERE TVVI_CODE = \"2024_ID_RNOM\"");
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE TVVI_CERFA SET TVVI_TEXTE = \"vu\" WHERE TVVI_CODE = \"2024_COMMENT1\"");
  for (int r = 2; r <= 12; ++r) Compta(Format("INSERT INTO IMMEUBLE (IMM_CODE, IMM_REF, IMM_VAL) VALUES (%d, %d, 10)", r, r));
  p = GenererDeclarationTVVI(2024, false);
  EXPECT_EQ(p.Immeubles, 2);
  EXPECT_EQ(PagesDeclarationTVVI(2024).Immeubles, 2);
  EXPECT_EQ(Cellule("2024IM002_IM01_REF"), "12|0");
  EXPECT_EQ(Cellule("2024_ID_RNOM"), "DUPONT|0");
  EXPECT_EQ(Cellule("2024_COMMENT1"), "vu|0");

  p = GenererDeclarationTVVI(2024, true);
  EXPECT_EQ(p.Immeubles, 1);
  EXPECT_EQ(Cellule("2024_ID_CGI"), "X|0");
  EXPECT_EQ(Cellule("2024_ID_RNOM"), "DUPONT|0");
  EXPECT_EQ(Cellule("2024IM001_IM01_REF"), "");
  EXPECT_EQ(Cellule("2024_COMMENT1"), "");
  EXPECT_EQ(PagesDeclarationTVVI(2024).Immeubles, 1);
  EXPECT_TRUE(EngagementTVVI(2024));
}

KEL_INSTANCIER_MAGASINS(CerfaTVVI);

}  // namespace
}  // namespace kel
