// The dialect rules of KELAdaptationSQL.h. Each rule is one or a few linear walks of the statement.
//
// The walks share one reading of literals: outside a literal, a double quote or an apostrophe opens one that
// the next same character closes. A doubled quote thus closes and reopens the literal, which keeps the walk
// in step without a case of its own. Rules that insert, delete or search words do so only outside literals,
// so user values such as 'voir DATESERIAL(a' or 'x TOP 5' reach the database as they were written.
#include "data/engines/KELAdaptationSQL.h"
#include "data/engines/LitterauxSQL.h"

#include <cctype>
#include <string_view>
#include <vector>

#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/log/U_KELException.h"
#include "data/TKELDALException.h"

namespace kel {

namespace {

using namespace litteraux;


bool EstAlphaNumeriqueAscii(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Position of the first ")" at or after depuis that lies outside a literal; std::string::npos when none.

// A blank after each line break (CR or LF) that mot follows, outside literals, so that the searches for
// " mot" also find a word that begins a line.
void EspacerApresSautsDeLigne(std::string& s, std::string_view mot) {
  if (s.find_first_of("\r\n") == std::string::npos) return;
  std::string r;
  r.reserve(s.size() + 8);
  TLitteral litteral;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    r += c;
    if (!litteral.Lire(c) && (c == '\r' || c == '\n') && EstA(s, i + 1, mot)) r += ' ';
  }
  s = std::move(r);
}

// The text without its leading blanks and control characters (Trim's left half).
std::string_view TrimGauche(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && static_cast<unsigned char>(s[i]) <= ' ') ++i;
  return s.substr(i);
}

// Reads the call whose name nom (with its "(") stands at byte a of s: fin receives the first ")" after it
// outside literals, and x, y, z the first three arguments split at "," and trimmed. The call runs to that
// ")" whatever comes before it: calls do not nest. False, with nothing read, when no ")" follows.
bool LireAppel(std::string_view s, size_t a, std::string_view nom, size_t& fin, std::string& x, std::string& y,
               std::string& z) {
  const size_t debut = a + nom.size();
  fin = FinAppel(s, debut);
  if (fin == std::string::npos) return false;
  std::string liste(s.substr(debut, fin - debut));
  x = Trim(KELChaine::ExtraireEltSyntaxical(liste, ','));
  y = Trim(KELChaine::ExtraireEltSyntaxical(liste, ','));
  z = Trim(KELChaine::ExtraireEltSyntaxical(liste, ','));
  return true;
}

// TOP n of the select list moved to a final LIMIT n: the rule every dialect shares.
void TopEnLimit(std::string& requete) {
  if (EstA(requete, 0, "INSERT INTO ")) return;
  EspacerApresSautsDeLigne(requete, "TOP ");
  // FROM is searched in capitals only: a statement written with "from" keeps its TOP.
  const size_t from = ChercherHorsLitteraux(requete, " FROM ", 0, false);
  if (from == std::string::npos) return;
  const size_t top = ChercherHorsLitteraux(std::string_view(requete).substr(0, from), " TOP ");
  if (top == std::string::npos) return;
  const std::string_view r(requete);
  const std::string_view premierMot = r.substr(0, r.find(' '));
  // Only the first word stays in front of the select list, except a DISTINCT (or ALL) written before TOP:
  // dropped, the rows would come back with their duplicates.
  std::string distinct;
  if (premierMot.size() < top) {
    distinct = Trim(r.substr(premierMot.size(), top - premierMot.size()));
    const std::string mot = UpperCase(distinct);
    if (mot != "DISTINCT" && mot != "ALL") distinct.clear();
  }
  const std::string_view apres = TrimGauche(r.substr(top + 5));
  const size_t blanc = apres.find(' ');
  std::string_view nombre = apres.substr(0, blanc);
  nombre = nombre.substr(0, nombre.find(','));
  const std::string_view reste = blanc == std::string::npos ? std::string_view() : TrimGauche(apres.substr(blanc));
  std::string resultat;
  resultat.reserve(requete.size() + 8);
  resultat.append(premierMot).append(" ");
  if (!distinct.empty()) resultat.append(distinct).append(" ");
  resultat.append(reste).append(" LIMIT ").append(nombre);
  requete = std::move(resultat);
}

}  // namespace

// ---- KELAdaptationSQL -------------------------------------------------------------------------------

void KELAdaptationSQL::RemplacerTopEnLimit(std::string& requete) { TopEnLimit(requete); }

