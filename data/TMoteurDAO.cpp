// The DAO engine over SQLite-backed Jet files, on the SQLite core of the engines.
#include "data/TMoteurDAO.h"

#include <sqlite3.h>

#include <filesystem>
#include <set>

#include "data/KELDALOutils.h"
#include "data/engines/KELAdoBdd.h"
#include "data/engines/TKELMoteurJet.h"
#include "data/engines/TLiteConnection.h"
#include "data/memtable/DataSetTypes.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"

namespace kel {

namespace {

// DAO's size of a column of the kind the layer reads from its declared type.
int32_t TailleDAO(const std::string& TypeDeclare) {
  TFieldType type = ftUnknown;
  int32_t taille = 0;
  TypeDepuisDeclaration(TypeDeclare, type, taille);
  switch (type) {
    case ftString: return taille;
    case ftBoolean: return 1;
    case ftSmallint:
    case ftWord: return 2;
    case ftInteger:
    case ftAutoInc: return 4;
    case ftLargeint:
    case ftFloat:
    case ftCurrency:
    case ftDateTime: return 8;
    default: return 0;
  }
}

// A variant that holds no string, a null for instance, reads as an empty text, so callers can
// compare or search the result without testing it first.
std::string Texte(const Variant& Valeur) { return Valeur.Est<std::string>() ? Valeur.Lire<std::string>() : ""; }

// Being noreturn, it can end a function that owes a value: the lookups below finish on it when
// their loop finds nothing.
[[noreturn]] void ErreurElement(const std::string& Nom) {
  throw EDatabaseError(Format("Élément \"%s\" non trouvé dans cette collection.", Nom));
}

[[noreturn]] void ErreurFormat(const std::string& Chemin) {
  throw EDatabaseError(Format("Format de base de données '%s' non reconnu.", Chemin));
}

// A raw handle on a file of the store, closed with its holder. The maintenance operations work below the
// engines' connection so that they neither create a file nor change its journal. The handle lives and dies in
// the function that makes it, on one thread: SQLite's lock of the connection is not taken.
struct TFichierSQLite {
  sqlite3* Db = nullptr;
  TFichierSQLite(const std::string& Chemin, int Options) {
    // SQLite usually gives a handle even when opening fails, and the message must be read from it
    // before it is closed. The destructor does not run when a constructor throws, so the handle is
    // closed here.
    if (sqlite3_open_v2(Chemin.c_str(), &Db, Options | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
      const std::string message = Db != nullptr ? sqlite3_errmsg(Db) : "ouverture impossible";
      sqlite3_close_v2(Db);
      Db = nullptr;
      throw EDatabaseError(Format("Ouverture de la base \"%s\" impossible : %s", Chemin, message));
    }
    // A lock held by another connection is waited for up to 5000 ms before a statement fails as
    // busy.
    sqlite3_busy_timeout(Db, 5000);
  }
  ~TFichierSQLite() { sqlite3_close_v2(Db); }
  TFichierSQLite(const TFichierSQLite&) = delete;
  TFichierSQLite& operator=(const TFichierSQLite&) = delete;
  // Runs a text; SQLite's message on failure, empty on success.
  std::string Executer(const std::string& Texte) {
    char* erreur = nullptr;
    if (sqlite3_exec(Db, Texte.c_str(), nullptr, nullptr, &erreur) == SQLITE_OK) return std::string();
    std::string message = erreur != nullptr ? erreur : sqlite3_errmsg(Db);
    // SQLite allocated this text, so it is freed once copied into message; freeing a null pointer
    // does nothing.
    sqlite3_free(erreur);
    return message;
  }
};

// The file exists and is a database of the store (a genuine Jet file or any other file is refused).
void VerifierBaseDuMagasin(const std::string& Chemin) {
  if (!KELFichier::Existe(Chemin)) throw EDatabaseError(Format("Fichier \"%s\" introuvable.", Chemin));
  try {
    TADOConnection::VerifierFichier(Chemin);
  } catch (const Exception& e) {
    // The refusal leaves as EDatabaseError with its text unchanged, the same type as the
    // missing-file error above.
    throw EDatabaseError(e.Message());
  }
}

// A name without its brackets.
std::string NomNuDAO(const std::string& Nom) {
  const std::string n = Trim(Nom);
  if (n.size() >= 2 && n.front() == '[' && n.back() == ']') return StringReplace(n.substr(1, n.size() - 2), "]]", "]", rfReplaceAll);
  // The length test matters for a lone quote, which is both first and last character: size - 2
  // would wrap around. Doubled quotes inside become single, so "a""b" between its outer quotes
  // gives a"b.
  if (n.size() >= 2 && n.front() == '"' && n.back() == '"') return StringReplace(n.substr(1, n.size() - 2), "\"\"", "\"", rfReplaceAll);
  return n;
}

// The text is copied because SQLite's pointer is valid only until the statement steps again or is
// finalized. A NULL column gives an empty string.
std::string TexteColonne(sqlite3_stmt* Stmt, int Colonne) {
  const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(Stmt, Colonne));
  return t == nullptr ? std::string() : std::string(t);
}

}  // namespace

// ---- Database ----------------------------------------------------------------------------------------------

TBaseDAO::TBaseDAO(std::unique_ptr<TLiteConnection> Connexion, std::string Chemin)
    : FConnexion(std::move(Connexion)), FChemin(std::move(Chemin)) {}

TBaseDAO::~TBaseDAO() { Close(); }

void TBaseDAO::Close() {
  // Closing twice is harmless. Afterwards FConnexion is null, which Connexion and TailleChamp turn
  // into an error saying that the database is closed.
  FConnexion.reset();
  // The lock goes once the file is released, as Jet removes the ".ldb" when the last user leaves.
  FVerrou.reset();
}

int32_t TailleChampDAO(TLiteConnection& Connexion, const std::string& Table, const std::string& Champ) {
  TLiteQuery colonnes(Connexion);
  colonnes.SetSQL("SELECT name, type FROM pragma_table_info(:TABLE)");
  colonnes.DefinirParametre("TABLE", Variant(Table));
  colonnes.Open();
  if (colonnes.Eof()) ErreurElement(Table);
  for (; !colonnes.Eof(); colonnes.Next()) {
    if (dal::MemeTexte(Texte(colonnes.Valeur(0)), Champ)) return TailleDAO(Texte(colonnes.Valeur(1)));
  }
  ErreurElement(Champ);
}

int32_t TBaseDAO::TailleChamp(const std::string& Table, const std::string& Champ) {
  if (!FConnexion) throw EDatabaseError(Format("La base \"%s\" est fermée !", FChemin));
  return TailleChampDAO(*FConnexion, Table, Champ);
}

void TBaseDAO::DefinirProprietesChamp(const std::string& Table, const std::string& Champ, bool AllowZeroLength,
                                      bool Required, const std::string& DefaultValue) {
  // Called for its checks alone, the size being ignored: a closed database, an unknown table or an
  // unknown column is reported before the properties are looked at.
  TailleChamp(Table, Champ);
  // One combination passes: empty text allowed, not required, no default. Nothing is written for
  // it.
  if (!AllowZeroLength || Required || !DefaultValue.empty()) {
    throw EDatabaseError(Format("Propriétés du champ \"%s\" de la table \"%s\" non gérées par les bases de cette "
                                "version (chaîne vide autorisée, non requis, sans valeur par défaut uniquement) !",
                                Champ, Table));
  }
}

// ---- Statements, definitions and structure changes ----------------------------------------------------------------

namespace {

// Part of the stored format: CreateRelation names its triggers with this prefix, the relation's
// name and "_maj" or "_sup", and Relations and DeleteRelation find them by it. With another value,
// relations already stored in a file would no longer be found.
const char* const PrefixeRelation = "kel_rel_";

std::string Entre(const std::string& Nom) { return "[" + StringReplace(Nom, "]", "]]", rfReplaceAll) + "]"; }

// Doubles the quotes inside, so L'an becomes 'L''an'.
std::string Litteral(const std::string& Texte) { return "'" + StringReplace(Texte, "'", "''", rfReplaceAll) + "'"; }

// The elements of a definition's list, split at the commas outside brackets, quotes and parentheses.
std::vector<std::string> ElementsDefinition(const std::string& Liste) {
  std::vector<std::string> elements;
  int profondeur = 0;
  // The character that ends the quoted part being read, or 0 outside one. While it is set, commas
  // and parentheses are plain text.
  char fermeture = 0;
  size_t debut = 0;
  for (size_t i = 0; i < Liste.size(); ++i) {
    const char c = Liste[i];
    if (fermeture != 0) {
      // A doubled quote closes the text and the next character opens it again, so the comma in
      // 'a'',b' does not split.
      if (c == fermeture) fermeture = 0;
    } else if (c == '[') {
      fermeture = ']';
    } else if (c == '"' || c == '\'' || c == '`') {
      fermeture = c;
    } else if (c == '(') {
      ++profondeur;
    } else if (c == ')') {
      // Depth keeps inner lists whole: "id INTEGER, prix DECIMAL(10,2), PRIMARY KEY (a, b)" gives
      // three elements, because the commas in the parentheses are met at depth 1.
      --profondeur;
    } else if (c == ',' && profondeur == 0) {
      elements.push_back(Trim(Liste.substr(debut, i - debut)));
      debut = i + 1;
    }
  }
  // The last element has no comma after it. An empty list therefore gives one empty element, not
  // an empty vector.
  elements.push_back(Trim(Liste.substr(debut)));
  return elements;
}

// The first word of an element without its brackets or quotes.
std::string PremierMot(const std::string& Element) {
  const std::string e = Trim(Element);
  if (!e.empty() && (e[0] == '[' || e[0] == '"' || e[0] == '`')) {
    const size_t fin = e.find(e[0] == '[' ? ']' : e[0], 1);
    // For "[Nom client] TEXT" the closing bracket is at 11, so 10 characters from position 1 give
    // "Nom client". Without a closing mark the rest of the element is taken.
    return e.substr(1, fin == std::string::npos ? std::string::npos : fin - 1);
  }
  // The opening parenthesis also ends the word, so "CHECK(x > 0)" gives CHECK. With no separator
  // the whole element is the word.
  return e.substr(0, e.find_first_of(" \t\r\n("));
}

// A CREATE TABLE list mixes columns and table constraints, and the first word tells them apart.
// ModifierChamp relies on this to pass over constraints when it looks for a column.
bool EstContrainte(const std::string& Element) {
  const std::string premier = UpperCase(PremierMot(Element));
  return premier == "CONSTRAINT" || premier == "PRIMARY" || premier == "UNIQUE" || premier == "FOREIGN" ||
         premier == "CHECK";
}

// A key declared within a column, as in "id INTEGER PRIMARY KEY", does not count because its first
// word is the column's name. Indexes, CreateIndex and DeleteIndex thus work on keys written as
// table constraints.
bool EstClePrimaire(const std::string& Element) {
  return EstContrainte(Element) && UpperCase(Element).find("PRIMARY KEY") != std::string::npos;
}

// The parenthesised field list of a constraint, split at its commas.
std::vector<std::string> ChampsContrainte(const std::string& Element) {
  std::vector<std::string> champs;
  // Searching from the end finds the key's own list, whatever precedes it. A constraint without
  // parentheses gives an empty list.
  const size_t ouvrante = Element.rfind('(');
  const size_t fermante = Element.rfind(')');
  if (ouvrante == std::string::npos || fermante == std::string::npos || fermante < ouvrante) return champs;
  for (const std::string& c : ElementsDefinition(Element.substr(ouvrante + 1, fermante - ouvrante - 1))) {
    // Taking the first word also drops a sort direction: "[Id] DESC" gives Id.
    champs.push_back(PremierMot(c));
  }
  return champs;
}

// A column definition stripped of the NOT NULL and DEFAULT clauses this DAO appends at its end.
std::string SansProprietes(const std::string& Element) {
  std::string e = Element;
  const std::string u = UpperCase(e);
  // Becomes the position of whichever clause comes first, since everything from there on is
  // removed: "[Ville] TEXT(50) NOT NULL DEFAULT ('x')" is cut back to "[Ville] TEXT(50)".
  size_t coupe = std::string::npos;
  for (const char* clause : {" NOT NULL", " DEFAULT "}) {
    const size_t p = u.find(clause);
    if (p != std::string::npos && (coupe == std::string::npos || p < coupe)) coupe = p;
  }
  if (coupe != std::string::npos) e.erase(coupe);
  return Trim(e);
}

// A default value of the Jet dialect as a SQL expression of the store: numbers kept, quoted texts and bare
// words as texts.
std::string ExpressionDefaut(const std::string& Valeur) {
  const std::string v = Trim(Valeur);
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    const std::string q(1, v.front());
    // Doubled outer quotes are reduced first, then Litteral quotes the text the SQL way: "L'an" in
    // double quotes becomes 'L''an'.
    return Litteral(StringReplace(v.substr(1, v.size() - 2), q + q, q, rfReplaceAll));
  }
  // A sign counts as part of a number in first place only: -1.5 is kept as it is, while 1-2
  // becomes the text '1-2'. An empty value is not a number.
  bool nombre = !v.empty();
  for (size_t i = 0; i < v.size(); ++i) {
    const char c = v[i];
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || (i == 0 && (c == '-' || c == '+')))) nombre = false;
  }
  if (nombre) return v;
  // The bare word stays the SQL keyword. A quoted "NULL" has already left above as a text.
  if (UpperCase(v) == "NULL") return "NULL";
  return Litteral(v);
}

}  // namespace

