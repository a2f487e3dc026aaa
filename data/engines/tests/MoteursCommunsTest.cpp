// The behaviour the Jet engine and the SQLite engine share, run on both on real files: tables created by the
// engine and read back by the structure refresh, writing rows and reading them back (auto-increment values,
// trailing blanks, dates, Booleans), loading by key, partial loading, write blocks, DROP TABLE, the values of an
// INSERT bound without their literal's text, and date parameters of a query.
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <set>
#include <thread>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/engines/tests/ParametresDatesTest.h"
#include "data/engines/tests/TKELMoteurJetBaseTest.h"
#include "data/relations/TBlocEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFichier.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/U_KELLog.h"

namespace kel {
namespace {

class TMoteursCommunsTest : public ::testing::TestWithParam<const char*>, public TBaseMoteur {
protected:
  TMoteursCommunsTest() : TBaseMoteur(GetParam()) { CreerTables(); }

  // A new row of ECRITURE sent through the engine while the dataset inserts it, as a table dataset posts.
  void AjouterEcriture(TJeuSQLite& E, const std::string& Compte, const std::string& Libelle, double Montant) {
    E.Append();
    E.FieldByName("ECR_DATE").SetAsDateTime(EncodeDate(2024, 3, 5));
    E.FieldByName("CPT_CODE").SetAsString(Compte);
    E.FieldByName("ECR_LIB").SetAsString(Libelle);
    E.FieldByName("ECR_MONTANT").SetAsFloat(Montant);
    E.FieldByName("ECR_LETTRE").SetAsBoolean(true);
    Moteur->Ajouter(E, nullptr);
    E.Post();
  }

  // The structure rows of a table as "column:type:size" and "index:prop:sort:columns".
  std::string Structure(const std::string& Table) {
    std::string r;
    for (const TLigneStructChamp& l : Base.LignesStructure()) {
      if (l.Table == Table) r += l.Champ + ":" + l.Type + ":" + l.Taille + " ";
    }
    for (const TLigneStructIndex& l : Base.LignesIndex()) {
      if (l.Table == Table) r += l.Index + ":" + l.Prop + ":" + l.Tri + ":" + l.Champs + " ";
    }
    return r;
  }
};

INSTANTIATE_TEST_SUITE_P(JetEtSQLite, TMoteursCommunsTest, ::testing::Values(".MDB", ".DB"),
                         [](const auto& Info) { return std::string(Info.param) == ".MDB" ? "Jet" : "SQLite"; });

TEST_P(TMoteursCommunsTest, TablesCreeesEtRelues) {
  TStringList tables;
  Moteur->ObtenirListeTables(tables);
  EXPECT_EQ(tables, (TStringList{"COMPTE", "ECRITURE"}));
  EXPECT_TRUE(Base.RafraichirBaseDeDonnees());

  // An index over two columns, one of them sorted downwards, added by a statement.
  Executer("CREATE UNIQUE INDEX IX_LIB ON COMPTE (CPT_LIB, CODE DESC)");
  Moteur->Rafraichir();
  EXPECT_FALSE(Base.RafraichirBaseDeDonnees());
  EXPECT_EQ(Structure("ECRITURE"),
            "ECR_ID:AUTOINC:0 ECR_DATE:TIMESTAMP:0 CPT_CODE:VARCHAR:10 ECR_LIB:VARCHAR:300 ECR_MONTANT:FLOAT:0 "
            "ECR_LETTRE:BOOLEAN:0 PK_ECRITURE:P:C;:ECR_ID ");
  EXPECT_EQ(Structure("COMPTE"),
            "CPT_CODE:VARCHAR:10 CPT_LIB:VARCHAR:50 CPT_ACTIF:BOOLEAN:0 CPT_NOTE:MEMO:0 CODE:VARCHAR:10 "
            "PK_COMPTE:P:C;:CPT_CODE IX_LIB:U:C;D;:CPT_LIB;CODE ");

  // A table that exists already, and a source without any field, are refused before anything runs.
  TMemTable source;
  TJeuSQLite compte("COMPTE");
  try {
    Moteur->CreerTable(false, source, compte);
    FAIL();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "Aucun champ n'a été indiqué pour la création de la table \"COMPTE\" !");
  }
  source.FieldDefs().Add("A", ftString, 5);
  try {
    Moteur->CreerTable(false, source, compte);
    FAIL();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "Table: \"COMPTE\" existe déjà !");
  }
}

// A worker writing and reading through the dossier's database object while its owner goes on with its own
// statements, inserts and reads: each row holds what its own thread wrote, each insert's number is its row's.
TEST_P(TMoteursCommunsTest, TravailleurEtProprietaireSurLaMemeBase) {
  AjouterComptes();
  constexpr int Tours = 600;
  std::array<std::string, 2> erreurs;
  int numerosFaux = 0, lecturesFausses = 0;
  const auto travail = [&](int Fil) {
    const std::string compte = Fil == 0 ? "411" : "512";
    try {
      for (int i = 0; i < Tours; ++i) {
        const std::string libelle = compte + "-" + std::to_string(i);
        KELBdd::ExecuterSQL("COMPTA", "UPDATE COMPTE SET CPT_LIB = \"" + libelle + "\" WHERE CPT_CODE = \"" + compte + "\"");
        // A text of its own each time: the engine's kept texts fill up and are emptied while both read.
        const TEnregistrementLu lu = KELBdd::LireEnregistrement(
            "COMPTA", "SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = \"" + compte + "\" AND " + std::to_string(i) + " = " +
                          std::to_string(i));
        if (!lu.Trouve || KELVariant::ConvertirEnChaine(lu.Valeur("CPT_LIB")) != libelle) ++lecturesFausses;
        if (Fil == 1) continue;
        const int32_t id = KELBdd::ExecuterSQLInsert(
            "COMPTA", "INSERT INTO ECRITURE (CPT_CODE, ECR_LIB) VALUES (\"601\", \"" + libelle + "\")", true);
        const TEnregistrementLu e =
            KELBdd::LireEnregistrement("COMPTA", "SELECT ECR_LIB FROM ECRITURE WHERE ECR_ID = " + std::to_string(id));
        if (!e.Trouve || KELVariant::ConvertirEnChaine(e.Valeur("ECR_LIB")) != libelle) ++numerosFaux;
      }
    } catch (const std::exception& e) {
      erreurs[static_cast<size_t>(Fil)] = e.what();
    }
  };
  std::thread travailleur(travail, 1);
  travail(0);
  travailleur.join();
  EXPECT_EQ(erreurs[0], "");
  EXPECT_EQ(erreurs[1], "");
  EXPECT_EQ(numerosFaux, 0);
  EXPECT_EQ(lecturesFausses, 0);
  const std::string dernier = std::to_string(Tours - 1);
  EXPECT_EQ(Lire("SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE IN ('411', '512') ORDER BY CPT_CODE"),
            (std::vector<std::string>{"411-" + dernier, "512-" + dernier}));
  EXPECT_EQ(Lire("SELECT COUNT(DISTINCT ECR_LIB) FROM ECRITURE"), (std::vector<std::string>{std::to_string(Tours)}));
}

TEST_P(TMoteursCommunsTest, EcrireEtRelire) {
  TJeuSQLite e("ECRITURE");
  e.Charger();
  AjouterEcriture(e, "411", "Vente 'comptant'", 12.5);
  AjouterEcriture(e, "512", "Règlement \"chèque\"", 7.25);
  // The auto-increment values come back from the connection's last-insert id.
  EXPECT_EQ(e.Colonne("ECR_ID"), "1|2");
  EXPECT_EQ(Lire("SELECT ECR_ID, ECR_LIB, ECR_DATE, ECR_LETTRE FROM ECRITURE ORDER BY ECR_ID"),
            (std::vector<std::string>{"1|Vente 'comptant'|2024-03-05 00:00:00|1",
                                      "2|Règlement \"chèque\"|2024-03-05 00:00:00|1"}));

  e.First();
  e.Edit();
  e.FieldByName("ECR_LIB").SetAsString("Vente modifiée");
  const TValeursChamps valeurs = {Variant(int64_t{1}), Variant(), Variant("411"), Variant("Vente modifiée")};
  Moteur->Modifier(e, "ECR_LIB", {}, valeurs);
  e.Post();
  e.Last();
  Moteur->Supprimer(e);
  e.Delete();

  TJeuSQLite relue("ECRITURE");
  relue.Charger();
  EXPECT_EQ(relue.Colonne("ECR_LIB"), "Vente modifiée");
  EXPECT_EQ(relue.Colonne("ECR_DATE"), "05/03/2024");
  EXPECT_EQ(relue.Colonne("ECR_LETTRE"), "True");

  // A date written with the engine's own literal finds its row.
  TJeuSQLite parDate("ECRITURE", "TKELQuery");
  Moteur->ExecuterSQL(parDate,
                      "SELECT ECR_ID FROM ECRITURE WHERE ECR_DATE = " +
                          Moteur->FormaterDateHeure(2024, 3, 5, EncodeDate(2024, 3, 5)),
                      true, false, false, false);
  EXPECT_EQ(parDate.RecordCount(), 1);
}

// A text that reads as a date-time stays the text written, whether the row is added (its values bound, or
// its statement's text in a write block) or changed: only a date-time column takes the engine's date form, a
// caller's statement's date literal included.
TEST_P(TMoteursCommunsTest, TexteEnFormeDeDateGardeSonTexte) {
  TJeuSQLite e("ECRITURE");
  e.Charger();
  AjouterEcriture(e, "411", "03/01/2027 10:47:42", 1);
  AjouterEcriture(e, "411", "03-01-2027 10:47:42", 2);
  e.First();
  e.Edit();
  e.FieldByName("ECR_LIB").SetAsString("04/01/2027 08:00:00");
  Moteur->Modifier(e, "ECR_LIB", {}, {Variant(int64_t{1}), Variant(), Variant("411"), Variant("04/01/2027 08:00:00")});
  e.Post();
  EXPECT_EQ(Lire("SELECT ECR_LIB FROM ECRITURE ORDER BY ECR_ID"),
            (std::vector<std::string>{"04/01/2027 08:00:00", "03-01-2027 10:47:42"}));
  TJeuSQLite relue("ECRITURE");
  relue.Charger();
  EXPECT_EQ(relue.Colonne("ECR_LIB"), "04/01/2027 08:00:00|03-01-2027 10:47:42");
  Executer("UPDATE ECRITURE SET ECR_DATE = '05/01/2027 09:30:00' WHERE ECR_ID = 2");
  EXPECT_EQ(Lire("SELECT ECR_DATE FROM ECRITURE WHERE ECR_ID = 2"), std::vector<std::string>{"2027-01-05 09:30:00"});
  EXPECT_EQ(Lire("SELECT ECR_ID FROM ECRITURE WHERE ECR_LIB = CAST('03-01-2027 10:47:42' AS TEXT)"),
            std::vector<std::string>{"2"});

  // In a write block the row's statement is sent as its text.
  TJeuSQLite compte("COMPTE");
  compte.Charger();
  Base.DebutBlocTransactionnel(true);
  compte.Append();
  compte.FieldByName("CPT_CODE").SetAsString("401");
  compte.FieldByName("CPT_LIB").SetAsString("31/12/2026 23:59:59");
  compte.FieldByName("CPT_ACTIF").SetAsBoolean(false);
  Moteur->Ajouter(compte, nullptr);
  compte.Post();
  Base.FinBlocTransactionnel();
  EXPECT_EQ(Lire("SELECT CPT_LIB FROM COMPTE"), std::vector<std::string>{"31/12/2026 23:59:59"});
}

