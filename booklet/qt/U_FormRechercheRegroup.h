// The grouping tree: each grouping of the booklet with the groupings its formula uses below it (32 levels at
// most), its extra-accounting code and formula, and, for a collaborator with the right "XXXX" and a period
// chosen ("N" .. "N-4"), the formula expanded down to its signed ranges ("Détail") and the value of each range
// over that period ("Valorisation"). The rules are booklet/engine/U_DetailRegroupement.h's. Main thread.
#pragma once

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <memory>
#include <string>

#include "dossier/context/ContexteDossier.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TGenerationES;
class TKELTable;

class TFormRechercheRegroup : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormRechercheRegroup(QWidget* Parent = nullptr);
  ~TFormRechercheRegroup() override;

  // The grouping shown (empty: every grouping of the personal table); after OK, the chosen one in lower case.
  std::string RegCode;
  bool VeltaRomis() const { return FVeltaRomis; }
  // The personal table object on the delivered base (true) or on the firm's own (false).
  void SetVeltaRomis(bool Valeur);
  std::string ExInteractionLue = "-1";
  TPeriodes PerInteractionLue{};
  // The right "XXXX" (asked at creation).
  bool AutoriserAffichage = false;
  // The engine that values the ranges; made on first use over PerInteractionLue when none is given (not owned
  // when given).
  TGenerationES* Valeurs = nullptr;

  // The tree built again from RegCode. EGestion "Impossible de trouver le code regroupement !" when the
  // grouping asked for is not in the personal table.
  void Construire();
  // The personal table first when a dossier is open, then the delivered one; positioned on the row.
  TKELTable* TrouverRegroupement(const std::string& Code);
  // The selected node's information, and its detail and valuation when they are shown.
  void AfficherSelection();
  int32_t PeriodeChoisie() const { return FPeriodeChoisie; }

  QTreeWidget* TreeView;
  QLabel* LabelStat;
  QPlainTextEdit* MemoFormule;
  QTabWidget* Onglets;
  QWidget* OngletDetail;
  QPlainTextEdit* MemoDetail;
  QWidget* PanelValorisation;
  QPlainTextEdit* MemoValorisation;
  QLabel* LabelRemarque;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnAnnuler;
  QPushButton* BitBtnDeplier;
  QPushButton* BitBtnReplier;

protected:
  void showEvent(QShowEvent* Evenement) override;
  // Any character typed in the tree chooses the selected grouping.
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;

private:
  TKELTable& TablePerso() const;
  void AjouterEnfants(QTreeWidgetItem* Noeud, const std::string& Formule, int Niveau);
  void Detail(const std::string& Code);
  void Valider();

  bool FVeltaRomis = false;
  int32_t FPeriodeChoisie = -1;
  std::unique_ptr<TGenerationES> FValeurs;
};

}  // namespace kel
