// The balance archived at a month's end on each store, read back from ARCHIVAGE and the entry tables: the month
// proposed, June archived from the exercise start, the closing months refused, an archive replaced only after
// its question (and kept when a later check refuses), the reversals rebuilt on a second run, the moves refused
// or made, and a failing statement leaving the earlier archive whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_FeuilleProgression.h"
#include "revision/controls/ArchivageBalance.h"
#include "revision/controls/qt/tests/AttenteEnregistree.h"

namespace kel {
namespace {

using V = std::vector<std::string>;

// Records the messages; a question takes the next answer of the queue (Yes when it is empty).
class TDialogueArchivage : public IDialogueStandard {
public:
  // Only a mbYesNo box takes an answer from the queue. Any other box returns mrOk and leaves the
  // queue as it is, so an answer queued for a question survives the plain messages shown before
  // it.
  int Executer(const std::string& Message, TMsgDlgType, TMsgDlgButtons Boutons, int) override {
    Messages.push_back(Message);
    if (Boutons != mbYesNo || Reponses.empty()) return Boutons == mbYesNo ? mrYes : mrOk;
    const int r = Reponses.front();
    Reponses.pop_front();
    return r;
  }
  // Grows over the whole test, so a test clears it before comparing the exact list of one run.
  std::vector<std::string> Messages;
  std::deque<int> Reponses;
};

class ArchivageBalance : public TDossierOuvertMagasinTest {
protected:
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    // Without an open dossier nothing below is set up. TearDown tests the same condition, since
    // Avant would still be empty there.
    if (!Ouvert()) return;
    KelMessageDlg::DefinirDialogue(Dialogue);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    // Emptied first, so that the fixed entry codes cannot collide with existing rows and the lists
    // read back hold nothing but what the test wrote.
    for (const char* t : {"JOURNAL", "ECRITURE", "LIGNE_ECRITURE", "COMPTE", "BALANCE", "ARCHIVAGE", "ARCHIVAGE_ANALYTIQUE"})
      Sql(std::string("DELETE FROM ") + t);
    for (const char* j : {"\"OD\", \"Situation\", 5", "\"AC\", \"Achats\", 1"})
      Sql(std::string("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (") + j + ")");
    // The chart holds these three accounts only. The reversal test relies on 999999 being absent.
    for (const char* c : {"401000", "512000", "606000"})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_LIB, CPT_COL) VALUES (\"%s\", \"G\", \"Compte %s\", FALSE)", c, c));
    // The rows above were inserted by SQL and not through these table objects, hence the refresh
    // before they are used.
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
    Parametre("PAR_REV_DATE", Variant(VarDate{EncodeDate(2024, 6, 30)}));
    Parametre("PAR_NIV_ANA", Variant(int32_t{0}));
    // The full set of services is kept for TearDown. The copy changes CreerBalance alone, which
    // then counts its calls instead of building a balance.
    Avant = ServicesComptaEnCours();
    TServicesCompta s = Avant;
    // The lambda holds this fixture's address, so the earlier services must be put back before the
    // fixture is destroyed.
    s.CreerBalance = [this] { ++Reconstructions; };
    DefinirServicesCompta(s);
    // A purchase in March and one in August, a situation entry in April.
    Ecriture(1, "AC", 3, "", {{"606000", 100, 0}, {"401000", 0, 100}});
    // Falls after June: its 40 must stay out of the June totals.
    Ecriture(2, "AC", 8, "", {{"606000", 40, 0}, {"401000", 0, 40}});
    // The only entry on the OD journal at the start, and so the one the reversal, move and
    // deletion tests act on.
    Ecriture(3, "OD", 4, "", {{"606000", 25, 0}, {"512000", 0, 25}});
  }
  void TearDown() override {
    if (Ouvert()) DefinirServicesCompta(Avant);
    KelMessageDlg::DefinirDialogue(nullptr);
    TDossierOuvertMagasinTest::TearDown();
  }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  static V Lignes(const std::string& Requete) { return LignesRequete(Requete, "DB_D_COMPTA"); }
  // The row is posted before MAJParametres is called, so that call works on the saved value.
  static void Parametre(const std::string& Champ, const Variant& Valeur) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName(Champ).SetValue(Valeur);
    t.Post();
    DataModuleBDDCompta().MAJParametres();
  }
  struct TLigne {
    const char* Compte;
    int Debit, Credit;
  };
  // Writes one 2024 entry and its lines, with the same amounts in the ORG and PIV columns. Nothing
  // checks that debits equal credits. ECR_EXT starts TRUE, which lets the reversal test see it
  // turn FALSE on the entry reversed.
  static void Ecriture(int Code, const char* Jnl, int Mois, const char* Ref, const std::vector<TLigne>& Lignes, int Jour = 15) {
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON, ECR_EXT, ECR_REF, ECR_COL_BLOQUE) "
               "VALUES (%d, \"%s\", 2024, %d, \"E\", TRUE, \"%s\", \"\")",
               Code, Jnl, Mois, Ref));
    int ordre = 0;
    for (const TLigne& l : Lignes) {
      ++ordre;
      // The line code is Code * 10 + ordre: entry 3 gives 31 and 32. An entry of more than ten
      // lines would run into the codes of the next one.
      Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_PIECE, LE_LIB, LE_DEB_ORG, "
                 "LE_CRE_ORG, LE_DEB_PIV, LE_CRE_PIV, LE_CONV) VALUES (%d, %d, %d, %d, \"%s\", \"P%d\", \"Lib %d\", %d, %d, %d, %d, "
                 "FALSE)",
                 Code * 10 + ordre, Code, ordre, Jour, l.Compte, Code, Code, l.Debit, l.Credit, l.Debit, l.Credit));
    }
  }
  // Both months are in 2024. MoisReport stays 0 unless the request is a move, and no web
  // publication is set.
  static TDemandeArchivage Demande(int Mois, TGestionODSituation Gestion, int MoisReport = 0) {
    TDemandeArchivage d;
    d.Archive = {Mois, 2024};
    d.Gestion = Gestion;
    d.Report = {MoisReport, 2024};
    return d;
  }
  static V Archives() {
    return Lignes("SELECT ARC_MOIS, ARC_ANNEE, CPT_CODE, ARC_DEB_CUM, ARC_CRE_CUM FROM ARCHIVAGE ORDER BY ARC_MOIS, CPT_CODE");
  }
  // Created anew with each fixture, so messages and unused answers do not pass from one test to
  // another.
  std::shared_ptr<TDialogueArchivage> Dialogue = std::make_shared<TDialogueArchivage>();
  TServicesCompta Avant;
  int Reconstructions = 0;
};

