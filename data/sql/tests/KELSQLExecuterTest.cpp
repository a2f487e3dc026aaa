// Sending a built statement: which engine operation receives it, the "already adapted" flag around the
// send, the errors of the lookup and of the engine, the remote engine's two families, the trace line; then the
// sample of statements run for real on the SQLite and Jet files, so that a well-formed text is also a working one.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/sql/KELSQL.h"
#include "data/sql/tests/KELSQLReelTest.h"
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

// ---- For real on the file engines -----------------------------------------------------------------------

using BancsFichiers = ::testing::Types<TBancSQLite, TBancJet>;
INSTANTIATE_TYPED_TEST_SUITE_P(Fichiers, KELQueryBuilderReel, BancsFichiers, NomBanc);

}  // namespace
}  // namespace kel
