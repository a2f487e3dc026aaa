// The C library's French locale (fr_FR.UTF-8) for the tests, as a French desktop has it: built once from the
// machine's definitions by localedef into a folder of the temporary folder, nothing installed on the machine.
// A process reaches it by LOCPATH (read by every setlocale call).
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace kel::test {

inline constexpr const char* LocaleFrancaise = "fr_FR.UTF-8";

// The folder to give LOCPATH, or empty with Raison where localedef or the French definitions are missing.
inline std::string DossierLocaleFrancaise(std::string* Raison = nullptr) {
  namespace fs = std::filesystem;
  const fs::path dossier = fs::temp_directory_path() / ("kel_locales_" + std::to_string(getuid()));
  const fs::path locale = dossier / LocaleFrancaise;
  std::error_code ec;
  if (fs::exists(locale / "LC_NUMERIC", ec)) return dossier.string();
  fs::create_directories(dossier, ec);
  // Built under a name of this process's own, then renamed: two programs starting together never read half
  // a locale.
  const fs::path provisoire = dossier / (std::string(LocaleFrancaise) + "." + std::to_string(getpid()));
  fs::remove_all(provisoire, ec);
  const pid_t pid = fork();
  if (pid == 0) {
    execlp("localedef", "localedef", "-c", "-i", "fr_FR", "-f", "UTF-8", provisoire.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int statut = 0;
  if (pid < 0 || waitpid(pid, &statut, 0) != pid || !WIFEXITED(statut) || WEXITSTATUS(statut) == 127) {
    if (Raison) *Raison = "localedef introuvable : la locale fr_FR.UTF-8 ne peut être construite";
    fs::remove_all(provisoire, ec);
    return {};
  }
  if (!fs::exists(provisoire / "LC_NUMERIC", ec)) {
    if (Raison) *Raison = "localedef n'a pas construit fr_FR.UTF-8 (définitions fr_FR ou UTF-8 absentes ?)";
    fs::remove_all(provisoire, ec);
    return {};
  }
  fs::rename(provisoire, locale, ec);
  // Another program renamed its own first: that one serves.
  fs::remove_all(provisoire, ec);
  return fs::exists(locale / "LC_NUMERIC", ec) ? dossier.string() : std::string();
}

}  // namespace kel::test
