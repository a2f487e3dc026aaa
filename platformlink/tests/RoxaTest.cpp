// The recognised invoice: the amounts completed from the rate of the third party's base account, and the
// web platform's reading (cents, hundredths of a percent), on a real dossier.
#include "platformlink/U_Roxa.h"

#include <gtest/gtest.h>

#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"

namespace kel {
namespace {

Currency E(double v) { return Currency::DepuisDouble(v); }

class FactureReconnue : public TDossierOuvertTest {
protected:
  FactureReconnue() {
    Sql("DELETE FROM TVA");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX) VALUES (\"N20\", 20)");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX) VALUES (\"E0\", 0)");
    Sql("INSERT INTO COMPTE (CPT_CODE, TVA_CODE) VALUES (\"6071\", \"N20\")");
    Sql("INSERT INTO COMPTE (CPT_CODE, TVA_CODE) VALUES (\"6072\", \"E0\")");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_COMPTE_REF) VALUES (\"F20\", \"6071\")");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_COMPTE_REF) VALUES (\"F0\", \"6072\")");
  }
  // Total, base and VAT given (0 for unknown); the result and the three amounts after.
  std::string Ajuster(const char* Compte, double T, double B, double V, int NbHT = 1) {
    TFactureJSon f("https://localhost:1/");
    f.SetNomCompte(Compte);
    f.SetNbHorsTaxe(NbHT);
    f.MontantTTC().Montant = E(T);
    f.LMontantHT(0).Montant = E(B);
    f.LMontantTVA(0).Montant = E(V);
    const bool r = f.AjusterMontant();
    return std::string(r ? "vrai " : "faux ") + CurrToStr(f.MontantTTC().Montant) + "/" +
           CurrToStr(f.LMontantHT(0).Montant) + "/" + CurrToStr(f.LMontantTVA(0).Montant);
  }
};

TEST_F(FactureReconnue, AjustementDesMontants) {
  const struct {
    const char* Compte;
    double T, B, V;
    int NbHT;
    const char* Attendu;
  } cas[] = {
      {"F20", 120, 0, 0, 1, "vrai 120/100/20"},
      {"F20", 0, 100, 0, 1, "vrai 120/100/20"},
      {"F20", 0, 0, 20, 1, "vrai 120/100/20"},
      {"F0", 0, 0, 20, 1, "faux 0/0/20"},            // no rate: nothing to work from
      {"F0", 120, 0, 0, 1, "vrai 120/120/0"},        // no rate: the base is the total
      {"", 120, 0, 0, 1, "faux 120/0/0"},            // no third party
      {"F20", 120, 100, 0, 1, "vrai 120/100/20"},
      {"F20", 120, 0, 15, 1, "vrai 120/105/15"},
      {"F20", 100, 100, 20, 1, "vrai 120/100/20"},   // the VAT agrees with the base
      {"F20", 120, 100, 5, 1, "vrai 120/100/20"},    // the total agrees with the base
      {"F20", 120, 2, 20, 1, "vrai 120/100/20"},     // the total and the VAT agree
      {"F20", 120, 0, 0, 2, "faux 120/0/0"},         // several bases: untouched
      {"F20", 0, 0, 0, 1, "faux 0/0/0"},
  };
  for (const auto& c : cas) EXPECT_EQ(Ajuster(c.Compte, c.T, c.B, c.V, c.NbHT), c.Attendu) << c.Compte << " " << c.T << "/" << c.B << "/" << c.V;
}

TEST_F(FactureReconnue, LectureDeLaPlateforme) {
  TFactureJSon f("https://localhost:1/");
  EXPECT_TRUE(f.ModeKELFact());
  EXPECT_EQ(f.TypeDoc(), 1);
  EXPECT_EQ(f.AnneeFacture() * 10000 + f.MoisFacture() * 100 + f.JourFacture(), 1);  // date "0"
  EXPECT_FALSE(f.LADDocument());  // no document
  EXPECT_TRUE(f.LireReponse("{}"));
  EXPECT_EQ(f.Piece().Text, "");
  EXPECT_FALSE(f.LireReponse("pas du json"));
  EXPECT_FALSE(f.LireReponse(""));

  std::string ht;
  for (int i = 1; i <= 6; ++i)
    ht += (i > 1 ? "," : "") + std::string(R"({"HT":{"value":)") + std::to_string(i * 1000) + R"(},"TVA":{"value":)" +
          std::to_string(i * 200) + R"(},"taux":2000})";
  ASSERT_TRUE(f.LireReponse(R"({"Emails":[{"text":"a@b.fr"},{"text":"c@d.fr"}],"Sirens":[],"Piece":{"text":"F-12"},
      "date":{"text":"07/03/2025"},"tiers":{"compte":"F20"},"bavoir":true,
      "Montant":{"HT":[)" + ht + R"(],"TTC":{"value":-1234}}})"));
  EXPECT_EQ(f.Email().Text, "a@b.fr");
  EXPECT_EQ(f.Siren().Text, "");
  EXPECT_EQ(f.Piece().Text, "F-12");
  EXPECT_EQ(f.NomCompte().Text, "F20");
  EXPECT_EQ(f.AnneeFacture() * 10000 + f.MoisFacture() * 100 + f.JourFacture(), 20250307);
  EXPECT_TRUE(f.Avoir());
  EXPECT_EQ(f.MontantTTC().Montant, E(12.34));
  EXPECT_EQ(f.LMontantHT(3).Montant, E(40));
  EXPECT_EQ(f.LMontantTVA(3).Montant, E(8));
  EXPECT_EQ(f.LMontantHT(0).Taux, E(20));
  EXPECT_EQ(f.NbHorsTaxe(), 0);  // not set by the reading
  EXPECT_FALSE(f.LireReponse(R"({"Montant":{"TTC":{"valeur":1}}})"));
  EXPECT_EQ(f.DescriptionFacture().rfind("NomCompte : F20\r\nDate : 07/03/2025\r\nPiece : F-12\r\n", 0), 0u);
}

}  // namespace
}  // namespace kel
