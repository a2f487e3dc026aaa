// The grouping detail view offscreen: the accounts of "TMP_ED" with their variation and percentage, the
// totals only when no term is subtracted, the extra-accounting value, a repeated grouping's title without
// tree, the tree opened on the title's code, the messages of an account the ledger cannot open, and the
// figures computed again from the entries with the engine's balance flag put back.
#include <QTest>

#include <gtest/gtest.h>

#include <string>

#include "accounting/balances/qt/F_VisuDetailCollectif.h"
#include "booklet/engine/U_GenerationED.h"
#include "booklet/engine/tests/PlaquetteTest.h"
#include "booklet/qt/U_FormRechercheRegroup.h"
#include "booklet/qt/U_FormVisuDetail.h"
#include "ui/KELUtilsTheme.h"
#include "ui/qt/KELFormes.h"
#include "dossier/DroitsCollaborateur.h"
#include "ui/qt/GrandLivreRevision.h"
#include "ui/qt/tests/GrandLivreRevisionDouble.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

class VisuDetail : public TPlaquetteTest {
protected:
  // The grouping's detail into "TMP_ED": 601000 is 150 in N and 100 in N-1, 602000 20 in N.
  void Generer(const std::string& Code) {
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('601000', 'Achats', FALSE)");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('602000', 'Fournitures', FALSE)");
    PreparerSansBalance(ES, 2);
    Solde(ES, "601000", 0, 150, 0);
    Solde(ES, "601000", 1, 100, 0);
    Solde(ES, "602000", 0, 20, 0);
    ES.FListeRegroup = {Code};
    ES.Executer();
    ED.SetGenerationES(&ES);
    ED.ComptesEnDouble = false;
    ED.FListeRegroup = {"2;;" + Code};
    ED.Executer();
  }
  static std::string Cellule(TFormVisuDetail& F, int Ligne, int Colonne) {
    return F.Grille->item(Ligne, Colonne)->text().toStdString();
  }
  TGenerationES ES;
  TGenerationED ED{"TMP_ED"};
};

TEST_P(VisuDetail, ComptesTotauxEtExtraComptable) {
  Regroupement("ACH", "F[601...] + F[602...]", "EFFS", "Achats");
  ExtraComptable("EFFS", 0, "Effectif", "12", "10");
  Generer("ACH");
  TFormVisuDetail f;
  f.GenerationED = &ED;
  f.ExerciceMtInteraction = "N-1";
  f.show();
  QApplication::processEvents();
  EXPECT_EQ(f.LabelTitre->text().toStdString(), "ACH (EFFS)");
  ASSERT_EQ(f.Grille->rowCount(), 2);
  EXPECT_EQ(Cellule(f, 0, 0), "601000");
  EXPECT_EQ(Cellule(f, 0, 2), "150,00");
  EXPECT_EQ(Cellule(f, 0, 3), "100,00");
  EXPECT_EQ(Cellule(f, 0, 4), "50,00");
  EXPECT_EQ(Cellule(f, 0, 5), "50,00");
  // N-1 at 0: no percentage.
  EXPECT_EQ(Cellule(f, 1, 5), "0,00");
  EXPECT_EQ(f.Grille->item(0, 2)->textAlignment() & Qt::AlignRight, Qt::AlignRight);
  EXPECT_FALSE(f.PanelTotaux->isHidden());
  EXPECT_EQ(f.LabelsTotaux[0]->text().toStdString(), "170,00");
  EXPECT_EQ(f.LabelTotalPourcentage->text().toStdString(), "70,00");
  EXPECT_FALSE(f.PanelExtraComptable->isHidden());
  EXPECT_EQ(f.LabelsExtra[0]->text().toStdString(), "12,00");
  EXPECT_EQ(f.LabelExtraPourcentage->text().toStdString(), "20,00");
  // Amounts in the theme's colours of positive and negative amounts.
  const auto couleur = [](QLabel* L) { return L->palette().color(QPalette::WindowText).name().toStdString(); };
  EXPECT_EQ(couleur(f.LabelsTotaux[0]), CouleurQt(KELUtilsTheme::ObtenirCouleurMontantPositif()).name().toStdString());
  // The formula panel, hidden at first.
  EXPECT_TRUE(f.PanelFormule->isHidden());
  QTest::keyClick(f.BitBtnFormule, Qt::Key_Space);
  EXPECT_FALSE(f.PanelFormule->isHidden());
  EXPECT_EQ(f.MemoFormule->toPlainText().toStdString(), "F[601...] + F[602...]");
  EXPECT_FALSE(f.ActionGrandLivre->isEnabled());
  EXPECT_FALSE(f.BitBtnSaisie->isEnabled());
  EXPECT_GE(f.width(), 920);
  EXPECT_GE(f.height(), 581);

  // The tree on the grouping's code, its period and its base.
  bool arbre = false;
  f.AvantArbre = [&](TFormRechercheRegroup& a) {
    arbre = true;
    EXPECT_EQ(a.RegCode, "ACH");
    EXPECT_EQ(a.ExInteractionLue, "N-1");
    EXPECT_TRUE(a.VeltaRomis());
    test::QuandModal([&a](QWidget*) { a.BitBtnAnnuler->click(); });
  };
  ASSERT_TRUE(f.BitBtnArbre->isEnabled());
  f.BitBtnArbre->click();
  EXPECT_TRUE(arbre);
}

