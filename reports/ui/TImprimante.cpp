/*
 * Runs print jobs on a Qt printer and copies printer settings between printers and reports.
 * BeginDoc opens a job, drawing goes through the canvas, and EndDoc or Abort closes it. A job that
 * goes to a PDF file is written under a temporary name and renamed at the end; pages taken from
 * other PDF files are noted during the job and inserted once Qt has finished writing. The wrapper
 * lets a report join a job already open, and the program-wide instances are made on first use and
 * released in a fixed order.
 */
#include "reports/ui/TImprimante.h"

#include <poppler-qt6.h>
#include <unistd.h>

#include <QPrinterInfo>

#include <cstdio>
#include <filesystem>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELLog.h"
#include "reports/qt/TPrinterPrevu.h"

namespace kel {

namespace {

// Reports a failure of a settings transfer: the error report, then the message box.
void SignalerErreurImprimante(const std::string& Operation, const std::exception& e) {
  const std::string message = Format("Erreur lors de la lecture des informations de l'imprimante ! (%s : \"%s\")",
                                     Operation, MessageException(e));
  KELLog::Signaler(message);
  KelMessageDlg::Afficher(message, mtError, mbOKSeul);
}

}  // namespace

// ---- TImprimante ----

TImprimante::TImprimante() : FPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

// An open job is ended, not aborted, so its file is still put in place. The exception is logged
// here because one leaving a destructor would terminate the program.
TImprimante::~TImprimante() {
  try {
    EndDoc();
  } catch (const std::exception& e) {
    KELLog::Signaler(std::string("Fin du travail d'impression impossible (") + e.what() + ")");
  }
}

std::string TImprimante::Title() const { return FPrinter->docName().toStdString(); }
void TImprimante::SetTitle(const std::string& Valeur) { FPrinter->setDocName(QString::fromStdString(Valeur)); }
int TImprimante::Copies() const { return FPrinter->copyCount(); }
void TImprimante::SetCopies(int Valeur) { FPrinter->setCopyCount(Valeur); }
// Width of the printable area in device pixels, not of the sheet.
int TImprimante::PageWidth() const { return static_cast<int>(FPrinter->pageRect(QPrinter::DevicePixel).width()); }
int TImprimante::PageHeight() const { return static_cast<int>(FPrinter->pageRect(QPrinter::DevicePixel).height()); }

TOrientationImpression TImprimante::Orientation() const {
  return FPrinter->pageLayout().orientation() == QPageLayout::Landscape ? poLandscape : poPortrait;
}

void TImprimante::BeginDoc(TOrientationImpression Orientation, const std::string& NomSpool) {
  // A job still open is dropped, not finished.
  if (Printing()) Abort();
  FPrinter->setPageOrientation(Orientation == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  // The device's figures are read after the change of orientation.
  const QRectF papier = FPrinter->paperRect(QPrinter::DevicePixel);
  const QRectF page = FPrinter->pageRect(QPrinter::DevicePixel);
  FInfosMargesImp = CalculerMargesImprimante(
      static_cast<int32_t>(papier.width()), static_cast<int32_t>(papier.height()),
      static_cast<int32_t>(page.left() - papier.left()), static_cast<int32_t>(page.top() - papier.top()),
      FPrinter->resolution(), FPrinter->resolution(), static_cast<int32_t>(page.width()),
      static_cast<int32_t>(page.height()));
  SetTitle(NomSpool);
  FInterrompu = false;
  FPagesPosees.clear();
  FDocumentsPDF.clear();
  // Printed to a file, the job is written beside it and put in place once ended: a job aborted, or opened
  // and never ended, leaves the file of the one before as it was.
  if (EcritFichierPDF()) {
    // Kept because the printer's own output name is about to become the temporary one.
    FFichierJob = FPrinter->outputFileName().toStdString();
    FFichierEnCours = FFichierJob + ".XXXXXX.pdf";
    // The 4 is the length of ".pdf", which follows the six characters mkstemps replaces in place.
    // The name is in the destination's folder, so the final rename stays on one file system.
    const int fd = mkstemps(FFichierEnCours.data(), 4);
    if (fd < 0) {
      // No file was made; an empty name tells LibererFichierEnCours and EndDoc that there is
      // nothing to handle.
      FFichierEnCours.clear();
      throw EMoteurImpression(ceEcritureImpossible, FFichierJob);
    }
    // Only the reserved name is needed; Qt opens the file itself.
    close(fd);
    FPrinter->setOutputFileName(QString::fromStdString(FFichierEnCours));
  }
  if (!FPainter.begin(FPrinter.get())) {
    // Removes the reserved file and restores the output name before the error leaves.
    LibererFichierEnCours();
    throw EMoteurImpression(ceGenerationImpossible, NomSpool);
  }
  FCanevas.DefinirPainter(&FPainter);
  FPages = 1;
}

// Drops the temporary file and gives the printer its real destination back; otherwise the next
// BeginDoc would take the temporary name for the destination. Does nothing when no such file is
// pending, so each failure path can call it.
void TImprimante::LibererFichierEnCours() {
  if (FFichierEnCours.empty()) return;
  std::remove(FFichierEnCours.c_str());
  FPrinter->setOutputFileName(QString::fromStdString(FFichierJob));
  FFichierEnCours.clear();
}

void TImprimante::NewPage() {
  if (!Printing()) return;
  FPrinter->newPage();
  ++FPages;
}

// Ends the job without keeping its output: noted pages are forgotten and the temporary file is
// deleted, so an earlier file at the destination stays. FInterrompu remains true until the next
// BeginDoc.
void TImprimante::Abort() {
  FPrinter->abort();
  FInterrompu = true;
  if (FPainter.isActive()) FPainter.end();
  FCanevas.DefinirPainter(nullptr);
  FPagesPosees.clear();
  FDocumentsPDF.clear();
  LibererFichierEnCours();
}

void TImprimante::EndDoc() {
  // Read before the painter is ended, since isActive is false afterwards. Ending the painter
  // completes the PDF, which must happen before pages are inserted into it.
  const bool enCours = FPainter.isActive();
  if (enCours) FPainter.end();
  FCanevas.DefinirPainter(nullptr);
  FDocumentsPDF.clear();
  // With no job open, or one sent to a printer, there is no file to put in place. EndDoc after
  // Abort also leaves here.
  if (!enCours || FFichierEnCours.empty()) {
    FPagesPosees.clear();
    return;
  }
  try {
    if (!FPagesPosees.empty()) PoserPagesPDF();
    FPagesPosees.clear();
    // mkstemps creates the file for its owner alone, so the usual 644 is set. This has to follow
    // PoserPagesPDF, which replaces the file with another one made by mkstemp.
    std::filesystem::permissions(FFichierEnCours, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                                      std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    // The rename replaces the destination in one step, so a reader sees either the old file or the
    // complete new one.
    if (std::rename(FFichierEnCours.c_str(), FFichierJob.c_str()) != 0) throw EMoteurImpression(ceEcritureImpossible, FFichierJob);
    // Cleared only after the rename succeeded; until then the handler below needs the name to
    // delete the file.
    FFichierEnCours.clear();
    FPrinter->setOutputFileName(QString::fromStdString(FFichierJob));
  } catch (...) {
    FPagesPosees.clear();
    LibererFichierEnCours();
    throw;
  }
}

bool TImprimante::EcritFichierPDF() const {
  return FPrinter->outputFormat() == QPrinter::PdfFormat && !FPrinter->outputFileName().isEmpty();
}


// Puts one page of another PDF on the current sheet, in R or, when R is null, over the whole
// paper. Answers false only when no job is open.
bool TImprimante::AjouterPagePDF(const std::string& Source, int Page, const TRectVRE* R) {
  if (!Printing()) return false;
  // Each source is opened once per job and kept until the job closes. A failed open leaves an
  // empty entry, so the next call tries again.
  std::unique_ptr<Poppler::Document>& document = FDocumentsPDF[Source];
  if (!document) document = OuvrirDocumentPoppler(Source);
  if (!document) throw EMoteurImpression(ceOuvertureImpossible, Source);
  // Page counts from 1 and Poppler from 0. A page the source lacks is skipped and still answers
  // true.
  std::unique_ptr<Poppler::Page> page = document->page(Page - 1);
  if (!page) return true;
  const QSizeF taille = page->pageSizeF();
  const bool tourner = TournerPage(taille, Orientation() == poLandscape);
  // Points of the sheet from its top-left corner; the painter's origin is the printable area's.
  const double pointsParPixel = 72.0 / FPrinter->resolution();
  const QPointF origine = FPrinter->pageRect(QPrinter::DevicePixel).topLeft() - FPrinter->paperRect(QPrinter::DevicePixel).topLeft();
  // R is measured from the printable area, so the margin offset is added to reach sheet
  // coordinates; the full paper already starts at the sheet's corner.
  QRectF place = R ? QRectF(QPointF(R->Left, R->Top) + origine, QPointF(R->Right, R->Bottom) + origine)
                   : QRectF(QPointF(0, 0), FPrinter->paperRect(QPrinter::DevicePixel).size());
  place = QRectF(place.topLeft() * pointsParPixel, place.size() * pointsParPixel);
  const QRectF cible = PlacerPage(taille, place, tourner, R != nullptr);
  if (EcritFichierPDF() && !DessinerPagesPDF) {
    // Only noted here, with the sheet's index from 0; EndDoc inserts it when the file is complete.
    FPagesPosees.push_back({static_cast<size_t>(FPages - 1), Source, Page, cible, tourner, false});
  } else {
    // The way back from points to the painter's pixels: divide by the scale, then take the margin
    // offset off again.
    const QRectF pixels(cible.topLeft() / pointsParPixel - origine, cible.size() / pointsParPixel);
    DessinerPagePoppler(FPainter, *page, pixels, tourner);
  }
  return true;
}

// Inserts the noted pages into the finished job file. The result goes to a second temporary file
// because QPDF still reads the first while writing, and then takes its name.
void TImprimante::PoserPagesPDF() {
  std::string temporaire = FFichierEnCours + ".XXXXXX";
  const int fd = mkstemp(temporaire.data());
  if (fd < 0) throw EMoteurImpression(ceEcritureImpossible, FFichierJob);
  close(fd);
  try {
    QPDF pdf;
    pdf.processFile(FFichierEnCours.c_str());
    // The source documents must stay alive until write() is done, since QPDF may read their
    // streams only then.
    const std::vector<std::unique_ptr<QPDF>> sources = kel::PoserPagesPDF(pdf, FPagesPosees);
    QPDFWriter w(pdf, temporaire.c_str());
    w.write();
    if (std::rename(temporaire.c_str(), FFichierEnCours.c_str()) != 0) throw EMoteurImpression(ceEcritureImpossible, FFichierJob);
  } catch (const std::exception& e) {
    std::remove(temporaire.c_str());
    // An engine error passes unchanged; another exception is turned into one that names the
    // destination, not the temporary file.
    if (dynamic_cast<const EMoteurImpression*>(&e)) throw;
    throw EMoteurImpression(ceGenerationImpossible, FFichierJob + " / \"" + e.what() + "\"");
  }
}

// ---- TSpecialPrinterWrapper ----

void TSpecialPrinterWrapper::SetCopies(int Valeur) {
  // Ignored during a job, so a report joining one cannot change its number of copies.
  if (!FImprimante.Printing()) FImprimante.SetCopies(Valeur);
}

void TSpecialPrinterWrapper::BeginDoc() {
  // Remembers whether this wrapper opened the job. EndDoc closes only such a job; one that was
  // already open is left to whoever began it.
  ImpressionSeparee = !FImprimante.Printing();
  if (ImpressionSeparee) FImprimante.BeginDoc(FImprimante.Orientation(), FImprimante.Title());
}

void TSpecialPrinterWrapper::EndDoc() {
  if (ImpressionSeparee) FImprimante.EndDoc();
}

// ---- Settings ----

std::unique_ptr<TDevMode> DupliquerDevMode(const TDevMode* Bloc) {
  if (!Bloc) return nullptr;
  return std::make_unique<TDevMode>(*Bloc);
}

TDevMode LireDevMode(const QPrinter& Printer) {
  return {Printer.printerName().toStdString(), Printer.pageLayout(), Printer.copyCount()};
}

std::function<int()> KELImpression::CompterImprimantes = [] {
  return static_cast<int>(QPrinterInfo::availablePrinterNames().size());
};

int KELImpression::NombreImprimantes() { return CompterImprimantes(); }

int KELImpression::IndexImprimante(const std::string& Nom) {
  // Gives -1 when no available printer has this name.
  return static_cast<int>(QPrinterInfo::availablePrinterNames().indexOf(QString::fromStdString(Nom)));
}

void KELImpression::TransfererParamImpression(const QPrinter& PrinterSrc, TParametresEdition& QuickRepDst) {
  KELLog::Ecrire("QRReprendreParametres", "PrinterSrc, QuickRepDst");
  try {
    // Without a printer the destination keeps its settings.
    if (NombreImprimantes() <= 0) return;
    QuickRepDst.PrinterIndex = IndexImprimante(PrinterSrc.printerName().toStdString());
    const TDevMode source = LireDevMode(PrinterSrc);
    QuickRepDst.Imprimante = DupliquerDevMode(&source);
    QuickRepDst.Prepare = true;
    QuickRepDst.Copies = PrinterSrc.copyCount();
  } catch (const std::exception& e) {
    SignalerErreurImprimante("QRReprendreParametres(Printer)", e);
    // Passed on after being reported, so the caller stops; the overload between two reports does
    // not do this.
    throw;
  }
}

void KELImpression::TransfererParamImpression(const QPrinter& PrinterSrc, QPrinter& PrinterDst) {
  KELLog::Ecrire("TransfererParamImpression");
  try {
    // Only the printer name, page layout and number of copies are carried over.
    const std::unique_ptr<TDevMode> copie = DupliquerDevMode(std::make_unique<TDevMode>(LireDevMode(PrinterSrc)).get());
    PrinterDst.setPrinterName(QString::fromStdString(copie->NomImprimante));
    PrinterDst.setPageLayout(copie->MiseEnPage);
    PrinterDst.setCopyCount(copie->Copies);
  } catch (const std::exception& e) {
    SignalerErreurImprimante("TransfererParamImpression", e);
    throw;
  }
}

// Copies the settings of one report to another. An unprepared source raises an exception that is
// caught below, so the user gets the message and the caller gets no error.
void KELImpression::TransfererParamImpression(const TParametresEdition& QuickRepSrc, TParametresEdition& QuickRepDst) {
  KELLog::Ecrire("QRReprendreParametres", "QuickRepSrc, QuickRepDst");
  try {
    if (NombreImprimantes() <= 0) return;
    if (!QuickRepSrc.Prepare || !QuickRepSrc.Imprimante)
      throw Exception("QRReprendreParametres : édition source non préparée !");
    QuickRepDst.PrinterIndex = QuickRepSrc.PrinterIndex;
    QuickRepDst.PaperSize = QuickRepSrc.PaperSize;
    // Width and Length are copied for paper size 27 alone; for another size the destination keeps
    // its own.
    if (QuickRepSrc.PaperSize == 27) {
      QuickRepDst.Width = QuickRepSrc.Width;
      QuickRepDst.Length = QuickRepSrc.Length;
    }
    QuickRepDst.Orientation = QuickRepSrc.Orientation;
    QuickRepDst.Copies = QuickRepSrc.Copies;
    QuickRepDst.OutputBin = QuickRepSrc.OutputBin;
    QuickRepDst.FirstPage = QuickRepSrc.FirstPage;
    QuickRepDst.LastPage = QuickRepSrc.LastPage;
    // Each report owns its block, so a later change to one does not reach the other.
    QuickRepDst.Imprimante = DupliquerDevMode(QuickRepSrc.Imprimante.get());
    QuickRepDst.Prepare = true;
  } catch (const std::exception& e) {
    // The caller goes on with whatever settings were copied.
    SignalerErreurImprimante("QRReprendreParametres", e);
  }
}

// ---- Program-wide ----

namespace {
// The wrapper holds a reference to the printer. Declared last, it is destroyed first.
struct TGlobales {
  std::unique_ptr<TImprimante> imprimante;
  std::unique_ptr<TSpecialPrinterWrapper> enveloppe;
};
TGlobales& Globales() {
  static TGlobales g;
  return g;
}
}  // namespace

TImprimante& ImprimanteGlobale() {
  // Made on first use, and made anew if asked for after FinaliserImprimantesUI.
  if (!Globales().imprimante) Globales().imprimante = std::make_unique<TImprimante>();
  return *Globales().imprimante;
}

TSpecialPrinterWrapper& EnveloppeImprimanteGlobale() {
  if (!Globales().enveloppe) Globales().enveloppe = std::make_unique<TSpecialPrinterWrapper>(ImprimanteGlobale());
  return *Globales().enveloppe;
}

void InitialiserImprimantesUI() {
  InitialiserImprimantesQt();
  // Code that goes through this pointer finds the printer only between this call and
  // FinaliserImprimantesUI.
  TImprimantesGlobales::ImprimanteGlobale = &ImprimanteGlobale();
  EnveloppeImprimanteGlobale();
}

void FinaliserImprimantesUI() {
  // The shared pointer is cleared before the printer goes, so it never points to a destroyed
  // object. The wrapper goes before the printer it refers to. Destroying the printer may still end
  // an open job, so the Qt side is shut down last.
  TImprimantesGlobales::ImprimanteGlobale = nullptr;
  Globales().enveloppe.reset();
  Globales().imprimante.reset();
  FinaliserImprimantesQt();
}

}  // namespace kel
