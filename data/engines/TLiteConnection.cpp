// The SQLite connection and statement objects of the SQLite engine.
#include "data/engines/TLiteConnection.h"

#include <sqlite3.h>
#include <sys/vfs.h>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <limits>

#include "data/KELDALOutils.h"
#include "data/TKELDALException.h"
#include "data/engines/KELFonctionsSQLite.h"
#include "foundation/Conversions.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

std::optional<bool>& ReseauForce() {
  static std::optional<bool> valeur;
  return valeur;
}

[[noreturn]] void ErreurSQLite(sqlite3* Db, int Code) {
  LeverErreurSQLite(Db != nullptr ? sqlite3_errmsg(Db) : sqlite3_errstr(Code), Code);
}

// The first word of a statement, upper-cased.
std::string PremierMot(const char* Texte) {
  std::string mot;
  if (Texte == nullptr) return mot;
  const char* p = Texte;
  while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == '(') ++p;
  while (*p != 0 && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n' && *p != '(') mot += *p++;
  return UpperCase(mot);
}

std::string TexteColonne(sqlite3_stmt* Stmt, int Colonne) {
  const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(Stmt, Colonne));
  return t == nullptr ? std::string() : std::string(t, static_cast<size_t>(sqlite3_column_bytes(Stmt, Colonne)));
}

bool EstDate(TFieldType Type) { return Type == ftDate || Type == ftDateTime || Type == ftTime; }

// A column value read as the kind of its column.
Variant LireValeur(sqlite3_stmt* Stmt, int Colonne, TFieldType Type) {
  switch (sqlite3_column_type(Stmt, Colonne)) {
    case SQLITE_NULL: return Variant::Null();
    case SQLITE_INTEGER: {
      const int64_t v = sqlite3_column_int64(Stmt, Colonne);
      if (Type == ftBoolean) return Variant(v != 0);
      if (EstDate(Type)) return Variant(VarDate{static_cast<double>(v)});
      return Variant(v);
    }
    case SQLITE_FLOAT: {
      const double v = sqlite3_column_double(Stmt, Colonne);
      if (Type == ftBoolean) return Variant(v != 0);
      if (EstDate(Type)) return Variant(VarDate{v});
      return Variant(v);
    }
    case SQLITE_BLOB: {
      const auto* octets = static_cast<const char*>(sqlite3_column_blob(Stmt, Colonne));
      return Variant(std::string(octets == nullptr ? "" : octets, static_cast<size_t>(sqlite3_column_bytes(Stmt, Colonne))));
    }
    default: {
      std::string texte = TexteColonne(Stmt, Colonne);
      TDateTime date = 0;
      if (EstDate(Type) && KELFonctionsSQLite::LireDateHeure(texte, date)) return Variant(VarDate{date});
      return Variant(std::move(texte));
    }
  }
}

