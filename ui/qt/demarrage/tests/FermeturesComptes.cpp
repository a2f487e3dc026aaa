// The bank, the lettering, the reconciliation, the analytic accounts, the ledgers, the balances and the margins.
#include "ui/qt/demarrage/tests/TableFermetures.h"

#include "accounting/ledgers/qt/F_SelectEditionEcheancier.h"
#include "accounting/ledgers/reminders/SelectionRelance.h"
#include "accounting/ledgers/reminders/qt/F_EnregRelance.h"
#include "accounting/ledgers/reminders/qt/F_RecapRelance.h"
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


// Ledgers and reminders: a customer with its third party and an open invoice of the sales journal, whose label
// fills its column; the selection of the reminders run over the exercise.
void ClientARelancer() {
  for (const char* t : {"LIGNE_ECRITURE", "ECRITURE"}) Compta(std::string("DELETE FROM ") + t + " WHERE ECR_CODE = 907");
  Compta("DELETE FROM JOURNAL WHERE JNL_CODE = 'VT'");
  Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES ('VT', 'Ventes', 2, 'O')");
  for (const char* c : {"C0007", "70600000"}) Compta(Format("DELETE FROM COMPTE WHERE CPT_CODE = '%s'", c));
  Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_NIV_REL, CPT_SEUIL_REL) VALUES "
         "('C0007', 'Client relancé', 'C', FALSE, 1, 0), ('70600000', 'Prestations', 'G', FALSE, NULL, NULL)");
  Compta("DELETE FROM TIERS WHERE CPT_CODE = 'C0007'");
  Compta("INSERT INTO TIERS (CPT_CODE, TIER_RS, TIER_TYPE_REL) VALUES ('C0007', 'Client relancé', 'M')");
  Compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (907, 'VT', 2024, 3, 'E')");
  Compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_PIECE, LE_LIB, LE_DEB_ORG, LE_CRE_ORG, "
         "LE_DEB_PIV, LE_CRE_PIV) VALUES (9070, 907, 1, 'C0007', 10, 'FA7', 'Facture de prestations du mois de mars 2024 n7', "
         "120.4567, 0, 120.4567, 0), (9071, 907, 2, '70600000', 10, 'FA7', 'Facture', 0, 120.4567, 0, 120.4567)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
}
void SelectionnerRelances(TSelectionRelance& Selection) {
  Selection.Parametres.DateDeb = EncodeDate(2024, 1, 1), Selection.Parametres.DateFin = EncodeDate(2024, 12, 31);
  Selection.VerificationComptes();
}
// The schedule's column intervals saved by an earlier column print.
void IntervallesEcheancier() {
  Compta("DELETE FROM INFOS_FENETRE WHERE IF_FENETRE = 'FormSelectEditionEcheancier'");
  for (const char* i : {"EditDebCol1 = 0", "EditFinCol1 = 45", "EditFinCol2 = 75", "EditFinCol3 = 105", "EditFinCol4 = 150"})
    Compta(Format("INSERT INTO INFOS_FENETRE (IF_FENETRE, IF_INFO) VALUES ('FormSelectEditionEcheancier', '%s')", i));
}

