// The account transfer window offscreen on a real dossier (Jet files): the root warning, the refusals in
// their order (each leaving the window open and the data as it was), the move of the entries with its scope
// and notes mode, a destination missing from the chart whose creation is cancelled, the doubtful receivables
// of customer accounts merged or re-keyed, and the questions answered No; the window's picture.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "accounting/ControlesTransfertCompte.h"
#include "accounting/PlanComptable.h"
#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/MajBalance.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/validation/TransfertCompte.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "accounting/qt/F_TrfCompte.h"
#include "ui/qt/tests/ComparaisonImages.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

// Drives the transfer window by its widgets, then compares what the operator was told, the
// window's result and the rows left in the database. The fixture builds a small chart of accounts,
// replaces the message dialogue by scripted answers and creates the window; a test adds entries
// with Ecriture, calls Preparer with the origin account, shows the window and submits a
// destination through Transferer. Rules that can be asked without the window, such as supervision,
// the lock date and differing roots, are also called directly. Dialogue, rights and access mode
// are shared by the whole process, so whatever a test changes there has to be put back or set
// again.
class FenetreTrfCompte : public TDossierOuvertTest {
protected:
  FenetreTrfCompte() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    // Operateur can be used here because its initializer runs before the constructor's body. From
    // now on messages go to it: it records their text and answers mrYes unless a test queues other
    // answers.
    KelMessageDlg::DefinirDialogue(Operateur);
    InstallerExecuteurModalQt();
    // Without RSUP a supervised account is refused, which the refusal tests rely on. The rights
    // are held in memory, so changing the table has no effect until they are loaded again.
    Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'RSUP'", "DB_C_COMMUN");
    ChargerSecuritesEnMemoire();
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 4)");
    for (const auto& [code, libelle, categorie] :
         std::vector<std::tuple<const char*, const char*, const char*>>{{"601000", "Achats", "G"},
                                                                         {"602000", "Fournitures", "G"},
                                                                         {"401000", "Fournisseurs", "G"},
                                                                         {"411000", "Clients", "G"},
                                                                         {"CDUPONT", "Dupont", "C"},
                                                                         {"CMARTIN", "Martin", "C"}})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACT, CPT_COL, CPT_CATEG, CPT_ANA) VALUES (\"%s\", \"%s\", "
                 "\"O\", FALSE, \"%s\", \"N\")",
                 code, libelle, categorie));
    // The journal and the accounts were inserted by plain SQL, so the dossier's open tables are
    // refreshed before the window is created and looks accounts up in them.
    KELBdd::RafraichirTables({Compta().TableJOURNAL(), Compta().TableCOMPTE()});
    Fenetre = std::make_unique<TFormTrfCompte>();
    test::FixerApparence(*Fenetre);
  }
  ~FenetreTrfCompte() override {
    // The window goes first, while the tables and the scripted dialogue it may use are still in
    // place. The hooks removed below are static and would otherwise outlive this fixture, still
    // pointing at objects of a finished test.
    Fenetre.reset();
    // The revision database is closed only when RevisionInstallee opened it; tests that never call
    // it leave the flag false.
    if (FRevision) DataModuleBDDGuideRev().FermerDossier();
    test::RetirerFenetresQt();
    KELModal::ViderReponses();
    TModifCompte::DefinirFenetreCompte(nullptr);
    KelMessageDlg::DefinirDialogue(nullptr);
  }

  // An entry of two lines (account against 401000) with its balance movements.
  static void Ecriture(int32_t Mois, const std::string& Compte, double Montant) {
    // The insert returns the code generated for the entry's header, and both lines below are
    // attached to it.
    const int32_t code = KELBdd::ExecuterSQLInsert(
        "DB_D_COMPTA",
        Format("INSERT INTO ECRITURE (ECR_ANNEE, ECR_MOIS, ECR_MON, JNL_CODE, ECR_REF, ECR_EXT) VALUES (2024, %d, \"E\", "
               "\"OD\", \"R\", FALSE)",
               Mois),
        true);
    TMajBalance balance;
    // The account takes the debit and 401000 the credit, so the entry balances: Ecriture(3,
    // "601000", 100) gives 601000 a debit of 100 and 401000 a credit of 100, both on 10 March
    // 2024.
    for (const auto& [compte, debit, credit] :
         std::vector<std::tuple<std::string, double, double>>{{Compte, Montant, 0}, {"401000", 0, Montant}}) {
      Sql(Format("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_JOUR, LE_ORDRE, CPT_CODE, LE_LIB, LE_DEB_ORG, LE_CRE_ORG, "
                 "LE_DEB_PIV, LE_CRE_PIV, LE_TAUX) VALUES (%d, 10, 0, \"%s\", \"L\", %g, %g, %g, %g, 1)",
                 code, compte, debit, credit, debit, credit));
      // The balance is kept apart from the lines, so it is posted here with the same amounts and
      // the same day, the 10th. This also gives the account its BALANCE row, which the supervision
      // tests then update.
      balance.MAJBalance(compte, Currency::DepuisDouble(debit), Currency::DepuisDouble(credit), EncodeDate(2024, Mois, 10),
                         true, false, true, false);
    }
    Rafraichir(Compta().TableBALANCEBrute());
  }
  // Returns "account|account it was transferred from" for the lines, leaving out the 401000
  // counterpart. An untouched line reads "601000|"; once moved to 602000 it reads "602000|601000".
  static std::vector<std::string> ComptesDesLignes() {
    return Lignes("SELECT CPT_CODE, LE_CPT_TRF FROM LIGNE_ECRITURE WHERE CPT_CODE <> \"401000\" ORDER BY CPT_CODE");
  }
  // The revision application installed and its database opened, as the dossier opens it with the assistants.
  void RevisionInstallee() {
    // The function row goes in before the database is opened, and the flag tells the destructor
    // that there is something to close.
    Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('RGUI')", "DB_C_COMMUN");
    DataModuleBDDGuideRev().OuvrirDossier(false);
    FRevision = true;
  }
  static void Tiers(const std::string& Compte, const std::string& Nom) {
    Sql(Format("INSERT INTO TIERS (CPT_CODE, TIER_RS) VALUES (\"%s\", \"%s\")", Compte, Nom));
  }
  // TIER_CODE is generated by the database, so it is read back by name. The name must exist, since
  // at(0) throws on an empty result, and should be unique, since the first row wins.
  static int32_t CodeTiers(const std::string& Nom) {
    return std::stoi(Lignes("SELECT TIER_CODE FROM TIERS WHERE TIER_RS = \"" + Nom + "\"").at(0));
  }
  // Types the destination, leaves the edit (its exit event) and presses OK.
  void Transferer(const std::string& Destination) {
    // The window is shown without a modal loop, so the click returns here and the caller reads the
    // outcome from result(): 0 while a refusal keeps the window open, mrOk after a transfer,
    // mrCancel after a question answered No.
    Fenetre->EditCompte->setText(QString::fromStdString(Destination));
    Fenetre->EditCompte->Valider();
    QTest::mouseClick(Fenetre->BitBtnOk, Qt::LeftButton);
  }

  std::shared_ptr<test::TOperateurReponses> Operateur = std::make_shared<test::TOperateurReponses>(mrYes);
  std::unique_ptr<TFormTrfCompte> Fenetre;
  bool FRevision = false;
};

