// A radio group of the booklet windows: a titled frame of radio buttons whose ids are their item indexes, the
// first checked, added to a layout; and the three tax filters of the states and models, built of such groups.
#pragma once

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QStringList>

namespace kel {

inline QButtonGroup* AjouterGroupeRadio(QWidget* Parent, QBoxLayout* Disposition, const QString& Titre,
                                        const QStringList& Elements, QBoxLayout::Direction Sens) {
  auto* cadre = new QGroupBox(Titre, Parent);
  auto* l = new QBoxLayout(Sens, cadre);
  auto* groupe = new QButtonGroup(cadre);
  for (int i = 0; i < Elements.size(); ++i) {
    auto* b = new QRadioButton(Elements[i], cadre);
    groupe->addButton(b, i);
    l->addWidget(b);
  }
  groupe->button(0)->setChecked(true);
  Disposition->addWidget(cadre);
  return groupe;
}

// "Imposition" (Tous, Société, Revenu), "Régime fiscal" (Tous, RN, RS/SS) and "Intégration fiscale" (Tous, Mère,
// Fille), added to Disposition in this order, their buttons laid out along Sens.
struct TFiltresFiscaux {
  QButtonGroup* Imposition;
  QButtonGroup* Regime;
  QButtonGroup* Integration;
};
inline TFiltresFiscaux AjouterFiltresFiscaux(QWidget* Parent, QBoxLayout* Disposition, QBoxLayout::Direction Sens) {
  return {AjouterGroupeRadio(Parent, Disposition, "Imposition", {"Tous", "Société", "Revenu"}, Sens),
          AjouterGroupeRadio(Parent, Disposition, "Régime fiscal", {"Tous", "RN", "RS/SS"}, Sens),
          AjouterGroupeRadio(Parent, Disposition, "Intégration fiscale", {"Tous", "Mère", "Fille"}, Sens)};
}

}  // namespace kel
