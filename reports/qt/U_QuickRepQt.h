// The banded edition engine's pages on Qt: each page recorded as a QPicture (TQRPageList), a report written
// as a PDF file through the program's PDF printer (ExporterQuickRepPDF), and a report as a text file through
// the text export filter. None needs a widget: a QGuiApplication (offscreen in a batch) is enough.
#pragma once

#include <QPicture>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "reports/U_QuickRep.h"
#include "reports/qt/CanevasQPainter.h"

class QPainter;

namespace kel {

class TQRPageList : public IPagesQuickRep {
public:
  TQRPageList();
  ~TQRPageList() override;
  TQRPageList(const TQRPageList&) = delete;
  TQRPageList& operator=(const TQRPageList&) = delete;

  ICanevas& DebuterPage(int32_t Largeur, int32_t Hauteur) override;
  void FinirPage() override;

  int Count() const { return static_cast<int>(FPages.size()); }
  // Page n from 0.
  const QPicture& Page(int n) const { return FPages.at(static_cast<size_t>(n)).Image; }
  QSize Taille(int n) const { return FPages.at(static_cast<size_t>(n)).Taille; }
  void Vider() { FPages.clear(); }

private:
  struct TPage {
    QPicture Image;
    QSize Taille;
  };
  std::vector<TPage> FPages;
  std::unique_ptr<QPainter> FPainter;
  TCanevasQPainter FCanevas;
};

// The report prepared into Pages (emptied first): its page count.
int PreparerQuickRep(TQuickRep& QuickRep, TQRPageList& Pages);

class TWPPDFPrinterOrientable;
// A PDF document written whole by Ecrire, which returns how many pages it made: one blank page when none, so
// that the file is still readable; interrupted (the file not put in place) when Ecrire raises.
void EcrireDocumentPDF(TWPPDFPrinterOrientable& Pdf, const std::function<int()>& Ecrire);
// Each recorded page drawn on a page of its own.
void ImprimerPagesPDF(TWPPDFPrinterOrientable& Pdf, const TQRPageList& Pages);

// The report as a PDF file: the program's PDF protection settings, no user password, no sealing; the file is
// put in place only once whole. The report's AfterPrint is called after the last page. EMoteurImpression when
// the file cannot be written.
void ExporterQuickRepPDF(TQuickRep& QuickRep, const std::string& Fichier);

// The report through the text export filter into Fichier, then every ";" of the file turned into a tab
// (the text the preview copies or saves). The file is in the ANSI code page; the text returned in UTF-8.
std::string ExporterQuickRepTexte(TQuickRep& QuickRep, const std::string& Fichier);

}  // namespace kel
