// Deletion, reversal and change checks of stored entries, on a real dossier ("D1" of firm "1", exercise 2024,
// SQLite files) whose entries are written by plain SQL with their balance movements. The operator is a
// dialog double that records every message and answers the questions from a list.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/ConnexionUtilisateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/MajBalance.h"
#include "dossier/OuvertureDossier.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/tests/InstallationTest.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "entries/engine/SuppressionEcriture.h"
#include "entries/engine/SupprimerEcritureORI.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

// The same application set opens the common data and the dossier in the constructor and closes
// both in the destructor, so the two sides must stay in step.
const TAppli Applis = {aCompta, aImmo, aORI};

// The operator: every message is kept; a question takes the next answer of the list (No when none is left).
class TOperateurListe : public IDialogueStandard {
public:
  // Only the button set decides whether a message counts as a question. The dialog type and the
  // last argument are ignored, so a test sees the text of a message but not its severity.
  int Executer(const std::string& Message, TMsgDlgType, TMsgDlgButtons Boutons, int) override {
    Messages.push_back(Message);
    // An OK-only message returns before the list is looked at, so warnings never use up an answer.
    // A test that expects one warning and one question therefore queues a single answer.
    if (Boutons == mbOKSeul) return mrOk;
    if (Reponses.empty()) return mrNo;
    const int r = Reponses.front();
    Reponses.pop_front();
    return r;
  }
  std::vector<std::string> Messages;
  std::deque<int> Reponses;
};

// One line of an entry to store. Jour is a day within the year and month given for the whole
// entry. Each amount goes into both the original and the pivot columns, since the rate written is
// 1.
struct TLigne {
  int Jour;
  std::string Compte;
  double Debit;
  double Credit;
};

// Each test gets its own open dossier holding journal "OD" and four accounts. Entries and settings
// are then written by the helpers, the deletion code runs, and the results are read back by SQL as
// text. The constructor and destructor also set and reset process-wide state (dialog, services),
// so a test that changes other global settings must put them back itself.
class TSuppressionEcriture : public TEspaceTest {
protected:
  // The dossier on the SQLite store, or on the Jet-style files when SurSQLite is false.
  explicit TSuppressionEcriture(bool SurSQLite = true) {
    // The firm and dossier files must exist before anything is opened, and the move to SQLite also
    // has to come before OuvrirCommun and OuvrirDossierGeneral. The lambdas pass on the path and
    // file helpers of the test's own directory.
    InstallerCabinetEtDossier([this](const std::string& r) { return Chemin(r); },
                              [this](const std::string& r, const std::string& c) { return Ecrire(r, c); });
    if (SurSQLite) PreparerDossierSurSQLite([this](const std::string& r) { return Chemin(r); });
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    // The dialog double is installed before the opening calls, so a question asked during the
    // opening gets No from the empty list instead of waiting for a user.
    KelMessageDlg::DefinirDialogue(Operateur);

    DataModuleBDDCommun().SetModeSilencieux(true);
    DataModuleBDDCommun().InitialiserCommun();
    OuvrirCommun("1", "JD", Applis);
    OuvrirDossierGeneral("D1", Applis, false, false, true, true, true);

    // The journal and the accounts are written by SQL once the dossier is open. Every entry built
    // by Ecriture uses this journal, and 401000 and 607000 are the accounts of EcritureSimple.
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"Opérations diverses\", 0)");
    for (const char* compte : {"401000", "607000", "411000", "512000"})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACT, CPT_COL) VALUES (\"%s\", \"Compte %s\", \"O\", FALSE)", compte,
                 compte));
    // The two tables were already open when the rows above were inserted, so they are refreshed to
    // take them in.
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
  }
  // A destructor is noexcept by default, so an exception escaping from the closing calls would end
  // the whole test program. It is swallowed, and the resets below still run.
  ~TSuppressionEcriture() override {
    try {
      FermerDossierEtCommun(Applis, false);
    } catch (...) {
    }
    // The dialog and the two service sets outlive the fixture object. Without these resets the
    // next test would start with this test's operator and services.
    KelMessageDlg::DefinirDialogue(nullptr);
    DefinirServicesCompta({});
    DefinirServicesSuppression({});
  }

  // Statements are written in the Jet dialect (double-quoted strings, DATESERIAL, DELETE * FROM)
  // whichever store the dossier is on.
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }

  // A stored entry of "OD" with its lines and their balance movements; its code.
  int Ecriture(int Annee, int Mois, const std::string& Reference, const std::vector<TLigne>& Lignes,
               const std::string& Autres = "", const std::string& Valeurs = "") {
    // Autres and Valeurs are pasted straight after the last column and the last value, so each
    // must begin with a comma and both must hold the same number of items. For example ",
    // ECR_COL_BLOQUE" with ", \"AB\"" stores an entry blocked by AB. The insert returns the new
    // entry's code, which links the lines below to it.
    const int code = KELBdd::ExecuterSQLInsert(
        "DB_D_COMPTA",
        Format("INSERT INTO ECRITURE (ECR_ANNEE, ECR_MOIS, ECR_MON, JNL_CODE, ECR_REF, ECR_EXT%s) VALUES (%d, %d, "
               "\"E\", \"OD\", \"%s\", FALSE%s)",
               Autres.c_str(), Annee, Mois, Reference.c_str(), Valeurs.c_str()),
        true);
    // The balance has to receive the same movements as the lines, because a deletion takes them
    // out again. It also gives the accounts their BALANCE rows, which the supervision tests then
    // mark with an UPDATE. With no lines, only the header is written and the balance is not
    // touched.
    TMajBalance balance;
    int ordre = 0;
    for (const TLigne& l : Lignes) {
      // Orders start at 0 and the label repeats the order, while the piece number carries the
      // entry code: the second line of entry 7 is "Libellé 1" with piece "P7". The expected audit
      // and reversal rows are built from these texts. %g keeps six significant digits, so test
      // amounts should stay short.
      KELBdd::ExecuterSQLInsert(
          "DB_D_COMPTA",
          Format("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_JOUR, LE_ORDRE, CPT_CODE, LE_LIB, LE_DEB_ORG, LE_CRE_ORG, "
                 "LE_DEB_PIV, LE_CRE_PIV, LE_TAUX, LE_PIECE) VALUES (%d, %d, %d, \"%s\", \"Libellé %d\", %g, %g, %g, "
                 "%g, 1, \"P%d\")",
                 code, l.Jour, ordre, l.Compte.c_str(), ordre, l.Debit, l.Credit, l.Debit, l.Credit, code),
          true);
      ++ordre;
      balance.MAJBalance(l.Compte, Currency::DepuisDouble(l.Debit), Currency::DepuisDouble(l.Credit),
                         EncodeDate(Annee, Mois, l.Jour), true, false, true, false);
    }
    return code;
  }
  int EcritureSimple(int Annee = 2024, int Mois = 3, const std::string& Reference = "REF1", int Jour = 15,
                     const std::string& Autres = "", const std::string& Valeurs = "") {
    // The entry balances: 100 debit on 607000 and 100 credit on 401000, both on the same day. Each
    // one stored therefore adds "100|0" and "0|100" to what Solde returns for these accounts.
    return Ecriture(Annee, Mois, Reference, {{Jour, "607000", 100, 0}, {Jour, "401000", 0, 100}}, Autres, Valeurs);
  }

  // The rows of a statement, columns joined by "|".
  static std::vector<std::string> Rows(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") {
    // Values are compared as display text: booleans read as "True" or "False", dates as
    // "31/01/2024" and whole amounts without decimals. A statement that finds nothing gives an
    // empty list.
    std::vector<std::string> rows;
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Alias, Requete);
    for (q->First(); !q->Eof(); q->Next()) {
      std::string r;
      for (int i = 0; i < q->FieldCount(); ++i) r += (i == 0 ? "" : "|") + q->Fields()[i]->AsString();
      rows.push_back(r);
    }
    return rows;
  }
  static std::string Valeur(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") {
    const std::vector<std::string> r = Rows(Requete, Alias);
    // "<aucune>" tells a missing row from a row whose value is empty. A test that expects ""
    // therefore also proves that the row still exists. Only the first row is returned.
    return r.empty() ? "<aucune>" : r.front();
  }
  // Everything a deletion may touch.
  static std::vector<std::string> Etat() {
    // Two snapshots compared for equality show whether a refused deletion left any trace. The
    // entry columns are all read, ECR_ENCOURS included, so an edit lock left behind would show as
    // well. For the balance, only the four amounts per account are compared.
    std::vector<std::string> etat;
    // Each row is tagged with 12 characters of its statement, starting at offset 14, which is
    // where the table name begins after "SELECT * FROM ". The tags are thus "ECRITURE ORD",
    // "LIGNE_ECRITU" or "ECRITURE_SUP", and "E, BAL_DEB_N" for the balance, whose statement names
    // its columns. They differ, so a failure message tells which table changed.
    for (const char* requete :
         {"SELECT * FROM ECRITURE ORDER BY ECR_CODE", "SELECT * FROM LIGNE_ECRITURE ORDER BY LE_CODE",
          "SELECT * FROM ECHEANCE ORDER BY ECH_CODE", "SELECT * FROM ANALYTIQUE ORDER BY ANA_CODE",
          "SELECT CPT_CODE, BAL_DEB_N, BAL_CRE_N, BAL_DEB_NP1, BAL_CRE_NP1 FROM BALANCE ORDER BY CPT_CODE",
          "SELECT * FROM ECRITURE_SUPPRIMEE"})
      for (const std::string& r : Rows(requete)) etat.push_back(std::string(requete).substr(14, 12) + ": " + r);
    return etat;
  }
  // Debit and credit totals are returned separately, not netted: an entry and its reversal give
  // "100|100", not zero.
  static std::string Solde(const std::string& Compte) {
    return Valeur("SELECT BAL_DEB_N, BAL_CRE_N FROM BALANCE WHERE CPT_CODE = \"" + Compte + "\"");
  }
  // Looks at the header only. Tests that care about the lines count them separately.
  static bool Existe(int EcrCode) {
    return KELBdd::ExisteClause("DB_D_COMPTA", "ECRITURE", Format("WHERE ECR_CODE = %d", EcrCode));
  }

  // The value is written through the data module's own table, not by SQL, so the open table holds
  // it without a refresh. Tests pass 0 to clear a date.
  static void Parametre(const char* Champ, TDateTime Date) {
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    KELBdd::EditerEnreg(p);
    p.FieldByName(Champ).SetAsDateTime(Date);
    KELBdd::ValiderEnreg(p);
  }
  // Blocks "OD" up to and including Date. The date is taken apart because the SQL text needs
  // DATESERIAL with three numbers. No refresh follows, so the tests also rely on the block being
  // read from the stored row.
  static void BloquerJournal(TDateTime Date) {
    Sql(Format("UPDATE JOURNAL SET JNL_DATE_BLOQ = DATESERIAL(%d, %d, %d) WHERE JNL_CODE = \"OD\"",
               static_cast<int>(Annee(Date)), static_cast<int>(Mois(Date)), static_cast<int>(Jour(Date))));
  }
  // Inside Ecriture and EcritureSimple the int parameters Annee and Mois (and Jour in the latter)
  // hide these functions, so a date cannot be taken apart there by calling them.
  static int Annee(TDateTime D) { int a, m, j; DecodeDate(D, a, m, j); return a; }
  static int Mois(TDateTime D) { int a, m, j; DecodeDate(D, a, m, j); return m; }
  static int Jour(TDateTime D) { int a, m, j; DecodeDate(D, a, m, j); return j; }

  // The usual deletion of the tests: not forced, interactive, no progress callback and no offer of
  // a reversal. Tests that need the callback call SupprimerEcriture directly.
  static TErreurEcriture Supprimer(int EcrCode, bool Forcer = false, bool Interactif = true,
                                   bool ProposerExtourne = false) {
    return SupprimerEcriture(EcrCode, Forcer, Interactif, nullptr, true, ProposerExtourne, true, false);
  }

  // Default member initializers run before the constructor's body, so the double already exists
  // when the body hands it to KelMessageDlg. The tests keep this pointer to queue answers and read
  // messages.
  std::shared_ptr<TOperateurListe> Operateur = std::make_shared<TOperateurListe>();
};

