// The synchronisation journal of the web copy replayed on an open dossier (Jet files) with its web copy on
// the test run's MariaDB server: the order of the rows, the rows refused for naming a database that is not
// the dossier's, what each function code does, what is deleted and what stays.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/MajBalance.h"
#include "dossier/web/IntegrationWeb.h"
#include "dossier/web/tests/CopieWebOuverteTest.h"

namespace kel {
namespace {

class JournalSynchroWeb : public TCopieWebOuverteTest {
protected:
  static TKELDataBase& Web() { return Compta().MySQLDataBaseDB_D_COMPTA(); }
  // A journal row as the web side writes it (through a table, so any text is stored as it stands).
  static void Operation(const std::string& Fonction, const std::string& Requete, const std::string& Base = "DB_D_COMPTA",
                        const std::string& Commentaire = "") {
    std::unique_ptr<TKELTable> table = KELBdd::CreerTable(Web(), "SYNCHRO_ENREG", "PrimaryKey", true);
    table->Append();
    table->FieldByName("SE_FONC_CODE").SetAsString(Fonction);
    table->FieldByName("SE_REQUETE").SetAsString(Requete);
    table->FieldByName("SE_BASE").SetAsString(Base);
    table->FieldByName("SE_COMMENTAIRE").SetAsString(Commentaire);
    table->Post();
  }
  std::vector<std::string> Journal() { return LireWeb("SELECT SE_FONC_CODE, SE_COMMENTAIRE FROM SYNCHRO_ENREG ORDER BY SE_CODE"); }
  static std::string Tache(const std::string& Sujet) {
    return "INSERT INTO TACHE (TA_SUJET, TA_CATEGORIE) VALUES (\"" + Sujet + "\", \"Client\")";
  }
};

TEST(JournalSynchroWebBase, SeulesLesBasesDuDossierSontAutorisees) {
  struct Cas {
    const char* Base;
    bool Autorisee;
  };
  for (const Cas& c : std::vector<Cas>{{"DB_D_COMPTA", true},
                                       {" db_d_revision ", true},
                                       {"DB_C_COMMUN", false},
                                       {"DB_C_COMPTA", false},
                                       {"DB_D_", false},
                                       {"", false},
                                       {"DB_D_COMPTA;DROP", false},
                                       {"DB_D_IVOLTA/..", false}})
    EXPECT_EQ(TJournalSynchroWeb::BaseAutorisee(c.Base), c.Autorisee) << c.Base;
}

TEST_F(JournalSynchroWeb, SaisiesRejoueesDansLOrdrePuisSupprimeesSaufLesRefusees) {
  // A text holding a quote, a double quote and a backslash reaches the dossier as the web wrote it.
  const std::string sujet = R"(l'écart ""x"" C:\dossier\)";
  Operation("CSAI", Tache("premiere"));
  Operation("CLET", Tache("lettrage"));
  Operation("CSAI", "DELETE FROM COLLABORATEUR", "DB_C_COMMUN", "refusee");
  Operation("CSAI", "UPDATE TACHE SET TA_SUJET = \"" + sujet + "\" WHERE TA_SUJET = \"premiere\"");
  TJournalSynchroWeb journal(Web());
  journal.RejouerSaisies();

  EXPECT_EQ(Lignes("SELECT TA_SUJET FROM TACHE"), std::vector<std::string>{R"(l'écart "x" C:\dossier\)"});
  EXPECT_EQ(Lignes("SELECT COL_CODE FROM COLLABORATEUR", "DB_C_COMMUN"), std::vector<std::string>{"ADMIN"});
  ASSERT_EQ(journal.Refus().size(), 1u);
  EXPECT_NE(journal.Refus()[0].find("\"DB_C_COMMUN\""), std::string::npos);
  // The other kinds wait for the journal step; the refused row stays for the next run.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"CLET|", "CSAI|refusee"}));

  // A second run on what is left replays nothing more.
  TJournalSynchroWeb encore(Web());
  encore.RejouerSaisies();
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM TACHE"), std::vector<std::string>{"1"});
  EXPECT_EQ(Journal(), (std::vector<std::string>{"CLET|", "CSAI|refusee"}));
}

TEST_F(JournalSynchroWeb, EtapeDuJournalSelonLesCodes) {
  Operation("CPLC", Tache("plan choisi"), "DB_D_COMPTA", "C§411DUP");
  Operation("CPLC", Tache("plan ecarte"), "DB_D_COMPTA", "C§411AUT");
  Operation("CLET", "  ");
  Operation("CRBQ", Tache("rapprochement"));
  Operation("CIRB", "12", "DB_D_COMPTA", "releve");
  Operation("CCOR", "", "DB_D_COMPTA", "pas un nombre");
  Operation("CCOR", "", "DB_D_COMPTA", "99");
  Operation("XXXX", Tache("autre"), "DB_C_COMMUN", "refusee");
  Operation("ZZZZ", Tache("autre code"));

  TChoixJournalWeb choix;
  choix.ListeRef = {"C§411DUP"};
  TJournalSynchroWeb journal(Web());
  journal.Appliquer(choix);

  EXPECT_EQ(Lignes("SELECT TA_SUJET FROM TACHE ORDER BY TA_CODE"),
            (std::vector<std::string>{"plan choisi", "rapprochement", "autre code"}));
  EXPECT_EQ(Journal(), (std::vector<std::string>{"CIRB|releve", "XXXX|refusee"}));
  EXPECT_EQ(journal.Refus().size(), 1u);
}

// A deletion asked on the web: applied when ticked, left alone otherwise; the row goes either way.
TEST_F(JournalSynchroWeb, SuppressionDemandeeSurLeWeb) {
  for (const char* compte : {"601000", "401000"})
    if (Lignes(std::string("SELECT COUNT(*) FROM COMPTE WHERE CPT_CODE = '") + compte + "'")[0] == "0")
      Sql(std::string("INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES ('") + compte + "', 'Compte')");
  if (Lignes("SELECT COUNT(*) FROM JOURNAL WHERE JNL_CODE = 'AC'")[0] == "0")
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('AC', 'Achats', 1)");
  Sql("INSERT INTO ECRITURE (JNL_CODE, ECR_MOIS, ECR_ANNEE) VALUES ('AC', 3, 2024)");
  Sql("INSERT INTO ECRITURE (JNL_CODE, ECR_MOIS, ECR_ANNEE) VALUES ('AC', 4, 2024)");
  const std::vector<std::string> codes = Lignes("SELECT ECR_CODE FROM ECRITURE WHERE JNL_CODE = 'AC' ORDER BY ECR_CODE");
  ASSERT_EQ(codes.size(), 2u);
  for (const std::string& code : codes) {
    Sql("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_DEB_ORG, LE_CRE_ORG) VALUES (" + code +
        ", 1, '601000', 2, 10, 0)");
    Sql("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_DEB_ORG, LE_CRE_ORG) VALUES (" + code +
        ", 2, '401000', 2, 0, 10)");
    Operation("CCOR", "", "DB_D_COMPTA", code);
  }
  TMajBalance().CreerBalance();
  TChoixJournalWeb choix;
  choix.ListeSupEcrCoche = {std::stoi(codes[0])};
  TJournalSynchroWeb journal(Web());
  journal.Appliquer(choix);
  EXPECT_TRUE(journal.Refus().empty()) << journal.Refus()[0];
  EXPECT_EQ(Lignes("SELECT ECR_CODE FROM ECRITURE WHERE JNL_CODE = 'AC'"), std::vector<std::string>{codes[1]});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE ECR_CODE = " + codes[0]), std::vector<std::string>{"0"});
  EXPECT_TRUE(Journal().empty());
}

// A deletion asked on the web goes through the entry's checks: a validated entry is reversed only on the
// collaborator's Yes, an entry on a blocked journal is not deleted; each refusal is told and its row kept.
TEST_F(JournalSynchroWeb, SuppressionDemandeeSurLeWebPasseParLesControles) {
  for (const char* compte : {"601000", "401000"})
    if (Lignes(std::string("SELECT COUNT(*) FROM COMPTE WHERE CPT_CODE = '") + compte + "'")[0] == "0")
      Sql(std::string("INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES ('") + compte + "', 'Compte')");
  if (Lignes("SELECT COUNT(*) FROM JOURNAL WHERE JNL_CODE = 'AC'")[0] == "0")
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('AC', 'Achats', 1)");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('WB', 'Bloqué', 4)");
  Sql("UPDATE JOURNAL SET JNL_DATE_BLOQ = DATESERIAL(2024, 3, 31) WHERE JNL_CODE = 'WB'");
  Sql("INSERT INTO ECRITURE (JNL_CODE, ECR_MOIS, ECR_ANNEE, ECR_REF, ECR_DATE_VAL, ECR_COL_VAL) VALUES "
      "('AC', 3, 2024, 'VAL', DATESERIAL(2024, 4, 2), 'AB')");
  Sql("INSERT INTO ECRITURE (JNL_CODE, ECR_MOIS, ECR_ANNEE, ECR_REF) VALUES ('WB', 3, 2024, 'BLOQ')");
  const std::vector<std::string> codes = Lignes("SELECT ECR_CODE FROM ECRITURE WHERE ECR_REF IN ('VAL', 'BLOQ') ORDER BY ECR_CODE");
  ASSERT_EQ(codes.size(), 2u);
  for (const std::string& code : codes) {
    Sql("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_DEB_ORG, LE_CRE_ORG) VALUES (" + code +
        ", 1, '601000', 2, 10, 0)");
    Sql("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_DEB_ORG, LE_CRE_ORG) VALUES (" + code +
        ", 2, '401000', 2, 0, 10)");
    Operation("CCOR", "", "DB_D_COMPTA", code);
  }
  TMajBalance().CreerBalance();
  TChoixJournalWeb choix;
  choix.ListeSupEcrCoche = {std::stoi(codes[0]), std::stoi(codes[1])};
  TJournalSynchroWeb journal(Web());
  journal.Appliquer(choix);

