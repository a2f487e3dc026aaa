// The slip management window offscreen over a real dossier: the list and its totals, the selection boxes and
// buttons, the deletion after its question, the preview, and "&Ecriture..." through the transfer window; the
// keying window's account choices, balance recall and invoices settled from the keyboard.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/forms/FenetresSaisie.h"
#include "entries/forms/TransfertBordereau.h"
#include "entries/forms/qt/F_RechercheSomme.h"
#include "entries/forms/qt/F_SelectionSomme.h"
#include "entries/forms/qt/F_GestionBordereau.h"
#include "entries/forms/qt/F_SaisieBordereau.h"
#include "foundation/KelMessageDlg.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/KELModal.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {


class GestionBordereauQt : public TDossierOuvertTest {
protected:
  GestionBordereauQt() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Operateur);
    InstallerExecuteurModalQt();
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_CF0) VALUES ('BQ', 'Banque', 3, '512000')");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('512000', 'Banque', FALSE)");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('411001', 'Dupont', FALSE)");
    KELBdd::RafraichirTables({Compta().TableJOURNAL(), Compta().TableCOMPTE()});
  }
  ~GestionBordereauQt() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
  }
  static void Bordereaux() {
    for (int b : {1, 2})
      Sql("INSERT INTO BORDEREAU (BOR_CODE, BOR_TYPE, BOR_MON, BOR_PIECE, BOR_DATE, JNL_CODE, BOR_SELECT) VALUES (" + std::to_string(b) +
          ", 'C', 'E', 'RC" + std::to_string(b) + "', DATESERIAL(2024, 3, 5), 'BQ', FALSE)");
    for (const char* m : {"100", "500"})
      Sql(std::string("INSERT INTO LIGNE_BORDEREAU (BOR_CODE, CPT_CODE, LB_TIREUR, LB_PAYEUR, LB_MONTANT) VALUES (1, '411001', 'Dupont', 'BNP', ") + m +
          ")");
  }
  static std::vector<std::string> Selection() { return Lignes("SELECT BOR_CODE, BOR_SELECT FROM BORDEREAU ORDER BY BOR_CODE"); }
  std::shared_ptr<test::TOperateurReponses> Operateur = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_F(GestionBordereauQt, SansBordereauToutEstGrise) {
  TFormGestionBordereau f;
  f.Charger();
  for (QWidget* w : std::initializer_list<QWidget*>{f.XPBitBtnApercu, f.XPBitBtnImprimer, f.XPBitBtnEcriture, f.XPBitBtnSelectTous,
                                                    f.XPBitBtnDeselectTous, f.XPBitBtnSupprimer, f.DBGridBordereau})
    EXPECT_FALSE(w->isEnabled());
  for (QAction* a : {f.MenuItemEdition, f.MenuItemTransfert}) EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
  f.Apercu();
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Aucun bordereau à éditer !"});
}

