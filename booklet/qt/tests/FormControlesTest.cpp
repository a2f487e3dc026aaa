// The booklet's control windows offscreen on an open dossier: the list's lines (a blocking one white on red,
// the unvalidated-entries line last and without explanation), the explanation of the selected control over
// "TMP_REGROUP" and its rubric detail, the revision ledger of a rubric's account (a stand-in installed in its
// record) and the explanation computed again after it, the rubric computed under its wait window, a code no table
// holds, and "Edition des contrôles", a banded report with the message memo, read back from its PDF (a statement
// filter, the empty list).
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "booklet/engine/tests/PlaquetteTest.h"
#include "booklet/qt/U_FormControles.h"
#include "ui/qt/GrandLivreRevision.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/GrandLivreRevisionDouble.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

class FenetresControles : public TPlaquetteTest {
protected:
  // CA and RES in "TMP_REGROUP"; the engine kept for the windows.
  void Calculer() {
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('706000', 'Ventes', FALSE)");
    CalculerCAEtRES(Generation, "TMP_REGROUP");
  }
  TGenerationES Generation;
};

TEST_P(FenetresControles, ListeEtExplication) {
  Calculer();
  Controle("A", "R[CA] <> R1[CA]", "Chiffre d'affaires\r\nen baisse", true);
  Controle("B", "R[RES] < 0", "Résultat négatif");
  Controle("ECRNONVAL", "0", "Ecritures non validées");
  TFormControles f;
  f.ListeControles = {"A;1", "B;0", "Z;1"};
  f.EcrNonVal = true;
  f.GenerationES = &Generation;
  f.DictionaryControlesInfosVre = {{"2050.vre", "Bilan actif"}};
  f.DictionaryControlesVreDesControles = {{"A", {"2050.vre"}}};
  f.show();
  QApplication::processEvents();
  ASSERT_EQ(f.GrilleControles->rowCount(), 4);
  EXPECT_EQ(f.GrilleControles->item(0, 0)->text().toStdString(), "*** BLOQUANT *** Chiffre d'affaires en baisse");
  EXPECT_EQ(f.GrilleControles->item(0, 0)->background().color(), QColor(Qt::red));
  EXPECT_EQ(f.GrilleControles->item(0, 0)->foreground().color(), QColor(Qt::white));
  EXPECT_EQ(f.GrilleControles->item(1, 0)->text().toStdString(), "*** OK *** Résultat négatif");
  EXPECT_NE(f.GrilleControles->item(1, 0)->background().color(), QColor(Qt::red));
  EXPECT_EQ(f.GrilleControles->item(2, 0)->text().toStdString(), "*** ANOMALIE *** Aucun contrôle ne correspond à ce code !");
  EXPECT_EQ(f.GrilleControles->item(3, 0)->text().toStdString(), "*** ANOMALIE *** Ecritures non validées");
  EXPECT_EQ(QApplication::focusWidget(), f.BitBtnContinuer);

  // The first line explained: its two sides, the groupings it reads, the statement it concerns.
  int explications = 0;
  f.SurExplication = [&](TFormExplicationControle& x) {
    ++explications;
    EXPECT_EQ(x.LabelCode->text().toStdString(), "A");
    EXPECT_FALSE(x.LabelBloquant->isHidden());
    EXPECT_EQ(x.LabelEtats->text().toStdString(), "Bilan actif");
    EXPECT_EQ(x.LabelSigne->text().toStdString(), "<>");
    EXPECT_EQ(x.LabelGauche->text().toStdString(), "500,00");
    EXPECT_EQ(x.LabelDroite->text().toStdString(), "400,00");
    EXPECT_EQ(x.LabelEcart->text().toStdString(), "100,00");
    ASSERT_EQ(x.GrilleRegroupements->rowCount(), 1);
    EXPECT_EQ(x.GrilleRegroupements->item(0, 2)->text().toStdString(), "400,00");
    // The grouping's accounts, by the space bar.
    test::QuandModal([](QWidget* w) {
      auto* r = qobject_cast<TFormDetailRubrique*>(w);
      ASSERT_NE(r, nullptr);
      EXPECT_EQ(r->windowTitle().toStdString(), "Détail de la rubrique CA");
      ASSERT_EQ(r->Grille->rowCount(), 1);
      EXPECT_EQ(r->Grille->item(0, 0)->text().toStdString(), "706000");
      EXPECT_FALSE(r->BitBtnDetail->isEnabled());
      r->BitBtnFermer->click();
    });
    {
      // Its accounts computed under the wait window.
      std::vector<std::string> attentes;
      const test::TTextesAttenteNotes notes(attentes);
      QTest::keyClick(x.GrilleRegroupements, Qt::Key_Space);
      EXPECT_EQ(attentes.size(), 1u);
      EXPECT_NE(std::find_if(attentes.begin(), attentes.end(),
                             [](const std::string& a) { return a.find("Traitement en cours...") != std::string::npos; }),
                attentes.end());
    }
    // A refresh on a fresh balance puts the engine's balance flag back.
    EXPECT_FALSE(Generation.FCalculBalance);
  };
  QTest::keyClick(f.BitBtnExpliquer, Qt::Key_Space);
  EXPECT_EQ(explications, 1);
  // A code no table holds: the message, no window.
  Messages.clear();
  f.GrilleControles->setCurrentCell(2, 0);
  f.BitBtnExpliquer->click();
  EXPECT_EQ(explications, 1);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Aucun contrôle ne correspond à ce code !");
  // The unvalidated-entries line has no explanation.
  f.GrilleControles->setCurrentCell(3, 0);
  f.BitBtnExpliquer->click();
  EXPECT_EQ(explications, 1);
  EXPECT_EQ(Messages.size(), 1u);
  // Continue closes with OK.
  f.BitBtnContinuer->click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
}

