// The guide's chapters offered for a new guide (TMP_GRCHAP of the temporary database: the personal guide's
// chapters, then the standard guide's whose code is not there yet), the chapters chosen in the order they were
// chosen, and the answer a question received in the guide of an earlier exercise. Main thread, the guide
// databases and the dossier open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// Rebuilds TMP_GRCHAP (CHA_CODE, CHA_LIB) and returns how many chapters it holds.
int ChargerChapitresGuide();

// The chosen chapters, in the order they were chosen.
class TSelectionChapitres {
public:
  std::vector<std::string> Liste;
  bool Contient(const std::string& Code) const;
  // Added when absent, removed when present.
  void Basculer(const std::string& Code);
};

// The earlier exercises the dossier has: "N-1 - 31/12/2023"... up to the first that has no end.
std::vector<std::string> ExercicesAnterieursGuide();

// The answer of the question in the guide of exercise N-k.
struct TReponseAnterieure {
  bool Existe = false;      // the question was in that guide
  std::string Reponse;      // its answer (rich text), empty when none was given
  int32_t GrCode = 0;
  bool Documents = false;   // documents were linked to it
};
TReponseAnterieure LireReponseAnterieure(int k, const std::string& Chapitre, const std::string& Question);

}  // namespace kel
