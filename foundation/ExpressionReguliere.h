// Regular expressions in the ECMAScript grammar (std::regex's default), compiled once and matched any number
// of times, from any thread. Only ExpressionReguliere.cpp instantiates std::regex: its compiler and matcher
// are code every compilation that used them would generate again.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kel {

// What a match found: rank 0 the whole match, then each group of the expression in the order of its opening
// parenthesis. The texts are copies: the result outlives the text searched.
class TCorrespondance {
 public:
  // The number of ranks (the groups and the whole match); 0 before any match.
  size_t Nombre() const { return FParties.size(); }
  // Whether the group of that rank took part in the match (an optional group may not).
  bool Trouve(size_t Rang) const { return Rang < FParties.size() && FParties[Rang].Trouve; }
  // The text of that rank; empty for a group that took no part or a rank past the last.
  std::string Texte(size_t Rang) const { return Rang < FParties.size() ? FParties[Rang].Texte : std::string(); }
  std::string operator[](size_t Rang) const { return Texte(Rang); }
  // The text after the whole match.
  const std::string& Suite() const { return FSuite; }

 private:
  friend class TExpressionReguliere;
  struct TPartie {
    std::string Texte;
    bool Trouve = false;
  };
  std::vector<TPartie> FParties;
  std::string FSuite;
};

class TExpressionReguliere {
 public:
  // Throws std::regex_error (a std::runtime_error) when Motif is not a valid expression.
  explicit TExpressionReguliere(std::string_view Motif);

  // Whether the whole text matches.
  bool Correspond(std::string_view Texte) const;
  bool Correspond(std::string_view Texte, TCorrespondance& Resultat) const;
  // Whether a part of the text matches (the first, leftmost).
  bool Cherche(std::string_view Texte) const;
  bool Cherche(std::string_view Texte, TCorrespondance& Resultat) const;
  // Whether the text starts with a match.
  bool ChercheAuDebut(std::string_view Texte, TCorrespondance& Resultat) const;

 private:
  struct TCompilee;
  enum class TMode : unsigned char;
  bool Appliquer(std::string_view Texte, TMode Mode, TCorrespondance* Resultat) const;
  std::shared_ptr<const TCompilee> FCompilee;  // shared by the copies: matching does not change it
};

}  // namespace kel