// ---- Deletion ------------------------------------------------------------------------------------------------

TEST_F(TSuppressionEcriture, SupprimeLEcritureEtLaCopieDansEcrituresSupprimees) {
  // Both entries use the same two accounts, so a correct deletion must bring each balance from 200
  // back to 100, not to zero.
  const int code = EcritureSimple();
  const int payee = EcritureSimple(2024, 4, "REGL");
  // A due date of another entry settled by this one, and one under a line of this entry.
  Sql(Format("UPDATE LIGNE_ECRITURE SET LE_VAL_ECR = %d WHERE ECR_CODE = %d", code, payee));
  // The due date hangs under the 401000 line of the second entry and points to the first through
  // ECH_VAL_ECR. It must survive the deletion, with only that reference put back to 0.
  Sql(Format("INSERT INTO ECHEANCE (LE_CODE, ECH_DATE, ECH_MONTANT, ECH_VAL_ECR) SELECT LE_CODE, "
             "DATESERIAL(2024, 4, 30), 100, %d FROM LIGNE_ECRITURE WHERE ECR_CODE = %d AND CPT_CODE = \"401000\"",
             code, payee));
  std::vector<std::pair<int, int>> progression;

  // The full call is used here because the progress callback is needed. It receives the number of
  // lines, then the rank of the line done.
  EXPECT_EQ(SupprimerEcriture(code, false, true, [&](int t, int n) { progression.emplace_back(t, n); }, true, false,
                              true, false),
            eeOk);

  EXPECT_FALSE(Existe(code));
  EXPECT_EQ(Valeur(Format("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE ECR_CODE = %d", code)), "0");
  // Two lines give two calls, with a constant total and a rank starting at 1.
  EXPECT_EQ(progression, (std::vector<std::pair<int, int>>{{2, 1}, {2, 2}}));
  // The balance holds only the other entry; the payment references to the deleted entry are cleared.
  EXPECT_EQ(Solde("607000"), "100|0");
  EXPECT_EQ(Solde("401000"), "0|100");
  // Two zeros, because the UPDATE above had put the reference on both lines of the second entry.
  EXPECT_EQ(Rows(Format("SELECT LE_VAL_ECR FROM LIGNE_ECRITURE WHERE ECR_CODE = %d", payee)),
            (std::vector<std::string>{"0", "0"}));
  EXPECT_EQ(Valeur("SELECT ECH_VAL_ECR FROM ECHEANCE"), "0");
  // One audit row per line, with the header's and the line's values.
  EXPECT_EQ(Rows("SELECT ES_COL_SUPPR, ECR_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF, JNL_CODE, LE_JOUR, LE_ORDRE, "
                 "CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_LIB, LE_PIECE FROM ECRITURE_SUPPRIMEE ORDER BY LE_ORDRE"),
            (std::vector<std::string>{Format("JD|%d|2024|3|REF1|OD|15|0|607000|100|0|Libellé 0|P%d", code, code),
                                      Format("JD|%d|2024|3|REF1|OD|15|1|401000|0|100|Libellé 1|P%d", code, code)}));
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM ECRITURE_SUPPRIMEE WHERE ES_DATE_SUPPR = " +
                   KELValSQLJet::Instance().LaDate(Now())),
            "2");
  // The call was interactive, yet a deletion that meets no obstacle asks nothing and announces
  // nothing.
  EXPECT_TRUE(Operateur->Messages.empty());
}

TEST_F(TSuppressionEcriture, UneSimulationNEstPasCopiee) {
  // The entry differs from an ordinary one only by its reference, so the reference is what keeps
  // it out of the audit table.
  const int simu = EcritureSimple(2024, 3, "SIMU_REP");
  EXPECT_EQ(Supprimer(simu), eeOk);
  EXPECT_FALSE(Existe(simu));
  EXPECT_TRUE(Rows("SELECT * FROM ECRITURE_SUPPRIMEE").empty());
}

TEST_F(TSuppressionEcriture, CodesSansEcriture) {
  // A negative code counts as nothing to delete and succeeds, whereas a positive code that matches
  // no entry is an error.
  EXPECT_EQ(Supprimer(-5), eeOk);
  EXPECT_EQ(Supprimer(4242), eeEcritureInexistante);
  // A header left without lines is removed, and reported as no entry.
  const int vide = Ecriture(2024, 3, "VIDE", {});
  EXPECT_EQ(Supprimer(vide), eeEcritureInexistante);
  EXPECT_FALSE(Existe(vide));
}

TEST_F(TSuppressionEcriture, LesReferencesAuSupprimeSontVidees) {
  const int code = EcritureSimple(2024, 3, "REF1");
  // The leading ">" marks a reference to the entry named after it. When REF1 goes, the linked
  // entry stays and its reference becomes empty; had it been deleted too, Valeur would return
  // "<aucune>".
  const int lie = EcritureSimple(2024, 3, ">REF1");
  EXPECT_EQ(Supprimer(code), eeOk);
  EXPECT_EQ(Valeur(Format("SELECT ECR_REF FROM ECRITURE WHERE ECR_CODE = %d", lie)), "");
}

