// The management unit's start-up forces the French settings and claims the desktop application mode.
#include <gtest/gtest.h>

#include "dossier/EGestion.h"
#include "dossier/U_UtilsGestion.h"
#include "foundation/FormatSettings.h"
#include "foundation/startup/U_UtilsDivers.h"

using namespace kel;

TEST(InitialiserParametresRegionaux, ForceLesReglagesFrancais) {
  FormatSettings() = TFormatSettings{'.', ',', '-', '.', "yyyy-mm-dd", "hh:nn:ss", "EUR"};
  InitialiserParametresRegionaux();
  const TFormatSettings& r = FormatSettings();
  EXPECT_EQ(r.DecimalSeparator, ',');
  EXPECT_EQ(r.ThousandSeparator, ' ');
  EXPECT_EQ(r.DateSeparator, '/');
  EXPECT_EQ(r.TimeSeparator, ':');
  EXPECT_EQ(r.ShortDateFormat, "dd/mm/yyyy");
  EXPECT_EQ(r.CurrencyString, "");
  EXPECT_EQ(ModeApplicatif(), 1);
  // A second mode cannot be claimed while one is set.
  EXPECT_THROW(DefinirModeApplicatif(2), Exception);
}

TEST(EGestion, MessageSansBlancsAutour) {
  EGestion e("  Code cabinet \"X\" introuvable !  ");
  EXPECT_EQ(e.Message(), "Code cabinet \"X\" introuvable !");
  EXPECT_FALSE(e.ErreurInattendue());
  EXPECT_EQ(e.ClassName(), "EGestion");
}
