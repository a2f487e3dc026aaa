// The filled dossier of the closing tests of the year-end windows: what each window's dossier holds, every row of
// the dossier's bases for the comparisons, and the fixture that answers the questions and runs modal windows.
#pragma once

#include <QApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "data/KELBdd.h"
#include "data/TKELDAL.h"
#include "data/U_KELDAL.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "ui/KELModal.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/mixedcharges/SaisieChargesMixtes.h"
#include "yearend/partners/AffectationResultat.h"
#include "yearend/partners/qt/tests/DossierAffectationTest.h"
#include "yearend/spreadings/AboRepart.h"
#include "yearend/vehicletaxes/tests/OutilsTestTVTS.h"

namespace kel::fermetures {

inline void Compta(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }
inline void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
inline std::string D(int A, int M, int J) { return KELValSQLJet::Instance().LaDate(EncodeDate(A, M, J)); }

inline void ParametresRevision() {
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
inline void CalculImpot() {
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
inline int32_t AnneeTS = 0;
inline void TaxeSalaires() {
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
inline int32_t ChargeMixte = 0;
inline void ChargesMixtes() {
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
inline void Honoraires() {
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
inline void Abonnements() {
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
inline void Affectation() {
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
inline void Immeubles() {
  ParametresRevision();
  Compta("DELETE FROM IMMEUBLE");
  Compta("INSERT INTO IMMEUBLE (IMM_CODE, IMM_REF, IMM_NATV, IMM_CP, IMM_BUR, IMM_REF_CPT) VALUES (1, 1, \"12 rue X\", \"75001\", \"Paris\", 0)");
}

// The tariff of 2024, a private car in use from March and a lorry in the register.
inline void Vehicules() {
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
  // The car's CO2 measured under WLTP; the car has no first registration date, so closing asks nothing of the flag.
  Rev("INSERT INTO TVTS (TVTS_CODE, TVTS_IMMAT, TVTS_PUISSANCE, TVTS_CO2, TVTS_ENERGIE, TVTS_ENT1, TVTS_MARCHANDISE" + booleens +
      ") VALUES (1, 'VOITURE', 5, 100, 'E', " + D(2024, 3, 1) + ", " + l.Booleen(false) + faux + ")");
  Rev("UPDATE TVTS SET TVTS_WLTP = " + l.Booleen(true) + " WHERE TVTS_CODE = 1");
  Rev("INSERT INTO TVTS (TVTS_CODE, TVTS_IMMAT, TVTS_MARCHANDISE, TVTS_GENRE, TVTS_POIDS, TVTS_ESSIEUX, TVTS_ENT1, TVTS_DATE_PREMIER, "
      "TVTS_DATE_PREMIER_FRANCE" + booleens + ") VALUES (2, 'LOURD', " + l.Booleen(true) + ", 'I', 20, '3', " + D(2024, 1, 1) +
      ", " + D(2020, 6, 1) + ", " + D(2020, 6, 1) + faux + ")");
}

// The firm's settings of securities and a line of 100 shares bought for 1000, quoted 8, its allowance of 200 stored.
inline void Titres() {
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
inline void ChargesPeriodiques() {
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
inline void ChargesConstateesAvance() {
  ParametresRevision();
  Rev("DELETE FROM CHARGE_CONSTATE_AVANCE");
  Compta("DELETE FROM BALANCE WHERE CPT_CODE = \"61300000\"");
  Compta("INSERT INTO BALANCE (CPT_CODE, BAL_REV, CYC_CODE) VALUES (\"61300000\", \"N\", \"F\")");
  Rev("INSERT INTO CHARGE_CONSTATE_AVANCE (CCA_LIB, CPT_CODE, CCA_MT_SAISIE, CCA_CPT_REGUL, CCA_MODE, CCA_POURCENTAGE, CCA_DIVIDENDE, "
      "CCA_DIVISEUR, CCA_COCHER, CCA_REV_NP1, LE_CODE) VALUES (\"Assurance\", \"61300000\", 100, \"48600000\", 0, 50, 0, 0, TRUE, "
      "FALSE, -1)");
}

// A doubtful customer, its invoice of 1 200 of May followed for 1 000 before tax.
inline void Creances() {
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

// Every row of every table of the dossier's bases, each table's rows sorted: what "no table changes" compares.
inline std::map<std::string, std::vector<std::string>> ContenuDesBases() {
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

}  // namespace kel::fermetures
