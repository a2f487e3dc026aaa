// The environment window offscreen on the test's own registry: a rename to an existing name with other case,
// a long name cut in the choice only, deleting a middle environment, the servers checked before a save, and a
// program other than the production menu writing the shown environment back as the default on closing.
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "dossier/U_EnvironnementKEL.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "foundation/KELRegistre.h"
#include "ui/qt/admin/F_AjoutEnvironnement.h"
#include "ui/qt/admin/F_Configuration.h"
#include "ui/qt/admin/F_ConfirmationCopieRepConfig.h"
#include "ui/qt/tests/OutilsEditionsQt.h"

using namespace kel;

namespace {

// Runs TFormConfiguration against environments held in numbered registry keys, 0 to 2 at the
// start, with -1 for the default. The fixture writes the keys, then drops the TEnvironnementKEL
// instance so that the window starts from them. Tests act through the widgets and compare the
// choice list with the keys read back by Valeur. NomExecutableForce sets the program the window
// takes itself to run in, which decides whether environments can be chosen, added or deleted.
// Modal windows are answered from a timer queued before the action that opens them.
std::string Valeur(int n, const char* Nom) {
  return KELRegistre::Lire(HKEY_CURRENT_USER, EnvironnementKELUtils::CheminCleEnvRegistre(n), Nom);
}

class FenetreEnvironnements : public TEspaceTest {
protected:
  FenetreEnvironnements() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    EnvironnementKELUtils::NomExecutableForce() = "MRVMenu";
    Env(0, "Prod");
    Env(1, "Recette");
    Env(2, "Formation");
    KELRegistre::Ecrire(HKEY_CURRENT_USER, EnvironnementKELUtils::CheminCleEnvRegistre(-1), "Libelle", "Prod");
    // This folder differs on purpose from the one in key 0: the default names "Prod", yet a window
    // showing or writing back the wrong key is caught by "/ancien".
    KELRegistre::Ecrire(HKEY_CURRENT_USER, EnvironnementKELUtils::CheminCleEnvRegistre(-1), "WinCommun", "/ancien");
    // Dropped after the last write, otherwise an instance already loaded could keep values from
    // before these keys.
    TEnvironnementKEL::LibererInstance();
  }
  // The dialogue, the forced program name and the instance are shared by the whole process, so
  // they are reset for the next test.
  ~FenetreEnvironnements() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    EnvironnementKELUtils::NomExecutableForce().clear();
    TEnvironnementKEL::LibererInstance();
  }
  // The name also makes the data paths: "Recette" gives "Recette/Commun" and "Recette/Donnees",
  // which are not created here. Programs and reports are shared between the environments.
  void Env(int n, const std::string& Libelle) {
    const std::string cle = EnvironnementKELUtils::CheminCleEnvRegistre(n);
    KELRegistre::Ecrire(HKEY_CURRENT_USER, cle, "Libelle", Libelle);
    KELRegistre::Ecrire(HKEY_CURRENT_USER, cle, "WinProgramme", Chemin("exe"));
    KELRegistre::Ecrire(HKEY_CURRENT_USER, cle, "WinCommun", Chemin(Libelle + "/Commun"));
    KELRegistre::Ecrire(HKEY_CURRENT_USER, cle, "WinLedra", Chemin(Libelle + "/Donnees"));
    KELRegistre::Ecrire(HKEY_CURRENT_USER, cle, "VedOvavo", Chemin("etats"));
    // Filled programs and report folders: saving offers no copy.
    Ecrire("exe/prog.txt", "x");
    Ecrire("etats/etat.txt", "x");
  }
  static std::vector<std::string> Choix(TFormConfiguration& f) {
    std::vector<std::string> r;
    for (int i = 0; i < f.ComboEnvironnement->count(); ++i) r.push_back(f.ComboEnvironnement->itemText(i).toStdString());
    return r;
  }
  // Qt emits activated for a user's choice, not for setCurrentIndex, so the signal is sent by
  // hand, after the index is in place for its handlers.
  static void Choisir(TFormConfiguration& f, int Index) {
    f.ComboEnvironnement->setCurrentIndex(Index);
    emit f.ComboEnvironnement->activated(Index);
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrYes);
};

