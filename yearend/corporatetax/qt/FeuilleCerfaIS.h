// What the corporate-tax form previews share: the filled sheet as the field actions see it, the stand-in for a
// missing detail editor, the groupings a form page lists and the loaded pages without the editor's marks.
#pragma once

#include <string>
#include <vector>

#include "booklet/engine/U_ActionsChamps.h"
#include "booklet/engine/U_EditeurDetail.h"
#include "reports/ui/U_FenetreModification.h"
#include "reports/ui/U_Previsualisation.h"

namespace kel {

class TFormulaireFeuilleIS : public IFormulaireChamps {
public:
  explicit TFormulaireFeuilleIS(TModificationFDP& FDP) : FFDP(FDP) {}
  void EnChaineRubrique(const std::string& Zone, const std::string& Texte) override { FFDP.Feuille().EnChaineRubrique(Zone, Texte); }
  void EnDecimalRubrique(const std::string& Zone, double Valeur) override { FFDP.Feuille().EnDecimalRubrique(Zone, Valeur, false); }
  void LancerCalculs() override { FFDP.Feuille().LancerCalculs(); }

private:
  TModificationFDP& FFDP;
};

// Without the detail editor's window (the program fills it at start-up) a detail action says so.
class TSansEditeurDetailIS : public IFenetreEditeurDetail {
public:
  bool AfficherFeuille(bool) override;
};

// Appends to Codes the grouping of each field of page Page (the part after ";", at most 255 characters).
void AjouterRegroupementsPageIS(const std::string& Page, std::vector<std::string>& Codes);

// Takes the editor's mark out of every label of the loaded pages of M.
void RetirerMarquesEditeurIS(TFormPrev& M);

}  // namespace kel
