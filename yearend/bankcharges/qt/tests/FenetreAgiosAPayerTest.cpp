// The entry of an accrued bank charge offscreen on a dossier of each file store (revision on 31/12/2024): a
// prefilled line without rate, the points of OK in one message, a row of amount 0 kept but not booked, a new row
// starting at the last row's rate, the next exercise's rows.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <unistd.h>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "accounting/qt/F_Compte.h"
#include "yearend/bankcharges/qt/F_AsAgiosAPayer.h"
#include "yearend/bankcharges/qt/F_AsAgiosAPayerSaisie.h"
#include "dossier/context/AssistantsORI.h"
#include "reports/U_EditionTableau.h"
#include "reports/qt/U_QuickRepQt.h"

namespace kel {
namespace {

Currency C(double M) { return Currency::DepuisDouble(M); }

void Taper(QLineEdit* Edit, const char* Texte) {
  if (!Edit->window()->isActiveWindow()) {
    Edit->window()->activateWindow();
    QApplication::processEvents();
  }
  Edit->setFocus();
  Edit->selectAll();
  QTest::keyClicks(Edit, Texte);
  QTest::keyClick(Edit, Qt::Key_Tab);
}

class FenetreAgios : public TDossierOuvertMagasinTest {
protected:
  FenetreAgios() : TDossierOuvertMagasinTest({aCompta, aORI}) {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
  }
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Revision(EncodeDate(2024, 12, 31));
    for (const char* c : {"66150000", "44566000", "46860000"})
      KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  }
  ~FenetreAgios() override { test::RetirerFenetresQt(); }
  static void Revision(TDateTime Date) {
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(Date);
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    p.Post();
  }
  static std::vector<std::string> Agios() {
    return LignesRequete("SELECT AG_CODE, AG_TYPE, AG_CPT_BQ, AG_CPT_TVA, AG_CPT_DEB, AG_LIB_ECR, AG_MT_HT, AG_TX_TVA, AG_MT_TVA, "
                         "AG_MT_TTC, AG_TRANSFERT, AG_REV_NP1 FROM AGIOS ORDER BY AG_CODE",
                         "DB_D_REVISION");
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

// A prefilled interest line without rate: VAT 0 and a total equal to the amount; three accounts missing and a blank
// label make one message of four points, the window staying open; once filled, the row is stored to be booked.
TEST_P(FenetreAgios, LignePrefillieEtPointsManquants) {
  ASSERT_TRUE(Ouvert());
  TAgio vide = NouvelAgio(taService);
  vide.LibEcr = " ";
  EXPECT_EQ(MessagePointsAgio(PointsAgio(vide)),
            "Avant de valider veuillez vérifier le ou les points suivants :\r\r  - Le numéro de compte à débiter n'est pas valide.\r  - "
            "Le numéro de compte de TVA n'est pas valide.\r  - Le numéro de compte à régulariser n'est pas valide.\r  - Le libellé "
            "doit être renseigné.");
  TFormAsAgiosAPayerSaisie f;
  f.FCompteHT = "66150000";
  f.FLibelleEcr = "Intérêts décembre";
  f.FMontant = C(150);
  test::QuandModalDe<TFormAsAgiosAPayerSaisie>([&](TFormAsAgiosAPayerSaisie& w) {
    EXPECT_EQ(w.windowTitle().toStdString(), "Intérêts de découvert");
    EXPECT_EQ(w.EditTVA->Montant(), Currency());
    EXPECT_EQ(w.EditTTC->Montant(), C(150));
    EXPECT_EQ(w.LabelCptHT->text().toStdString(), "Compte 66150000");
    QTest::mouseClick(w.BtnOK, Qt::LeftButton);
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(Reponses->Messages.size(), 1u);
    EXPECT_EQ(Reponses->Messages[0], "Avant de valider veuillez vérifier le ou les points suivants :\r  - Le numéro de compte de TVA n'est "
                                     "pas valide.\r  - Le numéro de compte à régulariser n'est pas valide.");
    Taper(w.EditCptTVA, "44566000");
    Taper(w.EditCptDeb, "46860000");
    Taper(w.EditTaux, "20");
    EXPECT_EQ(w.EditTTC->Montant(), C(180));
    QTest::mouseClick(w.BtnOK, Qt::LeftButton);
  });
  EXPECT_TRUE(f.AfficherFeuille(0));
  EXPECT_EQ(Agios(), std::vector<std::string>{"1|ID|66150000|44566000|46860000|Intérêts décembre|150|20|30|180|True|False"});
}

// A store that refuses the row: "&OK" shows the error, stores nothing and the window stays open for "A&nnuler".
TEST_P(FenetreAgios, EnregistrementRefuseMontre) {
  ASSERT_TRUE(Ouvert());
  if (GetParam() != TMagasin::SQLite) GTEST_SKIP() << "the refusing trigger is written for SQLite";
  KELBdd::ExecuterSQL("DB_D_REVISION", "CREATE TRIGGER REFUS_AGIOS BEFORE INSERT ON AGIOS BEGIN SELECT RAISE(ABORT, 'refus'); END");
  TFormAsAgiosAPayerSaisie f;
  f.FCompteHT = "66150000";
  f.FLibelleEcr = "Intérêts";
  f.FMontant = C(150);
  test::QuandModalDe<TFormAsAgiosAPayerSaisie>([&](TFormAsAgiosAPayerSaisie& w) {
    Taper(w.EditCptTVA, "44566000");
    Taper(w.EditCptDeb, "46860000");
    QTest::mouseClick(w.BtnOK, Qt::LeftButton);
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(Reponses->Messages.size(), 1u);
    EXPECT_NE(Reponses->Messages[0].find("refus"), std::string::npos) << Reponses->Messages[0];
    QTest::mouseClick(w.BtnAnnuler, Qt::LeftButton);
  });
  EXPECT_FALSE(f.AfficherFeuille(0));
  KELBdd::ExecuterSQL("DB_D_REVISION", "DROP TRIGGER REFUS_AGIOS");
  EXPECT_TRUE(Agios().empty());
}

// The account choosers offer their ranges ("Autres comptes..." the interest root, "Comptes déjà utilisés..." the
// accounts the kind's rows charged, enabled once there are some); Enter walks the amount, the rate, then "&OK".
TEST_P(FenetreAgios, ChoixDesComptesEtEntree) {
  ASSERT_TRUE(Ouvert());
  for (const char* c : {"66160000", "62700000", "60100000"})
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
  // The rights to the chart of accounts and to its general accounts.
  for (const char* droit : {"CPLC", "CPCC"}) {
    KELBdd::ExecuterSQL("DB_C_COMMUN", Format("DELETE FROM FONCTION WHERE FONC_CODE = '%s'", droit));
    KELBdd::ExecuterSQL("DB_C_COMMUN", Format("INSERT INTO FONCTION (FONC_CODE) VALUES ('%s')", droit));
  }
  ChargerSecuritesEnMemoire();
  KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE COMPTE SET CPT_ACT = \"O\", CPT_CATEG = \"G\"");
  for (const char* c : {"66150000", "66160000", "62700000", "60100000"})
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO BALANCE (CPT_CODE, BAL_DEB_N) VALUES (\"%s\", 10)", c));
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  const auto offerts = [](QAction* Action) {
    std::vector<std::string> vus;
    test::QuandModalDe<TFormCompte>([&vus](TFormCompte& c) {
      for (int i = 0; i < c.NbLignes(); ++i) vus.push_back(c.CodeLigne(i));
      c.AllerA(vus.empty() ? std::string() : vus.back());
      QTest::mouseClick(c.BitBtnFermer, Qt::LeftButton);
    });
    Action->trigger();
    return vus;
  };
  test::QuandModalDe<TFormAsAgiosAPayerSaisie>([&](TFormAsAgiosAPayerSaisie& w) {
    EXPECT_FALSE(w.ActionComptesUtilises->isEnabled());
    EXPECT_EQ(offerts(w.ActionAutresComptes), (std::vector<std::string>{"66150000", "66160000"}));
    EXPECT_EQ(w.EditCptHT->text().toStdString(), "66160000");
    EXPECT_EQ(w.LabelCptHT->text().toStdString(), "Compte 66160000");
    if (w.EditCptHT->text().isEmpty()) return QTest::mouseClick(w.BtnAnnuler, Qt::LeftButton);
    Taper(w.EditCptTVA, "44566000");
    Taper(w.EditCptDeb, "46860000");
    w.EditMontant->setFocus();
    w.EditMontant->selectAll();
    QTest::keyClicks(w.EditMontant, "12,5");
    QTest::keyClick(w.EditMontant, Qt::Key_Return);
    EXPECT_TRUE(w.EditTaux->hasFocus());
    w.EditTaux->selectAll();
    QTest::keyClicks(w.EditTaux, "20");
    QTest::keyClick(w.EditTaux, Qt::Key_Return);
    EXPECT_TRUE(w.BtnOK->hasFocus());
    EXPECT_EQ(w.EditTTC->Montant(), C(15));
    QTest::mouseClick(w.BtnOK, Qt::LeftButton);
  });
  EXPECT_TRUE(TFormAsAgiosAPayerSaisie().AfficherFeuille(0));
  test::QuandModalDe<TFormAsAgiosAPayerSaisie>([&](TFormAsAgiosAPayerSaisie& w) {
    EXPECT_TRUE(w.ActionComptesUtilises->isEnabled());
    EXPECT_EQ(offerts(w.ActionComptesUtilises), std::vector<std::string>{"66160000"});
    QTest::mouseClick(w.BtnAnnuler, Qt::LeftButton);
  });
  EXPECT_FALSE(TFormAsAgiosAPayerSaisie().AfficherFeuille(0));
  // Bank services: their own root, and no used account of their kind yet.
  TFormAsAgiosAPayerSaisie services;
  services.FTypeAgio = taService;
  test::QuandModalDe<TFormAsAgiosAPayerSaisie>([&](TFormAsAgiosAPayerSaisie& w) {
    EXPECT_EQ(w.windowTitle().toStdString(), "Services bancaires");
    EXPECT_FALSE(w.ActionComptesUtilises->isEnabled());
    EXPECT_EQ(offerts(w.ActionAutresComptes), std::vector<std::string>{"62700000"});
    QTest::mouseClick(w.BtnAnnuler, Qt::LeftButton);
  });
  EXPECT_FALSE(services.AfficherFeuille(0));
  EXPECT_EQ(Agios(), std::vector<std::string>{"1|ID|66160000|44566000|46860000|Agios à payer|12,5|20|2,5|15|True|False"});
}

// A row of amount 0 is kept but not booked; the next new row starts at its rate with "Agios à payer"; in N+1 the row
// is the next exercise's; changing a row keeps its code.
TEST_P(FenetreAgios, MontantNulTauxRepriseEtNPlus1) {
  ASSERT_TRUE(Ouvert());
  TAgio a = NouvelAgio(taService, "62700000", "Frais", Currency(), C(20));
  a.CptTVA = "44566000";
  a.CptDeb = "46860000";
  EXPECT_EQ(EnregistrerAgio(a), 1);
  const TAgio b = NouvelAgio(taInteret);
  EXPECT_EQ(b.Taux, C(20));
  EXPECT_EQ(b.LibEcr, "Agios à payer");
  Revision(EncodeDate(2025, 3, 31));
  TAgio c = NouvelAgio(taInteret, "66150000", "Mars", C(10), Currency());
  c.CptTVA = "44566000";
  c.CptDeb = "46860000";
  EXPECT_EQ(EnregistrerAgio(c), 2);
  TAgio relu = LireAgio(2);
  relu.HT = C(12);
  CalculerAgio(relu);
  EXPECT_EQ(EnregistrerAgio(relu), 2);
  EXPECT_EQ(Agios(), (std::vector<std::string>{"1|SB|62700000|44566000|46860000|Frais|0|20|0|0|False|False",
                                               "2|ID|66150000|44566000|46860000|Mars|12|0|0|12|True|True"}));
}

// ---- The assistant: list, entry, print ------------------------------------------------------------------------

class AssistantAgios : public FenetreAgios {
protected:
  void SetUp() override {
    FenetreAgios::SetUp();
    if (!Ouvert()) return;
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    for (const char* c : {"66160000", "62780000", "46870000"})
      KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE(), DataModuleBDDCompta().TableJOURNAL()});
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_JNL").SetAsString("OD");
    p.Post();
    DataModuleBDDCompta().MAJParametres();
  }
  // A row stored as the entry window stores it, then checked or not.
  static int32_t Agio(TTypeAgio Type, const char* Compte, const char* Regul, double HT, double Taux, bool Coche, const char* Lib = "Agios") {
    TAgio a = NouvelAgio(Type, Compte, Lib, C(HT), C(Taux));
    a.CptTVA = "44566000";
    a.CptDeb = Regul;
    const int32_t code = EnregistrerAgio(a);
    KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE AGIOS SET AG_TRANSFERT = %s WHERE AG_CODE = %d", Coche ? "TRUE" : "FALSE", code));
    return code;
  }
  static std::vector<std::string> Lignes() {
    return LignesRequete("SELECT CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_LIB FROM LIGNE_ECRITURE INNER JOIN ECRITURE ON ECRITURE.ECR_CODE = "
                         "LIGNE_ECRITURE.ECR_CODE WHERE ECR_REF = \"ORI_RAGI\" ORDER BY LE_CODE");
  }
};

