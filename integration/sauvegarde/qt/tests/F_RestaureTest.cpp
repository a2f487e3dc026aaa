// The restore windows offscreen on a real dossier (firm "1", dossier "D1"): the code dialog filled from the
// archive and its typed code, the application dialog's ticks and refusals, the window restoring the open
// dossier from its own backup through both, and the error-list window of the anomalies an archive brought.
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/KELRegistre.h"
#include "integration/sauvegarde/U_Sauve.h"
#include "integration/sauvegarde/qt/F_Restaure.h"
#include "ui/KELModal.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TFormErreurs.h"
#include "integration/sauvegarde/qt/F_RestaureChoix.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

class FenetresRestauration : public TDossierOuvertTest {
protected:
  std::string Sauver() {
    TSauve s;
    s.SVAuto = true;
    const std::string archive = Chemin("1D1.vrs");
    EXPECT_TRUE(s.SauveDossier(archive, false));
    return archive;
  }
};

TEST_F(FenetresRestauration, ChoixDuCodeDossier) {
  const std::string archive = Sauver();
  TFormRestaureChoixCodeDossier f;
  EXPECT_EQ(f.windowTitle(), "Choix d'un code dossier");
  test::QuandModal([&](QWidget*) {
    EXPECT_EQ(f.LabelCabEmet->text(), "1");
    EXPECT_EQ(f.LabelDosEmet->text(), "D1");
    EXPECT_EQ(f.LabelCabRecep->text(), "1");
    EXPECT_EQ(f.EditNumDosRecep->text(), "D1");
    f.EditNumDosRecep->clear();
    QTest::mouseClick(f.ButtonOK, Qt::LeftButton);  // an empty code keeps the dialog open
    EXPECT_TRUE(f.isVisible());
    QTest::keyClicks(f.EditNumDosRecep, "my code/");
    EXPECT_EQ(f.EditNumDosRecep->text(), "MY_CODE");
    test::SauverImage(f, "FormRestaureChoixCodeDossier");
    QTest::mouseClick(f.ButtonOK, Qt::LeftButton);
  });
  EXPECT_EQ(f.ShowModal(archive), QDialog::Accepted);
  EXPECT_EQ(f.CabDosEmetteur(), "1D1");
  EXPECT_EQ(f.CabDosRecepteur(), "1MY_CODE");
  EXPECT_EQ(f.CheminVrs(), archive);
}

TEST_F(FenetresRestauration, ChoixDesApplications) {
  TFormRestaureChoixAppli f;
  f.Logique.ComptaDsVRS = true;
  f.Logique.PaieDsVRS = true;
  f.Logique.LstMillesimeVRS = {"2021", "2023"};
  f.Logique.Initialiser({aCompta, aORI, aImmo, aPaie}, {aCompta});
  test::QuandModal([&](QWidget*) {
    EXPECT_TRUE(f.CheckBoxCompta->isChecked());
    EXPECT_FALSE(f.CheckBoxORI->isEnabled());
    EXPECT_TRUE(f.CheckBoxPaie->isEnabled());
    EXPECT_FALSE(f.CheckBoxPaie->isChecked());
    EXPECT_FALSE(f.RadioDernierMillesime->isEnabled());
    EXPECT_TRUE(f.MemoApplisDansVRS->toPlainText().contains("Paie (Millésimes) :  2021 / 2023"));
    f.CheckBoxPaie->click();
    EXPECT_TRUE(f.RadioDernierMillesime->isEnabled());
    f.RadioDernierMillesime->click();
    EXPECT_EQ(f.StaticTextDerMillesime->text(), "2023");
    test::SauverImage(f, "FormRestaureChoixAppli");
    f.CheckBoxCompta->setChecked(false);
    f.CheckBoxPaie->setChecked(false);
    QTest::mouseClick(f.ButtonOK, Qt::LeftButton);  // nothing ticked: refused, still open
    EXPECT_TRUE(f.isVisible());
    QTest::mouseClick(f.ButtonFermer, Qt::LeftButton);
  });
  EXPECT_EQ(f.ShowModal(), 2);
  EXPECT_EQ(Messages.back(), "Aucune application sélectionnée !");
  // A client-access commons: no payroll box nor years.
  DataModuleBDDCommun().SetModeAccesClient(true);
  struct TSansAccesClient {
    ~TSansAccesClient() { DataModuleBDDCommun().SetModeAccesClient(false); }
  } sansAccesClient;
  TFormRestaureChoixAppli client;
  client.Logique.ComptaDsVRS = client.Logique.PaieDsVRS = true;
  client.Logique.Initialiser({aCompta, aPaie}, {aCompta});
  test::QuandModal([&](QWidget*) {
    EXPECT_TRUE(client.CheckBoxCompta->isVisible());
    EXPECT_FALSE(client.CheckBoxPaie->isVisible());
    EXPECT_FALSE(client.RadioDernierMillesime->isVisible());
    QTest::mouseClick(client.ButtonFermer, Qt::LeftButton);
  });
  EXPECT_EQ(client.ShowModal(), 2);
}

