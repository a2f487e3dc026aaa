// The private folders of a restore's extraction (see U_RestaureReserves.h).
#include "integration/sauvegarde/U_RestaureReserves.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"
#include "data/TMoteurDAO.h"

namespace kel {

namespace fs = std::filesystem;

namespace {

constexpr const char* PrefixeReserve = ".~kelrestaure-";
constexpr const char* FichierVerrou = ".verrou";
constexpr const char* FichierEnCours = ".remplacement-en-cours";
constexpr const char* FichierAjoutes = ".ajoutes";
constexpr const char* FichierCommuns = ".communs";
constexpr const char* DossierAnciens = "anciens";
constexpr const char* FichierGardeEnCours = ".garde.tmp";

constexpr const char* FichierRemis = ".remis";

// A line of the program's log that cannot be written (a full disk) does not stop files being put back.
void Signaler(const std::string& Ligne) {
  try {
    KELLog::Signaler(Ligne);
  } catch (const std::exception&) {
  }
}

// The files the store's engine and the schema update leave beside a base, which belong to it: its log, its
// shared memory, its journal and, for an accounting-style base, the update's safety copy (put back over the
// base by the next opening). Played or put back over another file of the same name, they would damage it.
std::vector<std::string> Compagnons(const std::string& Nom) {
  std::vector<std::string> c{Nom + "-wal", Nom + "-shm", Nom + "-journal"};
  if (UpperCase(fs::path(Nom).extension().string()) == ".MDB") {
    const std::string copie = fs::path(Nom).stem().string() + ".SAVMAJ";
    for (const std::string& f : {copie, copie + ".tmp"})
      for (const char* fin : {"", "-wal", "-shm", "-journal"}) c.push_back(f + fin);
  }
  return c;
}

bool EstCompagnon(const std::string& Nom) {
  const std::string n = UpperCase(Nom);
  for (const char* fin : {"-WAL", "-SHM", "-JOURNAL", ".SAVMAJ", ".SAVMAJ.TMP"})
    if (n.ends_with(fin)) return true;
  return false;
}

// The files a private folder kept go back into Dossier, the ones the restore added go; as far as it can. The
// companions of a restored file go with it, before the kept file comes back with its own: the bases a kept
// file replaces, noted in the folder first, are checked by VerifierRemis before the folder goes. Done again
// after a kill half-way, it ends the same: a kept base is put back before its companions, and the companions
// beside it are removed only while it is still kept.
void RemettreEnPlace(const fs::path& Dossier, const fs::path& Reserve) {
  std::error_code ec;
  {
    std::ifstream ajoutes(Reserve / FichierAjoutes);
    for (std::string nom; std::getline(ajoutes, nom);) {
      if (nom.empty()) continue;
      fs::remove(Dossier / nom, ec);
      for (const std::string& c : Compagnons(nom)) fs::remove(Dossier / c, ec);
    }
  }
  std::vector<std::string> gardes, compagnons;
  for (fs::directory_iterator it(Reserve / DossierAnciens, ec), fin; !ec && it != fin; it.increment(ec)) {
    const std::string nom = it->path().filename().string();
    (EstCompagnon(nom) ? compagnons : gardes).push_back(nom);
  }
  {
    std::ofstream remis(Reserve / FichierRemis, std::ios::app);
    for (const std::string& nom : gardes) remis << nom << "\n";
  }
  for (const std::string& nom : gardes)
    for (const std::string& c : Compagnons(nom)) fs::remove(Dossier / c, ec);
  for (const std::vector<std::string>* liste : {&gardes, &compagnons}) {
    for (const std::string& nom : *liste) {
      std::error_code erreur;
      fs::rename(Reserve / DossierAnciens / nom, Dossier / nom, erreur);
      if (erreur)
        Signaler("TRestaure : le fichier \"" + (Dossier / nom).string() + "\" n'a pas pu être remis en place : " +
                 erreur.message());
    }
  }
}

// The bases RemettreEnPlace put back opened and checked by the store: the first one that does not open or does not
// pass, with why; empty when all do (the private folder may then go).
std::string VerifierRemis(const fs::path& Dossier, const fs::path& Reserve) {
  std::ifstream remis(Reserve / FichierRemis);
  TMoteurDAO moteur("DAO.DBEngine.36");
  for (std::string nom; std::getline(remis, nom);) {
    const std::string n = UpperCase(nom);
    if (!n.ends_with(".MDB") && !n.ends_with(".DB")) continue;
    const fs::path base = Dossier / nom;
    std::error_code ec;
    if (!fs::exists(base, ec)) return Format("La base \"%s\" n'a pas été remise en place.", base.string());
    std::string verdict;
    try {
      verdict = moteur.VerifierIntegrite(base.string());
    } catch (const std::exception& e) {
      // No base the store can open (another program's file, or not a base at all): it does not pass either.
      return Format("La base \"%s\" remise en place ne peut pas être ouverte : %s", base.string(), MessageException(e));
    }
    if (!verdict.empty()) return Format("La base \"%s\" remise en place est endommagée : %s", base.string(), verdict);
  }
  return std::string();
}

// The companions of Cible (Compagnons) kept beside it in the reserve, so that no file put in its place meets
// them. EGestion when one cannot be.
void GarderCompagnons(const fs::path& Anciens, const fs::path& Cible) {
  for (const std::string& c : Compagnons(Cible.filename().string())) {
    const fs::path compagnon = Cible.parent_path() / c;
    std::error_code ec;
    if (!fs::exists(compagnon, ec) || fs::exists(Anciens / c, ec)) continue;
    fs::rename(compagnon, Anciens / c, ec);
    if (ec)
      throw EGestion(Format("Impossible de conserver le fichier \"%s\" avant de le remplacer : %s", compagnon.string(),
                            ec.message()));
  }
}

void LierOuCopier(const fs::path& Fichier, const fs::path& Copie, std::error_code& Erreur) {
  fs::create_hard_link(Fichier, Copie, Erreur);
  if (!Erreur) return;
  Erreur.clear();
  fs::copy_file(Fichier, Copie, Erreur);
}

TConservationFichierRestaure& ConservationFichier() {
  static TConservationFichierRestaure conservation;
  return conservation;
}

}  // namespace

void DefinirConservationFichierRestaure(TConservationFichierRestaure Conservation) {
  ConservationFichier() = std::move(Conservation);
}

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
    // What a base of that name left (its log with nothing to play it into) is no file of the new one.
    GarderCompagnons(Reserve.Chemin / DossierAnciens, Cible);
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
  GarderCompagnons(Reserve.Chemin / DossierAnciens, Cible);
  // Made under a name of the reserve's own, then moved among the kept files whole: a copy stopped half-way never
  // lies where undoing the restore would put it back over the file.
  const fs::path provisoire = Reserve.Chemin / FichierGardeEnCours;
  fs::remove(provisoire, ec);
  ec.clear();
  (ConservationFichier() ? ConservationFichier() : LierOuCopier)(Cible, provisoire, ec);
  if (!ec) fs::rename(provisoire, ancien, ec);
  if (ec) {
    std::error_code ignoree;
    fs::remove(provisoire, ignoree);
    throw EGestion(Format("Impossible de conserver le fichier \"%s\" avant de le remplacer : %s", Cible.string(),
                          ec.message()));
  }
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
    std::string verdict;
    if (Annuler) {
      RemettreEnPlace(r.Dossier, r.Chemin);
      verdict = VerifierRemis(r.Dossier, r.Chemin);
    }
    std::error_code ec;
    // A base that does not pass keeps the folder, which the next run finds again.
    if (verdict.empty()) fs::remove_all(r.Chemin, ec);
    else Signaler("TRestaure : " + verdict + " (" + r.Chemin.string() + ")");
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
        // The folder stays until the bases put back pass the store's check: nothing kept goes before.
        if (const std::string verdict = VerifierRemis(Dossier, reserve); !verdict.empty()) {
          if (verrou >= 0) ::close(verrou);
          throw EGestion(Format("La restauration interrompue du dossier \"%s\" n'a pas pu être défaite : %s Les "
                                "fichiers gardés restent dans \"%s\".",
                                Dossier, verdict, reserve.string()));
        }
      }
      fs::remove_all(reserve, erreur);
      Signaler(Format("TRestaure : restauration interrompue %s (%s)", aDefaire ? "défaite" : "nettoyée",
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
