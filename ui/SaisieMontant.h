// The rules of the amount edits without pixels: the key filter, the lenient reading of the text being
// typed, the check of a pasted text, the commit of the text (plain or calculator formula) and the text an
// amount shows. Texts are UTF-8; positions count characters. Main thread only.
#pragma once

#include <string>

#include "foundation/KELTypes.h"

namespace kel {

// The empty marker: the largest amount.
inline constexpr Currency MontantVide = Currency::DepuisBrut(INT64_MAX);

// What the edit holds when a character comes: its text, the caret (0-based) and the selection length.
struct TEtatEditMontant {
  std::string Texte;
  int SelStart = 0;
  int SelLength = 0;
};

struct TOptionsMontant {
  bool LectureSeule = false;
  bool QuatreDecimales = false;
  bool AffCentimes = true;
  bool ModeOp = false;  // calculator mode
};

// The amount decimals: 4 with QuatreDecimales, else the display formatter's.
int DecimalesMontant(bool QuatreDecimales);
// The key filter: the character to insert (0 when swallowed). "." and the decimal separator give the
// separator, with cents shown or not; into an empty or wholly selected text it writes "0" and the separator
// itself (Etat changed, caret at the end, character swallowed).
char32_t FiltrerToucheMontant(char32_t Key, TEtatEditMontant& Etat, const TOptionsMontant& Options);

// The amount being typed, read leniently: the first character a plain number ("." decimal point) does not
// accept is the decimal separator (then every separator becomes ".") or is removed everywhere, until the
// whole text reads; rounded to 4 decimals. "1 234,5" gives 1234,5 and "1.234,5" 12345; empty gives 0. A
// value beyond the amounts' range raises ERangeError. TexteNumerique receives the cleaned text.
Currency MontantEnCoursSaisie(const std::string& Texte, std::string* TexteNumerique = nullptr);

// A pasted text: trimmed, blanks removed, "." and "," made the separator. Accepte false: nothing pasted,
// with Message (empty when dropped silently: decimals while AffCentimes is off).
struct TCollageMontant {
  bool Accepte = false;
  std::string Texte;
  std::string Message;
};
TCollageMontant PreparerCollageMontant(const std::string& PressePapier, bool AffCentimes, bool QuatreDecimales);

// Committing the text (Valider). Calculator mode: the formula's value (empty: 0) rounded to 4 decimals with
// QuatreDecimales, else to the money decimals; a formula that fails, or a value beyond the amounts' range,
// gives Message "Erreur de syntaxe !" and 0. Plain: "" or "-" give the empty marker with GestionVide, else 0;
// another text reads with the format settings (blanks removed) rounded to 4 decimals, or gives Message
// "Attention: montant incorrect !" and Change false (amount and text kept).
struct TValidationMontant {
  bool Change = true;
  Currency Montant;
  std::string Message;
};
TValidationMontant ValiderMontant(const std::string& Texte, bool ModeOp, bool QuatreDecimales, bool GestionVide);

// The text an edit shows for an amount (empty marker, zero shown empty, decimals).
std::string TexteMontantEdit(Currency Montant, bool GestionVide, bool VideAZero, bool AffCentimes,
                             bool QuatreDecimales);
// The text of an edit being entered: the plain number with only the decimals needed ("1234,5", "0").
std::string TexteMontantSaisie(Currency Montant);

}  // namespace kel
