// The text-list report: any list of text lines printed as a simple report (a title, the firm and dossier in
// the header, one line per text line, a page break wherever the list holds the marker line "#SDP"). The
// error lists print through it. The page model lives here, without windows; the engine that lays out,
// previews, prints and exports the pages is installed by the windows library (ui/qt/MoteurEtatTexteQt.h; with the report editions, reports/ui/U_FormQRTexteGestion.h).
// Without an engine (the batch program) nothing is printed and one trace line says so. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// One printed line; the rule under it is the bottom edge of the band's frame.
struct TLigneEtatTexte {
  std::string Texte;
  bool TraitDessous = false;
};
using TPageEtatTexte = std::vector<TLigneEtatTexte>;

// The pages of a list, at most LignesParPage lines each (at least 1): a line that, trimmed, equals "#SDP"
// is not printed and the lines after it start a new page; the last printed line gets the rule. An empty
// list gives one page with no line (the header alone).
std::vector<TPageEtatTexte> PaginerEtatTexte(const TStringList& Donnees, int LignesParPage);

// What the engine prints.
struct TDocumentEtatTexte {
  std::string Titre;      // replaces the form's default title "Edition", also when empty
  std::string FctCode;    // the function code for the user's rights on the output buttons
  std::string Cabinet;    // company name of the current firm
  std::string Dossier;    // " <identifier> - <title>" of the current dossier
  TStringList Donnees;
};

class IMoteurEtatTexte {
public:
  virtual ~IMoteurEtatTexte() = default;
  virtual void Apercu(const TDocumentEtatTexte& Document) = 0;
  virtual void Imprimer(const TDocumentEtatTexte& Document) = 0;
  virtual void ExporterPDF(const TDocumentEtatTexte& Document, const std::string& Fichier) = 0;
};

class TQRTexteGestion {
public:
  std::string Titre;
  std::string FctCode;
  TStringList Donnees;  // assigned by copy
  bool Apercu = true;

  // The preview when Apercu, else straight to the printer.
  void Imprimer() const;
  void ExportPDF(const std::string& Fichier) const;

  static void DefinirMoteur(std::shared_ptr<IMoteurEtatTexte> Moteur);
  static bool MoteurInstalle();
  // The header's firm and dossier (set by the dossier library's start-up step, DemarrerUtilsGestion: the
  // current firm's company name, and the current dossier's code and title).
  static void DefinirEntete(std::function<void(std::string& Cabinet, std::string& Dossier)> Entete);
  TDocumentEtatTexte Document() const;
};

}  // namespace kel