// Each refusal leaves the entry, its lines, due dates, analytic rows and the balance exactly as they were, and
// writes no audit row.
TEST_F(TSuppressionEcriture, UnRefusNeChangeRien) {
  // Preparer is a function and not a ready-made code, because each case must create its entry
  // after the loop has wiped the previous one and reset the settings.
  struct TCas {
    const char* Nom;
    std::function<int()> Preparer;
    TErreurEcriture Attendu;
    const char* Message;  // the warning shown, empty for none
  };
  const std::vector<TCas> cas = {
      {"édition définitive le jour même",
       [this] {
         // The edition date equals the entry's day, so this is the boundary: that day is still
         // refused. The test with 14 March covers the first day that is accepted.
         Parametre("PAR_ED_DEF", EncodeDate(2024, 3, 15));
         return EcritureSimple();
       },
       eeInfDateEdDef, ""},
      {"compte supervisé",
       [this] {
         // The entry comes first because storing it creates the BALANCE row of 401000. An UPDATE
         // run before it would find nothing to mark.
         const int code = EcritureSimple();
         Sql("UPDATE BALANCE SET COL_CODE_SUP = \"SUP\" WHERE CPT_CODE = \"401000\"");
         return code;
       },
       eeCptSurpervise, "Vous ne pouvez pas modifier ou supprimer cette écriture car un compte a été supervisé !"},
      {"journal bloqué",
       [this] {
         // The order does not matter here: entries are inserted by SQL, which a blocked journal
         // does not stop.
         BloquerJournal(EncodeDate(2024, 3, 31));
         return EcritureSimple();
       },
       eeJournalBloque, "Suppression impossible !\r\nJournal bloqué jusqu'au 31/03/2024."},
      {"écriture bloquée sans nom",
       [this] { return EcritureSimple(2024, 3, "REF1", 15, ", ECR_COL_BLOQUE", ", \"#PAS\""); },
       eeEcritureBloquee, "Vous ne pouvez pas modifier ou supprimer cette écriture car elle a été bloquée !"},
      {"écriture bloquée par un collaborateur",
       [this] { return EcritureSimple(2024, 3, "REF1", 15, ", ECR_COL_BLOQUE", ", \"AB\""); },
       eeEcritureBloquee,
       "Vous ne pouvez pas modifier ou supprimer cette écriture car elle a été bloquée par le collaborateur AB !"},
      {"écriture validée, extourne refusée",
       [this] {
         // No answer is queued, so the double answers No to the reversal question and the deletion
         // ends with the validation refusal.
         return EcritureSimple(2024, 3, "REF1", 15, ", ECR_DATE_VAL, ECR_COL_VAL", ", DATESERIAL(2024, 4, 2), \"AB\"");
       },
       eeEcritureValidee, "Cette écriture a été validée, souhaitez-vous l'extourner ?"},
      {"écriture en cours de modification par une autre session",
       [this] { return EcritureSimple(2024, 3, "REF1", 15, ", ECR_ENCOURS", ", \"AUTRE¤1\""); },
       eeEcritureVerrouillee, "L'écriture est déjà en cours de modification par AUTRE¤1!"},
      {"ligne sur un compte absent du plan",
       [this] {
         // Line order matters: 607000 comes first and can be processed, then 401000 fails. The
         // unchanged snapshot therefore proves that work already done on the first line is undone.
         const int code = Ecriture(2024, 3, "REF1", {{15, "607000", 100, 0}, {15, "401000", 0, 100}});
         // The account of the second line leaves the chart: its balance update fails half-way through the lines.
         Sql("DELETE * FROM COMPTE WHERE CPT_CODE = \"401000\"");
         return code;
       },
       eeFichier, ""},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    // The loop shares one dossier, so everything a case may have set is cleared here: entries,
    // balance with its supervision marks, journal block, edition date and recorded messages.
    Sql("DELETE * FROM LIGNE_ECRITURE");
    Sql("DELETE * FROM ECRITURE");
    Sql("DELETE * FROM BALANCE");
    Sql("UPDATE JOURNAL SET JNL_DATE_BLOQ = NULL");
    // Deleted and then inserted again, so that exactly one 401000 exists whether or not the
    // previous case removed it.
    Sql("DELETE * FROM COMPTE WHERE CPT_CODE = \"401000\"");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACT, CPT_COL) VALUES (\"401000\", \"Compte 401000\", \"O\", FALSE)");
    Parametre("PAR_ED_DEF", 0);
    Operateur->Messages.clear();
    const int code = c.Preparer();
    // Every line gets a due date, and the 607000 line an analytic row. The snapshot then also
    // covers the rows that depend on the lines, which a partial deletion could lose.
    Sql(Format("INSERT INTO ECHEANCE (LE_CODE, ECH_DATE, ECH_MONTANT) SELECT LE_CODE, DATESERIAL(2024, 4, 30), 100 "
               "FROM LIGNE_ECRITURE WHERE ECR_CODE = %d",
               code));
    Sql(Format("INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1, ANA_DEB_ORG) SELECT LE_CODE, \"S1\", 100 FROM "
               "LIGNE_ECRITURE WHERE ECR_CODE = %d AND CPT_CODE = \"607000\"",
               code));
    // Taken after the case's preparation and the extra rows, so that any difference comes from the
    // deletion alone.
    const std::vector<std::string> avant = Etat();

    EXPECT_EQ(Supprimer(code), c.Attendu);

    EXPECT_EQ(Etat(), avant);
    // The recorded messages are compared only for cases that name one. The comparison is on the
    // whole list, so a second message would fail it.
    if (*c.Message != '\0') {
      EXPECT_EQ(Operateur->Messages, std::vector<std::string>{c.Message});
    }
  }
}

TEST_F(TSuppressionEcriture, LeLendemainDeLEditionDefinitiveLEcritureEstSupprimee) {
  // The edition date is 14 March and the entry is dated the 15th, which is the first day out of
  // its reach.
  Parametre("PAR_ED_DEF", EncodeDate(2024, 3, 14));
  const int code = EcritureSimple();
  EXPECT_EQ(Supprimer(code), eeOk);
  EXPECT_FALSE(Existe(code));
}

// The journal is blocked for the whole year, and the entry is both blocked and validated. Forced,
// it is really deleted and not reversed, and no question is asked.
TEST_F(TSuppressionEcriture, ForcerPasseOutreJournalBlocageEtValidation) {
  BloquerJournal(EncodeDate(2024, 12, 31));
  const int code = EcritureSimple(2024, 3, "REF1", 15, ", ECR_COL_BLOQUE, ECR_DATE_VAL",
                                  ", \"#PAS\", DATESERIAL(2024, 4, 2)");
  EXPECT_EQ(Supprimer(code, true), eeOk);
  EXPECT_FALSE(Existe(code));
  EXPECT_TRUE(Operateur->Messages.empty());
}

TEST_F(TSuppressionEcriture, LaSupervisionCedeAuDroitDeSupervision) {
  const int code = EcritureSimple();
  Sql("UPDATE BALANCE SET COL_CODE_SUP = \"SUP\" WHERE CPT_CODE = \"401000\"");
  // The mark is on the N side of 401000 only: the N+1 check and the unmarked account 512000 both
  // answer false.
  EXPECT_TRUE(CompteSupervise("401000"));
  EXPECT_FALSE(CompteSuperviseNp1("401000"));
  EXPECT_FALSE(CompteSupervise("512000"));
  // An entry of N+1 only looks at the N+1 supervision.
  const int np1 = EcritureSimple(2025, 2);
  // With the revision date at the end of 2025, the 2025 entry is checked against the N+1 marks. It
  // passes although its 401000 line is supervised for N. The date then goes back to the end of
  // 2024 for the rest of the test.
  Parametre("PAR_REV_DATE", EncodeDate(2025, 12, 31));
  EXPECT_FALSE(EcritureCompteSupervise(np1, false));
  Parametre("PAR_REV_DATE", EncodeDate(2024, 12, 31));

  // The right is added straight to the common database file, so the rights held in memory must be
  // loaded again before it counts. The balance row is still marked: only the operator's right has
  // changed.
  ExecuterSurFichier(Chemin("commun/C_COMMUN.MDB"), "INSERT INTO FONCTION (FONC_CODE) VALUES ('RSUP');");
  ChargerSecuritesEnMemoire();
  EXPECT_FALSE(CompteSupervise("401000"));
  EXPECT_EQ(Supprimer(code), eeOk);
}

// ---- Reversal -------------------------------------------------------------------------------------------------