TEST_F(FenetreEnvironnements, RenommerSansDoublonDeCasse) {
  TFormConfiguration f;
  f.show();
  EXPECT_EQ(Choix(f), (std::vector<std::string>{"Prod", "Recette", "Formation"}));
  EXPECT_EQ(f.LabelNumero->text().toStdString(), "N°: 0");
  EXPECT_TRUE(f.ComboEnvironnement->isEnabled());

  QTest::mouseClick(f.BtnModifier, Qt::LeftButton);
  EXPECT_EQ(f.BtnModifier->text(), "&Annuler");
  f.ComboEnvironnement->lineEdit()->selectAll();
  // "PROD" differs by case alone from "Prod", the name this environment already has, and is still
  // refused as taken; the list and the key both go back to "Prod".
  QTest::keyClicks(f.ComboEnvironnement->lineEdit(), "PROD");
  QTest::mouseClick(f.BtnModifier, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Cet environnement existe déjà !"});
  EXPECT_EQ(Valeur(0, "Libelle"), "Prod");
  EXPECT_EQ(f.ComboEnvironnement->itemText(0), "Prod");
  EXPECT_EQ(f.BtnModifier->text(), "&Modifier");

  // A new name is kept, in the choice and the key.
  QTest::mouseClick(f.BtnModifier, Qt::LeftButton);
  f.ComboEnvironnement->lineEdit()->selectAll();
  QTest::keyClicks(f.ComboEnvironnement->lineEdit(), "Production");
  QTest::mouseClick(f.BtnValider, Qt::LeftButton);
  EXPECT_EQ(Valeur(0, "Libelle"), "Production");
  EXPECT_EQ(Choix(f)[0], "Production");
  f.EstFermetureForcee = true;
}

TEST_F(FenetreEnvironnements, AjoutDUnNomLong) {
  TFormConfiguration f;
  f.show();
  const std::string nom(50, 'N');
  // The click on BtnAjouter does not return until the modal window closes, so its typing is queued
  // first and runs in its event loop.
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<TFormAjoutEnvironnement*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    QTest::keyClicks(d->EditNom, QString::fromStdString(nom));
    QTest::keyClicks(d->EditProgrammes, QString::fromStdString(Chemin("exe")));
    QTest::keyClicks(d->EditRacine, QString::fromStdString(Chemin("neuf")));
    QTest::mouseClick(d->BtnOk, Qt::LeftButton);
  });
  QTest::mouseClick(f.BtnAjouter, Qt::LeftButton);
  EXPECT_EQ(Choix(f).size(), 4u);
  // Of the fifty letters typed, forty appear in the choice, while key 3, the first free number
  // after 0 to 2, keeps the full name.
  EXPECT_EQ(f.ComboEnvironnement->currentText().toStdString(), nom.substr(0, 40));
  EXPECT_EQ(f.LabelNumero->text().toStdString(), "N°: 3");
  EXPECT_EQ(Valeur(3, "Libelle"), nom);
  // The operator gives just a root folder; the commons path is derived from it, "neuf" becoming
  // "neuf/Commun".
  EXPECT_EQ(Valeur(3, "WinCommun"), Chemin("neuf") + "/Commun");
  EXPECT_TRUE(f.NouvelleConfig);

  // Leaving the new environment prepares its commons and offers to fill its empty report folder.
  bool propose = false;
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<TFormConfirmationCopieRepConfig*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    // Proves that the modal window really opened: without this flag, a lambda that had not run
    // would leave its checks silently skipped.
    propose = true;
    // The new environment uses the fixture's "exe" folder, which already holds a file, so the
    // programs are not offered for copying.
    EXPECT_FALSE(d->CheckProgrammes->isVisible());
    EXPECT_TRUE(d->CheckEtats->isVisible());
    QTest::mouseClick(d->BtnNon, Qt::LeftButton);
  });
  Choisir(f, 0);
  EXPECT_TRUE(propose);
  // The No concerned the copy alone: the commons folders are created all the same.
  EXPECT_TRUE(std::filesystem::is_directory(Chemin("neuf/Commun/Base")));
  EXPECT_EQ(f.ComboEnvironnement->currentIndex(), 0);
  f.EstFermetureForcee = true;
}