TEST_P(ArchivageBalance, JuinArchiveDepuisLeDebutDeLExercice) {
  // June comes from the revision date set in SetUp, 30/06/2024. With no archive yet, the next
  // month to archive is January, and it becomes July once June is written.
  EXPECT_EQ(MoisArchivagePropose(), (TMoisArchivage{6, 2024}));
  EXPECT_EQ(AnneesArchivage(), (std::vector<int32_t>{2024, 2025}));
  EXPECT_EQ(ProchainMoisArchivage(), (TMoisArchivage{1, 2024}));
  int publications = 0;
  TDemandeArchivage d = Demande(6, TGestionODSituation::RienFaire);
  // Receives the last day of the archived month. It answers true on its first call only, so a
  // repeated publication would get false.
  d.PublierDossierWeb = [&](TDateTime Date) {
    EXPECT_EQ(Date, EncodeDate(2024, 6, 30));
    return ++publications == 1;
  };
  TResultatArchivage r;
  {
    test::TAttentesEnregistrees attentes;
    r = ArchiverBalance(d);
    // The rows written under their wait window.
    EXPECT_NE(std::find(attentes.Journal.begin(), attentes.Journal.end(), "Archivage de la balance..."), attentes.Journal.end());
  }
  EXPECT_EQ(r.Issue, TIssueArchivage::Termine);
  EXPECT_TRUE(r.Publie);
  // 606000 adds March and April, 100 + 25 = 125. The August purchase would have made it 165, and
  // 401000 would show 140 instead of 100.
  EXPECT_EQ(Archives(), (V{"6|2024|401000|0|100", "6|2024|512000|0|25", "6|2024|606000|125|0"}));
  // The end message is alone: with no earlier archive there is nothing to ask.
  EXPECT_EQ(Dialogue->Messages, V{"Archivage de la balance terminé !"});
  EXPECT_EQ(Reconstructions, 1);
  EXPECT_EQ(ProchainMoisArchivage(), (TMoisArchivage{7, 2024}));
  // With RienFaire the situation entry gets no reference, unlike a reversal, which marks it.
  EXPECT_EQ(Lignes("SELECT ECR_REF FROM ECRITURE WHERE ECR_CODE = 3"), V{""});
}

