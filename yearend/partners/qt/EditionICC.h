// What the current-account interest prints share (TEditionICC): their A4 portrait report under the interest
// function's code, its page header (the title, the exercise's start to the revision date, the dossier, the
// subtitle) and the preview through the program's modal runner; and the page footer of the partners' prints (the
// firm, the date and time of printing, the page number). Main thread.
#pragma once

#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"

namespace kel {

class TEditionICC : public TFicheBDDEdition {
 public:
  // Reads what is printed; false when there is nothing.
  virtual bool Charger() = 0;
  // The preview after Charger; false when there was nothing.
  bool Previsualiser();
  TQuickRep& Rapport() { return FRapport; }

 protected:
  // The window Nom titled Titre, its report named NomRapport.
  TEditionICC(QWidget* Parent, const char* Nom, const char* Titre, const char* NomRapport);
  // The page header "QRBandEntete" of Hauteur: "Intérêts de comptes courants : " + Titre, the period, the dossier,
  // SousTitre at SousTitreHaut.
  TQRCustomBand& AjouterEnteteICC(const char* Titre, const char* SousTitre, double Hauteur, double SousTitreHaut);
  TQuickRep FRapport;
};

// The page footer Nom of a partners' print: the firm's name LargeurCabinet wide at the left, the date and time of
// printing after it, the page number at LargeurPage.
TQRCustomBand& AjouterPiedAssocies(TQuickRep& Rapport, const char* Nom, double LargeurCabinet, double LargeurPage);

}  // namespace kel
