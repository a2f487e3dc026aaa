// The stock detail window on a real dossier: a hand line typed with 3 at 12.5 valued 37.5, stored at closing with
// the account's amount and detail flag; a negative final stock warned of and stored; the navigator storing the
// account it leaves; the comment of the side kept; the account's document; the column widths kept per user.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>
#include <tuple>

#include "accounting/qt/F_Compte.h"
#include "data/KELBdd.h"
#include "dossier/DroitsCollaborateur.h"
#include "entries/assistants/RapprochementAssistant.h"
#include "ui/KELModal.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/tests/OutilsQt.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "platformlink/U_AjoutDocumentGED.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "yearend/stocks/qt/F_ASDetailStocks.h"
#include "yearend/stocks/qt/F_CRCommentaire.h"

namespace kel {
namespace {

class DetailStocks : public TDossierOuvertMagasinTest {
protected:
  DetailStocks() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Messages = test::RepondreAuxQuestions(mrYes);
    for (const char* t : {"STOCK_SAISIE", "STOCK_DETAIL", "STOCK_CONFIG"}) Rev(std::string("DELETE FROM ") + t);
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    t.Post();
    DataModuleBDDCompta().MAJParametres();
    Rev("INSERT INTO STOCK_SAISIE (CPT_CODE, MT_N, SS_DETAIL_N) VALUES (\"31000000\", 5, FALSE)");
    Rev("INSERT INTO STOCK_SAISIE (CPT_CODE, MT_N, SS_DETAIL_N) VALUES (\"32000000\", 9, FALSE)");
  }
  void TearDown() override { KelMessageDlg::DefinirDialogue(nullptr); }
  static void Rev(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_REVISION", Requete); }
  static std::vector<std::string> Saisies() {
    return LignesRequete("SELECT CPT_CODE, MT_N, SS_DETAIL_N FROM STOCK_SAISIE ORDER BY CPT_CODE", "DB_D_REVISION");
  }
  std::shared_ptr<test::TDialogueReponses> Messages;
};

TEST_P(DetailStocks, LignesALaMain) {
  if (!Ouvert()) GTEST_SKIP();
  TFormASDetailStocks f;
  f.ChargerCompte("31000000");
  f.show();
  EXPECT_EQ(f.windowTitle().toStdString(), "Saisie des stocks au 31/12/2024");
  QTest::mouseClick(f.BtnEdition, Qt::LeftButton);
  EXPECT_EQ(Messages->Messages.back(), "Aucune donnée à éditer !");
  QTest::mouseClick(f.BtnAjout, Qt::LeftButton);
  ASSERT_EQ(f.Grille->rowCount(), 1);
  f.Grille->item(0, TFormASDetailStocks::colDate)->setText("15/06/2024");
  f.Grille->item(0, TFormASDetailStocks::colLib)->setText("Vis");
  f.Grille->item(0, TFormASDetailStocks::colQte1Rest)->setText("3");
  f.Grille->item(0, TFormASDetailStocks::colPu1Stock)->setText("12,5");
  EXPECT_EQ(f.Grille->item(0, TFormASDetailStocks::colMtStock)->text().toStdString(), "37,50");
  EXPECT_EQ(f.LabelStockFinal->text().toStdString(), "37,50");

  // The next account: this one stored first.
  QTest::mouseClick(f.BtnSuivant, Qt::LeftButton);
  EXPECT_EQ(f.DerNumCompte, "32000000");
  EXPECT_EQ(Saisies(), (std::vector<std::string>{"31000000|37,5|True", "32000000|9|False"}));
  EXPECT_EQ(LignesRequete("SELECT SD_LIB, SD_MT_STOCK, LE_CODE FROM STOCK_DETAIL", "DB_D_REVISION"), std::vector<std::string>{"Vis|37,5|0"});

  // A negative value: warned of, stored all the same; the account visited without line gets 0.
  QTest::mouseClick(f.BtnAjout, Qt::LeftButton);
  f.Grille->item(0, TFormASDetailStocks::colDate)->setText("01/07/2024");
  f.Grille->item(0, TFormASDetailStocks::colMtStock)->setText("-4");
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  EXPECT_EQ(Messages->Messages.back(), "Attention ! Le stock final est négatif, vérifiez les lignes de stock.");
  EXPECT_EQ(Saisies(), (std::vector<std::string>{"31000000|37,5|True", "32000000|-4|True"}));

  // A save that fails: the window says so and stays open, the lines stored before are kept.
  f.ChargerCompte("31000000");
  f.show();
  QTest::mouseClick(f.BtnAjout, Qt::LeftButton);
  f.Grille->item(1, TFormASDetailStocks::colDate)->setText("02/07/2024");
  f.Grille->item(1, TFormASDetailStocks::colMtStock)->setText("8");
  Rev("DROP TABLE STOCK_SAISIE");
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(LignesRequete("SELECT SD_LIB, SD_MT_STOCK FROM STOCK_DETAIL WHERE SD_CPT_STOCK = \"31000000\"", "DB_D_REVISION"),
            std::vector<std::string>{"Vis|37,5"});
  f.hide();
}

// The grid's keys: the space bar toggles the selection of a line from the accounting (not of a hand line) and goes
// to the next line; Ctrl+Del deletes a hand line after its question, never a line from the accounting.
TEST_P(DetailStocks, TouchesDeLaGrille) {
  if (!Ouvert()) GTEST_SKIP();
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"AC\", \"Achats\", 1)");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (50, \"AC\", 2024, 5, \"\")");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_LIB, LE_DEB_ORG, LE_CRE_ORG, "
                                     "LE_DEB_PIV, LE_CRE_PIV) VALUES (501, 50, 1, 3, \"60700000\", \"Achat\", 40, 0, 40, 0)");
  Rev("INSERT INTO STOCK_DETAIL (SD_CPT_STOCK, LE_CODE, CPT_CODE, SD_DATE, SD_LIB, SD_MT, SD_MT_STOCK, SD_NP1) VALUES (\"31000000\", 501, "
      "\"60700000\", DATESERIAL(2024, 5, 3), \"Achat\", 40, 30, FALSE)");
  TFormASDetailStocks f;
  f.ChargerCompte("31000000");
  f.show();
  ASSERT_EQ(f.Grille->rowCount(), 1);
  ASSERT_TRUE(f.Lignes().at(0).Selection);
  QTest::mouseClick(f.BtnAjout, Qt::LeftButton);
  ASSERT_EQ(f.Grille->rowCount(), 2);
  f.Grille->item(1, TFormASDetailStocks::colDate)->setText("15/06/2024");
  f.Grille->item(1, TFormASDetailStocks::colMtStock)->setText("8");
  const auto ligneAchat = [&f] {
    for (int r = 0; r < f.Grille->rowCount(); ++r)
      if (f.Grille->item(r, TFormASDetailStocks::colLib)->text() == "Achat") return r;
    return -1;
  };
  const int achat = ligneAchat();
  ASSERT_GE(achat, 0);
  ASSERT_TRUE(test::DonnerFocus(f.Grille));
  f.Grille->setCurrentCell(achat, TFormASDetailStocks::colQte1Rest);
  QTest::keyClick(f.Grille, Qt::Key_Space);
  EXPECT_FALSE(f.Lignes().at(0).Selection);
  EXPECT_EQ(f.Grille->currentRow(), achat + 1 < f.Grille->rowCount() ? achat + 1 : achat);
  f.Grille->setCurrentCell(ligneAchat(), TFormASDetailStocks::colQte1Rest);
  QTest::keyClick(f.Grille, Qt::Key_Space);
  EXPECT_TRUE(f.Lignes().at(0).Selection);
  // Ctrl+Del on the line from the accounting does nothing; on the hand line it asks, then deletes.
  Messages->Messages.clear();
  f.Grille->setCurrentCell(ligneAchat(), TFormASDetailStocks::colDate);
  QTest::keyClick(f.Grille, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_TRUE(Messages->Messages.empty());
  EXPECT_EQ(f.Grille->rowCount(), 2);
  f.Grille->setCurrentCell(ligneAchat() == 0 ? 1 : 0, TFormASDetailStocks::colDate);
  QTest::keyClick(f.Grille, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(Messages->Messages, std::vector<std::string>{"Etes-vous sûr de vouloir supprimer la ligne ?"});
  EXPECT_EQ(f.Grille->rowCount(), 1);
  f.hide();
}

// The navigator's first and last accounts, the legend, and the units shown only for an account that carries
// quantities.
TEST_P(DetailStocks, NavigateurLegendeEtUnites) {
  if (!Ouvert()) GTEST_SKIP();
  Rev("INSERT INTO STOCK_SAISIE (CPT_CODE, MT_N, SS_DETAIL_N) VALUES (\"33000000\", 1, FALSE)");
  TFormASDetailStocks f;
  f.ChargerCompte("32000000");
  f.show();
  EXPECT_EQ(f.LegendeEcritures->text().toStdString(), "Ecritures");
  EXPECT_EQ(f.LegendeManuelles->text().toStdString(), "Manu.");
  EXPECT_TRUE(f.LabelUnite1->isHidden());
  QTest::mouseClick(f.BtnDernier, Qt::LeftButton);
  EXPECT_EQ(f.DerNumCompte, "33000000");
  QTest::mouseClick(f.BtnPremier, Qt::LeftButton);
  EXPECT_EQ(f.DerNumCompte, "31000000");
}

TEST_P(DetailStocks, Commentaire) {
  if (!Ouvert()) GTEST_SKIP();
  TFormASDetailStocks f;
  f.ChargerCompte("31000000");
  f.show();
  QTimer::singleShot(0, &f, [&f] {
    auto* c = f.findChild<TFormCRCommentaire*>();
    if (c == nullptr) return;
    QTest::keyClicks(c->MemoCommentaire, "Inventaire du 31");
    QTest::mouseClick(c->BtnValider, Qt::LeftButton);
  });
  QTest::mouseClick(f.BtnCommentaire, Qt::LeftButton);
  EXPECT_EQ(LignesRequete("SELECT SS_COMMENTAIRE_N FROM STOCK_SAISIE WHERE CPT_CODE = \"31000000\"", "DB_D_REVISION"),
            std::vector<std::string>{"Inventaire du 31"});
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
}

// "&Chercher..." shows the stock account chosen, the one left stored; "&Notes..." opens the notes of the account
// shown on the exercise; "&Plan compt." opens the chart, which closed on no line leaves the account shown.
TEST_P(DetailStocks, ChercherNotesEtPlanComptable) {
  if (!Ouvert()) GTEST_SKIP();
  struct TNotes : IOuvrirNoteCompte {
    std::vector<std::string> Vues;
    void OuvrirNoteCompte(const std::string& Compte) override { Vues.push_back(Compte); }
    void OuvrirNoteCompteExercice(const std::string& Compte, int Exercice) override {
      Vues.push_back(Compte + "|" + std::to_string(Exercice));
    }
  };
  auto notes = std::make_shared<TNotes>();
  DefinirOuvrirNoteCompte(notes);
  InstallerExecuteurModalQt();
  TFormASDetailStocks f;
  f.ChargerCompte("31000000");
  f.show();
  int comptes = 0;
  test::QuandModalDe<TFormChoixEnreg>([&comptes](TFormChoixEnreg& c) {
    comptes = c.DataSetGrille()->RecordCount();
    EXPECT_TRUE(c.DataSetGrille()->Locate("CPT_CODE", {Variant(std::string("32000000"))}, {}));
    QTest::mouseClick(c.BitBtnOK, Qt::LeftButton);
  });
  QTest::mouseClick(f.BtnChercher, Qt::LeftButton);
  EXPECT_EQ(comptes, 2);
  EXPECT_EQ(f.DerNumCompte, "32000000");
  EXPECT_EQ(f.LabelCompte->text().left(8), "32000000");
  // The account left had no line: the amount typed for it in the stocks window stays.
  EXPECT_EQ(Saisies(), (std::vector<std::string>{"31000000|5|False", "32000000|9|False"}));
  QTest::mouseClick(f.BtnNotes, Qt::LeftButton);
  EXPECT_EQ(notes->Vues, std::vector<std::string>{"32000000|0"});
  DefinirOuvrirNoteCompte(nullptr);

  KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM FONCTION WHERE FONC_CODE = 'CPLC'");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO FONCTION (FONC_CODE) VALUES ('CPLC')");
  ChargerSecuritesEnMemoire();
  bool plan = false;
  test::QuandModalDe<TFormCompte>([&plan](TFormCompte& c) {
    plan = true;
    c.accept();
  });
  QTest::mouseClick(f.BtnPlanCompt, Qt::LeftButton);
  EXPECT_TRUE(plan);
  EXPECT_EQ(f.DerNumCompte, "32000000");
  LibererFormCompte();
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  KELModal::DefinirExecuteur(nullptr);
}

// The account's document: the store's criteria of the account before its menu shows; a document linked stored in
// SS_DAA_ID at once, a negative id changing nothing; the link taken away after "Etes-vous sûr ?" (kept on No);
// "Ouvrir KEL GED" opens the stocks' plan folder.
TEST_P(DetailStocks, DocumentDuCompte) {
  if (!Ouvert()) GTEST_SKIP();
  TServicesDocumentsGED ged;
  ged.Autorisee = [] { return true; };
  std::vector<int32_t> dossiers;
  ged.OuvrirDossier = [&dossiers](int32_t Id) { dossiers.push_back(Id); };
  DefinirServicesDocumentsGED(ged);
  struct TRetour {
    ~TRetour() {
      DefinirServicesDocumentsGED({});
      KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM PLAN_CLASSEMENT WHERE FONC_CODE = 'RSTK'");
    }
  } retour;
  KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM PLAN_CLASSEMENT WHERE FONC_CODE = 'RSTK'");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO PLAN_CLASSEMENT (FONC_CODE, ARBOGED_CH, ARBOGED_ID, PC_MODE_AUTO) VALUES ('RSTK', "
                                     "'Racine', 45, FALSE)");
  const auto lien = [] { return LignesRequete("SELECT CPT_CODE, SS_DAA_ID FROM STOCK_SAISIE ORDER BY CPT_CODE", "DB_D_REVISION"); };
  TFormASDetailStocks f;
  f.ChargerCompte("32000000");
  f.show();
  ASSERT_TRUE(f.BoutonGED->isVisible());
  std::vector<std::string> menu;
  for (QAction* a : f.MenuGED->actions()) menu.push_back(a->text().toStdString());
  EXPECT_EQ(menu, (std::vector<std::string>{"Ouvrir le document", "Lier un document...", "Supprimer le lien avec le document", "Ouvrir KEL GED"}));
  f.PreparerMenuGED();
  EXPECT_EQ(f.BoutonGED->Criteres, "Appli=Comptabilité;Origine=DAZ-STOCKS;Valeur=32000000");
  EXPECT_FALSE(f.MenuItemOuvrirDoc->isEnabled());
  EXPECT_TRUE(f.MenuItemLierDoc->isEnabled());
  f.BoutonGED->SurApresLierDoc(-1);
  f.BoutonGED->SurApresLierDoc(12);
  EXPECT_EQ(lien(), (std::vector<std::string>{"31000000|", "32000000|12"}));
  f.PreparerMenuGED();
  EXPECT_EQ(f.BoutonGED->DaaId(), 12);
  EXPECT_TRUE(f.MenuItemOuvrirDoc->isEnabled());
  EXPECT_TRUE(f.MenuItemSupprimerLien->isEnabled());
  Messages->Reponse = mrNo;
  f.MenuItemSupprimerLien->trigger();
  EXPECT_EQ(Messages->Messages.back(), "Etes-vous sûr ?");
  EXPECT_EQ(lien(), (std::vector<std::string>{"31000000|", "32000000|12"}));
  Messages->Reponse = mrYes;
  f.MenuItemSupprimerLien->trigger();
  EXPECT_EQ(lien(), (std::vector<std::string>{"31000000|", "32000000|-1"}));
  EXPECT_EQ(f.BoutonGED->DaaId(), -1);
  f.MenuItemOuvrirGED->trigger();
  EXPECT_EQ(dossiers, std::vector<int32_t>{45});
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
}

