// The VAT, the EDI filings, the annual-accounts booklet and the fixed assets.
#include "ui/qt/demarrage/tests/TableFermetures.h"

#include "assets/card/qt/F_ParamPlafondCO2.h"

// Annual-accounts booklet.
#include <filesystem>
#include <fstream>

#include "booklet/engine/U_EditeurDetail.h"
#include "booklet/qt/U_FormModifEtatDetail.h"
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

TGroupeFenetres GroupeR5() {
  TGroupeFenetres g{"R5", "issue 227", {"vat", "edi", "booklet", "assets"}};
  g.Lignes = {
      {"TFormParamPlafondCO2", "&Fermer", PlafondsCO2, [] { Modal<TFormParamPlafondCO2>(); }},
      // Annual-accounts booklet.
      {"TFormModifEtatDetail", "&Valider (+)", DetailDossier, OuvrirDetailDossier},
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
      "TFormCopieModele", "TFormDecomposition", "TFormDescEnch", "TFormDetailChoixEnch",
      "TFormDetailControleTVA", "TFormDetailEcrTVA", "TFormDetailVehPart", "TFormEDIPAYE",
      "TFormEDITDFC", "TFormEDITVA", "TFormEclatementImmo", "TFormEdPrepDeclaTVA", "TFormEdRecapDecompteTVADecla",
      "TFormEditionAnnotationInventaire", "TFormEditionAsTvaParamCptHt", "TFormEditionAsTvaParamTaux",
      "TFormEditionAttestationOG", "TFormEditionBalanceOG", "TFormEditionCR_ACS_ARS",
      "TFormEditionCaracteristiqueSubvention", "TFormEditionCompteRendu",
      "TFormEditionControleCoherenceTVA", "TFormEditionControleEncaissementTVA", "TFormEditionControleTVA",
      "TFormEditionDetailEncaisTVA", "TFormEditionDotationFisEco", "TFormEditionDotationsFis",
      "TFormEditionDotationsFisEcoPaysage", "TFormEditionDotationsListe", "TFormEditionEnch",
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
      "TFormGestionModele", "TFormGestionRegroupement", "TFormGestionRegulTVAMoisEnCours", "TFormGestionSection",
      "TFormLectureCRWSJDC", "TFormLimitEtatCessions", "TFormLimitEtatPrepImmo", "TFormListeCession",
      "TFormListeImmobilisationIM_NUM", "TFormListeImmobilisationIM_STRUCT", "TFormListeImmobilisationNPCI",
      "TFormListeImmobilisation_Code_Reg", "TFormListeImmobilisation_Code_Sec", "TFormListeModeleCabinet",
      "TFormListeSubventionEquipement", "TFormListeVirementsPaP", "TFormMenuImmoOri", "TFormModeleDossierAnnuel",
      "TFormModifCessions", "TFormModifierNumeroSubventionEquipement", "TFormNavigationVirPaP",
      "TFormParamCompteTVA", "TFormParamComptesHT", "TFormParamComptesSubventionEquipement",
      "TFormParamEditionSubvention", "TFormParamEnch", "TFormParamORIImmo", "TFormParamTVA",
      "TFormPerimetreAUTVA", "TFormPlanAmort", "TFormRapprochementTVA", "TFormRatioDotFisc", "TFormRecapCerfaTVA",
      "TFormRecupTva", "TFormRensSuppEDITDFC", "TFormSaisieHT", "TFormSaisieImmobilisations",
      "TFormSaisieRapideUO", "TFormSaisieSubventionEquipement", "TFormSaisieTVABrute", "TFormSelectDetailVehPart",
      "TFormSelectEdPrepDeclaTVA", "TFormSelectEdRecapDecompteTVADecla", "TFormSelectEditionControleTVA",
      "TFormSelectEditionSuiviHistoImmo", "TFormSelectionEtat", "TFormSelectionIQR", "TFormSuiviGenerationEDI",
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
