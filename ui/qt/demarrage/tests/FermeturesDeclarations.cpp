// The VAT, the EDI filings, the annual-accounts booklet and the fixed assets.
#include "ui/qt/demarrage/tests/TableFermetures.h"

#include "assets/card/qt/F_ParamPlafondCO2.h"

// Annual-accounts booklet.
#include <filesystem>
#include <fstream>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/engine/U_EditeurDetail.h"
#include "booklet/engine/U_UtilsPlaquette.h"
#include "booklet/qt/U_FormModeleDossierAnnuel.h"
#include "booklet/qt/U_FormModifEtatDetail.h"
#include "booklet/screen/U_BibliothequeEnchainements.h"
#include "booklet/screen/qt/U_FormDetailChoixEnch.h"
#include "booklet/screen/qt/U_FormGestionModele.h"
#include "booklet/screen/qt/U_FormParamEnch.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/PagesCode.h"

namespace kel::fermetures {
namespace {

// The firm's caps of polluting vehicles: the legal row of 2004 and a WLTP row.
void PlafondsCO2() {
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM PLAFOND_CO2");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "INSERT INTO PLAFOND_CO2 (PLC_DATE, PLC_TX_CO2, PLC_MONTANT, PLC_WLTP) VALUES (" + D(2004, 6, 1) +
                                         ", 200, 9900, FALSE), (" + D(2021, 1, 1) + ", 160, 18300, TRUE)");
}

// ---- Annual-accounts booklet ----

// The dossier's own detail file of a detail table: a label at its column's full width, an amount of four decimals
// the grid shows with two, a rate kept to four, a list value, and a row left empty.
std::string FichierDetailDossier() { return RepDossierCompta() + "/FERMDET-1_2024.det"; }

void DetailDossier() {
  std::filesystem::create_directories(RepDossierCompta());
  std::ofstream(FichierDetailDossier(), std::ios::binary | std::ios::trunc)
      << pagescode::VersANSI("(Libellé)LIBELLE TEXT (20);(Nature)NATURE TEXT (3)!ABC:Libellé A!DEF;(Montant)MONTANT DOUBLE;"
                             "(Taux)TAUX_ARRQUATRE DOUBLE\r\nLoyer du siège social;ABC;1234,4567;12,3456\r\n;;;\r\n");
}

void OuvrirDetailDossier() {
  TEditeurDetail& e = EditeurDetail();
  e.FMillesime = 2024;
  e.FDateFin = 0;
  e.FIndiceEtaCode = 0;
  TFormModifEtatDetail f;
  f.Charger(FichierDetailDossier());
  f.AfficherFeuille(true);
}

// A firm booklet model: its characteristics, two option lines and the document list of two booklet states, one
// printed and listed, the other stamped "not significant".
void ModeleCabinet() {
  TDataModuleBDDPlaq& p = DataModuleBDDPlaq();
  KELBdd::ExecuterSQL(p.DatabaseC_PLAQVR(), "DELETE FROM ETAT WHERE ETA_CODE IN ('FERM_A', 'FERM_B')");
  KELBdd::ExecuterSQL(p.DatabaseC_PLAQVR(), "INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_IMP, ETA_RF, ETA_IF, PR_CODE) VALUES "
                                            "('FERM_A', 'Bilan actif', '*', '*', '*', '*'), ('FERM_B', 'Bilan passif', '*', '*', '*', '*')");
  KELBdd::RafraichirTables({p.TableEtatVR(), p.TableEtatPERS()});
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM INFOS_MODELE");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM MODELE");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "INSERT INTO MODELE (MOD_CODE, MOD_LIB, MOD_IMP, MOD_REG_FISC, MOD_GRP_TYPE, MOD_OGA, MOD_NAF, "
                                     "PR_CODE, MOD_DER, MOD_DEFAUT) VALUES (7, 'Plaquette des sociétés au régime normal', 'S', "
                                     "'RN', 'T', 'A', '6920Z;', 'BIC;', FALSE, FALSE)");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "INSERT INTO INFOS_MODELE (IM_CODE, MOD_CODE, IM_INFO) VALUES (1, 7, 'RadioGroupCts=1'), "
                                     "(2, 7, 'CheckBoxRSCabinet=TRUE'), (3, 7, 'SELECTION=FERM_A;Bilan actif;-1;-1;0;;Vrai;;;Vrai'), "
                                     "(4, 7, 'SELECTION=FERM_B;Bilan passif;3;0;1;;Faux;#NS;;Vrai')");
}

