// The web-created entries written to an IN file, from a web copy held in a store file of the test: only the
// entries without local code, one record per due date, the directions of the signed pivot amounts, the
// dates, and no file when the web copy holds nothing new.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "dossier/tests/InstallationTest.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "integration/interchange/FichierIN.h"
#include "integration/interchange/U_IntVelta.h"
#include "integration/sauvegarde/U_TrfEnINIVolta.h"

using namespace kel;
namespace fs = std::filesystem;

namespace {

// Fixture holding a small web copy in a store file, opened under the name DB_WEB. A test inserts
// entries through that name, calls ExporterEcrituresIVolta, then reads the result back with
// LignesIN and picks zones out of a record with Champ.
class EcrituresWeb : public TEspaceTest {
protected:
  EcrituresWeb() {
    // The same tables are described twice, here for the connection and in the CREATE TABLE
    // statements below for the store itself. A column added for a test has to go into both.
    Ecrire("struct/DB_WEB.STRUCT",
           "#STRUCTURE VERSION: 1\n"
           "JOURNAL;JNL_CODE;VARCHAR;4;O;N;\nJOURNAL;JNL_TYPE;VARCHAR;1;O;N;\nJOURNAL;PrimaryKey;P;JNL_CODE;A\n"
           "ECRITURE;ECR_CODE;INTEGER;0;O;O;\nECRITURE;ECR_ANNEE;SMALLINT;0;O;N;\nECRITURE;ECR_MOIS;SMALLINT;0;O;N;\n"
           "ECRITURE;JNL_CODE;VARCHAR;4;O;N;\nECRITURE;ECR_CODE_MDB;INTEGER;0;O;N;\nECRITURE;PrimaryKey;P;ECR_CODE;A\n"
           "LIGNE_ECRITURE;LE_CODE;INTEGER;0;O;O;\nLIGNE_ECRITURE;ECR_CODE;INTEGER;0;O;N;\n"
           "LIGNE_ECRITURE;LE_JOUR;SMALLINT;0;O;N;\nLIGNE_ECRITURE;LE_PIECE;VARCHAR;20;O;N;\n"
           "LIGNE_ECRITURE;LE_LIB;VARCHAR;50;O;N;\nLIGNE_ECRITURE;CPT_CODE;VARCHAR;13;O;N;\n"
           "LIGNE_ECRITURE;LE_DEB_PIV;FLOAT;0;O;N;\nLIGNE_ECRITURE;LE_CRE_PIV;FLOAT;0;O;N;\n"
           "LIGNE_ECRITURE;LE_LET;VARCHAR;5;O;N;\nLIGNE_ECRITURE;LE_QTE;FLOAT;0;O;N;\n"
           "LIGNE_ECRITURE;PrimaryKey;P;LE_CODE;A\n"
           "ECHEANCE;ECH_CODE;INTEGER;0;O;O;\nECHEANCE;LE_CODE;INTEGER;0;O;N;\nECHEANCE;ECH_DATE;TIMESTAMP;0;O;N;\n"
           "ECHEANCE;PrimaryKey;P;ECH_CODE;A\n");
    const std::string fichier = Chemin("web/WEB.DB");
    fs::create_directories(Chemin("web"));
    // The two journals differ by JNL_TYPE, 'P' for VT and 'B' for OD, so that one export covers
    // both ways of grouping lines.
    ExecuterSurFichier(fichier,
                       "CREATE TABLE JOURNAL (JNL_CODE TEXT PRIMARY KEY, JNL_TYPE TEXT);"
                       "CREATE TABLE ECRITURE (ECR_CODE INTEGER PRIMARY KEY, ECR_ANNEE INTEGER, ECR_MOIS INTEGER, "
                       "JNL_CODE TEXT, ECR_CODE_MDB INTEGER);"
                       "CREATE TABLE LIGNE_ECRITURE (LE_CODE INTEGER PRIMARY KEY, ECR_CODE INTEGER, LE_JOUR INTEGER, "
                       "LE_PIECE TEXT, LE_LIB TEXT, CPT_CODE TEXT, LE_DEB_PIV REAL, LE_CRE_PIV REAL, LE_LET TEXT, "
                       "LE_QTE REAL);"
                       "CREATE TABLE ECHEANCE (ECH_CODE INTEGER PRIMARY KEY, LE_CODE INTEGER, ECH_DATE TIMESTAMP);"
                       "INSERT INTO JOURNAL VALUES ('VT', 'P'), ('OD', 'B');");
    FBase = KELBdd::CreerConnexion(fichier, "DB_WEB", true, "", Chemin("struct"), "DB_WEB.STRUCT");
  }
  // The connection is released while the TEspaceTest part of the fixture still exists.
  ~EcrituresWeb() override { FBase.reset(); }