void KELAdaptationSQL::RemplacerConcat(std::string& requete) {
  // Each pass deletes six characters, so the loop ends.
  for (size_t p = ChercherHorsLitteraux(requete, "CONCAT("); p != std::string::npos;
       p = ChercherHorsLitteraux(requete, "CONCAT(")) {
    requete.erase(p, 6);
    TLitteral litteral;
    int profondeurAppel = 0, profondeurConcat = 0;
    bool dansAppel = false;
    // A "(" glued to a name opens a function call, whose commas stay; any other one belongs to the
    // concatenation (the first is its own).
    for (size_t i = p; i + 1 < requete.size(); ++i) {
      const char c = requete[i];
      if (litteral.Lire(c)) continue;
      if (c == '(') {
        if (dansAppel) {
          ++profondeurAppel;
        } else if (i > 0 && EstAlphaNumeriqueAscii(requete[i - 1])) {
          dansAppel = true;
          ++profondeurAppel;
        } else {
          ++profondeurConcat;
        }
      } else if (c == ')') {
        if (dansAppel)
          --profondeurAppel;
        else
          --profondeurConcat;
      } else if (c == ',' && !dansAppel) {
        requete[i] = '&';
      }
      if (profondeurAppel == 0) dansAppel = false;
      if (profondeurConcat == 0) break;
    }
  }
}

void KELAdaptationSQL::ReduireEspaces(std::string& requete, bool BarreEchappe) {
  requete = Trim(requete);
  if (requete.empty()) return;
  std::string r;
  size_t debut = 0;  // the first character not yet copied to r
  char ouvert = 0, precedent = 0;
  size_t barres = 0;  // backslashes just before, inside a literal
  // The last character is a non-blank after the trim and is kept as it is.
  for (size_t i = 0; i + 1 < requete.size(); ++i) {
    const char c = requete[i];
    if (ouvert != 0) {
      // A quote ends the literal unless an odd run of backslashes escapes it, where they escape.
      if (c == ouvert && !(BarreEchappe && barres % 2 == 1)) ouvert = 0;
      barres = c == '\\' ? barres + 1 : 0;
    } else if (EstGuillemet(c)) {
      ouvert = c;
      barres = 0;
    } else if (c == ' ' && precedent == ' ') {
      if (r.empty()) r.reserve(requete.size());
      r.append(requete, debut, i - debut);
      debut = i + 1;
      continue;
    }
    precedent = c;
  }
  // Without doubled blanks the text stays as it is.
  if (debut == 0) return;
  r.append(requete, debut, std::string::npos);
  requete = std::move(r);
}

int32_t KELAdaptationSQL::PosHorsChaines(const std::string& texte, const std::string& requete) {
  const size_t p = ChercherHorsLitteraux(requete, texte);
  return p == std::string::npos ? 0 : static_cast<int32_t>(p) + 1;
}

void KELAdaptationSQL::RemplacerConditionNull(std::string& requete, bool BarreEchappe) {
  ReduireEspaces(requete, BarreEchappe);
  EspacerApresSautsDeLigne(requete, "WHERE ");
  const int32_t p = PosHorsChaines(" WHERE ", requete);
  if (p == 0) return;
  const std::string tete = Trim(std::string_view(requete).substr(0, static_cast<size_t>(p)));
  std::string queue = requete.substr(static_cast<size_t>(p));
  queue = KELChaine::RemplacerHorsChaines(queue, std::vector<std::string>{"<>NULL", "<> NULL"}, " IS NOT NULL");
  // "<=", ">=" and "!=" end in "=" but are no equality: set aside while "=NULL" is rewritten, they stay as
  // written (a comparison with NULL that no row meets), where "A < IS NULL" would not even parse.
  static const std::pair<const char*, const char*> ordres[] = {
      {"<=", "\x01L\x01"}, {">=", "\x01G\x01"}, {"!=", "\x01N\x01"}};
  for (const auto& [op, marque] : ordres) queue = KELChaine::RemplacerHorsChaines(queue, op, marque);
  queue = KELChaine::RemplacerHorsChaines(queue, std::vector<std::string>{"=NULL", "= NULL"}, " IS NULL");
  for (const auto& [op, marque] : ordres) queue = KELChaine::RemplacerHorsChaines(queue, marque, op);
  requete = tete.empty() ? queue : tete + " " + queue;
}

