/*
 * Looks up a function code's entry in PLAN_CLASSEMENT; the two short functions run the whole
 * lookup and keep one result, so each call costs a query.
 */
#include "platformlink/U_PlanClassement.h"

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/KELValSQL.h"
#include "platformlink/U_DemandeGED.h"

namespace kel {

void LirePlanClassement(const std::string& FctCode, std::string& Chemin, int32_t& Id, bool& ModeAuto) {
  // Reset before the query, so a missing entry or a failing query does not leave the caller's old
  // values.
  Chemin.clear();
  Id = -1;
  ModeAuto = false;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMMUN", "SELECT ARBOGED_CH, ARBOGED_ID, PC_MODE_AUTO FROM PLAN_CLASSEMENT WHERE FONC_CODE = " +
                         KELValSQLJet::Instance().Texte(FctCode));
  q->First();
  if (q->Eof()) return;
  Chemin = FormaterCheminClassement(q->FieldByName("ARBOGED_CH").AsString());
  // A NULL id also gives -1, so -1 alone does not prove that the code has no entry.
  Id = q->FieldByName("ARBOGED_ID").IsNull() ? -1 : q->FieldByName("ARBOGED_ID").AsInteger();
  ModeAuto = !q->FieldByName("PC_MODE_AUTO").IsNull() && q->FieldByName("PC_MODE_AUTO").AsBoolean();
}

bool PlanClassementModeAuto(const std::string& FctCode) {
  std::string chemin;
  int32_t id = -1;
  bool mode = false;
  LirePlanClassement(FctCode, chemin, id, mode);
  return mode;
}

int32_t ArbogedIdPlanClassement(const std::string& FctCode) {
  std::string chemin;
  int32_t id = -1;
  bool mode = false;
  LirePlanClassement(FctCode, chemin, id, mode);
  return id;
}

}  // namespace kel
