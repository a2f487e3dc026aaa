// Helpers shared by the remote-service tests: the throwaway certificates (made once per program) and the
// message of what an action raises.
#pragma once

#include <functional>
#include <string>

#include "data/remote/tests/TServiceComptabiliteTest.h"
#include "foundation/log/U_KELException.h"

namespace kel {

inline const TCertificatsTest& CertificatsTest() {
  static TCertificatsTest certificats;
  return certificats;
}

inline std::string ErreurDe(const std::function<void()>& Action) {
  try {
    Action();
  } catch (const std::exception& e) {
    return MessageException(e);
  }
  return "<aucune erreur>";
}

}  // namespace kel
