// Amounts typed or shown in the assistants' grids, read back.
#include "yearend/framework/qt/MontantTexte.h"

#include <gtest/gtest.h>

namespace kel {
namespace {

TEST(MontantTexte, SeparateursEtVirgule) {
  struct TCas {
    QString Texte;
    std::optional<double> Nombre;
  };
  // Plain, narrow no-break and no-break spaces all group digits, and comma or point marks
  // decimals. One stray letter voids the whole text: "12a" gives nullopt, not 12.
  const TCas cas[] = {{"1 234,56", 1234.56},
                      {QString::fromUtf8("12\u202F345,5"), 12345.5},
                      {QString::fromUtf8("-7\u00A0000"), -7000.0},
                      {"3.25", 3.25},
                      {"", std::nullopt},
                      {"  ", std::nullopt},
                      {"12a", std::nullopt}};
  for (const TCas& c : cas) {
    EXPECT_EQ(LireNombreTexte(c.Texte), c.Nombre) << c.Texte.toStdString();
    // Blank or unreadable text gives Currency() here, so only LireNombreTexte tells it from a
    // typed amount.
    EXPECT_EQ(LireMontantTexte(c.Texte), c.Nombre ? Currency::DepuisDouble(*c.Nombre) : Currency()) << c.Texte.toStdString();
  }
}

}  // namespace
}  // namespace kel