// The fourteen column widths: the defaults for a user without them, those left at closing written for the user
// and given back at the next showing; a width missing or unreadable takes its default.
TEST_P(DetailStocks, LargeursDesColonnesParUtilisateur) {
  if (!Ouvert()) GTEST_SKIP();
  const std::string cle = "Software\\VELTA-ROMIS\\DAZ Détail des stocks";
  TStockRegistre::SupprimerCle(HKEY_CURRENT_USER, cle);
  struct TRetour {
    std::string Cle;
    ~TRetour() { TStockRegistre::SupprimerCle(HKEY_CURRENT_USER, Cle); }
  } retour{cle};
  const std::vector<int> defauts{82, 64, 100, 120, 78, 75, 75, 75, 75, 80, 50, 80, 50, 78};
  const auto largeurs = [](const TFormASDetailStocks& F) {
    std::vector<int> l;
    for (int c = 0; c < TFormASDetailStocks::colSelection; ++c) l.push_back(F.Grille->columnWidth(c));
    return l;
  };
  {
    TFormASDetailStocks f;
    f.ChargerCompte("31000000");
    f.show();
    EXPECT_EQ(largeurs(f), defauts);
    f.Grille->setColumnWidth(TFormASDetailStocks::colLib, 210);
    f.Grille->setColumnWidth(TFormASDetailStocks::colMtStock, 95);
    QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  }
  std::vector<TValeurRegistre> valeurs;
  ASSERT_TRUE(TStockRegistre::LireCle(HKEY_CURRENT_USER, cle, valeurs));
  std::vector<std::string> ecrites;
  for (const TValeurRegistre& v : valeurs) ecrites.push_back(v.Nom + "=" + std::to_string(v.Valeur));
  EXPECT_EQ(ecrites, (std::vector<std::string>{"COL_CPT_CODE=82", "COL_DATE=64", "COL_PIECE=100", "COL_LIB=210", "COL_MT=78", "COL_QTE1=75",
                                               "COL_QTE1_PU=75", "COL_QTE2=75", "COL_QTE2_PU=75", "COL_QTE1_REST=80", "COL_QTE1_PU_STOCK=50",
                                               "COL_QTE2_REST=80", "COL_QTE2_PU_STOCK=50", "COL_MT_STOCK=95"}));
  TStockRegistre::SupprimerValeur(HKEY_CURRENT_USER, cle, "COL_DATE");
  TValeurRegistre illisible;
  illisible.Nom = "COL_PIECE";
  illisible.Texte = "large";
  TStockRegistre::EcrireValeurs(HKEY_CURRENT_USER, cle, {illisible});
  TFormASDetailStocks f;
  f.ChargerCompte("31000000");
  f.show();
  std::vector<int> attendues = defauts;
  attendues[TFormASDetailStocks::colLib] = 210;
  attendues[TFormASDetailStocks::colMtStock] = 95;
  EXPECT_EQ(largeurs(f), attendues);
  f.hide();
}

