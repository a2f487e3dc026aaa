// The receipts and payments windows of a March return on a SQLite dossier of exercise 2024, typed with QTest keys
// in the real grid: the January to March splits loaded once, the month list and its lines, a settlement partly
// split and one on a supplier account, the rule drawn where the month changes, the cell button of a chooser, the keys of the rows grid, a duplicate refused, a forced amount and the
// recovery from the books, and a return shown read-only; "Vis&u. ecr..." on the current line's entry and the
// prints of the "&Editions" menu read back by pdftotext.
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "vat/qt/F_GestionCADebit.h"
#include "vat/qt/F_GestionEncaisDecaisTVA.h"
#include "vat/qt/F_TVADetailEncais.h"
#include "vat/qt/tests/SaisieGrilleTVATest.h"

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
    TFormGestionCADebit::AfficherEcriture = nullptr;
    KelMessageDlg::DefinirDialogue(nullptr);
    test::RetirerFenetresQt();
  }
  void Ouvrir(TFormGestionEncaisDecaisTVA& F, bool Nouvel) {
    F.AnneeD = 2024, F.MoisD = 3, F.CtCodeDecla = FMars, F.NouvelD = Nouvel;
    F.show();
    QApplication::processEvents();
  }
  // A supplier payment of 240.00 on 20 March, split at 20 %.
  static void Paiement() {
    Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (5, \"BQ\", 2024, 3, \"E\")");
    Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_PIECE, LE_LIB) "
        "VALUES (50, 5, 1, 20, \"FDUPONT\", 240, 0, \"P\", \"Paiement\")");
    Sql("INSERT INTO LIGNE_TVA_DECAISSEMENT (LTD_CODE, LE_CODE, TVA_CODE, LTD_MT, LTD_OP) VALUES (1, 50, \"N\", 240, \"20\")");
  }
  std::vector<std::string> Enc() const {
    return Lignes("SELECT ENC_OPERATION, TVA_CODE, ENC_TAUX_TVA, ENC_MT_TTC, ENC_MT_TTC_CALC FROM ENC_TVA ORDER BY ENC_CODE");
  }
  int FMars = 0;
};

// Runs Action once on the first modal window that opens while it lives (other than the one active when it began);
// its polls end with it, so a window that never opened leaves nothing to answer a later case's.
class TReponseModale {
public:
  explicit TReponseModale(std::function<void(QWidget*)> Action) : FEtat(std::make_shared<TEtat>()) {
    FEtat->Action = std::move(Action);
    FEtat->Deja = QApplication::activeModalWidget();
    Armer(FEtat);
  }
  ~TReponseModale() { FEtat->Active = false; }
  TReponseModale(const TReponseModale&) = delete;
  TReponseModale& operator=(const TReponseModale&) = delete;
  bool Vue() const { return FEtat->Vue; }

private:
  struct TEtat {
    bool Active = true, Vue = false;
    QWidget* Deja = nullptr;
    std::function<void(QWidget*)> Action;
  };
  static void Armer(std::shared_ptr<TEtat> Etat) {
    QTimer::singleShot(10, [Etat] {
      if (!Etat->Active) return;
      QWidget* w = QApplication::activeModalWidget();
      if (w == nullptr || w == Etat->Deja) {
        Armer(Etat);
        return;
      }
      Etat->Active = false;
      Etat->Vue = true;
      QPointer<QWidget> fenetre(w);
      Etat->Action(w);
      if (::testing::Test::HasFatalFailure() && fenetre && fenetre->isVisible()) fenetre->close();
    });
  }
  std::shared_ptr<TEtat> FEtat;
};

// Picks Action in Menu once it has popped up; the polls end with the menu's window.
void ChoisirDansMenu(QPointer<QMenu> Menu, QAction* Action, int Essais = 500) {
  QTimer::singleShot(10, [Menu, Action, Essais] {
    if (!Menu) return;
    if (Menu->isVisible()) {
      Menu->setActiveAction(Action);
      QTest::keyClick(Menu, Qt::Key_Return);
    } else if (Essais > 0) {
      ChoisirDansMenu(Menu, Action, Essais - 1);
    }
  });
}

