// The distribution of a settlement recovered from its invoices, on a CA3 dossier: a sales invoice of 1 200,00 (a
// 20 % revenue line of 1 000,00 and its VAT line) paid whole, in part with and without several settlements, an
// invoice with a 665 discount line, one whose customer line comes last; the invoices named by the lettering.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dossier/tests/DossierOuvertTest.h"
#include "entries/engine/GenererEcriture.h"
#include "foundation/Format.h"
#include "vat/receipts/RepartitionTVAEncais.h"
#include "vat/receipts/TransfertFacturesTVA.h"

namespace kel {
namespace {

Currency Mt(double v) { return Currency::DepuisDouble(v); }

class TransfertFactures : public TDossierOuvertTest {
protected:
  TransfertFactures() {
    Sql("DELETE FROM TVA");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_COLLECTEE, TVA_CA3_COL) VALUES (\"TN\", 20, \"445710\", \"08\")");
    for (const char* c : {"706000", "665000"})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_TYPE_TVA, TVA_CODE, CPT_CA3, CPT_COL) VALUES "
                 "(\"%s\", \"Compte\", \"G\", \"E\", \"TN\", \"A1\", FALSE)", c));
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_TYPE_TVA, TVA_CODE, CPT_CA3, CPT_COL) VALUES (\"445710\", "
        "\"TVA\", \"G\", \"E\", \"TN\", \"A1\", FALSE)");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COMPTE_REF, CPT_TYPE_TVA, CPT_COL) VALUES (\"C001\", "
        "\"Client\", \"C\", \"706000\", \"E\", FALSE)");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"VT\", \"Ventes\", 2)");
    Rafraichir(Compta().TableCOMPTE());
    Rafraichir(Compta().TableTVA());
    Rafraichir(Compta().TableJOURNAL());
    CreerTableTVARepart();
  }
  struct TLigne {
    const char* Compte;
    double Debit, Credit;
  };
  // An invoice entry of the sales journal; its entry code and the code of its customer line.
  static std::pair<int32_t, int32_t> Facture(const std::vector<TLigne>& Lignes) {
    TGenererEcriture g;
    EXPECT_EQ(g.InitEcriture(2024, 2, 'E', "VT", false, "FAC", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
    for (const TLigne& l : Lignes)
      EXPECT_EQ(g._AjouterLigne(10, "F12", "", "Facture 12", Mt(l.Debit), Mt(l.Credit), l.Compte,
                                std::string(l.Compte).rfind("C", 0) == 0 ? "" : "TN", 1.0, 0, 'R', Currency(), "", "", "",
                                false, Currency(), "", ""),
                eeOk);
    EXPECT_EQ(g.Valider(false), eeOk);
    int32_t client = -1;
    for (size_t i = 0; i < Lignes.size(); ++i)
      if (std::string(Lignes[i].Compte) == "C001") client = g.LLignes(static_cast<int32_t>(i)).LE_CODE;
    return {g.GetEcriture().ECR_CODE, client};
  }
  static std::vector<std::string> Rangs() {
    std::vector<std::string> r;
    for (const TLigneTVARepart& l : LireTableTVARepart())
      r.push_back(CodeOperation(l.Operation) + "|" + l.CodeTVA + "|" + Format("%.2f", l.MtTTC.EnDouble()));
    return r;
  }
};

TEST_F(TransfertFactures, ReglementDUneFacture) {
  const auto [ecriture, client] = Facture({{"C001", 1200, 0}, {"706000", 0, 1000}, {"445710", 0, 200}});
  struct {
    double Reglement;
    bool MultiReglt;
    const char* Rang;
  } cas[] = {{1200, false, "A1|TN|1200.00"}, {600, true, "A1|TN|600.00"}, {600, false, "A1|TN|1200.00"}};
  for (const auto& c : cas) {
    TTransfertFacturesTVA t;
    t.CptCode = "C001";
    t.Solde = Mt(-c.Reglement);
    t.GestionMultiReglt = c.MultiReglt;
    ASSERT_TRUE(t.Valider({TFactureCochee{client, ecriture, 0, "F12", "Facture 12"}}));
    EXPECT_EQ(Rangs(), std::vector<std::string>{c.Rang}) << c.Reglement << " " << c.MultiReglt;
    EXPECT_EQ(t.NumPieceLigne, "F12");
    const std::vector<TLigneTVARepart> l = LireTableTVARepart();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].LeCodeSrc, client);
    EXPECT_EQ(l[0].DateTaux, EncodeDate(2024, 2, 10));
  }
  // A supplier-side or general account: nothing is transferred.
  TTransfertFacturesTVA autre;
  autre.CptCode = "512000";
  EXPECT_TRUE(autre.Valider({TFactureCochee{client, ecriture, 0, "", ""}}));
  EXPECT_EQ(Rangs().size(), 1u);
}

TEST_F(TransfertFactures, RemiseEtClientEnDernier) {
  // The discount line counts as revenue; the VAT line is ignored.
  const auto [remise, clientRemise] =
      Facture({{"C001", 1080, 0}, {"706000", 0, 1000}, {"665000", 100, 0}, {"445710", 0, 180}});
  TTransfertFacturesTVA t;
  t.CptCode = "C001";
  t.Solde = Mt(-1080);
  ASSERT_TRUE(t.Valider({TFactureCochee{clientRemise, remise, 0, "", ""}}));
  EXPECT_EQ(Rangs(), (std::vector<std::string>{"A1|TN|1200.00", "A1|TN|-120.00"}));
  // The customer line last: the first pass finds no block, the second handles the revenue line.
  const auto [dernier, clientDernier] = Facture({{"706000", 0, 1000}, {"445710", 0, 200}, {"C001", 1200, 0}});
  ASSERT_TRUE(t.Valider({TFactureCochee{clientDernier, dernier, 2, "", ""}}));
  EXPECT_EQ(Rangs(), std::vector<std::string>{"A1|TN|1200.00"});
}

TEST_F(TransfertFactures, FacturesDuLettrage) {
  const auto [ecriture, client] = Facture({{"C001", 1200, 0}, {"706000", 0, 1000}, {"445710", 0, 200}});
  Sql(Format("UPDATE LIGNE_ECRITURE SET LE_LET = \"AA\" WHERE ECR_CODE = %d", ecriture));
  TTransfertFacturesTVA t;
  t.CptCode = "C001";
  t.Solde = Mt(-1200);
  t.AvecListeFactures = true;
  t.AppelDepuisLettrage = true;
  t.LstDesFactures = {client, client};
  ASSERT_TRUE(t.Valider({}));
  EXPECT_EQ(Rangs(), std::vector<std::string>{"A1|TN|1200.00"});
  // Outside the lettering, lines lettered by another lettering are left out.
  CreerTableTVARepart();
  t.AppelDepuisLettrage = false;
  t.DerLettrage = "AB";
  ASSERT_TRUE(t.Valider({}));
  EXPECT_TRUE(Rangs().empty());
  // A line that holds no lettering code at all counts as not lettered.
  Sql(Format("UPDATE LIGNE_ECRITURE SET LE_LET = NULL WHERE ECR_CODE = %d", ecriture));
  ASSERT_TRUE(t.Valider({}));
  EXPECT_EQ(Rangs(), std::vector<std::string>{"A1|TN|1200.00"});
  t.LstDesFactures = {987654};
  EXPECT_ANY_THROW(t.Valider({}));
}

}  // namespace
}  // namespace kel