TEST_F(FenetresRestauration, RestaurationDuDossierOuvert) {
  const std::string archive = Sauver();
  Sql("UPDATE DOSSIER SET DOS_SIREN = \"55210055\" WHERE DOS_CODE = \"D1\"", "DB_C_COMMUN");
  TFormRestaure f;
  bool applis = false;
  // Each entry extracted is told in the file memo and the progress bar.
  std::vector<std::string> traitees;
  int progression = 0;
  QObject::connect(f.MemoFichier, &QPlainTextEdit::textChanged, [&] {
    if (!f.MemoFichier->toPlainText().isEmpty()) traitees.push_back(f.MemoFichier->toPlainText().toStdString());
    progression = std::max(progression, f.ProgressBar->value());
  });
  test::QuandModal([&](QWidget*) {
    EXPECT_TRUE(f.RadioButtonDossier->isChecked());
    EXPECT_TRUE(f.MemoCommentaire->toPlainText().contains("Sauvegarde dossier : 1D1"));
    EXPECT_FALSE(f.RadioButtonCommuns->isEnabled());  // a dossier is open
    test::SauverImage(f, "FormRestaure");
    test::QuandModal([&](QWidget* w) {
      auto* dialogue = qobject_cast<TFormRestaureChoixAppli*>(w);
      ASSERT_NE(dialogue, nullptr);
      applis = true;
      EXPECT_TRUE(dialogue->CheckBoxCompta->isChecked());
      QTest::mouseClick(dialogue->ButtonOK, Qt::LeftButton);
    });
    QTest::mouseClick(f.ButtonOk, Qt::LeftButton);
  });
  EXPECT_EQ(f.ShowModal(archive), QDialog::Accepted);
  EXPECT_TRUE(applis);
  ASSERT_FALSE(traitees.empty());
  EXPECT_TRUE(std::any_of(traitees.begin(), traitees.end(),
                          [](const std::string& t) {
                            return t.rfind("Traitement de ", 0) == 0 && t.find("D_COMPTA.MDB") != std::string::npos;
                          }))
      << traitees.front();
  EXPECT_GT(progression, 0);
  EXPECT_TRUE(f.MemoFichier->toPlainText().isEmpty());  // cleared on leaving the busy state
  EXPECT_FALSE(f.ErreurRestauration());
  EXPECT_TRUE(DossierOuvert());
  // An archive without SIREN is not checked against the dossier's; the row comes back from the archive.
  EXPECT_EQ(Lignes("SELECT DOS_SIREN FROM DOSSIER WHERE DOS_CODE = \"D1\"", "DB_C_COMMUN"), std::vector<std::string>{""});
}

