// The print of the gross and deductible VAT computation read back by pdftotext: a page per return, the turnover on
// one line or on two when the receipts were entered apart, the carried "REGU" out of the carried corrections while
// a current one counts in the cumulative ones and their regularisations, the detail sections' titles and totals;
// the selection window's checks, keys and proposed months.
#include <QApplication>
#include <QDialog>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"
#include "vat/qt/F_TVADetailCalculDecla.h"

namespace kel {
namespace {

// Drives the gross and deductible VAT print end to end: rows go in through SQL, the selection
// window builds the report, and the exported PDF is read back as text. The row helpers are static
// and take the code that Declaration returns, so a return has to exist before its dues and
// corrections. The constructor also changes the regime in the shared dossier record, which the
// destructor puts back.
class EditionTVABrute : public TDossierOuvertTest {
protected:
  // The VAT table is emptied first so that "N" at 20 % is its one code. Rows written by direct SQL
  // bypass the table object, hence the refresh afterwards.
  EditionTVABrute() : TDossierOuvertTest(true) {
    InstallerExecuteurModalQt();
    DataModuleBDDCommun().EnregDossier().DOS_REG = "RM";
    Sql("DELETE FROM TVA");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX) VALUES (\"N\", 20)");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableTVA()});
  }
  // The dossier record is reached through a global accessor and outlives the fixture; without this
  // line "RM" would leak into later tests.
  ~EditionTVABrute() override {
    DataModuleBDDCommun().EnregDossier().DOS_REG = FRegime;
    test::RetirerFenetresQt();
  }
  // Inserts a 2024 return with fixed amounts and gives back its code, read as the highest one just
  // after the insert. SaisieEnc picks the receipts printed: with "N", 1000 joins the 10000 of
  // turnover on one line (11000); with "O", the 700 entered by hand gets its own line.
  static int Declaration(int Mois, const char* SaisieEnc) {
    Sql(Format("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI, CT_CUM_CA_HT, CT_CUM_CA_TVA, "
               "CT_CUM_CA_HT_ENC, CT_CUM_CA_TVA_ENC, CT_CUM_CA_HT_ENC_SAISIE, CT_CUM_CA_TVA_ENC_SAISIE, CT_DEJA_DECL_HT, "
               "CT_DEJA_DECL_TVA, CT_CUM_F_HT, CT_CUM_F_TVA, CT_DEJA_DECL_HT_DEC, CT_DEJA_DECL_TVA_DEC, CT_SAISIE_ENC) VALUES "
               "(2024, %d, FALSE, FALSE, 0, 10000, 2000, 1000, 200, 700, 140, 9000, 1800.4, 400, 80, 300, 60, \"%s\")",
               Mois, SaisieEnc));
    return std::stoi(Lignes("SELECT MAX(CT_CODE) FROM CERFA_TVA").at(0));
  }
  // HT and TTC are both stored, and the printed VAT is their difference: 100 and 120 give 20.
  // Report puts the row under the previous year's carry-over rather than the current month.
  static void Correction(int CtCode, bool Report, const char* Type, double HT, double TTC, const char* Libelle) {
    Sql(Format("INSERT INTO REGUL_TVA (CT_CODE, TVA_CODE, RGT_OPERATION, RGT_MONTANT, RGT_TTC, RGT_LIB, RGT_TYPE, RGT_REPORT_EX) "
               "VALUES (%d, \"N\", \"A1\", %.2f, %.2f, \"%s\", \"%s\", %s)",
               CtCode, HT, TTC, Libelle, Type, Report ? "TRUE" : "FALSE"));
  }
  // Amounts include tax, and the advance is taken off the receivable: 1200 - 200 = 1000, which at
  // 20 % prints as 833.33 plus 166.67 of VAT.
  static void Du(int CtCode, bool Report, double Creance, double Avance) {
    Sql(Format("INSERT INTO DUS_TVA (CT_CODE, TVA_CODE, DUT_OPERATION, DUT_CREANCE, DUT_CREANCE_DOUT, DUT_EFFET_A_REC, "
               "DUT_ESC_NON_ECH, DUT_AUTRES, DUT_AVANCE_CLT, DUT_REPORT_EX) VALUES (%d, \"N\", \"A1\", %.2f, 0, 0, 0, 0, %.2f, %s)",
               CtCode, Creance, Avance, Report ? "TRUE" : "FALSE"));
  }
  // Exports the current report and returns the words of each page. The size expected is A4
  // portrait in points, within 2. Each call writes to the same file name, so a later export
  // replaces the earlier one.
  std::vector<std::string> Pages(TFormEditionTVABrute& Forme) {
    const std::string pdf = Chemin("brute.pdf");
    ExporterQuickRepPDF(Forme.Rapport(), pdf);
    const test::TInfosPDF infos = test::InfosPDF(pdf);
    EXPECT_NEAR(infos.Largeur, 595, 2);
    EXPECT_NEAR(infos.Hauteur, 842, 2);
    const std::vector<std::string> pages = test::PagesMotsPDF(pdf);
    EXPECT_EQ(infos.Pages, static_cast<int>(pages.size()));
    return pages;
  }
  // This initializer runs before the constructor's body, so it captures the regime as it was
  // before "RM" is written.
  const std::string FRegime = DataModuleBDDCommun().EnregDossier().DOS_REG;
};

