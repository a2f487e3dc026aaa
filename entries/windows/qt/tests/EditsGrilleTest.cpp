// The date, rate and journal edits and the entry grid control offscreen on a real dossier (firm "1", dossier
// "D1"): a date typed digit by digit, a rate's empty value and refused keys, the journals of some natures,
// the grid's editors opened by a typed character and written by Tab, the moves that wrap to the next line and
// post it, painting that never moves the dataset, the description lines drawn, the column order and the
// duplication of a copied line.
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/memtable/MemTable.h"
#include "entries/engine/tests/DossierGenerateurTest.h"
#include "entries/windows/qt/DbGridSaisie.h"
#include "entries/windows/qt/EditsSaisie.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/ComparaisonImages.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

class EditsGrille : public TDossierGenerateur {
protected:
  EditsGrille() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
  }
  ~EditsGrille() override { test::RetirerFenetresQt(); }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_F(EditsGrille, DateTapeeEtTauxValide) {
  QWidget fenetre;
  auto* date = new TEditDate(&fenetre);
  auto* taux = new TEditTaux(&fenetre);
  auto* autre = new QLineEdit(&fenetre);
  fenetre.show();
  fenetre.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre));
  EXPECT_EQ(date->text().toStdString(), DateVide);
  date->setFocus();
  date->setCursorPosition(0);
  QTest::keyClicks(date, "12032025");
  EXPECT_EQ(date->Text(), "12/03/2025");
  EXPECT_EQ(date->Date(), EncodeDate(2025, 3, 12));
  date->SetText(TexteDateZero);
  EXPECT_EQ(date->Text(), DateVide);
  EXPECT_EQ(date->Date(), 0);
  // A day and a month alone are refused when the edit is left.
  date->setText("12/03");
  autre->setFocus();
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Date incorrecte !"});
  EXPECT_EQ(date->text().toStdString(), "12/03/____");

  taux->SetTaux(20);
  EXPECT_EQ(taux->text().toStdString(), "20,00");
  taux->setFocus();
  EXPECT_EQ(taux->text().toStdString(), "20");
  QTest::keyClick(taux, Qt::Key_End);
  QTest::keyClicks(taux, ".5,7");
  EXPECT_EQ(taux->text().toStdString(), "20,57");
  autre->setFocus();
  EXPECT_DOUBLE_EQ(taux->Taux(), 20.57);
  taux->GestionVide = true;
  taux->setText("");
  taux->Valider();
  EXPECT_EQ(taux->Taux(), TauxVide());
  taux->setFocus();
  EXPECT_EQ(taux->text().toStdString(), "");
  taux->setText("abc");
  EXPECT_FALSE(taux->Valider());
  EXPECT_EQ(Reponses->Messages.back(), "Attention: Taux incorrect !");
  EXPECT_EQ(taux->Taux(), TauxVide());
}

TEST_F(EditsGrille, JournauxEtDateDeLaBase) {
  Sql("UPDATE JOURNAL SET JNL_TYPE = \"P\"");
  Sql("UPDATE JOURNAL SET JNL_TYPE = \"B\" WHERE JNL_CODE = \"VT\"");
  QWidget fenetre;
  auto* journal = new TEditJournal(&fenetre);
  journal->NaturesJnl = Bit(njAchat) | Bit(njVente) | Bit(njOD);
  journal->TypesJnl = Bit(tjPiece);
  journal->Charger();
  EXPECT_EQ(journal->ListeCode(), (std::vector<std::string>{"HA", "OD"}));
  auto* regl = new TEditListe(&fenetre);
  RemplirListeReglements(*regl);
  EXPECT_EQ(regl->ListeCode().size(), 11u);

  TMemTable t;
  t.FieldDefs().Add("D", ftDateTime);
  t.Open();
  t.Append();
  t.Post();
  TDataSource source;
  source.SetDataSet(&t);
  auto* d = new TDBEditDate(&fenetre);
  d->Lien.SetDataSource(&source);
  d->Lien.SetDataField("D");
  auto* autre = new QLineEdit(&fenetre);
  fenetre.show();
  fenetre.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre));
  d->setFocus();
  d->selectAll();
  QTest::keyClicks(d, "150324");
  autre->setFocus();
  EXPECT_EQ(t.FieldByName("D").AsDateTime(), EncodeDate(2024, 3, 15));
  d->setFocus();
  d->clear();
  d->setModified(true);
  autre->setFocus();
  EXPECT_EQ(t.FieldByName("D").AsDateTime(), 0);
  EXPECT_EQ(d->text().toStdString(), DateVide);
  d->Lien.SetDataSource(nullptr);
}

