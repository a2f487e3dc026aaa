// The year-end windows that store rows, opened on a filled dossier and closed as a user closes them without a
// change, by each way out the window has ("&Fermer" or "&Valider", Escape, the title bar): no table of the dossier's
// bases changes, row for row and value for value, and no question is asked. One row of the table a window: how its
// dossier is filled and how it is opened. A settings table left empty by the dossier may be given its row the first
// time (a settings row made on first use); every later closing changes nothing.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/TKELDAL.h"
#include "data/U_KELDAL.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "ui/KELModal.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/bank/ComplementBanque.h"
#include "yearend/bank/qt/F_ASCBCRecap.h"
#include "yearend/cet/qt/F_CETParam.h"
#include "yearend/periodic/qt/F_AsListeCharge.h"
#include "yearend/partners/qt/F_AR_AffectationResultat.h"
#include "yearend/partners/qt/F_ASCapitalSocial.h"
#include "yearend/fees/qt/F_AsDas2.h"
#include "yearend/leasing/qt/F_AsCreditBail.h"
#include "yearend/leasing/qt/F_AsListeCreditBail.h"
#include "yearend/loans/qt/F_AsEmprunt.h"
#include "yearend/loans/qt/F_AsListeEmprunt.h"
#include "yearend/payrolltax/qt/TGAPAssistant.h"
#include "yearend/vehicletaxes/qt/F_AsTvts.h"
#include "yearend/cet/qt/F_CET.h"
#include "yearend/payrolltax/qt/CSS_ContribSocialeSolidarite.h"
#include "yearend/payrolltax/qt/FC_FormationContinue.h"
#include "yearend/partners/qt/F_GestionAssocie.h"
#include "yearend/partners/qt/F_GestionImmeuble.h"
#include "yearend/partners/qt/F_ICCGestInt.h"
#include "yearend/framework/qt/F_ListeORITjrsAffiche.h"
#include "yearend/payrolltax/qt/EffortConstructionSaisie.h"
#include "yearend/payrolltax/qt/ApprentissageSaisie.h"
#include "yearend/fees/qt/F_AsDas2EDI.h"
#include "yearend/bankcharges/qt/F_AsAgiosAPayer.h"
#include "yearend/cet/qt/F_ParamCetTaxeAdd.h"
#include "yearend/corporatetax/qt/F_ISParamCompte.h"
#include "yearend/partners/qt/F_AR_Parametrage.h"
#include "yearend/partners/qt/F_ICCParamGeneral.h"
#include "yearend/payrolltax/qt/ApprentissageParametrage.h"
#include "yearend/payrolltax/qt/CSS_Parametrage.h"
#include "yearend/payrolltax/qt/EffortConstructionParametrage.h"
#include "yearend/payrolltax/qt/FC_Parametrage.h"
#include "yearend/payrolltax/qt/TGAPParametrage.h"
#include "yearend/doubtful/qt/F_GestionCreancesParamCompte.h"
#include "yearend/fees/qt/F_AsDas2Param.h"
#include "yearend/financialcharges/qt/F_AsFraisFinancier.h"
#include "yearend/invoices/qt/F_AsFactureEtAvoirParamCompte.h"
#include "yearend/leasing/qt/F_AsCreditBailParamCompte.h"
#include "yearend/loans/qt/F_EmpruntParamCompte.h"
#include "yearend/mixedcharges/qt/F_TCTransfertCharges.h"
#include "yearend/periodic/qt/F_AsChargeParamCompte.h"
#include "yearend/tic/qt/F_AsTIC.h"
#include "yearend/tvvi/qt/F_AsTVVISaisie.h"
#include "yearend/vehicletaxes/qt/F_AsParamTvts.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "yearend/corporatetax/qt/F_ISCalcul_IS.h"
#include "yearend/fees/Das2.h"
#include "yearend/fees/qt/F_AsDas2Saisie.h"
#include "yearend/mixedcharges/SaisieChargesMixtes.h"
#include "yearend/partners/AffectationResultat.h"
#include "yearend/partners/qt/F_Associe.h"
#include "yearend/partners/qt/F_DistribDividendeDetail.h"
#include "yearend/partners/qt/F_Immeuble.h"
#include "yearend/partners/qt/F_SaisieUsufruitier.h"
#include "yearend/partners/qt/tests/DossierAffectationTest.h"
#include "yearend/payrolltax/qt/F_TSAs.h"
#include "yearend/payrolltax/qt/F_TSParam.h"
#include "yearend/holdings/qt/F_VMP.h"
#include "yearend/holdings/qt/F_ValeurMobilierePlacement.h"
#include "yearend/periodic/qt/F_AsChargePeriodique.h"
#include "yearend/prepaid/qt/F_AsChargeConstateAvance.h"
#include "yearend/doubtful/qt/F_AsListeDouteux.h"
#include "yearend/spreadings/AboRepart.h"
#include "yearend/vehicletaxes/qt/F_AsSaisieTsvr.h"
#include "yearend/vehicletaxes/qt/F_AsSaisieTvts.h"
#include "yearend/vehicletaxes/tests/OutilsTestTVTS.h"
#include "yearend/spreadings/qt/F_AboRepartMasque.h"
#include "yearend/spreadings/qt/F_AboRepart_GenEcr.h"
#include "yearend/spreadings/qt/F_EditionAboRepart.h"
#include "yearend/spreadings/qt/F_SaisieAboRepart.h"

namespace kel {
namespace {

enum class TSortie { Bouton, Echap, BarreDeTitre };
const char* NomSortie(TSortie S) { return S == TSortie::Bouton ? "bouton" : S == TSortie::Echap ? "Echap" : "barre de titre"; }

struct TLigneFenetre {
  const char* Nom;
  const char* Bouton;  // the caption of its closing button
  std::function<void()> Remplir;
  // Opens the window modally; the window, once shown, is closed by the runner.
  std::function<void()> Ouvrir;
  // Set for a window whose rules store what it shows on every closing: why. Its first closing may write those rows;
  // every later one, the same figures, changes nothing.
  const char* EcritALaFermeture = nullptr;
};

void Compta(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }
void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
std::string D(int A, int M, int J) { return KELValSQLJet::Instance().LaDate(EncodeDate(A, M, J)); }

void ParametresRevision() {
  Compta("DELETE FROM COMPTE WHERE CPT_CODE IN (\"51200000\", \"40100000\", \"61300000\")");
  Compta("DELETE FROM JOURNAL WHERE JNL_CODE = \"OD\"");
  for (const char* c : {"51200000", "40100000", "61300000"})
    Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_ACT) VALUES (\"%s\", \"Compte %s\", FALSE, \"O\")", c, c));
  Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE(), DataModuleBDDCompta().TableJOURNAL()});
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
  p.FieldByName("PAR_REV_JNL").SetAsString("OD");
  p.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
  p.Post();
  DataModuleBDDCompta().MAJParametres();
}

