// The generic preview window offscreen over two plain-text editions, the multi-report component, the user
// buttons and the paper output through a PDF-format printer.
#include "reports/ui/U_FormPrevisuGen.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QKeyEvent>
#include <QLabel>
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>

#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "foundation/KelMessageDlg.h"
#include "foundation/U_Macro.h"
#include "foundation/tests/EnvironnementTest.h"
#include "reports/U_Composants.h"
#include "reports/qt/E_QRTexte.h"
#include "ui/KELModal.h"
#include "ui/qt/KELFormes.h"
#include "ui/PressePapier.h"
#include "reports/ui/U_FormChoixImpression.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

class DialogueNote : public IDialogueStandard {
public:
  std::vector<std::string> Messages;
  int Executer(const std::string& m, TMsgDlgType, TMsgDlgButtons, int) override {
    Messages.push_back(m);
    return mrOk;
  }
};

TStringList Lignes(int n, const std::string& Prefixe) {
  TStringList l;
  for (int i = 1; i <= n; ++i) l.push_back(Prefixe + std::to_string(i));
  return l;
}

class PrevisuGen : public ::testing::Test {
protected:
  void SetUp() override {
    FRacine = fs::temp_directory_path() / ("kel_previsugen_" + std::to_string(::getpid()));
    fs::remove_all(FRacine);
    fs::create_directories(FRacine / "tmp");
    ::setenv("TMPDIR", (FRacine / "tmp").c_str(), 1);
    KelMessageDlg::DefinirDialogue(FDialogue);
    Un.Preparer("Bilan", Lignes(100, "Actif "));  // two pages of 8-point lines
    Deux.Preparer("Annexe", {"Méthodes; règles"});
  }
  void TearDown() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    KELPressePapier::Definir(nullptr);
    if (!std::getenv("KEL_GARDER")) fs::remove_all(FRacine);
  }
  TEnvironnementGarde FEnvironnement{"TMPDIR"};
  fs::path FRacine;
  std::shared_ptr<DialogueNote> FDialogue = std::make_shared<DialogueNote>();
  TFormQRTexte Un, Deux;
};

TEST_F(PrevisuGen, DocumentsPagesEtChamps) {
  TFormPrevisuGen p;
  std::vector<int> avant;
  p.SurAvantImprimerEtat = [&](int n, TQuickRep&) { avant.push_back(n); };
  p.ListeQuickReports() = {&Un.QuickRep, &Deux.QuickRep};
  p.Preparer();
  ASSERT_EQ(p.NombrePages(), 2);
  EXPECT_EQ(p.windowTitle().toStdString(), "Bilan");
  auto* suivant = p.findChild<QPushButton*>("BtnSuivant");
  auto* precedent = p.findChild<QPushButton*>("BtnPrecedent");
  suivant->click();
  EXPECT_EQ(p.PageAffichee(), 2);
  suivant->click();
  EXPECT_EQ(p.NumeroEtat(), 1);
  EXPECT_EQ(p.PageAffichee(), 1);
  EXPECT_EQ(p.windowTitle().toStdString(), "Annexe");
  precedent->click();
  EXPECT_EQ(p.NumeroEtat(), 0);
  EXPECT_EQ(p.PageAffichee(), 2);
  EXPECT_EQ(avant, (std::vector<int>{0, 1, 0}));

  auto* page = p.findChild<QLineEdit*>("EditPage");
  page->setText("abc");
  emit page->returnPressed();
  EXPECT_EQ(page->text().toStdString(), "1");
  auto* document = p.findChild<QLineEdit*>("EditDocument");
  document->setText("9");
  emit document->returnPressed();
  EXPECT_EQ(p.NumeroEtat(), 1);
  EXPECT_EQ(document->text().toStdString(), "2");
  document->setText("z");
  emit document->returnPressed();
  EXPECT_EQ(document->text().toStdString(), "1");
  EXPECT_EQ(FDialogue->Messages, (std::vector<std::string>{"Entier incorrect !", "Entier incorrect !"}));

  // The text copy: the document shown, ";" as tabs.
  p.Copier();
  EXPECT_NE(KELPressePapier::Texte().find("\"Méthodes  règles\"\t"), std::string::npos) << KELPressePapier::Texte();
  EXPECT_TRUE(fs::exists(FRacine / "tmp"));
}