TEST_F(FenetreEnvironnements, SuppressionDUnEnvironnementDuMilieu) {
  TFormConfiguration f;
  f.show();
  Choisir(f, 0);
  QTest::mouseClick(f.BtnSupprimer, Qt::LeftButton);
  // The active environment is refused outright; a confirmation question would have added a second
  // message.
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Il n'est pas possible de supprimer l'environnement actif !"});
  Choisir(f, 1);
  // The single No serves the first click, and the next one falls back on the default mrYes.
  Reponses->Reponses = {mrNo};
  QTest::mouseClick(f.BtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(Choix(f).size(), 3u);  // No keeps it
  QTest::mouseClick(f.BtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(Choix(f), (std::vector<std::string>{"Prod", "Formation"}));
  // Deleting number 1 moves number 2 down into its key, folders included, and removes key 2. The
  // numbers stay without a gap, so a position in the list still matches its key.
  EXPECT_EQ(Valeur(1, "Libelle"), "Formation");
  EXPECT_EQ(Valeur(1, "WinCommun"), Chemin("Formation/Commun"));
  EXPECT_FALSE(EnvironnementKELUtils::ExisteCleEnvDansBDR(2));
  EXPECT_EQ(f.ComboEnvironnement->currentIndex(), 1);
  EXPECT_EQ(f.EditCommun->text().toStdString(), Chemin("Formation/Commun"));
  f.EstFermetureForcee = true;
}

TEST_F(FenetreEnvironnements, ServeursControlesAvantEnregistrement) {
  Env(0, "Prod");
  KELRegistre::Ecrire(HKEY_CURRENT_USER, EnvironnementKELUtils::CheminCleEnvRegistre(0), "DocoraServeur", "srv");
  KELRegistre::Ecrire(HKEY_CURRENT_USER, EnvironnementKELUtils::CheminCleEnvRegistre(0), "DocoraBase", "base");
  // These values were added after the fixture's own release, so the instance is dropped again
  // before the window is built.
  TEnvironnementKEL::LibererInstance();
  TFormConfiguration f;
  f.show();
  QTest::mouseClick(f.BtnModifier, Qt::LeftButton);
  ASSERT_FALSE(f.EditSrvCommuns->isReadOnly());
  QTest::keyClicks(f.EditSrvCommuns, "srv-sql");
  EXPECT_TRUE(f.BtnValider->isEnabled());
  QTest::mouseClick(f.BtnValider, Qt::LeftButton);
  // A server for the commons without one for the dossiers blocks the save: the focus goes to the
  // missing field and the key stays empty.
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Le Serveur SQL des dossiers n'est pas renseigné !"});
  EXPECT_EQ(f.focusWidget(), f.EditSrvDossiers);
  EXPECT_EQ(Valeur(0, "WinAdrSrvDonnees"), "");

  // A bad folder costs its own field: the message names it and nothing is written.
  f.EditSrvCommuns->clear();
  // The commons server is emptied first, or the missing dossiers server would refuse the save
  // again and hide the folder check.
  f.EditTransfert->setText("serveur\\transfert");
  QTest::mouseClick(f.BtnValider, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages.back(), "Le chemin spécifié n'est pas valide (serveur\\transfert) !");
  EXPECT_EQ(f.focusWidget(), f.EditTransfert);
  // This field also takes a network address with a port, which is not a folder path, and the save
  // goes through.
  f.EditTransfert->setText("192.168.0.12:4000");
  QTest::mouseClick(f.BtnValider, Qt::LeftButton);
  EXPECT_EQ(Valeur(0, "WinTransfert"), "192.168.0.12:4000");
  EXPECT_FALSE(f.BtnValider->isEnabled());
  f.EstFermetureForcee = true;
}

TEST_F(FenetreEnvironnements, AutreProgrammeEcritLeDefautEnFermant) {
  // Replaces the fixture's "MRVMenu" before the window is built, so that it opens with the choice
  // locked and the add and delete buttons hidden.
  EnvironnementKELUtils::NomExecutableForce() = "Compta";
  TFormConfiguration f;
  f.show();
  EXPECT_FALSE(f.ComboEnvironnement->isEnabled());
  EXPECT_FALSE(f.BtnAjouter->isVisible());
  EXPECT_FALSE(f.BtnSupprimer->isVisible());
  EXPECT_EQ(f.EditCommun->text().toStdString(), Chemin("Prod/Commun"));
  // No forced closing here: the ordinary close is what replaces "/ancien" in the default key and
  // creates the commons folder.
  f.close();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(Valeur(-1, "WinCommun"), Chemin("Prod/Commun"));
  EXPECT_TRUE(std::filesystem::is_directory(Chemin("Prod/Commun/Base")));
}

}  // namespace
