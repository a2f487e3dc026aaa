// The windows of the invoices and credit notes assistant offscreen on a dossier of each file store (exercise 2024,
// revision on 31/12/2024 in "OD", accounts of eight characters, one purchase journal "AC"): the line entry (a
// copied line keeps its HT account, the VAT rate's codes, a rate of 0, a credit line), the assistant window (sums
// due without search, a line added, the close checks, the assistant's entry deleted from the context menu, N+1
// columns), the search of the entries booked after the revision date and its copy, the statement's PDF and the
// statement followed by the lines' documents, the lines' documents of the store, the wait windows.
#include <QApplication>
#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "platformlink/U_AjoutDocumentGED.h"
#include "platformlink/U_ServicesGED.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "platformlink/tests/FabriqueQuibTest.h"
#include "platformlink/tests/MagasinJustificatifsTest.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "reports/ui/U_Previsualisation.h"
#include "ui/PressePapier.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/ChoixEnregTest.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/EcrituresDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/invoices/RechercheFactureAvoir.h"
#include "yearend/invoices/qt/F_AsChercherEcriture.h"
#include "yearend/invoices/qt/F_AsFactureEtAvoir.h"
#include "yearend/invoices/qt/F_AsFactureEtAvoirSaisie.h"
#include "yearend/invoices/qt/F_AsFactureEtAvoirParamCompte.h"
#include "accounting/ValeursRevision.h"
#include "accounting/qt/F_Compte.h"
#include "yearend/invoices/qt/F_EditionAsFactureEtAvoir.h"
#include "reports/qt/U_QuickRepQt.h"
#include "reports/U_MoteurImpression.h"

namespace kel {
namespace {

Currency C(double M) { return Currency::DepuisDouble(M); }

void Taper(QLineEdit* Edit, const char* Texte) {
  // After a nested window the dialog is made active again, so that the focus moves send their events.
  if (!Edit->window()->isActiveWindow()) {
    Edit->window()->activateWindow();
    QApplication::processEvents();
  }
  Edit->setFocus();
  Edit->selectAll();
  QTest::keyClicks(Edit, Texte);
}

// Leaves the edit as the user does, by the tab key.
void TaperEtSortir(QLineEdit* Edit, const char* Texte) {
  Taper(Edit, Texte);
  QTest::keyClick(Edit, Qt::Key_Tab);
}

class FenetresFactureAvoir : public TDossierOuvertMagasinTest {
protected:
  FenetresFactureAvoir() : TDossierOuvertMagasinTest({aCompta, aORI}) {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
  }
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Revision(EncodeDate(2024, 12, 31));
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"AC\", \"Achats\", 1)");
    for (const char* c : {"60610000", "70600000", "44566000", "40810000", "44586000", "F0001", "40100000", "40800000", "51200000"})
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
    for (const auto& [code, taux] : std::vector<std::pair<const char*, int>>{{"T20", 20}, {"R20", 20}, {"T10", 10}})
      Compta(Format("INSERT INTO TVA (TVA_CODE, TVA_LIB, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) VALUES (\"%s\", \"Taux %s\", "
                    "%d, \"44566000\", \"44571000\")",
                    code, code, taux));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE(), DataModuleBDDCompta().TableTVA()});
    Rev("INSERT INTO FAC_PARAM_COMPTE (FPC_TTC_FA_NON_PARV, FPC_TVA_FA_NON_PARV, FPC_TTC_SOM_FOUR, FPC_TVA_SOM_FOUR) VALUES "
        "(\"4081\", \"44586\", \"401\", \"44586\")");
    for (const char* n : {"FAR", "SDAF", "FAE"})
      Rev(Format("INSERT INTO FAC_NATURE_ECRITURE_VERS2 (NE_CODE_NATURE, NE_TAUX_TVA) VALUES (\"%s\", 20)", n));
  }
  ~FenetresFactureAvoir() override {
    LibererFormCompte();
    test::RetirerFenetresQt();
  }
  static void Revision(TDateTime Date) {
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(Date);
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    p.FieldByName("PAR_REV_JNL").SetAsString("OD");
    p.Post();
  }
  static void Compta(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }
  static void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
  static void Ligne(const std::string& Nature, const std::string& Ht, double MtHT, bool NP1 = false, int LeCode = 0) {
    const KELValSQL& l = KELValSQLJet::Instance();
    Rev(Format("INSERT INTO FAC_ECRITURE (EA_CODE_NATURE, FAC_CPT_HT, FAC_CPT_TVA, FAC_CPT_TTC, FAC_MT_HT, FAC_MT_TVA, FAC_MT_TTC, "
               "FAC_TX_TVA, FAC_LIB_ECR, FAC_LIB_TIERS, FAC_TRANSFERT, FAC_REV_NP1, ECR_CODE, LE_CODE, FAC_MT_HT_NM1, FAC_MONNAIE) VALUES "
               "(\"%s\", \"%s\", \"44586000\", \"40810000\", %s, %s, %s, 20, \"Facture\", \"Tiers\", TRUE, %s, 0, %d, 0, \"E\")",
               Nature, Ht, l.Reel(MtHT), l.Reel(MtHT / 5), l.Reel(MtHT * 1.2), l.Booleen(NP1), LeCode));
  }
  // An entry of the purchase journal in January 2025 (ECR_CODE Ecr, its lines Ecr * 10 + 1...).
  static void Ecriture(int Ecr, const std::vector<std::tuple<const char*, double, double>>& Lignes, const char* Jnl = "AC") {
    Compta(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF, ECR_MON) VALUES (%d, \"%s\", 2025, 1, \"ACH\", "
                  "\"E\")",
                  Ecr, Jnl));
    int ordre = 0;
    for (const auto& [compte, deb, cre] : Lignes) {
      ++ordre;
      Compta(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_ORDRE, LE_DEB_ORG, LE_CRE_ORG, LE_DEB_PIV, "
                    "LE_CRE_PIV, LE_LIB, TVA_CODE) VALUES (%d, %d, \"%s\", 10, %d, %s, %s, %s, %s, \"Achat %d\", \"\")",
                    Ecr * 10 + ordre, Ecr, compte, ordre - 1, KELValSQL::Monnaie(C(deb)), KELValSQL::Monnaie(C(cre)),
                    KELValSQL::Monnaie(C(deb)), KELValSQL::Monnaie(C(cre)), Ecr));
    }
  }
  static std::vector<std::string> Lignes() {
    return LignesRequete("SELECT EA_CODE_NATURE, FAC_CPT_HT, FAC_MT_HT, FAC_MT_TVA, FAC_MT_TTC, FAC_CODE_TVA, FAC_TRANSFERT FROM "
                         "FAC_ECRITURE ORDER BY FAC_CODE",
                         "DB_D_REVISION");
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

// The points of a typed line, each with its field; the VAT compared with the HT amount in absolute value, so that a
// credit line passes.
TEST_P(FenetresFactureAvoir, PointsDUneLigneTapee) {
  struct TCas {
    TSaisieLigneFacture S;
    std::vector<std::string> Champs;
  };
  const TSaisieLigneFacture bonne{"60610000", "44586000", "40810000", "Facture", C(100), C(20), C(20), false};
  const auto avec = [&bonne](auto Modifier) {
    TSaisieLigneFacture s = bonne;
    Modifier(s);
    return s;
  };
  const std::vector<TCas> cas{
      {bonne, {}},
      {avec([](TSaisieLigneFacture& s) { s.HT = C(-100), s.TVA = C(-20); }), {}},
      {avec([](TSaisieLigneFacture& s) { s.HT = C(-100), s.TVA = C(-120); }), {"HT"}},
      {avec([](TSaisieLigneFacture& s) { s.TVA = C(100.01); }), {"HT"}},
      {avec([](TSaisieLigneFacture& s) { s.CptHT = "", s.CptTTC = " ", s.Libelle = "  "; }), {"CptHT", "CptTTC", "Libelle"}},
      {avec([](TSaisieLigneFacture& s) { s.HT = Currency(), s.TVA = Currency(); }), {"HT"}},
      {avec([](TSaisieLigneFacture& s) { s.HT = Currency(), s.TVA = Currency(), s.AutoriserHTZero = true; }), {}},
      {avec([](TSaisieLigneFacture& s) { s.Taux = C(-1); }), {"Taux"}},
  };
  for (size_t i = 0; i < cas.size(); ++i) {
    std::vector<std::string> champs;
    for (const auto& p : PointsLigneFacture(cas[i].S)) champs.push_back(p.first);
    EXPECT_EQ(champs, cas[i].Champs) << i;
  }
  EXPECT_EQ(MessagePointsLigneFacture(PointsLigneFacture(cas[4].S)),
            "Avant de valider veuillez vérifier le ou les points suivants :\r\n  - Le numero de compte de HT n'est pas valide.\n  - Le "
            "numéro de compte de TTC n'est pas valide.\n  - Le libellé doit être renseigné.");
}

// A copied line keeps its HT account; 20 with two codes at 20 opens the chooser, 10 takes its one code, 7 none
// (the VAT still computed); a rate of 0 lets the VAT be typed, the TTC following it; a credit line passes, a VAT
// beyond its HT is refused and the window stays open.
TEST_P(FenetresFactureAvoir, SaisieDUneLigne) {
  ASSERT_TRUE(Ouvert());
  // The right to the chart of accounts.
  KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM FONCTION WHERE FONC_CODE = 'CPLC'");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO FONCTION (FONC_CODE) VALUES ('CPLC')");
  ChargerSecuritesEnMemoire();
  // A supplier before the one the line names.
  Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"F0000\", \"Autre fournisseur\", FALSE)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  const TParamAssistant far = ObtenirParamAssistant("FAR");
  TypeEnregEcriture copiee = InitialiserNouvelleLigne(far);
  copiee.CptHT = "60610000";
  copiee.LeCode = 42;
  copiee.MtHT = C(100);
  copiee.TauxTVA = Currency();
  TFormAsFactureEtAvoirSaisie f;
  f.ParamAssistant = far;
  f.SetEnreg(copiee);
  bool choix = false;
  test::QuandModalDe<TFormAsFactureEtAvoirSaisie>([&](TFormAsFactureEtAvoirSaisie& w) {
    EXPECT_TRUE(w.EditCptHT->isReadOnly());
    EXPECT_FALSE(w.BtnCptHT->isEnabled());
    EXPECT_EQ(w.EditCptTTC->text().toStdString(), "40810000");
    EXPECT_EQ(w.TitreTiers->text().toStdString(), "Fournisseurs");
    test::QuandModalDe<TFormAsChoixTauxTVA>([&](TFormAsChoixTauxTVA& c) {
      choix = true;
      ASSERT_EQ(c.Grille->rowCount(), 3);
      c.Grille->setCurrentCell(2, 0);  // T10, R20, T20 in rate order: the second code at 20
      EXPECT_EQ(c.Grille->item(2, 0)->text().toStdString(), "T20");
      QTest::mouseClick(c.BtnOK, Qt::LeftButton);
    });
    TaperEtSortir(w.EditTaux, "20");
    EXPECT_TRUE(choix);
    EXPECT_EQ(w.LabelCodeTVA->text().toStdString(), "T20");
    EXPECT_EQ(w.EditTVA->Montant(), C(20));
    EXPECT_EQ(w.EditTTC->Montant(), C(120));
    EXPECT_FALSE(w.EditTVA->isEnabled());
    TaperEtSortir(w.EditTaux, "10");
    EXPECT_EQ(w.LabelCodeTVA->text().toStdString(), "T10");
    EXPECT_EQ(w.EditTVA->Montant(), C(10));
    TaperEtSortir(w.EditTaux, "7");
    EXPECT_EQ(w.LabelCodeTVA->text().toStdString(), "");
    EXPECT_EQ(w.EditTVA->Montant(), C(7));
    // The rate typed acts at once, before the field is left: 0 opens the VAT to typing.
    TaperEtSortir(w.EditTaux, "10");
    EXPECT_FALSE(w.EditTVA->isEnabled());
    Taper(w.EditTaux, "0");
    EXPECT_TRUE(w.EditTVA->isEnabled());
    EXPECT_EQ(w.EditTVA->Montant(), Currency());
    QTest::keyClick(w.EditTaux, Qt::Key_Tab);
    TaperEtSortir(w.EditTVA, "5,5");
    EXPECT_EQ(w.EditTTC->Montant(), C(105.5));
    // The third party's chooser opens on the supplier account of the name typed, and gives back its label.
    Taper(w.EditTiers, "Compte F0001");
    std::string positionne;
    test::QuandModalDe<TFormCompte>([&positionne](TFormCompte& c) {
      const int ligne = c.DBGridCOMPTE->currentIndex().row();
      positionne = ligne >= 0 ? c.CodeLigne(ligne) : std::string();
      c.accept();
    });
    QTest::mouseClick(w.BtnTiers, Qt::LeftButton);
    EXPECT_EQ(positionne, "F0001");
    EXPECT_EQ(w.EditTiers->text().toStdString(), "Compte F0001");
    // A credit line: HT -100, VAT -20 passes.
    TaperEtSortir(w.EditHT, "-100");
    TaperEtSortir(w.EditTVA, "-120");
    QTest::mouseClick(w.BtnOK, Qt::LeftButton);
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(Reponses->Messages.size(), 1u);
    EXPECT_NE(Reponses->Messages[0].find("  - Le taux de TVA ne peut pas être supérieur au montant hors taxe."), std::string::npos);
    TaperEtSortir(w.EditTVA, "-20");
    QTest::mouseClick(w.BtnOK, Qt::LeftButton);
  });
  ASSERT_EQ(f.ShowModal(), mrOk);
  const TypeEnregEcriture e = f.Enreg();
  EXPECT_EQ(e.CptHT, "60610000");
  EXPECT_EQ(e.MtHT, C(-100));
  EXPECT_EQ(e.MtTVA, C(-20));
  EXPECT_EQ(e.MtTTC, C(-120));
  EXPECT_EQ(e.LeCode, 42);
  EXPECT_EQ(Reponses->Messages.size(), 1u);
}

