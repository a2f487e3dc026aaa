// The chain parameters window's rules on the firm's own booklet base, read back from its tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "booklet/engine/tests/PlaquetteTest.h"
#include "booklet/screen/U_ParamEnchainements.h"
#include "data/memtable/MemTable.h"
#include "booklet/engine/U_UtilsPlaquette.h"
#include "foundation/log/EGestion.h"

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
  // An imported intercalary page is shared: neither the copy's deletion nor its line's erasure takes it from the
  // chain it came from; it goes with the last line that shows it.
  SupprimerEnchainementPerso("VIDE");
  EXPECT_EQ(LignesPers("SELECT ETA_CODE FROM ETAT ORDER BY ETA_CODE"), (V{"#INTERCAL9", "P"}));
  EXPECT_EQ(ImporterEtatsEnchainement(false, "AUTRE", "COPIE"), 1);
  EffacerLigneEnchainement(std::stoi(LignesPers("SELECT EE_CODE FROM ETAT_ENCHAINEMENT WHERE ENC_CODE = 'COPIE'").at(0)));
  EXPECT_EQ(LignesPers("SELECT ETA_CODE FROM ETAT ORDER BY ETA_CODE"), (V{"#INTERCAL9", "P"}));
  EffacerLigneEnchainement(4);
  EXPECT_EQ(LignesPers("SELECT ETA_CODE FROM ETAT ORDER BY ETA_CODE"), V{"P"});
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

// A firm chain made from the selection detail's list: its lines the list's states in order but the "#DIVERS"
// rows, the intercalary sheet shown by a firm state of its own copied from the delivered one; the same code
// again refused, nothing written.
TEST_P(ParamEnchainements, ChaineDepuisLaSelection) {
  Vr("INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_VRE, ETA_AN, ETA_IMP) VALUES ('#INTERCAL', 'Intercalaire', 'inter.vre', '1', '*')");
  CreerTableEtatsSel();
  SqlTemp("INSERT INTO TMP_ETATS_SEL (ETA_CODE, TES_LIB, TES_ORDRE) VALUES ('A', 'Actif', 0), ('#DIVERS', 'Annexe', 1), "
          "('#INTERCAL', 'Annexes', 2), ('B', 'Passif', 3)");
  std::unique_ptr<TKELTable> t = KELBdd::CreerTable("DB_TEMP", "TMP_ETATS_SEL", "TES_ORDRE", true, mcComplet);
  EXPECT_EQ(CreerEnchainementSelection("MIEN", "Mon enchaînement", *t), 3);
  EXPECT_EQ(LignesPers("SELECT ENC_CODE, ENC_LIB FROM ENCHAINEMENT"), V{"MIEN|Mon enchaînement"});
  const V lignes = LignesPers("SELECT EE_CODE, ETA_CODE, EE_ORDRE FROM ETAT_ENCHAINEMENT WHERE ENC_CODE = 'MIEN' ORDER BY EE_ORDRE");
  ASSERT_EQ(lignes.size(), 3u);
  EXPECT_EQ(lignes[0].substr(lignes[0].find('|')), "|A|0");
  const std::string numero = lignes[1].substr(0, lignes[1].find('|'));
  EXPECT_EQ(lignes[1], numero + "|#INTERCAL_" + numero + "|1");
  EXPECT_EQ(lignes[2].substr(lignes[2].find('|')), "|B|2");
  EXPECT_EQ(LignesPers("SELECT ETA_CODE, ETA_LIB, ETA_VRE, ETA_AN, ETA_IMP FROM ETAT"),
            V{"#INTERCAL_" + numero + "|Annexes|inter.vre|1|*"});
  try {
    CreerEnchainementSelection("MIEN", "Encore", *t);
    ADD_FAILURE() << "aucune erreur";
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Code déjà existant !");
  }
  EXPECT_EQ(LignesPers("SELECT COUNT(*) FROM ETAT_ENCHAINEMENT"), V{"3"});
}

// A line moved swaps its order with its neighbour's in its own chain only: at the chain's ends nothing changes,
// though the other chains' lines stand next to it in the base's order.
TEST_P(ParamEnchainements, LigneDeplacee) {
  Pers("INSERT INTO ETAT_ENCHAINEMENT (EE_CODE, ENC_CODE, ETA_CODE, EE_ORDRE) VALUES (1, 'A', 'X', 9), (2, 'M', 'P', 3), "
       "(3, 'M', 'Q', 5), (4, 'M', 'R', 8), (5, 'Z', 'Y', 0)");
  const auto ordres = [] { return LignesPers("SELECT EE_CODE, EE_ORDRE FROM ETAT_ENCHAINEMENT ORDER BY EE_CODE"); };
  EXPECT_TRUE(DeplacerLigneEnchainement("M", 4, -1));
  EXPECT_EQ(ordres(), (V{"1|9", "2|3", "3|8", "4|5", "5|0"}));
  EXPECT_TRUE(DeplacerLigneEnchainement("M", 2, 1));
  EXPECT_EQ(ordres(), (V{"1|9", "2|5", "3|8", "4|3", "5|0"}));
  // The first line up, the last down, a line of another chain: nothing.
  EXPECT_TRUE(DeplacerLigneEnchainement("M", 4, -1));
  EXPECT_TRUE(DeplacerLigneEnchainement("M", 3, 1));
  EXPECT_FALSE(DeplacerLigneEnchainement("M", 5, 1));
  EXPECT_EQ(ordres(), (V{"1|9", "2|5", "3|8", "4|3", "5|0"}));
}

KEL_INSTANCIER_MAGASINS(ParamEnchainements);

}  // namespace
}  // namespace kel