void LierValeur(sqlite3* Db, sqlite3_stmt* Stmt, int Position, const Variant& Valeur) {
  int rc = SQLITE_OK;
  const auto& v = Valeur.Valeur();
  if (const auto* b = std::get_if<bool>(&v)) rc = sqlite3_bind_int(Stmt, Position, *b ? 1 : 0);
  else if (const auto* i = std::get_if<int64_t>(&v)) rc = sqlite3_bind_int64(Stmt, Position, *i);
  else if (const auto* d = std::get_if<double>(&v)) rc = sqlite3_bind_double(Stmt, Position, *d);
  else if (const auto* c = std::get_if<Currency>(&v))
    rc = sqlite3_bind_double(Stmt, Position, c->EnDouble());
  else if (const auto* dt = std::get_if<VarDate>(&v)) {
    if (dt->Valeur == 0) {
      rc = sqlite3_bind_int(Stmt, Position, 0);
    } else {
      const std::string texte = KELFonctionsSQLite::EcrireDateHeure(dt->Valeur);
      rc = sqlite3_bind_text(Stmt, Position, texte.data(), static_cast<int>(texte.size()), SQLITE_TRANSIENT);
    }
  } else if (const auto* s = std::get_if<std::string>(&v))
    rc = sqlite3_bind_text(Stmt, Position, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
  else
    rc = sqlite3_bind_null(Stmt, Position);
  if (rc != SQLITE_OK) ErreurSQLite(Db, rc);
}

// Statements kept prepared by ExecuterTexte, and SELECTs kept in the pool of the statement objects.
constexpr size_t NbMaxInstructions = 64;
constexpr size_t NbMaxReserve = 32;

bool EstLettre(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80; }
bool EstChiffre(unsigned char c) { return c >= '0' && c <= '9'; }
bool EstCaractereNom(unsigned char c) { return EstLettre(c) || EstChiffre(c) || c == '$'; }
bool EstBlanc(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

bool MemeMot(const std::string& Mot, const char* Attendu) { return UpperCase(Mot) == Attendu; }

// After these a literal stands as a value; anywhere else (LIMIT, DEFAULT, AS, a PRAGMA ...) it stays as written.
bool PrecedeUneValeur(const std::string& Jeton) {
  static const char* const Signes[] = {"(", ",", "=", "==", "<>", "!=", "<", ">", "<=", ">=", "+", "-", "*",
                                       "/", "%", "||", "&", "|", "<<", ">>", "~"};
  static const char* const Mots[] = {"AND", "OR",   "NOT",  "LIKE", "GLOB", "BETWEEN",
                                     "IS",  "WHEN", "THEN", "ELSE", "CASE"};
  for (const char* s : Signes)
    if (Jeton == s) return true;
  const std::string mot = UpperCase(Jeton);
  for (const char* m : Mots)
    if (mot == m) return true;
  return false;
}

// Whether a statement's text is a SELECT (the statements the pool keeps).
bool EstSelect(const std::string& Texte) {
  size_t i = 0;
  while (i < Texte.size() && (EstBlanc(static_cast<unsigned char>(Texte[i])) || Texte[i] == '(')) ++i;
  return Texte.size() - i >= 6 && MemeMot(Texte.substr(i, 6), "SELECT") &&
         (Texte.size() - i == 6 || !EstCaractereNom(static_cast<unsigned char>(Texte[i + 6])));
}

// Whether a text may change the structure of the database (over-cautious: any of the words anywhere).
bool ChangeLaStructure(const std::string& Texte) {
  const std::string texte = UpperCase(Texte);
  for (const char* mot : {"CREATE", "ALTER", "DROP", "VACUUM", "REINDEX", "ATTACH", "DETACH", "PRAGMA"})
    if (texte.find(mot) != std::string::npos) return true;
  return false;
}

}  // namespace

// ---- Statement templates --------------------------------------------------------------------------------

bool TLiteConnection::GabaritInstruction(const std::string& Texte, std::string& Gabarit,
                                         std::vector<TLitteral>& Litteraux) {
  Gabarit.clear();
  Litteraux.clear();
  Gabarit.reserve(Texte.size());
  // The last significant token written, which decides whether the next literal stands as a value.
  std::string precedent;
  bool premier = true;
  const size_t n = Texte.size();
  size_t i = 0;
  const auto car = [&](size_t k) { return k < n ? static_cast<unsigned char>(Texte[k]) : 0; };
  // A quoted token (identifier or literal) ending at the closing Guillemet, doubled ones inside; npos when open.
  const auto finCitation = [&](size_t Debut, char Fermant) {
    for (size_t k = Debut + 1; k < n; ++k) {
      if (Texte[k] != Fermant) continue;
      if (car(k + 1) == static_cast<unsigned char>(Fermant) && Fermant != ']') {
        ++k;
        continue;
      }
      return k;
    }
    return std::string::npos;
  };
  while (i < n) {
    const unsigned char c = car(i);
    if (EstBlanc(c)) {
      if (!Gabarit.empty() && Gabarit.back() != ' ') Gabarit += ' ';
      ++i;
      continue;
    }
    if ((c == '-' && car(i + 1) == '-') || (c == '/' && car(i + 1) == '*')) return false;
    // A NUL byte outside the literals ends SQLite's reading of the text: the text runs as written, and fails.
    if (c == 0) return false;
    // Parameters of its own: the statement is bound by its caller.
    if (c == '?' || c == ':' || c == '@' || c == '$' || c == '#') return false;
    if (c == ';') {
      for (size_t k = i + 1; k < n; ++k)
        if (!EstBlanc(car(k))) return false;
      break;
    }
    if (c == '\'') {
      const size_t fin = finCitation(i, '\'');
      if (fin == std::string::npos) return false;
      if (!PrecedeUneValeur(precedent)) {
        Gabarit.append(Texte, i, fin + 1 - i);
        precedent = "'";
      } else {
        TLitteral l;
        l.Type = TLitteral::TType::Texte;
        for (size_t k = i + 1; k < fin; ++k) {
          l.Texte += Texte[k];
          if (Texte[k] == '\'') ++k;
        }
        Litteraux.push_back(std::move(l));
        Gabarit += '?';
        precedent = "?";
      }
      i = fin + 1;
      continue;
    }
    if (c == '"' || c == '[' || c == '`') {
      const size_t fin = finCitation(i, c == '[' ? ']' : static_cast<char>(c));
      if (fin == std::string::npos) return false;
      Gabarit.append(Texte, i, fin + 1 - i);
      precedent = "\"";
      i = fin + 1;
      continue;
    }
    if (EstLettre(c)) {
      size_t fin = i;
      while (fin < n && EstCaractereNom(car(fin))) ++fin;
      const std::string mot = Texte.substr(i, fin - i);
      // A blob literal (x'...').
      if (car(fin) == '\'' && (mot == "x" || mot == "X")) return false;
      if (premier && !(MemeMot(mot, "INSERT") || MemeMot(mot, "UPDATE") || MemeMot(mot, "DELETE"))) return false;
      if (MemeMot(mot, "SELECT") || MemeMot(mot, "WITH") || MemeMot(mot, "RETURNING")) return false;
      premier = false;
      Gabarit += mot;
      precedent = mot;
      i = fin;
      continue;
    }
    if (premier) return false;
    if (EstChiffre(c) || (c == '.' && EstChiffre(car(i + 1)))) {
      size_t fin = i;
      bool reel = false;
      if (c == '0' && (car(i + 1) == 'x' || car(i + 1) == 'X')) return false;
      while (EstChiffre(car(fin))) ++fin;
      if (car(fin) == '.') {
        reel = true;
        ++fin;
        while (EstChiffre(car(fin))) ++fin;
      }
      if (car(fin) == 'e' || car(fin) == 'E') {
        size_t k = fin + 1;
        if (car(k) == '+' || car(k) == '-') ++k;
        if (!EstChiffre(car(k))) return false;
        while (EstChiffre(car(k))) ++k;
        fin = k;
        reel = true;
      }
      // A number glued to a name is no number for SQLite.
      if (EstCaractereNom(car(fin)) || car(fin) == '.') return false;
      const std::string nombre = Texte.substr(i, fin - i);
      if (!PrecedeUneValeur(precedent)) {
        Gabarit += nombre;
        precedent = nombre;
      } else {
        TLitteral l;
        if (reel) {
          l.Type = TLitteral::TType::Reel;
          l.Texte = nombre;
        } else {
          // Up to 18 digits an integer always fits; longer ones are read by SQLite's own rules.
          if (nombre.size() > 18) return false;
          l.Type = TLitteral::TType::Entier;
          l.Entier = std::stoll(nombre);
        }
        Litteraux.push_back(std::move(l));
        Gabarit += '?';
        precedent = "?";
      }
      i = fin;
      continue;
    }
    // Operators and punctuation: the longest of the two-character ones.
    static const char* const Doubles[] = {"==", "<>", "!=", "<=", ">=", "||", "<<", ">>"};
    std::string signe(1, static_cast<char>(c));
    for (const char* d : Doubles) {
      if (c == static_cast<unsigned char>(d[0]) && car(i + 1) == static_cast<unsigned char>(d[1])) {
        signe = d;
        break;
      }
    }
    Gabarit += signe;
    precedent = signe;
    i += signe.size();
  }
  while (!Gabarit.empty() && Gabarit.back() == ' ') Gabarit.pop_back();
  return !premier;
}

// ---- ESQLiteError ---------------------------------------------------------------------------------------

ESQLiteError::ESQLiteError(const std::string& Message, int Code)
    : Exception("Erreur SQLite : " + Message), FCode(Code) {}

void LeverErreurSQLite(const std::string& Message, int Code) {
  // The primary code is the low byte of the extended one (SQLITE_IOERR_WRITE, SQLITE_IOERR_FSYNC ...).
  const int primaire = Code & 0xff;
  if (primaire == SQLITE_FULL || primaire == SQLITE_IOERR) throw ESQLiteStockage(Message, Code);
  throw ESQLiteError(Message, Code);
}

// ---- Declared types -------------------------------------------------------------------------------------

void TypeDepuisDeclaration(const std::string& TypeDeclare, TFieldType& Type, int32_t& Taille) {
  // Read through views of one upper-cased copy (a declaration is short: no allocation).
  const std::string majuscules = UpperCase(TrimVue(TypeDeclare));
  const std::string_view t = majuscules;
  const size_t parenthese = t.find('(');
  const std::string_view nom = TrimVue(t.substr(0, parenthese));
  Taille = 0;
  if (parenthese != std::string_view::npos) {
    int32_t n = 0;
    const size_t fin = t.find_first_of(",)", parenthese);
    if (TryStrToInt(Trim(t.substr(parenthese + 1, fin == std::string_view::npos ? std::string_view::npos : fin - parenthese - 1)), n)) {
      Taille = n;
    }
  }
  static const struct {
    const char* Nom;
    TFieldType Type;
  } Types[] = {{"", ftWideMemo},          {"TEXT", ftWideMemo},      {"MEMO", ftWideMemo},    {"LONGTEXT", ftWideMemo},
               {"CLOB", ftWideMemo},      {"NTEXT", ftWideMemo},     {"INTEGER", ftInteger},  {"INT", ftInteger},
               {"MEDIUMINT", ftInteger},  {"LONG", ftInteger},       {"COUNTER", ftInteger},  {"AUTOINC", ftInteger},
               {"SMALLINT", ftSmallint},  {"TINYINT", ftSmallint},   {"INT2", ftSmallint},    {"BIGINT", ftLargeint},
               {"INT8", ftLargeint},      {"BYTES", ftWord},         {"WORD", ftWord},        {"BIT", ftBoolean},
               {"BOOLEAN", ftBoolean},    {"BOOL", ftBoolean},       {"YESNO", ftBoolean},    {"FLOAT", ftFloat},
               {"REAL", ftFloat},         {"DOUBLE", ftFloat},       {"DOUBLE PRECISION", ftFloat},
               {"NUMERIC", ftFloat},      {"DECIMAL", ftFloat},      {"CURRENCY", ftFloat},   {"MONEY", ftFloat},
               {"DATETIME", ftDateTime},  {"DATE", ftDateTime},      {"TIMESTAMP", ftDateTime}, {"TIME", ftDateTime},
               {"BLOB", ftBlob},          {"BINARY", ftBlob},        {"VARBINARY", ftBlob},   {"IMAGE", ftBlob}};
  for (const auto& d : Types) {
    if (nom == d.Nom) {
      Type = d.Type;
      if (Type != ftString) Taille = 0;
      return;
    }
  }
  if (nom.find("CHAR") != std::string_view::npos) {
    Type = Taille > 0 ? ftString : ftWideMemo;
    return;
  }
  // SQLite's affinity rules for the other names.
  Taille = 0;
  if (nom.find("INT") != std::string_view::npos) Type = ftInteger;
  else if (nom.find("CLOB") != std::string_view::npos || nom.find("TEXT") != std::string_view::npos) Type = ftWideMemo;
  else if (nom.find("BLOB") != std::string_view::npos) Type = ftBlob;
  else Type = ftFloat;
}

// ---- TLiteConnection ------------------------------------------------------------------------------------

TLiteConnection::~TLiteConnection() {
  std::lock_guard<std::recursive_mutex> garde(FVerrou);
  Disconnect();
  for (TLiteQuery* requete : FRequetes) requete->FConnexion = nullptr;
}

void TLiteConnection::SetDatabase(const std::string& Valeur) {
  std::lock_guard<std::recursive_mutex> garde(FVerrou);
  if (Valeur == FDatabase) return;
  Disconnect();
  FDatabase = Valeur;
}

void TLiteConnection::Desinscrire(TLiteQuery* Requete) {
  std::lock_guard<std::recursive_mutex> garde(FVerrou);
  FRequetes.erase(std::remove(FRequetes.begin(), FRequetes.end(), Requete), FRequetes.end());
}

bool TLiteConnection::EstSystemeFichiersReseau(int64_t TypeSysteme) {
  switch (static_cast<uint32_t>(TypeSysteme)) {
    case 0x6969:      // NFS
    case 0x517B:      // SMB
    case 0xFE534D42:  // SMB2
    case 0xFF534D42:  // CIFS
    case 0x65735546:  // FUSE (sshfs, network drives mounted through FUSE)
    case 0x01021997:  // 9P
    case 0x00C36400:  // Ceph
    case 0x5346414F:  // AFS
    case 0x73757245:  // Coda
      return true;
    default: return false;
  }
}

bool TLiteConnection::SurSystemeFichiersReseau(const std::string& Chemin) {
  if (ReseauForce().has_value()) return *ReseauForce();
  std::string repertoire = dal::ExtraireRepertoire(dal::CheminLocal(Chemin));
  if (repertoire.empty()) repertoire.push_back('.');
  struct statfs infos {};
  if (::statfs(repertoire.c_str(), &infos) != 0) return false;
  return EstSystemeFichiersReseau(static_cast<int64_t>(infos.f_type));
}

void TLiteConnection::ForcerSystemeFichiersReseau(std::optional<bool> Valeur) { ReseauForce() = Valeur; }

namespace {

// An entry written inside a group's transaction runs in a savepoint of its own, so that one failing leaves
// nothing of itself: SQLite keeps a copy of every page the savepoint changes in a statement journal, which goes
// to a temporary file once it passes 64 KiB, a few pages. Kept in memory up to this size, a whole entry's pages
// never reach the disk (the copies go when the savepoint ends); a larger one still spills, so memory stays bounded.
constexpr int TailleJournalInstructionEnMemoire = 8 * 1024 * 1024;

// Set before SQLite's first use in the process; when something opened a database before, the setting is refused
// and SQLite keeps its own, which changes nothing but the speed.
// SQLite's count of the memory it holds (sqlite3_memory_used, which nothing here reads) takes a process-wide lock at
// every allocation and release, a few dozen a row written: it is not kept.
// The connections stay in SQLite's serialized mode: a dossier's database object is reached from a worker thread
// while its owner goes on (the revision marks' pass of the synchronised generator writes the balance through it);
// the connection's own lock covers its operations, and a few callers use the handle itself.
void ConfigurerSQLite() {
  static const bool configure = [] {
    const bool journal = sqlite3_config(SQLITE_CONFIG_STMTJRNL_SPILL, TailleJournalInstructionEnMemoire) == SQLITE_OK;
    return sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK && journal;
  }();
  (void)configure;
}

}  // namespace

void TLiteConnection::Connect() {
  std::lock_guard<std::recursive_mutex> garde(FVerrou);
  if (FDb != nullptr) return;
  ConfigurerSQLite();
  if (!FPassword.empty()) {
    throw TKELDALException::CreateFmt(
        "La base de données SQLite \"%s\" ne peut pas être ouverte avec un mot de passe : cette version ne "
        "gère pas le chiffrement des fichiers SQLite, seul un mot de passe vide est accepté !",
        FDatabase);
  }
  std::string chemin = dal::TrouverFichier(FDatabase);
  if (chemin.empty()) chemin = dal::CheminLocal(FDatabase);
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(chemin.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    const std::string message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    LeverErreurSQLite(message + " (" + chemin + ")", rc);
  }
  try {
    sqlite3_extended_result_codes(db, 1);
    // Another program working on the same file holds its lock for one statement at a time.
    sqlite3_busy_timeout(db, 5000);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 1, nullptr);
    KELFonctionsSQLite::Enregistrer(db);
    FDb = db;
    FDernierInsertAjoute = false;
    FDernierId = 0;
    {
      std::lock_guard<std::mutex> ids(FVerrouIds);
      FIdsInseres.clear();
    }
    sqlite3_update_hook(db, &TLiteConnection::NoterLigneInseree, this);
    ChoisirJournal();
  } catch (...) {
    FDb = nullptr;
    sqlite3_close_v2(db);
    throw;
  }
}

