// Bank and social-security keys: the digit-by-digit remainder against 64-bit arithmetic, the RIB key with
// its letter table, the IBAN against the ISO 13616 check, the NIR key and layout, and the refusals.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELCles.h"
#include "foundation/log/U_KELException.h"
#include "foundation/tests/OutilsTest.h"

using namespace kel;
using kel::test::MessageDe;

namespace {
// ISO 13616 check: first four characters moved to the end, letters A = 10 .. Z = 35, remainder by 97.
int ResteIBAN(const std::string& iban) {
  const std::string r = iban.substr(4) + iban.substr(0, 4);
  int reste = 0;
  for (char c : r) {
    const std::string chiffres = c >= 'A' && c <= 'Z' ? std::to_string(c - 'A' + 10) : std::string(1, c);
    for (char d : chiffres) reste = (reste * 10 + (d - '0')) % 97;
  }
  return reste;
}

}  // namespace

TEST(TNumeroSecu, ModEgalAuResteExact) {
  for (const char* n : {"1840312345678", "2991299999999", "0000000000097", "1000000000000", "7", "0"})
    for (uint8_t diviseur : {uint8_t{97}, uint8_t{7}, uint8_t{255}, uint8_t{1}})
      EXPECT_EQ(TNumeroSecu::_Mod(n, diviseur), std::stoull(n) % diviseur) << n << " % " << int{diviseur};
  // Longer than any integer type: 10^30 mod 97 = 10^(30 mod 96) mod 97.
  uint32_t attendu = 1;
  for (int i = 0; i < 30; ++i) attendu = attendu * 10 % 97;
  EXPECT_EQ(TNumeroSecu::_Mod("1" + std::string(30, '0'), 97), attendu);

  EXPECT_THROW(TNumeroSecu::_Mod("12A4", 97), EConvertError);
  EXPECT_THROW(TNumeroSecu::_Mod(" 12", 97), EConvertError);
  EXPECT_THROW(TNumeroSecu::_Mod("-12", 97), EConvertError);
  EXPECT_THROW(TNumeroSecu::_Mod(std::string(256, '1'), 97), ERangeError);
  EXPECT_NO_THROW(TNumeroSecu::_Mod(std::string(255, '1'), 97));
  EXPECT_THROW(TNumeroSecu::_Mod("12", 0), ERangeError);
}

TEST(TNumeroSecu, CleEtPresentation) {
  EXPECT_EQ(TNumeroSecu::CalculCleSecu("1840312345678"), 97 - static_cast<int>(1840312345678ULL % 97));
  EXPECT_EQ(TNumeroSecu::CalculCleSecu("1840312345678"), 50);
  EXPECT_EQ(TNumeroSecu::CalculCleSecu("  "), 0);
  // Completed with "0" on the right to 13 characters.
  EXPECT_EQ(TNumeroSecu::CalculCleSecu("18403"), TNumeroSecu::CalculCleSecu("1840300000000"));
  // A number that is a multiple of 97 has the key 97.
  EXPECT_EQ(TNumeroSecu::CalculCleSecu("0000000000097"), 97);
  // Corsica: 2A reads as 19 and 2B as 18, once (published vectors with their keys).
  EXPECT_EQ(TNumeroSecu::CalculCleSecu("253072B073004"), 70);
  EXPECT_EQ(TNumeroSecu::CalculCleSecu("253072A073004"), 43);
  EXPECT_EQ(TNumeroSecu::CalculCleSecu("184052A123456"), 97 - static_cast<int>(1840519123456ULL % 97));
  EXPECT_EQ(TNumeroSecu::CalculCleSecu("184052B123456"), 97 - static_cast<int>(1840518123456ULL % 97));
  EXPECT_THROW(TNumeroSecu::CalculCleSecu("1840312X45678"), EConvertError);

  EXPECT_EQ(TNumeroSecu::FormaterNumeroSecu("1840312345678", 50), "1 84 03 12 345 678 50");
  EXPECT_EQ(TNumeroSecu::FormaterNumeroSecu("1840312345678", 7), "1 84 03 12 345 678 07");
  EXPECT_EQ(TNumeroSecu::FormaterNumeroSecu("1840312345678", -1), "1 84 03 12 345 678 ");
  EXPECT_EQ(TNumeroSecu::FormaterNumeroSecu("184", -1), "1 84     ");
}

TEST(CleRIB, TableDesLettres) {
  EXPECT_EQ(CalculerCleRIB("20041", "01005", "0500013M026"), "06");
  EXPECT_EQ(CalculerCleRIB("30002", "00550", "0000157841Z"), "25");
  // Letters give the same key as the digits the banking table gives them.
  struct Cas {
    const char* lettres;
    const char* chiffres;
  };
  const std::vector<Cas> cas = {{"ABCDEFGHI01", "12345678901"}, {"JKLMNOPQR01", "12345678901"},
                                {"STUVWXYZ001", "23456789001"}};
  for (const auto& c : cas)
    EXPECT_EQ(CalculerCleRIB("12345", "67890", c.lettres), CalculerCleRIB("12345", "67890", c.chiffres)) << c.lettres;
  EXPECT_EQ(CalculerCleRIB("", "01005", "1"), "");
  EXPECT_EQ(CalculerCleRIB("20041", "01005", ""), "");
  EXPECT_EQ(MessageDe<Exception>([] { CalculerCleRIB("20041", "01005", "05000-3m026"); }),
            "Clé RIB : caractère non autorisé dans le numéro de compte (20041 01005 05000-3m026)!");
  EXPECT_THROW(CalculerCleRIB("1", "2", std::string(260, '1')), Exception);
}

TEST(IBAN, CleISO7064EtControle) {
  const std::string iban = CalculerIBAN("20041", "01005", "0500013M026", "06");
  EXPECT_EQ(iban, "FR1420041010050500013M02606");
  EXPECT_EQ(iban.size(), 27u);
  EXPECT_EQ(ResteIBAN(iban), 1);
  const std::string autre = CalculerIBAN("30002", "00550", "0000157841Z", "25");
  EXPECT_EQ(ResteIBAN(autre), 1);
  EXPECT_EQ(CalculerIBAN("30002", "00550", "0000157841Z", ""), "");

  EXPECT_EQ(CleISO7064(""), "");
  EXPECT_EQ(CleISO7064("20041010050500013M02606FR00"), "14");
  EXPECT_EQ(MessageDe<Exception>([] { CleISO7064("12a"); }), "Calcul de clé ISO 7064 impossible (12a) !");
  EXPECT_EQ(MessageDe<Exception>([] { CleISO7064("1 B"); }), "Calcul de clé ISO 7064 impossible (1 11) !");
  EXPECT_THROW(CleISO7064(std::string(128, 'Z')), Exception);
}
