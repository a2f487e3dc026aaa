// The fields of a memory table: one TField object per column, the TFields list a table owns, and the field
// definitions (TFieldDefs) a table builds its default fields from.
//
// A field holds no value of its own: it reads and writes the table's active buffer (the current record in
// browse state, the edit buffer in edit and insert state, the key buffer in key state, the record being
// computed or filtered in the calculated-fields and filter states). Every write goes through the table's
// SetFieldData step, which datasets override to track changes.
//
// Each kind stores one representation: texts (string, wide string, memo, wide memo) as UTF-8 text; small
// integer, integer, word, auto-increment and large integer as a 64-bit integer; boolean; float as a binary
// real; currency and BCD as the four-decimal Currency; date, time and date-time as days since 30/12/1899;
// blobs as their bytes. Conversions between kinds follow the class library:
//   - text of a real by FloatToStr, of an amount by CurrToStr, of a date-time by DateTimeToStr (DateToStr
//     for a date field), of a Boolean "True"/"False", of an integer in decimal; NULL reads as "" and as 0.
//   - a text read as a number or a date is parsed with the process (French) settings; a text read as a
//     Boolean is true when it starts with T, t, Y or y. A text written into a non-text field clears it when
//     empty; into a Boolean field it must be a beginning of "True" or "False" (letter case ignored).
//   - a real read as an integer is rounded half to even; an integer written into a small integer, word or
//     integer field must fit its range (ERangeError otherwise).
//   - a Boolean reads as 1/0 through the integer accessors and an integer writes 0 as false, anything else
//     as true; a date-time reads as its day count through AsFloat.
//   - any other access (a date as an integer, a real as a Boolean, a number as bytes ...) raises
//     EConvertError "Impossible d'accéder au champ 'X' en tant que type T"; a text that is not a number or
//     a date raises EConvertError naming the text.
// Texts written into a string field longer than its Size (in characters) are cut to Size, as the class
// library does; memo and blob fields are never cut.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/memtable/DataSetTypes.h"

namespace kel {

using TBytes = std::vector<uint8_t>;

class TField {
public:
  using TFieldNotifyEvent = std::function<void(TField& Sender)>;
  using TFieldGetTextEvent = std::function<void(TField& Sender, std::string& Text, bool DisplayText)>;
  using TFieldSetTextEvent = std::function<void(TField& Sender, const std::string& Text)>;

  virtual ~TField();
  TField(const TField&) = delete;
  TField& operator=(const TField&) = delete;

