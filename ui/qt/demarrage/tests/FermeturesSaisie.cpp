// The entry forms and windows, the chart of accounts and the firm's and dossiers' administration.
#include "ui/qt/demarrage/tests/TableFermetures.h"

namespace kel::fermetures {
namespace {

TGroupeFenetres GroupeR3() {
  TGroupeFenetres g{"R3", "issue 225", {"entries/forms", "entries/windows", "accounting", "accounting/qt", "dossier/admin"}};
  g.Ecartees = {
      {"TFicheCommune", "classe de base de TFormCabinet, TFormDossier : elle n'est ouverte qu'à travers elles"},
  };
  // Still to add, by issue 225.
  g.AAjouter = {
      "TFormAffectPlanEcheance", "TFormAffectationChampLibreCompte", "TFormAffectationCompteStock",
      "TFormAjoutEnvironnement", "TFormAjoutTiersPan", "TFormAutreCompteHT", "TFormBordereauRemise", "TFormCabinet",
      "TFormCabinetDuplication", "TFormChoixDossier", "TFormChoixMasques", "TFormChoixOrigineFiltre",
      "TFormCollerEcriture", "TFormCompte", "TFormCompteTiers", "TFormConfiguration", "TFormConfirmationCopieRepConfig",
      "TFormCreationBanque", "TFormCreationBordereau", "TFormDossier", "TFormEcritureType",
      "TFormEcritureTypeSaisieFormule", "TFormEditionRegroupementPC", "TFormEtatListePlanComptable",
      "TFormGestionBanque", "TFormGestionBordereau", "TFormGestionCodeRegroupement", "TFormGestionMasquesSaisie",
      "TFormGestionRadicalSubsitution", "TFormGestionRegroupementPC", "TFormJournal", "TFormJournalSuppression",
      "TFormModifCompte", "TFormModifDteJnl", "TFormModifLibelle", "TFormModificationPCGrille",
      "TFormModificationParamCompteImmo", "TFormNoteEcriture", "TFormOutilsComptes", "TFormParamAssistantVirtuel",
      "TFormParamCabinet", "TFormParamComptaNomade", "TFormParamDossier", "TFormParamDossierChampsLibres",
      "TFormParamMission", "TFormParamNomsPieces", "TFormParamSaisie", "TFormRechercheSomme", "TFormSaisieBordereau",
      "TFormSaisieChampsLibres", "TFormSaisieContrepartie", "TFormSaisieCpt", "TFormSaisieEcheance", "TFormSaisieEcr",
      "TFormSaisieEcrGrille", "TFormSaisieMDPDossier", "TFormSaisieQuantite", "TFormSaisieReglement",
      "TFormSaisieSimple", "TFormSelectionCompte", "TFormSelectionSomme", "TFormSupCompteInact",
      "TFormSuppressionChampsLibres", "TFormSuppressionDossier", "TFormTiers", "TFormTransfertBordereau",
      "TFormTrfCompte", "TFormTrfImputation", "TFormTrfUnite", "TFormUnite", "TFormVisuEcr", "TFormVisuEcrHistorique",
  };
  return g;
}

const bool EnregistreR3 = EnregistrerGroupe(GroupeR3);

}  // namespace
}  // namespace kel::fermetures
