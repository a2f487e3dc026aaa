// The slip management window offscreen over a real dossier: the list and its totals, the selection boxes and
// buttons, the deletion after its question, the preview, and "&Ecriture..." through the transfer window.
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/forms/TransfertBordereau.h"
#include "entries/forms/qt/F_GestionBordereau.h"
#include "entries/forms/qt/F_SaisieBordereau.h"
#include "foundation/KelMessageDlg.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/KELModal.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

// Acts on the first modal window of the class, polling until it shows.
template <typename T> void QuandModalDe(std::function<void(T&)> Action, int Essais = 500) {
  QTimer::singleShot(10, [Action, Essais] {
    if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) Action(*w);
    else if (Essais > 0) QuandModalDe<T>(Action, Essais - 1);
  });
}

class GestionBordereauQt : public TDossierOuvertTest {
protected:
  GestionBordereauQt() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Operateur);
    InstallerExecuteurModalQt();
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_CF0) VALUES ('BQ', 'Banque', 3, '512000')");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('512000', 'Banque', FALSE)");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('411001', 'Dupont', FALSE)");
    KELBdd::RafraichirTables({Compta().TableJOURNAL(), Compta().TableCOMPTE()});
  }
  ~GestionBordereauQt() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
  }
  static void Bordereaux() {
    for (int b : {1, 2})
      Sql("INSERT INTO BORDEREAU (BOR_CODE, BOR_TYPE, BOR_MON, BOR_PIECE, BOR_DATE, JNL_CODE, BOR_SELECT) VALUES (" + std::to_string(b) +
          ", 'C', 'E', 'RC" + std::to_string(b) + "', DATESERIAL(2024, 3, 5), 'BQ', FALSE)");
    for (const char* m : {"100", "500"})
      Sql(std::string("INSERT INTO LIGNE_BORDEREAU (BOR_CODE, CPT_CODE, LB_TIREUR, LB_PAYEUR, LB_MONTANT) VALUES (1, '411001', 'Dupont', 'BNP', ") + m +
          ")");
  }
  static std::vector<std::string> Selection() { return Lignes("SELECT BOR_CODE, BOR_SELECT FROM BORDEREAU ORDER BY BOR_CODE"); }
  std::shared_ptr<test::TOperateurReponses> Operateur = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_F(GestionBordereauQt, SansBordereauToutEstGrise) {
  TFormGestionBordereau f;
  f.Charger();
  for (QWidget* w : std::initializer_list<QWidget*>{f.XPBitBtnApercu, f.XPBitBtnImprimer, f.XPBitBtnEcriture, f.XPBitBtnSelectTous,
                                                    f.XPBitBtnDeselectTous, f.XPBitBtnSupprimer, f.DBGridBordereau})
    EXPECT_FALSE(w->isEnabled());
  f.Apercu();
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Aucun bordereau à éditer !"});
}