// A line added through the window is stored on its account; the sums due have neither search nor legend and ask
// about "cette somme due"; closing after a change offers the entry, No closing without it.
TEST_P(FenetresFactureAvoir, AjoutEtSommesDues) {
  ASSERT_TRUE(Ouvert());
  Ligne("SDAF", "60610000", 50);
  test::QuandModalDe<TFormAsFactureEtAvoir>([&](TFormAsFactureEtAvoir& w) {
    EXPECT_FALSE(w.BtnChercher->isVisible());
    EXPECT_FALSE(w.LabelLegende->isVisible());
    EXPECT_EQ(w.windowTitle().toStdString(), "Sommes dues aux fournisseurs au 31/12/2024");
    test::QuandModalDe<TFormAsFactureEtAvoirSaisie>([&](TFormAsFactureEtAvoirSaisie& s) {
      EXPECT_FALSE(s.EditCptHT->isReadOnly());
      Taper(s.EditCptHT, "60610000");
      Taper(s.EditLibelle, "Avoir fournisseur");
      TaperEtSortir(s.EditHT, "200");
      TaperEtSortir(s.EditTaux, "10");
      QTest::mouseClick(s.BtnOK, Qt::LeftButton);
    });
    QTest::mouseClick(w.BtnAjouter, Qt::LeftButton);
    ASSERT_EQ(w.Codes().size(), 2u);
    EXPECT_TRUE(w.ModificationFiche);
    EXPECT_EQ(w.LabelTotalHT->text().toStdString(), "250,00");
    Reponses->Reponses = {mrNo};
    w.Grille->setCurrentCell(0, 2);
    QTest::mouseClick(w.BtnSupprimer, Qt::LeftButton);
    Reponses->Reponses = {mrNo};
    QTest::mouseClick(w.BtnFermer, Qt::LeftButton);
  });
  TFormAsFactureEtAvoir f;
  f.AfficherFeuille("SDAF");
  EXPECT_EQ(Reponses->Messages, (std::vector<std::string>{"Etes-vous sûr de vouloir supprimer cette somme due (N et N-1) ?",
                                                          "Des modifications ont été apportées.\r\nVoulez-vous créer l'écriture ?"}));
  EXPECT_EQ(Lignes(), (std::vector<std::string>{"SDAF|60610000|50|10|60||True", "SDAF|60610000|200|20|220|T10|True"}));
  EXPECT_EQ(ChercherEcritureParReference("ORI_SDAF", true), -1);
  EXPECT_EQ(LireTauxTVANature("SDAF"), C(10));
}