TEST_F(FenetreTrfCompte, AffichageEtAvertissementDesRacines) {
  Fenetre->Preparer("401000");
  Fenetre->show();
  EXPECT_EQ(Fenetre->LabelCptOrigine->text().toStdString(), "401000");
  EXPECT_EQ(Fenetre->LabelLibOrigine->text().toStdString(), "Fournisseurs");
  EXPECT_TRUE(Fenetre->CheckBoxNN1->isChecked());
  EXPECT_FALSE(Fenetre->CheckBoxAnterieures->isChecked());
  EXPECT_EQ(Fenetre->ComboNotes->currentIndex(), 0);
  // A widget counts as visible only if its window is shown, so this check means something only
  // after show().
  EXPECT_FALSE(Fenetre->LabelAvertissement->isVisible());
  // Typing shows the destination's label; leaving the edit updates the warning.
  Fenetre->EditCompte->setText("411000");
  EXPECT_EQ(Fenetre->LabelLibDestination->text().toStdString(), "Clients");
  Fenetre->EditCompte->Valider();
  EXPECT_TRUE(Fenetre->LabelAvertissement->isVisible());
  EXPECT_TRUE(test::ConformeALaReference(*Fenetre, "FormTrfCompte"));

  struct Cas {
    const char* Origine;
    const char* Destination;
    bool Avertit;
  };
  // The rule is called directly, without the window. An empty code on either side gives no
  // warning. A different first digit is not enough to warn, as 471000 to 512000 shows, while "60"
  // to "601000" warns although one code begins with the other.
  for (const Cas& c : {Cas{"401100", "411000", true}, Cas{"401100", "401900", false}, Cas{"471000", "512000", false},
                       Cas{"471000", "", false}, Cas{"CDUPONT", "FMARTIN", true}, Cas{"CDUPONT", "CMARTIN", false},
                       Cas{"601000", "", false}, Cas{"", "601000", false}, Cas{"60", "601000", true}})
    EXPECT_EQ(RacinesTransfertDifferentes(c.Origine, c.Destination), c.Avertit) << c.Origine << " " << c.Destination;
}

