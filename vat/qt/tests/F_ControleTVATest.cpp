// The year-end VAT reconciliation assistant offscreen on a small ledger analysed by the real control (a sale of
// 1 000.00 at 20 % to a customer, revision date 30/09/2024, chart "BNC"): the tab captions and the frames'
// nature after the customer and supplier accounts, an amount typed in a correction grid stored and counted, the
// differences hidden on the third tab, a label click that does nothing, the extra-accounting amounts written at
// closing only when changed and only into a row that exists; the generator without window; the booked-VAT
// detail's revision ledger through a stand-in installed for the case.
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/qt/GrandLivreRevision.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/GrandLivreRevisionDouble.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TFormHintFenetre.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/ori/AppelORI.h"
#include "ui/qt/editeur/EditeurRTFEtendu.h"
#include "vat/qt/F_ControleTVA.h"
#include "vat/qt/F_RapprochementTVA.h"
#include "vat/qt/F_EditionRecupTVAsurBS.h"
#include "vat/qt/F_CoherenceTVA.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "reports/qt/U_QuickRepQt.h"
#include "vat/qt/F_TVACollecteeSurDebit.h"
#include "vat/qt/F_TVARecupSurBienServ.h"
#include "vat/qt/F_TVASoldesClients.h"
#include "vat/qt/F_VisuRapprochementTVA.h"
#include "vat/qt/F_ControleTVACompte.h"
#include "vat/reconciliation/CreancesAvancesTVA.h"

namespace kel {
namespace {

using F_D = TFormDetailControleTVA;

struct TFenetresControleCompteur : IFenetresControleTVA {
  int AfficherErreursParametres(const std::vector<std::string>&) override { return mrOk; }
  void AfficherComptesEnErreur(TControleTVA&) override { ++Vues; }
  int Vues = 0;
};

class FenetreControleTVA : public TDossierOuvertMagasinTest {
protected:
  FenetreControleTVA() : TDossierOuvertMagasinTest({aCompta, aORI}) {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    InstallerExecuteurModalQt();
  }
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    DefinirFenetresControleTVA(Fenetres);
    for (const auto& [code, nature] : {std::pair{"VT", 2}, {"OD", 4}})
      Sql(Format("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"%s\", \"%s\", %d)", code, code, nature));
    Sql("DELETE FROM TVA");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) VALUES (\"T1\", 20, \"445660\", \"445710\")");
    for (const char* c : {"706000|T1|E", "607000|T1|D", "445710||", "445660||", "401000||", "C1||E", "F1||D"}) {
      const std::string s(c);
      const size_t a = s.find('|'), b = s.rfind('|');
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, TVA_CODE, CPT_TYPE_TVA, CPT_COL, CPT_INTRA_COMM, CPT_ACT) VALUES "
                 "(\"%s\", \"Compte %s\", \"%s\", \"%s\", FALSE, FALSE, \"O\")",
                 s.substr(0, a), s.substr(0, a), s.substr(a + 1, b - a - 1), s.substr(b + 1)));
    }
    TDataModuleBDDCompta& d = DataModuleBDDCompta();
    KELBdd::RafraichirTables({d.TableJOURNAL(), d.TableTVA(), d.TableCOMPTE()});
    TKELTable& p = *d.TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_ECART_TVA").SetValue(Variant(1.0));
    p.FieldByName("PAR_REV_DATE").SetValue(VarDate{EncodeDate(2024, 9, 30)});
    p.FieldByName("PAR_REV_JNL").SetValue(Variant("OD"));
    p.Post();
    KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM PARAM_TVA");
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO PARAM_TVA (TP_MASQUER_CONTROLE_CPT, TP_MASQUER_COMPTES_CHARGES, "
                                         "TP_RECUP_ORI_AUTO) VALUES ('1', FALSE, FALSE)");
    // The firm's end-of-exercise lines of each nature on the collected side.
    KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM RAPPROCHEMENT_TVA");
    KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM RAPPROCHEMENT_TVA");
    for (const char* l : {"2, 'Fin -', '', '-', 'D', 'F', 'C'", "4, 'Créances', '#A', '+', 'E', 'F', 'C'"})
      KELBdd::ExecuterSQL("DB_C_REVISION", std::string("INSERT INTO RAPPROCHEMENT_TVA (RT_CODE, RT_LIB, RT_ASSISTANT, RT_SIGNE, "
                                                       "RT_TYPE_RAPP, RT_DEB_FIN, RT_COL_DED) VALUES (") + l + ")");
    Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (1, \"VT\", 2024, 3)");
    int ordre = 0;
    for (const auto& [compte, debit, credit, code] :
         {std::tuple{"C1", 1200, 0, ""}, {"706000", 0, 1000, "T1"}, {"445710", 0, 200, ""}}) {
      Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, TVA_CODE, LE_DEB_PIV, LE_CRE_PIV, "
                 "LE_DEB_ORG, LE_CRE_ORG, LE_LET_PARTIEL, LE_LETP1, LE_LIB) VALUES (%d, 1, %d, 1, \"%s\", \"%s\", %d, %d, %d, "
                 "%d, FALSE, FALSE, \"Vente\")",
                 10 + ordre, ordre, compte, code, debit, credit, debit, credit));
      ++ordre;
    }
    FPlan = Dossier().PR_CODE;
    FRegime = Dossier().DOS_REG_FISC;
    Dossier().PR_CODE = "BNC";
  }
  ~FenetreControleTVA() override {
    DefinirGrandLivreRevision({});
    KelMessageDlg::DefinirDialogue(nullptr);
    test::RetirerFenetresQt();
    DefinirFenetresControleTVA(nullptr);
    LibererCreerFiches();
    if (!Ouvert()) return;
    Dossier().PR_CODE = FPlan;
    Dossier().DOS_REG_FISC = FRegime;
  }
  static TEnregDossier& Dossier() { return DataModuleBDDCommun().EnregDossier(); }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  static std::vector<std::string> Extra() {
    return LignesRequete("SELECT EC_CODE, EC_MOIS, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE IN ('SCX', 'SCY') ORDER BY EC_CODE, EC_MOIS");
  }
  // Types a text into an edit through the keyboard and leaves it with Enter.
  static void Saisir(QLineEdit& Edit, const QString& Texte) {
    Edit.setFocus();
    Edit.selectAll();
    QTest::keyClicks(&Edit, Texte);
    QTest::keyClick(&Edit, Qt::Key_Return);
  }
  std::shared_ptr<TFenetresControleCompteur> Fenetres = std::make_shared<TFenetresControleCompteur>();
  std::string FPlan, FRegime;
};

// The tabs follow the customer and supplier accounts on receipts, each frame its own nature.
TEST_P(FenetreControleTVA, OngletsSelonLesComptes) {
  if (!Ouvert()) GTEST_SKIP();
  const struct {
    const char *Client, *Fournisseur, *Collecte, *Deductible;
  } cas[] = {{"E", "D", "TVA collectée sur les encaissements", "TVA déductible sur les débits"},
             {"D", "E", "TVA collectée sur les débits", "TVA déductible sur les encaissements"}};
  for (const auto& c : cas) {
    Sql(Format("UPDATE COMPTE SET CPT_TYPE_TVA = \"%s\" WHERE CPT_CODE IN (\"C1\", \"706000\")", c.Client));
    Sql(Format("UPDATE COMPTE SET CPT_TYPE_TVA = \"%s\" WHERE CPT_CODE = \"F1\"", c.Fournisseur));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
    bool vue = false;
    TFormControleTVA f;
    test::QuandModal([&](QWidget* w) {
      auto* e = qobject_cast<TFormControleTVA*>(w);
      ASSERT_NE(e, nullptr);
      vue = true;
      EXPECT_EQ(e->windowTitle().toStdString(), "Contrôle de TVA jusqu'au 30/09/2024");
      EXPECT_EQ(e->PageControlTVA->tabText(0).toStdString(), c.Collecte) << c.Client;
      EXPECT_EQ(e->PageControlTVA->tabText(1).toStdString(), c.Deductible) << c.Client;
      EXPECT_EQ(e->FrameCollecteeSurDebit->PanelDusClt->isVisibleTo(e->FrameCollecteeSurDebit), *c.Client == 'E');
      EXPECT_EQ(e->FrameRecupSurBienServ->PanelDusFourn->isVisibleTo(e->FrameRecupSurBienServ), *c.Fournisseur == 'E');
      EXPECT_EQ(e->FrameCollecteeSurDebit->LabelMonnaieHTTX[1]->Montant(), Currency::DepuisEntier(1000));
      QTest::mouseClick(e->BitBtnFermer, Qt::LeftButton);
    });
    f.AfficherFeuille();
    EXPECT_TRUE(vue);
  }
  // The carry-forward step made the end row of the revision date before the control.
  EXPECT_EQ(LignesRequete("SELECT RT_CODE, YEAR(RT_DATE_REVISION), MONTH(RT_DATE_REVISION) FROM RAPPROCHEMENT_TVA ORDER BY RT_CODE",
                          "DB_D_REVISION"),
            (std::vector<std::string>{"2|2024|9", "4|2024|9"}));
}

