// The dossier's account-code length and the account window hook (see the header).
#include "accounting/PlanComptable.h"

#include "accounting/ReglesCompte.h"
#include "data/U_KELTable.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/U_Macro.h"

namespace kel {

namespace {

// Runs the account window through one registered callback, held in a function-local static that
// all TModifCompte objects share. Executer first clears the previous run's results, then either
// prepares the row itself while a macro plays or hands the object to the callback and settles the
// code from what it left in FCodeRetenu. Outside a macro it can answer true only once
// DefinirFenetreCompte has stored a callback.
TModifCompte::TFenetre& FenetreCompte() {
  static TModifCompte::TFenetre fenetre;
  return fenetre;
}

}  // namespace

std::string SupprimerZerosTerminaux(const std::string& Compte) {
  // An empty or all-zero code gives npos, hence the empty result. "4010000" has its last other
  // character at index 2 and gives "401".
  const size_t fin = Compte.find_last_not_of('0');
  return fin == std::string::npos ? std::string() : Compte.substr(0, fin + 1);
}

void TModifCompte::SetFicheModifMasques(TChoixMasques Fiche) {
  if (AutoriserFonctionDossier(CodeCollaborateur(), "CETY", CodeDossierEnCours())) FFicheModifMasques = std::move(Fiche);
}

bool TModifCompte::Executer(TOnglet Onglet) {
  FCptCode.clear();
  FCodeRetenu.clear();
  FEnregistres.clear();
  if (FTableCompte != nullptr && KELMacro::MacroEnCours()) {
    TKELTable& t = *FTableCompte;
    // A row already being edited or appended keeps its state; a browsed one must enter edit state
    // before the field below is set.
    if (t.State() != dsEdit && t.State() != dsInsert) t.Edit();
    const std::string code = Trim(t.FieldByName("CPT_CODE").AsString());
    t.FieldByName("CPT_LETTRABLE").SetAsString(LettrableParDefaut(code));
    FCptCode = code;
    return true;
  }
  const TFenetre& fenetre = FenetreCompte();
  const bool confirme = fenetre && FTableCompte != nullptr && fenetre(*this, Onglet);
  if (!confirme) {
    if (FTableCompte != nullptr && (FTableCompte->State() == dsEdit || FTableCompte->State() == dsInsert))
      FTableCompte->Cancel();
    return false;
  }
  // A confirmed window implies a non-null table, so the row can be read here.
  FCptCode = !FCodeRetenu.empty() ? FCodeRetenu : Trim(FTableCompte->FieldByName("CPT_CODE").AsString());
  return true;
}

bool TModifCompte::OperateurPresent() const { return static_cast<bool>(FenetreCompte()); }

void TModifCompte::DefinirFenetreCompte(TFenetre Fenetre) { FenetreCompte() = std::move(Fenetre); }

}  // namespace kel
