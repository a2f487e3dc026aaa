// Typed lists: amounts with their index checks, records that stay put while others are added, the record
// search (scan, binary search with duplicates, numeric order), key/value lines and the joinable list with
// its page walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/Conversions.h"
#include "foundation/KELListes.h"

using namespace kel;

TEST(TListeMontants, OperationsEtIndex) {
  TListeMontants l;
  l.Ajouter(StrToCurr("1,5"));
  l.Ajouter(StrToCurr("3"));
  l.Inserer(1, StrToCurr("2"));
  l.Inserer(3, StrToCurr("4"));
  ASSERT_EQ(l.Count(), 4);
  EXPECT_EQ(l.LMontants(1), StrToCurr("2"));
  l.EMontants(0, StrToCurr("-1"));
  l.Supprimer(3);
  TListeMontants copie;
  copie.Ajouter(StrToCurr("9"));
  l.Copier(copie);
  ASSERT_EQ(copie.Count(), 3);
  EXPECT_EQ(copie.LMontants(0), StrToCurr("-1"));
  EXPECT_EQ(copie.LMontants(2), StrToCurr("3"));
  l.Copier(l);
  EXPECT_EQ(l.Count(), 3);
  EXPECT_THROW(l.LMontants(3), ERangeError);
  EXPECT_THROW(l.Inserer(5, Currency()), ERangeError);
  EXPECT_THROW(l.Supprimer(-1), ERangeError);
  l.ToutSupprimer();
  EXPECT_EQ(l.Count(), 0);
}

TEST(TListeEntier, EstLaListeDesTextes) {
  TListeEntier l;
  for (int v : {1, 2, 3}) l.Ajouter(v);
  EXPECT_EQ(l.EnChaine(';'), "1;2;3");
  EXPECT_EQ(l.Trouver(3), 2);
}

TEST(TListeEnregistrement, EnregistrementsStables) {
  TListeEnregistrement l;
  TStringList& premier = l.LElements(l.Ajouter());
  premier = {"A", "1"};
  for (int i = 0; i < 100; ++i) l.Ajouter();
  EXPECT_EQ(&premier, &l.LElements(0));
  EXPECT_EQ(premier[0], "A");
  l.Supprimer(0);
  EXPECT_EQ(l.Count(), 100);
  EXPECT_THROW(l.LElements(100), ERangeError);
  l.ToutSupprimer();
  EXPECT_EQ(l.Count(), 0);
}

namespace {
TListeEnregistrement Liste(const std::vector<std::string>& valeurs) {
  TListeEnregistrement l;
  for (const auto& v : valeurs) l.LElements(l.Ajouter()) = {"x", v};
  return l;
}
}  // namespace

TEST(TrouverEnregistrement, ParcoursEtDichotomie) {
  const auto nonTriee = Liste({"b", "a", "c", "a"});
  EXPECT_EQ(TrouverEnregistrement(nonTriee, 1, "a", false, false), 1);
  EXPECT_EQ(TrouverEnregistrement(nonTriee, 1, "z", false, false), -1);
  EXPECT_EQ(TrouverEnregistrement(Liste({}), 1, "a", false, true), -1);

  // Every value of sorted lists of several sizes, with runs of equal values: always the first of them.
  const std::vector<std::string> triee = {"a", "b", "b", "b", "c", "d", "d", "e", "f", "g", "g", "g", "g"};
  for (size_t n = 1; n <= triee.size(); ++n) {
    const std::vector<std::string> debut(triee.begin(), triee.begin() + static_cast<long>(n));
    const auto l = Liste(debut);
    for (const char* v : {"a", "b", "c", "d", "e", "f", "g", "0", "bb", "z"}) {
      int32_t attendu = -1;
      for (size_t i = 0; i < debut.size(); ++i)
        if (debut[i] == v) {
          attendu = static_cast<int32_t>(i);
          break;
        }
      EXPECT_EQ(TrouverEnregistrement(l, 1, v, false, true), attendu) << n << " " << v;
    }
  }
  // Numeric order: 10 after 9.
  const auto nombres = Liste({"2", "9", "10", "10", "10", "33"});
  EXPECT_EQ(TrouverEnregistrement(nombres, 1, "10", true, true), 2);
  EXPECT_EQ(TrouverEnregistrement(nombres, 1, "33", true, true), 5);
  EXPECT_EQ(TrouverEnregistrement(nombres, 1, "11", true, true), -1);
  EXPECT_THROW(TrouverEnregistrement(nombres, 2, "10", false, false), ERangeError);
  EXPECT_THROW(TrouverEnregistrement(Liste({"x"}), 1, "1", true, false), EConvertError);
}

TEST(TCleValeur, LignesCleValeur) {
  TCleValeur cv;
  cv.Ajouter("A", "1");
  cv.Ajouter("B", StrToCurr("12,5"));
  cv.Ajouter("a", "2");  // same key: moved to the end
  EXPECT_EQ(cv.Lignes(), (TStringList{"B=12,5", "a=2"}));
  EXPECT_TRUE(cv.CleExiste("A"));
  EXPECT_EQ(cv.ValeurCle("A"), "2");
  EXPECT_EQ(cv.ValeurCle("Z"), "");
  EXPECT_EQ(cv.ValeurCleCurrency("b"), StrToCurr("12,5"));
  cv.Modifier("C", " ");
  cv.Modifier("D", "abc");
  cv.Modifier("E", "1,2,3");
  for (const char* cle : {"C", "D", "E", "Z"}) EXPECT_EQ(cv.ValeurCleCurrency(cle), Currency()) << cle;
  cv.Supprimer("a");
  EXPECT_FALSE(cv.CleExiste("A"));
  cv.SupprimerTout();
  EXPECT_EQ(cv.Count(), 0);
}

