// The recaps of cash-basis VAT: the receipts (ENC_TVA, TFormEditionRecapEncaisTVA) or payments (DEC_TVA,
// TFormEditionRecapDecaisTVA) rows of the returns of a month, then their totals by VAT code, rate and
// intra-community flag, closed by the rows' totals. A4 portrait. Qt 6 Widgets, main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "vat/common/TypesTVA.h"

namespace kel {

class TFormEditionRecapEncaisTVA : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionRecapEncaisTVA(QWidget* Parent = nullptr)
      : TFormEditionRecapEncaisTVA(TTypeTVAEncaissDecaiss::tedEncaissement, Parent) {}
  ~TFormEditionRecapEncaisTVA() override;

  int32_t MoisDecl = 1, AnneeDecl = 0;
  int32_t CodeDeclaration = 0;  // kept for the callers; the month's returns are printed

  // Reads the rows of the returns of MoisDecl/AnneeDecl; true when there are rows (the caller previews).
  bool AfficherFeuille();
  TQuickRep& Rapport() { return QuickRepRecapTva; }

  TQuickRep QuickRepRecapTva;

  // A printed row: type "D" (a return's row) or "R" (a total by code, rate and flag).
  struct TLigneRecap {
    std::string Type, Operation, CodeTVA;
    Currency Taux, TTC, HT;
    bool IntraCommunautaire = false;
  };

protected:
  TFormEditionRecapEncaisTVA(TTypeTVAEncaissDecaiss Cote, QWidget* Parent);

private:
  const TLigneRecap* Ligne() const;
  void Construire();

  TTypeTVAEncaissDecaiss FCote;
  std::vector<TLigneRecap> FLignes;
  Currency FTotalTTC, FTotalHT;
  long FIndex = -1;
  TQRLabel* FDossier = nullptr;
  TQRLabel* FCabinet = nullptr;
};

class TFormEditionRecapDecaisTVA : public TFormEditionRecapEncaisTVA {
  Q_OBJECT
public:
  explicit TFormEditionRecapDecaisTVA(QWidget* Parent = nullptr)
      : TFormEditionRecapEncaisTVA(TTypeTVAEncaissDecaiss::tedDecaissement, Parent) {}
};

}  // namespace kel
