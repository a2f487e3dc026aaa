/*
 * Connects the layout engine to Qt by filling the function slots of TServicesImpressionVRE, from
 * page sizes and thumbnails to PDF reading and document conversion. Pages reach a device through
 * an ICanevas, which both page classes cast to TCanevasQPainter to get at its painter; on another
 * canvas they draw nothing. Report editions take their own path: PagesQuickRep records the pages
 * and wraps each one for a later replay. The last thumbnail is kept in a static image that is
 * written and read under one mutex.
 */
#include "reports/qt/ImpressionVREQt.h"

#include <poppler-qt6.h>

#include <mutex>

#include "reports/qt/CanevasQPainter.h"
#include "reports/qt/PagesPDF.h"
#include "reports/qt/TPrinterPrevu.h"
#include "reports/qt/TWPPDFPrinterOrientable.h"
#include "reports/qt/U_QuickRepQt.h"
#include "reports/qt/UtilsEditeurQt.h"

namespace kel {

namespace {

// Taken by the thumbnail's writer and by DerniereEtiquette; any new access to Etiquette() has to
// take it too.
std::mutex& VerrouEtiquette() {
  static std::mutex m;
  return m;
}
QImage& Etiquette() {
  static QImage image;
  return image;
}

// Gives the size of the page in the destination's own units. A null printer or one of another
// class fails its cast and falls back to 748 x 1078, the portrait page of TPrinterPrevu.
TRectVRE TaillePageDestination(TDestinationImpression Destination, IImprimantePDF* PDF) {
  auto recorder = [](IEnregistreurPages* e) {
    auto* p = dynamic_cast<TPrinterPrevu*>(e);
    return p ? TRectVRE{0, 0, p->TotalLargeurPage(), p->TotalHauteurPage()} : TRectVRE{0, 0, 748, 1078};
  };
  switch (Destination) {
    case diNeant: return recorder(TImprimantesGlobales::PrinterPagination);
    case diPrevu:
    case diEMF: return recorder(TImprimantesGlobales::PrinterPrevu);
    case diPDF: {
      auto* p = dynamic_cast<TWPPDFPrinterOrientable*>(ObtenirImprimantePDF(PDF));
      // This is the page being written, so the answer follows a change of orientation within the
      // document.
      if (p) return {0, 0, p->LargeurPageEnCours(), p->HauteurPageEnCours()};
      break;
    }
    case diImprimante:
      if (IImprimantePapier* i = TImprimantesGlobales::ImprimanteGlobale) {
        const TInfosMargesImp m = i->InfosMargesImp();
        return {0, 0, m.Page.Right, m.Page.Bottom};
      }
      break;
    default: break;
  }
  return {0, 0, 748, 1078};
}

// A PDF file read by poppler, its pages drawn through the painter of the destination: on a PDF printer they
// stay text and vectors, on a recorder or the paper printer they are replayed like any drawing.
class TDocumentPDFPoppler : public IDocumentPDF {
public:
  explicit TDocumentPDFPoppler(std::unique_ptr<Poppler::Document> Document) : FDocument(std::move(Document)) {}
  int NbPages() const override { return FDocument->numPages(); }
  void TaillePage(int n, double& Largeur, double& Hauteur) const override {
    Largeur = Hauteur = 0;
    // Callers count pages from 1, poppler from 0. Without a page both sizes stay zero.
    std::unique_ptr<Poppler::Page> page = FDocument->page(n - 1);
    if (!page) return;
    const QSizeF t = page->pageSizeF();  // rotation applied
    Largeur = t.width();
    Hauteur = t.height();
  }
  void DessinerPage(int n, ICanevas& Canevas, const TRectVRE& R) const override {
    auto* c = dynamic_cast<TCanevasQPainter*>(&Canevas);
    std::unique_ptr<Poppler::Page> page = FDocument->page(n - 1);
    if (!c || !c->Painter() || !page) return;
    // The page is stretched over R without a turn; keeping its proportions is up to the caller's
    // choice of R.
    DessinerPagePoppler(*c->Painter(), *page, QRectF(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top), false);
  }

private:
  std::unique_ptr<Poppler::Document> FDocument;
};

// Draws a framed reduction of the pagination recorder's first page and keeps it as the last
// thumbnail. The frame alone is drawn when there is no recorder or its document is not finished.
void CreerEtiquettePagination(int Largeur, int Hauteur) {
  QImage image(Largeur, Hauteur, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    // The inner block ends the painter before the image is converted.
    QPainter p(&image);
    p.setBrush(Qt::NoBrush);
    p.setPen(Qt::black);
    p.drawRect(0, 0, Largeur - 1, Hauteur - 1);
    if (auto* rec = dynamic_cast<TPrinterPrevu*>(TImprimantesGlobales::PrinterPagination)) {
      // The first page, whichever page the recorder showed.
      rec->SetPageNumber(1);
      if (const QPicture* page = rec->Page()) {
        const QRect cible(5, 5, Largeur - 10, Hauteur - 10);
        const QRect source(0, 0, rec->TotalLargeurPage(), rec->TotalHauteurPage());
        p.save();
        p.translate(cible.topLeft());
        // Each axis has its own scale, so the page fills the frame even if its proportions differ.
        // A 748 x 1078 page in a 160 x 220 thumbnail gets 150 / 748 = 0.201 across and 210 / 1078
        // = 0.195 down.
        p.scale(static_cast<double>(cible.width()) / source.width(), static_cast<double>(cible.height()) / source.height());
        p.drawPicture(0, 0, *page);
        p.restore();
      }
    }
    // Drawn last, the grey lines cover the black frame on the right and bottom edges.
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawLine(Largeur - 1, 0, Largeur - 1, Hauteur - 1);
    p.drawLine(Largeur - 1, Hauteur - 1, -1, Hauteur - 1);
  }
  // A 4-bit bitmap: every pixel one of the sixteen colours (Qt has no 4-bit format, its 8-bit one holds them).
  QImage seize = image.convertToFormat(QImage::Format_Indexed8, PaletteEtiquette(), Qt::ThresholdDither);
  // Drawing and conversion work on local images; the lock covers just the replacement of the
  // shared one.
  std::lock_guard<std::mutex> v(VerrouEtiquette());
  Etiquette() = std::move(seize);
}

}  // namespace

std::vector<std::shared_ptr<const IPageEnregistree>> PagesQuickRep(TQuickRep& QuickRep) {
  TQRPageList pages;
  PreparerQuickRep(QuickRep, pages);
  std::vector<std::shared_ptr<const IPageEnregistree>> enregistrees;
  // Each wrapper holds its own QPicture, so the result outlives the local page list. A report
  // without pages gives an empty vector.
  for (int i = 0; i < pages.Count(); ++i) enregistrees.push_back(std::make_shared<TPageQPicture>(pages.Page(i)));
  return enregistrees;
}

void TPageQPicture::Dessiner(ICanevas& Canevas, const TRectVRE& R) const {
  auto* c = dynamic_cast<TCanevasQPainter*>(&Canevas);
  if (!c || !c->Painter()) return;
  QPainter& p = *c->Painter();
  const QRect source = FPage.boundingRect();
  // QRect::right() is left + width - 1, so a page 748 wide from 0 gives 747 + 1 = 748. The floor
  // of 1 keeps an empty recording from causing a division by zero.
  const double l = std::max(1, source.right() + 1), h = std::max(1, source.bottom() + 1);
  // A recording plays scaled by the device's resolution over its own (a printer's, twelve times the screen's
  // at 1200 dpi): that scale is taken off, the page is stretched over R alone.
  const double qx = static_cast<double>(p.device()->logicalDpiX()) / FPage.logicalDpiX();
  const double qy = static_cast<double>(p.device()->logicalDpiY()) / FPage.logicalDpiY();
  p.save();
  p.translate(R.Left, R.Top);
  // For a 748-wide page put into 1496 units on a device of 12 times the recording's resolution,
  // the scale is 2 / 12; the replay multiplies by 12, and the page comes out at twice its width.
  p.scale((R.Right - R.Left) / l / qx, (R.Bottom - R.Top) / h / qy);
  p.drawPicture(0, 0, FPage);
  p.restore();
}

const QList<QRgb>& PaletteEtiquette() {
  // A colour's position here is its pixel value in the indexed thumbnail, so reordering the list
  // changes the meaning of stored pixels.
  static const QList<QRgb> palette = {qRgb(0, 0, 0),       qRgb(0x80, 0, 0),    qRgb(0, 0x80, 0),    qRgb(0x80, 0x80, 0),
                                      qRgb(0, 0, 0x80),    qRgb(0x80, 0, 0x80), qRgb(0, 0x80, 0x80), qRgb(0xC0, 0xC0, 0xC0),
                                      qRgb(0x80, 0x80, 0x80), qRgb(0xFF, 0, 0),    qRgb(0, 0xFF, 0),    qRgb(0xFF, 0xFF, 0),
                                      qRgb(0, 0, 0xFF),    qRgb(0xFF, 0, 0xFF), qRgb(0, 0xFF, 0xFF), qRgb(0xFF, 0xFF, 0xFF)};
  return palette;
}

QImage DerniereEtiquette() {
  std::lock_guard<std::mutex> v(VerrouEtiquette());
  // The returned image is copied while the lock is held, so a later thumbnail does not alter it.
  // It is a null image until one has been built.
  return Etiquette();
}

void InstallerImpressionVREQt() {
  // Each call makes a separate printer owned by the caller; the device modes are ignored.
  TServicesImpressionVRE::CreerImprimantePDF = [](const std::string& Fichier, const TWPDevModes&) {
    return std::unique_ptr<IImprimantePDF>(std::make_unique<TWPPDFPrinterOrientable>(Fichier));
  };
  TServicesImpressionVRE::TaillePage = TaillePageDestination;
  TServicesImpressionVRE::CreerEtiquette = CreerEtiquettePagination;
  TServicesImpressionVRE::OuvrirPDF = [](const std::string& Fichier) -> std::unique_ptr<IDocumentPDF> {
    std::unique_ptr<Poppler::Document> d = OuvrirDocumentPoppler(Fichier);
    // A file that is unreadable or locked by a password reaches the engine as a null document.
    if (!d) return nullptr;
    return std::make_unique<TDocumentPDFPoppler>(std::move(d));
  };
  TServicesImpressionVRE::ConvertirEnPdf = [](const std::string& Source, const std::string& Cible, bool Recalculer) {
    return Bureautique().ConvertirEnPdf(Source, Cible, Recalculer);
  };
  TServicesImpressionVRE::TraiterClasseur = [](const std::string& Source, const std::vector<TAppelMacro>& Macros,
                                                bool Enregistrer, const std::string& Cible) {
    return Bureautique().TraiterClasseur(Source, Macros, Enregistrer, Cible);
  };
  TServicesImpressionVRE::EditerDocument = [](const std::string& Fichier, bool Attendre) {
    return Bureautique().EditerDocument(Fichier, Attendre);
  };
  TServicesImpressionVRE::SauverEtatEMF = [](const std::string& Nom) {
    // Goes through the global preview recorder and does nothing when that is absent or of another
    // class.
    if (auto* p = dynamic_cast<TPrinterPrevu*>(TImprimantesGlobales::PrinterPrevu)) p->SauverEtatEMF(Nom);
  };
}

}  // namespace kel