// The checked rows of both kinds in one reversed entry, interest first then by charged account: HT and VAT debited,
// TTC credited on the regularisation account with its annex; a row without VAT gives two lines; an unchecked row
// none but counts in the totals; the rows of N+1 are not those of N; a second generation replaces the entry.
TEST_P(AssistantAgios, EcritureDesAgiosCoches) {
  ASSERT_TRUE(Ouvert());
  Agio(taService, "62780000", "46870000", 10, 20, true, "Frais");
  Agio(taInteret, "66160000", "46860000", 50, 0, true, "Découvert mars");
  Agio(taInteret, "66150000", "46860000", 100, 20, true, "Découvert");
  Agio(taInteret, "66150000", "46860000", 999, 20, false, "Non retenu");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO AGIOS (AG_CODE, AG_TYPE, AG_CPT_BQ, AG_MT_HT, AG_MT_TTC, AG_TRANSFERT, AG_REV_NP1) VALUES "
                                       "(90, 'ID', '66150000', 7, 7, TRUE, TRUE)");
  EXPECT_EQ(ListeAgios(taInteret).size(), 3u);
  const TTotauxAgios t = TotauxAgios(taInteret);
  EXPECT_EQ(t.HT, C(1149));
  EXPECT_EQ(t.TTC, C(1368.8));
  EXPECT_TRUE(AgiosCoches(taService));
  for (int passe = 0; passe < 2; ++passe) {
    auto r = GenererEcritureAgiosAuto(false);
    ASSERT_TRUE(r->Generee) << (r->ListMsgGen->empty() ? "" : r->ListMsgGen->front());
  }
  EXPECT_EQ(LignesRequete("SELECT ECR_EXT FROM ECRITURE WHERE ECR_REF = \"ORI_RAGI\""), std::vector<std::string>{"True"});
  EXPECT_EQ(Lignes(), (std::vector<std::string>{"66150000|100|0|Découvert", "44566000|20|0|Découvert", "46860000|0|120|Découvert",
                                                "66160000|50|0|Découvert mars", "46860000|0|50|Découvert mars", "62780000|10|0|Frais",
                                                "44566000|2|0|Frais", "46870000|0|12|Frais"}));
  EXPECT_EQ(LignesRequete(Format("SELECT CPT_CODE, CAO_MT FROM CENTRAL_ANNEXE_ORI WHERE CODE_ORI = %d ORDER BY CAO_CODE", int(coAgios)), "DB_D_REVISION"),
            (std::vector<std::string>{"46860000|120", "46860000|50", "46870000|12"}));
  InverserSelectionAgio(1);
  EXPECT_FALSE(AgiosCoches(taService));
  EXPECT_EQ(EtapesEcritureAgios(true), 6);
  EXPECT_EQ(EtapesEcritureAgios(false), 12);
}

