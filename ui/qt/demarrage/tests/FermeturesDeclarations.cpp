// The VAT, the EDI filings, the annual-accounts booklet and the fixed assets.
#include "ui/qt/demarrage/tests/TableFermetures.h"

#include "assets/card/qt/F_ParamPlafondCO2.h"
#include "vat/qt/F_ParamCompteTVA.h"
#include "revision/ReportANouveauRapprochementTVA.h"
#include "vat/qt/F_CoherenceTVA.h"
#include "vat/qt/F_ControleTVA.h"
#include "vat/qt/F_ControleTVACompte.h"
#include "vat/qt/F_ParamComptesHT.h"
#include "vat/qt/F_ParamTVA.h"
#include "vat/qt/F_TVAEcritureEncais.h"
#include "vat/qt/F_TVARepartEncais.h"
#include "vat/receipts/RepartitionTVAEncais.h"
// VAT returns.
#include "data/KELListesDonnees.h"
#include "data/memtable/MemTable.h"
#include "vat/qt/F_AssistantTVA.h"
#include "vat/qt/F_ChoixDateAcompteTVA.h"
#include "vat/qt/F_ChoixDateCerfaTVA.h"
#include "vat/qt/F_GenEcrCptTenusTTC.h"
#include "vat/qt/F_GestionDUSTVAMoisEnCours.h"
#include "vat/qt/F_GestionEncaisDecaisTVA.h"
#include "vat/qt/F_GestionRegulTVAMoisEnCours.h"
#include "vat/qt/F_RecupTva.h"
#include "vat/qt/F_TVAGenerationEcrIC.h"
#include "vat/qt/F_TVASaisieRapide.h"
#include "vat/qt/F_PerimetreAUTVA.h"
#include "vat/qt/F_SaisieTVABrute.h"
#include "vat/common/OutilsTVA.h"
// EDI filing core.
#include "dossier/context/ContexteDossier.h"
#include "edi/qt/F_DestinatairesEDI.h"
#include "edi/qt/F_EDIPAYE.h"
#include "edi/qt/ChiffresClesEDITDFC.h"
#include "edi/qt/F_EDITDFC.h"
#include "edi/qt/F_EDITVA.h"
#include "edi/qt/F_GestionEnvoisEDI_TDFC.h"

// Annual-accounts booklet.
#include <filesystem>
#include <fstream>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/engine/U_EditeurDetail.h"
#include "booklet/engine/U_UtilsPlaquette.h"
#include "booklet/qt/U_FormModeleDossierAnnuel.h"
#include "booklet/qt/U_FormModifEtatDetail.h"
#include "booklet/screen/U_BibliothequeEnchainements.h"
#include "booklet/screen/qt/U_FormChoixEnch.h"
#include "booklet/screen/qt/U_FormDetailChoixEnch.h"
#include "booklet/screen/qt/U_FormGestionModele.h"
#include "booklet/screen/qt/U_FormParamEnch.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/PagesCode.h"
#include "assets/card/qt/F_SaisieImmobilisations.h"
#include "assets/database/DataModuleBDDImmo.h"
#include "assets/maintenance/qt/F_Decomposition.h"
#include "assets/maintenance/qt/F_EclatementImmo.h"
#include "assets/maintenance/qt/F_GestionCessions.h"
#include "assets/maintenance/qt/F_GestionImmoManuelle.h"
#include "assets/maintenance/qt/F_GestionRegSect.h"
#include "assets/maintenance/qt/F_VirementsPaP.h"
#include "assets/subsidies/qt/F_SaisieSubventionEquipement.h"
#include "assets/yearend/qt/F_AnnotationInventaire.h"
#include "assets/yearend/qt/F_CessionImmo.h"
#include "assets/yearend/qt/F_GestionImmoEnCours.h"
#include "assets/yearend/qt/F_ListeSubventionEquipement.h"
#include "assets/yearend/qt/F_MenuImmoOri.h"
#include "assets/yearend/qt/F_ParamComptesSubventionEquipement.h"
#include "assets/yearend/qt/F_ParamORIImmo.h"
#include "assets/yearend/qt/F_RatioDotFisc.h"
#include "assets/yearend/qt/F_SaisieRapideUO.h"

namespace kel::fermetures {
namespace {

// The firm's caps of polluting vehicles: the legal row of 2004 and a WLTP row.
void PlafondsCO2() {
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM PLAFOND_CO2");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "INSERT INTO PLAFOND_CO2 (PLC_DATE, PLC_TX_CO2, PLC_MONTANT, PLC_WLTP) VALUES (" + D(2004, 6, 1) +
                                         ", 200, 9900, FALSE), (" + D(2021, 1, 1) + ", 160, 18300, TRUE)");
}

// ---- VAT settings, controls and reconciliation ----

// Two codes as a dossier holds them: the normal rate with its closed 19,6 row and its open row, the reduced rate;
// their accounts in the chart, their return lines and OG columns given.
void CodesTVA() {
  Compta("DELETE FROM TVA");
  for (const char* c : {"445660", "445710", "445711"})
    if (!KELBdd::ExisteValeur("DB_D_COMPTA", "COMPTE", "CPT_CODE", c))
      Compta(std::string("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"") + c + "\", \"TVA\", FALSE)");
  Compta("INSERT INTO TVA (TVA_CODE, TVA_DATE_VALIDITE, TVA_LIB, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CA3_DED, TVA_CA12_DED, "
         "TVA_CPT_COLLECTEE, TVA_CA3_COL, TVA_CA12_COL, TVA_COL_OGBIC03) VALUES (\"TN\", " + D(2013, 12, 31) +
         ", \"Taux normal\", 19.6, \"445660\", \"20\", \"18\", \"445710\", \"13\", \"10\", \"[2] Taux n°2\"), "
         "(\"TN\", NULL, \"Taux normal\", 20, \"445660\", \"20\", \"\", \"445710\", \"08\", NULL, \"[1] Taux n°1\"), "
         "(\"TR\", NULL, \"\", 5.5, \"ONI\", NULL, NULL, \"445711\", \"09\", \"5C\", \"\")");
}

// The VAT accounts of the firm and of the dossier, two roots on two lines, the transfer journal.
void ComptesTVA() {
  LigneReglages("DB_C_REVISION", "PARAM_TVA", {{"TP_CPT_A_PAYER", "44551"}, {"TP_RAC_TTC", "401"}, {"TP_RAC_INV6", "654"}});
  Reglages("PARAM_TVA", {{"TP_CPT_A_PAYER", "445510"}, {"TP_RAC_TTC", "401.\r\n411"}, {"JNL_CODE", "OD"}});
}

// The codes, a purchase account, a service-revenue account with its code and lines, a supplier with its pre-tax
// account and a reverse-charge purchase account with its lines.
void ComptesHT() {
  CodesTVA();
  Compta("DELETE FROM COMPTE WHERE CPT_CODE IN (\"601000\", \"605000\", \"706000\", \"FDUPONT\")");
  Compta("INSERT INTO COMPTE (CPT_CATEG, CPT_CODE, CPT_LIB, CPT_COL, CPT_ACT, TVA_CODE, CPT_COMPTE_REF, CPT_INTRA_COMM, "
         "CPT_TYPE_TVA, CPT_CA3, CPT_CA12, CPT_HT_AUTO) VALUES "
         "(\"G\", \"601000\", \"Achats\", FALSE, NULL, \"TN\", NULL, FALSE, \"D\", NULL, \"\", NULL), "
         "(\"G\", \"605000\", \"Achats intracommunautaires\", FALSE, \"\", \"TN\", \"\", TRUE, \"D\", \"B2\", \"AC\", FALSE), "
         "(\"G\", \"706000\", \"Prestations de services\", FALSE, \"O\", \"TN\", \"\", NULL, \"E\", \"A1\", \"5A\", FALSE), "
         "(\"F\", \"FDUPONT\", \"Dupont\", FALSE, NULL, NULL, \"601000\", FALSE, \"D\", NULL, NULL, TRUE)");
}

// A customer receipt of 1 000 on the bank journal, its pre-tax account on receipts, its distribution stored.
void ReceptionClient() {
  CodesTVA();
  Compta("DELETE FROM COMPTE WHERE CPT_CODE IN (\"706000\", \"CDUPONT\")");
  Compta("INSERT INTO COMPTE (CPT_CATEG, CPT_CODE, CPT_LIB, CPT_COL, TVA_CODE, CPT_TYPE_TVA, CPT_CA3) VALUES "
         "(\"G\", \"706000\", \"Prestations de services\", FALSE, \"TN\", \"E\", \"A1\")");
  Compta("INSERT INTO COMPTE (CPT_CATEG, CPT_CODE, CPT_LIB, CPT_COL, CPT_COMPTE_REF, CPT_TYPE_TVA) VALUES "
         "(\"C\", \"CDUPONT\", \"Client Dupont\", FALSE, \"706000\", \"E\")");
  Compta("DELETE FROM JOURNAL WHERE JNL_CODE = \"BQ\"");
  Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"BQ\", \"Banque\", 3)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE(), DataModuleBDDCompta().TableTVA()});
  Compta("DELETE FROM LIGNE_TVA_ENCAISSEMENT WHERE LE_CODE = 9050");
  Compta("DELETE FROM LIGNE_ECRITURE WHERE ECR_CODE = 905");
  Compta("DELETE FROM ECRITURE WHERE ECR_CODE = 905");
  Compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF, ECR_MON) VALUES (905, \"BQ\", 2024, 6, \"R\", \"E\")");
  Compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_LIB, LE_PIECE, LE_DEB_ORG, LE_CRE_ORG, LE_DEB_PIV, "
         "LE_CRE_PIV) VALUES (9050, 905, \"CDUPONT\", 10, \"Facture 12\", \"P1\", 0, 1000, 0, 1000)");
  Compta("INSERT INTO LIGNE_TVA_ENCAISSEMENT (LTE_OP, TVA_CODE, LTE_MT, LE_CODE, LTE_DATE_TAUX) VALUES (\"A1\", \"TN\", 600, 9050, NULL), "
         "(\"A1\", \"TR\", 400, 9050, " + D(2013, 12, 31) + ")");
}

// The receipt and the sales invoice it pays, not lettered yet.
void FactureEtReception() {
  ReceptionClient();
  Compta("DELETE FROM JOURNAL WHERE JNL_CODE = \"VT\"");
  Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"VT\", \"Ventes\", 2)");
  Compta("UPDATE COMPTE SET CPT_LETTRABLE = \"O\" WHERE CPT_CODE = \"CDUPONT\"");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
  Compta("DELETE FROM LIGNE_ECRITURE WHERE ECR_CODE = 906");
  Compta("DELETE FROM ECRITURE WHERE ECR_CODE = 906");
  Compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF, ECR_MON) VALUES (906, \"VT\", 2024, 5, \"F12\", \"E\")");
  Compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_LIB, LE_PIECE, TVA_CODE, LE_DEB_ORG, "
         "LE_CRE_ORG, LE_DEB_PIV, LE_CRE_PIV, LE_LET) VALUES "
         "(9060, 906, 0, \"CDUPONT\", 3, \"Facture 12\", \"F12\", \"\", 1000, 0, 1000, 0, \"\"), "
         "(9061, 906, 1, \"706000\", 3, \"Facture 12\", \"F12\", \"TN\", 0, 833.33, 0, 833.33, \"\"), "
         "(9062, 906, 2, \"445710\", 3, \"Facture 12\", \"F12\", \"\", 0, 166.67, 0, 166.67, \"\")");
}