// Enter by the keyboard alone: on a hand line from "Date" to "Pièce" and "Libellé", from there to the first
// remaining quantity, then column by column to "Montant stock", where it stays with the value read; on a line from
// the accounting any of the first nine columns goes to the first remaining quantity.
TEST_P(DetailStocks, EntreeDeColonneEnColonne) {
  if (!Ouvert()) GTEST_SKIP();
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"AC\", \"Achats\", 1)");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (50, \"AC\", 2024, 5, \"\")");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_LIB, LE_DEB_ORG, LE_CRE_ORG, "
                                     "LE_DEB_PIV, LE_CRE_PIV) VALUES (501, 50, 1, 3, \"60700000\", \"Achat\", 40, 0, 40, 0)");
  Rev("INSERT INTO STOCK_DETAIL (SD_CPT_STOCK, LE_CODE, CPT_CODE, SD_DATE, SD_LIB, SD_MT, SD_MT_STOCK, SD_NP1) VALUES (\"31000000\", 501, "
      "\"60700000\", DATESERIAL(2024, 5, 3), \"Achat\", 40, 30, FALSE)");
  TFormASDetailStocks f;
  f.ChargerCompte("31000000");
  f.show();
  ASSERT_TRUE(test::DonnerFocus(f.Grille));
  QTest::mouseClick(f.BtnAjout, Qt::LeftButton);
  ASSERT_EQ(f.Grille->rowCount(), 2);
  ASSERT_TRUE(test::DonnerFocus(f.Grille));
  const auto entree = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); };
  const auto taper = [&entree](const char* Texte) {
    // The first key opens the cell's editor, which takes the others.
    for (const char* c = Texte; *c != 0; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
    entree();
  };
  EXPECT_EQ(f.Grille->currentColumn(), TFormASDetailStocks::colDate);
  taper("15/06/2024");
  EXPECT_EQ(f.Grille->currentColumn(), TFormASDetailStocks::colPiece);
  entree();
  EXPECT_EQ(f.Grille->currentColumn(), TFormASDetailStocks::colLib);
  taper("Vis");
  EXPECT_EQ(f.Grille->currentColumn(), TFormASDetailStocks::colQte1Rest);
  taper("3");
  EXPECT_EQ(f.Grille->currentColumn(), TFormASDetailStocks::colPu1Stock);
  taper("12.5");
  for (int c : {TFormASDetailStocks::colQte2Rest, TFormASDetailStocks::colPu2Stock, TFormASDetailStocks::colMtStock}) {
    EXPECT_EQ(f.Grille->currentColumn(), c);
    entree();
  }
  EXPECT_EQ(f.Grille->currentColumn(), TFormASDetailStocks::colMtStock);
  EXPECT_EQ(f.Grille->currentRow(), 1);
  const TLigneDetailStock& main = f.Lignes().at(1);
  EXPECT_EQ(main.Lib, "Vis");
  EXPECT_EQ(main.Date, EncodeDate(2024, 6, 15));
  EXPECT_DOUBLE_EQ(main.MtStock, 37.5);
  EXPECT_EQ(f.LabelStockFinal->text().toStdString(), "67,50");
  // A purchase column of the hand line, then the columns of the line from the accounting.
  f.Grille->setCurrentCell(1, TFormASDetailStocks::colMt);
  entree();
  EXPECT_EQ(f.Grille->currentColumn(), TFormASDetailStocks::colQte1Rest);
  for (int c : {TFormASDetailStocks::colCompte, TFormASDetailStocks::colPiece, TFormASDetailStocks::colPu2}) {
    f.Grille->setCurrentCell(0, c);
    entree();
    EXPECT_EQ(f.Grille->currentColumn(), TFormASDetailStocks::colQte1Rest) << c;
  }
  f.hide();
}

