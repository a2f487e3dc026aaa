// The detail print of cash-basis VAT and its selection window, on a SQLite dossier, the print read back by
// pdftotext: blocks of journal and month on their own pages with their totals, the unsplit rest of a line, the
// last amount of each side (pre-tax on receipts, VAT on payments, intra-community and zero rate), the period
// and journal conditions; the window's checks, side and journal filter, and its message when nothing is split.
#include <QDialog>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "vat/qt/F_TVADetailEncais.h"
#include "vat/qt/IQRTVA.h"

namespace kel {
namespace {

class EditionDetailEncaisTVA : public TDossierOuvertTest {
protected:
  EditionDetailEncaisTVA() : TDossierOuvertTest(true) {
    InstallerExecuteurModalQt();
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"BQ\", \"Banque\", 3)");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"CA\", \"Caisse\", 3)");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_TYPE_TVA, CPT_LIB, CPT_COL, CPT_INTRA_COMM) VALUES (\"411E\", \"C\", "
        "\"E\", \"Client E\", FALSE, FALSE)");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_TYPE_TVA, CPT_LIB, CPT_COL, CPT_INTRA_COMM) VALUES (\"401E\", \"F\", "
        "\"E\", \"Fournisseur E\", FALSE, FALSE)");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_TYPE_TVA, CPT_LIB, CPT_COL, CPT_INTRA_COMM) VALUES (\"401IC\", \"F\", "
        "\"E\", \"Fournisseur UE\", FALSE, TRUE)");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX) VALUES (\"N\", 20)");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX) VALUES (\"Z\", 0)");
  }
  ~EditionDetailEncaisTVA() override { test::RetirerFenetresQt(); }
  static void Ligne(int Code, const char* Journal, int Mois, int Jour, const char* Compte, double Debit, double Credit,
                    const char* Libelle) {
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (%d, \"%s\", 2024, %d, \"E\")",
               Code, Journal, Mois));
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_PIECE, "
               "LE_LIB) VALUES (%d, %d, 1, %d, \"%s\", %.2f, %.2f, \"P%d\", \"%s\")",
               Code * 10, Code, Jour, Compte, Debit, Credit, Code, Libelle));
  }
  static void Encaissement(int Code, int Ligne, const char* CodeTVA, double Montant) {
    Sql(Format("INSERT INTO LIGNE_TVA_ENCAISSEMENT (LTE_CODE, LE_CODE, TVA_CODE, LTE_MT, LTE_OP) VALUES (%d, %d, \"%s\", %.2f, "
               "\"A1\")",
               Code, Ligne, CodeTVA, Montant));
  }
  static void Decaissement(int Code, int Ligne, const char* CodeTVA, double Montant) {
    Sql(Format("INSERT INTO LIGNE_TVA_DECAISSEMENT (LTD_CODE, LE_CODE, TVA_CODE, LTD_MT, LTD_OP) VALUES (%d, %d, \"%s\", %.2f, "
               "\"20\")",
               Code, Ligne, CodeTVA, Montant));
  }
  std::vector<std::string> Pages(TFormEditionDetailEncaisTVA& Edition, const char* Nom) {
    const std::string pdf = Chemin(Nom);
    ExporterQuickRepPDF(Edition.Rapport(), pdf);
    return test::PagesMotsPDF(pdf);
  }
};

