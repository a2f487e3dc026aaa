// What the gross VAT entry works on, on a SQLite dossier of exercise 2024: the month tabs inside, after and before
// the exercise; the opening return made once; the previous exercise's amounts due carried once; the carried
// totals and their gap to the opening balances of 4457; the options of a return and the receipts entered written
// on it, a missing return refused.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"
#include "vat/gross/SaisieTVABrute.h"

namespace kel {
namespace {

// Test fixture around a dossier with one VAT code, "N" at 20 %, tied to the collected account
// 445710. That tie lets the test of the opening balances go from a ledger entry to a code and its
// rate. The other helpers insert returns of a chosen year and kind and put the month tabs into one
// string.
class SaisieTVABrute : public TDossierOuvertTest {
protected:
  SaisieTVABrute() : TDossierOuvertTest(true) {
    Sql("DELETE FROM TVA");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_COLLECTEE) VALUES (\"N\", 20, \"445710\")");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableTVA()});
  }
  // Inserts a return and gives its CT_CODE, read as the highest code, so it holds while codes grow
  // with each insert. Groupe and Assujetti make the returns that the entry leaves out of its tabs.
  static int Declaration(int Annee, int Mois, bool Groupe = false, int Assujetti = 0) {
    Sql(Format("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (%d, %d, FALSE, %s, %d)",
               Annee, Mois, Groupe ? "TRUE" : "FALSE", Assujetti));
    return std::stoi(Lignes("SELECT MAX(CT_CODE) FROM CERFA_TVA").at(0));
  }
  // Joins the labels in the order received, each followed by a space, so the expected strings end
  // with a space and a wrong order fails as well.
  static std::string Onglets(int Annee, int Mois) {
    std::string s;
    for (const TMoisTVABrute& m : MoisSaisieTVABrute(Annee, Mois)) s += LibelleMoisTVABrute(m) + " ";
    return s;
  }
};

TEST_F(SaisieTVABrute, MoisMontres) {
  Declaration(2023, 12);
  for (int m = 1; m <= 3; ++m) Declaration(2024, m);
  // April is a group return and May has CT_ASSUJETTI 2: neither may give a tab, although both lie
  // inside the exercise.
  Declaration(2024, 4, true);
  Declaration(2024, 5, false, 2);
  Declaration(2025, 1);
  Declaration(2025, 2);
  EXPECT_EQ(Onglets(2024, 3), "01/2024 02/2024 03/2024 ");
  // Asked for a month after the exercise, the tabs are those of 2025, and the exercise's own
  // months go.
  EXPECT_EQ(Onglets(2025, 1), "01/2025 02/2025 ");
  // Asked for the month before the exercise, its tab is joined by the first month of 2024 and by
  // no later one.
  EXPECT_EQ(Onglets(2023, 12), "12/2023 01/2024 ");
  // The April return exists but is a group one, so the lookup answers 0 as if there were none.
  EXPECT_EQ(CodeCerfaTVABrute(2024, 4), 0);
}

TEST_F(SaisieTVABrute, DeclarationDOuvertureCreeeUneFois) {
  TTypeTVA regime = TTypeTVA::ttvaNull;
  // The dossier has no return yet. March is asked for, but the return created is that of January,
  // the exercise's first month.
  const int janvier = OuvrirReportTVABrute(2024, 3, regime);
  EXPECT_NE(janvier, 0);
  // Another month of the same exercise finds the same return, and the single row read next proves
  // that no second one was added.
  EXPECT_EQ(OuvrirReportTVABrute(2024, 2, regime), janvier);
  EXPECT_EQ(Lignes("SELECT CT_ANNEE & \"/\" & CT_MOIS FROM CERFA_TVA"), std::vector<std::string>{"2024/1"});
  // After the exercise's end, the carried rows hang on the month following it.
  const int suivant = OuvrirReportTVABrute(2025, 2, regime);
  EXPECT_EQ(Lignes(Format("SELECT CT_ANNEE & \"/\" & CT_MOIS FROM CERFA_TVA WHERE CT_CODE = %d", suivant)),
            std::vector<std::string>{"2025/1"});
}

