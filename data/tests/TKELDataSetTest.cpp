// The dataset base: change tracking during an edit, loading rules, filtering without refresh events,
// refresh keeping the position, events saved and restored, counting, closing, the opening trace.
#include "data/tests/OutilsTest.h"

#include <thread>

#include "foundation/Conversions.h"
#include "foundation/log/U_KELLog.h"

namespace kel {
namespace {

// COMPTE open on three rows under the key CPT_CODE;ANNEE. Two rows are of 2024 and one of 2023,
// which the filter counts below depend on, and CODE differs from row to row.
class TDataSetBase : public TBaseTest {
protected:
  TDataSetBase() {
    // Unlike the statement tests' fixture, this one adds no default values: the test that needs
    // them adds them itself.
    Base.CreerChampsPersistantsTable(Compte);
    Compte.SetChampsClePrimaire("CPT_CODE;ANNEE");
    Moteur->Lignes = {{{"CPT_CODE", "411"}, {"ANNEE", "2024"}, {"CPT_LIB", "Clients"}, {"CODE", "C1"}},
                      {{"CPT_CODE", "512"}, {"ANNEE", "2024"}, {"CPT_LIB", "Banque"}, {"CODE", "C2"}},
                      {{"CPT_CODE", "601"}, {"ANNEE", "2023"}, {"CPT_LIB", "Achats"}, {"CODE", "C3"}}};
    Compte.OuvrirDepuisMoteur();
  }

