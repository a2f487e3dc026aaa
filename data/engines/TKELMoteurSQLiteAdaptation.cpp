// TKELMoteurSQLite: the rewriting of statements written in the common Jet dialect into SQLite's, its
// date-time literal, and the storage step every statement passes before SQLite receives it.
//
// A literal is the text from a double quote or an apostrophe to the next same character (the reading the
// dialect rules share). Every rule here acts outside literals only, so that a value written into a statement
// (a memo holding "MID(x" or "DATESERIAL(a", a label holding " TEXT " or "= TRUE") reaches the database as
// written and never makes the write fail.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <string_view>

#include "data/KELBdd.h"
#include "data/engines/KELAdaptationSQL.h"
#include "data/engines/KELFonctionsSQLite.h"
#include "data/engines/TKELMoteurSQLite.h"
#include "data/engines/LitterauxSQL.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"

namespace kel {

namespace {

using namespace litteraux;


// Every occurrence of ancien (exact case) outside literals replaced by nouveau.
void RemplacerExactHorsLitteraux(std::string& s, std::string_view ancien, std::string_view nouveau) {
  if (s.find(ancien) == std::string::npos) return;
  std::string r;
  r.reserve(s.size() + 16);
  TLitteral litteral;
  for (size_t i = 0; i < s.size();) {
    if (litteral.Ouvert == 0 && EstA(s, i, ancien, false)) {
      r.append(nouveau);
      i += ancien.size();
      continue;
    }
    litteral.Lire(s[i]);
    r += s[i++];
  }
  s = std::move(r);
}

// A line break followed by mot (any case) outside literals becomes the line break, a blank and remplacement
// (remplacement empty: mot stays, only the blank is inserted).
void RemplacerApresSautDeLigne(std::string& s, std::string_view mot, std::string_view remplacement) {
  if (s.find("\r\n") == std::string::npos) return;
  std::string r;
  r.reserve(s.size() + 16);
  TLitteral litteral;
  for (size_t i = 0; i < s.size();) {
    if (litteral.Ouvert == 0 && EstA(s, i, "\r\n") && EstA(s, i + 2, mot)) {
      r += "\r\n ";
      if (remplacement.empty()) r.append(s, i + 2, mot.size());
      else r.append(remplacement);
      i += 2 + mot.size();
      continue;
    }
    litteral.Lire(s[i]);
    r += s[i++];
  }
  s = std::move(r);
}

// Whether texte occurs anywhere (letters a-z without case): when it does not, it occurs outside no literal.
bool Contient(std::string_view s, std::string_view texte) {
  return std::search(s.begin(), s.end(), texte.begin(), texte.end(),
                     [](char a, char b) { return MinusculeAscii(a) == MinusculeAscii(b); }) != s.end();
}


// The arguments of a call: up to the first "," (outside literals), up to the next, and the rest; trimmed.
void Arguments(std::string_view liste, std::string& x, std::string& y, std::string& z) {
  std::string* cibles[] = {&x, &y};
  size_t debut = 0, n = 0;
  TLitteral litteral;
  for (size_t i = 0; i < liste.size() && n < 2; ++i) {
    if (!litteral.Lire(liste[i]) && liste[i] == ',') {
      *cibles[n++] = Trim(liste.substr(debut, i - debut));
      debut = i + 1;
    }
  }
  std::string reste = Trim(liste.substr(debut));
  if (n == 0) x = std::move(reste), y.clear(), z.clear();
  else if (n == 1) y = std::move(reste), z.clear();
  else z = std::move(reste);
}

bool Entiers(const std::string& a, const std::string& b, const std::string& c, int32_t& x, int32_t& y, int32_t& z) {
  return TryStrToInt(a, x) && TryStrToInt(b, y) && TryStrToInt(c, z);
}

// A call cut at its first ")" lacks an argument: no call SQLite could run either. When an argument holds a
// call of its own, the cut fell inside it and the call is whole for SQLite.
bool ArgumentManquant(const std::string& a, const std::string& b, const std::string& c) {
  if (a.find('(') != std::string::npos || b.find('(') != std::string::npos || c.find('(') != std::string::npos) return false;
  return a.empty() || b.empty() || c.empty();
}

std::string LitteralHeure(int h, int n, int s) {
  if (h == 0 && n == 0 && s == 0) return "0";
  // A time of day alone lies on Jet's zero day, as the layer counts date-times.
  return Format("DATETIME('1899-12-30 %.2d:%.2d:%.2d')", h, n, s);
}

// The stored text of a date-time literal written in one of the older spellings, or of the empty
// date-time; empty when the literal is no such value.
std::string DateStockee(std::string_view contenu) {
  if (contenu == "0000-00-00 00:00:00") return "0";
  if (contenu.size() != 19 || (contenu[2] != '-' && contenu[2] != '/') || contenu[5] != contenu[2] ||
      contenu[10] != ' ') {
    return std::string();
  }
  TDateTime valeur = 0;
  if (!KELFonctionsSQLite::LireDateHeure(contenu, valeur)) return std::string();
  return valeur == 0 ? "0" : KELFonctionsSQLite::EcrireDateHeure(valeur);
}

// Whether the statement so far ends with "CAST(" and goes on from Suite with "AS TEXT)" (blanks and letter
// case aside): the literal between is a text, whatever it reads as.
bool LitteralEnTexte(const std::string& r, const std::string& s, size_t Suite) {
  size_t fin = r.size();
  while (fin > 0 && r[fin - 1] == ' ') --fin;
  if (fin < 5 || UpperCase(r.substr(fin - 5, 5)) != "CAST(") return false;
  if (fin > 5 && (std::isalnum(static_cast<unsigned char>(r[fin - 6])) || r[fin - 6] == '_')) return false;
  size_t i = Suite;
  const auto blancs = [&] {
    const size_t debut = i;
    while (i < s.size() && s[i] == ' ') ++i;
    return i > debut;
  };
  const auto mot = [&](std::string_view Mot) {
    if (i + Mot.size() > s.size() || UpperCase(s.substr(i, Mot.size())) != Mot) return false;
    i += Mot.size();
    return true;
  };
  if (!blancs() || !mot("AS") || !blancs() || !mot("TEXT")) return false;
  blancs();
  return i < s.size() && s[i] == ')';
}

// Appends a single-quoted literal of contenu (apostrophes doubled), in its stored date form when it is one
// (not when it is cast to a text).
void AjouterLitteral(std::string& r, const std::string& contenu, bool EnTexte = false) {
  const std::string date = EnTexte ? std::string() : DateStockee(contenu);
  const std::string& texte = date.empty() ? contenu : date;
  r += '\'';
  for (const char c : texte) {
    if (c == '\'') r += '\'';
    r += c;
  }
  r += '\'';
}

}  // namespace

// ---- Pipelines --------------------------------------------------------------------------------------------

void TKELMoteurSQLite::AdapterRequete(std::string& Requete) {
  AdapterRequeteSQLite(Requete);
  AdapterCreation(Requete);
  AdapterDates(Requete);
  RemplacerMid(Requete);
  RemplacerConcatenation(Requete);
  RetirerEtoileDelete(Requete);
  AdapterDropIndex(Requete);
  RemplacerBooleens(Requete);
}

void TKELMoteurSQLite::AdapterRequeteGeneree(std::string& Requete) {
  TKELDAL::AdapterRequeteGeneree(Requete);
  AdapterCreation(Requete);
  AdapterDates(Requete);
  RemplacerMid(Requete);
  RemplacerConcatenation(Requete);
  RetirerEtoileDelete(Requete);
  AdapterDropIndex(Requete);
  RemplacerBooleens(Requete);
  Jet2SQLite::RemplacerTopEnLimit(Requete);
}

// ---- Column types -------------------------------------------------------------------------------------------

void TKELMoteurSQLite::RemplacerTypeColonne(std::string& Requete, const std::string& AncienType,
                                            const std::string& NouveauType) {
  RemplacerApresSautDeLigne(Requete, AncienType, NouveauType);
  Requete = KELChaine::RemplacerHorsChaines(Requete, " " + AncienType + " ", " " + NouveauType + " ");
  Requete = KELChaine::RemplacerHorsChaines(Requete, " " + AncienType + ";", " " + NouveauType + ";");
  Requete = KELChaine::RemplacerHorsChaines(Requete, " " + AncienType + ",", " " + NouveauType + ",");
  RemplacerExactHorsLitteraux(Requete, " " + AncienType + ")", " " + NouveauType + ")");
}

void TKELMoteurSQLite::AdapterCreation(std::string& Requete) {
  const std::string ordre = KELBdd::ExtraireOrdre(Requete);
  if (ordre != "CREATE" && ordre != "ALTER") return;
  // The ";" lets a type word at the very end match the rules that want a character after it.
  Requete += ';';
  RemplacerTypeColonne(Requete, "COUNTER", "INTEGER");
  RemplacerTypeColonne(Requete, "AUTOINC", "INTEGER");
  RemplacerTypeColonne(Requete, "BYTE", "INTEGER");
  RemplacerTypeColonne(Requete, "LONG", "INTEGER");
  RemplacerTypeColonne(Requete, "DATE", "DATETIME");
  RemplacerApresSautDeLigne(Requete, "TEXT", "");
  Requete = KELChaine::RemplacerHorsChaines(Requete, " TEXT ", " VARCHAR ");
  RemplacerExactHorsLitteraux(Requete, " TEXT(", " VARCHAR(");
  RemplacerTypeColonne(Requete, "LONGTEXT", "TEXT");
  RemplacerTypeColonne(Requete, "MEMO", "TEXT");
  Requete.pop_back();
}

// ---- Dates --------------------------------------------------------------------------------------------------

void TKELMoteurSQLite::AdapterDates(std::string& Requete) {
  if (!Contient(Requete, "SERIAL(") && !Contient(Requete, "DATEVALUE(")) return;
  std::string& r = Requete;
  // DATEVALUE('d/m/y') -> DATESERIAL(y,m,d). A call without a quoted date (over a column) is left to the
  // DATEVALUE function the connections register.
  for (size_t p = ChercherHorsLitteraux(r, "DATEVALUE("); p != std::string::npos; p = ChercherHorsLitteraux(r, "DATEVALUE(", p)) {
    const size_t fin = FinAppel(r, p + 10);
    if (fin == std::string::npos) break;
    const std::string appel = r.substr(p, fin - p + 1);
    const char guillemet = appel.find('"') != std::string::npos ? '"' : '\'';
    const size_t a = appel.find(guillemet);
    const size_t b = a == std::string::npos ? std::string::npos : appel.find(guillemet, a + 1);
    if (b == std::string::npos) {
      p += 10;
      continue;
    }
    std::string date = Trim(appel.substr(a + 1, b - a - 1));
    const std::string jour = KELChaine::ExtraireEltSyntaxical(date, '/');
    const std::string mois = KELChaine::ExtraireEltSyntaxical(date, '/');
    r.replace(p, fin - p + 1, Format("DATESERIAL(%s,%s,%s)", date, mois, jour));
  }
  // DATESERIAL(y, m, d), and Jet's date-time literal DATESERIAL(y, m, d) + TIMESERIAL(h, n, s) as one value.
  // A call over columns or expressions stays a call of the DATESERIAL function the connections register,
  // whose value is written as the literal's is, so that both compare alike with the stored date-times.
  for (size_t p = ChercherHorsLitteraux(r, "DATESERIAL("); p != std::string::npos; p = ChercherHorsLitteraux(r, "DATESERIAL(", p)) {
    const size_t fin = FinAppel(r, p + 11);
    if (fin == std::string::npos) break;
    std::string x, y, z;
    Arguments(std::string_view(r).substr(p + 11, fin - p - 11), x, y, z);
    int32_t annee = 0, mois = 0, jour = 0;
    if (!Entiers(x, y, z, annee, mois, jour)) {
      if (ArgumentManquant(x, y, z)) throw Exception("Utilisation d'opérateurs dans la fonction DateSerial non géré !");
      p += 11;
      continue;
    }
    size_t finValeur = fin;
    int32_t h = 0, n = 0, s = 0;
    size_t q = fin + 1;
    while (q < r.size() && r[q] == ' ') ++q;
    if (q < r.size() && r[q] == '+') {
      ++q;
      while (q < r.size() && r[q] == ' ') ++q;
      if (EstA(r, q, "TIMESERIAL(")) {
        const size_t finHeure = FinAppel(r, q + 11);
        std::string hx, hy, hz;
        if (finHeure != std::string::npos) Arguments(std::string_view(r).substr(q + 11, finHeure - q - 11), hx, hy, hz);
        if (finHeure != std::string::npos && Entiers(hx, hy, hz, h, n, s)) finValeur = finHeure;
      }
    }
    std::string litteral;
    if (annee == 1899 && mois == 12 && jour == 30) {
      // Jet's zero day: the empty date-time is stored 0, as FormaterDateHeure writes it.
      litteral = LitteralHeure(h, n, s);
    } else {
      litteral = Format("DATETIME('%.4d-%.2d-%.2d %.2d:%.2d:%.2d')", annee, mois, jour, h, n, s);
    }
    r.replace(p, finValeur - p + 1, litteral);
  }
  // TIMESERIAL(h, n, s); over columns or expressions, a call of the registered TIMESERIAL function.
  for (size_t p = ChercherHorsLitteraux(r, "TIMESERIAL("); p != std::string::npos; p = ChercherHorsLitteraux(r, "TIMESERIAL(", p)) {
    const size_t fin = FinAppel(r, p + 11);
    if (fin == std::string::npos) break;
    std::string x, y, z;
    Arguments(std::string_view(r).substr(p + 11, fin - p - 11), x, y, z);
    int32_t h = 0, n = 0, s = 0;
    if (!Entiers(x, y, z, h, n, s)) {
      if (ArgumentManquant(x, y, z)) throw Exception("Utilisation d'opérateurs dans la fonction TimeSerial non géré !");
      p += 11;
      continue;
    }
    r.replace(p, fin - p + 1, LitteralHeure(h, n, s));
  }
}

std::string TKELMoteurSQLite::FormaterDateHeure(uint16_t Annee, uint16_t Mois, uint16_t Jour, TDateTime DateHeure) {
  int h = 0, n = 0, s = 0, ms = 0;
  DecodeTime(DateHeure, h, n, s, ms);
  if (Annee == 0 && Mois == 0 && Jour == 0) return LitteralHeure(h, n, s);
  return Format("DATETIME('%.4d-%.2d-%.2d %.2d:%.2d:%.2d')", static_cast<int>(Annee), static_cast<int>(Mois),
                static_cast<int>(Jour), h, n, s);
}

// ---- MID, concatenation, DELETE *, DROP INDEX, Booleans ------------------------------------------------------

void TKELMoteurSQLite::RemplacerMid(std::string& Requete) {
  static const char* const Formes[][2] = {
      {" MID(", " SUBSTR("}, {",MID(", ",SUBSTR("}, {"=MID(", "=SUBSTR("}, {"(MID(", "(SUBSTR("}};
  if (!Contient(Requete, "MID(")) return;
  std::string& r = Requete;
  for (const auto& forme : Formes) {
    const std::string_view ancienne = forme[0];
    for (size_t p = ChercherHorsLitteraux(r, ancienne); p != std::string::npos; p = ChercherHorsLitteraux(r, ancienne)) {
      const size_t fin = FinAppel(r, p + ancienne.size());
      if (fin == std::string::npos) break;
      const std::string_view appel = std::string_view(r).substr(p, fin - p);
      size_t coupe = std::string::npos;
      for (const char* nom : {"mid(", "Mid(", "MID("}) {
        coupe = appel.find(nom);
        if (coupe != std::string::npos) {
          coupe += 4;
          break;
        }
      }
      if (coupe == std::string::npos) coupe = appel.find('(') + 1;
      std::string x, y, z;
      Arguments(appel.substr(coupe), x, y, z);
      if (x.empty() || y.empty() || z.empty()) throw Exception("Utilisation de la fonction MID sans paramètre non gérée !");
      r.replace(p, fin - p + 1, std::string(forme[1]) + x + "," + y + "," + z + ")");
    }
  }
}

void TKELMoteurSQLite::RemplacerConcatenation(std::string& Requete) {
  KELAdaptationSQL::RemplacerConcat(Requete);
  // Jet's "&" reads a NULL operand as an empty text, where "||" would make the whole text NULL.
  Jet2SQLite::RemplacerEsperluette(Requete);
}

void TKELMoteurSQLite::RetirerEtoileDelete(std::string& Requete) { Jet2MySQL::RetirerEtoileDelete(Requete); }

void TKELMoteurSQLite::AdapterDropIndex(std::string& Requete) {
  if (!EstA(Trim(Requete), 0, "DROP INDEX", false)) return;
  const size_t on = ChercherHorsLitteraux(Requete, " ON ", 0, false);
  if (on != std::string::npos) Requete.erase(on);
}

void TKELMoteurSQLite::RemplacerBooleens(std::string& Requete) {
  const std::string majuscules = UpperCase(Requete);
  if (majuscules.find("TRUE") == std::string::npos && majuscules.find("FALSE") == std::string::npos) return;
  // Six replacements in this order, each of two forms. A form absent from the statement cannot appear
  // through an earlier replacement, so only the forms present are looked for again.
  static const struct {
    const char* Formes[2];
    const char* Nouveau;
  } Remplacements[] = {{{"= TRUE", "=TRUE"}, "= 1"}, {{"= FALSE", "=FALSE"}, "= 0"}, {{", TRUE", ",TRUE"}, ", 1"},
                       {{", FALSE", ",FALSE"}, ", 0"}, {{"TRUE,", "TRUE ,"}, "1 ,"},  {{"FALSE,", "FALSE ,"}, "0 ,"}};
  for (const auto& r : Remplacements) {
    for (const char* forme : r.Formes) {
      if (majuscules.find(forme) != std::string::npos) Requete = KELChaine::RemplacerHorsChaines(Requete, forme, r.Nouveau);
    }
  }
}

// ---- Template of an INSERT ---------------------------------------------------------------------------------------

bool TKELMoteurSQLite::NombreLu(std::string_view Litteral, bool& Negatif, TLiteConnection::TValeurLiee& Valeur) {
  using TType = TLiteConnection::TLitteral::TType;
  const auto chiffres = [](std::string_view t) {
    return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  std::string_view nombre = Litteral;
  Negatif = !nombre.empty() && nombre[0] == '-';
  if (Negatif) nombre.remove_prefix(1);
  const size_t point = nombre.find('.');
  const std::string_view entier = nombre.substr(0, point);
  if (!chiffres(entier) || (point == std::string::npos && entier.size() > 18) ||
      (point != std::string::npos && !chiffres(nombre.substr(point + 1)))) {
    return false;
  }
  // The sign stays an operator of the statement, as the template of the text writes it; an integer is read
  // as the integer, a real by SQLite itself from its digits.
  if (point == std::string::npos) {
    Valeur.Type = TType::Entier;
    std::from_chars(entier.data(), entier.data() + entier.size(), Valeur.Entier);
  } else {
    Valeur.Type = TType::Reel;
    Valeur.Texte = nombre;
  }
  return true;
}

bool TKELMoteurSQLite::NombreLie(std::string_view Litteral, std::string& Gabarit,
                                 std::vector<TLiteConnection::TLitteral>& Litteraux) {
  bool negatif = false;
  TLiteConnection::TValeurLiee valeur;
  if (!NombreLu(Litteral, negatif, valeur)) return false;
  TLiteConnection::TLitteral l;
  l.Type = valeur.Type;
  l.Entier = valeur.Entier;
  l.Texte = std::string(valeur.Texte);
  Litteraux.push_back(std::move(l));
  Gabarit += negatif ? "-?" : "?";
  return true;
}

bool TKELMoteurSQLite::TexteLu(std::string_view Contenu, std::string& Date) {
  // A backslash or a line break is read differently by some rewriting rules (a quote after a backslash, the
  // blanks after a line break): such a text goes the text way.
  for (const char c : Contenu)
    if (c == '\\' || c == '\r' || c == '\n') return false;
  // The storage step writes a date-time text in its one stored form (a text of 19 characters).
  if (Contenu.size() != 19) Date.clear();
  else Date = DateStockee(Contenu);
  return true;
}

namespace {

// A text bound as one value of the template, in its stored date form when DateForme and it reads as a date-time.
bool LierTexte(std::string_view Contenu, bool DateForme, std::string& Gabarit,
               std::vector<TLiteConnection::TLitteral>& Litteraux) {
  std::string date;
  if (!TKELMoteurSQLite::TexteLu(Contenu, date)) return false;
  TLiteConnection::TLitteral l;
  l.Type = TLiteConnection::TLitteral::TType::Texte;
  l.Texte = DateForme && !date.empty() ? std::move(date) : std::string(Contenu);
  Litteraux.push_back(std::move(l));
  Gabarit += '?';
  return true;
}

}  // namespace

bool TKELMoteurSQLite::TexteDeColonneLie(std::string_view Contenu, std::string& Gabarit,
                                         std::vector<TLiteConnection::TLitteral>& Litteraux) {
  return LierTexte(Contenu, false, Gabarit, Litteraux);
}

bool TKELMoteurSQLite::TexteLie(std::string_view Contenu, std::string& Gabarit,
                                std::vector<TLiteConnection::TLitteral>& Litteraux) {
  return LierTexte(Contenu, true, Gabarit, Litteraux);
}

std::string TKELMoteurFichier::LitteralTexteColonne(const std::string& Valeur, const std::string& Litteral) const {
  return DateStockee(Valeur).empty() ? Litteral : "CAST(" + Litteral + " AS TEXT)";
}

bool TKELMoteurSQLite::LitteralInsertLie(const std::string& Litteral, std::string& Gabarit,
                                         std::vector<TLiteConnection::TLitteral>& Litteraux) {
  using TType = TLiteConnection::TLitteral::TType;
  const auto mot = [&](std::string_view Mot) { return Litteral.size() == Mot.size() && EstA(Litteral, 0, Mot); };
  if (mot("null")) {
    Gabarit += "NULL";
    return true;
  }
  // The Boolean rule writes 1 and 0 (TRUE alone stays SQLite's own TRUE, which is 1 as well).
  if (mot("TRUE") || mot("FALSE")) {
    TLiteConnection::TLitteral l;
    l.Type = TType::Entier;
    l.Entier = mot("TRUE") ? 1 : 0;
    Litteraux.push_back(std::move(l));
    Gabarit += '?';
    return true;
  }
  if (NombreLie(Litteral, Gabarit, Litteraux)) return true;
  // A double-quoted text: every quote inside doubled; cast to a text (a text column's value that reads as a
  // date-time, TKELMoteurFichier::LitteralTexteColonne), bound as it stands.
  static constexpr std::string_view Cast = "CAST(", EnTexte = " AS TEXT)";
  const bool casse = Litteral.size() > Cast.size() + EnTexte.size() && Litteral.compare(0, Cast.size(), Cast) == 0 &&
                     Litteral.compare(Litteral.size() - EnTexte.size(), EnTexte.size(), EnTexte) == 0;
  const std::string_view texte = casse ? std::string_view(Litteral).substr(Cast.size(), Litteral.size() - Cast.size() - EnTexte.size())
                                       : std::string_view(Litteral);
  if (texte.size() >= 2 && texte.front() == '"' && texte.back() == '"') {
    std::string contenu;
    contenu.reserve(texte.size());
    for (size_t i = 1; i + 1 < texte.size(); ++i) {
      const char c = texte[i];
      if (c == '"') {
        if (i + 2 >= texte.size() || texte[i + 1] != '"') return false;
        ++i;
      }
      contenu += c;
    }
    return casse ? TexteDeColonneLie(contenu, Gabarit, Litteraux) : TexteLie(contenu, Gabarit, Litteraux);
  }
  if (casse) return false;
  // The date-time literal of FormaterDateHeure.
  static constexpr std::string_view Debut = "DATETIME('", Fin = "')";
  if (Litteral.size() > Debut.size() + Fin.size() && Litteral.compare(0, Debut.size(), Debut) == 0 &&
      Litteral.compare(Litteral.size() - Fin.size(), Fin.size(), Fin) == 0) {
    const std::string_view contenu =
        std::string_view(Litteral).substr(Debut.size(), Litteral.size() - Debut.size() - Fin.size());
    if (contenu.find_first_of("'\"\\\r\n") != std::string::npos) return false;
    Gabarit += "DATETIME(";
    TexteLie(contenu, Gabarit, Litteraux);
    Gabarit += ')';
    return true;
  }
  return false;
}

bool TKELMoteurSQLite::DateSerialLue(std::string_view Litteral, int& Annee, int& Mois, int& Jour) {
  static constexpr std::string_view Debut = "DATESERIAL(";
  if (Litteral.size() <= Debut.size() || !EstA(Litteral, 0, Debut, false) || Litteral.back() != ')') return false;
  int* parties[] = {&Annee, &Mois, &Jour};
  size_t i = Debut.size();
  for (size_t n = 0; n < 3; ++n) {
    while (i < Litteral.size() && Litteral[i] == ' ') ++i;
    const size_t debut = i;
    int valeur = 0;
    while (i < Litteral.size() && Litteral[i] >= '0' && Litteral[i] <= '9' && i - debut < 4)
      valeur = valeur * 10 + (Litteral[i++] - '0');
    if (i == debut) return false;
    while (i < Litteral.size() && Litteral[i] == ' ') ++i;
    if (i >= Litteral.size() || Litteral[i] != (n < 2 ? ',' : ')')) return false;
    *parties[n] = valeur;
    ++i;
  }
  return i == Litteral.size();
}

void TKELMoteurSQLite::MinuitLie(int Annee, int Mois, int Jour, std::string& Gabarit,
                                 std::vector<TLiteConnection::TLitteral>& Litteraux) {
  // "%.4d-%.2d-%.2d 00:00:00" written by hand for the parts a literal gives (0 to 9999): a date a row.
  char contenu[40];
  size_t n = 0;
  const auto ecrire = [&](int Valeur, int Largeur) {
    char chiffres[4];
    int nb = 0;
    do {
      chiffres[nb++] = static_cast<char>('0' + Valeur % 10);
      Valeur /= 10;
    } while (Valeur > 0);
    for (int i = nb; i < Largeur; ++i) contenu[n++] = '0';
    while (nb > 0) contenu[n++] = chiffres[--nb];
  };
  const auto partie = [](int Valeur) { return Valeur >= 0 && Valeur <= 9999; };
  if (partie(Annee) && partie(Mois) && partie(Jour)) {
    ecrire(Annee, 4);
    contenu[n++] = '-';
    ecrire(Mois, 2);
    contenu[n++] = '-';
    ecrire(Jour, 2);
    for (const char c : std::string_view(" 00:00:00")) contenu[n++] = c;
  } else {
    n = static_cast<size_t>(std::snprintf(contenu, sizeof contenu, "%.4d-%.2d-%.2d 00:00:00", Annee, Mois, Jour));
  }
  Gabarit += "DATETIME(";
  TexteLie(std::string_view(contenu, n), Gabarit, Litteraux);
  Gabarit += ')';
}

bool TKELMoteurSQLite::LitteralTexteLie(const std::string& Litteral, std::string& Gabarit,
                                        std::vector<TLiteConnection::TLitteral>& Litteraux) {
  // The date rule writes DATESERIAL(y, m, d) as the date-time literal of its midnight, Jet's zero day as 0.
  int annee = 0, mois = 0, jour = 0;
  if (DateSerialLue(Litteral, annee, mois, jour)) {
    return LitteralInsertLie(annee == 1899 && mois == 12 && jour == 30
                                 ? LitteralHeure(0, 0, 0)
                                 : Format("DATETIME('%.4d-%.2d-%.2d 00:00:00')", annee, mois, jour),
                             Gabarit, Litteraux);
  }
  return LitteralInsertLie(Litteral, Gabarit, Litteraux);
}

namespace {

// A plain name of an INSERT's table or columns, bare or between brackets, at Position (moved past it and
// the blanks after it). Words some rewriting rule reads even outside a call are not taken.
bool NomSimple(std::string_view Texte, size_t& Position, std::string& Nom) {
  size_t i = Position;
  const bool crochets = i < Texte.size() && Texte[i] == '[';
  if (crochets) ++i;
  const size_t debut = i;
  while (i < Texte.size() && (std::isalnum(static_cast<unsigned char>(Texte[i])) || Texte[i] == '_')) ++i;
  if (i == debut || std::isdigit(static_cast<unsigned char>(Texte[debut]))) return false;
  const std::string mot = UpperCase(std::string(Texte.substr(debut, i - debut)));
  static const char* const Reserves[] = {"TRUE", "FALSE", "NULL", "LIKE", "IS", "NOT", "AND", "OR", "LEFT", "RIGHT",
                                         "MID", "VALUES", "SELECT", "DATESERIAL", "TIMESERIAL", "DATEVALUE", "TOP"};
  for (const char* r : Reserves)
    if (mot == r) return false;
  if (crochets) {
    if (i >= Texte.size() || Texte[i] != ']') return false;
    ++i;
  }
  Nom = "[" + std::string(Texte.substr(debut, i - debut - (crochets ? 1 : 0))) + "]";
  while (i < Texte.size() && Texte[i] == ' ') ++i;
  Position = i;
  return true;
}

bool Mot(std::string_view Texte, size_t& Position, std::string_view Mot) {
  if (!EstA(Texte, Position, Mot)) return false;
  const size_t fin = Position + Mot.size();
  if (fin < Texte.size() && Texte[fin] != ' ' && Texte[fin] != '(') return false;
  Position = fin;
  while (Position < Texte.size() && Texte[Position] == ' ') ++Position;
  return true;
}

}  // namespace

bool TKELMoteurSQLite::GabaritInsertTexte(const std::string& Requete, TLierLitteral Lier, std::string& Gabarit,
                                          std::vector<TLiteConnection::TLitteral>& Litteraux) {
  const std::string_view t = Requete;
  size_t i = 0;
  while (i < t.size() && t[i] == ' ') ++i;
  std::string nom;
  if (!Mot(t, i, "INSERT") || !Mot(t, i, "INTO") || !NomSimple(t, i, nom)) return false;
  Gabarit = "INSERT INTO " + nom + " (";
  if (i >= t.size() || t[i++] != '(') return false;
  for (bool premier = true;; premier = false) {
    while (i < t.size() && t[i] == ' ') ++i;
    if (!NomSimple(t, i, nom)) return false;
    if (!premier) Gabarit += ',';
    Gabarit += nom;
    if (i < t.size() && t[i] == ',') {
      ++i;
      continue;
    }
    if (i >= t.size() || t[i++] != ')') return false;
    break;
  }
  while (i < t.size() && t[i] == ' ') ++i;
  if (!Mot(t, i, "VALUES") || i >= t.size() || t[i++] != '(') return false;
  Gabarit += ") VALUES (";
  // The values up to the closing bracket, split at the commas outside literals and brackets.
  litteraux::TLitteral litteral;
  int profondeur = 0;
  size_t debut = i;
  bool premier = true;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (litteral.Lire(c)) continue;
    if (c == '(') ++profondeur;
    else if (c == ')' && profondeur > 0) --profondeur;
    else if ((c == ',' && profondeur == 0) || c == ')') {
      const std::string valeur = Trim(std::string(t.substr(debut, i - debut)));
      if (!premier) Gabarit += ',';
      premier = false;
      if (valeur.empty() || !Lier(valeur, Gabarit, Litteraux)) return false;
      debut = i + 1;
      if (c == ')') break;
    }
  }
  if (i >= t.size() || litteral.Ouvert != 0) return false;
  for (++i; i < t.size(); ++i)
    if (t[i] != ' ') return false;
  Gabarit += ')';
  return true;
}

namespace {

// The beginning "INSERT INTO [T] ([C1],...) VALUES (" of the template for the table and its columns, their
// names taken whole as GabaritInsertTexte reads them within its statement; null when a name is not taken. The
// last few are kept (a caller writes a handful of tables in turn).
const std::string* DebutGabaritInsert(const std::string& Table, const std::vector<const char*>& Colonnes) {
  struct TDebut {
    std::string Table;
    std::vector<std::string> Colonnes;
    std::string Texte;  // empty: a name not taken
  };
  constexpr size_t NbGardes = 4;
  thread_local TDebut gardes[NbGardes];
  thread_local size_t suivant = 0;
  const auto memes = [&](const TDebut& d) {
    if (d.Table != Table || d.Colonnes.size() != Colonnes.size()) return false;
    for (size_t k = 0; k < Colonnes.size(); ++k)
      if (Colonnes[k] == nullptr || d.Colonnes[k] != Colonnes[k]) return false;
    return true;
  };
  const TDebut* debut = nullptr;
  for (const TDebut& d : gardes)
    if (memes(d)) debut = &d;
  if (debut == nullptr) {
    std::string nom, texte;
    const auto nomPris = [&nom](std::string_view Texte) {
      size_t i = 0;
      return NomSimple(Texte, i, nom) && i == Texte.size();
    };
    bool pris = nomPris(Table);
    if (pris) texte = "INSERT INTO " + nom + " (";
    for (size_t k = 0; pris && k < Colonnes.size(); ++k) {
      pris = Colonnes[k] != nullptr && nomPris(Colonnes[k]);
      if (k > 0) texte += ',';
      texte += nom;
    }
    if (pris) texte += ") VALUES (";
    if (std::any_of(Colonnes.begin(), Colonnes.end(), [](const char* c) { return c == nullptr; })) return nullptr;
    TDebut& d = gardes[suivant];
    suivant = (suivant + 1) % NbGardes;
    d.Table = Table;
    d.Colonnes.assign(Colonnes.begin(), Colonnes.end());
    d.Texte = pris ? std::move(texte) : std::string();
    debut = &d;
  }
  return debut->Texte.empty() ? nullptr : &debut->Texte;
}

}  // namespace

bool TKELMoteurSQLite::GabaritInsertParties(const std::string& Table, const std::vector<const char*>& Colonnes,
                                            const std::vector<std::string>& Valeurs, TLierLitteral Lier,
                                            std::string& Gabarit, std::vector<TLiteConnection::TLitteral>& Litteraux) {
  if (Colonnes.empty() || Colonnes.size() != Valeurs.size()) return false;
  const std::string* debut = DebutGabaritInsert(Table, Colonnes);
  if (debut == nullptr) return false;
  Gabarit = *debut;
  for (size_t k = 0; k < Valeurs.size(); ++k) {
    if (k > 0) Gabarit += ',';
    // The statement's reading trims each value.
    const std::string& v = Valeurs[k];
    const bool blancs = !v.empty() && (static_cast<unsigned char>(v.front()) <= ' ' ||
                                       static_cast<unsigned char>(v.back()) <= ' ');
    const std::string valeur = blancs ? Trim(v) : std::string();
    const std::string& lue = blancs ? valeur : v;
    if (lue.empty() || !Lier(lue, Gabarit, Litteraux)) return false;
  }
  Gabarit += ')';
  return true;
}

bool TKELMoteurSQLite::GabaritInsertValeurs(const std::string& Table, const std::vector<const char*>& Colonnes,
                                            const std::vector<TKELDAL::TValeurInsertion>& Valeurs, TLierLitteral Lier,
                                            std::string& Gabarit, std::vector<TLiteConnection::TLitteral>& Litteraux) {
  if (Colonnes.empty() || Colonnes.size() != Valeurs.size()) return false;
  const std::string* debut = DebutGabaritInsert(Table, Colonnes);
  if (debut == nullptr) return false;
  Gabarit.reserve(debut->size() + 4 * Valeurs.size());
  Gabarit = *debut;
  Litteraux.reserve(Valeurs.size());
  for (size_t k = 0; k < Valeurs.size(); ++k) {
    if (k > 0) Gabarit += ',';
    const TKELDAL::TValeurInsertion& v = Valeurs[k];
    if (v.Sorte == TKELDAL::TValeurInsertion::TSorte::Litteral &&
        (v.Texte.empty() || static_cast<unsigned char>(v.Texte.front()) <= ' ' ||
         static_cast<unsigned char>(v.Texte.back()) <= ' '))
      return false;
    if (!ValeurInsertLiee(v, Lier, Gabarit, Litteraux)) return false;
  }
  Gabarit += ')';
  return true;
}

bool TKELMoteurSQLite::ValeurInsertLiee(const TKELDAL::TValeurInsertion& Valeur, TLierLitteral Lier,
                                        std::string& Gabarit, std::vector<TLiteConnection::TLitteral>& Litteraux) {
  using TSorte = TKELDAL::TValeurInsertion::TSorte;
  switch (Valeur.Sorte) {
    case TSorte::Null: Gabarit += "NULL"; return true;
    case TSorte::Entier: {
      // The literal's digits: more than 18 of them go the text way.
      constexpr int64_t Limite = 1000000000000000000LL;
      if (Valeur.Entier <= -Limite || Valeur.Entier >= Limite) return false;
      TLiteConnection::TLitteral l;
      l.Type = TLiteConnection::TLitteral::TType::Entier;
      l.Entier = Valeur.Entier < 0 ? -Valeur.Entier : Valeur.Entier;
      Litteraux.push_back(std::move(l));
      Gabarit += Valeur.Entier < 0 ? "-?" : "?";
      return true;
    }
    case TSorte::Nombre: return NombreLie(Valeur.Texte, Gabarit, Litteraux);
    case TSorte::Texte: return TexteDeColonneLie(Valeur.TexteVu(), Gabarit, Litteraux);
    case TSorte::Litteral: break;
  }
  // The literals of dates come back row after row (the day's date, the entry's): what Lier, a function of the
  // literal alone, made of the last few is kept.
  struct TLu {
    TLierLitteral Lier = nullptr;
    std::string Litteral, Partie;
    std::vector<TLiteConnection::TLitteral> Valeurs;
    bool Pris = false;
  };
  constexpr size_t NbGardes = 8;
  thread_local TLu gardes[NbGardes];
  thread_local size_t suivant = 0;
  TLu* lu = nullptr;
  for (TLu& g : gardes)
    if (g.Lier == Lier && g.Litteral == Valeur.Texte) lu = &g;
  if (lu == nullptr) {
    lu = &gardes[suivant];
    suivant = (suivant + 1) % NbGardes;
    lu->Lier = nullptr;
    lu->Partie.clear();
    lu->Valeurs.clear();
    lu->Pris = Lier(Valeur.Texte, lu->Partie, lu->Valeurs);
    lu->Litteral = Valeur.Texte;
    lu->Lier = Lier;
  }
  if (!lu->Pris) return false;
  Gabarit += lu->Partie;
  Litteraux.insert(Litteraux.end(), lu->Valeurs.begin(), lu->Valeurs.end());
  return true;
}

// ---- Storage step ------------------------------------------------------------------------------------------------

void TKELMoteurSQLite::AdapterStockage(std::string& Requete) {
  const std::string ordre = KELBdd::ExtraireOrdre(Requete);
  if (ordre != "SELECT" && ordre != "INSERT" && ordre != "UPDATE" && ordre != "DELETE") return;
  KELFonctionsSQLite::RenommerGaucheDroite(Requete);
  if (Requete.find_first_of("\"'") == std::string::npos) return;
  const std::string& s = Requete;
  std::string r;
  r.reserve(s.size() + 16);
  size_t i = 0;
  // The walk reads the statement as SQLite's tokenizer does: literals with doubled quotes, bracketed and
  // back-quoted names, comments.
  while (i < s.size()) {
    const char c = s[i];
    if (c == '\'' || c == '"') {
      std::string contenu;
      size_t j = i + 1;
      bool ferme = false;
      while (j < s.size()) {
        if (s[j] == c) {
          if (j + 1 < s.size() && s[j + 1] == c) {
            contenu += c;
            j += 2;
            continue;
          }
          ferme = true;
          break;
        }
        contenu += s[j++];
      }
      if (!ferme) {
        // An unclosed literal is left for SQLite to refuse.
        r.append(s, i, std::string::npos);
        break;
      }
      AjouterLitteral(r, contenu, LitteralEnTexte(r, s, j + 1));
      i = j + 1;
    } else if (c == '[' || c == '`') {
      const size_t fin = s.find(c == '[' ? ']' : '`', i + 1);
      const size_t jusque = fin == std::string::npos ? s.size() : fin + 1;
      r.append(s, i, jusque - i);
      i = jusque;
    } else if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
      const size_t fin = s.find('\n', i);
      const size_t jusque = fin == std::string::npos ? s.size() : fin + 1;
      r.append(s, i, jusque - i);
      i = jusque;
    } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
      const size_t fin = s.find("*/", i + 2);
      const size_t jusque = fin == std::string::npos ? s.size() : fin + 2;
      r.append(s, i, jusque - i);
      i = jusque;
    } else {
      r += c;
      ++i;
    }
  }
  Requete = std::move(r);
}

}  // namespace kel
