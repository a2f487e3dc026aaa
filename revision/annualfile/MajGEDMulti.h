// The filing of the PDFs prints for many dossiers leave in the temporary folder's "MULTITRT": each file, named
// "<node>_<dossier>_<date>_<name>[_CYCLE_<c> | _CYCLES_<c1>_<c2>].pdf", is filed into its dossier's document store
// when the firm-client database knows the dossier. A step class run by name ("TMajGEDMulti"); no window, no question.
// The files stay where they are. Main thread.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELDateHeure.h"
#include "foundation/KELListes.h"

namespace kel {

// What a file's name says: the classification node (the cycle's default one for "_CYCLE_"), the dossier code, the
// document's date and its name as filed.
struct TFichierGEDMulti {
  int32_t Noeud = 0;
  std::string Dossier, Nom;
  TDateTime Date = 0;
};
// EConvertError when the date part is not a date.
TFichierGEDMulti LireFichierGEDMulti(const std::string& Chemin);

// True when the firm-client database of the client component gives the dossier an address id; false (logged) when
// the component cannot be used; EGestion when reading the dossier fails.
bool DossierConnuDuComposant(const std::string& CodeDossier);

class TMajGEDMulti : public TExecuter {
public:
  void Executer() override;
};

// Registers the step class under its name (once).
void EnregistrerMajGEDMulti();

}  // namespace kel
