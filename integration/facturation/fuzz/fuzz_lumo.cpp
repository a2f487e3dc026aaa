// Fuzz target of the invoicing export's reader: arbitrary bytes converted as a ".TRS" file into an IN file on
// a real dossier (the customers, suppliers, banks and sections of a file without blocking error written into
// it), then read again as the preview reads it. The input's length picks the window's mode (entries and
// customers, or customers only) and its break by customer. A line that cannot be read is a blocking error,
// the expected answer; the system's exceptions (a value the database refuses) are answers too. Anything
// else escaping, a crash or a sanitizer report is a fault, and so is an entry line of another width than
// the IN layout's 650 characters.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "foundation/FichierIN.h"
#include "foundation/log/U_KELException.h"
#include "integration/facturation/U_ImportLUMO.h"
#include "integration/fuzz/DossierFuzz.h"

using namespace kel;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::OuvrirDossierFuzz();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Donnees, size_t Taille) {
  // One window for the whole run: its conversion state carries over from one file to the next, as it does.
  static TImportLUMO fenetre;
  fenetre.CheminFichierImport = fuzz::EcrireEntree("FACT.TRS", Donnees, Taille);
  fenetre.RadioGroupModeInt = Taille % 5 == 0 ? 1 : 0;
  fenetre.CheckBoxRuptAutoEcrCptTier = Taille % 3 != 0;
  fenetre.ListeErreurBloquante.clear();
  std::ostringstream sortie;
  try {
    TEcrivainIN in(sortie);
    fenetre.CreationFichierIN(in);
    in.Fermer();
  } catch (const Exception&) {
  }
  std::istringstream relu(sortie.str());
  TLecteurIN lecteur(relu);
  std::string ligne;
  while (lecteur.LireLigne(ligne))
    if (!ligne.empty() && ligne[0] == '2' && ligne.size() != 650) __builtin_trap();
  try {
    fenetre.AttenteCreationVisuSurTraitement();
  } catch (const Exception&) {
  }
  return 0;
}
