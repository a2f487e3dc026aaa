// Speed of the dossier backup archive and of its restore: a SQLite dossier of N supplier invoices (three
// lines each, written straight into its file) backed up by TSauve and restored by TRestaure over itself,
// beside Debian's zip of the dossier's folder and unzip of that archive (same deflate, default level). The
// target is half their speed or better: each ratio printed should stay at 2 or below.
// Usage: sauvegarde_bench [entries] (default 100000); the workspace goes to $TMPDIR (default /tmp) and is
// removed at the end.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/DossierBench.h"
#include "dossier/OuvertureDossier.h"
#include "foundation/Format.h"
#include "integration/sauvegarde/U_Restaure.h"
#include "integration/sauvegarde/U_Sauve.h"

namespace {

using namespace kel;
using namespace kel::bench;

double Commande(const std::string& c) {
  const auto debut = std::chrono::steady_clock::now();
  if (std::system((c + " >/dev/null 2>&1").c_str()) != 0) std::fprintf(stderr, "échec : %s\n", c.c_str());
  return Secondes(debut);
}

}  // namespace

int main(int argc, char** argv) {
  int nb = 100000, codeArguments = 0;
  if (!LireNombres(argc, argv, {&nb}, "sauvegarde_bench [écritures] (100000 par défaut)", codeArguments))
    return codeArguments;
  const fs::path racine = EspaceBench("sauvegarde_bench");
  double sauvegarde = 0, restauration = 0, extraction = 0, zip = 0, unzip = 0;
  long taille = 0, tailleZip = 0;
  try {
    InstallerDossier(racine);
    FermerDossierGeneral({aCompta}, false);
    const std::string dossier = (racine / "dossiers/1D1").string();
    ParSQLite(dossier + "/D_COMPTA.MDB", nb, TValidationBrute::UneTransaction, "FFOURN");
    OuvrirDossierGeneral("D1", {aCompta}, false, false, true, true, true);
    for (const auto& f : fs::directory_iterator(dossier)) taille += static_cast<long>(f.file_size() / 1024);

    const std::string archive = (racine / "D1.vrs").string();
    TSauve s;
    s.SVAuto = true;
    auto debut = std::chrono::steady_clock::now();
    if (!s.SauveDossier(archive, false)) throw std::runtime_error("sauvegarde non effectuée");
    sauvegarde = Secondes(debut);
    tailleZip = static_cast<long>(fs::file_size(archive) / 1024);

    {
      // The extraction alone, into the dossier it came from.
      FermerDossierGeneral({aCompta}, false);
      TRestaure x;
      x.InfosFicZIP(archive);
      x.AppliARestaurer = {aCompta};
      debut = std::chrono::steady_clock::now();
      x.LanceUnZIP();
      extraction = Secondes(debut);
      OuvrirDossierGeneral("D1", {aCompta}, false, false, true, true, true);
    }
    TRestaure r;
    r.InfosFicZIP(archive);
    r.AppliARestaurer = {aCompta};
    r.RTAuto = true;
    debut = std::chrono::steady_clock::now();
    if (!r.RestDossier()) throw std::runtime_error("restauration non effectuée");
    restauration = Secondes(debut);

    FermerDossierGeneral({aCompta}, false);
    const std::string zipArchive = (racine / "D1.zip").string();
    zip = Commande("cd '" + dossier + "' && zip -q -r '" + zipArchive + "' .");
    fs::create_directories(racine / "unzip");
    unzip = Commande("unzip -q -o '" + zipArchive + "' -d '" + (racine / "unzip").string() + "'");
    FermerDossierEtCommun({aCompta}, false);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "échec : %s\n", e.what());
    fs::remove_all(racine);
    return 1;
  }
  fs::remove_all(racine);
  std::printf("dossier SQLite de %d écritures de 3 lignes (dossier de %ld Ko, archive de %ld Ko)\n", nb, taille, tailleZip);
  std::printf("  sauvegarde (TSauve)        : %7.2f s   zip du répertoire   : %7.2f s   rapport %5.2f\n", sauvegarde,
              zip, sauvegarde / zip);
  std::printf("  restauration (TRestaure)   : %7.2f s   unzip de l'archive  : %7.2f s   rapport %5.2f\n", restauration,
              unzip, restauration / unzip);
  std::printf("  dont extraction (LanceUnZIP): %7.2f s                              rapport %5.2f\n", extraction,
              extraction / unzip);
  return 0;
}