// The corporate-tax rows of the firm and the dossier, and the turnover grouping the computation reads.
void CalculImpot() {
  ParametresRevision();
  KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM CALCUL_IMPOT");
  KELBdd::ExecuterSQL("DB_C_REVISION",
                      "INSERT INTO CALCUL_IMPOT (CALC_TX_CONTRIB, CALC_TX_REDUIT, CALC_TX_NORMAL_2022, CPT_IS, CPT_SUPP_IS, CPT_IMP_BEN) "
                      "VALUES ('3,3', '15', '25', '695', '696', '444')");
  Rev("DELETE FROM CALCUL_IMPOT");
  Rev("INSERT INTO CALCUL_IMPOT (CALC_TAUX, CALC_TAUX2, CALC_TAUX4, CALC_EXO_CS, CALC_ABAT) VALUES (3.3, 15, 25, 1, 0)");
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  KELBdd::DetruireTableTemp(temp, "TMP_REGROUP_IS");
  KELBdd::ExecuterSQL(temp, "CREATE TABLE TMP_REGROUP_IS (REG_CODE TEXT(255), N DOUBLE)");
  KELBdd::ExecuterSQL(temp, "INSERT INTO TMP_REGROUP_IS (REG_CODE, N) VALUES ('CA', 9000000)");
  DataModuleBDDCommun().RafraichirDBTemp();
  // The reduced-rate screen's groupings and the base at rate 4.
  TDataModuleBDDPlaq& p = DataModuleBDDPlaq();
  for (const char* c : {"58ISIIG", "58ISIIH", "58ISIII", "58ISIIJ", "58ISIIK", "65C14", "65C11", "65C12", "65T28"}) {
    KELBdd::ExecuterSQL(p.DatabaseC_PLAQVR(), "DELETE FROM REGROUPEMENT WHERE REG_CODE = " + test::L(c));
    KELBdd::ExecuterSQL(p.DatabaseC_PLAQVR(), "INSERT INTO REGROUPEMENT (REG_CODE, REG_FORMULE, REG_STAT, REG_LIB, REG_NON_CONVERT) VALUES (" +
                                                  test::L(c) + ", '0', '', " + test::L(c) + ", FALSE)");
  }
  KELBdd::RafraichirTables({p.TableRegroupementVR(), p.TableRegroupementPERS()});
  DataModuleBDDCommun().EnregDossier().DOS_REG_FISC = "RN";
  DataModuleBDDCommun().EnregDossier().DOS_GRP_TYPE = ' ';
}

// The salary tax of this year, the revision date at its end, on the dossier's own establishment, declared for March.
int32_t AnneeTS = 0;
void TaxeSalaires() {
  ParametresRevision();
  int m = 0, j = 0;
  DecodeDate(Now(), AnneeTS, m, j);
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(AnneeTS, 12, 31));
  p.Post();
  DataModuleBDDCompta().MAJParametres();
  KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM TS_PARAM");
  // The firm's scale of the year, every figure given.
  std::string colonnes = "TS_PARAM_ANNEE", valeurs = std::to_string(AnneeTS);
  for (const char* c : {"TRANCHE_1_ANNUEL", "TRANCHE_2_ANNUEL", "TRANCHE_1_TRIM", "TRANCHE_2_TRIM", "TRANCHE_1_MENS", "TRANCHE_2_MENS",
                        "DECOTE_BAS_ANNUEL", "DECOTE_HAUT_ANNUEL", "DECOTE_BAS_TRIM", "DECOTE_HAUT_TRIM", "DECOTE_BAS_MENS",
                        "DECOTE_HAUT_MENS", "FRANCHISE", "ABATTEMENT"}) {
    colonnes += std::string(", TS_PARAM_") + c;
    valeurs += ", '1000'";
  }
  for (int p = 10; p <= 20; ++p) {
    colonnes += Format(", TS_PARAM_POURCENT_%d", p);
    valeurs += ", '50'";
  }
  for (const char* c : {"TAUX_NORMAL", "TAUX_1", "TAUX_2", "TAUX_3", "TAUX_SPEC_1", "TAUX_SPEC_2"}) {
    colonnes += std::string(", TS_PARAM_") + c;
    valeurs += ", 4.25";
  }
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO TS_PARAM (" + colonnes + ") VALUES (" + valeurs + ")");
  for (const char* t : {"TS_PARAM", "TS_TAXE_SALARIE", "TS_SALARIE", "TS_TAXE_ETABLISSEMENT", "TS_ETABLISSEMENT", "TS_TAXE_DOSSIER"})
    Rev(Format("DELETE FROM %s", t));
  Rev("INSERT INTO TS_ETABLISSEMENT (TSE_ETA_CODE, TSE_ETA_LIB) VALUES (" + KELValSQLJet::Instance().Texte(CodeDossierEnCours()) +
      ", " + KELValSQLJet::Instance().Texte(Trim(NomDossier())) + ")");
  Rev(Format("INSERT INTO TS_TAXE_DOSSIER (TTD_HIST_DOS_ANNEE, TTD_MOIS) VALUES (%d, 3)", AnneeTS));
  Rev("INSERT INTO TS_PARAM (TS_PARAM_ANNEE, TS_PARAM_RYTHME_DECL) VALUES (0, '0')");
}

// One mixed charge, the telephone: 1000 on its origin account, 20 % of VAT.
int32_t ChargeMixte = 0;
void ChargesMixtes() {
  ParametresRevision();
  Rev("DELETE FROM TC_PARAM");
  Rev("DELETE FROM TRANSFERT_CHARGE");
  for (const char* c : {"62510000", "79100000", "44566000", "10800000"}) {
    Compta(Format("DELETE FROM COMPTE WHERE CPT_CODE = \"%s\"", c));
    Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte\", FALSE)", c));
  }
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  Rev("INSERT INTO TC_PARAM (TCP_CPT_EXP, TCP_TVA_DEDUC) VALUES (\"108\", \"44566\")");
  Compta("DELETE FROM LIGNE_ECRITURE WHERE ECR_CODE = 901");
  Compta("DELETE FROM ECRITURE WHERE ECR_CODE = 901");
  Compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (901, \"OD\", 2024, 6, \"ACH\")");
  Compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) VALUES (9010, 901, \"62510000\", 15, "
         "1000, 0)");
  ChargeMixte = AjouterChargeMixte("TELEPHONE");
  Rev(Format("UPDATE TRANSFERT_CHARGE SET TC_TYPE_CALCUL = 1, TC_CPT_ORI = \"62510000\", TC_POURCENTAGE = 30, TC_TX_TVA = 20, "
             "TC_CPT_CRE = \"79100000\" WHERE TC_CODE = %d",
             ChargeMixte));
}

// A supplier paid 500 in March, already a fees beneficiary.
void Honoraires() {
  ParametresRevision();
  for (const char* t : {"DAS2", "DAS2_DETAIL"}) Rev(Format("DELETE FROM %s", t));
  Compta("DELETE FROM JOURNAL WHERE JNL_CODE = \"BQ\"");
  Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"BQ\", \"Banque\", 3)");
  Compta("DELETE FROM COMPTE WHERE CPT_CODE = \"F0002\"");
  Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_CATEG) VALUES (\"F0002\", \"Martin\", FALSE, \"F\")");
  Compta("DELETE FROM TIERS WHERE TIER_CODE = 2");
  Compta("INSERT INTO TIERS (TIER_CODE, CPT_CODE, TIER_RS, TIER_PRENOM, TIER_PAYS) VALUES (2, \"F0002\", \"Martin\", \"Jean\", \"fr\")");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
  Compta("DELETE FROM LIGNE_ECRITURE WHERE ECR_CODE = 902");
  Compta("DELETE FROM ECRITURE WHERE ECR_CODE = 902");
  Compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (902, \"BQ\", 2024, 3)");
  Compta("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_LIB, LE_DEB_PIV, LE_CRE_PIV) VALUES (902, 9020, 1, "
         "\"F0002\", 10, \"Paiement\", 500, 0)");
  Rev("INSERT INTO DAS2 (TIER_CODE, TIER_COM, DAS2_AN_NAT, DAS2_IND_NAT, DAS2_RET_NAT) VALUES (2, \"\", \"Z\", \"Z\", \"Z\")");
}

