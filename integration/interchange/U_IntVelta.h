// The accounting interchange file ("IN" file): its 19 record layouts, the recognition of a record by the
// first characters of its line, the reading of one field out of a line, the number, sign and date
// conventions of the fields, and TLigneIN, through which a record is built field by field and written.
//
// Lines handed to the readers here are the bytes of the file as they stand (OEM code page, one byte per
// character, line end removed): a field is cut out of those bytes, loses its trailing blanks, and only
// then becomes program text (UTF-8): from the OEM code page (byte 0x80 giving "€") when conversion is
// asked with ConversionOEM on, through the special-character cleaning with it off, and as the ANSI reading
// of its bytes when no conversion is asked. TLigneIN works on program text; the writer of FichierIN.h turns
// its lines into OEM bytes.
//
// The layouts are constants; every function here is stateless and safe from any thread. A TLigneIN is used
// by one thread at a time.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/KELTypes.h"
#include "foundation/log/U_KELException.h"

namespace kel {

class TEcrivainIN;

// Errors of TLigneIN: the message is the record's own text, without function prefix, so that the
// converters can report it as it stands after a line number.
KEL_CLASSE_EXCEPTION(ELigneIN, Exception);

enum TTypeValeurChamp : uint8_t { tvcAlphaNumerique, tvcNumerique, tvcDate };

// One field of a layout. The fields of a layout are contiguous: a field starts where the previous ends.
struct TChamp {
  std::string_view Src;      // the field's name, unique in its layout
  std::string_view Dest;     // the dossier column the field feeds, empty when none
  int32_t Taille;            // width in characters
  TTypeValeurChamp TypeValeur;
  std::string_view Fmt;      // date format of a date field ("yymmdd", "yyyymmdd", "yyyymm", "yyyymmddhhmmss")
  std::string_view ValDef;   // default value, empty when none
  std::string_view Regexp;   // allowed values as alternatives "a|b|" (an empty alternative allows ""), or empty
  bool Obligatoire;
  std::string_view ObligatoireSaufSi;  // "FIELD<op>value" lifting the obligation, or empty
};

using TStructureIN = std::span<const TChamp>;
using TIndiceChampsIN = std::vector<std::pair<std::string, int32_t>>;

extern const TStructureIN COMPTA_ENREG_TYPE_2;
extern const TStructureIN COMPTA_ENREG_TYPE_4;
extern const TStructureIN COMPTA_ENREG_TYPE_6;
extern const TStructureIN COMPTA_ENREG_TYPE_7;
extern const TStructureIN COMPTA_ENREG_TYPE_8;
extern const TStructureIN COMPTA_ENREG_TYPE_9;
extern const TStructureIN COMPTA_ENREG_TYPE_N;
extern const TStructureIN COMPTA_ENREG_TYPE_D;
extern const TStructureIN COMPTA_ENREG_TYPE_U;
extern const TStructureIN COMPTA_ENREG_TYPE_E;
extern const TStructureIN COMPTA_ENREG_TYPE_B;
extern const TStructureIN COMPTA_ENREG_TYPE_L;
extern const TStructureIN COMPTA_ENREG_TYPE_R;
extern const TStructureIN COMPTA_ENREG_TYPE_Q;
extern const TStructureIN COMPTA_ENREG_TYPE_G;
extern const TStructureIN COMPTA_ENREG_TYPE_T;
extern const TStructureIN COMPTA_ENREG_TYPE_I;
extern const TStructureIN COMPTA_ENREG_TYPE_A;
extern const TStructureIN COMPTA_ENREG_TYPE_BAP;

// The record kinds that have a layout, each standing for the layout of the same code.
enum TLigneINType : uint8_t {
  lit2, lit4, lit6, lit7, lit8, lit9, litN, litD, litU, litE, litB, litL, litR, litQ, litG, litT, litI, litA, litBAP
};
constexpr int NbLigneINType = 19;

// The layout of a kind; a kind outside the enumeration raises ELigneIN "Type de ligne inconnu.".
TStructureIN StructureLigneIN(TLigneINType TypeLigne);
// The layout's name: "COMPTA_ENREG_TYPE_2" ... "COMPTA_ENREG_TYPE_BAP" (same error).
std::string NomStructureLigneIN(TLigneINType TypeLigne);
// The record width: the sum of the widths.
int32_t LargeurStructure(TStructureIN Structure);

// Every record kind of the file, with or without layout, as the first characters of a line name it.
enum TTypeEnregIN : uint8_t {
  teiInconnu, tei1, tei2, tei3, tei4, tei5, tei6, tei7, tei8, tei9, teiA, teiB, teiBAP, teiD, teiE, teiG, teiH,
  teiI, teiL, teiN, teiO, teiQ, teiR, teiT, teiU, teiV8, teiV9
};
// The kind of a line: "BAP" before "B", "V8" and "V9" on two characters, every other kind by the first
// character; an empty line or an unknown code gives teiInconnu.
TTypeEnregIN TypeEnregistrementIN(std::string_view Ligne);
// The layout that a kind is read with ("H" lines share the entry-line layout); false for the kinds without
// layout and for teiInconnu.
bool LigneINTypeDeEnregistrement(TTypeEnregIN Type, TLigneINType& TypeLigne);

// ---- Reading fields out of a line --------------------------------------------------------------------------

struct TPositionLigne {
  int32_t Debut = 1;  // start column, from 1
  int32_t Taille = 0;
};
using TPositionsLigne = std::unordered_map<std::string, TPositionLigne>;

// Field name to its position, starting at column 1 and adding each width.
TPositionsLigne ConstruirePositions(TStructureIN Structure);

// The field at a position of the line: its bytes (fewer or none when the line is shorter) without trailing
// blanks and control characters, leading spaces kept, a NUL inside made a blank; then, when not empty,
// program text as the file comment says (Conversion asked: OEM reading or cleaning as ConversionOEM says;
// else the ANSI reading).
std::string LireChampPosition(std::string_view Ligne, TPositionLigne Position, bool ConversionOEM, bool Conversion);
// The same with Conversion asked, then without leading blanks and control characters either (TrimVue): the
// value of a field as the entry reader takes it. A field of plain ASCII text read as OEM is taken as it stands.
std::string LireChampRogne(std::string_view Ligne, TPositionLigne Position, bool ConversionOEM);
// The same for the field of index Indice (from 0) of the layout; an index outside it raises ERangeError.
void ExtraireChamp(std::string_view Ligne, int Indice, TStructureIN Structure, std::string& Valeur,
                   bool ConversionOEM, bool Conversion);
void ExtraireChampOEM(std::string_view Ligne, int Indice, TStructureIN Structure, std::string& Valeur);
// The first field of that name in layout order; a name the layout lacks gives an empty value.
void LireChampParNom(std::string_view Ligne, const std::string& NomChamp, TStructureIN Structure,
                     std::string& Valeur, bool ConversionOEM, bool Conversion);

// The signed decimal text of a number field: empty or blank gives "0"; a text that already reads as a
// number (sign included) is unchanged; otherwise the last character c becomes the digit of code c - 112
// ("p" = 0 .. "y" = 9) and "-" goes in front ("0000012p" gives "-00000120").
std::string DecoderNombreIN(const std::string& Valeur);
// An amount field, a whole number of hundredths: "00000000123t" gives -12.34. A text that is no number
// after decoding raises EConvertError.
Currency LireMontantIN(const std::string& Valeur);
// A date field read with its format: blank or only zeros gives 0 (no date); "yymmdd" puts years 00 to 80 in
// 2000 to 2080 and 81 to 99 in 1981 to 1999; "yyyymm" gives the first day of the month; "yyyymmddhhmmss"
// keeps the time. A text that is not such a date raises EConvertError.
TDateTime LireDateIN(const std::string& Valeur, std::string_view Fmt);

// ---- Building a record ------------------------------------------------------------------------------------

// The value given to one field of a TLigneIN: unassigned until set.
struct TLigneINValeur {
  Variant FValeur;
  int32_t FIndice = 0;  // the field's index in its layout
};

// One record being built. Values are set by name with the layout's checks, the line is produced or written,
// RAZLigne clears it for the next record of the same kind.
//
// Transparent (on unless the development environment is open): a value that breaks its field's allowed
// values or width is replaced by the field's default, and a missing mandatory value gives a blank field,
// instead of raising. A value of the wrong kind or a name the layout lacks always raises ELigneIN.
class TLigneIN {
public:
  explicit TLigneIN(TLigneINType TypeLigne);