  TDataSetTest Compte{"COMPTE"};
};

TEST_F(TDataSetBase, ChangementDeCleEnregistreUneFois) {
  Compte.First();
  Compte.Edit();
  // Edit copies the key before anything changes, and prepares the array of new values with one
  // slot more than there are fields, 9 for the 8 columns of COMPTE.
  EXPECT_EQ(Compte.AnciennesValeurClePrimaire, (TStringList{"411", "2024"}));
  EXPECT_EQ(Compte.NouvellesValeurChamps.size(), static_cast<size_t>(Compte.FieldCount() + 1));
  Compte.FieldByName("CPT_CODE").SetAsString("412");
  // The second change must not replace the recorded 411 by 412, nor add a second entry: an update
  // has to look for the value the row had before the edit. CPT_LIB joins the modified fields but
  // not the modified keys.
  Compte.FieldByName("CPT_CODE").SetAsString("413");
  Compte.FieldByName("CPT_LIB").SetAsString("Autre");
  EXPECT_EQ(Compte.ListeChampsClePrimaireModifies, (TStringList{"CPT_CODE=411"}));
  EXPECT_EQ(Compte.ListeChampsModifies.Textes(), (TStringList{"CPT_CODE", "CPT_LIB"}));
  // Read from the fields as they are now, so the new 413 is already seen before any Post.
  EXPECT_EQ(Compte.ObtenirValeursClePrimaire(), (TStringList{"413", "2024"}));

  // The key is tested on its text: CODE is taken for a key column of CPT_CODE;ANNEE.
  Compte.FieldByName("CODE").SetAsString("C9");
  EXPECT_EQ(Compte.ListeChampsClePrimaireModifies, (TStringList{"CPT_CODE=411", "CODE=C1"}));

  // Both lists have to be emptied with the edit. An old key value left behind would end up in the
  // WHERE of a later update.
  Compte.Cancel();
  EXPECT_TRUE(Compte.ListeChampsModifies.Textes().empty());
  EXPECT_TRUE(Compte.ListeChampsClePrimaireModifies.empty());
  EXPECT_EQ(Compte.FieldByName("CPT_CODE").AsString(), "411");
}

TEST_F(TDataSetBase, ChampsEnLectureSeuleEcrits) {
  Compte.FieldByName("CPT_LIB").SetReadOnly(true);
  Compte.Edit();
  // The read-only flag does not stop a write made by code during the edit, and it reads true again
  // once the row is posted.
  Compte.FieldByName("CPT_LIB").SetAsString("Modifiable");
  Compte.Post();
  EXPECT_EQ(Compte.FieldByName("CPT_LIB").AsString(), "Modifiable");
  EXPECT_TRUE(Compte.FieldByName("CPT_LIB").ReadOnly());
}

TEST_F(TDataSetBase, NouvelEnregistrementTextesVidesEtDefauts) {
  // The defaults are added to a dataset that is already open; they take effect on the next Append.
  Base.AjouterValeursParDefaut(Compte);
  Compte.Append();
  EXPECT_TRUE(Compte.FieldByName("CPT_LIB").IsNull());  // default "NULL"
  EXPECT_TRUE(Compte.FieldByName("CPT_ACTIF").AsBoolean());  // default VRAI
  EXPECT_EQ(Compte.FieldByName("ANNEE").AsInteger(), 0);
  Compte.Cancel();
  // A text column without default expression starts as an empty text, not NULL.
  Compte.FieldByName("CPT_LIB").SetDefaultExpression("");
  Compte.Append();
  EXPECT_FALSE(Compte.FieldByName("CPT_LIB").IsNull());
  EXPECT_EQ(Compte.FieldByName("CPT_LIB").AsString(), "");
  EXPECT_TRUE(Compte.FieldByName("CODE").IsNull());
  Compte.Cancel();
}

TEST_F(TBaseTest, AutoIncrementApresChargement) {
  TDataSetTest ecriture("ECRITURE");
  Base.CreerChampsPersistantsTable(ecriture, {"ECR_ID", "CPT_CODE"});
  // The highest number, 120, is in the middle row, so taking the first or the last row read would
  // give a wrong maximum.
  Moteur->Lignes = {{{"ECR_ID", "7"}, {"CPT_CODE", "411"}}, {{"ECR_ID", "120"}, {"CPT_CODE", "512"}},
                    {{"ECR_ID", "33"}, {"CPT_CODE", "601"}}};
  ecriture.OuvrirDepuisMoteur();
  // The test does not name the counter column itself: it is known once the fields are made and the
  // dataset is opened.
  EXPECT_EQ(ecriture.ChampAutoInc(), "ECR_ID");
  // Lower bounds leave room for a numbering that skips values. What matters is that the new row
  // cannot collide with 120.
  EXPECT_GE(ecriture.AutoIncMax(), 120);
  ecriture.Append();
  ecriture.FieldByName("CPT_CODE").SetAsString("706");
  ecriture.Post();
  EXPECT_GE(ecriture.FieldByName("ECR_ID").AsInteger(), 121);
}

TEST_F(TDataSetBase, FiltreSansEvenementDeRafraichissement) {
  int rafraichissements = 0;
  // Both handlers add to one counter, so a single run of either spoils the 0 expected at the end.
  Compte.BeforeRefresh = [&](TMemTable&) { ++rafraichissements; };
  Compte.AfterRefresh = [&](TMemTable&) { ++rafraichissements; };
  Compte.SetFilter("ANNEE = 2024");

  // A modified row is posted...
  Compte.First();
  Compte.Edit();
  Compte.FieldByName("CPT_LIB").SetAsString("Clients modifiés");
  // Switched on in the middle of an edit: the dataset has to leave the edit first, and as CPT_LIB
  // was changed the row is posted. Two rows remain, 601 being of 2023.
  Compte.SetFiltered(true);
  EXPECT_EQ(Compte.State(), dsBrowse);
  EXPECT_EQ(Compte.RecordCount(), 2);
  // The test does not count on the position after filtering; it goes back to the row by its code
  // to show that the change was kept.
  EXPECT_TRUE(Compte.Locate("CPT_CODE", {Variant("411")}, 0));
  EXPECT_EQ(Compte.FieldByName("CPT_LIB").AsString(), "Clients modifiés");

  // ... an untouched one is cancelled.
  Compte.Edit();
  Compte.SetFiltered(false);
  EXPECT_EQ(Compte.State(), dsBrowse);
  EXPECT_EQ(Compte.RecordCount(), 3);
  EXPECT_EQ(rafraichissements, 0);
  // A count of 0 would also result from handlers lost on the way, so the test makes sure one is
  // still assigned.
  EXPECT_TRUE(Compte.BeforeRefresh != nullptr);
}

TEST_F(TDataSetBase, RafraichissementRetrouveLaLigne) {
  int avant = 0, apres = 0;
  Compte.BeforeRefresh = [&](TMemTable&) { ++avant; };
  Compte.AfterRefresh = [&](TMemTable&) { ++apres; };
  // The middle row is chosen because a refresh that ended on the first or the last row would then
  // be noticed.
  ASSERT_TRUE(Compte.Locate("CPT_CODE", {Variant("512")}, 0));
  // What the reopening reads from the engine.
  Moteur->Lignes = {{{"CPT_CODE", "411"}, {"ANNEE", "2024"}, {"CPT_LIB", "Clients"}},
                    {{"CPT_CODE", "512"}, {"ANNEE", "2024"}, {"CPT_LIB", "Banque relue"}},
                    {{"CPT_CODE", "601"}, {"ANNEE", "2023"}, {"CPT_LIB", "Achats"}}};
  // The reopening passes through DoAfterOpen, which joins the database's list again and reads the
  // new rows. The row is then found by its key, so its changed label "Banque relue" does not
  // prevent the match.
  Compte.Refresh();
  EXPECT_EQ(avant, 1);
  EXPECT_EQ(apres, 1);
  // The refresh has to put back what it switched on: an internal operation left running would have
  // later posts and deletes refused, and disabled controls would stay frozen.
  EXPECT_FALSE(Compte.RafraichissementEnCours);
  EXPECT_FALSE(Compte.OperationInterneEnCours());
  EXPECT_FALSE(Compte.ControlsDisabled());
  EXPECT_EQ(Compte.RecordCount(), 3);
  EXPECT_EQ(Compte.FieldByName("CPT_CODE").AsString(), "512");
  EXPECT_EQ(Compte.FieldByName("CPT_LIB").AsString(), "Banque relue");
  // The dataset joined the list at its first opening and again at this one; it must be there once,
  // not twice.
  EXPECT_EQ(Base.ListeKELDataSetRelie().size(), 1u);
}

TEST_F(TDataSetBase, RafraichissementParToutesLesColonnes) {
  Compte.CommeUneRequete = true;
  ASSERT_TRUE(Compte.Locate("CPT_CODE", {Variant("512")}, 0));
  // The rows are reread unchanged, CODE included. The search compares all the columns here, so a
  // different label, as in the test by key, would leave no row to match.
  Moteur->Lignes = {{{"CPT_CODE", "411"}, {"ANNEE", "2024"}, {"CPT_LIB", "Clients"}, {"CODE", "C1"}},
                    {{"CPT_CODE", "512"}, {"ANNEE", "2024"}, {"CPT_LIB", "Banque"}, {"CODE", "C2"}},
                    {{"CPT_CODE", "601"}, {"ANNEE", "2023"}, {"CPT_LIB", "Achats"}, {"CODE", "C3"}}};
  Compte.Refresh();
  EXPECT_EQ(Compte.FieldByName("CPT_CODE").AsString(), "512");
}

TEST_F(TDataSetBase, RafraichissementImpossible) {
  TDataSetTest ferme("COMPTE");
  // The name is set because the message starts with it.
  ferme.SetName("Ferme");
  try {
    ferme.RecordCount();
    FAIL();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "Ferme: Impossible d'effectuer cette opération sur un ensemble de données fermé !");
  }
  TDataSetTest memos("COMPTE");
  // A memo is the only field, so there is neither a key column nor another column to search by,
  // and the refresh cannot find its way back to a row.
  Base.CreerChampsPersistantsTable(memos, {"CPT_NOTE"});
  memos.Open();
  try {
    memos.Refresh();
    FAIL();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "Rafraichissement impossible! Aucun champ identifié pour la recherche d'enregistrement !");
  }
  // The refusal must leave nothing half done: no refresh marked as running and no controls left
  // disabled.
  EXPECT_FALSE(memos.RafraichissementEnCours);
  EXPECT_FALSE(memos.ControlsDisabled());
}