namespace {

// The escape character written with the patterns that hold a literal "_" or "%": "!" rather than the
// backslash, which the later rules of both engines read as escaping the quote that follows it.
constexpr char EchappementLike = '!';
constexpr const char* ClauseEchappementLike = " ESCAPE '!'";

// Position of the quote that closes the literal opened at p; a doubled quote belongs to the literal.
size_t FinLitteralLike(const std::string& s, size_t p) {
  const char q = s[p];
  size_t fin = p + 1;
  for (;;) {
    fin = s.find(q, fin);
    if (fin == std::string::npos || fin + 1 >= s.size() || s[fin + 1] != q) return fin;
    fin += 2;
  }
}

// One character between brackets, Jet's way of writing a wildcard or a bracket as itself.
bool EstEchappementJet(const std::string& s, size_t i, size_t fin) {
  return s[i] == '[' && i + 2 < fin && s[i + 2] == ']' && std::string_view("*?#[_%").find(s[i + 1]) != std::string_view::npos;
}

// Whether the pattern between the quotes at p and fin holds a "_" or "%" meant as itself: "[_]" or "[%]",
// or a bare "_" where the pattern is still Jet's (there "_" is no wildcard).
bool MotifAvecLitteralJoker(const std::string& s, size_t p, size_t fin, bool JokersSQL) {
  for (size_t i = p + 1; i < fin; ++i) {
    if (EstEchappementJet(s, i, fin)) {
      if (s[i + 1] == '_' || s[i + 1] == '%') return true;
      i += 2;
    } else if (s[i] == '_' && !JokersSQL) {
      return true;
    }
  }
  return false;
}

// The first character after i that is not a blank.
size_t ApresBlancs(const std::string& s, size_t i) {
  while (i < s.size() && s[i] == ' ') ++i;
  return i;
}

// A pattern that already has its ESCAPE clause was written for the engine (a statement adapted twice).
bool SuiviDEscape(const std::string& s, size_t i) {
  i = ApresBlancs(s, i);
  return EstA(s, i, "ESCAPE") && (i + 6 >= s.size() || !EstAlphaNumeriqueAscii(s[i + 6]));
}

// An ESCAPE clause may only follow the whole operand: not when a concatenation goes on after it.
bool OperandeContinue(const std::string& s, size_t i) {
  i = ApresBlancs(s, i);
  return i < s.size() && (s[i] == '&' || s[i] == '|' || s[i] == '+');
}

}  // namespace

size_t KELAdaptationSQL::AdapterDeclarationLike(std::string& reste, size_t p, bool moteurSQLite,
                                                bool GarderEchappements, bool JokersSQL, bool Echapper) {
  const size_t fin = FinLitteralLike(reste, p);
  if (fin == std::string::npos) return std::string::npos;
  std::string motif;
  motif.reserve(fin - p);
  auto litteral = [&](char c) {
    if (Echapper && (c == '_' || c == '%' || c == EchappementLike)) motif += EchappementLike;
    motif += c;
  };
  for (size_t i = p + 1; i < fin; ++i) {
    const char c = reste[i];
    // One character between brackets is Jet's way of writing it as itself ("[*]" a star, "[_]" an
    // underscore): the other engines have no such class, and their LIKE takes "*", "?", "#" and "[" as
    // themselves, "_" and "%" escaped.
    if (EstEchappementJet(reste, i, fin)) {
      if (GarderEchappements) motif.append(reste, i, 3);
      else litteral(reste[i + 1]);
      i += 2;
      continue;
    }
    if (c == '*')
      motif += '%';
    else if (c == '?')
      motif += '_';
    else if (c == '_' && !JokersSQL && GarderEchappements)
      // Jet's "_" is the character itself; "%" stays the wildcard that the program's patterns write.
      motif += "[_]";
    else if (c == '_' && !JokersSQL)
      litteral(c);
    else if (c == '_' || c == '%')
      motif += c;
    else if (!(moteurSQLite && (c == '[' || c == ']')))
      litteral(c);
  }
  reste.replace(p + 1, fin - p - 1, motif);
  return p + 1 + motif.size();
}

