// The plain-text edition on the banded edition engine: A4 portrait, 10 mm margins; a page header with the
// title (centred, 14 points, wrapped) over an orange rule; the lines one under the other (8 points, wrapped),
// a line "#SDP" (blanks around it allowed) starting a new page and never printed; a page footer with the
// date, the time, "Page - " and the page number over the same rule. Installed as TQRTexte's edition by
// InstallerEditionQRTexteQt: the PDF export is this library's; preview and paper go through the hooks a
// program with windows sets, else through the text-list report.
#pragma once

#include <functional>
#include <string>

#include "foundation/KELTypes.h"
#include "reports/U_QuickRep.h"
#include "ui/TQRTexte.h"

namespace kel {

// The orange of the theme the rules are drawn in.
inline constexpr TColor CouleurTraitQRTexte = RGB(227, 119, 33);

class TFormQRTexte {
public:
  TFormQRTexte();
  TFormQRTexte(const TFormQRTexte&) = delete;
  TFormQRTexte& operator=(const TFormQRTexte&) = delete;

  // The title label takes Titre, the lines band Donnees.
  void Preparer(const std::string& Titre, const TStringList& Donnees);

  TQuickRep QuickRep;
  TQRLabel* QRLabelTitre = nullptr;
  TQRExpr* QRExprLigne = nullptr;
  TQRSysData* QRSysDataDate = nullptr;
  TQRSysData* QRSysDataHeure = nullptr;
  TQRSysData* QRSysDataPage = nullptr;

private:
  TStringList FDonnees;
  size_t FIndex = 0;
  std::string FLigne;
};

class TEditionQRTexteQt : public IEditionQRTexte {
public:
  // Set by a program with windows: the report previewed, and printed on the current printer.
  static std::function<void(TQuickRep&)>& Previsualiser();
  static std::function<void(TQuickRep&)>& ImprimerSurImprimante();

  void Imprimer(const TQRTexte& Texte) override;
  void ExportPDF(const TQRTexte& Texte, const std::string& Fichier) override;
};

void InstallerEditionQRTexteQt();

}  // namespace kel
