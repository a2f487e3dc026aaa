// "Sélection d'états": the internal editions the program registered (ListeIntegrationQR), in a tree of their
// groups (the label's text before its first "\"), from which the user chooses those a booklet model's
// document list receives. A double-click or the space bar (which then moves to the next sibling) chooses or
// unchooses a node; a group applies its own new state to all its editions. Main thread.
#pragma once

#include <QPushButton>
#include <QTreeWidget>

#include <vector>

#include "ui/qt/TFicheBDD.h"

namespace kel {

class TIntegrationQR;

class TFormSelectionIQR : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormSelectionIQR(QWidget* Parent = nullptr);

  // No edition registered: the warning "Aucun état interne paramétré !" and false. Otherwise the window,
  // modal; true when closed with "&OK".
  bool AfficherFeuille();
  // The chosen editions after OK, in tree order (not owned).
  std::vector<TIntegrationQR*> Selection;

  // The tree of the registered editions, none chosen.
  void Remplir();
  // Chooses or unchooses the node (a group: all its editions alike).
  void Basculer(QTreeWidgetItem* Noeud);
  static bool Choisi(const QTreeWidgetItem* Noeud);

  QTreeWidget* TreeView;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnAnnuler;
  QPushButton* BitBtnDeplier;
  QPushButton* BitBtnReplier;

protected:
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;

private:
  void Marquer(QTreeWidgetItem* Noeud, bool Valeur);
  void Valider();
};

}  // namespace kel
