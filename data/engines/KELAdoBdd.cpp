// The ADO stand-in of the Jet files (connection with its checks and its ".ldb" lock, queries, tables) and
// the small data API on it.
#include "data/engines/KELAdoBdd.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "data/KELDALOutils.h"
#include "data/TKELDALException.h"
#include "data/engines/TKELMoteurJet.h"
#include "data/memtable/DataSetTypes.h"
#include "foundation/Conversions.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

// The length is fixed, so the log shows neither the password nor its size; an empty value is
// masked too.
const char* const MasqueMotDePasse = "*****";

// Decides only what ConnectionStringMasquee hides. TADOConnection::Open looks up the same three
// names itself, so a further spelling has to be added in both places.
bool EstElementMotDePasse(const std::string& Nom) {
  const std::string n = UpperCase(Trim(Nom));
  return n == "JET OLEDB:DATABASE PASSWORD" || n == "PASSWORD" || n == "PWD";
}

// The items of a connection string: "name=value" separated by ";", a value possibly between double quotes.
struct TElement {
  std::string Nom;
  std::string Valeur;
  // DebutValeur and FinValeur bound the value in the source text, end excluded and quotes
  // included, while Valeur has no quotes. For Pwd="a;b" they are 4 and 9, and Valeur is a;b.
  size_t DebutValeur = 0;
  size_t FinValeur = 0;
};

std::vector<TElement> Elements(const std::string& Texte) {
  std::vector<TElement> elements;
  size_t i = 0;
  while (i < Texte.size()) {
    const size_t egal = Texte.find('=', i);
    const size_t pointVirgule = Texte.find(';', i);
    // A ";" ahead of the next "=" ends a piece that has no "=": in "abc;Pwd=x" the piece "abc" is
    // skipped, otherwise the name would read as "abc;Pwd".
    if (egal == std::string::npos || (pointVirgule != std::string::npos && pointVirgule < egal)) {
      if (pointVirgule == std::string::npos) break;
      i = pointVirgule + 1;
      continue;
    }
    TElement e;
    e.Nom = Trim(Texte.substr(i, egal - i));
    size_t debut = egal + 1;
    size_t fin;
    // A quoted value may hold ";" and "=". Without its closing quote it runs to the end of the
    // text.
    if (debut < Texte.size() && Texte[debut] == '"') {
      const size_t ferme = Texte.find('"', debut + 1);
      fin = ferme == std::string::npos ? Texte.size() : ferme + 1;
      e.Valeur = Texte.substr(debut + 1, (ferme == std::string::npos ? Texte.size() : ferme) - debut - 1);
    } else {
      fin = Texte.find(';', debut);
      if (fin == std::string::npos) fin = Texte.size();
      e.Valeur = Texte.substr(debut, fin - debut);
    }
    e.DebutValeur = debut;
    e.FinValeur = fin;
    elements.push_back(e);
    // The search restarts from the end of the value, not from its "=", so a ";" between quotes
    // does not split the item.
    const size_t suite = Texte.find(';', fin);
    if (suite == std::string::npos) break;
    i = suite + 1;
  }
  return elements;
}

// The start must come from steady_clock, which a change of the system time does not move. 12345 ms
// is written as 12 s and 345 ms.
void TracerDuree(const char* Methode, std::chrono::steady_clock::time_point Debut) {
  if (!KELLog::EstActive()) return;
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - Debut).count();
  KELLog::Ecrire(Methode, Format("%.2d s %.4d ms", static_cast<int>(ms / 1000), static_cast<int>(ms % 1000)));
}

}  // namespace

// ---- The ".ldb" lock ----------------------------------------------------------------------------------------------

std::string TVerrouLdb::NomFichier(const std::string& Base) {
  std::filesystem::path chemin(dal::CheminLocal(Base));
  chemin.replace_extension(".ldb");
  return chemin.string();
}

