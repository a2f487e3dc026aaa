// The piece-number control's windows offscreen: the natures' choice (purchases and sales ticked, none refused and
// the window kept), the anomaly window's journal tabs, the line above each group's first row, the legend following
// the current row, the numbering panel shown for a sales journal with breaks only, the print previewed from
// "&Edition", and the row's entry shown in the entry viewer from either list; each run under the wait window, which
// says its steps.
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "accounting/ledgers/qt/F_ControleNumerotation.h"
#include "accounting/ledgers/qt/tests/FenetreEditionTest.h"
#include "data/KELBdd.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/forms/qt/F_VisuEcr.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/KELModal.h"
#include "ui/TAttente.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/OutilsQt.h"

using namespace kel;

namespace {

using V = std::vector<std::string>;

class FenetreControlePieces : public test::TFenetreEditionTest {
protected:
  void SetUp() override {
    TFenetreEditionTest::SetUp();
    if (!Ouvert()) return;
    for (const char* t : {"ECRITURE", "LIGNE_ECRITURE", "JOURNAL"}) Sql(std::string("DELETE FROM ") + t);
    for (const auto& [code, nature, type] : {std::tuple{"VE", 2, "P"}, {"BQ", 3, "B"}})
      Sql(Format("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"%s\", \"Journal %s\", %d, \"%s\")", code, code, nature, type));
    // entry, journal, piece of each line
    for (const auto& [ecr, jnl, pieces] : {std::tuple{1, "VE", V{"A1", "A2"}}, {2, "VE", V{"A7"}}, {3, "BQ", V{"B7", "B7"}}}) {
      EcritureDebutExercice(ecr, jnl);
      for (size_t i = 0; i < pieces.size(); ++i)
        Sql(Format("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_PIECE, LE_LIB, LE_DEB_ORG, LE_CRE_ORG) VALUES "
                   "(%d, %d, \"411000\", 3, \"%s\", \"Ligne\", 5, 0)",
                   ecr, static_cast<int>(i), pieces[i]));
    }
  }
  static V Onglets(const TFormControlRedondancePiece& f) {
    V v;
    for (int i = 0; i < f.TabControlOnglet->count(); ++i) v.push_back(f.TabControlOnglet->tabText(i).toStdString());
    return v;
  }
};

KEL_INSTANCIER_MAGASINS(FenetreControlePieces);

TEST_P(FenetreControlePieces, ChoixDesNaturesEtAnomalies) {
  TFormControlRedondancePiece anomalies;
  TFormSelectJnlRedondancePiece choix(anomalies);
  choix.show();
  for (int n = 0; n < 6; ++n) EXPECT_EQ(choix.CheckBoxNatures[n]->isChecked(), n == 1 || n == 2) << n;
  // None ticked: refused, the choice stays open.
  choix.CheckBoxNatures[1]->setChecked(false), choix.CheckBoxNatures[2]->setChecked(false);
  QTest::mouseClick(choix.XPBitBtnOk, Qt::LeftButton);
  EXPECT_EQ(Messages, V{"Aucune nature de journal sélectionnée !"});
  EXPECT_TRUE(choix.isVisible());
  // Sales and treasury: the anomaly window opens modally on its first journal.
  choix.CheckBoxNatures[2]->setChecked(true), choix.CheckBoxNatures[3]->setChecked(true);
  V vus;
  QTimer::singleShot(0, &anomalies, [&] {
    vus = Onglets(anomalies);
    vus.push_back(std::to_string(anomalies.DBGridAnomaliesPieces->rowCount()));
    anomalies.reject();
  });
  QTest::mouseClick(choix.XPBitBtnOk, Qt::LeftButton);
  EXPECT_FALSE(choix.isVisible());
  EXPECT_EQ(anomalies.JournauxAControler, NatureControle(2) | NatureControle(3));
  EXPECT_EQ(vus, (V{"VE", "BQ", "2"}));
  // Nothing in the natures: the message, the window not shown.
  anomalies.JournauxAControler = NatureControle(4);
  EXPECT_FALSE(anomalies.AttenteSurTraitement());
  EXPECT_EQ(Messages.back(), "Aucune anomalie trouvée.");
  EXPECT_EQ(anomalies.TabControlOnglet->count(), 0);
}

TEST_P(FenetreControlePieces, OngletsLegendeEtEdition) {
  TFormControlRedondancePiece f;
  f.JournauxAControler = NatureControle(2) | NatureControle(3);
  ASSERT_TRUE(f.AttenteSurTraitement());
  f.show();
  // The sales journal: entry 1's two lines (kind 1), and A7 breaking after A2.
  ASSERT_EQ(f.DBGridAnomaliesPieces->rowCount(), 2);
  EXPECT_EQ(f.DBGridAnomaliesPieces->item(0, 5)->text().toStdString(), "5,00");
  EXPECT_TRUE(f.LabelLegende[0]->font().bold());
  EXPECT_FALSE(f.LabelLegende[2]->font().bold());
  // The legends in their words, and the last column holding the kind's icon only.
  EXPECT_EQ(f.LabelLegende[0]->text().toStdString(), "L'écriture contient plusieurs pièces");
  EXPECT_EQ(f.LabelLegende[2]->text().toStdString(), "Cette pièce revient dans plusieurs lignes de bordereau");
  const auto icone = [&f](int Ligne) {
    const QTableWidgetItem* i = f.DBGridAnomaliesPieces->item(Ligne, 7);
    return i->text().toStdString() + "|" + i->data(TFormControlRedondancePiece::RoleImage).toString().toStdString();
  };
  EXPECT_EQ(icone(0), "|Compta\\Ecriture_plusieurs_pieces");
  EXPECT_TRUE(f.PanelSequence->isVisible());
  ASSERT_EQ(f.DBGridErreurSequencage->rowCount(), 1);
  EXPECT_EQ(f.DBGridErreurSequencage->item(0, 3)->text().toStdString(), "VE - A2");
  // The label columns take what the other columns leave: on a resize, list width less 600 (redundancy) and less
  // 515 (numbering); a journal tab showing the numbering panel gives the latter the width less 473.
  f.resize(1000, 700);
  QApplication::processEvents();
  EXPECT_EQ(f.DBGridAnomaliesPieces->columnWidth(4), f.DBGridAnomaliesPieces->width() - 600);
  EXPECT_EQ(f.DBGridErreurSequencage->columnWidth(5), f.DBGridErreurSequencage->width() - 515);
  f.TabControlOnglet->setCurrentIndex(1);
  f.TabControlOnglet->setCurrentIndex(0);
  EXPECT_EQ(f.DBGridErreurSequencage->columnWidth(5), f.DBGridErreurSequencage->width() - 473);
  // On the numbering list, no legend is bold.
  f.DBGridErreurSequencage->setCurrentCell(0, 0);
  EXPECT_TRUE(f.FocusAnomalieSequencage);
  EXPECT_FALSE(f.LabelLegende[0]->font().bold());
  // A black line above the first row of the entry's group, none above the second.
  const auto ligneNoire = [&f](int Ligne, int Colonne) {
    QTableWidget* g = f.DBGridAnomaliesPieces;
    const QImage image = g->viewport()->grab().toImage();
    const QRect r = g->visualItemRect(g->item(Ligne, Colonne));
    return image.pixelColor(r.center().x(), r.top()) == QColor(Qt::black);
  };
  EXPECT_TRUE(ligneNoire(0, 4));
  EXPECT_FALSE(ligneNoire(1, 4));
  // The slip journal: kind 3 in bold, no numbering panel.
  f.TabControlOnglet->setCurrentIndex(1);
  ASSERT_EQ(f.DBGridAnomaliesPieces->rowCount(), 2);
  EXPECT_TRUE(ligneNoire(0, 2));
  EXPECT_FALSE(ligneNoire(1, 2));
  EXPECT_FALSE(f.FocusAnomalieSequencage);
  EXPECT_TRUE(f.LabelLegende[2]->font().bold());
  EXPECT_EQ(icone(1), "|Compta\\Piece_revient_plusieurs_lignes");
  EXPECT_FALSE(f.PanelSequence->isVisible());
  // "&Edition": the print of every journal in the preview.
  QTest::mouseClick(f.XPBitBtnEdition, Qt::LeftButton);
  EXPECT_TRUE(test::ApercuVisible());
}

}  // namespace

