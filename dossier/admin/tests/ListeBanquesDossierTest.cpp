// The banks list of the dossier window on real commons (dossier "D1" and a second dossier "D2"): each
// dossier's banks read once, the default chosen and removed, the first bank added becoming the default, and
// a deletion asking its question, its statements going with the bank and never without it.
#include <gtest/gtest.h>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/admin/ListeBanquesDossier.h"
#include "dossier/tests/DossierOuvertTest.h"

using namespace kel;

namespace {

class ListeBanques : public TDossierOuvertTest {
protected:
  ListeBanques() {
    Sql("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, BQE_CODE) VALUES ('1', 'D2', 0)", "DB_C_COMMUN");
    Sql("UPDATE DOSSIER SET BQE_CODE = 2 WHERE DOS_CODE = 'D1'", "DB_C_COMMUN");
    Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB, BQE_ETAB, BQE_GUICHET, BQE_CPT) VALUES "
        "(1, '1', 'D1', 'Un', '30006', '00001', '12345678901')",
        "DB_C_COMMUN");
    Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB, BQE_ETAB, BQE_GUICHET, BQE_CPT) VALUES "
        "(2, '1', 'D1', 'Deux', '10107', '00101', '98765432109')",
        "DB_C_COMMUN");
    Dossiers = KELBdd::CreerTable("DB_C_COMMUN", "DOSSIER", "PrimaryKey");
  }
  TKELTable& Dossier(const std::string& Code) {
    if (Dossiers->State() == dsEdit) Dossiers->Post();
    EXPECT_TRUE(Dossiers->FindKey({Variant("1"), Variant(Code)}));
    return *Dossiers;
  }
  std::vector<std::string> Visibles() {
    std::vector<std::string> r;
    TMemTable& t = Liste.Table();
    for (t.First(); !t.Eof(); t.Next())
      r.push_back(t.FieldByName("BQE_LIB").AsString() + (t.FieldByName("BQE_DEF").AsBoolean() ? "*" : ""));
    return r;
  }
  void Choisir(int32_t Code) { ASSERT_TRUE(Liste.Table().Locate("BQE_CODE", {Variant(Code)}, {})); }
  std::unique_ptr<TKELTable> Dossiers;
  TListeBanquesDossier Liste;
};

TEST_F(ListeBanques, LuesUneFoisParDossierEtDefaut) {
  Liste.Remplir(Dossier("D1"));
  EXPECT_EQ(Visibles(), (std::vector<std::string>{"Un", "Deux*"}));
  Liste.Remplir(Dossier("D2"));
  EXPECT_TRUE(Visibles().empty());
  // Back on D1: the list, not BANQUE, answers.
  Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB) VALUES (3, '1', 'D1', 'Trois')", "DB_C_COMMUN");
  Liste.Remplir(Dossier("D1"));
  EXPECT_EQ(Visibles(), (std::vector<std::string>{"Un", "Deux*"}));

  Choisir(2);  // the default again: no default any more, in the row only until it is stored
  Liste.BasculerDefaut(Dossier("D1"));
  EXPECT_EQ(Dossiers->State(), dsEdit);
  EXPECT_EQ(Dossiers->FieldByName("BQE_CODE").AsInteger(), 0);
  EXPECT_EQ(Lignes("SELECT BQE_CODE FROM DOSSIER WHERE DOS_CODE = 'D1'", "DB_C_COMMUN").at(0), "2");
  EXPECT_EQ(Visibles(), (std::vector<std::string>{"Un", "Deux"}));
  Choisir(1);
  Liste.BasculerDefaut(*Dossiers);
  Dossiers->Post();
  EXPECT_EQ(Visibles(), (std::vector<std::string>{"Un*", "Deux"}));
  EXPECT_EQ(Lignes("SELECT BQE_CODE FROM DOSSIER WHERE DOS_CODE = 'D1'", "DB_C_COMMUN").at(0), "1");
}

TEST_F(ListeBanques, LaPremiereBanqueAjouteeDevientLeDefaut) {
  Liste.Remplir(Dossier("D2"));
  Liste.Ajoutee(*Dossiers, {10, "Première", "30006", "00001", "11111111111"});
  Liste.Ajoutee(*Dossiers, {11, "Seconde", "", "", ""});
  EXPECT_EQ(Dossiers->FieldByName("BQE_CODE").AsInteger(), 10);
  EXPECT_EQ(Visibles(), (std::vector<std::string>{"Première*", "Seconde"}));
  Liste.Modifiee({11, "Renommée", "", "", ""});
  EXPECT_EQ(Visibles(), (std::vector<std::string>{"Première*", "Renommée"}));
}

TEST_F(ListeBanques, SuppressionAvecEtSansReleves) {
  Sql("INSERT INTO KEL_BANQUE (KEL_CODE, CAB_CODE, DOS_CODE, KEL_BQBAN, KEL_BQGUI, KEL_BQCPT) VALUES "
      "(1, '1', 'D1', '10107', '00101', '98765432109')",
      "DB_C_COMPTA");
  Sql("INSERT INTO KEL_BANQUE (KEL_CODE, CAB_CODE, DOS_CODE, KEL_BQBAN, KEL_BQGUI, KEL_BQCPT) VALUES "
      "(2, '1', 'D9', '10107', '00101', '98765432109')",
      "DB_C_COMPTA");
  Liste.Remplir(Dossier("D1"));
  std::vector<std::string> questions;
  std::vector<bool> reponses;
  const auto confirmer = [&](const std::string& q) {
    questions.push_back(q);
    const bool r = reponses.front();
    reponses.erase(reponses.begin());
    return r;
  };
  // Without statements: one question, no statement touched.
  Choisir(1);
  reponses = {true};
  EXPECT_TRUE(Liste.Supprimer(*Dossiers, confirmer));
  EXPECT_EQ(questions, std::vector<std::string>{"Êtes-vous sûr ?"});
  EXPECT_EQ(Lignes("SELECT KEL_CODE FROM KEL_BANQUE ORDER BY KEL_CODE", "DB_C_COMPTA"), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(Visibles(), std::vector<std::string>{"Deux*"});
  // With statements: their question in place of the plain one, declined, keeps everything.
  questions.clear();
  Choisir(2);
  reponses = {false};
  EXPECT_FALSE(Liste.Supprimer(*Dossiers, confirmer));
  EXPECT_EQ(questions, std::vector<std::string>{TListeBanquesDossier::QuestionReleves});
  EXPECT_EQ(Lignes("SELECT BQE_CODE FROM BANQUE ORDER BY BQE_CODE", "DB_C_COMMUN"), std::vector<std::string>{"2"});
  EXPECT_EQ(Dossiers->State(), dsBrowse);
  reponses = {true};
  EXPECT_TRUE(Liste.Supprimer(*Dossiers, confirmer));
  EXPECT_TRUE(Lignes("SELECT BQE_CODE FROM BANQUE", "DB_C_COMMUN").empty());
  EXPECT_EQ(Lignes("SELECT KEL_CODE FROM KEL_BANQUE", "DB_C_COMPTA"), std::vector<std::string>{"2"});  // another dossier's
  EXPECT_EQ(Dossiers->FieldByName("BQE_CODE").AsInteger(), 0);  // it was the default
  EXPECT_TRUE(Visibles().empty());
}

}  // namespace
