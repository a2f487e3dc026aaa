// The field conversions of the generic interfaces, one table of cases per routine.
#include <gtest/gtest.h>

#include "foundation/KELDateHeure.h"
#include "foundation/KELTypes.h"
#include "foundation/Conversions.h"
#include "foundation/log/U_KELException.h"
#include "integration/generique/U_ConversionsGeneriques.h"
#include "ui/TListeErreurs.h"

namespace kel {
namespace {

// The text must not be longer than n: the subtraction is unsigned and would wrap to a huge count.
// The width is in bytes, so it suits plain ASCII values only.
std::string Pad(const std::string& s, size_t n) { return s + std::string(n - s.size(), ' '); }

TEST(ConversionsGeneriques, ConvertirCompte) {
  // Two ranges, customers then suppliers, each with a start and an end, then the two prefixes and
  // the auxiliary code. An empty start and end mean that the range is not set.
  struct Cas {
    const char* Compte;
    const char *CDeb, *CFin, *FDeb, *FFin, *PrefC, *PrefF, *Aux;
    bool SupprZero, Radical;
    const char* Attendu;
  };
  // A code inside a range gets the letter of that range; Radical decides whether the range start
  // is cut off first, so 411MARTIN gives CMARTIN or C411MARTIN. With prefixes, FDUPONT first
  // becomes 401DUPONT, which falls in the supplier range and gives F401DUPONT when nothing is cut.
  const Cas cas[] = {
      // Customers range with and without the radical cut.
      {"411MARTIN", "411", "411ZZZZZZZZZZ", "", "", "", "", "", false, true, "CMARTIN"},
      {"411MARTIN", "411", "411ZZZZZZZZZZ", "", "", "", "", "", false, false, "C411MARTIN"},
      // Ranges set: blanks and double quotes go; outside every range a digit gets "G", a class letter stays.
      {" 6\"01 000 ", "411", "411ZZZZZZZZZZ", "401", "401ZZZZZZZZZZ", "", "", "", false, false, "G601000"},
      {"401DUPONT", "411", "411ZZZZZZZZZZ", "401", "401ZZZZZZZZZZ", "", "", "", false, true, "FDUPONT"},
      {"CLIENT1", "411", "411ZZZZZZZZZZ", "", "", "", "", "", false, false, "CLIENT1"},
      // No range: 401000 gets "G"; 0, 9 and letters are kept.
      {"401000", "", "", "", "", "", "", "", false, false, "G401000"},
      {"0123", "", "", "", "", "", "", "", false, false, "0123"},
      {"9ABC", "", "", "", "", "", "", "", false, false, "9ABC"},
      {"XYZ", "", "", "", "", "", "", "", false, false, "XYZ"},
      {"", "", "", "", "", "", "", "", false, false, ""},
      // Trailing zeros of third parties only.
      {"C4110000", "", "", "", "", "", "", "", true, false, "C411"},
      {"401000", "", "", "", "", "", "", "", true, false, "G401000"},
      // Auxiliary code with prefixes: the prefix becomes the range start, then the range decides.
      {"411000", "411", "411ZZZZZZZZZZ", "401", "401ZZZZZZZZZZ", "C", "F", "CMARTIN", false, true, "CMARTIN"},
      {"401000", "411", "411ZZZZZZZZZZ", "401", "401ZZZZZZZZZZ", "C", "F", "FDUPONT", false, false, "F401DUPONT"},
      // Auxiliary code without prefix: the account's class picks the range start.
      {"411000", "411", "411ZZZZZZZZZZ", "401", "401ZZZZZZZZZZ", "", "", "MARTIN", false, true, "CMARTIN"},
      {"401000", "411", "411ZZZZZZZZZZ", "401", "401ZZZZZZZZZZ", "", "", "DUPONT", false, true, "FDUPONT"},
      // Prefixes declared but no auxiliary code on the line: the account itself is placed.
      {"411BOB", "411", "411ZZZZZZZZZZ", "401", "401ZZZZZZZZZZ", "C", "F", "", false, true, "CBOB"},
      // Cut to 13.
      {"12345678901234567", "", "", "", "", "", "", "", false, false, "G123456789012"},
  };
  // The result is always filled with blanks to 13 characters, even for an empty account, hence Pad
  // around the expected value.
  for (const Cas& c : cas)
    EXPECT_EQ(ConvertirCompte(c.Compte, c.CDeb, c.CFin, c.FDeb, c.FFin, c.PrefC, c.PrefF, c.Aux, c.SupprZero, c.Radical),
              Pad(c.Attendu, 13))
        << c.Compte << " / " << c.Aux;
}

TEST(ConversionsGeneriques, ClasserEtAffecterTranche) {
  // Tried against the customer range, then the supplier range. Outside both, the first character
  // decides: 512 and a code already starting with G are general accounts, while a leading 0 gives
  // no class.
  EXPECT_EQ(ClasserCompte("411A", "411", "411Z", "401", "401Z"), "C");
  EXPECT_EQ(ClasserCompte("401A", "411", "411Z", "401", "401Z"), "F");
  EXPECT_EQ(ClasserCompte("GXX", "411", "411Z", "401", "401Z"), "G");
  EXPECT_EQ(ClasserCompte("0XX", "411", "411Z", "401", "401Z"), "");
  EXPECT_EQ(ClasserCompte("512", "411", "411Z", "401", "401Z"), "G");
  // Range 2 when range 1 does not hold it; the radical length is range 2's start.
  EXPECT_EQ(AffecterCompteTranche("4010ABC", "411", "411Z", "C", "4010", "4010Z", "F", true), "FABC");
  // Outside both ranges nothing is cut even with the radical option: 512 only gets its "G", and a
  // code starting with 9 is left as it is.
  EXPECT_EQ(AffecterCompteTranche("512", "411", "411Z", "C", "401", "401Z", "F", true), "G512");
  EXPECT_EQ(AffecterCompteTranche("9512", "411", "411Z", "C", "401", "401Z", "F", true), "9512");
}

// Only general accounts are shortened, and only by zeros. The length includes the "G": G40100000
// has 9 characters and loses two zeros to reach 7. G4010001 would lose a 1, so it stays whole, as
// do the C and F accounts. A code that is already shorter is not lengthened.
TEST(ConversionsGeneriques, AdapterLongueurCompte) {
  struct Cas {
    const char* Code;
    int32_t Lg;
    const char* Attendu;
  } cas[] = {
      {"G40100000", 7, "G401000"},  {"G40100012", 7, "G40100012"}, {"G4010001", 7, "G4010001"},
      {"C41100000", 7, "C41100000"}, {"F40100000", 7, "F40100000"}, {"G401", 7, "G401"},
      {"G40100000000", 7, "G401000"},
  };
  for (const Cas& c : cas) EXPECT_EQ(AdapterLongueurCompte(c.Code, c.Lg), Pad(c.Attendu, 13)) << c.Code;
}

// Each result is one side digit followed by 14 characters of amount in hundredths. Side 0 is debit
// and 1 credit; 2 and 3 are a negative debit and a negative credit. The last argument says that
// the text is already in hundredths.
TEST(ConversionsGeneriques, MontantsLigneEcriture) {
  const std::string z = "000000";
  // Signed amount: decimal or hundredths.
  EXPECT_EQ(MontantSigneIN("-1 234,50", false), "1" + std::string("00000000123450"));
  // Already in hundredths, so -12345 keeps its digits; read as a decimal it would give 1234500.
  EXPECT_EQ(MontantSigneIN("-12345", true), "1" + std::string("00000000012345"));
  EXPECT_EQ(MontantSigneIN("12.5", false), "0" + std::string("00000000001250"));
  // Zero is not fourteen digits here: it keeps the "0,00" form of MontantEnCentimes, filled on the
  // left.
  EXPECT_EQ(MontantSigneIN("0", false), "0" + std::string("00000000000,00"));
  // Side code, compared without case; a negative amount gives 2 / 3.
  EXPECT_EQ(MontantSensIN("d", "10", "D", false), "0" + std::string("00000000001000"));
  EXPECT_EQ(MontantSensIN("C", "10", "D", false), "1" + std::string("00000000001000"));
  EXPECT_EQ(MontantSensIN("D", "-10", "D", false), "2" + std::string("00000000001000"));
  EXPECT_EQ(MontantSensIN("C", "-10", "D", false), "3" + std::string("00000000001000"));
  // Separate columns netted.
  EXPECT_EQ(MontantDebitCreditIN("100", "30", false), "0" + std::string("00000000007000"));
  // 30 - 100 = -70, so the net goes to the credit side as 7000 hundredths.
  EXPECT_EQ(MontantDebitCreditIN("30", "100", false), "1" + std::string("00000000007000"));
  // Equal columns give fifteen plain zeros, without the comma of the signed form.
  EXPECT_EQ(MontantDebitCreditIN("100", "100", false), std::string(15, '0'));
  // The negative debit is netted too: -100 - 30 = -130, a credit of 130.
  EXPECT_EQ(MontantDebitCreditIN("-100", "30", false), "1" + std::string("00000000013000"));
  EXPECT_EQ(MontantDebitCreditIN("0", "45,5", false), "1" + std::string("00000000004550"));
  // With nothing in the other column there is no netting: the amount stays on the debit side and
  // is marked negative by 2, whereas the case with -100 and 30 gives side 1.
  EXPECT_EQ(MontantDebitCreditIN("-20", "0", false), "2" + std::string("00000000002000"));
  // An empty column counts as zero.
  EXPECT_EQ(MontantDebitCreditIN("1234", "", true), "0" + std::string("00000000001234"));
  // Balance side: zero gives nothing, a negative amount goes to the other side.
  EXPECT_EQ(MontantCote(0, "0", false), "");
  EXPECT_EQ(MontantCote(1, "", true), "");
  // Here a negative debit moves to the credit side as a positive amount, while MontantSensIN keeps
  // the side and marks it with 2.
  EXPECT_EQ(MontantCote(0, "-15", false), "1" + std::string("00000000001500"));
  EXPECT_EQ(MontantCote(1, "15", false), "1" + std::string("00000000001500"));
  // A text that is no number raises; so does one longer than its field, unless what it loses is leading zeros.
  EXPECT_EQ(MontantSigneIN("0000000000012345", true), "0" + std::string("00000000012345"));
  EXPECT_THROW(MontantSigneIN("123456789012345", true), EConvertError);
  // The limit applies after the change to hundredths: 13 digits before the comma become 15.
  EXPECT_THROW(MontantSigneIN("1000000000000,00", false), EConvertError);
  EXPECT_THROW(MontantCote(0, "123456789012345", true), EConvertError);
  EXPECT_THROW(MontantDebitCreditIN("0", "123456789012345", true), EConvertError);
  EXPECT_THROW(MontantSigneIN("12a", false), EConvertError);
  EXPECT_THROW(MontantDebitCreditIN("abc", "1", false), EConvertError);
  (void)z;
}

TEST(ConversionsGeneriques, MontantsEnCentimesEtNettoyage) {
  EXPECT_EQ(MontantEnCentimes("12,5"), "1250");
  // Zero is the one value shown with a comma; MontantSigneIN carries this form into its field.
  EXPECT_EQ(MontantEnCentimes(" 0 "), "0,00");
  // -3,456 is -345,6 hundredths, rounded to the nearest whole: -346.
  EXPECT_EQ(MontantEnCentimes("-3,456"), "-346");
  EXPECT_EQ(NettoyerMontant("1\u00A0234,5"), "1234,5");
  // Byte 0xA0 is the no-break space in CP1252 but "á" in CP850, so a thousands separator read
  // through the OEM page arrives as this letter and has to go as well.
  EXPECT_EQ(NettoyerMontant("1\u00E1234"), "1234");
  // Ordinary blanks are left in place by this step, so a caller cannot count on it to trim.
  EXPECT_EQ(NettoyerMontant(" 0 "), " 0 ");
}

// These formats have no side digit: the position tells the side, debit zone first and credit zone
// second. The zones have 12 digits in the Cobol routines and 18 in the Cumul ones, and the unused
// zone is filled with zeros.
TEST(ConversionsGeneriques, MontantsArchivesEtCumuls) {
  const std::string z12(12, '0'), z18(18, '0');
  EXPECT_EQ(MontantSigneCobol("12,34", false), "000000001234" + z12);
  EXPECT_EQ(MontantSigneCobol("-12,34", false), z12 + "000000001234");
  EXPECT_EQ(MontantSensCobol("D", "5", "D", false), "000000000500" + z12);
  // The side code is compared with its case here: "d" is not "D", so the amount goes to the credit
  // zone. MontantSensIN accepts either case.
  EXPECT_EQ(MontantSensCobol("d", "5", "D", false), z12 + "000000000500");
  // A negative amount stays in its zone and the sign is carried by the last digit: 500 becomes
  // "50p", the final 0 being replaced by p.
  EXPECT_EQ(MontantSensCobol("D", "-5", "D", false), "00000000050p" + z12);
  // Both zones are filled, each with its own sign; the two columns are not netted as they are in
  // CumulDebitCredit.
  EXPECT_EQ(MontantDebitCreditCobol("1", "-2", false), "000000000100" + std::string("00000000020p"));
  EXPECT_EQ(CumulSigne("10", false), "000000000000001000" + z18);
  EXPECT_EQ(CumulSigne("-10", false), z18 + "000000000000001000");
  EXPECT_EQ(CumulSigne("0", false), z18 + z18);
  EXPECT_EQ(CumulSens("D", "7", "D", false), "000000000000000700" + z18);
  EXPECT_EQ(CumulSens("C", "7", "D", false), z18 + "000000000000000700");
  // Netted before being placed: 100 - 30 leaves 70 in the debit zone and zeros in the other.
  EXPECT_EQ(CumulDebitCredit("100", "30", false), "000000000000007000" + z18);
  EXPECT_EQ(CumulDebitCredit("30", "100", false), z18 + "000000000000007000");
  EXPECT_EQ(CumulDebitCredit("30", "30", false), std::string(36, '0'));
  // A zoned decimal holds 12 digits: a greater amount is refused, not written over the next field.
  EXPECT_EQ(MontantSigneCobol("9999999999,99", false), "999999999999" + z12);
  // 10000000000 becomes 13 digits in hundredths, one more than the zone holds.
  EXPECT_THROW(MontantSigneCobol("10000000000", false), EConvertError);
  EXPECT_THROW(NombreSur12("1e20", 5), EConvertError);
}

TEST(ConversionsGeneriques, DateAAMMJJ) {
  EXPECT_EQ(DateAAMMJJ("2024", "3", "5"), "240305");
  EXPECT_EQ(DateAAMMJJ(" 24 ", "12", "31"), "241231");
  // Only lays out the three parts, without checking that they form a date: a missing part becomes
  // "00" and the year keeps its last two digits.
  EXPECT_EQ(DateAAMMJJ("", "", ""), "000000");
  EXPECT_EQ(DateAAMMJJ("24", "1", ""), "240100");
}

TEST(ConversionsGeneriques, ConvertirDateLigne) {
  // Start of the exercise, the only bound tested: a date before it depends on the mode, while a
  // later one is accepted however far ahead.
  const TDateTime debut = EncodeDate(2024, 1, 1);
  struct Cas {
    const char *A, *M, *J;
    int32_t Mode;
    bool Accepte;
    const char *AttA, *AttM, *AttJ, *Type, *Message;
  } cas[] = {
      {"24", "3", "5", mhRefuser, true, "24", "03", "5", "2", ""},
      {"2025", "12", "31", mhRefuser, true, "25", "12", "31", "2", ""},  // after the exercise: accepted
      {"24", "13", "1", mhRefuser, false, "", "", "", "", "La date 1/13/24 n'est pas correcte!"},
      {"24", "00", "1", mhRefuser, false, "", "", "", "", "La date 1/00/24 n'est pas correcte!"},
      {"24", "1", "x", mhRefuser, false, "", "", "", "", "La date x/1/24 n'est pas correcte!"},
      {"75", "6", "1", mhRefuser, false, "", "", "", "",
       "Ligne n°7 au 01/06/1975: L'historique n'ayant pas été supprimé, impossibilité de reprendre cette ligne dont "
       "la date antérieure au début de l'exercice"},
      {"2023", "6", "1", mhRedater, true, "24", "01", "1", "2",
       "Ligne n°7 au 01/06/2023: l'écriture étant antérieure au début d'exercice elle est reprise au premier jour de "
       "l'exercice."},
      {"23", "6", "1", mhHistorique, true, "23", "06", "1", "H", ""},
  };
  for (const Cas& c : cas) {
    // The three parts are read and rewritten by the call, so each case works on copies. The year
    // comes back on two digits and the month is padded, but the day keeps its own form: "5" stays
    // "5".
    std::string a = c.A, m = c.M, j = c.J, type;
    TListeErreurs erreurs;
    EXPECT_EQ(ConvertirDateLigne(a, m, j, 7, c.Mode, type, &erreurs, debut), c.Accepte) << c.A << c.M << c.J;
    // The rewritten parts and the type count only when the line is accepted, so nothing is checked
    // about them after a refusal.
    if (c.Accepte) {
      EXPECT_EQ(a, c.AttA);
      EXPECT_EQ(m, c.AttM);
      EXPECT_EQ(j, c.AttJ);
      EXPECT_EQ(type, c.Type);
    }
    // Independent of Accepte: a re-dated line is accepted and still leaves a message.
    if (*c.Message)
      EXPECT_EQ(erreurs.Lignes(), TStringList{c.Message});
    else
      EXPECT_TRUE(erreurs.EstVide());
  }
  std::string a = "24", m = "2", j = "31", type;
  // With no error list to write to, the impossible 31 February is raised as an exception instead
  // of being listed.
  EXPECT_THROW(ConvertirDateLigne(a, m, j, 1, mhRefuser, type, nullptr, debut), EConvertError);
}

// The letters of the mask, in either case, tell which part each position belongs to. A day or
// month written with one digit comes out with two, while the year keeps the length given.
TEST(ConversionsGeneriques, DecomposerDateFormat) {
  struct Cas {
    const char *Masque, *Valeur, *A, *M, *J;
  } cas[] = {
      {"JJ/MM/AAAA", "5/3/2024", "2024", "03", "05"},
      {"AAAAMMJJ", "20240305", "2024", "03", "05"},
      {"JJMMAA", "050324", "24", "03", "05"},
      // Year first and shorter than the mask: the year stays whole (the leading "0" is for a day).
      {"AAAA-MM-JJ", "2024-3-5", "2024", "03", "05"},
      {"AA/MM/JJ", "24/3/5", "24", "03", "05"},
      {"JJ/MM/AAAA", "15/03/2024", "2024", "03", "15"},
      {"MM.JJ.AAAA", "03.05.2024", "2024", "03", "05"},
      {"jjmmaaaa", "05032024", "2024", "03", "05"},
  };
  for (const Cas& c : cas) {
    std::string a, j, m;
    // The results come back as year, day, month, not in the order of the table's columns. All
    // three are strings, so swapping two of them would still compile.
    DecomposerDateFormat(c.Masque, c.Valeur, a, j, m);
    EXPECT_EQ(a, c.A) << c.Masque << " " << c.Valeur;
    EXPECT_EQ(m, c.M) << c.Masque << " " << c.Valeur;
    EXPECT_EQ(j, c.J) << c.Masque << " " << c.Valeur;
  }
}

TEST(ConversionsGeneriques, TextesEtCodes) {
  // Blanks around the text go first, then the result is filled or cut to its width. The two piece
  // routines keep the end, where the number changes: FA123456 gives 23456.
  EXPECT_EQ(PieceSur5(" AB "), "AB   ");
  EXPECT_EQ(PieceSur5("FA123456"), "23456");
  EXPECT_EQ(PieceSur8("FA123456789"), "23456789");
  // The flag chooses the end that is kept: true the first 16 characters, false the last 16.
  EXPECT_EQ(PieceSur16("ABCDEFGHIJKLMNOPQR", true), "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(PieceSur16("ABCDEFGHIJKLMNOPQR", false), "CDEFGHIJKLMNOPQR");
  // Widths count characters and not bytes: "é" takes two bytes in UTF-8 but is followed by 15
  // blanks.
  EXPECT_EQ(PieceSur16("é", false), "é" + std::string(15, ' '));
  EXPECT_EQ(LibelleSur30(" Libellé "), "Libellé" + std::string(23, ' '));
  EXPECT_EQ(LibelleSur64(std::string(70, 'x')), std::string(64, 'x'));
  EXPECT_EQ(CodeSur5(" A B ", true), "AB   ");
  // Here true keeps the last five characters and false the first five, the reverse of the flag of
  // PieceSur16.
  EXPECT_EQ(CodeSur5("ABCDEFG", true), "CDEFG");
  EXPECT_EQ(CodeSur5("ABCDEFG", false), "ABCDE");
  EXPECT_EQ(PremierCaractere(" e "), "e");
  EXPECT_EQ(PremierCaractere("  "), "");
  EXPECT_EQ(CodeJournalIN(" ac "), "AC  ");
  // Put in capitals, with one "_" for each character that is not allowed, accented letters
  // included. The "#" is kept, as in BQ#1.
  EXPECT_EQ(CodeJournalIN("a-é"), "A__ ");
  // An empty journal code gets a default rather than blanks, and so does an empty unit.
  EXPECT_EQ(CodeJournalIN(""), "#INT");
  EXPECT_EQ(CodeJournalIN("VENTES"), "VENT");
  EXPECT_EQ(CodeJournalIN("BQ#1"), "BQ#1");
  EXPECT_EQ(CodeUnite(""), "#UNI");
  EXPECT_EQ(CodeUnite("KILOGR"), "KILOG");
  EXPECT_EQ(CodeSection20(" ab-1 "), "AB_1" + std::string(16, ' '));
  EXPECT_EQ(NombreSur12("1", 5), "000000100000");
  // The second argument is the number of decimals kept: 1.234567 becomes 123456,7 and is rounded
  // to 123457.
  EXPECT_EQ(NombreSur12("1.234567", 5), "000000123457");
  // Empty or blank text stays empty here, so that no value can be told from zero; QuantiteSur12
  // turns it into zeros.
  EXPECT_EQ(NombreSur12("", 5), "");
  EXPECT_EQ(NombreSur12("    ", 5), "");
  EXPECT_THROW(NombreSur12("x", 5), EConvertError);
  // Quantities are whole numbers in this field: 12,6 is rounded to 13, not cut to 12.
  EXPECT_EQ(QuantiteSur12("12,6"), "000000000013");
  EXPECT_EQ(QuantiteSur12(""), "000000000000");
  EXPECT_EQ(RemplacerFF("a\u00A0b"), "a b");
}

TEST(ConversionsGeneriques, ModeReglement) {
  // The list is shared state that lasts until the next call, and each call replaces it whole, so a
  // test that reads payment codes has to define its own list first.
  DefinirTypesReglement("VIR;CHQ");
  EXPECT_EQ(ModeReglementIN("VIR"), "R");
  // The code comes from the position in the list, not from the name, and the name is compared
  // without case.
  EXPECT_EQ(ModeReglementIN("chq"), "X");
  EXPECT_EQ(ModeReglementIN("CB"), "00");
  EXPECT_EQ(ModeReglementIN(" "), "00");
  DefinirTypesReglement("A;B;C;D;E;F;G;H;I;J;K;L");
  // K is the eleventh entry and the last to have a code; L, the twelfth, falls back to "00" like
  // an unknown type.
  EXPECT_EQ(ModeReglementIN("K"), "B");
  EXPECT_EQ(ModeReglementIN("L"), "00");
  // An empty entry still takes its place: X is second and gets the second code, which happens to
  // be "X" too.
  DefinirTypesReglement(";X;");
  EXPECT_EQ(ModeReglementIN("X"), "X");
  // An empty list clears the types, so VIR, known at the start of this test, now gives "00".
  DefinirTypesReglement("");
  EXPECT_EQ(ModeReglementIN("VIR"), "00");
}

}  // namespace
}  // namespace kel
