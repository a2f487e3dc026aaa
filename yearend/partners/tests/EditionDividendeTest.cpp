// The dividend print's figures on a real dossier: the blocks in the bare owners' order with a usufructuary after
// its bare owner, a line of gross 0 not forced printing no block but counted, the net of a block, the gap lines
// printed only past a gap of 1, and the address lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "yearend/partners/EditionDividende.h"

namespace kel {
namespace {

using V = std::vector<std::string>;

// An empty part takes its line away instead of leaving a blank one, so the result has one to three
// lines here. Number and street share a line, joined by a space.
TEST(EditionDividende, Adresse) {
  EXPECT_EQ(LignesAdresseDividende("3", "rue Haute", "Bât. B", "75001", "PARIS"), (V{"3 rue Haute", "Bât. B", "75001 PARIS"}));
  EXPECT_EQ(LignesAdresseDividende("3", "rue Haute", "", "75001", "PARIS"), (V{"3 rue Haute", "75001 PARIS"}));
  EXPECT_EQ(LignesAdresseDividende("", "", "Bât. B", "75001", "PARIS"), (V{"Bât. B", "75001 PARIS"}));
  EXPECT_EQ(LignesAdresseDividende("", "", "", "75001", "PARIS"), (V{"75001 PARIS"}));
}

// The arguments go in pairs: shares expected and attributed, then amounts expected and attributed.
TEST(EditionDividende, Ecarts) {
  const Currency mille = Currency::DepuisEntier(1000);
  EXPECT_TRUE(LignesEcartDividende(100, 99, mille, mille).empty()) << "a gap of exactly 1 prints nothing";
  // A gap of 2 shares with equal amounts gives the share line alone.
  const V e = LignesEcartDividende(100, 98, mille, mille);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].rfind("Ecart de titres    ", 0), 0u) << e[0];
  // 1000 - 998.5 = 1.5 is past the limit, while the shares agree: one line, for the amount.
  EXPECT_EQ(LignesEcartDividende(100, 100, mille, Currency::DepuisDouble(998.5)).size(), 1u);
}

// Empties the distributions and the people before each test, since the blocks and their order
// depend on every partner and usufructuary linked to the lines. Sql shortens the direct inserts
// into the dossier's accounting base.
class EditionDistribution : public TDossierOuvertMagasinTest {
 protected:
  EditionDistribution() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    for (const char* t : {"LIGNE_DIVIDENDE", "DIVIDENDE", "ASSOCIE", "USUFRUITIER"}) Sql(std::string("DELETE FROM ") + t);
  }
  static void Sql(const std::string& R) { KELBdd::ExecuterSQL("DB_D_COMPTA", R); }
};

