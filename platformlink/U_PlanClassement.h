// The firm's filing plan (commons PLAN_CLASSEMENT): the document-store node of a function code such as
// "CSAI", and whether documents of that code are filed there automatically.
#pragma once

#include <cstdint>
#include <string>

namespace kel {

// The node's path (ARBOGED_CH, its TAB and "\" separators shown as "->"), id (ARBOGED_ID) and automatic flag (PC_MODE_AUTO); empty, -1 and false when
// the code has no entry.
void LirePlanClassement(const std::string& FctCode, std::string& Chemin, int32_t& Id, bool& ModeAuto);
bool PlanClassementModeAuto(const std::string& FctCode);
int32_t ArbogedIdPlanClassement(const std::string& FctCode);

}  // namespace kel
