// The list of doubtful customers and the receivable of a customer, offscreen on a real dossier (exercise 2024,
// accounts of 8 characters, three customers): the list opened for an account (a supplier, a customer without third
// party, a followed one, an inactive one, one missing from the balance), its closing questions, the receivable
// opened from it and saved; the customer's grid typed with keys (the columns an entry line takes, the rate checks,
// the spread of a rate, F6, the sort, the irrecoverable selection, a supplementary line).
#include <unistd.h>

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "assets/yearend/OutilsCloture.h"
#include "accounting/qt/F_Compte.h"
#include "data/KELBdd.h"
#include "entries/assistants/RapprochementAssistant.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "ui/TAttente.h"
#include "ui/qt/ChoixEnreg.h"
#include "reports/U_MoteurImpression.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/TFormHintFenetre.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/doubtful/Creances.h"
#include "yearend/doubtful/ListeDouteux.h"
#include "yearend/doubtful/qt/F_AsListeDouteux.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "yearend/doubtful/qt/F_EditionsCreances.h"
#include "yearend/doubtful/qt/F_GestionCreancesClients.h"
#include "yearend/doubtful/qt/F_RappComptaDouteux.h"

namespace kel {
namespace {

using TGC = TFormGestionCreancesClients;

class ListeCreances : public TDossierOuvertMagasinTest {
protected:
  ListeCreances() : TDossierOuvertMagasinTest({aCompta, aORI}) {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
  }
  ~ListeCreances() override { DefinirFicheTiersDouteux({}); }
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 4)");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"VT\", \"Ventes\", 1)");
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    p.FieldByName("PAR_REV_JNL").SetAsString("OD");
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(FinExercice());
    p.Post();
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
    Sql("INSERT INTO TVA (TVA_CODE, TVA_LIB, TVA_TAUX, TVA_CPT_COLLECTEE) VALUES (\"T20\", \"Normal\", 20, \"44571200\")");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"41100000\", \"Clients\", TRUE)");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, TVA_CODE) VALUES (\"41190000\", \"Clients TVA\", TRUE, \"T20\")");
    struct TCompte {
      int Tiers;  // 0: none
      const char *Compte, *Lib, *Actif;
      bool Balance;
    };
    for (const TCompte& c : std::vector<TCompte>{{1, "41100001", "Client 1", "O", true},
                                                 {2, "41100002", "Client 2", "O", true},
                                                 {3, "41100003", "Client 3", "O", true},
                                                 {0, "41100004", "Client sans tiers au libellé de plus de trente caractères", "O", true},
                                                 {5, "41100005", "Client inactif", "N", true},
                                                 {6, "41100006", "Client hors balance", "O", false},
                                                 {9, "40100009", "Fournisseur", "O", true}}) {
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_CATEG, CPT_ACT, CPT_COMPTE_REF) VALUES (\"%s\", \"%s\", FALSE, "
                 "\"%s\", \"%s\", \"%s\")",
                 c.Compte, c.Lib, c.Tiers == 9 ? "F" : "C", c.Actif, c.Tiers == 2 ? "41190000" : "41100000"));
      if (c.Tiers != 0) Sql(Format("INSERT INTO TIERS (TIER_CODE, CPT_CODE, TIER_RS) VALUES (%d, \"%s\", \"%s\")", c.Tiers, c.Compte, c.Lib));
      if (c.Balance) Sql(Format("INSERT INTO BALANCE (CPT_CODE, BAL_REV) VALUES (\"%s\", \"N\")", c.Compte));
    }
    struct TLigne {
      int Le, Ecr, Mois;
      const char *Ref, *Compte, *Let;
      int Debit, Credit;
    };
    for (const TLigne& l : std::vector<TLigne>{{10, 1, 3, "F1", "41100001", "", 1200, 0},
                                               {11, 2, 4, "F2", "41100001", "AA", 600, 0},
                                               {12, 3, 6, "ORI_RCDO", "41100001", "", 0, 500},
                                               {14, 4, 5, "F4", "41100001", "", 240, 0},
                                               {15, 5, 8, "F5", "41100001", "", 360, 0},
                                               {20, 6, 5, "F6", "41100002", "", 1200, 0},
                                               {21, 7, 9, "F7", "41100002", "", 600, 0}}) {
      Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (%d, \"VT\", 2024, %d, \"%s\")", l.Ecr,
                 l.Mois, l.Ref));
      Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_LIB, LE_DEB_PIV, LE_CRE_PIV, LE_LET) VALUES "
                 "(%d, %d, \"%s\", 15, \"Facture %d\", %d, %d, \"%s\")",
                 l.Le, l.Ecr, l.Compte, l.Le, l.Debit, l.Credit, l.Let));
    }
    // The third customer follows the line 14 of the first's account.
    Sql("INSERT INTO CREANCE (TIER_CODE, CRE_TYPE, CRE_TYPE_NM1) VALUES (3, 0, 2)", "DB_D_REVISION");
    Sql("INSERT INTO LE_CREANCE (LE_CODE, TIER_CODE, LEC_CREANCE, LEC_MTT_HT) VALUES (14, 3, TRUE, 240)", "DB_D_REVISION");
  }
  static void Sql(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") { KELBdd::ExecuterSQL(Alias, Requete); }
  static std::vector<std::string> Liste() {
    return LignesRequete("SELECT TIER_CODE, CPT_CODE, TIER_RS FROM TMP_LISTE_CREANCE ORDER BY TIER_CODE", "DB_TEMP");
  }
  static std::vector<std::string> Lignes() {
    return LignesRequete("SELECT LE_TYPE, LE_CODE, JNL_CODE, MTT_TTC, TX_TVA, MTT_HT, LE_CREANCE, TX_PROV FROM TMP_CREANCE ORDER BY LE_TYPE, "
                         "LE_CODE",
                         "DB_TEMP");
  }
  static std::vector<std::string> Rangees(const QTableWidget& G, int Colonne) {
    std::vector<std::string> r;
    for (int i = 0; i < G.rowCount(); ++i) r.push_back(G.item(i, Colonne)->text().toStdString());
    return r;
  }
  static void ClicTitre(QTableWidget& G, int Colonne) {
    QTest::mouseClick(G.horizontalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(G.horizontalHeader()->sectionViewportPosition(Colonne) + 5, 5));
  }
  // The list as its window shows it, the window closed by "&Fermer".
  std::vector<std::string> Ouvrir(const std::string& Compte, const std::function<void(TFormAsListeDouteux&)>& Action = nullptr) {
    std::vector<std::string> vu;
    test::QuandModalDe<TFormAsListeDouteux>([&](TFormAsListeDouteux& w) {
      for (int r = 0; r < w.Grille->rowCount(); ++r)
        vu.push_back(w.Grille->item(r, 1)->text().toStdString() + "|" + w.Grille->item(r, 2)->text().toStdString() +
                     (r == w.Grille->currentRow() ? " <" : ""));
      if (Action) Action(w);
      if (w.isVisible()) QTest::mouseClick(w.BtnFermer, Qt::LeftButton);
    });
    TFormAsListeDouteux().AfficherFeuille(Compte, false);
    return vu;
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_P(ListeCreances, OuvertePourUnCompte) {
  ASSERT_TRUE(Ouvert());
  std::vector<std::string> cartes;
  DefinirFicheTiersDouteux([&cartes](int32_t NumTiers, bool Gestion, bool Ajout) {
    cartes.push_back(Format("%d %d %d", NumTiers, Gestion, Ajout));
    return std::vector<int32_t>{};
  });
  // A supplier: no question, the list as it is.
  EXPECT_EQ(Ouvrir("40100009"), std::vector<std::string>{"41100003|Client 3 <"});
  EXPECT_TRUE(Reponses->Messages.empty());
  // A customer without third party: one named by the first 30 characters of the label, its card, then listed.
  Reponses->Reponses = {mrYes};
  EXPECT_EQ(Ouvrir("41100004"), (std::vector<std::string>{"41100003|Client 3", "41100004|Client sans tiers au libellé d <"}));
  // Added, so closing offers the entry.
  EXPECT_EQ(Reponses->Messages, (std::vector<std::string>{"Voulez vous ajouter le compte 41100004 dans la liste des créances ?",
                                                          "Des modifications ont été apportées.\r\nVoulez-vous créer l'écriture ?"}));
  const std::vector<std::string> tiers = LignesRequete("SELECT TIER_CODE, TIER_RS FROM TIERS WHERE CPT_CODE = \"41100004\"", "DB_D_COMPTA");
  ASSERT_EQ(tiers.size(), 1u);
  const std::string code = tiers[0].substr(0, tiers[0].find('|'));
  EXPECT_EQ(tiers[0], code + "|Client sans tiers au libellé d");
  EXPECT_EQ(cartes, std::vector<std::string>{code + " 0 0"});
  // Followed now: positioned on it, no question.
  Reponses->Messages.clear();
  EXPECT_EQ(Ouvrir("41100004"), (std::vector<std::string>{"41100003|Client 3", "41100004|Client sans tiers au libellé d <"}));
  EXPECT_TRUE(Reponses->Messages.empty());
  // An inactive customer is never added; one missing from the balance gives its warning, the list usable.
  Reponses->Reponses = {mrYes};
  EXPECT_EQ(Ouvrir("41100005").size(), 2u);
  Reponses->Reponses = {mrYes};
  Reponses->Messages.clear();
  Ouvrir("41100006", [](TFormAsListeDouteux& w) { EXPECT_TRUE(w.BtnSaisir->isEnabled()); });
  EXPECT_EQ(Reponses->Messages, (std::vector<std::string>{"Voulez vous ajouter le compte 41100006 dans la liste des créances ?",
                                                          "Compte \"41100006\" non présent dans la balance !"}));
  EXPECT_EQ(LignesRequete("SELECT TIER_CODE FROM CREANCE ORDER BY TIER_CODE", "DB_D_REVISION"),
            (std::vector<std::string>{"3", code}));
}

TEST_P(ListeCreances, AjoutSaisieEtFermeture) {
  ASSERT_TRUE(Ouvert());
  std::vector<std::string> cartes;
  DefinirFicheTiersDouteux([&cartes](int32_t NumTiers, bool Gestion, bool Ajout) {
    cartes.push_back(Format("%d %d %d", NumTiers, Gestion, Ajout));
    return std::vector<int32_t>{};
  });
  Ouvrir("", [&](TFormAsListeDouteux& w) {
    // "&Ajouter douteux..." chooses among the active customers with a balance row not listed, by name.
    test::QuandModalDe<TFormChoixEnreg>([](TFormChoixEnreg& c) {
      EXPECT_EQ(c.DataSetGrille()->RecordCount(), 2);
      QTest::mouseClick(c.BitBtnOK, Qt::LeftButton);
    });
    QTest::mouseClick(w.BtnAjouter, Qt::LeftButton);
    EXPECT_EQ(w.TiersCourant(), 1);
    EXPECT_TRUE(w.ModificationFiche());
    // Enter in the grid opens the receivable of the current customer: a new one, "Douteuse" and "Aucune".
    test::QuandModalDe<TGC>([](TGC& g) {
      EXPECT_TRUE(g.RadioDouteuse->isChecked());
      EXPECT_TRUE(g.RadioNM1Aucune->isChecked());
      EXPECT_EQ(g.LabelCompte->text().toStdString(), "41100001");
      g.Grille->setCurrentCell(0, TGC::ColCodeTVA);
      QTest::keyClick(g.Grille, Qt::Key_Space);
      QTest::mouseClick(g.BtnFermer, Qt::LeftButton);
    });
    w.Grille->setFocus();
    QTest::keyClick(w.Grille, Qt::Key_Return);
    EXPECT_EQ(w.TiersCourant(), 1);
    EXPECT_EQ(w.Grille->item(w.Grille->currentRow(), 5)->text().toStdString(), "✓");
    // Every candidate listed: the card in creation.
    test::QuandModalDe<TFormChoixEnreg>([](TFormChoixEnreg& c) { QTest::mouseClick(c.BitBtnOK, Qt::LeftButton); });
    QTest::mouseClick(w.BtnAjouter, Qt::LeftButton);
    EXPECT_EQ(w.Grille->rowCount(), 3);
    QTest::mouseClick(w.BtnAjouter, Qt::LeftButton);
    EXPECT_EQ(cartes, std::vector<std::string>{"0 0 1"});
    // The reconciliation from the entry menu.
    bool rapprochement = false;
    test::QuandModalDe<TFormRappComptaDouteux>([&rapprochement](TFormRappComptaDouteux& r) {
      rapprochement = true;
      QTest::mouseClick(r.BtnFermer, Qt::LeftButton);
    });
    w.ActionRapprochement->trigger();
    EXPECT_TRUE(rapprochement);
    // Closing after a change: the entry offered; Cancel keeps the window, No closes it.
    Reponses->Messages.clear();
    Reponses->Reponses = {mrCancel};
    QTest::mouseClick(w.BtnFermer, Qt::LeftButton);
    EXPECT_TRUE(w.isVisible());
    Reponses->Reponses = {mrNo};
  });
  EXPECT_EQ(Reponses->Messages, (std::vector<std::string>{"Des modifications ont été apportées.\r\nVoulez-vous créer l'écriture ?",
                                                          "Des modifications ont été apportées.\r\nVoulez-vous créer l'écriture ?"}));
  EXPECT_EQ(LignesRequete("SELECT TIER_CODE, CRE_TYPE, CRE_TYPE_NM1 FROM CREANCE ORDER BY TIER_CODE", "DB_D_REVISION"),
            (std::vector<std::string>{"1|0|2", "2||2", "3|0|2"}));
  EXPECT_EQ(LignesRequete("SELECT LE_CODE, LEC_CREANCE FROM LE_CREANCE WHERE TIER_CODE = 1", "DB_D_REVISION"),
            std::vector<std::string>{"10|True"});

  // Every customer removed, an entry of the assistant in the books: its deletion offered on closing.
  Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (90, \"OD\", 2024, 12, \"ORI_RCDO\")");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) VALUES (90, 90, \"41100001\", 31, 0, 0)");
  Reponses->Messages.clear();
  Reponses->Reponses = {mrYes, mrYes, mrYes, mrNo};
  Ouvrir("", [](TFormAsListeDouteux& w) {
    while (w.Grille->rowCount() > 0) QTest::mouseClick(w.BtnSupprimer, Qt::LeftButton);
    EXPECT_FALSE(w.BtnSaisir->isEnabled());
  });
  EXPECT_EQ(Reponses->Messages.back(), "Cet assistant ne comporte plus d'élément. Voulez-vous supprimer son écriture comptable ?");
  EXPECT_TRUE(LignesRequete("SELECT TIER_CODE FROM CREANCE", "DB_D_REVISION").empty());
}

// Reviewed customers hidden while "E&viter les comptes révisés" is ticked; the name order and its search.
TEST_P(ListeCreances, FiltreTriEtRecherche) {
  ASSERT_TRUE(Ouvert());
  Sql("UPDATE BALANCE SET BAL_REV = \"O\" WHERE CPT_CODE = \"41100002\"");
  for (int t : {1, 2}) Sql(Format("INSERT INTO CREANCE (TIER_CODE, CRE_TYPE, CRE_TYPE_NM1) VALUES (%d, 0, 2)", t), "DB_D_REVISION");
  Sql("UPDATE TIERS SET TIER_RS = \"Zeta\" WHERE TIER_CODE = 1");
  test::QuandModalDe<TFormAsListeDouteux>([](TFormAsListeDouteux& w) {
    EXPECT_EQ(Rangees(*w.Grille, 1), (std::vector<std::string>{"41100001", "41100003"}));
    QTest::mouseClick(w.CheckEviter, Qt::LeftButton);
    EXPECT_EQ(Rangees(*w.Grille, 1), (std::vector<std::string>{"41100001", "41100002", "41100003"}));
    EXPECT_EQ(w.Grille->item(1, 3)->text().toStdString(), "✓");
    ClicTitre(*w.Grille, 2);
    EXPECT_EQ(w.Grille->horizontalHeaderItem(2)->text().toStdString(), "Raison sociale >");
    EXPECT_EQ(w.Grille->horizontalHeaderItem(1)->text().toStdString(), "Compte comptable");
    EXPECT_EQ(Rangees(*w.Grille, 2), (std::vector<std::string>{"Client 2", "Client 3", "Zeta"}));
    EXPECT_TRUE(w.EditChercher->isVisibleTo(&w));
    QTest::keyClicks(w.EditChercher, "ze");
    EXPECT_EQ(w.TiersCourant(), 1);
    QTest::mouseClick(w.BtnFermer, Qt::LeftButton);
  });
  TFormAsListeDouteux().AfficherFeuille("", true);
}

TEST_P(ListeCreances, GrilleDuClient) {
  ASSERT_TRUE(Ouvert());
  CreerListeTmpCreance("TMP_LISTE_CREANCE");
  for (int t : {1, 2}) AjouterTiersDouteux(t, "TMP_LISTE_CREANCE");
  EXPECT_THROW(TGC().AfficherFeuille(99, false, ""), EGestion);
  try {
    TGC().AfficherFeuille(99, false, "");
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "La synchronisation avec le tiers a échoué !");
  }
  test::QuandModalDe<TGC>([&](TGC& g) {
    QTableWidget& G = *g.Grille;
    // The assistant's own line never shown, the lettered one hidden, the third customer's grey.
    EXPECT_EQ(Rangees(G, TGC::ColLib), (std::vector<std::string>{"Facture 10", "Facture 14", "Facture 15"}));
    EXPECT_EQ(G.item(1, TGC::ColLib)->background().color(), QColor(0xC0, 0xC0, 0xC0));
    G.setFocus();
    // An entry line: the cursor leaves the columns it cannot type in; "Lettrage" and another's line take nothing.
    G.setCurrentCell(0, TGC::ColPiece);
    EXPECT_EQ(G.currentColumn(), TGC::ColCodeTVA);
    G.setCurrentCell(0, TGC::ColLet);
    QTest::keyClicks(&G, "ZZ");
    EXPECT_EQ(G.item(0, TGC::ColLet)->text().toStdString(), "");
    G.setCurrentCell(1, TGC::ColTxN);
    QTest::keyClicks(&G, "50");
    QTest::keyClick(&G, Qt::Key_Space);
    EXPECT_EQ(G.item(1, TGC::ColTxN)->text().toStdString(), "0,00");
    // 100.01 refused with the VAT message; 100 accepted, the line selected, the cursor on "Tx. N", the spread
    // to the line at rate 0 declined.
    G.setCurrentCell(0, TGC::ColTxTVA);
    QTest::keyClicks(&G, "100.01");
    Reponses->Messages.clear();
    QTest::keyClick(&G, Qt::Key_Return);
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Le pourcentage de la TVA ne peut pas être supérieur à 100% !"});
    EXPECT_EQ(G.currentColumn(), TGC::ColTxTVA);
    QTest::keyClick(&G, Qt::Key_Escape);
    QTest::keyClicks(&G, "100");
    Reponses->Reponses = {mrNo};
    QTest::keyClick(&G, Qt::Key_Return);
    EXPECT_EQ(G.currentColumn(), TGC::ColTxN);
    EXPECT_EQ(Reponses->Messages.back(), "Voulez-vous affecter ce taux de TVA aux autres lignes ?\nNota : Seules les lignes affichées qui ont un "
                                         "taux égal à zéro seront modifiées.");
    // With a VAT rate, "Mt. HT" takes no key.
    G.setCurrentCell(0, TGC::ColHT);
    QTest::keyClicks(&G, "5");
    EXPECT_EQ(G.item(0, TGC::ColHT)->text().toStdString(), "600,00");
    G.setCurrentCell(0, TGC::ColTxN);
    QTest::keyClicks(&G, "50");
    Reponses->Reponses = {mrNo};
    QTest::keyClick(&G, Qt::Key_Return);
    EXPECT_EQ(g.LabelProvCloture->text().toStdString(), "300,00");
    EXPECT_EQ(g.LabelDotation->text().toStdString(), "300,00");
    // The VAT rate cleared: the cursor on "Mt. HT", the line at rate 0 emptied, at 0 HT and selected.
    G.setCurrentCell(0, TGC::ColTxTVA);
    QTest::keyClick(&G, Qt::Key_Backspace);
    Reponses->Reponses = {mrYes};
    QTest::keyClick(&G, Qt::Key_Return);
    EXPECT_EQ(G.currentColumn(), TGC::ColHT);
    EXPECT_EQ(Lignes(), (std::vector<std::string>{"E|10|VT|1200||0|True|50", "E|11|VT|600|0|600|False|0", "E|14|VT|240|0|240|False|0",
                                                  "E|15|VT|360||0|True|0"}));
    // Sorting twice on "Tx. N": descending.
    ClicTitre(G, TGC::ColTxN);
    ClicTitre(G, TGC::ColTxN);
    EXPECT_EQ(G.horizontalHeaderItem(TGC::ColTxN)->text().toStdString(), "Tx. N <");
    EXPECT_EQ(G.horizontalHeaderItem(TGC::ColDate)->text().toStdString(), "Date");
    EXPECT_EQ(G.item(0, TGC::ColLib)->text().toStdString(), "Facture 10");
    // "Irrécouvrable": every shown line of the customer selected at rate 0, the hidden lettered one untouched; its
    // "Tx. N" takes no key.
    QTest::mouseClick(g.RadioIrrecouvrable, Qt::LeftButton);
    EXPECT_EQ(Lignes(), (std::vector<std::string>{"E|10|VT|1200||0|True|0", "E|11|VT|600|0|600|False|0", "E|14|VT|240|0|240|False|0",
                                                  "E|15|VT|360||0|True|0"}));
    EXPECT_EQ(g.LabelProvCloture->text().toStdString(), "0,00");
    // Irrecoverable and not doubtful in N-1: no 416 box, the account captioned; doubtful in N-1: the box again.
    EXPECT_FALSE(g.Check416->isVisibleTo(&g));
    EXPECT_EQ(g.LabelCompteCreance->text().toStdString(), "Compte de la créance");
    g.RadioNM1Douteuse->click();
    EXPECT_TRUE(g.Check416->isVisibleTo(&g));
    EXPECT_FALSE(g.Check416->isChecked());
    EXPECT_TRUE(g.LabelCompteCreance->text().isEmpty());
    g.RadioNM1Aucune->click();
    G.setCurrentCell(0, TGC::ColTxN);
    QTest::keyClicks(&G, "9");
    EXPECT_EQ(G.item(0, TGC::ColTxN)->text().toStdString(), "0,00");
    // A supplementary line: a zero amount refused; dated before the exercise, journal "#N-x" once posted.
    QTest::mouseClick(g.BtnAjouter, Qt::LeftButton);
    const int s = G.currentRow();
    QTest::keyClicks(&G, "15/12/2023");
    for (int i = 0; i < 3; ++i) QTest::keyClick(&G, Qt::Key_Return);
    EXPECT_EQ(G.currentColumn(), TGC::ColTTC);
    Reponses->Messages.clear();
    QTest::keyClick(&G, Qt::Key_Return);
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Le montant TTC doit être différent de 0 !"});
    QTest::keyClicks(&G, "120");
    QTest::keyClick(&G, Qt::Key_Return);
    QTest::keyClick(&G, Qt::Key_Up);
    EXPECT_EQ(G.item(s, TGC::ColJnl)->text().toStdString(), "#N-x");
    // The next customer: the first saved on the way.
    QTest::mouseClick(g.BtnSuivant, Qt::LeftButton);
    EXPECT_EQ(g.LabelCompte->text().toStdString(), "41100002");
    // F6 in "Tx. TVA" repeats the last rate kept (0), selects the line and goes to the next one.
    G.setCurrentCell(0, TGC::ColTxTVA);
    EXPECT_EQ(G.item(0, TGC::ColTxTVA)->text().toStdString(), "20,00");
    QTest::keyClick(&G, Qt::Key_F6);
    EXPECT_EQ(G.item(0, TGC::ColTxTVA)->text().toStdString(), "0,00");
    EXPECT_EQ(G.item(0, TGC::ColCoche)->text().toStdString(), "✓");
    EXPECT_EQ(G.currentRow(), 1);
    QTest::mouseClick(g.BtnFermer, Qt::LeftButton);
  });
  TGC().AfficherFeuille(1, false, "");
  EXPECT_EQ(LignesRequete("SELECT TIER_CODE, CRE_TYPE, CRE_TYPE_NM1, CRE_PROV_CLOT FROM CREANCE ORDER BY TIER_CODE", "DB_D_REVISION"),
            (std::vector<std::string>{"1|1|2|0", "2|0|2|0", "3|0|2|"}));
  EXPECT_EQ(LignesRequete("SELECT LE_CODE, LEC_CREANCE, LEC_MTT_HT, LEC_TX_PROV FROM LE_CREANCE WHERE TIER_CODE = 1 ORDER BY LE_CODE",
                          "DB_D_REVISION"),
            (std::vector<std::string>{"10|True|0|0", "15|True|0|0"}));
  EXPECT_EQ(LignesRequete("SELECT LES_LIB, LES_MTT_TTC, LES_ORIGINE FROM LE_SUPPL WHERE TIER_CODE = 1", "DB_D_REVISION"),
            std::vector<std::string>{"|120|1"});
  EXPECT_EQ(LignesRequete("SELECT LE_CODE, LEC_TX_TVA, LEC_CREANCE FROM LE_CREANCE WHERE TIER_CODE = 2 ORDER BY LE_CODE", "DB_D_REVISION"),
            (std::vector<std::string>{"20|0|True", "21|20|False"}));
}

