// A plain engine of the text-list report on Qt, for a program without the report editions: lays out the
// pages of ui/TQRTexteGestion.h (title, firm and dossier labels at the top of each page, one line per item,
// the rule under the last line), previews them (QPrintPreviewDialog), prints them (QPrinter) or writes them
// as a PDF file (QPdfWriter). A program with the report editions installs the edition form instead
// (reports/ui/U_FormQRTexteGestion.h), which carries the function code's rights and the PDF password. Main
// thread.
#pragma once

#include <QPagedPaintDevice>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <functional>
#include <memory>

#include "ui/TQRTexteGestion.h"

namespace kel {

class TMoteurEtatTexteQt : public IMoteurEtatTexte {
public:
  void Apercu(const TDocumentEtatTexte& Document) override;
  void Imprimer(const TDocumentEtatTexte& Document) override;
  void ExporterPDF(const TDocumentEtatTexte& Document, const std::string& Fichier) override;

  // Paints the document on a paged device (a printer or a PDF writer), one page after another.
  static void Dessiner(const TDocumentEtatTexte& Document, QPagedPaintDevice& Support);

  // The printer of a direct print (the system's default printer unless replaced) and the run of the
  // preview window (exec unless replaced), for programs and tests that choose their own.
  std::function<std::unique_ptr<QPrinter>()> FabriqueImprimante;
  std::function<void(QPrintPreviewDialog&)> ExecuterApercu;
};

// Installs the Qt engine for the text-list report (the error lists print through that report).
void InstallerEtatTexteQt();

}  // namespace kel