// The destination's "...": the chooser on the accounts that are not collective, the chosen code in the edit and
// the root warning updated.
TEST_F(FenetreTrfCompte, RechercheDuCompteDestinataire) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_CATEG) VALUES (\"411999\", \"Collectif\", TRUE, \"G\")");
  Fenetre->Preparer("401000");
  Fenetre->show();
  std::vector<std::string> proposes;
  // The handler is registered before the click because the click does not return until the chooser
  // closes. That also keeps the captured list alive for as long as the handler needs it.
  test::QuandModal([&proposes](QWidget* w) {
    auto* c = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->windowTitle().toStdString(), "Sélection");
    TMemTable& lignes = *c->DataSetGrille();
    for (lignes.First(); !lignes.Eof(); lignes.Next()) proposes.push_back(lignes.FieldByName("CPT_CODE").AsString());
    // The loop above leaves the cursor at the end of the table, so the row wanted is located again
    // before OK takes the current one.
    ASSERT_TRUE(lignes.Locate("CPT_CODE", {Variant(std::string("411000"))}, 0));
    QTest::mouseClick(c->BitBtnOK, Qt::LeftButton);
  });
  QTest::mouseClick(Fenetre->BtnRechercheCompte, Qt::LeftButton);
  EXPECT_EQ(std::count(proposes.begin(), proposes.end(), "411999"), 0);
  // Finding 601000 once shows that the list was really filled; otherwise the absence of 411999
  // would prove nothing.
  EXPECT_EQ(std::count(proposes.begin(), proposes.end(), "601000"), 1);
  EXPECT_EQ(Fenetre->EditCompte->Texte(), "411000");
  EXPECT_EQ(Fenetre->LabelLibDestination->text().toStdString(), "Clients");
  EXPECT_TRUE(Fenetre->LabelAvertissement->isVisible());
}

