// The chain parameters window offscreen on both booklet bases: a chain added over a delivered code, a chain
// deleted with its own intercalary pages, states added and imported at the end, the read-only delivered base.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "booklet/engine/tests/PlaquetteTest.h"
#include "booklet/screen/qt/U_FormParamEnch.h"
#include "dossier/tests/DialogueReponsesTest.h"

namespace kel {
namespace {

using V = std::vector<std::string>;

class FormParamEnch : public TPlaquetteTest {
protected:
  FormParamEnch() {
    if (!Ouvert()) return;
    // The questions go to the scripted answers, not to the fixture's keeper of messages (which answers for them).
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(FDialogue);
    Vr("INSERT INTO ETAT (ETA_CODE, ETA_LIB) VALUES ('A', 'Actif'), ('B', 'Passif'), ('P', 'Standard P'), "
       "('#INTERCAL_9', 'Page'), ('X', 'xRetire')");
    Vr("INSERT INTO ENCHAINEMENT (ENC_CODE, ENC_LIB) VALUES ('STD', 'Bilan'), ('OLD', 'xAncien')");
    Vr("INSERT INTO ETAT_ENCHAINEMENT (EE_CODE, ENC_CODE, ETA_CODE, EE_ORDRE) VALUES (1, 'STD', 'A', 0), "
       "(2, 'STD', 'B', 1), (3, 'STD', 'P', 2)");
    Pers("INSERT INTO ENCHAINEMENT (ENC_CODE, ENC_LIB) VALUES ('MIEN', 'Le mien'), ('AUTRE', 'Autre')");
    Pers("INSERT INTO ETAT (ETA_CODE, ETA_LIB) VALUES ('#INTERCAL1', 'Page 1'), ('#INTERCAL9', 'Page autre'), "
         "('P', 'Cabinet P')");
    Pers("INSERT INTO ETAT_ENCHAINEMENT (EE_CODE, ENC_CODE, ETA_CODE, EE_ORDRE) VALUES (1, 'MIEN', '#INTERCAL1', 3), "
         "(2, 'MIEN', 'P', 4), (4, 'AUTRE', '#INTERCAL9', 0)");
    RafraichirPlaquette();
  }
  ~FormParamEnch() override { KelMessageDlg::DefinirDialogue(nullptr); }
  static void Pers(const std::string& Sql) { KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQPERS(), Sql); }
  static void Vr(const std::string& Sql) { KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(), Sql); }
  static V Rangees(const std::string& Sql) {
    V r;
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(DataModuleBDDPlaq().DatabaseC_PLAQPERS(), Sql);
    for (; !q->Eof(); q->Next()) r.push_back(q->Fields()[0]->AsString());
    return r;
  }
  // The chain's lines as the grid shows them: code, order, label.
  static V Grille(const TFormParamEnch& F) {
    V l;
    for (int r = 0; r < F.GridLignes->rowCount(); ++r)
      l.push_back(F.GridLignes->item(r, 0)->text().toStdString() + "|" + F.GridLignes->item(r, 1)->text().toStdString() +
                  "|" + F.GridLignes->item(r, 2)->text().toStdString());
    return l;
  }
  static V Liste(const QListWidget& L) {
    V l;
    for (int i = 0; i < L.count(); ++i) l.push_back(L.item(i)->data(Qt::UserRole).toString().toStdString());
    return l;
  }
  std::shared_ptr<test::TDialogueReponses> FDialogue = std::make_shared<test::TDialogueReponses>(mrNo);
};

TEST_P(FormParamEnch, ChaineAjouteeSurUnCodeStandard) {
  TFormParamEnch f;
  ASSERT_TRUE(f.PositionnerEnchPerso("MIEN"));
  f.show();
  // The delivered base's code asks first: No leaves no chain, Yes keeps it.
  QTest::keyClicks(f.EditCode, "std");
  QTest::mouseClick(f.BtnAjouterEnch, Qt::LeftButton);
  ASSERT_EQ(FDialogue->Messages.size(), 1u);
  EXPECT_EQ(FDialogue->Messages[0],
            "ATTENTION : le code \"STD\" est déjà existant dans la base standard !\rSouhaitez-vous continuer ?");
  EXPECT_EQ(Rangees("SELECT ENC_CODE FROM ENCHAINEMENT ORDER BY ENC_CODE"), (V{"AUTRE", "MIEN"}));
  FDialogue->Reponse = mrYes;
  QTest::mouseClick(f.BtnAjouterEnch, Qt::LeftButton);
  EXPECT_EQ(Rangees("SELECT ENC_CODE FROM ENCHAINEMENT ORDER BY ENC_CODE"), (V{"AUTRE", "MIEN", "STD"}));
  EXPECT_EQ(f.EnchainementCourant(), "STD");
  // A code the firm already has is refused; a new one asks nothing.
  FDialogue->Messages.clear();
  QTest::keyClicks(f.EditCode, "MIEN");
  QTest::mouseClick(f.BtnAjouterEnch, Qt::LeftButton);
  EXPECT_EQ(FDialogue->Messages, V{"Code déjà existant !"});
  f.EditCode->clear();
  QTest::keyClicks(f.EditCode, "neuf");
  QTest::mouseClick(f.BtnAjouterEnch, Qt::LeftButton);
  EXPECT_EQ(FDialogue->Messages.size(), 1u);
  EXPECT_EQ(f.EnchainementCourant(), "NEUF");
  // An empty chain's first state takes order 0, the next 1; withdrawn and per-chain states are not offered.
  EXPECT_EQ(Liste(*f.ListeEtats), (V{"A", "B", "P"}));
  f.ListeEtats->setCurrentRow(1);
  QTest::mouseClick(f.BtnAjouterEtat, Qt::LeftButton);
  QTest::keyClick(f.ListeEtats, Qt::Key_Space);
  EXPECT_EQ(Grille(f), (V{"B|0|Passif (Standard)", "B|1|Passif (Standard)"}));
  // Read only, neither the key nor the button adds.
  f.SetVeltaRomis(true);
  QTest::keyClick(f.ListeEtats, Qt::Key_Space);
  EXPECT_EQ(Grille(f).size(), 3u);
  EXPECT_EQ(Rangees("SELECT COUNT(*) FROM ETAT_ENCHAINEMENT"), V{"5"});
}

