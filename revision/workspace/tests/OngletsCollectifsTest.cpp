// The collective tabs of the revision balance on a small dossier, on the file stores: the tabs and sub-tabs
// built, the selection of a collective by name (a lost one, a tab name), the account-to-collective table.
#include <gtest/gtest.h>

#include "revision/workspace/OngletsCollectifs.h"
#include "revision/workspace/tests/DossierBalanceTest.h"

namespace kel {
namespace {

class OngletsCollectifs : public TDossierBalanceTest {
protected:
  static std::vector<std::string> SousOnglets(const TOngletsCollectifs& O) {
    std::vector<std::string> r;
    for (const TSousOnglet& s : O.SousOnglets) r.push_back(s.Onglet + ":" + s.SousOnglet);
    return r;
  }
};

TEST_P(OngletsCollectifs, OngletsEtSousOnglets) {
  // Customers on 411000 and C002 without collective; the supplier on 401000 only.
  TOngletsCollectifs o = ChargerOngletsCollectifs();
  EXPECT_EQ(o.Onglets, (std::vector<std::string>{"Tous", "Clients", "Fournisseurs"}));
  EXPECT_EQ(SousOnglets(o), (std::vector<std::string>{"Fournisseurs:401000", "Clients:41", "Clients:411000"}));

  // Another collective in use adds its tab; a collective no account of the balance uses gives none.
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_CPT_COL, CPT_COL) VALUES (\"421000\", \"Personnel\", \"G\", \"\", TRUE)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_CPT_COL, CPT_COL) VALUES (\"425000\", \"Avances\", \"G\", \"\", TRUE)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_CPT_COL, CPT_COL) VALUES (\"421100\", \"Salaires\", \"G\", \"421000\", FALSE)");
  Balance("421100", "G", "B", 0, 10, "N", "", "");
  o = ChargerOngletsCollectifs();
  EXPECT_EQ(o.Onglets, (std::vector<std::string>{"Tous", "Clients", "Fournisseurs", "Autres collectifs"}));
  EXPECT_EQ(SousOnglets(o).back(), "Autres collectifs:421000");
  EXPECT_EQ(SousOnglets(o).size(), 4u);

  struct Cas {
    const char* Nom;
    int32_t Onglet, SousOnglet;
    const char* Collectif;
  };
  for (const Cas& c : {Cas{"411000", 1, 1, "411000"}, Cas{"419999", 1, 0, "41"},  // lost: the first sub-tab
                       Cas{"Clients", 1, 0, "41"}, Cas{"Tous", 0, -1, "Tous"}, Cas{"", 0, -1, "Tous"},
                       Cas{"401000", 2, 0, "401000"}, Cas{"421000", 3, 0, "421000"}}) {
    const TSelectionCollectif s = SelectionnerCollectif(o, c.Nom);
    EXPECT_EQ(s.Onglet, c.Onglet) << c.Nom;
    EXPECT_EQ(s.SousOnglet, c.SousOnglet) << c.Nom;
    EXPECT_EQ(s.CollectifEnCours, c.Collectif) << c.Nom;
  }
  EXPECT_EQ(SelectionnerCollectif(o, "411000").SousOnglets, (std::vector<std::string>{"41", "411000"}));
  // "Autres collectifs" asked where there is none: the first tab.
  o.Onglets.pop_back();
  EXPECT_EQ(SelectionnerCollectif(o, "421000").Onglet, 0);
}

TEST_P(OngletsCollectifs, ComptesEtLeurCollectif) {
  const std::map<std::string, TCompteCollectif> c = ChargerComptesCollectifs();
  EXPECT_EQ(c.at("C001").Collectif, "411000");
  EXPECT_EQ(c.at("C002").Collectif, "41");
  EXPECT_EQ(c.at("F001").Collectif, "401000");
  EXPECT_EQ(c.at("101000").Collectif, "Tous");
  EXPECT_TRUE(c.at("512000").Superv);
  EXPECT_FALSE(c.at("512000").SupervNP1);
  EXPECT_EQ(c.count("411000"), 0u);  // collectives themselves are not listed
  Sql("UPDATE COMPTE SET CPT_CPT_COL = \"\" WHERE CPT_CODE = \"F001\"");
  EXPECT_EQ(ChargerComptesCollectifs().at("F001").Collectif, "40");
}

KEL_INSTANCIER_MAGASINS(OngletsCollectifs);

}  // namespace
}  // namespace kel
