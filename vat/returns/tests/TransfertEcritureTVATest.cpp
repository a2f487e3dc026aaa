// The lines of a return's settlement entry from its declared VAT and boxes: the difference from the declared
// amount on the settlement-difference accounts, a credit closed before the assimilated taxes, the group
// return's own boxes without VAT codes, the codes of assimilated-taxes boxes, and the single taxable person.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "vat/common/LignesCerfaTVA.h"
#include "vat/returns/TransfertEcritureTVA.h"

using namespace kel;

namespace {

Currency Mt(double v) { return Currency::DepuisDouble(v); }

TLigneTransfertTVA Deb(const char* Compte, double Montant) { return {Compte, Mt(Montant), Currency()}; }
TLigneTransfertTVA Cre(const char* Compte, double Montant) { return {Compte, Currency(), Mt(Montant)}; }

TCalculTransfertTVA CalculT(std::map<std::string, double> Boites, double APayer, double AReporter) {
  TCalculTransfertTVA c;
  c.APayerEcr = Mt(APayer);
  c.AReporterEcr = Mt(AReporter);
  c.Comptes = {"44551", "44567", "44582", "44583", "447", "44581", "4458A", "4458I", "658", "758", "OD"};
  c.SommeBoites = [Boites](const std::string& Liste) {
    Currency s;
    for (const auto& [boite, montant] : Boites)
      if (ReferenceDansListe(boite, Liste)) s += Mt(montant);
    return s;
  };
  return c;
}

TCodeTransfertTVA CodeT(const char* Colonne, double Collectee, double Deductible) {
  return {"C20", Mt(20), Colonne, "44571", "44566", Mt(Collectee), Mt(Deductible)};
}

}  // namespace

namespace kel {
void PrintTo(const TLigneTransfertTVA& L, std::ostream* os) {
  *os << L.Compte << " D " << L.Debit.EnDouble() << " C " << L.Credit.EnDouble();
}
}  // namespace kel

TEST(TransfertEcritureTVA, EcartAvecLeMontantDeclare) {
  TCalculTransfertTVA c = CalculT({}, 1000, 0);
  c.Codes = {CodeT("08", 1234.56, 234.40)};
  EXPECT_EQ(c.Calculer(), (std::vector<TLigneTransfertTVA>{Deb("44571", 1234.56), Cre("44566", 234.40), Cre("44551", 1000),
                                                           Cre("758", 0.16)}));
  // Short of the declared amount, the difference is a debit.
  c.APayerEcr = Mt(1000.20);
  EXPECT_EQ(c.Calculer().back(), Deb("658", 0.04));
}

TEST(TransfertEcritureTVA, CreditSoldeAvantLesTaxesAssimilees) {
  // Box 29 of 29.50 counts 30; the credit of 400 is declared 390.
  TCalculTransfertTVA c = CalculT({{"29", 29.50}}, 30, 390);
  c.Codes = {CodeT("08", 100, 500)};
  EXPECT_EQ(c.Calculer(), (std::vector<TLigneTransfertTVA>{Deb("44571", 100), Cre("44566", 500), Deb("44567", 390), Deb("658", 10),
                                                           Deb("447", 30), Cre("44551", 30)}));
}

TEST(TransfertEcritureTVA, BoitesDuFormulaireEtCodes) {
  // CA3 boxes: previously deducted (15), refund (26), credit brought forward (22), sums to deduct and add.
  TCalculTransfertTVA c = CalculT({{"15", 10}, {"26", 20}, {"22", 30}, {"2C", 40}, {"5B", 50}, {"Z1", 7}, {"X1", 2}}, 1010, 0);
  // A code of an assimilated-taxes box books its deductible side only.
  c.Codes = {CodeT("08", 1000, 0), {"T47", Mt(10), "47", "44572", "44562", Mt(70), Mt(5)}};
  EXPECT_EQ(c.Calculer(),
            (std::vector<TLigneTransfertTVA>{Deb("44571", 1000), Deb("44582", 10), Cre("44562", 5), Deb("44583", 20), Cre("44567", 30),
                                             Cre("4458I", 40), Deb("4458A", 50), Deb("447", 7), Cre("447", 2), Cre("44551", 1010)}));
  // A group return books its own boxes, never the VAT codes.
  TCalculTransfertTVA g = CalculT({{"G15", 20}, {"G30", 5}, {"15", 999}}, 15, 0);
  g.Groupe = true;
  g.Codes = {CodeT("08", 1000, 300)};
  EXPECT_EQ(g.Calculer(), (std::vector<TLigneTransfertTVA>{Deb("44582", 20), Cre("4458I", 5), Cre("44551", 15)}));
  // Nothing declared, nothing booked.
  EXPECT_TRUE(CalculT({}, 0, 0).Calculer().empty());
}

TEST(TransfertEcritureTVA, FormulesAnnuelles) {
  TCalculTransfertTVA c = CalculT({{"ACP1", 100}, {"17", 40}, {"25", 60}, {"36", 12}, {"48", 2}}, 0, 0);
  c.Type = TTypeTVA::ttvaCA12;
  c.Codes = {CodeT("5A", 500, 100)};
  // 500 + 40 debited, 100 + 100 + 60 credited, then 12 - 2 of assimilated taxes: 290 to pay, none declared, all
  // of it a difference.
  EXPECT_EQ(c.Calculer(), (std::vector<TLigneTransfertTVA>{Deb("44571", 500), Cre("44566", 100), Cre("44581", 100), Deb("44583", 40),
                                                           Cre("4458I", 60), Deb("447", 10), Cre("758", 290)}));
}

TEST(TransfertEcritureTVA, AssujettiUnique) {
  struct {
    double APayer, AReporter, Remboursement;
    std::vector<TLigneTransfertTVA> Lignes;
  } cas[] = {{300, 0, 0, {Deb("4458A", 300), Cre("44551", 300)}},
             {0, 200, 0, {Deb("44567", 200), Cre("4458I", 200)}},
             {0, 0, 80, {Deb("44583", 80), Cre("4458I", 80)}},
             {0, 0, 0, {}}};
  for (const auto& k : cas) {
    TCalculTransfertTVA c = CalculT({{"26", k.Remboursement}, {"08", 999}}, k.APayer, k.AReporter);
    c.Assujetti = 3;
    c.Codes = {CodeT("08", 1000, 300)};
    EXPECT_EQ(c.Calculer(), k.Lignes) << k.APayer << " " << k.AReporter;
  }
}
