// TKELMoteurMySQL: the shape of a write block's batch on the server.
//
// A batch of separate single-row INSERTs costs the server one statement each, about five times the cost of
// the same rows in one multi-row INSERT. Consecutive single-row INSERTs of a batch into one table with the
// same columns are therefore sent as one multi-row INSERT, without losing what the block promises after a
// failure: the exact number of statements applied before the failing one.
//
// That exactness comes from the tables themselves. The structure builder makes MyISAM tables, which keep
// the rows a failing statement wrote before its error and know their exact row count at no cost: the group
// runs under LOCK TABLES … WRITE, between two counts of the table, so that the rows it applied are the
// difference (nobody else writes the table meanwhile). A group is made only for a table the server says is
// MyISAM; the INSERTs into any other table go one by one, as before, and so do all of them for an account
// that may not lock tables.
//
// One difference between the two forms is closed as well: under STRICT_TRANS_TABLES the server refuses a
// bad value in a single-row INSERT into a MyISAM table, but only adjusts it (with a warning) in the second
// or a later row of a multi-row INSERT. The group runs with STRICT_ALL_TABLES added whenever the session
// has STRICT_TRANS_TABLES, so that such a row fails as its own statement would have.
//
// Only plain statements are grouped: INSERT INTO table [(columns)] VALUES (one row of literals), where a
// literal is a string, a number, NULL, TRUE, FALSE, DEFAULT or a date built by TIMESTAMP(), DATE() or TIME()
// of those. A row that reads a table (which the lock would refuse) or a value that may change from one
// statement to the next is never grouped.
#include <mysqld_error.h>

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

// The steps of a group on the server, in the order the request runs them.
enum class TEtape { Instruction, ModeLu, ModeStrict, Verrou, CompteAvant, Insertion, Deverrou, ModeRendu };

// One statement of the request: what it is, and the caller's statements it stands for.
struct TPartie {
  TEtape Etape;
  size_t Premiere, Nb;
  std::string Table;
};

struct TPlan {
  std::string Texte;
  std::vector<TPartie> Parties;
  void Ajouter(std::string_view Instruction, TPartie Partie) {
    Texte += Instruction;
    Finir(std::move(Partie));
  }
  // Ends the statement written at the end of the text.
  void Finir(TPartie Partie) {
    if (Texte.back() != ';') Texte += ';';
    Texte += '\n';
    Parties.push_back(std::move(Partie));
  }
};

const char* const LireMode = "SET @kel_mode_lot = @@SESSION.sql_mode";
const char* const ModeStrict =
    "SET SESSION sql_mode = IF(FIND_IN_SET('STRICT_TRANS_TABLES', @@SESSION.sql_mode) > 0, "
    "CONCAT(@@SESSION.sql_mode, ',STRICT_ALL_TABLES'), @@SESSION.sql_mode)";
const char* const RendreMode = "SET SESSION sql_mode = @kel_mode_lot";

// The server's refusals of LOCK TABLES to an account without the privilege.
bool VerrouRefuse(uint32_t Code) {
  return Code == ER_DBACCESS_DENIED_ERROR || Code == ER_TABLEACCESS_DENIED_ERROR ||
         Code == ER_SPECIFIC_ACCESS_DENIED_ERROR;
}

}  // namespace

bool TKELMoteurMySQL::TableMyISAM(TMySQLDatabase& Connexion, const std::string& Table) {
  std::string nom = Table;
  if (nom.size() >= 2 && nom.front() == '`') nom = StringReplace(nom.substr(1, nom.size() - 2), "``", "`", true);
  const auto trouve = FMoteursTables.find(nom);
  if (trouve != FMoteursTables.end()) return trouve->second;
  const TResultatMySQL r = Connexion.Ouvrir(
      "SELECT ENGINE FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = '" +
      Connexion.Echapper(nom) + "'");
  const bool myisam = r.Lignes.size() == 1 && UpperCase(r.Lignes[0][0].value_or("")) == "MYISAM";
  FMoteursTables[nom] = myisam;
  return myisam;
}

