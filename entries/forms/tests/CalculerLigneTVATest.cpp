// The line proposed after a line of the entry being keyed: the VAT line of a base line (its account by the
// base account's root, its amount balancing the entry to the cent when the base deduced from the rest of the
// entry is the line's), the usual counterpart of a third party, and nothing where no line is due.
#include <gtest/gtest.h>

#include <string>

#include "entries/engine/tests/DossierGenerateurTest.h"
#include "entries/forms/SaisieEcr.h"
#include "foundation/log/EGestion.h"

namespace kel {
namespace {

class TLigneTVA : public TDossierGenerateur {
protected:
  TLigneTVA() {
    for (const char* compte : {"765000", "665000", "654000", "488600", "488700", "215000", "445710"})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_ANA, CPT_COL) VALUES (\"%s\", \"C\", \"G\", "
                 "\"N\", FALSE)",
                 compte));
    Sql("UPDATE COMPTE SET CPT_COMPTE_REF = \"607000\" WHERE CPT_CODE = \"F001\"");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) VALUES (\"N\", 20, \"445660\", "
        "\"445710\")");
    Journal("BQ", 3);
    KELBdd::RafraichirTables({Compta().TableCOMPTE(), Compta().TableJOURNAL(), Compta().TableTVA()});
  }

  static TErreurEcriture LigneTVA(IGenererEcriture& G, const std::string& Compte, double Debit, double Credit,
                                  const std::string& Tva) {
    return G._AjouterLigne(12, "P1", "", "Libellé", Euros(Debit), Euros(Credit), Compte, Tva, 1.0, 0, 'R', Currency(),
                           "", "", "", false, Currency(), "", "");
  }
  static TKELTable& JournalEnCours(const std::string& Code) {
    TKELTable& j = *Compta().TableJOURNAL();
    EXPECT_TRUE(j.Locate("JNL_CODE", {Variant(Code)}, {}));
    return j;
  }
  struct TProposition {
    std::string Compte;
    Currency Debit, Credit;
  };
  static TProposition Proposer(IGenererEcriture& G, const std::string& Jnl, int32_t NumLgn, bool Ajuster = false) {
    TProposition p;
    CalculerLigneTVA(G, JournalEnCours(Jnl), *Compta().TableCOMPTE(), p.Compte, p.Debit, p.Credit, NumLgn, Ajuster);
    return p;
  }
};

TEST_F(TLigneTVA, AchatEquilibreAuCentimeOuParLeTaux) {
  std::unique_ptr<TGenererEcriture> g = Generateur();
  ASSERT_EQ(g->InitEcriture(2024, 3, 'E', "HA", false, "ACH", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  ASSERT_EQ(LigneTVA(*g, "F001", 0, 120, ""), eeOk);
  ASSERT_EQ(LigneTVA(*g, "607000", 100, 0, "N"), eeOk);
  TProposition p = Proposer(*g, "HA", 1);
  EXPECT_EQ(p.Compte, "445660");
  EXPECT_EQ(p.Debit, Euros(20));
  EXPECT_EQ(p.Credit, Currency());
  // The last line of an unbalanced entry, the same proposal.
  EXPECT_EQ(Proposer(*g, "HA", -1).Debit, Euros(20));
  // The supplier line: its usual counterpart, no amount.
  p = Proposer(*g, "HA", 0);
  EXPECT_EQ(p.Compte, "607000");
  EXPECT_EQ(p.Debit + p.Credit, Currency());

  std::unique_ptr<TGenererEcriture> h = Generateur();
  ASSERT_EQ(h->InitEcriture(2024, 3, 'E', "HA", false, "ACH", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  ASSERT_EQ(LigneTVA(*h, "F001", 0, 120.01, ""), eeOk);
  ASSERT_EQ(LigneTVA(*h, "607000", 100, 0, "N"), eeOk);
  EXPECT_EQ(Proposer(*h, "HA", 1).Debit, Euros(20));  // from the rate, not the 20.01 that balances
  ASSERT_EQ(LigneTVA(*h, "445660", 20.01, 0, ""), eeOk);
  EXPECT_EQ(Proposer(*h, "HA", -1).Compte, "");  // balanced: nothing after the last line
}

TEST_F(TLigneTVA, CompteDeTVAParRacine) {
  struct {
    const char* Compte;
    const char* Tva;
    const char* Attendu;
  } const cas[] = {{"765000", "N", "445660"}, {"665000", "N", "445710"}, {"654000", "N", "445710"},
                   {"706000", "N", "445710"}, {"488700", "N", "445710"}, {"488600", "N", "445660"},
                   {"215000", "N", "445660"}, {"607000", "NON_AFFECTE", ""}};
  for (const auto& c : cas) {
    std::unique_ptr<TGenererEcriture> g = Generateur();
    ASSERT_EQ(g->InitEcriture(2024, 3, 'E', "OD", false, "OD", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
    ASSERT_EQ(LigneTVA(*g, c.Compte, 100, 0, c.Tva), eeOk) << c.Compte;
    const TProposition p = Proposer(*g, "OD", 0);
    EXPECT_EQ(p.Compte, c.Attendu) << c.Compte;
    if (*c.Attendu != '\0') EXPECT_EQ(p.Debit, Euros(20)) << c.Compte;
  }
}

TEST_F(TLigneTVA, TiersEnTresorerieOuAbsentDuPlan) {
  std::unique_ptr<TGenererEcriture> g = Generateur();
  ASSERT_EQ(g->InitEcriture(2024, 3, 'E', "BQ", false, "BQ", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  ASSERT_EQ(LigneTVA(*g, "F001", 120, 0, ""), eeOk);
  EXPECT_EQ(Proposer(*g, "BQ", 0).Compte, "");

  std::unique_ptr<TGenererEcriture> h = Generateur();
  ASSERT_EQ(h->InitEcriture(2024, 3, 'E', "HA", false, "ACH", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  ASSERT_EQ(LigneTVA(*h, "F001", 0, 120, ""), eeOk);
  Sql("DELETE FROM COMPTE WHERE CPT_CODE = \"F001\"");
  KELBdd::RafraichirTables({Compta().TableCOMPTE()});
  try {
    Proposer(*h, "HA", 0);
    ADD_FAILURE() << "un tiers absent du plan accepté";
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Saisie TVA : compte \"F001\" non trouvé !");
  }
}

}  // namespace
}  // namespace kel
