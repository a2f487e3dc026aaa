// TKELMoteurSQLite: what touches the structure of the database: table creation and dropping, the index
// statements of the common dialect (index names get the table's name in front; a primary key declared by
// CREATE INDEX ... WITH PRIMARY becomes a constraint of the re-created table), and the refresh that reads
// the changed tables back from the SQLite catalogue into the database's structure tables.
//
// Table and column names read from the catalogue are bound as parameters, never written into a statement.
#include <sqlite3.h>

#include <algorithm>

#include "data/TKELDataSet.h"
#include "data/U_KELDAL.h"
#include "data/engines/TKELMoteurSQLite.h"
#include "data/memtable/Fields.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {


const char* const ErreurCleTableNonVide =
    "Impossible de créer la clé primaire sur une table non vide ou avec d'autres indexes";

// The catalogue's sql text as the rules read it: trimmed, line breaks made blanks, tabs deleted.
std::string TexteCatalogue(const Variant& Valeur) {
  if (!Valeur.Est<std::string>()) return std::string();
  std::string s = StringReplace(Trim(Valeur.Lire<std::string>()), "\r\n", " ", rfReplaceAll);
  s.erase(std::remove(s.begin(), s.end(), '\t'), s.end());
  return s;
}

size_t PosSansCasse(const std::string& Texte, const std::string& Cherche, size_t Depuis = 0) {
  return UpperCase(Texte).find(UpperCase(Cherche), Depuis);
}

std::string PremierMot(const std::string& Texte) { return Texte.substr(0, Texte.find(' ')); }

// A table name without its brackets or quotes.
std::string NomNu(const std::string& Nom) {
  if (Nom.size() >= 2 && ((Nom.front() == '[' && Nom.back() == ']') || (Nom.front() == '"' && Nom.back() == '"') ||
                          (Nom.front() == '`' && Nom.back() == '`'))) {
    return Nom.substr(1, Nom.size() - 2);
  }
  return Nom;
}

// Columns of an index or key: each ","-separated item gives its first word to Champs and "D;" (exactly
// DESC after it) or "C;" to Tri.
void LireColonnesIndex(const std::string& Liste, std::string& Champs, std::string& Tri) {
  TStringList noms;
  for (const std::string& element : dal::Decouper(Liste, ",")) {
    const std::string item = Trim(element);
    const size_t blanc = item.find(' ');
    noms.push_back(item.substr(0, blanc));
    Tri += (blanc != std::string::npos && Trim(item.substr(blanc)) == "DESC") ? "D;" : "C;";
  }
  Champs = dal::Assembler(noms, ";");
}

std::string TypeColonne(TFieldType Type, int Taille) {
  switch (Type) {
    case ftString: return Format("VARCHAR(%d)", Taille);
    case ftSmallint: return "SMALLINT";
    case ftInteger:
    case ftAutoInc:
    case ftLargeint: return "INTEGER";
    case ftWord: return "BYTES";
    case ftBoolean: return "BIT";
    case ftFloat: return "FLOAT";
    case ftBCD: return "TEXT";
    case ftDate:
    case ftDateTime: return "DATETIME";
    case ftMemo:
    case ftWideMemo: return "TEXT";
    default: throw TKELDALException::CreateFmt("%s n'est pas un DataType connue !", std::string(NomTypeChamp(Type)));
  }
}

}  // namespace

// ---- Column types -------------------------------------------------------------------------------------------

std::string TKELMoteurSQLite::TypeColonneChamp(const TField& Champ) { return TypeColonne(Champ.DataType(), Champ.Size()); }

std::string TKELMoteurSQLite::TypeColonneDefinition(const TFieldDef& Definition) {
  return TypeColonne(Definition.DataType, Definition.Size);
}

// ---- Tables -------------------------------------------------------------------------------------------------

bool TKELMoteurSQLite::TableDansCatalogue(TLiteConnection& Connexion, const std::string& Table) {
  TStringList tables;
  Connexion.GetTableNames(tables);
  for (const std::string& t : tables) {
    if (dal::MemeTexte(t, Table)) return true;
  }
  return false;
}

bool TKELMoteurSQLite::TableExiste(const std::string& Table) { return TableDansCatalogue(ObtenirConnexion(), Table); }

