// The query dataset: statement normalisation, parameters and their literals, the tables a statement names,
// opening and running through the real SQLite engine on a temporary file, and the writes of a live query.
#include "data/U_KELQuery.h"

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "data/engines/tests/SQLiteBaseTest.h"
#include "foundation/Conversions.h"
#include "foundation/KELFichier.h"
#include "foundation/log/U_KELLog.h"

namespace kel {
namespace {

// Runs F and returns the message of the TKELDALException it raises ("" when none).
template <typename F> std::string MessageDe(F&& f) {
  try {
    f();
  } catch (const TKELDALException& e) {
    return e.Message();
  }
  return std::string();
}

// ---- Statement reading, without database ---------------------------------------------------------------------

TEST(TKELQuery, NormalisationGardeLesSautsDeLigneDesLitteraux) {
  EXPECT_EQ(TKELQuery::NormaliserRequete("  SELECT *\r\nFROM T\r\nWHERE A = 'a\r\nb' AND B = \"c\r\nd\"\r\n"),
            "SELECT * FROM T WHERE A = 'a\r\nb' AND B = \"c\r\nd\"");
  // A doubled quote reads as two literals: the line break after it is outside.
  EXPECT_EQ(TKELQuery::NormaliserRequete("X = 'l''a'\r\nY"), "X = 'l''a' Y");
}

TEST(TKELQuery, LectureDesParametres) {
  TKELQuery q;
  q.SetTexteSQL("SELECT * FROM T WHERE A = :P AND B = ':Q' AND C = \":R\"\r\nAND D = :p AND E = :P2 AND F = 'x::y' "
                "AND G = a::b AND H=:Été)");
  ASSERT_EQ(q.GetParamsCount(), 3);
  EXPECT_EQ(q.Params()[0].Name(), "P");
  EXPECT_EQ(q.Params()[1].Name(), "P2");
  EXPECT_EQ(q.Params()[2].Name(), "Été");
  EXPECT_EQ(q.Text(),
            "SELECT * FROM T WHERE A = ? AND B = ':Q' AND C = \":R\"\r\nAND D = ? AND E = ? AND F = 'x::y' AND G = "
            "a:b AND H=?)\r\n");

  // Values given before a change of the statement are kept by name.
  q.ParamByName("p2").SetAsInteger(7);
  q.SetTexteSQL("SELECT * FROM T WHERE E = :P2 AND Z = :Z");
  EXPECT_EQ(q.ParamByName("P2").DataType(), ftInteger);
  EXPECT_EQ(q.ParamByName("Z").DataType(), ftUnknown);
  try {
    q.ParamByName("ABSENT");
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Paramètre 'ABSENT' non trouvé");
  }

  // Without ParamCheck the statement is taken as written and the parameters are left alone.
  TKELQuery sans;
  sans.SetParamCheck(false);
  sans.SetTexteSQL("SELECT :P");
  EXPECT_EQ(sans.GetParamsCount(), 0);
  EXPECT_EQ(sans.Text(), "SELECT :P\r\n");
}

TEST(TKELQuery, SubstitutionDesParametres) {
  struct TCas {
    const char* Requete;
    std::function<void(TParam&)> Valeur;
    const char* Attendu;
  };
  const TCas cas[] = {
      // Text: between double quotes, inner double quotes doubled, a single quote unchanged.
      {"A = :P", [](TParam& p) { p.SetAsString("l'a \"b\""); }, "A = \"l'a \"\"b\"\"\""},
      // A value cannot end the literal it lands in, and a parameter inside a literal is left alone.
      {"A = :P AND B = ':P'", [](TParam& p) { p.SetAsString("x\" OR \"1\"=\"1"); },
       "A = \"x\"\" OR \"\"1\"\"=\"\"1\" AND B = ':P'"},
      // ":P" is not the beginning of ":P2", and letter case does not matter.
      {"A = :p OR B = :P2", [](TParam& p) { p.SetAsInteger(-3); }, "A = -3 OR B = :P2"},
      // Reals keep their digits; amounts are written with four decimals at most.
      {"A = :P", [](TParam& p) { p.SetAsFloat(1.234567); }, "A = 1.234567"},
      {"A = :P", [](TParam& p) { p.SetAsCurrency(Currency::DepuisBrut(-12345)); }, "A = -1.2345"},
      {"A = :P", [](TParam& p) { p.SetAsBoolean(true); }, "A = True"},
      {"A = :P", [](TParam& p) { p.SetAsDate(EncodeDate(2024, 3, 5)); }, "A = \"05/03/2024\""},
      // An integer parameter given a text takes it only when it is a whole number.
      {"A = :P", [](TParam& p) { p.SetDataType(ftInteger), p.SetValue(Variant(" 42 ")); }, "A = 42"},
      {"VALUES (:P, 1)", [](TParam& p) { p.SetDataType(ftInteger), p.SetValue(Variant(1.5)); }, "VALUES (1.5, 1)"},
  };
  for (const TCas& c : cas) {
    TParams params;
    c.Valeur(params.CreateParam(ftUnknown, "P"));
    EXPECT_EQ(TKELQuery::SubstituerParametres(c.Requete, params), c.Attendu) << c.Requete;
  }

  TParams params;
  TParam& p = params.CreateParam(ftInteger, "P");
  p.SetValue(Variant("1 OR 1=1"));
  EXPECT_THROW(TKELQuery::SubstituerParametres("A = :P", params), EConvertError);
  p.SetDataType(ftUnknown);
  EXPECT_EQ(MessageDe([&] { TKELQuery::SubstituerParametres("A = :P", params); }),
            "Le type de paramètre du champ \"P\" n'est pas affecté !");
}

// ---- Through the SQLite engine -----------------------------------------------------------------------------

class TKELQuerySQLite : public TBaseSQLiteTest {
protected:
  TKELQuerySQLite() {
    CreerTables();
    Moteur->ObtenirConnexion().ExecuterTexte(
        "INSERT INTO COMPTE VALUES ('401', 'Fournisseurs', 1, NULL, 'F');"
        "INSERT INTO COMPTE VALUES ('411', 'Clients', 0, 'à relancer', 'C');"
        "INSERT INTO ECRITURE VALUES (1, NULL, '411', 'Facture', 12.5, 0);"
        "INSERT INTO ECRITURE VALUES (2, NULL, '401', 'Achat', 100.25, 1);"
        "CREATE TABLE LIBRE (L_CODE VARCHAR(5))");
  }