// The copy menu's text export saves where the dialog said, and nothing when the dialog was left.
TEST_F(PrevisuGen, MenuExportTexte) {
  TFormPrevisuGen p;
  p.ListeQuickReports() = {&Un.QuickRep, &Deux.QuickRep};
  p.Preparer();
  p.SetNumeroEtat(1);
  QAction* exporter = p.findChild<QAction*>("ActionExporterTexte");
  ASSERT_NE(exporter, nullptr);
  const auto origine = TFormPrevisuGen::ChoisirFichierTexte;
  std::string choisi;
  TFormPrevisuGen::ChoisirFichierTexte = [&](QWidget*) { return choisi; };
  exporter->trigger();
  EXPECT_TRUE(FDialogue->Messages.empty());
  choisi = (FRacine / "annexe.txt").string();
  exporter->trigger();
  EXPECT_EQ(FDialogue->Messages, std::vector<std::string>{"Export terminé !"});
  std::ifstream f(choisi, std::ios::binary);
  const std::string contenu((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_NE(contenu.find('\t'), std::string::npos) << contenu;
  EXPECT_EQ(contenu.find(';'), std::string::npos) << contenu;
  TFormPrevisuGen::ChoisirFichierTexte = origine;
}

TEST_F(PrevisuGen, ClavierDesChampsEtZoomALaSouris) {
  TFormPrevisuGen p;
  p.ListeQuickReports() = {&Un.QuickRep, &Deux.QuickRep};
  p.Preparer();
  auto* page = p.findChild<QLineEdit*>("EditPage");
  auto touche = [&](int k, Qt::KeyboardModifiers m = Qt::NoModifier, const QString& t = QString()) {
    QKeyEvent e(QEvent::KeyPress, k, m, t);
    QCoreApplication::sendEvent(page, &e);
  };
  touche(Qt::Key_F8);
  EXPECT_EQ(p.PageAffichee(), 2);
  touche(Qt::Key_F8, Qt::ShiftModifier);
  EXPECT_EQ(p.NumeroEtat(), 1);
  touche(Qt::Key_F7, Qt::ShiftModifier);
  EXPECT_EQ(std::make_pair(p.NumeroEtat(), p.PageAffichee()), std::make_pair(0, 1));
  page->clear();
  touche(Qt::Key_A, Qt::NoModifier, "a");  // only digits are typed
  touche(Qt::Key_2, Qt::NoModifier, "2");
  EXPECT_EQ(page->text().toStdString(), "2");
  touche(Qt::Key_Plus, Qt::NoModifier, "+");
  EXPECT_EQ(p.Zoom(), 110);
  for (int i = 0; i < 30; ++i) {
    QMouseEvent clic(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::RightButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(p.findChild<QWidget*>("QRPreview"), &clic);
  }
  EXPECT_EQ(p.Zoom(), 20);  // the mouse goes one step below the menus' 30
}

// The operator of the output dialog: ticks PDF into a folder and mail, then "Générer".
class OperateurChoixImpression : public IExecuteurModal {
public:
  TFormChoixImpression* Choix = nullptr;
  std::string Chemin;
  int Executer(IFormeModale&) override {
    Choix->Preparer();
    Choix->findChild<QCheckBox*>("CheckBoxPDF")->setChecked(true);
    Choix->findChild<QCheckBox*>("CheckBoxMail")->setChecked(true);
    auto* chemin = Choix->findChild<QLineEdit*>("EditChemin");
    chemin->setText(QString::fromStdString(Chemin));
    emit chemin->textEdited(chemin->text());  // typed: the document name follows
    return Choix->Generer() ? 1 : 2;
  }
  bool AvecOperateur() const override { return true; }
};

TEST_F(PrevisuGen, ImprimerVersPDFEtMail) {
  TEnvironnementGarde config{"XDG_CONFIG_HOME"};
  ::setenv("XDG_CONFIG_HOME", (FRacine / "config").c_str(), 1);
  fs::create_directories(FRacine / "pdf");
  TFormPrevisuGen p;
  p.ListeQuickReports() = {&Un.QuickRep, &Deux.QuickRep};
  p.AdresseEMailDest = "client@exemple.fr";
  std::vector<std::string> mails;
  p.SurMailClick = [&](TFormPrevisuGen&, const std::string& a, const std::string& f) {
    mails.push_back(a + " " + fs::path(f).filename().string());
  };
  std::vector<int> avant;
  p.SurAvantImprimerEtat = [&](int n, TQuickRep&) { avant.push_back(n); };
  p.Preparer();
  avant.clear();
  auto operateur = std::make_shared<OperateurChoixImpression>();
  operateur->Choix = &p.FormChoixImpression();
  operateur->Chemin = (FRacine / "pdf" / "Bilan et annexe.pdf").string();
  KELModal::DefinirExecuteur(operateur);
  p.Imprimer();
  KELModal::DefinirExecuteur(nullptr);
  EXPECT_EQ(mails, std::vector<std::string>{"client@exemple.fr Bilan et annexe.pdf"});
  // Each PDF (the mail's, then the file) selects every document in turn, then the one shown again.
  EXPECT_EQ(avant, (std::vector<int>{0, 1, 0, 1, 0}));
  EXPECT_EQ(p.NumeroEtat(), 0);
  ASSERT_TRUE(fs::exists(FRacine / "pdf" / "Bilan et annexe.pdf"));
  EXPECT_EQ(Un.QuickRep.ReportTitle, "Bilan");  // its own title back
  std::string info;
  std::unique_ptr<FILE, int (*)(FILE*)> f(
      popen(("pdfinfo '" + (FRacine / "pdf" / "Bilan et annexe.pdf").string() + "'").c_str(), "r"), pclose);
  std::array<char, 4096> t;
  size_t n;
  while ((n = fread(t.data(), 1, t.size(), f.get())) > 0) info.append(t.data(), n);
  EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;  // both documents
}

// While the pages are produced the status bar shows the progress and the page count grows; printing is
// refused and the buttons wait; afterwards all is back, the report's own handler included.
TEST_F(PrevisuGen, ChargementDansLaBarreDEtat) {
  TFormPrevisuGen p;
  p.ListeQuickReports() = {&Un.QuickRep};
  auto* progression = p.findChild<QLabel*>("EtatProgression");
  auto* texte = p.findChild<QLabel*>("EtatTexte");
  auto* nbPages = p.findChild<QLabel*>("LabelNbPages");
  auto* imprimer = p.findChild<QPushButton*>("BtnImprimer");
  auto* copier = p.findChild<QPushButton*>("BtnCopier");
  ASSERT_TRUE(progression && texte && nbPages && imprimer && copier);
  std::vector<std::string> vus;
  int appels = 0;
  Un.QuickRep.SurProgression = [&](TQuickRep&, int, int) {
    ++appels;
    vus.push_back(progression->text().toStdString() + " " + texte->text().toStdString() + " " +
                  nbPages->text().toStdString() + (imprimer->isEnabled() || copier->isEnabled() ? " actifs" : ""));
    if (appels == 1) p.Imprimer();
  };
  p.Preparer();
  ASSERT_EQ(vus.size(), 2u);
  EXPECT_EQ(vus[1], "100% Chargement de l'édition ... / 2");
  EXPECT_EQ(vus[0].substr(vus[0].find('%')), "% Chargement de l'édition ... / 1");
  EXPECT_EQ(FDialogue->Messages, std::vector<std::string>{"Impression impossible, l'édition est en cours de chargement !"});
  EXPECT_FALSE(p.EnChargement());
  EXPECT_TRUE(imprimer->isEnabled());
  EXPECT_TRUE(copier->isEnabled());
  EXPECT_TRUE(progression->text().isEmpty());
  EXPECT_TRUE(texte->text().isEmpty());
  EXPECT_EQ(nbPages->text().toStdString(), "/ 2");
  ASSERT_TRUE(Un.QuickRep.SurProgression);
  Un.QuickRep.SurProgression = nullptr;
}

// "Copier l'image de la page..." puts the page shown on the clipboard as a picture, in place of any text.
TEST_F(PrevisuGen, ImageDeLaPageDansLePressePapier) {
  TFormPrevisuGen p;
  p.ListeQuickReports() = {&Un.QuickRep};
  p.Preparer();
  KELPressePapier::DefinirTexte("avant");
  QAction* image = p.findChild<QAction*>("ActionCopierImage");
  ASSERT_NE(image, nullptr);
  p.findChild<QPushButton*>("BtnSuivant")->click();
  image->trigger();
  const TImagePressePapier copie = KELPressePapier::Image();
  EXPECT_EQ(copie.Format, "image/svg+xml");
  EXPECT_NE(copie.Donnees.find("<svg"), std::string::npos);
  EXPECT_NE(copie.Donnees.find("Actif 100"), std::string::npos);  // page 2's last line
  EXPECT_EQ(copie.Donnees.find("Actif 1<"), std::string::npos);
  EXPECT_TRUE(KELPressePapier::Texte().empty());
}

TEST_F(PrevisuGen, BoutonsUtilisateur) {
  TFormPrevisuGen p;
  TGestionBoutonPrevGen g;
  int clics = 0;
  g.SurClickBouton[0] = [&] { ++clics; };
  g.SurClickBouton[3] = [&] { clics += 10; };
  g.HintBouton[3] = "Relancer";
  g.AffilierPrev(p);
  EXPECT_FALSE(p.BoutonUtilisateur(1)->isHidden());
  EXPECT_TRUE(p.BoutonUtilisateur(2)->isHidden());
  EXPECT_EQ(p.BoutonUtilisateur(4)->toolTip().toStdString(), "Relancer");
  EXPECT_EQ(p.PanneauUtilisateur()->width(), 68);
  p.BoutonUtilisateur(1)->click();
  p.BoutonUtilisateur(4)->click();
  EXPECT_EQ(clics, 11);
}

TEST_F(PrevisuGen, FermerRepondOKPendantUneMacro) {
  TFormPrevisuGen p;
  QPushButton* fermer = p.findChild<QPushButton*>("BtnFermer");
  ASSERT_NE(fermer, nullptr);
  fermer->click();
  EXPECT_EQ(p.result(), mrCancel);
  KELMacro::DefinirLignes({"ATTENDRE 1"});
  fermer->click();
  EXPECT_EQ(p.result(), mrOk);
  KELMacro::Liberer();
}

// The step a replaying macro holds for the preview is played once the pages exist, by the preview itself only
// when it does not play its steps on activation.
TEST_F(PrevisuGen, EtapeDeMacroApresLesPages) {
  std::vector<int> pagesVues;
  TFicheMacro::DefinirLecteurMacro([&](TFicheMacro& Fiche, uint32_t) {
    pagesVues.push_back(static_cast<TFormPrevisuGen&>(Fiche).NombrePages());
  });
  KELMacro::DefinirLignes({"ATTENDRE 1"});
  for (const bool gerer : {true, false}) {
    TFormPrevisuGen p;
    p.FGererMacros = gerer;
    p.ListeQuickReports() = {&Un.QuickRep};
    p.Preparer();
  }
  KELMacro::Liberer();
  TFicheMacro::DefinirLecteurMacro(nullptr);
  EXPECT_EQ(pagesVues, std::vector<int>{2});
}

// Placed over the primary screen when no window is active; offscreen there is no taskbar, so the window is one
// pixel taller than the screen.
TEST_F(PrevisuGen, PlaceeSurLEcranALAffichage) {
  TFormPrevisuGen p;
  p.ListeQuickReports() = {&Un.QuickRep};
  p.show();
  QCoreApplication::processEvents();
  const QRect g = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ(p.property("DefaultMonitor").toInt(), 1);
  EXPECT_EQ(p.geometry().topLeft(), g.topLeft());
  EXPECT_EQ(p.height(), g.height() + 1);
  p.hide();
}

TEST_F(PrevisuGen, MultiQuickRepVideEtSansImprimante) {
  TMultiQuickRep m;
  try {
    m.Previsualiser();
    ADD_FAILURE();
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), "La liste des états est vide !");
  }
  EXPECT_THROW(m.Imprimer(), EListError);
  m.ListeQuickReports = {&Un.QuickRep};
  m.Imprimer();  // no printer on this machine
  EXPECT_EQ(FDialogue->Messages, std::vector<std::string>{"Aucune imprimante installée !"});
}

TEST_F(PrevisuGen, PapierParQPrinter) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  const std::string pdf = (FRacine / "papier.pdf").string();
  printer.setOutputFileName(QString::fromStdString(pdf));
  ImprimerQuickRep(Un.QuickRep, printer, 2, 9);
  std::string info;
  std::unique_ptr<FILE, int (*)(FILE*)> f(popen(("pdftotext '" + pdf + "' - 2>/dev/null").c_str(), "r"), pclose);
  std::array<char, 4096> t;
  size_t n;
  while ((n = fread(t.data(), 1, t.size(), f.get())) > 0) info.append(t.data(), n);
  // Page 2 only: its lines, not those of page 1.
  EXPECT_NE(info.find("Actif 100"), std::string::npos) << info;
  EXPECT_EQ(info.find("Actif 1\n"), std::string::npos);
  EXPECT_NE(info.find("Page - 2"), std::string::npos);

  // Without a range given, the report's own pages (its printer settings) decide.
  Un.QuickRep.PrinterSettings.FirstPage = 1;
  Un.QuickRep.PrinterSettings.LastPage = 1;
  const std::string premiere = (FRacine / "premiere.pdf").string();
  printer.setOutputFileName(QString::fromStdString(premiere));
  ImprimerQuickRep(Un.QuickRep, printer);
  std::string texte;
  std::unique_ptr<FILE, int (*)(FILE*)> g(popen(("pdftotext '" + premiere + "' - 2>/dev/null").c_str(), "r"), pclose);
  while ((n = fread(t.data(), 1, t.size(), g.get())) > 0) texte.append(t.data(), n);
  EXPECT_NE(texte.find("Page - 1"), std::string::npos) << texte;
  EXPECT_EQ(texte.find("Page - 2"), std::string::npos) << texte;
}
}  // namespace
}  // namespace kel

