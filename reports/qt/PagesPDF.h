// Pages of PDF documents put on the sheets of a printer, the same way by both printers that take them: laid
// as they are into a PDF being written (form objects: their text stays text, their vectors vectors), or
// drawn through a painter where the printer's output is not a file of ours. A page keeps its own size, a
// quarter turn brings it to the sheet's orientation, and only a page larger than its place is made smaller.
#pragma once

#include <QRectF>
#include <QSizeF>

#include <memory>
#include <string>
#include <vector>

class QPainter;
class QPDF;
namespace Poppler {
class Document;
class Page;
}  // namespace Poppler

namespace kel {

// A page of Page's size (its rotation applied) turned to a sheet's orientation: when one is landscape (at
// least as wide as high) and the other not.
bool TournerPage(const QSizeF& Page, bool FeuillePaysage);

// Where a page of Page's size goes inside Place: turned a quarter first when Tourner, then at its size, or made
// smaller to fit (larger too with Agrandir), its proportions kept, centred in Place.
QRectF PlacerPage(const QSizeF& Page, const QRectF& Place, bool Tourner, bool Agrandir);

// One page of another PDF file to lay under the drawing of a page of the PDF being finished.
struct TPagePosee {
  size_t Page = 0;        // of the PDF being finished, from 0
  std::string Source;     // the PDF file the page comes from
  int PageSource = 1;     // from 1
  QRectF Cible;           // points, from the page's top-left corner
  bool Tourner = false;   // a quarter turn clockwise before it is placed
  bool Agrandir = false;  // a page smaller than Cible grows to fill it (its proportions kept)
};

// Lays each page under its page's drawing, centred in its place and never larger than it. A source page or
// file that cannot be read raises the reader's error; a page number out of range is skipped. The sources'
// contents are copied when Pdf is written: the files returned stay open until then.
[[nodiscard]] std::vector<std::unique_ptr<QPDF>> PoserPagesPDF(QPDF& Pdf, const std::vector<TPagePosee>& Poses);

// A PDF file opened by poppler to be drawn through a painter; null when it cannot be read.
std::unique_ptr<Poppler::Document> OuvrirDocumentPoppler(const std::string& Fichier);

// Draws a page read by poppler stretched over Cible (the painter's units), turned a quarter clockwise first
// when Tourner. Poppler sets the painter's transformation itself: the page is recorded first, then played
// under the caller's.
void DessinerPagePoppler(QPainter& P, Poppler::Page& Page, const QRectF& Cible, bool Tourner);

}  // namespace kel
