// Where a dossier lives: commons in files or on a server, each dossier in Jet files in its folder or on the
// dossier server (one MySQL/MariaDB schema for its three accounting databases). During a migration both kinds
// coexist: a dossier moved to the server is marked DOS_MIGRE in the commons and its files stay behind.
// These routines answer where a database is, which engine serves a dossier, create a dossier's schema from
// the delivered dump through the client component, and mark it migrated.
//
// The dossier opening (OuvertureDossier.h), InitBDD and the accounting module reach these rules through
// their services, whose defaults are the routines below. Payroll databases are never on the dossier
// server here (PaieSurServeur). Main thread only; the temporary database objects of the presence tests are
// private to each call.
#pragma once

#include <memory>
#include <string>

#include "data/U_KELDAL.h"
#include "dossier/U_UtilsGestionParametrage.h"

namespace kel {

// The commons are on a MySQL server (never in a payroll-only process).
bool CommunsSurSQL();
// The database's engine is MySQL, or the remote service backed by MySQL; EGestion "Le moteur de la base de
// donnée sélectionné n'est pas initialisé !" without engine.
bool MoteurEstSQL(TKELDataBase& Base);
// The dossier's accounting schema exists on the dossier server (empty code: the open dossier; EGestion when
// none is open).
bool DossierExisteSurServeur(const std::string& CodeDossier);
// This dossier database (a file name: D_COMPTA, D_IMMO, D_REVISION...) lives on the dossier server.
bool BaseDossierSurServeur(const std::string& Fichier, const std::string& CodeDossier);
bool PaieSurServeur();
// Where a database file of the firm or dossier lies; a general error for a name it does not know.
std::string CheminBaseFichier(const std::string& Fichier, const std::string& CodeCabinet, const std::string& CodeDossier);
// The database exists: its file, or its schema on the server that holds it.
bool BaseExiste(const std::string& Fichier, const std::string& CodeCabinet, const std::string& CodeDossier);
// The engine class that serves the dossier for the applications (empty: the running set): Jet while the
// dossier is still held in files, the dossier server's class otherwise.
TTypeMoteurKEL TypeMoteurDossier(const std::string& CodeDossier, const TAppli& Appli);
// Creates the dossier's schema on the dossier server from "compta.ini" and "compta.sql" of the Base folder
// through the client component, and marks it migrated. Never raises: what happened goes into the report
// CheminRapportCreationSQL, kept only when the commons folder holds "RapportMigrationDossier.kel".
void CreerDossierSQL(const std::string& CodeDossier);
// A schema name that can reach a CREATE or DROP DATABASE: only letters, digits and "_", not empty.
bool NomSchemaSQLValide(const std::string& Nom);
// Drops the dossier's accounting schema from the dossier server ("DROP DATABASE IF EXISTS", the name
// back-quoted) with the system account; EGestion for a name NomSchemaSQLValide refuses.
void SupprimerSchemaDossier(const std::string& CodeDossier);
// The per-user temporary folder + the code + "-RapportMigration.log".
std::string CheminRapportCreationSQL(const std::string& CodeDossier);
// A MySQL database object on the dossier server (host, port when a whole number, the SQL system account),
// not connected: for presence tests and the statements run there.
std::unique_ptr<TKELDataBase> ConnexionServeurDossiers();
// DOS_MIGRE := true for the dossier, when its schema exists on the server (in a synchronisation block).
void MarquerDossierMigre(const std::string& CodeCabinet, const std::string& CodeDossier);

}  // namespace kel
