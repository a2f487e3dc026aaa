// The chain parameters window's rules on the firm's own booklet base, read back from its tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "booklet/engine/tests/PlaquetteTest.h"
#include "booklet/screen/U_ParamEnchainements.h"
#include "data/memtable/MemTable.h"

namespace kel {
namespace {

using V = std::vector<std::string>;

class ParamEnchainements : public TPlaquetteTest {
protected:
  static void Pers(const std::string& Sql) { KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQPERS(), Sql); }
  static void Vr(const std::string& Sql) { KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(), Sql); }
  // The rows of a query on the firm's base, each row's columns joined by "|".
  static V LignesPers(const std::string& Sql) {
    V r;
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(DataModuleBDDPlaq().DatabaseC_PLAQPERS(), Sql);
    for (; !q->Eof(); q->Next()) {
      std::string l;
      for (int i = 0; i < q->FieldCount(); ++i) l += (i ? "|" : "") + q->Fields()[i]->AsString();
      r.push_back(l);
    }
    return r;
  }
};

TEST_P(ParamEnchainements, ChainesDuCabinet) {
  Vr("INSERT INTO ENCHAINEMENT (ENC_CODE, ENC_LIB) VALUES ('STD', 'Standard')");
  Vr("INSERT INTO ETAT_ENCHAINEMENT (EE_CODE, ENC_CODE, ETA_CODE, EE_ORDRE) VALUES (1, 'STD', 'S1', 0), (2, 'STD', 'S2', 1), "
     "(3, 'STD', 'S3', 2)");
  EXPECT_TRUE(EnchainementStandardExiste("STD"));
  EXPECT_FALSE(EnchainementStandardExiste("MIEN"));
  Pers("INSERT INTO ENCHAINEMENT (ENC_CODE, ENC_LIB) VALUES ('MIEN', 'Le mien'), ('AUTRE', 'Autre')");
  Pers("INSERT INTO ETAT (ETA_CODE, ETA_LIB) VALUES ('#INTERCAL1', 'Page 1'), ('#INTERCAL2', 'Page 2'), ('P', 'Perso'), "
       "('#INTERCAL9', 'Page autre')");
  Pers("INSERT INTO ETAT_ENCHAINEMENT (EE_CODE, ENC_CODE, ETA_CODE, EE_ORDRE) VALUES (1, 'MIEN', '#INTERCAL1', 3), "
       "(2, 'MIEN', 'P', 4), (3, 'MIEN', '#INTERCAL2', 1), (4, 'AUTRE', '#INTERCAL9', 0)");
  // Added and imported at the end: after order 4, the three standard states take 5, 6, 7.
  EXPECT_EQ(ImporterEtatsEnchainement(true, "STD", "MIEN"), 3);
  EXPECT_EQ(AjouterEtatEnchainement("MIEN", "P"), 8);
  EXPECT_EQ(AjouterEtatEnchainement("VIDE", "P"), 0);
  EXPECT_EQ(LignesPers("SELECT ETA_CODE, EE_ORDRE FROM ETAT_ENCHAINEMENT WHERE ENC_CODE = 'MIEN' ORDER BY EE_ORDRE"),
            (V{"#INTERCAL2|1", "#INTERCAL1|3", "P|4", "S1|5", "S2|6", "S3|7", "P|8"}));
  EXPECT_EQ(ImporterEtatsEnchainement(false, "AUTRE", "VIDE"), 1);
  EXPECT_EQ(LignesPers("SELECT ETA_CODE, EE_ORDRE FROM ETAT_ENCHAINEMENT WHERE ENC_CODE = 'VIDE' ORDER BY EE_ORDRE"),
            (V{"P|0", "#INTERCAL9|1"}));

  // An erased line takes its intercalary page with it; a plain state stays.
  EffacerLigneEnchainement(3);
  EffacerLigneEnchainement(2);
  EXPECT_EQ(LignesPers("SELECT ETA_CODE FROM ETAT ORDER BY ETA_CODE"), (V{"#INTERCAL1", "#INTERCAL9", "P"}));
  // A deleted chain takes its own intercalary pages only.
  SupprimerEnchainementPerso("MIEN");
  EXPECT_EQ(LignesPers("SELECT ETA_CODE FROM ETAT ORDER BY ETA_CODE"), (V{"#INTERCAL9", "P"}));
  EXPECT_EQ(LignesPers("SELECT ENC_CODE FROM ENCHAINEMENT ORDER BY ENC_CODE"), V{"AUTRE"});
  EXPECT_EQ(LignesPers("SELECT COUNT(*) FROM ETAT_ENCHAINEMENT WHERE ENC_CODE = 'MIEN'"), V{"0"});
}

TEST_P(ParamEnchainements, LibelleDesLignes) {
  Vr("INSERT INTO ETAT (ETA_CODE, ETA_LIB) VALUES ('A', 'Actif'), ('P', 'Standard P')");
  Pers("INSERT INTO ETAT (ETA_CODE, ETA_LIB) VALUES ('P', 'Cabinet P')");
  RafraichirPlaquette();
  TMemTable perso, standard;
  DataModuleBDDPlaq().ChargerTablesEtats(perso, standard);
  EXPECT_EQ(LibelleLigneEnchainement("P", true, perso, standard), "Cabinet P (Personnel)");
  EXPECT_EQ(LibelleLigneEnchainement("P", false, perso, standard), "Standard P (Standard)");
  EXPECT_EQ(LibelleLigneEnchainement("A", true, perso, standard), "Actif (Standard)");
  EXPECT_EQ(LibelleLigneEnchainement("Z", true, perso, standard), "ETAT INTROUVABLE !");
  EXPECT_EQ(LibelleLigneEnchainement("", true, perso, standard), "");
}

KEL_INSTANCIER_MAGASINS(ParamEnchainements);

}  // namespace
}  // namespace kel