TEST_P(VisuDetail, TermeSoustraitRepetitionEtGrandLivre) {
  Regroupement("X#", "F[601...] - F[602...]", "", "Répété");
  Generer("X°003");
  TFormVisuDetail f;
  f.GenerationED = &ED;
  f.show();
  QApplication::processEvents();
  EXPECT_EQ(f.LabelTitre->text().toStdString(), "X#3");
  EXPECT_FALSE(f.BitBtnArbre->isEnabled());
  EXPECT_TRUE(f.PanelTotaux->isHidden());
  EXPECT_TRUE(f.PanelExtraComptable->isHidden());
  ASSERT_EQ(f.Grille->rowCount(), 2);

  // No ledger installed: an account of the dossier opens nothing; a temporary one: the message.
  Messages.clear();
  f.Grille->setCurrentCell(0, 0);
  QTest::keyClick(f.Grille, Qt::Key_Space);
  EXPECT_TRUE(Messages.empty());
  SqlTemp("INSERT INTO TMP_ED (VRE_NUM, COMPTE, INTITULE, N) VALUES (5000, '0ZZ', 'Temporaire', 1)");
  f.Afficher();
  ASSERT_EQ(f.Grille->rowCount(), 3);
  ASSERT_EQ(Cellule(f, 2, 0), "0ZZ");
  f.Grille->setCurrentCell(2, 0);
  QTest::keyClick(f.Grille, Qt::Key_Space);
  EXPECT_EQ(Messages, std::vector<std::string>{"Ce compte est créé temporairement : il ne peut pas être détaillé !"});

  // Figures computed again on the dossier's own balance (no entry: the hand-given balances go), the engine
  // keeping its own balance flag; then nothing left in the detail.
  f.Recalculer();
  EXPECT_FALSE(ES.FCalculBalance);
  EXPECT_EQ(f.Grille->rowCount(), 0);
  Messages.clear();
  f.GrandLivre();
  EXPECT_EQ(Messages, std::vector<std::string>{"Aucun compte à visualiser !"});
}