TEST_F(FenetreTrfCompte, RefusDansLOrdre) {
  Ecriture(3, "601000", 100);
  // The data break several rules at once so that the first message reveals the order: 601000 is
  // supervised on N+1 and 602000 on N. 601000 already has a BALANCE row from its entry, hence an
  // update, while 602000 needs an insert.
  Sql("UPDATE BALANCE SET COL_CODE_SUP_NP1 = \"ADM\" WHERE CPT_CODE = \"601000\"");
  Sql("INSERT INTO BALANCE (CPT_CODE, COL_CODE_SUP, COL_CODE_SUP_NP1) VALUES (\"602000\", \"ADM\", \"\")");
  Rafraichir(Compta().TableBALANCEBrute());
  Fenetre->Preparer("601000");
  Fenetre->show();
  const std::vector<std::pair<std::string, std::string>> cas = {
      {"  ", "Numéro de compte non renseigné !"},
      {" 601000 ", "Le numéro de compte source ne peut pas être le même que le numéro de destination !"},
      {"602000", "Le compte source est supervisé sur N+1 !"}};
  for (const auto& [destination, message] : cas) {
    // Cleared for each case so that front() is the first message of this attempt and not one left
    // by the previous destination.
    Operateur->Messages.clear();
    Transferer(destination);
    ASSERT_FALSE(Operateur->Messages.empty()) << destination;
    EXPECT_EQ(Operateur->Messages.front(), message);
    EXPECT_TRUE(Fenetre->isVisible());
    EXPECT_EQ(Fenetre->result(), 0);
  }
  // Then the destination, and the origin's supervision for N before N+1.
  Sql("UPDATE BALANCE SET COL_CODE_SUP_NP1 = \"\" WHERE CPT_CODE = \"601000\"");
  Rafraichir(Compta().TableBALANCEBrute());
  Operateur->Messages.clear();
  Transferer("602000");
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Le compte destinataire est supervisé !"});
  // With both years supervised on the origin, and the destination supervised too, the message
  // names the origin for N: the order is origin N, origin N+1, then destination.
  Sql("UPDATE BALANCE SET COL_CODE_SUP = \"ADM\", COL_CODE_SUP_NP1 = \"ADM\" WHERE CPT_CODE = \"601000\"");
  Rafraichir(Compta().TableBALANCEBrute());
  EXPECT_EQ(RefusSupervisionTransfert("601000", "602000"), "Le compte source est supervisé !");
  EXPECT_EQ(RefusSupervisionTransfert("411000", "401000"), "");
  // The firm's lock on early entries, in company-access mode only.
  Sql("UPDATE BALANCE SET COL_CODE_SUP = \"\", COL_CODE_SUP_NP1 = \"\"");
  Rafraichir(Compta().TableBALANCEBrute());
  // The entry is dated 10 March. A lock on the 10th blocks it and a lock on the 9th does not, so
  // the lock date itself is included.
  Parametre("PAR_DATE_BLOC_ENT", EncodeDate(2024, 3, 10));
  EXPECT_EQ(RefusBlocageTransfert("601000"), "");
  DataModuleBDDCommun().SetModeAccesClient(true);
  // The answer is kept in a variable so that the access mode, shared by the process, is back to
  // normal before anything is compared.
  const std::string bloque = RefusBlocageTransfert("601000");
  DataModuleBDDCommun().SetModeAccesClient(false);
  EXPECT_EQ(bloque, "Attention ! Le cabinet d'expertise comptable a bloqué l'accès aux écritures antérieures au " +
                        DateTimeToStr(EncodeDate(2024, 3, 10)));
  Parametre("PAR_DATE_BLOC_ENT", EncodeDate(2024, 3, 9));
  DataModuleBDDCommun().SetModeAccesClient(true);
  EXPECT_EQ(RefusBlocageTransfert("601000"), "");
  // 602000 has no entry, so the lock has nothing to protect there.
  EXPECT_EQ(RefusBlocageTransfert("602000"), "");
  DataModuleBDDCommun().SetModeAccesClient(false);
  // Nothing moved by any refusal.
  EXPECT_EQ(ComptesDesLignes(), std::vector<std::string>{"601000|"});
}

TEST_F(FenetreTrfCompte, SuperviseurAvecLeDroit) {
  Ecriture(3, "601000", 100);
  Sql("UPDATE BALANCE SET COL_CODE_SUP = \"ADM\" WHERE CPT_CODE = \"601000\"");
  Rafraichir(Compta().TableBALANCEBrute());
  Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('RSUP')", "DB_C_COMMUN");
  // Loading the rights again makes the new RSUP row count; the same supervision mark then no
  // longer refuses the transfer.
  ChargerSecuritesEnMemoire();
  EXPECT_EQ(RefusSupervisionTransfert("601000", "602000"), "");
}