// "Supprimer l'écriture créée par l'assistant" deletes the generated entry and leaves the lines; once every line is
// deleted, closing offers to delete the entry: No keeps it, Yes deletes it.
TEST_P(FenetresFactureAvoir, EcritureDeLAssistantEtFermeture) {
  ASSERT_TRUE(Ouvert());
  Ligne("FAR", "60610000", 100);
  const auto generer = [] { return GenererEcritureFacture(ObtenirParamAssistant("FAR"), false, true, true); };
  generer();
  ASSERT_GT(ChercherEcritureParReference("ORI_FAR", true), 0);
  test::QuandModalDe<TFormAsFactureEtAvoir>([&](TFormAsFactureEtAvoir& w) {
    EXPECT_TRUE(w.MenuSupprimerEcritureORI->isEnabled());
    Reponses->Reponses = {mrYes};
    w.MenuSupprimerEcritureORI->trigger();
    EXPECT_EQ(w.Codes().size(), 1u);
    EXPECT_FALSE(w.BtnSupprEcr->isEnabled());
    QTest::mouseClick(w.BtnFermer, Qt::LeftButton);
  });
  TFormAsFactureEtAvoir f;
  f.AfficherFeuille("FAR");
  EXPECT_EQ(ChercherEcritureParReference("ORI_FAR", true), -1);
  EXPECT_EQ(Lignes().size(), 1u);

  for (const int reponse : {mrNo, mrYes}) {
    generer();
    Reponses->Messages.clear();
    test::QuandModalDe<TFormAsFactureEtAvoir>([&](TFormAsFactureEtAvoir& w) {
      Reponses->Reponses = {mrYes, reponse};
      QTest::mouseClick(w.BtnSupprimer, Qt::LeftButton);
      EXPECT_TRUE(w.Codes().empty());
      QTest::mouseClick(w.BtnFermer, Qt::LeftButton);
    });
    TFormAsFactureEtAvoir g;
    g.AfficherFeuille("FAR");
    EXPECT_EQ(Reponses->Messages, (std::vector<std::string>{"Etes-vous sûr de vouloir supprimer cette facture (N et N-1) ?",
                                                            "Cet assistant ne comporte plus d'élément. Voulez-vous supprimer son écriture "
                                                            "comptable ?"}));
    EXPECT_EQ(ChercherEcritureParReference("ORI_FAR", true) > 0, reponse == mrNo) << reponse;
    Ligne("FAR", "60610000", 100);
  }
}

// In N+1 the previous year's HT column and "G-1" are hidden and only the next exercise's lines are listed.
TEST_P(FenetresFactureAvoir, ColonnesEnNPlus1) {
  ASSERT_TRUE(Ouvert());
  Ligne("FAR", "60610000", 100);
  Ligne("FAR", "60610000", 300, true);
  TFormAsFactureEtAvoir n;
  n.Initialisation("FAR");
  EXPECT_FALSE(n.Grille->isColumnHidden(11));
  EXPECT_EQ(n.Codes().size(), 1u);
  Revision(EncodeDate(2025, 3, 31));
  TFormAsFactureEtAvoir np1;
  np1.Initialisation("FAR");
  EXPECT_TRUE(np1.Grille->isColumnHidden(11));
  EXPECT_TRUE(np1.Grille->isColumnHidden(16));
  ASSERT_EQ(np1.Codes().size(), 1u);
  EXPECT_EQ(np1.LabelTotalHT->text().toStdString(), "300,00");
  EXPECT_EQ(np1.BtnChercher->text().toStdString(), "Chercher sur N+1...");
  // The document mark of the next exercise's year comes from FAC_GED_NP1.
  Rev("UPDATE FAC_ECRITURE SET FAC_GED = \"\", FAC_GED_NP1 = \"GED;9\" WHERE FAC_REV_NP1 = TRUE");
  np1.Initialisation("FAR");
  ASSERT_NE(np1.Grille->item(0, 15), nullptr);
  EXPECT_EQ(np1.Grille->item(0, 15)->text().toStdString(), "G");

  // The label column takes the width the other shown columns leave, less 60; 32 when less than 92 is left.
  np1.show();
  for (const int largeur : {1100, 1400, 300}) {
    np1.resize(largeur, 500);
    QApplication::processEvents();
    int autres = 0;
    for (int c = 0; c < np1.Grille->columnCount(); ++c)
      if (c != 4 && !np1.Grille->isColumnHidden(c)) autres += np1.Grille->columnWidth(c);
    const int reste = np1.Grille->width() - autres - 60;
    EXPECT_EQ(np1.Grille->columnWidth(4), reste < 92 ? 32 : reste) << largeur;
  }
  np1.hide();
}

// A click on a column's title orders the rows by it, the title in bold followed by " >"; the account again by its own;
// the cycle list filters the rows.
TEST_P(FenetresFactureAvoir, TriParLesTitres) {
  ASSERT_TRUE(Ouvert());
  Ligne("FAR", "60610000", 300);
  Ligne("FAR", "60620000", 100);
  TFormAsFactureEtAvoir f;
  f.Initialisation("FAR");
  const std::vector<int32_t> parCompte = f.Codes();
  ASSERT_EQ(parCompte.size(), 2u);
  f.Grille->horizontalHeader()->sectionClicked(5);
  EXPECT_EQ(f.Codes(), (std::vector<int32_t>{parCompte[1], parCompte[0]}));
  EXPECT_EQ(f.Grille->horizontalHeaderItem(5)->text().toStdString(), "HT >");
  EXPECT_TRUE(f.Grille->horizontalHeaderItem(5)->font().bold());
  f.Trier(2);
  EXPECT_EQ(f.Codes(), parCompte);
  EXPECT_EQ(f.Grille->horizontalHeaderItem(5)->text().toStdString(), "HT");
  EXPECT_EQ(f.Grille->horizontalHeaderItem(2)->text().toStdString(), "Compte >");

  // The cycles: a row takes its account's cycle in the balance; choosing a cycle keeps its rows, "Tous" every one.
  Compta("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE) VALUES (\"60620000\", \"G\", \"F\")");
  f.Initialisation("FAR");
  EXPECT_EQ(f.ComboCycle->itemText(0).toStdString(), "Tous");
  ASSERT_GE(f.ComboCycle->findText("F"), 1);
  EXPECT_EQ(f.Grille->item(1, 1)->text().toStdString(), "F");
  f.ComboCycle->setCurrentIndex(f.ComboCycle->findText("F"));
  EXPECT_EQ(f.Codes(), std::vector<int32_t>{parCompte[1]});
  f.ComboCycle->setCurrentIndex(0);
  EXPECT_EQ(f.Codes(), parCompte);
}

