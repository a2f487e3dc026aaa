// The shell opener seam (see KELShell.h).
#include "ui/KELShell.h"

#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {
std::shared_ptr<IShell>& Shell() {
  static std::shared_ptr<IShell> shell;
  return shell;
}
}  // namespace

void KELShell::Definir(std::shared_ptr<IShell> S) { Shell() = std::move(S); }

void KELShell::Ouvrir(const std::string& Document) {
  if (auto s = Shell()) {
    s->Ouvrir(Document);
    return;
  }
  KELLog::Signaler("Ouverture de \"" + Document + "\" non faite (aucun bureau)");
}

}  // namespace kel
