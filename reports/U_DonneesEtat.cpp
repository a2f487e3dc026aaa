/*
 * Moves the rows of a database table to and from a detail file of semicolon-separated lines whose
 * first line is a structure describing the columns. Importing turns that structure into checked
 * column definitions, rebuilds the table from them, then inserts one row for each remaining line,
 * matching values to columns by position. Exporting reads the rows in key order and writes them
 * after a structure line given by the caller. Table and column names enter the SQL text unquoted,
 * so both directions depend on the identifier check made before any statement is built.
 */
#include "reports/U_DonneesEtat.h"

#include <cctype>

#include "booklet/FichierDetail.h"
#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KELFichier.h"
#include "foundation/log/EGestion.h"
#include "reports/U_MoteurImpression.h"

namespace kel {

namespace {

// Empty pieces are kept because a value's position names its column: "a;;b" gives "a", "" and "b",
// and an empty text gives one empty piece.
std::vector<std::string> Decouper(const std::string& Texte, char Separateur) {
  std::vector<std::string> r;
  size_t debut = 0;
  for (size_t p; (p = Texte.find(Separateur, debut)) != std::string::npos; debut = p + 1) r.push_back(Texte.substr(debut, p - debut));
  r.push_back(Texte.substr(debut));
  return r;
}

bool EstIdentifiant(const std::string& s) {
  if (s.empty() || s.size() > 64 || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
  for (unsigned char c : s)
    if (!std::isalnum(c) && c != '_') return false;
  return true;
}

// The column types a definition may name: the Jet types the data layer adapts to every engine.
bool EstTypeConnu(const std::string& t) {
  static const char* const Types[] = {"TEXT",   "VARCHAR", "CHAR",    "MEMO",    "LONGTEXT", "INTEGER", "INT",
                                      "LONG",   "SHORT",   "SMALLINT", "BYTE",   "COUNTER", "DOUBLE",  "FLOAT",
                                      "SINGLE", "REAL",    "CURRENCY", "MONEY",  "NUMERIC", "DECIMAL", "DATETIME",
                                      "DATE",   "TIME",    "BIT",     "YESNO",   "LOGICAL", "BOOLEAN"};
  for (const char* k : Types)
    if (t == k) return true;
  return false;
}

// "NAME TYPE", "NAME TYPE(n)" or "NAME TYPE(n,m)", blanks around the parts allowed.
bool EstDefinitionSure(const std::string& d) {
  // The three lambdas share this position and move it forward, so the order of the calls below is
  // the grammar itself.
  size_t p = 0;
  auto blancs = [&] { while (p < d.size() && d[p] == ' ') ++p; };
  auto mot = [&] {
    const size_t debut = p;
    while (p < d.size() && (std::isalnum(static_cast<unsigned char>(d[p])) || d[p] == '_')) ++p;
    return d.substr(debut, p - debut);
  };
  auto nombre = [&] {
    const size_t debut = p;
    while (p < d.size() && std::isdigit(static_cast<unsigned char>(d[p]))) ++p;
    // One to five digits count as a number; an empty pair of parentheses is therefore refused.
    return p > debut && p - debut <= 5;
  };
  blancs();
  if (!EstIdentifiant(mot())) return false;
  // A blank must end the name: "MONTANT(8)" stops here, before any type is looked up.
  if (p >= d.size() || d[p] != ' ') return false;
  blancs();
  if (!EstTypeConnu(AnsiUpperCase(mot()))) return false;
  blancs();
  if (p < d.size() && d[p] == '(') {
    ++p;
    blancs();
    if (!nombre()) return false;
    blancs();
    if (p < d.size() && d[p] == ',') {
      ++p;
      blancs();
      if (!nombre()) return false;
      blancs();
    }
    if (p >= d.size() || d[p] != ')') return false;
    ++p;
    blancs();
  }
  // Text left over refuses the definition, so "A TEXT(10) NULL" fails although its beginning is
  // valid.
  return p == d.size();
}

}  // namespace

// Keeps what lies between the first "#" and the "|" after it, then, in each piece, what lies
// between the first ")" and "!", without its dashes. "X#(1)MON-TANT DOUBLE!z;(2)LIB TEXT(20)|y"
// gives "MONTANT DOUBLE" and "LIB TEXT(20)". A piece without ")" yields no column.
std::vector<std::string> DefinitionsColonnesEtat(const std::string& Structure) {
  std::string s = Structure;
  if (const size_t d = s.find('#'); d != std::string::npos) s.erase(0, d + 1);
  if (const size_t b = s.find('|'); b != std::string::npos) s.erase(b);
  std::vector<std::string> definitions;
  for (std::string morceau : Decouper(s, ';')) {
    const size_t parenthese = morceau.find(')');
    morceau = parenthese == std::string::npos ? std::string() : morceau.substr(parenthese + 1);
    if (const size_t e = morceau.find('!'); e != std::string::npos) morceau.erase(e);
    morceau = Trim(morceau);
    std::string sansTiret;
    for (char c : morceau)
      if (c != '-') sansTiret += c;
    if (sansTiret.empty()) continue;
    // The definitions go into a CREATE TABLE statement: only a name and a known type pass.
    if (!EstDefinitionSure(sansTiret)) throw EMoteurImpression(ceMauvaisFormat, sansTiret);
    definitions.push_back(sansTiret);
  }
  // The result is never empty: an empty structure, or one whose pieces were all skipped, raises
  // here.
  if (definitions.empty()) throw EMoteurImpression(ceMauvaisFormat, Structure);
  return definitions;
}

namespace {

// A numeric column's value as its literal: the local decimal comma or a point, blanks around; NULL for an
// empty value. A value that reads as no number stays text, as the file holds it.
std::string LitteralNumerique(const std::string& Valeur, bool Entier) {
  const KELValSQL& val = KELValSQLJet::Instance();
  const std::string t = Trim(Valeur);
  if (t.empty()) return "NULL";
  double d = 0;
  // The text is tried as it stands, then with its points turned into commas. The integer cast
  // drops the fraction, toward zero: 12.9 becomes 12 and -12.9 becomes -12.
  if (TryStrToFloat(t, d) || TryStrToFloat(StringReplace(t, ".", ",", rfReplaceAll), d))
    return Entier ? std::to_string(static_cast<long long>(d)) : KELValSQL::Double(d);
  return val.Texte(Valeur);
}

enum class TGenreColonne { Texte, Reel, Entier };

// The type runs from the first blank to the next blank or parenthesis: "PRIX NUMERIC(10,2)" gives
// "NUMERIC", hence Reel. Types in neither list, dates and booleans among them, have their values
// written as text literals.
TGenreColonne GenreColonne(const std::string& Definition) {
  std::string type = Trim(Definition.substr(Definition.find(' ') + 1));
  type = AnsiUpperCase(type.substr(0, type.find_first_of(" (")));
  for (const char* t : {"DOUBLE", "FLOAT", "SINGLE", "REAL", "CURRENCY", "MONEY", "NUMERIC", "DECIMAL"})
    if (type == t) return TGenreColonne::Reel;
  for (const char* t : {"INTEGER", "INT", "LONG", "SHORT", "SMALLINT", "BYTE", "COUNTER"})
    if (type == t) return TGenreColonne::Entier;
  return TGenreColonne::Texte;
}

}  // namespace

// Structure and Encodage are filled before the columns are checked, so the caller has them even
// when a bad structure raises.
void ImporterDonneesEtat(TKELDataBase& Base, const std::string& Fichier, const std::string& Table,
                         std::string& Structure, TEncodageDetail* Encodage) {
  TFichierDetail fichier;
  try {
    // Raised inside the try so that a missing file and a failed read reach the caller as the same
    // error.
    if (!KELFichier::Existe(Fichier)) throw EGestion(Fichier);
    fichier = LireFichierDetail(Fichier);
  } catch (const EGestion&) {
    throw EMoteurImpression(ceOuvertureImpossible, Fichier);
  }
  if (Encodage != nullptr) *Encodage = fichier.Encodage;
  Structure = fichier.Lignes.empty() ? std::string() : fichier.Lignes.front();
  const std::vector<std::string> definitions = DefinitionsColonnesEtat(Structure);
  if (!EstIdentifiant(Table)) throw EMoteurImpression(ceMauvaisFormat, Table);

  std::string colonnes;
  std::vector<std::string> noms;
  std::vector<TGenreColonne> genres;
  for (const std::string& d : definitions) {
    colonnes += (colonnes.empty() ? "" : ", ") + d;
    noms.push_back(d.substr(0, d.find(' ')));
    genres.push_back(GenreColonne(d));
  }
  // The database is first touched here, once the file, the columns and the table name have been
  // accepted; a refused import leaves an existing table as it was.
  KELBdd::DetruireTableTemp(Base.DatabaseName(), Table);
  // The key goes with the table: every engine takes a primary-key constraint, a MySQL server refuses the
  // Jet "WITH PRIMARY" index.
  KELBdd::ExecuterSQL(Base, Format("CREATE TABLE %s (VRE_NUM INTEGER NOT NULL, VRE_TYPE TEXT(1), %s, "
                                   "CONSTRAINT PrimaryKey PRIMARY KEY (VRE_NUM))",
                                   Table, colonnes));
  KELBdd::RafraichirDataBase(Base);

  const KELValSQL& val = KELValSQLJet::Instance();
  for (size_t l = 1; l < fichier.Lignes.size(); ++l) {
    const std::vector<std::string> valeurs = Decouper(fichier.Lignes[l], ';');
    std::string champs = "VRE_NUM, VRE_TYPE";
    std::string donnees = std::to_string(l * 1000) + ", " + val.Texte("B");
    // The shorter side decides: values beyond the last column are ignored, and columns without a
    // value are left out of the INSERT.
    for (size_t i = 0; i < noms.size() && i < valeurs.size(); ++i) {
      champs += ", " + noms[i];
      donnees += ", " + (genres[i] == TGenreColonne::Texte ? val.Texte(valeurs[i])
                                                           : LitteralNumerique(valeurs[i], genres[i] == TGenreColonne::Entier));
    }
    KELBdd::ExecuterSQL(Base, Format("INSERT INTO %s (%s) VALUES (%s)", Table, champs, donnees));
  }
}

void ExporterDonneesEtat(const std::string& Fichier, TKELDataBase& Base, const std::string& Table,
                         const std::string& Structure, TEncodageDetail Encodage) {
  if (!EstIdentifiant(Table)) throw EMoteurImpression(ceMauvaisFormat, Table);
  TKELQuery q;
  q.SetDatabaseName(Base.DatabaseName());
  q.SetSQL(Format("SELECT * FROM %s ORDER BY VRE_NUM", Table));
  q.Open();
  TFichierDetail fichier;
  fichier.Encodage = Encodage;
  fichier.Lignes.push_back(Structure);
  for (q.First(); !q.Eof(); q.Next()) {
    std::string ligne;
    // Skips the first two columns, which in an imported table are VRE_NUM and VRE_TYPE; the file
    // does not carry them, and the import numbers rows anew.
    for (int i = 2; i < q.Fields().Count(); ++i) {
      const TField& champ = *q.Fields()[i];
      std::string v;
      // A null amount gives an empty value, which the import turns back into NULL for a numeric
      // column.
      if (champ.DataType() == ftFloat || champ.DataType() == ftCurrency) {
        // Amounts in the local format, two decimals, four for a column named so.
        if (!champ.IsNull())
          v = FloatToStrFixe(champ.AsFloat(), AnsiUpperCase(champ.FieldName()).find("_ARRQUATRE") != std::string::npos ? 4 : 2);
      } else {
        v = champ.AsString();
      }
      // A semicolon inside a value would shift the following columns on reading, so it is dropped:
      // "a;b" is written "ab".
      std::erase(v, ';');
      ligne += (i > 2 ? ";" : "") + v;
    }
    fichier.Lignes.push_back(ligne);
  }
  q.Close();
  try {
    EcrireFichierDetail(Fichier, fichier);
  } catch (const EGestion&) {
    throw EMoteurImpression(ceEcritureImpossible, Fichier);
  }
}

}  // namespace kel