void TLiteConnection::ChoisirJournal() {
  FJournal = TJournal::Aucun;
  if (sqlite3_db_readonly(FDb, "main") == 1) return;
  auto mode = [this](const char* Pragma) {
    std::string resultat;
    char* erreur = nullptr;
    sqlite3_exec(
        FDb, Pragma,
        [](void* r, int n, char** valeurs, char**) {
          if (n > 0 && valeurs[0] != nullptr) *static_cast<std::string*>(r) = valeurs[0];
          return 0;
        },
        &resultat, &erreur);
    if (erreur != nullptr) {
      KELLog::Ecrire("TLiteConnection.Connect", std::string(Pragma) + " : " + erreur);
      sqlite3_free(erreur);
    }
    return LowerCase(resultat);
  };
  if (SurSystemeFichiersReseau(FDatabase)) {
    // The write-ahead log needs shared memory that network file systems do not share between machines.
    mode("PRAGMA journal_mode=DELETE");
    FJournal = TJournal::Rollback;
    return;
  }
  if (mode("PRAGMA journal_mode=WAL") == "wal") {
    mode("PRAGMA synchronous=NORMAL");
    FJournal = TJournal::Wal;
  } else {
    FJournal = TJournal::Rollback;
  }
}

void TLiteConnection::Disconnect() {
  std::lock_guard<std::recursive_mutex> garde(FVerrou);
  if (FDb == nullptr) return;
  // A transaction that its caller did not end is not kept: closing undoes it, as SQLite would on its own.
  if (sqlite3_get_autocommit(FDb) == 0) sqlite3_exec(FDb, "ROLLBACK", nullptr, nullptr, nullptr);
  FNiveau = 0;
  for (TLiteQuery* requete : FRequetes) requete->Liberer();
  OublierInstructions();
  // With every statement finalized, the last connection to close checkpoints and removes the log.
  sqlite3_update_hook(FDb, nullptr, nullptr);
  sqlite3_close_v2(FDb);
  FDb = nullptr;
  FJournal = TJournal::Aucun;
  FDernierInsertAjoute = false;
  FDernierId = 0;
}

