#include "foundation/ExpressionReguliere.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace kel;

namespace {

// A mode's expected outcome: no match (nullopt), or the ranks' texts (nullopt for a group without part) and
// what follows the match.
struct TAttendu {
  std::vector<std::optional<std::string>> Rangs;
  std::string Suite;
};

void Verifier(bool Trouve, const TCorrespondance& r, const std::optional<TAttendu>& Attendu, const char* Mode) {
  SCOPED_TRACE(Mode);
  ASSERT_EQ(Trouve, Attendu.has_value());
  if (!Attendu) {
    EXPECT_EQ(r.Nombre(), 0u);
    return;
  }
  ASSERT_EQ(r.Nombre(), Attendu->Rangs.size());
  for (size_t i = 0; i < r.Nombre(); ++i) {
    EXPECT_EQ(r.Trouve(i), Attendu->Rangs[i].has_value()) << i;
    EXPECT_EQ(r[i], Attendu->Rangs[i].value_or("")) << i;
  }
  EXPECT_EQ(r.Suite(), Attendu->Suite);
}

}  // namespace

// Whole match, search and search at the start on the same expression and text, with the groups read back.
TEST(ExpressionReguliere, TroisModesEtGroupes) {
  using R = std::vector<std::optional<std::string>>;
  struct TCas {
    std::string Motif, Texte;
    std::optional<TAttendu> Entier, Recherche, Debut;
  };
  const std::vector<TCas> cas = {
      // found inside the text only
      {R"(\d+)", "ab12cd", std::nullopt, TAttendu{R{"12"}, "cd"}, std::nullopt},
      // at the start, not to the end
      {R"((\w+)-(\d))", "ab-1 reste", std::nullopt, TAttendu{R{"ab-1", "ab", "1"}, " reste"},
       TAttendu{R{"ab-1", "ab", "1"}, " reste"}},
      // the whole text; the leftmost alternative that matches, the other group without part
      {"(a+)|(b+)", "bb", TAttendu{R{"bb", std::nullopt, "bb"}, ""}, TAttendu{R{"bb", std::nullopt, "bb"}, ""},
       TAttendu{R{"bb", std::nullopt, "bb"}, ""}},
      // ECMAScript look-ahead, as the web platform's address rule uses it
      {R"(^(?=.*/comptabilite/)([^/]+))", "serveur/comptabilite/", std::nullopt,
       TAttendu{R{"serveur", "serveur"}, "/comptabilite/"}, TAttendu{R{"serveur", "serveur"}, "/comptabilite/"}},
      {R"(^(?=.*/comptabilite/)([^/]+))", "serveur/paie/", std::nullopt, std::nullopt, std::nullopt},
      // bytes above 127 (CP1252 "é") and a counted repeat
      {"caf\xE9 \\d{2}", "caf\xE9 42", TAttendu{R{"caf\xE9 42"}, ""}, TAttendu{R{"caf\xE9 42"}, ""},
       TAttendu{R{"caf\xE9 42"}, ""}},
      // the empty text
      {"a*", "", TAttendu{R{""}, ""}, TAttendu{R{""}, ""}, TAttendu{R{""}, ""}},
      {"a", "", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Motif + " / " + c.Texte);
    const TExpressionReguliere e(c.Motif);
    TCorrespondance r;
    Verifier(e.Correspond(c.Texte, r), r, c.Entier, "entier");
    EXPECT_EQ(e.Correspond(c.Texte), c.Entier.has_value());
    Verifier(e.Cherche(c.Texte, r), r, c.Recherche, "recherche");
    EXPECT_EQ(e.Cherche(c.Texte), c.Recherche.has_value());
    Verifier(e.ChercheAuDebut(c.Texte, r), r, c.Debut, "debut");
  }
}

TEST(ExpressionReguliere, CopiesEtMotifInvalide) {
  const TExpressionReguliere a("^x(\\d)$");
  const TExpressionReguliere b = a;
  TCorrespondance r;
  ASSERT_TRUE(b.Correspond("x7", r));
  EXPECT_EQ(r[1], "7");
  EXPECT_EQ(r[5], "");  // past the last rank
  EXPECT_FALSE(r.Trouve(5));
  // The text given as a view of part of a longer one: only its bytes are searched.
  const std::string longue = "x8 et x9";
  EXPECT_TRUE(a.Correspond(std::string_view(longue).substr(0, 2)));
  EXPECT_THROW(TExpressionReguliere("(a"), std::runtime_error);
  EXPECT_THROW(TExpressionReguliere("a{2,1}"), std::runtime_error);
}
