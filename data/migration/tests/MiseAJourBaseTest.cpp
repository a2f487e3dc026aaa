// The update runner on real files: bases made from the program's structure files, the scripts and the data
// file as delivered, the lock files, the safety copy (also after a process killed inside a step), and the
// installation into InitBDD.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "data/KELBdd.h"
#include "data/TMoteurDAO.h"
#include "data/U_KELDAL.h"
#include "data/migration/TExecuterDB.h"
#include "data/migration/tests/OutilsMiseAJourTest.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/KELFichier.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"

extern char** environ;

using namespace kel;

namespace {

// A step that writes one row, or ends its process at once the way a power cut or kill -9 does.
bool ArretBrutalDansEtape = false;
class TEtapeTestLigne : public TExecuterDB {
public:
  void Executer() override {
    DB()->Execute("INSERT INTO SECTION (CODE_SEC, LIB_SEC) VALUES (\"ETAPE\", \"par l'étape\")");
    if (ArretBrutalDansEtape) ::kill(::getpid(), SIGKILL);
  }
};
class TEtapeTestEchec : public TExecuter {
public:
  void Executer() override { throw EGestion("échec de l'étape"); }
};
class TEtapeTestSecu : public TExecuter {
public:
  void Executer() override { throw EErreurMajSecuCol10("codes collaborateurs trop longs"); }
};
// A step that cannot go on without a database (ConnecterBaseObligatoire's way): its line, then the end.
class TEtapeTestFin : public TExecuter {
public:
  void Executer() override {
    KelMessageDlg::Afficher("Erreur lors de la connexion à la base de données !", mtError, mbOKSeul);
    throw EFinProcessus("base introuvable", 1);
  }
};
void EnregistrerEtapesTest() {
  static const bool faites = [] {
    TExecuter::Enregistrer<TEtapeTestFin>("TEtapeTestFin");
    TExecuter::Enregistrer<TEtapeTestLigne>("TEtapeTestLigne");
    TExecuter::Enregistrer<TEtapeTestEchec>("TEtapeTestEchec");
    TExecuter::Enregistrer<TEtapeTestSecu>("TEtapeTestSecu");
    return true;
  }();
  (void)faites;
}

class MiseAJourBase : public TEspaceMiseAJour {
protected:
  MiseAJourBase() {
    EnregistrerEtapesTest();
    EcrireStructure("D_IMMO");
    Fichier = CreerBase("D_IMMO", 1);
  }
  std::string Sections() { return SQLFichier(Fichier, "SELECT CODE_SEC || '=' || IFNULL(LIB_SEC, '') FROM SECTION ORDER BY CODE_SEC"); }
  std::string Fichier;
};

TEST(ScriptsLivres, ChaqueScriptDeclareLaVersionDeSaStructure) {
  int scripts = 0;
  for (const auto& entree : std::filesystem::directory_iterator(KEL_STRUCTURES_DIR)) {
    if (entree.path().extension() != ".ver" || entree.path().filename() == "donnees.ver") continue;
    ++scripts;
    const std::string nom = entree.path().stem().string().substr(3);
    // The script of the firms' own booklet bases ("C_PLAQ<radical>") goes with their one structure.
    const std::string base = nom == "C_PLAQ" ? "C_PLAQPERS" : nom;
    const std::string structure = (entree.path().parent_path() / ("DB_" + base + ".STRUCT")).string();
    ASSERT_TRUE(std::filesystem::exists(structure)) << structure;
    std::ifstream flux(structure);
    std::string premiere;
    std::getline(flux, premiere);
    const std::string declaree = premiere.substr(premiere.find(':') + 1);
    EXPECT_EQ(TMiseAJourBase::DerniereVersion(entree.path().string(), nom), std::stoi(declaree)) << nom;
    // Read in the ANSI code page: no UTF-8 sequence may hide in it.
    EXPECT_FALSE(KELFichier::EstFichierUTF8(entree.path().string())) << nom;
  }
  EXPECT_GE(scripts, 7);
  // Every base that has a script has its structure's version table.
  EXPECT_TRUE(std::filesystem::exists(std::string(KEL_STRUCTURES_DIR) + "/donnees.ver"));
}

TEST_F(MiseAJourBase, VersionDeclareeEtNomDeScript) {
  struct TCas {
    const char* Script;
    const char* Nom;
    int Attendue;  // -1: corrupt script
  };
  const TCas cas[] = {
      {"D_IMMO=4\n#2\n", "D_IMMO", 4},
      {"; commentaire\r\n  d_immo  =  7 \r\nD_IMMO=9\r\n", "D_IMMO", 7},
      {"#2\nSQL=UPDATE X SET A = 1\n", "D_IMMO", -1},
      {"C_PLAQ=12\n", "C_PLAQ", 12},
  };
  for (const TCas& c : cas) {
    const std::string script = Ecrire("prog/Base/essai.ver", c.Script);
    if (c.Attendue < 0) {
      EXPECT_THROW(TMiseAJourBase::DerniereVersion(script, c.Nom), EGestion) << c.Script;
    } else {
      EXPECT_EQ(TMiseAJourBase::DerniereVersion(script, c.Nom), c.Attendue) << c.Script;
    }
  }
  TMiseAJourBase maj;
  const std::pair<const char*, const char*> noms[] = {
      {"c_plaq2024", "C_PLAQ"}, {"C_PLAQVR", "C_PLAQVR"}, {"D_PAIE2023", "D_PAIE"}, {"d_compta", "D_COMPTA"}};
  for (const auto& [base, script] : noms) {
    maj.SetBase(base);
    EXPECT_EQ(maj.NomBase(), script) << base;
  }
}

TEST_F(MiseAJourBase, SectionsSuivantesJoueesJusquAuBoutParInitBDD) {
  EcrireScript("D_IMMO",
               "; sections d'une base D_IMMO\n"
               "D_IMMO = 4\n"
               "#1\n"
               "SQL=INSERT INTO SECTION (CODE_SEC, LIB_SEC) VALUES (\"V1\", \"jamais\")\n"
               "#2\n"
               "MAJ=SECTION\n"
               "# 3\n"
               ";#3\n"
               "SQL=INSERT INTO SECTION (CODE_SEC, LIB_SEC) VALUES (\"V2\", \"fin de 2\")\n"
               "#3\n"
               "SQL = UPDATE SECTION SET LIB_SEC = LIB_SEC & \"+\" WHERE LIB_SEC <> NULL\n"
               "#4\n"
               "MAJ=REGROUPEMENT_IMMO\n"
               "MAJ=VIDE\n");
  EcrireDonnees("@SECTION\n"
                "ligne lue et ignorée\n"
                "; les colonnes\n"
                "CODE_SEC;LIB_SEC\n"
                "\n"
                "\"A\";\"Atelier\"\n"
                "\"B\";\"Bureau\"\n"
                "\"C\";NULL\n"
                "@REGROUPEMENT_IMMO\n"
                "@VIDE\n"
                "ignorée\n"
                "; rien que des commentaires\n");
  // The sections with no row (the header followed by another, or comments only) send nothing.
  TKELDataBase base;
  base.SetDatabaseName("DB_D_IMMO");
  InitBDD(&base, Fichier, true, "", "1", "D1");
  ASSERT_TRUE(base.Connected());
  base.Close();
  EXPECT_EQ(Version(Fichier), 4);
  EXPECT_EQ(Sections(), "A=Atelier+|B=Bureau+|C=|V2=fin de 2+");
  EXPECT_EQ(SQLFichier(Fichier, "SELECT COUNT(*) FROM REGROUPEMENT_IMMO"), "0");
  EXPECT_TRUE(FichiersDeTravail("D_IMMO").empty());

  // A second opening finds the base current: nothing runs again.
  InitBDD(&base, Fichier, true, "", "1", "D1");
  base.Close();
  EXPECT_EQ(Sections(), "A=Atelier+|B=Bureau+|C=|V2=fin de 2+");
  EXPECT_TRUE(FichiersDeTravail("D_IMMO").empty());
}

TEST_F(MiseAJourBase, BaseAJourOuPlusRecenteNeFaitRien) {
  // No section at all: a run would stop on the missing one.
  EcrireScript("D_IMMO", "D_IMMO=1\n");
  for (int stockee : {1, 5}) {
    MettreAJour("D_IMMO", stockee);
    EXPECT_TRUE(FichiersDeTravail("D_IMMO").empty());
    EXPECT_FALSE(std::filesystem::exists(Chemin("dossiers/1 D1/D_IMMO.ldb")));
  }
  EXPECT_EQ(Version(Fichier), 1);
}

TEST_F(MiseAJourBase, MajSauteLesLignesDejaPresentes) {
  SQLFichier(Fichier, "INSERT INTO SECTION VALUES ('A', 'ancien \"A\"'); INSERT INTO SECTION VALUES ('Z', 'Zèbre')");
  EcrireDonnees("@SECTION\n-\nCODE_SEC;LIB_SEC\n\"A\";\"autre\"\n\"B\";\"Bureau; étage\"\n");
  EcrireScript("D_IMMO", "D_IMMO=2\n#2\nMAJ=SECTION\n");
  MettreAJour("D_IMMO", 1);
  // "A" was there already: left as it was; the ";" inside a value became "," as every ";" of a row.
  EXPECT_EQ(Sections(), "A=ancien \"A\"|B=Bureau, étage|Z=Zèbre");
}

TEST_F(MiseAJourBase, ChgRemplaceLesValeursAvecGuillemetsDoubles) {
  SQLFichier(Fichier, "INSERT INTO SECTION VALUES ('Z', 'Zèbre')");
  EcrireScript("D_IMMO", "D_IMMO=2\n#2\nCHG=SECTION\n");
  EcrireDonnees("@SECTION\n-\nLIB_SEC\nZèbre Zèbre \"rayé\"\nAbsent Rien\n");
  MettreAJour("D_IMMO", 1);
  EXPECT_EQ(Sections(), "Z=Zèbre \"rayé\"");
}

TEST_F(MiseAJourBase, ErreursQuiLaissentLeScriptContinuer) {
  EcrireScript("D_IMMO", "D_IMMO=2\n#2\n"
                         "SQL=UPDATE TABLE_ABSENTE SET X = 1\n"
                         "EXE=TClasseInconnue\n"
                         "EXE=TEtapeTestEchec\n"
                         "DAO=RENOMMER;SECTION;CHAMP_ABSENT;AUTRE\n"
                         "SQL=INSERT INTO SECTION (CODE_SEC) VALUES (\"FIN\")\n");
  MettreAJour("D_IMMO", 1);
  EXPECT_EQ(Version(Fichier), 2);
  EXPECT_EQ(Sections(), "FIN=");
  const std::string rapport = Rapport();
  EXPECT_NE(rapport.find(" -> SQL=UPDATE TABLE_ABSENTE SET X=1"), std::string::npos) << rapport;
  EXPECT_NE(rapport.find("TraitementCmdExec : Classe non trouvée \"TClasseInconnue\""), std::string::npos);
  EXPECT_NE(rapport.find("échec de l'étape -> EXE=TEtapeTestEchec"), std::string::npos);
  EXPECT_NE(rapport.find(" -> DAO=RENOMMER;SECTION;CHAMP_ABSENT;AUTRE"), std::string::npos);
  // The run report of a batch run (the message sink installed) gets one warning each, naming the base.
  ASSERT_EQ(Messages.size(), 4u);
  for (const std::string& m : Messages) EXPECT_EQ(m.rfind("Mise à jour de la base D_IMMO : ", 0), 0u) << m;
  EXPECT_TRUE(FichiersDeTravail("D_IMMO").empty());
}

TEST_F(MiseAJourBase, ErreurQuiArreteRemetLaBaseDansSonEtatDAvant) {
  struct TCas {
    std::string Ligne;
    std::string Message;
  };
  const TCas cas[] = {
      {"XYZ=quelque chose", "Type de commande de script erronnée \"quelque chose\" !"},
      {"DAO=EFFACER;SECTION", "Commande de script non connue \"EFFACER\" !"},
      {"MAJ=SANS_SECTION", "Section \"SANS_SECTION\" non trouvée !"},
      {"FCT=X;TRST;Libellé", "Commande FCT paramètre incorrect (TRST;Libellé) !"},
      {"EXE=TEtapeTestSecu", "codes collaborateurs trop longs"},
  };
  for (const TCas& c : cas) {
    Messages.clear();
    EcrireScript("D_IMMO", "D_IMMO=3\n#2\nSQL=INSERT INTO SECTION (CODE_SEC) VALUES (\"AVANT\")\nEXE=TEtapeTestLigne\n#3\n" +
                               c.Ligne + "\nSQL=INSERT INTO SECTION (CODE_SEC) VALUES (\"APRES\")\n");
    EXPECT_ANY_THROW(MettreAJour("D_IMMO", 1)) << c.Ligne;
    EXPECT_EQ(Version(Fichier), 1) << c.Ligne;
    EXPECT_EQ(Sections(), "") << c.Ligne;
    EXPECT_TRUE(FichiersDeTravail("D_IMMO").empty()) << c.Ligne;
    std::string vus = Rapport();
    for (const std::string& m : Messages) vus += "\n" + m;
    EXPECT_NE(vus.find(c.Message), std::string::npos) << c.Ligne << "\n" << vus;
  }
  // A gap in the numbering stops the run before anything is done.
  EcrireScript("D_IMMO", "D_IMMO=3\n#3\nSQL=INSERT INTO SECTION (CODE_SEC) VALUES (\"X\")\n");
  Messages.clear();
  EXPECT_ANY_THROW(MettreAJour("D_IMMO", 1));
  ASSERT_FALSE(Messages.empty());
  EXPECT_NE(Messages.back().find("La version \"2\" de la section \"D_IMMO\" est introuvable !"), std::string::npos);
  EXPECT_EQ(Version(Fichier), 1);
}

// A step that ends the program ends the update with it: the end comes out of the update's wait window as the
// step raised it (exit code 1, its own line said), not as the window's abort; the base is as it was before.
TEST_F(MiseAJourBase, UneEtapeQuiFinitLeProgrammeFinitLaMiseAJour) {
  EcrireScript("D_IMMO", "D_IMMO=2\n#2\nSQL=INSERT INTO SECTION (CODE_SEC) VALUES (\"AVANT\")\nEXE=TEtapeTestFin\n");
  Messages.clear();
  try {
    MettreAJour("D_IMMO", 1);
    ADD_FAILURE() << "la mise à jour a continué";
  } catch (const EFinProcessus& e) {
    EXPECT_EQ(e.CodeSortie(), 1);
    EXPECT_EQ(e.Message(), "base introuvable");
  }
  EXPECT_EQ(Messages, std::vector<std::string>{"Erreur lors de la connexion à la base de données !"});
  EXPECT_EQ(Version(Fichier), 1);
  EXPECT_EQ(Sections(), "");
  EXPECT_TRUE(FichiersDeTravail("D_IMMO").empty());
}

// A program that ended without closing the base left its last rows in the store's log only: the safety copy
// holds them, so a failed update puts them back with the base, and a sound one keeps them.
TEST_F(MiseAJourBase, LignesResteesDansLeJournalGardeesParLaCopieDeSecurite) {
  const pid_t enfant = ::fork();
  ASSERT_GE(enfant, 0);
  if (enfant == 0) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(Fichier.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const int code = sqlite3_exec(db,
                                  "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; "
                                  "INSERT INTO SECTION (CODE_SEC, LIB_SEC) VALUES ('JOURNAL', 'au journal')",
                                  nullptr, nullptr, nullptr);
    ::_exit(code == SQLITE_OK ? 0 : 1);
  }
  int statut = 0;
  ASSERT_EQ(::waitpid(enfant, &statut, 0), enfant);
  ASSERT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0) << statut;
  ASSERT_GT(std::filesystem::file_size(Fichier + "-wal"), 0u);

