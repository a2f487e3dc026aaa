// The integration of the web work on an open dossier (Jet files) with its web copy on the test run's MariaDB
// server: the run's branches (not published, nothing pending, No, no review window, validated review), then
// each step on both sides — entries with their documents, due dates and analytic splits, tasks, third
// parties, lettering, reconciliation marks and statements by mode, reminder-letter texts — and a second run
// that must add nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/web/IntegrationWeb.h"
#include "dossier/web/IntegrationWebDonnees.h"
#include "dossier/web/tests/CopieWebOuverteTest.h"
#include "foundation/Conversions.h"
#include "foundation/log/EGestion.h"

namespace kel {
namespace {

// The review window as a collaborator who validates (or not) the lists given.
class TFenetreRecupTest : public IFenetreRecupEcrWeb {
public:
  TResultatRecupEcrWeb Choix;
  bool Valider = true;
  bool RecupTextRelanceRecu = false;
  int Affichages = 0, Liberations = 0;
  void SetRecupTextRelance(bool Valeur) override { RecupTextRelanceRecu = Valeur; }
  bool AfficherFeuille() override {
    ++Affichages;
    return Valider;
  }
  TResultatRecupEcrWeb Resultat() const override { return Choix; }
  ILienIVarko* IVarko() override { return nullptr; }
  void LibererIVarko() override { ++Liberations; }
};

// The deposit of basket documents: each move gets the next id, or is refused.
class TDepotTest : public IDepotDocumentsWeb {
public:
  bool Refuser = false;
  std::vector<std::string> Noms;
  int32_t TransfererEnGed(int64_t NumeroPaniere, int32_t, TDateTime, const std::string& Nom) override {
    if (Refuser) throw EGestion(Format("Erreur lors du transfert du document dans la GED (DocID = %d) refus", static_cast<int32_t>(NumeroPaniere)));
    Noms.push_back(Nom);
    return 700 + static_cast<int32_t>(Noms.size());
  }
};

class IntegrationDonneesWeb : public TCopieWebOuverteTest {
protected:
  IntegrationDonneesWeb() {
    if (!Brute) return;
    for (const char* sql :
         {"INSERT INTO d_d1.JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES ('WJ', 'Journal web', 1, 'P')",
          "INSERT INTO d_d1.COMPTE (CPT_CODE, CPT_LIB) VALUES ('CWEB', 'Client web')",
          "INSERT INTO d_d1.COMPTE (CPT_CODE, CPT_LIB) VALUES ('706WEB', 'Ventes web')"})
      Brute->Executer(sql);
  }
  ~IntegrationDonneesWeb() override { DefinirFenetreRecupEcrWeb({}); }
  static TKELDataBase& Web() { return Compta().MySQLDataBaseDB_D_COMPTA(); }
  void W(const std::string& Sql) { Brute->Executer(Sql); }
  // A web entry of two lines (client debit, sales credit) of Montant, its line codes Code*10 and Code*10+1.
  void EcritureWeb(int Code, const std::string& Ged = "", double Montant = 120) {
    W(Format("INSERT INTO d_d1.ECRITURE (ECR_CODE, JNL_CODE, ECR_MOIS, ECR_ANNEE, ECR_STATUT, ECR_GED, ECR_MON, ECR_CODE_MDB) "
             "VALUES (%d, 'WJ', 3, 2024, 0, '%s', 'E', 0)", Code, Ged));
    W(Format("INSERT INTO d_d1.LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_PIECE, LE_DEB_ORG, LE_CRE_ORG) "
             "VALUES (%d, %d, 1, 'CWEB', 5, 'F%d', %.2f, 0)", Code * 10, Code, Code, Montant));
    W(Format("INSERT INTO d_d1.LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_PIECE, LE_DEB_ORG, LE_CRE_ORG) "
             "VALUES (%d, %d, 2, '706WEB', 5, 'F%d', 0, %.2f)", Code * 10 + 1, Code, Code, Montant));
  }
  std::string LocalDe(int CodeWeb) {
    const std::vector<std::string> l = LireWeb(Format("SELECT COALESCE(ECR_CODE_MDB, 0) FROM ECRITURE WHERE ECR_CODE = %d", CodeWeb));
    return l.empty() ? "" : l[0];
  }
  std::string Compter(const std::string& Requete) { return Lignes(Requete)[0]; }
};

TEST_F(IntegrationDonneesWeb, DossierNonPublie) {
  Compta().FermerDossierMySQL();
  TIntegrationDonneesWeb integration;
  EXPECT_FALSE(integration.Executer());
  ASSERT_FALSE(Messages.empty());
  EXPECT_EQ(Messages.back(), "Le dossier doit être publié sur le web !");
}

TEST_F(IntegrationDonneesWeb, RienEnAttenteLesTiersSontSynchronisesQuandMeme) {
  W("INSERT INTO d_d1.TIERS (CPT_CODE, TIER_RS) VALUES ('CWEB', 'Dupont')");
  TIntegrationDonneesWeb integration;
  EXPECT_TRUE(integration.Executer());
  for (const std::string& m : Messages) EXPECT_EQ(m.find("Aucune donnée"), std::string::npos) << m;
  EXPECT_EQ(Lignes("SELECT TIER_RS FROM TIERS WHERE CPT_CODE = 'CWEB'"), std::vector<std::string>{"Dupont"});
  // Forced, the run says there is nothing to integrate.
  Messages.clear();
  TIntegrationDonneesWeb forcee;
  forcee.ForcerIntegration = true;
  EXPECT_TRUE(forcee.Executer());
  EXPECT_EQ(std::count(Messages.begin(), Messages.end(), std::string("Aucune donnée à intégrer !")), 1);
}

// Installed, the integration is what the dossier's module runs when its web copy opens.
TEST_F(IntegrationDonneesWeb, InstalleeCommeIntegrationDuDossier) {
  W("INSERT INTO d_d1.TIERS (CPT_CODE, TIER_RS) VALUES ('CWEB', 'Dupont')");
  EXPECT_FALSE(Compta().IntegrerDonneesIVolta(false));
  EXPECT_EQ(Compter("SELECT COUNT(*) FROM TIERS"), "0");
  InstallerIntegrationDonneesWeb();
  const bool resultat = Compta().IntegrerDonneesIVolta(false);
  DefinirServicesCompta({});
  DefinirServicesIntegrationWeb({});
  EXPECT_TRUE(resultat);
  EXPECT_EQ(Lignes("SELECT TIER_RS FROM TIERS"), std::vector<std::string>{"Dupont"});
}

TEST_F(IntegrationDonneesWeb, ReponseNonOuSansFenetreRienNEstIntegreMaisLesSaisiesSontRejouees) {
  EcritureWeb(10);
  W("INSERT INTO d_d1.SYNCHRO_ENREG (SE_FONC_CODE, SE_REQUETE, SE_BASE) VALUES ('CSAI', "
    "'INSERT INTO TACHE (TA_SUJET, TA_CATEGORIE) VALUES (\"saisie\", \"Client\")', 'DB_D_COMPTA')");
  TFenetreRecupTest fenetre;
  fenetre.Choix.ListeEcr = {10};
  DefinirFenetreRecupEcrWeb([&fenetre] { return &fenetre; });
  // Without an operator the question is answered No.
  TIntegrationDonneesWeb integration;
  EXPECT_FALSE(integration.Executer());
  EXPECT_NE(std::find_if(Messages.begin(), Messages.end(),
                         [](const std::string& m) { return m.find("Voulez-vous intégrer les données i-Praxova maintenant ?") != std::string::npos; }),
            Messages.end());
  EXPECT_EQ(fenetre.Affichages, 0);
  EXPECT_EQ(Lignes("SELECT TA_SUJET FROM TACHE"), std::vector<std::string>{"saisie"});
  EXPECT_EQ(LireWeb("SELECT COUNT(*) FROM SYNCHRO_ENREG"), std::vector<std::string>{"0"});
  EXPECT_EQ(LocalDe(10), "0");

  // Forced, but nobody to review: nothing is taken.
  DefinirFenetreRecupEcrWeb({});
  TIntegrationDonneesWeb forcee;
  forcee.ForcerIntegration = true;
  EXPECT_FALSE(forcee.Executer());
  EXPECT_EQ(LocalDe(10), "0");

  // The review left without validating: nothing taken, the link released.
  fenetre.Valider = false;
  DefinirFenetreRecupEcrWeb([&fenetre] { return &fenetre; });
  EXPECT_FALSE(forcee.Executer());
  EXPECT_EQ(fenetre.Affichages, 1);
  EXPECT_EQ(fenetre.Liberations, 1);
  EXPECT_EQ(LocalDe(10), "0");
}

TEST_F(IntegrationDonneesWeb, RevueValideeToutEstIntegreUneSeuleFois) {
  EcritureWeb(10);
  EcritureWeb(11);
  W("INSERT INTO d_d1.TACHE (TA_CODE, TA_SUJET, TA_NOTE, TA_TERMINE, ECR_CODE, TA_CATEGORIE) VALUES (40, 'A voir', 'note', 1, 11, 'Client')");
  W("INSERT INTO d_d1.LETTRE (LET_CODE, LET_LIB, LET_TXT_HAUT, LET_TXT_BAS) VALUES (1, 'Relance', 'Madame, Monsieur', 'Cordialement')");
  Sql("INSERT INTO LETTRE (LET_CODE, LET_LIB, LET_TXT_HAUT, LET_TXT_BAS) VALUES (1, 'Relance', 'ancien', 'ancien')");
  // The web lettering of the lines integrated in the same run comes back with them.
  W("UPDATE d_d1.LIGNE_ECRITURE SET LE_LET = 'AB' WHERE LE_CODE IN (100, 110)");
  TFenetreRecupTest fenetre;
  fenetre.Choix.ListeEcr = {10, 11};
  fenetre.Choix.RecupTextRelance = true;
  DefinirFenetreRecupEcrWeb([&fenetre] { return &fenetre; });
  for (int run = 0; run < 2; ++run) {
    TIntegrationDonneesWeb integration;
    integration.ForcerIntegration = true;
    EXPECT_TRUE(integration.Executer()) << run;
    EXPECT_TRUE(integration.ErreursEcritures().empty()) << integration.ErreursEcritures()[0];
    if (run == 0) {
      EXPECT_TRUE(fenetre.RecupTextRelanceRecu);
    }
  }
  // The second run found nothing pending: the window was shown once.
  EXPECT_EQ(fenetre.Affichages, 1);
  EXPECT_EQ(fenetre.Liberations, 1);
  EXPECT_EQ(Compter("SELECT COUNT(*) FROM ECRITURE WHERE JNL_CODE = 'WJ'"), "2");
  EXPECT_EQ(Compter("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE CPT_CODE IN ('CWEB', '706WEB')"), "4");
  EXPECT_EQ(Lignes("SELECT ECR_STATUT FROM ECRITURE WHERE ECR_DATE_SAI IS NOT NULL AND ECR_IVOLTA IS NOT NULL AND ECR_CODE = " +
                   LocalDe(10)),
            std::vector<std::string>{"5"});
  EXPECT_EQ(LireWeb("SELECT ECR_STATUT, ECR_IVOLTA IS NOT NULL FROM ECRITURE WHERE ECR_CODE = 10"), std::vector<std::string>{"5|1"});
  EXPECT_EQ(Lignes("SELECT TA_CODE, TA_SUJET, TA_TERMINE, ECR_CODE FROM TACHE"), std::vector<std::string>{"40|A voir|True|11"});
  EXPECT_EQ(Lignes("SELECT LET_TXT_HAUT, LET_TXT_BAS FROM LETTRE WHERE LET_CODE = 1"),
            std::vector<std::string>{"Madame, Monsieur|Cordialement"});
  EXPECT_EQ(Compter("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE LE_LET = 'AB'"), "2");
}

// ---- Entries --------------------------------------------------------------------------------------------------

TEST_F(IntegrationDonneesWeb, DocumentsEcheancesEtAnalytique) {
  Parametre("PAR_ECH", "O");
  Parametre("PAR_NIV_ANA", 2);
  EcritureWeb(10, "PANIERE;55");
  EcritureWeb(11, "PANIERE;56");
  EcritureWeb(12, "GED;9");
  W("INSERT INTO d_d1.ECHEANCE (ECH_CODE, LE_CODE, ECH_DATE, ECH_MONTANT) VALUES (900, 100, '2024-04-30', 120)");
  W("INSERT INTO d_d1.ECHEANCE (ECH_CODE, LE_CODE, ECH_DATE, ECH_MONTANT) VALUES (901, 101, '2024-04-30', 120)");
  W("INSERT INTO d_d1.ANALYTIQUE (LE_CODE, ANA_N1, ANA_N2, ANA_N3, ANA_DEB_ORG, ANA_CRE_ORG, ANA_DEB_PIV, ANA_CRE_PIV) "
    "VALUES (101, 'AX', 'B\"1', '', 0, 120, 0, 120)");
  W("INSERT INTO d_d1.SECTION_ANA (SEC_N1, SEC_N2, SEC_N3, SEC_LIB) VALUES ('AX', 'B\"1', '', 'Atelier l''ouest')");
  TDepotTest depot;
  TIntegrationEcrituresWeb integration(Web());
  integration.Depot = &depot;
  integration.ListeSupIVarko = {11};
  IProgressionRecupEcrWeb progression;
  integration.Progression = &progression;
  integration.Integrer({10, 11, 12});
  ASSERT_TRUE(integration.Erreurs().empty()) << integration.Erreurs()[0];
  EXPECT_EQ(progression.MaxBarreEcritures(), 3);
  EXPECT_EQ(progression.PositionBarreEcritures(), 3);

  // The basket document moved (named from the first line), dropped on request, a stored one kept.
  ASSERT_EQ(depot.Noms.size(), 1u);
  EXPECT_EQ(Lignes("SELECT ECR_GED FROM ECRITURE WHERE ECR_CODE IN (" + LocalDe(10) + ", " + LocalDe(11) + ", " + LocalDe(12) +
                   ") ORDER BY ECR_CODE"),
            (std::vector<std::string>{"GED;701", "", "GED;9"}));
  EXPECT_EQ(LireWeb("SELECT ECR_GED FROM ECRITURE ORDER BY ECR_CODE"), (std::vector<std::string>{"GED;701", "", "GED;9"}));
  // Due dates only on the client line, linked both ways.
  const std::vector<std::string> echeances = Lignes("SELECT ECH_CODE, LE_CODE, ECH_MONTANT FROM ECHEANCE");
  ASSERT_EQ(echeances.size(), 1u);
  const std::string leClient = Compter("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE CPT_CODE = 'CWEB' AND ECR_CODE = " + LocalDe(10));
  EXPECT_EQ(echeances[0].substr(echeances[0].find('|') + 1), leClient + "|120");
  EXPECT_EQ(LireWeb("SELECT ECH_CODE_MDB FROM ECHEANCE WHERE ECH_CODE = 900"),
            std::vector<std::string>{echeances[0].substr(0, echeances[0].find('|'))});
  // The split on the local line, its section made with the web label.
  const std::string leVente = Compter("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE CPT_CODE = '706WEB' AND ECR_CODE = " + LocalDe(10));
  EXPECT_EQ(Lignes("SELECT LE_CODE, ANA_N1, ANA_N2, ANA_CRE_ORG FROM ANALYTIQUE"),
            std::vector<std::string>{leVente + "|AX|B\"1|120"});
  EXPECT_EQ(Lignes("SELECT SEC_LIB FROM SECTION_ANA WHERE SEC_N2 = 'B\"1'"), std::vector<std::string>{"Atelier l'ouest"});
}

TEST_F(IntegrationDonneesWeb, DocumentRefuseLEcritureResteEnAttente) {
  Parametre("PAR_ECH", "O");
  EcritureWeb(10, "PANIERE;55");
  EcritureWeb(11);
  TDepotTest depot;
  depot.Refuser = true;
  TIntegrationEcrituresWeb integration(Web());
  integration.Depot = &depot;
  integration.Integrer({10, 11});
  ASSERT_EQ(integration.Erreurs().size(), 1u);
  EXPECT_NE(integration.Erreurs()[0].find("(EcrCode = 10)"), std::string::npos);
  EXPECT_NE(integration.Erreurs()[0].find("(DocID = 55)"), std::string::npos);
  EXPECT_EQ(LocalDe(10), "0");
  EXPECT_NE(LocalDe(11), "0");
  EXPECT_EQ(Compter("SELECT COUNT(*) FROM ECRITURE WHERE JNL_CODE = 'WJ'"), "1");
  EXPECT_EQ(LireWeb("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE ECR_CODE = 10 AND LE_CODE_MDB <> 0"), std::vector<std::string>{"0"});
}

// A failure before the document's move (here the web sections cannot be read) leaves the basket document in
// the basket, and the dossier's excluding-VAT counters as they were.
TEST_F(IntegrationDonneesWeb, EchecAvantLeDeplacementDocumentEtCompteursIntacts) {
  Parametre("PAR_GESTION_MULTI_HT", 1);
  Parametre("PAR_NIV_ANA", 1);
  EcritureWeb(10, "PANIERE;55");
  W("INSERT INTO d_d1.ANALYTIQUE (LE_CODE, ANA_N1, ANA_DEB_ORG, ANA_CRE_ORG, ANA_DEB_PIV, ANA_CRE_PIV) VALUES (101, 'AX', 0, 120, 0, 120)");
  W("DROP TABLE d_d1.SECTION_ANA");
  TDepotTest depot;
  TIntegrationEcrituresWeb integration(Web());
  integration.Depot = &depot;
  integration.Integrer({10});
  ASSERT_EQ(integration.Erreurs().size(), 1u);
  EXPECT_TRUE(depot.Noms.empty());
  EXPECT_EQ(LireWeb("SELECT ECR_GED FROM ECRITURE WHERE ECR_CODE = 10"), std::vector<std::string>{"PANIERE;55"});
  EXPECT_EQ(LocalDe(10), "0");
  EXPECT_EQ(Compter("SELECT COUNT(*) FROM ECRITURE WHERE JNL_CODE = 'WJ'"), "0");
  EXPECT_EQ(Compter("SELECT COUNT(*) FROM AUTRE_COMPTE_HT"), "0");
}

// The web copy refuses the entry's batch once the document has moved: the web entry learns the document's place
// in the store at once and the error line says so; when the copy takes the batch again the entry comes in with
// that document, which is not asked of the basket a second time, and its counters are counted once.
TEST_F(IntegrationDonneesWeb, EchecApresLeDeplacementLEcritureWebGardeSonDocument) {
  Parametre("PAR_GESTION_MULTI_HT", 1);
  EcritureWeb(10, "PANIERE;55");
  W("CREATE TRIGGER d_d1.REFUS_LOT BEFORE UPDATE ON d_d1.ECRITURE FOR EACH ROW BEGIN IF NEW.ECR_STATUT = 5 THEN "
    "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'copie en lecture seule'; END IF; END");
  TDepotTest depot;
  {
    TIntegrationEcrituresWeb integration(Web());
    integration.Depot = &depot;
    integration.Integrer({10});
    ASSERT_EQ(integration.Erreurs().size(), 1u);
    EXPECT_NE(integration.Erreurs()[0].find(
                  "(le document 55 de la panière est classé dans la GED sous GED;701, l'écriture web y renvoie)"),
              std::string::npos)
        << integration.Erreurs()[0];
  }
  EXPECT_EQ(depot.Noms.size(), 1u);
  EXPECT_EQ(LireWeb("SELECT ECR_GED, COALESCE(ECR_CODE_MDB, 0) FROM ECRITURE WHERE ECR_CODE = 10"),
            std::vector<std::string>{"GED;701|0"});
  EXPECT_EQ(Compter("SELECT COUNT(*) FROM ECRITURE WHERE JNL_CODE = 'WJ'"), "0");
  EXPECT_EQ(Compter("SELECT COUNT(*) FROM AUTRE_COMPTE_HT"), "0");

  W("DROP TRIGGER d_d1.REFUS_LOT");
  TIntegrationEcrituresWeb encore(Web());
  encore.Depot = &depot;
  encore.Integrer({10});
  ASSERT_TRUE(encore.Erreurs().empty()) << encore.Erreurs()[0];
  EXPECT_EQ(depot.Noms.size(), 1u);
  EXPECT_EQ(Lignes("SELECT ECR_GED FROM ECRITURE WHERE ECR_CODE = " + LocalDe(10)), std::vector<std::string>{"GED;701"});
  EXPECT_EQ(Lignes("SELECT CPT_CODE, ACH_CPT_CODE, ACH_FREQUENCE FROM AUTRE_COMPTE_HT"), std::vector<std::string>{"CWEB|706WEB|1"});
}

// A failure after the lines and due dates are in (here the web sections cannot be read) leaves nothing of
// the entry on either side: it is pending again as a whole.
TEST_F(IntegrationDonneesWeb, EchecDansLAnalytiqueRienNeResteDeLEcriture) {
  Parametre("PAR_ECH", "O");
  Parametre("PAR_NIV_ANA", 1);
  EcritureWeb(10);
  W("INSERT INTO d_d1.ECHEANCE (ECH_CODE, LE_CODE, ECH_DATE, ECH_MONTANT) VALUES (900, 100, '2024-04-30', 120)");
  W("INSERT INTO d_d1.ANALYTIQUE (LE_CODE, ANA_N1, ANA_DEB_ORG, ANA_CRE_ORG, ANA_DEB_PIV, ANA_CRE_PIV) VALUES (101, 'AX', 0, 120, 0, 120)");
  W("DROP TABLE d_d1.SECTION_ANA");
  TIntegrationEcrituresWeb integration(Web());
  integration.Integrer({10});
  ASSERT_EQ(integration.Erreurs().size(), 1u);
  EXPECT_EQ(Compter("SELECT COUNT(*) FROM ECRITURE WHERE JNL_CODE = 'WJ'"), "0");
  EXPECT_EQ(Compter("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE CPT_CODE IN ('CWEB', '706WEB')"), "0");
  EXPECT_EQ(Compter("SELECT COUNT(*) FROM ECHEANCE"), "0");
  EXPECT_EQ(LireWeb("SELECT COALESCE(ECR_CODE_MDB, 0) FROM ECRITURE UNION ALL SELECT COALESCE(MAX(LE_CODE_MDB), 0) FROM "
                    "LIGNE_ECRITURE UNION ALL SELECT COALESCE(MAX(ECH_CODE_MDB), 0) FROM ECHEANCE"),
            (std::vector<std::string>{"0", "0", "0"}));
}

// Several excluding-VAT accounts: the client's counters learn the sales account once per entry, and the web
// copy takes the dossier's counters; a reviewed account receiving an entry of its period loses its marks.
TEST_F(IntegrationDonneesWeb, CompteursHTEtMarquesDeRevision) {
  Parametre("PAR_GESTION_MULTI_HT", 1);
  Sql("INSERT INTO BALANCE (CPT_CODE, BAL_REV, COL_CODE_REV, COL_CODE_SUP) VALUES ('706WEB', 'O', 'REV', 'SUP')");
  Sql("INSERT INTO BALANCE (CPT_CODE, BAL_REV, COL_CODE_REV, COL_CODE_SUP) VALUES ('CWEB', 'N', 'REV', '')");
  W("INSERT INTO d_d1.AUTRE_COMPTE_HT (CPT_CODE, ACH_CPT_CODE, ACH_FREQUENCE, ACH_ORDRE) VALUES ('CWEB', 'ANCIEN', 9, 1)");
  EcritureWeb(10);
  EcritureWeb(11);
  // The client twice in one entry: its second line goes on from what the first one counted.
  EcritureWeb(12);
  W("INSERT INTO d_d1.LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_PIECE, LE_DEB_ORG, LE_CRE_ORG) "
    "VALUES (122, 12, 3, 'CWEB', 5, 'F12', 10, 0), (123, 12, 4, '706WEB', 5, 'F12', 0, 10)");
  TIntegrationEcrituresWeb integration(Web());
  integration.Integrer({10, 11, 12});
  ASSERT_TRUE(integration.Erreurs().empty()) << integration.Erreurs()[0];
  EXPECT_EQ(Lignes("SELECT CPT_CODE, ACH_CPT_CODE, ACH_FREQUENCE FROM AUTRE_COMPTE_HT"), std::vector<std::string>{"CWEB|706WEB|4"});
  EXPECT_EQ(LireWeb("SELECT CPT_CODE, ACH_CPT_CODE, ACH_FREQUENCE FROM AUTRE_COMPTE_HT"), std::vector<std::string>{"CWEB|706WEB|4"});
  EXPECT_EQ(Lignes("SELECT CPT_CODE, BAL_REV, COL_CODE_REV, COL_CODE_SUP FROM BALANCE WHERE CPT_CODE IN ('706WEB', 'CWEB') ORDER BY CPT_CODE"),
            (std::vector<std::string>{"706WEB|N||", "CWEB|N|REV|"}));
}

// ---- Tasks and third parties ------------------------------------------------------------------------------------

TEST_F(IntegrationDonneesWeb, TachesSousLeurCodeSaufLesAutomatiques) {
  W("INSERT INTO d_d1.TACHE (TA_CODE, TA_SUJET, TA_NOTE, TA_TERMINE, TA_AVANCEMENT, TA_CATEGORIE) VALUES (7, 'Relancer', 'n', 0, 10, 'Cabinet')");
  W("INSERT INTO d_d1.TACHE (TA_CODE, TA_SUJET, TA_NOTE, TA_CATEGORIE) VALUES (8, 'Ecriture déséquilibrée', "
    "'Cette écriture est déséquilibrée et doit être contrôlée.', 'Client')");
  Sql("INSERT INTO TACHE (TA_CODE, TA_SUJET, TA_NOTE, TA_TERMINE, TA_AVANCEMENT, TA_CATEGORIE) VALUES (5, 'locale', 'x', FALSE, 0, 'Client')");
  TIntegrationDonneesWeb integration;
  integration.RecupererTachesDossierMySQL();
  W("UPDATE d_d1.TACHE SET TA_TERMINE = 1, TA_AVANCEMENT = 100, TA_NOTE = 'n  ' WHERE TA_CODE = 7");
  integration.RecupererTachesDossierMySQL();
  EXPECT_EQ(Lignes("SELECT TA_CODE, TA_SUJET, TA_NOTE, TA_TERMINE, TA_AVANCEMENT, TA_CATEGORIE FROM TACHE ORDER BY TA_CODE"),
            (std::vector<std::string>{"5|locale|x|False|0|Client", "7|Relancer|n|True|100|Client"}));
}

TEST_F(IntegrationDonneesWeb, TiersAppariesParCompteAjoutesEtModifies) {
  Sql("INSERT INTO TIERS (CPT_CODE, TIER_RS, TIER_TEL) VALUES ('CWEB', 'Durand', '01')");
  W("INSERT INTO d_d1.TIERS (TIER_CODE, CPT_CODE, TIER_RS, TIER_TEL) VALUES (1, 'CWEB', 'Durand', '02')");
  W("INSERT INTO d_d1.TIERS (TIER_CODE, CPT_CODE, TIER_RS, TIER_TEL) VALUES (2, 'CWEB', 'Martin \"fils\"', '03')");
  // An account the dossier lacks: from the web chart, else named after the third party.
  W("INSERT INTO d_d1.COMPTE (CPT_CODE, CPT_LIB) VALUES ('FNEUF', 'Fournisseur neuf')");
  W("INSERT INTO d_d1.TIERS (TIER_CODE, CPT_CODE, TIER_RS) VALUES (3, 'FNEUF', 'Neuf')");
  W("INSERT INTO d_d1.TIERS (TIER_CODE, CPT_CODE, TIER_RS) VALUES (4, 'CSEUL', 'Seul SA')");
  TIntegrationDonneesWeb integration;
  integration.RecupererTiersDossierMySQL();
  EXPECT_EQ(integration.CompteRenduTiers(),
            (std::vector<std::string>{"Compte rendu de la synchronisation des tiers:", "", "3 tiers ajouté(s)", "1 tiers modifié(s)", "",
                                      "Ajout du tiers \"Seul SA\" pour le compte \"CSEUL\"",
                                      "Modification du tiers \"Durand\" pour le compte \"CWEB\"",
                                      "Ajout du tiers \"Martin \"fils\"\" pour le compte \"CWEB\"",
                                      "Ajout du tiers \"Neuf\" pour le compte \"FNEUF\""}));
  EXPECT_EQ(Lignes("SELECT CPT_CODE, TIER_RS, TIER_TEL FROM TIERS ORDER BY CPT_CODE, TIER_CODE"),
            (std::vector<std::string>{"CSEUL|Seul SA|", "CWEB|Durand|02", "CWEB|Martin \"fils\"|03", "FNEUF|Neuf|"}));
  EXPECT_EQ(Lignes("SELECT CPT_CODE, CPT_LIB, CPT_CATEG FROM COMPTE WHERE CPT_CODE IN ('FNEUF', 'CSEUL') ORDER BY CPT_CODE"),
            (std::vector<std::string>{"CSEUL|Seul SA|C", "FNEUF|Fournisseur neuf|F"}));
  // A second run matches every web third party to the one it made: nothing added or changed.
  integration.RecupererTiersDossierMySQL();
  EXPECT_TRUE(integration.CompteRenduTiers().empty());
  EXPECT_EQ(Compter("SELECT COUNT(*) FROM TIERS"), "4");
}

// ---- Lettering and reconciliation --------------------------------------------------------------------------------

class IntegrationDonneesWebLignes : public IntegrationDonneesWeb {
protected:
  // Three integrated entries whose local client lines are L[0..2].
  void Integrer() {
    for (int c : {10, 11, 12}) EcritureWeb(c);
    TIntegrationEcrituresWeb integration(Web());
    integration.Integrer({10, 11, 12});
    ASSERT_TRUE(integration.Erreurs().empty());
    for (int c : {10, 11, 12})
      L.push_back(Compter("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE CPT_CODE = 'CWEB' AND ECR_CODE = " + LocalDe(c)));
  }
  std::vector<std::string> L;
};

TEST_F(IntegrationDonneesWebLignes, LettrageSansReecrire) {
  Integrer();
  Sql("UPDATE LIGNE_ECRITURE SET LE_LET = 'LOC' WHERE LE_CODE = " + L[1]);
  Sql("UPDATE LIGNE_ECRITURE SET LE_LET = 'AA' WHERE LE_CODE = " + L[2]);
  W("UPDATE d_d1.LIGNE_ECRITURE SET LE_LET = 'AA', LE_LETP1 = 1 WHERE LE_CODE IN (100, 120)");
  W("UPDATE d_d1.LIGNE_ECRITURE SET LE_LET = 'WB' WHERE LE_CODE = 110");
  TIntegrationDonneesWeb integration;
  IProgressionRecupEcrWeb progression;
  integration.SynchroniserLettrage(progression);
  EXPECT_EQ(Lignes("SELECT LE_LET, LE_LETP1 FROM LIGNE_ECRITURE WHERE LE_CODE IN (" + L[0] + ", " + L[1] + ", " + L[2] +
                   ") ORDER BY LE_CODE"),
            (std::vector<std::string>{"AA|True", "LOC|False", "AA|False"}));
  EXPECT_EQ(progression.IntituleLettrage(), "Récupération du lettrage...");
  EXPECT_EQ(progression.MaxBarreLet(), 3);
}

TEST_F(IntegrationDonneesWebLignes, PointagesEtRelevesSelonLeMode) {
  Integrer();
  // One line reconciled on both sides at different dates, one only on the web.
  Sql("UPDATE LIGNE_ECRITURE SET LE_RAPP = DATESERIAL(2024, 3, 1) WHERE LE_CODE = " + L[0]);
  W("UPDATE d_d1.LIGNE_ECRITURE SET LE_RAPP = '2024-03-31' WHERE LE_CODE IN (100, 110)");
  TIntegrationDonneesWeb integration;
  IProgressionRecupEcrWeb progression;
  integration.SynchroniserRapprochement(progression);
  EXPECT_EQ(Lignes("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE LE_RAPP = DATESERIAL(2024, 3, 1)"), std::vector<std::string>{L[0]});
  EXPECT_EQ(Lignes("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE LE_RAPP = DATESERIAL(2024, 3, 31)"), std::vector<std::string>{L[1]});
  EXPECT_EQ(Compter("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE LE_RAPP IS NOT NULL AND LE_RAPP <> 0"), "2");
}

struct CasReleve {
  const char* Mode;        // PAR_RAPP_BQ
  const char* Compte;      // JNL_CPT_CODE of the statement
  bool Attaches[3];        // which local client lines it takes
};

class IntegrationDonneesWebReleves : public IntegrationDonneesWebLignes, public ::testing::WithParamInterface<CasReleve> {};

TEST_P(IntegrationDonneesWebReleves, ReleveFermeAjouteUneFoisEtRattache) {
  Integrer();
  const CasReleve& c = GetParam();
  Parametre("PAR_RAPP_BQ", c.Mode);
  for (const std::string& l : L) Sql("UPDATE LIGNE_ECRITURE SET LE_RAPP = DATESERIAL(2024, 3, 31) WHERE LE_CODE = " + l);
  W(Format("INSERT INTO d_d1.RELEVE_BQ (JNL_CPT_CODE, RBQ_DATE, RBQ_SOLDE, RBQ_ENCOURS) VALUES ('%s', '2024-03-31', 360, 0)", c.Compte));
  W("INSERT INTO d_d1.RELEVE_BQ (JNL_CPT_CODE, RBQ_DATE, RBQ_SOLDE, RBQ_ENCOURS) VALUES ('CWEB', '2024-04-30', 1, 1)");
  for (int run = 0; run < 2; ++run) {
    TIntegrationDonneesWeb integration;
    IProgressionRecupEcrWeb progression;
    integration.SynchroniserRapprochement(progression);
  }
  const std::vector<std::string> releves = Lignes("SELECT RBQ_CODE, JNL_CPT_CODE, RBQ_SOLDE FROM RELEVE_BQ");
  ASSERT_EQ(releves.size(), 1u);
  const std::string code = releves[0].substr(0, releves[0].find('|'));
  EXPECT_EQ(releves[0].substr(releves[0].find('|') + 1), std::string(c.Compte) + "|360");
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ(Compter("SELECT COALESCE(RBQ_CODE, 0) FROM LIGNE_ECRITURE WHERE LE_CODE = " + L[i]), c.Attaches[i] ? code : "0")
        << c.Mode << " ligne " << i;
}

INSTANTIATE_TEST_SUITE_P(Modes, IntegrationDonneesWebReleves,
                         ::testing::Values(CasReleve{"C", "CWEB", {true, true, true}},   // account
                                           CasReleve{"J", "WJ", {true, true, true}},       // journal
                                           CasReleve{"J", "AUTRE", {false, false, false}},
                                           CasReleve{"M", "CWEB", {true, true, true}},   // other journals: that account
                                           CasReleve{"M", "706WEB", {false, false, false}}));

// ---- Reminder-letter texts ----------------------------------------------------------------------------------------

TEST_F(IntegrationDonneesWeb, TextesDeRelance) {
  struct Cas {
    const char* Web;
    const char* Local;
    bool Modifie;
  };
  for (const Cas& c : std::vector<Cas>{{"Bonjour", "Bonjour", false},
                                       {"  Bonjour ", "{\\rtf1\\ansi Bonjour\\par}", false},
                                       {"Bonjour", "Au revoir", true},
                                       {"", "Au revoir", false}}) {
    W("DELETE FROM d_d1.LETTRE");
    Sql("DELETE FROM LETTRE");
    W(Format("INSERT INTO d_d1.LETTRE (LET_CODE, LET_LIB, LET_TXT_HAUT, LET_TXT_BAS) VALUES (1, '', '%s', '')", c.Web));
    Sql(Format("INSERT INTO LETTRE (LET_CODE, LET_LIB, LET_TXT_HAUT, LET_TXT_BAS) VALUES (1, '', \"%s\", '')", c.Local));
    // A web letter the dossier lacks is not compared.
    W("INSERT INTO d_d1.LETTRE (LET_CODE, LET_TXT_HAUT) VALUES (2, 'autre')");
    TIntegrationDonneesWeb integration;
    EXPECT_EQ(integration.TextesRelanceModifies(), c.Modifie) << c.Web << " / " << c.Local;
  }
  // The texts come back as written on the web, quotes and backslashes included.
  W("UPDATE d_d1.LETTRE SET LET_TXT_HAUT = 'L''objet \"x\" C:\\\\d' WHERE LET_CODE = 1");
  TIntegrationDonneesWeb integration;
  integration.RecupererTextesRelance();
  EXPECT_EQ(Lignes("SELECT LET_TXT_HAUT FROM LETTRE WHERE LET_CODE = 1"), std::vector<std::string>{R"(L'objet "x" C:\d)"});
}

}  // namespace
}  // namespace kel