  // ---- Identity and description -------------------------------------------------------------------
  // The column name: what FieldByName, index definitions, filters and master-detail links refer to
  // (compared without regard to ASCII letter case).
  const std::string& FieldName() const { return FFieldName; }
  void SetFieldName(const std::string& Valeur);
  // The component name (may be empty); distinct from FieldName as in the class library.
  const std::string& Name() const { return FName; }
  void SetName(const std::string& Valeur) { FName = Valeur; }
  // The label shown to the operator; FieldName when none was set.
  const std::string& DisplayLabel() const { return FDisplayLabel.empty() ? FFieldName : FDisplayLabel; }
  void SetDisplayLabel(const std::string& Valeur) { FDisplayLabel = Valeur; }
  const std::string& DisplayName() const { return DisplayLabel(); }
  TFieldType DataType() const { return FDataType; }
  TFieldKind FieldKind() const { return FFieldKind; }
  void SetFieldKind(TFieldKind Valeur);
  // Characters for string kinds (cut on write), declared size for the others.
  int Size() const { return FSize; }
  void SetSize(int Valeur);
  // A required data field must hold a value when the record is posted.
  bool Required() const { return FRequired; }
  void SetRequired(bool Valeur) { FRequired = Valeur; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Valeur) { FVisible = Valeur; }
  // A read-only field refuses writes in edit and insert state ("Le champ 'X' ne peut pas être modifié").
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Valeur) { FReadOnly = Valeur; }
  int DisplayWidth() const { return FDisplayWidth > 0 ? FDisplayWidth : FSize; }
  void SetDisplayWidth(int Valeur) { FDisplayWidth = Valeur; }
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Valeur) { FAlignment = Valeur; }
  int Tag() const { return FTag; }
  void SetTag(int Valeur) { FTag = Valeur; }
  // Text a new record receives unless the table's IgnorerAjoutValeurParDefaut is set: "NULL" clears the
  // field, a Boolean field takes the text as a variant ("True"/"False"), any other field takes it through
  // AsString. 64-bit integer fields never receive it.
  const std::string& DefaultExpression() const { return FDefaultExpression; }
  void SetDefaultExpression(const std::string& Valeur) { FDefaultExpression = Valeur; }

  // Lookup fields: the value is LookupDataSet->Lookup(LookupKeyFields, values of KeyFields,
  // LookupResultField), recomputed with the calculated fields.
  const std::string& KeyFields() const { return FKeyFields; }
  void SetKeyFields(const std::string& Valeur) { FKeyFields = Valeur; }
  TMemTable* LookupDataSet() const { return FLookupDataSet; }
  void SetLookupDataSet(TMemTable* Valeur) { FLookupDataSet = Valeur; }
  const std::string& LookupKeyFields() const { return FLookupKeyFields; }
  void SetLookupKeyFields(const std::string& Valeur) { FLookupKeyFields = Valeur; }
  const std::string& LookupResultField() const { return FLookupResultField; }
  void SetLookupResultField(const std::string& Valeur) { FLookupResultField = Valeur; }
  bool LookupCache() const { return FLookupCache; }
  void SetLookupCache(bool Valeur) { FLookupCache = Valeur; }

  // The owning table (null before the field is added to one), the position in its Fields (0-based, -1
  // when not in a table) and the 1-based field number.
  TMemTable* DataSet() const { return FDataSet; }
  int Index() const { return FIndex; }
  int FieldNo() const { return FIndex + 1; }

  // ---- Values ---------------------------------------------------------------------------------------
  // Reading a field of a closed table, or of an empty one in browse state, gives NULL. Writing needs the
  // table in edit, insert or key state (or, for calculated and lookup fields, in the calculated-fields
  // handler), otherwise EDatabaseError "L'ensemble de données n'est pas en mode édition ou insertion".
  bool IsNull() const;
  std::string AsString() const { return GetAsString(); }
  int32_t AsInteger() const { return GetAsInteger(); }
  int64_t AsLargeInt() const { return GetAsLargeInt(); }
  double AsFloat() const { return GetAsFloat(); }
  Currency AsCurrency() const { return GetAsCurrency(); }
  bool AsBoolean() const { return GetAsBoolean(); }
  TDateTime AsDateTime() const { return GetAsDateTime(); }
  TBytes AsBytes() const { return GetAsBytes(); }
  // The stored value: Null, text, 64-bit integer, Boolean, real, Currency or VarDate; a blob's bytes are
  // carried as a text of bytes.
  Variant Value() const { return GetAsVariant(); }

  virtual void SetAsString(const std::string& Valeur);
  virtual void SetAsInteger(int32_t Valeur);
  virtual void SetAsLargeInt(int64_t Valeur);
  virtual void SetAsFloat(double Valeur);
  virtual void SetAsCurrency(Currency Valeur);
  virtual void SetAsBoolean(bool Valeur);
  virtual void SetAsDateTime(TDateTime Valeur);
  virtual void SetAsBytes(const TBytes& Valeur);
  // Null or unassigned clears; a text goes through the Boolean variant rule for a Boolean field ("True",
  // "False" in any case, or a number) and through SetAsString otherwise; other kinds through their setter.
  virtual void SetValue(const Variant& Valeur);
  void Clear();

  // Edit text: OnGetText (DisplayText false) or AsString. Display text: OnGetText (DisplayText true) or
  // AsString. SetText: OnSetText when assigned, otherwise SetAsString.
  std::string Text() const;
  std::string DisplayText() const;
  void SetText(const std::string& Valeur);

  // The value this field would store if Valeur were written into it (the SetValue conversion), without
  // writing it. Used to convert search keys, master values and filter literals; raises as SetValue would.
  Variant ConvertirValeur(const Variant& Valeur) const;
  // ConvertirValeur of a text, the text copied once (into the value given back) rather than into a variant first.
  Variant ConvertirTexte(const std::string& Valeur) const;

  // ---- Events ---------------------------------------------------------------------------------------
  // OnValidate runs before a value is stored, the field then reading the proposed value; raising refuses
  // the write. OnChange runs after the value is stored (edit and insert states only).
  TFieldNotifyEvent OnChange;
  TFieldNotifyEvent OnValidate;
  TFieldGetTextEvent OnGetText;
  TFieldSetTextEvent OnSetText;

