// The common base of the year-end assistants' entry generators: each generator opens an assistant's forms
// without showing them through a form registry of its own, which frees those forms with the generator,
// and carries the automatic analytic-entry flag. The generation itself belongs to the assistants.
#pragma once

#include <memory>

#include "ui/qt/TKELCreerFiches.h"

namespace kel {

class TORIGenerationEcr {
public:
  explicit TORIGenerationEcr(bool SaisieAnaAuto)
      : CreerFichesCtrlInv(std::make_unique<TKELCreerFiches>()), FSaisieAnaAuto(SaisieAnaAuto) {}
  virtual ~TORIGenerationEcr() = default;
  TORIGenerationEcr(const TORIGenerationEcr&) = delete;
  TORIGenerationEcr& operator=(const TORIGenerationEcr&) = delete;

  // The forms this generator creates; freed with it, never those of the program-wide registry.
  std::unique_ptr<TKELCreerFiches> CreerFichesCtrlInv;
  bool SaisieAnaAuto() const { return FSaisieAnaAuto; }

private:
  bool FSaisieAnaAuto;
};

}  // namespace kel
