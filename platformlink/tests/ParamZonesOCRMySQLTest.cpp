// The copy of the firm's recognition keywords to its web copy of the accounting commons, on the test run's
// MariaDB server: the table made anew whatever it held, every local row once, texts with quotes and
// backslashes kept as they are, a second closing after changes, and no copy without the client component.
#include <gtest/gtest.h>

#include "data/U_KELTable.h"
#include "data/engines/tests/MySQLBaseTest.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/ServeurCopiesTest.h"
#include "foundation/KelMessageDlg.h"
#include "platformlink/U_ParamZonesOCR.h"

namespace kel {
namespace {

// The message box's window: records the texts and answers yes.
class TDialogueOui : public IDialogueStandard {
public:
  int Executer(const std::string& message, TMsgDlgType, TMsgDlgButtons, int) override {
    Messages.push_back(message);
    return mrYes;
  }
  std::vector<std::string> Messages;
};

class ParamZonesOCRWeb : public TDossierOuvertTest {
protected:
  ParamZonesOCRWeb() {
    if (!TServeurTest::Lire().Present()) return;
    Brute = ConnexionBrute();
    Brute->Executer("DROP DATABASE IF EXISTS C_COMPTA");
    Brute->Executer("CREATE DATABASE C_COMPTA CHARACTER SET latin1");
    // What an older copy left: another structure and a stale row.
    ConnexionBrute("C_COMPTA")->Executer("CREATE TABLE roxa (RO_TYPE varchar(10), RO_VALEUR varchar(5))");
    ConnexionBrute("C_COMPTA")->Executer("INSERT INTO roxa VALUES ('HT', 'VIEUX')");
    test::CopiesSurServeurTest();
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Dialogue);
    ParametrageCommun().QuibClientSQLServeur = "serveur-quib";
    DataModuleBDDCommun().EnregCabinet().CAB_QUIB_CLIENT = 'O';
    Sql("DELETE FROM ROXA", "DB_C_COMPTA");
  }
  void SetUp() override { ASSERT_TRUE(TServeurTest::Lire().Present()) << "serveur MariaDB de test absent"; }
  ~ParamZonesOCRWeb() override {
    Compta().FermerCommun();
    DefinirServicesInitBDD({});
    KelMessageDlg::DefinirDialogue(nullptr);
    if (Brute) Brute->Executer("DROP DATABASE IF EXISTS C_COMPTA");
  }
  std::vector<std::string> RoxaWeb() {
    std::vector<std::string> r;
    for (const auto& ligne :
         ConnexionBrute("C_COMPTA")->Ouvrir("SELECT RO_TYPE, RO_VALEUR FROM roxa ORDER BY RO_TYPE, RO_VALEUR").Lignes)
      r.push_back(ligne[0].value_or("NULL") + "|" + ligne[1].value_or("NULL"));
    return r;
  }
  std::unique_ptr<TMySQLDatabase> Brute;
  std::shared_ptr<TDialogueOui> Dialogue = std::make_shared<TDialogueOui>();
};

TEST_F(ParamZonesOCRWeb, CopieRefaiteALaFermeture) {
  TParamZonesOCR p;
  p.ChargerListe(3);
  ASSERT_TRUE(p.AjouterObjet(std::string("total ttc")));
  ASSERT_TRUE(p.AjouterObjet(std::string("net\"a\\payer")));
  p.ChargerListe(0);
  ASSERT_TRUE(p.AjouterObjet(std::string("facture n°")));
  p.ChargerListe(3);
  p.Fermer();
  EXPECT_TRUE(Dialogue->Messages.empty()) << Dialogue->Messages.front();
  EXPECT_EQ(RoxaWeb(), (std::vector<std::string>{"PIECE|FACTUREN°", "TTC|NET\"A\\PAYER", "TTC|TOTALTTC"}));
  // The window's list is as it was.
  EXPECT_TRUE(p.TableROXA().Filtered());
  EXPECT_EQ(p.TableROXA().RecordCount(), 2);

  // A second closing after a deletion: the copy holds the local rows once each.
  ASSERT_TRUE(p.SupprimerObjet());
  Dialogue->Messages.clear();
  p.Fermer();
  EXPECT_TRUE(Dialogue->Messages.empty());
  EXPECT_EQ(RoxaWeb().size(), 2u);
  const auto colonnes = ConnexionBrute("C_COMPTA")->Ouvrir(
      "SELECT COLUMN_NAME FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = 'C_COMPTA' AND TABLE_NAME = 'roxa' "
      "ORDER BY ORDINAL_POSITION");
  ASSERT_EQ(colonnes.Lignes.size(), 3u);
  EXPECT_EQ(colonnes.Lignes[2][0].value_or(""), "MI_ID");
}

TEST_F(ParamZonesOCRWeb, SansClientQuibLaCopieNeChangePas) {
  DataModuleBDDCommun().EnregCabinet().CAB_QUIB_CLIENT = 'N';
  TParamZonesOCR p;
  p.ChargerListe(1);
  ASSERT_TRUE(p.AjouterObjet(std::string("total ht")));
  p.Fermer();
  EXPECT_EQ(RoxaWeb(), std::vector<std::string>{"HT|VIEUX"});
  EXPECT_TRUE(Dialogue->Messages.empty());
}

}  // namespace
}  // namespace kel
