// The chain prints on the report-edition base (function code "QGEN"): "Description des enchainements" of a
// chain or of one state, and "Liste d'un enchainement". Their rows are booklet/engine/U_DescriptionEnchainements.h's;
// the loading runs in the wait window ("Patientez...", each state's label as its reading begins), which shows a
// failure, and nothing is printed then. Main thread.
#pragma once

#include <cstdint>
#include <string>

#include "reports/ui/U_EditionTableau.h"

namespace kel {

class TFormDescEnch : public TFicheEditionTableau {
public:
  explicit TFormDescEnch(QWidget* Parent = nullptr);
  // The chain described: "Aucune information à éditer !" when it gives no row, else the print laid out and,
  // with Previsualiser, previewed. False when nothing was laid out.
  bool ImprimerEnch(const std::string& Ench, int32_t Millesime, bool Previsualiser = true);
  // One state described, previewed also when empty.
  bool ImprimerEtat(const std::string& CodeEtat, int32_t Millesime, bool Previsualiser = true);
};

class TFormEditionEnch : public TFicheEditionTableau {
public:
  explicit TFormEditionEnch(QWidget* Parent = nullptr);
  // The chain's states listed, previewed also when empty.
  bool ImprimerListeEnch(const std::string& Ench, int32_t Millesime, bool Previsualiser = true);
};

}  // namespace kel
