// The Jet side of the procedural data API: database objects on Jet files, the DAO engine, compaction.
#include "data/KELBddJet.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <filesystem>

#include "data/KELDALOutils.h"
#include "data/TMoteurDAO.h"
#include "data/engines/KELAdoBdd.h"
#include "data/engines/TKELMoteurJet.h"
#include "data/memtable/DataSetTypes.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELSysteme.h"
#include "foundation/Conversions.h"
#include "foundation/log/U_KELLog.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

std::string& FormatEnVigueur() {
  static std::string format = FormatConnexionJetDefaut;
  return format;
}

KELBddJet::TFabriqueDAO& Fabrique() {
  static KELBddJet::TFabriqueDAO fabrique;
  return fabrique;
}

std::unique_ptr<TMoteurDAO> CreerObjetDAO(const std::string& ProgID) {
  if (Fabrique()) return Fabrique()(ProgID);
  return std::make_unique<TMoteurDAO>(ProgID);
}

}  // namespace

std::string FormatConnexionJet() { return FormatEnVigueur(); }

void DefinirFormatConnexionJet(const std::string& Valeur) { FormatEnVigueur() = Valeur; }

std::unique_ptr<TKELDataBase> KELBddJet::CreerConnexion(const std::string& SrcConnexion,
                                                        const std::string& MdpConnexion, const std::string& RepBase,
                                                        const std::string& NomFicStruct, bool Connecter) {
  auto base = std::make_unique<TKELDataBase>();
  base->SetRepertoireStructure(RepBase);
  base->CreerMoteur(TTypeMoteurKEL::Jet(), SrcConnexion, MdpConnexion);
  base->SetNomFichierStruct(NomFicStruct.empty()
                                ? Format("DB_%s.STRUCT", dal::NomSansRepertoireNiExtension(SrcConnexion))
                                : NomFicStruct);
  if (Connecter) base->SetConnected(true);
  return base;
}

std::unique_ptr<TMoteurDAO> KELBddJet::CreerMoteur() {
  try {
    std::unique_ptr<TMoteurDAO> moteur = CreerObjetDAO(
        FormatConnexionJet().find(FormatConnexionJetDefaut) != std::string::npos ? "DAO.DBEngine.36"
                                                                                 : "DAO.DBEngine.120");
    if (KELSysteme::EstExecutionMSIX()) {
      moteur->SetSystemDB(dal::Joindre(KELChemin::GetCheminTempUtilisateur(), "system.mdw"));
    }
    return moteur;
  } catch (const std::exception&) {
  }
  for (const char* progID : {"DAO.DBEngine.35", "DAO.DBEngine"}) {
    try {
      return CreerObjetDAO(progID);
    } catch (const std::exception&) {
    }
  }
  throw EDatabaseError("DAO non accessible !");
}

void KELBddJet::DefinirFabriqueDAO(TFabriqueDAO Valeur) { Fabrique() = std::move(Valeur); }

// ---- Compaction ---------------------------------------------------------------------------------------------

