// The database object: engine choice from a location, engine creation and linking, the registry of
// aliases, opening and closing, direct statements.
#include "data/tests/OutilsTest.h"

#include <atomic>
#include <thread>
#include <vector>

#include "data/AliasThread.h"
#include "foundation/log/U_KELLog.h"

namespace kel {
namespace {

// Exercises TKELDataBase with TMoteurTest, a test engine that records the configuration it
// receives, its openings and closings, and the statements sent to it. TypeTest wraps such an
// engine in a type descriptor; CreerMoteur takes the descriptor, builds the engine, fills its
// configuration and links it, and the cases read the result back through base.Moteur(). Named
// databases are found through a registry shared by the whole process, so the cases depend on their
// local objects leaving it when they are destroyed. Refusals are checked by exact message,
// followed by the state the refused call leaves behind.
TTypeMoteurKEL TypeTest(TGenreMoteur Genre, const char* Nom) {
  // The lambda copies the pointer, not the text, and runs later, when the engine is created. Nom
  // must therefore outlive the descriptor; the callers pass string literals.
  return TTypeMoteurKEL(Genre, [Nom] { return std::make_unique<TMoteurTest>(Nom); });
}

TEST(TKELDataBase, ObtenirTypeMoteur) {
  // base.db is not written into this folder: the existence of the folder alone separates gmSQLite
  // from gmMySQL. With "/absent/base.db" the folder does not exist, and the same file name is
  // taken for a server.
  TRepertoireTemporaire rep;
  const std::string dossier = rep.Chemin();
  const struct {
    std::string Emplacement;
    TGenreMoteur Genre;
  } cas[] = {
      {"", gmJet},
      {"   ", gmJet},
      {dossier + "/compta.mdb", gmJet},
      {dossier + "/base.db", gmSQLite},
      {dossier + "/BASE.DB", gmSQLite},
      {dossier + "\\base.db", gmSQLite},
      {dossier + "/absent/base.db", gmMySQL},
      {"base.db", gmMySQL},
      {"/base.db", gmSQLite},  // a file at the root: its folder "/" exists
      {"/compta.mdb", gmJet},
      {"serveur:3307", gmMySQL},
      {"serveur", gmMySQL},
      {"srv", gmMySQL},
      {"htt", gmMySQL},
      {"http://service/compta", gmWebService},
      {"HTTPS://service/compta", gmWebService},
      {"hTtPs://service", gmWebService},
  };
  for (const auto& c : cas) {
    const TTypeMoteurKEL type = TKELDataBase::ObtenirTypeMoteur(c.Emplacement);
    // Assigne holds for the web service locations too, although creating that engine can still be
    // refused, as MoteurNonDisponible shows.
    EXPECT_TRUE(type.Assigne());
    EXPECT_EQ(type.Genre(), c.Genre) << c.Emplacement;
  }
}

// The arguments after the type are location, password, database name, reference database and user.
// Which of them reach the engine depends on its genre.
TEST(TKELDataBase, CreerMoteurConfigureSelonLaClasse) {
  TKELDataBase base;
  base.SetDatabaseName("COMPTA");
  base.SetPassword("secret");

  // The location splits at the colon into "serveur" and 3307, and the database name loses its
  // folder and extension, backslashes included: "C:\\dossiers\\compta_0001.mdb" gives
  // "compta_0001".
  base.CreerMoteur(TypeTest(gmMySQL, "MySQL"), "serveur:3307", "", "C:\\dossiers\\compta_0001.mdb", "", "kel");
  auto* mysql = dynamic_cast<TMoteurTest*>(base.Moteur());
  // A null result stops the test here, before the pointer is dereferenced below.
  ASSERT_NE(mysql, nullptr);
  EXPECT_EQ(mysql->KELDataBaseReliee(), &base);
  EXPECT_EQ(mysql->Configuration.Serveur, "serveur");
  EXPECT_EQ(mysql->Configuration.Port, 3307);
  EXPECT_EQ(mysql->Configuration.NomBase, "compta_0001");
  EXPECT_EQ(mysql->Configuration.Utilisateur, "kel");
  EXPECT_EQ(mysql->Configuration.MotDePasse, "secret");  // the database's password when none is given
  EXPECT_FALSE(mysql->Configuration.Source.has_value());

  base.CreerMoteur(TypeTest(gmMySQL, "MySQL"), "serveur", "mdp", "compta");
  // This reference points inside the current engine, so it is read before the next CreerMoteur
  // puts another engine in place.
  const auto& sansPort = dynamic_cast<TMoteurTest*>(base.Moteur())->Configuration;
  EXPECT_EQ(sansPort.Serveur, "serveur");
  EXPECT_FALSE(sansPort.Port.has_value());  // the engine's default port stays
  EXPECT_EQ(sansPort.MotDePasse, "mdp");

  // Jet takes the whole path as its source and drops the database name, since the file already
  // designates the database. The empty password falls back on the one held by the database.
  base.CreerMoteur(TypeTest(gmJet, "Jet"), "/data/COMPTA.MDB", "", "ignoré");
  const auto& jet = dynamic_cast<TMoteurTest*>(base.Moteur())->Configuration;
  EXPECT_EQ(jet.Source, "/data/COMPTA.MDB");
  EXPECT_EQ(jet.MotDePasse, "secret");
  EXPECT_FALSE(jet.NomBase.has_value());

  base.CreerMoteur(TypeTest(gmSQLite, "SQLite"), "/data/base.db");
  EXPECT_FALSE(dynamic_cast<TMoteurTest*>(base.Moteur())->Configuration.NomBase.has_value());
  // For SQLite the name stays unset unless one is given, and a path given as the name is reduced
  // to its stem: "/data/base.db" becomes "base".
  base.CreerMoteur(TypeTest(gmSQLite, "SQLite"), "/data/base.db", "", "/data/base.db");
  EXPECT_EQ(dynamic_cast<TMoteurTest*>(base.Moteur())->Configuration.NomBase, "base");

  base.CreerMoteur(TypeTest(gmWebService, "WS"), "https://service", "", "dossiers/compta.db", "C_COMMUN");
  const auto& ws = dynamic_cast<TMoteurTest*>(base.Moteur())->Configuration;
  EXPECT_EQ(ws.Url, "https://service");
  EXPECT_EQ(ws.NomBase, "compta");
  EXPECT_EQ(ws.BaseReference, "C_COMMUN");
  // Unlike the other genres checked above, the web service does not inherit the database's
  // password "secret": with none given, the field stays unset.
  EXPECT_FALSE(ws.MotDePasse.has_value());
}

TEST(TKELDataBase, MoteurNonDisponible) {
  TKELDataBase base;
  base.SetDatabaseName("WEB");
  try {
    // Recognising the location succeeds; the exception comes from CreerMoteur, for want of a
    // registered class that can build the engine.
    base.CreerMoteur(TKELDataBase::ObtenirTypeMoteur("https://service/compta"), "https://service/compta");
    // FAIL returns from the test body, so the checks after the catch run only when the expected
    // exception was raised.
    FAIL();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "Le moteur \"TKELMoteurWebService\" n'est pas disponible dans cette version !");
  }
  EXPECT_EQ(base.Moteur(), nullptr);

