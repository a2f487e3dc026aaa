// The entry form's keying helps as plain rules: the VAT codes offered at a date, the amount excluding tax proposed,
// the double quotes of a number, the counterpart rules and a treasury entry's gross counterpart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entries/forms/AidesSaisieEcr.h"
#include "entries/forms/OffresORI.h"
#include "foundation/Conversions.h"

namespace kel {
namespace {

Currency E(double v) { return Currency::DepuisDouble(v); }

TEST(AidesSaisie, CodesTVAOffertsALaDateDeLaLigne) {
  const TDateTime d2023 = EncodeDate(2023, 12, 31), d2024 = EncodeDate(2024, 3, 15);
  // The statement's order: code, then latest validity first (the open-ended row last).
  const std::vector<TLigneCodeTVA> lignes = {{"A20", "20 % jusqu'en 2024", EncodeDate(2024, 12, 31)},
                                             {"A20", "20 % ancien", d2023},
                                             {"A20", "20 % sans limite", 0},
                                             {"EXP", "Expiré", d2023},
                                             {"N10", "10 %", 0},
                                             {"VEI", "Valide le jour même", d2024}};
  std::vector<std::string> codes, libelles;
  CodesTVAValides(lignes, d2024, codes, libelles);
  EXPECT_EQ(codes, (std::vector<std::string>{"A20", "N10", "VEI"}));
  EXPECT_EQ(libelles, (std::vector<std::string>{"20 % jusqu'en 2024", "10 %", "Valide le jour même"}));
  // Earlier, the expired code is there with its own label and A20 once.
  CodesTVAValides(lignes, EncodeDate(2023, 6, 1), codes, libelles);
  EXPECT_EQ(codes, (std::vector<std::string>{"A20", "EXP", "N10", "VEI"}));
  // No row (an invalid date gives none): both lists empty, even after a filled call.
  CodesTVAValides({}, d2024, codes, libelles);
  EXPECT_TRUE(codes.empty() && libelles.empty());
}

TEST(AidesSaisie, MontantHorsTaxePropose) {
  struct {
    double Solde, Taux;
    bool Intra;
    const char* Compte;
    double Attendu;  // negative: debit
  } const cas[] = {
      {-120, 20, false, "607000", -100},  // a supplier credited by 120: 100 in debit
      {-120, 20, true, "607000", -120},   // intra-community: the balance itself
      {-120, 20, false, "765000", 100},   // reversed on 765 and 665
      {-120, 20, false, "665000", 100},
      {120, 20, false, "706000", 100},    // a customer debited: the sale in credit
      {-100, 5.5, false, "607000", -94.79},  // rounded half away from zero
      {0, 20, false, "607000", 0},
  };
  for (const auto& c : cas)
    EXPECT_EQ(MontantHTPropose(E(c.Solde), E(c.Taux), c.Intra, c.Compte), E(c.Attendu)) << c.Compte << " " << c.Solde;
}

TEST(AidesSaisie, CompteDeTVASelonLeCompteDeBase) {
  const std::pair<const char*, const char*> cas[] = {{"607000", "D"}, {"765000", "D"}, {"706000", "C"},
                                                     {"654000", "C"}, {"665000", "C"}, {"488700", "C"},
                                                     {"488600", "D"}, {"218000", "D"}};
  for (const auto& [compte, attendu] : cas) EXPECT_EQ(CompteTVASelonCompteHT(compte, "D", "C"), attendu) << compte;
  EXPECT_EQ(CompteTVASelonCompteHT("706000", "445660", "ONI"), "");
}

TEST(AidesSaisie, GuillemetsEtReglesDeContrepartie) {
  EXPECT_EQ(SansGuillemets("AB\"12"), "AB12");
  EXPECT_EQ(SansGuillemets("\"\"A\""), "A");
  EXPECT_EQ(SansGuillemets("FA-01"), "FA-01");

  struct {
    const char* Lettre;
    TRegleContrepartie Regle;
    const char* Refus;
  } const cas[] = {{"N", rcAucune, "Contrepartie non activée sur ce journal !"},
                   {"O", rcAutomatique, "Contrepartie manuelle non activée sur ce journal !"},
                   {"C", rcCompteDemande, "Contrepartie manuelle non activée sur ce journal !"},
                   {"M", rcManuelle, ""},
                   {"G", rcTresorerieBrute, ""},
                   {"", rcAucune, "Contrepartie non activée sur ce journal !"},
                   {"X", rcAucune, "Contrepartie non activée sur ce journal !"}};
  for (const auto& c : cas) {
    EXPECT_EQ(RegleContrepartie(c.Lettre), c.Regle) << c.Lettre;
    EXPECT_EQ(RefusContrepartieManuelle(c.Regle), c.Refus) << c.Lettre;
  }
}

TEST(AidesSaisie, ContrepartieBruteDeTresorerie) {
  Currency d, c;
  // 100 debit and 40 credit on other accounts: a debit of 40 and a credit of 100 on the bank.
  SommesContrepartieBrute({{"411000", E(100), E(0)}, {"401000", E(0), E(40)}}, "512000", d, c);
  EXPECT_EQ(d, E(100));
  EXPECT_EQ(c, E(40));
  // What already stands on the bank is taken off its own side.
  SommesContrepartieBrute({{"411000", E(100), E(0)}, {"401000", E(0), E(40)}, {"512000 ", E(10), E(30)}}, "512000", d,
                          c);
  EXPECT_EQ(d, E(70));
  EXPECT_EQ(c, E(30));
  SommesContrepartieBrute({}, "512000", d, c);
  EXPECT_EQ(d.Brut() + c.Brut(), 0);
}

TEST(AidesSaisie, SousItemsDesOffresDAZ) {
  TOffreORI o;
  // One line on the roots: the item itself, no sub-item.
  SousItemsORI({"218300"}, o);
  EXPECT_TRUE(o.Comptes.empty());
  SousItemsORI({"218300", "218300", "215400"}, o);
  EXPECT_EQ(o.Comptes, (std::vector<std::string>{"218300", "218300", "215400"}));
  EXPECT_EQ(o.Occurrences, (std::vector<int32_t>{1, 2, 1}));
  // Ten at most.
  SousItemsORI(std::vector<std::string>(11, "606100"), o);
  ASSERT_EQ(o.Comptes.size(), 10u);
  EXPECT_EQ(o.Occurrences.back(), 10);
  EXPECT_EQ(ValeursORI("1;3;4"), (std::vector<std::string>{"1", "3", "4"}));
  EXPECT_EQ(ValeursORI("4886;4887"), (std::vector<std::string>{"4886", "4887"}));
}

}  // namespace
}  // namespace kel