// "Provision à l'ouverture :" as a calculator (F12), its formula computed and stored with the receivable; the two
// context helps show their texts.
TEST_P(ListeCreances, ProvisionOuvertureCalculatriceEtAides) {
  ASSERT_TRUE(Ouvert());
  CreerListeTmpCreance("TMP_LISTE_CREANCE");
  AjouterTiersDouteux(1, "TMP_LISTE_CREANCE");
  std::string aide;
  test::QuandModalDe<TGC>([&](TGC& g) {
    g.EditProvOuv->setFocus();
    QTest::keyClick(g.EditProvOuv, Qt::Key_F12);
    ASSERT_TRUE(g.EditProvOuv->ModeOp());
    g.EditProvOuv->clear();
    QTest::keyClicks(g.EditProvOuv, "100+50");
    QTest::keyClick(g.EditProvOuv, Qt::Key_Return);
    EXPECT_FALSE(g.EditProvOuv->ModeOp());
    EXPECT_EQ(g.EditProvOuv->Montant(), Currency::DepuisEntier(150));
    QTest::mouseClick(g.ContexteNonDouteux, Qt::LeftButton);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* h = qobject_cast<TFormHintFenetre*>(w); h && h->isVisible()) {
        aide = h->MemoHint->toPlainText().toStdString();
        h->close();
      }
    QTest::mouseClick(g.BtnFermer, Qt::LeftButton);
  });
  TGC().AfficherFeuille(1, false, "");
  EXPECT_EQ(LignesRequete("SELECT CRE_PROV_OUV FROM CREANCE WHERE TIER_CODE = 1", "DB_D_REVISION"),
            std::vector<std::string>{"150"});
  EXPECT_EQ(aide, "La coche \"Devenu non douteux\" permet de supprimer automatiquement le client de la liste des clients "
                  "douteux lors du report à nouveau.\nCette coche est modifiable seulement pour les clients dont les "
                  "créances sont douteuses sur N et N-1.");
}