// The account parameters: the dossier's accounts beside the firm's roots; one set back to the firm's value is
// stored unset, so that a later change of the firm's value reaches the dossier; "A&nnuler" stores nothing.
TEST_P(FenetresFactureAvoir, ParametresDesComptes) {
  ASSERT_TRUE(Ouvert());
  const std::string cabinet = LireValeurCabinetTexte("FAC_PARAM_COMPTE", "FPC_TTC_FA_NON_PARV");
  test::QuandModalDe<TFormAsFactureEtAvoirParamCompte>([&](TFormAsFactureEtAvoirParamCompte& w) {
    EXPECT_EQ(w.EditsCompte[7]->text().toStdString(), "40810000");
    EXPECT_EQ(w.LabelsDefaut[7]->text().toStdString(), cabinet);
    w.EditsCompte[7]->setText(QString::fromStdString(cabinet));
    w.EditsCompte[12]->setText("40199999");
    QTest::mouseClick(w.BtnAnnuler, Qt::LeftButton);
  });
  TFormAsFactureEtAvoirParamCompte().ShowModal();
  EXPECT_EQ(LignesRequete("SELECT FPC_TTC_FA_NON_PARV, FPC_TTC_SOM_FOUR FROM FAC_PARAM_COMPTE", "DB_D_REVISION"),
            std::vector<std::string>{"4081|401"});
  test::QuandModalDe<TFormAsFactureEtAvoirParamCompte>([&](TFormAsFactureEtAvoirParamCompte& w) {
    w.EditsCompte[7]->setText(QString::fromStdString(cabinet));
    w.EditsCompte[12]->setText("40199999");
    QTest::mouseClick(w.BtnOK, Qt::LeftButton);
  });
  TFormAsFactureEtAvoirParamCompte().ShowModal();
  EXPECT_EQ(LignesRequete("SELECT FPC_TTC_SOM_FOUR FROM FAC_PARAM_COMPTE", "DB_D_REVISION"), std::vector<std::string>{"40199999"});
  EXPECT_EQ(Trim(LignesRequete("SELECT FPC_TTC_FA_NON_PARV FROM FAC_PARAM_COMPTE", "DB_D_REVISION").at(0)), "");
  EXPECT_EQ(LireValeurDossierTexte("FAC_PARAM_COMPTE", "FPC_TTC_FA_NON_PARV"), cabinet);
}

// The search: without account search an "F" supplier and 40100000 are found, 40800000 not; an entry one line of which
// matches is listed whole; ticking a line ticks its entry; an entry another nature uses, hidden, is not handed back;
// Yes copies the ticked entry into one line.
TEST_P(FenetresFactureAvoir, RechercheEtCopieDesEcritures) {
  ASSERT_TRUE(Ouvert());
  Ecriture(1, {{"60610000", 100, 0}, {"44566000", 20, 0}, {"F0001", 0, 120}});
  Ecriture(2, {{"60610000", 50, 0}, {"40100000", 0, 50}});
  Ecriture(3, {{"51200000", 30, 0}, {"40800000", 0, 30}});
  Ecriture(4, {{"60610000", 10, 0}, {"51200000", 0, 10}});
  // Entry 2 is already used by another nature.
  Rev("INSERT INTO FAC_ECRITURE (EA_CODE_NATURE, FAC_CPT_HT, FAC_MT_HT, FAC_MT_TVA, FAC_MT_TTC, FAC_TRANSFERT, FAC_REV_NP1, ECR_CODE, "
      "LE_CODE) VALUES (\"SDAF\", \"60610000\", 50, 0, 50, TRUE, FALSE, 2, 21)");

  TCriteresRechercheFacture c;
  c.ParComptes = false;
  EXPECT_EQ(ChercherEcrituresFacture(c, EncodeDate(2024, 12, 31), {}), (std::vector<int32_t>{1, 2}));
  c.ParComptes = true;
  c.CompteDebut = "6";
  c.CompteFin = "699999999999";
  EXPECT_EQ(ChercherEcrituresFacture(c, EncodeDate(2024, 12, 31), {4}), (std::vector<int32_t>{1, 2}));

  test::QuandModalDe<TFormAsFactureEtAvoir>([&](TFormAsFactureEtAvoir& w) {
    test::QuandModalDe<TFormAsChercherEcriture>([&](TFormAsChercherEcriture& r) {
      // Entries 1, 2 and 4 have a line in 6; all their lines listed.
      EXPECT_EQ(r.Lignes().size(), 7u);
      EXPECT_EQ(r.Grille->rowCount(), 7);
      EXPECT_EQ(r.CompteTransfert(), "40810000");
      EXPECT_EQ(r.CheckTousJournaux->text().toStdString(), "Tous les &journaux (Achats)");
      r.Grille->setCurrentCell(1, 4);  // the VAT line of entry 1
      QTest::keyClick(r.Grille, Qt::Key_Space);
      for (const TLigneEcritureTrouvee& l : r.Lignes()) EXPECT_EQ(l.Coche, l.EcrCode == 1) << l.LeCode;
      EXPECT_EQ(r.Grille->currentRow(), 3);  // on to entry 2
      // The lines of entry 2, used by another nature, end each cell with a grey line; not those of entry 1.
      r.Grille->setCurrentCell(5, 4);
      const QImage image = r.Grille->viewport()->grab().toImage();
      for (const int ligne : {0, 3, 4}) {
        const QRect c = r.Grille->visualItemRect(r.Grille->item(ligne, 1));
        EXPECT_EQ(image.pixelColor(c.right(), c.center().y()) == QColor(Qt::gray), ligne != 0) << ligne;
      }
      r.Grille->setCurrentCell(3, 4);
      QTest::keyClick(r.Grille, Qt::Key_Space);
      r.CheckAffUtilAutre->setChecked(false);
      EXPECT_EQ(r.Grille->rowCount(), 5);
      Reponses->Reponses = {mrYes};
      QTest::mouseClick(r.BtnFermer, Qt::LeftButton);
    });
    QTest::mouseClick(w.BtnChercher, Qt::LeftButton);
    EXPECT_EQ(w.Codes().size(), 1u);
    Reponses->Reponses = {mrNo};
    QTest::mouseClick(w.BtnFermer, Qt::LeftButton);
  });
  TFormAsFactureEtAvoir f;
  f.AfficherFeuille("FAR");
  EXPECT_EQ(Reponses->Messages.front(), "Voulez-vous copier les écritures cochées dans l'assistant ?");
  EXPECT_EQ(LignesRequete("SELECT FAC_CPT_HT, FAC_MT_HT, FAC_MT_TVA, FAC_TX_TVA, FAC_MT_TTC, FAC_CPT_TTC, FAC_LIB_TIERS, ECR_CODE FROM "
                          "FAC_ECRITURE WHERE EA_CODE_NATURE = \"FAR\"",
                          "DB_D_REVISION"),
            std::vector<std::string>{"60610000|100|20|20|120|40810000|Compte F0001|1"});
}

// Without purchase journal: the warning, no search window, nothing copied; with nothing after the revision date:
// "Aucune écriture trouvée." and the window stays closed; refused criteria keep the list.
TEST_P(FenetresFactureAvoir, RechercheSansJournalNiEcriture) {
  ASSERT_TRUE(Ouvert());
  TFormAsChercherEcriture r;
  r.SetParamAssistant(ObtenirParamAssistant("FAR"));
  bool ouverte = false;
  test::QuandModalDe<TFormAsChercherEcriture>([&](TFormAsChercherEcriture& w) {
    ouverte = true;
    w.reject();
  });
  EXPECT_FALSE(r.AfficherFeuille());
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Aucune écriture trouvée."});
  Compta("DELETE FROM JOURNAL WHERE JNL_CODE = \"AC\"");
  Ecriture(1, {{"60610000", 100, 0}, {"F0001", 0, 100}}, "OD");
  Reponses->Messages.clear();
  EXPECT_FALSE(r.AfficherFeuille());
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Il n'y a pas de journaux d'achats !"});
  EXPECT_FALSE(ouverte);
  EXPECT_TRUE(Lignes().empty());

  std::string champ;
  TCriteresRechercheFacture c;
  c.ParDate = true;
  c.DateDebut = EncodeDate(2025, 2, 1);
  c.DateFin = EncodeDate(2025, 1, 1);
  EXPECT_THROW(ControlerCriteresFacture(c, EncodeDate(2024, 12, 31), champ), EGestion);
  EXPECT_EQ(champ, "DateDebut");
  c.DateDebut = EncodeDate(2024, 12, 1);
  EXPECT_THROW(ControlerCriteresFacture(c, EncodeDate(2024, 12, 31), champ), EGestion);
  c.ParDate = false;
  c.TousJournaux = false;
  EXPECT_THROW(ControlerCriteresFacture(c, EncodeDate(2024, 12, 31), champ), EGestion);
  EXPECT_EQ(champ, "Journal");
}

