// The entry forms and windows, the chart of accounts and the firm's and dossiers' administration.
#include "ui/qt/demarrage/tests/TableFermetures.h"

#include "accounting/qt/F_Unite.h"
#include "dossier/admin/qt/F_AffectationChampLibreCompte.h"
#include "dossier/admin/qt/F_Cabinet.h"
#include "dossier/admin/qt/F_Dossier.h"
#include "dossier/admin/qt/F_GestionBanque.h"
#include "dossier/admin/qt/F_AjoutEnvironnement.h"
#include "dossier/admin/qt/F_AjoutTiersPan.h"
#include "dossier/admin/qt/F_ParamCabinet.h"
#include "dossier/admin/qt/F_ParamMission.h"
#include "dossier/admin/qt/F_SaisieMDPDossier.h"
#include "dossier/admin/qt/F_SuppressionDossier.h"
#include "dossier/admin/qt/F_ParamAssistantVirtuel.h"
#include "dossier/admin/qt/F_ParamDossier.h"
#include "dossier/admin/qt/F_ParamDossierChampsLibres.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/Format.h"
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
  Compta("UPDATE PARAMETRE_SAISIE SET PS_CHAMP_LIBRE1_GESTION = 'O', PS_CHAMP_LIBRE1_NOM = 'Chantier de construction', "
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

TGroupeFenetres GroupeR3() {
  TGroupeFenetres g{"R3", "issue 225", {"entries/forms", "entries/windows", "accounting", "accounting/qt", "dossier/admin"}};
  g.Lignes = {
      {"TFormUnite", "&Fermer", Unites, [] { TFormUnite().ShowModal(); }},
      // Subsystem 14: dossier and firm administration.
      // The settlement-difference accounts keep Escape from closing: the field changed is one Escape leaves to the window.
      {"TFormParamDossier", "&Fermer", ParametresDossier, [] { TFormParamDossier().AfficherFeuille(false); }, {}, nullptr,
       ToutesSorties, TousPassages, "DBEditPAR_ECART_TVA"},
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
      {"TFicheCommune", "classe de base de TFormCabinet, TFormDossier : elle n'est ouverte qu'à travers elles"},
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
  // Still to add, by issue 225.
  g.AAjouter = {
      "TFormAffectPlanEcheance", "TFormAffectationCompteStock",
      "TFormAutreCompteHT", "TFormBordereauRemise", 
      "TFormChoixMasques", "TFormChoixOrigineFiltre",
      "TFormCollerEcriture", "TFormCompte", "TFormCompteTiers", 
      "TFormCreationBanque", "TFormCreationBordereau", "TFormEcritureType",
      "TFormEcritureTypeSaisieFormule", "TFormEditionRegroupementPC", "TFormEtatListePlanComptable",
      "TFormGestionBordereau", "TFormGestionCodeRegroupement", "TFormGestionMasquesSaisie",
      "TFormGestionRadicalSubsitution", "TFormGestionRegroupementPC", "TFormJournal", "TFormJournalSuppression",
      "TFormModifCompte", "TFormModifDteJnl", "TFormModifLibelle", "TFormModificationPCGrille",
      "TFormModificationParamCompteImmo", "TFormNoteEcriture", "TFormOutilsComptes", 
      "TFormParamNomsPieces", "TFormParamSaisie", "TFormRechercheSomme",
      "TFormSaisieBordereau",
      "TFormSaisieChampsLibres", "TFormSaisieContrepartie", "TFormSaisieCpt", "TFormSaisieEcheance", "TFormSaisieEcr",
      "TFormSaisieEcrGrille", "TFormSaisieQuantite", "TFormSaisieReglement",
      "TFormSaisieSimple", "TFormSelectionCompte", "TFormSelectionSomme", "TFormSupCompteInact",
      "TFormTiers", "TFormTransfertBordereau",
      "TFormTrfCompte", "TFormTrfImputation", "TFormTrfUnite", "TFormVisuEcr", "TFormVisuEcrHistorique",
  };
  return g;
}

const bool EnregistreR3 = EnregistrerGroupe(GroupeR3);

}  // namespace
}  // namespace kel::fermetures