TEST_F(TDataSetBase, EvenementsDesactivesPuisRendus) {
  int compteur = 0;
  Compte.AfterPost = [&](TMemTable&) { ++compteur; };
  Compte.FieldByName("CPT_LIB").OnChange = [&](TField&) { ++compteur; };
  Compte.SetOnFilterRecord([](TMemTable&, bool& accepter) { accepter = true; });
  // The result holds the handlers taken from the dataset, its fields and its filter. It must be
  // kept and moved into ReactiverEvenements, or they are lost.
  auto evenements = Compte.DesactiverEvenements();
  EXPECT_FALSE(Compte.AfterPost);
  EXPECT_FALSE(Compte.FieldByName("CPT_LIB").OnChange);
  EXPECT_FALSE(Compte.OnFilterRecord());
  Compte.Edit();
  Compte.FieldByName("CPT_LIB").SetAsString("Sans événement");
  Compte.Post();
  EXPECT_EQ(compteur, 0);

  // A handler assigned meanwhile stays.
  int autre = 0;
  Compte.AfterPost = [&](TMemTable&) { ++autre; };
  Compte.ReactiverEvenements(std::move(evenements));
  EXPECT_TRUE(Compte.OnFilterRecord());
  Compte.Edit();
  Compte.FieldByName("CPT_LIB").SetAsString("Avec événement");
  Compte.Post();
  // It would be 2 if the first AfterPost had come back too, but its place was taken by the newer
  // handler.
  EXPECT_EQ(compteur, 1);  // the field's OnChange
  EXPECT_EQ(autre, 1);
}