  // The default class is used when none is given; an engine class registered later is found.
  TMoteursEnregistresGardes gardes;
  TTypeMoteurKEL::Enregistrer(gmJet, [] { return std::make_unique<TMoteurTest>("Jet"); });
  // With no arguments the genre is gmJet. The engine's name "Jet" proves that the factory
  // registered just above was the one used.
  base.CreerMoteur();
  ASSERT_NE(base.Moteur(), nullptr);
  EXPECT_EQ(base.Moteur()->NomMoteur(), "Jet");
}

TEST(TKELDataBase, RegistreDesAlias) {
  EXPECT_EQ(TKELDataBase::ChercherDataBase("COMPTA"), nullptr);
  // Held by pointer so that it can be destroyed in the middle of the test while its namesake lives
  // on.
  auto premiere = std::make_unique<TKELDataBase>();
  premiere->SetDatabaseName("COMPTA");
  TKELDataBase seconde;
  seconde.SetDatabaseName("compta");
  EXPECT_EQ(TKELDataBase::ChercherDataBase("compta"), premiere.get());  // the older namesake wins
  EXPECT_EQ(TKELDataBase::ChercherDataBase("Compta"), premiere.get());
  premiere.reset();
  // Destroying the first holder uncovers the second one, whose name was set in lower case: the
  // lookup ignores case.
  EXPECT_EQ(TKELDataBase::ChercherDataBase("COMPTA"), &seconde);
  EXPECT_EQ(TKELDataBase::ChercherDataBase("AUTRE"), nullptr);
  // The same alias asked again after a rename, a new namesake and a destruction: each change is seen.
  EXPECT_EQ(TKELDataBase::ChercherDataBase("compta"), &seconde);
  seconde.SetDatabaseName("AUTRE");
  EXPECT_EQ(TKELDataBase::ChercherDataBase("compta"), nullptr);
  EXPECT_EQ(TKELDataBase::ChercherDataBase("AUTRE"), &seconde);
  {
    TKELDataBase troisieme;
    troisieme.SetDatabaseName("AUTRE");
    // The newcomer stays hidden as long as the earlier holder keeps the name; renaming that holder
    // on the next line makes the newcomer visible.
    EXPECT_EQ(TKELDataBase::ChercherDataBase("AUTRE"), &seconde);
    seconde.SetDatabaseName("X");
    EXPECT_EQ(TKELDataBase::ChercherDataBase("AUTRE"), &troisieme);
  }
  // The block has destroyed troisieme, and the last answer for this alias pointed at it. A
  // remembered answer that was not dropped would be a dangling pointer here.
  EXPECT_EQ(TKELDataBase::ChercherDataBase("AUTRE"), nullptr);
}

// A worker resolves the alias of its own connection while the owner's thread makes, renames and frees other
// database objects (as a code mapper's run does while the other generator's mapper connection is freed): every
// lookup finds the worker's object, and the registry is never read while it changes.
TEST(TKELDataBase, RegistreLuDUnAutreThreadPendantLesCreations) {
  TKELDataBase propre;
  propre.SetDatabaseName("DB_TRAVAIL_THREAD");
  std::atomic<bool> fini{false};
  // A plain int is enough: the worker alone writes it, and the test reads it after join, which
  // orders the two accesses.
  int erreurs = 0;
  std::thread travail([&] {
    // The test follows the body, so at least one lookup happens even if the worker starts after
    // fini has been set.
    do {
      if (TKELDataBase::ChercherDataBase("db_travail_thread") != &propre) ++erreurs;
    } while (!fini);
  });
  for (int tour = 0; tour < 20; ++tour) {
    // Declared inside the loop, so each round frees its 50 databases while the worker is still
    // searching: 20 rounds make 1000 creations, namings and destructions.
    std::vector<std::unique_ptr<TKELDataBase>> autres;
    for (int i = 0; i < 50; ++i) {
      autres.push_back(std::make_unique<TKELDataBase>());
      autres.back()->SetDatabaseName("DB_AUTRE_" + std::to_string(i));
    }
  }
  // Must precede join, otherwise the worker would loop forever and join would not return.
  fini = true;
  travail.join();
  EXPECT_EQ(erreurs, 0);
}

// A worker with its own connection for an alias resolves the alias to it, in any case of letters, until the
// association ends; the owner's thread goes on resolving it through the registry.
TEST(TKELDataBase, AliasPropresAUnThread) {
  TKELDataBase dossier, propre;
  dossier.SetDatabaseName("DB_D_COMPTA");
  propre.SetDatabaseName("DB_D_Regroupements_0123456789");
  TKELDataBase* pendant = nullptr;
  TKELDataBase* apres = nullptr;
  TKELDataBase* autre = nullptr;
  std::thread travail([&] {
    {
      // The association lasts as long as this object. The inner block ends it before the lookup
      // stored in apres, which must fall back on the registry.
      const TAliasThread alias({{"DB_D_COMPTA", &propre}});
      pendant = TKELDataBase::ChercherDataBase("db_d_compta");
      // An alias outside the association is still resolved through the registry, so propre is also
      // found under its own name.
      autre = TKELDataBase::ChercherDataBase("DB_D_Regroupements_0123456789");
    }
    apres = TKELDataBase::ChercherDataBase("DB_D_COMPTA");
  });
  travail.join();
  EXPECT_EQ(pendant, &propre);
  EXPECT_EQ(autre, &propre);
  EXPECT_EQ(apres, &dossier);
  // Asked from the main thread, which had no association of its own: the worker's has changed
  // nothing in the shared registry.
  EXPECT_EQ(TKELDataBase::ChercherDataBase("DB_D_COMPTA"), &dossier);
}

TEST(TKELDataBase, LiaisonDuMoteur) {
  TKELDataBase a, b, c;
  a.SetDatabaseName("A");
  b.SetDatabaseName("B");
  c.SetDatabaseName("A");
  TMoteurTest moteur;
  moteur.SetName("MoteurA");
  a.SetMoteur(&moteur);
  EXPECT_EQ(moteur.KELDataBaseReliee(), &a);
  try {
    // The engine is already linked to a database named "A", and b is named "B". The refusal
    // compares names, not objects, which is why c, also named "A", is accepted below.
    b.SetMoteur(&moteur);
    FAIL();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "Le moteur \"MoteurA\" a déjà une base de données reliée !");
  }
  c.SetMoteur(&moteur);  // same name: accepted, the link is unchanged
  EXPECT_EQ(c.Moteur(), &moteur);
  EXPECT_EQ(moteur.KELDataBaseReliee(), &a);
  // Detaching through the database that holds the link also clears the engine's side of it.
  a.SetMoteur(nullptr);
  EXPECT_EQ(moteur.KELDataBaseReliee(), nullptr);

