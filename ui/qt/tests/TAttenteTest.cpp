// The wait window: the progress bar rules, the work run in the Qt wait form (properties shown at once,
// cancel, failure reported once then the silent abort) and inline without a window.
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <thread>

#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_ErreurInattendue.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"
#include "ui/qt/TFormAttente.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

TEST(TKELProgressBarEtat, BornesPourcentageEtRepeinture) {
  TKELProgressBarEtat e;
  EXPECT_TRUE(e.DefinirPosition(50));
  EXPECT_EQ(e.TexteAffiche(true, ""), "50%");
  EXPECT_FALSE(e.DefinirPosition(150));
  EXPECT_EQ(e.Position(), 100);
  EXPECT_FALSE(e.DefinirPosition(-3));
  EXPECT_EQ(e.Position(), 0);
  EXPECT_EQ(e.TexteAffiche(false, "Lecture"), "Lecture");

  TKELProgressBarEtat m;
  m.DefinirMax(1000);
  EXPECT_EQ(m.Pas(), 10);
  // Within the first block only the change of the rounded percentage (0,6 % -> 1 %) repaints.
  for (int v = 1; v <= 9; ++v) EXPECT_EQ(m.DefinirPosition(v), v == 6) << v;
  EXPECT_TRUE(m.DefinirPosition(10));
  EXPECT_FALSE(m.DefinirPosition(11));
  EXPECT_TRUE(m.DefinirPosition(25));  // 3 % after 1 %

  TKELProgressBarEtat vide;
  vide.DefinirMax(0);
  EXPECT_EQ(vide.Pourcentage(0), 0);
  EXPECT_EQ(vide.Fraction(), 0.0f);
  EXPECT_TRUE(vide.DefinirPosition(0));  // step 0: always repainted

  TKELProgressBarEtat pas;
  pas.DefinirPosition(100);
  EXPECT_TRUE(pas.StepUp());
  EXPECT_EQ(pas.Position(), 0);
  pas.StepDown();
  EXPECT_EQ(pas.Position(), 0);
  pas.StepUp();
  pas.StepDown();
  EXPECT_EQ(pas.Position(), 0);
}

TEST(TKELProgressBarEtat, MinimumNonNulSuitLeTexte) {
  // The writer's percentage divides the position by the range (not position - Min); the painting uses
  // position - Min. Both are kept as written.
  TKELProgressBarEtat e;
  e.DefinirMin(50);
  e.DefinirMax(150);
  e.DefinirPosition(100);
  EXPECT_EQ(e.Pourcentage(100), 100);
  EXPECT_EQ(e.TexteAffiche(true, ""), "50%");
}

class TAttenteQt : public testing::Test {
protected:
  void SetUp() override { InstallerFormAttenteQt(); }
  void TearDown() override {
    TAttente::DefinirFabrique(nullptr);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
  }
  std::vector<std::string> Messages;
  void Capturer() {
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
  }
};

TEST_F(TAttenteQt, LeTravailVoitLaFenetreEtSesProprietes) {
  TAttente a("AttenteImport");
  bool vu = false;
  a.SurTraitement = [&](TAttente* s) {
    ASSERT_EQ(s, &a);
    auto* form = qobject_cast<TFormAttente*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "Patientez");
    EXPECT_EQ(form->LabelAttente->text(), "Traitement en cours...");
    EXPECT_FALSE(form->KelProgressBar->isVisibleTo(form));
    EXPECT_FALSE(form->PanelBoutonAnnuler->isVisibleTo(form));
    a.SetValeurMax(10);
    EXPECT_TRUE(form->KelProgressBar->isVisibleTo(form));
    a.SetPosition(5);
    EXPECT_EQ(form->KelProgressBar->TexteAffiche(), "50%");
    a.SetTexte("Lecture des écritures");
    EXPECT_EQ(form->LabelAttente->text(), "Lecture des écritures");
    EXPECT_FALSE(a.ValeurBoutonAnnuler());
    test::SauverImage(*form, "FormAttente");
    vu = true;
  };
  a.Executer();
  EXPECT_TRUE(vu);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_FALSE(a.ValeurBoutonAnnuler());
  // Values persist and a second run is possible.
  a.SurTraitement = [&](TAttente*) {
    auto* form = qobject_cast<TFormAttente*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->LabelAttente->text(), "Lecture des écritures");
  };
  a.Executer();
}

TEST_F(TAttenteQt, AnnulerEstLuParLeTravail) {
  TAttente a;
  a.SetAfficherBoutonAnnuler(true);
  int tours = 0;
  a.SurTraitement = [&](TAttente*) {
    auto* form = qobject_cast<TFormAttente*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->PanelBoutonAnnuler->isVisibleTo(form));
    EXPECT_EQ(form->XPBitBtnAnnuler->text(), "&Annuler");
    test::SauverImage(*form, "FormAttenteAnnuler");
    QTest::mouseClick(form->XPBitBtnAnnuler, Qt::LeftButton);
    while (!a.ValeurBoutonAnnuler() && tours < 1000) {
      ++tours;
      a.Rafraichir();
    }
    EXPECT_TRUE(form->EvenementAnnuler());
    // The window stays until the work returns, still showing what the work writes.
    EXPECT_TRUE(form->isVisible());
    a.SetTexte("Annulation en cours...");
    EXPECT_EQ(form->LabelAttente->text(), "Annulation en cours...");
  };
  a.Executer();
  EXPECT_LT(tours, 1000);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(TAttenteQt, EchecSignaleUneFoisPuisAbandonSilencieux) {
  Capturer();
  TAttente a;
  a.SurTraitement = [](TAttente*) { throw EConvertError("'x' n'est pas un nombre"); };
  EXPECT_THROW(a.Executer(), EAbort);
  EXPECT_EQ(Messages, std::vector<std::string>{"'x' n'est pas un nombre"});
  Messages.clear();
  a.SurTraitement = [](TAttente*) { throw EAbort("Opération abandonnée"); };
  EXPECT_THROW(a.Executer(), EAbort);
  EXPECT_TRUE(Messages.empty());
}

