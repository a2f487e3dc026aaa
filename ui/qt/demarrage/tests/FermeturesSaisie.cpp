// The entry forms and windows, the chart of accounts and the firm's and dossiers' administration.
#include "ui/qt/demarrage/tests/TableFermetures.h"

#include "accounting/qt/F_Unite.h"
#include "data/U_KELTable.h"
#include "entries/windows/qt/F_CreationBanque.h"
#include "entries/windows/qt/F_EcritureType.h"
#include "entries/windows/qt/F_SaisieContrepartie.h"
#include "entries/windows/qt/F_SaisieEcrGrille.h"
#include "entries/windows/qt/F_SaisieReglement.h"
#include "entries/windows/qt/F_SaisieSimple.h"
#include "entries/windows/qt/F_Tiers.h"

namespace kel::fermetures {
namespace {

// The dossier's units: one of two decimals whose bounds have more, one of none with its label at full width.
void Unites() {
  Compta("DELETE FROM UNITE");
  Compta("INSERT INTO UNITE (UN_CODE, UN_LIB, UN_DEC, UN_MINQTE, UN_MAXQTE, UN_MINPRIXUNI, UN_MAXPRIXUNI) VALUES "
         "('H', 'Heure', 2, 0.125, 100.3333, 1.4567, 250.5), "
         "('KG', 'Kilogramme de marchandises livrées en vrac au dépôt', 0, 1, 1000, 2, 20)");
}

// ---- Subsystem 12: the entry-side windows (third party card, banks, standard entries, grid and simple entry, the
// dialogs of a line) ---------------------------------------------------------------------------------------------

// A customer account with its reminders (a threshold beyond the cents, no date), its third party with a French
// intra-community number and a bank with its mandate; a supplier account with its third party.
void TiersEtBanques() {
  for (const char* t : {"BANQUE", "TIERS"}) Compta(std::string("DELETE FROM ") + t);
  Compta("DELETE FROM COMPTE WHERE CPT_CODE IN ('C100', 'F100', '70600000', '51200000')");
  Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT, CPT_LETTRABLE, CPT_NIV_REL, CPT_SEUIL_REL, "
         "CPT_DATE_REL) VALUES ('C100', 'Client Cent', 'C', FALSE, 'O', 'O', 2, 150.4567, NULL), "
         "('F100', 'Fournisseur Cent', 'F', FALSE, 'O', 'O', 0, 0, NULL), "
         "('70600000', 'Prestations de services', 'G', FALSE, 'O', 'N', 0, 0, NULL), "
         "('51200000', 'Banque', 'G', FALSE, 'O', 'N', 0, 0, NULL)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  Compta("INSERT INTO TIERS (TIER_CODE, CPT_CODE, TIER_RS, TIER_PRENOM, TIER_NUM_VOIE, TIER_NAT_VOIE, TIER_POSTAL, "
         "TIER_BUREAU, TIER_SIREN, TIER_NIC, TIER_CEE, TIER_REGL, TIER_TYPE_REL, TIER_ADR_EMAIL, TIER_BAP_BAE_AUTO, "
         "BQE_CODE) VALUES (501, 'C100', 'Dupont et fils distribution SA', '', '12', 'rue des Lilas', '75011', 'Paris', "
         "'123456789', '00012', 'FR45123456789', 'C', 'M', 'contact@dupont.fr', FALSE, 601), "
         "(502, 'F100', 'Fournitures Martin', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
         "FALSE, 0)");
  Compta("INSERT INTO BANQUE (BQE_CODE, TIER_CODE, BQE_LIB, BQE_DOM, BQE_ETAB, BQE_GUICHET, BQE_CPT, BQE_IBAN, "
         "BQE_SWIFT, BQE_REGL, BQE_RUM, BQE_DATE_RUM, BQE_ETRANGERE) VALUES (601, 501, 'Compte courant', 'PARIS CENTRE', "
         "'30006', '00001', '12345678901', 'FR7630006000011234567890189', 'AGRIFRPP', 'V', 'RUM-C100-001', " +
         D(2024, 3, 15) + ", FALSE)");
}

// A standard entry of two lines at the dossier's level, one amount a formula, a label at full width.
void EcrituresTypes() {
  for (const char* t : {"LIGNE_TYPE", "ECRITURE_TYPE"}) Compta(std::string("DELETE FROM ") + t);
  Compta("INSERT INTO ECRITURE_TYPE (ET_CODE, ET_LIB, ET_MASQUE_SAISIE) VALUES ('SAL', 'Salaires du mois et charges', FALSE)");
  Compta("INSERT INTO LIGNE_TYPE (ET_CODE, LT_ORDRE, LT_LIB, LT_CPT, LT_COL, LT_MONTANT) VALUES "
         "('SAL', 0, 'Salaires bruts du personnel', '641000', 'D', '1500,45'), "
         "('SAL', 1, 'Net à payer', '421000', 'C', 'SOLDE')");
}

// A sale of March keyed in the grid: its entry, its two lines, the customer line to be paid.
int32_t LigneVente = 0, EcritureVente = 0;
void VenteDeMars() {
  TiersEtBanques();
  for (const char* t : {"LIGNE_ECRITURE", "ECRITURE"}) Compta(std::string("DELETE FROM ") + t + " WHERE ECR_CODE = 921");
  Compta("DELETE FROM JOURNAL WHERE JNL_CODE IN ('VT', 'BQ')");
  Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_DER_PIECE, JNL_DER_MOIS, JNL_DER_ANNEE, "
         "JNL_GESTION_TVA, JNL_QTE, JNL_RAZ_LIB, JNL_RAZ_NUM_CPT, JNL_DUP_INT, JNL_AUTO_DUP_LIB) VALUES "
         "('VT', 'Ventes', 2, 'P', 'VT0012', 3, 2024, 'N', 'N', 'O', 'O', 'N', 'N'), "
         "('BQ', 'Banque', 3, 'P', 'BQ0001', 3, 2024, 'N', 'N', 'O', 'O', 'N', 'N')");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  Compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON, ECR_REF, ECR_EXT) VALUES "
         "(921, 'VT', 2024, 3, 'E', 'V12', FALSE)");
  Compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_PIECE, LE_LIB, LE_DEB_ORG, "
         "LE_CRE_ORG, LE_DEB_PIV, LE_CRE_PIV, LE_REGL, LE_TAUX) VALUES "
         "(9210, 921, 0, 'C100', 14, 'VT0012', 'Prestation de conseil du premier trimestre', 1500.4567, 0, 1500.4567, 0, "
         "'C', 1), "
         "(9211, 921, 1, '70600000', 14, 'VT0012', 'Prestation de conseil du premier trimestre', 0, 1500.4567, 0, "
         "1500.4567, 'R', 1)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableECRITURE(), DataModuleBDDCompta().TableLIGNE_ECRITURE()});
  EcritureVente = 921;
  LigneVente = 9210;
}

