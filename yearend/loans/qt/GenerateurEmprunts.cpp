#include "yearend/loans/qt/GenerateurEmprunts.h"

#include "accounting/Analytique.h"
#include "ui/TAttente.h"
#include "yearend/loans/GenerationEmprunt.h"
#include "yearend/loans/qt/F_AsChoixEcriture.h"

namespace kel {

TOGELEMP::TOGELEMP(bool SaisieAnaAuto) : TORIGenerationEcr(SaisieAnaAuto) {}

TOGELEMP::~TOGELEMP() = default;

bool TOGELEMP::Preparer(const std::string& NumTableTmp) {
  EcritureAGenerer = false;
  FChoix = std::make_unique<TFormAsChoixEcriture>("TMP_EMPRUNT_CHOIX_ECR", "EMPRUNT_PARAM_ECR");
  FGenEcr = std::make_unique<TGenererEcritureAssistant>();
  FGenEcr->SetGererAnalytique(GestionAnalytiqueActive());
  FGenEcr->SetNumeroTableTmp(NumTableTmp);
  FGenEcr->CreerTableTemporaire();
  FGenEcr->MultiEcriture = true;
  FGenEcr->SousTitre = "Emprunts";
  FRun = std::make_unique<TGenerationEmprunt>(FChoix->Choix, *FGenEcr);
  if (!FRun->Demarrer(false)) return false;
  TChoixEcriture& c = FChoix->Choix;
  c.CocheInclureNP1 = false;
  c.FPreparationGeneration = true;
  FChoix->GroupBoxFinAnnee->setTitle(QString::fromUtf8("Ecriture de courus non échus et CCA"));
  FChoix->GroupBoxExtraComptable->setTitle(QString::fromUtf8("Extra-comptables"));
  FChoix->setWindowTitle(QString::fromUtf8("Emprunts / Choix des écritures à générer"));
  EcritureAGenerer = FChoix->AfficherFeuille();
  NombreExtraComptable = static_cast<int32_t>(c.FListeExtraComptable.size());
  return EcritureAGenerer;
}

std::unique_ptr<TORIGenRetour> TOGELEMP::Generer() {
  auto r = std::make_unique<TORIGenRetour>(true);
  if (EcritureAGenerer && FChoix && FGenEcr && FRun) {
    TChoixEcriture& c = FChoix->Choix;
    c.GenererEcriture();
    if (FGenEcr->NombreEcritureAGenerer() > 0) {
      FGenEcr->SetFctCode("REMP");
      r = FGenEcr->GenererSansPrevisualisation(SaisieAnaAuto());
      if (!r) r = std::make_unique<TORIGenRetour>(true);
      if (FGenEcr->Transfert()) {
        TAttente attente("AttenteSupprimer");
        attente.SetTexte("Mise à jour des écritures");
        attente.SetValeurMax(NombreExtraComptable);
        attente.SurTraitement = [this](TAttente*) { FRun->SupprimerEcrituresRemplacees(); };
        attente.Executer();
      }
    }
    c.FPreparationGeneration = false;
  } else {
    r->ListMsgGen->emplace_back("Il n'y a pas d'écriture à générer !");
  }
  FRun.reset();
  FGenEcr.reset();
  FChoix.reset();
  return r;
}

}  // namespace kel
