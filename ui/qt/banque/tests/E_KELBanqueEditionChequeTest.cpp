// The cheque list exported to PDF and read back by pdftotext: a book of 25 from 1001 prints every number, the
// absent ones "Manquant" with "__________" for their date, the account's bank label and the total.
#include <gtest/gtest.h>

#include <string>

#include "accounting/bank/ListeCheques.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/banque/E_KELBanqueEditionCheque.h"
#include "ui/qt/tests/OutilsEditionsQt.h"

namespace kel {
namespace {

// Checks the printed cheque list end to end: three hand-made cheques and one book pass through
// ListeCheques, the result feeds the report form, and the text of its PDF is searched. The bank
// row inserted first supplies the label printed beside the account, so it must exist before
// Construire runs.
class EditionCheques : public TDossierOuvertTest {};

TEST_F(EditionCheques, CarnetAvecManquants) {
  // A failed ASSERT_ returns before the closing DELETE, so the row is also cleared here to let the
  // insert succeed.
  Sql("DELETE FROM BANQUE WHERE BQE_CODE = 78", "DB_C_COMMUN");
  Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB, BQE_ETAB, BQE_GUICHET, BQE_CPT) VALUES (78, \"1\", \"D1\", \"Banque "
      "Cheques\", \"30003\", \"01234\", \"00012345678\")",
      "DB_C_COMMUN");
  const TReglageCheque r{"CHQ", 5, 4};
  std::vector<TLigneCheque> lignes;
  for (int n : {1001, 1002, 1010}) {
    TLigneCheque l;
    l.Libelle = "CHQ " + std::to_string(n);
    l.Numero = n;
    l.Date = EncodeDate(2024, 3, 5);
    l.Depense = Currency::DepuisEntier(100);
    l.Nature = "Fournisseurs";
    lignes.push_back(l);
  }
  TFormKELBanqueEditionCheque e;
  // The book runs from 1001 to 1025, and the three cheques at 100 give the total 300,00.
  ASSERT_TRUE(e.Construire("30003", "01234", "00012345678", ListeCheques(lignes, {{25, 1001}}, r)));
  const std::string pdf = Chemin("cheques.pdf");
  ExporterQuickRepPDF(e.Rapport(), pdf);
  const std::string t = test::TextePDF(pdf);
  for (const char* mot : {"Liste des chèques établis et/ou manquants", "Compte bancaire Banque Cheques - 30003 01234 00012345678", "1001",
                          "1025", "CHQ 1010", "Fournisseurs", "05/03/2024", "Total", "300,00"})
    EXPECT_NE(t.find(mot), std::string::npos) << mot << "\n" << t;
  size_t manquants = 0, blancs = 0;
  // The search is case-sensitive, so "manquants" in the title is not counted: 25 numbers less 3
  // cheques leave 22.
  for (size_t p = t.find("Manquant"); p != std::string::npos; p = t.find("Manquant", p + 1)) ++manquants;
  // Stepping by ten keeps a longer run of underscores from being counted at overlapping positions.
  for (size_t p = t.find("__________"); p != std::string::npos; p = t.find("__________", p + 10)) ++blancs;
  EXPECT_EQ(manquants, 22u);
  EXPECT_EQ(blancs, 22u);
  EXPECT_LT(t.find("1002"), t.find("1003"));
  EXPECT_FALSE(e.Construire("30003", "01234", "00012345678", {}));
  Sql("DELETE FROM BANQUE WHERE BQE_CODE = 78", "DB_C_COMMUN");
}

}  // namespace
}  // namespace kel
