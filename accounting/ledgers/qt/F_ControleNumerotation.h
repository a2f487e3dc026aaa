// The piece-number control's windows: the choice of journal natures "Contrôle des pièces" (purchases and sales
// ticked), then the anomaly window, one tab per journal, with the redundancy list (its legend following the
// current row's kind) above the numbering breaks (shown for sales and purchases journals only); "&Actualiser"
// runs the control again, "&Edition" previews the print of every journal (accounting/ledgers/ControleNumerotation.h).
// Main thread.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>

#include "accounting/ledgers/ControleNumerotation.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormEditionControlRedondancePiece : public TFicheBDDEdition {
public:
  explicit TFormEditionControlRedondancePiece(QWidget* Parent = nullptr);
  TEditionControlRedondancePiece Edition;
};

class TFormControlRedondancePiece : public TFicheBDD {
public:
  explicit TFormControlRedondancePiece(QWidget* Parent = nullptr);

  TNaturesControle JournauxAControler = 0;
  bool FocusAnomalieSequencage = false;
  TControlePieces Controle;

  // The run, then the window shown modally unless nothing was found.
  void AfficherFeuille();
  // The run and the journal tabs; false when nothing was found (after its message).
  bool AttenteSurTraitement();
  void TabControlOngletChange(int Index);
  void XPBitBtnEditionClick();
  void ActualiserLegende();

  QTabBar* TabControlOnglet;
  QTableWidget *DBGridAnomaliesPieces, *DBGridErreurSequencage;
  QWidget* PanelSequence;
  QLabel* LabelLegende[3];
  QPushButton *XPBitBtnVerification, *XPBitBtnEdition, *XPBitBtnFermer;
  TFormEditionControlRedondancePiece* FormEdition;

private:
  std::vector<int> FTypes;  // kind of each redundancy row shown
};

class TFormSelectJnlRedondancePiece : public TFicheBDD {
public:
  TFormSelectJnlRedondancePiece(TFormControlRedondancePiece& Anomalies, QWidget* Parent = nullptr);
  void XPBitBtnOkClick();

  QCheckBox* CheckBoxNatures[6];  // by nature: "À nouveau", "Achat", "Vente", "Trésorerie", the two miscellaneous
  QPushButton *XPBitBtnOk, *XPBitBtnAnnuler;

private:
  TFormControlRedondancePiece& FAnomalies;
};

}  // namespace kel
