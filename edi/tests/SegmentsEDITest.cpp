// The interchange writer's segments to the character, and the interchange file read back by its bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "edi/SegmentsEDI.h"
#include "foundation/Conversions.h"
#include "foundation/log/EGestion.h"

namespace kel {
namespace {

// Parentheses rather than braces: a braced list would pick the initializer-list constructor and
// take the size as a character.
std::string Repeter(char c, size_t n) { return std::string(n, c); }

TEST(SegmentsEDI, ElementsLiberesNettoyesCoupes) {
  const struct {
    const char* Texte;
    int32_t Longueur;
    const char* Attendu;
  } cas[] = {
      {"A+B", 2, "A"},                   // the cut falls between "?" and "+": the dangling "?" goes
      {"A?", 3, "A??"},                  // a final "??" is a whole escape
      {"a'b:c+d?e", 0, "a?'b?:c?+d??e"},
      {"Prix 10 €", 0, "Prix 10 Euro"},
      {"x\ty\u00A0z", 0, "x y z"},       // tab and non-breaking space become blanks
      {"  été §  ", 0, "été §"},          // Latin-1 letters and "§" stay; both ends trimmed
      {"中文", 0, ""},
      {"ABCDEF", 3, "ABC"},
      {"  AB", 3, "A"},                  // leading blanks count in the length
  };
  for (const auto& c : cas) EXPECT_EQ(FormaterElementEDI(c.Texte, c.Longueur), c.Attendu) << c.Texte;
  // The whole run of trailing separators goes, not just one; the next check keeps a colon that "?"
  // releases, because it is data.
  EXPECT_EQ(SupprimerSeparateursFinaux("RFF+ZZZ::", ":"), "RFF+ZZZ");
  EXPECT_EQ(SupprimerSeparateursFinaux("RFF+A?:", ":"), "RFF+A?:");
  // A released release character: the separator after it is one, removed, and the scan stops.
  EXPECT_EQ(SupprimerSeparateursFinaux("RFF+A??::", ":"), "RFF+A??");
}

// Amounts lose their sign: -12.5 gives "12,50" with a closing 65, zero and 0.004 give "0" with 62,
// and a positive amount has neither. An empty qualifier becomes "ZZZ", and empty elements at the
// end go with their separators. The IND code is padded with blanks to ten characters, so "3310CA3"
// takes three.
TEST(SegmentsEDI, SegmentsAuCaractere) {
  const struct {
    // A std::string, so that the row owns the text built for it; a bare pointer could outlive the
    // temporary result.
    std::string Obtenu;
    const char* Attendu;
  } cas[] = {
      {SegmentUNA(), "UNA:+,? '"},
      {SegmentRFF(""), "RFF+ZZZ'"},
      {SegmentRFF("AUO", "A:B"), "RFF+AUO:A?:B'"},
      {SegmentMOA(Currency()), "MOA+ZZZ:0:::62'"},
      {SegmentMOA("", "EUR", "", Currency::DepuisDouble(-12.5)), "MOA+ZZZ:12,50:EUR::65'"},
      {SegmentMOA(Currency::DepuisDouble(1235)), "MOA+ZZZ:1235,00'"},
      {SegmentMOA(Currency::DepuisDouble(0.004)), "MOA+ZZZ:0:::62'"},
      {SegmentMOA("ZZZ", "EUR", "", Currency::DepuisDouble(5), "CEN"), "MOA+ZZZ:5,00:EUR'"},
      {SegmentMOASansCentimes("", "", "", Currency::DepuisDouble(-1234.6)), "MOA+ZZZ:1235:::65'"},
      {SegmentBGM("IDT", "#NULL", "", ""), "BGM+IDT'"},
      {SegmentBGM("RAU", "71", "211", "REF1"), "BGM+RAU:71:211+REF1'"},
      {SegmentUNH("00001", "INFENT", "D", "00B", "UN", ""), "UNH+00001+INFENT:D:00B:UN'"},
      {SegmentUNH("00001", "INFENT", "D", "00B", "UN", "TD2601"), "UNH+00001+INFENT:D:00B:UN:TD2601'"},
      {SegmentUNT(12, 1), "UNT+12+00001'"},
      {SegmentSEQ(3), "SEQ++3'"},
      {SegmentIND(2025, 0, 10, "", "3310CA3", "AA", "MOA"), "IND++3310CA3   2500000010AAMOA'"},
      {SegmentIND(21, 0, 0, "", "T-IDENTIF", "CA", "DTM"), "IND++T-IDENTIF 2100000000CADTM'"},
      {SegmentDTM("242", "SSAAMMJJ", EncodeDate(2025, 3, 5)), "DTM+242:20250305:102'"},
      {SegmentDTM("", "2025", "SSAA"), "DTM+ZZZ:2025:602'"},
      {SegmentDTMListe("R2005=ZZZ;718D=01/01/2025;718F=31/03/2025;"), "DTM+ZZZ:2025010120250331:718'"},
      {SegmentCCI("TBX"), "CCI+++TBX:LIS:211'"},
      {SegmentCAV("X", "TBX"), "CAV+X:TBX:211'"},
      {SegmentFII("OR", "FR7630001007941234567890185", "", "", "BDFEFRPP"), "FII+OR+FR7630001007941234567890185+BDFEFRPP:25:108'"},
      {SegmentPCD("", "5,5", true), "PCD+ZZZ:5,5+65'"},
      {SegmentQTY("", Currency::DepuisDouble(2.5)), "QTY+ZZZ:2,5'"},
      {SegmentCUX("2", "EUR"), "CUX+2:EUR'"},
      {SegmentCUXListe("T=1,2;D2=USD;D3=EUR;"), "CUX+3:EUR+2:USD+1,2'"},
      {SegmentRFFAUN("KEL", "1.0"), "RFF+AUN:KEL::1.0:1.0'"},
      {SegmentUSB("1", "1234567", "ZZ1", "DGI_EDI_TVA"), "USB+1++1234567:ZZ1+DGI_EDI_TVA'"},
  };
  for (const auto& c : cas) EXPECT_EQ(c.Obtenu, c.Attendu);
  // Empty elements between filled ones keep their separators, hence the five "+" after REF, while
  // an empty last argument, as in the next check, leaves no "+" at all. That second form takes a
  // date and a time and writes 14:07 as "1407".
  EXPECT_EQ(SegmentUNB("UNOL", "3", "SENDER", "146", "I1234567", "DGI_EDI_TVA", "", "", "250305", "1407", "REF",
                       "PED-DGI-IN-TV2601", "1"),
            "UNB+UNOL:3+SENDER:146:I1234567+DGI_EDI_TVA+250305:1407+REF+++++PED-DGI-IN-TV2601+1'");
  EXPECT_EQ(SegmentUNB("UNOL", "3", "12345678200010", "5", "I", "1234567", "146", EncodeDate(2025, 3, 5),
                       EncodeTime(14, 7, 0, 0), "SYS123", "TDT-PED-IN-TV2601", ""),
            "UNB+UNOL:3+12345678200010:5:I+1234567:146+250305:1407+SYS123+++++TDT-PED-IN-TV2601'");
}

TEST(SegmentsEDI, AnneeDeFormulaireTropLongue) {
  try {
    // A year of four digits (2025) or two (21) ends up as two digits in the segment; three digits
    // must throw.
    SegmentIND(123, 0, 0, "", "3310CA3", "AA", "MOA");
    // Reached only if nothing was thrown; an exception of another type passes the catch and fails
    // the test as well.
    FAIL();
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Le millésime du cerfas du TVA \"123\" est trop long !");
  }
}

TEST(SegmentsEDI, TexteLibreEnMorceaux) {
  // 1100 characters make two full pieces of 512 and a last one of 76.
  const std::string texte = Repeter('a', 1100);
  EXPECT_EQ(SegmentFTX("", "", texte),
            "FTX+ZZZ+++" + Repeter('a', 512) + ":" + Repeter('a', 512) + ":" + Repeter('a', 76) + "'");
  EXPECT_EQ(SegmentFTX("", "", ""), "FTX+ZZZ'");
  // The two text keys fill consecutive components: no empty place is held between "ligne 1" and
  // "ligne 3".
  EXPECT_EQ(SegmentFTXListe("4451=AAI;4441=X;4440=ligne 1;4440T=ligne 3;"), "FTX+AAI:X+++ligne 1:ligne 3'");
}

TEST(SegmentsEDI, AdressesDesIntervenants) {
  // The leading street number is taken off and padded to four digits, "12" becoming "0012"; a
  // street without one gets "0000", as in the next check. The final "RE" comes out as "FR".
  EXPECT_EQ(SegmentNAD("FR", "12345678200010", "100", "107", "", "CABINET", "", "", "3", "12 RUE X", "", "",
                       "PARIS", "75001", "RE"),
            "NAD+FR+12345678200010:100:107++CABINET:::::3+0012  RUE X+PARIS++75001+FR'");
  EXPECT_EQ(SegmentNAD("", "", "", "", "", "NOM", "", "", "", "RUE DU PORT", "", "", "", "", ""),
            "NAD+ZZZ+++NOM+0000 RUE DU PORT'");
  // Only a postcode: the street and city elements stay, empty.
  EXPECT_EQ(SegmentNAD("MR", "", "", "", "", "DGI_EDI_TVA", "", "", "", "", "", "", "", "44000", ""),
            "NAD+MR+++DGI_EDI_TVA++++44000'");
  // No first street line but a second one: the first is "0", numbered "0000".
  EXPECT_EQ(SegmentNAD("", "", "", "", "", "N", "", "", "", "", "BAT A", "", "", "", ""), "NAD+ZZZ+++N+0000:BAT A'");
  // Repeated keys add up: the two names are joined by a blank, and the number given after the
  // street still comes before it. The missing postcode keeps its empty element between city and
  // country.
  EXPECT_EQ(SegmentNADListe("3035=ZZZ;3039=123456789;3036=A;3036=B;3042=RUE X;3042=12;3164=LYON;3207=FR;"),
            "NAD+ZZZ+123456789:100:ZZZ++A B+0012  RUE X+LYON+++FR'");
}

TEST(SegmentsEDI, LignesAffichees) {
  EXPECT_EQ(DecouperSegmentsEDI("UNH+1'CCI+++X:LIS:211'CAV+Y:LIS:211'UNT+3+1'"),
            "UNH+1'\r\nCCI+++X:LIS:211'CAV+Y:LIS:211'\r\nUNT+3+1'\r\n");
  // A released quote does not end a segment, and the tail without a terminator is dropped.
  EXPECT_EQ(DecouperSegmentsEDI("SEQ++1'IND++A'MOA+ZZZ:1?'2'reste"), "SEQ++1'IND++A'\r\nMOA+ZZZ:1?'2'\r\n");
  EXPECT_EQ(DecouperSegmentsEDI("SEQ++1'VAL:LAR:X'CCI+++T:LIS:211'CAV+X:T:211'"), "SEQ++1'CCI+++T:LIS:211'CAV+X:T:211'\r\n");
  std::string t = "A'B";
  // The argument is consumed: "B" is left after this call. The next one finds no terminator,
  // returns an empty text and clears the rest, so a loop over the segments ends.
  EXPECT_EQ(ExtraireSegment(t), "A'");
  EXPECT_EQ(ExtraireSegment(t), "");
  EXPECT_EQ(t, "");
}

TEST(SegmentsEDI, FichierEnLatin1SansSautDeLigne) {
  // The process number keeps test runs going on at the same time from sharing one file.
  const std::filesystem::path chemin = std::filesystem::temp_directory_path() / ("edi_latin1_" + std::to_string(::getpid()));
  {
    TFichierEDI f(chemin.string());
    f.Ecrire(SegmentUNA());
    // Carriage return and line feed each become a blank, hence the two blanks in the expected
    // bytes.
    f.Ecrire(SegmentRFF("ZZZ", "Société\r\nÉté"));
    f.Ecrire("FTX+ZZZ+++a\nb'");  // an unformatted value with a line break
    f.Fermer();
  }
  std::ifstream e(chemin, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string octets((std::istreambuf_iterator<char>(e)), std::istreambuf_iterator<char>());
  std::filesystem::remove(chemin);
  // A hexadecimal escape runs on through any following hex digit; here each is followed by a
  // letter, blank or quote that ends it.
  EXPECT_EQ(octets, "UNA:+,? 'RFF+ZZZ:Soci\xE9t\xE9  \xC9t\xE9'FTX+ZZZ+++a b'");
  EXPECT_THROW(TFichierEDI("/dossier/absent/x.TVA"), EGestion);
}

}  // namespace
}  // namespace kel
