// The print half of the journals print: the band report over the print memory table of TEditionJournaux (page
// header with the carried-forward row, a new page at each journal month, the centralisation title, one band per
// row with its free fields, the month footer "Total Cumulé" / "Total Mois" or "Total Période" / "Total Général",
// the page footer with "Total Page"), the treasury control column, the closing-journal layout and the CSV file of
// the preview's button. Every run of the report sets its running amounts to zero again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

class TEditionJournaux;
class TQuickRep;

// The French month name with its capital ("Janvier" ... "Décembre"); empty for another number.
std::string NomMoisJournaux(int32_t Mois);
int32_t DernierJourMois(int32_t Annee, int32_t Mois);
// The caption of the second row of a month footer: "Total Période" when the month is that of the period start or
// end and the period does not run from a 1st to the last day of its end month, else "Total Mois".
std::string LibelleTotalMois(int32_t Mois, TDateTime Debut, TDateTime Fin);

class TRapportJournaux {
public:
  explicit TRapportJournaux(TEditionJournaux& Edition);
  ~TRapportJournaux();
  TRapportJournaux(const TRapportJournaux&) = delete;
  TRapportJournaux& operator=(const TRapportJournaux&) = delete;

  TQuickRep& QuickRep() { return *FRapport; }
  std::string ExporterCSV();

private:
  struct TEtat;
  void Construire();
  TEditionJournaux& FEdition;
  std::unique_ptr<TQuickRep> FRapport;
  std::unique_ptr<TEtat> FEtat;
};

}  // namespace kel
