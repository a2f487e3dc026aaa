// The budget by section edition's windows offscreen on a small dossier: the selection window's first state and
// its two choices, the exercise list giving the period, a period across two exercises refused, the table built
// under the wait window, the preview with its CSV button after the list of the accounts without section, the print button printing the form's report
// (the window attaches it) only once the checks pass, and the edition made by class name.
#include <QApplication>
#include <QPrinter>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accounting/ledgers/qt/F_EditionBudget.h"
#include "accounting/ledgers/qt/IQREditionsListes.h"
#include "accounting/ledgers/qt/tests/ImprimanteSimuleeTest.h"
#include "data/KELBdd.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/TImprimante.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/AffichageListeErreurs.h"
#include "ui/TAttente.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"
#include "ui/qt/tests/AttentesNotees.h"

using namespace kel;

namespace {

using V = std::vector<std::string>;

class FenetreEditionBudget : public TDossierOuvertMagasinTest {
protected:
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
    DefinirAffichageListeErreurs([this](const std::string&, const TListeErreurs& l) {
      for (const std::string& ligne : l.Lignes()) Erreurs.push_back(ligne);
    });
    FImprimante.emplace([this](TQuickRep& r) { Imprimes.push_back(r.Name + " " + r.ReportTitle); });
    for (const char* t : {"COMPTE", "BUDGET", "BUDGET_SECTION", "ECRITURE", "LIGNE_ECRITURE"}) Sql(std::string("DELETE FROM ") + t);
    int a, m, j;
    DecodeDate(DebutExercice(), a, m, j);
    Sql("INSERT INTO BUDGET_SECTION (BS_CODE, BS_LIB, BS_DETAIL) VALUES (\"CHG\", \"Frais\", TRUE)");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, BS_CODE, CPT_COL) VALUES (\"601000\", \"Achats\", \"G\", \"CHG\", FALSE)");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, BS_CODE, CPT_COL) VALUES (\"622000\", \"Honoraires\", \"G\", \"\", FALSE)");
    Sql(Format("INSERT INTO BUDGET (BS_CODE, BU_CPT, BU_ANNEE, BU_MOIS, BU_MT) VALUES (\"CHG\", \"601000\", %d, %d, 120)", a, m));
  }
  void TearDown() override {
    FImprimante.reset();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (dynamic_cast<TFormPrevisuGen*>(w)) w->close();
    DefinirAffichageListeErreurs({});
    KelMessageDlg::DefinirRedirectionMessages({});
    LibererCreerFiches();
    TDossierOuvertMagasinTest::TearDown();
  }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  static TFormPrevisuGen* Apercu() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* p = dynamic_cast<TFormPrevisuGen*>(w); p != nullptr && p->isVisible()) return p;
    return nullptr;
  }
  static std::string T(const QLineEdit* E) { return E->text().toStdString(); }
  // A click on the box's own square: a box as wide as its column takes no click beyond its text.
  static void Cocher(QCheckBox* Case) { QTest::mouseClick(Case, Qt::LeftButton, {}, QPoint(6, Case->height() / 2)); }

  V Messages, Erreurs, Imprimes;

private:
  std::optional<test::TImprimanteSimulee> FImprimante;
};

KEL_INSTANCIER_MAGASINS(FenetreEditionBudget);

