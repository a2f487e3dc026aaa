// The write statements of the SQL builder: INSERT, UPDATE and DELETE. Nothing is checked while a statement
// is filled except empty column names; the column and value counts are checked when the text is made. The
// conditions of an UPDATE or a DELETE are written by its WHERE, whose text begins with the statement's.
#include <utility>

#include "data/sql/TSQL.h"
#include "foundation/Format.h"

namespace kel {

namespace {

void VerifierColonne(const std::string& pColumn) {
  if (pColumn.empty()) throw Exception("The column can not be empty!");
}

}  // namespace

// ---- Columns and values --------------------------------------------------------------------------------

void TColonnesValeurs::Ajouter(const std::string& pColumn, SQLRef<ISQLValue> pValue) {
  VerifierColonne(pColumn);
  FColumns.push_back(pColumn);
  FValues.push_back(std::move(pValue));
}

void TColonnesValeurs::RemplacerColonnes(const TStringList& pColumns) {
  FColumns.clear();
  for (const std::string& c : pColumns) {
    VerifierColonne(c);
    FColumns.push_back(c);
  }
}

void TColonnesValeurs::RemplacerValeurs(const std::vector<Variant>& pValues) {
  std::vector<SQLRef<ISQLValue>> valeurs;
  for (size_t i = 0; i < pValues.size(); ++i) {
    if (i >= FColumns.size()) throw ERangeError(Format("Index de liste hors limites (%d)", static_cast<int>(i)));
    valeurs.push_back(TSQLValue::Nouvelle(pValues[i], FColumns[i]));
  }
  FValues = std::move(valeurs);
}

void TColonnesValeurs::VerifierNombres() const {
  if (FColumns.size() != FValues.size()) throw ESQLBuilderException("Columns count and Values count must be equal!");
}

std::string TColonnesValeurs::TexteValeur(size_t i, TKELDAL* pMoteur, TStringList& pTables,
                                          std::vector<TChampValeur>& pValues) const {
  const SQLRef<ISQLValue>& valeur = FValues[i];
  if (valeur && !valeur->IsExpression()) {
    const TChampValeur v = valeur->GetValue();
    // A literal '' would store an empty text where the caller cleared the column; a Jet parameter
    // carries the null itself.
    const bool parametre = TSQL::MoteurJet(pMoteur) && !v.Champ.empty();
    if (!parametre && (v.Valeur.EstNull() || v.Valeur.EstNonAssigne())) return "Null";
  }
  return TSQL::Texte(valeur, pMoteur, pTables, pValues);
}

// ---- DELETE --------------------------------------------------------------------------------------------

TSQLDelete::~TSQLDelete() = default;

std::string TSQLDelete::GenererSQL(TKELDAL*, TStringList& pTables, std::vector<TChampValeur>&) {
  const std::string nom = FTable ? FTable->GetName() : std::string();
  if (nom.empty()) return std::string();
  pTables.push_back(nom);
  return "Delete From " + nom;
}

// ---- UPDATE --------------------------------------------------------------------------------------------

TSQLUpdate::~TSQLUpdate() = default;

SQLRef<ISQLUpdate> TSQLUpdate::ColumnSetValue(const std::string& pColumn, const Variant& pValue) {
  return ColumnSetValue(pColumn, TSQLValue::Nouvelle(pValue, pColumn));
}
SQLRef<ISQLUpdate> TSQLUpdate::ColumnSetValue(const std::string& pColumn, const SQLRef<ISQLValue>& pValue) {
  FColonnes.Ajouter(pColumn, pValue);
  return Ref<ISQLUpdate>(this);
}
SQLRef<ISQLUpdate> TSQLUpdate::Columns(const TStringList& pColumns) {
  FColonnes.RemplacerColonnes(pColumns);
  return Ref<ISQLUpdate>(this);
}
SQLRef<ISQLUpdate> TSQLUpdate::SetValues(const std::vector<Variant>& pValues) {
  FColonnes.RemplacerValeurs(pValues);
  return Ref<ISQLUpdate>(this);
}
SQLRef<ISQLUpdate> TSQLUpdate::SetValues(const std::vector<SQLRef<ISQLValue>>& pValues) {
  FColonnes.RemplacerValeurs(pValues);
  return Ref<ISQLUpdate>(this);
}

std::string TSQLUpdate::GenererSQL(TKELDAL* pMoteur, TStringList& pTables, std::vector<TChampValeur>& pValues) {
  FColonnes.VerifierNombres();
  const std::string nom = FTable ? FTable->GetName() : std::string();
  if (nom.empty()) return std::string();
  std::string s = "Update " + nom + " Set";
  pTables.push_back(nom);
  for (size_t i = 0; i < FColonnes.FColumns.size(); ++i) {
    s += i == 0 ? std::string(SautLigneSQL) : std::string(",") + SautLigneSQL;
    s += Format(" %s = %s", FColonnes.FColumns[i], FColonnes.TexteValeur(i, pMoteur, pTables, pValues));
  }
  return s;
}

// ---- INSERT --------------------------------------------------------------------------------------------

SQLRef<ISQLInsert> TSQLInsert::ColumnValue(const std::string& pColumn, const Variant& pValue) {
  return ColumnValue(pColumn, TSQLValue::Nouvelle(pValue, pColumn));
}
SQLRef<ISQLInsert> TSQLInsert::ColumnValue(const std::string& pColumn, const SQLRef<ISQLValue>& pValue) {
  FColonnes.Ajouter(pColumn, pValue);
  return Ref<ISQLInsert>(this);
}
SQLRef<ISQLInsert> TSQLInsert::Columns(const TStringList& pColumns) {
  FColonnes.RemplacerColonnes(pColumns);
  return Ref<ISQLInsert>(this);
}
SQLRef<ISQLInsert> TSQLInsert::Values(const std::vector<Variant>& pValues) {
  FColonnes.RemplacerValeurs(pValues);
  return Ref<ISQLInsert>(this);
}
SQLRef<ISQLInsert> TSQLInsert::Values(const std::vector<SQLRef<ISQLValue>>& pValues) {
  FColonnes.RemplacerValeurs(pValues);
  return Ref<ISQLInsert>(this);
}

std::string TSQLInsert::GenererSQL(TKELDAL* pMoteur, TStringList& pTables, std::vector<TChampValeur>& pValues) {
  FColonnes.VerifierNombres();
  const std::string nom = FTable ? FTable->GetName() : std::string();
  if (nom.empty()) return std::string();
  std::string s = "Insert Into " + nom;
  pTables.push_back(nom);
  const std::string separateur = std::string(",") + SautLigneSQL + "  ";
  s += std::string(SautLigneSQL) + " (";
  for (size_t i = 0; i < FColonnes.FColumns.size(); ++i) s += (i > 0 ? separateur : "") + FColonnes.FColumns[i];
  s += std::string(")") + SautLigneSQL + " Values" + SautLigneSQL + " (";
  for (size_t i = 0; i < FColonnes.FValues.size(); ++i) {
    s += (i > 0 ? separateur : "") + FColonnes.TexteValeur(i, pMoteur, pTables, pValues);
  }
  return s + ")";
}

}  // namespace kel