// A click on a data column's title sorts the lines on it and marks that title alone, bold with " >"; the lines come
// sorted on the date.
TEST_P(DetailStocks, TriParLeTitreDeColonne) {
  if (!Ouvert()) GTEST_SKIP();
  TFormASDetailStocks f;
  f.ChargerCompte("31000000");
  f.show();
  for (auto [date, lib, mt] : {std::tuple{"01/06/2024", "Clous", "9"}, std::tuple{"15/06/2024", "Agrafes", "5"}, std::tuple{"10/06/2024", "Boulons", "20"}}) {
    QTest::mouseClick(f.BtnAjout, Qt::LeftButton);
    const int r = f.Grille->rowCount() - 1;
    f.Grille->item(r, TFormASDetailStocks::colDate)->setText(date);
    f.Grille->item(r, TFormASDetailStocks::colLib)->setText(lib);
    f.Grille->item(r, TFormASDetailStocks::colMtStock)->setText(mt);
  }
  const auto libelles = [&f] {
    std::vector<std::string> l;
    for (int r = 0; r < f.Grille->rowCount(); ++r) l.push_back(f.Grille->item(r, TFormASDetailStocks::colLib)->text().toStdString());
    return l;
  };
  const auto titre = [&f](int C) {
    const QTableWidgetItem* t = f.Grille->horizontalHeaderItem(C);
    return t->text().toStdString() + (t->font().bold() ? "|gras" : "");
  };
  EXPECT_EQ(titre(TFormASDetailStocks::colDate), "Date >|gras");
  QHeaderView* titres = f.Grille->horizontalHeader();
  const auto cliquer = [titres](int C) {
    QTest::mouseClick(titres->viewport(), Qt::LeftButton, {}, QPoint(titres->sectionViewportPosition(C) + titres->sectionSize(C) / 2, titres->height() / 2));
  };
  cliquer(TFormASDetailStocks::colLib);
  EXPECT_EQ(libelles(), (std::vector<std::string>{"Agrafes", "Boulons", "Clous"}));
  EXPECT_EQ(titre(TFormASDetailStocks::colLib), "Libellé >|gras");
  EXPECT_EQ(titre(TFormASDetailStocks::colDate), "Date");
  cliquer(TFormASDetailStocks::colMtStock);
  EXPECT_EQ(libelles(), (std::vector<std::string>{"Agrafes", "Clous", "Boulons"}));
  cliquer(TFormASDetailStocks::colDate);
  EXPECT_EQ(libelles(), (std::vector<std::string>{"Clous", "Boulons", "Agrafes"}));
  EXPECT_EQ(titre(TFormASDetailStocks::colMtStock), "Montant stock");
  EXPECT_EQ(titre(TFormASDetailStocks::colLib), "Libellé");
  // The selection column sorts nothing.
  cliquer(TFormASDetailStocks::colSelection);
  EXPECT_EQ(libelles(), (std::vector<std::string>{"Clous", "Boulons", "Agrafes"}));
  EXPECT_EQ(titre(TFormASDetailStocks::colDate), "Date >|gras");
  f.hide();
}

KEL_INSTANCIER_MAGASINS(DetailStocks);

}  // namespace
}  // namespace kel