// The print of one kind by regularisation account: an account whose rows are all checked without the selection
// lines, one with a checked and an unchecked row with "Total sélection" and "Total non sélection"; the N-1 column
// titled with the end of the exercise before (here none: the exercise end less a year); on N+1 nothing of N-1.
TEST_P(AssistantAgios, EditionParCompteDeRegularisation) {
  ASSERT_TRUE(Ouvert());
  // The dossier shows the edition's date and time.
  {
    TKELTable& parametres = *DataModuleBDDCompta().TablePARAMETRE();
    parametres.Edit();
    parametres.FieldByName("PAR_AFF_DATE_EDITION").SetAsString("O");
    parametres.Post();
  }
  TEditionTableau e;
  EXPECT_FALSE(EditionAgios(taInteret, e));
  Agio(taInteret, "66150000", "46860000", 100, 20, true, "Coché");
  Agio(taInteret, "66160000", "46860000", 40, 0, false, "Pas coché");
  Agio(taInteret, "66150000", "46870000", 5, 0, true, "Seul");
  ASSERT_TRUE(EditionAgios(taInteret, e));
  const std::string pdf = (std::filesystem::temp_directory_path() / ("agios" + std::to_string(getpid()) + ".pdf")).string();
  std::unique_ptr<TQuickRep> rapport = CreerEditionTableau(e);
  ExporterQuickRepPDF(*rapport, pdf);
  std::vector<std::string> lignes;
  for (const std::string& page : test::PagesMotsPDF(pdf)) {
    std::stringstream texte(page);
    for (std::string l; std::getline(texte, l);) lignes.push_back(l);
  }
  std::filesystem::remove(pdf);
  const auto ligne = [&lignes](const std::string& Debut) {
    for (const std::string& l : lignes)
      if (l.rfind(Debut, 0) == 0) return l;
    return std::string();
  };
  const auto compter = [&lignes](const std::string& Debut) {
    return std::count_if(lignes.begin(), lignes.end(), [&Debut](const std::string& l) { return l.rfind(Debut, 0) == 0; });
  };
  EXPECT_NE(ligne("Intérêts de découvert"), "");
  EXPECT_NE(ligne("HT " + DateToStr(EncodeDate(2023, 12, 31))), "") ;
  EXPECT_EQ(ligne("Total du compte n°46860000"), "Total du compte n°46860000 140,00 20,00 160,00");
  EXPECT_EQ(ligne("Total sélection"), "Total sélection 100,00 20,00 120,00 0,00");
  EXPECT_EQ(ligne("Total non sélection"), "Total non sélection 40,00 0,00 40,00 0,00");
  EXPECT_EQ(ligne("Total du compte n°46870000"), "Total du compte n°46870000 5,00 0,00 5,00");
  EXPECT_EQ(compter("Total sélection"), 2);  // the account of two rows and the grand total, not the account of one
  EXPECT_EQ(ligne("Total Général"), "Total Général 145,00 20,00 165,00");
  // The foot of the page: the firm, the date and time of the print, the page.
  const std::string aujourdhui = DateToStr(std::trunc(Now()));
  EXPECT_TRUE(std::any_of(lignes.begin(), lignes.end(), [&](const std::string& L) {
    return L.find(aujourdhui + " - ") != std::string::npos && L.find("Page - 1") != std::string::npos;
  })) << "pied sans date ni heure";

  Revision(EncodeDate(2025, 3, 31));
  Agio(taInteret, "66150000", "46860000", 8, 0, true, "Suivant");
  ASSERT_TRUE(EditionAgios(taInteret, e));
  EXPECT_EQ(e.Colonnes.size(), 7u);
  for (const auto& l : e.Lignes)
    for (const std::string& c : l) EXPECT_EQ(c.rfind("HT ", 0), std::string::npos) << c;
}

