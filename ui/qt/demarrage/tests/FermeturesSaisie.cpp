// The entry forms and windows, the chart of accounts and the firm's and dossiers' administration.
#include "ui/qt/demarrage/tests/TableFermetures.h"

#include "accounting/qt/F_Unite.h"
#include "entries/forms/qt/F_CollerEcriture.h"
#include "entries/forms/qt/F_GestionBordereau.h"
#include "entries/forms/qt/F_Journal.h"
#include "entries/forms/qt/F_ModifDteJnl.h"
#include "entries/forms/qt/F_ModifLibelle.h"
#include "entries/forms/qt/F_ParamNomsDocuments.h"
#include "entries/forms/qt/F_SaisieBordereau.h"
#include "entries/forms/qt/F_TrfImputation.h"
#include "entries/forms/qt/F_NoteEcriture.h"
#include "entries/forms/qt/F_ParamSaisie.h"
#include "entries/forms/qt/F_SaisieEcr.h"
#include "entries/forms/qt/F_VisuEcr.h"

namespace kel::fermetures {
namespace {

// The dossier's units: one of two decimals whose bounds have more, one of none with its label at full width.
void Unites() {
  Compta("DELETE FROM UNITE");
  Compta("INSERT INTO UNITE (UN_CODE, UN_LIB, UN_DEC, UN_MINQTE, UN_MAXQTE, UN_MINPRIXUNI, UN_MAXPRIXUNI) VALUES "
         "('H', 'Heure', 2, 0.125, 100.3333, 1.4567, 250.5), "
         "('KG', 'Kilogramme de marchandises livrées en vrac au dépôt', 0, 1, 1000, 2, 20)");
}


// ---- Subsystem 11: the journal entry form and its tools -----------------------------------------------------------

// A purchase journal as a dossier that used it holds it, with one stored entry of March 2024 carrying a note.
void JournalAchats() {
  Compta("DELETE FROM LIGNE_ECRITURE WHERE ECR_CODE = 903");
  Compta("DELETE FROM ECRITURE WHERE ECR_CODE = 903");
  Compta("DELETE FROM JOURNAL WHERE JNL_CODE = \"HA\"");
  Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_DER_PIECE, JNL_DER_MOIS, JNL_DER_ANNEE, "
         "JNL_RAZ_LIB, JNL_RAZ_NUM_CPT, JNL_DUP_INT, JNL_NUM_FACT, JNL_ECH, JNL_QTE, JNL_GESTION_TVA, JNL_TVA, "
         "JNL_CONTR_AUTO) VALUES (\"HA\", \"Achats de marchandises livrées au dépôt\", 1, \"P\", \"FA000123\", 3, 2024, "
         "\"N\", \"O\", \"T\", \"N\", \"N\", \"N\", \"N\", 20.4567, \"N\")");
  for (const char* c : {"60700000", "F0003"}) {
    Compta(Format("DELETE FROM COMPTE WHERE CPT_CODE = '%s'", c));
    Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_CATEG) VALUES ('%s', 'Compte %s', FALSE, '%s')", c,
                  c, c[0] == 'F' ? "F" : "G"));
  }
  Compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON, ECR_NOTE) VALUES (903, \"HA\", 2024, 3, "
         "\"E\", \"Voir la facture\")");
  Compta("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_PIECE, LE_LIB, LE_DEB_ORG, "
         "LE_CRE_ORG, LE_DEB_PIV, LE_CRE_PIV, LE_REGL) VALUES (903, 9030, 0, \"60700000\", 12, \"FA000123\", \"Achat\", "
         "100.4567, 0, 100.4567, 0, \"R\"), (903, 9031, 1, \"F0003\", 12, \"FA000123\", \"Achat\", 0, 100.4567, 0, "
         "100.4567, \"C\")");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
}

// A cheque deposit slip of the treasury journal with one cheque on it.
void BordereauCheques() {
  JournalAchats();
  Compta("DELETE FROM LIGNE_BORDEREAU WHERE BOR_CODE = 905");
  Compta("DELETE FROM BORDEREAU WHERE BOR_CODE = 905");
  Compta("DELETE FROM JOURNAL WHERE JNL_CODE = \"BQ5\"");
  Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_CF0) VALUES (\"BQ5\", \"Banque\", 3, \"P\", "
         "\"51200000\")");
  Compta("DELETE FROM COMPTE WHERE CPT_CODE = '51200000'");
  Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_CATEG) VALUES ('51200000', 'Banque', FALSE, 'G')");
  Compta("INSERT INTO BORDEREAU (BOR_CODE, BOR_MON, BOR_TYPE, JNL_CODE, BOR_DATE, BOR_SELECT) VALUES (905, \"E\", \"1\", "
         "\"BQ5\", " + D(2024, 3, 14) + ", TRUE)");
  Compta("INSERT INTO LIGNE_BORDEREAU (BOR_CODE, CPT_CODE, LB_TIREUR, LB_PAYEUR, LB_PIECE, LB_MONTANT) VALUES (905, "
         "\"F0003\", \"Martin\", \"Banque Populaire du Nord\", \"CHQ 1234567\", 250.4567)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
}

