// The bank, the lettering, the reconciliation, the analytic accounts, the ledgers, the balances and the margins.
#include "ui/qt/demarrage/tests/TableFermetures.h"

#include "accounting/ledgers/qt/F_SelectEditionBalanceAgee.h"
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

// Ledgers, reports and reminders: the aged balance's intervals as a preview saved them for the dossier, one of them
// of three digits, and the due-date setting on.
void BalanceAgee() {
  Compta("DELETE FROM INFOS_FENETRE WHERE IF_FENETRE = 'FormSelectEditionBalanceAgee'");
  for (const char* i : {"EditFinCol1 = 15", "EditFinCol2 = 45", "EditFinCol3 = 75", "EditFinCol4 = 105"})
    Compta(Format("INSERT INTO INFOS_FENETRE (IF_FENETRE, IF_INFO) VALUES ('FormSelectEditionBalanceAgee', '%s')", i));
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
      // Ledgers, reports and reminders.
      {"TFormSelectEditionBalanceAgee", "&Fermer", BalanceAgee, [] { Modal<TFormSelectEditionBalanceAgee>(); }},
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
      // Ledgers, reports and reminders: choices copied into an edition, computed in the temporary base and printed.
      {"TFormSelectionGrandLivre", "choix du grand-livre : il ne fait que calculer la table de travail et imprimer"},
      {"TFormEditionGrandLivre", "édition du grand-livre : elle imprime la table de travail et l'exporte en fichier tableur"},
      {"TFormEditionBudget", "choix de l'édition des budgets : il ne fait que calculer et imprimer"},
      {"TFormEditionBudgetSection", "édition des budgets par section : elle imprime la table de travail"},
      {"TFormSelectGrandLivreMultiDevise", "choix du grand-livre multidevise : il ne fait qu'imprimer"},
      {"TFormSelectGLQuantite", "choix du grand-livre des quantités : il ne fait que calculer et imprimer"},
      {"TFormEditionGLQuantite", "édition du grand-livre des quantités : elle imprime seulement"},
      {"TFormSelectListeCollectif", "choix de la liste des collectifs : il ne fait qu'imprimer"},
      {"TFormEditionListeCollectif", "édition de la liste des collectifs : elle imprime seulement"},
      {"TFormSelectJnlTrf", "choix du journal des transferts : il ne fait que calculer la table de travail et imprimer"},
      {"TFormEditionJnlTrf", "édition du journal des transferts : elle imprime seulement"},
      {"TFormBalanceAgee", "édition de la balance âgée : elle imprime la table de travail et l'exporte en fichier tableur"},
  };
  // Still to add, by issue 226.
  g.AAjouter = {
      "TFormAnnotationsRelances", "TFormBalanceAna", "TFormCAQuotidien", "TFormChoixRelance",
      "TFormControlRedondancePiece", "TFormDetailRelance",
      "TFormEditionBalanceAna", "TFormEditionBalanceComparative", "TFormEditionBalanceComparativeMensuelle",
      "TFormEditionBalanceRegroupement", "TFormEditionBalanceRegroupementRecap",
      "TFormEditionCAQuotidien", "TFormEditionCleRepart", "TFormEditionCleRepartParCompte",
      "TFormEditionControlRedondancePiece", "TFormEditionEcheancier", "TFormEditionEcheancierCol",
      "TFormEditionGrandLivreAna",
      "TFormEditionJournaux", "TFormEditionRapportAna",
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
      "TFormRepartitionAnalytique", "TFormRevAna", "TFormSaisieAna", "TFormSelectEditionCleRepart",
      "TFormSelectEditionEcheancier", "TFormSelectEditionTiers", "TFormSelectJnlRedondancePiece",
      "TFormSelectRappBanque", "TFormSelectionJournaux", "TFormSelectionSommeRapp", "TFormSelectiondateFusion",
      "TFormTransfertAna", "TFormVentilationAnaAuto", "TFormVerifRapp", "TFormVisualiserPDF",
  };
  return g;
}

const bool EnregistreR4 = EnregistrerGroupe(GroupeR4);

}  // namespace
}  // namespace kel::fermetures
