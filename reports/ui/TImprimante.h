// The paper printer of the layouts and what goes with it: the program printer (TImprimante, a QPrinter
// whose usable rectangle keeps 6 mm from every paper edge), the wrapper that lets rich text printed during
// a report job land in that job (TSpecialPrinterWrapper), and the transfer of printer settings between
// printers and report editions (KELImpression). A printer's device settings are its name, its page layout
// and its number of copies.
#pragma once

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "reports/U_MoteurImpression.h"
#include "reports/U_ParametresEdition.h"
#include "reports/qt/CanevasQPainter.h"
#include "reports/qt/PagesPDF.h"

namespace kel {

class TImprimante : public IImprimantePapier {
public:
  TImprimante();
  ~TImprimante() override;
  TImprimante(const TImprimante&) = delete;
  TImprimante& operator=(const TImprimante&) = delete;

  QPrinter& Printer() { return *FPrinter; }
  const QPrinter& Printer() const { return *FPrinter; }
  const TInfosMargesImp& Marges() const { return FInfosMargesImp; }
  std::string Title() const;
  void SetTitle(const std::string& Valeur);
  int Copies() const;
  void SetCopies(int Valeur);
  bool Aborted() const { return FInterrompu; }
  int PageWidth() const;
  int PageHeight() const;

  void BeginDoc(TOrientationImpression Orientation, const std::string& NomSpool) override;
  void NewPage() override;
  bool Printing() const override { return FPainter.isActive(); }
  void Abort() override;
  void EndDoc() override;
  TOrientationImpression Orientation() const override;
  ICanevas& Canevas() override { return FCanevas; }
  QPainter& Painter() { return FPainter; }
  TInfosMargesImp InfosMargesImp() const override { return FInfosMargesImp; }
  int32_t PixelsParPouceX() const override { return FPrinter->resolution(); }
  // Into a job written to a PDF file (print to file), the page is laid as it is when the job ends: its text
  // stays text. For a spooled printer it is drawn through the painter at once, at the same place.
  bool AjouterPagePDF(const std::string& Source, int Page, const TRectVRE* R) override;
  // The job goes to a PDF file rather than to a spooler.
  bool EcritFichierPDF() const;
  // Pages of PDF documents drawn as for a spooled printer even into a file (the tests read that road back).
  bool DessinerPagesPDF = false;

private:
  // The pages kept for the job's file laid into it, once Qt has written it.
  void PoserPagesPDF();
  void LibererFichierEnCours();
  std::unique_ptr<QPrinter> FPrinter;
  QPainter FPainter;
  TCanevasQPainter FCanevas;
  TInfosMargesImp FInfosMargesImp;
  bool FInterrompu = false;
  int FPages = 0;
  std::string FFichierJob;     // the file printed to
  std::string FFichierEnCours;  // the job being written beside it
  std::vector<TPagePosee> FPagesPosees;
  std::map<std::string, std::unique_ptr<Poppler::Document>> FDocumentsPDF;
};

// Rich text printed through the wrapper goes into the program printer's job: a job already open is
// joined, and only a job the wrapper started itself is ended by it.
class TSpecialPrinterWrapper {
public:
  explicit TSpecialPrinterWrapper(TImprimante& Imprimante) : FImprimante(Imprimante) {}
  bool ImpressionSeparee = false;

  std::string Title() const { return FImprimante.Title(); }
  void SetTitle(const std::string& Valeur) { FImprimante.SetTitle(Valeur); }
  ICanevas& Canvas() { return FImprimante.Canevas(); }
  QPainter& Painter() { return FImprimante.Painter(); }
  int Copies() const { return FImprimante.Copies(); }
  // Nothing while the printer is printing: the job's copies stay.
  void SetCopies(int Valeur);
  TImprimante& GetPrinter() { return FImprimante; }
  bool Printing() const { return FImprimante.Printing(); }
  int PageWidth() const { return FImprimante.PageWidth(); }
  int PageHeight() const { return FImprimante.PageHeight(); }
  bool Aborted() const { return FImprimante.Aborted(); }
  void NewPage() { FImprimante.NewPage(); }
  void BeginDoc();
  void EndDoc();

private:
  TImprimante& FImprimante;
};

// The device settings of a printer, duplicated between printer objects.
struct TDevMode {
  std::string NomImprimante;
  QPageLayout MiseEnPage;
  int Copies = 1;
};
// A copy of the settings; none for none.
std::unique_ptr<TDevMode> DupliquerDevMode(const TDevMode* Bloc);
TDevMode LireDevMode(const QPrinter& Printer);

class KELImpression {
public:
  KELImpression() = delete;
  // Index of a printer among the installed ones by name, -1 when none; the installed printers' count.
  static int IndexImprimante(const std::string& Nom);
  static int NombreImprimantes();
  // Printer to report: the printer's index and settings and its copies. Errors are reported and raised.
  static void TransfererParamImpression(const QPrinter& PrinterSrc, TParametresEdition& QuickRepDst);
  // Printer to printer: name, page layout and copies. Errors are reported and raised.
  static void TransfererParamImpression(const QPrinter& PrinterSrc, QPrinter& PrinterDst);
  // Report to report: index, paper (its size when custom), orientation, copies, bin, pages, printer. An
  // unprepared source is reported; errors are reported and not raised.
  static void TransfererParamImpression(const TParametresEdition& QuickRepSrc, TParametresEdition& QuickRepDst);
  // The installed printers' count used by the report overloads; tests may replace it.
  static std::function<int()> CompterImprimantes;
};

// The program printer and the rich-text wrapper over it, made on first use.
TImprimante& ImprimanteGlobale();
TSpecialPrinterWrapper& EnveloppeImprimanteGlobale();
// Installs the program printer for the paper destination (and the recorders and PDF printer of reports_qt).
void InitialiserImprimantesUI();
void FinaliserImprimantesUI();

}  // namespace kel
