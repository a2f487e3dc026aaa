// The private folders of a restore's extraction (see U_RestaureReserves.h).
#include "integration/sauvegarde/U_RestaureReserves.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <system_error>
#include <vector>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace fs = std::filesystem;

namespace {

constexpr const char* PrefixeReserve = ".~kelrestaure-";
constexpr const char* FichierVerrou = ".verrou";
constexpr const char* FichierEnCours = ".remplacement-en-cours";
constexpr const char* FichierAjoutes = ".ajoutes";
constexpr const char* FichierCommuns = ".communs";
constexpr const char* DossierAnciens = "anciens";

// The files a private folder kept go back into Dossier, the ones the restore added go; as far as it can.
void RemettreEnPlace(const fs::path& Dossier, const fs::path& Reserve) {
  std::error_code ec;
  {
    std::ifstream ajoutes(Reserve / FichierAjoutes);
    for (std::string nom; std::getline(ajoutes, nom);)
      if (!nom.empty()) fs::remove(Dossier / nom, ec);
  }
  for (fs::directory_iterator it(Reserve / DossierAnciens, ec), fin; !ec && it != fin; it.increment(ec)) {
    std::error_code erreur;
    fs::rename(it->path(), Dossier / it->path().filename(), erreur);
    if (erreur)
      KELLog::Signaler("TRestaure : le fichier \"" + (Dossier / it->path().filename()).string() +
                       "\" n'a pas pu être remis en place : " + erreur.message());
  }
}

}  // namespace

