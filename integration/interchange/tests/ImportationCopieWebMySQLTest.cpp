// The accounting importer on an open dossier (Jet files) whose web copy "d_d1" is connected on the test run's
// MariaDB server, on the firm's side: the entries it posts reach the copy under the dossier's codes, with their
// due dates, analytic splits and the accounts the file created; with the copy closed the same file is stored in
// the dossier only.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/web/tests/CopieWebOuverteTest.h"
#include "foundation/Conversions.h"
#include "integration/interchange/FichierIN.h"
#include "integration/interchange/U_ImportationCompta.h"
#include "integration/interchange/tests/ImportationTestOutils.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

class ImportationCopieWeb : public TCopieWebOuverteTest {
protected:
  ImportationCopieWeb() {
    if (!Ouverte) return;
    // The firm's side, as a run that reached the copy through the client component: not in company-access mode.
    DataModuleBDDCommun().SetModeAccesClient(false);
    Parametre("PAR_LONG_CPT", 6);
    ParametreCabinet("CAB_CPT09", "1");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('VT', 'Ventes', 2)");
    KELBdd::RafraichirTables({Compta().TableJOURNAL()});
    ConnexionBrute("d_d1")->Executer("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB) VALUES ('VT', 'Ventes')");
  }

  // Two sales of the month, the client's line with its due date and the sale's with its analytic section.
  void Importer(bool EffacementMouvements = false) {
    const std::string chemin = Chemin("in/1D1in");
    fs::create_directories(Chemin("in"));
    TEcrivainIN ecrivain(chemin, false);
    for (const std::string& l : {std::string("1"),
                                 LigneEcritureIN("VT", 5, "0DUPONT", 24000, 0, {{"INT_ECH", EncodeDate(2024, 4, 5)}}),
                                 LigneEcritureIN("VT", 5, "G706000", 20000, 1, {{"INT_ANA1", std::string("ATL")}}),
                                 LigneEcritureIN("VT", 5, "G445710", 4000, 1), std::string("3"),
                                 LigneEcritureIN("VT", 9, "0DUPONT", 1200, 0),
                                 LigneEcritureIN("VT", 9, "G706000", 1200, 1), std::string("3")})
      ecrivain.EcrireLigne(l);
    ecrivain.Fermer();
    TImportationComptaVelta imp;
    imp.SetEffacementMouvements(EffacementMouvements);
    imp.SetFichier(chemin);
    imp.SetErreurs(&Erreurs);
    imp.Executer();
    EXPECT_FALSE(ListeContient(Erreurs, "Import interrompu")) << TexteListe(Erreurs);
    EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE"), std::vector<std::string>{"5"}) << TexteListe(Erreurs);
  }

  TListeErreurs Erreurs;
};

TEST_F(ImportationCopieWeb, EcrituresImporteesRepeteesDansLaCopie) {
  Importer();
  // Header and lines under the dossier's codes, each line under the copy's header of its entry.
  EXPECT_EQ(LireWeb("SELECT ECR_CODE_MDB, JNL_CODE FROM ECRITURE ORDER BY ECR_CODE_MDB"),
            Lignes("SELECT ECR_CODE, JNL_CODE FROM ECRITURE ORDER BY ECR_CODE"));
  EXPECT_EQ(LireWeb("SELECT L.LE_CODE_MDB, E.ECR_CODE_MDB, L.CPT_CODE, L.LE_JOUR, L.LE_LIB FROM LIGNE_ECRITURE L "
                    "JOIN ECRITURE E ON L.ECR_CODE = E.ECR_CODE ORDER BY L.LE_CODE_MDB"),
            Lignes("SELECT LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_LIB FROM LIGNE_ECRITURE ORDER BY LE_CODE"));
  EXPECT_EQ(LireWeb("SELECT L.CPT_CODE, L.LE_DEB_PIV, L.LE_CRE_PIV FROM LIGNE_ECRITURE L ORDER BY L.LE_CODE_MDB"),
            (std::vector<std::string>{"C0DUPONT|240|0", "706000|0|200", "445710|0|40", "C0DUPONT|12|0",
                                      "706000|0|12"}));
  EXPECT_EQ(LireWeb("SELECT E.ECH_CODE_MDB, L.LE_CODE_MDB, E.ECH_MONTANT, E.ECH_DATE FROM ECHEANCE E JOIN "
                    "LIGNE_ECRITURE L ON E.LE_CODE = L.LE_CODE"),
            Lignes("SELECT ECH_CODE, LE_CODE, ECH_MONTANT, '2024-04-05 00:00:00' FROM ECHEANCE"));
  EXPECT_EQ(LireWeb("SELECT L.LE_CODE_MDB, A.ANA_N1, A.ANA_CRE_ORG FROM ANALYTIQUE A JOIN LIGNE_ECRITURE L ON "
                    "A.LE_CODE = L.LE_CODE"),
            Lignes("SELECT LE_CODE, ANA_N1, ANA_CRE_ORG FROM ANALYTIQUE"));
  // The accounts the file made, which the copy did not have.
  EXPECT_EQ(LireWeb("SELECT CPT_CODE FROM COMPTE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"445710", "706000", "C0DUPONT"}));
}

// The dossier's movements erased before the import: the copy loses its copies of the erased entries with their
// lines, due dates and splits, and keeps the entry keyed on the web that the dossier does not hold yet.
TEST_F(ImportationCopieWeb, MouvementsEffacesDansLaCopieSaufLesEcrituresDuWeb) {
  Importer();
  const auto web = [](const std::string& Requete) { ConnexionBrute("d_d1")->Executer(Requete); };
  web("INSERT INTO ECRITURE (ECR_CODE, ECR_ANNEE, ECR_MOIS, JNL_CODE, ECR_CODE_MDB) VALUES (900, 2024, 3, 'VT', 0)");
  web("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_LIB) VALUES (9000, 900, '706000', 'Saisie web')");
  Erreurs.Vider();
  Importer(true);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"2"});
  EXPECT_EQ(LireWeb("SELECT ECR_CODE_MDB FROM ECRITURE WHERE ECR_CODE <> 900 ORDER BY ECR_CODE_MDB"),
            Lignes("SELECT ECR_CODE FROM ECRITURE ORDER BY ECR_CODE"));
  EXPECT_EQ(LireWeb("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE ECR_CODE <> 900"), std::vector<std::string>{"5"});
  EXPECT_EQ(LireWeb("SELECT LE_LIB FROM LIGNE_ECRITURE WHERE ECR_CODE = 900"), std::vector<std::string>{"Saisie web"});
  EXPECT_EQ(LireWeb("SELECT COUNT(*) FROM ECHEANCE"), std::vector<std::string>{"1"});
  EXPECT_EQ(LireWeb("SELECT COUNT(*) FROM ANALYTIQUE"), std::vector<std::string>{"1"});
}

TEST_F(ImportationCopieWeb, CopieFermeeLeDossierSeulRecoitLesEcritures) {
  Compta().FermerDossierMySQL();
  Importer();
  for (const char* table : {"ECRITURE", "LIGNE_ECRITURE", "ECHEANCE", "ANALYTIQUE", "COMPTE"})
    EXPECT_EQ(LireWeb(std::string("SELECT COUNT(*) FROM ") + table), std::vector<std::string>{"0"}) << table;
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECHEANCE"), std::vector<std::string>{"1"});
}

}  // namespace
}  // namespace kel
