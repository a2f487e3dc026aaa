// The MySQL structure builder: the statements that create a database and its tables (columns, defaults,
// NOT NULL constraints, keys; InnoDB, whose transactions undo a failed write block; latin1) from the lines
// of a structure file, for the transfer of a dossier's database to a server. Names go between back quotes (a back quote inside doubled); the database
// name, which the statements carry bare, is checked to letters, digits and "_". Stateless.
#include <algorithm>

#include "data/KELFichierStruct.h"
#include "data/U_KELDAL.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

const char* const ErreurGenerale = "Une erreur s'est produite lors de la création de la structure MySQL.";

std::string Nom(const std::string& Texte) { return std::string("`").append(StringReplace(Texte, "`", "``", true)).append("`"); }

std::string TexteQuote(const std::string& Texte) {
  return std::string("'").append(StringReplace(Texte, "'", "''", true)).append("'");
}

// The column definition of a structure row (type, NOT NULL, default) for a table with or without primary key.
std::string ConvertirTypeData(const TLigneStructChamp& Ligne, const TLigneStructIndex* ClePrimaire) {
  const std::string& type = Ligne.Type;
  // NOT NULL rule: key columns are handled; other columns that forbid NULL get NOT NULL too, timestamps
  // excepted. A key column is one of the key's columns: CODE is not one of the key CPT_CODE;ANNEE.
  bool nonNul = false;
  bool traitee = false;
  auto regleNonNul = [&](std::string& Definition) {
    if (ClePrimaire == nullptr) return;
    const TStringList colonnesCle = dal::Decouper(ClePrimaire->Champs, ";");
    if (std::find(colonnesCle.begin(), colonnesCle.end(), Ligne.Champ) != colonnesCle.end()) {
      Definition += " NOT NULL";
      nonNul = traitee = true;
    } else if (Ligne.NullInterdit == "O" && type != "TIMESTAMP") {
      Definition += " NOT NULL";
      nonNul = true;
    }
  };
  // Default rule: false when it does not apply (no default text).
  auto regleDefaut = [&](std::string& Definition) {
    if (Ligne.Defaut.empty()) return false;
    if (type == "TIMESTAMP") {
      if (!nonNul) Definition += " default NULL";
    } else if (type == "FLOAT") {
      Definition.append(" default ").append(StringReplace(Ligne.Defaut, ",", ".", true));
    } else {
      Definition.append(" default ").append(Ligne.Defaut == "\"\"" ? std::string("''") : TexteQuote(Ligne.Defaut));
    }
    return true;
  };
  auto commeFloat = [&](std::string Definition) {
    regleNonNul(Definition);
    if (!traitee && !regleDefaut(Definition) && !nonNul) Definition += " default NULL";
    return Definition;
  };

  if (type == "VARCHAR") {
    std::string d = "varchar(" + Ligne.Taille + ")";
    regleNonNul(d);
    if (!traitee && !regleDefaut(d)) d += Ligne.Taille == "1" ? " default ' '" : " default ''";
    return d;
  }
  if (type == "FLOAT") return commeFloat("double");
  if (type == "AUTOINC") return "int(11) NOT NULL auto_increment";
  if (type == "INTEGER") return commeFloat(Ligne.Taille == "0" ? "int(11)" : "int(" + Ligne.Taille + ")");
  if (type == "BOOLEAN") return std::string("bit(1) NOT NULL default ") + (UpperCase(Ligne.Defaut) == "VRAI" ? "1" : "0");
  if (type == "SMALLINT") return commeFloat("smallint");
  if (type == "TIMESTAMP") return commeFloat("datetime");
  if (type == "MEMO") return "longtext";
  KELLog::Ecrire("ConvertirTypeData", Format("ERREUR <ConvertirTypeData>: type de donnée \"%s\" non géré!", type));
  throw Exception(ErreurGenerale);
}

std::string LigneCle(const TLigneStructIndex& Cle) {
  const bool descendant = !Cle.Tri.empty() && Cle.Tri[0] == 'D';
  std::string colonnes;
  for (const std::string& colonne : dal::Decouper(Cle.Champs, ";")) {
    if (!colonnes.empty()) colonnes += ",";
    colonnes += Nom(colonne) + (descendant ? " DESC" : "");
  }
  if (Cle.Prop == "P") return "PRIMARY KEY (" + colonnes + ")";
  if (Cle.Prop == "U") return std::string("UNIQUE KEY ").append(Nom(Cle.Index)).append(" (").append(colonnes).append(")");
  return std::string("KEY ").append(Nom(Cle.Index)).append(" (").append(colonnes).append(")");
}

