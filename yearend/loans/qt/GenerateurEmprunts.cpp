/*
 * Plugs the loan run into the shared generation: Preparer builds choice, generator and run in that
 * order, because the run takes references to the first two.
 */
#include "yearend/loans/qt/GenerateurEmprunts.h"

#include "yearend/loans/GenerationEmprunt.h"
#include "yearend/loans/qt/F_AsChoixEcriture.h"

namespace kel {

TOGELEMP::TOGELEMP(bool SaisieAnaAuto) : TORIGenerationChoixEcr(SaisieAnaAuto, "REMP") {}

TOGELEMP::~TOGELEMP() = default;

bool TOGELEMP::Preparer(const std::string& NumTableTmp) {
  EcritureAGenerer = false;
  FChoix = std::make_unique<TFormAsChoixEcriture>("TMP_EMPRUNT_CHOIX_ECR", "EMPRUNT_PARAM_ECR");
  CreerGenerateur(NumTableTmp, "Emprunts");
  FRun = std::make_unique<TGenerationEmprunt>(FChoix->Choix, *FGenEcr);
  // On this exit EcritureAGenerer is still false, so a later Generer only reports that there is
  // nothing and frees the objects.
  if (!FRun->Demarrer(false)) return false;
  FChoix->Choix.CocheInclureNP1 = false;
  AfficherChoix("Ecriture de courus non échus et CCA", "Emprunts / Choix des écritures à générer");
  // Becomes the wait window's maximum during the deletion.
  NombreExtraComptable = static_cast<int32_t>(FChoix->Choix.FListeExtraComptable.size());
  return EcritureAGenerer;
}

void TOGELEMP::SupprimerRemplacees(TAttente* Attente) { FRun->SupprimerEcrituresRemplacees(Attente); }

void TOGELEMP::LibererRun() { FRun.reset(); }

}  // namespace kel