void TKELMoteurSQLite::MarquerTableModifiee(TKELDataSet& DataSet) {
  const std::string table = DataSet.NomTable(false);
  FColonnesRowid.clear();
  if (FListeTablesModifie.Contient(table)) return;
  if (KELDataBaseReliee() != nullptr) KELDataBaseReliee()->SetRafraichirBaseDeDonnees(true);
  FListeTablesModifie.Ajouter(table);
}

void TKELMoteurSQLite::CreerTable(bool AjouterIndex, TMemTable& Source, TKELDataSet& Destination) {
  struct TFin {
    TKELMoteurSQLite& M;
    ~TFin() {
      if (!M.FConserverConnexion) M.FermerConnexion();
    }
  } fin{*this};
  KELLog::Ecrire("TKELMoteurSQLite.CreerTable");
  const std::string table = Destination.NomTable(false);
  TStringList colonnes;
  if (Source.FieldDefs().Count() > 0) {
    for (int i = 0; i < Source.FieldDefs().Count(); ++i) {
      const TFieldDef& d = Source.FieldDefs()[i];
      colonnes.push_back(Format("%s %s", d.Name, TypeColonneDefinition(d)));
    }
  } else if (Source.FieldCount() > 0) {
    for (const auto& champ : Source.Fields()) colonnes.push_back(Format("%s %s", champ->FieldName(), TypeColonneChamp(*champ)));
  } else {
    throw TKELDALException::CreateFmt("Aucun champ n'a été indiqué pour la création de la table \"%s\" !", table);
  }
  if (TableExiste(table)) throw TKELDALException::CreateFmt("Table: \"%s\" existe déjà !", table);
  {
    TVerrou verrou;
    ObtenirRequete(verrou).Close();
  }
  std::string contrainte;
  if (AjouterIndex) {
    for (int i = 0; i < Source.IndexDefs().Count(); ++i) {
      const TIndexDef& def = Source.IndexDefs()[i];
      if ((def.Options() & ixPrimary) == 0) continue;
      contrainte = Format(", CONSTRAINT \"%s\" PRIMARY KEY (%s)", def.Name(), StringReplace(def.Fields(), ";", ",", rfReplaceAll));
      break;
    }
  }
  std::string creation = Format("CREATE TABLE [%s] (%s);", table, dal::Assembler(colonnes, ",") + contrainte);
  AdapterCreation(creation);
  {
    TVerrou verrou;
    ObtenirRequete(verrou).SetSQL(creation);
    ExecuterRequete(verrou);
  }
  if (AjouterIndex) {
    for (int i = 0; i < Source.IndexDefs().Count(); ++i) {
      const TIndexDef& def = Source.IndexDefs()[i];
      if ((def.Options() & ixPrimary) != 0) continue;
      const std::string nom = table + "_" + def.Name();
      const std::string champs = StringReplace(def.Fields(), ";", ",", rfReplaceAll);
      const char* format = (def.Options() & ixUnique) != 0 ? "CREATE UNIQUE INDEX %s ON %s (%s)" : "CREATE INDEX %s ON %s (%s)";
      TVerrou verrou;
      ObtenirRequete(verrou).SetSQL(Format(format, nom, table, champs));
      ExecuterRequete(verrou);
    }
  }
  MarquerTableModifiee(Destination);
}

void TKELMoteurSQLite::DetruireTableNommee(const std::string& Table) {
  if (!TableExiste(Table)) return;
  {
    TVerrou verrou;
    ObtenirRequete(verrou).SetSQL(Format("DROP TABLE [%s]", Table));
    ExecuterRequete(verrou);
  }
  FColonnesRowid.clear();
  if (KELDataBaseReliee() != nullptr) {
    KELDataBaseReliee()->SupprimerTableIndexEnCache(Table);
    // Its datasets show rows that are gone, even when a table of the same structure is created in its place.
    KELDataBaseReliee()->FermerDataSetsTables({Table});
  }
  FListeTablesModifie.Supprimer(Table);
}

