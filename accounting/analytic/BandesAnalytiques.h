// What the analytic prints share of their bands: a label and an expression placed in millimetres, the page
// header's dossier line and title, the page footer (page number "Page - ", time "- ", date and the firm's
// name), and the dossier and firm captions filled before each layout.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "reports/ICanevas.h"

namespace kel {

class TQRCustomBand;
class TQRExpr;
class TQRLabel;
class TQuickRep;

TQRLabel& LabelAna(TQRCustomBand& Bande, const char* Nom, double Gauche, double Haut, double Largeur,
                   const std::string& Texte, double Taille = 8);
// A detail text, 8 points, its top half a millimetre down.
TQRExpr& ExprAna(TQRCustomBand& Bande, const char* Nom, double Gauche, double Largeur, std::function<std::string()> E);
// The dossier line (its label returned) and the report's title, bold and centred.
TQRLabel& TitreRapportAna(TQRCustomBand& Entete, const std::string& Titre);
// The page header band of the analytic ledger's and trial balance's prints: the dossier line and title, the
// period (centred) and currency (right) line, the section line and its continuation; the column titles go
// on its last line.
struct TEnteteRapportAna {
  TQRCustomBand* Bande;
  TQRLabel *Dossier, *Periode, *Monnaie, *Sections, *SuiteSections;
};
TEnteteRapportAna EnteteRapportAna(TQuickRep& Rapport, const std::string& Titre);
// The column titles on the header's last line, bold: each its label's name, text, left and width in
// millimetres, and alignment. Their labels, in the same order.
struct TTitreColonneAna {
  const char* Nom;
  const char* Texte;
  double Gauche, Largeur;
  TAlignementTexte Alignement;
};
std::vector<TQRLabel*> TitresColonnesAna(TQRCustomBand& Entete, std::initializer_list<TTitreColonneAna> Colonnes);
// The footer band added; its firm label.
TQRLabel& PiedPageAna(TQuickRep& Rapport);
// " folder - name" of the open dossier, and the firm's name.
void LibellesDossierAna(TQRLabel& Dossier, TQRLabel& Cabinet);

// The header's section line for the sections chosen: "Toutes sections", or for the first Niveaux levels
// "<level name> : <choice>" (or "<level name> : Toutes sections") joined by Separateur; with the chosen
// section's label in parentheses after it, or alone between parentheses in Suite when both pass 77
// characters.
void LigneSectionsAna(const std::string& N1, const std::string& N2, const std::string& N3, const char* Separateur,
                      int Niveaux, std::string& Ligne, std::string& Suite);

// The spreadsheet file named after the report's title (a "/" of it becomes "-"), written on the desktop and
// handed to the desktop opener; true when written.
class TQRExportCSV;
bool EcrireCSVAna(TQRExportCSV& Export, const std::string& Titre);

// An analytic print of rows held in memory (the keys, the sections, the redistribution's lines): its report.
class TRapportLignesAna {
public:
  TRapportLignesAna(const TRapportLignesAna&) = delete;
  TRapportLignesAna& operator=(const TRapportLignesAna&) = delete;

  TQuickRep& QuickRep() { return *FRapport; }

protected:
  TRapportLignesAna();
  ~TRapportLignesAna();

  std::unique_ptr<TQuickRep> FRapport;
};

// An analytic print over its work table (the ledger's, the trial balance's): its report, and its figures as
// the spreadsheet file.
class TRapportAna {
public:
  TRapportAna(const TRapportAna&) = delete;
  TRapportAna& operator=(const TRapportAna&) = delete;
  virtual ~TRapportAna();

  TQuickRep& QuickRep() { return *FRapport; }
  virtual void RemplirCSV(TQRExportCSV& Export) = 0;
  // The file of the report's title on the desktop, handed to the desktop opener; true when written.
  bool ExporterCSV();

protected:
  TRapportAna();

  std::unique_ptr<TQuickRep> FRapport;
};

}  // namespace kel
