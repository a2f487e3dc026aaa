// The plain-text edition component: a title and text lines printed as a simple report, previewed or sent to
// the printer. It prints through the edition a program installs (the banded edition of the report library,
// reports/qt/E_QRTexte.h), else through the engine of the text-list report (TQRTexteGestion.h); the framing
// texts are kept for the callers but not printed.
#pragma once

#include <memory>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

class TQRTexte;
class TQRTexteGestion;

// The edition that lays a plain text out, previews, prints and writes it as a PDF.
class IEditionQRTexte {
public:
  virtual ~IEditionQRTexte() = default;
  virtual void Imprimer(const TQRTexte& Texte) = 0;
  virtual void ExportPDF(const TQRTexte& Texte, const std::string& Fichier) = 0;
};

class TQRTexte {
public:
  std::string Titre;
  std::string Encadre1, Encadre2;
  TStringList Donnees;  // assigned by copy
  bool Apercu = true;

  // The preview when Apercu, else straight to the printer.
  void Imprimer() const;
  void ExportPDF(const std::string& Fichier) const;
  // The text-list report of the title, the lines and the preview choice: what prints without an installed edition.
  TQRTexteGestion EtatTexte() const;

  // Null goes back to the text-list report.
  static void DefinirEdition(std::shared_ptr<IEditionQRTexte> Edition);
};

}  // namespace kel
