// The validation run without windows, on a real dossier (firm "1", dossier "D1", exercise 2024 ending on
// 31/12) on every store, whose entries are written by plain SQL. The operator is a dialog double that keeps every
// message and answers the questions from a list (Yes when it is empty).
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/validation/ControleComptes.h"
#include "entries/validation/ValidationEcritures.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "integration/sauvegarde/ServicesValidation.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

// The fixture keeps a shared handle on this double, so a test can queue answers before a run and
// read the messages after it.
class TOperateurValidation : public IDialogueStandard {
public:
  // The message is stored before any answer is chosen, so boxes with only an OK button are
  // recorded too. Those boxes return before the queue is looked at and never use up an answer:
  // Reponses = {mrNo} therefore reaches the first real question, and later questions get Yes
  // again.
  int Executer(const std::string& Message, TMsgDlgType, TMsgDlgButtons Boutons, int) override {
    Messages.push_back(Message);
    if (Boutons == mbOKSeul) return mrOk;
    if (Reponses.empty()) return mrYes;
    const int r = Reponses.front();
    Reponses.pop_front();
    return r;
  }
  std::vector<std::string> Messages;
  std::deque<int> Reponses;
};

using TLigneTest = std::tuple<int, std::string, double, double, std::string>;  // day, account, debit, credit, piece