void KELAdaptationSQL::RemplacerConditionLike(std::string& requete, bool moteurSQLite, bool GarderEchappements,
                                              bool JokersSQL) {
  // MySQL's SHOW ... LIKE takes no ESCAPE clause: its patterns are written for MySQL, escaped as it reads them.
  const bool sansEscape = EstA(TrimGauche(requete), 0, "SHOW ");
  std::string sortie;
  std::string reste = requete;
  EspacerApresSautsDeLigne(reste, "LIKE ");
  // reste always begins outside a literal: what moves to sortie ends with " LIKE " found outside one.
  for (size_t p = ChercherHorsLitteraux(reste, " LIKE "); p != std::string::npos; p = ChercherHorsLitteraux(reste, " LIKE ")) {
    sortie.append(reste, 0, p + 6);
    reste.erase(0, p + 6);
    reste.erase(0, reste.size() - TrimGauche(reste).size());
    if (reste.empty()) break;
    if (EstA(reste, 0, "CONCAT")) {
      sortie.append(reste, 0, 6);
      reste.erase(0, 6);
    }
    if (!reste.empty() && EstGuillemet(reste[0])) {
      const size_t fin = FinLitteralLike(reste, 0);
      if (fin == std::string::npos || SuiviDEscape(reste, fin + 1)) continue;
      const bool echapper = !GarderEchappements && !sansEscape && MotifAvecLitteralJoker(reste, 0, fin, JokersSQL) &&
                            !OperandeContinue(reste, fin + 1);
      const size_t fermeture = AdapterDeclarationLike(reste, 0, moteurSQLite, GarderEchappements, JokersSQL, echapper);
      if (echapper) reste.insert(fermeture + 1, ClauseEchappementLike);
    } else if (!reste.empty() && reste[0] == '(') {
      // The operand's literals are found first, so that one ESCAPE clause after the operand serves all of
      // them. The walk resumes after each literal's closing quote, so that quote is never taken for an
      // opening.
      std::vector<size_t> litteraux;
      bool echapper = false;
      int profondeur = 0;
      size_t i = 0;
      for (; i < reste.size(); ++i) {
        const char c = reste[i];
        if (c == '(') {
          ++profondeur;
        } else if (c == ')') {
          --profondeur;
        } else if (EstGuillemet(c)) {
          const size_t fin = FinLitteralLike(reste, i);
          if (fin == std::string::npos) break;
          litteraux.push_back(i);
          echapper = echapper || MotifAvecLitteralJoker(reste, i, fin, JokersSQL);
          i = fin;
        }
        if (profondeur == 0) break;
      }
      const bool ferme = profondeur == 0 && i < reste.size();
      if (ferme && SuiviDEscape(reste, i + 1)) continue;
      echapper = echapper && !GarderEchappements && !sansEscape && ferme && !OperandeContinue(reste, i + 1);
      if (echapper) reste.insert(i + 1, ClauseEchappementLike);
      for (auto l = litteraux.rbegin(); l != litteraux.rend(); ++l)
        AdapterDeclarationLike(reste, *l, moteurSQLite, GarderEchappements, JokersSQL, echapper);
    }
  }
  requete = sortie + reste;
}

// ---- Jet2MySQL --------------------------------------------------------------------------------------

void Jet2MySQL::RemplacerTopEnLimit(std::string& requete) { TopEnLimit(requete); }

void Jet2MySQL::Transformer(std::string& requete) {
  // Worked on a copy: a TIMESERIAL that cannot be rewritten leaves the caller's statement as it was.
  std::string r = Trim(requete);
  if (r.empty()) {
    requete.clear();
    return;
  }
  if (r.back() == ';') r.pop_back();
  // Also inside literals: the established behaviour of this step, which callers rely on.
  r = StringReplace(r, "iif(", "if(", rfReplaceAll | rfIgnoreCase);
  RetirerEtoileDelete(r);
  RetirerCrochets(r);
  RemplacerConditionLike(r, false);
  RemplacerTopEnLimit(r);
  RemplacerLen(r);
  RemplacerConditionNull(r, true);
  r = KELChaine::RemplacerHorsChaines(r, std::vector<std::string>{"= FALSE", "=FALSE"}, "= 0");
  r = KELChaine::RemplacerHorsChaines(r, std::vector<std::string>{"= TRUE", "=TRUE"}, "= 1");
  RemplacerDateSerial(r);
  RemplacerTimeSerial(r);
  requete = std::move(r);
}

void Jet2MySQL::GererCaractereEchappement(std::string& requete) {
  std::string r;
  r.reserve(requete.size() + 16);
  size_t i = 0;
  while (i < requete.size()) {
    const char q = requete[i];
    if (!EstGuillemet(q)) {
      r += q;
      ++i;
      continue;
    }
    const size_t fin = requete.find(q, i + 1);
    if (fin == std::string::npos) {
      r.append(requete, i);
      break;
    }
    r += q;
    r += EchapperTexte(std::string_view(requete).substr(i + 1, fin - i - 1));
    r += q;
    i = fin + 1;
  }
  requete = std::move(r);
}

std::string Jet2MySQL::EchapperTexte(std::string_view texte) {
  std::string r;
  r.reserve(texte.size() + 8);
  for (const char c : texte) {
    switch (c) {
      case '\'': r += "\\'"; break;
      case '"': r += "\\\""; break;
      case '\\': r += "\\\\"; break;
      case '\0': r += "\\0"; break;
      case '\t': r += "\\t"; break;
      case '\n': r += "\\n"; break;
      case '\r': r += "\\r"; break;
      default: r += c;
    }
  }
  return r;
}