// On debits: an amount typed in the end grid is stored and lowers the column ("-" line); the third tab hides the
// differences; the label says nothing is in error and a click on it opens nothing; at closing the collected
// amount changed is written, the deductible one left unchanged is not (its row changed underneath stays).
TEST_P(FenetreControleTVA, SaisieEtFermeture) {
  if (!Ouvert()) GTEST_SKIP();
  Sql("UPDATE COMPTE SET CPT_TYPE_TVA = \"D\"");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V0) VALUES ('SCX', 9, 5)");
  Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V0) VALUES ('SCY', 9, 7)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
  TFormControleTVA f;
  test::QuandModal([&](QWidget* w) {
    auto* e = qobject_cast<TFormControleTVA*>(w);
    ASSERT_NE(e, nullptr);
    TFrameTVACollecteeSurDebit& c = *e->FrameCollecteeSurDebit;
    QTableWidget& fin = *c.DBGridRAPPROCHEMENT_TVA_FIN;
    ASSERT_EQ(fin.rowCount(), 1);
    EXPECT_EQ(fin.horizontalHeaderItem(3)->text().toStdString(), KELFormater::Nombre(Currency::DepuisEntier(20), ktcPourcentage));
    EXPECT_TRUE(fin.isColumnHidden(4));
    // Over each rate column of the two tabs' grids its VAT code, the accounts' grids headed "N° compte".
    for (const QWidget* cadre : {static_cast<QWidget*>(&c), static_cast<QWidget*>(e->FrameRecupSurBienServ)})
      for (const char* nom : {"StaticTextTVA_ColDeb", "StaticTextRappTVADeb", "StaticTextRappTVAFin"}) {
        const auto* code = cadre->findChild<QLabel*>(QString(nom) + "1");
        ASSERT_NE(code, nullptr) << nom;
        EXPECT_EQ(code->text().toStdString(), "T1") << nom;
        EXPECT_TRUE(code->isVisibleTo(cadre)) << nom;
        EXPECT_FALSE(cadre->findChild<QLabel*>(QString(nom) + "2")->isVisibleTo(cadre)) << nom;
      }
    EXPECT_EQ(c.findChild<QLabel*>("StaticTextRappTVACorr1")->text().toStdString(), "T1");
    EXPECT_EQ(e->FrameRecupSurBienServ->findChild<QLabel*>("StaticTextTVAServExt1")->text().toStdString(), "T1");
    for (const QTableWidget* g : {c.DBGridTMP_TVA_COL_DEB, e->FrameRecupSurBienServ->DBGridTVA_RECUP_BIEN})
      EXPECT_EQ(g->horizontalHeaderItem(0)->text().toStdString(), "N° compte");
    fin.setCurrentCell(0, 3);
    fin.editItem(fin.item(0, 3));
    auto* editeur = fin.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editeur, nullptr);
    editeur->selectAll();
    QTest::keyClicks(editeur, "12.5");
    QTest::keyClick(editeur, Qt::Key_Return);
    QCoreApplication::processEvents();  // the grid commits a typed cell after the key
    EXPECT_EQ(c.LabelMonnaieTotal[1]->Montant(), Currency::DepuisDouble(987.5));
    EXPECT_EQ(c.LabelMonnaieTotalTVA[1]->Montant(), Currency::DepuisDouble(197.5));
    EXPECT_EQ(fin.item(0, 2)->text().toStdString(), "12,50");

    EXPECT_EQ(e->LabelEcrErreurs->text().toStdString(), "Aucune écriture de produits en erreur");
    QTest::mouseClick(e->LabelEcrErreurs, Qt::LeftButton);
    EXPECT_EQ(Fenetres->Vues, 0);
    e->PageControlTVA->setCurrentIndex(2);
    EXPECT_FALSE(e->XPBitBtnDifferences->isVisibleTo(e));
    EXPECT_FALSE(e->LabelEcrErreurs->isVisibleTo(e));
    e->PageControlTVA->setCurrentIndex(0);

    ASSERT_TRUE(c.EditMonnaieExtra->isEnabled());
    EXPECT_EQ(c.EditMonnaieExtra->Montant(), Currency::DepuisEntier(5));
    c.EditMonnaieExtra->SetMontant(Currency::DepuisEntier(42));
    Sql("UPDATE EXTRA_COMPTABLE SET EC_V0 = 8 WHERE EC_CODE = 'SCY'");
    QTest::mouseClick(e->BitBtnFermer, Qt::LeftButton);
  });
  f.AfficherFeuille();
  EXPECT_EQ(LignesRequete("SELECT RT_TX1 FROM RAPPROCHEMENT_TVA WHERE RT_CODE = 2", "DB_D_REVISION"), std::vector<std::string>{"12,5"});
  EXPECT_EQ(Extra(), (std::vector<std::string>{"SCX|9|42", "SCY|9|8"}));
}

// A command whose store fails shows the error and leaves the window open: the recovery box goes back to the stored
// value, the differences of the collected tab open nothing, and the window still closes.
TEST_P(FenetreControleTVA, ErreurDuMagasinDansUneCommande) {
  if (!Ouvert()) GTEST_SKIP();
  auto reponses = std::make_shared<test::TOperateurReponses>();
  KelMessageDlg::DefinirDialogue(reponses);
  bool vue = false;
  TFormControleTVA f;
  test::QuandModal([&](QWidget* w) {
    auto* e = qobject_cast<TFormControleTVA*>(w);
    ASSERT_NE(e, nullptr);
    vue = true;
    ASSERT_FALSE(e->DBCheckBoxTP_RECUP_ORI_AUTO->isChecked());
    KELBdd::ExecuterSQL("DB_D_REVISION", "DROP TABLE PARAM_TVA");
    QTest::mouseClick(e->DBCheckBoxTP_RECUP_ORI_AUTO, Qt::LeftButton);
    EXPECT_FALSE(e->DBCheckBoxTP_RECUP_ORI_AUTO->isChecked());
    ASSERT_EQ(reponses->Messages.size(), 1u);
    QTest::mouseClick(e->XPBitBtnDifferences, Qt::LeftButton);
    EXPECT_EQ(reponses->Messages.size(), 2u);
    EXPECT_TRUE(e->isVisible());
    QTest::mouseClick(e->BitBtnFermer, Qt::LeftButton);
  });
  f.AfficherFeuille();
  EXPECT_TRUE(vue);
  EXPECT_FALSE(f.isVisible());
}

// The amount changed on the collected tab cannot be written at closing: the error is said and the window closes.
TEST_P(FenetreControleTVA, FermetureSansMagasin) {
  if (!Ouvert()) GTEST_SKIP();
  Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V0) VALUES ('SCX', 9, 5)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
  auto reponses = std::make_shared<test::TOperateurReponses>();
  KelMessageDlg::DefinirDialogue(reponses);
  bool vue = false;
  TFormControleTVA f;
  test::QuandModal([&](QWidget* w) {
    auto* e = qobject_cast<TFormControleTVA*>(w);
    ASSERT_NE(e, nullptr);
    vue = true;
    ASSERT_TRUE(e->FrameCollecteeSurDebit->EditMonnaieExtra->isEnabled());
    e->FrameCollecteeSurDebit->EditMonnaieExtra->SetMontant(Currency::DepuisEntier(42));
    Sql("DROP TABLE EXTRA_COMPTABLE");
    QTest::mouseClick(e->BitBtnFermer, Qt::LeftButton);
  });
  f.AfficherFeuille();
  ASSERT_TRUE(vue);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(reponses->Messages.size(), 1u);
}

// A dossier without its VAT settings row: the recovery box ticked is stored all the same, in a row of its own.
TEST_P(FenetreControleTVA, RecuperationAutoSansLigneDeReglages) {
  if (!Ouvert()) GTEST_SKIP();
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM PARAM_TVA");
  bool vue = false;
  TFormControleTVA f;
  test::QuandModal([&](QWidget* w) {
    auto* e = qobject_cast<TFormControleTVA*>(w);
    ASSERT_NE(e, nullptr);
    vue = true;
    EXPECT_TRUE(e->windowFlags() & Qt::WindowMaximizeButtonHint);
    QTest::mouseClick(e->DBCheckBoxTP_RECUP_ORI_AUTO, Qt::LeftButton);
    EXPECT_TRUE(e->DBCheckBoxTP_RECUP_ORI_AUTO->isChecked());
    QTest::mouseClick(e->BitBtnFermer, Qt::LeftButton);
  });
  f.AfficherFeuille();
  ASSERT_TRUE(vue);
  EXPECT_EQ(LignesRequete("SELECT TP_RECUP_ORI_AUTO FROM PARAM_TVA", "DB_D_REVISION"), std::vector<std::string>{"True"});
}

