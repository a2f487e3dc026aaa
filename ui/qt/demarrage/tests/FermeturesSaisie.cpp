// The entry forms and windows, the chart of accounts and the firm's and dossiers' administration.
#include "ui/qt/demarrage/tests/TableFermetures.h"

#include "accounting/PlanComptable.h"
#include "assets/card/qt/CadreCompteImmoQt.h"
#include "accounting/qt/F_ModifCompte.h"
#include "accounting/qt/F_AffectPlanEcheance.h"
#include "accounting/qt/F_AffectationCompteStock.h"
#include "accounting/qt/F_AutreCompteHT.h"
#include "accounting/qt/F_Compte.h"
#include "accounting/qt/F_GestionRegroupementPC.h"
#include "accounting/qt/F_ModificationPCGrille.h"
#include "accounting/qt/F_OutilsComptes.h"
#include "accounting/qt/F_TrfCompte.h"
#include "accounting/qt/F_Unite.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/admin/qt/F_AffectationChampLibreCompte.h"
#include "dossier/admin/qt/F_AjoutEnvironnement.h"
#include "dossier/admin/qt/F_Cabinet.h"
#include "dossier/admin/qt/F_Dossier.h"
#include "dossier/admin/qt/F_GestionBanque.h"
#include "dossier/admin/qt/F_ParamAssistantVirtuel.h"
#include "dossier/admin/qt/F_AjoutEnvironnement.h"
#include "dossier/admin/qt/F_AjoutTiersPan.h"
#include "dossier/admin/qt/F_ParamCabinet.h"
#include "dossier/admin/qt/F_ParamDossier.h"
#include "dossier/admin/qt/F_ParamDossierChampsLibres.h"
#include "dossier/admin/qt/F_ParamMission.h"
#include "dossier/admin/qt/F_SaisieMDPDossier.h"
#include "dossier/admin/qt/F_SuppressionDossier.h"
#include "entries/forms/qt/F_CollerEcriture.h"
#include "entries/forms/qt/F_GestionBordereau.h"
#include "entries/forms/qt/F_Journal.h"
#include "entries/forms/qt/F_ModifDteJnl.h"
#include "entries/forms/qt/F_ModifLibelle.h"
#include "entries/forms/qt/F_NoteEcriture.h"
#include "entries/forms/qt/F_ParamNomsDocuments.h"
#include "entries/forms/qt/F_ParamSaisie.h"
#include "entries/forms/qt/F_SaisieBordereau.h"
#include "entries/forms/qt/F_SaisieEcr.h"
#include "entries/forms/qt/F_TrfImputation.h"
#include "entries/forms/qt/F_VisuEcr.h"
#include "foundation/Format.h"
#include "data/U_KELTable.h"
#include "entries/windows/qt/F_CreationBanque.h"
#include "entries/windows/qt/F_EcritureType.h"
#include "entries/windows/qt/F_SaisieContrepartie.h"
#include "entries/windows/qt/F_SaisieEcrGrille.h"
#include "entries/windows/qt/F_SaisieReglement.h"
#include "entries/windows/qt/F_SaisieSimple.h"
#include "entries/windows/qt/F_Tiers.h"
#include "platformlink/tests/OutilsPlateformeWebTest.h"