TGroupeFenetres GroupeR3() {
  TGroupeFenetres g{"R3", "issue 225", {"entries/forms", "entries/windows", "accounting", "accounting/qt", "dossier/admin"}};
  g.Lignes = {
      {"TFormUnite", "&Fermer", Unites, [] { TFormUnite().ShowModal(); }},
      // Subsystem 11. Escape closes the entry form only from the journal field (elsewhere it goes back to the journal
      // choice, the focus in that field): the title bar is its way out here, Escape is driven by the form's tests.
      {"TFormSaisieEcr", nullptr, JournalAchats, [] { TFormSaisieEcr().AfficherFeuille(); },
       {{"UTILISATEUR.UTI_MODULE", "la fermeture déconnecte l'utilisateur du journal où il saisissait"},
        {"UTILISATEUR.UTI_SOUS_MODULE", "la fermeture déconnecte l'utilisateur du journal où il saisissait"}},
       nullptr,
       ToutesSorties, TousPassages, nullptr, nullptr, nullptr,
       static_cast<uint8_t>(TSortie::BarreDeTitre)},
      {"TFormJournal", "&Fermer", JournalAchats, [] {
         TFormJournal f;
         f.FJnlCode = "HA";
         f.ShowModal();
       }},
      {"TFormParamSaisie", "&Annuler", JournalAchats, [] {
         TFormParamSaisie f;
         f.SetJnlCode("HA");
         f.AfficherFeuille();
       }},
      {"TFormNoteEcriture", "&Fermer", JournalAchats,
       [] { TFormNoteEcriture().AfficherFeuille(903, true, false, "", false); }},
      {"TFormVisuEcr", "&Fermer", JournalAchats, [] { TFormVisuEcr().AfficherEcriture(903); }},
      {"TFormCollerEcriture", "&Fermer", JournalAchats, [] { TFormCollerEcriture().AfficherFeuille("HA", false); }},
      {"TFormGestionBordereau", "&Fermer", BordereauCheques, [] { TFormGestionBordereau().AfficherFeuille(); }},
      {"TFormCreationBordereau", "A&nnuler", BordereauCheques, [] {
         TFormCreationBordereau f;
         ExecuterModal(f);
       }},
      {"TFormSaisieBordereau", "A&nnuler", BordereauCheques, [] {
         TFormSaisieBordereau f;
         f.SetBordereau(905, "BQ5", "Banque");
         ExecuterModal(f);
       }},
      {"TFormTransfertBordereau", "A&nnuler", BordereauCheques, [] { TFormTransfertBordereau().AfficherFeuille(); }},
      {"TFormModifDteJnl", "A&nnuler", JournalAchats, [] {
         TFormModifDteJnl f;
         f.SetLstEcrCode({903});
         f.AfficherFeuille();
       }},
      {"TFormModifLibelle", "&Annuler", JournalAchats, [] {
         TFormModifLibelle f;
         f.ListeLeCodeSelect = {9030};
         f.SetLibDefaut("Achat");
         f.AfficherFeuille();
       }},
      {"TFormTrfImputation", "A&nnuler", JournalAchats, [] {
         TFormTrfImputation f;
         f.SetLeCode(9030);
         f.ShowModal();
       }},
      {"TFormParamNomsPieces", "&Annuler", JournalAchats, [] { TFormParamNomsPieces().AfficherFeuille(false); }},
  };
  g.Ecartees = {
      // Subsystem 11.
      {"TFormBordereauRemise", "l'édition du bordereau de remise : elle imprime seulement"},
      {"TFormRechercheSomme", "la recherche d'écritures par montant : elle cherche et choisit ; sa tolérance est un réglage de l'utilisateur"},
      {"TFormSelectionSomme", "le choix d'un montant trouvé : elle choisit seulement"},
      {"TFormSelectionCompte", "la sélection de comptes : elle rend les comptes cochés à qui l'ouvre"},
      {"TFormSaisieCpt", "le choix d'un compte : elle choisit seulement"},
      {"TFormJournalSuppression", "le choix du journal de remplacement : elle rend le code choisi à la fiche des journaux"},
      {"TFicheCommune", "classe de base de TFormCabinet, TFormDossier : elle n'est ouverte qu'à travers elles"},
  };
  // Still to add, by issue 225.
  g.AAjouter = {
      "TFormAffectPlanEcheance", "TFormAffectationChampLibreCompte", "TFormAffectationCompteStock",
      "TFormAjoutEnvironnement", "TFormAjoutTiersPan", "TFormAutreCompteHT", "TFormCabinet",
      "TFormCabinetDuplication", "TFormChoixDossier", "TFormChoixMasques", "TFormChoixOrigineFiltre",
      "TFormCompte", "TFormCompteTiers", "TFormConfiguration", "TFormConfirmationCopieRepConfig",
      "TFormCreationBanque", "TFormDossier", "TFormEcritureType",
      "TFormEcritureTypeSaisieFormule", "TFormEditionRegroupementPC", "TFormEtatListePlanComptable",
      "TFormGestionBanque", "TFormGestionCodeRegroupement", "TFormGestionMasquesSaisie",
      "TFormGestionRadicalSubsitution", "TFormGestionRegroupementPC", "TFormModifCompte", "TFormModificationPCGrille",
      "TFormModificationParamCompteImmo", "TFormOutilsComptes", "TFormParamAssistantVirtuel",
      "TFormParamCabinet", "TFormParamComptaNomade", "TFormParamDossier", "TFormParamDossierChampsLibres",
      "TFormParamMission", "TFormSaisieChampsLibres", "TFormSaisieContrepartie", "TFormSaisieEcheance", "TFormSaisieEcrGrille", "TFormSaisieMDPDossier", "TFormSaisieQuantite", "TFormSaisieReglement",
      "TFormSaisieSimple", "TFormSupCompteInact",
      "TFormSuppressionChampsLibres", "TFormSuppressionDossier", "TFormTiers", "TFormTrfCompte", "TFormTrfUnite", "TFormVisuEcrHistorique",
  };
  return g;
}

const bool EnregistreR3 = EnregistrerGroupe(GroupeR3);

}  // namespace
}  // namespace kel::fermetures
