// What every benchmark measures with: elapsed and processor seconds, the peak resident memory of the process
// (VmHWM, started over on demand), the counts read from the command line, and its workspace.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

namespace kel::bench {

inline double Secondes(std::chrono::steady_clock::time_point Debut) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - Debut).count();
}

// The seconds f takes; Meilleur: the shortest of three runs.
template <typename F> double Chrono(F f) {
  const auto debut = std::chrono::steady_clock::now();
  f();
  return Secondes(debut);
}
template <typename F> double Meilleur(F f) {
  double m = 1e9;
  for (int essai = 0; essai < 3; ++essai) m = std::min(m, Chrono(f));
  return m;
}

// A count given on the command line: a whole number from 1 to 10,000,000 and nothing else; false for any
// other text ("--help" among them), Valeur then left as it was.
inline bool LireNombre(const char* Texte, int& Valeur) {
  char* fin = nullptr;
  const long v = std::strtol(Texte, &fin, 10);
  if (fin == Texte || *fin != 0 || v < 1 || v > 10000000) return false;
  Valeur = static_cast<int>(v);
  return true;
}

// The counts of the command line in order into Valeurs (those left out keep their defaults); "-h", "--help",
// a text that is no count or a count too many print Usage on standard error and give the exit code in Code:
// 0 for the help asked, 2 otherwise. True when the bench may run.
inline bool LireNombres(int argc, char** argv, std::initializer_list<int*> Valeurs, const char* Usage, int& Code) {
  bool lus = argc - 1 <= static_cast<int>(Valeurs.size());
  int i = 1;
  for (int* v : Valeurs) {
    if (!lus || i >= argc) break;
    lus = LireNombre(argv[i++], *v);
  }
  if (lus) return true;
  const std::string premier = argc > 1 ? argv[1] : "";
  Code = premier == "-h" || premier == "--help" ? 0 : 2;
  std::fprintf(stderr, "usage : %s\n", Usage);
  return false;
}

// A line of /proc/self/status in kilobytes ("VmHWM", "VmRSS"); -1 when absent.
inline long MemoireKo(const char* Nom) {
  std::ifstream status("/proc/self/status");
  std::string ligne;
  const std::string prefixe = std::string(Nom) + ":";
  while (std::getline(status, ligne))
    if (ligne.rfind(prefixe, 0) == 0) return std::atol(ligne.c_str() + prefixe.size());
  return -1;
}

// Processor time (user and system) of the process so far, in seconds: beside the elapsed times, a figure
// that a busy machine does not blur.
inline double TempsProcesseur() {
  rusage r{};
  ::getrusage(RUSAGE_SELF, &r);
  return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
         static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// The workspace of a benchmark, created: kel_<Nom>_<process id> under $TMPDIR (/tmp when unset or empty).
inline std::filesystem::path EspaceBench(const char* Nom) {
  const char* tmp = std::getenv("TMPDIR");
  const std::filesystem::path racine = std::filesystem::path(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") /
                                       ("kel_" + std::string(Nom) + "_" + std::to_string(::getpid()));
  std::filesystem::create_directories(racine);
  return racine;
}

// Writing "5" to clear_refs starts the peak (VmHWM) over from the current resident size.
inline void RemettreAZeroPic() { std::ofstream("/proc/self/clear_refs") << "5"; }

}  // namespace kel::bench
