// The tax-credit forms of the corporate-tax window: each credit's pages computed by the booklet groupings for
// exercises N and N-1 into TMP_IS_2079 (detail statements fed from their detail files into TMP_IS_DET when printed),
// previewed for completion, the fields the user types written back as extra-accounting values; then the credit
// read from its groupings, booked against the State's account (taxation "S"), put on line 350 of 2033-B and on its
// 2069-RCI lines. The summary 2069-RCI has its own preview. Qt 6 Widgets, main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "dossier/context/ContexteDossier.h"
#include "yearend/corporatetax/tax/CreditsImpotIS.h"

namespace kel {

class TFormPrev;
class TModificationFDP;
class TPrevisualisation;

class TApercuCreditsIS {
public:
  TApercuCreditsIS();
  ~TApercuCreditsIS();
  TApercuCreditsIS(const TApercuCreditsIS&) = delete;
  TApercuCreditsIS& operator=(const TApercuCreditsIS&) = delete;

  TPrevisualisation& Previsualisation2079() { return *FPrevisualisation2079; }
  TModificationFDP& ModificationFDP2079() { return *FModificationFDP2079; }
  TPrevisualisation& Previsualisation2069RCI() { return *FPrevisualisation2069RCI; }
  TModificationFDP& ModificationFDP2069RCI() { return *FModificationFDP2069RCI; }
  // The periods of the credit forms: N (to the revision date) and N-1.
  const TPeriodes& Periode2079() const { return FPeriode2079; }

  // A credit's form previewed, then its amounts processed (none for the annexes of 2069-A and for 2066).
  void OuvrirCredit(TCreditIS Credit);
  // The summary of reductions and credits.
  void Ouvrir2069RCI();
  // Called once an entry was previewed or deleted (the window's buttons).
  std::function<void()> SurEcritures;

  // The handlers of the previews, reachable for their callers.
  void EnregistrerRubriquesModifiees(TModificationFDP& FDP, const std::string& Table, const TPeriodes& Periodes);
  void ChargerPageDetail(TFormPrev& Moniteur);

private:
  void PreparerPrevisualisation(TPrevisualisation& P, TModificationFDP& FDP, bool Credit);
  void GenererEtats2079();
  void TraiterCredit(const TDefinitionCreditIS& Definition, bool Cice);
  void TraiterReportArriere();
  // The entry previewed for the user to generate; whether it was generated.
  bool GenererEcritureCredit(const TDefinitionCreditIS& Definition, Currency Montant, bool AvecReport);

  TPeriodes FPeriode2079{}, FPer{};
  std::unique_ptr<TPrevisualisation> FPrevisualisation2079, FPrevisualisation2069RCI;
  std::unique_ptr<TModificationFDP> FModificationFDP2079, FModificationFDP2069RCI;
};

}  // namespace kel