// The statement read back from its PDF: two TTC accounts make two groups with their own totals, the selection split
// only where both parts hold figures, the general totals of both; a nature without lines prints nothing; the
// statement with documents attaches the lines' documents of N and N-1, never those of N+1.
TEST_P(FenetresFactureAvoir, EtatRecapitulatif) {
  ASSERT_TRUE(Ouvert());
  Ligne("FAR", "60610000", 100);
  Ligne("FAR", "60610000", 50);
  Rev("UPDATE FAC_ECRITURE SET FAC_TRANSFERT = FALSE, FAC_GED = \"GED;7\", FAC_GED_NM1 = \"GED;8\", FAC_GED_NP1 = \"GED;9\" WHERE "
      "FAC_MT_HT = 50");
  Ligne("FAR", "60610000", 300);
  Rev("UPDATE FAC_ECRITURE SET FAC_CPT_TTC = \"40100000\" WHERE FAC_MT_HT = 300");
  EnregistrerEditionsFactureAvoir();
  std::unique_ptr<TIntegrationQR> e = CreerClasseIntegrationQR("TIQRAsFactureEtAvoirFAR");
  ASSERT_NE(e, nullptr);
  e->Preparer();
  auto* fac = dynamic_cast<TIQRAsFactureEtAvoir*>(e.get());
  ASSERT_TRUE(fac && fac->Edition());
  const std::string pdf = (std::filesystem::temp_directory_path() / ("efac" + std::to_string(getpid()) + ".pdf")).string();
  const TContexteEdition avant = ContexteEdition();
  ContexteEdition().AfficherDateEdition = [] { return true; };
  ExporterQuickRepPDF(fac->Edition()->Rapport(), pdf);
  ContexteEdition() = avant;
  std::string t;
  for (char c : test::TextePDF(pdf))
    if (!(c == ' ' && !t.empty() && t.back() == ' ')) t += c;
  std::filesystem::remove(pdf);
  e->Liberer();
  EXPECT_NE(t.find("Factures non parvenues"), std::string::npos) << t;
  EXPECT_NE(t.find("Compte TTC 40100000"), std::string::npos) << t;
  EXPECT_NE(t.find("Compte TTC 40810000"), std::string::npos) << t;
  EXPECT_NE(t.find("Total du compte 40100000 300,00 60,00 360,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Total du compte 40810000 150,00 30,00 180,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Total non sélection 50,00 10,00 60,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Total Général 450,00 90,00 540,00"), std::string::npos) << t;
  // The footer: the firm, the date, the page, the time.
  EXPECT_NE(t.find(FormatDateTime("dd/mm/yyyy", Now()) + " Page - 1 - "), std::string::npos) << t;
  // The 40100000 group has selected lines only: one selection split in the account groups, one in the summary.
  size_t n = 0;
  for (size_t p = t.find("Total sélection"); p != std::string::npos; p = t.find("Total sélection", p + 1)) ++n;
  EXPECT_EQ(n, 2u) << t;

  EXPECT_EQ(DocumentsEditionFacture(ObtenirParamAssistant("FAR")), (std::vector<std::string>{"GED;7", "GED;8"}));
  TFormEditionAsFactureEtAvoir vide;
  EXPECT_FALSE(vide.OuvrirImpression(ObtenirParamAssistant("FAE")));
  std::unique_ptr<TIntegrationQR> fae = CreerClasseIntegrationQR("TIQRAsFactureEtAvoirFAE");
  ASSERT_NE(fae, nullptr);
  fae->Preparer();
  fae->Executer();
  EXPECT_EQ(fae->NbPagesEdition(), 0);
  fae->Liberer();
}

// Two notes of a TTC account print one below the other under its footer, not run together on one line.
TEST_P(FenetresFactureAvoir, NotesDuCompteSurLeursLignes) {
  ASSERT_TRUE(Ouvert());
  Ligne("FAR", "60610000", 100);
  Compta("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_EXE, NC_TYP, NC_NOTE) VALUES (1, \"40810000\", 0, 1, \"Note de N\")");
  Compta("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_EXE, NC_TYP, NC_NOTE) VALUES (2, \"40810000\", 0, 1, \"Note de N+1\")");
  TFormEditionAsFactureEtAvoir edition;
  ASSERT_TRUE(edition.OuvrirImpression(ObtenirParamAssistant("FAR")));
  const std::string pdf = (std::filesystem::temp_directory_path() / ("efacn" + std::to_string(getpid()) + ".pdf")).string();
  ExporterQuickRepPDF(edition.Rapport(), pdf);
  const std::string t = test::TextePDF(pdf);
  std::filesystem::remove(pdf);
  std::vector<std::string> lignes;
  std::istringstream flux(t);
  for (std::string l; std::getline(flux, l);)
    if (l.find("Note de") != std::string::npos) lignes.push_back(Trim(l));
  EXPECT_EQ(lignes, (std::vector<std::string>{"Note de N", "Note de N+1"})) << t;
}

// An amount of a billion prints in a smaller font than the captions, within its column; the next account's
// amounts at the usual size again.
TEST_P(FenetresFactureAvoir, EtatMontantsDUnMilliard) {
  ASSERT_TRUE(Ouvert());
  Ligne("FAR", "60610000", 1234567890);
  Ligne("FAR", "60610000", 300);
  Rev("UPDATE FAC_ECRITURE SET FAC_CPT_TTC = \"40100000\" WHERE FAC_MT_HT = 300");
  TFormEditionAsFactureEtAvoir edition;
  ASSERT_TRUE(edition.OuvrirImpression(ObtenirParamAssistant("FAR")));
  const std::string pdf = (std::filesystem::temp_directory_path() / ("efacm" + std::to_string(getpid()) + ".pdf")).string();
  ExporterQuickRepPDF(edition.Rapport(), pdf);
  const std::vector<test::TMotPDF> mots = test::MotsPDF(pdf);
  std::filesystem::remove(pdf);
  const auto hauteur = [&mots](const std::string& Texte) {
    for (const test::TMotPDF& m : mots)
      if (m.Texte == Texte) return m.Y1 - m.Y0;
    ADD_FAILURE() << Texte << " absent";
    return 0.0;
  };
  // HT, VAT and TTC of the large line.
  for (const char* montant : {"890,00", "578,00", "468,00"}) EXPECT_LT(hauteur(montant), hauteur("TTC") - 0.5) << montant;
  EXPECT_NEAR(hauteur("300,00"), hauteur("TTC"), 0.1);
}

// The document store allowed for the length of a test, with what it was asked to open.
struct TDocumentsAutorises {
  TDocumentsAutorises() {
    TServicesDocumentsGED ged;
    ged.Autorisee = [] { return true; };
    ged.OuvrirDocument = [this](int32_t Id) { Ouverts.push_back(Id); };
    ged.SupprimerDocument = [](int32_t) { return true; };
    DefinirServicesDocumentsGED(ged);
  }
  ~TDocumentsAutorises() {
    DefinirServicesDocumentsGED({});
    KELPressePapier::DefinirTexte("");
  }
  std::vector<int32_t> Ouverts;
};

