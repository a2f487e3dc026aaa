// "Récapitulation des relances" offscreen on a real dossier: the accounts of the selection ticked, a tick written
// into the work table at once, the detail opened from its column, the letters of the ticked accounts only with
// their follow-up written once per print and the level shown again, and the layout road stopping on a missing file.
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/ledgers/reminders/SelectionRelance.h"
#include "accounting/ledgers/reminders/qt/F_RecapRelance.h"
#include "accounting/ledgers/reminders/tests/RelanceTestCommun.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

using namespace kel;

namespace {

class FenetreRecapRelance : public TRelanceTest {
protected:
  void SetUp() override {
    TRelanceTest::SetUp();
    if (!Ouvert()) return;
    Sql("UPDATE PARAMETRE_COMPTA SET PAR_FIC_REL_VRE = ''");
    Client("CDUPONT", "Dupont", 0);
    Client("CMARTIN", "Martin", 1);
    Ecriture(1, "VT", 2024, 3, {{"CDUPONT", 10, 100, 0, "FAC1"}, {"CMARTIN", 10, 40, 0, "FAC2"}});
    Sel.Maintenant = [] { return EncodeDate(2025, 1, 20); };
    Sel.Parametres.DateDeb = EncodeDate(2024, 1, 1), Sel.Parametres.DateFin = EncodeDate(2024, 12, 31);
    Sel.VerificationComptes();
    F.Maintenant = Sel.Maintenant;
    F.Remplir(Sel);
    F.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&F));
  }
  void Clic(int Ligne, int Colonne) {
    QTableWidget* g = F.AdvColumnGrid;
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(Ligne, Colonne)).center());
  }
  static std::vector<std::string> Selection() {
    std::vector<std::string> lu;
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(), "SELECT CPT_CODE, CPT_SELECT FROM TMP_RELANCE ORDER BY CPT_CODE");
    for (q->First(); !q->Eof(); q->Next())
      lu.push_back(Trim(q->FieldByName("CPT_CODE").AsString()) + (q->FieldByName("CPT_SELECT").AsBoolean() ? "+" : "-"));
    return lu;
  }
  std::string Txt(int R, int C) const { return F.AdvColumnGrid->item(R, C)->text().toStdString(); }
  TSelectionRelance Sel;
  TFormRecapRelance F;
};

KEL_INSTANCIER_MAGASINS(FenetreRecapRelance);

TEST_P(FenetreRecapRelance, CochesDetailEtAucunCompte) {
  EXPECT_EQ(F.windowTitle().toStdString(), "Récapitulation des relances");
  ASSERT_EQ(F.AdvColumnGrid->rowCount(), 2);
  EXPECT_EQ(Txt(0, 2), "CDUPONT");
  EXPECT_EQ(Txt(0, 4), "100,00");
  EXPECT_EQ(Txt(1, 5), "40,00");
  EXPECT_EQ(F.AdvColumnGrid->item(1, 0)->checkState(), Qt::Checked);
  EXPECT_EQ(Selection(), (std::vector<std::string>{"CDUPONT+", "CMARTIN+"}));
  // A click on the box unticks that account only, in the work table at once.
  Clic(0, 0);
  EXPECT_EQ(F.AdvColumnGrid->item(0, 0)->checkState(), Qt::Unchecked);
  EXPECT_EQ(Selection(), (std::vector<std::string>{"CDUPONT-", "CMARTIN+"}));
  // The space bar moves to the next account and ticks nothing; other keys change nothing.
  F.AdvColumnGrid->setCurrentCell(0, 5);
  QTest::keyClick(F.AdvColumnGrid, Qt::Key_Space);
  EXPECT_EQ(F.AdvColumnGrid->currentRow(), 1);
  QTest::keyClick(F.AdvColumnGrid, Qt::Key_Space);
  QTest::keyClicks(F.AdvColumnGrid, "x");
  EXPECT_EQ(F.AdvColumnGrid->currentRow(), 1);
  EXPECT_EQ(Selection(), (std::vector<std::string>{"CDUPONT-", "CMARTIN+"}));
  // Column "Détail" opens the detail on the row's account.
  std::string detail;
  test::QuandModal([&detail](QWidget* W) {
    detail = W->windowTitle().toStdString();
    if (auto* e = W->findChild<QLineEdit*>()) detail += " " + e->text().toStdString();
    W->close();
  });
  Clic(1, 7);
  EXPECT_EQ(detail, "Détail relance client CMARTIN");
  // Nothing ticked: a warning and no letter.
  int apercus = 0;
  F.ApercuLettres = [&apercus](TQuickRep&) { ++apercus; };
  QTest::mouseClick(F.BitBtnDeselectTout, Qt::LeftButton);
  EXPECT_EQ(Selection(), (std::vector<std::string>{"CDUPONT-", "CMARTIN-"}));
  QTest::mouseClick(F.BitBtnOk, Qt::LeftButton);
  QTest::mouseClick(F.BitBtnRecapRelances, Qt::LeftButton);
  EXPECT_EQ(Messages, (std::vector<std::string>{"Aucun compte n'est sélectionné.", "Aucun compte n'est sélectionné."}));
  EXPECT_EQ(apercus, 0);
  QTest::mouseClick(F.BitBtnSelectTout, Qt::LeftButton);
  EXPECT_EQ(Selection(), (std::vector<std::string>{"CDUPONT+", "CMARTIN+"}));
  EXPECT_TRUE(F.VerifCheck());
}

