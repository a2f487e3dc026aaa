// The leasing entry generator of the mass generation (TOGECBLF, on TORIGenerationEcr like every assistant's),
// for one financing type: Preparer runs the period check and shows the entry choice of the type's ticked
// contracts in preparation mode (its OK generates nothing itself); Generer then writes the months, the year-end
// entry and the extra-accounting values chosen, without preview, and deletes the entries they replace once the
// new ones are in. The result, its messages for the control's report, belongs to the caller.
#pragma once

#include <memory>
#include <string>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "reports/ui/U_ORIGenerationEcr.h"
#include "yearend/leasing/CreditBail.h"

namespace kel {

class TFormAsChoixEcriture;
class TGenerationCreditBail;

class TOGECBLF : public TORIGenerationEcr {
public:
  explicit TOGECBLF(bool SaisieAnaAuto);
  ~TOGECBLF() override;

  // NumTableTmp: the number of the back-end's temporary tables. False when no contract of the type is ticked,
  // the period check ended the start or the choice was not confirmed.
  bool Preparer(const std::string& NumTableTmp, TTypeFinancement TypeFinancement);
  // Called once after Preparer: "Il n'y a pas d'écriture à générer !" when nothing was confirmed.
  std::unique_ptr<TORIGenRetour> Generer();

  // The user confirmed the choice.
  bool EcritureAGenerer = false;
  // The choice dialog of the run (null before Preparer and after Generer).
  TFormAsChoixEcriture* FormAsChoixEcritureInterne() const { return FChoix.get(); }

private:
  std::unique_ptr<TFormAsChoixEcriture> FChoix;
  std::unique_ptr<TGenererEcritureAssistant> FGenEcr;
  std::unique_ptr<TGenerationCreditBail> FRun;
};

}  // namespace kel