TEST_F(SaisieTVABrute, DusDeLExercicePrecedentReportesUneFois) {
  // The row of November must stay behind: the amounts due at the end of the previous exercise are
  // those of its last month, December.
  const int novembre = Declaration(2023, 11), decembre = Declaration(2023, 12), janvier = Declaration(2024, 1);
  // A return exists for the month asked for too, so the test can tell that the rows go to January
  // and not there.
  Declaration(2024, 3);
  for (const auto& [code, ct, creance] : {std::tuple{1, novembre, 50}, std::tuple{2, decembre, 1200}, std::tuple{3, decembre, 600}})
    Sql(Format("INSERT INTO DUS_TVA (DUT_CODE, CT_CODE, TVA_CODE, DUT_OPERATION, DUT_CREANCE, DUT_REPORT_EX) VALUES (%d, %d, "
               "\"N\", \"A1\", %d, FALSE)",
               code, ct, creance));
  // Two rows are carried, the 1200 and the 600 of December. The 50 of November is not.
  EXPECT_EQ(ReporterDusExercicePrecedentTVA(2024, 3), 2);
  // The copies hang on the January return and have DUT_REPORT_EX set, which marks them as carried;
  // their sources had it FALSE.
  EXPECT_EQ(Lignes(Format("SELECT DUT_CREANCE & \"|\" & DUT_REPORT_EX FROM DUS_TVA WHERE CT_CODE = %d ORDER BY DUT_CODE", janvier)),
            (std::vector<std::string>{"1200.0|1", "600.0|1"}));
  // Running it again adds nothing, so the table keeps its 3 source rows and 2 copies.
  EXPECT_EQ(ReporterDusExercicePrecedentTVA(2024, 3), 0);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM DUS_TVA"), std::vector<std::string>{"5"});
}

TEST_F(SaisieTVABrute, TotauxDuReportEtEcart) {
  const int janvier = Declaration(2024, 1);
  // The amount due is 12000 + 600 - 600 = 12000 with VAT: the other amounts are added and the
  // customer advance deducted. At 20 % that is 10000 before VAT and 2000 of VAT.
  Sql(Format("INSERT INTO DUS_TVA (DUT_CODE, CT_CODE, TVA_CODE, DUT_OPERATION, DUT_CREANCE, DUT_AUTRES, DUT_AVANCE_CLT, "
             "DUT_REPORT_EX) VALUES (1, %d, \"N\", \"A1\", 12000, 600, 600, TRUE)",
             janvier));
  Sql(Format("INSERT INTO REGUL_TVA (RGT_CODE, CT_CODE, TVA_CODE, RGT_OPERATION, RGT_TYPE, RGT_LIB, RGT_MONTANT, RGT_TTC, "
             "RGT_REPORT_EX) VALUES (1, %d, \"N\", \"A1\", \"REGU\", \"L\", 500, 600, TRUE)",
             janvier));
  // A carried correction of another type than REGU. It counts in Reguls but not in Regularisations
  // or in the general total.
  Sql(Format("INSERT INTO REGUL_TVA (RGT_CODE, CT_CODE, TVA_CODE, RGT_OPERATION, RGT_TYPE, RGT_LIB, RGT_MONTANT, RGT_TTC, "
             "RGT_REPORT_EX) VALUES (2, %d, \"N\", \"A1\", \"AAE\", \"L\", 100, 120, TRUE)",
             janvier));
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"AN\", \"A nouveaux\", 0)");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 4)");
  // Both entries touch 445710 in the same month and differ by their journal: the opening balance
  // must come from AN, and the 999 posted in OD must be ignored.
  Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (1, \"AN\", 2024, 1)");
  Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (2, \"OD\", 2024, 1)");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV) VALUES "
      "(1, 1, 1, 1, \"445710\", 0, 2100)");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV) VALUES "
      "(2, 2, 1, 1, \"445710\", 0, 999)");
  const std::vector<TANouveauTVA> an = LireANouveauTVA(EncodeDate(2024, 1, 1));
  // Stops the test when the count is wrong, since an[0] is read just after.
  ASSERT_EQ(an.size(), 1u);
  EXPECT_EQ(an[0].CodeTVA, "N");
  // The base is worked back from the VAT on the account: 2100 / 0.20 = 10500. With the 999 of the
  // other journal it would be 15495.
  EXPECT_EQ(an[0].HT, Currency::DepuisEntier(10500));
  const TReportTVABrute r = TotaliserReportTVABrute(LireDusTVA(), LireRegulTVA(), janvier, EncodeDate(2024, 1, 1), an);
  EXPECT_EQ(r.DusHT, Currency::DepuisEntier(10000));
  EXPECT_EQ(r.Dus.TVA, Currency::DepuisEntier(2000));
  // Both types together, 500 + 100, while Regularisations takes the REGU row alone, whose VAT is
  // 100.
  EXPECT_EQ(r.Reguls.HT, Currency::DepuisEntier(600));
  EXPECT_EQ(r.Regularisations.TVA, Currency::DepuisEntier(100));
  // 10000 of amounts due + 500 of REGU corrections; the VAT is 2000 + 100 = 2100. Both match the
  // opening balance, so the gap is zero.
  EXPECT_EQ(r.GeneralHT, Currency::DepuisEntier(10500));
  EXPECT_EQ(r.GeneralTVA, Currency::DepuisEntier(2100));
  EXPECT_EQ(r.Ecart, Currency());
}