  // The question asked of the validated entry is answered No (the test's box answers no question Yes).
  EXPECT_NE(std::find(Messages.begin(), Messages.end(), "Cette écriture a été validée, souhaitez-vous l'extourner ?"),
            Messages.end());
  EXPECT_NE(std::find(Messages.begin(), Messages.end(), "Suppression impossible !\r\nJournal bloqué jusqu'au 31/03/2024."),
            Messages.end());
  EXPECT_EQ(journal.Refus().size(), 2u);
  EXPECT_EQ(Lignes("SELECT ECR_REF FROM ECRITURE WHERE ECR_REF IN ('VAL', 'BLOQ') ORDER BY ECR_CODE"),
            (std::vector<std::string>{"VAL", "BLOQ"}));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE ECR_CODE IN (" + codes[0] + ", " + codes[1] + ")"),
            std::vector<std::string>{"4"});
  EXPECT_EQ(Journal(), (std::vector<std::string>{"CCOR|" + codes[0], "CCOR|" + codes[1]}));
}

// A statement that fails stops the step and stays with those after it; those already run are not run twice.
TEST_F(JournalSynchroWeb, InstructionEnEchecLaisseLeJournal) {
  Operation("CRBQ", Tache("avant"));
  Operation("CLET", "UPDATE TABLE_ABSENTE SET X = 1");
  Operation("CRBQ", Tache("apres"));
  TJournalSynchroWeb journal(Web());
  EXPECT_ANY_THROW(journal.Appliquer({}));
  EXPECT_EQ(Journal(), (std::vector<std::string>{"CLET|", "CRBQ|"}));

  Operation("CSAI", Tache("saisie"));
  Operation("CSAI", "INSERT INTO TABLE_ABSENTE (X) VALUES (1)");
  TJournalSynchroWeb saisies(Web());
  EXPECT_ANY_THROW(saisies.RejouerSaisies());
  EXPECT_ANY_THROW(saisies.RejouerSaisies());
  EXPECT_EQ(Lignes("SELECT TA_SUJET FROM TACHE ORDER BY TA_SUJET"), (std::vector<std::string>{"avant", "saisie"}));
  EXPECT_EQ(Journal(), (std::vector<std::string>{"CLET|", "CRBQ|", "CSAI|"}));
}

