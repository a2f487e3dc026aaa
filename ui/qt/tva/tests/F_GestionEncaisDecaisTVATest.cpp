// The receipts and payments windows of a March return on a SQLite dossier of exercise 2024, typed with QTest keys
// in the real grid: the January to March splits loaded once, the month list and its lines, a settlement partly
// split and one on a supplier account, the rule drawn where the month changes, the cell button of a chooser, the keys of the rows grid, a duplicate refused, a forced amount and the
// recovery from the books, and a return shown read-only.
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsQt.h"
#include "ui/qt/tva/F_GestionEncaisDecaisTVA.h"
#include "ui/qt/tva/tests/SaisieGrilleTVATest.h"

namespace kel {
namespace {

// Answers Yes to every question and keeps what was asked.
class TDialogueOui : public IDialogueStandard {
public:
  explicit TDialogueOui(std::vector<std::string>& Messages) : FMessages(Messages) {}
  int Executer(const std::string& Message, TMsgDlgType, TMsgDlgButtons, int) override {
    FMessages.push_back(Message);
    return mrYes;
  }

private:
  std::vector<std::string>& FMessages;
};

class FenetreEncaissementsTVA : public TDossierOuvertTest {
protected:
  FenetreEncaissementsTVA() : TDossierOuvertTest(true) {
    InstallerExecuteurModalQt();
    Sql("DELETE FROM TVA");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX) VALUES (\"N\", 20)");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableTVA()});
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"BQ\", \"Banque\", 3)");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_TYPE_TVA, CPT_LIB, CPT_COL, CPT_INTRA_COMM) VALUES (\"CMARTIN\", \"C\", "
        "\"E\", \"Martin\", FALSE, FALSE)");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_TYPE_TVA, CPT_LIB, CPT_COL, CPT_INTRA_COMM) VALUES (\"FDUPONT\", \"F\", "
        "\"E\", \"Dupont\", FALSE, FALSE)");
    Sql("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (2024, 3, FALSE, FALSE, 0)");
    FMars = std::stoi(Lignes("SELECT MAX(CT_CODE) FROM CERFA_TVA").at(0));
    const struct {
      int Code, Mois, Jour;
      const char* Compte;
      double Credit, Reparti;
    } lignes[] = {{1, 1, 5, "CMARTIN", 1200, 1000}, {2, 2, 3, "CMARTIN", 600, 600}, {3, 3, 9, "CMARTIN", 300, 300},
                  {4, 3, 12, "FDUPONT", 100, 100}};
    for (const auto& l : lignes) {
      Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (%d, \"BQ\", 2024, %d, \"E\")",
                 l.Code, l.Mois));
      Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_PIECE, "
                 "LE_LIB) VALUES (%d, %d, 1, %d, \"%s\", 0, %.2f, \"P\", \"Reglement\")",
                 l.Code * 10, l.Code, l.Jour, l.Compte, l.Credit));
      Sql(Format("INSERT INTO LIGNE_TVA_ENCAISSEMENT (LTE_CODE, LE_CODE, TVA_CODE, LTE_MT, LTE_OP) VALUES (%d, %d, \"N\", %.2f, "
                 "\"A1\")",
                 l.Code, l.Code * 10, l.Reparti));
    }
  }
  ~FenetreEncaissementsTVA() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    test::RetirerFenetresQt();
  }
  void Ouvrir(TFormGestionEncaisDecaisTVA& F, bool Nouvel) {
    F.AnneeD = 2024, F.MoisD = 3, F.CtCodeDecla = FMars, F.NouvelD = Nouvel;
    F.show();
    QApplication::processEvents();
  }
  std::vector<std::string> Enc() const {
    return Lignes("SELECT ENC_OPERATION, TVA_CODE, ENC_TAUX_TVA, ENC_MT_TTC, ENC_MT_TTC_CALC FROM ENC_TVA ORDER BY ENC_CODE");
  }
  int FMars = 0;
};