// Without an extra-accounting row the amount edit is disabled at 0; a typed amount of the deductible frame is
// written when its edit is left.
TEST_P(FenetreControleTVA, MontantExtraComptable) {
  if (!Ouvert()) GTEST_SKIP();
  Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V0) VALUES ('SCY', 9, 7)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
  TFrameTVACollecteeSurDebit c;
  c.AfficherExtraCpt();
  EXPECT_FALSE(c.EditMonnaieExtra->isEnabled());
  EXPECT_EQ(c.EditMonnaieExtra->Montant(), Currency());
  TFrameTVARecupSurBienServ d;
  d.AfficherExtraCpt();
  ASSERT_TRUE(d.EditMonnaieExtra->isEnabled());
  d.show();
  Saisir(*d.EditMonnaieExtra, "13,25");
  EXPECT_EQ(Extra(), std::vector<std::string>{"SCY|9|13,25"});
}

// No split customer balance: no column, zeros, both buttons disabled.
TEST_P(FenetreControleTVA, SoldesClientsVides) {
  if (!Ouvert()) GTEST_SKIP();
  TControleTVA controle(*Fenetres);
  ASSERT_TRUE(controle.ControlerTVA(false, false));
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "DELETE FROM TMP_CLIENT");
  TFrameTVASoldesClients s;
  s.AfficherFeuille(controle);
  EXPECT_TRUE(s.Soldes.Colonnes.empty());
  EXPECT_TRUE(s.DBGridComptesClients->isColumnHidden(3));
  EXPECT_EQ(s.LabelMonnaieTVATheorique->Montant(), Currency());
  EXPECT_FALSE(s.XPBitBtnDetail->isEnabled());
  EXPECT_FALSE(s.XPBitBtnInfos->isEnabled());
}

// Two 20 % codes give two columns told apart by their headers: each code over its receipts and debits (and over
// its VAT account's column), its rate under it; a column without code hides its headers. The first column is the
// account number; the marker after the ignored total explains them.
TEST_P(FenetreControleTVA, SoldesClientsEntetesDesColonnes) {
  if (!Ouvert()) GTEST_SKIP();
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) VALUES (\"T2\", 20, \"445660\", \"445712\")");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableTVA()});
  TControleTVA controle(*Fenetres);
  ASSERT_TRUE(controle.ControlerTVA(false, false));
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  KELBdd::ExecuterSQL(temp, "DELETE FROM TMP_CLIENT");
  for (const char* r : {"'T1', 'C1', 1, 600, 0, 0, 20", "'T2', 'C1', 1, 240, 0, 0, 20", "'T2', '41600000', 2, 120, 0, 0, 20"})
    KELBdd::ExecuterSQL(temp, std::string("INSERT INTO TMP_CLIENT (TVA_CODE, CPT_CODE, ECR_CODE, ENCAISS, DEBIT, SOLDE_IGNORE, "
                                          "TVA_TAUX) VALUES (") + r + ")");
  DataModuleBDDCommun().RafraichirDBTemp();
  TFrameTVASoldesClients s;
  s.resize(1200, 700);
  s.show();
  s.AfficherFeuille(controle);
  QCoreApplication::processEvents();
  ASSERT_EQ(s.Soldes.Colonnes.size(), 2u);
  const std::string taux = KELFormater::Nombre(Currency::DepuisEntier(20), ktcPourcentage);
  for (size_t n = 0; n < 2; ++n) {
    const std::string code = n == 0 ? "T1" : "T2";
    for (QLabel* l : {s.StaticTextCODE_TVA[n], s.StaticTextAUTRECODE_TVA[n], s.StaticTextTVACODE_TVA[n]}) {
      EXPECT_EQ(l->text().toStdString(), code) << l->objectName().toStdString();
      EXPECT_TRUE(l->isVisibleTo(&s)) << l->objectName().toStdString();
    }
    for (QLabel* l : {s.StaticTextTVA_TAUX[n], s.StaticTextAUTRETVA_TAUX[n]}) EXPECT_EQ(l->text().toStdString(), taux);
  }
  EXPECT_EQ(s.StaticTextCODE_TVA[0]->objectName().toStdString(), "StaticTextCODE_TVA1");
  EXPECT_EQ(s.StaticTextAUTRETVA_TAUX[1]->objectName().toStdString(), "StaticTextAUTRETVA_TAUX2");
  EXPECT_EQ(s.StaticTextTVACODE_TVA[1]->objectName().toStdString(), "StaticTextTVACODE_TVA2");
  for (QLabel* l : {s.StaticTextCODE_TVA[2], s.StaticTextTVA_TAUX[2], s.StaticTextAUTRECODE_TVA[2], s.StaticTextTVACODE_TVA[2]})
    EXPECT_FALSE(l->isVisibleTo(&s)) << l->objectName().toStdString();
  // T2's code stands over its own receipts and debits columns, and over its VAT account's column.
  const auto colonnes = [](QTableWidget* G, int Premiere, int Derniere) {
    QHeaderView* h = G->horizontalHeader();
    const int x = h->mapToGlobal(QPoint(h->sectionViewportPosition(Premiere), 0)).x();
    return std::pair{x, h->sectionViewportPosition(Derniere) + h->sectionSize(Derniere) - h->sectionViewportPosition(Premiere)};
  };
  const auto place = [](QLabel* L) { return std::pair{L->mapToGlobal(QPoint(0, 0)).x(), L->width()}; };
  EXPECT_EQ(place(s.StaticTextCODE_TVA[1]), colonnes(s.DBGridComptesClients, 5, 6));
  EXPECT_EQ(place(s.StaticTextAUTRETVA_TAUX[1]), colonnes(s.DBGridAutresComptes, 5, 6));
  EXPECT_EQ(place(s.StaticTextTVACODE_TVA[1]), colonnes(s.DBGridComptesTVA, 3, 3));
  EXPECT_EQ(s.DBGridComptesTVA->horizontalHeaderItem(3)->text().toStdString(), taux);
  for (QTableWidget* g : {s.DBGridComptesClients, s.DBGridAutresComptes, s.DBGridComptesTVA})
    EXPECT_EQ(g->horizontalHeaderItem(0)->text().toStdString(), "N° compte");
  // The figures of the two columns stay apart.
  EXPECT_EQ(s.LabelMonnaieTotalEncaiss[0]->Montant(), Currency::DepuisEntier(600));
  EXPECT_EQ(s.LabelMonnaieTotalEncaiss[1]->Montant(), Currency::DepuisEntier(360));

  const std::string aide = s.ContexteEcrituresIgnorees->toolTip().toStdString();
  EXPECT_EQ(aide.substr(0, aide.find('\n') + 1),
            "Sont placés par défaut les soldes TTC des comptes clients ayant une codification D pour \" TVA sur les débits \". "
            "En effet ces factures de ventes ont dues avoir la TVA mentionnée sur la déclaration du mois de facturation.\n");
  EXPECT_NE(aide.find("doit être un compte définit D.\n\nSi toutefois des soldes TTC"), std::string::npos);
  EXPECT_NE(aide.find("schémas d'écriture  dit \" complexe \" : écritures contenant"), std::string::npos);
  EXPECT_TRUE(aide.ends_with("plusieurs comptes 7 de nature (D/E) et/ou taux différents.")) << aide;
}

// The generator: "BNC" writes the booked VAT under SCX and SCY; a "BIC" dossier of another regime generates
// nothing and says so.
TEST_P(FenetreControleTVA, Generateur) {
  if (!Ouvert()) GTEST_SKIP();
  {
    TOGECTVA g(false);
    const std::unique_ptr<TORIGenRetour> r = g.Generer();
    EXPECT_TRUE(r->Generee);
    EXPECT_TRUE(r->GenerationExtraComptable);
    EXPECT_TRUE(r->ListMsgGen->empty());
    EXPECT_EQ(Extra(), (std::vector<std::string>{"SCX|9|200", "SCY|9|0"}));
  }
  Dossier().PR_CODE = "BIC";
  Dossier().DOS_REG_FISC = "XX";
  TOGECTVA g(false);
  const std::unique_ptr<TORIGenRetour> r = g.Generer();
  EXPECT_FALSE(r->Generee);
  EXPECT_FALSE(r->GenerationExtraComptable);
  EXPECT_EQ(*r->ListMsgGen, std::vector<std::string>{"Il n'y a pas d'extra-comptable à générer !"});
}

// The answers of the questions (Yes), and what was said.
class TDialogueNote : public IDialogueStandard {
public:
  int Executer(const std::string& Message, TMsgDlgType, TMsgDlgButtons, int) override {
    Messages.push_back(Message);
    return mrYes;
  }
  std::vector<std::string> Messages;
};

