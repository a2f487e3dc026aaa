// The rationalisation of the fiscal allowances ("Rationalisation des dotations fiscales"): per asset the current
// year's allowance of its fiscal mode, the fiscal minimum, the economic allowance and the chosen fiscal
// allowance, which is stored as the asset's manual fiscal allowance (IM_MTDOT_FIS) the depreciation run then
// uses. The window (qt/F_RatioDotFisc.h) shows the rows and calls these rules. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TAttente;

struct TLigneRatioDotFisc {
  std::string ImNum, Npci, Lib;
  // The allowance of the fiscal mode alone, the fiscal minimum, the economic allowance, fiscal less economic.
  Currency AmortMax, AmortMin, AmortEco, AmortDero;
  // The chosen fiscal allowance, and as loaded.
  Currency DotFisc, DotOrig;
  // The manual fiscal allowance the asset had when loaded (0: none).
  Currency MtDotFis;
  bool ChkAmortMin = false;
};

// The assets whose fiscal plan has an allowance in the current exercise, in number order; a wait window given
// counts the assets read.
std::vector<TLigneRatioDotFisc> ChargerRatioDotFisc(TAttente* Attente = nullptr);

// The fiscal allowance typed on the row: below both the minimum and the mode's allowance, the warning
// "Dotation fiscale inférieure à l'amortissement minimum !" and the mode's allowance back (false); then the
// minimum's mark and the derogatory part follow.
bool ValiderDotFisc(TLigneRatioDotFisc& Ligne);
// "Attribuer amort. min.", "Supprimer amort. man." (offered when DotFisc differs from the mode's),
// "Attribuer fisc. mini." on every row.
void AttribuerAmortMin(TLigneRatioDotFisc& Ligne);
bool SuppressionAmortManPossible(const TLigneRatioDotFisc& Ligne);
void SupprimerAmortMan(TLigneRatioDotFisc& Ligne);
void AttribuerFiscMini(std::vector<TLigneRatioDotFisc>& Lignes);

// The totals of the minimums and of the chosen allowances.
Currency TotalAmortMin(const std::vector<TLigneRatioDotFisc>& Lignes);
Currency TotalDotFisc(const std::vector<TLigneRatioDotFisc>& Lignes);

// Stores IM_MTDOT_FIS on each row whose allowance changed: the chosen amount, or 0 when it is the mode's; the
// number of assets written (0: nothing changed, nothing written).
int EnregistrerRatioDotFisc(const std::vector<TLigneRatioDotFisc>& Lignes);

}  // namespace kel