// Fixture run once per store. Its helpers write entries through SQL, bypassing the application's
// own entry code, and then run the validation. The SQL helpers are static, so that captureless
// lambdas in the tests can call them as well.
class TValidation : public TDossierOuvertMagasinTest {
protected:
  TValidation() {
    // The backup and the publication as a program that runs the validation installs them.
    InstallerServicesValidation();
    // If the dossier could not be opened, nothing more is written. The destructor still runs and
    // undoes the services installed just above.
    if (!Ouvert()) return;
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Operateur);
    for (const auto& [code, nature] : std::vector<std::pair<const char*, int>>{{"AN", 0}, {"VT", 2}, {"OD", 4}})
      Sql(Format("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"%s\", \"Journal %s\", %d)", code, code,
                 nature));
    // BQ is the one journal with an account in JNL_CF0. In the day split its bank lines are
    // rebuilt on that 512000, while the OD journal depends on the counterpart account given in the
    // options.
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_CF0) VALUES (\"BQ\", \"Banque\", 3, \"512000\")");
    for (const char* compte : {"411000", "706000", "512000", "471000", "607000", "401000"})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACT, CPT_COL, CPT_CATEG) VALUES (\"%s\", \"Compte %s\", "
                 "\"O\", FALSE, \"G\")",
                 compte, compte));
    // The journals and accounts were inserted behind the back of the dossier's table objects, so
    // these are refreshed before any run relies on them.
    KELBdd::RafraichirTables({Compta().TableJOURNAL(), Compta().TableCOMPTE()});
  }
  // The dialog and the services are global and outlive the fixture. Without this reset, the next
  // test would write into this test's operator, or call a publication callback whose captured
  // local variable no longer exists.
  ~TValidation() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    DefinirServicesValidation({});
  }

  static TDataModuleBDDCompta& Compta() { return DataModuleBDDCompta(); }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  static std::vector<std::string> Lignes(const std::string& Requete) { return LignesRequete(Requete); }

  // Inserts the entry first, because its generated code is needed by the lines. Each amount goes
  // into both the ORG and PIV columns with a rate of 1, LE_ORDRE counts from 0 in list order, and
  // the label is "L" followed by the piece ("X1" gives "LX1"). No BALANCE row is written here, so
  // a balance read after a run was not put there by this helper.
  static int32_t Ecriture(const std::string& Journal, int32_t Annee, int32_t Mois, const std::vector<TLigneTest>& Lignes,
                          const std::string& NumFec = "", bool Validee = false) {
    const int32_t code = KELBdd::ExecuterSQLInsert(
        "DB_D_COMPTA",
        Format("INSERT INTO ECRITURE (ECR_ANNEE, ECR_MOIS, ECR_MON, JNL_CODE, ECR_REF, ECR_EXT, ECR_NUM_FEC, "
               "ECR_DATE_VAL) VALUES (%d, %d, \"E\", \"%s\", \"R\", FALSE, \"%s\", %s)",
               Annee, Mois, Journal, NumFec, Validee ? "DATESERIAL(2024, 1, 31)" : "NULL"),
        true);
    int ordre = 0;
    for (const auto& [jour, compte, debit, credit, piece] : Lignes)
      KELBdd::ExecuterSQLInsert(
          "DB_D_COMPTA",
          Format("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_JOUR, LE_ORDRE, CPT_CODE, LE_LIB, LE_DEB_ORG, LE_CRE_ORG, "
                 "LE_DEB_PIV, LE_CRE_PIV, LE_TAUX, LE_PIECE) VALUES (%d, %d, %d, \"%s\", \"L%s\", %g, %g, %g, %g, 1, "
                 "\"%s\")",
                 code, jour, ordre++, compte, piece, debit, credit, debit, credit, piece),
          true);
    return code;
  }
  // A sale of 120 with both lines on the same day. As the day balances, the day split has nothing
  // to close and the run needs no counterpart account, which lets most tests use the default
  // options.
  static int32_t Vente(int32_t Annee, int32_t Mois, const std::string& Piece = "", int Jour = 10) {
    return Ecriture("VT", Annee, Mois, {{Jour, "411000", 120, 0, Piece}, {Jour, "706000", 0, 120, Piece}});
  }
  // Everything comes back as text. A field that was never filled, such as a NULL validation date,
  // is expected to read as an empty string, and the tests use that to prove an entry was left
  // alone.
  static std::string Champ(int32_t Code, const std::string& Nom) {
    return KELBdd::RecupererValeurChampStr("DB_D_COMPTA", "ECRITURE", "ECR_CODE", Code, Nom);
  }
  static std::vector<std::string> Pieces(int32_t Code) {
    return Lignes(Format("SELECT LE_PIECE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d ORDER BY LE_ORDRE", Code));
  }
  // Options is taken by value, so the period set here does not leak into the caller's copy, which
  // can be adjusted and used again. Each call builds a new TValidationEcritures, so two runs in
  // one test share only the database and the global state.
  TResultatValidation Valider(int32_t Annee, int32_t Mois, TOptionsValidation Options = {}) {
    Options.Annee = Annee;
    Options.Mois = Mois;
    return TValidationEcritures(Options).Executer();
  }
  // Compares the whole text, line breaks included; Contient below accepts a fragment, for a
  // message whose other parts the test does not fix.
  bool Message(const std::string& Texte) const {
    for (const std::string& m : Operateur->Messages)
      if (m == Texte) return true;
    return false;
  }

  bool Contient(const std::string& Texte) const {
    for (const std::string& m : Operateur->Messages)
      if (m.find(Texte) != std::string::npos) return true;
    return false;
  }

  // This initializer runs before the constructor body, so the operator already exists when the
  // constructor hands it to DefinirDialogue.
  std::shared_ptr<TOperateurValidation> Operateur = std::make_shared<TOperateurValidation>();
};

