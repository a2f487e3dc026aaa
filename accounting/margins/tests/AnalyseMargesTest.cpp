// The margin analysis on a small dossier (exercise 2024), on the stores of each program: the margin, rate and
// coefficient rules, the comparison dates from the revision date, the items' sums with their active accounts
// only, the work tables of both prints read back, the booklet's totals through the grouping engine (none
// installed, one installed), the duplicate check, typed codes kept as literals, and both prints read back from
// their PDF.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "accounting/margins/AnalyseMarges.h"
#include "accounting/margins/E_EditionMarges.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "platformlink/avancement/U_AvancementCompta.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/tests/OutilsEditionsQt.h"

namespace kel {
namespace {

using V = std::vector<std::string>;
// Expected values become Currency before the comparison, so the checks are exact at four decimals
// and need no tolerance.
Currency M(double Valeur) { return Currency::DepuisDouble(Valeur); }

TEST(AnalyseMarges, MargeTauxEtCoefficient) {
  struct TCas {
    double Ventes, Couts, Marge, Taux, Coeff;
  };
  // For 10000 of sales and 7500 of costs the margin is 2500, the rate 2500 / 10000 = 25 and the
  // coefficient 10000 / 7500 = 1.3333. Zero costs give a coefficient of 0 and zero sales a rate of
  // 0, so neither division meets a zero divisor.
  const TCas cas[] = {
      {10000, 0, 10000, 100, 0},
      {10000, 7500, 2500, 25, 1.3333},
      {0, 500, -500, 0, 0},
      {3, 1, 2, 66.6667, 3},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(std::to_string(c.Ventes) + " / " + std::to_string(c.Couts));
    EXPECT_EQ(TAnalyseMarges::CalculMarge(M(c.Ventes), M(c.Couts)), M(c.Marge));
    EXPECT_EQ(TAnalyseMarges::CalculPour(M(c.Ventes), M(c.Couts)), M(c.Taux));
    EXPECT_EQ(TAnalyseMarges::CalculCoeff(M(c.Ventes), M(c.Couts)), M(c.Coeff));
  }
  // Sales balances arrive with credits negative; the sign is turned so that a normal sale counts
  // as positive and a debit balance reduces sales.
  EXPECT_EQ(TAnalyseMarges::VerifSoldeVE(M(-1000)), M(1000));
  EXPECT_EQ(TAnalyseMarges::VerifSoldeVE(M(200)), M(-200));
}

// Stands in for the grouping engine: whatever is asked, it returns the same three groupings and
// records the request. "AUTRE" is there to be left out of the sales total, and the absence of a
// margin row tests the zero default.
class GenerationESTest : public IGenerationES {
public:
  std::vector<TRegroupementES> Executer(const std::string& Table, const std::vector<std::string>& Regroupements,
                                        const TPeriodes& Periodes, bool) override {
    // Records the table, the number of groupings, the end of the first period, and "-" when the
    // second period has no start date.
    Appels.push_back(Table + " " + std::to_string(Regroupements.size()) + " " + DateToStr(Periodes[0].Fin) + " " +
                     (Periodes[1].Deb == 0 ? "-" : "?"));
    return {{"CA", M(100), M(0)}, {"PROD_STOCKEE", M(20), M(0)}, {"AUTRE", M(5), M(0)}};
  }
  // Static because the factory hands each instance over to the analysis and the test keeps no
  // pointer to it. It outlives a test, so it must be cleared before calls are compared.
  static inline V Appels;
};

// Each test starts with fixed exercise dates and with empty accounts, balances, items and
// assignments, so it must create all the rows it expects.
class Marges : public TDossierOuvertMagasinTest {
protected:
  // The revision base opens with the revision application.
  Marges() : TDossierOuvertMagasinTest({aCompta, aORI}) {
    if (!Ouvert()) return;
    // The account codes inserted by these tests are six characters long, in line with this
    // setting.
    Parametre("PAR_LONG_CPT", Variant(int32_t(6)));
    Parametre("PAR_REV_DATE", Variant(VarDate{EncodeDate(2024, 12, 31)}));
    Parametre("PAR_DEB_EX1", Variant(VarDate{EncodeDate(2023, 1, 1)}));
    Parametre("PAR_FIN_EX1", Variant(VarDate{EncodeDate(2023, 12, 31)}));
    Parametre("PAR_DEB_EX2", Variant(VarDate{EncodeDate(2022, 1, 1)}));
    Parametre("PAR_FIN_EX2", Variant(VarDate{EncodeDate(2022, 12, 31)}));
    DataModuleBDDCompta().ResultatAJour = false;
    for (const char* t : {"DELETE FROM COMPTE", "DELETE FROM BALANCE"}) KELBdd::ExecuterSQL("DB_D_COMPTA", t);
    for (const char* t : {"DELETE FROM MARGE_ANALYSE", "DELETE FROM POSTE_ANALYSE"}) KELBdd::ExecuterSQL("DB_D_REVISION", t);
  }
  // The factory outlives the fixture. Left installed, it would give later tests non-zero
  // accounting totals where they expect none.
  ~Marges() override { DefinirFabriqueGenerationES({}); }
  // Writes through the module's own table object, so code reading that object sees the new value.
  // Edit must come before the assignment, and Post stores it.
  static void Parametre(const std::string& Champ, const Variant& Valeur) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName(Champ).SetValue(Valeur);
    t.Post();
  }
  // Turns a text into a quoted SQL literal, which lets an item code such as P'2 go through the
  // inserts below.
  static std::string L(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }
  // Creates the account and its balance together. Deb and Cre are pasted unquoted, so they must be
  // valid SQL numbers.
  static void Compte(const std::string& Code, const char* Deb, const char* Cre) {
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT) VALUES (" + L(Code) +
                                           ", " + L("Lib " + Code) + ", 'G', FALSE, 'N')");
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, BAL_DEB_N, BAL_CRE_N) VALUES (%s, 'G', "
                                              "%s, %s)",
                                              L(Code).c_str(), Deb, Cre));
  }
  // Inserts the link directly, without checking that the item or the account exists; the tests use
  // this to link an account missing from the chart.
  static void Affecter(const std::string& Poste, const std::string& Categ, const std::string& Compte, bool Actif = true) {
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO MARGE_ANALYSE (MARGE_ACT, MARGE_CAT, CPT_CODE, POSTE_CODE) VALUES (" +
                                             std::string(Actif ? "TRUE" : "FALSE") + ", " + L(Categ) + ", " + L(Compte) +
                                             ", " + L(Poste) + ")");
  }
  // Reads a work table back from the temporary base, one string per row with the fields joined by
  // "|".
  static V Lignes(const std::string& Requete) { return LignesRequete(Requete, "DB_TEMP"); }
};