TEST_F(FenetreEncaissementsTVA, ChargementEtReglementsDuMois) {
  {
    TFormGestionCAEncaiss f;
    Ouvrir(f, true);
    EXPECT_EQ(f.windowTitle().toStdString(), "Gestion des encaissements (chiffre d'affaires) des déclarations de TVA");
    EXPECT_EQ(Enc(), std::vector<std::string>{"A1|N|20|2000|2000"});
    EXPECT_EQ(f.LabelTotTTC->text().toStdString(), "2 000,00");
    EXPECT_EQ(f.LabelTotHT->text().toStdString(), "1 666,67");
    // The March entry, its lines only; the first entry runs from January.
    EXPECT_EQ(f.ComboBoxMois->currentText().toStdString(), "Mars - 2024");
    EXPECT_EQ(f.ComboBoxMois->itemText(0).toStdString(), "Jusqu'à la fin Mars - 2024");
    EXPECT_EQ(f.DBGridLIGNE_ECRITURE->rowCount(), 2);
    // A receipt on a supplier account that is not intra-community.
    f.DBGridLIGNE_ECRITURE->setCurrentCell(1, 0);
    EXPECT_NE(f.LabelCompte->text().toStdString().find("FDUPONT - Dupont - ATTENTION : le compte saisi n'est pas un compte "
                                                      "\"C\""),
              std::string::npos);
    f.ComboBoxMois->setCurrentIndex(0);
    EXPECT_EQ(f.DBGridLIGNE_ECRITURE->rowCount(), 4);
    f.DBGridLIGNE_ECRITURE->setCurrentCell(0, 0);
    EXPECT_EQ(f.LabelReglement->text().toStdString(), "1 200,00");
    EXPECT_EQ(f.LabelSolde->text().toStdString(), "200,00");
    EXPECT_FALSE(f.ImageAttention->isHidden());
    EXPECT_EQ(f.LabelCompte->text().toStdString(), "CMARTIN - Martin");
    f.close();
  }
  // Opened again: nothing loaded twice.
  TFormGestionCAEncaiss g;
  Ouvrir(g, true);
  EXPECT_EQ(Enc(), std::vector<std::string>{"A1|N|20|2000|2000"});
  g.close();
}

TEST_F(FenetreEncaissementsTVA, RegleDuChangementDeMois) {
  TFormGestionCAEncaiss f;
  Ouvrir(f, true);
  f.PageControl->setCurrentIndex(1);
  // From January: January, February, March, March; the rule above February and the first March line only.
  f.ComboBoxMois->setCurrentIndex(0);
  QApplication::processEvents();
  QTableWidget* g = f.DBGridLIGNE_ECRITURE;
  ASSERT_EQ(g->rowCount(), 4);
  const QImage image = g->viewport()->grab().toImage();
  for (const auto& [ligne, regle] : std::vector<std::pair<int, bool>>{{1, true}, {2, true}, {3, false}}) {
    EXPECT_EQ(f.RuptureMoisLigne(ligne), regle) << ligne;
    for (int c : {0, 3}) {
      const QRect r = g->visualRect(g->model()->index(ligne, c));
      EXPECT_EQ(image.pixelColor(r.center().x(), r.top()) == QColor(Qt::black), regle) << ligne << " " << c;
    }
  }
  // The first line shown has nothing above it; a single month has no change.
  EXPECT_FALSE(f.RuptureMoisLigne(0));
  f.ComboBoxMois->setCurrentText("Mars - 2024");
  EXPECT_FALSE(f.RuptureMoisLigne(1));
  f.close();
}

