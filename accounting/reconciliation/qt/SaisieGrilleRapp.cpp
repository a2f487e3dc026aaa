// The grid entry form as the reconciliation's "&Saisie..." opens it (see InstallationRapprochementQt.h). Kept
// apart: the grid form's headers and the print's do not go together in one unit.
#include "accounting/reconciliation/qt/InstallationRapprochementQt.h"
#include "entries/windows/qt/F_SaisieEcrGrille.h"
#include "ui/qt/KELFormes.h"

namespace kel {

void SaisirEnGrilleRapp(const std::string& Journal) {
  // The journal is confirmed as the user's Enter does (its check, then its period); the form, not docked, is run
  // modally over the reconciliation window.
  TFormSaisieEcrGrille f;
  f.SetJournal(Journal);
  f.AfficherFeuille();
}

}  // namespace kel