// The lines of an entry as a form keys them: day, account, label, debit, credit, the entry's code and a note mark.
class GrilleSaisie : public EditsGrille {
protected:
  GrilleSaisie() {
    Lignes.FieldDefs().Add("LE_JOUR", ftInteger);
    Lignes.FieldDefs().Add("CPT_CODE", ftString, 13);
    Lignes.FieldDefs().Add("LE_LIB", ftString, 30);
    Lignes.FieldDefs().Add("LE_DEB_ORG", ftCurrency);
    Lignes.FieldDefs().Add("LE_CRE_ORG", ftCurrency);
    Lignes.FieldDefs().Add("ECR_CODE", ftInteger);
    Lignes.FieldDefs().Add("TMP_NOTE", ftString, 5);
    Lignes.Open();
    for (int i = 0; i < 3; ++i) {
      Lignes.Append();
      Lignes.FieldByName("LE_JOUR").SetAsInteger(i + 1);
      Lignes.FieldByName("CPT_CODE").SetAsString(i == 2 ? "706000" : "607000");
      Lignes.FieldByName("LE_LIB").SetAsString("Ligne " + std::to_string(i + 1));
      Lignes.FieldByName("ECR_CODE").SetAsInteger(i < 2 ? 7 : 8);
      Lignes.FieldByName("TMP_NOTE").SetAsString(i == 1 ? "Vrai" : "Faux");
      Lignes.Post();
    }
    Lignes.First();
    Source.SetDataSet(&Lignes);
    Grille = new TDbGridSaisie(&Fenetre);
    Grille->setObjectName("DbGridSaisie");
    Grille->Columns() = {{"LE_JOUR", "Jour"}, {"CPT_CODE", "Compte"}, {"LE_LIB", "Libellé"}, {"LE_DEB_ORG", "Débit"},
                         {"LE_CRE_ORG", "Crédit"}, {"TMP_NOTE", ""}};
    Grille->ColonnesLectureSeule = {"TMP_NOTE"};
    Grille->Champs.ChampCpt = {"CPT_CODE"};
    Grille->Champs.ChampMt = {"LE_DEB_ORG", "LE_CRE_ORG"};
    Grille->ChampValidation = "LE_CRE_ORG";
    Grille->SetDataSource(&Source);
    Grille->resize(600, 200);
    Fenetre.resize(640, 240);
    Fenetre.show();
    Fenetre.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Fenetre));
    Grille->setFocus();
  }
  ~GrilleSaisie() override {
    delete Grille;
    Source.SetDataSet(nullptr);
  }
  void Aller(int Ligne, int Colonne) {
    Lignes.SetRecNo(Ligne + 1);
    Grille->setCurrentIndex(Grille->Modele()->index(Ligne, Colonne));
  }
  QWidget Fenetre;
  TMemTable Lignes;
  TDataSource Source;
  TDbGridSaisie* Grille;
};

TEST_F(GrilleSaisie, EditeurOuvertParUnCaractereEtEcritParTab) {
  Aller(0, 3);
  QTest::keyClick(Grille, Qt::Key_5);
  ASSERT_TRUE(Grille->EditMonnaie()->isVisible());
  EXPECT_EQ(Grille->EditMonnaie()->text().toStdString(), "5");
  EXPECT_EQ(Grille->ChampEnCours(), "LE_DEB_ORG");
  QTest::keyClicks(Grille->EditMonnaie(), "0");
  QTest::keyClick(Grille->EditMonnaie(), Qt::Key_Tab);
  EXPECT_FALSE(Grille->EditMonnaie()->isVisible());
  EXPECT_EQ(Lignes.FieldByName("LE_DEB_ORG").AsCurrency(), Euros(50));
  EXPECT_EQ(Grille->currentIndex().column(), 4);
  // A "." opens the editor empty and is passed on to it.
  QTest::keyClick(Grille, Qt::Key_Period, Qt::NoModifier);
  EXPECT_TRUE(Grille->EditMonnaie()->isVisible());
  EXPECT_NE(Grille->EditMonnaie()->text().toStdString().find(','), std::string::npos);
  QTest::keyClick(Grille->EditMonnaie(), Qt::Key_Escape);
  EXPECT_FALSE(Grille->EditionEnCours());
  // A letter does not open an amount editor; an account editor without its chart refuses to open.
  QTest::keyClick(Grille, Qt::Key_X);
  EXPECT_FALSE(Grille->EditionEnCours());
  Aller(0, 1);
  EXPECT_EQ(MessageEGestion([&] { Grille->AfficherEdit(0, '6'); }), ".DbGridSaisie.TableCompte non affecté !");
}