TEST_F(TSuppressionEcriture, UneEcritureValideeEstExtourneeSansQuestionHorsInteractif) {
  const int code = EcritureSimple(2024, 3, "REF1", 15, ", ECR_DATE_VAL", ", DATESERIAL(2024, 4, 2)");

  // eeOk here means the reversal was written. The validated entry itself stays in the dossier.
  EXPECT_EQ(Supprimer(code, false, false), eeOk);

  EXPECT_TRUE(Operateur->Messages.empty());
  EXPECT_EQ(Valeur(Format("SELECT ECR_REF FROM ECRITURE WHERE ECR_CODE = %d", code)), "EXT-REF1");
  // The original and its reversal now share the reference "EXT-REF1", so the reversal is found as
  // the only other entry of the dossier.
  const std::string extourne = Valeur(Format("SELECT ECR_CODE FROM ECRITURE WHERE ECR_CODE <> %d", code));
  EXPECT_EQ(Valeur("SELECT ECR_ANNEE, ECR_MOIS, JNL_CODE, ECR_REF, ECR_EXT, ECR_TYPE_FACT FROM ECRITURE WHERE "
                   "ECR_CODE = " + extourne),
            "2024|3|OD|EXT-REF1|True|-1");
  // The reversal keeps day, account and label but swaps the amounts: 607000 goes from 100 debit to
  // 100 credit. Its lines are marked "R" and carry no piece number. Sorting by account puts 401000
  // first.
  EXPECT_EQ(Rows("SELECT LE_JOUR, CPT_CODE, LE_LIB, LE_DEB_ORG, LE_CRE_ORG, LE_REGL, LE_PIECE FROM LIGNE_ECRITURE "
                 "WHERE ECR_CODE = " + extourne + " ORDER BY CPT_CODE"),
            (std::vector<std::string>{"15|401000|Libellé 1|100|0|R|", "15|607000|Libellé 0|0|100|R|"}));
  // The reversal adds its own movement and does not remove the first one, so 607000 shows 100 on
  // each side. As nothing was deleted, the audit table stays empty.
  EXPECT_EQ(Solde("607000"), "100|100");
  EXPECT_TRUE(Rows("SELECT * FROM ECRITURE_SUPPRIMEE").empty());
}

TEST_F(TSuppressionEcriture, ExtourneAccepteeDUneEcritureValidee) {
  const int code = EcritureSimple(2024, 3, "REF1", 15, ", ECR_DATE_VAL", ", DATESERIAL(2024, 4, 2)");
  Operateur->Reponses = {mrYes};
  EXPECT_EQ(Supprimer(code), eeOk);
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Cette écriture a été validée, souhaitez-vous l'extourner ?"});
  // Two entries carry the reference: the renamed original and the new reversal.
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM ECRITURE WHERE ECR_REF = \"EXT-REF1\""), "2");
}

// A reversal the generator refuses is not left half-written, and the reversed entry keeps its reference.
TEST_F(TSuppressionEcriture, ExtourneRefuseeParLeGenerateur) {
  const int code = EcritureSimple(2024, 3, "REF1", 15, ", ECR_DATE_VAL", ", DATESERIAL(2024, 4, 2)");
  Sql("DELETE * FROM COMPTE WHERE CPT_CODE = \"401000\"");
  // The refresh makes the open account table lose 401000 too, so the reversal meets an account
  // that does not exist.
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  const std::vector<std::string> avant = Etat();

  // Non-interactive mode skips the question but not the error: the generator's message still
  // reaches the operator.
  EXPECT_EQ(Supprimer(code, false, false), eeCptCodeNonTrouve);

  EXPECT_EQ(Etat(), avant);
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Compte non créé !"});
}

TEST_F(TSuppressionEcriture, ExtourneAcceptéeSurJournalBloqueAuPremierDuMoisSuivant) {
  BloquerJournal(EncodeDate(2024, 3, 31));
  const int code = EcritureSimple();
  // One answer is enough although two messages appear. The refusal is OK-only and leaves the list
  // alone, so the Yes goes to the reversal question.
  Operateur->Reponses = {mrYes};

  EXPECT_EQ(Supprimer(code, false, true, true), eeOk);

  EXPECT_EQ(Operateur->Messages,
            (std::vector<std::string>{"Suppression impossible !\r\nJournal bloqué jusqu'au 31/03/2024.",
                                      "L'écriture déjà générée est sur un journal bloqué, souhaitez-vous extourner "
                                      "cette écriture au 1er jour du mois suivant ?"}));
  // ECR_EXT = TRUE keeps only the reversal, and the join gives one row per line. The journal is
  // blocked to 31 March, so the March entry is reversed on 1 April.
  EXPECT_EQ(Rows("SELECT ECR_ANNEE, ECR_MOIS, LE_JOUR FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE "
                 "= LIGNE_ECRITURE.ECR_CODE WHERE ECR_REF = \"EXT-REF1\" AND ECR_EXT = TRUE"),
            (std::vector<std::string>{"2024|4|1", "2024|4|1"}));
  EXPECT_TRUE(Existe(code));
}

TEST_F(TSuppressionEcriture, ExtourneRefuseeOuImpossibleSurJournalBloque) {
  // Declined: the refusal stands.
  BloquerJournal(EncodeDate(2024, 3, 31));
  // With No as the answer, the result is the same journal refusal as when no reversal is offered.
  const int code = EcritureSimple();
  Operateur->Reponses = {mrNo};
  EXPECT_EQ(Supprimer(code, false, true, true), eeJournalBloque);
  // The next month still blocked, or after the revision date: no question at all.
  BloquerJournal(EncodeDate(2024, 4, 30));
  Operateur->Messages.clear();
  EXPECT_EQ(Supprimer(code, false, true, true), eeJournalBloque);
  // For a December entry, the reversal would fall on 1 January 2025, outside the exercise.
  const int decembre = EcritureSimple(2024, 12, "DEC");
  BloquerJournal(EncodeDate(2024, 12, 31));
  EXPECT_EQ(Supprimer(decembre, false, true, true), eeJournalBloque);
  // One refusal for the April case and one for December. A reversal question would have added a
  // message.
  EXPECT_EQ(Operateur->Messages.size(), 2u);
  // The March and December entries only: no reversal was written along the way.
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM ECRITURE"), "2");
}

// ---- Lettering ---------------------------------------------------------------------------------------------------

TEST_F(TSuppressionEcriture, LeLettrageDeLaLigneEstDefait) {
  const int facture = EcritureSimple(2024, 3, "FACT");
  const int autre = EcritureSimple(2024, 3, "AUTRE");
  const int reglement = Ecriture(2024, 3, "REGL", {{20, "401000", 100, 0}, {20, "512000", 0, 100}});
  // Invoice and payment are lettered "A" on 401000: 100 credit against 100 debit, a group that
  // balances.
  Sql(Format("UPDATE LIGNE_ECRITURE SET LE_LET = \"A\" WHERE CPT_CODE = \"401000\" AND ECR_CODE IN (%d, %d)", facture,
             reglement));
  Sql(Format("UPDATE LIGNE_ECRITURE SET LE_LET = \"B\", LE_LET_PARTIEL = TRUE WHERE CPT_CODE = \"401000\" AND "
             "ECR_CODE = %d",
             autre));
  // Group "B" does not balance: 30 debit against the 100 credit of the other entry, hence the
  // partial flag on both lines.
  const int partielle = Ecriture(2024, 3, "PART", {{21, "401000", 30, 0}, {21, "512000", 0, 30}});
  Sql(Format("UPDATE LIGNE_ECRITURE SET LE_LET = \"B\", LE_LET_PARTIEL = TRUE WHERE CPT_CODE = \"401000\" AND "
             "ECR_CODE = %d",
             partielle));

  // A whole group: the other line of the group is unlettered too.
  EXPECT_EQ(Supprimer(reglement), eeOk);
  EXPECT_EQ(Valeur(Format("SELECT LE_LET FROM LIGNE_ECRITURE WHERE ECR_CODE = %d AND CPT_CODE = \"401000\"", facture)),
            "");
  // A partial lettering: only the deleted line leaves it.
  EXPECT_EQ(Supprimer(partielle), eeOk);
  EXPECT_EQ(Valeur(Format("SELECT LE_LET FROM LIGNE_ECRITURE WHERE ECR_CODE = %d AND CPT_CODE = \"401000\"", autre)),
            "B");
}