TEST_P(EditionDistribution, BlocsEtTotaux) {
  ASSERT_TRUE(Ouvert());
  // The codes run against the alphabet, so an order by code would put BERNARD first and fail the
  // test.
  for (const auto& [code, rs] : std::vector<std::pair<int, const char*>>{{1, "BERNARD"}, {2, "ALAIN"}, {3, "CLAUDE"}})
    Sql(Format("INSERT INTO ASSOCIE (ASS_CODE, ASS_RS, ASS_MORALE, ASS_NBPART, ASS_RETENU, ASS_RETENU_AUTRE, ASS_PFU, ASS_PFU_ICC, "
               "ASS_EXO_CSG_CRDS, ASS_INFO_RSI) VALUES (%d, '%s', FALSE, 10, 0, 0, TRUE, TRUE, FALSE, 0)",
               code, rs));
  // USU_CODE_NUPRO 2 makes ALAIN the bare owner of usufructuary 7.
  Sql("INSERT INTO USUFRUITIER (USU_CODE, USU_CODE_NUPRO, ASS_CODE, USU_CODE_ORIG, USU_NOM, USU_PRENOM, USU_MORALE, USU_NBPART, "
      "USU_RETENU, USU_RETENU_AUTRE, USU_PFU, USU_PFU_ICC, USU_EXO_CSG_CRDS, USU_INFO_RSI) VALUES (7, 2, 0, 0, 'USU', 'U', FALSE, 0, "
      "0, 0, FALSE, FALSE, FALSE, 0)");
  // 1000 for 100 shares, so 10 a share in the figures below.
  Sql("INSERT INTO DIVIDENDE (DIV_CODE, DIV_DECISION, DIV_PAIEMENT, DIV_MONTANT, DIV_NBPART, DIV_PRVT_SOCIAUX) VALUES (1, " +
      KELValSQLJet::Instance().LaDate(EncodeDate(2024, 6, 15)) + ", " + KELValSQLJet::Instance().LaDate(EncodeDate(2024, 6, 15)) +
      ", 1000, 100, 17.2)");
  // The entered amounts stay at 0 and nothing is forced, so the dividend comes from the shares and
  // the ICC from LD_MT_ICC.
  const auto ligne = [](int Ld, int Ass, int Usu, double Parts, double Icc) {
    Sql(Format("INSERT INTO LIGNE_DIVIDENDE (LD_CODE, DIV_CODE, ASS_CODE, USU_CODE, LD_NBPART, LD_MT_SAISI, LD_MT_ICC, LD_MT_ICC_SAISI, "
               "LD_MT_RSI, LD_MT_RSI_SAISI, LD_MT_ZERO, LD_ICC_ZERO, LD_RSI_ZERO, ASS_INFO_RSI) VALUES (%d, 1, %d, %d, %s, 0, %s, 0, 0, 0, "
               "FALSE, FALSE, FALSE, 0)",
               Ld, Ass, Usu, KELValSQL::Double(Parts), KELValSQL::Double(Icc)));
  };
  ligne(10, 1, 0, 50, 0);   // BERNARD
  ligne(11, 2, 7, 20, 0);   // ALAIN's usufructuary
  ligne(12, 2, 0, 28, 100); // ALAIN, with 100 of ICC
  ligne(13, 3, 0, 0, 0);    // CLAUDE: gross 0, not forced
  const TEtatDividende e = EtatDistributionDividende(1);
  // Four lines but three blocks: CLAUDE has 0 shares, hence a gross of 0.
  ASSERT_EQ(e.Blocs.size(), 3u);
  EXPECT_EQ(e.Blocs[0].LdCode, 12);
  EXPECT_EQ(e.Blocs[1].LdCode, 11) << "the usufructuary after its bare owner";
  EXPECT_EQ(e.Blocs[2].LdCode, 10);
  EXPECT_EQ(e.Blocs[2].Ordinal, 3);
  // ALAIN: 280 + 100 of ICC; PFU 12.8 % on the dividend and on the ICC, social levies 17.2 % on both.
  EXPECT_EQ(e.Blocs[0].Brut, Currency::DepuisEntier(380));
  EXPECT_EQ(e.Blocs[0].LiberatICC, Currency::DepuisDouble(12.8));
  // The net is checked against the block's own deductions, so the test holds whatever each of them
  // is.
  EXPECT_EQ(e.Blocs[0].Net, e.Blocs[0].Brut - e.Blocs[0].Liberat - e.Blocs[0].LiberatICC - e.Blocs[0].Sociaux - e.Blocs[0].Source);
  // 50 + 20 + 28 + 0 shares, and 98 * 10 = 980 below; the ICC is totalled apart from the dividend.
  EXPECT_EQ(e.Totaux.Parts, 98);
  EXPECT_EQ(e.Totaux.Dividende, Currency::DepuisEntier(980));
  EXPECT_EQ(e.Totaux.ICC, Currency::DepuisEntier(100));
  // The gaps are 2 shares and 20 in amount, both past 1.
  EXPECT_EQ(e.Ecarts.size(), 2u) << "98 of 100 shares and 980 of 1 000";
  // An unknown distribution code gives an empty state.
  EXPECT_TRUE(EtatDistributionDividende(99).Blocs.empty());
}

KEL_INSTANCIER_MAGASINS(EditionDistribution);

}  // namespace
}  // namespace kel
