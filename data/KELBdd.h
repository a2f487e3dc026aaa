// The procedural face of the data-access layer (class operations only): here the operations that make
// database objects and their engine connections, create a MySQL database from a script, count the sessions
// open on a web dossier's MySQL database, read a Jet column's declared length, and split "host:port" texts;
// with them the two statement runners those operations use (a statement straight to an engine, a file of
// statements).
//
// Guarantees:
//   - every database object made here is new, registered under its alias, without owner: the caller owns it;
//   - a connection is only opened when asked, after the whole configuration is in place;
//   - the database name of CREATE DATABASE is checked before anything runs: only letters, digits and "_"
//     reach the server, so a dossier code can never change the statement;
//   - the result datasets of the session count are freed in every case.
// The operations run on the caller's thread and keep no state.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "data/TKELDAL.h"
#include "data/U_KELDAL.h"

namespace kel {

class TMoteurDAO;

// What the layer sets on the remote service engine beside IKELMoteurWebService: the time-out class of its
// calls. The remote engine implements both.
class IKELTimeOutWebService {
public:
  virtual ~IKELTimeOutWebService() = default;
  virtual void SetTimeOut(TTimeOut Valeur) = 0;
};

class KELBdd {
public:
  KELBdd() = delete;

  // ---- Database objects ----------------------------------------------------------------------------------
  // A database named Nom on the engine class the location calls for (TKELDataBase::ObtenirTypeMoteur),
  // given the location, Mdp and Utilisateur; structure folder RepFichStruct, structure file FichStruct or,
  // when empty, "DB_" + the location's file name up to its first "."; opened when Ouvrir. Traces
  // "CreerDataBase" with a line break and the location, then "Base ouverte" once opened.
  static std::unique_ptr<TKELDataBase> CreerConnexion(const std::string& DataBase, const std::string& Nom,
                                                      bool Ouvrir, const std::string& Mdp = "",
                                                      const std::string& RepFichStruct = "",
                                                      const std::string& FichStruct = "",
                                                      const std::string& Utilisateur = "");
  // A database on a MySQL/MariaDB server: schema NomConnexion, the host, the port (an integer text, an empty
  // one meaning the engine's default; anything else raises EConvertError before anything is made), the
  // account; structure file NomFicStruct or "DB_<NomConnexion>.STRUCT"; connected when Connecter. The alias
  // (DatabaseName) is left to the caller.
  static std::unique_ptr<TKELDataBase> CreerConnexionMariaDB(const std::string& NomConnexion,
                                                             const std::string& HostConnexion,
                                                             const std::string& PortConnexion,
                                                             const std::string& UtilConnexion,
                                                             const std::string& MdpConnexion,
                                                             const std::string& RepBase,
                                                             const std::string& NomFicStruct, bool Connecter);
  // A database on the remote accounting service at UrlConnexion, service database NomConnexion, calls under
  // the long time-out class; structure file as for MariaDB.
  static std::unique_ptr<TKELDataBase> CreerConnexionWebService(const std::string& UrlConnexion,
                                                                const std::string& NomConnexion,
                                                                const std::string& RepBase,
                                                                const std::string& NomFicStruct, bool Connecter);
  // The registered database of the alias whose engine is a Jet engine. TKELDALException otherwise:
  // "Base de données "%s" manquante !", "Aucun moteur d'attribué pour %s !" (component name) or
  // "Moteur ne correspond pas à un moteur Jet !".
  static TKELDataBase& ObtenirDataBase(const std::string& Base);

  // ---- MySQL database creation ----------------------------------------------------------------------------
  // Creates the database Base, in lower case, with the engine of PourCreation ("CREATE DATABASE `%s`
  // CHARACTER SET latin1;"), then, when FichierSQL is given, runs that statement file on Destination and
  // returns the errors it collected (empty when none). A name holding anything but letters, digits and "_"
  // is refused ("Nom de base de données "%s" incorrect !") before any statement runs; a failure of the
  // CREATE statement is raised.
  static std::string CreerBase(TKELDataBase& PourCreation, TKELDataBase* Destination, const std::string& Base,
                               const std::string& FichierSQL);

  // ---- Sessions of a web dossier (MySQL) --------------------------------------------------------------
  // The sessions that are not sleeping on the schema named like the database's DatabaseName (exact case):
  // from INFORMATION_SCHEMA.PROCESSLIST when the server has it, else by walking SHOW PROCESSLIST.
  static int32_t CompterNbUtilisateurConnecteDossierWeb(TKELDataBase& Base);
  // True when someone besides this program works in the dossier (more than one session).
  static bool UtilisateurEstConnecteWeb(TKELDataBase& Base);

  // ---- Statements --------------------------------------------------------------------------------------------
  // The engine of Base runs the statement without dataset (EnvoyerRequete); no record cache is dropped.
  // Traces "ExecuterSQL (KEL)".
  static void ExecuterSQL(TKELDataBase& Base, const std::string& Requete);
  // Runs a file of statements (ANSI code page; lines trimmed, empty lines and "--" comments skipped, lines
  // joined by one blank, a statement ending at a line that ends with ";") on Base, connecting it first.
  // Each failing statement adds its error to Erreurs (one per line) and the file goes on. A missing file:
  // Erreurs := "Fichier "%s" non trouvé !" and nothing runs. No database: Exception ""KELDataBase" non
  // renseignée !".
  static void ExecuterRequeteFichier(TKELDataBase* Base, const std::string& Fichier, std::string& Erreurs);

  // ---- Jet maintenance ------------------------------------------------------------------------------------
  // Releases a DAO engine and clears the holder, then waits 2 seconds (the time the platform took to let
  // go of the file).
  static void LibererMoteur(std::unique_ptr<TMoteurDAO>& Moteur);
  // The declared size of a column of a Jet file (the length of a text column), read through a DAO engine
  // that is released afterwards in every case.
  static int32_t RecupererLongueurChamp(const std::string& CheminBase, const std::string& Table,
                                        const std::string& Champ);
};

// Splits "host:port". Without ":": Hote := Texte, Port := PortDefaut, true. Otherwise Hote := the text
// before the first ":" and the rest is read as an integer into Port: false (Port unchanged) when it is not
// one.
bool SeparerHotePort(const std::string& Texte, std::string& Hote, int32_t& Port, int32_t PortDefaut);

}  // namespace kel