void OuvrirModeleCabinet() {
  CreerTableEtatsSel();
  TBibliothequeEnchainements bibliotheque;
  TSelectionEtats selection(bibliotheque);
  TFormDetailChoixEnch f(selection, bibliotheque);
  f.CodeModele = 7;
  f.ModeleDossier = false;
  f.FicheParentChoixEnch = false;
  f.Afficher();
}

// Two dossier models, the second the dossier's default.
void ModelesDossier() {
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM INFOS_MODELE");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM MODELE");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO MODELE (MOD_CODE, MOD_LIB, MOD_IMP, MOD_REG_FISC, MOD_GRP_TYPE, MOD_OGA, MOD_NAF, "
                                     "PR_CODE, MOD_DER, MOD_DEFAUT) VALUES (3, 'Plaquette annuelle', 'T', 'T', 'T', 'T', '*', '*', "
                                     "TRUE, FALSE), (4, 'Situation intermédiaire', 'T', 'T', 'T', 'T', '*', '*', FALSE, TRUE)");
}

void OuvrirModelesDossier() {
  TFormGestionModele f;
  f.ModeleDossier = true;
  f.Afficher();
}

// The firm's models and the setting that shows them when the booklet opens.
void ModelesCabinet() {
  ModeleCabinet();
  KELBdd::ExecuterSQL("DB_C_COMPTA", "UPDATE CABINET_PARAMETRE SET CAB_AFF_MODELE_CAB = 'O'");
}

void OuvrirCopieModele() {
  TFormCopieModele f;
  f.ModeleCode = 7;
  f.LibelleModele = "Plaquette des sociétés au régime normal";
  ExecuterModal(f);
}

// The firm's annual-file layout: a cover page and a cycle intercalary sheet, no table of contents, a complementary
// sheet ticked with its file.
void ModeleDossierAnnuel() {
  KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM MODELE_DA");
  for (const char* l : {"CheckBoxPageGarde=VRAI", "ComboBoxPageGarde=PageDeGarde.vre", "CheckBoxSommaire=FAUX", "ComboBoxSommaire=",
                        "CheckBoxIntercal=VRAI", "EditIntercal=IntercalaireDA.vre", "CheckBoxIntercalDocGED=VRAI",
                        "EditIntercalDocGED=/srv/modeles/Intercalaire complémentaire.vre"})
    KELBdd::ExecuterSQL("DB_C_REVISION", std::string("INSERT INTO MODELE_DA (MDA_INFO) VALUES (") + test::L(l) + ")");
}

// A personal chain of a personal and a delivered state, and an intercalary sheet of its own.
void EnchainementPersonnel() {
  TDataModuleBDDPlaq& p = DataModuleBDDPlaq();
  TKELDataBase& perso = p.DatabaseC_PLAQPERS();
  for (const char* t : {"ETAT_ENCHAINEMENT", "ENCHAINEMENT"}) KELBdd::ExecuterSQL(perso, std::string("DELETE FROM ") + t);
  KELBdd::ExecuterSQL(perso, "DELETE FROM ETAT WHERE ETA_CODE IN ('FERM_P', '#INTERCAL_1')");
  KELBdd::ExecuterSQL(perso, "INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_IMP, ETA_RF, ETA_IF, PR_CODE) VALUES "
                             "('FERM_P', 'Annexe du cabinet', '*', '*', '*', '*'), ('#INTERCAL_1', 'Annexes', '*', '*', '*', '*')");
  KELBdd::ExecuterSQL(perso, "INSERT INTO ENCHAINEMENT (ENC_CODE, ENC_LIB) VALUES ('FERM', 'Plaquette du cabinet')");
  KELBdd::ExecuterSQL(perso, "INSERT INTO ETAT_ENCHAINEMENT (EE_CODE, ENC_CODE, ETA_CODE, EE_ORDRE) VALUES "
                             "(1, 'FERM', 'FERM_P', 0), (2, 'FERM', '#INTERCAL_1', 1)");
  KELBdd::RafraichirTables({p.TableEtatVR(), p.TableEtatPERS()});
}

