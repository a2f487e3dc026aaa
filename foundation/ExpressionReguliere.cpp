// The one source that instantiates std::regex (see ExpressionReguliere.h); matches run on the text's bytes
// through const char* iterators, whatever string holds them.
#include "foundation/ExpressionReguliere.h"

#include <regex>

namespace kel {

// Every public match method goes through Appliquer, which picks the std::regex algorithm from
// TMode and, when the caller passes a result, copies the groups into it. The compiled expression
// is built once in the constructor and then only read, so copies of an object can share it through
// the shared_ptr.
struct TExpressionReguliere::TCompilee {
  std::regex Expression;
};

enum class TExpressionReguliere::TMode : unsigned char { Entier, Recherche, Debut };

TExpressionReguliere::TExpressionReguliere(std::string_view Motif)
    : FCompilee(std::make_shared<const TCompilee>(TCompilee{std::regex(Motif.begin(), Motif.end())})) {}

bool TExpressionReguliere::Appliquer(std::string_view Texte, TMode Mode, TCorrespondance* Resultat) const {
  const std::regex& e = FCompilee->Expression;
  const char* debut = Texte.data();
  const char* fin = debut + Texte.size();
  std::cmatch m;
  bool trouve = false;
  switch (Mode) {
    case TMode::Entier: trouve = std::regex_match(debut, fin, m, e); break;
    case TMode::Recherche: trouve = std::regex_search(debut, fin, m, e); break;
    // match_continuous pins the match to the first byte but leaves its end free: "ab" is found in
    // "abc" and not in "xab", which Recherche accepts, while Entier refuses both.
    case TMode::Debut: trouve = std::regex_search(debut, fin, m, e, std::regex_constants::match_continuous); break;
  }
  if (Resultat) {
    // Cleared even when nothing matches, so a result used again keeps no group of an earlier
    // match.
    Resultat->FParties.clear();
    Resultat->FSuite.clear();
    if (trouve) {
      Resultat->FParties.resize(m.size());
      for (size_t i = 0; i < m.size(); ++i) {
        // With "(a)|(b)" on "xb;", Recherche gives three ranks: "b", an untaken group, "b"; FSuite
        // is then ";".
        Resultat->FParties[i].Trouve = m[i].matched;
        if (m[i].matched) Resultat->FParties[i].Texte.assign(m[i].first, m[i].second);
      }
      Resultat->FSuite.assign(m[0].second, fin);
    }
  }
  return trouve;
}

bool TExpressionReguliere::Correspond(std::string_view Texte) const { return Appliquer(Texte, TMode::Entier, nullptr); }
bool TExpressionReguliere::Correspond(std::string_view Texte, TCorrespondance& Resultat) const {
  return Appliquer(Texte, TMode::Entier, &Resultat);
}
bool TExpressionReguliere::Cherche(std::string_view Texte) const { return Appliquer(Texte, TMode::Recherche, nullptr); }
bool TExpressionReguliere::Cherche(std::string_view Texte, TCorrespondance& Resultat) const {
  return Appliquer(Texte, TMode::Recherche, &Resultat);
}
bool TExpressionReguliere::ChercheAuDebut(std::string_view Texte, TCorrespondance& Resultat) const {
  return Appliquer(Texte, TMode::Debut, &Resultat);
}

}  // namespace kel
