// The grouping tree offscreen: a grouping with the groupings it uses below it (a code no table holds left
// out), the detail and valuation of a period for a collaborator with the right, hidden without the right or
// without a period, a grouping that reaches itself stopped at the limit with the warning, the code chosen by
// a typed character, and a grouping the personal table does not hold.
#include <QTest>

#include <gtest/gtest.h>

#include <string>

#include "ui/qt/tests/AttentesNotees.h"
#include "booklet/engine/tests/PlaquetteTest.h"
#include "booklet/qt/U_FormRechercheRegroup.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/Format.h"

namespace kel {
namespace {

class ArbreRegroupements : public TPlaquetteTest {
protected:
  void Regroupements() {
    Regroupement("CA", "R[PROD]-R1[CHG]", "", "Marge", true);
    Regroupement("PROD", "F[70...]", "", "Produits", true);
    Regroupement("CHG", "F[60...] + R[ABSENT]", "", "Charges", true);
    Regroupement("STD", "F[60...]", "", "Livré");
    Regroupement("EFF", "", "EFF", "Effectif", true);
    Regroupement("BOUCLE", "R[RETOUR]+F[1]", "", "Boucle", true);
    Regroupement("RETOUR", "R[BOUCLE]", "", "Retour", true);
  }
  // The window on one grouping, period N-1, the engine's balance given by hand.
  void Preparer(TFormRechercheRegroup& F, const std::string& Code, const std::string& Periode) {
    PreparerSansBalance(Generation, 2);
    Solde(Generation, "706000", 1, 0, 400);
    Solde(Generation, "601000", 1, 150, 0);
    F.Valeurs = &Generation;
    F.RegCode = Code;
    F.ExInteractionLue = Periode;
    F.AutoriserAffichage = true;
  }
  TGenerationES Generation;
};

TEST_P(ArbreRegroupements, ArbreDetailEtValorisation) {
  Regroupements();
  TFormRechercheRegroup f;
  Preparer(f, "ca", "N-1");
  std::vector<std::string> attentes;
  {
    const test::TTextesAttenteNotes notes(attentes);
    f.show();
    QApplication::processEvents();
  }
  // The tree is loaded under its wait window, then the expansion runs under its own, which follows each step.
  ASSERT_GE(attentes.size(), 3u);
  EXPECT_EQ(attentes[0], "Patientez... / Chargement en cours...");
  EXPECT_EQ(attentes[1], "Patientez / Préparation du regroupement en cours...");
  EXPECT_EQ(attentes[2], "Patientez / Traitement du regroupement en cours, dépliage n° 1");
  ASSERT_EQ(f.TreeView->topLevelItemCount(), 1);
  QTreeWidgetItem* racine = f.TreeView->topLevelItem(0);
  EXPECT_EQ(racine->text(0).toStdString(), "Marge [ca]");
  ASSERT_EQ(racine->childCount(), 2);
  EXPECT_EQ(racine->child(0)->text(0).toStdString(), "Produits [prod]");
  EXPECT_EQ(racine->child(1)->text(0).toStdString(), "Charges [chg]");
  EXPECT_EQ(racine->child(1)->childCount(), 0);
  EXPECT_EQ(f.PeriodeChoisie(), 1);
  EXPECT_TRUE(f.Onglets->isTabVisible(f.Onglets->indexOf(f.OngletDetail)));
  EXPECT_EQ(f.MemoFormule->toPlainText().toStdString(), "R[PROD]-R1[CHG]");
  EXPECT_EQ(f.MemoDetail->toPlainText().toStdString(), "F[70...]\n-F[60...]\n+");
  // Two ranges of period 1, the first added, the second subtracted.
  EXPECT_EQ(f.MemoValorisation->toPlainText().toStdString(), "+(-400)\n-(150)\n");
  EXPECT_NE(f.LabelRemarque->text().toStdString().find("\"EXTRA-\" dans la zone de détail."), std::string::npos);

  // An extra-accounting value: its formula-less detail and the value of the period.
  ExtraComptable("EFF", 0, "Effectif", "12", "10");
  f.RegCode = "EFF";
  f.Construire();
  EXPECT_EQ(f.MemoDetail->toPlainText().toStdString(), "EXTRA-EFF");
  EXPECT_EQ(f.MemoValorisation->toPlainText().toStdString(), "10");

  // A typed character chooses the selected grouping, in lower case.
  f.TreeView->setCurrentItem(f.TreeView->topLevelItem(0));
  QTest::keyClicks(f.TreeView, "x");
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(f.RegCode, "eff");
}

TEST_P(ArbreRegroupements, BoucleDroitsEtCodeAbsent) {
  Regroupements();
  {
    TFormRechercheRegroup f;
    Preparer(f, "BOUCLE", "N");
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.MemoDetail->toPlainText().toStdString(), "");
    EXPECT_EQ(Messages, std::vector<std::string>{"Désolé, le nombre de récursions est trop important pour déplier ce "
                                                 "regroupement (limite 4000)."});
    // The tree stops 32 levels below the root.
    int niveaux = 0;
    for (QTreeWidgetItem* n = f.TreeView->topLevelItem(0); n != nullptr; n = n->child(0)) ++niveaux;
    EXPECT_EQ(niveaux, 32);
  }
  for (const auto& [periode, droit] : {std::pair{"N-2", false}, std::pair{"-1", true}, std::pair{"N-5", true}}) {
    Messages.clear();
    TFormRechercheRegroup f;
    Preparer(f, "CA", periode);
    f.AutoriserAffichage = droit;
    f.show();
    QApplication::processEvents();
    EXPECT_FALSE(f.Onglets->isTabVisible(f.Onglets->indexOf(f.OngletDetail))) << periode;
    EXPECT_TRUE(f.MemoDetail->toPlainText().isEmpty()) << periode;
    EXPECT_EQ(f.width(), 742) << periode;
  }
  // The delivered grouping is not in the firm's own table.
  Messages.clear();
  TFormRechercheRegroup f;
  Preparer(f, "STD", "N");
  f.show();
  QApplication::processEvents();
  EXPECT_EQ(Messages, std::vector<std::string>{"Impossible de trouver le code regroupement !"});
  EXPECT_EQ(f.TreeView->topLevelItemCount(), 0);
  // On the delivered table it is found.
  f.SetVeltaRomis(true);
  f.Construire();
  EXPECT_EQ(f.TreeView->topLevelItemCount(), 1);
}

// The valuation's own engine balances a period converted from francs on the rounding-difference accounts, as
// the booklet's figures are: N-1 kept in francs, one franc on each of three accounts converting to 0,15 euro and
// three francs against them to 0,46, the cent of difference lands on the debit account 476000.
TEST_P(ArbreRegroupements, ValorisationSurBalanceEquilibree) {
  TKELTable& parametre = *DataModuleBDDCompta().TablePARAMETRE();
  parametre.Edit();
  parametre.FieldByName("PAR_DEB_EX1").SetValue(Variant(EncodeDate(2023, 1, 1)));
  parametre.FieldByName("PAR_FIN_EX1").SetValue(Variant(EncodeDate(2023, 12, 31)));
  parametre.FieldByName("PAR_MON_EX1").SetValue(Variant(std::string("F")));
  parametre.Post();
  Sql("DELETE * FROM PARAMETRAGE", "DB_C_COMPTA");
  Sql("INSERT INTO PARAMETRAGE (PAR_CODE, PAR_CPT_EURO_DEB, PAR_CPT_EURO_CRE) VALUES (1, \"476\", \"477\")",
      "DB_C_COMPTA");
  for (const char* c : {"101000", "512000", "606000", "607000", "476000"}) Compte(c);
  for (const char* c : {"512000", "606000", "607000"})
    Sql(Format("INSERT INTO ARCHIVAGE (CPT_CODE, ARC_MOIS, ARC_ANNEE, ARC_DEB, ARC_CRE, ARC_DEB_CUM, ARC_CRE_CUM) "
               "VALUES (%s, 12, 2023, 0, 0, 1, 0)",
               L(c)));
  Sql("INSERT INTO ARCHIVAGE (CPT_CODE, ARC_MOIS, ARC_ANNEE, ARC_DEB, ARC_CRE, ARC_DEB_CUM, ARC_CRE_CUM) VALUES "
      "('101000', 12, 2023, 0, 0, 0, 3)");
  Regroupement("ECART", "F[476...]-F[101...]", "", "Ecart", true);
  TFormRechercheRegroup f;
  f.RegCode = "ECART";
  f.ExInteractionLue = "N-1";
  f.PerInteractionLue = Periodes(2);
  f.AutoriserAffichage = true;
  f.show();
  QApplication::processEvents();
  EXPECT_EQ(f.MemoValorisation->toPlainText().toStdString(), "+(0,01)\n-(-0,46)\n");
  EXPECT_TRUE(Messages.empty()) << Messages.front();
}

KEL_INSTANCIER_MAGASINS(ArbreRegroupements);

}  // namespace
}  // namespace kel