TEST_F(FenetreEncaissementsTVA, BoutonDeCelluleDesChoix) {
  TFormGestionCAEncaiss f;
  Ouvrir(f, true);
  TDBGrid* g = f.DBGridRecap;
  f.XPBitBtnAjouter->click();
  // The button sits in the current cell of the two chooser columns only.
  test::TaperCelluleTVA(g, 1, 0, "a2");
  ASSERT_EQ(g->currentIndex().column(), 1);
  EXPECT_FALSE(f.BoutonCellule->isHidden());
  EXPECT_TRUE(g->visualRect(g->currentIndex()).contains(f.BoutonCellule->geometry()));
  test::QuandModal([](QWidget* w) {
    auto* choix = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(choix, nullptr);
    choix->CliquerOK();
  });
  f.BoutonCellule->click();
  QApplication::processEvents();
  // The code chosen takes its rate, the row is posted and the focus moves on.
  EXPECT_EQ(Lignes("SELECT ENC_OPERATION, TVA_CODE, ENC_TAUX_TVA FROM ENC_TVA WHERE ENC_OPERATION = \"A2\""),
            std::vector<std::string>{"A2|N|20"});
  EXPECT_EQ(g->currentIndex().column(), 2);
  EXPECT_TRUE(f.BoutonCellule->isHidden());
  f.close();
}

TEST_F(FenetreEncaissementsTVA, SaisieDesLignesEtRecuperation) {
  TFormGestionCAEncaiss f;
  Ouvrir(f, true);
  TDBGrid* g = f.DBGridRecap;
  f.XPBitBtnAjouter->click();
  test::TaperCelluleTVA(g, 1, 0, "a2");
  test::TaperCelluleTVA(g, 1, 1, "n");
  test::TaperCelluleTVA(g, 1, 3, "12x.5");
  EXPECT_EQ(Lignes("SELECT ENC_OPERATION, TVA_CODE, ENC_TAUX_TVA, ENC_MT_TTC FROM ENC_TVA WHERE ENC_OPERATION = \"A2\""),
            std::vector<std::string>{"A2|N|20|12,5"});
  EXPECT_TRUE(f.MontantForceLigne(1));
  EXPECT_FALSE(f.MontantForceLigne(0));

  // The same operation, VAT code and rate again: refused, the window stays open on the row.
  f.XPBitBtnAjouter->click();
  test::TaperCelluleTVA(g, 2, 0, "A1");
  test::TaperCelluleTVA(g, 2, 1, "N");
  Messages.clear();
  test::TaperCelluleTVA(g, 2, 3, "5");
  EXPECT_EQ(Messages, std::vector<std::string>{"Il existe déjà une désignation avec le même code TVA !"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ENC_TVA"), std::vector<std::string>{"2"});
  f.TableRecap().Cancel();

  // Recovery answered Yes: the hand rows give way to the books' figures.
  std::vector<std::string> questions;
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(std::make_shared<TDialogueOui>(questions));
  f.XPBitBtnRecup->click();
  EXPECT_EQ(questions, std::vector<std::string>{"Récupération des données de la comptabilité.\n\nLes saisies et "
                                                "modifications seront supprimées.\nEtes-vous sûr de vouloir continuer ?"});
  EXPECT_EQ(Enc(), std::vector<std::string>{"A1|N|20|2000|2000"});
  EXPECT_EQ(g->model()->rowCount(), 1);
  f.close();
}

TEST_F(FenetreEncaissementsTVA, DeclarationEnLectureSeule) {
  TFormGestionFournDecaiss f;
  Ouvrir(f, false);
  EXPECT_EQ(f.windowTitle().toStdString(), "Gestion des encaissements (fournisseurs) des déclarations de TVA");
  EXPECT_TRUE(Lignes("SELECT * FROM DEC_TVA").empty());
  EXPECT_FALSE(f.XPBitBtnAjouter->isEnabled());
  EXPECT_FALSE(f.XPBitBtnRecup->isEnabled());
  EXPECT_EQ(f.DBGridRecap->contextMenuPolicy(), Qt::NoContextMenu);
  f.DBGridRecap->setCurrentIndex(f.DBGridRecap->model()->index(0, 1));
  EXPECT_TRUE(f.BoutonCellule->isHidden());
  EXPECT_FALSE(f.LabelTotTVA->isHidden());
  f.close();
}

}  // namespace
}  // namespace kel