// An account outside its root: the warning, and the receivable saved with the account as typed.
TEST_P(ListeCreances, CompteHorsRacineEnregistreTelQuel) {
  ASSERT_TRUE(Ouvert());
  Sql("DELETE FROM CREANCE_PARAM_COMPTE", "DB_D_REVISION");
  Sql("INSERT INTO CREANCE_PARAM_COMPTE (CPC_CLIENT_DOUTEUX, CPC_DOTATION) VALUES (\"416\", \"6817\")", "DB_D_REVISION");
  // The right to the chart of accounts.
  Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'CPLC'", "DB_C_COMMUN");
  Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('CPLC')", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  CreerListeTmpCreance("TMP_LISTE_CREANCE");
  AjouterTiersDouteux(1, "TMP_LISTE_CREANCE");
  test::QuandModalDe<TGC>([this](TGC& g) {
    for (auto [edit, texte] : {std::pair{g.EditCompteCreance, "41100000"}, {g.EditCptDotation, "68170000"}, {g.EditCptReprise, ""}}) {
      edit->setFocus();
      edit->selectAll();
      QTest::keyClicks(edit, texte);
      QTest::keyClick(edit, Qt::Key_Return);
    }
    // The receivable account's chooser opens; closed, it leaves the account as typed.
    bool plan = false;
    test::QuandModalDe<TFormCompte>([&plan](TFormCompte& c) {
      plan = true;
      c.reject();
    });
    QTest::mouseClick(g.BtnCompteCreance, Qt::LeftButton);
    EXPECT_TRUE(plan);
    EXPECT_EQ(g.EditCompteCreance->text().toStdString(), "41100000");
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Compte de créances douteuses non valide ! \nLe compte saisie (41100000) est "
                                                           "incompatible avec le compte paramétré par défaut (416). \nLe compte saisi "
                                                           "doit commencer par 416."});
    QTest::mouseClick(g.BtnFermer, Qt::LeftButton);
  });
  TGC().AfficherFeuille(1, false, "");
  LibererFormCompte();
  EXPECT_EQ(LignesRequete("SELECT CRE_CPT, CRE_CPT_DOTATION FROM CREANCE WHERE TIER_CODE = 1", "DB_D_REVISION"),
            std::vector<std::string>{"41100000|68170000"});
}

