/*
 * Runs the shared half of a mass generation: sets up the entry generator, shows the choice, then
 * writes the entries and removes those they replace. The derived class fills FChoix before
 * AfficherChoix and supplies its run through the virtual methods. Generer frees all three objects,
 * so another generation needs a new preparation.
 */
#include "yearend/loans/qt/GenerateurChoixEcriture.h"

#include "accounting/Analytique.h"
#include "ui/TAttente.h"
#include "yearend/loans/qt/F_AsChoixEcriture.h"

namespace kel {

TORIGenerationChoixEcr::TORIGenerationChoixEcr(bool SaisieAnaAuto, const char* FctCode)
    : TORIGenerationEcr(SaisieAnaAuto), FFctCode(FctCode) {}

TORIGenerationChoixEcr::~TORIGenerationChoixEcr() = default;

void TORIGenerationChoixEcr::CreerGenerateur(const std::string& NumTableTmp, const std::string& SousTitre) {
  FGenEcr = std::make_unique<TGenererEcritureAssistant>();
  FGenEcr->SetGererAnalytique(GestionAnalytiqueActive());
  FGenEcr->SetNumeroTableTmp(NumTableTmp);
  // The table number must be set before the table is created.
  FGenEcr->CreerTableTemporaire();
  FGenEcr->MultiEcriture = true;
  FGenEcr->SousTitre = SousTitre;
}

bool TORIGenerationChoixEcr::AfficherChoix(const char* TitreFinAnnee, const char* TitreFenetre) {
  FChoix->Choix.FPreparationGeneration = true;
  FChoix->GroupBoxFinAnnee->setTitle(QString::fromUtf8(TitreFinAnnee));
  FChoix->GroupBoxExtraComptable->setTitle(QString::fromUtf8("Extra-comptables"));
  FChoix->setWindowTitle(QString::fromUtf8(TitreFenetre));
  EcritureAGenerer = FChoix->AfficherFeuille();
  return EcritureAGenerer;
}

std::unique_ptr<TORIGenRetour> TORIGenerationChoixEcr::Generer() {
  auto r = std::make_unique<TORIGenRetour>(true);
  if (EcritureAGenerer && FChoix && FGenEcr && RunCree()) {
    TChoixEcriture& c = FChoix->Choix;
    c.GenererEcriture();
    if (FGenEcr->NombreEcritureAGenerer() > 0) {
      FGenEcr->SetFctCode(FFctCode);
      r = FGenEcr->GenererSansPrevisualisation(SaisieAnaAuto());
      // A null result becomes an empty one, so the caller gets an object in every case.
      if (!r) r = std::make_unique<TORIGenRetour>(true);
      // The old entries go only once the transfer is reported done; otherwise they stay.
      if (FGenEcr->Transfert()) {
        TAttente attente("AttenteSupprimer");
        attente.SetTexte("Mise à jour des écritures");
        attente.SetValeurMax(NombreRemplacees());
        attente.SurTraitement = [this](TAttente* A) { SupprimerRemplacees(A); };
        attente.Executer();
      }
    }
    c.FPreparationGeneration = false;
  } else {
    r->ListMsgGen->emplace_back("Il n'y a pas d'écriture à générer !");
  }
  // The run works on the generator and the choice, so it is released before them.
  LibererRun();
  FGenEcr.reset();
  FChoix.reset();
  return r;
}

}  // namespace kel
