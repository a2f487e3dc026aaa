// TKELMoteurJet: the storage step and the definition rules that turn the Jet dialect into what the SQLite
// store runs, the TEXT-size check, the Jet date-time literal, and the runner every Jet statement goes
// through (the engine's, the ADO stand-in's).
//
// The rules reuse the SQLite engine's (concatenation, DELETE *, literals and dates, TOP) and add Jet's own:
// column types, case-blind text columns, index names kept per table, and a primary key added to an existing
// table. Every rule leaves the inside of literals alone.
#include <sqlite3.h>

#include "data/KELBdd.h"
#include "data/engines/KELAdaptationSQL.h"
#include "data/engines/LitterauxSQL.h"
#include "data/engines/TKELMoteurJet.h"
#include "data/engines/TKELMoteurSQLite.h"
#include "foundation/Conversions.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {


// A name without its brackets or double quotes.
std::string NomNuJet(const std::string& Nom) {
  if (Nom.size() >= 2 && ((Nom.front() == '[' && Nom.back() == ']') || (Nom.front() == '"' && Nom.back() == '"'))) {
    return Nom.substr(1, Nom.size() - 2);
  }
  return Nom;
}

std::string Crochets(const std::string& Nom) { return "[" + NomNuJet(Nom) + "]"; }

// The words of a definition statement: blanks separate them, a parenthesised group is one word of its own,
// a bracketed or quoted name stays whole. At most Nombre words, the first ones.
std::vector<std::string> Mots(const std::string& Texte, size_t Nombre = std::string::npos) {
  std::vector<std::string> mots;
  std::string mot;
  auto finir = [&] {
    if (!mot.empty()) mots.push_back(mot);
    mot.clear();
  };
  for (size_t i = 0; i < Texte.size() && mots.size() < Nombre; ++i) {
    const char c = Texte[i];
    if (c == '(') {
      finir();
      if (mots.size() >= Nombre) break;
      int profondeur = 0;
      size_t j = i;
      char litteral = 0;
      for (; j < Texte.size(); ++j) {
        const char d = Texte[j];
        if (litteral != 0) {
          if (d == litteral) litteral = 0;
          continue;
        }
        if (d == '\'' || d == '"') litteral = d;
        else if (d == '(') ++profondeur;
        else if (d == ')' && --profondeur == 0) break;
      }
      mots.push_back(Texte.substr(i, j - i + 1));
      i = j;
    } else if (c == '[' || c == '"') {
      const size_t fin = Texte.find(c == '[' ? ']' : '"', i + 1);
      const size_t jusque = fin == std::string::npos ? Texte.size() : fin + 1;
      mot.append(Texte, i, jusque - i);
      i = jusque - 1;
    } else if (static_cast<unsigned char>(c) <= ' ' || c == ';') {
      finir();
    } else {
      mot += c;
    }
  }
  if (mots.size() < Nombre) finir();
  return mots;
}

// The inside of a parenthesised group.
std::string Interieur(const std::string& Groupe) {
  if (Groupe.size() >= 2 && Groupe.front() == '(' && Groupe.back() == ')') return Groupe.substr(1, Groupe.size() - 2);
  return Groupe;
}

bool Est(const std::vector<std::string>& M, size_t i, const char* Mot) { return i < M.size() && UpperCase(M[i]) == Mot; }

