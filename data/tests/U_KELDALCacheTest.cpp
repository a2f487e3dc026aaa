// Write blocks through the database, the MySQL batches of a block, the synchronisation mirror, and the
// record cache of whole tables.
#include "data/tests/OutilsTest.h"

namespace kel {
namespace {

using TBlocs = TBaseTest;

// The name "MySQL" is what makes TMoteurTest buffer the writes of a block, so these tests read
// Lots and TaillesLots where the others read Instructions.
class TBlocsMySQL : public TBaseTest {
protected:
  TBlocsMySQL() : TBaseTest("MySQL") {}
};

TEST(TKELDataBaseBlocs, SansMoteur) {
  TKELDataBase base;
  base.SetDatabaseName("SANS");
  // Both calls must give the same message. ADD_FAILURE, unlike FAIL, does not leave the test, so
  // the second call is still tried when the first does not throw.
  for (const auto& action : std::vector<std::function<void()>>{[&] { base.DebutBlocTransactionnel(false); },
                                                               [&] { base.FinBlocTransactionnel(); }}) {
    try {
      action();
      ADD_FAILURE();
    } catch (const TKELDALException& e) {
      EXPECT_EQ(e.Message(), "Aucun moteur est relié à la base de données \"SANS\" !");
    }
  }
}

TEST(TKELDataBaseBlocs, BaseFermeeOuverteParLeBloc) {
  // Declared before the database, hence destroyed after it: base holds a plain pointer to this
  // engine.
  TMoteurTest moteur;
  TKELDataBase base;
  base.SetDatabaseName("TEST");
  base.SetRepertoireStructure(RepertoireStructuresTest());
  base.SetMoteur(&moteur);
  // Besides opening the closed database once, the argument true reaches the engine as
  // ChampAutoAIgnorer.
  base.DebutBlocTransactionnel(true);
  EXPECT_TRUE(base.Connected());
  EXPECT_EQ(moteur.NbOuvertures, 1);
  EXPECT_TRUE(moteur.ChampAutoAIgnorer);
  try {
    // Passes false on purpose: if the refusal came after the argument was stored,
    // ChampAutoAIgnorer would have changed and the check below would fail.
    base.DebutBlocTransactionnel(false);
    FAIL();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "Bloc transactionnel est déjà actif !");
  }
  // The refused begin leaves the open block's rule alone.
  EXPECT_TRUE(moteur.ChampAutoAIgnorer);
  base.FinBlocTransactionnel();
  EXPECT_FALSE(moteur.BlocTransactionnelActif());
  EXPECT_FALSE(moteur.ChampAutoAIgnorer);
}

TEST_F(TBlocs, SansTamponHorsMySQL) {
  Base.DebutBlocTransactionnel(false);
  // The statement is expected in Instructions while the block is still open, which shows that it
  // did not wait for the end.
  Moteur->EnvoyerRequete("DELETE FROM COMPTE");
  EXPECT_EQ(Moteur->Instructions, (TStringList{"DELETE FROM COMPTE"}));
  Base.FinBlocTransactionnel();
  EXPECT_TRUE(Moteur->Lots.empty());
}

TEST_F(TBlocsMySQL, LotsDe300) {
  TDataSetTest compte("COMPTE");
  Base.CreerChampsPersistantsTable(compte, {"CPT_CODE", "ANNEE"});
  compte.Open();
  Base.DebutBlocTransactionnel(true);
  for (int i = 0; i < 650; ++i) {
    compte.Append();
    compte.FieldByName("CPT_CODE").SetAsString(std::to_string(i));
    compte.FieldByName("ANNEE").SetAsInteger(2024);
    compte.Post();
    // Post alone sends nothing to the engine here: the 650 statements counted below come from this
    // call, one per row.
    Moteur->Ajouter(compte, nullptr);
  }
  // Rows 300 and 600 each fill the buffer and trigger a batch; the last 50 wait for
  // FinBlocTransactionnel.
  EXPECT_EQ(Moteur->TaillesLots, (std::vector<size_t>{300, 300}));
  EXPECT_TRUE(Moteur->Instructions.empty());
  Base.FinBlocTransactionnel();
  EXPECT_EQ(Moteur->TaillesLots, (std::vector<size_t>{300, 300, 50}));
  // rfind with position 0 can match only at the very start, so this is a prefix test. It fixes the
  // dialect's quoting, the unquoted year, and the ";" and line break between statements.
  EXPECT_EQ(Moteur->Lots[0].rfind("iNSERT INTO `COMPTE` (`CPT_CODE`,`ANNEE`) VALUES ('0',2024);\niNSERT INTO", 0), 0u)
      << Moteur->Lots[0].substr(0, 100);
  EXPECT_FALSE(Moteur->BlocTransactionnelActif());
}

TEST_F(TBlocsMySQL, FermetureAvecInstructionsEnAttente) {
  Base.DebutBlocTransactionnel(false);
  // Five statements are far below the batch limit, so they are all still waiting when the database
  // is closed.
  for (int i = 0; i < 5; ++i) Moteur->EnvoyerRequete("DELETE FROM COMPTE WHERE ANNEE = " + std::to_string(i));
  try {
    Base.Close();
    FAIL();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "TEST - 5 transactions n'ont pas été envoyées au serveur de données !");
  }
  // The refused close kept both the block and its statements: they leave now as one batch of 5,
  // and the Close that follows finds an empty buffer and passes.
  Base.FinBlocTransactionnel();
  EXPECT_EQ(Moteur->TaillesLots, (std::vector<size_t>{5}));
  Base.Close();
}