void Jet2MySQL::RetirerEtoileDelete(std::string& requete) {
  if (!EstA(requete, 0, "DELETE") || (requete.size() > 6 && requete[6] != ' ')) return;
  EspacerApresSautsDeLigne(requete, "FROM ");
  const size_t from = ChercherHorsLitteraux(requete, " FROM ");
  if (from == std::string::npos) return;
  // Stars and ".*" are looked for outside literals only, the same walk deleting them.
  std::string tete;
  tete.reserve(from);
  bool etoile = false, pointEtoile = false;
  TLitteral litteral;
  for (size_t i = 0; i < from; ++i) {
    const char c = requete[i];
    if (!litteral.Lire(c) && c == '*') {
      etoile = true;
      if (i > 0 && requete[i - 1] == '.') pointEtoile = true;
      continue;
    }
    tete += c;
  }
  if (!etoile || pointEtoile) return;
  requete = tete + requete.substr(from);
}

void Jet2MySQL::RetirerCrochets(std::string& requete) {
  if (requete.find('[') == std::string::npos) return;
  std::string r;
  r.reserve(requete.size());
  bool dansSimple = false, dansDouble = false;
  for (size_t i = 0; i < requete.size(); ++i) {
    const char c = requete[i];
    const bool echappe = i > 0 && requete[i - 1] == '\\';
    if (c == '\'' && !dansDouble && !echappe)
      dansSimple = !dansSimple;
    else if (c == '"' && !dansSimple && !echappe)
      dansDouble = !dansDouble;
    else if ((c == '[' || c == ']') && !dansSimple && !dansDouble)
      continue;
    r += c;
  }
  requete = std::move(r);
}

void Jet2MySQL::RemplacerLen(std::string& requete) {
  if (!EstA(TrimGauche(requete), 0, "SELECT")) return;
  requete = KELChaine::RemplacerHorsChaines(requete, "LEN(", "LENGTH(");
}

void Jet2MySQL::RemplacerDateSerial(std::string& requete) {
  static constexpr std::string_view DateValue = "DATEVALUE(";
  static constexpr std::string_view DateSerial = "DATESERIAL(";
  // depuis moves past a call that cannot be read (no ")", no quoted date), which stays as written.
  size_t depuis = 0;
  for (size_t a = ChercherHorsLitteraux(requete, DateValue); a != std::string::npos;
       a = ChercherHorsLitteraux(requete, DateValue, depuis)) {
    const size_t fin = FinAppel(requete, a + DateValue.size());
    const std::string_view appel = std::string_view(requete).substr(a, fin == std::string::npos ? 0 : fin - a + 1);
    const char q = appel.find('"') != std::string::npos ? '"' : '\'';
    const size_t ouverture = appel.find(q);
    const size_t fermeture = ouverture == std::string::npos ? std::string::npos : appel.find(q, ouverture + 1);
    if (fin == std::string::npos || fermeture == std::string::npos) {
      depuis = a + 1;
      continue;
    }
    std::string date = Trim(appel.substr(ouverture + 1, fermeture - ouverture - 1));
    const std::string jour = KELChaine::ExtraireEltSyntaxical(date, '/');
    const std::string mois = KELChaine::ExtraireEltSyntaxical(date, '/');
    requete.replace(a, appel.size(), "DATESERIAL(" + date + "," + mois + "," + jour + ")");
    depuis = a;
  }

  depuis = 0;
  for (size_t a = ChercherHorsLitteraux(requete, DateSerial); a != std::string::npos;
       a = ChercherHorsLitteraux(requete, DateSerial, depuis)) {
    if (a >= 4 && EstA(requete, a - 4, "MAX(")) {
      // The maximum of a computed date is a number on MySQL: DATE( is put around the MAX( call, whose own
      // ")" is the first one met at depth 0 after the DATESERIAL(.
      requete.replace(a - 4, 14, "DATE(MAX(DATESERIAL");
      a += 5;
      int profondeur = 0;
      TLitteral litteral;
      for (size_t i = a + DateSerial.size(); i < requete.size(); ++i) {
        const char c = requete[i];
        if (litteral.Lire(c)) continue;
        if (c == '(') {
          ++profondeur;
        } else if (c == ')') {
          if (profondeur == 0) {
            requete.insert(i, 1, ')');
            break;
          }
          --profondeur;
        }
      }
    }
    size_t fin = 0;
    std::string annee, mois, jour;
    if (!LireAppel(requete, a, DateSerial, fin, annee, mois, jour)) {
      depuis = a + 1;
      continue;
    }
    std::string date;
    if (KELChaine::EstUnEntier(annee) && KELChaine::EstUnEntier(mois) && KELChaine::EstUnEntier(jour)) {
      // Jet's empty date, day 0, is MySQL's zero date.
      if (annee == "1899" && mois == "12" && jour == "30") {
        annee = "0000";
        mois = "00";
        jour = "00";
      }
      date = "DATE('" + annee + "-" + mois + "-" + jour + "')";
    } else {
      date = "DATE(CONCAT(" + annee + ", '-', " + mois + ", '-', " + jour + "))";
    }
    requete.replace(a, fin - a + 1, date);
    depuis = a;
  }
}

