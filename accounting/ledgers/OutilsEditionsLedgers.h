// What the ledgers' prints share to read their work tables and lay out their prints: a field's text, amount,
// number or date (blank, 0 or no date when null), a label placed on a band, the page footer of the firm's name
// and the page number, and a print's state made with its report.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/KELTypes.h"
#include "reports/U_QuickRep.h"

namespace kel {

class TKELQuery;

namespace ledgers {

std::string Champ(TKELQuery& Q, const char* Nom);
Currency Montant(TKELQuery& Q, const char* Nom);
double Reel(TKELQuery& Q, const char* Nom);
// The day of a date field, 0 when null.
TDateTime DateChamp(TKELQuery& Q, const char* Nom);
// A day as the number yyyymmdd an entry line's year, month and day are compared with.
int32_t DateEntiere(TDateTime D);
// The entry date of a line: its year (ECR_ANNEE) and month (ECR_MOIS) with its day (LE_JOUR); 0 when they form
// no date.
TDateTime DateEcriture(TKELQuery& Q);
TQRLabel& Label(TQRCustomBand& Bande, const std::string& Nom, double X, double Y, double L, const std::string& Texte = "",
                TAlignementTexte Align = taGauche, int Taille = 7);
// The firm's name on the left, "Page - " and the page number on the right.
void PiedPage(TQRCustomBand& Bande);

// A print's state made anew in Etat (the one before freed), its report (member Rapport) named, titled, oriented
// and not printed when empty.
template <typename T>
T& NouvelEtat(std::unique_ptr<T>& Etat, const char* Nom, const std::string& Titre,
              TQROrientation Orientation = TQROrientation::poPortrait) {
  Etat = std::make_unique<T>();
  TQuickRep& r = Etat->Rapport;
  r.Name = Nom;
  r.ReportTitle = Titre;
  r.Page.Orientation = Orientation;
  r.PrintIfEmpty = false;
  return *Etat;
}

}  // namespace ledgers
}  // namespace kel