TEST_P(Marges, DatesDeComparaison) {
  TDateTime n1 = 0, n2 = 0;
  TAnalyseMarges::DatesComparaison(n1, n2);
  EXPECT_EQ(DateToStr(n1) + " " + DateToStr(n2), "31/12/2023 31/12/2022");
  // Only the revision date changes here while the exercise ends stay at 31 December, so the
  // results must come from the revision date: the same day one and two years earlier. 29/02/2024
  // falls back to 28/02 because neither 2023 nor 2022 has a 29 February.
  for (const auto& [revision, attendu] : {std::pair{EncodeDate(2024, 3, 31), "31/03/2023 31/03/2022"},
                                          {EncodeDate(2024, 2, 29), "28/02/2023 28/02/2022"},
                                          {EncodeDate(2024, 6, 15), "15/06/2023 15/06/2022"}}) {
    Parametre("PAR_REV_DATE", Variant(VarDate{revision}));
    TAnalyseMarges::DatesComparaison(n1, n2);
    EXPECT_EQ(DateToStr(n1) + " " + DateToStr(n2), attendu);
  }
}

TEST_P(Marges, PostesEtEditions) {
  Compte("706000", "0", "10000");
  Compte("707000", "0", "400");
  Compte("607000", "7500", "0");
  Compte("708000", "200", "0");  // a sale on the debit side
  // Typed in lower case and read back below as "P1": the code is put in upper case when the item
  // is added.
  TAnalyseMarges::AjouterPoste("p1", "Négoce");
  TAnalyseMarges::AjouterPoste("P'2", "Inactif");
  TAnalyseMarges::AjouterPoste("P3", "Ventes seules");
  Affecter("P1", "VE", "706000");
  Affecter("P1", "CA", "607000");
  Affecter("P1", "VE", "707000", false);
  Affecter("P'2", "VE", "706000", false);
  Affecter("P3", "VE", "708000");
  Affecter("P3", "VE", "709999");  // not in the chart: 0
  TAnalyseMarges analyse;
  // Comes after the accounts are inserted and before any amount is read, since the amounts below
  // rest on this balance file.
  analyse.CreerFichierBalance();
  EXPECT_EQ(analyse.MontantCompte("706000", "VE", 0), M(10000));
  EXPECT_EQ(analyse.MontantCompte("607000", "CA", 0), M(7500));
  // The 200 on the debit side is a negative sale, hence -200; the category passed in decides the
  // sign.
  EXPECT_EQ(analyse.MontantCompte("708000", "VE", 0), M(-200));
  const TSommesPoste p1 = analyse.SommesPoste("P1");
  EXPECT_TRUE(p1.Imprimable);
  EXPECT_EQ(p1.Ventes[0], M(10000));  // the inactive 707000 is not summed
  EXPECT_EQ(p1.Couts[0], M(7500));
  EXPECT_FALSE(analyse.SommesPoste("P'2").Imprimable);

  // The bounds need not be existing items. P'2 is left out because its only account is inactive,
  // not because of the range.
  ASSERT_TRUE(analyse.PreparerEditionPostes("P", "P9"));
  // P1 gives 10000 - 7500 = 2500 and a rate of 25. P3 has sales of -200 and no costs, so its
  // margin is -200 and its rate -200 / -200 = 100. No balance was entered for the previous year,
  // so that rate is 0.
  EXPECT_EQ(Lignes("SELECT TMP_POSTE_CODE, TMP_POSTE_LIB, TMP_CA, TMP_MARGE, TMP_POUR_N, TMP_POUR_N_1 FROM TMP_MARGE ORDER BY ID"),
            (V{"P1|Négoce|10000|2500|25|0", "P3|Ventes seules|-200|-200|100|0"}));
  // No grouping engine installed: the accounting totals are 0.
  EXPECT_EQ(analyse.FTotalComptaCA, Currency());
  EXPECT_EQ(analyse.FTotalComptaMarge, Currency());

  ASSERT_TRUE(analyse.PreparerEditionDetail("P", "P9"));
  // Sales accounts come before purchase accounts within an item. An account missing from the chart
  // keeps its row, with an empty label and 0, while the inactive 707000 has none.
  EXPECT_EQ(Lignes("SELECT TMP_POSTE_CODE, TMP_MARGE_CAT, CPT_CODE, CPT_LIB, TMP_MT_N FROM TMP_MARGE_DET ORDER BY ID"),
            (V{"P1|VE|706000|Lib 706000|10000", "P1|CA|607000|Lib 607000|7500", "P3|VE|708000|Lib 708000|-200",
               "P3|VE|709999||0"}));
  // The quoted item alone: it has no active account, so neither print has a row.
  EXPECT_FALSE(analyse.PreparerEditionPostes("P'2", "P'2"));
  EXPECT_FALSE(analyse.PreparerEditionDetail("P'2", "P'2"));
  // The rows of the earlier successful run are gone too, so a preparation that finds nothing
  // leaves no old figures to print.
  EXPECT_TRUE(Lignes("SELECT TMP_POSTE_CODE FROM TMP_MARGE").empty());

  // A grouping engine installed: the sales groupings summed, no "PRODUCTION_MARGE" row gives 0.
  GenerationESTest::Appels.clear();
  DefinirFabriqueGenerationES([] { return std::make_unique<GenerationESTest>(); });
  ASSERT_TRUE(analyse.PreparerEditionPostes("P1", "P1"));
  // 100 for "CA" plus 20 for "PROD_STOCKEE"; the 5 of "AUTRE" is not counted.
  EXPECT_EQ(analyse.FTotalComptaCA, M(120));
  EXPECT_EQ(analyse.FTotalComptaMarge, Currency());
  // A single request is made for the whole preparation, with four groupings, a first period ending
  // on the revision date and no second period.
  EXPECT_EQ(GenerationESTest::Appels, V{"TMP_REG_MARGE 4 31/12/2024 -"});

  // Deleting an item deletes its accounts.
  TAnalyseMarges::SupprimerPoste("P1");
  EXPECT_TRUE(LignesRequete("SELECT CPT_CODE FROM MARGE_ANALYSE WHERE POSTE_CODE = 'P1'", "DB_D_REVISION").empty());
  // A code that is too long is refused by an exception and not cut short, which could have made it
  // collide with another item.
  EXPECT_THROW(TAnalyseMarges::AjouterPoste("TROPLONG", "x"), EGestion);
}