TEST_F(FenetreTrfCompte, TransfertDesEcritures) {
  Ecriture(3, "601000", 100);
  Ecriture(5, "601000", 50);
  Fenetre->Preparer("601000");
  Fenetre->show();
  Fenetre->ComboNotes->setCurrentIndex(2);
  EXPECT_EQ(Fenetre->ModeNotes(), mnCopier);
  Fenetre->ComboNotes->setCurrentIndex(1);
  EXPECT_EQ(Fenetre->ModeNotes(), mnLaisser);
  Fenetre->CheckBoxAnterieures->setChecked(true);
  EXPECT_EQ(Fenetre->Portee(), ptTout);
  Operateur->Messages.clear();
  Transferer(" 602000");
  EXPECT_EQ(Fenetre->result(), mrOk);
  // Both entries, March and May, have moved, and each line remembers its origin. The leading blank
  // typed in the destination is not stored.
  EXPECT_EQ(ComptesDesLignes(), (std::vector<std::string>{"602000|601000", "602000|601000"}));
  // The balance follows the lines: 100 + 50 = 150 of debit now stands on 602000.
  EXPECT_EQ(Lignes("SELECT BAL_DEB_N FROM BALANCE WHERE CPT_CODE = \"602000\""), std::vector<std::string>{"150"});
}

TEST_F(FenetreTrfCompte, DestinationHorsDuPlanCreationAnnulee) {
  Ecriture(3, "601000", 100);
  int fenetres = 0;
  // Stands in for the account creation window: it counts its openings and returns false, as if the
  // user had cancelled. The destructor removes it.
  TModifCompte::DefinirFenetreCompte([&fenetres](TModifCompte&, TModifCompte::TOnglet) {
    ++fenetres;
    return false;
  });
  Fenetre->Preparer("601000");
  Fenetre->show();
  Transferer("606300");
  EXPECT_EQ(fenetres, 1);
  EXPECT_TRUE(Fenetre->isVisible());
  EXPECT_EQ(Fenetre->result(), 0);
  EXPECT_EQ(ComptesDesLignes(), std::vector<std::string>{"601000|"});
  EXPECT_TRUE(Lignes("SELECT CPT_CODE FROM COMPTE WHERE CPT_CODE = \"606300\"").empty());
}

TEST_F(FenetreTrfCompte, CreancesDouteusesFusionneesOuRecodees) {
  RevisionInstallee();
  Tiers("CDUPONT", "Dupont");
  Tiers("CMARTIN", "Martin");
  const int32_t dupont = CodeTiers("Dupont"), martin = CodeTiers("Martin");
  Ecriture(3, "CDUPONT", 100);
  // Martin has no receivable: Dupont's row is re-keyed.
  Sql(Format("INSERT INTO CREANCE (TIER_CODE, CRE_CPT) VALUES (%d, \"CDUPONT\")", dupont), "DB_D_REVISION");
  Sql(Format("INSERT INTO LE_SUPPL (TIER_CODE, LES_LIB) VALUES (%d, \"Relance\")", dupont), "DB_D_REVISION");
  Fenetre->Preparer("CDUPONT");
  Fenetre->show();
  Transferer("CMARTIN");
  EXPECT_EQ(Fenetre->result(), mrOk);
  EXPECT_EQ(Lignes("SELECT TIER_CODE FROM CREANCE", "DB_D_REVISION"), std::vector<std::string>{std::to_string(martin)});
  // Only the receivable was re-keyed: the LE_SUPPL row still carries Dupont's code.
  EXPECT_EQ(Lignes("SELECT TIER_CODE FROM LE_SUPPL", "DB_D_REVISION"), std::vector<std::string>{std::to_string(dupont)});

  // Back, now that both have one: the details go to Dupont's row, Martin's row is deleted.
  Sql(Format("INSERT INTO CREANCE (TIER_CODE, CRE_CPT) VALUES (%d, \"CDUPONT\")", dupont), "DB_D_REVISION");
  Sql(Format("INSERT INTO LE_CREANCE (LE_CODE, TIER_CODE) VALUES (7, %d)", martin), "DB_D_REVISION");
  // Called directly with the origin first and the destination second, so only the receivables are
  // touched and no entry moves back.
  TransfererCreancesDouteuses(martin, dupont);
  EXPECT_EQ(Lignes("SELECT TIER_CODE FROM CREANCE", "DB_D_REVISION"), std::vector<std::string>{std::to_string(dupont)});
  EXPECT_EQ(Lignes("SELECT TIER_CODE FROM LE_CREANCE", "DB_D_REVISION"), std::vector<std::string>{std::to_string(dupont)});
}