// "Détail..." in the rubric window: the account's revision ledger with its entry tools; the entry keyed there
// is in the explanation and the rubric once it closes. An account without movement gives the ledger's message
// and changes nothing; a code the dossier does not know gives its own.
TEST_P(FenetresControles, GrandLivreDeLaRubrique) {
  Calculer();
  Controle("A", "R[CA] <> R1[CA]", "Chiffre d'affaires en baisse", true);
  // The ledger finds no movement the first time; then an entry keyed there: its line and the dossier's balance.
  test::TGrandLivreRevisionDouble gl;
  gl.SansMouvement = "706000";
  gl.Pendant = [this] {
    Ligne("706000", 3, 1, "0", "300");
    Sql("INSERT INTO BALANCE (CPT_CODE, BAL_DEB_N, BAL_CRE_N) VALUES ('706000', 0, 300)");
  };
  TFormExplicationControle x;
  x.DetailControle("A", &Generation, false);
  ASSERT_EQ(x.LabelGauche->text().toStdString(), "500,00");
  std::vector<std::string> rubrique;
  test::QuandModal([&](QWidget* w) {
    auto* r = qobject_cast<TFormDetailRubrique*>(w);
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->BitBtnDetail->isEnabled());
    ASSERT_EQ(r->Grille->rowCount(), 1);
    r->Grille->setCurrentCell(0, 0);
    // The first time the ledger finds no movement.
    Messages.clear();
    r->BitBtnDetail->click();
    EXPECT_EQ(Messages, std::vector<std::string>{"Aucun mouvement pour le compte \"706000\" !"});
    EXPECT_EQ(x.LabelGauche->text().toStdString(), "500,00");
    ASSERT_EQ(r->Grille->rowCount(), 1);
    rubrique.push_back(r->Grille->item(0, 2)->text().toStdString());
    gl.SansMouvement.clear();
    Messages.clear();
    r->BitBtnDetail->click();
    EXPECT_TRUE(Messages.empty());
    ASSERT_EQ(r->Grille->rowCount(), 1);
    rubrique.push_back(r->Grille->item(0, 0)->text().toStdString() + " " + r->Grille->item(0, 2)->text().toStdString());
    // An account the dossier does not know.
    r->Grille->item(0, 0)->setText("999999");
    Messages.clear();
    r->BitBtnDetail->click();
    EXPECT_EQ(Messages, std::vector<std::string>{"Compte \"999999\" non trouvé !"});
    r->BitBtnFermer->click();
  });
  QTest::keyClick(x.GrilleRegroupements, Qt::Key_Space);
  EXPECT_EQ(gl.Refuses, std::vector<std::string>{"706000"});
  EXPECT_EQ(gl.Comptes, std::vector<std::string>{"706000"});
  ASSERT_EQ(gl.Options.size(), 1u);
  EXPECT_TRUE(gl.Options[0].AccesZoneSaisie);
  EXPECT_FALSE(gl.Options[0].SelectionLigne);
  EXPECT_FALSE(gl.Options[0].FermerEchap);
  // The dossier's own balance now: its one entry; the engine's balance flag put back.
  ASSERT_EQ(rubrique.size(), 2u);
  EXPECT_NE(rubrique[0].find("500,00"), std::string::npos) << rubrique[0];
  EXPECT_EQ(rubrique[1].substr(0, 7), "706000 ");
  EXPECT_NE(rubrique[1].find("300,00"), std::string::npos) << rubrique[1];
  EXPECT_EQ(x.LabelGauche->text().toStdString(), "300,00");
  EXPECT_EQ(x.LabelDroite->text().toStdString(), "0,00");
  EXPECT_FALSE(Generation.FCalculBalance);
}

