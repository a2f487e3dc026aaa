// The frame " Chiffres clés " of the EDI-TDFC window: turnover, balance-sheet total, accounting and fiscal
// results, total charges and products of the exercise filed, computed by the run (TGenerationTDFC::
// CalculerChiffresCles) when the window is filled and when a provisional date is typed. The grouping engine's
// formula errors are shown in the error-list window, modally, and the figures that could be read are shown.
// Main thread.
#pragma once

#include <QGroupBox>
#include <QLabel>

#include <functional>

#include "edi/tdfc/GenerationTDFC.h"
#include "ui/qt/EditMonnaie.h"

namespace kel {

class TCadreChiffresClesTDFC : public QGroupBox {
  Q_OBJECT
public:
  TCadreChiffresClesTDFC(TGenerationTDFC& Generation, QWidget* Parent = nullptr);
  // Computes and shows the six figures; a figure none of whose groupings was computed is left blank.
  void Calculer();
  TLabelMonnaie *MontantCA, *MontantBilan, *MontantResultat, *MontantResultatFiscal, *MontantCharges, *MontantProduits;
  QLabel *LabelBilan, *LabelResultat;
  // The error-list window the formula errors go to (TFormErreurs, modal); replaced by the tests.
  static std::function<void(const TStringList&)> AfficherErreurs;

private:
  TGenerationTDFC& G;
};

}  // namespace kel