// The totals per slip, a box ticked by a click, the two buttons (the same one twice does nothing until a box or
// the other one is used), and the deletion of the selected ones after Yes only.
TEST_F(GestionBordereauQt, SelectionEtSuppression) {
  Bordereaux();
  TFormGestionBordereau f;
  f.Charger();
  f.show();
  ASSERT_EQ(f.DBGridBordereau->rowCount(), 2);
  EXPECT_EQ(f.DBGridBordereau->item(0, 5)->text().toStdString(), "600,00");
  EXPECT_EQ(f.DBGridBordereau->item(0, 4)->text().toStdString(), "RC1");
  EXPECT_EQ(f.DBGridBordereau->item(0, 3)->text().toStdString(), "05/03/2024");
  f.Supprimer();
  EXPECT_EQ(Operateur->Messages.back(), "Il n'y a aucun bordereau sélectionné.");
  f.DBGridBordereau->item(1, 0)->setCheckState(Qt::Checked);
  EXPECT_EQ(Selection(), (std::vector<std::string>{"1|False", "2|True"}));
  QTest::mouseClick(f.XPBitBtnSelectTous, Qt::LeftButton);
  EXPECT_EQ(Selection(), (std::vector<std::string>{"1|True", "2|True"}));
  Sql("UPDATE BORDEREAU SET BOR_SELECT = FALSE WHERE BOR_CODE = 1");
  QTest::mouseClick(f.XPBitBtnSelectTous, Qt::LeftButton);
  EXPECT_EQ(Selection(), (std::vector<std::string>{"1|False", "2|True"}));
  QTest::mouseClick(f.XPBitBtnDeselectTous, Qt::LeftButton);
  EXPECT_EQ(Selection(), (std::vector<std::string>{"1|False", "2|False"}));
  f.DBGridBordereau->item(0, 0)->setCheckState(Qt::Checked);
  Operateur->Reponses = {mrNo, mrYes};
  QTest::mouseClick(f.XPBitBtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(Selection().size(), 2u);
  QTest::mouseClick(f.XPBitBtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages.back(), "ATTENTION, êtes-vous sûr de vouloir supprimer le(s) bordereau(x) sélectionné(s) ?");
  EXPECT_EQ(Selection(), std::vector<std::string>{"2|False"});
  EXPECT_TRUE(Lignes("SELECT LB_CODE FROM LIGNE_BORDEREAU").empty());
  EXPECT_EQ(f.DBGridBordereau->rowCount(), 1);
}

// "&Aperçu..." previews the current slip; "&Ecriture..." opens the transfer (no lettering box without invoices),
// whose OK makes the entry in the wait window and the list loses the slip.
TEST_F(GestionBordereauQt, ApercuEtTransfert) {
  Bordereaux();
  TTransfertBordereau::EcrireConcatener(true);
  TFormGestionBordereau f;
  f.Charger();
  f.show();
  std::string vu;
  test::QuandModal([&vu](QWidget* w) {
    if (auto* p = dynamic_cast<TFormPrevisuGen*>(w); p != nullptr && p->QuickRepActif() != nullptr) vu = p->QuickRepActif()->Name;
    w->close();
  });
  QTest::mouseClick(f.XPBitBtnApercu, Qt::LeftButton);
  EXPECT_EQ(vu, "QuickRepBordereauRemise");
  // The menu's "&Edition..." previews as well; its "&Transfert" refuses while no slip is selected.
  ASSERT_EQ(f.MenuPrincipal->actions(), (QList<QAction*>{f.MenuItemEdition, f.MenuItemTransfert}));
  vu.clear();
  test::QuandModal([&vu](QWidget* w) {
    if (auto* p = dynamic_cast<TFormPrevisuGen*>(w); p != nullptr && p->QuickRepActif() != nullptr) vu = p->QuickRepActif()->Name;
    w->close();
  });
  QTest::mouseClick(f.MenuPrincipal, Qt::LeftButton, {}, f.MenuPrincipal->actionGeometry(f.MenuItemEdition).center());
  EXPECT_EQ(vu, "QuickRepBordereauRemise");
  QTest::mouseClick(f.MenuPrincipal, Qt::LeftButton, {}, f.MenuPrincipal->actionGeometry(f.MenuItemTransfert).center());
  EXPECT_EQ(Operateur->Messages.back(), "Il n'y a aucun bordereau sélectionné.");
  Sql("UPDATE BORDEREAU SET BOR_SELECT = TRUE WHERE BOR_CODE = 1");
  std::vector<std::string> attentes;
  TAttente::DefinirFabrique(test::NoterTextesAttente(attentes));
  bool lettrageVisible = true, concatene = false;
  test::QuandModal([&](QWidget* w) {
    auto* t = qobject_cast<TFormTransfertBordereau*>(w);
    ASSERT_NE(t, nullptr);
    lettrageVisible = !t->CheckBoxLettrage->isHidden();
    concatene = t->CheckBoxConcatener->isChecked();
    t->CheckBoxConcatener->setChecked(false);
    QTest::mouseClick(t->BitBtnOK, Qt::LeftButton);
  });
  QTest::mouseClick(f.XPBitBtnEcriture, Qt::LeftButton);
  TAttente::DefinirFabrique(nullptr);
  EXPECT_EQ(attentes, std::vector<std::string>{"Patientez / Traitement en cours..."});
  EXPECT_FALSE(lettrageVisible);
  EXPECT_TRUE(concatene);
  EXPECT_EQ(Lignes("SELECT LE_LIB, LE_DEB_ORG, LE_CRE_ORG FROM LIGNE_ECRITURE ORDER BY LE_ORDRE"),
            (std::vector<std::string>{"Dupont - BNP|0|100", "Dupont - BNP|0|500", "Bd rem chèques|600|0"}));
  ASSERT_EQ(f.DBGridBordereau->rowCount(), 1);
  EXPECT_EQ(f.DBGridBordereau->item(0, 1)->text().toStdString(), "2");
  EXPECT_FALSE(TTransfertBordereau::LireConcatener());
}

// "&Création..." refuses a journal that is not a treasury one, makes the cash slip on the bank journal and goes
// on to its keying: a line added, a bad account refused, the line chosen and rewritten, the header written on OK.
TEST_F(GestionBordereauQt, CreationEtSaisie) {
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_CF0) VALUES ('VT', 'Ventes', 1, '')");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  TFormGestionBordereau f;
  f.show();
  ASSERT_TRUE(f.XPBitBtnCreation->isEnabled());
  EXPECT_FALSE(f.XPBitBtnModifier->isEnabled());
  bool creee = false, saisie = false;
  std::vector<std::string> totaux;
  test::QuandModalDe<TFormCreationBordereau>([&](TFormCreationBordereau& c) {
    QTest::keyClicks(c.EditJournal, "vt");
    EXPECT_EQ(c.EditJournal->text().toStdString(), "VT");
    c.RadioButtonEspece->setChecked(true);
    test::QuandModalDe<TFormSaisieBordereau>([&](TFormSaisieBordereau& s) {
      saisie = true;
      EXPECT_EQ(s.LabelJournal->text().toStdString(), "BQ Banque");
      s.MaskEditDate->setText("05/03/2024");
      s.EditPiece->setText("RC9");
      const auto ligne = [&s](const char* Compte, const char* Montant) {
        for (auto [e, t] : {std::pair{s.EditCompte, Compte}, std::pair{s.EditTireur, "Dupont"}, std::pair{s.EditPayeur, "BNP"},
                            std::pair{s.EditPieceLigne, "CH1"}, std::pair{s.EditMontant, Montant}}) {
          e->clear();
          QTest::keyClicks(e, QString::fromUtf8(t));
        }
        QTest::mouseClick(s.BitBtnModifLigne, Qt::LeftButton);
      };
      ligne("411001", "1 234,50");
      totaux.push_back(s.LabelTotal->text().toStdString());
      ligne("999", "5");
      EXPECT_EQ(s.GrilleLignes->rowCount(), 1);
      s.GrilleLignes->selectRow(0);
      EXPECT_EQ(s.EditCompte->text().toStdString(), "411001");
      s.EditMontant->setText("100");
      QTest::mouseClick(s.BitBtnModifLigne, Qt::LeftButton);
      EXPECT_EQ(s.GrilleLignes->rowCount(), 1);
      totaux.push_back(s.LabelTotal->text().toStdString());
      QTest::mouseClick(s.BitBtnOK, Qt::LeftButton);
    });
    QTest::mouseClick(c.BitBtnOK, Qt::LeftButton);
    EXPECT_TRUE(c.isVisible());
    c.EditJournal->setText("BQ");
    creee = true;
    QTest::mouseClick(c.BitBtnOK, Qt::LeftButton);
  });
  QTest::mouseClick(f.XPBitBtnCreation, Qt::LeftButton);
  ASSERT_TRUE(creee);
  ASSERT_TRUE(saisie);
  EXPECT_EQ(totaux, (std::vector<std::string>{"1 234,50", "100,00"}));
  EXPECT_EQ(Operateur->Messages, (std::vector<std::string>{"Le journal doit-être un journal de trésorerie !", "Le compte 999 est inexistant !"}));
  EXPECT_EQ(Lignes("SELECT BOR_TYPE, JNL_CODE, BOR_PIECE, BOR_DATE FROM BORDEREAU"), std::vector<std::string>{"E|BQ|RC9|05/03/2024"});
  EXPECT_EQ(Lignes("SELECT CPT_CODE, LB_TIREUR, LB_PAYEUR, LB_PIECE, LB_MONTANT FROM LIGNE_BORDEREAU"),
            std::vector<std::string>{"411001|Dupont|BNP|CH1|100"});
  ASSERT_EQ(f.DBGridBordereau->rowCount(), 1);
  EXPECT_EQ(f.DBGridBordereau->item(0, 5)->text().toStdString(), "100,00");
  EXPECT_TRUE(f.XPBitBtnModifier->isEnabled());
}