// Each case is a defect, the SQL that repairs it and the message expected. The repair must remove
// the defect completely, since the run stops at the first failed check and a leftover would hide
// the message of the next case.
TEST_P(TValidation, PreControlesArretentAuPremierEchec) {
  const std::vector<std::tuple<std::string, std::string, std::string>> cas = {
      {"INSERT INTO ECRITURE (ECR_ANNEE, ECR_MOIS, ECR_MON, JNL_CODE, ECR_REF, ECR_EXT) VALUES (2024, 2, \"E\", "
       "\"VT\", \"R\", FALSE)",
       "DELETE FROM ECRITURE WHERE ECR_CODE NOT IN (SELECT ECR_CODE FROM LIGNE_ECRITURE)",
       "Certaines écritures ne comportent aucune ligne.\r\nVous devez obligatoirement effectuer une analyse du "
       "dossier."},
      {"INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"411abc\", \"Mal nommé\", FALSE)",
       "DELETE FROM COMPTE WHERE CPT_CODE = \"411abc\"",
       "ATTENTION ! Certains comptes ne sont pas nommés correctement ! Veuillez effectuer une analyse de ce dossier !"},
      {"INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"V T\", \"Blanc\", 2)",
       "DELETE FROM JOURNAL WHERE JNL_CODE = \"V T\"",
       "ATTENTION ! Certains journaux ne sont pas nommés correctement ! Veuillez effectuer une analyse de ce dossier "
       "!"},
  };
  // A correct sale inside the validated month: its number staying empty after each refusal shows
  // that the checks come before any numbering.
  const int32_t vente = Vente(2024, 1);
  for (const auto& [defaut, reparation, message] : cas) {
    Sql(defaut);
    Operateur->Messages.clear();
    EXPECT_EQ(Valider(2024, 1), TResultatValidation::Refuse) << message;
    EXPECT_TRUE(Message(message)) << message;
    EXPECT_EQ(Champ(vente, "ECR_NUM_FEC"), "");
    Sql(reparation);
  }
  // An opening line off the first day, then unequal debits and credits.
  const int32_t an = Ecriture("AN", 2024, 1, {{2, "411000", 10, 0, ""}, {2, "706000", 0, 10, ""}});
  // The opening entry balances (10 against 10), so only its date, day 2 instead of day 1, can
  // cause the refusal.
  EXPECT_EQ(Valider(2024, 1), TResultatValidation::Refuse);
  EXPECT_TRUE(Message("ATTENTION ! Votre dossier possède des écritures d'à nouveau autres que celles de début "
                      "d'exercice !"));
  // Both the lines and the entry have to go: an entry left without lines would trigger the first
  // check of the list above instead of the debit and credit check tested next.
  Sql(Format("DELETE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d", an));
  Sql(Format("DELETE FROM ECRITURE WHERE ECR_CODE = %d", an));
  // 10 against 9.99: a gap of one cent is enough to refuse the run. This entry stays in the
  // dossier for the check of the empty month below, which nevertheless has to report the date.
  Ecriture("OD", 2024, 1, {{3, "607000", 10, 0, ""}, {3, "401000", 0, 9.99, ""}});
  EXPECT_EQ(Valider(2024, 1), TResultatValidation::Refuse);
  EXPECT_TRUE(Message("ATTENTION ! Il existe une différence entre la somme de vos débits/crédits.\r\nVeuillez "
                      "effectuer une analyse de ce dossier !"));
  // A month edit left empty.
  EXPECT_EQ(Valider(0, 0), TResultatValidation::Refuse);
  EXPECT_TRUE(Message("Le format de date n'est pas correct !"));
}