namespace kel::fermetures {
namespace {

// The dossier's units: one of two decimals whose bounds have more, one of none with its label at full width.
void Unites() {
  Compta("DELETE FROM UNITE");
  Compta("INSERT INTO UNITE (UN_CODE, UN_LIB, UN_DEC, UN_MINQTE, UN_MAXQTE, UN_MINPRIXUNI, UN_MAXPRIXUNI) VALUES "
         "('H', 'Heure', 2, 0.125, 100.3333, 1.4567, 250.5), "
         "('KG', 'Kilogramme de marchandises livrées en vrac au dépôt', 0, 1, 1000, 2, 20)");
}

// ---- Subsystem 13: the chart of accounts and its tools ----------------------------------------------------------

// A chart as a dossier that used its windows holds it: a stock account with the purchase assigned to it, a
// fixed-asset account, a customer with its payment plan, entry mask, grouping code and substitution root, a supplier
// with two alternative excluding-VAT accounts, an inactive account; the labels at the full width of their column.
void PlanComptable() {
  Unites();
  for (const char* t : {"COMPTE_STOCK", "AUTRE_COMPTE_HT", "REGROUPEMENT", "LIGNE_TYPE", "ECRITURE_TYPE"})
    Compta(std::string("DELETE FROM ") + t);
  Compta("DELETE FROM COMPTE WHERE CPT_CODE IN ('31000000', '21540000', '60100000', '60700000', '62200000', 'C200', 'F200', "
         "'47100000')");
  Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT, CPT_LETTRABLE, CPT_REGROUP_EC, CPT_ASSIMILE, "
         "CPT_PEC_CODE, CPT_ECR_TYPE, CPT_HT_AUTO, CPT_COMPTE_REF, UN_CODE, CPT_SEUIL_REL) VALUES "
         "('31000000', 'Stocks de matières premières et fournitures reçues', 'G', FALSE, 'O', 'N', 'STOCKS', NULL, NULL, NULL, "
         "FALSE, NULL, NULL, 0), "
         "('21540000', 'Matériel industriel', 'G', FALSE, 'O', 'N', '', '', '', '', FALSE, '', '', 0), "
         "('60100000', 'Achats stockés de matières premières', 'G', FALSE, 'O', 'N', NULL, NULL, NULL, NULL, FALSE, NULL, 'KG', 0), "
         "('60700000', 'Achats de marchandises', 'G', FALSE, 'O', 'N', NULL, NULL, NULL, NULL, FALSE, NULL, NULL, 0), "
         "('62200000', 'Rémunérations d''intermédiaires', 'G', FALSE, 'O', 'N', NULL, NULL, NULL, NULL, FALSE, NULL, NULL, 0), "
         "('C200', 'Client Deux Cents, compagnie des transports alpins', 'C', FALSE, 'O', 'O', 'CLIENTS', '411', 'P30', 'VTE', "
         "FALSE, NULL, NULL, 150.4567), "
         "('F200', 'Fournisseur Deux Cents', 'F', FALSE, 'O', 'O', NULL, NULL, NULL, NULL, TRUE, '60700000', NULL, 0), "
         "('47100000', 'Compte d''attente inactif', 'G', FALSE, 'N', 'N', NULL, NULL, NULL, NULL, FALSE, NULL, NULL, 0)");
  Compta("INSERT INTO COMPTE_STOCK (CPT_CODE, STK_CPT_AFF) VALUES ('31000000', '60100000')");
  Compta("INSERT INTO AUTRE_COMPTE_HT (CPT_CODE, ACH_CPT_CODE, ACH_FREQUENCE, ACH_ORDRE, ACH_ID) VALUES "
         "('F200', '60700000', 3, 1, 1), ('F200', '62200000', 1, 2, 2)");
  Compta("INSERT INTO REGROUPEMENT (REG_CODE, REG_LIBELLE) VALUES ('STOCKS', 'Stocks'), ('CLIENTS', NULL)");
  Compta("INSERT INTO ECRITURE_TYPE (ET_CODE, ET_LIB, ET_MASQUE_SAISIE) VALUES ('VTE', 'Vente au comptant', TRUE)");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM PLAN_ECHEANCIER");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "INSERT INTO PLAN_ECHEANCIER (PEC_CODE, PEC_LIB) VALUES ('P30', 'Trente jours fin de mois le dix "
                                     "du mois suivant, par virement bancaire du client ou traite acceptée.')");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
}

std::vector<TLigneFenetre> LignesPlanComptable() {
  return {
      {"TFormCompte", "&Fermer", PlanComptable, [] { TFormCompte().AfficherFeuille(); }},
      // Opened on a stored account as the window the program installs for the trial balance's "label" command opens
      // it. The field changed then typed back is the reminder threshold, which the window shows rounded to the cent.
      {.Nom = "TFormModifCompte",
       .Bouton = "&Annuler",
       .Remplir = PlanComptable,
       .Ouvrir =
           [] {
             TKELTable& comptes = *DataModuleBDDCompta().TableCOMPTE();
             if (!comptes.FindKey({Variant(std::string("C200"))})) return;
             TFormModifCompte f;
             f.SetTableCOMPTE(&comptes);
             f.SetModifNum(false);
             f.OngletActif = TModifCompte::ongletCompte;
             f.Preparer();
             ExecuterModal(f);
             if (comptes.State() == dsEdit || comptes.State() == dsInsert) comptes.Cancel();
           },
       .Champ = "EditSeuilRelance",
       .Preparer = [](QWidget* w) { MontrerChamp(w, "EditSeuilRelance"); }},
      {"TFormTrfCompte", "A&nnuler", PlanComptable, [] { TFormTrfCompte().AfficherFeuille("C200"); }},
      {"TFormOutilsComptes", "&Fermer", PlanComptable, [] {
         TFormOutilsComptes f;
         ExecuterModal(f);
       }},
      {"TFormSupCompteInact", "&Fermer", PlanComptable, [] {
         TFormSupCompteInact f;
         ExecuterModal(f);
       }},
      {"TFormGestionRadicalSubsitution", "&Annuler", PlanComptable, [] {
         TFormGestionRadicalSubsitution f;
         ExecuterModal(f);
       }},
      {"TFormGestionCodeRegroupement", "&Fermer", PlanComptable, [] {
         TFormGestionCodeRegroupement f;
         ExecuterModal(f);
       }},
      {"TFormGestionMasquesSaisie", "Fermer", PlanComptable, [] {
         TFormGestionMasquesSaisie f;
         ExecuterModal(f);
       }},
      {"TFormGestionRegroupementPC", "&Fermer", PlanComptable, [] {
         TFormGestionRegroupementPC f;
         ExecuterModal(f);
       }},
      {"TFormAffectPlanEcheance", "&Fermer", PlanComptable, [] {
         TFormAffectPlanEcheance f;
         ExecuterModal(f);
       }},
      {"TFormModificationPCGrille", "&Fermer", PlanComptable, [] {
         TFormModificationPCGrille f;
         ExecuterModal(f);
       }},
      // With the fixed-asset frame the program registers at start, taken away again once it is closed.
      {"TFormModificationParamCompteImmo", "A&nnuler",
       [] {
         PlanComptable();
         Compta("DELETE FROM PARAM_COMPTE_IMMO");
         Compta("INSERT INTO PARAM_COMPTE_IMMO (CPT_CODE, PCI_ECO_MODE, PCI_ECO_DUREE, PCI_ECO_TAUX, PCI_ECO_COEFF, PCI_FIS_MODE, "
                "PCI_FIS_DUREE, PCI_FIS_TAUX, PCI_FIS_COEFF, PCI_MODE_ECO, PCI_MODE_FIS, PCI_UO_ECO, PCI_UO_FIS, PCI_TOTAL_UO_ECO, "
                "PCI_TOTAL_UO_FIS) VALUES ('21540000', 'L', 5, 20, 0, 'D', 5, 35, '1,75', NULL, '', NULL, '', 0, NULL)");
       },
       [] {
         struct TCadreRetire {
           ~TCadreRetire() { DefinirCadreCompteImmo(nullptr); }
         } retire;
         InstallerCadreCompteImmoQt();
         TFormModificationParamCompteImmo f;
         f.SetCodeCompteImmo("21540000");
         ExecuterModal(f);
       }},
      // An account without its fixed-asset defaults: the row made for it on showing is only kept by OK.
      {"TFormModificationParamCompteImmo", "A&nnuler",
       [] {
         PlanComptable();
         Compta("DELETE FROM PARAM_COMPTE_IMMO");
       },
       [] {
         struct TCadreRetire {
           ~TCadreRetire() { DefinirCadreCompteImmo(nullptr); }
         } retire;
         InstallerCadreCompteImmoQt();
         TFormModificationParamCompteImmo f;
         f.SetCodeCompteImmo("21540000");
         ExecuterModal(f);
       }},
      {"TFormAffectationCompteStock", "A&nnuler", PlanComptable, [] { TFormAffectationCompteStock().AfficherFeuille("31000000"); }},
      {"TFormAutreCompteHT", "&Fermer", PlanComptable,
       [] { TFormAutreCompteHT().AfficherFeuille("F200", "Fournisseur Deux Cents", false, "60700000", true); }},
      {"TFormTrfUnite", "A&nnuler", PlanComptable, [] {
         TFormTrfUnite f;
         f.FCptTrf = "KG";
         ExecuterModal(f);
       }},
  };
}

// ---- Subsystem 14: dossier and firm administration --------------------------------------------------------------

// The dossier's settings as a dossier that used the window holds them: its tax references, its revision journal and
// its settlement-difference accounts at the account length.
void ParametresDossier() {
  Compta("DELETE FROM ROF");
  for (const char* r : {"TDFC|1", "CVAETDFC|CVAE1", "TVA|TVA1", "CVAE|CVAE1", "IS|IS1", "TS|TS1", "RCM|RCM1", "TGAP|TGAP1",
                        "TVVI|TVVI1", "TIC|TIC1", "PIM|P2IM1"}) {
    const std::string ligne = r;
    const size_t barre = ligne.find('|');
    Compta(Format("INSERT INTO ROF (ROF_TYP, ROF_VALEUR) VALUES ('%s', '%s')", ligne.substr(0, barre), ligne.substr(barre + 1)));
  }
  Compta("UPDATE PARAMETRE_COMPTA SET PAR_REV_JNL = 'OD', PAR_CPT_ECART_DEB = '65800000', PAR_CPT_ECART_CRE = '75800000'");
}

// The firm as a firm that used its windows holds it: its EDI folders set, its certification answered.
void CabinetRenseigne() {
  KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE CABINET SET CAB_ENVOIMAIL_EMET = '/srv/edi/ENVOI', CAB_ENVOIMAIL_RECEP = '/srv/edi/RECEP', "
                                     "CAB_ENVOIMAIL_EMET_PAIE = '/srv/edi/ENVOI', CAB_ENVOIMAIL_RECEP_PAIE = '/srv/edi/RECEP', "
                                     "CAB_ENVOIMAIL_RECEP_RELEVE = '/srv/edi/RECEP'");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "UPDATE CABINET_PARAMETRE SET CAB_SIGNE = 'False'");
}

