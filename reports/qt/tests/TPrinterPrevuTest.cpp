#include <gtest/gtest.h>

#include <unistd.h>

#include <QImage>

#include <filesystem>
#include <fstream>
#include <string>

#include "reports/U_Composants.h"
#include "reports/qt/TPrinterPrevu.h"

using namespace kel;
namespace fs = std::filesystem;

namespace {

std::string LireTexte(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Records pages whose only text is "Page n".
void Enregistrer(TPrinterPrevu& p, int pages) {
  p.BeginDoc();
  for (int i = 1; i <= pages; ++i) {
    if (i > 1) p.NewPage();
    p.Canevas().DefinirPolice({"Arial", 12, 0, clBlack});
    p.Canevas().TexteSortie(10, 10, "Page " + std::to_string(i));
  }
  p.EndDoc();
}

}  // namespace

TEST(TPrinterPrevu, TaillesEtZoom) {
  TPrinterPrevu p;
  EXPECT_EQ(p.TotalLargeurPage(), 786);
  EXPECT_EQ(p.TotalHauteurPage(), 1116);
  const TGeometriePage g = GeometriePageZoom(p, 100, 1000, 500);
  EXPECT_EQ(g.Largeur, 790);
  EXPECT_EQ(g.Hauteur, 1120);
  EXPECT_EQ(g.X, 105);
  EXPECT_EQ(g.Y, 0);
  EXPECT_EQ(ZoomLargeur(p, 500), 59);
  EXPECT_EQ(ZoomAjuste(p, 500, 500), 43);  // round(500 / 1116 x 95)
  p.DefinirOrientation(poLandscape);
  EXPECT_EQ(p.TotalLargeurPage(), 1116);
  EXPECT_EQ(p.TotalHauteurPage(), 786);
}

TEST(TPrinterPrevu, PagesEnregistreesEtEtats) {
  TPrinterPrevu p;
  EXPECT_EQ(p.Status(), mpReady);
  p.BeginDoc();
  EXPECT_TRUE(p.EnCours());
  p.NewPage();
  p.BeginDoc();  // ignored while recording
  p.NewPage();
  EXPECT_EQ(p.PageCount(), 3);
  p.EndDoc();
  EXPECT_EQ(p.Status(), mpFinished);
  EXPECT_EQ(p.PageNumber(), 1);
  for (int hors : {0, 4, -1}) {
    p.SetPageNumber(hors);
    EXPECT_EQ(p.PageNumber(), 1);
  }
  p.SetPageNumber(3);
  EXPECT_EQ(p.PageNumber(), 3);
  // The next document starts from a clean recorder.
  Enregistrer(p, 2);
  EXPECT_EQ(p.PageCount(), 2);
  p.CleanUp();
  EXPECT_EQ(p.Status(), mpReady);
  EXPECT_EQ(p.Page(), nullptr);
  bool montre = false;
  p.OnPreview = [&] { montre = true; };
  p.Preview();
  EXPECT_TRUE(montre);
  p.Cancel();
  EXPECT_TRUE(p.Canceled());
}

TEST(TPrinterPrevu, PagesEnSVGEtAjoutsALaPageMontree) {
  std::string modele = (fs::temp_directory_path() / "prevu_test.XXXXXX").string();
  ASSERT_NE(mkdtemp(modele.data()), nullptr);
  const fs::path dossier = modele;
  TPrinterPrevu p;
  Enregistrer(p, 3);
  p.SetPageNumber(2);
  p.SauverEtatEMF((dossier / "etat").string());
  EXPECT_EQ(p.PageNumber(), 2);
  for (int i = 1; i <= 3; ++i) {
    const std::string svg = LireTexte(dossier / ("etat_pg" + std::to_string(i) + ".svg"));
    EXPECT_NE(svg.find("Page " + std::to_string(i)), std::string::npos) << i;
  }
  // A page-change handler draws over the page shown, and its drawing stays in the page.
  p.SurChangementDePage = [](TPrinterPrevu& r) {
    r.Canevas().DefinirPolice({"Arial", 12, 0, clBlack});
    r.Canevas().TexteSortie(10, 100, "Tampon");
  };
  p.SetPageNumber(3);
  p.SurChangementDePage = nullptr;
  p.SauverPageEMF((dossier / "seule.emf").string());
  const std::string svg = LireTexte(dossier / "seule.svg");
  EXPECT_NE(svg.find("Page 3"), std::string::npos);
  EXPECT_NE(svg.find("Tampon"), std::string::npos);
  fs::remove_all(dossier);
}

TEST(TPrinterPrevu, DestinationPrevuDuMoteur) {
  InitialiserImprimantesQt();
  TCShape forme;
  forme.SetBounds({0, 0, 100, 100});
  forme.Brush = {0x000000FF, bsSolid};
  ImpDebutDocument(diPrevu, poPortrait, "essai");
  TRectVRE r;
  forme.Imprime(diPrevu, r);
  ImpFinDocument(diPrevu);
  ASSERT_NE(PrinterPrevu().Page(), nullptr);
  // The page replayed: the shape's red fill where it was drawn.
  QImage image(748, 1078, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.drawPicture(0, 0, *PrinterPrevu().Page());
  painter.end();
  EXPECT_EQ(image.pixelColor(50, 50), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(200, 200), QColor(Qt::white));
  FinaliserImprimantesQt();
  EXPECT_EQ(TImprimantesGlobales::PrinterPrevu, nullptr);
}