// The window on the real rules: the caption, the tabs' rows and totals, "Sé&lection" and the space bar inverting the
// check and moving on, "Créer les écritures..." only with a checked row of the tab; "&Supprimer" after its question;
// closing after a change asks whether to make the entry (No: no entry, and no question at the next closing).
TEST_P(AssistantAgios, FenetreDeLAssistant) {
  ASSERT_TRUE(Ouvert());
  Agio(taInteret, "66150000", "46860000", 100, 20, false, "Un");
  Agio(taInteret, "66160000", "46860000", 50, 0, false, "Deux");
  Agio(taService, "62780000", "46870000", 10, 20, true, "Frais");
  TFormAsAgiosAPayer f;
  f.Preparer();
  f.show();
  EXPECT_EQ(f.windowTitle().toStdString(), "Agios à payer au 31/12/2024");
  ASSERT_EQ(f.Grille->rowCount(), 2);
  EXPECT_EQ(f.Totaux[2]->text().toStdString(), "170,00");
  EXPECT_FALSE(f.ActionCreer->isEnabled());
  EXPECT_FALSE(f.Grille->isColumnHidden(6));
  f.Grille->setCurrentCell(0, 0);
  f.BtnSelection->click();
  EXPECT_EQ(f.Grille->item(0, 7)->text().isEmpty(), false);
  EXPECT_EQ(f.Grille->currentRow(), 1);
  EXPECT_TRUE(f.ActionCreer->isEnabled());
  QTest::keyClick(f.Grille, Qt::Key_Space);
  EXPECT_FALSE(f.Grille->item(1, 7)->text().isEmpty());
  EXPECT_TRUE(f.ModificationFiche);
  // Ctrl+Tab from the grid, where the user works, goes to the other tab.
  QTest::keyClick(f.Grille, Qt::Key_Tab, Qt::ControlModifier);
  ASSERT_EQ(f.Onglets->currentIndex(), 1);
  ASSERT_EQ(f.Grille->rowCount(), 1);
  EXPECT_EQ(f.Totaux[0]->text().toStdString(), "10,00");
  Reponses->Reponses.push_back(mrNo);
  f.BtnFermer->click();
  EXPECT_EQ(Reponses->Messages.back(), "Des modifications ont été apportées.\r\nVoulez-vous créer l'écriture ?");
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ECRITURE WHERE ECR_REF = \"ORI_RAGI\""), std::vector<std::string>{"0"});
  f.Preparer();
  f.show();
  const size_t avant = Reponses->Messages.size();
  f.BtnFermer->click();
  EXPECT_EQ(Reponses->Messages.size(), avant);
  f.Preparer();
  f.show();
  f.Onglets->setCurrentIndex(0);
  f.Grille->setCurrentCell(0, 0);
  Reponses->Reponses.push_back(mrYes);
  f.BtnSupprimer->click();
  EXPECT_EQ(Reponses->Messages.back(), "Etes-vous sûr de vouloir supprimer cet agio ?");
  EXPECT_EQ(f.Grille->rowCount(), 1);
  EXPECT_EQ(ListeAgios(taInteret).size(), 1u);
  // With the entry booked, its deletion after the question, then its message.
  ASSERT_TRUE(GenererEcritureAgiosAuto(false)->Generee);
  f.MajBoutons();
  ASSERT_TRUE(f.BtnSupprEcr->isEnabled());
  Reponses->Reponses.push_back(mrYes);
  f.BtnSupprEcr->click();
  EXPECT_EQ(Reponses->Messages.back(), "L'écriture a été supprimée !");
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ECRITURE WHERE ECR_REF = \"ORI_RAGI\""), std::vector<std::string>{"0"});
  EXPECT_FALSE(f.BtnSupprEcr->isEnabled());
  f.SupprimerEcriture();
  EXPECT_EQ(Reponses->Messages.back(), "Il n'y a aucune écriture à supprimer !");
  f.ModificationFiche = false;
  f.close();
}

// The account settings: both boxes load and store the dossier's accounts; "Rétablir" asks first.
TEST_P(AssistantAgios, Parametres) {
  ASSERT_TRUE(Ouvert());
  TFormAsAgiosAPayerParam f;
  f.show();
  Reponses->Reponses.push_back(mrNo);
  f.BtnRetablir->click();
  EXPECT_EQ(Reponses->Messages.back(), "Etes-vous sûr de vouloir rétablir les comptes par défaut ?");
  f.BtnFermer->click();
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM AGIOS_PARAM", "DB_D_REVISION"), std::vector<std::string>{"0"});
}

KEL_INSTANCIER_MAGASINS(AssistantAgios);

KEL_INSTANCIER_MAGASINS(FenetreAgios);

}  // namespace
}  // namespace kel