class TNotesVues : public IOuvrirNoteCompte {
public:
  void OuvrirNoteCompte(const std::string& Compte) override { Comptes.push_back(Compte); }
  std::vector<std::string> Comptes;
};

// "&Réviser" marks the account reviewed by the collaborator; the motive is chosen among the firm's; "&Notes"
// opens the account's notes.
TEST_P(ListeCreances, RevisionEtMotif) {
  ASSERT_TRUE(Ouvert());
  Sql("DELETE FROM CREANCE_MOTIF", "DB_C_REVISION");
  Sql("INSERT INTO CREANCE_MOTIF (CRM_NUMERO, CRM_LIB) VALUES (1, \"Retard\")", "DB_C_REVISION");
  Sql("INSERT INTO CREANCE_MOTIF (CRM_NUMERO, CRM_LIB) VALUES (2, \"Litige\")", "DB_C_REVISION");
  CreerListeTmpCreance("TMP_LISTE_CREANCE");
  AjouterTiersDouteux(1, "TMP_LISTE_CREANCE");
  test::QuandModalDe<TGC>([](TGC& g) {
    EXPECT_EQ(g.LabelMotifLibelle->text().toStdString(), "Retard");
    ASSERT_TRUE(g.BtnReviser->isEnabled());
    QTest::mouseClick(g.BtnReviser, Qt::LeftButton);
    EXPECT_FALSE(g.BtnReviser->isEnabled());
    test::QuandModalDe<TFormChoixEnreg>([](TFormChoixEnreg& c) {
      c.DataSetGrille()->Last();
      QTest::mouseClick(c.BitBtnOK, Qt::LeftButton);
    });
    QTest::mouseClick(g.BtnMotif, Qt::LeftButton);
    EXPECT_EQ(g.LabelMotifNumero->text().toStdString(), "2");
    QTest::mouseClick(g.BtnNotes, Qt::LeftButton);
    QTest::mouseClick(g.BtnFermer, Qt::LeftButton);
  });
  auto notes = std::make_shared<TNotesVues>();
  DefinirOuvrirNoteCompte(notes);
  TGC().AfficherFeuille(1, false, "");
  DefinirOuvrirNoteCompte(nullptr);
  EXPECT_EQ(notes->Comptes, std::vector<std::string>{"41100001"});
  EXPECT_EQ(LignesRequete("SELECT BAL_REV, COL_CODE_REV FROM BALANCE WHERE CPT_CODE = \"41100001\"", "DB_D_COMPTA"),
            std::vector<std::string>{"O|" + CodeCollaborateur()});
  EXPECT_EQ(LignesRequete("SELECT CRE_MOTIF FROM CREANCE WHERE TIER_CODE = 1", "DB_D_REVISION"), std::vector<std::string>{"2"});
}

// A wait window that runs its work and notes "name|text" once it is done.
class TAttenteNoteeGC : public IFormAttente {
public:
  TAttenteNoteeGC(TAttente& A, std::vector<std::string>& Journal) : FAttente(A), FJournal(Journal) {}
  void AppliquerTitre(const std::string&) override {}
  void AppliquerTexte(const std::string&) override {}
  void AppliquerPosition(int) override {}
  void AppliquerValeurMax(int) override {}
  void AppliquerBoutonAnnuler(bool) override {}
  void Rafraichir() override {}
  void ExecuterModal() override {
    FErreur = FAttente.LancerTraitement(&FAttente);
    FJournal.push_back(FAttente.Name() + "|" + FAttente.Texte());
  }
  bool Annule() const override { return false; }
  bool Erreur() const override { return FErreur; }

private:
  TAttente& FAttente;
  std::vector<std::string>& FJournal;
  bool FErreur = false;
};