TEST_F(TBlocsMySQL, MiroirAbsent) {
  TRepertoireTemporaire rep;
  // A missing mirror file is not an error: the call returns without a mirror database and without
  // an active block.
  Base.DebutBlocSynchronisation(rep.Chemin() + "/absente.db", "", "", "");
  EXPECT_EQ(Moteur->KELDatabaseSynchro(), nullptr);
  EXPECT_FALSE(Moteur->BlocSynchronisationActif());
  Base.FinBlocSynchronisation();  // no mirror: nothing to end
  EXPECT_EQ(Moteur->KELDatabaseSynchro(), nullptr);
}

TEST_F(TBlocsMySQL, MiroirRecoitLesCopies) {
  TRepertoireTemporaire rep;
  // An empty file is enough, but it has to exist: with an absent path no mirror is made.
  const std::string fichier = rep.Ecrire("miroir.db", "");
  // The mirror's file location calls for the SQLite class: a test engine that buffers like MySQL, so that
  // the copies wait for the end of the mirror block.
  TMoteurTest* moteurMiroir = nullptr;
  TTypeMoteurKEL::Enregistrer(gmSQLite, [&] {
    auto moteur = std::make_unique<TMoteurTest>("MySQL");
    // The factory gives the engine away and keeps only this plain pointer, usable as long as the
    // mirror lives. It also holds a reference to a local, so it must not be called after the test
    // returns.
    moteurMiroir = moteur.get();
    return moteur;
  });
  Base.DebutBlocSynchronisation(fichier, "", RepertoireStructuresTest(), "DB_TEST.STRUCT");
  ASSERT_NE(Moteur->KELDatabaseSynchro(), nullptr);
  // The name is the file's name without folder or extension, plus a suffix: "miroir.db" gives
  // "miroir_SYNCHRO". The search by name below ignores case.
  EXPECT_EQ(Moteur->KELDatabaseSynchro()->DatabaseName(), "miroir_SYNCHRO");
  EXPECT_TRUE(Moteur->KELDatabaseSynchro()->Connected());
  EXPECT_EQ(Moteur->KELDatabaseSynchro()->NumVersionFichierStruct(), 3);
  EXPECT_EQ(TKELDataBase::ChercherDataBase("MIROIR_SYNCHRO"), Moteur->KELDatabaseSynchro());
  EXPECT_TRUE(Moteur->BlocSynchronisationActif());
  ASSERT_NE(moteurMiroir, nullptr);
  EXPECT_EQ(moteurMiroir->Configuration.Source, fichier);
  try {
    // A second begin must leave the first mirror in service, since the statement sent afterwards
    // still has to reach moteurMiroir.
    Base.DebutBlocSynchronisation(fichier, "", RepertoireStructuresTest(), "DB_TEST.STRUCT");
    FAIL();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "Le bloc de synchronisation est déjà actif !");
  }

  // The main engine has no write block open, so it records the statement at once although it is
  // "MySQL"; the mirror is inside its own block and keeps its copy in Tampon.
  Moteur->EnvoyerRequete("DELETE FROM JOURNAL");
  EXPECT_EQ(Moteur->Instructions, (TStringList{"DELETE FROM JOURNAL"}));
  EXPECT_EQ(moteurMiroir->Tampon.Count(), 1u);
  // Ending the block releases the mirror database, and its name is no longer found. The mirror
  // engine is therefore inspected before this call and not after.
  Base.FinBlocSynchronisation();
  EXPECT_EQ(Moteur->KELDatabaseSynchro(), nullptr);
  EXPECT_FALSE(Moteur->BlocSynchronisationActif());
  EXPECT_EQ(TKELDataBase::ChercherDataBase("MIROIR_SYNCHRO"), nullptr);
  try {
    // A mirror that is set but never activated: deactivation depends on the block being active,
    // not on a mirror being present.
    Moteur->DefinirKELDatabaseSynchro(std::make_unique<TKELDataBase>());
    Moteur->DesactiverBlocSynchronisation();
    FAIL();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "Le bloc de synchronisation n'est pas activé !");
  }
}

