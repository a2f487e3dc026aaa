/*
 * Copies the tables of an origin database into a Jet file, a MySQL server or a web service, first
 * creating the destination when asked. Transferer checks the settings, opens both bases, settles
 * the list of tables and passes them one by one to TransfererTable, which reads the origin in
 * slices. Rows then take one of two paths: bound values on a prepared statement for Jet tables
 * with a memo column, or SQL tuples gathered in a TEtatTable that Vider sends in batches. Refused
 * statements end in TraiterErreurEnvoi, which throws, records or retries according to the two
 * ignore flags. A stop request is a flag behind a mutex, looked at before each row is copied and
 * after each table.
 */
#include "data/transfer/TTransfertDonnees.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>

#include "data/KELBdd.h"
#include "data/KELFichierStruct.h"
#include "data/TKELTamponBloc.h"
#include "data/U_KELQuery.h"
#include <sqlite3.h>

#include "data/engines/KELAdoBdd.h"
#include "data/engines/KELFonctionsSQLite.h"
#include "data/engines/TKELMoteurJet.h"
#include "data/engines/TKELMoteurMySQL.h"
#include "data/engines/TLiteConnection.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/Utf8.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace fs = std::filesystem;

namespace {

bool MemeTexteTransfert(const std::string& A, const std::string& B) { return UpperCase(A) == UpperCase(B); }

bool ContientTexteTransfert(const TStringList& Liste, const std::string& Nom) {
  return std::any_of(Liste.begin(), Liste.end(), [&](const std::string& s) { return MemeTexteTransfert(s, Nom); });
}

// Names that differ only by case compare as equal here, and the stable sort leaves them in the
// order they came in.
void TrierSansCasse(TStringList& Liste) {
  std::stable_sort(Liste.begin(), Liste.end(),
                   [](const std::string& a, const std::string& b) { return UpperCase(a) < UpperCase(b); });
}

// The file name of a path up to its first ".".
std::string NomAvantPoint(const std::string& Chemin) {
  // Cuts at the first dot, not at the extension: "/x/D_TEST.OLD.MDB" gives "D_TEST". A name
  // without a dot is returned whole, because substr accepts npos as a length.
  const std::string nom = fs::path(Chemin).filename().string();
  return nom.substr(0, nom.find('.'));
}

bool EstMemo(TFieldType Type) { return Type == ftMemo || Type == ftWideMemo; }
bool EstTexteOuMemo(TFieldType Type) {
  return Type == ftString || Type == ftWideString || Type == ftFixedChar || EstMemo(Type);
}

// A schema name goes into DROP/CREATE DATABASE only when it cannot change what the statement does.
std::string NomSchemaSur(const std::string& Nom) {
  // The empty name needs its own test, since all_of is true on an empty range. Accented letters
  // are refused too: their bytes fall outside the ASCII ranges.
  const bool sur = !Nom.empty() && std::all_of(Nom.begin(), Nom.end(), [](unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
  if (!sur) throw TTransfertDonneesException(Format("Nom de base de données \"%s\" incorrect !", Nom));
  return "`" + Nom + "`";
}

std::string RemplacerTout(std::string Texte, const std::string& Ancien, const std::string& Nouveau) {
  // The search goes on after the inserted text, so a replacement that contains the searched text
  // is not met again: doubling "'" into "''" would otherwise never end. Ancien must not be empty,
  // as an empty text is found at every position.
  for (size_t p = Texte.find(Ancien); p != std::string::npos; p = Texte.find(Ancien, p + Nouveau.size()))
    Texte.replace(p, Ancien.size(), Nouveau);
  return Texte;
}

// The append of rows to a table of a Jet file: one prepared statement on the file's own connection, each
// value bound as it is stored (dates as the store's text), so that long texts need no SQL literal.
class TAjoutDirect {
public:
  // When the preparation fails, the exception leaves the constructor and the destructor does not
  // run; nothing is lost, because SQLite sets the statement to null on a failed prepare.
  TAjoutDirect(TLiteConnection& Connexion, const std::string& Requete) : FConnexion(Connexion), FDb(Connexion.Handle()) {
    if (sqlite3_prepare_v2(FDb, Requete.c_str(), -1, &FStmt, nullptr) != SQLITE_OK) Erreur();
  }
  // The rows posted are committed.
  ~TAjoutDirect() {
    // The statement is finalized before the commit, so that none is still in progress on the
    // connection when the transaction ends.
    sqlite3_finalize(FStmt);
    // An exception must not leave a destructor, which may be running while another one unwinds the
    // stack; a failed commit is therefore only logged.
    try {
      FConnexion.ValiderTransaction();
    } catch (const std::exception& e) {
      KELLog::Signaler(e.what());
    }
  }
  // The statement has a single owner: a copy would finalize it a second time.
  TAjoutDirect(const TAjoutDirect&) = delete;
  TAjoutDirect& operator=(const TAjoutDirect&) = delete;

  // Must come before the Lier calls of each row. SQLite refuses to bind on a statement still being
  // stepped, and a reset alone keeps the old bindings, so a value left unbound would carry over
  // from the previous row.
  void Effacer() {
    sqlite3_reset(FStmt);
    sqlite3_clear_bindings(FStmt);
  }
  // Position counts from 1, as SQLite does. Each kind of value goes to the matching bind call, and
  // whatever matches none of them is stored as NULL.
  void Lier(int Position, const Variant& Valeur) {
    int rc = SQLITE_OK;
    const auto& v = Valeur.Valeur();
    if (const auto* b = std::get_if<bool>(&v)) rc = sqlite3_bind_int(FStmt, Position, *b ? 1 : 0);
    else if (const auto* i = std::get_if<int64_t>(&v)) rc = sqlite3_bind_int64(FStmt, Position, *i);
    else if (const auto* d = std::get_if<double>(&v)) rc = sqlite3_bind_double(FStmt, Position, *d);
    else if (const auto* c = std::get_if<Currency>(&v)) rc = sqlite3_bind_double(FStmt, Position, c->EnDouble());
    else if (const auto* dt = std::get_if<VarDate>(&v)) {
      const std::string texte = KELFonctionsSQLite::EcrireDateHeure(dt->Valeur);
      // SQLITE_TRANSIENT makes SQLite take its own copy, needed because texte is gone at the end
      // of this block, well before Poster runs the statement.
      rc = sqlite3_bind_text(FStmt, Position, texte.data(), static_cast<int>(texte.size()), SQLITE_TRANSIENT);
    } else if (const auto* s = std::get_if<std::string>(&v))
      rc = sqlite3_bind_text(FStmt, Position, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
    else rc = sqlite3_bind_null(FStmt, Position);
    if (rc != SQLITE_OK) Erreur();
  }
  // The rows go to the file in transactions of NbParTransaction rows (a refused row leaves the others).
  void Poster() {
    // The transaction is opened by the first row that needs it, so after each commit the next row
    // opens a new one.
    if (!FConnexion.TransactionOuverte()) FConnexion.OuvrirTransaction();
    // An INSERT returns no rows, so SQLITE_DONE is the only result that means the row was stored.
    const int rc = sqlite3_step(FStmt);
    if (rc != SQLITE_DONE) Erreur();
    sqlite3_reset(FStmt);
    // The count rises only for rows stored, and before the test: the commits fall after rows 200,
    // 400 and so on, and the destructor commits the remainder.
    if (++FNbPostes % NbParTransaction == 0) FConnexion.ValiderTransaction();
  }
  static constexpr int NbParTransaction = 200;

private:
  [[noreturn]] void Erreur() {
    // The message is copied first, since the text SQLite returns belongs to the connection and
    // later calls may replace it. The reset also accepts the null statement of a failed
    // preparation.
    const std::string message = sqlite3_errmsg(FDb);
    sqlite3_reset(FStmt);
    throw ESQLiteError(message, sqlite3_errcode(FDb));
  }
  // Held by reference: the connection must outlive this object, whose destructor still commits on
  // it.
  TLiteConnection& FConnexion;
  sqlite3* FDb;
  sqlite3_stmt* FStmt = nullptr;
  int FNbPostes = 0;
};

// The rows of an origin table read a slice at a time, so that a large table is never held whole in memory: the
// slices follow the primary key, each starting after the last key read when the key is one integer column
// (so that no slice makes the store skip the rows before it), else at its position; a table without key is
// read in the store's own order, which an unchanged table keeps.
class TLectureParTranches {
public:
  static constexpr int32_t TailleTranche = 5000;

  TLectureParTranches(TKELDataBase& Base, const std::string& Colonnes, const std::string& Table)
      : FBase(Base), FTable(Table), FColonnes(Colonnes) {
    // The key columns come as one text separated by ";": "A;B" gives " ORDER BY [A], [B]". An
    // empty piece is skipped, so a table without key gets no ORDER BY.
    const TStringList cles = dal::Decouper(Base.ObtenirChampsClePrimaire(Table), ";");
    for (const std::string& cle : cles)
      if (!cle.empty()) FOrdre += (FOrdre.empty() ? " ORDER BY " : ", ") + Format("[%s]", cle);
    // Only a single integer key can serve as the starting point of a slice: it is kept in an
    // int64_t and written into the next query as a plain number. For other keys FCle stays empty
    // and the slices go by position.
    if (cles.size() == 1) {
      TFieldType type = ftUnknown;
      int32_t taille = 0;
      if (Base.RenseignerInfosChamp(Table, cles[0], type, taille) &&
          (type == ftAutoInc || type == ftInteger || type == ftSmallint || type == ftLargeint || type == ftWord))
        FCle = cles[0];
    }
    Charger();
  }
  // The reference, and the fields taken from it, hold only until the next call to Next, which may
  // replace the query by that of the following slice.
  TKELQuery& Jeu() { return *FJeu; }
  bool Eof() const { return FJeu->Eof(); }
  void Next() {
    // The key is noted before the move, because once the slice is at its end its last row can no
    // longer be read.
    if (FChampCle != nullptr) FDerniereCle = FChampCle->AsLargeInt();
    FJeu->Next();
    // A full slice may have a successor, a short one cannot. 12,000 rows take slices of 5,000,
    // 5,000 and 2,000; exactly 10,000 rows take a third query that returns nothing and leaves Eof
    // true.
    if (FJeu->Eof() && FNbLus == TailleTranche) Charger();
  }

private:
  void Charger() {
    // FChampCle points into the query being released, so both are dropped together. Releasing it
    // first also means that two slices are not held at once.
    FJeu.reset();
    FChampCle = nullptr;
    // The first slice has no last key yet, hence the test on FNbLus, and starts at offset 0. If it
    // ends on key 7300, the next one asks for keys above 7300 with a limit of 5,000; without a
    // usable key it asks for offset 5,000 instead.
    const std::string requete =
        !FCle.empty() && FNbLus > 0
            ? Format("SELECT %s FROM [%s] WHERE [%s] > %lld%s LIMIT %d", FColonnes, FTable, FCle,
                     static_cast<long long>(FDerniereCle), FOrdre, static_cast<int>(TailleTranche))
            : Format("SELECT %s FROM [%s]%s LIMIT %d OFFSET %lld", FColonnes, FTable, FOrdre,
                     static_cast<int>(TailleTranche), static_cast<long long>(FDebut));
    FJeu = KELBdd::CreerRequete(FBase, requete, false);
    FJeu->SetIgnorerTrimRight(true);
    FJeu->Open();
    FNbLus = FJeu->RecordCount();
    // The position is kept up even when the slices follow the key, so that giving up the key below
    // goes on from the right row.
    FDebut += FNbLus;
    if (!FCle.empty()) {
      FChampCle = FJeu->FindField(FCle);
      // Without its key column the next slices go by position.
      if (FChampCle == nullptr) FCle.clear();
    }
  }

  TKELDataBase& FBase;
  std::string FTable, FColonnes, FOrdre, FCle;
  int64_t FDebut = 0;
  int64_t FDerniereCle = 0;
  int32_t FNbLus = 0;
  TField* FChampCle = nullptr;
  std::unique_ptr<TKELQuery> FJeu;
};

}  // namespace

// The message is logged as the exception is built, so the places that throw it do not log it
// themselves. A blank message is not logged.
TTransfertDonneesException::TTransfertDonneesException(const std::string& Msg) : Exception(Msg) {
  if (!Trim(Msg).empty()) KELLog::Signaler(Msg);
}

// ---- TBase ------------------------------------------------------------------------------------------------

TBase::TBase(const std::string& SourceBase, const std::string& NomBaseDeDonnees, const std::string& Util,
             const std::string& MdpBase)
    : Utilisateur(Util), Mdp(MdpBase), FKELDataBase(std::make_unique<TKELDataBase>()) {
  // The order matters: a .MDB path first gives the base its file name, then an explicit name
  // replaces it. An empty one leaves the derived name in place.
  SetSource(SourceBase);
  SetNomBase(NomBaseDeDonnees);
}

TBase::~TBase() = default;

void TBase::SetSource(const std::string& Valeur) {
  FSource = Valeur;
  // The extension is compared in capitals, so "D_TEST.mdb" also names the base "D_TEST". With any
  // other source the current name is kept.
  if (UpperCase(fs::path(Valeur).extension().string()) == ".MDB") SetNomBase(NomAvantPoint(Valeur));
}

void TBase::SetNomBase(const std::string& Valeur) {
  // An empty value is ignored: a name can be replaced by another but not cleared through this
  // method.
  if (!Valeur.empty()) FNomBase = Valeur;
}

void TBase::ParametresBaseJet(const std::string& CheminBase, const std::string& NomBaseDeDonnees,
                              const std::string& MdpBase) {
  SetSource(CheminBase);
  // Unlike SetSource, this takes the name from the file whatever its extension, as soon as the
  // given name is blank.
  SetNomBase(Trim(NomBaseDeDonnees).empty() ? NomAvantPoint(CheminBase) : NomBaseDeDonnees);
  Mdp = MdpBase;
}

void TBase::ParametresBaseMySQL(const std::string& AdresseIP, const std::string& NomBaseDeDonnees,
                                const std::string& Util, const std::string& MdpBase) {
  SetSource(AdresseIP);
  SetNomBase(NomBaseDeDonnees);
  Utilisateur = Util;
  Mdp = MdpBase;
}

// Utilisateur and Mdp keep the values they had.
void TBase::ParametresBaseWebService(const std::string& Url, const std::string& NomBaseDeDonnees) {
  SetSource(Url);
  SetNomBase(NomBaseDeDonnees);
}

// ---- Working state of one table ----------------------------------------------------------------------------

struct TTransfertDonnees::TEtatTable {
  std::string Table;
  // Rows waiting to be sent, each already written as "(v1,v2,...)". Vider empties the list; rows
  // appended directly to a Jet file do not go through it.
  TStringList Tuples;
  // NbLot counts the rows since the last sending and decides when the next one is due; NbEnreg
  // below counts those of the whole table, for the message logged on a failure.
  int32_t NbLot = 0;
  int32_t NbEnreg = 0;
  std::string TexteCreation;
  // The creation that drops the table first: what a refused first batch is sent again after, so that the
  // rows the server applied before refusing one are not met again as doubles.
  std::string TexteRecreation;
  // The text "INSERT INTO t (c1,c2) VALUES ", put before a batch of tuples as well as before a
  // single tuple sent again.
  std::string EnteteInsert;
  // Until this is set, TexteCreation goes in front of the batch, so that the table is created by
  // the same request as its first rows.
  bool CreationEnvoyee = false;
  // The rows of the table the server holds from this transfer (known while errors are ignored).
  int64_t NbLignesServeur = 0;
  // What the destination's open write block holds.
  size_t NbInstructionsBloc = 0;
  size_t NbCaracteresBloc = 0;
};

// ---- TTransfertDonnees ----------------------------------------------------------------------------------

TTransfertDonnees::TTransfertDonnees(const std::string& RepertoireBase, bool CreerBaseDest, bool EcraserBaseDest)
    : EcraserBaseExistante(EcraserBaseDest),
      CreerBaseDestination(CreerBaseDest),
      FBaseOrigine(std::make_unique<TBase>("BASE_ORIGINE")),
      FBaseDestination(std::make_unique<TBase>("BASE_DESTINATION")) {
  // With an error code is_directory does not throw, so a path that cannot be examined gets the
  // same message as a missing one.
  std::error_code ec;
  if (RepertoireBase.empty() || !fs::is_directory(RepertoireBase, ec))
    throw TTransfertDonneesException(Format("Répertoire \"%s\" n'existe pas !", RepertoireBase));
  FRepBase = RepertoireBase;
  // File names are later appended directly to FRepBase, which must therefore end with a slash:
  // "/data/modeles" becomes "/data/modeles/".
  if (FRepBase.back() != '/') FRepBase += '/';
}

TTransfertDonnees::TTransfertDonnees(std::unique_ptr<TBase> BaseOrigine, std::unique_ptr<TBase> BaseDestination,
                                     const std::string& RepertoireBase, bool CreerBaseDest, bool EcraserBaseDest)
    : TTransfertDonnees(RepertoireBase, CreerBaseDest, EcraserBaseDest) {
  // Takes ownership of both bases in place of the default ones the delegated constructor made.
  // Neither may be null when Transferer is called, as it dereferences them at once.
  FBaseOrigine = std::move(BaseOrigine);
  FBaseDestination = std::move(BaseDestination);
}

TTransfertDonnees::TTransfertDonnees(const std::string& CheminBaseOrigine, const std::string& CheminBaseDestination,
                                     const std::string& RepertoireBase, bool CreerBaseDest, bool EcraserBaseDest)
    : TTransfertDonnees(RepertoireBase, CreerBaseDest, EcraserBaseDest) {
  FBaseOrigine->SetSource(CheminBaseOrigine);
  FBaseDestination->SetSource(CheminBaseDestination);
}

TTransfertDonnees::~TTransfertDonnees() = default;

std::string TTransfertDonnees::CheminBaseOrigine() const {
  if (!FBaseOrigine) throw TTransfertDonneesException("La base d'origine n'a pas été définie !");
  return FBaseOrigine->Source();
}

std::string TTransfertDonnees::CheminBaseDestination() const {
  if (!FBaseDestination) throw TTransfertDonneesException("La base de destination n'a pas été définie !");
  return FBaseDestination->Source();
}

bool TTransfertDonnees::TraitementStoppe() const {
  // The lock lets StopperTraitement be called from another thread while Transferer is running.
  std::lock_guard<std::mutex> verrou(FSectionStop);
  return FTraitementStoppe;
}

void TTransfertDonnees::StopperTraitement() {
  std::lock_guard<std::mutex> verrou(FSectionStop);
  FTraitementStoppe = true;
}

bool TTransfertDonnees::DestinationJet() const {
  const TKELDAL* m = FBaseDestination->KELDataBase().Moteur();
  // There is no engine before ConnecterBase has run, and the answer is then false.
  return m != nullptr && m->NomMoteur() == "Jet";
}

bool TTransfertDonnees::DestinationMySQL() const {
  const TKELDAL* m = FBaseDestination->KELDataBase().Moteur();
  return m != nullptr && m->NomMoteur() == "MySQL";
}

bool TTransfertDonnees::DestinationWebService() const {
  return dynamic_cast<const IKELMoteurWebService*>(FBaseDestination->KELDataBase().Moteur()) != nullptr;
}

bool TTransfertDonnees::DestinationTypeMySQL() const {
  if (DestinationMySQL()) return true;
  // The cast of a null engine gives null, so a base without engine answers false here too. For a
  // web service the answer comes from the service itself.
  const auto* ws = dynamic_cast<const IKELMoteurWebService*>(FBaseDestination->KELDataBase().Moteur());
  return ws != nullptr && ws->GetBaseMySQL();
}

void TTransfertDonnees::ConnecterBase(TBase& Base, bool Connecter) {
  TKELDataBase& db = Base.KELDataBase();
  const TTypeMoteurKEL type = TKELDataBase::ObtenirTypeMoteur(Base.Source());
  // Whatever was open is closed before CreerMoteur sets up the engine for the current source.
  db.SetConnected(false);
  switch (type.Genre()) {
    case gmJet: db.CreerMoteur(type, Base.Source(), Base.Mdp); break;
    case gmMySQL: db.CreerMoteur(type, Base.Source(), Base.Mdp, Base.NomBase(), "", Base.Utilisateur); break;
    case gmWebService: {
      db.CreerMoteur(type, Base.Source(), "", Base.NomBase());
      // The transport the firm's service speaks, which the address alone does not tell.
      TConfigurationMoteur transport;
      transport.TypeService = Base.TypeService;
      db.Moteur()->Configurer(transport);
      if (auto* t = dynamic_cast<IKELTimeOutWebService*>(db.Moteur())) t->SetTimeOut(tmLong);
      break;
    }
    default:
      throw TTransfertDonneesException(
          Format("Moteur de base de données non géré pour le transfert [%s]", Base.Source()));
  }
  // The structure folder and file name are set before the connection opens. Without an explicit
  // file, a base named "D_TEST" uses "DB_D_TEST.STRUCT".
  db.SetRepertoireStructure(FRepBase);
  db.SetNomFichierStruct(Base.NomFichierStruct.empty() ? Format("DB_%s.STRUCT", Base.NomBase())
                                                       : Base.NomFichierStruct);
  // With Connecter false the engine is ready but closed, which CreerDestination needs: the file or
  // schema it is about to make may not exist yet.
  db.SetConnected(Connecter);
}

void TTransfertDonnees::CreerDestination() {
  KELLog::Ecrire("TTransfertDonnees.Transferer", "Création de la base de destination...");
  TBase& dest = *FBaseDestination;
  // The folder first, so that a new Jet path is seen as a file by the engine choice.
  if (UpperCase(dest.Source()).rfind("HTTP", 0) != 0) {
    const fs::path dossier = fs::path(dest.Source()).parent_path();
    std::error_code ec;
    // A failure is not reported here: for a Jet file the copy of the model below then fails and
    // gives both paths. A plain server address has no parent path, so no folder is made for it.
    if (!dossier.empty()) fs::create_directories(dossier, ec);
  }
  // A remote destination tells whether its server is a MySQL one only once connected: the service serves the
  // databases it knows, and the creation below goes through that session.
  ConnecterBase(dest, TKELDataBase::ObtenirTypeMoteur(dest.Source()).Genre() == gmWebService);
  TKELDataBase& db = dest.KELDataBase();
  const bool jet = DestinationJet();
  const bool typeMySQL = !jet && DestinationTypeMySQL();
  // Checked before anything is dropped.
  const std::string schema = typeMySQL ? NomSchemaSur(dest.NomBase()) : std::string();
  // Gathers the DROP and the CREATE, sent together further down: with overwriting, "DROP DATABASE
  // IF EXISTS `D_X`;CREATE DATABASE IF NOT EXISTS `D_X` CHARACTER SET latin1;".
  std::string requete;
  try {
    if (EcraserBaseExistante) {
      if (jet) {
        std::error_code ec;
        fs::remove(dest.Source(), ec);
      } else if (typeMySQL) {
        requete = Format("DROP DATABASE IF EXISTS %s;", schema);
      } else {
        throw TTransfertDonneesException(Format("Suppression d'une base de données non géré pour ce type de moteur [%s]",
                                                TTypeMoteurKEL::DeGenre(TKELDataBase::ObtenirTypeMoteur(dest.Source()).Genre()).NomClasse()));
      }
    }
    if (jet) {
      const std::string nomFichier = fs::path(dest.Source()).filename().string();
      if (UpperCase(nomFichier).rfind("C_", 0) == 0)
        throw TTransfertDonneesException("Les bases communes ne peuvent pas être transférées !");
      std::string modele = nomFichier;
      // Such bases share one model, named by the first six characters of the file:
      // "D_PAIE2024.MDB" is copied from "D_PAIE.MDB". Otherwise the model has the same file name
      // as the destination.
      if (UpperCase(dest.Source()).find("D_PAIE") != std::string::npos) modele = nomFichier.substr(0, 6) + ".MDB";
      const std::string cheminModele = FRepBase + modele;
      std::error_code ec;
      // copy_options::none refuses to replace a file, so a destination still present, because
      // overwriting was not asked or the removal failed, ends in this exception.
      if (!fs::copy_file(cheminModele, dest.Source(), fs::copy_options::none, ec) || ec) {
        throw TTransfertDonneesException(
            Format("Impossible de copier la base de données dans le répertoire \"%s\" !",
                   fs::path(dest.Source()).parent_path().string()) +
            "\r\n" + Format("Source: %s", cheminModele) + "\r\n" + Format("Destination: %s", dest.Source()));
      }
    } else if (typeMySQL) {
      requete += Format("CREATE DATABASE IF NOT EXISTS %s CHARACTER SET latin1;", schema);
    } else {
      throw TTransfertDonneesException(Format("Création d'une base de données non géré pour ce type de moteur [%s]",
                                              TTypeMoteurKEL::DeGenre(TKELDataBase::ObtenirTypeMoteur(dest.Source()).Genre()).NomClasse()));
    }
    if (!jet) db.Executer(requete);
  } catch (...) {
    // What a failed creation leaves behind is removed only in overwrite mode; otherwise the base
    // found there may have existed before the call and is left alone.
    if (EcraserBaseExistante) {
      try {
        if (jet) {
          std::error_code ec;
          fs::remove(dest.Source(), ec);
        } else if (typeMySQL) {
          db.Executer("DROP DATABASE IF EXISTS " + schema);
        }
      } catch (const std::exception& e) {
        KELLog::Signaler(e.what());
      }
    }
    // Rethrows the failure of the creation itself; an error met while cleaning up was only logged.
    throw;
  }
  db.SetConnected(true);
}

void TTransfertDonnees::Transferer() {
  TBase& origine = *FBaseOrigine;
  TBase& dest = *FBaseDestination;
  if (origine.NomBase().empty())
    throw TTransfertDonneesException("Nom de la base de données d'origine n'a pas été renseigné !");
  if (dest.NomBase().empty())
    throw TTransfertDonneesException("Nom de la base de données de destination n'a pas été renseigné !");
  if (TKELDataBase::ObtenirTypeMoteur(origine.Source()).Genre() == gmJet && !fs::exists(origine.Source()))
    throw TTransfertDonneesException(Format("Chemin de base de données \"%s\" non trouvé !", origine.Source()));
  // Both parts must match: two schemas with different names on the same server are a valid
  // transfer.
  if (origine.Source() == dest.Source() && origine.NomBase() == dest.NomBase())
    throw TTransfertDonneesException("Base d'origine et destination sont les mêmes !");
  // Compared without case, and before either base is touched, so that a contradictory setting
  // changes nothing.
  for (const std::string& t : ListeTablesATransferer)
    if (ContientTexteTransfert(ListeTablesAIgnorer, t))
      throw TTransfertDonneesException(
          Format("Table \"%s\" existe dans la liste des tables à transférer et à ignorer !", t));

  KELLog::Ecrire("TTransfertDonnees.Transferer", "Début du transfert des données...");
  FListeAvertissements.clear();

  if (CreerBaseDestination) CreerDestination();
  else ConnecterBase(dest, true);
  const bool destinationCreee = CreerBaseDestination;

  bool structureLue = false;
  // Runs on every way out once it is built: normal end, stop or exception. SurFinTransfert is
  // called only if the structure file was read, and the origin is disconnected in all cases.
  // Errors are logged, since a destructor must not throw.
  struct TFin {
    TTransfertDonnees& T;
    bool& StructureLue;
    ~TFin() {
      if (StructureLue && T.SurFinTransfert) {
        try {
          T.SurFinTransfert();
        } catch (const std::exception& e) {
          KELLog::Signaler(e.what());
        }
      }
      try {
        T.FBaseOrigine->KELDataBase().SetConnected(false);
      } catch (const std::exception& e) {
        KELLog::Signaler(e.what());
      }
    }
  };
  ConnecterBase(origine, true);
  TFin fin{*this, structureLue};

  TKELDataBase& dbOrigine = origine.KELDataBase();
  TStringList tablesOrigine;
  bool origineStruct = dbOrigine.Moteur()->NomMoteur() == "Jet";
  if (auto* ws = dynamic_cast<IKELMoteurWebService*>(dbOrigine.Moteur())) origineStruct = !ws->GetBaseMySQL();
  dbOrigine.GetTableNames(tablesOrigine, origineStruct);
  TrierSansCasse(tablesOrigine);
  KELLog::Ecrire("TTransfertDonnees.Transferer", Format("Nb tables origine: %d", static_cast<int>(tablesOrigine.size())));

  const bool jet = DestinationJet();
  TStringList tables;
  dest.KELDataBase().GetTableNames(tables, true);
  if (!jet) TrierSansCasse(tables);
  // Without a list, the destination's tables are taken less those to ignore. With one, Jet keeps
  // only the tables it already has, because none is created there, while the others take the list
  // as given. For tables A, B, C and a list "b", "X", Jet gives B and the others give b and X.
  if (ListeTablesATransferer.empty()) {
    std::erase_if(tables, [&](const std::string& t) { return ContientTexteTransfert(ListeTablesAIgnorer, t); });
  } else if (jet) {
    std::erase_if(tables, [&](const std::string& t) { return !ContientTexteTransfert(ListeTablesATransferer, t); });
  } else {
    tables = ListeTablesATransferer;
    TrierSansCasse(tables);
  }
  KELLog::Ecrire("TTransfertDonnees.Transferer", Format("Nb tables destination: %d", static_cast<int>(tables.size())));

  const TStringList lignesStruct =
      KELFichierStruct::LireLignesFichier(FRepBase + dbOrigine.NomFichierStruct());
  if (lignesStruct.empty()) throw TTransfertDonneesException("Aucun fichier de structure n'a été trouvé !");
  structureLue = true;
  // Read once for every table's statements; a file that cannot be read is left to fail at the first table,
  // as it always has.
  std::optional<TContenuStruct> contenuStruct(std::in_place);
  try {
    KELFichierStruct::Lire(lignesStruct, *contenuStruct);
  } catch (const std::exception&) {
    contenuStruct.reset();
  }

  // Announces the number of tables before the first one, so that the caller can scale its
  // progress.
  if (SurNouvelleBase)
    SurNouvelleBase(static_cast<int32_t>(tables.size()),
                    dbOrigine.Moteur()->NomMoteur() == "Jet" ? origine.NomBase() : LowerCase(origine.NomBase()));
  for (const std::string& t : tables) {
    // A null ContenuStruct makes TransfererTable build its statements from the raw lines. The last
    // argument is true only for a Jet file just copied from its model, whose own rows have to go.
    TransfererTable(t, tablesOrigine, lignesStruct, contenuStruct ? &*contenuStruct : nullptr, destinationCreee && jet);
    if (TraitementStoppe()) return;
  }
  dest.KELDataBase().SetConnected(false);
}

void TTransfertDonnees::TransfererTable(const std::string& Table, const TStringList& TablesOrigine,
                                        const TStringList& LignesStruct, const TContenuStruct* ContenuStruct,
                                        bool DestinationCreee) {
  KELLog::Ecrire("TTransfertDonnees.Transferer", Format("Transfert de la table : %s", Table));
  // Both callbacks come before the test on the origin: a table the origin lacks still counts as
  // one step, in line with the total given to SurNouvelleBase.
  if (SurChangementTable) SurChangementTable(Table);
  if (SurTableSuivante) SurTableSuivante();
  if (!ContientTexteTransfert(TablesOrigine, Table)) return;

  TKELDataBase& dbDest = FBaseDestination->KELDataBase();
  TKELDataBase& dbOrigine = FBaseOrigine->KELDataBase();
  TKELDAL& moteurDest = *dbDest.Moteur();
  const bool jet = DestinationJet();
  const bool mysql = DestinationMySQL();
  const bool webService = DestinationWebService();

  if (DestinationCreee) {
    // The copied model may hold rows of its own, which would mix with those of the origin.
    moteurDest.EnvoyerRequete(Format("DELETE * FROM [%s]", Table));
    moteurDest.Rafraichir();
  }
  TEtatTable etat;
  etat.Table = Table;
  if (!jet) {
    auto generer = [&](bool Recreer) {
      return ContenuStruct != nullptr
                 ? GenererScriptStructureMySQL(*ContenuStruct, FBaseDestination->NomBase(), Recreer, Table, "")
                 : GenererScriptStructureMySQL(LignesStruct, FBaseDestination->NomBase(), Recreer, Table, "");
    };
    // When the base is being overwritten the plain creation is enough; otherwise the script drops
    // the table first.
    const TStringList script = generer(!EcraserBaseExistante);
    for (size_t i = 0; i < script.size(); ++i) etat.TexteCreation += (i == 0 ? "" : "\n") + script[i];
    // The second script serves only to resume after a refused first batch, which happens only when
    // errors may be ignored. Vider takes an empty text as meaning there is none.
    if (IgnorerErreurs || IgnorerErreursDoublons) {
      const TStringList recreation = generer(true);
      for (size_t i = 0; i < recreation.size(); ++i)
        etat.TexteRecreation += (i == 0 ? "" : "\n") + recreation[i];
    }
  }

  // The origin's columns as they are stored, the work columns left out.
  std::unique_ptr<TLectureParTranches> lecture;
  int32_t nbEnreg = 0;
  try {
    // Read only for its column names; the rows come later through TLectureParTranches with the
    // list built here, from which names starting with "TMP_" in any case are missing.
    auto premier = KELBdd::CreerRequete(dbOrigine, Format("SELECT TOP 1 * FROM [%s]", Table), true);
    std::string colonnes;
    for (int i = 0; i < premier->FieldCount(); ++i) {
      const std::string nom = premier->Fields()[i]->FieldName();
      if (nom.size() >= 4 && UpperCase(nom).rfind("TMP_", 0) == 0) continue;
      colonnes += (colonnes.empty() ? "" : ", ") + Format("[%s]", nom);
    }
    if (premier->FieldCount() > TKELTable::NbChampsMax)
      throw TTransfertDonneesException(Format("La table \"%s\" comporte plus de 1024 colonnes !", Table));
    premier.reset();
    auto compte = KELBdd::CreerRequete(dbOrigine, Format("SELECT COUNT(*) FROM [%s]", Table), true);
    nbEnreg = compte->Fields()[0]->AsInteger();
    compte.reset();
    lecture = std::make_unique<TLectureParTranches>(dbOrigine, colonnes, Table);
  } catch (const TTransfertDonneesException&) {
    throw;
  } catch (const std::exception&) {
    FListeTablesNonTransferer.push_back(Table);
    return;
  }
  if (SurNouvelleTable) SurNouvelleTable(nbEnreg);
  KELLog::Ecrire("TTransfertDonnees.Transferer", Format("Nb enreg table origine : %d", nbEnreg));

  // An empty table still has to exist on the destination. Its creation is sent alone, since there
  // will be no first batch to carry it.
  if (lecture->Eof()) {
    if (!jet) {
      try {
        moteurDest.EnvoyerRequete(etat.TexteCreation);
      } catch (const std::exception& e) {
        throw TTransfertDonneesException(Format("%s - %s", Table, e.what()));
      }
    }
    return;
  }

  // Appended to the creation, so that it travels in front of the first INSERT: MySQL then leaves
  // the non-unique indexes of a MyISAM table aside until ENABLE KEYS rebuilds them. The script
  // that makes the table again needs it too, as the new table starts with its keys enabled.
  if (mysql) {
    etat.TexteCreation += Format("ALTER TABLE `%s` DISABLE KEYS;", Table);
    if (!etat.TexteRecreation.empty()) etat.TexteRecreation += Format("ALTER TABLE `%s` DISABLE KEYS;", Table);
  }
  bool ajoutDirect = false;
  if (jet)
    for (int i = 0; i < lecture->Jeu().FieldCount(); ++i)
      ajoutDirect = ajoutDirect || EstMemo(lecture->Jeu().Fields()[i]->DataType());

  // One flag per origin column, true when the column is copied. Each slice selects the same
  // columns in the same order, so the indexes stay valid from one slice to the next.
  std::vector<bool> copie(static_cast<size_t>(lecture->Jeu().FieldCount()), false);
  // Declared before ajout on purpose: locals are destroyed in reverse order, so the append
  // finishes and commits while its connection still exists.
  std::unique_ptr<TADOConnection> connexion;
  std::unique_ptr<TAjoutDirect> ajout;
  // Gives the origin column of each parameter. If columns 0 and 2 of three are copied, it holds 0
  // and 2 for the parameters ":P0,:P1", which SQLite numbers 1 and 2.
  std::vector<int> colonnesAjout;
  // A block may hold its statements until it closes, so a refusal would come too late to be tied
  // to its rows. When errors are to be ignored, each batch is therefore sent outside a block.
  const bool blocAutorise = !IgnorerErreurs && !IgnorerErreursDoublons && Table != "DESTINATAIRE_NOTE";

  // A stop keeps what was handed to the engine; a failure leaving the table undoes its open block.
  struct TFinTable {
    TKELDataBase& Dest;
    // Cleared once the rows are through, so that the normal end closes the block itself and can
    // report an error, which this destructor could only log.
    bool Actif = true;
    // Compared again in the destructor: a higher number then means that the table is being left by
    // an exception, not by a return.
    int Exceptions = std::uncaught_exceptions();
    ~TFinTable() {
      if (Actif && Dest.Moteur() != nullptr && Dest.Moteur()->BlocTransactionnelActif()) {
        try {
          if (std::uncaught_exceptions() > Exceptions) Dest.AnnulerBlocTransactionnel();
          else Dest.FinBlocTransactionnel();
        } catch (const std::exception& e) {
          KELLog::Signaler(e.what());
        }
      }
    }
  } finTable{dbDest};

  try {
    bool premier = true;
    while (!lecture->Eof()) {
      // Fetched again for each row, since lecture->Next may have replaced the query.
      TKELQuery* origine = &lecture->Jeu();
      if (premier) {
        premier = false;
        // A previous table appended directly has left the destination disconnected, so it is
        // opened again before its structure is consulted.
        dbDest.SetConnected(true);
        for (int i = 0; i < origine->FieldCount(); ++i)
          copie[static_cast<size_t>(i)] = dbDest.StructureChampExiste(origine->Fields()[i]->FieldName(), Table);
        if (!ajoutDirect) {
          std::string entete = Format("INSERT INTO %s (", moteurDest.NomTableMotReserve(Table));
          bool une = false;
          for (int i = 0; i < origine->FieldCount(); ++i) {
            if (!copie[static_cast<size_t>(i)]) continue;
            entete += (une ? "," : "") + moteurDest.NomChampMotReserve(origine->Fields()[i]->FieldName());
            une = true;
          }
          etat.EnteteInsert = entete + ") VALUES ";
        } else {
          auto* moteurJet = dynamic_cast<TKELMoteurJet*>(&moteurDest);
          // Source and password are copied before the engine is disconnected; the file is then
          // written through connexion alone.
          const std::string source = moteurJet->Source();
          const std::string mdp = moteurJet->MotDePasse();
          dbDest.SetConnected(false);
          connexion = std::make_unique<TADOConnection>(Format(
              "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%s;Jet OLEDB:Database Password=%s", source, mdp));
          connexion->Open();
          // The columns the destination table really has.
          TADOQuery colonnesDest(*connexion);
          // The table name stands inside a quoted SQL text, hence the doubled quotes: "L'ETAT" is
          // written 'L''ETAT'.
          colonnesDest.SetSQL(Format("SELECT name FROM pragma_table_info('%s')", RemplacerTout(Table, "'", "''")));
          colonnesDest.Open();
          TStringList nomsDest;
          for (colonnesDest.First(); !colonnesDest.Eof(); colonnesDest.Next())
            if (const auto* n = std::get_if<std::string>(&colonnesDest.Valeur(0).Valeur())) nomsDest.push_back(*n);
          std::string noms, parametres;
          for (int i = 0; i < origine->FieldCount(); ++i) {
            if (!copie[static_cast<size_t>(i)]) continue;
            const std::string nom = origine->Fields()[i]->FieldName();
            const bool trouve = ContientTexteTransfert(nomsDest, nom);
            if (!trouve) {
              // The structure knows this column but the file does not: naming it in the INSERT
              // would make the whole statement fail to prepare.
              copie[static_cast<size_t>(i)] = false;
              continue;
            }
            noms += (noms.empty() ? "" : ",") + Format("[%s]", nom);
            parametres += (parametres.empty() ? "" : ",") + Format(":P%d", static_cast<int>(colonnesAjout.size()));
            colonnesAjout.push_back(i);
          }
          ajout = std::make_unique<TAjoutDirect>(connexion->Lite(),
                                                 Format("INSERT INTO [%s] (%s) VALUES (%s)", Table, noms, parametres));
        }
      }
      if (TraitementStoppe()) {
        // The keys of a MyISAM table are not left disabled; what was already handed to the engine is sent
        // when the write block closes.
        if (mysql && etat.CreationEnvoyee) EnvoyerInstruction(etat, Format("ALTER TABLE `%s` ENABLE KEYS;", Table));
        // Tuples not yet passed to Vider are given up; finTable closes the block, if one is open,
        // as this return is not an exception.
        return;
      }
      ++etat.NbLot;
      ++etat.NbEnreg;
      if (!ajoutDirect && !moteurDest.BlocTransactionnelActif() && blocAutorise) dbDest.DebutBlocTransactionnel(false);

      if (ajoutDirect) {
        ajout->Effacer();
        for (size_t k = 0; k < colonnesAjout.size(); ++k)
          ajout->Lier(static_cast<int>(k) + 1, origine->Fields()[colonnesAjout[k]]->Value());
      } else {
        std::string tuple = "(";
        bool une = false;
        for (int i = 0; i < origine->FieldCount(); ++i) {
          if (!copie[static_cast<size_t>(i)]) continue;
          TField& champ = *origine->Fields()[i];
          std::string valeur = moteurDest.RecupererValeurChamp(champ, false);
          // Measured on the text itself (characters), whatever its quotes and escapes add to the literal.
          if (mysql && EstMemo(champ.DataType()) && valeur.size() > TailleMaxMemo &&
              utf8::Longueur(champ.AsString()) > TailleMaxMemo) {
            // A memo that is too long does not stop the row: its text is replaced by an empty one
            // and a warning is kept, with the DOS_CODE value when the table has that column.
            TField* dossier = origine->FindField("DOS_CODE");
            FListeAvertissements.push_back(
                dossier != nullptr
                    ? Format("Dossier \"%s\" contient le champ %s qui dépasse la taille maximum autorisée !",
                             dossier->AsString(), champ.FieldName())
                    : Format("Taille du champ %s dépasse la taille maximum autorisée !", champ.FieldName()));
            valeur = "''";
          }
          // Turns the XML entity into a doubled SQL quote: "L&apos;an" becomes "L''an". Columns
          // that are not text or memo are left as they are.
          if (webService && EstTexteOuMemo(champ.DataType())) valeur = RemplacerTout(valeur, "&apos;", "''");
          if (une) tuple += ',';
          tuple += valeur;
          une = true;
        }
        tuple += ')';
        etat.Tuples.push_back(std::move(tuple));
      }
      // Moves on before the sending test, so that Eof below tells whether the row just read was
      // the last. From here on, origine and its fields may belong to a query already released; the
      // tuple and the bound values are copies.
      lecture->Next();
      if (SurEnregSuivant) SurEnregSuivant();
      // Jet receives its rows one at a time; the others wait for a full batch or the end of the
      // table.
      if (jet || etat.NbLot >= NbEnregParRequete || lecture->Eof()) {
        if (ajoutDirect) {
          try {
            ajout->Poster();
          } catch (const std::exception& e) {
            // No tuple is passed because a refused direct append has nothing to send again: the
            // error is thrown, recorded or, for an ignored duplicate, passed over.
            TraiterErreurEnvoi(etat, e.what(), {});
          }
          etat.NbLot = 0;
        } else {
          Vider(etat, lecture->Eof());
        }
      }
    }
  } catch (...) {
    KELLog::Ecrire("TTransfertDonnees.Transferer",
                   Format("Exception - Table: %s, NbEnregirstrement: %d", Table, etat.NbEnreg));
    throw;
  }
  finTable.Actif = false;
  if (moteurDest.BlocTransactionnelActif()) {
    try {
      // Statements held by the block may be refused only now. Blocks are opened only when no error
      // is ignored, so the handler below turns the refusal into an exception bearing the table's
      // name.
      dbDest.FinBlocTransactionnel();
    } catch (const TTransfertDonneesException&) {
      throw;
    } catch (const std::exception& e) {
      TraiterErreurEnvoi(etat, e.what(), {});
    }
  }
  // The append goes first: its destructor commits the last rows on the connection closed next.
  ajout.reset();
  connexion.reset();
  // One call more than there are rows: a table of 10 rows gives 11.
  if (SurEnregSuivant) SurEnregSuivant();
}

void TTransfertDonnees::Vider(TEtatTable& Etat, bool FinTable) {
  const bool mysql = DestinationMySQL();
  size_t debut = 0;
  while (debut < Etat.Tuples.size()) {
    // Each turn of the outer loop sends one statement; several are needed when the batch has to be
    // cut for its size.
    size_t taille = std::min<size_t>(NbEnregParRequete, Etat.Tuples.size() - debut);
    std::string instruction;
    for (;;) {
      std::string valeurs;
      for (size_t i = debut; i < debut + taille; ++i) {
        if (i != debut) valeurs += ',';
        valeurs += Etat.Tuples[i];
      }
      if (FinTable && mysql) valeurs += Format(";ALTER TABLE `%s` ENABLE KEYS;", Etat.Table);
      instruction = (Etat.CreationEnvoyee ? std::string() : Etat.TexteCreation) + Etat.EnteteInsert + valeurs;
      if (taille > 1 && instruction.size() > TailleMaxRequete) {
        // The statement is rebuilt with about half the rows until it fits, and from 50 rows down
        // it goes straight to one: 200, 100, 50, 1. A single row is sent whatever its size, which
        // is why the loop ends.
        taille = taille > 50 ? static_cast<size_t>(std::nearbyint(static_cast<double>(taille) / 2.0)) : 1;
        continue;
      }
      break;
    }
    // The rows of this statement are kept apart, so that the error handling can send again just
    // those.
    const TStringList envoyes(Etat.Tuples.begin() + static_cast<std::ptrdiff_t>(debut),
                              Etat.Tuples.begin() + static_cast<std::ptrdiff_t>(debut + taille));
    const bool avecCreation = !Etat.CreationEnvoyee;
    try {
      // Set before sending: even if the statement is refused, the creation must not go in front of
      // the next batch, where it could drop rows already stored. avecCreation remembers that this
      // one carried it.
      Etat.CreationEnvoyee = true;
      EnvoyerInstruction(Etat, instruction);
      Etat.NbLignesServeur += static_cast<int64_t>(taille);
      // Inside the try on purpose: closing a full block may bring back a refusal, which is then
      // handled like one of the sending itself.
      CederBloc(Etat, instruction.size());
    } catch (const TTransfertDonneesException&) {
      Etat.Tuples.clear();
      Etat.NbLot = 0;
      throw;
    } catch (const std::exception& e) {
      // A MyISAM table keeps the rows of a refused INSERT that came before the refused one. With the first
      // statement, the table (which may not even exist) is made again, alone; later, the rows the server
      // counts beyond those already sent are the batch's first ones, and are not sent twice.
      size_t dejaAppliquees = 0;
      // If making the table again fails as well, nothing is raised here: the rows sent one by one
      // below will each bring their own error.
      if (avecCreation && !Etat.TexteRecreation.empty()) {
        try {
          EnvoyerInstruction(Etat, Etat.TexteRecreation);
          Etat.NbLignesServeur = 0;
        } catch (const std::exception&) {
        }
      } else if (DestinationMySQL() && (IgnorerErreurs || IgnorerErreursDoublons)) {
        const int64_t presentes = CompterLignesDestination(Etat.Table);
        // With 400 rows known to be sent and 537 counted, 137 rows of the batch are already there
        // and the retry starts at its 138th. A failed count returns -1, so the test is false and
        // the whole batch is sent again.
        if (presentes > Etat.NbLignesServeur) {
          dejaAppliquees = std::min(envoyes.size(), static_cast<size_t>(presentes - Etat.NbLignesServeur));
          Etat.NbLignesServeur += static_cast<int64_t>(dejaAppliquees);
        }
      }
      try {
        TraiterErreurEnvoi(Etat, e.what(),
                           TStringList(envoyes.begin() + static_cast<std::ptrdiff_t>(dejaAppliquees), envoyes.end()));
      } catch (...) {
        Etat.Tuples.clear();
        Etat.NbLot = 0;
        throw;
      }
    }
    // Also reached after an error that was ignored: the batch has been dealt with row by row and
    // is not taken up again.
    debut += taille;
  }
  Etat.Tuples.clear();
  Etat.NbLot = 0;
}

// The rows of a destination table; -1 when it cannot be counted.
int64_t TTransfertDonnees::CompterLignesDestination(const std::string& Table) {
  try {
    auto compte = KELBdd::CreerRequete(FBaseDestination->KELDataBase(), Format("SELECT COUNT(*) FROM [%s]", Table), true);
    return compte->Fields()[0]->AsLargeInt();
  } catch (const std::exception&) {
    return -1;
  }
}

// The server engine holds a block's statements until the block closes: once they make a full request (300
// statements or 4,194,304 characters), the block is closed and another opened, so that a large table is never
// held whole in memory as statements either.
void TTransfertDonnees::CederBloc(TEtatTable& Etat, size_t Taille) {
  TKELDataBase& dest = FBaseDestination->KELDataBase();
  // Only the MySQL engine needs this. Without an open block there is nothing to hand over.
  if (!DestinationMySQL() || !dest.Moteur()->BlocTransactionnelActif()) return;
  ++Etat.NbInstructionsBloc;
  Etat.NbCaracteresBloc += Taille;
  if (Etat.NbInstructionsBloc < TKELTamponBloc::MaxInstructions && Etat.NbCaracteresBloc < TailleMaxRequete) return;
  Etat.NbInstructionsBloc = 0;
  Etat.NbCaracteresBloc = 0;
  // What is closed here is no longer undone if the table fails later: only the statements of the
  // block opened next would be.
  dest.FinBlocTransactionnel();
  dest.DebutBlocTransactionnel(false);
}

void TTransfertDonnees::EnvoyerInstruction(TEtatTable& Etat, const std::string& Instruction) {
  (void)Etat;
  TKELDAL& moteur = *FBaseDestination->KELDataBase().Moteur();
  // Scripts and tuples are already written for the destination, so the MySQL and web service
  // engines get them through the call without adaptation; any other engine goes through its usual
  // EnvoyerRequete.
  if (auto* mysql = dynamic_cast<TKELMoteurMySQL*>(&moteur)) mysql->EnvoyerRequeteSansAdaptation(Instruction);
  else if (auto* ws = dynamic_cast<IKELMoteurWebService*>(&moteur)) ws->EnvoyerRequeteSansAdaptation(Instruction);
  else moteur.EnvoyerRequete(Instruction);
}

void TTransfertDonnees::TraiterErreurEnvoi(TEtatTable& Etat, const std::string& Message, const TStringList& Tuples) {
  // Errors are told apart by the words of their message, compared in capitals. One about the
  // maximum size is thrown even when errors are ignored.
  const std::string u = UpperCase(Message);
  if (u.find("TAILLE MAXIMUM") != std::string::npos) throw TTransfertDonneesException(Message);
  const bool doublon = IgnorerErreursDoublons && u.find("RISQUE DE DOUBLON") != std::string::npos;
  if (!doublon && !IgnorerErreurs) throw TTransfertDonneesException(Format("%s - %s", Etat.Table, Message));
  // With one row or none there is nothing to divide: an ignored duplicate leaves no trace, any
  // other ignored error is recorded.
  if (Tuples.size() <= 1) {
    if (!doublon) FListeErreurs.push_back(Format("%s - %s", Etat.Table, Message));
    return;
  }
  // Only the rows the destination refuses are lost: the batch goes again one row at a time.
  for (const std::string& tuple : Tuples) {
    try {
      // Sent without the creation script, so the table must already exist.
      EnvoyerInstruction(Etat, Etat.EnteteInsert + tuple);
      ++Etat.NbLignesServeur;
    } catch (const std::exception& e) {
      // The empty list keeps this from going deeper than one level. With only duplicates ignored,
      // a batch of 200 with one double stores 199 rows and records nothing, while another kind of
      // error throws and ends the retry.
      TraiterErreurEnvoi(Etat, e.what(), {});
    }
  }
}

}  // namespace kel