  // Reads the exported file back through the project's own IN reader. It is opened in binary so
  // that the reader gets the line ends exactly as written; a file that cannot be opened gives it
  // an empty stream.
  std::vector<std::string> LignesIN() const {
    std::ifstream f(Chemin("dos/SavEcrIVoltain"), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    std::istringstream flux(s.str());
    TLecteurIN lecteur(flux);
    std::vector<std::string> r;
    for (std::string l; lecteur.LireLigne(l);) r.push_back(l);
    return r;
  }
  // Reads one zone by name using the lit2 layout, so it is meant for the records beginning with 2,
  // not for those beginning with 1 or 3.
  static std::string Champ(const std::string& ligne, const char* nom) {
    std::string v;
    LireChampParNom(ligne, nom, StructureLigneIN(lit2), v, true, true);
    return v;
  }

  // Keeps DB_WEB open for the length of a test; the tests reach the base by that name, not through
  // this pointer.
  std::unique_ptr<TKELDataBase> FBase;
};

TEST_F(EcrituresWeb, SeulementLesEcrituresSansCodeLocal) {
  fs::create_directories(Chemin("dos"));
  // Already in the local base: nothing to write.
  KELBdd::ExecuterSQL("DB_WEB", "INSERT INTO ECRITURE (ECR_CODE, ECR_ANNEE, ECR_MOIS, JNL_CODE, ECR_CODE_MDB) VALUES "
                                "(1, 2025, 3, 'VT', 12)");
  KELBdd::ExecuterSQL("DB_WEB", "INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_JOUR, CPT_CODE, LE_DEB_PIV, "
                                "LE_CRE_PIV) VALUES (1, 1, 5, '411000', 10, 0)");
  // The path is passed without its ending: the export adds "in" to it, hence the name checked on
  // the next line.
  EXPECT_FALSE(ExporterEcrituresIVolta("DB_WEB", Chemin("dos/SavEcrIVolta")));
  EXPECT_FALSE(fs::exists(Chemin("dos/SavEcrIVoltain")));

  // Web-created: code 0 and empty code; a line with two due dates, signed amounts.
  KELBdd::ExecuterSQL("DB_WEB", "INSERT INTO ECRITURE (ECR_CODE, ECR_ANNEE, ECR_MOIS, JNL_CODE, ECR_CODE_MDB) VALUES "
                                "(2, 2025, 3, 'VT', 0)");
  // ECR_CODE_MDB is left out of the insert, so it is null here, where the entry before has 0. Both
  // must count as having no local code.
  KELBdd::ExecuterSQL("DB_WEB", "INSERT INTO ECRITURE (ECR_CODE, ECR_ANNEE, ECR_MOIS, JNL_CODE) VALUES (3, 2025, 4, 'OD')");
  KELBdd::ExecuterSQL("DB_WEB", "INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_JOUR, LE_PIECE, LE_LIB, CPT_CODE, "
                                "LE_DEB_PIV, LE_CRE_PIV, LE_LET) VALUES (2, 2, 5, 'F12', 'Vente', 'CMARTIN', 120, 0, 'AB')");
  // A negative credit: the file must hold 15,20 without a sign, the direction code alone telling
  // that it was negative.
  KELBdd::ExecuterSQL("DB_WEB", "INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_JOUR, CPT_CODE, LE_DEB_PIV, "
                                "LE_CRE_PIV) VALUES (3, 2, 5, '706000', 0, -15.2)");
  KELBdd::ExecuterSQL("DB_WEB", "INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_JOUR, CPT_CODE, LE_DEB_PIV, "
                                "LE_CRE_PIV) VALUES (4, 3, 30, '471000', -7, 0)");
  // A line with neither debit nor credit still has to produce a record.
  KELBdd::ExecuterSQL("DB_WEB", "INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_JOUR, CPT_CODE, LE_DEB_PIV, "
                                "LE_CRE_PIV) VALUES (5, 3, 30, '472000', 0, 0)");
  KELBdd::ExecuterSQL("DB_WEB", "INSERT INTO ECHEANCE (ECH_CODE, LE_CODE, ECH_DATE) VALUES (1, 2, DATESERIAL(2025, 4, 30))");
  KELBdd::ExecuterSQL("DB_WEB", "INSERT INTO ECHEANCE (ECH_CODE, LE_CODE, ECH_DATE) VALUES (2, 2, DATESERIAL(2025, 5, 31))");
  ASSERT_TRUE(ExporterEcrituresIVolta("DB_WEB", Chemin("dos/SavEcrIVolta")));
  const auto l = LignesIN();
  std::string forme;
  // The first character of a record gives its kind. Entry 2 gives 1, three 2s (two due dates for
  // the first line, one record for the second) and 3; entry 3 gives 1, two 2s and 3.
  for (const auto& x : l) forme += x.substr(0, 1);
  // Journal VT is kept in piece mode, OD in slip mode: two entries.
  ASSERT_EQ(forme, "122231223");
  // Direction codes expected: 0 for a debit, 1 for a credit, 2 for a negative debit, 3 for a
  // negative credit; the line at zero comes out as 1. Amounts are in cents, so 120 gives
  // 000000012000, repeated in full on both due dates. The date joins the entry's year and month to
  // the line's day: 2025, 3 and 5 give 250305. General accounts gain a G in front, CMARTIN does
  // not.
  struct Attendu { size_t ligne; const char* cpt; const char* dc; const char* mt; const char* dat; const char* ech; } cas[] = {
      {1, "CMARTIN", "0", "000000012000", "250305", "250430"},
      {2, "CMARTIN", "0", "000000012000", "250305", "250531"},
      {3, "G706000", "3", "000000001520", "250305", ""},
      {6, "G471000", "2", "000000000700", "250430", ""},
      {7, "G472000", "1", "000000000000", "250430", ""}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.ligne);
    EXPECT_EQ(Champ(l[c.ligne], "INT_CPT"), c.cpt);
    EXPECT_EQ(Champ(l[c.ligne], "INT_DC"), c.dc);
    // The amount is taken by position, 12 characters from offset 60, so its leading zeros are
    // compared too.
    EXPECT_EQ(l[c.ligne].substr(60, 12), c.mt);
    EXPECT_EQ(Champ(l[c.ligne], "INT_DAT"), c.dat);
    EXPECT_EQ(Champ(l[c.ligne], "INT_ECH"), c.ech);
  }
  EXPECT_EQ(Champ(l[1], "INT_PIE3"), "F12");
  EXPECT_EQ(Champ(l[1], "INT_LIB"), "Vente");
  EXPECT_EQ(Champ(l[1], "INT_LET"), "A");  // the one-character lettering zone of the entry line
  // Nothing may have been shown by either export, including the first one that found nothing to
  // write.
  EXPECT_TRUE(Messages.empty());
}

// A line whose amount the file cannot hold (a third decimal) is left out of it, and the user is told so.
TEST_F(EcrituresWeb, LigneQueLeFichierNePeutTenirSignalee) {
  fs::create_directories(Chemin("dos"));
  KELBdd::ExecuterSQL("DB_WEB", "INSERT INTO ECRITURE (ECR_CODE, ECR_ANNEE, ECR_MOIS, JNL_CODE, ECR_CODE_MDB) VALUES "
                                "(1, 2025, 3, 'OD', 0)");
  // 1.005 is 100.5 cents, which a whole number of cents cannot hold. The debit and the credit both
  // have this amount, so neither line of the entry can be written.
  KELBdd::ExecuterSQL("DB_WEB", "INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_JOUR, CPT_CODE, LE_DEB_PIV, "
                                "LE_CRE_PIV) VALUES (1, 1, 5, '471000', 1.005, 0)");
  KELBdd::ExecuterSQL("DB_WEB", "INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_JOUR, CPT_CODE, LE_DEB_PIV, "
                                "LE_CRE_PIV) VALUES (2, 1, 5, '472000', 0, 1.005)");
  // The export still reports success although both lines are left out; the message is what tells
  // the user.
  ASSERT_TRUE(ExporterEcrituresIVolta("DB_WEB", Chemin("dos/SavEcrIVolta")));
  // Two refused lines give a single message, not one each.
  ASSERT_EQ(Messages.size(), 1u);
  // rfind from position 0 can match only at the start, so this checks that the message begins with
  // this sentence; the reason is looked for further on.
  EXPECT_EQ(Messages[0].rfind("Des lignes d'écritures saisies sur le web n'ont pas pu être mises dans la sauvegarde :\r\n", 0),
            0u)
      << Messages[0];
  EXPECT_NE(Messages[0].find("a plus de deux décimales"), std::string::npos) << Messages[0];
}

}  // namespace
