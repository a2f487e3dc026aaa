// The 1447 declarations on a real dossier: the keys of the main establishment's pages and the values of a
// 1447-M (its fourteen SIRET keys one digit each), a second 1447-C after values were typed (Yes keeps them, No
// rewrites the identity, firm and date keys only, Cancel does nothing), the page counts in CET_PARAM.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dossier/tests/DialogueReponsesTest.h"
#include "yearend/cet/Declarations1447CFE.h"
#include "yearend/cet/FormulairesCET.h"
#include "yearend/cet/tests/OutilsTestCET.h"

namespace kel {
namespace {

using namespace test_cet;
using Liste = std::vector<std::string>;

class Declarations1447 : public TDossierCET {
protected:
  void SetUp() override {
    TDossierCET::SetUp();
    if (!Ouvert()) return;
    Dialogue = test::RepondreAuxQuestions(mrYes);
    Rev("INSERT INTO CET_ETABLISSEMENT (CET_CODE_ETAB, CET_RS_ETAB, CET_POSTAL, CET_BUREAU, CET_NUM_VOIE, CET_NAT_VOIE, CET_SIREN, "
        "CET_NIC, CET_NAF) VALUES ('#DOS', 'Siège', '69003', 'LYON', '12', 'RUE', '123456789', '00012', '4711D')");
    Rev("INSERT INTO CET_CVAE (CVAE_CA_N1) VALUES (250000)");
  }
  void TearDown() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    TDossierCET::TearDown();
  }
  // The pages of the reports directory, the first one of each declaration with the establishment's keys.
  void Pages() {
    const Liste identite = {"TEXTE;#_NOMETS", "TEXTE;#_VILETS", "TEXTE;#_ADR1ETS", "TEXTE;#_DATE", "TEXTE;#_NOTE",
                            "N;CAHT", "TEXTE;NOM_DECLARATION", "TEXTE;#_PRESSE"};
    Liste m1 = identite, c1 = identite;
    m1.push_back("TEXTE;#_1447M_2024");
    c1.push_back("TEXTE;#_1447C_2023");
    for (int n = 1; n <= 14; ++n) m1.push_back("TEXTE;#_SIRET" + std::to_string(n));
    c1.push_back("TEXTE;#_SIRETETS");
    Page0("1447M1", m1);
    Page0("1447M2", {"TEXTE;#_NBIEN", "TEXTE;#_PRESSE"});
    Page0("1447M4_1", {"TEXTE;#_COM_INS"});
    Page0("1447C1", c1);
    for (const char* p : {"1447M3", "1447M5", "1447M6", "1447C2", "1447C3", "1447C4", "1447C5", "1447C6"}) Page0(p, {});
  }
  // A page of the reports directory itself (the 1447 pages have no year folder).
  void Page0(const std::string& Nom, const Liste& Codes) { PageEtats(Nom, Codes); }
  static std::string Texte(const std::string& Cle) { return TMagasinFormulaireCET(Table1447).LireTexte(Cle); }
  std::shared_ptr<test::TDialogueReponses> Dialogue;
};

TEST_P(Declarations1447, ClesEtValeursDu1447M) {
  ASSERT_TRUE(Ouvert());
  Pages();
  EXPECT_FALSE(Existe1447('M', "$DOS"));
  const std::vector<TPage1447> pages = Appel1447('M', "#DOS", 2, 1);
  EXPECT_EQ(pages.size(), 7u);
  EXPECT_TRUE(Dialogue->Messages.empty());
  EXPECT_TRUE(Existe1447('M', "$DOS"));
  EXPECT_EQ(Texte("KEL$DOS_NOMETS"), "Siège");
  EXPECT_EQ(Texte("KEL$DOS_ADR1ETS"), "12 RUE");
  EXPECT_EQ(Texte("KEL$DOS_DATE"), DateToStr(Now()));
  EXPECT_EQ(TMagasinFormulaireCET(Table1447).LireValeur("CAHT"), Currency::DepuisEntier(250000));
  std::string siret;
  for (int n = 1; n <= 14; ++n) {
    const std::string c = Texte("KEL$DOS_SIRET" + std::to_string(n));
    EXPECT_EQ(c.size(), 1u) << n;
    siret += c;
  }
  EXPECT_EQ(siret, "12345678900012");
  // The property pages numbered, their unnumbered keys shared; the 1519-D page's numbered key.
  EXPECT_EQ(Texte("KEL$DOS002_NBIEN"), "002");
  EXPECT_TRUE(TMagasinFormulaireCET(Table1447).Existe("KEL$DOS_PRESSE"));
  EXPECT_FALSE(TMagasinFormulaireCET(Table1447).Existe("KEL$DOS001_PRESSE"));
  EXPECT_TRUE(TMagasinFormulaireCET(Table1447).Existe("KEL$DOS001_COM_INS"));
  EXPECT_EQ(TMagasinFormulaireCET(Table1447).Cles("KEL$DOS_SIRET").size(), 14u);
}

TEST_P(Declarations1447, SecondeDeclarationApresSaisie) {
  ASSERT_TRUE(Ouvert());
  Pages();
  Appel1447('C', "#DOS", 1, 1);
  TMagasinFormulaireCET m(Table1447);
  for (const char* k : {"KEL$DOS_NOMETS", "KEL$DOS_NOTE", "KEL$DOS_DATE", "NOM_DECLARATION"}) m.EcrireTexte(k, "tapé");
  // Yes: the typed values untouched.
  EXPECT_EQ(Appel1447('C', "#DOS", 1, 1).size(), 6u);
  ASSERT_EQ(Dialogue->Messages.size(), 1u);
  EXPECT_EQ(Dialogue->Messages[0], "ATTENTION, des données ont été trouvées pour la déclaration 1447C ! Continuer sans les mettre à jour ? \r\n"
                                   "(Oui : ne pas mettre à jour et continuer, Non : mettre à jour et continuer, Annuler: ne rien faire)");
  EXPECT_EQ(Texte("KEL$DOS_NOMETS"), "tapé");
  // Cancel: nothing, no page.
  Dialogue->Reponse = mrCancel;
  EXPECT_TRUE(Appel1447('C', "#DOS", 1, 1).empty());
  EXPECT_EQ(Texte("KEL$DOS_DATE"), "tapé");
  // No: the identity, firm and date keys rewritten, the typed note kept.
  Dialogue->Reponse = mrNo;
  Appel1447('C', "#DOS", 1, 1);
  EXPECT_EQ(Texte("KEL$DOS_NOMETS"), "Siège");
  EXPECT_EQ(Texte("KEL$DOS_DATE"), DateToStr(Now()));
  EXPECT_NE(Texte("NOM_DECLARATION"), "tapé");
  EXPECT_EQ(Texte("KEL$DOS_NOTE"), "tapé");
  EXPECT_EQ(Texte("KEL$DOS_SIRETETS"), "12345678900012");
}

TEST_P(Declarations1447, NombresDePagesRetenus) {
  ASSERT_TRUE(Ouvert());
  EXPECT_EQ(LireNbPages1447("NB_PAGE_1447M2"), 0);
  Rev("INSERT INTO CET_PARAM (CET_LIMIT_VA) VALUES (FALSE)");
  EnregistrerNbPages1447('M', 3, 2);
  EnregistrerNbPages1447('C', 4, 0);
  EXPECT_EQ(LireNbPages1447("NB_PAGE_1447M2"), 3);
  EXPECT_EQ(LireNbPages1447("NB_PAGE_1447M4"), 2);
  EXPECT_EQ(LireNbPages1447("NB_PAGE_1447C3"), 4);
}

KEL_INSTANCIER_MAGASINS(Declarations1447);

}  // namespace
}  // namespace kel