// The first match wins when a query returns two columns of the same name; -1 means that no column
// matches.
int32_t TRecordsetDAO::IndiceChamp(const std::string& Nom) const {
  for (size_t i = 0; i < Champs.size(); ++i)
    if (dal::MemeTexte(Champs[i], Nom)) return static_cast<int32_t>(i);
  return -1;
}

// Returns a reference into the recordset, valid while its rows are not changed or destroyed. An
// unknown column raises EDatabaseError, whereas a row number past the end raises the standard
// out_of_range of at().
const Variant& TRecordsetDAO::Valeur(size_t Ligne, const std::string& Champ) const {
  const int32_t i = IndiceChamp(Champ);
  if (i < 0) ErreurElement(Champ);
  return Lignes.at(Ligne).at(static_cast<size_t>(i));
}

// Methods take the connection through here at the time of use, so a call made after Close gets a
// readable error and not a null dereference.
TLiteConnection& TBaseDAO::Connexion() {
  if (!FConnexion) throw EDatabaseError(Format("La base \"%s\" est fermée !", FChemin));
  return *FConnexion;
}

void TBaseDAO::CopyTo(const std::string& Destination) {
  sqlite3* source = Connexion().Handle();
  // What VACUUM INTO refused stays refused: a destination already there, a copy inside a transaction of the
  // connection (whose rows are not yet the database's).
  if (std::filesystem::exists(Destination)) LeverErreurSQLite("output file already exists", SQLITE_ERROR);
  if (sqlite3_get_autocommit(source) == 0) LeverErreurSQLite("cannot VACUUM from within a transaction", SQLITE_ERROR);
  // The store's pages copied as the connection reads them (the rows still in its log included), not the
  // tables and indexes rebuilt one by one: the copy costs a read of the file.
  sqlite3* copie = nullptr;
  // The copy's handle is this function's alone.
  int rc = sqlite3_open_v2(Destination.c_str(), &copie, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_backup* sauvegarde = sqlite3_backup_init(copie, "main", source, "main");
    if (sauvegarde == nullptr) {
      rc = sqlite3_errcode(copie);
    } else {
      // -1 copies the remaining pages in a single step, so there is no loop to resume.
      rc = sqlite3_backup_step(sauvegarde, -1);
      const int fin = sqlite3_backup_finish(sauvegarde);
      // A completed step answers SQLITE_DONE, not SQLITE_OK, so the code of finish stands for the
      // result in that case. Any other step code is the real failure and is kept. Finish is called
      // either way, since it releases the backup.
      rc = rc == SQLITE_DONE ? fin : rc;
    }
  }
  // The message belongs to the copy's handle and must be taken before the close below. When no
  // handle was obtained, the general text of the code is used.
  const std::string message = copie != nullptr && rc != SQLITE_OK ? sqlite3_errmsg(copie) : sqlite3_errstr(rc);
  sqlite3_close(copie);
  if (rc != SQLITE_OK) {
    std::error_code ec;
    // Destination did not exist at the start, so what is removed is the partial copy. The
    // error_code forms do not throw, which leaves the SQLite error as the one reported.
    std::filesystem::remove(Destination, ec);
    std::filesystem::remove(Destination + "-journal", ec);
    LeverErreurSQLite(message, rc);
  }
}