void VerifierNomBase(const std::string& NomBase) {
  // The name goes bare into DATABASE and USE statements: only letters, digits and "_" may reach them.
  if (NomBase.empty() || !KELChaine::EstAlphaNumerique(StringReplace(NomBase, "_", "", true), false)) {
    throw TKELDALException::CreateFmt("Nom de base de données \"%s\" incorrect !", NomBase);
  }
}

}  // namespace

TStringList GenererScriptStructureMySQL(const TStringList& Lignes, const std::string& NomBase, bool Recreer,
                                        const std::string& TableStructure, const std::string& NomTableCree) {
  VerifierNomBase(NomBase);
  TContenuStruct contenu;
  try {
    KELFichierStruct::Lire(Lignes, contenu);
  } catch (const std::exception&) {
    throw Exception(ErreurGenerale);
  }
  return GenererScriptStructureMySQL(contenu, NomBase, Recreer, TableStructure, NomTableCree);
}

TStringList GenererScriptStructureMySQL(const TContenuStruct& Contenu, const std::string& NomBase, bool Recreer,
                                        const std::string& TableStructure, const std::string& NomTableCree) {
  VerifierNomBase(NomBase);
  TStringList script;
  try {
    // Only the wanted table's rows are taken when one is named: a copy's tables are created one by one.
    const std::string tableVoulue = UpperCase(Trim(TableStructure));
    std::vector<TLigneStructChamp> colonnes;
    for (const TLigneStructChamp& c : Contenu.Champs)
      if (tableVoulue.empty() || c.Table == tableVoulue) colonnes.push_back(c);
    std::vector<TLigneStructIndex> cles;
    for (const TLigneStructIndex& c : Contenu.Index) {
      const std::string table = UpperCase(c.Table);
      if (!tableVoulue.empty() && table != tableVoulue) continue;
      cles.push_back(c);
      cles.back().Table = table;
      cles.back().Prop = UpperCase(c.Prop);
    }
    // Within a table the keys come by descending PROP: unique keys, then the primary key, then the others.
    std::stable_sort(cles.begin(), cles.end(),
                     [](const TLigneStructIndex& a, const TLigneStructIndex& b) { return a.Prop > b.Prop; });

    if (tableVoulue.empty()) {
      if (Recreer) script.push_back(Format("DROP DATABASE IF EXISTS %s;", NomBase));
      script.push_back(Format("CREATE DATABASE IF NOT EXISTS %s CHARACTER SET latin1;", NomBase));
    }
    script.push_back(Format("USE %s;", NomBase));

    while (!colonnes.empty()) {
      const std::string table = colonnes.front().Table;
      std::vector<const TLigneStructIndex*> clesTable;
      const TLigneStructIndex* clePrimaire = nullptr;
      for (const TLigneStructIndex& cle : cles) {
        if (cle.Table != table) continue;
        clesTable.push_back(&cle);
        if (cle.Prop == "P" && clePrimaire == nullptr) clePrimaire = &cle;
      }
      const std::string nomCree = Nom(NomTableCree.empty() ? table : NomTableCree);
      script.push_back("");
      if (Recreer) {
        script.push_back("DROP TABLE IF EXISTS " + nomCree + ";");
        script.push_back("CREATE TABLE " + nomCree + " (");
      } else {
        script.push_back("CREATE TABLE IF NOT EXISTS " + nomCree + " (");
      }
      std::vector<TLigneStructChamp> colonnesTable;
      std::erase_if(colonnes, [&](const TLigneStructChamp& c) {
        if (c.Table != table) return false;
        colonnesTable.push_back(c);
        return true;
      });
      for (size_t i = 0; i < colonnesTable.size(); ++i) {
        const bool derniere = i + 1 == colonnesTable.size() && clesTable.empty();
        script.push_back(Nom(colonnesTable[i].Champ) + " " + ConvertirTypeData(colonnesTable[i], clePrimaire) +
                         (derniere ? "" : ","));
      }
      for (size_t i = 0; i < clesTable.size(); ++i) {
        script.push_back(LigneCle(*clesTable[i]) + (i + 1 < clesTable.size() ? "," : ""));
      }
      script.push_back(") ENGINE=InnoDB DEFAULT CHARSET=latin1;");
      if (!tableVoulue.empty()) break;
    }
  } catch (const std::exception&) {
    throw Exception(ErreurGenerale);
  }
  return script;
}

}  // namespace kel
