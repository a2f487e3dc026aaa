// The accounting purges built on the declared relations of the dossier's databases: cascade deletion by key
// values, the emptying of a table with everything that depends on it, the purges of empty, undated,
// zero-amount, conversion-difference and simulation entries, the deletion of entries up to a date, the renaming
// of an account code wherever it is held, and the deletion of the chart of accounts.
//
// What the purges need of the open dossier (its exercise, whether it is served by MySQL) belongs to the
// dossier subsystem, which this library does not link: it hands them over through DefinirServicesDossier.
// Until it does, the dossier counts as closed (see TServicesDossierCompta); the databases are always the ones
// registered under their aliases.
//
// Guarantees: errors of the statements reach the caller; every write block an operation opened is ended:
// kept when the operation ends, undone when a step fails; account codes and key values reach SQL only as
// literals of the common dialect.
// Class functions only, used from the thread that owns the databases; the services are process-wide.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/U_KELDAL.h"
#include "foundation/KELTypes.h"

namespace kel {

// What the dossier subsystem gives the purges. An operation left empty takes its default:
// EGestion "La récupération du moteur est impossible lorsque le dossier est fermé !" (the dossier counts as
// closed). The databases are the ones registered under their aliases ("DB_D_COMPTA", "DB_D_REVISION",
// "DB_D_IMMO"), TKELDALException "Base de données "%s" inconnue !" when none.
struct TServicesDossierCompta {
  // True when the open dossier's accounting database is served by MySQL.
  std::function<bool()> DossierExisteSurServeur;
  // Start and end of the open dossier's current exercise.
  std::function<TDateTime()> DebutExercice;
  std::function<TDateTime()> FinExercice;
};

// One column outside the declarations that holds an account code.
struct TColonneCompte {
  std::string Alias;
  std::string Table;
  std::string Colonne;
};

class KELRelationsCompta {
public:
  KELRelationsCompta() = delete;

  // Replaces the services (process-wide); empty members take their defaults.
  static void DefinirServicesDossier(const TServicesDossierCompta& Services);

  // Deletes the rows of NomTable whose key values are Valeur (key-value texts) with their dependants, inside a
  // write block opened when none is. A table without declaration: nothing is deleted.
  static void SuppressionEnCascade(TKELDataBase& BaseDeDonnee, const std::string& NomTable, const TStringList& Valeur);
  // The same on the database of "DB_D_COMPTA", "DB_D_REVISION" or "DB_D_IMMO"; any other alias does nothing.
  static void SuppressionEnCascade(const std::string& BaseDeDonnee, const std::string& NomTable,
                                   const TStringList& Valeur);
  // Empties the table after every declared table depending on it (recursively, in declaration order).
  static void ToutSupprimer(TKELDataBase& BaseDeDonnee, const std::string& NomTableMere);
  static void ToutSupprimer(const std::string& BaseDeDonnee, const std::string& NomTableMere);

  static void SupprimerEcritureHisto(bool SupprimerArchivage);
  static void SupprimerEcritureNNp1(bool SupprimerBalance);
  static void SupprimerLigneECRSansMontant();
  static void SupprimerEcrSansDate();
  static void SupprimerEcrVide();
  static void SupprimerLigneEcartConversion();
  static void SupprimerEcrSimuN();
  static void SuppEcrParDate(TDateTime Date, bool StrictementInferieur);
  static void ModifierNomCompte(const std::string& AncienneValeur, const std::string& NouvelleValeur);
  // Deletes the accounts but 40 and 41 and empties every table depending on the chart of accounts.
  static void SupprimerCompte();

  // The purges' two steps. SupprimerDependancesLignes deletes the rows of the direct dependents of the lines
  // (current or history) whose codes Requete selects, inside a write block. SupprimerEcrituresParLots deletes
  // the entries whose codes Requete gives in its column ECR_CODE, with their lines, 100 codes per statement
  // pair, inside a write block opened only when there is a row. Inside a block already open, each works under
  // a savepoint of it.
  static void SupprimerDependancesLignes(const std::string& Requete, bool Histo);
  static void SupprimerEcrituresParLots(const std::string& Requete, bool Histo);

  // The columns outside the declarations that hold an account code, in the order they are renamed.
  static const std::vector<TColonneCompte>& ColonnesCompteAutres();
};

}  // namespace kel
