// The filled dossier of the closing tests of the year-end windows: what each window's dossier holds, every row of
// the dossier's bases for the comparisons, and the fixture that answers the questions and runs modal windows.
#pragma once

#include <QApplication>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "data/KELBdd.h"
#include "data/TKELDAL.h"
#include "data/U_KELTable.h"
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
#include "dossier/ModulesAnnexes.h"
#include "revision/guide/GuideRevision.h"
#include "revision/guide/qt/F_TraitementGuideRev.h"
#include "revision/qt/F_SelectionChapitre.h"
#include "yearend/bankcharges/AgiosAPayer.h"
#include "yearend/fees/Das2.h"
#include "yearend/fees/qt/F_AsDas2Saisie.h"
#include "yearend/leasing/CreditBail.h"
#include "yearend/partners/FeuillePresenceAG.h"
#include "yearend/payrolltax/qt/ApprentissageSaisie.h"
#include "yearend/payrolltax/qt/EffortConstructionSaisie.h"
#include "yearend/spreadings/qt/F_AboRepartMasque.h"

namespace kel::fermetures {

inline void Compta(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }
inline void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
inline void Cabinet(const std::string& Sql) { KELBdd::ExecuterSQL("DB_C_REVISION", Sql); }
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

// Interest of 50 to pay on an overdraft, its accounts given.
inline void Agios() {
  ParametresRevision();
  Rev("DELETE FROM AGIOS");
  for (const char* c : {"66160000", "46860000", "44566000"}) {
    Compta(Format("DELETE FROM COMPTE WHERE CPT_CODE = \"%s\"", c));
    Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
  }
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  TAgio a = NouvelAgio(taInteret, "66160000", "Découvert", Currency::DepuisEntier(50), Currency());
  a.CptDeb = "46860000";
  a.CptTVA = "44566000";
  EnregistrerAgio(a);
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

// The firm's and the dossier's business-tax settings.
inline void ParametresCET() {
  ParametresRevision();
  Cabinet("DELETE FROM CET_PARAM");
  Cabinet("INSERT INTO CET_PARAM (CET_UTIL_NPC, CET_TAUX_PLAF, CET_TAUX_PLAF_DEPUIS_2021, CET_FRAIS_GESTION, CET_PARAM_CPT_ACPT, "
          "CET_PARAM_IMPOT_TP) VALUES (FALSE, 3.5, 2, 1, '447', '6354')");
  Rev("DELETE FROM CET_PARAM");
  Rev("INSERT INTO CET_PARAM (CET_GESTION_TAXE_ADD, CET_GESTION_CONTRIB_COMPLEMENTAIRE, CET_TAUX_PLAF) VALUES (TRUE, FALSE, 4)");
}

// The tab holding a field of the window brought to the front, as the user clicks it.
inline void MontrerChamp(QWidget* Fenetre, const char* Nom) {
  QWidget* w = Fenetre->findChild<QWidget*>(Nom);
  for (QWidget* p = w; p != nullptr && p != Fenetre; p = p->parentWidget())
    if (auto* pile = qobject_cast<QStackedWidget*>(p->parentWidget()))
      if (auto* onglets = qobject_cast<QTabWidget*>(pile->parentWidget())) onglets->setCurrentWidget(p);
}

// A window shown modally as the program shows it.
template <typename T> void Modal() {
  T f;
  ExecuterModal(f);
}



// A customer account with its text note, its follow-up and its client note, its ledger printed with its unlettered
// lines only.
inline void NotesCompte() {
  ParametresRevision();
  Compta("DELETE FROM NOTES_COMPTE");
  Compta("DELETE FROM COMPTE WHERE CPT_CODE = \"C0001\"");
  Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_NOTE_IMPGL, CPT_NOTE_LET, CPT_LETTRABLE) VALUES (\"C0001\", \"Client Un\", "
         "FALSE, TRUE, TRUE, \"O\")");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  Compta("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_TYP, NC_EXE, NC_NOTE, NC_COL, NC_DATE) VALUES (1, \"C0001\", 0, 0, "
         "\"Relancer le client\", \"JD\", " + D(2024, 12, 1) + ")");
  Compta("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_TYP, NC_EXE, NC_NOTE, NC_COL, NC_DATE) VALUES (2, \"C0001\", 3, 0, "
         "\"Relance de mai\", \"JD\", " + D(2024, 5, 2) + ")");
  Compta("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_TYP, NC_EXE, NC_NOTE, NC_COL, NC_DATE) VALUES (3, \"C0001\", 2, 0, "
         "\"Client fidèle\", \"JD\", " + D(2024, 5, 3) + ")");
}

// A partner's current account with two movements of 2024, the share capital with two lines.
inline void InteretsComptesCourants() {
  ParametresRevision();
  for (const char* t : {"ICC_MVTS", "ICC_CAPSOC"}) Rev(std::string("DELETE FROM ") + t);
  Rev("INSERT INTO ICC_MVTS (ICC_GI_CPT, ICC_MVT_DATE, ICC_MVT_LIB, ICC_MVT_DEB, ICC_MVT_CRE) VALUES (\"45510000\", " + D(2024, 3, 1) +
      ", \"Apport\", 0, 1000)");
  Rev("INSERT INTO ICC_MVTS (ICC_GI_CPT, ICC_MVT_DATE, ICC_MVT_LIB, ICC_MVT_DEB, ICC_MVT_CRE) VALUES (\"45510000\", " + D(2024, 6, 1) +
      ", \"Retrait\", 250, 0)");
  Rev("INSERT INTO ICC_CAPSOC (ICC_CS_DATE, ICC_CS_AUG, ICC_CS_DIM, ICC_CS_LIB) VALUES (" + D(2024, 1, 1) + ", 1000, 0, 400)");
  Rev("INSERT INTO ICC_CAPSOC (ICC_CS_DATE, ICC_CS_AUG, ICC_CS_DIM, ICC_CS_LIB) VALUES (" + D(2024, 6, 1) + ", 0, 0, 600)");
}

// The maximum deductible rates of the firm, two months of 2024.
inline void TauxMaxiDeductibles() {
  ParametresRevision();
  Cabinet("DELETE FROM ICC_TAUXDEDMAX");
  Cabinet("INSERT INTO ICC_TAUXDEDMAX (ICC_TMD_DATE, ICC_TMD_TAUX) VALUES (" + D(2024, 1, 31) + ", 5.5)");
  Cabinet("INSERT INTO ICC_TAUXDEDMAX (ICC_TMD_DATE, ICC_TMD_TAUX) VALUES (" + D(2024, 2, 29) + ", 5.25)");
}

// The 2072 entries: the professional addresses of page 2, the usufruct holder of page 12 with its birth date.
inline void Adresses2072() {
  ParametresRevision();
  Compta("DELETE FROM EXTRA_COMPTABLE WHERE EC_CODE LIKE '72CA%'");
  for (const auto& [c, l] : {std::pair{"72CA81°002COMPNOM", "Cabinet X"}, {"72CA81°002COMPCP", "75001"}, {"72CA21°012UNOM", "Durand"},
                             {"72CA21°012UPRE", "Léa"}, {"72CA21°012USIR", "123456789"}})
    Compta(Format("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB) VALUES ('%s', 0, '%s')", c, l));
  Compta(Format("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB, EC_V0) VALUES ('72CA21°012UNAIDT', 0, '', %d)",
                static_cast<int>(EncodeDate(1980, 1, 2))));
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
}

// The partners of the allocation, the meeting's foot text already stored.
inline void FeuillePresence() {
  Affectation();
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_FP_TEXTE").SetAsString(TexteDefautFeuillePresence);
  p.Post();
}

// A third party enjoying a building, and an interposed entity.
inline void TiersEtEntites() {
  ParametresRevision();
  for (const char* t : {"TIERS_JG", "ENTITE"}) Compta(std::string("DELETE FROM ") + t);
  Compta("INSERT INTO TIERS_JG (TJG_RS, TJG_PRENOM, TJG_MORALE, TJG_NUMV, TJG_NATV, TJG_CP, TJG_BUR) VALUES (\"Durand\", \"Paul\", FALSE, "
         "3, \"rue A\", \"69003\", \"LYON\")");
  Compta("INSERT INTO ENTITE (ENT_CODE, ENT_REF, ENT_RS, ENT_TITRE, ENT_NATV, ENT_CP, ENT_VILLE) VALUES (1, 1, 'SCI 1', 'SCI', 'rue', "
         "'69003', 'LYON')");
}

// The main establishment and a depot.
inline void EtablissementsCET() {
  ParametresRevision();
  Rev("DELETE FROM CET_ETABLISSEMENT");
  Rev("INSERT INTO CET_ETABLISSEMENT (CET_CODE_ETAB, CET_RS_ETAB, CET_POSTAL, CET_BUREAU, CET_CFE_ROLE_N, CET_CFE_PRORATISE_N) VALUES "
      "('#DOS', 'Siège', '75001', 'PARIS', 1200, 12)");
  Rev("INSERT INTO CET_ETABLISSEMENT (CET_CODE_ETAB, CET_RS_ETAB, CET_POSTAL, CET_BUREAU, CET_CFE_ROLE_N, CET_CFE_PRORATISE_N) VALUES "
      "('A1', 'Dépôt', '69003', 'LYON', 300, 6)");
}

// The business tax settings and two establishments.
inline void TaxePro() {
  ParametresRevision();
  for (const char* t : {"TP_PARAM", "TAXE_PRO"}) Rev(std::string("DELETE FROM ") + t);
  Rev("INSERT INTO TP_PARAM (TPP_CHG_PAY, TPP_CHG_AVA, TPP_RAC_CHG, TPP_DOS_PAIE) VALUES (\"4486\", \"486\", \"6351\", " +
      KELValSQLJet::Instance().Texte(CodeDossierEnCours()) + ")");
  for (const char* e : {"#DOS", "B"})
    Rev(Format("INSERT INTO TAXE_PRO (TP_ETA_CODE, TP_TYPE, TP_ETA_RS, TP_CPT_CHG, TP_PRORATA, TP_MT_N, TP_DEJ_PAY_N, TP_MT_N_1, "
               "TP_ACOMPTE, TP_DEJ_PAY_N_1) VALUES (\"%s\", \"P\", \"Etab %s\", \"\", 12, 1200, 900, 0, 0, 0)",
               e, e));
}

// The firm's tariffs of the pollution tax, the rates of the solidarity contribution, the motives of doubtful
// receivables.
inline void TarifsDuCabinet() {
  ParametresRevision();
  for (const char* t : {"PARAM_TARIF_TGAP_AUTRE", "PARAM_TARIF_TGAP_DND", "CSS_TAUX", "CREANCE_MOTIF"}) Cabinet(std::string("DELETE FROM ") + t);
  Cabinet("INSERT INTO PARAM_TARIF_TGAP_AUTRE (TTA_MIL, TTA_LESS_INF_5) VALUES (2024, 2.5)");
  Cabinet("INSERT INTO PARAM_TARIF_TGAP_DND (TTD_MIL, TTD_RDIS_METRO_AUTO, TTD_RDITT_SC_AUTRE) VALUES (2024, 65, 12)");
  Cabinet("INSERT INTO CSS_TAUX (CT_MILLESIME, CT_TAUX, CT_ABATTEMENT) VALUES (2016, 0.16, 19000000)");
  Cabinet("INSERT INTO CSS_TAUX (CT_MILLESIME, CT_TAUX, CT_ABATTEMENT) VALUES (2017, 0.16, 19000000)");
  Cabinet("INSERT INTO CREANCE_MOTIF (CRM_NUMERO, CRM_LIB) VALUES (1, 'Litige')");
  Cabinet("INSERT INTO CREANCE_MOTIF (CRM_NUMERO, CRM_LIB) VALUES (2, 'Redressement judiciaire')");
}

// A customer in credit of 100 at the revision date, already listed with the label typed for it.
inline void AvancesEtAcomptes() {
  ParametresRevision();
  Rev("DELETE FROM AVANCE_ET_ACOMPTE");
  Compta("DELETE FROM JOURNAL WHERE JNL_CODE = \"BQ\"");
  Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"BQ\", \"Banque\", 3)");
  Compta("DELETE FROM COMPTE WHERE CPT_CODE = \"CALPHA\"");
  Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_CATEG) VALUES (\"CALPHA\", \"Client Alpha\", FALSE, \"C\")");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
  Compta("DELETE FROM LIGNE_ECRITURE WHERE ECR_CODE = 904");
  Compta("DELETE FROM ECRITURE WHERE ECR_CODE = 904");
  Compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (904, \"BQ\", 2024, 6, \"R\")");
  Compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) VALUES (9040, 904, \"CALPHA\", 10, 0, "
         "100)");
  Rev("INSERT INTO AVANCE_ET_ACOMPTE (CPT_CODE, CPT_LIB, AVA_LIB, AVA_SOLDE, AVA_TRANSFERT) VALUES (\"CALPHA\", \"Client Alpha\", "
      "\"Acompte commande 12\", -100, TRUE)");
}

