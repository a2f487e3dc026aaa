// "Visualisation du détail du calcul": the accounts behind one grouping of a previewed booklet or tax form
// ("TMP_ED" of its detail generator), their balances over five periods, the variation N/N-1, the grouping's
// formula, its totals when no term is subtracted, its extra-accounting value, and the grouping tree. "&Saisie..."
// (the right "CSAI") opens the entry form of the dossier's entry mode, after which the figures are computed
// again. The grid's "&Grand livre" (Ctrl+F6, a double-click, the space bar) opens the revision ledger of the
// row's account with its entry tools, through the record of ui/qt/GrandLivreRevision.h, and then computes the
// figures again; a collective opens the viewer of its attached accounts; an account the ledger cannot open
// gives its message. Without a ledger installed the command stays disabled. The rules are
// booklet/engine/U_DetailRegroupement.h's.
// Main thread.
#pragma once

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include <array>
#include <functional>
#include <string>

#include "dossier/context/ContexteDossier.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TGenerationED;
class TFormRechercheRegroup;

// The entry form of the dossier's entry mode, returning once the user has closed it. The entry forms stand above
// this library: the windows' start-up fills it; until then "&Saisie..." stays disabled.
using TSaisieEcrituresDetail = std::function<void()>;
void DefinirSaisieEcrituresDetail(TSaisieEcrituresDetail Saisie);
bool SaisieEcrituresDetailInstallee();

class TFormVisuDetail : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormVisuDetail(QWidget* Parent = nullptr);

  // Not owned; its grouping list holds «<level>;<base>;<code>».
  TGenerationED* GenerationED = nullptr;
  std::string ExerciceMtInteraction;
  TPeriodes PeriodesMtInteraction{};

  // The grid, the title, the formula, the totals and the extra-accounting value from "TMP_ED" and the tables.
  void Afficher();
  // The groupings on a fresh balance (the engine's balance flag put back after, also on a failure), then the
  // detail, then the display.
  void Recalculer();
  // A ledger asked on the current row: the message of an account it cannot open, the collective's accounts,
  // or the revision ledger of the account and the figures again once it is closed.
  void GrandLivre();
  // "&Saisie...": the entry form, then the figures again.
  void Saisie();
  // The grouping tree on the title's code, modal; Avant is told of it before it shows (tests answer it).
  void Arbre();
  std::function<void(TFormRechercheRegroup&)> AvantArbre;

  QLabel* LabelValeurAffichee;
  QLabel* LabelTitre;
  QTableWidget* Grille;
  QPlainTextEdit* MemoFormule;
  QWidget* PanelFormule;
  QWidget* PanelTotaux;
  std::array<QLabel*, 5> LabelsTotaux{};
  QLabel* LabelTotalEcart;
  QLabel* LabelTotalPourcentage;
  QWidget* PanelExtraComptable;
  QLabel* LabelCodeExtra;
  std::array<QLabel*, 5> LabelsExtra{};
  QLabel* LabelExtraEcart;
  QLabel* LabelExtraPourcentage;
  QAction* ActionGrandLivre;  // the grid's pop-up menu
  QPushButton* BitBtnSaisie;
  QPushButton* BitBtnArbre;
  QPushButton* BitBtnFormule;
  QPushButton* BitBtnFermer;

protected:
  void showEvent(QShowEvent* Evenement) override;
  void resizeEvent(QResizeEvent* Evenement) override;
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;

private:
  void Collectif(const std::string& Compte);
  bool FDepuisStandard = false;
};

}  // namespace kel
