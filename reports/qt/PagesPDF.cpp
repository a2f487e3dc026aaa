/*
 * Puts pages of existing PDF files on output sheets in two ways: PoserPagesPDF adds them with qpdf
 * as form objects beneath a PDF's own content, and DessinerPagePoppler replays them through a
 * QPainter. TournerPage and PlacerPage supply the geometry, but neither drawing function calls
 * them: the caller settles the turn and the rectangle and passes both in. Rectangles arrive
 * measured downwards from the top-left corner, and PoserPagesPDF converts them to PDF's upward
 * axis.
 */
#include "reports/qt/PagesPDF.h"

#include <poppler-qt6.h>

#include <QPainter>
#include <QPicture>

#include <algorithm>
#include <map>
#include <memory>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFMatrix.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

namespace kel {

// A square page counts as landscape: 500 x 500 is turned for a portrait sheet and left alone for a
// landscape one.
bool TournerPage(const QSizeF& Page, bool FeuillePaysage) { return (Page.width() >= Page.height()) != FeuillePaysage; }

QRectF PlacerPage(const QSizeF& Page, const QRectF& Place, bool Tourner, bool Agrandir) {
  QSizeF taille = Tourner ? Page.transposed() : Page;
  // An empty page or place gives an empty rectangle, which also avoids dividing by zero below.
  if (taille.isEmpty() || Place.isEmpty()) return QRectF(Place.topLeft(), QSizeF());
  // The tighter side decides. An 842 x 595 page turned to 595 x 842 in a 400 x 600 place gets
  // min(0.672, 0.713), becomes 400 x 566 and is centred with 17 above and below.
  double s = std::min(Place.width() / taille.width(), Place.height() / taille.height());
  if (!Agrandir) s = std::min(1.0, s);
  taille *= s;
  return QRectF(Place.left() + (Place.width() - taille.width()) / 2, Place.top() + (Place.height() - taille.height()) / 2,
                taille.width(), taille.height());
}

std::unique_ptr<Poppler::Document> OuvrirDocumentPoppler(const std::string& Fichier) {
  std::unique_ptr<Poppler::Document> d = Poppler::Document::load(QString::fromStdString(Fichier));
  if (!d || d->isLocked()) return nullptr;
  // renderToPainter works with this backend only, so DessinerPagePoppler depends on it.
  d->setRenderBackend(Poppler::Document::QPainterBackend);
  d->setRenderHint(Poppler::Document::Antialiasing);
  d->setRenderHint(Poppler::Document::TextAntialiasing);
  return d;
}

std::vector<std::unique_ptr<QPDF>> PoserPagesPDF(QPDF& Pdf, const std::vector<TPagePosee>& Poses) {
  std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(Pdf).getAllPages();
  // Keyed by file name, so a file that supplies several pages is opened once.
  std::map<std::string, std::unique_ptr<QPDF>> sources;
  int numero = 0;
  for (const TPagePosee& f : Poses) {
    if (f.Page >= pages.size()) continue;
    std::unique_ptr<QPDF>& src = sources[f.Source];
    if (!src) {
      src = std::make_unique<QPDF>();
      src->processFile(f.Source.c_str());
    }
    std::vector<QPDFPageObjectHelper> pagesSource = QPDFPageDocumentHelper(*src).getAllPages();
    if (f.PageSource < 1 || static_cast<size_t>(f.PageSource) > pagesSource.size()) continue;
    QPDFPageObjectHelper& page = pages[f.Page];
    QPDFObjectHandle forme = Pdf.copyForeignObject(pagesSource[static_cast<size_t>(f.PageSource - 1)].getFormXObjectForPage());
    // The counter runs over the whole document, so names stay distinct even between pages that
    // share resources.
    const std::string nom = "/KelFond" + std::to_string(++numero);
    // With true, qpdf gives the page its own copy of an inherited or indirect dictionary before it
    // is changed.
    QPDFObjectHandle ressources = page.getAttribute("/Resources", true);
    if (!ressources.isDictionary()) {
      ressources = QPDFObjectHandle::newDictionary();
      page.getObjectHandle().replaceKey("/Resources", ressources);
    }
    if (!ressources.getKey("/XObject").isDictionary()) ressources.replaceKey("/XObject", QPDFObjectHandle::newDictionary());
    ressources.getKey("/XObject").replaceKey(nom, forme);
    // From the top-left corner to the page's own space, whose origin is its bottom-left corner.
    const QPDFObjectHandle::Rectangle boite = page.getMediaBox().getArrayAsRectangle();
    // On a page 842 high with its origin at 0, a place from 100 to 300 below the top becomes 542
    // to 742 above the bottom.
    const QPDFObjectHandle::Rectangle cible(boite.llx + f.Cible.left(), boite.ury - f.Cible.bottom(),
                                            boite.llx + f.Cible.right(), boite.ury - f.Cible.top());
    QPDFMatrix m;
    if (f.Tourner) {
      // Placed upright in the place laid on its side, then turned: the page's top edge ends on the right.
      const QPDFObjectHandle::Rectangle couchee(0, 0, cible.ury - cible.lly, cible.urx - cible.llx);
      // Sends (x, y) to (llx + y, ury - x). For a place 200 wide and 300 high, the laid-down one
      // is 300 x 200, and its corner (300, 200) lands on the place's bottom-right corner.
      m = QPDFMatrix(0, -1, 1, 0, cible.llx, cible.ury);
      m.concat(page.getMatrixForFormXObjectPlacement(forme, couchee, false, true, f.Agrandir));
    } else {
      m = page.getMatrixForFormXObjectPlacement(forme, cible, false, true, f.Agrandir);
    }
    // The final true puts the form before the existing content, hence under it; of several poses
    // on one page, later ones lie beneath earlier ones. The q and Q pair keeps the matrix from
    // affecting what follows.
    page.addPageContents(Pdf.newStream("q\n" + m.unparse() + " cm\n" + nom + " Do\nQ\n"), true);
  }
  std::vector<std::unique_ptr<QPDF>> ouvertes;
  for (auto& [nom, source] : sources) ouvertes.push_back(std::move(source));
  return ouvertes;
}

void DessinerPagePoppler(QPainter& P, Poppler::Page& Page, const QRectF& Cible, bool Tourner) {
  const QSizeF t = Page.pageSizeF();  // points, its rotation applied
  if (t.isEmpty() || Cible.isEmpty() || !P.device()) return;
  QPicture enregistrement;
  {
    QPainter p(&enregistrement);
    // At 72 dpi one point of the page is one unit of the recording.
    Page.renderToPainter(&p, 72, 72, -1, -1, -1, -1, Poppler::Page::Rotate0, Poppler::Page::NoPainterFlags);
  }
  // A recording plays scaled by the device's resolution over its own: that scale is taken off again, so that
  // one point of the page is one unit of the size below.
  const double qx = static_cast<double>(P.device()->logicalDpiX()) / enregistrement.logicalDpiX();
  const double qy = static_cast<double>(P.device()->logicalDpiY()) / enregistrement.logicalDpiY();
  const QSizeF place = Tourner ? Cible.size().transposed() : Cible.size();
  P.save();
  P.translate(Cible.topLeft());
  if (Tourner) {
    // The origin moves to the top-right corner before the clockwise turn, so the page's width runs
    // down the place and its height runs to the left. That is why the size is transposed above.
    P.translate(Cible.width(), 0);
    P.rotate(90);
  }
  P.scale(place.width() / t.width() / qx, place.height() / t.height() / qy);
  enregistrement.play(&P);
  P.restore();
}

}  // namespace kel
