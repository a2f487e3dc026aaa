// The preparation print of the intra-community acquisitions read back by pdftotext: centralised by month,
// account and journal or detailed by day and label, a page a month and none for a month without lines, each
// month's own total, the customer and supplier accounts kept only after their reference account, and the
// selection window's dates and empty selection.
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
#include "vat/qt/F_EdPrepDeclaTVA.h"
#include "vat/qt/IQRTVA.h"

namespace kel {
namespace {

// Seeds seven purchase lines over January and March 2024, then checks the print by two routes. The
// selection window generates a selection for a range of months and its report is exported to PDF
// and compared as words, while the last test creates the edition by class name and counts its
// pages. The regime and exercise dates belong to a dossier record shared beyond the fixture, so
// they are copied at construction and put back by the destructor.
class EditionPrepDeclaTVA : public TDossierOuvertTest {
protected:
  EditionPrepDeclaTVA() {
    InstallerExecuteurModalQt();
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"AC\", \"Achats\", 1)");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"HA\", \"Achats UE\", 1)");
    // Suppliers sorted after their reference account, one before it, one whose reference has no line.
    for (const char* c : {"60710000|G|Achats UE|", "60720000|G|Autres achats UE|", "FDUPONT|F|Dupont|60710000",
                          "0SUPP|F|Avant|60710000", "FORPHELIN|F|Orphelin|60720000"}) {
      std::vector<std::string> v;
      std::string s = c;
      for (size_t p; (p = s.find('|')) != std::string::npos; s.erase(0, p + 1)) v.push_back(s.substr(0, p));
      v.push_back(s);
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_INTRA_COMM, CPT_COMPTE_REF) VALUES (\"%s\", "
                 "\"%s\", \"%s\", FALSE, TRUE, \"%s\")",
                 v[0], v[2], v[1], v[3]));
    }
    // On 60710000 in January, journal AC has 1000 and 200 on different days and labels, and HA has
    // 300. The centralised print must merge the first two and keep HA apart, while the detailed
    // one shows all three.
    Ligne(1, "AC", 1, 5, "60710000", 1000, "Achat");
    Ligne(2, "AC", 1, 6, "60710000", 200, "Autre");
    Ligne(3, "HA", 1, 5, "60710000", 300, "Achat");
    Ligne(4, "AC", 1, 5, "FDUPONT", 50, "Achat");
    Ligne(5, "AC", 1, 5, "0SUPP", 70, "Achat");
    Ligne(6, "AC", 1, 5, "FORPHELIN", 80, "Achat");
    Ligne(7, "AC", 3, 1, "60710000", 10, "Mars");
  }
  ~EditionPrepDeclaTVA() override {
    // Restored here rather than at the end of a test, so that a failed ASSERT cannot leave changed
    // values to the tests that follow.
    DataModuleBDDCommun().EnregDossier().DOS_REG = FRegime;
    DataModuleBDDCommun().EnregDossier().DOS_DEB_EX0 = FDebut;
    DataModuleBDDCommun().EnregDossier().DOS_FIN_EX0 = FFin;
    test::RetirerFenetresQt();
  }
  // Writes an entry with a single debit line and no counterpart, always in 2024. Code must be new
  // at each call, since it is the entry code and, times ten, the line code.
  static void Ligne(int Code, const char* Journal, int Mois, int Jour, const char* Compte, double Debit, const char* Libelle) {
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (%d, \"%s\", 2024, %d, \"E\")",
               Code, Journal, Mois));
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_LIB) "
               "VALUES (%d, %d, 1, %d, \"%s\", %.2f, 0, \"%s\")",
               Code * 10, Code, Jour, Compte, Debit, Libelle));
  }
  // Exports the current report and returns the words of each page. The page count read from the
  // PDF must match the number of texts, so a page lost while extracting the words is noticed. Each
  // call writes to the same file name, so the texts are returned and the file is not kept for
  // later.
  std::vector<std::string> Pages(TFormEdPrepDeclaTVA& Forme) {
    const std::string pdf = Chemin("intracom.pdf");
    ExporterQuickRepPDF(Forme.Rapport(), pdf);
    const std::vector<std::string> pages = test::PagesMotsPDF(pdf);
    EXPECT_EQ(test::InfosPDF(pdf).Pages, static_cast<int>(pages.size()));
    return pages;
  }
  // These initialisers run before the constructor body and before any test changes the record, so
  // they hold the values found on entry.
  const std::string FRegime = DataModuleBDDCommun().EnregDossier().DOS_REG;
  const TDateTime FDebut = DataModuleBDDCommun().EnregDossier().DOS_DEB_EX0;
  const TDateTime FFin = DataModuleBDDCommun().EnregDossier().DOS_FIN_EX0;
};