// A deletion that fails half-way leaves every lettering as it was, the other entries' included; once it can go,
// it takes the lettering of its lines with it as before.
TEST_F(TSuppressionEcriture, UneSuppressionEchoueeGardeLeLettrage) {
  // The first entry is in two groups at once: its 607000 line is lettered "AB" with the second
  // entry and its 512000 line "C" with the partial one. Its 401000 line has no letter and comes
  // last, so the failure happens after both lettered lines.
  const int premier = Ecriture(2024, 3, "ACH1", {{15, "607000", 100, 0}, {15, "512000", 0, 30}, {15, "401000", 0, 70}});
  const int second = EcritureSimple(2024, 3, "ACH2");
  const int partielle = Ecriture(2024, 3, "PART", {{21, "512000", 20, 0}, {21, "411000", 0, 20}});
  Sql(Format("UPDATE LIGNE_ECRITURE SET LE_LET = \"AB\" WHERE CPT_CODE = \"607000\" AND ECR_CODE IN (%d, %d)", premier,
             second));
  // No entry filter is needed: the only 512000 lines are those of the first and the partial
  // entries.
  Sql("UPDATE LIGNE_ECRITURE SET LE_LET = \"C\", LE_LET_PARTIEL = TRUE WHERE CPT_CODE = \"512000\"");
  // Reads only the lines that carry a letter, so a line that loses its letter drops out of the
  // list.
  const auto lettrage = [] {
    return Rows("SELECT ECR_CODE, CPT_CODE, LE_LET, LE_LET_PARTIEL FROM LIGNE_ECRITURE WHERE LE_LET <> \"\" ORDER BY "
                "LE_CODE");
  };
  const std::vector<std::string> lettreAvant = lettrage();
  // Two lines lettered "AB" and two lettered "C". The check stops the test if the set-up wrote no
  // letters, as comparing two empty lists would prove nothing.
  ASSERT_EQ(lettreAvant.size(), 4u);
  // The last line's account leaves the chart: its balance step fails after the lettered lines were prepared.
  Sql("DELETE * FROM COMPTE WHERE CPT_CODE = \"401000\"");
  const std::vector<std::string> avant = Etat();

  EXPECT_EQ(Supprimer(premier), eeFichier);

  EXPECT_EQ(lettrage(), lettreAvant);
  EXPECT_EQ(Etat(), avant);

  // Once the account is back, the same call succeeds, so the failed attempt left nothing behind
  // that blocks a second one.
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACT, CPT_COL) VALUES (\"401000\", \"Compte 401000\", \"O\", FALSE)");
  EXPECT_EQ(Supprimer(premier), eeOk);
  EXPECT_FALSE(Existe(premier));
  // The whole group leaves the other purchase; the partial lettering stays on the other line.
  EXPECT_EQ(lettrage(), std::vector<std::string>{Format("%d|512000|C|True", partielle)});
}

// ---- By reference ------------------------------------------------------------------------------------------------

TEST_F(TSuppressionEcriture, SupprimerEcrituresReference) {
  // EXPECT_THROW checks only the type of the exception, so the inner catch compares the text and
  // throws it again.
  EXPECT_THROW(
      {
        try {
          SupprimerEcrituresReference("  ", false, false, false);
        } catch (const EGestion& e) {
          EXPECT_STREQ(e.what(), "Référence d'écriture non renseignée !");
          throw;
        }
      },
      EGestion);

  // The two entries of the lot are in different months: the search goes by reference, not by
  // period. "AUTRE" shares a month with the second one and must stay.
  const int a = EcritureSimple(2024, 3, "LOT");
  const int b = EcritureSimple(2024, 5, "LOT");
  const int autre = EcritureSimple(2024, 5, "AUTRE");
  EXPECT_TRUE(SupprimerEcrituresReference("LOT", false, false, false));
  EXPECT_FALSE(Existe(a));
  EXPECT_FALSE(Existe(b));
  EXPECT_TRUE(Existe(autre));

  // The first refusal stops the run and is shown, once in detail and once by its code.
  const int bloquee = EcritureSimple(2024, 3, "LOT2", 15, ", ECR_COL_BLOQUE", ", \"AB\"");
  EcritureSimple(2024, 4, "LOT2");
  Operateur->Messages.clear();
  EXPECT_FALSE(SupprimerEcrituresReference("LOT2", false, false, false));
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM ECRITURE WHERE ECR_REF = \"LOT2\""), "2");
  // Must be an ASSERT, since the next check reads element 1 of the list.
  ASSERT_EQ(Operateur->Messages.size(), 2u);
  EXPECT_EQ(Operateur->Messages[1], "Ecriture bloquée !");
  EXPECT_TRUE(Existe(bloquee));

  // A header left without lines (a store interrupted) goes with the others, silently: it stops nothing.
  const int entete = KELBdd::ExecuterSQLInsert(
      "DB_D_COMPTA",
      "INSERT INTO ECRITURE (ECR_ANNEE, ECR_MOIS, ECR_MON, JNL_CODE, ECR_REF, ECR_EXT) VALUES (2024, 3, \"E\", \"OD\", "
      "\"LOT3\", FALSE)",
      true);
  const int suivante = EcritureSimple(2024, 6, "LOT3");
  Operateur->Messages.clear();
  EXPECT_TRUE(SupprimerEcrituresReference("LOT3", false, false, false));
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM ECRITURE WHERE ECR_REF = \"LOT3\""), "0");
  EXPECT_FALSE(Existe(suivante));
  EXPECT_FALSE(Existe(entete));
  EXPECT_TRUE(Operateur->Messages.empty());
}

TEST_F(TSuppressionEcriture, ChercherEcritureParReferenceDuCoteDeLaFinDExercice) {
  // A blank reference is not searched: it gives -1, the same result as a reference nobody uses.
  EXPECT_EQ(ChercherEcritureParReference(" ", false), -1);
  const int n = EcritureSimple(2024, 12, "R");
  const int np1 = EcritureSimple(2025, 1, "R");
  // Both entries carry "R", so the revision date alone decides: while it is in 2024 the December
  // 2024 entry is found, and with 30 June 2025 the January 2025 one.
  EXPECT_EQ(ChercherEcritureParReference("R", true), n);
  Parametre("PAR_REV_DATE", EncodeDate(2025, 6, 30));
  EXPECT_EQ(ChercherEcritureParReference("R", true), np1);
  EXPECT_EQ(ChercherEcritureParReference("X", true), -1);
}

// ---- Checks and the edit lock ------------------------------------------------------------------------------------

TEST_F(TSuppressionEcriture, EcritureModifiableDitPourquoiElleRefuse) {
  // Colonnes and Valeurs are the SQL fragments that Ecriture appends to its insert, hence their
  // leading commas.
  struct TCas {
    const char* Colonnes;
    const char* Valeurs;
    const char* Message;
  };
  const std::vector<TCas> cas = {
      {", ECR_COL_BLOQUE", ", \"#PAS\"",
       "Vous ne pouvez pas modifier ou supprimer cette écriture car elle a été bloquée !"},
      {", ECR_COL_BLOQUE", ", \"AB\"",
       "Vous ne pouvez pas modifier ou supprimer cette écriture car elle a été bloquée par le collaborateur AB !"},
      {", ECR_DATE_VAL, ECR_COL_VAL", ", DATESERIAL(2024, 4, 2), \"AB\"",
       "Vous ne pouvez pas modifier ou supprimer cette écriture car elle a été validée par le collaborateur AB !"},
      {", ECR_DATE_VAL", ", DATESERIAL(2024, 4, 2)",
       "Vous ne pouvez pas modifier ou supprimer cette écriture car elle a été validée !"},
      {", ECR_ENCOURS", ", \"AUTRE¤1\"", "L'écriture est déjà en cours de modification par AUTRE¤1!"},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Message);
    Operateur->Messages.clear();
    // Each case creates its own entry. The earlier ones stay in the dossier without disturbing the
    // check, which goes by code.
    EXPECT_FALSE(EcritureModifiable(EcritureSimple(2024, 3, "R", 15, c.Colonnes, c.Valeurs)));
    EXPECT_EQ(Operateur->Messages, std::vector<std::string>{c.Message});
  }
  Operateur->Messages.clear();
  const int libre = EcritureSimple();
  EXPECT_TRUE(EcritureModifiable(libre));
  EXPECT_TRUE(Operateur->Messages.empty());
  // Unlike a deletion, which returns eeEcritureInexistante for an unknown code, these checks
  // throw.
  EXPECT_THROW(EcritureModifiable(9999), EGestion);
  EXPECT_THROW(EcritureBloquee(9999, false), EGestion);

  // The company lock applies in company-access mode only, up to the last day of the locked month.
  Parametre("PAR_DATE_BLOC_ENT", EncodeDate(2024, 3, 31));
  // The same March entry is checked twice, with only the access mode changed in between: it can be
  // modified in normal mode and is refused in company access. The April entry, past the locked
  // month, is accepted.
  EXPECT_TRUE(EcritureModifiable(libre));
  DataModuleBDDCommun().SetModeAccesClient(true);
  EXPECT_FALSE(EcritureModifiable(libre));
  EXPECT_TRUE(EcritureModifiable(EcritureSimple(2024, 4)));
  // The mode belongs to the shared data module and the fixture does not reset it, so it is
  // switched off here for the tests that follow.
  DataModuleBDDCommun().SetModeAccesClient(false);
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Attention ! Le cabinet d'expertise comptable a bloqué "
                                                          "l'accès aux écritures antérieures au 31/03/2024"});

}

