/*
 * Checks three groups of editor helpers: an image cache keyed by path, the painting of a bitmap
 * without its white pixels, and the office functions built on a replaceable IBureautique. Painting
 * is observed through a canvas that records its calls as text. The office service is global: the
 * test installs a double with DefinirBureautique and sets it back to null at the end.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "reports/qt/UtilsEditeurQt.h"
#include "reports/tests/CanevasEnregistreur.h"

using namespace kel;
namespace fs = std::filesystem;

TEST(TListeImages, UneLectureParChemin) {
  std::string modele = (fs::temp_directory_path() / "images_test.XXXXXX").string();
  ASSERT_NE(mkdtemp(modele.data()), nullptr);
  const fs::path dossier = modele;
  QImage rouge(4, 4, QImage::Format_RGB32);
  rouge.fill(Qt::red);
  ASSERT_TRUE(rouge.save(QString::fromStdString((dossier / "logo.png").string()), "PNG"));
  TListeImages liste;
  const QImage& a = liste.LImages((dossier / "logo.png").string());
  const QImage& b = liste.LImages((dossier / "logo.png").string());
  // Equal addresses prove that the second call returned the stored image instead of reading the
  // file again.
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(a.pixelColor(1, 1), QColor(Qt::red));
  // Another spelling of the path is another entry.
  liste.LImages((dossier / "." / "logo.png").string());
  EXPECT_EQ(liste.Index().size(), 2u);
  // A file missing or not an image is said, and not cached.
  try {
    liste.LImages((dossier / "absent.png").string());
    ADD_FAILURE() << "pas d'erreur";
  } catch (const EFOpenError& e) {
    EXPECT_EQ(std::string(e.what()), "Impossible d'ouvrir le fichier \"" + (dossier / "absent.png").string() + "\" !");
  }
  std::ofstream((dossier / "faux.png").string()) << "pas une image";
  EXPECT_THROW(liste.LImages((dossier / "faux.png").string()), EInvalidGraphic);
  // Still the two spellings of logo.png: neither failed read added an entry.
  EXPECT_EQ(liste.Index().size(), 2u);
  liste.ToutSupprimer();
  EXPECT_TRUE(liste.Index().empty());
  fs::remove_all(dossier);
}

TEST(ImprimerBitmapTransparent, LesPixelsBlancsNeSontPasPeints) {
  QImage image(4, 2, QImage::Format_RGB888);
  image.fill(Qt::white);
  image.setPixelColor(1, 0, Qt::red);
  image.setPixelColor(2, 0, Qt::red);
  image.setPixelColor(3, 1, Qt::blue);
  test::CanevasEnregistreur c;
  ImprimerBitmapTransparent(c, image, {100, 200, 140, 220});  // 10 units a pixel
  // The 4 x 2 image fills 40 x 20 units. The red pixels 1 and 2 of the first row are joined into
  // one rectangle from 110 to 130; the blue pixel 3 of the second row covers 130 to 140.
  EXPECT_EQ(c.Filtrer("remplir"), (std::vector<std::string>{"remplir 110,200,130,210", "remplir 130,210,140,220"}));
  // The recorded colours have blue first, so red reads 0000ff.
  EXPECT_EQ(c.Filtrer("brosse"), (std::vector<std::string>{"brosse 0000ff 0", "brosse ff0000 0"}));
  EXPECT_THROW(ImprimerBitmapTransparent(c, QImage(2, 2, QImage::Format_ARGB32), {0, 0, 2, 2}), EInvalidGraphic);
}

namespace {
struct BureautiqueDouble : IBureautique {
  // Left, right, top and bottom margins, in points.
  std::array<double, 4> MargesPoints(const std::string&) override { return {72, 36, 18, 9}; }
  QImage ImageDocument(const std::string&) override {
    QImage i(100, 100, QImage::Format_RGB32);
    i.fill(Qt::black);
    return i;
  }
  QImage ImageFeuille(const std::string&, bool) override { return QImage(10, 10, QImage::Format_RGB32); }
};
}  // namespace

TEST(Bureautique, InterfaceLocaleRefuseEtDoubleRepond) {
  EXPECT_THROW(MargesDocumentWord("a.docx", 96), EKELException);
  EXPECT_THROW(ImageFeuilleExcel("a.xlsx", true), EKELException);
  DefinirBureautique(std::make_shared<BureautiqueDouble>());
  const TMargesWord m = MargesDocumentWord("a.docx", 96);
  // Points become pixels by 96 / 72: 72 gives 96, 36 gives 48, 18 gives 24 and 9 gives 12.
  EXPECT_EQ(m.Gauche, 96);
  EXPECT_EQ(m.Droite, 48);
  EXPECT_EQ(m.Haut, 24);
  EXPECT_EQ(m.Bas, 12);
  // The Word picture sits inside the margins: white outside, the content inside.
  const QImage page = BitmapDocumentWord("a.docx");
  EXPECT_EQ(page.pixelColor(10, 10), QColor(Qt::white));
  // Just inside the left margin of 96 and the top margin of 24, so a margin slightly too wide on
  // the left would show white here.
  EXPECT_EQ(page.pixelColor(97, 30), QColor(Qt::black));
  DefinirBureautique(nullptr);
  EXPECT_THROW(BitmapDocumentOle("a.docx"), EKELException);
}