// The legend of the backgrounds; the documents menu of the receivable: a link of id 0 or more is written and kept
// by the save on closing, the annual-file item toggles, the unlink asks first; a customer's load says
// "Chargement en cours..." around the loading of its lines.
TEST_P(ListeCreances, DocumentsEtLegende) {
  ASSERT_TRUE(Ouvert());
  CreerListeTmpCreance("TMP_LISTE_CREANCE");
  AjouterTiersDouteux(1, "TMP_LISTE_CREANCE");
  const auto document = [](int Tiers) {
    return LignesRequete(Format("SELECT DAA_ID, DOC_INCLUS_DA FROM CREANCE WHERE TIER_CODE = %d", Tiers), "DB_D_REVISION");
  };
  std::vector<std::string> attentes;
  test::QuandModalDe<TGC>([&](TGC& g) {
    std::vector<std::string> legende;
    for (QLabel* l : g.Legende->findChildren<QLabel*>()) legende.push_back(l->text().toStdString() + "|" + l->toolTip().toStdString());
    EXPECT_EQ(legende, (std::vector<std::string>{"Légende :|", "Ecritures N|Les écritures de N apparaissent sur un fond blanc",
                                                 "N - x|Les écritures de N-1 apparaissent sur un fond bleu",
                                                 "Manu. N|Les lignes ajoutées manuellement apparaissent sur un fond vert",
                                                 "Ecr. lettrées|Les écritures lettrées apparaissent sur un fond rouge",
                                                 "Autres tiers|Les écritures séléctionnées sur un autre tiers apparaissent sur un fond gris"}));
    std::vector<std::string> menu;
    for (QAction* a : g.MenuGED->actions()) menu.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    EXPECT_EQ(menu, (std::vector<std::string>{"Ouvrir le document", "Lier un document...", "Supprimer le lien avec le document",
                                              "Ouvrir KEL GED", "-", "Ajouter au dossier annuel"}));
    g.PreparerMenuGED();
    EXPECT_EQ(g.BoutonGED->Criteres, "Appli=Comptabilité;Origine=DAZ-Créance;Valeur=1");
    g.BoutonGED->SurApresLierDoc(12);
    g.BoutonGED->SurApresLierDoc(-1);
    g.MenuItemAjouterDA->trigger();
    QTest::mouseClick(g.BtnFermer, Qt::LeftButton);
  });
  {
    TAttente::DefinirFabrique([&attentes](TAttente& A) { return std::make_unique<TAttenteNoteeGC>(A, attentes); });
    struct TSansFabrique {
      ~TSansFabrique() { TAttente::DefinirFabrique(nullptr); }
    } sansFabrique;
    TGC().AfficherFeuille(1, false, "");
  }
  ASSERT_GE(attentes.size(), 2u);
  EXPECT_EQ(attentes[0].rfind("AttenteChargement|Chargement des écritures...", 0), 0u) << attentes[0];
  EXPECT_EQ(attentes[1], "AttenteChargementTiers|Chargement en cours...");
  EXPECT_EQ(document(1), std::vector<std::string>{"12|True"});

  // Stored: each command writes at once; the unlink answered No keeps the document, Yes clears it and its flag,
  // and the save on closing keeps what the commands wrote.
  test::QuandModalDe<TGC>([&](TGC& g) {
    g.BoutonGED->SurApresLierDoc(7);
    EXPECT_EQ(document(1), std::vector<std::string>{"7|True"});
    int32_t id = 7;
    Reponses->Reponses = {mrNo};
    g.BoutonGED->SurSupprimerLien(nullptr, id);
    EXPECT_EQ(id, 7);
    EXPECT_EQ(document(1), std::vector<std::string>{"7|True"});
    Reponses->Reponses = {mrYes};
    g.BoutonGED->SurSupprimerLien(nullptr, id);
    EXPECT_EQ(Reponses->Messages.back(), "Etes-vous sûr ?");
    EXPECT_EQ(id, -1);
    EXPECT_EQ(document(1), std::vector<std::string>{"-1|False"});
    QTest::mouseClick(g.BtnFermer, Qt::LeftButton);
  });
  TGC().AfficherFeuille(1, false, "");
  EXPECT_EQ(document(1), std::vector<std::string>{"-1|False"});
}

// A rate typed then left by moving to the next column is confirmed in its own cell and is the one F6 repeats, as is
// a provision rate.
TEST_P(ListeCreances, TauxRetenusEnQuittantLaColonne) {
  ASSERT_TRUE(Ouvert());
  CreerListeTmpCreance("TMP_LISTE_CREANCE");
  AjouterTiersDouteux(1, "TMP_LISTE_CREANCE");
  test::QuandModalDe<TGC>([](TGC& g) {
    QTableWidget& G = *g.Grille;
    G.setFocus();
    G.setCurrentCell(0, TGC::ColTxTVA);
    QTest::keyClicks(&G, "5.5");
    QTest::keyClick(&G, Qt::Key_Right);
    ASSERT_EQ(G.currentColumn(), TGC::ColHT);
    // The text goes to the cell it was typed in, not to the one reached.
    EXPECT_EQ(G.item(0, TGC::ColTxTVA)->text().toStdString(), "5,50");
    EXPECT_EQ(G.item(0, TGC::ColHT)->text().toStdString(), "1 137,44");
    G.setCurrentCell(0, TGC::ColTxN);
    QTest::keyClicks(&G, "30");
    QTest::keyClick(&G, Qt::Key_Left);
    // The last line: F6 in each column repeats the rate left there.
    const int r = G.rowCount() - 1;
    G.setCurrentCell(r, TGC::ColTxTVA);
    QTest::keyClick(&G, Qt::Key_F6);
    EXPECT_EQ(G.item(r, TGC::ColTxTVA)->text().toStdString(), "5,50");
    G.setCurrentCell(r, TGC::ColTxN);
    QTest::keyClick(&G, Qt::Key_F6);
    EXPECT_EQ(G.item(r, TGC::ColTxN)->text().toStdString(), "30,00");
    QTest::mouseClick(g.BtnFermer, Qt::LeftButton);
  });
  TGC().AfficherFeuille(1, false, "");
}

// The next customer failing to load: the error shown, the customer left saved as it was, nothing half loaded shown
// or saved on closing.
TEST_P(ListeCreances, ClientSuivantEnEchec) {
  ASSERT_TRUE(Ouvert());
  if (GetParam() != TMagasin::SQLite) GTEST_SKIP() << "the refusing trigger is written for SQLite";
  CreerListeTmpCreance("TMP_LISTE_CREANCE");
  for (int t : {1, 2}) AjouterTiersDouteux(t, "TMP_LISTE_CREANCE");
  const auto selection = [] {
    return LignesRequete("SELECT LE_CODE, LEC_CREANCE FROM LE_CREANCE WHERE TIER_CODE = 1 ORDER BY LE_CODE", "DB_D_REVISION");
  };
  test::QuandModalDe<TGC>([&](TGC& g) {
    QTableWidget& G = *g.Grille;
    G.setFocus();
    G.setCurrentCell(0, TGC::ColTxN);
    QTest::keyClick(&G, Qt::Key_Space);
    // The second customer's line refused by the work table.
    KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(),
                        "CREATE TRIGGER REFUS_TMP BEFORE INSERT ON TMP_CREANCE WHEN NEW.LE_CODE = 20 BEGIN SELECT RAISE(ABORT, 'refus'); END");
    Reponses->Messages.clear();
    QTest::mouseClick(g.BtnSuivant, Qt::LeftButton);
    ASSERT_EQ(Reponses->Messages.size(), 1u);
    EXPECT_NE(Reponses->Messages[0].find("refus"), std::string::npos) << Reponses->Messages[0];
    EXPECT_EQ(selection(), std::vector<std::string>{"10|True"});
    EXPECT_EQ(G.rowCount(), 0);
    KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "DROP TRIGGER REFUS_TMP");
    QTest::mouseClick(g.BtnFermer, Qt::LeftButton);
  });
  TGC().AfficherFeuille(1, false, "");
  EXPECT_EQ(selection(), std::vector<std::string>{"10|True"});
  EXPECT_TRUE(LignesRequete("SELECT LE_CODE FROM LE_CREANCE WHERE TIER_CODE = 2", "DB_D_REVISION").empty());
}

