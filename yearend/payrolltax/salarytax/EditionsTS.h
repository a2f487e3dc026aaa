// The salary-tax lists of a year, without windows: the employees by establishment and establishment-year (an
// establishment never assigned listed alone), and the taxable bases by establishment, sector and employee month by
// month; the check of the ranges the selection dialog asks. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

struct TSalarieEditionTS {
  std::string Code, NomPrenom, NumeroSecu;
};

// One establishment-year, or an establishment without any ("NON_AFFECTE", "NON-AFFECTE").
struct TAffectationEditionTS {
  std::string Etablissement, Denomination, Affectation, NomSecteur, Taux;
  int32_t Annee = 0;
  Currency CA, CANonAssujetti;
  std::vector<TSalarieEditionTS> Salaries;
};

// One employee of an establishment and sector: the twelve months' salaries and professional expenses.
struct TBaseEditionTS {
  std::string Etablissement, Denomination, NomSecteur, CodeSalarie, NomPrenom;
  std::array<Currency, 12> Salaires{}, FraisProf{};
};

// "SECTEUR 1" .. "SECTEUR P.C." for the sectors 0 to 3, "NON-AFFECTE" otherwise.
std::string NomSecteurEditionTS(int32_t Secteur);
// The establishments of the range, ordered by code, with their establishment-years of the year and employees.
std::vector<TAffectationEditionTS> LireSignaletiqueTS(int32_t Annee, const std::string& EtabDeb, const std::string& EtabFin);
// The bases of the year for the ranges, ordered by establishment, sector, employee name and code.
std::vector<TBaseEditionTS> LireBasesTS(int32_t Annee, const std::string& EtabDeb, const std::string& EtabFin, const std::string& SalDeb,
                                        const std::string& SalFin);
// "Veuillez vérifier votre saisie :\r\n" and the ranges whose start sorts after their end; empty when both hold.
std::string ControlerBornesEditionTS(const std::string& EtabDeb, const std::string& EtabFin, const std::string& SalDeb, const std::string& SalFin,
                                     bool AvecSalaries);

}  // namespace kel