// The open dossier with its SIRET, which its record requires, its VAT regime and its group membership.
void DossierRenseigne() {
  KELBdd::ExecuterSQL("DB_C_COMMUN", Format("UPDATE DOSSIER SET DOS_SIREN = '732829320', DOS_NIC = '00074', DOS_REG = 'EM', DOS_GRP_TYPE = 'R' "
                                            "WHERE DOS_CODE = '%s'",
                                            CodeDossierEnCours()));
}

// The same dossier on the reference chart "CE", kept in analytic accounting without any section yet.
void DossierCE() {
  DossierRenseigne();
  KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM PLAN_REFERENCE WHERE PR_CODE = 'CE'");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO PLAN_REFERENCE (PR_CODE, PR_LIB) VALUES ('CE', 'Comité d''entreprise')");
  KELBdd::ExecuterSQL("DB_C_COMMUN", Format("UPDATE DOSSIER SET PR_CODE = 'CE' WHERE DOS_CODE = '%s'", CodeDossierEnCours()));
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_NIV_ANA").SetAsInteger(1);
  p.FieldByName("PAR_ANA_NON_HIERARCHIQUE").SetAsBoolean(false);
  p.Post();
  DataModuleBDDCompta().MAJParametres();
  Compta("DELETE FROM SECTION_ANA");
}

