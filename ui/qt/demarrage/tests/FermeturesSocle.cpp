// The foundation, the data layer, the dossier and its commons, and the entries' engine, checks and assistants.
#include "ui/qt/demarrage/tests/TableFermetures.h"

namespace kel::fermetures {
namespace {

TGroupeFenetres GroupeR1() {
  TGroupeFenetres g{"R1", "issue 223", {"foundation", "data", "dossier", "entries/engine", "entries/validation", "entries/assistants"}};
  g.Ecartees = {
  };
  // Still to add, by issue 223.
  g.AAjouter = {
      "TFormAccesEntreprise", "TFormAsRapprochementBalance", "TFormAsRapprochementEcriture",
      "TFormAsRapprochementGrandLivre", "TFormControlRecupWeb", "TFormEditionAsEcritureGenere",
      "TFormEditionAsRapprochement", "TFormEditionAsRapprochementBalance", "TFormEditionAsRapprochementGrandLivre",
      "TFormEditionControlRecupWeb", "TFormEditionCtlCpte", "TFormNoteEcr", "TFormProgressionRecupEcrWeb",
      "TFormRecupEcrWeb", "TFormValidationEcritures",
  };
  return g;
}

const bool EnregistreR1 = EnregistrerGroupe(GroupeR1);

}  // namespace
}  // namespace kel::fermetures
