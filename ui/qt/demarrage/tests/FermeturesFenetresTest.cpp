// The year-end windows that store rows, opened on a filled dossier and closed as a user closes them without a
// change, by each way out the window has ("&Fermer" or "&Valider", Escape, the title bar): no table of the dossier's
// bases changes, row for row and value for value, and no question is asked. One row of the table a window: how its
// dossier is filled and how it is opened. A settings table left empty by the dossier may be given its row the first
// time (a settings row made on first use); every later closing changes nothing.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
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
#include "ui/qt/demarrage/tests/FermeturesFenetres.h"
#include "yearend/bank/ComplementBanque.h"
#include "yearend/bank/qt/F_ASCBCRecap.h"
#include "yearend/cashcontrol/qt/F_AsCtrlCaisse.h"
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
#include "yearend/workinprogress/qt/F_ASTravauxEnCours.h"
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
#include "yearend/bankcharges/AgiosAPayer.h"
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
#include "yearend/corporatetax/qt/F_ISGestionBaseAcompte.h"
#include "yearend/fees/Das2.h"
#include "yearend/fees/qt/F_AsDas2Saisie.h"
#include "yearend/mixedcharges/SaisieChargesMixtes.h"
#include "yearend/partners/AffectationResultat.h"
#include "yearend/partners/qt/F_Associe.h"
#include "yearend/partners/qt/F_DistribDividendeDetail.h"
#include "yearend/partners/qt/F_Immeuble.h"
#include "yearend/partners/qt/F_SaisieUsufruitier.h"
#include "yearend/partners/qt/tests/DossierAffectationTest.h"
#include "yearend/payrollassistants/qt/F_ASRemunAPayer.h"
#include "yearend/payrolltax/qt/F_TSAs.h"
#include "yearend/payrolltax/qt/F_TSParam.h"
#include "yearend/holdings/qt/F_VMP.h"
#include "yearend/holdings/qt/F_ValeurMobilierePlacement.h"
#include "yearend/periodic/qt/F_AsChargePeriodique.h"
#include "yearend/prepaid/qt/F_AsChargeConstateAvance.h"
#include "yearend/prepaid/qt/F_AsChargeConstateAvanceSaisie.h"
#include "yearend/periodic/qt/F_AsChargePeriodiqueSaisie.h"
#include "yearend/prepaid/ChargeConstateAvance.h"
#include "yearend/doubtful/Creances.h"
#include "yearend/doubtful/qt/F_AsListeDouteux.h"
#include "yearend/doubtful/qt/F_GestionCreancesClients.h"
#include "yearend/spreadings/AboRepart.h"
#include "yearend/stocks/qt/F_ASDetailStocks.h"
#include "yearend/stocks/qt/F_ASSaisieStocks.h"
#include "yearend/vehicletaxes/qt/F_AsSaisieTsvr.h"
#include "yearend/vehicletaxes/qt/F_AsSaisieTvts.h"
#include "yearend/vehicletaxes/tests/OutilsTestTVTS.h"
#include "yearend/spreadings/qt/F_AboRepartMasque.h"
#include "yearend/spreadings/qt/F_AboRepart_GenEcr.h"
#include "yearend/spreadings/qt/F_EditionAboRepart.h"
#include "yearend/spreadings/qt/F_SaisieAboRepart.h"
#include "revision/qt/F_NotesCompte.h"
#include "yearend/cet/qt/F_CET_Etablissement.h"
#include "yearend/doubtful/qt/F_AsAvanceEtAcompte.h"
#include "yearend/doubtful/qt/F_AsGestionMotifCreanceClient.h"
#include "yearend/holdings/qt/F_VMP_Parametrage.h"
#include "yearend/partners/FeuillePresenceAG.h"
#include "yearend/partners/qt/F_FeuillePresenceAG.h"
#include "yearend/partners/qt/F_GestionTiersJG.h"
#include "yearend/partners/qt/F_ICCSaisieCapSoc.h"
#include "yearend/partners/qt/F_ICCSaisieMVTS.h"
#include "yearend/partners/qt/F_ICCTauxMaxiDeduc.h"
#include "yearend/partners/qt/F_Saisie2072Adr.h"
#include "yearend/payrolltax/qt/CSS_Parametrage.h"
#include "yearend/payrolltax/qt/TGAPTarifs.h"
#include "yearend/taxepro/qt/F_TP_TaxePro.h"
#include "yearend/tvvi/qt/F_GestionEntite.h"
#include "yearend/vehicletaxes/qt/F_AsTarifTvts.h"
#include "yearend/framework/qt/F_ORI_AnaCptCharge.h"
#include "yearend/invoices/qt/F_AsFactureEtAvoir.h"
#include "yearend/corporatetax/qt/F_GestSocMembres.h"
#include "dossier/ModulesAnnexes.h"
#include "revision/guide/GuideRevision.h"
#include "revision/guide/qt/F_TraitementGuideRev.h"
#include "revision/qt/F_SelectionChapitre.h"