TEST_P(TValidation, NumerosPiecesEtHachage) {
  const int32_t an = Ecriture("AN", 2024, 1, {{1, "512000", 50, 0, ""}, {1, "411000", 0, 50, ""}});
  const int32_t v1 = Ecriture("VT", 2024, 1,
                              {{10, "411000", 120, 0, ""}, {10, "706000", 0, 60, "***"}, {10, "706000", 0, 60, "µµ"}});
  const int32_t v2 = Vente(2024, 1, "A12", 12);
  const int32_t v3 = Vente(2024, 2);
  const int32_t np1 = Vente(2025, 1);
  const int32_t apres = Vente(2025, 3);

  // January 2025 as the limit takes in all of 2024 and the first month of N+1. That makes five
  // entries (an, v1, v2, v3, np1); the sale of March 2025 falls outside and must keep an empty
  // number and hash.
  EXPECT_EQ(Valider(2025, 1), TResultatValidation::Termine);
  EXPECT_TRUE(Message("La validation de 5 écritures va être effectuée ! Etes-vous sûr ?"));
  EXPECT_TRUE(Message("La validation des écritures jusqu'au 31/01/2025 est terminée !"));
  // Opening entry 1; the N counter starts at 1 because of it; N+1 starts at 2.
  EXPECT_EQ(Champ(an, "ECR_NUM_FEC"), "1");
  EXPECT_EQ(Champ(v1, "ECR_NUM_FEC"), "2");
  EXPECT_EQ(Champ(v2, "ECR_NUM_FEC"), "3");
  EXPECT_EQ(Champ(v3, "ECR_NUM_FEC"), "4");
  EXPECT_EQ(Champ(np1, "ECR_NUM_FEC"), "2");
  EXPECT_EQ(Champ(apres, "ECR_NUM_FEC"), "");
  EXPECT_EQ(Champ(v1, "ECR_COL_VAL"), CodeCollaborateur());
  // Now() carries the time of day as a fraction, and floor removes it to leave the bare date that
  // is stored.
  EXPECT_EQ(StrToDate(Champ(v1, "ECR_DATE_VAL")), std::floor(Now()));
  // Empty, "*" and "µ" pieces take the automatic one; A12 keeps its own while the counter moves on.
  EXPECT_EQ(Pieces(v1), (std::vector<std::string>{"2401-VT  -000001", "2401-VT  -000001", "2401-VT  -000001"}));
  EXPECT_EQ(Pieces(v2), (std::vector<std::string>{"A12", "A12"}));
  // The automatic piece is made of year and month, the journal code padded to four characters and
  // a six-digit counter. That counter belongs to one journal and one month: February starts again
  // at 000001 although January's sales had already reached their second, and AN has its own 000001
  // beside VT in January. All lines of an entry share one number.
  EXPECT_EQ(Pieces(v3), (std::vector<std::string>{"2402-VT  -000001", "2402-VT  -000001"}));
  EXPECT_EQ(Pieces(an), (std::vector<std::string>{"2401-AN  -000001", "2401-AN  -000001"}));
  for (int32_t e : {an, v1, v2, v3, np1}) EXPECT_EQ(Champ(e, "ECR_HACHAGE").size(), 66u) << e;
  EXPECT_EQ(Champ(apres, "ECR_HACHAGE"), "");

  // A second run: numbers go on from the greatest one read as a number; a new opening entry of N gets 0.
  Sql(Format("UPDATE ECRITURE SET ECR_NUM_FEC = \"9\" WHERE ECR_CODE = %d", v3));
  const int32_t an2 = Ecriture("AN", 2024, 1, {{1, "512000", 5, 0, ""}, {1, "411000", 0, 5, ""}});
  const int32_t v4 = Vente(2024, 3);
  const int32_t v5 = Vente(2024, 4);
  Operateur->Messages.clear();
  EXPECT_EQ(Valider(2024, 12), TResultatValidation::Termine);
  // The late opening entry does not draw from the counter. With the greatest number forced to 9,
  // the next two sales get 10 and 11, and the numbers skipped between 3 and 9 are not filled in.
  EXPECT_EQ(Champ(an2, "ECR_NUM_FEC"), "0");
  EXPECT_EQ(Champ(v4, "ECR_NUM_FEC"), "10");
  EXPECT_EQ(Champ(v5, "ECR_NUM_FEC"), "11");
}

// N+1 entries take the N+1 counter when N ends on the last day of a month, else they follow the N counter.
TEST_P(TValidation, CompteurNPlus1SelonLaFinDeN) {
  // With N ending on 30/06, July opens the N+1 counter, which starts at 2. With N ending on 15/06,
  // July simply follows May (1) and June (2) and gets 3.
  for (const auto& [debut, fin, juillet] : std::vector<std::tuple<TDateTime, TDateTime, std::string>>{
           {EncodeDate(2023, 7, 1), EncodeDate(2024, 6, 30), "2"}, {EncodeDate(2023, 6, 16), EncodeDate(2024, 6, 15), "3"}}) {
    // Both tables are emptied for each case, since numbers left by the previous one would push the
    // counter further. Lines go before the entries they belong to.
    Sql("DELETE FROM LIGNE_ECRITURE");
    Sql("DELETE FROM ECRITURE");
    // The exercise dates are changed directly on the open dossier's record in memory, which is
    // where this test expects the run to read them.
    DataModuleBDDCommun().EnregDossier().DOS_DEB_EX0 = debut;
    DataModuleBDDCommun().EnregDossier().DOS_FIN_EX0 = fin;
    const int32_t mai = Vente(2024, 5);
    // Day 10 comes before both ends of exercise tried here, so the June sale belongs to N in the
    // two cases.
    const int32_t juin = Vente(2024, 6, "", 10);
    const int32_t juil = Vente(2024, 7);
    EXPECT_EQ(Valider(2024, 7), TResultatValidation::Termine) << ::testing::PrintToString(Operateur->Messages);
    EXPECT_EQ(Champ(mai, "ECR_NUM_FEC"), "1");
    EXPECT_EQ(Champ(juin, "ECR_NUM_FEC"), "2");
    EXPECT_EQ(Champ(juil, "ECR_NUM_FEC"), juillet);
  }
}