// On receipts the customer receivables line is computed from the books: the button brings the amount in; the
// pop-up of a rate cell shows the items behind it, then asks before updating.
TEST_P(FenetreControleTVA, RecuperationDesCreances) {
  if (!Ouvert()) GTEST_SKIP();
  auto dialogue = std::make_shared<TDialogueNote>();
  KelMessageDlg::DefinirDialogue(dialogue);
  TControleTVA controle(*Fenetres);
  ASSERT_TRUE(controle.ControlerTVA(false, false));
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO RAPPROCHEMENT_TVA (RT_CODE, RT_DATE_REVISION) VALUES (4, DATESERIAL(2024, 9, 30))");
  TFrameTVACollecteeSurDebit c;
  c.AfficherFeuille(TNatureTVA::ntEncaissement, false, false);
  QTableWidget& fin = *c.DBGridRAPPROCHEMENT_TVA_FIN;
  ASSERT_EQ(fin.rowCount(), 1);
  EXPECT_EQ(fin.item(0, 3)->text().toStdString(), "0,00");
  QTest::mouseClick(c.XPBitBtnRecuperationORI, Qt::LeftButton);
  EXPECT_EQ(fin.item(0, 3)->text().toStdString(), "1 000,00");
  EXPECT_EQ(LignesRequete("SELECT RT_TX1 FROM RAPPROCHEMENT_TVA WHERE RT_CODE = 4", "DB_D_REVISION"), std::vector<std::string>{"1000"});
  EXPECT_TRUE(dialogue->Messages.empty());

  // A typed amount, then the pop-up on its cell: the viewer of the items, then the question, then the update.
  c.Calcul().ModifierMontant(TBlocRapprochementTVA::brFin, 0, 1, Currency::DepuisEntier(7));
  fin.setCurrentCell(0, 3);
  c.PreparerMenuAssistant(fin, TBlocRapprochementTVA::brFin);
  EXPECT_EQ(c.MenuItemAssistant->text().toStdString(), "Récupérer les données depuis la comptabilité...");
  ASSERT_TRUE(c.MenuItemAssistant->isEnabled());
  bool vu = false;
  test::QuandModal([&](QWidget* w) {
    auto* v = qobject_cast<TFormVisuCreanceAvance*>(w);
    ASSERT_NE(v, nullptr);
    vu = true;
    EXPECT_EQ(v->windowTitle().toStdString(), "Créances clients au 30/09/2024 Code TVA: T1 Taux: 20%");
    EXPECT_EQ(v->TabControl->count(), 2);
    EXPECT_EQ(v->DBGridCreanceAvance->rowCount(), 1);
    EXPECT_EQ(v->LabelMonnaieSommeFactHT->Montant(), Currency::DepuisEntier(1000));
    EXPECT_EQ(v->LabelMonnaieSommeAttReg->Montant(), Currency::DepuisEntier(1000));
    v->TabControl->setCurrentIndex(1);
    EXPECT_EQ(v->DBGridCreanceAvance->rowCount(), 0);  // no receipt yet
    QTest::mouseClick(v->BitBtnFermer, Qt::LeftButton);
  });
  c.MenuAssistantChoisi(fin, TBlocRapprochementTVA::brFin);
  EXPECT_TRUE(vu);
  EXPECT_EQ(dialogue->Messages, std::vector<std::string>{"ATTENTION, Voulez-vous mettre à jour les montants ?"});
  EXPECT_EQ(fin.item(0, 3)->text().toStdString(), "1 000,00");
  EXPECT_FALSE(c.Calcul().ForcerRecuperation);
  KelMessageDlg::DefinirDialogue(nullptr);
}

// The year-end assistants' lines of both sides offer their recovery: the assistant's window opens first, then the
// question, then the line takes the assistant's items per rate; a typed line of no assistant offers nothing.
TEST_P(FenetreControleTVA, LignesDesAssistantsRecupereesDepuisLeurAssistant) {
  if (!Ouvert()) GTEST_SKIP();
  auto dialogue = std::make_shared<TDialogueNote>();
  KelMessageDlg::DefinirDialogue(dialogue);
  for (const char* l : {"5, 'Factures à établir', 'RFAE', '-', 'D', 'F', 'C'", "7, 'Factures non parvenues', 'RFAR', '+', 'D', 'F', 'D'"})
    KELBdd::ExecuterSQL("DB_C_REVISION", std::string("INSERT INTO RAPPROCHEMENT_TVA (RT_CODE, RT_LIB, RT_ASSISTANT, RT_SIGNE, "
                                                     "RT_TYPE_RAPP, RT_DEB_FIN, RT_COL_DED) VALUES (") + l + ")");
  for (int code : {2, 5, 7})
    KELBdd::ExecuterSQL("DB_D_REVISION", Format("INSERT INTO RAPPROCHEMENT_TVA (RT_CODE, RT_DATE_REVISION) VALUES (%d, DATESERIAL(2024, 9, 30))", code));
  for (const char* l : {"'FAE', 300", "'FAR', 120"})
    KELBdd::ExecuterSQL("DB_D_REVISION", std::string("INSERT INTO FAC_ECRITURE (EA_CODE_NATURE, FAC_MT_HT, FAC_TX_TVA, FAC_CODE_TVA, "
                                                     "FAC_TRANSFERT, FAC_REV_NP1) VALUES (") + l + ", 20, 'T1', TRUE, FALSE)");
  std::vector<int> ouverts;
  for (TCodeORI code : {coFactureAEtablir, coFactureARecevoir})
    EnregistrerOuvreurORI(code, [&ouverts](const TLancementORI& L) { ouverts.push_back(static_cast<int>(L.Code)); });
  TControleTVA controle(*Fenetres);
  ASSERT_TRUE(controle.ControlerTVA(false, false));
  const auto ligne = [](QTableWidget& Grille, const std::string& Libelle) {
    for (int r = 0; r < Grille.rowCount(); ++r)
      for (int c = 0; c < Grille.columnCount(); ++c)
        if (Grille.item(r, c) && Grille.item(r, c)->text().toStdString() == Libelle) return r;
    return -1;
  };
  const auto recuperer = [&](TCadreRapprochementTVA& Cadre, QTableWidget& Fin, const std::string& Libelle, int RtCode) {
    SCOPED_TRACE(Libelle);
    const int r = ligne(Fin, Libelle);
    ASSERT_GE(r, 0);
    Fin.setCurrentCell(r, 0);
    Cadre.PreparerMenuAssistant(Fin, TBlocRapprochementTVA::brFin);
    EXPECT_EQ(Cadre.MenuItemAssistant->text().toStdString(), "Récupérer les données depuis l'DAZ...");
    ASSERT_TRUE(Cadre.MenuItemAssistant->isEnabled());
    dialogue->Messages.clear();
    Cadre.MenuAssistantChoisi(Fin, TBlocRapprochementTVA::brFin);
    EXPECT_EQ(dialogue->Messages, std::vector<std::string>{"ATTENTION, Voulez-vous mettre à jour les montants ?"});
    EXPECT_FALSE(Cadre.Calcul().ForcerRecuperation);
    EXPECT_EQ(LignesRequete(Format("SELECT RT_TX1 FROM RAPPROCHEMENT_TVA WHERE RT_CODE = %d", RtCode), "DB_D_REVISION"),
              std::vector<std::string>{RtCode == 5 ? "300" : "120"});
  };
  {
    TFrameTVACollecteeSurDebit c;
    c.AfficherFeuille(TNatureTVA::ntDebit, false, false);
    QTableWidget& fin = *c.DBGridRAPPROCHEMENT_TVA_FIN;
    const int typee = ligne(fin, "Fin -");
    ASSERT_GE(typee, 0);
    fin.setCurrentCell(typee, 0);
    c.PreparerMenuAssistant(fin, TBlocRapprochementTVA::brFin);
    EXPECT_FALSE(c.MenuItemAssistant->isEnabled());
    recuperer(c, fin, "Factures à établir", 5);
  }
  {
    TFrameTVARecupSurBienServ d;
    d.AfficherFeuille(TNatureTVA::ntDebit, false, false);
    recuperer(d, *d.DBGridRAPPROCHEMENT_TVA_FIN, "Factures non parvenues", 7);
  }
  EXPECT_EQ(ouverts, (std::vector<int>{static_cast<int>(coFactureAEtablir), static_cast<int>(coFactureARecevoir)}));
  RetirerOuvreursORI();
  KelMessageDlg::DefinirDialogue(nullptr);
}

// The frames load, and recover the assistants' amounts, behind their wait windows; the end-of-exercise grid's
// pop-up recovers the data, the various corrections' one reaches the assistants, as their hints say.
TEST_P(FenetreControleTVA, AttentesEtBullesDesCadres) {
  if (!Ouvert()) GTEST_SKIP();
  TControleTVA controle(*Fenetres);
  ASSERT_TRUE(controle.ControlerTVA(false, false));
  std::vector<std::string> attentes;
  const test::TTextesAttenteNotes notes(attentes);
  {
    TFrameTVACollecteeSurDebit c;
    c.AfficherFeuille(TNatureTVA::ntDebit, false, true);
    EXPECT_EQ(c.DBGridRAPPROCHEMENT_TVA_FIN->toolTip().toStdString(), "Cliquez avec le bouton droit pour récupérer les données...");
    EXPECT_EQ(c.DBGridRAPPROCHEMENT_TVA_CORR->toolTip().toStdString(), "Cliquez avec le bouton droit pour accéder aux assistants...");
    QTest::mouseClick(c.XPBitBtnRecuperationORI, Qt::LeftButton);
  }
  TFrameTVARecupSurBienServ d;
  d.AfficherFeuille(TNatureTVA::ntDebit, false, false);
  EXPECT_EQ(attentes, (std::vector<std::string>{"Patientez / Chargement en cours...", "Patientez / Récupération du montant des DAZ...",
                                                "Patientez / Récupération du montant des DAZ...", "Patientez / Chargement en cours..."}));
}

