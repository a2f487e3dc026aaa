// The theme module: one instance, themes applied through it, the user's picture or initials, and system
// dialogs that keep the desktop's look under a theme.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELLog.h"
#include "ui/qt/DataModuleTheme.h"
#include "ui/qt/DialogueQt.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/ThemeQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

// Theme state, the shared module instance and the Qt window hooks outlive a single test, so the
// fixture installs the hooks beforehand and undoes them, with any applied theme, afterwards. The
// tests drive the module through `DataModuleTheme()` and judge the outcome by sampling pixels,
// palettes and the log file. A scratch folder holds the pictures and log that a test writes.
class DataModuleThemeTest : public testing::Test {
protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time out of one another's folder.
    Dossier = fs::temp_directory_path() / ("kel-theme-" + std::to_string(::getpid()));
    fs::create_directories(Dossier);
    InstallerFenetresQt();
  }
  void TearDown() override {
    TDataModuleTheme::LibererInstance();
    TEtatTheme::Reinitialiser();
    DefinirPaletteSysteme(nullptr);
    test::RetirerFenetresQt();
    fs::remove_all(Dossier);
  }
  fs::path Dossier;
};

// The inactive state expected at first relies on the earlier teardown. The reference taken before
// the theme is applied must report the new state, so no second lookup is needed.
TEST_F(DataModuleThemeTest, UneInstanceQuiSuitLEtatDuTheme) {
  TDataModuleTheme& module = DataModuleTheme();
  EXPECT_EQ(&module, &TDataModuleTheme::ObtenirInstance());
  EXPECT_FALSE(module.EstThemeActif());
  module.AppliquerTheme(tasPaie, true, false);
  EXPECT_TRUE(module.EstThemeActif());
  EXPECT_TRUE(module.EstThemeSombre());
  EXPECT_EQ(module.StyleEnCours(), "Paie_Sombre");
  EXPECT_EQ(module.AppStyleEnCours(), tasPaie);
  EXPECT_EQ(module.ObtenirNomThemeApplication(), "PAIE");
}

TEST_F(DataModuleThemeTest, InitialesOuPhotoDeLUtilisateur) {
  const TColor rond = clNavy, texte = clWhite, fond = TColor{0x00FFFF};
  TKELInfosUtilisateur infos;
  infos.Prenom = "élodie";
  infos.Nom = "Martin";
  QImage initiales = DataModuleTheme().ObtenirImageUtilisateur(infos, 64, 64, rond, texte, fond, 24);
  ASSERT_EQ(initiales.size(), QSize(64, 64));
  // The corners keep the background, the ellipse's edge is the round colour, the centre holds the letters.
  EXPECT_EQ(CouleurDepuisQt(initiales.pixelColor(0, 0)), fond);
  // At mid-width the ellipse nearly touches the top edge, so (32, 3) lies inside it but above the
  // letters.
  EXPECT_EQ(CouleurDepuisQt(initiales.pixelColor(32, 3)), rond);
  // Only exact matches count: pixels blended at the edges of the letters are missed. Over the 40 x
  // 32 central area, more than 20 matches prove that text was drawn without depending on the
  // font's shapes.
  int pixelsTexte = 0;
  for (int y = 16; y < 48; ++y)
    for (int x = 12; x < 52; ++x) pixelsTexte += CouleurDepuisQt(initiales.pixelColor(x, y)) == texte;
  EXPECT_GT(pixelsTexte, 20);
  initiales.save(QString(KEL_DOSSIER_IMAGES) + "/ImageUtilisateur_Initiales.png");

  // A picture file fills the ellipse.
  QImage rouge(10, 10, QImage::Format_RGB32);
  // A `QImage` built from a size starts with undefined pixels, so it must be filled before saving.
  rouge.fill(Qt::red);
  const fs::path photo = Dossier / "photo.png";
  ASSERT_TRUE(rouge.save(QString::fromStdString(photo.string())));
  // The names stay set, so this also checks that a readable picture wins over the initials.
  infos.CheminImage = photo.string();
  QImage image = DataModuleTheme().ObtenirImageUtilisateur(infos, 40, 30, rond, texte, fond, 12);
  EXPECT_EQ(image.size(), QSize(40, 30));
  EXPECT_EQ(CouleurDepuisQt(image.pixelColor(20, 15)), clRed);
  EXPECT_EQ(CouleurDepuisQt(image.pixelColor(0, 0)), fond);
}

TEST_F(DataModuleThemeTest, PhotoIlisibleSignaleeEtInitialesALaPlace) {
  ASSERT_TRUE(KELLog::CreerFichierLog(Dossier.string(), "rapport.rpt"));
  TKELInfosUtilisateur infos;
  infos.Nom = "dupont";
  infos.CheminImage = (Dossier / "absente.png").string();
  QImage image = DataModuleTheme().ObtenirImageUtilisateur(infos, 32, 32, clGreen, clWhite, clBlack, 12);
  EXPECT_EQ(CouleurDepuisQt(image.pixelColor(16, 2)), clGreen);
  // The log is finalised before it is read back and before teardown deletes its folder.
  KELLog::Finaliser();
  std::ifstream f(Dossier / "rapport.rpt", std::ios::binary);
  // The extra parentheses around the first iterator are required: without them the line would
  // declare a function.
  const std::string rapport((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_NE(rapport.find("Une erreur est survenue lors du chargement de l'image de l'utilisateur : " +
                         infos.CheminImage),
            std::string::npos)
      << rapport;
}

TEST_F(DataModuleThemeTest, LesDialoguesSystemeGardentLApparenceDuBureau) {
  // Taken before the theme is applied, as the reference for the desktop's colours.
  const QPalette bureau = QApplication::style()->standardPalette();
  DataModuleTheme().AppliquerTheme(tasCompta, true, false);
  const QColor fondSombre = CouleurQt(TEtatTheme::CouleursStyle("Compta_Sombre").FondPanneau);
  // Stops here if the dark theme did not reach the application, since the comparisons below would
  // then prove nothing.
  ASSERT_EQ(QApplication::palette().color(QPalette::Window), fondSombre);
  // The message box the program shows is drawn with the desktop's colours, its buttons too.
  QColor fondBoite, fondBouton;
  // Registered before the message is shown, because `Afficher` blocks until the box closes;
  // `reject()` ends that wait. If no button is found, `fondBouton` stays an invalid colour and the
  // last check fails.
  test::QuandModal([&](QWidget* w) {
    fondBoite = w->palette().color(QPalette::Window);
    if (auto* b = w->findChild<QPushButton*>()) fondBouton = b->palette().color(QPalette::Button);
    w->grab().save(QString(KEL_DOSSIER_IMAGES) + "/MessageSousThemeSombre.png");
    static_cast<QDialog*>(w)->reject();
  });
  KelMessageDlg::Afficher("Message du système", mtInformation, mbOKSeul);
  EXPECT_EQ(fondBoite, bureau.color(QPalette::Window));
  EXPECT_NE(fondBoite, fondSombre);
  EXPECT_EQ(fondBouton, bureau.color(QPalette::Button));
}

}  // namespace
}  // namespace kel
