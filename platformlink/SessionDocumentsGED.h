// The document store as a documents run uses it (the general ledger's and the annual file's prints with their
// stored documents): connected once per run, then each document's file fetched by its id. The platform's session
// goes through the client component's link. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace kel {

class ISessionDocumentsGED {
public:
  virtual ~ISessionDocumentsGED() = default;
  // False when it cannot connect, after telling the user.
  virtual bool Connecter() = 0;
  // The document's file, empty when the store no longer holds it.
  virtual std::string TrouverDocument(int32_t DaaId) = 0;
};

// The platform's session; a failed connection says "<Contexte> : impossible de se connecter à Praxova !".
std::unique_ptr<ISessionDocumentsGED> CreerSessionDocumentsGEDPlateforme(std::string Contexte);

}  // namespace kel