// A line the work table refuses to take back: the key's error shown; the change cancelled by Escape, the line is
// saved on closing as it was stored.
TEST_P(ListeCreances, LigneRefuseeParLaTableDeTravail) {
  ASSERT_TRUE(Ouvert());
  if (GetParam() != TMagasin::SQLite) GTEST_SKIP() << "the refusing trigger is written for SQLite";
  CreerListeTmpCreance("TMP_LISTE_CREANCE");
  AjouterTiersDouteux(1, "TMP_LISTE_CREANCE");
  Sql("INSERT INTO LE_CREANCE (LE_CODE, TIER_CODE, LEC_CREANCE, LEC_MTT_HT, LEC_TX_PROV) VALUES (10, 1, TRUE, 1200, \"50\")", "DB_D_REVISION");
  test::QuandModalDe<TGC>([&](TGC& g) {
    QTableWidget& G = *g.Grille;
    G.setFocus();
    G.setCurrentCell(0, TGC::ColTxN);
    KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(),
                        "CREATE TRIGGER REFUS_TMP BEFORE INSERT ON TMP_CREANCE WHEN NEW.LE_CODE = 10 BEGIN SELECT RAISE(ABORT, 'refus'); END");
    Reponses->Messages.clear();
    QTest::keyClick(&G, Qt::Key_Space);
    ASSERT_EQ(Reponses->Messages.size(), 1u);
    EXPECT_NE(Reponses->Messages[0].find("refus"), std::string::npos) << Reponses->Messages[0];
    KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "DROP TRIGGER REFUS_TMP");
    QTest::keyClick(&G, Qt::Key_Escape);
    EXPECT_TRUE(g.isVisible());
    QTest::mouseClick(g.BtnFermer, Qt::LeftButton);
  });
  TGC().AfficherFeuille(1, false, "");
  EXPECT_EQ(LignesRequete("SELECT LE_CODE, LEC_CREANCE, LEC_TX_PROV FROM LE_CREANCE WHERE TIER_CODE = 1", "DB_D_REVISION"),
            std::vector<std::string>{"10|True|50"});
}

// The grid's pop-up: its items for the line and column; "Visu écriture..." shows the line's entry.
TEST_P(ListeCreances, MenuDeLaGrille) {
  ASSERT_TRUE(Ouvert());
  CreerListeTmpCreance("TMP_LISTE_CREANCE");
  AjouterTiersDouteux(1, "TMP_LISTE_CREANCE");
  std::vector<int32_t> vues;
  DefinirVisualiserEcritureORI([&vues](int32_t Ecr) { vues.push_back(Ecr); });
  test::QuandModalDe<TGC>([](TGC& g) {
    g.Grille->setCurrentCell(0, TGC::ColTxTVA);
    g.PreparerMenu();
    EXPECT_FALSE(g.ActionSupprimer->isEnabled());
    EXPECT_TRUE(g.ActionVisu->isEnabled());
    EXPECT_TRUE(g.ActionDupliquer->isEnabled());
    g.ActionVisu->trigger();
    g.Grille->setCurrentCell(0, TGC::ColCodeTVA);
    g.PreparerMenu();
    EXPECT_FALSE(g.ActionDupliquer->isEnabled());
    // Another customer's line cannot be selected; a supplementary line can be deleted.
    g.Grille->setCurrentCell(1, TGC::ColCodeTVA);
    g.PreparerMenu();
    EXPECT_FALSE(g.ActionSelectionner->isEnabled());
    g.ActionAjouter->trigger();
    g.PreparerMenu();
    EXPECT_TRUE(g.ActionSupprimer->isEnabled());
    EXPECT_FALSE(g.ActionVisu->isEnabled());
    QTest::keyClick(g.Grille, Qt::Key_Escape);
    // The "..." of "Code TVA": a code chosen sets its rate and the amount excluding VAT.
    g.Grille->setCurrentCell(0, TGC::ColCodeTVA);
    ASSERT_TRUE(g.BtnCodeTVA->isVisible());
    test::QuandModalDe<TFormChoixEnreg>([](TFormChoixEnreg& c) { QTest::mouseClick(c.BitBtnOK, Qt::LeftButton); });
    QTest::mouseClick(g.BtnCodeTVA, Qt::LeftButton);
    EXPECT_EQ(g.Grille->item(0, TGC::ColCodeTVA)->text().toStdString(), "T20");
    EXPECT_EQ(g.Grille->item(0, TGC::ColHT)->text().toStdString(), "1 000,00");
    g.Grille->setCurrentCell(1, TGC::ColCodeTVA);
    EXPECT_FALSE(g.BtnCodeTVA->isVisible());
    QTest::mouseClick(g.BtnFermer, Qt::LeftButton);
  });
  TGC().AfficherFeuille(1, false, "");
  DefinirVisualiserEcritureORI(nullptr);
  EXPECT_EQ(LignesRequete("SELECT TVA_CODE, LEC_TX_TVA, LEC_MTT_HT FROM LE_CREANCE WHERE LE_CODE = 10", "DB_D_REVISION"),
            std::vector<std::string>{"T20|20|1000"});
  EXPECT_EQ(vues, std::vector<int32_t>{1});
}

// The "Editions" menu keeps its selection window: the start typed for one print is the next print's start.
TEST_P(ListeCreances, SelectionGardeeDUneEditionALAutre) {
  ASSERT_TRUE(Ouvert());
  Sql("INSERT INTO CREANCE (TIER_CODE, CRE_TYPE, CRE_TYPE_NM1) VALUES (1, 0, 2)", "DB_D_REVISION");
  Sql("INSERT INTO CREANCE (TIER_CODE, CRE_CPT, CRE_TYPE, CRE_TYPE_NM1, CRE_PROV_OUV, CRE_PROV_CLOT, CRE_POURC_PROV) VALUES (2, "
      "\"65410000\", 1, 2, 0, 0, 0)",
      "DB_D_REVISION");
  Sql("INSERT INTO LE_CREANCE (LE_CODE, TIER_CODE, LEC_CREANCE, LEC_MTT_HT, LEC_TX_TVA, LEC_TX_PROV) VALUES (20, 2, TRUE, 1000, \"20\", "
      "\"0\")",
      "DB_D_REVISION");
  std::string vu, apercu;
  Ouvrir("", [&](TFormAsListeDouteux& w) {
    test::QuandModalDe<TFormSelEditionCreance>([&apercu](TFormSelEditionCreance& s) {
      EXPECT_EQ(s.EditCompteDebut->text().toStdString() + " tiers=" + std::to_string(s.TiersDeb), "41100001 tiers=1");
      s.EditCompteDebut->selectAll();
      QTest::keyClicks(s.EditCompteDebut, "41100002");
      test::QuandModalDe<TFormPrevisuGen>([&apercu](TFormPrevisuGen& p) {
        if (p.QuickRepActif()) apercu = p.QuickRepActif()->ReportTitle;
        p.reject();
      });
      QTest::mouseClick(s.BtnApercu, Qt::LeftButton);
    });
    w.ActionIrrecouvrables->trigger();
    test::QuandModalDe<TFormSelEditionCreance>([&vu](TFormSelEditionCreance& s) {
      vu = s.EditCompteDebut->text().toStdString() + " tiers=" + std::to_string(s.TiersDeb);
      QTest::mouseClick(s.BtnFermer, Qt::LeftButton);
    });
    w.ActionIncidence->trigger();
  });
  EXPECT_EQ(apercu, "Etats des Créances Irrécouvrables");
  EXPECT_EQ(vu, "41100002 tiers=2");
}

// The text of a statement's PDF, blanks left out.
std::string TexteEdition(TEditionCreance& Edition) {
  const std::string pdf = (std::filesystem::temp_directory_path() / ("ecre" + std::to_string(getpid()) + ".pdf")).string();
  ExporterQuickRepPDF(Edition.Rapport(), pdf);
  const std::string texte = test::TextePDF(pdf);
  std::filesystem::remove(pdf);
  std::string r;
  for (size_t i = 0; i < texte.size(); ++i) {
    if (texte[i] == ' ' || texte[i] == '\n') continue;
    if (texte.compare(i, 2, "\xC2\xA0") == 0 || texte.compare(i, 3, "\xE2\x80\xAF") == 0) {
      i += texte[i] == '\xC2' ? 1 : 2;
      continue;
    }
    r += texte[i];
  }
  return r;
}