// Ctrl+F6 on the grid (its pop-up menu's "&Grand livre"): the row's account in the ledger with its entry tools;
// the entry keyed there is in the figures once it closes. An account without movement gives the ledger's
// message and leaves the figures as they were; a temporary account, or a ledger already shown, opens nothing.
TEST_P(VisuDetail, GrandLivreDuCompte) {
  Regroupement("ACH", "F[601...] + F[602...]", "", "Achats");
  Generer("ACH");
  test::TGrandLivreRevisionDouble gl;
  // An entry keyed in the ledger: its line and the dossier's balance.
  gl.Pendant = [this] {
    Ligne("601000", 3, 1, "80", "0");
    Sql("INSERT INTO BALANCE (CPT_CODE, BAL_DEB_N, BAL_CRE_N) VALUES ('601000', 80, 0)");
  };
  TFormVisuDetail f;
  f.GenerationED = &ED;
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));  // the shortcut is the active window's
  ASSERT_TRUE(f.ActionGrandLivre->isEnabled());
  EXPECT_TRUE(f.Grille->actions().contains(f.ActionGrandLivre));
  EXPECT_EQ(f.Grille->contextMenuPolicy(), Qt::ActionsContextMenu);
  EXPECT_EQ(f.ActionGrandLivre->text().toStdString(), "&Grand livre");
  ASSERT_EQ(f.Grille->rowCount(), 2);
  ASSERT_EQ(Cellule(f, 1, 0), "602000");

  // Without movement: the message, the hand-given figures still there.
  gl.SansMouvement = "602000";
  Messages.clear();
  f.Grille->setCurrentCell(1, 0);
  QTest::keyClick(f.Grille, Qt::Key_F6, Qt::ControlModifier);
  EXPECT_EQ(Messages, std::vector<std::string>{"Aucun mouvement pour le compte \"602000\" !"});
  EXPECT_TRUE(gl.Comptes.empty());
  ASSERT_EQ(f.Grille->rowCount(), 2);
  EXPECT_EQ(Cellule(f, 0, 2), "150,00");

  // A ledger already shown: no second one.
  gl.Ouvert = true;
  f.Grille->setCurrentCell(0, 0);
  QTest::keyClick(f.Grille, Qt::Key_F6, Qt::ControlModifier);
  EXPECT_TRUE(gl.Comptes.empty());
  gl.Ouvert = false;

  Messages.clear();
  f.Grille->setCurrentCell(0, 0);
  QTest::keyClick(f.Grille, Qt::Key_F6, Qt::ControlModifier);
  ASSERT_EQ(gl.Comptes, std::vector<std::string>{"601000"});
  EXPECT_TRUE(gl.Options[0].AccesZoneSaisie);
  EXPECT_FALSE(gl.Options[0].SelectionLigne);
  EXPECT_FALSE(gl.Options[0].FermerEchap);
  EXPECT_TRUE(Messages.empty());
  // The dossier's own balance now: the entry keyed in the ledger alone, the engine's flag put back.
  EXPECT_FALSE(ES.FCalculBalance);
  ASSERT_EQ(f.Grille->rowCount(), 1);
  EXPECT_EQ(Cellule(f, 0, 0), "601000");
  EXPECT_EQ(Cellule(f, 0, 2), "80,00");
  EXPECT_EQ(f.LabelsTotaux[0]->text().toStdString(), "80,00");

  // A temporary account: its message, no ledger.
  SqlTemp("INSERT INTO TMP_ED (VRE_NUM, COMPTE, INTITULE, N) VALUES (5000, '0ZZ', 'Temporaire', 1)");
  f.Afficher();
  ASSERT_EQ(f.Grille->rowCount(), 2);
  f.Grille->setCurrentCell(1, 0);
  Messages.clear();
  QTest::keyClick(f.Grille, Qt::Key_Space);
  EXPECT_EQ(Messages, std::vector<std::string>{"Ce compte est créé temporairement : il ne peut pas être détaillé !"});
  EXPECT_EQ(gl.Comptes.size(), 1u);
}