// A mirror whose block cannot begin, or whose copies cannot be kept at the end, is let go: the next
// synchronisation block begins as the first did.
TEST_F(TBlocsMySQL, MiroirEnEchecLibere) {
  TRepertoireTemporaire rep;
  const std::string fichier = rep.Ecrire("miroir.db", "");
  TMoteurTest* moteurMiroir = nullptr;
  // The factory reads this by reference at each creation, then copies it into the new engine:
  // changing it affects the next mirror, not one already made.
  bool echouerDebut = true;
  TTypeMoteurKEL::Enregistrer(gmSQLite, [&] {
    auto moteur = std::make_unique<TMoteurTest>("MySQL");
    moteur->EchouerDebutBloc = echouerDebut;
    moteurMiroir = moteur.get();
    return moteur;
  });
  auto debut = [&] { Base.DebutBlocSynchronisation(fichier, "", RepertoireStructuresTest(), "DB_TEST.STRUCT"); };
  // The mirror engine refuses its own begin, after the database was created. The three checks that
  // follow cover what could remain: the active flag, the mirror pointer and the registered name.
  EXPECT_THROW(debut(), TKELDALException);
  EXPECT_FALSE(Moteur->BlocSynchronisationActif());
  EXPECT_EQ(Moteur->KELDatabaseSynchro(), nullptr);
  EXPECT_EQ(TKELDataBase::ChercherDataBase("MIROIR_SYNCHRO"), nullptr);

  echouerDebut = false;
  debut();
  ASSERT_TRUE(Moteur->BlocSynchronisationActif());
  // Set on the live engine, so the begin has succeeded and the failure comes only when the
  // mirror's block ends.
  moteurMiroir->EchouerFinBloc = true;
  EXPECT_THROW(Base.FinBlocSynchronisation(), TKELDALException);
  EXPECT_FALSE(Moteur->BlocSynchronisationActif());
  EXPECT_EQ(Moteur->KELDatabaseSynchro(), nullptr);
  EXPECT_EQ(TKELDataBase::ChercherDataBase("MIROIR_SYNCHRO"), nullptr);
  // The factory makes a new engine whose EchouerFinBloc is false again, so this third block ends
  // normally.
  debut();
  EXPECT_TRUE(Moteur->BlocSynchronisationActif());
  Base.FinBlocSynchronisation();
}