sqlite3* TLiteConnection::Handle() {
  std::lock_guard<std::recursive_mutex> garde(FVerrou);
  Connect();
  return FDb;
}

namespace {

bool EstInsertion(sqlite3_stmt* Stmt) {
  if (sqlite3_stmt_readonly(Stmt) != 0) return false;
  const std::string ordre = PremierMot(sqlite3_sql(Stmt));
  return ordre == "INSERT" || ordre == "REPLACE";
}

}  // namespace

void TLiteConnection::NoterLigneInseree(void* Connexion, int Operation, const char*, const char* Table,
                                        long long Rowid) {
  if (Operation != SQLITE_INSERT || Table == nullptr) return;
  auto* connexion = static_cast<TLiteConnection*>(Connexion);
  std::lock_guard<std::mutex> garde(connexion->FVerrouIds);
  const uint64_t numero = ++connexion->FNumeroInsertion;
  // A copy writes one table row after row: the table of the row before is looked at first. The table
  // written last goes last.
  auto& ids = connexion->FIdsInseres;
  if (!ids.empty() && ids.back().Table == Table) {
    ids.back().Id = Rowid;
    ids.back().Numero = numero;
    return;
  }
  for (auto it = ids.begin(); it != ids.end(); ++it) {
    if (it->Table == Table) {
      ids.erase(it);
      break;
    }
  }
  ids.push_back({Table, Rowid, numero});
}

int64_t TLiteConnection::DernierIdInsereDans(const std::string& Table) const {
  std::lock_guard<std::mutex> garde(FVerrouIds);
  for (const TIdInsere& id : FIdsInseres) {
    if (dal::MemeTexte(id.Table, Table)) return id.Id;
  }
  return 0;
}

std::vector<std::pair<std::string, int64_t>> TLiteConnection::IdsInseresDepuis(uint64_t Numero) const {
  std::lock_guard<std::mutex> garde(FVerrouIds);
  auto debut = FIdsInseres.end();
  while (debut != FIdsInseres.begin() && std::prev(debut)->Numero > Numero) --debut;
  std::vector<std::pair<std::string, int64_t>> ids;
  ids.reserve(static_cast<size_t>(FIdsInseres.end() - debut));
  for (auto it = debut; it != FIdsInseres.end(); ++it) ids.emplace_back(it->Table, it->Id);
  return ids;
}

void TLiteConnection::NoterExecution(sqlite3_stmt* Stmt) {
  if (EstInsertion(Stmt)) NoterInsertion();
}

void TLiteConnection::NoterInsertion() {
  FDernierInsertAjoute = sqlite3_changes(FDb) > 0;
  FDernierId = sqlite3_last_insert_rowid(FDb);
}

uint64_t TLiteConnection::NouvelleGeneration() {
  static std::atomic<uint64_t> compteur{0};
  return ++compteur;
}

void TLiteConnection::OublierInstructions() {
  FGeneration = NouvelleGeneration();
  FColonnesRowid.clear();
  FNbRowidRecents = 0;
  FRowidSuivant = 0;
  for (auto& [texte, instruction] : FInstructions) sqlite3_finalize(instruction.Stmt);
  FInstructions.clear();
  for (TReserve& r : FReserve) sqlite3_finalize(r.Stmt);
  FReserve.clear();
  if (FLectureReel != nullptr) sqlite3_finalize(FLectureReel);
  FLectureReel = nullptr;
  FNbReelsLus = 0;
  FReelSuivant = 0;
  for (const auto& niveau : FNiveaux)
    for (sqlite3_stmt* stmt : niveau) sqlite3_finalize(stmt);
  FNiveaux.clear();
}

sqlite3_stmt* TLiteConnection::Emprunter(const std::string& Texte, std::vector<TColonneLite>& Colonnes) {
  for (auto it = FReserve.begin(); it != FReserve.end(); ++it) {
    if (it->Texte != Texte) continue;
    sqlite3_stmt* stmt = it->Stmt;
    Colonnes = std::move(it->Colonnes);
    FReserve.erase(it);
    return stmt;
  }
  return nullptr;
}

void TLiteConnection::Rendre(const std::string& Texte, sqlite3_stmt* Stmt, std::vector<TColonneLite> Colonnes) {
  sqlite3_reset(Stmt);
  sqlite3_clear_bindings(Stmt);
  FReserve.push_front(TReserve{Texte, Stmt, std::move(Colonnes)});
  if (FReserve.size() > NbMaxReserve) {
    sqlite3_finalize(FReserve.back().Stmt);
    FReserve.pop_back();
  }
}

namespace {

// What SQLite reads from a plain decimal "digits.digits" of at most 15 significant digits and at most 4 decimals
// once the trailing zeros are dropped, without asking it; nullopt for any other text. Such a value is the quotient
// of its digits s (below 2^53, exact) by 10^k (exact), which one division rounds correctly; SQLite's reading
// (up to 3.42: the same quotient in long double, then rounded to a double) is that same double, since the quotient
// of such s by 10^k lies at least 1/(2 * 5^k) of a unit in the last place from any half-way point between two
// doubles, far more than the long double's own rounding (2^-12 of it) for k <= 4. Later versions read numbers
// another way: their reading is asked of SQLite itself.
std::optional<double> ReelDecimalCourt(std::string_view Texte) {
  static const bool lectureConnue = sqlite3_libversion_number() < 3043000;
  if (!lectureConnue) return std::nullopt;
  const size_t point = Texte.find('.');
  if (point == std::string_view::npos || point == 0 || point + 1 >= Texte.size()) return std::nullopt;
  size_t fin = Texte.size();
  while (fin > point + 1 && Texte[fin - 1] == '0') --fin;
  const size_t decimales = fin - point - 1;
  if (decimales > 4) return std::nullopt;
  uint64_t chiffres = 0;
  int significatifs = 0;
  for (size_t i = 0; i < Texte.size(); ++i) {
    if (i == point) continue;
    const char c = Texte[i];
    if (c < '0' || c > '9') return std::nullopt;
    if (i >= fin || (chiffres == 0 && c == '0')) continue;
    chiffres = chiffres * 10 + static_cast<uint64_t>(c - '0');
    if (++significatifs > 15) return std::nullopt;
  }
  static constexpr double Puissances[] = {1.0, 10.0, 100.0, 1000.0, 10000.0};
  return static_cast<double>(chiffres) / Puissances[decimales];
}

}  // namespace

