// The entries keyed on the web copy of a dossier that its local base does not hold yet (ECR_CODE_MDB 0 or
// empty), written to an IN file so that a backup keeps them. The web copy is reached by its database alias
// (the accounting data module's web database); the IN writer is TTrfEnIn. Main thread.
#pragma once

#include <string>

#include "integration/interchange/U_TrfEnIN.h"

namespace kel {

class TTrfEnInIVolta : public TTrfEnIn {
public:
  // Reads the web copy's journals of type "P" as the journals kept in piece mode.
  explicit TTrfEnInIVolta(const std::string& AliasWeb);
  // One entry line per row of the web-created lines joined to their entries and due dates (a line with two
  // due dates gives two records), in entry order; true.
  bool Traitement() override;

private:
  std::string FAliasWeb;
};

// When the web copy holds web-created entries, writes them to NomFichier + "in" and returns true; false (no
// file) otherwise.
bool ExporterEcrituresIVolta(const std::string& AliasWeb, const std::string& NomFichier);

}  // namespace kel
