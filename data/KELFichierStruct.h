// The structure file ("DB_<name>.STRUCT") read into plain rows, and the naming of its column types.
//
// A structure file declares, for one database, every table's columns and keys:
//   #STRUCTURE VERSION: 12
//   TABLE;CHAMP;TYPE;TAILLE;VIDE_AUTORISE;NULL_INTERDIT;DEFAUT     (one line per column)
//   #INDEX
//   TABLE;INDEX;PROP;COLONNE;SENS;COLONNE;SENS...                  (one line per key or index)
//   #TABLES
//   TABLE                                                          (one line per table)
// The reader keeps the rows in file order; the database object loads them into its structure tables.
// Stateless; every operation may run on any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// One column line: every value upper-cased except Defaut; Ordre numbers the line among the column lines.
struct TLigneStructChamp {
  std::string Table, Champ, Type, Taille, VideAutorise, NullInterdit, Defaut;
  int32_t Ordre = 0;
};

// One key line: values as written; Champs joined by ";" without a final one, Tri with one ";" after each
// direction ("A;D;").
struct TLigneStructIndex {
  std::string Table, Index, Prop, Tri, Champs;
};

struct TContenuStruct {
  std::vector<TLigneStructChamp> Champs;
  std::vector<TLigneStructIndex> Index;
  TStringList Tables;
};

class KELFichierStruct {
public:
  KELFichierStruct() = delete;

  // Reads the lines of a structure file and appends their rows to Contenu; returns the version of the last
  // "#STRUCTURE" line (-1 when none or when its "VERSION:" is missing or not an integer). A key line without
  // any column raises TKELDALException naming its line; the rows read before it stay in Contenu.
  static int32_t Lire(const TStringList& Lignes, TContenuStruct& Contenu);

  // The lines of a file: UTF-8, or the ANSI code page when the bytes are not UTF-8; a byte-order mark and
  // line ends dropped. A missing or unreadable file gives no lines.
  static TStringList LireLignesFichier(const std::string& Chemin);

  // Lire over LireLignesFichier(Chemin), Contenu replaced. The rows are kept once read, by the file's bytes:
  // every database opens its copy of one of a few files, and reading them was most of an opening's cost.
  // A refused key line raises as Lire does, with the rows before it.
  static int32_t LireFichier(const std::string& Chemin, TContenuStruct& Contenu);
  // The same, the rows shared instead of copied: files of the same bytes give the same object while it is
  // kept. Contenu is never null; on a refused key line it holds the rows before it (not kept).
  static int32_t LireFichier(const std::string& Chemin, std::shared_ptr<const TContenuStruct>& Contenu);

  // The field type a type name of the file stands for (exact, upper case); any other name raises
  // "%s: %s" with the name and "Type de donnée non géré !".
  static TFieldType ObtenirTypeChamp(const std::string& TypeChampStr);
  // The type name written for a field type when the layer adds a column; a type without name raises
  // "%s n'est pas un DataType connue !" with the class library's name of the type.
  static std::string NomTypeChamp(TFieldType DataType);
  // The class library's name of a field type ("String", "Currency", "WideMemo").
  static std::string NomFieldType(TFieldType DataType);
};

}  // namespace kel