// Two vehicle charges of 2024 on 6251, the first one's analysis ticked in N.
inline void AnalyseChargesTVTS() {
  ParametresRevision();
  Rev("DELETE FROM ORI_ANA_CPT_CHG WHERE ORC_CODE_ORI = \"ORI_RTVT\"");
  Compta("DELETE FROM LIGNE_ECRITURE WHERE CPT_CODE LIKE \"6251%\"");
  for (int e : {905, 906}) {
    Compta(Format("DELETE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d", e));
    Compta(Format("DELETE FROM ECRITURE WHERE ECR_CODE = %d", e));
    Compta(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (%d, \"OD\", 2024, 4, \"FAC\")", e));
    Compta(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) VALUES (%d, %d, \"62510000\", 5, "
                  "%d, 0)",
                  e * 10, e, e - 800));
    Rev(Format("INSERT INTO ORI_ANA_CPT_CHG (ORC_CODE_ORI, ORC_LE_CODE, ORC_N_1, ORC_N, ORC_NP1, ORC_REV_NP1) VALUES (\"ORI_RTVT\", %d, "
               "FALSE, %s, FALSE, FALSE)",
               e * 10, e == 905 ? "TRUE" : "FALSE"));
  }
}

// The invoices to receive: their account settings, their nature and a line of 100 before tax.
inline void FacturesAParvenir() {
  ParametresRevision();
  for (const char* t : {"FAC_ECRITURE", "FAC_PARAM_COMPTE", "FAC_NATURE_ECRITURE_VERS2"}) Rev(std::string("DELETE FROM ") + t);
  for (const char* c : {"60610000", "44586000", "40810000"}) {
    Compta(Format("DELETE FROM COMPTE WHERE CPT_CODE = \"%s\"", c));
    Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
  }
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  Rev("INSERT INTO FAC_PARAM_COMPTE (FPC_TTC_FA_NON_PARV, FPC_TVA_FA_NON_PARV, FPC_TTC_SOM_FOUR, FPC_TVA_SOM_FOUR) VALUES "
      "(\"4081\", \"44586\", \"401\", \"44586\")");
  Rev("INSERT INTO FAC_NATURE_ECRITURE_VERS2 (NE_CODE_NATURE, NE_TAUX_TVA) VALUES (\"FAR\", 20)");
  Rev("INSERT INTO FAC_ECRITURE (EA_CODE_NATURE, FAC_CPT_HT, FAC_CPT_TVA, FAC_CPT_TTC, FAC_MT_HT, FAC_MT_TVA, FAC_MT_TTC, FAC_TX_TVA, "
      "FAC_LIB_ECR, FAC_LIB_TIERS, FAC_TRANSFERT, FAC_REV_NP1, ECR_CODE, LE_CODE, FAC_MT_HT_NM1, FAC_MONNAIE) VALUES (\"FAR\", "
      "\"60610000\", \"44586000\", \"40810000\", 100, 20, 120, 20, \"Facture\", \"Tiers\", TRUE, FALSE, 0, 0, 0, \"E\")");
}

