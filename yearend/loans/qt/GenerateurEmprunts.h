// The loans' entry generator of the mass generation (TOGELEMP, on TORIGenerationEcr like every assistant's):
// Preparer runs the checks of a start and shows the entry choice of the ticked loans in preparation mode (its OK
// generates nothing itself); Generer then writes the months, the accrued or prepaid entry and the extra-accounting
// values chosen, without preview, and deletes the entries they replace once the new ones are in. The result, its
// messages for the control's report, belongs to the caller.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "yearend/loans/qt/GenerateurChoixEcriture.h"

namespace kel {

class TGenerationEmprunt;

class TOGELEMP : public TORIGenerationChoixEcr {
public:
  explicit TOGELEMP(bool SaisieAnaAuto);
  ~TOGELEMP() override;

  // NumTableTmp: the number of the back-end's temporary tables. False when a check ended the start or the choice
  // was not confirmed.
  bool Preparer(const std::string& NumTableTmp);

  // The number of extra-accounting codes of the run.
  int32_t NombreExtraComptable = 0;

private:
  int NombreRemplacees() const override { return NombreExtraComptable; }
  void SupprimerRemplacees(TAttente* Attente) override;
  bool RunCree() const override { return FRun != nullptr; }
  void LibererRun() override;
  std::unique_ptr<TGenerationEmprunt> FRun;
};

}  // namespace kel
