// The hint window on real widgets: its size by the text, shape, the ways it closes, copy and print, its
// placement next to a control; the context help and the help marker.
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "foundation/KelMessageDlg.h"
#include "ui/PressePapier.h"
#include "ui/TQRTexteGestion.h"
#include "ui/qt/TFormHintFenetre.h"
#include "ui/qt/tests/ComparaisonImages.h"

using namespace kel;

namespace {

// Drives the hint window through its real widgets and checks its size, closing, copy, preview,
// placement and the help texts it shows. The report engine is replaced by one that keeps the
// previewed documents, and messages go to a vector. Hints are created without an owner and delete
// themselves after closing, so tests hold them in a QPointer and call Liberer to see them
// disappear. The help tests instead look for the visible hint with HintOuvert, and therefore close
// one before they expect another.
struct MoteurEtatTrace : IMoteurEtatTexte {
  std::vector<TDocumentEtatTexte> apercus;
  void Apercu(const TDocumentEtatTexte& d) override { apercus.push_back(d); }
  void Imprimer(const TDocumentEtatTexte&) override {}
  void ExporterPDF(const TDocumentEtatTexte&, const std::string&) override {}
};

// Closing only posts the deletion, and no event loop runs here to carry it out. Sending the
// deferred deletes by hand frees the closed hints at once, which turns each QPointer to them null.
void Liberer() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class HintFenetreQt : public ::testing::Test {
protected:
  void SetUp() override {
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { messages.push_back(m); });
  }
  // The message hook captures this fixture, and the report engine and help objects are
  // program-wide, so they are reset first. Hints left open by a test are then closed and freed, or
  // HintOuvert could find them in the next test.
  void TearDown() override {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    TQRTexteGestion::DefinirMoteur(nullptr);
    DefinirAidesProgramme(nullptr, nullptr);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<TFormHintFenetre*>(w)) w->close();
    Liberer();
  }
  // The visibility check matters: a closed hint stays among the top-level widgets until its
  // deferred deletion is carried out.
  static TFormHintFenetre* HintOuvert() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<TFormHintFenetre*>(w); f && f->isVisible()) return f;
    return nullptr;
  }
  std::vector<std::string> messages;
};

}  // namespace

TEST_F(HintFenetreQt, TailleSelonLeTexte) {
  QPointer<TFormHintFenetre> court = new TFormHintFenetre(nullptr, "Oui", true, "Information", "", "");
  // A short text gets the narrow width of 80, while the 300 letters further down reach 550. The
  // text area takes what is left: 80 - 16 = 64 wide, and 36 less than the window in height.
  EXPECT_EQ(court->width(), 80);
  EXPECT_EQ(court->windowTitle(), "Information");
  EXPECT_LE(court->height(), 170);
  // The rounded shape leaves the corners out.
  EXPECT_FALSE(court->mask().contains(QPoint(0, 0)));
  EXPECT_TRUE(court->mask().contains(QPoint(40, court->height() / 2)));
  EXPECT_EQ(court->MemoHint->width(), 80 - 16);
  EXPECT_EQ(court->MemoHint->height(), court->height() - 36);

  QPointer<TFormHintFenetre> longue =
      new TFormHintFenetre(nullptr, std::string(300, 'W'), true, "Information", "", "");
  EXPECT_EQ(longue->width(), 550);
  const int hauteurW = QFontMetrics(longue->font()).boundingRect("W").height();
  // The text has no line break, so a height above one line plus the 36 of margin shows that
  // wrapping was taken into account.
  EXPECT_GT(longue->height(), hauteurW + 36);  // counted as several lines
  QPointer<TFormHintFenetre> haute = new TFormHintFenetre(nullptr, "a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk\nl", true, "", "", "");
  // Twelve short lines stop at a height of 170 instead of growing further.
  EXPECT_EQ(haute->height(), 170);
}

TEST_F(HintFenetreQt, SeFermeSurToucheImageEtPerteDeFocus) {
  QPointer<TFormHintFenetre> f = new TFormHintFenetre(nullptr, "texte", true, "", "", "");
  QTest::keyClick(f, Qt::Key_A);
  Liberer();
  EXPECT_TRUE(f.isNull());

  f = new TFormHintFenetre(nullptr, "texte", true, "", "", "");
  QTest::mouseClick(f->VirtualImageFermer, Qt::LeftButton);
  Liberer();
  EXPECT_TRUE(f.isNull());

  QWidget autre;
  autre.show();
  f = new TFormHintFenetre(nullptr, "texte", true, "", "", "");
  // The hint has to be active first, because only a window that was active can lose activation to
  // the other one.
  QApplication::setActiveWindow(f);
  QApplication::setActiveWindow(&autre);
  Liberer();
  EXPECT_TRUE(f.isNull());
}

TEST_F(HintFenetreQt, CopierEtApercu) {
  QPointer<TFormHintFenetre> f = new TFormHintFenetre(nullptr, "ligne 1\nligne 2", true, "Titre", "", "");
  QTest::mouseClick(f->XPBitBtnCopier, Qt::LeftButton);
  EXPECT_EQ(KELPressePapier::Texte(), "ligne 1\nligne 2");
  // Copying leaves the hint open, unlike the preview, which closes it.
  ASSERT_FALSE(f.isNull());

  auto moteur = std::make_shared<MoteurEtatTrace>();
  TQRTexteGestion::DefinirMoteur(moteur);
  QTest::mouseClick(f->XPBitBtnApercu, Qt::LeftButton);
  Liberer();
  EXPECT_TRUE(f.isNull());
  ASSERT_EQ(moteur->apercus.size(), 1u);
  EXPECT_EQ(moteur->apercus[0].Titre, "Titre");
  EXPECT_EQ(moteur->apercus[0].Donnees, (TStringList{"ligne 1", "ligne 2"}));

  int appels = 0;
  // A callback given as last argument takes the place of the report engine: it is called once, and
  // the engine still holds only the one document from before.
  f = new TFormHintFenetre(nullptr, "x", true, "", "", "", [&] { ++appels; });
  QTest::mouseClick(f->XPBitBtnApercu, Qt::LeftButton);
  Liberer();
  EXPECT_EQ(appels, 1);
  EXPECT_TRUE(f.isNull());
  EXPECT_EQ(moteur->apercus.size(), 1u);
}