// One column definition "NAME TYPE[(n)] rest" with its Jet type turned into the stored one.
std::string AdapterColonne(const std::string& Element) {
  const std::string e = Trim(Element);
  const std::string premier = UpperCase(e.substr(0, e.find_first_of(" \t\r\n(")));
  for (const char* contrainte : {"CONSTRAINT", "PRIMARY", "UNIQUE", "FOREIGN", "CHECK"}) {
    if (premier == contrainte) return Element;
  }
  size_t p = 0;
  if (!e.empty() && (e[0] == '[' || e[0] == '"')) {
    const size_t fin = e.find(e[0] == '[' ? ']' : '"', 1);
    p = fin == std::string::npos ? e.size() : fin + 1;
  } else {
    while (p < e.size() && static_cast<unsigned char>(e[p]) > ' ') ++p;
  }
  const std::string nom = e.substr(0, p);
  while (p < e.size() && static_cast<unsigned char>(e[p]) <= ' ') ++p;
  size_t q = p;
  while (q < e.size() && (std::isalpha(static_cast<unsigned char>(e[q])) || e[q] == '_')) ++q;
  const std::string type = UpperCase(e.substr(p, q - p));
  size_t r = q;
  while (r < e.size() && e[r] == ' ') ++r;
  std::string taille;
  if (r < e.size() && e[r] == '(') {
    const size_t fin = e.find(')', r);
    taille = Trim(e.substr(r + 1, fin == std::string::npos ? std::string::npos : fin - r - 1));
    q = fin == std::string::npos ? e.size() : fin + 1;
  }
  std::string reste = e.substr(q);
  const bool collation = UpperCase(reste).find("COLLATE") != std::string::npos;
  const std::string sansCasse = collation ? "" : " COLLATE NOCASE";
  std::string stocke;
  if (type == "AUTOINCREMENT" || type == "COUNTER" || type == "AUTOINC") {
    // The table's key makes it the rowid, which SQLite numbers.
    stocke = "INTEGER";
  } else if (type == "INTEGER" || type == "INT") {
    // Jet's long integer; INTEGER is kept for the numbered key.
    stocke = "LONG";
  } else if (type == "BYTE") {
    stocke = "BYTES";
  } else if (type == "TEXT" || type == "VARCHAR" || type == "CHAR" || type == "NVARCHAR" || type == "STRING") {
    stocke = "VARCHAR(" + (taille.empty() ? std::string("255") : taille) + ")" + sansCasse;
  } else if (type == "MEMO" || type == "LONGTEXT" || type == "LONGCHAR" || type == "NOTE") {
    // "TEXT" in the declared type gives the column the store's text affinity: under "MEMO" alone SQLite took a
    // text of digits for a number ("0612" came back "612").
    if (UpperCase(reste).rfind(" TEXT", 0) == 0 &&
        (reste.size() == 5 || !std::isalnum(static_cast<unsigned char>(reste[5])))) {
      reste = reste.substr(5);
    }
    stocke = "MEMO TEXT" + sansCasse;
  } else {
    return Element;
  }
  return nom + " " + stocke + reste;
}

// The items of a definition list, cut at the commas outside parentheses and literals.
std::vector<std::string> ElementsDefinition(const std::string& Liste) {
  std::vector<std::string> elements;
  int profondeur = 0;
  char litteral = 0;
  size_t debut = 0;
  for (size_t i = 0; i < Liste.size(); ++i) {
    const char c = Liste[i];
    if (litteral != 0) {
      if (c == litteral) litteral = 0;
    } else if (c == '\'' || c == '"') {
      litteral = c;
    } else if (c == '(') {
      ++profondeur;
    } else if (c == ')') {
      --profondeur;
    } else if (c == ',' && profondeur == 0) {
      elements.push_back(Liste.substr(debut, i - debut));
      debut = i + 1;
    }
  }
  elements.push_back(Liste.substr(debut));
  return elements;
}

std::string TexteJet(const Variant& Valeur) { return Valeur.Est<std::string>() ? Valeur.Lire<std::string>() : ""; }

// A table as the store keeps it: its name as written, its creation text and the creation texts of its indexes,
// with the bounds of the column list in the creation text.
struct TDefinitionTableJet {
  std::string nom, creation;
  TStringList index;
  size_t ouvrante = std::string::npos, fermante = std::string::npos;
};

