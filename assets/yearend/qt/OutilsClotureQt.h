// What the fixed-asset year-end print windows share: the four ranges of a selection window read into a
// selection.
#pragma once

#include "assets/editions/qt/FicheSelectionImmo.h"
#include "assets/yearend/OutilsCloture.h"
#include "foundation/Conversions.h"

namespace kel {

inline void LirePlagesImmo(const TFicheSelectionImmo& F, TPlagesImmo& P) {
  P.ToutesImmos = F.CheckBoxToutesImmos->isChecked();
  P.ImmoDeb = Trim(F.EditImmoDeb->text().toStdString()), P.ImmoFin = Trim(F.EditImmoFin->text().toStdString());
  P.TousComptes = F.CheckBoxTousComptes->isChecked();
  P.CompteDeb = Trim(F.EditCompteDeb->text().toStdString()), P.CompteFin = Trim(F.EditCompteFin->text().toStdString());
  P.TousRegroupements = F.CheckBoxTousRegs->isChecked();
  P.RegroupementDeb = F.EditRegDeb->text().toStdString(), P.RegroupementFin = F.EditRegFin->text().toStdString();
  P.TousSections = F.CheckBoxTousSecs->isChecked();
  P.SectionDeb = F.EditSecDeb->text().toStdString(), P.SectionFin = F.EditSecFin->text().toStdString();
}

}  // namespace kel