namespace {

// "Vis&u. Ecr...", Enter and a double click show the current row's entry on its line: from the
// redundancy list, or from the numbering list once it was used; without a current row, the message.
TEST_P(FenetreControlePieces, VisualisationDeLEcriture) {
  TFormControlRedondancePiece f;
  f.JournauxAControler = NatureControle(2);
  ASSERT_TRUE(f.AttenteSurTraitement());
  f.show();
  const auto ligne = [](const char* Piece) {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT ECR_CODE, LE_CODE FROM LIGNE_ECRITURE WHERE LE_PIECE = \"%s\"", Piece));
    return Format("%d/%d", q->FieldByName("ECR_CODE").AsInteger(), q->FieldByName("LE_CODE").AsInteger());
  };
  V vus;
  const auto voir = [&vus] {
    test::QuandModal([&vus](QWidget* w) {
      auto* v = qobject_cast<TFormVisuEcr*>(w);
      ASSERT_NE(v, nullptr);
      vus.push_back(Format("%d/%d", v->EcrCode(), v->LeCode()));
      v->close();
    });
  };
  voir();
  QTest::mouseClick(f.XPBitBtnVisuEcr, Qt::LeftButton);
  f.DBGridErreurSequencage->setCurrentCell(0, 0);
  voir();
  QTest::keyClick(f.DBGridErreurSequencage, Qt::Key_Return);
  EXPECT_TRUE(f.FocusAnomalieSequencage);
  EXPECT_EQ(f.DBGridErreurSequencage->currentRow(), 0);
  f.DBGridAnomaliesPieces->setCurrentCell(1, 0);
  voir();
  const QPoint p = f.DBGridAnomaliesPieces->visualItemRect(f.DBGridAnomaliesPieces->item(1, 0)).center();
  QTest::mouseClick(f.DBGridAnomaliesPieces->viewport(), Qt::LeftButton, {}, p);
  QTest::mouseDClick(f.DBGridAnomaliesPieces->viewport(), Qt::LeftButton, {}, p);
  EXPECT_EQ(vus, (V{ligne("A1"), ligne("A7"), ligne("A2")}));
  EXPECT_EQ(f.DBGridAnomaliesPieces->rowCount(), 2);
  f.DBGridAnomaliesPieces->setCurrentItem(nullptr);
  QTest::mouseClick(f.XPBitBtnVisuEcr, Qt::LeftButton);
  EXPECT_EQ(Messages, V{"Aucune ligne sélectionnée"});
  EXPECT_EQ(vus.size(), 3u);
}

}  // namespace