// The search window driven from the keyboard: the arrows go entry by entry, Enter walks the bounds to the search
// button, "..." chooses the journal among those of the nature, a double click on "G." opens the entry's document.
TEST_P(FenetresFactureAvoir, RechercheAuClavierJournalEtDocument) {
  ASSERT_TRUE(Ouvert());
  Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"HA\", \"Achats 2\", 1)");
  Ecriture(1, {{"60610000", 100, 0}, {"44566000", 20, 0}, {"F0001", 0, 120}});
  Ecriture(2, {{"60610000", 50, 0}, {"40100000", 0, 50}});
  Ecriture(4, {{"60610000", 10, 0}, {"51200000", 0, 10}});
  Compta("UPDATE ECRITURE SET ECR_GED = \"GED;77\" WHERE ECR_CODE = 2");
  TDocumentsAutorises documents;
  TFormAsChercherEcriture r;
  r.SetParamAssistant(ObtenirParamAssistant("FAR"));
  test::QuandModalDe<TFormAsChercherEcriture>([&](TFormAsChercherEcriture& w) {
    ASSERT_EQ(w.Grille->rowCount(), 7);
    w.activateWindow();
    QApplication::processEvents();
    w.Grille->setFocus();
    w.Grille->setCurrentCell(1, 4);
    for (const auto& [touche, ligne] : std::vector<std::pair<Qt::Key, int>>{{Qt::Key_Down, 3}, {Qt::Key_Down, 5}, {Qt::Key_Down, 5},
                                                                            {Qt::Key_Up, 3}, {Qt::Key_Up, 0}, {Qt::Key_Up, 0}}) {
      QTest::keyClick(w.Grille, touche);
      EXPECT_EQ(w.Grille->currentRow(), ligne) << (touche == Qt::Key_Down ? "bas" : "haut");
      // Every line of the current entry in white, and only those.
      const int32_t ecr = w.Lignes()[static_cast<size_t>(ligne)].EcrCode;
      for (int r = 0; r < w.Grille->rowCount(); ++r)
        for (const int k : {0, 4, 9})
          EXPECT_EQ(w.Grille->item(r, k)->foreground().color() == QColor(Qt::white) &&
                        w.Grille->item(r, k)->foreground().style() != Qt::NoBrush,
                    w.Lignes()[static_cast<size_t>(r)].EcrCode == ecr)
              << "ligne " << r << " colonne " << k << " curseur " << ligne;
    }
    // A black line above the first line of each entry only (rows 0, 3 and 5).
    const QImage image = w.Grille->viewport()->grab().toImage();
    for (int r = 0; r < w.Grille->rowCount(); ++r) {
      const QRect c = w.Grille->visualItemRect(w.Grille->item(r, 1));
      EXPECT_EQ(image.pixelColor(c.center().x(), c.top()) == QColor(Qt::black), r == 0 || r == 3 || r == 5)
          << r << " " << image.pixelColor(c.center().x(), c.top()).name().toStdString();
    }
    // Enter from the minimum to the search button, through the account bounds.
    w.CheckValeur->setChecked(true);
    w.EditValMini->setFocus();
    for (QWidget* attendu : std::initializer_list<QWidget*>{w.EditValMaxi, w.EditCompteDebut, w.EditCompteFin, w.BtnRechercher}) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      EXPECT_EQ(QApplication::focusWidget(), attendu);
    }
    w.CheckComptes->setChecked(false);
    w.EditValMaxi->setFocus();
    QTest::keyClick(w.EditValMaxi, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.BtnRechercher);
    // The journal chosen among the purchase journals.
    w.CheckTousJournaux->setChecked(false);
    EXPECT_TRUE(w.BtnJournal->isEnabled());
    test::ChoisirEnregistrement("JNL_CODE", "HA");
    QTest::mouseClick(w.BtnJournal, Qt::LeftButton);
    EXPECT_EQ(w.EditJournal->text().toStdString(), "HA");
    // The document of entry 2 (row 3), not a tick.
    QTableWidgetItem* g = w.Grille->item(3, 7);
    w.Grille->scrollToItem(g);
    QTest::mouseClick(w.Grille->viewport(), Qt::LeftButton, {}, w.Grille->visualItemRect(g).center());
    QTest::mouseDClick(w.Grille->viewport(), Qt::LeftButton, {}, w.Grille->visualItemRect(g).center());
    EXPECT_EQ(documents.Ouverts, std::vector<int32_t>{77});
    for (const TLigneEcritureTrouvee& l : w.Lignes()) EXPECT_FALSE(l.Coche);
    // The label column takes the grid's width less the nine others and less 45, at each resize.
    for (const int largeur : {1000, 1300}) {
      w.resize(largeur, 560);
      QApplication::processEvents();
      int autres = 0;
      for (int k = 0; k < 10; ++k)
        if (k != 4) autres += w.Grille->columnWidth(k);
      EXPECT_EQ(w.Grille->columnWidth(4), w.Grille->width() - autres - 45) << largeur;
    }
    // The journal is checked before the dates; each refusal keeps the list.
    w.CheckDate->setChecked(true);
    w.EditDateDebut->setFocus();
    w.EditDateDebut->selectAll();
    QTest::keyClicks(w.EditDateDebut, "31022025");
    w.EditJournal->clear();
    for (const auto& [journal, message] : std::vector<std::pair<QString, std::string>>{
             {"", "Saisie du journal non valide !"}, {"HA", "Saisie de date non valide !"}}) {
      w.EditJournal->setFocus();
      QTest::keyClicks(w.EditJournal, journal);
      Reponses->Messages.clear();
      QTest::mouseClick(w.BtnRechercher, Qt::LeftButton);
      EXPECT_EQ(Reponses->Messages, std::vector<std::string>{message});
      EXPECT_EQ(w.Grille->rowCount(), 7);
    }
    w.reject();
  });
  EXPECT_FALSE(r.AfficherFeuille());
}

std::vector<std::string> Liens() {
  return LignesRequete("SELECT FAC_MT_HT, FAC_GED, FAC_GED_NM1, FAC_GED_NP1 FROM FAC_ECRITURE ORDER BY FAC_CODE", "DB_D_REVISION");
}

// Without the program's analytic frame the group stays hidden, even in a dossier keeping analytic accounting, and
// the line keeps its sections and key as written.
TEST_P(FenetresFactureAvoir, SaisieSansCadreAnalytique) {
  ASSERT_TRUE(Ouvert());
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_NIV_ANA").SetAsInteger(1);
  p.Post();
  TypeEnregEcriture ligne = InitialiserNouvelleLigne(ObtenirParamAssistant("FAR"));
  ligne.SecN1 = "S1", ligne.CrCode = "K1";
  TFormAsFactureEtAvoirSaisie f;
  f.ParamAssistant = ObtenirParamAssistant("FAR");
  f.SetEnreg(ligne);
  f.show();
  EXPECT_EQ(f.CadreAna(), nullptr);
  EXPECT_FALSE(f.GroupBoxAna->isVisible());
  const TypeEnregEcriture lue = f.Enreg();
  EXPECT_EQ(lue.SecN1 + "|" + lue.CrCode, "S1|K1");
  f.hide();
}

