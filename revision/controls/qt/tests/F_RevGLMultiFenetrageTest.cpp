// The multi-window ledger offscreen on a real SQLite dossier, reached through the ledger frame's multi-window
// button once the start-up installed its manager: the window of the account brought back, the numbers reused,
// an account the frame refuses leaving no window behind (many times over), the limit of 50 windows, the
// settings written at closing only when changed, the change notices forwarded to the subscribers, and the
// windows freed when the revision window closes.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/engine/GenererEcriture.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "revision/controls/qt/F_RevGLMultiFenetrage.h"
#include "revision/controls/qt/tests/AttenteEnregistree.h"
#include "revision/ledger/qt/F_RevGrandLivre.h"
#include "revision/workspace/qt/F_Balance.h"
#include "ui/KELModal.h"
#include "ui/qt/GrandLivreRevision.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

class MultiFenetrageGL : public TDossierOuvertTest {
protected:
  MultiFenetrageGL() : TDossierOuvertTest(true) {
    InstallerExecuteurModalQt();
    KelMessageDlg::DefinirDialogue(Reponses);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    for (const char* t : {"COMPTE", "BALANCE", "ECRITURE", "LIGNE_ECRITURE", "AVANCEMENT"}) Sql(std::string("DELETE FROM ") + t);
    for (const char* c : {"411000", "512000"}) {
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES ('%s', 'Compte %s', 'G', FALSE)", c, c));
      Sql(Format("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_N, BAL_CRE_N) VALUES ('%s', 'G', 'K', 0, 0)", c));
    }
    InstallerGrandLivreRevision();
    InstallerMultiFenetrageGL();
  }
  ~MultiFenetrageGL() override {
    RevGLMultiFenetrage().LiberationModeGLMultiFenetrage();
    DefinirGestionnaireMultiFenetrageGL(nullptr);
    DefinirGrandLivreRevision({});
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    LibererCreerFiches();
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
  }
  static std::string Etat() {
    std::string e;
    for (TFormRevGLMultiFenetrage* f : RevGLMultiFenetrage().Fenetres())
      e += Format("%d:%s%s ", f->Indice, f->NumeroCompte(), f->isVisible() ? "" : "(cachée)");
    return e;
  }
  static void Fermer(int Indice) {
    for (TFormRevGLMultiFenetrage* f : RevGLMultiFenetrage().Fenetres())
      if (f->Indice == Indice) f->reject();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_F(MultiFenetrageGL, FenetresNumeroteesDepuisLeBoutonDuGrandLivre) {
  TFrameOutilsRevGrandLivre frame;
  frame.SetRevision(true);
  frame.IndexExNote = 1;
  frame.SetCptCode("411000");
  frame.OuvrirTables();
  frame.show();
  ASSERT_TRUE(frame.PanelMultiFenetrage->isVisibleTo(&frame));
  frame.BitBtnMultiFenetrage->click();
  EXPECT_EQ(Etat(), "1:411000 ");
  TFormRevGLMultiFenetrage* premiere = RevGLMultiFenetrage().Fenetres().at(0);
  EXPECT_EQ(premiere->objectName().toStdString(), "FormRevGLMultiFenetrage_1");
  EXPECT_EQ(premiere->windowTitle().toStdString(), "Visualisation grand-livre");
  EXPECT_EQ(premiere->FrameOutilsGrandLivreMF()->IndexExNote, 1);
  EXPECT_TRUE(premiere->FrameOutilsGrandLivreMF()->ModeMultiFenetrage());
  // The same account again: the window brought back, its own settings kept while it shows.
  premiere->FrameOutilsGrandLivreMF()->IndexExNote = 2;
  frame.BitBtnMultiFenetrage->click();
  EXPECT_EQ(Etat(), "1:411000 ");
  EXPECT_EQ(premiere->FrameOutilsGrandLivreMF()->IndexExNote, 2);

  // Duplicates allowed; window 2 closed: its number goes to the next one.
  RevGLMultiFenetrage().AfficherGLMultiFenetrage("512000", true);
  RevGLMultiFenetrage().AfficherGLMultiFenetrage("411000", true);
  EXPECT_EQ(Etat(), "1:411000 2:512000 3:411000 ");
  Fermer(2);
  EXPECT_EQ(Etat(), "1:411000 3:411000 ");
  RevGLMultiFenetrage().AfficherGLMultiFenetrage("512000", false);
  EXPECT_EQ(Etat(), "1:411000 3:411000 2:512000 ");

  // An account the frame refuses: its error said, the silent abort to the caller, no window left, many times over.
  for (int i = 0; i < 60; ++i) EXPECT_THROW(RevGLMultiFenetrage().AfficherGLMultiFenetrage("999999", true), EAbort);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Etat(), "1:411000 3:411000 2:512000 ");
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>(60, "Aucun mouvement pour le compte \"999999\" !"));
  Reponses->Messages.clear();

