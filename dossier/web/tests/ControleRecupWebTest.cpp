// The balance comparison between the dossier and its web copy, on results given as rows: which differences
// fail the control, the totals, and the period condition and texts of each publication mode.
#include <gtest/gtest.h>

#include "dossier/web/ControleRecupWeb.h"
#include "foundation/Conversions.h"

namespace kel {
namespace {

Currency Euros(double Valeur) { return Currency::DepuisDouble(Valeur); }

TEST(ControleRecupWeb, QuellesDifferencesFontEchouerLeControle) {
  struct TCas {
    const char* Nom;
    std::vector<TSommesCompte> Locales, Web;
    bool OK;
  };
  const std::vector<TCas> cas = {
      {"identiques", {{"411", "Clients", 100, 0}, {"706", "Ventes", 0, 100}}, {{"411", "Clients", 100, 0}, {"706", "Ventes", 0, 100}}, true},
      {"compte seulement local", {{"411", "Clients", 100, 0}, {"512", "Banque", 5, 0}}, {{"411", "Clients", 100, 0}}, true},
      {"compte seulement web", {{"411", "Clients", 100, 0}}, {{"411", "Clients", 100, 0}, {"467", "Divers", 0, 0}}, false},
      {"écart de débit", {{"411", "Clients", 100, 0}}, {{"411", "Clients", 100.01, 0}}, false},
      {"même solde, masses différentes", {{"411", "Clients", 100, 0}}, {{"411", "Clients", 150, 50}}, false},
      {"arrondi sous le centime", {{"411", "Clients", 100.001, 0}}, {{"411", "Clients", 100.004, 0}}, true},
      {"aucune ligne web", {{"411", "Clients", 100, 0}}, {}, false},
  };
  for (const TCas& c : cas) {
    TControleRecupWeb controle;
    controle.Comparer(c.Locales, c.Web);
    EXPECT_EQ(controle.ControlOK(), c.OK) << c.Nom;
    EXPECT_EQ(controle.Message(), c.OK ? "Le contrôle n'a décelé aucun écart." : "Le contrôle a décelé des écarts.")
        << c.Nom;
  }
}

TEST(ControleRecupWeb, LignesEtTotaux) {
  TControleRecupWeb controle;
  controle.Comparer({{"706", "Ventes", 0, 120}, {"411", "Clients", 150, 0}, {"512", "Banque", 10, 0}},
                    {{"411", "Clients", 120, 0}, {"706", "Ventes", 0, 120}, {"467", "Web seul", 0, 30}});
  const auto& l = controle.Lignes();
  ASSERT_EQ(l.size(), 4u);
  // In account order, the web-only account with its web label and no local amounts.
  EXPECT_EQ(l[0].CPT_CODE, "411");
  EXPECT_EQ(l[0].ECART_DEBIT, Euros(30));
  EXPECT_EQ(l[0].ECART_SOLDE, Euros(30));
  EXPECT_EQ(l[1].CPT_CODE, "467");
  EXPECT_EQ(l[1].CPT_LIB, "Web seul");
  EXPECT_EQ(l[1].SOLDE, Euros(0));
  EXPECT_EQ(l[1].SOLDE_I, Euros(-30));
  EXPECT_EQ(l[1].ECART_SOLDE, Euros(30));
  EXPECT_EQ(l[2].CPT_CODE, "512");
  EXPECT_EQ(l[2].ECART_SOLDE, Euros(10));
  EXPECT_EQ(l[3].ECART_SOLDE, Euros(0));
  EXPECT_EQ(controle.LignesAvecEcart().size(), 3u);
  EXPECT_EQ(controle.TotauxLocaux().Debit, Euros(160));
  EXPECT_EQ(controle.TotauxLocaux().Solde, Euros(40));
  EXPECT_EQ(controle.TotauxWeb().Credit, Euros(150));
  EXPECT_EQ(controle.TotauxWeb().Solde, Euros(-30));
  EXPECT_EQ(controle.TotauxEcarts().Solde, Euros(70));

  // Without web rows the web totals are 0 and the differences are the local totals.
  controle.Comparer({{"411", "Clients", 150, 20}}, {});
  EXPECT_EQ(controle.TotauxWeb().Debit, Euros(0));
  EXPECT_EQ(controle.TotauxEcarts().Solde, Euros(130));
}

TEST(ControleRecupWeb, PeriodeEtTexteDeChaqueMode) {
  const TDateTime date = EncodeDate(2024, 6, 30);
  const std::string parDate = "WHERE (DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) <= DATESERIAL(2024, 6, 30))";
  const std::vector<std::pair<int, std::string>> conditions = {
      {0, ""}, {1, parDate}, {2, parDate}, {4, parDate},
      {3, "WHERE ((ECR_DATE_VAL <> 0) AND (ECR_DATE_VAL <= DATESERIAL(2024, 6, 30)))"}, {7, ""}};
  for (const auto& [mode, condition] : conditions) EXPECT_EQ(TControleRecupWeb::ConditionPeriode(mode, date), condition) << mode;
  EXPECT_EQ(TControleRecupWeb::TexteModePublication(0, date, "x"), "Consultation des comptes actualisée en temps réel");
  EXPECT_EQ(TControleRecupWeb::TexteModePublication(3, date, "x"),
            "Consultation des comptes actualisée à la validation du 30/06/2024");
  EXPECT_EQ(TControleRecupWeb::TexteModePublication(9, date, "précédent"), "précédent");
  // The web side keeps to linked entries up to the last one given, without the period.
  const std::string web = TControleRecupWeb::RequeteWeb(42, parDate);
  EXPECT_NE(web.find("WHERE (ECRITURE.ECR_CODE <= 42) AND (ECR_CODE_MDB > 0)"), std::string::npos);
  EXPECT_EQ(web.find("DATESERIAL"), std::string::npos);
  EXPECT_EQ(TControleRecupWeb::RequeteWeb(0, parDate), TControleRecupWeb::RequeteLocale(parDate));
}

}  // namespace
}  // namespace kel
