/*
 * Exercises the preview printer as a recorder: BeginDoc opens the first page, NewPage adds others,
 * EndDoc closes the job, and the pages are then shown, saved as SVG or replayed. The same object
 * can take its pages from a source instead, which draws them as they are shown. Tests that write
 * files use a folder made by mkdtemp and delete it at their end. The last test prints through the
 * engine to the global preview printer, which needs InitialiserImprimantesQt first and is null
 * after FinaliserImprimantesQt.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <QImage>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "reports/U_Composants.h"
#include "reports/qt/TPrinterPrevu.h"

using namespace kel;
namespace fs = std::filesystem;

namespace {

std::string LireTexte(const fs::path& p) {
  // A file that cannot be opened reads as an empty string, so a page that was not written shows up
  // as a failed search.
  std::ifstream f(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Records pages whose only text is "Page n".
void Enregistrer(TPrinterPrevu& p, int pages) {
  p.BeginDoc();
  for (int i = 1; i <= pages; ++i) {
    // BeginDoc has already opened page 1, so calling NewPage on the first turn would leave a blank
    // page in front.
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
  // The page is centred in the window's width, (1000 - 790) / 2 = 105; its height of 1120 exceeds
  // 500, so it starts at the top.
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
  // One page from the first BeginDoc and one for each NewPage; a second BeginDoc that restarted
  // the recording would leave 2.
  EXPECT_EQ(p.PageCount(), 3);
  p.EndDoc();
  EXPECT_EQ(p.Status(), mpFinished);
  EXPECT_EQ(p.PageNumber(), 1);
  // 0 and 4 lie just outside the pages 1 to 3; a number out of range leaves the page shown as it
  // was.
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
  // mkdtemp replaces the X characters in place, so the string must be writable and the path is
  // taken from it afterwards.
  std::string modele = (fs::temp_directory_path() / "prevu_test.XXXXXX").string();
  ASSERT_NE(mkdtemp(modele.data()), nullptr);
  const fs::path dossier = modele;
  TPrinterPrevu p;
  Enregistrer(p, 3);
  p.SetPageNumber(2);
  p.SauverEtatEMF((dossier / "etat").string());
  // Saving the whole document visits its pages but must leave the user on the page he was looking
  // at.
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
  // The handler runs inside this call, with the canvas open on page 3, so it has to be installed
  // before.
  p.SetPageNumber(3);
  p.SurChangementDePage = nullptr;
  // The extension asked for is replaced: seule.emf is written as seule.svg.
  p.SauverPageEMF((dossier / "seule.emf").string());
  const std::string svg = LireTexte(dossier / "seule.svg");
  EXPECT_NE(svg.find("Page 3"), std::string::npos);
  EXPECT_NE(svg.find("Tampon"), std::string::npos);
  fs::remove_all(dossier);
}

namespace {
struct SourceTest : ISourcePages {
  int NbPages() const override { return 3; }
  // Page 2 is landscape.
  void TaillePage(int n, double& l, double& h) const override {
    l = n == 2 ? 842 : 595;
    h = n == 2 ? 595 : 842;
  }
  void DessinerPage(int n, ICanevas& c, const TRectVRE& R) const override {
    c.DefinirPolice({"Arial", 12, 0, clBlack});
    c.TexteSortie(R.Left + 10, R.Top + 10, "Source " + std::to_string(n));
  }
};

size_t Occurrences(const std::string& texte, const std::string& motif) {
  size_t n = 0;
  // The search resumes one character after each hit, so overlapping matches count: "aa" is found
  // twice in "aaa".
  for (size_t i = texte.find(motif); i != std::string::npos; i = texte.find(motif, i + 1)) ++n;
  return n;
}
}  // namespace

TEST(TPrinterPrevu, PagesDUneSourceDessineesAChaqueAffichage) {
  std::string modele = (fs::temp_directory_path() / "prevu_source.XXXXXX").string();
  ASSERT_NE(mkdtemp(modele.data()), nullptr);
  const fs::path dossier = modele;
  const auto svg = [&](TPrinterPrevu& p) {
    p.SauverPageEMF((dossier / "page.svg").string());
    return LireTexte(dossier / "page.svg");
  };
  TPrinterPrevu p;
  std::vector<int> montrees;
  {
    auto source = std::make_unique<SourceTest>();
    p.DebuterAvecSource(*source, [&](int n) {
      montrees.push_back(n);
      p.Canevas().TexteSortie(10, 100, "Tampon " + std::to_string(n));
    });
    // Nothing played into the recorder becomes a page of its own.
    p.NewPage();
    p.EndDoc();
    EXPECT_TRUE(p.AvecSource());
    EXPECT_EQ(p.PageCount(), 3);
    // Starting with a source shows page 1 at once, before any SetPageNumber.
    EXPECT_EQ(montrees, std::vector<int>{1});
    EXPECT_EQ(p.Orientation(), poPortrait);
    p.SetPageNumber(2);
    EXPECT_EQ(p.Orientation(), poLandscape);  // the page shown decides
    p.SetPageNumber(2);
    const std::string page2 = svg(p);
    EXPECT_EQ(Occurrences(page2, "Source 2"), 1u);
    EXPECT_EQ(Occurrences(page2, "Tampon 2"), 1u);  // drawn anew, never piled up
    // The source goes: page 3, never shown, is drawn now with its additions; the recorder keeps them, and
    // the orientation of the page shown.
    p.OublierSource(*source);
    EXPECT_EQ(p.Orientation(), poLandscape);
  }
  // 1 comes from the start, 2 from each of the two SetPageNumber(2) calls, and 3 from
  // OublierSource.
  EXPECT_EQ(montrees, (std::vector<int>{1, 2, 2, 3}));
  EXPECT_FALSE(p.AvecSource());
  p.SetPageNumber(3);
  const std::string page3 = svg(p);
  EXPECT_NE(page3.find("Source 3"), std::string::npos);
  EXPECT_NE(page3.find("Tampon 3"), std::string::npos);
  // Page 3 is now a recorded page, so showing it did not call the additions again.
  EXPECT_EQ(montrees.size(), 4u);
  // The next document is recorded again.
  Enregistrer(p, 1);
  EXPECT_EQ(p.PageCount(), 1);
  EXPECT_NE(svg(p).find("Page 1"), std::string::npos);
  fs::remove_all(dossier);
}

TEST(TPrinterPrevu, DestinationPrevuDuMoteur) {
  InitialiserImprimantesQt();
  TCShape forme;
  forme.SetBounds({0, 0, 100, 100});
  // The colour keeps red in its low byte, so 0x000000FF is pure red.
  forme.Brush = {0x000000FF, bsSolid};
  ImpDebutDocument(diPrevu, poPortrait, "essai");
  TRectVRE r;
  forme.Imprime(diPrevu, r);
  ImpFinDocument(diPrevu);
  ASSERT_NE(PrinterPrevu().Page(), nullptr);
  // The page replayed: the shape's red fill where it was drawn.
  QImage image(748, 1078, QImage::Format_ARGB32);
  // A new QImage has undefined pixels; without this fill the white check below would mean nothing.
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.drawPicture(0, 0, *PrinterPrevu().Page());
  painter.end();
  EXPECT_EQ(image.pixelColor(50, 50), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(200, 200), QColor(Qt::white));
  FinaliserImprimantesQt();
  EXPECT_EQ(TImprimantesGlobales::PrinterPrevu, nullptr);
}