TEST_P(FormParamEnch, ImportSuppressionEtLectureSeule) {
  TFormParamEnch f;
  EXPECT_FALSE(f.PositionnerEnchPerso("ABSENT"));
  EXPECT_EQ(FDialogue->Messages, V{"Enchaînement non trouvé !"});
  ASSERT_TRUE(f.PositionnerEnchPerso("MIEN"));
  f.show();
  // After order 4 the delivered chain's three states take 5, 6, 7; the firm's P hides the delivered one.
  f.ComboImport->setCurrentText("STD");
  QTest::mouseClick(f.BtnImport, Qt::LeftButton);
  EXPECT_EQ(Grille(f), (V{"#INTERCAL1|3|Page 1 (Personnel)", "P|4|Cabinet P (Personnel)", "A|5|Actif (Standard)",
                          "B|6|Passif (Standard)", "P|7|Cabinet P (Personnel)"}));
  // An erased line asks first; No keeps it.
  FDialogue->Messages.clear();
  f.GridLignes->setCurrentCell(2, 0);
  QTest::mouseClick(f.BtnEffacerLigne, Qt::LeftButton);
  EXPECT_EQ(FDialogue->Messages, V{"Êtes-vous sûr de vouloir effacer l'enregistrement ?"});
  EXPECT_EQ(f.GridLignes->rowCount(), 5);
  FDialogue->Reponse = mrYes;
  QTest::mouseClick(f.BtnEffacerLigne, Qt::LeftButton);
  EXPECT_EQ(f.GridLignes->rowCount(), 4);

  // The delivered base read only: its withdrawn chains hidden, a state shared by both shown as delivered.
  f.SetVeltaRomis(true);
  EXPECT_EQ(Liste(*f.ListeEnch), V{"STD"});
  EXPECT_FALSE(f.BtnSupprEnch->isEnabled());
  EXPECT_FALSE(f.BtnAjouterEtat->isEnabled());
  EXPECT_EQ(Grille(f), (V{"A|0|Actif (Standard)", "B|1|Passif (Standard)", "P|2|Standard P (Standard)"}));
  QTest::mouseClick(f.BtnSupprEnch, Qt::LeftButton);
  EXPECT_EQ(Rangees("SELECT ENC_CODE FROM ENCHAINEMENT ORDER BY ENC_CODE"), (V{"AUTRE", "MIEN"}));

  // A deleted chain takes its own intercalary pages only; the last chain gone closes the window.
  ASSERT_TRUE(f.PositionnerEnchPerso("MIEN"));
  FDialogue->Messages.clear();
  QTest::mouseClick(f.BtnSupprEnch, Qt::LeftButton);
  EXPECT_EQ(FDialogue->Messages, V{"ATTENTION : Vous allez supprimer l'enchaînement \"MIEN\"\rSouhaitez-vous continuer ?"});
  EXPECT_EQ(Rangees("SELECT ETA_CODE FROM ETAT ORDER BY ETA_CODE"), (V{"#INTERCAL9", "P"}));
  EXPECT_EQ(Rangees("SELECT COUNT(*) FROM ETAT_ENCHAINEMENT WHERE ENC_CODE = 'MIEN'"), V{"0"});
  EXPECT_EQ(Liste(*f.ListeEnch), V{"AUTRE"});
  EXPECT_TRUE(f.isVisible());
  QTest::mouseClick(f.BtnSupprEnch, Qt::LeftButton);
  EXPECT_EQ(Rangees("SELECT ENC_CODE FROM ENCHAINEMENT"), V{});
  EXPECT_FALSE(f.isVisible());
}

KEL_INSTANCIER_MAGASINS(FormParamEnch);

}  // namespace
}  // namespace kel
