// The environment window offscreen on the test's own registry: a rename to an existing name with other case,
// a long name cut in the choice only, deleting a middle environment, the servers checked before a save, and a
// program other than the production menu writing the shown environment back as the default on closing.
#include <QApplication>
#include <QFileDialog>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/LancementProgrammes.h"
#include "dossier/U_EnvironnementKEL.h"
#include "dossier/U_UtilsGestion.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "foundation/KELRegistre.h"
#include "dossier/admin/qt/F_AjoutEnvironnement.h"
#include "dossier/admin/qt/F_Configuration.h"
#include "dossier/admin/qt/F_ConfirmationCopieRepConfig.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

using namespace kel;

namespace {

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
    KELRegistre::Ecrire(HKEY_CURRENT_USER, EnvironnementKELUtils::CheminCleEnvRegistre(-1), "WinCommun", "/ancien");
    TEnvironnementKEL::LibererInstance();
  }
  ~FenetreEnvironnements() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    EnvironnementKELUtils::NomExecutableForce().clear();
    TEnvironnementKEL::LibererInstance();
  }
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
  test::QuandModal([&](QWidget* w) {
    auto* d = qobject_cast<TFormAjoutEnvironnement*>(w);
    ASSERT_NE(d, nullptr);
    QTest::keyClicks(d->EditNom, QString::fromStdString(nom));
    QTest::keyClicks(d->EditProgrammes, QString::fromStdString(Chemin("exe")));
    QTest::keyClicks(d->EditRacine, QString::fromStdString(Chemin("neuf")));
    QTest::mouseClick(d->BtnOk, Qt::LeftButton);
  });
  QTest::mouseClick(f.BtnAjouter, Qt::LeftButton);
  EXPECT_EQ(Choix(f).size(), 4u);
  EXPECT_EQ(f.ComboEnvironnement->currentText().toStdString(), nom.substr(0, 40));
  EXPECT_EQ(f.LabelNumero->text().toStdString(), "N°: 3");
  EXPECT_EQ(Valeur(3, "Libelle"), nom);
  EXPECT_EQ(Valeur(3, "WinCommun"), Chemin("neuf") + "/Commun");
  EXPECT_TRUE(f.NouvelleConfig);

  // Leaving the new environment prepares its commons and offers to fill its empty report folder.
  bool propose = false;
  test::QuandModal([&](QWidget* w) {
    auto* d = qobject_cast<TFormConfirmationCopieRepConfig*>(w);
    ASSERT_NE(d, nullptr);
    propose = true;
    EXPECT_FALSE(d->CheckProgrammes->isVisible());
    EXPECT_TRUE(d->CheckEtats->isVisible());
    QTest::mouseClick(d->BtnNon, Qt::LeftButton);
  });
  Choisir(f, 0);
  EXPECT_TRUE(propose);
  EXPECT_TRUE(std::filesystem::is_directory(Chemin("neuf/Commun/Base")));
  EXPECT_EQ(f.ComboEnvironnement->currentIndex(), 0);
  f.EstFermetureForcee = true;
}