// The comment of the deductible side edited in the rich-text editor and stored.
TEST_P(FenetreControleTVA, Commentaire) {
  if (!Ouvert()) GTEST_SKIP();
  TFrameTVARecupSurBienServ d;
  EXPECT_EQ(d.ColonneCommentaire(), "TP_COM_RAP_TVA_DED");
  bool vu = false;
  test::QuandModal([&](QWidget* w) {
    auto* e = qobject_cast<TFormEditeurRTFEtendu*>(w);
    ASSERT_NE(e, nullptr);
    vu = true;
    EXPECT_EQ(e->windowTitle().toStdString(), "Commentaire rapprochement de TVA à récupérer");
    QTest::keyClicks(e->WPRichText, "Ecart justifie");
    e->done(QDialog::Accepted);
  });
  QTest::mouseClick(d.XPBitBtnCom, Qt::LeftButton);
  EXPECT_TRUE(vu);
  const std::vector<std::string> texte = LignesRequete("SELECT TP_COM_RAP_TVA_DED FROM PARAM_TVA", "DB_D_REVISION");
  ASSERT_EQ(texte.size(), 1u);
  EXPECT_NE(texte[0].find("Ecart justifie"), std::string::npos) << texte[0];
}

// The print of the collected side read back from the PDF: the products and the end correction, the footer's
// lines; no dues on debits; the tab shows the same figures after it; nothing to print says so.
TEST_P(FenetreControleTVA, EditionRapprochement) {
  if (!Ouvert()) GTEST_SKIP();
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO RAPPROCHEMENT_TVA (RT_CODE, RT_DATE_REVISION, RT_TX1) VALUES (2, DATESERIAL(2024, 9, 30), 12.5)");
  TControleTVA controle(*Fenetres);
  ASSERT_TRUE(controle.ControlerTVA(false, false));
  TFrameTVACollecteeSurDebit c;
  c.AfficherFeuille(TNatureTVA::ntDebit, false, false);
  const Currency avant = c.LabelMonnaieTotal[1]->Montant();
  TFormRapprochementTVA e;
  {
    // After the control's own analysis, the print's frame loads, then builds the print rows, each behind its wait
    // window.
    std::vector<std::string> attentes;
    const test::TTextesAttenteNotes notes(attentes);
    ASSERT_TRUE(e.LancerEdition(diNeant, TNatureTVA::ntDebit, false));
    ASSERT_GE(attentes.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(attentes.end() - 2, attentes.end()),
              (std::vector<std::string>{"Patientez / Chargement en cours...", "Patientez / Traitement en cours..."}));
  }
  const std::string pdf = Chemin("rapprochement.pdf");
  ExporterQuickRepPDF(e.Rapport(), pdf);
  const std::string texte = test::TextePDF(pdf);
  for (const char* attendu : {"TVA collectée sur les débits", "Produits (classe 7)", "706000 - Compte 706000", "Corrections fin d'exercice HT",
                              "- Fin -", "Total HT", "Total CA HT", "CA HT (déclaration)", "Soit total TVA", "T1", "20,00 %"})
    EXPECT_NE(texte.find(attendu), std::string::npos) << attendu;
  EXPECT_NE(texte.find("987,50"), std::string::npos);
  EXPECT_NE(texte.find("197,50"), std::string::npos);  // 987.50 at 20 %
  EXPECT_EQ(texte.find("Solde TVA collectée"), std::string::npos);
  EXPECT_EQ(texte.find("Commentaire"), std::string::npos);
  EXPECT_EQ(c.LabelMonnaieTotal[1]->Montant(), avant);
  {
    // The firm's name heads the page above the title, besides the one of the page foot.
    const std::string cabinet = RaisonSocialeCabinet();
    ASSERT_FALSE(cabinet.empty());
    const std::string premier = cabinet.substr(0, cabinet.find(' '));
    const std::vector<test::TMotPDF> mots = test::MotsPDF(pdf);
    const auto titre = std::find_if(mots.begin(), mots.end(), [](const test::TMotPDF& M) { return M.Texte == "collectée"; });
    ASSERT_NE(titre, mots.end());
    EXPECT_TRUE(std::any_of(mots.begin(), mots.end(), [&](const test::TMotPDF& M) {
      return M.Page == titre->Page && M.Texte == premier && M.Y1 < titre->Y0;
    })) << texte;
  }

  // On receipts the dues: the receivables line's VAT (600 at 20 %) and the collected accounts' balance (200); the
  // comment stored.
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO RAPPROCHEMENT_TVA (RT_CODE, RT_DATE_REVISION, RT_TX1) VALUES (4, DATESERIAL(2024, 9, 30), 600)");
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE PARAM_TVA SET TP_COM_RAP_TVA_COL = '{\\rtf1\\ansi Vu en revue\\par}'");
  ASSERT_TRUE(e.LancerEdition(diNeant, TNatureTVA::ntEncaissement, false));
  ExporterQuickRepPDF(e.Rapport(), pdf);
  const std::string encaissements = test::TextePDF(pdf);
  for (const char* attendu : {"TVA collectée sur les encaissements", "+ Créances clients", "120,00", "Solde TVA collectée", "200,00",
                              "Total (écart TVA + Dus)", "Commentaire", "Vu en revue"})
    EXPECT_NE(encaissements.find(attendu), std::string::npos) << attendu;

  auto dialogue = std::make_shared<TDialogueNote>();
  KelMessageDlg::DefinirDialogue(dialogue);
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM RAPPROCHEMENT_TVA");
  Sql("DELETE FROM LIGNE_ECRITURE");
  Sql("DELETE FROM ECRITURE");
  EXPECT_FALSE(e.LancerEdition(diPrevu, TNatureTVA::ntDebit, false));
  EXPECT_EQ(dialogue->Messages, std::vector<std::string>{"Il n'y a aucune donnée à imprimer pour cette sélection."});
  KelMessageDlg::DefinirDialogue(nullptr);
}

// A row label of 27 characters or more prints a point smaller than the short ones (7 points) to stay clear of the
// amounts.
TEST_P(FenetreControleTVA, EditionRapprochementLibellesLongsPlusPetits) {
  if (!Ouvert()) GTEST_SKIP();
  KELBdd::ExecuterSQL("DB_C_REVISION", "UPDATE RAPPROCHEMENT_TVA SET RT_LIB = 'Fin de revue annuelle des ventes' WHERE RT_CODE = 2");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO RAPPROCHEMENT_TVA (RT_CODE, RT_DATE_REVISION, RT_TX1) VALUES (2, DATESERIAL(2024, 9, 30), 12.5)");
  TFormRapprochementTVA e;
  ASSERT_TRUE(e.LancerEdition(diNeant, TNatureTVA::ntDebit, false));
  const std::string pdf = Chemin("libelles.pdf");
  ExporterQuickRepPDF(e.Rapport(), pdf);
  const std::vector<test::TMotPDF> mots = test::MotsPDF(pdf);
  const auto hauteur = [&](const std::string& Mot) {
    const auto m = std::find_if(mots.begin(), mots.end(), [&](const test::TMotPDF& M) { return M.Texte == Mot; });
    return m == mots.end() ? 0.0 : m->Y1 - m->Y0;
  };
  // "706000 - Compte 706000": 22 characters; "- Fin de revue annuelle des ventes": 34.
  const double court = hauteur("706000"), long_ = hauteur("annuelle");
  ASSERT_GT(court, 0) << test::TextePDF(pdf);
  ASSERT_GT(long_, 0) << test::TextePDF(pdf);
  EXPECT_LT(long_, 0.93 * court);
  EXPECT_GT(long_, 0.75 * court);
}

// The action on the next modal window of type T (a window built before it may run the event loop first).
template <class T>
void QuandFenetre(std::function<void(T&)> Action) {
  test::QuandModalDe<T>(std::move(Action));
}

// The words of a PDF's first page on the line of the first word Libelle (same top to a point), left to right.
std::vector<test::TMotPDF> LigneDe(const std::vector<test::TMotPDF>& Mots, const std::string& Libelle) {
  const auto l = std::find_if(Mots.begin(), Mots.end(), [&](const test::TMotPDF& M) { return M.Texte == Libelle; });
  std::vector<test::TMotPDF> ligne;
  if (l == Mots.end()) return ligne;
  for (const test::TMotPDF& m : Mots)
    if (m.Page == l->Page && std::abs(m.Y0 - l->Y0) < 1) ligne.push_back(m);
  std::sort(ligne.begin(), ligne.end(), [](const test::TMotPDF& A, const test::TMotPDF& B) { return A.X0 < B.X0; });
  return ligne;
}
// The word of the line that ends (right-aligned amounts) under the heading word Sous; empty when none.
std::string SousEntete(const std::vector<test::TMotPDF>& Ligne, const test::TMotPDF& Sous) {
  for (const test::TMotPDF& m : Ligne)
    if (std::abs(m.X1 - Sous.X1) < 1.5) return m.Texte;
  return std::string();
}

