// The bank, the lettering, the reconciliation, the analytic accounts, the ledgers, the balances and the margins.
#include "ui/qt/demarrage/tests/TableFermetures.h"

#include "accounting/margins/qt/F_AnalyseMarges.h"

namespace kel::fermetures {
namespace {

// Two items of the margins' analysis, each with a sales and a costs account of the balance, one account
// inactive.
void Marges() {
  ParametresRevision();
  for (const char* c : {"70600000", "60700000", "70800000"}) {
    Compta(Format("DELETE FROM COMPTE WHERE CPT_CODE = '%s'", c));
    Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT) VALUES ('%s', 'Compte %s', 'G', FALSE, 'N')", c, c));
    Compta(Format("DELETE FROM BALANCE WHERE CPT_CODE = '%s'", c));
    Compta(Format("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, BAL_DEB_N, BAL_CRE_N) VALUES ('%s', 'G', %s)", c,
                  c[0] == '6' ? "7500.4567, 0" : "0, 10000.125"));
  }
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  for (const char* t : {"MARGE_ANALYSE", "POSTE_ANALYSE"}) Rev(std::string("DELETE FROM ") + t);
  Rev("INSERT INTO POSTE_ANALYSE (POSTE_CODE, POSTE_LIB) VALUES ('VE1', 'Ventes de marchandises'), ('VE2', 'Prestations')");
  Rev("INSERT INTO MARGE_ANALYSE (MARGE_ACT, MARGE_CAT, CPT_CODE, POSTE_CODE) VALUES (TRUE, 'VE', '70600000', 'VE1'), "
      "(TRUE, 'CA', '60700000', 'VE1'), (FALSE, 'VE', '70800000', 'VE1'), (TRUE, 'VE', '70800000', 'VE2')");
}


TGroupeFenetres GroupeR4() {
  TGroupeFenetres g{"R4", "issue 226", {"accounting/bank", "accounting/lettering", "accounting/reconciliation", "accounting/analytic", "accounting/ledgers", "accounting/balances", "accounting/margins"}};
  g.Lignes = {
      {"TFormAnalyseMarges", "&Fermer", Marges, [] { TFormAnalyseMarges().AfficherFeuille(); }},
      // Trial balances and margins: the new item and the account of an item write nothing but by their OK.
      {"TFormAjoutPoste", "A&nnuler", Marges, [] {
         TFormAjoutPoste f;
         ExecuterModal(f);
       }},
      {"TFormMargeAjoutCpt", "A&nnuler", Marges, [] {
         TFormMargeAjoutCpt f;
         f.AjoutModifCpt = "70600000", f.AjoutModifCateg = "VE", f.Poste = "VE1";
         ExecuterModal(f);
       }},
  };
  g.Ecartees = {
      {"TEditionListeReleves", "classe de base de TFormKELBanqueEditionListRelDetail, TFormKELBanqueEditionListeReleve : elle n'est ouverte qu'à travers elles"},
      {"TFormEditionCleRepartBase", "classe de base de TFormEditionCleRepart, TFormEditionCleRepartParCompte : elle n'est ouverte qu'à travers elles"},
      {"TFormLibAbrgCptFrq", "rappel des libellés abrégés et des comptes fréquents de la saisie : elle ne fait que les montrer"},
      {"TFormEditionSectionAnaBase", "classe de base de TFormEditionSectionAna, TFormEditionSectionAnaNonHierarchique : elle n'est ouverte qu'à travers elles"},
      // Trial balances and margins.
      {"TFormSelectEditionBalance", "le choix de l'édition de la balance : il choisit et imprime ; seul le masque choisi est gardé, dans les réglages de l'utilisateur"},
      {"TFormVisuDetailCollectif", "le détail d'un collectif de la plaquette : il montre seulement (sa table de travail est temporaire)"},
      {"TFormChoixEdMarge", "le choix de l'édition des marges : il choisit et imprime (ses tables de travail sont temporaires)"},
  };
  // Still to add, by issue 226.
  g.AAjouter = {
      "TFormAnnotationsRelances", "TFormBalanceAgee", "TFormBalanceAna",
      "TFormCAQuotidien", "TFormChoixRelance", "TFormControlRedondancePiece", "TFormDetailRelance",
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
      "TFormLettrageAuto", "TFormLettrageManu", "TFormOutilsGestion",
      "TFormParamRecupWS", "TFormRappBanque", "TFormRecapRelance", "TFormRecapRepartitionAnalytique",
      "TFormRechSectionAna", "TFormRechSectionAnaNonHierarchique", "TFormRechercheSommeRapp",
      "TFormRepartitionAnalytique", "TFormRevAna", "TFormSaisieAna", "TFormSelectEditionBalanceAgee",
      "TFormSelectEditionCleRepart", "TFormSelectEditionEcheancier",
      "TFormSelectEditionTiers", "TFormSelectGLQuantite", "TFormSelectGrandLivreMultiDevise",
      "TFormSelectJnlRedondancePiece", "TFormSelectJnlTrf", "TFormSelectListeCollectif", "TFormSelectRappBanque",
      "TFormSelectionGrandLivre", "TFormSelectionJournaux", "TFormSelectionSommeRapp", "TFormSelectiondateFusion",
      "TFormTransfertAna", "TFormVentilationAnaAuto", "TFormVerifRapp", "TFormVisualiserPDF",
  };
  return g;
}

const bool EnregistreR4 = EnregistrerGroupe(GroupeR4);

}  // namespace
}  // namespace kel::fermetures
