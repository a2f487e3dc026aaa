// Information alerts of the unexpected-error report, kept locally (see U_ErreurInattendue.h).
#include "foundation/log/U_ErreurInattendue.h"

#include <exception>
#include <mutex>

#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

std::mutex& VerrouRapports() {
  static std::mutex verrou;
  return verrou;
}

}  // namespace

void TErreurInattendue::EnvoyerInformation(const std::string& Message) {
  std::lock_guard<std::mutex> garde(VerrouRapports());
  try {
    KELLog::Signaler(Message);
    KELLog::Ecrire("TErreurInattendue.EnvoyerInformation",
                   "Rapport non transmis : aucun service de rapport d'erreurs sur ce poste");
  } catch (const std::exception&) {
    // The alert is lost with its line, as a failed post loses the report: the caller is never stopped.
  }
}

}  // namespace kel
