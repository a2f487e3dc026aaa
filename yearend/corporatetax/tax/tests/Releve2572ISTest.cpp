// The balance statement 2572 on a dossier: its year and pages around 2 March, the dates it carries, keys written
// only where a page holds them, the tax office, the clearing after the preview and the checks of the EDI payment.
#include <gtest/gtest.h>

#include "foundation/log/EGestion.h"
#include "yearend/corporatetax/tax/Releve2572IS.h"
#include "yearend/corporatetax/tax/tests/DossierCalculISTest.h"

namespace kel {
namespace {

using Releve2572IS = TDossierCalculISTest;

// Checks the 2572 statement from its dates to its payment. This first case needs no dossier: a
// date gives the statement's year, and the year gives its pages. The cases after it work on
// IS_BDX, where a key has to be created before a value can be written to it, and read the rows
// back by SQL. The last one follows the preview's clearing and then the payment checks, adding the
// keys they ask for one at a time.
TEST(Releve2572, AnneeEtPagesEtDates) {
  EXPECT_EQ(AnneeReleve2572(EncodeDate(2026, 3, 1)), 2025);
  EXPECT_EQ(PagesReleve2572(2025), (std::vector<std::string>{"2572_P1.VRE", "2572_P2.VRE"}));
  EXPECT_EQ(AnneeReleve2572(EncodeDate(2026, 3, 2)), 2026);
  EXPECT_EQ(PagesReleve2572(2026).size(), 3U);
  // The number of pages does not simply grow with the year: 4 for 2014, 2 for 2017, 3 for 2018, 2
  // for 2025 and 3 for 2026.
  EXPECT_EQ(PagesReleve2572(2014).size(), 4U);
  EXPECT_EQ(PagesReleve2572(2018).size(), 3U);
  EXPECT_EQ(PagesReleve2572(2017).size(), 2U);
  // The date is the 15th of the fourth month after the closing month, so a September closing
  // already falls in the next year.
  EXPECT_EQ(DateRenvoi2572(EncodeDate(2024, 9, 30)), "15/01/2025");
  EXPECT_EQ(DateRenvoi2572(EncodeDate(2024, 12, 31)), "15/04/2025");
  EXPECT_EQ(DateRenvoi2572(EncodeDate(2024, 8, 31)), "15/12/2024");
  EXPECT_EQ(PlusDouzeMoisClos3112(EncodeDate(2020, 12, 29), EncodeDate(2021, 12, 31)), "1");  // 367 days
  // One day less than the case above, 366 days, is not enough.
  EXPECT_EQ(PlusDouzeMoisClos3112(EncodeDate(2020, 12, 30), EncodeDate(2021, 12, 31)), "0");
  // Length alone does not decide: these 548 days also end on 31/12 and still give 0.
  EXPECT_EQ(PlusDouzeMoisClos3112(EncodeDate(2022, 7, 1), EncodeDate(2023, 12, 31)), "0");
}

// Keys are made for a page's fields only; the computation writes those that exist, once each.
TEST_P(Releve2572IS, ClesDesPagesSeulement) {
  ASSERT_TRUE(Ouvert());
  InitialiserClesIS_BDX({"BEN_TAUX3", "TAUX_3", "BEN_TAUX4", "DATE_RENVOIT", "EXO_CS", ""});
  // A key that exists is not added twice and the empty name above makes no row, hence 5 rows.
  InitialiserClesIS_BDX({"BEN_TAUX3"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM IS_BDX", "DB_D_REVISION"), V{"5"});
  // Writing to a missing key returns false and does not create it; the listing below has no
  // BEN_TAUX5.
  EXPECT_FALSE(EcrireCleIS_BDX("BEN_TAUX5", "IB_VALEUR", "12"));
  TDonneesIS d;
  d.Taux3 = 31;
  d.Exoneration = true;
  TResultatIS r;
  r.Base3 = M(1000.456);
  r.Base4 = E(2000);
  // The base 1000.456 is stored to the cent, the exemption becomes 1, and the date comes from the
  // fixture's revision date, 31/12/2024.
  EcrireClesCalcul2572(d, r, 2019, TBaremeCalculIS::tbc2019);
  EXPECT_EQ(Lignes("SELECT IB_CODE, IB_VALEUR, IB_TEXTE FROM IS_BDX ORDER BY IB_CODE", "DB_D_REVISION"),
            (V{"BEN_TAUX3|1000,46|", "BEN_TAUX4|2000|", "DATE_RENVOIT||15/04/2025", "EXO_CS|1|", "TAUX_3|31|"}));
  // From 2020 under a scale from 2019 on, the rate-3 base moves to key 5.
  InitialiserClesIS_BDX({"BEN_TAUX5", "TAUX_5"});
  // The rate of 31 moves along with the base; key 3 falls back to a base of 0 and a rate of one
  // third, so nothing of the 2019 run stays in it.
  EcrireClesCalcul2572(d, r, 2020, TBaremeCalculIS::tbc2019);
  EXPECT_EQ(Lignes("SELECT IB_CODE, IB_VALEUR FROM IS_BDX WHERE IB_CODE LIKE 'BEN_TAUX%' OR IB_CODE LIKE 'TAUX_%' ORDER BY IB_CODE",
                   "DB_D_REVISION"),
            (V{"BEN_TAUX3|0", "BEN_TAUX4|2000", "BEN_TAUX5|1000,46", "TAUX_3|33,3333333333333", "TAUX_5|31"}));
}

// A value typed with either decimal separator is the same number; empty is no value; a text is refused.
TEST_P(Releve2572IS, ValeurAvecLUnOuLAutreSeparateur) {
  ASSERT_TRUE(Ouvert());
  InitialiserClesIS_BDX({"TAUX_3"});
  const auto valeur = [] { return Lignes("SELECT IB_VALEUR FROM IS_BDX WHERE IB_CODE = 'TAUX_3'", "DB_D_REVISION"); };
  for (const char* texte : {"2.5", "2,5", " 2.5 "}) {
    EXPECT_TRUE(EcrireCleIS_BDX("TAUX_3", "IB_VALEUR", texte)) << texte;
    EXPECT_EQ(valeur(), V{"2,5"}) << texte;
  }
  EcrireCleIS_BDX("TAUX_3", "IB_VALEUR", "");
  EXPECT_EQ(valeur(), V{""});
  // The refusal comes before any write: the value read at the end is still the empty one.
  EXPECT_THROW(EcrireCleIS_BDX("TAUX_3", "IB_VALEUR", "2.5.1"), EGestion);
  EXPECT_THROW(EcrireCleIS_BDX("TAUX_3", "IB_VALEUR", "deux"), EGestion);
  EXPECT_EQ(valeur(), V{""});
}

TEST_P(Releve2572IS, CentreDesImpots) {
  ASSERT_TRUE(Ouvert());
  InitialiserClesIS_BDX({"DECL_ADR1", "DECL_COMPL", "DECL_CP"});
  // A marker that makes an unwanted overwrite visible in the two unchanged cases.
  EcrireCleIS_BDX("DECL_ADR1", "IB_TEXTE", "avant");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM DESTINATAIRE");
  // The spaces around the number are trimmed before it is joined to the street, giving "12 rue
  // d'Arc".
  KELBdd::ExecuterSQL("DB_C_COMPTA", "INSERT INTO DESTINATAIRE (DEST_CODE, DEST_LIB, DEST_NUM_VOIE, DEST_NOM_VOIE, DEST_CP) VALUES "
                                     "('12', 'SIE Centre', ' 12 ', 'rue d''Arc', '45000')");
  // Rows come in key order: DECL_ADR1 takes the name, DECL_COMPL the street and DECL_CP the
  // postcode.
  const auto adresse = [] { return Lignes("SELECT IB_TEXTE FROM IS_BDX ORDER BY IB_CODE", "DB_D_REVISION"); };
  EcrireClesCentreImpots2572();  // no code: unchanged
  EXPECT_EQ(adresse(), (V{"avant", "", ""}));
  CentreImpots("7");
  EcrireClesCentreImpots2572();  // a code no recipient has: unchanged
  EXPECT_EQ(adresse(), (V{"avant", "", ""}));
  CentreImpots("12");
  EcrireClesCentreImpots2572();
  EXPECT_EQ(adresse(), (V{"SIE Centre", "12 rue d'Arc", "45000"}));
}

TEST_P(Releve2572IS, ApresApercuEtPaiementEDI) {
  ASSERT_TRUE(Ouvert());
  // 2014 needs no key, while 2025 reports the first one it lacks.
  EXPECT_EQ(ApresApercu2572(2014), "");
  EXPECT_EQ(ApresApercu2572(2025), "Champ \"MT_TOT_A_PAYER\" non trouvé !");
  // Here a missing key throws, where the preview step returns a message.
  EXPECT_THROW(MontantAPayer2572(), EGestion);
  Cle("MT_TOT_A_PAYER", "1500");
  Cle("IMP_FUT_MT", "900");
  Rev("INSERT INTO IS_BDX (IB_CODE, IB_TEXTE) VALUES ('IMP_FUT_DATE', '15/03/2025')");
  EXPECT_EQ(ApresApercu2572(2025), "Champ \"MT_EXCEDENT\" non trouvé !");  // the first key's clearing stays
  EXPECT_EQ(Lignes("SELECT IB_VALEUR, IB_TEXTE FROM IS_BDX WHERE IB_CODE LIKE 'IMP_FUT%' ORDER BY IB_CODE", "DB_D_REVISION"),
            (V{"|", "0|"}));
  Cle("MT_EXCEDENT", "0");
  EXPECT_EQ(ApresApercu2572(2025), "");
  // The preview's clearing leaves the amount to pay as it was.
  EXPECT_EQ(MontantAPayer2572(), E(1500));

  const std::string msg2021 =
      "Veuillez calculer les deux pages du cerfa 2572 au nouveau millésime 2021.\r\n\r\n(Bouton \"Edition\", \"Relevé solde IS 2572\")";
  // The year 2025 passes with a numeric SIREN, as the last check shows, so the letter alone causes
  // this refusal.
  EXPECT_EQ(RefusPaiementEDI2572("12345678A", 2025), "L'identifiant SIREN alphanumérique n'est pas accepté dans cette téléprocédure EDI !");
  Cle("CI_REB", "0");
  EXPECT_EQ(RefusPaiementEDI2572("123456789", 2021), msg2021);
  // For 2021 both CI_REB and CI_BLC have to exist; a value of 0 is enough.
  Cle("CI_BLC", "0");
  EXPECT_EQ(RefusPaiementEDI2572("123456789", 2021), "");
  // The two keys that satisfy 2021 do not satisfy 2018.
  EXPECT_NE(RefusPaiementEDI2572("123456789", 2018).find("les trois pages du cerfa 2572 au nouveau millésime 2018"), std::string::npos);
  EXPECT_EQ(RefusPaiementEDI2572("123456789", 2025), "");
}

// The TEST_P cases run only through this instantiation; the plain TEST above does not depend on
// it.
KEL_INSTANCIER_MAGASINS(Releve2572IS);

}  // namespace
}  // namespace kel
