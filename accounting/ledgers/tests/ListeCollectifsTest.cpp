// The collective accounts list on a small dossier, on the stores of each program: customers and suppliers without
// collective under "41" and "40", members under their collective, general accounts only with a collective, a
// collective account never a member, summary mode, a group across a page break repeated with "(Suite)", and the
// messages without category or account.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "accounting/ledgers/ListeCollectifs.h"
#include "accounting/ledgers/tests/TextesEdition.h"
#include "data/KELBdd.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/U_QuickRepQt.h"

using namespace kel;

namespace {

using V = std::vector<std::string>;

class ListeCollectifs : public TDossierOuvertMagasinTest {
protected:
  ListeCollectifs() : TDossierOuvertMagasinTest({aCompta}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
    Sql("DELETE FROM COMPTE");
    // code, label, collective, is a collective
    for (const auto& [code, lib, col, estCol] :
         {std::tuple{"C0001", "Dupont", "", false}, {"C0002", "Durand", "411100", false}, {"F0001", "Martin", "", false},
          {"467100", "Débiteur divers", "467000", false}, {"512000", "Banque", "", false}, {"411100", "Clients divers", "411000", true},
          {"467000", "Autres comptes", "", true}})
      Compte(code, lib, col, estCol);
  }
  void TearDown() override {
    KelMessageDlg::DefinirRedirectionMessages({});
    TDossierOuvertMagasinTest::TearDown();
  }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  static void Compte(const std::string& Code, const std::string& Lib, const std::string& Col, bool EstCol) {
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_CPT_COL, CPT_COL) VALUES (\"%s\", \"%s\", \"%s\", \"%s\", %s)", Code, Lib,
               std::string(1, Code[0] == 'C' || Code[0] == 'F' ? Code[0] : 'G'), Col, EstCol ? "TRUE" : "FALSE"));
  }
  test::TTextesEdition Textes() { return test::TextesDe(Edition.QuickRep()); }
  // The codes of the groups and accounts in print order, past the page header.
  static V Codes(const test::TTextesEdition& T, size_t Page) {
    const V& p = T.Pages.at(Page);
    V codes;
    for (auto it = std::find(p.begin(), p.end(), "Libellé"); it != p.end() && ++it != p.end();)
      if (!it->empty() && it->find_first_of(" /") == std::string::npos && *it != "(Suite)") codes.push_back(*it);
    return codes;
  }
  TEditionListeCollectif Edition;
  V Messages;
};

KEL_INSTANCIER_MAGASINS(ListeCollectifs);

TEST_P(ListeCollectifs, GroupesEtMembres) {
  ASSERT_TRUE(Edition.PreparerEdition());
  test::TTextesEdition t = Textes();
  ASSERT_EQ(t.Pages.size(), 1u);
  // Without collective first ("41" customers, then "40" suppliers), then by collective; 512000 and the collectives
  // themselves never.
  EXPECT_EQ(Codes(t, 0), (V{"41", "C0001", "Dupont", "40", "F0001", "Martin", "411100", "C0002", "Durand", "467000", "467100"}));
  EXPECT_EQ(t.Apres(0, "411100", 1), V{"Clients divers"});
  EXPECT_FALSE(t.Contient(0, "(Suite)"));
  // Summary: the collectives only; general accounts left out.
  Edition.Detaille = false, Edition.Generaux = false;
  ASSERT_TRUE(Edition.PreparerEdition());
  t = Textes();
  EXPECT_EQ(Codes(t, 0), (V{"41", "40", "411100"}));
  EXPECT_FALSE(t.Contient(0, "C0001"));
  // No category; no account.
  Edition.Clients = Edition.Fournisseurs = false;
  EXPECT_FALSE(Edition.PreparerEdition());
  Edition.Fournisseurs = true;
  Sql("DELETE FROM COMPTE WHERE CPT_CODE LIKE \"F%\"");
  EXPECT_FALSE(Edition.PreparerEdition());
  EXPECT_FALSE(Edition.PreparerEdition(false));
  EXPECT_EQ(Messages, (V{"Veuillez sélectionner au moins un collectif !", "Aucune donnée à éditer !"}));
}

TEST_P(ListeCollectifs, GroupeSurDeuxPages) {
  for (int i = 0; i < 70; ++i) Compte(Format("C1%03d", i), "Client", "411100", false);
  Edition.Fournisseurs = Edition.Generaux = false;
  ASSERT_TRUE(Edition.PreparerEdition());
  const test::TTextesEdition t = Textes();
  ASSERT_EQ(t.Pages.size(), 2u);
  EXPECT_FALSE(t.Contient(0, "(Suite)"));
  EXPECT_EQ(t.Apres(1, "411100", 2), (V{"Clients divers", "(Suite)"}));
}

}  // namespace