// The chart and the invoice selection of the keying window, doubles noting what they were asked.
class TFenetresBordereau : public TFenetresSaisieAbsentes {
public:
  bool Disponible(TFenetre Fenetre) const override { return Fenetre == fsChoixCompte || Fenetre == fsTVAEncaissement; }
  bool ChoisirCompte(const std::string& Debut, const std::string& Fin, std::string& Compte) override {
    Demandes.push_back("plan " + Debut + Fin + Compte);
    Compte = "411002";
    return true;
  }
  bool SelectionnerFacturesReglement(IGenererEcriture* GenEcr, int32_t NumLgn, const TLigneReglementTVAEncais& Ligne,
                                     TTypeTVAEncaissDecaiss Type, TReglementTVAEncais& Resultat) override {
    EXPECT_EQ(GenEcr, nullptr);
    EXPECT_EQ(NumLgn, -1);
    EXPECT_EQ(Type, TTypeTVAEncaissDecaiss::tedEncaissement);
    Demandes.push_back("factures " + Ligne.CptCode + " " + FloatToStrFixe(Ligne.Solde.EnDouble(), 2) + " " + DateToStr(Ligne.DateEcr));
    Resultat.Factures = {501, 502};
    return true;
  }
  std::vector<std::string> Demandes;
};

