// The year-end tax windows: corporate tax, CET, business tax, TVVI and TIC.
#include "ui/qt/demarrage/tests/TableFermetures.h"

#include "yearend/cet/qt/F_CET.h"
#include "yearend/cet/qt/F_CETParam.h"
#include "yearend/cet/qt/F_CET_Acompte.h"
#include "yearend/cet/qt/F_CET_Edition1447.h"
#include "yearend/cet/qt/F_CET_Etablissement.h"
#include "yearend/cet/qt/F_CET_Justificatif.h"
#include "yearend/cet/qt/F_CET_PlafonVAEtab.h"
#include "yearend/cet/qt/F_CET_RecupPaie.h"
#include "yearend/cet/qt/F_CFE_Detail.h"
#include "yearend/cet/qt/F_ParamCetTaxeAdd.h"
#include "booklet/engine/U_Generation.h"
#include "yearend/corporatetax/DetailIS.h"
#include "yearend/corporatetax/ValeursExtraComptablesIS.h"
#include "yearend/corporatetax/addbacks/Formulaire2058A.h"
#include "yearend/corporatetax/group/GestSocMembres.h"
#include "yearend/corporatetax/qt/F_ContribExcep.h"
#include "yearend/corporatetax/qt/F_DetailSocMembre.h"
#include "yearend/corporatetax/qt/F_GestSocMembres.h"
#include "yearend/corporatetax/addbacks/Formulaire2033B.h"
#include "yearend/corporatetax/qt/F_ISEcranSaisie330.h"
#include "yearend/corporatetax/qt/F_ISEcranSaisie342.h"
#include "yearend/corporatetax/qt/F_ISReintegDeduc2033B.h"
#include "yearend/corporatetax/qt/F_ISReintegDeduc2058A.h"
#include "yearend/corporatetax/qt/F_ISResultatFiscal.h"
#include "yearend/corporatetax/results/ResultatFiscal.h"
#include "yearend/corporatetax/qt/F_ISRembCreditImpot.h"
#include "yearend/corporatetax/qt/F_ISEcranSaisie.h"
#include "yearend/corporatetax/qt/F_ISEcranSaisieXF.h"
#include "yearend/corporatetax/qt/F_ISGestionAcompte.h"
#include "yearend/corporatetax/qt/F_ISGestionBaseAcompte.h"
#include "yearend/corporatetax/qt/F_ISTauxReduitCadre_II_et_III.h"
#include "yearend/corporatetax/qt/F_IS_EcranSaisieXE.h"
#include "yearend/corporatetax/qt/F_ISCalcul_IS.h"
#include "yearend/corporatetax/qt/F_ISParamCompte.h"
#include "yearend/corporatetax/qt/F_ISTarif_IFA.h"
#include "yearend/taxepro/qt/F_TP_TaxePro.h"
#include "yearend/tic/qt/F_AsTIC.h"
#include "yearend/tvvi/qt/F_AsTVVISaisie.h"
#include "yearend/tvvi/qt/F_GestionEntite.h"