  // An engine that goes away leaves its database without engine.
  {
    TMoteurTest temporaire;
    b.SetMoteur(&temporaire);
  }
  // The destroyed engine has reset the pointer in b, which would otherwise dangle.
  EXPECT_EQ(b.Moteur(), nullptr);
}

TEST(TKELDataBase, ConnexionSansMoteur) {
  TKELDataBase base;
  // Two different names, because the messages differ: connecting reports the component's name,
  // while the direct statements report the database name "SANS".
  base.SetName("BaseSansMoteur");
  base.SetDatabaseName("SANS");
  try {
    base.SetConnected(true);
    FAIL();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "Aucun moteur d'attribué pour BaseSansMoteur !");
  }
  EXPECT_FALSE(base.Connected());
  for (const auto& action : std::vector<std::function<void()>>{
           [&] { base.Executer("DELETE FROM T"); },
           [&] {
             TStringList l;
             base.Executer("SELECT 1", l);
           },
           [&] {
             TStringList l;
             base.GetTableNames(l, false);
           }}) {
    try {
      action();
      ADD_FAILURE();
    } catch (const TKELDALException& e) {
      EXPECT_EQ(e.Message(), "Aucun moteur d'assigné pour la base de données \"SANS\" !");
    }
  }
  try {
    // Here the closed connection is what gets reported, not the absent engine.
    base.AutoriserGestionRelations();
    FAIL();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "La base de données n'est pas connectée !");
  }
}