TEST_F(TBlocsMySQL, MiroirImpossible) {
  TRepertoireTemporaire rep;
  // The file exists, so the failure comes from the missing engine class and not from the
  // absent-file case, which raises nothing.
  const std::string fichier = rep.Ecrire("compta.mdb", "");
  // No Jet engine class in this process.
  TTypeMoteurKEL::Enregistrer(gmJet, nullptr);
  try {
    Base.DebutBlocSynchronisation(fichier, "", "", "");
    FAIL();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "Impossible de créer la base de synchronisation !");
  }
  try {
    // The failed begin left no mirror behind, so activating the block directly is refused as well.
    Moteur->ActiverBlocSynchronisation();
    FAIL();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "La base de synchronisation n'a pas été renseignée !");
  }
}

TEST_F(TBlocs, MiroirSansEffetHorsMySQL) {
  TRepertoireTemporaire rep;
  const std::string fichier = rep.Ecrire("miroir.mdb", "");
  TTypeMoteurKEL::Enregistrer(gmJet, [] { return std::make_unique<TMoteurTest>("Jet"); });
  // With an engine other than "MySQL" the mirror database is still created, but the block stays
  // inactive and no copies are sent. Ending the block must release that database all the same.
  Base.DebutBlocSynchronisation(fichier, "", RepertoireStructuresTest(), "DB_TEST.STRUCT");
  EXPECT_NE(Moteur->KELDatabaseSynchro(), nullptr);
  EXPECT_FALSE(Moteur->BlocSynchronisationActif());
  Base.FinBlocSynchronisation();
  EXPECT_EQ(Moteur->KELDatabaseSynchro(), nullptr);
}

// ---- Record cache ----------------------------------------------------------------------------------------

class TCache : public TBaseTest {
protected:
  TCache() {
    Base.CreerChampsPersistantsTable(Compte, {"CPT_CODE", "ANNEE", "CPT_LIB", "CPT_ACTIF"});
    // Set before the opening, which consumes them. The cache is then filled from the rows Compte
    // has loaded, so this order matters: rows, opening, cache.
    Moteur->Lignes = {{{"CPT_CODE", "411"}, {"ANNEE", "2024"}, {"CPT_LIB", "Clients"}, {"CPT_ACTIF", "VRAI"}},
                      {{"CPT_CODE", "512"}, {"ANNEE", "2024"}, {"CPT_LIB", "Banque"}, {"CPT_ACTIF", "FAUX"}}};
    Compte.OuvrirDepuisMoteur();
    Base.AjouterTableIndexEnCache(Compte, {"CPT_CODE", "ANNEE", "CPT_LIB"}, "CPT_CODE;ANNEE");
  }

  // The position is looked up at each call because removing tables can shift it. The lower-case
  // name also puts the case-insensitive search to use in each test that calls this.
  TMemTable& Cache() {
    int position = -1;
    EXPECT_TRUE(Base.TableIndexEnCache("compte", position));
    return Base.ObtenirTableIndexEnCache(position);
  }

  TDataSetTest Compte{"COMPTE"};
};

TEST_F(TCache, Construction) {
  TMemTable& cache = Cache();
  EXPECT_EQ(cache.Name(), "TableCacheCOMPTE");
  // Three fields, not the four of Compte: CPT_ACTIF was not in the list given to
  // AjouterTableIndexEnCache.
  EXPECT_EQ(cache.FieldCount(), 3);
  EXPECT_EQ(cache.RecordCount(), 2);
  EXPECT_EQ(cache.IndexName(), "PrimaryKey");
  EXPECT_TRUE(cache.IgnorerAjoutValeurParDefaut());
  // The values follow the order of the key fields, CPT_CODE then ANNEE. A successful search also
  // moves the cache to the row found, which the next line reads.
  EXPECT_TRUE(Base.LocaliserParCle(cache, {"512", "2024"}));
  EXPECT_EQ(cache.FieldByName("CPT_LIB").AsString(), "Banque");
  EXPECT_FALSE(Base.LocaliserParCle(cache, {"999", "2024"}));
  EXPECT_EQ(Compte.RecordCount(), 2);
}

