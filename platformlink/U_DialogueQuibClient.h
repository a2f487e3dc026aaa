// The link to the suite's client-platform component (a .NET component on the original platform), reduced to
// what the data layer uses of it: creating a link object of a class, logging on to the firm's SQL server in
// maintenance mode and telling whether that server is MariaDB, and the texts of the link's last error.
//
// This machine has no such component. The local implementation behaves as the component being absent:
// CreerDialogueQuibClient creates no link object, so the callers' own absent-component paths and messages
// apply; nothing here pretends to have done the component's work. A program or a test that has a peer
// installs its own maker (DefinirFabriqueDialogueQuibClient), whose objects answer as the component would.
// The maker is process-wide: install it at start-up (or at the start of a test), before any link is made.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace kel {

// The link classes the callers ask for: the connection service, and the dossier-client service that sends a
// dossier's changes back to the firm-client database.
enum class TClasseDialogueQuib { TIConnexion, TDossierClient };

// Base of every link object: the short and the complete text of the link's last error.
class TDialogueQuibClient {
public:
  virtual ~TDialogueQuibClient() = default;
  virtual std::string MessageErreur() const = 0;
  virtual std::string MessageErreurComplet() const = 0;
};

// The connection service of the component (TIConnexion / TIConnexionBase), as far as the layer uses it.
class TIConnexionBase : public TDialogueQuibClient {
public:
  // Logs on to the firm's SQL server in maintenance mode; false when the log-on fails.
  virtual bool ConnectMaintenance(const std::string& Utilisateur, const std::string& MotDePasse,
                                  const std::string& Adresse) = 0;
  // True when the firm's SQL server is MariaDB (asked after a successful log-on).
  virtual bool IsMariaDb() = 0;
};

using TFabriqueDialogueQuibClient = std::function<std::unique_ptr<TDialogueQuibClient>(TClasseDialogueQuib)>;

// A new link object of the class, owned by the caller; null when the component cannot be reached (always,
// with the local implementation).
std::unique_ptr<TDialogueQuibClient> CreerDialogueQuibClient(TClasseDialogueQuib Classe);
// Installs the maker of link objects (an empty maker restores the local implementation).
void DefinirFabriqueDialogueQuibClient(TFabriqueDialogueQuibClient Fabrique);

}  // namespace kel
