// The two prints of the VAT settings, previewed together by the pre-tax accounts window: the VAT codes with their
// rates, accounts and return lines (TFormEditionAsTvaParamTaux, which also holds the multi-report preview), and
// the accounts that carry a VAT code or a pre-tax account (TFormEditionAsTvaParamCptHt). A4 portrait, nothing
// printed when empty. Both made once through the form registry. Qt 6 Widgets, main thread.
#pragma once

#include <memory>

#include "data/memtable/MemTable.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "reports/ui/U_FormPrevisuGen.h"

namespace kel {

class TFormEditionAsTvaParamTaux : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionAsTvaParamTaux(QWidget* Parent = nullptr);
  ~TFormEditionAsTvaParamTaux() override;
  // Reads the rows into the report (open row first for each code); the rows read.
  int Preparer();
  TQuickRep& Rapport() { return FRapport; }
  // Both reports in one preview; FormEditionAsTvaParamCptHt must exist.
  void ImprimerParamTva();
  TMultiQuickRep MultiQuickRep;

private:
  TQuickRep FRapport;
  TMemTable FLignes;
  TQRLabel* FTitre = nullptr;
  TQRLabel* FDossier = nullptr;
  TQRLabel* FCabinet = nullptr;
};

class TFormEditionAsTvaParamCptHt : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionAsTvaParamCptHt(QWidget* Parent = nullptr);
  ~TFormEditionAsTvaParamCptHt() override;
  int Preparer();
  TQuickRep& Rapport() { return FRapport; }

private:
  TQuickRep FRapport;
  TMemTable FLignes;
  TQRLabel* FTitre = nullptr;
  TQRLabel* FDossier = nullptr;
  TQRLabel* FCabinet = nullptr;
};

// The program's print forms, made once through the form registry (CreerFiches) by their first caller.
extern TFormEditionAsTvaParamTaux* FormEditionAsTvaParamTaux;
extern TFormEditionAsTvaParamCptHt* FormEditionAsTvaParamCptHt;

}  // namespace kel
