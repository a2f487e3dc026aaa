// The financial-charges add-back's prints on Qt 6 Widgets: the previews of the formula, of one category's detail
// and of all five in one, and the five registered print classes of the year-end editions list, which print the
// process's working rows as they are. Main thread.
#pragma once

#include <QWidget>

#include "reports/U_EditionTableau.h"
#include "yearend/financialcharges/FraisFinanciers.h"

namespace kel {

void PrevisualiserFormuleFraisFi(const TCalculFraisFinanciers& Calcul, QWidget* Parent);
void PrevisualiserDetailFraisFi(const TCalculFraisFinanciers& Calcul, char Typ, QWidget* Parent);
// "Ensemble des éditions": the formula, then the detail of F, E, B and P, each from a new page under the document
// name of "RFRF" (its title without a name mask), in one print.
TEditionTableau EditionEnsembleFraisFi(const TCalculFraisFinanciers& Calcul);
void PrevisualiserEnsembleFraisFi(const TCalculFraisFinanciers& Calcul, QWidget* Parent);
// TIQRAsFraisFiFormule, TIQRAsFraisFiFrais, TIQRAsFraisFiExpl, TIQRAsFraisFiEmpr and TIQRAsFraisFiBanq.
void EnregistrerEditionsFraisFi();

}  // namespace kel
