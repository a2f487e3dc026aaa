// The share capital figures: their derivation, the column and month of the revision date, the number of shares at
// the end by its sources, and the values a generation buffers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/KELDateHeure.h"
#include "foundation/log/EGestion.h"
#include "yearend/partners/CapitalSocial.h"

namespace kel {
namespace {

Currency E(int64_t N) { return Currency::DepuisEntier(N); }

TEST(CapitalSocial, Derivation) {
  // Issued 100 at 10, end amount 5,000, start not typed: the start amount is 4,000 and the start number the end's
  // minus 100.
  TCapitalSocial c;
  c.NbEmises = E(100);
  c.ValEmises = E(10);
  c.NbFin = E(500);
  c.MtFin = E(5000);
  c.Recalculer();
  EXPECT_EQ(c.MtEmises, E(1000));
  EXPECT_EQ(c.MtDebEx, E(4000));
  EXPECT_EQ(c.NbDeb, E(400));
  EXPECT_EQ(c.ValDeb, E(10));
  EXPECT_EQ(c.ValFin, E(10));
  // Redemptions change a consistent start amount; a typed one that disagrees stays.
  c.NbRemb = E(10);
  c.ValRemb = E(10);
  c.Recalculer();
  EXPECT_EQ(c.MtDebEx, E(4100));
  EXPECT_EQ(c.NbDeb, E(410));
  c.MtDebEx = E(3000);
  c.NbEmises = E(50);
  c.Recalculer();
  EXPECT_EQ(c.MtDebEx, E(3000));
  EXPECT_EQ(c.NbDeb, E(460));
  EXPECT_EQ(c.ValDeb, Currency::DepuisDouble(6.5217));  // to four decimals
  // No end number: no division, a zero nominal value.
  TCapitalSocial vide;
  vide.MtFin = E(5000);
  vide.Recalculer();
  EXPECT_EQ(vide.ValFin, Currency());
  EXPECT_EQ(vide.ValDeb, Currency());
  EXPECT_TRUE(vide.Utilise());  // the start amount derived
  EXPECT_FALSE(TCapitalSocial{}.Utilise());
}

class CapitalSocialDossier : public TDossierOuvertTest {
protected:
  void SetUp() override {
    Parametre("PAR_DEB_EX1", Variant(VarDate{DebutExercice() - 365}));
    Parametre("PAR_FIN_EX1", Variant(VarDate{DebutExercice() - 1}));
    Parametre("PAR_DEB_EX2", Variant(VarDate{DebutExercice() - 730}));
    Parametre("PAR_FIN_EX2", Variant(VarDate{DebutExercice() - 366}));
    Parametre("PAR_DEB_EX3", Variant(VarNull{}));
  }
  static int32_t Mois(TDateTime D) {
    int a = 0, m = 0, j = 0;
    DecodeDate(D, a, m, j);
    return m;
  }
};

TEST_F(CapitalSocialDossier, PlaceDeLaDateDeRevision) {
  ASSERT_NE(DebutExercice(), 0);
  const TDateTime milieu = FinExercice() - 75, apres = FinExercice() + 20, n2 = DebutExercice() - 500;
  ASSERT_NE(Mois(milieu), Mois(FinExercice()));
  const struct {
    TDateTime Date;
    int32_t Periode, Mois;
  } cas[] = {{FinExercice(), 0, 0},       {milieu, 0, Mois(milieu)}, {apres, 10, Mois(apres) == Mois(FinExercice()) ? 0 : Mois(apres)},
             {n2, 2, Mois(n2) == Mois(FinExercice()) ? 0 : Mois(n2)}, {DebutExercice() - 2000, -1, 0}, {0, -1, 0}};
  for (const auto& c : cas) {
    const TPlaceCapital p = PlaceCapitalSocial(c.Date);
    EXPECT_EQ(p.Periode, c.Periode) << DateToStr(c.Date);
    EXPECT_EQ(p.Mois, c.Mois) << DateToStr(c.Date);
  }
  // The value read from the date's column and month.
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V0, EC_V2, EC_V10) VALUES ('SCA13', 0, 1, 2, 10)");
  EXPECT_EQ(LireValeurCapital("SCA13", FinExercice()), E(1));
  EXPECT_EQ(LireValeurCapital("SCA21", FinExercice()), Currency());
  const TDateTime n2Fin = DebutExercice() - 366;  // N-2 in the closing month: month 0, EC_V2
  EXPECT_EQ(LireValeurCapital("SCA13", n2Fin), Mois(n2Fin) == Mois(FinExercice()) ? E(2) : Currency());
  EXPECT_THROW(LireValeurCapital("SCA13", DebutExercice() - 2000), EGestion);
}

TEST_F(CapitalSocialDossier, NombreDePartsEnFinEtGeneration) {
  const TDateTime fin = FinExercice();
  EXPECT_EQ(NbPartFinCapital(fin), Currency());
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO DIVIDENDE (DIV_NBPART) VALUES (300)");
  EXPECT_EQ(NbPartFinCapital(fin), E(300));
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V0) VALUES ('SNBACTIONS', 0, 500)");
  EXPECT_EQ(NbPartFinCapital(fin), E(500));
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO ASSOCIE (ASS_RS, ASS_NBPART) VALUES ('A', 200)");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO ASSOCIE (ASS_RS, ASS_NBPART) VALUES ('B', 250)");
  EXPECT_EQ(TotalPartsFichesAssocies(), E(450));

  TCapitalSocial c = ChargerCapitalSocial(fin, E(5000));
  c.NbEmises = E(100);
  c.ValEmises = E(10);
  c.Recalculer();
  TGenererEcritureAssistant g;
  ASSERT_EQ(PreparerGenerationCapital(g, c, PlaceCapitalSocial(fin)), "");
  EXPECT_EQ(g.FctCode(), "QGEN");
  EXPECT_EQ(LignesRequete("SELECT EC_CODE, EC_MOIS, EC_V0, EC_REPRISE FROM " + g.NomTableTmp() + " WHERE EC_CODE <> '' ORDER BY EC_CODE", "DB_TEMP"),
            (std::vector<std::string>{"SCA13|0|4000|False", "SCA21|0|100|False", "SCA22|0|10|False", "SCA31|0|0|False", "SCA32|0|0|False",
                                      "SCINOMINAL|0|10|False", "SCI_NOMINAL_AUG|0|10|False", "SNBACTIONS|0|500|True"}));
  // After the end of the exercise: column 10.
  TGenererEcritureAssistant apres;
  ASSERT_EQ(PreparerGenerationCapital(apres, c, TPlaceCapital{10, 0}), "");
  EXPECT_EQ(LignesRequete("SELECT EC_V10 FROM " + apres.NomTableTmp() + " WHERE EC_CODE = 'SNBACTIONS'", "DB_TEMP"),
            std::vector<std::string>{"500"});
  TGenererEcritureAssistant refus;
  EXPECT_NE(PreparerGenerationCapital(refus, c, TPlaceCapital{}).find("Il est impossible de générer des données extra-comptables"),
            std::string::npos);
  EXPECT_EQ(static_cast<int>(coCapitalSocial), 44);
}

}  // namespace
}  // namespace kel