  // Fifty at most.
  for (int i = 4; i <= 50; ++i) RevGLMultiFenetrage().AfficherGLMultiFenetrage("411000", true);
  EXPECT_EQ(RevGLMultiFenetrage().Fenetres().size(), 50u);
  EXPECT_TRUE(Reponses->Messages.empty());
  RevGLMultiFenetrage().AfficherGLMultiFenetrage("512000", true);
  EXPECT_EQ(RevGLMultiFenetrage().Fenetres().size(), 50u);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{
                                    "Il y a trop de fenêtres \"Visualisation grand-livre\" ouvertes.\r\n\r\nImpossible d'en ouvrir une autre !"});
  RevGLMultiFenetrage().LiberationModeGLMultiFenetrage();
  EXPECT_EQ(Etat(), "");
}

TEST_F(MultiFenetrageGL, ReglagesEcritsALaFermetureSeulementSiChanges) {
  RevGLMultiFenetrage().AfficherGLMultiFenetrage("411000", false);
  TFormRevGLMultiFenetrage* f = RevGLMultiFenetrage().Fenetres().at(0);
  EXPECT_FALSE(f->FrameOutilsGrandLivreMF()->Lettrage());
  // Closing unchanged writes nothing.
  Fermer(1);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM AVANCEMENT"), std::vector<std::string>{"0"});
  RevGLMultiFenetrage().AfficherGLMultiFenetrage("411000", false);
  f = RevGLMultiFenetrage().Fenetres().at(0);
  f->FrameOutilsGrandLivreMF()->SetLettrage(true);
  Fermer(1);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM AVANCEMENT"), std::vector<std::string>{"1"});
  RevGLMultiFenetrage().AfficherGLMultiFenetrage("411000", false);
  f = RevGLMultiFenetrage().Fenetres().at(0);
  EXPECT_TRUE(f->FrameOutilsGrandLivreMF()->Lettrage());

  // Change notices go to every subscriber, in order, one entry per code.
  std::vector<std::string> appels;
  RevGLMultiFenetrage().AjouterEvntRafraichir("saisie", [&](TRevGLMultiFenetrage&) { appels.push_back("saisie"); });
  RevGLMultiFenetrage().AjouterEvntRafraichir("plan", [&](TRevGLMultiFenetrage&) { appels.push_back("plan"); });
  RevGLMultiFenetrage().AjouterEvntRafraichir("saisie", [&](TRevGLMultiFenetrage&) { appels.push_back("saisie bis"); });
  f->FrameOutilsGrandLivreMF()->RafraichirAutresFenetresSiMultiFenetrage();
  EXPECT_EQ(appels, (std::vector<std::string>{"saisie bis", "plan"}));
  RevGLMultiFenetrage().RetirerEvntRafraichir("saisie");
  RevGLMultiFenetrage().RetirerEvntRafraichir("plan");
}

// A closing refused while the frame works brings the modal window of that work to the front, never the
// revision window; once the work is over, Escape in the entries grid closes the window.
TEST_F(MultiFenetrageGL, FermetureRefuseeRameneLaFenetreModale) {
  RevGLMultiFenetrage().AfficherGLMultiFenetrage("411000", false);
  TFormRevGLMultiFenetrage* f = RevGLMultiFenetrage().Fenetres().at(0);
  QDialog saisie;
  saisie.setObjectName("FormSaisieEcr");
  saisie.setModal(true);
  saisie.show();
  struct TPremierPlan : QObject {
    int Nombre = 0;
    bool eventFilter(QObject*, QEvent* E) override {
      if (E->type() == QEvent::ZOrderChange) ++Nombre;
      return false;
    }
  } premier;
  saisie.installEventFilter(&premier);
  const int& premierPlan = premier.Nombre;
  f->FrameOutilsGrandLivreMF()->TraitementSaisieEnCours = true;
  f->close();
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(premierPlan, 1);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Impossible de fermer la fenêtre, la saisie d'écriture est en cours."});
  saisie.setObjectName("FormBalance");
  f->close();
  EXPECT_EQ(premierPlan, 1);
  saisie.hide();
  f->FrameOutilsGrandLivreMF()->TraitementSaisieEnCours = false;
  QTest::keyClick(f->FrameOutilsGrandLivreMF()->DBGridLIGNE_ECRITURE, Qt::Key_Escape);
  EXPECT_FALSE(f->isVisible());
}

// The opening said by its wait window; coming back to a window reads its account's note count again, the first
// activation aside.
TEST_F(MultiFenetrageGL, OuvertureSousAttenteEtNotesReluesAuRetour) {
  test::TAttentesEnregistrees attentes;
  RevGLMultiFenetrage().AfficherGLMultiFenetrage("411000", false);
  EXPECT_NE(std::find(attentes.Journal.begin(), attentes.Journal.end(), "Ouverture du grand-livre compte \"411000\""),
            attentes.Journal.end());
  TFormRevGLMultiFenetrage* f = RevGLMultiFenetrage().Fenetres().at(0);
  QLabel* nombre = f->FrameOutilsGrandLivreMF()->LabelNbNoteCompte;
  const auto activer = [f] {
    QEvent activation(QEvent::WindowActivate);
    QApplication::sendEvent(f, &activation);
  };
  // The first activation, if the platform has not given it already.
  activer();
  Sql("DELETE FROM NOTES_COMPTE");
  Sql("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_TYP, NC_EXE, NC_NOTE) VALUES (1, '411000', 0, 0, 'note')");
  EXPECT_NE(nombre->text().toStdString(), "1");
  activer();
  EXPECT_EQ(nombre->text().toStdString(), "1");
  EXPECT_TRUE(Reponses->Messages.empty());
}

