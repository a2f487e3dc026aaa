/*
 * Moves semicolon-separated text files into a table of a SQLite database and back out, and checks
 * both directions. The first line of such a file describes the columns: import builds the table
 * from it and hands it back in `structure`, which the tests then pass to the export as the header
 * line. The fixture gives every test its own folder, structure file and open base, so no table is
 * carried from one test to the next. Results are read by the path of the database file with
 * LireBrut, or through KELBdd.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "data/engines/tests/SQLiteBaseTest.h"
#include "reports/U_DonneesEtat.h"
#include "reports/U_MoteurImpression.h"

namespace kel {
namespace {

// The temporary database "DB_TEMP" on a real SQLite file.
class DonneesEtat : public ::testing::Test {
protected:
  // Declared first because Fichier is built from it, and members are destroyed in reverse order,
  // so Base goes before the folder object.
  TRepertoireTemporaire Repertoire;
  std::string Fichier = Repertoire.Chemin() + "/TEMP.DB";
  TKELDataBase Base;
  void SetUp() override {
    // This structure declares no table and no index; a test that opens a table through KELBdd has
    // to declare it first.
    Repertoire.Ecrire("DB_TEMP.STRUCT", "#STRUCTURE VERSION: 1\n#INDEX\n#TABLES\n");
    Base.SetName("BaseTemp");
    Base.SetDatabaseName("DB_TEMP");
    Base.SetRepertoireStructure(Repertoire.Chemin());
    Base.SetNomFichierStruct("DB_TEMP.STRUCT");
    Base.CreerMoteur(TKELDataBase::ObtenirTypeMoteur(Fichier), Fichier, "");
    Base.Open();
  }
  std::string Chemin(const std::string& nom) { return Repertoire.Chemin() + "/" + nom; }
  // Binary mode keeps the CRLF and the encoded bytes as written in the test. The stream is a
  // temporary, closed at the end of the statement, so the file is complete before an import opens
  // it.
  void Ecrire(const std::string& nom, const std::string& texte) { std::ofstream(Chemin(nom), std::ios::binary) << texte; }
};

TEST(DefinitionsColonnesEtat, NomEtTypeConnusSeulement) {
  // The text before the first parenthesis, the label after "!" and the end after "|" are dropped,
  // and MON-TANT loses its hyphen.
  EXPECT_EQ(DefinitionsColonnesEtat("Entête#(1)COMPTE TEXT(10)!Compte;(2)MON-TANT DOUBLE|fin"),
            (std::vector<std::string>{"COMPTE TEXT(10)", "MONTANT DOUBLE"}));
  // Case is kept, and a part without parentheses is skipped as long as another part gives a
  // column.
  EXPECT_EQ(DefinitionsColonnesEtat("(a) taux numeric(10, 4) ;sans parenthèse"),
            (std::vector<std::string>{"taux numeric(10, 4)"}));
  // Anything that would change the statement is refused.
  for (const char* mauvais : {"(1)X TEXT(10)); DROP TABLE COMPTE", "(1)X TEXT(10), Y TEXT(5)", "(1)X UNKNOWN",
                              "(1)X", "(1)1X TEXT", "(1)X TEXT(10) DEFAULT 'a'", "(1)\"X\" TEXT", "", "sans;rien"}) {
    EXPECT_THROW(DefinitionsColonnesEtat(mauvais), EMoteurImpression) << mauvais;
  }
}

TEST_F(DonneesEtat, ImportPuisExport) {
  Ecrire("donnees.txt", "#(1)COMPTE TEXT(10);(2)LIBELLE TEXT(50)\r\n401;Fournisseur\r\n411;Client d'\xE9t\xE9\r\n512;Banque\r\n");  // ANSI
  std::string structure;
  ImporterDonneesEtat(Base, Chemin("donnees.txt"), "TMP_ETAT", structure);
  EXPECT_EQ(structure, "#(1)COMPTE TEXT(10);(2)LIBELLE TEXT(50)");
  // Rows are numbered in steps of 1000 in file order, and the single byte E9 comes back as a UTF-8
  // "é".
  EXPECT_EQ(LireBrut(Fichier, "SELECT VRE_NUM, VRE_TYPE, COMPTE, LIBELLE FROM TMP_ETAT ORDER BY VRE_NUM"),
            (std::vector<std::string>{"1000|B|401|Fournisseur", "2000|B|411|Client d'été", "3000|B|512|Banque"}));
  // The row number is the table's primary key.
  EXPECT_ANY_THROW(KELBdd::ExecuterSQL(Base, "INSERT INTO TMP_ETAT (VRE_NUM, VRE_TYPE) VALUES (1000, 'B')"));
  // A second import replaces the table.
  Ecrire("autre.txt", "#(1)CODE TEXT(5)\r\nA;B\r\n");
  ImporterDonneesEtat(Base, Chemin("autre.txt"), "TMP_ETAT", structure);
  // The line "A;B" has one value more than there are columns; the extra one is dropped. Numbering
  // starts again at 1000.
  EXPECT_EQ(LireBrut(Fichier, "SELECT VRE_NUM, CODE FROM TMP_ETAT"), (std::vector<std::string>{"1000|A"}));
  ExporterDonneesEtat(Chemin("sortie.txt"), Base, "TMP_ETAT", structure);
  std::ifstream f(Chemin("sortie.txt"), std::ios::binary);
  const std::string texte((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // VRE_NUM and VRE_TYPE are not exported, only the columns that `structure` declares.
  EXPECT_EQ(texte, "#(1)CODE TEXT(5)\r\nA\r\n");
}

// Amounts are numbers in the table (the sums of the detail editor and the forms add them) and come back in the
// local format; an empty amount stays empty; the file's encoding is handed back and kept on writing.
TEST_F(DonneesEtat, MontantsEnNombresEtEncodageGarde) {
  Ecrire("montants.det", "\xEF\xBB\xBF(Libellé)LIBELLE TEXT(60);(Montant)MONTANT DOUBLE;(Taux)TAUX_ARRQUATRE DOUBLE\r\n"
                         "Loyer été;100,5;0,1234\r\nFrais;;\r\nPoint;12.25;1\r\n");
  std::string structure;
  // Starts as Ansi so that Utf8 afterwards can only come from the import.
  TEncodageDetail encodage = TEncodageDetail::Ansi;
  ImporterDonneesEtat(Base, Chemin("montants.det"), "TMP_ED", structure, &encodage);
  EXPECT_EQ(encodage, TEncodageDetail::Utf8);
  // 100.5 + 12.25 = 112.75. SQL's COUNT skips NULL, so 2 for three rows shows that the empty
  // amount was not stored as 0.
  EXPECT_EQ(LireBrut(Fichier, "SELECT SUM(MONTANT), COUNT(MONTANT) FROM TMP_ED"), (std::vector<std::string>{"112.75|2"}));
  ExporterDonneesEtat(Chemin("sortie.det"), Base, "TMP_ED", structure, encodage);
  std::ifstream f(Chemin("sortie.det"), std::ios::binary);
  const std::string texte((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // MONTANT is written with two decimals and TAUX_ARRQUATRE with four, though both are DOUBLE:
  // 100,5 gives 100,50 and 1 gives 1,0000.
  EXPECT_EQ(texte, "\xEF\xBB\xBF(Libellé)LIBELLE TEXT(60);(Montant)MONTANT DOUBLE;(Taux)TAUX_ARRQUATRE DOUBLE\r\n"
                   "Loyer été;100,50;0,1234\r\nFrais;;\r\nPoint;12,25;1,0000\r\n");
}

// Importing into the temporary database refreshes it through its engine: a table another window holds open there
// stays open on its row.
TEST_F(DonneesEtat, ImportGardeLesTablesOuvertesDeLaBaseTemporaire) {
  Ecrire("liste.txt", "#(1)CODE TEXT(5)\r\nA\r\nB\r\n");
  std::string structure;
  ImporterDonneesEtat(Base, Chemin("liste.txt"), "TMP_LISTE", structure);
  // Declared as a window declares the table it opens.
  Base.AjouterStructureTable("TMP_LISTE", "VRE_NUM", 0, ftInteger, true, false);
  Base.AjouterStructureTable("TMP_LISTE", "CODE", 5, ftString, true, false);
  std::unique_ptr<TKELTable> liste = KELBdd::CreerTable("DB_TEMP", "TMP_LISTE", "", true, mcComplet);
  // On the last row, because a table reopened on its first row would show "A" below.
  liste->Last();
  Ecrire("donnees.txt", "#(1)COMPTE TEXT(10)\r\n401\r\n");
  ImporterDonneesEtat(Base, Chemin("donnees.txt"), "TMP_ETAT", structure);
  ASSERT_TRUE(liste->Active());
  EXPECT_EQ(liste->FieldByName("CODE").AsString(), "B");
  EXPECT_EQ(KELBdd::CompterNbEnregRequete("DB_TEMP", "SELECT * FROM TMP_ETAT WHERE COMPTE = '401'"), 1);
}

TEST_F(DonneesEtat, FichiersRefuses) {
  std::string structure;
  try {
    ImporterDonneesEtat(Base, Chemin("absent.txt"), "TMP_ETAT", structure);
    // Reached only if nothing was thrown; FAIL returns from the test and is not caught below.
    FAIL();
  } catch (const EMoteurImpression& e) {
    EXPECT_EQ(e.CodeErreur(), ceOuvertureImpossible);
  }
  Ecrire("vide.txt", "");
  // An empty file has no first line to take columns from.
  EXPECT_THROW(ImporterDonneesEtat(Base, Chemin("vide.txt"), "TMP_ETAT", structure), EMoteurImpression);
  Ecrire("injection.txt", "#(1)X TEXT(10)); DROP TABLE T;--\r\n1\r\n");
  EXPECT_THROW(ImporterDonneesEtat(Base, Chemin("injection.txt"), "TMP_ETAT", structure), EMoteurImpression);
}

}  // namespace
}  // namespace kel
