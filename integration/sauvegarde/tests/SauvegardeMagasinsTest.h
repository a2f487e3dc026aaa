// The dossier opened on the store of each program for the backup and restore tests (SauvegardeMagasinsTest.cpp,
// and SauvegardeMagasinsServeurTest.cpp for the cases only the server has).
#pragma once

#include <string>

#include "dossier/tests/DossierOuvertTest.h"

namespace kel {

class SauvegardeMagasins : public TDossierOuvertMagasinTest {
protected:
  // An archive of the three dossier databases made from the structure files for the dossier folder
  // Repertoire; the accounting one holds the account 512999 "Banque restaurée" (for the server's cases, with
  // them).
  std::string ArchiveJetComplete(const std::string& Repertoire);
};

}  // namespace kel