// Both prints read back: by item the rates of the three years and the print's totals against the accounting's;
// in detail the accounts by category, their totals and the item's margin, rate and coefficient.
TEST_P(Marges, EditionsParPosteEtDetail) {
  Compte("706000", "0", "10000");
  Compte("607000", "7500", "0");
  TAnalyseMarges::AjouterPoste("P1", "Négoce");
  Affecter("P1", "VE", "706000");
  Affecter("P1", "CA", "607000");
  TAnalyseMarges analyse;
  analyse.CreerFichierBalance();
  DefinirFabriqueGenerationES([] { return std::make_unique<GenerationESTest>(); });
  TFormEditionMargePoste postes(analyse);
  TFormEditionMargeDetail detail(analyse);
  // Nothing has been prepared yet, so the launch must report that there is nothing to print.
  EXPECT_FALSE(detail.LancerEdition());
  ASSERT_TRUE(analyse.PreparerEditionPostes("P1", "P1"));
  EXPECT_TRUE(postes.LancerEdition());
  // Exports a report and folds each run of ordinary or non-breaking spaces (bytes C2 A0 in UTF-8)
  // into one space. Without this, thousands separators and column gaps would defeat the plain text
  // searches below.
  auto texte = [this](TQuickRep& Rapport) {
    const std::string pdf = Chemin("marges.pdf");
    ExporterQuickRepPDF(Rapport, pdf);
    return std::regex_replace(test::TextePDF(pdf), std::regex("(\\xC2\\xA0| )+"), " ");
  };
  std::string t = texte(postes.QuickRepMargePoste());
  EXPECT_NE(t.find("Edition des marges par poste"), std::string::npos) << t;
  EXPECT_NE(t.find("P1 Négoce 10 000,00 2 500,00 25,00 0,00 0,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Total édition 10 000,00 2 500,00"), std::string::npos);
  EXPECT_NE(t.find("Total comptabilité 120,00 0,00"), std::string::npos);
  // The print's totals less the accounting's: 10000 - 120 = 9880 for sales and 2500 - 0 = 2500 for
  // the margin.
  EXPECT_NE(t.find("Différence 9 880,00 2 500,00"), std::string::npos);

  ASSERT_TRUE(analyse.PreparerEditionDetail("P1", "P1"));
  EXPECT_TRUE(detail.LancerEdition());
  t = texte(detail.QuickRepMargeDetail());
  // Each text is searched for after the start of the previous match, so the loop checks order as
  // well as presence. This ties each "Total" line to its own category, since the two carry
  // different amounts.
  size_t position = 0;
  for (const char* l : {"P1 Négoce 31/12/2024 31/12/2023 31/12/2022", "N° Compte Ventes / Production", "706000 Lib 706000 10 000,00",
                        "Total 10 000,00 0,00 0,00", "N° Compte Coût d'achat / Production", "607000 Lib 607000 7 500,00",
                        "Total 7 500,00 0,00 0,00", "Marge 2 500,00", "Pourcentage 25,00", "Coefficient 1,33"}) {
    const size_t trouve = t.find(l, position);
    ASSERT_NE(trouve, std::string::npos) << l << "\n" << t;
    position = trouve + 1;
  }
}

