// The shell opener seam (see KELShell.h).
#include "ui/KELShell.h"

#include "foundation/log/U_KELLog.h"

#include <cctype>
#include <string_view>

namespace kel {

namespace {
std::shared_ptr<IShell>& Shell() {
  static std::shared_ptr<IShell> shell;
  return shell;
}
}  // namespace

void KELShell::Definir(std::shared_ptr<IShell> S) { Shell() = std::move(S); }

void KELShell::Ouvrir(const std::string& Document) {
  // The local copy of the pointer keeps the opener alive until the call ends, even if Definir
  // replaces it meanwhile.
  if (auto s = Shell()) {
    s->Ouvrir(Document);
    return;
  }
  KELLog::Signaler("Ouverture de \"" + TexteRapport(Document) + "\" non faite (aucun bureau)");
}

bool KELShell::OuvrirFichier(const std::string& Fichier) {
  if (auto s = Shell()) return s->OuvrirFichier(Fichier);
  KELLog::Signaler("Ouverture de \"" + Fichier + "\" non faite (aucun bureau)");
  return true;
}

std::string KELShell::TexteRapport(const std::string& Document) {
  auto commencePar = [&Document](std::string_view debut) {
    if (Document.size() < debut.size()) return false;
    for (size_t i = 0; i < debut.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(Document[i])) != debut[i]) return false;
    return true;
  };
  if (!commencePar("http://") && !commencePar("https://")) return Document;
  const size_t fin = Document.find_first_of("?#");
  return fin == std::string::npos ? Document : Document.substr(0, fin) + "?…";
}

}  // namespace kel