TEST_P(TMoteursCommunsTest, BlancsFinauxAuChargement) {
  AjouterComptes();
  TJeuSQLite compte("COMPTE");
  compte.Charger();
  ASSERT_EQ(compte.RecordCount(), 3);
  EXPECT_EQ(compte.Colonne("CPT_LIB"), "Clients| |Achats");  // the one-blank text stays
  EXPECT_EQ(compte.Colonne("CPT_NOTE"), "note  ||");          // memos keep their blanks
  EXPECT_EQ(compte.Colonne("CPT_ACTIF"), "True|False|True");
  TJeuSQLite garde("COMPTE");
  garde.SetIgnorerTrimRight(true);
  garde.Charger();
  EXPECT_EQ(garde.Colonne("CPT_LIB"), "Clients  | |Achats");
}

TEST_P(TMoteursCommunsTest, ChargementParCle) {
  AjouterComptes();
  TJeuSQLite compte("COMPTE");
  Base.CreerChampsPersistantsTable(compte);
  compte.Open();
  EXPECT_TRUE(Moteur->ChargerEnregistrement(compte, "CPT_CODE", {Variant("512")}));
  EXPECT_EQ(compte.Colonne("CODE"), "C2");
  EXPECT_FALSE(Moteur->ChargerEnregistrement(compte, "CPT_CODE", {Variant("999")}));
  try {
    Moteur->ChargerEnregistrement(compte, "CPT_ACTIF", {Variant(true)});
    FAIL();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "La requête a renvoyé plus qu'un enregistrement !");
  }

  // Partial loading: fifty groups of parameters, two keys given, one of them unknown.
  TJeuSQLite partiel("COMPTE");
  Base.CreerChampsPersistantsTable(partiel);
  partiel.Open();
  TMemTable* reference = Moteur->ObtenirDataSetReference(partiel, "CPT_CODE");
  ASSERT_NE(reference, nullptr);
  Moteur->RecupererEnregistrements(partiel, *reference, "CPT_CODE", {"601", "999"});
  ASSERT_EQ(reference->RecordCount(), 1);
  const int colonne = reference->FieldByName("CPT_LIB").Index();
  EXPECT_EQ(Moteur->ObtenirValeurChamp(partiel, *reference, partiel.FieldByName("CPT_LIB").Index(), colonne),
            Variant("Achats"));
  // The same reference works again with other keys, Booleans read from "VRAI".
  Moteur->RecupererEnregistrements(partiel, *reference, "CPT_CODE", {"411", "512"});
  EXPECT_EQ(reference->RecordCount(), 2);
  // Asked again, by another key and then by the first one: each reference reads by its own key.
  TJeuSQLite parCode("COMPTE");
  Base.CreerChampsPersistantsTable(parCode);
  parCode.Open();
  for (int tour = 0; tour < 2; ++tour) {
    TMemTable* autre = Moteur->ObtenirDataSetReference(parCode, "CODE");
    Moteur->RecupererEnregistrements(parCode, *autre, "CODE", {"C2"});
    ASSERT_EQ(autre->RecordCount(), 1);
    EXPECT_EQ(autre->FieldByName("CPT_CODE").AsString(), "512");
    TMemTable* premiere = Moteur->ObtenirDataSetReference(partiel, "CPT_CODE");
    Moteur->RecupererEnregistrements(partiel, *premiere, "CPT_CODE", {"601"});
    ASSERT_EQ(premiere->RecordCount(), 1);
    EXPECT_EQ(premiere->FieldByName("CPT_LIB").AsString(), "Achats");
  }
  TJeuSQLite detail("COMPTE");
  Base.CreerChampsPersistantsTable(detail);
  detail.Open();
  Moteur->RenseignerTableDetail(detail, "CPT_ACTIF", {Variant(true)});
  EXPECT_EQ(detail.RecordCount(), 2);
}

