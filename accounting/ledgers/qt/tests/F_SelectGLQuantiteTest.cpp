// The quantity ledger's selection window offscreen: the account given or the general range, the period to the
// exercise's end, the unit chooser when sorting by unit, the N+3 limit and the accounts' order refused, the
// choices reaching the ledger's preview with its lines loaded under the wait window, a date edit left with no
// date, and the account choosers in range and list mode.
#include <QApplication>
#include <QFocusEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/ledgers/qt/F_SelectGLQuantite.h"
#include "accounting/ledgers/qt/F_SelectGrandLivreMultiDevise.h"
#include "accounting/ledgers/qt/tests/FenetreEditionTest.h"
#include "data/KELBdd.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "entries/forms/qt/F_SelectionCompte.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/Selection.h"
#include "ui/KELModal.h"
#include "ui/TAttente.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/OutilsQt.h"

using namespace kel;

namespace {

using V = std::vector<std::string>;

class FenetreGLQuantite : public test::TFenetreEditionTest {
protected:
  void SetUp() override {
    TFenetreEditionTest::SetUp();
    if (!Ouvert()) return;
    for (const char* t : {"COMPTE", "ECRITURE", "LIGNE_ECRITURE", "UNITE", "JOURNAL"}) Sql(std::string("DELETE FROM ") + t);
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"AC\", \"Achats\", 1, \"P\")");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_QTE, CPT_COL) VALUES (\"601000\", \"Achats\", \"G\", \"O\", FALSE)");
    EcritureDebutExercice(1, "AC");
    Sql("INSERT INTO LIGNE_ECRITURE (ECR_CODE, CPT_CODE, LE_JOUR, LE_PIECE, LE_DEB_PIV, LE_CRE_PIV, LE_QTE, UN_CODE) VALUES "
        "(1, \"601000\", 2, \"P1\", 50, 0, 5, \"KG\")");
  }
};

KEL_INSTANCIER_MAGASINS(FenetreGLQuantite);

TEST_P(FenetreGLQuantite, ChoixEtApercu) {
  TFormSelectGLQuantite f;
  f.Initialiser("", FinExercice());
  f.show();
  EXPECT_EQ(f.EditCompteDeb->text().toStdString() + " " + f.EditCompteFin->text().toStdString(), "1 999999999999");
  EXPECT_EQ(f.MaskEditDateDeb->text().toStdString(), DateToStr(DebutExercice()));
  EXPECT_EQ(f.MaskEditDateFin->text().toStdString(), DateToStr(FinExercice()));
  // Sorting by unit without any unit says so; the account box gives way to the unit box.
  f.RadioTriUnite->click();
  EXPECT_EQ(Messages, V{"Aucune unité à éditer !"});
  EXPECT_TRUE(f.GroupBoxUnites->isVisible());
  EXPECT_FALSE(f.GroupBoxComptes->isVisible());
  f.RadioTriCompte->click();
  // The account given in both edits; an inverted range and a period past N+3 refused.
  f.Initialiser("601000", 0);
  EXPECT_EQ(f.EditCompteFin->text().toStdString(), "601000");
  f.EditCompteDeb->setText("7");
  EXPECT_FALSE(f.BitBtnApercuClick());
  EXPECT_EQ(Messages.back(), "Le compte début est supérieur au compte fin !");
  f.EditCompteDeb->setText("601000");
  f.MaskEditDateFin->setText(QString::fromStdString(DateToStr(IncMonth(DebutExercice(), 37))));
  EXPECT_FALSE(f.BitBtnApercuClick());
  EXPECT_EQ(Messages.back(), "La date de fin ne peut pas excéder N+3 !");
  f.MaskEditDateFin->setText(QString::fromStdString(DateToStr(FinExercice())));
  {
    // The lines load under the wait window; a period without lines opens it too and says there is nothing.
    V attentes;
    const test::TTextesAttenteNotes notees(attentes);
    ASSERT_TRUE(f.BitBtnApercuClick()) << Messages.back();
    EXPECT_EQ(f.FormEdition->Edition.Table().RecordCount(), 1);
    f.EditCompteDeb->setText("602000"), f.EditCompteFin->setText("602000");
    EXPECT_FALSE(f.BitBtnApercuClick());
    EXPECT_EQ(Messages.back(), "Aucun enregistrement pour ces critères !");
    // The wait window names the account of the lines it reads; the preview prepares the print under its own.
    EXPECT_EQ(attentes, (V{"Patientez / Traitement en cours...", "Patientez / Traitement du compte \"601000\"",
                           "Patientez... / Préparation de l'édition...", "Patientez / Traitement en cours..."}));
  }
  // Sorting by unit opens the unit chooser while none is chosen; the ticked codes go to the memo and the ledger.
  Sql("INSERT INTO UNITE (UN_CODE, UN_LIB, UN_DEC) VALUES (\"KG\", \"Kilogramme\", 2)");
  Sql("INSERT INTO UNITE (UN_CODE, UN_LIB, UN_DEC) VALUES (\"PAL\", \"Palette\", 0)");
  f.Initialiser("", FinExercice());
  EXPECT_TRUE(f.GroupBoxComptes->isVisible());
  V offertes;
  test::QuandModal([&offertes](QWidget* w) {
    auto* s = qobject_cast<TFormSelectionMultiEnreg*>(w);
    ASSERT_NE(s, nullptr);
    TCellulesGrille& g = s->KELStringGrid->Cellules;
    for (int r = 1; r < g.RowCount(); ++r) {
      offertes.push_back(Trim(g.Cells(1, r)));
      if (Trim(g.Cells(1, r)) == "PAL") g.SetBooleans(0, r, true);
    }
    QTest::mouseClick(s->XPBitBtnOk, Qt::LeftButton);
  });
  f.RadioTriUnite->click();
  EXPECT_EQ(offertes, (V{"KG", "PAL"}));
  EXPECT_EQ(f.MemoUnites->toPlainText().toStdString(), "PAL");
  EXPECT_EQ(f.SqlInUn, "(\"PAL\")");
  EXPECT_EQ(f.Criteres().Unites, std::set<std::string>{"PAL"});
  EXPECT_EQ(f.Criteres().Tri, teuUnite);
}

