// Check keys of the French identifiers the system stores: the two-digit key of a bank account identifier
// (RIB), the IBAN built from it with its ISO 7064 MOD 97-10 check digits, and the key and display layout of
// a social-security number (NIR).
//
// Every remainder is taken digit by digit on the decimal text (TNumeroSecu::_Mod), so numbers of any length
// up to 255 digits are handled without big integers. Stateless; any thread.
#pragma once

#include <cstdint>
#include <string>

namespace kel {

class TNumeroSecu {
public:
  TNumeroSecu() = delete;

  // Remainder of the decimal number n divided by diviseur. More than 255 characters raises ERangeError; a
  // character that is not a digit raises EConvertError; a zero divisor raises ERangeError. "" gives 0.
  static uint8_t _Mod(const std::string& n, uint8_t diviseur);
  // Key 1 to 97 of a 13-character number (a shorter one completed with "0" on the right); 0 for a blank
  // number. Born in Corsica ("2A" / "2B" as department, characters 6-7): the published rule, the
  // department read as 19 / 18.
  static int32_t CalculCleSecu(const std::string& numSecu);
  // "1 84 03 12 345 678 97": blanks after the groups 1, 2, 2, 2, 3, 3, then the key on two digits; with the
  // key -1 only a trailing blank.
  static std::string FormaterNumeroSecu(const std::string& numSecu, int32_t cle);
};

// ISO 7064 MOD 97-10 check digits ("%.2d") of a text of digits and capital letters (A = 10 .. Z = 35); ""
// for "". Any other character, or more than 255 digits once the letters are converted, raises
// kel::Exception "Calcul de clé ISO 7064 impossible (<converted text>) !".
std::string CleISO7064(const std::string& texte);
// "FR", the check digits and bank + branch + account + key; "" when any part is empty. Raises as
// CleISO7064 for characters other than digits and capital letters.
std::string CalculerIBAN(const std::string& banque, const std::string& guichet, const std::string& compte,
                         const std::string& cleRIB);
// The two-digit RIB key, letters of the account read by the banking table (A, J = 1; B, K, S = 2; ...);
// "" when any part is empty. Another character, or more than 255 characters, raises kel::Exception
// "Clé RIB : caractère non autorisé dans le numéro de compte (<bank> <branch> <account>)!".
std::string CalculerCleRIB(const std::string& banque, const std::string& guichet, const std::string& compte);

}  // namespace kel