// The keys of the grid whose write the store refuses: the error is told, the window stays and the line is as it was.
TEST_P(FenetresFactureAvoir, ToucheRefuseeParLeMagasin) {
  if (GetParam() != TMagasin::SQLite) GTEST_SKIP() << "the refusing triggers are written for SQLite";
  ASSERT_TRUE(Ouvert());
  Ligne("FAR", "60610000", 100);
  TFormAsFactureEtAvoir f;
  f.Initialisation("FAR");
  f.show();
  ASSERT_EQ(f.Codes().size(), 1u);
  Rev("CREATE TRIGGER REFUS_MAJ BEFORE UPDATE ON FAC_ECRITURE BEGIN SELECT RAISE(ABORT, 'refus'); END");
  Rev("CREATE TRIGGER REFUS_SUPPR BEFORE DELETE ON FAC_ECRITURE BEGIN SELECT RAISE(ABORT, 'refus'); END");
  f.Grille->setFocus();
  f.Grille->setCurrentCell(0, 2);
  Reponses->Messages.clear();
  Reponses->Reponses = {mrYes};
  for (const Qt::Key touche : {Qt::Key_Space, Qt::Key_Delete}) {
    SCOPED_TRACE(static_cast<int>(touche));
    const size_t avant = Reponses->Messages.size();
    EXPECT_NO_THROW(QTest::keyClick(f.Grille, touche));
    EXPECT_GT(Reponses->Messages.size(), avant);
    EXPECT_TRUE(f.isVisible());
  }
  EXPECT_EQ(f.Codes().size(), 1u);
  EXPECT_EQ(f.Grille->item(0, 17)->text().toStdString(), "X");
  Rev("DROP TRIGGER REFUS_MAJ");
  Rev("DROP TRIGGER REFUS_SUPPR");
  // Nor can the lines be read: the space bar, a sort and a cycle chosen tell it.
  ASSERT_GE(f.ComboCycle->count(), 1);
  f.ComboCycle->addItem("Z");
  Rev("ALTER TABLE FAC_ECRITURE RENAME TO FAC_ECRITURE_X");
  const auto dit = [this](const std::function<void()>& Geste) {
    const size_t avant = Reponses->Messages.size();
    EXPECT_NO_THROW(Geste());
    EXPECT_GT(Reponses->Messages.size(), avant);
  };
  dit([&f] { QTest::keyClick(f.Grille, Qt::Key_Space); });
  dit([&f] { emit f.Grille->horizontalHeader()->sectionClicked(2); });
  dit([&f] { f.ComboCycle->setCurrentIndex(f.ComboCycle->count() - 1); });
  Rev("ALTER TABLE FAC_ECRITURE_X RENAME TO FAC_ECRITURE");
  EXPECT_TRUE(f.isVisible());
  f.hide();
}

// Documents not allowed: no "G." nor "G-1", no button, no menu entries, and a double click on any column modifies the
// line.
TEST_P(FenetresFactureAvoir, DocumentsNonAutorises) {
  ASSERT_TRUE(Ouvert());
  Ligne("FAR", "60610000", 100);
  TFormAsFactureEtAvoir f;
  f.Initialisation("FAR");
  f.show();
  EXPECT_TRUE(f.Grille->isColumnHidden(15));
  EXPECT_TRUE(f.Grille->isColumnHidden(16));
  EXPECT_FALSE(f.BoutonGED->isVisible());
  f.PreparerMenuContexte();
  for (QAction* a : {f.MenuOuvrirDocument, f.MenuLierDocument, f.MenuSupprimerLienDocument, f.MenuSupprimerDocument,
                     f.MenuCollerDocument})
    EXPECT_FALSE(a->isVisible()) << a->text().toStdString();
  int saisies = 0;
  for (const int colonne : {15, 4}) {
    test::QuandModalDe<TFormAsFactureEtAvoirSaisie>([&saisies](TFormAsFactureEtAvoirSaisie& s) {
      ++saisies;
      QTest::mouseClick(s.BtnAnnuler, Qt::LeftButton);
    });
    f.DoubleClic(colonne);
  }
  EXPECT_EQ(saisies, 2);
  f.hide();
}

// Each line's document of the revised year: the button asks for the line's criteria with the nature's rights code; a
// document linked or pasted goes into FAC_GED of that line only (in N+1 into FAC_GED_NP1) and is no change of the
// lines; the menu's entries follow the button; a double click on "G." opens the line's document, on "G-1" the other
// year's; the link taken away after its question (kept on No), and with the document deleted from the store.
TEST_P(FenetresFactureAvoir, DocumentsDesLignes) {
  ASSERT_TRUE(Ouvert());
  TDocumentsAutorises ged;
  Ligne("FAR", "60610000", 100);
  Ligne("FAR", "60620000", 200);
  Rev("UPDATE FAC_ECRITURE SET FAC_GED_NM1 = \"GED;5\" WHERE FAC_MT_HT = 200");
  TFormAsFactureEtAvoir f;
  f.Initialisation("FAR");
  f.show();
  ASSERT_EQ(f.Codes().size(), 2u);
  EXPECT_FALSE(f.Grille->isColumnHidden(15));
  EXPECT_FALSE(f.Grille->isColumnHidden(16));
  EXPECT_TRUE(f.BoutonGED->isVisible());
  EXPECT_EQ(f.BoutonGED->FctCode, ObtenirParamAssistant("FAR").Fct);
  f.Grille->setCurrentCell(0, 2);
  f.BoutonGED->PopupMenuGEDPopup();
  EXPECT_EQ(f.BoutonGED->Criteres, FormaterCriteresGED("DAZ-FacEcriture", std::to_string(f.Codes()[0])));
  f.BoutonGED->SurApresLierDoc(12);
  EXPECT_EQ(Liens(), (std::vector<std::string>{"100|GED;12||", "200||GED;5|"}));
  EXPECT_FALSE(f.ModificationFiche);
  EXPECT_EQ(f.BoutonGED->DaaId(), 12);
  EXPECT_EQ(f.Grille->item(0, 15)->text().toStdString(), "G");

  const auto etats = [&f] {
    f.PreparerMenuContexte();
    return std::vector<bool>{f.MenuOuvrirDocument->isEnabled(), f.MenuLierDocument->isEnabled(),
                             f.MenuSupprimerLienDocument->isEnabled(), f.MenuCollerDocument->isEnabled()};
  };
  EXPECT_EQ(etats(), (std::vector<bool>{true, true, true, false}));
  EXPECT_EQ(f.MenuSupprimerDocument->text().toStdString(), f.BoutonGED->MenuItemSupprimerDoc->text().toStdString());
  f.DoubleClic(15);
  f.Grille->setCurrentCell(1, 2);
  EXPECT_EQ(f.BoutonGED->DaaId(), -1);
  EXPECT_EQ(etats(), (std::vector<bool>{false, true, false, false}));
  f.DoubleClic(16);
  EXPECT_EQ(ged.Ouverts, (std::vector<int32_t>{12, 5}));
  EXPECT_EQ(f.BoutonGED->DaaId(), -1);

  // A document copied in the store, pasted on the second line.
  KELPressePapier::DefinirTexte("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?><ZVXML><ACTION>COPIER"
                                "<RETOUR>OK</RETOUR><DAA_ID>8</DAA_ID></ACTION>");
  EXPECT_EQ(etats(), (std::vector<bool>{false, true, false, true}));
  f.MenuCollerDocument->trigger();
  EXPECT_EQ(Liens(), (std::vector<std::string>{"100|GED;12||", "200|GED;8|GED;5|"}));

  f.Grille->setCurrentCell(0, 2);
  etats();
  Reponses->Messages.clear();
  Reponses->Reponses = {mrNo};
  f.MenuSupprimerLienDocument->trigger();
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Etes-vous sûr de vouloir supprimer le lien entre la facture et le document "
                                                         "?\r\n\r\nRemarque : Cela ne supprimera pas le document stocké dans KEL GED."});
  EXPECT_EQ(Liens()[0], "100|GED;12||");
  Reponses->Reponses = {mrYes};
  f.MenuSupprimerLienDocument->trigger();
  EXPECT_EQ(Liens()[0], "100|||");
  EXPECT_EQ(f.BoutonGED->DaaId(), -1);
  f.Grille->setCurrentCell(1, 2);
  etats();
  Reponses->Reponses = {mrYes};
  f.MenuSupprimerDocument->trigger();
  EXPECT_EQ(Liens(), (std::vector<std::string>{"100|||", "200||GED;5|"}));
  EXPECT_FALSE(f.ModificationFiche);
  f.hide();

  // In N+1 the link of the revised year is FAC_GED_NP1.
  Revision(EncodeDate(2025, 3, 31));
  Rev("DELETE FROM FAC_ECRITURE");
  Ligne("FAR", "60610000", 300, true);
  Rev("UPDATE FAC_ECRITURE SET FAC_GED = \"GED;4\"");
  TFormAsFactureEtAvoir np1;
  np1.Initialisation("FAR");
  np1.show();
  EXPECT_TRUE(np1.Grille->isColumnHidden(16));
  EXPECT_EQ(np1.BoutonGED->DaaId(), -1);
  np1.BoutonGED->SurApresLierDoc(13);
  EXPECT_EQ(Liens(), std::vector<std::string>{"300|GED;4||GED;13"});
  np1.hide();
}

