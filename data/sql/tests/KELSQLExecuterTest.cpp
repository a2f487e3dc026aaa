// Sending a built statement: which engine operation receives it, the "already adapted" flag around the
// send, the errors of the lookup and of the engine, the remote engine's two families, the trace line; then a
// sample of statements run for real on a SQLite database, so that a well-formed text is also a working one.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/engines/tests/SQLiteBaseTest.h"
#include "data/sql/KELSQL.h"
#include "data/sql/tests/MoteursSQLTest.h"
#include "foundation/Conversions.h"
#include "foundation/log/U_KELLog.h"

namespace kel {
namespace {

using Q = KELQueryBuilder;

SQLRef<ISQL> UpdateAvecCondition() { return Q::Update()->Table("T")->ColumnSetValue("A", 1)->Where("B")->Equal(2); }

TEST(KELQueryBuilderExecuter, OperationParMoteur) {
  const struct {
    std::string Moteur, Operation;
    TStringList Parametres;
  } cas[] = {
      {"Jet", "EnvoyerRequeteParametree", {"A=1", "B=2"}},
      {"MySQL", "EnvoyerRequeteParametree", {}},
      {"SQLite", "EnvoyerRequete", {}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Moteur);
    TBaseEnregistree base(c.Moteur);
    base.Envoyer(UpdateAvecCondition());
    const auto& envoi = base.Moteur->Envois.at(0);
    EXPECT_EQ(envoi.Operation, c.Operation);
    EXPECT_TRUE(envoi.DejaAdaptee);
    EXPECT_FALSE(base.Moteur->RequeteDejaAdaptee());
    EXPECT_EQ(TexteParametres(envoi.Infos.ChampsValeurs), c.Parametres);
  }
  TBaseEnregistree distant(std::make_unique<TMoteurDistantSQL>());
  EXPECT_EQ(distant.Envoyer(UpdateAvecCondition()), "Update T Set A = 1 Where (B = 2)");
  EXPECT_EQ(distant.Moteur->Envois.at(0).Operation, "EnvoyerRequeteSansAdaptation");
  EXPECT_TRUE(distant.Moteur->Envois.at(0).DejaAdaptee);
}

// The engine's error reaches the caller unchanged; the flag is down again and no trace line is written.
TEST(KELQueryBuilderExecuter, ErreurDuMoteur) {
  TBaseEnregistree base("SQLite");
  base.Moteur->Echouer = true;
  KELLog::Activer();
  try {
    UpdateAvecCondition()->Executer("test");
    ADD_FAILURE() << "pas d'exception";
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "Envoi refusé par le moteur");
  }
  EXPECT_FALSE(base.Moteur->RequeteDejaAdaptee());
  KELLog::Desactiver();
  TStringList cache;
  KELLog::AjouterErreursEnCache(cache);
  EXPECT_TRUE(std::none_of(cache.begin(), cache.end(),
                           [](const std::string& l) { return l.find("KELQueryBuilder") != std::string::npos; }));
}

TEST(KELQueryBuilderExecuter, BaseInconnueOuSansMoteur) {
  TBaseEnregistree base("Jet");
  try {
    UpdateAvecCondition()->Executer("INCONNUE");
    ADD_FAILURE() << "pas d'exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.ClassName(), "Exception");
    EXPECT_EQ(e.Message(), "La database INCONNUE n'existe pas !");
  }
  TKELDataBase sansMoteur;
  sansMoteur.SetName("BaseVide");
  sansMoteur.SetDatabaseName("VIDE");
  EXPECT_THROW(UpdateAvecCondition()->Executer("VIDE"), TKELDALException);
  EXPECT_TRUE(base.Moteur->Envois.empty());
}

// A remote engine writes like MySQL over a MySQL base and like the others over any other base; not
// connected, it cannot say which and nothing is sent.
TEST(KELQueryBuilderExecuter, MoteurDistant) {
  const TDateTime date = EncodeDate(2024, 3, 31) + EncodeTime(14, 5, 0, 0);
  const auto update = [date] {
    return Q::Update()
        ->Table("T")
        ->ColumnSetValue("D", VarDate{date})
        ->ColumnSetValue("Z", VarDate{0})
        ->ColumnSetValue("L", "a\\b");
  };
  auto moteur = std::make_unique<TMoteurDistantSQL>();
  TMoteurDistantSQL* distant = moteur.get();
  TBaseEnregistree base(std::move(moteur));
  EXPECT_EQ(base.Envoyer(update()), "Update T Set D = '2024-03-31 14:05:00', Z = '0000-00-00 00:00:00', L = 'a\\\\b'");
  distant->BaseMySQL = false;
  EXPECT_EQ(base.Envoyer(update()), "Update T Set D = '31/03/2024 14:05:00', Z = '30/12/1899 00:00:00', L = 'a\\b'");
  distant->Connecte = false;
  EXPECT_THROW(update()->Executer("TEST"), TKELDALException);
  EXPECT_THROW(UpdateAvecCondition()->Executer("TEST"), TKELDALException);
  EXPECT_EQ(distant->Envois.size(), 2u);
  EXPECT_FALSE(distant->RequeteDejaAdaptee());
}

TEST(KELQueryBuilderExecuter, LigneDeTrace) {
  TRepertoireTemporaire repertoire;
  ASSERT_TRUE(KELLog::CreerFichierLog(repertoire.Chemin(), "erreurs.rpt"));
  TBaseEnregistree base("SQLite");

  KELLog::Desactiver();
  Q::Delete()->From("SANS_TRACE")->Executer("TEST");
  KELLog::Activer();
  Q::Delete()->From("T")->Where("A")->Equal(1)->Executer("TEST");
  TStringList lignes;
  KELLog::RetournerFinTracer(lignes, 10);
  KELLog::Finaliser();

  std::string texte;
  for (const std::string& l : lignes) texte += l + "\n";
  EXPECT_NE(texte.find("KELQueryBuilder.Executer (moteur : SQLite) -> Delete From T Where (A = 1)"), std::string::npos)
      << texte;
  EXPECT_EQ(texte.find("SANS_TRACE"), std::string::npos) << texte;
}

// ---- For real on SQLite ----------------------------------------------------------------------------------

class KELQueryBuilderSQLite : public TBaseSQLiteTest {
protected:
  KELQueryBuilderSQLite() { CreerTables(); }