// A subscription of 150 a month from November 2024 to February 2025 on the purchases journal, its schedule made.
void Abonnements() {
  ParametresRevision();
  Compta("DELETE FROM JOURNAL WHERE JNL_CODE = \"HA\"");
  Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"HA\", \"Achats\", 1)");
  for (const char* c : {"62600000", "48600000", "F0002"}) {
    Compta(Format("DELETE FROM COMPTE WHERE CPT_CODE = \"%s\"", c));
    Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
  }
  Compta("DELETE FROM TVA WHERE TVA_CODE = \"T20\"");
  Compta("INSERT INTO TVA (TVA_CODE, TVA_LIB, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) VALUES (\"T20\", \"Normal\", 20, "
         "\"44566000\", \"44571000\")");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE(), DataModuleBDDCompta().TableTVA()});
  TFicheAboRepart f;
  f.Code = "LOC";
  f.Lib = "Location";
  f.Tiers = "F0002";
  f.Type = tarAbonnement;
  f.Montant = Currency::DepuisEntier(150);
  f.Deb = EncodeDate(2024, 11, 1);
  f.Fin = EncodeDate(2025, 2, 28);
  f.Periodicite = tpaMensuelle;
  f.Jnl = "HA";
  TAboRepart::EcrireFiche(f);
  TAboRepart::AttenteCreationDetailSurTraitement("LOC");
  // Its first due date's template, copied to the others: closing the form asks for none.
  const std::vector<TEcheanceAbo> e = TAboRepart::LireEcheances("LOC");
  TLigneMasqueAbo l;
  l.ArdCode = e.front().ArdCode;
  l.CptDeb = "62600000";
  l.CodeTva = "T20";
  l.Montant = Currency::DepuisEntier(150);
  TAboRepart::AjouterLigneMasque(l);
  TAboRepart::AppliquerMasqueSuivantes(e.front().ArdCode);
}

// The allocation's settings with the decision of 30/04/2025, a legal reserve of 50 entered, two partners and a
// distribution of 1000 decided that day, its two lines.
void Affectation() {
  ParametresRevision();
  for (const char* t : {"AR_PARAM", "AFFECT_RESULTAT", "AFFECT_RESULTAT_DET"}) Rev(std::string("DELETE FROM ") + t);
  for (const char* t : {"LIGNE_DIVIDENDE", "DIVIDENDE", "ASSOCIE"}) Compta(std::string("DELETE FROM ") + t);
  const std::string decision = D(2025, 4, 30);
  Rev("INSERT INTO AR_PARAM (AR_DATE_ECR, AR_JNL, AR_RESULT_EX_BEN, AR_RESULT_EX_PER, AR_RAN_CRE, AR_RAN_DEB, AR_IMP_TAXE_ASS, "
      "AR_IMP_TAXE_ASS_2019) VALUES (" + decision + ", 'OD', '120', '129', '110', '119', '4421', '4421')");
  EcrireExtraComptableAR("AR_RESERVE_LEGAL", 0, false, 0, Currency::DepuisEntier(50));
  AjouterAffectResultat("AR4", "10610000", "Réserve légale", Currency::DepuisEntier(50));
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
  for (int a : {1, 2})
    Compta(Format("INSERT INTO ASSOCIE (ASS_CODE, ASS_RS, ASS_PRENOM, ASS_NUM_CPT, ASS_MORALE, ASS_NBPART, ASS_RETENU, ASS_RETENU_AUTRE, "
                  "ASS_PFU, ASS_PFU_ICC, ASS_EXO_CSG_CRDS, ASS_INFO_RSI, ASS_REP3165, ASS_NON_ASSOCIE) VALUES (%d, '%s', '%s', '4551000%d', "
                  "%s, %d, 0, 0, TRUE, FALSE, FALSE, 0, FALSE, FALSE)",
                  a, a == 1 ? "MARTIN" : "SOCIETE B", a == 1 ? "Jean" : "", a, a == 1 ? "FALSE" : "TRUE", a == 1 ? 40 : 60));
  Compta("INSERT INTO DIVIDENDE (DIV_CODE, DIV_DECISION, DIV_PAIEMENT, DIV_MONTANT, DIV_NBPART, DIV_PRVT_SOCIAUX) VALUES (1, " + decision +
         ", " + D(2025, 5, 15) + ", 1000, 100, 17.2)");
  for (int a : {1, 2})
    Compta(Format("INSERT INTO LIGNE_DIVIDENDE (LD_CODE, DIV_CODE, ASS_CODE, USU_CODE, LD_NBPART, LD_MT_SAISI, LD_MT_ICC, LD_MT_ICC_SAISI, "
                  "LD_MT_RSI, LD_MT_RSI_SAISI, LD_MT_ZERO, LD_ICC_ZERO, LD_RSI_ZERO, LD_ERR_CALC_RSI, ASS_INFO_RSI) VALUES (%d, 1, %d, 0, %d, 0, "
                  "0, 0, 0, 0, FALSE, FALSE, FALSE, FALSE, 0)",
                  a, a, a == 1 ? 40 : 60));
}

// A building of the dossier in Paris.
void Immeubles() {
  ParametresRevision();
  Compta("DELETE FROM IMMEUBLE");
  Compta("INSERT INTO IMMEUBLE (IMM_CODE, IMM_REF, IMM_NATV, IMM_CP, IMM_BUR, IMM_REF_CPT) VALUES (1, 1, \"12 rue X\", \"75001\", \"Paris\", 0)");
}