// In the company-access mode the menu keeps only the opening of a document: nothing that changes the store.
TEST_P(FenetresFactureAvoir, DocumentsEnAccesEntreprise) {
  ASSERT_TRUE(Ouvert());
  TDocumentsAutorises ged;
  Ligne("FAR", "60610000", 100);
  DataModuleBDDCommun().SetModeAccesClient(true);
  struct TRetour {
    ~TRetour() { DataModuleBDDCommun().SetModeAccesClient(false); }
  } retour;
  TFormAsFactureEtAvoir f;
  f.Initialisation("FAR");
  f.show();
  f.PreparerMenuContexte();
  EXPECT_TRUE(f.MenuOuvrirDocument->isVisible());
  for (QAction* a : {f.MenuLierDocument, f.MenuSupprimerLienDocument, f.MenuSupprimerDocument, f.MenuCollerDocument})
    EXPECT_FALSE(a->isVisible()) << a->text().toStdString();
  emit f.BoutonGED->PopupMenuGED()->aboutToShow();
  for (QAction* a : {f.BoutonGED->MenuItemLierDoc, f.BoutonGED->MenuItemSupprimerLien, f.BoutonGED->MenuItemSupprimerDoc,
                     f.BoutonGED->MenuItemCollerDoc})
    EXPECT_FALSE(a->isVisible()) << a->text().toStdString();
  f.hide();
}

// The statement followed by its documents: the preview holds the nature's print under the current line's label and
// third party, then each file of the lines' N and N-1 documents once (a number the store has no file for is left
// out), never the N+1 ones; a store refusing the dossier previews the statement alone; a link whose number is no
// number stops it with the conversion error, nothing previewed.
TEST_P(FenetresFactureAvoir, EtatEtJustificatifs) {
  ASSERT_TRUE(Ouvert());
  test::TMagasinJustificatifsTest magasin;
  test::TGedJustificatifsTest* ged = magasin.Ged.get();
  DataModuleBDDCommun().EnregDossier().ADR_CODE = "  Q42 ";
  const std::filesystem::path dossier = std::filesystem::temp_directory_path() / ("justif" + std::to_string(getpid()));
  const std::string f7 = (dossier / "FA-7.pdf").string(), f8 = (dossier / "FA-8.pdf").string();
  ged->Documents = {{"7", f7}, {"8", f8}, {"9", (dossier / "FA-9.pdf").string()}, {"10", (dossier / "autre" / "FA-7.pdf").string()}};
  Ligne("FAR", "60610000", 100);
  Rev("UPDATE FAC_ECRITURE SET FAC_LIB_ECR = \"Electricité\", FAC_LIB_TIERS = \"EDF\", FAC_GED = \"GED;7\", FAC_GED_NM1 = \"GED;8\", "
      "FAC_GED_NP1 = \"GED;9\"");
  Ligne("FAR", "60620000", 50);
  Rev("UPDATE FAC_ECRITURE SET FAC_GED = \"GED;11\", FAC_GED_NM1 = \"GED;10\" WHERE FAC_MT_HT = 50");
  Ligne("FAR", "60630000", 70, true);
  Rev("UPDATE FAC_ECRITURE SET FAC_GED = \"GED;9\" WHERE FAC_REV_NP1 = TRUE");
  EnregistrerEditionsFactureAvoir();

  TFormAsFactureEtAvoir f;
  f.Initialisation("FAR");
  using E = std::vector<std::pair<std::string, std::string>>;
  std::vector<E> previsus;
  f.PrevisualiserJustificatifs = [&previsus](TPrevisualisation& P) {
    E entrees;
    for (size_t i = 0; i < P.NomEtats().size(); ++i) entrees.emplace_back(P.NomEtats()[i], P.ListeEtats()[i]);
    previsus.push_back(entrees);
    EXPECT_EQ(P.FctCode, ObtenirParamAssistant("FAR").Fct);
  };
  f.Grille->setCurrentCell(0, 2);
  EXPECT_EQ(f.ActionJustificatifs->text().toStdString(), ObtenirParamAssistant("FAR").Titre + " et justificatifs");
  f.ActionJustificatifs->trigger();
  ASSERT_EQ(previsus.size(), 1u);
  EXPECT_EQ(previsus[0], (E{{"Electricité EDF", "*TIQRAsFactureEtAvoirFAR;DB_D_REVISION;FAC_ECRITURE"}, {"FA-7.pdf", f7}, {"FA-8.pdf", f8}}));
  EXPECT_EQ(ged->Codes, std::vector<std::string>{"Q42"});
  EXPECT_EQ(ged->Demandes, (std::vector<std::string>{"7", "11", "8", "10"}));

  ged->Accepte = false;
  f.ActionJustificatifs->trigger();
  ASSERT_EQ(previsus.size(), 2u);
  EXPECT_EQ(previsus[1].size(), 1u);

  Rev("UPDATE FAC_ECRITURE SET FAC_GED = \"GED;x\" WHERE FAC_MT_HT = 50");
  Reponses->Messages.clear();
  f.ActionJustificatifs->trigger();
  EXPECT_EQ(previsus.size(), 2u);
  ASSERT_EQ(Reponses->Messages.size(), 1u);
  EXPECT_EQ(Reponses->Messages[0], "Lien de document invalide : GED;x");
}

// The long steps in the wait window: the search and the copy of the entries found; the generation with each line's
// third party; the account parameters' loading, defaults and save.
TEST_P(FenetresFactureAvoir, FenetresDAttente) {
  ASSERT_TRUE(Ouvert());
  std::vector<std::string> textes;
  test::TTextesAttenteNotes notes(textes);
  Ecriture(1, {{"60610000", 100, 0}, {"44586000", 20, 0}, {"40100000", 0, 120}});
  test::QuandModalDe<TFormAsChercherEcriture>([](TFormAsChercherEcriture& c) {
    c.Grille->setCurrentCell(0, 4);
    QTest::keyClick(c.Grille, Qt::Key_Space);
    QTest::mouseClick(c.BtnFermer, Qt::LeftButton);
  });
  Reponses->Reponses = {mrYes};
  TFormAsFactureEtAvoir f;
  f.Initialisation("FAR");
  f.Chercher();
  ASSERT_EQ(f.Codes().size(), 1u);
  EXPECT_EQ(textes, (std::vector<std::string>{"Patientez / Recherche des écritures en cours ...", "Patientez / Importation des écritures."}));

  textes.clear();
  Ligne("FAR", "60620000", 50);
  Rev("UPDATE FAC_ECRITURE SET FAC_LIB_TIERS = \"Fournisseur B\" WHERE FAC_MT_HT = 50");
  GenererEcritureFacture(ObtenirParamAssistant("FAR"), false, true, true);
  ASSERT_GT(ChercherEcritureParReference("ORI_FAR", true), 0);
  // The entry engine's own wait follows.
  ASSERT_GE(textes.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(textes.begin(), textes.begin() + 3),
            (std::vector<std::string>{"Patientez / Traitement en cours...", "Patientez / Compte 40100000", "Patientez / Fournisseur B"}));

  textes.clear();
  {
    TFormAsFactureEtAvoirParamCompte p;
    p.show();
    QTest::mouseClick(p.BtnRetablir, Qt::LeftButton);
    QTest::mouseClick(p.BtnOK, Qt::LeftButton);
  }
  EXPECT_EQ(textes, (std::vector<std::string>{"Patientez / Chargement en cours...", "Patientez / Traitement en cours...",
                                              "Patientez / Enregistrement en cours..."}));
}

KEL_INSTANCIER_MAGASINS(FenetresFactureAvoir);

}  // namespace
}  // namespace kel
