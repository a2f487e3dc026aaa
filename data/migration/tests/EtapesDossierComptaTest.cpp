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
    CreerBaseDepuisStructure(StructureLivree("C_COMMUN"), Commun);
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
    const std::string base = Nom.rfind("D_PAIE", 0) == 0 ? "D_PAIE" : Nom;
    const std::string fichier = Chemin("dossiers/1 D1/" + Nom + ".MDB");
    const int version = Version(fichier);
    const std::string suivante = std::to_string(version + 1);
    EcrireScript(base, base + "=" + suivante + "\n#" + suivante + "\nEXE=" + Classe + "\n");
    TMiseAJourBase maj;
    maj.SetBase(Nom);
    maj.RepBase = Chemin("dossiers/1 D1");
    maj.Donnees = Chemin("prog/Base/donnees.ver");
    maj.CurrVer = version;
    try {
      maj.Executer();
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what() << "\n" << Rapport();
    }
    SQLFichier(fichier, "DELETE FROM VERSION; INSERT INTO VERSION (VER_NUM) VALUES (" + std::to_string(version) + ")");
  }
  void LancerCompta(const std::string& Classe) { Lancer("D_COMPTA", Classe); }
  // "D_PAIE<Annee>.MDB" of the dossier "1 D1", from the structure file.
  std::string CreerPaie(int Annee) {
    const std::string fichier = Chemin("dossiers/1 D1/D_PAIE" + std::to_string(Annee) + ".MDB");
    CreerBaseDepuisStructure(Chemin("prog/Base/DB_D_PAIE.STRUCT"), fichier);
    SQLFichier(fichier, "UPDATE VERSION SET VER_NUM = 2");
    return fichier;
  }
  // The lines the runner reported for the failed commands.
  std::string Erreurs() {
    const std::string r = Rapport();
    return r.find("->") == std::string::npos ? std::string() : r;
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
  for (const std::string& f : {compta1, compta2, compta3}) CreerBaseDepuisStructure(StructureLivree("D_COMPTA"), f);
  for (const std::string& f : {paie2015, paie2016}) CreerBaseDepuisStructure(StructureLivree("D_PAIE"), f);
  TTransfertMDPDossierDansMDB etape;
  etape.Executer();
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
    SQLFichier(Compta, "ALTER TABLE LIGNE_ECRITURE ADD COLUMN TMP_LE_LET VARCHAR(5);"
                       "ALTER TABLE HISTO_LIGNE_ECRITURE ADD COLUMN TMP_HLE_LET VARCHAR(5);"
                       "ALTER TABLE COMPTE ADD COLUMN TMP_CPT_DER_LET VARCHAR(5);"
                       "ALTER TABLE COMPTE ADD COLUMN TMP_CPT_LIB VARCHAR(50);"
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
  CreerBaseDepuisStructure(StructureLivree("C_COMPTA"), cabinet);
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

}  // namespace
