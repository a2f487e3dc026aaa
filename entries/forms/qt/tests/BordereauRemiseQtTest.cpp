// The deposit slip print exported to PDF and read back by pdftotext: the bank references (IBAN in fours, the
// RIB key), the running subtotal at the foot of the pages before the slip's footer, the total in words of unit,
// and the cash slip without its issuer columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/forms/qt/E_BordereauRemise.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCles.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/tests/OutilsEditionsQt.h"

namespace kel {
namespace {

// Drives the deposit slip form from database rows to printed text: a test inserts a slip with its
// lines, lets the form prepare it by code, exports its report to PDF and searches the text read
// back. The slip rows have to be in place before Preparer runs. Messages raised on the way are
// collected in the fixture instead of being displayed, so a test can assert both their absence and
// their exact wording.
class BordereauRemiseQt : public TDossierOuvertTest {
protected:
  BordereauRemiseQt() {
    // The lambda holds this fixture's pointer, so the destructor has to remove the redirection
    // before Messages is destroyed.
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
    // JNL_CF0 and the CPT_CODE inserted next must agree: the cheque test expects the printed
    // "512000 Banque BP", made of the account's code and label.
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_CF0) VALUES ('BQ', 'Banque Populaire', 3, '512000')");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('512000', 'Banque BP', FALSE)");
  }
  ~BordereauRemiseQt() override {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    // This row goes into DB_C_COMMUN, apart from the tables the other inserts use. Deleting it
    // here also covers a test cut short by a failed ASSERT, and matches nothing when no bank was
    // inserted.
    Sql("DELETE FROM BANQUE WHERE BQE_CODE = 91", "DB_C_COMMUN");
  }
  // Lines are numbered from 1 in the order of Montants, and the number goes into each text: the
  // third amount gets account 411003, "Tireur 3", "Banque 3" and "CH3".
  static void Bordereau(int Code, const char* Type, const std::vector<double>& Montants) {
    Sql(Format("INSERT INTO BORDEREAU (BOR_CODE, BOR_TYPE, BOR_MON, BOR_PIECE, BOR_DATE, JNL_CODE, BOR_SELECT) VALUES (%d, '%s', 'E', "
               "'RC12', DATESERIAL(2024, 3, 5), 'BQ', FALSE)",
               Code, Type));
    int n = 0;
    for (double m : Montants) {
      ++n;
      Sql(Format("INSERT INTO LIGNE_BORDEREAU (BOR_CODE, CPT_CODE, LB_TIREUR, LB_PAYEUR, LB_PIECE, LB_MONTANT) VALUES (%d, '411%03d', "
                 "'Tireur %d', 'Banque %d', 'CH%d', %.2f)",
                 Code, n, n, n, n, m));
    }
  }
  std::vector<std::string> Messages;
};