// The ledger record's multi-window branch, which the entry forms take: only beside a shown revision window.
TEST_F(MultiFenetrageGL, LesSaisiesOuvrentUneFenetreAcoteDeLaRevision) {
  const auto branche = ServicesGrandLivreRevision().AfficherMultiFenetrage;
  ASSERT_TRUE(branche);
  EXPECT_FALSE(branche("411000"));
  EXPECT_EQ(Etat(), "");
  QDialog revision;
  revision.setObjectName("FormBalance");
  revision.show();
  EXPECT_TRUE(branche("411000"));
  EXPECT_TRUE(branche("411000"));
  EXPECT_EQ(Etat(), "1:411000 ");
  revision.hide();
  EXPECT_FALSE(branche("512000"));
  EXPECT_EQ(Etat(), "1:411000 ");
}

// The ledger record's branches for the entry forms, only beside a shown revision window: a stored entry refreshes
// the shown windows of its accounts and no other; a form's refresh subscribed by its code gets the windows'
// change notices until it is taken off.
TEST_F(MultiFenetrageGL, LesSaisiesSuiventLesFenetresDuGrandLivre) {
  const TServicesGrandLivreRevision& s = ServicesGrandLivreRevision();
  ASSERT_TRUE(s.RafraichirMultiFenetrage && s.AbonnerMultiFenetrage && s.DesabonnerMultiFenetrage);
  int notices = 0;
  EXPECT_FALSE(s.AbonnerMultiFenetrage("FormSaisieEcrGrille", [&] { ++notices; }));
  QDialog revision;
  revision.setObjectName("FormBalance");
  revision.show();
  RevGLMultiFenetrage().AfficherGLMultiFenetrage("411000", true);
  RevGLMultiFenetrage().AfficherGLMultiFenetrage("512000", true);
  const auto lignes = [](int I) { return RevGLMultiFenetrage().Fenetres().at(I)->FrameOutilsGrandLivreMF()->DBGridLIGNE_ECRITURE->rowCount(); };
  ASSERT_EQ(lignes(0), 0);
  ASSERT_EQ(lignes(1), 0);
  // An entry of both accounts stored elsewhere; the form names the first one only.
  Sql("DELETE FROM JOURNAL WHERE JNL_CODE = 'OD'");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES ('OD', 'Opérations diverses', 5, 'P')");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
  TGenererEcriture g;
  ASSERT_EQ(g.InitEcriture(2024, 3, 'E', "OD", false, "REF", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  for (const auto& [compte, debit, credit] : {std::tuple{"411000", 30, 0}, std::tuple{"512000", 0, 30}})
    ASSERT_EQ(g._AjouterLigne(5, "P1", "", "Libellé", Currency::DepuisEntier(debit), Currency::DepuisEntier(credit), compte, "",
                              1.0, 0, 'R', Currency(), "", "", "", false, Currency(), "", ""),
              eeOk);
  ASSERT_EQ(g.Valider(false), eeOk);
  s.RafraichirMultiFenetrage({"411000 "});
  EXPECT_GT(lignes(0), 0);
  EXPECT_EQ(lignes(1), 0);

  EXPECT_TRUE(s.AbonnerMultiFenetrage("FormSaisieEcrGrille", [&] { ++notices; }));
  RevGLMultiFenetrage().Fenetres().at(1)->FrameOutilsGrandLivreMF()->RafraichirAutresFenetresSiMultiFenetrage();
  EXPECT_EQ(notices, 1);
  s.DesabonnerMultiFenetrage("FormSaisieEcrGrille");
  RevGLMultiFenetrage().Fenetres().at(1)->FrameOutilsGrandLivreMF()->RafraichirAutresFenetresSiMultiFenetrage();
  EXPECT_EQ(notices, 1);
  // The revision window gone: a stored entry refreshes nothing.
  revision.hide();
  s.RafraichirMultiFenetrage({"512000"});
  EXPECT_EQ(lignes(1), 0);
}

// The real revision window: its closing frees the ledger windows, whose numbers start again from 1.
TEST_F(MultiFenetrageGL, LaFermetureDeLaRevisionLibereLesFenetres) {
  RevGLMultiFenetrage().AfficherGLMultiFenetrage("411000", true);
  RevGLMultiFenetrage().AfficherGLMultiFenetrage("512000", true);
  auto balance = std::make_unique<TFormBalance>();
  balance->show();
  EXPECT_EQ(Etat(), "1:411000 2:512000 ");
  balance->reject();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Etat(), "");
  RevGLMultiFenetrage().AfficherGLMultiFenetrage("512000", true);
  EXPECT_EQ(Etat(), "1:512000 ");
}

}  // namespace
}  // namespace kel