TEST_F(JournalSynchroWeb, TravailEnAttente) {
  TJournalSynchroWeb journal(Web());
  EXPECT_FALSE(journal.EcrituresEnAttente());
  EXPECT_FALSE(journal.OperationsEnAttente());
  // An entry keyed on the web under an open task waits for the client; once the task is ended it is pending.
  Brute->Executer("INSERT INTO d_d1.ECRITURE (ECR_CODE, ECR_CODE_MDB) VALUES (5, 0)");
  Brute->Executer("INSERT INTO d_d1.TACHE (ECR_CODE, TA_TERMINE) VALUES (5, 0)");
  EXPECT_FALSE(journal.EcrituresEnAttente());
  Brute->Executer("UPDATE d_d1.TACHE SET TA_TERMINE = 1");
  EXPECT_TRUE(journal.EcrituresEnAttente());
  Brute->Executer("UPDATE d_d1.ECRITURE SET ECR_CODE_MDB = 3");
  EXPECT_FALSE(journal.EcrituresEnAttente());
  // Entry keying and unknown codes are not shown for review; a bank statement is.
  Operation("CSAI", Tache("x"));
  Operation("AUTR", Tache("x"));
  EXPECT_FALSE(journal.OperationsEnAttente());
  Operation("CIRB", "3");
  EXPECT_TRUE(journal.OperationsEnAttente());
}

}  // namespace
}  // namespace kel