TEST_P(TMoteursCommunsTest, BlocTransactionnel) {
  TJeuSQLite compte("COMPTE");
  compte.Charger();
  Base.DebutBlocTransactionnel(true);
  for (const char* code : {"401", "402"}) {
    compte.Append();
    compte.FieldByName("CPT_CODE").SetAsString(code);
    compte.FieldByName("CPT_LIB").SetAsString("Fournisseur");
    compte.FieldByName("CPT_ACTIF").SetAsBoolean(false);
    Moteur->Ajouter(compte, nullptr);
    compte.Post();
  }
  try {
    Moteur->DebutBlocTransactionnel();
    FAIL();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "Bloc transactionnel est déjà actif !");
  }
  Base.FinBlocTransactionnel();
  EXPECT_FALSE(Moteur->BlocTransactionnelActif());
  EXPECT_EQ(Lire("SELECT CPT_CODE, CPT_LIB, CPT_ACTIF FROM COMPTE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"401|Fournisseur|0", "402|Fournisseur|0"}));
}

// The store transaction in levels, as the importers use it: a group of entries, each under its own
// savepoint; one entry fails half-way (its second row refused by the file for a key already stored) and is
// undone alone, the group's other entries commit with it; the table dataset that posted the rows and the
// record cache of the table no longer show what was undone, even to a table opened afterwards; what waits
// for the commit runs once the outer level commits and never for a level undone; a write block left by an
// exception is undone whole; closing the connection with a level open undoes it; writing again afterwards
// works.
TEST_P(TMoteursCommunsTest, TransactionsEnNiveaux) {
  AjouterComptes();
  TKELTable compte;
  compte.SetDatabaseName("COMPTA");
  compte.SetTableName("COMPTE");
  compte.Open();
  int cache = -1;
  ASSERT_TRUE(Base.TableIndexEnCache("COMPTE", cache));
  auto poster = [&](const std::string& Code) {
    compte.Append();
    compte.FieldByName("CPT_CODE").SetAsString(Code);
    compte.FieldByName("CPT_LIB").SetAsString("Tiers " + Code);
    compte.FieldByName("CPT_ACTIF").SetAsBoolean(true);
    compte.Post();
  };
  auto codes = [&] {
    std::set<std::string> lus;
    for (compte.First(); !compte.Eof(); compte.Next()) lus.insert(compte.FieldByName("CPT_CODE").AsString());
    std::string r;
    for (const std::string& code : lus) r += code + " ";
    return r;
  };
  std::vector<std::string> apresValidation;
  {
    TTransactionEcriture groupe(Base);
    ASSERT_TRUE(groupe.Ouverte());
    for (const std::vector<std::string>& ecriture : std::vector<std::vector<std::string>>{
             {"4011", "4012"}, {"4021", "411", "4022"}, {"4031"}}) {
      try {
        TTransactionEcriture e(Base);
        EXPECT_EQ(Moteur->NiveauxTransactionEcriture(), 2u);
        Moteur->ApresValidation([&apresValidation, ecriture] { apresValidation.push_back(ecriture.front()); });
        for (const std::string& code : ecriture) poster(code);
        e.Valider();
      } catch (const std::exception&) {
        EXPECT_EQ(ecriture.front(), "4021");
        EXPECT_EQ(Moteur->NiveauxTransactionEcriture(), 1u);
      }
    }
    EXPECT_TRUE(apresValidation.empty());
    EXPECT_EQ(Lire("SELECT COUNT(*) FROM COMPTE"), std::vector<std::string>{"3"});
    groupe.Valider();
  }
  EXPECT_EQ(apresValidation, (std::vector<std::string>{"4011", "4031"}));
  EXPECT_EQ(Lire("SELECT CPT_CODE FROM COMPTE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"4011", "4012", "4031", "411", "512", "601"}));
  EXPECT_EQ(codes(), "4011 4012 4031 411 512 601 ");
  // The record cache, made again by the dataset read again, and what a table opened later loads from it.
  {
    TKELTable autre;
    autre.SetDatabaseName("COMPTA");
    autre.SetTableName("COMPTE");
    autre.Open();
    EXPECT_EQ(autre.RecordCount(), 6);
    EXPECT_FALSE(autre.FindKey({Variant("4021")}));
  }

  // A write block that an exception leaves: nothing of it stays, on the file or in the dataset.
  try {
    TBlocEcriture bloc = TBlocEcriture::SurBase(Base, false);
    poster("4041");
    Moteur->EnvoyerRequete("DELETE FROM COMPTE WHERE CPT_CODE = '512'");
    throw TKELDALException("refus");
  } catch (const TKELDALException&) {
  }
  EXPECT_FALSE(Moteur->BlocTransactionnelActif());
  EXPECT_EQ(Moteur->NiveauxTransactionEcriture(), 0u);
  EXPECT_EQ(Lire("SELECT COUNT(*) FROM COMPTE WHERE CPT_CODE IN ('4041', '512')"), std::vector<std::string>{"1"});
  EXPECT_EQ(codes(), "4011 4012 4031 411 512 601 ");

  // The connection closed with a level open undoes it; the guard then has nothing left to end.
  {
    TTransactionEcriture t(Base);
    poster("4051");
    Moteur->FermerConnexion();
    EXPECT_EQ(Moteur->NiveauxTransactionEcriture(), 0u);
    EXPECT_FALSE(compte.Active());
  }
  EXPECT_EQ(Lire("SELECT COUNT(*) FROM COMPTE WHERE CPT_CODE = '4051'"), std::vector<std::string>{"0"});

  // Once more on data already there.
  compte.Open();
  {
    TBlocEcriture bloc = TBlocEcriture::SurBase(Base, false);
    poster("4061");
    bloc.Terminer();
  }
  EXPECT_EQ(Lire("SELECT COUNT(*) FROM COMPTE"), std::vector<std::string>{"7"});
  EXPECT_EQ(compte.RecordCount(), 7);
}

// The catalogue read afresh inside a write block (a table opened after a change of structure does so) keeps
// the block's transaction: what the block wrote before and after it goes with the block when it fails; outside
// a block the refresh reconnects as before and a block after it keeps what it wrote.
TEST_P(TMoteursCommunsTest, RafraichissementDansUnBloc) {
  AjouterComptes();
  TKELTable compte;
  compte.SetDatabaseName("COMPTA");
  compte.SetTableName("COMPTE");
  compte.Open();
  auto poster = [&](const std::string& Code) {
    compte.Append();
    compte.FieldByName("CPT_CODE").SetAsString(Code);
    compte.FieldByName("CPT_LIB").SetAsString("Tiers " + Code);
    compte.FieldByName("CPT_ACTIF").SetAsBoolean(true);
    compte.Post();
  };
  try {
    TBlocEcriture bloc = TBlocEcriture::SurBase(Base, false);
    poster("4071");
    Moteur->Rafraichir();
    if (!compte.Active()) compte.Open();
    poster("4072");
    throw TKELDALException("refus");
  } catch (const TKELDALException&) {
  }
  EXPECT_EQ(Lire("SELECT COUNT(*) FROM COMPTE WHERE CPT_CODE IN ('4071', '4072')"), std::vector<std::string>{"0"});
  Moteur->Rafraichir();
  compte.Close();
  compte.Open();
  {
    TBlocEcriture bloc = TBlocEcriture::SurBase(Base, false);
    poster("4073");
    bloc.Terminer();
  }
  EXPECT_EQ(Lire("SELECT COUNT(*) FROM COMPTE WHERE CPT_CODE LIKE '407%'"), std::vector<std::string>{"1"});
}

// A refresh closes the datasets of the tables whose columns or keys changed (a table dataset over one, a query
// naming one) and leaves the others open; a statement that changes no open table closes none. A dropped table's
// datasets close at once: a table of the same structure created in its place holds none of their rows.
TEST_P(TMoteursCommunsTest, RafraichissementFermeLesSeulesTablesChangees) {
  AjouterComptes();
  KELBdd::ExecuterSQL("COMPTA", "CREATE TABLE AUTRE (A INTEGER, B VARCHAR(10))");
  Moteur->Rafraichir();
  // Table datasets over the tables the structure file declares, queries over any.
  TKELTable compte, ecriture;
  TKELQuery autre, comptes, ecritures;
  for (auto [table, nom] : {std::pair{&compte, "COMPTE"}, {&ecriture, "ECRITURE"}}) {
    table->SetDatabaseName("COMPTA");
    table->SetTableName(nom);
  }
  for (auto [requete, texte] :
       {std::pair{&autre, "SELECT * FROM AUTRE"}, {&comptes, "SELECT CPT_CODE FROM COMPTE"},
        {&ecritures, "SELECT E.ECR_ID, C.CPT_LIB FROM ECRITURE E, COMPTE C WHERE E.CPT_CODE = C.CPT_CODE"}}) {
    requete->SetDatabaseName("COMPTA");
    requete->SetSQL(texte);
  }
  auto ouvrir = [&] {
    for (TKELDataSet* d : std::initializer_list<TKELDataSet*>{&compte, &ecriture, &autre, &comptes, &ecritures})
      if (!d->Active()) d->Open();
  };
  auto ouverts = [&] {
    std::string r;
    for (auto [d, nom] : {std::pair<TKELDataSet*, const char*>{&compte, "compte"}, {&ecriture, "ecriture"},
                          {&autre, "autre"}, {&comptes, "comptes"}, {&ecritures, "ecritures"}})
      if (d->Active()) r += std::string(r.empty() ? "" : " ") + nom;
    return r;
  };
  // Opened after the statement, a dataset has the refresh run first.
  auto apres = [&](const std::string& Requete) {
    KELBdd::ExecuterSQL("COMPTA", Requete);
    EXPECT_TRUE(Base.RafraichirBaseDeDonnees()) << Requete;
    TKELTable suivante;
    suivante.SetDatabaseName("COMPTA");
    suivante.SetTableName("COMPTE");
    suivante.Open();
    EXPECT_FALSE(Base.RafraichirBaseDeDonnees()) << Requete;
    return ouverts();
  };
  ouvrir();
  ASSERT_EQ(ouverts(), "compte ecriture autre comptes ecritures");

  const std::string tous = "compte ecriture autre comptes ecritures";
  EXPECT_EQ(apres("CREATE VIEW V_COMPTES AS SELECT CPT_CODE, CPT_LIB FROM COMPTE"), tous);
  EXPECT_EQ(apres("CREATE TABLE NOUVELLE (N INTEGER)"), tous);
  EXPECT_EQ(apres("CREATE INDEX IX_N ON NOUVELLE (N)"), tous);
  if (std::string(GetParam()) == ".DB") {
    EXPECT_EQ(apres("CREATE TRIGGER COMPTE_LIB AFTER UPDATE ON COMPTE BEGIN SELECT 1; END"), tous);
  }
  // A statement run for a table's dataset that leaves that table as it was.
  TJeuSQLite pourCompte("COMPTE");
  Moteur->ExecuterSQL(pourCompte, "CREATE VIEW V_LIBELLES AS SELECT CPT_LIB FROM COMPTE", false, false, false, false);
  EXPECT_TRUE(Base.RafraichirBaseDeDonnees());
  Moteur->Rafraichir();
  EXPECT_EQ(ouverts(), tous);

  // A column more: the table and both queries naming it close.
  EXPECT_EQ(apres("ALTER TABLE ECRITURE ADD COLUMN ECR_NOTE INTEGER"), "compte autre comptes");
  ouvrir();
  // A key more on a table: its datasets close.
  EXPECT_EQ(apres("CREATE INDEX IX_LIB ON AUTRE (B)"), "compte ecriture comptes ecritures");
  ouvrir();
  EXPECT_EQ(apres("CREATE INDEX IX_CPT ON COMPTE (CPT_LIB)"), "ecriture autre");
  ouvrir();

  // Dropped, then created again alike: its query closed at the drop, the others left open.
  KELBdd::ExecuterSQL("COMPTA", "DROP TABLE AUTRE");
  EXPECT_EQ(ouverts(), "compte ecriture comptes ecritures");
  KELBdd::ExecuterSQL("COMPTA", "CREATE TABLE AUTRE (A INTEGER, B VARCHAR(10))");
  autre.Open();
  EXPECT_EQ(autre.RecordCount(), 0);
  EXPECT_EQ(ouverts(), tous);
}

// A deletion the file refuses (a trigger of its own) inside a write block: the block is undone and only the
// datasets over the table written forget it; a query over two other tables, which has no single table name to
// give, stays open on its rows.
TEST_P(TMoteursCommunsTest, SuppressionRefuseeNeFermeQueSesTables) {
  AjouterComptes();
  KELBdd::ExecuterSQL("COMPTA", "CREATE TABLE AUTRE (A INTEGER, B VARCHAR(10))");
  Moteur->Rafraichir();
  EcrireBrut(Fichier, "INSERT INTO AUTRE (A, B) VALUES (1, 'un')");
  EcrireBrut(Fichier, "INSERT INTO ECRITURE (CPT_CODE, ECR_LIB) VALUES ('411', 'Vente')");
  EcrireBrut(Fichier, "CREATE TRIGGER REFUS_COMPTE BEFORE DELETE ON COMPTE BEGIN SELECT RAISE(ABORT, 'Suppression "
                      "refusée par le fichier'); END");
  TKELQuery deux, comptes;
  for (auto [requete, texte] : {std::pair{&deux, "SELECT E.ECR_LIB, A.B FROM ECRITURE E, AUTRE A"},
                                {&comptes, "SELECT CPT_CODE FROM COMPTE"}}) {
    requete->SetDatabaseName("COMPTA");
    requete->SetSQL(texte);
    requete->Open();
  }
  deux.First();
  try {
    TBlocEcriture bloc = TBlocEcriture::SurBase(Base, false);
    KELBdd::ExecuterSQL("COMPTA", "DELETE FROM COMPTE WHERE CPT_CODE = '512'");
    bloc.Terminer();
    ADD_FAILURE();
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("Suppression refusée par le fichier"), std::string::npos) << e.what();
  }
  ASSERT_TRUE(deux.Active());
  EXPECT_EQ(deux.FieldByName("ECR_LIB").AsString() + "|" + deux.FieldByName("B").AsString(), "Vente|un");
  EXPECT_TRUE(comptes.Active());
  EXPECT_EQ(comptes.RecordCount(), 3);
  EXPECT_EQ(Lire("SELECT COUNT(*) FROM COMPTE"), std::vector<std::string>{"3"});
}

// LEFT and RIGHT of the Jet dialect, which the SQLite store reads as join keywords, in a query, a condition
// and a write; a literal holding the words is left alone.
TEST_P(TMoteursCommunsTest, ParametreDateCompareCommeUneDate) { VerifierParametresDates(Base); }

TEST_P(TMoteursCommunsTest, GaucheEtDroite) {
  AjouterComptes();
  TJeuSQLite requete("COMPTE", "TKELQuery");
  Moteur->ExecuterSQL(requete,
                      "SELECT LEFT(CPT_CODE, 2) & Right(CPT_LIB, 2) AS X FROM COMPTE WHERE LEFT(CPT_CODE, 1) = \"6\"",
                      true, false, false, false);
  EXPECT_EQ(requete.FieldByName("X").AsString(), "60ts");
  Moteur->EnvoyerRequete("UPDATE COMPTE SET CODE = RIGHT(CPT_CODE, 2) WHERE CPT_LIB <> \"LEFT(\" AND CPT_CODE = \"601\"");
  EXPECT_EQ(Lire("SELECT CODE FROM COMPTE WHERE CPT_CODE = '601'"), (std::vector<std::string>{"01"}));
}

// Jet's "&" reads a NULL operand as an empty text and gives NULL only when every operand is NULL: the SELECT
// shows the other parts, the WHERE on a chain finds its row, the UPDATE stores the other parts. An operand
// that touches arithmetic is refused, and the engine is free for the next statement.
TEST_P(TMoteursCommunsTest, ConcatenationDUnNull) {
  Executer("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACTIF, CPT_NOTE) VALUES ('411', 'L1', 1, 'N1')");
  Executer("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACTIF, CPT_NOTE) VALUES ('512', 'L2', 1, NULL)");
  Executer("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACTIF, CPT_NOTE) VALUES ('601', NULL, 1, NULL)");
  TJeuSQLite requete("COMPTE", "TKELQuery");
  Moteur->ExecuterSQL(requete, "SELECT CPT_CODE & '/' & CPT_NOTE AS K FROM COMPTE ORDER BY CPT_CODE", true, false,
                      false, false);
  EXPECT_EQ(requete.Colonne("K"), "411/N1|512/|601/");
  for (const auto& [condition, comptes] : {std::pair<const char*, const char*>{"CPT_LIB & CPT_NOTE = 'L2'", "512"},
                                           {"CPT_LIB & CPT_NOTE IS NULL", "601"},
                                           {"[CPT_LIB] & \"\" = ''", "601"}}) {
    TJeuSQLite trouve("COMPTE", "TKELQuery");
    Moteur->ExecuterSQL(trouve, std::string("SELECT CPT_CODE FROM COMPTE WHERE ") + condition, true, false, false,
                        false);
    EXPECT_EQ(trouve.Colonne("CPT_CODE"), comptes) << condition;
  }
  // Sent as a caller's query sends them (a table's dataset runs its statement as written).
  const auto executer = [this](const std::string& Requete) {
    TJeuSQLite jeu("COMPTE", "TKELQuery");
    Moteur->ExecuterSQL(jeu, Requete, false, false, false, false);
  };
  executer("UPDATE COMPTE SET CPT_LIB = CPT_LIB & CPT_NOTE");
  executer("UPDATE COMPTE SET CPT_NOTE = CPT_LIB & '-' & CPT_NOTE");
  EXPECT_EQ(Lire("SELECT CPT_CODE, CPT_LIB, CPT_NOTE FROM COMPTE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"411|L1N1|L1N1-N1", "512|L2|L2-", "601|<NULL>|-"}));

  try {
    executer("UPDATE COMPTE SET CPT_LIB = CPT_CODE + 1 & CPT_LIB");
    FAIL();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "L'opérateur \"&\" de la requête ne peut pas être traduit pour SQLite !");
  }
  EXPECT_EQ(Lire("SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = '512'"), (std::vector<std::string>{"L2"}));
  executer("DELETE FROM COMPTE WHERE CPT_CODE & CPT_LIB = '512L2'");
  EXPECT_EQ(Lire("SELECT COUNT(*) FROM COMPTE"), (std::vector<std::string>{"2"}));
}

// In a Jet pattern "_" is the character itself and "[%]" a percent sign; "*", "?" and "%" are wildcards.
TEST_P(TMoteursCommunsTest, LikeGardeLesCaracteresDuMotif) {
  int n = 0;
  for (const char* lib : {"SIMU_1", "SIMULATION", "SIMU1", "TVA 5% due", "TVA 55 due"})
    Executer(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACTIF) VALUES ('%d', '%s', 1)", ++n, lib));
  for (const auto& [condition, comptes] : {std::pair<const char*, const char*>{"CPT_LIB LIKE \"SIMU_*\"", "1"},
                                           {"CPT_LIB NOT LIKE 'SIMU_*' AND CPT_LIB LIKE 'SIMU*'", "2|3"},
                                           {"CPT_LIB LIKE '*5[%]*'", "4"},
                                           {"CPT_LIB LIKE 'SIMU?'", "3"},
                                           {"CPT_LIB LIKE 'TVA 5%'", "4|5"}}) {
    TJeuSQLite trouve("COMPTE", "TKELQuery");
    Moteur->ExecuterSQL(trouve, std::string("SELECT CPT_CODE FROM COMPTE WHERE ") + condition + " ORDER BY CPT_CODE",
                        true, false, false, false);
    EXPECT_EQ(trouve.Colonne("CPT_CODE"), comptes) << condition;
  }
}

TEST_P(TMoteursCommunsTest, DropTableDetruitLaTableNommee) {
  AjouterComptes();
  TJeuSQLite compte("COMPTE");
  compte.Charger();
  Moteur->ExecuterSQL(compte, "DROP TABLE [ECRITURE]", false, false, false, false);
  TStringList tables;
  Moteur->ObtenirListeTables(tables);
  EXPECT_EQ(tables, (TStringList{"COMPTE"}));
  EXPECT_EQ(Lire("SELECT COUNT(*) FROM COMPTE"), (std::vector<std::string>{"3"}));
  // Dropping a table that is not there is no error.
  TJeuSQLite ecriture("ECRITURE");
  Moteur->DetruireTable(ecriture);
  // The procedural drop of a temporary table says whether it dropped one.
  KELBdd::ExecuterSQL("COMPTA", "CREATE TABLE TMP_TRAVAIL (T_ID INTEGER)");
  EXPECT_TRUE(KELBdd::DetruireTableTemp("COMPTA", "TMP_TRAVAIL"));
  EXPECT_FALSE(KELBdd::DetruireTableTemp("COMPTA", "TMP_TRAVAIL"));
  try {
    Moteur->ExecuterSQL(compte, "GRANT ALL ON COMPTE", false, false, false, false);
    FAIL();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "Ordre SQL non reconnu !");
  }
}

// A statement sent by a caller runs alone, as Jet runs a command: text after it is refused whole, nothing run.
TEST_P(TMoteursCommunsTest, UneSeuleInstructionParRequete) {
  using namespace std::string_literals;
  AjouterComptes();
  for (const std::string& texte :
       {"INSERT INTO COMPTE (CPT_CODE) VALUES ('X');DROP TABLE ECRITURE;--"s,
        "UPDATE COMPTE SET CPT_LIB = 'Y' WHERE CPT_CODE = '411'; DELETE FROM COMPTE"s,
        "DELETE FROM COMPTE WHERE CPT_CODE = '512'\0; DROP TABLE ECRITURE"s,
        "CREATE INDEX IX_CODE ON COMPTE (CODE); DROP TABLE ECRITURE"s}) {
    try {
      Executer(texte);
      ADD_FAILURE() << texte;
    } catch (const Exception& e) {
      EXPECT_NE(e.Message().find("une seule instruction est admise par requête"), std::string::npos) << e.Message();
    }
  }
  TStringList tables;
  Moteur->ObtenirListeTables(tables);
  EXPECT_EQ(tables, (TStringList{"COMPTE", "ECRITURE"}));
  EXPECT_EQ(Lire("SELECT CPT_CODE, CPT_LIB FROM COMPTE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"411|Clients  ", "512| ", "601|Achats"}));
  // A closing ";", blanks and a comment after the statement are nothing more.
  Executer("UPDATE COMPTE SET CPT_LIB = 'Banque' WHERE CPT_CODE = '512';  -- fin");
  Executer("DELETE FROM COMPTE WHERE CPT_CODE = '601' ; ");
  EXPECT_EQ(Lire("SELECT CPT_CODE, CPT_LIB FROM COMPTE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"411|Clients  ", "512|Banque"}));
}

// The values of the layer's INSERT taken without their literal's text (ValeursInsertion, bound by
// ValeurInsertLiee) give, for every field kind and kind of value, the part of the template and the values
// bound that the literal gives (ValeurVariant read back by the engine's LitteralInsertLie): refused,
// raised or bound alike. Each row then stored both ways holds the same kind and value in every column.
TEST_P(TMoteursCommunsTest, ValeursLieesCommeLeursLitteraux) {
  using TLitteral = TLiteConnection::TLitteral;
  using TSorte = TKELDAL::TValeurInsertion::TSorte;
  const auto lier = std::string(GetParam()) == ".MDB" ? &TKELMoteurJet::LitteralInsertLie
                                                      : &TKELMoteurSQLite::LitteralInsertLie;
  EcrireBrut(Fichier, "CREATE TABLE TYPES (T_CLE VARCHAR(10), T_TEXTE VARCHAR(50), T_VIDE VARCHAR(50), T_MEMO TEXT, "
                      "T_LARGE VARCHAR(50), T_DEFAUT VARCHAR(10), T_NOTE TEXT, T_PETIT SMALLINT, T_MOT SMALLINT, "
                      "T_ENTIER INTEGER, T_GRAND INTEGER, T_BOOL BIT, T_REEL FLOAT, T_MONNAIE CURRENCY, T_BCD TEXT, "
                      "T_DATE DATETIME, T_HORO DATETIME, T_HEURE DATETIME)");
  // The structure's rules: the key, a text that may not be empty, one that may.
  Base.AjouterStructureTable("TYPES", "T_TEXTE", 50, ftString, false, false);
  Base.AjouterStructureTable("TYPES", "T_VIDE", 50, ftString, true, false);
  Base.AjouterStructureIndex("TYPES", "PK_TYPES", "P", "C;", "T_CLE");
  TJeuSQLite jeu("TYPES");
  const std::pair<const char*, TFieldType> champs[] = {
      {"T_CLE", ftString},     {"T_TEXTE", ftString},   {"T_VIDE", ftString},      {"T_MEMO", ftWideMemo},
      {"T_LARGE", ftWideString}, {"T_DEFAUT", ftString}, {"T_NOTE", ftMemo},  {"T_PETIT", ftSmallint},
      {"T_MOT", ftWord},       {"T_ENTIER", ftInteger}, {"T_GRAND", ftLargeint},   {"T_BOOL", ftBoolean},
      {"T_REEL", ftFloat},     {"T_MONNAIE", ftCurrency}, {"T_BCD", ftBCD},        {"T_DATE", ftDate},
      {"T_HORO", ftDateTime},  {"T_HEURE", ftTime}};
  for (const auto& [nom, type] : champs) jeu.FieldDefs().Add(nom, type, 50);
  jeu.Open();
  jeu.FieldByName("T_DEFAUT").SetDefaultExpression("NULL");

  const TDateTime jour = EncodeDate(2024, 3, 5), heure = EncodeTime(14, 5, 9, 0);
  const auto date = [](TDateTime d) { return Variant(VarDate{d}); };
  const auto montant = [](int64_t brut) { return Variant(Currency::DepuisBrut(brut)); };
  struct TCas {
    const char* Champ;
    Variant Valeur;
    char Sorte;                           // N null, E integer, R digits, T text, L literal
    const char* ValeurDuChamp = nullptr;  // the field's own value while the row is taken (null: none)
  };
  const TCas cas[] = {
      // Texts: NULL, the empty text under each rule, "null", quotes, date spellings, what the text way keeps.
      {"T_TEXTE", Variant::Null(), 'N'},
      {"T_TEXTE", "", 'N'},
      {"T_VIDE", "", 'T'},
      {"T_CLE", "", 'T'},
      {"T_DEFAUT", "", 'N'},
      {"T_DEFAUT", "", 'T', "x"},
      {"T_VIDE", "null", 'N'},
      {"T_VIDE", "NULL", 'T'},
      {"T_TEXTE", "l'arbre \"vert\" \"\"", 'T'},
      {"T_TEXTE", "05-03-2024 14:05:09", 'T'},
      {"T_TEXTE", "05/03/2024 14:05:09", 'T'},
      {"T_TEXTE", "2024-03-05 14:05:09", 'T'},
      {"T_TEXTE", "0000-00-00 00:00:00", 'T'},
      {"T_TEXTE", "C:\\", 'T'},
      {"T_TEXTE", "a\r\nb", 'T'},
      {"T_TEXTE", "  deux  blancs  ", 'T'},
      {"T_MEMO", "= TRUE, FALSE, TRUE,", 'T'},
      {"T_LARGE", "éàü €", 'T'},
      {"T_NOTE", "une\tnote", 'T'},
      {"T_TEXTE", Variant(int64_t{12}), 'L'},
      {"T_TEXTE", date(jour), 'L'},
      {"T_TEXTE", Variant(), 'L'},
      // Integers, Booleans.
      {"T_ENTIER", Variant(int64_t{0}), 'E'},
      {"T_ENTIER", Variant(int64_t{-9}), 'E'},
      {"T_PETIT", Variant(int64_t{32767}), 'E'},
      {"T_MOT", Variant(int64_t{65535}), 'E'},
      {"T_GRAND", Variant(int64_t{123456789012345678}), 'E'},
      {"T_GRAND", Variant(int64_t{-999999999999999999}), 'E'},
      {"T_GRAND", Variant(int64_t{1000000000000000000}), 'E'},
      {"T_GRAND", Variant(std::numeric_limits<int64_t>::min()), 'E'},
      {"T_ENTIER", Variant(1.5), 'L'},
      {"T_ENTIER", "12", 'L'},
      {"T_ENTIER", "", 'L'},
      {"T_ENTIER", Variant(true), 'L'},
      {"T_BOOL", Variant(true), 'E'},
      {"T_BOOL", Variant(false), 'E'},
      {"T_BOOL", Variant(int64_t{2}), 'L'},
      {"T_BOOL", "Faux", 'L'},
      // Reals: digits, integers, exponents, the 15-digit rounding, the values no literal holds.
      {"T_REEL", Variant(1250.5), 'R'},
      {"T_REEL", Variant(-7.35), 'R'},
      {"T_REEL", Variant(0.1 + 0.2), 'R'},
      {"T_REEL", Variant(100.0), 'R'},
      {"T_REEL", Variant(0.0), 'R'},
      {"T_REEL", Variant(-0.0), 'R'},
      {"T_REEL", Variant(0.0001), 'R'},
      {"T_REEL", Variant(-1.0 / 3), 'R'},
      {"T_REEL", Variant(123456789.123456789), 'R'},
      {"T_REEL", Variant(999999999999999.0), 'R'},
      {"T_REEL", Variant(1e15), 'R'},
      {"T_REEL", Variant(9007199254740993.0), 'R'},
      {"T_REEL", Variant(1e-5), 'R'},
      {"T_REEL", Variant(-1.5e300), 'R'},
      {"T_REEL", Variant(std::numeric_limits<double>::quiet_NaN()), 'L'},
      {"T_REEL", Variant(std::numeric_limits<double>::infinity()), 'L'},
      {"T_REEL", montant(125000), 'L'},
      // Amounts: to the ten-thousandth, negative, 15 and 16 significant digits, the extremes.
      {"T_MONNAIE", montant(125000), 'R'},
      {"T_MONNAIE", montant(-500), 'R'},
      {"T_MONNAIE", montant(1), 'R'},
      {"T_MONNAIE", montant(0), 'R'},
      {"T_MONNAIE", montant(12345678912), 'R'},
      {"T_MONNAIE", montant(999999999999999), 'R'},
      {"T_MONNAIE", montant(1000000000000001), 'L'},
      {"T_MONNAIE", montant(1000000000000000000), 'R'},
      {"T_MONNAIE", montant(std::numeric_limits<int64_t>::max()), 'L'},
      {"T_MONNAIE", montant(std::numeric_limits<int64_t>::min()), 'L'},
      {"T_BCD", montant(-1234567), 'R'},
      {"T_MONNAIE", Variant(12.5), 'L'},
      // Dates and date-times: midnight, a time, milliseconds (one rounding to the next day), Jet's zero day with
      // and without a time, the first and last days, before 30/12/1899, a time field.
      {"T_DATE", date(jour), 'L'},
      {"T_HORO", date(jour + heure), 'L'},
      {"T_HORO", date(jour + EncodeTime(14, 5, 9, 500)), 'L'},
      {"T_HORO", date(jour + 86399999.6 / 86400000), 'L'},
      {"T_HORO", date(jour + EncodeTime(0, 0, 0, 1)), 'L'},
      {"T_HORO", date(0), 'L'},
      {"T_HORO", date(EncodeTime(9, 30, 0, 0)), 'L'},
      {"T_HORO", date(EncodeDate(1, 1, 1)), 'L'},
      {"T_HORO", date(EncodeDate(9999, 12, 31) + EncodeTime(23, 59, 59, 0)), 'L'},
      {"T_HORO", date(-1.25), 'L'},
      {"T_HORO", date(3e6), 'L'},
      {"T_HORO", Variant(45000.5), 'L'},
      {"T_HORO", "05/03/2024", 'L'},
      {"T_HEURE", date(heure), 'L'},
      {"T_DATE", Variant::Null(), 'N'},
  };
  // A template part and its values, "refusé", or the message raised.
  const auto decrire = [](const std::function<bool(std::string&, std::vector<TLitteral>&)>& Lier) {
    std::string gabarit;
    std::vector<TLitteral> valeurs;
    try {
      if (!Lier(gabarit, valeurs)) return std::string("refusé");
    } catch (const std::exception& e) {
      return std::string("levé : ") + e.what();
    }
    for (const TLitteral& v : valeurs)
      gabarit += v.Type == TLitteral::TType::Entier ? " E:" + std::to_string(v.Entier)
                                                     : (v.Type == TLitteral::TType::Reel ? " R:" : " T:") + v.Texte;
    return gabarit;
  };
  const auto sorte = [](TSorte s) {
    switch (s) {
      case TSorte::Null: return 'N';
      case TSorte::Entier: return 'E';
      case TSorte::Nombre: return 'R';
      case TSorte::Texte: return 'T';
      case TSorte::Litteral: break;
    }
    return 'L';
  };
  int stockees = 0;
  for (const TCas& c : cas) {
    SCOPED_TRACE(std::string(c.Champ) + " : " + KELVariant::ConvertirEnChaine(c.Valeur));
    jeu.Append();
    if (c.ValeurDuChamp != nullptr) jeu.FieldByName(c.Champ).SetAsString(c.ValeurDuChamp);
    TValeursChamps valeurs(static_cast<size_t>(jeu.FieldCount()), Variant::Null());
    const int position = jeu.FieldByName(c.Champ).Index();
    valeurs[static_cast<size_t>(position)] = c.Valeur;
    std::string leve;
    const TKELDAL::TLigneInsertion* ligne = nullptr;
    try {
      ligne = &Moteur->ValeursInsertion(jeu, valeurs);
    } catch (const std::exception& e) {
      leve = std::string("levé : ") + e.what();
    }
    for (const auto& champ : jeu.Fields()) {
      const auto i = static_cast<size_t>(champ->Index());
      const std::string litteral = decrire([&](std::string& g, std::vector<TLitteral>& v) {
        return lier(Moteur->ValeurVariant(*champ, valeurs[i], true), g, v);
      });
      if (ligne == nullptr) {
        if (champ->Index() == position) {
          EXPECT_EQ(leve, litteral);
        }
        continue;
      }
      EXPECT_EQ(decrire([&](std::string& g, std::vector<TLitteral>& v) {
                  return TKELMoteurSQLite::ValeurInsertLiee(ligne->Valeurs[i], lier, g, v);
                }),
                litteral)
          << champ->FieldName();
    }
    if (ligne != nullptr) {
      EXPECT_EQ(sorte(ligne->Valeurs[static_cast<size_t>(position)].Sorte), c.Sorte);
      // Stored both ways, the template way then the text way.
      Moteur->Ajouter(jeu, &valeurs);
      Moteur->ExecuterSQL(jeu, Moteur->ConstruireRequeteInsert(jeu, &valeurs), false, false, false, false);
      stockees += 2;
    }
    jeu.Cancel();
  }
  ASSERT_EQ(Lire("SELECT COUNT(*) FROM TYPES"), std::vector<std::string>{std::to_string(stockees)});
  std::string egaux;
  for (const auto& [nom, type] : champs)
    egaux += Format(" AND typeof(a.%s) = typeof(b.%s) AND a.%s IS b.%s", nom, nom, nom, nom);
  EXPECT_EQ(Lire("SELECT a.rowid FROM TYPES a JOIN TYPES b ON b.rowid = a.rowid + 1 WHERE a.rowid % 2 = 1 AND NOT (1" +
                 egaux + ")"),
            std::vector<std::string>{});
}

// A real's digits taken without its literal are the very digits of the literal the text way writes, for reals of
// every size: around the bounds of the exponent form (1E15, 1E-4), the fifteenth digit's rounding carried over,
// decimals of a few digits and arbitrary bit patterns.
TEST_P(TMoteursCommunsTest, ChiffresDesReelsCommeLeurLitteral) {
  EcrireBrut(Fichier, "CREATE TABLE REELS (R FLOAT)");
  TJeuSQLite jeu("REELS");
  jeu.FieldDefs().Add("R", ftFloat);
  jeu.Open();
  std::vector<double> reels = {0.1 + 0.2,  1e15,  999999999999999.4, 999999999999999.5, 99999999999999.95, 1e-4,
                               0.99999e-4, 9.999999999999999e-5, 0.000123456789012345678, 123456789.123456789,
                               -2.5,        5e-324, 1.7976931348623157e308, -0.1};
  for (int d = 0; d <= 6; ++d)
    for (int64_t k = -1234; k <= 1234; k += 7) reels.push_back(static_cast<double>(k) / std::pow(10.0, d));
  uint64_t alea = 0x9E3779B97F4A7C15ULL;
  while (reels.size() < 4000) {
    alea ^= alea << 13;
    alea ^= alea >> 7;
    alea ^= alea << 17;
    double r = 0;
    std::memcpy(&r, &alea, sizeof r);
    if (std::isfinite(r)) reels.push_back(r);
  }
  TField& champ = jeu.FieldByName("R");
  int comparees = 0;
  for (const double r : reels) {
    const TValeursChamps valeurs = {Variant(r)};
    std::string litteral;
    try {
      litteral = Moteur->ValeurVariant(champ, valeurs[0], true);
    } catch (const EConvertError&) {
      continue;  // the text way's own refusal of a real rounded beyond the largest one
    }
    const TKELDAL::TValeurInsertion& v = Moteur->ValeursInsertion(jeu, valeurs).Valeurs[0];
    ASSERT_EQ(v.Sorte, TKELDAL::TValeurInsertion::TSorte::Nombre) << litteral;
    ASSERT_EQ(v.Texte, litteral);
    ++comparees;
  }
  EXPECT_GT(comparees, 3900);
}

// Rows posted one after another through the statements kept for their shapes store, column by column, what their
// text stores: a column's last date, literal or text in its stored form never stands for the next row's, a
// shape met again takes its own template back (more shapes than are kept included), a row the template way
// refuses leaves the next ones to it, and a change of structure or a closed connection in between changes
// nothing stored.
// A new row given by field position (KELBdd::InsererRangee) stores, column by column, kind and value, what
// the table's own post of the same row stores (each row written both ways, compared in pairs), an empty label
// included on a column whose new rows start NULL; it gets its number, leaves the table's memory and the trace
// memory as the post would, and where the post would do more than the insert, or the engine another way,
// nothing is written.
TEST_P(TMoteursCommunsTest, RangeeEcriteCommeLePostDeLaTable) {
  TKELTable t;
  t.SetName("TEcriture");
  t.SetDatabaseName("COMPTA");
  t.SetTableName("ECRITURE");
  t.Open();
  t.FieldByName("ECR_LIB").SetDefaultExpression("NULL");
  struct TLigne {
    TDateTime Date;       // 0: none
    const char* Libelle;  // null: none
    double Montant;
    bool Lettre;
  };
  const TDateTime jour = EncodeDate(2024, 3, 5);
  // The empty label follows a row without label: the table's current row, read by the NULL rule of an empty
  // text, is then NULL where the row given is not.
  const std::vector<TLigne> lignes = {
      {jour, "Facture 1", 1250.5, true},
      {jour + EncodeTime(14, 5, 9, 0), "l'arbre \"vert\" ''", -7.35, false},
      {jour, nullptr, 3, false},
      {0, "", 0, false},
      {jour + 1, "DATESERIAL(2024,3,5)", 12.5, true},
  };
  const auto champ = [&](const char* Nom) -> TField& { return t.FieldByName(Nom); };
  const auto trace = [] {
    TStringList lignes;
    KELLog::RetournerFinTracer(lignes, 3);
    for (std::string& l : lignes) l = l.substr(l.find("TRACE|"));
    return lignes;
  };
  int32_t numero = 0;
  for (const TLigne& l : lignes) {
    const std::string nom = l.Libelle != nullptr ? l.Libelle : "<NULL>";
    const int enMemoire = t.RecordCount();
    TValeursChamps r = t.RangeeNeuve();
    const auto mettre = [&](const char* Nom, const Variant& V) {
      r[static_cast<size_t>(champ(Nom).Index())] = champ(Nom).ConvertirValeur(V);
    };
    if (l.Date != 0) mettre("ECR_DATE", Variant(VarDate{l.Date}));
    mettre("CPT_CODE", Variant("411"));
    if (l.Libelle != nullptr) mettre("ECR_LIB", Variant(std::string(l.Libelle)));
    mettre("ECR_MONTANT", Variant(l.Montant));
    mettre("ECR_LETTRE", Variant(l.Lettre));
    ASSERT_TRUE(KELBdd::InsererRangee(t, r)) << nom;
    EXPECT_EQ(r[static_cast<size_t>(champ("ECR_ID").Index())], Variant(static_cast<int64_t>(++numero))) << nom;
    EXPECT_EQ(t.RecordCount(), enMemoire) << nom;
    EXPECT_EQ(t.State(), dsBrowse) << nom;
    const TStringList traceRangee = trace();

    KELBdd::AjouterEnreg(t);
    if (l.Date != 0) champ("ECR_DATE").SetAsDateTime(l.Date);
    champ("CPT_CODE").SetAsString("411");
    if (l.Libelle != nullptr) champ("ECR_LIB").SetAsString(l.Libelle);
    champ("ECR_MONTANT").SetAsFloat(l.Montant);
    champ("ECR_LETTRE").SetAsBoolean(l.Lettre);
    KELBdd::ValiderOuAnnulerEnreg(t);
    ++numero;
    EXPECT_EQ(trace(), traceRangee) << nom;
  }
  ASSERT_EQ(Lire("SELECT COUNT(*) FROM ECRITURE"), (std::vector<std::string>{std::to_string(2 * lignes.size())}));
  std::string egaux;
  for (const char* c : {"ECR_DATE", "CPT_CODE", "ECR_LIB", "ECR_MONTANT", "ECR_LETTRE"})
    egaux += Format(" AND typeof(a.%s) = typeof(b.%s) AND a.%s IS b.%s", c, c, c, c);
  EXPECT_EQ(Lire("SELECT a.ECR_ID FROM ECRITURE a JOIN ECRITURE b ON b.ECR_ID = a.ECR_ID + 1 WHERE a.ECR_ID % 2 = 1 "
                 "AND NOT (1" + egaux + ")"),
            std::vector<std::string>{});
  EXPECT_EQ(Lire("SELECT typeof(ECR_LIB) FROM ECRITURE WHERE ECR_ID IN (5, 7) ORDER BY ECR_ID"),
            (std::vector<std::string>{"null", "text"}));

  // Refused, nothing written: values only the text way writes (a backslash, a real the 15 digits do not
  // write plainly), a number given, a row of another length, a handler of the post or of a field, the trace on.
  const auto refusee = [&](const std::function<void(TValeursChamps&)>& Preparer) {
    TValeursChamps r = t.RangeeNeuve();
    r[static_cast<size_t>(champ("CPT_CODE").Index())] = Variant("512");
    Preparer(r);
    return !KELBdd::InsererRangee(t, r);
  };
  const auto place = [&](const char* Nom) { return static_cast<size_t>(champ(Nom).Index()); };
  EXPECT_TRUE(refusee([&](TValeursChamps& r) { r[place("ECR_LIB")] = Variant("a\\b"); }));
  EXPECT_TRUE(refusee([&](TValeursChamps& r) { r[place("ECR_MONTANT")] = Variant(9007199254740993.0); }));
  EXPECT_TRUE(refusee([&](TValeursChamps& r) { r[place("ECR_ID")] = Variant(99); }));
  EXPECT_TRUE(refusee([&](TValeursChamps& r) { r.pop_back(); }));
  t.BeforePost = [](TMemTable&) {};
  EXPECT_TRUE(refusee([](TValeursChamps&) {}));
  t.BeforePost = nullptr;
  champ("ECR_LIB").OnChange = [](TField&) {};
  EXPECT_TRUE(refusee([](TValeursChamps&) {}));
  champ("ECR_LIB").OnChange = nullptr;
  KELLog::Activer();
  const bool avecTrace = refusee([](TValeursChamps&) {});
  KELLog::Desactiver();
  EXPECT_TRUE(avecTrace);
  EXPECT_EQ(Lire("SELECT COUNT(*) FROM ECRITURE WHERE CPT_CODE = '512'"), std::vector<std::string>{"0"});
  // Nothing held it back: the row is written.
  EXPECT_FALSE(refusee([](TValeursChamps&) {}));
  EXPECT_EQ(Lire("SELECT ECR_ID, CPT_CODE FROM ECRITURE WHERE CPT_CODE = '512'"),
            std::vector<std::string>{Format("%d|512", 2 * static_cast<int>(lignes.size()) + 1)});
}

TEST_P(TMoteursCommunsTest, RangeesLieesDeLigneEnLigne) {
  EcrireBrut(Fichier, "CREATE TABLE LIGNES (L_CLE VARCHAR(10), L_TEXTE VARCHAR(50), L_REEL FLOAT, "
                      "L_MONNAIE CURRENCY, L_ENTIER INTEGER, L_BOOL BIT, L_DATE DATETIME, L_HORO DATETIME)");
  TJeuSQLite jeu("LIGNES");
  const std::pair<const char*, TFieldType> champs[] = {
      {"L_CLE", ftString},     {"L_TEXTE", ftString}, {"L_REEL", ftFloat}, {"L_MONNAIE", ftCurrency},
      {"L_ENTIER", ftInteger}, {"L_BOOL", ftBoolean}, {"L_DATE", ftDate},  {"L_HORO", ftDateTime}};
  for (const auto& [nom, type] : champs) jeu.FieldDefs().Add(nom, type, 50);
  jeu.Open();
  const auto date = [](TDateTime d) { return Variant(VarDate{d}); };
  const auto montant = [](int64_t brut) { return Variant(Currency::DepuisBrut(brut)); };
  const TDateTime jour = EncodeDate(2024, 3, 5), autre = EncodeDate(2023, 12, 31), heure = EncodeTime(14, 5, 9, 0);
  const Variant N = Variant::Null();
  using TRangee = std::vector<Variant>;
  const TRangee premiere = {"A", "un", 12.5, montant(125000), Variant(int64_t{5}), true, date(jour), date(jour + heure)};
  std::vector<TRangee> rangees = {
      premiere,
      // The same dates again; signs, NULLs and a text in an older date spelling change the shape.
      {"B", "05-03-2024 14:05:09", -12.5, N, Variant(int64_t{-3}), false, date(jour), date(jour + heure)},
      {"C", "2024-03-05 14:05:09", 0.1 + 0.2, montant(-500), Variant(int64_t{0}), N, date(autre), N},
      // A real the template way does not take: the row goes the text way.
      {"D", "", 1e-5, montant(1), Variant(int64_t{7}), true, date(jour), date(autre + heure)},
      {"E", "deux", -0.0, montant(0), Variant(int64_t{1}), true, date(jour), date(jour + heure)},
      premiere,
  };
  // One column NULL after the other: more shapes than are kept, then the first one again.
  for (size_t k = 0; k < premiere.size(); ++k) {
    TRangee r = premiere;
    r[k] = N;
    rangees.push_back(r);
    r[(k + 3) % premiere.size()] = N;
    rangees.push_back(r);
  }
  rangees.push_back(premiere);
  const size_t structure = 6, fermeture = 9;
  for (size_t i = 0; i < rangees.size(); ++i) {
    SCOPED_TRACE(i);
    if (i == structure) Moteur->EnvoyerRequete("CREATE TABLE AUTRE (A INTEGER)");
    if (i == fermeture) Moteur->FermerConnexion();
    jeu.Append();
    const TValeursChamps& valeurs = rangees[i];
    Moteur->Ajouter(jeu, &valeurs);
    Moteur->ExecuterSQL(jeu, Moteur->ConstruireRequeteInsert(jeu, &valeurs), false, false, false, false);
    jeu.Cancel();
  }
  ASSERT_EQ(Lire("SELECT COUNT(*) FROM LIGNES"), std::vector<std::string>{std::to_string(2 * rangees.size())});
  std::string egaux;
  for (const auto& [nom, type] : champs)
    egaux += Format(" AND typeof(a.%s) = typeof(b.%s) AND a.%s IS b.%s", nom, nom, nom, nom);
  EXPECT_EQ(Lire("SELECT a.rowid FROM LIGNES a JOIN LIGNES b ON b.rowid = a.rowid + 1 WHERE a.rowid % 2 = 1 AND NOT (1" +
                 egaux + ")"),
            std::vector<std::string>{});
  EXPECT_EQ(Lire("SELECT L_CLE, L_TEXTE, L_REEL, L_ENTIER, L_DATE, L_HORO FROM LIGNES WHERE rowid IN (1, 3, 5)"),
            (std::vector<std::string>{"A|un|12.5|5|2024-03-05 00:00:00|2024-03-05 14:05:09",
                                      "B|05-03-2024 14:05:09|-12.5|-3|2024-03-05 00:00:00|2024-03-05 14:05:09",
                                      "C|2024-03-05 14:05:09|0.3|0|2023-12-31 00:00:00|<NULL>"}));
}

// The INSERTs of literals the callers write (ExecuterSQLInsert) that run as their template with the literals
// bound, with a dataset or without one (InsererSansDataSet), store, column by column, kind and value, what their
// text stores (the trace on sends them the text way), and give the same new numbers; the statements of other
// shapes go the text way and store alike, and are not taken without a dataset.
TEST_P(TMoteursCommunsTest, InsertionsDeLitterauxCommeLeurTexte) {
  EcrireBrut(Fichier, "CREATE TABLE SAISIES (S_ID INTEGER PRIMARY KEY, S_CODE INTEGER, S_DATE DATETIME, "
                      "S_MONTANT FLOAT, S_TEXTE TEXT, S_OUI BIT)");
  Base.AjouterStructureTable("SAISIES", "S_ID", 0, ftAutoInc, false, true);
  Base.AjouterStructureTable("SAISIES", "S_CODE", 0, ftInteger, true, false);
  struct TCas {
    const char* Requete;
    char Gabarit;  // taken by the template way: O on both engines, J or S on the Jet or SQLite one only, N on neither
  };
  const TCas requetes[] = {
      // The due date's and the analytic split's forms, and the other literals.
      {"INSERT INTO SAISIES (S_CODE, S_DATE, S_MONTANT, S_TEXTE) VALUES (12, DATESERIAL(2024, 3, 28), 1250.5, "
       "\"R\")", 'O'},
      {"INSERT INTO SAISIES (S_CODE, S_DATE, S_MONTANT, S_TEXTE) VALUES (-7, DATESERIAL(2024,12,1), -0.05, \"\")", 'O'},
      {"insert into [SAISIES] ([S_CODE],S_MONTANT , S_OUI) values ( 0 , 100 , TRUE )", 'O'},
      {"INSERT INTO SAISIES (S_DATE, S_OUI, S_TEXTE) VALUES (DATESERIAL(1899, 12, 30), False, "
       "\"l'arbre \"\"vert\"\"\")", 'S'},
      {"INSERT INTO SAISIES (S_DATE, S_TEXTE) VALUES (DATESERIAL(2024, 13, 1), \"05-03-2024 14:05:09\")", 'O'},
      {"INSERT INTO SAISIES (S_DATE, S_TEXTE) VALUES (DATESERIAL( 2024 , 2 , 30 ), \"a, b) (c\")", 'O'},
      {"INSERT INTO SAISIES (S_CODE, S_MONTANT, S_TEXTE) VALUES (NULL, 123456789.123456789, NULL)", 'O'},
      {"INSERT INTO SAISIES (S_TEXTE, S_DATE) VALUES ('l''arbre \"vert\"', '05-03-2024 14:05:09')", 'J'},
      // Forms left to the text: expressions, numbers the literal rules do not take, a time, two statements, a
      // line break.
      {"INSERT INTO SAISIES (S_DATE, S_TEXTE) VALUES (DATESERIAL(2024, 3, 5) + TIMESERIAL(14, 5, 9), \"x\" & \"y\")",
       'N'},
      {"INSERT INTO SAISIES (S_CODE, S_TEXTE) VALUES (1 + 2, \"C:\\\")", 'N'},
      {"INSERT INTO SAISIES (S_CODE, S_MONTANT) VALUES (1234567890123456789, 1E-5)", 'N'},
      {"INSERT INTO SAISIES (S_DATE) VALUES (TIMESERIAL(9, 30, 0))", 'N'},
      {"INSERT INTO SAISIES (S_CODE) VALUES (3);", 'N'},
      {"INSERT INTO SAISIES (S_CODE,\r\n S_TEXTE) VALUES (4, \"z\")", 'N'},
  };
  const auto lier = std::string(GetParam()) == ".MDB" ? &TKELMoteurJet::LitteralTexteLie
                                                      : &TKELMoteurSQLite::LitteralTexteLie;
  TJeuSQLite jeu("SAISIES", "TKELQuery");
  int32_t attendu = 0;
  for (const TCas& c : requetes) {
    const std::string requete = c.Requete;
    SCOPED_TRACE(requete);
    std::string gabarit;
    std::vector<TLiteConnection::TLitteral> litteraux;
    const bool modele = TKELMoteurSQLite::GabaritInsertTexte(requete, lier, gabarit, litteraux);
    EXPECT_EQ(modele, c.Gabarit == 'O' || c.Gabarit == (std::string(GetParam()) == ".MDB" ? 'J' : 'S'));
    const auto parTexte = [&] {
      KELLog::Activer();
      const int32_t texte = Moteur->ExecuterSQLInsert(jeu, requete, true);
      KELLog::Desactiver();
      EXPECT_EQ(texte, ++attendu);
    };
    EXPECT_EQ(Moteur->ExecuterSQLInsert(jeu, requete, true), ++attendu);
    parTexte();
    // Without a dataset: the template way again, or nothing written and the caller told to take a query.
    std::string table;
    int32_t code = 0;
    const bool sansJeu = Moteur->InsererSansDataSet(requete, true, table, code);
    EXPECT_EQ(sansJeu, modele);
    if (sansJeu) {
      EXPECT_EQ(table, "SAISIES");
      EXPECT_EQ(code, ++attendu);
      parTexte();
    }
  }
  ASSERT_EQ(Lire("SELECT COUNT(*) FROM SAISIES"), std::vector<std::string>{std::to_string(attendu)});
  std::string egaux;
  for (const char* c : {"S_CODE", "S_DATE", "S_MONTANT", "S_TEXTE", "S_OUI"})
    egaux += Format(" AND typeof(a.%s) = typeof(b.%s) AND a.%s IS b.%s", c, c, c, c);
  EXPECT_EQ(Lire("SELECT a.S_ID FROM SAISIES a JOIN SAISIES b ON b.S_ID = a.S_ID + 1 WHERE a.S_ID % 2 = 1 AND NOT (1" +
                 egaux + ")"),
            std::vector<std::string>{});
  EXPECT_EQ(Lire("SELECT S_CODE, S_DATE, S_MONTANT, S_TEXTE FROM SAISIES WHERE S_ID IN (1, 5, 13)"),
            (std::vector<std::string>{"12|2024-03-28 00:00:00|1250.5|R", "-7|2024-12-01 00:00:00|-0.05|",
                                      "<NULL>|0|<NULL>|l'arbre \"vert\""}));
}

// The same INSERTs given by their parts (InsererPartiesSansDataSet: the due dates' and analytic rows' way) store,
// column by column, what their text stores; a literal or a name the template way does not take leaves nothing
// written, for the caller to run the text.
TEST_P(TMoteursCommunsTest, InsertionsParPartiesCommeLeurTexte) {
  EcrireBrut(Fichier, "CREATE TABLE SAISIES (S_ID INTEGER PRIMARY KEY, S_CODE INTEGER, S_DATE DATETIME, "
                      "S_MONTANT FLOAT, S_TEXTE TEXT, S_OUI BIT)");
  Base.AjouterStructureTable("SAISIES", "S_ID", 0, ftAutoInc, false, true);
  Base.AjouterStructureTable("SAISIES", "S_CODE", 0, ftInteger, true, false);
  struct TCas {
    const char* Table;
    std::vector<const char*> Colonnes;
    std::vector<std::string> Litteraux;
    bool Pris;
  };
  const TCas cas[] = {
      {"SAISIES", {"S_CODE", "S_DATE", "S_MONTANT", "S_TEXTE"}, {"12", "DATESERIAL(2024, 3, 28)", "1250.5", "\"R\""}, true},
      {"SAISIES", {"S_CODE", "S_DATE", "S_MONTANT", "S_TEXTE"}, {"-7", " DATESERIAL(2024,12,1)", "-0.05 ", "\"\""}, true},
      {"[SAISIES]", {"[S_CODE]", "S_MONTANT", "S_OUI"}, {"0", "100", "TRUE"}, true},
      {"SAISIES", {"S_DATE", "S_TEXTE"}, {"NULL", "\"a, b) (c \"\"d\"\"\""}, true},
      // Left to the text: an expression, a line break in a text, a name the rewriting reads, a name with a blank.
      {"SAISIES", {"S_CODE", "S_TEXTE"}, {"1 + 2", "\"x\""}, false},
      {"SAISIES", {"S_CODE", "S_TEXTE"}, {"5", "\"a\r\nb\""}, false},
      {"SAISIES", {"S_CODE", "VALUES"}, {"6", "7"}, false},
      {"SAISIES", {"S_CODE", "S_TEXTE S_OUI"}, {"8", "\"y\""}, false},
  };
  TJeuSQLite jeu("SAISIES", "TKELQuery");
  int32_t attendu = 0;
  for (const TCas& c : cas) {
    std::string requete = std::string("INSERT INTO ") + c.Table + " (";
    for (size_t i = 0; i < c.Colonnes.size(); ++i) requete += (i > 0 ? ", " : "") + std::string(c.Colonnes[i]);
    requete += ") VALUES (";
    for (size_t i = 0; i < c.Litteraux.size(); ++i) requete += (i > 0 ? ", " : "") + c.Litteraux[i];
    requete += ")";
    SCOPED_TRACE(requete);
    int32_t code = 0;
    const bool pris = Moteur->InsererPartiesSansDataSet(c.Table, c.Colonnes, c.Litteraux, true, code);
    EXPECT_EQ(pris, c.Pris);
    if (!pris) {
      ASSERT_EQ(Lire("SELECT COUNT(*) FROM SAISIES"), std::vector<std::string>{std::to_string(attendu)});
      continue;
    }
    EXPECT_EQ(code, ++attendu);
    KELLog::Activer();
    EXPECT_EQ(Moteur->ExecuterSQLInsert(jeu, requete, true), ++attendu);
    KELLog::Desactiver();
  }
  ASSERT_EQ(attendu, 8);
  std::string egaux;
  for (const char* c : {"S_CODE", "S_DATE", "S_MONTANT", "S_TEXTE", "S_OUI"})
    egaux += Format(" AND typeof(a.%s) = typeof(b.%s) AND a.%s IS b.%s", c, c, c, c);
  EXPECT_EQ(Lire("SELECT a.S_ID FROM SAISIES a JOIN SAISIES b ON b.S_ID = a.S_ID + 1 WHERE a.S_ID % 2 = 1 AND NOT (1" +
                 egaux + ")"),
            std::vector<std::string>{});
  EXPECT_EQ(Lire("SELECT S_CODE, S_DATE, S_MONTANT, S_TEXTE FROM SAISIES WHERE S_ID IN (1, 3, 7)"),
            (std::vector<std::string>{"12|2024-03-28 00:00:00|1250.5|R", "-7|2024-12-01 00:00:00|-0.05|",
                                      "<NULL>|<NULL>|<NULL>|a, b) (c \"d\""}));
}

// The same INSERTs given by their values (InsererValeursSansDataSet: a text, an integer, the digits of a number,
// a literal) store, column by column, what the text of their literals stores; a value the template way does not
// take leaves nothing written.
TEST_P(TMoteursCommunsTest, InsertionsParValeursCommeLeurTexte) {
  EcrireBrut(Fichier, "CREATE TABLE SAISIES (S_ID INTEGER PRIMARY KEY, S_CODE INTEGER, S_DATE DATETIME, "
                      "S_MONTANT FLOAT, S_TEXTE TEXT, S_OUI BIT)");
  Base.AjouterStructureTable("SAISIES", "S_ID", 0, ftAutoInc, false, true);
  Base.AjouterStructureTable("SAISIES", "S_CODE", 0, ftInteger, true, false);
  using TSorte = TKELDAL::TValeurInsertion::TSorte;
  const auto v = [](TSorte Sorte, const std::string& Texte, int64_t Entier = 0) {
    return TKELDAL::TValeurInsertion{Sorte, Entier, Texte, {}};
  };
  const std::vector<const char*> colonnes = {"S_CODE", "S_DATE", "S_MONTANT", "S_TEXTE"};
  struct TCas {
    std::vector<TKELDAL::TValeurInsertion> Valeurs;
    bool Pris;
  };
  const bool jet = std::string(GetParam()) == ".MDB";
  const TCas cas[] = {
      {{v(TSorte::Entier, "", 12), v(TSorte::Litteral, "DATESERIAL(2024, 3, 28)"), v(TSorte::Nombre, "1250.5"),
        v(TSorte::Texte, "R")}, true},
      {{v(TSorte::Entier, "", -7), v(TSorte::Litteral, "DATESERIAL(2024, 2, 30)"), v(TSorte::Nombre, "-100"),
        v(TSorte::Texte, "l'a \"b\", c)")}, true},
      {{v(TSorte::Entier, "", 2), v(TSorte::Litteral, "DATESERIAL(1, 1, 1)"), v(TSorte::Nombre, "0"),
        v(TSorte::Texte, "a")}, true},
      {{v(TSorte::Entier, "", 3), v(TSorte::Litteral, "DATESERIAL( 2024 ,13, 0 )"), v(TSorte::Nombre, "1.10"),
        v(TSorte::Texte, "b")}, true},
      // A text that reads as a date and time is stored in the one form the storage step gives it.
      {{v(TSorte::Null, ""), v(TSorte::Null, ""), v(TSorte::Nombre, "0.0001"), v(TSorte::Texte, "05-03-2024 14:05:09")},
       true},
      // Jet's zero day goes the text way on Jet only.
      {{v(TSorte::Entier, "", 0), v(TSorte::Litteral, "DATESERIAL(1899, 12, 30)"), v(TSorte::Nombre, "3"),
        v(TSorte::Texte, "")}, !jet},
      // Left to the text: a line break or a backslash in a text, digits the rules do not take, a literal with
      // blanks around it or an expression.
      {{v(TSorte::Entier, "", 1), v(TSorte::Null, ""), v(TSorte::Nombre, "1"), v(TSorte::Texte, "a\r\nb")}, false},
      {{v(TSorte::Entier, "", 1), v(TSorte::Null, ""), v(TSorte::Nombre, "1"), v(TSorte::Texte, "C:\\")}, false},
      {{v(TSorte::Entier, "", 1), v(TSorte::Null, ""), v(TSorte::Nombre, "1E-5"), v(TSorte::Texte, "x")}, false},
      {{v(TSorte::Entier, "", 1), v(TSorte::Litteral, " DATESERIAL(2024, 1, 1)"), v(TSorte::Nombre, "1"),
        v(TSorte::Texte, "x")}, false},
      {{v(TSorte::Entier, "", 1), v(TSorte::Litteral, "DATESERIAL(2024, 1, 1) + 1"), v(TSorte::Nombre, "1"),
        v(TSorte::Texte, "x")}, false},
  };
  TJeuSQLite jeu("SAISIES", "TKELQuery");
  int32_t attendu = 0;
  for (const TCas& c : cas) {
    std::string requete = "INSERT INTO SAISIES (S_CODE, S_DATE, S_MONTANT, S_TEXTE) VALUES (";
    for (size_t i = 0; i < c.Valeurs.size(); ++i) {
      const TKELDAL::TValeurInsertion& valeur = c.Valeurs[i];
      requete += i > 0 ? ", " : "";
      switch (valeur.Sorte) {
        case TSorte::Null: requete += "NULL"; break;
        case TSorte::Entier: requete += std::to_string(valeur.Entier); break;
        case TSorte::Texte: requete += Moteur->LitteralTexteColonne(valeur.Texte, KELValSQLJet::Instance().Texte(valeur.Texte)); break;
        default: requete += valeur.Texte;
      }
    }
    requete += ")";
    SCOPED_TRACE(requete);
    int32_t code = 0;
    const bool pris = Moteur->InsererValeursSansDataSet("SAISIES", colonnes, c.Valeurs, true, code);
    EXPECT_EQ(pris, c.Pris);
    if (!pris) {
      ASSERT_EQ(Lire("SELECT COUNT(*) FROM SAISIES"), std::vector<std::string>{std::to_string(attendu)});
      continue;
    }
    EXPECT_EQ(code, ++attendu);
    KELLog::Activer();
    EXPECT_EQ(Moteur->ExecuterSQLInsert(jeu, requete, true), ++attendu);
    KELLog::Desactiver();
  }
  ASSERT_EQ(attendu, jet ? 10 : 12);
  std::string egaux;
  for (const char* c : {"S_CODE", "S_DATE", "S_MONTANT", "S_TEXTE", "S_OUI"})
    egaux += Format(" AND typeof(a.%s) = typeof(b.%s) AND a.%s IS b.%s", c, c, c, c);
  EXPECT_EQ(Lire("SELECT a.S_ID FROM SAISIES a JOIN SAISIES b ON b.S_ID = a.S_ID + 1 WHERE a.S_ID % 2 = 1 AND NOT (1" +
                 egaux + ")"),
            std::vector<std::string>{});
  EXPECT_EQ(Lire("SELECT S_CODE, S_DATE, S_MONTANT, typeof(S_MONTANT), S_TEXTE FROM SAISIES WHERE S_ID IN (1, 3, 5)"),
            (std::vector<std::string>{"12|2024-03-28 00:00:00|1250.5|real|R",
                                      Lire("SELECT S_CODE, S_DATE, S_MONTANT, typeof(S_MONTANT), S_TEXTE FROM SAISIES "
                                           "WHERE S_ID = 4")[0],
                                      "2|0001-01-01 00:00:00|0.0|real|a"}));
  EXPECT_EQ(Lire("SELECT S_CODE, S_DATE, S_MONTANT, typeof(S_MONTANT), S_TEXTE FROM SAISIES WHERE S_ID = 9"),
            std::vector<std::string>{"<NULL>|<NULL>|0.0001|real|05-03-2024 14:05:09"});
  EXPECT_EQ(Lire("SELECT S_CODE, S_MONTANT, S_TEXTE FROM SAISIES WHERE S_ID = 3"),
            std::vector<std::string>{"-7|-100.0|l'a \"b\", c)"});
}

// A row written without a dataset inside a store transaction is undone with its level, and the datasets and the
// record cache of its table no longer show it, as for a row written by its statement's text.
TEST_P(TMoteursCommunsTest, InsertionSansDataSetAnnuleeAvecSonNiveau) {
  AjouterComptes();
  TKELTable compte;
  compte.SetDatabaseName("COMPTA");
  compte.SetTableName("COMPTE");
  compte.Open();
  ASSERT_EQ(compte.RecordCount(), 3);
  const std::vector<const char*> colonnes = {"CPT_CODE", "CPT_LIB"};
  {
    TTransactionEcriture t(Base);
    ASSERT_TRUE(t.Ouverte());
    int32_t code = 0;
    ASSERT_TRUE(Moteur->InsererValeursSansDataSet(
        "COMPTE", colonnes, {KELBdd::ValeurTexte("4099"), KELBdd::ValeurTexte("Tiers")}, false, code));
    ASSERT_TRUE(Moteur->InsererPartiesSansDataSet("COMPTE", colonnes, {"\"4098\"", "\"Tiers\""}, false, code));
    // An INSERT's text run through a query binds its literals the same way.
    KELBdd::ExecuterSQLInsert("COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES (\"4097\", \"Tiers\")", false);
    compte.Refresh();
    EXPECT_EQ(compte.RecordCount(), 6);
  }
  EXPECT_EQ(Lire("SELECT COUNT(*) FROM COMPTE"), std::vector<std::string>{"3"});
  EXPECT_EQ(compte.RecordCount(), 3);
  TKELTable autre;
  autre.SetDatabaseName("COMPTA");
  autre.SetTableName("COMPTE");
  autre.Open();
  EXPECT_EQ(autre.RecordCount(), 3);
  // A text holding a colon goes through a query, whose INSERT the engine binds in its turn.
  for (const char* texte : {"INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES ('4096', 'Tiers : 10:05')",
                            "INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES (\"4096\", \"Tiers : 10:05\")"}) {
    {
      TTransactionEcriture t(Base);
      KELBdd::ExecuterSQLInsert("COMPTA", texte, false);
      compte.Refresh();
      EXPECT_EQ(compte.RecordCount(), 4) << texte;
    }
    EXPECT_EQ(Lire("SELECT COUNT(*) FROM COMPTE"), std::vector<std::string>{"3"}) << texte;
    EXPECT_EQ(compte.RecordCount(), 3) << texte;
  }
}

TEST_P(TMoteursCommunsTest, FichierCompletALaFermeture) {
  AjouterComptes();
  Base.Close();
  EXPECT_FALSE(Existe(Fichier + "-wal"));
  EXPECT_FALSE(Existe(TVerrouLdb::NomFichier(Fichier)));
  const std::string sortie = OutilSqlite3(Fichier, "SELECT COUNT(*) FROM COMPTE;");
  if (sortie != "<absent>") {
    EXPECT_EQ(sortie, "3\n");
  }
}

}  // namespace
}  // namespace kel

namespace kel {
namespace {

// An aggregate over no row, or over nulls only, is null; read as a number it is 0 on both file engines, as
// the server engines give it a numeric kind. Read as text it is empty and it stays null.
TEST_P(TMoteursCommunsTest, AgregatSansLigneLuCommeZero) {
  AjouterComptes();
  auto q = KELBdd::CreerRequete("COMPTA", "SELECT SUM(ECR_MONTANT) AS S, MAX(ECR_ID) AS M, COUNT(*) AS N FROM ECRITURE "
                                          "WHERE ECR_ID = 99");
  ASSERT_FALSE(q->Eof());
  EXPECT_TRUE(q->FieldByName("S").IsNull());
  EXPECT_EQ(q->FieldByName("S").AsCurrency(), Currency());
  EXPECT_EQ(q->FieldByName("S").AsFloat(), 0.0);
  EXPECT_EQ(q->FieldByName("S").AsString(), "");
  EXPECT_EQ(q->FieldByName("M").AsInteger(), 0);
  EXPECT_EQ(q->FieldByName("N").AsInteger(), 0);
  auto n = KELBdd::CreerRequete("COMPTA", "SELECT MAX(CPT_NOTE) AS NOTE, SUM(CPT_ACTIF) AS ACTIFS FROM COMPTE WHERE CPT_CODE = '512'");
  EXPECT_EQ(n->FieldByName("NOTE").AsCurrency(), Currency());
  EXPECT_EQ(n->FieldByName("ACTIFS").AsInteger(), 0);
}

}  // namespace
}  // namespace kel

namespace kel {
namespace {

// A temporary table dropped by its alias answers whether it was dropped: a table that is not there answers
// false, as a drop that fails does, and writes no error into the report.
TEST_P(TMoteursCommunsTest, DestructionDUneTableTemporaireAbsente) {
  KELLog::CreerFichierLog(Repertoire.Chemin(), "rapport.rpt");
  // The report channel belongs to the process: the tests that follow find none, not a file gone with this
  // test's folder.
  struct TFinRapport {
    ~TFinRapport() { KELLog::Finaliser(); }
  } finRapport;
  const std::string rapport = Repertoire.Chemin() + "/rapport.rpt";
  const auto lire = [&] { return std::filesystem::exists(rapport) ? KELFichier::LireFichier(rapport) : std::string(); };
  const std::string avant = lire();
  KELBdd::ExecuterSQL(Base, "CREATE TABLE TMP_LISTE (A INTEGER)");
  EXPECT_TRUE(KELBdd::DetruireTableTemp("COMPTA", "TMP_LISTE"));
  EXPECT_FALSE(KELBdd::ExisteTable("COMPTA", "TMP_LISTE"));
  EXPECT_FALSE(KELBdd::DetruireTableTemp("COMPTA", "TMP_LISTE"));
  EXPECT_FALSE(KELBdd::DetruireTableTemp("COMPTA", "TMP_JAMAIS_CREEE"));
  EXPECT_EQ(lire(), avant);
}

}  // namespace
}  // namespace kel
