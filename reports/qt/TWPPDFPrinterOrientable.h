// The PDF printer of the layouts: pages of the layout size plus a margin, each in its own orientation,
// drawn through a QPainter on QPdfWriter at 96 pixels per inch; when the document ends, the file gets its
// outline entries and named destinations, opens on the outline panel, carries the maker's producer label
// and its dates, its streams compressed (or not, under "/COMPRESSPDF-") and the program's protection
// (permissions and owner password; 40-bit RC4 or 128-bit AES) or the PDF/A-3B identification. The PDF is
// written beside its name and put in place only once whole: a failed or abandoned document leaves the
// former file as it was. The protection settings are the program's at the time the printer is created.
#pragma once

#include <QSizeF>

#include <memory>
#include <string>
#include <vector>

#include "dossier/DataModuleBDDCommun.h"
#include "reports/U_MoteurImpression.h"
#include "reports/qt/CanevasQPainter.h"

class QPdfWriter;

namespace kel {

class TWPPDFPrinterOrientable : public IImprimantePDF {
public:
  // The producer written into the document information.
  static constexpr const char* Producteur = "Velta Romis - KEL";

  explicit TWPPDFPrinterOrientable(std::string NomFichier = std::string());
  ~TWPPDFPrinterOrientable() override;
  TWPPDFPrinterOrientable(const TWPPDFPrinterOrientable&) = delete;
  TWPPDFPrinterOrientable& operator=(const TWPPDFPrinterOrientable&) = delete;

  void DefinirNomFichier(const std::string& Valeur) override { FNomFichier = Valeur; }
  std::string NomFichier() const override { return FNomFichier; }

  // Settings taken at creation.
  TParametresPDF Protection;
  bool CompresserFlux = true;

  // EMoteurImpression with Protection's ErreurProtection, before anything is written, when the file would be
  // enciphered without the owner password the firm's protection needs.
  void DebuterDocument() override;
  void DefinirOrientation(TOrientationImpression Orientation) override { FOrientation = Orientation; }
  TOrientationImpression Orientation() const override { return FOrientation; }
  void DebutPage() override;
  void FinPage() override { FPageOuverte = false; }
  bool EnCours() const override { return FEnCours; }
  void Interrompre() override;
  void FinirDocument() override;
  ICanevas& Canevas() override { return FCanevas; }
  QPainter& Painter();
  // The margin around the layout page: 6 mm at 96 pixels per inch, whatever the screen.
  int32_t Marge() const override { return 23; }
  int32_t LargeurPageEnCours() const { return FLargeurPage; }
  int32_t HauteurPageEnCours() const { return FHauteurPage; }
  // Kept until the document ends, then laid under the page's drawing (see IImprimantePDF).
  bool AjouterPagePDF(const std::string& Source, int Page, const TRectVRE& R) override;
  // An outline entry Nom at level 0 and a named destination Nom at (1, 1) of the current page.
  void CreerSignet(const std::string& Nom) override;
  // A password set: the file enciphered with the program's permissions, 128 bits, never PDF/A (which forbids
  // encryption); none: the program's protection settings as they now stand.
  void DefinirMotDePasseUtilisateur(const std::string& MotDePasse) override;
  std::string MotDePasseUtilisateur() const override { return FMotDePasseUtilisateur; }
  std::string MotDePasseProprietaire() const override { return Protection.MotDePasseProprietaire; }

private:
  void Finaliser(const std::string& Source, const std::string& Cible);
  void Abandonner();

  struct TSignet {
    int Page;
    std::string Nom;
  };
  std::string FNomFichier;
  std::string FMotDePasseUtilisateur;
  std::string FTemporaire;
  std::unique_ptr<QPdfWriter> FWriter;
  std::unique_ptr<QPainter> FPainter;
  TCanevasQPainter FCanevas;
  std::vector<TSignet> FSignets;
  struct TPageSource {
    int Page;  // of this document, from 0
    std::string Source;
    int PageSource;  // from 1
    TRectVRE Rect;
  };
  std::vector<TPageSource> FPagesSources;
  std::vector<QSizeF> FTaillesPages;  // points
  TOrientationImpression FOrientation = poPortrait;
  int32_t FLargeurPage = 0;
  int32_t FHauteurPage = 0;
  int FPages = 0;
  bool FEnCours = false;
  bool FPageOuverte = false;
};

}  // namespace kel
