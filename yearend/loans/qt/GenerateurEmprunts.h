// The loans' entry generator of the mass generation (TOGELEMP, on TORIGenerationEcr like every assistant's):
// Preparer runs the checks of a start and shows the entry choice of the ticked loans in preparation mode (its OK
// generates nothing itself); Generer then writes the months, the accrued or prepaid entry and the extra-accounting
// values chosen, without preview, and deletes the entries they replace once the new ones are in. The result, its
// messages for the control's report, belongs to the caller.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "reports/ui/U_ORIGenerationEcr.h"

namespace kel {

class TFormAsChoixEcriture;
class TGenerationEmprunt;

class TOGELEMP : public TORIGenerationEcr {
public:
  explicit TOGELEMP(bool SaisieAnaAuto);
  ~TOGELEMP() override;

  // NumTableTmp: the number of the back-end's temporary tables. False when a check ended the start or the choice
  // was not confirmed.
  bool Preparer(const std::string& NumTableTmp);
  // Called once after Preparer: "Il n'y a pas d'écriture à générer !" when nothing was confirmed.
  std::unique_ptr<TORIGenRetour> Generer();

  // The user confirmed the choice; the number of extra-accounting codes of the run.
  bool EcritureAGenerer = false;
  int32_t NombreExtraComptable = 0;
  // The choice dialog of the run (null before Preparer).
  TFormAsChoixEcriture* FormAsChoixEcritureInterne() const { return FChoix.get(); }

private:
  std::unique_ptr<TFormAsChoixEcriture> FChoix;
  std::unique_ptr<TGenererEcritureAssistant> FGenEcr;
  std::unique_ptr<TGenerationEmprunt> FRun;
};

}  // namespace kel
