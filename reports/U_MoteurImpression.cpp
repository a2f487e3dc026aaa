/*
 * Routes the operations of a print job (start, new page, state, cancel, end) to the printer object
 * that serves the destination. diNeant and diPrevu go to page recorders, diImprimante to the paper
 * printer and diPDF to a PDF printer, given by the caller or global. Those objects are installed
 * from outside in TImprimantesGlobales, and must be there before the first call; a missing one
 * raises EMoteurImpression, as an unknown destination does. The same destination and PDF have to
 * be passed from ImpDebutDocument to ImpFinDocument, since nothing here remembers them.
 */
#include "reports/U_MoteurImpression.h"

#include <algorithm>
#include <cmath>

#include "foundation/Format.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

// The code appears in hexadecimal: 26 is shown as 1a.
std::string TexteGeneriqueMoteur(TCodeErreur C) {
  return Format("Erreur du moteur d'édition VRE. Code n°%x", static_cast<unsigned>(C));
}

// The destination these operations do not serve, or whose printer no program installed.
[[noreturn]] void RefuserDestination(TDestinationImpression Destination) {
  throw EMoteurImpression(ceAutreErreur, Format("La destination d'impression n'est pas correcte (%d) !",
                                                static_cast<int>(Destination)));
}

// Any destination but diNeant gets the preview recorder, so callers must pass only diNeant or
// diPrevu.
IEnregistreurPages& Enregistreur(TDestinationImpression Destination) {
  IEnregistreurPages* e = Destination == diNeant ? TImprimantesGlobales::PrinterPagination
                                                 : TImprimantesGlobales::PrinterPrevu;
  if (!e) RefuserDestination(Destination);
  return *e;
}

IImprimantePapier& Papier() {
  if (!TImprimantesGlobales::ImprimanteGlobale) RefuserDestination(diImprimante);
  return *TImprimantesGlobales::ImprimanteGlobale;
}

// The caller's own PDF printer goes first, then the global one; an exception is raised when there
// is neither, so the reference is never null.
IImprimantePDF& PDFDe(IImprimantePDF* PDF) {
  IImprimantePDF* p = ObtenirImprimantePDF(PDF);
  if (!p) RefuserDestination(diPDF);
  return *p;
}

}  // namespace

// Msg is dropped for the codes whose sentence is complete by itself, and for those that fall back
// on the generic text.
std::string EMoteurImpression::TexteErreur(TCodeErreur C, const std::string& Msg) {
  switch (C) {
    case ceMauvaisFormat: return Format("Format de fichier incorrect (%s) !", Msg);
    case ceOuvertureImpossible: return Format("Ouverture du fichier impossible (%s) !", Msg);
    case ceLectureImpossible: return Format("Lecture du fichier impossible (%s) !", Msg);
    case ceEcritureImpossible: return Format("Ecriture du fichier impossible (%s) !", Msg);
    case ceFichierEndommage: return Format("Fichier endommagé (%s) !", Msg);
    case ceGenerationImpossible: return Format("Génération de l'état impossible (%s) !", Msg);
    case ceErreurCommentaires: return Format("Erreur de fichier de commentaires (%s) !", Msg);
    case ceErreurFormatCommentaires: return "Erreur le fichier doit comporter une zone de commentaires !";
    case ceRienAImprimer: return "Erreur: rien à imprimer !";
    case ceNumEtatIncorrect: return Format("Numéro d'état incorrect (%s)", Msg);
    case ceErreurFormatage: return Format("Erreur de formatage (%s) !", Msg);
    case ceErreurBDD: return "La source de donnée n'est pas spécifiée !";
    case ceCompressionImpossible: return Format("Compression du fichier impossible (%s)", Msg);
    case ceDecompressionImpossible: return Format("Décompression du fichier impossible (%s)", Msg);
    case ceInteractionImpossible: return Format("Interaction impossible (%s) !", Msg);
    case ceQRNonMultiThread: return "La génération d'un état QR en multithread est impossible !";
    case ceAutreErreur: return Format("Erreur du moteur d'impression (%s) !", Msg);
    case ceOk:
    case ceRubriqueNonTrouvee:
    default: return TexteGeneriqueMoteur(C);
  }
}

// TexteErreur runs before the base class is built, so it has to work from its arguments alone.
EMoteurImpression::EMoteurImpression(TCodeErreur C, const std::string& Msg)
    : Exception(TexteErreur(C, Msg)), FCodeErreur(C) {}

// Exact inverse of RectVersFeuille: a Left of 20 on the sheet is 0 in the document. Width and
// height do not change.
TRectVRE RectVersDocument(const TRectVRE& R) { return {R.Left - 20, R.Top - 20, R.Right - 20, R.Bottom - 20}; }
TRectVRE RectVersFeuille(const TRectVRE& R) { return {R.Left + 20, R.Top + 20, R.Right + 20, R.Bottom + 20}; }

