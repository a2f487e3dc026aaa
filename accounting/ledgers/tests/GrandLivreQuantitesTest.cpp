// The quantity ledger on a small dossier, on the stores of each program: a line with two units listed under each
// (the second marked "²"), a credit's negative amount and unit amount, each unit's decimals, the period's and
// the year before's totals of a unit, the run by unit, and a run finding nothing after one that found lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "accounting/ledgers/GrandLivreQuantites.h"
#include "accounting/ledgers/tests/TextesEdition.h"
#include "data/KELBdd.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/U_QuickRepQt.h"

using namespace kel;

namespace {

using V = std::vector<std::string>;

class GrandLivreQuantites : public TDossierOuvertMagasinTest {
protected:
  GrandLivreQuantites() : TDossierOuvertMagasinTest({aCompta}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
    for (const char* t : {"COMPTE", "ECRITURE", "LIGNE_ECRITURE", "HISTO_ECRITURE", "HISTO_LIGNE_ECRITURE", "JOURNAL", "UNITE"})
      Sql(std::string("DELETE FROM ") + t);
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"AC\", \"Achats\", 2, \"P\")");
    Sql("INSERT INTO UNITE (UN_CODE, UN_LIB, UN_DEC) VALUES (\"KG\", \"Kilogramme\", 2)");
    Sql("INSERT INTO UNITE (UN_CODE, UN_LIB, UN_DEC) VALUES (\"PAL\", \"Palette\", 0)");
    for (const auto& [code, qte] : {std::pair{"601000", "O"}, {"602000", "O"}, {"606000", "N"}})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_QTE, CPT_COL) VALUES (\"%s\", \"Compte %s\", \"G\", \"%s\", FALSE)", code, code, qte));
    DecodeDate(DebutExercice(), A, M, J);
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (1, \"AC\", %d, %d, \"E\")", A, M));
    // account, day, debit, credit, quantity, unit, second quantity, second unit
    for (const auto& [cpt, jour, d, c, q, u, q2, u2] :
         {std::tuple{"601000", 3, 500, 0, 10, "KG", 2, "PAL"}, {"601000", 4, 0, 100, 4, "KG", 0, ""}, {"602000", 5, 30, 0, 3, "XX", 0, ""},
          {"606000", 5, 70, 0, 1, "KG", 0, ""}})
      Sql(Format("INSERT INTO LIGNE_ECRITURE (ECR_CODE, CPT_CODE, LE_JOUR, LE_PIECE, LE_DEB_PIV, LE_CRE_PIV, LE_QTE, UN_CODE, LE_QTE2, UN_CODE2) "
                 "VALUES (1, \"%s\", %d, \"P%d\", %d, %d, %d, \"%s\", %d, \"%s\")",
                 cpt, jour, jour, d, c, q, u, q2, u2));
    // The same period a year before.
    Sql(Format("INSERT INTO HISTO_ECRITURE (HE_CODE, JNL_CODE, HE_ANNEE, HE_MOIS) VALUES (1, \"AC\", %d, %d)", A - 1, M));
    Sql("INSERT INTO HISTO_LIGNE_ECRITURE (HE_CODE, CPT_CODE, HLE_JOUR, HLE_DEB_PIV, HLE_CRE_PIV, HLE_QTE, UN_CODE) VALUES "
        "(1, \"601000\", 3, 200, 0, 8, \"KG\")");
    Criteres.DateDeb = DateToStr(DebutExercice()), Criteres.DateFin = DateToStr(FinExercice());
  }
  void TearDown() override {
    KelMessageDlg::DefinirRedirectionMessages({});
    TDossierOuvertMagasinTest::TearDown();
  }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  test::TTextesEdition Textes() { return test::TextesDe(Edition.QuickRep()); }
  V Lignes() {
    V l;
    TMemTable& t = Edition.Table();
    for (t.First(); !t.Eof(); t.Next())
      l.push_back(t.FieldByName("CPT_CODE").AsString() + " " + t.FieldByName("UNITE").AsString() + " " +
                  FloatToStrFixe(t.FieldByName("QUANTITE").AsFloat(), 0) + (t.FieldByName("QUANTITE_2").AsBoolean() ? "²" : ""));
    return l;
  }
  int A = 0, M = 0, J = 0;
  TCriteresGLQuantite Criteres;
  TEditionGLQuantite Edition;
  V Messages;
};

