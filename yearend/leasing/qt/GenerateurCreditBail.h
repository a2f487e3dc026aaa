// The leasing entry generator of the mass generation (TOGECBLF, on TORIGenerationEcr like every assistant's),
// for one financing type: Preparer runs the period check and shows the entry choice of the type's ticked
// contracts in preparation mode (its OK generates nothing itself); Generer then writes the months, the year-end
// entry and the extra-accounting values chosen, without preview, and deletes the entries they replace once the
// new ones are in. The result, its messages for the control's report, belongs to the caller.
#pragma once

#include <memory>
#include <string>

#include "yearend/leasing/CreditBail.h"
#include "yearend/loans/qt/GenerateurChoixEcriture.h"

namespace kel {

class TGenerationCreditBail;

class TOGECBLF : public TORIGenerationChoixEcr {
public:
  explicit TOGECBLF(bool SaisieAnaAuto);
  ~TOGECBLF() override;

  // NumTableTmp: the number of the back-end's temporary tables. False when no contract of the type is ticked,
  // the period check ended the start or the choice was not confirmed.
  bool Preparer(const std::string& NumTableTmp, TTypeFinancement TypeFinancement);

private:
  int NombreRemplacees() const override;
  void SupprimerRemplacees(TAttente* Attente) override;
  bool RunCree() const override { return FRun != nullptr; }
  void LibererRun() override;
  std::unique_ptr<TGenerationCreditBail> FRun;
};

}  // namespace kel
