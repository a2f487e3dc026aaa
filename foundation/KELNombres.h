// Values to text and back: an amount or a count in French words (cheques, the shareholders' attendance
// print), tests and readings of numeric texts, small text transformations, a row of values laid out in
// fixed-width columns, and amount and date arithmetic.
//
// Plain functions without state; numbers are read and written with the process format settings unless
// said otherwise, so every function may be called from any thread once the settings are set. Texts are
// UTF-8 and counted in characters (code points). Conversion failures raise EConvertError; the other
// refusals raise kel::Exception with the messages quoted below.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELChaine.h"
#include "foundation/KELListes.h"
#include "foundation/KELTypes.h"

namespace kel {

// ---- Amount in words ---------------------------------------------------------------------------------

// The whole part of the amount in French words, no plural mark ("deux cent", "quatre-vingt"), "et" only in
// 21 to 61, "mille" never preceded by "un". Without a currency name the words are returned with their
// leading blank (0 gives ""). With one: the first letter upper-cased, a blank and the currency name, then,
// for a non-zero fraction, ", et ", the cents in two figures (rounded half away from zero), a blank and the
// sub-unit name. A fraction that rounds to a whole hundred of cents carries into the units instead.
// A negative amount raises "Impossible d'exprimer un nombre négatif !".
std::string MontantEnLettres(Currency montant, const std::string& nomDevise = std::string(),
                             const std::string& nomSousUnite = std::string());

// ---- Numeric texts -----------------------------------------------------------------------------------

inline constexpr char SeparateurListe[] = ";";

// The trimmed text is not empty nor "-" alone, and each character is a digit or the decimal separator
// (any number of times), the first may be "-", and with blancsAutorises a blank after the first character.
bool EstNumerique(const std::string& texte, bool blancsAutorises);
// True for a blank text, else EstNumerique without blanks.
bool EstNumeriqueOuVide(const std::string& texte);
// Only ",", "-", "." and the digits kept, each "." read as the decimal separator, then read as an amount;
// nothing kept gives 0; kept characters that are no amount raise EConvertError.
Currency ExtraireMontant(const std::string& texte);
// The integers of a ";"-separated text; a piece that is not numeric raises EConvertError
// "Format de données incorrect "<piece>" !", a numeric one that is no integer ("1,5") the EConvertError of
// StrToInt.
TListeEntier ChaineEnListeEntier(const std::string& texte);
// "1" at position i (from 1) of a text of length L adds 2^(L - i); any other character counts 0. Only the
// first 255 characters are read. A "1" worth 2^31 or more raises ERangeError.
int32_t BinaireEnEntier(const std::string& texte);
// 5 gives "101", 0 gives "0". A negative value gives its lowest bit only.
std::string EntierEnBinaire(int32_t valeur);
inline int32_t BooleenEnEntier(bool valeur) { return valeur ? 1 : 0; }
inline bool NormaliserBooleen(uint8_t valeur) { return valeur != 0; }
// A flag kept in a text column: on for "True", "-1" or "1" (as the engines write a Boolean), "VRAI" or "O", in
// any case and with blanks around; off for anything else, the empty text included.
bool TexteDrapeauVrai(const std::string& texte);

// ---- Text transformations ----------------------------------------------------------------------------

// Counts the non-overlapping occurrences of ancien (with case), then replaces all of them (tous) or the
// first; returns the count. An empty ancien changes nothing and counts 0.
int32_t RemplacerChaine(std::string& texte, const std::string& ancien, const std::string& nouveau, bool tous);
// CR LF of the text as blanks, both upper-cased; with motEntier only the first occurrence is tested and it
// must stand between blanks (or the ends of the text). An empty word is never found.
bool ContientMot(const std::string& mot, const std::string& texte, bool motEntier);
// Blanks to no-break spaces unless the text already holds one; "-" to soft hyphens unless it already holds
// one.
std::string RendreInsecable(const std::string& texte);
std::string SoulignesEnEspaces(const std::string& texte);
std::string SupprimerNulsFinaux(const std::string& texte);
// Trimmed; each character that a code field refuses (KELChaine::CaracteresCodeAutorise, "#" with
// dieseAutorise, no metacharacters) becomes "_". Accepted characters are kept as they are.
std::string NettoyerCode(const std::string& code, bool dieseAutorise);
// Value of the first "name=value" pair after the first "?" (the whole text when there is none), pairs cut
// at "&", names compared without case; "" when absent.
std::string LireParametreURL(const std::string& url, const std::string& nom);

// The platform's Format with one text argument: "%s" conversions with "-", width and precision (counted in
// characters), "%%"; any other conversion raises EConvertError. Used where the format comes from data.
std::string FormaterTexte(const std::string& format, const std::string& texte);

// The values laid out in columns of `largeur` characters: texts and characters left-aligned and cut to the
// width; integers ("d"), reals ("f", 2 decimals unless given), amounts ("m": thousands grouped, 2 decimals
// unless given, a blank and the currency string when there is one) and addresses ("p") right-aligned; a
// non-zero `decimales` is the precision of every column (minimum digits for integers). Variants: integers
// as "d", reals as "f", amounts, dates and Booleans as right-aligned texts, texts left-aligned, any other
// raises "Sous-type non pris en charge pour l'élément d'indice %d"; a Boolean element raises "Type non pris
// en charge pour l'élément d'indice %d" (0-based index). When the length of the result is not a multiple of
// (number of values x largeur) raises "Un ou plusieurs éléments ont une longueur supérieure à la longueur
// prévue (<largeur>).\r\nLe nombre de caractères en trop est de <remainder>". Negative width or decimals
// count as 0; with no value or a width of 0 there is no length check.
std::string FormaterLargeurFixe(const std::vector<TVarRec>& valeurs, int32_t largeur, int32_t decimales);

// ---- Amounts, numbers and dates ----------------------------------------------------------------------

inline int32_t SigneMontant(Currency montant) { return montant < Currency() ? -1 : 1; }
inline double DivisionSecurisee(double dividende, double diviseur) { return diviseur == 0 ? 0 : dividende / diviseur; }
bool EcartDansTolerance(Currency montant1, Currency montant2, Currency tolerance);
inline bool EcartHorsTolerance(Currency montant1, Currency montant2, Currency tolerance) {
  return !EcartDansTolerance(montant1, montant2, tolerance);
}
// Calendar months from the earlier to the later date, both days included, the last month counted in 31sts:
// 01/01 to 31/01 gives 1, 01/01 to 15/01 gives 1 - 16/31. The same whatever the order of the dates. Dates
// outside years 1 to 9999 raise EConvertError.
Currency NbMoisEntreDates(TDateTime date1, TDateTime date2);
// The day is the last of its month; false for a value that is no date.
bool EstFinDeMois(TDateTime date);
// The date of a text in the short date format; 0 for a blank or invalid text.
TDateTime ChaineEnDate(const std::string& texte);

}  // namespace kel
