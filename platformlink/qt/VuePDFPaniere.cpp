/*
 * Shows a PDF as an image on a label inside a scroll area, working from a list of source page
 * numbers rather than changing the file. FPages and FRotations run in parallel and must change
 * together, while FPage is an index into both. Opening fills them, and page, zoom, rotation and
 * layout changes update the state and then call Redessiner, which rebuilds the image. Writing
 * sends the remaining source numbers and the file name to EcrirePagesPDF.
 */
#include "platformlink/qt/VuePDFPaniere.h"

#include <QPainter>
#include <QScrollBar>
#include <QTransform>
#include <QWheelEvent>

#include <algorithm>

#include "platformlink/U_VisuPaniere.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/qt/CanevasQPainter.h"
#include "reports/qt/ImpressionVREQt.h"

namespace kel {

TVuePDFPaniere::TVuePDFPaniere(QWidget* Parent) : QScrollArea(Parent), FImage(new QLabel) {
  setObjectName("PDFViewer");
  FImage->setAlignment(Qt::AlignCenter);
  FImage->setBackgroundRole(QPalette::Dark);
  // The scroll area takes ownership of the label here. As it is not resizable, Redessiner must
  // size it by hand.
  setWidget(FImage);
  setWidgetResizable(false);
  setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

// Defined here because the header only forward-declares IDocumentPDF, and unique_ptr needs the
// full type to delete it.
TVuePDFPaniere::~TVuePDFPaniere() = default;

bool TVuePDFPaniere::OuvrirFichier(const std::string& Fichier) {
  // Closing first means a failed opening leaves an empty view, not the previous document.
  Fermer();
  // The page reader of the reports, installed by the programs with windows at start-up.
  if (!TServicesImpressionVRE::OuvrirPDF) InstallerImpressionVREQt();
  std::unique_ptr<IDocumentPDF> document = Fichier.empty() ? nullptr : TServicesImpressionVRE::OuvrirPDF(Fichier);
  if (!document || document->NbPages() <= 0) return false;
  FDocument = std::move(document);
  FFichier = Fichier;
  // Three pages give FPages {1, 2, 3} and FRotations {0, 0, 0}.
  for (int n = 1; n <= FDocument->NbPages(); ++n) FPages.push_back(n);
  FRotations.assign(FPages.size(), 0);
  FPage = 0;
  Redessiner();
  emit PageChangee(FPage);
  return true;
}

// Zoom and two-page mode are kept for the next file. No PageChangee is emitted.
void TVuePDFPaniere::Fermer() {
  FDocument.reset();
  FFichier.clear();
  FPages.clear();
  FRotations.clear();
  FPage = 0;
  FImage->clear();
  FImage->resize(0, 0);
}

void TVuePDFPaniere::AllerPage(int Page) {
  // Without pages the upper bound below would be -1, and std::clamp is undefined when it lies
  // under the lower one.
  if (FPages.empty()) return;
  const int p = std::clamp(Page, 0, NbPages() - 1);
  if (p == FPage) return;
  FPage = p;
  Redessiner();
  verticalScrollBar()->setValue(0);
  emit PageChangee(FPage);
}

void TVuePDFPaniere::SupprimerPage(int Page) {
  if (Page < 0 || Page >= NbPages()) return;
  FPages.erase(FPages.begin() + Page);
  FRotations.erase(FRotations.begin() + Page);
  // Deleting index 2 of three pages while it is shown moves FPage to 1. With no page left it
  // becomes 0 and Redessiner clears the label.
  FPage = std::clamp(FPage, 0, std::max(NbPages() - 1, 0));
  Redessiner();
}

// Rotations are not passed on, so turning a page does not affect what is written.
int TVuePDFPaniere::EcrirePages(const std::string& Cible) const {
  if (FFichier.empty()) return -1;
  return EcrirePagesPDF(FFichier, FPages, Cible);
}

void TVuePDFPaniere::DefinirDeuxPages(bool Deux) {
  if (Deux == FDeuxPages) return;
  FDeuxPages = Deux;
  Redessiner();
}

// Page is not checked: callers must pass a valid index with a document open.
QImage TVuePDFPaniere::ImagePageCopie(int Page) const {
  const int n = FPages[static_cast<size_t>(Page)];
  double l = 0, h = 0;
  FDocument->TaillePage(n, l, h);
  if (l <= 0 || h <= 0) l = 595, h = 842;
  // 100 % shows the page at the screen's 96 dots per inch.
  const double echelle = FZoom / 100.0 * 96.0 / 72.0;
  // At 100 %, a 595 x 842 page gives 793 x 1122 pixels. The minimum of 1 avoids a null image, on
  // which QPainter cannot draw.
  QImage image(std::max(1, static_cast<int>(l * echelle)), std::max(1, static_cast<int>(h * echelle)),
               QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    // The inner block ends the painter before the image is transformed or returned.
    QPainter p(&image);
    TCanevasQPainter canevas(&p);
    FDocument->DessinerPage(n, canevas, {0, 0, image.width(), image.height()});
  }
  const int quarts = FRotations[static_cast<size_t>(Page)];
  // An odd number of quarter turns swaps the sides: 793 x 1122 becomes 1122 x 793.
  if (quarts != 0) image = image.transformed(QTransform().rotate(90.0 * quarts));
  return image;
}

void TVuePDFPaniere::DefinirZoom(int Zoom) {
  // Stepping out from 25 asks for 0 and gets 10; the next step in gives 35, not 25.
  FZoom = std::clamp(Zoom, 10, ZoomMaxVisu);
  Redessiner();
}

void TVuePDFPaniere::ZoomAvant() { DefinirZoom(FZoom + PasZoom); }
void TVuePDFPaniere::ZoomArriere() { DefinirZoom(FZoom - PasZoom); }

void TVuePDFPaniere::Pivoter() {
  if (FPages.empty()) return;
  FRotations[static_cast<size_t>(FPage)] = (FRotations[static_cast<size_t>(FPage)] + 1) % 4;
  Redessiner();
}

int TVuePDFPaniere::Rotation(int Page) const {
  return Page >= 0 && Page < NbPages() ? FRotations[static_cast<size_t>(Page)] * 90 : 0;
}

void TVuePDFPaniere::DefilerVertical(int Pas) {
  QScrollBar* b = verticalScrollBar();
  if (Pas < 0 && b->value() == 0) return;
  // QScrollBar itself limits the value to its maximum, so only the lower end is handled here.
  b->setValue(std::max(0, b->value() + Pas));
}

void TVuePDFPaniere::DefilerHorizontal(int Pas) {
  QScrollBar* b = horizontalScrollBar();
  if (Pas < 0 && b->value() == 0) return;
  b->setValue(std::max(0, b->value() + Pas));
}

void TVuePDFPaniere::Haut() { verticalScrollBar()->setValue(0); }
void TVuePDFPaniere::Bas() { verticalScrollBar()->setValue(verticalScrollBar()->maximum()); }

// In two-page mode this holds both pages and the gap between them.
QImage TVuePDFPaniere::ImagePage() const { return FImage->pixmap().toImage(); }

void TVuePDFPaniere::wheelEvent(QWheelEvent* Event) {
  if (!PageAffichee()) {
    QScrollArea::wheelEvent(Event);
    return;
  }
  DefilerVertical(Event->angleDelta().y() < 0 ? verticalScrollBar()->singleStep() * 3
                                               : -verticalScrollBar()->singleStep() * 3);
  Event->accept();
}

void TVuePDFPaniere::Redessiner() {
  if (!FDocument || FPages.empty()) {
    FImage->clear();
    FImage->resize(0, 0);
    return;
  }
  QImage image = ImagePageCopie(FPage);
  // The last page has no successor and is drawn alone.
  if (FDeuxPages && FPage + 1 < NbPages()) {
    const QImage suivante = ImagePageCopie(FPage + 1);
    constexpr int Ecart = 8;
    QImage deux(image.width() + Ecart + suivante.width(), std::max(image.height(), suivante.height()), QImage::Format_RGB32);
    deux.fill(palette().color(QPalette::Dark));
    QPainter p(&deux);
    p.drawImage(0, 0, image);
    p.drawImage(image.width() + Ecart, 0, suivante);
    // Painting must be over before the image is copied below.
    p.end();
    image = deux;
  }
  FImage->setPixmap(QPixmap::fromImage(image));
  // The scroll bars' ranges follow the label's size, so it must match the new image.
  FImage->resize(image.size());
}

}  // namespace kel