TDefinitionTableJet LireDefinitionTableJet(TLiteConnection& Connexion, const std::string& Table) {
  TDefinitionTableJet t;
  TLiteQuery definition(Connexion);
  definition.SetSQL("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name = :T COLLATE NOCASE");
  definition.DefinirParametre("T", Variant(NomNuJet(Table)));
  definition.Open();
  if (definition.Eof()) throw TKELDALException::CreateFmt("La table \"%s\" n'existe pas !", NomNuJet(Table));
  t.nom = TexteJet(definition.Valeur(0));
  t.creation = TexteJet(definition.Valeur(1));
  TLiteQuery autres(Connexion);
  autres.SetSQL("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = :T COLLATE NOCASE AND sql IS NOT NULL");
  autres.DefinirParametre("T", Variant(t.nom));
  autres.Open();
  for (; !autres.Eof(); autres.Next()) t.index.push_back(TexteJet(autres.Valeur(0)));
  return t;
}

void BornerColonnesTableJet(TDefinitionTableJet& t) {
  t.ouvrante = t.creation.find('(');
  t.fermante = t.creation.rfind(')');
  if (t.ouvrante == std::string::npos || t.fermante == std::string::npos || t.fermante < t.ouvrante) {
    throw TKELDALException::CreateFmt("La définition de la table \"%s\" n'est pas lisible !", t.nom);
  }
}

// The table made again with the column list Colonnes ("(...)"), in one store transaction: its rows set aside
// in a table of the connection's temporary schema, the table dropped and created anew under its own name
// (written as the store writes the name of a renamed table), its rows put back, then its indexes. Renaming a
// table into its place instead would have the store read and rewrite every definition of the file.
void RefaireTableJet(TLiteConnection& Connexion, const TDefinitionTableJet& t, const std::string& Temporaire,
                     const std::string& Colonnes) {
  Connexion.Transaction([&] {
    Connexion.ExecuterTexte("CREATE TEMP TABLE [" + Temporaire + "] AS SELECT * FROM main.[" + t.nom + "]");
    Connexion.ExecuterTexte("DROP TABLE main.[" + t.nom + "]");
    Connexion.ExecuterTexte("CREATE TABLE \"" + StringReplace(t.nom, "\"", "\"\"", rfReplaceAll) + "\" " + Colonnes);
    Connexion.ExecuterTexte("INSERT INTO main.[" + t.nom + "] SELECT * FROM temp.[" + Temporaire + "]");
    Connexion.ExecuterTexte("DROP TABLE temp.[" + Temporaire + "]");
    for (const std::string& i : t.index) Connexion.ExecuterTexte(i);
  });
}

// The table is made again with a primary key: its rows and its other indexes are kept, and the change
// stands or falls as a whole.
void AjouterClePrimaire(TLiteConnection& Connexion, const std::string& Table, const std::string& NomCle,
                        const std::string& Colonnes) {
  TDefinitionTableJet t = LireDefinitionTableJet(Connexion, Table);
  if (UpperCase(t.creation).find("PRIMARY KEY") != std::string::npos) {
    throw TKELDALException::CreateFmt("La table \"%s\" a déjà une clé primaire !", t.nom);
  }
  BornerColonnesTableJet(t);
  const std::string temporaire = "kel_cle_" + t.nom;
  RefaireTableJet(Connexion, t, temporaire,
                  t.creation.substr(t.ouvrante, t.fermante - t.ouvrante) + ", CONSTRAINT \"" +
                      StringReplace(NomNuJet(NomCle), "\"", "\"\"", rfReplaceAll) + "\" PRIMARY KEY (" + Colonnes + "))");
}

// The column constraint of a column definition that makes a key (from its "CONSTRAINT", "PRIMARY", "UNIQUE" to
// the end), empty when it has none.
std::string CleDeLaColonne(const std::string& Element) {
  const std::string u = UpperCase(Element);
  size_t debut = std::string::npos;
  for (const char* mot : {" CONSTRAINT", " PRIMARY", " UNIQUE"}) {
    const std::string m(mot);
    for (size_t p = ChercherHorsLitteraux(u, m); p != std::string::npos; p = ChercherHorsLitteraux(u, m, p + 1)) {
      const size_t fin = p + m.size();
      if (fin == u.size() || u[fin] == ' ' || u[fin] == '(') {
        debut = std::min(debut, p + 1);
        break;
      }
    }
  }
  return debut == std::string::npos ? std::string() : Trim(Element.substr(debut));
}

