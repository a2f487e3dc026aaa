// The inventory annotations on a real dossier on each store: an asset of 5 with two disposals of 1 on two lines,
// 3 remaining, the second a continuation; a disposal of an earlier exercise shown without its columns, a
// quantity typed there inserted by quantity; a stored disposal set to 0 deleted, one recorded by value keeping
// what was entered; "M" stored; the annotation on every line of its asset; the checks before a line is kept.
#include <gtest/gtest.h>

#include "assets/maintenance/tests/OutilsMaintenanceTest.h"
#include "assets/yearend/AnnotationInventaire.h"

namespace kel {
namespace {

using namespace test_immo;

Currency Qte(int64_t V) { return Currency::DepuisEntier(V); }

class TAnnotationInventaireTest : public TMaintenanceTest {
protected:
  static void Cession(const std::string& Num, TDateTime Date, double Qte, const char* Code = "Q", double Cession = 0) {
    Poster(*DataModuleBDDImmo().TableCESSIONS(),
           {{"IM_NUM", Num}, {"CE_CODE", Code}, {"CE_CESSION", Cession == 0 ? Qte : Cession}, {"CE_DEJ_CED", Qte},
            {"CE_TYPE_CESSION", "V"}, {"CE_CODE_AMORT", true}, {"CE_DATE", VarDate{Date}}, {"CE_VAL_VENT", 100.0}});
  }
};

TEST_P(TAnnotationInventaireTest, ChargerEtEnregistrer) {
  Actif("A5", {{"IM_QTE", 5.0}, {"IM_ECO_AMPRA", 2000.0}});
  Cession("A5", EncodeDate(2024, 3, 1), 1);
  Cession("A5", EncodeDate(2024, 9, 1), 1);
  Actif("B1", {{"IM_QTE", 2.0}});
  Cession("B1", EncodeDate(2023, 6, 30), 1);  // an earlier exercise
  Actif("V1", {{"IM_QTE", 1.0}});
  Cession("V1", EncodeDate(2024, 5, 1), 1, "V", 2500);  // recorded by value
  std::vector<TLigneAnnotation> l = ChargerAnnotations();
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0].ImNum + l[1].ImNum, "A5A5");
  EXPECT_EQ(l[0].QteRestante, Qte(3));
  EXPECT_EQ(l[1].QteRestante, Qte(3));
  EXPECT_EQ(l[0].Vnc, Qte(8000));
  EXPECT_FALSE(l[0].Continuation());
  EXPECT_TRUE(l[1].Continuation());
  EXPECT_NE(l[1].CeNum, 0);
  // The earlier exercise's disposal: its line without disposal columns, 1 remaining.
  EXPECT_EQ(l[2].CeNum, 0);
  EXPECT_EQ(l[2].DejCed, Currency());
  EXPECT_EQ(l[2].QteRestante, Qte(1));

  // The checks: an edit of one of two stored disposals, more than the quantity, no kind, no date.
  TLigneAnnotation x = l[1];
  EXPECT_EQ(ControlerLigneAnnotation(x, Qte(1)),
            "La somme de la quantité sortie et de la quantité restante est différente à la quantité de l'immobilisation!");
  x = l[2];
  x.DejCed = Qte(3);
  EXPECT_EQ(ControlerLigneAnnotation(x, Currency()), "La quantité sortie ne peut être supérieure à la quantité restante!");
  x.DejCed = Qte(1), x.TypeCession = "";
  EXPECT_EQ(ControlerLigneAnnotation(x, Currency()), "Il n'y a aucun type de sortie de sélectioné !");
  x.TypeCession = "M";
  EXPECT_EQ(ControlerLigneAnnotation(x, Currency()), "Il n'y a aucune date de sortie de saisie !");
  x.CeDate = EncodeDate(2024, 11, 30);
  EXPECT_EQ(ControlerLigneAnnotation(x, Currency()), "");

  // A scrapping typed on B1, A5's second disposal set to 0, V1's sale moved, an annotation on A5.
  l[2] = x;
  ValiderLigneAnnotation(l, 2);
  EXPECT_EQ(l[2].QteRestante, Qte(1));
  l[1].DejCed = Currency();
  ValiderLigneAnnotation(l, 1);
  EXPECT_EQ(l[0].QteRestante, Qte(5));
  l[3].CeDate = EncodeDate(2024, 6, 15);
  ValiderLigneAnnotation(l, 3);
  AnnoterImmo(l, "A5", "Vu en atelier");
  EXPECT_EQ(l[1].Annotation, "Vu en atelier");
  EnregistrerAnnotations(l);
  EXPECT_EQ(Lignes("SELECT IM_NUM, CE_CODE, CE_DEJ_CED, CE_CESSION, CE_TYPE_CESSION FROM CESSION ORDER BY IM_NUM, CE_NUM"),
            (std::vector<std::string>{"A5|Q|1|1|V", "B1|Q|1|1|V", "B1|Q|1|1|M", "V1|V|1|2500|V"}));
  EXPECT_EQ(Lignes("SELECT IM_ANNOTATIONS_INV FROM IMMOBILISATIONS WHERE IM_NUM = 'A5'"),
            std::vector<std::string>{"Vu en atelier"});
  // Read again: the inserted disposal comes back with its number; a second save changes nothing.
  l = ChargerAnnotations();
  ASSERT_EQ(l.size(), 4u);
  EXPECT_NE(l[2].CeNum, 0);
  EXPECT_EQ(l[2].QteRestante, Currency());
  EnregistrerAnnotations(l);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM CESSION"), std::vector<std::string>{"4"});
}

