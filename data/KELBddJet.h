// The Jet side of the procedural data API (class operations only): a database object on a Jet file, the
// DAO engine of Jet maintenance, and the compaction (with repair) of a Jet file. It also keeps the Jet
// connection-string format, the process-wide text that the dossier-opening code sets before it opens a Jet
// database and from which the DAO engine's version is chosen.
//
// Compaction guarantees: the database file is only ever replaced by a complete compacted copy, written and
// synced beside it, then renamed over it in one step; after a failure it is untouched and the first
// uncompacted copy is kept beside it (".AER"); a file whose ".ldb" lock is held by a program is refused
// before any copy, and the compaction holds that lock alone until it is done, so that nobody opens the file
// meanwhile. The password is an argument, never kept.
//
// DAO engines come from the platform's class registry, stood in for by a factory (DefinirFabriqueDAO) that
// the tests replace to make a program identifier fail. Used from the main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "data/U_KELDAL.h"

namespace kel {

class TMoteurDAO;

// The platform's invalid type-cast error ("Transtypage de classe incorrect"), raised when a database object
// handed to the Jet maintenance has another engine.
KEL_CLASSE_EXCEPTION(EInvalidCast, Exception);

// The Jet 4.0 connection-string format (two "%s": the file path, the password), the initial value of
// FormatConnexionJet.
inline constexpr const char* FormatConnexionJetDefaut =
    "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%s;Jet OLEDB:Database Password=%s";

// The Jet connection-string format in force.
std::string FormatConnexionJet();
void DefinirFormatConnexionJet(const std::string& Valeur);

class KELBddJet {
public:
  KELBddJet() = delete;

  // Creates the DAO engine of a program identifier; raises when the platform has no such class.
  using TFabriqueDAO = std::function<std::unique_ptr<TMoteurDAO>(const std::string& ProgID)>;

  // A database on the Jet file SrcConnexion with its password, structure folder RepBase and structure file
  // NomFicStruct or "DB_<file name without extension>.STRUCT"; connected when Connecter. The alias is left
  // to the caller.
  static std::unique_ptr<TKELDataBase> CreerConnexion(const std::string& SrcConnexion,
                                                      const std::string& MdpConnexion, const std::string& RepBase,
                                                      const std::string& NomFicStruct, bool Connecter);

  // A DAO engine: "DAO.DBEngine.36" while FormatConnexionJet holds the Jet 4.0 format, "DAO.DBEngine.120"
  // otherwise, its SystemDB the temporary folder's "system.mdw" when the suite runs as an MSIX package.
  // When that fails, "DAO.DBEngine.35", then "DAO.DBEngine"; when all fail, EDatabaseError "DAO non
  // accessible !". Release it with KELBdd::LibererMoteur.
  static std::unique_ptr<TMoteurDAO> CreerMoteur();
  // Replaces the factory of DAO engines; an empty one restores the platform's.
  static void DefinirFabriqueDAO(TFabriqueDAO Fabrique);

  // Compacts a Jet file through a working copy (".AOK"), repairing it when the first compaction fails; each
  // step is written to the error report. Failures raise EDatabaseError with the French messages of the
  // steps; a failed repair raises its own error once the copies are settled.
  static void CompacterBase(const std::string& NomFichierBase, const std::string& MotDePasse);
  // Compacts the file of a database whose engine is a Jet engine (EInvalidCast otherwise): disconnected
  // during the work and connected again afterwards when it was (also on failure); then its version table
  // is reduced to its highest number (errors of that step go to the error report).
  static void CompacterBase(TKELDataBase& Base, const std::string& MotDePasse);
  // The same behind a wait window "Compactage de la base "<file>"..."; false, with the error's message in
  // the error report, when it fails. Never raises.
  static bool CompacterBaseAvecAttente(TKELDataBase& Base, const std::string& MotDePasse);
};

}  // namespace kel