// ALTER TABLE t ALTER COLUMN c type: the store changes no column's type in place, so the table is made again
// with the new definition of that column; its rows, indexes and other columns are kept, as a whole or not at all.
void ChangerTypeColonne(TLiteConnection& Connexion, const std::string& Table, const std::string& Colonne,
                        const std::string& Definition) {
  TDefinitionTableJet t = LireDefinitionTableJet(Connexion, Table);
  BornerColonnesTableJet(t);
  std::string liste;
  bool trouvee = false;
  for (const std::string& element : ElementsDefinition(t.creation.substr(t.ouvrante + 1, t.fermante - t.ouvrante - 1))) {
    const std::vector<std::string> m = Mots(element);
    std::string courant = element;
    if (!m.empty() && UpperCase(NomNuJet(m[0])) == UpperCase(NomNuJet(Colonne))) {
      courant = AdapterColonne(Crochets(m[0]) + " " + Definition);
      // A key declared on the column itself is an index of Jet's, which a change of type keeps: its words
      // follow the new definition, unless that one names a key of its own.
      const std::string cle = CleDeLaColonne(element);
      if (!cle.empty() && CleDeLaColonne("x " + Definition).empty()) courant += " " + cle;
      trouvee = true;
    }
    liste += (liste.empty() ? "" : ",") + courant;
  }
  if (!trouvee) {
    throw TKELDALException::CreateFmt("Le champ \"%s\" n'existe pas dans la table \"%s\" !", NomNuJet(Colonne), t.nom);
  }
  const std::string temporaire = "kel_type_" + t.nom;
  RefaireTableJet(Connexion, t, temporaire, "(" + liste + ")");
}

// A column definition of a stored creation text declared "MEMO" alone, given "MEMO TEXT"; other definitions as
// they are.
std::string MemoEnTexte(const std::string& Element) {
  const size_t debut = Element.find_first_not_of(" \t\r\n");
  if (debut == std::string::npos) return Element;
  const std::vector<std::string> m = Mots(Element.substr(debut), 3);
  if (m.size() < 2 || UpperCase(m[1]) != "MEMO" || Est(m, 2, "TEXT")) return Element;
  for (const char* contrainte : {"CONSTRAINT", "PRIMARY", "UNIQUE", "FOREIGN", "CHECK"}) {
    if (UpperCase(m[0]) == contrainte) return Element;
  }
  const size_t type = Element.find_first_not_of(" \t\r\n", debut + m[0].size());
  return Element.substr(0, type + 4) + " TEXT" + Element.substr(type + 4);
}

}  // namespace

