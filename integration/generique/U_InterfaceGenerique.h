// Generic interfaces: how the files of another accounting package are laid out. An interface names an
// optional balance layout and an optional entries layout; each layout gives, for every piece of information,
// its start column and length (fixed-width lines) or its field number (separated lines). This unit holds the
// three records the run loads the definitions into, the labels the suite shows for each layout field, and
// the reading rules every conversion applies to a source line before cutting it into fields.
//
// A source file is decoded once, where it is read: a UTF-8 file (tested once, its byte-order mark dropped)
// as it is, any other file from the ANSI code page (CP1252) when the interface says the file is in the
// Windows code page, else from the OEM code page (CP850). Everything after that works on program text
// (UTF-8), positions and lengths counted in characters; the interchange writer turns the result back into
// OEM bytes. Nothing here keeps state between calls except the objects' own; one thread per object.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TLecteurIN;

// The interface itself (table INTERFACE), in the order the run copies it.
struct TEnregIntGen {
  std::string INT_CODE;
  std::string INT_LIB;
  std::string INT_CPT_C_DEB;
  std::string INT_CPT_C_FIN;
  std::string INT_CPT_F_DEB;
  std::string INT_CPT_F_FIN;
  bool INT_RADICAL = false;
  std::string INT_TYPE_SEP;  // "X": fixed width; otherwise a separator code (SeparateurInterface)
  bool INT_FORMAT_WIN = false;
  bool INT_RAZ_FICHIERS = false;
  std::string IB_CODE;
  std::string IE_CODE;
  bool INT_CENT = false;
  bool INT_SUPPR_ZERO = false;
  bool INT_TRONCAGE = false;
};

// The balance layout (table INTERFACE_BALANCE). A _POS column is the start column (fixed width) or the field
// number (separated), 0 when the field is absent; a _LG column the length (fixed width only).
struct TEnregIntBal {
  int32_t IB_CODE = 0;
  int32_t IB_CPT_POS = 0, IB_CPT_LG = 0;
  int32_t IB_INT_POS = 0, IB_INT_LG = 0;
  int32_t IB_DEB_N_POS = 0, IB_DEB_N_LG = 0;
  int32_t IB_CRE_N_POS = 0, IB_CRE_N_LG = 0;
  int32_t IB_DC_N_POS = 0, IB_DC_N_LG = 0;
  std::string IB_DC_N_VAL;
  int32_t IB_DEB_NM1_POS = 0, IB_DEB_NM1_LG = 0;
  int32_t IB_CRE_NM1_POS = 0, IB_CRE_NM1_LG = 0;
  int32_t IB_DC_NM1_POS = 0, IB_DC_NM1_LG = 0;
  std::string IB_DC_NM1_VAL;
  int32_t IB_DEB_NM2_POS = 0, IB_DEB_NM2_LG = 0;
  int32_t IB_CRE_NM2_POS = 0, IB_CRE_NM2_LG = 0;
  int32_t IB_DC_NM2_POS = 0, IB_DC_NM2_LG = 0;
  std::string IB_DC_NM2_VAL;
  int32_t IB_DEB_NP1_POS = 0, IB_DEB_NP1_LG = 0;
  int32_t IB_CRE_NP1_POS = 0, IB_CRE_NP1_LG = 0;
  int32_t IB_DC_NP1_POS = 0, IB_DC_NP1_LG = 0;
  std::string IB_DC_NP1_VAL;
  int32_t IB_ENTETE = 0;
  std::string IB_CAR_IGNORE;
  std::string IB_SEP_TXT;
  int32_t IB_AUX_CLI_POS = 0, IB_AUX_CLI_LG = 0;
  std::string IB_AUX_CLI_RADICAL;
  int32_t IB_AUX_FOUR_POS = 0, IB_AUX_FOUR_LG = 0;
  std::string IB_AUX_FOUR_RADICAL;
};