TEST_F(EditionDetailEncaisTVA, BlocsParJournalEtMoisAvecLeurResteNonVentile) {
  Ligne(1, "BQ", 1, 5, "411E", 0, 1200, "Reglement Martin");  // 1 000.00 split of 1 200.00
  Ligne(2, "BQ", 1, 9, "411E", 0, 600, "Reglement Durand");   // fully split over two codes
  Ligne(3, "BQ", 2, 3, "411E", 0, 240, "Reglement Fevrier");
  Ligne(4, "CA", 1, 7, "411E", 0, 120, "Reglement Caisse");
  Ligne(5, "BQ", 4, 2, "411E", 0, 360, "Hors periode");
  Encaissement(1, 10, "N", 1000);
  Encaissement(2, 20, "N", 480);
  Encaissement(3, 20, "Z", 120);
  Encaissement(4, 30, "N", 240);
  Encaissement(5, 40, "N", 120);
  Encaissement(6, 50, "N", 360);

  TFormEditionDetailEncaisTVA f;
  ASSERT_TRUE(f.LancerImpression({TColDed::cdCollectee, 202401, 202403, "", "ZZZZ"}, "Du 01/2024 au 03/2024"));
  const std::vector<std::string> pages = Pages(f, "detail.pdf");
  ASSERT_EQ(pages.size(), 3u);
  for (const std::string& p : pages) {
    EXPECT_NE(p.find("Du 01/2024 au 03/2024\nEdition du détail des encaissements (chiffre d'affaires) de la déclaration de "
                     "TVA\n"),
              std::string::npos)
        << p;
    EXPECT_NE(p.find("Montant HT"), std::string::npos);
    EXPECT_EQ(p.find("Hors periode"), std::string::npos);
  }
  // January of BQ: the unsplit 200.00 of Martin, none for Durand.
  const std::string& janvier = pages[0];
  EXPECT_NE(janvier.find("BQ - Banque Janvier 2024"), std::string::npos) << janvier;
  EXPECT_NE(janvier.find("05 P1 Reglement Martin 411E Client E 1 200,00\n"), std::string::npos) << janvier;
  // The code's sub-total follows the print's order: both lines' "N" splits, then the "Z" one.
  EXPECT_NE(janvier.find("N 20,00 1 000,00 833,33\nSolde 200,00\n09 P2 Reglement Durand"), std::string::npos) << janvier;
  EXPECT_NE(janvier.find("N 20,00 480,00 400,00\nSous Total par Code TVA 1 480,00 1 233,33\n"), std::string::npos) << janvier;
  // A zero rate: the pre-tax amount is the TTC.
  EXPECT_NE(janvier.find("Z 0,00 120,00 120,00\nSous Total par Code TVA 120,00 120,00\n"), std::string::npos) << janvier;
  EXPECT_EQ(janvier.find("Solde 0,00"), std::string::npos);
  EXPECT_NE(janvier.find("Total Mois 1 600,00 1 353,33\nTotal Journal 1 600,00 1 353,33\n"), std::string::npos) << janvier;
  EXPECT_EQ(janvier.find("Total Global"), std::string::npos);
  // February of BQ: "Total Journal" grows; CA starts its own.
  EXPECT_NE(pages[1].find("Total Mois 240,00 200,00\nTotal Journal 1 840,00 1 553,33\n"), std::string::npos) << pages[1];
  EXPECT_NE(pages[1].find("Total Page 240,00 200,00"), std::string::npos) << pages[1];
  EXPECT_NE(pages[2].find("CA - Caisse Janvier 2024"), std::string::npos) << pages[2];
  EXPECT_NE(pages[2].find("Total Mois 120,00 100,00\nTotal Journal 120,00 100,00\n"), std::string::npos) << pages[2];
  EXPECT_NE(pages[2].find("Total Global 1 960,00 1 653,33"), std::string::npos) << pages[2];

  // Without a period every split counts; the journal range keeps CA only.
  ASSERT_TRUE(f.LancerImpression({TColDed::cdCollectee, 0, 0, "CA", "CA"}, ""));
  const std::vector<std::string> caisse = Pages(f, "caisse.pdf");
  ASSERT_EQ(caisse.size(), 1u);
  EXPECT_NE(caisse[0].find("Total Global 120,00 100,00"), std::string::npos) << caisse[0];
  ASSERT_TRUE(f.LancerImpression({TColDed::cdCollectee, 0, 0, "", ""}, ""));
  EXPECT_EQ(Pages(f, "tout.pdf").size(), 4u);
}

TEST_F(EditionDetailEncaisTVA, CoteFournisseursImprimeLaTVA) {
  Ligne(1, "BQ", 1, 5, "401E", 120, 0, "Paiement Dupont");
  Ligne(2, "BQ", 1, 6, "401IC", 100, 0, "Paiement UE");
  Ligne(3, "BQ", 1, 8, "401E", 50, 0, "Paiement exonere");
  Decaissement(1, 10, "N", 120);
  Decaissement(2, 20, "N", 100);
  Decaissement(3, 30, "Z", 50);
  Encaissement(1, 10, "N", 999);  // the other side is not read

  TFormEditionDetailEncaisTVA f;
  EXPECT_FALSE(f.LancerImpression({TColDed::cdDeductible, 202402, 202402, "", "ZZZZ"}, "Du 02/2024 au 02/2024"));
  ASSERT_TRUE(f.LancerImpression({TColDed::cdDeductible, 202401, 202401, "", "ZZZZ"}, "Du 01/2024 au 01/2024"));
  EXPECT_EQ(f.windowTitle().toStdString(), "Edition Détail TVA encaissement (fournisseurs)");
  const std::vector<std::string> pages = Pages(f, "fournisseurs.pdf");
  ASSERT_EQ(pages.size(), 1u);
  const std::string& p = pages[0];
  EXPECT_NE(p.find("Edition du détail des encaissements (fournisseurs) de la déclaration de TVA"), std::string::npos) << p;
  EXPECT_NE(p.find("Montant TVA"), std::string::npos);
  EXPECT_EQ(p.find("999"), std::string::npos);
  // 120.00 at 20 %: 20.00; intra-community 100.00 at 20 %: 20.00; a zero rate: no VAT, left blank.
  EXPECT_NE(p.find("N 20,00 120,00 20,00\n"), std::string::npos) << p;
  EXPECT_NE(p.find("N 20,00 100,00 20,00\n"), std::string::npos) << p;
  EXPECT_NE(p.find("Z 0,00 50,00\n"), std::string::npos) << p;
  EXPECT_NE(p.find("Total Global 270,00 40,00"), std::string::npos) << p;
}