namespace kel {
namespace {

class IntegrationEcrituresWeb : public TCopieWebOuverteTest {
protected:
  IntegrationEcrituresWeb() {
    if (!Brute) return;
    for (const char* sql :
         {"INSERT INTO d_d1.JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES ('WJ', 'Journal web', 1, 'P')",
          "INSERT INTO d_d1.COMPTE (CPT_CODE, CPT_LIB) VALUES ('401WEB', 'Fournisseur web')",
          "INSERT INTO d_d1.COMPTE (CPT_CODE, CPT_LIB) VALUES ('606WEB', 'Achats web')",
          "INSERT INTO d_d1.ECRITURE (ECR_CODE, JNL_CODE, ECR_MOIS, ECR_ANNEE, ECR_STATUT, ECR_REF, ECR_CODE_MDB) "
          "VALUES (10, 'WJ', 3, 2024, 0, 'R1', 0)",
          "INSERT INTO d_d1.LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_DEB_ORG, LE_CRE_ORG) "
          "VALUES (100, 10, 1, '401WEB', 5, 0, 120)",
          "INSERT INTO d_d1.LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_DEB_ORG, LE_CRE_ORG) "
          "VALUES (101, 10, 2, '606WEB', 5, 120, 0)",
          // Its second line names an account the web copy does not hold: the copy fails halfway.
          "INSERT INTO d_d1.ECRITURE (ECR_CODE, JNL_CODE, ECR_MOIS, ECR_ANNEE, ECR_STATUT, ECR_CODE_MDB) "
          "VALUES (11, 'WJ', 4, 2024, 0, NULL)",
          "INSERT INTO d_d1.LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_DEB_ORG, LE_CRE_ORG) "
          "VALUES (110, 11, 1, '606WEB', 6, 10, 0)",
          "INSERT INTO d_d1.LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_DEB_ORG, LE_CRE_ORG) "
          "VALUES (111, 11, 2, '999ABSENT', 6, 0, 10)",
          // Not selected.
          "INSERT INTO d_d1.ECRITURE (ECR_CODE, JNL_CODE, ECR_MOIS, ECR_ANNEE, ECR_STATUT, ECR_CODE_MDB) "
          "VALUES (12, 'WJ', 4, 2024, 0, 0)"})
      Brute->Executer(sql);
  }
  static TKELDataBase& Web() { return Compta().MySQLDataBaseDB_D_COMPTA(); }
};

TEST_F(IntegrationEcrituresWeb, EcrituresCopieesLieesAuWebEtEchecSansTrace) {
  TIntegrationEcrituresWeb integration(Web());
  integration.Integrer({10, 11});

  ASSERT_EQ(integration.Integrees().size(), 1u);
  const std::string local = std::to_string(integration.Integrees()[0].second);
  EXPECT_EQ(integration.Integrees()[0].first, 10);
  EXPECT_EQ(Lignes("SELECT ECR_CODE, ECR_MOIS, ECR_ANNEE, ECR_STATUT, ECR_REF FROM ECRITURE WHERE JNL_CODE = 'WJ'"),
            std::vector<std::string>{local + "|3|2024|5|"});
  EXPECT_EQ(Lignes("SELECT JNL_LIB FROM JOURNAL WHERE JNL_CODE = 'WJ'"), std::vector<std::string>{"Journal web"});
  EXPECT_EQ(Lignes("SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE IN ('401WEB', '606WEB') ORDER BY CPT_CODE"),
            (std::vector<std::string>{"Fournisseur web", "Achats web"}));
  const std::vector<std::string> lignes =
      Lignes("SELECT LE_CODE, CPT_CODE, LE_JOUR FROM LIGNE_ECRITURE WHERE ECR_CODE = " + local + " ORDER BY LE_ORDRE");
  ASSERT_EQ(lignes.size(), 2u);
  // The web rows learn the local codes; the failed entry stays pending, the unselected one untouched.
  EXPECT_EQ(LireWeb("SELECT ECR_CODE, COALESCE(ECR_CODE_MDB, 0), ECR_STATUT FROM ECRITURE ORDER BY ECR_CODE"),
            (std::vector<std::string>{"10|" + local + "|5", "11|0|0", "12|0|0"}));
  std::vector<std::string> attendues;
  for (const std::string& l : lignes) attendues.push_back(l.substr(0, l.find('|')) + "|" + l.substr(l.find('|') + 1, 6));
  EXPECT_EQ(LireWeb("SELECT LE_CODE_MDB, CPT_CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = 10 ORDER BY LE_ORDRE"), attendues);
  EXPECT_EQ(LireWeb("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE ECR_CODE = 11 AND LE_CODE_MDB <> 0"),
            std::vector<std::string>{"0"});
  ASSERT_EQ(integration.Erreurs().size(), 1u);
  EXPECT_EQ(integration.Erreurs()[0].rfind("Erreur dans la récupération de l'écriture : (EcrCode = 11) Journal : \"WJ\" du 4/2024 Message : ", 0), 0u)
      << integration.Erreurs()[0];
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE CPT_CODE = '606WEB'"), std::vector<std::string>{"1"});

  // A second run: the integrated entry is not copied again, the failed one fails again without trace.
  TIntegrationEcrituresWeb encore(Web());
  encore.Integrer({10, 11});
  EXPECT_TRUE(encore.Integrees().empty());
  EXPECT_EQ(encore.Erreurs().size(), 1u);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE WHERE JNL_CODE = 'WJ'"), std::vector<std::string>{"1"});
}

// An account label the web leaves empty, null included, is copied as a single blank.
TEST_F(IntegrationEcrituresWeb, LibelleVideEnUnBlanc) {
  Brute->Executer("INSERT INTO d_d1.COMPTE (CPT_CODE, CPT_LIB) VALUES ('607NUL', NULL)");
  Brute->Executer("INSERT INTO d_d1.COMPTE (CPT_CODE, CPT_LIB) VALUES ('608VID', '')");
  Brute->Executer("INSERT INTO d_d1.ECRITURE (ECR_CODE, JNL_CODE, ECR_MOIS, ECR_ANNEE, ECR_STATUT, ECR_CODE_MDB) "
                  "VALUES (14, 'WJ', 5, 2024, 0, 0)");
  Brute->Executer("INSERT INTO d_d1.LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_DEB_ORG, LE_CRE_ORG) "
                  "VALUES (140, 14, 1, '607NUL', 7, 5, 0), (141, 14, 2, '608VID', 7, 0, 5)");
  TIntegrationEcrituresWeb integration(Web());
  integration.Integrer({14});
  EXPECT_TRUE(integration.Erreurs().empty());
  EXPECT_EQ(Lignes("SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE CPT_CODE IN ('607NUL', '608VID') ORDER BY CPT_CODE"),
            (std::vector<std::string>{"607NUL| ", "608VID| "}));
}

// A long entry whose copy fails at its last line stays pending on the web: none of its link updates went out,
// however many were queued.
TEST_F(IntegrationEcrituresWeb, LongueEcritureEnEchecResteEnAttente) {
  Brute->Executer("INSERT INTO d_d1.ECRITURE (ECR_CODE, JNL_CODE, ECR_MOIS, ECR_ANNEE, ECR_STATUT, ECR_CODE_MDB) "
                  "VALUES (13, 'WJ', 5, 2024, 0, 0)");
  std::string lignes = "INSERT INTO d_d1.LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_DEB_ORG, LE_CRE_ORG) VALUES ";
  for (int i = 1; i <= 1100; ++i) lignes += Format("%s(%d, 13, %d, '606WEB', 7, 1, 0)", i > 1 ? ", " : "", 1000 + i, i);
  Brute->Executer(lignes + ", (3000, 13, 1101, '999ABSENT', 7, 0, 1100)");
  TIntegrationEcrituresWeb integration(Web());
  integration.Integrer({13});
  EXPECT_EQ(integration.Erreurs().size(), 1u);
  EXPECT_EQ(LireWeb("SELECT COALESCE(ECR_CODE_MDB, 0) FROM ECRITURE WHERE ECR_CODE = 13"), std::vector<std::string>{"0"});
  EXPECT_EQ(LireWeb("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE ECR_CODE = 13 AND LE_CODE_MDB <> 0"), std::vector<std::string>{"0"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE CPT_CODE = '606WEB'"), std::vector<std::string>{"0"});
}

}  // namespace
}  // namespace kel