TEST_P(ListeCreances, EditionsEtLeurSelection) {
  ASSERT_TRUE(Ouvert());
  // The first customer irrecoverable: a line at 20 % and one of 0 HT; the second doubtful at 50 %.
  Sql("INSERT INTO CREANCE (TIER_CODE, CRE_CPT, CRE_TYPE, CRE_TYPE_NM1, CRE_PROV_OUV, CRE_PROV_CLOT, CRE_POURC_PROV) VALUES (1, "
      "\"65410000\", 1, 2, 0, 0, 0)",
      "DB_D_REVISION");
  Sql("INSERT INTO LE_CREANCE (LE_CODE, TIER_CODE, LEC_CREANCE, LEC_MTT_HT, LEC_TX_TVA, LEC_TX_PROV) VALUES (10, 1, TRUE, 1000, \"20\", "
      "\"0\")",
      "DB_D_REVISION");
  Sql("INSERT INTO LE_CREANCE (LE_CODE, TIER_CODE, LEC_CREANCE, LEC_MTT_HT, LEC_TX_TVA, LEC_TX_PROV) VALUES (15, 1, TRUE, 0, \"0\", "
      "\"0\")",
      "DB_D_REVISION");
  Sql("INSERT INTO CREANCE (TIER_CODE, CRE_CPT, CRE_TYPE, CRE_TYPE_NM1, CRE_PROV_OUV, CRE_PROV_CLOT, CRE_POURC_PROV) VALUES (2, "
      "\"41600000\", 0, 0, 200, 500, 50)",
      "DB_D_REVISION");
  Sql("INSERT INTO LE_CREANCE (LE_CODE, TIER_CODE, LEC_CREANCE, LEC_MTT_HT, LEC_TX_TVA, LEC_TX_PROV) VALUES (20, 2, TRUE, 1000, \"20\", "
      "\"50\")",
      "DB_D_REVISION");

  // The selection: the whole list at first; a start account typed takes its lowest third party; a date that is
  // none keeps the window open.
  test::QuandModalDe<TFormSelEditionCreance>([this](TFormSelEditionCreance& w) {
    EXPECT_EQ(w.EditCompteDebut->text().toStdString(), "41100001");
    EXPECT_EQ(w.EditCompteFin->text().toStdString(), "41100003");
    EXPECT_EQ(w.TiersFin, 3);
    EXPECT_TRUE(w.GroupeDate->isVisible());
    w.EditCompteDebut->selectAll();
    QTest::keyClicks(w.EditCompteDebut, "41100002");
    EXPECT_EQ(w.TiersDeb, 2);
    EXPECT_EQ(w.LabelDebut->text().toStdString(), "Client 2");
    w.EditDate->setText("31/02/2024");
    QTest::mouseClick(w.BtnApercu, Qt::LeftButton);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"La date d'édition n'est pas valide !"});
    w.EditDate->setText("15/01/2025");
    QTest::mouseClick(w.BtnApercu, Qt::LeftButton);
  });
  TFormSelEditionCreance selection;
  ASSERT_TRUE(selection.AfficherFeuille(true));
  // Without the date: its group hidden, the window shorter by it.
  int hauteurAvecDate = 0;
  test::QuandModalDe<TFormSelEditionCreance>([&hauteurAvecDate](TFormSelEditionCreance& w) {
    hauteurAvecDate = w.height();
    QTest::mouseClick(w.BtnFermer, Qt::LeftButton);
  });
  TFormSelEditionCreance(nullptr).AfficherFeuille(true);
  test::QuandModalDe<TFormSelEditionCreance>([hauteurAvecDate](TFormSelEditionCreance& w) {
    EXPECT_FALSE(w.GroupeDate->isVisible());
    EXPECT_LT(w.height(), hauteurAvecDate);
    QTest::mouseClick(w.BtnFermer, Qt::LeftButton);
  });
  EXPECT_FALSE(TFormSelEditionCreance(nullptr).AfficherFeuille(false));
  EXPECT_EQ(selection.FListeTiers, (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(selection.GetDateEdition(), EncodeDate(2025, 1, 15));
  EXPECT_EQ(selection.FDestinationImpression, 4);

  // The sheets: the line of 0 HT left out, its TTC in the total; the receivable block.
  TFormEditionFicheClientDouteux fiches;
  fiches.ListeTiers = {1, 2};
  ASSERT_TRUE(fiches.ActiverImpression());
  ASSERT_EQ(fiches.Fiches().size(), 2u);
  const std::string texte = TexteEdition(fiches);
  EXPECT_NE(texte.find("Facture10"), std::string::npos) << texte;
  EXPECT_EQ(texte.find("Facture15"), std::string::npos) << texte;
  EXPECT_NE(texte.find("Total1560,00200,001000,000,00"), std::string::npos) << texte;
  EXPECT_NE(texte.find("Typedecréance") , std::string::npos);
  EXPECT_NE(texte.find("Dotationdel'exercice300,00"), std::string::npos) << texte;
  // The irrecoverable statement: the first customer only.
  TFormEditionCreancesIrrecouvrables irrecouvrables;
  irrecouvrables.ListeTiers = {1, 2};
  ASSERT_TRUE(irrecouvrables.ActiverImpression());
  const std::string irr = TexteEdition(irrecouvrables);
  EXPECT_NE(irr.find("41100001Client11560,001000,00"), std::string::npos) << irr;
  EXPECT_EQ(irr.find("41100002"), std::string::npos);
  EXPECT_NE(irr.find("Totaldescréancesirrécouvrables1560,001000,00"), std::string::npos) << irr;
  {
    // The footer: the firm, the date and time of the print, the page.
    const TContexteEdition avant = ContexteEdition();
    ContexteEdition().AfficherDateEdition = [] { return true; };
    const std::string pied = TexteEdition(irrecouvrables);
    ContexteEdition() = avant;
    EXPECT_NE(pied.find(FormatDateTime("dd/mm/yyyy", Now()) + "-"), std::string::npos) << pied;
    EXPECT_NE(pied.find("Page-1"), std::string::npos) << pied;
  }
  // Nothing selected: nothing to print.
  Reponses->Messages.clear();
  irrecouvrables.ListeTiers = {};
  EXPECT_FALSE(irrecouvrables.ActiverImpression());
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Il n'y a aucune donnée à imprimer !"});
  // The effect on the result: the irrecoverable receivable not doubtful in N-1 has no allowance.
  TFormEditionIncidenceResultat incidence;
  incidence.ListeTiers = {1, 2};
  ASSERT_TRUE(incidence.ActiverImpression());
  const std::string inc = TexteEdition(incidence);
  EXPECT_NE(inc.find("41100001Client10,000,001000,00-1000,00"), std::string::npos) << inc;
  EXPECT_NE(inc.find("41100002Client2300,000,000,00-300,00"), std::string::npos) << inc;
  EXPECT_NE(inc.find("Totaldescréances300,000,001000,00-1300,00"), std::string::npos) << inc;
  // The unpaid invoices: the irrecoverable customer only, dated, the VAT total.
  TFormEditionAsRecapFactureImpaye recap;
  recap.ListeTiers = {1, 2};
  recap.DateEdition = EncodeDate(2025, 1, 15);
  ASSERT_TRUE(recap.ActiverImpression());
  const std::string rec = TexteEdition(recap);
  EXPECT_NE(rec.find("Le15/01/2025Client1"), std::string::npos) << rec;
  EXPECT_NE(rec.find("Facture101200,00200,001000,00Total(1)200,00"), std::string::npos) << rec;
  EXPECT_EQ(rec.find("Client2"), std::string::npos);
  // The table: the second customer's doubtful receivable at its end, none once "Devenu non douteux"; the first has
  // no provision columns; no motive, a bare legend.
  Sql("DELETE FROM CREANCE_MOTIF", "DB_C_REVISION");
  TFormEditionTableauCreance tableau;
  tableau.ListeTiers = {1, 2};
  ASSERT_TRUE(tableau.ActiverImpression());
  ASSERT_EQ(tableau.Tableau().Lignes.size(), 2u);
  const TLigneTableauCreance& premier = tableau.Tableau().Lignes[0];
  EXPECT_EQ(premier.Irrecouvrables, Currency::DepuisEntier(1560));
  EXPECT_EQ(premier.Base, Currency());
  EXPECT_EQ(premier.ProvCloture, Currency());
  EXPECT_EQ(tableau.Tableau().Lignes[1].Cloture, Currency::DepuisEntier(1200));
  EXPECT_EQ(tableau.Tableau().Lignes[1].Base, Currency::DepuisEntier(1000));
  const std::string tab = TexteEdition(tableau);
  EXPECT_NE(tab.find("41100002-Client20,000,000,001200,001200,001000,0050,00200,00300,000,00500,00"), std::string::npos) << tab;
  EXPECT_NE(tab.find("*Motifdedépréciation"), std::string::npos) << tab;
  EXPECT_EQ(tableau.Tableau().Legende, "* Motif de dépréciation");
  Sql("UPDATE CREANCE SET CRE_EXTR_DOUT = TRUE WHERE TIER_CODE = 2", "DB_D_REVISION");
  ASSERT_TRUE(tableau.ActiverImpression());
  EXPECT_EQ(tableau.Tableau().Lignes[1].Cloture, Currency());
  EXPECT_EQ(tableau.Tableau().Lignes[1].Reglements, tableau.Tableau().Lignes[1].Ouverture);
  // The extra-accounting figures: every receivable's provisions.
  TFormEditionDouteuxExtraComptable extra;
  ASSERT_TRUE(extra.ActiverImpression());
  EXPECT_NE(TexteEdition(extra).find("Dotationauxprovisionssurcomptesclients300,00"), std::string::npos);

  // In the revision prints: a page per listed customer.
  EnregistrerEditionsCreances();
  std::unique_ptr<TIntegrationQR> e = CreerClasseIntegrationQR("TIQRAsDouteuxFicheClient");
  ASSERT_NE(e, nullptr);
  e->Preparer();
  e->Executer();
  EXPECT_EQ(e->NbPagesEdition(), 3);
  e->Liberer();
  for (const char* c : {"TIQRAsDouteuxIncidenceResultat", "TIQRAsDouteuxCreancesIrrecouvrables", "TIQRAsDouteuxRecapFactureImpaye",
                        "TIQRAsDouteuxTableauCreance"}) {
    std::unique_ptr<TIntegrationQR> i = CreerClasseIntegrationQR(c);
    ASSERT_NE(i, nullptr) << c;
    i->Preparer();
    i->Executer();
    EXPECT_EQ(i->NbPagesEdition(), 1) << c;
    i->Liberer();
  }
}

// An amount of a billion in the sheet's and the table's columns prints in a smaller font than the text beside it,
// within its column; the next third party's amounts print at the usual size again.
TEST_P(ListeCreances, MontantsDUnMilliard) {
  ASSERT_TRUE(Ouvert());
  Sql("INSERT INTO CREANCE (TIER_CODE, CRE_CPT, CRE_TYPE, CRE_TYPE_NM1, CRE_PROV_OUV, CRE_PROV_CLOT, CRE_POURC_PROV) VALUES (1, "
      "\"41600000\", 0, 0, 0, 0, 50)",
      "DB_D_REVISION");
  Sql("INSERT INTO LE_CREANCE (LE_CODE, TIER_CODE, LEC_CREANCE, LEC_MTT_HT, LEC_TX_TVA, LEC_TX_PROV) VALUES (10, 1, TRUE, "
      "1234567890, \"20\", \"50\")",
      "DB_D_REVISION");
  Sql("INSERT INTO CREANCE (TIER_CODE, CRE_CPT, CRE_TYPE, CRE_TYPE_NM1, CRE_PROV_OUV, CRE_PROV_CLOT, CRE_POURC_PROV) VALUES (2, "
      "\"41600000\", 0, 0, 0, 0, 50)",
      "DB_D_REVISION");
  Sql("INSERT INTO LE_CREANCE (LE_CODE, TIER_CODE, LEC_CREANCE, LEC_MTT_HT, LEC_TX_TVA, LEC_TX_PROV) VALUES (20, 2, TRUE, 1000, \"20\", "
      "\"50\")",
      "DB_D_REVISION");
  const auto mots = [](TEditionCreance& Edition) {
    const std::string pdf = (std::filesystem::temp_directory_path() / ("ecrm" + std::to_string(getpid()) + ".pdf")).string();
    ExporterQuickRepPDF(Edition.Rapport(), pdf);
    std::vector<test::TMotPDF> m = test::MotsPDF(pdf);
    std::filesystem::remove(pdf);
    return m;
  };
  const auto hauteur = [](const std::vector<test::TMotPDF>& Mots, const std::string& Texte, int Page) {
    for (const test::TMotPDF& m : Mots)
      if (m.Texte == Texte && m.Page == Page) return m.Y1 - m.Y0;
    ADD_FAILURE() << Texte << " absent de la page " << Page;
    return 0.0;
  };
  TFormEditionFicheClientDouteux fiches;
  fiches.ListeTiers = {1, 2};
  ASSERT_TRUE(fiches.ActiverImpression());
  const std::vector<test::TMotPDF> f = mots(fiches);
  // The HT of the first sheet's line and its total, against the caption of the total; the second sheet as usual.
  EXPECT_LT(hauteur(f, "890,00", 1), hauteur(f, "Total", 1) - 0.5);
  EXPECT_NEAR(hauteur(f, "000,00", 2), hauteur(f, "Total", 2), 0.1);
  TFormEditionTableauCreance tableau;
  tableau.ListeTiers = {1, 2};
  ASSERT_TRUE(tableau.ActiverImpression());
  const std::vector<test::TMotPDF> t = mots(tableau);
  EXPECT_LT(hauteur(t, "890,00", 1), hauteur(t, "Client", 1) - 0.5);
  EXPECT_NEAR(hauteur(t, "000,00", 1), hauteur(t, "Client", 1), 0.1);
}

// The sheet's address: its lines one below the other; a third party without any has neither the label nor the block,
// and its receivable moves up in their place.
TEST_P(ListeCreances, AdresseDesFiches) {
  ASSERT_TRUE(Ouvert());
  Sql("UPDATE TIERS SET TIER_NUM_VOIE = \"12\", TIER_NAT_VOIE = \"rue des Lilas\", TIER_POSTAL = \"59000\", TIER_BUREAU = \"LILLE\", "
      "TIER_TEL = \"0320\" WHERE TIER_CODE = 1");
  for (int tiers : {1, 2})
    Sql(Format("INSERT INTO CREANCE (TIER_CODE, CRE_CPT, CRE_TYPE, CRE_TYPE_NM1, CRE_PROV_OUV, CRE_PROV_CLOT, CRE_POURC_PROV) VALUES "
               "(%d, \"41600000\", 0, 0, 0, 0, 0)",
               tiers),
        "DB_D_REVISION");
  TFormEditionFicheClientDouteux fiches;
  fiches.ListeTiers = {1, 2};
  ASSERT_TRUE(fiches.ActiverImpression());
  const std::string pdf = (std::filesystem::temp_directory_path() / ("ecra" + std::to_string(getpid()) + ".pdf")).string();
  ExporterQuickRepPDF(fiches.Rapport(), pdf);
  const std::vector<test::TMotPDF> mots = test::MotsPDF(pdf);
  std::filesystem::remove(pdf);
  const auto haut = [&mots](const std::string& Texte, int Page) {
    for (const test::TMotPDF& m : mots)
      if (m.Texte == Texte && m.Page == Page) return m.Y0;
    return -1.0;
  };
  ASSERT_GT(haut("Adresse", 1), 0);
  EXPECT_GT(haut("LILLE", 1), haut("Lilas", 1) + 5);
  EXPECT_GT(haut("Tél", 1), haut("LILLE", 1) + 5);
  EXPECT_LT(haut("Adresse", 2), 0);
  ASSERT_GT(haut("Type", 2), 0);
  EXPECT_LT(haut("Type", 2), haut("Type", 1) - 30);
  EXPECT_LT(haut("Détail", 2), haut("Détail", 1) - 30);
}

KEL_INSTANCIER_MAGASINS(ListeCreances);

}  // namespace
}  // namespace kel