KEL_INSTANCIER_MAGASINS(GrandLivreQuantites);

TEST_P(GrandLivreQuantites, ParCompteEtUnite) {
  ASSERT_TRUE(Edition.LancerEdition(Criteres));
  // The account without quantities is out; the line with two units is listed under each.
  EXPECT_EQ(Lignes(), (V{"601000 KG 10", "601000 KG 4", "601000 PAL 2²", "602000 XX 3"}));
  const test::TTextesEdition t = Textes();
  ASSERT_EQ(t.Pages.size(), 1u);
  const std::string d3 = DateToStr(EncodeDate(A, M, 3)), d4 = DateToStr(EncodeDate(A, M, 4));
  EXPECT_TRUE(t.Contient(0, "Unité KG Kilogramme"));
  EXPECT_EQ(t.Apres(0, d3, 8), (V{"P3", "AC", "", "10,00", "500,00", "50,00", "500,00", "10,00"}));
  // A credit: negative amount and unit amount.
  EXPECT_EQ(t.Apres(0, d4, 8), (V{"P4", "AC", "", "4,00", "-100,00", "-25,00", "400,00", "14,00"}));
  EXPECT_EQ(t.Apres(0, "Sous total unité  KG", 4), (V{"Exercice N", "14,00", "400,00", "28,57"}));
  EXPECT_EQ(t.Apres(0, "Exercice N-1", 3), (V{"8,00", "200,00", "25,00"}));
  // Pallets without decimals, the second unit marked; no quantity a year before: the zero text.
  EXPECT_TRUE(t.Contient(0, "²"));
  EXPECT_EQ(t.Apres(0, "Sous total unité  PAL", 4), (V{"Exercice N", "2", "500,00", "250,00"}));
  EXPECT_EQ(t.Apres(0, "Total évolution solde du compte  ", 1), V{"900,00"});
  // A unit missing from UNITE: four decimals.
  EXPECT_EQ(t.Apres(0, "Sous total unité  XX", 2), (V{"Exercice N", "3,0000"}));
}

TEST_P(GrandLivreQuantites, ParUniteEtRunVide) {
  Criteres.Tri = teuUnite;
  Criteres.Unites = {"PAL"};
  ASSERT_TRUE(Edition.LancerEdition(Criteres));
  EXPECT_EQ(Lignes(), V{"601000 PAL 2²"});
  const test::TTextesEdition t = Textes();
  EXPECT_TRUE(t.Contient(0, "Total unité  PAL"));
  EXPECT_TRUE(t.Contient(0, "Total évolution solde de l'unité  "));
  // No unit ticked: the lines whose first or second unit is empty, under their units.
  Criteres.Unites.clear();
  ASSERT_TRUE(Edition.LancerEdition(Criteres));
  EXPECT_EQ(Lignes(), (V{"601000 KG 4", "602000 XX 3"}));
  // A run that finds nothing after one that found lines prints nothing.
  Criteres.DateDeb = DateToStr(FinExercice() + 1), Criteres.DateFin = DateToStr(FinExercice() + 20);
  EXPECT_FALSE(Edition.LancerEdition(Criteres));
  EXPECT_EQ(Messages, V{"Aucun enregistrement pour ces critères !"});
  EXPECT_TRUE(Lignes().empty());
  EXPECT_TRUE(Textes().Pages.empty());
  // The editions list's run says nothing.
  Messages.clear();
  Sql("DELETE FROM LIGNE_ECRITURE");
  EXPECT_FALSE(Edition.LancerEditionParDefaut());
  EXPECT_TRUE(Messages.empty());
  // The checks of the dates.
  Criteres.DateDeb = DateToStr(FinExercice()), Criteres.DateFin = DateToStr(DebutExercice());
  EXPECT_FALSE(Edition.LancerEdition(Criteres));
  EXPECT_EQ(Messages, V{"La date de début est supérieure à la date de fin !"});
}

}  // namespace
