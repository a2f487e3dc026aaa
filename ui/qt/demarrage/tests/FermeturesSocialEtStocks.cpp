// The year-end payroll, vehicle and stock windows: vehicle taxes, securities, stocks, work in progress, cash control, payroll, the payroll assistants and the payroll taxes.
#include "ui/qt/demarrage/tests/TableFermetures.h"

#include "yearend/holdings/qt/F_VMP.h"
#include "yearend/holdings/qt/F_VMP_Parametrage.h"
#include "yearend/holdings/qt/F_ValeurMobilierePlacement.h"
#include "yearend/payrollassistants/qt/F_ASPlusPayes.h"
#include "yearend/payrollassistants/qt/F_ASSalariePaie.h"
#include "yearend/payrollassistants/qt/F_ASRemunAPayerCategories.h"
#include "yearend/payrollassistants/qt/F_ASProvCP.h"
#include "yearend/payrollassistants/qt/F_ASRTTComp.h"
#include "yearend/payrollassistants/qt/F_ASRemunAPayer.h"
#include "yearend/payrollassistants/qt/F_ParamComptesPaie.h"
#include "yearend/payrollassistants/qt/F_SelectSalORI.h"
#include "yearend/payrolltax/qt/ApprentissageParametrage.h"
#include "yearend/payrolltax/qt/CSS_ContribSocialeSolidarite.h"
#include "yearend/payrolltax/qt/CSS_Parametrage.h"
#include "yearend/payrolltax/qt/EffortConstructionParametrage.h"
#include "yearend/payrolltax/qt/FC_FormationContinue.h"
#include "yearend/payrolltax/qt/FC_Parametrage.h"
#include "yearend/payrolltax/qt/F_TSAs.h"
#include "yearend/payrolltax/qt/F_TSParam.h"
#include "yearend/payrolltax/qt/TGAPAssistant.h"
#include "yearend/payrolltax/qt/TGAPParametrage.h"
#include "yearend/payrolltax/qt/TGAPTarifs.h"
#include "yearend/vehicletaxes/qt/F_AsParamTvts.h"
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
      {"TFormAsTvts", nullptr, Vehicules, [] { TFormAsTvts().ShowModal(); },
       {{"TVTS.TVTS_CLASSE", "à l'ouverture, une classe de polluants est donnée aux véhicules de tourisme qui n'en ont pas"},
        {"TVTS_CALCULE.TVTS_CAL_*", "à l'ouverture, la table reçoit sa ligne et les trois périodes du calcul"}}},
      {.Nom = "TFormCSS_ContribSocialeSolidarite",
       .Bouton = nullptr,
       .Remplir = ContributionSolidarite,
       .Ouvrir = [] { TFormCSS_ContribSocialeSolidarite().AfficherFeuille(); },
       .Question = QuestionFC,
       .PassagesQuestion = ChampQuitte,
       .EnAttente = "issue 230: after a change typed back, Escape and the title bar close without the closing question"},
      // Leaving a field computes the columns again, and the closing then asks whether to make the entry.
      {.Nom = "TFormFC_FormationContinue",
       .Bouton = nullptr,
       .Remplir = FormationContinue,
       .Ouvrir = [] { TFormFC_FormationContinue().AfficherFeuille(); },
       .Question = QuestionFC,
       .PassagesQuestion = ChampQuitte},
      {"TFormTSAs", nullptr, TaxeSalaires, [] { TFormTSAs().ShowModal(); }},
      {"TFormTSParam", nullptr, TaxeSalaires, [] { TFormTSParam().AfficherFeuille(); }},
      {"TFormAsSaisieTvts", nullptr, Vehicules, [] { TFormAsSaisieTvts().AfficherFeuille(); }},
      {"TFormAsSaisieTsvr", nullptr, Vehicules, [] { TFormAsSaisieTsvr().AfficherFeuille(); },
       {{"TVTS.TVTS_CO2", "le contrôle de la fiche, avant chaque enregistrement, met à 0 le CO2 non renseigné"},
        {"TVTS.TVTS_KMS", "de même pour les kilomètres"}}},
      {"TFormValeurMobilierePlacement", nullptr, Titres, [] { TFormValeurMobilierePlacement().AfficherFeuille("ACTIONS", 2); },
       {{"VMP.VMP_PROV_CLOT", "la fiche range la provision qu'elle calcule chaque fois qu'elle l'affiche : à la clôture,"},
        {"VMP.VMP_PROV_OUV", "à l'ouverture"},
        {"VMP.VMP_DOT_REP", "et la dotation ou la reprise"}}},
      {"TFormVMP", nullptr, Titres, [] { TFormVMP().AfficherFeuille(0, "", ""); }},
      {"TFormVMP_Parametrage", "&Fermer", Titres, [] { Modal<TFormVMP_Parametrage>(); }},
      {"TFormAsTarifTgap", "&Fermer", TarifsDuCabinet,
       [] { TFormAsTarifTgap().ShowModal(); }},
      {"TFormCSS_Parametrage_Taux", "&Fermer", TarifsDuCabinet,
       [] { TFormCSS_Parametrage_Taux().ShowModal(); }},
      {"TFormAsTarifTvts", "&Fermer", Vehicules,
       [] { TFormAsTarifTvts().ShowModal(); }},
  };
  // Payroll data and payroll-based assistants.
  g.Lignes.insert(g.Lignes.end(), {
      {"TFormASProvCP", "&Fermer", ProvisionsCPSalaries, [] { TFormASProvCP().AfficherFeuille(); }},
      {"TFormSelectSalORI", "&Fermer", ProvisionsCPSalaries, [] { TFormSelectSalORI().AfficherFeuille(tasRemunAPayer); }},
      {"TFormASRTTComp", "&Fermer", ProvisionsRTTSalaries, [] { TFormASRTTComp().AfficherFeuille(); }},
      {"TFormASPlusPayes", "&Fermer", PlusPayes, [] { TFormASPlusPayes().AfficherFeuille(); }},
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
      // Payroll data and payroll-based assistants.
      {"TFormASProvisionSalaries", "classe de base de TFormASProvCP, TFormASRTTComp : elle n'est ouverte qu'à travers elles"},
      {"TFormASSalariePaie", "classe de base de TFormASProvCPSalarie, TFormASRTTCompSalarie : elle n'est ouverte qu'à travers elles"},
      {"TFormAjoutCodeSalarie", "ne stocke rien : elle rend le nom tapé, que la fenêtre qui l'ouvre enregistre"},
      {"TFormRecuperationROREvuv", "ne stocke rien : elle lance le programme de paie qui écrit le fichier de fin d'année"},
      {"TFormTSEditionListe", "classe de base de TFormTSSalairesFraisProf, TFormTSSignaletique : elle n'est ouverte qu'à travers elles"},
  };
  // Still to add, by issue 230.
  g.AAjouter = {
      "TFormASDetailPlusPayes",
      "TFormASDetailStocks", "TFormASParamStocks", "TFormASParamTravauxEnCours",
      "TFormASSaisieStocks",
      "TFormASSaisieTravauxEnCours", "TFormASTravauxEnCours", "TFormASTypeEcrStocks",
      "TFormAsCalculeTvts", "TFormAsCalculeTvtsDetail", "TFormAsCtrlCaisse",
      "TFormAsCtrlCaisseParam", "TFormAsPeriodeUsageTsvr", "TFormAsRapDads", "TFormAsRapDadsFinExe", "TFormAsRapDadsJustif", "TFormAsRapDadsParam", "TFormAsRapDadsTotExe",
      "TFormCRCommentaire", "TFormCSS_CA_Deduction", "TFormEditionAsTsvrCalcul",
      "TFormEditionAsTsvrListe", "TFormEditionAsTvtsCalcul", "TFormEditionAsTvtsListe", "TFormEditionJustificatifVMP",
      "TFormEditionPartEmpEffConstruction", "TFormEditionTaxeApprentissage", "TFormEditionVMP",
      "TFormPECP_PartEmpEffortConst", "TFormRappComptaVMP", "TFormRappComptaVMP_ChoixEdition", "TFormReaffectation",
      "TFormTASaisieTaxeApprentissage", "TFormTSAsAjoutEtab",
      "TFormTSAsGererSalarie", "TFormTSAsPeriodes", "TFormTSAsReport", "TFormTSAsSalarie", "TFormTSAsSupprSalaries",
      "TFormTSDetailCalcul", "TFormTSEditions", "TFormTSGenerer", "TFormTSSalairesFraisProf", "TFormTSSignaletique",
      "TFormTS_AsReportMensuel", "TFormTS_RecupPaie", "TFormTypeRecupPaie", "TFormVMP_ChoixEdition",
      "TFormVMP_RecupMouvement", "TFormVMP_Saisie",
  };
  return g;
}

const bool EnregistreR8 = EnregistrerGroupe(GroupeR8);

}  // namespace
}  // namespace kel::fermetures
