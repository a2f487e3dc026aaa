// "Edition des feuilles de travail" (TFormEditionOriCycles): the worksheet editions of the year-end assistants in
// a tree by revision cycle with check boxes, the annual file's ones preselected for the cycle asked for (or all
// cycles), previewed as one document, each cycle after its divider page when "Intercalaires de cycles" is ticked
// and the annual-file layout names one. Over revision/dashboard/EditionsORICycles.h. Qt 6 Widgets, main thread,
// dossier and commons open.
#pragma once

#include <QCheckBox>
#include <QPushButton>
#include <QTreeWidget>

#include <memory>
#include <string>
#include <vector>

#include "revision/dashboard/EditionsORICycles.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TPrevisualisation;

class TFormEditionOriCycles : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormEditionOriCycles(QWidget* Parent = nullptr);
  ~TFormEditionOriCycles() override;

  // The work table built for cycle Cyc ("*" all), then the window modal; CycEtoileAprLancement: then as for "*".
  void AfficherFeuille(const std::string& Cyc, bool CycEtoileAprLancement);
  // The tree from the work table (what showing does).
  void ConstruireArbre();
  // A node's tick: a cycle's applies to its children; a child's to its row; a cycle is ticked exactly when all its
  // children are. A child without a row: the business error, the tree's tick kept.
  void ChangementCoche(QTreeWidgetItem* Noeud);
  // The documents listed in the preview (the financial-charges computation run first when needed); false with the
  // information "Vous devez sélectionner au moins une édition." when none is ticked.
  bool PreparerApercu();
  // "&Aperçu": PreparerApercu, then the preview ("Il n'y a aucune donnée à imprimer." when it fails).
  bool Apercu();

  const std::string& CycleAppel() const { return FCycleAppel; }
  TPrevisualisation& Previsualisation() { return *FPrevisualisation; }

  QTreeWidget* TreeViewSelectEditionOri;
  QCheckBox *CheckBoxToutes, *CheckBoxIntercalaires;
  QPushButton *BitBtnApercu, *BitBtnFermer;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  std::string FCycleAppel = "*";
  bool FChangement = false;
  std::unique_ptr<TPrevisualisation> FPrevisualisation;
};

}  // namespace kel