void TKELMoteurMySQL::EnvoyerLot(TMySQLDatabase& Connexion, const std::vector<std::string>& Instructions,
                                 size_t& NbAppliquees) {
  NbAppliquees = 0;
  // The session's own locks are never overridden: a batch that takes or gives locks goes as written.
  bool grouper = Instructions.size() > 1 && !FVerrouRefuse;
  for (const std::string& instruction : Instructions) {
    const std::string debut = UpperCase(instruction.substr(0, 7));
    if (debut.starts_with("LOCK") || debut.starts_with("UNLOCK")) grouper = false;
  }
  const bool sansEchappement = grouper && Connexion.SansEchappementBarreOblique();
  std::vector<std::optional<TInsertion>> insertions(Instructions.size());
  if (grouper) {
    for (size_t i = 0; i < Instructions.size(); ++i) insertions[i] = TAnalyse(Instructions[i], sansEchappement).Insertion();
  }
  // The request's text reuses the memory of the previous batch's.
  TPlan plan;
  plan.Texte.swap(FTexteLot);
  plan.Texte.clear();
  size_t tailleSimple = 0;
  for (const std::string& instruction : Instructions) tailleSimple += instruction.size() + 2;
  plan.Texte.reserve(tailleSimple + 1024);
  struct TRendre {
    std::string& Texte;
    std::string& Lot;
    ~TRendre() { Lot.swap(Texte); }
  } rendre{plan.Texte, FTexteLot};
  for (size_t i = 0; i < Instructions.size();) {
    size_t fin = i + 1;
    if (insertions[i]) {
      const TInsertion& a = *insertions[i];
      while (fin < Instructions.size() && insertions[fin] && insertions[fin]->Table == a.Table &&
             insertions[fin]->Colonnes == a.Colonnes) {
        ++fin;
      }
    }
    if (fin - i < 2 || !TableMyISAM(Connexion, std::string(insertions[i]->Table))) {
      for (size_t k = i; k < fin; ++k) plan.Ajouter(Instructions[k], {TEtape::Instruction, k, 1, {}});
      i = fin;
      continue;
    }
    const TInsertion& a = *insertions[i];
    const std::string table(a.Table);
    const size_t n = fin - i;
    plan.Ajouter(LireMode, {TEtape::ModeLu, i, n, table});
    plan.Ajouter(ModeStrict, {TEtape::ModeStrict, i, n, table});
    plan.Ajouter("LOCK TABLES " + table + " WRITE", {TEtape::Verrou, i, n, table});
    plan.Ajouter("SELECT COUNT(*) FROM " + table, {TEtape::CompteAvant, i, n, table});
    plan.Texte.append("INSERT INTO ").append(table);
    if (!a.Colonnes.empty()) plan.Texte.append(" (").append(a.Colonnes).append(")");
    plan.Texte.append(" VALUES ");
    for (size_t k = i; k < fin; ++k) {
      if (k > i) plan.Texte += ',';
      plan.Texte.append(Instructions[k], insertions[k]->Ligne.first, insertions[k]->Ligne.second);
    }
    plan.Finir({TEtape::Insertion, i, n, table});
    plan.Ajouter("UNLOCK TABLES", {TEtape::Deverrou, i, n, table});
    plan.Ajouter(RendreMode, {TEtape::ModeRendu, i, n, table});
    i = fin;
  }
  // The statements around the groups could make a request of small rows longer than the plain one: it
  // never exceeds the batch limit for that.
  if (plan.Texte.size() > tailleSimple && plan.Texte.size() > TKELTamponBloc::MaxCaracteres) {
    plan.Texte.clear();
    plan.Parties.clear();
    for (size_t i = 0; i < Instructions.size(); ++i) plan.Ajouter(Instructions[i], {TEtape::Instruction, i, 1, {}});
  }

  size_t reussies = 0;
  std::vector<std::optional<std::string>> valeurs;
  uint32_t code = 0;
  try {
    Connexion.ExecuterLot(plan.Texte, reussies, valeurs);
    NbAppliquees = Instructions.size();
    return;
  } catch (const EMySQLError& e) {
    code = e.Code();
    if (reussies >= plan.Parties.size()) throw;
    const TPartie& echec = plan.Parties[reussies];
    NbAppliquees = echec.Premiere;
    if (echec.Etape == TEtape::Instruction) throw;
    if (echec.Etape > TEtape::Insertion) NbAppliquees = echec.Premiere + echec.Nb;
    // The group stopped part-way: count what its INSERT applied, then give the lock and the mode back.
    std::string suite;
    if (echec.Etape == TEtape::Insertion) suite += "SELECT COUNT(*) FROM " + echec.Table + ";\n";
    if (echec.Etape > TEtape::Verrou && echec.Etape <= TEtape::Deverrou) suite += "UNLOCK TABLES;\n";
    if (echec.Etape > TEtape::ModeLu) suite += std::string(RendreMode) + ";\n";
    if (suite.empty()) throw;
    bool sansVerrou = false;
    try {
      size_t n = 0;
      std::vector<std::optional<std::string>> apres;
      Connexion.ExecuterLot(suite, n, apres);
      // An account without the LOCK TABLES privilege writes as before, one statement per row, from the group
      // on (nothing of it ran).
      sansVerrou = echec.Etape == TEtape::Verrou && VerrouRefuse(code);
      if (echec.Etape == TEtape::Insertion) {
        int64_t avant = 0, maintenant = 0;
        TryStrToInt64(valeurs[reussies - 1].value_or(""), avant);
        TryStrToInt64(apres[0].value_or(""), maintenant);
        const int64_t lignes = std::clamp<int64_t>(maintenant - avant, 0, static_cast<int64_t>(echec.Nb) - 1);
        NbAppliquees = echec.Premiere + static_cast<size_t>(lignes);
      }
    } catch (const std::exception& e) {
      // The connection is gone with the lock: the rows of the group that reached the table are not known.
      try {
        KELLog::Signaler(Format("Lot d'écritures : nombre de lignes appliquées par l'insertion groupée dans %s "
                                "inconnu (%s).",
                                echec.Table, MessageException(e)));
      } catch (...) {
      }
    }
    if (!sansVerrou) throw;
  }
  FVerrouRefuse = true;
  const size_t premiere = NbAppliquees;
  const std::vector<std::string> reste(Instructions.begin() + static_cast<std::ptrdiff_t>(premiere), Instructions.end());
  size_t appliquees = 0;
  try {
    EnvoyerLot(Connexion, reste, appliquees);
  } catch (...) {
    NbAppliquees = premiere + appliquees;
    throw;
  }
  NbAppliquees = premiere + appliquees;
}

}  // namespace kel
