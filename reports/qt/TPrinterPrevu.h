// The page recorder: every page printed into it is kept as a recorded picture (QPicture) of the page size,
// to be shown by the page view, saved or copied; and the page view's geometry (page control size and
// place, zoom to fit and to width). Two recorders serve the whole program: the preview recorder and the
// pagination recorder (pages counted without being shown). Recorded pages are saved as SVG files: nothing
// in the system reads metafiles back, and Qt writes no EMF.
#pragma once

#include <QPainter>
#include <QPicture>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "reports/U_MoteurImpression.h"
#include "reports/qt/CanevasQPainter.h"

namespace kel {

enum TPrinterPrevuStatus : uint8_t { mpReady = 0, mpBusy, mpFinished };

class TPrinterPrevu : public IEnregistreurPages {
public:
  TPrinterPrevu();
  ~TPrinterPrevu() override;
  TPrinterPrevu(const TPrinterPrevu&) = delete;
  TPrinterPrevu& operator=(const TPrinterPrevu&) = delete;

  int32_t Resolution() const { return 96; }
  int32_t LeftWaste() const { return FMarge; }
  int32_t TopWaste() const { return FMarge; }
  int32_t LargeurPage() const { return FLargeurPage; }
  int32_t HauteurPage() const { return FHauteurPage; }
  int32_t TotalLargeurPage() const { return FLargeurPage + 2 * FMarge; }
  int32_t TotalHauteurPage() const { return FHauteurPage + 2 * FMarge; }
  int32_t PageCount() const { return FPageCount; }
  int32_t PageNumber() const { return FPageNumber; }
  // Shows a recorded page of a finished document; out of range or unfinished, the page stays. The
  // page-change handler then draws its additions into the page shown.
  void SetPageNumber(int32_t Value);
  TPrinterPrevuStatus Status() const { return FStatus; }
  bool Canceled() const { return FCancel; }
  // The page shown (finished document), or null.
  const QPicture* Page() const;

  std::function<void()> OnPreview;
  std::function<void(TPrinterPrevu&)> SurChangementDePage;

  void BeginDoc();
  void NewPage();
  void EndDoc();
  void CleanUp();
  void Cancel() { FCancel = true; }
  // OnPreview, or the error message that no preview screen exists.
  void Preview();
  // The page shown, as an SVG file (the name's extension becomes ".svg").
  void SauverPageEMF(const std::string& NomFichier);
  // Every page as NomFichier + "_pg" + number + ".svg"; the page shown stays the same.
  void SauverEtatEMF(const std::string& NomFichier);
  void CopierPageDansClipBoard();

  // IEnregistreurPages
  void DefinirOrientation(TOrientationImpression Orientation) override;
  TOrientationImpression Orientation() const override { return FOrientation; }
  void Debuter() override { BeginDoc(); }
  void NouvellePage() override { NewPage(); }
  bool EnCours() const override { return FStatus == mpBusy; }
  void Annuler() override { Cancel(); }
  void Terminer() override { EndDoc(); }
  void DebuterAvecSource(const ISourcePages& Source, TSurChangementPageSource SurChangementPage) override;
  void OublierSource(const ISourcePages& Source) override;
  // The document shows a source's pages (until it is forgotten).
  bool AvecSource() const { return FSource != nullptr; }
  // The canvas of the page being recorded (or of the additions to the page shown).
  ICanevas& Canevas() override { return FCanevas; }

private:
  void OuvrirPage();
  void FermerPage();
  // Page n (from 1) drawn anew from the source, with the source's additions.
  void DessinerDepuisSource(int32_t n);
  // Traits drawn on Image through the page canvas, which is let go of whichever way they end.
  void DessinerSur(QPicture& Image, const std::function<void()>& Traits);
  const ISourcePages* FSource = nullptr;
  TSurChangementPageSource FSurChangementSource;
  std::vector<bool> FDessinees;
  TOrientationImpression FOrientation = poPortrait;
  int32_t FLargeurPage = 748;
  int32_t FHauteurPage = 1078;
  int32_t FMarge = 19;
  int32_t FPageCount = 0;
  int32_t FPageNumber = 0;
  bool FCancel = false;
  TPrinterPrevuStatus FStatus = mpReady;
  std::vector<QPicture> FPages;
  std::unique_ptr<QPicture> FEnCours;
  QPainter FPainter;
  TCanevasQPainter FCanevas;
};

// The page view's geometry over a recorder.
struct TGeometriePage {
  int32_t Largeur = 0;
  int32_t Hauteur = 0;
  int32_t X = 0;
  int32_t Y = 0;
};
// The page control at a zoom (percent) in a parent of that size: the page with its margins plus 4 for
// the shadow, centred when narrower (or lower) than the parent.
TGeometriePage GeometriePageZoom(const TPrinterPrevu& P, int32_t Zoom, int32_t LargeurParent, int32_t HauteurParent);
int32_t ZoomAjuste(const TPrinterPrevu& P, int32_t LargeurVue, int32_t HauteurVue);
int32_t ZoomLargeur(const TPrinterPrevu& P, int32_t LargeurVue);

// The program-wide recorders and PDF printer, created by a program that prints and installed for the print
// destinations; freed in reverse order.
void InitialiserImprimantesQt();
void FinaliserImprimantesQt();
TPrinterPrevu& PrinterPrevu();
TPrinterPrevu& PrinterPagination();

}  // namespace kel
