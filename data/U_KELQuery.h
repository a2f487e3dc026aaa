// TKELQuery: the dataset of one SQL statement written in the common (Jet) dialect. Its rows live in the
// memory table under it; the engine of its database adapts and runs the statement and fills the rows.
// Parameters (":NAME") are not bound by the engine: their values are written into the statement, as SQL
// literals, before it is sent. The query also finds the tables its statement names, so that a write drops
// them from the database's record cache and a live query (RequestLive) knows the one table it updates.
//
// Guarantees:
//   - a parameter is replaced only where it stands outside the statement's quoted literals, and only as a
//     whole name (":P" never touches ":P2"); a text value is written as a literal with its quotes doubled,
//     so no value can end a literal or add SQL of its own;
//   - a query that is not live is read-only while open; changing the statement closes the query;
//   - a write statement drops the record cache of every table it names before the engine runs it;
//   - every failure of the query itself is a TKELDALException with the French message; the engine's and the
//     memory table's errors propagate unchanged.
// A query is used by one thread at a time; it holds no lock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/KELDALOutils.h"
#include "data/TKELDataSet.h"

namespace kel {

// One parameter of a statement: a name, a data type (ftUnknown until a value or a type is given) and a
// value (unassigned until given).
class TParam {
public:
  explicit TParam(std::string Name = "", TFieldType DataType = ftUnknown)
      : FName(std::move(Name)), FDataType(DataType) {}

  const std::string& Name() const { return FName; }
  void SetName(const std::string& Valeur) { FName = Valeur; }
  TFieldType DataType() const { return FDataType; }
  void SetDataType(TFieldType Valeur) { FDataType = Valeur; }
  const Variant& Value() const { return FValue; }
  // A parameter without type takes the type of the value (text, integer, real, amount, Boolean, date).
  void SetValue(const Variant& Valeur);
  bool IsNull() const { return FValue.EstNonAssigne() || FValue.EstNull(); }
  void Clear() { FValue = Variant(); }

  // Each setter gives the parameter the type it names.
  void SetAsString(const std::string& Valeur);
  void SetAsInteger(int32_t Valeur);
  void SetAsFloat(double Valeur);
  void SetAsCurrency(Currency Valeur);
  void SetAsBoolean(bool Valeur);
  void SetAsDate(TDateTime Valeur);
  void SetAsDateTime(TDateTime Valeur);
  // The value as the platform writes a variant ("" when null).
  std::string AsString() const;

private:
  std::string FName;
  TFieldType FDataType;
  Variant FValue;
};

// The parameters of a statement, in the order of their first occurrence; one parameter per name (letter
// case ignored).
class TParams {
public:
  int Count() const { return static_cast<int>(FListe.size()); }
  bool Empty() const { return FListe.empty(); }
  TParam& operator[](int Index);
  const TParam& operator[](int Index) const;
  // Null when the statement has no parameter of that name (letter case ignored).
  TParam* FindParam(const std::string& Nom);
  // EDatabaseError "Paramètre 'X' non trouvé" when there is none.
  TParam& ParamByName(const std::string& Nom);
  // Adds a parameter (or returns the one of that name).
  TParam& CreateParam(TFieldType DataType, const std::string& Nom);
  void Clear() { FListe.clear(); }
  // Each parameter that Source has under the same name takes its type and value.
  void AssignValues(const TParams& Source);

  // Reads the parameters of a statement (":NAME" outside quoted literals; "::" is an escaped colon) into
  // this collection, emptied first, and returns the statement with each parameter written "?".
  std::string ParseSQL(const std::string& SQL);

  std::vector<TParam>::iterator begin() { return FListe.begin(); }
  std::vector<TParam>::iterator end() { return FListe.end(); }
  std::vector<TParam>::const_iterator begin() const { return FListe.begin(); }
  std::vector<TParam>::const_iterator end() const { return FListe.end(); }

private:
  std::vector<TParam> FListe;
};

class TKELQuery : public TKELDataSet {
public:
  TKELQuery();
  ~TKELQuery() override;

  std::string ClassName() const override { return "TKELQuery"; }
  bool RequestLive() const override { return FRequestLive; }

  // ---- The statement ---------------------------------------------------------------------------------
  // The statement's lines.
  const TStringList& SQL() const { return FSQL; }
  // The lines joined as one text, each followed by a line break.
  const std::string& SQLTexte() const { return FTexteSQL; }
  // The property setter: when the text changes, closes the query, scans the new text for its tables at
  // once (its errors are raised; a live query naming several tables is refused), then takes the lines.
  void SetSQL(const TStringList& Valeur);
  void SetSQL(const std::string& Texte);
  // Changes of the list itself (no scan): the query is closed and the parameters read again.
  void SetQ(const TStringList& T);
  void SetTexteSQL(const std::string& Texte);
  void AjouterLigneSQL(const std::string& Ligne);
  void ViderSQL();
  // The statement as last read for its parameters (each parameter written "?" when ParamCheck).
  const std::string& Text() const { return FText; }
  // A statement stored in byte form with the component (kept for the callers that set it).
  const std::string& SQLBinary() const { return FSQLBinary; }
  void SetSQLBinary(const std::string& Valeur) { FSQLBinary = Valeur; }