protected:
  explicit TField(TFieldType DataType);

  virtual std::string GetAsString() const;
  virtual int32_t GetAsInteger() const;
  virtual int64_t GetAsLargeInt() const;
  virtual double GetAsFloat() const;
  virtual Currency GetAsCurrency() const;
  virtual bool GetAsBoolean() const;
  virtual TDateTime GetAsDateTime() const;
  virtual TBytes GetAsBytes() const;
  virtual Variant GetAsVariant() const;

  // The stored value of the active buffer (monostate for NULL).
  const Variant& ValeurStockee() const;
  // Writes a value already in this field's stored representation (through the table's SetFieldData).
  void Stocker(const Variant& Valeur);
  // EConvertError "Impossible d'accéder au champ 'X' en tant que type T".
  [[noreturn]] void ErreurAcces(const char* NomType) const;

private:
  friend class TFields;
  friend class TMemTable;

  Variant DepuisTexte(const std::string& Valeur) const;
  Variant DepuisEntier(int64_t Valeur) const;
  Variant DepuisReel(double Valeur) const;
  Variant DepuisBooleen(bool Valeur) const;
  void VerifierPlage(int64_t Valeur) const;

  TFieldType FDataType;
  TFieldKind FFieldKind = fkData;
  std::string FFieldName, FName, FDisplayLabel, FDefaultExpression;
  std::string FKeyFields, FLookupKeyFields, FLookupResultField;
  TMemTable* FLookupDataSet = nullptr;
  bool FLookupCache = false;
  int FSize = 0;
  int FDisplayWidth = 0;
  int FTag = 0;
  bool FRequired = false, FVisible = true, FReadOnly = false;
  TAlignment FAlignment = taLeftJustify;
  TMemTable* FDataSet = nullptr;
  int FIndex = -1;
  // Set while OnValidate runs: the value about to be stored.
  const Variant* FValeurProposee = nullptr;
};

// The field classes of the class library. They differ only by kind; the layer derives its own (for
// instance an integer field with its own date reading) from them.
class TStringField : public TField {
public:
  TStringField() : TField(ftString) { SetSize(20); }
protected:
  explicit TStringField(TFieldType t) : TField(t) {}
};
class TWideStringField : public TStringField {
public:
  TWideStringField() : TStringField(ftWideString) { SetSize(20); }
};
class TBlobField : public TField {
public:
  TBlobField() : TField(ftBlob) {}
  // Stream access to the whole value (bytes for a blob, UTF-8 text for a memo). A write needs the edit or
  // insert state and a writable field; like the class library's blob streams it sets Modified and runs
  // OnChange but does not pass through the table's SetFieldData step (datasets detect such changes at
  // post time) nor OnValidate. EInOutError when the stream cannot be read or written.
  void LoadFromStream(std::istream& Flux);
  void SaveToStream(std::ostream& Flux) const;
protected:
  explicit TBlobField(TFieldType t) : TField(t) {}
};
class TMemoField : public TBlobField {
public:
  TMemoField() : TBlobField(ftMemo) {}
protected:
  explicit TMemoField(TFieldType t) : TBlobField(t) {}
};
class TWideMemoField : public TMemoField {
public:
  TWideMemoField() : TMemoField(ftWideMemo) {}
};
class TIntegerField : public TField {
public:
  TIntegerField() : TField(ftInteger) {}
protected:
  explicit TIntegerField(TFieldType t) : TField(t) {}
};
class TSmallintField : public TIntegerField {
public:
  TSmallintField() : TIntegerField(ftSmallint) {}
};
class TWordField : public TIntegerField {
public:
  TWordField() : TIntegerField(ftWord) {}
};
class TAutoIncField : public TIntegerField {
public:
  TAutoIncField() : TIntegerField(ftAutoInc) {}
};
class TLargeintField : public TField {
public:
  TLargeintField() : TField(ftLargeint) {}
};
class TBooleanField : public TField {
public:
  TBooleanField() : TField(ftBoolean) {}
};
class TFloatField : public TField {
public:
  TFloatField() : TField(ftFloat) {}
protected:
  explicit TFloatField(TFieldType t) : TField(t) {}
};
class TCurrencyField : public TFloatField {
public:
  TCurrencyField() : TFloatField(ftCurrency) {}
};
class TBCDField : public TField {
public:
  TBCDField() : TField(ftBCD) {}
};
class TDateTimeField : public TField {
public:
  TDateTimeField() : TField(ftDateTime) {}
protected:
  explicit TDateTimeField(TFieldType t) : TField(t) {}
};
class TDateField : public TDateTimeField {
public:
  TDateField() : TDateTimeField(ftDate) {}
};
class TTimeField : public TDateTimeField {
public:
  TTimeField() : TDateTimeField(ftTime) {}
};