  EcrireScript("D_IMMO", "D_IMMO=2\n#2\nEXE=TEtapeTestLigne\nEXE=TEtapeTestSecu\n");
  EXPECT_ANY_THROW(MettreAJour("D_IMMO", 1));
  EXPECT_EQ(Version(Fichier), 1);
  EXPECT_EQ(Sections(), "JOURNAL=au journal");
  EXPECT_TRUE(FichiersDeTravail("D_IMMO").empty());

  EcrireScript("D_IMMO", "D_IMMO=2\n#2\nEXE=TEtapeTestLigne\n");
  MettreAJour("D_IMMO", 1);
  EXPECT_EQ(Version(Fichier), 2);
  EXPECT_EQ(Sections(), "ETAPE=par l'étape|JOURNAL=au journal");
}

TEST_F(MiseAJourBase, CommandesDAOSurUnFichier) {
  EcrireScript("D_IMMO", "D_IMMO=2\n#2\n"
                         "DAO=RENOMMER;SECTION;LIB_SEC;LIBELLE_SEC\n"
                         "DAO=MODIFIER;SECTION;LIBELLE_SEC;\"sans; nom\";VRAI;FAUX\n"
                         "DAO=RENOMMER_TABLE;REGROUPEMENT_IMMO;REGROUPEMENT\n"
                         "DAO=RELATION_CASCADE;SECTIONREGROUPEMENT;SECTION;REGROUPEMENT;CODE_SEC;CODE_REG\n"
                         "SQL=INSERT INTO SECTION (CODE_SEC) VALUES (\"S1\")\n"
                         "SQL=INSERT INTO REGROUPEMENT (CODE_REG, LIB_REG) VALUES (\"S1\", \"lié\")\n");
  SQLFichier(Fichier, "INSERT INTO SECTION VALUES ('S0', 'garde')");
  MettreAJour("D_IMMO", 1);
  EXPECT_EQ(SQLFichier(Fichier, "SELECT CODE_SEC || '=' || LIBELLE_SEC FROM SECTION ORDER BY 1"), "S0=garde|S1=sans; nom");
  // Required now: a row without it is refused by the store.
  EXPECT_THROW(SQLFichier(Fichier, "INSERT INTO SECTION (CODE_SEC, LIBELLE_SEC) VALUES ('S2', NULL)"), std::runtime_error);
  // The relation cascades updates and deletions of the key to the other table.
  SQLFichier(Fichier, "UPDATE SECTION SET CODE_SEC = 'S9' WHERE CODE_SEC = 'S1'");
  EXPECT_EQ(SQLFichier(Fichier, "SELECT CODE_REG FROM REGROUPEMENT"), "S9");
  SQLFichier(Fichier, "DELETE FROM SECTION WHERE CODE_SEC = 'S9'");
  EXPECT_EQ(SQLFichier(Fichier, "SELECT COUNT(*) FROM REGROUPEMENT"), "0");
  EXPECT_EQ(Version(Fichier), 2);
}

