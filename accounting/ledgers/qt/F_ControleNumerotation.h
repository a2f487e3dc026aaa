// The piece-number control's windows: the choice of journal natures "Contrôle des pièces" (purchases and sales
// ticked), then the anomaly window, one tab per journal, with the redundancy list (its legend following the
// current row's kind) above the numbering breaks (shown for sales and purchases journals only); "&Actualiser"
// runs the control again, "&Edition" previews the print of every journal (accounting/ledgers/ControleNumerotation.h);
// "Vis&u. Ecr...", a double click or Enter in either list shows the row's entry in the entry viewer, where it may be
// corrected. Main thread.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>

#include <cstdint>
#include <vector>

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
  // The entry of the current row of the list last used (the numbering list when FocusAnomalieSequencage) in the
  // viewer, management allowed; the lists read again afterwards. "Aucune ligne sélectionnée" without a row.
  void XPBitBtnVisuEcrClickDBGridAnomaliesPiecesDblClick();

  QTabBar* TabControlOnglet;
  QTableWidget *DBGridAnomaliesPieces, *DBGridErreurSequencage;
  QWidget* PanelSequence;
  QLabel* LabelLegende[3];
  QLabel* ImageLegende[3];  // each kind's icon beside its legend
  // The role of the icon column's cells holding the name of the kind's icon.
  static constexpr int RoleImage = Qt::UserRole + 2;
  // The icon of each kind 1 to 3, by position 0 to 2.
  static const char* const VirtualImageListCtrlPiece[3];
  QPushButton *XPBitBtnVerification, *XPBitBtnEdition, *XPBitBtnVisuEcr, *XPBitBtnFermer;
  TFormEditionControlRedondancePiece* FormEdition;

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

private:
  struct TLigneEcr {
    int32_t EcrCode = 0, LeCode = 0;
  };
  std::vector<int> FTypes;  // kind of each redundancy row shown
  std::vector<TLigneEcr> FLignesAnomalies, FLignesSequence;  // the entry line of each row of the two lists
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