// The deductible print read back from the PDF on a purchase of a fixed asset at 10 %, a purchase at 20 % and a service
// at 5.5 % (columns 1, 3 and 4 of A1, ONI, T1, T2): print columns 1 to 3, then "ONI" at "0,00 %"; the account groups,
// the "-" end correction lowering the base of its column; on debits no adjustment band; on payments, through the
// assistant's menu and the consistency window's, the unpaid services line, the deductible accounts' balance per column
// and the comment with its formatting; the tab's figures unchanged; the registered edition; nothing to print says so.
TEST_P(FenetreControleTVA, EditionRecupTVA) {
  if (!Ouvert()) GTEST_SKIP();
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"AC\", \"AC\", 1)");
  for (const char* t : {"\"A1\", 10, \"445661\"", "\"ONI\", 0, \"445669\"", "\"T2\", 5.5, \"445662\""})
    Sql(std::string("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_DEDUCTIBLE) VALUES (") + t + ")");
  for (const char* c : {"215000|A1", "622000|T2", "608000|ONI", "445661|", "445662|"}) {
    const std::string s(c);
    const size_t a = s.find('|');
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, TVA_CODE, CPT_TYPE_TVA, CPT_COL, CPT_INTRA_COMM, CPT_ACT) VALUES "
               "(\"%s\", \"Compte %s\", \"%s\", \"D\", FALSE, FALSE, \"O\")",
               s.substr(0, a), s.substr(0, a), s.substr(a + 1)));
  }
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableTVA(), DataModuleBDDCompta().TableCOMPTE()});
  Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (2, \"AC\", 2024, 5)");
  int ordre = 0;
  for (const auto& [compte, debit, credit, code] :
       {std::tuple{"215000", 1000, 0, "A1"}, {"607000", 500, 0, "T1"}, {"622000", 200, 0, "T2"}, {"445661", 100, 0, ""},
        {"445660", 100, 0, ""}, {"445662", 11, 0, ""}, {"F1", 0, 1911, ""}}) {
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, TVA_CODE, LE_DEB_PIV, LE_CRE_PIV, "
               "LE_DEB_ORG, LE_CRE_ORG, LE_LET_PARTIEL, LE_LETP1, LE_LIB) VALUES (%d, 2, %d, 1, \"%s\", \"%s\", %d, %d, %d, "
               "%d, FALSE, FALSE, \"Achat\")",
               30 + ordre, ordre, compte, code, debit, credit, debit, credit));
    ++ordre;
  }
  for (const char* l : {"6, 'Charges constatées', '', '-', 'D', 'F', 'D'", "8, 'Prestations non réglées', '#F', '+', 'E', 'F', 'D'"})
    KELBdd::ExecuterSQL("DB_C_REVISION", std::string("INSERT INTO RAPPROCHEMENT_TVA (RT_CODE, RT_LIB, RT_ASSISTANT, RT_SIGNE, "
                                                     "RT_TYPE_RAPP, RT_DEB_FIN, RT_COL_DED) VALUES (") + l + ")");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO RAPPROCHEMENT_TVA (RT_CODE, RT_DATE_REVISION, RT_TX3) VALUES (6, DATESERIAL(2024, 9, 30), 50)");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO RAPPROCHEMENT_TVA (RT_CODE, RT_DATE_REVISION, RT_TX4) VALUES (8, DATESERIAL(2024, 9, 30), 100)");
  TControleTVA controle(*Fenetres);
  ASSERT_TRUE(controle.ControlerTVA(false, false));
  const std::string pdf = Chemin("recup.pdf");

  // On debits.
  TFormEditionRecupTVAsurBS e;
  {
    std::vector<std::string> attentes;
    const test::TTextesAttenteNotes notes(attentes);
    ASSERT_TRUE(e.LancerEdition(diNeant, TNatureTVA::ntDebit, false));
    ASSERT_GE(attentes.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(attentes.end() - 2, attentes.end()),
              (std::vector<std::string>{"Patientez / Chargement en cours...", "Patientez / Chargement en cours..."}));
  }
  ExporterQuickRepPDF(e.Rapport(), pdf);
  const std::string texte = test::TextePDF(pdf);
  for (const char* attendu : {"TVA déductible sur les débits", "Ventilation des bases", "Immobilisations", "215000 - Compte 215000", "Achats",
                              "607000 - Compte 607000", "Services extérieurs", "622000 - Compte 622000", "Corrections fin d'exercice HT",
                              "- Charges constatées", "Total HT", "Total base HT", "TVA théoriquement", "déduc. (Base * Tx)",
                              "TVA récup. selon décla.", "Ecart (à justifier)"})
    EXPECT_NE(texte.find(attendu), std::string::npos) << attendu << "\n" << texte;
  for (const char* absent : {"Solde TVA déductible", "TVA sur prestation", "Commentaire"}) EXPECT_EQ(texte.find(absent), std::string::npos) << absent;
  std::vector<test::TMotPDF> mots = test::MotsPDF(pdf);
  const auto entetes = [](std::vector<test::TMotPDF> Ligne) {  // the code line without its "Total"
    std::erase_if(Ligne, [](const test::TMotPDF& M) { return M.Texte == "Total"; });
    return Ligne;
  };
  std::vector<test::TMotPDF> codes = entetes(LigneDe(mots, "A1")), taux = LigneDe(mots, "10,00");
  ASSERT_EQ(codes.size(), 4u) << texte;
  EXPECT_EQ((std::vector<std::string>{codes[0].Texte, codes[1].Texte, codes[2].Texte, codes[3].Texte}),
            (std::vector<std::string>{"A1", "T1", "T2", "ONI"}));
  ASSERT_EQ(taux.size(), 8u);  // each rate and its " %"
  EXPECT_EQ((std::vector<std::string>{taux[0].Texte, taux[2].Texte, taux[4].Texte, taux[6].Texte}),
            (std::vector<std::string>{"10,00", "20,00", "5,50", "0,00"}));
  // The base of T1: 500 less the "-" correction of 50; its VAT at 20 %; the zero-rate column has none.
  const std::vector<test::TMotPDF> base = LigneDe(mots, "base");
  EXPECT_EQ(SousEntete(base, codes[1]), "450,00");
  EXPECT_EQ(SousEntete(base, codes[2]), "200,00");
  EXPECT_EQ(SousEntete(base, codes[3]), "0,00");
  const std::vector<test::TMotPDF> tva = LigneDe(mots, "théoriquement");
  EXPECT_EQ(SousEntete(tva, codes[0]), "100,00");
  EXPECT_EQ(SousEntete(tva, codes[1]), "90,00");
  EXPECT_EQ(SousEntete(tva, codes[2]), "11,00");
  EXPECT_EQ(SousEntete(tva, codes[3]), "0,00");
  const auto total = [](const std::vector<test::TMotPDF>& Mots) {  // the "Total" heading of the columns
    return *std::find_if(Mots.begin(), Mots.end(), [](const test::TMotPDF& M) { return M.Texte == "Total"; });
  };
  EXPECT_EQ(SousEntete(tva, total(mots)), "201,00");  // 100 + 90 + 11, against nothing declared

  // On payments, from the assistant and from its consistency window; a comment with a large word.
  Sql("UPDATE COMPTE SET CPT_TYPE_TVA = \"E\" WHERE CPT_CODE = \"F1\"");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE PARAM_TVA SET TP_COM_RAP_TVA_DED = '{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs16 "
                                       "Ecart {\\b\\fs40 justifie} par facture\\par}'");
  std::vector<std::string> apercus;
  Currency avant, apres, ecartEcran;
  TFormControleTVA f;
  QuandFenetre<TFormControleTVA>([&](TFormControleTVA& A) {
    avant = A.FrameRecupSurBienServ->LabelMonnaieTotal[4]->Montant();
    ecartEcran = A.FrameRecupSurBienServ->LabelMonnaieEcartTotal->Montant();
    EXPECT_FALSE(A.MenuItemEdRecapHT->isVisible());
    EXPECT_TRUE(A.BoutonGED->isVisibleTo(&A));  // not in client access
    EXPECT_EQ(A.BoutonGED->menu()->actions(), QList<QAction*>{A.MenuItemOuvrirLaGed});
    QuandFenetre<TFormPrevisuGen>([&](TFormPrevisuGen& P) {
      ASSERT_NE(P.QuickRepActif(), nullptr);
      apercus.push_back(P.QuickRepActif()->ReportTitle);
      ExporterQuickRepPDF(*P.QuickRepActif(), pdf);
      P.reject();
    });
    A.MenuItemEdTVARecup->trigger();
    apres = A.FrameRecupSurBienServ->LabelMonnaieTotal[4]->Montant();
    A.PageControlTVA->setCurrentIndex(1);
    QuandFenetre<TFormCoherenceTVA>([&](TFormCoherenceTVA& C) {
      EXPECT_EQ(C.TabControl->currentIndex(), 1);
      EXPECT_TRUE(C.MenuItemEdTVARecup->isEnabled());
      EXPECT_TRUE(C.MenuItemEdTVAColSurEncaisst->isEnabled());
      QuandFenetre<TFormPrevisuGen>([&](TFormPrevisuGen& P) {
        apercus.push_back(P.QuickRepActif() != nullptr ? P.QuickRepActif()->ReportTitle : std::string());
        P.reject();
      });
      C.MenuItemEdTVARecup->trigger();
      QTest::mouseClick(C.BitBtnFermer, Qt::LeftButton);
    });
    QTest::mouseClick(A.XPBitBtnCoherenceTVA, Qt::LeftButton);
    QTest::mouseClick(A.BitBtnFermer, Qt::LeftButton);
  });
  f.AfficherFeuille();
  EXPECT_EQ(apercus, (std::vector<std::string>{"TVA déductible sur les encaissements", "TVA déductible sur les encaissements"}));
  EXPECT_EQ(apres, avant);
  EXPECT_EQ(avant, Currency::DepuisEntier(300));  // 200 and the unpaid services' 100
  const std::string paiements = test::TextePDF(pdf);
  for (const char* attendu : {"TVA déductible sur les encaissements", "TVA sur prestation", "non règlées (+)", "aux fournisseurs (-)",
                              "Effets à payer (+)", "Ecart total", "Solde TVA déductible", "Commentaire", "par facture"})
    EXPECT_NE(paiements.find(attendu), std::string::npos) << attendu << "\n" << paiements;
  mots = test::MotsPDF(pdf);
  codes = entetes(LigneDe(mots, "A1"));
  ASSERT_EQ(codes.size(), 4u) << paiements;
  const std::vector<test::TMotPDF> prestations = LigneDe(mots, "prestation");
  EXPECT_EQ(SousEntete(prestations, codes[2]), "5,50");  // 100 at 5.5 %
  EXPECT_EQ(SousEntete(prestations, total(mots)), "5,50");
  const std::vector<test::TMotPDF> soldes = LigneDe(mots, "Solde");
  EXPECT_EQ(SousEntete(soldes, codes[0]), "100,00");
  EXPECT_EQ(SousEntete(soldes, codes[1]), "100,00");
  EXPECT_EQ(SousEntete(soldes, codes[2]), "11,00");
  EXPECT_EQ(SousEntete(soldes, total(mots)), "211,00");
  // 100 + 100 + 16.50 (the base of T2 raised by the end line), lowered by the unpaid services' line marked (+) as on
  // the screen: 211.00, against 211.00.
  EXPECT_EQ(SousEntete(LigneDe(mots, "total"), total(mots)), "211,00");
  EXPECT_EQ(ecartEcran, Currency::DepuisEntier(211));
  const auto mot = [&mots](const char* Texte) {
    return *std::find_if(mots.begin(), mots.end(), [Texte](const test::TMotPDF& M) { return M.Texte == Texte; });
  };
  EXPECT_GT(mot("justifie").Y1 - mot("justifie").Y0, 1.8 * (mot("facture").Y1 - mot("facture").Y0));

  // The registered edition on payments; a blank comment prints no band.
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE PARAM_TVA SET TP_COM_RAP_TVA_DED = '{\\rtf1\\ansi \\par}'");
  {
    TIQRRecupTVAsurBSEncaissement integree;
    integree.Preparer();
    ExporterQuickRepPDF(integree.QuickRep(), pdf);
    const std::string t = test::TextePDF(pdf);
    EXPECT_NE(t.find("TVA déductible sur les encaissements"), std::string::npos);
    EXPECT_EQ(t.find("Commentaire"), std::string::npos);
  }

  auto dialogue = std::make_shared<TDialogueNote>();
  KelMessageDlg::DefinirDialogue(dialogue);
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM RAPPROCHEMENT_TVA");
  Sql("DELETE FROM LIGNE_ECRITURE");
  Sql("DELETE FROM ECRITURE");
  ASSERT_TRUE(controle.ControlerTVA(false, false));
  EXPECT_FALSE(e.LancerEdition(diPrevu, TNatureTVA::ntDebit, false));
  EXPECT_EQ(dialogue->Messages, std::vector<std::string>{"Il n'y a aucune donnée à imprimer pour cette sélection."});
  KelMessageDlg::DefinirDialogue(nullptr);
}

