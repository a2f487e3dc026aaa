// Operator words, their codes and the character classes of the formula language.
#include "foundation/evaluator/TUtilEvaluateur.h"

#include "foundation/Conversions.h"
#include "foundation/Utf8.h"

namespace kel {

// Words stand here in upper case because the replacement runs on upper-cased text. "@ET" and "@OU"
// share their code with the plain signs "&" and "|", so either spelling gives the same operator.
const std::array<TEnregConvert, 19> TableOperateurs = {{
    {"@ET", '&'},
    {"@XOU", CodeOp::XOu},
    {"@NON", CodeOp::Non},
    {"@OU", '|'},
    {">=", CodeOp::SupEgal},
    {"<=", CodeOp::InfEgal},
    {"<>", CodeOp::Different},
    {"@LN", CodeOp::Ln},
    {"@MIN", CodeOp::Min},
    {"@MAX", CodeOp::Max},
    {"@ABS", CodeOp::Abs},
    {"@ARR", CodeOp::Arr},
    {"@TRONQ", CodeOp::Tronq},
    {"@ARM", CodeOp::Arm},
    {"@ART", CodeOp::Art},
    {"@ARE", CodeOp::Are},
    {"@DIV", CodeOp::Div},
    {"@MOD", CodeOp::Mod},
    {"@AR3", CodeOp::Ar3},
}};

bool EstCarOperateur(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  // The ranges leave out 0x09 to 0x0D, which holds tab and line breaks, and 0x13 to 0x17, where
  // the masked parentheses 0x14 and 0x15 lie.
  if ((u >= 0x01 && u <= 0x08) || (u >= 0x0E && u <= 0x12) || (u >= 0x18 && u <= 0x1B)) return true;
  switch (c) {
    case '&': case '*': case '+': case '-': case '/': case '<': case '=': case '>': case '^': case '|':
      return true;
    default:
      return false;
  }
}

// Defined by exclusion, so a code added to EstCarOperateur binds tightly at once. Comparisons are
// included: "X-1>0" reads as X-(1>0).
bool EstCarOperateurPrioritaire(char c) { return c != '+' && c != '-' && EstCarOperateur(c); }

bool EstCarFonction(char c) {
  switch (c) {
    case CodeOp::Non: case CodeOp::Ln: case CodeOp::Abs: case CodeOp::Arr: case CodeOp::Tronq:
    case CodeOp::Arm: case CodeOp::Art: case CodeOp::Are: case CodeOp::Ar3:
      return true;
    default:
      return false;
  }
}

bool TUtilEvaluateur::CommencePar(const std::string& s, const std::string& prefix) {
  return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

std::string TUtilEvaluateur::Remplacer(const std::string& s,
                                       const std::vector<TRemplacementCaractere>& remplacements) {
  std::string r;
  r.reserve(s.size());
  for (size_t pos = 0; pos < s.size();) {
    const size_t debut = pos;
    // Lire moves pos past the character it reads; the loop has no other step.
    const char32_t c = utf8::Lire(s, pos);
    bool remplace = false;
    for (const TRemplacementCaractere& paire : remplacements) {
      if (paire.Ancien == c) {
        utf8::Ajouter(r, paire.Nouveau);
        remplace = true;
        // The first matching pair wins, and its result is not looked up again, so replacements
        // never chain.
        break;
      }
    }
    // The original bytes, so that an invalid byte read as U+FFFD stays what it was.
    if (!remplace) r.append(s, debut, pos - debut);
  }
  return r;
}

std::string TUtilEvaluateur::Remplacer(const std::string& s, char32_t ancien, char32_t nouveau) {
  return Remplacer(s, std::vector<TRemplacementCaractere>{{ancien, nouveau}});
}

// Cuts the text at each double quote and flips dedans between pieces, so pieces alternate between
// outside and inside a literal.
std::string TUtilEvaluateur::RemplacerOperateursArobase(const std::string& t) {
  std::string r;
  r.reserve(t.size());
  bool dedans = false;
  size_t debut = 0;
  for (;;) {
    const size_t fin = t.find('"', debut);
    const std::string morceau = t.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
    if (!dedans) {
      // Upper case must come before the table search, otherwise "@min" would not match "@MIN".
      std::string m = UpperCase(morceau);
      for (const TEnregConvert& op : TableOperateurs)
        m = StringReplace(m, op.Long, std::string(1, op.Court), rfReplaceAll);
      r += m;
    } else {
      std::string m;
      m.reserve(morceau.size());
      for (char c : morceau) {
        switch (c) {
          case '(': m += '\x14'; break;
          case ')': m += '\x15'; break;
          case '[': m += "#22"; break;
          case ']': m += "#23"; break;
          default: m += c;
        }
      }
      r += '"';
      r += m;
      r += '"';
    }
    // The test follows the work on the piece, so the tail is kept. When the quote ends the text,
    // debut equals t.size() and substr gives an empty last piece.
    if (fin == std::string::npos) break;
    debut = fin + 1;
    dedans = !dedans;
  }
  return r;
}

}  // namespace kel
