// The start-up configuration: where programs, commons, dossiers, reports and temporary files live and
// which database servers serve them, read once before any database opens, from a configuration file
// (named by "/FICHIERCONFIG=", or "autoconfig.kel" beside the program, whose lines may be enciphered) or
// from a numbered environment of the installation (U_EnvironnementKEL.h). Every later part reads the
// process-wide settings left here, without locking; they are written on the main thread at start-up only.
//
// Linux stand-ins: the program's folder is the running executable's; the Windows temporary folder is
// $TMPDIR (else /tmp); %APPDATA% is $XDG_DATA_HOME (else ~/.local/share). Folders are joined with "/".
//
// A run without an operator never reaches a configuration dialog: ChargerParametrageCommunSansOperateur
// turns any failure into one report line and exit code 1 for the batch program.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "foundation/log/U_KELException.h"

namespace kel {

// The applications a process runs as (the running application set); the program sets it at start-up.
enum TTypeAppli : uint8_t { aCompta, aPaie, aImmo, aORI, aLiaisonExcel, aPlaq, aSecurite, aAnalyse };
using TAppli = std::set<TTypeAppli>;

}  // namespace kel

// Instantiated once, in U_UtilsGestionParametrage.cpp, instead of in every source that holds a set of them.
extern template class std::set<kel::TTypeAppli>;

namespace kel {

class TKELDataBase;

TAppli& AppliEnCours();

// The process-wide settings, all empty, 0 or false at process start but the product name.
struct TParametrageCommun {
  std::string RepProgramme;
  std::string RepCommun;
  std::string RepEtat;
  std::string RepCheminImages;
  std::string RepCompta;
  std::string RepPaie;
  std::string RepTransfert;
  std::string RepTrelvo;
  // Never left blank by ChargerParametrageCommun (the temporary folder when blank).
  std::string RepTemporaire;
  std::string QuibClientSQLServeur;
  std::string QuibClientSQLBase;
  // Empty: commons held in files; "host:port": a MySQL/MariaDB server; "http...": the accounting service.
  std::string AdrSrvDonnees;
  // Equal to AdrSrvDonnees when not configured.
  std::string AdrSrvDossiers;
  std::string SrvSQLIVolte;
  // The suite's MySQL server ("host:port") and base, where the web payroll base lives (its backup reads them).
  std::string SrvSQLSuite;
  std::string BaseSuite;
  std::string ImageFond;
  std::string LibelleEnvironnement;
  // "NomProduitEntreprise": the company edition's product name (window captions in company access).
  std::string NomProduitEntreprise = "Ledgora Entreprise";
  int32_t TypeService = 0;
  // "ImportEcrituresParTransaction": the whole entries an import commits together on the stores that offer a
  // transaction (1 to 10,000; 0 when absent or not such a number: the importer's own default).
  int32_t ImportEcrituresParTransaction = 0;
  bool AccesEntreprise = false;
  // The environment asks for the update check of the suite's programs.
  bool VerifierMiseAJour = false;
};
TParametrageCommun& ParametrageCommun();
// Empties every setting (start-up, before the configuration is read).
void ViderParametrageCommun();

// Kind of document-management program, held for the document-management services: 0 none, 2 the suite's
// program. Starts at 0; the configuration file may change it.
uint8_t& ProgrammeGED();

// The pass phrase of the enciphered lines of "autoconfig.kel" ("KLM_SELF_SETUPX" unless changed).
std::string& PhraseConfiguration();
// The maker's production server and base, refused on a developer workstation; empty (no guard) unless set.
struct TInstallationProduction {
  std::string Serveur;
  std::string Base;
};
TInstallationProduction& InstallationProduction();

// EFinProcessus (raised where the process must end with an exit code) is in foundation/log/U_KELException.h.

// Fills the settings: the configuration file when there is one (adding "/FICHIERCONFIG=" for
// "autoconfig.kel" found beside the program), else the environment of "/CONFIG:" or the default one. A
// configuration file that is missing or cannot be read raises EFOpenError; an unknown environment raises
// EGestion; the two fatal guards raise EFinProcessus.
void ChargerParametrageCommun();

// What a run without an operator makes of the configuration: exit code 0 when loaded; otherwise 1 and the
// report line "Chargement de la configuration impossible : " + the failure's message (KELLog::Signaler),
// which Message also holds.
struct TResultatConfiguration {
  int CodeSortie = 0;
  std::string Message;
};
TResultatConfiguration ChargerParametrageCommunSansOperateur();

// True when the per-user settings value "Libelle" of "Software\VELTA-ROMIS\Global\Repertoires" is not empty.
bool ConfigurationRegistreExiste();
// The program's folder followed by "autoconfig.kel".
std::string FichierAutoConfig();
// The folder of templates, structure files and migration scripts: "/REPBASE=" when given, else
// RepProgramme/Base when that folder exists, else RepCommun/Base.
std::string RepertoireBase();
// The per-user data folder: $XDG_DATA_HOME/PRAXOVA/Ledgora for accounting, .../Paylora for payroll;
// EGestion "Stockage "AppData\Roaming" non autorisé pour cette application !" otherwise. Creer makes it with
// its missing parents.
std::string RepertoireAppDataUtilisateur(bool Creer);
// True when AdrSrvDonnees, trimmed, is empty.
bool CommunsSansServeur();
// True when the commons are held in files and RepCommun is a local replica of the firm's commons (a folder
// ".../Replicas/RCommun", letter case ignored); the commons it copies lie in RepCommun less that ending.
bool CommunsRepliques();
// Runs Requete on the alias Base (unless OrigineSeulement) and, on replicated commons, on the same commons
// database of origin ("C_COMMUN.MDB" for DB_C_COMMUN, "C_COMPTA.MDB" for DB_C_COMPTA; no other base)
// opened for the statement under the alias DB_COMMUN_ORIGINE. Database errors propagate.
void ExecuterSQLCommunsEtOrigine(const std::string& Base, const std::string& Requete, bool OrigineSeulement);
// Opens on Base, under the alias DB_COMMUN_ORIGINE, the file of the commons of origin of a local replica
// (Fichier: "C_COMMUN.MDB", "C_COMPTA.MDB"). Database errors propagate.
void OuvrirBaseCommunsOrigine(TKELDataBase& Base, const std::string& Fichier);
// True when Chemin is not empty and the commons are held in files.
bool DossierACreer(const std::string& Chemin);
// The path rule of configuration values: ".", "./x", "..", "../x" relative to the program's folder; any
// other value unchanged (see the file comment of the implementation).
std::string ResoudreCheminRelatif(const std::string& Chemin);

}  // namespace kel