// The totals per slip, a box ticked by a click, the two buttons (the same one twice does nothing until a box or
// the other one is used), and the deletion of the selected ones after Yes only.
TEST_F(GestionBordereauQt, SelectionEtSuppression) {
  Bordereaux();
  TFormGestionBordereau f;
  f.Charger();
  f.show();
  ASSERT_EQ(f.DBGridBordereau->rowCount(), 2);
  EXPECT_EQ(f.DBGridBordereau->item(0, 5)->text().toStdString(), "600,00");
  EXPECT_EQ(f.DBGridBordereau->item(0, 4)->text().toStdString(), "RC1");
  EXPECT_EQ(f.DBGridBordereau->item(0, 3)->text().toStdString(), "05/03/2024");
  f.Supprimer();
  EXPECT_EQ(Operateur->Messages.back(), "Il n'y a aucun bordereau sélectionné.");
  f.DBGridBordereau->item(1, 0)->setCheckState(Qt::Checked);
  EXPECT_EQ(Selection(), (std::vector<std::string>{"1|False", "2|True"}));
  QTest::mouseClick(f.XPBitBtnSelectTous, Qt::LeftButton);
  EXPECT_EQ(Selection(), (std::vector<std::string>{"1|True", "2|True"}));
  Sql("UPDATE BORDEREAU SET BOR_SELECT = FALSE WHERE BOR_CODE = 1");
  QTest::mouseClick(f.XPBitBtnSelectTous, Qt::LeftButton);
  EXPECT_EQ(Selection(), (std::vector<std::string>{"1|False", "2|True"}));
  QTest::mouseClick(f.XPBitBtnDeselectTous, Qt::LeftButton);
  EXPECT_EQ(Selection(), (std::vector<std::string>{"1|False", "2|False"}));
  f.DBGridBordereau->item(0, 0)->setCheckState(Qt::Checked);
  Operateur->Reponses = {mrNo, mrYes};
  QTest::mouseClick(f.XPBitBtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(Selection().size(), 2u);
  QTest::mouseClick(f.XPBitBtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages.back(), "ATTENTION, êtes-vous sûr de vouloir supprimer le(s) bordereau(x) sélectionné(s) ?");
  EXPECT_EQ(Selection(), std::vector<std::string>{"2|False"});
  EXPECT_TRUE(Lignes("SELECT LB_CODE FROM LIGNE_BORDEREAU").empty());
  EXPECT_EQ(f.DBGridBordereau->rowCount(), 1);
}

// "&Aperçu..." previews the current slip; "&Ecriture..." opens the transfer (no lettering box without invoices),
// whose OK makes the entry and the list loses the slip.
TEST_F(GestionBordereauQt, ApercuEtTransfert) {
  Bordereaux();
  TTransfertBordereau::EcrireConcatener(true);
  TFormGestionBordereau f;
  f.Charger();
  f.show();
  std::string vu;
  test::QuandModal([&vu](QWidget* w) {
    if (auto* p = dynamic_cast<TFormPrevisuGen*>(w); p != nullptr && p->QuickRepActif() != nullptr) vu = p->QuickRepActif()->Name;
    w->close();
  });
  QTest::mouseClick(f.XPBitBtnApercu, Qt::LeftButton);
  EXPECT_EQ(vu, "QuickRepBordereauRemise");
  Sql("UPDATE BORDEREAU SET BOR_SELECT = TRUE WHERE BOR_CODE = 1");
  bool lettrageVisible = true, concatene = false;
  test::QuandModal([&](QWidget* w) {
    auto* t = qobject_cast<TFormTransfertBordereau*>(w);
    ASSERT_NE(t, nullptr);
    lettrageVisible = !t->CheckBoxLettrage->isHidden();
    concatene = t->CheckBoxConcatener->isChecked();
    t->CheckBoxConcatener->setChecked(false);
    QTest::mouseClick(t->BitBtnOK, Qt::LeftButton);
  });
  QTest::mouseClick(f.XPBitBtnEcriture, Qt::LeftButton);
  EXPECT_FALSE(lettrageVisible);
  EXPECT_TRUE(concatene);
  EXPECT_EQ(Lignes("SELECT LE_LIB, LE_DEB_ORG, LE_CRE_ORG FROM LIGNE_ECRITURE ORDER BY LE_ORDRE"),
            (std::vector<std::string>{"Dupont - BNP|0|100", "Dupont - BNP|0|500", "Bd rem chèques|600|0"}));
  ASSERT_EQ(f.DBGridBordereau->rowCount(), 1);
  EXPECT_EQ(f.DBGridBordereau->item(0, 1)->text().toStdString(), "2");
  EXPECT_FALSE(TTransfertBordereau::LireConcatener());
}

// "&Création..." refuses a journal that is not a treasury one, makes the cash slip on the bank journal and goes
// on to its keying: a line added, a bad account refused, the line chosen and rewritten, the header written on OK.
TEST_F(GestionBordereauQt, CreationEtSaisie) {
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_CF0) VALUES ('VT', 'Ventes', 1, '')");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  TFormGestionBordereau f;
  f.show();
  ASSERT_TRUE(f.XPBitBtnCreation->isEnabled());
  EXPECT_FALSE(f.XPBitBtnModifier->isEnabled());
  bool creee = false, saisie = false;
  std::vector<std::string> totaux;
  QuandModalDe<TFormCreationBordereau>([&](TFormCreationBordereau& c) {
    QTest::keyClicks(c.EditJournal, "vt");
    EXPECT_EQ(c.EditJournal->text().toStdString(), "VT");
    c.RadioButtonEspece->setChecked(true);
    QuandModalDe<TFormSaisieBordereau>([&](TFormSaisieBordereau& s) {
      saisie = true;
      EXPECT_EQ(s.LabelJournal->text().toStdString(), "BQ Banque");
      s.MaskEditDate->setText("05/03/2024");
      s.EditPiece->setText("RC9");
      const auto ligne = [&s](const char* Compte, const char* Montant) {
        for (auto [e, t] : {std::pair{s.EditCompte, Compte}, std::pair{s.EditTireur, "Dupont"}, std::pair{s.EditPayeur, "BNP"},
                            std::pair{s.EditPieceLigne, "CH1"}, std::pair{s.EditMontant, Montant}}) {
          e->clear();
          QTest::keyClicks(e, QString::fromUtf8(t));
        }
        QTest::mouseClick(s.BitBtnModifLigne, Qt::LeftButton);
      };
      ligne("411001", "1 234,50");
      totaux.push_back(s.LabelTotal->text().toStdString());
      ligne("999", "5");
      EXPECT_EQ(s.GrilleLignes->rowCount(), 1);
      s.GrilleLignes->selectRow(0);
      EXPECT_EQ(s.EditCompte->text().toStdString(), "411001");
      s.EditMontant->setText("100");
      QTest::mouseClick(s.BitBtnModifLigne, Qt::LeftButton);
      EXPECT_EQ(s.GrilleLignes->rowCount(), 1);
      totaux.push_back(s.LabelTotal->text().toStdString());
      QTest::mouseClick(s.BitBtnOK, Qt::LeftButton);
    });
    QTest::mouseClick(c.BitBtnOK, Qt::LeftButton);
    EXPECT_TRUE(c.isVisible());
    c.EditJournal->setText("BQ");
    creee = true;
    QTest::mouseClick(c.BitBtnOK, Qt::LeftButton);
  });
  QTest::mouseClick(f.XPBitBtnCreation, Qt::LeftButton);
  ASSERT_TRUE(creee);
  ASSERT_TRUE(saisie);
  EXPECT_EQ(totaux, (std::vector<std::string>{"1 234,50", "100,00"}));
  EXPECT_EQ(Operateur->Messages, (std::vector<std::string>{"Le journal doit-être un journal de trésorerie !", "Le compte 999 est inexistant !"}));
  EXPECT_EQ(Lignes("SELECT BOR_TYPE, JNL_CODE, BOR_PIECE, BOR_DATE FROM BORDEREAU"), std::vector<std::string>{"E|BQ|RC9|05/03/2024"});
  EXPECT_EQ(Lignes("SELECT CPT_CODE, LB_TIREUR, LB_PAYEUR, LB_PIECE, LB_MONTANT FROM LIGNE_BORDEREAU"),
            std::vector<std::string>{"411001|Dupont|BNP|CH1|100"});
  ASSERT_EQ(f.DBGridBordereau->rowCount(), 1);
  EXPECT_EQ(f.DBGridBordereau->item(0, 5)->text().toStdString(), "100,00");
  EXPECT_TRUE(f.XPBitBtnModifier->isEnabled());
}

}  // namespace
}  // namespace kel
