// TKELMoteurMySQL: the shape of a write block's batch on the server.
//
// A batch of separate single-row INSERTs costs the server one statement each, about five times the cost of
// the same rows in one multi-row INSERT. Consecutive single-row INSERTs of a batch into one table with the
// same columns are therefore sent as one multi-row INSERT, without losing what the block promises after a
// failure: the exact number of statements applied before the failing one.
//
// That exactness comes from the tables themselves. The structure builder makes InnoDB tables, on which a
// failing statement leaves nothing of itself: a multi-row INSERT whose row k is refused applies none of
// its rows, so the statements applied are those before the group, exactly. A group is made only for a table
// the server says is InnoDB; the INSERTs into any other table (a MyISAM table keeps the rows before the
// refused one) go one by one, as before. InnoDB applies the strict mode to every row of a multi-row INSERT
// as to a single-row one, so a bad value fails the group as its own statement would have failed.
//
// Only plain statements are grouped: INSERT INTO table [(columns)] VALUES (one row of literals), where a
// literal is a string, a number, NULL, TRUE, FALSE, DEFAULT or a date built by TIMESTAMP(), DATE() or TIME()
// of those. A row that reads a table or a value that may change from one statement to the next is never
// grouped.
#include <algorithm>
#include <cctype>
#include <string_view>

#include "data/engines/TKELMoteurMySQL.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {


bool Blanc(char c) { return static_cast<unsigned char>(c) <= ' '; }
bool Lettre(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }

// A single-row INSERT that can join a group: its table as written, its column list as written (empty when
// none) and its row, parentheses included.
struct TInsertion {
  std::string_view Table, Colonnes;
  std::pair<size_t, size_t> Ligne;  // position and length in the statement
};

class TAnalyse {
public:
  TAnalyse(const std::string& Texte, bool SansEchappement) : T(Texte), SansEchappement(SansEchappement) {}

  std::optional<TInsertion> Insertion() {
    TInsertion r;
    if (!MotCle("INSERT") || !MotCle("INTO")) return std::nullopt;
    const size_t debutTable = Sauter();
    if (!Identifiant()) return std::nullopt;
    r.Table = std::string_view(T).substr(debutTable, P - debutTable);
    if (Sauter() < T.size() && T[P] == '(') {
      const size_t debut = ++P;
      for (;;) {
        Sauter();
        if (!Identifiant()) return std::nullopt;
        Sauter();
        if (P < T.size() && T[P] == ',') {
          ++P;
          continue;
        }
        if (P < T.size() && T[P] == ')') break;
        return std::nullopt;
      }
      size_t fin = P;
      while (fin > debut && Blanc(T[fin - 1])) --fin;
      size_t d = debut;
      while (d < fin && Blanc(T[d])) ++d;
      r.Colonnes = std::string_view(T).substr(d, fin - d);
      ++P;
    }
    if (!MotCle("VALUES")) return std::nullopt;
    const size_t debutLigne = Sauter();
    if (P >= T.size() || T[P] != '(' || !Valeurs()) return std::nullopt;
    r.Ligne = {debutLigne, P - debutLigne};
    Sauter();
    if (P < T.size() && T[P] == ';') ++P;
    if (Sauter() != T.size()) return std::nullopt;
    return r;
  }

private:
  size_t Sauter() {
    while (P < T.size() && Blanc(T[P])) ++P;
    return P;
  }
  bool MotCle(const char* Mot) {
    Sauter();
    const size_t n = std::char_traits<char>::length(Mot);
    if (P + n > T.size() || UpperCase(T.substr(P, n)) != Mot || (P + n < T.size() && Lettre(T[P + n]))) return false;
    P += n;
    return true;
  }
  // A name, bare or between back quotes (no schema before it: the lock and the count name it as written).
  bool Identifiant() {
    if (P < T.size() && T[P] == '`') {
      for (size_t i = P + 1; i < T.size(); ++i) {
        if (T[i] != '`') continue;
        if (i + 1 < T.size() && T[i + 1] == '`') {
          ++i;
          continue;
        }
        if (i == P + 1) return false;
        P = i + 1;
        return true;
      }
      return false;
    }
    const size_t debut = P;
    while (P < T.size() && Lettre(T[P])) ++P;
    return P > debut;
  }
  bool Chaine() {
    for (size_t i = P + 1; i < T.size(); ++i) {
      if (T[i] == '\\' && !SansEchappement) {
        ++i;
      } else if (T[i] == '\'') {
        if (i + 1 < T.size() && T[i + 1] == '\'') {
          ++i;
          continue;
        }
        P = i + 1;
        return true;
      }
    }
    return false;
  }
  bool Nombre() {
    const size_t debut = P;
    while (P < T.size() && (std::isdigit(static_cast<unsigned char>(T[P])) || T[P] == '.')) ++P;
    if (P == debut) return false;
    if (P < T.size() && (T[P] == 'e' || T[P] == 'E')) {
      ++P;
      if (P < T.size() && (T[P] == '+' || T[P] == '-')) ++P;
      const size_t exposant = P;
      while (P < T.size() && std::isdigit(static_cast<unsigned char>(T[P]))) ++P;
      if (P == exposant) return false;
    }
    return P == T.size() || !Lettre(T[P]);
  }
  // The row from its "(": literals, signs and arithmetic, and the date functions, nested.
  bool Valeurs() {
    int niveau = 0;
    bool attenduOperande = true;
    while (Sauter() < T.size()) {
      const char c = T[P];
      if (c == '(') {
        ++niveau;
        ++P;
        attenduOperande = true;
      } else if (c == ')') {
        ++P;
        if (--niveau == 0) return true;
        attenduOperande = false;
      } else if (c == ',' || c == '+' || c == '-' || c == '*' || c == '/') {
        // "--" and "/*" open comments on the server.
        const char suivant = P + 1 < T.size() ? T[P + 1] : '\0';
        if (niveau == 0 || (c == '-' && suivant == '-') || (c == '/' && suivant == '*')) return false;
        ++P;
        attenduOperande = true;
      } else if (!attenduOperande) {
        return false;
      } else if (c == '\'') {
        if (!Chaine()) return false;
        attenduOperande = false;
      } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
        if (!Nombre()) return false;
        attenduOperande = false;
      } else if (Lettre(c)) {
        const size_t debut = P;
        while (P < T.size() && Lettre(T[P])) ++P;
        const std::string mot = UpperCase(T.substr(debut, P - debut));
        const bool fonction = mot == "TIMESTAMP" || mot == "DATE" || mot == "TIME";
        const bool constante = mot == "NULL" || mot == "TRUE" || mot == "FALSE" || mot == "DEFAULT";
        if (fonction) {
          if (Sauter() >= T.size() || T[P] != '(') return false;
        } else if (!constante) {
          return false;
        }
        attenduOperande = fonction;
      } else {
        return false;
      }
    }
    return false;
  }

  const std::string& T;
  const bool SansEchappement;
  size_t P = 0;
};

