// Quick entry offscreen from the VAT return assistant: a row typed with keys (the designation completed, the code
// in capitals, the amount rounded), its totals and computed box, a single box, the return stored and listed;
// the period refused when a return exists; the paid-leave option of June with the instalment it proposes, the VAT
// code chooser; the refusal on an agricultural annual form.
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/tests/OutilsQt.h"
#include "vat/qt/F_AssistantTVA.h"
#include "vat/qt/F_TVASaisieRapide.h"

namespace kel {
namespace {

// Fixture for the quick-entry tests. A test registers its handler with QuandModal, then clicks the
// button that opens the window. The handler drives that window and copies what it reads into the
// test's own variables, which are checked once the click has returned.
class FenetreTVASaisieRapide : public TDossierOuvertTest {
protected:
  // The body overwrites the regime, but FRegime and FTypeAU are member initialisers and have
  // already kept the earlier values. The VAT table is cut down to code "N" at 20 % and then
  // refreshed, so totals depend on no other code. The month under test is the one in which the
  // fiscal year starts.
  FenetreTVASaisieRapide() {
    InstallerExecuteurModalQt();
    Regime("RM");
    Sql("DELETE FROM TVA");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CA3_COL, TVA_CA3_DED) VALUES (\"N\", 20, \"08\", \"20\")");
    Rafraichir(Compta().TableTVA());
    int j = 0;
    DecodeDate(DebutExercice(), FAnnee, FMois, j);
  }
  // Restores the two fields in the in-memory dossier record, so the regime a test picked is not
  // left there for whatever runs next.
  ~FenetreTVASaisieRapide() override {
    DataModuleBDDCommun().EnregDossier().DOS_REG = FRegime;
    DataModuleBDDCommun().EnregDossier().DOS_TYPE_AU = FTypeAU;
    LibererCreerFiches();
    test::RetirerFenetresQt();
  }
  // Writes the regime both to the DOSSIER row and to the record held in memory, so that the two
  // agree whichever one the windows read. DOS_TYPE_AU is set to "N" at the same time.
  static void Regime(const char* Regime) {
    Sql(Format("UPDATE DOSSIER SET DOS_REG = \"%s\", DOS_TYPE_AU = \"N\" WHERE DOS_CODE = \"D1\"", Regime), "DB_C_COMMUN");
    DataModuleBDDCommun().EnregDossier().DOS_REG = Regime;
    DataModuleBDDCommun().EnregDossier().DOS_TYPE_AU = "N";
  }
  // Types into a cell through its real editor: F2 opens it, the keys go to the editor and Tab
  // leaves it. A failed ASSERT returns from this function only, so the caller carries on with its
  // next line.
  static void Taper(QTableWidget* Grille, int Ligne, int Colonne, const char* Texte) {
    Grille->setFocus();
    Grille->setCurrentCell(Ligne, Colonne);
    QTest::keyClick(Grille, Qt::Key_F2);
    // The editor just opened; those of earlier cells may wait for their deletion.
    QLineEdit* editeur = nullptr;
    for (QLineEdit* e : Grille->viewport()->findChildren<QLineEdit*>())
      if (e->isVisible()) editeur = e;
    ASSERT_NE(editeur, nullptr);
    QTest::keyClicks(editeur, Texte);
    QTest::keyClick(editeur, Qt::Key_Tab);
  }
  int FAnnee = 0, FMois = 0;
  // Initialised before the constructor's body runs; assigning these after the call to Regime would
  // save "RM" instead of the dossier's own value.
  const std::string FRegime = DataModuleBDDCommun().EnregDossier().DOS_REG;
  const std::string FTypeAU = DataModuleBDDCommun().EnregDossier().DOS_TYPE_AU;
};

TEST_F(FenetreTVASaisieRapide, SaisieDUneDeclaration) {
  TFormAssistantTVA f;
  std::vector<TDateTime> publications;
  // Stands in for the web publication and only records the date received, so the test can check
  // both the date and the number of calls.
  f.PublierDossierWeb = [&publications](TDateTime Fin) { publications.push_back(Fin); };
  f.show();
  std::vector<std::string> totaux;
  std::string intracom, colonne, titre;
  test::QuandModal([&](QWidget* w) {
    auto* choix = qobject_cast<TFormTVASelectSaisieRapide*>(w);
    ASSERT_NE(choix, nullptr);
    EXPECT_EQ(choix->LabelCerfa->text().toStdString(), "Génération CA3");
    choix->MaskEditDate->setText(QString::fromStdString(Format("%.2d/%.4d", FMois, FAnnee)));
    // Registered before OK is clicked, because that click opens the entry window and does not
    // return until it is closed.
    test::QuandModal([&](QWidget* w2) {
      auto* s = qobject_cast<TFormTVASaisieRapide*>(w2);
      ASSERT_NE(s, nullptr);
      titre = s->windowTitle().toStdString();
      Taper(s->DBGridTVA, 0, 0, "B2");
      Taper(s->DBGridTVA, 0, 1, "n");
      // The comma is the decimal separator. 1234,56 is rounded to 1235 first and the 20 % is taken
      // on the rounded base, giving 247.
      Taper(s->DBGridTVA, 0, 3, "1234,56");
      colonne = s->DBGridTVA->horizontalHeaderItem(3)->text().toStdString();
      // Collects code, rate, base and VAT from the totals row; the designation completed from "B2"
      // is added after them, in the order the expected list uses.
      for (int c = 0; c < 4; ++c) totaux.push_back(s->DBGridTotal->item(0, c)->text().toStdString());
      totaux.push_back(s->DBGridTVA->item(0, 0)->text().toStdString());
      intracom = s->LabelMonnaieIntracom->text().toStdString();
      QLineEdit* b26 = s->Case("EditMonnaieCA3_26");
      b26->setFocus();
      b26->selectAll();
      QTest::keyClicks(b26, "300");
      QTest::keyClick(b26, Qt::Key_Tab);
      QTest::mouseClick(s->BitBtnValider, Qt::LeftButton);
    });
    QTest::mouseClick(choix->BitBtnOK, Qt::LeftButton);
  });
  QTest::mouseClick(f.BitBtnSaisieDirecte, Qt::LeftButton);
  EXPECT_EQ(titre, Format("Saisie directe TVA - %.2d/%d", FMois, FAnnee));
  EXPECT_EQ(colonne, "Saisie HT");
  EXPECT_EQ(totaux, (std::vector<std::string>{"N", "20.00", "1235", "247", "B2 - Acquisitions intracommunautaires"}));
  EXPECT_EQ(intracom, "247");
  // Stored and listed by the assistant.
  ASSERT_EQ(f.DBGridCERFA_TVA->rowCount(), 1);
  // Column "08" comes from TVA_CA3_COL of code N and carries base and VAT, while "B2" keeps the
  // base alone and "17" the VAT alone. The 300 typed in box 26 is found again under 3519_DDRBST.
  // Rows with both amounts at zero are filtered out, and the references sort as text, so
  // "3519_DDRBST" comes before "B2".
  EXPECT_EQ(Lignes("SELECT LCT_REF & \" \" & LCT_HT & \" \" & LCT_TVA FROM LIGNE_CERFA_TVA WHERE LCT_HT <> 0 OR LCT_TVA <> 0 "
                   "ORDER BY LCT_REF"),
            (std::vector<std::string>{"08 1235.0 247.0", "17 0.0 247.0", "26 0.0 300.0", "3519_DDRBST 0.0 300.0",
                                      "B2 1235.0 0.0"}));

  // The dossier updated on the web platform up to that month's last day.
  EXPECT_EQ(publications, std::vector<TDateTime>{EncodeDate(FAnnee, FMois, KELDateHeure::NbJoursMois(FMois, FAnnee))});

  // The same month again is refused before the entry.
  std::vector<std::string> messages;
  // No handler is registered for the entry window, since the refusal must come before it opens.
  // Messages is emptied just before OK and copied just after, so it holds that click's message
  // alone. The choice window stays open after the refusal and has to be closed by hand.
  test::QuandModal([&](QWidget* w) {
    auto* choix = qobject_cast<TFormTVASelectSaisieRapide*>(w);
    ASSERT_NE(choix, nullptr);
    choix->MaskEditDate->setText(QString::fromStdString(Format("%.2d/%.4d", FMois, FAnnee)));
    Messages.clear();
    QTest::mouseClick(choix->BitBtnOK, Qt::LeftButton);
    messages = Messages;
    QTest::mouseClick(choix->BitBtnFermer, Qt::LeftButton);
  });
  QTest::mouseClick(f.BitBtnSaisieDirecte, Qt::LeftButton);
  EXPECT_EQ(messages, std::vector<std::string>{"Le Cerfa existe déjà, il faut le supprimer pour le générer à nouveau !"});
  // Still the single publication of the first entry: a refused period publishes nothing.
  EXPECT_EQ(publications.size(), 1u);
  f.close();
}

// A designation or a code that matches nothing is refused where it was typed: the text stays for correction,
// the cell takes the focus back, and the return cannot be validated so.
TEST_F(FenetreTVASaisieRapide, DesignationEtCodeRefusesRestentACorriger) {
  TFormAssistantTVA f;
  f.PublierDossierWeb = [](TDateTime) {};
  f.show();
  std::vector<std::string> vus;
  test::QuandModal([&](QWidget* w) {
    auto* choix = qobject_cast<TFormTVASelectSaisieRapide*>(w);
    ASSERT_NE(choix, nullptr);
    choix->MaskEditDate->setText(QString::fromStdString(Format("%.2d/%.4d", FMois, FAnnee)));
    test::QuandModal([&](QWidget* w2) {
      auto* s = qobject_cast<TFormTVASaisieRapide*>(w2);
      ASSERT_NE(s, nullptr);
      // Runs the pending events before reading, so that anything the refusal queued has taken
      // effect. It notes the text and the current column together: "ZZ@0" means the text was kept
      // and the cursor is back in column 0.
      const auto apres = [&](int Colonne) {
        QCoreApplication::processEvents();
        vus.push_back(s->DBGridTVA->item(0, Colonne)->text().toStdString() + "@" +
                      std::to_string(s->DBGridTVA->currentColumn()));
      };
      Messages.clear();
      Taper(s->DBGridTVA, 0, 0, "ZZ");
      apres(0);
      // Nor does the other tab show while the row is wrong.
      s->DBGridTVA->setCurrentCell(0, 0);
      s->TabControl->setCurrentIndex(1);
      EXPECT_EQ(s->TabControl->currentIndex(), 0);
      EXPECT_EQ(s->DBGridTVA->item(0, 0)->text().toStdString(), "ZZ");
      // A valid designation replaces "ZZ", which leaves the code as the row's only error for the
      // steps that follow.
      Taper(s->DBGridTVA, 0, 0, "A1");
      Taper(s->DBGridTVA, 0, 1, "xx");
      apres(1);
      Taper(s->DBGridTVA, 0, 3, "100");
      QTest::mouseClick(s->BitBtnValider, Qt::LeftButton);
      // Appended after the validation attempt, so the list covers every refusal since the clear.
      // Each of the two messages is expected twice.
      vus.insert(vus.end(), Messages.begin(), Messages.end());
      // The refused validation leaves the window open, so it must be cancelled for the click on OK
      // below to return.
      EXPECT_TRUE(s->isVisible());
      QTest::mouseClick(s->BitBtnAnnuler, Qt::LeftButton);
    });
    QTest::mouseClick(choix->BitBtnOK, Qt::LeftButton);
    // Given up in the entry window, the quick entry ends with it.
    vus.push_back(choix->isVisible() ? "choix ouvert" : "choix ferme");
    // Reached only if the choice window did not close by itself. Closing it here lets the test end
    // with "choix ouvert" in the list rather than wait on an open window.
    if (choix->isVisible()) QTest::mouseClick(choix->BitBtnFermer, Qt::LeftButton);
  });
  QTest::mouseClick(f.BitBtnSaisieDirecte, Qt::LeftButton);
  EXPECT_EQ(vus, (std::vector<std::string>{"ZZ@0", "XX@1", "La désignation n'est pas correcte !",
                                          "La désignation n'est pas correcte !", "Le code TVA n'existe pas !",
                                          "Le code TVA n'existe pas !", "choix ferme"}));
  // Neither the refused validation nor the cancellation leaves a return behind.
  EXPECT_TRUE(Lignes("SELECT CT_CODE FROM CERFA_TVA").empty());
  f.close();
}

// June is taken inside the fiscal year: a year starting in October 2024 uses June 2025, one
// starting in January 2024 uses June 2024.
TEST_F(FenetreTVASaisieRapide, AcompteCongesPayesEtChoixDuCode) {
  // June after a May that leaves 1 000 to pay; a code chosen in the chooser brings its own validity date.
  const int annee = FMois <= 6 ? FAnnee : FAnnee + 1;
  Sql(Format("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (%d, 5, FALSE, FALSE, 0)",
             annee));
  // MAX(CT_CODE) picks up the May return inserted just above, so the two statements must stay in
  // this order.
  Sql("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_HT, LCT_TVA) SELECT MAX(CT_CODE), \"08\", 5000, 1000 FROM CERFA_TVA");
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_DATE_VALIDITE, TVA_CA3_COL, TVA_LIB) VALUES (\"R\", 10, DATESERIAL(2000, 1, 1), "
      "\"9B\", \"Reduit\")");
  // The constructor refreshed this table before code R existed, so it is refreshed again for the
  // windows to find it.
  Rafraichir(Compta().TableTVA());
  TFormAssistantTVA f;
  f.show();
  // Each flag starts at the opposite of its expected value, so a handler that never ran makes the
  // checks fail.
  bool visible = false, enMai = true, enJuin = false;
  std::string b5, taux, titreChoix;
  test::QuandModal([&](QWidget* w) {
    auto* choix = qobject_cast<TFormTVASelectSaisieRapide*>(w);
    ASSERT_NE(choix, nullptr);
    visible = choix->CheckBoxGenAcompteCP->isVisibleTo(choix);
    // May, then June, in the same window: the option must follow the month as it is retyped. It is
    // ticked only once June has enabled it.
    choix->MaskEditDate->setText(QString::fromStdString(Format("05/%.4d", annee)));
    enMai = choix->CheckBoxGenAcompteCP->isEnabled();
    choix->MaskEditDate->setText(QString::fromStdString(Format("06/%.4d", annee)));
    enJuin = choix->CheckBoxGenAcompteCP->isEnabled();
    choix->CheckBoxGenAcompteCP->setChecked(true);
    test::QuandModal([&](QWidget* w2) {
      auto* s = qobject_cast<TFormTVASaisieRapide*>(w2);
      ASSERT_NE(s, nullptr);
      // Read before anything is typed, so this is the amount proposed at opening: 80 % of the 1000
      // left by May, that is 800.
      b5 = s->Case("EditMonnaieCA3_31")->text().toStdString();
      // The chooser fills the current row, so the cursor is placed on the code column first.
      s->DBGridTVA->setCurrentCell(0, 1);
      test::QuandModal([&](QWidget* w3) {
        auto* c = qobject_cast<TFormChoixEnreg*>(w3);
        ASSERT_NE(c, nullptr);
        titreChoix = c->windowTitle().toStdString();
        c->EditIdent->selectAll();
        QTest::keyClicks(c->EditIdent, "r");
        c->CliquerOK();
      });
      QTest::mouseClick(s->BoutonCodeTVA, Qt::LeftButton);
      taux = s->DBGridTVA->item(0, 1)->text().toStdString() + " " + s->DBGridTVA->item(0, 2)->text().toStdString();
      Taper(s->DBGridTVA, 0, 0, "A1");
      Taper(s->DBGridTVA, 0, 3, "100");
      QTest::mouseClick(s->BitBtnValider, Qt::LeftButton);
    });
    QTest::mouseClick(choix->BitBtnOK, Qt::LeftButton);
  });
  QTest::mouseClick(f.BitBtnSaisieDirecte, Qt::LeftButton);
  EXPECT_TRUE(visible);
  EXPECT_FALSE(enMai);
  EXPECT_TRUE(enJuin);
  EXPECT_EQ(b5, "800");
  EXPECT_EQ(titreChoix, "Sélection du code de TVA");
  EXPECT_EQ(taux, "R 10.00");
  // Limits the query to the June return, as the May one has lines in the same table.
  const std::string juin = Format("(SELECT CT_CODE FROM CERFA_TVA WHERE CT_ANNEE = %d AND CT_MOIS = 6)", annee);
  // Amount and text are joined without a separator, hence "0.0" running straight into the
  // comment's wording. "9B" shows 10 % of the 100 typed.
  EXPECT_EQ(Lignes("SELECT LCT_REF & \"=\" & LCT_TVA & LCT_TEXTE FROM LIGNE_CERFA_TVA WHERE CT_CODE = " + juin +
                   " AND LCT_REF IN (\"5B\", \"COMMENT1\", \"9B\") ORDER BY LCT_REF"),
            (std::vector<std::string>{"5B=800.0", "9B=10.0", "COMMENT1=0.0Période de congés payés - Versement d'un acompte de 800 €"}));
  // The entry row keeps the validity date that belongs to code R.
  EXPECT_EQ(Lignes("SELECT TVA_CODE FROM SAISIE_HT WHERE SH_DATE_TAUX = DATESERIAL(2000, 1, 1)"), std::vector<std::string>{"R"});
  f.close();
}

