/*
 * Gives each MySQL engine test a schema of its own on a MariaDB server held by this process alone.
 * The server is picked once, on the first call to the static Lire, from an env file and lock files
 * beside it. The fixture's constructor then creates the schema over a raw connection and points
 * Base at it, and its destructor drops the schema. CreerTables has to run before a test touches
 * the tables, since it both creates them and opens Base.
 */
#include "data/engines/tests/MySQLBaseTest.h"

namespace kel {

std::map<std::string, std::string> TServeurTest::LireFichier(const std::string& Fichier) {
  std::map<std::string, std::string> valeurs;
  std::ifstream f(Fichier);
  for (std::string ligne; std::getline(f, ligne);) {
    const size_t egal = ligne.find('=');
    // Only the first '=' splits, so "A=b=c" gives key A and value "b=c". Lines without '=' are
    // skipped, a repeated key keeps its last value, and an unreadable file gives an empty map.
    if (egal != std::string::npos) valeurs[ligne.substr(0, egal)] = ligne.substr(egal + 1);
  }
  return valeurs;
}

int TServeurTest::Reserver(const std::string& Fichier, int Nombre) {
  auto prendre = [&](int i, int mode) {
    const std::string verrou = Fichier + ".verrou." + std::to_string(i);
    const int fd = ::open(verrou.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // The descriptor stays open on success, because closing it would release the flock. O_CLOEXEC
    // keeps a program started by exec from inheriting it and prolonging the lock.
    if (::flock(fd, mode) == 0) return true;
    ::close(fd);
    return false;
  };
  for (int i = 0; i < Nombre; ++i)
    if (prendre(i, LOCK_EX | LOCK_NB)) return i;
  // With every server busy, the process id spreads the waiters: process 1003 with 4 servers blocks
  // on number 3.
  const int i = static_cast<int>(::getpid() % Nombre);
  return prendre(i, LOCK_EX) ? i : 0;
}

const TServeurTest& TServeurTest::Lire() {
  // The static runs this once per process. A second Reserver call would open a new descriptor, and
  // flock would treat the server already held here as taken.
  static const TServeurTest serveur = [] {
    TServeurTest s;
    const char* fichier = std::getenv("KEL_MARIADB_ENV");
    if (fichier == nullptr) fichier = KEL_MARIADB_ENV_FICHIER;
    std::map<std::string, std::string> valeurs;
    if (fichier != nullptr) {
      valeurs = LireFichier(fichier);
      const std::string nombre = valeurs["KEL_MARIADB_SERVEURS"];
      const int n = nombre.empty() ? 1 : std::atoi(nombre.c_str());
      if (n > 1) {
        const int i = Reserver(fichier, n);
        if (i > 0) valeurs = LireFichier(std::string(fichier) + "." + std::to_string(i));
      }
    }
    // operator[] yields an empty string for a missing key, so an absent file ends with an empty
    // host and port 0, which Present() reports as no server.
    s.Hote = valeurs["KEL_MARIADB_HOST"];
    s.Utilisateur = valeurs["KEL_MARIADB_USER"];
    s.MotDePasse = valeurs["KEL_MARIADB_PASSWORD"];
    s.Port = valeurs["KEL_MARIADB_PORT"].empty() ? 0 : std::stoi(valeurs["KEL_MARIADB_PORT"]);
    return s;
  }();
  return serveur;
}

std::string TServeurTest::Emplacement() const { return Hote + ":" + std::to_string(Port); }

std::unique_ptr<TMySQLDatabase> ConnexionBrute(const std::string& Schema) {
  const TServeurTest& s = TServeurTest::Lire();
  auto c = std::make_unique<TMySQLDatabase>();
  c->SetHost(s.Hote);
  c->SetPort(s.Port);
  c->SetUserName(s.Utilisateur);
  c->SetUserPassword(s.MotDePasse);
  c->SetDatabaseName(Schema);
  return c;
}

TBaseMySQLTest::TBaseMySQLTest() {
  // Leaves Brute and Moteur null: SetUp then fails the test before its body runs, and the
  // destructor has nothing to drop.
  if (!Serveur.Present()) return;
  std::random_device alea;
  Schema = "t_" + std::to_string(alea() % 1000000000u) + "_" + std::to_string(::getpid());
  Brute = ConnexionBrute();
  Brute->Executer("CREATE DATABASE " + Schema + " CHARACTER SET latin1");
  // Named only once the schema exists; CreerTables relies on it for its unqualified table names.
  Brute->SetDatabaseName(Schema);
  Repertoire.Ecrire("DB_COMPTA.STRUCT", Structure);
  Base.SetName("BaseCompta");
  Base.SetDatabaseName("COMPTA");
  Base.SetRepertoireStructure(Repertoire.Chemin());
  Base.SetNomFichierStruct("DB_COMPTA.STRUCT");
  Base.CreerMoteur(TKELDataBase::ObtenirTypeMoteur(Serveur.Emplacement()), Serveur.Emplacement(),
                   Serveur.MotDePasse, Schema, "", Serveur.Utilisateur);
  Moteur = dynamic_cast<TKELMoteurMySQL*>(Base.Moteur());
}

TBaseMySQLTest::~TBaseMySQLTest() {
  if (!Brute) return;
  // An exception leaving a destructor would end the whole test program, so a failed drop is
  // ignored.
  try {
    ConnexionBrute()->Executer("DROP DATABASE IF EXISTS " + Schema);
  } catch (const std::exception&) {
  }
}

void TBaseMySQLTest::SetUp() {
  ASSERT_TRUE(Serveur.Present()) << "serveur MariaDB de test absent : lancer les tests par ctest";
  ASSERT_NE(Moteur, nullptr);
}

void TBaseMySQLTest::CreerTables() {
  Brute->Executer(
      "CREATE TABLE ECRITURE (ECR_ID int(11) NOT NULL auto_increment, ECR_DATE datetime default NULL, "
      "CPT_CODE varchar(10) NOT NULL, ECR_LIB varchar(300) default '', ECR_MONTANT double default NULL, "
      "ECR_LETTRE bit(1) NOT NULL default 0, PRIMARY KEY (ECR_ID)) ENGINE=InnoDB DEFAULT CHARSET=latin1;"
      "CREATE TABLE COMPTE (CPT_CODE varchar(10) NOT NULL, CPT_LIB varchar(50) default '', "
      "CPT_ACTIF bit(1) NOT NULL default 1, CPT_NOTE longtext, PRIMARY KEY (CPT_CODE)) "
      "ENGINE=InnoDB DEFAULT CHARSET=latin1");
  Base.Open();
}

std::vector<std::string> TBaseMySQLTest::Lire(const std::string& Requete) {
  std::vector<std::string> lignes;
  for (const auto& ligne : Brute->Ouvrir(Requete).Lignes) {
    std::string texte;
    // A row holding 1, NULL and x becomes "1|<NULL>|x".
    for (size_t i = 0; i < ligne.size(); ++i) texte += (i > 0 ? "|" : "") + ligne[i].value_or("<NULL>");
    lignes.push_back(texte);
  }
  return lignes;
}

std::string TBaseMySQLTest::Valeur(const std::string& Requete) {
  const auto lignes = Lire(Requete);
  // Only the first row counts; "<aucune>" tells a query without rows from one whose value is NULL.
  return lignes.empty() ? "<aucune>" : lignes[0];
}

}  // namespace kel
