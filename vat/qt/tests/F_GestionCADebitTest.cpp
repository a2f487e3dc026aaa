// The lines behind the turnover and the deductible VAT of the return being generated, read back from the real tree
// of the window over a computation's detail: boxes with their totals in whole units, accounts with their cents, the
// lines before the declared month yellow and left out on demand, the receipts left out when entered apart, the
// deductible lines without code, a group row that is no entry, and no line at all.
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsQt.h"
#include "vat/qt/F_GestionCADebit.h"

namespace kel {
namespace {

class FenetreDetailCATVA : public TDossierOuvertTest {
protected:
  FenetreDetailCATVA() : TDossierOuvertTest(true) {
    InstallerExecuteurModalQt();
    DataModuleBDDCommun().EnregDossier().DOS_REG = "RM";
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"706100\", \"Prestations A\", \"G\", FALSE)");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"706200\", \"Prestations B\", \"G\", FALSE)");
    TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
    if (KELBdd::ExisteTable("DB_TEMP", "TMP_DETAIL_GEN_TVA")) KELBdd::ExecuterSQL(temp, "DROP TABLE TMP_DETAIL_GEN_TVA");
    KELBdd::ExecuterSQL(temp, "CREATE TABLE TMP_DETAIL_GEN_TVA (CODE COUNTER, REF_HT TEXT(4), REF_TVA TEXT(4), TVA_CODE TEXT(16), "
                              "LE_CODE INTEGER, DATE_ECR DATE, PIECE TEXT(16), CPT_CODE TEXT(13), JNL_CODE TEXT(4), "
                              "MONTANT DOUBLE, DETAIL_TVA DOUBLE, TYPE_TVA TEXT(1), COLL_DEDUC TEXT(1), TYPE_TVA_FOUR TEXT(1))");
  }
  ~FenetreDetailCATVA() override {
    DataModuleBDDCommun().EnregDossier().DOS_REG = FRegime;
    TFormGestionCADebit::AfficherEcriture = nullptr;
    test::RetirerFenetresQt();
  }
  static void Ligne(const char* RefHT, const char* RefTVA, const char* Code, int LeCode, int Mois, const char* Compte,
                    double Montant, double TVA, const char* Type) {
    KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(),
                        Format("INSERT INTO TMP_DETAIL_GEN_TVA (REF_HT, REF_TVA, TVA_CODE, LE_CODE, DATE_ECR, PIECE, CPT_CODE, "
                               "JNL_CODE, MONTANT, DETAIL_TVA, TYPE_TVA, COLL_DEDUC, TYPE_TVA_FOUR) VALUES (%s, %s, %s, %d, "
                               "DATESERIAL(2024, %d, 10), \"P%d\", \"%s\", \"VT\", %.2f, %.2f, \"%s\", \"%s\", \"D\")",
                               RefHT, RefTVA, Code, LeCode, Mois, LeCode, Compte, Montant, TVA, Type,
                               std::string(RefHT) == "NULL" ? "D" : "C"));
  }
  // Each row of the tree as its shown texts joined by "|", children after their parent.
  static void Lignes(QTreeWidgetItem* Item, std::vector<std::string>& Textes) {
    std::string t;
    for (int c = 0; c < 7; ++c) t += (c ? "|" : "") + Item->text(c).toStdString();
    Textes.push_back(t);
    for (int i = 0; i < Item->childCount(); ++i) Lignes(Item->child(i), Textes);
  }
  static std::vector<std::string> Arbre(TFormGestionCADebit& F) {
    std::vector<std::string> textes;
    for (int i = 0; i < F.AdvColumnGridDetail->topLevelItemCount(); ++i) Lignes(F.AdvColumnGridDetail->topLevelItem(i), textes);
    return textes;
  }
  const std::string FRegime = DataModuleBDDCommun().EnregDossier().DOS_REG;
};

