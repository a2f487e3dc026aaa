// The building cells of the 2072 annex 1 on a real dossier: what a building writes (address forms, labels of its
// codes, unknown codes left empty), the accounts reference kept across a change of index, and the deletion of one
// building's cells that leaves its natures, its key and the other buildings.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "dossier/tests/InstallationTest.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELValSQL.h"
#include "structures/U_BaseLivree.h"
#include "yearend/partners/Extras2072Immeubles.h"

namespace kel {
namespace {

TEST(Extras2072Immeubles, CodesEtAdresses) {
  EXPECT_EQ(CodeCelluleImmeuble(4, "ADR"), "72CA1°004ADR");
  EXPECT_EQ(CodeCelluleImmeuble(123, "NUM"), "72CA1°123NUM");
  EXPECT_EQ(FormaterAdresse(12, " rue X "), "12 rue X");
  EXPECT_EQ(FormaterAdresse(0, " rue X "), "rue X");
}

class Extras2072Immeubles : public TDossierOuvertMagasinTest {
protected:
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  static void Cellule(const std::string& Code, const std::string& Lib) {
    Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB) VALUES (" + KELValSQLJet::Instance().Texte(Code) + ", 0, " +
        KELValSQLJet::Instance().Texte(Lib) + ")");
  }
  static std::vector<std::string> Codes() { return LignesRequete("SELECT EC_CODE FROM EXTRA_COMPTABLE ORDER BY EC_CODE"); }
};

TEST_P(Extras2072Immeubles, CellulesDUnImmeuble) {
  if (!Ouvert()) GTEST_SKIP();
  const std::string base = GenererBaseLivree((RepertoireStructuresSources() / "DB_C_PLAQVR.STRUCT").string(), Chemin("plaq"));
  std::unique_ptr<TKELDataBase> plaq = KELBdd::CreerConnexion(base, "DB_C_PLAQVR", true, "", Chemin("plaq"), "DB_C_PLAQVR.STRUCT");
  KELBdd::ExecuterSQL("DB_C_PLAQVR", "INSERT INTO EDI_RF2 (EDI_CODE, EDI_LIB) VALUES ('U', 'Urbain')");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO EDI_PAYS (EDI_CODE, EDI_LIB) VALUES ('ZZ', 'PAYS DE TEST')");
  Sql("INSERT INTO IMMEUBLE (IMM_CODE, IMM_REF, IMM_NUMV, IMM_NATV, IMM_CP, IMM_BUR, IMM_PAYS, IMM_ANNEE, IMM_NBLOC, IMM_NATURE_A, "
      "IMM_NATURE_B, IMM_REF_CPT) VALUES (10, 4, 12, \" rue X \", \"75001\", \"Paris\", \"ZZ\", TRUE, 3, \"U\", \"?\", 7)");
  Sql("INSERT INTO IMMEUBLE (IMM_CODE, IMM_REF, IMM_NATV) VALUES (11, 5, \"rue Y\")");
  using C = TCelluleExtra;
  const auto c = [](const char* Suffixe, const char* Texte) { return C{CodeCelluleImmeuble(4, Suffixe), Texte, 0, false}; };
  EXPECT_EQ(CellulesImmeuble2072(10, 4),
            (std::vector<C>{c("NUM", "4"), c("ADR", "12 rue X"), c("CPLT", ""), c("CP", "75001"), c("VIL", "Paris"),
                            c("PAY", "PAYS DE TEST"), c("IMMANNEE", "X"), C{CodeCelluleImmeuble(4, "NBLOC"), "", 3, true},
                            c("DED", ""), c("NATA", "Urbain"), c("NATB", ""), c("DAM", ""), c("IMMCOD", "10"), c("RANG", "07")}));
  const std::vector<C> sans = CellulesImmeuble2072(11, 5);
  ASSERT_EQ(sans.size(), 14u);
  EXPECT_EQ(sans[1].Texte, "rue Y");
  EXPECT_EQ(sans[6].Texte, "");
  EXPECT_EQ(sans.back().Texte, "00");
  EXPECT_TRUE(CellulesImmeuble2072(99, 1).empty());
  plaq->Close();
}

TEST_P(Extras2072Immeubles, ReferenceComptableApresUneCession) {
  if (!Ouvert()) GTEST_SKIP();
  Sql("INSERT INTO IMMEUBLE (IMM_CODE, IMM_REF, IMM_REF_CPT) VALUES (1, 1, 0)");
  Sql("INSERT INTO IMMEUBLE (IMM_CODE, IMM_REF, IMM_REF_CPT) VALUES (4, 4, 4)");
  Sql("INSERT INTO IMMEUBLE (IMM_CODE, IMM_REF, IMM_REF_CPT) VALUES (5, 5, 123)");
  Cellule("72CA1°004IMMCOD", "4");
  Cellule("72CA1°003IMMCOD", "3");  // the building sold
  EXPECT_EQ(IndexImmeublesExistants(), (std::map<int32_t, int32_t>{{3, 3}, {4, 4}}));
  // The former building 4 written at index 3 keeps 4; a building without reference takes its index.
  EXPECT_EQ(ReferenceComptableImmeuble(4, 3, 4), 4);
  EXPECT_EQ(ReferenceComptableImmeuble(1, 1, -1), 1);
  EXPECT_EQ(ReferenceComptableImmeuble(5, 2, -1), 123);
  EXPECT_EQ(LignesRequete("SELECT IMM_CODE, IMM_REF_CPT FROM IMMEUBLE ORDER BY IMM_CODE"),
            (std::vector<std::string>{"1|1", "4|4", "5|123"}));
  EXPECT_EQ(CellulesImmeuble2072(5, 2).back().Texte, "123");
}

TEST_P(Extras2072Immeubles, SuppressionDesCellulesDUnImmeuble) {
  if (!Ouvert()) GTEST_SKIP();
  for (const char* s : {"NUM", "ADR", "NBLOC", "RANG", "PRE", "DED", "NATA", "NATB", "DAM", "IMMCOD"}) Cellule(CodeCelluleImmeuble(2, s), "x");
  Cellule(CodeCelluleImmeuble(3, "ADR"), "y");
  Cellule("72CA1NBPAGE", "");
  Cellule("72CA11ADR01", "z");
  SupprimerExtrasImmeuble(2);
  EXPECT_EQ(Codes(), (std::vector<std::string>{"72CA11ADR01", CodeCelluleImmeuble(2, "DAM"), CodeCelluleImmeuble(2, "DED"),
                                               CodeCelluleImmeuble(2, "IMMCOD"), CodeCelluleImmeuble(2, "NATA"),
                                               CodeCelluleImmeuble(2, "NATB"), CodeCelluleImmeuble(3, "ADR")}));
}

TEST_P(Extras2072Immeubles, AnnexesListeEtTitreGratuit) {
  if (!Ouvert()) GTEST_SKIP();
  Sql("INSERT INTO IMMEUBLE (IMM_CODE, IMM_REF, IMM_NUMV, IMM_NATV, IMM_ANNEE, IMM_NBLOC) VALUES (10, 4, 12, \"rue X\", TRUE, 3)");
  Sql("INSERT INTO IMMEUBLE (IMM_CODE, IMM_REF, IMM_NATV) VALUES (11, 5, \"rue Y\")");
  std::vector<TCelluleExtra> liste = CellulesListeImmeubles();
  ASSERT_EQ(liste.size(), 24u);
  EXPECT_EQ(liste[0], (TCelluleExtra{"72CA11NUM01", "1", 0, false}));
  EXPECT_EQ(liste[1], (TCelluleExtra{"72CA11ADR01", "12 rue X", 0, false}));
  EXPECT_EQ(liste[6], (TCelluleExtra{"72CA11NBLOC01", "", 3, true}));
  EXPECT_EQ(liste[10], (TCelluleExtra{"72CA11IN01", "X", 0, false}));
  EXPECT_EQ(liste[13], (TCelluleExtra{"72CA11ADR02", "rue Y", 0, false}));
  EXPECT_EQ(liste[22], (TCelluleExtra{"72CA11IN02", "", 0, false}));

  Sql("INSERT INTO TIERS_JG (TJG_RS, TJG_PRENOM, TJG_NUMV, TJG_NATV, TJG_DATN) VALUES (\"Durand\", \"Paul\", 3, \"rue Z\", "
      "DATESERIAL(1980, 1, 2))");
  Sql("INSERT INTO TIERS_JG (TJG_RS, TJG_TITRE) VALUES (\"SCI B\", \"SCI\")");
  const std::string premier = LignesRequete("SELECT MIN(TJG_CODE) FROM TIERS_JG").at(0), second = LignesRequete("SELECT MAX(TJG_CODE) FROM TIERS_JG").at(0);
  for (const char* imm : {"11", "10"})
    Sql(std::string("INSERT INTO LISTE_IMMEUBLE_ENTITE (IMM_CODE, LIE_NATURE, LIE_ENT_CODE) VALUES (") + imm + ", \"T\", \"" + premier + "\")");
  Sql("INSERT INTO LISTE_IMMEUBLE_ENTITE (IMM_CODE, LIE_NATURE, LIE_ENT_CODE) VALUES (11, \"A\", \"" + second + "\")");
  const std::vector<TCelluleExtra> titres = CellulesTitreGratuit();
  // The first holder has a birth date (11 cells), the second none (10 cells, no "DTNAIT").
  ASSERT_EQ(titres.size(), 21u);
  EXPECT_EQ(titres[2], (TCelluleExtra{"72CNOMT01", "Durand Paul", 0, false}));
  EXPECT_EQ(titres[4], (TCelluleExtra{"72CDTNAIT01", "", EncodeDate(1980, 1, 2), true}));
  EXPECT_EQ(titres[5], (TCelluleExtra{"72CADRT01", "3 rue Z", 0, false}));
  EXPECT_EQ(titres[10], (TCelluleExtra{"72CNIT01", "4 5 ", 0, false}));
  EXPECT_EQ(titres[12], (TCelluleExtra{"72CFJT02", "SCI", 0, false}));
  for (const TCelluleExtra& c : titres) EXPECT_NE(c.Code, "72CDTNAIT02");
  EXPECT_EQ(titres.back(), (TCelluleExtra{"72CNIT02", "", 0, false}));

  // Six buildings still have cells; seven third parties, and then seven buildings, go to the detail files instead.
  for (int i = 12; i <= 15; ++i) Sql(Format("INSERT INTO IMMEUBLE (IMM_CODE, IMM_REF, IMM_NATV) VALUES (%d, %d, \"rue\")", i, i));
  for (int i = 0; i < 5; ++i) Sql("INSERT INTO TIERS_JG (TJG_RS) VALUES (\"T\")");
  EXPECT_EQ(CellulesListeImmeubles().size(), 72u);
  EXPECT_EQ(CellulesTitreGratuit().size(), 0u);
  Sql("INSERT INTO IMMEUBLE (IMM_CODE, IMM_REF, IMM_NATV) VALUES (16, 16, \"rue\")");
  EXPECT_TRUE(CellulesListeImmeubles().empty());
}

KEL_INSTANCIER_MAGASINS(Extras2072Immeubles);

}  // namespace
}  // namespace kel
