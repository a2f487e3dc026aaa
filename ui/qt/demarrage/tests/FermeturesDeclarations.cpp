// The VAT, the EDI filings, the annual-accounts booklet and the fixed assets.
#include "ui/qt/demarrage/tests/TableFermetures.h"

#include "assets/card/qt/F_ParamPlafondCO2.h"
#include "assets/card/qt/F_SaisieImmobilisations.h"
#include "assets/database/DataModuleBDDImmo.h"
#include "assets/yearend/qt/F_CessionImmo.h"
#include "assets/yearend/qt/F_GestionImmoEnCours.h"
#include "assets/yearend/qt/F_RatioDotFisc.h"

namespace kel::fermetures {
namespace {

// The firm's caps of polluting vehicles: the legal row of 2004 and a WLTP row.
void PlafondsCO2() {
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM PLAFOND_CO2");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "INSERT INTO PLAFOND_CO2 (PLC_DATE, PLC_TX_CO2, PLC_MONTANT, PLC_WLTP) VALUES (" + D(2004, 6, 1) +
                                         ", 200, 9900, FALSE), (" + D(2021, 1, 1) + ", 160, 18300, TRUE)");
}

// ---- Fixed assets ----

// The table's dossier opens the accounting and the revision: the fixed-asset base is opened for the rows that
// need it, its module freed with the dossier's modules when the case ends.
void OuvrirImmo() {
  InstallerModuleImmo();
  if (!DataModuleBDDImmo().DatabaseD_IMMO().Connected()) DataModuleBDDImmo().OuvrirDossier(false);
}

// One asset of four units, one of them already sold: three left to dispose of.
void ImmoACeder() {
  OuvrirImmo();
  const auto immo = [](const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_IMMO", Sql); };
  immo("DELETE FROM CESSION");
  immo("DELETE FROM IMMOBILISATIONS");
  immo("INSERT INTO IMMOBILISATIONS (IM_NUM, IM_LIB, IM_NPCI, IM_STRUCT, IM_DATE, IM_VAL, IM_QTE, IM_ECO_MODE, "
       "IM_FIS_MODE, IM_ECO_DATE, IM_FIS_DATE, IM_ECO_DUR, IM_FIS_DUR, IM_ECO_TAUX, IM_FIS_TAUX, IM_ECO_BASE, "
       "IM_FIS_BASE) VALUES ('C40300', 'Presse hydraulique', '21540000', 'C40300', " + D(2024, 3, 1) +
       ", 1000, 4, 'L', 'L', " + D(2024, 3, 1) + ", " + D(2024, 3, 1) + ", 5, 5, 20, 20, 1000, 1000)");
  immo("INSERT INTO CESSION (IM_NUM, CE_DATE, CE_DEJ_CED, CE_CODE, CE_CESSION, CE_VAL_VENT, CE_CODE_AMORT, "
       "CE_TYPE_CESSION, CE_MON_CESSION, CE_MON_VAL_VENT) VALUES ('C40300', " + D(2024, 6, 30) +
       ", 1, 'Q', 1, 200, TRUE, 'V', 'E', 'E')");
  DataModuleBDDImmo().Rafraichir();
}

// Two unlettered lines of an asset in progress, one a refund.
void ImmoEnCours() {
  // The window numbers the new asset from the register.
  OuvrirImmo();
  Compta("DELETE FROM LIGNE_ECRITURE WHERE ECR_CODE = 951");
  Compta("DELETE FROM ECRITURE WHERE ECR_CODE = 951");
  Compta("DELETE FROM COMPTE WHERE CPT_CODE = \"23100000\"");
  Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_LETTRABLE) VALUES (\"23100000\", \"Immobilisations en cours\", "
         "FALSE, \"O\")");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  Compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (951, \"OD\", 2024, 5, \"TRAV\")");
  Compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_LIB, LE_DEB_PIV, LE_CRE_PIV) VALUES (9510, 951, "
         "\"23100000\", 12, \"Travaux atelier\", 1000, 0), (9511, 951, \"23100000\", 20, \"Avoir travaux\", 0, 150)");
}

// Two assets depreciated this year, the second with a manual fiscal allowance already chosen.
void DotationsFiscales() {
  OuvrirImmo();
  const auto immo = [](const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_IMMO", Sql); };
  immo("DELETE FROM CESSION");
  immo("DELETE FROM IMMOBILISATIONS");
  for (const auto& [num, manuelle] : {std::pair{"C40100", "0"}, {"C40101", "150"}})
    immo(std::string("INSERT INTO IMMOBILISATIONS (IM_NUM, IM_LIB, IM_NPCI, IM_STRUCT, IM_DATE, IM_VAL, IM_QTE, "
                     "IM_ECO_MODE, IM_FIS_MODE, IM_ECO_DATE, IM_FIS_DATE, IM_ECO_DUR, IM_FIS_DUR, IM_ECO_TAUX, "
                     "IM_FIS_TAUX, IM_FIS_COEFF, IM_ECO_BASE, IM_FIS_BASE, IM_MTDOT_FIS) VALUES ('") +
         num + "', 'Machine', '21540000', '" + num + "', " + D(2024, 1, 1) + ", 1000, 1, 'L', 'D', " + D(2024, 1, 1) +
         ", " + D(2024, 1, 1) + ", 5, 5, 20, 35, 1.75, 1000, 1000, " + manuelle + ")");
  DataModuleBDDImmo().Rafraichir();
}

// An asset as a dossier holds it: its grouping and section, both plans, a supplier and a note.
void FicheImmo() {
  ImmoACeder();
  const auto immo = [](const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_IMMO", Sql); };
  immo("DELETE FROM REGROUPEMENT_IMMO");
  immo("DELETE FROM SECTION");
  immo("INSERT INTO REGROUPEMENT_IMMO (CODE_REG, LIB_REG) VALUES ('0000', 'Général')");
  immo("INSERT INTO SECTION (CODE_SEC, LIB_SEC) VALUES ('0000', 'Siège')");
  immo("UPDATE IMMOBILISATIONS SET IM_REG = '0000', IM_SEC = '0000', IM_FOUR = 'Hydro SA', IM_TVA = 200, "
       "IM_NPCA = '28154000', IM_NPCD = '68112000', IM_NPCC = '67520000', IM_MONNAIE = 'E', IM_NOTES = 'Révisée', "
       "IM_ECO_AMPRA = 0, IM_FIS_AMPRA = 0, IM_FIS_COEFF = 0, IM_ECO_COEFF = 0");
  // Its accounts in the dossier's chart.
  for (const char* c : {"21540000", "28154000", "68112000", "67520000"}) {
    Compta(Format("DELETE FROM COMPTE WHERE CPT_CODE = \"%s\"", c));
    Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
  }
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  DataModuleBDDImmo().Rafraichir();
}

TGroupeFenetres GroupeR5() {
  TGroupeFenetres g{"R5", "issue 227", {"vat", "edi", "booklet", "assets"}};
  g.Lignes = {
      {"TFormParamPlafondCO2", "&Fermer", PlafondsCO2, [] { Modal<TFormParamPlafondCO2>(); }},
      // Fixed assets: the batch disposal writes only on "&Valider".
      {"TFormCessionImmo", "A&nnuler", ImmoACeder, [] {
         TFormCessionImmo f;
         f.Preparer();
         ExecuterModal(f);
       },
       {}, nullptr, ToutesSorties, TousPassages, nullptr,
       // The asset is listed with what is left of it.
       [](QWidget* w) {
         auto& f = *static_cast<TFormCessionImmo*>(w);
         ASSERT_EQ(f.AdvColumnGridCessionImmo->rowCount(), 1);
         EXPECT_EQ(f.AdvColumnGridCessionImmo->item(0, TFormCessionImmo::colRestant)->text(), "3,00");
       }},
      // The transfer of assets in progress writes only on "&Valider".
      {"TFormGestionImmoEnCours", "&Fermer", ImmoEnCours, [] {
         TFormGestionImmoEnCours f;
         f.FDepuisSaisiImmo = false;
         f.Preparer();
         ExecuterModal(f);
       },
       {}, nullptr, ToutesSorties, TousPassages, nullptr,
       [](QWidget* w) { EXPECT_EQ(static_cast<TFormGestionImmoEnCours*>(w)->AdvColumnGridEcr23->rowCount(), 2); }},
      // The asset card: "&Fermer" posts what was typed, nothing when nothing was.
      {"TFormSaisieImmobilisations", "&Fermer", FicheImmo, [] {
         TFormSaisieImmobilisations f;
         f.AfficherFeuille("C40300", false, 99);
       }},
      // The rationalisation of the fiscal allowances stores only on "&OK", and only the amounts changed.
      {"TFormRatioDotFisc", "&OK", DotationsFiscales, [] {
         TFormRatioDotFisc f;
         f.Preparer();
         ExecuterModal(f);
       },
       {}, nullptr, ToutesSorties, TousPassages, nullptr,
       [](QWidget* w) { EXPECT_EQ(static_cast<TFormRatioDotFisc*>(w)->Grille->rowCount(), 2); }},
  };
  g.Ecartees = {
      // Fixed assets.
      {"TFormAjoutImmo", "demande le numéro d'une nouvelle immobilisation à la fiche, qui l'enregistre : elle n'écrit rien"},
      {"TEditionLignesTVA", "classe de base de TFormEdPrepDeclaTVA, TFormEdRecapDecompteTVADecla, TFormEditionControleCoherenceTVA, ... : elle n'est ouverte qu'à travers elles"},
      {"TFicheEditionRapprochementTVA", "classe de base de TFormEditionRecupTVAsurBS, TFormRapprochementTVA : elle n'est ouverte qu'à travers elles"},
      {"TFicheMoisTVA", "classe de base de TFormGestionDUSTVAMoisEnCours, TFormGestionRegulTVAMoisEnCours : elle n'est ouverte qu'à travers elles"},
      {"TFicheSelectionImmo", "classe de base de TFormChoixPlanAmortXAnnees, TFormChoixRuptureCession, TFormChoixRuptureImmo, ... : elle n'est ouverte qu'à travers elles"},
      {"TFormEditionDotations", "classe de base de TFormEditionDotationFisEco, TFormEditionDotationsFis, TFormEditionDotationsFisEcoPaysage, ... : elle n'est ouverte qu'à travers elles"},
      {"TFormEditionSubventionBase", "classe de base de TFormEditionCaracteristiqueSubvention, TFormEditionListeSubvention, TFormEditionPlanEtalementSubvention, ... : elle n'est ouverte qu'à travers elles"},
      {"TFormGestionCodesImmo", "classe de base de TFormGestionRegroupement, TFormGestionSection : elle n'est ouverte qu'à travers elles"},
      {"TFormGestionEncaisDecaisTVA", "classe de base de TFormGestionCAEncaiss, TFormGestionFournDecaiss : elle n'est ouverte qu'à travers elles"},
      {"TFormListeImmobilisations", "classe de base de TFormListeImmobilisationIM_NUM, TFormListeImmobilisationIM_STRUCT, TFormListeImmobilisationNPCI, ... : elle n'est ouverte qu'à travers elles"},
  };
  // Still to add, by issue 227.
  g.AAjouter = {
      "TFormAffectationTVA", "TFormAjoutImmoParDate", "TFormAnnotationInventaire", "TFormAssistantIA",
      "TFormAssistantTVA", "TFormAvertGenTVA", "TFormChoixDateAcompteTVA", "TFormChoixDateCerfaTVA",
      "TFormChoixDateEcrTVA", "TFormChoixEnch", "TFormChoixFichierListeCheck", "TFormChoixJournal",
      "TFormChoixPlanAmortXAnnees", "TFormChoixRegSect", "TFormChoixRuptureCession", "TFormChoixRuptureImmo",
      "TFormChoixTypeEtatPrepAmort", "TFormChoixTypeInventaire", "TFormChoixTypePlanAmort", "TFormCoherenceTVA",
      "TFormCompteRenduACS_ARS", "TFormControleTVA", "TFormControleTVACompte", "TFormControleTVAErreurParam",
      "TFormControles", "TFormCopieModele", "TFormDecomposition", "TFormDescEnch", "TFormDetailChoixEnch",
      "TFormDetailControleTVA", "TFormDetailEcrTVA", "TFormDetailRubrique", "TFormDetailVehPart", "TFormEDIPAYE",
      "TFormEDITDFC", "TFormEDITVA", "TFormEclatementImmo", "TFormEdPrepDeclaTVA", "TFormEdRecapDecompteTVADecla",
      "TFormEditionAnnotationInventaire", "TFormEditionAsTvaParamCptHt", "TFormEditionAsTvaParamTaux",
      "TFormEditionAttestationOG", "TFormEditionBalanceOG", "TFormEditionCR_ACS_ARS",
      "TFormEditionCaracteristiqueSubvention", "TFormEditionCompteRendu", "TFormEditionControle",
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
      "TFormEtatImmobilisation2035Fis", "TFormEtatPrepAmortFis", "TFormEtatPrepAmortFisCNU", "TFormExplicationControle",
      "TFormGenEcrCptTenusTTC", "TFormGestionCADebit", "TFormGestionCAEncaiss", "TFormGestionCessions",
      "TFormGestionDUSTVAMoisEnCours", "TFormGestionDestinataire", "TFormGestionEnvoisEDI_TDFC",
      "TFormGestionFournDecaiss", "TFormGestionImmoManuelle", "TFormGestionMessageErreur",
      "TFormGestionModele", "TFormGestionRegroupement", "TFormGestionRegulTVAMoisEnCours", "TFormGestionSection",
      "TFormLectureCRWSJDC", "TFormLimitEtatCessions", "TFormLimitEtatPrepImmo", "TFormListeCession",
      "TFormListeImmobilisationIM_NUM", "TFormListeImmobilisationIM_STRUCT", "TFormListeImmobilisationNPCI",
      "TFormListeImmobilisation_Code_Reg", "TFormListeImmobilisation_Code_Sec", "TFormListeModeleCabinet",
      "TFormListeSubventionEquipement", "TFormListeVirementsPaP", "TFormMenuImmoOri", "TFormModeleDossierAnnuel",
      "TFormModifCessions", "TFormModifEtatDetail", "TFormModifierNumeroSubventionEquipement", "TFormNavigationVirPaP",
      "TFormParam", "TFormParamCompteTVA", "TFormParamComptesHT", "TFormParamComptesSubventionEquipement",
      "TFormParamEditionSubvention", "TFormParamEnch", "TFormParamORIImmo", "TFormParamTVA",
      "TFormPerimetreAUTVA", "TFormPlanAmort", "TFormRapprochementTVA", "TFormRecapCerfaTVA",
      "TFormRechercheRegroup", "TFormRecupTva", "TFormRensSuppEDITDFC", "TFormSaisieHT",
      "TFormSaisieRapideUO", "TFormSaisieSubventionEquipement", "TFormSaisieTVABrute", "TFormSelectDetailVehPart",
      "TFormSelectEdPrepDeclaTVA", "TFormSelectEdRecapDecompteTVADecla", "TFormSelectEditionControleTVA",
      "TFormSelectEditionSuiviHistoImmo", "TFormSelectionEtat", "TFormSelectionIQR", "TFormSuiviGenerationEDI",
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
