// The text helpers every part of the system leans on: cutting and replacing texts, walking ";"-separated
// lists, number parsing that tolerates blanks and either decimal mark, accent folding, the OEM code page with
// its euro sign, JSON probes, tolerance comparisons of reals, texts of loosely typed values, memo and RTF
// clean-up, zoned decimals for COBOL-style files, and a list of integers.
//
// The helper classes have no instances and keep no state: every operation is a static member that only
// reads the process format settings, so all of them may be called from any thread. Texts are UTF-8; where
// an operation counts or indexes characters, it counts code points. Failures are reported as each
// operation states: most give an empty text, 0 or false; the few that raise say so.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "foundation/Conversions.h"
#include "foundation/KELTypes.h"
#include "foundation/log/U_KELException.h"

namespace kel {

// A length byte followed by at most 255 bytes of the ANSI code page.
struct TShortString {
  std::array<uint8_t, 256> Octets{};
  uint8_t Longueur() const { return Octets[0]; }
  // The text the bytes hold, back in UTF-8.
  std::string Texte() const;
};

class KELChaine {
public:
  KELChaine() = delete;

  // Non-overlapping occurrences, the search restarting after each one found; 0 for an empty SousChaine.
  static int32_t CompterOccurences(const std::string& chaine, const std::string& sousChaine);
  static bool PossedeOccurence(const std::string& chaine, const std::string& sousChaine);
  // Accented Latin letters folded to their base letters (Æ to "AE", œ to "oe", ...); ß, Þ, × and every
  // other character kept.
  static std::string ConvertirCaracteresEtendus(const std::string& chaine);
  // "1 234.56" or "1 234,56" as an amount; an empty text gives 0; an invalid one raises EConvertError.
  static Currency ConvertirChaineEnCurr(const std::string& chaine);

  // Number readers: an empty text gives 0; a text that does not parse gives 0, or raises EConvertError
  // when renvoyerException. The IgnorerEspace forms trim and drop every blank (RetirerEspaces) first.
  static int32_t ConvertirEnEntier(const std::string& chaine, bool renvoyerException = false);
  static int32_t ConvertirEnEntierIgnorerEspace(const std::string& chaine, bool renvoyerException = false);
  // Read as a 64-bit integer but returned on 32 bits: a value outside the 32-bit range gives 0, or raises
  // ERangeError when renvoyerException.
  static int32_t ConvertirEnEntier64(const std::string& chaine, bool renvoyerException = false);
  static int32_t ConvertirEnEntier64IgnorerEspace(const std::string& chaine, bool renvoyerException = false);
  static double ConvertirEnDouble(const std::string& chaine, bool renvoyerException = false);
  // Also reads "." and "," alike as the decimal mark.
  static double ConvertirEnDoubleIgnorerEspace(const std::string& chaine, bool renvoyerException = false);

  // The code zero-padded to 2 / nbDigits digits ("%.*d"); the integer -1 gives "". The text form raises
  // EKELException when the text is not a 32-bit integer.
  static std::string ConvertirCodeNumSur2Digits(int32_t code);
  static std::string ConvertirCodeNumSur2Digits(const std::string& code);
  static std::string ConvertirCodeNumSurNDigits(int32_t code, int nbDigits);
  static std::string ConvertirCodeNumSurNDigits(const std::string& code, int nbDigits);

  // Every line converted in place from the OEM reading (KELOEM::ConvertirEnChar).
  static void ConvertirListeOEMEnChar(TStringList& listeOEM);
  // Without blanks, no-break spaces (U+00A0) and narrow no-break spaces (U+202F).
  static std::string RetirerEspaces(const std::string& s);
  // Without blanks (" " only).
  static std::string SupprimerEspaces(const std::string& chaine);
  // A text put inside an XML element or a double-quoted attribute: "&", "<", ">" and the double quote as
  // entities, carriage returns left out (a line ends with its line feed alone, as an XML reader would read it).
  static std::string EchapperXML(const std::string& texte);
  // TKELWPChaine::ConvertirEnShortString, its refusal turned into EKELException.
  static void ConvertirEnShortString(const std::string& chaine, TShortString& resultat);

