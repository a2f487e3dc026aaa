// What the preparation prints of a return share: their labels placed in millimetres, the page footer (page,
// date, time, firm), the month's name, and the month/year fields of their selection windows, whose text is
// the month on two digits then the year on four. Qt 6 Widgets, main thread.
#pragma once

#include <QLineEdit>
#include <QWidget>

#include <cstdint>
#include <string>

#include "reports/U_QuickRep.h"

namespace kel {

TQRLabel& LibelleEditionTVA(TQRCustomBand& Bande, const std::string& Nom, double Gauche, double Haut, double Largeur,
                            TAlignementTexte Alignement, bool Gras);
TQRExpr& ExpressionEditionTVA(TQRCustomBand& Bande, const std::string& Nom, double Gauche, double Haut, double Largeur,
                              TAlignementTexte Alignement, bool Gras);
// "Page - ", the date, "- " and the time, and the firm's label (returned) on the right.
void PiedEditionTVA(TQRCustomBand& Pied, TQRLabel*& Cabinet);
// "Janvier" to "Décembre".
std::string NomMoisEditionTVA(int32_t Mois);

QLineEdit* ZoneMoisAnneeEditionTVA(QWidget* Parent, const char* Nom);
// False (both 0) unless the field holds a month from 1 to 12 and a year.
bool LireZoneMoisAnneeEditionTVA(const QLineEdit& Zone, int32_t& Annee, int32_t& Mois);
void EcrireZoneMoisAnneeEditionTVA(QLineEdit& Zone, int32_t Annee, int32_t Mois);
// The field's digits, "mmyyyy" ("000000" for a field left at zeros).
std::string TexteZoneMoisAnneeEditionTVA(const QLineEdit& Zone);

}  // namespace kel