// The entries layout (table INTERFACE_ECRITURE), same conventions. The table's IE_QU_* and IE_UNITE_*
// columns land in IE_QTE_* and IE_QTE_UNITE_*; the note fields are never filled; IE_RGLT_TYPES is not kept
// here but handed to DefinirTypesReglement.
struct TEnregIntEcr {
  int32_t IE_CODE = 0;
  int32_t IE_JNL_POS = 0, IE_JNL_LG = 0;
  int32_t IE_CPT_POS = 0, IE_CPT_LG = 0;
  int32_t IE_LIB_CPT_POS = 0, IE_LIB_CPT_LG = 0;
  int32_t IE_INT_POS = 0, IE_INT_LG = 0;
  int32_t IE_ANNEE_POS = 0, IE_ANNEE_LG = 0;
  int32_t IE_MOIS_POS = 0, IE_MOIS_LG = 0;
  int32_t IE_JOUR_POS = 0, IE_JOUR_LG = 0;
  int32_t IE_PIECE_POS = 0, IE_PIECE_LG = 0;
  int32_t IE_FACTURE_POS = 0, IE_FACTURE_LG = 0;
  int32_t IE_DEB_POS = 0, IE_DEB_LG = 0;
  int32_t IE_CRE_POS = 0, IE_CRE_LG = 0;
  int32_t IE_DC_POS = 0, IE_DC_LG = 0;
  std::string IE_DC_VAL;
  int32_t IE_DEV_POS = 0, IE_DEV_LG = 0;
  int32_t IE_LET_POS = 0, IE_LET_LG = 0;
  bool IE_TRI = false;
  std::string IE_FORMAT_DATE;
  int32_t IE_ENTETE = 0;
  int32_t IE_ANNEE_ECH_POS = 0, IE_ANNEE_ECH_LG = 0;
  int32_t IE_MOIS_ECH_POS = 0, IE_MOIS_ECH_LG = 0;
  int32_t IE_JOUR_ECH_POS = 0, IE_JOUR_ECH_LG = 0;
  int32_t IE_SEC1_POS = 0, IE_SEC1_LG = 0;
  int32_t IE_SEC2_POS = 0, IE_SEC2_LG = 0;
  int32_t IE_SEC3_POS = 0, IE_SEC3_LG = 0;
  int32_t IE_LIB_ANA_POS = 0, IE_LIB_ANA_LG = 0;
  std::string IE_FORMAT_DATE_ECH;
  std::string IE_CAR_IGNORE;
  std::string IE_SEP_TXT;
  bool IE_RUPTURE_PIECE = false;
  bool IE_RUPTURE_SOLD_ZERO = false;
  int32_t IE_TAUX_POS = 0, IE_TAUX_LG = 0;
  int32_t IE_QTE_POS = 0, IE_QTE_LG = 0;
  int32_t IE_QTE_UNITE_POS = 0, IE_QTE_UNITE_LG = 0;
  int32_t IE_AUX_CLI_POS = 0, IE_AUX_CLI_LG = 0;
  std::string IE_AUX_CLI_RADICAL;
  int32_t IE_AUX_FOUR_POS = 0, IE_AUX_FOUR_LG = 0;
  std::string IE_AUX_FOUR_RADICAL;
  int32_t IE_NOTE_ECR_POS = 0, IE_NOTE_ECR_LG = 0;
  int32_t IE_NOTE_LIGNE_ECR_POS = 0, IE_NOTE_LIGNE_ECR_LG = 0;
  int32_t IE_RGLT_POS = 0, IE_RGLT_LG = 0;
  int32_t IE_SAISIELIBRE1_POS = 0, IE_SAISIELIBRE1_LG = 0;
  int32_t IE_SAISIELIBRE2_POS = 0, IE_SAISIELIBRE2_LG = 0;
};

// One field of a layout as the suite names it: its label and its start, length and extra columns (empty
// when the row has none).
struct TChampsParam {
  const char* Lib;
  const char* Deb;
  const char* Lg;
  const char* Val;
};
// The balance layout's 18 rows and the entries layout's 31, "Entête" and "Séparateur texte" last.
extern const std::array<TChampsParam, 18> ChampsParamBalance;
extern const std::array<TChampsParam, 31> ChampsParamEcriture;

// The marker a protected separator stands as inside a line until the field is cut.
inline constexpr const char* SEP_FIC = "SEP_FIC";
// Most fields a separated line may hold.
inline constexpr int32_t NbChampsMax = 5001;

// The separator of a code of INT_TYPE_SEP: "P" ";", "V" ",", "E" a blank, "T" a tab, "I" "|"; any other code
// its own first character (empty for an empty code). "X" is fixed width and has none: it gives "X".
std::string SeparateurInterface(const std::string& CodeSep);

// Separators inside the qualifier Q become "SEP_FIC"; every Q is dropped (a doubled Q inside a quoted field
// therefore disappears). A rest without Q is copied unless blank. An empty result leaves the line unchanged.
std::string ProtegerSeparateurs(const std::string& Ligne, const std::string& CodeSep, const std::string& Qualificateur);
// Each character of CarIgnore other than a blank becomes a blank everywhere in the line (same length).
std::string NeutraliserCaracteres(const std::string& Ligne, const std::string& CarIgnore);
// Every "SEP_FIC" back to the separator character of the code.
std::string RestaurerSeparateur(const std::string& Texte, const std::string& CodeSep);

// A source file read line by line as program text (see the file comment). The UTF-8 test reads the file
// once at opening; lines end by the rule of a text file (foundation/FichierIN.h): LF or CR LF, a lone CR
// staying in its damaged line (ContientCRIsole), CR in a file without LF. A NUL byte reads as a blank.
// EFOpenError in the common form when the file cannot be opened.
class TLecteurGenerique {
public:
  TLecteurGenerique(const std::string& Fichier, bool FormatWin);
  ~TLecteurGenerique();
  TLecteurGenerique(const TLecteurGenerique&) = delete;
  TLecteurGenerique& operator=(const TLecteurGenerique&) = delete;

  // The next line, decoded; false at the end of the file.
  bool LireLigne(std::string& Ligne);
  bool EstUTF8() const { return FUTF8; }
  // Whether the line just read is the file's last and no line end closed it (TLecteurIN).
  bool DerniereLigneSansFin() const;
  // Decodes one line of bytes as a file of that kind is decoded (UTF-8: a leading byte-order mark dropped).
  static std::string Decoder(const std::string& Octets, bool UTF8, bool FormatWin);

private:
  std::unique_ptr<TLecteurIN> FLecteur;
  bool FUTF8 = false;
  bool FFormatWin = false;
  bool FPremiere = true;
};

// The fields of one line under a layout's rules. Fixed width: a field is the substring at its start column
// (from 1) of its length, in characters; 0 in either gives an empty field. Separated: the line is split from
// the left at each separator into at most 5001 fields; a field is the one of its number, empty when the
// number is 0 or past the last field.
class TDecoupeLigne {
public:
  explicit TDecoupeLigne(const std::string& CodeSep);
  bool LargeurFixe() const { return FFixe; }
  const std::string& Separateur() const { return FSep; }
  // Takes a line; a separated line of more than 5001 fields raises EConvertError.
  void Definir(const std::string& Ligne);
  std::string Champ(int32_t Pos, int32_t Lg) const;

private:
  bool FFixe;
  std::string FSep;
  std::string FLigne;
  std::vector<std::string> FChamps;
};

}  // namespace kel
