// The "Login" window offscreen over the platform in the process: typing rules, a failed attempt keeping the
// window open, a success closing it with OK, three failures closing it with cancel.
#include <QTest>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "foundation/KELParametre.h"
#include "platformlink/tests/OutilsPlateformeWebTest.h"
#include "ui/KELModal.h"
#include "ui/qt/tests/OutilsQt.h"
#include "dossier/web/qt/F_AccesEntreprise.h"

namespace kel {
namespace {

using test::TRequetePlateforme;

// Lets each form run its own modal loop, so ConnecterAccesEntreprise opens the real window and the
// QuandModal callback can act on it.
class TExecuteurFenetres : public IExecuteurModal {
public:
  int Executer(IFormeModale& Forme) override { return Forme.ExecuterModal(); }
};

// The member Plateforme is built before the constructor body runs, although it is declared last,
// so its port can already go into the /URLIPRAXOVA= parameter.
class FenetreLogin : public TEspaceTest {
protected:
  FenetreLogin() {
    ParametrageCommun().AdrSrvDonnees = "https://serveur/comptabilite/service?cnx=cx";
    const std::string url = "/URLIPRAXOVA=https://localhost:" + std::to_string(Plateforme.Port()) + "/comptabilite/";
    const char* argv[] = {"programme", url.c_str(), "/CNX=cx"};
    KELParametre::Construire(3, argv);
    Plateforme.Repondre = [](const TRequetePlateforme& q, httplib::Response& r) {
      // With exceptions off, a malformed body parses to a value that is not an object and so gets
      // the 401 answer.
      const auto corps = nlohmann::json::parse(q.Corps, nullptr, false);
      if (corps.is_object() && corps.value("Identifiant", "") == "DUPONT" && corps.value("MotDePasse", "") == "s3cret") {
        r.set_content(R"({"UUID":"S-9","VariablesSession":{"ADR_CODE":"A1"}})", "application/json");
      } else {
        r.status = 401;
        r.set_content("{}", "application/json");
      }
    };
    KELModal::DefinirExecuteur(std::make_shared<TExecuteurFenetres>());
    InstallerFenetreAccesEntreprise();
  }
  // Takes back the two registrations made in the constructor, so neither outlives the test that
  // needed it.
  ~FenetreLogin() override {
    DefinirFenetreLoginAccesEntreprise(nullptr);
    KELModal::DefinirExecuteur(nullptr);
  }
  test::TPlateformeWebTest Plateforme;
};

TEST_F(FenetreLogin, UnEchecPuisLaConnexion) {
  // A failed ASSERT_NE leaves only the lambda, not the test; the flag then stays false and the
  // check after the call fails too.
  bool ouverteApresEchec = false;
  test::QuandModal([&](QWidget* w) {
    auto* f = qobject_cast<TFormAccesEntreprise*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Login");
    EXPECT_EQ(f->EditMDP->echoMode(), QLineEdit::Password);
    // The blank is dropped and the letters are raised while typing. The platform stub compares
    // exactly, so "dupont" would not match.
    QTest::keyClicks(f->EditLogin, "du pont");
    EXPECT_EQ(f->EditLogin->text(), "DUPONT");
    QTest::keyClicks(f->EditMDP, "mauvais");
    QTest::mouseClick(f->BitBtnOk, Qt::LeftButton);
    ouverteApresEchec = f->isVisible();
    // The failure empties both fields; without that, the second attempt would type after the first
    // text and give "DUPONTDUPONT".
    EXPECT_EQ(f->EditLogin->text(), "");
    EXPECT_EQ(f->EditMDP->text(), "");
    QTest::keyClicks(f->EditLogin, "dupont");
    QTest::keyClicks(f->EditMDP, "s3 cret");
    EXPECT_EQ(f->EditMDP->text(), "s3cret");
    test::SauverImage(*f, "FormAccesEntreprise");
    QTest::mouseClick(f->BitBtnOk, Qt::LeftButton);
  });
  EXPECT_TRUE(ConnecterAccesEntreprise());
  EXPECT_TRUE(ouverteApresEchec);
  EXPECT_EQ(Messages, std::vector<std::string>{"Login ou mot de passe incorrect !"});
  EXPECT_EQ(KELParametre::Lire("/UUID="), "S-9");
  // The address already carries "?cnx=cx", so the UUID from the reply is joined with "&".
  EXPECT_EQ(ParametrageCommun().AdrSrvDonnees, "https://serveur/comptabilite/service?cnx=cx&UUID=S-9");
}

// OK is the default button: Enter in the password runs the login from the keyboard.
TEST_F(FenetreLogin, EntreeDansLeMotDePasse) {
  test::QuandModal([&](QWidget* w) {
    auto* f = qobject_cast<TFormAccesEntreprise*>(w);
    ASSERT_NE(f, nullptr);
    QTest::keyClicks(f->EditLogin, "dupont");
    QTest::keyClicks(f->EditMDP, "s3cret");
    QTest::keyClick(f->EditMDP, Qt::Key_Return);
  });
  EXPECT_TRUE(ConnecterAccesEntreprise());
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(KELParametre::Lire("/UUID="), "S-9");
}

TEST_F(FenetreLogin, TroisEchecsOuAnnulerFermentLApplication) {
  for (bool annuler : {false, true}) {
    SCOPED_TRACE(annuler ? "Annuler" : "trois échecs");
    // Both passes share one fixture: the three messages of the first would otherwise be counted in
    // the cancel pass, which expects none.
    Messages.clear();
    test::QuandModal([&](QWidget* w) {
      auto* f = qobject_cast<TFormAccesEntreprise*>(w);
      ASSERT_NE(f, nullptr);
      if (annuler) {
        QTest::mouseClick(f->BitBtnAnnuler, Qt::LeftButton);
        return;
      }
      // The login is typed again each round because a failure clears it; the third failure closes
      // the window.
      for (int i = 0; i < 3; ++i) {
        QTest::keyClicks(f->EditLogin, "x");
        QTest::mouseClick(f->BitBtnOk, Qt::LeftButton);
      }
    });
    // Starting from 0 makes a normal return, with no EFinProcessus thrown, fail the check for 1.
    int code = 0;
    try {
      ConnecterAccesEntreprise();
    } catch (const EFinProcessus& e) {
      code = e.CodeSortie();
    }
    EXPECT_EQ(code, 1);
    EXPECT_EQ(Messages.size(), annuler ? 0u : 3u);
    EXPECT_FALSE(KELParametre::Existe("/UUID="));
  }
}

}  // namespace
}  // namespace kel