// "&Editions" pressed, then one of its items.
void Editer(TFormGestionEncaisDecaisTVA& F, QAction* Action) {
  ChoisirDansMenu(F.BitBtnEditions->menu(), Action);
  QTest::mouseClick(F.BitBtnEditions, Qt::LeftButton);
  QApplication::processEvents();
}

// The text of every document of the preview open as the modal window W, page by page; the preview is closed.
std::vector<std::string> PagesApercu(QWidget* W, const std::string& Pdf) {
  auto* apercu = dynamic_cast<TFormPrevisuGen*>(W);
  if (apercu == nullptr) {
    ADD_FAILURE() << "not a preview";
    W->close();
    return {};
  }
  EXPECT_TRUE(apercu->ExportQuickRepFichierPDF("", Pdf, false));
  apercu->close();
  return test::PagesMotsPDF(Pdf);
}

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

// "Vis&u. ecr...": the entry of the current settlement line, positioned on that line, in either window; no line
// shown: the warning and no viewer.
TEST_F(FenetreEncaissementsTVA, VisuEcritureDeLaLigneCourante) {
  Paiement();
  std::vector<std::pair<int32_t, int32_t>> vues;
  TFormGestionCADebit::AfficherEcriture = [&vues](int32_t EcrCode, int32_t LeCode) { vues.emplace_back(EcrCode, LeCode); };
  {
    TFormGestionCAEncaiss f;
    Ouvrir(f, true);
    f.PageControl->setCurrentIndex(1);
    QTableWidget* g = f.DBGridLIGNE_ECRITURE;
    ASSERT_EQ(g->rowCount(), 2);
    QTest::mouseClick(f.XPBitBtnVisuEcr, Qt::LeftButton);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(1, 3)).center());
    ASSERT_EQ(g->currentRow(), 1);
    QTest::mouseClick(f.XPBitBtnVisuEcr, Qt::LeftButton);
    // From January: the first line shown is January's.
    f.ComboBoxMois->setCurrentIndex(0);
    QTest::mouseClick(f.XPBitBtnVisuEcr, Qt::LeftButton);
    EXPECT_EQ(vues, (std::vector<std::pair<int32_t, int32_t>>{{3, 30}, {4, 40}, {1, 10}}));

    vues.clear();
    Messages.clear();
    f.ComboBoxMois->setCurrentText("Avril - 2024");
    ASSERT_EQ(g->rowCount(), 0);
    QTest::mouseClick(f.XPBitBtnVisuEcr, Qt::LeftButton);
    EXPECT_EQ(Messages, std::vector<std::string>{"Aucune écriture sélectionnée !"});
    EXPECT_TRUE(vues.empty());
    f.close();
  }
  TFormGestionFournDecaiss f;
  Ouvrir(f, false);
  f.PageControl->setCurrentIndex(1);
  ASSERT_EQ(f.DBGridLIGNE_ECRITURE->rowCount(), 1);
  QTest::mouseClick(f.XPBitBtnVisuEcr, Qt::LeftButton);
  EXPECT_EQ(vues, (std::vector<std::pair<int32_t, int32_t>>{{5, 50}}));
  f.close();
}