TEST(TKELDataBase, ChargementDepuisUnFormulaire) {
  TKELDataBase base;
  base.SetDatabaseName("TEST");
  base.SetRepertoireStructure(RepertoireStructuresTest());
  // Must come before SetConnected: outside loading, connecting without an engine raises an
  // exception, as the previous test shows.
  base.DebutChargement();
  base.SetConnected(true);  // only recorded: no engine yet
  EXPECT_TRUE(base.Connected());
  TMoteurTest moteur;
  base.SetMoteur(&moteur);
  base.Loaded();
  EXPECT_TRUE(base.Connected());
  // The connection recorded during loading leads to exactly one opening, counted over SetMoteur
  // and Loaded together.
  EXPECT_EQ(moteur.NbOuvertures, 1);
  EXPECT_EQ(base.NumVersionFichierStruct(), 3);
}

TEST(TKELDataBase, OuvertureEtFermeture) {
  TMoteurTest moteur;
  TKELDataBase base;
  base.SetDatabaseName("TEST");
  base.SetRepertoireStructure(RepertoireStructuresTest() + "/");
  // The trailing slash is dropped when the folder is stored.
  EXPECT_EQ(base.RepertoireStructure(), RepertoireStructuresTest());
  base.SetMoteur(&moteur);
  base.SetConnected(true);
  EXPECT_EQ(moteur.NbOuvertures, 1);
  EXPECT_EQ(base.NumVersionFichierStruct(), 3);
  EXPECT_EQ(base.ListeTables(), (TStringList{"COMPTE", "ECRITURE", "JOURNAL"}));
  base.Open();  // already open: nothing
  EXPECT_EQ(moteur.NbOuvertures, 1);

  base.SetDatabaseName("TEST");  // the same name is accepted while open
  try {
    base.SetDatabaseName("AUTRE");
    FAIL();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "Impossible de modifier le nom de la base de données si celle-ci est ouverte !");
  }
  EXPECT_TRUE(base.AutoriserGestionRelations());

  base.SetConnected(false);
  EXPECT_EQ(moteur.NbFermetures, 1);
  EXPECT_FALSE(base.Connected());
  EXPECT_TRUE(base.ListeTables().empty());
  // Accepted again now that the database is closed; an exception would fail the test, so no check
  // is needed.
  base.SetDatabaseName("AUTRE");
}