void TKELMoteurJet::MettreAJourColonnesMemo(TLiteConnection& Connexion) {
  std::vector<std::pair<std::string, std::string>> tables;
  {
    TLiteQuery lecture(Connexion);
    lecture.SetSQL("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND sql LIKE '%MEMO%'");
    lecture.Open();
    for (; !lecture.Eof(); lecture.Next()) {
      TDefinitionTableJet t;
      t.nom = TexteJet(lecture.Valeur(0));
      t.creation = TexteJet(lecture.Valeur(1));
      t.ouvrante = t.creation.find('(');
      t.fermante = t.creation.rfind(')');
      if (t.ouvrante == std::string::npos || t.fermante == std::string::npos || t.fermante < t.ouvrante) continue;
      std::string liste;
      for (const std::string& e : ElementsDefinition(t.creation.substr(t.ouvrante + 1, t.fermante - t.ouvrante - 1))) {
        liste += (liste.empty() ? "" : ",") + MemoEnTexte(e);
      }
      const std::string creation = t.creation.substr(0, t.ouvrante + 1) + liste + t.creation.substr(t.fermante);
      if (creation != t.creation) tables.emplace_back(t.nom, creation);
    }
  }
  if (tables.empty()) return;
  // Only the declared types change: the rows keep their pages, so the definitions are rewritten in place, and
  // the schema's version moves on so that every connection reads them again. A file opened read-only, or held
  // by another program, keeps its definitions until a later opening.
  try {
    Connexion.Transaction([&] {
      int64_t version = 0;
      {
        TLiteQuery v(Connexion);
        v.SetSQL("PRAGMA schema_version");
        v.Open();
        if (!v.Eof() && v.Valeur(0).Est<int64_t>()) version = v.Valeur(0).Lire<int64_t>();
      }
      sqlite3* db = Connexion.Handle();
      Connexion.ExecuterTexte("PRAGMA writable_schema = ON");
      try {
        for (const auto& [nom, creation] : tables) {
          sqlite3_stmt* stmt = nullptr;
          int rc = sqlite3_prepare_v2(db, "UPDATE sqlite_master SET sql = ?1 WHERE type = 'table' AND name = ?2", -1,
                                      &stmt, nullptr);
          if (rc == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, creation.c_str(), static_cast<int>(creation.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(stmt, 2, nom.c_str(), static_cast<int>(nom.size()), SQLITE_TRANSIENT);
            rc = sqlite3_step(stmt);
          }
          const std::string message = sqlite3_errmsg(db);
          sqlite3_finalize(stmt);
          if (rc != SQLITE_DONE) throw ESQLiteError(message, rc);
        }
        Connexion.ExecuterTexte("PRAGMA schema_version = " + std::to_string(version + 1));
      } catch (...) {
        Connexion.ExecuterTexte("PRAGMA writable_schema = OFF");
        throw;
      }
      Connexion.ExecuterTexte("PRAGMA writable_schema = OFF");
    });
  } catch (const std::exception& e) {
    KELLog::Ecrire("TKELMoteurJet.MettreAJourColonnesMemo", MessageException(e));
  }
}

// ---- Pipelines ------------------------------------------------------------------------------------------------

void TKELMoteurJet::AdapterRequete(std::string& Requete) { AdapterRequeteJet(Requete); }

void TKELMoteurJet::AdapterStockage(std::string& Requete) {
  const std::string ordre = KELBdd::ExtraireOrdre(Requete);
  if (ordre != "SELECT" && ordre != "INSERT" && ordre != "UPDATE" && ordre != "DELETE") return;
  TKELMoteurSQLite::RemplacerConcatenation(Requete);
  TKELMoteurSQLite::RetirerEtoileDelete(Requete);
  // The store's LIKE knows no Jet escapes ("[#]" for a literal "#"): their brackets go, as on SQLite. The
  // patterns come from the Jet step, whose "_" and "%" are wildcards and "[_]" the character.
  KELAdaptationSQL::RemplacerConditionLike(Requete, true, false, true);
  Jet2SQLite::RemplacerTopEnLimit(Requete);
  // DATESERIAL(...) + TIMESERIAL(...) with whole numbers is one date-time value (SQLite would add two
  // texts); calls with expressions are left to the registered functions.
  std::string dates = Requete;
  try {
    TKELMoteurSQLite::AdapterDates(dates);
    Requete = std::move(dates);
  } catch (const Exception&) {
  }
  TKELMoteurSQLite::AdapterStockage(Requete);
}

void TKELMoteurJet::AdapterDefinition(std::string& Requete) {
  // The forms below are told by their first five words.
  const std::vector<std::string> m = Mots(Requete, 5);
  if (Est(m, 0, "CREATE") && Est(m, 1, "TABLE")) {
    const size_t ouvrante = Requete.find('(');
    const size_t fermante = Requete.rfind(')');
    if (ouvrante == std::string::npos || fermante == std::string::npos || fermante < ouvrante) return;
    std::string liste;
    for (const std::string& element : ElementsDefinition(Requete.substr(ouvrante + 1, fermante - ouvrante - 1))) {
      liste += (liste.empty() ? "" : ",") + AdapterColonne(element);
    }
    Requete = Requete.substr(0, ouvrante + 1) + liste + Requete.substr(fermante);
  } else if (Est(m, 0, "ALTER") && Est(m, 1, "TABLE") && Est(m, 3, "ADD") && !Est(m, 4, "CONSTRAINT") &&
             !Est(m, 4, "PRIMARY")) {
    const std::string majuscules = UpperCase(Requete);
    size_t p = majuscules.find(" ADD ") + 5;
    while (p < Requete.size() && Requete[p] == ' ') ++p;
    if (majuscules.compare(p, 7, "COLUMN ") == 0) p += 7;
    std::string fin = Requete.substr(p);
    const bool pointVirgule = !Trim(fin).empty() && Trim(fin).back() == ';';
    if (pointVirgule) fin = Trim(fin).substr(0, Trim(fin).size() - 1);
    // SQLite wants the word COLUMN-less form too; both are accepted.
    Requete = Requete.substr(0, p) + AdapterColonne(fin) + (pointVirgule ? ";" : "");
  }
}

void TKELMoteurJet::VerifierTailleTexte(const std::string& Requete) {
  const std::string u = UpperCase(Requete);
  for (size_t p = u.find(" TEXT"); p != std::string::npos; p = u.find(" TEXT", p)) {
    const size_t apres = p + 5;
    size_t i = apres;
    if (u.size() - apres >= 2) {
      while (i < u.size() && (u[i] == ' ' || (u[i] >= 'A' && u[i] <= 'Z'))) ++i;
    }
    if (u.size() - apres < 2 || i >= u.size() || u[i] != '(') {
      throw TKELDALException::CreateFmt("Il faut indiquer la taille du champ TEXT. Requete: %s", Requete);
    }
    p = i;
  }
}

std::string TKELMoteurJet::FormaterDateHeure(uint16_t Annee, uint16_t Mois, uint16_t Jour, TDateTime DateHeure) {
  int h = 0, n = 0, s = 0, ms = 0;
  DecodeTime(DateHeure, h, n, s, ms);
  const bool date = Annee != 0 || Mois != 0 || Jour != 0;
  const bool heure = h != 0 || n != 0 || s != 0;
  if (date && heure) {
    return QuotedStr(Format("%.2d-%.2d-%.4d %.2d:%.2d:%.2d", static_cast<int>(Jour), static_cast<int>(Mois),
                            static_cast<int>(Annee), h, n, s));
  }
  if (date) {
    // "DATESERIAL(y,m,d)", each part's digits without leading zeros.
    std::string r;
    r.reserve(32);
    r = "DATESERIAL(";
    const uint16_t parties[] = {Annee, Mois, Jour};
    for (size_t i = 0; i < 3; ++i) {
      char chiffres[5];
      size_t n = 0;
      uint16_t v = parties[i];
      do {
        chiffres[n++] = static_cast<char>('0' + v % 10);
        v = static_cast<uint16_t>(v / 10);
      } while (v != 0);
      while (n > 0) r += chiffres[--n];
      r += i < 2 ? ',' : ')';
    }
    return r;
  }
  if (heure) return Format("TIMESERIAL(%d,%d,%d)", h, n, s);
  return "0";
}

// ---- Running a statement ---------------------------------------------------------------------------------------

int32_t TKELMoteurJet::ExecuterTexteJet(TLiteConnection& Connexion, const std::string& Texte) {
  // One command, one statement, as Jet runs it; the rewritten definitions below would drop the rest unseen.
  if (TLiteConnection::AutreInstructionApres(Texte)) throw ESQLiteError("une seule instruction est admise par requête", SQLITE_MISUSE);
  // Reads and writes of rows, most of the statements, are not cut into words: only definitions are rewritten.
  const std::vector<std::string> premier = Mots(Texte, 1);
  const bool definition = Est(premier, 0, "CREATE") || Est(premier, 0, "ALTER") || Est(premier, 0, "DROP");
  const std::vector<std::string> m = definition ? Mots(Texte) : premier;
  const bool unique = Est(m, 1, "UNIQUE");
  const size_t k = unique ? 2 : 1;
  if (Est(m, 0, "CREATE") && Est(m, k, "INDEX") && Est(m, k + 2, "ON") && k + 4 < m.size()) {
    // CREATE [UNIQUE] INDEX n ON t (columns) [WITH PRIMARY | DISALLOW NULL | IGNORE NULL]
    const std::string& nom = m[k + 1];
    const std::string& table = m[k + 3];
    const std::string colonnes = Interieur(m[k + 4]);
    for (size_t i = k + 5; i < m.size(); ++i) {
      if (Est(m, i, "PRIMARY")) {
        AjouterClePrimaire(Connexion, table, nom, colonnes);
        return 0;
      }
    }
    // Jet names an index within its table; SQLite within the file.
    Connexion.ExecuterTexte(Format("CREATE %sINDEX [%s_%s] ON %s (%s)", std::string(unique ? "UNIQUE " : ""),
                                   NomNuJet(table), NomNuJet(nom), Crochets(table), colonnes));
    return 0;
  }
  if (Est(m, 0, "ALTER") && Est(m, 1, "TABLE") && Est(m, 3, "ADD") && Est(m, 4, "CONSTRAINT") && m.size() >= 8) {
    // ALTER TABLE t ADD CONSTRAINT n PRIMARY KEY (columns) / UNIQUE (columns)
    const std::string& table = m[2];
    const std::string& nom = m[5];
    if (Est(m, 6, "PRIMARY") && Est(m, 7, "KEY") && m.size() >= 9) {
      AjouterClePrimaire(Connexion, table, nom, Interieur(m[8]));
      return 0;
    }
    if (Est(m, 6, "UNIQUE")) {
      Connexion.ExecuterTexte(
          Format("CREATE UNIQUE INDEX [%s_%s] ON %s (%s)", NomNuJet(table), NomNuJet(nom), Crochets(table), Interieur(m[7])));
      return 0;
    }
  }
  if (Est(m, 0, "ALTER") && Est(m, 1, "TABLE") && Est(m, 3, "ALTER") && m.size() >= 6) {
    // ALTER TABLE t ALTER [COLUMN] c type [rest]
    const size_t c = Est(m, 4, "COLUMN") ? 5 : 4;
    if (c + 1 < m.size()) {
      std::string definition;
      for (size_t i = c + 1; i < m.size(); ++i) definition += (definition.empty() ? "" : " ") + m[i];
      ChangerTypeColonne(Connexion, m[2], m[c], definition);
      return 0;
    }
  }
  if (Est(m, 0, "DROP") && Est(m, 1, "INDEX") && Est(m, 3, "ON") && m.size() >= 5) {
    Connexion.ExecuterTexte(Format("DROP INDEX [%s_%s]", NomNuJet(m[4]), NomNuJet(m[2])));
    return 0;
  }
  std::string texte = Texte;
  if (definition) AdapterDefinition(texte);
  AdapterStockage(texte);
  // One command, one statement, as Jet runs it; the count read is its own, whatever another thread runs.
  const auto verrou = Connexion.Verrouiller();
  Connexion.ExecuterInstruction(texte);
  const std::string ordre = KELBdd::ExtraireOrdre(texte);
  if (ordre != "INSERT" && ordre != "UPDATE" && ordre != "DELETE") return 0;
  return sqlite3_changes(Connexion.Handle());
}

}  // namespace kel