TEST_F(TSuppressionEcriture, JournalBloqueALaDate) {
  // An unknown journal throws in both functions. A known journal without a blocking date is simply
  // not blocked.
  EXPECT_THROW(JournalBloqueALaDate("ZZ", ojSaisie, false, EncodeDate(2024, 1, 1)), EGestion);
  EXPECT_THROW(DateBlocageJournal("ZZ"), EGestion);
  EXPECT_FALSE(JournalBloqueALaDate("OD", ojSaisie, true, EncodeDate(2024, 1, 1)));
  BloquerJournal(EncodeDate(2024, 3, 31));
  // 31 March is still blocked and 1 April is free: the blocking date itself is included.
  EXPECT_TRUE(JournalBloqueALaDate("OD", ojModification, true, EncodeDate(2024, 3, 31)));
  EXPECT_FALSE(JournalBloqueALaDate("OD", ojSaisie, true, EncodeDate(2024, 4, 1)));
  // The operation passed in chooses the first word: ojModification gives "Modification
  // impossible", where a deletion says "Suppression impossible". The calls that found no block
  // show nothing although messages were allowed.
  EXPECT_EQ(Operateur->Messages,
            std::vector<std::string>{"Modification impossible !\r\nJournal bloqué jusqu'au 31/03/2024."});
}

TEST_F(TSuppressionEcriture, VerrouDeModification) {
  const int a = EcritureSimple();
  const int b = EcritureSimple();
  const int autre = EcritureSimple(2024, 3, "R", 15, ", ECR_ENCOURS", ", \"AUTRE¤1\"");
  // A free entry reads as "", so with an empty session code a held entry could not be told from a
  // free one and the checks below would prove nothing.
  ASSERT_FALSE(CodeSessionDossier().empty());
  ReserverEcriture(a);
  ReserverEcriture(b);
  // A negative code reserves nothing and raises no error.
  ReserverEcriture(-3);
  EXPECT_EQ(LireEcritureEnCours(a, false), CodeSessionDossier());
  LibererEcriture(b);
  // Releasing an entry held by another session has no effect, so its lock is still read below.
  LibererEcriture(autre);
  EXPECT_EQ(LireEcritureEnCours(b, false), "");
  // The second argument decides whether the holder is announced. Only this reading passes true,
  // hence the single message checked further down.
  EXPECT_EQ(LireEcritureEnCours(autre, true), "AUTRE¤1");
  // A negative code releases everything this session holds: the first entry becomes free, while
  // the other session's lock stays.
  LibererEcriture(-1);
  EXPECT_EQ(LireEcritureEnCours(a, false), "");
  EXPECT_EQ(LireEcritureEnCours(autre, false), "AUTRE¤1");
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"L'écriture est déjà en cours de modification par AUTRE¤1!"});

  // An entry this session holds is its own to delete; forced, another session's goes too.
  ReserverEcriture(a);
  EXPECT_EQ(Supprimer(a), eeOk);
  EXPECT_FALSE(Existe(a));
  EXPECT_EQ(Supprimer(autre, true), eeOk);
  EXPECT_FALSE(Existe(autre));
}

// Values from 0 to 10 pass unchanged. Anything outside falls to 0, on the upper side too: 11 gives
// 0 and not 10.
TEST(LimiterNiveau, BornesDeZeroADix) {
  for (auto [valeur, attendu] : std::vector<std::pair<int, int>>{{-1, 0}, {0, 0}, {7, 7}, {10, 10}, {11, 0}})
    EXPECT_EQ(LimiterNiveau(valeur), attendu) << valeur;
}

// ---- Year-end assistants -----------------------------------------------------------------------------------------

TEST(AssistantsORI, ObtenirORI) {
  TEnregORI daz;
  daz.RefEcr = "garde";
  // The call fills in the code, function code and label but leaves RefEcr as the caller set it.
  ObtenirORI(coComplBanqueContr, daz);
  EXPECT_EQ(daz.Code, coComplBanqueContr);
  EXPECT_EQ(daz.FctCode, "RCBC");
  EXPECT_EQ(daz.Lib, "Compl. bq à contre-passer");
  EXPECT_EQ(daz.RefEcr, "garde");
  // This code has no description of its own: the structure falls back to coImmobilisation and the
  // function code of the previous call is cleared.
  ObtenirORI(coTaxePro, daz);
  EXPECT_EQ(daz.Code, coImmobilisation);
  EXPECT_EQ(daz.FctCode, "");
  // Ties the count to the last code of the enumeration. A code added after coTIC needs NbCodesORI
  // and this check to follow.
  EXPECT_EQ(static_cast<int>(coTIC), NbCodesORI - 1);
}

TEST_F(TSuppressionEcriture, SupprimerEcritureORI) {
  TSupprimerEcritureORI suppression;
  // The blank code is rejected before the confirmation is asked, as the empty message list shows.
  EXPECT_THROW(suppression.SupprimerEcriture(" "), EGestion);
  EXPECT_TRUE(Operateur->Messages.empty());

  // The assistant's entries are found by the "ORI_" prefix plus its code, with or without a
  // suffix: "ORI_RCCA_2" belongs to RCCA, "ORI_RCAP" does not.
  const int n1 = EcritureSimple(2024, 6, "ORI_RCCA");
  const int n2 = EcritureSimple(2024, 12, "ORI_RCCA_2");
  const int np1 = EcritureSimple(2025, 1, "ORI_RCCA");
  const int autre = EcritureSimple(2024, 6, "ORI_RCAP");

  // Declined: nothing is deleted.
  EXPECT_FALSE(suppression.SupprimerEcriture("RCCA"));
  EXPECT_TRUE(Existe(n1));
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Confirmez-vous la suppression de toutes les écritures "
                                                          "comptables de cet assistant ?"});

  Operateur->Reponses = {mrYes};
  EXPECT_TRUE(suppression.SupprimerEcriture("RCCA"));
  EXPECT_FALSE(Existe(n1));
  EXPECT_FALSE(Existe(n2));
  // The revision date is still in 2024, so the 2025 entry is left alone although its reference
  // matches.
  EXPECT_TRUE(Existe(np1));
  EXPECT_TRUE(Existe(autre));
  // The progress counts entries here, not lines: two entries of 2024 were found and both were
  // handled.
  EXPECT_EQ(suppression.AttenteSupprimer().ValeurMax(), 2);
  EXPECT_EQ(suppression.AttenteSupprimer().Position(), 2);

  // With the revision date after the end of N, only the entries of N+1 are searched; nothing left is success.
  Parametre("PAR_REV_DATE", EncodeDate(2025, 6, 30));
  Operateur->Reponses = {mrYes};
  EXPECT_TRUE(suppression.SupprimerEcriture("RCCA"));
  EXPECT_FALSE(Existe(np1));
  Operateur->Reponses = {mrYes};
  EXPECT_TRUE(suppression.SupprimerEcriture("RCCA"));
}

TEST_F(TSuppressionEcriture, SupprimerEcritureORIArreteAuPremierRefus) {
  const int bloquee = EcritureSimple(2024, 6, "ORI_RCAP", 15, ", ECR_COL_BLOQUE", ", \"#PAS\"");
  const int suivante = EcritureSimple(2024, 7, "ORI_RCAP");
  Operateur->Reponses = {mrYes};
  TSupprimerEcritureORI suppression;
  EXPECT_FALSE(suppression.SupprimerEcriture("RCAP"));
  EXPECT_TRUE(Existe(bloquee));
  EXPECT_TRUE(Existe(suivante));
  // The progress still ends on 2 although the run stopped at the first entry, so the position
  // cannot be used to tell how many were deleted.
  EXPECT_EQ(suppression.AttenteSupprimer().Position(), 2);
}