TEST(TKELDataBase, ErreurDuMoteurALOuverture) {
  TMoteurTest moteur;
  moteur.EchouerOuverture = true;
  TKELDataBase base;
  base.SetDatabaseName("TEST");
  base.SetMoteur(&moteur);
  EXPECT_THROW(base.Open(), TKELDALException);
  EXPECT_FALSE(base.Connected());
  TStringList traces;
  KELLog::AjouterErreursEnCache(traces);
  // Stops the test on an empty list, since back() below requires at least one element.
  ASSERT_FALSE(traces.empty());
  EXPECT_NE(traces.back().find("Connexion refusée par le serveur de test !"), std::string::npos) << traces.back();
}

TEST(TKELDataBase, FichierDeStructureIllisibleLaisseLaBaseFermee) {
  TRepertoireTemporaire rep;
  // The file name is built from the database name set below: "DB_", "MAUVAIS", then ".STRUCT".
  rep.Ecrire("DB_MAUVAIS.STRUCT", "#STRUCTURE VERSION: 1\nT;C;INTEGER;0;O;N;\n#INDEX\nT;PK;P\n");
  TMoteurTest moteur;
  TKELDataBase base;
  base.SetDatabaseName("MAUVAIS");
  base.SetRepertoireStructure(rep.Chemin());
  base.SetMoteur(&moteur);
  EXPECT_THROW(base.Open(), TKELDALException);
  EXPECT_FALSE(base.Connected());
  // The description is read before the engine opens, so an unreadable file leaves no engine
  // connection to undo.
  EXPECT_EQ(moteur.NbOuvertures, 0);
}

TEST(TKELDataBase, InstructionsDirectes) {
  TMoteurTest moteur;
  // Each string is one row with its columns joined by "£¤": "a£¤b" holds a and b, "£¤c" an empty
  // first column and c.
  moteur.ResultatsServeur = {"a£¤b", "£¤c"};
  TKELDataBase base;
  base.SetDatabaseName("TEST");
  base.SetMoteur(&moteur);
  EXPECT_EQ(base.Executer("DELETE FROM T"), 0);
  TStringList liste;
  // The result is the number of rows placed in the list, two here. The database has not been
  // opened explicitly beforehand.
  EXPECT_EQ(base.Executer("SELECT A, B FROM T", liste), 2);
  EXPECT_EQ(liste, (TStringList{"a£¤b", "£¤c"}));
  EXPECT_EQ(moteur.Instructions, (TStringList{"DELETE FROM T", "SELECT A, B FROM T"}));
  TStringList tables;
  base.GetTableNames(tables, false);
  EXPECT_EQ(tables, (TStringList{"TABLE_MOTEUR"}));
}

TEST(TKELDataBase, InstanciationsInterdites) {
  TKELDataBase base;
  base.InterdireInstanciationTable("compte");
  base.InterdireInstanciationTable("COMPTE");
  EXPECT_TRUE(base.InstanciationInterdite("Compte"));
  EXPECT_FALSE(base.InstanciationInterdite("JOURNAL"));
  // One removal lifts a prohibition that was set twice: the names form a set without regard to
  // case, not a count.
  base.RetirerInterdireInstanciationTable("compte");
  EXPECT_FALSE(base.InstanciationInterdite("COMPTE"));
}