// On receipts, a collected account's balance shows under the first print column of the account only: T1 at 20 % (the
// sales) then T1 at 10 % (an older rate, no sales) share 445710.
TEST_P(FenetreControleTVA, EditionRapprochementSoldeUneFoisParCompte) {
  if (!Ouvert()) GTEST_SKIP();
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE, TVA_DATE_VALIDITE) VALUES (\"T1\", 10, \"445660\", "
      "\"445710\", DATESERIAL(2023, 12, 31))");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableTVA()});
  TFormRapprochementTVA e;
  ASSERT_TRUE(e.LancerEdition(diNeant, TNatureTVA::ntEncaissement, false));
  const std::string pdf = Chemin("soldes.pdf");
  ExporterQuickRepPDF(e.Rapport(), pdf);
  const std::vector<test::TMotPDF> mots = test::MotsPDF(pdf);
  const std::vector<test::TMotPDF> taux = LigneDe(mots, "20,00");
  ASSERT_EQ(taux.size(), 4u) << test::TextePDF(pdf);  // "20,00 %" then "10,00 %"
  ASSERT_EQ(taux[2].Texte, "10,00");
  const std::vector<test::TMotPDF> soldes = LigneDe(mots, "Solde");
  EXPECT_EQ(SousEntete(soldes, taux[1]), "200,00") << test::TextePDF(pdf);
  EXPECT_EQ(SousEntete(soldes, taux[3]), "");
}

// The OG table's button: nothing set up says so; set up, it asks, generates and says it is done.
TEST_P(FenetreControleTVA, TableauOG) {
  if (!Ouvert()) GTEST_SKIP();
  auto dialogue = std::make_shared<TDialogueNote>();
  KelMessageDlg::DefinirDialogue(dialogue);
  TControleTVA controle(*Fenetres);
  ASSERT_TRUE(controle.ControlerTVA(false, false));
  TFrameTVACollecteeSurDebit c;
  c.AfficherFeuille(TNatureTVA::ntDebit, false, false);
  QTest::mouseClick(c.XPBitBtnOGBIC03, Qt::LeftButton);
  Sql("UPDATE TVA SET TVA_COL_OGBIC03 = '[1]'");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableTVA()});
  {
    // The generation runs behind its wait window.
    std::vector<std::string> attentes;
    const test::TTextesAttenteNotes notes(attentes);
    QTest::mouseClick(c.XPBitBtnOGBIC03, Qt::LeftButton);
    EXPECT_EQ(attentes, std::vector<std::string>{"Patientez / Traitement en cours..."});
  }
  ASSERT_EQ(dialogue->Messages.size(), 3u);
  EXPECT_EQ(dialogue->Messages[0], "Aucun paramétrage effectué ! Veuillez vous rendre sur l'écran de paramétrage des codes de TVA.");
  EXPECT_EQ(dialogue->Messages[1].rfind("ATTENTION : Les données du Tableau OG TVA collectée vont être générées", 0), 0u);
  EXPECT_EQ(dialogue->Messages[2], "Traitement terminé !");
  EXPECT_EQ(LignesRequete("SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'OG910502' AND EC_MOIS = 0"), std::vector<std::string>{"1000"});
  KelMessageDlg::DefinirDialogue(nullptr);
}

// The viewer of advances: one total line; the booked-VAT detail per account, and its checks before a ledger.
TEST_P(FenetreControleTVA, Visualisations) {
  if (!Ouvert()) GTEST_SKIP();
  TElementsRapprochementTVA elements;
  TElementRapprochementTVA e;
  e.TVACode = "T1";
  e.Taux = Currency::DepuisEntier(20);
  e.Type = "AENC";
  e.MtHT = Currency::DepuisEntier(40);
  elements.Elements = {e, e};
  elements.Elements[1].Type = "CENC";
  elements.Ecrire("TMP_CREANCES_AVANCES");
  TFormVisuCreanceAvance v;
  v.Remplir("#B", "T1", TColDed::cdCollectee, 1, Currency::DepuisEntier(20));
  EXPECT_EQ(v.windowTitle().toStdString().rfind("Avances clients au ", 0), 0u);
  EXPECT_FALSE(v.TabControl->isVisibleTo(&v));
  EXPECT_TRUE(v.LabelMonnaieSommeAvance->isVisibleTo(&v));
  EXPECT_FALSE(v.LabelMonnaieSommeAttReg->isVisibleTo(&v));
  EXPECT_EQ(v.LabelMonnaieSommeAvance->Montant(), Currency::DepuisEntier(40));
  EXPECT_EQ(v.DBGridCreanceAvance->rowCount(), 1);

  auto dialogue = std::make_shared<TDialogueNote>();
  KelMessageDlg::DefinirDialogue(dialogue);
  TFormVisuExtraTVA x;
  x.Remplir("SCX", true);
  EXPECT_EQ(x.windowTitle().toStdString(), "Visualisation du détail du calcul - TVA collectée");
  ASSERT_EQ(x.DBGridDetailCalcul->rowCount(), 1);
  EXPECT_EQ(x.DBGridDetailCalcul->item(0, 0)->text().toStdString() + "|" + x.DBGridDetailCalcul->item(0, 2)->text().toStdString(),
            "445710|200,00");
  EXPECT_EQ(x.StaticTextV0->Montant(), Currency::DepuisEntier(200));
  EXPECT_TRUE(x.CompteADetailler());
  x.DBGridDetailCalcul->item(0, 0)->setText("0445710");
  EXPECT_FALSE(x.CompteADetailler());
  x.DBGridDetailCalcul->item(0, 0)->setText("445999");
  EXPECT_FALSE(x.CompteADetailler());
  x.Remplir("SCY", false);
  EXPECT_EQ(x.DBGridDetailCalcul->rowCount(), 0);
  EXPECT_FALSE(x.CompteADetailler());
  EXPECT_EQ(dialogue->Messages, (std::vector<std::string>{"Ce compte est créé temporairement : il ne peut pas être détaillé !",
                                                          "Compte \"445999\" non trouvé !", "Aucun compte à visualiser !"}));
  KelMessageDlg::DefinirDialogue(nullptr);
}