TEST_P(FenetreEditionBudget, EtatInitialEtChoix) {
  TFormEditionBudget f;
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  EXPECT_EQ(T(f.EditSecDeb), "    ");
  EXPECT_EQ(T(f.EditSecFin), "zzzzzzzzzzzzzzzz");
  EXPECT_TRUE(f.CheckBoxSection->isChecked());
  EXPECT_TRUE(f.EditSecDeb->isEnabled());
  EXPECT_FALSE(f.CheckBoxChoixPeriode->isChecked());
  EXPECT_FALSE(f.MaskEditPerDeb->isEnabled());
  EXPECT_FALSE(f.ComboBoxExercice->isEnabled());
  EXPECT_TRUE(f.RadioEditionDetaillee->isChecked());
  EXPECT_EQ(T(f.MaskEditPerDeb), TSelectionEditionBudget::MoisAnnee(DebutExercice()));
  EXPECT_EQ(f.ComboBoxExercice->currentText().toStdString(), DateToStr(FinExercice()) + " (N )");

  // Sections unticked: the whole range again, the "non mouvementées" box unticked and closed.
  Cocher(f.CheckBoxNonMouvementees);
  f.EditSecDeb->setText("CHG");
  Cocher(f.CheckBoxSection);
  EXPECT_FALSE(f.EditSecDeb->isEnabled());
  EXPECT_EQ(T(f.EditSecDeb), "    ");
  EXPECT_FALSE(f.CheckBoxNonMouvementees->isChecked());
  EXPECT_FALSE(f.CheckBoxNonMouvementees->isEnabled());
  Cocher(f.CheckBoxSection);
  EXPECT_TRUE(f.EditSecDeb->isEnabled());
  EXPECT_TRUE(f.CheckBoxNonMouvementees->isEnabled());

  // The period opened: the list's N+1 gives its months; unticked, the current exercise again.
  Cocher(f.CheckBoxChoixPeriode);
  ASSERT_TRUE(f.ComboBoxExercice->isEnabled());
  f.ComboBoxExercice->setFocus();
  QTest::keyClick(f.ComboBoxExercice, Qt::Key_Up);
  EXPECT_EQ(f.ComboBoxExercice->currentIndex(), 1);
  EXPECT_EQ(T(f.MaskEditPerDeb), TSelectionEditionBudget::MoisAnnee(FinExercice() + 1));
  EXPECT_EQ(T(f.MaskEditPerFin), TSelectionEditionBudget::MoisAnnee(IncMonth(FinExercice(), 12)));
  Cocher(f.CheckBoxChoixPeriode);
  EXPECT_EQ(f.ComboBoxExercice->currentIndex(), 2);
  EXPECT_EQ(T(f.MaskEditPerDeb), TSelectionEditionBudget::MoisAnnee(DebutExercice()));

  // Leaving the start section: the default range stays whole; a start after the end moves the end to it.
  f.EditSecDeb->setFocus();
  f.EditSecFin->setFocus();
  EXPECT_EQ(T(f.EditSecFin), "zzzzzzzzzzzzzzzz");
  f.EditSecFin->setText("B");
  f.EditSecDeb->setFocus();
  f.EditSecDeb->setText("CHG");
  f.EditSecFin->setFocus();
  EXPECT_EQ(T(f.EditSecFin), "CHG");
  f.EditSecDeb->setFocus();
  f.EditSecDeb->setText("A");
  f.EditSecFin->setFocus();
  EXPECT_EQ(T(f.EditSecFin), "CHG");
}

TEST_P(FenetreEditionBudget, ApercuEtImpression) {
  TFormEditionBudget f;
  f.show();
  // Across two exercises: refused, nothing built, nothing printed.
  Cocher(f.CheckBoxChoixPeriode);
  f.MaskEditPerFin->setText(QString::fromStdString(TSelectionEditionBudget::MoisAnnee(IncMonth(FinExercice(), 1))));
  QTest::mouseClick(f.BitBtnApercu, Qt::LeftButton);
  EXPECT_EQ(Messages, V{"L'édition ne peut pas être effectuée à cheval sur deux exercices !"});
  EXPECT_EQ(Apercu(), nullptr);
  QTest::mouseClick(f.BoutonImprimer, Qt::LeftButton);
  EXPECT_TRUE(Imprimes.empty());
  Messages.clear();

  // The current exercise, totalled: the unassigned account listed, then the table built under the wait window and
  // the preview with its CSV button, prepared under its own wait window.
  Cocher(f.CheckBoxChoixPeriode);
  QTest::mouseClick(f.RadioEditionTotalisee, Qt::LeftButton);
  V attentes;
  {
    const test::TTextesAttenteNotes notees(attentes);
    QTest::mouseClick(f.BitBtnApercu, Qt::LeftButton);
  }
  EXPECT_EQ(attentes, (V{"Patientez / Traitement en cours...", "Patientez... / Préparation de l'édition..."}));
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(Erreurs, V{"Compte 622000 non affecté."});
  TFormPrevisuGen* p = Apercu();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->BoutonUtilisateur(1)->toolTip(), "Export au format CSV");
  EXPECT_TRUE(f.FormEdition().Edition.FEditTot);
  EXPECT_FALSE(f.FormEdition().Edition.FEditDet);
  EXPECT_EQ(f.FormEdition().Edition.FPerFin, FinExercice());
  p->close();

  QTest::mouseClick(f.BoutonImprimer, Qt::LeftButton);
  EXPECT_EQ(Imprimes, V{"QuickRepEditionBudgetSection Edition des budgets par section"});

  // No section in the range: told, nothing printed.
  f.EditSecDeb->setText("X"), f.EditSecFin->setText("Y");
  QTest::mouseClick(f.BoutonImprimer, Qt::LeftButton);
  EXPECT_EQ(Imprimes.size(), 1u);
  EXPECT_EQ(Messages, V{"Il n'y a aucune donnée à imprimer pour cette sélection."});
}