TEST_F(TCache, EcrituresSuivies) {
  Compte.Append();
  Compte.FieldByName("CPT_CODE").SetAsString("601");
  Compte.FieldByName("ANNEE").SetAsInteger(2024);
  Compte.FieldByName("CPT_LIB").SetAsString("Achats");
  Compte.Post();
  Base.AjouterEnregTableEnCache(Compte);
  EXPECT_EQ(Cache().RecordCount(), 3);

  // After Post, Compte is still on the row 601, so Edit changes that one. The key given to
  // ModifierEnregTableEnCache tells which cached row to rewrite.
  Compte.Edit();
  Compte.FieldByName("CPT_LIB").SetAsString("Achats modifiés");
  Compte.Post();
  Base.ModifierEnregTableEnCache(Compte, {"601", "2024"});
  ASSERT_TRUE(Base.LocaliserParCle(Cache(), {"601", "2024"}));
  EXPECT_EQ(Cache().FieldByName("CPT_LIB").AsString(), "Achats modifiés");

  // This overload takes the row from the values and not from Compte, whose current row is still
  // 601.
  TValeursChamps valeurs = {Variant("706"), Variant(2024), Variant("Ventes"), Variant(true), Variant()};
  Base.AjouterEnregTableEnCache(Compte, valeurs);
  ASSERT_TRUE(Base.LocaliserParCle(Cache(), {"706", "2024"}));
  EXPECT_EQ(Cache().FieldByName("CPT_LIB").AsString(), "Ventes");

  Base.SupprimerEnregTableEnCache("COMPTE", {"411", "2024"});
  // Two rows at the start, plus 601 and 706, less 411: three remain.
  EXPECT_EQ(Cache().RecordCount(), 3);
  Base.VerifierEnregCacheExiste("COMPTE", {"512", "2024"});
  // 411 has just been removed from the cache, so changing it, removing it again and checking it
  // must each give the same message.
  for (const auto& action : std::vector<std::function<void()>>{
           [&] { Base.ModifierEnregTableEnCache(Compte, {"411", "2024"}); },
           [&] { Base.SupprimerEnregTableEnCache("COMPTE", {"411", "2024"}); },
           [&] { Base.VerifierEnregCacheExiste("COMPTE", {"411", "2024"}); }}) {
    try {
      action();
      ADD_FAILURE();
    } catch (const TKELDALException& e) {
      EXPECT_EQ(e.Message(),
                "Enregistrement introuvable dans la table \"COMPTE\" du cache !\n"
                "L'enregistrement peut avoir été modifié/supprimé !");
    }
  }
  // A table that is not cached: nothing to follow.
  Base.SupprimerEnregTableEnCache("JOURNAL", {"X"});
}

TEST_F(TCache, Suppression) {
  TDataSetTest journal("JOURNAL");
  Base.CreerChampsPersistantsTable(journal);
  // The rows given to Compte were consumed by its opening; each dataset opened from the engine
  // needs its own.
  Moteur->Lignes = {{{"JNL_CODE", "ACH"}}};
  journal.OuvrirDepuisMoteur();
  Base.AjouterTableIndexEnCache(journal, {"JNL_CODE"}, "JNL_CODE");
  EXPECT_EQ(Base.NbTablesEnCache(), 2);
  // One comma-separated list: case is ignored, and a name that is not cached is passed over
  // without stopping the removal of Compte after it.
  Base.SupprimerTableIndexEnCache("journal,ABSENTE,Compte");
  EXPECT_EQ(Base.NbTablesEnCache(), 0);

  // A cached table found closed is dropped by the next search.
  Base.AjouterTableIndexEnCache(journal, {"JNL_CODE"}, "JNL_CODE");
  int position = -1;
  ASSERT_TRUE(Base.TableIndexEnCache("JOURNAL", position));
  // Closed behind the database's back, through the reference to the cached table. The search then
  // answers false and the count falls to 0, so a search can itself shorten the cache.
  Base.ObtenirTableIndexEnCache(position).Close();
  EXPECT_FALSE(Base.TableIndexEnCache("JOURNAL", position));
  EXPECT_EQ(Base.NbTablesEnCache(), 0);

  // Closing the database empties the cache.
  Base.AjouterTableIndexEnCache(journal, {"JNL_CODE"}, "JNL_CODE");
  Base.Close();
  EXPECT_EQ(Base.NbTablesEnCache(), 0);
}

