// What the fixed-asset year-end print windows share: the four ranges of a selection window read into a
// selection; the preview, print and close buttons and how the first two launch the print.
#pragma once

#include <functional>

#include "assets/editions/qt/FicheSelectionImmo.h"
#include "assets/yearend/OutilsCloture.h"
#include "foundation/Conversions.h"

class QDialog;
class QPushButton;

namespace kel {

class TBoutonImprimer;
class TQuickRep;

// The three buttons, children of F made in this order: "&Aperçu" (the default one), the print button and
// "&Fermer", which closes the window (mrCancel). Each window lays them out.
void BoutonsCloture(QDialog& F, QPushButton*& Apercu, TBoutonImprimer*& Imprimer, QPushButton*& Fermer);
// The preview runs Lancer(4); the print runs Lancer(1) just before printing, nothing printed when it produced
// nothing, and prints Rapport's report. An error is shown and the window kept.
void ConnecterLancementAvantImpression(QDialog& F, QPushButton& Apercu, TBoutonImprimer& Imprimer,
                                       std::function<bool(int)> Lancer, std::function<TQuickRep*()> Rapport);
// The preview runs Lancer(4); the print button's click runs Lancer(1) and takes Rapport's report when it
// produced one, and prints only while ALignes. An error is shown and the window kept.
void ConnecterLancementAuClic(QDialog& F, QPushButton& Apercu, TBoutonImprimer& Imprimer,
                              std::function<bool(int)> Lancer, std::function<TQuickRep*()> Rapport,
                              std::function<bool()> ALignes);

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
