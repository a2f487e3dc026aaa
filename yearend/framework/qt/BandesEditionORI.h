// The bands the year-end assistants' prints share: the walk of a print over its rows, its page header (the dossier,
// the title and, for some, the processing period and the dossier's currency), and its page footer (the firm's name,
// the date and time of printing "dd/mm/yyyy - hh:nn", the page number). Main thread.
#pragma once

#include <functional>
#include <string>

#include "reports/U_QuickRep.h"

namespace kel {

// Rapport prints one detail a row: Rangee runs from 0 below Nombre(), back at -1 before each printing, which takes
// Titre() as the report's title.
void ParcourirRangeesORI(TQuickRep& Rapport, int& Rangee, std::function<int()> Nombre, std::function<std::string()> Titre);

// The page header "QRBandEntete", 30 high: the dossier (its label named NomLibelleDossier), the title Titre()
// Largeur wide and, with PeriodeEtMonnaie, the processing period and "Exprimé en <currency>" (empty for a dossier
// expressed in euros).
TQRCustomBand& AjouterEnteteORI(TQuickRep& Rapport, const char* NomLibelleDossier, std::function<std::string()> Titre,
                                double Largeur, bool PeriodeEtMonnaie);

// The footer band Nom of Rapport, the firm LargeurCabinet wide, the page number at LargeurPage; the firm's label is
// returned.
TQRExpr& AjouterPiedEditionORI(TQuickRep& Rapport, const char* Nom, double LargeurCabinet, double LargeurPage);

}  // namespace kel