TEST(TKELDataBase, ListesDeTablesCopiees) {
  TKELDataBase base;
  TStringList liste = {"ECRITURE", "compte", "COMPTE"};
  base.SetTablesChargeesEnComplet(liste);
  liste.push_back("JOURNAL");
  // The stored list is sorted and freed of duplicates without regard to case, keeping the first
  // spelling met, "compte". "JOURNAL", added to the caller's list afterwards, does not appear.
  EXPECT_EQ(base.TablesChargeesEnComplet(), (TStringList{"compte", "ECRITURE"}));
}

// A remote engine that answers the layer's two questions.
class TMoteurDistantTest : public TMoteurTest, public IKELMoteurWebService {
public:
  TMoteurDistantTest() : TMoteurTest("WS") {}
  bool Connecte = false;
  bool BaseMySQL = true;
  bool GetConnecte() const override { return Connecte; }
  bool GetBaseMySQL() const override {
    // The kind of database is known only once connected, so callers have to ask GetConnecte first
    // or expect this exception.
    if (!Connecte) throw TKELDALException("La base de données n'est pas connectée !");
    return BaseMySQL;
  }
  std::string NomBaseDeDonnees() const override { return "COMPTA_0001"; }
};

TEST(TKELDataBase, MoteurDeReference) {
  TKELDataBase reference;
  reference.SetDatabaseName("REF");
  reference.SetRepertoireStructure(RepertoireStructuresTest());
  TKELDataBase base;
  base.SetDatabaseName("NOUVELLE");

  // Reference closed: a plain engine of the class.
  base.CreerMoteurReference(TypeTest(gmWebService, "WS"), reference, false);
  EXPECT_EQ(dynamic_cast<TMoteurTest*>(base.Moteur())->Configuration.BaseReference, "");

  // Reference connected while it was loaded from a form, without engine.
  reference.DebutChargement();
  reference.SetConnected(true);
  try {
    base.CreerMoteurReference(TypeTest(gmJet, "Jet"), reference, false);
    FAIL();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "Aucun moteur d'assigné pour la base de données \"REF\" !");
  }

  // Remote reference: the new engine points at the same service database.
  TMoteurDistantTest distant;
  reference.SetMoteur(&distant);
  // Loaded ends the loading state once the engine is in place; the reference then has an engine
  // that can give its service database name.
  reference.Loaded();
  base.CreerMoteurReference(TypeTest(gmWebService, "WS"), reference, false);
  EXPECT_EQ(dynamic_cast<TMoteurTest*>(base.Moteur())->Configuration.BaseReference, "COMPTA_0001");
}

TEST(TKELDataBase, NomsEntreCrochetsOuAccentsGraves) {
  // The engine's name decides the quoting: brackets for Jet and SQLite, backquotes for MySQL.
  TMoteurTest jet("Jet"), sqlite("SQLite"), mysql("MySQL");
  EXPECT_EQ(jet.NomTableMotReserve("COMPTE"), "[COMPTE]");
  EXPECT_EQ(sqlite.NomChampMotReserve("CPT_CODE"), "[CPT_CODE]");
  EXPECT_EQ(mysql.NomTableMotReserve("COMPTE"), "`COMPTE`");
  EXPECT_EQ(mysql.NomChampMotReserve("CPT_CODE"), "`CPT_CODE`");

  TMoteurDistantTest distant;
  EXPECT_EQ(distant.NomChampMotReserve("A"), "[A]");  // disconnected: brackets
  try {
    // Disconnected, a table name raises where a field name falls back on brackets: the two methods
    // do not share the same guard.
    distant.NomTableMotReserve("T");
    FAIL();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "La base de données n'est pas connectée !");
  }
  distant.Connecte = true;
  EXPECT_EQ(distant.NomTableMotReserve("T"), "`T`");
  EXPECT_EQ(distant.NomChampMotReserve("A"), "`A`");
  // For a remote engine the quoting follows the database behind the service, so the same object
  // changes from backquotes to brackets.
  distant.BaseMySQL = false;
  EXPECT_EQ(distant.NomTableMotReserve("T"), "[T]");
}

}  // namespace
}  // namespace kel