// Subsystem 12's windows that store nothing themselves.
const std::vector<TClasseEcartee> EcarteesSaisieLignes = {
    {"TFormChoixMasques", "choisit un masque de saisie : les écritures types qu'il ouvre l'enregistrent"},
    {"TFormChoixOrigineFiltre", "choisit le filtre d'origine des écritures de la saisie : il ne stocke rien"},
    {"TFormEcritureTypeSaisieFormule", "rend la formule d'une ligne aux écritures types, qui l'enregistrent"},
    {"TFormSaisieChampsLibres", "écrit les champs libres dans la ligne de l'écriture en cours (son générateur), que la "
                                "saisie stocke"},
    {"TFormSaisieEcheance", "écrit l'échéancier dans la ligne de l'écriture en cours (son générateur) ; seul « &Valider "
                            "(+) » remet à « R » le mode d'une ligne stockée, règle de la fenêtre"},
    {"TFormSaisieQuantite", "écrit les quantités dans la ligne de l'écriture en cours (son générateur) ; une unité n'est "
                            "rattachée au compte que créée par l'utilisateur"},
    {"TFormVisuEcrHistorique", "montre une écriture d'un exercice antérieur : il ne stocke rien"},
};

std::vector<TLigneFenetre> LignesSaisieLignes() {
  return {
      {"TFormTiers", "Fermer", TiersEtBanques, [] { OuvrirFicheTiersNumero(501, tatDossier); }},
      {"TFormCompteTiers", "A&nnuler", TiersEtBanques,
       [] {
         TFormTiers fiche;
         TFormCompteTiers ajout(fiche);
         ajout.ShowModal();
       }},
      {"TFormCreationBanque", "OK", TiersEtBanques,
       [] {
         std::unique_ptr<TKELTable> banques = KELBdd::CreerTable("DB_D_COMPTA", "BANQUE", "PrimaryKey", false);
         banques->Open();
         if (!banques->Locate("BQE_CODE", {Variant(static_cast<int64_t>(601))}, 0)) return;
         banques->Edit();
         TDataSource source;
         source.SetDataSet(banques.get());
         TFormCreationBanque dialogue(source);
         dialogue.FModeAcces = tatDossier;
         dialogue.CompteTiers = "C100";
         dialogue.AfficherFeuille("C");
         if (banques->State() == dsEdit || banques->State() == dsInsert) banques->Cancel();
       }},
      {"TFormEcritureType", "&Fermer", EcrituresTypes,
       [] {
         TFormEcritureType f;
         f.SetNivParam(TNiveauParametrage::tnpDossier);
         f.ShowModal();
       }},
      // Escape in the grid takes the focus to the journal box; there a second one closes: its ways out are the button
      // and the title bar.
      {.Nom = "TFormSaisieEcrGrille",
       .Bouton = "&Fermer",
       .Remplir = VenteDeMars,
       .Ouvrir = [] { TFormSaisieEcrGrille().AfficherFeuille(EcritureVente, LigneVente); },
       .Ecritures = {{"UTILISATEUR.UTI_MODULE", "la fermeture déconnecte le collaborateur du journal choisi (module de saisie libre)"},
                     {"UTILISATEUR.UTI_SOUS_MODULE", "et vide le journal de sa session"}},
       .Sorties = ParOK | static_cast<uint8_t>(TSortie::BarreDeTitre)},
      {"TFormSaisieSimple", "&Fermer", VenteDeMars, [] { TFormSaisieSimple().AfficherFeuille(); }},
      {"TFormSaisieReglement", "A&nnuler", VenteDeMars,
       [] {
         TFormSaisieReglement f;
         f.FLECode = LigneVente;
         f.AfficherFeuille();
       }},
      {"TFormSaisieContrepartie", "&Annuler", VenteDeMars,
       [] {
         TFormSaisieContrepartie f;
         f.FCompte = "C100";
         f.SetMontant(Currency::DepuisDouble(30.4567));
         f.SetDateContr(EncodeDate(2024, 3, 14));
         f.AfficherFeuille(tacAucun);
       }},
  };
}