TEST_F(BordereauRemiseQt, ChequesSurPlusieursPages) {
  Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, JNL_CODE, BQE_LIB, BQE_DOM, BQE_ETAB, BQE_GUICHET, BQE_CPT, BQE_IBAN, BQE_SWIFT) "
      "VALUES (91, '1', 'D1', 'BQ', 'BP', 'BP Lyon Bellecour', '30003', '01234', '00012345678', 'FR7630003012340001234567890', 'CCBPFRPP')",
      "DB_C_COMMUN");
  // Sixty lines make the slip overflow its first page; the total is 1000 + 59 × 10 = 1590.
  std::vector<double> montants(60, 10.0);
  montants[0] = 1000;
  Bordereau(1, "C", montants);
  TFormBordereauRemise e;
  e.Preparer(1);
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(e.CleRIB_Banque, CalculerCleRIB("30003", "01234", "00012345678"));
  const std::string pdf = Chemin("bordereau.pdf");
  ExporterQuickRepPDF(e.Rapport(), pdf);
  const std::vector<std::string> pages = test::PagesPDF(pdf);
  // Fatal, because the subtotal checks below need the first and last pages to be different ones.
  ASSERT_GE(pages.size(), 2u);
  for (const char* mot : {"Bordereau de remise de Chèques", "Pour le compte de", "Banque Populaire", "512000 Banque BP", "RC12", "05/03/2024",
                          "BP Lyon Bellecour", "30003", "01234", "00012345678", "FR76 3000 3012 3400 0123 4567 890", "CCBPFRPP",
                          "Nom du Tireur", "Etablissement Payeur", "Tireur 1", "Banque 1", "CH1", "1 000,00", "Page - 1"})
    EXPECT_NE(pages[0].find(mot), std::string::npos) << mot << "\n" << pages[0];
  EXPECT_NE(pages[0].find(e.CleRIB_Banque), std::string::npos);
  // The header's captions, the dossier line and the firm in the footer of every page.
  for (const std::string& mot : {std::string("Compte n°"), std::string("Date du bordereau"),
                                 std::string("Renseignements bancaires"), std::string("Etab."), std::string("Guichet"), std::string("Cpt"),
                                 std::string("IBAN"), std::string("Swift/Bic"), Trim(Format("%s - %s", RepertoireDossierEnCours(), NomDossier()))})
    EXPECT_NE(pages[0].find(mot), std::string::npos) << mot << "\n" << pages[0];
  // An empty name would be found in any text, and the loop below would then pass without checking
  // anything.
  ASSERT_FALSE(RaisonSocialeCabinet().empty());
  for (const std::string& p : pages) EXPECT_NE(p.find(RaisonSocialeCabinet()), std::string::npos) << p;
  // The first page's subtotal is the sum of its own rows; the last page, with the slip's footer, has none.
  size_t lignesPage1 = 0;
  // The space after the number keeps "Tireur 1" from matching "Tireur 10".
  for (int n = 1; n <= 60; ++n)
    if (pages[0].find(Format("Tireur %d ", n)) != std::string::npos) ++lignesPage1;
  ASSERT_GT(lignesPage1, 1u);
  EXPECT_NE(pages[0].find("Sous Total page -" + KELFormater::Nombre(Currency::DepuisEntier(1000 + 10 * (int64_t(lignesPage1) - 1)), ktcMonnetaire)),
            std::string::npos)
      << pages[0];
  EXPECT_EQ(pages.back().find("Sous Total page"), std::string::npos);
  EXPECT_NE(pages.back().find("Montant du bordereau ***1 590,00 Euros en ***60 Chèque(s)"), std::string::npos) << pages.back();
  // A second preparation starts its counts again.
  ExporterQuickRepPDF(e.Rapport(), pdf);
  // The same form is exported again without another Preparer; a count kept from the first export
  // would give 120 instead of 60.
  EXPECT_NE(test::TextePDF(pdf).find("en ***60 Chèque(s)"), std::string::npos);
}

TEST_F(BordereauRemiseQt, EspecesSansBanque) {
  Bordereau(2, "E", {50, 25.5});
  TFormBordereauRemise e;
  e.Preparer(2);
  // With no BANQUE row for the journal, Preparer reports it exactly once and leaves the key empty,
  // yet the slip can still be printed.
  EXPECT_EQ(Messages, std::vector<std::string>{
                          "Pour avoir les références bancaires,\r\nveuillez renseigner un journal pour la banque \r\n(Fichier/Dossier/Banque) !"});
  EXPECT_EQ(e.CleRIB_Banque, "");
  const std::string pdf = Chemin("especes.pdf");
  ExporterQuickRepPDF(e.Rapport(), pdf);
  const std::string t = test::TextePDF(pdf);
  EXPECT_NE(t.find("Bordereau de remise d'Espèces"), std::string::npos) << t;
  EXPECT_NE(t.find("Montant"), std::string::npos);
  for (const char* absent : {"Nom du Tireur", "Etablissement Payeur", "Sous Total page"}) EXPECT_EQ(t.find(absent), std::string::npos) << absent;
  // 50 + 25.5 = 75.50 over two lines.
  EXPECT_NE(t.find("Montant du bordereau ***75,50 Euros en ***2 Espèce(s)"), std::string::npos) << t;
}

}  // namespace
}  // namespace kel
