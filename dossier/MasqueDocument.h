// Document names and filing dates from the firm's filing plan: the name mask of a function code (commons
// PLAN_CLASSEMENT.PC_MASQUE) with its bracketed tags replaced by the producing feature's criteria, the range
// tags built from them, and the dossier's own values.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// What the document names take from the payroll application: its current year and the first and last day
// of one of that year's payroll periods (1 .. 12). The payroll library installs it; without it the payroll
// tags stay in the name as they stand.
class IServicesPaieMasque {
public:
  virtual ~IServicesPaieMasque() = default;
  virtual int32_t MillesimePaie() = 0;
  virtual void DatesPeriodePaie(int32_t Periode, TDateTime& Debut, TDateTime& Fin) = 0;
};
void DefinirServicesPaieMasque(std::shared_ptr<IServicesPaieMasque> Services);

class TMasqueDocument {
public:
  // Code in upper case, trimmed, put between brackets unless it starts with "[" or ends with "]"; Valeur
  // trimmed, and emptied when it is the widest bound of that criterion (the whole chart, "ZZZZ" ...). A
  // code added again replaces its value, moved to the end.
  void AjouterCodeValeur(const std::string& Code, const std::string& Valeur);
  // The name from the mask of FctCode (characters not allowed in file names removed when Corriger); without
  // mask, or when it gives nothing, NomDocParDefaut, else the function's label, else the application title.
  std::string NomDocument(const std::string& FctCode, const std::string& NomDocParDefaut, bool Corriger,
                          const std::string& Compte = std::string());
  // The date of "[DATE_FIN]", else of "[DATE_DEB]"; else the revision date for a year-end assistant's
  // function in the accounting application with a dossier open; else 0.
  TDateTime DateGed(const std::string& FctCode) const;

  // The entries, "[CODE]=value", in their order.
  std::vector<std::string> ListeCodeValeur() const;

private:
  std::string Valeur(const std::string& Code) const;
  std::string Substituer(std::string Masque, const std::string& NomDocParDefaut, const std::string& Compte);

  std::vector<std::pair<std::string, std::string>> FListeCodeValeur;
};

}  // namespace kel