TEST_P(TValidation, RefusDeLaQuestionEtRienAValider) {
  const int32_t v = Vente(2024, 1);
  // The only queued answer goes to the confirmation question. A No gives Decline, distinct from
  // the Refuse of a failed check, and neither number nor validation date is written.
  Operateur->Reponses = {mrNo};
  EXPECT_EQ(Valider(2024, 1), TResultatValidation::Decline);
  EXPECT_EQ(Champ(v, "ECR_NUM_FEC"), "");
  EXPECT_EQ(Champ(v, "ECR_DATE_VAL"), "");

  Operateur->Messages.clear();
  // The limit lies before the only entry, so nothing is selected. That counts as a normal end with
  // a notice, not as a refusal.
  EXPECT_EQ(Valider(2023, 12), TResultatValidation::Termine);
  EXPECT_TRUE(Message("Aucune ligne d'écriture à modifier !"));
  EXPECT_EQ(Champ(v, "ECR_NUM_FEC"), "");
}

// OD takes the default mode: day 5 has a debit of 100 and gets a credit of 100 on 471000, day 6
// gets the reverse, and each closing line borrows the label of its day. BQ takes the treasury
// mode: its 512000 lines are replaced by totals computed from the other lines of each day.
TEST_P(TValidation, EclatementAuJour) {
  // Default mode: one counterpart line per day for the day's gap.
  const int32_t od = Ecriture("OD", 2024, 3, {{5, "607000", 100, 0, "X1"}, {6, "401000", 0, 100, "X2"}});
  // Treasury mode: the bank lines go, one bank line per day and side, the reconciliation date kept.
  const int32_t bq = Ecriture("BQ", 2024, 3,
                              {{5, "411000", 0, 50, "B1"}, {5, "411000", 0, 20, "B2"}, {5, "512000", 70, 0, "B1"},
                               {6, "411000", 0, 30, "B3"}, {6, "607000", 10, 0, "B3"}, {6, "512000", 20, 0, "B3"}});
  // Only the bank line of day 5 receives a reconciliation date. The expected rows below show it on
  // day 6 as well, so the date is carried to all the rebuilt bank lines of the entry.
  Sql(Format("UPDATE LIGNE_ECRITURE SET LE_RAPP = DATESERIAL(2024, 3, 31) WHERE ECR_CODE = %d AND CPT_CODE = \"512000\" "
             "AND LE_JOUR = 5",
             bq));
  TOptionsValidation options;
  options.CompteContrepartie = "471000";
  EXPECT_EQ(Valider(2024, 3, options), TResultatValidation::Termine) << ::testing::PrintToString(Operateur->Messages);
  // Both entries are counted, although the days of BQ already balance (day 6: 10 + 20 against 30):
  // a treasury entry is rebuilt anyway.
  EXPECT_TRUE(Contient("\r\nEquilibrage au jour de 2 écritures\r\nPériode               03/2024       Journal                BQ  "));
  EXPECT_EQ(Lignes(Format("SELECT LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_LIB FROM LIGNE_ECRITURE WHERE "
                          "ECR_CODE = %d ORDER BY LE_ORDRE",
                          od)),
            (std::vector<std::string>{"5|607000|100|0|LX1", "5|471000|0|100|LX1", "6|401000|0|100|LX2",
                                      "6|471000|100|0|LX2"}));
  // Day 5 has credits of 50 and 20, hence one bank debit of 70. Day 6 has a debit of 10 and a
  // credit of 30, hence a bank credit of 10 and a bank debit of 30: the sides are not netted into
  // the single 20 that was stored before.
  EXPECT_EQ(Lignes(Format("SELECT LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_LIB, LE_RAPP FROM LIGNE_ECRITURE "
                          "WHERE ECR_CODE = %d AND CPT_CODE = \"512000\" ORDER BY LE_ORDRE",
                          bq)),
            (std::vector<std::string>{"5|512000|70|0|BQ 05/03/2024|31/03/2024",
                                      "6|512000|0|10|BQ 06/03/2024|31/03/2024", "6|512000|30|0|BQ 06/03/2024|31/03/2024"}));
  // The balance follows the rebuilt entries.
  EXPECT_EQ(Lignes("SELECT BAL_DEB_N, BAL_CRE_N FROM BALANCE WHERE CPT_CODE = \"471000\""),
            std::vector<std::string>{"100|100"});

  // Without counterpart account the run stops before anything is written.
  const int32_t autre = Ecriture("OD", 2024, 4, {{5, "607000", 10, 0, ""}, {6, "401000", 0, 10, ""}});
  Operateur->Messages.clear();
  // The entry balances as a whole (10 against 10) and passes the debit and credit check, but its
  // days 5 and 6 do not balance separately. The default options name no account to close them.
  EXPECT_EQ(Valider(2024, 4), TResultatValidation::Refuse);
  EXPECT_TRUE(Message("Le compte de contrepartie par défaut n'est pas renseigné !"));
  EXPECT_EQ(Champ(autre, "ECR_NUM_FEC"), "");
}

