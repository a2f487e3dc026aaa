// The year-end payroll, vehicle and stock windows: vehicle taxes, securities, stocks, work in progress, cash control, payroll, the payroll assistants and the payroll taxes.
#include "ui/qt/demarrage/tests/TableFermetures.h"

#include "yearend/cashcontrol/ControleCaisse.h"
#include "yearend/cashcontrol/qt/F_AsCtrlCaisse.h"
#include "yearend/holdings/qt/F_VMP.h"
#include "yearend/stocks/qt/F_ASDetailStocks.h"
#include "yearend/stocks/qt/F_ASParamStocks.h"
#include "yearend/stocks/qt/F_ASSaisieStocks.h"
#include "yearend/holdings/qt/F_VMP_Parametrage.h"
#include "yearend/holdings/qt/F_VMP_RecupMouvement.h"
#include "yearend/holdings/qt/F_VMP_Saisie.h"
#include "yearend/holdings/qt/F_ValeurMobilierePlacement.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "yearend/payrollassistants/qt/F_ASDetailPlusPayes.h"
#include "yearend/payrollassistants/qt/F_ASPlusPayes.h"
#include "yearend/payrollassistants/qt/F_ASSalariePaie.h"
#include "yearend/payrollassistants/qt/F_ASRemunAPayerCategories.h"
#include "yearend/payrollassistants/qt/F_ASProvCP.h"
#include "yearend/payrollassistants/qt/F_ASRTTComp.h"
#include "yearend/payrollassistants/qt/F_ASRemunAPayer.h"
#include "yearend/payrollassistants/qt/F_ParamComptesPaie.h"
#include "yearend/payrollassistants/qt/F_SelectSalORI.h"
#include "yearend/payrolltax/qt/ApprentissageParametrage.h"
#include "yearend/payrolltax/qt/EffortConstructionSaisie.h"
#include "yearend/payrolltax/qt/ApprentissageSaisie.h"
#include "yearend/payrolltax/qt/CSS_CA_Deduction.h"
#include "yearend/payrolltax/qt/CSS_ContribSocialeSolidarite.h"
#include "yearend/payrolltax/qt/CSS_Parametrage.h"
#include "yearend/payrolltax/qt/EffortConstructionParametrage.h"
#include "yearend/payrolltax/qt/FC_FormationContinue.h"
#include "yearend/payrolltax/qt/FC_Parametrage.h"
#include "yearend/payrolltax/qt/F_RapprochementDSN.h"
#include "yearend/payrolltax/qt/F_TSAs.h"
#include "yearend/payrolltax/qt/F_TSAsAjoutEtab.h"
#include "yearend/payrolltax/qt/F_TSAsPeriodes.h"
#include "yearend/payrolltax/qt/F_TSDialogues.h"
#include "yearend/payrolltax/qt/F_TSParam.h"
#include "yearend/payrolltax/qt/TGAPAssistant.h"
#include "yearend/payrolltax/qt/TSGenerer.h"
#include "yearend/payrolltax/dsn/RapprochementDSN.h"
#include "yearend/payrolltax/qt/TGAPParametrage.h"
#include "yearend/payrolltax/qt/TGAPTarifs.h"
#include "dossier/context/ContexteDossier.h"
#include "yearend/vehicletaxes/AssistantTVTS.h"
#include "yearend/workinprogress/qt/F_ASParamTravauxEnCours.h"
#include "yearend/workinprogress/qt/F_ASTravauxEnCours.h"
#include "yearend/vehicletaxes/OutilsTVTS.h"
#include "yearend/vehicletaxes/VehiculesTVTS.h"
#include "yearend/vehicletaxes/qt/F_AsCalculeTvts.h"
#include "yearend/vehicletaxes/qt/F_AsParamTvts.h"
#include "yearend/vehicletaxes/qt/F_AsPeriodeUsageTsvr.h"
#include "yearend/vehicletaxes/qt/F_AsSaisieTsvr.h"
#include "yearend/vehicletaxes/qt/F_AsSaisieTvts.h"
#include "yearend/vehicletaxes/qt/F_AsTarifTvts.h"
#include "yearend/vehicletaxes/qt/F_AsTvts.h"

