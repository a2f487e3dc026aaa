// The filter texts of the memory table: a tokenizer, a recursive-descent parser (grammar in
// MemTableInterne.h) and the evaluation of the compiled tree against a record's values. Literals compared
// with a field are converted to the field's kind once, when the text is compiled, so evaluating a record is
// only comparisons. Nesting is bounded so that no text can exhaust the stack.
#include <cctype>
#include <charconv>

#include "data/memtable/MemTableInterne.h"
#include "foundation/Format.h"

namespace kel::memtable {

namespace {

// Counts calls of Expression, Terme and Facteur, not parentheses: one pair of parentheses goes
// through all three and costs 3, one NOT costs 1. From Expression(0), 66 nested pairs end in
// Facteur(200) and pass, while the 67th calls Expression(201) and is refused.
constexpr int ProfondeurMax = 200;

enum class TJeton { Fin, Nom, Texte, Nombre, Operateur, Ouvrante, Fermante };

enum class TOp { Egal, Different, Inferieur, Superieur, InferieurEgal, SuperieurEgal };

struct TLexeme {
  TJeton Genre = TJeton::Fin;
  std::string Texte;  // name, literal text, number as written, operator
  // Counted in bytes from 1, for the messages; the Fin lexeme holds the text size plus one.
  size_t Position = 0;
};

[[noreturn]] void Erreur(const std::string& texte, const std::string& detail) {
  throw EDatabaseError(Format("Expression de filtre incorrecte (%s) : %s", detail, texte));
}

bool DebutNom(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
// '.' and '$' may continue a name but not start one. Bytes from 0x80 up are accepted in both
// places, so accented letters in a multi-byte encoding stay inside the name.
bool SuiteNom(unsigned char c) { return std::isalnum(c) || c == '_' || c == '.' || c == '$' || c >= 0x80; }

// Cuts the whole text before any parsing, so a bad character at the end is reported even when the
// grammar would fail earlier. The list always ends with a Fin lexeme, which lets the parser look
// at the current lexeme without testing a bound.
std::vector<TLexeme> Decouper(const std::string& texte) {
  std::vector<TLexeme> lexemes;
  size_t i = 0;
  while (i < texte.size()) {
    // The cctype functions are undefined for negative values, which a plain char can hold for
    // accented bytes; hence the unsigned type here and in the casts below.
    const unsigned char c = static_cast<unsigned char>(texte[i]);
    if (c <= ' ') {
      ++i;
      continue;
    }
    TLexeme l;
    l.Position = i + 1;
    if (c == '\'' || c == '"') {
      // Quoted literal; the quote doubled stands for itself.
      ++i;
      // Only the quote that opened the literal can close it, so "l'eau" needs no doubling, while
      // 'l''eau' gives l'eau. Two quotes with nothing between them give an empty text.
      for (;;) {
        if (i >= texte.size()) Erreur(texte, Format("texte non terminé à la position %d", static_cast<int>(l.Position)));
        if (static_cast<unsigned char>(texte[i]) == c) {
          if (i + 1 < texte.size() && static_cast<unsigned char>(texte[i + 1]) == c) {
            l.Texte += texte[i];
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        l.Texte += texte[i++];
      }
      l.Genre = TJeton::Texte;
    } else if (c == '[') {
      const size_t fin = texte.find(']', i);
      if (fin == std::string::npos) Erreur(texte, Format("nom non terminé à la position %d", static_cast<int>(l.Position)));
      // Everything up to the first ']' is the name, spaces included; there is no way to write a
      // ']' inside it.
      l.Texte = texte.substr(i + 1, fin - i - 1);
      l.Genre = TJeton::Nom;
      i = fin + 1;
    } else if (std::isdigit(c) || ((c == '-' || c == '.') && i + 1 < texte.size() &&
                                   std::isdigit(static_cast<unsigned char>(texte[i + 1])))) {
      // A sign is taken only with a digit right after it, so A=-5 gives A, = and -5. Several dots
      // are let through here: 1.2.3 becomes one lexeme, which Operande then refuses as a number.
      size_t j = i + 1;
      while (j < texte.size() && (std::isdigit(static_cast<unsigned char>(texte[j])) || texte[j] == '.')) ++j;
      l.Texte = texte.substr(i, j - i);
      l.Genre = TJeton::Nombre;
      i = j;
    } else if (DebutNom(c)) {
      size_t j = i + 1;
      while (j < texte.size() && SuiteNom(static_cast<unsigned char>(texte[j]))) ++j;
      l.Texte = texte.substr(i, j - i);
      l.Genre = TJeton::Nom;
      i = j;
    } else if (c == '(' || c == ')') {
      l.Genre = c == '(' ? TJeton::Ouvrante : TJeton::Fermante;
      l.Texte = std::string(1, static_cast<char>(c));
      ++i;
    } else if (c == '=' || c == '<' || c == '>' || c == '!') {
      size_t j = i + 1;
      if (j < texte.size() && (texte[j] == '=' || (c == '<' && texte[j] == '>'))) ++j;
      l.Texte = texte.substr(i, j - i);
      if (l.Texte == "!") Erreur(texte, Format("caractère '!' inattendu à la position %d", static_cast<int>(l.Position)));
      l.Genre = TJeton::Operateur;
      i = j;
    } else {
      Erreur(texte, Format("caractère '%s' inattendu à la position %d", std::string(1, static_cast<char>(c)),
                           static_cast<int>(l.Position)));
    }
    lexemes.push_back(std::move(l));
  }
  lexemes.push_back(TLexeme{TJeton::Fin, std::string(), texte.size() + 1});
  return lexemes;
}

// ---- Compiled tree -----------------------------------------------------------------------------------------

// A run of AND (or of OR) is one node with all its operands, so that a long run does not make a deep tree.
class TEt : public TFiltre {
public:
  // Stops at the first false operand. Terme creates this node only when it has met an AND, so it
  // holds at least two operands.
  bool Evaluer(const std::vector<Variant>& v) const override {
    for (const auto& f : Termes)
      if (!f->Evaluer(v)) return false;
    return true;
  }
  std::vector<std::unique_ptr<TFiltre>> Termes;
};

class TOu : public TFiltre {
public:
  // Stops at the first true operand; as with TEt, the parser never builds it with fewer than two.
  bool Evaluer(const std::vector<Variant>& v) const override {
    for (const auto& f : Termes)
      if (f->Evaluer(v)) return true;
    return false;
  }
  std::vector<std::unique_ptr<TFiltre>> Termes;
};

class TNon : public TFiltre {
public:
  explicit TNon(std::unique_ptr<TFiltre> f) : F(std::move(f)) {}
  // Plain two-valued negation: a comparison with a null also gives true or false, never a third
  // state, and NOT reverses it.
  bool Evaluer(const std::vector<Variant>& v) const override { return !F->Evaluer(v); }
  std::unique_ptr<TFiltre> F;
};

struct TOperande {
  const TField* Champ = nullptr;  // a field, or else the constant
  Variant Constante;
  bool Nombre = false;
  std::string TexteSource;  // a literal as written
};

class TComparaison : public TFiltre {
public:
  bool Evaluer(const std::vector<Variant>& v) const override {
    // A side is either an index into the record's values or, when the index is -1, the stored
    // constant. v must therefore be laid out in the order of TField::Index() and cover each field
    // that the filter names.
    const Variant& a = G >= 0 ? v[static_cast<size_t>(G)] : ConstG;
    const Variant& b = D >= 0 ? v[static_cast<size_t>(D)] : ConstD;
    if (Partiel) {
      const Variant& champ = G >= 0 ? a : b;
      // A value that is not a string, such as a null, never starts with the prefix: the record
      // fails '=' and passes '<>'.
      const bool r = champ.Est<std::string>() && CommencePar(champ.Lire<std::string>(), Prefixe, SansCasse);
      return Op == TOp::Egal ? r : !r;
    }
    const int c = ComparerValeurs(a, b, SansCasse);
    switch (Op) {
      case TOp::Egal: return c == 0;
      case TOp::Different: return c != 0;
      case TOp::Inferieur: return c < 0;
      case TOp::Superieur: return c > 0;
      case TOp::InferieurEgal: return c <= 0;
      case TOp::SuperieurEgal: return c >= 0;
    }
    return false;
  }

  int G = -1, D = -1;
  Variant ConstG, ConstD;
  TOp Op = TOp::Egal;
  bool SansCasse = false;
  bool Partiel = false;
  std::string Prefixe;
};

// ---- Parser ------------------------------------------------------------------------------------------------

class TAnalyseur {
public:
  TAnalyseur(const std::string& texte, const TFields& champs, TFilterOptions options)
      : FTexte(texte), FChamps(champs), FOptions(options), FLexemes(Decouper(texte)) {}

  std::unique_ptr<TFiltre> Analyser() {
    auto f = Expression(0);
    // Without this test, a text that starts well would be accepted with its tail ignored: in "A =
    // 1 B" the comparison ends at 1, and B is refused at position 7.
    if (Courant().Genre != TJeton::Fin) Inattendu();
    return f;
  }

private:
  // FIndice moves forward only past a lexeme already recognized as something other than Fin, so it
  // cannot leave the list. New grammar rules must keep to this.
  const TLexeme& Courant() const { return FLexemes[FIndice]; }
  // Only an unquoted word can be a keyword: 'AND' in quotes is a Texte lexeme.
  bool MotCle(const char* mot) const { return Courant().Genre == TJeton::Nom && MemeNom(Courant().Texte, mot); }

  [[noreturn]] void Inattendu() const {
    if (Courant().Genre == TJeton::Fin) Erreur(FTexte, "fin inattendue");
    Erreur(FTexte, Format("'%s' inattendu à la position %d", Courant().Texte, static_cast<int>(Courant().Position)));
  }

  void Profondeur(int p) const {
    if (p > ProfondeurMax) Erreur(FTexte, "imbrication trop profonde");
  }

  // OR binds least: "A=1 OR B=2 AND C=3" gives a TOu holding A=1 and a TEt of the other two. A
  // single term is returned as it is, with no node around it.
  std::unique_ptr<TFiltre> Expression(int p) {
    Profondeur(p);
    auto g = Terme(p + 1);
    if (!MotCle("OR")) return g;
    auto ou = std::make_unique<TOu>();
    ou->Termes.push_back(std::move(g));
    while (MotCle("OR")) {
      ++FIndice;
      ou->Termes.push_back(Terme(p + 1));
    }
    return ou;
  }

  std::unique_ptr<TFiltre> Terme(int p) {
    Profondeur(p);
    auto g = Facteur(p + 1);
    if (!MotCle("AND")) return g;
    auto et = std::make_unique<TEt>();
    et->Termes.push_back(std::move(g));
    while (MotCle("AND")) {
      ++FIndice;
      et->Termes.push_back(Facteur(p + 1));
    }
    return et;
  }

  // NOT applies to the next factor alone, so "NOT A=1 AND B=2" reads as (NOT A=1) AND B=2.
  // Parentheses return to Expression, with the depth carried on.
  std::unique_ptr<TFiltre> Facteur(int p) {
    Profondeur(p);
    if (MotCle("NOT")) {
      ++FIndice;
      return std::make_unique<TNon>(Facteur(p + 1));
    }
    if (Courant().Genre == TJeton::Ouvrante) {
      ++FIndice;
      auto f = Expression(p + 1);
      if (Courant().Genre != TJeton::Fermante) Inattendu();
      ++FIndice;
      return f;
    }
    return Comparaison();
  }

  TOperande Operande() {
    const TLexeme& l = Courant();
    TOperande o;
    switch (l.Genre) {
      case TJeton::Texte:
        o.Constante = Variant(l.Texte);
        o.TexteSource = l.Texte;
        break;
      case TJeton::Nombre: {
        o.Nombre = true;
        o.TexteSource = l.Texte;
        const char* debut = l.Texte.data();
        const char* fin = debut + l.Texte.size();
        int64_t entier;
        double reel;
        // Integers are tried first because a double is exact only up to 2^53. 9223372036854775808
        // overflows int64_t and falls through to the double. The test on ptr refuses a number read
        // only in part: 1.2.3 stops after 1.2.
        if (auto r = std::from_chars(debut, fin, entier); r.ec == std::errc() && r.ptr == fin) {
          o.Constante = Variant(entier);
        } else if (auto r2 = std::from_chars(debut, fin, reel); r2.ec == std::errc() && r2.ptr == fin) {
          o.Constante = Variant(reel);
        } else {
          Erreur(FTexte, Format("nombre '%s' incorrect", l.Texte));
        }
        break;
      }
      case TJeton::Nom:
        // NULL leaves the operand with no field and a default Variant. It is an operand like
        // another, written after an operator; "A IS NULL" is refused at IS.
        if (MemeNom(l.Texte, "NULL")) break;
        // The Boolean words the statements' dialect writes, and their French forms (a field of that name
        // goes in brackets).
        if (MemeNom(l.Texte, "TRUE") || MemeNom(l.Texte, "FALSE") || MemeNom(l.Texte, "VRAI") ||
            MemeNom(l.Texte, "FAUX")) {
          o.Constante = Variant(MemeNom(l.Texte, "TRUE") || MemeNom(l.Texte, "VRAI"));
          o.TexteSource = l.Texte;
          break;
        }
        if (MemeNom(l.Texte, "AND") || MemeNom(l.Texte, "OR") || MemeNom(l.Texte, "NOT")) Inattendu();
        // The pointer serves only during compilation; the tree keeps the field's index.
        o.Champ = FChamps.FindField(l.Texte);
        if (!o.Champ) Erreur(FTexte, Format("champ '%s' non trouvé", l.Texte));
        break;
      default:
        Inattendu();
    }
    ++FIndice;
    return o;
  }

  // A literal against a field: in the field's own kind when that is not text.
  Variant Convertir(const TOperande& constante, const TField& champ) const {
    if (EstNul(constante.Constante)) return Variant();
    if (GenreTexte(champ.DataType()) || champ.DataType() == ftBlob) return Variant(constante.TexteSource);
    if (constante.Nombre) {
      // True is written -1 as often as 1 ("ET_MASQUE_SAISIE=-1"): a number against a Boolean is its truth.
      if (champ.DataType() == ftBoolean) {
        const Variant& n = constante.Constante;
        return Variant(n.Est<int64_t>() ? n.Lire<int64_t>() != 0 : n.Lire<double>() != 0);
      }
      return constante.Constante;
    }
    try {
      // A literal that the field cannot take is refused here, at compilation, and not at the first
      // record evaluated.
      return champ.ConvertirValeur(constante.Constante);
    } catch (const Exception&) {
      Erreur(FTexte, Format("la valeur '%s' ne convient pas au champ '%s'", constante.TexteSource, champ.FieldName()));
    }
  }

  std::unique_ptr<TFiltre> Comparaison() {
    TOperande g = Operande();
    if (Courant().Genre != TJeton::Operateur) Inattendu();
    const std::string op = Courant().Texte;
    ++FIndice;
    TOperande d = Operande();
    auto c = std::make_unique<TComparaison>();
    if (op == "=") c->Op = TOp::Egal;
    else if (op == "<>" || op == "!=") c->Op = TOp::Different;
    else if (op == "<") c->Op = TOp::Inferieur;
    else if (op == ">") c->Op = TOp::Superieur;
    else if (op == "<=") c->Op = TOp::InferieurEgal;
    else c->Op = TOp::SuperieurEgal;
    c->SansCasse = (FOptions & foCaseInsensitive) != 0;
    c->G = g.Champ ? g.Champ->Index() : -1;
    c->D = d.Champ ? d.Champ->Index() : -1;
    // A constant is converted only when the other side is a field. With two constants, as in 1 =
    // 1, both stay as read; with two fields, the constants are not used.
    c->ConstG = g.Champ || !d.Champ ? g.Constante : Convertir(g, *d.Champ);
    c->ConstD = d.Champ || !g.Champ ? d.Constante : Convertir(d, *g.Champ);
    // 'ABC*' against a text field: starts with ABC.
    const TField* champ = g.Champ ? g.Champ : d.Champ;
    const TOperande& litteral = g.Champ ? d : g;
    const Variant& constante = g.Champ ? c->ConstD : c->ConstG;
    // Needs exactly one field, on either side: 'ABC*' = NOM works like NOM = 'ABC*'. Only a final
    // star counts, so 'A*C' is compared whole, as is 'ABC*' under foNoPartialCompare or with an
    // ordering operator such as '<'.
    if (champ && (g.Champ == nullptr) != (d.Champ == nullptr) && GenreTexte(champ->DataType()) &&
        !(FOptions & foNoPartialCompare) && (c->Op == TOp::Egal || c->Op == TOp::Different) && !litteral.Nombre &&
        constante.Est<std::string>() && !constante.Lire<std::string>().empty() && constante.Lire<std::string>().back() == '*') {
      c->Partiel = true;
      c->Prefixe = constante.Lire<std::string>();
      c->Prefixe.pop_back();
    }
    return c;
  }

  // References, not copies: the parser must not outlive the text and the fields given to Compiler.
  // The tree it returns refers to neither.
  const std::string& FTexte;
  const TFields& FChamps;
  TFilterOptions FOptions;
  std::vector<TLexeme> FLexemes;
  size_t FIndice = 0;
};

}  // namespace

// Throws EDatabaseError on a text that does not read, so the result is never null. The tree holds
// field indexes fixed at this moment; if the fields change order, the text must be compiled again.
std::unique_ptr<TFiltre> TFiltre::Compiler(const std::string& texte, const TFields& champs, TFilterOptions options) {
  return TAnalyseur(texte, champs, options).Analyser();
}

}  // namespace kel::memtable
