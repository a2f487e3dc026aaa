// The buttons of the corporate-tax form pages (see BoutonsPagesAcompteIS.h).
#include "yearend/corporatetax/qt/BoutonsPagesAcompteIS.h"

#include "booklet/engine/U_ActionsChamps.h"
#include "booklet/engine/U_EditeurDetail.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KelMessageDlg.h"
#include "reports/ui/U_FenetreModification.h"
#include "yearend/corporatetax/qt/F_ISEcranSaisie330.h"

namespace kel {

namespace {

// Passes the interpreter's writes and recalculations on to the filled sheet of FDP, which it
// borrows for the length of one button action.
class TFeuillePageAcompteIS : public IFormulaireChamps {
public:
  explicit TFeuillePageAcompteIS(TModificationFDP& FDP) : FFDP(FDP) {}
  void EnChaineRubrique(const std::string& Zone, const std::string& Texte) override { FFDP.Feuille().EnChaineRubrique(Zone, Texte); }
  void EnDecimalRubrique(const std::string& Zone, double Valeur) override { FFDP.Feuille().EnDecimalRubrique(Zone, Valeur, false); }
  void LancerCalculs() override { FFDP.Feuille().LancerCalculs(); }

private:
  TModificationFDP& FFDP;
};

// Answers a detail action when no editor window is available: the user is told and false goes back
// to the interpreter.
class TSansEditeurPageAcompteIS : public IFenetreEditeurDetail {
public:
  bool AfficherFeuille(bool) override {
    KelMessageDlg::Afficher("La modification détaillée n'est pas disponible !", mtWarning, mbOKSeul);
    return false;
  }
};

}  // namespace

void ExecuterBoutonPageAcompteIS(TModificationFDP& FDP, const std::string& Instructions, int32_t Millesime) {
  TFeuillePageAcompteIS feuille(FDP);
  TSansEditeurPageAcompteIS sansEditeur;
  IFenetreEditeurDetail* fenetre = FenetreEditeurDetailIS() ? FenetreEditeurDetailIS()() : nullptr;
  ExecuterActionChamp(feuille, fenetre != nullptr ? *fenetre : sansEditeur, Instructions, Millesime, FinExercice());
}

}  // namespace kel