TEST_P(ArchivageBalance, RefusEtQuestionsSansArchiveAMoitie) {
  // The December of both years is refused. The lambda only changes the year, which Demande fixes
  // at 2024.
  struct {
    TDemandeArchivage Demande;
    const char* Message;
  } refus[] = {
      {Demande(12, TGestionODSituation::RienFaire), "Archivage de balance impossible pour le dernier mois de l'exercice (N/N+1)!"},
      {[] { auto d = Demande(12, TGestionODSituation::RienFaire); d.Archive.Annee = 2025; return d; }(),
       "Archivage de balance impossible pour le dernier mois de l'exercice (N/N+1)!"},
      {Demande(6, TGestionODSituation::Aucune), "Vous devez préciser la gestion des OD de situation !"},
  };
  for (const auto& c : refus) {
    Dialogue->Messages.clear();
    EXPECT_NE(ArchiverBalance(c.Demande).Issue, TIssueArchivage::Termine);
    // Compared as a whole list: one message per refusal, with no question before it.
    EXPECT_EQ(Dialogue->Messages, V{c.Message});
  }
  EXPECT_EQ(Archives(), V{});

  ASSERT_EQ(ArchiverBalance(Demande(6, TGestionODSituation::RienFaire)).Issue, TIssueArchivage::Termine);
  // A marker value: the computed debit is 125, so reading 999 later proves the row was not
  // rewritten.
  Sql("UPDATE ARCHIVAGE SET ARC_DEB_CUM = 999 WHERE CPT_CODE = \"606000\"");
  // Declined: kept as it was.
  Dialogue->Reponses = {mrNo};
  EXPECT_EQ(ArchiverBalance(Demande(6, TGestionODSituation::RienFaire)).Issue, TIssueArchivage::Refus);
  // Accepted, then a move not after the archive month refused: still kept.
  Dialogue->Messages.clear();
  // The queue is empty again, so the replacement question gets Yes and the run reaches the check
  // of the move: May is not after June.
  EXPECT_EQ(ArchiverBalance(Demande(6, TGestionODSituation::Reporter, 5)).Issue, TIssueArchivage::Refus);
  EXPECT_EQ(Dialogue->Messages.back(), "Report d'écriture impossible, le mois de report demandé \rdoit être supérieur au mois d'archivage !");
  EXPECT_EQ(Lignes("SELECT ARC_DEB_CUM FROM ARCHIVAGE WHERE CPT_CODE = \"606000\""), V{"999"});
  // An earlier month with June archived: the second question.
  Dialogue->Messages.clear();
  Dialogue->Reponses = {mrNo};
  // March has no archive of its own, so the question about the later one is the only message.
  EXPECT_EQ(ArchiverBalance(Demande(3, TGestionODSituation::RienFaire)).Issue, TIssueArchivage::Refus);
  EXPECT_EQ(Dialogue->Messages,
            V{"Attention ! \r\nUn archivage postérieur à cette date a été trouvé, êtes-vous sûr de vouloir continuer ?"});
  // A move to a month already archived.
  Dialogue->Messages.clear();
  // June is after March, so the order of the months is accepted. It is refused because June is
  // archived.
  EXPECT_EQ(ArchiverBalance(Demande(3, TGestionODSituation::Reporter, 6)).Issue, TIssueArchivage::Refus);
  EXPECT_EQ(Dialogue->Messages.back(), "Report d'écriture impossible, \rla date de report correspond à une période déjà archivée !");

  // A statement of the replacement fails: said by the archive's wait window, the earlier archive stays whole.
  Sql("DROP TABLE ARCHIVAGE_ANALYTIQUE");
  Dialogue->Messages.clear();
  // Arret, and not Refus: the questions were passed and the run stopped while writing.
  EXPECT_EQ(ArchiverBalance(Demande(6, TGestionODSituation::RienFaire)).Issue, TIssueArchivage::Arret);
  EXPECT_EQ(std::find(Dialogue->Messages.begin(), Dialogue->Messages.end(), "Archivage de la balance terminé !"), Dialogue->Messages.end());
  // The count shows that no row was deleted, and the 999 below that none was rewritten.
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ARCHIVAGE WHERE ARC_MOIS = 6"), V{"3"});
  EXPECT_EQ(Lignes("SELECT ARC_DEB_CUM FROM ARCHIVAGE WHERE CPT_CODE = \"606000\""), V{"999"});
}