TEST_F(FenetreEnvironnements, SuppressionDUnEnvironnementDuMilieu) {
  TFormConfiguration f;
  f.show();
  Choisir(f, 0);
  QTest::mouseClick(f.BtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Il n'est pas possible de supprimer l'environnement actif !"});
  Choisir(f, 1);
  Reponses->Reponses = {mrNo};
  QTest::mouseClick(f.BtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(Choix(f).size(), 3u);  // No keeps it
  QTest::mouseClick(f.BtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(Choix(f), (std::vector<std::string>{"Prod", "Formation"}));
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
  TEnvironnementKEL::LibererInstance();
  TFormConfiguration f;
  f.show();
  QTest::mouseClick(f.BtnModifier, Qt::LeftButton);
  ASSERT_FALSE(f.EditSrvCommuns->isReadOnly());
  QTest::keyClicks(f.EditSrvCommuns, "srv-sql");
  EXPECT_TRUE(f.BtnValider->isEnabled());
  QTest::mouseClick(f.BtnValider, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Le Serveur SQL des dossiers n'est pas renseigné !"});
  EXPECT_EQ(f.focusWidget(), f.EditSrvDossiers);
  EXPECT_EQ(Valeur(0, "WinAdrSrvDonnees"), "");

  // A bad folder costs its own field: the message names it and nothing is written.
  f.EditSrvCommuns->clear();
  f.EditTransfert->setText("serveur\\transfert");
  QTest::mouseClick(f.BtnValider, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages.back(), "Le chemin spécifié n'est pas valide (serveur\\transfert) !");
  EXPECT_EQ(f.focusWidget(), f.EditTransfert);
  f.EditTransfert->setText("192.168.0.12:4000");
  QTest::mouseClick(f.BtnValider, Qt::LeftButton);
  EXPECT_EQ(Valeur(0, "WinTransfert"), "192.168.0.12:4000");
  EXPECT_FALSE(f.BtnValider->isEnabled());
  f.EstFermetureForcee = true;
}

// The shared defaults: saved into the commons folder with its message; brought back only after the question, then
// the default environment shown on the production tab.
TEST_F(FenetreEnvironnements, ParametrageParDefautPartage) {
  std::filesystem::create_directories(Chemin("Prod/Commun"));
  TFormConfiguration f;
  f.show();
  f.Onglets->setCurrentWidget(f.OngletPreferences);
  ASSERT_TRUE(f.PanneauParamDefaut->isVisible());
  QTest::mouseClick(f.BtnDefinirDefaut, Qt::LeftButton);
  const std::string fichier = Chemin("Prod/Commun/Configuration_repertoires.cfg");
  ASSERT_TRUE(std::filesystem::exists(fichier));
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Enregistrement terminé dans le répertoire \"" + Chemin("Prod/Commun") + "\"."});
  Env(1, "Changee");
  TEnvironnementKEL::LibererInstance();
  Reponses->Messages.clear();
  Reponses->Reponses = {mrNo};
  QTest::mouseClick(f.BtnReprendreDefaut, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages,
            std::vector<std::string>{"Attention cette manipulation va remplacer les configurations existantes par celles qui ont été "
                                     "définies par défaut dans le fichier \"" + fichier + "\"\r\nVoulez-vous continuer ?"});
  EXPECT_EQ(Valeur(1, "Libelle"), "Changee");
  Reponses->Messages.clear();
  Reponses->Reponses = {mrYes};
  QTest::mouseClick(f.BtnReprendreDefaut, Qt::LeftButton);
  EXPECT_EQ(Valeur(1, "Libelle"), "Recette");
  EXPECT_EQ(Reponses->Messages.back(), "Récupération terminée.");
  EXPECT_EQ(f.Onglets->currentWidget(), f.OngletProduction);
  EXPECT_EQ(f.ComboEnvironnement->currentText().toStdString(), "Prod");
  f.EstFermetureForcee = true;
}

// Without the firm-client database the SQL servers' signs and the Praxova tab's note say so; the production menu
// points to where the firm-client database is changed; the background "..." chooses a picture file.
TEST_F(FenetreEnvironnements, SignesPraxovaEtFondDEcran) {
  TFormConfiguration f;
  f.show();
  f.Onglets->setCurrentWidget(f.OngletPraxova);
  EXPECT_TRUE(f.LabelPraxovaInactif->isVisible());
  EXPECT_TRUE(f.SignePraxova->isVisible());
  f.Onglets->setCurrentWidget(f.OngletProduction);
  EXPECT_FALSE(f.SigneSrvCommuns->isVisible());
  QTest::mouseClick(f.BtnModifier, Qt::LeftButton);
  EXPECT_TRUE(f.SigneSrvCommuns->isVisible());
  EXPECT_EQ(f.SigneSrvDossiers->toolTip().toStdString(),
            "Pour accéder à cette zone vous devez renseigner le serveur et la base de l'onglet \"Praxova\".");
  f.EditServeurPraxova->setText("srv");
  f.EditBasePraxova->setText("base");
  emit f.EditBasePraxova->editingFinished();
  EXPECT_FALSE(f.SigneSrvCommuns->isVisible());
  f.Onglets->setCurrentWidget(f.OngletPraxova);
  EXPECT_FALSE(f.LabelPraxovaInactif->isVisible());
  QStringList filtres;
  bool fichier = false;
  test::QuandModal([&](QWidget* w) {
    if (auto* d = qobject_cast<QFileDialog*>(w)) {
      filtres = d->nameFilters();
      fichier = d->fileMode() == QFileDialog::ExistingFile;
    }
    w->close();
  });
  f.findChild<QPushButton*>("XPBitBtnImageFond")->click();
  EXPECT_TRUE(fichier);
  EXPECT_EQ(filtres, (QStringList{"Bitmaps (*.bmp)", "JPEG (*.jpg)"}));
  f.EstFermetureForcee = true;
}

TEST_F(FenetreEnvironnements, AutreProgrammeEcritLeDefautEnFermant) {
  EnvironnementKELUtils::NomExecutableForce() = "Compta";
  TFormConfiguration f;
  f.show();
  EXPECT_FALSE(f.ComboEnvironnement->isEnabled());
  EXPECT_FALSE(f.BtnAjouter->isVisible());
  EXPECT_FALSE(f.BtnSupprimer->isVisible());
  EXPECT_EQ(f.EditCommun->text().toStdString(), Chemin("Prod/Commun"));
  f.close();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(Valeur(-1, "WinCommun"), Chemin("Prod/Commun"));
  EXPECT_TRUE(std::filesystem::is_directory(Chemin("Prod/Commun/Base")));
}

// Closed again untouched, by "&Fermer", Escape or the close box, once the default holds the shown environment:
// the settings file stays as it was, byte for byte.
TEST_F(FenetreEnvironnements, FermeeSansChangementLaisseLesReglages) {
  const auto octets = [] {
    std::ifstream in(TStockRegistre::CheminFichier(HKEY_CURRENT_USER), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  for (const char* programme : {"MRVMenu", "Compta"}) {
    EnvironnementKELUtils::NomExecutableForce() = programme;
    {
      TFormConfiguration f;
      f.show();
      f.close();
    }
    const std::string avant = octets();
    ASSERT_FALSE(avant.empty());
    for (int sortie = 0; sortie < 3; ++sortie) {
      TFormConfiguration f;
      f.show();
      if (sortie == 0) QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
      else if (sortie == 1) QTest::keyClick(&f, Qt::Key_Escape);
      else f.close();
      EXPECT_FALSE(f.isVisible()) << programme << " " << sortie;
      EXPECT_EQ(octets(), avant) << programme << " " << sortie;
    }
  }
}

// The news boxes read their stored choice (shown when missing) and write it at once, locked while the
// environment may be modified but is not; the zoom buttons step the stored zoom and the window's width,
// hidden in the accounting application; "Activer KEL GED" shows the document store's panel only once its
// program is found.
TEST_F(FenetreEnvironnements, ActualitesZoomEtProgrammeGED) {
  KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\ZozIvedid\\KelNotification", "MontrerAuLancement", "FAUX");
  const auto actualites = [](const char* Programme) {
    return KELRegistre::Lire(HKEY_CURRENT_USER, std::string("Software\\VELTA-ROMIS\\") + Programme + "\\KelNotification",
                             "MontrerAuLancement");
  };
  const TAppli avant = AppliEnCours();
  AppliEnCours() = {};  // the production menu works as no application
  {
    TFormConfiguration f;
    f.show();
    EXPECT_FALSE(f.CheckActuCompta->isChecked());
    EXPECT_TRUE(f.CheckActuPaie->isChecked());  // nothing stored yet
    EXPECT_FALSE(f.CheckActuCompta->isEnabled());
    QTest::mouseClick(f.BtnModifier, Qt::LeftButton);
    ASSERT_TRUE(f.CheckActuCompta->isEnabled());
    f.CheckActuCompta->click();
    f.CheckActuPaie->click();
    EXPECT_EQ(actualites("ZozIvedid") + "|" + actualites("MrvPaie"), "VRAI|FAUX");

    ASSERT_FALSE(f.PanneauZoom->isHidden());
    EXPECT_EQ(f.LabelZoom->text(), "(100 %)");
    QTest::mouseClick(f.BtnZoomPlus, Qt::LeftButton);
    EXPECT_EQ(f.LabelZoom->text(), "(110 %)");
    EXPECT_EQ(f.width(), 560 * 106 / 96);
    QTest::mouseClick(f.BtnZoomNormal, Qt::LeftButton);
    EXPECT_EQ(f.LabelZoom->text(), "(100 %)");
    EXPECT_EQ(f.width(), 560);

    // No client component: the program is not found, the checks say so and the panel stays hidden.
    f.CheckGED->click();
    ASSERT_FALSE(Reponses->Messages.empty());
    EXPECT_TRUE(Reponses->Messages.back().starts_with("Le répertoire d'installation de Docora n'est pas défini.\r\n"))
        << Reponses->Messages.back();
    EXPECT_TRUE(f.PanneauGED->isHidden());
    f.CheckGED->click();
    KELRegistre::Ecrire(HKEY_LOCAL_MACHINE, CleRegistreClientSQL, "REPINST", Chemin("client"));
    Ecrire(std::string("client/") + ExecutableClientSQL, "x");
    Ecrire("client/Docora.exe", "x");
    f.CheckGED->click();
    EXPECT_FALSE(f.PanneauGED->isHidden());
    EXPECT_EQ(f.EditCheminGED->text().toStdString(), Chemin("client"));
    f.EstFermetureForcee = true;
  }
  KELRegistre::Ecrire(HKEY_LOCAL_MACHINE, CleRegistreClientSQL, "REPINST", "");
  RepertoireExecutablesGED(true);

  AppliEnCours() = {aCompta};
  TFormConfiguration compta;
  EXPECT_TRUE(compta.PanneauZoom->isHidden());
  compta.EstFermetureForcee = true;
  AppliEnCours() = avant;
}

// No configuration file and no environment: the commons' start-up opens the environment window, and the
// environment it leaves as the default one is the configuration the start-up then reads.
// The suite's hidden-options key with Ctrl, not a fixed one, shows the DOS tab and the firm-code box.
// A packaged suite: the scan folder's row shown, the report-layout and images rows hidden until the hidden-options
// key, the programs folder neither mandatory nor typed, and saved without one.
TEST_F(FenetreEnvironnements, SuiteEmpaquetee) {
  KELRegistre::Ecrire(HKEY_LOCAL_MACHINE, "SOFTWARE\\Praxova", "MSIX", "OUI");
  KELRegistre::Ecrire(HKEY_CURRENT_USER, EnvironnementKELUtils::CheminCleEnvRegistre(0), "WinProgramme", "");
  TEnvironnementKEL::LibererInstance();
  TFormConfiguration f;
  f.show();
  f.BtnAvance->setChecked(true);
  EXPECT_TRUE(f.EditTresquin->isVisibleTo(&f));
  EXPECT_FALSE(f.EditEtats->isVisibleTo(&f));
  EXPECT_FALSE(f.EditImages->isVisibleTo(&f));
  EXPECT_EQ(f.LabelProgrammes->text(), QString::fromUtf8("Répertoire des programmes"));
  QTest::mouseClick(f.BtnModifier, Qt::LeftButton);
  EXPECT_TRUE(f.EditProgramme->isReadOnly());
  EXPECT_FALSE(f.EditCommun->isReadOnly());
  f.EditCommun->setText(QString::fromStdString(Chemin("Prod/Commun2")));
  bool copieProposee = false;  // the package brings its programs: no copy is offered
  test::QuandModal([&](QWidget* w) {
    copieProposee = true;
    if (auto* d = qobject_cast<TFormConfirmationCopieRepConfig*>(w)) QTest::mouseClick(d->BtnNon, Qt::LeftButton);
  });
  QTest::mouseClick(f.BtnValider, Qt::LeftButton);
  EXPECT_FALSE(copieProposee);
  for (const std::string& m : Reponses->Messages) EXPECT_EQ(m.find("obligatoires"), std::string::npos) << m;
  EXPECT_EQ(Valeur(0, "WinCommun"), Chemin("Prod/Commun2"));
  QTest::keyClick(&f, static_cast<Qt::Key>(Qt::Key_F1 + (ToucheParametresCaches() - 112)), Qt::ControlModifier);
  EXPECT_TRUE(f.EditEtats->isVisibleTo(&f));
  EXPECT_TRUE(f.EditImages->isVisibleTo(&f));
  f.EstFermetureForcee = true;

  // Not packaged: the other way round.
  KELRegistre::Ecrire(HKEY_LOCAL_MACHINE, "SOFTWARE\\Praxova", "MSIX", "");
  TFormConfiguration g;
  g.show();
  g.BtnAvance->setChecked(true);
  EXPECT_TRUE(g.EditEtats->isVisibleTo(&g));
  EXPECT_FALSE(g.EditTresquin->isVisibleTo(&g));
  g.EstFermetureForcee = true;
}

// The program-specific folder takes only an existing folder (or none), the refusal said; the hints stay 10 s.
TEST_F(FenetreEnvironnements, RepertoireSpecifiqueValideEtAides) {
  TFormConfiguration f;
  f.UserAdmin = true;
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  EXPECT_EQ(f.EditTemporaire->toolTipDuration(), 10000);
  QTest::mouseClick(f.BtnModifier, Qt::LeftButton);
  ASSERT_FALSE(f.EditProgrammeSpec->isReadOnly());
  f.EditProgrammeSpec->setFocus();
  QTest::keyClicks(f.EditProgrammeSpec, QString::fromStdString(Chemin("absent")));
  f.EditCommun->setFocus();
  ASSERT_FALSE(Reponses->Messages.empty());
  EXPECT_EQ(Reponses->Messages.back(), "Le chemin spécifié n'est pas valide (" + Chemin("absent") + ") !");
  EXPECT_EQ(f.EditProgrammeSpec->text(), "");
  const size_t avant = Reponses->Messages.size();
  f.EditProgrammeSpec->setFocus();
  QTest::keyClicks(f.EditProgrammeSpec, QString::fromStdString(Chemin("exe")));
  f.EditCommun->setFocus();
  EXPECT_EQ(Reponses->Messages.size(), avant);
  EXPECT_EQ(f.EditProgrammeSpec->text().toStdString(), Chemin("exe"));
  f.EstFermetureForcee = true;
}

// In the payroll application the accounting servers are hidden and every folder shown at once.
TEST_F(FenetreEnvironnements, PaieSansServeursDeComptabilite) {
  const TAppli avant = AppliEnCours();
  AppliEnCours() = {aPaie};
  TFormConfiguration f;
  f.show();
  AppliEnCours() = avant;
  EXPECT_FALSE(f.GroupeCompta->isVisibleTo(&f));
  EXPECT_TRUE(f.PanneauAvance->isVisibleTo(&f));
  EXPECT_FALSE(f.BtnAvance->isVisibleTo(&f));
  f.EstFermetureForcee = true;
}

TEST_F(FenetreEnvironnements, ToucheDesOptionsCachees) {
  TFormConfiguration f;
  f.show();
  ASSERT_LT(f.Onglets->indexOf(f.OngletDOS), 0);
  QTest::keyClick(&f, static_cast<Qt::Key>(Qt::Key_F1 + (ToucheParametresCaches() - 112)), Qt::ControlModifier);
  EXPECT_GE(f.Onglets->indexOf(f.OngletDOS), 0);
  EXPECT_FALSE(f.CheckForcerCodeCabinet->isHidden());
  f.EstFermetureForcee = true;
}

class DemarrageSansEnvironnement : public TEspaceTest {};

TEST_F(DemarrageSansEnvironnement, LaFenetreDesEnvironnementsSOuvre) {
  auto reponses = std::make_shared<test::TOperateurReponses>(mrYes);
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(reponses);
  EnvironnementKELUtils::NomExecutableForce() = "MRVMenu";
  TEnvironnementKEL::LibererInstance();
  Ecrire("exe/prog.txt", "x");
  Ecrire("etats/etat.txt", "x");
  InstallerFenetreConfiguration();
  bool ouverte = false;
  test::QuandModal([&](QWidget* w) {
    auto* f = qobject_cast<TFormConfiguration*>(w);
    ASSERT_NE(f, nullptr);
    ouverte = true;
    QTest::mouseClick(f->BtnModifier, Qt::LeftButton);
    f->EditProgramme->setText(QString::fromStdString(Chemin("exe")));
    f->EditCommun->setText(QString::fromStdString(Chemin("commun")));
    f->EditCompta->setText(QString::fromStdString(Chemin("donnees")));
    f->EditEtats->setText(QString::fromStdString(Chemin("etats")));
    QTest::mouseClick(f->BtnValider, Qt::LeftButton);
    f->close();
  });
  DataModuleBDDCommun().Parametrer();
  EXPECT_TRUE(ouverte);
  EXPECT_EQ(ParametrageCommun().RepCommun, Chemin("commun"));
  EXPECT_EQ(Valeur(-1, "WinLedra"), Chemin("donnees"));
  DefinirServicesCommun({});
  ParametrageCommun() = TParametrageCommun();
  KelMessageDlg::DefinirDialogue(nullptr);
  EnvironnementKELUtils::NomExecutableForce().clear();
  TEnvironnementKEL::LibererInstance();
  test::RetirerFenetresQt();
}

}  // namespace