void Jet2MySQL::RemplacerTimeSerial(std::string& requete) {
  static constexpr std::string_view TimeSerial = "TIMESERIAL(";
  size_t depuis = 0;
  for (size_t a = ChercherHorsLitteraux(requete, TimeSerial); a != std::string::npos;
       a = ChercherHorsLitteraux(requete, TimeSerial, depuis)) {
    size_t fin = 0;
    std::string heure, minute, seconde;
    if (!LireAppel(requete, a, TimeSerial, fin, heure, minute, seconde)) {
      depuis = a + 1;
      continue;
    }
    if (!KELChaine::EstUnEntier(heure) || !KELChaine::EstUnEntier(minute) || !KELChaine::EstUnEntier(seconde))
      throw Exception("Utilisation d'opérateurs dans la fonction TimeSerial non géré !");
    requete.replace(a, fin - a + 1, "'0-0-0 " + heure + ":" + minute + ":" + seconde + "'");
    depuis = a;
  }
}

// ---- Jet2SQLite -------------------------------------------------------------------------------------

void Jet2SQLite::RemplacerTopEnLimit(std::string& requete) { TopEnLimit(requete); }

// ---- Jet's "&" -------------------------------------------------------------------------------------------------

namespace {

// The chains "a & b & ..." of a Jet statement, each given to Traduire with its operands (their own chains
// already rewritten) and replaced by what it returns. Jet's "&" binds lower than arithmetic and higher than
// comparisons: an operand is a literal, a name or number, a bracketed group or a function call; a chain that
// touches an arithmetic operator, or an operand that is none of these, cannot be cut without changing what
// the statement computes and raises TKELDALException with Refus, the statement left as it was.
class TChainesEsperluette {
public:
  struct TOperande {
    std::string Texte;
    bool Litteral = false;  // a quoted text: never NULL
  };
  using TTraduction = std::string (*)(const std::vector<TOperande>&);

  TChainesEsperluette(TTraduction Traduire, std::string Refus) : FTraduire(Traduire), FRefus(std::move(Refus)) {}

  std::string Remplacer(std::string s) const {
    for (;;) {
      const TCarte carte(s);
      // The last "&" first: the operands on its left may hold chains of their own (in a group or a call),
      // which the translation of each operand rewrites; on its right there is none left.
      size_t p = std::string::npos;
      for (size_t i = s.size(); i-- > 0;) {
        if (s[i] == '&' && !carte.Masque[i]) {
          p = i;
          break;
        }
      }
      if (p == std::string::npos) return s;
      std::vector<TOperande> operandes;
      size_t debut = p;
      for (size_t et = p;;) {
        const size_t fin = SauterBlancsAvant(s, et);
        if (fin == 0) Refuser();
        const size_t d = DebutOperande(s, carte, fin - 1);
        operandes.insert(operandes.begin(), Operande(s, carte, d, fin));
        debut = d;
        const size_t avant = SauterBlancsAvant(s, d);
        if (avant > 0 && s[avant - 1] == '&' && !carte.Masque[avant - 1]) {
          et = avant - 1;
          continue;
        }
        if (avant > 0 && Arithmetique(s[avant - 1])) Refuser();
        if (MotAvant(s, avant) == "MOD") Refuser();
        break;
      }
      const size_t d = SauterBlancsApres(s, p + 1);
      if (d >= s.size()) Refuser();
      const size_t fin = FinOperande(s, carte, d);
      operandes.push_back(Operande(s, carte, d, fin));
      const size_t apres = SauterBlancsApres(s, fin);
      if (apres < s.size() && Arithmetique(s[apres])) Refuser();
      if (UpperCase(MotApres(s, apres)) == "MOD") Refuser();
      s.replace(debut, fin - debut, FTraduire(operandes));
    }
  }

private:
  // Where literals and bracketed names lie: Masque marks their characters, Fin maps the first character to the
  // last, Debut the last to the first. A doubled quote stays inside its literal.
  struct TCarte {
    std::vector<bool> Masque, Litteral;
    std::vector<size_t> Debut, Fin;
    size_t NonFerme = std::string::npos;
    explicit TCarte(const std::string& s)
        : Masque(s.size(), false), Litteral(s.size(), false), Debut(s.size(), std::string::npos),
          Fin(s.size(), std::string::npos) {
      for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (!EstGuillemet(c) && c != '[') continue;
        const char fermant = c == '[' ? ']' : c;
        size_t f = s.find(fermant, i + 1);
        while (fermant == c && f != std::string::npos && f + 1 < s.size() && s[f + 1] == c) f = s.find(c, f + 2);
        // Unclosed: the rest is one literal, as the engine would read it, and no operand.
        const size_t dernier = f == std::string::npos ? s.size() - 1 : f;
        if (f == std::string::npos) NonFerme = i;
        for (size_t k = i; k <= dernier; ++k) Masque[k] = true;
        if (fermant == c) Litteral[i] = true;
        Fin[i] = dernier;
        Debut[dernier] = i;
        i = dernier;
      }
    }
  };