// "&Editions" of each window: the detail's selection window on the declared month and the window's side, its
// preview of that month's splits, and the recap of the month's rows in its preview.
TEST_F(FenetreEncaissementsTVA, EditionsDuMois) {
  Paiement();
  const struct {
    std::function<std::unique_ptr<TFormGestionEncaisDecaisTVA>()> Creer;
    bool Collectee;
    std::vector<std::string> Detail, Recap;
  } cas[] = {
      {[] { return std::make_unique<TFormGestionCAEncaiss>(); },
       true,
       {"Du 03/2024 au 03/2024\nEdition du détail des encaissements (chiffre d'affaires)", "Total Global 400,00 333,33"},
       {"Déclarations jusqu'à fin Mars 2024\nRécapitulation des encaissements (chiffre d'affaire) des déclarations de TVA",
        "Totaux 2 000,00 1 666,67"}},
      {[] { return std::make_unique<TFormGestionFournDecaiss>(); },
       false,
       {"Du 03/2024 au 03/2024\nEdition du détail des encaissements (fournisseurs)", "Total Global 240,00 40,00"},
       {"Déclarations jusqu'à fin Mars 2024\nRécapitulation des encaissements (fournisseurs) des déclarations de TVA",
        "Totaux 240,00 200,00"}},
  };
  const std::string pdf = Chemin("edition.pdf");
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Collectee);
    std::unique_ptr<TFormGestionEncaisDecaisTVA> f = c.Creer();
    Ouvrir(*f, true);
    std::vector<std::string> titres;
    for (QAction* a : f->BitBtnEditions->menu()->actions()) titres.push_back(a->text().toStdString());
    EXPECT_EQ(titres, (std::vector<std::string>{"&Détail des encaissements...", "&Récapitulation des encaissements..."}));

    std::vector<std::string> detail;
    {
      TReponseModale selection([&](QWidget* w) {
        auto* d = qobject_cast<TFormTVADetailEncais*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->MaskEditMoisAnneeDeb->text().toStdString(), "03/2024");
        EXPECT_EQ(d->MaskEditMoisAnneeFin->text().toStdString(), "03/2024");
        EXPECT_EQ(d->RadioCollectee->isChecked(), c.Collectee);
        EXPECT_EQ(d->RadioDeductible->isChecked(), !c.Collectee);
        EXPECT_FALSE(d->RadioCollectee->isEnabled());
        {
          TReponseModale apercu([&](QWidget* p) { detail = PagesApercu(p, pdf); });
          QTest::mouseClick(d->BitBtnApercu, Qt::LeftButton);
          EXPECT_TRUE(apercu.Vue());
        }
        d->done(mrCancel);
      });
      Editer(*f, f->MenuItemDetailEncais);
      ASSERT_TRUE(selection.Vue());
    }
    ASSERT_EQ(detail.size(), 1u);
    for (const std::string& t : c.Detail) EXPECT_NE(detail[0].find(t), std::string::npos) << t << "\n----\n" << detail[0];

    std::vector<std::string> recap;
    {
      TReponseModale apercu([&](QWidget* p) { recap = PagesApercu(p, pdf); });
      Editer(*f, f->MenuItemRecapEncais);
      ASSERT_TRUE(apercu.Vue());
    }
    ASSERT_EQ(recap.size(), 1u);
    for (const std::string& t : c.Recap) EXPECT_NE(recap[0].find(t), std::string::npos) << t << "\n----\n" << recap[0];
    f->close();
  }
}

// A month without rows: the recap says so and opens no preview; rows that cannot be read give the error alone,
// not an empty month.
TEST_F(FenetreEncaissementsTVA, RecapSansLigne) {
  TFormGestionFournDecaiss f;
  Ouvrir(f, false);
  test::TVeilleModale veille;
  Messages.clear();
  Editer(f, f.MenuItemRecapEncais);
  EXPECT_EQ(Messages, std::vector<std::string>{"Aucun encaissement saisi sur cette période !"});
  Sql("ALTER TABLE DEC_TVA RENAME TO DEC_TVA_AILLEURS");
  Messages.clear();
  Editer(f, f.MenuItemRecapEncais);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_NE(Messages[0], "Aucun encaissement saisi sur cette période !");
  QTest::qWait(100);
  EXPECT_FALSE(veille.Vue());
  f.close();
}

}  // namespace
}  // namespace kel