// CA12: the deduction percentage on the deductible tab only, "0" at the opening, digits only, stored as the text
// line "POURC_DED".
TEST_F(FenetreTVASaisieRapide, PourcentageDeDeductionCA12) {
  Regime("ST");
  TFormAssistantTVA f;
  f.show();
  bool visibleCollectee = true, visibleDeductible = false;
  std::string initial, tape;
  test::QuandModal([&](QWidget* w) {
    auto* choix = qobject_cast<TFormTVASelectSaisieRapide*>(w);
    ASSERT_NE(choix, nullptr);
    choix->MaskEditDate->setText(QString::fromStdString(Format("%.2d/%.4d", FMois, FAnnee)));
    test::QuandModal([&](QWidget* w2) {
      auto* s = qobject_cast<TFormTVASaisieRapide*>(w2);
      ASSERT_NE(s, nullptr);
      visibleCollectee = s->EditMonnaie26Ca12->isVisible();
      initial = s->EditMonnaie26Ca12->text().toStdString();
      s->TabControl->setCurrentIndex(1);
      visibleDeductible = s->EditMonnaie26Ca12->isVisible();
      s->EditMonnaie26Ca12->setFocus();
      // The opening "0" is selected so that the keys replace it. Of "8x0," the letter and the
      // comma are dropped, leaving "80".
      s->EditMonnaie26Ca12->selectAll();
      QTest::keyClicks(s->EditMonnaie26Ca12, "8x0,");
      tape = s->EditMonnaie26Ca12->text().toStdString();
      QTest::mouseClick(s->BitBtnValider, Qt::LeftButton);
    });
    QTest::mouseClick(choix->BitBtnOK, Qt::LeftButton);
  });
  QTest::mouseClick(f.BitBtnSaisieDirecte, Qt::LeftButton);
  EXPECT_FALSE(visibleCollectee);
  EXPECT_TRUE(visibleDeductible);
  EXPECT_EQ(initial, "0");
  EXPECT_EQ(tape, "80");
  // No grid row was typed in this test; the percentage alone is enough for its line to be stored.
  EXPECT_EQ(Lignes("SELECT LCT_TEXTE FROM LIGNE_CERFA_TVA WHERE LCT_REF = \"POURC_DED\""), std::vector<std::string>{"80"});
  f.close();
}

// No modal handler is registered: the refusal comes from the button itself, before the period is
// asked for.
TEST_F(FenetreTVASaisieRapide, RefuseeSurUneCA12Agricole) {
  Regime("AST");
  TFormAssistantTVA f;
  f.show();
  Messages.clear();
  QTest::mouseClick(f.BitBtnSaisieDirecte, Qt::LeftButton);
  EXPECT_EQ(Messages, std::vector<std::string>{"Saisie directe impossible sur une CA12 agricole !"});
  f.close();
}

}  // namespace
}  // namespace kel
