// The marks of a whole cycle of the revision balance, or of every cycle ("*"): its validation and
// supervalidation (CYCLE_VAL_SURV of DB_D_COMPTA), the revision and supervision visas put on or taken off all
// its accounts, on its accounts without movement or on its settled customer and supplier accounts, the labels
// of its validation state and the questions the commands ask. The guards answer with the refusal text (and
// nothing is written) through the caller's warning. The whole-cycle visas also go to the dossier's web
// copy while it is connected, the visas of untouched and settled accounts as well. Main thread, dossier open.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "revision/workspace/RequeteBalance.h"

namespace kel {

struct TContexteCycle {
  std::string Cycle = "*";       // the selected cycle's letter, "*" for the all-cycles node
  std::string Suffixe;           // empty for N, "_NP1" for N+1
  bool AutoriserRSUP = false;    // the supervisor right
  bool AccesEntreprise = false;  // the company's own access
  bool TousCycles() const { return Cycle == "*"; }
};

// A refusal's warning text.
using TAvertissement = std::function<void(const std::string&)>;

// Validation (Validation true) or supervalidation, set (Valider) or taken off. False, after the warning, when
// refused.
bool ValiderCycle(const TContexteCycle& C, bool Valider, bool Validation, const TAvertissement& Avertir);
// The revision visa put on (Reviser) or taken off (with the supervision) every account of the cycle; taking it
// off devalidates and de-supervalidates the cycle first, even when a guard then refuses. ComptesEnVue: the
// accounts the balance shows, checked for points in suspense when the dossier locks revision on them.
// True when the accounts were written.
bool ReviserCycle(const TContexteCycle& C, bool Reviser, const TCompteursCycles& Compteurs,
                  const std::vector<std::string>& ComptesEnVue, const TAvertissement& Avertir);
bool SuperviserCycle(const TContexteCycle& C, bool Superviser, const std::vector<std::string>& ComptesEnVue,
                     const TAvertissement& Avertir);
// The visa (supervision or revision) on the accounts without movement in N (and N-1 with AvecNm1), or with
// Soldes on the settled ones; TiersSeulement keeps the customers and suppliers.
bool ViserComptesSansMouvement(const TContexteCycle& C, bool Superviser, bool TiersSeulement, bool Soldes,
                               bool AvecNm1, const TAvertissement& Avertir);

// The labels under the grid, empty when hidden.
struct TEtatValidationCycle {
  std::string Valide, Survalide;
};
TEtatValidationCycle EtatValidationCycle(const std::string& Cycle, const std::string& Suffixe);
// The cycle's marks for the working exercise.
struct TMarquesCycle {
  bool Ligne = false, Valide = false, Survalide = false;
};
TMarquesCycle MarquesCycle(const std::string& Cycle, const std::string& Suffixe);
// "Déréviser tous les comptes du cycle" enabled.
bool DevisaCycleAutorise(const TContexteCycle& C);

// The cycles tree's mass commands.
enum TCommandeCycle {
  ccValider, ccDevalider, ccSurvalider, ccDesurvalider, ccReviser, ccDereviser, ccSuperviser, ccRetirerSupervision,
  ccReviserNonMouvN, ccReviserNonMouvNNm1, ccReviserTiersNonMouvN, ccReviserTiersNonMouvNNm1, ccSuperviserNonMouvN,
  ccSuperviserNonMouvNNm1, ccSuperviserTiersNonMouvN, ccSuperviserTiersNonMouvNNm1, ccReviserTiersSoldes,
  ccSuperviserTiersSoldes
};
// The dates the questions about untouched and settled accounts quote.
struct TDatesQuestionCycle {
  std::string DebutN, DebutNm1, Revision;
};
std::string QuestionCommandeCycle(TCommandeCycle Commande, const std::string& Cycle, const TDatesQuestionCycle& Dates);
// The question asked through Confirmer (nothing happens without Yes), then the command; a refusal goes to
// Avertir. True when the command ran (whatever it wrote).
bool ExecuterCommandeCycle(TCommandeCycle Commande, const TContexteCycle& C, const TDatesQuestionCycle& Dates,
                           const TCompteursCycles& Compteurs, const std::vector<std::string>& ComptesEnVue,
                           const std::function<bool(const std::string&)>& Confirmer, const TAvertissement& Avertir);

}  // namespace kel