void OuvrirEnchainementPersonnel() {
  TFormParamEnch f;
  f.AfficherEnchPerso("FERM");
}

TGroupeFenetres GroupeR5() {
  TGroupeFenetres g{"R5", "issue 227", {"vat", "edi", "booklet", "assets"}};
  g.Lignes = {
      {"TFormParamPlafondCO2", "&Fermer", PlafondsCO2, [] { Modal<TFormParamPlafondCO2>(); }},
      // Annual-accounts booklet.
      {"TFormModifEtatDetail", "&Valider (+)", DetailDossier, OuvrirDetailDossier},
      // A firm model, changed then typed back: the window asks whether to save, answered No.
      {"TFormDetailChoixEnch", "&Fermer", ModeleCabinet, OuvrirModeleCabinet, {},
       "Le modèle en cours a été modifié. Désirez-vous sauvegarder ces modifications ?", ToutesSorties,
       static_cast<uint8_t>(TPassage::ChangementAnnule)},
      {"TFormGestionModele", "A&nnuler", ModelesDossier, OuvrirModelesDossier},
      {"TFormListeModeleCabinet", "&Fermer", ModelesCabinet, [] { Modal<TFormListeModeleCabinet>(); }},
      {"TFormCopieModele", "A&nnuler", ModeleCabinet, OuvrirCopieModele},
      {"TFormModeleDossierAnnuel", "&Fermer", ModeleDossierAnnuel, [] { Modal<TFormModeleDossierAnnuel>(); }},
      {"TFormParamEnch", "&Fermer", EnchainementPersonnel, OuvrirEnchainementPersonnel},
  };
  g.Ecartees = {
      {"TEditionLignesTVA", "classe de base de TFormEdPrepDeclaTVA, TFormEdRecapDecompteTVADecla, TFormEditionControleCoherenceTVA, ... : elle n'est ouverte qu'à travers elles"},
      {"TFicheEditionRapprochementTVA", "classe de base de TFormEditionRecupTVAsurBS, TFormRapprochementTVA : elle n'est ouverte qu'à travers elles"},
      {"TFicheMoisTVA", "classe de base de TFormGestionDUSTVAMoisEnCours, TFormGestionRegulTVAMoisEnCours : elle n'est ouverte qu'à travers elles"},
      {"TFicheSelectionImmo", "classe de base de TFormChoixPlanAmortXAnnees, TFormChoixRuptureCession, TFormChoixRuptureImmo, ... : elle n'est ouverte qu'à travers elles"},
      {"TFormEditionDotations", "classe de base de TFormEditionDotationFisEco, TFormEditionDotationsFis, TFormEditionDotationsFisEcoPaysage, ... : elle n'est ouverte qu'à travers elles"},
      {"TFormEditionSubventionBase", "classe de base de TFormEditionCaracteristiqueSubvention, TFormEditionListeSubvention, TFormEditionPlanEtalementSubvention, ... : elle n'est ouverte qu'à travers elles"},
      {"TFormGestionCodesImmo", "classe de base de TFormGestionRegroupement, TFormGestionSection : elle n'est ouverte qu'à travers elles"},
      {"TFormGestionEncaisDecaisTVA", "classe de base de TFormGestionCAEncaiss, TFormGestionFournDecaiss : elle n'est ouverte qu'à travers elles"},
      {"TFormListeImmobilisations", "classe de base de TFormListeImmobilisationIM_NUM, TFormListeImmobilisationIM_STRUCT, TFormListeImmobilisationNPCI, ... : elle n'est ouverte qu'à travers elles"},
      // Annual-accounts booklet.
      {"TFormParam", "classe de base abstraite de TFormParamEnch : elle n'est ouverte qu'à travers elle"},
      {"TFormControles", "ne stocke rien : liste les contrôles de la plaquette et choisit de continuer ou non"},
      {"TFormExplicationControle", "ne stocke rien : montre un contrôle, ses deux membres et ses regroupements"},
      {"TFormDetailRubrique", "ne stocke rien : montre les comptes d'un regroupement ; le grand livre qu'elle ouvre a sa propre ligne"},
      {"TFormEditionControle", "ne stocke rien : imprime les contrôles (table temporaire seule)"},
      {"TFormVisuDetail", "ne stocke rien : montre le détail d'un calcul ; le grand livre et la saisie qu'elle ouvre ont leurs propres lignes"},
      {"TFormRechercheRegroup", "ne stocke rien : montre l'arbre des regroupements et en choisit un"},
      {"TFormSelectionEtat", "ne stocke rien : choisit des états de la plaquette, rendus à la fenêtre qui l'ouvre"},
      {"TFormDescEnch", "ne stocke rien : imprime la description d'un enchaînement ou d'un état"},
      {"TFormEditionEnch", "ne stocke rien : imprime la liste des états d'un enchaînement"},
      {"TFormSelectionIQR", "ne stocke rien : choisit des éditions internes, rendues à la fenêtre qui l'ouvre"},
      {"TFormAssistantIA", "ne stocke rien : elle héberge le programme de l'IA Comptable et ne laisse que le résumé du dossier dans le dossier temporaire"},
  };
  // Still to add, by issue 227.
  g.AAjouter = {
      "TFormAffectationTVA", "TFormAjoutImmo", "TFormAjoutImmoParDate", "TFormAnnotationInventaire",
      "TFormAssistantTVA", "TFormAvertGenTVA", "TFormCessionImmo", "TFormChoixDateAcompteTVA", "TFormChoixDateCerfaTVA",
      "TFormChoixDateEcrTVA", "TFormChoixEnch", "TFormChoixFichierListeCheck", "TFormChoixJournal",
      "TFormChoixPlanAmortXAnnees", "TFormChoixRegSect", "TFormChoixRuptureCession", "TFormChoixRuptureImmo",
      "TFormChoixTypeEtatPrepAmort", "TFormChoixTypeInventaire", "TFormChoixTypePlanAmort", "TFormCoherenceTVA",
      "TFormCompteRenduACS_ARS", "TFormControleTVA", "TFormControleTVACompte", "TFormControleTVAErreurParam",
      "TFormDecomposition",
      "TFormDetailControleTVA", "TFormDetailEcrTVA", "TFormDetailVehPart", "TFormEDIPAYE",
      "TFormEDITDFC", "TFormEDITVA", "TFormEclatementImmo", "TFormEdPrepDeclaTVA", "TFormEdRecapDecompteTVADecla",
      "TFormEditionAnnotationInventaire", "TFormEditionAsTvaParamCptHt", "TFormEditionAsTvaParamTaux",
      "TFormEditionAttestationOG", "TFormEditionBalanceOG", "TFormEditionCR_ACS_ARS",
      "TFormEditionCaracteristiqueSubvention", "TFormEditionCompteRendu",
      "TFormEditionControleCoherenceTVA", "TFormEditionControleEncaissementTVA", "TFormEditionControleTVA",
      "TFormEditionDetailEncaisTVA", "TFormEditionDotationFisEco", "TFormEditionDotationsFis",
      "TFormEditionDotationsFisEcoPaysage", "TFormEditionDotationsListe",
      "TFormEditionEtatControleTVA", "TFormEditionGestionEnvoisEDI_TDFC", "TFormEditionGestionEnvoisEDI_TDFCPaie",
      "TFormEditionInventairePaysage", "TFormEditionInventairePortrait", "TFormEditionListeSubvention",
      "TFormEditionMessagesErreurs", "TFormEditionPlanAmortXAnnees", "TFormEditionPlanEtalementSubvention",
      "TFormEditionRecapDecaisTVA", "TFormEditionRecapEncaisTVA", "TFormEditionRecapHT", "TFormEditionRecupTVAsurBS",
      "TFormEditionRegSect", "TFormEditionSuiviGenEdi", "TFormEditionSuiviHistoImmo", "TFormEditionSuiviSubvention",
      "TFormEditionSurAmortissement40Pct", "TFormEditionTVABrute", "TFormEditionTotFinMoisEncaisTVA",
      "TFormEtatDesCessions", "TFormEtatImmobilisation", "TFormEtatImmobilisation2035",
      "TFormEtatImmobilisation2035Fis", "TFormEtatPrepAmortFis", "TFormEtatPrepAmortFisCNU",
      "TFormGenEcrCptTenusTTC", "TFormGestionCADebit", "TFormGestionCAEncaiss", "TFormGestionCessions",
      "TFormGestionDUSTVAMoisEnCours", "TFormGestionDestinataire", "TFormGestionEnvoisEDI_TDFC",
      "TFormGestionFournDecaiss", "TFormGestionImmoEnCours", "TFormGestionImmoManuelle", "TFormGestionMessageErreur",
      "TFormGestionRegroupement", "TFormGestionRegulTVAMoisEnCours", "TFormGestionSection",
      "TFormLectureCRWSJDC", "TFormLimitEtatCessions", "TFormLimitEtatPrepImmo", "TFormListeCession",
      "TFormListeImmobilisationIM_NUM", "TFormListeImmobilisationIM_STRUCT", "TFormListeImmobilisationNPCI",
      "TFormListeImmobilisation_Code_Reg", "TFormListeImmobilisation_Code_Sec",
      "TFormListeSubventionEquipement", "TFormListeVirementsPaP", "TFormMenuImmoOri",
      "TFormModifCessions", "TFormModifierNumeroSubventionEquipement", "TFormNavigationVirPaP",
      "TFormParamCompteTVA", "TFormParamComptesHT", "TFormParamComptesSubventionEquipement",
      "TFormParamEditionSubvention", "TFormParamORIImmo", "TFormParamTVA",
      "TFormPerimetreAUTVA", "TFormPlanAmort", "TFormRapprochementTVA", "TFormRatioDotFisc", "TFormRecapCerfaTVA",
      "TFormRecupTva", "TFormRensSuppEDITDFC", "TFormSaisieHT", "TFormSaisieImmobilisations",
      "TFormSaisieRapideUO", "TFormSaisieSubventionEquipement", "TFormSaisieTVABrute", "TFormSelectDetailVehPart",
      "TFormSelectEdPrepDeclaTVA", "TFormSelectEdRecapDecompteTVADecla", "TFormSelectEditionControleTVA",
      "TFormSelectEditionSuiviHistoImmo", "TFormSuiviGenerationEDI",
      "TFormTVADetailCalculDecla", "TFormTVADetailEncais", "TFormTVAEcritureEncais", "TFormTVAGenerationEcrIC",
      "TFormTVARepartEncais", "TFormTVASaisieRapide", "TFormTVASelectSaisieRapide", "TFormTypeDotation",
      "TFormTypeEdition2035", "TFormVirementsPaP", "TFormVisuCptANTVADED", "TFormVisuCreanceAvance",
      "TFormVisuExtraTVA", "TFormVisuTVA",
  };
  return g;
}

const bool EnregistreR5 = EnregistrerGroupe(GroupeR5);

}  // namespace
}  // namespace kel::fermetures
