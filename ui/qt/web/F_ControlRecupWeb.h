// The window of the balance control between the dossier and its web copy on Qt 6 Widgets: the accounts
// compared (only those with a balance difference while the filter box is checked), the debit and credit
// masses on request, the totals of both sides and their differences, and the verdict with its advice, over
// TControleRecupWeb (dossier/web), and the print of the differences ("&Edition") through the column-table
// report of the assistants' windows in the generic preview. Main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "dossier/web/ControleRecupWeb.h"
#include "reports/U_QuickRep.h"
#include "ui/qt/TFicheBDD.h"
#include "ui/qt/assistants/FenetresAssistants.h"

namespace kel {

inline constexpr const char* TitreEditionControleRecupWeb = "Contrôle de l'intégration i-Praxova";

// The print of the control: the accounts with a balance difference under the header lines (the firm, then the
// dossier), their totals, then the debit, credit and balance totals of those accounts on both sides.
TEditionTableau EditionControleRecupWeb(const TControleRecupWeb& Controle, std::vector<std::string> EnTetes);

class TFormControlRecupWeb : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormControlRecupWeb(TControleRecupWeb& Controle, QWidget* Parent = nullptr);

  // Runs the window through the program's modal runner.
  int ShowModal();

  QLabel* LabelMessage;
  QLabel* LabelConseil;
  QLabel* LabelModePublication;
  QTableWidget* Grille;
  QTableWidget* GrilleTotaux;
  QCheckBox* CheckEcarts;
  QCheckBox* CheckMasses;
  QPushButton* BitBtnEdition;  // enabled only when the control found a difference
  QPushButton* BitBtnFermer;

  // The report "&Edition" previews: only the accounts with a balance difference, whatever the filter box.
  std::unique_ptr<TQuickRep> CreerEdition() const;

private:
  void Imprimer();
  void RemplirGrille();
  void AfficherMasses(bool Afficher);
  TControleRecupWeb& FControle;
};

// Makes this window the one the control shows (a program with windows calls it at start-up).
void InstallerFenetreControleRecupWeb();

}  // namespace kel