// A leasing contract ticked, its rent of 100 due on 5/3/2024.
inline void CreditsBail() {
  ParametresRevision();
  for (const char* t : {"CB_ECHEANCIER", "CREDIT_BAIL"}) Rev(std::string("DELETE FROM ") + t);
  const KELValSQL& v = KELValSQLJet::Instance();
  Rev(Format("INSERT INTO CREDIT_BAIL (CB_CODE, CB_TYPE_FINANCEMENT, CPT_CODE, CB_ORG, CB_OBJET, CB_COCHER, CB_MONNAIE, CB_DEUX_BIENS, "
             "CB_VOIT_TOUR) VALUES (\"CB1\", %d, \"6122\", \"Banque\", \"Machine\", TRUE, \"E\", FALSE, FALSE)",
             static_cast<int>(tfCreditBail)));
  Rev("INSERT INTO CB_ECHEANCIER (CB_CODE, CBE_NUMERO, CBE_DATE, CBE_PER_DEB, CBE_PER_FIN, CBE_MT_LOYER, CBE_MT_ASSUR, CBE_MT_ELEM, "
      "CBE_MT_TVA_ELEM, CBE_MT_TVA_LOYER, CBE_TYPE) VALUES (\"CB1\", 1, " + v.LaDate(EncodeDate(2024, 3, 5)) + ", " +
      v.LaDate(EncodeDate(2024, 3, 5)) + ", " + v.LaDate(EncodeDate(2024, 4, 4)) + ", 100, 0, 0, 0, 0, 0)");
}