// One bank of the open dossier, its label at full width.
void BanqueDossier() {
  KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM BANQUE WHERE BQE_CODE = 907");
  KELBdd::ExecuterSQL("DB_C_COMMUN", Format("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB, BQE_ETAB, BQE_GUICHET, BQE_CPT, "
                                            "BQE_IBAN) VALUES (907, '%s', '%s', 'Banque Populaire des Alpes agence de Grenoble', "
                                            "'16807', '00001', '12345678901', 'FR7616807000011234567890144')",
                                            CodeCabinetEnCours(), CodeDossierEnCours()));
}

// Two free fields in use on the dossier's entry settings, one account of each class carrying the first.
void ChampsLibres() {
  Compta("UPDATE PARAMETRE_SAISIE SET PS_CHAMP_LIBRE1_GESTION = 'O', PS_CHAMP_LIBRE1_NOM = 'Chantiers de travaux', "
         "PS_CHAMP_LIBRE1_NATURE = 'M', PS_CHAMP_LIBRE1_NB_DEC = 2, PS_CHAMP_LIBRE1_TYPE_CPT = 'CP', PS_CHAMP_LIBRE1_NAT_JNX = 'A', "
         "PS_CHAMP_LIBRE2_GESTION = 'O', PS_CHAMP_LIBRE2_NOM = 'Lot', PS_CHAMP_LIBRE2_NATURE = 'T', PS_CHAMP_LIBRE2_NB_DEC = 0, "
         "PS_CHAMP_LIBRE2_TYPE_CPT = 'B', PS_CHAMP_LIBRE2_NAT_JNX = 'T'");
  for (const char* c : {"60700000", "70600000"}) {
    Compta(Format("DELETE FROM COMPTE WHERE CPT_CODE = '%s'", c));
    Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_CATEG, CPT_ACT, CPT_CH_LIBRE1, CPT_CH_LIBRE2) VALUES "
                  "('%s', 'Compte %s', FALSE, 'G', 'O', TRUE, FALSE)", c, c));
  }
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE(), DataModuleBDDCompta().TablePARAMETRE_SAISIE()});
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
      // Opened on a supplier's account the chart lacks: the account and its third party are made on opening.
      {"TFormTiers", "Fermer", TiersEtBanques,
       [] {
         TIdentiteTiers identite;
         identite.Compte = "F350";
         identite.RaisonSociale = "Fournisseur Trois Cent";
         identite.Postal = "38000";
         OuvrirFicheTiers(identite, tatDossier, 0);
       },
       {{"DB_D_COMPTA.COMPTE.CPT_*", "le compte du tiers, créé au plan quand il y manque (lettrable, centralisation « R », libellé du nom)",
         ToutesSorties, TousPassages, {"CPT_CODE=F350"}},
        {"DB_D_COMPTA.TIERS.TIER_*", "la fiche du tiers, créée quand le compte n'en a pas, avec l'identité donnée", ToutesSorties,
         TousPassages, {"CPT_CODE=F350"}},
        {"DB_D_COMPTA.TIERS.CPT_CODE", "la fiche créée porte le compte", ToutesSorties, TousPassages, {"CPT_CODE=F350"}}}},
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
      // Subsystem 11. Escape closes the entry form only from the journal field (elsewhere it goes back to the journal
      // choice, the focus in that field): the title bar is its way out here, Escape is driven by the form's tests.
      {"TFormSaisieEcr", nullptr, JournalAchats, [] { TFormSaisieEcr().AfficherFeuille(); },
       {{"UTILISATEUR.UTI_MODULE", "la fermeture déconnecte l'utilisateur du journal où il saisissait"},
        {"UTILISATEUR.UTI_SOUS_MODULE", "la fermeture déconnecte l'utilisateur du journal où il saisissait"}},
       nullptr,
       ToutesSorties, TousPassages, nullptr, nullptr,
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
      // Subsystem 14: dossier and firm administration.
      // The settlement-difference accounts keep Escape from closing: the field changed is one Escape leaves to the window,
      // and one the user can type into (the VAT assistant's tolerance needs a right the test collaborator lacks).
      {"TFormParamDossier", "&Fermer", ParametresDossier, [] { TFormParamDossier().AfficherFeuille(false); }, {}, nullptr,
       ToutesSorties, TousPassages, "DBEditDOS_ICS"},
      {"TFormParamDossierChampsLibres", "Fermer", ChampsLibres, [] { TFormParamDossierChampsLibres().AfficherFeuille(); }},
      {"TFormAffectationChampLibreCompte", "&Fermer", ChampsLibres,
       [] { TFormAffectationChampLibreCompte().AfficherFeuille("CP", true); }},
      {"TFormParamAssistantVirtuel", "&Fermer", [] {}, [] { TFormParamAssistantVirtuel().exec(); }},
      {"TFormParamCabinet", nullptr, CabinetRenseigne, [] { TFormParamCabinet().ShowModal(); }},
      {"TFormCabinet", nullptr, CabinetRenseigne, [] { TCabinet().Executer(); }},
      {"TFormCabinetDuplication", "&Annuler", CabinetRenseigne, [] {
         std::unique_ptr<TKELTable> cabinets = KELBdd::CreerTable("DB_C_COMMUN", "CABINET", "PrimaryKey");
         cabinets->Open();
         cabinets->FindKey({Variant(CodeCabinetEnCours())});
         TFormCabinetDuplication f;
         f.TableCabinetDest = cabinets.get();
         f.ComptaInstallee = true;
         f.ShowModal();
       }},
      {"TFormDossier", nullptr, DossierRenseigne, [] {
         TDossier d;
         d.SetDosCode(CodeDossierEnCours());
         d.Executer();
       }},
      // The chart "CE" of the open dossier: its check on closing makes the two sections the chart needs.
      {"TFormDossier", nullptr, DossierCE,
       [] {
         TDossier d;
         d.SetDosCode(CodeDossierEnCours());
         d.Executer();
       },
       {{"DB_D_COMPTA.SECTION_ANA.SEC_*", "les sections « AEP » et « ASC » du plan « CE », créées quand elles manquent", ToutesSorties,
         TousPassages, {"SEC_N1=AEP", "SEC_N1=ASC"}}}},
      {"TFormParamMission", nullptr, [] {}, [] { TFormParamMission().ShowModal(); }},
      {"TFormSaisieMDPDossier", "A&nnuler", [] {}, [] {
         TFormSaisieMDPDossier f;
         f.DosCode = CodeDossierEnCours();
         f.ShowModal();
       }},
      {"TFormGestionBanque", nullptr, BanqueDossier, [] {
         TFormGestionBanque f;
         f.TypeAppel = taModifierBqe;
         f.BqeCode = 907;
         f.DosCode = CodeDossierEnCours();
         f.CabCode = CodeCabinetEnCours();
         f.ShowModal();
       }},
      {"TFormAjoutEnvironnement", "&Annuler", [] {}, [] { TFormAjoutEnvironnement().ShowModal(); }},
      {"TFormSuppressionDossier", "Annuler", [] {}, [] {
         TFormSuppressionDossier f;
         f.Preparer(CodeDossierEnCours());
         f.exec();
       }},
      // The register answered by an in-process HTTPS server; the window stores only on its OK.
      {"TFormAjoutTiersPan", "&Fermer", [] {}, [] {
         test::TPlateformeWebTest registre;
         registre.RepondreToujours(200, R"([{"RaisonSociale":"BOULANGERIE DU PONT NEUF","Ville":"Lyon","Adr_Numero":"4",)"
                                        R"("Adr_Type":"RUE","Adr_Libelle":"DES LILAS","APE":"1071C","Num_Intracom":""}])");
         TFormAjoutTiersPan f(std::make_unique<TKELInfoApiEntreprise>(registre.Adresse()));
         f.AfficherFeuille("732829320", true, 0, "0102030405", "a@b.fr", "", "");
       }},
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
      // Subsystem 13: the chart of accounts.
      {"TFormEtatListePlanComptable", "l'édition du plan comptable, sur les options de qui l'ouvre : elle imprime seulement"},
      {"TFormEditionRegroupementPC", "l'édition des codes de regroupement, ouverte par leur fenêtre : elle imprime seulement"},
      // Subsystem 14: dossier and firm administration.
      {"TFormChoixDossier", "le choix d'un dossier du cabinet : elle rend le code choisi à qui l'ouvre"},
      {"TFormParamComptaNomade", "les paramètres de connexion de l'environnement : elle les montre en lecture seule"},
      {"TFormConfirmationCopieRepConfig",
       "la copie des répertoires d'un environnement de référence : elle copie des fichiers, aucune table"},
      {"TFormSuppressionChampsLibres",
       "la confirmation de la suppression des champs libres : elle rend le choix à la fenêtre des champs libres"},
      {"TFormConfiguration",
       "les environnements de l'installation : ils sont dans les réglages de l'utilisateur, aucune table ; fermée sans "
       "changement, elle laisse ces réglages tels quels"},
  };
  // Subsystem 12 (entry-side windows) and subsystem 13 (the chart of accounts): their rows and the windows left out.
  // Every window of the group is in the table or left out: none is still to add.
  for (TLigneFenetre& l : LignesSaisieLignes()) g.Lignes.push_back(std::move(l));
  for (TLigneFenetre& l : LignesPlanComptable()) g.Lignes.push_back(std::move(l));
  g.Ecartees.insert(g.Ecartees.end(), EcarteesSaisieLignes.begin(), EcarteesSaisieLignes.end());
  return g;
}

const bool EnregistreR3 = EnregistrerGroupe(GroupeR3);

}  // namespace
}  // namespace kel::fermetures
