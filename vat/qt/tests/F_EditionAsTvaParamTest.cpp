// The prints of the VAT settings read back by pdftotext: the rates with the open row first, 5.5 as 5,50 and a
// zero rate blank; the accounts that carry a code or a pre-tax account only; with no VAT code, the preview of the
// pre-tax accounts window holds the accounts' page alone.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "reports/qt/U_QuickRepQt.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "vat/qt/F_EditionAsTvaParam.h"
#include "vat/qt/F_ParamComptesHT.h"

namespace kel {
namespace {

// Each test starts from an empty TVA table, so the row counts expected from Preparer come from the
// rows the test inserts itself. Both tests insert with Sql, then either prepare a report directly
// or reach it through the window, and check the exported PDF.
class EditionsParamTVA : public TDossierOuvertTest {
protected:
  EditionsParamTVA() {
    // Needed before the test that clicks the edition button, since that opens a modal preview.
    InstallerExecuteurModalQt();
    Sql("DELETE FROM TVA");
  }
  ~EditionsParamTVA() override {
    test::RetirerFenetresQt();
    LibererCreerFiches();
  }
  // The PDF's lines holding the word.
  static std::vector<std::string> LignesAvec(const std::string& Texte, const std::string& Mot) {
    // Lines come back in page order, which is what lets the caller check row order by index. With
    // no match the vector is empty, so a caller's at(0) throws and fails the test instead of
    // reading past the end.
    std::vector<std::string> r;
    std::istringstream s(Texte);
    for (std::string l; std::getline(s, l);)
      if (l.find(Mot) != std::string::npos) r.push_back(l);
    return r;
  }
};

TEST_F(EditionsParamTVA, TauxEtComptes) {
  // The closed TN row goes in before the open one, so finding the open one first in the print
  // cannot come from insertion order.
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_DATE_VALIDITE, TVA_LIB, TVA_CPT_COLLECTEE, TVA_CA3_COL) VALUES (\"TN\", 19.6, "
      "DATESERIAL(2013, 12, 31), \"Ancien normal\", \"445712\", \"08\")");
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_LIB, TVA_CPT_COLLECTEE, TVA_CA3_COL) VALUES (\"TN\", 20, \"Normal\", "
      "\"445713\", \"08\")");
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_LIB) VALUES (\"TR\", 5.5, \"Reduit\")");
  // The account ONI gives this row a printed text besides its label, so the later check for a
  // blank rate still proves the row's other cells were printed.
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_LIB, TVA_CPT_COLLECTEE) VALUES (\"EXO\", 0, \"Exonere\", \"ONI\")");
  // Three accounts for the filter: 706000 qualifies by its TVA_CODE, C001 by its CPT_COMPTE_REF,
  // and 601000 has neither and must stay out, hence the 2 expected below.
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, TVA_CODE, CPT_CA3) VALUES (\"706000\", \"Prestations\", \"G\", "
      "\"TN\", \"A1\")");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COMPTE_REF, CPT_INTRA_COMM) VALUES (\"C001\", \"Client un\", "
      "\"C\", \"706000\", TRUE)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG) VALUES (\"601000\", \"Achats\", \"G\")");
  TFormEditionAsTvaParamTaux taux;
  // Two TN rows, TR and EXO: validity periods of one code count separately.
  EXPECT_EQ(taux.Preparer(), 4);
  const std::string pdfTaux = Chemin("taux.pdf");
  ExporterQuickRepPDF(taux.Rapport(), pdfTaux);
  const std::string texte = test::TextePDF(pdfTaux);
  EXPECT_NE(texte.find("Edition paramètrage des taux de TVA"), std::string::npos) << texte;
  const std::vector<std::string> tn = LignesAvec(texte, "TN ");
  // Stops the test here on a wrong count, because tn[0] and tn[1] are indexed next.
  ASSERT_EQ(tn.size(), 2u) << texte;
  EXPECT_NE(tn[0].find("20,00"), std::string::npos) << tn[0];  // the open row first, no end date
  // A slash could only come from a date, so its absence shows the end date cell is blank.
  EXPECT_EQ(tn[0].find("/"), std::string::npos) << tn[0];
  EXPECT_NE(tn[1].find("31/12/2013"), std::string::npos) << tn[1];
  EXPECT_NE(tn[1].find("19,60"), std::string::npos) << tn[1];
  EXPECT_NE(LignesAvec(texte, "Reduit").at(0).find("5,50"), std::string::npos);
  const std::string exo = LignesAvec(texte, "Exonere").at(0);
  // A zero printed as 0,00 would contain ",00".
  EXPECT_EQ(exo.find(",00"), std::string::npos) << exo;
  EXPECT_NE(exo.find("ONI"), std::string::npos) << exo;

  TFormEditionAsTvaParamCptHt comptes;
  EXPECT_EQ(comptes.Preparer(), 2);
  const std::string pdfComptes = Chemin("comptes.pdf");
  ExporterQuickRepPDF(comptes.Rapport(), pdfComptes);
  const std::string texteComptes = test::TextePDF(pdfComptes);
  EXPECT_NE(texteComptes.find("Edition paramètrage des comptes de tiers et des comptes HT"), std::string::npos);
  EXPECT_EQ(texteComptes.find("601000"), std::string::npos) << texteComptes;
  const std::string client = LignesAvec(texteComptes, "C001").at(0);
  EXPECT_NE(client.find("706000"), std::string::npos) << client;
  // Nothing inserted as text for C001 has a capital X, so this is the mark for CPT_INTRA_COMM
  // being TRUE.
  EXPECT_NE(client.find("X"), std::string::npos) << client;
  EXPECT_NE(LignesAvec(texteComptes, "Prestations").at(0).find("A1"), std::string::npos);
}

// "&Edition..." of the pre-tax accounts window: both reports in one preview; without codes, no rates page.
TEST_F(EditionsParamTVA, ApercuSansCodeTVA) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COMPTE_REF) VALUES (\"C001\", \"Client un\", \"C\", \"706000\")");
  TFormParamComptesHT f;
  f.show();
  // Starts at -1 so that the 0 expected at the end proves the handler ran and read a page count.
  int pagesTaux = -1;
  size_t etats = 0;
  // Must be registered before the click: the modal preview holds up mouseClick until this handler
  // closes it.
  test::QuandModal([&](QWidget* w) {
    auto* p = dynamic_cast<TFormPrevisuGen*>(w);
    ASSERT_NE(p, nullptr);
    etats = p->ListeQuickReports().size();
    pagesTaux = p->NombrePages();  // the rates report, shown first
    p->close();
  });
  QTest::mouseClick(f.BitBtnEdition, Qt::LeftButton);
  EXPECT_EQ(etats, 2u);
  EXPECT_EQ(pagesTaux, 0);
  // The accounts form is still reachable through its global pointer after the preview has closed,
  // and it is exported from there.
  ASSERT_NE(FormEditionAsTvaParamCptHt, nullptr);
  const std::string pdf = Chemin("comptes.pdf");
  ExporterQuickRepPDF(FormEditionAsTvaParamCptHt->Rapport(), pdf);
  EXPECT_EQ(test::PagesPDF(pdf).size(), 1u);
  f.close();
}

}  // namespace
}  // namespace kel