// A collective of the detail opens the viewer of its attached accounts on this computation's balance.
TEST_P(VisuDetail, CollectifOuvreSesComptes) {
  Regroupement("FRS", "F[401...]", "", "Fournisseurs");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('401000', 'Fournisseurs', TRUE)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_CPT_COL) VALUES ('401100', 'Alpha', FALSE, '401000')");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOLLECTIF(), DataModuleBDDCompta().TableCOMPTE()});
  Generer("FRS");
  Solde(ES, "0401100", 0, 0, 70);
  Solde(ES, "401000", 0, 0, 70);
  SqlTemp("INSERT INTO TMP_ED (VRE_NUM, COMPTE, INTITULE, N) VALUES (5000, '401000', 'Fournisseurs', -70)");
  TFormVisuDetail f;
  f.GenerationED = &ED;
  f.show();
  f.Afficher();
  int ligne = -1;
  for (int r = 0; r < f.Grille->rowCount(); ++r)
    if (Cellule(f, r, 0) == "401000") ligne = r;
  ASSERT_GE(ligne, 0);
  f.Grille->setCurrentCell(ligne, 0);
  // The ledger opened from the viewer: an entry keyed there is in the viewer's figures once it closes, the
  // computation having run again on the dossier's own balance.
  test::TGrandLivreRevisionDouble gl;
  // As the booklet screen sets its builder: collectives kept in detail.
  ES.CreationTableBalArc()->DetailCollectifsG = ES.CreationTableBalArc()->DetailCollectifsCF = true;
  gl.Pendant = [this] {
    Ligne("401100", 3, 1, "0", "90");
    Sql("INSERT INTO BALANCE (CPT_CODE, BAL_DEB_N, BAL_CRE_N) VALUES ('401100', 0, 90)");
  };
  std::string titre, compte, apres;
  test::QuandModal([&](QWidget* w) {
    auto* visu = qobject_cast<TFormVisuDetailCollectif*>(w);
    if (visu == nullptr) return;
    titre = visu->windowTitle().toStdString();
    if (visu->Grille->rowCount() == 1) compte = visu->Grille->item(0, 0)->text().toStdString() + " " +
                                                visu->Grille->item(0, 2)->text().toStdString();
    visu->Grille->setCurrentCell(0, 0);
    visu->DoubleClic();
    if (visu->Grille->rowCount() == 1) apres = visu->Grille->item(0, 0)->text().toStdString() + " " +
                                               visu->Grille->item(0, 2)->text().toStdString();
    visu->BitBtnFermer->click();
  });
  QTest::keyClick(f.Grille, Qt::Key_Space);
  EXPECT_EQ(titre, "Visualisation des comptes composant le collectif \"401000\"");
  EXPECT_EQ(compte, "401100 -70,00");
  EXPECT_EQ(gl.Comptes, std::vector<std::string>{"401100"});
  EXPECT_EQ(apres, "401100 -90,00");
}

// "&Saisie...": disabled until the start-up installs the entry form, and without the right "CSAI"; then the
// entry form, after which the figures are computed again on the dossier's own balance (it has no entry here:
// the hand-given balances go, as after the ledger).
TEST_P(VisuDetail, SaisieEtRecalcul) {
  Regroupement("ACH", "F[601...] + F[602...]", "", "Achats");
  Generer("ACH");
  int saisies = 0;
  struct TRetrait {
    ~TRetrait() {
      DefinirSaisieEcrituresDetail(nullptr);
      Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'CSAI'", "DB_C_COMMUN");
      ChargerSecuritesEnMemoire();
    }
  } retrait;
  {
    TFormVisuDetail f;
    EXPECT_FALSE(f.BitBtnSaisie->isEnabled());
  }
  DefinirSaisieEcrituresDetail([&] { ++saisies; });
  Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'CSAI'", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  {
    TFormVisuDetail f;
    EXPECT_FALSE(f.BitBtnSaisie->isEnabled());
  }
  Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('CSAI')", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  TFormVisuDetail f;
  f.GenerationED = &ED;
  f.show();
  QApplication::processEvents();
  ASSERT_TRUE(f.BitBtnSaisie->isEnabled());
  ASSERT_EQ(f.Grille->rowCount(), 2);
  EXPECT_EQ(Cellule(f, 0, 2), "150,00");
  QTest::mouseClick(f.BitBtnSaisie, Qt::LeftButton);
  EXPECT_EQ(saisies, 1);
  EXPECT_FALSE(ES.FCalculBalance);
  EXPECT_EQ(f.Grille->rowCount(), 0);
}

KEL_INSTANCIER_MAGASINS(VisuDetail);

}  // namespace
}  // namespace kel
