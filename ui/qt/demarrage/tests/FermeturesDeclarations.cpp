// The VAT, the EDI filings, the annual-accounts booklet and the fixed assets.
#include "ui/qt/demarrage/tests/TableFermetures.h"

#include "assets/card/qt/F_ParamPlafondCO2.h"
// EDI filing core.
#include "dossier/context/ContexteDossier.h"
#include "edi/qt/F_DestinatairesEDI.h"
#include "edi/qt/F_EDITVA.h"
#include "edi/qt/F_GestionEnvoisEDI_TDFC.h"

namespace kel::fermetures {
namespace {

// The firm's caps of polluting vehicles: the legal row of 2004 and a WLTP row.
void PlafondsCO2() {
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM PLAFOND_CO2");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "INSERT INTO PLAFOND_CO2 (PLC_DATE, PLC_TX_CO2, PLC_MONTANT, PLC_WLTP) VALUES (" + D(2004, 6, 1) +
                                         ", 200, 9900, FALSE), (" + D(2021, 1, 1) + ", 160, 18300, TRUE)");
}

// ---- EDI filing core ----

// The VAT return of March 2025 with a refundable credit and an amount due, the dossier's bank remembered for its
// first account.
void DeclarationEDITVA() {
  Compta("DELETE FROM CERFA_TVA");
  Compta("DELETE FROM LIGNE_CERFA_TVA");
  Compta("DELETE FROM INFOS_FENETRE");
  Compta("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI, CT_TRANSMIS, CT_DOS_REG) "
         "VALUES (2025, 3, FALSE, FALSE, 0, FALSE, 'RM')");
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT MAX(CT_CODE) AS C FROM CERFA_TVA");
  const std::string code = q->FieldByName("C").AsString();
  q.reset();
  Compta("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_HT, LCT_TVA) VALUES (" + code + ", '08', 100.4567, 20.0913)");
  Compta("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_TVA) VALUES (" + code + ", '26', 500.125)");
  Compta("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_TEXTE) VALUES (" + code + ", 'COCHE_CREDIT', 'x')");
  const KELValSQL& v = KELValSQLJet::Instance();
  KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM BANQUE WHERE BQE_CODE = 91");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB) VALUES (91, " +
                                         v.Texte(CodeCabinetEnCours()) + ", " + v.Texte(CodeDossierEnCours()) +
                                         ", 'Banque du dossier')");
  Compta("INSERT INTO INFOS_FENETRE (IF_FENETRE, IF_INFO) VALUES ('FormEDITVA', 'BQE_CODE1=91'), "
         "('FormEDITVA', 'BQE_MTT1=1234.5678'), ('FormEDITVA', 'CheckBox2ndCpte=FALSE')");
}

void OuvrirEDITVA() {
  TFormEDITVA f;
  TDemandeEDITVA d;
  d.Annee = 2025;
  d.Mois = 3;
  d.APayer = Currency::DepuisBrut(12345678);
  d.Regime = "RM";
  f.Demande(d);
  f.AfficherFeuilleEDITVA();
}

// The firm's recipients: a chartered accountants' firm, its columns as a firm that used them holds them, and the
// tax office.
void DestinatairesEDI() {
  LigneReglages("DB_C_COMPTA", "DESTINATAIRE", {{"DEST_CODE", "CEC1"}, {"DEST_TYPE", "CEC"}, {"DEST_TYPE_ENVOI", "N"}});
  LigneReglages("DB_C_COMPTA", "DESTINATAIRE", {{"DEST_CODE", "DGI1"}, {"DEST_TYPE", "DGI"}, {"DEST_TYPE_ENVOI", "N"}}, true);
}

// The dossier's EDI partner, the one the window shows first.
void PartenaireEDI() {
  LigneReglages("DB_C_COMPTA", "TRANSFERT_EDILIASSE", {{"TEDI_CODE", 4}, {"TEDI_NUM_RELAIS", "1234567"}});
  Compta("DELETE FROM PARAMETRE");
  Compta("INSERT INTO PARAMETRE (PAR_CODE, PAR_INFO_TRANS) VALUES (1, '4')");
}

// Two VAT returns of the dossier in the filing log, one test sending, one answered.
void EnvoisEDI() {
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM GEN_EDI_TDFC");
  const KELValSQL& v = KELValSQLJet::Instance();
  for (const char* n : {"INFENT1", "INFENT2"})
    KELBdd::ExecuterSQL("DB_C_COMPTA",
                        "INSERT INTO GEN_EDI_TDFC (CAB_CODE, DOS_CODE, GET_NUM, GET_MILLESIME, GET_DATE, GET_TYPE_EDI, "
                        "GET_TYPE_ENVOI, GET_TYPE_DECL, GET_IDENT_DEST, GET_NIVEAU_ACS, GET_MTT_TELEREGLER) VALUES (" +
                            v.Texte(CodeCabinetEnCours()) + ", " + v.Texte(CodeDossierEnCours()) + ", '" + n + "', 2025, " +
                            D(2025, 4, 2) + ", 'T', '" + (n[6] == '1' ? "T" : "R") + "', 'N', 'DGI', '" +
                            (n[6] == '1' ? "" : "A") + "', 1234.5678)");
}

TGroupeFenetres GroupeR5() {
  TGroupeFenetres g{"R5", "issue 227", {"vat", "edi", "booklet", "assets"}};
  g.Lignes = {
      {"TFormParamPlafondCO2", "&Fermer", PlafondsCO2, [] { Modal<TFormParamPlafondCO2>(); }},
      // EDI filing core: the window stores its options only after a sending.
      {"TFormEDITVA", "&Fermer", DeclarationEDITVA, OuvrirEDITVA},
      {"TFormGestionDestinataire", "&Fermer", DestinatairesEDI, [] {
         TFormGestionDestinataire f;
         f.DestCode = "CEC1";
         f.AfficherFeuille();
       }},
      {"TFormGestionEnvoisEDI_TDFC", "&Fermer", EnvoisEDI, [] {
         TFormGestionEnvoisEDI_TDFC f;
         f.AfficherFeuille(teTVA, false);
       }},
      // "Sé&lection" stores the partner shown in the dossier's setting, already so here.
      {"TFormRensSuppEDITDFC", "Sé&lection", PartenaireEDI, [] {
         TFormRensSuppEDITDFC f;
         ExecuterModal(f);
       }},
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
      // EDI filing core.
      {"TFormCompteRenduACS_ARS", "montre la table temporaire du traitement des comptes rendus et l'imprime : ne stocke rien"},
      {"TFormEditionCR_ACS_ARS", "impression de la table temporaire du traitement des comptes rendus : ne stocke rien"},
      {"TFormSuiviGenerationEDI", "montre une ligne du journal des envois EDI en lecture seule et l'imprime : ne stocke rien"},
      {"TFormEditionSuiviGenEdi", "impression d'une ligne du journal des envois EDI : ne stocke rien"},
      {"TFormEditionGestionEnvoisEDI_TDFC", "impression de la liste des envois EDI : ne stocke rien"},
      {"TFormEditionGestionEnvoisEDI_TDFCPaie", "impression de la liste des envois EDI de la paie : ne stocke rien"},
      {"TFormEditionAttestationOG", "impression de l'attestation d'adhésion reçue : ne stocke rien"},
      {"TFormLectureCRWSJDC", "ne fait que choisir la période des comptes rendus à lire sur le portail : ne stocke rien"},
      {"TFormChoixFichierListeCheck", "ne fait que choisir des fichiers d'un répertoire : ne stocke rien"},
      {"TFormGestionMessageErreur", "montre les contrôles d'une génération EDI et laisse continuer ou non : ne stocke rien"},
      {"TFormEditionMessagesErreurs", "impression des contrôles d'une génération EDI : ne stocke rien"},
      {"TFormEditionCompteRendu", "impression du compte rendu d'une génération EDI : ne stocke rien"},
  };
  // Still to add, by issue 227.
  g.AAjouter = {
      "TFormAffectationTVA", "TFormAjoutImmo", "TFormAjoutImmoParDate", "TFormAnnotationInventaire", "TFormAssistantIA",
      "TFormAssistantTVA", "TFormAvertGenTVA", "TFormCessionImmo", "TFormChoixDateAcompteTVA", "TFormChoixDateCerfaTVA",
      "TFormChoixDateEcrTVA", "TFormChoixEnch", "TFormChoixJournal",
      "TFormChoixPlanAmortXAnnees", "TFormChoixRegSect", "TFormChoixRuptureCession", "TFormChoixRuptureImmo",
      "TFormChoixTypeEtatPrepAmort", "TFormChoixTypeInventaire", "TFormChoixTypePlanAmort", "TFormCoherenceTVA",
      "TFormControleTVA", "TFormControleTVACompte", "TFormControleTVAErreurParam",
      "TFormControles", "TFormCopieModele", "TFormDecomposition", "TFormDescEnch", "TFormDetailChoixEnch",
      "TFormDetailControleTVA", "TFormDetailEcrTVA", "TFormDetailRubrique", "TFormDetailVehPart", "TFormEDIPAYE",
      "TFormEDITDFC", "TFormEclatementImmo", "TFormEdPrepDeclaTVA", "TFormEdRecapDecompteTVADecla",
      "TFormEditionAnnotationInventaire", "TFormEditionAsTvaParamCptHt", "TFormEditionAsTvaParamTaux",
      "TFormEditionBalanceOG",
      "TFormEditionCaracteristiqueSubvention", "TFormEditionControle",
      "TFormEditionControleCoherenceTVA", "TFormEditionControleEncaissementTVA", "TFormEditionControleTVA",
      "TFormEditionDetailEncaisTVA", "TFormEditionDotationFisEco", "TFormEditionDotationsFis",
      "TFormEditionDotationsFisEcoPaysage", "TFormEditionDotationsListe", "TFormEditionEnch",
      "TFormEditionEtatControleTVA",
      "TFormEditionInventairePaysage", "TFormEditionInventairePortrait", "TFormEditionListeSubvention",
      "TFormEditionPlanAmortXAnnees", "TFormEditionPlanEtalementSubvention",
      "TFormEditionRecapDecaisTVA", "TFormEditionRecapEncaisTVA", "TFormEditionRecapHT", "TFormEditionRecupTVAsurBS",
      "TFormEditionRegSect", "TFormEditionSuiviHistoImmo", "TFormEditionSuiviSubvention",
      "TFormEditionSurAmortissement40Pct", "TFormEditionTVABrute", "TFormEditionTotFinMoisEncaisTVA",
      "TFormEtatDesCessions", "TFormEtatImmobilisation", "TFormEtatImmobilisation2035",
      "TFormEtatImmobilisation2035Fis", "TFormEtatPrepAmortFis", "TFormEtatPrepAmortFisCNU", "TFormExplicationControle",
      "TFormGenEcrCptTenusTTC", "TFormGestionCADebit", "TFormGestionCAEncaiss", "TFormGestionCessions",
      "TFormGestionDUSTVAMoisEnCours",
      "TFormGestionFournDecaiss", "TFormGestionImmoEnCours", "TFormGestionImmoManuelle",
      "TFormGestionModele", "TFormGestionRegroupement", "TFormGestionRegulTVAMoisEnCours", "TFormGestionSection",
      "TFormLimitEtatCessions", "TFormLimitEtatPrepImmo", "TFormListeCession",
      "TFormListeImmobilisationIM_NUM", "TFormListeImmobilisationIM_STRUCT", "TFormListeImmobilisationNPCI",
      "TFormListeImmobilisation_Code_Reg", "TFormListeImmobilisation_Code_Sec", "TFormListeModeleCabinet",
      "TFormListeSubventionEquipement", "TFormListeVirementsPaP", "TFormMenuImmoOri", "TFormModeleDossierAnnuel",
      "TFormModifCessions", "TFormModifEtatDetail", "TFormModifierNumeroSubventionEquipement", "TFormNavigationVirPaP",
      "TFormParam", "TFormParamCompteTVA", "TFormParamComptesHT", "TFormParamComptesSubventionEquipement",
      "TFormParamEditionSubvention", "TFormParamEnch", "TFormParamORIImmo", "TFormParamTVA",
      "TFormPerimetreAUTVA", "TFormPlanAmort", "TFormRapprochementTVA", "TFormRatioDotFisc", "TFormRecapCerfaTVA",
      "TFormRechercheRegroup", "TFormRecupTva", "TFormSaisieHT", "TFormSaisieImmobilisations",
      "TFormSaisieRapideUO", "TFormSaisieSubventionEquipement", "TFormSaisieTVABrute", "TFormSelectDetailVehPart",
      "TFormSelectEdPrepDeclaTVA", "TFormSelectEdRecapDecompteTVADecla", "TFormSelectEditionControleTVA",
      "TFormSelectEditionSuiviHistoImmo", "TFormSelectionEtat", "TFormSelectionIQR",
      "TFormTVADetailCalculDecla", "TFormTVADetailEncais", "TFormTVAEcritureEncais", "TFormTVAGenerationEcrIC",
      "TFormTVARepartEncais", "TFormTVASaisieRapide", "TFormTVASelectSaisieRapide", "TFormTypeDotation",
      "TFormTypeEdition2035", "TFormVirementsPaP", "TFormVisuCptANTVADED", "TFormVisuCreanceAvance", "TFormVisuDetail",
      "TFormVisuExtraTVA", "TFormVisuTVA",
  };
  return g;
}

const bool EnregistreR5 = EnregistrerGroupe(GroupeR5);

}  // namespace
}  // namespace kel::fermetures