  // ---- Parameters ------------------------------------------------------------------------------------
  TParams& Params() { return FParams; }
  // Copies the values of the same-named parameters of Valeur.
  void SetParams(const TParams& Valeur) { FParams.AssignValues(Valeur); }
  TParam& ParamByName(const std::string& Value) { return FParams.ParamByName(Value); }
  // ERangeError above 65535.
  uint16_t GetParamsCount() const;
  bool ParamCheck() const { return FParamCheck; }
  void SetParamCheck(bool Valeur) { FParamCheck = Valeur; }

  // ---- Settings --------------------------------------------------------------------------------------
  // Turning it on with a statement naming several tables is refused; an open query takes the primary key
  // of its table. ReadOnly becomes the opposite.
  void SetRequestLive(bool Valeur);
  bool Synchrone() const { return FSynchrone; }
  void SetSynchrone(bool Valeur) { FSynchrone = Valeur; }
  bool ForcerEnvoi() const { return FForcerEnvoi; }
  void SetForcerEnvoi(bool Valeur) { FForcerEnvoi = Valeur; }
  // The master data source: its current row gives the parameters their values.
  TDataSource* DataSource() const { return MasterSource(); }
  void SetDataSource(TDataSource* Valeur) { SetMasterSource(Valeur); }

  // ---- Running ---------------------------------------------------------------------------------------
  // A SELECT opens the query; any other statement drops the record cache of the tables it names and is
  // run by the engine. Connects the database first.
  void ExecSQL();
  // Runs an INSERT (the database must be connected) and returns the engine's result: the new
  // auto-increment value when RenvoyerAutoInc.
  int32_t ExecSQLInsert(bool RenvoyerAutoInc);

  // The tables the statement names, sorted and joined by ","; "La clause "FROM" contient plusieurs
  // tables !" when there are several and they are not allowed.
  std::string NomTable(bool AutoriserPlusieursTables) override;

  // ---- Statement reading shared with the procedural API --------------------------------------------------
  // Line breaks outside quoted literals become blanks; those inside are kept; the text is trimmed.
  static std::string NormaliserRequete(const std::string& Requete);
  // The statement with every parameter of Params written as its SQL literal (Params in collection order;
  // a parameter without type is refused). With Moteur, the engine the statement goes to, a date parameter
  // takes that engine's date literal; without, the text of its date.
  static std::string SubstituerParametres(const std::string& Requete, const TParams& Params,
                                          TKELDAL* Moteur = nullptr);

protected:
  bool ChampAutoIncDepuisStructure() override { return FRequestLive; }
  void DoBeforeOpen() override;
  void DoAfterOpen() override;
  void DoBeforeClose() override;
  void DoBeforeEdit() override;
  void DoAfterEdit() override;
  void DoBeforePost() override;
  void DoAfterPost() override;
  void InternalDelete() override;
  void MasterChanged() override;

private:
  // The change event of the statement's lines.
  void LireParametres();
  // Fills ListeTables from the statement (the query's own when Texte is null).
  void ScannerTables(const std::string* Texte = nullptr);
  void ScannerSiVide();
  std::string Ordre() const;
  // NormaliserRequete(SQLTexte()), made once per statement.
  const std::string& TexteNormalise() const;
  bool EstRequeteLecture() const;
  // The normalised statement with the parameters in place, for Moteur.
  std::string RequeteSubstituee(TKELDAL* Moteur) const;
  std::string TablesMajuscules() const;
  void SupprimerTablesEnCache();
  void Tracer(const std::string& Operation);
  // The database, checked as an opening needs it (alias, statement, engine).
  TKELDataBase& BaseRequise();
  // Fingerprints of the long-text and blob fields of the current row.
  TStringList EmpreintesMemo();
  void VerifierConnexion(TKELDataBase& Base) const;
  void ParametresDepuisMaitre();

  TStringList FSQL;
  // Follow FSQL: set by LireParametres, which every change of the lines calls at once.
  std::string FTexteSQL;
  mutable std::string FTexteNormalise;
  mutable bool FNormalise = false;
  TParams FParams;
  std::string FSQLBinary;
  std::string FText;
  dal::TListeTriee ListeTables;
  TDataSetState StatePrecedent = dsInactive;
  bool LectureSeule = false;
  bool FParamCheck = true;
  bool FRequestLive = false;
  bool FSynchrone = false;
  bool FForcerEnvoi = false;
  int32_t SauvAutoIncMax = -1;
};

}  // namespace kel
