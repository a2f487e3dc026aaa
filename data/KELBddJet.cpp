// The Jet side of the procedural data API: database objects on Jet files, the DAO engine, compaction.
#include "data/KELBddJet.h"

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

void Copier(const std::string& Source, const std::string& Cible) {
  std::error_code ec;
  if (!fs::copy_file(Source, Cible, fs::copy_options::overwrite_existing, ec) || ec) {
    throw EDatabaseError(Format("Erreur : copie du fichier \"%s\" en fichier \"%s\" impossible !", NomFichier(Source),
                                NomFichier(Cible)));
  }
}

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

  // A program holding the lock file still uses the database; a lock file nobody holds is a leftover.
  if (fs::exists(ldb)) {
    std::error_code ec;
    if (TVerrouLdb::EstVerrouille(base) || !fs::remove(ldb, ec)) throw EDatabaseError(verrouillee);
  }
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
    Copier(cible, base);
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
