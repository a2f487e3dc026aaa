// The corporate-tax computation print read back from its PDF (pdftotext) on a dossier of 2024: the lines of the
// scale from 2022 (the normal rate at 25 only), a negative result printed 0, an allowance above the total leaving
// no contribution, the result of form 2058-A taken from its stored value while the turnover still comes from
// "CA", a missing grouping refused, no computation row; the captions of every scale and the one-third rate as a
// table; the registered edition of the 2033-B run whole.
#include <gtest/gtest.h>

#include "dossier/tests/DialogueReponsesTest.h"
#include "foundation/log/EGestion.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "yearend/corporatetax/qt/E_EditionISCalcul_IS.h"
#include "yearend/corporatetax/tests/DossierISTest.h"

namespace kel {
namespace {

TEST(EditionISCalcul_ISRegles, LibellesEtTaux) {
  const struct {
    TBaremeCalculIS Bareme;
    const char *Ligne3, *Ligne4;
  } cas[] = {{TBaremeCalculIS::tbc2016, "Taux normal 33.33", ""},        {TBaremeCalculIS::tbc2017, "Taux normal 33.33", "Taux normal 28"},
             {TBaremeCalculIS::tbc2018, "Taux normal 33.33", "Taux normal 28"}, {TBaremeCalculIS::tbc2019, "Taux normal 31", "Taux normal 28"},
             {TBaremeCalculIS::tbc2020, "", "Taux normal 28"},                  {TBaremeCalculIS::tbc2021, "", "Taux normal 26.5"},
             {TBaremeCalculIS::tbcAPartir2022, "", "Taux normal 25"}};
  for (const auto& c : cas) {
    EXPECT_EQ(LibelleTauxNormalEditionIS(c.Bareme, 3), c.Ligne3) << static_cast<int>(c.Bareme);
    EXPECT_EQ(LibelleTauxNormalEditionIS(c.Bareme, 4), c.Ligne4) << static_cast<int>(c.Bareme);
  }
  EXPECT_EQ(TauxEditionIS(33.3333, true), "33 1/3");
  EXPECT_EQ(TauxEditionIS(31, true), "31");
  EXPECT_EQ(TauxEditionIS(33.3333, false), FloatToStr(33.3333));
}

class EditionISCalcul_IS : public TDossierISTest {
protected:
  void SetUp() override {
    TDossierISTest::SetUp();
    if (!Ouvert()) return;
    Reponses = test::RepondreAuxQuestions(mrOk);
    Revision(EncodeDate(2024, 12, 31));
    Sql("DELETE FROM CALCUL_IMPOT", "DB_D_REVISION");
    Sql("DELETE FROM EXTRA_COMPTABLE WHERE EC_CODE = 'BIC_2058A_RF_XNXO'");
    Regroupement("CA", "1250000");
    Regroupement("RS_RESULTAT_FISCAL", "80000");
  }
  ~EditionISCalcul_IS() override { KelMessageDlg::DefinirDialogue(nullptr); }
  static void Ligne(const std::string& Abattement) {
    Sql("INSERT INTO CALCUL_IMPOT (CALC_TAUX2, CALC_BASE2, CALC_TAUX3, CALC_BASE3, CALC_TAUX4, CALC_BASE4, CALC_TAUX, CALC_ABAT) "
        "VALUES (15, 42500, 33.3333, 0, 25, 100000, 3.3, " + Abattement + ")",
        "DB_D_REVISION");
  }
  std::string TexteRapport(TQuickRep& R) {
    const std::string pdf = Chemin("calcul_is.pdf");
    ExporterQuickRepPDF(R, pdf);
    return test::TextePDF(pdf);
  }
  static bool Dans(const std::string& Texte, const std::string& Mot) { return Texte.find(Mot) != std::string::npos; }
  std::shared_ptr<test::TDialogueReponses> Reponses;
};

TEST_P(EditionISCalcul_IS, Edition2058A) {
  ASSERT_TRUE(Ouvert());
  TFormEditionISCalcul_IS f;
  EXPECT_FALSE(f.LancerEditionISCalcul_IS(diPrevu));
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Il n'y a aucune donnée à imprimer pour cette sélection."});
  Ligne("763000");
  // The result grouping missing.
  EXPECT_THROW(f.LancerEditionISCalcul_IS(diNeant), EGestion);
  Regroupement("RESULTAT_FISCAL", "-5000");
  ASSERT_TRUE(f.LancerEditionISCalcul_IS(diNeant));
  std::string t = TexteRapport(f.Rapport());
  EXPECT_TRUE(Dans(t, "Edition du calcul de l'IS")) << t;
  EXPECT_TRUE(Dans(t, "Taux normal 25")) << t;
  EXPECT_FALSE(Dans(t, "Taux normal 33.33")) << t;
  EXPECT_FALSE(Dans(t, "Taux normal 31")) << t;
  // 42,500 × 15 % + 100,000 × 25 %; the allowance above it.
  EXPECT_EQ(f.Edition().Resultat, Currency());
  EXPECT_EQ(f.Edition().Total, Currency::DepuisEntier(31375));
  EXPECT_TRUE(Dans(t, "31 375")) << t;
  EXPECT_TRUE(Dans(t, "1 250 000")) << t;
  EXPECT_EQ(f.Edition().ImpotApresAbattement, Currency());
  EXPECT_EQ(f.Edition().Contribution, Currency());
  // The stored result of the form wins; the turnover is still read.
  Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V0) VALUES ('BIC_2058A_RF_XNXO', 0, 142500)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
  Sql("UPDATE CALCUL_IMPOT SET CALC_ABAT = 1000", "DB_D_REVISION");
  ASSERT_TRUE(f.LancerEditionISCalcul_IS(diNeant));
  t = TexteRapport(f.Rapport());
  EXPECT_TRUE(Dans(t, "142 500")) << t;
  EXPECT_TRUE(Dans(t, "1 250 000")) << t;
  // (31,375 - 1,000) × 3.3 % = 1,002.375.
  EXPECT_EQ(f.Edition().Contribution, Currency::DepuisEntier(1002));
}

TEST_P(EditionISCalcul_IS, EditionEnregistree2033B) {
  ASSERT_TRUE(Ouvert());
  Ligne("0");
  TIQRISCalcul_IS e(TEtatCalculIS::eics2033B);
  EXPECT_EQ(e.ClassName(), "TIQRISCalcul_IS_2033B");
  e.Preparer();
  e.Executer();
  ASSERT_GE(e.NbPagesEdition(), 1);
  const std::string t = TexteRapport(e.Fiche()->Rapport());
  EXPECT_TRUE(Dans(t, "80 000")) << t;
  EXPECT_TRUE(Dans(t, "Résultat fiscal")) << t;
  e.Liberer();
}

KEL_INSTANCIER_MAGASINS(EditionISCalcul_IS);

}  // namespace
}  // namespace kel