TRestaure::TRemplacements::TReserve& TRestaure::TRemplacements::Pour(fs::path Dossier) {
  Dossier = Dossier.lexically_normal();
  if (Dossier.filename().empty()) Dossier = Dossier.parent_path();
  for (TReserve& r : Reserves)
    if (r.Dossier == Dossier) return r;
  TRestaure::NettoyerRestaurationsAbandonnees(Dossier.string());
  TReserve r;
  r.Dossier = Dossier;
  r.Chemin = Dossier / Format("%s%d", PrefixeReserve, static_cast<int>(::getpid()));
  std::error_code ec;
  fs::remove_all(r.Chemin, ec);
  fs::create_directories(r.Chemin / DossierAnciens, ec);
  if (ec) throw EGestion(Format("Impossible de créer le répertoire \"%s\" !", r.Chemin.string()));
  r.Verrou = ::open((r.Chemin / FichierVerrou).c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
  if (r.Verrou >= 0) ::flock(r.Verrou, LOCK_EX);
  Reserves.push_back(std::move(r));
  return Reserves.back();
}

void TRestaure::TRemplacements::Garder(TReserve& Reserve, const fs::path& Cible) {
  const std::string nom = Cible.filename().string();
  std::error_code ec;
  if (!fs::exists(Cible, ec)) {
    if (Reserve.Ajoutes.insert(nom).second) {
      std::ofstream ajoutes(Reserve.Chemin / FichierAjoutes, std::ios::app);
      ajoutes << nom << "\n";
      if (!ajoutes.flush())
        throw EGestion(Format("Impossible d'écrire dans le répertoire \"%s\" !", Reserve.Chemin.string()));
    }
    return;
  }
  const fs::path ancien = Reserve.Chemin / DossierAnciens / nom;
  if (fs::exists(ancien, ec)) return;  // kept already: the archive holds that name twice
  fs::create_hard_link(Cible, ancien, ec);
  if (ec) {
    ec.clear();
    fs::copy_file(Cible, ancien, ec);
  }
  if (ec)
    throw EGestion(Format("Impossible de conserver le fichier \"%s\" avant de le remplacer : %s", Cible.string(),
                          ec.message()));
}

void TRestaure::TRemplacements::Marquer(bool EnCours) {
  for (TReserve& r : Reserves) {
    std::error_code ec;
    if (EnCours) {
      std::ofstream(r.Chemin / FichierEnCours) << "1";
    } else {
      fs::remove(r.Chemin / FichierEnCours, ec);
    }
  }
}

void TRestaure::TRemplacements::GarderCommuns(const fs::path& Dossier, const std::string& Lignes) {
  // Beside the dossier's files, else beside the first files put in place (a payroll restore's).
  if (Reserves.empty()) return;
  const fs::path cible = Dossier.lexically_normal().filename().empty() ? Dossier.lexically_normal().parent_path()
                                                                        : Dossier.lexically_normal();
  TReserve* reserve = &Reserves.front();
  for (TReserve& r : Reserves)
    if (r.Dossier == cible) reserve = &r;
  TReserve& r = *reserve;
  const fs::path provisoire = r.Chemin / (std::string(FichierCommuns) + ".tmp");
  std::error_code ec;
  {
    std::ofstream f(provisoire, std::ios::binary | std::ios::trunc);
    f << Lignes;
    f.flush();
    if (!f) ec = std::make_error_code(std::errc::io_error);
  }
  if (!ec) fs::rename(provisoire, r.Chemin / FichierCommuns, ec);
  if (!ec) {
    std::ofstream marque(r.Chemin / FichierEnCours);
    marque << "1";
    if (!marque.flush()) ec = std::make_error_code(std::errc::io_error);
  }
  if (ec) throw EGestion(Format("Impossible d'écrire dans le répertoire \"%s\" !", r.Chemin.string()));
}

void TRestaure::TRemplacements::Liberer(bool Annuler) {
  for (TReserve& r : Reserves) {
    if (Annuler) RemettreEnPlace(r.Dossier, r.Chemin);
    std::error_code ec;
    fs::remove_all(r.Chemin, ec);
    if (r.Verrou >= 0) ::close(r.Verrou);
  }
  Reserves.clear();
}

bool TRestaure::NettoyerRestaurationsAbandonnees(const std::string& Dossier) {
  bool defaite = false;
  std::error_code ec;
  std::vector<fs::path> abandonnees;
  for (fs::directory_iterator it(Dossier, ec), fin; !ec && it != fin; it.increment(ec)) {
    const std::string nom = it->path().filename().string();
    if (nom.rfind(PrefixeReserve, 0) != 0 || !it->is_directory(ec)) continue;
    abandonnees.push_back(it->path());
  }
  for (const fs::path& reserve : abandonnees) {
    const int verrou = ::open((reserve / FichierVerrou).c_str(), O_RDWR | O_CLOEXEC);
    bool abandonnee = false;
    if (verrou >= 0) {
      // Taken only when no restore holds it, this process's own included.
      abandonnee = ::flock(verrou, LOCK_EX | LOCK_NB) == 0;
    } else {
      // Killed before it made its lock: its process is gone.
      int32_t pid = 0;
      const std::string nom = reserve.filename().string();
      abandonnee = !TryStrToInt(nom.substr(std::string(PrefixeReserve).size()), pid) || pid <= 0 ||
                   (::kill(pid, 0) != 0 && errno == ESRCH);
    }
    if (abandonnee) {
      std::error_code erreur;
      const bool aDefaire = fs::exists(reserve / FichierEnCours, erreur);
      if (aDefaire) {
        RemettreEnPlace(Dossier, reserve);
        // The rows it rewrote, when it got that far (the file is there once the files are in place).
        if (fs::exists(reserve / FichierCommuns, erreur)) RemettreCommunsGardes((reserve / FichierCommuns).string());
        defaite = true;
      }
      fs::remove_all(reserve, erreur);
      KELLog::Signaler(Format("TRestaure : restauration interrompue %s (%s)", aDefaire ? "défaite" : "nettoyée",
                              reserve.string()));
    }
    if (verrou >= 0) ::close(verrou);
  }
  return defaite;
}

void TRestaure::ValiderRestauration() {
  if (FRemplacements) FRemplacements->Liberer(false);
  FRemplacements.reset();
}

void TRestaure::AnnulerRestauration() {
  if (FRemplacements) FRemplacements->Liberer(true);
  FRemplacements.reset();
}

}  // namespace kel