// The day split adds the closing lines and leaves the entry's own lines as they are stored: their codes, their
// analytic splits and their lettering with the lines of other entries.
TEST_P(TValidation, EclatementAuJourGardeLesLignesEtCeQuiEnDepend) {
  const int32_t od = Ecriture("OD", 2024, 3, {{5, "607000", 100, 0, "X1"}, {6, "401000", 0, 100, "X2"}});
  const int32_t reglement = Ecriture("OD", 2024, 3, {{8, "401000", 100, 0, "R1"}, {8, "512000", 0, 100, "R1"}});
  // Reads the code of an entry's line on one account. The account must be present in the entry,
  // because front() needs at least one row.
  const auto code = [](int32_t Ecr, const char* Compte) {
    return Lignes(Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d AND CPT_CODE = \"%s\"", Ecr, Compte))
        .front();
  };
  const std::string achat = code(od, "607000");
  const std::string fournisseur = code(od, "401000");
  // The analytic row is tied to the line by LE_CODE alone. If the split deleted and reinserted the
  // line under a new code, this row would be orphaned.
  Sql("INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1, ANA_DEB_ORG, ANA_DEB_PIV) VALUES (" + achat + ", \"S1\", 100, 100)");
  // Letters the credit of 100 on 401000 in the first entry with the debit of 100 in the payment,
  // so the same mark spans two entries and must survive in both.
  Sql("UPDATE LIGNE_ECRITURE SET LE_LET = \"AA\" WHERE CPT_CODE = \"401000\"");
  TOptionsValidation options;
  options.CompteContrepartie = "471000";
  EXPECT_EQ(Valider(2024, 3, options), TResultatValidation::Termine) << ::testing::PrintToString(Operateur->Messages);
  EXPECT_EQ(Lignes(Format("SELECT LE_CODE, CPT_CODE, LE_LET FROM LIGNE_ECRITURE WHERE ECR_CODE = %d AND CPT_CODE <> "
                          "\"471000\" ORDER BY LE_ORDRE",
                          od)),
            (std::vector<std::string>{achat + "|607000|", fournisseur + "|401000|AA"}));
  EXPECT_EQ(Lignes("SELECT LE_CODE, ANA_N1 FROM ANALYTIQUE"), std::vector<std::string>{achat + "|S1"});
  EXPECT_EQ(Lignes(Format("SELECT LE_LET FROM LIGNE_ECRITURE WHERE ECR_CODE = %d AND CPT_CODE = \"401000\"", reglement)),
            std::vector<std::string>{"AA"});
  // One closing line for day 5 and one for day 6, so the comparison above, which leaves 471000
  // out, was made on an entry that really was split.
  EXPECT_EQ(Lignes(Format("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE ECR_CODE = %d AND CPT_CODE = \"471000\"", od)),
            std::vector<std::string>{"2"});
}