  [[noreturn]] void Refuser() const { throw TKELDALException(FRefus); }

  static bool Arithmetique(char c) {
    return c == '+' || c == '-' || c == '*' || c == '/' || c == '\\' || c == '^';
  }
  static bool Nom(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '`' ||
           static_cast<unsigned char>(c) >= 0x80;
  }
  static bool Blanc(char c) { return static_cast<unsigned char>(c) <= ' '; }
  static size_t SauterBlancsAvant(const std::string& s, size_t i) {
    while (i > 0 && Blanc(s[i - 1])) --i;
    return i;
  }
  static size_t SauterBlancsApres(const std::string& s, size_t i) {
    while (i < s.size() && Blanc(s[i])) ++i;
    return i;
  }
  // The word (letters, digits, "_") that ends just before i, in capitals.
  static std::string MotAvant(const std::string& s, size_t i) {
    size_t d = i;
    while (d > 0 && Nom(s[d - 1])) --d;
    return UpperCase(s.substr(d, i - d));
  }
  static std::string MotApres(const std::string& s, size_t i) {
    size_t f = i;
    while (f < s.size() && Nom(s[f])) ++f;
    return s.substr(i, f - i);
  }
  // Words of the statement that are no operand (and before a group, no function's name).
  static bool MotCle(const std::string& Mot) {
    static const char* const MotsCles[] = {"SELECT", "WHERE", "AND", "OR", "XOR", "NOT", "SET", "ON", "AS",
                                           "FROM", "BY", "THEN", "ELSE", "WHEN", "END", "LIKE", "IN", "IS",
                                           "CASE", "HAVING", "VALUES", "DISTINCT", "EXISTS", "BETWEEN", "MOD",
                                           "ALL", "ANY", "SOME", "UNION", "JOIN", "ESCAPE", "ORDER", "GROUP"};
    const std::string m = UpperCase(Mot);
    for (const char* motCle : MotsCles) {
      if (m == motCle) return true;
    }
    return false;
  }

  // The position of the "(" matching the ")" at j, or of the ")" matching the "(" at i.
  size_t Ouvrante(const std::string& s, const TCarte& carte, size_t j) const {
    int niveau = 0;
    for (size_t i = j + 1; i-- > 0;) {
      if (carte.Masque[i]) continue;
      if (s[i] == ')') ++niveau;
      if (s[i] == '(' && --niveau == 0) return i;
    }
    Refuser();
  }
  size_t Fermante(const std::string& s, const TCarte& carte, size_t i) const {
    int niveau = 0;
    for (size_t j = i; j < s.size(); ++j) {
      if (carte.Masque[j]) continue;
      if (s[j] == '(') ++niveau;
      if (s[j] == ')' && --niveau == 0) return j;
    }
    Refuser();
  }

  // The start of the name (letters, digits, dots, bracketed parts) that ends at j included.
  static size_t DebutNom(const std::string& s, const TCarte& carte, size_t j) {
    size_t i = j + 1;
    while (i > 0) {
      const size_t k = i - 1;
      if (carte.Masque[k] && carte.Debut[k] != std::string::npos && !carte.Litteral[carte.Debut[k]]) {
        i = carte.Debut[k];  // a bracketed part
      } else if (!carte.Masque[k] && Nom(s[k])) {
        i = k;
      } else {
        break;
      }
    }
    return i;
  }
  static size_t FinNom(const std::string& s, const TCarte& carte, size_t i) {
    while (i < s.size()) {
      if (s[i] == '[' && carte.Fin[i] != std::string::npos) i = carte.Fin[i] + 1;
      else if (!carte.Masque[i] && Nom(s[i])) ++i;
      else break;
    }
    return i;
  }