TEST_P(Marges, ControleDesDoublons) {
  TAnalyseMarges::AjouterPoste("P1", "Négoce");
  Affecter("P1", "VE", "706000");
  const std::vector<TCompteMarge> comptes = TAnalyseMarges::ComptesActifs("P1");
  // Stops the test here on a wrong count, because comptes[0] is read below.
  ASSERT_EQ(comptes.size(), 1u);
  EXPECT_TRUE(TAnalyseMarges::CompteDejaAffecte("706000", "VE", "P1"));
  // The row being changed is not its own duplicate; another category or item is no duplicate.
  EXPECT_FALSE(TAnalyseMarges::CompteDejaAffecte("706000", "VE", "P1", comptes[0].Code));
  EXPECT_FALSE(TAnalyseMarges::CompteDejaAffecte("706000", "CA", "P1"));
  EXPECT_FALSE(TAnalyseMarges::CompteDejaAffecte("706000", "VE", "P2"));
  // The quotes belong to the code being looked up. Read as SQL, the condition would match the
  // existing row and the answer would be true.
  EXPECT_FALSE(TAnalyseMarges::CompteDejaAffecte("706000' OR 'a'='a", "VE", "P1"));
}

KEL_INSTANCIER_MAGASINS(Marges);

}  // namespace
}  // namespace kel