TEST_P(FenetreRecapRelance, LettresDesComptesCochesEtSuivi) {
  const std::string pdf = Chemin("recap.pdf");
  // Printed twice from one preview: the follow-up is written once.
  F.ApercuLettres = [&pdf](TQuickRep& R) {
    ExporterQuickRepPDF(R, pdf);
    ExporterQuickRepPDF(R, pdf);
  };
  Clic(0, 0);
  QTest::mouseClick(F.BitBtnOk, Qt::LeftButton);
  EXPECT_TRUE(Messages.empty());
  const std::vector<std::string> pages = test::PagesMotsPDF(pdf);
  ASSERT_EQ(pages.size(), 1U);
  EXPECT_NE(pages[0].find("Martin"), std::string::npos) << pages[0];
  EXPECT_EQ(pages[0].find("Dupont"), std::string::npos) << pages[0];
  EXPECT_EQ(LignesRequete("SELECT CPT_CODE, NT_NIVEAU, NT_MONTANT FROM NOTES_TIERS"), std::vector<std::string>{"CMARTIN|1|40"});
  // The level moved up is shown again; an account whose level is 0 shows 1 once reloaded.
  EXPECT_EQ(Txt(1, 1), "2");
  F.VerifCompte("CDUPONT");
  EXPECT_EQ(Txt(0, 1), "1");
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(), "SELECT NIV_REL FROM TMP_RELANCE WHERE CPT_CODE = " + T("CDUPONT"));
  EXPECT_EQ(q->FieldByName("NIV_REL").AsInteger(), 1);
}

TEST_P(FenetreRecapRelance, FichierDeMiseEnPageAbsent) {
  Sql("UPDATE PARAMETRE_COMPTA SET PAR_FIC_REL_VRE = 'ABSENT_P1.VRE'");
  int apercus = 0;
  F.ApercuVRE = [&apercus](TPrevisualisation&) { ++apercus; };
  F.ApercuLettres = [&apercus](TQuickRep&) { ++apercus; };
  QTest::mouseClick(F.BitBtnOk, Qt::LeftButton);
  ASSERT_EQ(Messages.size(), 2U);
  EXPECT_EQ(Messages[0].rfind("Fichier de relance : ", 0), 0U) << Messages[0];
  EXPECT_NE(Messages[0].find("ABSENT_P1.VRE introuvable.\nVeuillez vérifier le paramétrage des textes de relances."), std::string::npos);
  EXPECT_NE(Messages[1].find("ABSENT_P2.VRE introuvable."), std::string::npos) << Messages[1];
  EXPECT_EQ(apercus, 0);
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM NOTES_TIERS"), std::vector<std::string>{"0"});
}

}  // namespace