// A function declared by the script goes into both function tables of the commons of the base's folder, once:
// a code already there keeps its row, on a second run as within one, and the commons whose INST_FONCTION has no
// former level yet get the level alone.
TEST_F(MiseAJourBase, FonctionsDeclareesDansLesCommuns) {
  EcrireStructure("C_COMMUN");
  for (const bool ancienNiveau : {true, false}) {
    const std::string commun = CreerBase("C_COMMUN", 7);
    if (!ancienNiveau) SQLFichier(commun, "ALTER TABLE INST_FONCTION DROP COLUMN NIV_ANC_CODE");
    SQLFichier(commun, "INSERT INTO FONCTION (FONC_CODE, FONC_LIB) VALUES ('TOLD', 'déjà là')");
    EcrireScript("C_COMMUN", "C_COMMUN=8\n#8\n"
                             "FCT=A5;TZZZ;Fonction \"test\"\n"
                             "FCT=B0;TZZZ;Autre libellé\n"
                             "FCT=C12;TOLD;Nouveau libellé\n"
                             "SQL=INSERT INTO LANGUES (LAN_CONTEXTE) VALUES (\"après\")\n");
    for (int passage = 0; passage < 2; ++passage) {
      MettreAJour("C_COMMUN", 7);
      SQLFichier(commun, "UPDATE VERSION SET VER_NUM = 7");
    }
    const std::string niveaux = ancienNiveau ? " || '/' || NIV_ANC_CODE" : "";
    EXPECT_EQ(SQLFichier(commun, "SELECT FONC_CODE || '=' || FONC_LIB || '/' || NIV_CODE" + niveaux +
                                     " FROM INST_FONCTION ORDER BY 1"),
              ancienNiveau ? "TOLD=Nouveau libellé/12/12|TZZZ=Fonction \"test\"/5/5"
                           : "TOLD=Nouveau libellé/12|TZZZ=Fonction \"test\"/5")
        << ancienNiveau;
    EXPECT_EQ(SQLFichier(commun, "SELECT FONC_CODE || '=' || FONC_LIB || '/' || IFNULL(NIV_CODE, 0) FROM FONCTION "
                                 "ORDER BY 1"),
              "TOLD=déjà là/0|TZZZ=Fonction \"test\"/0");
    // The statement after the declarations ran on the base.
    EXPECT_EQ(SQLFichier(commun, "SELECT COUNT(*) FROM LANGUES WHERE LAN_CONTEXTE = 'après'"), "2");
    EXPECT_TRUE(FichiersDeTravail("C_COMMUN").empty());
    std::filesystem::remove(commun);
  }
}