namespace kel::fermetures {
namespace {

// The remunerations payable of an employee with his own rates to four decimals, the default rates of the
// dossier to three.
void RemunerationsAPayerTaux() {
  RemunerationsAPayer();
  Rev("UPDATE REM_A_PAYER_SAL SET REM_TAUX_CS = 12.3456, REM_TAUX_CF = 1.2345");
  Rev("DELETE FROM REM_A_PAYER_CPT");
  Rev("INSERT INTO REM_A_PAYER_CPT (REM_TAUX_CS, REM_TAUX_CF, REM_PROVISION) VALUES (12.345, 1.2345, 152.4567)");
}

// Payroll taxes and levies: the salary tax's establishment of the year (TaxeSalaires) with one employee paid in
// April, the month after the last declared one.
void SalariesTaxeSalaires() {
  EtablissementTaxeSalaires();
  Rev("INSERT INTO TS_SALARIE (TSS_SAL_CODE, TSS_SAL_NOM, TSS_SAL_PRENOM, TSS_SAL_SS) VALUES ('S1', 'Durand', 'Anne', '275017512345678')");
  Rev("INSERT INTO TS_TAXE_SALARIE (TTS_CODE, TSS_SAL_CODE, TTE_CODE, TTS_HIST_SAL_MOIS, TTS_HIST_SAL_SALAIRE, TTS_HIST_SAL_FRAIS_PROF, "
      "TTS_HIST_SAL_TAXE_BRUTE) VALUES ('1', 'S1', '1', 4, '2500', '0', '0')");
}

// Payroll taxes and levies: the DSN reconciliation of a dossier that used it: its total, beginning amount, two
// roots, a justification and a salary booked after the calendar year.
void RapprochementDSNRempli() {
  ParametresRevision();
  for (const char* t : {"RAP_DADS", "RAP_DADS_PARAM", "RAP_DADS_FIN_EXERCICE", "RAP_DADS_JUSTIF"}) Rev(std::string("DELETE FROM ") + t);
  Rev("INSERT INTO RAP_DADS (RDADS_CODE, RDADS_TOT_DADS, RDADS_DEB_EX, DAA_ID, DOC_INCLUS_DA) VALUES ('1', 1000, 250, -1, FALSE)");
  Rev("INSERT INTO RAP_DADS_PARAM (RDADSP_COMPTE, RDADSP_DECALAGE) VALUES ('641\r\n645', 'FALSE')");
  Rev("INSERT INTO RAP_DADS_JUSTIF (RDADS_JU_LIB, RDADS_JU_MT) VALUES ('Prime exceptionnelle', 100)");
  Rev("INSERT INTO RAP_DADS_FIN_EXERCICE (RDADS_FE_CODE, RDADS_FE_COMPTE, RDADS_FE_DATE, RDADS_FE_LIB, RDADS_FE_MT) VALUES (1, '64100000', " +
      D(2025, 1, 31) + ", 'Salaires de janvier', 50)");
}

// Payroll taxes and levies: the solidarity contribution of a dossier that kept its turnover month by month.
void ChiffresAffairesMensuels() {
  ContributionSolidarite();
  Rev("DELETE FROM CSS_CA_DEDUCTION");
  for (int m = 1; m <= 12; ++m)
    Rev(Format("INSERT INTO CSS_CA_DEDUCTION (CADE_MOIS, CADE_CA, CADE_PERIODE, CADE_MONTANT) VALUES (%d, TRUE, 1, %d)", m, 1000 * m));
}

// Cash control (r8a): a cash account and its journal, the control by journal with a fund-movement account and
// maxima to four decimals.
void ControleCaisse() {
  ParametresRevision();
  for (const char* t : {"CTRL_CAISSE", "CTRL_CAISSE_PARAM"}) Rev(std::string("DELETE FROM ") + t);
  KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM CTRL_CAISSE_PARAM");
  for (const char* c : {"53000000", "58100000"}) {
    Compta(Format("DELETE FROM COMPTE WHERE CPT_CODE = \"%s\"", c));
    Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
  }
  Compta("DELETE FROM JOURNAL WHERE JNL_CODE = \"CA\"");
  Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_CF0) VALUES (\"CA\", \"Caisse\", 3, \"53000000\")");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE(), DataModuleBDDCompta().TableJOURNAL()});
  Rev("INSERT INTO CTRL_CAISSE_PARAM (CTRL_CAIS_PARAM_TYP) VALUES (0)");
  Rev("INSERT INTO CTRL_CAISSE (CTRL_CODE, JNL_CODE, CTRL_CAIS_VIR, CTRL_CAIS_MVTMAX, CTRL_CAIS_SLDMAX) VALUES "
      "(1, \"CA\", \"58100000\", 1000.4567, 2000)");
}

// Work in progress (r8a): a global account and a simplified one, each with a line whose figures a window shows
// rounded.
void TravauxEnCours() {
  ParametresRevision();
  for (const char* t : {"TEC_PARAM", "TEC_SAISIE"}) Rev(std::string("DELETE FROM ") + t);
  for (const char* c : {"34000000", "35000000", "71340000", "71350000"}) {
    Compta(Format("DELETE FROM COMPTE WHERE CPT_CODE = \"%s\"", c));
    Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
  }
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  Rev("INSERT INTO TEC_PARAM (TEC_CPT, TEC_VAR, TEC_MODALITE, TEC_METHODE) VALUES (\"34000000\", \"71340000\", \"G\", \"\")");
  Rev("INSERT INTO TEC_PARAM (TEC_CPT, TEC_VAR, TEC_MODALITE, TEC_METHODE) VALUES (\"35000000\", \"71350000\", \"D\", \"S\")");
  Rev("INSERT INTO TEC_SAISIE (TEC_CPT, TEC_INTITULE, TEC_MAT, TEC_MO, TEC_ACOMPTE, TEC_TX_TVA) VALUES (\"34000000\", \"\", 1200, 0, 0, 0)");
  Rev("INSERT INTO TEC_SAISIE (TEC_CPT, TEC_INTITULE, TEC_MAT, TEC_MO, TEC_ACOMPTE, TEC_TX_TVA) VALUES (\"35000000\", \"Client\", 0, 0, "
      "1200, 20)");
}