// The tariff of 2024, a private car in use from March and a lorry in the register.
void Vehicules() {
  ParametresRevision();
  for (const char* t : {"TVTS", "TVTS_PARAM"}) Rev(std::string("DELETE FROM ") + t);
  KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM PARAM_TARIF_TVTS");
  std::string colonnes = "TARIF_MIL, TARIF_PER_DEB, TARIF_PER_FIN", valeurs = "2024, 2024, 2024";
  for (const auto& [c, v] : test_tvts::MontantsTarif()) {
    colonnes += ", " + c;
    valeurs += ", " + KELValSQLJet::Instance().Reel(v);
  }
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO PARAM_TARIF_TVTS (" + colonnes + ") VALUES (" + valeurs + ")");
  Rev("INSERT INTO TVTS_PARAM (TVTS_PARAM_CHARGE, TVTS_PARAM_CHARGE_MARCHANDISE, TVTS_PARAM_APAYER) VALUES (\"6351\", \"6354\", \"4486\")");
  const KELValSQL& l = KELValSQLJet::Instance();
  std::string booleens;
  for (const char* b : {"TVTS_BICARBURANT", "TVTS_SALARIE", "TVTS_COMMUNAUTAIRE", "TVTS_NONTVS", "TVTS_WLTP", "TVTS_EXONERE",
                        "TVTS_SYS_SUSP_PNEU", "TVTS_RAIL_ROUTE", "TVTS_EST_PERIODE_USAGE", "TVTS_SUPERETHANOL", "TVTS_AFF_DIR", "TVTS_NONPOL"})
    booleens += std::string(", ") + b;
  std::string faux;
  for (int i = 0; i < 12; ++i) faux += ", " + l.Booleen(false);
  // The car's CO2 measured under WLTP: closing on a car without it asks whether to leave, as the window's rules say.
  Rev("INSERT INTO TVTS (TVTS_CODE, TVTS_IMMAT, TVTS_PUISSANCE, TVTS_CO2, TVTS_ENERGIE, TVTS_ENT1, TVTS_MARCHANDISE" + booleens +
      ") VALUES (1, 'VOITURE', 5, 100, 'E', " + D(2024, 3, 1) + ", " + l.Booleen(false) + faux + ")");
  Rev("UPDATE TVTS SET TVTS_WLTP = " + l.Booleen(true) + " WHERE TVTS_CODE = 1");
  Rev("INSERT INTO TVTS (TVTS_CODE, TVTS_IMMAT, TVTS_MARCHANDISE, TVTS_GENRE, TVTS_POIDS, TVTS_ESSIEUX, TVTS_ENT1, TVTS_DATE_PREMIER, "
      "TVTS_DATE_PREMIER_FRANCE" + booleens + ") VALUES (2, 'LOURD', " + l.Booleen(true) + ", 'I', 20, '3', " + D(2024, 1, 1) +
      ", " + D(2020, 6, 1) + ", " + D(2020, 6, 1) + faux + ")");
}

// The firm's settings of securities and a line of 100 shares bought for 1000, quoted 8, its allowance of 200 stored.
void Titres() {
  ParametresRevision();
  for (const char* t : {"LIGNE_VMP", "VMP", "VMP_PARAM"}) Rev(std::string("DELETE FROM ") + t);
  for (const char* npc : {"False", "True"})
    Rev(Format("INSERT INTO VMP_PARAM (VP_PROVISION, VP_DOTATION, VP_REPRISE, VP_PRODUIT, VP_CHARGE, VP_UTIL_NPC) VALUES "
               "(\"590\", \"6866\", \"7866\", \"767\", \"667\", \"%s\")",
               npc));
  for (const char* c : {"68660000", "59000000", "50300000"}) {
    Compta(Format("DELETE FROM COMPTE WHERE CPT_CODE = \"%s\"", c));
    Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
  }
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  // The card stores the provision it computes (closing, opening, allowance) each time it shows it: the dossier holds
  // those already.
  Rev("INSERT INTO VMP (VMP_CODE, VMP_CATEG, VMP_LIB, VMP_CPT, VMP_COURS, VMP_DOT_REP, VMP_PROV_CLOT, VMP_PROV_OUV, VMP_SELECT, VMP_DATE) "
      "VALUES (2, \"ACTIONS\", \"Actions\", \"50300000\", 8, 200, 200, 0, TRUE, " + D(2024, 3, 1) + ")");
  Rev("INSERT INTO LIGNE_VMP (VMP_CODE, LGN_VMP_DATE, LGN_VMP_MODE, LGN_VMP_MONTANT, LGN_VMP_QTE, LGN_VMP_TYPE) VALUES (2, " + D(2024, 3, 1) +
      ", \"A\", 1000, 100, \"S\")");
}

// The periodic items of the charges' list: a prepaid rent of 730 on 61300000, from 01/07/2024 to 30/06/2025.
void ChargesPeriodiques() {
  ParametresRevision();
  for (const char* t : {"CHARGE_LISTE", "CHARGE_PERIODIQUE"}) Rev(std::string("DELETE FROM ") + t);
  Compta("DELETE FROM BALANCE WHERE CPT_CODE = \"61300000\"");
  Compta("INSERT INTO BALANCE (CPT_CODE, BAL_REV) VALUES (\"61300000\", \"N\")");
  Rev("INSERT INTO CHARGE_LISTE (CPT_CODE, CLST_COCHER) VALUES (\"61300000\", TRUE)");
  // "&Valider" stores each dated item of the account anew, its generated flag set to False as its rules say: the
  // item holds that flag already.
  Rev("INSERT INTO CHARGE_PERIODIQUE (CPER_CODE, CPT_CODE, CPER_TYPE_CHARGE, LE_CODE, CPER_LIB, CPER_MT_SAISIE, CPER_DATE_DEB, "
      "CPER_DATE_FIN, CPER_CPT_REGUL, CPER_COCHER, CPER_GENERER) VALUES (1, \"61300000\", 0, -1, \"CCA - Loyer\", 730, " +
      D(2024, 7, 1) + ", " + D(2025, 6, 30) + ", \"48600000\", TRUE, FALSE)");
}

// A prepaid insurance of 100 on 61300000, half of it prepaid.
void ChargesConstateesAvance() {
  ParametresRevision();
  Rev("DELETE FROM CHARGE_CONSTATE_AVANCE");
  Compta("DELETE FROM BALANCE WHERE CPT_CODE = \"61300000\"");
  Compta("INSERT INTO BALANCE (CPT_CODE, BAL_REV, CYC_CODE) VALUES (\"61300000\", \"N\", \"F\")");
  Rev("INSERT INTO CHARGE_CONSTATE_AVANCE (CCA_LIB, CPT_CODE, CCA_MT_SAISIE, CCA_CPT_REGUL, CCA_MODE, CCA_POURCENTAGE, CCA_DIVIDENDE, "
      "CCA_DIVISEUR, CCA_COCHER, CCA_REV_NP1, LE_CODE) VALUES (\"Assurance\", \"61300000\", 100, \"48600000\", 0, 50, 0, 0, TRUE, "
      "FALSE, -1)");
}