int32_t TBaseDAO::Execute(const std::string& Requete) { return TKELMoteurJet::ExecuterTexteJet(Connexion(), Requete); }

TRecordsetDAO TBaseDAO::OpenRecordset(const std::string& Requete) {
  std::string texte = Requete;
  // Works on a copy because the adaptation changes the text in place; the caller's query stays as
  // given.
  TKELMoteurJet::AdapterStockage(texte);
  TLiteQuery lecture(Connexion());
  lecture.SetSQL(texte);
  lecture.Open();
  TRecordsetDAO resultat;
  for (int32_t i = 0; i < lecture.FieldCount(); ++i) resultat.Champs.push_back(lecture.Colonne(i).Nom);
  // The whole result is read into memory, so the recordset no longer depends on the query or the
  // connection. A large result costs its full size.
  for (; !lecture.Eof(); lecture.Next()) {
    std::vector<Variant> ligne;
    for (int32_t i = 0; i < lecture.FieldCount(); ++i) ligne.push_back(lecture.Valeur(i));
    resultat.Lignes.push_back(std::move(ligne));
  }
  return resultat;
}

std::vector<std::string> TBaseDAO::TableDefs() {
  TLiteQuery lecture(Connexion());
  // The underscore is a wildcard in LIKE, hence the escape: SQLite's own tables such as
  // sqlite_sequence are left out, but a user table named sqliteX would be kept.
  lecture.SetSQL("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                 "ORDER BY rowid");
  lecture.Open();
  std::vector<std::string> tables;
  for (; !lecture.Eof(); lecture.Next()) tables.push_back(Texte(lecture.Valeur(0)));
  return tables;
}

// Turns the caller's spelling into the stored one and raises when no table matches. Later
// statements need the stored form, because the catalogue is compared with "=", which respects
// letter case.
std::string TBaseDAO::NomTable(const std::string& Table) {
  for (const std::string& t : TableDefs())
    if (dal::MemeTexte(t, Table)) return t;
  ErreurElement(Table);
}

std::vector<std::string> TBaseDAO::Fields(const std::string& Table) {
  TLiteQuery colonnes(Connexion());
  colonnes.SetSQL("SELECT name FROM pragma_table_info(:TABLE)");
  colonnes.DefinirParametre("TABLE", Variant(NomTable(Table)));
  colonnes.Open();
  std::vector<std::string> champs;
  for (; !colonnes.Eof(); colonnes.Next()) champs.push_back(Texte(colonnes.Valeur(0)));
  return champs;
}

std::string TBaseDAO::DefaultValue(const std::string& Table, const std::string& Champ) {
  TLiteQuery colonnes(Connexion());
  colonnes.SetSQL("SELECT name, dflt_value, \"notnull\" FROM pragma_table_info(:TABLE)");
  colonnes.DefinirParametre("TABLE", Variant(NomTable(Table)));
  colonnes.Open();
  for (; !colonnes.Eof(); colonnes.Next()) {
    if (!dal::MemeTexte(Texte(colonnes.Valeur(0)), Champ)) continue;
    std::string v = Texte(colonnes.Valeur(1));
    // One outer pair of parentheses is removed if present. What remains is still a SQL expression,
    // so a text default keeps its quotes: ('Paris') gives 'Paris'. A column without default gives
    // an empty string.
    if (v.size() >= 2 && v.front() == '(' && v.back() == ')') v = v.substr(1, v.size() - 2);
    return v;
  }
  ErreurElement(Champ);
}

bool TBaseDAO::Required(const std::string& Table, const std::string& Champ) {
  TLiteQuery colonnes(Connexion());
  colonnes.SetSQL("SELECT name, \"notnull\" FROM pragma_table_info(:TABLE)");
  colonnes.DefinirParametre("TABLE", Variant(NomTable(Table)));
  colonnes.Open();
  for (; !colonnes.Eof(); colonnes.Next()) {
    if (!dal::MemeTexte(Texte(colonnes.Valeur(0)), Champ)) continue;
    const Variant& v = colonnes.Valeur(1);
    // The flag is accepted as an integer or as a boolean; a value of another type reads as not
    // required.
    return (v.Est<int64_t>() && v.Lire<int64_t>() != 0) || (v.Est<bool>() && v.Lire<bool>());
  }
  ErreurElement(Champ);
}

std::vector<TIndexDAO> TBaseDAO::Indexes(const std::string& Table) {
  const std::string table = NomTable(Table);
  std::vector<TIndexDAO> index;
  std::string creation;
  {
    TLiteQuery definition(Connexion());
    definition.SetSQL("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = :T");
    definition.DefinirParametre("T", Variant(table));
    definition.Open();
    if (!definition.Eof()) creation = Texte(definition.Valeur(0));
  }
  // The first opening and the last closing parenthesis enclose the list of columns and
  // constraints. When they are not found, no primary key is listed and the other indexes still
  // are.
  const size_t ouvrante = creation.find('(');
  const size_t fermante = creation.rfind(')');
  if (ouvrante != std::string::npos && fermante != std::string::npos && fermante > ouvrante) {
    for (const std::string& e : ElementsDefinition(creation.substr(ouvrante + 1, fermante - ouvrante - 1))) {
      if (!EstClePrimaire(e)) continue;
      TIndexDAO cle;
      cle.Primaire = cle.Unique = true;
      // CONSTRAINT has 10 letters: from "CONSTRAINT [PK_Client] PRIMARY KEY ([Id])" the rest
      // starts at " [PK_Client]", whose first word is PK_Client. An unnamed key is listed as
      // PrimaryKey, the name DeleteIndex then expects.
      cle.Nom = UpperCase(PremierMot(e)) == "CONSTRAINT" ? PremierMot(Trim(Trim(e).substr(10))) : "PrimaryKey";
      cle.Champs = ChampsContrainte(e);
      index.push_back(std::move(cle));
    }
  }
  TLiteQuery liste(Connexion());
  // The indexes SQLite makes by itself for PRIMARY KEY and UNIQUE constraints have no SQL text.
  // Leaving them out keeps the key found above from appearing twice.
  liste.SetSQL("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = :T AND sql IS NOT NULL "
               "ORDER BY rowid");
  liste.DefinirParametre("T", Variant(table));
  liste.Open();
  for (; !liste.Eof(); liste.Next()) {
    TIndexDAO i;
    const std::string nom = Texte(liste.Valeur(0));
    // Index names are unique across a whole SQLite database, so CreateIndex stores them behind the
    // table's name. Client_ParNom on table Client is given back as ParNom; a name without that
    // prefix is given back whole.
    i.Nom = nom.size() > table.size() + 1 && dal::MemeTexte(nom.substr(0, table.size() + 1), table + "_")
                ? nom.substr(table.size() + 1)
                : nom;
    i.Unique = UpperCase(Texte(liste.Valeur(1))).find("CREATE UNIQUE") == 0;
    TLiteQuery champs(Connexion());
    // The order matters: seqno is the rank of the column within the index, and RenameTable
    // rebuilds indexes from this list.
    champs.SetSQL("SELECT name FROM pragma_index_info(:I) ORDER BY seqno");
    champs.DefinirParametre("I", Variant(nom));
    champs.Open();
    for (; !champs.Eof(); champs.Next()) i.Champs.push_back(Texte(champs.Valeur(0)));
    index.push_back(std::move(i));
  }
  return index;
}

std::vector<TRelationDAO> TBaseDAO::Relations() {
  // Each relation is read back from its delete trigger, written by CreateRelation in a fixed form:
  // "... DELETE FROM [foreign] WHERE [f1] = OLD.[p1] AND ...; END" with the relation's name after the prefix.
  TLiteQuery lecture(Connexion());
  lecture.SetSQL("SELECT name, tbl_name, sql FROM sqlite_master WHERE type = 'trigger' AND name LIKE :P ESCAPE '\\' ORDER BY rowid");
  lecture.DefinirParametre("P", Variant(std::string(PrefixeRelation) + "%\\_sup"));
  lecture.Open();
  std::vector<TRelationDAO> relations;
  for (; !lecture.Eof(); lecture.Next()) {
    const std::string nom = Texte(lecture.Valeur(0));
    const std::string prefixe = PrefixeRelation;
    // The underscores of the prefix are wildcards in the LIKE pattern, and LIKE ignores case on
    // ASCII letters, so the prefix is compared exactly here. The 4 is the length of "_sup"; the
    // length test keeps the subtraction below from wrapping.
    if (nom.size() < prefixe.size() + 4 || nom.compare(0, prefixe.size(), prefixe) != 0) continue;
    TRelationDAO r;
    // From kel_rel_ClientCommande_sup, 8 characters go in front and 4 behind, leaving
    // ClientCommande.
    r.Nom = nom.substr(prefixe.size(), nom.size() - prefixe.size() - 4);
    r.Table = Texte(lecture.Valeur(1));
    const std::string sql = Texte(lecture.Valeur(2));
    // The store rewrites the names of a renamed table or column in its own quoting: both are read.
    const size_t from = sql.find("DELETE FROM ");
    const size_t where = sql.find(" WHERE ", from);
    const size_t fin = sql.rfind("; END");
    // A trigger that has the name but not the expected text is passed over instead of being half
    // read.
    if (from == std::string::npos || where == std::string::npos || fin == std::string::npos) continue;
    // 12 is the length of "DELETE FROM ", and 7 below that of " WHERE ".
    r.TableEtrangere = NomNuDAO(sql.substr(from + 12, where - from - 12));
    const std::string conditions = sql.substr(where + 7, fin - where - 7);
    for (size_t p = 0; p < conditions.size();) {
      const size_t et = conditions.find(" AND ", p);
      const std::string c = conditions.substr(p, et == std::string::npos ? std::string::npos : et - p);
      const size_t egal = c.find(" = OLD.");
      // The text has the foreign field first, the pair has it second: "[IdClient] = OLD.[Id]"
      // gives (Id, IdClient), the order CreateRelation takes.
      if (egal != std::string::npos) r.Champs.emplace_back(NomNuDAO(c.substr(egal + 7)), NomNuDAO(c.substr(0, egal)));
      p = et == std::string::npos ? conditions.size() : et + 5;
    }
    relations.push_back(std::move(r));
  }
  return relations;
}

// Makes changes SQLite's ALTER TABLE does not offer, such as a new key or default: a second table
// is created from the edited definition, filled, and given the old name. Modifier edits the
// elements in place. It runs before the transaction, so an exception from it leaves the database
// untouched. It must keep the existing columns, because the copy names those read before it ran.
void TBaseDAO::RecreerTable(const std::string& Table, const std::function<void(std::vector<std::string>&)>& Modifier) {
  const std::string table = NomTable(Table);
  std::string creation;
  std::vector<std::string> index, declencheurs, colonnes;
  {
    TLiteQuery catalogue(Connexion());
    catalogue.SetSQL("SELECT type, tbl_name, sql FROM sqlite_master WHERE sql IS NOT NULL ORDER BY rowid");
    catalogue.Open();
    // Triggers are matched by a plain search for the table's name in their text. That can catch
    // one too many, which costs little: it is dropped and created again from the same text.
    const std::string majuscules = UpperCase(table);
    for (; !catalogue.Eof(); catalogue.Next()) {
      const std::string type = Texte(catalogue.Valeur(0));
      const std::string sql = Texte(catalogue.Valeur(2));
      const bool propre = dal::MemeTexte(Texte(catalogue.Valeur(1)), table);
      if (type == "table" && propre) creation = sql;
      if (type == "index" && propre) index.push_back(sql);
      // Triggers of other tables that name this one are set aside too: the store checks them while the
      // table is away.
      if (type == "trigger" && (propre || UpperCase(sql).find(majuscules) != std::string::npos))
        declencheurs.push_back(sql);
    }
    for (const std::string& c : Fields(table)) colonnes.push_back(Entre(c));
  }
  const size_t ouvrante = creation.find('(');
  const size_t fermante = creation.rfind(')');
  if (ouvrante == std::string::npos || fermante == std::string::npos || fermante < ouvrante) {
    throw EDatabaseError(Format("La définition de la table \"%s\" n'est pas lisible !", table));
  }
  std::vector<std::string> elements = ElementsDefinition(creation.substr(ouvrante + 1, fermante - ouvrante - 1));
  Modifier(elements);
  std::string liste;
  for (const std::string& e : elements) liste += (liste.empty() ? "" : ", ") + e;
  std::string champs;
  for (const std::string& c : colonnes) champs += (champs.empty() ? "" : ", ") + c;
  const std::string temporaire = "kel_refonte_" + table;
  TLiteConnection& connexion = Connexion();
  std::vector<std::string> nomsDeclencheurs;
  {
    TLiteQuery noms(connexion);
    noms.SetSQL("SELECT name, sql FROM sqlite_master WHERE type = 'trigger' ORDER BY rowid");
    noms.Open();
    // The first pass kept the triggers' texts, but DROP TRIGGER needs their names. A trigger's
    // text contains its own name, so matching on the text finds the right one.
    std::set<std::string> retenus(declencheurs.begin(), declencheurs.end());
    for (; !noms.Eof(); noms.Next())
      if (retenus.count(Texte(noms.Valeur(1))) != 0) nomsDeclencheurs.push_back(Texte(noms.Valeur(0)));
  }
  connexion.Transaction([&] {
    // Triggers go first because the rename further down makes SQLite check the remaining ones, and
    // a trigger naming the absent table would make it fail.
    for (const std::string& d : nomsDeclencheurs) connexion.ExecuterTexte("DROP TRIGGER " + Entre(d));
    connexion.ExecuterTexte("CREATE TABLE " + Entre(temporaire) + " (" + liste + ")");
    // Columns are named on both sides, so the copy does not depend on their order. A row that
    // breaks a new rule, NOT NULL for instance, makes this fail while the old table is still
    // there.
    connexion.ExecuterTexte("INSERT INTO " + Entre(temporaire) + " (" + champs + ") SELECT " + champs + " FROM " +
                            Entre(table));
    connexion.ExecuterTexte("DROP TABLE " + Entre(table));
    connexion.ExecuterTexte("ALTER TABLE " + Entre(temporaire) + " RENAME TO " + Entre(table));
    // Dropping the table took its indexes with it. Their saved texts name the table by its usual
    // name, so they can run only after the rename; the triggers follow for the same reason.
    for (const std::string& i : index) connexion.ExecuterTexte(i);
    for (const std::string& d : declencheurs) connexion.ExecuterTexte(d);
  });
}

void TBaseDAO::CreateTextField(const std::string& Table, const std::string& Champ, int32_t Taille,
                               const std::string& DefaultValue, bool Required) {
  const std::string table = NomTable(Table);
  TKELMoteurJet::ExecuterTexteJet(Connexion(), Format("ALTER TABLE %s ADD COLUMN %s TEXT(%d)", Entre(table),
                                                      Entre(Champ), Taille));
  // The default and the NOT NULL rule are put on by rebuilding the table, which copies its rows,
  // so this is done only when one of them is asked for.
  if (!DefaultValue.empty() || Required) ModifierChamp(table, Champ, DefaultValue, Required);
}

void TBaseDAO::ModifierChamp(const std::string& Table, const std::string& Champ, const std::string& DefaultValue,
                             bool Required) {
  bool trouve = false;
  for (const std::string& c : Fields(Table)) trouve = trouve || dal::MemeTexte(c, Champ);
  // Without this test an unknown column would match no element, and the table would be rebuilt
  // unchanged with no error.
  if (!trouve) ErreurElement(Champ);
  RecreerTable(Table, [&](std::vector<std::string>& Elements) {
    for (std::string& e : Elements) {
      if (EstContrainte(e) || !dal::MemeTexte(PremierMot(e), Champ)) continue;
      // The old properties are replaced, not added to. "[Ville] TEXT(50) DEFAULT ('x')" with
      // Required and the default Paris becomes "[Ville] TEXT(50) NOT NULL DEFAULT ('Paris')"; with
      // neither, both clauses disappear.
      e = SansProprietes(e);
      if (Required) e += " NOT NULL";
      if (!Trim(DefaultValue).empty()) e += " DEFAULT (" + ExpressionDefaut(DefaultValue) + ")";
    }
  });
}

void TBaseDAO::RenameField(const std::string& Table, const std::string& Ancien, const std::string& Nouveau) {
  // SQLite itself carries the new name into the indexes and triggers that use the column, so no
  // rebuild is needed.
  Connexion().ExecuterTexte(Format("ALTER TABLE %s RENAME COLUMN %s TO %s", Entre(NomTable(Table)), Entre(Ancien),
                                   Entre(Nouveau)));
}

void TBaseDAO::RenameTable(const std::string& Ancien, const std::string& Nouveau) {
  const std::string table = NomTable(Ancien);
  std::vector<TIndexDAO> index;
  // Read before the rename, while the stored names still match the table's prefix. The primary key
  // is left out because it is part of the table's definition and moves with it.
  for (const TIndexDAO& i : Indexes(table))
    if (!i.Primaire) index.push_back(i);
  TLiteConnection& connexion = Connexion();
  connexion.Transaction([&] {
    connexion.ExecuterTexte(Format("ALTER TABLE %s RENAME TO %s", Entre(table), Entre(Nouveau)));
    // The indexes keep their names within the table: their stored names carry the table's.
    for (const TIndexDAO& i : index) {
      std::string champs;
      for (const std::string& c : i.Champs) champs += (champs.empty() ? "" : ", ") + Entre(c);
      // SQLite has no statement to rename an index, so it is dropped and created again. Renaming
      // Client to Clients turns Client_ParNom into Clients_ParNom, and Indexes still lists it as
      // ParNom.
      connexion.ExecuterTexte("DROP INDEX " + Entre(table + "_" + i.Nom));
      connexion.ExecuterTexte(Format("CREATE %sINDEX %s ON %s (%s)", std::string(i.Unique ? "UNIQUE " : ""),
                                     Entre(Nouveau + "_" + i.Nom), Entre(Nouveau), champs));
    }
  });
}

void TBaseDAO::CreateIndex(const std::string& Table, const TIndexDAO& Index) {
  const std::string table = NomTable(Table);
  std::string champs;
  for (const std::string& c : Index.Champs) champs += (champs.empty() ? "" : ", ") + Entre(Trim(c));
  // An ordinary index is a statement of its own. SQLite cannot add a primary key to an existing
  // table, so that case goes through RecreerTable.
  if (!Index.Primaire) {
    Connexion().ExecuterTexte(Format("CREATE %sINDEX %s ON %s (%s)", std::string(Index.Unique ? "UNIQUE " : ""),
                                     Entre(table + "_" + Index.Nom), Entre(table), champs));
    return;
  }
  RecreerTable(table, [&](std::vector<std::string>& Elements) {
    for (const std::string& e : Elements)
      if (EstClePrimaire(e)) throw EDatabaseError(Format("La table \"%s\" a déjà une clé primaire !", table));
    // Added at the end because SQL wants table constraints after the columns. EstClePrimaire and
    // Indexes recognise the key by this form.
    Elements.push_back("CONSTRAINT " + Entre(Index.Nom) + " PRIMARY KEY (" + champs + ")");
  });
}

void TBaseDAO::DeleteIndex(const std::string& Table, const std::string& Nom) {
  const std::string table = NomTable(Table);
  // The name is compared as Indexes lists it, without the table's prefix, which is put back for
  // the DROP.
  for (const TIndexDAO& i : Indexes(table)) {
    if (!dal::MemeTexte(i.Nom, Nom)) continue;
    if (!i.Primaire) {
      Connexion().ExecuterTexte("DROP INDEX " + Entre(table + "_" + i.Nom));
      return;
    }
    // The key is part of the table's definition, so removing it means rebuilding the table without
    // that element. The columns and their rows stay.
    RecreerTable(table, [](std::vector<std::string>& Elements) {
      std::vector<std::string> restants;
      for (const std::string& e : Elements)
        if (!EstClePrimaire(e)) restants.push_back(e);
      Elements = std::move(restants);
    });
    return;
  }
  ErreurElement(Nom);
}

void TBaseDAO::CreateRelation(const TRelationDAO& Relation) {
  // The attributes must equal the two cascade flags together: the triggers below do both, so one
  // flag alone or an additional one is refused. An empty field list is refused too, as it would
  // give a trigger without condition.
  if (Relation.Attributs != (dbRelationUpdateCascade | dbRelationDeleteCascade) || Relation.Champs.empty()) {
    throw EDatabaseError(Format("Relation \"%s\" : seules les relations en cascade (mise à jour et suppression) sont "
                                "gérées par les bases de cette version !",
                                Relation.Nom));
  }
  const std::string table = NomTable(Relation.Table);
  const std::string etrangere = NomTable(Relation.TableEtrangere);
  for (const TRelationDAO& r : Relations())
    if (dal::MemeTexte(r.Nom, Relation.Nom))
      throw EDatabaseError(Format("La relation \"%s\" existe déjà.", Relation.Nom));
  std::string colonnes, affectations, conditionsNouvelles, conditionsAnciennes;
  for (const auto& [champ, etranger] : Relation.Champs) {
    colonnes += (colonnes.empty() ? "" : ", ") + Entre(champ);
    // For the pair (Id, IdClient) this gives "[IdClient] = NEW.[Id]" and the condition "[IdClient]
    // = OLD.[Id]": rows that pointed at the old key receive the new one. Several pairs are joined,
    // by commas here and by AND in the condition.
    affectations += (affectations.empty() ? "" : ", ") + Entre(etranger) + " = NEW." + Entre(champ);
    conditionsAnciennes += (conditionsAnciennes.empty() ? "" : " AND ") + Entre(etranger) + " = OLD." + Entre(champ);
  }
  const std::string base = PrefixeRelation + Relation.Nom;
  TLiteConnection& connexion = Connexion();
  connexion.Transaction([&] {
    // Fires when an update names one of the key columns, so changes to other columns do not touch
    // the foreign table.
    connexion.ExecuterTexte("CREATE TRIGGER " + Entre(base + "_maj") + " AFTER UPDATE OF " + colonnes + " ON " +
                            Entre(table) + " FOR EACH ROW BEGIN UPDATE " + Entre(etrangere) + " SET " + affectations +
                            " WHERE " + conditionsAnciennes + "; END");
    // Relations reads the relation back from this text, so "DELETE FROM", " WHERE ", " = OLD.", "
    // AND " and "; END" must stay exactly as written, spaces included.
    connexion.ExecuterTexte("CREATE TRIGGER " + Entre(base + "_sup") + " AFTER DELETE ON " + Entre(table) +
                            " FOR EACH ROW BEGIN DELETE FROM " + Entre(etrangere) + " WHERE " + conditionsAnciennes +
                            "; END");
  });
}

void TBaseDAO::DeleteRelation(const std::string& Nom) {
  for (const TRelationDAO& r : Relations()) {
    if (!dal::MemeTexte(r.Nom, Nom)) continue;
    TLiteConnection& connexion = Connexion();
    connexion.Transaction([&] {
      // The name used is the stored one, not the caller's spelling. IF EXISTS allows the removal
      // of a relation of which just the "_sup" trigger is present, since that one alone makes
      // Relations list it.
      connexion.ExecuterTexte("DROP TRIGGER IF EXISTS " + Entre(PrefixeRelation + r.Nom + "_maj"));
      connexion.ExecuterTexte("DROP TRIGGER IF EXISTS " + Entre(PrefixeRelation + r.Nom + "_sup"));
    });
    return;
  }
  ErreurElement(Nom);
}

// ---- Engine ------------------------------------------------------------------------------------------------

std::unique_ptr<TBaseDAO> TMoteurDAO::OpenDataBase(const std::string& Chemin) {
  const std::string chemin = KELFichier::TrouverSansCasse(Chemin);
  // The resolved path is tested, while the message shows the path the caller gave.
  if (!KELFichier::Existe(chemin)) throw EDatabaseError(Format("Fichier \"%s\" introuvable.", Chemin));
  auto connexion = std::make_unique<TLiteConnection>();
  connexion->SetDatabase(chemin);
  try {
    connexion->Connect();
    // The file is only known to be a database once its header has been read.
    TLiteQuery lecture(*connexion);
    lecture.SetSQL("SELECT COUNT(*) FROM sqlite_master");
    lecture.Open();
    lecture.Close();
    TKELMoteurJet::MettreAJourColonnesMemo(*connexion);
  } catch (const ESQLiteError& e) {
    // SQLite's extended codes keep the primary code in their low byte, as in 266 & 0xFF = 10, so
    // the mask recognises the error in both forms. Other SQLite errors pass through unchanged.
    if ((e.Code() & 0xFF) == SQLITE_NOTADB) ErreurFormat(Chemin);
    throw;
  }
  auto base = std::unique_ptr<TBaseDAO>(new TBaseDAO(std::move(connexion), chemin));
  base->FVerrou = std::make_unique<TVerrouLdb>();
  // Taken last, so a file refused above leaves no lock behind. If taking it raises, base is
  // destroyed and closes the connection.
  base->FVerrou->Prendre(chemin);
  return base;
}

// ---- Compaction and repair -----------------------------------------------------------------------------------

void TMoteurDAO::CompactDatabase(const std::string& Source, const std::string& Destination, const std::string& Connexion) {
  const size_t motDePasse = UpperCase(Connexion).find("PWD=");
  // The 4 skips "PWD=". A connection text ending in an empty "PWD=" is accepted; with anything
  // after it the call is refused before the file is opened.
  if (motDePasse != std::string::npos && !Connexion.substr(motDePasse + 4).empty()) {
    throw EDatabaseError(TADOConnection::MessageMotDePasse(Source));
  }
  VerifierBaseDuMagasin(Source);
  TFichierSQLite source(Source, SQLITE_OPEN_READWRITE);
  // VACUUM INTO writes the compacted copy to Destination and leaves the content of the source as
  // it was. SQLite refuses a destination that already has content. Quotes in the path are doubled
  // because it stands inside a SQL text.
  const std::string erreur = source.Executer("VACUUM INTO '" + StringReplace(Destination, "'", "''", rfReplaceAll) + "'");
  if (!erreur.empty()) {
    throw EDatabaseError(Format("Compactage de la base \"%s\" impossible : %s", Source, erreur));
  }
}

namespace {

// The first line of the store's integrity check, empty when it reads "ok" (else the damage, or the reason the
// check could not run).
std::string Verdict(TFichierSQLite& Fichier) {
  std::string verdict;
  char* erreur = nullptr;
  const int rc = sqlite3_exec(
      Fichier.Db, "PRAGMA integrity_check",
      [](void* v, int n, char** valeurs, char**) {
        auto& texte = *static_cast<std::string*>(v);
        // The check returns either one row "ok" or one row per damage; the first is kept and the
        // later ones are passed over.
        if (texte.empty() && n > 0 && valeurs[0] != nullptr) texte = valeurs[0];
        return 0;
      },
      &verdict, &erreur);
  if (rc != SQLITE_OK) {
    // Callers read an empty string as a sound database, so a failure without a message must still
    // return some text, hence the fallback here and at the end.
    verdict = erreur != nullptr ? erreur : sqlite3_errstr(rc);
    sqlite3_free(erreur);
    return verdict.empty() ? std::string("integrity_check") : verdict;
  }
  if (verdict == "ok") return std::string();
  return verdict.empty() ? std::string("integrity_check") : verdict;
}

}  // namespace

std::string TMoteurDAO::VerifierIntegrite(const std::string& Chemin) {
  // A missing file or one that is not of the store raises. Past this point the findings are
  // returned as text, including a failure to open the file.
  VerifierBaseDuMagasin(Chemin);
  // The store opens an empty file as a new base, which its check finds whole: no base written is empty.
  std::error_code ec;
  if (std::filesystem::file_size(Chemin, ec) == 0 && !ec) return "le fichier est vide";
  try {
    TFichierSQLite fichier(Chemin, SQLITE_OPEN_READWRITE);
    return Verdict(fichier);
  } catch (const EDatabaseError& e) {
    return e.Message();
  }
}

// Builds a second file next to the damaged one from whatever can still be read, then renames it
// over the original. Until that rename the original is only read, so a failure on the way leaves
// it as it was.
void TMoteurDAO::RepairDatabase(const std::string& Chemin) {
  VerifierBaseDuMagasin(Chemin);
  const std::string reparee = Chemin + ".reparation";
  // A repair that stops half-way leaves no partial copy behind.
  struct TNettoyage {
    const std::string& Fichier;
    bool Actif = true;
    ~TNettoyage() {
      std::error_code ec;
      if (Actif) std::filesystem::remove(Fichier, ec);
    }
  } nettoyage{reparee};
  {
    // Both handles belong to this block, so they are closed before the rename. The cleanup object
    // is declared outside it and therefore removes the copy after its handle is closed, even on an
    // exception.
    TFichierSQLite source(Chemin, SQLITE_OPEN_READONLY);
    // A sound database is left alone, before the catalogue is read or a copy begun.
    if (Verdict(source).empty()) return;

    struct TObjet {
      std::string Type, Nom, Sql;
    };
    std::vector<TObjet> objets;
    sqlite3_stmt* catalogue = nullptr;
    // The sort expression is 0 for tables, views and triggers and 1 for indexes, so indexes come
    // last. SQLite's own objects are left out because their names are reserved and cannot be
    // created by a statement.
    if (sqlite3_prepare_v2(source.Db,
                           "SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE "
                           "'sqlite\\_%' ESCAPE '\\' ORDER BY type = 'index'",
                           -1, &catalogue, nullptr) != SQLITE_OK) {
      throw EDatabaseError(Format("Réparation de la base \"%s\" impossible : %s", Chemin, std::string(sqlite3_errmsg(source.Db))));
    }
    int rc;
    while ((rc = sqlite3_step(catalogue)) == SQLITE_ROW) {
      objets.push_back({TexteColonne(catalogue, 0), TexteColonne(catalogue, 1), TexteColonne(catalogue, 2)});
    }
    sqlite3_finalize(catalogue);
    // A catalogue read in part would silently lose tables, so damage here stops the repair instead
    // of being tolerated as it is for rows.
    if (rc != SQLITE_DONE) {
      throw EDatabaseError(Format("Réparation de la base \"%s\" impossible : %s", Chemin, std::string(sqlite3_errstr(rc))));
    }

    // A file left by an interrupted repair would already contain tables, and creating them again
    // would fail. Removing a file that does not exist is not an error.
    std::filesystem::remove(reparee);
    TFichierSQLite cible(reparee, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // One transaction covers the whole copy; otherwise SQLite would commit to disk after each
    // inserted row.
    cible.Executer("BEGIN");
    for (const TObjet& objet : objets) {
      if (objet.Type != "table") continue;
      const std::string erreur = cible.Executer(objet.Sql);
      if (!erreur.empty()) {
        throw EDatabaseError(Format("Réparation de la base \"%s\" impossible : %s", Chemin, erreur));
      }
      // The rows are read one by one: those before a damaged page are kept.
      const std::string nom = "[" + StringReplace(objet.Nom, "]", "]]", rfReplaceAll) + "]";
      sqlite3_stmt* lecture = nullptr;
      if (sqlite3_prepare_v2(source.Db, ("SELECT * FROM " + nom).c_str(), -1, &lecture, nullptr) != SQLITE_OK) {
        // A table that cannot be read at all stays in the copy, empty, and the repair goes on with
        // the next. Finalizing a null statement does nothing.
        sqlite3_finalize(lecture);
        continue;
      }
      const int n = sqlite3_column_count(lecture);
      std::string marques;
      // One mark per column: three columns give "?,?,?".
      for (int i = 0; i < n; ++i) marques += i == 0 ? "?" : ",?";
      sqlite3_stmt* ecriture = nullptr;
      if (sqlite3_prepare_v2(cible.Db, ("INSERT INTO " + nom + " VALUES (" + marques + ")").c_str(), -1, &ecriture,
                             nullptr) == SQLITE_OK) {
        while (sqlite3_step(lecture) == SQLITE_ROW) {
          // Parameters count from 1 and columns from 0. Passing the value itself keeps its storage
          // type, whether integer, real, text, blob or null.
          for (int i = 0; i < n; ++i) sqlite3_bind_value(ecriture, i + 1, sqlite3_column_value(lecture, i));
          // The result is not tested: a row the new table refuses, such as a duplicate key read
          // from a damaged page, is skipped. The reset makes the statement ready for the next row.
          sqlite3_step(ecriture);
          sqlite3_reset(ecriture);
        }
      }
      sqlite3_finalize(ecriture);
      sqlite3_finalize(lecture);
    }
    cible.Executer("COMMIT");
    for (const TObjet& objet : objets) {
      // Created after the rows, so triggers do not fire during the copy. An object that cannot be
      // created, for instance a unique index over rows that are now duplicates, is left out
      // without stopping the repair.
      if (objet.Type != "table") cible.Executer(objet.Sql);
    }
  }
  std::error_code ec;
  std::filesystem::rename(reparee, Chemin, ec);
  // The copy now bears the original's name, so there is nothing left to clean up. When the rename
  // fails, the original stays in place and the copy is removed as the exception leaves.
  if (!ec) nettoyage.Actif = false;
  if (ec) {
    throw EDatabaseError(Format("Réparation de la base \"%s\" impossible : remplacement du fichier refusé.", Chemin));
  }
}

}  // namespace kel
