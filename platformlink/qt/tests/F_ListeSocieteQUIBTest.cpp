// The company chooser offscreen: the companies with a production code listed, the first selected, OK keeping
// the chosen line's code for the accounting data module, and closing without OK stopping the request.
#include <QTest>

#include <gtest/gtest.h>

#include "dossier/DataModuleBDDCompta.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/tests/CommunsSecuriteTest.h"
#include "foundation/log/U_KELException.h"
#include "platformlink/U_Docora.h"
#include "platformlink/tests/FabriqueQuibTest.h"
#include "ui/KELModal.h"
#include "platformlink/qt/F_ListeSocieteQUIB.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

namespace KQ = KELQuibClientCOM;

// Drives the company chooser offscreen over an in-memory connection serving three companies, one
// of them without a production code. The fixture opens the commons, fills in the connection
// settings, then registers the connection, a modal runner and the window. Each test prepares its
// step with QuandModal before the modal call, because that call does not return until the window
// is closed. The outcome is read from CodeSocieteQuib in the accounting data module, which both
// tests clear first so that an earlier value cannot pass for a result.
class TConnexionSocietes : public KQ::KELConnexion {
public:
  bool Connect(const std::string&, const std::string&, const std::string&, const std::string&) override { return true; }
  bool isMySQLAccessible(const std::string&) override { return true; }
  int32_t getNbCabinetsAutorises() override { return static_cast<int32_t>(Societes.size()); }
  // Shares its vector with the count above, so valid indexes run from 0 to the count less one;
  // at() throws std::out_of_range past that.
  std::shared_ptr<KQ::Societe> getCabinetAutorises(int32_t i) override { return Societes.at(static_cast<size_t>(i)); }
  std::vector<std::shared_ptr<KQ::Societe>> Societes;
};

// The runner of a program with windows: the form runs itself.
class TExecuteurFenetres : public IExecuteurModal {
public:
  int Executer(IFormeModale& Forme) override { return Forme.ExecuterModal(); }
};

class ChoixSociete : public TCommunsSecurite {
protected:
  ChoixSociete() {
    Ouvrir();
    ParametrageCommun().QuibClientSQLServeur = "srv";
    ParametrageCommun().QuibClientSQLBase = "base";
    auto connexion = std::make_shared<TConnexionSocietes>();
    // Naming std::tuple on the first element fixes the list's element type, and the other braces
    // convert to it. S1 has an empty production code, so two of the three companies are expected
    // on screen.
    for (const auto& [code, nom, production] : {std::tuple{"S1", "Sans production", ""}, {"S2", "Deux", "P2"},
                                                {"S3", "Trois", "P3"}}) {
      auto s = std::make_shared<KQ::Societe>();
      s->Code = code, s->Nom = nom, s->CodeProductionCompta = production;
      connexion->Societes.push_back(s);
    }
    Quib.Servir(&test::TFabriqueQuibTest::Connexion, std::shared_ptr<KQ::KELConnexion>(connexion));
    KELModal::DefinirExecuteur(std::make_shared<TExecuteurFenetres>());
    InstallerFenetreListeSocieteQUIB();
  }
  ~ChoixSociete() override {
    // Both registrations are static and would outlive the fixture, hence the explicit reset.
    TFormListeSocieteQUIB::DefinirFenetre(nullptr);
    KELModal::DefinirExecuteur(nullptr);
  }
  test::TComposantQuibTest Quib;
};

TEST_F(ChoixSociete, LigneChoisieGardeeParOK) {
  DataModuleBDDCompta().CodeSocieteQuib.clear();
  test::QuandModal([](QWidget* w) {
    auto* f = qobject_cast<TFenetreListeSocieteQUIB*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Liste sociétés");
    ASSERT_EQ(f->ListViewSociete->rowCount(), 2);
    EXPECT_EQ(f->ListViewSociete->item(0, 0)->text(), "S2");
    EXPECT_EQ(f->ListViewSociete->item(1, 1)->text(), "Trois");
    EXPECT_EQ(f->ListViewSociete->selectedRanges().first().topRow(), 0);
    EXPECT_EQ(f->ListViewSociete->columnWidth(1), 197);
    // Row 1 is S3. Moving off the default row 0 proves that OK reads the selection.
    f->ListViewSociete->selectRow(1);
    test::SauverImage(*f, "FormListeSocieteQUIB");
    QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
  });
  TFormListeSocieteQUIB choix;
  EXPECT_TRUE(choix.AfficherFeuille());
  EXPECT_EQ(DataModuleBDDCompta().CodeSocieteQuib, "S3");
}

TEST_F(ChoixSociete, FermetureSansOKAbandonneEnSilence) {
  DataModuleBDDCompta().CodeSocieteQuib.clear();
  test::QuandModal([](QWidget* w) { w->close(); });
  TDocora docora;
  // With no company code kept, the request opens the chooser; closing it surfaces as EAbort, with
  // no action added.
  EXPECT_THROW(docora.AjouterActionClient(false, false), EAbort);
  EXPECT_EQ(DataModuleBDDCompta().CodeSocieteQuib, "");
  EXPECT_EQ(docora.Actions().Count(), 0);
  EXPECT_TRUE(Messages.empty());
}

}  // namespace
}  // namespace kel