  TLigneINType LigneINType() const { return FLigneINType; }
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Valeur) { FTransparent = Valeur; }

  // A number field (the text of ConvertirEntierNegatif), a text field, a date field (a date-time). Field
  // names are found without regard to letter case, as the record's sorted name list finds them.
  void ValoriserChamp(const std::string& NomChamp, int32_t ValeurChamp);
  void ValoriserChamp(const std::string& NomChamp, int64_t ValeurChamp);
  void ValoriserChamp(const std::string& NomChamp, const std::string& ValeurChamp);
  void ValoriserChamp(const std::string& NomChamp, const char* ValeurChamp) {
    ValoriserChamp(NomChamp, std::string(ValeurChamp));
  }
  void ValoriserChamp(const std::string& NomChamp, double ValeurChamp);

  // The record's text, exactly the layout's width in characters, on one line (a line end inside a text is
  // written as a blank); raises ELigneIN "Le champ obligatoire %s n'a pas été renseigné." for a missing
  // mandatory value when Transparent is off.
  std::string ValeurLigne() const;
  void RAZLigne();

  // Writes ValeurLigne as one line of an IN file (converted to the OEM code page there).
  void EcrireLigne(TEcrivainIN& Fichier) const;
  // Writes ValeurLigne, as program text (UTF-8), and CR LF to a stream whose encoding is the caller's
  // business; EInOutError when the stream fails.
  void EcrireLigne(std::ostream& StreamWriter) const;

  // The number's decimal digits; for a negative number the last digit d becomes the character of code
  // "p" + d: -1234 gives "123t".
  static std::string ConvertirEntierNegatif(int64_t ValeurChamp);

private:
  TLigneINValeur& Trouver(const std::string& NomChamp);
  const TLigneINValeur* TrouverConst(std::string_view NomChamp) const;
  void Valoriser(const std::string& NomChamp, TTypeValeurChamp Type, Variant Valeur);
  bool ConditionSaufSiVerifiee(const TChamp& Champ) const;

  TLigneINType FLigneINType;
  TStructureIN FStructure;
  std::vector<TLigneINValeur> FValeurs;  // in layout order
  // Upper-case field name -> index in FValeurs, sorted by name (the line type's, shared).
  const TIndiceChampsIN* FSLIndiceChampParNom;
  bool FTransparent = true;
};

}  // namespace kel
