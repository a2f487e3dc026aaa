// The booklet model windows offscreen on an open dossier: the dossier's models renamed, deleted, marked default
// and chosen; the firm's that fit the dossier; the firm list's filters, additions, deletion, copy and opening
// setting.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "booklet/engine/U_UtilsPlaquette.h"
#include "booklet/engine/tests/PlaquetteTest.h"
#include "booklet/screen/qt/U_FormGestionModele.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

using V = std::vector<std::string>;

class FormGestionModele : public TPlaquetteTest {
protected:
  FormGestionModele() {
    if (!Ouvert()) return;
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(FDialogue);
  }
  ~FormGestionModele() override { KelMessageDlg::DefinirDialogue(nullptr); }
  // The grid's labels, "*" after a default one when the column shows.
  static V Grille(const QTableWidget& G) {
    V l;
    for (int r = 0; r < G.rowCount(); ++r)
      l.push_back(G.item(r, 0)->text().toStdString() +
                  (!G.isColumnHidden(1) && G.columnCount() > 1 && !G.item(r, 1)->text().isEmpty() ? "*" : ""));
    return l;
  }
  // The next input box answered with that text (or cancelled).
  static void Saisir(const QString& Texte, bool Ok = true) {
    test::QuandModal([Texte, Ok](QWidget* w) {
      auto* b = qobject_cast<QInputDialog*>(w);
      ASSERT_NE(b, nullptr) << w->metaObject()->className();
      b->setTextValue(Texte);
      if (Ok) b->accept();
      else b->reject();
    });
  }
  // A radio button clicked on its caption (a click beyond the text misses it).
  static void Cocher(QAbstractButton* B) { QTest::mouseClick(B, Qt::LeftButton, {}, QPoint(6, B->height() / 2)); }
  std::shared_ptr<test::TDialogueReponses> FDialogue = std::make_shared<test::TDialogueReponses>(mrNo);
};