TEST_F(MiseAJourBase, TableRenommeeDansLesCommandesDeD_COMPTA) {
  Ecrire("prog/Base/DB_D_COMPTA.STRUCT",
         "#STRUCTURE VERSION: 2\nVERSION;VER_NUM;INTEGER;0;O;N;\nPARAMETRE_COMPTA;PAR_CODE;VARCHAR;10;N;O;\n"
         "PARAMETRE_COMPTA;PAR_VAL;VARCHAR;50;O;N;\n#INDEX\nPARAMETRE_COMPTA;PrimaryKey;P;PAR_CODE;A\n#TABLES\n"
         "VERSION\nPARAMETRE_COMPTA\n");
  const std::string compta = CreerBase("D_COMPTA", 1);
  SQLFichier(compta, "INSERT INTO PARAMETRE_COMPTA VALUES ('P', 'avant')");
  EcrireScript("D_COMPTA", "D_COMPTA=2\n#2\nSQL=UPDATE PARAMETRE SET PAR_VAL = \"après\" WHERE PAR_CODE = \"P\"\n"
                           "SQL=INSERT INTO PARAMETRE (PAR_CODE, PAR_VAL) VALUES (\"Q\", \"PARAMETRE\")\n");
  MettreAJour("D_COMPTA", 1);
  EXPECT_EQ(SQLFichier(compta, "SELECT PAR_CODE || '=' || PAR_VAL FROM PARAMETRE_COMPTA ORDER BY 1"),
            "P=après|Q=PARAMETRE");
  EXPECT_EQ(Version(compta), 2);
}

