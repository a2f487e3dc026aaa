// The entry forms and windows, the chart of accounts and the firm's and dossiers' administration.
#include "ui/qt/demarrage/tests/TableFermetures.h"

#include "accounting/qt/F_Unite.h"

namespace kel::fermetures {
namespace {

// The dossier's units: one of two decimals whose bounds have more, one of none with its label at full width.
void Unites() {
  Compta("DELETE FROM UNITE");
  Compta("INSERT INTO UNITE (UN_CODE, UN_LIB, UN_DEC, UN_MINQTE, UN_MAXQTE, UN_MINPRIXUNI, UN_MAXPRIXUNI) VALUES "
         "('H', 'Heure', 2, 0.125, 100.3333, 1.4567, 250.5), "
         "('KG', 'Kilogramme de marchandises livrées en vrac au dépôt', 0, 1, 1000, 2, 20)");
}


TGroupeFenetres GroupeR3() {
  TGroupeFenetres g{"R3", "issue 225", {"entries/forms", "entries/windows", "accounting", "accounting/qt", "dossier/admin"}};
  g.Lignes = {
      {"TFormUnite", "&Fermer", Unites, [] { TFormUnite().ShowModal(); }},
  };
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
      "TFormTrfCompte", "TFormTrfImputation", "TFormTrfUnite", "TFormVisuEcr", "TFormVisuEcrHistorique",
  };
  return g;
}

const bool EnregistreR3 = EnregistrerGroupe(GroupeR3);

}  // namespace
}  // namespace kel::fermetures