TEST_F(TSuppressionEcriture, GenerationDAssistantSupprimee) {
  // Annex rows of the assistant: this period's, another period's, another assistant's.
  for (const char* valeurs : {"46, FALSE, \"ORI_RCBC\"", "46, FALSE, \"ORI_AUTRE\"", "46, TRUE, \"ORI_RCBC\"",
                              "27, FALSE, \"ORI_RCBC\""})
    KELBdd::ExecuterSQL("DB_D_REVISION",
                        std::string("INSERT INTO CENTRAL_ANNEXE_ORI (CODE_ORI, CAO_NP1, ECR_REF) VALUES (") + valeurs + ")");
  // Assistant, period and reference must all match, so only the row (46, FALSE, "ORI_AUTRE") goes.
  // The next query leaves out the N+1 row, which is checked at the end of the first part.
  SupprimerAnnexesAssistant(coComplBanqueContr, "ORI_AUTRE");
  EXPECT_EQ(Rows("SELECT CODE_ORI, ECR_REF FROM CENTRAL_ANNEXE_ORI WHERE CAO_NP1 = FALSE ORDER BY CODE_ORI, ECR_REF",
                 "DB_D_REVISION"),
            (std::vector<std::string>{"27|ORI_RCBC", "46|ORI_RCBC"}));

  const int code = EcritureSimple(2024, 12, "ORI_RCBC");
  // No: the entry and its annexes stay.
  Operateur->Reponses = {mrNo};
  EXPECT_FALSE(SupprimerGenerationAssistant(coComplBanqueContr));
  EXPECT_TRUE(Existe(code));
  EXPECT_EQ(Rows("SELECT CODE_ORI, ECR_REF FROM CENTRAL_ANNEXE_ORI WHERE CAO_NP1 = FALSE ORDER BY CODE_ORI, ECR_REF",
                 "DB_D_REVISION"),
            (std::vector<std::string>{"27|ORI_RCBC", "46|ORI_RCBC"}));
  Operateur->Reponses = {mrYes};
  EXPECT_TRUE(SupprimerGenerationAssistant(coComplBanqueContr));
  EXPECT_FALSE(Existe(code));
  // The row of the other assistant and the N+1 row of this one are both left: a generation is
  // removed for one assistant and one period.
  EXPECT_EQ(Rows("SELECT CODE_ORI, CAO_NP1 FROM CENTRAL_ANNEXE_ORI ORDER BY CODE_ORI", "DB_D_REVISION"),
            (std::vector<std::string>{"27|False", "46|True"}));

  // A refused deletion: the annexes of the entry deleted before it go, the refused entry's stay.
  const int premiere = EcritureSimple(2024, 11, "ORI_RCBC_1");
  const int bloquee = EcritureSimple(2024, 12, "ORI_RCBC_2", 15, ", ECR_COL_BLOQUE", ", \"#PAS\"");
  for (const char* ref : {"ORI_RCBC_1", "ORI_RCBC_2"})
    KELBdd::ExecuterSQL("DB_D_REVISION", std::string("INSERT INTO CENTRAL_ANNEXE_ORI (CODE_ORI, CAO_NP1, ECR_REF) VALUES (46, "
                                                     "FALSE, \"") + ref + "\")");
  Operateur->Reponses = {mrYes};
  EXPECT_FALSE(SupprimerGenerationAssistant(coComplBanqueContr));
  EXPECT_FALSE(Existe(premiere));
  EXPECT_TRUE(Existe(bloquee));
  EXPECT_EQ(Rows("SELECT ECR_REF FROM CENTRAL_ANNEXE_ORI WHERE (CODE_ORI = 46) AND (CAO_NP1 = FALSE)", "DB_D_REVISION"),
            std::vector<std::string>{"ORI_RCBC_2"});
}

TEST_F(TSuppressionEcriture, GenerationDAssistantSupprimeeEffaceSesMarques) {
  // Generation and visa marks: the assistant's for this period and the next, another assistant's.
  for (const char* valeurs : {"46, TRUE", "46, FALSE", "27, TRUE"})
    KELBdd::ExecuterSQL("DB_D_REVISION", std::string("INSERT INTO CONTROLE_ORI_GEN (COG_CODE_ORI, COG_PERIODE_N, "
                                                     "COG_COLLAB_GEN, COG_DATE_GEN, COG_COLLAB_VISA, COG_DATE_VISA) "
                                                     "VALUES (") +
                                             valeurs + ", \"JD\", DATESERIAL(2024, 12, 20), \"AB\", DATESERIAL(2024, 12, 21))");
  const std::string marques =
      "SELECT COG_CODE_ORI, COG_PERIODE_N, COG_COLLAB_GEN, COG_DATE_GEN, COG_COLLAB_VISA, COG_DATE_VISA FROM "
      "CONTROLE_ORI_GEN ORDER BY COG_CODE_ORI, COG_PERIODE_N";
  // Sorted by code, then period, with False before True: index 0 is the row of 27, index 1 is 46
  // for the next period, and index 2 is 46 for this period, the one to be cleared.
  const std::vector<std::string> avant = Rows(marques, "DB_D_REVISION");
  const int code = EcritureSimple(2024, 12, "ORI_RCBC");
  // No: the entry and the marks stay.
  Operateur->Reponses = {mrNo};
  EXPECT_FALSE(SupprimerGenerationAssistant(coComplBanqueContr));
  EXPECT_TRUE(Existe(code));
  EXPECT_EQ(Rows(marques, "DB_D_REVISION"), avant);
  // Yes: the generation of this period is gone, and so are its marks; the others stay.
  Operateur->Reponses = {mrYes};
  EXPECT_TRUE(SupprimerGenerationAssistant(coComplBanqueContr));
  EXPECT_FALSE(Existe(code));
  const std::vector<std::string> apres = Rows(marques, "DB_D_REVISION");
  // The number of rows does not change: clearing the marks empties the fields of the row and does
  // not delete it. The check also protects the indexes used below.
  ASSERT_EQ(apres.size(), 3u);
  EXPECT_EQ(apres[0], avant[0]);
  EXPECT_EQ(apres[1], avant[1]);
  // Both the generation and the visa are cleared, the names to empty text and the dates to 0.
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM CONTROLE_ORI_GEN WHERE COG_CODE_ORI = 46 AND COG_PERIODE_N = TRUE AND "
                   "COG_COLLAB_GEN = \"\" AND COG_COLLAB_VISA = \"\" AND COG_DATE_GEN = 0 AND COG_DATE_VISA = 0",
                   "DB_D_REVISION"),
            "1");
}

TEST_F(TSuppressionEcriture, GenerationDAssistantSurUnCompteSortiDuPlan) {
  // A prepaid-items entry whose prepaid account was removed from the chart after the generation, after an entry
  // that can go.
  const int avant = EcritureSimple(2024, 11, "ORI_RCCA");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACT, CPT_COL) VALUES (\"486000\", \"CCA\", \"O\", FALSE)");
  // The 486000 line is the one that will block. The entry is in December, so the November entry is
  // deleted first.
  const int code = Ecriture(2024, 12, "ORI_RCCA", {{31, "486000", 250, 0}, {31, "607000", 0, 250}});
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO CENTRAL_ANNEXE_ORI (CODE_ORI, CAO_NP1, ECR_REF) VALUES (" +
                                           std::to_string(static_cast<int>(coChargeConstateeAvance)) +
                                           ", FALSE, \"ORI_RCCA\")");
  // The SQL deletion removes the stored account, and the refresh makes the open account table
  // follow.
  Sql("DELETE * FROM COMPTE WHERE CPT_CODE = \"486000\"");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});

  // The entry stays whole and the user is told why; the one before it is deleted.
  Operateur->Reponses = {mrYes};
  EXPECT_FALSE(SupprimerGenerationAssistant(coChargeConstateeAvance));
  EXPECT_FALSE(Existe(avant));
  EXPECT_TRUE(Existe(code));
  // The refused entry keeps both lines, has no audit row, and its balance movements are intact.
  EXPECT_EQ(Valeur(Format("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE ECR_CODE = %d", code)), "2");
  EXPECT_EQ(Valeur(Format("SELECT COUNT(*) FROM ECRITURE_SUPPRIMEE WHERE ECR_CODE = %d", code)), "0");
  EXPECT_EQ(Solde("486000"), "250|0");
  // The deleted November entry took its 100 debit with it, leaving only the 250 credit of the
  // refused entry.
  EXPECT_EQ(Solde("607000"), "0|250");
  // Both entries share the reference "ORI_RCCA". Its annex row must stay as long as one of them is
  // left, and it goes with the last one at the end of the test.
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM CENTRAL_ANNEXE_ORI", "DB_D_REVISION"), "1");
  EXPECT_EQ(Operateur->Messages,
            (std::vector<std::string>{
                "Confirmez-vous la suppression de toutes les écritures comptables de cet assistant ?",
                Format("L'écriture %d ne peut pas être supprimée : le compte 486000 de ses lignes n'existe plus dans le "
                       "plan comptable. Recréez ce compte puis relancez la suppression.",
                       code)}));

  // The account created again, the entry goes.
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACT, CPT_COL) VALUES (\"486000\", \"CCA\", \"O\", FALSE)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  Operateur->Reponses = {mrYes};
  EXPECT_TRUE(SupprimerGenerationAssistant(coChargeConstateeAvance));
  EXPECT_FALSE(Existe(code));
  // The balance row stays in the table with zero amounts.
  EXPECT_EQ(Solde("486000"), "0|0");
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM CENTRAL_ANNEXE_ORI", "DB_D_REVISION"), "0");
}

