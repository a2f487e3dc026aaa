// The lowest layer of printing: the print engine's exception and its closed list of codes, the print
// destinations and the one set of job operations that starts, pages, ends, aborts and queries a job whatever
// the destination, the margin rule of the program printer, and the design sheet's coordinate shift.
//
// The printers themselves draw with Qt and live in reports/qt/; this library only knows them through the
// job interfaces below, so that a program without windows links it. The program-wide printers are
// installed by whoever builds them (a program that prints); a destination whose printer is not installed is
// refused as a destination these operations do not serve.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/log/U_KELException.h"

namespace kel {

class ICanevas;

enum TCodeErreur : uint8_t {
  ceOk = 0,
  ceMauvaisFormat,
  ceOuvertureImpossible,
  ceLectureImpossible,
  ceEcritureImpossible,
  ceFichierEndommage,
  ceGenerationImpossible,
  ceRubriqueNonTrouvee,
  ceErreurCommentaires,
  ceErreurFormatCommentaires,
  ceRienAImprimer,
  ceNumEtatIncorrect,
  ceErreurFormatage,
  ceErreurBDD,
  ceCompressionImpossible,
  ceDecompressionImpossible,
  ceInteractionImpossible,
  ceQRNonMultiThread,
  ceAutreErreur,
};

// The print engine's exception: its message is the code's text with the caller's text in it.
class EMoteurImpression : public Exception {
public:
  EMoteurImpression(TCodeErreur C, const std::string& Msg);
  std::string ClassName() const override { return "EMoteurImpression"; }
  TCodeErreur CodeErreur() const { return FCodeErreur; }
  // The text of a code, Msg in place of its "%s".
  static std::string TexteErreur(TCodeErreur C, const std::string& Msg);

private:
  TCodeErreur FCodeErreur;
};

enum TDestinationImpression : uint8_t { diNeant = 0, diImprimante, diFichiers, diFenModif, diPrevu, diEMF, diPDF };

enum TOrientationImpression : uint8_t { poPortrait = 0, poLandscape = 1 };

// A rectangle of four signed 32-bit integers (layout units, or printer pixels for the printer's margins).
struct TRectVRE {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  // Saturated: a rectangle read from a damaged file may hold any four values.
  int32_t Largeur() const { return Sature(int64_t{Right} - Left); }
  int32_t Hauteur() const { return Sature(int64_t{Bottom} - Top); }
  static int32_t Sature(int64_t v) { return static_cast<int32_t>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v); }
  bool operator==(const TRectVRE&) const = default;
};

// The design sheet shows the page 20 units from its corner: its positions and the file's differ by 20.
TRectVRE RectVersDocument(const TRectVRE& R);
TRectVRE RectVersFeuille(const TRectVRE& R);

// The rectangle of the printable area onto which the layout page is mapped, in printer pixels from the
// top-left corner of the printable area.
struct TInfosMargesImp {
  TRectVRE Page;
  int32_t Largeur = 0;
  int32_t Hauteur = 0;
  bool operator==(const TInfosMargesImp&) const = default;
};

// The program printer's margins from what its device says (in device pixels): physical width PW and height
// PH, unprintable left and top strips OX and OY, pixels per inch LX and LY, printable width HR and height VR.
// The usable rectangle keeps at least 6 mm from every paper edge and never leaves the printable area.
TInfosMargesImp CalculerMargesImprimante(int32_t PW, int32_t PH, int32_t OX, int32_t OY, int32_t LX, int32_t LY,
                                         int32_t HR, int32_t VR);

// ---- Job interfaces of the printers behind the destinations ----

// The paper printer (the program printer, TImprimante).
class IImprimantePapier {
public:
  virtual ~IImprimantePapier() = default;
  // Aborts a running job, sets the orientation, computes the margins and starts the job titled NomSpool.
  virtual void BeginDoc(TOrientationImpression Orientation, const std::string& NomSpool) = 0;
  virtual void NewPage() = 0;
  virtual bool Printing() const = 0;
  virtual void Abort() = 0;
  virtual void EndDoc() = 0;
  virtual TOrientationImpression Orientation() const = 0;
  virtual ICanevas& Canevas() = 0;
  // The printable rectangle the layout page is mapped onto, computed by BeginDoc.
  virtual TInfosMargesImp InfosMargesImp() const = 0;
  // Horizontal pixels per inch of the printer.
  virtual int32_t PixelsParPouceX() const = 0;
  // Page Page (from 1) of the PDF file Source on the current sheet, under what the sheet holds, turned a
  // quarter when its orientation is not the job's: at its own size (smaller when it does not fit), centred on
  // the sheet; with R (device pixels of the canvas), fitted into R. False when this printer cannot (the
  // caller then draws the page itself).
  virtual bool AjouterPagePDF(const std::string& Source, int Page, const TRectVRE* R) {
    (void)Source;
    (void)Page;
    (void)R;
    return false;
  }
};

