// The steps of a dossier's accounting, payroll and revision bases, each run through a one-line update
// script on bases of the folder "1 D1" made from the program's structure files, with the firm's commons
// (dossier row, password, applications) in the commons folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/migration/EtapesDossierCompta.h"
#include "data/migration/EtapesRevision.h"
#include "data/migration/tests/OutilsMiseAJourTest.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/SecuriteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELCryptage.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELLog.h"

using namespace kel;

namespace {

class EtapesDossierCompta : public TEspaceMiseAJour {
protected:
  EtapesDossierCompta() {
    ChargerConfiguration("demo.kel", "RepProgramme=" + Chemin("prog") + "\r\nRepCommun=" + Chemin("commun") +
                                         "\r\nRepCompta=" + Chemin("dossiers") + "\r\nRepPaie=" + Chemin("paie") +
                                         "\r\nRepTemporaire=\r\nAdrSrvDonnees=\r\nProgGED=AUCUN\r\n");
    for (const char* nom : {"C_COMMUN", "C_COMPTA", "C_REVISION", "D_COMPTA", "D_PAIE", "D_REVISION"}) EcrireStructure(nom);
    std::filesystem::create_directories(Chemin("commun"));
    Commun = Chemin("commun/C_COMMUN.MDB");
    CreerBaseDepuisStructureCopie(StructureLivree("C_COMMUN"), Commun);
    SQLFichier(Commun, "INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, PR_CODE, DOS_APPLI) VALUES ('1', 'D1', 'AGR', 'C')");
    InitBDD(&DataModuleBDDCommun().DatabaseC_COMMUN(), Commun, false);
    Compta = CreerBase("D_COMPTA", 6);
  }
  ~EtapesDossierCompta() override {
    DefinirSaisieMotDePasse(nullptr);
    DataModuleBDDCommun().DatabaseC_COMMUN().Close();
  }
  // The step run by the one line "EXE=<Classe>" of the base's script.
  void Lancer(const std::string& Nom, const std::string& Classe) {
    LancerEtapeParScript(Nom, Nom.rfind("D_PAIE", 0) == 0 ? "D_PAIE" : Nom, Classe);
  }
  void LancerCompta(const std::string& Classe) { Lancer("D_COMPTA", Classe); }
  // "D_PAIE<Annee>.MDB" of the dossier "1 D1", from the structure file.
  std::string CreerPaie(int Annee) {
    const std::string fichier = Chemin("dossiers/1 D1/D_PAIE" + std::to_string(Annee) + ".MDB");
    CreerBaseDepuisStructureCopie(Chemin("prog/Base/DB_D_PAIE.STRUCT"), fichier);
    SQLFichier(fichier, "UPDATE VERSION SET VER_NUM = 2");
    return fichier;
  }
  // The report when the runner reported a failed step in it.
  std::string Erreurs() {
    const std::string r = Rapport();
    return r.find(" -> EXE=") == std::string::npos ? std::string() : r;
  }
  std::string Commun, Compta;
};

// ---- Tiles ------------------------------------------------------------------------------------------------

TEST_F(EtapesDossierCompta, TuilesParDefautDesBasesSansTuile) {
  LancerCompta("TAjouterTuileParDefautD_Compta");
  EXPECT_EQ(Erreurs(), "");
  EXPECT_EQ(SQLFichier(Compta, "SELECT COUNT(*) || ':' || MIN(TUI_ORDRE) || '-' || MAX(TUI_ORDRE) FROM TUILE"), "13:0-12");
  EXPECT_EQ(SQLFichier(Compta, "SELECT TUI_NOM_ACTION FROM TUILE WHERE TUI_ORDRE IN (0, 2, 12) ORDER BY TUI_ORDRE"),
            "ActionOuvrirDossier|ActionSaisieComptable|ActionBalanceGenerale");
  // A second run, like a base that holds one tile of its own, gets nothing.
  LancerCompta("TAjouterTuileParDefautD_Compta");
  EXPECT_EQ(SQLFichier(Compta, "SELECT COUNT(*) FROM TUILE"), "13");

  const std::string paie = CreerPaie(2016);
  LancerCompta("TAjouterTuileParDefautD_Compta");
  Lancer("D_PAIE2016", "TAjouterTuileParDefautD_Paie");
  EXPECT_EQ(SQLFichier(paie, "SELECT TUI_ORDRE || '=' || TUI_NOM_ACTION FROM TUILE ORDER BY TUI_ORDRE"),
            "0=ActionOuvrirDossier|1=ActionDossier|2=ActionParamEtabSalarie|3=ActionParamVariable|"
            "4=ActionCalculBulletin|5=ActionEditionBulletin|6=ActionJournaldesSalaires|7=ActionValidation");
  SQLFichier(paie, "DELETE FROM TUILE; INSERT INTO TUILE (TUI_NOM_ACTION, TUI_ORDRE) VALUES ('ActionRevision', 0)");
  Lancer("D_PAIE2016", "TAjouterTuileParDefautD_Paie");
  EXPECT_EQ(SQLFichier(paie, "SELECT TUI_NOM_ACTION FROM TUILE"), "ActionRevision");
}

// ---- Dossier passwords in the dossier files ----------------------------------------------------------------------

TEST_F(EtapesDossierCompta, MotDePasseDuDossierCopieDansSesFichiers) {
  const std::string brouille = "\x1f\x0c;\"*";  // a stored (scrambled) value, copied byte for byte
  SQLFichier(Commun, "UPDATE DOSSIER SET DOS_MDP = '" + brouille + "', DOS_APPLI = 'CP';"
                     "INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, PR_CODE, DOS_MDP, DOS_APPLI) VALUES "
                     "('AB', 'D2', 'AGR', 'M2', 'C'), ('AB', 'D3', 'AGR', '', 'C'), ('AB', 'D4', 'AGR', 'M4', 'CP')");
  // One-character firm: the folder "1D1"; several characters: "AB D2". The files' letter case is not theirs.
  std::filesystem::create_directories(Chemin("dossiers/1D1"));
  std::filesystem::create_directories(Chemin("paie/1D1"));
  std::filesystem::create_directories(Chemin("dossiers/AB D2"));
  std::filesystem::create_directories(Chemin("dossiers/AB D3"));
  const std::string compta1 = Chemin("dossiers/1D1/d_compta.mdb"), compta2 = Chemin("dossiers/AB D2/D_COMPTA.MDB"),
                    compta3 = Chemin("dossiers/AB D3/D_COMPTA.MDB");
  const std::string paie2015 = Chemin("paie/1D1/D_PAIE2015.mdb"), paie2016 = Chemin("paie/1D1/D_Paie2016.MDB");
  for (const std::string& f : {compta1, compta2, compta3}) CreerBaseDepuisStructureCopie(StructureLivree("D_COMPTA"), f);
  for (const std::string& f : {paie2015, paie2016}) CreerBaseDepuisStructureCopie(StructureLivree("D_PAIE"), f);
  TTransfertMDPDossierDansMDB etape;
  KELLog::Activer();
  etape.Executer();
  KELLog::Desactiver();
  EXPECT_EQ(SQLFichier(compta1, "SELECT PAR_MDP FROM PARAMETRE_COMPTA"), brouille);
  EXPECT_EQ(SQLFichier(paie2015, "SELECT PAR_MDP FROM PARAMETRE_PAIE"), brouille);
  EXPECT_EQ(SQLFichier(paie2016, "SELECT PAR_MDP FROM PARAMETRE_PAIE"), brouille);
  EXPECT_EQ(SQLFichier(compta2, "SELECT PAR_MDP FROM PARAMETRE_COMPTA"), "M2");
  // A dossier without password is not touched; one whose folders do not exist is no error.
  EXPECT_EQ(SQLFichier(compta3, "SELECT COUNT(*) FROM PARAMETRE_COMPTA"), "0");
  EXPECT_EQ(Rapport().find("Erreur"), std::string::npos) << Rapport();
  EXPECT_EQ(Rapport().find(brouille), std::string::npos);
}

// ---- Saved lettering codes and labels -----------------------------------------------------------------------------

class LettragesSauves : public EtapesDossierCompta {
protected:
  LettragesSauves() {
    // The accounts' saved columns are in the structure; the lines' are made by the update script.
    SQLFichier(Compta, "ALTER TABLE LIGNE_ECRITURE ADD COLUMN TMP_LE_LET VARCHAR(5);"
                       "ALTER TABLE HISTO_LIGNE_ECRITURE ADD COLUMN TMP_HLE_LET VARCHAR(5);"
                       "INSERT INTO LIGNE_ECRITURE (LE_CODE, LE_LET, TMP_LE_LET) VALUES (1, 'AB', 'AAAAB'), (2, '', 'AAAAC');"
                       "INSERT INTO HISTO_LIGNE_ECRITURE (HLE_CODE, HLE_LET, TMP_HLE_LET) VALUES (1, NULL, 'HHHHA'), (2, '', 'HHHHB');"
                       "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_DER_LET, TMP_CPT_DER_LET, TMP_CPT_LIB) VALUES "
                       "('1', '', '', 'CCCCA', '  Capital  '), ('401', 'Fournisseurs', NULL, 'CCCCB', 'Autre'),"
                       "('411', NULL, '', NULL, '   ')");
  }
  std::string Codes() {
    return SQLFichier(Compta, "SELECT IFNULL(LE_LET, 'null') FROM LIGNE_ECRITURE ORDER BY LE_CODE") + "/" +
           SQLFichier(Compta, "SELECT IFNULL(HLE_LET, 'null') FROM HISTO_LIGNE_ECRITURE ORDER BY HLE_CODE") + "/" +
           SQLFichier(Compta, "SELECT IFNULL(CPT_DER_LET, 'null') FROM COMPTE ORDER BY CPT_CODE");
  }
  std::string Libelles() { return SQLFichier(Compta, "SELECT IFNULL(CPT_LIB, 'null') FROM COMPTE ORDER BY CPT_CODE"); }
};

TEST_F(LettragesSauves, CodesRepris5CaracteresSaufTableDejaLettree) {
  LancerCompta("TRecupLettrage5Caracteres");
  EXPECT_EQ(Erreurs(), "");
  // The entry lines hold a code already: they keep theirs; the archived lines and accounts take the saved ones.
  EXPECT_EQ(Codes(), "AB|/HHHHA|HHHHB/CCCCA|CCCCB|null");
  LancerCompta("TRecupLettrage5Caracteres");
  EXPECT_EQ(Codes(), "AB|/HHHHA|HHHHB/CCCCA|CCCCB|null");
}

TEST_F(LettragesSauves, LibellesEtCodesDeLaVersion347) {
  // Not a base of version 347: labels only; a blank saved label leaves the label empty.
  LancerCompta("TMajCptLibLet");
  EXPECT_EQ(Erreurs(), "");
  EXPECT_EQ(Libelles(), "Capital|Fournisseurs|null");
  EXPECT_EQ(Codes(), "AB|/null|/null|");  // a leading empty value shows as nothing
  // Version 347 and a script declaring 349 (in lower case, blanks around the sign): labels only.
  SQLFichier(Compta, "UPDATE VERSION SET VER_NUM = 347; UPDATE COMPTE SET CPT_LIB = '' WHERE CPT_CODE = '1'");
  EcrireScript("D_COMPTA", "; script\n d_compta = 349 \n#348\n");
  TMajCptLibLet etape;
  etape.Param = Compta;
  etape.Executer();
  EXPECT_EQ(Libelles(), "Capital|Fournisseurs|null");
  EXPECT_EQ(Codes(), "AB|/null|/null|");  // a leading empty value shows as nothing
  // Declaring 348: the empty codes of the three tables take their saved codes.
  EcrireScript("D_COMPTA", " d_compta = 348\n#348\n");
  etape.Executer();
  EXPECT_EQ(Codes(), "AB|AAAAC/HHHHA|HHHHB/CCCCA|CCCCB|null");
  EcrireScript("D_COMPTA", "; nothing declared\n#348\n");
  EXPECT_THROW(etape.Executer(), EGestion);
}

// ---- Reconciliation dates, member number, reminder levels -------------------------------------------------------

TEST_F(EtapesDossierCompta, RelevesDesDatesDeRapprochement) {
  SQLFichier(Compta, "INSERT INTO PARAMETRE_COMPTA (PAR_CODE, PAR_FIN_EX1) VALUES (1, '2023-12-31 00:00:00');"
                     "INSERT INTO ECRITURE (ECR_CODE, JNL_CODE) VALUES (1, 'BQ1'), (2, 'BQ2'), (3, 'BQ1');"
                     "INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_RAPP) VALUES (1, 1, '2024-01-31 00:00:00'), "
                     "(2, 2, '2024-01-31 00:00:00'), (3, 3, '2024-01-31 00:00:00'), (4, 3, NULL), (5, 1, '1899-12-30 00:00:00');"
                     "INSERT INTO HISTO_ECRITURE (HE_CODE, JNL_CODE) VALUES (1, 'BQ1'), (2, 'BQ1');"
                     "INSERT INTO HISTO_LIGNE_ECRITURE (HLE_CODE, HE_CODE, HLE_RAPP) VALUES (1, 1, '2023-12-31 00:00:00'), "
                     "(2, 2, '2024-02-29 00:00:00'), (3, 2, '2024-01-31 00:00:00');"
                     "INSERT INTO RELEVE_BQ (JNL_CPT_CODE, RBQ_DATE, RBQ_SOLDE) VALUES ('BQ2', '2024-01-31 00:00:00', 12.5)");
  const std::string releves = "SELECT JNL_CPT_CODE || ' ' || substr(RBQ_DATE, 1, 10) || ' ' || RBQ_SOLDE FROM RELEVE_BQ "
                              "ORDER BY JNL_CPT_CODE, RBQ_DATE";
  LancerCompta("TRecupDateRappro");
  EXPECT_EQ(Erreurs(), "");
  EXPECT_EQ(SQLFichier(Compta, releves), "BQ1 2024-01-31 0.0|BQ1 2024-02-29 0.0|BQ2 2024-01-31 12.5");
  LancerCompta("TRecupDateRappro");
  EXPECT_EQ(SQLFichier(Compta, releves), "BQ1 2024-01-31 0.0|BQ1 2024-02-29 0.0|BQ2 2024-01-31 12.5");
}

TEST_F(EtapesDossierCompta, NumeroAdherentOGA) {
  const std::string cabinet = Chemin("commun/C_COMPTA.MDB");
  CreerBaseDepuisStructureCopie(StructureLivree("C_COMPTA"), cabinet);
  SQLFichier(cabinet, "INSERT INTO DESTINATAIRE (DEST_CODE, DEST_TYPE) VALUES ('BQ', 'BQ'), ('OGA1', 'OGA'), ('OGA2', 'OGA');"
                      "INSERT INTO LISTE_DOSSIER (DEST_CODE, CAB_CODE, DOS_CODE, LD_NUM_ADHERENT) VALUES "
                      "('BQ', '1', 'D1', 'banque'), ('OGA1', '2', 'D1', 'autre'), ('OGA1', '1', 'D1', 'A-17'), "
                      "('OGA2', '1', 'D1', 'B-2')");
  SQLFichier(Compta, "INSERT INTO PARAMETRE_COMPTA (PAR_CODE, PAR_NUMADH) VALUES (1, '')");
  LancerCompta("TTransfertLISTE_DOSSIERVersPARAMETRE");
  EXPECT_EQ(Erreurs(), "");
  EXPECT_EQ(SQLFichier(Compta, "SELECT PAR_NUMADH FROM PARAMETRE_COMPTA"), "A-17");
  SQLFichier(cabinet, "UPDATE LISTE_DOSSIER SET LD_NUM_ADHERENT = 'changé'");
  LancerCompta("TTransfertLISTE_DOSSIERVersPARAMETRE");
  EXPECT_EQ(SQLFichier(Compta, "SELECT PAR_NUMADH FROM PARAMETRE_COMPTA"), "A-17");
}

TEST_F(EtapesDossierCompta, NiveauxDeRelanceDesClients) {
  SQLFichier(Commun, "UPDATE DOSSIER SET CPT_CODE = '411A', DOS_NIV_REL = '3';"
                     "INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, PR_CODE, CPT_CODE, DOS_NIV_REL) VALUES ('1', 'D2', 'AGR', '411B', '')");
  SQLFichier(Compta, "INSERT INTO PARAMETRE_COMPTA (PAR_CODE, PAR_REL_DOSSIER) VALUES (1, 0);"
                     "INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_NIV_REL) VALUES ('411A', 'C', 1), ('411B', 'C', 2), "
                     "('411C', 'C', 2), ('401A', 'F', 5)");
  const std::string niveaux = "SELECT CPT_NIV_REL FROM COMPTE ORDER BY CPT_CODE";
  LancerCompta("TMajRecupDOS_NIV_REL");
  EXPECT_EQ(SQLFichier(Compta, niveaux), "5|1|2|2");
  SQLFichier(Compta, "UPDATE PARAMETRE_COMPTA SET PAR_REL_DOSSIER = 1; UPDATE COMPTE SET CPT_NIV_REL = 5 WHERE CPT_CODE = '401A'");
  SQLFichier(Commun, "UPDATE DOSSIER SET CPT_CODE = '401A' WHERE DOS_CODE = 'D2' AND 0");
  LancerCompta("TMajRecupDOS_NIV_REL");
  EXPECT_EQ(Erreurs(), "");
  // An account of no dossier keeps its level; an empty level is 0; a supplier account is not read.
  EXPECT_EQ(SQLFichier(Compta, niveaux), "5|3|0|2");
}

// ---- Data held in an older form -----------------------------------------------------------------------------------

TEST_F(EtapesDossierCompta, VerificationPaniereRepliee) {
  SQLFichier(Compta, "INSERT INTO ECRITURE (ECR_CODE, ECR_STATUT, ECR_VERIF, ECR_VERIF_PANIERE) VALUES (1, 0, '', 'O'), "
                     "(2, 1, 'X', 'N'), (3, 2, 'Y', '');"
                     "INSERT INTO HISTO_ECRITURE (HE_CODE, HE_STATUT, HE_VERIF, HE_VERIF_PANIERE) VALUES (1, 0, '', 'N'), (2, 3, 'Z', NULL)");
  LancerCompta("TMajSuppChampsECR_HE_VERIF_PANIERE");
  EXPECT_EQ(Erreurs(), "");
  EXPECT_EQ(SQLFichier(Compta, "SELECT ECR_STATUT || ECR_VERIF FROM ECRITURE ORDER BY ECR_CODE"), "6O|6N|2Y");
  EXPECT_EQ(SQLFichier(Compta, "SELECT HE_STATUT || HE_VERIF FROM HISTO_ECRITURE ORDER BY HE_CODE"), "6N|3Z");
  // The entries' flag column gone: the archived entries are still handled.
  SQLFichier(Compta, "ALTER TABLE ECRITURE DROP COLUMN ECR_VERIF_PANIERE; UPDATE HISTO_ECRITURE SET HE_STATUT = 0, HE_VERIF = ''");
  LancerCompta("TMajSuppChampsECR_HE_VERIF_PANIERE");
  EXPECT_EQ(Erreurs(), "");
  EXPECT_EQ(SQLFichier(Compta, "SELECT HE_STATUT || HE_VERIF FROM HISTO_ECRITURE ORDER BY HE_CODE"), "6N|0");
}

TEST_F(EtapesDossierCompta, LignesDeCodeZeroRenumerotees) {
  LancerCompta("TMajTableArchivage");
  EXPECT_EQ(SQLFichier(Compta, "SELECT COUNT(*) FROM ARCHIVAGE"), "0");
  SQLFichier(Compta, "INSERT INTO ARCHIVAGE (ARC_CODE, ARC_MOIS, ARC_ANNEE, ARC_DEB, ARC_CRE, ARC_DEB_CUM, ARC_CRE_CUM, CPT_CODE) "
                     "VALUES (0, 3, 2024, 10.5, 2, 100.25, 50, '401'), (7, 1, 2024, 1, 1, 1, 1, '411');"
                     "INSERT INTO INFOS_MODELE (IM_CODE, MOD_CODE, IM_INFO) VALUES (0, 4, 'SELECTION=A;\"x\"'), (9, 1, 'B')");
  LancerCompta("TMajTableArchivage");
  LancerCompta("TMajTableInfosModele");
  EXPECT_EQ(Erreurs(), "");
  EXPECT_EQ(SQLFichier(Compta, "SELECT (ARC_CODE > 7) || ':' || ARC_MOIS || ':' || ARC_ANNEE || ':' || ARC_DEB || ':' || ARC_CRE || "
                               "':' || ARC_DEB_CUM || ':' || ARC_CRE_CUM || ':' || CPT_CODE FROM ARCHIVAGE WHERE ARC_CODE <> 7"),
            "1:3:2024:10.5:2.0:100.25:50.0:401");
  EXPECT_EQ(SQLFichier(Compta, "SELECT (IM_CODE > 0) || ':' || MOD_CODE || ':' || IM_INFO FROM INFOS_MODELE WHERE IM_CODE <> 9"),
            "1:4:SELECTION=A;\"x\"");
}

TEST_F(EtapesDossierCompta, SelectionsObsoletesEtDividendes) {
  SQLFichier(Compta, "INSERT INTO INFOS_MODELE (IM_CODE, MOD_CODE, IM_INFO) VALUES (1, 1, 'SELECTION=C2900;A'), "
                     "(2, 1, 'SELECTION=C2901B;B'), (3, 1, 'SELECTION=C2902;C'), (4, 1, 'SELECTION=C2903;D'), (5, 1, 'X=C2900');"
                     "INSERT INTO DIVIDENDE (DIV_CODE, DIV_PRVT_SOCIAUX, DIV_PAIEMENT) VALUES (1, 15.5, '2017-12-31 00:00:00'), "
                     "(2, 15.5, '2018-01-01 00:00:00'), (3, 15.5, '2021-06-30 00:00:00')");
  LancerCompta("TMajModel2021");
  LancerCompta("TMaj27772018");
  EXPECT_EQ(Erreurs(), "");
  EXPECT_EQ(SQLFichier(Compta, "SELECT IM_CODE FROM INFOS_MODELE ORDER BY IM_CODE"), "4|5");
  EXPECT_EQ(SQLFichier(Compta, "SELECT DIV_PRVT_SOCIAUX FROM DIVIDENDE ORDER BY DIV_CODE"), "15.5|17.2|17.2");
}

TEST_F(EtapesDossierCompta, ComptesDesChampsLibres) {
  std::string lignes;
  for (int i = 0; i < 301; ++i) lignes += Format("%s(%d, 'C%03d', 'x', '')", lignes.empty() ? "" : ", ", 100 + i, i);
  SQLFichier(Compta, "INSERT INTO PARAMETRE_SAISIE (PS_CHAMP_LIBRE1_GESTION) VALUES ('0');"
                     "INSERT INTO LIGNE_ECRITURE (LE_CODE, CPT_CODE, LE_CHAMP_LIBRE1, LE_CHAMP_LIBRE2) VALUES " + lignes +
                     ", (1, 'L2', '', 'y');"
                     "INSERT INTO HISTO_LIGNE_ECRITURE (HLE_CODE, CPT_CODE, HLE_CHAMP_LIBRE1, HLE_CHAMP_LIBRE2) VALUES "
                     "(1, 'H1', 'x', ''), (2, 'H2', '', 'y')");
  std::string comptes = "('L2'), ('H1'), ('H2')";
  for (int i = 0; i < 301; ++i) comptes += Format(", ('C%03d')", i);
  SQLFichier(Compta, "INSERT INTO COMPTE (CPT_CODE) VALUES " + comptes);
  const std::string marques = "SELECT COUNT(*) || ':' || SUM(IFNULL(CPT_CH_LIBRE1, 0) <> 0) || ':' || SUM(IFNULL(CPT_CH_LIBRE2, 0) <> 0) FROM COMPTE";
  LancerCompta("TMajCptChampLibre");
  EXPECT_EQ(SQLFichier(Compta, marques), "304:0:0");
  SQLFichier(Compta, "UPDATE PARAMETRE_SAISIE SET PS_CHAMP_LIBRE1_GESTION = '1'");
  LancerCompta("TMajCptChampLibre");
  EXPECT_EQ(Erreurs(), "");
  // 301 accounts with free field 1 only (three statements), one with free field 2 on a current line, one on an
  // archived line; an archived line with free field 1 only marks nothing.
  EXPECT_EQ(SQLFichier(Compta, marques), "304:303:2");
  EXPECT_EQ(SQLFichier(Compta, "SELECT CPT_CODE FROM COMPTE WHERE CPT_CH_LIBRE2 <> 0 ORDER BY CPT_CODE"), "H2|L2");
  EXPECT_EQ(SQLFichier(Compta, "SELECT IFNULL(CPT_CH_LIBRE1, 0) FROM COMPTE WHERE CPT_CODE = 'H1'"), "0");
}

TEST_F(EtapesDossierCompta, CasesDesImmeublesEnCodes) {
  std::string colonnes;
  for (const char* c : {"IMM_BN", "IMM_RZ", "IMM_BA", "IMM_PERR", "IMM_BON", "IMM_URB", "IMM_AUT", "IMM_NBA"})
    colonnes += std::string("ALTER TABLE IMMEUBLE ADD COLUMN ") + c + " BOOLEAN;";
  SQLFichier(Compta, colonnes + "INSERT INTO IMMEUBLE (IMM_CODE, IMM_RZ, IMM_BA, IMM_BON, IMM_AUT, IMM_NBA) VALUES "
                                "(1, -1, -1, 1, -1, -1), (2, 0, 0, 0, 0, 0)");
  LancerCompta("TMajConversionInfosImmeubles");
  EXPECT_EQ(Erreurs(), "");
  EXPECT_EQ(SQLFichier(Compta, "SELECT IFNULL(IMM_DEDUCTION_SPE, '-') || ':' || IFNULL(IMM_DEDUCTION_AMORT, '-') || ':' || "
                               "IFNULL(IMM_NATURE_A, '-') || ':' || IFNULL(IMM_NATURE_B, '-') FROM IMMEUBLE ORDER BY IMM_CODE"),
            "10:6:AU:NB|-:-:-:-");
}

TEST_F(EtapesDossierCompta, MotDePasseStockeCopieDansLaBase) {
  SQLFichier(Compta, "INSERT INTO PARAMETRE_COMPTA (PAR_CODE, PAR_MDP) VALUES (1, '')");
  LancerCompta("TMajMdpParamCompta");
  EXPECT_EQ(SQLFichier(Compta, "SELECT PAR_MDP FROM PARAMETRE_COMPTA"), "");
  // A protected dossier: its stored value is copied as it is into an empty PAR_MDP, once.
  const std::string brouille = BrouillerMotDePasse("PES", CleMotDePasseDossier, false);
  SQLFichier(Commun, "UPDATE DOSSIER SET DOS_MDP = '" + brouille + "'");
  // The password lookups read the commons' dossier table, open in a program that has opened its commons.
  DataModuleBDDCommun().TableDOSSIER()->Open();
  DefinirSaisieMotDePasse([](const std::string&, const std::string&, std::string& Mdp) {
    Mdp = "pes";
    return true;
  });
  // Traced run: the stored value is in no line of the report.
  KELLog::Activer();
  LancerCompta("TMajMdpParamCompta");
  KELLog::Desactiver();
  EXPECT_EQ(Erreurs(), "");
  EXPECT_EQ(SQLFichier(Compta, "SELECT PAR_MDP FROM PARAMETRE_COMPTA"), brouille);
  EXPECT_NE(Rapport().find("SELECT PAR_MDP FROM PARAMETRE_COMPTA"), std::string::npos) << Rapport();
  EXPECT_EQ(Rapport().find(brouille), std::string::npos);
  const std::string paie = CreerPaie(2017);
  SQLFichier(paie, "ALTER TABLE PARAMETRE_PAIE ADD COLUMN PAR_MDP VARCHAR(41); INSERT INTO PARAMETRE_PAIE (PAR_CODE, PAR_MDP) "
                   "VALUES (1, NULL)");
  Lancer("D_PAIE2017", "TMajMdpParamPaie");
  EXPECT_EQ(SQLFichier(paie, "SELECT PAR_MDP FROM PARAMETRE_PAIE"), brouille);
}

// ---- Settings and corrections -------------------------------------------------------------------------------------

TEST_F(EtapesDossierCompta, ReglagesDuDossierCorriges) {
  SQLFichier(Compta, "INSERT INTO PARAM_EDITION_DA (PED_CODE, PED_NOM) VALUES (1, '" + std::string(126, 'n') + "'), (2, '" +
                         std::string(125, 'n') + "');"
                     "INSERT INTO COMPTE_RECIPROQUE (CR_CODE, CR_NUM, CR_CAB_PARA) VALUES (5, 50, ''), (5, 51, NULL), (6, 60, 'X');"
                     "INSERT INTO DETAIL_CR_POINTAGE (CR_CODE, CR_NUM) VALUES (5, 0), (5, 0), (6, 1), (7, 2);"
                     "INSERT INTO PARAMETRE_COMPTA (PAR_CODE, PAR_MON_EX1, PAR_DEB_EX1) VALUES (1, '', '2024-01-01 00:00:00');"
                     "INSERT INTO ECRITURE (ECR_CODE, ECR_DATE_SAI, ECR_EXT, ECR_TRANS) VALUES (1, '2023-06-15 00:00:00', 1, NULL)");
  for (int passage = 0; passage < 2; ++passage) {
    for (const char* etape : {"TMajDoublonDossierAnnuel", "TMajCabinetReciprocite", "TMajTransfertCRCodeDetailCRPointage",
                              "TMajControlePAR_MON_EX1", "TMajCorrectionKELQueryBuilder"})
      LancerCompta(etape);
    EXPECT_EQ(Erreurs(), "");
    EXPECT_EQ(SQLFichier(Compta, "SELECT PED_CODE FROM PARAM_EDITION_DA"), "2");
    EXPECT_EQ(SQLFichier(Compta, "SELECT CR_CAB_PARA FROM COMPTE_RECIPROQUE ORDER BY CR_NUM"), "1|1|X");
    EXPECT_EQ(SQLFichier(Compta, "SELECT CR_NUM FROM DETAIL_CR_POINTAGE ORDER BY rowid"), "50|50|60|2");
    EXPECT_EQ(SQLFichier(Compta, "SELECT PAR_MON_EX1 FROM PARAMETRE_COMPTA"), "E");
    // The query builder's correction is for dossiers held on a server: a file dossier keeps its entries.
    EXPECT_EQ(SQLFichier(Compta, "SELECT ECR_EXT || ':' || IFNULL(ECR_TRANS, 'null') FROM ECRITURE"), "1:null");
  }
}

TEST_F(EtapesDossierCompta, LettragePartielSelonLeCabinet) {
  const std::string cabinet = Chemin("commun/C_COMPTA.MDB");
  CreerBaseDepuisStructureCopie(StructureLivree("C_COMPTA"), cabinet);
  std::unique_ptr<TKELDataBase> commun = KELBdd::CreerConnexion(cabinet, "DB_C_COMPTA", true, "", Chemin("prog/Base"),
                                                                "DB_C_COMPTA.STRUCT");
  SQLFichier(Compta, "ALTER TABLE PARAMETRE_COMPTA ADD COLUMN TMP_PAR_LET_PARTIEL BOOLEAN;"
                     "INSERT INTO PARAMETRE_COMPTA (PAR_CODE, TMP_PAR_LET_PARTIEL, PAR_LET_PARTIEL) VALUES (1, -1, '1')");
  struct TCas {
    const char* Cabinet;  // nullptr: no row of the firm
    int Sauve;
    const char* Avant;
    const char* Apres;
  };
  for (const TCas& c : {TCas{"O", -1, "1", "C"}, TCas{"O", 0, "0", "N"}, TCas{"N", -1, nullptr, "O"},
                        TCas{nullptr, 0, "1", "C"}, TCas{"O", -1, "N", "N"}, TCas{nullptr, -1, "O", "O"}}) {
    SQLFichier(cabinet, "DELETE FROM CABINET_PARAMETRE");
    if (c.Cabinet != nullptr)
      SQLFichier(cabinet, std::string("INSERT INTO CABINET_PARAMETRE (CAB_CODE, CAB_LET_PARTIEL) VALUES ('1', '") + c.Cabinet + "')");
    SQLFichier(Compta, Format("UPDATE PARAMETRE_COMPTA SET TMP_PAR_LET_PARTIEL = %d, PAR_LET_PARTIEL = %s", c.Sauve,
                              c.Avant == nullptr ? std::string("NULL") : "'" + std::string(c.Avant) + "'"));
    LancerCompta("TMajGestLettragePartiel");
    EXPECT_EQ(SQLFichier(Compta, "SELECT PAR_LET_PARTIEL FROM PARAMETRE_COMPTA"), c.Apres)
        << (c.Cabinet ? c.Cabinet : "-") << " " << c.Sauve << " " << (c.Avant ? c.Avant : "null");
  }
  EXPECT_EQ(Erreurs(), "");
  commun->Close();
}

TEST_F(EtapesDossierCompta, LigneWL2ReprisDeLExtracomptable) {
  const std::string revision = CreerBase("D_REVISION", 2);
  std::unique_ptr<TKELDataBase> rev = KELBdd::CreerConnexion(revision, "DB_D_REVISION", true, "", Chemin("prog/Base"),
                                                             "DB_D_REVISION.STRUCT");
  std::unique_ptr<TKELDataBase> compta = KELBdd::CreerConnexion(Compta, "DB_D_COMPTA", true, "", Chemin("prog/Base"),
                                                                "DB_D_COMPTA.STRUCT");
  const std::string lignes = "SELECT IS_REF || '|' || IS_ETAT || '|' || IS_LIB || '|' || IS_MT_SAIS FROM IMPOT_SOCIETE";
  for (const char* montant : {"0", "-3"}) {
    SQLFichier(Compta, std::string("DELETE FROM EXTRA_COMPTABLE; INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_V0) VALUES "
                                   "('BIC_2058A_WL2', ") + montant + ")");
    TMajExtraComptableWL2().Executer();
    EXPECT_EQ(SQLFichier(revision, lignes), "");
  }
  SQLFichier(Compta, "UPDATE EXTRA_COMPTABLE SET EC_V0 = 1234.5678");
  TMajExtraComptableWL2().Executer();
  EXPECT_EQ(SQLFichier(revision, lignes), "WL2|2058-A  |Ligne reprise de l'extracomptable|1234.5678");
  SQLFichier(Compta, "UPDATE EXTRA_COMPTABLE SET EC_V0 = 99");
  TMajExtraComptableWL2().Executer();
  EXPECT_EQ(SQLFichier(revision, lignes), "WL2|2058-A  |Ligne reprise de l'extracomptable|1234.5678");
  rev->Close();
  compta->Close();
}

// ---- Account notes ------------------------------------------------------------------------------------------------

TEST_F(EtapesDossierCompta, NotesDesComptesDansLeursTables) {
  SQLFichier(Compta,
             "INSERT INTO COMPTE (CPT_CODE, CPT_NOTA, CPT_PERM, CPT_PT_SUSPENS, CPT_PT_REGLE, CPT_COL_NOTA, CPT_DATE_NOTA, "
             "CPT_NOTA_NP1, CPT_COL_NOTA_NP1, CPT_DATE_NOTA_NP1, CPT_CALCUL, CPT_CALCUL_NP1, CPT_POSTE_NOTE, "
             "CPT_NOTE_CLIENT_FINAL, CPT_NOTE_TIERS) VALUES "
             "('401', 'Voir \"facture\" 12' || char(0), '-1', 0, '0', 'ALI', '2024-03-05 14:30:00', 'Suite N+1', 'BOB', NULL, "
             "'x' || char(9) || ' Loyer ' || char(9) || '1200*12' || char(9) || 'y' || char(9) || "
             "'a' || char(9) || '  ' || char(9) || '' || char(9) || 'b' || char(9) || '   ', "
             "'' || char(9) || ' Np1 ' || char(9) || ' 2+2 ' || char(9), '  Poste  ', ' Client ', ' Tiers '),"
             "('411', '   ', NULL, NULL, NULL, NULL, NULL, '', NULL, NULL, NULL, NULL, NULL, NULL, 'Tiers seul'),"
             "('512', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);"
             "INSERT INTO ARCHIVAGE_NOTES (CPT_CODE, AN_N1, AN_COL_NOTA_N1, AN_DATE_NOTA_N1, AN_C9, AN_COL_NOTA_N9, AN_N9) VALUES "
             "('401', 'Ancienne', 'CAR', '2020-12-31 10:00:00', 'q' || char(9) || ' Arch ' || char(9) || ' f ' || char(9) || 'z', "
             "'DAN', '  ')");
  LancerCompta("TMajNotesComptes");
  EXPECT_EQ(Erreurs(), "");
  const std::string notes =
      "SELECT CPT_CODE || ':' || IFNULL(NC_TYP, '-') || ':' || IFNULL(NC_EXE, '-') || ':' || NC_NOTE || ':' || IFNULL(NC_PER, '-') || "
      "IFNULL(NC_SUS, '-') || IFNULL(NC_REG, '-') || ':' || IFNULL(NC_COL, '-') || ':' || IFNULL(substr(NC_DATE, 1, 19), '-') "
      "FROM NOTES_COMPTE ORDER BY NC_CODE";
  // The note keeps its double quotes (an apostrophe would change the reviewer's text); the date loses its time.
  EXPECT_EQ(SQLFichier(Compta, notes),
            "401:-:0:Voir \"facture\" 12:100:ALI:2024-03-05 00:00:00|"
            "401:-:10:Suite N+1:000:BOB:0|"  // the empty date
            "401:1:-:Poste:---:-:-|401:2:-:Client:---:-:-|401:3:-: Tiers :---:-:-|"
            "411:3:-:Tiers seul:---:-:-|"
            "401:-:1:Ancienne:---:CAR:2020-12-31 00:00:00");
  const std::string calculs = "SELECT CPT_CODE || ':' || NCC_EXE || ':[' || NCC_TXT || '][' || NCC_FORMULE || ']:' || "
                              "IFNULL(NCC_COL, '-') || ':' || IFNULL(NCC_ORI, '-') || ':' || IFNULL(NCC_PER, '-') FROM "
                              "NOTES_CAL_COMPTE ORDER BY NCC_CODE";
  EXPECT_EQ(SQLFichier(Compta, calculs),
            "401:0:[Loyer][1200*12]:ALI::1|401:10:[ Np1 ][2+2]:BOB::0|401:9:[Arch][ f ]:DAN:-:-");
  // The tables hold rows now: a second run adds nothing.
  LancerCompta("TMajNotesComptes");
  EXPECT_EQ(SQLFichier(Compta, "SELECT COUNT(*) FROM NOTES_COMPTE"), "7");
  EXPECT_EQ(SQLFichier(Compta, "SELECT COUNT(*) FROM NOTES_CAL_COMPTE"), "3");
}

TEST_F(EtapesDossierCompta, NotesClientEnDoubleNettoyees) {
  SQLFichier(Compta, "INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_TYP, NC_EXE, NC_NOTE) VALUES "
                     "(1, '401', 2, 0, ''), (2, '401', 2, 0, 'A'), (3, '401', 2, 0, 'B'),"
                     "(4, '411', 2, 0, 'A'), (5, '411', 2, 0, '  '), (6, '411', 2, 0, 'B'),"
                     "(7, '411', 2, 10, 'N+1'), (8, '411', 1, 0, 'Poste'), (9, '512', 2, 0, 'Seule')");
  LancerCompta("TMajNettoyageNotesClient");
  EXPECT_EQ(Erreurs(), "");
  EXPECT_EQ(SQLFichier(Compta, "SELECT NC_CODE FROM NOTES_COMPTE ORDER BY NC_CODE"), "4|7|8|9");
  LancerCompta("TMajNettoyageNotesClient");
  EXPECT_EQ(SQLFichier(Compta, "SELECT NC_CODE FROM NOTES_COMPTE ORDER BY NC_CODE"), "4|7|8|9");
}

// ---- Revision base ------------------------------------------------------------------------------------------------

class EtapesRevision : public EtapesDossierCompta {
protected:
  EtapesRevision() {
    Revision = CreerBase("D_REVISION", 2);
    const std::string cabinet = Chemin("commun/C_REVISION.MDB");
    CreerBaseDepuisStructureCopie(StructureLivree("C_REVISION"), cabinet);
    // The firm's reconciliation codes: assistant, kind, start ("D") or end, sign, collected or deductible.
    SQLFichier(cabinet, "INSERT INTO RAPPROCHEMENT_TVA (RT_CODE, RT_ASSISTANT, RT_TYPE_RAPP, RT_DEB_FIN, RT_SIGNE, RT_COL_DED) "
                        "VALUES (5, 'A', 'T', 'D', '+', 'C'), (6, 'A', 'T', 'F', '+', 'C'), (29, '', '', 'D', '', 'D'),"
                        "(30, '', '', 'F', '', 'D'), (31, '', '', 'D', '', 'C'), (41, '', '', 'D', '', 'D'), "
                        "(42, '', '', NULL, '', 'D')");
    CabinetRevision = KELBdd::CreerConnexion(cabinet, "DB_C_REVISION", true, "", Chemin("prog/Base"), "DB_C_REVISION.STRUCT");
    SQLFichier(Compta, "INSERT INTO PARAMETRE_COMPTA (PAR_CODE, PAR_FIN_EX1, PAR_REV_DATE) VALUES "
                       "(1, '2024-12-31 00:00:00', '2025-03-15 10:20:00')");
  }
  ~EtapesRevision() override { CabinetRevision->Close(); }
  void LancerRevision(const std::string& Classe) { Lancer("D_REVISION", Classe); }
  std::string Lignes() {
    return SQLFichier(Revision, "SELECT RT_CODE || ':' || IFNULL(substr(RT_DATE_REVISION, 1, 10), '-') || ':' || "
                                "IFNULL(RT_TX1, '-') FROM RAPPROCHEMENT_TVA ORDER BY RT_CODE");
  }
  std::string Revision;
  std::unique_ptr<TKELDataBase> CabinetRevision;
};

TEST_F(EtapesRevision, ChiffreAffairesDeGroupeCVAE) {
  SQLFichier(Revision, "INSERT INTO CET_CVAE (CVAE_CAGR_N1, CVAE_CAGR_N2, CVAE_CAGR_N3) VALUES (1, 2, 3)");
  const std::string montants = "SELECT CVAE_CAGR_N1 || ':' || CVAE_CAGR_N2 || ':' || CVAE_CAGR_N3 FROM CET_CVAE";
  SQLFichier(Commun, "UPDATE DOSSIER SET DOS_FIN_EX0 = '2015-12-31 00:00:00'");
  LancerRevision("TMajCVAEInitMtGroupe");
  EXPECT_EQ(SQLFichier(Revision, montants), "1.0:2.0:3.0");
  SQLFichier(Commun, "UPDATE DOSSIER SET DOS_FIN_EX0 = '2017-06-30 00:00:00'");
  LancerRevision("TMajCVAEInitMtGroupe");
  EXPECT_EQ(Erreurs(), "");
  EXPECT_EQ(SQLFichier(Revision, montants), "0.0:0.0:3.0");
}

TEST_F(EtapesRevision, RapprochementTVASurLesCodesDuCabinet) {
  SQLFichier(Revision, "INSERT INTO RAPPROCHEMENT_TVA (RT_CODE, RT_TX1) VALUES (6, 'gardée');"
                       "INSERT INTO RAPPROCHEMENT_TVA_OLD (RT_ASSISTANT, RT_TYPE_RAPP, RT_DEB_FIN, RT_SIGNE, RT_TX1, RT_TX2, RT_TX20) "
                       "VALUES ('A', 'T', 'D', '+', '1 500,50', '19,6', '20'), ('A', 'T', 'F', '+', 'x', NULL, NULL), "
                       "('Z', 'T', 'D', '+', 'sans', NULL, NULL), ('Y', 'T', 'F', '-', 'autre', NULL, NULL)");
  LancerRevision("TRecupererRapprochementTVA");
  EXPECT_EQ(Erreurs(), "");
  // No firm code: 0, for the first such line only; a code the dossier holds is skipped. The amounts land in
  // number columns, a decimal comma and blanks between thousands read as the old layout held them (a text that
  // is no number is kept as it was).
  EXPECT_EQ(Lignes(), "0:2024-12-31:sans|5:2024-12-31:1500.5|6:-:gardée");
  EXPECT_EQ(SQLFichier(Revision, "SELECT RT_TX20 FROM RAPPROCHEMENT_TVA WHERE RT_CODE = 5"), "20.0");
  EXPECT_EQ(SQLFichier(Revision, "SELECT typeof(RT_TX2) || ':' || RT_TX2 FROM RAPPROCHEMENT_TVA WHERE RT_CODE = 5"), "real:19.6");
  LancerRevision("TRecupererRapprochementTVA");
  EXPECT_EQ(Lignes(), "0:2024-12-31:sans|5:2024-12-31:1500.5|6:-:gardée");
}

TEST_F(EtapesRevision, DatesDeRevisionDesCodesDeduits) {
  std::string codes;
  for (int c = 29; c <= 40; ++c) codes += Format("%s(%d)", codes.empty() ? "" : ", ", c);
  SQLFichier(Revision, "INSERT INTO RAPPROCHEMENT_TVA (RT_CODE) VALUES " + codes +
                           "; UPDATE RAPPROCHEMENT_TVA SET RT_DATE_REVISION = '2020-01-01 00:00:00' WHERE RT_CODE = 40");
  LancerRevision("TMajDateRevORITVADecaiss");
  EXPECT_EQ(Erreurs(), "");
  EXPECT_EQ(SQLFichier(Revision, "SELECT COUNT(*) || ':' || MIN(RT_CODE) || ':' || MAX(RT_CODE) FROM RAPPROCHEMENT_TVA"), "22:29:50");
  const std::string dates = "SELECT RT_CODE || '=' || IFNULL(RT_DATE_REVISION, '-') FROM RAPPROCHEMENT_TVA WHERE RT_CODE IN "
                            "(29, 30, 31, 40, 41, 42) ORDER BY RT_CODE";
  // Deductible codes: read at the start ("D"), the end of the first exercise; otherwise the revision date.
  EXPECT_EQ(SQLFichier(Revision, dates), "29=2024-12-31 00:00:00|30=2025-03-15 00:00:00|31=-|40=2020-01-01 00:00:00|"
                                         "41=2024-12-31 00:00:00|42=2025-03-15 00:00:00");
}

TEST_F(EtapesRevision, DatesIlliblesLaissentLesDatesVides) {
  // The accounting base cannot give its dates: the message goes through the program's message box and the
  // step goes on with empty dates, the codes read at the start keeping theirs.
  SQLFichier(Compta, "UPDATE PARAMETRE_COMPTA SET PAR_FIN_EX1 = NULL");
  SQLFichier(Revision, "INSERT INTO RAPPROCHEMENT_TVA (RT_CODE) VALUES (29), (30)");
  LancerRevision("TMajDateRevORITVADecaiss");
  EXPECT_EQ(SQLFichier(Revision, "SELECT RT_CODE || '=' || IFNULL(RT_DATE_REVISION, '-') FROM RAPPROCHEMENT_TVA WHERE "
                                 "RT_CODE IN (29, 30) ORDER BY RT_CODE"),
            "29=-|30=2025-03-15 00:00:00");
  SQLFichier(Revision, "UPDATE RAPPROCHEMENT_TVA SET RT_DATE_REVISION = NULL");
  SQLFichier(Compta, "DROP TABLE PARAMETRE_COMPTA; DROP TABLE PARAMETRE");
  std::string messages;
  KelMessageDlg::DefinirRedirectionMessages([&](const std::string& Message, TMsgDlgType) { messages += Message + "\n"; });
  LancerRevision("TMajDateRevORITVADecaiss");
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  EXPECT_EQ(Erreurs(), "");
  EXPECT_NE(messages.find("PARAMETRE"), std::string::npos) << messages;
  EXPECT_EQ(SQLFichier(Revision, "SELECT RT_CODE || '=' || IFNULL(RT_DATE_REVISION, '-') FROM RAPPROCHEMENT_TVA WHERE "
                                 "RT_CODE IN (29, 30) ORDER BY RT_CODE"),
            "29=-|30=0");
}

TEST_F(EtapesRevision, VehiculesEtHonorairesDesComptesDeCharges) {
  SQLFichier(Revision, "INSERT INTO TVTS (TVTS_CODE, TVTS_DATE_PREMIER, TVTS_GENRE, TVTS_WLTP) VALUES "
                       "(1, '2020-01-01 00:00:00', 'VP', 0), (2, '2019-12-31 00:00:00', 'VP', 0), (3, '2021-05-01 00:00:00', 'CTTE', 0),"
                       "(4, '2021-05-01 00:00:00', 'MOTO', 0);"
                       "INSERT INTO DAS2 (TIER_CODE, TIER_COM) VALUES (1, ''), (2, ''), (3, 'C');"
                       "INSERT INTO DAS2_DETAIL (TIER_CODE, LE_CODE, HLE_CODE, DAS2_D_MT) VALUES (1, 5, 0, 100), (1, 0, 7, 200), "
                       "(1, 0, 0, 300), (2, 6, 0, 400), (3, 8, 0, 500)");
  SQLFichier(Compta, "INSERT INTO TIERS (TIER_CODE, CPT_CODE) VALUES (1, '6226'), (2, '401'), (3, '6227')");
  std::unique_ptr<TKELDataBase> compta =
      KELBdd::CreerConnexion(Compta, "DB_D_COMPTA", true, "", Chemin("prog/Base"), "DB_D_COMPTA.STRUCT");
  LancerRevision("TMajTVS2020");
  LancerRevision("TMajReinitCpt6DAS2");
  compta->Close();
  EXPECT_EQ(Erreurs(), "");
  EXPECT_EQ(SQLFichier(Revision, "SELECT TVTS_WLTP FROM TVTS ORDER BY TVTS_CODE"), "1|0|1|0");
  // Only the amounts taken from entry lines of an expense account's third party; typed ones are kept.
  EXPECT_EQ(SQLFichier(Revision, "SELECT DAS2_D_MT FROM DAS2_DETAIL ORDER BY rowid"), "0.0|0.0|300.0|400.0|500.0");
}

}  // namespace
