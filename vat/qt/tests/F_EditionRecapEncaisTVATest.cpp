// The recaps of cash-basis VAT on a SQLite dossier, read back by pdftotext: the rows of the month's returns, then
// one total row per VAT code and rate, closed by the rows' totals; another month's return and the other side stay
// out; a month without rows has nothing to print.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "vat/qt/F_EditionRecapEncaisTVA.h"
#include "vat/cashbasis/TVAEncaissements.h"

namespace kel {
namespace {

// Declaration creates a return and gives back its key, Rang attaches cash-basis rows to that key,
// and the forms then pick rows by year, month and side.
class EditionRecapEncaisTVA : public TDossierOuvertTest {
protected:
  EditionRecapEncaisTVA() : TDossierOuvertTest(true) {}
  ~EditionRecapEncaisTVA() override { test::RetirerFenetresQt(); }
  // The year is fixed at 2024, so a form must have AnneeDecl at 2024 to find these returns.
  static int32_t Declaration(int Mois) {
    return KELBdd::ExecuterSQLInsert("DB_D_COMPTA",
                                     Format("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) "
                                            "VALUES (2024, %d, FALSE, FALSE, 0)",
                                            Mois),
                                     true);
  }
  // Only the tax-inclusive amount is given; the pre-tax amounts the tests expect follow from the
  // rate, such as 120 at 20 % giving 100. Taux is a percentage, not a fraction.
  static void Rang(TTypeTVAEncaissDecaiss Cote, int32_t CtCode, const char* Operation, const char* Code, double Taux,
                   double TTC) {
    TLigneEncDecTVA l;
    l.CtCode = CtCode;
    l.Operation = Operation;
    l.CodeTVA = Code;
    l.Taux = Currency::DepuisDouble(Taux);
    l.MtTTC = Currency::DepuisDouble(TTC);
    AjouterLigneEncDec(Cote, l);
  }
};

TEST_F(EditionRecapEncaisTVA, LignesPuisTotauxParCode) {
  const int32_t mars = Declaration(3), avril = Declaration(4);
  // The N rows are separated by an R row, so the totals by code must gather rows that are not
  // adjacent.
  Rang(TTypeTVAEncaissDecaiss::tedEncaissement, mars, "A1", "N", 20, 120);
  Rang(TTypeTVAEncaissDecaiss::tedEncaissement, mars, "A1", "R", 10, 110);
  Rang(TTypeTVAEncaissDecaiss::tedEncaissement, mars, "A1", "N", 20, 240);
  // 999 and 777 appear in no expected amount of the March receipts, so finding either in that
  // print would reveal a row from the wrong month or side.
  Rang(TTypeTVAEncaissDecaiss::tedEncaissement, avril, "A1", "N", 20, 999);
  Rang(TTypeTVAEncaissDecaiss::tedDecaissement, mars, "20", "N", 20, 777);

  TFormEditionRecapEncaisTVA f;
  // The period is set before AfficherFeuille, which selects by it and returns whether there is
  // anything to print.
  f.AnneeDecl = 2024;
  f.MoisDecl = 3;
  ASSERT_TRUE(f.AfficherFeuille());
  const std::string pdf = Chemin("recap.pdf");
  ExporterQuickRepPDF(f.Rapport(), pdf);
  const std::vector<std::string> pages = test::PagesMotsPDF(pdf);
  ASSERT_EQ(pages.size(), 1u);
  const std::string& p = pages[0];
  EXPECT_NE(p.find("Déclarations jusqu'à fin Mars 2024\n"
                   "Récapitulation des encaissements (chiffre d'affaire) des déclarations de TVA\n"),
            std::string::npos)
      << p;
  // The three rows come in insertion order, then the totals: N gives 120 + 240 = 360 and 100 + 200
  // = 300, R stays at 110 and 100, and the last row adds them to 470 and 400.
  EXPECT_NE(p.find("N 20,00 120,00 100,00\nA1 - Ventes, prestations de services R 10,00 110,00 100,00\n"
                   "A1 - Ventes, prestations de services N 20,00 240,00 200,00\nN 20,00 360,00 300,00\n"
                   "R 10,00 110,00 100,00\nTotaux 470,00 400,00\n"),
            std::string::npos)
      << p;
  EXPECT_EQ(p.find("999"), std::string::npos);
  EXPECT_EQ(p.find("777"), std::string::npos);

  TFormEditionRecapDecaisTVA d;
  d.AnneeDecl = 2024;
  // April does have a receipts row, the 999 one, so a false result here also shows that the
  // payments form ignores the other side.
  d.MoisDecl = 4;
  EXPECT_FALSE(d.AfficherFeuille());
  // The same form is asked again after its empty month, so a failed selection must not prevent a
  // later one.
  d.MoisDecl = 3;
  ASSERT_TRUE(d.AfficherFeuille());
  ExporterQuickRepPDF(d.Rapport(), pdf);
  const std::string paiements = test::PagesMotsPDF(pdf).at(0);
  EXPECT_NE(paiements.find("Récapitulation des encaissements (fournisseurs) des déclarations de TVA"), std::string::npos);
  // 777 / 1.20 = 647.50, the pre-tax amount of the single payments row.
  EXPECT_NE(paiements.find("Totaux 777,00 647,50"), std::string::npos) << paiements;
}

}  // namespace
}  // namespace kel