TGroupeFenetres GroupeR4() {
  TGroupeFenetres g{"R4", "issue 226", {"accounting/bank", "accounting/lettering", "accounting/reconciliation", "accounting/analytic", "accounting/ledgers", "accounting/balances", "accounting/margins"}};
  g.Lignes = {
      {"TFormAnalyseMarges", "&Fermer", Marges, [] { TFormAnalyseMarges().AfficherFeuille(); }},
      // Ledgers and reminders.
      {"TFormRecapRelance", "&Fermer", ClientARelancer,
       [] {
         TSelectionRelance selection;
         SelectionnerRelances(selection);
         TFormRecapRelance f;
         f.Remplir(selection);
         f.exec();
       }},
      {"TFormEnregRelance", "&Annuler", ClientARelancer,
       [] {
         TSelectionRelance selection;
         SelectionnerRelances(selection);
         TFormRecapRelance recap;
         recap.Remplir(selection);
         recap.Enreg().AfficherFeuille();
       }},
      {"TFormSelectEditionEcheancier", "&Fermer", IntervallesEcheancier, [] { TFormSelectEditionEcheancier().exec(); }},
  };
  g.Ecartees = {
      {"TEditionListeReleves", "classe de base de TFormKELBanqueEditionListRelDetail, TFormKELBanqueEditionListeReleve : elle n'est ouverte qu'à travers elles"},
      {"TFormEditionCleRepartBase", "classe de base de TFormEditionCleRepart, TFormEditionCleRepartParCompte : elle n'est ouverte qu'à travers elles"},
      {"TFormLibAbrgCptFrq", "rappel des libellés abrégés et des comptes fréquents de la saisie : elle ne fait que les montrer"},
      {"TFormEditionSectionAnaBase", "classe de base de TFormEditionSectionAna, TFormEditionSectionAnaNonHierarchique : elle n'est ouverte qu'à travers elles"},
      // Ledgers and reminders.
      {"TFormChoixRelance", "les critères des relances : la sélection va à la table de travail de la base temporaire, puis au récapitulatif"},
      {"TFormDetailRelance", "le détail d'un compte à relancer : ses coches vont à la table de travail de la base temporaire ; la note s'ouvre dans sa fenêtre"},
      {"TFormAnnotationsRelances", "l'annotation d'un compte à relancer : elle va à la table de travail de la base temporaire et à la lettre"},
      {"TFormErreurRelance", "la liste des comptes en erreur : elle montre et imprime ; la fiche tiers s'ouvre dans sa fenêtre"},
      {"TFormSelectEditionTiers", "la sélection de la liste des tiers : elle choisit et imprime seulement"},
      {"TFormEditionTiers", "l'édition de la liste des tiers : elle imprime seulement"},
      {"TFormEditionEcheancier", "l'échéancier en lignes : il imprime seulement"},
      {"TFormEditionEcheancierCol", "l'échéancier en colonnes : il imprime seulement"},
      {"TFormCAQuotidien", "le C.A. quotidien : il calcule, montre et imprime seulement"},
      {"TFormEditionCAQuotidien", "l'édition du C.A. quotidien : elle imprime seulement"},
      {"TFormEditionBalanceComparative", "la balance comparative : elle imprime seulement (sa table de travail est dans la base temporaire)"},
      {"TFormEditionBalanceComparativeMensuelle", "la balance comparative mensuelle : elle imprime seulement (sa table de travail est dans la base temporaire)"},
      {"TFormOutilsGestion", "les outils de gestion : ils calculent dans les tables de travail de la base temporaire et montrent les états"},
      {"TFormSelectJnlRedondancePiece", "le choix des natures de journaux du contrôle des pièces : il choisit seulement"},
      {"TFormControlRedondancePiece", "le contrôle des pièces : il liste dans les tables de travail de la base temporaire ; l'écriture s'ouvre dans sa fenêtre"},
      {"TFormEditionControlRedondancePiece", "l'édition du contrôle des pièces : elle imprime seulement"},
  };
  // Still to add, by issue 226.
  g.AAjouter = {
      "TFormAjoutPoste", "TFormBalanceAgee", "TFormBalanceAna",
      "TFormChoixEdMarge",
      "TFormEditionBalanceAna",
      "TFormEditionBalanceRegroupement", "TFormEditionBalanceRegroupementRecap", "TFormEditionBudget",
      "TFormEditionBudgetSection", "TFormEditionCleRepart", "TFormEditionCleRepartParCompte",
      "TFormEditionGLQuantite", "TFormEditionGrandLivre", "TFormEditionGrandLivreAna", "TFormEditionJnlTrf",
      "TFormEditionJournaux", "TFormEditionListeCollectif", "TFormEditionRapportAna",
      "TFormEditionRepartitionAnalytique", "TFormEditionSectionAna", "TFormEditionSectionAnaNonHierarchique",
      "TFormGrandLivreAna", "TFormImpressionRappBanque",
      "TFormKELBanque", "TFormKELBanqueAjoutETEBAC", "TFormKELBanqueChSolde", "TFormKELBanqueChoixEditionCheque",
      "TFormKELBanqueChoixEditionNonAffecte", "TFormKELBanqueEditionCheque", "TFormKELBanqueEditionListRelDetail",
      "TFormKELBanqueEditionListeReleve", "TFormKELBanqueEditionRelSansCompte", "TFormKELBanqueEditionReleve",
      "TFormKELBanqueImportFichierOFX", "TFormKELBanqueImportFichierTxt", "TFormKELBanqueParam",
      "TFormKELBanqueParamImportFichierTxt", "TFormKELBanqueRegle4", "TFormKELBanqueRemplacer", "TFormKELBanqueSaisie",
      "TFormKELBanqueSelectEditionListeReleve", "TFormKELBanqueSelectTransf", "TFormKelBanqueRegles",
      "TFormLettrageAuto", "TFormLettrageManu", "TFormMargeAjoutCpt",
      "TFormParamRecupWS", "TFormRappBanque", "TFormRecapRepartitionAnalytique",
      "TFormRechSectionAna", "TFormRechSectionAnaNonHierarchique", "TFormRechercheSommeRapp",
      "TFormRepartitionAnalytique", "TFormRevAna", "TFormSaisieAna", "TFormSelectEditionBalance",
      "TFormSelectEditionBalanceAgee", "TFormSelectEditionCleRepart",
      "TFormSelectGLQuantite", "TFormSelectGrandLivreMultiDevise",
      "TFormSelectJnlTrf", "TFormSelectListeCollectif", "TFormSelectRappBanque",
      "TFormSelectionGrandLivre", "TFormSelectionJournaux", "TFormSelectionSommeRapp", "TFormSelectiondateFusion",
      "TFormTransfertAna", "TFormVentilationAnaAuto", "TFormVerifRapp", "TFormVisuDetailCollectif",
      "TFormVisualiserPDF",
  };
  return g;
}

const bool EnregistreR4 = EnregistrerGroupe(GroupeR4);

}  // namespace
}  // namespace kel::fermetures