// The default field object of a kind (the class library's choice, e.g. a wide memo field for ftWideMemo).
// ftUnknown and kinds without storage raise EDatabaseError "Type de champ non géré : N".
std::unique_ptr<TField> CreerChampParDefaut(TFieldType DataType);

// The platform's name of a field kind ("String", "Integer", "Currency", "Date" ...).
const char* NomTypeChamp(TFieldType DataType);

// The fields of one table, in order; the table owns them. The list can change only while the table is
// closed ("Impossible d'effectuer cette opération sur un ensemble de données ouvert").
class TFields {
public:
  explicit TFields(TMemTable* DataSet) : FDataSet(DataSet) {}
  ~TFields();
  TFields(const TFields&) = delete;
  TFields& operator=(const TFields&) = delete;

  int Count() const { return static_cast<int>(FListe.size()); }
  // The field at a position; ERangeError outside 0..Count-1.
  TField* operator[](int Index) const;
  TField* Fields(int Index) const { return (*this)[Index]; }
  // The field of that name (ASCII letter case ignored), null when none.
  TField* FindField(const std::string& FieldName) const;
  // The same, raising EDatabaseError "Champ 'X' non trouvé" when none.
  TField& FieldByName(const std::string& FieldName) const;
  int IndexOf(const TField* Field) const { return Field && Field->FDataSet == FDataSet ? Field->FIndex : -1; }

  // Takes ownership and returns the field. A field name already in the list raises EDatabaseError
  // "Nom de champ en double : X".
  TField* Add(std::unique_ptr<TField> Field);
  TField* Insert(int Index, std::unique_ptr<TField> Field);
  // Frees the field.
  void Remove(TField* Field);
  void Clear();

  std::vector<std::unique_ptr<TField>>::const_iterator begin() const { return FListe.begin(); }
  std::vector<std::unique_ptr<TField>>::const_iterator end() const { return FListe.end(); }
  // A stamp of the list as it stands, unique in the process: any field added, removed or renamed, in this list or
  // another, gives a new one, so a field found under a stamp is still the list's while the stamp stays.
  uint64_t Empreinte() const { return FEmpreinte; }

private:
  friend class TField;
  void NouvelleEmpreinte();
  void VerifierModifiable() const;
  // Numbers the fields and indexes their names (after any change of the list or of a field's name).
  void Renumeroter();
  // A name's hash with its ASCII letters folded, as FindField compares names.
  static uint64_t HachageNom(std::string_view Nom);

  TMemTable* FDataSet;
  std::vector<std::unique_ptr<TField>> FListe;
  // (name hash, position) of every field, sorted: FindField looks there rather than along the list.
  std::vector<std::pair<uint64_t, int>> FParNom;
  uint64_t FEmpreinte = 0;
};

// The fields of one table found by their names once and kept while its list of fields keeps its stamp (see
// TFields::Empreinte): for a path that fills the same columns of row after row. Not shared between threads.
class TChampsNommes {
public:
  // Optionnels: the names that may be missing (their field is then null); any other missing name raises
  // FieldByName's error.
  TChampsNommes(std::vector<std::string> Noms, std::vector<std::string> Optionnels = {});
  // The fields of Table, in the order of the names.
  const std::vector<TField*>& Champs(const TFields& Table);

private:
  std::vector<std::string> FNoms;
  std::vector<bool> FOptionnel;
  const TFields* FTable = nullptr;
  uint64_t FEmpreinte = 0;
  std::vector<TField*> FChamps;
};

// One column definition: what CreateField builds a default field from.
struct TFieldDef {
  std::string Name;
  TFieldType DataType = ftUnknown;
  int Size = 0;
  bool Required = false;
  // The default field object for this definition (name, size, required set).
  std::unique_ptr<TField> CreateField() const;
};

class TFieldDefs {
public:
  int Count() const { return static_cast<int>(FListe.size()); }
  // ERangeError outside 0..Count-1.
  TFieldDef& operator[](int Index);
  const TFieldDef& operator[](int Index) const;
  TFieldDef& Add(const std::string& Name, TFieldType DataType, int Size = 0, bool Required = false);
  TFieldDef& AddFieldDef();
  // -1 when none (ASCII letter case ignored).
  int IndexOf(const std::string& Name) const;
  // EDatabaseError "Champ 'X' non trouvé" when none.
  TFieldDef& Find(const std::string& Name);
  void Delete(int Index);
  void Clear() { FListe.clear(); }
  void Assign(const TFieldDefs& Source) { FListe = Source.FListe; }

private:
  std::vector<TFieldDef> FListe;
};

}  // namespace kel