namespace kel {
namespace {

using namespace fermetures;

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
  // Set for a window whose rules ask a question on every opening: that question, answered otherwise than Yes.
  const char* QuestionALOuverture = nullptr;
};

// A window shown modally as the program shows it.
template <typename T> void Modal() {
  T f;
  ExecuterModal(f);
}

// A window over tables of the firm, shared by its dossiers: those tables read row for row around its opening as
// the dossier's are.
void SansChangementAuCabinet(std::initializer_list<const char*> Tables, const std::function<void()>& Ouvrir) {
  const auto lire = [&] {
    std::map<std::string, std::vector<std::string>> c;
    for (const char* t : Tables) {
      std::vector<std::string> l = LignesRequete(std::string("SELECT * FROM ") + t, "DB_C_REVISION");
      std::sort(l.begin(), l.end());
      c[t] = std::move(l);
    }
    return c;
  };
  const auto avant = lire();
  Ouvrir();
  EXPECT_EQ(lire(), avant) << "tables du cabinet";
}
void Cabinet(const std::string& Sql) { KELBdd::ExecuterSQL("DB_C_REVISION", Sql); }

// A customer account with its text note, its follow-up and its client note, its ledger printed with its unlettered
// lines only.
void NotesCompte() {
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
void InteretsComptesCourants() {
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
void TauxMaxiDeductibles() {
  ParametresRevision();
  Cabinet("DELETE FROM ICC_TAUXDEDMAX");
  Cabinet("INSERT INTO ICC_TAUXDEDMAX (ICC_TMD_DATE, ICC_TMD_TAUX) VALUES (" + D(2024, 1, 31) + ", 5.5)");
  Cabinet("INSERT INTO ICC_TAUXDEDMAX (ICC_TMD_DATE, ICC_TMD_TAUX) VALUES (" + D(2024, 2, 29) + ", 5.25)");
}

// The 2072 entries: the professional addresses of page 2, the usufruct holder of page 12 with its birth date.
void Adresses2072() {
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
void FeuillePresence() {
  Affectation();
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_FP_TEXTE").SetAsString(TexteDefautFeuillePresence);
  p.Post();
}

// A third party enjoying a building, and an interposed entity.
void TiersEtEntites() {
  ParametresRevision();
  for (const char* t : {"TIERS_JG", "ENTITE"}) Compta(std::string("DELETE FROM ") + t);
  Compta("INSERT INTO TIERS_JG (TJG_RS, TJG_PRENOM, TJG_MORALE, TJG_NUMV, TJG_NATV, TJG_CP, TJG_BUR) VALUES (\"Durand\", \"Paul\", FALSE, "
         "3, \"rue A\", \"69003\", \"LYON\")");
  Compta("INSERT INTO ENTITE (ENT_CODE, ENT_REF, ENT_RS, ENT_TITRE, ENT_NATV, ENT_CP, ENT_VILLE) VALUES (1, 1, 'SCI 1', 'SCI', 'rue', "
         "'69003', 'LYON')");
}

// The main establishment and a depot.
void EtablissementsCET() {
  ParametresRevision();
  Rev("DELETE FROM CET_ETABLISSEMENT");
  Rev("INSERT INTO CET_ETABLISSEMENT (CET_CODE_ETAB, CET_RS_ETAB, CET_POSTAL, CET_BUREAU, CET_CFE_ROLE_N, CET_CFE_PRORATISE_N) VALUES "
      "('#DOS', 'Siège', '75001', 'PARIS', 1200, 12)");
  Rev("INSERT INTO CET_ETABLISSEMENT (CET_CODE_ETAB, CET_RS_ETAB, CET_POSTAL, CET_BUREAU, CET_CFE_ROLE_N, CET_CFE_PRORATISE_N) VALUES "
      "('A1', 'Dépôt', '69003', 'LYON', 300, 6)");
}

// The business tax settings and two establishments.
void TaxePro() {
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
void TarifsDuCabinet() {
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
void AvancesEtAcomptes() {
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
void AnalyseChargesTVTS() {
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
void FacturesAParvenir() {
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
void CreditsBail() {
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
void GroupeFiscal() {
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
void AvecGuideRevision(const std::function<void()>& Faire) {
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
int32_t QuestionGuide = 0;
// The guide of the exercise generated from chapter A: its first question answered "not applicable", the second one
// not answered.
void GuideRevision() {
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
void ContratCreditBail() {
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
void ComptesCourantsGeres() {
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
      // Fenêtres de gestion des paramètres et des tiers
      // The shared notes window of an account, the form over TFicheNotesCompte; the dossier kept by the company
      // itself, so that the client note is shown too.
      {"TFormNotesCompte", "&Fermer", NotesCompte,
       [] {
         DataModuleBDDCompta().SetParIVolta(true);
         try {
           OuvrirNoteCompte("C0001");
         } catch (...) {
           DataModuleBDDCompta().SetParIVolta(false);
           throw;
         }
         DataModuleBDDCompta().SetParIVolta(false);
       }},
      {"TFormVMP_Parametrage", "&Fermer", Titres, [] { Modal<TFormVMP_Parametrage>(); }},
      // Both grids loaded as their caller loads them before showing them.
      {"TFormICCSaisieMVTS", nullptr, InteretsComptesCourants,
       [] {
         TFormICCSaisieMVTS f;
         f.FCptAss = "45510000";
         f.FIntAss = "Associé A";
         f.AffichageInitial();
         ExecuterModal(f);
       }},
      {"TFormICCSaisieCapSoc", nullptr, InteretsComptesCourants,
       [] {
         TFormICCSaisieCapSoc f;
         f.AffichageInitial();
         ExecuterModal(f);
       }},
      {"TFormICCTauxMaxiDeduc", nullptr, TauxMaxiDeductibles,
       [] { SansChangementAuCabinet({"ICC_TAUXDEDMAX"}, [] { Modal<TFormICCTauxMaxiDeduc>(); }); }},
      {"TFormSaisie2072AdrAN8", "&Valider", Adresses2072, [] { TFormSaisie2072AdrAN8().AfficherFeuille(2); }},
      {"TFormSaisie2072AdrAN5", "&Valider", Adresses2072, [] { TFormSaisie2072AdrAN5().AfficherFeuille(12); }},
      {"TFormFeuillePresenceAG", "&Fermer", FeuillePresence,
       [] {
         TFormFeuillePresenceAG f;
         if (f.AfficherFeuille()) f.Montrer();
       }},
      {"TFormGestionTiersJG", "&Fermer", TiersEtEntites, [] { TFormGestionTiersJG().AfficherFeuille(); }},
      {"TFormGestionEntite", "&Fermer", TiersEtEntites, [] { TFormGestionEntite().ShowModal(); }},
      {"TFormCET_Etablissement", "&Fermer", EtablissementsCET, [] { TFormCET_Etablissement().ShowModal(); }},
      {"TFormTP_Parametrage", "&Fermer", TaxePro, [] { TFormTP_Parametrage(coTaxePro).ShowModal(); }},
      {"TFormTP_TaxePro", "&Fermer", TaxePro, [] { TFormTP_TaxePro().AfficherFeuille(coTaxePro); }},
      {"TFormAsTarifTgap", "&Fermer", TarifsDuCabinet,
       [] { SansChangementAuCabinet({"PARAM_TARIF_TGAP_AUTRE", "PARAM_TARIF_TGAP_DND"}, [] { TFormAsTarifTgap().ShowModal(); }); }},
      {"TFormCSS_Parametrage_Taux", "&Fermer", TarifsDuCabinet,
       [] { SansChangementAuCabinet({"CSS_TAUX"}, [] { TFormCSS_Parametrage_Taux().ShowModal(); }); }},
      {"TFormAsGestionMotifCreanceClient", "&Fermer", TarifsDuCabinet,
       [] { SansChangementAuCabinet({"CREANCE_MOTIF"}, [] { TFormAsGestionMotifCreanceClient().ShowModal(); }); }},
      {"TFormAsTarifTvts", "&Fermer", Vehicules,
       [] { SansChangementAuCabinet({"PARAM_TARIF_TVTS", "PARAM_TARIF_WLTP"}, [] { TFormAsTarifTvts().ShowModal(); }); }},
      {"TFormAsAvanceEtAcompte", "&Fermer", AvancesEtAcomptes, [] { TFormAsAvanceEtAcompte().ShowModal(); }},
      {"TFormORI_AnaCptCharge", "&Fermer", AnalyseChargesTVTS,
       [] {
         TFormORI_AnaCptCharge f;
         f.MAJEntrerTable("ORI_RTVT", "6251");
         f.RefORI = "ORI_RTVT";
         f.ShowModal();
       }},
      {"TFormAsFactureEtAvoir", "&Fermer", FacturesAParvenir, [] { TFormAsFactureEtAvoir().AfficherFeuille("FAR"); }},
      {"TFormAsListeCreditBail", "&Fermer", CreditsBail, [] { TFormAsListeCreditBail(tfCreditBail).AfficherFeuille(); }},
      // Opening a group that has members asks whether to take their figures again, as the window's rules say.
      {"TFormGestSocMembres", "&Fermer", GroupeFiscal,
       [] {
         const KELValSQL& v = KELValSQLJet::Instance();
         const std::string dos = v.Texte(CodeDossierEnCours());
         const std::string cab = v.Texte(LignesRequete("SELECT CAB_CODE FROM DOSSIER WHERE DOS_CODE = " + dos, "DB_C_COMMUN").at(0));
         KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, DOS_GRP_MERE, DOS_GRP_SORTIE) VALUES (" +
                                                cab + ", 'M1', 'Fille', " + dos + ", FALSE)");
         const auto retirer = [] { KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM DOSSIER WHERE DOS_CODE = 'M1'"); };
         try {
           TFormGestSocMembres().AfficherFeuille(CodeDossierEnCours(), EncodeDate(2024, 12, 31), 2024, false);
         } catch (...) {
           retirer();
           throw;
         }
         retirer();
       },
       nullptr,
       "Voulez-vous réactualiser les états groupes à partir des dossiers filles ?"},
      {"TFormTraitementGuideRev", "&Fermer", GuideRevision,
       [] {
         AvecGuideRevision([] {
           TFormTraitementGuideRev f;
           f.AppelQuestionGuide(QuestionGuide, '\0', false);
         });
       }},
      // Fenêtres remises d'aplomb
      {"TFormAsEmprunt", nullptr, Emprunts, [] { TFormAsEmprunt().AfficherFeuille("E1"); }},
      {"TFormAsCreditBail", nullptr, ContratCreditBail, [] { TFormAsCreditBail(tfCreditBail).AfficherFeuille("CB1"); }},
      {"TFormGestionImmeuble", nullptr, ImmeublesReference, [] { TFormGestionImmeuble().AfficherFeuille(); }},
      // A building with a rank and no accounts reference takes its rank, stored as soon as it is shown.
      {"TFormGestionImmeuble", nullptr, Immeubles, [] { TFormGestionImmeuble().AfficherFeuille(); },
       "le rang devient la référence comptable de l'immeuble"},
      {"TFormICCGestInt", nullptr, ComptesCourantsGeres, [] { TFormICCGestInt().AfficherFeuille(); }},
  };
  return f;
}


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
      EXPECT_EQ(Reponses->Messages, l.QuestionALOuverture ? std::vector<std::string>{l.QuestionALOuverture} : std::vector<std::string>{});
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

// The amount edits and grid cells of those windows typed as a user types them: "1500,50" and "1500.50" (the keypad's
// point) both store 1 500,50 once the field is left and the window saved its own way; a letter after the figure is
// refused or filtered, and the stored amount stays.
struct TLigneMontant {
  const char* Fenetre;
  const char* Edit;  // the edit's object name
  std::function<void()> Remplir;
  std::function<void()> Ouvrir;
  const char* Requete;  // the stored amount, read in the dossier's revision base
  const char* Initial;  // as the dossier holds it before
  const char* Attendu = "1500,5";  // 1 500,50 stored
  // A grid's amount cell: Edit names the grid, the cell its line and column.
  int Ligne = -1;
  int Colonne = -1;
  // The key that leaves the field, as its rules say.
  Qt::Key Sortie = Qt::Key_Tab;
  // The saving button, by object name or caption; none: the usual closing captions.
  const char* Bouton = nullptr;
  // The message a letter typed after the figure shows; none: the key filters it.
  const char* MessageLettre = nullptr;
  const char* Base = "DB_D_REVISION";
  // The question its rules ask on every saving or closing, answered otherwise than Yes.
  const char* Question = nullptr;
  // Set for a field of an entry form the window opens: the command that opens it from the window (Ouvrir shows the
  // window); the window is closed by its own closing button after the form.
  std::function<void(QWidget*)> Passage = nullptr;
  // Set for a form that shows a line once chosen: that choice, before the figure is typed.
  std::function<void(QWidget*)> Preparer = nullptr;
  // The question asked only after a change: not after the letter, which changes nothing.
  bool QuestionSiChange = false;
  // Set where the window refuses to close on an unreadable amount (its message shown again): the figure is then
  // typed back as the user corrects it, and the window closed.
  bool LettreGardeLaFenetre = false;
  // Set where the figure needs a dossier of its own: the dossier the letter is typed on.
  std::function<void()> RemplirLettre = nullptr;
};

// The row's button, else the first of the usual closing captions the window shows.
QPushButton* BoutonDeSortie(QWidget* W, const char* Bouton) {
  std::vector<const char*> boutons{"&Fermer", "&Valider", "&OK", "OK"};
  if (Bouton) boutons = {Bouton};
  for (const char* t : boutons)
    for (QPushButton* p : W->findChildren<QPushButton*>())
      if ((p->text() == QString::fromUtf8(t) || p->objectName() == QString::fromUtf8(t)) && p->isVisible()) return p;
  ADD_FAILURE() << "pas de bouton " << (Bouton ? Bouton : "&Fermer");
  return nullptr;
}

// The field of Fenetre that has the focus (a grid's cell editor once the first key opened it), else Cible.
QWidget* Focalise(QWidget* Fenetre, QWidget* Cible) {
  QWidget* f = QApplication::focusWidget();
  return f != nullptr && Fenetre->isAncestorOf(f) ? f : Cible;
}

// The keys of a text as a user types them on a field of Fenetre (Cible, or the cell editor the grid Cible opens):
// a point from the keypad.
void TaperTouches(QWidget* Fenetre, QWidget* Cible, const std::string& Texte) {
  const bool grille = qobject_cast<QAbstractItemView*>(Cible) != nullptr;
  for (char c : Texte) {
    QWidget* w = grille ? Focalise(Fenetre, Cible) : Cible;
    if (c == '.') QTest::keyClick(w, Qt::Key_Period, Qt::KeypadModifier);
    else QTest::keyClick(w, c);
  }
}

// The continuing training of the year: its rates, bases of 200 000, amounts due, VAT and paid entered.
void FormationContinue() {
  ParametresRevision();
  for (const char* t : {"FC_PARAM", "FORMATION_CONTINUE"}) Rev(std::string("DELETE FROM ") + t);
  Rev("INSERT INTO FC_PARAM (FCP_TX_N, FCP_CIF_N, FCP_TX_TVA_N, FCP_ABAT_N, FCP_LIB_N, FCP_TVA_GEN_ECR, FCP_TVA_GEN_ECR_CIF) VALUES (1, "
      "0.2, 20, '2', '1', '1', '0')");
  Rev("INSERT INTO FORMATION_CONTINUE (FC_FPC_N, FC_CIF_N, FC_DEP_LIB_N, FC_MT_DU_N, FC_MT_TVA_N, FC_PAYER_N, FC_ORGANISME_N) VALUES "
      "(200000, 200000, 10, 100, 20, 50, 'OPCO')");
}

// The apprenticeship tax and the construction effort of the year: the firm's rates, the amounts entered. Their
// amount edits refuse a text that is no amount on leaving, with its message, and keep the stored amount.
void Apprentissage() {
  ParametresRevision();
  Cabinet("DELETE FROM TA_PARAM");
  Cabinet("INSERT INTO TA_PARAM (TAP_TX_DEP_N, TAP_TX_EXECP_N, TAP_RAC_CHG) VALUES (0.5, 0.44, '6312')");
  for (const char* t : {"TA_PARAM", "TAXE_APPRENTISSAGE"}) Rev(std::string("DELETE FROM ") + t);
  Rev("INSERT INTO TAXE_APPRENTISSAGE (TA_SAL_VER_TS_N, TA_SAL_VER_EXECP_N, TA_DEDUC_TS_N, TA_DEDUC_EXECP_N, TA_MT_DU_N, TA_PAYER_N, "
      "TA_AUT_ORG_N) VALUES (10000, 2000, 30, 10, 60, 50, 5)");
}
void EffortConstruction() {
  ParametresRevision();
  Cabinet("DELETE FROM PEC_PARAM");
  Cabinet("INSERT INTO PEC_PARAM (PEC_TX19_N, PEC_TX89_N, PEC_RAC_CHG) VALUES (0.5, 0.5, '6334')");
  for (const char* t : {"PEC_PARAM", "PEC_TAUX", "EFFORT_CONSTRUCTION"}) Rev(std::string("DELETE FROM ") + t);
  Rev("INSERT INTO PEC_TAUX (PEC_ABAT_N) VALUES (1)");
  Rev("INSERT INTO EFFORT_CONSTRUCTION (PEC_BASE_19_N, PEC_BASE_89_N, PEC_MT_DU_N, PEC_PAYER_N) VALUES (10000, 80000, 300, 50)");
}

// The solidarity contribution of the year: the firm's rate, the contribution entered and the amount paid.
void ContributionSolidarite() {
  ParametresRevision();
  Cabinet("DELETE FROM CSS_TAUX");
  Cabinet("INSERT INTO CSS_TAUX (CT_MILLESIME, CT_TAUX, CT_ABATTEMENT) VALUES (2024, 0.16, 19000000)");
  for (const char* t : {"CSS_PARAM", "CONTRIB_SOC_SOLID"}) Rev(std::string("DELETE FROM ") + t);
  Rev("INSERT INTO CSS_PARAM (CSSP_CPT_DEDUC) VALUES (\"609\")");
  Rev("INSERT INTO CONTRIB_SOC_SOLID (CSS_MT_CONT_N, CSS_PAYER_N) VALUES (300, 50)");
}

// The salary tax of the year, the dossier's establishment given to it with its turnover of last year.
void EtablissementTaxeSalaires() {
  TaxeSalaires();
  Rev(Format("INSERT INTO TS_TAXE_ETABLISSEMENT (TTE_CODE, TTE_ANNEE, TTE_SECTEUR, TSE_ETA_CODE, TTE_CA_NM1, TTE_CA_NON_ASSUJETTI_NM1) "
             "VALUES ('1', %d, '0', ",
             AnneeTS) +
      KELValSQLJet::Instance().Texte(CodeDossierEnCours()) + ", '1000', '0')");
}

// The fees entry of the beneficiary, shown as the list shows it.
void SaisieHonoraires() {
  TDas2 d;
  d.Ouvrir();
  TFormAsDas2Saisie s(d);
  s.DatePerDeb = d.Perdeb();
  s.DatePerFin = d.Perfin();
  s.TierCode = 2;
  s.ShowModal();
}

// The first line of a window's list made current and its change command clicked.
void ModifierLaLigne(QWidget* W, const char* Grille, const char* Bouton) {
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
void Stocks() {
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
void Cvae() {
  ParametresRevision();
  Rev("DELETE FROM CET_CVAE");
  Rev("INSERT INTO CET_CVAE (CVAE_VA_N2, CVAE_CFE_N1, CVAE_REDUC_SUPP_N1, CVAE_ACOMPTE_VER_N1) VALUES (100, 10, 5, 20)");
}
// The window's "CVAE" tab chosen.
void PageCVAE(QWidget* W) {
  auto* t = W->findChild<QTabBar*>("TabControlCFE");
  ASSERT_NE(t, nullptr);
  t->setCurrentIndex(1);
}

void OuvrirApprentissage() { TFormTASaisieTaxeApprentissage().AfficherFeuille(); }
void OuvrirEffortConstruction() { TFormPECP_PartEmpEffortConst().AfficherFeuille(); }

// The bases of the corporate-tax instalments entered for the two previous exercises.
void BasesAcomptes() {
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
void ProvisionTGAP() {
  ParametresRevision();
  for (const char* t : {"TGAP_CERFA", "TGAP_PROVISION"}) Rev(std::string("DELETE FROM ") + t);
  Rev("INSERT INTO TGAP_PROVISION (TGAP_PROV_CODE, TGAP_PROV_TOTAL, TGAP_PROV_NB_MOIS, TGAP_PROV_PRORAT) VALUES (2024, 1000, '12', 1000)");
}

// The template of the subscription's first due date.
void OuvrirMasqueAbonnement() {
  TFormAboRepartMasque m;
  m.FAppel = tarAbonnement;
  m.FCode = TAboRepart::LireEcheances("LOC").front().ArdCode;
  m.FCpt488X = "48600000";
  m.AfficherFeuille();
}

// An employee's remuneration payable: 100 of bonuses.
void RemunerationsAPayer() {
  ParametresRevision();
  for (const char* t : {"REM_CATEG_SAL", "REM_A_PAYER_SAL", "REM_CATEG"}) Rev(std::string("DELETE FROM ") + t);
  Rev("INSERT INTO REM_CATEG (REM_CODE_CATEG, REM_LIBELLE) VALUES ('P', 'Primes')");
  Rev("INSERT INTO REM_A_PAYER_SAL (REM_CODE_SAL, REM_NOM_SAL, REM_PRENOM_SAL, REM_TAUX_CS, REM_TAUX_CF) VALUES ('001', 'DUPONT', 'Jean', 40, "
      "10)");
  Rev("INSERT INTO REM_CATEG_SAL (REM_COMPTEUR, REM_CODE_SAL, REM_CATEGORIE, REM_MONTANT) VALUES (1, '001', 'P', 100)");
}

// The cash control by journal: a cash journal on 53000000, its maximum movement and balance set.
void ControleCaisse() {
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
const char* const QuestionFC = "Des modifications ont été apportées.\r\nVoulez-vous créer l'écriture ?";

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
         ContratCreditBail();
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
      // Montants des autres fenêtres
      {"TFormAsChargePeriodiqueSaisie", "EditMontant", ChargesPeriodiques,
       [] {
         TypeEnregChargePeriodique e;
         e.Cper_Code = 1;
         e.Compte = "61300000";
         e.CptRegul = "48600000";
         e.LibelleEcriture = "CCA - Loyer";
         e.Montant = Currency::DepuisEntier(730);
         e.DateDebut = EncodeDate(2024, 7, 1);
         e.DateFin = EncodeDate(2025, 6, 30);
         TFormAsChargePeriodiqueSaisie().CreerAffectModifChargePeriodique(e);
       },
       "SELECT CPER_MT_SAISIE FROM CHARGE_PERIODIQUE", "730", "1500,5", -1, -1, Qt::Key_Tab, "BtnOK"},
      {"TFormAsChargeConstateAvanceSaisie", "EditMontant", ChargesConstateesAvance,
       [] {
         const int32_t code = std::stoi(LignesRequete("SELECT CCA_CODE FROM CHARGE_CONSTATE_AVANCE", "DB_D_REVISION").at(0));
         TFormAsChargeConstateAvanceSaisie().CreerAffectModifChargeConstAvance(LireEnregCharge(code));
       },
       "SELECT CCA_MT_SAISIE FROM CHARGE_CONSTATE_AVANCE", "100", "1500,5", -1, -1, Qt::Key_Tab, "BtnOK", nullptr, "DB_D_REVISION",
       "Voulez-vous générer l'écriture de l'DAZ : charges constatées d'avance ?"},
      {"TFormDistribDividendeDetail", "DBEditMontant", Affectation, [] { TFormDistribDividendeDetail().AfficherFeuille(1, false); },
       "SELECT DIV_MONTANT FROM DIVIDENDE WHERE DIV_CODE = 1", "1000", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer", nullptr,
       "DB_D_COMPTA"},
      // The amount typed in "Div. saisi" of the first partner, left by Enter.
      {"TFormDistribDividendeDetail", "DBGridLignes", Affectation, [] { TFormDistribDividendeDetail().AfficherFeuille(1, false); },
       "SELECT LD_MT_SAISI FROM LIGNE_DIVIDENDE WHERE LD_CODE = 1", "0", "1500,5", 0, 3, Qt::Key_Return, "BitBtnFermer", nullptr,
       "DB_D_COMPTA"},
      // A movement's debit and credit, left by Enter.
      {"TFormICCSaisieMVTS", "DBGridMvts", InteretsComptesCourants,
       [] {
         TFormICCSaisieMVTS f;
         f.FCptAss = "45510000";
         f.FIntAss = "Associé A";
         f.AffichageInitial();
         ExecuterModal(f);
       },
       "SELECT ICC_MVT_CRE FROM ICC_MVTS WHERE ICC_MVT_LIB = 'Apport'", "1000", "1500,5", 0, TFormICCSaisieMVTS::colCre, Qt::Key_Return,
       "BitBtnFermer"},
      {"TFormICCSaisieMVTS", "DBGridMvts", InteretsComptesCourants,
       [] {
         TFormICCSaisieMVTS f;
         f.FCptAss = "45510000";
         f.FIntAss = "Associé A";
         f.AffichageInitial();
         ExecuterModal(f);
       },
       "SELECT ICC_MVT_DEB FROM ICC_MVTS WHERE ICC_MVT_LIB = 'Retrait'", "250", "1500,5", 1, TFormICCSaisieMVTS::colDeb, Qt::Key_Return,
       "BitBtnFermer"},
      {"TFormICCSaisieCapSoc", "DBGridCapSoc", InteretsComptesCourants,
       [] {
         TFormICCSaisieCapSoc f;
         f.AffichageInitial();
         ExecuterModal(f);
       },
       "SELECT ICC_CS_AUG FROM ICC_CAPSOC WHERE ICC_CS_LIB = 400", "1000", "1500,5", 0, TFormICCSaisieCapSoc::colAug, Qt::Key_Return,
       "BitBtnFermer"},
      // A purchase's amount in the securities' lines, left by Enter.
      {"TFormValeurMobilierePlacement", "DBGridVMP", Titres, [] { TFormValeurMobilierePlacement().AfficherFeuille("ACTIONS", 2); },
       "SELECT LGN_VMP_MONTANT FROM LIGNE_VMP WHERE VMP_CODE = 2", "1000", "1500,5", 0, TFormValeurMobilierePlacement::colMontant,
       Qt::Key_Return, nullptr, nullptr, "DB_D_REVISION", "Voulez-vous mettre à jour le cours ?"},
      {"TFormFC_FormationContinue", "FC_FPC_EnCours", FormationContinue, [] { TFormFC_FormationContinue().AfficherFeuille(); },
       "SELECT FC_FPC_N FROM FORMATION_CONTINUE", "200000", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer", nullptr, "DB_D_REVISION",
       QuestionFC},
      {"TFormFC_FormationContinue", "FC_CIF_EnCours", FormationContinue, [] { TFormFC_FormationContinue().AfficherFeuille(); },
       "SELECT FC_CIF_N FROM FORMATION_CONTINUE", "200000", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer", nullptr, "DB_D_REVISION",
       QuestionFC},
      {"TFormFC_FormationContinue", "FC_DEP_LIB_EnCours", FormationContinue, [] { TFormFC_FormationContinue().AfficherFeuille(); },
       "SELECT FC_DEP_LIB_N FROM FORMATION_CONTINUE", "10", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer", nullptr, "DB_D_REVISION",
       QuestionFC},
      {"TFormFC_FormationContinue", "FC_MT_DU_EnCours", FormationContinue, [] { TFormFC_FormationContinue().AfficherFeuille(); },
       "SELECT FC_MT_DU_N FROM FORMATION_CONTINUE", "100", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer", nullptr, "DB_D_REVISION",
       QuestionFC},
      {"TFormFC_FormationContinue", "FC_MT_TVA_EnCours", FormationContinue, [] { TFormFC_FormationContinue().AfficherFeuille(); },
       "SELECT FC_MT_TVA_N FROM FORMATION_CONTINUE", "20", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer", nullptr, "DB_D_REVISION",
       QuestionFC},
      {"TFormFC_FormationContinue", "EditMonnaieDejPayEnCours", FormationContinue, [] { TFormFC_FormationContinue().AfficherFeuille(); },
       "SELECT FC_PAYER_N FROM FORMATION_CONTINUE", "50", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer", nullptr, "DB_D_REVISION",
       QuestionFC},
      {"TFormTASaisieTaxeApprentissage", "TA_SAL_VER_TS_EnCours", Apprentissage, OuvrirApprentissage,
       "SELECT TA_SAL_VER_TS_N FROM TAXE_APPRENTISSAGE", "10000", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer",
       "\"10000,00a\" n'est pas un montant valide !", "DB_D_REVISION", QuestionFC},
      {"TFormTASaisieTaxeApprentissage", "TA_SAL_VER_EXECP_EnCours", Apprentissage, OuvrirApprentissage,
       "SELECT TA_SAL_VER_EXECP_N FROM TAXE_APPRENTISSAGE", "2000", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer",
       "\"2000,00a\" n'est pas un montant valide !", "DB_D_REVISION", QuestionFC},
      {"TFormTASaisieTaxeApprentissage", "TA_DEDUC_TS_EnCours", Apprentissage, OuvrirApprentissage,
       "SELECT TA_DEDUC_TS_N FROM TAXE_APPRENTISSAGE", "30", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer",
       "\"30,00a\" n'est pas un montant valide !", "DB_D_REVISION", QuestionFC},
      {"TFormTASaisieTaxeApprentissage", "TA_DEDUC_EXECP_EnCours", Apprentissage, OuvrirApprentissage,
       "SELECT TA_DEDUC_EXECP_N FROM TAXE_APPRENTISSAGE", "10", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer",
       "\"10,00a\" n'est pas un montant valide !", "DB_D_REVISION", QuestionFC},
      {"TFormTASaisieTaxeApprentissage", "TA_MT_DU_EnCours", Apprentissage, OuvrirApprentissage,
       "SELECT TA_MT_DU_N FROM TAXE_APPRENTISSAGE", "60", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer",
       "\"60,00a\" n'est pas un montant valide !", "DB_D_REVISION", QuestionFC},
      {"TFormTASaisieTaxeApprentissage", "EditMonnaieDejPayEnCours", Apprentissage, OuvrirApprentissage,
       "SELECT TA_PAYER_N FROM TAXE_APPRENTISSAGE", "50", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer",
       nullptr, "DB_D_REVISION", QuestionFC},
      {"TFormTASaisieTaxeApprentissage", "TA_AUT_ORG_EnCours", Apprentissage, OuvrirApprentissage,
       "SELECT TA_AUT_ORG_N FROM TAXE_APPRENTISSAGE", "5", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer",
       "\"5,00a\" n'est pas un montant valide !", "DB_D_REVISION", QuestionFC},
      {"TFormPECP_PartEmpEffortConst", "PEC_BASE_19_EnCours", EffortConstruction, OuvrirEffortConstruction,
       "SELECT PEC_BASE_19_N FROM EFFORT_CONSTRUCTION", "10000", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer",
       "\"10000,00a\" n'est pas un montant valide !", "DB_D_REVISION", QuestionFC},
      {"TFormPECP_PartEmpEffortConst", "PEC_BASE_89_EnCours", EffortConstruction, OuvrirEffortConstruction,
       "SELECT PEC_BASE_89_N FROM EFFORT_CONSTRUCTION", "80000", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer",
       "\"80000,00a\" n'est pas un montant valide !", "DB_D_REVISION", QuestionFC},
      {"TFormPECP_PartEmpEffortConst", "PEC_MT_DU_EnCours", EffortConstruction, OuvrirEffortConstruction,
       "SELECT PEC_MT_DU_N FROM EFFORT_CONSTRUCTION", "300", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer",
       "\"300,00a\" n'est pas un montant valide !", "DB_D_REVISION", QuestionFC},
      {"TFormPECP_PartEmpEffortConst", "EditMonnaieDejPayEnCours", EffortConstruction, OuvrirEffortConstruction,
       "SELECT PEC_PAYER_N FROM EFFORT_CONSTRUCTION", "50", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer",
       nullptr, "DB_D_REVISION", QuestionFC},
      {"TFormCSS_ContribSocialeSolidarite", "CSS_MT_CONT_EnCours", ContributionSolidarite,
       [] { TFormCSS_ContribSocialeSolidarite().AfficherFeuille(); }, "SELECT CSS_MT_CONT_N FROM CONTRIB_SOC_SOLID", "300", "1500,5", -1, -1,
       Qt::Key_Tab, "BitBtnFermer", nullptr, "DB_D_REVISION", QuestionFC},
      // The amount paid is kept in whole euros.
      {"TFormCSS_ContribSocialeSolidarite", "EditMonnaieDejPayEnCours", ContributionSolidarite,
       [] { TFormCSS_ContribSocialeSolidarite().AfficherFeuille(); }, "SELECT CSS_PAYER_N FROM CONTRIB_SOC_SOLID", "50", "1501", -1, -1,
       Qt::Key_Tab, "BitBtnFermer", nullptr, "DB_D_REVISION", QuestionFC},
      // Last year's turnover of the establishment, left by Enter; a text that is no amount is refused with its message.
      {"TFormTSAs", "DBGridEtablissements", EtablissementTaxeSalaires, [] { TFormTSAs().ShowModal(); },
       "SELECT TTE_CA_NM1 FROM TS_TAXE_ETABLISSEMENT", "1000", "1500,5", 0, 2, Qt::Key_Return, "BitBtnFermer",
       "Le montant saisi n'est pas correct !"},
      {"TFormAsDas2Saisie", "EditIndemnite",
       [] {
         Honoraires();
         Rev("UPDATE DAS2 SET DAS2_IND_NAT = \"F\", DAS2_IND_MT = 40 WHERE TIER_CODE = 2");
       },
       SaisieHonoraires, "SELECT DAS2_IND_MT FROM DAS2 WHERE TIER_CODE = 2", "40"},
      {"TFormAsDas2Saisie", "EditRetenue",
       [] {
         Honoraires();
         Rev("UPDATE DAS2 SET DAS2_RET_NAT = \"R\", DAS2_RET_MT = 15 WHERE TIER_CODE = 2");
       },
       SaisieHonoraires, "SELECT DAS2_RET_MT FROM DAS2 WHERE TIER_CODE = 2", "15"},
      {"TFormAsDas2Saisie", "EditTVA",
       [] {
         Honoraires();
         Rev("UPDATE DAS2 SET DAS2_TVA_MT = 20 WHERE TIER_CODE = 2");
       },
       SaisieHonoraires, "SELECT DAS2_TVA_MT FROM DAS2 WHERE TIER_CODE = 2", "20"},
      {"TFormGestionCreancesClients", "EditProvOuv",
       [] {
         Creances();
         Rev("UPDATE CREANCE SET CRE_PROV_OUV = 100 WHERE TIER_CODE = 3");
       },
       [] {
         CreerListeTmpCreance("TMP_LISTE_CREANCE");
         TFormGestionCreancesClients().AfficherFeuille(3, false, "");
       },
       "SELECT CRE_PROV_OUV FROM CREANCE WHERE TIER_CODE = 3", "100"},
      // The mixed charge by percentage: its forced amount; its forced VAT, open once the VAT rate is nil (at most the
      // amount before tax).
      {"TFormTCSaisieTransfertCharges", "EditMtForce",
       [] {
         ChargesMixtes();
         Rev(Format("UPDATE TRANSFERT_CHARGE SET TC_MT_FORCE = 10 WHERE TC_CODE = %d", ChargeMixte));
       },
       [] { TFormTCSaisieTransfertCharges().AfficherFeuille(ChargeMixte, {ChargeMixte}, "Modification des charges mixtes"); },
       "SELECT TC_MT_FORCE FROM TRANSFERT_CHARGE", "10", "1500,5", -1, -1, Qt::Key_Tab, "BtnFermer"},
      {"TFormTCSaisieTransfertCharges", "EditMtTVAForce",
       [] {
         ChargesMixtes();
         Rev(Format("UPDATE TRANSFERT_CHARGE SET TC_TX_TVA = 0, TC_MT_TVA_FORCE = 5 WHERE TC_CODE = %d", ChargeMixte));
         Compta("UPDATE LIGNE_ECRITURE SET LE_DEB_PIV = 10000 WHERE LE_CODE = 9010");
       },
       [] { TFormTCSaisieTransfertCharges().AfficherFeuille(ChargeMixte, {ChargeMixte}, "Modification des charges mixtes"); },
       "SELECT TC_MT_TVA_FORCE FROM TRANSFERT_CHARGE", "5", "1500,5", -1, -1, Qt::Key_Tab, "BtnFermer"},
      // By quantity: its unit price.
      {"TFormTCSaisieTransfertCharges", "EditPU",
       [] {
         ChargesMixtes();
         Rev(Format("UPDATE TRANSFERT_CHARGE SET TC_TYPE_CALCUL = 0, TC_QTE = 2, TC_PU = 7 WHERE TC_CODE = %d", ChargeMixte));
       },
       [] { TFormTCSaisieTransfertCharges().AfficherFeuille(ChargeMixte, {ChargeMixte}, "Modification des charges mixtes"); },
       "SELECT TC_PU FROM TRANSFERT_CHARGE", "7", "1500,5", -1, -1, Qt::Key_Tab, "BtnFermer"},
      // The invoice to receive changed from the list ("&Modifier..." on its line), the list closed after.
      {"TFormAsFactureEtAvoirSaisie", "EditHT", FacturesAParvenir, [] { TFormAsFactureEtAvoir().AfficherFeuille("FAR"); },
       "SELECT FAC_MT_HT FROM FAC_ECRITURE", "100", "1500,5", -1, -1, Qt::Key_Tab, "BtnOK", nullptr, "DB_D_REVISION", QuestionFC,
       [](QWidget* w) { ModifierLaLigne(w, "Grille", "BtnModifier"); }},
      // Its VAT typed where the rate is nil, at most the amount before tax (the amount with tax is computed).
      {"TFormAsFactureEtAvoirSaisie", "EditTVA",
       [] {
         FacturesAParvenir();
         Rev("UPDATE FAC_ECRITURE SET FAC_TX_TVA = 0, FAC_MT_HT = 10000, FAC_MT_TTC = 10020");
       },
       [] { TFormAsFactureEtAvoir().AfficherFeuille("FAR"); },
       "SELECT FAC_MT_TVA FROM FAC_ECRITURE", "20", "1500,5", -1, -1, Qt::Key_Tab, "BtnOK", nullptr, "DB_D_REVISION", QuestionFC,
       [](QWidget* w) { ModifierLaLigne(w, "Grille", "BtnModifier"); }},
      // The periodic item and the prepaid item changed from their windows' lists ("&Modifier...").
      {"TFormAsChargePeriodiqueSaisie", "EditMontant", ChargesPeriodiques,
       [] { TFormAsChargePeriodique().AfficherFeuille({"61300000"}, 0); }, "SELECT CPER_MT_SAISIE FROM CHARGE_PERIODIQUE", "730", "1500,5",
       -1, -1, Qt::Key_Tab, "BtnOK", nullptr, "DB_D_REVISION", QuestionFC,
       [](QWidget* w) { ModifierLaLigne(w, "Grille", "&Modifier..."); }},
      {"TFormAsChargeConstateAvanceSaisie", "EditMontant", ChargesConstateesAvance,
       [] { TFormAsChargeConstateAvance().AfficherFeuille(tcaChargeConstateAvance); }, "SELECT CCA_MT_SAISIE FROM CHARGE_CONSTATE_AVANCE",
       "100", "1500,5", -1, -1, Qt::Key_Tab, "BtnOK", nullptr, "DB_D_REVISION", QuestionFC,
       [](QWidget* w) { ModifierLaLigne(w, "Grille", "&Modifier..."); }},
      // A detail line of the bank account's complement, chosen by a double click in the detail ("&Détail..." of the
      // account), typed and "&Valider", the detail then the recap closed.
      {"TFormASCBCDetail", "EditDebit",
       [] {
         ParametresRevision();
         Rev("DELETE FROM CBC_SAISIE");
         TEnregDetailCBC e;
         e.CompteContrepartie = "40100000";
         e.Libelle = "Chèque 12";
         e.MtDeb = Currency::DepuisEntier(120);
         EnregistrerLigneCBC(0, "51200000", e);
       },
       [] { TFormASCBCRecap().AfficherFeuille(); }, "SELECT CBC_DEB FROM CBC_SAISIE", "120", "1500,5", -1, -1, Qt::Key_Tab,
       "BtnValider|BtnFermer", nullptr, "DB_D_REVISION", "Des modifications ont été apportées.\r\nVoulez-vous créer les écritures ?",
       [](QWidget* w) { ModifierLaLigne(w, "Grille", "BtnDetail"); },
       [](QWidget* w) {
         auto* g = w->findChild<QTableWidget*>("GrilleDetail");
         ASSERT_NE(g, nullptr);
         ASSERT_GT(g->rowCount(), 0);
         const QPoint p = g->visualRect(g->model()->index(0, 1)).center();
         QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, p);
         QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, p);
       },
       true},
      // The dividends to distribute of the allocation.
      {"TFormAR_AffectationResultat", "EditMonnaieDistribADiv",
       [] {
         Affectation();
         EcrireExtraComptableAR("AR_DIVIDENDE_A_DISTRIB", 0, false, 0, Currency::DepuisEntier(300));
         KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
       },
       [] { TFormAR_AffectationResultat().AfficherFeuille(); },
       "SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'AR_DIVIDENDE_A_DISTRIB'", "300", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer",
       nullptr, "DB_D_COMPTA"},
      // The interest to pay changed from the list ("&Modifier..." on its line), the list closed after.
      {"TFormAsAgiosAPayerSaisie", "EditMontant",
       [] {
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
       },
       [] { TFormAsAgiosAPayer().AfficherFeuille(); }, "SELECT AG_MT_HT FROM AGIOS", "50", "1500,5", -1, -1, Qt::Key_Tab, "BtnOK", nullptr,
       "DB_D_REVISION", QuestionFC, [](QWidget* w) { ModifierLaLigne(w, "Grille", "BtnModifier"); }},
      // The closing stock and its previous closing, left by Enter; a letter is not taken by the cell.
      {"TFormASSaisieStocks", "GrilleStocks", Stocks, [] { TFormASSaisieStocks().AfficherFeuille(); },
       "SELECT MT_N FROM STOCK_SAISIE WHERE CPT_CODE = '31000000'", "700", "1500,5", 0, TFormASSaisieStocks::colMontant, Qt::Key_Return,
       "BtnFermer", nullptr, "DB_D_REVISION", QuestionFC, nullptr, nullptr, true},
      {"TFormASSaisieStocks", "GrilleStocks", Stocks, [] { TFormASSaisieStocks().AfficherFeuille(); },
       "SELECT MT_NM1 FROM STOCK_SAISIE WHERE CPT_CODE = '31000000'", "600", "1500,5", 0, TFormASSaisieStocks::colPrecedent,
       Qt::Key_Return, "BtnFermer", nullptr, "DB_D_REVISION", QuestionFC, nullptr, nullptr, true},
      // The value added, the CFE exemption, the extra reduction and the advance paid of the CVAE page.
      {"TFormCET", "DBEditMonnaieCVAE_VA_N2", Cvae, [] { TFormCET().ShowModal(); }, "SELECT CVAE_VA_N2 FROM CET_CVAE", "100", "1500,5", -1,
       -1, Qt::Key_Tab, "XBitBtnFermer", nullptr, "DB_D_REVISION", nullptr, nullptr, PageCVAE},
      {"TFormCET", "DBEditMonnaieCVAE_CFE_N1", Cvae, [] { TFormCET().ShowModal(); }, "SELECT CVAE_CFE_N1 FROM CET_CVAE", "10", "1500,5", -1,
       -1, Qt::Key_Tab, "XBitBtnFermer", nullptr, "DB_D_REVISION", nullptr, nullptr, PageCVAE},
      {"TFormCET", "DBEditMonnaieCVAE_REDUC_SUPP_N1", Cvae, [] { TFormCET().ShowModal(); }, "SELECT CVAE_REDUC_SUPP_N1 FROM CET_CVAE", "5",
       "1500,5", -1, -1, Qt::Key_Tab, "XBitBtnFermer", nullptr, "DB_D_REVISION", nullptr, nullptr, PageCVAE},
      {"TFormCET", "DBEditMonnaieCVAE_ACOMPTE_VER_N1", Cvae, [] { TFormCET().ShowModal(); }, "SELECT CVAE_ACOMPTE_VER_N1 FROM CET_CVAE",
       "20", "1500,5", -1, -1, Qt::Key_Tab, "XBitBtnFermer", nullptr, "DB_D_REVISION", nullptr, nullptr, PageCVAE},
      // The corporate-tax instalments' bases of N-1 at the reduced and at the normal rate, stored on closing.
      {"TFormISGestionBaseAcompte", "EditMonnaieNM1TR", BasesAcomptes, [] { Modal<TFormISGestionBaseAcompte>(); },
       "SELECT EC_V1 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'ORIISTR'", "1000", "1500,5", -1, -1, Qt::Key_Tab, "&Fermer", nullptr,
       "DB_D_COMPTA"},
      {"TFormISGestionBaseAcompte", "EditMonnaieNM1TN", BasesAcomptes, [] { Modal<TFormISGestionBaseAcompte>(); },
       "SELECT EC_V1 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'ORIISTN'", "3000", "1500,5", -1, -1, Qt::Key_Tab, "&Fermer", nullptr,
       "DB_D_COMPTA"},
      // The provision of the year's TGAP: its total and its prorated amount, stored on closing; an unreadable one
      // refused with its message, the window kept open until it is put right.
      {"TFormAsTgap", "EditMonnaieProvisionTotal1", ProvisionTGAP, [] { TFormAsTgap().AfficherFeuille(); },
       "SELECT TGAP_PROV_TOTAL FROM TGAP_PROVISION WHERE TGAP_PROV_CODE = 2024", "1000", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer",
       "\"1000,00a\" n'est pas un montant valide !", "DB_D_REVISION", nullptr, nullptr, nullptr, false, true},
      {"TFormAsTgap", "EditMonnaieProvisionMois1", ProvisionTGAP, [] { TFormAsTgap().AfficherFeuille(); },
       "SELECT TGAP_PROV_PRORAT FROM TGAP_PROVISION WHERE TGAP_PROV_CODE = 2024", "1000", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer",
       "\"1000,00a\" n'est pas un montant valide !", "DB_D_REVISION", nullptr, nullptr, nullptr, false, true},
      // The business tax of an establishment, its detail opened from the list ("&Détail..." on its line): the tax
      // of N and the amount already paid.
      {"TFormTP_DetailEtab", "DBEditMonnaieTP_MT_N", TaxePro, [] { TFormTP_TaxePro().AfficherFeuille(coTaxePro); },
       "SELECT TP_MT_N FROM TAXE_PRO WHERE TP_ETA_CODE = '#DOS'", "1200", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer", nullptr,
       "DB_D_REVISION", QuestionFC, [](QWidget* w) { ModifierLaLigne(w, "DBGrid", "BitBtnDetail"); }},
      {"TFormTP_DetailEtab", "DBEditMonnaieTP_DEJ_PAY_N", TaxePro, [] { TFormTP_TaxePro().AfficherFeuille(coTaxePro); },
       "SELECT TP_DEJ_PAY_N FROM TAXE_PRO WHERE TP_ETA_CODE = '#DOS'", "900", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer", nullptr,
       "DB_D_REVISION", QuestionFC, [](QWidget* w) { ModifierLaLigne(w, "DBGrid", "BitBtnDetail"); }},
      // The amount of the subscription template's line, left by Enter, the template "&Valider": the first due date
      // brought to 1 500,50, its line still at 150; the letter typed on the subscription as it is. A letter is not
      // taken by the cell (it was stored as 0).
      {"TFormAboRepartMasque", "DBAdvGridMasque",
       [] {
         Abonnements();
         Rev(Format("UPDATE ABO_REPART_DET SET ARD_MONTANT = 1500.5 WHERE ARD_CODE = %d", TAboRepart::LireEcheances("LOC").front().ArdCode));
       },
       OuvrirMasqueAbonnement,
       "SELECT ARM_MONTANT FROM ABO_REPART_MASQUE WHERE ARD_CODE IN (SELECT MIN(ARD_CODE) FROM ABO_REPART_DET)", "150", "1500,5", 0,
       TFormAboRepartMasque::colMontant, Qt::Key_Return, "BitBtnValider", nullptr, "DB_D_REVISION",
       "Voulez-vous appliquer la modification aux échéances suivantes ?", nullptr, nullptr, true, false, Abonnements},
      // The remuneration payable: an employee's amount of a category, left by Enter (the keypad's point stored 0, and
      // so did a letter); a refused letter changes nothing, so nothing is asked.
      {"TFormASRemunAPayer", "GrilleDetail", RemunerationsAPayer, [] { TFormASRemunAPayer().AfficherFeuille(); },
       "SELECT REM_MONTANT FROM REM_CATEG_SAL WHERE REM_COMPTEUR = 1", "100", "1500,5", 0, 2, Qt::Key_Return, "&Fermer", nullptr,
       "DB_D_REVISION", QuestionFC, nullptr, nullptr, true},
      // The cash control's maximum movement and maximum balance of a cash journal, left by Enter, the window
      // closed at once ("&Fermer"); a letter is not taken by the cell (it was stored as 0).
      {"TFormAsCtrlCaisse", "GrilleCtrlCaisse", ControleCaisse, [] { TFormAsCtrlCaisse().AfficherFeuille(); },
       "SELECT CTRL_CAIS_MVTMAX FROM CTRL_CAISSE WHERE JNL_CODE = 'CA'", "1000", "1500,5", 0, TFormAsCtrlCaisse::colMvtMax, Qt::Key_Return,
       "&Fermer"},
      {"TFormAsCtrlCaisse", "GrilleCtrlCaisse", ControleCaisse, [] { TFormAsCtrlCaisse().AfficherFeuille(); },
       "SELECT CTRL_CAIS_SLDMAX FROM CTRL_CAISSE WHERE JNL_CODE = 'CA'", "5000", "1500,5", 0, TFormAsCtrlCaisse::colSldMax, Qt::Key_Return,
       "&Fermer"},
      // A hand line of the stock detail: its stock value, left by Enter; a letter is not taken by the cell (it was
      // stored as 0).
      {"TFormASDetailStocks", "GrilleDetail",
       [] {
         Stocks();
         Rev("INSERT INTO STOCK_DETAIL (SD_CPT_STOCK, LE_CODE, SD_LIB, SD_MT, SD_MT_STOCK, SD_QTE1_RESTANTE, SD_DATE, SD_NP1) VALUES "
             "(\"31000000\", 0, \"Vis\", 1, 700, 0, " + D(2024, 6, 1) + ", FALSE)");
       },
       [] { TFormASDetailStocks().AfficherFeuille("31000000"); }, "SELECT SD_MT_STOCK FROM STOCK_DETAIL WHERE SD_CPT_STOCK = '31000000'",
       "700", "1500,5", 0, TFormASDetailStocks::colMtStock, Qt::Key_Return, "BtnFermer"},
      // The work in progress of an account, entered globally: its amount, left by Enter; a letter is not taken by
      // the cell (it was stored as 0).
      {"TFormASSaisieTravauxEnCours", "GrilleLignes",
       [] {
         ParametresRevision();
         Rev("DELETE FROM TEC_SAISIE");
         Rev("INSERT INTO TEC_SAISIE (TEC_NUM, TEC_CPT, TEC_MAT) VALUES (1, '34500000', 700)");
       },
       [] { TFormASSaisieTravauxEnCours().AfficherFeuille(0, "34500000"); }, "SELECT TEC_MAT FROM TEC_SAISIE WHERE TEC_NUM = 1", "700",
       "1500,5", 0, 0, Qt::Key_Return, "&Ok"},
      // Its turnover not subject to the tax, at most the whole turnover.
      {"TFormTSAs", "DBGridEtablissements",
       [] {
         EtablissementTaxeSalaires();
         Rev("UPDATE TS_TAXE_ETABLISSEMENT SET TTE_CA_NM1 = '10000'");
       },
       [] { TFormTSAs().ShowModal(); }, "SELECT TTE_CA_NON_ASSUJETTI_NM1 FROM TS_TAXE_ETABLISSEMENT", "0", "1500,5", 0, 3, Qt::Key_Return, "BitBtnFermer",
       "Le montant saisi n'est pas correct !"},
      // The share capital's decrease of its second line.
      {"TFormICCSaisieCapSoc", "DBGridCapSoc", InteretsComptesCourants,
       [] {
         TFormICCSaisieCapSoc f;
         f.AffichageInitial();
         ExecuterModal(f);
       },
       "SELECT ICC_CS_DIM FROM ICC_CAPSOC WHERE ICC_CS_LIB = 600", "0", "1500,5", 1, TFormICCSaisieCapSoc::colDim, Qt::Key_Return,
       "BitBtnFermer"},
  };
  return m;
}

TEST_P(FermeturesFenetres, MontantsTapes) {
  ASSERT_TRUE(Ouvert());
  for (const TLigneMontant& l : Montants()) {
    const bool grille = l.Ligne >= 0;
    SCOPED_TRACE(std::string(l.Fenetre) + "." + l.Edit + (grille ? Format("[%d, %d]", l.Ligne, l.Colonne) : std::string()));
    for (const char* tape : {"1500,50", "1500.50", "a"}) {
      SCOPED_TRACE(tape);
      const bool lettre = std::string(tape) == "a";
      (lettre && l.RemplirLettre ? l.RemplirLettre : l.Remplir)();
      ASSERT_EQ(LignesRequete(l.Requete, l.Base), std::vector<std::string>{l.Initial});
      Reponses->Messages.clear();
      Reponses->Reponses.clear();
      if (lettre && l.MessageLettre) Reponses->Reponses.push_back(mrOk);
      const bool question = l.Question && !(lettre && l.QuestionSiChange);
      if (question) Reponses->Reponses.push_back(mrNo);
      bool vue = false;
      const std::function<void(QWidget*)> saisir = [&](QWidget* w) {
        vue = true;
        // The window active, as the user's: leaving the field is what stores it.
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        if (l.Preparer) l.Preparer(w);
        if (grille) {
          auto* g = w->findChild<QTableWidget*>(l.Edit);
          // A grid the window fills once shown.
          if (g != nullptr) (void)QTest::qWaitFor([&] { return g->rowCount() > l.Ligne; });
          if (g != nullptr && l.Ligne < g->rowCount() && l.Colonne < g->columnCount()) {
            g->setFocus();
            g->setCurrentCell(l.Ligne, l.Colonne);
            // A figure typed over the cell; the letter after the figure it holds.
            TaperTouches(w, g, lettre ? std::string(l.Initial) + "a" : std::string(tape));
            QTest::keyClick(Focalise(w, g), l.Sortie);
          } else {
            ADD_FAILURE() << "pas de cellule " << l.Edit << " dans " << w->objectName().toStdString() << " : " << (g ? g->rowCount() : -1);
          }
        } else if (auto* e = w->findChild<QLineEdit*>(l.Edit); e != nullptr) {
          e->setFocus();
          // A figure typed over the amount; a letter typed after it.
          if (lettre) QTest::keyClick(e, Qt::Key_End);
          else e->selectAll();
          TaperTouches(w, e, tape);
          QTest::keyClick(e, l.Sortie);
        } else {
          ADD_FAILURE() << "pas de zone " << l.Edit;
        }
        // The saving buttons in turn ("BtnValider|BtnFermer": the line stored, then the form closed).
        const auto enregistrer = [&] {
          if (l.Bouton) {
            const QStringList boutons = QString::fromUtf8(l.Bouton).split('|');
            for (const QString& t : boutons)
              if (QPushButton* b = BoutonDeSortie(w, t.toUtf8().constData())) QTest::mouseClick(b, Qt::LeftButton);
          } else if (QPushButton* b = BoutonDeSortie(w, nullptr)) {
            QTest::mouseClick(b, Qt::LeftButton);
          }
        };
        enregistrer();
        if (lettre && l.LettreGardeLaFenetre) {
          EXPECT_TRUE(w->isVisible()) << "fermée sur un montant illisible";
          if (auto* e = w->findChild<QLineEdit*>(l.Edit); e != nullptr && w->isVisible()) {
            e->setFocus();
            e->selectAll();
            TaperTouches(w, e, l.Initial);
            QTest::keyClick(e, l.Sortie);
            enregistrer();
          }
        }
        if (auto* d = qobject_cast<QDialog*>(w); d && w->isVisible()) {
          ADD_FAILURE() << "fenêtre restée ouverte";
          d->QDialog::done(mrCancel);
        }
      };
      if (l.Passage) {
        test::QuandModal([&](QWidget* w) {
          test::QuandModal(saisir);
          l.Passage(w);
          EXPECT_TRUE(vue) << "pas de fiche";
          if (QPushButton* b = BoutonDeSortie(w, nullptr)) QTest::mouseClick(b, Qt::LeftButton);
          if (auto* d = qobject_cast<QDialog*>(w); d && w->isVisible()) {
            ADD_FAILURE() << "fenêtre restée ouverte";
            d->QDialog::done(mrCancel);
          }
        });
      } else {
        test::QuandModal(saisir);
      }
      l.Ouvrir();
      EXPECT_TRUE(vue);
      EXPECT_EQ(LignesRequete(l.Requete, l.Base), std::vector<std::string>{lettre ? l.Initial : l.Attendu});
      // The letter's message, once or again on closing, then the question.
      std::vector<std::string> messages = Reponses->Messages;
      if (lettre && l.MessageLettre) {
        EXPECT_FALSE(messages.empty());
        while (!messages.empty() && messages.front() == l.MessageLettre) messages.erase(messages.begin());
      }
      EXPECT_EQ(messages, question ? std::vector<std::string>{l.Question} : std::vector<std::string>{});
    }
  }
}

KEL_INSTANCIER_MAGASINS(FermeturesFenetres);

}  // namespace
}  // namespace kel