TEST_P(ArchivageBalance, ExtournesRefaitesAuSecondPassage) {
  // Already marked by a February run, so the June reversal must leave both its reference and its
  // ECR_EXT alone.
  Ecriture(4, "OD", 2, "CARB_2_2024", {{"606000", 5, 0}, {"512000", 0, 5}});
  for (int passage = 0; passage < 2; ++passage) {
    ASSERT_EQ(ArchiverBalance(Demande(6, TGestionODSituation::Extourner)).Issue, TIssueArchivage::Termine);
    // The generated reversal is on OD too; the limit on ECR_CODE keeps it out of the list.
    EXPECT_EQ(Lignes("SELECT ECR_CODE, ECR_REF FROM ECRITURE WHERE JNL_CODE = \"OD\" AND ECR_CODE < 5 ORDER BY ECR_CODE"),
              (V{"3|CARB_6_2024", "4|CARB_2_2024"}));
    EXPECT_EQ(Lignes("SELECT ECR_CODE FROM ECRITURE WHERE ECR_CODE < 5 AND ECR_EXT = TRUE ORDER BY ECR_CODE"), (V{"1", "2", "4"}));
    // The reversal is dated the first day of the next month, with the sides swapped: 606000,
    // debited 25 in April, is credited 25 on 1 July.
    EXPECT_EQ(Lignes("SELECT JNL_CODE, ECR_ANNEE, ECR_MOIS, LE_JOUR, CPT_CODE, LE_LIB, LE_DEB_ORG, LE_CRE_ORG FROM ECRITURE INNER "
                     "JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE ECR_REF = \"CARB_EXT_6_2024\" ORDER BY "
                     "CPT_CODE"),
              (V{"OD|2024|7|1|512000|Lib 3|25|0", "OD|2024|7|1|606000|Lib 3|0|25"}));
  }
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE WHERE ECR_REF = \"CARB_EXT_6_2024\""), V{"1"});

  // A third run whose reversal fails (an account the chart lacks): the second run's reversal and marks stay.
  Ecriture(50, "OD", 5, "", {{"999999", 7, 0}, {"512000", 0, 7}});
  Dialogue->Messages.clear();
  // The issue is still Termine: a failed reversal is reported by its message and does not undo the
  // archive.
  EXPECT_EQ(ArchiverBalance(Demande(6, TGestionODSituation::Extourner)).Issue, TIssueArchivage::Termine);
  EXPECT_NE(std::find(Dialogue->Messages.begin(), Dialogue->Messages.end(), "Impossible de générer les extournes !"),
            Dialogue->Messages.end());
  // Entry 50 stays without a mark, while entry 3 keeps the one of the previous run.
  EXPECT_EQ(Lignes("SELECT ECR_CODE, ECR_REF FROM ECRITURE WHERE ECR_CODE IN (3, 50) ORDER BY ECR_CODE"), (V{"3|CARB_6_2024", "50|"}));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE ECR_REF "
                   "= \"CARB_EXT_6_2024\""),
            V{"2"});
}

