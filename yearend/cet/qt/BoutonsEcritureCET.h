// The entry buttons of the CET windows: the menu of an entry button ("Créer les écritures...", "Rapprochement...");
// and those that end the button row of the CFE and value-added cap frames: "Ecriture" with that menu, "&Visu. écr."
// and "S&uppr. écr.", then "&Edition", named as the frames' tests and saved settings find them. Qt 6 Widgets, main
// thread.
#pragma once

#include <QAction>
#include <QBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QString>

namespace kel {

inline void CreerMenuEcritureCET(QWidget* Parent, QPushButton* Ecriture, QMenu*& MenuEcriture, QAction*& Creation,
                                 QAction*& Rapprochement) {
  MenuEcriture = new QMenu(Parent);
  Creation = MenuEcriture->addAction(QString::fromUtf8("Créer les écritures..."));
  Rapprochement = MenuEcriture->addAction(QString::fromUtf8("Rapprochement..."));
  Ecriture->setMenu(MenuEcriture);
}

inline void CreerBoutonsEcritureCET(QWidget* Parent, QBoxLayout* Rangee, QPushButton*& Ecriture, QPushButton*& VisuEcr,
                                    QPushButton*& SuppEcr, QPushButton*& Edition, QMenu*& MenuEcriture,
                                    QAction*& Creation, QAction*& Rapprochement) {
  const auto bouton = [Parent, Rangee](QPushButton*& B, const char* Nom, const char* Libelle) {
    B = new QPushButton(QString::fromUtf8(Libelle), Parent);
    B->setObjectName(Nom);
    Rangee->addWidget(B);
  };
  bouton(Ecriture, "XPBitBtnEcriture", "Ecriture");
  bouton(VisuEcr, "XPBitBtnVisuEcr", "&Visu. écr.");
  VisuEcr->setToolTip(QString::fromUtf8("Visualiser l'écriture de régularisation de ce compte"));
  bouton(SuppEcr, "XPBitBtnSuppEcr", "S&uppr. écr.");
  bouton(Edition, "XPBitBtnEdition", "&Edition");
  CreerMenuEcritureCET(Parent, Ecriture, MenuEcriture, Creation, Rapprochement);
}

}  // namespace kel