// Keys reaching the grid itself, kept from its own handling as a host serving them would.
struct TTouchesRecues : QObject {
  bool eventFilter(QObject*, QEvent* Event) override {
    if (Event->type() != QEvent::KeyPress) return false;
    const auto* k = static_cast<QKeyEvent*>(Event);
    Recues.push_back({k->key(), k->modifiers()});
    return true;
  }
  std::vector<std::pair<int, Qt::KeyboardModifiers>> Recues;
};

// While the basket is worked through, its navigation keys typed in an editor go to the grid and the editor keeps
// its text; other keys, and the same keys outside the basket, stay the editor's.
TEST_F(GrilleSaisie, ToucheDeLaPaniereTapeesDansUnEditeur) {
  const struct {
    int Touche;
    Qt::KeyboardModifiers Modificateurs;
    bool Paniere;
  } cas[] = {
      {Qt::Key_PageDown, Qt::NoModifier, true},  {Qt::Key_PageUp, Qt::NoModifier, true},
      {Qt::Key_Down, Qt::ControlModifier, true}, {Qt::Key_Home, Qt::ControlModifier, true},
      {Qt::Key_F8, Qt::ControlModifier, true},   {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, true},
      {Qt::Key_Plus, Qt::ControlModifier, false}, {Qt::Key_PageDown, Qt::ShiftModifier, false},
      {Qt::Key_Down, Qt::NoModifier, false},      {Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier, false},
  };
  for (const bool paniere : {true, false}) {
    Grille->GestionPaniere = paniere;
    for (const auto& c : cas) {
      Aller(0, 3);
      QTest::keyClick(Grille, Qt::Key_5);
      ASSERT_TRUE(Grille->EditMonnaie()->isVisible());
      TTouchesRecues recues;
      Grille->installEventFilter(&recues);
      QTest::keyClick(Grille->EditMonnaie(), static_cast<Qt::Key>(c.Touche), c.Modificateurs);
      Grille->removeEventFilter(&recues);
      const bool versLaGrille = paniere && c.Paniere;
      const std::string quoi = std::to_string(c.Touche) + " " + std::to_string(c.Modificateurs.toInt()) +
                               (paniere ? " panière" : "");
      if (versLaGrille) {
        ASSERT_EQ(recues.Recues.size(), 1u) << quoi;
        EXPECT_EQ(recues.Recues[0].first, c.Touche) << quoi;
        EXPECT_EQ(recues.Recues[0].second, c.Modificateurs) << quoi;
        EXPECT_TRUE(Grille->EditMonnaie()->isVisible()) << quoi;
        EXPECT_EQ(Grille->EditMonnaie()->text().toStdString(), "5") << quoi;
      } else {
        // A function key is passed on once the editor is written, as outside the basket.
        if (c.Touche != Qt::Key_F8)
          for (const auto& r : recues.Recues) EXPECT_FALSE(r.first == c.Touche && r.second == c.Modificateurs) << quoi;
      }
      if (Grille->EditionEnCours()) QTest::keyClick(Grille->EditMonnaie(), Qt::Key_Escape);
      if (Lignes.State() != dsBrowse) Lignes.Cancel();
    }
  }
}

// From the grid's keys, a host refusing an editor by a silent abort keeps it closed, and an account cell without
// its chart says so: nothing is thrown through the event loop.
TEST_F(GrilleSaisie, EditeurRefuseDepuisLeClavier) {
  Grille->SurAvantAfficherEdit = [](QLineEdit&, const std::string& Champ) {
    if (Champ == "LE_DEB_ORG") throw EAbort("");
  };
  Aller(0, 3);
  QTest::keyClick(Grille, Qt::Key_5);
  EXPECT_FALSE(Grille->EditionEnCours());
  EXPECT_EQ(Grille->ChampEnCours(), "");
  Aller(0, 4);
  QTest::keyClick(Grille, Qt::Key_5);
  ASSERT_TRUE(Grille->EditMonnaie()->isVisible());
  QTest::keyClick(Grille->EditMonnaie(), Qt::Key_Escape);
  Aller(0, 1);
  QTest::keyClick(Grille, Qt::Key_6);
  EXPECT_FALSE(Grille->EditionEnCours());
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{".DbGridSaisie.TableCompte non affecté !"});
}