namespace kel {
namespace {

// The wheel scrolls the page by its own delta; entering the page field shows the page on screen again; the
// text export's file dialog offers text files and adds ".txt" to a name typed without it.
TEST_F(PrevisuGen, MoletteChampDePageEtDialogueTexte) {
  TFormPrevisuGen p;
  p.SetQuickRepActif(&Un.QuickRep);
  p.Preparer();
  p.resize(600, 400);
  p.show();
  p.SetZoom(200);
  auto* zone = p.findChild<QScrollArea*>();
  ASSERT_NE(zone, nullptr);
  QScrollBar* v = zone->verticalScrollBar();
  ASSERT_GT(v->maximum(), 240);
  v->setValue(0);
  QWheelEvent molette(QPointF(50, 50), zone->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -240),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(zone->viewport(), &molette);
  EXPECT_EQ(v->value(), 240);

  auto* page = p.findChild<QLineEdit*>("EditPage");
  page->setText("7");
  QFocusEvent entree(QEvent::FocusIn);
  QCoreApplication::sendEvent(page, &entree);
  EXPECT_EQ(page->text().toStdString(), "1");

  // The dialog as the program shows it, answered with a name without extension.
  KELModal::DefinirExecuteur(std::make_shared<TExecuteurModalQt>());
  struct TRetour {
    ~TRetour() { KELModal::DefinirExecuteur(nullptr); }
  } retour;
  const std::string dossier = (FRacine / "tmp").string();
  test::QuandModal([dossier](QWidget* w) {
    auto* d = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->nameFilters(), QStringList{"Fichier Texte (*.txt)"});
    d->setDirectory(QString::fromStdString(dossier));
    // Typed in the name field, as a user does: selectFile leaves that field alone once it has the focus.
    auto* nom = d->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(nom, nullptr);
    nom->setText("bilan");
    static_cast<QDialog*>(d)->accept();
  });