TEST_F(MiseAJourBase, ProcessusTueDansUneEtapePuisRouvert) {
  EcrireScript("D_IMMO", "D_IMMO=2\n#2\nMAJ=SECTION\n"
                         "SQL=UPDATE SECTION SET LIB_SEC = LIB_SEC & \"+\"\n"
                         "EXE=TEtapeTestLigne\n"
                         "SQL=INSERT INTO SECTION (CODE_SEC, LIB_SEC) VALUES (\"APRES\", \"x\")\n");
  EcrireDonnees("@SECTION\n-\nCODE_SEC;LIB_SEC\n\"A\";\"Atelier\"\n\"B\";\"Bureau\"\n");
  const pid_t enfant = ::fork();
  ASSERT_GE(enfant, 0);
  if (enfant == 0) {
    ArretBrutalDansEtape = true;
    try {
      MettreAJour("D_IMMO", 1);
    } catch (...) {
    }
    ::_exit(3);
  }
  int statut = 0;
  ASSERT_EQ(::waitpid(enfant, &statut, 0), enfant);
  ASSERT_TRUE(WIFSIGNALED(statut) && WTERMSIG(statut) == SIGKILL) << statut;
  // What the killed run left: its lock files, its copy, and a base half done.
  EXPECT_TRUE(std::filesystem::exists(Chemin("dossiers/1 D1/D_IMMO.SAVMAJ")));

  TKELDataBase base;
  base.SetDatabaseName("DB_D_IMMO");
  InitBDD(&base, Fichier, true, "", "1", "D1");
  base.Close();
  EXPECT_EQ(Version(Fichier), 2);
  EXPECT_EQ(Sections(), "A=Atelier+|APRES=x|B=Bureau+|ETAPE=par l'étape");
  EXPECT_TRUE(FichiersDeTravail("D_IMMO").empty());
  EXPECT_NE(Rapport().find("Mise à jour de la base (d_immo) interrompue"), std::string::npos);
}

