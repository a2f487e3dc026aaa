// The entry rules of one prepaid or accrued item: the texts of a new item, the amount from a percentage or a
// prorata (a divisor clearing the percentage), and the checks before storing, mode by mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "yearend/prepaid/SaisieConstateAvance.h"

namespace kel {
namespace {

// Exercises the entry rules of a prepaid or accrued item by calling the entry functions directly
// on a record. The first test carries a single record through naming, percentage and prorata, so
// each step starts from what the former one left in it. The second runs a table of cases and
// compares the message of the check, an empty message meaning acceptance.
TEST(SaisieConstateAvance, TitreLibelleEtMontant) {
  TypeEnregChargeConstateAvance e;
  e.Mode = tcaChargeConstateAvance;
  e.LibelleEcriture = "Charges constatées d'avance";
  EXPECT_EQ(TitreSaisieConstateAvance(e), "Création d'une charge constatée d'avance");
  EXPECT_EQ(LibelleSaisieConstateAvance(e), "CCA - Charges constatées d'avance");
  // A non-zero number marks an item already stored: the title turns to modification and the label
  // loses its "CCA - " prefix.
  e.NumeroEnreg = 3;
  EXPECT_EQ(TitreSaisieConstateAvance(e), "Modification d'une charge constatée d'avance");
  EXPECT_EQ(LibelleSaisieConstateAvance(e), "Charges constatées d'avance");
  EXPECT_FALSE(TextesConstateAvance(tcaChargeAPayer)->AvecTVA);

  // 50 % of 1 000: 500; a divisor typed afterwards clears the percentage and the prorata applies.
  e.Montant = Currency::DepuisEntier(1000);
  e.Pourcentage = Currency::DepuisEntier(50);
  // A dividend of 3 without a divisor is no usable prorata, so the percentage decides and the
  // calculation clears the dividend.
  e.Prorata = {Currency::DepuisEntier(3), Currency()};
  CalculerSaisieConstateAvance(e);
  EXPECT_EQ(e.MontantConstateAvance, Currency::DepuisEntier(500));
  EXPECT_EQ(e.Prorata.Dividende, Currency());
  // The percentage is still 50 here. Unless it is cleared first, the result would stay 500 instead
  // of 1000 x 73 / 365 = 200.
  e.Prorata = {Currency::DepuisEntier(73), Currency::DepuisEntier(365)};
  ChangerDiviseurConstateAvance(e);
  EXPECT_EQ(e.Pourcentage, Currency());
  EXPECT_EQ(e.MontantConstateAvance, Currency::DepuisEntier(200));
}

TEST(SaisieConstateAvance, ControlesAvantEnregistrement) {
  struct TCas {
    TTypeConstateAvance Mode;
    const char* Compte;
    int Montant, MontantNM1, Pourcentage;
    std::string Message;
  };
  // The same account passes or fails with the mode: 709100 is refused for a prepaid charge yet
  // accepted for tcaChargeAPayer. The last case has no amount but 80 from MontantNM1, which is
  // enough.
  const std::vector<TCas> cas{
      {tcaChargeConstateAvance, "", 100, 0, 50, "Le numéro de compte doit être renseigné !"},
      {tcaChargeConstateAvance, "709100", 100, 0, 50, "Le compte doit être un compte de charges !"},
      {tcaProduitConstateAvance, "613000", 100, 0, 50, "Le compte doit être un compte de produits !"},
      {tcaChargeAPayer, "709100", 100, 0, 50, ""},
      {tcaProduitRecevoir, "613000", 100, 0, 50, ""},
      {tcaProduitRecevoir, "401000", 100, 0, 50, "Le compte saisie n'est pas dans les comptes autorisés !"},
      {tcaChargeConstateAvance, "613000", 0, 0, 50, "Le montant d'origine doit être renseigné !"},
      {tcaChargeConstateAvance, "613000", 100, 0, 101, "Le pourcentage doit être compris entre 0 et 100.00 !"},
      {tcaChargeConstateAvance, "613000", 100, 0, -1, "Le pourcentage doit être compris entre 0 et 100.00 !"},
      {tcaChargeConstateAvance, "613000", 0, 80, 100, ""},
  };
  for (const TCas& c : cas) {
    // A new record for each case, because the check also changes Cocher.
    TypeEnregChargeConstateAvance e;
    e.Mode = c.Mode;
    e.Compte = c.Compte;
    e.Montant = Currency::DepuisEntier(c.Montant);
    e.MontantConstateAvanceNM1 = Currency::DepuisEntier(c.MontantNM1);
    e.Pourcentage = Currency::DepuisEntier(c.Pourcentage);
    EXPECT_EQ(ControlerSaisieConstateAvance(e).Message, c.Message) << c.Compte << " " << c.Mode;
    // Accepted without amount: stored unselected.
    if (c.Message.empty()) EXPECT_EQ(e.Cocher, c.Montant != 0) << c.Compte;
  }
}

}  // namespace
}  // namespace kel