TEST_P(TAnnotationInventaireTest, EnregistrementEchoueRienNEstGarde) {
  if (GetParam() != TMagasin::SQLite) GTEST_SKIP() << "the failing write is a trigger of the SQLite store";
  Actif("A5", {{"IM_QTE", 5.0}});
  Cession("A5", EncodeDate(2024, 3, 1), 1);
  Cession("A5", EncodeDate(2024, 9, 1), 1);
  Actif("B1", {{"IM_QTE", 2.0}});
  Sql("CREATE TRIGGER REFUS BEFORE UPDATE ON IMMOBILISATIONS WHEN NEW.IM_NUM = 'B1' AND NEW.IM_ANNOTATIONS_INV = 'refus' "
      "BEGIN SELECT RAISE(ABORT, 'refus'); END");
  std::vector<TLigneAnnotation> l = ChargerAnnotations();
  ASSERT_EQ(l.size(), 3u);
  // A5's second disposal deleted, its annotation, B1's scrapping: then B1's annotation fails, last of all.
  l[1].DejCed = Currency();
  ValiderLigneAnnotation(l, 1);
  AnnoterImmo(l, "A5", "Vu");
  l[2].DejCed = Qte(1), l[2].TypeCession = "M", l[2].CeDate = EncodeDate(2024, 10, 1);
  ValiderLigneAnnotation(l, 2);
  AnnoterImmo(l, "B1", "refus");
  const std::vector<std::string> cessions =
      Lignes("SELECT IM_NUM, CE_DEJ_CED, CE_TYPE_CESSION FROM CESSION ORDER BY IM_NUM, CE_NUM");
  EXPECT_ANY_THROW(EnregistrerAnnotations(l));
  EXPECT_EQ(Lignes("SELECT IM_NUM, CE_DEJ_CED, CE_TYPE_CESSION FROM CESSION ORDER BY IM_NUM, CE_NUM"), cessions);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM IMMOBILISATIONS WHERE IM_ANNOTATIONS_INV <> ''"), std::vector<std::string>{"0"});
  // Put right, the same lines save whole.
  AnnoterImmo(l, "B1", "Vu aussi");
  EnregistrerAnnotations(l);
  EXPECT_EQ(Lignes("SELECT IM_NUM, CE_DEJ_CED, CE_TYPE_CESSION FROM CESSION ORDER BY IM_NUM, CE_NUM"),
            (std::vector<std::string>{"A5|1|V", "B1|1|M"}));
}

TEST(AnnotationInventaire, OrdresDeTri) {
  const auto ligne = [](const char* Num, const char* Npci, const char* Reg, const char* Sec, int32_t CeNum) {
    TLigneAnnotation l;
    l.ImNum = Num, l.Npci = Npci, l.Reg = Reg, l.Sec = Sec, l.CeNum = CeNum;
    return l;
  };
  const std::vector<TLigneAnnotation> lignes = {ligne("C", "2154", "R1", "S2", 0), ligne("A", "2183", "R2", "S1", 7),
                                                ligne("A", "2183", "R2", "S1", 3), ligne("B", "2154", "R1", "S1", 0)};
  const struct {
    TOrdreAnnotation Ordre;
    const char* Attendu;
  } cas[] = {{TOrdreAnnotation::Numero, "A7A3BC"}, {TOrdreAnnotation::Compte, "BCA7A3"},
             {TOrdreAnnotation::Regroupement, "BCA7A3"}, {TOrdreAnnotation::Section, "A7A3BC"}};
  for (const auto& c : cas) {
    std::vector<TLigneAnnotation> l = lignes;
    TrierAnnotations(l, c.Ordre);
    std::string vu;
    for (const TLigneAnnotation& x : l) vu += x.ImNum + (x.CeNum != 0 ? std::to_string(x.CeNum) : "");
    EXPECT_EQ(vu, c.Attendu) << static_cast<int>(c.Ordre);
  }
}

KEL_INSTANCIER_MAGASINS(TAnnotationInventaireTest);

}  // namespace
}  // namespace kel