// The VAT control's display options of the dossier: the window at the end of a run, the charge accounts hidden.
void OptionsControleTVA() {
  CodesTVA();
  Reglages("PARAM_TVA", {{"TP_MASQUER_CONTROLE_CPT", false}, {"TP_MASQUER_COMPTES_CHARGES", true}});
}

// The control run on the dossier without its own windows, then one of its windows opened on it.
struct TSansFenetresControle : IFenetresControleTVA {
  int AfficherErreursParametres(const std::vector<std::string>&) override { return mrOk; }
  void AfficherComptesEnErreur(TControleTVA&) override {}
};

void OuvrirControleTVACompte() {
  TSansFenetresControle sans;
  TControleTVA controle(sans);
  controle.ControlerTVA(false, false);
  TFormControleTVACompte f;
  f.AfficherFeuille(controle, true);
}

void OuvrirCoherenceTVA() {
  TSansFenetresControle sans;
  TControleTVA controle(sans);
  controle.ControlerTVA(false, false);
  TFormCoherenceTVA f;
  f.AfficherFeuille(controle, false);
}

// The options, and the reconciliation rows of the revision date as the assistant's first opening left them.
void AssistantTVA() {
  OptionsControleTVA();
  TReportANouveauRapprochementTVA report("DAZ : Rapprochement de TVA", false);
  report.InitialiserRevision(DateRevision());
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

// ---- VAT returns ----

// The dossier's login on the tax portal, remembered by the retrieval of the filed returns.
void IdentifiantPortail() {
  Compta("UPDATE " + NomTableParametre("DB_D_COMPTA") + " SET PAR_LOG_SCRAP = 'SOCIETE-1'");
  if (TKELTable* parametre = DataModuleBDDCompta().TablePARAMETRE()) KELBdd::RafraichirTables({parametre});
}

// The return of January 2024 being generated, a customer's amount due and a correction on it, the rate date of the
// correction left empty.
int32_t DeclarationJanvier = 0;
void MoisDeclaration() {
  CodesTVA();
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableTVA()});
  Compta("DELETE FROM DUS_TVA");
  Compta("DELETE FROM REGUL_TVA");
  Compta("DELETE FROM LIGNE_CERFA_TVA");
  Compta("DELETE FROM CERFA_TVA");
  Compta("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (2024, 1, FALSE, FALSE, 0)");
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT MAX(CT_CODE) AS C FROM CERFA_TVA");
  DeclarationJanvier = q->FieldByName("C").AsInteger();
  q.reset();
  Compta(Format("INSERT INTO DUS_TVA (DUT_CODE, CT_CODE, DUT_OPERATION, TVA_CODE, DUT_CREANCE, DUT_CREANCE_DOUT, DUT_EFFET_A_REC, "
                "DUT_ESC_NON_ECH, DUT_AUTRES, DUT_AVANCE_CLT, DUT_REPORT_EX, DUT_DATE_TAUX) VALUES (1, %d, \"A1\", \"TN\", 1200, 0, "
                "0, 0, 0, 200, FALSE, NULL)",
                DeclarationJanvier));
  Compta(Format("INSERT INTO REGUL_TVA (RGT_CODE, CT_CODE, TVA_CODE, RGT_OPERATION, RGT_TYPE, RGT_LIB, RGT_MONTANT, RGT_TTC, "
                "RGT_REPORT_EX, RGT_DATE_TAUX) VALUES (1, %d, \"TN\", \"A1\", \"REGU\", \"Regularisation\", 1000, 1200, FALSE, NULL)",
                DeclarationJanvier));
}

// The dossier heads a VAT group of two members, the second one leaving it.
void GroupeTVA() {
  const KELValSQL& v = KELValSQLJet::Instance();
  const std::string cabinet = v.Texte(CodeCabinetEnCours()), dossier = v.Texte(CodeDossierEnCours());
  KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM DOSSIER WHERE DOS_CODE IN ('FERMAU1', 'FERMAU2')");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, DOS_AU, DOS_SORTIE_AU, DOS_NAF, DOS_SIREN, "
                                     "DOS_NIC, DOS_REG) VALUES (" + cabinet + ", 'FERMAU1', 'Membre un', " + dossier +
                                         ", FALSE, '4711A', '200000001', '00012', 'NI'), (" + cabinet + ", 'FERMAU2', "
                                         "'Membre deux', " + dossier + ", TRUE, '', '200000002', NULL, 'NI')");
}

// The January return of the first month with, from the previous exercise, the December return and its customer's
// amount due: the gross VAT entry carries that amount forward onto the opening return when shown.
void DusExercicePrecedent() {
  MoisDeclaration();
  Compta("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (2023, 12, FALSE, FALSE, 0)");
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT MAX(CT_CODE) AS C FROM CERFA_TVA");
  const int32_t decembre = q->FieldByName("C").AsInteger();
  q.reset();
  Compta(Format("INSERT INTO DUS_TVA (DUT_CODE, CT_CODE, DUT_OPERATION, TVA_CODE, DUT_CREANCE, DUT_CREANCE_DOUT, DUT_EFFET_A_REC, "
                "DUT_ESC_NON_ECH, DUT_AUTRES, DUT_AVANCE_CLT, DUT_REPORT_EX, DUT_DATE_TAUX) VALUES (2, %d, \"A1\", \"TN\", 800, 0, "
                "0, 0, 0, 100, FALSE, NULL)",
                decembre));
}

// The return of February only: the exercise's opening return (January) is still to make.
void SansDeclarationOuverture() {
  MoisDeclaration();
  Compta(Format("UPDATE CERFA_TVA SET CT_MOIS = 2 WHERE CT_CODE = %d", DeclarationJanvier));
}

// The receipts or payments of the January return, as stored: the window shows them.
void EncaissementsJanvier() {
  MoisDeclaration();
  Compta("DELETE FROM ENC_TVA");
  Compta("DELETE FROM DEC_TVA");
  for (const char* t : {"ENC", "DEC"})
    Compta(Format("INSERT INTO %s_TVA (%s_CODE, CT_CODE, %s_OPERATION, TVA_CODE, %s_TAUX_TVA, %s_MT_TTC, %s_MT_TTC_CALC) VALUES "
                  "(1, %d, \"A1\", \"TN\", 20, 1200, 1200)",
                  t, t, t, t, t, t, DeclarationJanvier));
}

template <class F>
void OuvrirEncaissements() {
  F f;
  f.MoisD = 1;
  f.AnneeD = 2024;
  f.CtCodeDecla = DeclarationJanvier;
  f.NouvelD = false;
  f.AfficherFeuille();
}