void TKELMoteurSQLite::DetruireTable(TKELDataSet& DataSet) {
  struct TFin {
    TKELMoteurSQLite& M;
    ~TFin() {
      if (!M.FConserverConnexion) M.FermerConnexion();
    }
  } fin{*this};
  KELLog::Ecrire("TKELMoteurSQLite.DetruireTable");
  DetruireTableNommee(DataSet.NomTable(false));
}

// ---- Index statements ------------------------------------------------------------------------------------------

TKELMoteurSQLite::TTexteIndex TKELMoteurSQLite::AppliquerReglesIndex(const std::string& Requete) {
  std::string requete = StringReplace(Requete, "\r\n", " ", rfReplaceAll);
  requete.erase(std::remove(requete.begin(), requete.end(), '\t'), requete.end());
  const std::string t = Trim(requete);
  const std::string prefixe = t.compare(0, 12, "CREATE INDEX") == 0 ? "CREATE INDEX" : "CREATE UNIQUE INDEX";
  std::string reste = Trim(t.substr(std::min(prefixe.size(), t.size())));
  const size_t blanc = reste.find(' ');
  const std::string nomIndex = reste.substr(0, blanc);
  reste = blanc == std::string::npos ? std::string() : Trim(reste.substr(blanc + 1));
  const size_t on = reste.find("ON");
  std::string queue = on == std::string::npos ? std::string() : Trim(reste.substr(on + 2));
  const size_t parenthese = queue.find('(');
  const std::string table = Trim(queue.substr(0, parenthese));
  queue = parenthese == std::string::npos ? std::string() : queue.substr(parenthese + 1);

  TTexteIndex resultat;
  if (requete.find("WITH PRIMARY") == std::string::npos) {
    // The index name carries the table's name (without its brackets), as the tables this engine creates.
    resultat.Texte = prefixe + " " + NomNu(table) + "_" + nomIndex + " " + reste;
    return resultat;
  }

  // The primary key becomes part of the table's own definition: the table is re-created.
  std::string colonnes;
  int profondeur = 0;
  for (const char c : queue) {
    if (c == ')' && profondeur == 0) break;
    if (c == '(') ++profondeur;
    else if (c == ')') --profondeur;
    colonnes += c;
  }
  const std::string tableNue = NomNu(table);
  TLiteConnection& connexion = ObtenirConnexion();
  std::string autresIndex;
  {
    TLiteQuery lignes(connexion);
    lignes.SetSQL(Format("SELECT 1 FROM %s LIMIT 1", table));
    lignes.Open();
    if (lignes.RecordCount() > 0) throw TKELDALException(ErreurCleTableNonVide);
    TLiteQuery index(connexion);
    index.SetSQL("select sql from sqlite_master where tbl_name = :T COLLATE NOCASE and type = 'index'");
    index.DefinirParametre("T", Variant(tableNue));
    index.Open();
    for (; !index.Eof(); index.Next()) {
      if (index.Valeur(0).Est<std::string>() && !index.Valeur(0).Lire<std::string>().empty()) {
        autresIndex += index.Valeur(0).Lire<std::string>() + ";";
      }
    }
  }
  TLiteQuery definition(connexion);
  definition.SetSQL("select sql from sqlite_master where tbl_name = :T COLLATE NOCASE and type = 'table'");
  definition.DefinirParametre("T", Variant(tableNue));
  definition.Open();
  const std::string creation = TexteCatalogue(definition.Valeur(0));
  if (creation.empty() || creation.find("PRIMARY KEY") != std::string::npos) {
    throw TKELDALException("Impossible de créer l'index primaire");
  }
  if (creation.back() != ')') throw TKELDALException(ErreurCleTableNonVide);
  resultat.Texte = creation.substr(0, creation.size() - 1) + ", CONSTRAINT \"" + nomIndex + "\" PRIMARY KEY(" +
                   colonnes + "));";
  if (!autresIndex.empty()) resultat.Texte += "\r\n" + autresIndex;
  resultat.TableRecreee = table;
  return resultat;
}

// ---- Refresh --------------------------------------------------------------------------------------------------