double TLiteConnection::LireReel(std::string_view Texte) {
  if (const std::optional<double> court = ReelDecimalCourt(Texte)) return *court;
  // A row often carries one amount twice (its amount and its pivot amount, a total and its revision total), and
  // rows the same rate or amount in one column: the readings of the last few texts serve again, SQLite reading a
  // text always alike.
  if (FLectureReel != nullptr)
    for (size_t i = 0; i < FNbReelsLus; ++i)
      if (FReelsLus[i].Texte == Texte) return FReelsLus[i].Valeur;
  // SQLite's own reading of the literal (CAST reads a text as the parser reads a number), so that the bound
  // value is the very one the literal gives, to the last bit.
  if (FLectureReel == nullptr) {
    const int rc = sqlite3_prepare_v2(FDb, "SELECT CAST(?1 AS REAL)", -1, &FLectureReel, nullptr);
    if (rc != SQLITE_OK) ErreurSQLite(FDb, rc);
  }
  sqlite3_bind_text(FLectureReel, 1, Texte.data(), static_cast<int>(Texte.size()), SQLITE_STATIC);
  const int rc = sqlite3_step(FLectureReel);
  const double valeur = sqlite3_column_double(FLectureReel, 0);
  sqlite3_reset(FLectureReel);
  sqlite3_clear_bindings(FLectureReel);
  if (rc != SQLITE_ROW) ErreurSQLite(FDb, rc);
  TReelLu& lu = FReelsLus[FReelSuivant];
  FReelSuivant = (FReelSuivant + 1) % FReelsLus.size();
  if (FNbReelsLus < FReelsLus.size()) ++FNbReelsLus;
  lu.Texte = Texte;
  lu.Valeur = valeur;
  return valeur;
}

TLiteConnection::TInstruction* TLiteConnection::Instruction(const std::string& Gabarit, size_t NbValeurs) {
  auto it = FInstructions.find(Gabarit);
  if (it == FInstructions.end()) {
    sqlite3_stmt* stmt = nullptr;
    // Kept for many runs: SQLite takes its room outside the connection's small-allocation pool, which stays for the
    // passing statements.
    if (sqlite3_prepare_v3(FDb, Gabarit.c_str(), static_cast<int>(Gabarit.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                           nullptr) != SQLITE_OK ||
        stmt == nullptr || sqlite3_bind_parameter_count(stmt) != static_cast<int>(NbValeurs)) {
      sqlite3_finalize(stmt);
      return nullptr;
    }
    if (FInstructions.size() >= NbMaxInstructions) {
      auto ancienne = FInstructions.begin();
      for (auto i = FInstructions.begin(); i != FInstructions.end(); ++i)
        if (i->second.Usage < ancienne->second.Usage) ancienne = i;
      sqlite3_finalize(ancienne->second.Stmt);
      FInstructions.erase(ancienne);
      // A garde may have kept the statement finalized.
      FGeneration = NouvelleGeneration();
    }
    it = FInstructions.emplace(Gabarit, TInstruction{stmt, 0, static_cast<int>(NbValeurs), EstInsertion(stmt)}).first;
  }
  it->second.Usage = ++FUsage;
  return &it->second;
}

void TLiteConnection::ExecuterLie(TInstruction& Gardee) {
  sqlite3_stmt* stmt = Gardee.Stmt;
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) {
    const std::string message = sqlite3_errmsg(FDb);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    LeverErreurSQLite(message, rc);
  }
  if (Gardee.Insertion) NoterInsertion();
  sqlite3_reset(stmt);
}

namespace {

// Binds each value at its place, in order (a text in place, an integer, a real read by LireReel); SQLite's first
// refusal ends it.
template <class TValeur, class TLireReel>
int LierValeurs(sqlite3_stmt* Stmt, const std::vector<TValeur>& Valeurs, const TLireReel& LireReel) {
  using TType = TLiteConnection::TLitteral::TType;
  int rc = SQLITE_OK;
  for (size_t i = 0; i < Valeurs.size() && rc == SQLITE_OK; ++i) {
    const TValeur& v = Valeurs[i];
    const int position = static_cast<int>(i + 1);
    switch (v.Type) {
      case TType::Texte:
        rc = sqlite3_bind_text(Stmt, position, v.Texte.data(), static_cast<int>(v.Texte.size()), SQLITE_STATIC);
        break;
      case TType::Entier: rc = sqlite3_bind_int64(Stmt, position, v.Entier); break;
      case TType::Reel: rc = sqlite3_bind_double(Stmt, position, LireReel(v.Texte)); break;
    }
  }
  return rc;
}

}  // namespace

bool TLiteConnection::ExecuterGabarit(const std::string& Gabarit, const std::vector<TLitteral>& Litteraux) {
  std::lock_guard<std::recursive_mutex> garde(FVerrou);
  Handle();
  VerifierTransaction();
  TInstruction* instruction = Instruction(Gabarit, Litteraux.size());
  if (instruction == nullptr) return false;
  sqlite3_stmt* stmt = instruction->Stmt;
  const int rc = LierValeurs(stmt, Litteraux, [this](std::string_view Texte) { return LireReel(Texte); });
  if (rc != SQLITE_OK) {
    sqlite3_clear_bindings(stmt);
    ErreurSQLite(FDb, rc);
  }
  ExecuterLie(*instruction);
  sqlite3_clear_bindings(stmt);
  return true;
}

bool TLiteConnection::ExecuterGabarit(TGabaritGarde& Garde, const std::string& Gabarit,
                                      const std::vector<TValeurLiee>& Valeurs) {
  std::lock_guard<std::recursive_mutex> garde(FVerrou);
  Handle();
  VerifierTransaction();
  if (Garde.FInstruction == nullptr || Garde.FGeneration != FGeneration) {
    Garde.FInstruction = Instruction(Gabarit, Valeurs.size());
    if (Garde.FInstruction == nullptr) return false;
    Garde.FGeneration = FGeneration;
  } else {
    if (Garde.FInstruction->NbParametres != static_cast<int>(Valeurs.size())) return false;
    Garde.FInstruction->Usage = ++FUsage;
  }
  sqlite3_stmt* stmt = Garde.FInstruction->Stmt;
  const int rc = LierValeurs(stmt, Valeurs, [this](std::string_view Texte) { return LireReel(Texte); });
  if (rc != SQLITE_OK) {
    sqlite3_clear_bindings(stmt);
    ErreurSQLite(FDb, rc);
  }
  // Every run binds each of its values again: the texts the last one bound in place are never read after it.
  ExecuterLie(*Garde.FInstruction);
  return true;
}