  EXPECT_EQ(TFormPrevisuGen::ChoisirFichierTexte(&p), dossier + "/bilan.txt");
  p.hide();
}

// The window's keyboard is in the document field when a list is shown, in the page field otherwise; Tab leaves it;
// "Fermer" gives the report back the title the window shows.
TEST_F(PrevisuGen, ChampAuClavierEtTitreRendu) {
  {
    TFormPrevisuGen p;
    p.ListeQuickReports() = {&Un.QuickRep, &Deux.QuickRep};
    p.show();
    QApplication::setActiveWindow(&p);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.findChild<QLineEdit*>("EditDocument")->hasFocus(); }, 2000));
    // Tab leaves the field for the next control.
    QTest::keyClick(p.findChild<QLineEdit*>("EditDocument"), Qt::Key_Tab);
    EXPECT_FALSE(p.findChild<QLineEdit*>("EditDocument")->hasFocus());
    p.hide();
  }
  TFormPrevisuGen seul;
  seul.ListeQuickReports() = {&Un.QuickRep};
  seul.show();
  QApplication::setActiveWindow(&seul);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&seul));
  EXPECT_TRUE(QTest::qWaitFor([&] { return seul.findChild<QLineEdit*>("EditPage")->hasFocus(); }, 2000));
  // "Fermer" gives the report back the title the window shows.
  Un.QuickRep.ReportTitle = "Titre changé";
  seul.findChild<QPushButton*>("BtnFermer")->click();
  EXPECT_EQ(Un.QuickRep.ReportTitle, "Bilan");
  seul.hide();
}

