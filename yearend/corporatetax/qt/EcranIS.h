// The box panels of the corporate-tax windows: amount controls named after a reference suffix R
// (EditMonnaie R, LabelMonnaieSais R, LabelMonnaieCalc R, EditLib R), filled from and saved to the
// extra-accounting store by the grouping each control is bound to, coloured "JAUNE_VR" when they hold an amount
// and 12571565 when blank. Qt 6 Widgets, main thread.
#pragma once

#include <QWidget>

#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "yearend/corporatetax/MontantsIS.h"

namespace kel {

class TEditMonnaie;
class TLabelMonnaie;

void ColorerEditMonnaie(TEditMonnaie& Edit);
void ColorerLabelMonnaie(TLabelMonnaie& Label);
// The label's amount, 0 when blank.
Currency MontantLabelMonnaie(const TLabelMonnaie& Label);
// The amount an edit holds: the one typed when the user changed it, else the one the program gave it (an amount
// typed back as the edit shows it, rounded to the cent, keeps its last digits).
Currency MontantEditIS(const TEditMonnaie& Edit);
// Saisi shown and Calcule hidden when Saisi holds an amount, the reverse when it is blank.
void BasculerLabelsMonnaie(TLabelMonnaie& Saisi, TLabelMonnaie& Calcule);
// The same for LabelMonnaieSais Ref and LabelMonnaieCalc Ref of Form; EGestion "Composant "<name>" non trouvé !".
void BasculerMontantsSaisiCalcule(QWidget& Form, const std::string& Ref);

// Value Valeur (a number's text, or "" for a blank) in control Prefixe + Refs[Index].Ref (an edit for
// "EditMonnaie", else a label).
void AfficherValeurEcranIS(const std::string& Prefixe, const std::string& Valeur, size_t Index,
                           const std::vector<TRefRegroup>& Refs, QWidget& Form);
// Every entered control (LabelMonnaieSais for "WL2", else EditMonnaie) from its grouping's value at the
// revision month; EGestion "Champ d'édition non trouvé (%s)" for a missing control.
void ChargerValeursEcranIS(QWidget& Form, const std::vector<TRefRegroup>& Refs);
// Every entered control and text back into the store: column 0 of the revision month (month 0 for the texts
// and when the revision date is unset or the exercise end), a blank emptying the cell.
void EnregistrerValeursEcranIS(QWidget& Form, const std::vector<TRefRegroup>& Refs);

// The keyboard manager of the corporate-tax screens: Enter in one of Fenetre's fields (an edit out of a grid, a
// check box, a list) moves the focus to the next control as Tab does, instead of pressing the window's default
// button; an amount in its calculator mode keeps Enter to validate. For the fields that exist when it is called.
void EntreeVersChampSuivant(QWidget& Fenetre);

}  // namespace kel
