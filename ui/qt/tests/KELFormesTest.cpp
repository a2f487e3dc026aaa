// Base forms: zoom steps in the settings, scaling, modal results, the close query, the component-names mode
// and the background colour walk; the Qt message box, desktop opener and clipboard back-ends.
#include <QClipboard>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "data/remote/json/TKELClientServiceComptabiliteWCF.h"
#include "foundation/Conversions.h"
#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"
#include "foundation/U_Macro.h"
#include "ui/D_Theme.h"
#include "ui/KELUtilsTheme.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/DialogueQt.h"
#include "ui/qt/ThemeQt.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

void StockerZoom(const std::string& t) { KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global", "ZoomAppli", t); }
std::string ZoomStocke() { return KELRegistre::Lire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global", "ZoomAppli"); }

class FicheEssai : public TFicheMacro {
public:
  FicheEssai() {
    setObjectName("FicheEssai");
    Edit = new QLineEdit(this);
    Edit->setObjectName("EditCode");
    Groupe = new QGroupBox(this);
    Groupe->setObjectName("GroupBoxOptions");
    Cadre = new TFrame(this);
    Cadre->setObjectName("FrameAdresse");
    Interne = new QLineEdit(Cadre);
    Interne->setObjectName("EditRue");
    Interne->setToolTip("Rue");
    Panneau = new QFrame(this);
    Panneau->setObjectName("PanelBas");
    GroupeBas = new QGroupBox(Panneau);
    GroupeBas->setObjectName("GroupBoxBas");
    EditBas = new QLineEdit(GroupeBas);
    EditBas->setObjectName("EditBas");
    resize(200, 100);
    ApresCreation();
  }
  QLineEdit* Edit;
  QGroupBox* Groupe;
  TFrame* Cadre;
  QLineEdit* Interne;
  QFrame* Panneau;
  QGroupBox* GroupeBas;
  QLineEdit* EditBas;
  int ScalesVus = 0;
  void ScaleForPPI(int ppi) override {
    ++ScalesVus;
    TFicheMacro::ScaleForPPI(ppi);
  }
};

TEST(KELZoom, EtapesLuesDansLesReglages) {
  struct Cas { const char* stocke; int valeur; } cas[] = {{"", 96}, {"100", 96}, {"110", 106}, {"120", 115},
                                                           {"125", 120}, {"115", 96}, {" 110", 96}};
  for (const Cas& c : cas) {
    StockerZoom(c.stocke);
    EXPECT_EQ(KELZoom::ObtenirZoomEnCours().Valeur, c.valeur) << c.stocke;
  }
  StockerZoom("125");
  EXPECT_DOUBLE_EQ(TKELFormAbstraite::RecupererZoom(), 1.2);
  StockerZoom("100");
  EXPECT_DOUBLE_EQ(TKELFormAbstraite::RecupererZoom(), 0.96);
}

TEST(KELZoom, ZoomerDeZoomerAuxBornesEtFicheRedimensionnee) {
  FicheEssai f;
  StockerZoom("125");
  KELZoom::Zoomer(&f);
  EXPECT_EQ(ZoomStocke(), "125");
  EXPECT_EQ(f.ScalesVus, 0);
  StockerZoom("100");
  KELZoom::DeZoomer(&f);
  EXPECT_EQ(ZoomStocke(), "100");
  EXPECT_EQ(f.ScalesVus, 0);
  KELZoom::Zoomer(&f);
  EXPECT_EQ(ZoomStocke(), "110");
  EXPECT_EQ(f.ScalesVus, 1);
  EXPECT_EQ(f.PixelsPerInch(), 106);
  EXPECT_EQ(f.width(), 221);  // 200 x 106 / 96
  KELZoom::DeZoomer(nullptr);
  EXPECT_EQ(ZoomStocke(), "100");
  KELZoom::Zoomer(nullptr);
  KELZoom::Reinitialiser(&f);
  EXPECT_EQ(ZoomStocke(), "100");
  EXPECT_EQ(f.PixelsPerInch(), 96);
  EXPECT_EQ(f.width(), 200);
}

TEST(TKELForm, AdapterZoomEtDensiteHorsLimites) {
  StockerZoom("120");
  FicheEssai f;
  f.ScaleForPPI(96);
  EXPECT_EQ(f.PixelsPerInch(), 115);
  EXPECT_EQ(f.AdapterZoom(100), 120);  // p = Round(115 x 100 / 96) = 120
  EXPECT_EQ(f.AdapterZoom(18), 22);    // 21,6
  f.ScaleForPPI(144);
  EXPECT_EQ(f.PixelsPerInch(), 172);   // 172,5 -> even neighbour
  EXPECT_THROW(f.ScaleForPPI(2000000000), ERangeError);
  EXPECT_THROW(f.AdapterZoom(2000000000), ERangeError);
  StockerZoom("100");
}

TEST(TKELFormAbstraite, ResultatsModauxDuProgramme) {
  FicheEssai f;
  test::QuandModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
  EXPECT_EQ(f.exec(), mrCancel);
  InstallerExecuteurModalQt();
  test::QuandModal([](QWidget* w) { static_cast<TKELFormAbstraite*>(w)->FermerAvecResultat(mrNo); });
  EXPECT_EQ(ExecuterModal(f), mrNo);
  KELModal::AjouterReponse(mrYes);
  EXPECT_EQ(ExecuterModal(f), mrYes);
  KELModal::DefinirExecuteur(nullptr);
  EXPECT_EQ(ExecuterModal(f), mrCancel);  // no runner registered: nobody to wait for
}

// The close query is asked once for each way a shown form closes, with the form as Sender; a refusal keeps
// it open (a modal run goes on), a hidden form is not asked.
TEST(TKELFormAbstraite, RequeteDeFermeture) {
  FicheEssai f;
  bool accord = false;
  std::vector<TKELFormAbstraite*> demandes;
  f.OnCloseQuery = [&](TKELFormAbstraite& Sender, bool& CanClose) {
    EXPECT_TRUE(CanClose);
    demandes.push_back(&Sender);
    CanClose = accord;
  };
  f.show();
  const std::vector<std::pair<const char*, std::function<void()>>> fermetures = {
      {"close", [&] { f.close(); }},
      {"Escape", [&] { QTest::keyClick(&f, Qt::Key_Escape); }},
      {"accept", [&] { f.accept(); }},
      {"done", [&] { f.done(mrNo); }}};
  for (const auto& [nom, fermer] : fermetures) {
    demandes.clear();
    fermer();
    EXPECT_TRUE(f.isVisible()) << nom;
    EXPECT_EQ(demandes, std::vector<TKELFormAbstraite*>{&f}) << nom;
  }
  accord = true;
  demandes.clear();
  f.close();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(demandes.size(), 1u);
  f.done(mrOk);
  EXPECT_EQ(demandes.size(), 1u);

  // Modal: Escape refused, the run goes on until the query lets a result through.
  accord = false;
  test::QuandModal([&](QWidget* w) {
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    accord = true;
    static_cast<TKELFormAbstraite*>(w)->FermerAvecResultat(mrYes);
  });
  EXPECT_EQ(f.exec(), mrYes);
  EXPECT_TRUE(f.CloseQuery());
  f.OnCloseQuery = nullptr;
  EXPECT_TRUE(f.CloseQuery());
}

// A form whose closing steps live in its close event, as the program's forms keep them: every way out runs
// them once, after the close query; a form that refuses in its steps stays open; the result asked is kept.
class FicheEtapesFermeture : public TFicheMacro {
public:
  FicheEtapesFermeture() { ApresCreation(); }
  std::vector<std::string> Journal;
  bool Refuser = false;

protected:
  void closeEvent(QCloseEvent* Event) override {
    Journal.push_back("etapes");
    if (Refuser) {
      Event->ignore();
      return;
    }
    TFicheMacro::closeEvent(Event);
  }
};

TEST(TKELFormAbstraite, EtapesDeFermetureParToutesLesSorties) {
  FicheEtapesFermeture f;
  f.OnCloseQuery = [&](TKELFormAbstraite&, bool&) { f.Journal.push_back("question"); };
  const std::vector<std::tuple<const char*, std::function<void()>, int>> sorties = {
      {"close", [&] { f.close(); }, mrCancel},
      {"Escape", [&] { QTest::keyClick(&f, Qt::Key_Escape); }, mrCancel},
      {"reject", [&] { f.reject(); }, mrCancel},
      {"accept", [&] { f.accept(); }, mrOk},
      {"done", [&] { f.done(mrNo); }, mrNo}};
  for (const auto& [nom, sortir, resultat] : sorties) {
    f.Refuser = true;
    f.show();
    f.Journal.clear();
    sortir();
    EXPECT_TRUE(f.isVisible()) << nom;
    EXPECT_EQ(f.Journal, (std::vector<std::string>{"question", "etapes"})) << nom;
    f.Refuser = false;
    f.Journal.clear();
    f.setResult(-1);
    sortir();
    EXPECT_FALSE(f.isVisible()) << nom;
    EXPECT_EQ(f.Journal, (std::vector<std::string>{"question", "etapes"})) << nom;
    EXPECT_EQ(f.result(), resultat) << nom;
  }
  // A modal run ended by Escape, then by a result from code.
  f.Journal.clear();
  test::QuandModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
  EXPECT_EQ(f.exec(), mrCancel);
  EXPECT_EQ(f.Journal, (std::vector<std::string>{"question", "etapes"}));
  f.Journal.clear();
  test::QuandModal([](QWidget* w) { static_cast<TKELFormAbstraite*>(w)->FermerAvecResultat(mrYes); });
  EXPECT_EQ(f.exec(), mrYes);
  EXPECT_EQ(f.Journal, (std::vector<std::string>{"question", "etapes"}));
  // A hidden form is neither asked nor walked through its steps.
  f.Journal.clear();
  f.done(mrOk);
  EXPECT_TRUE(f.Journal.empty());
}

// A form's own handler that raises (a key, a closing step) says why instead of leaving the event dispatch; a
// closing step that fails keeps the form open.
class FicheGestionnaireEnEchec : public TFicheMacro {
public:
  FicheGestionnaireEnEchec() { ApresCreation(); }
  bool EchecFermeture = true;

protected:
  void KeyDown(QKeyEvent* Event) override {
    if (Event->key() == Qt::Key_F5) throw Exception("Actualisation impossible.");
    TFicheMacro::KeyDown(Event);
  }
  void closeEvent(QCloseEvent* Event) override {
    if (EchecFermeture) throw Exception("Enregistrement impossible.");
    TFicheMacro::closeEvent(Event);
  }
};

TEST(TKELFormAbstraite, ErreurDUnGestionnaireDite) {
  std::vector<std::string> messages;
  KelMessageDlg::DefinirRedirectionMessages([&](const std::string& m, TMsgDlgType) { messages.push_back(m); });
  FicheGestionnaireEnEchec f;
  f.show();
  EXPECT_NO_THROW(QTest::keyClick(&f, Qt::Key_F5));
  for (const auto& sortir : std::vector<std::function<void()>>{[&] { f.close(); }, [&] { QTest::keyClick(&f, Qt::Key_Escape); }})
    EXPECT_NO_THROW(sortir());
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(messages, (std::vector<std::string>{"Actualisation impossible.", "Enregistrement impossible.", "Enregistrement impossible."}));
  f.EchecFermeture = false;
  f.close();
  EXPECT_FALSE(f.isVisible());
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
}

TEST(TFicheMacro, ModeNomsEtCouleurDeFond) {
  KELMacro::DefinirModeNomsComposants(true);
  {
    FicheEssai f;  // no background colour: frames are not walked
    EXPECT_EQ(f.Edit->toolTip(), "EditCode");
    EXPECT_EQ(f.Interne->toolTip(), "Rue");
    EXPECT_FALSE(f.Groupe->autoFillBackground());
    // A control inside a panel's group box is the form's own as well.
    EXPECT_EQ(f.EditBas->toolTip(), "EditBas");
    EXPECT_EQ(f.GroupeBas->toolTip(), "GroupBoxBas");
  }
  KELMacro::DefinirCouleurFond(0x0000FF);  // red as 0x00BBGGRR
  {
    FicheEssai f;
    EXPECT_EQ(f.Interne->toolTip(), "EditRue");
    EXPECT_EQ(f.Groupe->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(f.Panneau->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(f.GroupeBas->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(f.palette().color(QPalette::Window), QColor(255, 0, 0));
    test::SauverImage(f, "FicheMacroCouleurFond");
  }
  KELMacro::DefinirCouleurFond(0);
  KELMacro::DefinirModeNomsComposants(false);
}

// Under a theme a frame adapts its controls when it paints, on any form: a red amount turns light red.
TEST(TFrame, ControlesAdaptesAuThemeALaPeinture) {
  InstallerFenetresQt();
  {
    FicheEssai f;
    auto* montant = new QLabel("-12,50", f.Cadre);
    QPalette rouge = montant->palette();
    rouge.setColor(QPalette::WindowText, CouleurQt(clRed));
    montant->setPalette(rouge);
    TEtatTheme::AppliquerTheme(tasCompta, true, false);
    ASSERT_TRUE(TEtatTheme::EstThemeActif());
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.Cadre->repaint();
    EXPECT_EQ(montant->palette().color(QPalette::Active, QPalette::WindowText),
              CouleurQt(KELUtilsStyle::ObtenirCouleurRougeClair()));
  }
  TEtatTheme::Reinitialiser();
  DefinirPaletteSysteme(nullptr);
  test::RetirerFenetresQt();
}

TEST(TFicheMacro, F10MontreLeNomSeulementEnModeNoms) {
  std::vector<std::string> messages;
  KelMessageDlg::DefinirRedirectionMessages([&](const std::string& m, TMsgDlgType) { messages.push_back(m); });
  {
    FicheEssai f;
    f.show();
    f.Edit->setFocus();
    QTest::keyClick(f.Edit, Qt::Key_F10);
    EXPECT_TRUE(messages.empty());
  }
  KELMacro::DefinirModeNomsComposants(true);
  {
    FicheEssai f;
    f.show();
    QApplication::setActiveWindow(&f);
    f.Edit->setFocus();
    QTest::keyClick(f.Edit, Qt::Key_F10);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "FicheEssai");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "FicheEssai");
  }
  KELMacro::DefinirModeNomsComposants(false);
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
}

TEST(TFicheMacro, ActivationJoueLaMacroUneFoisALaFois) {
  std::vector<std::string> joues;
  TFicheMacro::DefinirLecteurMacro([&](TFicheMacro& f, uint32_t handle) {
    EXPECT_TRUE(f.Activation);
    EXPECT_EQ(handle, 0u);
    joues.push_back(f.objectName().toStdString());
    f.ExecuterMacro(0);  // re-entry while playing does nothing
  });
  {
    FicheEssai f;  // no macro loaded: nothing is played
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_TRUE(joues.empty());
  }
  KELMacro::DefinirLignes({"CLIC BitBtnOK"});
  {
    FicheEssai f;
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_EQ(joues, std::vector<std::string>{"FicheEssai"});
    EXPECT_FALSE(f.Activation);
    f.FGererMacros = false;
    f.hide();
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_EQ(joues.size(), 1u);
  }
  // A macro line that cannot be played (a value that is no number) is told; nothing leaves the activation.
  std::vector<std::string> messages;
  KelMessageDlg::DefinirRedirectionMessages([&](const std::string& m, TMsgDlgType) { messages.push_back(m); });
  TFicheMacro::DefinirLecteurMacro([](TFicheMacro&, uint32_t) { throw EConvertError("'X' n'est pas une valeur entière correcte"); });
  {
    FicheEssai f;
    f.show();
    EXPECT_NO_THROW(QApplication::setActiveWindow(&f));
    EXPECT_FALSE(f.Activation);
  }
  EXPECT_EQ(messages, std::vector<std::string>{"'X' n'est pas une valeur entière correcte"});
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KELMacro::Liberer();
  TFicheMacro::DefinirLecteurMacro(nullptr);
}

TEST(TDialogueStandardQt, BoutonsFrancaisEtResultats) {
  InstallerDialogueQt();
  QStringList textes;
  test::QuandModal([&](QWidget* w) {
    auto* boite = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(boite, nullptr);
    for (QAbstractButton* b : boite->buttons()) textes << b->text();
    EXPECT_EQ(boite->windowTitle(), "Confirmation");
    test::SauverImage(*boite, "MessageConfirmation");
    for (QAbstractButton* b : boite->buttons())
      if (b->text() == "&Non") b->click();
  });
  EXPECT_EQ(KelMessageDlg::Afficher("Continuer ?", mtConfirmation, mbYesNoCancel), mrNo);
  textes.sort();
  EXPECT_EQ(textes, QStringList({"&Non", "&Oui", "Annuler"}));
  KelMessageDlg::DefinirDialogue(nullptr);
}

// The accounting service's closing box: the message, "L'application va se fermer !" and one button reading
// "Fermer l'application", 120 pixels wide at least, which answers OK; the application then ends.
TEST(TDialogueStandardQt, BoiteDeFermetureDuServiceDeComptabilite) {
  InstallerDialogueQt();
  QStringList textes;
  QString message;
  int largeur = 0;
  test::QuandModal([&](QWidget* w) {
    auto* boite = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(boite, nullptr);
    message = boite->text();
    for (QAbstractButton* b : boite->buttons()) {
      textes << b->text();
      largeur = b->width();
    }
    EXPECT_EQ(boite->windowTitle(), "Erreur");
    test::SauverImage(*boite, "MessageFermetureService");
    boite->buttons().front()->click();
  });
  bool fermer = false;
  int reponse = 0;
  KELClientServiceComptabiliteUtils::AfficherDialogueFermetureApplication("Connexion perdue", fermer, reponse);
  EXPECT_EQ(textes, QStringList({"Fermer l'application"}));
  EXPECT_GE(largeur, 120);
  EXPECT_EQ(message, "Connexion perdue\r\n\r\nL'application va se fermer !");
  EXPECT_TRUE(fermer);
  EXPECT_EQ(reponse, 7);
  // Any other box keeps the standard caption.
  textes.clear();
  test::QuandModal([&](QWidget* w) {
    for (QAbstractButton* b : qobject_cast<QMessageBox*>(w)->buttons()) textes << b->text();
    qobject_cast<QMessageBox*>(w)->buttons().front()->click();
  });
  EXPECT_EQ(KelMessageDlg::Afficher("Fait.", mtInformation, mbOKSeul), mrOk);
  EXPECT_EQ(textes, QStringList({"OK"}));
  KelMessageDlg::DefinirDialogue(nullptr);
}

// A question with captions of its own: those buttons read so, the others keep theirs, and the answer is the
// button's result.
TEST(TDialogueStandardQt, BoutonsAuxLibellesDonnes) {
  InstallerDialogueQt();
  QStringList textes;
  test::QuandModal([&](QWidget* w) {
    auto* boite = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(boite, nullptr);
    for (QAbstractButton* b : boite->buttons()) textes << b->text();
    for (QAbstractButton* b : boite->buttons())
      if (b->text() == "Ne pas enregistrer") b->click();
  });
  EXPECT_EQ(KelMessageDlg::AfficherAvecLegendes("Enregistrer ?", mtWarning, mbYesNoCancel,
                                               {{mbYes, "Enregistrer"}, {mbNo, "Ne pas enregistrer"}}),
            mrNo);
  textes.sort();
  EXPECT_EQ(textes, QStringList({"Annuler", "Enregistrer", "Ne pas enregistrer"}));
  KelMessageDlg::DefinirDialogue(nullptr);
}

// What the program puts on the clipboard reaches the desktop's, and back; without the back-end the text
// stays in the process and the desktop's is left alone.
TEST(TPressePapierQt, TexteDuBureau) {
  InstallerPressePapierQt();
  KELPressePapier::DefinirTexte("01/03/2024\tFA\"1\"\t601000\r\n");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("01/03/2024\tFA\"1\"\t601000\r\n"));
  QGuiApplication::clipboard()->setText("é du bureau");
  EXPECT_EQ(KELPressePapier::Texte(), "é du bureau");
  KELPressePapier::Definir(nullptr);
  KELPressePapier::DefinirTexte("local");
  EXPECT_EQ(KELPressePapier::Texte(), "local");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("é du bureau"));
  KELPressePapier::DefinirTexte("");
}

// The desktop opener: a document no program takes (the offscreen desktop opens nothing) is a report line and
// a warning naming it, a web address without its query; OuvrirFichier answers false and says nothing.
TEST(ShellQt, DocumentQueRienNOuvreSignale) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  const std::string rep = dossier.path().toStdString();
  ASSERT_TRUE(KELLog::CreerFichierLog(rep, "rapport.rpt"));
  std::vector<std::string> messages;
  KelMessageDlg::DefinirRedirectionMessages([&](const std::string& m, TMsgDlgType) { messages.push_back(m); });
  TShellQt shell;
  const std::string fichier = rep + "/bilan.pdf";
  shell.Ouvrir(fichier);
  shell.Ouvrir("https://h.example/p?session=secret");
  EXPECT_FALSE(shell.OuvrirFichier(fichier));
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KELLog::Finaliser();
  EXPECT_EQ(messages, (std::vector<std::string>{
                          "Impossible d'ouvrir \"" + fichier + "\" : aucun programme associé ne l'a ouvert.",
                          "Impossible d'ouvrir \"https://h.example/p?…\" : aucun programme associé ne l'a ouvert."}));
  std::ifstream f(rep + "/rapport.rpt", std::ios::binary);
  const std::string rapport((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_NE(rapport.find("Ouverture de \"" + fichier + "\" impossible : aucun programme ne l'a ouvert"), std::string::npos)
      << rapport;
  EXPECT_EQ(rapport.find("secret"), std::string::npos) << rapport;
}

}  // namespace
}  // namespace kel