// Each document is prepared inside the wait window: a list's names the document it prepares, a single report's keeps
// its text; the last document reached by "Dernier" is prepared in its own wait.
TEST_F(PrevisuGen, AttenteDePreparation) {
  std::vector<std::string> textes;
  test::TTextesAttenteNotes notes(textes);
  {
    TFormPrevisuGen p;
    p.ListeQuickReports() = {&Un.QuickRep, &Deux.QuickRep};
    p.show();
    p.findChild<QPushButton*>("BtnDernier")->click();
    EXPECT_EQ(p.findChild<QLineEdit*>("EditDocument")->text(), "2");
    p.hide();
  }
  EXPECT_EQ(textes, (std::vector<std::string>{"Patientez... / Préparation de l'édition...",
                                              "Patientez... / Préparation de l'état n°1...",
                                              "Patientez... / Préparation de l'édition...",
                                              "Patientez... / Préparation de l'état n°2..."}));
  textes.clear();
  TFormPrevisuGen seul;
  seul.SetQuickRepActif(&Un.QuickRep);
  seul.show();
  EXPECT_EQ(seul.findChild<QLabel*>("LabelNbPages")->text(), "/ 2");
  seul.hide();
  EXPECT_EQ(textes, std::vector<std::string>{"Patientez... / Préparation de l'édition..."});
}

}  // namespace
}  // namespace kel
