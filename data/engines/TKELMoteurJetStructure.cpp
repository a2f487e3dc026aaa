// TKELMoteurJet: what touches the structure of a Jet file: table creation after a dataset (Jet column types,
// text columns through DAO), dropping and emptying a table, and the refresh that reads changed tables back
// from the store's catalogue into the database's structure tables (columns; indexes with their kind P/U/D,
// columns and sort order, foreign keys excluded).
//
// Table and column names read from the catalogue are bound as parameters, never written into a statement.
#include "data/KELBddJet.h"
#include "data/TKELDataSet.h"
#include "data/TMoteurDAO.h"
#include "data/U_KELDAL.h"
#include "data/engines/TKELMoteurJet.h"
#include "data/engines/TKELMoteurSQLite.h"
#include "data/memtable/Fields.h"
#include "foundation/Conversions.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {


std::string TypeJet(TFieldType Type, int Taille) {
  switch (Type) {
    case ftString: return Format("VARCHAR(%d)", Taille);
    case ftSmallint: return "SMALLINT";
    case ftInteger: return Taille != 0 ? Format("LONG(%d)", Taille) : "LONG";
    case ftWord: return "BYTE";
    case ftBoolean: return "YESNO";
    case ftFloat: return Taille != 0 ? Format("FLOAT(%d)", Taille) : "FLOAT";
    case ftBCD: return Taille != 0 ? Format("DECIMAL(%d)", Taille) : "DECIMAL";
    case ftDate:
    case ftDateTime: return "TIMESTAMP";
    case ftAutoInc: return "AUTOINCREMENT";
    case ftMemo:
    case ftWideMemo: return "MEMO";
    case ftLargeint: return "BIGINT";
    default: throw TKELDALException::CreateFmt("%s n'est pas un DataType connue !", std::string(NomTypeChamp(Type)));
  }
}

std::string Texte(const Variant& Valeur) { return Valeur.Est<std::string>() ? Valeur.Lire<std::string>() : ""; }
int64_t Entier(const Variant& Valeur) { return Valeur.Est<int64_t>() ? Valeur.Lire<int64_t>() : 0; }

// The name of the primary-key constraint in a table's definition (CONSTRAINT "name" PRIMARY KEY ...).
std::string NomClePrimaire(const std::string& Creation) {
  const std::string majuscules = UpperCase(Creation);
  const size_t cle = majuscules.find("PRIMARY KEY");
  if (cle == std::string::npos) return std::string();
  const size_t contrainte = majuscules.rfind("CONSTRAINT", cle);
  if (contrainte == std::string::npos) return std::string();
  std::string nom = Trim(Creation.substr(contrainte + 10, cle - contrainte - 10));
  if (nom.size() >= 2 && (nom.front() == '"' || nom.front() == '[')) nom = nom.substr(1, nom.size() - 2);
  return StringReplace(nom, "\"\"", "\"", rfReplaceAll);
}

}  // namespace

// ---- Column types ---------------------------------------------------------------------------------------------

std::string TKELMoteurJet::TypeSQLChamp(const TField& Champ) { return TypeJet(Champ.DataType(), Champ.Size()); }

std::string TKELMoteurJet::TypeSQLDefinitionChamp(const TFieldDef& Definition) {
  return TypeJet(Definition.DataType, Definition.Size);
}

// ---- DAO column properties -------------------------------------------------------------------------------------

void DefinirProprietesChampDAO(const std::string& Fichier, const std::string& Table, const std::string& Colonne,
                               bool AllowZeroLength, bool Required, const std::string& DefaultValue) {
  std::unique_ptr<TMoteurDAO> moteur = KELBddJet::CreerMoteur();
  std::unique_ptr<TBaseDAO> base = moteur->OpenDataBase(Fichier);
  base->DefinirProprietesChamp(Table, Colonne, AllowZeroLength, Required, DefaultValue);
}

// ---- Tables ------------------------------------------------------------------------------------------------------

bool TKELMoteurJet::TableExiste(const std::string& Table) {
  return TKELMoteurSQLite::TableDansCatalogue(ConnexionOuverte().Lite(), Table);
}

void TKELMoteurJet::MarquerTableModifiee(TKELDataSet& DataSet) { MarquerTableModifiee(DataSet.NomTable(false)); }

