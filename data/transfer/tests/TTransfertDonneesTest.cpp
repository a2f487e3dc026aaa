// Transfers between Jet files (the SQLite-backed store) and the test run's MariaDB server (label "mysql"):
// a dossier to the server and back row for row, the 200-row statements, what is left out, the refusals made
// before the destination is touched, the row-by-row resend of a refused batch and a stop from another thread.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>

#include "data/engines/tests/MySQLBaseTest.h"
#include "data/transfer/TTransfertDonnees.h"
#include "data/transfer/tests/TransfertDonneesTest.h"
#include "foundation/log/U_KELLog.h"

using namespace kel;

namespace {

// The statements sent to the server for the last transfer of a table (read from the end of the trace), those
// holding Contenu.
std::vector<std::string> InstructionsEnvoyees(const std::string& Table, const std::string& Contenu) {
  TStringList trace;
  KELLog::AjouterErreursEnCache(trace);
  // Walks back from the end so that the last transfer of the table wins when the trace holds
  // several. The test looks at debut - 1, so a marker found at index 7 leaves debut at 8, the
  // first entry after it, and 0 means that no marker was found. The match is on a prefix: a table
  // whose name merely begins with Table would also stop the walk.
  size_t debut = trace.size();
  while (debut > 0 && trace[debut - 1].find("Transfert de la table : " + Table) == std::string::npos) --debut;
  // EXPECT rather than ASSERT, because ASSERT returns without a value and this function returns a
  // vector. When the marker is missing, the loop below therefore runs over the whole trace.
  EXPECT_GT(debut, 0u) << "début du transfert de " << Table << " absent de la trace";
  std::vector<std::string> instructions;
  // The scan has no upper bound: statements of tables transferred afterwards are read too, and
  // only Contenu keeps them out. Callers should transfer a single table or pass a text that
  // belongs to that table.
  for (size_t i = debut; i < trace.size(); ++i)
    if (trace[i].find("TKELMoteurMySQL.EnvoyerRequete") != std::string::npos && trace[i].find(Contenu) != std::string::npos)
      instructions.push_back(trace[i]);
  return instructions;
}

// The rows of ECRITURE as comparable text, memos by length and first characters.
const char* LectureEcritures =
    "SELECT ECR_ID, DOS_CODE, ECR_DATE, ECR_LIB, ECR_MONTANT + 0.0, ECR_LETTRE, length(ECR_NOTE), substr(ECR_NOTE, 1, 12) "
    "FROM ECRITURE ORDER BY ECR_ID";

TEST_F(TransfertDonnees, UnDossierVaAuServeurEtRevientLigneALigne) {
  // Only the return transfer needs the template, since it creates a Jet file. The template takes
  // the path D_TEST.MDB at the root of the test folder, which is why the origin is put in a
  // subfolder.
  CreerModele();
  const std::string origine = CreerJet("dossier/D_TEST.MDB");
  Remplir(origine);
  std::string fin;
  {
    TTransfertDonnees t(Rep.Chemin(), true, true);
    Jet(t.BaseOrigine(), origine);
    Serveur(t.BaseDestination());
    // A counter and not a flag, so that an end event fired twice fails the test as well.
    int nbFin = 0;
    t.SurFinTransfert = [&] { ++nbFin; };
    t.Transferer();
    EXPECT_EQ(nbFin, 1);
    // Rows 3 and 4 frame the memo limit. Row 3's memo of exactly 1,000,000 characters, the value
    // of TailleMaxMemo, arrives whole. Row 4's is over it: the row is still written, but with an
    // empty memo, and the loss is reported as a warning under its DOS_CODE, not as an error.
    EXPECT_EQ(t.ListeAvertissements(),
              TStringList{"Dossier \"D2\" contient le champ ECR_NOTE qui dépasse la taille maximum autorisée !"});
    EXPECT_TRUE(t.ListeErreurs().empty());
    // ABSENTE is not in the origin file: listed unreadable, and the server gets no table for it.
    EXPECT_EQ(t.ListeTablesNonTransferer(), TStringList{"ABSENTE"});
  }
  // The memo is compared by its length in characters and its first 12, which keeps a
  // million-character value out of the failure output. Adding 0 to ECR_LETTRE makes the server
  // return it as a number.
  EXPECT_EQ(LireServeur("SELECT ECR_ID, DOS_CODE, ECR_DATE, ECR_LIB, ECR_MONTANT, ECR_LETTRE+0, CHAR_LENGTH(ECR_NOTE), "
                        "LEFT(ECR_NOTE, 12) FROM ECRITURE ORDER BY ECR_ID"),
            (std::vector<std::string>{
                "1|D1|2024-03-01 10:05:00|L'apostrophe \"guillemets\" \\ barre \\\\n fin|12.5|1|12|élève à Noël",
                // Jet's zero day is the server's zero date; an empty memo is stored empty.
                "2|D1|0000-00-00 08:30:00|Accents éàüç|-3.25|0|0|",
                "3|D1|<NULL>||0|1|1000000|mmmmmmmmmmmm",
                "4|D2|2023-12-31 00:00:00|trop long|1|0|0|"}));
  // The work column and the undeclared one stay behind; trailing blanks travel.
  EXPECT_EQ(LireServeur("SELECT CPT_CODE, CONCAT('[', CPT_LIB, ']'), TMP_SOLDE FROM COMPTE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"411|[Clients  ]|", "512|[Banque]|"}));
  // A table without rows must still be created, although no row batch ever carries its creation.
  // LireServeur would give no "0" line for a missing table.
  EXPECT_EQ(LireServeur("SELECT COUNT(*) FROM VIDE"), std::vector<std::string>{"0"});
  EXPECT_EQ(LireServeur("SHOW TABLES LIKE 'ABSENTE'"), std::vector<std::string>{});
  EXPECT_EQ(LireServeur("SHOW TABLES LIKE 'VERSION'"), std::vector<std::string>{"VERSION"});

  // Back into a new Jet file made from the template, "VERSION" ignored.
  const std::string retour = Rep.Chemin() + "/retour/D_TEST.MDB";
  {
    TTransfertDonnees t(Rep.Chemin(), true, true);
    Serveur(t.BaseOrigine());
    Jet(t.BaseDestination(), retour);
    // Without this the template's VERSION row would be replaced by the origin's; the check for 7
    // further down relies on it.
    t.ListeTablesAIgnorer = {"VERSION"};
    t.Transferer();
    EXPECT_TRUE(t.ListeErreurs().empty());
  }
  // The expected rows are the origin's own, read with the same query, so whatever is not patched
  // below must come back identical. Indexes follow ECR_ID order: attendu[1] is entry 2 and
  // attendu[3] is entry 4.
  auto attendu = LireBrut(origine, LectureEcritures);
  // The server's 0000-00-00 08:30:00 turns back into Jet's day zero, 1899-12-30, with its time
  // kept.
  attendu[1] = "2|D1|1899-12-30 08:30:00|Accents éàüç|-3.25|0|0|";
  // The oversized memo was lost on the way to the server, so it comes back with length 0. The
  // amount reads 1.0 here and 1 on the server because LectureEcritures adds 0.0, which makes
  // SQLite print a real.
  attendu[3] = "4|D2|2023-12-31 00:00:00|trop long|1.0|0|0|";
  EXPECT_EQ(LireBrut(retour, LectureEcritures), attendu);
  EXPECT_EQ(LireBrut(retour, "SELECT CPT_CODE, CPT_LIB, TMP_SOLDE, EXTRA FROM COMPTE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"411|Clients  |<NULL>|<NULL>", "512|Banque|<NULL>|<NULL>"}));
  // The template's rows are gone from every transferred table; the ignored one keeps them.
  EXPECT_EQ(LireBrut(retour, "SELECT COUNT(*) FROM VIDE"), std::vector<std::string>{"0"});
  EXPECT_EQ(LireBrut(retour, "SELECT VER_NUM FROM VERSION"), std::vector<std::string>{"7"});

  // A restore onto the schema that already holds the dossier: each table dropped and made again.
  EcrireBrut(origine, "DELETE FROM ECRITURE WHERE ECR_ID > 1");
  {
    // Both flags are false: the schema itself stays in place, and only the tables being
    // transferred are dropped and made again.
    TTransfertDonnees t(Rep.Chemin(), false, false);
    Jet(t.BaseOrigine(), origine);
    Serveur(t.BaseDestination());
    t.ListeTablesAIgnorer = {"VERSION"};
    t.Transferer();
    // The entry with the oversized memo was among those just deleted from the origin, so nothing
    // is left to warn about.
    EXPECT_TRUE(t.ListeAvertissements().empty());
  }
  // One row, where the schema held four, shows that the old rows went with the old table. In the
  // same way COMPTE must give 2 and not 4.
  EXPECT_EQ(LireServeur("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"1"});
  EXPECT_EQ(LireServeur("SELECT COUNT(*) FROM COMPTE"), std::vector<std::string>{"2"});
}

TEST_F(TransfertDonnees, DeuxCentUnLignesFontDeuxInstructions) {
  const std::string origine = CreerJet("o/D_TEST.MDB");
  // Codes run from C001 to C201, one row more than NbEnregParRequete, so the second statement
  // carries the single row C201.
  EcrireBrut(origine,
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 201) "
             "INSERT INTO COMPTE (CPT_CODE, CPT_LIB) SELECT printf('C%03d', i), 'x' FROM n");
  TTransfertDonnees t(Rep.Chemin(), true, true);
  Jet(t.BaseOrigine(), origine);
  Serveur(t.BaseDestination());
  t.ListeTablesATransferer = {"COMPTE"};
  t.Transferer();
  const std::vector<std::string> instructions = InstructionsEnvoyees("COMPTE", "INSERT INTO");
  // ASSERT, because the two entries are indexed just below.
  ASSERT_EQ(instructions.size(), 2u);
  const std::string& premiere = instructions[0];
  const std::string& seconde = instructions[1];
  // The table's creation and the disabling of its keys travel in the same statement as the first
  // 200 rows. The keys are enabled again with the last rows, so neither end of the table is a
  // separate entry here.
  EXPECT_NE(premiere.find("CREATE TABLE"), std::string::npos);
  EXPECT_NE(premiere.find("DISABLE KEYS"), std::string::npos);
  EXPECT_EQ(seconde.find("CREATE TABLE"), std::string::npos);
  EXPECT_NE(seconde.find("(\"C201\",\"x\")"), std::string::npos) << seconde;
  EXPECT_NE(seconde.find("ENABLE KEYS"), std::string::npos);
  EXPECT_EQ(LireServeur("SELECT COUNT(*), MAX(CPT_CODE) FROM COMPTE"), std::vector<std::string>{"201|C201"});

  // Towards Jet every record is its own statement: all 201 arrive.
  const std::string retour = Rep.Chemin() + "/r/D_TEST.MDB";
  CreerModele();
  TTransfertDonnees r(Rep.Chemin(), true, true);
  Serveur(r.BaseOrigine());
  Jet(r.BaseDestination(), retour);
  r.ListeTablesATransferer = {"COMPTE"};
  r.Transferer();
  EXPECT_EQ(LireBrut(retour, "SELECT COUNT(*) FROM COMPTE"), std::vector<std::string>{"201"});
}

// A table longer than one reading slice arrives whole each way, each row once.
TEST_F(TransfertDonnees, UneGrandeTableArriveEntiereDansLesDeuxSens) {
  const std::string origine = CreerJet("o/D_TEST.MDB", true);
  // Rows are inserted in descending key order, from C12001 down to C00001, so storage order and
  // key order disagree. A reading that mixed the two while slicing would skip or repeat rows.
  EcrireBrut(origine,
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12001) "
             "INSERT INTO COMPTE (CPT_CODE, CPT_LIB) SELECT printf('C%05d', 12002 - i), 'x' FROM n");
  // An integer key with gaps: the slices follow it.
  EcrireBrut(origine,
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12001) "
             "INSERT INTO ECRITURE (ECR_ID, DOS_CODE) SELECT 3 * (12002 - i), 'D1' FROM n");
  TTransfertDonnees t(Rep.Chemin(), true, true);
  Jet(t.BaseOrigine(), origine);
  Serveur(t.BaseDestination());
  t.ListeTablesATransferer = {"COMPTE", "ECRITURE"};
  int nbEnreg = 0;
  // The event fires for each table and overwrites the value, so the check sees the last one. Both
  // tables hold 12001 rows, which makes their order irrelevant.
  t.SurNouvelleTable = [&](int32_t Nb) { nbEnreg = Nb; };
  t.Transferer();
  EXPECT_EQ(nbEnreg, 12001);
  // The total catches lost rows, the distinct count catches rows read twice, and the two bounds
  // catch a missing first or last slice.
  EXPECT_EQ(LireServeur("SELECT COUNT(*), COUNT(DISTINCT CPT_CODE), MIN(CPT_CODE), MAX(CPT_CODE) FROM COMPTE"),
            std::vector<std::string>{"12001|12001|C00001|C12001"});
  // Keys are multiples of 3: 3 * (12002 - 12001) = 3 up to 3 * (12002 - 1) = 36003.
  EXPECT_EQ(LireServeur("SELECT COUNT(*), COUNT(DISTINCT ECR_ID), MIN(ECR_ID), MAX(ECR_ID) FROM ECRITURE"),
            std::vector<std::string>{"12001|12001|3|36003"});
  CreerModele();
  const std::string retour = Rep.Chemin() + "/r/D_TEST.MDB";
  TTransfertDonnees r(Rep.Chemin(), true, true);
  Serveur(r.BaseOrigine());
  Jet(r.BaseDestination(), retour);
  r.ListeTablesATransferer = {"COMPTE", "ECRITURE"};
  r.Transferer();
  EXPECT_EQ(LireBrut(retour, "SELECT COUNT(*), COUNT(DISTINCT CPT_CODE), MIN(CPT_CODE), MAX(CPT_CODE) FROM COMPTE"),
            std::vector<std::string>{"12001|12001|C00001|C12001"});
  EXPECT_EQ(LireBrut(retour, "SELECT COUNT(*), COUNT(DISTINCT ECR_ID), MIN(ECR_ID), MAX(ECR_ID) FROM ECRITURE"),
            std::vector<std::string>{"12001|12001|3|36003"});
}

// 200 rows of 30,000 characters exceed the 4,194,304 characters of a statement: two statements of 100.
TEST_F(TransfertDonnees, UneInstructionTropLongueEstCoupeeEnDeux) {
  const std::string origine = CreerJet("D_TEST.MDB");
  // In SQLite's printf a precision on %c repeats the character, here 30,000 times. That is far
  // below TailleMaxMemo, so it is the statement's length that is tested and no memo is dropped.
  EcrireBrut(origine,
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
             "INSERT INTO ECRITURE (ECR_ID, DOS_CODE, ECR_NOTE) SELECT i, 'D1', printf('%.*c', 30000, 'n') FROM n");
  TTransfertDonnees t(Rep.Chemin(), true, true);
  Jet(t.BaseOrigine(), origine);
  Serveur(t.BaseDestination());
  t.ListeTablesATransferer = {"ECRITURE"};
  t.Transferer();
  EXPECT_EQ(InstructionsEnvoyees("ECRITURE", "INSERT INTO `ECRITURE`").size(), 2u);
  EXPECT_EQ(LireServeur("SELECT COUNT(*), MIN(CHAR_LENGTH(ECR_NOTE)) FROM ECRITURE"),
            std::vector<std::string>{"200|30000"});
}

TEST_F(TransfertDonnees, LesRefusPassentAvantQueLaDestinationNeSoitTouchee) {
  const std::string origine = CreerJet("D_TEST.MDB");
  ConnexionBrute()->Executer("CREATE DATABASE " + Schema + " CHARACTER SET latin1");
  // GARDE is the witness. Each case asks for creation with overwriting, so a transfer that got
  // past its checks would drop the schema and this table with it.
  ConnexionBrute(Schema)->Executer("CREATE TABLE GARDE (A INT)");
  struct TCas {
    const char* Nom;
    std::function<void(TTransfertDonnees&)> Preparer;
    std::string Message;
  };
  // Each case spoils one setting of an otherwise valid transfer. The last name holds a back-quote,
  // which would close the quoted schema name, so quoting alone would not do and the characters
  // themselves are checked.
  const std::vector<TCas> cas = {
      {"table dans les deux listes",
       [](TTransfertDonnees& t) {
         t.ListeTablesATransferer = {"COMPTE"};
         // Lower case on purpose: the clash must be found whatever the case, and the message
         // quotes the name from the list of tables to transfer.
         t.ListeTablesAIgnorer = {"compte"};
       },
       "Table \"COMPTE\" existe dans la liste des tables à transférer et à ignorer !"},
      {"origine absente",
       [&](TTransfertDonnees& t) { t.BaseOrigine().ParametresBaseJet(Rep.Chemin() + "/X_TEST.MDB", "D_TEST", ""); },
       "Chemin de base de données \"" + Rep.Chemin() + "/X_TEST.MDB\" non trouvé !"},
      {"mêmes côtés",
       [&](TTransfertDonnees& t) { t.BaseDestination().ParametresBaseJet(origine, "", ""); },
       "Base d'origine et destination sont les mêmes !"},
      {"fichier SQLite",
       [&](TTransfertDonnees& t) { t.BaseDestination().ParametresBaseJet(Rep.Chemin() + "/D_TEST.DB", "", ""); },
       "Moteur de base de données non géré pour le transfert [" + Rep.Chemin() + "/D_TEST.DB]"},
      {"nom de schéma dangereux",
       [&](TTransfertDonnees& t) { t.BaseDestination().SetNomBase(Schema + "`; DROP DATABASE " + Schema + "; --"); },
       "Nom de base de données \"" + Schema + "`; DROP DATABASE " + Schema + "; --\" incorrect !"},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    TTransfertDonnees t(Rep.Chemin(), true, true);
    Jet(t.BaseOrigine(), origine);
    Serveur(t.BaseDestination());
    // Must come after both sides are set, since it replaces part of that valid setup.
    c.Preparer(t);
    bool fin = false;
    t.SurFinTransfert = [&] { fin = true; };
    EXPECT_EQ(Erreur([&] { t.Transferer(); }), c.Message);
    // These refusals come before the structure file is read, so the end event stays silent, unlike
    // for a failure while rows are being sent.
    EXPECT_FALSE(fin);
    EXPECT_EQ(LireServeur("SHOW TABLES"), std::vector<std::string>{"GARDE"});
  }
  EXPECT_EQ(Erreur([] { TTransfertDonnees t("/chemin/absent", false, false); }),
            "Répertoire \"/chemin/absent\" n'existe pas !");
}

TEST_F(TransfertDonnees, CreationDUnFichierJet) {
  const std::string origine = CreerJet("o/D_TEST.MDB");
  CreerModele();
  // A payroll base of a year is made from the six-character template.
  std::filesystem::copy_file(Rep.Chemin() + "/D_TEST.MDB", Rep.Chemin() + "/D_PAIE.MDB");
  Rep.Ecrire("DB_D_PAIE2024.STRUCT", StructureTransfert);
  {
    TTransfertDonnees t(Rep.Chemin(), true, false);
    t.ListeTablesAIgnorer = {"ABSENTE"};
    Jet(t.BaseOrigine(), origine);
    // The blank name becomes D_PAIE2024, the file name up to its first dot; its first six
    // characters, D_PAIE, pick the template copied above.
    t.BaseDestination().ParametresBaseJet(Rep.Chemin() + "/p/D_PAIE2024.MDB", "", "");
    t.BaseDestination().NomFichierStruct = "DB_D_PAIE2024.STRUCT";
    t.Transferer();
    EXPECT_TRUE(Existe(Rep.Chemin() + "/p/D_PAIE2024.MDB"));
    // Created again without overwriting: the copy refuses the existing file.
    const std::string dest = Rep.Chemin() + "/p/D_PAIE2024.MDB";
    // The first call left the file in place and EcraserBaseDest is false, so the second call fails
    // at the copy. The message names the template as its source, which also proves which one was
    // chosen.
    EXPECT_EQ(Erreur([&] { t.Transferer(); }),
              "Impossible de copier la base de données dans le répertoire \"" + Rep.Chemin() + "/p\" !\r\nSource: " +
                  Rep.Chemin() + "/D_PAIE.MDB\r\nDestination: " + dest);
  }
  TTransfertDonnees c(Rep.Chemin(), true, true);
  c.ListeTablesAIgnorer = {"ABSENTE"};
  Jet(c.BaseOrigine(), origine);
  c.BaseDestination().ParametresBaseJet(Rep.Chemin() + "/c/C_TEST.MDB", "", "");
  c.BaseDestination().NomFichierStruct = "DB_D_TEST.STRUCT";
  EXPECT_EQ(Erreur([&] { c.Transferer(); }), "Les bases communes ne peuvent pas être transférées !");
  // The refusal precedes the copy of a template, so no file may be left behind.
  EXPECT_FALSE(Existe(Rep.Chemin() + "/c/C_TEST.MDB"));
}

TEST_F(TransfertDonnees, UnLotRefuseEstRenvoyeLigneALigne) {
  // Doubles of a key the destination declares: only the refused row is lost, and it is listed.
  const std::string origine = CreerJet("D_TEST.MDB", true);
  // The origin accepts the code A twice, while the destination's key does not. The double sits
  // third of four, so a row after it is at stake too.
  EcrireBrut(origine, "INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES ('A', '1'), ('B', '2'), ('A', '3'), ('C', '4')");
  for (const bool ignorer : {false, true}) {
    SCOPED_TRACE(ignorer);
    TTransfertDonnees t(Rep.Chemin(), true, true);
    Jet(t.BaseOrigine(), origine);
    Serveur(t.BaseDestination());
    t.ListeTablesATransferer = {"COMPTE"};
    t.IgnorerErreurs = ignorer;
    bool fin = false;
    t.SurFinTransfert = [&] { fin = true; };
    if (!ignorer) {
      // Without IgnorerErreurs the first refused batch ends the transfer with an exception that
      // names the table. The end event still fires, because the structure file had been read by
      // then.
      EXPECT_NE(Erreur([&] { t.Transferer(); }).find("COMPTE - "), std::string::npos);
      EXPECT_TRUE(fin);
      continue;
    }
    t.Transferer();
    ASSERT_EQ(t.ListeErreurs().size(), 1u);
    // rfind from position 0 compared with 0 is a test that the text starts with the table's name.
    EXPECT_EQ(t.ListeErreurs()[0].rfind("COMPTE - ", 0), 0u);
    // The first A stays and the second is lost; C, which follows the refused row, must still
    // arrive.
    EXPECT_EQ(LireServeur("SELECT CPT_CODE, CPT_LIB FROM COMPTE ORDER BY CPT_CODE"),
              (std::vector<std::string>{"A|1", "B|2", "C|4"}));
    // The list gathers every call of the object.
    t.Transferer();
    // The second call makes the destination anew and meets the same double: 1 + 1 = 2 errors.
    EXPECT_EQ(t.ListeErreurs().size(), 2u);
  }
}

TEST_F(TransfertDonnees, UnSecondLotRefuseNeRenvoiePasCeQueLeServeurAGarde) {
  // The server keeps the row of the refused INSERT that came before the double: it is not sent twice.
  const std::string origine = CreerJet("D_TEST.MDB", true);
  // These 200 rows fill the first batch exactly, so the 49 B rows and the double form a second
  // batch of 50 with the refused row last.
  EcrireBrut(origine,
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
             "INSERT INTO COMPTE (CPT_CODE, CPT_LIB) SELECT printf('A%03d', i), 'a' FROM n");
  EcrireBrut(origine,
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 49) "
             "INSERT INTO COMPTE (CPT_CODE, CPT_LIB) SELECT printf('B%03d', i), 'b' FROM n");
  EcrireBrut(origine, "INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES ('B001', 'double')");
  TTransfertDonnees t(Rep.Chemin(), true, true);
  Jet(t.BaseOrigine(), origine);
  Serveur(t.BaseDestination());
  t.ListeTablesATransferer = {"COMPTE"};
  t.IgnorerErreurs = true;
  t.Transferer();
  // Sending the whole second batch again would have B001 to B049 refused as doubles of themselves,
  // giving 50 errors in place of 1. In all, 250 rows less the double leave 249.
  EXPECT_EQ(t.ListeErreurs().size(), 1u);
  EXPECT_EQ(LireServeur("SELECT COUNT(*), COUNT(DISTINCT CPT_CODE) FROM COMPTE"), std::vector<std::string>{"249|249"});
}

TEST_F(TransfertDonnees, UnArretDepuisUnAutreFilLaisseLaTableIncomplete) {
  const std::string origine = CreerJet("D_TEST.MDB");
  EcrireBrut(origine,
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
             "INSERT INTO COMPTE (CPT_CODE, CPT_LIB) SELECT printf('C%03d', i), 'x' FROM n");
  TTransfertDonnees t(Rep.Chemin(), true, true);
  Jet(t.BaseOrigine(), origine);
  Serveur(t.BaseDestination());
  t.ListeTablesATransferer = {"COMPTE", "VIDE"};
  int enreg = 0;
  std::vector<std::string> tables;
  bool fin = false;
  t.SurChangementTable = [&](const std::string& Table) { tables.push_back(Table); };
  t.SurEnregSuivant = [&] {
    // Joining at once makes the test deterministic: the flag is set before the next record is
    // looked at. It also requires that the event fires without the object's lock held, since
    // StopperTraitement takes that lock on the other thread and the join would otherwise wait
    // forever.
    if (++enreg == 250) std::thread([&] { t.StopperTraitement(); }).join();
  };
  t.SurFinTransfert = [&] { fin = true; };
  t.Transferer();
  EXPECT_TRUE(t.TraitementStoppe());
  EXPECT_TRUE(fin);
  EXPECT_EQ(tables, TStringList{"COMPTE"});
  const int ecrits = std::stoi(LireServeur("SELECT COUNT(*) FROM COMPTE")[0]);
  // Of the 250 records seen, the first 200 had gone out as a full batch; the 50 still waiting are
  // dropped when the stop is noticed.
  EXPECT_EQ(ecrits, 200);
  // The flag stays: a later call stops at its first record.
  t.Transferer();
  // The schema is made anew, but a table's creation travels with its first batch, which is never
  // sent here, so not even an empty COMPTE exists.
  EXPECT_EQ(LireServeur("SHOW TABLES"), std::vector<std::string>{});
}

}  // namespace