// The range runs from January to March but only two returns exist, so February yields no page.
TEST_F(EditionTVABrute, UnePageParDeclaration) {
  const int janvier = Declaration(1, "N");
  Du(janvier, true, 1200, 200);
  Correction(janvier, true, "AAE", 100, 120, "Avoir");
  Correction(janvier, true, "REGU", 1000, 1200, "Regul reportee");
  const int mars = Declaration(3, "O");
  Du(mars, false, 1200, 0);
  Correction(mars, false, "REGU", 500, 600, "Regul du mois");

  TFormTVADetailCalculDecla f;
  f.MaskEditMoisAnneeDeb->setText("012024");
  f.MaskEditMoisAnneeFin->setText("032024");
  ASSERT_TRUE(f.VerifierPeriode());
  const std::vector<std::string> pages = Pages(f.Edition());
  // Stops the test here on a wrong count, since both pages are indexed below.
  ASSERT_EQ(pages.size(), 2u);
  // January: one turnover line with debits and receipts; the carried "REGU" left out of the carried corrections.
  for (const char* t : {"Edition du calcul TVA brute et TVA déductible\n", "01/2024\nTTC HT TVA\nTVA Brute\nExercice précédent\n",
                        "Dus client encaissement + 1 000,00 833,33 166,67\n",
                        "Corrections (hors réguls) + 120,00 100,00 20,00\n",
                        "Chiffre d'affaires + 13 200,00 11 000,00 2 200,00\nFin mois en cours\n",
                        "Dus clients - 0,00 0,00 0,00\n", "Total = 14 320,00 11 933,33 2 386,67\n",
                        "Déjà déclaré - 10 800 9 000 1 800\nA déclarer = 3 520 2 933 586\n",
                        "TVA Deductible\nFournisseurs + 480,00 400,00 80,00\nTotal = 480,00 400,00 80,00\n"
                        "Déjà déclaré - 360,00 300,00 60,00\nA déclarer = 120,00 100,00 20,00\n",
                        "DUS CLIENTS TTC Report exercice précèdent\n",
                        "A1 - Ventes, prestations de services N 1 200,00 0,00 0,00 0,00 0,00 200,00 166,67\n"
                        "Totaux TTC 1 200,00 0,00 0,00 0,00 0,00 200,00 166,67\nTotal HT - TVA 833,33\n",
                        "CORRECTION HT Report exercice précèdent\n", "N AAE Avoir 120,00 100,00 20,00\n",
                        "Totaux HT 120,00 100,00 20,00\nDont régularisations 0,00 0,00 0,00\n"})
    EXPECT_NE(pages[0].find(t), std::string::npos) << t << "\n----\n" << pages[0];
  // The search is case-sensitive: "Regul" finds the label of the carried correction, not the
  // "réguls" and "régularisations" of the fixed captions.
  for (const char* t : {"Regul", "/ débits", "Fin de mois en cours"}) EXPECT_EQ(pages[0].find(t), std::string::npos) << t;
  // March: the receipts entered apart on their own line; the month's receivable of 1 200 at 20 %; the current
  // "REGU" in the cumulative corrections and again among the regularisations.
  for (const char* t : {"03/2024\n", "Chiffre d'affaires / débits + 12 000,00 10 000,00 2 000,00\n",
                        "Chiffre d'affaires / encaissements + 840,00 700,00 140,00\n",
                        "Dus clients - 1 200,00 1 000,00 200,00\nCumul des corrections + 600,00 500,00 100,00\n",
                        "DUS CLIENTS TTC Report exercice précèdent\n", "Fin de mois en cours\n",
                        "Total général 1 000,00\n", "N REGU Regul du mois 600,00 500,00 100,00\n",
                        "Totaux 600,00 500,00 100,00\nDont régularisations 600,00 500,00 100,00\n"})
    EXPECT_NE(pages[1].find(t), std::string::npos) << t << "\n----\n" << pages[1];
  // The trailing "+" matters: the two split lines have "/ débits" or "/ encaissements" before it,
  // so only the combined line would match.
  EXPECT_EQ(pages[1].find("Chiffre d'affaires +"), std::string::npos) << pages[1];
  EXPECT_EQ(pages[1].find("CORRECTION HT - Fin de mois en cours"), std::string::npos) << pages[1];
}

