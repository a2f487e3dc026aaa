// The hand-off to the document management's scanner tool: runs it, waits for it, and reads from its answer
// file ("Reponse_Scanner.ini" in the environment's temporary folder, section SCAN, keys CHEMIN_COMPLET and
// NOM) the scanned file and the name the user gave it. Main thread only.
#pragma once

#include <string>

namespace kel {

class TScannerDocora {
public:
  // True when both the file and the name came back; a missing tool or a stale answer that cannot be
  // deleted is a warning and false; a cancelled scan is false without message.
  bool Executer();

  const std::string& NomDocument() const { return FNomDocument; }
  const std::string& Fichier() const { return FFichier; }

private:
  std::string FNomDocument;
  std::string FFichier;
};

}  // namespace kel
