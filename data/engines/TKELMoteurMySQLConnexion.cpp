// TMySQLDatabase: the server connection of the MySQL engine over libmariadb. Every use of the handle runs
// under the object's lock; reading statements come back as stored rows of text values, multi-statement
// requests report how many statements the server applied before a failure, and a lost connection is
// closed so that the next use connects again (a read is run once more at once; a write never is).
#include <mysql.h>
#include <mysqld_error.h>
#include <errmsg.h>

#include <cstring>

#include "data/engines/TKELMoteurMySQL.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"

namespace kel {

namespace {

using TVerrou = std::unique_lock<std::recursive_mutex>;

// The library is set up once per process (libmariadb's own init is not thread-safe the first time).
void InitialiserBibliotheque() {
  // The first call runs the lambda and later ones find the static set. C++ makes threads that
  // arrive together wait for that first run, so no caller goes on with a library only half set up.
  static const bool initialisee = [] {
    mysql_library_init(0, nullptr, nullptr);
    return true;
  }();
  (void)initialisee;
}

// Characters of a text column: the server gives its length in bytes of the connection's character set.
int32_t TailleCaracteres(const MYSQL_FIELD& f) {
  const MARIADB_CHARSET_INFO* cs = mariadb_get_charset_by_nr(f.charsetnr);
  // The division uses the widest character of the set: a length of 200 bytes in a four-byte set
  // gives 50 characters. A set the library does not know counts one byte per character, which also
  // keeps the divisor from being zero.
  const unsigned long parCaractere = cs != nullptr && cs->char_maxlen > 0 ? cs->char_maxlen : 1;
  return static_cast<int32_t>(f.length / parCaractere);
}

// The dataset field of a result column (the access components' choices: bit and 64-bit integers as
// large integers, text blobs as wide memos, binary blobs as blobs, times of day as date-times).
TColonneMySQL DecrireColonne(const MYSQL_FIELD& f) {
  TColonneMySQL c;
  c.Nom = f.name != nullptr ? f.name : "";
  c.TypeServeur = static_cast<int32_t>(f.type);
  c.Drapeaux = f.flags;
  // Character set number 63 is the protocol's mark for binary data. TEXT and BLOB columns arrive
  // under the same type codes, so this is the only thing here that tells a memo from a blob.
  const bool binaire = f.charsetnr == 63;
  switch (f.type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_YEAR: c.TypeChamp = ftSmallint; break;
    case MYSQL_TYPE_INT24: c.TypeChamp = ftInteger; break;
    case MYSQL_TYPE_LONG:
      // The auto-increment test comes first, so an unsigned counter still gives ftAutoInc. Other
      // unsigned columns need the large type because they go up to 4294967295, beyond the
      // 2147483647 of a signed 32-bit integer.
      c.TypeChamp = (f.flags & AUTO_INCREMENT_FLAG) != 0 ? ftAutoInc
                    : (f.flags & UNSIGNED_FLAG) != 0  ? ftLargeint
                                                      : ftInteger;
      break;
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_BIT: c.TypeChamp = ftLargeint; break;
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL: c.TypeChamp = ftFloat; break;
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE: c.TypeChamp = ftDate; break;
    case MYSQL_TYPE_TIME:
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP: c.TypeChamp = ftDateTime; break;
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB: c.TypeChamp = binaire ? ftBlob : ftWideMemo; break;
    case MYSQL_TYPE_NULL: c.TypeChamp = ftString; break;
    default:
      c.TypeChamp = ftString;
      c.Taille = TailleCaracteres(f);
      break;
  }
  // A column is required only when the server could not fill it by itself: NOT NULL with a
  // default, or with auto-increment, may be left out of an INSERT and so is not marked.
  c.Requis = (f.flags & NOT_NULL_FLAG) != 0 && (f.flags & NO_DEFAULT_VALUE_FLAG) != 0 &&
             (f.flags & AUTO_INCREMENT_FLAG) == 0;
  return c;
}

// A stored result as rows of texts; bit values arrive as raw bytes and become their number.
void LireResultat(MYSQL_RES* res, TResultatMySQL& r) {
  const unsigned nb = mysql_num_fields(res);
  MYSQL_FIELD* champs = mysql_fetch_fields(res);
  // Ouvrir calls this once per set of rows with the same object, so both lists are emptied first:
  // the last set replaces the earlier ones instead of being added to them.
  r.Colonnes.clear();
  r.Lignes.clear();
  for (unsigned i = 0; i < nb; ++i) r.Colonnes.push_back(DecrireColonne(champs[i]));
  r.Lignes.reserve(mysql_num_rows(res));
  while (MYSQL_ROW ligne = mysql_fetch_row(res)) {
    // The lengths belong to the row just fetched and must be asked for again after each fetch.
    // They are needed because a value may contain zero bytes, where reading it as a C string would
    // stop short.
    const unsigned long* longueurs = mysql_fetch_lengths(res);
    std::vector<std::optional<std::string>> valeurs(nb);
    for (unsigned i = 0; i < nb; ++i) {
      // The entry stays nullopt, which keeps NULL distinct from an empty text.
      if (ligne[i] == nullptr) continue;
      if (champs[i].type == MYSQL_TYPE_BIT) {
        uint64_t n = 0;
        // The bytes come with the highest first, so each step shifts what was read and adds the
        // next one: bytes 2 and 1 give 2 * 256 + 1, the text "513". A BIT column has at most 64
        // bits, so the number cannot overflow.
        for (unsigned long k = 0; k < longueurs[i]; ++k) n = (n << 8) | static_cast<unsigned char>(ligne[i][k]);
        valeurs[i] = std::to_string(n);
      } else {
        valeurs[i] = std::string(ligne[i], longueurs[i]);
      }
    }
    r.Lignes.push_back(std::move(valeurs));
  }
}

// Held through TResultatC, a stored result is freed on every way out of a loop turn, also when
// Erreur throws while it is still held.
struct TLibererResultat {
  void operator()(MYSQL_RES* r) const { mysql_free_result(r); }
};
using TResultatC = std::unique_ptr<MYSQL_RES, TLibererResultat>;

}  // namespace

void LeverErreurMySQL(const std::string& Message, uint32_t Code) {
  // 1030 is "Got error %d from storage engine": only the system's ENOSPC (28) and EFBIG (27) are a write
  // the storage refused.
  const bool stockage = Code == ER_DISK_FULL || Code == ER_RECORD_FILE_FULL || Code == ER_ERROR_ON_WRITE ||
                        (Code == ER_GET_ERRNO && (Message.find("error 28 ") != std::string::npos ||
                                                  Message.find("error 27 ") != std::string::npos));
  // The kind is chosen here once for all callers, so code that catches EDefaillanceStockage sees a
  // full disk whether it came from a plain request, a prepared statement or the connection itself.
  // The space that ends "error 28 " keeps a longer number such as 281 from matching.
  if (stockage) throw EMySQLStockage(Message, Code);
  throw EMySQLError(Message, Code);
}

// Two decisions rest on this answer: Erreur closes the handle when it is true, and AvecReprise
// runs a read again. A number added here therefore makes reads that fail with it run twice.
bool EMySQLError::ConnexionPerdue() const {
  return FCode == CR_SERVER_GONE_ERROR || FCode == CR_SERVER_LOST || FCode == ER_CONNECTION_KILLED ||
         FCode == CR_CONNECTION_ERROR;
}

// When two columns have the same name, as in a join that returns two Id columns, the first one is
// found and the other can be reached only by its position.
int32_t TResultatMySQL::IndexColonne(const std::string& Nom) const {
  const std::string cherche = UpperCase(Nom);
  for (size_t i = 0; i < Colonnes.size(); ++i) {
    if (UpperCase(Colonnes[i].Nom) == cherche) return static_cast<int32_t>(i);
  }
  return -1;
}

// ---- Settings -------------------------------------------------------------------------------------------

TMySQLDatabase::~TMySQLDatabase() { Disconnect(); }

void TMySQLDatabase::SetUserName(const std::string& Valeur) {
  TVerrou v(FSection);
  // The session is closed only on a real change, so setting the same value again costs nothing.
  // With a level open, the closing marks the transaction as lost and writes are refused until it
  // ends; this holds for the password, host and port too.
  if (Valeur != FUserName) Disconnect();
  FUserName = Valeur;
}

void TMySQLDatabase::SetUserPassword(const std::string& Valeur) {
  TVerrou v(FSection);
  if (Valeur != FUserPassword) Disconnect();
  FUserPassword = Valeur;
}

void TMySQLDatabase::SetHost(const std::string& Valeur) {
  TVerrou v(FSection);
  if (Valeur != FHost) Disconnect();
  FHost = Valeur;
}

void TMySQLDatabase::SetPort(int32_t Valeur) {
  TVerrou v(FSection);
  if (Valeur != FPort) Disconnect();
  FPort = Valeur;
}

void TMySQLDatabase::SetDatabaseName(const std::string& Valeur) {
  TVerrou v(FSection);
  if (Valeur == FDatabaseName) return;
  // The name is stored before the server is asked to switch. If it refuses, the session is closed
  // and the next Connect uses the new name, so the error for an unknown schema appears there and
  // not in this setter.
  FDatabaseName = Valeur;
  // The schema is switched on the open connection; no schema needs a new connection.
  if (FMySQL != nullptr && (Valeur.empty() || mysql_select_db(FMySQL, Valeur.c_str()) != 0)) Disconnect();
}

void TMySQLDatabase::SetSessionSansEchappement(bool Valeur) {
  TVerrou v(FSection);
  if (Valeur == FSessionSansEchappement) return;
  FSessionSansEchappement = Valeur;
  Disconnect();
}

// ---- Connection ------------------------------------------------------------------------------------------

void TMySQLDatabase::Connect() {
  TVerrou v(FSection);
  if (FMySQL != nullptr) return;
  InitialiserBibliotheque();
  MYSQL* m = mysql_init(nullptr);
  if (m == nullptr) throw EMySQLError("Mémoire insuffisante pour la connexion MySQL !", CR_OUT_OF_MEMORY);
  mysql_options(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
  const unsigned int delai = 30;
  mysql_options(m, MYSQL_OPT_CONNECT_TIMEOUT, &delai);
  // Run again by the library on each reconnection, so a session never goes back to backslash escapes.
  if (FSessionSansEchappement)
    mysql_options(m, MYSQL_INIT_COMMAND, "SET SESSION sql_mode = CONCAT(@@SESSION.sql_mode, ',NO_BACKSLASH_ESCAPES')");
  // Inside a transaction a statement reads what others committed since, as an auto-committed one did (a
  // wait on another session's row, a semaphore, would otherwise read its first picture for ever).
  mysql_options(m, MYSQL_INIT_COMMAND, "SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED");
  const unsigned int port = FPort == 0 ? 3306 : static_cast<unsigned int>(FPort);
  if (mysql_real_connect(m, FHost.c_str(), FUserName.c_str(), FUserPassword.c_str(),
                         FDatabaseName.empty() ? nullptr : FDatabaseName.c_str(), port, nullptr,
                         CLIENT_MULTI_STATEMENTS | CLIENT_MULTI_RESULTS) == nullptr) {
    // The message and number are copied before mysql_close, which frees the memory they are read
    // from.
    const std::string message = mysql_error(m);
    const uint32_t code = mysql_errno(m);
    mysql_close(m);
    LeverErreurMySQL(message, code);
  }
  // The member is set only once the connection stands, so a failed attempt leaves the object
  // unconnected and the next use tries again. A new session does not clear FTransactionPerdue;
  // only the end of the outermost level does.
  FMySQL = m;
}

void TMySQLDatabase::Disconnect() {
  TVerrou v(FSection);
  if (FMySQL == nullptr) return;
  mysql_close(FMySQL);
  FMySQL = nullptr;
  // The server undoes what the session's transaction held.
  if (FNiveau > 0) FTransactionPerdue = true;
}

// ---- Levels of a store transaction -----------------------------------------------------------------------

size_t TMySQLDatabase::OuvrirNiveau() {
  TVerrou v(FSection);
  // Without this check a level could be opened on a new session inside a transaction that is
  // already gone. Only the number is taken here: sending the matching statement is up to the
  // caller.
  VerifierTransaction();
  return ++FNiveau;
}

void TMySQLDatabase::FermerNiveau(size_t Niveau) {
  TVerrou v(FSection);
  // A level that is already closed is ignored, so ending an outer level before an inner one does
  // no harm. With three levels open, ending level 2 leaves 1, and a later end of level 3 changes
  // nothing.
  if (Niveau == 0 || Niveau > FNiveau) return;
  FNiveau = Niveau - 1;
  if (FNiveau == 0) FTransactionPerdue = false;
}

void TMySQLDatabase::VerifierTransaction() const {
  if (FTransactionPerdue) {
    throw EMySQLError("La connexion au serveur de données a été perdue au cours d'une transaction : rien de ce qu'elle "
                      "avait écrit n'a été gardé, et aucune écriture n'est admise avant sa fin !",
                      CR_SERVER_LOST);
  }
}

uint32_t TMySQLDatabase::ExecuterSurSession(const std::string& Requete) {
  TVerrou v(FSection);
  // Connecting here would send the COMMIT or ROLLBACK to a session that never held the
  // transaction. The request must be a single statement without rows, as no result is read and one
  // left waiting would block the next use of the handle.
  if (FMySQL == nullptr) return 0;
  if (mysql_real_query(FMySQL, Requete.data(), Requete.size()) != 0) Erreur();
  return mysql_warning_count(FMySQL);
}

// The pointer is good only while the caller holds the lock, since another thread could otherwise
// close the session. It must also be asked for again after an error, which may have closed it.
MYSQL* TMySQLDatabase::Handle() {
  Connect();
  return FMySQL;
}

void TMySQLDatabase::Erreur() {
  // The error is copied first because Disconnect frees the handle it is read from. The exception
  // is then raised through LeverErreurMySQL so that a storage failure keeps its own type.
  const EMySQLError e(mysql_error(FMySQL), mysql_errno(FMySQL));
  if (e.ConnexionPerdue()) Disconnect();
  LeverErreurMySQL(e.what(), e.Code());
}

template <typename F> auto TMySQLDatabase::AvecReprise(bool Relire, F f) -> decltype(f()) {
  TVerrou v(FSection);
  // Only a session that was already open can have been dropped while idle. If f had to open it,
  // the loss is not a stale connection and is raised at once. The second run lies outside the try,
  // so its failure reaches the caller and there is never a third.
  const bool dejaConnectee = FMySQL != nullptr;
  try {
    return f();
  } catch (const EMySQLError& e) {
    if (!Relire || !dejaConnectee || !e.ConnexionPerdue()) throw;
  }
  return f();
}

// Reads every result of the request that follows a successful mysql_real_query, keeping the last set of
// rows; counts the statements that succeeded. Raises at the first failing statement.
namespace {
struct TLecture {
  size_t NbReussies = 0;
  uint64_t Compte = 0;
  bool AvecLignes = false;
};
}  // namespace

TResultatMySQL TMySQLDatabase::Ouvrir(const std::string& Requete) {
  return AvecReprise(true, [&] {
    MYSQL* m = Handle();
    TResultatMySQL r;
    if (mysql_real_query(m, Requete.data(), Requete.size()) != 0) Erreur();
    bool lu = false;
    for (;;) {
      TResultatC res(mysql_store_result(m));
      if (res) {
        LireResultat(res.get(), r);
        lu = true;
      } else if (mysql_field_count(m) != 0) {
        Erreur();
      }
      // The library answers 0 when another result follows, -1 when there is none and a positive
      // number on error. The loop has to go on to the end even if only the last rows matter,
      // because the handle takes no new request while results are waiting.
      const int suite = mysql_next_result(m);
      if (suite > 0) Erreur();
      if (suite < 0) break;
    }
    if (!lu) r = TResultatMySQL();
    return r;
  });
}

uint64_t TMySQLDatabase::Executer(const std::string& Requete, uint64_t* DernierId) {
  // Text that starts with neither word counts as a write, a "WITH ..." query included: it is
  // refused after a lost transaction and is not run again when the connection drops.
  const bool lecture = UpperCase(Trim(Requete)).starts_with("SELECT") || UpperCase(Trim(Requete)).starts_with("SHOW");
  if (!lecture) VerifierTransaction();
  return AvecReprise(lecture, [&] {
    MYSQL* m = Handle();
    if (mysql_real_query(m, Requete.data(), Requete.size()) != 0) Erreur();
    uint64_t compte = 0;
    for (;;) {
      TResultatC res(mysql_store_result(m));
      if (res) {
        compte = mysql_num_rows(res.get());
      } else if (mysql_field_count(m) != 0) {
        Erreur();
      } else {
        // Each statement overwrites the count and the id, so both must be read before
        // mysql_next_result moves on. For an UPDATE the server counts the rows it changed, not
        // those it matched: setting a value that is already there gives 0.
        compte = mysql_affected_rows(m);
        if (DernierId != nullptr) *DernierId = mysql_insert_id(m);
      }
      const int suite = mysql_next_result(m);
      if (suite > 0) Erreur();
      if (suite < 0) break;
    }
    return compte;
  });
}

void TMySQLDatabase::ExecuterLot(const std::string& Lot, size_t& Reussies,
                                 std::vector<std::optional<std::string>>& Valeurs) {
  TVerrou v(FSection);
  // Both outputs are reset before anything can raise, so a caller that catches a refused or failed
  // connection reads zero statements and not the figures of its previous batch.
  Reussies = 0;
  Valeurs.clear();
  VerifierTransaction();
  MYSQL* m = Handle();
  if (mysql_real_query(m, Lot.data(), Lot.size()) != 0) Erreur();
  for (;;) {
    TResultatC res(mysql_store_result(m));
    if (!res && mysql_field_count(m) != 0) Erreur();
    std::optional<std::string> valeur;
    if (res && mysql_num_fields(res.get()) > 0) {
      if (MYSQL_ROW ligne = mysql_fetch_row(res.get()); ligne != nullptr && ligne[0] != nullptr) {
        valeur = std::string(ligne[0], mysql_fetch_lengths(res.get())[0]);
      }
    }
    Valeurs.push_back(std::move(valeur));
    // The count goes up only after the statement's result was read without error, in step with
    // Valeurs. If the third of five statements fails, the caller finds Reussies at 2 and two
    // values, and the server has not run the last two.
    ++Reussies;
    const int suite = mysql_next_result(m);
    if (suite > 0) Erreur();
    if (suite < 0) break;
  }
}

bool TMySQLDatabase::SansEchappementBarreOblique() {
  TVerrou v(FSection);
  unsigned int etat = 0;
  // The flag is the one the server sent with its last answer, so no query is needed. Handle
  // connects first, as the mode is known only for an open session.
  mariadb_get_infov(Handle(), MARIADB_CONNECTION_SERVER_STATUS, &etat);
  return (etat & SERVER_STATUS_NO_BACKSLASH_ESCAPES) != 0;
}

uint64_t TMySQLDatabase::ExecuterPrepare(const std::string& Requete, const std::vector<Variant>& Parametres) {
  TVerrou v(FSection);
  // This must come before Handle, which would open a new session where the write would commit on
  // its own.
  VerifierTransaction();
  MYSQL* m = Handle();
  MYSQL_STMT* stmt = mysql_stmt_init(m);
  if (stmt == nullptr) Erreur();
  struct TFermer {
    MYSQL_STMT* s;
    ~TFermer() { mysql_stmt_close(s); }
  } fermer{stmt};
  auto erreur = [&]() {
    // Errors of a prepared statement are kept on the statement and not on the connection, so
    // Erreur cannot be used here.
    const EMySQLError e(mysql_stmt_error(stmt), mysql_stmt_errno(stmt));
    if (e.ConnexionPerdue()) Disconnect();
    LeverErreurMySQL(e.what(), e.Code());
  };
  if (mysql_stmt_prepare(stmt, Requete.data(), Requete.size()) != 0) erreur();
  const size_t nb = mysql_stmt_param_count(stmt);
  // The binds point into the vectors below, which get their full size now and must neither grow
  // nor go away before mysql_stmt_execute has read them.
  std::vector<MYSQL_BIND> liens(nb);
  std::vector<std::string> textes(nb);
  std::vector<int64_t> entiers(nb);
  std::vector<double> reels(nb);
  std::vector<MYSQL_TIME> dates(nb);
  std::vector<char> nuls(nb, 0);
  for (size_t i = 0; i < nb; ++i) {
    MYSQL_BIND& b = liens[i];
    std::memset(&b, 0, sizeof b);
    // The number of markers in the statement decides: one without a parameter is bound as NULL,
    // and surplus parameters are ignored.
    const Variant valeur = i < Parametres.size() ? Parametres[i] : Variant::Null();
    if (valeur.EstNull() || valeur.EstNonAssigne()) {
      b.buffer_type = MYSQL_TYPE_NULL;
    } else if (valeur.Est<bool>() || valeur.Est<int64_t>()) {
      entiers[i] = valeur.Est<bool>() ? (valeur.Lire<bool>() ? 1 : 0) : valeur.Lire<int64_t>();
      b.buffer_type = MYSQL_TYPE_LONGLONG;
      b.buffer = &entiers[i];
    } else if (valeur.Est<double>() || valeur.Est<Currency>()) {
      reels[i] = valeur.Est<double>() ? valeur.Lire<double>() : valeur.Lire<Currency>().EnDouble();
      b.buffer_type = MYSQL_TYPE_DOUBLE;
      b.buffer = &reels[i];
    } else if (valeur.Est<VarDate>()) {
      const TDateTime d = valeur.Lire<VarDate>().Valeur;
      int a = 0, mo = 0, j = 0, h = 0, mi = 0, s = 0, ms = 0;
      DecodeDate(d, a, mo, j);
      DecodeTime(d, h, mi, s, ms);
      MYSQL_TIME& t = dates[i];
      std::memset(&t, 0, sizeof t);
      t.year = static_cast<unsigned>(a);
      t.month = static_cast<unsigned>(mo);
      t.day = static_cast<unsigned>(j);
      t.hour = static_cast<unsigned>(h);
      t.minute = static_cast<unsigned>(mi);
      t.second = static_cast<unsigned>(s);
      // The milliseconds are not passed on, so 12:30:15.750 is sent as 12:30:15. A date without a
      // time goes as midnight.
      t.time_type = MYSQL_TIMESTAMP_DATETIME;
      b.buffer_type = MYSQL_TYPE_DATETIME;
      b.buffer = &t;
    } else {
      textes[i] = valeur.Lire<std::string>();
      b.buffer_type = MYSQL_TYPE_STRING;
      b.buffer = textes[i].data();
      b.buffer_length = textes[i].size();
    }
  }
  if (nb > 0 && mysql_stmt_bind_param(stmt, liens.data()) != 0) erreur();
  if (mysql_stmt_execute(stmt) != 0) erreur();
  return mysql_stmt_affected_rows(stmt);
}

std::string TMySQLDatabase::Echapper(const std::string& Texte) {
  TVerrou v(FSection);
  // In the worst case each byte becomes two, and the library adds a closing zero: the 6 bytes of
  // "O'Neil" get room for 13 and use 7. The handle is needed because the way of escaping depends
  // on the session's character set and backslash mode.
  std::string r(Texte.size() * 2 + 1, '\0');
  const unsigned long n = mysql_real_escape_string(Handle(), r.data(), Texte.data(), Texte.size());
  r.resize(n);
  return r;
}

std::string TMySQLDatabase::VersionServeur() {
  TVerrou v(FSection);
  const char* version = mysql_get_server_info(Handle());
  return version != nullptr ? version : "";
}

uint64_t TMySQLDatabase::IdConnexion() {
  TVerrou v(FSection);
  // Unlike the methods around it, this one does not go through Handle, so asking for the id never
  // opens a session. The id changes with each new connection.
  return FMySQL != nullptr ? mysql_thread_id(FMySQL) : 0;
}

}  // namespace kel
