// The month proposed for the next VAT instalment and the check of a typed one.
#include <gtest/gtest.h>

#include <string>

#include "vat/returns/PeriodeAcompteTVA.h"

using namespace kel;

// Each row gives the last instalment and the month expected next. CA12 goes from 06/2024 to
// 11/2024, then over the year end to 06/2025; CA12A goes from 12/2024 to 03/2025. The 2014 row
// expects another step for CA12, from March to September.
TEST(PeriodeAcompteTVA, MoisPropose) {
  struct {
    TTypeTVA Type;
    // When true there is no earlier instalment: Annee and Mois are 0, so the expected year can
    // only come from the last argument, 2024.
    bool Aucun;
    int32_t Annee, Mois;
    const char* Attendu;
  } cas[] = {{TTypeTVA::ttvaCA12, true, 0, 0, "06/2024"},   {TTypeTVA::ttvaCA12, false, 2024, 6, "11/2024"},
             {TTypeTVA::ttvaCA12, false, 2024, 11, "06/2025"}, {TTypeTVA::ttvaCA12A, true, 0, 0, "03/2024"},
             {TTypeTVA::ttvaCA12A, false, 2024, 9, "12/2024"}, {TTypeTVA::ttvaCA12A, false, 2024, 12, "03/2025"},
             {TTypeTVA::ttvaCA12, false, 2014, 3, "09/2014"}};
  for (const auto& c : cas)
    EXPECT_EQ(ProposerPeriodeAcompteTVA(c.Type, c.Aucun, c.Annee, c.Mois, 2024), c.Attendu) << c.Mois << "/" << c.Annee;
}

// An empty result means the month is accepted. CA12 months depend on the year: 09/2014 passes,
// while 10/2014 is refused with a message naming four months instead of two. CA12A accepts even
// 07/2024, but still refuses month 00, a blank entry and the year 1899.
TEST(PeriodeAcompteTVA, MoisSaisi) {
  const std::string incorrecte = "La date indiquée est incorrecte !";
  const std::string juin = "Attention, le mois de génération doit correspondre uniquement au mois de juin et novembre !";
  struct {
    TTypeTVA Type;
    const char* Date;
    std::string Attendu;
  } cas[] = {{TTypeTVA::ttvaCA12, "07/2024", juin},
             {TTypeTVA::ttvaCA12, "06/2024", ""},
             {TTypeTVA::ttvaCA12, "11/2024", ""},
             {TTypeTVA::ttvaCA12, "09/2014", ""},
             {TTypeTVA::ttvaCA12, "10/2014",
              "Attention, le mois de génération doit correspondre uniquement au mois de mars, juin, septembre et novembre !"},
             {TTypeTVA::ttvaCA12A, "07/2024", ""},
             {TTypeTVA::ttvaCA12, "13/2024", incorrecte},
             {TTypeTVA::ttvaCA12A, "00/2024", incorrecte},
             {TTypeTVA::ttvaCA12A, "  /    ", incorrecte},
             {TTypeTVA::ttvaCA12A, "01/1899", incorrecte}};
  for (const auto& c : cas) EXPECT_EQ(ControlerPeriodeAcompteTVA(c.Type, c.Date), c.Attendu) << c.Date;
}