TEST_F(TDataSetBase, VideOuNon) {
  EXPECT_FALSE(Compte.IsEmpty());
  TDataSetTest vide("COMPTE");
  // A closed dataset counts as empty and does not raise, whereas RecordCount raises on one.
  EXPECT_TRUE(vide.IsEmpty());
  Base.CreerChampsPersistantsTable(vide, {"CPT_CODE"});
  vide.Open();
  EXPECT_TRUE(vide.IsEmpty());
  // No row is of 1990: the three rows still exist, but a filter that hides them all makes the
  // dataset empty.
  Compte.SetFilter("ANNEE = 1990");
  Compte.SetFiltered(true);
  EXPECT_TRUE(Compte.IsEmpty());
}

// A close refused by its before-close handler, or failing in its after-close handler, leaves no internal
// operation running: the dataset's posts and deletes are not refused afterwards.
TEST_F(TDataSetBase, FermetureRefuseeSansOperationInterne) {
  // The exception leaves Close before anything is undone, so the dataset is still open and still
  // in the database's list.
  Compte.BeforeClose = [](TMemTable&) { throw Exception("Fermeture refusée"); };
  EXPECT_THROW(Compte.Close(), Exception);
  EXPECT_TRUE(Compte.Active());
  EXPECT_FALSE(Compte.OperationInterneEnCours());
  EXPECT_EQ(Base.ListeKELDataSetRelie().size(), 1u);

  // Left in place, this handler would refuse the second Close as well and AfterClose would not be
  // reached.
  Compte.BeforeClose = nullptr;
  Compte.AfterClose = [](TMemTable&) { throw Exception("Après fermeture"); };
  // Gives the close some work to do, the removal of the fields, which must be done even though
  // AfterClose raises: FieldCount ends at 0.
  Compte.MarquerChampsCreesALOuverture();
  EXPECT_THROW(Compte.Close(), Exception);
  EXPECT_FALSE(Compte.Active());
  EXPECT_FALSE(Compte.OperationInterneEnCours());
  EXPECT_EQ(Compte.FieldCount(), 0);
}

TEST_F(TDataSetBase, FermetureDeLaBaseFermeLesDataSets) {
  EXPECT_EQ(Base.ListeKELDataSetRelie().size(), 1u);
  // The database closes the datasets that joined its list, then the list is empty. Compte keeps
  // its fields because they were not marked as made on opening.
  Base.Close();
  EXPECT_FALSE(Compte.Active());
  EXPECT_TRUE(Base.ListeKELDataSetRelie().empty());
  EXPECT_EQ(Compte.FieldCount(), 8);  // persistent fields survive
}

// A worker making and freeing datasets on a database its owner uses at the same time (a statement run by alias):
// the database's lists of datasets stay whole, so that closing it closes and tells exactly the datasets still
// there.
TEST_F(TBaseTest, DataSetsDeDeuxThreadsSurUneBase) {
  // Two threads make 20000 datasets each, 40000 in all, which gives additions and removals many
  // chances to overlap.
  constexpr int Tours = 20000;
  const auto travail = [&] {
    for (int i = 0; i < Tours; ++i) {
      TDataSetTest jeu("COMPTE");
      // The dataset is tied to the database and added to its open datasets without being opened.
      // It leaves the list when it is destroyed at the end of the turn, so the list must be empty
      // after the last one.
      jeu.SetDataBase(&Base);
      Base.AjouterKELDataSetRelie(&jeu);
    }
  };
  std::thread travailleur(travail);
  travail();
  // Waits before the list is read, so that no dataset of the other thread is still alive. A
  // std::thread destroyed without being joined would also end the program.
  travailleur.join();
  EXPECT_TRUE(Base.ListeKELDataSetRelie().empty());
  // After the two threads, an ordinary dataset must still join the list and be closed with the
  // database.
  TDataSetTest reste("COMPTE");
  reste.SetDataBase(&Base);
  Base.CreerChampsPersistantsTable(reste);
  reste.OuvrirDepuisMoteur();
  EXPECT_EQ(Base.ListeKELDataSetRelie().size(), 1u);
  Base.Close();
  EXPECT_FALSE(reste.Active());
}

TEST_F(TBaseTest, ChampsCreesALOuvertureRetiresALaFermeture) {
  TDataSetTest table("COMPTE");
  Base.CreerChampsPersistantsTable(table);
  Base.AjouterIndex(table, "", false);
  EXPECT_EQ(table.IndexDefs().Count(), 3);
  // Without this mark the fields would survive the close. With it the three index definitions go
  // too, and PosChampAutoInc returns to -1, since a position among removed fields would mean
  // nothing.
  table.MarquerChampsCreesALOuverture();
  table.Open();
  table.Close();
  EXPECT_EQ(table.FieldCount(), 0);
  EXPECT_EQ(table.IndexDefs().Count(), 0);
  // The mark had set this to false; the close sets it back to true, so it applies to one opening.
  EXPECT_TRUE(table.ChampsPersistantsExiste());
  EXPECT_EQ(table.PosChampAutoInc, -1);
}