class SaisieBordereauQt : public GestionBordereauQt {
protected:
  SaisieBordereauQt() {
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('411002', 'Martin', FALSE)");
    Sql("INSERT INTO BALANCE (CPT_CODE, BAL_DEB_N, BAL_CRE_N, BAL_DEB_NP1, BAL_CRE_NP1) VALUES ('411001', 300, 50, 20, 0)");
    Sql("INSERT INTO BALANCE (CPT_CODE, BAL_DEB_N, BAL_CRE_N, BAL_DEB_NP1, BAL_CRE_NP1) VALUES ('411002', 0, 80, 0, 0)");
    Sql("INSERT INTO BORDEREAU (BOR_CODE, BOR_TYPE, BOR_MON, BOR_PIECE, BOR_DATE, JNL_CODE, BOR_SELECT) VALUES (1, 'C', 'E', 'RC1', "
        "DATESERIAL(2024, 3, 5), 'BQ', FALSE)");
    KELBdd::RafraichirTables({Compta().TableCOMPTE()});
  }
  ~SaisieBordereauQt() override { DefinirFenetresSaisie(nullptr); }
  static std::vector<std::string> LignesStockees() {
    return Lignes("SELECT CPT_CODE, LB_MONTANT, LB_LE_CODE FROM LIGNE_BORDEREAU ORDER BY LB_CODE");
  }
  static std::string Texte(const QLabel* l) { return l->text().toStdString(); }
};

// Without the chart and the invoice selection installed their buttons are not offered, and F3 chooses nothing;
// the typed account still shows its heading and its balances, F8 recalls them, an unknown account clears them.
TEST_F(SaisieBordereauQt, SoldeEtIntituleSansFenetres) {
  TFormSaisieBordereau s;
  s.SetBordereau(1, "BQ", "Banque");
  s.show();
  EXPECT_FALSE(s.BitBtnPlanComptable->isVisibleTo(&s));
  EXPECT_FALSE(s.BitBtnFactures->isVisibleTo(&s));
  EXPECT_TRUE(s.BitBtnRechSomme->isVisibleTo(&s));
  s.EditCompte->setFocus();
  QTest::keyClicks(s.EditCompte, "411001");
  EXPECT_EQ(Texte(s.LabelCompteLib), "Dupont");
  EXPECT_EQ(Texte(s.LabelSoldeN), "250,00");
  EXPECT_EQ(Texte(s.LabelSoldeNP1), "20,00");
  QTest::keyClick(s.EditCompte, Qt::Key_F3);
  EXPECT_EQ(s.EditCompte->text().toStdString(), "411001");
  QTest::keyClick(s.EditMontant, Qt::Key_F8);
  EXPECT_EQ(s.EditMontant->text().toStdString(), "270,00");
  // A credit balance is recalled without its sign.
  s.EditCompte->setText("411002");
  EXPECT_EQ(Texte(s.LabelSoldeN), "-80,00");
  QTest::keyClick(s.EditMontant, Qt::Key_F8);
  EXPECT_EQ(s.EditMontant->text().toStdString(), "80,00");
  s.EditCompte->setText("999");
  EXPECT_EQ(Texte(s.LabelCompteLib), "");
  EXPECT_EQ(Texte(s.LabelSoldeN), "");
  QTest::keyClick(s.EditMontant, Qt::Key_F8);
  EXPECT_EQ(s.EditMontant->text().toStdString(), "80,00");
  // Ctrl+F3 without the window leaves the line without invoices.
  s.EditCompte->setText("411002");
  QTest::keyClick(s.EditCompte, Qt::Key_F3, Qt::ControlModifier);
  QTest::mouseClick(s.BitBtnModifLigne, Qt::LeftButton);
  EXPECT_EQ(LignesStockees(), std::vector<std::string>{"411002|80|"});
}

