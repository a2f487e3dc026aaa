#include "yearend/leasing/qt/GenerateurCreditBail.h"

#include "accounting/Analytique.h"
#include "ui/TAttente.h"
#include "yearend/leasing/GenerationCreditBail.h"
#include "yearend/leasing/ListeCreditBail.h"
#include "yearend/loans/qt/F_AsChoixEcriture.h"

namespace kel {

TOGECBLF::TOGECBLF(bool SaisieAnaAuto) : TORIGenerationEcr(SaisieAnaAuto) {}

TOGECBLF::~TOGECBLF() = default;

bool TOGECBLF::Preparer(const std::string& NumTableTmp, TTypeFinancement TypeFinancement) {
  EcritureAGenerer = false;
  FChoix = std::make_unique<TFormAsChoixEcriture>(TableChoixCreditBail(TypeFinancement),
                                                  TableJournalCreditBail(TypeFinancement));
  if (CompterCreditBailCoches(TypeFinancement) == 0) return false;
  FGenEcr = std::make_unique<TGenererEcritureAssistant>();
  FGenEcr->SetGererAnalytique(GestionAnalytiqueActive());
  FGenEcr->SetNumeroTableTmp(NumTableTmp);
  FGenEcr->CreerTableTemporaire();
  FGenEcr->MultiEcriture = true;
  const bool locFi = TypeFinancement == tfLocationFinanciere;
  FGenEcr->SousTitre = locFi ? "Locations financières" : "Crédits-bails";
  FRun = std::make_unique<TGenerationCreditBail>(FChoix->Choix, *FGenEcr, TypeFinancement);
  if (!FRun->Demarrer()) return false;
  FChoix->Choix.FPreparationGeneration = true;
  FChoix->GroupBoxFinAnnee->setTitle(QString::fromUtf8("Charges constatées d'avance et à payer"));
  FChoix->GroupBoxExtraComptable->setTitle(QString::fromUtf8("Extra-comptables"));
  FChoix->setWindowTitle(QString::fromUtf8(locFi ? "DAZ Location Financiaire / Choix des écritures à générer"
                                                 : "DAZ Crédit-bail / Choix des écritures à générer"));
  EcritureAGenerer = FChoix->AfficherFeuille();
  return EcritureAGenerer;
}

std::unique_ptr<TORIGenRetour> TOGECBLF::Generer() {
  auto r = std::make_unique<TORIGenRetour>(true);
  if (EcritureAGenerer && FChoix && FGenEcr && FRun) {
    TChoixEcriture& c = FChoix->Choix;
    c.GenererEcriture();
    if (FGenEcr->NombreEcritureAGenerer() > 0) {
      FGenEcr->SetFctCode("RCRB");
      r = FGenEcr->GenererSansPrevisualisation(SaisieAnaAuto());
      if (!r) r = std::make_unique<TORIGenRetour>(true);
      if (FGenEcr->Transfert()) {
        TAttente attente("AttenteSupprimer");
        attente.SetTexte("Mise à jour des écritures");
        attente.SetValeurMax(static_cast<int>(FRun->ListeEntierEcrParRefCreer.size()));
        attente.SurTraitement = [this](TAttente* A) { FRun->SupprimerEcrituresRemplacees(A); };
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
