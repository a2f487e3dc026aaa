// The official DAS2 form of the fees return ("Cerfa DAS2..."): the values prepared into DAS2_CERFA, the layouts'
// year chosen, the two summary pages and the continuation pages previewed over DAS2_CERFA, each continuation
// page's "#j" fields numbered for its three beneficiaries (removed past the last), "FOLIO" and "MAX_FOLIO" filled.
// Function code "RDA2". Qt 6 Widgets, main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace kel {

class TDas2;
class TImpressionVRE;
class TModificationFDP;
class TPrevisualisation;

// The fields of a loaded document of index Document whose merge key begins with "#": numbered, or removed when
// their beneficiary is past the last printed.
void NumeroterChampsCerfaDAS2(TImpressionVRE& Document, int32_t IndexDocument, int32_t NbBeneficiaires);

class TApercuCerfaDAS2 {
public:
  TApercuCerfaDAS2();
  ~TApercuCerfaDAS2();
  // False, after the message, when no layout is installed (the values stay prepared).
  bool Executer(const TDas2& Das2);
  TPrevisualisation& Previsualisation() { return *FApercu; }
  int32_t NbBeneficiaires() const { return FNb; }
  // How the listed documents are shown: the preview, maximised.
  std::function<void(TPrevisualisation&)> MontrerApercu;

private:
  std::unique_ptr<TPrevisualisation> FApercu;
  std::unique_ptr<TModificationFDP> FFDP;
  int32_t FNb = 0;
};

}  // namespace kel