// The booked-VAT detail's "&Grand livre" (double click, space bar, Ctrl+F6, pop-up item): the row's account with
// entry allowed, the detail computed again once the ledger closes (a line changed there shows); the checks
// before it and the ledger's refusal of an account without movement shown; without a ledger, or while one is
// shown, the item hidden or disabled and nothing opened.
TEST_P(FenetreControleTVA, GrandLivreDuDetailCalcul) {
  if (!Ouvert()) GTEST_SKIP();
  auto dialogue = std::make_shared<TDialogueNote>();
  KelMessageDlg::DefinirDialogue(dialogue);
  test::TGrandLivreRevisionDouble gl;
  // A correction keyed in the ledger on the collected VAT.
  gl.Pendant = [] { Sql("UPDATE LIGNE_ECRITURE SET LE_CRE_PIV = LE_CRE_PIV + 60 WHERE LE_CODE = 12"); };
  auto doubleClic = [](QTableWidget& Grille) {
    const QPoint centre = Grille.visualItemRect(Grille.item(0, 1)).center();
    QTest::mouseClick(Grille.viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(Grille.viewport(), Qt::LeftButton, {}, centre);
  };
  auto montant = [](const TFormVisuExtraTVA& x) { return x.DBGridDetailCalcul->item(0, 2)->text().toStdString(); };
  {
    TFormVisuExtraTVA x;
    x.Remplir("SCX", true);
    x.show();
    EXPECT_TRUE(x.MenuItemGrandLivre->isVisible());
    EXPECT_TRUE(x.MenuItemGrandLivre->isEnabled());
    EXPECT_EQ(x.MenuItemGrandLivre->text().toStdString(), "&Grand livre");
    EXPECT_EQ(x.MenuItemGrandLivre->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F6));
    ASSERT_EQ(x.DBGridDetailCalcul->rowCount(), 1);
    doubleClic(*x.DBGridDetailCalcul);
    ASSERT_EQ(gl.Comptes.size(), 1u);
    EXPECT_EQ(gl.Comptes[0], "445710");
    EXPECT_TRUE(gl.Options[0].AccesZoneSaisie);
    EXPECT_FALSE(gl.Options[0].SelectionLigne);
    EXPECT_FALSE(gl.Options[0].FermerEchap);
    EXPECT_EQ(montant(x), "260,00");
    EXPECT_EQ(x.StaticTextV0->Montant(), Currency::DepuisEntier(260));
    QTest::keyClick(x.DBGridDetailCalcul, Qt::Key_Space);
    QTest::keyClick(x.DBGridDetailCalcul, Qt::Key_F6, Qt::ControlModifier);
    x.MenuItemGrandLivre->trigger();
    EXPECT_EQ(gl.Comptes.size(), 4u);
    EXPECT_EQ(montant(x), "440,00");
    EXPECT_TRUE(dialogue->Messages.empty());

    gl.SansMouvement = "445710";
    x.MenuItemGrandLivre->trigger();
    x.DBGridDetailCalcul->item(0, 0)->setText("0445710");
    x.MenuItemGrandLivre->trigger();
    EXPECT_EQ(gl.Comptes.size(), 4u);
    EXPECT_EQ(dialogue->Messages, (std::vector<std::string>{"Aucun mouvement pour le compte \"445710\" !",
                                                            "Ce compte est créé temporairement : il ne peut pas être détaillé !"}));
  }
  // "&Saisie...": the program's entry form, then the detail computed again; hidden while the program has none.
  {
    int saisies = 0;
    TFormVisuExtraTVA::SaisirEcritures = [&saisies] {
      ++saisies;
      Sql("UPDATE LIGNE_ECRITURE SET LE_CRE_PIV = LE_CRE_PIV + 10 WHERE LE_CODE = 12");
    };
    TFormVisuExtraTVA x;
    x.Remplir("SCX", true);
    x.show();
    ASSERT_TRUE(x.BitBtnSaisie->isVisible());
    EXPECT_EQ(x.BitBtnSaisie->text().toStdString(), "&Saisie...");
    QTest::mouseClick(x.BitBtnSaisie, Qt::LeftButton);
    EXPECT_EQ(saisies, 1);
    EXPECT_EQ(montant(x), "450,00");
    TFormVisuExtraTVA::SaisirEcritures = nullptr;
    TFormVisuExtraTVA sans;
    sans.show();
    EXPECT_FALSE(sans.BitBtnSaisie->isVisible());
    Sql("UPDATE LIGNE_ECRITURE SET LE_CRE_PIV = LE_CRE_PIV - 10 WHERE LE_CODE = 12");
  }
  // A ledger already shown, then none installed.
  dialogue->Messages.clear();
  gl.SansMouvement.clear();
  gl.Ouvert = true;
  for (const bool installe : {true, false}) {
    if (!installe) DefinirGrandLivreRevision({});
    TFormVisuExtraTVA x;
    x.Remplir("SCX", true);
    x.show();
    EXPECT_EQ(x.MenuItemGrandLivre->isVisible(), installe);
    EXPECT_FALSE(x.MenuItemGrandLivre->isEnabled() && x.MenuItemGrandLivre->isVisible());
    doubleClic(*x.DBGridDetailCalcul);
    QTest::keyClick(x.DBGridDetailCalcul, Qt::Key_Space);
    QTest::keyClick(x.DBGridDetailCalcul, Qt::Key_F6, Qt::ControlModifier);
    EXPECT_EQ(gl.Comptes.size(), 4u) << installe;
    EXPECT_EQ(montant(x), "440,00") << installe;
  }
  EXPECT_TRUE(dialogue->Messages.empty());
  KelMessageDlg::DefinirDialogue(nullptr);
}

// The entries in error of one account, viewed by the space bar on the grid: a viewed entry leaves the grid until
// the viewed ones are asked for.
TEST_P(FenetreControleTVA, DetailDesErreurs) {
  if (!Ouvert()) GTEST_SKIP();
  Sql("UPDATE LIGNE_ECRITURE SET LE_CRE_PIV = 150, LE_CRE_ORG = 150 WHERE LE_CODE = 12");
  Sql("UPDATE LIGNE_ECRITURE SET LE_DEB_PIV = 1150, LE_DEB_ORG = 1150 WHERE LE_CODE = 10");
  TControleTVA controle(*Fenetres);
  ASSERT_TRUE(controle.ControlerTVA(false, false));
  std::vector<int32_t> vues;
  TFormControleTVACompte::ModifierEcriture = [&](int32_t Ecr, const std::string&) { vues.push_back(Ecr); };
  TFormDetailControleTVA d;
  d.FTVACode = "T1";
  d.FCptCode = "706000";
  d.FColDed = 'C';
  d.Montrer();
  EXPECT_EQ(d.windowTitle().toStdString(), "Ecritures en erreurs comportant le compte \"706000\" pour le code TVA \"T1\"");
  ASSERT_EQ(d.DBGridTMP_HT->rowCount(), 1);
  EXPECT_EQ(d.DBGridTMP_HT->item(0, F_D::ccDifference)->text().toStdString(), "-50,00");
  // The first entry is current once read: the space bar on the grid views it.
  EXPECT_EQ(d.DBGridTMP_HT->currentRow(), 0);
  d.show();
  ASSERT_TRUE(test::DonnerFocus(d.DBGridTMP_HT));
  QTest::keyClick(d.DBGridTMP_HT, Qt::Key_Space);
  EXPECT_EQ(vues, std::vector<int32_t>{1});
  EXPECT_EQ(d.DBGridTMP_HT->rowCount(), 0);
  d.CheckBoxVu->setChecked(true);
  EXPECT_EQ(d.DBGridTMP_HT->rowCount(), 1);
  TFormControleTVACompte::ModifierEcriture = nullptr;
}

KEL_INSTANCIER_MAGASINS(FenetreControleTVA);

}  // namespace
}  // namespace kel
