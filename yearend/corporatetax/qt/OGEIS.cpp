// The corporate-tax generator (see OGEIS.h).
#include "yearend/corporatetax/qt/OGEIS.h"

#include "dossier/context/ContexteDossier.h"
#include "ui/qt/KELFormes.h"
#include "yearend/corporatetax/addbacks/Formulaire2058A.h"
#include "yearend/corporatetax/qt/F_ISCalcul_IS.h"

namespace kel {

TOGEIS::TOGEIS(bool SaisieAnaAuto) : TORIGenerationEcr(SaisieAnaAuto) {}

TOGEIS::~TOGEIS() = default;

std::unique_ptr<TORIGenRetour> TOGEIS::Preparer() {
  auto retour = std::make_unique<TORIGenRetour>(true);
  FFenetre = std::make_unique<TFormISCalcul_IS>();
  if (RegimeFiscalDossier() != "RN") {
    // The simplified regime's add-back form is not computed unattended here: nothing is booked on a guess.
    retour->ListMsgGen->push_back("Le calcul automatique de l'impôt sur les sociétés n'est disponible qu'au régime normal.");
    return retour;
  }
  {
    TFormulaire2058A formulaire;
    formulaire.FGenAuto = true;
    formulaire.FMessageVerification.clear();
    formulaire.GenerationES().SetPeriodes(TFormulaire2058A::PeriodesEnCours());
    formulaire.ChargementRegroupement(false);
    if (!formulaire.FMessageVerification.empty()) {
      retour->ListMsgGen->push_back(formulaire.FMessageVerification);
      return retour;
    }
    FFenetre->FMontantXN = formulaire.Etat("XN").Calcule;
    FFenetre->FMontantsTauxReduit = formulaire.MontantsTauxReduit();
  }
  FFenetre->TableTMP_REGROUP_IS = "TMP_REGROUP_IS";
  FFenetre->DefinirModeGeneration(true);
  ExecuterModal(*FFenetre);
  if (FFenetre->FORIGenRetour && FFenetre->FORIGenRetour->ListMsgGen)
    for (const std::string& m : *FFenetre->FORIGenRetour->ListMsgGen) retour->ListMsgGen->push_back(m);
  FFenetre->FORIGenRetour.reset();
  FFenetre->DefinirModeGeneration(false);
  return retour;
}

std::unique_ptr<TORIGenRetour> TOGEIS::Generer() {
  auto retour = std::make_unique<TORIGenRetour>(true);
  if (!FFenetre) return retour;
  if (FFenetre->VerificationPourGenerationAutomatique()) {
    FFenetre->FGenAuto = true;
    FFenetre->TraiterEcriture(true);
    FFenetre->FGenAuto = false;
    std::unique_ptr<TORIGenRetour> r = std::move(FFenetre->FORIGenRetour);
    if (r && r->Generee) {
      retour = std::move(r);
    } else {
      // Nothing stored: that, and what the generation said.
      const std::string rien = "Il n'y a pas d\u2019écriture à générer !";
      retour->ListMsgGen->push_back(rien);
      if (r && r->ListMsgGen)
        for (const std::string& m : *r->ListMsgGen)
          if (m != rien) retour->ListMsgGen->push_back(m);
    }
  } else {
    retour->ListMsgGen->push_back(FFenetre->FMessageVerification);
  }
  FFenetre.reset();
  return retour;
}

}  // namespace kel