// A doubtful customer, its invoice of 1 200 of May followed for 1 000 before tax.
void Creances() {
  ParametresRevision();
  for (const char* t : {"CREANCE", "LE_CREANCE", "CREANCE_PARAM_COMPTE"}) Rev(std::string("DELETE FROM ") + t);
  KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM CREANCE_PARAM_COMPTE");
  KELBdd::ExecuterSQL("DB_C_REVISION",
                      "INSERT INTO CREANCE_PARAM_COMPTE (CPC_CLIENT_DOUTEUX, CPC_PROVISION, CPC_PERTE, CPC_DOTATION, CPC_REPRISE, CPC_TVA) "
                      "VALUES (\"416\", \"491\", \"654\", \"6817\", \"7817\", \"44571\")");
  Compta("DELETE FROM JOURNAL WHERE JNL_CODE = \"VT\"");
  Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"VT\", \"Ventes\", 1)");
  for (const char* c : {"41100000", "41100003"}) Compta(Format("DELETE FROM COMPTE WHERE CPT_CODE = \"%s\"", c));
  Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"41100000\", \"Clients\", TRUE)");
  Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_CATEG, CPT_ACT, CPT_COMPTE_REF) VALUES (\"41100003\", \"Client 3\", FALSE, "
         "\"C\", \"O\", \"41100000\")");
  Compta("DELETE FROM TIERS WHERE TIER_CODE = 3");
  Compta("INSERT INTO TIERS (TIER_CODE, CPT_CODE, TIER_RS) VALUES (3, \"41100003\", \"Client 3\")");
  Compta("DELETE FROM BALANCE WHERE CPT_CODE = \"41100003\"");
  Compta("INSERT INTO BALANCE (CPT_CODE, BAL_REV) VALUES (\"41100003\", \"N\")");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
  Compta("DELETE FROM LIGNE_ECRITURE WHERE ECR_CODE = 903");
  Compta("DELETE FROM ECRITURE WHERE ECR_CODE = 903");
  Compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (903, \"VT\", 2024, 5, \"F9\")");
  Compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_LIB, LE_DEB_PIV, LE_CRE_PIV, LE_LET) VALUES (9030, 903, "
         "\"41100003\", 15, \"Facture 9\", 1200, 0, \"\")");
  Rev("INSERT INTO CREANCE (TIER_CODE, CRE_TYPE, CRE_TYPE_NM1) VALUES (3, 1, 0)");
  Rev("INSERT INTO LE_CREANCE (LE_CODE, TIER_CODE, LEC_CREANCE, LEC_MTT_HT) VALUES (9030, 3, TRUE, 1000)");
}

// A window shown modally as the program shows it.
template <typename T> void Modal() {
  T f;
  ExecuterModal(f);
}

// A loan of 10 000 in 12 monthly payments without interest, its instalment of 250 as the dossier holds it and the
// columns nobody filled left empty. Its schedule is stored: closing a loan without one builds it, as the form's rules
// say.
void Emprunts() {
  ParametresRevision();
  for (const char* t : {"EMPRUNT", "AMORTISSEMENT", "DEBLOCAGE", "REMBOURSEMENT", "SUSPENSION"}) Rev(std::string("DELETE FROM ") + t);
  Rev("INSERT INTO EMPRUNT (EMP_NUMERO, EMP_OBJET, CPT_CODE, EMP_QUAL_PRET, EMP_MONNAIE, EMP_MODE_CALC, EMP_PERIODICITE, "
      "EMP_MT_NOMINAL, EMP_MT_DEBLOC, EMP_DATE_DEBLOC, EMP_DATE_PREM_VERS, EMP_DUREE, EMP_JOUR_ECH, EMP_MT_VERS_CONST) VALUES "
      "('E1', 'Camion', '16410000', 0, 'E', 0, 0, 10000, 10000, " + D(2024, 1, 1) + ", " + D(2024, 2, 1) + ", 12, 1, 250)");
  Rev("INSERT INTO AMORTISSEMENT (AM_CODE, EMP_NUMERO, AM_NUMERO, AM_DATE, AM_TYPE, AM_MT_ECHEANCE) VALUES (1, 'E1', 1, " +
      D(2024, 2, 1) + ", 0, 250)");
}

// A leasing contract on an account without VAT code, its VAT not recoverable and a rate of 20 kept, a maintenance
// element without VAT rate, its schedule stored: closing a contract without one asks whether to build it, as the
// form's rules say.
void CreditsBail() {
  ParametresRevision();
  for (const char* t : {"CREDIT_BAIL", "CB_ECHEANCIER", "CB_AUTRE_ELEMENT", "CB_BIENS_DISTINCTS", "CB_PARAM_COMPTE"})
    Rev(std::string("DELETE FROM ") + t);
  Compta("DELETE FROM COMPTE WHERE CPT_CODE = \"61220000\"");
  Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"61220000\", \"Crédit-bail\", FALSE)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  Rev("INSERT INTO CREDIT_BAIL (CB_CODE, CB_TYPE_FINANCEMENT, CPT_CODE, CB_OBJET, CB_PERIODICITE, CB_DUREE, CB_JOUR_ECH, "
      "CB_TX_TVA, CB_TVA_RECUP, CB_COCHER, CB_MONNAIE, CB_DEUX_BIENS, CB_VOIT_TOUR, CB_DAA_ID, TVTS_CODE) VALUES ('CB1', 0, "
      "'61220000', 'Tracteur', 0, 12, 15, 20, FALSE, FALSE, 'E', FALSE, FALSE, -1, 0)");
  Rev("INSERT INTO CB_ECHEANCIER (CB_CODE, CBE_NUMERO, CBE_DATE, CBE_PER_DEB, CBE_PER_FIN, CBE_MT_LOYER, CBE_MT_ASSUR, "
      "CBE_MT_ELEM, CBE_MT_TVA_ELEM, CBE_MT_TVA_LOYER, CBE_TYPE) VALUES ('CB1', 1, " + D(2024, 3, 15) + ", " + D(2024, 3, 15) +
      ", " + D(2024, 4, 14) + ", 100, 0, 0, 0, 0, 0)");
  Rev("INSERT INTO CB_AUTRE_ELEMENT (CB_CODE, CBAE_LIBELLE, CPT_CODE, CBAE_MT_1, CBAE_MT_2) VALUES ('CB1', 'Entretien', "
      "'61550000', 10, 10)");
}

// The building of Paris with its accounts reference given: a building without one takes its rank at once, as the
// card's rules say.
void ImmeublesReference() {
  Immeubles();
  Compta("UPDATE IMMEUBLE SET IMM_REF_CPT = 1 WHERE IMM_CODE = 1");
}

// A partner's current account managed at 5 % with its movement of the year and the month's maximum rate: on a
// dossier without movements the window asks to recover them, as its rules say.
void InteretsComptesCourants() {
  ParametresRevision();
  for (const char* t : {"ICC_GESINT", "ICC_MVTS", "ICC_CAPSOC", "ICC_PARAM"}) Rev(std::string("DELETE FROM ") + t);
  for (const char* t : {"ICC_TAUXDEDMAX", "ICC_PARAM"}) KELBdd::ExecuterSQL("DB_C_REVISION", std::string("DELETE FROM ") + t);
  for (const char* c : {"45510000", "66150000", "76380000"}) {
    Compta(Format("DELETE FROM COMPTE WHERE CPT_CODE = \"%s\"", c));
    Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
  }
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO ICC_PARAM (ICC_PARAM_CRE, ICC_PARAM_DEB, ICC_PARAM_CPTASS, ICC_PARAM_NBJ) VALUES "
                                       "(\"66150000\", \"76380000\", \"455\", 360)");
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO ICC_TAUXDEDMAX (ICC_TMD_DATE, ICC_TMD_TAUX) VALUES (" + D(2024, 12, 31) + ", 6)");
  Rev("INSERT INTO ICC_GESINT (ICC_GI_CPT, ICC_GI_DIR, ICC_GI_TAUX) VALUES (\"45510000\", FALSE, 5)");
  Rev("INSERT INTO ICC_MVTS (ICC_GI_CPT, ICC_MVT_DATE, ICC_MVT_LIB, ICC_MVT_DEB, ICC_MVT_CRE) VALUES (\"45510000\", " + D(2024, 1, 1) +
      ", \"Apport\", 0, 3600)");
}