// Delete empties the cell: an editor column opens its editor emptied, another cell is emptied and open for typing.
TEST_F(GrilleSaisie, SuppressionVideLaCellule) {
  Grille->SetOptions(Grille->Options() | dgEditing);
  Aller(0, 2);
  QTest::keyClick(Grille, Qt::Key_Delete);
  EXPECT_EQ(Lignes.FieldByName("LE_LIB").AsString(), "");
  EXPECT_NE(Grille->indexWidget(Grille->currentIndex()), nullptr);
  Lignes.Cancel();
  Aller(0, 3);
  QTest::keyClick(Grille, Qt::Key_Delete);
  ASSERT_TRUE(Grille->EditMonnaie()->isVisible());
  EXPECT_EQ(Grille->EditMonnaie()->text().toStdString(), "");
  QTest::keyClick(Grille->EditMonnaie(), Qt::Key_Escape);
}

TEST_F(GrilleSaisie, DeplacementsEtValidationDeLaLigne) {
  // Tab on the last editable column wraps to the first of the next record.
  Aller(0, 4);
  QTest::keyClick(Grille, Qt::Key_Tab);
  EXPECT_EQ(Lignes.RecNo(), 2);
  EXPECT_EQ(Grille->currentIndex().column(), 0);
  // Right and Left step over the read-only column.
  QTest::keyClick(Grille, Qt::Key_Left);
  EXPECT_EQ(Grille->currentIndex().column(), 4);
  EXPECT_EQ(Lignes.RecNo(), 1);
  // Leaving the validation column forward with Enter posts the line and lands on the next record.
  Grille->TabSurEntree = true;
  Aller(1, 4);
  QTest::keyClick(Grille, Qt::Key_7);
  ASSERT_TRUE(Grille->EditMonnaie()->isVisible());
  QTest::keyClick(Grille->EditMonnaie(), Qt::Key_Return);
  EXPECT_EQ(Lignes.State(), dsBrowse);
  EXPECT_EQ(Lignes.RecNo(), 3);
  EXPECT_EQ(Grille->currentIndex().column(), 0);
  Lignes.SetRecNo(2);
  EXPECT_EQ(Lignes.FieldByName("LE_CRE_ORG").AsCurrency(), Euros(7));
  // A line still being edited is not left by a move.
  Aller(0, 4);
  Lignes.Edit();
  EXPECT_EQ(Grille->ColonneSuivante(true, false), 0);
  EXPECT_EQ(Lignes.RecNo(), 1);
  Lignes.Cancel();
}

TEST_F(GrilleSaisie, DessinSansDeplacerLeJeuDeDonneesEtColonnes) {
  Grille->SetDessinColonne({"#CHAMP;CHAMPCONDITION;OPERATEUR;VALEUR;N°Icone", "TMP_NOTE;;=;Vrai;0", "LE_LIB;;=;Ligne 3;;clRed"});
  Grille->AfficherRegSel = true;
  Grille->ChampRegSel = "ECR_CODE";
  Grille->ValeurRegSel = "7";
  Grille->AfficherSeparateur = true;
  Grille->ChampSeparateur = "LE_JOUR";
  Grille->ValeurSeparateur = "3";
  Aller(1, 2);
  const QImage image = Grille->grab().toImage();
  EXPECT_FALSE(image.isNull());
  EXPECT_EQ(Lignes.RecNo(), 2);
  test::SauverImage(*Grille, "DbGridSaisie");
  EXPECT_FALSE(Grille->SelectionnerChamp("ABSENT", false));
  EXPECT_EQ(Grille->currentIndex().column(), 2);
  EXPECT_TRUE(Grille->SelectionnerChamp("LE_CRE_ORG", true));
  EXPECT_EQ(Grille->ChercherDerColActive(), 4);
  Grille->OrdonnerColonnes("LE_LIB;CPT_CODE");
  EXPECT_EQ(Grille->Modele()->columnCount(), 2);
  EXPECT_EQ(Grille->ChercherColonneParChamp("LE_LIB"), 0);
  EXPECT_EQ(Grille->ChercherColonneParChamp("LE_JOUR"), -1);
  // The copied line's values come back in another line's cell.
  Aller(0, 0);
  Grille->CopierPourDupliquer();
  EXPECT_EQ(Grille->ValDerVal("LE_LIB"), "Ligne 1");
  Aller(2, 0);
  Grille->Dupliquer();
  EXPECT_EQ(Lignes.FieldByName("LE_LIB").AsString(), "Ligne 1");
  Lignes.Cancel();
}

}  // namespace
}  // namespace kel
