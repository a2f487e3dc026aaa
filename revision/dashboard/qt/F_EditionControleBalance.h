// The two balance coherence control prints (function code "RCTH", A4 portrait): "Edition des contrôles de la
// balance" (TFormEditionControleBalance: the reported rules, blocking ones in red, their visas and notes, the
// visa count) and "Edition détaillée des contrôles de la balance" (TFormEditionControleBalanceDetail: under each
// rule its accounts with their balances of N and N-1, the gap and its percentage), over
// revision/controls/EditionControleBalance.h; and their registered editions TIQRAsEditionControlCoherenceNorm and
// TIQRAsEditionControlCoherenceDet, which run the controls at the revision date without a window. Qt 6 Widgets,
// main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "revision/controls/EditionControleBalance.h"
#include "revision/qt/IQRRevision.h"

namespace kel {

class TFormEditionControleBalance : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionControleBalance(QWidget* Parent = nullptr) : TFormEditionControleBalance(false, Parent) {}
  ~TFormEditionControleBalance() override;

  // The reported rules of the last run read; false when there is none (nothing prints then).
  bool Charger();
  const std::vector<TLigneEditionControleBalance>& Lignes() const { return FLignes; }
  TQuickRep& QuickRep() { return QuickRepControle; }
  int NombreVisas() const { return FNombreVisas; }
  int NombreTotalVisas() const { return FNombreTotalVisas; }

  TQuickRep QuickRepControle;

protected:
  TFormEditionControleBalance(bool Detail, QWidget* Parent);

private:
  void Construire();
  const TLigneEditionControleBalance& Ligne() const;
  bool FDetail;
  std::vector<TLigneEditionControleBalance> FLignes;
  long FIndex = -1;
  int FNombreVisas = 0, FNombreTotalVisas = 0;
  TQRLabel *FPeriode = nullptr, *FDossier = nullptr, *FCabinet = nullptr, *FTitreN = nullptr, *FTitreN1 = nullptr;
};

class TFormEditionControleBalanceDetail : public TFormEditionControleBalance {
  Q_OBJECT
public:
  explicit TFormEditionControleBalanceDetail(QWidget* Parent = nullptr) : TFormEditionControleBalance(true, Parent) {}
};

// The control window's preview and print of its last run (the detail prepared under its wait window), given to
// it at start-up.
void InstallerEditionControleBalance();

// The registered editions: the controls run at the revision date (and, for the detailed one, the detail of every
// reported rule prepared), no page when no rule is reported.
class TIQRAsEditionControlCoherence : public TIQRRevision {
public:
  TIQRAsEditionControlCoherence(bool Detail, std::string Lib = "", bool IntegrerListe = false);
  ~TIQRAsEditionControlCoherence() override;
  std::string ClassName() const override {
    return FDetail ? "TIQRAsEditionControlCoherenceDet" : "TIQRAsEditionControlCoherenceNorm";
  }
  void Preparer() override;
  // The pages let go and the form destroyed.
  void Liberer() override;
  std::string TitreEdition() const override;
  TFormEditionControleBalance& Fiche() const;

protected:
  TQuickRep* RapportPrepare() const override { return FFiche ? &FFiche->QuickRep() : nullptr; }

private:
  bool FDetail;
  std::unique_ptr<TFormEditionControleBalance> FFiche;
};

}  // namespace kel