namespace {

namespace fs = std::filesystem;

std::string AvecExtension(const std::string& Fichier, const char* Extension) {
  fs::path chemin(Fichier);
  chemin.replace_extension(Extension);
  return chemin.string();
}

std::string NomFichier(const std::string& Chemin) { return fs::path(Chemin).filename().string(); }

std::string MessageCopie(const std::string& Source, const std::string& Cible) {
  return Format("Erreur : copie du fichier \"%s\" en fichier \"%s\" impossible !", NomFichier(Source),
                NomFichier(Cible));
}

void Copier(const std::string& Source, const std::string& Cible) {
  std::error_code ec;
  if (!fs::copy_file(Source, Cible, fs::copy_options::overwrite_existing, ec) || ec) {
    throw EDatabaseError(MessageCopie(Source, Cible));
  }
}

// Replaces Cible by a complete copy of Source: written beside it under a temporary name, synced, then
// renamed over it in one step, so that a stop at any moment (a kill, a power cut, a full disk) leaves either
// the old file or the new one, whole. The copy keeps the owner and permissions of the file it replaces. On
// failure the temporary file is removed, Cible is left as it was and the copy message is raised.
void Remplacer(const std::string& Source, const std::string& Cible) {
  std::error_code ec;
  // A link to the database is kept: its target is replaced.
  fs::path reel = Cible;
  if (fs::is_symlink(reel, ec)) reel = fs::canonical(Cible, ec);
  if (ec) throw EDatabaseError(MessageCopie(Source, Cible));
  const std::string temporaire = reel.string() + ".compactage";
  fs::remove(temporaire, ec);
  struct stat actuel {};
  const bool connu = ::stat(reel.c_str(), &actuel) == 0;

  const int source = ::open(Source.c_str(), O_RDONLY | O_CLOEXEC);
  const int copie =
      source < 0 ? -1 : ::open(temporaire.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  bool ok = source >= 0 && copie >= 0;
  char tampon[1 << 16];
  while (ok) {
    const ssize_t lus = ::read(source, tampon, sizeof tampon);
    if (lus < 0 && errno == EINTR) continue;
    if (lus <= 0) {
      ok = lus == 0;
      break;
    }
    for (ssize_t ecrits = 0; ok && ecrits < lus;) {
      const ssize_t n = ::write(copie, tampon + ecrits, static_cast<size_t>(lus - ecrits));
      if (n < 0 && errno == EINTR) continue;
      ok = n > 0;
      if (ok) ecrits += n;
    }
  }
  if (ok && connu) {
    (void)!::fchown(copie, actuel.st_uid, actuel.st_gid);
    ok = ::fchmod(copie, actuel.st_mode & 07777) == 0;
  }
  ok = ok && ::fsync(copie) == 0;
  if (copie >= 0) ok = ::close(copie) == 0 && ok;
  if (source >= 0) ::close(source);
  ok = ok && ::rename(temporaire.c_str(), reel.c_str()) == 0;
  if (!ok) {
    fs::remove(temporaire, ec);
    throw EDatabaseError(MessageCopie(Source, Cible));
  }
  // The new name is made durable with its folder.
  const fs::path parent = reel.parent_path().empty() ? fs::path(".") : reel.parent_path();
  const int dossier = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dossier >= 0) {
    ::fsync(dossier);
    ::close(dossier);
  }
}

// The ".ldb" lock of a database held alone for the whole compaction: a program opening the file meanwhile
// waits for the compaction to end, and the lock-file tests of other programs find the file in use. The lock
// file is removed when the compaction lets it go.
class TVerrouCompactage {
public:
  TVerrouCompactage() = default;
  TVerrouCompactage(const TVerrouCompactage&) = delete;
  TVerrouCompactage& operator=(const TVerrouCompactage&) = delete;
  ~TVerrouCompactage() {
    if (FDescripteur < 0) return;
    ::unlink(FChemin.c_str());
    ::close(FDescripteur);
  }

