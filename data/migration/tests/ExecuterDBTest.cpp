// The shared operations of the update steps on a file base made from a structure file: each structure
// change runs twice without harm, the primary index made again keeps rows, indexes and triggers, the safety
// frame restores the file as it was before the first failed attempt; and the small routines they use.
#include <gtest/gtest.h>

#include "data/TMoteurDAO.h"
#include "data/migration/TExecuterDB.h"
#include "data/migration/tests/OutilsMiseAJourTest.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/UtilitairesSaisie.h"

using namespace kel;

namespace {

// A step whose work is given by the test.
class TEtapeEssai : public TExecuterDB {
public:
  // Empty because the tests call the shared operations directly on the object, or hand their work
  // to SauvegarderExecuter.
  void Executer() override {}
};

// Holds a D_IMMO base file, opened in a slot that the step shares with the test. Tests change the
// file through the step and check it through DB or, from outside, with SQLFichier.
class OperationsEtape : public TEspaceMiseAJour {
protected:
  OperationsEtape() {
    EcrireStructure("D_IMMO");
    Fichier = CreerBase("D_IMMO", 1);
    Etape.Param = Fichier;
    Etape.DBEngine = &Moteur;
    // The step receives the address of the slot, not the base in it, so it sees at once when DB is
    // opened, replaced or emptied. That is why this can come before the opening.
    Etape.DefinirEmplacementDB(&DB);
    DB = Moteur.OpenDataBase(Fichier);
  }
  // Closes the base before the other members and the parent fixture are destroyed.
  ~OperationsEtape() override { DB.reset(); }
  // In SQLite, sqlite_master lists a table's indexes and triggers under the same tbl_name, so
  // comparing this text reveals a change in those as well as in the columns. The sort keeps two
  // readings comparable.
  std::string Schema(const std::string& Table) {
    return SQLFichier(Fichier, "SELECT sql FROM sqlite_master WHERE tbl_name = '" + Table + "' ORDER BY type, name");
  }

