// The copy of a dossier's accounting base into its web copy ("d_" + the dossier code in lower case, on the
// web accounting SQL server): the database made on a first publication, then table by table in INSERT
// statements of at most 250 rows. The source is the open dossier's accounting base when it is held on the
// SQL server, else the Jet file "D_COMPTA.MDB" of the dossier's folder (update) or of a backup archive
// extracted into the temporary folder (first publication).
//
// The web copy's session reads a backslash as an ordinary character (CopieWebDossier.h), so texts are
// written with their double quotes doubled and their backslashes as they stand. The database name is checked
// as letters, digits and "_" before it reaches CREATE DATABASE. Main thread only; one object per run.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KELCodes.h"
#include "foundation/KELTypes.h"

namespace kel {

class TAttente;
class TKELDataBase;
class TKELQuery;

// A connection, with the SQL system account, to the web accounting SQL server of the environment
// (SrvSQLIVolte: a host, and a port after ":" when it is a number), on no database: where the web copies are
// made and dropped.
std::unique_ptr<TKELDataBase> ConnexionServeurCopiesWeb();

class TRestaurerSQL {
public:
  TRestaurerSQL();
  ~TRestaurerSQL();
  TRestaurerSQL(const TRestaurerSQL&) = delete;
  TRestaurerSQL& operator=(const TRestaurerSQL&) = delete;

  // The whole run. EGestion when no dossier is open, for a wrong archive, or when the database's script
  // failed; a failing statement of the copy ends the run with the engine's error (tables already copied
  // stay in the web copy). Nothing is copied when the web copy cannot be opened (its opening told why).
  void Executer();

  TAttente* Attente = nullptr;  // not owned
  bool PubliWeb = false;
  bool MajWeb = false;
  int32_t ParHistoWeb = -1;
  bool EffacerFichier = false;
  std::string Fichier;

  // Read from the dossier during a publication.
  TModePublicationWeb ModePublication = mpTempsReel;
  TDateTime DateValeur = 0;

private:
  void CopierDepuisArchive();
  void Copier(TKELDataBase& Source);
  void CopierTable(TKELDataBase& Source, const std::string& Destination, const std::string& TableSource,
                   const std::string& Condition, const std::string& Mois = std::string());
  void CopierParMois(TKELDataBase& Source, const std::string& Table);
  void CopierHistoParMois(TKELDataBase& Source, const std::string& Table);
  std::string Litteral(const std::string& Colonne, TFieldType TypeDestination, const TKELQuery& Requete,
                       int32_t IndexSource) const;
  void Progression(const std::string& Texte, int Maximum, int Position);

  std::string DOS_DEB_EX0, DOS_FIN_EX0;
  TKELDataBase* MySQLDataBase = nullptr;  // the accounting data module's
};

}  // namespace kel
