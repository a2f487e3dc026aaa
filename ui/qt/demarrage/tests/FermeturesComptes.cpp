// The bank, the lettering, the reconciliation, the analytic accounts, the ledgers, the balances and the margins.
#include "ui/qt/demarrage/tests/TableFermetures.h"

namespace kel::fermetures {
namespace {

TGroupeFenetres GroupeR4() {
  TGroupeFenetres g{"R4", "issue 226", {"accounting/bank", "accounting/lettering", "accounting/reconciliation", "accounting/analytic", "accounting/ledgers", "accounting/balances", "accounting/margins"}};
  g.Ecartees = {
      {"TEditionListeReleves", "classe de base de TFormKELBanqueEditionListRelDetail, TFormKELBanqueEditionListeReleve : elle n'est ouverte qu'à travers elles"},
      {"TFormEditionCleRepartBase", "classe de base de TFormEditionCleRepart, TFormEditionCleRepartParCompte : elle n'est ouverte qu'à travers elles"},
      {"TFormEditionSectionAnaBase", "classe de base de TFormEditionSectionAna, TFormEditionSectionAnaNonHierarchique : elle n'est ouverte qu'à travers elles"},
  };
  // Still to add, by issue 226.
  g.AAjouter = {
      "TFormAjoutPoste", "TFormAnalyseMarges", "TFormAnnotationsRelances", "TFormBalanceAgee", "TFormBalanceAna",
      "TFormCAQuotidien", "TFormChoixEdMarge", "TFormChoixRelance", "TFormControlRedondancePiece", "TFormDetailRelance",
      "TFormEditionBalanceAna", "TFormEditionBalanceComparative", "TFormEditionBalanceComparativeMensuelle",
      "TFormEditionBalanceRegroupement", "TFormEditionBalanceRegroupementRecap", "TFormEditionBudget",
      "TFormEditionBudgetSection", "TFormEditionCAQuotidien", "TFormEditionCleRepart", "TFormEditionCleRepartParCompte",
      "TFormEditionControlRedondancePiece", "TFormEditionEcheancier", "TFormEditionEcheancierCol",
      "TFormEditionGLQuantite", "TFormEditionGrandLivre", "TFormEditionGrandLivreAna", "TFormEditionJnlTrf",
      "TFormEditionJournaux", "TFormEditionListeCollectif", "TFormEditionRapportAna",
      "TFormEditionRepartitionAnalytique", "TFormEditionSectionAna", "TFormEditionSectionAnaNonHierarchique",
      "TFormEditionTiers", "TFormEnregRelance", "TFormErreurRelance", "TFormGrandLivreAna", "TFormImpressionRappBanque",
      "TFormKELBanque", "TFormKELBanqueAjoutETEBAC", "TFormKELBanqueChSolde", "TFormKELBanqueChoixEditionCheque",
      "TFormKELBanqueChoixEditionNonAffecte", "TFormKELBanqueEditionCheque", "TFormKELBanqueEditionListRelDetail",
      "TFormKELBanqueEditionListeReleve", "TFormKELBanqueEditionRelSansCompte", "TFormKELBanqueEditionReleve",
      "TFormKELBanqueImportFichierOFX", "TFormKELBanqueImportFichierTxt", "TFormKELBanqueParam",
      "TFormKELBanqueParamImportFichierTxt", "TFormKELBanqueRegle4", "TFormKELBanqueRemplacer", "TFormKELBanqueSaisie",
      "TFormKELBanqueSelectEditionListeReleve", "TFormKELBanqueSelectTransf", "TFormKelBanqueRegles",
      "TFormLettrageAuto", "TFormLettrageManu", "TFormLibAbrgCptFrq", "TFormMargeAjoutCpt", "TFormOutilsGestion",
      "TFormParamRecupWS", "TFormRappBanque", "TFormRecapRelance", "TFormRecapRepartitionAnalytique",
      "TFormRechSectionAna", "TFormRechSectionAnaNonHierarchique", "TFormRechercheSommeRapp",
      "TFormRepartitionAnalytique", "TFormRevAna", "TFormSaisieAna", "TFormSelectEditionBalance",
      "TFormSelectEditionBalanceAgee", "TFormSelectEditionCleRepart", "TFormSelectEditionEcheancier",
      "TFormSelectEditionTiers", "TFormSelectGLQuantite", "TFormSelectGrandLivreMultiDevise",
      "TFormSelectJnlRedondancePiece", "TFormSelectJnlTrf", "TFormSelectListeCollectif", "TFormSelectRappBanque",
      "TFormSelectionGrandLivre", "TFormSelectionJournaux", "TFormSelectionSommeRapp", "TFormSelectiondateFusion",
      "TFormTransfertAna", "TFormVentilationAnaAuto", "TFormVerifRapp", "TFormVisuDetailCollectif",
      "TFormVisualiserPDF",
  };
  return g;
}

const bool EnregistreR4 = EnregistrerGroupe(GroupeR4);

}  // namespace
}  // namespace kel::fermetures