TEST_P(FenetresControles, EditionDesControles) {
  Calculer();
  Controle("A", "R[CA] <> R1[CA]", "Chiffre d'affaires en baisse\r\nsur deux exercices", true);
  Controle("B", "(R[RES] < 0)", "Résultat négatif");
  TFormEditionControle e;
  e.PeriodeDeb = EncodeDate(2024, 1, 1);
  e.PeriodeFin = EncodeDate(2024, 12, 31);
  e.DictionaryEditionControleInfosVre = {{"2050.vre", "Bilan actif"}};
  e.DictionaryEditionControleVreDesControles = {{"A", {"2050.vre"}}, {"B", {}}};
  e.PreparerEdition({"A;1", "B;0"}, "Nombre de contrôles effectués : 2, anomalies : 0, bloquants : 1", "");
  EXPECT_EQ(e.FctCode, "QGEN");
  const std::string pdf = Chemin("controles.pdf");
  ExporterQuickRepPDF(*e.QuickRep(), pdf);
  std::string texte = test::TextePDF(pdf);
  for (const char* attendu : {"Edition des contrôles", "Du 01/01/2024 au 31/12/2024", "bloquants : 1",
                              "Message du contrôle", "Valeur 1", "Valeur 2", "Différence", "*** BLOQUANT *** A",
                              "*** OK *** B", "Liste des états pris en compte dans le contrôle :", "Bilan actif",
                              "500,00", "400,00", "100,00"})
    EXPECT_NE(texte.find(attendu), std::string::npos) << attendu << "\n" << texte;
  // Those that hold come first.
  EXPECT_LT(texte.find("*** OK *** B"), texte.find("*** BLOQUANT *** A"));
  // A banded report: the status and code, the message memo on its own lines (the statements after it), then the
  // values under the memo with the comparison, on one line.
  EXPECT_EQ(e.QuickRep()->Bande(TQRBandType::rbDetail)->Trouver("QRDBMemoLibelle") != nullptr, true);
  const size_t a = texte.find("*** BLOQUANT *** A"), memo1 = texte.find("Chiffre d'affaires en baisse\n", a),
               memo2 = texte.find("sur deux exercices\n", a), etats = texte.find("Bilan actif", a),
               valeurs = texte.find("500,00", a);
  ASSERT_NE(memo1, std::string::npos) << texte;
  EXPECT_LT(memo1, memo2);
  EXPECT_LT(memo2, etats);
  EXPECT_LT(etats, valeurs);
  std::string ligne = texte.substr(valeurs, texte.find('\n', valeurs) - valeurs);
  ligne.erase(std::unique(ligne.begin(), ligne.end(), [](char x, char y) { return x == ' ' && y == ' '; }), ligne.end());
  EXPECT_EQ(ligne, "500,00 <> 400,00 100,00");
  // The page's foot: the firm and the page.
  EXPECT_NE(texte.find("Page - 1"), std::string::npos) << texte;

  // Filtered on a statement the second control does not read.
  e.PreparerEdition({"A;1", "B;0"}, "", "2050.vre");
  ExporterQuickRepPDF(*e.QuickRep(), pdf);
  texte = test::TextePDF(pdf);
  EXPECT_NE(texte.find("*** BLOQUANT *** A"), std::string::npos);
  EXPECT_EQ(texte.find("*** OK *** B"), std::string::npos);

  // Nothing to report.
  e.PreparerEdition({}, "", "");
  EXPECT_TRUE(e.TousControlesOK());
  ExporterQuickRepPDF(*e.QuickRep(), pdf);
  texte = test::TextePDF(pdf);
  EXPECT_NE(texte.find("AUCUNE ANOMALIE A SIGNALER SUR CETTE PLAQUETTE !"), std::string::npos) << texte;
  EXPECT_EQ(texte.find("Valeur 1\n"), std::string::npos);
  EXPECT_EQ(texte.find("0,00"), std::string::npos);
}

KEL_INSTANCIER_MAGASINS(FenetresControles);

}  // namespace
}  // namespace kel
