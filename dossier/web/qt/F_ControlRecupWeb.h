// The window of the balance control between the dossier and its web copy on Qt 6 Widgets: the accounts
// compared (only those with a balance difference while the filter box is checked), the debit and credit
// masses on request, the totals of both sides and their differences, and the verdict with its advice, over
// TControleRecupWeb (dossier/web), and the print of the differences ("&Edition": TFormEditionControlRecupWeb
// over the window's comparison table, in the generic preview). Main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "data/memtable/MemTable.h"
#include "dossier/web/ControleRecupWeb.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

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

  // The comparison table: one row per account (CPT_CODE text 13, CPT_LIB text 50, then the nine amounts of
  // TLigneControleRecupWeb), unique key "PrimaryKey" on CPT_CODE, filtered on "(ECART_SOLDE <> 0)" while the
  // filter box is checked. The print reads it.
  TMemTable kbmMemTableCtrl;

private:
  void Imprimer();
  void RemplirGrille();
  void RemplirTable();
  void AfficherMasses(bool Afficher);
  TControleRecupWeb& FControle;
};

// Makes this window the one the control shows (a program with windows calls it at start-up).
void InstallerFenetreControleRecupWeb();

}  // namespace kel
