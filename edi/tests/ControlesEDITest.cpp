// The identifier keys, the date checks, the control reference and the address helpers of the EDI files.
#include <gtest/gtest.h>

#include "edi/ControlesEDI.h"
#include "foundation/Conversions.h"

namespace kel {
namespace {

TEST(ControlesEDI, ClesDesIdentifiants) {
  EXPECT_TRUE(ControlerSIREN("123456782"));
  EXPECT_FALSE(ControlerSIREN("123456783"));
  EXPECT_FALSE(ControlerSIREN("12345678"));
  EXPECT_FALSE(ControlerSIREN("12345678A"));
  // A letter-prefixed number doubles positions 3, 5 and 7: A, 0 and 1 added, 2, 3, 4 doubled, then 5, 6, 7.
  EXPECT_TRUE(ControlerSIREN("A01234567") == ((0 + 0 + 1 + 4 + 3 + 6 + 5 + 7 + 0) % 10 == 0));
  EXPECT_TRUE(ControlerSIRET("12345678200010"));
  EXPECT_FALSE(ControlerSIRET("12345678200011"));
  EXPECT_FALSE(ControlerSIRET("1234567820001"));
  EXPECT_FALSE(ControlerSIRET("   "));
  // Letter-prefixed: the SIREN rule on the first nine and 14 characters.
  EXPECT_EQ(ControlerSIRET("A01234567ABCDE"), ControlerSIREN("A01234567"));
  EXPECT_FALSE(ControlerSIRET("A01234567ABCD"));
}

TEST(ControlesEDI, FormatsDeDate) {
  const struct {
    const char* Valeur;
    const char* Format;
    const char* Attendu;
  } cas[] = {
      {"31/12/2099", "102", ""},
      {"31/12/2100", "102", "La date n'est pas comprise entre le \"01/01/1801\" et le \"31/12/2099\" !"},
      {"32/13/2020", "102", "La date n'est pas au bon format !"},
      {"2025", "602", ""},
      {"1800", "602", "L'année n'est pas comprise entre 1801 et 2099 !"},
      {"abc", "602", "La date n'est pas au bon format !"},
      {"718D=01/01/2025;718F=31/03/2025;", "718", ""},
      {"718D=01/01/2025;718F=31/03/2100;", "718", "La date n'est pas comprise entre le \"01/01/1801\" et le \"31/12/2099\" !"},
      {"n'importe", "801", ""},
      {"2025", "999", "Le format de date est inconnu !"},
  };
  for (const auto& c : cas) EXPECT_EQ(ControlerFormatDate(c.Valeur, c.Format), c.Attendu) << c.Valeur << " " << c.Format;
}

TEST(ControlesEDI, ReferenceDeControleToujoursPositive) {
  for (int i = 0; i < 200; ++i)
    EXPECT_GT(GenererReferenceControle("1", "D1", EncodeDate(2025, 3, 5) + EncodeTime(14, 7, 0, 0)), 0);
  // Every character a blank and a zero clock still gives a positive sum.
  EXPECT_GT(GenererReferenceControle("", "", 0), 0);
}

TEST(ControlesEDI, AdressesEtCaracteres) {
  EXPECT_EQ(ChercherMotListeEDI("12 bis rue Haute"), "B");
  EXPECT_EQ(ChercherMotListeEDI("3 QUATER rue"), "Q");
  EXPECT_EQ(ChercherMotListeEDI("rue Bisson"), "");
  EXPECT_EQ(SupprimerIndicesRepetition("Bis rue Bisson ter"), " rue Bisson ");
  const std::vector<std::pair<std::string, std::string>> voies = {{"RUE", "RUE"}, {"ROUTE", "RTE"}, {"ALLÉE", "ALL"},
                                                                  {"RUELLE", "RLE"}};
  EXPECT_EQ(RemplacerLibelleParCodeEDI("RUE DES LILAS", voies), "RUE  DES LILAS");
  // The last matching row wins.
  EXPECT_EQ(RemplacerLibelleParCodeEDI("ruelle du four", voies), "RLE  du four");
  // No label matches: four blanks, and a name of 35 characters keeps its last 21.
  EXPECT_EQ(RemplacerLibelleParCodeEDI("BIS IMPASSE DES CHARMILLES DU BOIS JOLI", voies), "     ARMILLES DU BOIS JOLI");
  EXPECT_EQ(RemplacerLibelleParCodeEDI("", voies), "");
  EXPECT_TRUE(CaractereAutorise(U'a', false, false));
  EXPECT_FALSE(CaractereAutorise(U'-', false, true));
  EXPECT_TRUE(CaractereAutorise(U'-', true, false));
  EXPECT_FALSE(CaractereAutorise(U'é', true, false));
  EXPECT_TRUE(CaractereAutorise(U'é', false, true));
  EXPECT_FALSE(CaractereAutorise(U'×', true, true));
}

}  // namespace
}  // namespace kel