  std::string Fichier;
  TMoteurDAO Moteur{"DAO.DBEngine.36"};
  std::unique_ptr<TBaseDAO> DB;
  TEtapeEssai Etape;
};

TEST_F(OperationsEtape, ChangementsDeStructureRejouables) {
  Etape.AjouterChamp("SECTION", "ABR_SEC", 5, "\"X\"", true, true);
  // The field exists by now, so its other size, missing default and optional state are ignored:
  // the checks below still find the default 'X' and the required flag of the first call.
  Etape.AjouterChamp("SECTION", "ABR_SEC", 9, PasDeValeurParDefaut, true, false);
  EXPECT_EQ(DB->DefaultValue("SECTION", "ABR_SEC"), "'X'");
  EXPECT_TRUE(DB->Required("SECTION", "ABR_SEC"));
  // A missing table is passed over; an exception here would fail the test.
  Etape.AjouterChamp("TABLE_ABSENTE", "A", 5, "", true, false);

  // Renaming onto a name already taken changes nothing.
  Etape.RenommerChamp("SECTION", "LIB_SEC", "ABR_SEC");
  Etape.RenommerChamp("SECTION", "LIB_SEC", "LIBELLE");
  // The old name is gone after the first renaming, so this call finds nothing to do. The field
  // keeps its place in the column order.
  Etape.RenommerChamp("SECTION", "LIB_SEC", "LIBELLE");
  EXPECT_EQ(DB->Fields("SECTION"), (std::vector<std::string>{"CODE_SEC", "LIBELLE", "ABR_SEC"}));

  Etape.AjouterIndex("SECTION", "LIBELLE_IDX", "LIBELLE, ABR_SEC", false);
  // Index names are compared without regard to case, so this counts as the index already there and
  // its two fields are kept.
  Etape.AjouterIndex("SECTION", "libelle_idx", "ABR_SEC", false);
  // Must stop the test on failure, as the next line reads position 1 of the list.
  ASSERT_EQ(Etape.IndiceIndex("SECTION", "LIBELLE_IDX"), 1);
  EXPECT_EQ(DB->Indexes("SECTION")[1].Champs, (std::vector<std::string>{"LIBELLE", "ABR_SEC"}));
  Etape.SupprimerIndex("SECTION", "LIBELLE_IDX");
  Etape.SupprimerIndex("SECTION", "LIBELLE_IDX");
  EXPECT_EQ(Etape.IndiceIndex("SECTION", "LIBELLE_IDX"), -1);
}

// SQLite cannot add or drop a primary key on an existing table, so the table has to be rebuilt,
// and whatever hangs on it must be carried over: the row, LIB_IDX and the triggers of the
// relation.
TEST_F(OperationsEtape, ClePrimaireRefaiteGardeLignesIndexEtRelations) {
  SQLFichier(Fichier, "INSERT INTO SECTION VALUES ('S1', 'un'); INSERT INTO REGROUPEMENT_IMMO VALUES ('S1', 'lié')");
  Etape.AjouterIndex("SECTION", "LIB_IDX", "LIB_SEC", false);
  Etape.AjouterRelation("SECTIONREGROUPEMENT", "SECTION", "REGROUPEMENT_IMMO", "CODE_SEC", "CODE_REG");
  Etape.SupprimerIndex("SECTION", "PrimaryKey");
  EXPECT_EQ(Etape.IndiceIndex("SECTION", "PrimaryKey"), -1);
  Etape.AjouterIndex("SECTION", "PrimaryKey", "CODE_SEC,LIB_SEC", true);
  const std::vector<TIndexDAO> index = DB->Indexes("SECTION");
  ASSERT_EQ(index.size(), 2u);
  EXPECT_TRUE(index[0].Primaire);
  EXPECT_EQ(index[0].Champs, (std::vector<std::string>{"CODE_SEC", "LIB_SEC"}));
  EXPECT_EQ(index[1].Nom, "LIB_IDX");
  EXPECT_EQ(SQLFichier(Fichier, "SELECT CODE_SEC || LIB_SEC FROM SECTION"), "S1un");
  // The relation's triggers came back with the table.
  SQLFichier(Fichier, "UPDATE SECTION SET CODE_SEC = 'S2'");
  // The linked row can only have become S2 through the update trigger, since nothing else writes
  // to REGROUPEMENT_IMMO after the insertion.
  EXPECT_EQ(SQLFichier(Fichier, "SELECT CODE_REG FROM REGROUPEMENT_IMMO"), "S2");
}

TEST_F(OperationsEtape, SupprimerRelationsEnleveToutesCellesDesDeuxTables) {
  Etape.AjouterRelation("R1", "SECTION", "REGROUPEMENT_IMMO", "CODE_SEC", "CODE_REG");
  Etape.AjouterRelation("R2", "SECTION", "REGROUPEMENT_IMMO", "LIB_SEC", "LIB_REG");
  // R2 is a name already taken: the call is ignored and R2 keeps LIB_SEC to LIB_REG, which leaves
  // three relations rather than four.
  Etape.AjouterRelation("R2", "SECTION", "REGROUPEMENT_IMMO", "CODE_SEC", "LIB_REG");
  Etape.AjouterRelation("R3", "REGROUPEMENT_IMMO", "SECTION", "CODE_REG", "CODE_SEC");
  ASSERT_EQ(DB->Relations().size(), 3u);
  EXPECT_EQ(DB->Relations()[1].Champs, (std::vector<std::pair<std::string, std::string>>{{"LIB_SEC", "LIB_REG"}}));
  // Removal follows the direction given. R1 and R2 go from SECTION to REGROUPEMENT_IMMO and
  // disappear; R3 goes the other way and stays.
  Etape.SupprimerRelations("SECTION", "REGROUPEMENT_IMMO");
  ASSERT_EQ(DB->Relations().size(), 1u);
  EXPECT_EQ(DB->Relations()[0].Nom, "R3");
}

TEST_F(OperationsEtape, CopierChampEtControleSecurite) {
  SQLFichier(Fichier, "INSERT INTO REGROUPEMENT_IMMO VALUES ('A', NULL); INSERT INTO REGROUPEMENT_IMMO VALUES ('B', 'garde')");
  Etape.CopierChamp("REGROUPEMENT_IMMO", "CODE_REG", "LIB_REG");
  Etape.CopierChamp("TABLE_ABSENTE", "X", "Y");
  // Only an empty target is filled: A had NULL and takes its own code, B keeps 'garde'.
  EXPECT_EQ(SQLFichier(Fichier, "SELECT LIB_REG FROM REGROUPEMENT_IMMO ORDER BY CODE_REG"), "A|garde");

  EcrireStructure("C_COMMUN");
  const std::string commun = CreerBase("C_COMMUN", 1);
  SQLFichier(commun, "INSERT INTO CONTROLESECU (SOMME) VALUES ('111111111'); INSERT INTO CONTROLESECU (SOMME) VALUES ('2')");
  std::unique_ptr<TBaseDAO> base = Moteur.OpenDataBase(commun);
  // A second step with a slot of its own on the commons. It is declared after the base it points
  // to, so it is destroyed first.
  TEtapeEssai etape;
  etape.DefinirEmplacementDB(&base);
  etape.ReinitialiserControleSecu();
  // The two old rows are replaced by a single one with the expected value; a leftover row would
  // show up as a "|" in the result.
  EXPECT_EQ(SQLFichier(commun, "SELECT SOMME FROM CONTROLESECU"), ValeurControleSecurite());
}

TEST_F(OperationsEtape, CadreDeSauvegardeRetablitLEtatDAvantLePremierEchec) {
  SQLFichier(Fichier, "INSERT INTO SECTION VALUES ('S0', 'avant')");
  const std::string copie = Chemin("dossiers/1 D1/D_IMMO.savscript");
  for (int essai = 0; essai < 2; ++essai) {
    // A failed attempt leaves the slot empty, so the base has to be opened again before each try.
    DB = Moteur.OpenDataBase(Fichier);
    try {
      Etape.SauvegarderExecuter([&] {
        Etape.DB()->Execute("INSERT INTO SECTION (CODE_SEC) VALUES (\"E" + std::to_string(essai) + "\")");
        throw EGestion("panne");
      });
      FAIL();
    } catch (const EExecuterDB& e) {
      EXPECT_NE(e.Message().find("Erreur lors de l'exécution de la procédure de mise à jour sur le fichier"),
                std::string::npos);
      // The message of the original exception follows that of the frame on a new line, so the
      // cause is not lost.
      EXPECT_NE(e.Message().find("\r\npanne"), std::string::npos);
    }
    EXPECT_EQ(Etape.DB(), nullptr);
    // On the second turn the file held 'entre-temps' when the attempt began; finding 'avant'
    // proves that the copy kept from the first turn was used and not overwritten.
    EXPECT_EQ(SQLFichier(Fichier, "SELECT CODE_SEC || '=' || LIB_SEC FROM SECTION"), "S0=avant");
    EXPECT_TRUE(std::filesystem::exists(copie));
    // Between two attempts the file changes: the copy of the first attempt is still the one restored.
    SQLFichier(Fichier, "UPDATE SECTION SET LIB_SEC = 'entre-temps'");
  }
  DB = Moteur.OpenDataBase(Fichier);
  // A success keeps the present content, including the 'entre-temps' written after the last
  // failure, and deletes the copy so that a later failure cannot bring back this old state.
  Etape.SauvegarderExecuter([&] { Etape.DB()->Execute("INSERT INTO SECTION (CODE_SEC) VALUES (\"OK\")"); });
  EXPECT_FALSE(std::filesystem::exists(copie));
  EXPECT_EQ(SQLFichier(Fichier, "SELECT CODE_SEC || '=' || IFNULL(LIB_SEC, '') FROM SECTION ORDER BY 1"),
            "OK=|S0=entre-temps");
}

TEST_F(OperationsEtape, SansFichierLaSauvegardeEchoue) {
  // Without a file there is nothing to copy, and the frame reports this as an error even though
  // the work itself is empty.
  Etape.Param = Chemin("dossiers/1 D1/ABSENTE.MDB");
  try {
    Etape.SauvegarderExecuter([] {});
    FAIL();
  } catch (const EExecuterDB& e) {
    EXPECT_NE(e.Message().find("Sauvegarde non effectuée."), std::string::npos);
  }
}

// On a server base the file-only operations do nothing, on tables its structure file declares too: neither the
// runner's file left open in the slot changes, nor does a step without any file fail.
TEST_F(OperationsEtape, SurUneBaseServeurLesOperationsDuFichierNeFontRien) {
  TKELDataBase serveur;
  // The server base is never connected: its table list comes from the structure file alone, which
  // is enough for TableExiste to answer true.
  serveur.SetRepertoireStructure(Chemin("prog/Base"));
  serveur.SetNomFichierStruct("DB_D_IMMO.STRUCT");
  ASSERT_TRUE(serveur.StructureTableExiste("SECTION"));
  // Setting this pointer is what makes the step treat its base as a server one, although a file is
  // still open in the slot.
  Etape.DataBaseMAJ_SQL = &serveur;
  const std::string avant = Schema("SECTION") + Schema("REGROUPEMENT_IMMO");
  const auto operations = [&] {
    EXPECT_TRUE(Etape.TableExiste("SECTION"));
    // The position of a table has a meaning only in a file base, so it is -1 even for a table that
    // exists.
    EXPECT_EQ(Etape.IndiceTable("SECTION"), -1);
    Etape.AjouterChamp("SECTION", "ABR_SEC", 5, "", true, false);
    Etape.RenommerChamp("SECTION", "LIB_SEC", "LIBELLE");
    Etape.AjouterIndex("SECTION", "LIB_IDX", "LIB_SEC", false);
    Etape.SupprimerIndex("SECTION", "PrimaryKey");
    Etape.AjouterRelation("R1", "SECTION", "REGROUPEMENT_IMMO", "CODE_SEC", "CODE_REG");
    Etape.SupprimerRelations("SECTION", "REGROUPEMENT_IMMO");
    EXPECT_TRUE(Etape.CompacterBase());
  };
  operations();
  EXPECT_EQ(Schema("SECTION") + Schema("REGROUPEMENT_IMMO"), avant);
  // With the slot empty, an operation that still reached for the file would now work on a null
  // pointer instead of just leaving a trace in the schema.
  DB.reset();
  operations();
  EXPECT_EQ(Schema("SECTION") + Schema("REGROUPEMENT_IMMO"), avant);
}

TEST(Decoupages, CabinetDossierEtPremierElement) {
  struct TCas {
    const char* Texte;
    bool Resultat;
    const char* Premier;
    const char* Reste;
  };
  // Leading digits form the first element, so "1D1" splits without a space; otherwise it is one
  // whole character, even one of two bytes such as É. The separating space is dropped, later ones
  // stay: "DOSSIER A".
  const TCas cas[] = {{"1 D1", true, "1", "D1"},   {"12 DOSSIER A", true, "12", "DOSSIER A"},
                      {"1D1", true, "1", "D1"},    {"   ", false, "", ""},
                      {"ÉD1", true, "É", "D1"},    {"", false, "", ""}};
  for (const TCas& c : cas) {
    // Starting from non-empty values shows that both results are emptied when the text is blank
    // and the function returns false.
    std::string premier = "x", reste = "y";
    EXPECT_EQ(SeparerPremierElement(c.Texte, premier, reste), c.Resultat) << c.Texte;
    EXPECT_EQ(premier, c.Premier) << c.Texte;
    EXPECT_EQ(reste, c.Reste) << c.Texte;
  }
  std::string cabinet, dossier;
  // The folder holding the file is the one split, so "7 D42" gives 7 and D42. The doubled slash is
  // not taken for an empty folder name, and the next case shows that backslashes separate too.
  ExtraireCabinetDossier("/srv/kel/dossiers/7 D42//D_COMPTA.MDB", cabinet, dossier);
  EXPECT_EQ(cabinet + "|" + dossier, "7|D42");
  ExtraireCabinetDossier("C:\\KEL\\DOSSIERS\\3ABC\\D_IMMO.MDB", cabinet, dossier);
  EXPECT_EQ(cabinet + "|" + dossier, "3|ABC");
  // A bare file name has no folder to split, which raises an error rather than returning empty
  // codes.
  EXPECT_THROW(ExtraireCabinetDossier("D_COMPTA.MDB", cabinet, dossier), EExecuterDB);
}

}  // namespace