// Widens the margins the printer already imposes up to a wanted minimum, and never narrows them.
// With LX 600, MX is 141.7 rounded to 142; an OX of 100 leaves 42 to add, so Left is 42, while an
// OX of 150 gives 0.
TInfosMargesImp CalculerMargesImprimante(int32_t PW, int32_t PH, int32_t OX, int32_t OY, int32_t LX, int32_t LY,
                                         int32_t HR, int32_t VR) {
  // Round to nearest, halves to even: the default rounding mode of nearbyint.
  const int32_t MX = static_cast<int32_t>(std::nearbyint(LX * 6.0 / 25.4));
  const int32_t MY = static_cast<int32_t>(std::nearbyint(LY * 6.0 / 25.4));
  TInfosMargesImp r;
  r.Page.Left = std::max(0, MX - OX);
  r.Page.Top = std::max(0, MY - OY);
  // What the sheet leaves on the right once OX and HR are taken off. With PW 4960, HR 4760 and OX
  // 100, RS is 100, so Right is 4760 - 42 = 4718 and Largeur 4676.
  const int32_t RS = PW - HR - OX;
  r.Page.Right = HR - std::max(0, MX - RS);
  const int32_t BS = PH - VR - OY;
  r.Page.Bottom = VR - std::max(0, MY - BS);
  r.Largeur = r.Page.Right - r.Page.Left;
  r.Hauteur = r.Page.Bottom - r.Page.Top;
  return r;
}

// Plain pointers, null until a program installs its printers; nothing here deletes them, so their
// owner must keep them alive during a job.
IImprimantePapier* TImprimantesGlobales::ImprimanteGlobale = nullptr;
IImprimantePDF* TImprimantesGlobales::ImprimantePDFGlobale = nullptr;
IEnregistreurPages* TImprimantesGlobales::PrinterPagination = nullptr;
IEnregistreurPages* TImprimantesGlobales::PrinterPrevu = nullptr;

IImprimantePDF* ObtenirImprimantePDF(IImprimantePDF* PDF) {
  // May be null; PDFDe turns that into an exception, other callers have to test it.
  return PDF ? PDF : TImprimantesGlobales::ImprimantePDFGlobale;
}

void ImpDebutDocument(TDestinationImpression Destination, TOrientationImpression Orientation,
                      const std::string& NomSpool, IImprimantePDF* PDF) {
  switch (Destination) {
    case diNeant:
    case diPrevu: {
      IEnregistreurPages& e = Enregistreur(Destination);
      // Set before Debuter, so that the recording starts with the right orientation.
      e.DefinirOrientation(Orientation);
      e.Debuter();
      return;
    }
    case diImprimante: Papier().BeginDoc(Orientation, NomSpool); return;
    case diPDF: {
      IImprimantePDF& p = PDFDe(PDF);
      p.DebuterDocument();
      p.DefinirOrientation(Orientation);
      // The first page is opened here: ImpNouvellePage is for the second page onwards.
      p.DebutPage();
      return;
    }
    default: RefuserDestination(Destination);
  }
}

void ImpNouvellePage(TDestinationImpression Destination, IImprimantePDF* PDF) {
  switch (Destination) {
    case diNeant:
    case diPrevu: Enregistreur(Destination).NouvellePage(); return;
    case diImprimante: Papier().NewPage(); return;
    case diPDF: {
      IImprimantePDF& p = PDFDe(PDF);
      // The current page is closed before the next one opens, but only while the document is under
      // way.
      if (p.EnCours()) p.FinPage();
      p.DebutPage();
      return;
    }
    default: RefuserDestination(Destination);
  }
}

bool ImpEnCours(TDestinationImpression Destination, IImprimantePDF* PDF) {
  switch (Destination) {
    case diNeant:
    case diPrevu: return Enregistreur(Destination).EnCours();
    case diImprimante: return Papier().Printing();
    case diPDF: return PDFDe(PDF).EnCours();
    // RefuserDestination never returns, which is why no value is needed after the switch.
    default: RefuserDestination(Destination);
  }
}

void ImpAnnuler(TDestinationImpression Destination, IImprimantePDF* PDF) {
  switch (Destination) {
    case diNeant:
    case diPrevu: Enregistreur(Destination).Annuler(); return;
    case diImprimante: Papier().Abort(); return;
    case diPDF: {
      IImprimantePDF& p = PDFDe(PDF);
      // Interrupted first, then finished, so that the document is still closed; unlike
      // ImpFinDocument, this writes no report line.
      p.Interrompre();
      p.FinirDocument();
      return;
    }
    default: RefuserDestination(Destination);
  }
}

TOrientationImpression ImpOrientation(TDestinationImpression Destination, IImprimantePDF* PDF) {
  switch (Destination) {
    case diNeant:
    case diPrevu: return Enregistreur(Destination).Orientation();
    case diImprimante: return Papier().Orientation();
    case diPDF: return PDFDe(PDF).Orientation();
    default: RefuserDestination(Destination);
  }
}

void ImpFinDocument(TDestinationImpression Destination, IImprimantePDF* PDF) {
  switch (Destination) {
    case diNeant:
    case diPrevu: Enregistreur(Destination).Terminer(); return;
    case diImprimante: Papier().EndDoc(); return;
    case diPDF: {
      IImprimantePDF& p = PDFDe(PDF);
      // Closes the last page, which neither ImpDebutDocument nor ImpNouvellePage does after
      // opening it.
      if (p.EnCours()) p.FinPage();
      p.FinirDocument();
      KELLog::Signaler(Format("Génération du PDF terminée : \"%s\"", p.NomFichier()));
      return;
    }
    default: RefuserDestination(Destination);
  }
}

}  // namespace kel