// A work that ends the program (a step of an update whose database cannot be reached) is no failure of the
// window: the end comes out as it went in, exit code and message, nothing said; in the Qt form and inline.
TEST_F(TAttenteQt, LaFinDuProgrammeSortTelleQuelle) {
  Capturer();
  for (const bool fenetre : {true, false}) {
    if (!fenetre) TAttente::DefinirFabrique(nullptr);
    TAttente a;
    a.SurTraitement = [](TAttente*) { throw EFinProcessus("Erreur lors de la connexion à la base de données !", 3); };
    try {
      a.Executer();
      ADD_FAILURE() << fenetre;
    } catch (const EFinProcessus& e) {
      EXPECT_EQ(e.CodeSortie(), 3) << fenetre;
      EXPECT_EQ(e.Message(), "Erreur lors de la connexion à la base de données !") << fenetre;
    }
    EXPECT_TRUE(Messages.empty()) << fenetre;
    // The next failing work of the same window is the silent abort again.
    a.SurTraitement = [](TAttente*) { throw EConvertError("'x' n'est pas un nombre"); };
    EXPECT_THROW(a.Executer(), EAbort) << fenetre;
    Messages.clear();
  }
}

TEST_F(TAttenteQt, RappelDepuisSonTravailEtProprietaireAbsent) {
  Capturer();
  TAttente a("AttenteBalance");
  std::string message;
  a.SurTraitement = [&](TAttente*) {
    try {
      a.Executer();
    } catch (const Exception& e) {
      message = e.Message();
    }
  };
  a.Executer();
  EXPECT_EQ(message, "TAttente.Executer() : AttenteBalance s'appelle lui-même");
  try {
    TFormAttente f(nullptr);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "TFormAttente.FormCreate() : Le propriétaire de la classe doit être un composant TAttente");
  }
}

TEST(TAttente, SansFenetreLeTravailTourneSurPlace) {
  // Without a window: no factory another test may have installed.
  TAttente::DefinirFabrique(nullptr);
  std::vector<std::string> messages;
  KelMessageDlg::DefinirRedirectionMessages([&](const std::string& m, TMsgDlgType) { messages.push_back(m); });
  TAttente a;
  a.Executer();  // no work: nothing
  TAttente* recu = nullptr;
  a.SurTraitement = [&](TAttente* s) {
    recu = s;
    a.SetTexte("Ouverture du dossier");
    a.SetPosition(3);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(a.ValeurBoutonAnnuler());
  };
  a.Executer();
  EXPECT_EQ(recu, &a);
  EXPECT_EQ(a.Texte(), "Ouverture du dossier");
  TStringList trace;
  KELLog::AjouterErreursEnCache(trace);
  bool ligne = false;
  for (const std::string& l : trace) ligne = ligne || l.find("Ouverture du dossier") != std::string::npos;
  EXPECT_TRUE(ligne);

  a.SurTraitement = [](TAttente*) { throw std::runtime_error("disque plein"); };
  EXPECT_THROW(a.Executer(), EAbort);
  EXPECT_EQ(messages, std::vector<std::string>{"disque plein"});

  // Outside the main thread: no sender, no window.
  a.SurTraitement = [&](TAttente* s) { recu = s; };
  std::thread([&] { a.Executer(); }).join();
  EXPECT_EQ(recu, nullptr);
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
}

// A failed work reaches the handler of unexpected exceptions with the component described as its sender.
TEST(TAttente, EchecRemisAuGestionnaireAvecLeComposant) {
  struct TGestionnaire : TCustomExceptionsNonGerees {
    std::vector<std::string>* Recus;
    explicit TGestionnaire(std::vector<std::string>* R) : Recus(R) {}
    void Interception(const TEmetteur* Sender, const std::exception& E) override {
      ASSERT_NE(Sender, nullptr);
      Recus->push_back(Sender->Nom + ": " + Sender->NomClasse + (Sender->EstComposant ? " | " : " ! ") +
                       MessageException(E));
    }
  };
  std::vector<std::string> recus;
  TCustomExceptionsNonGerees::DefinirInstance(std::make_unique<TGestionnaire>(&recus));
  TAttente a("AttenteBalance");
  a.SurTraitement = [](TAttente*) { throw std::runtime_error("disque plein"); };
  EXPECT_THROW(a.Executer(), EAbort);
  TCustomExceptionsNonGerees::DefinirInstance(nullptr);
  EXPECT_EQ(recus, std::vector<std::string>{"AttenteBalance: TAttente | disque plein"});
}

}  // namespace
}  // namespace kel