// The progress sheets of the situation entries, which write down what they show; one may press "&Annuler" after
// a number of steps.
class TFeuilleEnregistree : public IFormProgression {
public:
  // Keeps references to the sheet and the journal, so both must outlive this object. An
  // AnnulerApres of 0 means never cancel.
  TFeuilleEnregistree(TFeuilleProgression& F, V& Journal, int AnnulerApres) : FFeuille(F), FJournal(Journal), FAnnulerApres(AnnulerApres) {}
  void AppliquerTitre(const std::string& T) override { FJournal.push_back("titre " + T); }
  void AppliquerTexte(const std::string& T) override { FJournal.push_back(T); }
  void AppliquerValeurMaxi(int) override {}
  void AppliquerValeur(int) override {}
  void AppliquerBoutonAnnuler(bool A) override { FJournal.push_back(A ? "annuler" : "sans annuler"); }
  void Rafraichir() override {}
  void TraiterMessages() override {
    if (FAnnulerApres > 0 && FFeuille.Valeur() >= FAnnulerApres) FFeuille.Annuler = true;
  }
  // Runs the treatment at once in place of a modal window, so the test waits for no user.
  void ExecuterModal() override { FFeuille.LancerTraitement(); }

private:
  TFeuilleProgression& FFeuille;
  V& FJournal;
  int FAnnulerApres;
};

TEST_P(ArchivageBalance, FeuillesDeProgressionDesODDeSituation) {
  V journal;
  int annulerApres = 1;
  // The lambda captures annulerApres by reference, so a change made later in the test applies to
  // the sheets created after it.
  TFeuilleProgression::DefinirFabrique(
      [&](TFeuilleProgression& F) { return std::make_unique<TFeuilleEnregistree>(F, journal, annulerApres); });
  // Removes the factory even when an ASSERT leaves the test early; otherwise it would keep
  // references to dead local variables.
  struct TRetrait {
    ~TRetrait() { TFeuilleProgression::DefinirFabrique(nullptr); }
  } retrait;
  // The reversal cancelled after its first line: none of it is kept, nor the marks.
  ASSERT_EQ(ArchiverBalance(Demande(6, TGestionODSituation::Extourner)).Issue, TIssueArchivage::Termine);
  // Cancelled at value 1, the sheet shows the 606000 line and never reaches 512000.
  EXPECT_EQ(journal, (V{"titre Génération des extournes...", "", "annuler", "3 15/04/2024 - 606000"}));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE WHERE ECR_REF = \"CARB_EXT_6_2024\""), V{"0"});
  EXPECT_EQ(Lignes("SELECT ECR_REF FROM ECRITURE WHERE ECR_CODE = 3"), V{""});
  EXPECT_NE(std::find(Dialogue->Messages.begin(), Dialogue->Messages.end(), "Impossible de générer les extournes !"),
            Dialogue->Messages.end());
  // Not cancelled: every line, then the reversal kept.
  journal.clear();
  annulerApres = 0;
  ASSERT_EQ(ArchiverBalance(Demande(6, TGestionODSituation::Extourner)).Issue, TIssueArchivage::Termine);
  EXPECT_EQ(journal, (V{"titre Génération des extournes...", "", "annuler", "3 15/04/2024 - 606000", "3 15/04/2024 - 512000"}));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE WHERE ECR_REF = \"CARB_EXT_6_2024\""), V{"1"});

  // The deletion: one step per entry, without a cancel button.
  journal.clear();
  Ecriture(8, "OD", 5, "", {{"606000", 4, 0}, {"512000", 0, 4}});
  // May is earlier than the June archive, so a question is asked and gets the default Yes. Entry 3
  // is deleted although it bears the June mark; the July reversal is outside the period.
  ASSERT_EQ(ArchiverBalance(Demande(5, TGestionODSituation::Supprimer)).Issue, TIssueArchivage::Termine);
  EXPECT_EQ(journal, (V{"titre Patientez...", "Suppression des écritures de situation...", "sans annuler",
                        "Suppression de l'écriture 3", "Suppression de l'écriture 8"}));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE WHERE ECR_CODE IN (3, 8)"), V{"0"});
}

