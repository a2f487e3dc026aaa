// The portal VAT returns window offscreen over a real dossier and an HTTPS service in the process: what the
// window shows, the fetch its keys and OK run, the login kept in the dossier, a period refused with the window
// left open, and closing without request.
#include <QTest>

#include <gtest/gtest.h>

#include <mutex>
#include <nlohmann/json.hpp>

#include "data/remote/web/TWebPostService.h"
#include "data/remote/web/tests/ServeurHttpsTest.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestion.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/KELCryptage.h"
#include "foundation/KELRegistre.h"
#include "ui/KELModal.h"
#include "ui/qt/tests/OutilsQt.h"
#include "vat/qt/F_RecupTva.h"
#include "vat/returns/ConnexionSCRAP.h"

namespace kel {
namespace {

// Runs each window through its own ExecuterModal, so ObtenirJSONTva blocks on a live window that
// the QuandModal callback can drive.
class TExecuteurFenetres : public IExecuteurModal {
public:
  int Executer(IFormeModale& Forme) override { return Forme.ExecuterModal(); }
};

class FenetreRecupTva : public TDossierOuvertTest {
protected:
  // The order matters: the routes are set before Demarrer, and the port is read for the registry
  // only once the server runs.
  FenetreRecupTva() {
    TWebPostService::DefinirFichierCAParDefaut(test::CertificatsTest().CA);
    Serveur.Serveur().Post("/Authentifier", [](const httplib::Request&, httplib::Response& r) { r.set_content("J1", "text/plain"); });
    Serveur.Serveur().Post("/Scraping/TVA", [this](const httplib::Request& q, httplib::Response& r) {
      // httplib runs handlers on its own threads, so the lock guards Corps. One entry is added per
      // request, which lets the tests count fetches as well as read them.
      std::lock_guard<std::mutex> v(Verrou);
      Corps.push_back(q.body);
      r.set_content(R"([{"Type":"3310CA3"}])", "application/json");
    });
    Serveur.Demarrer();
    KELRegistre::Ecrire(HKEY_LOCAL_MACHINE, CleReglagesScrapingTVA, "Serveur", "localhost:" + std::to_string(Serveur.Port()));
    ParametreCabinet("CAB_LOG_SCRAP", "CABINET1");
    ParametreCabinet("CAB_MDP_SCRAP", BrouillerMotDePasse("pw", CleMotDePasseCollaborateur, false));
    // An earlier login, which the window must show first and the fetch must then replace.
    Parametre("PAR_LOG_SCRAP", "ANCIEN");
    DataModuleBDDCommun().EnregDossier().DOS_SIREN = "732829320";
    KELModal::DefinirExecuteur(std::make_shared<TExecuteurFenetres>());
  }
  // The executor and the default CA file are static and would leak into later tests. The server is
  // stopped here because Corps and Verrou, declared after it, are destroyed before it, and a late
  // handler would still use them.
  ~FenetreRecupTva() override {
    KELModal::DefinirExecuteur(nullptr);
    Serveur.Arreter();
    TWebPostService::DefinirFichierCAParDefaut("");
  }
  test::TServeurHttpTest Serveur;
  std::mutex Verrou;
  std::vector<std::string> Corps;
};

TEST_F(FenetreRecupTva, SaisieEtRecuperation) {
  bool resteOuverte = false;
  // Set before ObtenirJSONTva, which returns only once the window is closed. The callback runs
  // inside that call, so capturing the local flag by reference holds.
  test::QuandModal([&](QWidget* w) {
    auto* f = qobject_cast<TFormRecupTva*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->LabelSiren->text(), "Siren: 732829320");
    EXPECT_EQ(f->EditIdentifiantDGFIP->text(), "ANCIEN");
    EXPECT_EQ(f->EditMotDePasseDGFIP->FEditMDP->echoMode(), QLineEdit::Password);
    // Without the selection the keys would be added to "ANCIEN" instead of replacing it.
    f->EditIdentifiantDGFIP->selectAll();
    QTest::keyClicks(f->EditIdentifiantDGFIP, "SOCIETE-1");
    // The quote checks the escaping in the JSON body, which is parsed back below.
    QTest::keyClicks(f->EditMotDePasseDGFIP->FEditMDP, "mot\"passe");
    f->EditDateDebut->setFocus();
    // Typing starts at the first position and the field supplies the slashes: 01012024 reads
    // 01/01/2024 and is sent as 20240101.
    f->EditDateDebut->setCursorPosition(0);
    QTest::keyClicks(f->EditDateDebut, "01012024");
    f->EditDateFin->setFocus();
    f->EditDateFin->setCursorPosition(0);
    QTest::keyClicks(f->EditDateFin, "3103202");  // one digit short
    QTest::mouseClick(f->BitBtnOk, Qt::LeftButton);
    resteOuverte = f->isVisible();
    // The refusal must not clear what was typed, since the second OK sends this same password.
    EXPECT_EQ(f->EditMotDePasseDGFIP->Valeur(), "mot\"passe");
    f->EditDateFin->setFocus();
    f->EditDateFin->setCursorPosition(0);
    QTest::keyClicks(f->EditDateFin, "31032024");
    EXPECT_EQ(f->EditDateFin->text(), "31/03/2024");
    test::SauverImage(*f, "FormRecupTva");
    QTest::keyClick(f->BitBtnOk, Qt::Key_Space);
  });
  EXPECT_EQ(TFormRecupTva::ObtenirJSONTva(), R"([{"Type":"3310CA3"}])");
  EXPECT_TRUE(resteOuverte);
  EXPECT_EQ(Messages, std::vector<std::string>{"La date de fin de période n'est pas valide !"});
  // OK was pressed twice but one body arrived: the refused period sent nothing.
  ASSERT_EQ(Corps.size(), 1u);
  const auto corps = nlohmann::json::parse(Corps[0]);
  EXPECT_EQ(corps.at("LoginDGFIP"), "SOCIETE-1");
  EXPECT_EQ(corps.at("PassWordDGFIP"), "mot\"passe");
  EXPECT_EQ(corps.at("DateDeb"), "20240101");
  EXPECT_EQ(corps.at("DateFin"), "20240331");
  // The login is kept in the dossier, the password nowhere.
  EXPECT_EQ(Lignes("SELECT PAR_LOG_SCRAP FROM PARAMETRE_COMPTA"), std::vector<std::string>{"SOCIETE-1"});
  // The open table must show the new login too, not just the database row.
  EXPECT_EQ(Compta().TablePARAMETRE()->FieldByName("PAR_LOG_SCRAP").AsString(), "SOCIETE-1");
}

TEST_F(FenetreRecupTva, FermerSansRequete) {
  test::QuandModal([](QWidget* w) {
    auto* f = qobject_cast<TFormRecupTva*>(w);
    ASSERT_NE(f, nullptr);
    QTest::mouseClick(f->BitBtnFermer, Qt::LeftButton);
  });
  EXPECT_EQ(TFormRecupTva::ObtenirJSONTva(), "");
  EXPECT_TRUE(Corps.empty());
}

}  // namespace
}  // namespace kel
