/*
 * Records report pages as QPictures and replays them into a PDF, or runs a report through the text
 * filter and rewrites the resulting file. A single painter and a single canvas serve one page
 * after another, so a page must be finished before the next is recorded. For a PDF, the whole
 * report is prepared first, then its pages are drawn between the start and the end of the
 * document.
 */
#include "reports/qt/U_QuickRepQt.h"

#include <QPainter>

#include <fstream>
#include <iterator>

#include "dossier/DataModuleBDDCommun.h"
#include "foundation/PagesCode.h"
#include "reports/U_Matricielle.h"
#include "reports/qt/TWPPDFPrinterOrientable.h"

namespace kel {

TQRPageList::TQRPageList() : FPainter(std::make_unique<QPainter>()) {}

TQRPageList::~TQRPageList() {
  if (FPainter->isActive()) FPainter->end();
}

ICanevas& TQRPageList::DebuterPage(int32_t Largeur, int32_t Hauteur) {
  // The open recording is ended before push_back, which may move the pictures while the painter
  // still points at one of them. The canvas returned is the same object for each page.
  if (FPainter->isActive()) FinirPage();
  FPages.push_back({QPicture(), QSize(Largeur, Hauteur)});
  // The recording spans the whole page: its drawing stretched over a page rectangle keeps the page's scale (the
  // bounds Qt works out from what was drawn may stop short of the page's body).
  FPages.back().Image.setBoundingRect(QRect(0, 0, Largeur, Hauteur));
  FPainter->begin(&FPages.back().Image);
  FPainter->setRenderHint(QPainter::Antialiasing);
  FCanevas.DefinirPainter(FPainter.get());
  return FCanevas;
}

void TQRPageList::FinirPage() {
  if (FPainter->isActive()) FPainter->end();
  FCanevas.DefinirPainter(nullptr);
}

int PreparerQuickRep(TQuickRep& QuickRep, TQRPageList& Pages) {
  Pages.Vider();
  return QuickRep.Preparer(Pages);
}

void EcrireDocumentPDF(TWPPDFPrinterOrientable& Pdf, const std::function<int()>& Ecrire) {
  Pdf.DebuterDocument();
  try {
    if (Ecrire() == 0) {
      Pdf.DebutPage();
      Pdf.FinPage();
    }
  } catch (...) {
    Pdf.Interrompre();
    // The exception goes on to the caller once the document is interrupted, so FinirDocument is
    // not reached.
    throw;
  }
  Pdf.FinirDocument();
}

void ImprimerPagesPDF(TWPPDFPrinterOrientable& Pdf, const TQRPageList& Pages) {
  for (int i = 0; i < Pages.Count(); ++i) {
    Pdf.DebutPage();
    Pdf.Painter().drawPicture(0, 0, Pages.Page(i));
    Pdf.FinPage();
  }
}

void ExporterQuickRepPDF(TQuickRep& QuickRep, const std::string& Fichier) {
  TQRPageList pages;
  PreparerQuickRep(QuickRep, pages);
  TWPPDFPrinterOrientable pdf(Fichier);
  pdf.DefinirOrientation(QuickRep.Page.Orientation == TQROrientation::poLandscape ? poLandscape : poPortrait);
  EcrireDocumentPDF(pdf, [&] {
    ImprimerPagesPDF(pdf, pages);
    return pages.Count();
  });
  if (QuickRep.AfterPrint) QuickRep.AfterPrint(QuickRep);
}

std::string ExporterQuickRepTexte(TQuickRep& QuickRep, const std::string& Fichier) {
  {
    // This scope destroys the filter before the file is read back.
    TQRPageList pages;
    TTexteExportFilter filtre(Fichier);
    QuickRep.Preparer(pages, &filtre);
  }
  std::string texte;
  {
    std::ifstream lecture(Fichier, std::ios::binary);
    texte.assign(std::istreambuf_iterator<char>(lecture), std::istreambuf_iterator<char>());
  }
  for (char& c : texte)
    if (c == ';') c = '\t';
  std::ofstream ecriture(Fichier, std::ios::binary | std::ios::trunc);
  ecriture << texte;
  // Flushing here brings out a write error that the stream's destructor would swallow.
  if (!ecriture.flush()) throw EInOutError("Ecriture impossible dans le fichier \"" + Fichier + "\"");
  return pagescode::DepuisANSI(texte);
}

}  // namespace kel
