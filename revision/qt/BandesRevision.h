// What the revision's prints put in their bands: a label, and the system items of their page footers, each 2 mm
// down at Gauche, Largeur wide and Hauteur high: the date, the time after "- ", and "Page - " with the page number
// (right-aligned when ADroite). The usual footer puts them after the firm's name: date at 90 mm, time at 113 mm,
// page from 150 to 190 mm. And the report of a print of lines.
#pragma once

#include <functional>
#include <string>

#include "reports/U_QuickRep.h"

namespace kel {

// A label in millimetres, Taille points (7 mm high from 14 points, else 5).
TQRLabel& LibelleRevision(TQRCustomBand& Bande, const std::string& Nom, double Gauche, double Haut, double Largeur,
                          int Taille, TAlignementTexte Alignement = taGauche, bool Gras = false);

// Taille: the items' points, 0 for the report's own.
TQRSysData& DatePiedRevision(TQRCustomBand& Pied, double Gauche, double Largeur, double Hauteur, int Taille = 0);
TQRSysData& HeurePiedRevision(TQRCustomBand& Pied, double Gauche, double Largeur, double Hauteur, int Taille = 0);
TQRSysData& PagePiedRevision(TQRCustomBand& Pied, double Gauche, double Largeur, double Hauteur, bool ADroite,
                             int Taille = 0);
// The usual footer's three, Hauteur high.
void DatePagePiedRevision(TQRCustomBand& Pied, double Hauteur = 5, int Taille = 0);
// The usual page footer "PageFooterBand" of R, 8 mm high: the firm's label NomCabinet (returned, filled at
// printing), then the usual date, time and page.
TQRLabel& PiedPageRevision(TQuickRep& R, const std::string& NomCabinet);

// R, the report Nom titled Titre of a print of lines, not printed when empty: before it prints, Index back to -1,
// the dossier's " <folder> - <name>" in the label Dossier and the firm's name in Cabinet (the labels placed by
// then), and Avant when given; each record moves Index on, while it stays below Nombre().
void PreparerRapportLignesRevision(TQuickRep& R, const std::string& Nom, const std::string& Titre, long& Index,
                                   TQRLabel*& Dossier, TQRLabel*& Cabinet, std::function<size_t()> Nombre,
                                   std::function<void()> Avant = {});

}  // namespace kel