// F3 and "Plan &comptable" take the chart's account from the typed one; Ctrl+F3 and "..." ask the invoices of a
// receipt (a credit: its balance negative) at the slip's date, and the line keeps them; invoices chosen on one
// account are not given to a line whose account was changed afterwards; a line chosen again keeps its own.
TEST_F(SaisieBordereauQt, CompteEtFacturesAuClavier) {
  auto fenetres = std::make_shared<TFenetresBordereau>();
  DefinirFenetresSaisie(fenetres);
  TFormSaisieBordereau s;
  s.SetBordereau(1, "BQ", "Banque");
  s.show();
  ASSERT_TRUE(s.BitBtnPlanComptable->isVisibleTo(&s));
  ASSERT_TRUE(s.BitBtnFactures->isVisibleTo(&s));
  s.EditCompte->setFocus();
  QTest::keyClicks(s.EditCompte, "41");
  QTest::keyClick(s.EditCompte, Qt::Key_F3);
  EXPECT_EQ(s.EditCompte->text().toStdString(), "411002");
  EXPECT_EQ(Texte(s.LabelCompteLib), "Martin");
  EXPECT_EQ(s.focusWidget(), s.EditTireur);
  s.EditCompte->setText("411001");
  QTest::mouseClick(s.BitBtnPlanComptable, Qt::LeftButton);
  EXPECT_EQ(s.EditCompte->text().toStdString(), "411002");
  s.EditCompte->setText("411001");
  s.EditMontant->setText("150");
  QTest::keyClick(s.EditMontant, Qt::Key_F3, Qt::ControlModifier);
  EXPECT_EQ(s.Factures(), "501;502");
  QTest::mouseClick(s.BitBtnModifLigne, Qt::LeftButton);
  EXPECT_EQ(s.Factures(), "");
  // Chosen, then the account changed: the line goes without them.
  s.EditCompte->setText("411001");
  s.EditMontant->setText("20");
  QTest::mouseClick(s.BitBtnFactures, Qt::LeftButton);
  s.EditCompte->setText("411002");
  QTest::mouseClick(s.BitBtnModifLigne, Qt::LeftButton);
  EXPECT_EQ(LignesStockees(), (std::vector<std::string>{"411001|150|501;502", "411002|20|"}));
  // The first line chosen and rewritten keeps its invoices.
  s.GrilleLignes->selectRow(0);
  s.EditMontant->setText("140");
  QTest::mouseClick(s.BitBtnModifLigne, Qt::LeftButton);
  EXPECT_EQ(LignesStockees(), (std::vector<std::string>{"411001|140|501;502", "411002|20|"}));
  EXPECT_EQ(fenetres->Demandes, (std::vector<std::string>{"plan 41", "plan 411001", "factures 411001 -150,00 05/03/2024",
                                                           "factures 411001 -20,00 05/03/2024"}));
}

// "&Rech. somme": the account and the amount, without its sign, of the line chosen among the results.
TEST_F(SaisieBordereauQt, RechercheSommeDonneCompteEtMontant) {
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_CF0) VALUES ('VT', 'Ventes', 2, '')");
  Sql("INSERT INTO ECRITURE (ECR_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON, JNL_CODE, ECR_EIC) VALUES (7, 2024, 2, 'E', 'VT', 0)");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_PIECE, LE_LIB, LE_DEB_PIV, LE_CRE_PIV, LE_DEB_ORG, "
      "LE_CRE_ORG) VALUES (70, 7, 0, 10, '411002', 'F1', 'Facture', 123.40, 0, 123.40, 0)");
  TFormSaisieBordereau s;
  s.SetBordereau(1, "BQ", "Banque");
  s.show();
  bool vu = false;
  test::QuandModalDe<TFormSelectionSomme>([&](TFormSelectionSomme& c) {
    test::QuandModalDe<TFormRechercheSomme>([&](TFormRechercheSomme& r) {
      vu = r.GrilleResultat->rowCount() == 1;
      r.GrilleResultat->setCurrentCell(0, 0);
      r.GrilleResultat->setFocus();
      QTest::keyClick(r.GrilleResultat, Qt::Key_Return);
    });
    c.EditSomme->setFocus();
    c.EditSomme->selectAll();
    QTest::keyClicks(c.EditSomme, "123,40");
    c.BtnOK->click();
  });
  QTest::mouseClick(s.BitBtnRechSomme, Qt::LeftButton);
  ASSERT_TRUE(vu);
  EXPECT_EQ(s.EditCompte->text().toStdString(), "411002");
  EXPECT_EQ(s.EditMontant->text().toStdString(), "123,40");
  EXPECT_TRUE(s.BitBtnRechSomme->isEnabled());
}

}  // namespace
}  // namespace kel