TEST_F(EditionDetailEncaisTVA, TotalisationFinDeMois) {
  Ligne(1, "BQ", 1, 5, "411E", 0, 120, "Reglement 1");
  Ligne(2, "BQ", 1, 20, "411E", 0, 240, "Reglement 2");
  Ligne(3, "BQ", 1, 21, "401IC", 0, 100, "Reglement UE");
  Ligne(4, "BQ", 1, 22, "411E", 0, 50, "Reglement exonere");
  Ligne(5, "CA", 1, 7, "411E", 0, 60, "Reglement caisse");
  // The same code and rate on two days and two rate dates: one row.
  Sql("INSERT INTO LIGNE_TVA_ENCAISSEMENT (LTE_CODE, LE_CODE, TVA_CODE, LTE_MT, LTE_OP, LTE_DATE_TAUX) VALUES (1, 10, \"N\", "
      "120, \"A1\", DATESERIAL(2024, 1, 5))");
  Sql("INSERT INTO LIGNE_TVA_ENCAISSEMENT (LTE_CODE, LE_CODE, TVA_CODE, LTE_MT, LTE_OP, LTE_DATE_TAUX) VALUES (2, 20, \"N\", "
      "240, \"A1\", DATESERIAL(2024, 1, 20))");
  Encaissement(3, 30, "N", 100);
  Encaissement(4, 40, "Z", 50);
  Encaissement(5, 50, "N", 60);

  TFormEditionTotFinMoisEncaisTVA f;
  ASSERT_TRUE(f.LancerImpression({TColDed::cdCollectee, 202401, 202401, "", "ZZZZ"}, "Du 01/2024 au 01/2024"));
  const std::string pdf = Chemin("finmois.pdf");
  ExporterQuickRepPDF(f.Rapport(), pdf);
  const std::vector<std::string> pages = test::PagesMotsPDF(pdf);
  ASSERT_EQ(pages.size(), 2u);  // CA on its own page
  // Receipts: a zero rate is blank and its pre-tax amount is the TTC; the intra-community row after the others.
  EXPECT_NE(pages[0].find("Journal - Date Code TVA Taux TVA Montant total TTC Montant total HT\n"
                          "BQ - Banque - Janvier 2024\nN 20,00 360,00 300,00\nZ 50,00 50,00\nN 20,00 100,00 100,00\n"
                          "Total Mois 510,00 450,00\n"),
            std::string::npos)
      << pages[0];
  EXPECT_NE(pages[1].find("CA - Caisse - Janvier 2024\nN 20,00 60,00 50,00\nTotal Mois 60,00 50,00\n"), std::string::npos)
      << pages[1];
  // Payments: a zero rate leaves its VAT blank.
  Decaissement(1, 40, "Z", 50);
  ASSERT_TRUE(f.LancerImpression({TColDed::cdDeductible, 202401, 202401, "", "ZZZZ"}, ""));
  ExporterQuickRepPDF(f.Rapport(), pdf);
  const std::string paiements = test::PagesMotsPDF(pdf).at(0);
  EXPECT_NE(paiements.find("Montant total TVA\nBQ - Banque - Janvier 2024\nZ 50,00\nTotal Mois 50,00 0,00\n"),
            std::string::npos)
      << paiements;
}

