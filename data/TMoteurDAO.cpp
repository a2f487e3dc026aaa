// The DAO engine over SQLite-backed Jet files, on the SQLite core of the engines.
#include "data/TMoteurDAO.h"

#include <sqlite3.h>

#include <filesystem>

#include "data/KELDALOutils.h"
#include "data/engines/KELAdoBdd.h"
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

std::string Texte(const Variant& Valeur) { return Valeur.Est<std::string>() ? Valeur.Lire<std::string>() : ""; }

[[noreturn]] void ErreurElement(const std::string& Nom) {
  throw EDatabaseError(Format("Élément \"%s\" non trouvé dans cette collection.", Nom));
}

[[noreturn]] void ErreurFormat(const std::string& Chemin) {
  throw EDatabaseError(Format("Format de base de données '%s' non reconnu.", Chemin));
}

// A raw handle on a file of the store, closed with its holder. The maintenance operations work below the
// engines' connection so that they neither create a file nor change its journal.
struct TFichierSQLite {
  sqlite3* Db = nullptr;
  TFichierSQLite(const std::string& Chemin, int Options) {
    if (sqlite3_open_v2(Chemin.c_str(), &Db, Options, nullptr) != SQLITE_OK) {
      const std::string message = Db != nullptr ? sqlite3_errmsg(Db) : "ouverture impossible";
      sqlite3_close_v2(Db);
      Db = nullptr;
      throw EDatabaseError(Format("Ouverture de la base \"%s\" impossible : %s", Chemin, message));
    }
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
    throw EDatabaseError(e.Message());
  }
}

std::string TexteColonne(sqlite3_stmt* Stmt, int Colonne) {
  const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(Stmt, Colonne));
  return t == nullptr ? std::string() : std::string(t);
}

}  // namespace

// ---- Database ----------------------------------------------------------------------------------------------

TBaseDAO::TBaseDAO(std::unique_ptr<TLiteConnection> Connexion, std::string Chemin)
    : FConnexion(std::move(Connexion)), FChemin(std::move(Chemin)) {}

TBaseDAO::~TBaseDAO() { Close(); }

void TBaseDAO::Close() { FConnexion.reset(); }

int32_t TBaseDAO::TailleChamp(const std::string& Table, const std::string& Champ) {
  if (!FConnexion) throw EDatabaseError(Format("La base \"%s\" est fermée !", FChemin));
  TLiteQuery colonnes(*FConnexion);
  colonnes.SetSQL("SELECT name, type FROM pragma_table_info(:TABLE)");
  colonnes.DefinirParametre("TABLE", Variant(Table));
  colonnes.Open();
  if (colonnes.Eof()) ErreurElement(Table);
  for (; !colonnes.Eof(); colonnes.Next()) {
    if (dal::MemeTexte(Texte(colonnes.Valeur(0)), Champ)) return TailleDAO(Texte(colonnes.Valeur(1)));
  }
  ErreurElement(Champ);
}

void TBaseDAO::DefinirProprietesChamp(const std::string& Table, const std::string& Champ, bool AllowZeroLength,
                                      bool Required, const std::string& DefaultValue) {
  TailleChamp(Table, Champ);
  if (!AllowZeroLength || Required || !DefaultValue.empty()) {
    throw EDatabaseError(Format("Propriétés du champ \"%s\" de la table \"%s\" non gérées par les bases de cette "
                                "version (chaîne vide autorisée, non requis, sans valeur par défaut uniquement) !",
                                Champ, Table));
  }
}

// ---- Engine ------------------------------------------------------------------------------------------------

std::unique_ptr<TBaseDAO> TMoteurDAO::OpenDataBase(const std::string& Chemin) {
  const std::string chemin = KELFichier::TrouverSansCasse(Chemin);
  if (!KELFichier::Existe(chemin)) throw EDatabaseError(Format("Fichier \"%s\" introuvable.", Chemin));
  auto connexion = std::make_unique<TLiteConnection>();
  connexion->SetDatabase(chemin);
  try {
    connexion->Connect();
    // The file is only known to be a database once its header has been read.
    TLiteQuery lecture(*connexion);
    lecture.SetSQL("SELECT COUNT(*) FROM sqlite_master");
    lecture.Open();
  } catch (const ESQLiteError& e) {
    if ((e.Code() & 0xFF) == SQLITE_NOTADB) ErreurFormat(Chemin);
    throw;
  }
  return std::unique_ptr<TBaseDAO>(new TBaseDAO(std::move(connexion), chemin));
}

// ---- Compaction and repair -----------------------------------------------------------------------------------

void TMoteurDAO::CompactDatabase(const std::string& Source, const std::string& Destination, const std::string& Connexion) {
  const size_t motDePasse = UpperCase(Connexion).find("PWD=");
  if (motDePasse != std::string::npos && !Connexion.substr(motDePasse + 4).empty()) {
    throw EDatabaseError(TADOConnection::MessageMotDePasse(Source));
  }
  VerifierBaseDuMagasin(Source);
  TFichierSQLite source(Source, SQLITE_OPEN_READWRITE);
  const std::string erreur = source.Executer("VACUUM INTO '" + StringReplace(Destination, "'", "''", rfReplaceAll) + "'");
  if (!erreur.empty()) {
    throw EDatabaseError(Format("Compactage de la base \"%s\" impossible : %s", Source, erreur));
  }
}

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
    TFichierSQLite source(Chemin, SQLITE_OPEN_READONLY);
    std::string verdict;
    sqlite3_exec(
        source.Db, "PRAGMA integrity_check",
        [](void* v, int n, char** valeurs, char**) {
          auto& texte = *static_cast<std::string*>(v);
          if (texte.empty() && n > 0 && valeurs[0] != nullptr) texte = valeurs[0];
          return 0;
        },
        &verdict, nullptr);
    if (verdict == "ok") return;

    struct TObjet {
      std::string Type, Nom, Sql;
    };
    std::vector<TObjet> objets;
    sqlite3_stmt* catalogue = nullptr;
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
    if (rc != SQLITE_DONE) {
      throw EDatabaseError(Format("Réparation de la base \"%s\" impossible : %s", Chemin, std::string(sqlite3_errstr(rc))));
    }

    std::filesystem::remove(reparee);
    TFichierSQLite cible(reparee, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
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
        sqlite3_finalize(lecture);
        continue;
      }
      const int n = sqlite3_column_count(lecture);
      std::string marques;
      for (int i = 0; i < n; ++i) marques += i == 0 ? "?" : ",?";
      sqlite3_stmt* ecriture = nullptr;
      if (sqlite3_prepare_v2(cible.Db, ("INSERT INTO " + nom + " VALUES (" + marques + ")").c_str(), -1, &ecriture,
                             nullptr) == SQLITE_OK) {
        while (sqlite3_step(lecture) == SQLITE_ROW) {
          for (int i = 0; i < n; ++i) sqlite3_bind_value(ecriture, i + 1, sqlite3_column_value(lecture, i));
          sqlite3_step(ecriture);
          sqlite3_reset(ecriture);
        }
      }
      sqlite3_finalize(ecriture);
      sqlite3_finalize(lecture);
    }
    cible.Executer("COMMIT");
    for (const TObjet& objet : objets) {
      if (objet.Type != "table") cible.Executer(objet.Sql);
    }
  }
  std::error_code ec;
  std::filesystem::rename(reparee, Chemin, ec);
  if (!ec) nettoyage.Actif = false;
  if (ec) {
    throw EDatabaseError(Format("Réparation de la base \"%s\" impossible : remplacement du fichier refusé.", Chemin));
  }
}

}  // namespace kel