TEST_F(SaisieTVABrute, OptionsEtEncaissementsSaisis) {
  const int mars = Declaration(2024, 3);
  // A return whose option was not yet written reads as false.
  EXPECT_FALSE(OptionSaisieTVABrute(mars, TTypeTVAEncaissDecaiss::tedEncaissement));
  EcrireOptionSaisieTVABrute(mars, TTypeTVAEncaissDecaiss::tedEncaissement, true);
  EcrireOptionSaisieTVABrute(mars, TTypeTVAEncaissDecaiss::tedDecaissement, false);
  // True is stored as "O" and false leaves the column empty. The two sides have separate columns,
  // so one choice does not touch the other.
  EXPECT_EQ(Lignes(Format("SELECT CT_SAISIE_ENC, CT_SAISIE_DEC FROM CERFA_TVA WHERE CT_CODE = %d", mars)),
            std::vector<std::string>{"O|"});
  EcrireOptionSaisieTVABrute(mars, TTypeTVAEncaissDecaiss::tedEncaissement, false);
  EXPECT_FALSE(OptionSaisieTVABrute(mars, TTypeTVAEncaissDecaiss::tedEncaissement));

  // The three amounts are the base, the VAT and the intra-community VAT. They go to the purchase
  // columns, and the receipts column read with them stays empty.
  EnregistrerSaisieEncaissementsTVABrute(TTypeTVAEncaissDecaiss::tedDecaissement, 2024, 3,
                                         {Currency::DepuisEntier(1000), Currency::DepuisEntier(200), Currency::DepuisEntier(200)});
  EXPECT_EQ(Lignes(Format("SELECT CT_CUM_F_HT_DEC_SAISIE, CT_CUM_F_TVA_IC_DEC_SAISIE, CT_CUM_CA_HT_ENC_SAISIE "
                          "FROM CERFA_TVA WHERE CT_CODE = %d",
                          mars)),
            std::vector<std::string>{"1000|200|"});
  try {
    // April has no return. Even zero totals are refused, since there is no row to write them on.
    EnregistrerSaisieEncaissementsTVABrute(TTypeTVAEncaissDecaiss::tedEncaissement, 2024, 4, {});
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Une erreur est survenue, le cerfa n'a pas été retrouvé !");
  }
}

}  // namespace
}  // namespace kel
