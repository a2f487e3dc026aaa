// The DAO engine over SQLite-backed Jet files, on the SQLite core of the engines.
#include "data/TMoteurDAO.h"

#include <sqlite3.h>

#include "data/KELDALOutils.h"
#include "data/engines/TLiteConnection.h"
#include "data/memtable/DataSetTypes.h"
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

}  // namespace kel
