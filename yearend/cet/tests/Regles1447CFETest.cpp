// The keys and pages of the 1447 declarations without a dossier: the page numbers, the two key sets on property
// and 1519-D pages, the keys the preview gives each page, and the page-count checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "yearend/cet/Declarations1447CFE.h"

namespace kel {
namespace {

// Numbers 1 to 999 are padded to three digits; 0 and 1000 both give an empty text, so a key or
// page built with them carries no number.
TEST(Cles1447, NumerotationDesPages) {
  const std::pair<int, const char*> indices[] = {{0, ""}, {1, "001"}, {9, "009"}, {10, "010"}, {99, "099"}, {100, "100"}, {999, "999"}, {1000, ""}};
  for (const auto& [n, t] : indices) EXPECT_EQ(FormaterIndicePage(n), t) << n;
  // The '#' of the code becomes '$', which keeps it distinct from the '#' that marks where a key
  // takes its establishment.
  const std::string k = CodeEtab1447("#DOS");
  EXPECT_EQ(k, "$DOS");
  struct Cas {
    const char* Cle;
    int Bien, Article;
    const char* Attendu;
  };
  // A property number goes into _NOMETS but not _PRESSE, and an article number into _COM_INS but
  // not _NOMETS. A key without '#', such as CAHT, comes back unchanged even for property 3.
  const Cas cas[] = {
      {"#_NOMETS", 0, 0, "KEL$DOS_NOMETS"},
      {"#_NOMETS", 2, 0, "KEL$DOS002_NOMETS"},
      {"#_PRESSE", 2, 0, "KEL$DOS_PRESSE"},
      {"#_COM_INS", 0, 2, "KEL$DOS002_COM_INS"},
      {"#_NOMETS", 0, 2, "KEL$DOS_NOMETS"},
      {"CAHT", 3, 0, "CAHT"},
  };
  for (const Cas& c : cas) EXPECT_EQ(Cle1447(c.Cle, k, c.Bien, c.Article), c.Attendu) << c.Cle << " " << c.Bien << " " << c.Article;
  // The preview's keys by page name.
  EXPECT_EQ(CleApercu1447("#_NOMETS", k, "1447M2-002"), "KEL$DOS002_NOMETS");
  EXPECT_EQ(CleApercu1447("#_PRESSE", k, "1447M2-002"), "KEL$DOS_PRESSE");
  // The number after 1447M4 counts as an article, so _COM_INS takes the 002 and _NOMETS on the
  // same page does not.
  EXPECT_EQ(CleApercu1447("#_COM_INS", k, "1447M4_002"), "KEL$DOS002_COM_INS");
  EXPECT_EQ(CleApercu1447("#_NOMETS", k, "1447M4_002"), "KEL$DOS_NOMETS");
  // _PRESSE is numbered on a C3 page, although it stays common to all M2 pages.
  EXPECT_EQ(CleApercu1447("#_PRESSE", k, "1447C3-003"), "KEL$DOS003_PRESSE");
  EXPECT_EQ(CleApercu1447("#_NOMETS", k, "1447M1"), "KEL$DOS_NOMETS");
}

TEST(Cles1447, PagesDesDeclarations) {
  std::vector<std::string> noms, fichiers;
  for (const TPage1447& p : Pages1447('M', 3, 2)) {
    noms.push_back(p.Nom);
    // Only the name after the last slash is compared, so the folder of the forms does not matter.
    fichiers.push_back(p.Fichier.substr(p.Fichier.rfind('/') + 1));
  }
  EXPECT_EQ(noms, (std::vector<std::string>{"1447M1", "1447M2-001", "1447M2-002", "1447M2-003", "1447M3", "1447M5", "1447M6",
                                            "1447M4_001", "1447M4_002"}));
  // The three property pages share one form file, while each 1447M4 page has its own.
  EXPECT_EQ(fichiers, (std::vector<std::string>{"1447M1.VRE", "1447M2.VRE", "1447M2.VRE", "1447M2.VRE", "1447M3.VRE",
                                                "1447M5.VRE", "1447M6.VRE", "1447M4_1.VRE", "1447M4_2.VRE"}));
  noms.clear();
  for (const TPage1447& p : Pages1447('C', 1, 1)) noms.push_back(p.Nom);
  EXPECT_EQ(noms, (std::vector<std::string>{"1447C1", "1447C2", "1447C3-001", "1447C4", "1447C5", "1447C6"}));
}

TEST(Cles1447, NombresDePages) {
  // Both bounds are accepted. Eleven digits, too many for a 32-bit integer, still get the maximum
  // message and not the "incorrect" one.
  const std::pair<const char*, const char*> biens[] = {{"999", ""}, {"1", ""}, {"1000", "Le nombre de biens maximum demandé est de 999 !"},
                                                       {"0", "Le nombre de biens minimum doit être de : 1 !"},
                                                       {"", "Le nombre de biens est incorrect !"}, {"1a", "Le nombre de biens est incorrect !"},
                                                       {"99999999999", "Le nombre de biens maximum demandé est de 999 !"}};
  for (const auto& [t, m] : biens) EXPECT_EQ(ControlerNbBiens1447(t), m) << t;
  const std::pair<const char*, const char*> pages[] = {{"5", ""}, {"6", "Le nombre de pages maximum demandé est de 5 !"},
                                                       {"0", "Le nombre de pages minimum doit être de : 1 !"},
                                                       {"x", "Le nombre de pages est incorrect !"}};
  for (const auto& [t, m] : pages) EXPECT_EQ(ControlerNbPages1519D(t), m) << t;
}

}  // namespace
}  // namespace kel