template <class F>
void OuvrirMoisDeclaration() {
  F f;
  f.MoisD = 1;
  f.AnneeD = 2024;
  f.CtCodeD = DeclarationJanvier;
  f.NouvelD = true;
  ExecuterModal(f);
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

// A firm booklet model: its characteristics, two option lines and the document list of two booklet states, one
// printed and listed, the other stamped "not significant", and a line of a state no booklet base holds any more.
void ModeleCabinet() {
  TDataModuleBDDPlaq& p = DataModuleBDDPlaq();
  KELBdd::ExecuterSQL(p.DatabaseC_PLAQVR(), "DELETE FROM ETAT WHERE ETA_CODE IN ('FERM_A', 'FERM_B')");
  KELBdd::ExecuterSQL(p.DatabaseC_PLAQVR(), "INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_IMP, ETA_RF, ETA_IF, PR_CODE) VALUES "
                                            "('FERM_A', 'Bilan actif', '*', '*', '*', '*'), ('FERM_B', 'Bilan passif', '*', '*', '*', '*')");
  KELBdd::RafraichirTables({p.TableEtatVR(), p.TableEtatPERS()});
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM INFOS_MODELE");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM MODELE");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "INSERT INTO MODELE (MOD_CODE, MOD_LIB, MOD_IMP, MOD_REG_FISC, MOD_GRP_TYPE, MOD_OGA, MOD_NAF, "
                                     "PR_CODE, MOD_DER, MOD_DEFAUT) VALUES (7, 'Plaquette des sociétés au régime normal', 'S', "
                                     "'RN', 'T', 'A', '6920Z;', 'BIC;', FALSE, FALSE)");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "INSERT INTO INFOS_MODELE (IM_CODE, MOD_CODE, IM_INFO) VALUES (1, 7, 'RadioGroupCts=1'), "
                                     "(2, 7, 'CheckBoxRSCabinet=TRUE'), (3, 7, 'SELECTION=FERM_A;Bilan actif;-1;-1;0;;Vrai;;;Vrai'), "
                                     "(4, 7, 'SELECTION=FERM_B;Bilan passif;3;0;1;;Faux;#NS;;Vrai'), "
                                     "(5, 7, 'SELECTION=FERM_Z;Etat disparu;-1;-1;0;;Vrai;;;Vrai')");
}

// The model's detail over the library of states the booklet screen loads at its opening.
void OuvrirModeleCabinet() {
  CreerTableEtatsSel();
  TBibliothequeEnchainements bibliotheque;
  bibliotheque.Charger(CriteresDossierEnCours());
  TSelectionEtats selection(bibliotheque);
  TFormDetailChoixEnch f(selection, bibliotheque);
  f.CodeModele = 7;
  f.ModeleDossier = false;
  f.FicheParentChoixEnch = false;
  f.Afficher();
}

// Two dossier models, the second the dossier's default.
void ModelesDossier() {
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM INFOS_MODELE");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM MODELE");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO MODELE (MOD_CODE, MOD_LIB, MOD_IMP, MOD_REG_FISC, MOD_GRP_TYPE, MOD_OGA, MOD_NAF, "
                                     "PR_CODE, MOD_DER, MOD_DEFAUT) VALUES (3, 'Plaquette annuelle', 'T', 'T', 'T', 'T', '*', '*', "
                                     "TRUE, FALSE), (4, 'Situation intermédiaire', 'T', 'T', 'T', 'T', '*', '*', FALSE, TRUE)");
}

void OuvrirModelesDossier() {
  TFormGestionModele f;
  f.ModeleDossier = true;
  f.Afficher();
}

// The firm's models and the setting that shows them when the booklet opens.
void ModelesCabinet() {
  ModeleCabinet();
  KELBdd::ExecuterSQL("DB_C_COMPTA", "UPDATE CABINET_PARAMETRE SET CAB_AFF_MODELE_CAB = 'O'");
}

void OuvrirCopieModele() {
  TFormCopieModele f;
  f.ModeleCode = 7;
  f.LibelleModele = "Plaquette des sociétés au régime normal";
  ExecuterModal(f);
}

// The firm's annual-file layout: a cover page and a cycle intercalary sheet, no table of contents, a complementary
// sheet ticked with its file.
void ModeleDossierAnnuel() {
  KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM MODELE_DA");
  for (const char* l : {"CheckBoxPageGarde=VRAI", "ComboBoxPageGarde=PageDeGarde.vre", "CheckBoxSommaire=FAUX", "ComboBoxSommaire=",
                        "CheckBoxIntercal=VRAI", "EditIntercal=IntercalaireDA.vre", "CheckBoxIntercalDocGED=VRAI",
                        "EditIntercalDocGED=/srv/modeles/Intercalaire complémentaire.vre"})
    KELBdd::ExecuterSQL("DB_C_REVISION", std::string("INSERT INTO MODELE_DA (MDA_INFO) VALUES (") + test::L(l) + ")");
}

// A personal chain of a personal and a delivered state, and an intercalary sheet of its own.
void EnchainementPersonnel() {
  TDataModuleBDDPlaq& p = DataModuleBDDPlaq();
  TKELDataBase& perso = p.DatabaseC_PLAQPERS();
  for (const char* t : {"ETAT_ENCHAINEMENT", "ENCHAINEMENT"}) KELBdd::ExecuterSQL(perso, std::string("DELETE FROM ") + t);
  KELBdd::ExecuterSQL(perso, "DELETE FROM ETAT WHERE ETA_CODE IN ('FERM_P', '#INTERCAL_1')");
  KELBdd::ExecuterSQL(perso, "INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_IMP, ETA_RF, ETA_IF, PR_CODE) VALUES "
                             "('FERM_P', 'Annexe du cabinet', '*', '*', '*', '*'), ('#INTERCAL_1', 'Annexes', '*', '*', '*', '*')");
  KELBdd::ExecuterSQL(perso, "INSERT INTO ENCHAINEMENT (ENC_CODE, ENC_LIB) VALUES ('FERM', 'Plaquette du cabinet')");
  KELBdd::ExecuterSQL(perso, "INSERT INTO ETAT_ENCHAINEMENT (EE_CODE, ENC_CODE, ETA_CODE, EE_ORDRE) VALUES "
                             "(1, 'FERM', 'FERM_P', 0), (2, 'FERM', '#INTERCAL_1', 1)");
  KELBdd::RafraichirTables({p.TableEtatVR(), p.TableEtatPERS()});
}

void OuvrirEnchainementPersonnel() {
  TFormParamEnch f;
  f.AfficherEnchPerso("FERM");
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

// Fixed-asset editions and maintenance: the asset to dispose of depreciated in units of production, its plan
// spread whole over two years (an allowance shown rounded), its duplication flag never set.
void ImmoPlanUnites() {
  ImmoACeder();
  const auto immo = [](const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_IMMO", Sql); };
  immo("DELETE FROM IMMO_MANUELLES");
  immo("UPDATE IMMOBILISATIONS SET IM_ECO_MODE = 'M', IM_UO_ECO = 'PIECES', IM_TOTAL_UO_ECO = 5000, "
       "IM_ANNUEL_UO_ECO = 2500, IM_UO_AUTO_ECO = NULL");
  immo("INSERT INTO IMMO_MANUELLES (IM_NUM, IMM_AN, IMM_MT_UO, IMM_DOT) VALUES ('C40300', 2024, 2500, 333.3333), "
       "('C40300', 2025, 2500, 666.6667)");
  DataModuleBDDImmo().Rafraichir();
}

// The grouping and section codes: the default one, one with an empty label and one without label.
void CodesRegSect() {
  OuvrirImmo();
  for (const auto& [table, code, lib] : {std::tuple{"REGROUPEMENT_IMMO", "CODE_REG", "LIB_REG"}, {"SECTION", "CODE_SEC", "LIB_SEC"}}) {
    KELBdd::ExecuterSQL("DB_D_IMMO", Format("DELETE FROM %s", table));
    KELBdd::ExecuterSQL("DB_D_IMMO", Format("INSERT INTO %s (%s, %s) VALUES ('0000', 'Général'), ('R1', ''), ('R2', NULL)",
                                            table, code, lib));
  }
  DataModuleBDDImmo().Rafraichir();
}

// The asset to dispose of, moved from another account.
void ImmoTransferee() {
  ImmoACeder();
  KELBdd::ExecuterSQL("DB_D_IMMO", "UPDATE IMMOBILISATIONS SET IM_CPT_VIR = '21810000'");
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

// Annual-accounts booklet, the generation screen: the dossier's model, last used, with two states of the library
// and its options; the dossier set on its own models.
void ModeleGenerationPlaquette() {
  ModeleCabinet();
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM INFOS_MODELE");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM MODELE");
  ModelesDossier();
  KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE MODELE SET MOD_DEFAUT = FALSE");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO INFOS_MODELE (IM_CODE, MOD_CODE, IM_INFO) VALUES (1, 3, 'CheckBoxCentrGen=TRUE'), "
                                     "(2, 3, 'RadioGroupCts=1'), (3, 3, 'SELECTION=FERM_A;Bilan actif;-1;-1;0;;Vrai;;;Vrai'), "
                                     "(4, 3, 'SELECTION=FERM_B;Bilan passif;3;0;1;;Faux;#NS;;Vrai'), (5, 3, 'TAMPON_SOMMAIRE=;')");
  Compta("DELETE FROM PARAMETRE");
  Compta("INSERT INTO PARAMETRE (PAR_CODE, PAR_MOD_CAB) VALUES (1, '0')");
}

// ---- Fixed assets: investment subsidies ----

// Two subsidies of the asset to dispose of, with their release plans: an amount the list shows rounded, an empty
// organisation and no object.
void Subventions() {
  ImmoACeder();
  const auto rev = [](const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); };
  rev("DELETE FROM SUB_ETAL");
  rev("DELETE FROM SUB_EQUIP");
  rev("INSERT INTO SUB_EQUIP (SUB_CODE, IM_NUM, SUB_MONTANT, CPT_SUBVENTION, CPT_CAPITAUX, CPT_PRODUIT, SUB_ORGANISME, "
      "SUB_OBJET, SUB_DATE_DEB_REPRISE, SUB_DUREE, SUB_DATE_FIN_REPRISE) VALUES ('S1', 'C40300', 1234.567, '13100000', "
      "'13910000', '77700000', 'Région', 'Presse', " + D(2024, 3, 1) + ", 5, " + D(2029, 2, 28) + "), ('S2', 'C40300', "
      "500, '13100000', '13910000', '77700000', '', NULL, " + D(2024, 3, 1) + ", 5, " + D(2029, 2, 28) + ")");
  rev("INSERT INTO SUB_ETAL (SUB_CODE, SUE_ANNEE, SUE_MONTANT) VALUES ('S1', 2024, 205.76), ('S2', 2024, 83.33)");
}

