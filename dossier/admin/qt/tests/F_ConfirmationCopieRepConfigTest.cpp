// The folder-copy dialog offscreen on the test's own environments: the delivered content of an up-to-date
// reference copied with its bar at 100%, a reference without its markers refused, a reference equal to the
// destination copying nothing yet reporting success, and the personalised layouts following their box.
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "dossier/U_EnvironnementKEL.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "foundation/KELRegistre.h"
#include "dossier/admin/qt/F_ConfirmationCopieRepConfig.h"
#include "ui/qt/tests/OutilsEditionsQt.h"

using namespace kel;

namespace {

class CopieRepertoires : public TEspaceTest {
protected:
  CopieRepertoires() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    Env(0, "Prod", "prod");
    Env(1, "Recette", "recette");
    KELRegistre::Ecrire(HKEY_CURRENT_USER, EnvironnementKELUtils::CheminCleEnvRegistre(-1), "Libelle", "Prod");
    TEnvironnementKEL::LibererInstance();
  }
  ~CopieRepertoires() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    TEnvironnementKEL::LibererInstance();
  }
  void Env(int n, const std::string& Libelle, const std::string& Rep) {
    const std::string cle = EnvironnementKELUtils::CheminCleEnvRegistre(n);
    KELRegistre::Ecrire(HKEY_CURRENT_USER, cle, "Libelle", Libelle);
    KELRegistre::Ecrire(HKEY_CURRENT_USER, cle, "WinProgramme", Chemin(Rep + "/exe"));
    KELRegistre::Ecrire(HKEY_CURRENT_USER, cle, "VedOvavo", Chemin(Rep + "/etats"));
    KELRegistre::Ecrire(HKEY_CURRENT_USER, cle, "WinCommun", Chemin(Rep + "/commun"));
  }
  // Shows the dialog for environment "Recette", lets Agir act on it, and closes it if it stays open.
  int Executer(TFormConfirmationCopieRepConfig& d, const std::function<void()>& Agir) {
    d.LibelleEnvEnCours = "Recette";
    d.EstRepExeACopier = d.EstRepEtatsACopier = true;
    d.RepProgrammeDest = Chemin("recette/exe");
    d.RepEtatsDest = Chemin("recette/etats");
    d.RepCommunsDest = Chemin("recette/commun");
    QTimer::singleShot(0, [&] {
      Agir();
      if (d.isVisible()) d.reject();
    });
    return d.ShowModal();
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_F(CopieRepertoires, LivraisonCopieeDepuisLaReference) {
  TFormConfirmationCopieRepConfig d;
  // Without its markers the reference cannot be used.
  EXPECT_EQ(Executer(d, [&] {
              EXPECT_EQ(d.ComboReference->count(), 1);  // the environment being filled is not offered
              EXPECT_FALSE(d.BtnOui->isEnabled());
              EXPECT_TRUE(d.LabelMiseAJour->isVisible());
            }),
            QDialog::Rejected);

  Ecrire("prod/exe/livraison.kel", "*\r\n\r\nBase\r\n");
  Ecrire("prod/exe/prog.bin", "p");
  Ecrire("prod/exe/Base/C_COMMUN.MDB", "b");
  Ecrire("prod/etats/livraison.kel", "modele*.qr\r\n");
  Ecrire("prod/etats/modele.qr", "m");
  Ecrire("prod/etats/perso.qr", "perso");
  EXPECT_EQ(Executer(d, [&] {
              EXPECT_TRUE(d.BtnOui->isEnabled());
              d.CheckEtats->click();
              EXPECT_FALSE(d.CheckEtatsPerso->isChecked());  // follows the report box
              d.CheckEtats->click();
              QTest::mouseClick(d.BtnOui, Qt::LeftButton);
            }),
            QDialog::Accepted);
  EXPECT_EQ(Reponses->Messages.back(), "La copie s'est bien effectuée");
  EXPECT_EQ(d.Barre->text(), "100%");
  EXPECT_EQ(Lire(Chemin("recette/exe/prog.bin")), "p");
  EXPECT_EQ(Lire(Chemin("recette/exe/Base/C_COMMUN.MDB")), "b");
  EXPECT_TRUE(std::filesystem::exists(Chemin("recette/exe/livraison.kel")));
  // Delivered layouts only: the personalised one stays behind.
  EXPECT_EQ(Lire(Chemin("recette/etats/modele.qr")), "m");
  EXPECT_FALSE(std::filesystem::exists(Chemin("recette/etats/perso.qr")));
}

TEST_F(CopieRepertoires, ReferenceEgaleALaDestination) {
  Ecrire("prod/exe/livraison.kel", "*\r\n");
  Ecrire("prod/exe/prog.bin", "p");
  Ecrire("prod/etats/livraison.kel", "*\r\n");
  TFormConfirmationCopieRepConfig d;
  d.LibelleEnvEnCours = "Recette";
  d.EstRepExeACopier = true;
  d.RepProgrammeDest = Chemin("prod/exe/");
  QTimer::singleShot(0, [&] { QTest::mouseClick(d.BtnOui, Qt::LeftButton); });
  EXPECT_EQ(d.ShowModal(), QDialog::Accepted);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"La copie s'est bien effectuée"});
  EXPECT_EQ(Lire(Chemin("prod/exe/prog.bin")), "p");
}

}  // namespace
