// The windows of other modules that the booklet generation screen and its preview open: the tax-package EDI
// filing (and its EDI controls of a model or of one state), the member companies of an integrated tax group,
// the revision dashboard and the balance coherence control. Those modules fill this record when the program
// starts; the screen shows each command only while its member is filled. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/KELListes.h"
#include "foundation/KELTypes.h"

namespace kel {

// What the filing window is given before it runs.
struct TDepotEDITDFC {
  // The booklet states it files or controls, in order.
  TStringList Etats;
  // The screen's form year.
  int32_t Millesime = 0;
  // "M": control of the whole model, "E": control of one state, empty: the filing itself.
  std::string CtrlEDI;
  // The end of a provisional filing as displayed ("dd/mm/yyyy"), empty for the whole exercise.
  std::string DepotProvisoire;
};

struct TServicesLancementsPlaquette {
  // The tax-package filing window with its states; returns when it closes.
  std::function<void(const TDepotEDITDFC& Depot)> AfficherEDITDFC;
  // The member companies of the dossier's integrated tax group: the parent dossier's code, the form year, only
  // the business-value tax, the end of the period; returns when the window closes.
  std::function<void(const std::string& DosCode, int32_t Millesime, bool SeuleCVAE, TDateTime Fin)> GestionSocietesMembres;
  // The revision dashboard: created and shown when there is none, else given the focus.
  std::function<void()> TableauDeBordRevision;
  // The revision dashboard closed when it shows (a run of the booklet that ends with its preview closed).
  std::function<void()> FermerTableauDeBordRevision;
  // The balance coherence control: shown (Affichage), its check boxes initialised or not, up to a cut-off date
  // (0: none); returns when its window closes.
  std::function<void(bool Affichage, bool InitialiserCases, TDateTime DateArrete)> LancementControle;
};

void DefinirLancementsPlaquette(TServicesLancementsPlaquette Services);
const TServicesLancementsPlaquette& LancementsPlaquette();

// The question before a filing whose period 1 (Debut to Fin) is not exactly the current exercise; empty when it
// is.
std::string QuestionPeriodeEDITDFC(TDateTime Debut, TDateTime Fin);
// The provisional filing's end: the end of period 1 as displayed when it differs from the exercise's end as
// displayed, else empty.
std::string DepotProvisoireEDI(const std::string& FinPeriode1);

}  // namespace kel