// The firm's default accounts and the dossier's own, one of them not set.
void ComptesSubventions() {
  KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM SUB_PARAM_COMPTE");
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO SUB_PARAM_COMPTE (SPC_SUB_INSCRITE, SPC_QUOTE_PART, SPC_UTIL_NPC) "
                                       "VALUES ('139', '777', FALSE)");
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM SUB_PARAM_COMPTE");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO SUB_PARAM_COMPTE (SPC_SUB_INSCRITE, SPC_QUOTE_PART, SPC_UTIL_NPC) "
                                       "VALUES ('13910000', NULL, FALSE)");
}

// ---- Tax-package EDI (EDI-TDFC) ----

// The dossier's tax-package sending as the window restores it: the state, the recipients chosen (the tax office
// and a centre whose other columns are NULL), the boxes, the references and the dossier's address, the partner set
// among two so the window asks none.
void EnvoiEDITDFC() {
  LigneReglages("DB_C_COMPTA", "DESTINATAIRE", {{"DEST_CODE", "DGI"}, {"DEST_TYPE", "DGI"}, {"DEST_TYPE_ENVOI", "D"}});
  LigneReglages("DB_C_COMPTA", "DESTINATAIRE", {{"DEST_CODE", "OGA1"}, {"DEST_TYPE", "OGA"}}, true);
  LigneReglages("DB_C_COMPTA", "TRANSFERT_EDILIASSE", {{"TEDI_CODE", 4}, {"TEDI_NUM_RELAIS", "1234567"}});
  LigneReglages("DB_C_COMPTA", "TRANSFERT_EDILIASSE", {{"TEDI_CODE", 5}, {"TEDI_NUM_RELAIS", "7654321"}}, true);
  Compta("DELETE FROM PARAMETRE");
  Compta("INSERT INTO PARAMETRE (PAR_CODE, PAR_INFO_TRANS) VALUES (1, '4')");
  Compta("DELETE FROM INFOS_FENETRE");
  Compta("INSERT INTO INFOS_FENETRE (IF_FENETRE, IF_INFO) VALUES ('FormEDITDFC', 'CODE_DEST=DGI'), ('FormEDITDFC', 'CODE_DEST=OGA1'), "
         "('FormEDITDFC', 'LISTE_ETAT=2033A'), ('FormEDITDFC', 'CheckBoxESSAI=TRUE'), ('FormEDITDFC', 'CheckBoxAR=FALSE')");
  Compta("DELETE FROM ROF");
  Compta("INSERT INTO ROF (ROF_TYP, ROF_VALEUR) VALUES ('TDFC', 'BIC1'), ('CVAETDFC', 'CVAE1')");
  const KELValSQL& v = KELValSQLJet::Instance();
  KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE DOSSIER SET DOS_ADR_EMAIL = 'client@exemple.fr' WHERE CAB_CODE = " +
                                         v.Texte(CodeCabinetEnCours()) + " AND DOS_CODE = " + v.Texte(CodeDossierEnCours()));
}

// ---- Fixed assets: the subsidy card and the year-end tools ----

// The first subsidy as its card computes it (straight line over five years, its rate at 20), its accounts in the
// dossier's chart, and the firm's roots.
void FicheSubvention() {
  Subventions();
  ComptesSubventions();
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE SUB_EQUIP SET SUB_AMORTISSEMENT = 'L', SUB_TAUX = 20, SUB_COEFF = 0, "
                                       "SUB_IMMO_CB = FALSE, DAA_ID = -1, SUB_COMMENTAIRE = '' WHERE SUB_CODE = 'S1'");
  for (const char* c : {"13100000", "13910000", "77700000"}) {
    Compta(Format("DELETE FROM COMPTE WHERE CPT_CODE = \"%s\"", c));
    Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
  }
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
}