TEST_P(ArchivageBalance, ReportDesEcrituresDeSituation) {
  const TResultatArchivage r = ArchiverBalance(Demande(6, TGestionODSituation::Reporter, 9));
  EXPECT_EQ(r.Issue, TIssueArchivage::Termine);
  // The move goes to the last day of the month asked for. DISTINCT then reduces the two lines of
  // entry 3 to one row, which proves both were moved.
  EXPECT_EQ(r.DateReport, EncodeDate(2024, 9, 30));
  EXPECT_EQ(Lignes("SELECT DISTINCT ECR_ANNEE, ECR_MOIS, LE_JOUR FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = "
                   "LIGNE_ECRITURE.ECR_CODE WHERE ECRITURE.ECR_CODE = 3"),
            V{"2024|9|30"});
  // Validated situation entries: only the reversal.
  Sql("UPDATE ECRITURE SET ECR_DATE_VAL = DATESERIAL(2024, 10, 1) WHERE ECR_CODE = 3");
  Dialogue->Messages.clear();
  // Entry 3 now stands in September, after the July asked for, and its validation still rules out
  // the deletion.
  EXPECT_EQ(ArchiverBalance(Demande(7, TGestionODSituation::Supprimer)).Issue, TIssueArchivage::ChoisirExtourne);
  EXPECT_EQ(Dialogue->Messages, V{"Opération impossible, des écritures validées ont été trouvées sur les journaux d'OD de situation."});
}

// "Supprimer": the situation entries of the archive's period go, except the one dated on the exercise start; a
// second archive finds none left.
TEST_P(ArchivageBalance, SuppressionDesEcrituresDeSituation) {
  // Dated 1 January, the exercise start, hence its place among the entries left.
  Ecriture(6, "OD", 1, "", {{"606000", 9, 0}, {"512000", 0, 9}}, 1);
  Ecriture(7, "OD", 8, "", {{"606000", 4, 0}, {"512000", 0, 4}});  // after the archive month
  ASSERT_EQ(ArchiverBalance(Demande(6, TGestionODSituation::Supprimer)).Issue, TIssueArchivage::Termine);
  EXPECT_EQ(Lignes("SELECT ECR_CODE FROM ECRITURE WHERE JNL_CODE = \"OD\" ORDER BY ECR_CODE"), (V{"6", "7"}));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE ECR_CODE = 3"), V{"0"});
  // Removed by hand, lines before header, since the deletion spares it. The second run then has no
  // situation entry up to May.
  Sql("DELETE FROM LIGNE_ECRITURE WHERE ECR_CODE = 6");
  Sql("DELETE FROM ECRITURE WHERE ECR_CODE = 6");
  Dialogue->Messages.clear();
  ASSERT_EQ(ArchiverBalance(Demande(5, TGestionODSituation::Supprimer)).Issue, TIssueArchivage::Termine);
  // Searched for and not compared as a list, because the question about the June archive is
  // recorded as well.
  EXPECT_NE(std::find(Dialogue->Messages.begin(), Dialogue->Messages.end(), "Aucune OD de situation à supprimer !"),
            Dialogue->Messages.end());
}

// A situation entry a collaborator blocked stays, its refusal told once, by the entry engine; the others go on.
TEST_P(ArchivageBalance, EcritureDeSituationBloqueeDiteUneFois) {
  Ecriture(8, "OD", 5, "", {{"606000", 7, 0}, {"512000", 0, 7}});
  Sql("UPDATE ECRITURE SET ECR_COL_BLOQUE = \"AB\" WHERE ECR_CODE = 3");
  ASSERT_EQ(ArchiverBalance(Demande(6, TGestionODSituation::Supprimer)).Issue, TIssueArchivage::Termine);
  // Entry 8 is gone although the blocked entry 3 has the lower code: one refusal does not stop the
  // loop.
  EXPECT_EQ(Lignes("SELECT ECR_CODE FROM ECRITURE WHERE JNL_CODE = \"OD\" ORDER BY ECR_CODE"), V{"3"});
  const auto fois = [this](const std::string& Message) {
    return std::count(Dialogue->Messages.begin(), Dialogue->Messages.end(), Message);
  };
  EXPECT_EQ(fois("Vous ne pouvez pas modifier ou supprimer cette écriture car elle a été bloquée par le collaborateur AB !"), 1);
  // The short message must not appear in addition to the detailed one, or the user would be told
  // twice.
  EXPECT_EQ(fois("Ecriture bloquée !"), 0);
}

// The tests are parameterised: without an instantiation GoogleTest has no parameter to run them
// with.
KEL_INSTANCIER_MAGASINS(ArchivageBalance);

}  // namespace
}  // namespace kel