  // The text as sent, for reading rows on a connection of the test's own.
  static std::string TexteEnvoye(const SQLRef<ISQL>& Noeud, TKELDAL* Moteur) {
    TStringList tables;
    std::vector<TChampValeur> valeurs;
    std::string texte = Noeud->GetSQL(Moteur, tables, valeurs);
    std::erase(texte, '\r');
    std::erase(texte, '\n');
    return texte;
  }

  void AjouterCompte(const std::string& Code, const Variant& Libelle, bool Actif) {
    Q::Insert()
        ->Into("COMPTE")
        ->ColumnValue("CPT_CODE", Code)
        ->ColumnValue("CPT_LIB", Libelle)
        ->ColumnValue("CPT_ACTIF", Actif ? 1 : 0)
        ->Executer("COMPTA");
  }
};

// Values holding quotes, SQL text, a backslash or a line break are stored as they are, and nothing else
// happens; an update, a delete with a list and a case-insensitive delete change exactly their rows.
TEST_F(KELQueryBuilderSQLite, EcrituresReelles) {
  const std::string piege = "O'Neil'); DROP TABLE COMPTE; --";
  AjouterCompte("411", piege, true);
  AjouterCompte("512", "a\\b\r\nligne 2", true);
  AjouterCompte("601", "Achats", false);
  AjouterCompte("602", "ACHATS divers", false);
  EXPECT_EQ(Lire("SELECT CPT_CODE, CPT_LIB FROM COMPTE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"411|" + piege, "512|a\\b\r\nligne 2", "601|Achats", "602|ACHATS divers"}));

  Q::Update()
      ->Table("COMPTE")
      ->ColumnSetValue("CPT_NOTE", Variant::Null())
      ->ColumnSetValue("CODE", "C'1")
      ->Where("CPT_ACTIF")
      ->Equal(1)
      ->Executer("COMPTA");
  EXPECT_EQ(Lire("SELECT CPT_CODE, CPT_NOTE, CODE FROM COMPTE WHERE CODE IS NOT NULL ORDER BY CPT_CODE"),
            (std::vector<std::string>{"411||C'1", "512||C'1"}));

  Q::Delete()->From("COMPTE")->Where("CPT_LIB")->Equal(Q::Value("achats")->Insensetive())->Executer("COMPTA");
  Q::Delete()->From("COMPTE")->Where("CPT_CODE")->InList({"411", "999"})->Executer("COMPTA");
  EXPECT_EQ(Lire("SELECT CPT_CODE FROM COMPTE ORDER BY CPT_CODE"), (std::vector<std::string>{"512", "602"}));
}

// Dates, reals and amounts written by the builder are read back as the same values.
TEST_F(KELQueryBuilderSQLite, DatesEtNombres) {
  const TDateTime date = EncodeDate(2024, 3, 31) + EncodeTime(14, 5, 0, 0);
  Q::Insert()
      ->Into("ECRITURE")
      ->ColumnValue("ECR_ID", 1)
      ->ColumnValue("ECR_DATE", VarDate{date})
      ->ColumnValue("CPT_CODE", "411")
      ->ColumnValue("ECR_MONTANT", 1234.5)
      ->Executer("COMPTA");
  Q::Insert()
      ->Into("ECRITURE")
      ->ColumnValue("ECR_ID", 2)
      ->ColumnValue("ECR_DATE", VarDate{EncodeDate(2024, 4, 2)})
      ->ColumnValue("CPT_CODE", "411")
      ->ColumnValue("ECR_MONTANT", Currency::DepuisBrut(-5))
      ->Executer("COMPTA");
  EXPECT_EQ(Lire("SELECT ECR_DATE, ECR_MONTANT FROM ECRITURE ORDER BY ECR_ID"),
            (std::vector<std::string>{"2024-03-31 14:05:00|1234.5", "2024-04-02 00:00:00|-0.0005"}));
  // A date compared in a condition means the same date as the one stored.
  Q::Delete()->From("ECRITURE")->Where("ECR_DATE")->Less(Q::Value(VarDate{EncodeDate(2024, 4, 1)}))->Executer("COMPTA");
  EXPECT_EQ(Lire("SELECT ECR_ID FROM ECRITURE"), (std::vector<std::string>{"2"}));
}

// A SELECT with a join, computed columns and every clause is accepted by SQLite and gives the rows it says.
TEST_F(KELQueryBuilderSQLite, SelectComplet) {
  AjouterCompte("411", "Clients", true);
  AjouterCompte("512", "Banque", true);
  AjouterCompte("601", "Achats", false);
  for (int i = 1; i <= 3; ++i) {
    Q::Insert()
        ->Into("ECRITURE")
        ->Columns({"ECR_ID", "CPT_CODE", "ECR_MONTANT"})
        ->Values({i, i < 3 ? "411" : "601", 10.0 * i})
        ->Executer("COMPTA");
  }
  const auto select =
      Q::Select()
          ->Column("COMPTE.CPT_CODE")
          ->As("CODE")
          ->Column(Q::Coalesce(Q::Aggregate(aggSum, "ECRITURE.ECR_MONTANT"), 0)->As("TOTAL"))
          ->Column(Q::Case("COMPTE.CPT_ACTIF")->When(1)->Then("'oui'")->Else("'non'")->As("ACTIF"))
          ->From("COMPTE")
          ->LeftJoin(
              Q::LeftJoin("ECRITURE")->Condition(Q::JoinTerm()->Left("COMPTE.CPT_CODE")->Right("ECRITURE.CPT_CODE")))
          ->Where("COMPTE.CPT_CODE")
          ->Different("999")
          ->GroupBy()
          ->Columns({"COMPTE.CPT_CODE", "COMPTE.CPT_ACTIF"})
          ->Having()
          ->Expression(Q::Aggregate()->Count("*")->Condition(opGreaterOrEqual, 1))
          ->Union(Q::Select()
                      ->Column("'TOUS'")
                      ->Column(Q::Aggregate()->Sum("ECR_MONTANT"))
                      ->Column("'-'")
                      ->From("ECRITURE"),
                  utUnionAll)
          ->OrderBy()
          ->Column("TOTAL", srDesc)
          ->Column("CODE", srAsc);
  EXPECT_EQ(Lire(TexteEnvoye(select, Moteur)),
            (std::vector<std::string>{"TOUS|60.0|-", "411|30.0|oui", "601|30.0|non", "512|0|oui"}));
  // Through the engine itself, on its own connection.
  EXPECT_NO_THROW(select->Executer("COMPTA"));
}

}  // namespace
}  // namespace kel
