// The text-list report's form on the report-edition base: a page header with the title, the firm and the
// dossier, one line per item of the list (a line "#SDP", blanks around it allowed, starts a new page and is
// not printed), the bottom edge of the band's frame under the last line. Previewed in the generic preview,
// whose output buttons follow the collaborator's rights for the function code and whose output dialog
// protects the PDF with the password typed there; printed on the program's printer; exported through the
// preview's PDF export with the output dialog's password. Installed as the text-list report's engine by
// InstallerEtatTexteEdition (a program with windows does it with its report editions). Main thread.
#pragma once

#include <functional>
#include <string>

#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "ui/TQRTexteGestion.h"

namespace kel {

class TFormQRTexteGestion : public TFicheBDDEdition {
public:
  explicit TFormQRTexteGestion(QWidget* Parent = nullptr);

  // Function code, title ("Edition" until then), header and lines of the document.
  void Preparer(const TDocumentEtatTexte& Document);

  TQuickRep QuickRep;
  TQRLabel* QRLabelTitre = nullptr;
  TQRLabel* QRLabelCabinet = nullptr;
  TQRLabel* QRLabelDossier = nullptr;
  TQRStringsBand* QRStringsBand = nullptr;
  TQRExpr* QRExprLigne = nullptr;
  // The bottom edge of the band's frame, drawn under the last line only.
  TQRShape* QRShapeBas = nullptr;

private:
  size_t FIndex = 0;
  size_t FDerniere = 0;  // index of the last line printed, past the end when there is none
};

class TMoteurEtatTexteEdition : public IMoteurEtatTexte {
public:
  void Apercu(const TDocumentEtatTexte& Document) override;
  void Imprimer(const TDocumentEtatTexte& Document) override;
  void ExporterPDF(const TDocumentEtatTexte& Document, const std::string& Fichier) override;
};

void InstallerEtatTexteEdition();

}  // namespace kel