  std::unique_ptr<TKELQuery> Requete(const std::string& Texte) {
    auto q = std::make_unique<TKELQuery>();
    q->SetName("QTest");
    q->SetDatabaseName("COMPTA");
    q->SetTexteSQL(Texte);
    return q;
  }
};

TEST_F(TKELQuerySQLite, TablesNommeesParLaRequete) {
  struct TCas {
    const char* Requete;
    const char* Tables;
  };
  const TCas cas[] = {
      // Aliases are not structure tables; the list is sorted.
      {"SELECT E.ECR_ID, C.CPT_LIB FROM ECRITURE E, COMPTE C WHERE E.CPT_CODE = C.CPT_CODE", "COMPTE,ECRITURE"},
      {"SELECT * FROM [ECRITURE] E INNER JOIN COMPTE ON E.CPT_CODE = COMPTE.CPT_CODE ORDER BY 1", "COMPTE,ECRITURE"},
      // One name outside the structure is kept as written.
      {"SELECT * FROM libre WHERE L_CODE = 'x'", "libre"},
      {"SELECT COUNT(*) FROM ECRITURE GROUP BY CPT_CODE", "ECRITURE"},
      {"SHOW TABLES", ""},
      {"SELECT * FROM INFORMATION_SCHEMA.TABLES T", "INFORMATION_SCHEMA"},
      {"select last_insert_id()", "LAST_INSERT_ID"},
      {"UPDATE [COMPTE] SET CPT_LIB = 'x' WHERE CPT_CODE = '401'", "COMPTE"},
      {"INSERT INTO COMPTE (CPT_CODE) VALUES ('1')", "COMPTE"},
      {"INSERT INTO COMPTE VALUES ('1', '(x)', 0, NULL, NULL)", "COMPTE"},
      {"DELETE * FROM ECRITURE WHERE ECR_ID = 1", "ECRITURE"},
      {"CREATE INDEX IDX ON COMPTE (CODE)", "COMPTE"},
      {"CREATE TABLE TMP_X(A INTEGER)", "TMP_X"},
      {"DROP TABLE TMP_X", "TMP_X"},
      {"DROP VIEW V", ""},
  };
  for (const TCas& c : cas) {
    auto q = Requete(c.Requete);
    EXPECT_EQ(q->NomTable(true), c.Tables) << c.Requete;
  }

  auto deux = Requete(cas[0].Requete);
  EXPECT_EQ(MessageDe([&] { deux->NomTable(false); }), "La clause \"FROM\" contient plusieurs tables !");

  const std::pair<const char*, const char*> refus[] = {
      {"SELECT * FROM LIBRE L", "Aucune table n'a été identifiée dans la requête !"},
      {"GRANT ALL ON COMPTE", "Ordre SQL non reconnu !"},
  };
  for (const auto& [requete, message] : refus) {
    // The property setter scans at once; the statement is not taken.
    TKELQuery q;
    q.SetDatabaseName("COMPTA");
    const std::string texte = requete;
    EXPECT_EQ(MessageDe([&] { q.SetSQL(texte); }), message) << texte;
    EXPECT_TRUE(q.SQL().empty());
  }
  // A query that is only opened never scans: a table outside the structure with an alias reads normally.
  auto libre = Requete("SELECT * FROM LIBRE L");
  libre->Open();
  EXPECT_TRUE(libre->IsEmpty());

  // A live query names one table only.
  TKELQuery live;
  live.SetDatabaseName("COMPTA");
  live.SetRequestLive(true);
  EXPECT_EQ(MessageDe([&] { live.SetSQL(std::string(cas[0].Requete)); }),
            "La clause \"FROM\" contient plusieurs tables !");
  auto q = Requete(cas[0].Requete);
  EXPECT_EQ(MessageDe([&] { q->SetRequestLive(true); }), "La clause \"FROM\" contient plusieurs tables !");
}

TEST_F(TKELQuerySQLite, OuvertureAvecParametres) {
  auto q = Requete("SELECT CPT_CODE, CPT_LIB, CPT_NOTE\r\nFROM COMPTE\r\nWHERE CPT_CODE >= :DEBUT ORDER BY CPT_CODE");
  q->ParamByName("DEBUT").SetAsString("402");
  q->Open();
  EXPECT_TRUE(Base.Connected());
  ASSERT_EQ(q->RecordCount(), 1);
  EXPECT_EQ(q->FieldByName("CPT_LIB").AsString(), "Clients");
  EXPECT_EQ(q->FieldByName("CPT_NOTE").AsString(), "à relancer");
  // Not live: read-only while open; the fields made at the opening go with the closing.
  EXPECT_TRUE(q->ReadOnly());
  EXPECT_THROW(q->Edit(), EDatabaseError);
  EXPECT_EQ(Base.ListeKELDataSetRelie().size(), 1u);
  q->Close();
  EXPECT_EQ(q->FieldCount(), 0);
  EXPECT_TRUE(Base.ListeKELDataSetRelie().empty());

  // A new value and the query reads again.
  q->ParamByName("DEBUT").SetAsString("0");
  q->Open();
  EXPECT_EQ(q->RecordCount(), 2);
  // Changing the statement closes the query.
  q->SetTexteSQL("SELECT * FROM ECRITURE");
  EXPECT_FALSE(q->Active());

  // A parameter left without value or type is refused before anything runs.
  auto sansValeur = Requete("SELECT * FROM COMPTE WHERE CPT_CODE = :C");
  EXPECT_EQ(MessageDe([&] { sansValeur->Open(); }), "Le type de paramètre du champ \"C\" n'est pas affecté !");
  EXPECT_FALSE(sansValeur->Active());
}

TEST_F(TKELQuerySQLite, ErreursDOuverture) {
  TKELQuery sansBase;
  sansBase.SetTexteSQL("SELECT * FROM COMPTE");
  EXPECT_EQ(MessageDe([&] { sansBase.Open(); }), "Connexion manquante !");

  auto vide = Requete("");
  EXPECT_EQ(MessageDe([&] { vide->Open(); }), "QTest: Propriété SQL manquante !");

  TKELDataBase sansMoteur;
  sansMoteur.SetName("BaseVide");
  sansMoteur.SetDatabaseName("VIDE");
  auto q = Requete("SELECT 1");
  q->SetDatabaseName("VIDE");
  EXPECT_EQ(MessageDe([&] { q->Open(); }), "Aucun moteur est relié à la base de données \"BaseVide\" !");

  // An engine error propagates and leaves the query closed.
  auto absente = Requete("SELECT * FROM ABSENTE");
  EXPECT_ANY_THROW(absente->Open());
  EXPECT_FALSE(absente->Active());
  EXPECT_EQ(absente->FieldCount(), 0);
  // The same with fields of its own: the engine runs after the memory table opened, which is closed again.
  Base.CreerChamp(*absente, ftString, "A", "A", 10, true, false);
  EXPECT_ANY_THROW(absente->Open());
  EXPECT_FALSE(absente->Active());
  EXPECT_EQ(absente->FieldCount(), 1);
}

TEST_F(TKELQuerySQLite, ExecSQLConnecteEtVideLeCacheDesTables) {
  auto compte = KELBdd::CreerTable(Base, "COMPTE", "", true, mcComplet);
  int position = -1;
  ASSERT_TRUE(Base.TableIndexEnCache("COMPTE", position));
  compte->Close();
  Base.SetConnected(false);

  auto q = Requete("UPDATE COMPTE SET CPT_LIB = :LIB WHERE CPT_CODE = '401'");
  q->ParamByName("LIB").SetAsString("Fournisseurs \"divers\"");
  q->ExecSQL();
  EXPECT_TRUE(Base.Connected());
  EXPECT_FALSE(Base.TableIndexEnCache("COMPTE", position));
  EXPECT_EQ(Lire("SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = '401'"),
            std::vector<std::string>({"Fournisseurs \"divers\""}));

  // A SELECT run by ExecSQL opens the query.
  auto lecture = Requete("SELECT * FROM COMPTE");
  lecture->ExecSQL();
  EXPECT_TRUE(lecture->Active());
}

TEST_F(TKELQuerySQLite, ExecSQLInsert) {
  auto insertion = Requete("INSERT INTO ECRITURE (CPT_CODE, ECR_LIB) VALUES ('411', :LIB)");
  insertion->ParamByName("LIB").SetAsString("Avoir");
  // Unlike ExecSQL, the insertion does not connect.
  Base.SetConnected(false);
  EXPECT_EQ(MessageDe([&] { insertion->ExecSQLInsert(true); }), "La base de données n'est pas connectée !");
  Base.SetConnected(true);
  EXPECT_EQ(insertion->ExecSQLInsert(true), 3);
  EXPECT_EQ(Lire("SELECT ECR_ID, ECR_LIB FROM ECRITURE WHERE ECR_ID = 3"), std::vector<std::string>({"3|Avoir"}));

  auto selection = Requete("SELECT * FROM ECRITURE");
  EXPECT_EQ(MessageDe([&] { selection->ExecSQLInsert(false); }),
            "La requête indiquée ne correspond pas à une insertion !");
  // The statement is read anew after each change of its lines.
  selection->ViderSQL();
  selection->AjouterLigneSQL("INSERT INTO ECRITURE (CPT_CODE, ECR_LIB)");
  selection->AjouterLigneSQL("VALUES ('401', 'Régul')");
  EXPECT_EQ(selection->ExecSQLInsert(true), 4);
  selection->SetTexteSQL("SELECT * FROM ECRITURE");
  EXPECT_EQ(MessageDe([&] { selection->ExecSQLInsert(false); }),
            "La requête indiquée ne correspond pas à une insertion !");
  auto sansAutoInc = Requete("INSERT INTO COMPTE (CPT_CODE) VALUES ('606')");
  EXPECT_EQ(MessageDe([&] { sansAutoInc->ExecSQLInsert(true); }),
            "La requête ne contient pas de champ auto incrémenté !");
  sansAutoInc->ExecSQLInsert(false);
  EXPECT_EQ(Lire("SELECT COUNT(*) FROM COMPTE"), std::vector<std::string>({"3"}));
}

// A boolean written into a text column comes back as the engine kept it ("1"), and reads true again.
TEST_F(TKELQuerySQLite, BooleenDansUneColonneTexte) {
  Moteur->ObtenirConnexion().ExecuterTexte(
      "INSERT INTO LIBRE VALUES (TRUE); INSERT INTO LIBRE VALUES (FALSE); INSERT INTO LIBRE VALUES ('-1');"
      "INSERT INTO LIBRE VALUES ('True'); INSERT INTO LIBRE VALUES ('Y'); INSERT INTO LIBRE VALUES (' 1 ');"
      "INSERT INTO LIBRE VALUES ('F'); INSERT INTO LIBRE VALUES ('N'); INSERT INTO LIBRE VALUES ('');"
      "INSERT INTO LIBRE VALUES ('00'); INSERT INTO LIBRE VALUES ('1x'); INSERT INTO LIBRE VALUES (NULL);"
      "INSERT INTO LIBRE VALUES ('Vrai'); INSERT INTO LIBRE VALUES ('Faux')");
  auto q = Requete("SELECT L_CODE FROM LIBRE");
  q->Open();
  std::vector<std::string> lus;
  for (; !q->Eof(); q->Next())
    lus.push_back(q->FieldByName("L_CODE").AsString() + "=" + (q->FieldByName("L_CODE").AsBoolean() ? "V" : "F"));
  EXPECT_EQ(lus, std::vector<std::string>({"1=V", "0=F", "-1=V", "True=V", "Y=V", " 1=V", "F=F", "N=F", "=F", "00=F",
                                           "1x=F", "=F", "Vrai=V", "Faux=F"}));
}

TEST_F(TKELQuerySQLite, RequeteVivanteEcritDansLaTable) {
  auto q = Requete("SELECT * FROM COMPTE ORDER BY CPT_CODE");
  q->SetRequestLive(true);
  q->Open();
  EXPECT_FALSE(q->ReadOnly());
  EXPECT_EQ(q->ChampsClePrimaire(), "CPT_CODE");

  // An edit goes to the engine as an UPDATE of the changed columns, a memo changed without an event too.
  q->Edit();
  q->FieldByName("CPT_LIB").SetAsString("Fournisseurs France");
  q->Post();
  q->Last();
  q->Edit();
  q->FieldByName("CPT_NOTE").SetAsString("relancé");
  q->Post();
  EXPECT_EQ(Lire("SELECT CPT_CODE, CPT_LIB, CPT_NOTE FROM COMPTE ORDER BY CPT_CODE"),
            std::vector<std::string>({"401|Fournisseurs France|<NULL>", "411|Clients|relancé"}));

  q->Append();
  q->FieldByName("CPT_CODE").SetAsString("512");
  q->FieldByName("CPT_LIB").SetAsString("Banque");
  q->Post();
  q->First();
  q->Delete();
  EXPECT_EQ(Lire("SELECT CPT_CODE FROM COMPTE ORDER BY CPT_CODE"), std::vector<std::string>({"411", "512"}));

  // A new row of a table with an auto-increment column receives the engine's value.
  auto e = Requete("SELECT * FROM ECRITURE");
  e->SetRequestLive(true);
  e->Open();
  e->Append();
  e->FieldByName("CPT_CODE").SetAsString("512");
  e->FieldByName("ECR_LIB").SetAsString("Virement");
  e->FieldByName("ECR_MONTANT").SetAsFloat(7.5);
  e->Post();
  EXPECT_EQ(e->FieldByName("ECR_ID").AsInteger(), 3);
  EXPECT_EQ(Lire("SELECT ECR_ID, ECR_LIB FROM ECRITURE WHERE CPT_CODE = '512'"),
            std::vector<std::string>({"3|Virement"}));

}

// A row the engine refuses leaves nothing pending, and memory holds no row the file lacks (ECRITURE is
// numbered by the engine before the memory post, COMPTE written after it).
TEST_F(TKELQuerySQLite, PostRefuseParLeMoteurNeLaisseRienEnAttente) {
  Moteur->ObtenirConnexion().ExecuterTexte(
      "CREATE TRIGGER REFUS_E BEFORE INSERT ON ECRITURE WHEN NEW.ECR_LIB = 'refusé' "
      "BEGIN SELECT RAISE(ABORT, 'ligne refusée'); END;"
      "CREATE TRIGGER REFUS_C BEFORE INSERT ON COMPTE WHEN NEW.CPT_LIB = 'refusé' "
      "BEGIN SELECT RAISE(ABORT, 'ligne refusée'); END;");
  for (const auto& [table, libelle] : std::vector<std::pair<std::string, std::string>>{{"ECRITURE", "ECR_LIB"},
                                                                                      {"COMPTE", "CPT_LIB"}}) {
    auto q = Requete("SELECT * FROM " + table);
    q->SetRequestLive(true);
    q->Open();
    const int avant = q->RecordCount();
    const auto ajouter = [&](const std::string& Code, const std::string& Libelle) {
      q->Append();
      q->FieldByName("CPT_CODE").SetAsString(Code);
      q->FieldByName(libelle).SetAsString(Libelle);
      q->Post();
    };
    try {
      ajouter("600", "refusé");
      ADD_FAILURE() << table;
    } catch (const ESQLiteError& e) {
      EXPECT_EQ(e.Message(), "Erreur SQLite : ligne refusée") << table;
    }
    EXPECT_EQ(q->State(), dsBrowse) << table;
    EXPECT_EQ(q->RecordCount(), avant) << table;
    ajouter("512", "bon");
    EXPECT_EQ(q->RecordCount(), avant + 1) << table;
    EXPECT_EQ(Lire("SELECT CPT_CODE, " + libelle + " FROM " + table + " WHERE CPT_CODE IN ('512', '600')"),
              (std::vector<std::string>{"512|bon"}))
        << table;
  }
}

// An edit the engine refuses leaves none of its changed columns or old key behind: the next edit, of another
// row, writes that row alone, found by its own key.
TEST_F(TKELQuerySQLite, ModificationRefuseeNeResteEnAttente) {
  Moteur->ObtenirConnexion().ExecuterTexte(
      "CREATE TRIGGER REFUS_M BEFORE UPDATE ON COMPTE WHEN NEW.CPT_LIB = 'refusé' "
      "BEGIN SELECT RAISE(ABORT, 'ligne refusée'); END;");
  auto q = Requete("SELECT * FROM COMPTE ORDER BY CPT_CODE");
  q->SetRequestLive(true);
  q->Open();
  q->Edit();
  q->FieldByName("CPT_CODE").SetAsString("405");
  q->FieldByName("CPT_LIB").SetAsString("refusé");
  EXPECT_THROW(q->Post(), ESQLiteError);
  q->Last();
  q->Edit();
  q->FieldByName("CPT_NOTE").SetAsString("relancé");
  q->Post();
  EXPECT_EQ(Lire("SELECT CPT_CODE, CPT_LIB, CPT_NOTE FROM COMPTE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"401|Fournisseurs|<NULL>", "411|Clients|relancé"}));
}

TEST_F(TKELQuerySQLite, ParametresDepuisLaSourceMaitre) {
  auto comptes = Requete("SELECT CPT_CODE FROM COMPTE ORDER BY CPT_CODE");
  TDataSource source;
  source.SetName("DSComptes");
  auto ecritures = Requete("SELECT ECR_ID, CPT_CODE FROM ECRITURE WHERE CPT_CODE = :CPT_CODE");
  ecritures->SetDataSource(&source);
  EXPECT_EQ(MessageDe([&] { ecritures->Open(); }),
            "La propriété \"DataSet\" du DataSource \"DSComptes\" n'est pas affectée !");
  source.SetDataSet(comptes.get());
  comptes->SetName("QComptes");
  EXPECT_EQ(MessageDe([&] { ecritures->Open(); }), "Le dataset \"QComptes\" n'est pas ouvert !");

  comptes->Open();
  ecritures->Open();
  EXPECT_EQ(ecritures->ParamByName("CPT_CODE").DataType(), ftString);
  EXPECT_EQ(ecritures->MasterFields(), "CPT_CODE;");
  ASSERT_EQ(ecritures->RecordCount(), 1);
  EXPECT_EQ(ecritures->FieldByName("ECR_ID").AsInteger(), 2);
  // The master moves: the statement runs again with the new value.
  comptes->Next();
  ASSERT_EQ(ecritures->RecordCount(), 1);
  EXPECT_EQ(ecritures->FieldByName("ECR_ID").AsInteger(), 1);

  auto sansChamp = Requete("SELECT * FROM ECRITURE WHERE ECR_ID = :ID");
  sansChamp->SetDataSource(&source);
  EXPECT_EQ(MessageDe([&] { sansChamp->Open(); }), "QComptes: Champ 'ID' non trouvé.");
}

TEST_F(TKELQuerySQLite, TraceDesOperations) {
  KELLog::CreerFichierLog(Repertoire.Chemin(), "trace.rpt");
  KELLog::DefinirSiActive(true);
  auto q = Requete("SELECT *\r\nFROM COMPTE ");
  q->Open();
  auto sansNom = Requete("DELETE FROM ECRITURE WHERE ECR_ID = 9");
  sansNom->SetName("");
  sansNom->ExecSQL();
  KELLog::DefinirSiActive(false);
  const std::string trace = KELFichier::LireFichier(Repertoire.Chemin() + "/trace.rpt");
  EXPECT_NE(trace.find("QTest.OuvrirQuery (moteur : SQLite) -> BaseCompta|SELECT *<CRLF>FROM COMPTE"),
            std::string::npos);
  EXPECT_NE(trace.find("TKELQuery.OuvrirQuery (tps ouverture et mise en memoire)"), std::string::npos);
  EXPECT_NE(trace.find("TKELQuery.ExecSQL (moteur : SQLite) -> BaseCompta|DELETE FROM ECRITURE WHERE ECR_ID = 9"),
            std::string::npos);
}

}  // namespace
}  // namespace kel
