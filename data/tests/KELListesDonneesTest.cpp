// The data-side helpers on real SQLite files: two bases (aliases SRC and LITE) with the tables ECRITURE
// (auto-increment key) and COMPTE (key CPT_CODE). Covers the statement batch in blocks and after a failed
// block, rows into a record list, memory tables with their indexes, the last number and parameter table
// look-ups, and the table copy with and without the wait window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/KELListesDonnees.h"
#include "data/U_KELQuery.h"
#include "data/engines/tests/TKELMoteurJetBaseTest.h"
#include "data/tests/OutilsTest.h"
#include "foundation/Format.h"
#include "foundation/log/U_KELException.h"
#include "ui/TAttente.h"

namespace kel {
namespace {

class KELListesDonneesTest : public ::testing::Test {
protected:
  KELListesDonneesTest() {
    Src.CreerTables();
    Src.AjouterComptes();
    Lite.CreerTables();
  }

  std::string Insertion(int i) {
    return Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES ('%d', 'L%d')", i, i);
  }

  TBaseMoteur Src{".DB", "SRC"};
  TBaseMoteur Lite{".DB", "LITE"};
};

TEST_F(KELListesDonneesTest, LotEnvoyeParBlocs) {
  TTransaction lot(Lite.Base);
  EXPECT_EQ(lot.MaxRequetes, 1000);
  EXPECT_TRUE(lot.CompatibiliteJET);
  for (int i = 1; i <= 2500; ++i) {
    // Half the statements already end with ";": the block must not get an empty statement.
    lot.ExecuterSQL(Insertion(i) + (i % 2 == 0 ? ";" : ""));
    if (i == 999) {
      EXPECT_EQ(Lite.Lire("SELECT COUNT(*) FROM COMPTE"), (std::vector<std::string>{"0"}));
    }
    if (i == 1000) {
      EXPECT_TRUE(lot.Requetes().empty());
      EXPECT_EQ(Lite.Lire("SELECT COUNT(*) FROM COMPTE"), (std::vector<std::string>{"1000"}));
    }
  }
  EXPECT_EQ(lot.Requetes().size(), 500u);
  lot.Valider();
  EXPECT_TRUE(lot.Requetes().empty());
  EXPECT_EQ(Lite.Lire("SELECT COUNT(*), MIN(CPT_LIB), MAX(CAST(CPT_CODE AS INTEGER)) FROM COMPTE"),
            (std::vector<std::string>{"2500|L1|2500"}));
}

TEST_F(KELListesDonneesTest, LotEchoueEtAnnuler) {
  TTransaction lot(Lite.Base);
  lot.MaxRequetes = 2;
  lot.ExecuterSQL(Insertion(1));
  lot.ExecuterSQL(Insertion(2));
  // 1 and 2 went out as one block. The next block starts with a duplicate key: it fails, and both of its
  // statements stay queued.
  lot.ExecuterSQL(Insertion(1));
  EXPECT_ANY_THROW(lot.ExecuterSQL(Insertion(3)));
  EXPECT_EQ(lot.Requetes(), (TStringList{Insertion(1), Insertion(3)}));
  EXPECT_EQ(Lite.Lire("SELECT COUNT(*) FROM COMPTE"), (std::vector<std::string>{"2"}));

  lot.MaxRequetes = 100;
  for (int i = 10; i < 13; ++i) lot.ExecuterSQL(Insertion(i));
  lot.Annuler(2);
  EXPECT_EQ(lot.Requetes(), (TStringList{Insertion(1), Insertion(3)}));
  lot.Annuler(7);
  EXPECT_EQ(lot.Requetes().size(), 2u);
  EXPECT_THROW(lot.Annuler(-1), ERangeError);
  lot.Annuler(0);
  EXPECT_TRUE(lot.Requetes().empty());
  lot.Valider();  // nothing to send
  EXPECT_EQ(Lite.Lire("SELECT COUNT(*) FROM COMPTE"), (std::vector<std::string>{"2"}));
}

TEST_F(KELListesDonneesTest, LignesDUneRequeteEtDernierNumero) {
  auto requete = KELBdd::CreerRequete("SRC", "SELECT CPT_CODE, CODE FROM COMPTE ORDER BY CPT_CODE");
  requete->Last();
  TListeEnregistrement liste;
  TransfererDataSetMem(*requete, liste);
  ASSERT_EQ(liste.Count(), 3);
  EXPECT_EQ(liste.LElements(0), (TStringList{"411", "C1"}));
  EXPECT_EQ(liste.LElements(2), (TStringList{"601", "C3"}));
  EXPECT_EQ(TrouverEnregistrement(liste, 1, "C2", false, true), 1);

  EXPECT_EQ(ObtenirDernierNumero("SRC", "ECRITURE", "ECR_ID"), 0);
  Src.Executer("INSERT INTO ECRITURE (CPT_CODE, ECR_LIB) VALUES ('411', 'a')");
  Src.Executer("INSERT INTO ECRITURE (CPT_CODE, ECR_LIB) VALUES ('411', 'b')");
  EXPECT_EQ(ObtenirDernierNumero("SRC", "ECRITURE", "ECR_ID"), 2);
  EXPECT_EQ(NomTableParametre("SRC"), "PARAMETRE");
  EcrireBrut(Src.Fichier, "CREATE TABLE PARAMETRE_PAIE (X INTEGER)");
  EXPECT_EQ(NomTableParametre("SRC"), "PARAMETRE_PAIE");
  EcrireBrut(Src.Fichier, "CREATE TABLE PARAMETRE_COMPTA (X INTEGER)");
  EXPECT_EQ(NomTableParametre("SRC"), "PARAMETRE_COMPTA");
}

TEST_F(KELListesDonneesTest, CopieSansAttenteLaisseLaCleAutoIncrementALaDestination) {
  for (int i = 1; i <= 3; ++i) {
    Src.Executer(Format("INSERT INTO ECRITURE (ECR_ID, CPT_CODE, ECR_LIB, ECR_MONTANT) VALUES (%d, '411', 'S%d', %d.5)",
                        i + 10, i, i));
  }
  Lite.Executer("INSERT INTO ECRITURE (CPT_CODE, ECR_LIB) VALUES ('512', 'Existante')");
  CopierTable("SRC", "ECRITURE", "LITE", "ECRITURE", false, true);
  EXPECT_EQ(Lite.Lire("SELECT ECR_ID, CPT_CODE, ECR_LIB, ECR_MONTANT FROM ECRITURE ORDER BY 1"),
            (std::vector<std::string>{"1|512|Existante|<NULL>", "2|411|S1|1.5", "3|411|S2|2.5", "4|411|S3|3.5"}));

  CopierTable("SRC", "ECRITURE", "LITE", "ECRITURE", true, true);
  EXPECT_EQ(Lite.Lire("SELECT COUNT(*), MIN(ECR_LIB) FROM ECRITURE"), (std::vector<std::string>{"3|S1"}));
}

TEST_F(KELListesDonneesTest, CopieAvecAttenteEtErreurs) {
  TCopierTable copieur;
  EXPECT_EQ(copieur.AttenteCopierTable().Texte(), "Copie de Tables");
  copieur.SetDBSource("SRC");
  copieur.SetTSource("COMPTE");
  copieur.SetDBDestination("LITE");
  copieur.SetTDestination("COMPTE");
  copieur.Executer();
  EXPECT_EQ(Lite.Lire("SELECT CPT_CODE, CPT_LIB, CODE FROM COMPTE ORDER BY 1"),
            (std::vector<std::string>{"411|Clients|C1", "512| |C2", "601|Achats|C3"}));
  // Three rows of five fields: one step per field, against a maximum of rows x (fields - 1).
  EXPECT_EQ(copieur.AttenteCopierTable().ValeurMax(), 12);
  EXPECT_EQ(copieur.AttenteCopierTable().Position(), 15);
  EXPECT_EQ(copieur.AttenteCopierTable().Texte(), "Chargement de la table");

  // Copied again without emptying, the keys collide; an unknown table fails on opening.
  copieur.GestionSansAttente = true;
  EXPECT_ANY_THROW(copieur.Executer());
  copieur.SetTSource("INCONNUE");
  EXPECT_ANY_THROW(copieur.Executer());
}

TEST_F(KELListesDonneesTest, TablesMemoireIndexees) {
  const std::string requete = "SELECT CPT_CODE, CODE FROM COMPTE";
  // The array lengths are checked, in this order, before any query runs (the alias here is unknown).
  EXPECT_EQ(Erreur([&] { CreerTableMemoireIndexee("INCONNU", requete, 0, {"A"}, {}, {}, ""); }),
            "Le nombre d'index diffère du nombre de champs index !");
  EXPECT_EQ(Erreur([&] { CreerTableMemoireIndexee("INCONNU", requete, 0, {"A"}, {"CODE"}, {}, ""); }),
            "Le nombre d'index diffère du nombre d'options d'index !");

  auto table = CreerTableMemoireIndexee("SRC", requete, 0, {"IX_CODE", "IX_CPT"}, {"CODE", "CPT_CODE"},
                                        {ixUnique, ixUnique}, "IX_CPT");
  EXPECT_EQ(table->RecordCount(), 3);
  EXPECT_EQ(table->IndexName(), "IX_CPT");
  EXPECT_TRUE(ChercherCleSurIndex(*table, "IX_CODE", {Variant(std::string("C3"))}));
  EXPECT_EQ(table->FieldByName("CPT_CODE").AsString(), "601");
  EXPECT_FALSE(ChercherCleSurIndex(*table, "IX_CODE", {Variant(std::string("C9"))}));
  EXPECT_ANY_THROW(ChercherCleSurIndex(*table, "IX_INCONNU", {Variant(std::string("C1"))}));
  EXPECT_EQ(table->IndexName(), "IX_CPT");

  TMemTable chargee;
  ChargerTableMemoire(chargee, "SRC", "SELECT CODE FROM COMPTE WHERE CPT_CODE > '500'", false);
  EXPECT_EQ(chargee.RecordCount(), 2);
  EXPECT_EQ(chargee.FieldCount(), 1);
}

}  // namespace
}  // namespace kel