void TKELMoteurSQLite::Rafraichir() {
  FColonnesRowid.clear();
  if (FLiteConnection) {
    // Closed and opened again, so that the catalogue is read afresh; not inside a level of the store
    // transaction (a write block): closing would undo what the level wrote and leave the rest of the block to
    // write outside any transaction. The connection reads a changed catalogue by itself.
    LibererRequete();
    if (!FLiteConnection->TransactionOuverte()) {
      FLiteConnection->Disconnect();
      FLiteConnection->Connect();
    }
  }
  RelireTablesModifiees(FListeTablesModifie, KELDataBaseReliee(), [this](const std::string& Table) {
    RelireStructureTable(Table);
    RelireIndexTable(Table);
  });
}

void TKELMoteurSQLite::RelireTablesModifiees(dal::TListeTriee& Liste, TKELDataBase* Destination,
                                             const std::function<void(const std::string&)>& Relire) {
  // Only the datasets of a table whose columns or keys read again differ are closed: a statement that changes no
  // table (a trigger, a view) or another table leaves them open, the data modules' tables among them, which
  // nothing would open again.
  std::vector<std::string> changees;
  while (Liste.Count() > 0) {
    const std::string table = Liste.Textes().front();
    const std::string avant = Destination != nullptr ? Destination->EmpreinteStructureTable(table) : std::string();
    Relire(table);
    if (Destination != nullptr && Destination->EmpreinteStructureTable(table) != avant) changees.push_back(table);
    Liste.Supprimer(table);
  }
  if (Destination != nullptr) {
    Destination->SetRafraichirBaseDeDonnees(false);
    Destination->FermerDataSetsTables(changees);
  }
}

void TKELMoteurSQLite::RelireStructureTable(const std::string& Table) {
  if (TKELDataBase* base = KELDataBaseReliee()) RelireColonnesTable(ObtenirConnexion(), *base, Table, true);
}

void TKELMoteurSQLite::RelireColonnesTable(TLiteConnection& Connexion, TKELDataBase& Destination,
                                           const std::string& Table, bool AutoIncDeclare) {
  Destination.SupprimerStructureTable(UpperCase(Table));
  TLiteQuery colonnes(Connexion);
  colonnes.SetSQL("SELECT name, type, pk FROM pragma_table_info(:T)");
  colonnes.DefinirParametre("T", Variant(Table));
  colonnes.Open();
  int nbCle = 0;
  for (colonnes.First(); !colonnes.Eof(); colonnes.Next()) {
    if (colonnes.Valeur(2).Est<int64_t>() && colonnes.Valeur(2).Lire<int64_t>() > 0) ++nbCle;
  }
  for (colonnes.First(); !colonnes.Eof(); colonnes.Next()) {
    const std::string nom = colonnes.Valeur(0).Est<std::string>() ? colonnes.Valeur(0).Lire<std::string>() : "";
    const std::string declare = colonnes.Valeur(1).Est<std::string>() ? colonnes.Valeur(1).Lire<std::string>() : "";
    const bool cle = colonnes.Valeur(2).Est<int64_t>() && colonnes.Valeur(2).Lire<int64_t>() > 0;
    TFieldType type = ftWideMemo;
    int32_t taille = 0;
    TypeDepuisDeclaration(declare, type, taille);
    if (type == ftBlob) type = ftWideMemo;
    // Generated by auto-increment: declared AUTOINCREMENT, or the rowid itself (the one INTEGER column of
    // the key), which SQLite numbers when a row does not give it.
    int autoInc = 0;
    if (AutoIncDeclare) {
      sqlite3_table_column_metadata(Connexion.Handle(), nullptr, Table.c_str(), nom.c_str(), nullptr, nullptr, nullptr,
                                    nullptr, &autoInc);
    }
    if (autoInc != 0 || (cle && nbCle == 1 && UpperCase(Trim(declare)) == "INTEGER")) type = ftAutoInc;
    Destination.AjouterStructureTable(Table, UpperCase(nom), type == ftString ? taille : 0, type, true, false);
  }
}