TEST_F(EditionDetailEncaisTVA, FenetreDeSelection) {
  TFormTVADetailEncais f;
  // The side: picked by the user, or fixed by the caller.
  f.Preparer(2024, 1, TColDed::cdCollecteeEtDeductible);
  EXPECT_TRUE(f.RadioCollectee->isEnabled());
  EXPECT_TRUE(f.RadioCollectee->isChecked());
  EXPECT_EQ(f.MaskEditMoisAnneeDeb->text().toStdString(), "01/2024");
  EXPECT_EQ(f.MaskEditMoisAnneeFin->text().toStdString(), "01/2024");
  f.Preparer(0, 0, TColDed::cdDeductible);
  EXPECT_FALSE(f.RadioDeductible->isEnabled());
  EXPECT_TRUE(f.RadioDeductible->isChecked());
  EXPECT_EQ(f.Selection().Cote, TColDed::cdDeductible);
  // The journal filter off reads every journal.
  EXPECT_FALSE(f.EditDebJNL->isEnabled());
  EXPECT_EQ(f.EditFinJNL->text().toStdString(), "ZZZZ");
  f.CheckBoxFiltreJNL->setChecked(true);
  f.EditDebJNL->setText("BQ");
  f.EditFinJNL->setText("BQ");
  EXPECT_EQ(f.Selection().JournalFin, "BQ");
  f.CheckBoxFiltreJNL->setChecked(false);
  EXPECT_EQ(f.Selection().JournalDebut, "");
  EXPECT_EQ(f.Selection().JournalFin, "ZZZZ");

  const struct {
    const char *Debut, *Fin, *Message;
  } cas[] = {{"", "01/2024", "Veuillez saisir une date correcte (MM/AAAA) !"},
             {"13/2024", "01/2024", "Veuillez saisir une date correcte (MM/AAAA) !"},
             {"01/2024", "", "Veuillez saisir une date correcte (MM/AAAA) !"},
             {"03/2024", "01/2024", "La date de fin est inférieure à la date de début !"}};
  for (const auto& c : cas) {
    f.MaskEditMoisAnneeDeb->setText(c.Debut);
    f.MaskEditMoisAnneeFin->setText(c.Fin);
    Messages.clear();
    EXPECT_FALSE(f.VerifierPeriode()) << c.Debut << " " << c.Fin;
    EXPECT_EQ(Messages, std::vector<std::string>{c.Message}) << c.Debut << " " << c.Fin;
  }

  // The two month-end choices exclude each other.
  f.CheckBoxTotFinMois->setChecked(true);
  f.CheckBoxEditionIntegral->setChecked(true);
  EXPECT_FALSE(f.CheckBoxTotFinMois->isChecked());
  f.CheckBoxTotFinMois->setChecked(true);
  EXPECT_FALSE(f.CheckBoxEditionIntegral->isChecked());
  f.CheckBoxTotFinMois->setChecked(false);
  f.CheckBoxEditionIntegral->setChecked(true);

  // Nothing split in the period: one message and no preview, with both prints asked; a split: one preview.
  int apercus = 0;
  test::QuandModal([&apercus](QWidget* w) {
    ++apercus;
    static_cast<QDialog*>(w)->done(0);
  });
  f.Preparer(2024, 1, TColDed::cdCollecteeEtDeductible);
  Messages.clear();
  f.BitBtnApercu->click();
  EXPECT_EQ(Messages, std::vector<std::string>{"Aucun encaissement saisi sur cette période !"});
  EXPECT_EQ(apercus, 0);
  Ligne(1, "BQ", 1, 5, "411E", 0, 120, "Reglement");
  Encaissement(1, 10, "N", 120);
  Messages.clear();
  f.BitBtnApercu->click();
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(apercus, 1);
}

// Run as a registered edition: every split of the dossier, whatever its month or journal, no period line; the
// amounts said in the dossier's currency, a line the dossier's setting leaves out.
TEST_F(EditionDetailEncaisTVA, EditionIntegreeSansPeriode) {
  Ligne(1, "BQ", 1, 5, "411E", 0, 1200, "Reglement Martin");
  Ligne(5, "CA", 4, 2, "411E", 0, 360, "Hors periode");
  Encaissement(1, 10, "N", 1000);
  Encaissement(2, 50, "N", 360);
  Decaissement(3, 10, "N", 120);
  TIQREditionDetailEncaisTVA e;
  e.Preparer();
  std::string pdf = Chemin("integree.pdf");
  ExporterQuickRepPDF(e.QuickRep(), pdf);
  std::vector<std::string> pages = test::PagesMotsPDF(pdf);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NE(pages[1].find("Hors periode"), std::string::npos);
  EXPECT_EQ(pages[0].find("Du "), std::string::npos) << pages[0];
  EXPECT_NE(pages[0].find("TVA\nExprimé en euros\n"), std::string::npos) << pages[0];
  e.Liberer();

  Parametre("PAR_PASEXPRIM_EURO", true);
  TIQREditionDetailDecaisTVA d;
  d.Preparer();
  pdf = Chemin("integree-dec.pdf");
  ExporterQuickRepPDF(d.QuickRep(), pdf);
  pages = test::PagesMotsPDF(pdf);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(pages[0].find("Edition du détail des encaissements (fournisseurs)"), std::string::npos) << pages[0];
  EXPECT_EQ(pages[0].find("Exprimé en"), std::string::npos) << pages[0];
}

}  // namespace
}  // namespace kel