TEST_F(HintFenetreQt, PlacementPresDuControle) {
  QWidget forme;
  forme.setGeometry(100, 100, 300, 200);
  auto* edit = new QLineEdit(&forme);
  edit->setGeometry(20, 30, 120, 24);
  forme.show();
  const QPoint origine = edit->mapToGlobal(QPoint(0, 0));
  TFormHintFenetre* centre = AfficherInformation(edit, "Oui", "Information");
  // The hint starts at the centre of the 120 by 24 edit, hence the offset of (60, 12).
  EXPECT_EQ(centre->pos(), origine + QPoint(60, 12));
  EXPECT_EQ(centre->LeftSave, origine.x() + 60);
  TFormHintFenetre* centre2 = AfficherFenetreInformation(edit, -1, 5, "Oui", "Information");
  // An x of -1 centres the hint on the control: with widths 80 and 120 it starts 20 pixels to the
  // right of the edit. The y of 5 is used as a screen position, not as an offset.
  EXPECT_EQ(centre2->x(), origine.x() - (80 - 120) / 2);
  EXPECT_EQ(centre2->y(), 5);
  // Past the screen's right edge: moved back inside.
  TFormHintFenetre* bord = AfficherFenetreInformation(edit, 10000, -2, "Oui", "Information");
  // QRect::right() is the last pixel inside the rectangle, so one is added to compare it with left
  // plus width.
  EXPECT_EQ(bord->x() + bord->width(), QGuiApplication::primaryScreen()->availableGeometry().right() + 1);
}

TEST_F(HintFenetreQt, AideContextuelleEtMarqueur) {
  // The process id keeps test programs that run at the same time from sharing the file.
  const auto fichier = std::filesystem::temp_directory_path() / ("kel_ctx_" + std::to_string(::getpid()) + ".ctx");
  // The heading joins the object names of the form and the control with a dot, so both names must
  // be set as below for the text to be found. Binary mode writes the CRLF ends unchanged.
  std::ofstream(fichier, std::ios::binary) << "#FormA.EditNom\r\nligne 1\r\nligne 2\r\nligne 3\r\n";
  QWidget forme;
  forme.setObjectName("FormA");
  auto* edit = new QLineEdit(&forme);
  edit->setObjectName("EditNom");
  auto* autre = new QLineEdit(&forme);
  autre->setObjectName("EditAutre");
  auto* marqueur = new TContexte(&forme);
  // The two escaped bytes are the UTF-8 form of the currency sign, which the hint shows as a line
  // break.
  marqueur->setToolTip("Aide du marqueur\xC2\xA4seconde ligne");
  forme.show();

  // Without a context-help object, the marker shows its own hint.
  QTest::mouseClick(marqueur, Qt::LeftButton);
  ASSERT_NE(HintOuvert(), nullptr);
  EXPECT_EQ(HintOuvert()->MemoHint->toPlainText(), "Aide du marqueur\nseconde ligne");
  HintOuvert()->close();

  DefinirAidesProgramme(nullptr, std::make_unique<TAideContextuelle>(fichier.string()));
  // The form itself has no entry in the file, so the call reports false and the test goes on with
  // the edit.
  EXPECT_FALSE(AppelAideContextuelle(*AideContextuelleProgramme(), &forme));
  ASSERT_TRUE(AppelAideContextuelle(*AideContextuelleProgramme(), edit));
  ASSERT_NE(HintOuvert(), nullptr);
  EXPECT_EQ(HintOuvert()->MemoHint->toPlainText(), "ligne 1\nligne 2\nligne 3");
  EXPECT_EQ(HintOuvert()->MemoHint->document()->blockCount(), 3);
  HintOuvert()->close();

  marqueur->SetControl(autre);
  QTest::mouseClick(marqueur, Qt::LeftButton);
  // No entry exists for FormA.EditAutre, so a message replaces the hint. This check relies on the
  // previous hint having been closed just above.
  EXPECT_EQ(HintOuvert(), nullptr);
  EXPECT_EQ(messages, std::vector<std::string>{"Aide contextuelle non trouvée !"});
  marqueur->SetControl(edit);
  QTest::mouseClick(marqueur, Qt::LeftButton);
  EXPECT_NE(HintOuvert(), nullptr);
  std::filesystem::remove(fichier);
}

TEST_F(HintFenetreQt, ImageDeReference) {
  auto* f = new TFormHintFenetre(nullptr, "", false, "", "", "");
  // Appearance, colours, text and size are all fixed before the comparison, so that the picture
  // does not follow the desktop's settings or the size computed from the text.
  test::FixerApparence(*f);
  QPalette p = f->palette();
  p.setColor(QPalette::Window, QColor(255, 255, 192));
  p.setColor(QPalette::Base, QColor(255, 255, 192));
  f->setPalette(p);
  f->MemoHint->setPalette(p);
  f->MemoHint->setPlainText("Le compte 401000 est lettré.\nSolde au 31/12 : 1 234,56");
  f->resize(260, 90);
  EXPECT_TRUE(test::ConformeALaReference(*f, "fenetre_information"));
  f->close();
}