TEST_P(FenetreEditionBudget, ParNomDeClasse) {
  EnregistrerEditionBudget();
  auto e = CreerClasseIntegrationQR("TIQREditionBudget");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->ClassName(), "TIQREditionBudget");
  e->Preparer();
  e->Executer();
  EXPECT_EQ(e->NbPagesEdition(), 1);
  EXPECT_EQ(e->TitreEdition(), "Edition des budgets par section");
  e->Liberer();
  // Nothing to print: no page and no message.
  Sql("DELETE FROM BUDGET_SECTION");
  e->Preparer();
  e->Executer();
  EXPECT_EQ(e->NbPagesEdition(), 0);
  EXPECT_TRUE(Messages.empty());
}

// The quantity ledger, the collective accounts list and the transfer journal by class name, without any message.
TEST_P(FenetreEditionBudget, ListesParNomDeClasse) {
  EnregistrerEditionsListes();
  Sql("DELETE FROM JOURNAL");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"AC\", \"Achats\", 2, \"P\")");
  Sql("UPDATE COMPTE SET CPT_QTE = \"O\" WHERE CPT_CODE = \"601000\"");
  auto e = CreerClasseIntegrationQR("TIQRGLquantites");
  ASSERT_NE(e, nullptr);
  e->Preparer();
  e->Executer();
  EXPECT_EQ(e->NbPagesEdition(), 0);
  EXPECT_TRUE(Messages.empty());
  int a, m, j;
  DecodeDate(DebutExercice(), a, m, j);
  Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (1, \"AC\", %d, %d, \"E\")", a, m));
  Sql("INSERT INTO LIGNE_ECRITURE (ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV, LE_QTE, UN_CODE) VALUES (1, \"601000\", 2, 50, 0, 5, \"KG\")");
  e->Preparer();
  e->Executer();
  EXPECT_EQ(e->NbPagesEdition(), 1);
  EXPECT_EQ(e->TitreEdition(), "Grand livre des quantités");
  e->Liberer();
  // The collective accounts list likewise: every category, detailed; nothing listed gives no page.
  auto collectifs = CreerClasseIntegrationQR("TIQREditionCollectif");
  ASSERT_NE(collectifs, nullptr);
  collectifs->Preparer();
  collectifs->Executer();
  EXPECT_EQ(collectifs->NbPagesEdition(), 0);
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"C0001\", \"Dupont\", \"C\", FALSE)");
  collectifs->Preparer();
  collectifs->Executer();
  EXPECT_EQ(collectifs->NbPagesEdition(), 1);
  EXPECT_EQ(collectifs->TitreEdition(), "Liste des comptes collectifs");
  // The transfer journal likewise: nothing moved gives no page.
  auto transferts = CreerClasseIntegrationQR("TIQRJournalTRF");
  ASSERT_NE(transferts, nullptr);
  transferts->Preparer();
  transferts->Executer();
  EXPECT_EQ(transferts->NbPagesEdition(), 0);
  EXPECT_EQ(transferts->TitreEdition(), "Journal des transferts");
  // The third parties list likewise: the customers; none gives no page.
  Sql("DELETE FROM TIERS");
  auto tiers = CreerClasseIntegrationQR("TIQREditionTiers");
  ASSERT_NE(tiers, nullptr);
  tiers->Preparer();
  tiers->Executer();
  EXPECT_EQ(tiers->NbPagesEdition(), 0);
  Sql("INSERT INTO TIERS (TIER_CODE, CPT_CODE, TIER_RS) VALUES (1, \"C0001\", \"Dupont\")");
  tiers->Preparer();
  tiers->Executer();
  EXPECT_EQ(tiers->NbPagesEdition(), 1);
  EXPECT_EQ(tiers->TitreEdition(), "Edition des tiers");
  EXPECT_TRUE(Messages.empty());
}

}  // namespace
