// The progress window offscreen: the procedure runs once the window is shown and moves its bars, the window
// closes itself when it returns, stays open without a procedure or after one that raised.
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "dossier/web/IntegrationWebFenetres.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "ui/KELModal.h"
#include "ui/qt/tests/OutilsQt.h"
#include "dossier/web/qt/F_ProgressionRecupEcrWeb.h"

namespace kel {
namespace {

class TExecuteurProgression : public IExecuteurModal {
public:
  int Executer(IFormeModale& Forme) override { return Forme.ExecuterModal(); }
};

class TGestionnaireTest : public TCustomExceptionsNonGerees {
public:
  explicit TGestionnaireTest(std::vector<std::string>& Recues) : FRecues(Recues) {}
  void Interception(const TEmetteur*, const std::exception& e) override { FRecues.push_back(e.what()); }

private:
  std::vector<std::string>& FRecues;
};

class ProgressionRecupEcrWeb : public ::testing::Test {
protected:
  ProgressionRecupEcrWeb() {
    KELModal::DefinirExecuteur(std::make_shared<TExecuteurProgression>());
    TCustomExceptionsNonGerees::DefinirInstance(std::make_unique<TGestionnaireTest>(Exceptions));
  }
  ~ProgressionRecupEcrWeb() override {
    KELModal::DefinirExecuteur(nullptr);
    TCustomExceptionsNonGerees::DefinirInstance(nullptr);
  }
  std::vector<std::string> Exceptions;
};

TEST_F(ProgressionRecupEcrWeb, LaProcedureDeplaceLesBarresPuisLaFenetreSeFerme) {
  TFormProgressionRecupEcrWeb f;
  EXPECT_EQ(f.windowTitle().toStdString(), "Intégration des données d'i-Praxova dans Ledgora");
  EXPECT_EQ(TFormProgressionRecupEcrWeb::Titre(true), "Intégration des données d'i-Praxova dans Ledgora Entreprise");
  EXPECT_EQ(f.MaxBarreEcritures(), 0);
  EXPECT_EQ(f.IntituleRapp(), "Synchronisation du rapprochement bancaire...");
  int appels = 0;
  bool visiblePendant = false;
  f.SurTraitement = [&](TFormProgressionRecupEcrWeb& Sender) {
    ++appels;
    visiblePendant = Sender.isVisible();
    Sender.SetMaxBarreEcritures(4);
    for (int i = 1; i <= 4; ++i) Sender.SetPositionBarreEcritures(i);
    Sender.SetMaxBarreLet(2);
    Sender.SetPositionBarreLet(1);
    Sender.SetIntituleLettrage("Synchronisation du lettrage (411)...");
    Sender.SetMaxBarreRapp(10);
    Sender.SetPositionBarreRapp(7);
    Sender.SetIntituleRapp("Rapprochement 512000...");
    test::SauverImage(Sender, "FormProgressionRecupEcrWeb");
  };
  f.Executer();
  EXPECT_EQ(appels, 1);
  EXPECT_TRUE(visiblePendant);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.PositionBarreEcritures(), 4);
  EXPECT_EQ(f.PositionBarreLet(), 1);
  EXPECT_EQ(f.PositionBarreRapp(), 7);
  EXPECT_EQ(f.IntituleLettrage(), "Synchronisation du lettrage (411)...");
  EXPECT_EQ(f.IntituleRapp(), "Rapprochement 512000...");
  EXPECT_TRUE(Exceptions.empty());

  // Shown again, it runs the procedure again, once.
  f.Executer();
  EXPECT_EQ(appels, 2);
}

// Without a procedure, or after one that raised, the window waits for the user.
TEST_F(ProgressionRecupEcrWeb, ResteOuverteSansProcedureOuApresUneErreur) {
  for (bool leve : {false, true}) {
    SCOPED_TRACE(leve ? "procédure en erreur" : "sans procédure");
    Exceptions.clear();
    TFormProgressionRecupEcrWeb f;
    if (leve) f.SurTraitement = [](TFormProgressionRecupEcrWeb&) { throw EConvertError("Base web injoignable"); };
    bool ouverteApres = false;
    test::QuandModal([&](QWidget* w) {
      QTimer::singleShot(100, w, [&, w] {
        ouverteApres = w->isVisible();
        w->close();
      });
    });
    f.Executer();
    EXPECT_TRUE(ouverteApres);
    EXPECT_EQ(Exceptions, leve ? std::vector<std::string>{"Base web injoignable"} : std::vector<std::string>{});
  }
}

// Installed for the web work integration: the procedure runs inside the window and moves its bars; its
// exception leaves the run once the window is closed, not through the program's handler.
TEST_F(ProgressionRecupEcrWeb, FenetreDeLIntegrationWeb) {
  InstallerFenetreProgressionRecupEcrWeb();
  std::unique_ptr<IProgressionRecupEcrWeb> p = CreerProgressionRecupEcrWeb();
  bool visible = false;
  p->Executer([&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "FormProgressionRecupEcrWeb" && w->isVisible()) visible = true;
    p->SetMaxBarreLet(3);
    p->SetIntituleRapp("Récupération du rapprochement bancaire...");
  });
  EXPECT_TRUE(visible);
  EXPECT_EQ(p->MaxBarreLet(), 3);
  EXPECT_EQ(p->IntituleRapp(), "Récupération du rapprochement bancaire...");
  EXPECT_THROW(p->Executer([] { throw EGestion("échec"); }), EGestion);
  EXPECT_TRUE(Exceptions.empty());
  DefinirFenetreProgressionRecupEcrWeb({});
}

}  // namespace

}  // namespace kel