const std::vector<TLigneFenetre>& Fenetres() {
  static const std::vector<TLigneFenetre> f = {
      {"TFormCETParam", "&Fermer",
       [] {
         KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM CET_PARAM");
         KELBdd::ExecuterSQL("DB_C_REVISION",
                             "INSERT INTO CET_PARAM (CET_UTIL_NPC, CET_TAUX_PLAF, CET_TAUX_PLAF_DEPUIS_2021, CET_FRAIS_GESTION, "
                             "CET_PARAM_CPT_ACPT, CET_PARAM_IMPOT_TP) VALUES (FALSE, 3.5, 2, 1, '447', '6354')");
         Rev("DELETE FROM CET_PARAM");
         Rev("INSERT INTO CET_PARAM (CET_GESTION_TAXE_ADD, CET_GESTION_CONTRIB_COMPLEMENTAIRE, CET_TAUX_PLAF) VALUES (TRUE, FALSE, 4)");
       },
       [] {
         TFormCETParam f;
         f.ShowModal();
       }},
      {"TFormASCBCRecap", "&Fermer",
       [] {
         ParametresRevision();
         Rev("DELETE FROM CBC_SAISIE");
         TEnregDetailCBC e;
         e.CompteContrepartie = "40100000";
         e.Libelle = "Chèque 12";
         e.MtDeb = Currency::DepuisEntier(120);
         EnregistrerLigneCBC(0, "51200000", e);
       },
       [] {
         TFormASCBCRecap r;
         r.AfficherFeuille();
       }},
      {"TFormAsListeCharge", "&Fermer",
       [] {
         ParametresRevision();
         Compta("INSERT INTO BALANCE (CPT_CODE, BAL_REV) VALUES (\"61300000\", \"N\")");
         Rev("INSERT INTO CHARGE_LISTE (CPT_CODE, CLST_COCHER) VALUES (\"61300000\", TRUE)");
         Rev("INSERT INTO CHARGE_PERIODIQUE (CPER_CODE, CPT_CODE, CPER_TYPE_CHARGE, LE_CODE, CPER_LIB, CPER_MT_SAISIE, CPER_DATE_DEB, "
             "CPER_DATE_FIN, CPER_CPT_REGUL, CPER_COCHER) VALUES (1, \"61300000\", 0, -1, \"CCA - Loyer\", 730, " +
             D(2024, 7, 1) + ", " + D(2025, 6, 30) + ", \"48600000\", TRUE)");
       },
       [] {
         TFormAsListeCharge l;
         l.AfficherFeuille(tpCharge);
       }},
      // The settings windows on a dossier whose settings rows are still empty.
      {"TFormAsChargeParamCompte", nullptr, ParametresRevision, [] { TFormAsChargeParamCompte().ShowModal(); }},
      {"TFormAsCreditBailParamCompte", nullptr, ParametresRevision, [] { TFormAsCreditBailParamCompte::AfficherFeuille(tfCreditBail); }},
      {"TFormAsDas2Param", nullptr, ParametresRevision, [] { TFormAsDas2Param().ShowModal(); }},
      {"TFormAsEmpruntParamCompte", nullptr, ParametresRevision, [] { TFormAsEmpruntParamCompte().ShowModal(); }},
      {"TFormAsFactureEtAvoirParamCompte", nullptr, ParametresRevision, [] { TFormAsFactureEtAvoirParamCompte().ShowModal(); }},
      {"TFormAsParamTvts", nullptr, ParametresRevision, [] { TFormAsParamTvts().ShowModal(); }},
      {"TFormAsTICParam", nullptr, ParametresRevision, [] { TFormAsTICParam().ShowModal(); }},
      {"TFormAsTVVIParam", nullptr, ParametresRevision, [] { TFormAsTVVIParam().ShowModal(); }},
      {"TFormGestionCreancesParamCompte", nullptr, ParametresRevision, [] { TFormGestionCreancesParamCompte().ShowModal(); }},
      {"TFormTCParametrage", nullptr, ParametresRevision, [] { TFormTCParametrage().ShowModal(); }},
      {"TFormAsFraisFinancierParam", nullptr, ParametresRevision, [] { TFormAsFraisFinancierParam().AfficherFeuille(); }},
      {"TFormAsAgiosAPayerParam", nullptr, ParametresRevision, [] { Modal<TFormAsAgiosAPayerParam>(); }},
      {"TFormICCParamGeneral", nullptr, ParametresRevision, [] { Modal<TFormICCParamGeneral>(); }},
      {"TFormCSS_Parametrage", nullptr, ParametresRevision, [] { Modal<TFormCSS_Parametrage>(); }},
      {"TFormFC_Parametrage", nullptr, ParametresRevision, [] { Modal<TFormFC_Parametrage>(); }},
      {"TFormPECP_Parametrage", nullptr, ParametresRevision, [] { Modal<TFormPECP_Parametrage>(); }},
      {"TFormTAParametrage", nullptr, ParametresRevision, [] { Modal<TFormTAParametrage>(); }},
      {"TFormParamCetTaxeAdd", nullptr, ParametresRevision, [] { Modal<TFormParamCetTaxeAdd>(); }},
      {"TFormAsParamTgap", nullptr, ParametresRevision, [] { Modal<TFormAsParamTgap>(); }},
      {"TFormISParamCompte", nullptr, ParametresRevision, [] { Modal<TFormISParamCompte>(); }},
      {"TFormAR_Parametrage", nullptr, ParametresRevision, [] { Modal<TFormAR_Parametrage>(); }},
      {"TFormASCapitalSocial", nullptr, ParametresRevision, [] { TFormASCapitalSocial().AfficherFeuille(); }},
      {"TFormAsAgiosAPayer", nullptr, ParametresRevision, [] { TFormAsAgiosAPayer().AfficherFeuille(); }},
      {"TFormAsDas2", nullptr, ParametresRevision, [] { TFormAsDas2().AfficherFeuille(); }},
      {"TFormAsFraisFinancier", nullptr, ParametresRevision, [] { TFormAsFraisFinancier().AfficherFeuille(); }},
      {"TFormAsListeEmprunt", nullptr, ParametresRevision, [] { TFormAsListeEmprunt().AfficherFeuille(); }},
      {"TFormAsTIC", nullptr, ParametresRevision, [] { TFormAsTIC().AfficherFeuille(); }},
      {"TFormAsTVVISaisie", nullptr, ParametresRevision, [] { TFormAsTVVISaisie().AfficherFeuille(); }},
      {"TFormAsTgap", nullptr, ParametresRevision, [] { TFormAsTgap().AfficherFeuille(); }},
      {"TFormAsTvts", nullptr, ParametresRevision, [] { TFormAsTvts().ShowModal(); }},
      {"TFormCET", nullptr, ParametresRevision, [] { TFormCET().ShowModal(); }},
      {"TFormCSS_ContribSocialeSolidarite", nullptr, ParametresRevision, [] { TFormCSS_ContribSocialeSolidarite().AfficherFeuille(); }},
      {"TFormFC_FormationContinue", nullptr, ParametresRevision, [] { TFormFC_FormationContinue().AfficherFeuille(); }},
      {"TFormGestionAssocie", nullptr, ParametresRevision, [] { TFormGestionAssocie().AfficherFeuille(); }},
      {"TFormListeORITjrsAffiche", nullptr, ParametresRevision, [] { TFormListeORITjrsAffiche().ShowModal(); }},
      // The windows that store rows, each on a dossier holding what it shows.
      {"TFormISCalcul_IS", nullptr, CalculImpot,
       [] {
         TFormISCalcul_IS f;
         f.FMontantXN = Currency::DepuisEntier(100000);
         ExecuterModal(f);
       },
       // Closing stores the result it shows with the revision date, the base at rate 4 and, the revision date in
       // the exercise, the fiscal result and the gross tax: what the return and the entries read.
       "la fermeture enregistre le calcul affiché"},
      {"TFormTSAs", nullptr, TaxeSalaires, [] { TFormTSAs().ShowModal(); }},
      {"TFormTSParam", nullptr, TaxeSalaires, [] { TFormTSParam().AfficherFeuille(); }},
      {"TFormTCTransfertCharges", nullptr, ChargesMixtes, [] { TFormTCTransfertCharges().AfficherFeuille(); }},
      {"TFormTCSaisieTransfertCharges", nullptr, ChargesMixtes,
       [] { TFormTCSaisieTransfertCharges().AfficherFeuille(ChargeMixte, {ChargeMixte}, "Modification des charges mixtes"); }},
      {"TFormAsDas2Saisie", nullptr, Honoraires,
       [] {
         TDas2 d;
         d.Ouvrir();
         TFormAsDas2Saisie s(d);
         s.DatePerDeb = d.Perdeb();
         s.DatePerFin = d.Perfin();
         s.TierCode = 2;
         s.ShowModal();
       }},
      {"TFormSaisieAboRepart", nullptr, Abonnements,
       [] {
         TFormAboRepartMasque m;
         TFormAboRepart_GenEcr g;
         TFormEditionAboSuiviEcr e;
         TFormSaisieAboRepart f(m, g, e);
         f.AfficherFeuille("LOC", true);
       }},
      {"TFormAboRepartMasque", nullptr, Abonnements,
       [] {
         TFormAboRepartMasque m;
         m.FAppel = tarAbonnement;
         m.FCode = TAboRepart::LireEcheances("LOC").front().ArdCode;
         m.FCpt488X = "48600000";
         m.AfficherFeuille();
       }},
      {"TFormAR_AffectationResultat", nullptr, Affectation, [] { TFormAR_AffectationResultat().AfficherFeuille(); }},
      {"TFormDistribDividendeDetail", nullptr, Affectation, [] { TFormDistribDividendeDetail().AfficherFeuille(1, false); }},
      {"TFormAssocie", nullptr, Affectation, [] { TFormAssocie().AfficherFeuille(); }},
      {"TFormImmeuble", nullptr, Immeubles, [] { TFormImmeuble().AfficherFeuille(); }},
      {"TFormGestionUsufruitier", nullptr, Affectation, [] { TFormGestionUsufruitier().AfficherFeuille(); }},
      {"TFormAsSaisieTvts", nullptr, Vehicules, [] { TFormAsSaisieTvts().AfficherFeuille(); }},
      {"TFormAsSaisieTsvr", nullptr, Vehicules, [] { TFormAsSaisieTsvr().AfficherFeuille(); }},
      {"TFormValeurMobilierePlacement", nullptr, Titres, [] { TFormValeurMobilierePlacement().AfficherFeuille("ACTIONS", 2); }},
      {"TFormVMP", nullptr, Titres, [] { TFormVMP().AfficherFeuille(0, "", ""); }},
      {"TFormAsListeDouteux", nullptr, Creances, [] { TFormAsListeDouteux().AfficherFeuille("", false); }},
      {"TFormAsChargePeriodique", nullptr, ChargesPeriodiques, [] { TFormAsChargePeriodique().AfficherFeuille({"61300000"}, 0); }},
      {"TFormAsChargeConstateAvance", nullptr, ChargesConstateesAvance,
       [] { TFormAsChargeConstateAvance().AfficherFeuille(tcaChargeConstateAvance); }},
      // Fenêtres remises d'aplomb
      {"TFormAsEmprunt", nullptr, Emprunts, [] { TFormAsEmprunt().AfficherFeuille("E1"); }},
      {"TFormAsCreditBail", nullptr, CreditsBail, [] { TFormAsCreditBail(tfCreditBail).AfficherFeuille("CB1"); }},
      {"TFormGestionImmeuble", nullptr, ImmeublesReference, [] { TFormGestionImmeuble().AfficherFeuille(); }},
      // A building with a rank and no accounts reference takes its rank, stored as soon as it is shown.
      {"TFormGestionImmeuble", nullptr, Immeubles, [] { TFormGestionImmeuble().AfficherFeuille(); },
       "le rang devient la référence comptable de l'immeuble"},
      {"TFormICCGestInt", nullptr, InteretsComptesCourants, [] { TFormICCGestInt().AfficherFeuille(); }},
  };
  return f;
}