bool TLiteConnection::AutreInstructionApres(const std::string& Texte) {
  const size_t n = Texte.size();
  char fermant = 0;
  bool fini = false;
  for (size_t i = 0; i < n; ++i) {
    const char c = Texte[i];
    if (fermant != 0) {
      if (c == fermant) fermant = 0;
      continue;
    }
    if (c == '-' && i + 1 < n && Texte[i + 1] == '-') {
      i = Texte.find('\n', i);
      if (i == std::string::npos) return false;
      continue;
    }
    if (c == '/' && i + 1 < n && Texte[i + 1] == '*') {
      i = Texte.find("*/", i + 2);
      if (i == std::string::npos) return false;
      ++i;
      continue;
    }
    if (c == ';') {
      fini = true;
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    if (fini || c == '\0') return true;
    if (c == '\'' || c == '"') fermant = c;
    else if (c == '[') fermant = ']';
  }
  return false;
}

void TLiteConnection::ExecuterTexte(const std::string& Texte) { Executer(Texte, false); }

void TLiteConnection::ExecuterInstruction(const std::string& Texte) { Executer(Texte, true); }

namespace {

// Whether the text from Debut to Fin holds nothing SQLite would run (blanks, comments, ";"). A NUL byte ends
// SQLite's reading of a text: what follows it is not nothing.
bool SansAutreInstruction(sqlite3* Db, const char* Debut, const char* Fin) {
  while (Debut < Fin) {
    sqlite3_stmt* stmt = nullptr;
    const char* suite = nullptr;
    const int rc = sqlite3_prepare_v2(Db, Debut, static_cast<int>(Fin - Debut), &stmt, &suite);
    if (stmt != nullptr) sqlite3_finalize(stmt);
    if (rc != SQLITE_OK || stmt != nullptr || suite == nullptr || suite <= Debut) return false;
    Debut = suite;
  }
  return true;
}

}  // namespace

void TLiteConnection::Executer(const std::string& Texte, bool UneSeule) {
  std::lock_guard<std::recursive_mutex> garde(FVerrou);
  sqlite3* db = Handle();
  VerifierTransaction();
  {
    std::string gabarit;
    std::vector<TLitteral> litteraux;
    if (GabaritInstruction(Texte, gabarit, litteraux) && ExecuterGabarit(gabarit, litteraux)) return;
    // A change of structure: the pool's columns may no longer be those of the tables.
    if (ChangeLaStructure(Texte)) OublierInstructions();
  }
  const char* reste = Texte.c_str();
  const char* fin = reste + Texte.size();
  while (reste < fin) {
    sqlite3_stmt* stmt = nullptr;
    const char* suite = nullptr;
    int rc = sqlite3_prepare_v2(db, reste, static_cast<int>(fin - reste), &stmt, &suite);
    if (rc != SQLITE_OK) ErreurSQLite(db, rc);
    // A NUL byte stops SQLite's reading where it stands: the rest of the text would never be read.
    const bool arret = suite == nullptr || suite <= reste;
    if (UneSeule && (arret || (stmt != nullptr && !SansAutreInstruction(db, suite, fin)))) {
      if (stmt != nullptr) sqlite3_finalize(stmt);
      throw ESQLiteError("une seule instruction est admise par requête", SQLITE_MISUSE);
    }
    if (arret) {
      if (stmt != nullptr) sqlite3_finalize(stmt);
      throw ESQLiteError("la requête contient un caractère nul", SQLITE_MISUSE);
    }
    reste = suite;
    if (stmt == nullptr) continue;  // blanks or comments only
    UneSeule = false;  // the rest is checked: blanks and comments only
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
      const std::string message = sqlite3_errmsg(db);
      sqlite3_finalize(stmt);
      LeverErreurSQLite(message, rc);
    }
    NoterExecution(stmt);
    sqlite3_finalize(stmt);
  }
}

void TLiteConnection::Transaction(const std::function<void()>& Action) {
  std::lock_guard<std::recursive_mutex> garde(FVerrou);
  const size_t niveau = OuvrirNiveau();
  try {
    Action();
  } catch (...) {
    try {
      AnnulerNiveau(niveau);
    } catch (...) {
      // The failure of Action is the error the caller receives.
    }
    throw;
  }
  ValiderNiveau(niveau);
}

bool TLiteConnection::ColonneRowid(const std::string& Colonne, const std::string& Table) {
  std::lock_guard<std::recursive_mutex> garde(FVerrou);
  // Asked after each row inserted: the last few names asked, as written, are answered first.
  for (size_t i = 0; i < FNbRowidRecents; ++i) {
    const TRowidRecent& r = FRowidRecents[i];
    if (r.Colonne == Colonne && r.Table == Table) return r.Rowid;
  }
  const bool rowid = ColonneRowidLue(Colonne, Table);
  TRowidRecent& r = FRowidRecents[FRowidSuivant];
  FRowidSuivant = (FRowidSuivant + 1) % FRowidRecents.size();
  if (FNbRowidRecents < FRowidRecents.size()) ++FNbRowidRecents;
  r.Colonne = Colonne;
  r.Table = Table;
  r.Rowid = rowid;
  return rowid;
}

bool TLiteConnection::ColonneRowidLue(const std::string& Colonne, const std::string& Table) {
  const std::string cle = UpperCase(Table) + '\x1F' + UpperCase(Colonne);
  if (auto it = FColonnesRowid.find(cle); it != FColonnesRowid.end()) return it->second;
  TLiteQuery cles(*this);
  cles.SetSQL("SELECT name, type FROM pragma_table_info(:T) WHERE pk > 0");
  cles.DefinirParametre("T", Variant(Table));
  cles.Open();
  bool rowid = cles.RecordCount() == 1 && cles.Valeur(0).Est<std::string>() && cles.Valeur(1).Est<std::string>() &&
               UpperCase(cles.Valeur(0).Lire<std::string>()) == UpperCase(Colonne) &&
               UpperCase(Trim(cles.Valeur(1).Lire<std::string>())) == "INTEGER";
  if (rowid) {
    TLiteQuery table(*this);
    table.SetSQL("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = :T COLLATE NOCASE");
    table.DefinirParametre("T", Variant(Table));
    table.Open();
    rowid = table.Valeur(0).Est<std::string>() &&
            UpperCase(table.Valeur(0).Lire<std::string>()).find("WITHOUT ROWID") == std::string::npos;
  }
  FColonnesRowid.emplace(cle, rowid);
  return rowid;
}

bool TLiteConnection::TransactionOuverte() const {
  std::lock_guard<std::recursive_mutex> garde(FVerrou);
  return FDb != nullptr && sqlite3_get_autocommit(FDb) == 0;
}

namespace {

std::string NomNiveau(size_t Niveau) { return "kel_niveau_" + std::to_string(Niveau); }

}  // namespace

void TLiteConnection::VerifierTransaction() const {
  if (FNiveau > 0 && FDb != nullptr && sqlite3_get_autocommit(FDb) != 0) {
    throw ESQLiteError("la transaction en cours a été annulée après une erreur : aucune écriture n'est plus admise "
                       "avant sa fin",
                       SQLITE_ABORT);
  }
}

size_t TLiteConnection::OuvrirNiveau() {
  std::lock_guard<std::recursive_mutex> garde(FVerrou);
  sqlite3* db = Handle();
  VerifierTransaction();
  const bool premier = FNiveau == 0;
  // A transaction begun by a statement of the caller's own is taken as level 1.
  if (premier && sqlite3_get_autocommit(db) == 0) {
    FNiveau = 1;
    return OuvrirNiveau();
  }
  if (premier) {
    const int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) ErreurSQLite(db, rc);
  } else {
    ExecuterNiveau(FNiveau + 1, false);
  }
  return ++FNiveau;
}

