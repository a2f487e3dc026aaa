// "Affectation compte de stock" on Qt 6 Widgets: the candidate purchase accounts of one stock account, the
// stock accounts each is assigned to, the two boxes and the root filter of the list, the ticks (double click
// or space on the selected rows), and OK writing the differences. The rules are
// accounting/AffectationCompteStock.h's. Main thread only.
#pragma once

#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>

#include <memory>
#include <string>
#include <vector>

#include "accounting/AffectationCompteStock.h"
#include "ui/qt/TFicheBDD.h"
#include "accounting/qt/EditCompte.h"

namespace kel {

class TFormAffectationCompteStock : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAffectationCompteStock(QWidget* Parent = nullptr);
  ~TFormAffectationCompteStock() override;

  // Edits the assignments of the stock account modally; the warning "Aucun compte disponible pour
  // l'affectation" and no window when no candidate is left to show. The modal result (0 when not shown).
  int AfficherFeuille(const std::string& CptCode);
  // The loading without showing (what AfficherFeuille does first): false when no candidate is shown.
  bool Charger(const std::string& CptCode);

  QTableWidget* Grille;
  QCheckBox* CheckBoxCoches;
  QCheckBox* CheckBoxAffectes;
  TEditRacine* EditFiltre;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnAnnuler;
  QPushButton* BitBtnChercher;

  TAffectationCompteStock* Affectation() const { return FAffectation.get(); }
  void AppliquerFiltre();
  // Toggles the selected rows (the current one when none is).
  void Basculer();
  void Valider();
  void Chercher();

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;
  void hideEvent(QHideEvent* Event) override;

private:
  void Remplir();

  std::unique_ptr<TAffectationCompteStock> FAffectation;
  std::vector<TBookmark> FLignes;
};

}  // namespace kel
