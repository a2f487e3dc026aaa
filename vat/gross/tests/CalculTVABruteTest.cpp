// The gross and deductible VAT of stored returns on a SQLite dossier: the returns of a range, the receivables due
// and corrections carried from the exercise start or of the exercise, split at the code's rate, the carried "REGU"
// left out while a current one counts, the turnover in one line or two, and what remains to declare.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "vat/gross/CalculTVABrute.h"

namespace kel {
namespace {

class CalculTVABrute : public TDossierOuvertTest {
protected:
  CalculTVABrute() : TDossierOuvertTest(true) {
    Sql("DELETE FROM TVA");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX) VALUES (\"N\", 20)");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX) VALUES (\"R\", 10)");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableTVA()});
  }
  static int Declaration(int Annee, int Mois, const std::string& Colonnes = "", const std::string& Valeurs = "",
                         bool Acompte = false) {
    Sql(Format("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI%s) VALUES (%d, %d, %s, FALSE, 0%s)",
               Colonnes, Annee, Mois, Acompte ? "TRUE" : "FALSE", Valeurs));
    return std::stoi(Lignes("SELECT MAX(CT_CODE) FROM CERFA_TVA").at(0));
  }
  static void Du(int CtCode, bool Report, const char* Code, double Creance, double Avance, double Autres = 0) {
    Sql(Format("INSERT INTO DUS_TVA (CT_CODE, TVA_CODE, DUT_OPERATION, DUT_CREANCE, DUT_CREANCE_DOUT, DUT_EFFET_A_REC, "
               "DUT_ESC_NON_ECH, DUT_AUTRES, DUT_AVANCE_CLT, DUT_REPORT_EX) VALUES (%d, \"%s\", \"A1\", %.2f, 0, 0, 0, %.2f, "
               "%.2f, %s)",
               CtCode, Code, Creance, Autres, Avance, Report ? "TRUE" : "FALSE"));
  }
  static void Correction(int CtCode, bool Report, const char* Type, double HT, double TTC) {
    Sql(Format("INSERT INTO REGUL_TVA (CT_CODE, TVA_CODE, RGT_OPERATION, RGT_MONTANT, RGT_TTC, RGT_LIB, RGT_TYPE, RGT_REPORT_EX) "
               "VALUES (%d, \"N\", \"A1\", %.2f, %.2f, \"Correction\", %s, %s)",
               CtCode, HT, TTC, Type == nullptr ? "NULL" : Format("\"%s\"", Type), Report ? "TRUE" : "FALSE"));
  }
  static std::string Texte(const TMontantsTVABrute& M) {
    return Format("%.2f|%.2f|%.2f", M.TTC.EnDouble(), M.HT.EnDouble(), M.TVA.EnDouble());
  }
};

