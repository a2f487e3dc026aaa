// The corporate-tax generator (see OGEIS.h).
#include "yearend/corporatetax/qt/OGEIS.h"

#include "dossier/context/ContexteDossier.h"
#include "ui/qt/KELFormes.h"
#include "yearend/corporatetax/addbacks/Formulaire2033B.h"
#include "yearend/corporatetax/addbacks/Formulaire2058A.h"
#include "yearend/corporatetax/qt/F_ISCalcul_IS.h"

namespace kel {

// Generates the corporate-tax entry in two steps that share the window FFenetre. Preparer loads
// the add-back form without showing it, passes its amounts to the window and runs that modally;
// Generer then has the same window produce the entry and releases it. Both report through the
// ListMsgGen of the result they return.
TOGEIS::TOGEIS(bool SaisieAnaAuto) : TORIGenerationEcr(SaisieAnaAuto) {}

TOGEIS::~TOGEIS() = default;

std::unique_ptr<TORIGenRetour> TOGEIS::Preparer() {
  auto retour = std::make_unique<TORIGenRetour>(true);
  FFenetre = std::make_unique<TFormISCalcul_IS>();
  // The add-back form driven hidden; its check message, when it reports one, goes to the result.
  const auto charger = [&retour](auto& Formulaire) {
    // The old message is cleared so that only this loading's check counts, and the periods are set
    // before the loading that uses them.
    Formulaire.FGenAuto = true;
    Formulaire.FMessageVerification.clear();
    Formulaire.GenerationES().SetPeriodes(TFormulaire2058A::PeriodesEnCours());
    Formulaire.ChargementRegroupement(false);
    Formulaire.FGenAuto = false;
    if (Formulaire.FMessageVerification.empty()) return true;
    retour->ListMsgGen->push_back(Formulaire.FMessageVerification);
    return false;
  };
  if (RegimeFiscalDossier() != "RN") {
    // The simplified regime: form 2033-B, its result on line 370.
    TFormulaire2033B formulaire;
    if (charger(formulaire)) {
      FFenetre->TableTMP_REGROUP_IS = TFormulaire2033B::NomTableRegroupements;
      FFenetre->FMontantsTauxReduit = formulaire.MontantsTauxReduit();
      FFenetre->FMontantXN = formulaire.Etat("370").Calcule;
    }
  } else {
    TFormulaire2058A formulaire;
    if (charger(formulaire)) {
      FFenetre->FMontantXN = formulaire.Etat("XN").Calcule;
      FFenetre->FMontantsTauxReduit = formulaire.MontantsTauxReduit();
    }
    FFenetre->TableTMP_REGROUP_IS = "TMP_REGROUP_IS";
  }
  // A failed check returns here, before the window is shown.
  if (!retour->ListMsgGen->empty()) return retour;
  FFenetre->DefinirModeGeneration(true);
  ExecuterModal(*FFenetre);
  // The window's messages are copied before its result is reset, which also keeps them out of the
  // result Generer later takes.
  if (FFenetre->FORIGenRetour && FFenetre->FORIGenRetour->ListMsgGen)
    for (const std::string& m : *FFenetre->FORIGenRetour->ListMsgGen) retour->ListMsgGen->push_back(m);
  FFenetre->FORIGenRetour.reset();
  FFenetre->DefinirModeGeneration(false);
  return retour;
}

std::unique_ptr<TORIGenRetour> TOGEIS::Generer() {
  auto retour = std::make_unique<TORIGenRetour>(true);
  // Without a window from Preparer the result is returned with no message added.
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
      // The sentence goes first and is skipped in the copy: a generation that said it plus "X"
      // gives two messages, not three.
      retour->ListMsgGen->push_back(rien);
      if (r && r->ListMsgGen)
        for (const std::string& m : *r->ListMsgGen)
          if (m != rien) retour->ListMsgGen->push_back(m);
    }
  } else {
    retour->ListMsgGen->push_back(FFenetre->FMessageVerification);
  }
  // A second call needs a new Preparer.
  FFenetre.reset();
  return retour;
}

}  // namespace kel