TEST_F(TSuppressionEcriture, GenerationDAssistantRefuseeDitPourquoi) {
  // Entries before the definitive edition date cannot be deleted: the user is told, the entry stays whole.
  const int code = EcritureSimple(2024, 3, "ORI_RCCA", 10);
  Parametre("PAR_ED_DEF", EncodeDate(2024, 3, 15));
  // Taken after the edition date is set and before the run, so it shows that the refusal changed
  // nothing in the entry tables.
  const std::vector<std::string> avant = Etat();
  Operateur->Reponses = {mrYes};
  EXPECT_FALSE(SupprimerGenerationAssistant(coChargeConstateeAvance));
  EXPECT_TRUE(Existe(code));
  EXPECT_EQ(Etat(), avant);
  EXPECT_EQ(Operateur->Messages,
            (std::vector<std::string>{
                "Confirmez-vous la suppression de toutes les écritures comptables de cet assistant ?",
                "La date de l'écriture ne peut être inférieure à la date d'édition définitive !"}));

  // An entry header left without lines is deleted, and the run goes on to the next entry.
  Parametre("PAR_ED_DEF", 0);
  Sql(Format("DELETE * FROM LIGNE_ECRITURE WHERE ECR_CODE = %d", code));
  const int suivante = EcritureSimple(2024, 6, "ORI_RCCA");
  Operateur->Reponses = {mrYes};
  EXPECT_TRUE(SupprimerGenerationAssistant(coChargeConstateeAvance));
  EXPECT_FALSE(Existe(code));
  EXPECT_FALSE(Existe(suivante));
}

TEST_F(TSuppressionEcriture, RemiseAZeroDuControleDeLAssistant) {
  for (const char* periode : {"TRUE", "FALSE"})
    KELBdd::ExecuterSQL("DB_D_REVISION",
                        std::string("INSERT INTO CONTROLE_ORI_GEN (COG_CODE_ORI, COG_PERIODE_N, COG_COLLAB_GEN, "
                                    "COG_COLLAB_VISA) VALUES (24, ") +
                            periode + ", \"JD\", \"AB\")");
  // Only an interactive deletion of a reference holding "DAZ" resets the assistant's control of its period.
  EXPECT_EQ(SupprimerEcriture(EcritureSimple(2024, 12, "ORI_RCCA_DAZ"), false, false, nullptr, true, false, true,
                              false),
            eeOk);
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM CONTROLE_ORI_GEN WHERE COG_COLLAB_GEN = \"\"", "DB_D_REVISION"), "0");
  EXPECT_EQ(Supprimer(EcritureSimple(2024, 12, "ORI_RCCA")), eeOk);
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM CONTROLE_ORI_GEN WHERE COG_COLLAB_GEN = \"\"", "DB_D_REVISION"), "0");
  EXPECT_EQ(Supprimer(EcritureSimple(2024, 12, "ORI_RCCA_DAZ")), eeOk);
  // The deleted entry is from 2024, so only the row with COG_PERIODE_N true is reset. The row of
  // the next period keeps its names.
  EXPECT_EQ(Rows("SELECT COG_PERIODE_N, COG_COLLAB_GEN, COG_COLLAB_VISA FROM CONTROLE_ORI_GEN ORDER BY COG_PERIODE_N",
                 "DB_D_REVISION"),
            (std::vector<std::string>{"False|JD|AB", "True||"}));
}

// ---- After a change of the dossier's schema ----------------------------------------------------------------

// The same dossier on the SQLite store (true) and on the Jet-style files (false).
class TSuppressionApresDDL : public TSuppressionEcriture, public testing::WithParamInterface<bool> {
protected:
  // GoogleTest sets the parameter before it builds the fixture, so GetParam can already be read
  // here to choose the store.
  TSuppressionApresDDL() : TSuppressionEcriture(GetParam()) {}
  // A missing table counts as closed, so the helper gives one answer for all four tables.
  static bool TablesDuModuleOuvertes() {
    TDataModuleBDDCompta& compta = DataModuleBDDCompta();
    for (TKELTable* t : {compta.TablePARAMETRE(), compta.TableBALANCEBrute(), compta.TableCOMPTE(),
                         compta.TableJOURNAL()})
      if (t == nullptr || !t->Active()) return false;
    return true;
  }
};

INSTANTIATE_TEST_SUITE_P(Magasins, TSuppressionApresDDL, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "SQLite" : "Jet"; });

// A statement that changes none of the open tables' columns leaves the data module's tables open: the deletion
// after it goes through, and so does the next one.
TEST_P(TSuppressionApresDDL, UneInstructionDeStructureLaisseLesTablesDuModuleOuvertes) {
  // The order matters: the view must exist before it is dropped, and the index and the added
  // column need the table ESSAI created just before them.
  std::vector<std::string> instructions = {
      "CREATE VIEW V_ECRITURES AS SELECT ECR_CODE, ECR_REF FROM ECRITURE",
      "DROP VIEW V_ECRITURES",
      "CREATE TABLE ESSAI (ESS_CODE INTEGER, ESS_LIB VARCHAR(20))",
      "CREATE INDEX IX_LIB ON ESSAI (ESS_LIB)",
      "ALTER TABLE ESSAI ADD COLUMN ESS_NOTE INTEGER",
  };
  // The trigger is tried on the SQLite store only.
  if (GetParam())
    instructions.push_back("CREATE TRIGGER JOURNAL_LIB BEFORE UPDATE ON JOURNAL BEGIN SELECT 1; END");
  for (const std::string& instruction : instructions) {
    SCOPED_TRACE(instruction);
    // Both entries are stored before the statement runs, so the deletions are the first entry work
    // after it. The second deletion would reveal tables that the first one had left closed.
    const int code = EcritureSimple();
    const int suivante = EcritureSimple(2024, 4, "REF2");
    Sql(instruction);

    EXPECT_EQ(Supprimer(code), eeOk);
    EXPECT_FALSE(Existe(code));
    EXPECT_TRUE(TablesDuModuleOuvertes());
    EXPECT_EQ(Supprimer(suivante), eeOk);
    EXPECT_FALSE(Existe(suivante));
    // Both entries are gone, so each turn starts again from a zero balance.
    EXPECT_EQ(Solde("607000"), "0|0");
  }
  EXPECT_TRUE(Operateur->Messages.empty());
  // The parameters' table is read and written as before.
  Parametre("PAR_ED_DEF", EncodeDate(2024, 1, 31));
  EXPECT_EQ(Valeur("SELECT PAR_ED_DEF FROM " + DataModuleBDDCompta().TablePARAMETRE()->TableName()), "31/01/2024");
}

// A trigger refusing the first entry's lines: that deletion is refused with the trigger's reason and changes
// nothing; the data module's tables stay open and the second entry's deletion goes through.
TEST_F(TSuppressionEcriture, UnDeclencheurQuiRefuseLaSuppressionNeFermeRien) {
  const int premier = EcritureSimple(2024, 3, "ACH1");
  const int second = EcritureSimple(2024, 3, "ACH2");
  // The WHEN clause limits the trigger to the lines of the first entry, so the second can be
  // deleted with the trigger still in place. In SQLite, RAISE(ABORT) cancels the statement and
  // passes its text on as the error message.
  Sql(Format("CREATE TRIGGER REFUS_LIGNE BEFORE DELETE ON LIGNE_ECRITURE WHEN OLD.ECR_CODE = %d BEGIN SELECT "
             "RAISE(ABORT, 'Ligne protégée'); END",
             premier));
  const std::vector<std::string> avant = Etat();

  // Logging is on only around the refused deletion, so the report read below holds its reason: the
  // return code alone says eeFichier without the cause.
  KELLog::Activer();
  const TErreurEcriture refus = Supprimer(premier);
  KELLog::Desactiver();

  EXPECT_EQ(refus, eeFichier);
  EXPECT_NE(Rapport().find(Format("Ecriture %d : ", premier)), std::string::npos);
  EXPECT_NE(Rapport().find("Ligne protégée"), std::string::npos);
  EXPECT_EQ(Etat(), avant);
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  EXPECT_TRUE(compta.TablePARAMETRE()->Active());
  EXPECT_TRUE(compta.TableBALANCEBrute()->Active());

  EXPECT_EQ(Supprimer(second), eeOk);
  EXPECT_FALSE(Existe(second));
  EXPECT_TRUE(Existe(premier));
  // Only the first entry is left, with its 100 on each account: the refused deletion took nothing
  // out of the balance and the accepted one took out its own share.
  EXPECT_EQ(Solde("607000"), "100|0");
  EXPECT_EQ(Solde("401000"), "0|100");
}

}  // namespace
}  // namespace kel