// One statement of the request: the caller's statements it stands for.
struct TPartie {
  size_t Premiere, Nb;
};

}  // namespace

bool TKELMoteurMySQL::TableInnoDB(TMySQLDatabase& Connexion, const std::string& Table) {
  std::string nom = Table;
  if (nom.size() >= 2 && nom.front() == '`') nom = StringReplace(nom.substr(1, nom.size() - 2), "``", "`", true);
  const auto trouve = FMoteursTables.find(nom);
  if (trouve != FMoteursTables.end()) return trouve->second;
  const TResultatMySQL r = Connexion.Ouvrir(
      "SELECT ENGINE FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = '" +
      Connexion.Echapper(nom) + "'");
  const bool innodb = r.Lignes.size() == 1 && UpperCase(r.Lignes[0][0].value_or("")) == "INNODB";
  FMoteursTables[nom] = innodb;
  return innodb;
}

void TKELMoteurMySQL::EnvoyerLot(TMySQLDatabase& Connexion, const std::vector<std::string>& Instructions,
                                 size_t& NbAppliquees) {
  NbAppliquees = 0;
  const bool grouper = Instructions.size() > 1;
  const bool sansEchappement = grouper && Connexion.SansEchappementBarreOblique();
  std::vector<std::optional<TInsertion>> insertions(Instructions.size());
  if (grouper) {
    for (size_t i = 0; i < Instructions.size(); ++i) insertions[i] = TAnalyse(Instructions[i], sansEchappement).Insertion();
  }
  // The request's text reuses the memory of the previous batch's.
  std::string texte;
  texte.swap(FTexteLot);
  texte.clear();
  size_t tailleSimple = 0;
  for (const std::string& instruction : Instructions) tailleSimple += instruction.size() + 2;
  texte.reserve(tailleSimple);
  struct TRendre {
    std::string& Texte;
    std::string& Lot;
    ~TRendre() { Lot.swap(Texte); }
  } rendre{texte, FTexteLot};
  std::vector<TPartie> parties;
  auto finir = [&](size_t Premiere, size_t Nb) {
    if (texte.back() != ';') texte += ';';
    texte += '\n';
    parties.push_back({Premiere, Nb});
  };
  for (size_t i = 0; i < Instructions.size();) {
    size_t fin = i + 1;
    if (insertions[i]) {
      const TInsertion& a = *insertions[i];
      while (fin < Instructions.size() && insertions[fin] && insertions[fin]->Table == a.Table &&
             insertions[fin]->Colonnes == a.Colonnes) {
        ++fin;
      }
    }
    if (fin - i < 2 || !TableInnoDB(Connexion, std::string(insertions[i]->Table))) {
      for (size_t k = i; k < fin; ++k) {
        texte += Instructions[k];
        finir(k, 1);
      }
      i = fin;
      continue;
    }
    const TInsertion& a = *insertions[i];
    texte.append("INSERT INTO ").append(a.Table);
    if (!a.Colonnes.empty()) texte.append(" (").append(a.Colonnes).append(")");
    texte.append(" VALUES ");
    for (size_t k = i; k < fin; ++k) {
      if (k > i) texte += ',';
      texte.append(Instructions[k], insertions[k]->Ligne.first, insertions[k]->Ligne.second);
    }
    finir(i, fin - i);
    i = fin;
  }

  size_t reussies = 0;
  std::vector<std::optional<std::string>> valeurs;
  try {
    Connexion.ExecuterLot(texte, reussies, valeurs);
    NbAppliquees = Instructions.size();
  } catch (const EMySQLError&) {
    // The failing statement, a group of them included, applied nothing: those before it did.
    NbAppliquees = reussies < parties.size() ? parties[reussies].Premiere : Instructions.size();
    throw;
  }
}

}  // namespace kel