// A date edit left with no date says so and takes the focus back, in the multi-currency window too; the
// revision date's item puts the end date in bold.
TEST_P(FenetreGLQuantite, DatesQuittees) {
  const auto quitter = [](QLineEdit* Edit, const char* Texte) {
    Edit->setText(Texte);
    QFocusEvent sortie(QEvent::FocusOut);
    QApplication::sendEvent(Edit, &sortie);
  };
  TFormSelectGLQuantite f;
  f.Initialiser("", FinExercice());
  f.show();
  EXPECT_FALSE(f.MaskEditDateFin->font().bold());
  quitter(f.MaskEditDateDeb, "31/02/2024");
  EXPECT_EQ(Messages, V{"Date incorrecte !"});
  QTest::qWait(20);
  EXPECT_EQ(QApplication::focusWidget(), f.MaskEditDateDeb);
  quitter(f.MaskEditDateFin, QString::fromStdString(DateToStr(FinExercice())).toLatin1().constData());
  EXPECT_EQ(Messages.size(), 1u);
  f.ComboBoxExercice->setCurrentIndex(0);
  f.ComboBoxExerciceChange();
  EXPECT_TRUE(f.MaskEditDateFin->font().bold());
  f.close();
  TFormSelectGrandLivreMultiDevise m;
  m.show();
  quitter(m.MaskEditDateFin, "31/13/2024");
  EXPECT_EQ(Messages, (V{"Date incorrecte !", "Date incorrecte !"}));
}

// Range mode: "..." offers the accounts with a label and puts the chosen one in its edit. List mode: the memo in
// place of the edits, the multi-selection's ticks as the accounts printed; nothing chosen prints nothing.
TEST_P(FenetreGLQuantite, ChoixDesComptes) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_QTE, CPT_COL) VALUES (\"401000\", \"\", \"G\", \"N\", FALSE)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_QTE, CPT_COL) VALUES (\"607000\", \"Marchandises\", \"G\", \"O\", FALSE)");
  Sql("UPDATE COMPTE SET CPT_ACT = \"O\"");
  TFormSelectGLQuantite f;
  f.Initialiser("", FinExercice());
  f.show();
  V codes;
  test::ChoisirPremierCompte(codes);
  QTest::mouseClick(f.XPBitBtnCptFin, Qt::LeftButton);
  EXPECT_EQ(codes, (V{"601000", "607000"}));
  EXPECT_EQ(f.EditCompteFin->text().toStdString(), "601000");

  QTest::mouseClick(f.RadioListe, Qt::LeftButton, {}, QPoint(6, f.RadioListe->height() / 2));
  EXPECT_FALSE(f.EditCompteDeb->isVisible());
  EXPECT_TRUE(f.MemoComptes->isVisible());
  ASSERT_TRUE(f.XPBitBtnCptFin->isVisible());
  EXPECT_FALSE(f.BitBtnApercuClick());
  EXPECT_EQ(Messages, V{"Aucun enregistrement pour ces critères !"});
  test::QuandModal([](QWidget* w) {
    auto* s = qobject_cast<TFormSelectionCompte*>(w);
    ASSERT_NE(s, nullptr);
    for (int r = 0; r < s->NbLignes(); ++r)
      if (s->Grille->item(r, 1) != nullptr && s->Grille->item(r, 1)->text() == "601000") s->SetCoche(r, true);
    QTest::mouseClick(s->BtnOK, Qt::LeftButton);
  });
  QTest::mouseClick(f.XPBitBtnCptFin, Qt::LeftButton);
  EXPECT_EQ(f.SqlInCpt, " ('601000') ");
  EXPECT_EQ(f.MemoComptes->toPlainText().toStdString(), "601000;");
  ASSERT_TRUE(f.BitBtnApercuClick());
  EXPECT_EQ(f.FormEdition->Edition.Table().RecordCount(), 1);
  EXPECT_NE(f.FormEdition->Edition.Requete().find("IN ("), std::string::npos);
}

}  // namespace