// The flock command of util-linux holds the ".MAJ" of the base as a running update would.
class TVerrouExterne {
public:
  explicit TVerrouExterne(const std::string& Fichier) : FFichier(Fichier) {
    const char* argv[] = {"flock", "-o", Fichier.c_str(), "sleep", "60", nullptr};
    posix_spawnattr_t attributs;
    posix_spawnattr_init(&attributs);
    posix_spawnattr_setpgroup(&attributs, 0);
    posix_spawnattr_setflags(&attributs, POSIX_SPAWN_SETPGROUP);
    const int code = posix_spawnp(&FPid, "flock", nullptr, &attributs, const_cast<char* const*>(argv), environ);
    posix_spawnattr_destroy(&attributs);
    if (code != 0) throw std::runtime_error("flock introuvable");
    for (int i = 0; i < 6000 && !Tenu(Fichier); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ~TVerrouExterne() {
    ::kill(-FPid, SIGKILL);
    int statut = 0;
    ::waitpid(FPid, &statut, 0);
    // The command flock started is killed too but not waited for: on a loaded machine it may still hold the
    // lock for a moment, if it was killed before it closed its copy of it.
    for (int i = 0; i < 6000 && Tenu(FFichier); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  static bool Tenu(const std::string& Fichier) {
    const int fd = ::open(Fichier.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool tenu = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return tenu;
  }

private:
  std::string FFichier;
  pid_t FPid = -1;
};

TEST_F(MiseAJourBase, VerrouTenuParUnAutreProcessus) {
  const std::string maj = Chemin("dossiers/1 D1/D_IMMO.MAJ");
  Ecrire("dossiers/1 D1/D_IMMO.UTL", "ALICE\r\n");
  EcrireScript("D_IMMO", "D_IMMO=2\n#2\nSQL=INSERT INTO SECTION (CODE_SEC) VALUES (\"X\")\n");
  {
    TVerrouExterne verrou(maj);
    ASSERT_TRUE(TVerrouExterne::Tenu(maj));
    // A batch run (the sink installed) is told who runs the update and ends with exit code 1.
    try {
      MettreAJour("D_IMMO", 1);
      ADD_FAILURE() << "la mise à jour a tourné";
    } catch (const EFinProcessus& e) {
      EXPECT_EQ(e.CodeSortie(), 1);
    }
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0], "Une procédure de mise à jour des bases de données est effectuée par l'utilisateur "
                           "\"ALICE\". Veuillez patienter quelques minutes avant de retourner dans le programme.");
    // A program with windows is asked to end and goes on: the update does not run under a held lock.
    bool finDemandee = false;
    DefinirDemandeFinApplication([&] { finDemandee = true; });
    MettreAJour("D_IMMO", 1);
    DefinirDemandeFinApplication(nullptr);
    EXPECT_TRUE(finDemandee);
    EXPECT_EQ(Version(Fichier), 1);
    EXPECT_TRUE(std::filesystem::exists(maj));
    EXPECT_EQ(Lire(Chemin("dossiers/1 D1/D_IMMO.UTL")), "ALICE\r\n");
  }
  // Once let go, the file is the trace of an ended run: deleted, and the update runs.
  MettreAJour("D_IMMO", 1);
  EXPECT_EQ(Version(Fichier), 2);
  EXPECT_TRUE(FichiersDeTravail("D_IMMO").empty());
}

TEST_F(MiseAJourBase, BaseOuverteParUnAutreProgrammeNonMiseAJour) {
  EcrireScript("D_IMMO", "D_IMMO=2\n#2\nSQL=INSERT INTO SECTION (CODE_SEC) VALUES (\"X\")\n");
  {
    TMoteurDAO moteur("DAO.DBEngine.36");
    std::unique_ptr<TBaseDAO> ouverte = moteur.OpenDataBase(Fichier);
    MettreAJour("D_IMMO", 1);
  }
  EXPECT_EQ(Version(Fichier), 1);
  EXPECT_NE(Rapport().find("Mise à jour de la base (d_immo) impossible, présence du fichier ("), std::string::npos);
  EXPECT_TRUE(FichiersDeTravail("D_IMMO").empty());
}

}  // namespace
