// The renaming of statement codes in the model information of an accounting base made from the structure
// file, connected as the steps connect it; and the shape of the statement-code table.
#include <gtest/gtest.h>

#include "data/U_KELDAL.h"
#include "data/migration/TMiseAJourInfosModele.h"
#include "data/migration/tests/OutilsMiseAJourTest.h"

using namespace kel;

namespace {

TEST(TableEtatsCodes, EntreesEtSuites) {
  const std::span<const TEtatCode> table = TableEtatsCodes();
  ASSERT_EQ(table.size(), 116u);
  std::string suites;
  for (size_t i = 0; i < table.size(); ++i)
    if (*table[i].Ancien == '\0') suites += std::to_string(i + 1) + "=" + table[i].Nouveau + " ";
  EXPECT_EQ(suites, "7=BA_CR2 37=BA_CR2_1AN 78=OSBL_RESULTAT2 80=OSBL_RESULTAT2 93=OSBL_RESULT2_1AN "
                    "95=OSBL_RESULT2_1AN ");
  EXPECT_EQ(std::string(table[0].Ancien) + ">" + table[0].Nouveau, "AGB_ACT>BA_ACT");
  EXPECT_EQ(std::string(table[106].Ancien) + ">" + table[106].Nouveau, "ASS_ESMS_FDS_ASS>OSLB_VAR_FP_ESMS");
  EXPECT_EQ(std::string(table[115].Ancien) + ">" + table[115].Nouveau, "ASS_ESMS_CONTRIB>OSBL_CVN");
}

class InfosModele : public TEspaceMiseAJour {
protected:
  InfosModele() {
    EcrireStructure("D_COMPTA");
    Fichier = CreerBase("D_COMPTA", 1);
  }
  std::string Lignes() {
    return SQLFichier(Fichier, "SELECT MOD_CODE || ':' || IM_CODE || ':' || IM_INFO FROM INFOS_MODELE ORDER BY MOD_CODE, IM_CODE");
  }
  void Convertir() {
    TKELDataBase base;
    base.SetDatabaseName("DB_MAJ_D_COMPTA");
    InitBDD(&base, Fichier, false);
    TMiseAJourInfosModele maj;
    maj.ChangerCodeEtatInfosModele(base);
    base.Close();
  }
  std::string Fichier;
};

TEST_F(InfosModele, CodesRenommesEtPagesSepareesAjoutees) {
  SQLFichier(Fichier,
             "INSERT INTO INFOS_MODELE (IM_CODE, MOD_CODE, IM_INFO) VALUES "
             "(1, 1, 'SELECTION=AGB_RES;Résultat;-1;-1;0;;Vrai;;;Vrai'),"
             "(2, 1, 'SELECTION=AGB_TSIG;Soldes;-1;-1;1;;Vrai;;;Vrai'),"
             // Begins like the old code "AGB_ACT_DE": not that statement.
             "(3, 1, 'SELECTION=AGB_ACT_DET;Détail;-1;-1;2;;Vrai;;;Vrai'),"
             "(7, 2, 'SELECTION=ASS_ESMS_CONTRIB;\"CVN\";-1;-1;0;;Vrai'),"
             "(5, 2, 'TITRE=AGB_RES;')");
  Convertir();
  const std::string attendu =
      "1:1:SELECTION=BA_CR1;Résultat;-1;-1;0;;Vrai;;;Vrai|"
      "1:2:SELECTION=BA_TSIG;Soldes;-1;-1;1;;Vrai;;;Vrai|"
      "1:3:SELECTION=AGB_ACT_DET;Détail;-1;-1;2;;Vrai;;;Vrai|"
      // The added line gets a key of its own.
      "1:8:SELECTION=BA_CR2;Résultat;-1;-1;0;;Vrai;;;Vrai|"
      "2:5:TITRE=AGB_RES;|"
      "2:7:SELECTION=OSBL_CVN;\"CVN\";-1;-1;0;;Vrai";
  EXPECT_EQ(Lignes(), attendu);
  // No line holds an old code any more.
  Convertir();
  EXPECT_EQ(Lignes(), attendu);
}

}  // namespace