namespace kel::fermetures {
namespace {

// The group's members window opened while the firm holds a member dossier "M1" of the open dossier, removed after.
void MembresAvecUneFille() {
  const KELValSQL& v = KELValSQLJet::Instance();
  const std::string dos = v.Texte(CodeDossierEnCours());
  const std::string cab = v.Texte(LignesRequete("SELECT CAB_CODE FROM DOSSIER WHERE DOS_CODE = " + dos, "DB_C_COMMUN").at(0));
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, DOS_GRP_MERE, DOS_GRP_SORTIE) VALUES (" + cab +
                                         ", 'M1', 'Fille', " + dos + ", FALSE)");
  const auto retirer = [] { KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM DOSSIER WHERE DOS_CODE = 'M1'"); };
  try {
    TFormGestSocMembres().AfficherFeuille(CodeDossierEnCours(), EncodeDate(2024, 12, 31), 2024, false);
  } catch (...) {
    retirer();
    throw;
  }
  retirer();
}

// ---- Corporate income tax ----

// The groupings of the corporate-tax boxes a row's window reads, each with its statistics code and no account.
void RegroupementsIS(std::initializer_list<std::pair<const char*, const char*>> Codes) {
  TDataModuleBDDPlaq& p = DataModuleBDDPlaq();
  for (const auto& [code, stat] : Codes) {
    KELBdd::ExecuterSQL(p.DatabaseC_PLAQVR(), "DELETE FROM REGROUPEMENT WHERE REG_CODE = " + test::L(code));
    KELBdd::ExecuterSQL(p.DatabaseC_PLAQPERS(), "DELETE FROM REGROUPEMENT WHERE REG_CODE = " + test::L(code));
    KELBdd::ExecuterSQL(p.DatabaseC_PLAQVR(), "INSERT INTO REGROUPEMENT (REG_CODE, REG_FORMULE, REG_STAT, REG_LIB, REG_NON_CONVERT) VALUES (" +
                                                  test::L(code) + ", '0', " + test::L(stat) + ", " + test::L(code) + ", FALSE)");
  }
  KELBdd::RafraichirTables({p.TableRegroupementVR(), p.TableRegroupementPERS()});
}

void ValeurExtraComptable(const char* Code, const char* V0) {
  Compta(Format("DELETE FROM EXTRA_COMPTABLE WHERE EC_CODE = %s", test::L(Code)));
  Compta(Format("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V0) VALUES (%s, 0, %s)", test::L(Code), V0));
}

// Box WQ of 2058-A behind its detail screen: an entered line of sub-box SU, one without sub-box, the box's value and
// its sub-boxes' as the screen stored them.
void CaseWQ() {
  ParametresRevision();
  RegroupementsIS({{"BIC_2058A_WQ", "SWQ"}, {"BIC_2058A_SU", "SSU"}, {"BIC_2058A_SW", "SSW"}, {"BIC_2058A_M8", "SM8"},
                   {"BIC_2058A_SX", "SSX"}});
  Rev("DELETE FROM IMPOT_SOCIETE");
  Rev("INSERT INTO IMPOT_SOCIETE (IS_REF, IS_ETAT, IS_LIB, IS_MT_SAIS, IS_CODE_EC) VALUES ('WQ', '2058-A', 'Intérêts excédentaires', 1200.4567, 'SU')");
  Rev("INSERT INTO IMPOT_SOCIETE (IS_REF, IS_ETAT, IS_LIB, IS_MT_SAIS) VALUES ('WQ', '2058-A', 'Autres réintégrations', 300.4567)");
  ValeurExtraComptable("SWQ", "1500.9134");
  ValeurExtraComptable("SSU", "1200.4567");
  for (const char* c : {"SSW", "SM8", "SSX"}) ValeurExtraComptable(c, "NULL");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
}

// Box XE: WD entered and detailed alike, the other sub-boxes computed (their groupings hold no account).
void CaseXE() {
  ParametresRevision();
  RegroupementsIS({{"BIC_2058A_WD", "SWD"}, {"BIC_2058A_WE", "SWE"}, {"BIC_2058A_WF", "SWF"}, {"TVTS", "STVTS"},
                   {"BIC_2058A_RA", "SRA"}, {"BIC_2058A_WE_CB", "SWECB"}, {"BIC_2058A_WE_ICC", "SWEICC"},
                   {"BIC_2058A_WE_IMMO", "SWEIMMO"}});
  Rev("DELETE FROM IMPOT_SOCIETE");
  Rev("INSERT INTO IMPOT_SOCIETE (IS_REF, IS_ETAT, IS_LIB, IS_MT_SAIS) VALUES ('WD', '2058-A', 'Avantages', 1000.4567)");
  ValeurExtraComptable("SWD", "1000.4567");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
}

// Box XW: WJ entered and detailed alike, WI and XX computed only.
void CaseXW() {
  ParametresRevision();
  RegroupementsIS({{"BIC_2058B_YN", "SYN"}, {"BIC_2058A_XX", "SXX"}, {"BIC_2058A_WJ", "SWJ"}, {"BIC_2058A_XZ", "SXZ"}});
  Rev("DELETE FROM IMPOT_SOCIETE");
  Rev("INSERT INTO IMPOT_SOCIETE (IS_REF, IS_ETAT, IS_LIB, IS_MT_SAIS) VALUES ('WJ', '2058-A', 'Amendes', 40.4567)");
  ValeurExtraComptable("SWJ", "40.4567");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
}

// Box XF: sub-boxes PB and HT entered, the box their total, each sub-box's mark under either taxation letter.
void CaseXF() {
  ParametresRevision();
  RegroupementsIS({{"BIC_2058A_HT", "SHT"}, {"BIC_2058A_L2", "SL2"}, {"BIC_2058A_L5", "SL5"}, {"BIC_2058A_K3", "SK3"},
                   {"BIC_2058A_PA", "SPA"}, {"BIC_2058A_0V", "S0V"}, {"BIC_2058A_1F", "S1F"}, {"BIC_2058A_2F", "S2F"},
                   {"BIC_2058A_PC", "SPC"}, {"BIC_2058A_XF", "SXF"}, {"BIC_2058A_PP", "SPP"}, {"BIC_2058A_PB", "SPB"}});
  for (const char* c : {"SL2", "SL5", "SK3", "SPA", "S0V", "S1F", "S2F", "SPC", "SPP"}) ValeurExtraComptable(c, "NULL");
  ValeurExtraComptable("SHT", "300.4567");
  ValeurExtraComptable("SPB", "500.4567");
  ValeurExtraComptable("SXF", "800.9134");
  const std::pair<const char*, const char*> marques[] = {
      {"316A", ""}, {"316C", ""}, {"316E", ""}, {"316F", ""}, {"316O", ""}, {"316S", ""}, {"316P", "X"}, {"316K", "X"},
      {"316T", ""}, {"3131", ""}, {"65C3", ""}, {"65C391", ""}, {"65C381", ""}, {"65C31", ""}, {"65C311", ""},
      {"65C331", ""}, {"65C371", "X"}, {"65C341", ""}, {"65C36", ""}, {"65C351", ""}, {"65C361", "X"}};
  for (const auto& [code, marque] : marques) {
    const std::string stat = std::string("M") + code;
    RegroupementsIS({{code, stat.c_str()}});
    Compta(Format("DELETE FROM EXTRA_COMPTABLE WHERE EC_CODE = %s", test::L(stat)));
    Compta(Format("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB) VALUES (%s, 0, %s)", test::L(stat), test::L(marque)));
  }
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
}

// Box K7: the share of a partnership's profit (its detail entered behind "WL") and the article 209 B profits, the
// box their total.
void CaseK7() {
  ParametresRevision();
  RegroupementsIS({{"BIC_2058A_WL2", "SWL2"}, {"BIC_2058A_L7", "SL7"}, {"BIC_2058A_WL", "SWL"}});
  ValeurExtraComptable("SWL2", "200.4567");
  ValeurExtraComptable("SL7", "100.4567");
  ValeurExtraComptable("SWL", "300.9134");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
}

// The reduced-rate frames as the tax window leaves them: line g the whole ceiling of the exercise, h entered, i
// computed from a profit of 30 000, the reduced-rate base their total.
void TauxReduit() {
  CalculImpot();
  RegroupementsIS({{"58ISIIG", "58ISIIG"}, {"58ISIIH", "58ISIIH"}, {"58ISIII", "58ISIII"}, {"58ISIIJ", "58ISIIJ"},
                   {"58ISIIK", "58ISIIK"}, {"65C14", "65C14"}, {"65C11", "65C11"}, {"65C12", "65C12"}});
  ValeurExtraComptable("58ISIIG", "42500");
  ValeurExtraComptable("58ISIIH", "5000.4567");
  ValeurExtraComptable("58ISIII", "24999.5433");
  for (const char* c : {"58ISIIJ", "58ISIIK", "65C12"}) ValeurExtraComptable(c, "NULL");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
  Rev("UPDATE CALCUL_IMPOT SET CALC_BASE2 = 30000");
}

void OuvrirTauxReduit() {
  TFormISTauxReduitCadre_II_et_III f;
  f.MontantA = Currency::DepuisEntier(100000);
  f.MontantBeneficeApresImput = Currency::DepuisEntier(30000);
  ExecuterModal(f);
}

// Form 2058-A on a dossier without figures: every grouping it and its detail print read made empty (box XW the sum
// of its sub-boxes), the fiscal result and the year of exercise N-1 as its loading writes them, its options stored.
void Formulaire2058A() {
  ParametresRevision();
  std::vector<std::string> codes = {"CA", "BIC_2058A_WD", "BIC_2058A_WE", "BIC_2058A_WE_CB", "BIC_2058A_WE_ICC",
                                    "BIC_2058A_WE_IMMO", "BIC_2058A_WF_CB", "TVTS", "BIC_2058A_RA", "BIC_2058A_WJ",
                                    "BIC_2058A_XZ", "BIC_2058B_YN", "BIC_2058A_XX", "BIC_2058A_WL2", "BIC_2058A_L7",
                                    "BIC_2058A_HT", "BIC_2058A_L2", "BIC_2058A_L5", "BIC_2058A_K3", "BIC_2058A_PA",
                                    "BIC_2058A_0V", "BIC_2058A_1F", "BIC_2058A_2F", "BIC_2058A_PP", "BIC_2058A_PC",
                                    "BIC_2058A_PB"};
  for (const TCase2058A& c : CasesFormulaire2058A()) codes.push_back(c.RegCode);
  for (const std::string& c : codes) RegroupementsIS({{c.c_str(), ""}});
  // Box XW is the sum of its sub-boxes WI and XX, as in the firm's booklet: the engine gives them with it.
  TDataModuleBDDPlaq& p = DataModuleBDDPlaq();
  KELBdd::ExecuterSQL(p.DatabaseC_PLAQVR(),
                      "UPDATE REGROUPEMENT SET REG_FORMULE = 'R[BIC_2058B_YN] + R[BIC_2058A_XX]' WHERE REG_CODE = 'BIC_2058A_XW'");
  KELBdd::RafraichirTables({p.TableRegroupementVR(), p.TableRegroupementPERS()});
  Rev("DELETE FROM IMPOT_SOCIETE");
  Rev("DELETE FROM CALCUL_IMPOT");
  Rev("INSERT INTO CALCUL_IMPOT (CALC_TAUX_REDUIT_15, CALC_DROIT_TAUX_28_2017, CALC_RF2058ABIS) VALUES (FALSE, FALSE, '0')");
  ValeurExtraComptable("BIC_2058A_RF_XNXO", "0");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
  EcrireAnneeExercicePrecedent2039();
}

// Form 2033-B on a dossier without figures: every grouping it reads made empty, lines 330 and 350 and the year of
// exercise N-1 as its opening writes them, its options stored.
void Formulaire2033B() {
  ParametresRevision();
  std::vector<std::string> codes = {"CA", "BIC_2058A_WJ", "BIC_2058A_WB", "BIC_2058A_WC", "BIC_2058A_WD",
                                    "BIC_2058A_WE_CB", "BIC_2058A_WE_ICC", "BIC_2058A_WE_IMMO", "BIC_2058A_WF_CB",
                                    "BIC_2058A_L2", "BIC_2058A_0V", "BIC_2058A_PA", "BIC_2058A_1F", "BIC_2058A_HT",
                                    "BIC_2058A_L5", "BIC_2058A_PC", "BIC_2058A_PP", "BIC_2058A_2F", "BIC_2058A_ZY",
                                    "BIC_2058A_PB", "BIC_2058A_SU", "BIC_2058A_XR", "BIC_2058A_SX", "BIC_2058A_ZI",
                                    "BIC_2058A_X9", "BIC_2058A_YA", "BIC_2058A_YB", "BIC_2058A_YC", "BIC_2058A_YD",
                                    "BIC_2058A_YI", "BIC_2058A_YL", "BIC_2058A_YH", "BIC_2058A_ZM"};
  for (const TCaseFormulaireIS& c : CasesFormulaire2033B()) codes.push_back(c.RegCode);
  for (const std::string& c : codes) RegroupementsIS({{c.c_str(), ""}});
  Rev("DELETE FROM IMPOT_SOCIETE");
  Rev("DELETE FROM CALCUL_IMPOT");
  Rev("INSERT INTO CALCUL_IMPOT (CALC_TAUX_REDUIT_15, CALC_DROIT_TAUX_28_2017) VALUES (FALSE, FALSE)");
  // Lines 330 and 350 as their detail files (none) make them.
  ValeurExtraComptable("RS330", "0");
  ValeurExtraComptable("RS350", "0");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
  EcrireAnneeExercicePrecedent2039();
}

// Lines 330 and 350 of 2033-B entered by their sub-amounts, their detail files as the screens write them.
void Lignes330Et350() {
  Formulaire2033B();
  ValeurExtraComptable("BIC_2058A_SU", "400.4567");
  ValeurExtraComptable("BIC_2058A_YA", "120");
  ValeurExtraComptable("RS330", "400.4567");
  ValeurExtraComptable("RS350", "120");
  for (const char* c : {"BIC_2058A_XR", "BIC_2058A_SX", "BIC_2058A_ZI", "BIC_2058A_X9", "BIC_2058A_YB", "BIC_2058A_YC",
                        "BIC_2058A_YD", "BIC_2058A_YI", "BIC_2058A_YL", "BIC_2058A_YH", "BIC_2058A_ZM"})
    ValeurExtraComptable(c, "NULL");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
  EcrireFichierDetailIS("2033B_DET1-1_", "247", "330", false, false, Currency::DepuisDouble(400.4567));
  EcrireFichierDetailIS("2033B_DET2-1_", "643", "350", false, false, Currency::DepuisEntier(120));
}

// Line 342 of 2033-B: the sub-boxes of XF (ZY besides), PB and HT entered, their marks.
void Ligne342() {
  CaseXF();
  RegroupementsIS({{"BIC_2058A_ZY", "SZY"}});
  ValeurExtraComptable("SZY", "NULL");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
}

// A screen of a 2033-B line over the 2033-B form loaded as its window loads it.
template <typename T> void OuvrirLigne2033B() {
  TFormISReintegDeduc2033B f;
  f.ChargementRegroupement(false);
  T e(f);
  ExecuterModal(e);
}

void OuvrirCaseWQ() {
  TGenerationES es;
  es.FNomTable = "TMP_REGROUP_IS";
  es.IgnorerExtraComptable1Niveau = true;
  es.SetPeriodes(PeriodesRevisionIS());
  TFormISEcranSaisie f;
  f.Saisie.GenES = &es;
  f.Saisie.Etat = "2058-A";
  f.Saisie.Ref = "WQ";
  f.Saisie.RegCode = "BIC_2058A_WQ";
  f.AffColCERFA = true;
  ExecuterModal(f);
}

// The firm's flat-tax tariff: its row with seven brackets' amounts, the eighth left blank.
void TarifIFA() {
  ParametresRevision();
  Cabinet("DELETE FROM CALCUL_IMPOT");
  Cabinet("INSERT INTO CALCUL_IMPOT (TARIF_IFA1, TARIF_IFA2, TARIF_IFA3, TARIF_IFA4, TARIF_IFA5, TARIF_IFA6, TARIF_IFA7, TARIF_IFA8) "
          "VALUES (0, 800, 1250, 3750, 16250, 30000, 70000, NULL)");
}

// ---- Corporate income tax: instalments ----

// A dossier without balance statement whose instalments work from the bases entered for N-1 and N-2: their dates
// and their profits at the reduced and at the normal rate.
void BasesAcomptesIS() {
  CalculImpot();
  Compta("DELETE FROM EXTRA_COMPTABLE WHERE EC_CODE LIKE 'ORIIS%'");
  Compta("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V1, EC_V2) VALUES ('ORIISTR', 0, 30000.4567, 28000.4567)");
  Compta("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V1, EC_V2) VALUES ('ORIISTN', 0, 12000.4567, 9000.4567)");
  const std::pair<const char*, const char*> dates[] = {{"ORIISDATEDEBNM1", "01/01/2023"}, {"ORIISDATEFINNM1", "31/12/2023"},
                                                       {"ORIISDATEDEBNM2", "01/01/2022"}, {"ORIISDATEFINNM2", "31/12/2022"}};
  for (const auto& [code, date] : dates)
    Compta(Format("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB) VALUES (%s, 0, %s)", test::L(code), test::L(date)));
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
}

// ---- Corporate income tax: fiscal-result screens ----

// A fiscal-result screen's dossier: every grouping of its lines, the first entered line holding a value and the year
// of exercise N-1 as its showing writes them.
void ResultatFiscalIS(TFormeResultatFiscal Forme, const char* Plan) {
  ParametresRevision();
  const TResultatFiscal f(Forme, Plan);
  bool saisi = false;
  for (const TLigneResultatFiscal& l : f.Lignes()) {
    if (l.RegCode.empty()) continue;
    RegroupementsIS({{l.RegCode.c_str(), ""}});
    if (!saisi && l.CalcSaisie != TCalcSaisie::csCalcule) {
      ValeurExtraComptable(l.RegCode.c_str(), "1500.4567");
      saisi = true;
    }
  }
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
  EcrireAnneeExercicePrecedent2039();
}

// Opens a fiscal-result screen as the assistant does, the dossier's chart made the screen's for the while.
template <typename T> void OuvrirResultatFiscal(const char* Plan) {
  std::string& pr = DataModuleBDDCommun().EnregDossier().PR_CODE;
  const std::string avant = pr;
  pr = Plan;
  try {
    T().AfficherFeuille();
  } catch (...) {
    pr = avant;
    throw;
  }
  pr = avant;
}

// The extra-accounting values the tax computation writes: the base at rate 4, the fiscal result, the gross tax and the
// boxes of the reduced rates' frame.
const std::vector<std::string> CodesCalculIS = {"EC_CODE=65T28", "EC_CODE=ORIISRF", "EC_CODE=ORIISBRUT", "EC_CODE=58ISII*",
                                                "EC_CODE=65C11", "EC_CODE=65C12", "EC_CODE=65C14"};

TGroupeFenetres GroupeR9() {
  TGroupeFenetres g{"R9", "issue 231", {"yearend/corporatetax", "yearend/cet", "yearend/taxepro", "yearend/tvvi", "yearend/tic"}};
  g.Lignes = {
      {"TFormCETParam", "&Fermer", ParametresCET,
       [] {
         TFormCETParam f;
         f.ShowModal();
       },
       {{"CET_PARAM.CET_PARAM_CPT_ACPT",
         "la fermeture, quelle qu'elle soit, enregistre le compte d'acompte CVAE affiché, vide quand il est la racine du cabinet"}}},
      // A dossier whose settings row is missing: the closing makes it as it stores the settings shown.
      {"TFormCETParam", "&Fermer",
       [] {
         ParametresCET();
         Rev("DELETE FROM CET_PARAM");
       },
       [] {
         TFormCETParam f;
         f.ShowModal();
       },
       {{"DB_D_REVISION.CET_PARAM.CET_*", "la fermeture, quelle qu'elle soit, crée la ligne du dossier quand sa table est vide"}}},
      // The settings windows over the dossier's settings row as a dossier that used them holds it.
      // « &Ok » without a change writes nothing: a column nobody filled stays empty.
      {"TFormAsTICParam", "&Ok", [] { Reglages("TIC_PARAM"); }, [] { TFormAsTICParam().ShowModal(); }},
      // A dossier without its settings row: « &Ok » makes it.
      {"TFormAsTICParam", nullptr,
       [] {
         ParametresRevision();
         Rev("DELETE FROM TIC_PARAM");
       },
       [] { TFormAsTICParam().ShowModal(); },
       {{"TIC_PARAM.TIC_PARAM_*", "« &Ok » crée la ligne du dossier quand elle manque et y range le périmètre et le journal affichés",
         ParOK}}},
      {"TFormAsTVVIParam", nullptr, [] { Reglages("TVVI_PARAM"); }, [] { TFormAsTVVIParam().ShowModal(); }},
      {"TFormParamCetTaxeAdd", nullptr,
       [] {
         ParametresRevision();
         Cabinet("DELETE FROM CET_TAXE_ADD");
         Cabinet("INSERT INTO CET_TAXE_ADD (CTA_MILLESIME, CTA_TAXE) VALUES (2023, 3)");
         Cabinet("INSERT INTO CET_TAXE_ADD (CTA_MILLESIME, CTA_TAXE) VALUES (2024, 3.46)");
       },
       [] { Modal<TFormParamCetTaxeAdd>(); }},
      {"TFormISParamCompte", nullptr, [] { Reglages("CALCUL_IMPOT"); }, [] { Modal<TFormISParamCompte>(); }},
      {"TFormAsTIC", nullptr,
       [] {
         Reglages("TIC_PARAM");
         LigneReglages("DB_D_REVISION", "TIC_GEN");
       },
       [] { TFormAsTIC().AfficherFeuille(); }},
      {"TFormAsTVVISaisie", nullptr,
       [] {
         Reglages("TVVI_PARAM");
         LigneReglages("DB_D_REVISION", "TVVI_DECLARATION", {{"TVVI_DECL_ANNEE", 2024}});
         LigneReglages("DB_D_REVISION", "TVVI_PROVISION", {{"TVVI_PROV_ANNEE", 2024}});
       },
       [] { TFormAsTVVISaisie().AfficherFeuille(); }},
      {"TFormCET", nullptr,
       [] {
         EtablissementsCET();
         Rev("DELETE FROM CET_PARAM");
         Rev("INSERT INTO CET_PARAM (CET_GESTION_TAXE_ADD, CET_GESTION_CONTRIB_COMPLEMENTAIRE) VALUES (TRUE, FALSE)");
         Rev("DELETE FROM CET_CVAE");
         Rev("INSERT INTO CET_CVAE (CVAE_VA_N2, CVAE_CFE_N1, CVAE_REDUC_SUPP_N1, CVAE_ACOMPTE_VER_N1, CVAE_PRORATA_N1) VALUES (100, 10, 5, "
             "20, 12)");
         LigneReglages("DB_D_REVISION", "CET_PLAF_VA");
         LigneReglages("DB_D_REVISION", "CET_DEGREV_TEMP");
       },
       [] { TFormCET().ShowModal(); },
       SurLignes({"CET_CODE_ETAB=#DOS"},
                 {{"CET_ETABLISSEMENT.CET_RS_ETAB", "à chaque entrée dans le cadre CFE, l'établissement principal reprend l'identité du dossier"},
                  {"CET_ETABLISSEMENT.CET_SIREN", "de même"}, {"CET_ETABLISSEMENT.CET_NIC", "de même"}, {"CET_ETABLISSEMENT.CET_NAF", "de même"},
                  {"CET_ETABLISSEMENT.CET_NUM_VOIE", "de même"}, {"CET_ETABLISSEMENT.CET_NAT_VOIE", "de même"},
                  {"CET_ETABLISSEMENT.CET_CPLT", "de même"}, {"CET_ETABLISSEMENT.CET_HAMEAU", "de même"},
                  {"CET_ETABLISSEMENT.CET_POSTAL", "de même"}, {"CET_ETABLISSEMENT.CET_BUREAU", "de même"}})},
      // A dossier whose single rows of the CET (settings, CVAE, cap, relief) are missing.
      {"TFormCET", nullptr,
       [] {
         EtablissementsCET();
         for (const char* t : {"CET_PARAM", "CET_CVAE", "CET_PLAF_VA", "CET_DEGREV_TEMP"}) Rev(std::string("DELETE FROM ") + t);
       },
       [] { TFormCET().ShowModal(); },
       {{"CET_PLAF_VA.CPV_PRORATA_N", "à l'affichage, chaque table à ligne unique vide reçoit sa ligne : le plafonnement sur 12 mois"},
        {"CET_DEGREV_TEMP.CDT_PRORATA_N", "le dégrèvement transitoire sur 12 mois"}, {"CET_CVAE.CVAE_PRORATA_N1", "la CVAE sur 12 mois"},
        {"CET_PARAM.CET_GESTION_TAXE_ADD", "les réglages, taxe additionnelle gérée"},
        {"CET_ETABLISSEMENT.CET_RS_ETAB", "à chaque entrée dans le cadre CFE, l'établissement principal reprend l'identité du dossier",
         ToutesSorties, TousPassages, {"CET_CODE_ETAB=#DOS"}},
        {"CET_ETABLISSEMENT.CET_SIREN", "de même", ToutesSorties, TousPassages, {"CET_CODE_ETAB=#DOS"}},
        {"CET_ETABLISSEMENT.CET_NIC", "de même", ToutesSorties, TousPassages, {"CET_CODE_ETAB=#DOS"}},
        {"CET_ETABLISSEMENT.CET_NAF", "de même", ToutesSorties, TousPassages, {"CET_CODE_ETAB=#DOS"}},
        {"CET_ETABLISSEMENT.CET_NUM_VOIE", "de même", ToutesSorties, TousPassages, {"CET_CODE_ETAB=#DOS"}},
        {"CET_ETABLISSEMENT.CET_NAT_VOIE", "de même", ToutesSorties, TousPassages, {"CET_CODE_ETAB=#DOS"}},
        {"CET_ETABLISSEMENT.CET_CPLT", "de même", ToutesSorties, TousPassages, {"CET_CODE_ETAB=#DOS"}},
        {"CET_ETABLISSEMENT.CET_HAMEAU", "de même", ToutesSorties, TousPassages, {"CET_CODE_ETAB=#DOS"}},
        {"CET_ETABLISSEMENT.CET_POSTAL", "de même", ToutesSorties, TousPassages, {"CET_CODE_ETAB=#DOS"}},
        {"CET_ETABLISSEMENT.CET_BUREAU", "de même", ToutesSorties, TousPassages, {"CET_CODE_ETAB=#DOS"}}}},
      // The windows that store rows, each on a dossier holding what it shows.
      {"TFormISCalcul_IS", nullptr, CalculImpot,
       [] {
         TFormISCalcul_IS f;
         f.FMontantXN = Currency::DepuisEntier(100000);
         ExecuterModal(f);
       },
       // Showing makes the computation's row and stores its bases; closing stores the result it shows with the
       // revision date, the base at rate 4 and, the revision date in the exercise, the fiscal result and the gross
       // tax: what the return and the entries read.
       {{"CALCUL_IMPOT.CALC_BASE*", "l'ouverture met à 0 la base 2 vide et range les bases des lignes 2 à 4 calculées"},
        {"CALCUL_IMPOT.CALC_DATE_REV", "la fermeture range la date de révision du calcul"},
        {"CALCUL_IMPOT.CALC_DERN_RESULTAT_FISC", "et son résultat fiscal"},
        {"EXTRA_COMPTABLE.EC_*", "la base au taux 4, le résultat fiscal et l'impôt brut, et les cases du cadre des taux réduits, en "
                                 "valeurs extra-comptables créées vides quand elles manquent", ToutesSorties, TousPassages, CodesCalculIS}},
       nullptr, ToutesSorties, TousPassages, nullptr, nullptr, ToutesSorties, true,
       {"CALCUL_IMPOT.CALC_TAUX", "CALCUL_IMPOT.CALC_TAUX2", "CALCUL_IMPOT.CALC_TAUX4"}},
      // A dossier whose computation row is missing: showing makes it.
      QuestionCommande({"TFormISCalcul_IS", nullptr,
       [] {
         CalculImpot();
         Rev("DELETE FROM CALCUL_IMPOT");
       },
       [] {
         TFormISCalcul_IS f;
         f.FMontantXN = Currency::DepuisEntier(100000);
         ExecuterModal(f);
       },
       {{"CALCUL_IMPOT.CALC_BASE*", "l'ouverture crée la ligne du calcul quand elle manque, met à 0 la base 2 vide et range les "
                                    "bases des lignes 2 à 4 calculées"},
        {"CALCUL_IMPOT.CALC_DATE_REV", "la fermeture range la date de révision du calcul"},
        {"CALCUL_IMPOT.CALC_DERN_RESULTAT_FISC", "et son résultat fiscal"},
        {"EXTRA_COMPTABLE.EC_*", "la base au taux 4, le résultat fiscal et l'impôt brut, et les cases du cadre des taux réduits, en "
                                 "valeurs extra-comptables créées vides quand elles manquent", ToutesSorties, TousPassages, CodesCalculIS}},
       // The new row's rates are not the firm's: the window offers to take them (No: nothing copied).
       "Les taux indiqués sur ce dossier sont différents du paramètrage commun : \n"
       "Taux contribution : 0% (paramètrage commun : 3,3%)\nTaux réduit : 0% (paramètrage commun : 15%)\n"
       "Taux normal 25 : 0% (paramètrage commun : 25%)\n\nVoulez-vous les mettre à jour ?"},
       "Oui copie les taux du paramétrage commun dans le dossier"),
      {"TFormGestionEntite", "&Fermer", TiersEtEntites, [] { TFormGestionEntite().ShowModal(); }},
      {"TFormCET_Etablissement", "&Fermer", EtablissementsCET, [] { TFormCET_Etablissement().ShowModal(); }},
      {"TFormTP_Parametrage", "&Fermer", TaxePro, [] { TFormTP_Parametrage(coTaxePro).ShowModal(); }},
      {"TFormTP_TaxePro", "&Fermer", TaxePro, [] { TFormTP_TaxePro().AfficherFeuille(coTaxePro); }},
      // Opening a group that has members asks whether to take their figures again, as the window's rules say.
      QuestionCommande({"TFormGestSocMembres", "&Fermer", GroupeFiscal,
       MembresAvecUneFille,
       {},
       "Voulez-vous réactualiser les états groupes à partir des dossiers filles ?"},
       "Oui reprend les chiffres des dossiers filles"),
      // A group without members yet: opening takes them from the dossiers of the group without asking; closing then
      // offers to update the extra-accounting values (No: nothing generated).
      QuestionCommande({"TFormGestSocMembres", "&Fermer",
       [] {
         GroupeFiscal();
         Compta("DELETE FROM LISTE_SOCIETE_MEMBRE");
       },
       MembresAvecUneFille,
       {{"LISTE_SOCIETE_MEMBRE.*", "une liste vide est reprise des dossiers du groupe dès l'ouverture, sans question : la tête « D1 » et "
                                   "sa fille « M1 »",
         ToutesSorties, TousPassages, {"DOS_CODE=D1", "DOS_CODE=M1"}},
        {"DB_D_COMPTA.UTILISATEUR.UTI_DATE_HEURE", "la reprise rafraîchit la présence de la session dans le dossier"}},
       "Les informations ont été modifiées. Souhaitez-vous mettre à jour les données extra-comptables ?"},
       "Oui génère les valeurs extra-comptables du groupe"),
      // ---- CET (local business taxes) ------------------------------------------------------------------------------
      // The CVAE instalments over a dossier whose due date of June was generated: its statement rows stay as stored
      // whatever way out, as long as nothing is generated.
      {"TFormCET_Acompte", "&Fermer",
       [] {
         ParametresCET();
         Rev("DELETE FROM CET_CVAE");
         Rev("INSERT INTO CET_CVAE (CVAE_VA_N1, CVAE_CA_N1, CVAE_CA_REF_PRO_N1, CVAE_PRORATA_N1) VALUES (100000.4567, 600000, 12, 12)");
         Rev("DELETE FROM CFE_1329");
         Rev("INSERT INTO CFE_1329 (CFE_CODE, CFE_VALEUR, CFE_TEXTE) VALUES ('15/06/2024_TOTAL', 800.4567, '')");
         Rev("INSERT INTO CFE_1329 (CFE_CODE, CFE_VALEUR, CFE_TEXTE) VALUES ('15/06/2024_DATE', NULL, '')");
       },
       [] {
         TFormCET_Acompte f;
         f.FormShow();
         ExecuterModal(f);
       }},
      // The CFE detail of the depot, its N-1 notice and paid amounts never typed: showing it stores them as 0.
      {"TFormCFE_Detail", "&Fermer",
       [] {
         EtablissementsCET();
         Rev("UPDATE CET_ETABLISSEMENT SET CET_CFE_ACOMPTE_N = 150 WHERE CET_CODE_ETAB = 'A1'");
       },
       [] {
         TFormCFE_Detail d;
         d.Positionner("A1");
         ExecuterModal(d);
       },
       {{"CET_ETABLISSEMENT.CET_CFE_ROLE_N_1", "les montants vides de l'établissement sont rangés à 0 dès l'affichage", ToutesSorties,
         TousPassages, {"CET_CODE_ETAB=A1"}, "0"},
        {"CET_ETABLISSEMENT.CET_CFE_ACOMPTE_N_1", "de même", ToutesSorties, TousPassages, {"CET_CODE_ETAB=A1"}, "0"},
        {"CET_ETABLISSEMENT.CET_CFE_PRORATISE_N_1", "quitter un nombre de mois range les nombres de mois des deux années affichés",
         ToutesSorties, TousPassages, {"CET_CODE_ETAB=A1"}},
        {"CET_ETABLISSEMENT.CET_CFE_PRORATISE_N", "de même", ToutesSorties, TousPassages, {"CET_CODE_ETAB=A1"}}}},
      // The establishments' amounts of the relief bases, as the relief frame opens them.
      // The payroll recovery's mode and the 1447 page counts: nothing stored before "&Ok".
      {"TFormCET_RecupPaie", "&Annuler", EtablissementsCET, [] { TFormCET_RecupPaie().ShowModal(); }},
      {"TFormCET_Edition1447", "&Annuler", ParametresCET,
       [] {
         TFormCET_Edition1447 d('M');
         d.FormShow();
         ExecuterModal(d);
       }},
      // The CFE reduction lines of the cap: closing always stores the lines shown, as the window's rules say.
      {"TFormCET_Justificatif", "&Fermer",
       [] {
         ParametresRevision();
         Rev("DELETE FROM CET_PLAF_VA");
         Rev("INSERT INTO CET_PLAF_VA (CPV_PRORATA_N, CPV_REDUC_CFE_N) VALUES (12, 'Taxe" + std::string(1, '\t') + "25,25')");
       },
       [] { TFormCET_Justificatif().AfficherFeuille("CPV_REDUC_CFE_N", "Justificatif réduction CFE 2024"); },
       {{"CET_PLAF_VA.CPV_REDUC_CFE_N", "la fermeture range les lignes affichées, quelle que soit la sortie"}}},
      // ---- Business and land taxes -----------------------------------------------------------------------------------
      {"TFormTP_DetailEtab", "&Fermer", TaxePro,
       [] {
         TFormTP_TaxePro f;
         f.Preparer(coTaxePro);
         f.Detail->ShowModal();
       }},
      // The new establishment and the payroll recovery's mode: they store nothing until "&OK" / "&Ok".
      {"TFormTP_AjoutEtablissement", "A&nnuler", TaxePro, [] { TFormTP_AjoutEtablissement(ModeTaxePro(coTaxePro)).ShowModal(); }},
      {"TFormTP_RecupPaie", "&Annuler", TaxePro, [] { TFormTP_RecupPaie().ShowModal(); }},
      // It has no closing button of its own.
      {"TFormCET_PlafonVAEtab", nullptr, EtablissementsCET, [] { TFormCET_PlafonVAEtab().AfficherFeuille(CFEdra, 0, std::string()); }, {},
       nullptr, ToutesSorties, TousPassages, nullptr, nullptr,
       static_cast<uint8_t>(static_cast<uint8_t>(TSortie::Echap) | static_cast<uint8_t>(TSortie::BarreDeTitre))},
      // ---- Corporate income tax ----
      // Every way out stores the box's lines and values again, as they were: its amounts are kept at the four
      // decimals an amount has.
      {"TFormISEcranSaisie", "&Fermer", CaseWQ, OuvrirCaseWQ, {}, nullptr, ToutesSorties, TousPassages, nullptr, nullptr,
       ToutesSorties, true, {"IMPOT_SOCIETE.IS_MT_SAIS", "EXTRA_COMPTABLE.EC_V0"}},
      // The box screens: XE and XW store nothing of their own (their sub-boxes are stored by the detail screen);
      // XF and K7 store their sub-boxes, XF its marks, and the box value again by every way out.
      {"TFormIS_EcranSaisieXE", "&Fermer", CaseXE, [] { Modal<TFormIS_EcranSaisieXE>(); }, {}, nullptr, ToutesSorties,
       TousPassages, nullptr, nullptr, ToutesSorties, true, {"IMPOT_SOCIETE.IS_MT_SAIS", "EXTRA_COMPTABLE.EC_V0"}},
      {"TFormIS_EcranSaisieXW", "&Fermer", CaseXW, [] { Modal<TFormIS_EcranSaisieXW>(); }, {}, nullptr, ToutesSorties,
       TousPassages, nullptr, nullptr, ToutesSorties, true, {"IMPOT_SOCIETE.IS_MT_SAIS", "EXTRA_COMPTABLE.EC_V0"}},
      {"TFormISEcranSaisieXF", "&Fermer", CaseXF, [] { Modal<TFormISEcranSaisieXF>(); }, {}, nullptr, ToutesSorties,
       TousPassages, nullptr, nullptr, ToutesSorties, true, {"EXTRA_COMPTABLE.EC_V0"}},
      {"TFormISTauxReduitCadre_II_et_III", "&Fermer", TauxReduit, OuvrirTauxReduit, {}, nullptr, ToutesSorties, TousPassages,
       "EditMonnaieH", nullptr, ToutesSorties, true, {"EXTRA_COMPTABLE.EC_V0", "CALCUL_IMPOT.CALC_BASE2"}},
      // A dossier without computation row: the closing makes it for the reduced-rate base.
      {"TFormISTauxReduitCadre_II_et_III", "&Fermer",
       [] {
         TauxReduit();
         Rev("DELETE FROM CALCUL_IMPOT");
       },
       OuvrirTauxReduit,
       {{"CALCUL_IMPOT.CALC_BASE2", "la fermeture crée la ligne du calcul quand la table est vide et y range la base au taux réduit"}},
       nullptr, ToutesSorties, TousPassages, "EditMonnaieH", nullptr, ToutesSorties, true, {"EXTRA_COMPTABLE.EC_V0"}},
      {"TFormISReintegDeduc2058A", "&Fermer", Formulaire2058A, [] { TFormISReintegDeduc2058A().AfficherFeuille(); }, {},
       nullptr, ToutesSorties, TousPassages, nullptr, nullptr},
      {"TFormISReintegDeduc2033B", "&Fermer", Formulaire2033B, [] { TFormISReintegDeduc2033B().AfficherFeuille(); }},
      // Without the computation's row: the opening makes it, its options unticked and left empty.
      {"TFormISReintegDeduc2033B", "&Fermer",
       [] {
         Formulaire2033B();
         Rev("DELETE FROM CALCUL_IMPOT");
       },
       [] { TFormISReintegDeduc2033B().AfficherFeuille(); },
       {{"CALCUL_IMPOT.*", "l'affichage crée la ligne du calcul quand la table est vide, ses options vides"}}},
      {"TFormISEcranSaisie330", "&Fermer", Lignes330Et350, OuvrirLigne2033B<TFormISEcranSaisie330>, {}, nullptr,
       ToutesSorties, TousPassages, "EditMonnaie247", nullptr, ToutesSorties, true, {"EXTRA_COMPTABLE.EC_V0"}},
      {"TFormISEcranSaisie350", "&Fermer", Lignes330Et350, OuvrirLigne2033B<TFormISEcranSaisie350>, {}, nullptr,
       ToutesSorties, TousPassages, "EditMonnaie643", nullptr, ToutesSorties, true, {"EXTRA_COMPTABLE.EC_V0"}},
      {"TFormISEcranSaisie342", "&Fermer", Ligne342, [] { Modal<TFormISEcranSaisie342>(); }, {}, nullptr, ToutesSorties,
       TousPassages, nullptr, nullptr, ToutesSorties, true, {"EXTRA_COMPTABLE.EC_V0"}},
      // The detail of the group's entered member, as "&Modifier..." opens it.
      {"TFormDetailSocMembre", "&Fermer", GroupeFiscal,
       [] {
         const std::string lsm =
             LignesRequete("SELECT LSM_CODE FROM LISTE_SOCIETE_MEMBRE WHERE DOS_CODE = '$$$$'", "DB_D_COMPTA").at(0);
         TGestSocMembres groupe(CodeDossierEnCours(), EncodeDate(2024, 12, 31), 2024, false);
         TFormDetailSocMembre(groupe, nullptr).AfficherFeuille(tModif, std::stoi(lsm), false, "Saisie SA");
       }},
      {"TFormISEcranSaisieWL", "&Fermer", CaseK7, [] { Modal<TFormISEcranSaisieWL>(); }, {}, nullptr, ToutesSorties,
       TousPassages, nullptr, nullptr, ToutesSorties, true, {"EXTRA_COMPTABLE.EC_V0"}},
      // ---- Corporate income tax: instalments ----
      // The management window stores the 28 % box on closing, only when it differs from the computation row.
      {"TFormISGestionAcompte", "&Fermer", BasesAcomptesIS, [] { Modal<TFormISGestionAcompte>(); }, {}, nullptr, ToutesSorties,
       TousPassages, nullptr, nullptr, ToutesSorties, true,
       {"CALCUL_IMPOT.CALC_TAUX", "CALCUL_IMPOT.CALC_TAUX2", "CALCUL_IMPOT.CALC_TAUX4"}},
      // The bases window writes the dates and the profits it shows again on closing, by every way out; the labels of
      // the date codes hold dates.
      {"TFormISGestionBaseAcompte", "&Fermer", BasesAcomptesIS, [] { Modal<TFormISGestionBaseAcompte>(); }, {}, nullptr,
       ToutesSorties, TousPassages, "EditMonnaieNM1TR", nullptr, ToutesSorties, true, {"EXTRA_COMPTABLE.EC_LIB"}},
      // The exceptional contributions of a large company, as the window stored them: closing stores the inputs, the
      // rate and the forms' values again by every way out.
      {"TFormContribExcep", "&Fermer",
       [] {
         CalculImpot();
         Rev("DELETE FROM IS_BDX WHERE IB_CODE LIKE 'CGE_%' OR IB_CODE LIKE 'CTM_%'");
         for (const auto& [cle, valeur] : {std::pair{"CGE_CA", "1050000000"}, std::pair{"CGE_BASE", "200000000"},
                                          std::pair{"CGE_TAUX", "10.3"}, std::pair{"CTM_CA", "0"}, std::pair{"CTM_BASE", "0"},
                                          std::pair{"CTM_TAUX", "0"}})
           Rev(Format("INSERT INTO IS_BDX (IB_CODE, IB_VALEUR) VALUES (%s, %s)", test::L(cle), valeur));
         for (const auto& [code, v0] : {std::pair{"65C501", "200000000"}, std::pair{"65C502", "200000000"},
                                       std::pair{"65C503", "10.3"}, std::pair{"65C601", "0"}, std::pair{"65C602", "0"}})
           ValeurExtraComptable(code, v0);
         KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
       },
       [] { Modal<TFormContribExcep>(); }, {}, nullptr, ToutesSorties, TousPassages, nullptr, nullptr, ToutesSorties,
       false},
      // The fiscal-result screens store nothing on closing: their entered lines are stored by the detail entry and
      // their pages.
      {"TFormISResultatFisc2151", "&Fermer", [] { ResultatFiscalIS(TFormeResultatFiscal::rf2151, "AGR"); },
       [] { OuvrirResultatFiscal<TFormISResultatFisc2151>("AGR"); }},
      {"TFormISResultatFisc2139B", "&Fermer", [] { ResultatFiscalIS(TFormeResultatFiscal::rf2139B, "AGR"); },
       [] { OuvrirResultatFiscal<TFormISResultatFisc2139B>("AGR"); }},
      {"TFormResultatFisc2036", "&Fermer", [] { ResultatFiscalIS(TFormeResultatFiscal::rf2036, "SCM"); },
       [] { OuvrirResultatFiscal<TFormResultatFisc2036>("SCM"); }},
      {"TFormISResultatFisc2035", "&Fermer", [] { ResultatFiscalIS(TFormeResultatFiscal::rf2035, "BNC"); },
       [] { OuvrirResultatFiscal<TFormISResultatFisc2035>("BNC"); }},
      // The firm's flat-tax tariff: the amounts shown are written back only when changed; a firm without the row has
      // it made on opening.
      {"TFormISTarif_IFA", "&Fermer", TarifIFA, [] { Modal<TFormISTarif_IFA>(); }},
      {"TFormISTarif_IFA", "&Fermer",
       [] {
         ParametresRevision();
         Cabinet("DELETE FROM CALCUL_IMPOT");
       },
       [] { Modal<TFormISTarif_IFA>(); },
       {{"DB_C_REVISION.CALCUL_IMPOT.CALC_TAUX", "l'ouverture crée la ligne du cabinet quand elle manque"}}},
      // The refund requests: two of one day, stored by the form's preview only.
      {"TFormISRembCreditImpot", "&Fermer",
       [] {
         ParametresRevision();
         Rev("DELETE FROM CREDIT_IMPOT_BDX");
         Rev("INSERT INTO CREDIT_IMPOT_BDX (CIB_CODE, CIB_VALEUR, CIB_TEXTE) VALUES ('16/12/2024-01_MONTANT', 1500.4567, NULL)");
         Rev("INSERT INTO CREDIT_IMPOT_BDX (CIB_CODE, CIB_VALEUR, CIB_TEXTE) VALUES ('16/12/2024-01_SIGN_DATE', NULL, '16/12/2024')");
         Rev("INSERT INTO CREDIT_IMPOT_BDX (CIB_CODE, CIB_VALEUR, CIB_TEXTE) VALUES ('16/12/2024-02_MONTANT', 0, '')");
       },
       [] { Modal<TFormISRembCreditImpot>(); }},
  };
  g.Ecartees = {
      {"TFicheEditionDetailIS", "classe de base de TFormEditionDetailISFeuille, TFormEditionDetailISFeuille2033B : elle n'est ouverte qu'à travers elles"},
      {"TFicheEditionLignesCET", "classe de base de TFormCET_EditionDegrevAct, TFormCET_EditionDegrevTemp, TFormCET_EditionPlafonVA : elle n'est ouverte qu'à travers elles"},
      {"TFicheReintegDeducIS", "classe de base de TFicheReintegDeducISFormulaire : elle n'est ouverte qu'à travers elles"},
      {"TFicheReintegDeducISFormulaire", "classe de base de TFormISReintegDeduc2033B, TFormISReintegDeduc2058A : elle n'est ouverte qu'à travers elles"},
      {"TFormISEcranSaisieLigne2033B", "classe de base de TFormISEcranSaisie330, TFormISEcranSaisie350 : elle n'est ouverte qu'à travers elles"},
      {"TFormISEcranSaisieSomme", "classe de base de TFormISEcranSaisie342, TFormISEcranSaisieWL, TFormISEcranSaisieXF : elle n'est ouverte qu'à travers elles"},
      {"TFormISResultatFiscal", "classe de base de TFormISResultatFisc2035, TFormISResultatFisc2139B, TFormISResultatFisc2151, ... : elle n'est ouverte qu'à travers elles"},
      {"TFormIS_EcranSaisieSousCases", "classe de base de TFormIS_EcranSaisieXE, TFormIS_EcranSaisieXW : elle n'est ouverte qu'à travers elles"},
      // CET (local business taxes).
      {"TFormCET_EditionCVAE", "ne fait qu'imprimer : la récapitulation de la CVAE lit CET_CVAE et ses réglages, elle n'écrit rien"},
      {"TFormCetSelectEtabEdition", "choisit et imprime : la plage et le genre d'édition des établissements ne sont pas rangés"},
      {"TFormCET_EditionDegrevCFE_PlafVA", "ne fait qu'imprimer les montants des établissements, elle n'écrit rien"},
      {"TFormCET_EditionEtab", "ne fait qu'imprimer le récapitulatif des établissements"},
      {"TFormCET_EditionDetailEtab", "ne fait qu'imprimer le détail des établissements"},
      {"TFormCET_EditionDegrevAct", "ne fait qu'imprimer le dégrèvement pour réduction d'activité"},
      {"TFormCET_EditionDegrevTemp", "ne fait qu'imprimer le dégrèvement transitoire"},
      {"TFormCET_EditionPlafonVA", "ne fait qu'imprimer le plafonnement en fonction de la valeur ajoutée"},
      // Business and land taxes.
      {"TFormTP_ChoixEdition", "choisit et imprime : les lignes de l'édition vont dans la base temporaire seulement"},
      {"TFormEditionTaxeProfessionnelle", "ne fait qu'imprimer les lignes que la fenêtre de choix a faites"},
      // Corporate income tax: the print forms, which read the tables the forms fill and write no row.
      {"TFormEditionDetailISFeuille", "elle ne fait qu'imprimer : elle n'écrit aucune ligne"},
      {"TFormEditionDetailISFeuille2033B", "elle ne fait qu'imprimer : elle n'écrit aucune ligne"},
      {"TFormEditionDetailResultatFiscal", "elle ne fait qu'imprimer : elle n'écrit aucune ligne"},
      {"TFormEditionISCalcul_IS", "elle ne fait qu'imprimer : elle n'écrit aucune ligne"},
      {"TFormEditionISRecapPreviAcompte", "elle ne fait qu'imprimer : elle n'écrit aucune ligne"},
      {"TFormEditionSocMembres", "elle ne fait qu'imprimer : elle n'écrit aucune ligne"},
      {"TFormLiaisonExcel", "elle n'écrit aucune ligne : elle copie un classeur dans le dossier et lance la liaison avec le tableur, "
                            "ses regroupements calculés dans la base temporaire"},
      {"TFormSelectImmeubles", "choisit les immeubles d'une entité et rend leur liste à la fenêtre des entités, qui la range : "
                               "elle ne range rien"},
  };
  return g;
}

const bool EnregistreR9 = EnregistrerGroupe(GroupeR9);

}  // namespace
}  // namespace kel::fermetures