TEST_F(EditionPrepDeclaTVA, CentraliseeEtDetaillee) {
  TFormSelectEdPrepDeclaTVA f;
  f.GenerationEdIntraCom(2024, 1, 2024, 3, true);
  std::vector<std::string> pages = Pages(f.Edition());
  // An ASSERT, because the checks below index pages[0] and pages[1].
  ASSERT_EQ(pages.size(), 2u);
  // Two journals on one account: two lines; the supplier after its reference account only.
  for (const char* t : {"Préparation déclaration de TVA\nAcquisitions Intracommunautaires\nJanvier 2024 Centralisée\n",
                        "Compte Intitulé Journal Montant HT\n60710000 Achats UE AC 1 200,00\n60710000 Achats UE HA 300,00\n"
                        "FDUPONT Dupont AC 50,00\nTotal 1 550,00\n"})
    EXPECT_NE(pages[0].find(t), std::string::npos) << t << "\n----\n" << pages[0];
  // 0SUPP sorts before 60710000 and FORPHELIN refers to 60720000, which has no line, so their 70
  // and 80 are neither listed nor counted: 1200 + 300 + 50 = 1550. "Date" is a column of the
  // detailed layout only.
  for (const char* t : {"0SUPP", "FORPHELIN", "Date"}) EXPECT_EQ(pages[0].find(t), std::string::npos) << t;
  // No page for February; March's total restarts.
  EXPECT_NE(pages[1].find("Mars 2024 Centralisée\n"), std::string::npos) << pages[1];
  EXPECT_NE(pages[1].find("60710000 Achats UE AC 10,00\nTotal 10,00\n"), std::string::npos) << pages[1];

  f.GenerationEdIntraCom(2024, 1, 2024, 1, false);
  pages = Pages(f.Edition());
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(pages[0].find("Janvier 2024 Détaillée\n"), std::string::npos) << pages[0];
  // Detailed rows show the label of the line instead of the account's, and the 1200 of journal AC
  // splits into 1000 and 200. The total stays 1550, as the same supplier lines are left out.
  EXPECT_NE(pages[0].find("Compte Intitulé Journal Date Montant HT\n"
                          "60710000 Achat AC 05/01/2024 1 000,00\n60710000 Autre AC 06/01/2024 200,00\n"
                          "60710000 Achat HA 05/01/2024 300,00\nFDUPONT Achat AC 05/01/2024 50,00\nTotal 1 550,00\n"),
            std::string::npos)
      << pages[0];
}

TEST_F(EditionPrepDeclaTVA, FenetreDeSelection) {
  DataModuleBDDCommun().EnregDossier().DOS_REG = "RM";
  TFormSelectEdPrepDeclaTVA f;
  f.ProposerPeriode(2024, 2);
  EXPECT_EQ(f.MaskEditDebut->text().toStdString(), "02/2024");
  EXPECT_TRUE(f.BitBtnApercu->isEnabled());
  // A month of 00 disables the preview button; the valid date set next must enable it again
  // without reopening the window.
  f.MaskEditFin->setText("000000");
  EXPECT_FALSE(f.BitBtnApercu->isEnabled());
  f.MaskEditFin->setText("022024");
  EXPECT_TRUE(f.BitBtnApercu->isEnabled());
  Messages.clear();
  // The proposed period is February 2024, which has no line: the dates are valid, so the button
  // works and the refusal comes from the empty selection.
  QTest::mouseClick(f.BitBtnApercu, Qt::LeftButton);
  EXPECT_EQ(Messages, std::vector<std::string>{"Il n'y a aucune donnée à imprimer pour cette sélection !"});
  // LancerEdition is given no period and answers for the selection generated last: false after the
  // empty February, true once January has been generated.
  EXPECT_FALSE(f.LancerEdition(TDestinationImpressionTVA::diNeant));
  f.GenerationEdIntraCom(2024, 1, 2024, 1, true);
  EXPECT_TRUE(f.LancerEdition(TDestinationImpressionTVA::diNeant));
}

TEST_F(EditionPrepDeclaTVA, EditionParNomDeClasse) {
  // Registers the VAT editions, which must come before one is created by its class name.
  EnregistrerEditionsTVA();
  // No period is passed to an edition created by name; it takes the exercise dates of the dossier,
  // here the whole of 2024.
  DataModuleBDDCommun().EnregDossier().DOS_DEB_EX0 = EncodeDate(2024, 1, 1);
  DataModuleBDDCommun().EnregDossier().DOS_FIN_EX0 = EncodeDate(2024, 12, 31);
  auto edition = CreerClasseIntegrationQR("TIQRTVA_IntraCom");
  ASSERT_NE(edition, nullptr);
  edition->Preparer();
  edition->Executer();
  // January and March, centralised.
  EXPECT_EQ(edition->NbPagesEdition(), 2);
  EXPECT_EQ(edition->TitreEdition(), "Préparation déclaration de TVA : Acquisitions Intracommunautaires");
  edition->Liberer();
  // The same object is prepared again after Liberer, and the second run must read the lines
  // afresh: with them deleted it gives 0 pages instead of the earlier 2.
  Sql("DELETE FROM LIGNE_ECRITURE");
  edition->Preparer();
  edition->Executer();
  EXPECT_EQ(edition->NbPagesEdition(), 0);
  edition->Liberer();
}

}  // namespace
}  // namespace kel