TEST_P(TValidation, SauvegardeDansUnRepertoire) {
  // A server dossier is backed up through the SQL tools, which the test machine does not carry.
  if (GetParam() == TMagasin::MariaDB) GTEST_SKIP() << "sauvegarde d'un dossier serveur sans outils SQL";
  Vente(2024, 1);
  TOptionsValidation options;
  options.Sauvegarder = true;
  options.Repertoire = Chemin("absent/sous");
  // The missing directory is not created on the fly: the run is refused. The refused attempt also
  // leaves no trace in the firm's log, where the last check finds just one backup and one
  // validation.
  EXPECT_EQ(Valider(2024, 1, options), TResultatValidation::Refuse);
  EXPECT_TRUE(Message("Le chemin de sauvegarde n'existe pas."));

  fs::create_directories(Chemin("sauvegardes"));
  options.Repertoire = Chemin("sauvegardes");
  EXPECT_EQ(Valider(2024, 1, options), TResultatValidation::Termine);
  EXPECT_TRUE(Message("Sauvegarde effectuée !"));
  EXPECT_TRUE(fs::exists(fs::path(Chemin("sauvegardes")) / (RepertoireDossierEnCours() + ".vrs")));
  // The firm's journal: one backup (logged by the backup itself) and one validation.
  EXPECT_EQ(LignesRequete("SELECT LAC_CODE_ACTION FROM LOG_ACTION_UTILISATEUR ORDER BY LAC_CODE_ACTION", "DB_C_COMPTA"),
            (std::vector<std::string>{"0", "1"}));
}

TEST_P(TValidation, ServicesParDefaut) {
  // The document store is not reachable here: the default filing fails, the run stops with nothing numbered.
  if (GetParam() == TMagasin::MariaDB) GTEST_SKIP() << "sauvegarde d'un dossier serveur sans outils SQL";
  const int32_t v = Vente(2024, 1);
  TOptionsValidation options;
  options.Sauvegarder = true;
  // Mode 0 files the backup in the document store, using CheminGED and IdGED instead of
  // Repertoire.
  options.ModeSauvegarde = 0;
  options.CheminGED = "Comptabilite\\Sauvegardes";
  options.IdGED = 5;
  EXPECT_EQ(Valider(2024, 1, options), TResultatValidation::Refuse);
  EXPECT_TRUE(Message("Archivage de la sauvegarde impossible, plan de classement inaccessible! merci de modifier le "
                      "chemin de sauvegarde"));
  EXPECT_EQ(Champ(v, "ECR_NUM_FEC"), "");

  // Without a connected web copy the default publication asks nothing and the run ends.
  Operateur->Messages.clear();
  // The same sale is validated without a backup and receives number 1, so the refused run had not
  // used up any number.
  EXPECT_EQ(Valider(2024, 1), TResultatValidation::Termine);
  EXPECT_EQ(Champ(v, "ECR_NUM_FEC"), "1");
  EXPECT_EQ(Operateur->Messages.back(), "La validation des écritures jusqu'au 31/01/2024 est terminée !");
}

TEST_P(TValidation, PublicationEnMode3) {
  std::vector<std::pair<int32_t, TDateTime>> publications;
  TServicesValidation services;
  services.PublierDossierWeb = [&](int32_t Mode, TDateTime Date) { publications.emplace_back(Mode, Date); };
  // This replaces the services installed by the constructor with a set that holds only the
  // publication. The run below asks for no backup, so it does not need the others.
  DefinirServicesValidation(services);
  Vente(2024, 1);
  EXPECT_EQ(Valider(2024, 1), TResultatValidation::Termine);
  ASSERT_EQ(publications.size(), 1u);
  EXPECT_EQ(publications[0].first, 3);
  // The publication receives today's date, not the end of the validated month (31/01/2024).
  EXPECT_EQ(publications[0].second, std::floor(Now()));
}

TEST_P(TValidation, ControleDesComptesModele) {
  TControleComptes controle;
  EXPECT_EQ(TControleComptes::Entetes().size(), 6u);
  TLigneControleCompte l;
  // SoldeN is deliberately left unset, to stand for an account without a balance row; SoldeN2
  // keeps its zero. Both print blank, but for different reasons, and only the N-1 cell shows an
  // amount.
  l.Code = "999000";
  l.Libelle = "Hors plan";
  l.SoldeN1 = Currency::DepuisDouble(12.5);
  const TStringList cellules = TControleComptes::Cellules(l);
  EXPECT_EQ(cellules[0], "999000");
  EXPECT_EQ(cellules[3], "");  // no balance row: blank
  EXPECT_EQ(cellules[5], "");  // zero: blank
  EXPECT_FALSE(cellules[4].empty());
  // A chart without reference roots holds every account.
  ASSERT_FALSE(TControleComptes::Actif());
  controle.Executer();
  EXPECT_TRUE(controle.Lignes().empty());
  // rfind with position 0 can match only at the start, so this checks the prefix and leaves open
  // the code between the parentheses.
  EXPECT_EQ(controle.Titre().rfind("Contrôles des comptes (", 0), 0u);
}

