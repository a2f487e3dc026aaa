// The plain-text edition component: a title and text lines printed as a simple report, previewed or sent to
// the printer. It prints through the engine of the text-list report (TQRTexteGestion.h, on QPdfWriter and
// QPrinter in a program with windows); the framing texts are kept for the callers but not printed.
#pragma once

#include <string>

#include "foundation/KELTypes.h"

namespace kel {

class TQRTexte {
public:
  std::string Titre;
  std::string Encadre1, Encadre2;
  TStringList Donnees;  // assigned by copy
  bool Apercu = true;

  // The preview when Apercu, else straight to the printer.
  void Imprimer() const;
  void ExportPDF(const std::string& Fichier) const;
};

}  // namespace kel
