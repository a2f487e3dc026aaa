// User sessions: the session codes, the commons rows (per computer, user and application), the numbered
// dossier rows (per process), the 135-second window, the 12-hour purge, the journal warning, and the user
// action log, on Jet files of this build.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "data/memtable/DataSetTypes.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/ConnexionUtilisateur.h"
#include "dossier/LogActionsUtilisateurs.h"
#include "dossier/tests/OutilsSessionsTest.h"
#include "foundation/KELSysteme.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"

using namespace kel;

namespace {

TEST(NomConnexion, ComposeOrdinateurEtUtilisateurCoupesALaColonne) {
  struct Cas {
    const char* Ordinateur;
    const char* Utilisateur;
    bool AccesEntreprise;
    int32_t Longueur;
    const char* Attendu;
  };
  const Cas cas[] = {
      {"POSTE-1", "jean", false, 30, "POSTE-1@jean"},
      // A 20-character computer name keeps its first 15 characters.
      {"ABCDEFGHIJKLMNOPQRST", "jean", false, 30, "ABCDEFGHIJKLMNO@jean"},
      {"POSTE-1", "jean", true, 30, "#AC@jean"},
      // Cut to the column, then trimmed.
      {"POSTE 12345", "jean", false, 6, "POSTE"},
      {"PÉCÉ", "rené", false, 30, "PÉCÉ@rené"},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(TConnexionUtilisateur::ComposerNomConnexion(c.Ordinateur, c.Utilisateur, c.AccesEntreprise, c.Longueur),
              c.Attendu)
        << c.Ordinateur;
}

TEST(NomConnexion, NumeroteLeCodeDossierApresLePlusGrandNumero) {
  struct Cas {
    TStringList Existants;
    int32_t Longueur;
    const char* Attendu;
  };
  const Cas cas[] = {
      {{}, 30, "PC@jean¤1"},
      {{"PC@jean¤1", "PC@jean¤7"}, 30, "PC@jean¤8"},
      // A row of the prefix without number, with a text instead, or empty counts as 0.
      {{"PC@jean", "PC@jean¤x", ""}, 30, "PC@jean¤1"},
      // Too long: only the computer part is shortened; "@", user, "¤" and number stay whole.
      {{"PC@jean¤9"}, 9, "P@jean¤10"},
      {{}, 7, "@jean¤1"},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(TConnexionDossier::ComposerUTI_CODEAvecNumero("PC@jean", c.Existants, c.Longueur), c.Attendu);
  // A code that must be cut but has no "@" cannot be fitted.
  EXPECT_THROW(TConnexionDossier::ComposerUTI_CODEAvecNumero("POSTE", {}, 4), EGestion);
  try {
    TConnexionDossier::ComposerUTI_CODEAvecNumero("POSTE", {}, 4);
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Format de code utilisateur invalide");
  }
}

class Sessions : public TBasesSessionsTest {
protected:
  Sessions() { CodeSessionDossier().clear(); }
  static std::string Session() {
    return TConnexionUtilisateur::ComposerNomConnexion(KELSysteme::ObtenirNomOrdinateur(),
                                                       KELSysteme::ObtenirNomUtilisateur(), false, 30);
  }
  static void Inserer(const std::string& Code, int IlYASecondes, int Module = 0, const std::string& SousModule = "") {
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO UTILISATEUR (UTI_CODE, UTI_DATE_HEURE, UTI_MODULE, "
                                              "UTI_SOUS_MODULE) VALUES (%s, %s, %d, %s)",
                                              QuotedStr(Code), IlYA(IlYASecondes), Module, QuotedStr(SousModule)));
  }
};

TEST_F(Sessions, CommunsUneLigneParApplicationEtPurgeApresDouzeHeures) {
  OuvrirCommun();
  // The column's declared length gives the code's length.
  EXPECT_EQ(TConnexionUtilisateur::LongueurUTI_CODE(), 30);
  EXPECT_EQ(TConnexionUtilisateur::NomConnexion(), Session());
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO UTILISATEUR (UTI_CODE, UTI_APPLI, UTI_DATE_HEURE) VALUES ('VIEUX@x', 'C', " +
                                         IlYA(13 * 3600) + ")");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO UTILISATEUR (UTI_CODE, UTI_APPLI, UTI_DATE_HEURE) VALUES ('AUTRE@y', 'C', " +
                                         IlYA(11 * 3600) + ")");

  EXPECT_TRUE(TConnexionCommun::ConnexionUtilisateur(aCompta));
  EXPECT_TRUE(TConnexionCommun::ConnexionUtilisateur(aCompta));
  EXPECT_TRUE(TConnexionCommun::ConnexionUtilisateur(aPaie));
  EXPECT_EQ(Lignes("DB_C_COMMUN", "SELECT UTI_CODE, UTI_APPLI FROM UTILISATEUR ORDER BY UTI_CODE, UTI_APPLI"),
            (std::vector<std::string>{"AUTRE@y|C", Session() + "|C", Session() + "|P"}));

  // Leaving accounting removes this session's accounting rows only.
  TConnexionCommun::DeconnexionUtilisateur(aCompta);
  EXPECT_EQ(Lignes("DB_C_COMMUN", "SELECT UTI_CODE, UTI_APPLI FROM UTILISATEUR ORDER BY UTI_CODE, UTI_APPLI"),
            (std::vector<std::string>{"AUTRE@y|C", Session() + "|P"}));
  // The booklet registers under the accounting letter, fixed assets under their own.
  EXPECT_TRUE(TConnexionCommun::ConnexionUtilisateur(aPlaq));
  EXPECT_TRUE(TConnexionCommun::ConnexionUtilisateur(aImmo));
  EXPECT_EQ(Lignes("DB_C_COMMUN", "SELECT UTI_CODE, UTI_APPLI FROM UTILISATEUR ORDER BY UTI_CODE, UTI_APPLI"),
            (std::vector<std::string>{"AUTRE@y|C", Session() + "|C", Session() + "|I", Session() + "|P"}));
  TConnexionCommun::DeconnexionUtilisateur(aCompta);
  KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM UTILISATEUR WHERE UTI_APPLI = 'I'");

  // The test program is no interactive program of the suite: it registers nothing.
  TConnexionCommun::ConnecterUtilisateur();
  EXPECT_EQ(Lignes("DB_C_COMMUN", "SELECT UTI_CODE FROM UTILISATEUR WHERE UTI_APPLI = 'C'"),
            (std::vector<std::string>{"AUTRE@y"}));
}

// The length is the one the commons file declares as it stands, read alike whether the commons are open
// (on their connection) or not (the file opened for it): a widened column, then a commons without the table.
TEST_F(Sessions, LongueurDuCodeLueCommunsOuvertsOuFermes) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(FichierCommun().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  const int rc = sqlite3_exec(db,
                              "DROP TABLE UTILISATEUR; CREATE TABLE UTILISATEUR (UTI_CODE VARCHAR(40) COLLATE NOCASE, "
                              "UTI_APPLI VARCHAR(1) COLLATE NOCASE, UTI_DATE_HEURE DATETIME, PRIMARY KEY (UTI_CODE, "
                              "UTI_APPLI))",
                              nullptr, nullptr, nullptr);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK);
  EXPECT_EQ(TConnexionUtilisateur::LongueurUTI_CODE(), 40);
  OuvrirCommun();
  EXPECT_EQ(TConnexionUtilisateur::LongueurUTI_CODE(), 40);

  KELBdd::ExecuterSQL("DB_C_COMMUN", "DROP TABLE UTILISATEUR");
  for (const bool ouverts : {true, false}) {
    if (!ouverts) DataModuleBDDCommun().DatabaseC_COMMUN().Close();
    try {
      TConnexionUtilisateur::LongueurUTI_CODE();
      ADD_FAILURE() << "aucune erreur, communs ouverts : " << ouverts;
    } catch (const EDatabaseError& e) {
      EXPECT_STREQ(e.what(), "Élément \"UTILISATEUR\" non trouvé dans cette collection.") << ouverts;
    }
  }
}

TEST_F(Sessions, CommunsRienEnAccesEntrepriseSansCollaborateur) {
  OuvrirCommun();
  DataModuleBDDCommun().SetModeAccesClient(true);
  EXPECT_EQ(TConnexionUtilisateur::NomConnexion(), "#AC@" + KELSysteme::ObtenirNomUtilisateur());
  EXPECT_TRUE(TConnexionCommun::ConnexionUtilisateur(aCompta));
  EXPECT_TRUE(Lignes("DB_C_COMMUN", "SELECT UTI_CODE FROM UTILISATEUR").empty());
  // A collaborator of the firm working in the company's access registers as usual.
  ConnexionCollaborateur().SetAccesCollabComptaEntWeb(true);
  EXPECT_TRUE(TConnexionCommun::ConnexionUtilisateur(aCompta));
  EXPECT_EQ(Lignes("DB_C_COMMUN", "SELECT UTI_CODE FROM UTILISATEUR").size(), 1u);
}

TEST_F(Sessions, DossierUneLigneNumeroteeParProcessus) {
  OuvrirCommun();
  OuvrirDossier();
  Inserer(Session() + "¤7", 0);
  Inserer(Session(), 0);
  Inserer(Session() + "¤1", 13 * 3600);  // purged by the registration
  TConnexionDossier::ConnecterUtilisateur();
  EXPECT_EQ(CodeSessionDossier(), Session() + "¤8");
  // A second process of the same user on the same dossier gets the next number.
  const std::string premier = CodeSessionDossier();
  TConnexionDossier::ConnecterUtilisateur();
  EXPECT_EQ(CodeSessionDossier(), Session() + "¤9");
  EXPECT_EQ(Lignes("DB_D_COMPTA", "SELECT UTI_CODE FROM UTILISATEUR ORDER BY UTI_CODE").size(), 4u);

  TConnexionDossier::DeConnecterUtilisateur();
  TConnexionDossier::DeConnecterUtilisateur(premier);
  EXPECT_EQ(Lignes("DB_D_COMPTA", "SELECT UTI_CODE FROM UTILISATEUR ORDER BY UTI_CODE"),
            (std::vector<std::string>{Session(), Session() + "¤7"}));
}

// Another process registering the same number at this moment holds that code's lock before its row exists:
// this one takes the next number instead of sharing the other's session.
TEST_F(Sessions, DossierNumeroEnCoursDEnregistrementAilleursSaute) {
  OuvrirCommun();
  OuvrirDossier();
  Inserer(Session() + "¤7", 0);
  const std::string autre = TConnexionDossier::FichierVerrouSession("1", "D1", Session() + "¤8");
  const int tenu = ::open(autre.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_EQ(::flock(tenu, LOCK_EX | LOCK_NB), 0);
  TConnexionDossier::ConnecterUtilisateur();
  EXPECT_EQ(CodeSessionDossier(), Session() + "¤9");
  EXPECT_EQ(Lignes("DB_D_COMPTA", "SELECT UTI_CODE FROM UTILISATEUR ORDER BY UTI_CODE"),
            (std::vector<std::string>{Session() + "¤7", Session() + "¤9"}));
  TConnexionDossier::DeConnecterUtilisateur();
  ::close(tenu);
  ::unlink(autre.c_str());
}

TEST_F(Sessions, DossierLesEchecsSontTracesSansExceptionNiMessage) {
  // No dossier database open: every dossier session operation traces its failure and returns.
  EXPECT_NO_THROW(TConnexionDossier::ConnecterUtilisateur());
  EXPECT_NO_THROW(TConnexionDossier::MAJConnexion());
  EXPECT_NO_THROW(TConnexionDossier::DeConnecterUtilisateur("X"));
  EXPECT_NO_THROW(TConnexionJournal::ConnecterUtilisateurJournal(tumSaisieEcr, "AC"));
  EXPECT_EQ(TConnexionDossier::RecupererListeUtilisateursConnectes(), nullptr);
  EXPECT_FALSE(TConnexionDossier::RecupererUtilisateursEntrepriseConnecte());
  TStringList trace;
  KELLog::AjouterErreursEnCache(trace);
  bool trouve = false;
  for (const std::string& ligne : trace)
    trouve = trouve || ligne.find("TConnexionDossier.ConnecterUtilisateur -> ") != std::string::npos;
  EXPECT_TRUE(trouve);
  EXPECT_TRUE(Messages.empty());
}

// A row refreshed 135 seconds ago is connected, one of 136 is not. The statement's NOW() may fall in the
// next second: the check is repeated until the second did not change during it.
TEST_F(Sessions, FenetreDeCentTrenteCinqSecondes) {
  OuvrirCommun();
  OuvrirDossier();
  CodeSessionDossier() = "MOI@moi¤1";
  for (int essai = 0; essai < 5; ++essai) {
    KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE * FROM UTILISATEUR");
    const std::string seconde = FormatDateTime("hh:nn:ss", Now());
    Inserer("LIMITE@a¤1", 135);
    Inserer("PERIME@b¤1", 136);
    Inserer("MOI@moi¤1", 0);
    const bool connectes = TConnexionDossier::VerifierUtilisateursConnectes(false, true, "1", "D1", false, false);
    if (FormatDateTime("hh:nn:ss", Now()) != seconde) continue;
    EXPECT_TRUE(connectes);
    EXPECT_EQ(ListeUtilisateursConnectes(), "\r\nLIMITE@a¤1");
    // The check of the current user includes this process.
    EXPECT_TRUE(TConnexionDossier::VerifierUtilisateursConnectes(false, true, "1", "D1", true, false));
    EXPECT_EQ(ListeUtilisateursConnectes().find("\r\nMOI@moi¤1") != std::string::npos, true);
    EXPECT_TRUE(Messages.empty());
    return;
  }
  FAIL() << "aucune seconde stable";
}

// A session of an ended process of this workstation (killed, or its row left because its deletion failed:
// a full disk) counts no longer, its row deleted: its lock file is there and nobody holds it. A session whose
// lock is held counts, and so does one without a file (another workstation's) until its 135 seconds are over;
// the check then says when the last active one stops counting.
TEST_F(Sessions, SessionDUnProcessusTermineNeComptePlus) {
  OuvrirCommun();
  OuvrirDossier();
  const auto fichier = [](const std::string& Code) { return TConnexionDossier::FichierVerrouSession("1", "D1", Code); };
  CodeSessionDossier() = "MOI@moi¤1";
  Inserer("MOI@moi¤1", 0);
  Inserer("PC@moi¤2", 0);
  Inserer("PC@moi¤3", 0);
  Inserer("PC2@paul¤1", 20);
  ::close(::open(fichier("PC@moi¤2").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  const int tenu = ::open(fichier("PC@moi¤3").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_EQ(::flock(tenu, LOCK_EX | LOCK_NB), 0);

  EXPECT_TRUE(TConnexionDossier::VerifierUtilisateursConnectes(false, true, "", "", false, false));
  EXPECT_EQ(Lignes("DB_D_COMPTA", "SELECT UTI_CODE FROM UTILISATEUR ORDER BY UTI_CODE"),
            (std::vector<std::string>{"MOI@moi¤1", "PC2@paul¤1", "PC@moi¤3"}));
  EXPECT_FALSE(std::filesystem::exists(fichier("PC@moi¤2")));
  const std::string echeance = TConnexionDossier::EcheanceUtilisateursConnectes();
  EXPECT_EQ(echeance.rfind("La session \"PC@moi¤3\" s'est manifestée pour la dernière fois à ", 0), 0u) << echeance;
  EXPECT_NE(echeance.find(" : si son programme ne s'exécute plus, elle ne compte plus à partir de "), std::string::npos);

  // Its process ends; the other workstation's session is gone: nobody is connected any more.
  ::close(tenu);
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE * FROM UTILISATEUR WHERE UTI_CODE = 'PC2@paul¤1'");
  EXPECT_FALSE(TConnexionDossier::VerifierUtilisateursConnectes(false, true, "", "", false, false));
  EXPECT_EQ(TConnexionDossier::EcheanceUtilisateursConnectes(), "");

  // This process's own session: registered, it holds its lock; left while its row cannot be deleted (the
  // dossier's database closed), the next process takes it for ended.
  TConnexionDossier::ConnecterUtilisateur();
  const std::string code = CodeSessionDossier();
  EXPECT_TRUE(std::filesystem::exists(fichier(code)));
  TKELDataBase& dossier = *TKELDataBase::ChercherDataBase("DB_D_COMPTA");
  dossier.Close();
  TConnexionDossier::DeConnecterUtilisateur();
  dossier.Open();
  CodeSessionDossier() = "MOI@moi¤1";
  EXPECT_FALSE(TConnexionDossier::VerifierUtilisateursConnectes(false, true, "", "", false, false));
  EXPECT_EQ(Lignes("DB_D_COMPTA", "SELECT UTI_CODE FROM UTILISATEUR"), (std::vector<std::string>{"MOI@moi¤1"}));
  // Left normally, a session leaves neither its row nor its file.
  TConnexionDossier::ConnecterUtilisateur();
  const std::string suivant = CodeSessionDossier();
  TConnexionDossier::DeConnecterUtilisateur();
  EXPECT_FALSE(std::filesystem::exists(fichier(suivant)));
  EXPECT_EQ(Lignes("DB_D_COMPTA", "SELECT UTI_CODE FROM UTILISATEUR"), (std::vector<std::string>{"MOI@moi¤1"}));
}

TEST_F(Sessions, VerificationAvecMessages) {
  OuvrirCommun();
  OuvrirDossier();
  CodeSessionDossier() = "MOI@moi¤1";
  Inserer("#AC@client¤1", 0);
  // Only company-access sessions: connected, with the i-Praxova message.
  EXPECT_TRUE(TConnexionDossier::VerifierUtilisateursConnectes(true, true, "1", "D1", false, false));
  EXPECT_EQ(ListeUtilisateursConnectes(), "");
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Un ou plusieurs utilisateurs i-Praxova sont actuellement connectés sur ce dossier");

  Inserer("PC2@paul¤1", 0);
  EXPECT_TRUE(TConnexionDossier::VerifierUtilisateursConnectes(true, true, "1", "D1", false, false));
  ASSERT_EQ(Messages.size(), 2u);
  EXPECT_EQ(Messages[1], "Un ou plusieurs collaborateurs sont actuellement connectés sur ce dossier :\r\nPC2@paul¤1");
  EXPECT_NE(Rapport().find("Un ou plusieurs collaborateurs sont actuellement connectés sur ce dossier : PC2@paul¤1"),
            std::string::npos);

  // In company-access mode the check answers false unless asked to control it.
  DataModuleBDDCommun().SetModeAccesClient(true);
  EXPECT_FALSE(TConnexionDossier::VerifierUtilisateursConnectes(true, true, "1", "D1", false, false));
  EXPECT_TRUE(TConnexionDossier::VerifierUtilisateursConnectes(false, true, "1", "D1", false, true));
}

TEST_F(Sessions, VerificationDUnDossierFermeParUneConnexionPrivee) {
  OuvrirCommun();
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_MDP) VALUES ('1', 'D2', '')");
  CreerFichier(FichierDossier("1D2"), DDLDossier);
  {
    TKELDataBase& autre = Ouvrir("AUTRE_DOSSIER", FichierDossier("1D2"));
    KELBdd::ExecuterSQL(autre, "INSERT INTO UTILISATEUR (UTI_CODE, UTI_DATE_HEURE) VALUES ('PC2@paul¤1', NOW())");
    autre.Close();
  }
  EXPECT_TRUE(TConnexionDossier::VerifierUtilisateursConnectes(false, false, "1", "D2", false, false));
  EXPECT_EQ(ListeUtilisateursConnectes(), "\r\nPC2@paul¤1");
  EXPECT_EQ(TKELDataBase::ChercherDataBase("DB_COMPTA_DOSSIER"), nullptr);

  EXPECT_FALSE(TConnexionDossier::VerifierUtilisateursConnectes(true, false, "1", "D9", false, false));
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Le fichier D_COMPTA du dossier D9 est introuvable !");
  // Without accounting in the running application set a closed dossier is not looked at.
  AppliEnCours() = {aPaie};
  EXPECT_FALSE(TConnexionDossier::VerifierUtilisateursConnectes(true, false, "1", "D2", false, false));
  EXPECT_EQ(Messages.size(), 1u);
}

TEST_F(Sessions, ListeEtSessionsEntreprise) {
  OuvrirCommun();
  OuvrirDossier();
  CodeSessionDossier() = "MOI@moi¤1";
  Inserer("MOI@moi¤1", 0);
  EXPECT_EQ(TConnexionDossier::RecupererListeUtilisateursConnectes(), nullptr);
  EXPECT_FALSE(TConnexionDossier::RecupererUtilisateursEntrepriseConnecte());

  Inserer("#AC@client¤1", 200);
  Inserer("PC2@paul¤1", 5000);
  std::unique_ptr<TCleValeur> liste = TConnexionDossier::RecupererListeUtilisateursConnectes();
  ASSERT_NE(liste, nullptr);
  EXPECT_EQ(liste->Count(), 2);
  EXPECT_EQ(liste->ValeurCle("#AC@client¤1"), "2");
  EXPECT_EQ(liste->ValeurCle("PC2@paul¤1"), "1");
  // The company session is too old; a code merely containing the marker elsewhere does not count.
  EXPECT_FALSE(TConnexionDossier::RecupererUtilisateursEntrepriseConnecte());
  Inserer("X#AC@client¤1", 0);
  EXPECT_FALSE(TConnexionDossier::RecupererUtilisateursEntrepriseConnecte());
  KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE UTILISATEUR SET UTI_DATE_HEURE = NOW() WHERE UTI_CODE = '#AC@client¤1'");
  EXPECT_TRUE(TConnexionDossier::RecupererUtilisateursEntrepriseConnecte());
}

TEST_F(Sessions, MAJConnexionRafraichitOuRecreeLaLigne) {
  OuvrirCommun();
  OuvrirDossier();
  CodeSessionDossier() = "MOI@moi¤1";
  Inserer("MOI@moi¤1", 1000);
  TConnexionDossier::MAJConnexion();
  EXPECT_TRUE(TConnexionDossier::VerifierUtilisateursConnectes(false, true, "1", "D1", true, false));
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE * FROM UTILISATEUR");
  TConnexionDossier::MAJConnexion();
  EXPECT_EQ(Lignes("DB_D_COMPTA", "SELECT UTI_CODE FROM UTILISATEUR"), (std::vector<std::string>{"MOI@moi¤1"}));
}

TEST_F(Sessions, JournalPrevientSansBloquer) {
  OuvrirCommun();
  OuvrirDossier();
  CodeSessionDossier() = "MOI@moi¤1";
  Inserer("MOI@moi¤1", 0);
  Inserer("PC2@paul¤1", 0, tumSaisieEcr, "AC");
  Inserer("PC3@anne¤1", 0, tumSaisieLibre, "AC");  // no module: not entering
  Inserer("PC4@marc¤1", 500, tumSaisieEcr, "AC");  // not connected any more
  Inserer("#AC@client¤1", 0, tumSaisieEcrGrille, "BQ");
  Inserer("PC5@lucie¤1", 0, tumSaisieEcr, "BQ");

  TConnexionJournal::ConnecterUtilisateurJournal(tumSaisieEcrGrille, "VT");
  EXPECT_TRUE(Messages.empty());
  TConnexionJournal::ConnecterUtilisateurJournal(tumSaisieEcrGrille, "AC");
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "ATTENTION !!! Un ou plusieurs collaborateurs sont déjà en cours de saisie sur le journal : \r\nPC2@paul¤1");
  EXPECT_EQ(Lignes("DB_D_COMPTA", "SELECT UTI_MODULE, UTI_SOUS_MODULE FROM UTILISATEUR WHERE UTI_CODE = 'MOI@moi¤1'"),
            (std::vector<std::string>{"2|AC"}));
  // A company user on the journal is not named, whoever else enters there.
  Messages.clear();
  TConnexionJournal::ConnecterUtilisateurJournal(tumSaisieEcr, "BQ");
  EXPECT_EQ(Messages, std::vector<std::string>{
                          "ATTENTION !!! Un ou plusieurs utilisateurs i-Praxova sont déjà en cours de saisie sur le journal."});

  TConnexionJournal::DeConnecterUtilisateurJournal();
  EXPECT_EQ(Lignes("DB_D_COMPTA", "SELECT UTI_MODULE, UTI_SOUS_MODULE FROM UTILISATEUR WHERE UTI_CODE = 'MOI@moi¤1'"),
            (std::vector<std::string>{"0|"}));
}

TEST_F(Sessions, InfosUtilisateurDepuisLesCommuns) {
  OuvrirCommun();
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO COLLABORATEUR (COL_CODE, COL_LIB) VALUES ('JD', '  Émile   Zola ')");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO COLLABORATEUR (COL_CODE, COL_LIB) VALUES ('UN', 'Ève')");
  ParametrageCommun().LibelleEnvironnement = std::string(41, 'e');
  TKELInfosUtilisateur infos = TConnexionUtilisateur::RecupererInfosUtilisateur();
  EXPECT_EQ(infos.CodeCollaborateur, "JD");
  EXPECT_EQ(infos.Nom, "É");
  EXPECT_EQ(infos.Prenom, "Z");
  EXPECT_EQ(infos.LibelleConfigEnCours, std::string(40, 'e') + "...");
  DataModuleBDDCommun().SetCollaborateur("UN");
  ParametrageCommun().LibelleEnvironnement = "Production";
  infos = TConnexionUtilisateur::RecupererInfosUtilisateur();
  EXPECT_EQ(infos.Nom, "Èv");
  EXPECT_EQ(infos.Prenom, "");
  EXPECT_EQ(infos.LibelleConfigEnCours, "Production");
  // A collaborator unknown to the commons: the production dossier code of the client component's link.
  DataModuleBDDCommun().SetCollaborateur("XX");
  ConnexionCollaborateur().SetCodeDosProdDeQuibClient("DOSPROD");
  EXPECT_EQ(TConnexionUtilisateur::RecupererInfosUtilisateur().Nom, "DO");
}

// ---- User action log ---------------------------------------------------------------------------------------

TEST(LogActionsUtilisateurs, TexteDesActions) {
  const char* const textes[] = {"Validation des écritures",  "Sauvegarde d'un dossier",
                                "Restauration d'un dossier", "Exportation d'un FEC",
                                "Report à Nouveau",          "Activation du nouveau plan comptable"};
  for (int32_t code = 0; code <= 5; ++code) EXPECT_EQ(TLogActionsUtilisateurs::RecupererTexteLog(code), textes[code]);
  EXPECT_THROW(TLogActionsUtilisateurs::RecupererTexteLog(6), EKELException);
  EXPECT_THROW(TLogActionsUtilisateurs::RecupererTexteLog(-1), EKELException);
}

TEST_F(Sessions, JournalDesActionsUneLigneParAction) {
  OuvrirCompta();
  TLogActionsUtilisateurs::AjouterLog(tlcSauvegarde);
  DataModuleBDDCommun().EnregDossier().DOS_CODE.clear();
  TLogActionsUtilisateurs::AjouterLog(tlcReportANouveau);
  EXPECT_EQ(Lignes("DB_C_COMPTA", "SELECT CAB_CODE, DOS_CODE, COL_CODE, LAC_CODE_ACTION FROM LOG_ACTION_UTILISATEUR "
                                  "ORDER BY LAC_CODE_ACTION"),
            (std::vector<std::string>{"1|D1|JD|1", "1||JD|4"}));
  EXPECT_EQ(Lignes("DB_C_COMPTA", "SELECT COUNT(*) FROM LOG_ACTION_UTILISATEUR WHERE LAC_DATE IS NULL"),
            (std::vector<std::string>{"0"}));

  // Without the table: one trace line, and the action goes on.
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DROP TABLE LOG_ACTION_UTILISATEUR");
  EXPECT_NO_THROW(TLogActionsUtilisateurs::AjouterLog(tlcValidationEcr));
  TStringList trace;
  KELLog::AjouterErreursEnCache(trace);
  int lignes = 0;
  for (const std::string& ligne : trace)
    lignes += ligne.find("TLogActionsUtilisateurs.AjouterLog -> Erreur inattendue lors de l'ajout dans les LOG : ") !=
              std::string::npos;
  EXPECT_EQ(lignes, 1);
}

}  // namespace