// The dossier heading a tax group: an entered member and a member dossier of the firm, which is in the firm's
// dossiers for the time of one opening only.
inline void GroupeFiscal() {
  ParametresRevision();
  const std::string dos = KELValSQLJet::Instance().Texte(CodeDossierEnCours());
  for (const char* t : {"DETAIL_SOC_MEMBRE", "LISTE_SOCIETE_MEMBRE"}) Compta(std::string("DELETE FROM ") + t);
  Compta("INSERT INTO LISTE_SOCIETE_MEMBRE (DOS_CODE, LSM_TRI, DOS_RS, DOS_SIREN, DOS_NIC) VALUES ('$$$$', 'Z', 'Saisie SA', '222222222', "
         "'00022')");
  Compta("INSERT INTO LISTE_SOCIETE_MEMBRE (DOS_CODE, LSM_TRI, DOS_RS) VALUES ('M1', 'B', 'Fille')");
  Compta("INSERT INTO LISTE_SOCIETE_MEMBRE (DOS_CODE, LSM_TRI, DOS_RS) VALUES (" + dos + ", 'A', 'Mère')");
}

// The revision guide's bases open and the dossier of a status the guide knows, for the time of one run: both put
// back afterwards.
inline void AvecGuideRevision(const std::function<void()>& Faire) {
  const KELValSQL& v = KELValSQLJet::Instance();
  const std::string dos = v.Texte(CodeDossierEnCours());
  const std::string statut = LignesRequete("SELECT STA_CODE FROM DOSSIER WHERE DOS_CODE = " + dos, "DB_C_COMMUN").at(0);
  KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE DOSSIER SET STA_CODE = 'SARL' WHERE DOS_CODE = " + dos);
  DataModuleBDDGuideRev().OuvrirCommun();
  DataModuleBDDGuideRev().OuvrirDossier(false);
  const auto remettre = [&] {
    DataModuleBDDGuideRev().FermerDossier();
    DataModuleBDDGuideRev().FermerCommun();
    KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE DOSSIER SET STA_CODE = " + v.Texte(statut) + " WHERE DOS_CODE = " + dos);
  };
  try {
    Faire();
  } catch (...) {
    remettre();
    throw;
  }
  remettre();
}
inline int32_t QuestionGuide = 0;
// The guide of the exercise generated from chapter A: its first question answered "not applicable", the second one
// not answered.
inline void GuideRevision() {
  ParametresRevision();
  AvecGuideRevision([] {
    for (const char* base : {"DB_C_GRPERS", "DB_C_GRVR"})
      for (const char* t : {"QUESTION_LETTRE", "QUESTION", "CHAPITRE"}) KELBdd::ExecuterSQL(base, std::string("DELETE FROM ") + t);
    for (const char* t : {"DOCUMENT_QUESTION", "GUIDE_REVISION", "GENERATION"}) Rev(std::string("DELETE FROM ") + t);
    KELBdd::ExecuterSQL("DB_C_GRVR", "INSERT INTO CHAPITRE (CHA_CODE, CHA_LIB) VALUES ('A', 'Chapitre A')");
    for (const char* q : {"Q1", "Q2"})
      KELBdd::ExecuterSQL("DB_C_GRVR", Format("INSERT INTO QUESTION (CHA_CODE, QUE_CODE, QUE_NCO, QUE_NBS, QUE_CA, QUE_OSU1) VALUES ('A', "
                                              "'%s', 5, 0, 0, '')",
                                              q));
    TFormTraitementGuideRev f;
    test::QuandModalDe<TFormSelectionChapitre>([](TFormSelectionChapitre& s) {
      s.GridChapitres->setCurrentCell(0, 1, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      QTest::keyClick(s.GridChapitres, Qt::Key_Space);
      s.BitBtnOk->click();
    });
    f.AfficherFeuille(false);
    QuestionGuide = std::stoi(LignesRequete("SELECT MAX(GR_CODE) FROM GUIDE_REVISION WHERE QUE_CODE = 'Q1'", "DB_D_REVISION").at(0));
    f.AppelQuestionGuide(QuestionGuide, 'S', false);
  });
}

// A loan of 10 000 in 12 monthly payments without interest, its instalment of 250 as the dossier holds it and the
// columns nobody filled left empty. Its schedule is stored: closing a loan without one builds it, as the form's rules
// say.
inline void Emprunts() {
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
inline void ContratCreditBail() {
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

// The contract of two distinct assets, its assets' labels given at their columns' width by the filling (the
// fixed-asset import writes them uncut), without schedule: closing asks whether to build one.
inline void ContratDeuxBiens() {
  ContratCreditBail();
  Rev("DELETE FROM CB_ECHEANCIER");
  Rev("UPDATE CREDIT_BAIL SET CB_DEUX_BIENS = TRUE WHERE CB_CODE = 'CB1'");
  Rev("INSERT INTO CB_BIENS_DISTINCTS (CB_CODE, CBBD_LIBELLE_1, CBBD_LIBELLE_2, CBBD_MT_ORG_2, CBBD_MT_RACHAT_2) VALUES ('CB1', "
      "'Tracteur', 'Remorque', 5000, 500)");
}
// The same contract, its schedule stored, without its second-asset row yet: showing it adds the row.
inline void ContratDeuxBiensSansLigne() {
  ContratCreditBail();
  Rev("UPDATE CREDIT_BAIL SET CB_DEUX_BIENS = TRUE WHERE CB_CODE = 'CB1'");
}
inline const char* const QuestionSansEcheancierCB = "Il n'y a pas d'échéancier pour ce crédit-bail.\rVoulez-vous en calculer un ?";

// The building of Paris with its accounts reference given: a building without one takes its rank at once, as the
// card's rules say.
inline void ImmeublesReference() {
  Immeubles();
  Compta("UPDATE IMMEUBLE SET IMM_REF_CPT = 1 WHERE IMM_CODE = 1");
}

// A partner's current account managed at 5 % with its movement of the year and the month's maximum rate: on a
// dossier without movements the window asks to recover them, as its rules say.
inline void ComptesCourantsGeres() {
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

// The continuing training of the year: its rates, bases of 200 000, amounts due, VAT and paid entered.
inline void FormationContinue() {
  ParametresRevision();
  for (const char* t : {"FC_PARAM", "FORMATION_CONTINUE"}) Rev(std::string("DELETE FROM ") + t);
  Rev("INSERT INTO FC_PARAM (FCP_TX_N, FCP_CIF_N, FCP_TX_TVA_N, FCP_ABAT_N, FCP_LIB_N, FCP_TVA_GEN_ECR, FCP_TVA_GEN_ECR_CIF) VALUES (1, "
      "0.2, 20, '2', '1', '1', '0')");
  Rev("INSERT INTO FORMATION_CONTINUE (FC_FPC_N, FC_CIF_N, FC_DEP_LIB_N, FC_MT_DU_N, FC_MT_TVA_N, FC_PAYER_N, FC_ORGANISME_N) VALUES "
      "(200000, 200000, 10, 100, 20, 50, 'OPCO')");
}

// The apprenticeship tax and the construction effort of the year: the firm's rates, the amounts entered. Their
// amount edits refuse a text that is no amount on leaving, with its message, and keep the stored amount.
inline void Apprentissage() {
  ParametresRevision();
  Cabinet("DELETE FROM TA_PARAM");
  Cabinet("INSERT INTO TA_PARAM (TAP_TX_DEP_N, TAP_TX_EXECP_N, TAP_RAC_CHG) VALUES (0.5, 0.44, '6312')");
  for (const char* t : {"TA_PARAM", "TAXE_APPRENTISSAGE"}) Rev(std::string("DELETE FROM ") + t);
  Rev("INSERT INTO TAXE_APPRENTISSAGE (TA_SAL_VER_TS_N, TA_SAL_VER_EXECP_N, TA_DEDUC_TS_N, TA_DEDUC_EXECP_N, TA_MT_DU_N, TA_PAYER_N, "
      "TA_AUT_ORG_N) VALUES (10000, 2000, 30, 10, 60, 50, 5)");
}
inline void EffortConstruction() {
  ParametresRevision();
  Cabinet("DELETE FROM PEC_PARAM");
  Cabinet("INSERT INTO PEC_PARAM (PEC_TX19_N, PEC_TX89_N, PEC_RAC_CHG) VALUES (0.5, 0.5, '6334')");
  for (const char* t : {"PEC_PARAM", "PEC_TAUX", "EFFORT_CONSTRUCTION"}) Rev(std::string("DELETE FROM ") + t);
  Rev("INSERT INTO PEC_TAUX (PEC_ABAT_N) VALUES (1)");
  Rev("INSERT INTO EFFORT_CONSTRUCTION (PEC_BASE_19_N, PEC_BASE_89_N, PEC_MT_DU_N, PEC_PAYER_N) VALUES (10000, 80000, 300, 50)");
}

// The solidarity contribution of the year: the firm's rate, the contribution entered and the amount paid.
inline void ContributionSolidarite() {
  ParametresRevision();
  Cabinet("DELETE FROM CSS_TAUX");
  Cabinet("INSERT INTO CSS_TAUX (CT_MILLESIME, CT_TAUX, CT_ABATTEMENT) VALUES (2024, 0.16, 19000000)");
  for (const char* t : {"CSS_PARAM", "CONTRIB_SOC_SOLID"}) Rev(std::string("DELETE FROM ") + t);
  Rev("INSERT INTO CSS_PARAM (CSSP_CPT_DEDUC) VALUES (\"609\")");
  Rev("INSERT INTO CONTRIB_SOC_SOLID (CSS_MT_CONT_N, CSS_PAYER_N) VALUES (300, 50)");
}

// The salary tax of the year, the dossier's establishment given to it with its turnover of last year.
inline void EtablissementTaxeSalaires() {
  TaxeSalaires();
  Rev(Format("INSERT INTO TS_TAXE_ETABLISSEMENT (TTE_CODE, TTE_ANNEE, TTE_SECTEUR, TSE_ETA_CODE, TTE_CA_NM1, TTE_CA_NON_ASSUJETTI_NM1) "
             "VALUES ('1', %d, '0', ",
             AnneeTS) +
      KELValSQLJet::Instance().Texte(CodeDossierEnCours()) + ", '1000', '0')");
}

// The fees entry of the beneficiary, shown as the list shows it.
inline void SaisieHonoraires() {
  TDas2 d;
  d.Ouvrir();
  TFormAsDas2Saisie s(d);
  s.DatePerDeb = d.Perdeb();
  s.DatePerFin = d.Perfin();
  s.TierCode = 2;
  s.ShowModal();
}

// The first line of a window's list made current and its change command clicked.
inline void ModifierLaLigne(QWidget* W, const char* Grille, const char* Bouton) {
  auto* g = W->findChild<QTableWidget*>(Grille);
  ASSERT_NE(g, nullptr) << Grille;
  (void)QTest::qWaitFor([&] { return g->rowCount() > 0; });
  ASSERT_GT(g->rowCount(), 0) << Grille;
  g->setCurrentCell(0, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  QPushButton* b = nullptr;
  for (QPushButton* p : W->findChildren<QPushButton*>())
    if (!b && (p->objectName() == QString::fromUtf8(Bouton) || p->text() == QString::fromUtf8(Bouton)) && p->isVisible()) b = p;
  ASSERT_NE(b, nullptr) << Bouton;
  QTest::mouseClick(b, Qt::LeftButton);
}

// A stock account followed with its depreciation, its closings of 700 and 600 already entered.
inline void Stocks() {
  ParametresRevision();
  for (const char* t : {"STOCK_PARAM", "STOCK_SAISIE", "STOCK_DETAIL", "STOCK_CONFIG"}) Rev(std::string("DELETE FROM ") + t);
  Compta("DELETE FROM BALANCE WHERE CPT_CODE = \"31000000\"");
  Compta("INSERT INTO BALANCE (CPT_CODE, BAL_DEB_N, BAL_CRE_N) VALUES (\"31000000\", 700, 0)");
  Rev("INSERT INTO STOCK_PARAM (CPT_CODE, STO_VAR, STO_PROV, STO_DOT, STO_REP, STO_TYPE_PROV) VALUES (\"31000000\", \"60310000\", "
      "\"39100000\", \"68173100\", \"78173100\", \"A\")");
  Rev("INSERT INTO STOCK_SAISIE (CPT_CODE, MT_N, MT_NM1, MT_NP1, SS_DETAIL_N, SS_DETAIL_NP1) VALUES (\"31000000\", 700, 600, 0, FALSE, "
      "FALSE)");
}

// The CVAE of the dossier: its amounts of the three years entered.
inline void Cvae() {
  ParametresRevision();
  Rev("DELETE FROM CET_CVAE");
  Rev("INSERT INTO CET_CVAE (CVAE_VA_N2, CVAE_CFE_N1, CVAE_REDUC_SUPP_N1, CVAE_ACOMPTE_VER_N1) VALUES (100, 10, 5, 20)");
}
// The window's "CVAE" tab chosen.
inline void PageCVAE(QWidget* W) {
  auto* t = W->findChild<QTabBar*>("TabControlCFE");
  ASSERT_NE(t, nullptr);
  t->setCurrentIndex(1);
}

inline void OuvrirApprentissage() { TFormTASaisieTaxeApprentissage().AfficherFeuille(); }
inline void OuvrirEffortConstruction() { TFormPECP_PartEmpEffortConst().AfficherFeuille(); }

// The bases of the corporate-tax instalments entered for the two previous exercises.
inline void BasesAcomptes() {
  ParametresRevision();
  Compta("DELETE FROM EXTRA_COMPTABLE WHERE EC_CODE LIKE 'ORIIS%'");
  Compta("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB, EC_V1, EC_V2) VALUES ('ORIISTR', 0, '', 1000, 2000)");
  Compta("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB, EC_V1, EC_V2) VALUES ('ORIISTN', 0, '', 3000, 4000)");
  for (const auto& [c, l] : {std::pair{"ORIISDATEDEBNM1", "01/01/2023"}, {"ORIISDATEFINNM1", "31/12/2023"}, {"ORIISDATEDEBNM2", "01/01/2022"},
                             {"ORIISDATEFINNM2", "31/12/2022"}})
    Compta(Format("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB) VALUES ('%s', 0, '%s')", c, l));
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
}

// The TGAP provision of 2024: 1 000 over 12 months.
inline void ProvisionTGAP() {
  ParametresRevision();
  for (const char* t : {"TGAP_CERFA", "TGAP_PROVISION"}) Rev(std::string("DELETE FROM ") + t);
  Rev("INSERT INTO TGAP_PROVISION (TGAP_PROV_CODE, TGAP_PROV_TOTAL, TGAP_PROV_NB_MOIS, TGAP_PROV_PRORAT) VALUES (2024, 1000, '12', 1000)");
}

// The template of the subscription's first due date.
inline void OuvrirMasqueAbonnement() {
  TFormAboRepartMasque m;
  m.FAppel = tarAbonnement;
  m.FCode = TAboRepart::LireEcheances("LOC").front().ArdCode;
  m.FCpt488X = "48600000";
  m.AfficherFeuille();
}

// An employee's remuneration payable: 100 of bonuses.
inline void RemunerationsAPayer() {
  ParametresRevision();
  for (const char* t : {"REM_CATEG_SAL", "REM_A_PAYER_SAL", "REM_CATEG"}) Rev(std::string("DELETE FROM ") + t);
  Rev("INSERT INTO REM_CATEG (REM_CODE_CATEG, REM_LIBELLE) VALUES ('P', 'Primes')");
  Rev("INSERT INTO REM_A_PAYER_SAL (REM_CODE_SAL, REM_NOM_SAL, REM_PRENOM_SAL, REM_TAUX_CS, REM_TAUX_CF) VALUES ('001', 'DUPONT', 'Jean', 40, "
      "10)");
  Rev("INSERT INTO REM_CATEG_SAL (REM_COMPTEUR, REM_CODE_SAL, REM_CATEGORIE, REM_MONTANT) VALUES (1, '001', 'P', 100)");
}

// The cash control by journal: a cash journal on 53000000, its maximum movement and balance set.
inline void ControleCaisse() {
  ParametresRevision();
  for (const char* t : {"CTRL_CAISSE"}) Rev(std::string("DELETE FROM ") + t);
  Compta("DELETE FROM COMPTE WHERE CPT_CODE = \"53000000\"");
  Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"53000000\", \"Caisse\", FALSE)");
  Compta("DELETE FROM JOURNAL WHERE JNL_CODE = \"CA\"");
  Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_CF0) VALUES (\"CA\", \"Caisse\", 3, \"53000000\")");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
  Rev("INSERT INTO CTRL_CAISSE (JNL_CODE, CTRL_CAIS_VIR, CTRL_CAIS_MVTMAX, CTRL_CAIS_SLDMAX) VALUES ('CA', '', 1000, 5000)");
}

// Closing after a recomputation or a change asks whether to make the entry.
inline const char* const QuestionFC = "Des modifications ont été apportées.\r\nVoulez-vous créer l'écriture ?";

// The dossier with the booklet bases the allocation, the corporate tax and the partners' windows read.
class FermeturesFenetres : public test::TDossierAffectationTest {
protected:
  FermeturesFenetres() = default;
  explicit FermeturesFenetres(TAppli Applis) : test::TDossierAffectationTest(Applis) {}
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