  // The operand that ends at j included.
  size_t DebutOperande(const std::string& s, const TCarte& carte, size_t j) const {
    if (carte.Masque[j] && carte.Debut[j] != std::string::npos && carte.Litteral[carte.Debut[j]]) return carte.Debut[j];
    if (!carte.Masque[j] && s[j] == ')') {
      const size_t ouvrante = Ouvrante(s, carte, j);
      // A function's name before the group, blanks between allowed; a keyword there is no name.
      const size_t fin = SauterBlancsAvant(s, ouvrante);
      const size_t nom = fin > 0 ? DebutNom(s, carte, fin - 1) : fin;
      if (nom < fin && !MotCle(s.substr(nom, fin - nom))) return nom;
      return ouvrante;
    }
    const size_t i = DebutNom(s, carte, j);
    if (i > j || MotCle(s.substr(i, j + 1 - i))) Refuser();
    return i;
  }

  // The operand that starts at i; the position after it.
  size_t FinOperande(const std::string& s, const TCarte& carte, size_t i) const {
    if (carte.Litteral[i]) return carte.Fin[i] + 1;
    if (s[i] == '(') return Fermante(s, carte, i) + 1;
    const size_t f = FinNom(s, carte, i);
    if (f == i || MotCle(s.substr(i, f - i))) Refuser();
    const size_t parenthese = SauterBlancsApres(s, f);
    if (parenthese < s.size() && s[parenthese] == '(') return Fermante(s, carte, parenthese) + 1;
    return f;
  }

  TOperande Operande(const std::string& s, const TCarte& carte, size_t d, size_t f) const {
    if (carte.NonFerme != std::string::npos && carte.NonFerme >= d && carte.NonFerme < f) Refuser();
    TOperande o;
    o.Litteral = carte.Litteral[d] && carte.Fin[d] + 1 == f;
    o.Texte = o.Litteral ? s.substr(d, f - d) : Remplacer(s.substr(d, f - d));
    return o;
  }

  TTraduction FTraduire;
  std::string FRefus;
};

// COALESCE(a, b, ...) IS NULL: every operand is NULL, when Jet's chain is NULL.
std::string TousNuls(const std::vector<TChainesEsperluette::TOperande>& Operandes) {
  std::string r = "COALESCE(";
  for (size_t k = 0; k < Operandes.size(); ++k) r += (k > 0 ? ", " : "") + Operandes[k].Texte;
  return r + ") IS NULL";
}

bool AvecLitteral(const std::vector<TChainesEsperluette::TOperande>& Operandes) {
  for (const auto& o : Operandes) {
    if (o.Litteral) return true;
  }
  return false;
}

// Each operand that is no quoted text becomes COALESCE(x, ''): CONCAT gives NULL as soon as one argument is.
// The call stays a CONCAT, which the LIKE rule reads as a pattern.
std::string Parties(const std::vector<TChainesEsperluette::TOperande>& Operandes, const char* Separateur) {
  std::string r;
  for (size_t k = 0; k < Operandes.size(); ++k) {
    if (k > 0) r += Separateur;
    r += Operandes[k].Litteral ? Operandes[k].Texte : "COALESCE(" + Operandes[k].Texte + ", '')";
  }
  return r;
}

std::string ChaineMySQL(const std::vector<TChainesEsperluette::TOperande>& Operandes) {
  const std::string r = "CONCAT(" + Parties(Operandes, ", ") + ")";
  if (AvecLitteral(Operandes)) return r;
  return "(CASE WHEN " + TousNuls(Operandes) + " THEN NULL ELSE " + r + " END)";
}

std::string ChaineSQLite(const std::vector<TChainesEsperluette::TOperande>& Operandes) {
  const std::string r = Parties(Operandes, " || ");
  if (AvecLitteral(Operandes)) return "(" + r + ")";
  return "(CASE WHEN " + TousNuls(Operandes) + " THEN NULL ELSE " + r + " END)";
}

}  // namespace

void Jet2MySQL::RemplacerEsperluette(std::string& requete) {
  if (requete.find('&') == std::string::npos) return;
  static const TChainesEsperluette chaines(ChaineMySQL, "L'opérateur \"&\" de la requête ne peut pas être traduit pour MySQL !");
  requete = chaines.Remplacer(requete);
}

void Jet2SQLite::RemplacerEsperluette(std::string& requete) {
  if (requete.find('&') == std::string::npos) return;
  static const TChainesEsperluette chaines(ChaineSQLite, "L'opérateur \"&\" de la requête ne peut pas être traduit pour SQLite !");
  requete = chaines.Remplacer(requete);
}


}  // namespace kel