TEST(TStringListJoignable, JoindreEtPages) {
  TStringListJoignable l({"A", "B\"C", "D"});
  EXPECT_EQ(l.Joindre(", "), "A, B\"C, D");
  EXPECT_EQ(l.Joindre("'%s'", ","), "'A','B\"C','D'");
  EXPECT_EQ(l.Joindre("", "-"), "A-B\"C-D");
  EXPECT_EQ(l.Joindre([](const std::string& s) { return s + s; }, ""), "AAB\"CB\"CDD");
  EXPECT_EQ(l.JoindrePourInSQL(true), "\"A\",\"B\"\"C\",\"D\"");
  EXPECT_EQ(TStringListJoignable(TStringList{"1", "2"}).JoindrePourInSQL(false), "1,2");
  EXPECT_EQ(TStringListJoignable().Joindre(","), "");
  EXPECT_EQ(TStringListJoignable("a|b|c", "|").Elements(), (TStringList{"a", "b", "c"}));

  TStringListJoignable grande;
  for (int i = 0; i < 2001; ++i) grande.Ajouter(std::to_string(i));
  std::vector<std::string> pages;
  grande.PagesParcourir(
      [&](TStringListJoignable& liste, int32_t noPage, int32_t totPages, const std::string& fmt) {
        const std::string page = liste.Joindre(fmt, ",");
        pages.push_back(std::to_string(noPage) + "/" + std::to_string(totPages) + ":" +
                        std::to_string(std::count(page.begin(), page.end(), ',') + 1) + ":" + page.substr(0, 3));
      },
      "%s", 1000);
  EXPECT_EQ(pages, (std::vector<std::string>{"1/3:1000:0,1", "2/3:1000:100", "3/3:1:200"}));
  // The whole list again after the walk.
  const std::string tout = grande.Joindre(",");
  EXPECT_EQ(std::count(tout.begin(), tout.end(), ','), 2000);

  // Pages of one item, the first included, join exactly that item.
  std::vector<std::string> uns;
  l.PagesParcourir([&](TStringListJoignable& liste, int32_t, int32_t, const std::string&) { uns.push_back(liste.Joindre(",")); },
                   "", 1);
  EXPECT_EQ(uns, (std::vector<std::string>{"A", "B\"C", "D"}));
  l.PagesParcourir([&](TStringListJoignable&, int32_t, int32_t, const std::string&) { FAIL(); }, "", 0);
  EXPECT_EQ(l.Joindre(","), "A,B\"C,D");
}

namespace {
class TEtapeTest : public TExecuter {
public:
  void Executer() override { Param += " fait"; }
};
class TEtapeSansExecuter : public TExecuter {};
}  // namespace

TEST(TExecuter, RegistreParNomDeClasse) {
  TExecuter::Enregistrer<TEtapeTest>("TEtapeTest");
  TExecuter::Enregistrer<TEtapeSansExecuter>("TEtapeSansExecuter");
  // Script lines name classes in any letter case; a second class of the same name is refused.
  auto etape = TExecuter::Creer("TETAPETEST");
  ASSERT_NE(etape, nullptr);
  EXPECT_EQ(etape->Param, "");
  EXPECT_EQ(etape->ParamObject, nullptr);
  etape->Param = "base";
  etape->Executer();
  EXPECT_EQ(etape->Param, "base fait");
  EXPECT_THROW(TExecuter::Enregistrer<TEtapeSansExecuter>("tetapetest"), Exception);
  EXPECT_NE(dynamic_cast<TEtapeTest*>(TExecuter::Creer("TEtapeTest").get()), nullptr);

  EXPECT_EQ(TExecuter::Creer("TEtapeInconnue"), nullptr);
  EXPECT_FALSE(TExecuter::EstEnregistree("TEtapeInconnue"));
  EXPECT_THROW(TExecuter::Creer("TEtapeSansExecuter")->Executer(), EAbstractError);
}

TEST(TexteSQL, EchappementsEtGuillemets) {
  struct TCas {
    std::string Obtenu, Attendu;
  };
  const std::vector<TCas> cas = {
      {EchapperChaineLikeJet("a\"b#c*d?e:f[g"), "a\"\"b[#]c[*]d[?]e:f[g"},
      {EchapperChaineSQL("a\\b'c\"d%e_f", '\'', false), "a\\\\b\\'c\"d%e_f"},
      {EchapperChaineSQL("a\\b'c\"d%e_f", '"', true), "a\\\\b'c\\\"d\\%e\\_f"},
      {EchapperChaineSQL("a'b\"c", ' ', false), "a'b\"c"},
      {ChaineSQLEchappee("l'\"x\\"), "\"l'\\\"x\\\\\""},
      {EntreGuillemets("a\"b"), "\"a\"b\""},
      {EntreGuillemetsDoubles("a\"b"), "\"a\"\"b\""},
      {ChaineOuGuillemetsVides(""), "\"\""},
      {ChaineOuGuillemetsVides(" "), " "},
      {ConstruireConcatSQL({"A", " ", "B"}), "CONCAT(A,\" \",B)"},
      {ConstruireConcatSQL({"", "X"}), "CONCAT(\"\",X)"},
      {ConstruireConcatSQL({}), "CONCAT()"},
      {ConstruireConcatSQL({"%s"}), "CONCAT(%s)"},
  };
  for (const TCas& c : cas) EXPECT_EQ(c.Obtenu, c.Attendu);
}
