// The vocabulary of the formula language shared by the evaluator and its hosts: the operator words and the
// one-character codes that stand for them while a formula is computed, the character classes the parser
// cuts on, and the text functions that turn the words into codes.
//
// The codes are control characters (U+0001 to U+001B) and a few ASCII signs, so they are one byte each in
// UTF-8 and no byte of a multi-byte character can be taken for one. Everything here is constant and
// stateless: any thread may use it.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace kel {

// One pair of a character replacement.
struct TRemplacementCaractere {
  char32_t Ancien;
  char32_t Nouveau;
};

// One row of the operator table: the word written in formulas and the code that replaces it.
struct TEnregConvert {
  const char* Long;
  char Court;
};

// Codes of the operators written as words or as two signs.
namespace CodeOp {
inline constexpr char XOu = '\x01';
inline constexpr char Non = '\x02';
inline constexpr char SupEgal = '\x03';
inline constexpr char InfEgal = '\x04';
inline constexpr char Different = '\x05';
inline constexpr char Ln = '\x06';
inline constexpr char Min = '\x07';
inline constexpr char Max = '\x08';
inline constexpr char Abs = '\x0E';
inline constexpr char Arr = '\x0F';
inline constexpr char Tronq = '\x10';
inline constexpr char Arm = '\x11';
inline constexpr char Art = '\x12';
inline constexpr char Are = '\x18';
inline constexpr char Div = '\x19';
inline constexpr char Mod = '\x1A';
inline constexpr char Ar3 = '\x1B';
}  // namespace CodeOp

// Applied in this order: "@XOU" must be replaced before "@OU" would eat its end.
extern const std::array<TEnregConvert, 19> TableOperateurs;

// Every operator code and sign.
bool EstCarOperateur(char c);
// The operators that bind tighter than "+" and "-".
bool EstCarOperateurPrioritaire(char c);
// The operators that take one parenthesised argument.
bool EstCarFonction(char c);

class TUtilEvaluateur {
public:
  TUtilEvaluateur() = delete;

  // s begins with prefix, compared exactly; false when s is shorter.
  static bool CommencePar(const std::string& s, const std::string& prefix);
  // Each character of s replaced by the Nouveau of the first pair whose Ancien it equals; the result has
  // as many characters as s (bytes that are not valid UTF-8 are kept as they are).
  static std::string Remplacer(const std::string& s, const std::vector<TRemplacementCaractere>& remplacements);
  static std::string Remplacer(const std::string& s, char32_t ancien, char32_t nouveau);
  // Outside double quotes: upper case and every operator word replaced by its code. Inside: the case is
  // kept and the brackets are masked ("(" ")" as U+0014 U+0015, "[" "]" as "#22" "#23") so that a literal
  // never disturbs the parenthesis work; an unclosed quote is closed.
  static std::string RemplacerOperateursArobase(const std::string& t);
};

}  // namespace kel
