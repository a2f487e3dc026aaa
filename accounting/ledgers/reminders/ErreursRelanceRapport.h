// The print of the accounts a reminder run will not remind: their code, label and why. Main thread; no Qt here.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TQuickRep;

class TErreursRelanceRapport {
public:
  TErreursRelanceRapport();
  ~TErreursRelanceRapport();
  TErreursRelanceRapport(const TErreursRelanceRapport&) = delete;
  TErreursRelanceRapport& operator=(const TErreursRelanceRapport&) = delete;

  // The accounts' conditions over COMPTE, joined by " OR " (nothing printed when empty).
  std::string FiltreErreurs;
  // After the selection (third-party errors) or before e-mailing (addresses).
  bool ProvenanceEdition = true;
  // The selection's "account;motive" lines.
  std::vector<std::string> SLErreurs;
  TDateTime DateDeb = 0, DateFin = 0;
  TQuickRep& QuickRep();

private:
  struct TRapport;
  std::unique_ptr<TRapport> FRapport;
};

}  // namespace kel