void TLiteConnection::ExecuterNiveau(size_t Niveau, bool Liberer) {
  if (FNiveaux.size() <= Niveau) FNiveaux.resize(Niveau + 1, {nullptr, nullptr});
  sqlite3_stmt*& stmt = FNiveaux[Niveau][Liberer ? 1 : 0];
  if (stmt == nullptr) {
    const std::string texte = (Liberer ? "RELEASE " : "SAVEPOINT ") + NomNiveau(Niveau);
    const int rc =
        sqlite3_prepare_v3(FDb, texte.c_str(), static_cast<int>(texte.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK) {
      sqlite3_finalize(stmt);
      stmt = nullptr;
      ErreurSQLite(FDb, rc);
    }
  }
  const int rc = sqlite3_step(stmt);
  if (rc == SQLITE_DONE) {
    sqlite3_reset(stmt);
    return;
  }
  const std::string message = sqlite3_errmsg(FDb);
  sqlite3_reset(stmt);
  LeverErreurSQLite(message, rc);
}

void TLiteConnection::ValiderNiveau(size_t Niveau) {
  std::lock_guard<std::recursive_mutex> garde(FVerrou);
  if (Niveau == 0 || Niveau > FNiveau) return;
  FNiveau = Niveau - 1;
  if (FDb == nullptr) return;
  if (sqlite3_get_autocommit(FDb) != 0) {
    throw ESQLiteError("la transaction a été annulée après une erreur : rien de ce qu'elle a écrit n'est gardé",
                       SQLITE_ABORT);
  }
  if (Niveau > 1) {
    ExecuterNiveau(Niveau, true);
    return;
  }
  const int rc = sqlite3_exec(FDb, "COMMIT", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return;
  const std::string message = sqlite3_errmsg(FDb);
  // A commit the disk refused may leave the transaction open (SQLite rolls back only some of them): it is
  // rolled back here, so that nothing of it reaches the file later with the next statement that commits.
  if (sqlite3_get_autocommit(FDb) == 0) sqlite3_exec(FDb, "ROLLBACK", nullptr, nullptr, nullptr);
  LeverErreurSQLite(message, rc);
}

void TLiteConnection::AnnulerNiveau(size_t Niveau) {
  std::lock_guard<std::recursive_mutex> garde(FVerrou);
  if (Niveau == 0 || Niveau > FNiveau) return;
  FNiveau = Niveau - 1;
  if (FDb == nullptr || sqlite3_get_autocommit(FDb) != 0) return;
  const std::string texte =
      Niveau > 1 ? "ROLLBACK TO " + NomNiveau(Niveau) + "; RELEASE " + NomNiveau(Niveau) : std::string("ROLLBACK");
  const int rc = sqlite3_exec(FDb, texte.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) ErreurSQLite(FDb, rc);
}

void TLiteConnection::OuvrirTransaction() {
  std::lock_guard<std::recursive_mutex> garde(FVerrou);
  if (FNiveau == 0) OuvrirNiveau();
}

void TLiteConnection::ValiderTransaction() { ValiderNiveau(1); }

void TLiteConnection::GetTableNames(TStringList& Liste) {
  std::lock_guard<std::recursive_mutex> garde(FVerrou);
  TLiteQuery requete(*this);
  requete.SetSQL("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                 "ORDER BY name");
  requete.Open();
  for (; !requete.Eof(); requete.Next()) {
    const Variant& nom = requete.Valeur(0);
    if (nom.Est<std::string>()) Liste.push_back(nom.Lire<std::string>());
  }
}

// ---- TLiteQuery -----------------------------------------------------------------------------------------

namespace {

// The lock of a statement object's connection for the length of one of its operations (none once the connection
// is gone).
class TGardeConnexion {
public:
  explicit TGardeConnexion(std::recursive_mutex* Verrou) : FVerrou(Verrou) {
    if (FVerrou != nullptr) FVerrou->lock();
  }
  ~TGardeConnexion() {
    if (FVerrou != nullptr) FVerrou->unlock();
  }
  TGardeConnexion(const TGardeConnexion&) = delete;
  TGardeConnexion& operator=(const TGardeConnexion&) = delete;

private:
  std::recursive_mutex* FVerrou;
};

}  // namespace

TLiteQuery::TLiteQuery(TLiteConnection& Connexion) : FConnexion(&Connexion) { Connexion.Inscrire(this); }

TLiteQuery::~TLiteQuery() {
  TGardeConnexion garde(FConnexion != nullptr ? &FConnexion->FVerrou : nullptr);
  Liberer();
  if (FConnexion != nullptr) FConnexion->Desinscrire(this);
}

void TLiteQuery::SetSQL(const std::string& Valeur) {
  TGardeConnexion garde(FConnexion != nullptr ? &FConnexion->FVerrou : nullptr);
  Close();
  if (Valeur == FSQL) return;
  Liberer();
  FSQL = Valeur;
}

void TLiteQuery::DefinirParametre(const std::string& Nom, const Variant& Valeur) {
  const std::string cle = UpperCase(Nom);
  for (auto& [nom, valeur] : FParametres) {
    if (nom == cle) {
      valeur = Valeur;
      return;
    }
  }
  FParametres.emplace_back(cle, Valeur);
}

void TLiteQuery::Liberer() {
  TGardeConnexion garde(FConnexion != nullptr ? &FConnexion->FVerrou : nullptr);
  Close();
  if (FStmt != nullptr) {
    // A SELECT goes back to the connection's pool for the next object over the same text.
    if (FConnexion != nullptr && FConnexion->FDb != nullptr && EstSelect(FSQL) && sqlite3_stmt_readonly(FStmt) != 0)
      FConnexion->Rendre(FSQL, FStmt, std::move(FColonnesPreparees));
    else
      sqlite3_finalize(FStmt);
  }
  FStmt = nullptr;
  FColonnes.clear();
  FColonnesPreparees.clear();
}

void TLiteQuery::Prepare() {
  TGardeConnexion garde(FConnexion != nullptr ? &FConnexion->FVerrou : nullptr);
  Preparer();
}

void TLiteQuery::Preparer() {
  if (FConnexion == nullptr) throw ESQLiteError("la connexion de la requête n'existe plus", SQLITE_MISUSE);
  sqlite3* db = FConnexion->Handle();
  if (FStmt != nullptr) return;
  FStmt = FConnexion->Emprunter(FSQL, FColonnesPreparees);
  if (FStmt != nullptr) {
    FColonnes = FColonnesPreparees;
    return;
  }
  const int rc = sqlite3_prepare_v2(db, FSQL.c_str(), static_cast<int>(FSQL.size()), &FStmt, nullptr);
  if (rc != SQLITE_OK) {
    FStmt = nullptr;
    ErreurSQLite(db, rc);
  }
  if (FStmt == nullptr) throw ESQLiteError("la requête ne contient aucune instruction", SQLITE_MISUSE);
  LireColonnes();
  FColonnesPreparees = FColonnes;
}

void TLiteQuery::LireColonnes() {
  FColonnes.clear();
  sqlite3* db = sqlite3_db_handle(FStmt);
  const int n = sqlite3_column_count(FStmt);
  FColonnes.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    TColonneLite c;
    const char* nom = sqlite3_column_name(FStmt, i);
    c.Nom = nom != nullptr ? nom : "";
    const char* declare = sqlite3_column_decltype(FStmt, i);
    c.TypeDeclare = declare != nullptr ? declare : "";
    TypeDepuisDeclaration(c.TypeDeclare, c.Type, c.Taille);
    const char* table = sqlite3_column_table_name(FStmt, i);
    const char* origine = sqlite3_column_origin_name(FStmt, i);
    if (table != nullptr && origine != nullptr) {
      int nonNull = 0;
      if (sqlite3_table_column_metadata(db, sqlite3_column_database_name(FStmt, i), table, origine, nullptr, nullptr,
                                        &nonNull, nullptr, nullptr) == SQLITE_OK) {
        c.Requis = nonNull != 0;
      }
    }
    FColonnes.push_back(std::move(c));
  }
}

void TLiteQuery::Lier() {
  sqlite3_clear_bindings(FStmt);
  const int n = sqlite3_bind_parameter_count(FStmt);
  if (n == 0 || FParametres.empty()) return;
  sqlite3* db = sqlite3_db_handle(FStmt);
  for (int i = 1; i <= n; ++i) {
    const char* nom = sqlite3_bind_parameter_name(FStmt, i);
    if (nom == nullptr || *nom == 0) continue;
    const std::string cle = UpperCase(nom + 1);
    for (const auto& [parametre, valeur] : FParametres) {
      if (parametre == cle) {
        LierValeur(db, FStmt, i, valeur);
        break;
      }
    }
  }
}

void TLiteQuery::AjusterTypesSansDeclaration(const std::vector<int>& TypesVus) {
  // A column without declared type (an expression) takes the kind of the values it returned.
  enum { Entier = 1, Grand = 2, Reel = 4, Texte = 8, Octets = 16 };
  for (size_t i = 0; i < FColonnes.size(); ++i) {
    TColonneLite& c = FColonnes[i];
    c.SansValeur = false;
    if (!c.TypeDeclare.empty()) {
      // A 64-bit integer in an INTEGER column (SQLite has one integer kind).
      if (c.Type == ftInteger && (TypesVus[i] & 2) != 0) c.Type = ftLargeint;
      continue;
    }
    const int vus = TypesVus[i];
    c.Taille = 0;
    if (vus & Texte) c.Type = ftWideMemo;
    else if (vus & Octets) c.Type = ftBlob;
    else if (vus & Reel) c.Type = ftFloat;
    else if (vus & Grand) c.Type = ftLargeint;
    else if (vus & Entier) c.Type = ftInteger;
    else {
      c.Type = ftWideMemo;
      c.SansValeur = true;
    }
  }
}

void TLiteQuery::Open() {
  TGardeConnexion garde(FConnexion != nullptr ? &FConnexion->FVerrou : nullptr);
  Close();
  Preparer();
  if (sqlite3_stmt_readonly(FStmt) == 0) FConnexion->VerifierTransaction();
  sqlite3* db = sqlite3_db_handle(FStmt);
  sqlite3_reset(FStmt);
  Lier();
  std::vector<int> typesVus(FColonnes.size(), 0);
  const int n = static_cast<int>(FColonnes.size());
  int rc;
  while ((rc = sqlite3_step(FStmt)) == SQLITE_ROW) {
    std::vector<Variant> ligne;
    ligne.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      const TColonneLite& c = FColonnes[static_cast<size_t>(i)];
      ligne.push_back(LireValeur(FStmt, i, c.Type));
      if (c.Type == ftInteger && sqlite3_column_type(FStmt, i) == SQLITE_INTEGER) {
        const int64_t v = sqlite3_column_int64(FStmt, i);
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
          typesVus[static_cast<size_t>(i)] |= 2;
        }
      }
      if (c.TypeDeclare.empty()) {
        switch (sqlite3_column_type(FStmt, i)) {
          case SQLITE_INTEGER: {
            const int64_t v = sqlite3_column_int64(FStmt, i);
            typesVus[static_cast<size_t>(i)] |=
                (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) ? 2 : 1;
            break;
          }
          case SQLITE_FLOAT: typesVus[static_cast<size_t>(i)] |= 4; break;
          case SQLITE_TEXT: typesVus[static_cast<size_t>(i)] |= 8; break;
          case SQLITE_BLOB: typesVus[static_cast<size_t>(i)] |= 16; break;
          default: break;
        }
      }
    }
    FLignes.push_back(std::move(ligne));
  }
  if (rc != SQLITE_DONE) {
    const std::string message = sqlite3_errmsg(db);
    sqlite3_reset(FStmt);
    FLignes.clear();
    LeverErreurSQLite(message, rc);
  }
  FConnexion->NoterExecution(FStmt);
  // The rows are in memory: the statement lets go of the file at once.
  sqlite3_reset(FStmt);
  AjusterTypesSansDeclaration(typesVus);
  FPosition = 0;
  FActive = true;
}