void TKELMoteurJet::MarquerTableModifiee(const std::string& Table) {
  const std::string table = UpperCase(Table);
  if (FListeTablesModifie.Contient(table)) return;
  if (KELDataBaseReliee() != nullptr) KELDataBaseReliee()->SetRafraichirBaseDeDonnees(true);
  FListeTablesModifie.Ajouter(table);
}

void TKELMoteurJet::CreerTable(bool AjouterIndex, TMemTable& Source, TKELDataSet& Destination) {
  struct TFin {
    TKELMoteurJet& M;
    ~TFin() {
      if (!M.FConserverConnexion) M.FermerConnexion();
    }
  } fin{*this};
  KELLog::Ecrire("TKELMoteurJet.CreerTable");
  TStringList colonnes, colonnesTexte;
  auto ajouter = [&](const std::string& Nom, const std::string& Type) {
    colonnes.push_back(Format("%s %s", Nom, Type));
    if (Type.find("VARCHAR") != std::string::npos || Type.find("MEMO") != std::string::npos) colonnesTexte.push_back(Nom);
  };
  if (Source.FieldDefs().Count() > 0) {
    for (int i = 0; i < Source.FieldDefs().Count(); ++i) {
      ajouter(Source.FieldDefs()[i].Name, TypeSQLDefinitionChamp(Source.FieldDefs()[i]));
    }
  } else if (Source.FieldCount() > 0) {
    for (const auto& champ : Source.Fields()) ajouter(champ->FieldName(), TypeSQLChamp(*champ));
  } else {
    throw TKELDALException::CreateFmt("Aucun champ n'a été indiqué pour la création de la table \"%s\" !",
                                      Destination.NomTable(false));
  }
  const std::string table = Destination.NomTable(false);
  if (TableExiste(table)) throw TKELDALException::CreateFmt("Table: \"%s\" existe déjà !", table);
  {
    TVerrou verrou;
    ObtenirRequeteADO(verrou) = Format("CREATE TABLE [%s] (%s);", table, dal::Assembler(colonnes, ","));
    ExecuterRequeteADO(verrou);
  }
  for (const std::string& colonne : colonnesTexte) {
    DefinirProprietesChampDAO(FSource, table, colonne, true, false, "");
  }
  if (AjouterIndex) {
    for (int i = 0; i < Source.IndexDefs().Count(); ++i) {
      const TIndexDef& def = Source.IndexDefs()[i];
      const std::string champs = StringReplace(def.Fields(), ";", ",", rfReplaceAll);
      std::string texte;
      if ((def.Options() & ixPrimary) != 0) {
        texte = Format("ALTER TABLE %s ADD CONSTRAINT %s PRIMARY KEY (%s)", table, def.Name(), champs);
      } else if ((def.Options() & ixUnique) != 0) {
        texte = Format("CREATE UNIQUE INDEX %s ON %s (%s)", def.Name(), table, champs);
      } else {
        texte = Format("CREATE INDEX %s ON %s (%s)", def.Name(), table, champs);
      }
      TVerrou verrou;
      ObtenirRequeteADO(verrou) = texte;
      ExecuterRequeteADO(verrou);
    }
  }
  MarquerTableModifiee(Destination);
}

void TKELMoteurJet::DetruireTableNommee(const std::string& Table) {
  if (!TableExiste(Table)) return;
  {
    TVerrou verrou;
    ObtenirRequeteADO(verrou) = Format("DROP TABLE [%s]", Table);
    ExecuterRequeteADO(verrou);
  }
  if (KELDataBaseReliee() != nullptr) {
    KELDataBaseReliee()->SupprimerTableIndexEnCache(Table);
    // Its datasets show rows that are gone, even when a table of the same structure is created in its place.
    KELDataBaseReliee()->FermerDataSetsTables({Table});
  }
  FListeTablesModifie.Supprimer(UpperCase(Table));
}

void TKELMoteurJet::DetruireTable(TKELDataSet& DataSet) {
  struct TFin {
    TKELMoteurJet& M;
    ~TFin() {
      if (!M.FConserverConnexion) M.FermerConnexion();
    }
  } fin{*this};
  KELLog::Ecrire("TKELMoteurJet.DetruireTable");
  DetruireTableNommee(DataSet.NomTable(false));
}

