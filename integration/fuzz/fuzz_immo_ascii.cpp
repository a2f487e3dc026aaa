// Fuzz target of the ASCII fixed-asset file's reader: arbitrary bytes imported as an "IMMO.txt" file into a
// real dossier whose fixed-asset and revision databases are open, as the batch run imports it. A record that
// fails ends the import with the system's exception (a value its column refuses), the expected answer; a line
// that cannot be read is listed and costs itself. Anything else escaping, a crash or a sanitizer report is a
// fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "assets/database/DataModuleBDDImmo.h"
#include "data/KELBdd.h"
#include "dossier/ModulesAnnexes.h"
#include "foundation/log/U_KELException.h"
#include "integration/U_ImportationImmoASCII.h"
#include "integration/fuzz/DossierFuzz.h"

using namespace kel;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::OuvrirDossierFuzz();
  DataModuleBDDImmo().OuvrirDossier(false);
  DataModuleBDDGuideRev().OuvrirDossier(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Donnees, size_t Taille) {
  // Assets are always appended: now and then the dossier is emptied again, or every import would read the
  // assets of all the inputs before it and the run would slow down to a crawl.
  static int entrees = 0;
  if (++entrees % 64 == 0) {
    for (const char* table : {"CESSION", "IMMOBILISATIONS", "IMMO_MANUELLES_FIS", "IMMO_MANUELLES"})
      KELBdd::ExecuterSQL("DB_D_IMMO", std::string("DELETE FROM ") + table);
    for (const char* table : {"EMPRUNT", "DEBLOCAGE", "REMBOURSEMENT", "AMORTISSEMENT", "SUSPENSION", "CREDIT_BAIL",
                              "CB_ECHEANCIER", "CB_AUTRE_ELEMENT", "CB_BIENS_DISTINCTS"})
      KELBdd::ExecuterSQL("DB_D_REVISION", std::string("DELETE FROM ") + table);
    DataModuleBDDImmo().Rafraichir();
  }
  TImportationImmoASCII importation;
  importation.SetFichier(fuzz::EcrireEntree("1D1IMMO.txt", Donnees, Taille));
  try {
    importation.RecuperationASCII(false);
  } catch (const Exception&) {
  }
  return 0;
}