// Payroll data and payroll-based assistants: two employees of the paid-leave provision, one with his own rates
// to four decimals, the other with NULL figures, and the global rates to four decimals.
void ProvisionsCPSalaries() {
  ParametresRevision();
  for (const char* t : {"PROVCP_SAL", "PROVCP_CPT"}) Rev(std::string("DELETE FROM ") + t);
  Rev("INSERT INTO PROVCP_SAL (PROVCP_CODE_SAL, PROVCP_NOM_SAL, PROVCP_PRENOM_SAL, PROVCP_SALAIRE, PROVCP_DROITS, PROVCP_PROV, "
      "PROVCP_TAUX_CS, PROVCP_TAUX_CF, PROVCP_TX_PERS, PROVCP_PROV_NM1) VALUES ('#00001', 'DURAND', 'Anne', 2500.4567, 12.5, "
      "1201.2345, 41.2345, 2.3456, TRUE, 1000.4567)");
  Rev("INSERT INTO PROVCP_SAL (PROVCP_CODE_SAL, PROVCP_NOM_SAL, PROVCP_PRENOM_SAL) VALUES ('#00002', 'MARTIN', '')");
  Rev("INSERT INTO PROVCP_CPT (PROVCP_TAUX_CS, PROVCP_TAUX_CF, PROVCP_GEST_CALC) VALUES (42.3456, 3.4567, 0)");
}

// The compensatory rest of an employee with his own rates and days to four decimals, the global rates to four.
void ProvisionsRTTSalaries() {
  ParametresRevision();
  for (const char* t : {"RTTCOMP_SAL", "RTTCOMP_CPT"}) Rev(std::string("DELETE FROM ") + t);
  Rev("INSERT INTO RTTCOMP_SAL (RTTCOMP_CODE_SAL, RTTCOMP_NOM_SAL, RTTCOMP_PRENOM_SAL, RTTCOMP_SALAIRE, RTTCOMP_SALAIRE_BASE, "
      "RTTCOMP_DROITS_RTT, RTTCOMP_DROITS_COMP, RTTCOMP_TAUX_CS, RTTCOMP_TAUX_CF, RTTCOMP_SALAIRE_BASE_NM1) VALUES ('#00001', 'DURAND', "
      "'Anne', 2200.4567, 500.1234, 3.5, 1.25, 41.2345, 2.3456, 400.4567)");
  Rev("INSERT INTO RTTCOMP_CPT (RTTCOMP_TAUX_CS, RTTCOMP_TAUX_CF, RTTCOMP_GEST_CALC) VALUES (42.3456, 3.4567, 0)");
}

// The best-paid persons: one person included with amounts to four decimals and an empty address complement.
void PlusPayes() {
  ParametresRevision();
  Rev("DELETE FROM ED_PLUS_PAYES");
  Rev("INSERT INTO ED_PLUS_PAYES (SAL_CODE, EPP_NOM, EPP_NOM_JF, EPP_PRENOM, EPP_EMPLOI, EPP_ADR, EPP_CPLT, EPP_CP, EPP_BUREAU, EPP_REMUN, "
      "EPP_INDEMN_ALLOC, EPP_AN, EPP_REMBOURS_DEP, EPP_FRAIS_VOYAGES, EPP_DEP_VEH, EPP_DEP_IMMOB, EPP_TOTAL, EPP_INCLURE) VALUES ('#00001', "
      "'DURAND', NULL, 'Anne', 'Gérante', '1 rue Haute', '', '75001', 'Paris', 30000.4567, 100.1234, 0, 0, 0, 0, 0, 30100.5801, TRUE)");
}