  // Cuts the first element (the last with inverse) off a list separated by separateur and returns it:
  // "a;;b" gives "a", "", "b", then "" on the empty rest. Without a separator the whole text is the element
  // and chaine becomes empty. The separator is compared with its case; an empty one never occurs.
  static std::string ExtraireEltSyntaxical(std::string& chaine, const std::string& separateur, bool inverse = false);
  static std::string ExtraireEltSyntaxical(std::string& chaine, char separateur, bool inverse = false);

  // 1-based character position of sousChaine in chaine, letters a-z compared without case; 0 when absent.
  static int32_t PosIgnoreCase(const std::string& sousChaine, const std::string& chaine);
  // Each text of liste, in order, replaced by nouvelleValeur with StringReplace and flags.
  static std::string Remplacer(const std::string& chaine, const std::vector<std::string>& liste,
                               const std::string& nouvelleValeur, TReplaceFlags flags);
  // Replaces ancienneValeur (without case) only outside the literals between double quotes or apostrophes
  // of an SQL text; the list form does it for each text in order.
  static std::string RemplacerHorsChaines(const std::string& chaine, const std::string& ancienneValeur,
                                          const std::string& nouvelleValeur);
  static std::string RemplacerHorsChaines(const std::string& chaine, const std::vector<std::string>& liste,
                                          const std::string& nouvelleValeur);
  // True when every character is 0-9, a letter a-z in either case, or (with espace) a blank; true for "".
  static bool EstAlphaNumerique(const std::string& s, bool espace);
  // Filters a keystroke of a code field: a-z made upper case; backspace, digits, A-Z and "_" kept; "#" with
  // autoriserDiese; "*", "-", "?", "[", "]" with autoriserMeta; any other key becomes 0 (swallowed).
  static void CaracteresCodeAutorise(char32_t& key, bool autoriserDiese, bool autoriserMeta);
  // The text as written in an OEM file: each character of the result is the ANSI reading of one OEM byte,
  // so that writing the result in the ANSI code page writes the OEM bytes. A euro sign stays a euro sign
  // (written as byte 0x80); a character the OEM code page lacks becomes "?".
  static std::string ConvertirEnOEM(const std::string& src);
  // Greatest 0-based character index at which one of the texts last occurs; -1 when none does.
  static int32_t LastIndexOfAny(const std::string& s, const std::vector<std::string>& aChercher);
  // à â ä, é è ê ë, î ï, ô ö, ù û ü to their capital base letters, then a-z upper-cased; other characters
  // (ç, capital accented letters) unchanged.
  static std::string ConvertirEnMajuscule(const std::string& chaineEntree);
  // S when it has at most tailleMax characters; else its first tailleMax - 3 characters followed by "...",
  // cut further at the last word separator of S when dernierMotEntier and that separator lies inside.
  static std::string Tronquer(const std::string& s, int32_t tailleMax, bool dernierMotEntier);
  // Starts as a JSON object or list of objects ('{"', '[{"'), or is "{}" or "[]".
  static bool EstDebutJSON(const std::string& chaine);
  static bool EstJSONVide(const std::string& chaine);
  // The value at the path ("a.b[0].c", ["name"] for names holding a point) as text: a text as it is, a
  // number or boolean in its JSON form; "" when the path is absent, malformed, or leads to null, an object
  // or a list. Never raises.
  static std::string RecupererValeurJSON(const std::string& cleChercher, const nlohmann::json& jsonObjet);
  // The text without blanks reads as a 64-bit integer / as a real with the process settings.
  static bool EstUnEntier(const std::string& chaine);
  static bool EstUnEntierFlottant(const std::string& chaine);
  // Only the digits 0-9, in order.
  static std::string SupprimerCaractereNonEntier(const std::string& chaine);
  // A line read from a UTF-8 file. Lines are read as UTF-8 bytes already, so only a leading byte-order mark
  // (EF BB BF) is dropped; the rest passes unchanged.
  static std::string ConvertirUTF8EnString(const std::string& ligne);
};

class KELBooleen {
public:
  KELBooleen() = delete;
  // "True" or "False".
  static std::string ConvertirEnChaine(bool valeur);
  // "TRUE", "VRAI", "1" / "FALSE", "FAUX", "0", blanks around and case ignored; else EKELException.
  static bool ObtenirDepuisChaine(const std::string& chaineBool);
};

// Comparisons of reals by magnitude (|V1| against |V2|) with a tolerance: ecart when zero or positive,
// 1e-8 when negative. Equal values always compare equal.
class KELDecimal {
public:
  KELDecimal() = delete;
  static bool EstSuperieur(long double v1, long double v2, long double ecart = -1);
  static bool EstSuperieurOuEgal(long double v1, long double v2, long double ecart = -1);
  static bool EstInferieur(long double v1, long double v2, long double ecart = -1);
  static bool EstInferieurOuEgal(long double v1, long double v2, long double ecart = -1);
  static bool EstEgal(long double v1, long double v2, long double ecart = -1);
  static bool EstDifferent(long double v1, long double v2, long double ecart = -1);
};

// One element of a list of values of mixed types (the platform's open array of constants). An address
// stands for the pointer, object, class and interface elements that no text can be made of.
struct TVarRecAdresse {
  const void* Adresse = nullptr;
};
using TVarRec = std::variant<int32_t, int64_t, bool, char32_t, long double, Currency, std::string, Variant,
                             TVarRecAdresse>;

class KELVarRec {
public:
  KELVarRec() = delete;
  // Integers in decimal, Booleans "VRAI"/"FAUX", a character as itself, reals and amounts in the process
  // settings, texts as they are, variants through KELVariant; an address raises EKELException.
  static std::string ConvertirEnChaine(const TVarRec& valeur);
};

class KELOEM {
public:
  KELOEM() = delete;
  // Reverses KELChaine::ConvertirEnOEM: each character of src is taken as the ANSI reading of an OEM byte
  // and that byte is read in the OEM code page; every byte 0x80 gives the euro sign (so an OEM "Ç", also
  // byte 0x80, reads as "€"). dst may be src. True when the conversion succeeded.
  static bool ConvertirEnChar(const std::string& src, std::string& dst);
};

class KELVariant {
public:
  KELVariant() = delete;
  // Reals, amounts and dates in the process settings; Booleans "True"/"False"; unassigned and Null give "".
  static std::string ConvertirEnChaine(const Variant& v);
};

class KELMemo {
public:
  KELMemo() = delete;
  // The memo without one trailing NUL character.
  static std::string Formater(const std::string& memo);
};

// The rich-edit control operations (loading a control's lines from a text and back) belong with the
// window framework and are not part of this library.
class KELRichText {
public:
  KELRichText() = delete;
  // KELMemo::Formater, followed by CR LF.
  static std::string Formater(const std::string& richText);
  // At most 1,000,000 characters.
  static bool VerifierTailleRichText(const std::string& richTextAVerifier);
};

class KELCobol {
public:
  KELCobol() = delete;
  // Zoned decimal: the amount in hundredths right-aligned on lg characters with leading zeros (a longer text
  // is not cut); for a negative amount the last digit d becomes the letter of code 112 + d ("p" to "y").
  static std::string Convertir(Currency c, int32_t lg);
};

class KELRTF {
public:
  KELRTF() = delete;
  // Plain text of the "\fs22 ... \par" runs of an RTF fragment, one line each, "\'hh" escapes decoded as
  // the character of code hh, "\line" as CR LF, trimmed.
  static std::string DecoderRTF(const std::string& texteRTF);
};

KEL_CLASSE_EXCEPTION(EKELWPTailleChaineException, Exception);

class TKELWPChaine {
public:
  TKELWPChaine() = delete;
  // The text as a short string; more than 255 characters raises EKELWPTailleChaineException.
  static void ConvertirEnShortString(const std::string& chaine, TShortString& resultat);
};

// A list of 32-bit integers in insertion order. Indexes are 0-based; an index out of range raises
// ERangeError.
class KELListeEntier {
public:
  void Ajouter(int32_t valeur);
  // Index of the first element equal to valeur, -1 when none.
  int32_t Trouver(int32_t valeur) const;
  void ToutSupprimer();
  // dest cleared, then given every element in order; copying a list onto itself leaves it unchanged.
  void Copier(KELListeEntier& dest) const;
  // The elements in decimal joined by separateur; "" for an empty list.
  std::string EnChaine(char separateur) const;
  int32_t Count() const { return static_cast<int32_t>(FElements.size()); }
  int32_t LElements(int32_t index) const;
  void EElements(int32_t index, int32_t valeur);

private:
  void VerifierIndex(int32_t index) const;
  std::vector<int32_t> FElements;
};

}  // namespace kel