  // False when a program holds the lock file, or when it exists and cannot be opened. A folder that refuses
  // a new lock file is left to the copies, which fail there with their own message.
  bool Prendre(const std::string& Chemin) {
    for (int essai = 0; essai < 10; ++essai) {
      int fd = ::open(Chemin.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
      if (fd < 0) fd = ::open(Chemin.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) return !fs::exists(Chemin);
      if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
      }
      // The last holder may have removed the file between our open and our lock: the lock must be on the file
      // that bears the name.
      struct stat ouvert {}, nomme {};
      if (::fstat(fd, &ouvert) == 0 && ::stat(Chemin.c_str(), &nomme) == 0 && ouvert.st_ino == nomme.st_ino &&
          ouvert.st_dev == nomme.st_dev) {
        FDescripteur = fd;
        FChemin = Chemin;
        return true;
      }
      ::close(fd);
    }
    return false;
  }

private:
  int FDescripteur = -1;
  std::string FChemin;
};

// The write-ahead log a program left beside the file when it stopped is put into the file first: the copies
// are then complete, and no stale log can later be applied to the compacted file.
void IntegrerJournal(const std::string& Fichier) {
  if (!fs::exists(Fichier + "-wal")) return;
  try {
    TLiteConnection connexion;
    connexion.SetDatabase(Fichier);
    connexion.Connect();
    connexion.Disconnect();
  } catch (const std::exception& e) {
    KELLog::Ecrire("KELBddJet.CompacterBase", MessageException(e));
  }
}

void ReduireTableVersion(TKELDataBase& Base, TKELMoteurJet& Moteur, const std::string& MotDePasse) {
  try {
    if (!MotDePasse.empty()) {
      Base.SetConnected(false);
      Moteur.SetMotDePasse(MotDePasse);
    }
    Base.SetConnected(true);
    const std::string table = Base.NomTableVersion();
    TADOConnection* connexion = Moteur.ConnexionADO();
    if (connexion != nullptr && KELAdoBdd::ExisteTable(*connexion, table) &&
        KELAdoBdd::CompterNbEnregTable(*connexion, table) > 1) {
      const Variant maximum =
          KELAdoBdd::CreerRequete(*connexion, "SELECT MAX(VER_NUM) AS MAX_NUM FROM " + table, true)->FieldByName("MAX_NUM");
      // Only a number is kept as the highest version: a text's maximum is its last in text order, and the rows
      // rewritten from anything else would leave the dossier at version 0.
      int64_t numero = 0;
      if (maximum.Est<int64_t>()) {
        numero = maximum.Lire<int64_t>();
      } else if (maximum.Est<double>() && maximum.Lire<double>() == std::floor(maximum.Lire<double>())) {
        numero = static_cast<int64_t>(maximum.Lire<double>());
      } else {
        throw TKELDALException::CreateFmt("Numéro de version illisible dans la table \"%s\" : table conservée.", table);
      }
      Base.DebutBlocTransactionnel(false);
      try {
        Base.Executer("DELETE * FROM " + table);
        Base.Executer(Format("INSERT INTO %s (VER_NUM) VALUES (%d)", table, numero));
      } catch (...) {
        Base.AnnulerBlocTransactionnel();
        throw;
      }
      Base.FinBlocTransactionnel();
    }
  } catch (const std::exception& e) {
    KELLog::Signaler(MessageException(e));
  }
  try {
    Base.SetConnected(false);
  } catch (const std::exception& e) {
    KELLog::Signaler(MessageException(e));
  }
}

}  // namespace

