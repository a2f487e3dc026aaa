// Two- and three-bar progress: values reach the window while the work runs, a failure is reported once to
// the handler of unexpected exceptions and never reaches the caller, with or without a window.
#include <QApplication>

#include <gtest/gtest.h>

#include "foundation/log/U_ErreurInattendue.h"
#include "foundation/log/U_KELException.h"
#include "ui/qt/TFormBarresProgression.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

// Drives the two- and three-bar components through real runs and compares what their window shows,
// and what reaches the handler of unexpected exceptions, with what is expected. Each case puts its
// work in SurTraitement and starts it with Executer; a recording handler turns each exception it
// receives into text entries in one list shared by the cases, so a case starts by clearing it. The
// fixture installs handler and window factory, while the windowless case sets up its own handler.
struct Signalement {
  std::string Classe, Message, Emetteur;
};
// Kept outside the handler because its ownership passes to DefinirInstance as a unique_ptr; the
// cases read the reports here.
std::vector<Signalement> gSignalements;

class GestionnaireEssai : public TCustomExceptionsNonGerees {
public:
  void Interception(const TEmetteur* Sender, const std::exception& e) override {
    // "nil" marks a missing sender, which stays distinct from a sender with an empty name: that
    // one gives ": " followed by its class.
    gSignalements.push_back({NomClasseException(e), MessageException(e),
                             Sender == nullptr ? "nil" : Sender->Nom + ": " + Sender->NomClasse});
  }
};

class BarresQt : public testing::Test {
protected:
  void SetUp() override {
    gSignalements.clear();
    TCustomExceptionsNonGerees::DefinirInstance(std::make_unique<GestionnaireEssai>());
    InstallerFenetresBarresQt();
  }
  void TearDown() override {
    // Factory and handler are static settings that outlive the case, so both are reset for the
    // tests that follow.
    TBarresProgression::DefinirFabrique(nullptr);
    TCustomExceptionsNonGerees::DefinirInstance(nullptr);
  }
};

TEST_F(BarresQt, DeuxBarresMontreesPendantLeTravail) {
  TDoubleBarreProgression d;
  // The cast gives null for a missing window as for one of another type, so the assertion below
  // covers both before f is used.
  auto* f = dynamic_cast<TFormBarresProgression*>(d.Fenetre());
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->windowTitle(), "Fenêtre de double barre de progression");
  EXPECT_EQ(f->Barres[0]->Max(), 0);
  EXPECT_EQ(f->Labels[1]->text(), "");
  d.SetTitre("Intégration");
  d.SurTraitement = [&](TBarresProgression* s) {
    EXPECT_EQ(s, &d);
    EXPECT_EQ(QApplication::activeModalWidget(), f);
    d.SetIntituleHaut("Journal VT");
    d.SetMaxBarreHaut(4);
    d.SetPositionBarreHaut(1);
    d.SetIntituleBas("Écritures");
    d.SetMaxBarreBas(200);
    d.SetPositionBarreBas(150);
    EXPECT_EQ(f->findChild<QLabel*>("LabelHaut")->text(), "Journal VT");
    // 150 out of a maximum of 200 reads as 75%.
    EXPECT_EQ(f->findChild<TKELProgressBar*>("ProgressBarreBas")->TexteAffiche(), "75%");
    test::SauverImage(*f, "FormDoubleBarreProgression");
  };
  d.Executer();
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(f->windowTitle(), "Intégration");
  EXPECT_TRUE(gSignalements.empty());
}

TEST_F(BarresQt, EchecSignaleUneFoisEtFenetreFermee) {
  TTripleBarreProgression t;
  auto* f = dynamic_cast<TFormBarresProgression*>(t.Fenetre());
  ASSERT_NE(f, nullptr);
  ASSERT_NE(f->findChild<QLabel*>("LabelIndMilieu"), nullptr);
  t.SurTraitement = [&](TBarresProgression*) {
    t.SetIntituleIndMilieu("3 / 12");
    EXPECT_EQ(f->LabelsInd[1]->text(), "3 / 12");
    test::SauverImage(*f, "FormTripleBarreProgression");
    throw EConvertError("Montant invalide");
  };
  t.Executer();  // returns normally
  EXPECT_FALSE(f->isVisible());
  ASSERT_EQ(gSignalements.size(), 1u);
  // The class reported is not the thrown type's own name: EConvertError is noted as "EDivers", and
  // the std::runtime_error of the windowless case as "Exception".
  EXPECT_EQ(gSignalements[0].Classe, "EDivers");
  EXPECT_EQ(gSignalements[0].Message, "Montant invalide");
  EXPECT_EQ(gSignalements[0].Emetteur, ": TTripleBarreProgression");  // the component as sender
  EXPECT_EQ(t.Erreur(), "Montant invalide");
  // A later successful run clears the failure and reports nothing.
  t.SurTraitement = [](TBarresProgression*) {};
  t.Executer();
  EXPECT_EQ(t.Erreur(), "");
  EXPECT_EQ(gSignalements.size(), 1u);
}

TEST(BarresProgression, SansFenetreLeTravailTourneSurPlace) {
  // Without a window: no factory another test may have installed.
  TBarresProgression::DefinirFabrique(nullptr);
  gSignalements.clear();
  TCustomExceptionsNonGerees::DefinirInstance(std::make_unique<GestionnaireEssai>());
  TDoubleBarreProgression d;
  EXPECT_EQ(d.Fenetre(), nullptr);
  d.SurTraitement = [&](TBarresProgression*) {
    d.SetMaxBarreHaut(3);
    d.SetPositionBarreHaut(2);
    throw std::runtime_error("Journal inconnu");
  };
  d.Executer();
  // Index 0 is the upper bar; the component itself keeps the position set before the throw.
  EXPECT_EQ(d.Position(0), 2);
  ASSERT_EQ(gSignalements.size(), 1u);
  EXPECT_EQ(gSignalements[0].Classe, "Exception");
  EXPECT_EQ(gSignalements[0].Message, "Journal inconnu");
  EXPECT_EQ(gSignalements[0].Emetteur, ": TDoubleBarreProgression");
  TCustomExceptionsNonGerees::DefinirInstance(nullptr);
}

}  // namespace
}  // namespace kel