// Every row of every table of the dossier's bases, each table's rows sorted: what "no table changes" compares.
std::map<std::string, std::vector<std::string>> ContenuDesBases() {
  std::map<std::string, std::vector<std::string>> c;
  for (const char* alias : {"DB_D_COMPTA", "DB_D_REVISION"}) {
    TStringList tables;
    KELBdd::ObtenirBase(alias).Moteur()->ObtenirListeTables(tables);
    for (const std::string& t : tables) {
      std::vector<std::string> lignes = LignesRequete("SELECT * FROM " + t, alias);
      std::sort(lignes.begin(), lignes.end());
      c[std::string(alias) + "." + t] = std::move(lignes);
    }
  }
  return c;
}

// The dossier with the booklet bases the allocation, the corporate tax and the partners' windows read.
class FermeturesFenetres : public test::TDossierAffectationTest {
protected:
  void SetUp() override {
    test::TDossierAffectationTest::SetUp();
    if (!Ouvert()) return;
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
  }
  void TearDown() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    test::RetirerFenetresQt();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrCancel);
};

TEST_P(FermeturesFenetres, FermeesSansChangementNiQuestion) {
  ASSERT_TRUE(Ouvert());
  for (const TLigneFenetre& l : Fenetres()) {
    SCOPED_TRACE(l.Nom);
    l.Remplir();
    for (TSortie s : {TSortie::Bouton, TSortie::Echap, TSortie::BarreDeTitre}) {
      SCOPED_TRACE(NomSortie(s));
      const auto avant = ContenuDesBases();
      Reponses->Messages.clear();
      bool vue = false;
      test::QuandModal([&](QWidget* w) {
        vue = true;
        auto* dialogue = qobject_cast<QDialog*>(w);
        if (s == TSortie::Bouton) {
          // The row's button, else the first of the usual closing captions the window shows.
          QPushButton* b = nullptr;
          std::vector<const char*> libelles{"&Fermer", "&Valider", "&OK", "&Ok", "OK", "Fermer", "Valider"};
          if (l.Bouton) libelles = {l.Bouton};
          for (const char* t : libelles)
            for (QPushButton* p : w->findChildren<QPushButton*>())
              if (!b && p->text() == QString::fromUtf8(t) && p->isVisible()) b = p;
          ASSERT_NE(b, nullptr) << (l.Bouton ? l.Bouton : "&Fermer");
          QTest::mouseClick(b, Qt::LeftButton);
        } else if (s == TSortie::Echap) {
          QTest::keyClick(w, Qt::Key_Escape);
        } else {
          w->close();
        }
        if (w->isVisible() && dialogue) dialogue->done(mrCancel);
        // A window that refuses every way out is a fault of its own; closed past its rules, the table goes on.
        if (w->isVisible() && dialogue) {
          ADD_FAILURE() << "fenêtre restée ouverte";
          dialogue->QDialog::done(mrCancel);
        }
      });
      try {
        l.Ouvrir();
      } catch (const std::exception& e) {
        ADD_FAILURE() << l.Nom << " : " << e.what();
      }
      EXPECT_TRUE(vue);
      EXPECT_EQ(Reponses->Messages, std::vector<std::string>{});
      const auto apres = ContenuDesBases();
      for (const auto& [table, lignes] : avant) {
        auto it = apres.find(table);
        ASSERT_NE(it, apres.end()) << table;
        // A settings window makes the dossier's row of its table the first time it is used, as its rules say; an
        // empty table given its row then is no change. From then on the table stays as it is.
        if (s == TSortie::Bouton && lignes.empty() && it->second.size() == 1) continue;
        if (s == TSortie::Bouton && l.EcritALaFermeture) continue;
        EXPECT_EQ(it->second, lignes) << table;
      }
    }
  }
}

