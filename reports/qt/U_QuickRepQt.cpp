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
  if (FPainter->isActive()) FinirPage();
  FPages.push_back({QPicture(), QSize(Largeur, Hauteur)});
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

void ExporterQuickRepPDF(TQuickRep& QuickRep, const std::string& Fichier) {
  TQRPageList pages;
  PreparerQuickRep(QuickRep, pages);
  TWPPDFPrinterOrientable pdf(Fichier);
  pdf.DefinirOrientation(QuickRep.Page.Orientation == TQROrientation::poLandscape ? poLandscape : poPortrait);
  pdf.DebuterDocument();
  try {
    for (int i = 0; i < pages.Count(); ++i) {
      pdf.DebutPage();
      pdf.Painter().drawPicture(0, 0, pages.Page(i));
      pdf.FinPage();
    }
    // A report that prints nothing when empty still makes a readable file: one blank page.
    if (pages.Count() == 0) {
      pdf.DebutPage();
      pdf.FinPage();
    }
  } catch (...) {
    pdf.Interrompre();
    throw;
  }
  pdf.FinirDocument();
  if (QuickRep.AfterPrint) QuickRep.AfterPrint(QuickRep);
}

std::string ExporterQuickRepTexte(TQuickRep& QuickRep, const std::string& Fichier) {
  {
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
  if (!ecriture.flush()) throw EInOutError("Ecriture impossible dans le fichier \"" + Fichier + "\"");
  return pagescode::DepuisANSI(texte);
}

}  // namespace kel
