// Interchange export of entries: balanced entries of three lines (charge, VAT, supplier) built through the
// direct generator in interchange-export mode and appended to an IN file at each Valider, the dossier (on
// the SQLite engine) answering the account labels and the journal; beside a plain write of the same bytes,
// for scale. Prints entries per second.
// Usage: export_in_bench [entries] (default 100000); the workspace goes to $TMPDIR (default /tmp) and is
// removed at the end.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "bench/DossierBench.h"
#include "bench/GenerateurBench.h"
#include "entries/engine/GenererEcriture.h"

namespace {

using namespace kel;
using namespace kel::bench;

double ParGenerateur(const std::string& Fichier, int NbEcritures) {
  TGenererEcriture generateur;
  generateur.FichierIN = Fichier;
  return Generer(generateur, NbEcritures, false);
}

// The same bytes written in one stream, a record at a time.
double ParEcritureBrute(const std::string& Source, const std::string& Copie) {
  std::ifstream f(Source, std::ios::binary);
  const std::string octets((std::istreambuf_iterator<char>(f)), {});
  const auto debut = std::chrono::steady_clock::now();
  std::ofstream sortie(Copie, std::ios::binary);
  for (size_t pos = 0; pos < octets.size();) {
    const size_t fin = octets.find("\r\n", pos);
    const size_t n = (fin == std::string::npos ? octets.size() : fin + 2) - pos;
    sortie.write(octets.data() + pos, static_cast<std::streamsize>(n));
    pos += n;
  }
  sortie.close();
  return Secondes(debut);
}

}  // namespace

int main(int argc, char** argv) {
  int nb = 100000, codeArguments = 0;
  if (!LireNombres(argc, argv, {&nb}, "export_in_bench [écritures] (100000 par défaut)", codeArguments))
    return codeArguments;
  const fs::path racine = EspaceBench("export_in_bench");
  const std::string fichier = (racine / "EXPORT.IN").string();
  double generateur = 0;
  try {
    InstallerGenerateur(racine);
    generateur = ParGenerateur(fichier, nb);
    FermerDossierEtCommun({aCompta}, false);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "échec : %s\n", e.what());
    fs::remove_all(racine);
    return 1;
  }
  const auto taille = fs::file_size(fichier);
  const double brut = ParEcritureBrute(fichier, (racine / "COPIE.IN").string());
  fs::remove_all(racine);

  std::printf("%d écritures de 3 lignes exportées au format IN (%.1f Mo)\n", nb, static_cast<double>(taille) / 1e6);
  std::printf("  générateur en mode export           : %10.0f écritures/s (%.2f s)\n", nb / generateur, generateur);
  std::printf("  écriture brute des mêmes octets     : %10.0f écritures/s (%.2f s)\n", nb / brut, brut);
  return 0;
}