// The print of the accounts outside the reference chart: the active general accounts that fit no root, their
// balance N blank without a balance row, zeros blank, the totals over the rows; header and foot name the firm.
TEST_P(TValidation, EditionDuControleDesComptes) {
  // 999000 matches none of the roots inserted below and has no balance row, which gives a printed
  // row with blank amounts and its assimilated account.
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACT, CPT_COL, CPT_CATEG, CPT_ASSIMILE) VALUES (\"999000\", "
      "\"Hors plan\", \"O\", FALSE, \"G\", \"471000\")");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACT, CPT_COL, CPT_CATEG) VALUES (\"998000\", \"Inactif\", \"N\", "
      "FALSE, \"G\")");
  // 250 - 100 gives the 150,00 printed for 471000, and also the total, as no other listed account
  // has a balance.
  Sql("INSERT INTO BALANCE (CPT_CODE, BAL_DEB_N, BAL_CRE_N) VALUES (\"471000\", 250, 100)");
  int n = 0;
  // Each root is a prefix covering one of the fixture's accounts (401 covers 401000). Of those six
  // accounts only 471000 is left without a root.
  for (const char* racine : {"401", "411", "512", "607", "706"})
    KELBdd::ExecuterSQL("DB_C_COMMUN", Format("INSERT INTO RACINE_REFERENCE (RR_CODE, PR_CODE, RR_RAC) VALUES "
                                              "(\"R%d\", \"BIC\", \"%s\")",
                                              ++n, racine));
  // The dossier's chart must name the same code as the inserted roots, and the in-memory table
  // must be reloaded after the inserts; both come before Actif() is tested.
  DataModuleBDDCommun().EnregDossier().PR_CODE = "BIC";
  DataModuleBDDCommun().ChargerKbmMemTableRACINE_REFERENCE();
  ASSERT_TRUE(TControleComptes::Actif());
  TControleComptes controle;
  controle.Executer();
  const TEditionTableau e = EditionCtlCpte(controle.DonneesEdition());
  EXPECT_EQ(e.Titre, "Contrôles des comptes (BIC)");
  EXPECT_FALSE(e.Paysage);
  EXPECT_EQ(e.Cabinet, RaisonSocialeCabinet());
  EXPECT_FALSE(e.Cabinet.empty());
  EXPECT_EQ(e.Pied, e.Cabinet);
  EXPECT_EQ(e.Dossier, " 1D1 - Dossier Un ");
  std::vector<std::string> colonnes;
  double largeur = 0;
  for (const auto& c : e.Colonnes) {
    // The "$" suffix marks amount columns, so titles, order and column kind are checked in one
    // comparison.
    colonnes.push_back(c.Titre + (c.Montant ? "$" : ""));
    largeur += c.Largeur;
  }
  EXPECT_EQ(colonnes, (std::vector<std::string>{"Compte", "Libellé", "Compte assimilé", "Solde N$", "Solde N-1$",
                                                "Solde N-2$"}));
  EXPECT_DOUBLE_EQ(largeur, 190);  // the width between the margins
  EXPECT_EQ(e.Lignes, (std::vector<TStringList>{{"471000", "Compte 471000", "", "150,00", "", ""},
                                                {"999000", "Hors plan", "471000", "", "", ""}}));
  EXPECT_EQ(e.Totaux, (TStringList{"Total", "", "", "150,00", "", ""}));
  EXPECT_TRUE(e.Groupes.empty());
  EXPECT_TRUE(e.Notes.empty());
}

// Runs every TEST_P above against each store; the two backup tests skip themselves on MariaDB.
KEL_INSTANCIER_MAGASINS(TValidation);

}  // namespace
}  // namespace kel
