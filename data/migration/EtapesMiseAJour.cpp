// The registered update steps, in their order of introduction (see EtapesMiseAJour.h).
#include "data/migration/EtapesMiseAJour.h"

#include "data/migration/EtapesFichiers.h"
#include "foundation/KELListes.h"

namespace kel {

void EnregistrerEtapesMiseAJour() {
  static const bool enregistrees = [] {
    // Each built step is registered here, in its place in the order of introduction, by one line.
    TExecuter::Enregistrer<TCompacterDatabase>("TCompacterDatabase");
    TExecuter::Enregistrer<TNettoyerRepExe>("TNettoyerRepExe");
    TExecuter::Enregistrer<TMajVreOG56>("TMajVreOG56");
    TExecuter::Enregistrer<TMajSupFdpage>("TMajSupFdpage");
    return true;
  }();
  (void)enregistrees;
}

}  // namespace kel