void TKELMoteurSQLite::RelireIndexTable(const std::string& Table) {
  TKELDataBase* base = KELDataBaseReliee();
  if (base == nullptr) return;
  base->SupprimerStructureIndex(UpperCase(Table));
  TLiteQuery catalogue(ObtenirConnexion());
  catalogue.SetSQL("select type, name, tbl_name, sql from sqlite_master where tbl_name = :T COLLATE NOCASE");
  catalogue.DefinirParametre("T", Variant(Table));
  catalogue.Open();
  for (; !catalogue.Eof(); catalogue.Next()) {
    const std::string type = catalogue.Valeur(0).Est<std::string>() ? catalogue.Valeur(0).Lire<std::string>() : "";
    const std::string s = TexteCatalogue(catalogue.Valeur(3));
    const std::string majuscules = UpperCase(s);
    if (type == "index") {
      std::string prop;
      if (majuscules.compare(0, 19, "CREATE UNIQUE INDEX") == 0) prop = "U";
      else if (majuscules.compare(0, 12, "CREATE INDEX") == 0) prop = "D";
      else continue;  // the indexes SQLite makes by itself have no text
      const std::string nom = catalogue.Valeur(1).Est<std::string>() ? catalogue.Valeur(1).Lire<std::string>() : "";
      const size_t prefixe = PosSansCasse(nom, Table + "_");
      const std::string nomIndex = prefixe == std::string::npos ? std::string() : nom.substr(prefixe + Table.size() + 1);
      std::string liste = s.substr(std::min(s.find('('), s.size() - 1) + 1);
      if (!liste.empty() && liste.back() == ')') liste.pop_back();
      liste.erase(std::remove(liste.begin(), liste.end(), '"'), liste.end());
      std::string champs, tri;
      LireColonnesIndex(liste, champs, tri);
      base->AjouterStructureIndex(Table, nomIndex, prop, tri, champs);
    } else if (type == "table" && majuscules.compare(0, 12, "CREATE TABLE") == 0) {
      // Elements end at each "," (inside parentheses too).
      size_t debut = 0;
      bool premier = true;
      while (debut <= s.size()) {
        const size_t virgule = s.find(',', debut);
        const size_t finElement = virgule == std::string::npos ? s.size() : virgule;
        std::string element = s.substr(debut, finElement - debut);
        const size_t debutElement = debut;
        debut = finElement + 1;
        if (premier) {
          // The first element starts after the table's opening parenthesis.
          const size_t p = element.find('(');
          element = p == std::string::npos ? std::string() : element.substr(p + 1);
          premier = false;
        }
        element = Trim(element);
        if (PosSansCasse(element, "PRIMARY KEY") == std::string::npos) continue;
        std::string r;
        if (UpperCase(element).rfind("CONSTRAINT", 0) == 0) {
          // A table constraint: it runs on to the end of the text (its column list holds commas).
          r = Trim(s.substr(s.find(element, debutElement)));
        } else {
          // A key declared in a column's definition: "ID INTEGER CONSTRAINT PK PRIMARY KEY" is read as
          // "CONSTRAINT PK PRIMARY KEY(ID)".
          const std::string colonne = PremierMot(element);
          size_t cle = PosSansCasse(element, "CONSTRAINT");
          if (cle == std::string::npos) cle = PosSansCasse(element, "PRIMARY KEY");
          r = element.substr(cle);
          r = r.substr(0, r.find_first_of("),"));
          r = Trim(r) + "(" + colonne + ")";
        }
        std::string nomIndex;
        const std::string apresMot = Trim(r.substr(std::min<size_t>(10, r.size())));
        if (!apresMot.empty() && apresMot.front() == '"') {
          const size_t fin = apresMot.find('"', 1);
          nomIndex = Trim(apresMot.substr(1, fin == std::string::npos ? std::string::npos : fin - 1));
        }
        const size_t primaire = PosSansCasse(r, "PRIMARY KEY");
        const std::string apres = Trim(r.substr(primaire + 11));
        if (apres.empty() || apres.front() != '(') continue;  // e.g. ID INTEGER PRIMARY KEY AUTOINCREMENT
        const size_t ferme = apres.find(')');
        std::string liste = apres.substr(1, ferme == std::string::npos ? std::string::npos : ferme - 1);
        liste = StringReplace(liste, "AUTOINCREMENT", "", rfReplaceAll);
        liste.erase(std::remove(liste.begin(), liste.end(), '"'), liste.end());
        std::string champs, tri;
        LireColonnesIndex(liste, champs, tri);
        base->AjouterStructureIndex(Table, nomIndex, "P", tri, champs);
      }
    }
  }
}

}  // namespace kel
