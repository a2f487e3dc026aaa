/*
 * Records pages as QPicture objects through one painter and canvas, to be shown, saved or copied
 * later. BeginDoc takes the status from ready to busy, EndDoc to finished and CleanUp back to
 * ready; Page() answers in the finished state alone. Pages are either drawn between BeginDoc,
 * NewPage and EndDoc, or taken from a source that SetPageNumber draws on demand. The source is
 * held by pointer, so OublierSource has to be called before it is destroyed. The functions at the
 * end own the global printers and publish plain pointers to them.
 */
#include "reports/qt/TPrinterPrevu.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QSvgGenerator>

#include <cmath>
#include <filesystem>

#include "foundation/KelMessageDlg.h"
#include "reports/U_Composants.h"
#include "reports/qt/TWPPDFPrinterOrientable.h"
#include "reports/qt/TexteRicheQt.h"

namespace kel {

TPrinterPrevu::TPrinterPrevu() { DefinirOrientation(poPortrait); }

TPrinterPrevu::~TPrinterPrevu() {
  // A document may still be open; the painter has to end before the picture it records into goes.
  if (FPainter.isActive()) FPainter.end();
  FCanevas.DefinirPainter(nullptr);
}

// Sets the size for pages opened from now on; a page already being recorded keeps its bounding
// rectangle.
void TPrinterPrevu::DefinirOrientation(TOrientationImpression Orientation) {
  FOrientation = Orientation;
  FLargeurPage = Orientation == poLandscape ? 1078 : 748;
  FHauteurPage = Orientation == poLandscape ? 748 : 1078;
  // 5 mm at the resolution.
  FMarge = Arrondir(Resolution() * 0.19685039370078740158);
}

void TPrinterPrevu::OuvrirPage() {
  FEnCours = std::make_unique<QPicture>();
  // Set explicitly so that the page keeps the sheet's full size even when the drawing covers less.
  FEnCours->setBoundingRect(QRect(0, 0, FLargeurPage, FHauteurPage));
  FPainter.begin(FEnCours.get());
  FCanevas.DefinirPainter(&FPainter);
}

void TPrinterPrevu::FermerPage() {
  if (!FEnCours) return;
  // The recording is complete only once the painter has ended, so this precedes the copy into
  // FPages.
  FPainter.end();
  FCanevas.DefinirPainter(nullptr);
  FPages.push_back(*FEnCours);
  FEnCours.reset();
}

void TPrinterPrevu::BeginDoc() {
  // Cleared even when the call then stops because a document is being recorded; a handler has to
  // be set after BeginDoc.
  SurChangementDePage = nullptr;
  if (FStatus == mpFinished) CleanUp();
  if (FStatus != mpReady) return;
  FSource = nullptr;
  FSurChangementSource = nullptr;
  FDessinees.clear();
  FPages.clear();
  OuvrirPage();
  FStatus = mpBusy;
  FCancel = false;
  FPageNumber = 1;
  FPageCount = 1;
}

void TPrinterPrevu::NewPage() {
  // A document with a source has its page count fixed by that source.
  if (FStatus != mpBusy || FSource) return;
  FermerPage();
  OuvrirPage();
  ++FPageCount;
}

void TPrinterPrevu::EndDoc() {
  if (FStatus != mpBusy) return;
  if (FSource) {
    // Nothing was played into the pages of a source: they are drawn as they are shown.
    if (FPainter.isActive()) FPainter.end();
    FCanevas.DefinirPainter(nullptr);
    FEnCours.reset();
  } else {
    FermerPage();
  }
  FStatus = mpFinished;
  // From zero, SetPageNumber(1) shows the first page if there is one. A source with no pages
  // leaves the number at 0, and Page() then returns null.
  FPageNumber = 0;
  SetPageNumber(1);
}

void TPrinterPrevu::CleanUp() {
  if (FStatus != mpFinished) return;
  FPages.clear();
  FSource = nullptr;
  FSurChangementSource = nullptr;
  FDessinees.clear();
  FStatus = mpReady;
  FPageCount = 0;
}

// The pointer leads into FPages, so it is valid only until the pages are cleared by CleanUp or the
// next BeginDoc. A source's page that has not been shown yet is an empty picture.
const QPicture* TPrinterPrevu::Page() const {
  if (FStatus != mpFinished || FPageNumber < 1 || FPageNumber > static_cast<int32_t>(FPages.size())) return nullptr;
  return &FPages[static_cast<size_t>(FPageNumber - 1)];
}

void TPrinterPrevu::DebuterAvecSource(const ISourcePages& Source, TSurChangementPageSource SurChangementPage) {
  // A document still being recorded goes on, as BeginDoc leaves it.
  if (FStatus == mpBusy) return;
  // BeginDoc resets the source fields, so they are filled after it. The document stays busy until
  // EndDoc, which draws the first page.
  BeginDoc();
  FSource = &Source;
  FSurChangementSource = std::move(SurChangementPage);
  FPageCount = std::max(0, Source.NbPages());
  FPages.assign(static_cast<size_t>(FPageCount), QPicture());
  FDessinees.assign(static_cast<size_t>(FPageCount), false);
}

// Cuts the link to a source while keeping the finished document usable: pages never shown are
// drawn now. With five pages of which 1 and 3 were seen, this draws 2, 4 and 5. Another source
// than the current one is ignored.
void TPrinterPrevu::OublierSource(const ISourcePages& Source) {
  if (FSource != &Source) return;
  if (FStatus == mpFinished) {
    const TOrientationImpression montree = FOrientation;
    for (int32_t n = 1; n <= FPageCount; ++n)
      if (!FDessinees[static_cast<size_t>(n - 1)]) DessinerDepuisSource(n);
    // Drawing a page sets the orientation to that page's own, so that of the page on show is put
    // back.
    DefinirOrientation(montree);
  } else {
    // An unfinished document is cancelled; what it would have shown goes with its source.
    if (FPainter.isActive()) FPainter.end();
    FCanevas.DefinirPainter(nullptr);
    FEnCours.reset();
    FPages.clear();
    FPageCount = 0;
    FStatus = mpFinished;
    FCancel = true;
  }
  FSource = nullptr;
  FSurChangementSource = nullptr;
  FDessinees.clear();
}

void TPrinterPrevu::DessinerSur(QPicture& Image, const std::function<void()>& Traits) {
  FPainter.begin(&Image);
  FCanevas.DefinirPainter(&FPainter);
  try {
    Traits();
  } catch (...) {
    // An error in the drawing must not leave the painter active on a picture about to be
    // destroyed, nor the canvas attached to it.
    FPainter.end();
    FCanevas.DefinirPainter(nullptr);
    throw;
  }
  FPainter.end();
  FCanevas.DefinirPainter(nullptr);
}

void TPrinterPrevu::DessinerDepuisSource(int32_t n) {
  // Each page of the source in its own orientation: landscape when at least as wide as high.
  double largeur = 0, hauteur = 0;
  FSource->TaillePage(n, largeur, hauteur);
  // Without a usable size the current orientation is kept.
  if (largeur > 0 && hauteur > 0) DefinirOrientation(largeur >= hauteur ? poLandscape : poPortrait);
  QPicture nouvelle;
  nouvelle.setBoundingRect(QRect(0, 0, FLargeurPage, FHauteurPage));
  DessinerSur(nouvelle, [&] {
    FSource->DessinerPage(n, FCanevas, TRectVRE{0, 0, FLargeurPage, FHauteurPage});
    if (FSurChangementSource) FSurChangementSource(n);
  });
  // Stored only after the drawing has succeeded, so an error leaves the former picture in place.
  FPages[static_cast<size_t>(n - 1)] = nouvelle;
  FDessinees[static_cast<size_t>(n - 1)] = true;
}

void TPrinterPrevu::SetPageNumber(int32_t Value) {
  // An out-of-range number changes nothing here, but the steps below still run for the current
  // page.
  if (FStatus == mpFinished && Value >= 1 && Value <= FPageCount) FPageNumber = Value;
  // A source's page is drawn anew each time it is shown, so that its additions never pile up.
  if (FSource && Page()) DessinerDepuisSource(FPageNumber);
  if (SurChangementDePage && Page()) {
    // The handler draws over the page shown; its additions become part of the page.
    QPicture& page = FPages[static_cast<size_t>(FPageNumber - 1)];
    // The old page is replayed into a new picture, which replaces it once the handler has
    // returned; an error leaves the page as it was.
    QPicture nouvelle;
    nouvelle.setBoundingRect(page.boundingRect());
    DessinerSur(nouvelle, [&] {
      FPainter.drawPicture(0, 0, page);
      SurChangementDePage(*this);
    });
    page = nouvelle;
  }
}

void TPrinterPrevu::Preview() {
  if (OnPreview) {
    OnPreview();
    return;
  }
  KelMessageDlg::Afficher("Aucun écran de prévisualisation n'a été défini !", mtError, mbOKSeul);
}

void TPrinterPrevu::SauverPageEMF(const std::string& NomFichier) {
  const QPicture* page = Page();
  if (!page) return;
  // The extension is replaced whatever it was: "a.emf" is written as "a.svg".
  const std::string nom = std::filesystem::path(NomFichier).replace_extension(".svg").string();
  QSvgGenerator svg;
  svg.setFileName(QString::fromStdString(nom));
  svg.setSize(QSize(FLargeurPage, FHauteurPage));
  svg.setViewBox(QRect(0, 0, FLargeurPage, FHauteurPage));
  svg.setResolution(Resolution());
  QPainter p;
  if (!p.begin(&svg)) throw EInOutError("Impossible de créer le fichier \"" + nom + "\"");
  p.drawPicture(0, 0, *page);
  p.end();
}

void TPrinterPrevu::SauverEtatEMF(const std::string& NomFichier) {
  const int32_t montree = FPageNumber;
  // The handler is set aside while the pages are walked, so it does not draw on them again; it
  // returns after the shown page is restored.
  const auto handler = std::move(SurChangementDePage);
  SurChangementDePage = nullptr;
  for (int32_t i = 1; i <= FPageCount; ++i) {
    SetPageNumber(i);
    // Two pages saved under "etat" give "etat_pg1.svg" and "etat_pg2.svg".
    SauverPageEMF(NomFichier + "_pg" + std::to_string(i) + ".svg");
  }
  SetPageNumber(montree);
  SurChangementDePage = handler;
}

void TPrinterPrevu::CopierPageDansClipBoard() {
  const QPicture* page = Page();
  if (!page || !QGuiApplication::clipboard()) return;
  QImage image(FLargeurPage, FHauteurPage, QImage::Format_ARGB32);
  // A new QImage has undefined pixels, and the page paints only where it has drawing.
  image.fill(Qt::white);
  QPainter p(&image);
  p.drawPicture(0, 0, *page);
  p.end();
  QGuiApplication::clipboard()->setImage(image);
}

// Sizes the page for a zoom in percent and centres it where the parent has room. At 50 a 748 x
// 1078 page gives 378 x 543; in a 600 x 500 parent X is 111, and Y is 0 because the height does
// not fit.
TGeometriePage GeometriePageZoom(const TPrinterPrevu& P, int32_t Zoom, int32_t LargeurParent, int32_t HauteurParent) {
  TGeometriePage g;
  g.Largeur = MulDiv(P.TotalLargeurPage(), Zoom, 100) + 4;
  g.Hauteur = MulDiv(P.TotalHauteurPage(), Zoom, 100) + 4;
  g.X = g.Largeur < LargeurParent ? (LargeurParent - g.Largeur) / 2 : 0;
  g.Y = g.Hauteur < HauteurParent ? (HauteurParent - g.Hauteur) / 2 : 0;
  return g;
}

// The smaller zoom wins so that the whole page fits, with 5 percent spare. An 800 x 600 view of a
// 748 x 1078 page gives 102 by width and 53 by height, hence 53.
int32_t ZoomAjuste(const TPrinterPrevu& P, int32_t LargeurVue, int32_t HauteurVue) {
  return std::min(Arrondir(static_cast<double>(LargeurVue) / P.TotalLargeurPage() * 95),
                  Arrondir(static_cast<double>(HauteurVue) / P.TotalHauteurPage() * 95));
}

int32_t ZoomLargeur(const TPrinterPrevu& P, int32_t LargeurVue) { return MulDiv(LargeurVue, 92, P.TotalLargeurPage()); }

namespace {
struct TImprimantesQt {
  std::unique_ptr<TPrinterPrevu> prevu;
  std::unique_ptr<TPrinterPrevu> pagination;
  std::unique_ptr<TWPPDFPrinterOrientable> pdf;
};
TImprimantesQt& ImprimantesQt() {
  static TImprimantesQt i;
  return i;
}
}  // namespace

// Creates only the printers that are absent, so a repeated call keeps existing ones and their
// documents, then publishes all three again.
void InitialiserImprimantesQt() {
  InstallerRessourcesQt();
  TImprimantesQt& i = ImprimantesQt();
  if (!i.prevu) i.prevu = std::make_unique<TPrinterPrevu>();
  if (!i.pagination) i.pagination = std::make_unique<TPrinterPrevu>();
  if (!i.pdf) i.pdf = std::make_unique<TWPPDFPrinterOrientable>();
  TImprimantesGlobales::PrinterPrevu = i.prevu.get();
  TImprimantesGlobales::PrinterPagination = i.pagination.get();
  TImprimantesGlobales::ImprimantePDFGlobale = i.pdf.get();
}

void FinaliserImprimantesQt() {
  TImprimantesQt& i = ImprimantesQt();
  // The global pointers are cleared first so that none is left on a destroyed printer.
  TImprimantesGlobales::ImprimantePDFGlobale = nullptr;
  TImprimantesGlobales::PrinterPagination = nullptr;
  TImprimantesGlobales::PrinterPrevu = nullptr;
  i.pdf.reset();
  i.pagination.reset();
  i.prevu.reset();
}

TPrinterPrevu& PrinterPrevu() {
  // The first use creates all three printers, not just this one; so does a use after
  // FinaliserImprimantesQt.
  if (!ImprimantesQt().prevu) InitialiserImprimantesQt();
  return *ImprimantesQt().prevu;
}

TPrinterPrevu& PrinterPagination() {
  if (!ImprimantesQt().pagination) InitialiserImprimantesQt();
  return *ImprimantesQt().pagination;
}

}  // namespace kel