TEST_F(FenetreDetailCATVA, ChiffreDAffairesParCaseEtCompte) {
  Ligne("\"A1\"", "NULL", "\"N\"", 11, 2, "706100", 1000.40, 200.08, "D");
  Ligne("\"A1\"", "NULL", "\"N\"", 12, 3, "706100", 500.30, 100.06, "D");
  Ligne("\"A1\"", "NULL", "\"N\"", 13, 3, "706200", 200, 40, "D");
  Ligne("\"B2\"", "NULL", "\"N\"", 14, 3, "706200", 300, 60, "D");
  Ligne("\"A1\"", "NULL", "\"N\"", 15, 3, "706200", 90, 18, "E");
  TFormGestionCADebit f;
  f.CA_DebitMoisD = 3, f.CA_DebitAnneeD = 2024;
  f.TypeCAFournisseurs = TTypeCAFournisseurs::cfCA;
  f.show();
  EXPECT_EQ(f.windowTitle().toStdString(), "Détail du chiffre d'affaires pour la déclaration de Mars 2024");
  EXPECT_TRUE(f.AdvColumnGridDetail->isColumnHidden(6));
  EXPECT_EQ(Arbre(f), (std::vector<std::string>{"A1 - Ventes, prestations de services     1 791,00||||||",
                                                "|706100 - Prestations A     1 500,70|||||",
                                                "||10/02/2024|P11|VT|1 000,40|200,08",
                                                "||10/03/2024|P12|VT|500,30|100,06",
                                                "|706200 - Prestations B     290,00|||||",
                                                "||10/03/2024|P13|VT|200,00|40,00",
                                                "||10/03/2024|P15|VT|90,00|18,00",
                                                "B2 - Acquisitions intracommunautaires     300,00||||||",
                                                "|706200 - Prestations B     300,00|||||",
                                                "||10/03/2024|P14|VT|300,00|60,00"}));
  // February's line is yellow, March's are not.
  QTreeWidgetItem* fevrier = f.AdvColumnGridDetail->topLevelItem(0)->child(0)->child(0);
  QTreeWidgetItem* mars = f.AdvColumnGridDetail->topLevelItem(0)->child(0)->child(1);
  const TColor jaune = TGestionCouleur::StringToColorVR("JAUNE_VR");
  EXPECT_EQ(fevrier->background(2).color(), QColor(jaune & 0xFF, (jaune >> 8) & 0xFF, (jaune >> 16) & 0xFF));
  EXPECT_EQ(mars->background(2).style(), Qt::NoBrush);
  // A group row is no entry.
  Messages.clear();
  f.VoirEcriture(f.AdvColumnGridDetail->topLevelItem(0));
  EXPECT_EQ(Messages, std::vector<std::string>{"Cette ligne n'est pas une écriture !"});

  // The month's lines only, then all again; the receipts out when entered apart.
  QTest::mouseClick(f.CheckBoxEviterEcrAnt, Qt::LeftButton);
  EXPECT_EQ(Arbre(f).at(0), "A1 - Ventes, prestations de services     790,00||||||");
  QTest::mouseClick(f.CheckBoxEviterEcrAnt, Qt::LeftButton);
  EXPECT_EQ(Arbre(f).size(), 10u);
  f.EncaissementsAPart = true;
  ASSERT_TRUE(f.Charger());
  EXPECT_EQ(Arbre(f).at(0), "A1 - Ventes, prestations de services     1 701,00||||||");
  f.close();
}

// "+" and "-" typed on the grid and a right click on its header expand or collapse every group, not the current
// row only; an amount whose integer part is zero stays blue.
TEST_F(FenetreDetailCATVA, ReplierDevelopperEtCouleurDesMontants) {
  Ligne("\"A1\"", "NULL", "\"N\"", 11, 3, "706100", -0.40, -0.08, "D");
  Ligne("\"A1\"", "NULL", "\"N\"", 12, 3, "706200", -1.50, -0.30, "D");
  Ligne("\"B2\"", "NULL", "\"N\"", 13, 3, "706200", 300, 60, "D");
  TFormGestionCADebit f;
  f.CA_DebitMoisD = 3, f.CA_DebitAnneeD = 2024;
  f.show();
  QTreeWidget& g = *f.AdvColumnGridDetail;
  ASSERT_EQ(g.topLevelItemCount(), 2);
  QTreeWidgetItem* a1 = g.topLevelItem(0);
  EXPECT_EQ(a1->child(0)->child(0)->text(5).toStdString(), "-0,40");
  EXPECT_EQ(a1->child(0)->child(0)->foreground(5).color(), QColor(Qt::blue));
  EXPECT_EQ(a1->child(1)->child(0)->foreground(5).color(), QColor(Qt::red));
  EXPECT_EQ(a1->child(1)->child(0)->foreground(6).color(), QColor(Qt::blue));  // -0,30

  const auto deplies = [&] {
    int n = 0;
    for (int i = 0; i < g.topLevelItemCount(); ++i) n += g.topLevelItem(i)->isExpanded();
    return n;
  };
  ASSERT_EQ(deplies(), 2);
  g.setFocus();
  g.setCurrentItem(a1->child(0)->child(0));
  QTest::keyClicks(&g, "-");
  EXPECT_EQ(deplies(), 0);
  QTest::keyClicks(&g, "+");
  EXPECT_EQ(deplies(), 2);
  EXPECT_TRUE(a1->child(1)->isExpanded());
  QWidget* entete = g.header()->viewport();
  QTest::mouseClick(entete, Qt::RightButton, {}, QPoint(5, 5));
  EXPECT_EQ(deplies(), 0);
  QTest::mouseClick(entete, Qt::RightButton, {}, QPoint(5, 5));
  EXPECT_EQ(deplies(), 2);
  // After "&Replier (-)" the right click expands.
  QTest::mouseClick(f.XPBitBtnReplier, Qt::LeftButton);
  QTest::mouseClick(entete, Qt::RightButton, {}, QPoint(5, 5));
  EXPECT_EQ(deplies(), 2);
  f.close();
}