// A single February return serves every step: it lies outside the last refused range, then makes
// the closing preview possible.
TEST_F(EditionTVABrute, ControlesDeLaPeriode) {
  Declaration(2, "N");
  const struct {
    const char *Debut, *Fin, *Message;
    bool FocusFin;
  } cas[] = {{"132024", "022024", "Veuillez saisir une date correcte (MM/AAAA) !", false},
             {"022024", "__2024", "Veuillez saisir une date correcte (MM/AAAA) !", true},
             {"032024", "012024", "La date de fin est inférieure à la date de début !", true},
             {"052024", "062024", "Aucune déclaration n'a été générée !", false}};
  TFormTVADetailCalculDecla f;
  // The window is shown without blocking, as the focus and visibility checks below need it on
  // screen.
  f.show();
  for (const auto& c : cas) {
    f.MaskEditMoisAnneeDeb->setText(c.Debut);
    f.MaskEditMoisAnneeFin->setText(c.Fin);
    // The message, and the window stays without a preview.
    Messages.clear();
    QTest::mouseClick(f.BitBtnApercu, Qt::LeftButton);
    // Comparing the whole list also proves that one message, and no second one, was raised.
    EXPECT_EQ(Messages, std::vector<std::string>{c.Message}) << c.Debut << " " << c.Fin;
    EXPECT_TRUE(f.isVisible());
    // The three messages about dates also send the focus to the field at fault; the missing
    // return's message has no "date" in it, so its focus is not checked.
    if (std::string(c.Message).find("date") != std::string::npos)
      EXPECT_EQ(f.focusWidget(), c.FocusFin ? f.MaskEditMoisAnneeFin : f.MaskEditMoisAnneeDeb) << c.Debut;
  }
  // The print button prints nothing either.
  bool imprimer = true;
  // The fields still hold 05/2024 to 06/2024 from the last case, a range without a return, so the
  // handler must turn the flag to false.
  f.BoutonImprimer->AvantImpression(*f.BoutonImprimer, imprimer);
  EXPECT_FALSE(imprimer);
  // Enter moves from the start to the end, then to the preview.
  f.MaskEditMoisAnneeDeb->setFocus();
  QTest::keyClick(f.MaskEditMoisAnneeDeb, Qt::Key_Return);
  EXPECT_EQ(f.focusWidget(), f.MaskEditMoisAnneeFin);
  QTest::keyClick(f.MaskEditMoisAnneeFin, Qt::Key_Return);
  EXPECT_EQ(f.focusWidget(), f.BitBtnApercu);
  // A valid period previews, then closes the window.
  f.ProposerPeriode(2024, 2);
  EXPECT_EQ(f.MaskEditMoisAnneeFin->text().toStdString(), "02/2024");
  bool apercu = false;
  // Registered before the click, because the modal preview would otherwise hold the test; closing
  // it at once lets the click return.
  test::QuandModal([&apercu](QWidget* w) {
    apercu = true;
    static_cast<QDialog*>(w)->done(0);
  });
  QTest::mouseClick(f.BitBtnApercu, Qt::LeftButton);
  EXPECT_TRUE(apercu);
  EXPECT_FALSE(f.isVisible());
  f.ProposerPeriode(0, 0);
  // With no year or month to propose, the field is empty and only the mask's separator remains.
  EXPECT_EQ(f.MaskEditMoisAnneeDeb->text().toStdString(), "/");
}

}  // namespace
}  // namespace kel