// The lock is shared, so several connections can hold it on one base at once. A lock already held
// by this object is given up first, and after false none is held.
bool TVerrouLdb::Prendre(const std::string& Base) {
  Relacher();
  const std::string chemin = NomFichier(Base);
  // A lock file removed by its last holder between our open and our lock is opened again, so that the lock
  // held is always on the file that bears the name.
  for (int essai = 0; essai < 10; ++essai) {
    // O_CLOEXEC keeps a program started by exec from inheriting the descriptor, which would keep
    // the lock alive after Relacher.
    const int fd = ::open(chemin.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    // Waits while another descriptor has the exclusive lock, which Relacher and EstVerrouille keep
    // only until their close.
    if (::flock(fd, LOCK_SH) != 0) {
      ::close(fd);
      return false;
    }
    struct stat ouvert {}, nomme {};
    // Inode and device together identify the file. If the name was removed, or created anew, after
    // our open, stat fails or differs and the loop tries again; a lock on the nameless file would
    // be unseen by whoever opens the new one.
    if (::fstat(fd, &ouvert) == 0 && ::stat(chemin.c_str(), &nomme) == 0 && ouvert.st_ino == nomme.st_ino &&
        ouvert.st_dev == nomme.st_dev) {
      FDescripteur = fd;
      FChemin = chemin;
      return true;
    }
    ::close(fd);
  }
  return false;
}

// Can be called repeatedly. The exclusive lock is refused while another holder has its shared one,
// so only the last removes the name. The removal comes before the close, still under that lock: a
// waiter in Prendre then gets a file without a name and its inode check rejects it.
void TVerrouLdb::Relacher() {
  if (FDescripteur < 0) return;
  // The last holder removes the file, as Jet does when the last user closes the database.
  if (::flock(FDescripteur, LOCK_EX | LOCK_NB) == 0) ::unlink(FChemin.c_str());
  ::close(FDescripteur);
  FDescripteur = -1;
  FChemin.clear();
}

// Opens without O_CREAT, so asking leaves no file behind; a missing lock file reads as not locked.
// The descriptor is separate from the holder's, so a lock held by this same process counts as
// well.
bool TVerrouLdb::EstVerrouille(const std::string& Base) {
  const std::string chemin = NomFichier(Base);
  const int fd = ::open(chemin.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  const bool libre = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return !libre;
}

// ---- Connection ---------------------------------------------------------------------------------------------------

TADOConnection::~TADOConnection() { Close(); }

// The open base belongs to the old string, so it is closed first; the next call to Lite opens the
// new one.
void TADOConnection::SetConnectionString(const std::string& Valeur) {
  Close();
  FConnectionString = Valeur;
}

// The first item of that name wins. A missing item and an empty one both give an empty text, which
// Open relies on for its password test.
std::string TADOConnection::Element(const std::string& Nom) const {
  for (const TElement& e : Elements(FConnectionString)) {
    if (dal::MemeTexte(e.Nom, Nom)) return e.Valeur;
  }
  return std::string();
}

std::string TADOConnection::ConnectionStringMasquee() const {
  std::string texte = FConnectionString;
  const std::vector<TElement> elements = Elements(texte);
  // Runs from the last item to the first because the mask changes the length of the text. In
  // "Pwd=ab;Password=xyz" the second value starts at 16; masking the first one beforehand would
  // move it to 19.
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (EstElementMotDePasse(it->Nom)) texte.replace(it->DebutValeur, it->FinValeur - it->DebutValeur, MasqueMotDePasse);
  }
  return texte;
}

std::string TADOConnection::MessageMotDePasse(const std::string& Fichier) {
  return Format("La base de données \"%s\" est protégée par un mot de passe : cette version ne chiffre pas les "
                "bases Jet et ne l'ouvre pas sans protection !",
                Fichier);
}

// Raises for a file whose header is not the SQLite one. A file that cannot be opened, or is empty,
// passes, and the connection then decides.
void TADOConnection::VerifierFichier(const std::string& Chemin) {
  std::ifstream fichier(dal::CheminLocal(Chemin), std::ios::binary);
  if (!fichier) return;
  char entete[32] = {};
  fichier.read(entete, sizeof entete);
  // A file shorter than 32 bytes puts the stream in error, but gcount still tells how many bytes
  // are valid; the comparisons below depend on it.
  const auto lus = static_cast<size_t>(fichier.gcount());
  if (lus == 0) return;
  // The sixteenth byte compared is the NUL that ends the SQLite signature.
  if (lus >= 16 && std::memcmp(entete, "SQLite format 3\0", 16) == 0) return;
  // The Access signature starts at byte 4 and has 15 characters, hence the minimum of 19 bytes.
  if (lus >= 19 && (std::memcmp(entete + 4, "Standard Jet DB", 15) == 0 ||
                    std::memcmp(entete + 4, "Standard ACE DB", 15) == 0)) {
    throw TKELDALException::CreateFmt("La base de données \"%s\" est un fichier Access d'origine : cette version "
                                      "n'ouvre que les bases Jet qu'elle a écrites, le fichier doit d'abord être "
                                      "converti !",
                                      Chemin);
  }
  throw TKELDALException::CreateFmt("Le fichier \"%s\" n'est pas une base de données reconnue !", Chemin);
}

void TADOConnection::Open() {
  if (FLite.Connected()) return;
  std::string fichier = dal::TrouverFichier(Fichier());
  // When the search finds nothing, the name is kept as written in the connection string.
  if (fichier.empty()) fichier = Fichier();
  if (fichier.empty()) throw TKELDALException("Aucune base de données n'est indiquée dans la connexion !");
  // The file and password checks come before the lock and the connection, so a refusal leaves
  // neither behind.
  VerifierFichier(fichier);
  if (!Element("Jet OLEDB:Database Password").empty() || !Element("Password").empty() || !Element("Pwd").empty()) {
    throw TKELDALException(MessageMotDePasse(fichier));
  }
  // A lock that cannot be taken is only logged; the base is opened all the same.
  if (!FVerrou.Prendre(fichier)) KELLog::Ecrire("TADOConnection.Open", "Fichier de verrou impossible : " + fichier);
  try {
    FLite.SetDatabase(fichier);
    FLite.Connect();
    TKELMoteurJet::MettreAJourColonnesMemo(FLite);
  } catch (...) {
    FVerrou.Relacher();
    throw;
  }
}

void TADOConnection::Close() {
  // Disconnects before releasing, so that the lock covers the whole time the base is open.
  FLite.Disconnect();
  FVerrou.Relacher();
}

// Opens on demand, so callers need no Open beforehand but must expect its exceptions.
TLiteConnection& TADOConnection::Lite() {
  Open();
  return FLite;
}

void TADOConnection::GetTableNames(TStringList& Liste) { Lite().GetTableNames(Liste); }

// ---- Queries and tables --------------------------------------------------------------------------------------------

void TADOQuery::SetSQL(const std::string& Valeur) {
  Close();
  FSQL = Valeur;
}

void TADOQuery::AjouterSQL(const std::string& Ligne) { SetSQL(FSQL.empty() ? Ligne : FSQL + "\r\n" + Ligne); }

TLiteQuery& TADOQuery::Requete() {
  TLiteConnection& connexion = FConnexion.Lite();
  // The inner query is bound to one connection object, so it is rebuilt when it is orphaned or
  // belongs to another one; otherwise it is reused.
  if (!FRequete || FRequete->Orpheline() || &FRequete->Connexion() != &connexion) {
    FRequete = std::make_unique<TLiteQuery>(connexion);
  }
  // Works on a copy: FSQL keeps the Jet text, and each opening adapts the original rather than a
  // text already adapted.
  std::string texte = FSQL;
  TKELMoteurJet::AdapterStockage(texte);
  FRequete->SetSQL(texte);
  return *FRequete;
}

void TADOQuery::Open() { Requete().Open(); }

void TADOQuery::Close() {
  if (FRequete) FRequete->Close();
}

// Hands the Jet text over as written, without passing through Requete; the cursor of an earlier
// Open is closed first.
int32_t TADOQuery::ExecSQL() {
  Close();
  return TKELMoteurJet::ExecuterTexteJet(FConnexion.Lite(), FSQL);
}

void TADOQuery::First() {
  if (FRequete) FRequete->First();
}

void TADOQuery::Next() {
  if (FRequete) FRequete->Next();
}

const Variant& TADOQuery::FieldByName(const std::string& Nom) const {
  // Before the first Open there is no inner query, and the name is then reported as not found,
  // like an unknown column.
  const int32_t i = FRequete ? FRequete->IndexColonne(Nom) : -1;
  if (i < 0) throw EDatabaseError(Format("Champ '%s' non trouvé.", Nom));
  return FRequete->Valeur(i);
}

namespace {

std::string TexteLu(const Variant& Valeur) { return Valeur.Est<std::string>() ? Valeur.Lire<std::string>() : ""; }

// The ORDER BY columns of a table's index (its Jet name: the file names it after its table), or of its primary
// key when that is the name of the key's constraint; TKELDALException when the table has no such index.
std::string OrdreIndex(TLiteConnection& Connexion, const std::string& Table, const std::string& Index) {
  TLiteQuery index(Connexion);
  // The index SQLite itself makes for a primary key is left out; the key is handled further down
  // by its constraint name.
  index.SetSQL("SELECT name FROM pragma_index_list(:T) WHERE origin <> 'pk'");
  index.DefinirParametre("T", Variant(Table));
  index.Open();
  for (; !index.Eof(); index.Next()) {
    const std::string nom = TexteLu(index.Valeur(0));
    // For table Clients, the index ParNom matches both "ParNom" and "Clients_ParNom".
    if (!dal::MemeTexte(nom, Index) && !dal::MemeTexte(nom, Table + "_" + Index)) continue;
    TLiteQuery colonnes(Connexion);
    // index_xinfo gives the direction, which index_info lacks, but it also lists auxiliary columns
    // such as the rowid; key = 1 keeps the indexed ones.
    colonnes.SetSQL("SELECT name, \"desc\" FROM pragma_index_xinfo(:I) WHERE key = 1 ORDER BY seqno");
    colonnes.DefinirParametre("I", Variant(nom));
    colonnes.Open();
    std::string ordre;
    for (; !colonnes.Eof(); colonnes.Next()) {
      const bool descendant = colonnes.Valeur(1).Est<int64_t>() && colonnes.Valeur(1).Lire<int64_t>() != 0;
      // Nom ascending then Jour descending gives "[Nom], [Jour] DESC".
      ordre += (ordre.empty() ? "[" : ", [") + TexteLu(colonnes.Valeur(0)) + (descendant ? "] DESC" : "]");
    }
    return ordre;
  }
  TLiteQuery definition(Connexion);
  definition.SetSQL("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = :T COLLATE NOCASE");
  definition.DefinirParametre("T", Variant(Table));
  definition.Open();
  const std::string creation = UpperCase(definition.Eof() ? std::string() : TexteLu(definition.Valeur(0)));
  const std::string nom = UpperCase(Index);
  // The key's name appears only in the text of the CREATE TABLE, so it is searched there in upper
  // case, in its quoted, bracketed and bare forms, with one blank before PRIMARY KEY.
  if (creation.find("\"" + nom + "\" PRIMARY KEY") != std::string::npos ||
      creation.find("[" + nom + "] PRIMARY KEY") != std::string::npos ||
      creation.find("CONSTRAINT " + nom + " PRIMARY KEY") != std::string::npos) {
    TLiteQuery cle(Connexion);
    // pk is the column's rank in the key, from 1, and 0 outside it, so a composite key keeps its
    // declared order.
    cle.SetSQL("SELECT name FROM pragma_table_info(:T) WHERE pk > 0 ORDER BY pk");
    cle.DefinirParametre("T", Variant(Table));
    cle.Open();
    std::string ordre;
    for (; !cle.Eof(); cle.Next()) ordre += (ordre.empty() ? "[" : ", [") + TexteLu(cle.Valeur(0)) + "]";
    return ordre;
  }
  throw TKELDALException::CreateFmt("L'index \"%s\" de la table \"%s\" n'existe pas !", Index, Table);
}

}  // namespace

void TADOTable::Open() {
  // The index is resolved before SetSQL, so an unknown one raises while the previous text and
  // cursor are still in place. A blank index name means no ORDER BY.
  const std::string ordre = Trim(FIndex).empty() ? std::string() : OrdreIndex(Connexion().Lite(), FTable, Trim(FIndex));
  SetSQL("SELECT * FROM [" + FTable + "]" + (ordre.empty() ? std::string() : " ORDER BY " + ordre));
  TADOQuery::Open();
}

// ---- The data API ------------------------------------------------------------------------------------------------

std::unique_ptr<TADOQuery> KELAdoBdd::CreerRequete(TADOConnection& Connexion, const std::string& Requete, bool Ouvrir) {
  // Log lines take the masked connection string; FConnectionString itself would write the password
  // into the log.
  KELLog::Ecrire("CreerRequete (ADO)", Connexion.ConnectionStringMasquee() + "|" + Requete);
  auto requete = std::make_unique<TADOQuery>(Connexion);
  requete->AjouterSQL(Requete);
  if (Ouvrir) {
    const auto debut = std::chrono::steady_clock::now();
    requete->Open();
    TracerDuree("CreerRequete (ADO) (tps ouverture)", debut);
  }
  return requete;
}

std::unique_ptr<TADOTable> KELAdoBdd::CreerTable(TADOConnection& Connexion, const std::string& Table, bool Ouvrir,
                                                 const std::string& Index) {
  KELLog::Ecrire("CreertTable (ADO)", Connexion.ConnectionStringMasquee() + "|" + Table + "|" + Index);
  auto table = std::make_unique<TADOTable>(Connexion, Table, Index);
  // Without Ouvrir the index name is not checked here: a wrong one raises at the later Open.
  if (Ouvrir) table->Open();
  return table;
}

void KELAdoBdd::ExecuterSQL(TADOConnection& Connexion, const std::string& Requete) {
  // Created unopened, because ExecSQL runs the statement; opening it here as well would run it
  // through the reading path first.
  std::unique_ptr<TADOQuery> requete = CreerRequete(Connexion, Requete, false);
  KELLog::Ecrire("ExecuterSQL (ADO)", Connexion.ConnectionStringMasquee() + "|" + Requete);
  requete->ExecSQL();
}

int32_t KELAdoBdd::CompterNbEnregTable(TADOConnection& Connexion, const std::string& Table) {
  KELLog::Ecrire("CompterNbEnregTable (ADO)", Connexion.ConnectionStringMasquee() + "|" + Table);
  std::unique_ptr<TADOQuery> requete =
      CreerRequete(Connexion, Format("SELECT COUNT(*) AS NB_ENREG FROM [%s]", Table), true);
  // The reference comes from the query, so requete is kept in a local variable until the count has
  // been read.
  const Variant& nombre = requete->FieldByName("NB_ENREG");
  return nombre.Est<int64_t>() ? static_cast<int32_t>(nombre.Lire<int64_t>()) : 0;
}

// Opens the query itself and asks for its record count, with no COUNT(*) put around it.
int32_t KELAdoBdd::CompterNbEnregRequete(TADOConnection& Connexion, const std::string& Requete) {
  return CreerRequete(Connexion, Requete, true)->RecordCount();
}

// Existence is tested by opening the table. Any standard exception gives false, including one
// raised by opening the connection, so false does not prove that the table is missing.
bool KELAdoBdd::ExisteTable(TADOConnection& Connexion, const std::string& Table) {
  KELLog::Ecrire("ExisteTable (ADO)", Table);
  try {
    // TOP 1 is Jet text, adapted when the query opens, and limits the reading to one row; an empty
    // table still answers true.
    std::unique_ptr<TADOQuery> requete = CreerRequete(Connexion, Format("SELECT TOP 1 * FROM [%s]", Table), false);
    requete->Open();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace kel
