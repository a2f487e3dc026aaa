// A radio group of the booklet windows: a titled frame of radio buttons whose ids are their item indexes, the
// first checked, added to a layout.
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

}  // namespace kel
