// The database initialisation and the name and version rules it shares. See the header for the Linux
// stand-ins (paths kept in their case, held SQLite copies, the services of parts built elsewhere).
#include "dossier/U_UtilsGestionInitBDD.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <utility>

#include "data/KELBdd.h"
#include "data/KELBddJet.h"
#include "data/U_KELDAL.h"
#include "data/U_KELGestionBdd.h"
#include "data/U_KELQuery.h"
#include "data/engines/TKELMoteurJet.h"
#include "data/engines/TKELMoteurMySQL.h"
#include "data/engines/TKELMoteurSQLite.h"
#include "data/remote/IServiceComptabilite.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DossiersSQL.h"
#include "dossier/OutilsDossierInternes.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFichier.h"
#include "foundation/KELParametre.h"
#include "foundation/KELSysteme.h"
#include "foundation/log/U_ErreurInattendue.h"
#include "foundation/log/U_KELLog.h"
#include "platformlink/composant/U_DialogueQuibClientFabrique.h"

namespace kel {

namespace {

namespace fs = std::filesystem;

const char* const MethodeTraceInitBDD = "InitBDD()";

// Process-wide state: flags only go from unset to set.
struct TEtatInitBDD {
  bool ConnexionJetInstallee = false;
  std::set<std::string> AliasCompares;
  bool AvertissementStructure = false;
  bool AvertissementAccesEntreprise = false;
};
TEtatInitBDD& EtatInitBDD() {
  static TEtatInitBDD etat;
  return etat;
}

TServicesInitBDD& ServicesInitBDD() {
  static TServicesInitBDD services;
  return services;
}

// The company's login to the web platform, installed by the programs that link it.
std::function<void()>& ConnexionAccesEntreprise() {
  static std::function<void()> connexion;
  return connexion;
}

// Without services set by the caller: the commons data module's open firm, dossier and company access.
bool AccesClientEnCours() {
  return ServicesInitBDD().ModeAccesClient ? ServicesInitBDD().ModeAccesClient() : DataModuleBDDCommun().ModeAccesClient();
}
std::string CabinetEnCours() {
  return ServicesInitBDD().CodeCabinetEnCours ? ServicesInitBDD().CodeCabinetEnCours() : kel::CodeCabinetEnCours();
}
std::string DossierEnCours() {
  return ServicesInitBDD().CodeDossierEnCours ? ServicesInitBDD().CodeDossierEnCours() : kel::CodeDossierEnCours();
}
// The SQL system account every MySQL database is reached with: the commons data module's, which the login
// fetched or the parameter line gives; an empty account would make every server refuse the connection.
TCompteSysteme CompteSystemeEnCours() {
  return ServicesInitBDD().CompteSysteme ? ServicesInitBDD().CompteSysteme() : ConnexionCollaborateur().CompteSysteme();
}

// A base opened for no dossier in particular is a file given by its path (a copy, a working file): it is
// never looked for on the dossier server.
bool BaseDossierSurServeurInitBDD(const std::string& Nom, const std::string& CodeDossier) {
  return !CodeDossier.empty() && BaseDossierSurServeur(Nom, CodeDossier);
}


bool Supprimer(const std::string& Chemin) {
  std::error_code ec;
  return fs::remove(Chemin, ec) || !fs::exists(Chemin, ec);
}

using outils_dossier::NomFichier;

std::string Extension(const std::string& Chemin) {
  const std::string nom = NomFichier(Chemin);
  const size_t point = nom.find_last_of('.');
  return point == std::string::npos ? std::string() : nom.substr(point);
}

std::string AvecExtension(const std::string& Chemin, const std::string& Ext) {
  const std::string ext = Extension(Chemin);
  return Chemin.substr(0, Chemin.size() - ext.size()) + Ext;
}

// Engine classes accepted by the initialisation.
enum class TGenre { Aucun, Jet, MySQL, SQLite, WebService };
TGenre Genre(TKELDAL* Moteur) {
  if (dynamic_cast<TKELMoteurJet*>(Moteur)) return TGenre::Jet;
  if (dynamic_cast<TKELMoteurMySQL*>(Moteur)) return TGenre::MySQL;
  if (dynamic_cast<TKELMoteurSQLite*>(Moteur)) return TGenre::SQLite;
  if (dynamic_cast<IKELMoteurWebService*>(Moteur)) return TGenre::WebService;
  return TGenre::Aucun;
}

// A web-service engine whose server is MySQL (asked only of a connected engine).
bool WebServiceSurMySQL(TKELDAL* Moteur) {
  auto* web = dynamic_cast<IKELMoteurWebService*>(Moteur);
  return web != nullptr && web->GetConnecte() && web->GetBaseMySQL();
}

// Version tables of the MySQL schemas carry the base's suffix.
bool VersionSuffixee(TKELDAL* Moteur) { return Genre(Moteur) == TGenre::MySQL || WebServiceSurMySQL(Moteur); }

// Step 2: an engine left from an earlier initialisation is let go when it points at another database.
void LibererMoteurEtranger(TKELDataBase& Base, const std::string& Fichier, const std::string& SchemaAttendu) {
  if (Base.Connected() || Base.Moteur() == nullptr) return;
  TKELDAL* moteur = Base.Moteur();
  bool etranger = false;
  if (auto* jet = dynamic_cast<TKELMoteurJet*>(moteur))
    etranger = !jet->Source().empty() && UpperCase(jet->Source()) != UpperCase(Fichier);
  else if (auto* lite = dynamic_cast<TKELMoteurSQLite*>(moteur))
    etranger = !lite->Source().empty() && UpperCase(lite->Source()) != UpperCase(Fichier);
  else if (auto* mysql = dynamic_cast<TKELMoteurMySQL*>(moteur))
    etranger = !mysql->NomBaseDeDonnees().empty() && mysql->NomBaseDeDonnees() != SchemaAttendu;
  if (etranger) Base.SetMoteur(nullptr);
}

// Step 3: the engine class a database gets when it has none.
TTypeMoteurKEL ChoisirMoteur(const std::string& Nom, const std::string& CodeDossier) {
  if (Nom == "C_PLAQVR" || Nom == "C_GRVR") return TTypeMoteurKEL::SQLite();
  if (Nom == "C_PAIEVR") return TTypeMoteurKEL::Jet();
  const TParametrageCommun& p = ParametrageCommun();
  const bool dossier = !Nom.empty() && Nom[0] == 'D';
  TTypeMoteurKEL type = TKELDataBase::ObtenirTypeMoteur(dossier ? p.AdrSrvDossiers : p.AdrSrvDonnees);
  if (dossier && type.Genre() == gmMySQL &&
      !(ServicesInitBDD().BaseDossierSurServeur ? ServicesInitBDD().BaseDossierSurServeur(Nom, CodeDossier)
                                         : BaseDossierSurServeurInitBDD(Nom, CodeDossier)))
    type = TTypeMoteurKEL::Jet();
  return type;
}

std::mutex& MutexCopiesDuProgramme() {
  static std::mutex m;
  return m;
}
// The copies this program handed out (PreparerBaseLivree): held by it, whatever their logs say.
std::set<std::string>& CopiesDuProgramme() {
  static std::set<std::string> copies;
  return copies;
}

// Another program has a connection on the SQLite base Chemin: each connection in write-ahead mode keeps a lock on the
// base's shared-memory file while it is open, which the system drops with the program, however it ends. (Only a file
// this program does not hold is opened here: closing it would drop this program's own locks on it.)
bool TenueParUnAutreProgramme(const std::string& Chemin) {
  const int fd = ::open((Chemin + "-shm").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct flock verrou {};
  verrou.l_type = F_WRLCK;
  verrou.l_whence = SEEK_SET;
  const bool tenue = ::fcntl(fd, F_GETLK, &verrou) == 0 && verrou.l_type != F_UNLCK;
  ::close(fd);
  return tenue;
}

// A SQLite copy held by a connection keeps its write-ahead log beside it; logs no connection holds were left by a
// program killed with the copy open, and the copy is free.
bool CopieTenue(const std::string& Chemin) {
  if (!KELFichier::Existe(Chemin + "-wal") && !KELFichier::Existe(Chemin + "-shm")) return false;
  std::lock_guard<std::mutex> garde(MutexCopiesDuProgramme());
  return CopiesDuProgramme().count(Chemin) != 0 || TenueParUnAutreProgramme(Chemin);
}

// Step 7.2: a SQLite copy is renewed at every initialisation; when the copy is held, the next free name
// among _0 .. _9 is taken.
std::string LibererCopieSQLite(const std::string& Copie) {
  auto liberer = [](const std::string& chemin) {
    if (CopieTenue(chemin)) return false;
    // The logs of a killed program's connection go before the copy: a copy made afresh would take them in.
    for (const char* journal : {"-wal", "-shm", "-journal"})
      if (KELFichier::Existe(chemin + journal) && !Supprimer(chemin + journal)) return false;
    if (!KELFichier::Existe(chemin)) return true;
    if (!Supprimer(chemin)) return false;
    KELLog::Ecrire(MethodeTraceInitBDD, Format("Suppression du fichier %s", chemin));
    return true;
  };
  if (liberer(Copie)) return Copie;
  const std::string ext = Extension(Copie);
  const std::string sansExt = Copie.substr(0, Copie.size() - ext.size());
  for (int i = 0; i <= 9; ++i) {
    const std::string candidat = sansExt + "_" + std::to_string(i) + ext;
    if (liberer(candidat)) return candidat;
  }
  throw EDivers(Format("Impossible de copier le fichier %s (%d tentatives)", sansExt, 10), false);
}

// Step 7's lock: the per-user copies of the delivered bases are made, and then opened, by one program of the
// user at a time, so that no run deletes or overwrites a copy another has just made and not opened yet (a
// copy held open is left alone, see LibererCopieSQLite). An advisory lock on a file of the per-user folder,
// taken once per process (the openings of a process may nest), given back when the base is open.
class TVerrouCopiesLivrees {
public:
  TVerrouCopiesLivrees() {
    std::lock_guard<std::recursive_mutex> garde(Mutex());
    if (Profondeur()++ > 0) return;
    const std::string chemin = RepertoireAppDataUtilisateur(true) + "/.~kel-copies-livrees.verrou";
    Fd() = ::open(chemin.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (Fd() < 0) return;  // no lock to be had: the copy is made as before
    // Another program of the user copies a delivered base for a few tenths of a second at most: waited for a
    // while, then the run goes on without the lock rather than hang behind a program that hangs.
    for (int essai = 0; essai < 600 && ::flock(Fd(), LOCK_EX | LOCK_NB) != 0; ++essai) ::usleep(50000);
  }
  ~TVerrouCopiesLivrees() {
    std::lock_guard<std::recursive_mutex> garde(Mutex());
    if (--Profondeur() > 0 || Fd() < 0) return;
    ::close(Fd());
    Fd() = -1;
  }
  TVerrouCopiesLivrees(const TVerrouCopiesLivrees&) = delete;
  TVerrouCopiesLivrees& operator=(const TVerrouCopiesLivrees&) = delete;

private:
  static std::recursive_mutex& Mutex() {
    static std::recursive_mutex m;
    return m;
  }
  static int& Profondeur() {
    static int n = 0;
    return n;
  }
  static int& Fd() {
    static int fd = -1;
    return fd;
  }
};

// Step 7: the per-user copy of a delivered read-only base; the path to open.
std::string PreparerBaseLivree(const std::string& Fichier, bool SQLite) {
  if (KELParametre::Existe("/REPCOMMUNVR=")) return KELParametre::Lire("/REPCOMMUNVR=") + "/" + NomFichier(Fichier);
  if (KELParametre::Existe("/BASEVRLOCALE-")) return Fichier;
  const char* home = std::getenv("HOME");
  const std::string profil = home != nullptr ? home : "";
  if (!profil.empty() && ParametrageCommun().RepCommun.find(profil) != std::string::npos) return Fichier;

  std::string copie = RepertoireAppDataUtilisateur(true) + "/" + NomFichier(Fichier);
  Supprimer(AvecExtension(copie, ".ldb"));
  if (SQLite) {
    copie = LibererCopieSQLite(copie);
    std::lock_guard<std::mutex> garde(MutexCopiesDuProgramme());
    CopiesDuProgramme().insert(copie);
  }
  if (!(KELFichier::Existe(copie) && MD5Fichier(copie) == MD5Fichier(Fichier))) {
    if (KELFichier::Existe(copie)) Supprimer(copie);
    KELLog::Ecrire(MethodeTraceInitBDD, Format("Début de la copie du fichier %s vers %s", Fichier, copie));
    std::error_code ec;
    if (!fs::copy_file(Fichier, copie, fs::copy_options::none, ec)) {
      KELLog::Signaler(Format("Erreur lors de la copie du fichier %s vers %s", Fichier, copie));
      throw EGestion(Format("Impossible de copier le fichier %s vers %s", Fichier, copie));
    }
    KELLog::Signaler(Format("Copie réussi du fichier %s vers %s", Fichier, copie));
  }
  if (UpperCase(copie).find("C_PLAQVR") != std::string::npos) CheminBaseLivreePlaq() = copie;
  if (UpperCase(copie).find("C_GRVR") != std::string::npos) CheminBaseLivreeGuideRev() = copie;
  const std::string source = UpperCase(Fichier);
  if (source.ends_with("VR.MDB"))
    Supprimer(AvecExtension(copie, ".DB"));
  else if (source.ends_with("VR.DB"))
    Supprimer(AvecExtension(copie, ".MDB"));
  return copie;
}

// Step 9: the engine's connection settings.
void ConfigurerMoteur(TKELDataBase& Base, std::string& Fichier, const std::string& Nom, const std::string& MotDePasse,
                      const std::string& CodeCabinet, const std::string& CodeDossier, bool AfficherErreurConnexion) {
  TKELDAL* moteur = Base.Moteur();
  const TParametrageCommun& p = ParametrageCommun();
  TConfigurationMoteur config;
  switch (Genre(moteur)) {
    case TGenre::Jet:
      if (Extension(Fichier).empty()) Fichier = KELFichier::TrouverSansCasse(Fichier + ".MDB");
      config.Source = Fichier;
      config.MotDePasse = MotDePasse;
      break;
    case TGenre::SQLite:
      if (Extension(Fichier).empty()) Fichier = KELFichier::TrouverSansCasse(Fichier + ".DB");
      config.Source = Fichier;
      config.MotDePasse = MotDePasse;
      config.NomBase = "DB_" + Nom;
      break;
    case TGenre::MySQL: {
      if (Trim(p.AdrSrvDonnees).empty()) throw EGestion("Adresse du serveur de données n'a pas été renseignée !");
      ConfigurerServeurMySQL(config, !Nom.empty() && Nom[0] == 'D' ? p.AdrSrvDossiers : p.AdrSrvDonnees);
      config.NomBase = NomBaseMoteur(moteur, Nom, CodeCabinet, CodeDossier);
      break;
    }
    case TGenre::WebService:
      if (Trim(p.AdrSrvDonnees).empty()) throw EGestion("Adresse du serveur de données n'a pas été renseignée !");
      config.Url = p.AdrSrvDonnees;
      config.NomBase = NomBaseMoteur(moteur, Nom, CodeCabinet, CodeDossier);
      config.TypeService = p.TypeService;
      config.AffichageErreurConnexion = AfficherErreurConnexion;
      // Without a session the company logs in first (a failure ends the program); the address then
      // carries the new session.
      if (AccesClientEnCours() && !KELParametre::Existe("/UUID=") && ConnexionAccesEntreprise()) {
        ConnexionAccesEntreprise()();
        config.Url = p.AdrSrvDonnees;
      }
      break;
    case TGenre::Aucun:
      break;
  }
  moteur->Configurer(config);
}

// Step 12 in company-access mode: the program is older than the structures the service expects.
void ControlerVersionAccesEntreprise(TKELDataBase& Base, int32_t Version) {
  const int32_t versionStruct = Base.NumVersionFichierStruct();
  if (!AccesClientEnCours() || Version == 0 || versionStruct == -1 || EtatInitBDD().AvertissementAccesEntreprise) return;
  if (UpperCase(Base.DatabaseName()) == "DB_C_COMMUN" && versionStruct >= 240 && Version < 240) {
    const std::string message =
        "Le logiciel a effectué un changement ponctuel de structure de base de données. Une mise à jour de KEL "
        "Compta doit obligatoirement être installée !\r\nVeuillez contacter votre cabinet comptable.\r\n\r\n"
        "L'application va se fermer !";
    KelMessageDlg::Afficher(message, mtError, mbOKSeul);
    throw EFinProcessus(message, 1);
  }
  if (Version < versionStruct) {
    EtatInitBDD().AvertissementAccesEntreprise = true;
    KelMessageDlg::Afficher(
        "Le logiciel a détecté qu'une mise à jour de KEL Compta est nécessaire afin d'éviter d'éventuels messages "
        "d'erreurs !\r\nVeuillez contacter votre cabinet comptable.",
        mtWarning, mbOKSeul);
  }
}

// The accounting service's connection closed at the operator's choice (its opening marked with the code 12)
// while the database is not connected: the report goes to the platform and the program ends.
void TerminerSiConnexionFermee(TKELDAL* Moteur, const std::exception& Erreur) {
  auto* web = dynamic_cast<IKELMoteurWebService*>(Moteur);
  const auto* ouverture = dynamic_cast<const EOuvertureServiceComptabilite*>(&Erreur);
  if (web == nullptr || web->GetConnecte() || ouverture == nullptr ||
      ouverture->Code() != EOuvertureServiceComptabilite::CodeFermetureDemandee)
    return;
  const std::string message = "Un client à fermé la connexion";
  TErreurInattendue::EnvoyerErreur(EOuvertureServiceComptabilite(message, ouverture->Code()));
  throw EFinProcessus(message, 1);
}

// Step 12: the stored version (the database is opened to read it and closed again).
int32_t LireVersionStockee(TKELDataBase& Base, const std::string& Fichier) {
  TKELDAL* moteur = Base.Moteur();
  try {
    Base.Open();
    if (VersionSuffixee(moteur)) Base.SetNomTableVersion(KELGestionBdd::ObtenirNomTableVersionAvecSuffixe(NomFichier(Fichier)));
    return LireVersionBase(Base.DatabaseName(), Base.NomTableVersion().empty() ? "VERSION" : Base.NomTableVersion());
  } catch (const EFinProcessus&) {
    throw;
  } catch (const std::exception& e) {
    TerminerSiConnexionFermee(moteur, e);
    if (VersionSuffixee(moteur)) {
      Base.SetNomTableVersion(KELGestionBdd::ObtenirNomTableVersionAvecSuffixe(NomFichier(Fichier)));
      return LireVersionBase(Base.DatabaseName(), Base.NomTableVersion());
    }
    throw;
  }
}

// Step 13, MySQL engines: the server schema caught up through the client component.
void RattraperSchemaMySQL(TKELDataBase& Base, const std::string& Nom, const std::string& CodeCabinet,
                          const std::string& CodeDossier) {
  const bool autonome = KELParametre::Existe("/MAJ_AUTONOME");
  std::unique_ptr<TIConnexion> connexion = CreerDialogueQuibClient<TIConnexion>(false);
  if (!connexion) {
    if (!autonome) throw EGestion("Impossible de dialoguer avec Praxova !");
    KELLog::Signaler("Impossible de dialoguer avec Praxova !");
    return;
  }
  const TParametrageCommun& p = ParametrageCommun();
  const std::string serveur = !Nom.empty() && Nom[0] == 'D' ? p.AdrSrvDossiers : p.AdrSrvDonnees;
  const TCompteSysteme compte = CompteSystemeEnCours();
  if (!connexion->ConnectMaintenance(compte.Utilisateur, compte.MotDePasse, serveur)) {
    if (autonome)
      KELLog::Signaler(connexion->MessageErreur());
    else
      KelMessageDlg::Afficher(connexion->MessageErreur(), mtWarning, mbOKSeul);
    KELLog::Ecrire(MethodeTraceInitBDD, "Erreur connexion Quib : " + connexion->MessageErreurComplet());
    return;
  }
  const std::string schema = NomBaseMoteur(Base.Moteur(), Nom, CodeCabinet, CodeDossier);
  const std::string description = RepertoireBase() + "/" + KELGestionBdd::NomFichierDescription(schema);
  if (connexion->MajNecessaire(schema, description) && !connexion->MettreAJourBaseSQL(schema, description, "")) {
    const std::string message =
        Format("Erreur lors de la mise à jour %s !", UpperCase(schema) == "PROD_COMMUN" ? "des communs" : "du dossier") +
        "\r\n\r\n" + connexion->MessageErreurComplet();
    if (!autonome) throw EGestion(message);
    KELLog::Signaler(message);
  }
}

// Step 13, every engine: the versioned script, when it and the data file are delivered.
void MigrerParScript(TKELDataBase& Base, const std::string& Fichier, int32_t Version, const std::string& MotDePasse) {
  std::string nomBase = NomFichier(Fichier);
  if (const size_t mdb = UpperCase(nomBase).find(".MDB"); mdb != std::string::npos)
    nomBase.erase(mdb);
  else if (UpperCase(Extension(nomBase)) == ".DB")
    nomBase.erase(nomBase.size() - 3);
  const std::string script = NomFichierScriptMAJ(nomBase);
  const std::string donnees = RepertoireBase() + "/donnees.ver";
  if (!KELFichier::Existe(script) || !KELFichier::Existe(donnees)) {
    KELLog::Signaler(Format("InitBDD : (%s/%s) non trouvé !", script, donnees));
    return;
  }
  // Without a runner only an older base is refused: one at the script's version has nothing to run.
  if (!ServicesInitBDD().MiseAJourBase && LireVersionDeclaree(script, NomScriptMAJ(nomBase)) > Version) {
    if (Base.Connected()) Base.Close();
    throw EGestion(Format("Mise à jour de la base %s impossible : aucun module de mise à jour n'est installé !", nomBase));
  }
  if (!ServicesInitBDD().MiseAJourBase) return;
  TParametresMiseAJourBase parametres;
  parametres.Base = nomBase;
  parametres.Donnees = donnees;
  parametres.CurrVer = Version;
  parametres.RepBase = fs::path(Fichier).parent_path().string();
  parametres.Mdp = MotDePasse;
  if (Genre(Base.Moteur()) == TGenre::MySQL) {
    parametres.ServeurSQLCommuns = ParametrageCommun().AdrSrvDonnees;
    parametres.ServeurSQLDossiers = ParametrageCommun().AdrSrvDossiers;
  }
  // The base stays open while the runner only finds it up to date; it is closed before the runner works on
  // the file, and when the runner fails.
  parametres.LibererBase = [&Base] {
    if (Base.Connected()) Base.Close();
  };
  try {
    ServicesInitBDD().MiseAJourBase(parametres);
  } catch (...) {
    parametres.LibererBase();
    throw;
  }
}

// Steps 2 to 15 once the database object is known.
void Initialiser(TKELDataBase& Base, std::string Fichier, bool MettreAJour, const std::string& MotDePasse,
                 const std::string& CodeCabinetDonne, const std::string& CodeDossierDonne, bool DepuisInitBDDDossier,
                 bool AfficherErreurConnexion) {
  const std::string nom = UpperCase(dal::NomSansRepertoireNiExtension(Fichier));
  const std::string codeCabinet = CodeCabinetDonne.empty() ? CabinetEnCours() : CodeCabinetDonne;
  const std::string codeDossier = CodeDossierDonne.empty() ? DossierEnCours() : CodeDossierDonne;
  // A file named in another letter case is opened under its real name, never created beside it.
  Fichier = KELFichier::TrouverSansCasse(Fichier);

  if (KELSysteme::EstEnvironnementDeveloppementActif() && nom.find("D_PAIE") != std::string::npos &&
      !DepuisInitBDDDossier)
    KelMessageDlg::Afficher("InitBDD() n'est pas appelée depuis InitBDDDossier() !", mtWarning, mbOKSeul);

  std::string schema;
  if (dynamic_cast<TKELMoteurMySQL*>(Base.Moteur()) != nullptr)
    schema = NomBaseMoteur(Base.Moteur(), nom, codeCabinet, codeDossier);
  LibererMoteurEtranger(Base, Fichier, schema);
  if (Base.Moteur() == nullptr) Base.CreerMoteur(ChoisirMoteur(nom, codeDossier));
  const TGenre genre = Genre(Base.Moteur());
  if (genre == TGenre::Aucun) throw EGestion("Moteur de base de données non supporté !");

  if (genre == TGenre::Jet && !EtatInitBDD().ConnexionJetInstallee) {
    std::string format = FormatConnexionJetDefaut;
    if (KELSysteme::EstExecutionMSIX())
      format += ";Jet OLEDB:System database=\"" + KELChemin::GetCheminTempUtilisateur() + "/system.mdw\"";
    DefinirFormatConnexionJet(format);
    KELLog::Signaler("Connexion JET !");
    EtatInitBDD().ConnexionJetInstallee = true;
    try {
      InitBDD(&Base, Fichier, MettreAJour, MotDePasse);
    } catch (const EGestion&) {
      throw;
    } catch (const EFinProcessus&) {
      throw;
    } catch (const std::exception& e) {
      throw EGestion(MessageException(e));
    }
    return;
  }

  if (!KELFichier::Existe(RepertoireBase() + "/" + Base.NomFichierStruct()))
    Base.SetNomFichierStruct(nom.find("D_PAIE") != std::string::npos ? "DB_D_PAIE" : "DB_" + nom);

  const std::string fichierMaj = UpperCase(Fichier);
  // Held from the copy of a delivered base to its opening.
  std::unique_ptr<TVerrouCopiesLivrees> verrouCopie;
  if (fichierMaj.find("VR.MDB") != std::string::npos || fichierMaj.find("VR.DB") != std::string::npos) {
    verrouCopie = std::make_unique<TVerrouCopiesLivrees>();
    Fichier = PreparerBaseLivree(Fichier, genre == TGenre::SQLite);
  }

  Base.Close();
  Base.SetRepertoireStructure(RepertoireBase());
  ConfigurerMoteur(Base, Fichier, nom, MotDePasse, codeCabinet, codeDossier, AfficherErreurConnexion);

  if ((genre == TGenre::Jet || genre == TGenre::SQLite) && !KELFichier::Existe(Fichier))
    throw EGestion(Format("Fichier \"%s\" absent !", Fichier));

  if (MettreAJour) {
    const std::string moteur = Base.Moteur()->NomMoteur();
    if (nom == "C_COMMUN") KELLog::Signaler(Format("La base %s est de type %s", nom, moteur));
    if (nom == "D_COMPTA") KELLog::Signaler(Format("La base %s du dossier %s est de type %s", nom, codeDossier, moteur));

    const int32_t version = LireVersionStockee(Base, Fichier);
    ControlerVersionAccesEntreprise(Base, version);
    // A file base stays open when no update runs on it (MigrerParScript closes it before the runner):
    // closing and opening it again would only read its structure and schema once more.
    if (genre != TGenre::Jet && genre != TGenre::SQLite) Base.Close();
    if (version != 0 && genre != TGenre::WebService) {
      if (genre == TGenre::MySQL) RattraperSchemaMySQL(Base, nom, codeCabinet, codeDossier);
      MigrerParScript(Base, Fichier, version, MotDePasse);
    }
  }

  try {
    Base.Open();
  } catch (const EFinProcessus&) {
    throw;
  } catch (const std::exception& e) {
    TerminerSiConnexionFermee(Base.Moteur(), e);
    throw;
  }
  ControlerVersionStructures(Base);
  KELLog::Ecrire(MethodeTraceInitBDD, Format("Fin de l'initialisation de la connexion à la base de donnée %s", Base.DatabaseName()));
}

}  // namespace

TCompteSysteme CompteSystemeSQL() { return CompteSystemeEnCours(); }

void ConfigurerServeurMySQL(TConfigurationMoteur& Config, const std::string& Adresse) {
  const size_t deuxPoints = Adresse.find(':');
  Config.Serveur = Adresse.substr(0, deuxPoints);
  int32_t port = 0;
  if (deuxPoints != std::string::npos && TryStrToInt(Adresse.substr(deuxPoints + 1), port)) Config.Port = port;
  const TCompteSysteme compte = CompteSystemeSQL();
  Config.Utilisateur = compte.Utilisateur;
  Config.MotDePasse = compte.MotDePasse;
}

void DefinirServicesInitBDD(TServicesInitBDD Valeur) { ServicesInitBDD() = std::move(Valeur); }
TServicesInitBDD ServicesInitBDDEnCours() { return ServicesInitBDD(); }

void ReinitialiserEtatInitBDD() { EtatInitBDD() = TEtatInitBDD(); }

void DefinirConnexionAccesEntrepriseInitBDD(std::function<void()> Connexion) {
  ConnexionAccesEntreprise() = std::move(Connexion);
}

void DefinirMiseAJourBaseInitBDD(std::function<void(const TParametresMiseAJourBase&)> MiseAJourBase) {
  ServicesInitBDD().MiseAJourBase = std::move(MiseAJourBase);
}

std::string& CheminBaseLivreePlaq() {
  static std::string chemin;
  return chemin;
}

std::string& CheminBaseLivreeGuideRev() {
  static std::string chemin;
  return chemin;
}

TStringList& VersionsStructuresAttendues() {
  static TStringList versions;
  return versions;
}

void InitBDD(TKELDataBase* Base, std::string Fichier, bool MettreAJour, const std::string& MotDePasse,
             const std::string& CodeCabinet, const std::string& CodeDossier, bool DepuisInitBDDDossier,
             bool AfficherErreurConnexion) {
  KELLog::Ecrire(MethodeTraceInitBDD, Format("Début de l'initialisation de la connexion à la base de donnée %s",
                                      Base != nullptr ? Base->DatabaseName() : std::string()));
  if (Base == nullptr) throw EGestion("Base de données n'est pas assignée !");
  try {
    Initialiser(*Base, std::move(Fichier), MettreAJour, MotDePasse, CodeCabinet, CodeDossier, DepuisInitBDDDossier,
                AfficherErreurConnexion);
  } catch (...) {
    Base->Close();
    throw;
  }
}

void InitBDDFichier(TKELDataBase* Base, const std::string& Fichier) { InitBDD(Base, Fichier, true); }

int32_t LireVersionBase(const std::string& NomBase, const std::string& NomTableVersion) {
  if (UpperCase(NomBase) == "DB_TEMP") return 0;
  std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete(NomBase, "SELECT MAX(VER_NUM) AS V FROM " + NomTableVersion);
  TField& champ = requete->FieldByName("V");
  const int32_t version = champ.IsNull() ? 0 : champ.AsInteger();
  if (version == 0)
    KelMessageDlg::Afficher(
        Format("Numéro de version de base de données erroné. Impossible de mettre à jour (%s)", NomBase), mtError,
        mbOKSeul);
  return version;
}

void ControlerVersionStructures(TKELDataBase& Base) {
  const std::string exe = KELSysteme::ObtenirNomExecutable();
  TEtatInitBDD& etat = EtatInitBDD();
  if ((exe != "zozivedid.exe" && exe != "mrvpaie.exe") || etat.AvertissementStructure) return;
  const std::string alias = Base.DatabaseName();
  std::string attendue;
  for (const std::string& ligne : VersionsStructuresAttendues()) {
    const size_t egal = ligne.find('=');
    if (egal != std::string::npos && UpperCase(ligne.substr(0, egal)) == UpperCase(alias)) attendue = Trim(ligne.substr(egal + 1));
  }
  if (attendue.empty() || !etat.AliasCompares.insert(UpperCase(alias)).second) return;
  int32_t versionAttendue = 0;
  if (!TryStrToInt(attendue, versionAttendue) || Base.NumVersionFichierStruct() >= versionAttendue) return;
  etat.AvertissementStructure = true;
  KelMessageDlg::Afficher(
      "Attention ! Les structures de bases de données stockées dans votre répertoire \"Base\" ne correspondent pas à "
      "celles attendues par l'exécutable.\r\nVeuillez repasser la mise à jour afin que ce répertoire soit en "
      "concordance avec vos exécutables.\r\nSi le problème persiste, merci de contacter le service technique.",
      mtWarning, mbOKSeul);
}

std::string NomBaseMoteur(TKELDAL* Moteur, const std::string& Nom, const std::string& CodeCabinet,
                          const std::string& CodeDossier) {
  const TGenre genre = Genre(Moteur);
  if (genre == TGenre::Jet || genre == TGenre::SQLite || genre == TGenre::Aucun) return Nom;
  if (genre == TGenre::MySQL || WebServiceSurMySQL(Moteur)) return KELGestionBddSQL::ObtenirNomSchema(Nom, CodeDossier);

  std::string nom = Nom.substr(0, Nom.find('.'));
  if (!CodeDossier.empty() && !nom.empty() && (nom[0] == 'D' || nom[0] == 'd')) {
    // The service is told that the name is no longer the dossier's own.
    TConfigurationMoteur renomme;
    renomme.NomBaseRenomme = true;
    Moteur->Configurer(renomme);
    return "d_" + CodeCabinet + "_" + CodeDossier + nom.substr(1);
  }
  const std::string& adresse = ParametrageCommun().AdrSrvDonnees;
  const auto nomme = [&](const std::string& hote) { return !hote.empty() && adresse.find(hote) != std::string::npos; };
  if ((nomme(ServicesInitBDD().HoteWeb1) || nomme(ServicesInitBDD().HoteWeb2)) && KELParametre::Existe("/UUID="))
    nom += KELParametre::Lire("/UUID=");
  return nom;
}

std::string NomScriptMAJ(const std::string& NomBase) {
  std::string nom = UpperCase(NomBase);
  if (nom.rfind("C_PLAQ", 0) == 0 && nom != "C_PLAQVR")
    nom = "C_PLAQ";
  else if (nom.rfind("D_PAIE", 0) == 0)
    nom = "D_PAIE";
  return nom;
}

std::string NomFichierScriptMAJ(const std::string& NomBase) { return RepertoireBase() + "/DB_" + NomScriptMAJ(NomBase) + ".ver"; }

int32_t LireVersionDeclaree(const std::string& FichierScript, const std::string& NomScript) {
  const std::string cle = UpperCase(NomScript) + "=";
  for (const std::string& ligne : KELFichier::DecouperLignes(KELFichier::LireFichier(FichierScript))) {
    const std::string compacte = UpperCase(KELChaine::RetirerEspaces(ligne));
    const size_t position = compacte.find(cle);
    if (position == std::string::npos) continue;
    const std::string valeur = compacte.substr(compacte.find('=') + 1, 255);
    return StrToInt(valeur);
  }
  throw EGestion("Fichier script de mise à jour corrompu !");
}

std::string MD5Fichier(const std::string& Fichier) {
  // Hashed straight from a read-only mapping of the file, without copying it into buffers. A file that
  // cannot be opened or mapped (an empty file cannot be) adds no bytes: the result is the digest of empty
  // input. A file over 4 GB is hashed whole.
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> contexte(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  unsigned char empreinte[EVP_MAX_MD_SIZE];
  unsigned int taille = 0;
  if (!contexte || EVP_DigestInit_ex(contexte.get(), EVP_md5(), nullptr) != 1) return std::string();
  const int fd = ::open(KELFichier::TrouverSansCasse(Fichier).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    struct stat infos {};
    if (::fstat(fd, &infos) == 0 && S_ISREG(infos.st_mode) && infos.st_size > 0) {
      const size_t longueur = static_cast<size_t>(infos.st_size);
      void* vue = ::mmap(nullptr, longueur, PROT_READ, MAP_PRIVATE, fd, 0);
      if (vue != MAP_FAILED) {
        ::madvise(vue, longueur, MADV_SEQUENTIAL);
        EVP_DigestUpdate(contexte.get(), vue, longueur);
        ::munmap(vue, longueur);
      }
    }
    ::close(fd);
  }
  if (EVP_DigestFinal_ex(contexte.get(), empreinte, &taille) != 1) return std::string();
  static const char chiffres[] = "0123456789abcdef";
  std::string r;
  for (unsigned int i = 0; i < taille; ++i) {
    r += chiffres[empreinte[i] >> 4];
    r += chiffres[empreinte[i] & 15];
  }
  return r;
}

}  // namespace kel