namespace {

// A run goes under the wait window, which says each step; a run finding nothing stops after the searches, and a
// failed run (no nature) is shown and leaves the window without tabs.
TEST_P(FenetreControlePieces, ControleSousAttente) {
  V attentes;
  const test::TTextesAttenteNotes notees(attentes);
  TFormControlRedondancePiece f;
  f.JournauxAControler = NatureControle(2) | NatureControle(3);
  ASSERT_TRUE(f.AttenteSurTraitement());
  const V recherches{"Patientez / Recherche d'anomalies...", "Patientez / Recherche d'anomalies de pièce",
                     "Patientez / Recherche d'anomalies de bordereau", "Patientez / Recherche d'anomalies de séquence"};
  V attendu = recherches;
  for (const char* t : {"Chargement des anomalies - mode pièce", "Chargement des anomalies - mode bordereau", "Chargement de la liste des journaux"})
    attendu.push_back(std::string("Patientez / ") + t);
  EXPECT_EQ(attentes, attendu);
  EXPECT_EQ(Onglets(f), (V{"VE", "BQ"}));
  // "&Edition" loads the print's table under a wait window of its own, then previews it (prepared under the
  // preview's own).
  attentes.clear();
  QTest::mouseClick(f.XPBitBtnEdition, Qt::LeftButton);
  EXPECT_EQ(attentes, (V{"Patientez / Chargement des données", "Patientez... / Préparation de l'édition..."}));
  // Treasury only: no numbering search, nothing found.
  attentes.clear();
  f.JournauxAControler = NatureControle(4);
  EXPECT_FALSE(f.AttenteSurTraitement());
  EXPECT_EQ(attentes, V(recherches.begin(), recherches.begin() + 3));
  EXPECT_EQ(Messages, V{"Aucune anomalie trouvée."});
  f.JournauxAControler = 0;
  EXPECT_FALSE(f.AttenteSurTraitement());
  EXPECT_EQ(Messages.back(), "Aucune nature de journal sélectionnée !");
  EXPECT_EQ(f.TabControlOnglet->count(), 0);
}

}  // namespace
