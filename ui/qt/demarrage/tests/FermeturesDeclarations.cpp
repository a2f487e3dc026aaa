// The VAT, the EDI filings, the annual-accounts booklet and the fixed assets.
#include "ui/qt/demarrage/tests/TableFermetures.h"

#include "assets/card/qt/F_ParamPlafondCO2.h"

namespace kel::fermetures {
namespace {

// The firm's caps of polluting vehicles: the legal row of 2004 and a WLTP row.
void PlafondsCO2() {
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM PLAFOND_CO2");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "INSERT INTO PLAFOND_CO2 (PLC_DATE, PLC_TX_CO2, PLC_MONTANT, PLC_WLTP) VALUES (" + D(2004, 6, 1) +
                                         ", 200, 9900, FALSE), (" + D(2021, 1, 1) + ", 160, 18300, TRUE)");
}


TGroupeFenetres GroupeR5() {
  TGroupeFenetres g{"R5", "issue 227", {"vat", "edi", "booklet", "assets"}};
  g.Lignes = {
      {"TFormParamPlafondCO2", "&Fermer", PlafondsCO2, [] { Modal<TFormParamPlafondCO2>(); }},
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
      // Fixed-asset editions and maintenance.
      {"TFormChoixRuptureImmo", "choisit les bornes et la rupture des listes d'immobilisations puis prévisualise ou imprime : elle n'écrit rien"},
      {"TFormListeImmobilisationNPCI", "état de la liste par n° de plan comptable immo., jamais affichée : elle ne fait qu'imprimer"},
      {"TFormListeImmobilisationIM_NUM", "état de la liste par numéro ou date d'entrée, jamais affichée : elle ne fait qu'imprimer"},
      {"TFormListeImmobilisationIM_STRUCT", "état de la liste par structure, jamais affichée : elle ne fait qu'imprimer"},
      {"TFormListeImmobilisation_Code_Reg", "état de la liste par code regroupement, jamais affichée : elle ne fait qu'imprimer"},
      {"TFormListeImmobilisation_Code_Sec", "état de la liste par code section, jamais affichée : elle ne fait qu'imprimer"},
      {"TFormLimitEtatPrepImmo", "choisit les bornes du rapprochement des valeurs brutes puis prévisualise ou imprime : elle n'écrit rien"},
      {"TFormEtatImmobilisation", "état du rapprochement des valeurs brutes, jamais affiché : il ne fait qu'imprimer"},
      {"TFormChoixTypeEtatPrepAmort", "choisit les bornes et la date d'arrêté du rapprochement des amortissements puis prévisualise ou imprime : elle n'écrit rien"},
      {"TFormEtatPrepAmortFis", "état du rapprochement des amortissements, jamais affiché : il ne fait qu'imprimer"},
      {"TFormEtatPrepAmortFisCNU", "état des comptes d'amortissement non utilisés, jamais affiché : il ne fait qu'imprimer"},
      {"TFormChoixTypePlanAmort", "choisit les bornes et la rupture du plan d'amortissement sur 5 ans puis prévisualise ou imprime : elle n'écrit rien"},
      {"TFormPlanAmort", "état du plan d'amortissement sur 5 ans, jamais affiché : il ne fait qu'imprimer"},
      {"TFormTypeDotation", "choisit la sélection et la forme des états de dotations puis prévisualise ou imprime : elle n'écrit rien"},
      {"TFormEditionDotationsFis", "état des dotations fiscales, jamais affiché : il ne fait qu'imprimer"},
      {"TFormEditionDotationFisEco", "état des dotations fiscales et économiques, jamais affiché : il ne fait qu'imprimer"},
      {"TFormEditionDotationsListe", "liste des dotations, jamais affichée : elle ne fait qu'imprimer"},
      {"TFormEditionDotationsFisEcoPaysage", "état des dotations à l'italienne, jamais affiché : il ne fait qu'imprimer"},
      {"TFormListeVirementsPaP", "état des virements de postes à postes, jamais affiché : il ne fait qu'imprimer"},
  };
  // Still to add, by issue 227.
  g.AAjouter = {
      "TFormAffectationTVA", "TFormAjoutImmo", "TFormAjoutImmoParDate", "TFormAnnotationInventaire", "TFormAssistantIA",
      "TFormAssistantTVA", "TFormAvertGenTVA", "TFormCessionImmo", "TFormChoixDateAcompteTVA", "TFormChoixDateCerfaTVA",
      "TFormChoixDateEcrTVA", "TFormChoixEnch", "TFormChoixFichierListeCheck", "TFormChoixJournal",
      "TFormChoixPlanAmortXAnnees", "TFormChoixRegSect", "TFormChoixRuptureCession",
      "TFormChoixTypeInventaire", "TFormCoherenceTVA",
      "TFormCompteRenduACS_ARS", "TFormControleTVA", "TFormControleTVACompte", "TFormControleTVAErreurParam",
      "TFormControles", "TFormCopieModele", "TFormDecomposition", "TFormDescEnch", "TFormDetailChoixEnch",
      "TFormDetailControleTVA", "TFormDetailEcrTVA", "TFormDetailRubrique", "TFormDetailVehPart", "TFormEDIPAYE",
      "TFormEDITDFC", "TFormEDITVA", "TFormEclatementImmo", "TFormEdPrepDeclaTVA", "TFormEdRecapDecompteTVADecla",
      "TFormEditionAnnotationInventaire", "TFormEditionAsTvaParamCptHt", "TFormEditionAsTvaParamTaux",
      "TFormEditionAttestationOG", "TFormEditionBalanceOG", "TFormEditionCR_ACS_ARS",
      "TFormEditionCaracteristiqueSubvention", "TFormEditionCompteRendu", "TFormEditionControle",
      "TFormEditionControleCoherenceTVA", "TFormEditionControleEncaissementTVA", "TFormEditionControleTVA",
      "TFormEditionDetailEncaisTVA",
      "TFormEditionEnch",
      "TFormEditionEtatControleTVA", "TFormEditionGestionEnvoisEDI_TDFC", "TFormEditionGestionEnvoisEDI_TDFCPaie",
      "TFormEditionInventairePaysage", "TFormEditionInventairePortrait", "TFormEditionListeSubvention",
      "TFormEditionMessagesErreurs", "TFormEditionPlanAmortXAnnees", "TFormEditionPlanEtalementSubvention",
      "TFormEditionRecapDecaisTVA", "TFormEditionRecapEncaisTVA", "TFormEditionRecapHT", "TFormEditionRecupTVAsurBS",
      "TFormEditionRegSect", "TFormEditionSuiviGenEdi", "TFormEditionSuiviHistoImmo", "TFormEditionSuiviSubvention",
      "TFormEditionSurAmortissement40Pct", "TFormEditionTVABrute", "TFormEditionTotFinMoisEncaisTVA",
      "TFormEtatDesCessions", "TFormEtatImmobilisation2035",
      "TFormEtatImmobilisation2035Fis", "TFormExplicationControle",
      "TFormGenEcrCptTenusTTC", "TFormGestionCADebit", "TFormGestionCAEncaiss", "TFormGestionCessions",
      "TFormGestionDUSTVAMoisEnCours", "TFormGestionDestinataire", "TFormGestionEnvoisEDI_TDFC",
      "TFormGestionFournDecaiss", "TFormGestionImmoEnCours", "TFormGestionImmoManuelle", "TFormGestionMessageErreur",
      "TFormGestionModele", "TFormGestionRegroupement", "TFormGestionRegulTVAMoisEnCours", "TFormGestionSection",
      "TFormLectureCRWSJDC", "TFormLimitEtatCessions", "TFormListeCession",
      "TFormListeModeleCabinet",
      "TFormListeSubventionEquipement", "TFormMenuImmoOri", "TFormModeleDossierAnnuel",
      "TFormModifCessions", "TFormModifEtatDetail", "TFormModifierNumeroSubventionEquipement", "TFormNavigationVirPaP",
      "TFormParam", "TFormParamCompteTVA", "TFormParamComptesHT", "TFormParamComptesSubventionEquipement",
      "TFormParamEditionSubvention", "TFormParamEnch", "TFormParamORIImmo", "TFormParamTVA",
      "TFormPerimetreAUTVA", "TFormRapprochementTVA", "TFormRatioDotFisc", "TFormRecapCerfaTVA",
      "TFormRechercheRegroup", "TFormRecupTva", "TFormRensSuppEDITDFC", "TFormSaisieHT", "TFormSaisieImmobilisations",
      "TFormSaisieRapideUO", "TFormSaisieSubventionEquipement", "TFormSaisieTVABrute", "TFormSelectDetailVehPart",
      "TFormSelectEdPrepDeclaTVA", "TFormSelectEdRecapDecompteTVADecla", "TFormSelectEditionControleTVA",
      "TFormSelectEditionSuiviHistoImmo", "TFormSelectionEtat", "TFormSelectionIQR", "TFormSuiviGenerationEDI",
      "TFormTVADetailCalculDecla", "TFormTVADetailEncais", "TFormTVAEcritureEncais", "TFormTVAGenerationEcrIC",
      "TFormTVARepartEncais", "TFormTVASaisieRapide", "TFormTVASelectSaisieRapide",
      "TFormTypeEdition2035", "TFormVirementsPaP", "TFormVisuCptANTVADED", "TFormVisuCreanceAvance", "TFormVisuDetail",
      "TFormVisuExtraTVA", "TFormVisuTVA",
  };
  return g;
}

const bool EnregistreR5 = EnregistrerGroupe(GroupeR5);

}  // namespace
}  // namespace kel::fermetures