// The pages of a document a recorder can show as they are, each drawn when it is shown (a PDF document's).
class ISourcePages {
public:
  virtual ~ISourcePages() = default;
  virtual int NbPages() const = 0;
  // The size of page n (from 1) in points, its rotation applied.
  virtual void TaillePage(int n, double& Largeur, double& Hauteur) const = 0;
  // Page n stretched over R of the canvas.
  virtual void DessinerPage(int n, ICanevas& Canevas, const TRectVRE& R) const = 0;
};

// What a page change adds over the page shown (its number from 1), drawn on the recorder's canvas.
using TSurChangementPageSource = std::function<void(int Page)>;

// A page recorder (the pagination recorder and the preview recorder).
class IEnregistreurPages {
public:
  virtual ~IEnregistreurPages() = default;
  virtual void DefinirOrientation(TOrientationImpression Orientation) = 0;
  virtual TOrientationImpression Orientation() const = 0;
  virtual void Debuter() = 0;
  // Begins a document whose pages are Source's, never played into the recorder: a recorder with a page
  // view draws each page of Source when it is shown, then SurChangementPage over it. One without a view
  // (which only keeps what is played into it) begins an empty document. Source and the handler must stay
  // valid until the recorder forgets them (OublierSource, or the next document).
  virtual void DebuterAvecSource(const ISourcePages& Source, TSurChangementPageSource SurChangementPage) {
    (void)Source;
    (void)SurChangementPage;
    Debuter();
  }
  // Source is about to go: the pages not drawn yet are drawn now, with their additions, and the recorder
  // keeps them as recorded pages. Nothing happens when the recorder does not show Source.
  virtual void OublierSource(const ISourcePages& Source) { (void)Source; }
  virtual void NouvellePage() = 0;
  virtual bool EnCours() const = 0;
  virtual void Annuler() = 0;
  virtual void Terminer() = 0;
  virtual ICanevas& Canevas() = 0;
};

// A PDF printer (TWPPDFPrinterOrientable).
class IImprimantePDF {
public:
  virtual ~IImprimantePDF() = default;
  virtual void DebuterDocument() = 0;
  virtual void DefinirOrientation(TOrientationImpression Orientation) = 0;
  virtual TOrientationImpression Orientation() const = 0;
  // Starts a page of the current orientation.
  virtual void DebutPage() = 0;
  virtual void FinPage() = 0;
  virtual bool EnCours() const = 0;
  virtual void Interrompre() = 0;
  // Ends the document: the file is complete once this returns.
  virtual void FinirDocument() = 0;
  virtual std::string NomFichier() const = 0;
  // The file the next document is written to.
  virtual void DefinirNomFichier(const std::string& Nom) { (void)Nom; }
  virtual ICanevas& Canevas() = 0;
  // The page margin in pixels around the layout page.
  virtual int32_t Marge() const = 0;
  // Page Page (from 1) of the PDF file Source laid under what the current page holds, into R (pixels), kept
  // as the source's own text and vectors; false when this printer cannot, the caller then draws it.
  virtual bool AjouterPagePDF(const std::string& Source, int Page, const TRectVRE& R) {
    (void)Source;
    (void)Page;
    (void)R;
    return false;
  }
  // An outline entry Nom on the current page; nothing where the printer keeps no outline.
  virtual void CreerSignet(const std::string& Nom) { (void)Nom; }
  // The password that opens the next documents, trimmed; empty for none (see the PDF printer).
  virtual void DefinirMotDePasseUtilisateur(const std::string& MotDePasse) { (void)MotDePasse; }
  virtual std::string MotDePasseUtilisateur() const { return std::string(); }
  // The owner password the documents are protected with.
  virtual std::string MotDePasseProprietaire() const { return std::string(); }
};

// The program-wide printers the destinations use; none until a program installs them. Installing does not
// give ownership.
struct TImprimantesGlobales {
  static IImprimantePapier* ImprimanteGlobale;
  static IImprimantePDF* ImprimantePDFGlobale;
  static IEnregistreurPages* PrinterPagination;
  static IEnregistreurPages* PrinterPrevu;
};

// The PDF printer of a job: the one given, else the program-wide one.
IImprimantePDF* ObtenirImprimantePDF(IImprimantePDF* PDF);

void ImpDebutDocument(TDestinationImpression Destination, TOrientationImpression Orientation,
                      const std::string& NomSpool, IImprimantePDF* PDF = nullptr);
void ImpNouvellePage(TDestinationImpression Destination, IImprimantePDF* PDF = nullptr);
bool ImpEnCours(TDestinationImpression Destination, IImprimantePDF* PDF = nullptr);
void ImpAnnuler(TDestinationImpression Destination, IImprimantePDF* PDF = nullptr);
TOrientationImpression ImpOrientation(TDestinationImpression Destination, IImprimantePDF* PDF = nullptr);
void ImpFinDocument(TDestinationImpression Destination, IImprimantePDF* PDF = nullptr);

}  // namespace kel