void KELBddJet::CompacterBase(const std::string& NomFichierBase, const std::string& MotDePasse) {
  const std::string base = dal::CheminLocal(NomFichierBase);
  const std::string aer = AvecExtension(base, ".AER");
  const std::string aok = AvecExtension(base, ".AOK");
  const std::string ldb = TVerrouLdb::NomFichier(base);
  const std::string verrouillee = Format("Erreur : compactage impossible : la base %s est verrouillée !", base);
  // The store has no encryption: a password-protected file is refused before anything is copied.
  if (!MotDePasse.empty()) throw EDatabaseError(TADOConnection::MessageMotDePasse(base));

  // A program holding the lock file still uses the database; a lock file nobody holds is a leftover, taken
  // over. The lock is then held until the database file is replaced, so that nobody opens it meanwhile.
  TVerrouCompactage verrou;
  if (!verrou.Prendre(ldb)) throw EDatabaseError(verrouillee);
  const std::string nomDossier = "CompactageKEL" + FormatDateTime("yyyymmdd", Now()) + "_" + FormatDateTime("hhnnsszzz", Now());
  const std::string dossier = KELChemin::GetCheminTempUtilisateur() + "/" + nomDossier;
  {
    std::error_code ec;
    if (!fs::is_directory(dossier) && !fs::create_directories(dossier, ec)) {
      throw EDatabaseError(
          Format("Erreur : compactage impossible ! (Impossible de créer le répertoire temporaire \"%s\")", nomDossier));
    }
  }
  // The working folder is emptied in every case (the folder itself stays).
  struct TVidage {
    const std::string& Dossier;
    ~TVidage() {
      std::error_code ec;
      for (const auto& entree : fs::directory_iterator(Dossier, ec)) {
        if (entree.is_regular_file(ec)) fs::remove(entree.path(), ec);
      }
    }
  } vidage{dossier};
  const std::string cible = dossier + "/" + NomFichier(aok);
  {
    std::error_code ec;
    if (fs::exists(cible) && !fs::remove(cible, ec)) {
      throw EDatabaseError(Format("Erreur : compactage impossible ! (suppression fichier \"%s\" impossible)", cible));
    }
  }
  IntegrerJournal(base);
  Copier(base, aok);

  const std::string connexion = MotDePasse.empty() ? std::string() : ";pwd=" + MotDePasse;
  const std::string cite = "\"" + aok + "\"";
  bool reussi = false;
  std::exception_ptr erreurReparation;
  std::unique_ptr<TMoteurDAO> moteur = CreerMoteur();
  try {
    moteur->CompactDatabase(aok, cible, connexion);
    KELLog::Signaler("Compactage de la base " + cite + " réussi");
    reussi = true;
  } catch (const std::exception&) {
    KELLog::Signaler("Compactage de la base " + cite + " en échec");
    // Released at once: the stand-in lets go of the file when it is released, it needs no grace time.
    moteur.reset();
    try {
      moteur = CreerMoteur();
      moteur->RepairDatabase(aok);
      std::error_code ec;
      fs::remove(cible, ec);
      moteur->CompactDatabase(aok, cible, connexion);
      KELLog::Signaler("Réparation puis compactage de la base " + cite + " réussi");
      reussi = true;
    } catch (...) {
      erreurReparation = std::current_exception();
    }
  }
  moteur.reset();
  if (reussi) {
    Copier(cible, aok);
    Remplacer(cible, base);
  } else {
    KELLog::Signaler("Echec de réparation puis compactage de la base " + cite);
    std::error_code ec;
    if (fs::exists(aer)) {
      fs::remove(aok, ec);
    } else {
      fs::rename(aok, aer, ec);
      if (ec) {
        throw EDatabaseError(Format("Erreur : renommage du fichier \"%s\" en fichier \"%s\" impossible !", aok, aer));
      }
    }
  }
  if (erreurReparation) std::rethrow_exception(erreurReparation);
}

void KELBddJet::CompacterBase(TKELDataBase& Base, const std::string& MotDePasse) {
  auto* moteur = dynamic_cast<TKELMoteurJet*>(Base.Moteur());
  if (moteur == nullptr) throw EInvalidCast("Transtypage de classe incorrect");
  const bool connectee = Base.Connected();
  Base.SetConnected(false);
  try {
    CompacterBase(moteur->Source(), MotDePasse);
    ReduireTableVersion(Base, *moteur, MotDePasse);
  } catch (...) {
    if (connectee) Base.SetConnected(true);
    throw;
  }
  if (connectee) Base.SetConnected(true);
}

bool KELBddJet::CompacterBaseAvecAttente(TKELDataBase& Base, const std::string& MotDePasse) {
  bool reussi = false;
  try {
    auto* moteur = dynamic_cast<TKELMoteurJet*>(Base.Moteur());
    TAttente attente;
    attente.SetTexte(Format("Compactage de la base \"%s\"...", NomFichier(moteur != nullptr ? moteur->Source() : "")));
    attente.SurTraitement = [&](TAttente*) {
      reussi = true;
      try {
        CompacterBase(Base, MotDePasse);
      } catch (const std::exception& e) {
        reussi = false;
        KELLog::Signaler(MessageException(e));
      }
    };
    attente.Executer();
  } catch (const std::exception& e) {
    reussi = false;
    KELLog::Signaler(MessageException(e));
  }
  return reussi;
}

}  // namespace kel