TEST_F(CalculTVABrute, BlocsDeLaDeclaration) {
  // The previous exercise's December carries amounts outside this exercise: never counted.
  Du(Declaration(2023, 12), true, "N", 5000, 0);
  const int janvier = Declaration(2024, 1), fevrier = Declaration(2024, 2);
  // Carried: 1 200 less 200 of advances; an "AAE" correction counted, a "REGU" one left out, one without type counted.
  Du(janvier, true, "N", 1200, 200);
  Correction(janvier, true, "AAE", 100, 120);
  Correction(janvier, true, "REGU", 1000, 1200);
  Correction(janvier, true, nullptr, 10, 12);
  // Of the exercise: a "REGU" counts in the cumulative corrections.
  Correction(fevrier, false, "REGU", 500, 600);
  const int mars = Declaration(2024, 3,
                               ", CT_CUM_CA_HT, CT_CUM_CA_TVA, CT_CUM_CA_HT_ENC, CT_CUM_CA_TVA_ENC, CT_CUM_CA_HT_ENC_SAISIE, "
                               "CT_CUM_CA_TVA_ENC_SAISIE, CT_DEJA_DECL_HT, CT_DEJA_DECL_TVA, CT_CUM_F_HT, CT_CUM_F_TVA, "
                               "CT_CUM_F_HT_DEC, CT_CUM_F_TVA_DEC, CT_CUM_F_HT_DEC_SAISIE, CT_CUM_F_TVA_DEC_SAISIE, "
                               "CT_DEJA_DECL_HT_DEC, CT_DEJA_DECL_TVA_DEC, CT_SAISIE_ENC, CT_SAISIE_DEC",
                               ", 10000, 2000, 1000, 200, 700, 140, 9000, 1800, 400, 80, 100, 20, 60, 12, 300, 60, \"N\", NULL");
  Du(mars, false, "N", 1200, 0);
  Du(mars, false, "R", 0, 0, 110);
  Declaration(2024, 3, "", "", true);  // an instalment
  Declaration(2024, 4);

  const std::vector<TDeclarationTVABrute> declarations = LireDeclarationsTVABrute(2024, 1, 2024, 3);
  ASSERT_EQ(declarations.size(), 3u);
  EXPECT_EQ(declarations[2].CtCode, mars);
  TCalculTVABrute c = CalculerTVABrute(declarations[2]);
  ASSERT_EQ(c.DusReport.size(), 1u);
  EXPECT_EQ(c.DusReport[0].Solde(), Currency::DepuisEntier(1000));
  EXPECT_EQ(c.CorrectionsReport.size(), 2u);
  EXPECT_EQ(c.Corrections.size(), 1u);
  // Carried receivables split at 20 %, the correction's VAT on its pre-tax amount.
  EXPECT_EQ(Texte(c.ReportDus), "1000.00|833.33|166.67");
  EXPECT_EQ(Texte(c.ReportCorrections), "132.00|110.00|22.00");
  EXPECT_EQ(Texte(c.ChiffreAffaires), "13200.00|11000.00|2200.00");
  EXPECT_EQ(Texte(c.ChiffreAffairesDebits), "0.00|0.00|0.00");
  // 1 200 at 20 % and 110 at 10 %.
  EXPECT_EQ(Texte(c.DusClients), "1310.00|1100.00|210.00");
  EXPECT_EQ(Texte(c.CumulCorrections), "600.00|500.00|100.00");
  EXPECT_EQ(Texte(c.Total), "13622.00|11343.33|2278.67");
  EXPECT_EQ(Texte(c.DejaDeclare), "10800.00|9000.00|1800.00");
  EXPECT_EQ(Texte(c.ADeclarer), "2822.00|2343.33|478.67");
  EXPECT_EQ(Texte(c.Fournisseurs), "600.00|500.00|100.00");
  EXPECT_EQ(Texte(c.TotalDeductible), "600.00|500.00|100.00");
  EXPECT_EQ(Texte(c.ADeclarerDeductible), "240.00|200.00|40.00");

  // Receipts and payments entered apart: two lines each, the entered parts only.
  c.Declaration.SaisieEnc = c.Declaration.SaisieDec = true;
  TotaliserTVABrute(c);
  EXPECT_EQ(Texte(c.ChiffreAffaires), "0.00|0.00|0.00");
  EXPECT_EQ(Texte(c.ChiffreAffairesDebits), "12000.00|10000.00|2000.00");
  EXPECT_EQ(Texte(c.ChiffreAffairesEncaissements), "840.00|700.00|140.00");
  EXPECT_EQ(Texte(c.FournisseursDebits), "480.00|400.00|80.00");
  EXPECT_EQ(Texte(c.FournisseursEncaissements), "72.00|60.00|12.00");
  EXPECT_EQ(Texte(c.TotalDeductible), "552.00|460.00|92.00");

  // January alone: the carried amounts of its own month, nothing of the later ones.
  const TCalculTVABrute j = CalculerTVABrute(declarations[0]);
  EXPECT_EQ(Texte(j.ReportDus), "1000.00|833.33|166.67");
  EXPECT_TRUE(j.Corrections.empty());
  EXPECT_TRUE(LireDeclarationsTVABrute(2024, 5, 2024, 12).empty());
}

}  // namespace
}  // namespace kel
