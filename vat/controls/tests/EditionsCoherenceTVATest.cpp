// The spreading of the consistency print's amounts over the code columns, and the recap's one line per account.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/log/U_KELException.h"
#include "vat/controls/EditionsCoherenceTVA.h"

namespace kel {
namespace {

Currency M(double V) { return Currency::DepuisDouble(V); }

TEST(EditionCoherenceTVA, EtalementParColonne) {
  const std::vector<std::string> liste = {TexteCoupleTVA("C1", 20), TexteCoupleTVA("C2", 5.5)};
  std::vector<TMontantCCTVA> l;
  AjouterMontantCCTVA(l, "B", "Total base ventilée par taux de TVA", "C1", 20, M(100));
  AjouterMontantCCTVA(l, "B", "Total base ventilée par taux de TVA", "C1", 20, M(50));  // same key: added
  AjouterMontantCCTVA(l, "B", "Total base ventilée par taux de TVA", "TOTAL", 0, M(150));
  AjouterMontantCCTVA(l, "B", "Total base ventilée par taux de TVA", "C2", 5.5, M(10));
  AjouterMontantCCTVA(l, "B", "Total base ventilée par taux de TVA", "TOTAL", 0, M(10));
  // One VAT account shared by both codes: its balance under each column, once in its total.
  AjouterMontantCCTVA(l, "S", "44571", "C1", 20, M(-30));
  AjouterMontantCCTVA(l, "S", "44571", "C2", 5.5, M(-30));
  AjouterMontantCCTVA(l, "A", "706", "C1", 20, M(150));
  ASSERT_EQ(l.size(), 6u);

  const std::vector<TLigneCCTVAE> r = EtalerCCTVAE(l, liste, 10, false);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].Code, "A");
  EXPECT_EQ(r[0].Colonnes[0], M(150));
  EXPECT_EQ(r[0].Total, Currency());  // only the "TOTAL" rows feed a base row's total
  EXPECT_EQ(r[1].Code, "B");
  EXPECT_EQ(r[1].Colonnes[0], M(150));
  EXPECT_EQ(r[1].Colonnes[1], M(10));
  EXPECT_EQ(r[1].Total, M(160));
  EXPECT_EQ(r[2].Code, "S");
  EXPECT_EQ(r[2].Colonnes[0], M(-30));
  EXPECT_EQ(r[2].Colonnes[1], M(-30));
  EXPECT_EQ(r[2].Total, M(-30));
  EXPECT_EQ(r[2].TVACode, "C2");  // the code of its last addition
}

TEST(EditionCoherenceTVA, PlusDeCouplesQueDeColonnes) {
  std::vector<std::string> liste;
  std::vector<TMontantCCTVA> l;
  for (int i = 0; i < 12; ++i) {
    const std::string code = "C" + std::string(1, static_cast<char>('A' + i));
    liste.push_back(TexteCoupleTVA(code, 20));
    AjouterMontantCCTVA(l, "B", "Total base ventilée par taux de TVA", code, 20, M(1));
  }
  try {
    EtalerCCTVAE(l, liste, 10, false);
    FAIL() << "twelve pairs accepted";
  } catch (const Exception& e) {
    EXPECT_EQ(std::string(e.what()),
              "L'édition ne peut afficher plus de 11 codes TVA !\r\n\r\nVeuillez redéfinir la plage des codes TVA.");
  }
  // For the list of editions: silence, the columns that fit are kept.
  const std::vector<TLigneCCTVAE> r = EtalerCCTVAE(l, liste, 10, true);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].Colonnes[10], M(1));
  EXPECT_TRUE(EtalerCCTVAE({}, liste, 10, false).empty());
}

TEST(EditionRecapHT, UneLigneParCompte) {
  const std::vector<TBaseHT> bases = {{"706", "C1", M(100)}, {"601", "C2", M(7)}, {"706", "C1", M(20)},
                                      {"706", "C2", M(3)},   {"707", "ZZ", M(9)}};
  const TRecapHT r = CalculerRecapHT(bases, {"C1", "C2"}, {20, 5.5});
  ASSERT_EQ(r.Lignes.size(), 2u);  // "707" has no column code
  EXPECT_EQ(r.Lignes[0].CptCode, "601");
  EXPECT_EQ(r.Lignes[1].CptCode, "706");
  EXPECT_EQ(r.Lignes[1].Colonnes[0], M(120));
  EXPECT_EQ(r.Lignes[1].Colonnes[1], M(3));
  EXPECT_EQ(r.Lignes[1].Total, M(123));
  EXPECT_EQ(r.TotalColonnes[1], M(10));
  EXPECT_EQ(r.Total, M(130));
  EXPECT_DOUBLE_EQ(r.TVATheorique[0], 24.0);
  EXPECT_DOUBLE_EQ(r.TVATheorique[1], 0.55);  // four decimals, not the amount's two
  EXPECT_DOUBLE_EQ(r.TotalTVATheorique, 24.55);
}

}  // namespace
}  // namespace kel
