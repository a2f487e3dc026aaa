// The database initialisation: the only road by which a database object of the data-access layer gets its
// engine, structure file, connection settings, version check, migration and opening (InitBDD), with the
// name and version questions that share its rules (NomBaseMoteur, LireVersionBase).
//
// Paths: the platform upper-cased the file path on entry; Linux file names keep their case, so the path is
// kept as given (found without regard to case when it does not exist as written) and only the names
// compared here are upper-cased.
//
// Delivered read-only bases ("...VR.MDB", "...VR.DB") are used through a per-user copy in the per-user data
// folder. A copy "cannot be deleted" when a connection holds it: on Linux deleting an open file succeeds,
// so a SQLite copy whose write-ahead log ("-wal" or "-shm") exists is treated as held.
//
// The services of parts not built here are reached through TServicesInitBDD (company-access mode, the SQL
// system account, the dossier-on-server test, the open firm and dossier, the script migration runner); each
// has a safe default. Process-wide flags only go from unset to set and are written on the thread that runs
// the initialisation; background threads call InitBDD on database objects of their own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

class TKELDataBase;
class TKELDAL;
struct TConfigurationMoteur;

// What the script migration runner receives.
struct TParametresMiseAJourBase {
  std::string Base;               // the file name cut at ".MDB"
  std::string Donnees;            // RepertoireBase/donnees.ver
  int32_t CurrVer = 0;            // the stored version
  std::string RepBase;            // the database file's folder
  std::string Mdp;
  std::string ServeurSQLCommuns;  // MySQL only
  std::string ServeurSQLDossiers;
  // Lets the initialisation's connection to the base go: the runner calls it before it works on the file
  // (a Jet file open there is locked against it), not when it finds the base up to date.
  std::function<void()> LibererBase;
};

// The SQL system account the MySQL engines log on with.
struct TCompteSysteme {
  std::string Utilisateur;
  std::string MotDePasse;
};

struct TServicesInitBDD {
  // The company-access mode of the commons (default: the commons data module's).
  std::function<bool()> ModeAccesClient;
  // The SQL system account (default: the collaborator login's, ConnexionCollaborateur().CompteSysteme()).
  std::function<TCompteSysteme()> CompteSysteme;
  // Whether a dossier database lives on the dossier server (default: BaseDossierSurServeur of DossiersSQL.h).
  std::function<bool(const std::string& Nom, const std::string& CodeDossier)> BaseDossierSurServeur;
  // The open firm and dossier (default: the context's).
  std::function<std::string()> CodeCabinetEnCours;
  std::function<std::string()> CodeDossierEnCours;
  // The script migration runner (the program installs it at start-up). Without one, a database older than
  // the version its delivered script declares cannot be brought up to date and InitBDD raises EGestion
  // rather than open it at an older version; one at that version opens.
  std::function<void(const TParametresMiseAJourBase&)> MiseAJourBase;
  // The two hosts of the hosted web platform (no default).
  std::string HoteWeb1;
  std::string HoteWeb2;
};
// Replaces the services (empty members take their defaults).
void DefinirServicesInitBDD(TServicesInitBDD Services);
TServicesInitBDD ServicesInitBDDEnCours();
// The SQL system account the MySQL databases are reached with (the CompteSysteme service or its default).
TCompteSysteme CompteSystemeSQL();
// A MySQL engine's server from "host:port" (the host before the first ":", the port only when the rest is a
// whole number, else the engine's own) and the SQL system account.
void ConfigurerServeurMySQL(TConfigurationMoteur& Config, const std::string& Adresse);
// Forgets what the initialisations of the process have done once (Jet connection installed, structures
// compared, warnings shown), as a new process starts.
void ReinitialiserEtatInitBDD();

// Replaces the migration runner alone, the other services kept.
void DefinirMiseAJourBaseInitBDD(std::function<void(const TParametresMiseAJourBase&)> MiseAJourBase);

// The company-access login run before a web-service engine is configured without "/UUID=" (installed by
// the programs that link it; it ends the program when the login fails). Empty removes it.
void DefinirConnexionAccesEntrepriseInitBDD(std::function<void()> Connexion);

// Where the booklet and revision-guide modules find their delivered base: the per-user copy once made.
std::string& CheminBaseLivreePlaq();
std::string& CheminBaseLivreeGuideRev();

// The structure versions the executable expects: its version information, "<key>=<value>", read at
// start-up (step 30, U_UtilsGestion.h); an entry named after an alias ("DB_D_COMPTA=...") holds that
// database's expected version. A Linux executable carries none, so no database is compared.
TStringList& VersionsStructuresAttendues();

// Initialises and opens the database (see the file comment); raises on failure and
// leaves the database closed then: EGestion with the texts of the rules, the engine's error, the
// migration's. A lost accounting-service connection or the company-access version error raise
// EFinProcessus (exit code 1).
void InitBDD(TKELDataBase* Base, std::string Fichier, bool MettreAJour, const std::string& MotDePasse = "",
             const std::string& CodeCabinet = "", const std::string& CodeDossier = "",
             bool DepuisInitBDDDossier = false, bool AfficherErreurConnexion = true);

// A commons file: InitBDD with MettreAJour and every other parameter at its default.
void InitBDDFichier(TKELDataBase* Base, const std::string& Fichier);

// 0 for "DB_TEMP"; otherwise MAX(VER_NUM) of the version table on the alias; a 0 there shows the error box
// "Numéro de version de base de données erroné. Impossible de mettre à jour (%s)" and gives 0.
int32_t LireVersionBase(const std::string& NomBase, const std::string& NomTableVersion = "VERSION");

// The structure-file version against the executable's expected one (only in the suite's two main
// executables, once per alias and until the warning has been shown).
void ControlerVersionStructures(TKELDataBase& Base);

// The name under which the engine knows the database: unchanged for Jet and SQLite; the server schema for
// MySQL; for the accounting service, "d_<firm>_<dossier>_<rest>" for a dossier base, else the name with
// the "/UUID=" value appended on the hosted platform.
std::string NomBaseMoteur(TKELDAL* Moteur, const std::string& Nom, const std::string& CodeCabinet,
                          const std::string& CodeDossier);

// The migration script of a base: RepertoireBase/"DB_" + the upper-cased script name + ".ver" ("C_PLAQ" for
// the layout bases other than C_PLAQVR, "D_PAIE" for the payroll years).
std::string NomFichierScriptMAJ(const std::string& NomBase);
// The script name alone ("C_PLAQ", "D_PAIE" or the base's name, upper case): the name the script declares
// its version under.
std::string NomScriptMAJ(const std::string& NomBase);
// The version a script declares: the first line that, without its blanks and in upper case, holds
// NomScript followed by "="; the text after its first "=" (at most 255 characters) as a number. No such
// line: EGestion "Fichier script de mise à jour corrompu !"; a value that is no number raises the
// conversion error.
int32_t LireVersionDeclaree(const std::string& FichierScript, const std::string& NomScript);

// MD5 digest (RFC 1321) of a file's bytes, 32 lower-case hexadecimal digits, read through a memory mapping.
// An empty file, or one that cannot be opened or mapped, gives the digest of empty input. Never raises.
std::string MD5Fichier(const std::string& Fichier);

}  // namespace kel