TEST_F(FenetreDetailCATVA, TVADeductibleEtPeriodeVide) {
  Ligne("NULL", "\"20\"", "NULL", 21, 3, "706100", 100, 20, "D");
  Ligne("NULL", "\"20\"", "\"N\"", 22, 3, "706200", 50, 10, "D");
  TFormGestionCADebit f;
  f.CA_DebitMoisD = 3, f.CA_DebitAnneeD = 2024;
  f.TypeCAFournisseurs = TTypeCAFournisseurs::cfFournisseurs;
  f.show();
  EXPECT_FALSE(f.AdvColumnGridDetail->isColumnHidden(6));
  EXPECT_FALSE(f.LabelCodeTVAAbsent->isHidden());
  const std::vector<std::string> arbre = Arbre(f);
  ASSERT_EQ(arbre.size(), 6u);
  // The lines without code first, in red.
  EXPECT_EQ(arbre[0], "code TVA absent - 20 - Autres biens et services     20,00||||||");
  EXPECT_EQ(arbre[3], "N - 20 - Autres biens et services     10,00||||||");
  EXPECT_EQ(f.AdvColumnGridDetail->topLevelItem(0)->foreground(0).color(), QColor(Qt::red));
  EXPECT_NE(f.AdvColumnGridDetail->topLevelItem(1)->foreground(0).color(), QColor(Qt::red));
  f.close();

  // Nothing for the period: the warning, and the window closes by itself.
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "DELETE FROM TMP_DETAIL_GEN_TVA");
  TFormGestionCADebit vide;
  vide.CA_DebitMoisD = 3, vide.CA_DebitAnneeD = 2024;
  Messages.clear();
  vide.AfficherFeuille(TTypeCAFournisseurs::cfCA);
  EXPECT_EQ(Messages, std::vector<std::string>{"Aucune écriture pour la période !"});
  EXPECT_FALSE(vide.isVisible());
}

// "Vis&u. ecr..." and the double click hand the line's stored entry to the program's viewer, positioned on the line; a
// group row or a line no longer stored is refused. Without a viewer the button is not offered.
TEST_F(FenetreDetailCATVA, VoirLEcritureDUneLigne) {
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_LIB) "
      "VALUES (12, 7, 1, 10, \"706100\", 0, 500.30, \"Vente\")");
  Ligne("\"A1\"", "NULL", "\"N\"", 12, 3, "706100", 500.30, 100.06, "D");
  Ligne("\"A1\"", "NULL", "\"N\"", 13, 3, "706100", 90, 18, "D");
  {
    TFormGestionCADebit sans;
    sans.CA_DebitMoisD = 3, sans.CA_DebitAnneeD = 2024;
    sans.show();
    EXPECT_TRUE(sans.XPBitBtnVisuEcr->isHidden());
    sans.close();
  }
  std::vector<std::pair<int32_t, int32_t>> vues;
  TFormGestionCADebit::AfficherEcriture = [&](int32_t EcrCode, int32_t LeCode) { vues.emplace_back(EcrCode, LeCode); };
  TFormGestionCADebit f;
  f.CA_DebitMoisD = 3, f.CA_DebitAnneeD = 2024;
  f.show();
  ASSERT_FALSE(f.XPBitBtnVisuEcr->isHidden());
  QTreeWidgetItem* compte = f.AdvColumnGridDetail->topLevelItem(0)->child(0);
  f.AdvColumnGridDetail->setCurrentItem(compte->child(0));
  QTest::mouseClick(f.XPBitBtnVisuEcr, Qt::LeftButton);
  EXPECT_EQ(vues, (std::vector<std::pair<int32_t, int32_t>>{{7, 12}}));
  Messages.clear();
  for (QTreeWidgetItem* refusee : {compte, compte->child(1)}) {
    f.AdvColumnGridDetail->setCurrentItem(refusee);
    QTest::mouseClick(f.XPBitBtnVisuEcr, Qt::LeftButton);
  }
  EXPECT_EQ(Messages, (std::vector<std::string>(2, "Cette ligne n'est pas une écriture !")));
  EXPECT_EQ(vues.size(), 1u);
  // The double click goes the same way.
  f.AdvColumnGridDetail->scrollToItem(compte->child(0));
  const QPoint p = f.AdvColumnGridDetail->visualRect(f.AdvColumnGridDetail->indexFromItem(compte->child(0), 5)).center();
  QTest::mouseClick(f.AdvColumnGridDetail->viewport(), Qt::LeftButton, {}, p);
  QTest::mouseDClick(f.AdvColumnGridDetail->viewport(), Qt::LeftButton, {}, p);
  EXPECT_EQ(vues.size(), 2u);
  f.close();
}

}  // namespace
}  // namespace kel