TGroupeFenetres GroupeR3() {
  TGroupeFenetres g{"R3", "issue 225", {"entries/forms", "entries/windows", "accounting", "accounting/qt", "dossier/admin"}};
  g.Lignes = {
      {"TFormUnite", "&Fermer", Unites, [] { TFormUnite().ShowModal(); }},
  };
  g.Ecartees = {
      {"TFicheCommune", "classe de base de TFormCabinet, TFormDossier : elle n'est ouverte qu'à travers elles"},
  };
  // Subsystem 12 (entry-side windows): its rows and the windows it leaves out, taken off the list still to add.
  for (TLigneFenetre& l : LignesSaisieLignes()) g.Lignes.push_back(std::move(l));
  g.Ecartees.insert(g.Ecartees.end(), EcarteesSaisieLignes.begin(), EcarteesSaisieLignes.end());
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
  std::erase_if(g.AAjouter, [&g](const char* Classe) {
    const auto meme = [Classe](const char* Autre) { return std::string(Autre) == Classe; };
    return std::any_of(g.Lignes.begin(), g.Lignes.end(), [&](const TLigneFenetre& l) { return meme(l.Nom); }) ||
           std::any_of(EcarteesSaisieLignes.begin(), EcarteesSaisieLignes.end(),
                       [&](const TClasseEcartee& e) { return meme(e.Classe); });
  });
  return g;
}

const bool EnregistreR3 = EnregistrerGroupe(GroupeR3);

}  // namespace
}  // namespace kel::fermetures
