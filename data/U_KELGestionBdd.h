// The naming rules between the Jet-era databases (D_COMPTA.MDB, D_PAIE2024, C_COMMUN ...) and the schemas of a
// MySQL/MariaDB server, the description file and version table of each database, and the bookkeeping
// tables a server schema needs ("description", "parametre", "modele_param" and the version table), each
// created only when missing. Also tells, through the client-platform component, whether the firm's server is
// MariaDB.
//
// Guarantees: a dossier code and the names that reach a statement or a schema name hold only letters,
// digits and "_" (anything else is refused with EGestion before any statement), so that no code can change
// what a statement does; the description file is stored byte for byte (as a hexadecimal literal, which no
// escaping can alter). Every failure of the rules is an EGestion with the message of the rules; server
// errors reach the caller unchanged. Class functions only, no state; any thread.
#pragma once

#include <string>

namespace kel {

class TKELDataBase;

// Names usable with every engine.
class KELGestionBdd {
public:
  KELGestionBdd() = delete;

  // "compta.ini", "sepaie.ini" or "dsn.ini" for the names whose part before the first "_" is COMPTA, SEPAIE or
  // DSN (any case); the name itself followed by ".ini" otherwise.
  static std::string NomFichierDescription(const std::string& NomBaseDeDonnes);
  // "VERSION_" followed by what comes after the last "_" of the name cut at its first "." (D_COMPTA.MDB gives
  // VERSION_COMPTA, COMPTA gives VERSION_COMPTA).
  static std::string ObtenirNomTableVersionAvecSuffixe(const std::string& NomBase);
};

// Server schemas.
class KELGestionBddSQL {
public:
  KELGestionBddSQL() = delete;

  // The schema of a Jet database for a dossier: "prod_commun" for the commons (names beginning with C except
  // C_PAIEKEL), "compta_<code>" for D_COMPTA, D_IMMO and D_REVISION, "dsn_<code>" for D_DSN,
  // "sepaie_<code>_<year>" for a payroll year (characters 7 to 10 of the name as passed), the upper-case file
  // name otherwise. A dossier code that would bring anything but letters, digits and "_" into a schema name
  // raises EGestion "Code dossier "%s" incorrect !".
  static std::string ObtenirNomSchema(const std::string& NomBaseJet, const std::string& DosCode);

  // Each creates its table in the database's schema when the schema has none of that name; an existing
  // table is neither changed nor refilled. The database's engine must be the MySQL engine.
  // CreerTableDescription also fills the new table with the description file (which must exist).
  static void CreerTableDescription(TKELDataBase& KELDataBase, const std::string& FichierDescription);
  static void CreerTableParametre(TKELDataBase& KELDataBase);
  static void CreerTableModeleParam(TKELDataBase& KELDataBase);
  static void CreerTableVersion(TKELDataBase& KELDataBase, const std::string& NomTableVersion);

  // Logs on to the firm's server in maintenance mode through the client component and tells whether it is
  // MariaDB. EGestion "Impossible de dialoguer avec Praxova !" without component, "Erreur connexion Quib : "
  // with the component's complete error text when the log-on is refused.
  static bool ConnexionMariaDB(const std::string& Login, const std::string& Mdp, const std::string& Serveur);
};

}  // namespace kel