TEST_F(FenetreTrfCompte, TiersMultiplesEtQuestionsRefusees) {
  RevisionInstallee();
  Tiers("CDUPONT", "Dupont");
  Tiers("CDUPONT", "Dupont bis");
  const int32_t dupont = CodeTiers("Dupont");
  Ecriture(3, "CDUPONT", 100);
  Sql(Format("INSERT INTO CREANCE (TIER_CODE, CRE_CPT) VALUES (%d, \"CDUPONT\")", dupont), "DB_D_REVISION");
  Fenetre->Preparer("CDUPONT");
  Fenetre->show();
  // Two third parties on the origin: the chooser, Dupont chosen; no third party on the destination: the
  // question, answered No, closes the window with nothing changed.
  test::QuandModal([](QWidget* w) {
    auto* c = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->windowTitle().toStdString(), "Sélection du tiers");
    ASSERT_TRUE(c->DataSetGrille()->Locate("TIER_RS", {Variant(std::string("Dupont"))}, 0));
    QTest::mouseClick(c->BitBtnOK, Qt::LeftButton);
  });
  // One answer per message, in order: mrOk for the notice about several third parties, mrNo for
  // the question. The chooser between them is handled by QuandModal and uses up no answer.
  Operateur->Reponses = {mrOk, mrNo};
  Operateur->Messages.clear();
  Transferer("CMARTIN");
  ASSERT_EQ(Operateur->Messages.size(), 2u);
  EXPECT_EQ(Operateur->Messages[0], "Plusieurs tiers ont été trouvés pour le compte d'origine.\r\nVeuillez selectionner le "
                                    "tiers d'origine pour le transfert.");
  EXPECT_EQ(Operateur->Messages[1], "Attention, vous allez effectuer un transfert sur un compte sans tiers.\r\nCertaines "
                                    "informations concernant les créances douteuses ne seront pas transférées.\r\n\r\n"
                                    "Voulez-vous continuer ?");
  // Unlike a refusal, which leaves result() at 0, a question answered No ends the window with
  // mrCancel.
  EXPECT_EQ(Fenetre->result(), mrCancel);
  EXPECT_EQ(ComptesDesLignes(), std::vector<std::string>{"CDUPONT|"});

  // A periodic charge on the origin: its question, answered No.
  Sql("INSERT INTO CHARGE_PERIODIQUE (CPER_CODE, CPT_CODE) VALUES (1, \"601000\")", "DB_D_REVISION");
  // The question depends on the account given: the charge is on 601000, so 602000 yields an empty
  // text.
  EXPECT_EQ(QuestionChargesPeriodiques("602000"), "");
  Ecriture(3, "601000", 100);
  Fenetre->Preparer("601000");
  Fenetre->show();
  Operateur->Reponses = {mrNo};
  Operateur->Messages.clear();
  Transferer("602000");
  EXPECT_EQ(Operateur->Messages,
            std::vector<std::string>{"Attention, vous allez effectuer un transfert depuis un compte utilisé dans l'DAZ "
                                     "\"Charges périodiques\".\r\nLes informations renseignées dans cet DAZ pourront être "
                                     "perdues.\r\n\r\nVoulez-vous continuer ?"});
  EXPECT_EQ(Fenetre->result(), mrCancel);
  // Both entries of this test are still where they were written, the one on CDUPONT from the first
  // attempt and the one on 601000 from the second.
  EXPECT_EQ(ComptesDesLignes(), (std::vector<std::string>{"601000|", "CDUPONT|"}));
}

}  // namespace
}  // namespace kel
