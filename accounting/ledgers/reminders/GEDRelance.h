// The document store as the customer reminders use it: the documents linked to the entries, fetched to be
// appended after a letter, and the letters filed in the store of the client dossier a customer account stands
// for. The program's is the client platform's (the windows' library); tests give their own. Main thread; no Qt.
#pragma once

#include <cstdint>
#include <string>

namespace kel {

class IGEDRelance {
public:
  virtual ~IGEDRelance() = default;
  // False when the store cannot be reached for the open dossier: the letters go without their documents.
  virtual bool Connecter() = 0;
  // The file of a stored document; empty when the store no longer holds it.
  virtual std::string TrouverDocument(int32_t DaaId) = 0;
  // A classification node picked by the user; false when the choice was abandoned.
  virtual bool ChoisirPlanClassement(std::string& Chemin, int32_t& Id) = 0;
  // Files Fichier in the store of the firm's dossier DosCode (its address code AdrCode) under the node, for the
  // current exercise, dated now, without messages: the document's id, or a value <= 0 when it was not filed.
  virtual int32_t Archiver(const std::string& DosCode, const std::string& AdrCode, int32_t Id, const std::string& Chemin,
                           const std::string& Fichier) = 0;
};

}  // namespace kel