// The window as it opens: the open dossier's archive proposed in the folder last used, the dossier's options
// shown only once a dossier is chosen, the firm-wide elements offered by the program opened and the rights, and
// a client-access commons keeping its identification data with no firm-wide element.
TEST_F(FenetresRestauration, OuvertureSelonLeDossierEtLeMode) {
  fs::create_directories(Chemin("svg"));
  KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Sauvegarde", "Chemin", Chemin("svg"));
  {
    TFormRestaure f;
    test::QuandModal([&](QWidget*) {
      EXPECT_TRUE(f.RadioButtonDossier->isChecked());
      EXPECT_EQ(f.EditCheminFichierSauvegarde->text().toStdString(), Chemin("svg/1D1.vrs"));
      EXPECT_EQ(f.MemoCommentaire->toPlainText(), "Fichier non trouvé !");
      EXPECT_TRUE(f.CheckBoxPasRestaureSignal->isVisible());
      EXPECT_TRUE(f.CheckBoxPasRestaurerLiensGED->isVisible());
      f.reject();
    });
    f.ShowModal("");
  }
  FermerDossierGeneral({aCompta}, false);
  Sql("INSERT INTO FONCTION (FONC_CODE) VALUES (\"RPPC\")", "DB_C_COMMUN");
  Sql("INSERT INTO FONCTION (FONC_CODE) VALUES (\"PGRU\")", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  {
    TFormRestaure f;
    test::QuandModal([&](QWidget*) {
      EXPECT_FALSE(f.RadioButtonDossier->isChecked());
      for (QCheckBox* c : {f.CheckBoxPasRestaureSignal, f.CheckBoxPasRestaurerLiensGED, f.CheckBoxPasRestaurerLiensGEDHisto})
        EXPECT_FALSE(c->isVisible()) << c->text().toStdString();
      EXPECT_TRUE(f.RadioButtonCommuns->isEnabled());
      // Opened for accounting: neither the revision guide nor the payroll bases, whatever the rights.
      EXPECT_FALSE(f.RadioButtonGuideRevPerso->isEnabled());
      EXPECT_FALSE(f.RadioButtonBasePaieVR->isEnabled());
      EXPECT_FALSE(f.RadioButtonBasePaiePerso->isEnabled());
      f.reject();
    });
    f.ShowModal("");
  }
  DataModuleBDDCommun().SetModeAccesClient(true);
  struct TSansAccesClient {
    ~TSansAccesClient() { DataModuleBDDCommun().SetModeAccesClient(false); }
  } sansAccesClient;
  TFormRestaure f;
  test::QuandModal([&](QWidget*) {
    for (QWidget* w : std::initializer_list<QWidget*>{f.RadioButtonCommuns, f.RadioButtonPlaquettePerso,
                                                      f.RadioButtonGuideRevPerso, f.RadioButtonBasePaieVR,
                                                      f.RadioButtonBasePaiePerso, f.CheckBoxModelesCabinet})
      EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_TRUE(f.CheckBoxPasRestaureSignal->isChecked());
    EXPECT_FALSE(f.CheckBoxPasRestaureSignal->isEnabled());
    f.reject();
  });
  f.ShowModal("");
}

// With no dossier open (the batch run), the code dialog opens as the window shows, filled from the archive it
// was given; its choice is the receiver the restore uses. Selecting the dossier element by hand opens it too,
// empty, and cancelling it chooses nothing.
TEST_F(FenetresRestauration, SansDossierOuvertLeCodeSeChoisitALaSelection) {
  const std::string archive = Sauver();
  FermerDossierGeneral({aCompta}, false);
  {
    TFormRestaure f;
    bool applis = false;
    test::QuandModalDe<TFormRestaureChoixCodeDossier>([&](TFormRestaureChoixCodeDossier& d) {
      EXPECT_EQ(d.LabelCabEmet->text(), "1");
      EXPECT_EQ(d.LabelDosEmet->text(), "D1");
      EXPECT_EQ(d.EditNumDosRecep->text(), "D1");
      test::QuandModal([&](QWidget* w) {
        EXPECT_EQ(w, &f);
        EXPECT_TRUE(f.CheckBoxPasRestaureSignal->isVisible());
        EXPECT_EQ(f.EditCheminFichierSauvegarde->text().toStdString(), archive);
        // The application choice comes next, the code dialog is not asked again.
        test::QuandModalDe<TFormRestaureChoixAppli>([&](TFormRestaureChoixAppli& a) {
          applis = true;
          QTest::mouseClick(a.ButtonFermer, Qt::LeftButton);
        });
        QTest::mouseClick(f.ButtonOk, Qt::LeftButton);
      });
      QTest::mouseClick(d.ButtonOK, Qt::LeftButton);
    });
    EXPECT_EQ(f.ShowModal(archive), 2);  // the application choice cancelled
    EXPECT_TRUE(applis);
  }
  TFormRestaure f;
  test::QuandModal([&](QWidget*) {
    EXPECT_FALSE(f.CheckBoxPasRestaureSignal->isVisible());
    test::QuandModalDe<TFormRestaureChoixCodeDossier>([&](TFormRestaureChoixCodeDossier& d) {
      EXPECT_TRUE(d.LabelDosEmet->text().isEmpty());
      QTest::mouseClick(d.ButtonAnnuler, Qt::LeftButton);
    });
    // The space key on the element, as its click.
    ASSERT_TRUE(test::DonnerFocus(f.RadioButtonDossier));
    QTest::keyClick(f.RadioButtonDossier, Qt::Key_Space);
    EXPECT_TRUE(f.RadioButtonDossier->isChecked());
    EXPECT_FALSE(f.CheckBoxPasRestaureSignal->isVisible());
    // The path names a folder: no archive to restore, the window stays open.
    Messages.clear();
    QTest::mouseClick(f.ButtonOk, Qt::LeftButton);
    EXPECT_EQ(Messages, std::vector<std::string>{"Le fichier spécifié n'existe pas !"});
    EXPECT_TRUE(f.isVisible());
    QTest::mouseClick(f.ButtonFermer, Qt::LeftButton);
  });
  EXPECT_EQ(f.ShowModal(""), 2);
}

// The custom booklet is offered with no dossier open to a collaborator who may use "QPPR" (the firm has no
// collaborator: every function it knows is granted, an unknown one refused), its archive's name proposed, its
// models box enabled for it alone.
TEST_F(FenetresRestauration, PlaquettePersonnaliseeSansDossierOuvert) {
  FermerDossierGeneral({aCompta}, false);
  {
    TFormRestaure f;
    test::QuandModal([&](QWidget*) {
      EXPECT_FALSE(f.RadioButtonPlaquettePerso->isEnabled());
      f.reject();
    });
    f.ShowModal("");
  }
  Sql("INSERT INTO FONCTION (FONC_CODE) VALUES (\"QPPR\")", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  TFormRestaure f;
  test::QuandModal([&](QWidget*) {
    EXPECT_TRUE(f.RadioButtonPlaquettePerso->isEnabled());
    EXPECT_FALSE(f.CheckBoxModelesCabinet->isEnabled());
    f.RadioButtonPlaquettePerso->click();
    EXPECT_TRUE(f.EditCheminFichierSauvegarde->text().endsWith("PlaqPers.vrs"));
    EXPECT_TRUE(f.CheckBoxModelesCabinet->isEnabled());
    f.CheckBoxModelesCabinet->setChecked(true);
    f.RadioButtonCommuns->click();
    EXPECT_FALSE(f.CheckBoxModelesCabinet->isEnabled());
    EXPECT_FALSE(f.CheckBoxModelesCabinet->isChecked());
    f.reject();
  });
  f.ShowModal("");
}

// "Commentaire..." appears with a backup comment, as its hint, and shows it read-only.
// The anomalies the backing up met come up in the error-list window, titled and with its Continue button: its
// Cancel stops the restore after the extraction, its Continue lets it end.
TEST_F(FenetresRestauration, AnomaliesDansLaListeDErreurs) {
  const std::string archive = Sauver();
  Ecrire("dossiers/1D1/ErreursSauvegarde.rpt", "ligne 1\r\nligne 2\r\n");
  ASSERT_EQ(std::system(("cd / && zip -q " + archive + " " + Chemin("dossiers/1D1/ErreursSauvegarde.rpt").substr(1) +
                         " >/dev/null 2>&1")
                            .c_str()),
            0);
  fs::remove(Chemin("dossiers/1D1/ErreursSauvegarde.rpt"));
  // The error-list window runs modally as in the program with windows.
  InstallerExecuteurModalQt();
  struct TSansExecuteur {
    ~TSansExecuteur() { KELModal::DefinirExecuteur(nullptr); }
  } sansExecuteur;
  for (const bool continuer : {false, true}) {
    TFormRestaure f;
    std::vector<std::string> vus;
    std::function<void(QWidget*)> anomalies = [&](QWidget* w) {
      auto* liste = qobject_cast<TFormErreurs*>(w);
      if (liste == nullptr) {  // the application dialog is still closing
        test::QuandModal(anomalies);
        return;
      }
      vus.push_back(liste->windowTitle().toStdString());
      for (int i = 0; i < liste->ListBoxErreurs->count(); ++i) vus.push_back(liste->ListBoxErreurs->item(i)->text().toStdString());
      EXPECT_TRUE(liste->BoutonContinuer());
      QTest::mouseClick(continuer ? liste->BitBtnContinuer : liste->BitBtnFermer, Qt::LeftButton);
    };
    test::QuandModal([&](QWidget*) {
      test::QuandModal([&](QWidget* w) {
        auto* dialogue = qobject_cast<TFormRestaureChoixAppli*>(w);
        ASSERT_NE(dialogue, nullptr);
        test::QuandModal(anomalies);
        QTest::mouseClick(dialogue->ButtonOK, Qt::LeftButton);
      });
      QTest::mouseClick(f.ButtonOk, Qt::LeftButton);
    });
    const int resultat = f.ShowModal(archive);
    EXPECT_EQ(vus, (std::vector<std::string>{"Anomalies existantes dans le fichier de sauvegarde", "ligne 1", "ligne 2"}))
        << continuer;
    EXPECT_FALSE(f.ErreurRestauration());
    if (continuer) {
      EXPECT_EQ(resultat, QDialog::Accepted);
      EXPECT_TRUE(DossierOuvert());
    } else {
      // Stopped after the extraction: no record rewritten, no dossier reopened.
      EXPECT_FALSE(DossierOuvert());
      OuvrirDossierGeneral("D1", Applis(), false, false, true, true, true);
    }
  }
}

TEST_F(FenetresRestauration, CommentaireDeLaSauvegarde) {
  TSauve s;
  s.SVAuto = true;
  s.CommentaireSvg = "Avant la clôture";
  const std::string archive = Chemin("1D1.vrs");
  ASSERT_TRUE(s.SauveDossier(archive, false));
  TFormRestaure f;
  std::string vu;
  test::QuandModal([&](QWidget*) {
    EXPECT_TRUE(f.ButtonCommentaire->isVisible());
    EXPECT_EQ(f.ButtonCommentaire->toolTip().toStdString(), "Avant la clôture");
    test::QuandModal([&](QWidget* w) {
      auto* texte = w->findChild<QPlainTextEdit*>();
      ASSERT_NE(texte, nullptr);
      EXPECT_TRUE(texte->isReadOnly());
      vu = texte->toPlainText().toStdString();
      qobject_cast<QDialog*>(w)->reject();
    });
    QTest::mouseClick(f.ButtonCommentaire, Qt::LeftButton);
    // An archive without comment hides it.
    f.EditCheminFichierSauvegarde->setText(QString::fromStdString(Sauver()));
    f.AfficherInfosArchive();
    EXPECT_FALSE(f.ButtonCommentaire->isVisible());
    QTest::mouseClick(f.ButtonFermer, Qt::LeftButton);
  });
  f.ShowModal(archive);
  EXPECT_EQ(vu, "Avant la clôture");
}

// An archive saved with a password: "..." opens at the desktop while the field's folder does not exist; a wrong
// password typed is refused and the window stays open for another try, the folder not kept for the next restore.
TEST_F(FenetresRestauration, MotDePasseFauxLaFenetreResteOuverte) {
  TSauve s;
  s.SVAuto = true;
  s.MotDePasse = "SECRET";
  const std::string archive = Chemin("1D1.vrs");
  ASSERT_TRUE(s.SauveDossier(archive, false));
  fs::create_directories(Chemin("svg"));
  KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Sauvegarde", "Chemin", Chemin("svg"));
  const QString bureau = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  fs::create_directories(bureau.toStdString());
  TFormRestaure f;
  QString depart;
  bool ouverte = false;
  test::QuandModal([&](QWidget*) {
    f.EditCheminFichierSauvegarde->setText(QString::fromStdString(Chemin("absent/1D1.vrs")));
    test::QuandModal([&](QWidget* w) {
      if (auto* d = qobject_cast<QFileDialog*>(w)) depart = d->directory().absolutePath();
      w->close();
    });
    QTest::mouseClick(f.ButtonChoixChemin, Qt::LeftButton);
    f.EditCheminFichierSauvegarde->setText(QString::fromStdString(archive));
    f.AfficherInfosArchive();
    EXPECT_TRUE(f.MemoCommentaire->toPlainText().contains("mot de passe requis"));
    Messages.clear();
    test::QuandModal([&](QWidget* w) {
      auto* saisie = qobject_cast<QInputDialog*>(w);
      ASSERT_NE(saisie, nullptr);
      EXPECT_EQ(saisie->labelText(), "Veuillez saisir le mot de passe de l'archive");
      saisie->setTextValue("faux");
      saisie->accept();
    });
    QTest::mouseClick(f.ButtonOk, Qt::LeftButton);
    ouverte = f.isVisible();
    EXPECT_EQ(Messages, std::vector<std::string>{"Le mot de passe est incorrect !"});
    if (ouverte) QTest::mouseClick(f.ButtonFermer, Qt::LeftButton);
  });
  EXPECT_EQ(f.ShowModal(archive), 2);
  EXPECT_TRUE(ouverte);
  EXPECT_EQ(depart, QDir(bureau).absolutePath());
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Sauvegarde", "Chemin"), Chemin("svg"));
}

// The document-store panel: folded at first, its rules between the link and document options, the node
// picker refusing the root, and the options reaching the restore (a missing folder keeps the window open).
TEST_F(FenetresRestauration, PanneauAvanceGED) {
  const std::string archive = Sauver();
  TFormRestaure f;
  int choix = 0;
  f.ChoisirPlanClassement = [&choix](std::string& Ch, int32_t& Id) {
    Ch = ++choix == 1 ? "Racine" : "Racine\tPieces\\2024";
    Id = choix == 1 ? 0 : 12;
    return true;
  };
  test::QuandModal([&](QWidget*) {
    EXPECT_FALSE(f.PanneauAvance->isVisible());
    QTest::mouseClick(f.ButtonAvance, Qt::LeftButton);
    EXPECT_TRUE(f.PanneauAvance->isVisible());
    EXPECT_EQ(f.ButtonAvance->text(), "Avancé <<");
    ASSERT_TRUE(f.CheckBoxDocumentsGED->isEnabled());
    EXPECT_FALSE(f.ButtonPlanClassement->isEnabled());
    QTest::mouseClick(f.CheckBoxPasRestaurerLiensGED, Qt::LeftButton);
    EXPECT_FALSE(f.CheckBoxPasRestaurerLiensGEDHisto->isEnabled());
    QTest::mouseClick(f.CheckBoxDocumentsGED, Qt::LeftButton);
    EXPECT_FALSE(f.CheckBoxPasRestaurerLiensGED->isChecked());
    EXPECT_TRUE(f.CheckBoxPasRestaurerLiensGEDHisto->isEnabled());
    EXPECT_TRUE(f.ButtonPlanClassement->isEnabled() && f.CheckBoxDocCrypte->isEnabled());
    EXPECT_TRUE(f.CheckBoxSynchronisationGED->isEnabled());  // a dossier is open
    QTest::mouseClick(f.ButtonPlanClassement, Qt::LeftButton);
    ASSERT_FALSE(Messages.empty());
    EXPECT_EQ(Messages.back(), "Impossible de sauvegarder un fichier dans la racine de la GED !\r\nMerci de choisir "
                               "un des dossiers dans l'arborescence.");
    EXPECT_EQ(f.ArbogedId, -1);
    QTest::mouseClick(f.ButtonPlanClassement, Qt::LeftButton);
    EXPECT_EQ(f.ArbogedId, 12);
    EXPECT_EQ(f.EditPlanClassement->text(), "Racine->Pieces->2024");
    Messages.clear();
    QTest::mouseClick(f.ButtonOk, Qt::LeftButton);
    EXPECT_EQ(Messages, std::vector<std::string>{
                            "Veuillez séléctionner le répertoire contenant les documents GED à restaurer"});
    EXPECT_TRUE(f.isVisible());
    QTest::mouseClick(f.CheckBoxPasRestaurerLiensGED, Qt::LeftButton);
    EXPECT_FALSE(f.CheckBoxDocumentsGED->isChecked());
    EXPECT_FALSE(f.ButtonPlanClassement->isEnabled());
    QTest::mouseClick(f.ButtonFermer, Qt::LeftButton);
  });
  EXPECT_EQ(f.ShowModal(archive), 2);
}

}  // namespace
}  // namespace kel