TEST_F(TCache, NomsSansCasse) {
  // Names that share a start, hold a sign between the capitals and the small letters, or an accented letter.
  std::vector<std::unique_ptr<TDataSetTest>> tables;
  for (const char* nom : {"COMPTE_AUX", "Comptes", "a_b", "écriture"}) {
    tables.push_back(std::make_unique<TDataSetTest>(nom));
    Base.CreerChamp(*tables.back(), ftString, "CODE", "CODE", 5, true, false);
    tables.back()->Open();
    Base.AjouterTableIndexEnCache(*tables.back(), {"CODE"}, "CODE");
  }
  // The four tables added here and COMPTE, cached by the fixture.
  ASSERT_EQ(Base.NbTablesEnCache(), 5);
  const std::vector<std::pair<std::string, std::string>> trouvees = {
      {"compte", "TableCacheCOMPTE"},       {"Compte_Aux", "TableCacheCOMPTE_AUX"}, {"COMPTES", "TableCacheComptes"},
      {"A_B", "TableCachea_b"},             {"ÉCRITURE", "TableCacheécriture"},     {"écriture", "TableCacheécriture"}};
  for (const auto& [nom, cache] : trouvees) {
    int position = -1;
    ASSERT_TRUE(Base.TableIndexEnCache(nom, position)) << nom;
    EXPECT_EQ(Base.ObtenirTableIndexEnCache(position).Name(), cache) << nom;
  }
  // Near misses: a shorter start, one letter too many, the sign left out. "ecriture" shows that
  // ignoring case does not ignore accents: É matches é, but e does not.
  for (const char* nom : {"COMPT", "COMPTE_", "COMPTESS", "AB", "", "ÉCRITUR", "ecriture"}) {
    int position = -1;
    EXPECT_FALSE(Base.TableIndexEnCache(nom, position)) << nom;
  }
  // Spaces after the comma are accepted. Comptes and écriture go, which leaves 3 of the 5; COMPTE
  // stays although its name begins like "comptes".
  Base.SupprimerTableIndexEnCache("comptes, Écriture");
  EXPECT_EQ(Base.NbTablesEnCache(), 3);
}

TEST_F(TCache, TablesExclues) {
  EXPECT_TRUE(Base.AutoriserCache("COMPTE"));
  // Each call replaces the list. The names in it ignore case, and "*" further down excludes
  // JOURNAL without naming it.
  Base.SetTablesPasMettreEnCache({"compte"});
  EXPECT_FALSE(Base.AutoriserCache("COMPTE"));
  EXPECT_TRUE(Base.AutoriserCache("JOURNAL"));
  Base.SetTablesPasMettreEnCache({"*"});
  EXPECT_FALSE(Base.AutoriserCache("JOURNAL"));
}

TEST_F(TCache, RechercheParCle) {
  TMemTable table;
  Base.CreerChamp(table, ftBoolean, "B", "B", 0, true, false);
  Base.CreerChamp(table, ftString, "S", "S", 5, true, false);
  table.AddIndex("CLE", "B;S", ixPrimary);
  table.SetIndexName("CLE");
  table.Open();
  table.Append();
  table.FieldByName("B").SetAsBoolean(true);
  table.FieldByName("S").SetAsString("x");
  table.Post();
  // The boolean part of the key is given as text, in either case.
  EXPECT_TRUE(Base.LocaliserParCle(table, {"vrai", "x"}));
  // One value for a key of two fields is accepted as a search on the first field; the only row
  // holds true, so nothing is found.
  EXPECT_FALSE(Base.LocaliserParCle(table, {"FAUX"}));
  // No value and five values lie outside the accepted number, and the message repeats how many
  // were given: (0) and (5).
  for (const TStringList& valeurs : {TStringList{}, TStringList{"1", "2", "3", "4", "5"}}) {
    try {
      Base.LocaliserParCle(table, valeurs);
      ADD_FAILURE();
    } catch (const TKELDALException& e) {
      EXPECT_EQ(e.Message(), "La recherche d'enregistrement dépasse la limite de champs pour la clé primaire (" +
                                 std::to_string(valeurs.size()) + ")!");
    }
  }
}

}  // namespace
}  // namespace kel