TEST_P(FormGestionModele, ModelesDuDossier) {
  Sql("INSERT INTO MODELE (MOD_CODE, MOD_LIB, MOD_DEFAUT) VALUES (1, 'Un', FALSE), (2, 'Deux', FALSE), (3, 'Trois', FALSE)");
  AjouterLigneModele(KELBdd::ObtenirBase("DB_D_COMPTA"), 3, "SELECTION=A;Actif;-1;-1;0;;;;;");
  TFormGestionModele f;
  f.Preparer();
  f.show();
  EXPECT_EQ(f.windowTitle().toStdString(), "Modèles dossier");
  EXPECT_FALSE(f.BtnParametrage->isVisible());
  EXPECT_TRUE(f.BtnDefaut->isVisible());
  EXPECT_EQ(Grille(*f.GridModeles), (V{"Un", "Deux", "Trois"}));

  // One default at most: a second one clears the first, again on it leaves none.
  QTest::mouseClick(f.BtnDefaut, Qt::LeftButton);
  f.GridModeles->selectRow(1);
  QTest::mouseClick(f.BtnDefaut, Qt::LeftButton);
  EXPECT_EQ(Grille(*f.GridModeles), (V{"Un", "Deux*", "Trois"}));
  QTest::mouseClick(f.BtnDefaut, Qt::LeftButton);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM MODELE WHERE MOD_DEFAUT = TRUE"), V{"0"});

  // Renamed; a cancelled box changes nothing.
  Saisir("Deux bis");
  QTest::mouseClick(f.BtnRenommer, Qt::LeftButton);
  Saisir("Perdu", false);
  QTest::mouseClick(f.BtnRenommer, Qt::LeftButton);
  EXPECT_EQ(Lignes("SELECT MOD_LIB FROM MODELE WHERE MOD_CODE = 2"), V{"Deux bis"});
  EXPECT_EQ(f.GridModeles->currentRow(), 1);

  // A deletion asks: No keeps, Yes takes the model and its lines.
  f.GridModeles->selectRow(2);
  QTest::mouseClick(f.BtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(FDialogue->Messages, V{"Etes vous sûr de vouloir supprimer le modèle sélectionné ?"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM MODELE"), V{"3"});
  FDialogue->Reponse = mrYes;
  QTest::mouseClick(f.BtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(Lignes("SELECT MOD_CODE FROM MODELE ORDER BY MOD_CODE"), (V{"1", "2"}));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM INFOS_MODELE WHERE MOD_CODE = 3"), V{"0"});

  // The space bar takes the current model and closes the window.
  f.GridModeles->selectRow(1);
  f.GridModeles->setFocus();
  QTest::keyClick(f.GridModeles, Qt::Key_Space);
  EXPECT_EQ(f.ModCode(), 2);
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_FALSE(f.isVisible());
}

TEST_P(FormGestionModele, ListeVideEtModelesCabinet) {
  // No dossier model: every command says so; "&Sélectionner" still closes, with no model.
  TFormGestionModele f;
  f.Preparer();
  f.show();
  EXPECT_FALSE(f.BtnSelectionner->isEnabled());
  QTest::mouseClick(f.BtnDefaut, Qt::LeftButton);
  QTest::mouseClick(f.BtnRenommer, Qt::LeftButton);
  EXPECT_EQ(FDialogue->Messages, (V{"Aucun modèle n'a été créé !", "Aucun modèle n'a été créé !"}));
  f.GridModeles->setFocus();
  QTest::keyClick(f.GridModeles, Qt::Key_Space);
  EXPECT_EQ(f.ModCode(), 0);
  EXPECT_EQ(f.result(), QDialog::Accepted);

  // The firm's models that fit the dossier only, without the dossier's commands nor, without the right, the list.
  Sql("INSERT INTO MODELE (MOD_CODE, MOD_LIB, MOD_NAF, PR_CODE, MOD_IMP, MOD_REG_FISC, MOD_GRP_TYPE, MOD_OGA, MOD_DEFAUT) "
      "VALUES (1, 'Pour tous', '*', '*', 'T', 'T', 'T', 'T', TRUE), (2, 'Autre plan', '*', 'ZZZ', 'T', 'T', 'T', 'T', FALSE)",
      "DB_C_COMPTA");
  TFormGestionModele c;
  c.ModeleDossier = false;
  c.Preparer();
  c.show();
  EXPECT_EQ(c.windowTitle().toStdString(), "Modèles cabinet");
  EXPECT_EQ(Grille(*c.GridModeles), V{"Pour tous"});
  for (QPushButton* b : {c.BtnSupprimer, c.BtnDefaut, c.BtnRenommer, c.BtnParametrage}) EXPECT_FALSE(b->isVisible());
  QTest::mouseClick(c.BtnSelectionner, Qt::LeftButton);
  EXPECT_EQ(c.ModCode(), 1);
}

TEST_P(FormGestionModele, ListeDesModelesCabinet) {
  Sql("INSERT INTO MODELE (MOD_CODE, MOD_LIB, PR_CODE, MOD_IMP, MOD_REG_FISC, MOD_GRP_TYPE) VALUES "
      "(1, 'Normal', 'BIC;', 'T', 'RN', 'T'), (2, 'Simplifié', 'BNC;', 'T', 'RS', 'T'), "
      "(3, 'Super simplifié', '*', 'T', 'SS', 'T'), (4, 'Tous', 'BIC;', 'T', 'T', 'T')",
      "DB_C_COMPTA");
  AjouterLigneModele(KELBdd::ObtenirBase("DB_C_COMPTA"), 2, "CheckBoxSommaire=TRUE");
  AjouterLigneModele(KELBdd::ObtenirBase("DB_C_COMPTA"), 2, "SELECTION=A;Actif;-1;-1;0;;;;;");
  Sql("UPDATE CABINET_PARAMETRE SET CAB_AFF_MODELE_CAB = 'O'", "DB_C_COMPTA");
  TFormListeModeleCabinet f;
  f.show();
  EXPECT_EQ(f.GroupeAffichage->checkedId(), 0);
  EXPECT_EQ(Grille(*f.GridModeles), (V{"Normal", "Simplifié", "Super simplifié", "Tous"}));
  EXPECT_FALSE(f.BtnModifier->isEnabled());

  // "RS/SS" keeps RS, SS and T; a types' text typed over the last counts alone.
  Cocher(f.GroupeRegime->button(2));
  EXPECT_EQ(Grille(*f.GridModeles), (V{"Simplifié", "Super simplifié", "Tous"}));
  f.EditTypes->selectAll();
  QTest::keyClicks(f.EditTypes, "BIC;");
  EXPECT_EQ(Grille(*f.GridModeles), (V{"Super simplifié", "Tous"}));
  f.EditTypes->selectAll();
  QTest::keyClicks(f.EditTypes, "BNC");
  EXPECT_EQ(Grille(*f.GridModeles), (V{"Simplifié", "Super simplifié"}));
  f.EditTypes->clear();
  QTest::keyClick(f.EditTypes, Qt::Key_Return);
  EXPECT_EQ(f.EditTypes->text().toStdString(), "*");
  Cocher(f.GroupeRegime->button(0));

  // New labels: blank, a double quote, one already there in another case are refused; a new one is listed.
  for (const char* refus : {"  ", "Dit \"x\"", "normal"}) {
    Saisir(QString::fromUtf8(refus));
    QTest::mouseClick(f.BtnAjouter, Qt::LeftButton);
  }
  EXPECT_EQ(FDialogue->Messages, (V{"Le modèle ne peut être créé sans libellé !",
                                    "L'intitulé du modèle cabinet ne peut pas contenir de guillemet.", "Ce libellé est déjà utilisé."}));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM MODELE", "DB_C_COMPTA"), V{"4"});
  Saisir("Nouveau");
  QTest::mouseClick(f.BtnAjouter, Qt::LeftButton);
  EXPECT_EQ(Grille(*f.GridModeles).back(), "Nouveau");
  EXPECT_EQ(f.GridModeles->currentRow(), 4);

  // The copy: "&OK" only for a label no firm model has, in any case; the lines follow in their order.
  f.GridModeles->selectRow(1);
  bool okAuDebut = true, okSurUnAutre = true;
  test::QuandModal([&](QWidget* w) {
    auto* c = qobject_cast<TFormCopieModele*>(w);
    ASSERT_NE(c, nullptr) << w->metaObject()->className();
    EXPECT_EQ(c->EditLibelle->text().toStdString(), "Simplifié");
    okAuDebut = c->BtnOk->isEnabled();
    c->EditLibelle->selectAll();
    QTest::keyClicks(c->EditLibelle, "TOUS");
    okSurUnAutre = c->BtnOk->isEnabled();
    QTest::keyClicks(c->EditLibelle, " bis");
    QTest::mouseClick(c->BtnOk, Qt::LeftButton);
  });
  QTest::mouseClick(f.BtnCopier, Qt::LeftButton);
  EXPECT_FALSE(okAuDebut);
  EXPECT_FALSE(okSurUnAutre);
  EXPECT_EQ(Lignes("SELECT MOD_CODE, PR_CODE, MOD_REG_FISC FROM MODELE WHERE MOD_LIB = 'TOUS bis'", "DB_C_COMPTA"),
            V{"6|BNC;|RS"});
  EXPECT_EQ(Lignes("SELECT IM_INFO FROM INFOS_MODELE WHERE MOD_CODE = 6 ORDER BY IM_CODE", "DB_C_COMPTA"),
            (V{"CheckBoxSommaire=TRUE", "SELECTION=A;Actif;-1;-1;0;;;;;"}));
  EXPECT_EQ(f.GridModeles->item(f.GridModeles->currentRow(), 0)->text().toStdString(), "TOUS bis");

  // A deletion asks (OK / Cancel).
  FDialogue->Messages.clear();
  FDialogue->Reponse = mrCancel;
  QTest::mouseClick(f.BtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(FDialogue->Messages, V{"Etes-vous sur de vouloir supprimer ce modèle ?"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM MODELE", "DB_C_COMPTA"), V{"6"});
  FDialogue->Reponse = mrOk;
  QTest::mouseClick(f.BtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM MODELE WHERE MOD_CODE = 6", "DB_C_COMPTA"), V{"0"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM INFOS_MODELE WHERE MOD_CODE = 6", "DB_C_COMPTA"), V{"0"});

  // The opening setting written on closing.
  Cocher(f.GroupeAffichage->button(1));
  EXPECT_EQ(f.GroupeAffichage->checkedId(), 1);
  FDialogue->Messages.clear();
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  EXPECT_EQ(FDialogue->Messages, V{});
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(Lignes("SELECT CAB_AFF_MODELE_CAB FROM CABINET_PARAMETRE WHERE CAB_CODE = '1'", "DB_C_COMPTA"), V{"N"});
}

// The opening setting left unset: closing on what the window showed ("Non") keeps it unset, by each way out;
// choosing "Oui" stores "O".
TEST_P(FormGestionModele, ReglageOuvertureNonRenseigne) {
  for (const bool fermer : {true, false}) {
    Sql("UPDATE CABINET_PARAMETRE SET CAB_AFF_MODELE_CAB = NULL", "DB_C_COMPTA");
    TFormListeModeleCabinet f;
    f.show();
    EXPECT_EQ(f.GroupeAffichage->checkedId(), 1);
    if (fermer) QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
    else QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(Lignes("SELECT COUNT(*) FROM CABINET_PARAMETRE WHERE CAB_AFF_MODELE_CAB IS NULL", "DB_C_COMPTA"), V{"1"})
        << (fermer ? "Fermer" : "Esc");
  }
  TFormListeModeleCabinet f;
  f.show();
  Cocher(f.GroupeAffichage->button(0));
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  EXPECT_EQ(Lignes("SELECT CAB_AFF_MODELE_CAB FROM CABINET_PARAMETRE WHERE CAB_CODE = '1'", "DB_C_COMPTA"), V{"O"});
}

KEL_INSTANCIER_MAGASINS(FormGestionModele);

}  // namespace
}  // namespace kel
