// The text export filter's reading order and file, and the marking of exported lines.
#include "reports/U_Matricielle.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/log/U_KELException.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

std::string LireExport(const fs::path& Chemin) {
  std::ifstream f(Chemin, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST(TexteExport, OrdreDeLectureEtLignes) {
  const fs::path fichier = fs::temp_directory_path() / ("kel_export_" + std::to_string(::getpid()) + ".txt");
  TQRPolice police;
  {
    TTexteExportFilter filtre(fichier.string());
    filtre.Start(2100, 2970, police);
    filtre.NewPage();
    filtre.TextOut(50, 100, police, 0, TQRAlignement::taLeftJustify, "B");
    filtre.TextOut(10, 104, police, 0, TQRAlignement::taLeftJustify, "A");
    filtre.TextOut(30, 300, police, 0, TQRAlignement::taLeftJustify, "dû\xC2\xA0" "1 000 \"x\"");
    filtre.TextOut(10, 200, police, 0, TQRAlignement::taLeftJustify, "É");
    filtre.EndPage();
    filtre.NewPage();
    filtre.TextOut(10, 106, police, 0, TQRAlignement::taLeftJustify, "D");
    filtre.TextOut(50, 100, police, 0, TQRAlignement::taLeftJustify, "C;");
    filtre.EndPage();
    filtre.NewPage();  // a page without text
    EXPECT_TRUE(filtre.ListeTextes().empty());
    filtre.EndPage();
    filtre.Finish();
    EXPECT_EQ(filtre.NbPages(), 3);
  }
  // CP1252 bytes: "É" is 0xC9, "û" 0xFB.
  EXPECT_EQ(LireExport(fichier), "\"A\";\"B\";\r\n\"\xC9\";\r\n\"d\xFB 1 000 \"x\"\";\r\n\"C \";\r\n\"D\";\r\n\r\n");
  fs::remove(fichier);

  TTexteExportFilter impossible((fs::temp_directory_path() / "kel_absent_dossier" / "x.txt").string());
  EXPECT_THROW(impossible.Start(1, 1, police), EInOutError);
}

TEST(TexteExport, MarquageSelonConditions) {
  struct Cas {
    const char *Ligne, *Conditions;
    bool Marquee;
  } cas[] = {
      {"\"Total\";\"12\";", "1,\"Total\"", true},
      {"\"Total Total\";\"12\";", "1,\"Total\"", true},  // one value matching twice is one match
      {"\"Sous-total\";", "D1,\"Total\"", false},          // "begins with"
      {"\"Total\";", "D1,\"Tot\"", true},
      {"\"a\";\"b\";\"DE\";", "3,\"D\",\"E\"", false},      // two values of one condition match
      {"\"a\";\"b\";\"E\";", "3,\"D\",\"E\"", true},
      {"\"Page: 3\";\"x\";", "1,\"Page:\";2,\"y\"", false},
      {"\"Page: 3\";\"y\";", "1,\"Page:\";2,\"y\"", true},
      {"\"a\";", "5,\"a\"", false},  // a column beyond the line is empty
      {"\"a\";", "1,\"\"", false},   // an empty value never matches
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.Ligne) + " / " + c.Conditions);
    std::string ligne = c.Ligne;
    EXPECT_EQ(MarquerLigneSiConditions(ligne, "#HDP#GRAS", c.Conditions), c.Marquee);
    EXPECT_EQ(ligne, c.Marquee ? std::string("#HDP#GRAS") + c.Ligne : std::string(c.Ligne));
  }
  std::string ligne = "\"a\";";
  EXPECT_THROW(MarquerLigneSiConditions(ligne, "#", "X,\"a\""), EConvertError);
}

}  // namespace
}  // namespace kel