void TKELMoteurJet::ViderTable(const std::string& Table) {
  TVerrou verrou;
  ObtenirRequeteADO(verrou) = Format("DELETE * FROM [%s]", Table);
  ExecuterRequeteADO(verrou);
}

// ---- Refresh -------------------------------------------------------------------------------------------------------

void TKELMoteurJet::Rafraichir() {
  if (FADOConnexion) {
    // Closed and opened again, so that the new structures are seen; not inside a level of the store transaction
    // (a write block), which closing would undo, leaving the rest of the block to write outside it.
    LibererRequete();
    if (!(FADOConnexion->Connected() && FADOConnexion->Lite().TransactionOuverte())) {
      FADOConnexion->Close();
      FADOConnexion->Open();
    }
  }
  TKELMoteurSQLite::RelireTablesModifiees(FListeTablesModifie, KELDataBaseReliee(), [this](const std::string& Table) {
    RelireStructureTable(Table);
    RelireIndexTable(Table);
  });
}

void TKELMoteurJet::RelireStructureTable(const std::string& Table) {
  // The Jet auto-increment column is stored INTEGER and numbered by SQLite as the table's one key column;
  // the store's AUTOINCREMENT keyword is not a Jet type.
  if (TKELDataBase* base = KELDataBaseReliee()) {
    TKELMoteurSQLite::RelireColonnesTable(ConnexionOuverte().Lite(), *base, Table, false);
  }
}

void TKELMoteurJet::RelireIndexTable(const std::string& Table) {
  TKELDataBase* base = KELDataBaseReliee();
  if (base == nullptr) return;
  base->SupprimerStructureIndex(Table);
  TLiteConnection& connexion = ConnexionOuverte().Lite();

  // The primary key: its columns in key order, its name from the table's definition.
  {
    TLiteQuery definition(connexion);
    definition.SetSQL("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = :T COLLATE NOCASE");
    definition.DefinirParametre("T", Variant(Table));
    definition.Open();
    TLiteQuery cle(connexion);
    cle.SetSQL("SELECT name FROM pragma_table_info(:T) WHERE pk > 0 ORDER BY pk");
    cle.DefinirParametre("T", Variant(Table));
    cle.Open();
    if (cle.RecordCount() > 0) {
      std::string champs, tri;
      for (; !cle.Eof(); cle.Next()) {
        champs += (champs.empty() ? "" : ";") + Texte(cle.Valeur(0));
        tri += "C;";
      }
      base->AjouterStructureIndex(Table, NomClePrimaire(Texte(definition.Valeur(0))), "P", tri, champs);
    }
  }

  // The other indexes (those SQLite makes for a key have no text of their own); SQLite makes no index for a
  // foreign key, so none is to be left out.
  TLiteQuery index(connexion);
  index.SetSQL("SELECT name, \"unique\" FROM pragma_index_list(:T) WHERE origin <> 'pk' ORDER BY seq DESC");
  index.DefinirParametre("T", Variant(Table));
  index.Open();
  for (; !index.Eof(); index.Next()) {
    const std::string nom = Texte(index.Valeur(0));
    std::string nomJet = nom;
    // Index names carry their table's name (see the definition rules).
    if (nom.size() > Table.size() + 1 && dal::MemeTexte(nom.substr(0, Table.size() + 1), Table + "_")) {
      nomJet = nom.substr(Table.size() + 1);
    }
    TLiteQuery colonnes(connexion);
    colonnes.SetSQL("SELECT name, \"desc\" FROM pragma_index_xinfo(:I) WHERE key = 1 ORDER BY seqno");
    colonnes.DefinirParametre("I", Variant(nom));
    colonnes.Open();
    std::string champs, tri;
    for (; !colonnes.Eof(); colonnes.Next()) {
      champs += (champs.empty() ? "" : ";") + Texte(colonnes.Valeur(0));
      tri += Entier(colonnes.Valeur(1)) != 0 ? "D;" : "C;";
    }
    base->AjouterStructureIndex(Table, nomJet, Entier(index.Valeur(1)) != 0 ? "U" : "D", tri, champs);
  }
}

}  // namespace kel
