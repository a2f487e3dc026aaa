// "Liste des points en suspens" (TFormEditionPtSuspens): per account, its computed notes with their amounts
// and total, its account notes, then its ledger lines when the account prints them with its notes, A4
// portrait, over revision/dashboard/EditionPtSuspens.h. Reached from the recap's "&Edition" and, as
// TIQRAsEditionPtSuspens ("Révision\Points en suspend"), from the catalogue of integrated editions, which prints
// the open points in suspense. Qt 6 Widgets, main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "reports/U_MoteurImpression.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "revision/dashboard/EditionPtSuspens.h"
#include "revision/qt/IQRRevision.h"
#include "ui/qt/TKELCreerFiches.h"

namespace kel {

class TFormEditionPtSuspens : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionPtSuspens(QWidget* Parent = nullptr);
  ~TFormEditionPtSuspens() override;

  TSelectionEditionPtSuspens Selection;
  // Reads the selection. diNeant and diImprimante: whether accounts were found (the caller prints). Otherwise
  // the information "Il n'y a aucune note de compte définie comme point en suspens !" without any, else the
  // preview. True when accounts were found.
  bool PreparerEdition(TDestinationImpression TypeLancement);
  const std::vector<TCompteEditionPtSuspens>& Comptes() const { return FComptes; }
  TQuickRep& QuickRep() { return QuickRepPtSuspens; }

  TQuickRep QuickRepPtSuspens;

private:
  void Construire();
  const TCompteEditionPtSuspens& Compte() const;
  std::vector<TCompteEditionPtSuspens> FComptes;
  long FIndex = -1;
  TQRLabel *FTitre = nullptr, *FDossier = nullptr, *FCabinet = nullptr;
};

// The catalogue's edition: the open points in suspense of N (and of N+1 when the revision date lies after the
// end of N), prepared silently; no page when there is none.
class TIQRAsEditionPtSuspens : public TIQRFicheRevision<TFormEditionPtSuspens> {
public:
  explicit TIQRAsEditionPtSuspens(std::string Lib = "", bool IntegrerListe = false);
  std::string ClassName() const override { return "TIQRAsEditionPtSuspens"; }
  void Preparer() override;
};

}  // namespace kel