// The amount edits of those windows typed as a user types them: "1500,50" and "1500.50" (the keypad's point) both
// store 1 500,50; a letter after the figure is refused or filtered, and the stored amount stays.
struct TLigneMontant {
  const char* Fenetre;
  const char* Edit;  // the edit's object name
  std::function<void()> Remplir;
  std::function<void()> Ouvrir;
  const char* Requete;  // the stored amount, read in the dossier's revision base
  const char* Initial;  // as the dossier holds it before
  const char* Attendu = "1500,5";  // 1 500,50 stored
};

const std::vector<TLigneMontant>& Montants() {
  static const std::vector<TLigneMontant> m = {
      // The corporate-tax amounts are whole euros, rounded half up: 1 500,50 is stored 1 501.
      {"TFormISCalcul_IS", "EditMonnaieAbattement", CalculImpot,
       [] {
         TFormISCalcul_IS f;
         f.FMontantXN = Currency::DepuisEntier(100000);
         ExecuterModal(f);
       },
       "SELECT CALC_ABAT FROM CALCUL_IMPOT", "0", "1501"},
      // Row 1's base, an amount edit without cents of its own filter.
      {"TFormISCalcul_IS", "EditMonnaieBase1",
       [] {
         CalculImpot();
         Rev("UPDATE CALCUL_IMPOT SET CALC_BASE1 = 0");
       },
       [] {
         TFormISCalcul_IS f;
         f.FMontantXN = Currency::DepuisEntier(100000);
         ExecuterModal(f);
       },
       "SELECT CALC_BASE1 FROM CALCUL_IMPOT", "0", "1501"},
      {"TFormAsDas2Saisie", "EditAvantage",
       [] {
         Honoraires();
         Rev("UPDATE DAS2 SET DAS2_AN_NAT = \"T\", DAS2_AN_MT = 30 WHERE TIER_CODE = 2");
       },
       [] {
         TDas2 d;
         d.Ouvrir();
         TFormAsDas2Saisie s(d);
         s.DatePerDeb = d.Perdeb();
         s.DatePerFin = d.Perfin();
         s.TierCode = 2;
         s.ShowModal();
       },
       "SELECT DAS2_AN_MT FROM DAS2 WHERE TIER_CODE = 2", "30"},
      {"TFormValeurMobilierePlacement", "EditMonnaieProvOuv", Titres,
       [] { TFormValeurMobilierePlacement().AfficherFeuille("ACTIONS", 2); }, "SELECT VMP_PROV_OUV FROM VMP WHERE VMP_CODE = 2", "0"},
      // The leasing contract's initial deposit, its VAT recoverable at the rate it holds.
      {"TFormAsCreditBail", "EditDepotInit",
       [] {
         CreditsBail();
         Rev("UPDATE CREDIT_BAIL SET CB_DEPOT_INIT = 100, CB_TVA_RECUP = TRUE");
       },
       [] { TFormAsCreditBail(tfCreditBail).AfficherFeuille("CB1"); }, "SELECT CB_DEPOT_INIT FROM CREDIT_BAIL", "100"},
      // The loan's guarantee, no characteristic of its schedule.
      {"TFormAsEmprunt", "EditMtGarantie",
       [] {
         Emprunts();
         Rev("UPDATE EMPRUNT SET EMP_MT_GARANTIE = 100");
       },
       [] { TFormAsEmprunt().AfficherFeuille("E1"); }, "SELECT EMP_MT_GARANTIE FROM EMPRUNT", "100"},
  };
  return m;
}

TEST_P(FermeturesFenetres, MontantsTapes) {
  ASSERT_TRUE(Ouvert());
  for (const TLigneMontant& l : Montants()) {
    SCOPED_TRACE(std::string(l.Fenetre) + "." + l.Edit);
    for (const char* tape : {"1500,50", "1500.50", "a"}) {
      SCOPED_TRACE(tape);
      l.Remplir();
      ASSERT_EQ(LignesRequete(l.Requete, "DB_D_REVISION"), std::vector<std::string>{l.Initial});
      const bool lettre = std::string(tape) == "a";
      Reponses->Messages.clear();
      bool vue = false;
      test::QuandModal([&](QWidget* w) {
        vue = true;
        auto* e = w->findChild<QLineEdit*>(l.Edit);
        // The window active, as the user's: leaving the edit is what stores it.
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        if (e != nullptr) {
          e->setFocus();
          // A figure typed over the amount; a letter typed after it.
          if (lettre) QTest::keyClick(e, Qt::Key_End);
          else e->selectAll();
          QTest::keyClicks(e, tape);
          QTest::keyClick(e, Qt::Key_Tab);
        } else {
          ADD_FAILURE() << "pas de zone " << l.Edit;
        }
        QPushButton* b = nullptr;
        for (const char* t : {"&Fermer", "&Valider", "&OK", "OK"})
          for (QPushButton* p : w->findChildren<QPushButton*>())
            if (!b && p->text() == QString::fromUtf8(t) && p->isVisible()) b = p;
        if (b != nullptr) QTest::mouseClick(b, Qt::LeftButton);
        if (auto* d = qobject_cast<QDialog*>(w); d && w->isVisible()) {
          ADD_FAILURE() << "fenêtre restée ouverte";
          d->QDialog::done(mrCancel);
        }
      });
      l.Ouvrir();
      EXPECT_TRUE(vue);
      EXPECT_EQ(LignesRequete(l.Requete, "DB_D_REVISION"), std::vector<std::string>{lettre ? l.Initial : l.Attendu});
      if (!lettre) EXPECT_EQ(Reponses->Messages, std::vector<std::string>{});
    }
  }
}

KEL_INSTANCIER_MAGASINS(FermeturesFenetres);

}  // namespace
}  // namespace kel