// Two assets in units of production, the first with units of the year it shows rounded, the second none.
void UnitesDeProduction() {
  OuvrirImmo();
  const auto immo = [](const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_IMMO", Sql); };
  immo("DELETE FROM CESSION");
  immo("DELETE FROM IMMOBILISATIONS");
  for (const auto& [num, annuel] : {std::pair{"C40400", "12.345"}, {"C40401", "NULL"}})
    immo(std::string("INSERT INTO IMMOBILISATIONS (IM_NUM, IM_LIB, IM_NPCI, IM_STRUCT, IM_DATE, IM_VAL, IM_QTE, "
                     "IM_ECO_MODE, IM_FIS_MODE, IM_ECO_DATE, IM_FIS_DATE, IM_UO_ECO, IM_TOTAL_UO_ECO, IM_PRAT_UO_ECO, "
                     "IM_ANNUEL_UO_ECO, IM_ECO_BASE, IM_FIS_BASE) VALUES ('") +
         num + "', 'Presse', '21540000', '" + num + "', " + D(2024, 1, 1) + ", 1000, 1, 'M', 'L', " + D(2024, 1, 1) +
         ", " + D(2024, 1, 1) + ", 'HEURES', 1000, 0, " + annuel + ", 1000, 1000)");
  DataModuleBDDImmo().Rafraichir();
}

// The year-end settings of the register: the mandatory accounts in the dossier's reference chart, the optional
// ones left NULL or '', the choices of a dossier that never set some of them.
void ParametresClotureImmo() {
  OuvrirImmo();
  const std::string plan = DataModuleBDDCommun().EnregDossier().PR_CODE;
  KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM RACINE_REFERENCE WHERE RR_CODE LIKE 'F%'");
  for (const char* r : {"1", "2", "4", "6", "7"})
    KELBdd::ExecuterSQL("DB_C_COMMUN", std::string("INSERT INTO RACINE_REFERENCE (RR_CODE, PR_CODE, RR_RAC) VALUES ('F") + r +
                                           "', '" + plan + "', '" + r + "')");
  DataModuleBDDCommun().ChargerKbmMemTableRACINE_REFERENCE();
  KELBdd::ExecuterSQL("DB_D_IMMO", "DELETE FROM PARAMS");
  KELBdd::ExecuterSQL("DB_D_IMMO",
                      "INSERT INTO PARAMS (PA_DD, PA_AD, PA_DR, PA_MR, PA_RAN_DEB, PA_RAN_CRE, PA_DC, PA_CC, PA_DEPC, "
                      "PA_DEPC_DOT, PA_DEPC_REP, PA_DI, PA_CI, PA_DEPI, PA_DEPI_DOT, PA_DEPI_REP, PA_DEPF_DOT, PA_DEPF_REP, "
                      "PA_DF, PA_FIS_SEUL, PA_ORIENT, PA_VENTIL_OD) VALUES ('68725000', '14500000', '78725000', '67200000', "
                      "'11000000', '11900000', '68112000', '67520000', NULL, '68160000', '78160000', '68111000', "
                      "'67510000', '', '68161000', '78161000', '68660000', '78660000', '', TRUE, -1, 'S')");
  KELBdd::RafraichirTables({DataModuleBDDImmo().TablePARAMS()});
}

TGroupeFenetres GroupeR5() {
  TGroupeFenetres g{"R5", "issue 227", {"vat", "edi", "booklet", "assets"}};
  g.Lignes = {
      {"TFormParamPlafondCO2", "&Fermer", PlafondsCO2, [] { Modal<TFormParamPlafondCO2>(); }},
      // VAT settings, controls and reconciliation.
      {"TFormParamTVA", "&Fermer", CodesTVA, [] { Modal<TFormParamTVA>(); }},
      {"TFormParamCompteTVA", "&OK", ComptesTVA, [] { Modal<TFormParamCompteTVA>(); }},
      {"TFormParamComptesHT", "&Fermer", ComptesHT, [] { Modal<TFormParamComptesHT>(); }},
      {"TFormAffectationTVA", "&Annuler", CodesTVA, [] { Modal<TFormAffectationTVA>(); }},
      {"TFormControleTVACompte", "&Fermer", OptionsControleTVA, OuvrirControleTVACompte},
      {"TFormCoherenceTVA", "&Fermer", OptionsControleTVA, OuvrirCoherenceTVA},
      {"TFormControleTVA", "&Fermer", AssistantTVA, [] { TFormControleTVA().AfficherFeuille(); }},
      {.Nom = "TFormTVAEcritureEncais",
       .Bouton = "&Valider sans lettrer",
       .Remplir = FactureEtReception,
       .Ouvrir = [] {
         // As the distribution window opens it: its work table made first.
         CreerTableTVARepart();
         TFormTVAEcritureEncais().AfficherFeuille(9050, EncodeDate(2024, 6, 10), 'E', "CDUPONT", Currency::DepuisEntier(-1000),
                                                  TTypeTVAEncaissDecaiss::tedEncaissement);
       },
       .Exactes = {"LIGNE_ECRITURE.LE_DEB_ORG", "LIGNE_ECRITURE.LE_CRE_ORG"}},
      {.Nom = "TFormTVARepartEncais",
       .Bouton = "&Valider (+)",
       .Remplir = ReceptionClient,
       .Ouvrir = [] { TFormTVARepartEncais().AfficherFeuille(9050, true, false, TTypeTVAEncaissDecaiss::tedEncaissement, false); },
       .Ecritures = {{"LIGNE_TVA_ENCAISSEMENT.LTE_CODE", "la validation réécrit la répartition de la ligne en entier : ses lignes prennent un nouveau numéro", ParOK,
                      TousPassages, {"LE_CODE=9050"}},
                     {"LIGNE_TVA_ENCAISSEMENT.LTE_DATE_TAUX", "une part sans date de taux est réécrite avec la date zéro (30/12/1899), que les lecteurs prennent comme vide", ParOK,
                      TousPassages, {"LE_CODE=9050"}, "date 0"}},
       .Exactes = {"LIGNE_TVA_ENCAISSEMENT.LTE_MT", "LIGNE_ECRITURE.LE_CRE_ORG"}},
      // EDI filing core: the window stores its options only after a sending.
      {"TFormEDITVA", "&Fermer", DeclarationEDITVA, OuvrirEDITVA},
      {"TFormGestionDestinataire", "&Fermer", DestinatairesEDI, [] {
         TFormGestionDestinataire f;
         f.DestCode = "CEC1";
         f.AfficherFeuille();
       }},
      // EDI-Paiement: the dossier's partner set, the window stores its options and the filing only after a sending.
      {"TFormEDIPAYE", "&Fermer", PartenaireEDI, [] {
         TFormEDIPAYE f;
         f.TypGen = "RCM";
         f.DateGen = "15/05/2026";
         f.MilEtat = 2026;
         f.Cerfa2777 = "2777";
         f.APayer = Currency::DepuisEntier(1500);
         f.AfficherFeuilleEDIPAYE();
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
      // VAT returns: the generations write their entries or their instalment only on their OK.
      {"TFormGenEcrCptTenusTTC", "&Fermer", ComptesTVA, [] {
         TFormGenEcrCptTenusTTC f;
         f.MaskEditDateDeb->setText("01/2024");
         f.MaskEditDateFin->setText("06/2024");
         ExecuterModal(f);
       }},
      {"TFormTVAGenerationEcrIC", "&Fermer", ComptesHT, [] {
         TFormTVAGenerationEcrIC f;
         f.FMM = 6;
         f.FAn = 2024;
         ExecuterModal(f);
       }},
      {"TFormChoixDateAcompteTVA", "&Annuler", CodesTVA, [] { TFormChoixDateAcompteTVA().GenererAcompte(); }},
      // The login is stored only on "&Ok", before the portal is asked.
      {"TFormRecupTva", "F&ermer", IdentifiantPortail, [] { Modal<TFormRecupTva>(); },
       {}, nullptr, ToutesSorties, TousPassages, nullptr,
       [](QWidget* w) { EXPECT_EQ(static_cast<TFormRecupTva*>(w)->EditIdentifiantDGFIP->text().toStdString(), "SOCIETE-1"); }},
      // The rows of the return's month are stored as each is posted: "&Fermer (+)" posts only a row being typed.
      {"TFormGestionDUSTVAMoisEnCours", "&Fermer (+)", MoisDeclaration, OuvrirMoisDeclaration<TFormGestionDUSTVAMoisEnCours>,
       {}, nullptr, ToutesSorties, TousPassages, nullptr,
       [](QWidget* w) { EXPECT_EQ(static_cast<TFormGestionDUSTVAMoisEnCours*>(w)->DBGridDUS->model()->rowCount(), 1); }},
      {"TFormGestionRegulTVAMoisEnCours", "&Fermer (+)", MoisDeclaration, OuvrirMoisDeclaration<TFormGestionRegulTVAMoisEnCours>,
       {}, nullptr, ToutesSorties, TousPassages, nullptr,
       [](QWidget* w) { EXPECT_EQ(static_cast<TFormGestionRegulTVAMoisEnCours*>(w)->DBGridREG->model()->rowCount(), 1); }},
      // The assistant lists the returns: it deletes, generates or posts one only on its command.
      {"TFormAssistantTVA", "&Fermer", DeclarationEDITVA, [] { Modal<TFormAssistantTVA>(); },
       {}, nullptr, ToutesSorties, TousPassages, nullptr,
       [](QWidget* w) { EXPECT_EQ(static_cast<TFormAssistantTVA*>(w)->DBGridCERFA_TVA->rowCount(), 1); }},
      // The choice of a return's month generates it only on "&OK".
      {"TFormChoixDateCerfaTVA", "&Annuler", DeclarationEDITVA, [] {
         TMemTable report;
         for (const char* c : {"CT_ANNEE", "CT_MOIS", "CT_ASSUJETTI"}) report.FieldDefs().Add(c, ftInteger);
         report.FieldDefs().Add("A_REPORTER", ftCurrency);
         report.Open();
         TFormChoixDateCerfaTVA f;
         f.DeclGroupe = false;
         f.GenererCerfa(&report);
       },
       {}, nullptr, ToutesSorties, TousPassages, nullptr,
       [](QWidget* w) { EXPECT_FALSE(static_cast<TFormChoixDateCerfaTVA*>(w)->MaskEditDate->text().trimmed().isEmpty()); }},
      // The gross VAT entry of a return already stored: its grids post only a row being typed.
      {"TFormSaisieTVABrute", "&Continuer", MoisDeclaration, [] { TFormSaisieTVABrute().AfficherFeuille(1, 2024, false, 0); },
       {}, nullptr, ToutesSorties, TousPassages, nullptr,
       [](QWidget* w) { EXPECT_GT(static_cast<TFormSaisieTVABrute*>(w)->TabControlPeriode->count(), 0); }},
      // The amount due of the previous exercise's last return, carried forward onto the opening return on showing.
      {"TFormSaisieTVABrute", "&Continuer", DusExercicePrecedent, [] { TFormSaisieTVABrute().AfficherFeuille(1, 2024, false, 0); },
       {{"DUS_TVA.DUT_*", "les montants dus de la dernière déclaration de l'exercice précédent reportés sur la déclaration d'ouverture",
         ToutesSorties, TousPassages, {"CT_CODE=1&DUT_REPORT_EX=True"}},
        {"DUS_TVA.CT_CODE", "les montants dus reportés pointent la déclaration d'ouverture", ToutesSorties, TousPassages,
         {"CT_CODE=1&DUT_REPORT_EX=True"}},
        {"DUS_TVA.TVA_CODE", "les montants dus reportés gardent leur code TVA", ToutesSorties, TousPassages, {"CT_CODE=1&DUT_REPORT_EX=True"}}}},
      // The opening return, created when missing on showing.
      {"TFormSaisieTVABrute", "&Continuer", SansDeclarationOuverture, [] { TFormSaisieTVABrute().AfficherFeuille(2, 2024, false, 0); },
       {{"CERFA_TVA.CT_*", "la déclaration d'ouverture de l'exercice, créée quand elle manque (mois, année et régime)", ToutesSorties,
         TousPassages, {"CT_ANNEE=2024&CT_MOIS=1"}}}},
      // The receipts and payments of a stored return: the grid posts only a row being typed.
      {"TFormGestionCAEncaiss", "&Fermer (+)", EncaissementsJanvier, OuvrirEncaissements<TFormGestionCAEncaiss>, {}, nullptr, ToutesSorties, TousPassages,
       nullptr, [](QWidget* w) { EXPECT_EQ(static_cast<TFormGestionCAEncaiss*>(w)->DBGridRecap->model()->rowCount(), 1); }},
      {"TFormGestionFournDecaiss", "&Fermer (+)", EncaissementsJanvier, OuvrirEncaissements<TFormGestionFournDecaiss>, {}, nullptr, ToutesSorties, TousPassages,
       nullptr, [](QWidget* w) { EXPECT_EQ(static_cast<TFormGestionFournDecaiss*>(w)->DBGridRecap->model()->rowCount(), 1); }},
      // The direct entry of a return stores it only on "&Valider"; its choice of period only opens it.
      {"TFormTVASaisieRapide", "A&nnuler", MoisDeclaration, [] {
         TFormTVASaisieRapide f;
         f.Saisie.Type = TypeTVADossier();
         f.Saisie.Annee = 2024;
         f.Saisie.Mois = 2;
         ExecuterModal(f);
       }},
      {"TFormTVASelectSaisieRapide", "&Fermer", MoisDeclaration, [] {
         TFormTVASaisieRapide saisie;
         TFormTVASelectSaisieRapide f(saisie);
         ExecuterModal(f);
       }},
      // The group's perimeter: its first-exercise marks live in the temporary base; the return is generated only on
      // "Génération...".
      {"TFormPerimetreAUTVA", "&Fermer", GroupeTVA, [] {
         TFormPerimetreAUTVA f;
         f.GenerationDeclarationAssujettiUnique = false;
         f.AfficherFeuille(true);
       },
       {}, nullptr, ToutesSorties, TousPassages, nullptr,
       // The head and its two members.
       [](QWidget* w) { EXPECT_EQ(static_cast<TFormPerimetreAUTVA*>(w)->GrilleMembres->rowCount(), 3); }},
      // Annual-accounts booklet.
      {"TFormModifEtatDetail", "&Valider (+)", DetailDossier, OuvrirDetailDossier},
      // A firm model, changed then typed back: the window asks whether to save; Yes saves what is shown, the line of
      // the state no base holds left out.
      {.Nom = "TFormDetailChoixEnch",
       .Bouton = "&Fermer",
       .Remplir = ModeleCabinet,
       .Ouvrir = OuvrirModeleCabinet,
       .Question = "Le modèle en cours a été modifié. Désirez-vous sauvegarder ces modifications ?",
       .PassagesQuestion = static_cast<uint8_t>(TPassage::ChangementAnnule),
       .EcrituresOui = {{"DB_C_COMPTA.INFOS_MODELE.*", "la ligne d'un état qu'aucune base de la plaquette ne tient est laissée hors du "
                                                     "modèle enregistré", ToutesSorties, TousPassages,
                         {"IM_INFO=SELECTION=FERM_Z*"}, nullptr, true}}},
      {"TFormGestionModele", "A&nnuler", ModelesDossier, OuvrirModelesDossier},
      {"TFormListeModeleCabinet", "&Fermer", ModelesCabinet, [] { Modal<TFormListeModeleCabinet>(); }},
      {"TFormCopieModele", "A&nnuler", ModeleCabinet, OuvrirCopieModele},
      {"TFormModeleDossierAnnuel", "&Fermer", ModeleDossierAnnuel, [] { Modal<TFormModeleDossierAnnuel>(); }},
      {"TFormParamEnch", "&Fermer", EnchainementPersonnel, OuvrirEnchainementPersonnel},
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
       },
       {{"IMMOBILISATIONS.IM_TVA_CODE", "à l'affichage, une immobilisation sans code de TVA prend le seul code du dossier à son taux, "
                                        "et la ligne est enregistrée"},
        {"IMMOBILISATIONS.IM_ECO_DUR", "la fiche enregistrée range les durées qu'elle montre en années et mois, à quatre décimales",
         ToutesSorties, static_cast<uint8_t>(TPassage::ChangementAnnule)},
        {"IMMOBILISATIONS.IM_FIS_DUR", "de même pour la durée fiscale", ToutesSorties, static_cast<uint8_t>(TPassage::ChangementAnnule)}}},
      // The rationalisation of the fiscal allowances stores only on "&OK", and only the amounts changed.
      {"TFormRatioDotFisc", "&OK", DotationsFiscales, [] {
         TFormRatioDotFisc f;
         f.Preparer();
         ExecuterModal(f);
       },
       {}, nullptr, ToutesSorties, TousPassages, nullptr,
       [](QWidget* w) { EXPECT_EQ(static_cast<TFormRatioDotFisc*>(w)->Grille->rowCount(), 2); }},
      // Annual-accounts booklet, the generation screen: leaving it keeps the model as the dossier's last used; a
      // change typed back marks the model changed, and the offer to save it is answered No.
      {.Nom = "TFormChoixEnch",
       .Bouton = "&Fermer",
       .Remplir = ModeleGenerationPlaquette,
       .Ouvrir = [] { TFormChoixEnch().AfficherFeuille(); },
       .Question = "Le modèle en cours a été modifié. Désirez-vous sauvegarder ces modifications ?",
       .PassagesQuestion = static_cast<uint8_t>(TPassage::ChangementAnnule),
       .EcrituresOui = {{"DB_D_COMPTA.INFOS_MODELE.*", "l'enregistrement range chaque option affichée en ligne du modèle", ToutesSorties,
                         TousPassages, {"MOD_CODE=3&IM_INFO!=SELECTION=*"}},
                        {"DB_D_COMPTA.INFOS_MODELE.IM_CODE", "et renumérote ses lignes, ses états compris", ToutesSorties, TousPassages,
                         {"MOD_CODE=3"}}}},
      // Fixed assets, investment subsidies: the list writes only by its commands; the default accounts on
      // closing, when changed.
      {"TFormListeSubventionEquipement", "&Fermer", Subventions, [] {
         TFormListeSubventionEquipement f;
         f.ChargerGrille();
         ExecuterModal(f);
       },
       {}, nullptr, ToutesSorties, TousPassages, nullptr,
       [](QWidget* w) {
         auto& f = *static_cast<TFormListeSubventionEquipement*>(w);
         ASSERT_EQ(f.AdvColumnGridSubventionEquipement->rowCount(), 2);
         EXPECT_EQ(f.AdvColumnGridSubventionEquipement->item(0, TFormListeSubventionEquipement::colMontant)->text(),
                   "1 234,57");
       }},
      {"TFormParamComptesSubventionEquipement", "&Fermer", ComptesSubventions,
       [] { Modal<TFormParamComptesSubventionEquipement>(); }},
      // Fixed-asset editions and maintenance: the disposals list writes only by its editor (and deletes on closing
      // only incomplete disposals, which the dossier has none of); the editor writes only on "&OK".
      {"TFormGestionCessions", "&Fermer", ImmoACeder, [] {
         TFormGestionCessions f;
         f.FNumeroImmo = "C40300";
         f.AfficherFeuille();
       },
       {}, nullptr, ToutesSorties, TousPassages, nullptr,
       [](QWidget* w) {
         auto& f = *static_cast<TFormGestionCessions*>(w);
         ASSERT_EQ(f.Grille->rowCount(), 1);
         EXPECT_EQ(f.LabelRestante->text(), "3,00 ");
       }},
      {"TFormModifCessions", "A&nnuler", ImmoACeder, [] {
         TFormModifCessions e;
         std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_IMMO", "SELECT CE_NUM FROM CESSION");
         e.Afficher("C40300", q->FieldByName("CE_NUM").AsInteger());
       },
       {}, nullptr, ToutesSorties, TousPassages, nullptr,
       [](QWidget* w) { EXPECT_EQ(static_cast<TFormModifCessions*>(w)->EditMontant->text(), "1,33"); }},
      // The split writes only on "&OK".
      {"TFormEclatementImmo", "F&ermer", ImmoACeder, [] { TFormEclatementImmo().AfficherFeuille("C40300", taEclatement); },
       {}, nullptr, ToutesSorties, TousPassages, nullptr,
       [](QWidget* w) { EXPECT_EQ(static_cast<TFormEclatementImmo*>(w)->EditMontant->text(), "4,33"); }},
      // The decomposition writes only on "&OK" (the asset card's asset, heading its structure).
      {"TFormDecomposition", "A&nnuler",
       [] {
         FicheImmo();
         KELBdd::ExecuterSQL("DB_D_IMMO", "UPDATE IMMOBILISATIONS SET IM_STRUCT_TYPE = TRUE, IM_DATE = " + D(2022, 3, 1) +
                                              ", IM_ECO_DATE = " + D(2022, 3, 1) + ", IM_FIS_DATE = " + D(2022, 3, 1));
         DataModuleBDDImmo().Rafraichir();
       },
       // The value proposed is the structure's: leaving it, the check refuses it as its rules say.
       [] { TFormDecomposition().AfficherFeuille("C40300", dmDecomp); }, {},
       "La décomposition a été bloquée suite au contrôle suivant :\r\n\r\n- Après décomposition la valeur d'un composant ne "
       "peut être supérieure/ou égale à celle de la structure.\r\n\r\nValeur du composant : 1000\r\nValeur de la structure "
       "après décomposition : 0",
       ToutesSorties, static_cast<uint8_t>(TPassage::Tabulations), nullptr,
       [](QWidget* w) { EXPECT_EQ(static_cast<TFormDecomposition*>(w)->Eco.Base->text(), "1000,00"); }, ToutesSorties, true,
       // The check compares the component's value with the structure's.
       {"IMMOBILISATIONS.*"}},
      // The manual plan writes a row as it is typed; on closing, only the units or the duplication flag changed.
      {"TFormGestionImmoManuelle", "&Fermer (+)", ImmoPlanUnites,
       [] { TFormGestionImmoManuelle().AfficherFeuille("C40300", feEco); }, {}, nullptr, ToutesSorties, TousPassages,
       // The plan's allowances and units add up to the asset's base and units.
       nullptr, nullptr, ToutesSorties, true, {"IMMO_MANUELLES.*", "IMMOBILISATIONS.*"}},
      // The grouping and section codes: a label is written as it is typed, a new row on closing.
      {"TFormGestionRegroupement", "&Fermer", CodesRegSect, [] { TFormGestionRegroupement().AfficherFeuille(); }, {},
       nullptr, ToutesSorties, TousPassages, nullptr,
       [](QWidget* w) { EXPECT_EQ(static_cast<TFormGestionRegroupement*>(w)->Grille->rowCount(), 3); }},
      {"TFormGestionSection", "&Fermer", CodesRegSect, [] { TFormGestionSection().AfficherFeuille(); }, {}, nullptr,
       ToutesSorties, TousPassages, nullptr,
       [](QWidget* w) { EXPECT_EQ(static_cast<TFormGestionSection*>(w)->Grille->rowCount(), 3); }},
      // The transfer editor writes only on "&OK"; the list of transferred assets writes nothing of its own.
      {"TFormVirementsPaP", "&Fermer", ImmoTransferee, [] { TFormVirementsPaP().AfficherSaisie("C40300"); }, {}, nullptr,
       ToutesSorties, TousPassages, nullptr,
       [](QWidget* w) { EXPECT_EQ(static_cast<TFormVirementsPaP*>(w)->EditCompteOrigine->text(), "21810000"); }},
      {"TFormNavigationVirPaP", "&Fermer", ImmoTransferee, [] { Modal<TFormNavigationVirPaP>(); }, {}, nullptr,
       ToutesSorties, TousPassages, nullptr,
       [](QWidget* w) { EXPECT_EQ(static_cast<TFormNavigationVirPaP*>(w)->Grille->rowCount(), 1); }},
      // Fixed assets, the subsidy card and the year-end tools: the card posts what was typed and rebuilds the
      // release plan only when its data changed or it is missing.
      // Its duration, rate, coefficient and end of release are figures it computes from one another (leaving the
      // years or months recomputes them, as on a real subsidy they agree).
      {.Nom = "TFormSaisieSubventionEquipement",
       .Bouton = "&Fermer",
       .Remplir = FicheSubvention,
       .Ouvrir = [] { TFormSaisieSubventionEquipement().AfficherFeuille("S1"); },
       .Exactes = {"SUB_EQUIP.SUB_DUREE", "SUB_EQUIP.SUB_TAUX", "SUB_EQUIP.SUB_COEFF", "SUB_EQUIP.SUB_DATE_FIN_REPRISE"}},
      // The year-end settings store what was changed on a closing its checks accept.
      {"TFormParamORIImmo", "&Fermer", ParametresClotureImmo, [] {
         TFormParamORIImmo f;
         f.Preparer();
         ExecuterModal(f);
       }},
      // The year-end tool writes an asset's notes only when they were changed.
      {.Nom = "TFormMenuImmoOri",
       .Bouton = "&Fermer",
       .Remplir =
           [] {
             FicheImmo();
             KELBdd::ExecuterSQL("DB_D_IMMO", "UPDATE IMMOBILISATIONS SET IM_STRUCT_TYPE = TRUE");
             DataModuleBDDImmo().Rafraichir();
             ParametresRevision();
           },
       .Ouvrir = [] { TFormMenuImmoOri().AfficherFeuille(ttStructure); },
       .Preparer =
           [](QWidget* w) {
             auto& f = *static_cast<TFormMenuImmoOri*>(w);
             const QList<QTreeWidgetItem*> n = f.TreeViewImmo->findItems("C40300", Qt::MatchStartsWith | Qt::MatchRecursive);
             ASSERT_EQ(n.size(), 1);
             f.TreeViewImmo->setCurrentItem(n[0]);
             EXPECT_EQ(f.MemoIM_NOTES->toPlainText(), QString::fromUtf8("Révisée"));
           }},
      // The inventory annotations save every line on closing: nothing the user left as it was changes.
      {"TFormAnnotationInventaire", "&Fermer", ImmoACeder, [] { TFormAnnotationInventaire().AfficherFeuille(); }},
      // The fast entry of units stores a row only once its units were typed.
      {"TFormSaisieRapideUO", "&Fermer", UnitesDeProduction, [] {
         TFormSaisieRapideUO f;
         f.Preparer();
         ExecuterModal(f);
       }},
  };
  g.Ecartees = {
      // Fixed assets.
      // Fixed assets, the subsidy prints and the year-end tools.
      {"TFormParamEditionSubvention", "choisit la sélection d'une édition des subventions puis prévisualise ou imprime : elle n'écrit rien"},
      {"TFormEditionPlanEtalementSubvention", "état du plan d'étalement des subventions, jamais affiché : il ne fait qu'imprimer"},
      {"TFormChoixTypeInventaire", "choisit les bornes, la rupture et la date d'arrêté de l'inventaire puis prévisualise ou imprime : elle n'écrit rien"},
      {"TFormEditionInventairePortrait", "état de l'inventaire à la française, jamais affiché : il ne fait qu'imprimer"},
      {"TFormEditionInventairePaysage", "état de l'inventaire à l'italienne, jamais affiché : il ne fait qu'imprimer"},
      {"TFormChoixPlanAmortXAnnees", "choisit le nombre d'années et les bornes du plan d'amortissement puis prévisualise ou imprime : elle n'écrit rien"},
      {"TFormEditionPlanAmortXAnnees", "état du plan d'amortissement sur X années, jamais affiché : il ne fait qu'imprimer"},
      {"TFormSelectDetailVehPart", "choisit les bornes et les dates d'acquisition des véhicules particuliers puis prévisualise ou imprime : elle n'écrit rien"},
      {"TFormDetailVehPart", "état des véhicules particuliers au-delà des plafonds, jamais affiché : il ne fait qu'imprimer"},
      {"TFormEditionSurAmortissement40Pct", "état du suivi du suramortissement, que le menu et la fiche prévisualisent : il ne fait qu'imprimer"},
      {"TFormEditionAnnotationInventaire", "état de la liste d'inventaire à cocher, jamais affiché : il ne fait qu'imprimer"},
      {"TFormSelectEditionSuiviHistoImmo", "choisit la rupture, les bornes et les dates du suivi de l'historique puis prévisualise ou imprime : elle n'écrit rien"},
      {"TFormEditionSuiviHistoImmo", "état du suivi de l'historique des immobilisations, jamais affiché : il ne fait qu'imprimer"},
      {"TFormModifierNumeroSubventionEquipement", "ne stocke rien : demande le nouveau numéro d'une subvention à la liste, qui renumérote"},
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
      // Fixed-asset editions and maintenance.
      {"TFormAjoutImmoParDate", "demande la date d'entrée d'une immobilisation à créer, rendue à l'appelant qui numérote et enregistre : elle n'écrit rien"},
      {"TFormTypeEdition2035", "choisit le tableau 2035 et ses bornes puis prévisualise ou imprime (le fichier détail et ses totaux s'écrivent à l'impression) : elle n'écrit rien en fermant"},
      {"TFormEtatImmobilisation2035", "tableau 2035 économique, jamais affiché : il ne fait qu'imprimer"},
      {"TFormEtatImmobilisation2035Fis", "tableau 2035 fiscal, jamais affiché : il ne fait qu'imprimer (et écrire le fichier détail qu'on lui demande)"},
      {"TFormEditionListeSubvention", "liste des subventions, jamais affichée : elle ne fait qu'imprimer"},
      {"TFormEditionCaracteristiqueSubvention", "caractéristiques des subventions, jamais affichées : elles ne font qu'imprimer"},
      {"TFormEditionSuiviSubvention", "suivi des subventions, jamais affiché : il ne fait qu'imprimer"},
      {"TFormChoixRegSect", "choisit les bornes des codes de regroupement ou de section puis prévisualise ou imprime : elle n'écrit rien"},
      {"TFormEditionRegSect", "état des codes de regroupement ou de section, jamais affiché : il ne fait qu'imprimer"},
      {"TFormChoixRuptureImmo", "choisit les bornes et la rupture des listes d'immobilisations puis prévisualise ou imprime : elle n'écrit rien"},
      {"TFormListeImmobilisationNPCI", "état de la liste par n° de plan comptable immo., jamais affichée : elle ne fait qu'imprimer"},
      {"TFormListeImmobilisationIM_NUM", "état de la liste par numéro ou date d'entrée, jamais affichée : elle ne fait qu'imprimer"},
      {"TFormListeImmobilisationIM_STRUCT", "état de la liste par structure, jamais affichée : elle ne fait qu'imprimer"},
      {"TFormListeImmobilisation_Code_Reg", "état de la liste par code regroupement, jamais affichée : elle ne fait qu'imprimer"},
      {"TFormListeImmobilisation_Code_Sec", "état de la liste par code section, jamais affichée : elle ne fait qu'imprimer"},
      {"TFormLimitEtatPrepImmo", "choisit les bornes du rapprochement des valeurs brutes puis prévisualise ou imprime : elle n'écrit rien"},
      {"TFormEtatImmobilisation", "état du rapprochement des valeurs brutes, jamais affiché : il ne fait qu'imprimer"},
      {"TFormChoixTypeEtatPrepAmort", "choisit les bornes et la date d'arrêté du rapprochement des amortissements puis prévisualise ou imprime : elle n'écrit rien"},
      {"TFormEtatPrepAmortFis", "état du rapprochement des amortissements, jamais affiché : il ne fait qu'imprimer"},
      {"TFormEtatPrepAmortFisCNU", "état des comptes d'amortissement non utilisés, jamais affiché : il ne fait qu'imprimer"},
      {"TFormChoixTypePlanAmort", "choisit les bornes et la rupture du plan d'amortissement sur 5 ans puis prévisualise ou imprime : elle n'écrit rien"},
      {"TFormPlanAmort", "état du plan d'amortissement sur 5 ans, jamais affiché : il ne fait qu'imprimer"},
      {"TFormTypeDotation", "choisit la sélection et la forme des états de dotations puis prévisualise ou imprime : elle n'écrit rien"},
      {"TFormEditionDotationsFis", "état des dotations fiscales, jamais affiché : il ne fait qu'imprimer"},
      {"TFormEditionDotationFisEco", "état des dotations fiscales et économiques, jamais affiché : il ne fait qu'imprimer"},
      {"TFormEditionDotationsListe", "liste des dotations, jamais affichée : elle ne fait qu'imprimer"},
      {"TFormEditionDotationsFisEcoPaysage", "état des dotations à l'italienne, jamais affiché : il ne fait qu'imprimer"},
      {"TFormListeVirementsPaP", "état des virements de postes à postes, jamais affiché : il ne fait qu'imprimer"},
      // Fixed-asset editions and maintenance: disposals, splits, plans, transfers, codes, 2035 tables.
      {"TFormEtatDesCessions", "état des sorties, jamais affiché : il imprime et, à la demande de son dialogue, écrit le fichier détail et en reporte les totaux"},
      {"TFormLimitEtatCessions", "choisit la sélection et la forme de l'état des sorties puis prévisualise ou imprime : elle n'écrit rien en se fermant"},
      {"TFormChoixRuptureCession", "choisit la sélection et la rupture de la liste des sorties puis prévisualise ou imprime : elle n'écrit rien"},
      {"TFormListeCession", "liste des sorties, jamais affichée : elle ne fait qu'imprimer"},
      // VAT settings, controls and reconciliation.
      {"TFormChoixDateEcrTVA", "elle ne fait que choisir une ligne de TVA pour l'appelant : elle n'écrit rien"},
      {"TFormEditionAsTvaParamTaux", "elle ne fait qu'imprimer les codes de TVA"},
      {"TFormEditionAsTvaParamCptHt", "elle ne fait qu'imprimer le paramétrage TVA des comptes"},
      {"TFormSaisieHT", "elle n'écrit que dans la table de travail TMP_SAISIE_HT de la base temporaire, dont la déclaration en cours reprend le total"},
      {"TFormDetailEcrTVA", "elle ne fait que montrer les écritures d'une ligne de la déclaration"},
      {"TFormControleTVAErreurParam", "elle ne fait que lister les erreurs de paramétrage et ouvrir TFormParamComptesHT et TFormParamCompteTVA, qui ont leur ligne"},
      {"TFormEditionControleTVA", "elle ne fait qu'imprimer les comptes en erreur du contrôle de TVA"},
      {"TFormSelectEditionControleTVA", "elle ne fait que choisir le côté et les codes et imprimer : ses tables de travail sont dans la base temporaire"},
      {"TFormEditionControleCoherenceTVA", "elle ne fait qu'imprimer le contrôle de cohérence de TVA"},
      {"TFormEditionRecapHT", "elle ne fait qu'imprimer le récapitulatif des bases HT"},
      {"TFormRapprochementTVA", "elle ne fait qu'imprimer le rapprochement de la TVA collectée"},
      {"TFormVisuCreanceAvance", "elle ne fait que montrer les lignes d'une correction du rapprochement de TVA"},
      {"TFormVisuExtraTVA", "elle ne fait que montrer le détail de la TVA comptabilisée ; le grand livre et la saisie qu'elle ouvre ont leurs lignes"},
      {"TFormDetailControleTVA", "elle ne fait que montrer les écritures en erreur d'un compte ; la visualisation d'écriture qu'elle ouvre a sa ligne"},
      {"TFormEditionRecupTVAsurBS", "elle ne fait qu'imprimer le rapprochement de la TVA à récupérer"},
      {"TFormVisuTVA", "elle ne fait que montrer les règlements d'une écriture : leur répartition s'enregistre dans TFormTVARepartEncais, qui a sa ligne"},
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
      // VAT returns: the prints, the print choices, the viewers and the questions, which store nothing.
      {"TFormEdPrepDeclaTVA", "elle ne fait qu'imprimer les acquisitions intracommunautaires (sa table de travail est dans la base temporaire)"},
      {"TFormSelectEdPrepDeclaTVA", "elle ne fait que choisir la période et le genre de l'édition des acquisitions intracommunautaires, sans rien ranger"},
      {"TFormEdRecapDecompteTVADecla", "elle ne fait qu'imprimer le décompte de la TVA à déclarer"},
      {"TFormSelectEdRecapDecompteTVADecla", "elle ne fait que choisir la période et le côté du décompte de la TVA à déclarer, sans rien ranger"},
      {"TFormEditionControleEncaissementTVA", "elle ne fait qu'imprimer les règlements sans ventilation de TVA"},
      {"TFormEditionDetailEncaisTVA", "elle ne fait qu'imprimer le détail des encaissements"},
      {"TFormEditionTotFinMoisEncaisTVA", "elle ne fait qu'imprimer les totaux de fin de mois des encaissements (sa table de travail est dans la base temporaire)"},
      {"TFormTVADetailEncais", "elle ne fait que choisir la période, les journaux et le côté des éditions des encaissements, sans rien ranger"},
      {"TFormEditionEtatControleTVA", "elle ne fait qu'imprimer l'état de contrôle de la TVA"},
      {"TFormEditionRecapEncaisTVA", "elle ne fait qu'imprimer la récapitulation des encaissements (sa table de travail est dans la base temporaire)"},
      {"TFormEditionRecapDecaisTVA", "elle ne fait qu'imprimer la récapitulation des décaissements (sa table de travail est dans la base temporaire)"},
      {"TFormEditionTVABrute", "elle ne fait qu'imprimer le calcul de la TVA brute et déductible"},
      {"TFormTVADetailCalculDecla", "elle ne fait que choisir la période de l'édition du calcul de la TVA brute et déductible, sans rien ranger"},
      {"TFormVisuCptANTVADED", "elle ne fait que montrer les soldes d'ouverture des comptes de TVA sur encaissements"},
      {"TFormGestionCADebit", "elle ne fait que montrer les lignes du chiffre d'affaires et de la TVA déductible (sa table de travail est dans la base temporaire)"},
      {"TFormRecapCerfaTVA", "elle ne fait qu'imprimer la récapitulation des déclarations"},
      {"TFormAvertGenTVA", "elle ne fait que demander s'il faut regénérer ou modifier une déclaration déjà rangée : son appelant agit selon la réponse"},
      {"TFormChoixJournal", "elle ne fait que choisir le journal de trésorerie du règlement d'un acompte : son appelant le range"},
      // Annual-accounts booklet.
      {"TFormParam", "classe de base abstraite de TFormParamEnch : elle n'est ouverte qu'à travers elle"},
      {"TFormControles", "ne stocke rien : liste les contrôles de la plaquette et choisit de continuer ou non"},
      {"TFormExplicationControle", "ne stocke rien : montre un contrôle, ses deux membres et ses regroupements"},
      {"TFormDetailRubrique", "ne stocke rien : montre les comptes d'un regroupement ; le grand livre qu'elle ouvre a sa propre ligne"},
      {"TFormEditionControle", "ne stocke rien : imprime les contrôles (table temporaire seule)"},
      {"TFormEditionBalanceOG", "ne stocke rien : l'état imprimé de la balance des centres de gestion"},
      {"TFormVisuDetail", "ne stocke rien : montre le détail d'un calcul ; le grand livre et la saisie qu'elle ouvre ont leurs propres lignes"},
      {"TFormRechercheRegroup", "ne stocke rien : montre l'arbre des regroupements et en choisit un"},
      {"TFormSelectionEtat", "ne stocke rien : choisit des états de la plaquette, rendus à la fenêtre qui l'ouvre"},
      {"TFormDescEnch", "ne stocke rien : imprime la description d'un enchaînement ou d'un état"},
      {"TFormEditionEnch", "ne stocke rien : imprime la liste des états d'un enchaînement"},
      {"TFormSelectionIQR", "ne stocke rien : choisit des éditions internes, rendues à la fenêtre qui l'ouvre"},
      {"TFormAssistantIA", "ne stocke rien : elle héberge le programme de l'IA Comptable et ne laisse que le résumé du dossier dans le dossier temporaire"},
  };
  // Tax-package EDI (issue 229): the window stores its state, the references and the dossier's address only on a generation.
  g.Lignes.push_back({"TFormEDITDFC", "&Fermer", EnvoiEDITDFC, [] {
    // The key figures' error list (this booklet has none of their groupings) would be taken for the window.
    const auto erreurs = TCadreChiffresClesTDFC::AfficherErreurs;
    TCadreChiffresClesTDFC::AfficherErreurs = [](const TStringList&) {};
    struct TRemettre {
      std::function<void(const TStringList&)> F;
      ~TRemettre() { TCadreChiffresClesTDFC::AfficherErreurs = F; }
    } remettre{erreurs};
    TFormEDITDFC().AfficherFeuilleEDITDFC();
  }});
  return g;
}

const bool EnregistreR5 = EnregistrerGroupe(GroupeR5);

}  // namespace
}  // namespace kel::fermetures