TGroupeFenetres GroupeR8() {
  TGroupeFenetres g{"R8", "issue 230", {"yearend/vehicletaxes", "yearend/holdings", "yearend/stocks", "yearend/workinprogress", "yearend/cashcontrol", "yearend/payroll", "yearend/payrollassistants", "yearend/payrolltax"}};
  g.Lignes = {
      {"TFormASRemunAPayer", "&Fermer", RemunerationsAPayerTaux, [] { TFormASRemunAPayer().AfficherFeuille(); }},
      // The settings windows over the dossier's settings row as a dossier that used them holds it.
      {"TFormAsParamTvts", nullptr, [] { Reglages("TVTS_PARAM"); }, [] { TFormAsParamTvts().ShowModal(); },
       {{"TVTS_PARAM.TVTS_RAC_*", "« &OK » enregistre les racines affichées", ParOK}}},
      // The dossier's roots of the charge accounts never set (NULL): the closing writes the roots shown.
      {"TFormCSS_Parametrage", nullptr, [] { Reglages("CSS_PARAM", {{"CSSP_RAC_CHG", Variant::Null()}}); }, [] { Modal<TFormCSS_Parametrage>(); },
       {{"CSS_PARAM.CSSP_RAC_CHG", "la fermeture, quelle qu'elle soit, enregistre les racines de charges affichées"}}},
      {"TFormFC_Parametrage", nullptr, [] { Reglages("FC_PARAM"); }, [] { Modal<TFormFC_Parametrage>(); },
       {{"FC_PARAM.FCP_RAC_CHG", "la fermeture, quelle qu'elle soit, enregistre les racines de charges affichées"}}},
      {"TFormPECP_Parametrage", nullptr, [] { Reglages("PEC_PARAM"); }, [] { Modal<TFormPECP_Parametrage>(); },
       {{"PEC_PARAM.PEC_RAC_CHG", "la fermeture, quelle qu'elle soit, enregistre les racines de charges affichées"}}},
      {"TFormTAParametrage", nullptr, [] { Reglages("TA_PARAM"); }, [] { Modal<TFormTAParametrage>(); },
       {{"TA_PARAM.TAP_RAC_CHG", "la fermeture, quelle qu'elle soit, enregistre les racines de charges affichées"}}},
      {"TFormAsParamTgap", nullptr, [] { Reglages("TGAP_PARAM"); }, [] { Modal<TFormAsParamTgap>(); },
       {{"TGAP_PARAM.TGAP_RAC_*", "« &OK » enregistre les racines affichées", ParOK}}},
      {"TFormAsTgap", nullptr,
       [] {
         ProvisionTGAP();
         LigneReglages("DB_D_REVISION", "TGAP_PARAM");
       },
       [] { TFormAsTgap().AfficherFeuille(); }},
      // A dossier without its row of accounting settings: leaving the activity date, left empty, makes none.
      {"TFormAsTgap", nullptr,
       [] {
         ProvisionTGAP();
         LigneReglages("DB_D_REVISION", "TGAP_PARAM");
         Compta("DELETE FROM PARAMETRE_COMPTA");
       },
       [] { TFormAsTgap().AfficherFeuille(); }},
      {"TFormAsTvts", nullptr, Vehicules, [] { TFormAsTvts().ShowModal(); },
       {{"TVTS.TVTS_CLASSE", "à l'ouverture, une classe de polluants est donnée aux véhicules de tourisme qui n'en ont pas", ToutesSorties,
         TousPassages, {"TVTS_MARCHANDISE=False"}},
        {"TVTS_CALCULE.TVTS_CAL_*", "à l'ouverture, la table reçoit sa ligne et les trois périodes du calcul"}}},
      {.Nom = "TFormCSS_ContribSocialeSolidarite",
       .Bouton = nullptr,
       .Remplir = ContributionSolidarite,
       .Ouvrir = [] { TFormCSS_ContribSocialeSolidarite().AfficherFeuille(); },
       .Ecritures = {{"CONTRIB_SOC_SOLID.CSS_PRO_ABAT_N*", "un prorata vidé puis quitté est remis à 0 dans les deux colonnes et enregistré",
                      ToutesSorties, ChampQuitte}},
       .Question = QuestionFC,
       .PassagesQuestion = ChampQuitte,
       .OuiCommande = "Oui crée l'écriture"},
      // Leaving a field computes the columns again, and the closing then asks whether to make the entry.
      {.Nom = "TFormFC_FormationContinue",
       .Bouton = nullptr,
       .Remplir = FormationContinue,
       .Ouvrir = [] { TFormFC_FormationContinue().AfficherFeuille(); },
       .Question = QuestionFC,
       .PassagesQuestion = ChampQuitte,
       .OuiCommande = "Oui crée l'écriture"},
      {"TFormTSAs", nullptr, TaxeSalaires, [] { TFormTSAs().ShowModal(); }},
      {"TFormTSParam", nullptr, TaxeSalaires, [] { TFormTSParam().AfficherFeuille(); }},
      {"TFormAsSaisieTvts", nullptr, Vehicules, [] { TFormAsSaisieTvts().AfficherFeuille(); }},
      {"TFormAsSaisieTsvr", nullptr, Vehicules, [] { TFormAsSaisieTsvr().AfficherFeuille(); },
       {{"TVTS.TVTS_CO2", "le contrôle de la fiche, avant chaque enregistrement, met à 0 le CO2 non renseigné", ToutesSorties, TousPassages,
         {"TVTS_MARCHANDISE=True"}, "0"},
        {"TVTS.TVTS_KMS", "de même pour les kilomètres", ToutesSorties, TousPassages, {"TVTS_MARCHANDISE=True"}, "0"}}},
      {"TFormValeurMobilierePlacement", nullptr, Titres, [] { TFormValeurMobilierePlacement().AfficherFeuille("ACTIONS", 2); },
       {{"VMP.VMP_PROV_CLOT", "la fiche range la provision qu'elle calcule chaque fois qu'elle l'affiche : à la clôture,"},
        {"VMP.VMP_PROV_OUV", "à l'ouverture"},
        {"VMP.VMP_DOT_REP", "et la dotation ou la reprise"}}},
      {"TFormVMP", nullptr, Titres, [] { TFormVMP().AfficherFeuille(0, "", ""); }},
      {"TFormVMP_Parametrage", "&Fermer", Titres, [] { Modal<TFormVMP_Parametrage>(); }},
      {"TFormAsTarifTgap", "&Fermer", TarifsDuCabinet,
       [] { TFormAsTarifTgap().ShowModal(); }},
      // A year of the tariff without its row of non-hazardous waste: showing the year makes it.
      {"TFormAsTarifTgap", "&Fermer",
       [] {
         TarifsDuCabinet();
         Cabinet("DELETE FROM PARAM_TARIF_TGAP_DND");
       },
       [] { TFormAsTarifTgap().ShowModal(); },
       {{"DB_C_REVISION.PARAM_TARIF_TGAP_DND.TTD_MIL", "l'année affichée sans ligne des déchets non dangereux la reçoit, son millésime seul"}}},
      // No tariff yet: the first year is asked (2025 given) and its tariff rows made at showing, those of that year only.
      {"TFormAsTarifTgap", "&Fermer",
       [] {
         TarifsDuCabinet();
         Cabinet("DELETE FROM PARAM_TARIF_TGAP_AUTRE");
         Cabinet("DELETE FROM PARAM_TARIF_TGAP_DND");
       },
       [] {
         TFormAsTarifTgap f;
         f.DemanderAnnee = [] { return std::optional<int32_t>(2025); };
         f.ShowModal();
       },
       {{"DB_C_REVISION.PARAM_TARIF_TGAP_AUTRE.TTA_*", "sans tarif, la première année demandée reçoit ses tarifs à l'affichage",
         ToutesSorties, TousPassages, {"TTA_MIL=2025"}},
        {"DB_C_REVISION.PARAM_TARIF_TGAP_DND.TTD_*", "et sa ligne des déchets non dangereux", ToutesSorties, TousPassages, {"TTD_MIL=2025"}}}},
      {"TFormCSS_Parametrage_Taux", "&Fermer", TarifsDuCabinet,
       [] { TFormCSS_Parametrage_Taux().ShowModal(); }},
      {"TFormAsTarifTvts", "&Fermer", Vehicules,
       [] { TFormAsTarifTvts().ShowModal(); }},
      // Payroll taxes and levies: the salary tax's establishment, employee and carry-over windows; the dialogs that
      // act on "&OK" are left by their cancelling button.
      {"TFormTSAsAjoutEtab", "&Fermer", SalariesTaxeSalaires,
       [] {
         TFormTSAsAjoutEtab f;
         f.FAnnee = AnneeTS;
         f.FEts = CodeDossierEnCours();
         f.ShowModal();
       }},
      {"TFormTSAsPeriodes", "&Fermer", SalariesTaxeSalaires,
       [] {
         TFormTSAsPeriodes f;
         f.FTte_Code = 1;
         f.FAnnee = AnneeTS;
         f.FCodeEtab = CodeDossierEnCours();
         f.FEtablissement = CodeDossierEnCours() + " - Siège - Secteur 1";
         f.ShowModal();
       }},
      {"TFormTSAsSalarie", "&Fermer", SalariesTaxeSalaires,
       [] {
         TFormTSAsSalarie f;
         f.FEtablissement = "1";
         f.FAnnee = AnneeTS;
         f.FMois = 5;
         f.ShowModal();
       }},
      {"TFormTSAsGererSalarie", "&Fermer", SalariesTaxeSalaires, [] { TFormTSAsGererSalarie().ShowModal(); }},
      {"TFormTSAsSupprSalaries", "Annuler", SalariesTaxeSalaires,
       [] {
         TFormTSAsSupprSalaries f;
         f.FAnnee = AnneeTS;
         f.FMois = 4;
         f.FTte_CodeSuppr = 1;
         f.FTts_CodeSuppr = 1;
         f.FSalarieSuppr = "S1";
         f.ShowModal();
       }},
      {"TFormTSAsReport", "Annuler", SalariesTaxeSalaires,
       [] {
         TFormTSAsReport f;
         f.FAnnee = AnneeTS;
         f.ShowModal();
       }},
      {"TFormTS_AsReportMensuel", "Annuler", SalariesTaxeSalaires,
       [] {
         TFormTS_AsReportMensuel f;
         f.FAnneeRep = AnneeTS;
         f.FPeriode = 5;
         f.FEtab = CodeDossierEnCours();
         f.ShowModal();
       }},
      {"TFormReaffectation", "&Annuler", SalariesTaxeSalaires,
       [] {
         TFormReaffectation f;
         f.FTte_Code = 1;
         f.ShowModal();
       }},
      // The DSN reconciliation and its companions.
      {"TFormAsRapDads", "&Fermer", RapprochementDSNRempli, [] { TFormAsRapDads().AfficherFeuille(); },
       {{"EXTRA_COMPTABLE.EC_*", "quitter « Total DSN », où la fenêtre place le curseur, reporte le total sur les imprimés (S0B, S31TI1, S65TJ1)",
         ToutesSorties, TousPassages, {"EC_CODE=S0B", "EC_CODE=S31TI1", "EC_CODE=S65TJ1"}}}},
      {"TFormAsRapDadsParam", "&Fermer", RapprochementDSNRempli, [] { TFormAsRapDadsParam f; ExecuterModal(f); }},
      {"TFormAsRapDadsJustif", "&Fermer", RapprochementDSNRempli, [] { TFormAsRapDadsJustif().AfficherFeuille(); }},
      {"TFormAsRapDadsFinExe", "&Fermer", RapprochementDSNRempli,
       [] {
         TRapprochementDSN r;
         TFormAsRapDadsFinExe f(r);
         f.FDatePerDeb1 = EncodeDate(2025, 1, 1);
         f.FDatePerFin1 = EncodeDate(2025, 12, 31);
         f.AfficherFeuille();
       }},
      // The apprenticeship tax and the construction effort: every opening computes the columns, and every closing
      // then asks whether to make the entry.
      {.Nom = "TFormTASaisieTaxeApprentissage", .Bouton = nullptr, .Remplir = Apprentissage, .Ouvrir = OuvrirApprentissage,
       .Question = QuestionFC,
       .OuiCommande = "Oui crée l'écriture"},
      {.Nom = "TFormPECP_PartEmpEffortConst", .Bouton = nullptr, .Remplir = EffortConstruction, .Ouvrir = OuvrirEffortConstruction,
       .Question = QuestionFC,
       .OuiCommande = "Oui crée l'écriture"},
      // The solidarity contribution's monthly turnover: the months as kept, shown rounded.
      {"TFormCSS_CA_Deduction", "&Fermer", ChiffresAffairesMensuels,
       [] {
         TFormCSS_CA_Deduction f;
         f.FCA = true;
         f.FPeriodeCSS = tpcssN;
         f.AfficherFeuille("Chiffre d'affaires");
       }},
      // The year's declarations: the instalment of March as filed, its figures shown rounded.
      {"TFormTSGenerer", "&Fermer", SalariesTaxeSalaires,
       [] {
         TFormTSGenerer f;
         f.fAnnee = AnneeTS;
         f.fRythmeDeclaration = rdMensuelle;
         f.ShowModal();
       }},
      // Vehicle taxes (r8a): the computation screen over a computed register, one manual amount to four decimals,
      // one manual 0, the others empty.
      {"TFormAsCalculeTvts", "&Valider",
       [] {
         Vehicules();
         InitialiserPeriodesTVTS(false);
         TCalculeTVTS c = LireCalculeTVTS();
         c.Mod[0] = Currency::DepuisDouble(12.3456);
         c.EsModDeja = Currency();
         EcrireMontantsManuelsTVTS(c);
       },
       [] { TFormAsCalculeTvts().ShowModal(); }},
      // The usage periods of the rail-road heavy vehicle: the full tariff, then the rail-road one, in the first year.
      {"TFormAsPeriodeUsageTsvr", "&Fermer",
       [] {
         Vehicules();
         InitialiserPeriodesTVTS(false);
         const int32_t a = tvts::AnneeDe(DebutExercice());
         TDatePeriode p;
         p.DateDebTarifPlein = EncodeDate(a, 1, 1);
         p.DateFinTarifPlein = EncodeDate(a, 6, 30);
         p.DateDebTarifRail = EncodeDate(a, 7, 1);
         p.DateFinTarifRail = EncodeDate(a, 12, 31);
         EnregistrerPeriodes("LOURD", {p}, {});
       },
       [] {
         TFormAsPeriodeUsageTsvr f;
         f.FEstRail = true;
         f.Immat = "LOURD";
         f.ShowModal();
       }},
      // Securities (r8a): the movements dialog of the security's account, left without taking them.
      {"TFormVMP_RecupMouvement", "A&nnuler", Titres,
       [] {
         TFormVMP_RecupMouvement f;
         f.FCodeVMP = 2;
         f.FCategVMP = "ACTIONS";
         f.FNumCpt = "50300000";
         ExecuterModal(f);
       }},
      // A second cash journal, whose control the program makes (its transfer account, its maxima empty).
      {"TFormAsCtrlCaisse", "&Fermer",
       [] {
         ControleCaisse();
         Compta("DELETE FROM JOURNAL WHERE JNL_CODE = \"CX\"");
         Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_CF0) VALUES (\"CX\", \"Caisse 2\", 3, \"53000000\")");
         KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
         SynchroniserControles(TypeControleCaisse());
       },
       [] { TFormAsCtrlCaisse().AfficherFeuille(); }},
      // Stocks (r8a): the amounts of the stock account, which the filling makes inexact.
      {"TFormASSaisieStocks", "&Fermer", Stocks, [] { TFormASSaisieStocks().AfficherFeuille(); },
       {{"STOCK_CONFIG.SC_REV_N", "à l'ouverture, l'assistant garde la date de révision de ses dates de récupération"},
        {"STOCK_CONFIG.SC_DETAIL_STOCK", "dans la ligne de l'état de l'assistant qu'il crée alors"}}},
      // No amount entered yet: the opening takes them from the balance.
      {"TFormASSaisieStocks", "&Fermer",
       [] {
         Stocks();
         Rev("DELETE FROM STOCK_SAISIE");
       },
       [] { TFormASSaisieStocks().AfficherFeuille(); },
       {{"STOCK_CONFIG.SC_REV_N", "à l'ouverture, l'assistant garde la date de révision de ses dates de récupération"},
        {"STOCK_CONFIG.SC_DETAIL_STOCK", "dans la ligne de l'état de l'assistant qu'il crée alors"},
        {"STOCK_SAISIE.*", "à l'affichage, une saisie vide reprend de la balance les montants des comptes de stock puis de provision",
         ToutesSorties, TousPassages, {"CPT_CODE=3*"}}}},
      {"TFormASDetailStocks", "&Fermer", Stocks, [] { TFormASDetailStocks().AfficherFeuille("31000000"); },
       {{"STOCK_SAISIE.MT_N", "la fenêtre range le stock final de ses lignes comme montant du compte, 0 sans ligne"},
        {"STOCK_SAISIE.SS_DETAIL_N", "et le drapeau du détail, faux sans ligne"},
        {"STOCK_CONFIG.SC_DETAIL_STOCK", "et la case « Ecriture non détaillée par ligne » dans l'état de l'assistant"}}},
      {"TFormASParamStocks", "&Fermer", Stocks, [] { TFormASParamStocks().AfficherFeuille(); }},
      {"TFormASTravauxEnCours", "&Fermer", TravauxEnCours, [] { TFormASTravauxEnCours().AfficherFeuille(); }},
      {"TFormASSaisieTravauxEnCours", "&Ok", TravauxEnCours, [] { TFormASSaisieTravauxEnCours().AfficherFeuille(2, "35000000"); }},
      // An account without lines, in the global entry.
      {"TFormASSaisieTravauxEnCours", "&Ok",
       [] {
         TravauxEnCours();
         Rev("DELETE FROM TEC_SAISIE WHERE TEC_CPT = '34000000'");
       },
       [] { TFormASSaisieTravauxEnCours().AfficherFeuille(0, "34000000"); }},
      {"TFormASParamTravauxEnCours", "&Fermer", TravauxEnCours, [] { TFormASParamTravauxEnCours().AfficherFeuille(); }},
      // An account whose method nobody gave: left as shown, it stays empty.
      {"TFormASParamTravauxEnCours", "&Fermer",
       [] {
         TravauxEnCours();
         Rev("UPDATE TEC_PARAM SET TEC_MODALITE = NULL, TEC_METHODE = NULL WHERE TEC_CPT = '34000000'");
       },
       [] { TFormASParamTravauxEnCours().AfficherFeuille(); }},
      // No account set yet: the window offers to take them from the accounts (No: nothing taken).
      QuestionCommande({"TFormASParamTravauxEnCours", "&Fermer",
       [] {
         TravauxEnCours();
         Rev("DELETE FROM TEC_PARAM");
       },
       [] { TFormASParamTravauxEnCours().AfficherFeuille(); }, {},
       "Souhaitez-vous récupérer les comptes de travaux en cours depuis la compta ?"},
       "Oui reprend les comptes de travaux en cours de la comptabilité"),
      {"TFormAsCtrlCaisseParam", "&Fermer", ControleCaisse, [] { Modal<TFormAsCtrlCaisseParam>(); }},
      // The add dialog, left without a new security; its title bar does not close it.
      {.Nom = "TFormVMP_Saisie",
       .Bouton = "A&nnuler",
       .Remplir = Titres,
       .Ouvrir = [] { Modal<TFormVMP_Saisie>(); },
       .Sorties = static_cast<uint8_t>(static_cast<uint8_t>(TSortie::Bouton) | static_cast<uint8_t>(TSortie::Echap))},
  };
  // Payroll data and payroll-based assistants.
  g.Lignes.insert(g.Lignes.end(), {
      {"TFormASProvCP", "&Fermer", ProvisionsCPSalaries, [] { TFormASProvCP().AfficherFeuille(); }},
      {"TFormSelectSalORI", "&Fermer", ProvisionsCPSalaries, [] { TFormSelectSalORI().AfficherFeuille(tasRemunAPayer); }},
      {"TFormASRTTComp", "&Fermer", ProvisionsRTTSalaries, [] { TFormASRTTComp().AfficherFeuille(); }},
      {"TFormASPlusPayes", "&Fermer", PlusPayes, [] { TFormASPlusPayes().AfficherFeuille(); }},
      // The person of the best-paid list in change mode: his remuneration held to four decimals, changed and typed
      // back as shown.
      {.Nom = "TFormASDetailPlusPayes",
       .Bouton = "&Fermer",
       .Remplir = PlusPayes,
       .Ouvrir =
           [] {
             auto q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT EPP_CODE FROM ED_PLUS_PAYES WHERE SAL_CODE = '#00001'");
             TFormASDetailPlusPayes().AfficherFeuille(q->FieldByName("EPP_CODE").AsInteger(), false);
           },
       .Champ = "EPP_REMUN"},
      // The recovery-mode dialog of the paid-leave window, left without a recovery.
      {"TFormTypeRecupPaie", "&Annuler", ProvisionsCPSalaries, [] { TFormTypeRecupPaie f; ExecuterModal(f); }},
      // The employee and person windows on the assistants' rows, the categories over the dossier's one category.
      {"TFormASProvCPSalarie", "&Fermer", ProvisionsCPSalaries, [] { TFormASProvCPSalarie().AfficherFeuille("#00001"); }},
      {"TFormASRTTCompSalarie", "&Fermer", ProvisionsRTTSalaries, [] { TFormASRTTCompSalarie().AfficherFeuille("#00001"); }},
      {"TFormASRemunAPayerCategories", "&Fermer", RemunerationsAPayerTaux,
       [] {
         TFormASRemunAPayerCategories f;
         if (f.Preparer()) ExecuterModal(f);
       }},
      // The settings over the dossier's settings row as a dossier that used them holds it: "&OK" stores the accounts
      // and the mode shown.
      {"TFormAsProvCPParamCpts", "&OK", [] { Reglages("PROVCP_CPT"); },
       [] {
         TFormAsProvCPParamCpts f;
         f.FParametrageCpt = 1;
         ExecuterModal(f);
       },
       {{"PROVCP_CPT.PROVCP_*", "« &OK » enregistre les comptes et le mode affichés", ParOK}}},
      {"TFormAsRTTCompParamCpts", "&OK", [] { Reglages("RTTCOMP_CPT"); }, [] { TFormAsRTTCompParamCpts f; ExecuterModal(f); },
       {{"RTTCOMP_CPT.RTTCOMP_*", "« &OK » enregistre les comptes et le mode affichés", ParOK},
        {"RTTCOMP_SAL.RTTCOMP_SALAIRE_BASE", "« &OK » recalcule les provisions N des salariés au mode affiché", ParOK}}},
      {"TFormAsRemunAPayerParamCpts", "&OK", [] { Reglages("REM_A_PAYER_CPT"); }, [] { TFormAsRemunAPayerParamCpts f; ExecuterModal(f); },
       {{"REM_A_PAYER_CPT.REM_*", "« &OK » enregistre les comptes affichés", ParOK}}},
  });
  g.Ecartees = {
      {"TFicheSaisieTaxeExercices", "classe de base de TFormPECP_PartEmpEffortConst, TFormTASaisieTaxeApprentissage : elle n'est ouverte qu'à travers elles"},
      {"TFormAsRapDadsGrille", "classe de base de TFormAsRapDadsFinExe, TFormAsRapDadsJustif : elle n'est ouverte qu'à travers elles"},
      {"TFormParamComptesPaie", "classe de base de TFormAsRTTCompParamCpts, TFormAsRemunAPayerParamCpts : elle n'est ouverte qu'à travers elles"},
      // Vehicle taxes (r8a).
      {"TFormAsCalculeTvtsDetail", "montre le détail d'une période du calcul, par catégorie : elle ne range rien"},
      // Securities and stocks (r8a).
      {"TFormEditionVMP", "imprime le relevé des valeurs mobilières de placement : elle ne range rien"},
      {"TFormEditionJustificatifVMP", "imprime le justificatif des extra-comptables des VMP : elle ne range rien"},
      {"TFormRappComptaVMP", "imprime le rapprochement Compta/VMP : elle ne range rien"},
      {"TFormRappComptaVMP_ChoixEdition", "choisit les options du rapprochement Compta/VMP et l'imprime : elle ne range rien"},
      {"TFormVMP_ChoixEdition", "choisit les catégories et options du relevé des VMP et l'imprime : elle ne range rien"},
      {"TFormCRCommentaire", "rend le commentaire saisi à la fenêtre qui l'ouvre, qui le range : elle ne range rien"},
      {"TFormASTypeEcrStocks", "choisit le type d'écriture à créer, supprimer ou voir : elle ne range rien"},
      {"TFormEditionAsTvtsCalcul", "imprime l'état de la TVS à payer depuis TMP_TVTS : elle ne range rien"},
      {"TFormEditionAsTsvrCalcul", "imprime l'état de la taxe à l'essieu à payer depuis TMP_TVTS : elle ne range rien"},
      {"TFormEditionAsTvtsListe", "imprime la liste des véhicules de tourisme : elle ne range rien"},
      {"TFormEditionAsTsvrListe", "imprime la liste des véhicules de marchandises : elle ne range rien"},
      // Payroll data and payroll-based assistants.
      {"TFormASProvisionSalaries", "classe de base de TFormASProvCP, TFormASRTTComp : elle n'est ouverte qu'à travers elles"},
      {"TFormASSalariePaie", "classe de base de TFormASProvCPSalarie, TFormASRTTCompSalarie : elle n'est ouverte qu'à travers elles"},
      {"TFormAjoutCodeSalarie", "ne stocke rien : elle rend le nom tapé, que la fenêtre qui l'ouvre enregistre"},
      {"TFormRecuperationROREvuv", "ne stocke rien : elle lance le programme de paie qui écrit le fichier de fin d'année"},
      {"TFormTSEditionListe", "classe de base de TFormTSSalairesFraisProf, TFormTSSignaletique : elle n'est ouverte qu'à travers elles"},
      {"TFormTS_RecupPaie", "elle ne fait que choisir les mois et le mode de la récupération, que sa fenêtre appelante exécute"},
      {"TFormTSEditions", "elle ne fait que choisir les bornes d'une liste et l'imprimer"},
      {"TFormTSSignaletique", "elle ne fait qu'imprimer"},
      {"TFormTSSalairesFraisProf", "elle ne fait qu'imprimer"},
      {"TFormTSDetailCalcul", "elle ne fait qu'imprimer le détail du calcul des périodes déclarées"},
      {"TFormAsRapDadsTotExe", "elle ne fait que montrer le détail des soldes des comptes de salaires"},
      {"TFormEditionTaxeApprentissage", "elle ne fait qu'imprimer"},
      {"TFormEditionPartEmpEffConstruction", "elle ne fait qu'imprimer"},
  };
  return g;
}

const bool EnregistreR8 = EnregistrerGroupe(GroupeR8);

}  // namespace
}  // namespace kel::fermetures