void TLiteQuery::Parcourir(const std::function<bool(const std::vector<Variant>& Valeurs)>& Ligne) {
  TGardeConnexion garde(FConnexion != nullptr ? &FConnexion->FVerrou : nullptr);
  Close();
  Preparer();
  if (sqlite3_stmt_readonly(FStmt) == 0) FConnexion->VerifierTransaction();
  sqlite3* db = sqlite3_db_handle(FStmt);
  sqlite3_reset(FStmt);
  Lier();
  // The statement lets go of the file at the end, also when Ligne throws.
  struct TRemise {
    sqlite3_stmt* Stmt;
    ~TRemise() { sqlite3_reset(Stmt); }
  } remise{FStmt};
  const size_t n = FColonnes.size();
  std::vector<Variant> valeurs(n);
  int rc = SQLITE_DONE;
  bool suite = true;
  while (suite && (rc = sqlite3_step(FStmt)) == SQLITE_ROW) {
    for (size_t i = 0; i < n; ++i) valeurs[i] = LireValeur(FStmt, static_cast<int>(i), FColonnes[i].Type);
    suite = Ligne(valeurs);
  }
  if (suite && rc != SQLITE_DONE) LeverErreurSQLite(sqlite3_errmsg(db), rc);
  FConnexion->NoterExecution(FStmt);
}

void TLiteQuery::Close() {
  FActive = false;
  FLignes.clear();
  FPosition = 0;
}

void TLiteQuery::ExecSQL() {
  TGardeConnexion garde(FConnexion != nullptr ? &FConnexion->FVerrou : nullptr);
  Close();
  if (FConnexion == nullptr) throw ESQLiteError("la connexion de la requête n'existe plus", SQLITE_MISUSE);
  FConnexion->ExecuterInstruction(FSQL);
}

int32_t TLiteQuery::IndexColonne(const std::string& Nom) const {
  for (size_t i = 0; i < FColonnes.size(); ++i) {
    if (dal::MemeTexte(FColonnes[i].Nom, Nom)) return static_cast<int32_t>(i);
  }
  return -1;
}

const Variant& TLiteQuery::Valeur(int32_t Index) const {
  static const Variant Vide = Variant::Null();
  if (Eof()) return Vide;
  return FLignes[FPosition].at(static_cast<size_t>(Index));
}

}  // namespace kel