TEST_F(TBaseTest, ChampsMemoRemplacesALOuverture) {
  TDataSetTest table("COMPTE");
  auto memo = std::make_unique<TMemoField>();
  memo->SetFieldName("CPT_NOTE");
  memo->SetDisplayLabel("Note");
  // A hidden field with a label and a tag, so that a replacement made without copying these
  // properties would fail the checks below.
  memo->SetVisible(false);
  memo->SetTag(4);
  table.Fields().Add(std::move(memo));
  Base.CreerChamp(table, ftString, "CPT_CODE", "CPT_CODE", 10, true, false);
  table.Open();
  // Looked up after Open, because the opening puts a wide memo in place of the field added above,
  // and a reference taken earlier would point to the old one.
  TField& champ = table.FieldByName("CPT_NOTE");
  EXPECT_EQ(champ.DataType(), ftWideMemo);
  // The new field takes the old one's place, ahead of CPT_CODE, instead of going to the end.
  EXPECT_EQ(champ.Index(), 0);
  EXPECT_EQ(champ.DisplayLabel(), "Note");
  EXPECT_FALSE(champ.Visible());
  EXPECT_EQ(champ.Tag(), 4);
}

TEST_F(TBaseTest, DataSetEtBaseParAlias) {
  TDataSetTest table("COMPTE");
  // "test" finds the database named "TEST": the search ignores case, and the dataset keeps the
  // alias as it was typed.
  table.SetDatabaseName("test");
  EXPECT_EQ(table.DataBase(), &Base);
  EXPECT_EQ(table.DatabaseName(), "test");
  auto autre = std::make_unique<TKELDataBase>();
  autre->SetDatabaseName("AUTRE");
  table.SetDataBase(autre.get());
  // With its own name emptied, the dataset takes the name of the database it is given, AUTRE.
  table.SetDatabaseName("");
  table.SetDataBase(autre.get());
  EXPECT_EQ(table.DatabaseName(), "AUTRE");
  // The dataset outlives this database and must forget it, or DataBase() would return a pointer to
  // a destroyed object.
  autre.reset();
  EXPECT_EQ(table.DataBase(), nullptr);
}

TEST(TKELDataSet, TraceDeLOuverture) {
  // Static, so that the lambda below can read it without capturing anything.
  static TDateTime maintenant = 0;
  KELLog::DefinirHorloge([] { return maintenant; });
  TDataSetTest table("COMPTE");
  // From 10:59:58.500 to 11:00:00.845 there are 2.345 seconds, written "02 s 345 ms". The interval
  // crosses an hour, so subtracting the seconds alone would go wrong.
  maintenant = EncodeDate(2024, 3, 1) + EncodeTime(10, 59, 58, 500);
  table.DebutTrace();
  maintenant = EncodeDate(2024, 3, 1) + EncodeTime(11, 0, 0, 845);
  table.FinTrace("OuvrirTable");
  TStringList traces;
  KELLog::AjouterErreursEnCache(traces);
  // An ASSERT, because back() on an empty list is undefined. The last entry is read since earlier
  // ones may come from other tests.
  ASSERT_FALSE(traces.empty());
  EXPECT_NE(traces.back().find("TKELTable.OuvrirTable (tps ouverture et mise en memoire) -> 02 s 345 ms"),
            std::string::npos)
      << traces.back();
  // The clock belongs to the log, not to this test; left in place, it would give later traces a
  // frozen time.
  KELLog::DefinirHorloge(nullptr);
}

TEST_F(TDataSetBase, DataSetMaitreOuvert) {
  TDataSource source;
  source.SetName("SourceMaitre");
  TDataSetTest detail("ECRITURE");
  Base.CreerChampsPersistantsTable(detail, {"CPT_CODE"});
  // The source has no dataset yet, so there is no master to open and the error names the source.
  detail.SetMasterSource(&source);
  try {
    detail.OuvrirDataSetMaitre();
    FAIL();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "Il faut renseigner le dataset pour \"SourceMaitre\" !");
  }
  // The fixture opened Compte, so it is closed first; otherwise Active would be true whatever
  // OuvrirDataSetMaitre did.
  Compte.Close();
  source.SetDataSet(&Compte);
  detail.OuvrirDataSetMaitre();
  EXPECT_TRUE(Compte.Active());
}

}  // namespace
}  // namespace kel
