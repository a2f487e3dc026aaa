// The booklet screen's launches of other modules (see U_LancementsChoixEnch.h).
#include "booklet/screen/U_LancementsChoixEnch.h"

#include <cmath>
#include <utility>

#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"

namespace kel {

namespace {
// Keeps one record of launch callbacks for the whole program, replaced as a whole by
// DefinirLancementsPlaquette and lent by reference through LancementsPlaquette, and compares a
// filing's period with the current exercise.
TServicesLancementsPlaquette& Installes() {
  static TServicesLancementsPlaquette services;
  return services;
}
}  // namespace

void DefinirLancementsPlaquette(TServicesLancementsPlaquette Services) { Installes() = std::move(Services); }
const TServicesLancementsPlaquette& LancementsPlaquette() { return Installes(); }

std::string QuestionPeriodeEDITDFC(TDateTime Debut, TDateTime Fin) {
  // Days are compared, whatever the time of day.
  if (std::floor(Debut) == std::floor(DebutExercice()) && std::floor(Fin) == std::floor(FinExercice())) return std::string();
  // One differing bound is enough: 01/01 to 30/06 in an exercise ending 31/12 asks the question.
  return "ATTENTION ! Les montants ne sont pas calculés pour l'exercice complet.\r\n\r\n"
         "Les dates de période ne correspondent pas aux dates d'exercice.\r\n\r\nVoulez-vous continuer ?";
}

std::string DepotProvisoireEDI(const std::string& FinPeriode1) {
  // Compared as text, so FinPeriode1 must be in DateToStr's format.
  return FinPeriode1 == DateToStr(FinExercice()) ? std::string() : FinPeriode1;
}

}  // namespace kel
