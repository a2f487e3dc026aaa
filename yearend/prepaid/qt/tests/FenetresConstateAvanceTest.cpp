// The form of one prepaid or accrued item offscreen on a dossier of each file store (revision on 31/12/2024): the
// amount from a percentage then from a typed prorata, the account refused by mode, an item tied to its line, and
// the item stored on OK with the entry offered.
#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "assets/yearend/OutilsCloture.h"
#include "accounting/qt/F_Compte.h"
#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "platformlink/U_AjoutDocumentGED.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "platformlink/tests/MagasinJustificatifsTest.h"
#include "reports/ui/U_Previsualisation.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/prepaid/qt/F_AsChargeConstateAvance.h"
#include "yearend/prepaid/qt/F_EditionAsChargeConstateAvance.h"
#include "yearend/periodic/qt/F_EditionAsControleChargeExterne.h"
#include "yearend/periodic/qt/OuvertureListeCharge.h"
#include "yearend/prepaid/qt/OuvertureConstateAvance.h"
#include "reports/qt/U_QuickRepQt.h"
#include "yearend/prepaid/qt/F_AsChargeConstateAvanceSaisie.h"
#include "yearend/periodic/qt/F_AsChargePeriodiqueSaisie.h"

namespace kel {
namespace {

void Taper(QLineEdit* Edit, const char* Texte) {
  Edit->setFocus();
  Edit->selectAll();
  QTest::keyClicks(Edit, Texte);
}

class FenetresConstateAvance : public TDossierOuvertMagasinTest {
protected:
  FenetresConstateAvance() : TDossierOuvertMagasinTest({aCompta, aORI}) {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
  }
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    p.Post();
  }
  ~FenetresConstateAvance() override {
    LibererFormCompte();
    test::RetirerFenetresQt();
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrNo);
};

TEST_P(FenetresConstateAvance, SaisieEtEnregistrement) {
  ASSERT_TRUE(Ouvert());
  TypeEnregChargeConstateAvance e = InitialiserEnregCharge(tcaChargeConstateAvance);
  e.LibelleEcriture = "Assurance";
  e.Pourcentage = Currency();
  bool vue = false;
  test::QuandModalDe<TFormAsChargeConstateAvanceSaisie>([&](TFormAsChargeConstateAvanceSaisie& f) {
    vue = true;
    EXPECT_EQ(f.windowTitle().toStdString(), "Création d'une charge constatée d'avance");
    EXPECT_EQ(f.EditLibelle->text().toStdString(), "CCA - Assurance");
    EXPECT_TRUE(f.GroupBoxTVA->isVisible());
    // Without a previous exercise the comparative amount is titled with the exercise end less a year.
    EXPECT_EQ(f.TitreMontantNM1->text().toStdString(), "Mt. 31/12/2023");
    // Enter goes from edit to edit, over the choosers: account, label, amount, percentage, prorata.
    const std::vector<QWidget*> suite{f.EditCompte, f.EditLibelle, f.EditMontant, f.EditPourcentage, f.EditDividende,
                                      f.EditDiviseur};
    for (size_t i = 0; i + 1 < suite.size(); ++i) {
      suite[i]->setFocus();
      QTest::keyClick(suite[i], Qt::Key_Return);
      EXPECT_EQ(f.focusWidget(), suite[i + 1]) << i;
    }
    // Only class 6 may start the account; 709100 cannot even be typed.
    Taper(f.EditCompte, "709100");
    EXPECT_EQ(f.EditCompte->text().toStdString(), "");
    QTest::mouseClick(f.BtnOK, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    Taper(f.EditCompte, "61300000");
    Taper(f.EditMontant, "1000");
    Taper(f.EditPourcentage, "50");
    f.EditDividende->setFocus();
    f.Calculer();
    EXPECT_EQ(f.LabelMontantCalcule->text().trimmed().toStdString(), "500,00");
    Taper(f.EditDividende, "73");
    Taper(f.EditDiviseur, "365");
    f.QuitterDiviseur();
    EXPECT_EQ(f.EditPourcentage->Montant(), Currency());
    EXPECT_EQ(f.LabelMontantCalcule->text().trimmed().toStdString(), "200,00");
    QTest::mouseClick(f.BtnOK, Qt::LeftButton);
  });
  TFormAsChargeConstateAvanceSaisie f;
  EXPECT_TRUE(f.CreerAffectModifChargeConstAvance(e));
  EXPECT_TRUE(vue);
  EXPECT_EQ(Reponses->Messages, (std::vector<std::string>{"Le numéro de compte doit être renseigné !",
                                                          "Voulez-vous générer l'écriture de l'DAZ : charges constatées d'avance ?"}));
  EXPECT_EQ(LignesRequete("SELECT CPT_CODE, CCA_LIB, CCA_MT_SAISIE, CCA_POURCENTAGE, CCA_DIVIDENDE, CCA_DIVISEUR, CCA_MODE FROM "
                          "CHARGE_CONSTATE_AVANCE",
                          "DB_D_REVISION"),
            std::vector<std::string>{"61300000|CCA - Assurance|1000|0|73|365|0"});
}

TEST_P(FenetresConstateAvance, ElementLieEtMontantsNuls) {
  ASSERT_TRUE(Ouvert());
  TypeEnregChargeConstateAvance e = InitialiserEnregCharge(tcaChargeAPayer);
  e.Compte = "70910000";
  e.LeCode = 12;
  e.NumeroEnreg = 5;
  test::QuandModalDe<TFormAsChargeConstateAvanceSaisie>([&](TFormAsChargeConstateAvanceSaisie& f) {
    EXPECT_FALSE(f.EditCompte->isEnabled());
    EXPECT_FALSE(f.EditMontant->isEnabled());
    EXPECT_FALSE(f.GroupBoxTVA->isVisible());
    // Class 7 is accepted for charges to pay; an amount and a previous amount both 0 are not.
    QTest::mouseClick(f.BtnOK, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    QTest::mouseClick(f.BtnAnnuler, Qt::LeftButton);
  });
  TFormAsChargeConstateAvanceSaisie f;
  EXPECT_FALSE(f.CreerAffectModifChargeConstAvance(e));
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Le montant d'origine doit être renseigné !"});
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM CHARGE_CONSTATE_AVANCE", "DB_D_REVISION"), std::vector<std::string>{"0"});
}

// The prepaid item of an entry line: with previous-year items waiting (no typed amount, no line, an amount N-1),
// their choice opens; the form cancelled keeps it open and the line's record as it was; the item chosen takes the
// line under its own code and keeps its amount N-1. Without such items the form opens at once; without a mode
// nothing opens.
TEST_P(FenetresConstateAvance, ChoixDUnElementDeLAnneePrecedente) {
  ASSERT_TRUE(Ouvert());
  const auto rev = [](const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); };
  for (const char* v : {"3, \"CCA - Loyer\", 0, -1, 400, 90, 365", "4, \"CCA - Saisi\", 250, -1, 400, 0, 0",
                        "5, \"CCA - Lie\", 0, 8, 400, 0, 0", "6, \"CCA - Sans N-1\", 0, -1, 0, 0, 0"})
    rev(std::string("INSERT INTO CHARGE_CONSTATE_AVANCE (CCA_CODE, CCA_LIB, CCA_MT_SAISIE, LE_CODE, CCA_MT_SAISIE_NM1, CCA_DIVIDENDE, "
                    "CCA_DIVISEUR, CPT_CODE, CCA_CPT_REGUL, CCA_MODE, CCA_POURCENTAGE) VALUES (") +
        v + ", \"61300000\", \"48600000\", 0, 0)");
  TypeEnregChargeConstateAvance ligne = InitialiserEnregCharge(tcaChargeConstateAvance);
  ligne.Compte = "61300000";
  ligne.LeCode = 21;
  ligne.Montant = Currency::DepuisEntier(1460);
  ligne.LibelleEcriture = "Facture 12";
  int formes = 0;
  bool choixVu = false;
  test::QuandModalDe<TFormAsChoixCharge>([&](TFormAsChoixCharge& c) {
    choixVu = true;
    EXPECT_EQ(c.windowTitle().toStdString(), "CCA N-1 à sélectionner pour CCA au 31/12/2024");
    ASSERT_EQ(c.Grille->rowCount(), 1);
    EXPECT_EQ(c.Grille->item(0, 1)->text().toStdString(), "CCA - Loyer");
    EXPECT_EQ(c.Grille->item(0, 3)->text().toStdString(), "90/365");
    EXPECT_TRUE(c.Grille->isColumnHidden(5));
    EXPECT_FALSE(c.Grille->isColumnHidden(3));
    // The form cancelled: the choice stays, the line's record unchanged; then the item chosen and stored.
    for (bool ok : {false, true}) {
      test::QuandModalDe<TFormAsChargeConstateAvanceSaisie>([&, ok](TFormAsChargeConstateAvanceSaisie& f) {
        ++formes;
        EXPECT_EQ(f.EditLibelle->text().toStdString(), "CCA - Loyer");
        EXPECT_EQ(f.EditMontantNM1->Montant(), Currency::DepuisEntier(400));
        QTest::mouseClick(ok ? f.BtnOK : f.BtnAnnuler, Qt::LeftButton);
      });
      c.Grille->setCurrentCell(0, 1);
      QTest::keyClick(c.Grille, Qt::Key_Return);
      if (!ok) {
        EXPECT_TRUE(c.isVisible());
        EXPECT_EQ(c.ChargeCCAEnCours.NumeroEnreg, -1);
        EXPECT_EQ(c.ChargeCCAEnCours.LibelleEcriture, "Facture 12");
      }
    }
  });
  SaisirChargeConstateeAvance(ligne);
  EXPECT_TRUE(choixVu);
  EXPECT_EQ(formes, 2);
  const std::string requete =
      "SELECT CCA_CODE, CCA_LIB, CCA_MT_SAISIE, LE_CODE, CCA_MT_SAISIE_NM1, CCA_DIVIDENDE, CCA_DIVISEUR FROM CHARGE_CONSTATE_AVANCE "
      "ORDER BY CCA_CODE";
  EXPECT_EQ(LignesRequete(requete, "DB_D_REVISION"),
            (std::vector<std::string>{"3|CCA - Loyer|1460|21|400|90|365", "4|CCA - Saisi|250|-1|400|0|0", "5|CCA - Lie|0|8|400|0|0",
                                      "6|CCA - Sans N-1|0|-1|0|0|0"}));
  // No item waits any more: the form opens on the line at once, and stores a new item.
  ligne.LeCode = 22;
  bool formeVue = false;
  test::QuandModalDe<TFormAsChargeConstateAvanceSaisie>([&](TFormAsChargeConstateAvanceSaisie& f) {
    formeVue = true;
    EXPECT_EQ(f.EditLibelle->text().toStdString(), "CCA - Facture 12");
    QTest::mouseClick(f.BtnOK, Qt::LeftButton);
  });
  SaisirChargeConstateeAvance(ligne);
  EXPECT_TRUE(formeVue);
  EXPECT_EQ(LignesRequete("SELECT CCA_LIB, CCA_MT_SAISIE, LE_CODE FROM CHARGE_CONSTATE_AVANCE WHERE CCA_CODE > 6", "DB_D_REVISION"),
            std::vector<std::string>{"CCA - Facture 12|1460|22"});
  // Without a mode, nothing.
  ligne.Mode = tcaIndefinie;
  {
    test::TVeilleModale veille;
    SaisirChargeConstateeAvance(ligne);
    EXPECT_FALSE(veille.Vue());
  }
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM CHARGE_CONSTATE_AVANCE", "DB_D_REVISION"), std::vector<std::string>{"5"});
}

// The two choosers of the item form for charges to pay: the account among classes 6 and 7, the regularisation
// account among the third-party roots of the mode and the mode's parameter account; a choice fills the form.
TEST_P(FenetresConstateAvance, ChoixDesComptes) {
  ASSERT_TRUE(Ouvert());
  for (const char* c : {"61300000", "70600000", "44860000", "40810000", "48600000"})
    KELBdd::ExecuterSQL("DB_D_COMPTA", std::string("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_ACT) VALUES (\"") + c +
                                           "\", \"Compte " + c + "\", FALSE, \"O\")");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO CHARGE_PARAM_COMPTE (CPC_CODE, CPC_CAP) VALUES (1, \"4081\")");
  // The rights to the chart of accounts and to its general accounts.
  for (const char* f : {"CPLC", "CPCC"}) {
    KELBdd::ExecuterSQL("DB_C_COMMUN", std::string("DELETE FROM FONCTION WHERE FONC_CODE = '") + f + "'");
    KELBdd::ExecuterSQL("DB_C_COMMUN", std::string("INSERT INTO FONCTION (FONC_CODE) VALUES ('") + f + "')");
  }
  ChargerSecuritesEnMemoire();
  TypeEnregChargeConstateAvance e = InitialiserEnregCharge(tcaChargeAPayer);
  e.LibelleEcriture = "Gaz";
  std::vector<std::string> comptes, reguls;
  const auto choisir = [](std::vector<std::string>& Vus, const std::string& Choix) {
    test::QuandModalDe<TFormCompte>([&Vus, Choix](TFormCompte& c) {
      for (int i = 0; i < c.NbLignes(); ++i) Vus.push_back(c.CodeLigne(i));
      c.AllerA(Choix);
      c.accept();
    });
  };
  bool vue = false;
  test::QuandModalDe<TFormAsChargeConstateAvanceSaisie>([&](TFormAsChargeConstateAvanceSaisie& f) {
    vue = true;
    ASSERT_TRUE(f.BtnChoixCompte->isEnabled());
    choisir(comptes, "70600000");
    QTest::mouseClick(f.BtnChoixCompte, Qt::LeftButton);
    EXPECT_EQ(f.EditCompte->text().toStdString(), "70600000");
    choisir(reguls, "44860000");
    QTest::mouseClick(f.BtnChoixRegul, Qt::LeftButton);
    EXPECT_EQ(f.LabelCptRegul->text().toStdString(), "44860000");
    EXPECT_EQ(f.LabelLibRegul->text().toStdString(), "Compte 44860000");
    QTest::mouseClick(f.BtnAnnuler, Qt::LeftButton);
  });
  TFormAsChargeConstateAvanceSaisie f;
  EXPECT_FALSE(f.CreerAffectModifChargeConstAvance(e));
  EXPECT_TRUE(vue);
  EXPECT_EQ(comptes, (std::vector<std::string>{"61300000", "70600000"}));
  EXPECT_EQ(reguls, (std::vector<std::string>{"40810000", "44860000"}));
  EXPECT_TRUE(Reponses->Messages.empty());
}

// The list of the prepaid charges: an item whose line was deleted shows 0, unselected; the total; deleting the
// last item and closing offers to delete the entry.
TEST_P(FenetresConstateAvance, ListeSuppressionEtFermeture) {
  ASSERT_TRUE(Ouvert());
  const auto compta = [](const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); };
  compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
  for (const char* c : {"61300000", "48600000"})
    compta(std::string("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"") + c + "\", \"Compte\", FALSE)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_REV_JNL").SetAsString("OD");
  p.Post();
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  for (const char* v : {"(\"Loyer\", 1000, 50, -1)", "(\"Facture\", 400, 100, 30)"})
    KELBdd::ExecuterSQL("DB_D_REVISION", std::string("INSERT INTO CHARGE_CONSTATE_AVANCE (CCA_LIB, CCA_MT_SAISIE, CCA_POURCENTAGE, LE_CODE, "
                                                     "CPT_CODE, CCA_CPT_REGUL, CCA_MODE, CCA_DIVIDENDE, CCA_DIVISEUR, CCA_COCHER, "
                                                     "CCA_REV_NP1) VALUES ") +
                                             std::string(v).insert(std::string(v).size() - 1,
                                                                   ", \"61300000\", \"48600000\", 0, 0, 0, TRUE, FALSE"));
  compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (1, \"OD\", 2024, 12, \"ORI_RCCA\")");
  compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) VALUES (1, 1, \"48600000\", 31, 500, 0)");
  bool vue = false;
  test::QuandModalDe<TFormAsChargeConstateAvance>([&](TFormAsChargeConstateAvance& f) {
    vue = true;
    EXPECT_EQ(f.windowTitle().toStdString(), "Charges constatées d'avance au 31/12/2024");
    ASSERT_EQ(f.Grille->rowCount(), 2);
    EXPECT_EQ(f.Grille->item(1, 3)->text().toStdString(), "Facture");
    EXPECT_EQ(f.Grille->item(1, 7)->text().toStdString(), "0,00");
    EXPECT_EQ(f.Grille->item(1, 12)->text().toStdString(), "");
    // The amounts and the percentage right-aligned, the prorata centred, the label on the left.
    for (int c : {4, 5, 7, 9}) EXPECT_EQ(f.Grille->item(1, c)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter)) << c;
    EXPECT_EQ(f.Grille->item(1, 6)->textAlignment(), int(Qt::AlignCenter));
    EXPECT_FALSE(f.Grille->item(1, 3)->textAlignment() & Qt::AlignRight);
    EXPECT_EQ(f.LabelTotal->text().trimmed().toStdString(), "500,00");
    EXPECT_EQ(f.ActionEdition->text().toStdString(), "Charges constatées d'avance");
    EXPECT_TRUE(f.ActionControle->isVisible());
    EXPECT_TRUE(f.BtnEditions->isVisible());
    EXPECT_FALSE(f.BtnEdition->isVisible());
    Reponses->Reponses = {mrYes, mrYes, mrYes, mrYes};
    QTest::mouseClick(f.BtnSupprimer, Qt::LeftButton);
    QTest::mouseClick(f.BtnSupprimer, Qt::LeftButton);
    EXPECT_EQ(f.Grille->rowCount(), 0);
    QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  });
  TFormAsChargeConstateAvance f;
  f.AfficherFeuille(tcaChargeConstateAvance);
  EXPECT_TRUE(vue);
  ASSERT_EQ(Reponses->Messages.size(), 4u);
  EXPECT_EQ(Reponses->Messages[2], "Cet assistant ne comporte plus d'élément. Voulez-vous supprimer son écriture comptable ?");
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ECRITURE WHERE ECR_REF = \"ORI_RCCA\"", "DB_D_COMPTA"), std::vector<std::string>{"0"});
}

// The cycle filter offers "Tous", the assistant's cycles and the balance's cycles of the items' accounts, and shows
// the items of the cycle chosen while the total counts them all; a title click sorts by that column.
TEST_P(FenetresConstateAvance, FiltreDesCyclesEtTri) {
  ASSERT_TRUE(Ouvert());
  const auto compta = [](const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); };
  compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_REV_JNL").SetAsString("OD");
  p.Post();
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  for (const char* v : {"(\"61300000\", \"N\", \"F\")", "(\"62600000\", \"N\", \"Z\")"})
    compta(std::string("INSERT INTO BALANCE (CPT_CODE, BAL_REV, CYC_CODE) VALUES ") + v);
  for (const char* v : {"\"Zèbre\", \"61300000\", 100", "\"Abeille\", \"62600000\", 300", "\"Mouche\", \"61100000\", 200"})
    KELBdd::ExecuterSQL("DB_D_REVISION", std::string("INSERT INTO CHARGE_CONSTATE_AVANCE (CCA_LIB, CPT_CODE, CCA_MT_SAISIE, CCA_CPT_REGUL, "
                                                     "CCA_MODE, CCA_POURCENTAGE, CCA_DIVIDENDE, CCA_DIVISEUR, CCA_COCHER, CCA_REV_NP1, "
                                                     "LE_CODE) VALUES (") +
                                             v + ", \"48600000\", 0, 100, 0, 0, TRUE, FALSE, -1)");
  // Documents: a link of the exercise marks "G.", any link of the previous one "G-1"; a plain file is no document.
  for (const char* v : {"ECR_GED = 'GED;12' WHERE CCA_LIB = 'Mouche'", "ECR_GED = 'note.pdf' WHERE CCA_LIB = 'Zèbre'",
                        "ECR_GED_NM1 = 'GED;5' WHERE CCA_LIB = 'Abeille'"})
    KELBdd::ExecuterSQL("DB_D_REVISION", std::string("UPDATE CHARGE_CONSTATE_AVANCE SET ") + v);
  TEnregORI ori;
  ObtenirORI(coChargeConstateeAvance, ori);
  std::vector<std::string> attendus{"Tous"};
  for (char c : ori.Cycles) attendus.emplace_back(1, c);
  if (ori.Cycles.find('Z') == std::string::npos) attendus.emplace_back("Z");
  if (ori.Cycles.find('F') == std::string::npos) attendus.emplace_back("F");
  bool vue = false;
  test::QuandModalDe<TFormAsChargeConstateAvance>([&](TFormAsChargeConstateAvance& f) {
    vue = true;
    const auto colonne = [&f](int Colonne) {
      std::vector<std::string> r;
      for (int i = 0; i < f.Grille->rowCount(); ++i) r.push_back(f.Grille->item(i, Colonne)->text().toStdString());
      return r;
    };
    std::vector<std::string> filtre;
    for (int i = 0; i < f.ComboCycle->count(); ++i) filtre.push_back(f.ComboCycle->itemText(i).toStdString());
    std::vector<std::string> tries = filtre, attendusTries = attendus;
    EXPECT_EQ(filtre.front(), "Tous");
    std::sort(tries.begin(), tries.end());
    std::sort(attendusTries.begin(), attendusTries.end());
    EXPECT_EQ(tries, attendusTries);
    // By account at first, every cycle.
    EXPECT_EQ(colonne(2), (std::vector<std::string>{"61100000", "61300000", "62600000"}));
    EXPECT_EQ(colonne(1), (std::vector<std::string>{"", "F", "Z"}));
    EXPECT_EQ(f.Grille->horizontalHeaderItem(2)->text().toStdString(), "Compte >");
    EXPECT_EQ(colonne(10), (std::vector<std::string>{"G", "", ""}));
    EXPECT_EQ(colonne(11), (std::vector<std::string>{"", "", "G"}));
    // Cycle Z: one item, the total unchanged.
    f.ComboCycle->setCurrentText("Z");
    EXPECT_EQ(colonne(3), std::vector<std::string>{"Abeille"});
    EXPECT_EQ(f.LabelTotal->text().trimmed().toStdString(), "600,00");
    f.ComboCycle->setCurrentText("Tous");
    // By label, then by amount; the computed amount does not sort.
    QTest::mouseClick(f.Grille->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(f.Grille->horizontalHeader()->sectionViewportPosition(3) + 5, 5));
    EXPECT_EQ(colonne(3), (std::vector<std::string>{"Abeille", "Mouche", "Zèbre"}));
    EXPECT_EQ(f.Grille->horizontalHeaderItem(3)->text().toStdString(), "Libellé >");
    EXPECT_EQ(f.Grille->horizontalHeaderItem(2)->text().toStdString(), "Compte");
    QTest::mouseClick(f.Grille->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(f.Grille->horizontalHeader()->sectionViewportPosition(4) + 5, 5));
    EXPECT_EQ(colonne(3), (std::vector<std::string>{"Zèbre", "Mouche", "Abeille"}));
    QTest::mouseClick(f.Grille->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(f.Grille->horizontalHeader()->sectionViewportPosition(7) + 5, 5));
    EXPECT_EQ(colonne(3), (std::vector<std::string>{"Zèbre", "Mouche", "Abeille"}));
    QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  });
  TFormAsChargeConstateAvance f;
  f.AfficherFeuille(tcaChargeConstateAvance);
  EXPECT_TRUE(vue);
}

// The entry the assistant generated: shown by "&Visu Ecr...", deleted by "S&uppr Ecr.", both enabled only while it
// exists.
TEST_P(FenetresConstateAvance, VisualiserEtSupprimerLEcriture) {
  ASSERT_TRUE(Ouvert());
  const auto compta = [](const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); };
  compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_REV_JNL").SetAsString("OD");
  p.Post();
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"48600000\", \"CCA\", FALSE)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (7, \"OD\", 2024, 12, \"ORI_RCCA\")");
  compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) VALUES (1, 7, \"48600000\", 31, 500, 0)");
  std::vector<int32_t> vues;
  DefinirVisualiserEcritureORI([&vues](int32_t EcrCode) { vues.push_back(EcrCode); });
  struct TRetrait {
    ~TRetrait() { DefinirVisualiserEcritureORI(nullptr); }
  } retrait;
  bool vue = false;
  test::QuandModalDe<TFormAsChargeConstateAvance>([&](TFormAsChargeConstateAvance& f) {
    vue = true;
    EXPECT_EQ(f.BtnVisuEcr->toolTip().toStdString(), "Visualiser l'écriture crée par l'assistant");
    ASSERT_TRUE(f.BtnVisuEcr->isEnabled());
    ASSERT_TRUE(f.BtnSupprEcr->isEnabled());
    QTest::mouseClick(f.BtnVisuEcr, Qt::LeftButton);
    EXPECT_EQ(vues, std::vector<int32_t>{7});
    // Asked first: "Non" keeps it, "Oui" deletes it.
    Reponses->Reponses = {mrNo, mrYes};
    QTest::mouseClick(f.BtnSupprEcr, Qt::LeftButton);
    EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ECRITURE", "DB_D_COMPTA"), std::vector<std::string>{"1"});
    EXPECT_TRUE(f.BtnSupprEcr->isEnabled());
    QTest::mouseClick(f.BtnSupprEcr, Qt::LeftButton);
    EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ECRITURE", "DB_D_COMPTA"), std::vector<std::string>{"0"});
    EXPECT_FALSE(f.BtnVisuEcr->isEnabled());
    EXPECT_FALSE(f.BtnSupprEcr->isEnabled());
    QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  });
  TFormAsChargeConstateAvance f;
  f.AfficherFeuille(tcaChargeConstateAvance);
  EXPECT_TRUE(vue);
  // Closing asks nothing more: no item, and no entry left to offer to delete.
  const std::string question = "Confirmez-vous la suppression de toutes les écritures comptables de cet assistant ?";
  EXPECT_EQ(Reponses->Messages, (std::vector<std::string>{question, question}));
}

// "Créer les écritures..." over a selected item without regularisation account: nothing generated, no preview,
// the items named; an unselected one does not count.
TEST_P(FenetresConstateAvance, GenerationRefuseeSansCompteDeRegularisation) {
  ASSERT_TRUE(Ouvert());
  const auto compta = [](const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); };
  compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_REV_JNL").SetAsString("OD");
  p.Post();
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  for (const char* v : {"\"Assurance\", \"61600000\", \"48600000\", TRUE", "\"Loyer\", \"61320000\", \"\", TRUE",
                        "\"Entretien\", \"61520000\", NULL, TRUE", "\"Publicité\", \"62300000\", \"\", FALSE"})
    KELBdd::ExecuterSQL("DB_D_REVISION",
                        Format("INSERT INTO CHARGE_CONSTATE_AVANCE (CCA_LIB, CPT_CODE, CCA_CPT_REGUL, CCA_COCHER, CCA_MODE, "
                               "CCA_MT_SAISIE, CCA_POURCENTAGE, CCA_DIVIDENDE, CCA_DIVISEUR, CCA_REV_NP1, LE_CODE) VALUES (%s, 0, 1200, "
                               "50, 0, 0, FALSE, 0)",
                               v));
  bool vue = false, apercu = true;
  test::QuandModalDe<TFormAsChargeConstateAvance>([&](TFormAsChargeConstateAvance& f) {
    vue = true;
    test::TVeilleModale veille(true);
    ASSERT_TRUE(f.BtnEcriture->isEnabled());
    f.ActionCreer->trigger();
    apercu = veille.Vue();
    QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  });
  TFormAsChargeConstateAvance f;
  f.AfficherFeuille(tcaChargeConstateAvance);
  ASSERT_TRUE(vue);
  EXPECT_FALSE(apercu);
  ASSERT_FALSE(Reponses->Messages.empty());
  EXPECT_EQ(Reponses->Messages[0], "L'écriture n'est pas générée : ces éléments n'ont pas de compte de régularisation :\r - "
                                   "Loyer (compte 61320000)\r - Entretien (compte 61520000)");
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ECRITURE", "DB_D_COMPTA"), std::vector<std::string>{"0"});
}

// The registered worksheet of the prepaid charges, read back from its PDF: a regularisation account all selected
// prints one total line, a mixed one its selected and unselected totals; the prorata; nothing for an empty mode.
TEST_P(FenetresConstateAvance, FeuilleDeTravailImprimee) {
  ASSERT_TRUE(Ouvert());
  const auto element = [](const char* Regul, int Montant, int Pourc, int Div, int Dvs, bool Coche) {
    KELBdd::ExecuterSQL("DB_D_REVISION", Format("INSERT INTO CHARGE_CONSTATE_AVANCE (CCA_LIB, CPT_CODE, CCA_CPT_REGUL, CCA_MODE, "
                                                "CCA_MT_SAISIE, CCA_POURCENTAGE, CCA_DIVIDENDE, CCA_DIVISEUR, CCA_COCHER, CCA_REV_NP1, "
                                                "LE_CODE) VALUES (\"Elt %d\", \"61300000\", \"%s\", 0, %d, %d, %d, %d, %s, FALSE, 0)",
                                                Montant, Regul, Montant, Pourc, Div, Dvs, Coche ? "TRUE" : "FALSE"));
  };
  element("48600000", 1000, 50, 0, 0, true);
  element("48600000", 365, 0, 30, 365, true);
  element("48610000", 400, 100, 0, 0, true);
  element("48610000", 200, 100, 0, 0, false);
  // The account's cycle, one document of each exercise, and the notes: those of the exercise print under their
  // regularisation account, another exercise's do not.
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO BALANCE (CPT_CODE, BAL_REV, CYC_CODE) VALUES ('61300000', 'N', 'F')");
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE CHARGE_CONSTATE_AVANCE SET ECR_GED = 'GED;3' WHERE CCA_LIB = 'Elt 1000'");
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE CHARGE_CONSTATE_AVANCE SET ECR_GED_NM1 = 'GED;4' WHERE CCA_LIB = 'Elt 400'");
  for (const char* v : {"1, '48610000', 0, 1, 'Abonnement annuel'", "2, '48600000', 5, 1, 'Ancienne note'"})
    KELBdd::ExecuterSQL("DB_D_COMPTA", std::string("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_EXE, NC_TYP, NC_NOTE) VALUES (") + v + ")");
  // The print date shown, as the firm's setting may ask; the setting is put back whatever happens.
  struct TDateEditionAffichee {
    TContexteEdition Avant = ContexteEdition();
    TDateEditionAffichee() { ContexteEdition().AfficherDateEdition = [] { return true; }; }
    ~TDateEditionAffichee() { ContexteEdition() = Avant; }
  } dateAffichee;
  EnregistrerEditionsConstateAvance();
  std::unique_ptr<TIntegrationQR> e = CreerClasseIntegrationQR("TIQRAsChargeConstateAvance");
  ASSERT_NE(e, nullptr);
  e->Preparer();
  auto* cca = dynamic_cast<TIQRAsCharge*>(e.get());
  ASSERT_NE(cca, nullptr);
  const std::string pdf = (std::filesystem::temp_directory_path() / ("ecca" + std::to_string(getpid()) + ".pdf")).string();
  ExporterQuickRepPDF(cca->Edition()->Rapport(), pdf);
  std::string t;
  for (char c : test::TextePDF(pdf))
    if (!(c == ' ' && !t.empty() && t.back() == ' ')) t += c;
  // Each document mark under its own column's title (the nearer one).
  double xG = -1, xGNM1 = -1;
  std::vector<double> marques;
  for (const test::TMotPDF& m : test::MotsPDF(pdf)) {
    if (m.Texte == "G.") xG = m.X0;
    if (m.Texte == "G-1") xGNM1 = m.X0;
    if (m.Texte == "G") marques.push_back(m.X0);
  }
  std::filesystem::remove(pdf);
  ASSERT_EQ(marques.size(), 2u);
  EXPECT_LT(std::abs(marques[0] - xG), std::abs(marques[0] - xGNM1));
  EXPECT_LT(std::abs(marques[1] - xGNM1), std::abs(marques[1] - xG));
  EXPECT_NE(t.find("Charges constatées d'avance"), std::string::npos) << t;
  EXPECT_NE(t.find("Elt 365 * 365,00 30/365 30,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Cycle Compte Libellé G. G-1 Montant"), std::string::npos) << t;
  EXPECT_NE(t.find("F 61300000 Elt 1000 * G 1 000,00"), std::string::npos) << t;
  EXPECT_NE(t.find("F 61300000 Elt 400 * G 400,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Abonnement annuel"), std::string::npos) << t;
  EXPECT_EQ(t.find("Ancienne note"), std::string::npos) << t;
  EXPECT_NE(t.find("Total du compte 48600000 1 365,00 38,83 530,00"), std::string::npos) << t;
  // The page foot: the firm, the date and the time after "- ", the page number.
  EXPECT_NE(t.find(DateToStr(Now()) + " - "), std::string::npos) << t;
  EXPECT_NE(t.find("Page - 1"), std::string::npos) << t;
  EXPECT_EQ(t.find("Total sélection 1 365,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Total du compte 48610000 600,00 100,00 600,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Total sélection 400,00 100,00 400,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Total non sélection 200,00 100,00 200,00"), std::string::npos) << t;
  e->Executer();
  EXPECT_GT(e->NbPagesEdition(), 0);
  e->Liberer();
  std::unique_ptr<TIntegrationQR> vide = CreerClasseIntegrationQR("TIQRAsProduitRecevoir");
  ASSERT_NE(vide, nullptr);
  vide->Preparer();
  vide->Executer();
  EXPECT_EQ(vide->NbPagesEdition(), 0);
  vide->Liberer();
}

// The control of external charges read back from its PDF, through its registered edition; answered "Non", the
// preview shows nothing.
TEST_P(FenetresConstateAvance, ControleDesChargesExternesImprime) {
  ASSERT_TRUE(Ouvert());
  const auto compta = [](const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); };
  compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
  compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (1, \"OD\", 2024, 12)");
  compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) VALUES (1, 1, \"61300000\", 31, 0, 250)");
  compta("INSERT INTO BALANCE (CPT_CODE, BAL_DEB_N_REV, BAL_CRE_N_REV) VALUES (\"61300000\", 1000, 0)");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO CHARGE_CONSTATE_AVANCE (CCA_LIB, CPT_CODE, CCA_CPT_REGUL, CCA_MODE, CCA_MT_SAISIE, "
                                       "CCA_POURCENTAGE, CCA_COCHER, CCA_REV_NP1, LE_CODE) VALUES (\"Loyer\", \"61300000\", \"48600000\", 0, "
                                       "1000, 25, TRUE, FALSE, 0)");
  {
    TFormEditionAsControleChargeExterne f;
    EXPECT_FALSE(f.Previsualiser());
    EXPECT_EQ(Reponses->Messages.size(), 1u);
  }
  // The print date shown, as the firm's setting may ask; the setting is put back whatever happens.
  struct TDateEditionAffichee {
    TContexteEdition Avant = ContexteEdition();
    TDateEditionAffichee() { ContexteEdition().AfficherDateEdition = [] { return true; }; }
    ~TDateEditionAffichee() { ContexteEdition() = Avant; }
  } dateAffichee;
  EnregistrerEditionControleChargeExterne();
  std::unique_ptr<TIntegrationQR> e = CreerClasseIntegrationQR("TIQRAsControleChargeExterne");
  ASSERT_NE(e, nullptr);
  e->Preparer();
  auto* c = dynamic_cast<TIQRAsControleChargeExterne*>(e.get());
  ASSERT_NE(c, nullptr);
  const std::string pdf = (std::filesystem::temp_directory_path() / ("ectrl" + std::to_string(getpid()) + ".pdf")).string();
  ExporterQuickRepPDF(c->Edition()->Rapport(), pdf);
  std::string t;
  for (char ch : test::TextePDF(pdf))
    if (!(ch == ' ' && !t.empty() && t.back() == ' ')) t += ch;
  std::filesystem::remove(pdf);
  EXPECT_NE(t.find("Contrôle des charges externes (loyers, assurances, crédit-bail, ...)"), std::string::npos) << t;
  EXPECT_NE(t.find("61300000 0,00 0,00 1 250,00 0,00 250,00 1 000,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Total 0,00 0,00 1 250,00 0,00 250,00 1 000,00"), std::string::npos) << t;
  // The page foot: the firm, the date and the time after "- ", the page number.
  EXPECT_NE(t.find(DateToStr(Now()) + " - "), std::string::npos) << t;
  EXPECT_NE(t.find("Page - 1"), std::string::npos) << t;
  e->Executer();
  EXPECT_GT(e->NbPagesEdition(), 0);
  e->Liberer();
}

// The products' modes offer their worksheet but not the control of external charges.
TEST_P(FenetresConstateAvance, EditionsDuModeProduits) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_REV_JNL").SetAsString("OD");
  p.Post();
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  bool vue = false;
  test::QuandModalDe<TFormAsChargeConstateAvance>([&](TFormAsChargeConstateAvance& f) {
    vue = true;
    // The print's caption, as the assistant has always written it.
    EXPECT_EQ(f.ActionEdition->text().toStdString(), "Produits constatée d'avance");
    EXPECT_EQ(f.ActionJustificatifs->text().toStdString(), "Produits constatée d'avance et justificatifs");
    EXPECT_EQ(f.LibelleLien, "Produits constatée d'avance");
    EXPECT_FALSE(f.ActionControle->isVisible());
    // "&Edition" in place of "&Editions", and without item nothing to print.
    EXPECT_TRUE(f.BtnEdition->isVisible());
    EXPECT_FALSE(f.BtnEditions->isVisible());
    EXPECT_FALSE(f.BtnEdition->isEnabled());
    // Without a previous exercise the comparative column is titled with the exercise end less a year.
    EXPECT_EQ(f.Grille->horizontalHeaderItem(9)->text().toStdString(), "Mt. 31/12/2023");
    // "E&criture" offers the entry and the reconciliation, both waiting for a selected item.
    EXPECT_EQ(f.BtnEcriture->text().toStdString(), "E&criture");
    EXPECT_EQ(f.ActionCreer->text().toStdString(), "Créer les écritures...");
    EXPECT_EQ(f.ActionRapprochement->text().toStdString(), "Rapprochement...");
    EXPECT_FALSE(f.BtnEcriture->isEnabled());
    QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  });
  TFormAsChargeConstateAvance f;
  f.AfficherFeuille(tcaProduitConstateAvance);
  EXPECT_TRUE(vue);
}

// The VAT rate of a prepaid item: without rates in the dossier "..." only informs; with rates it offers them by rate
// then label, "NON_AFFECTE" left out, and the row chosen gives code, date and rate; a rate typed takes the code and
// date of its first row, an unknown one empties both; a rate only passed over keeps the item's own code.
TEST_P(FenetresConstateAvance, ChoixDuTauxDeTVA) {
  ASSERT_TRUE(Ouvert());
  TypeEnregChargeConstateAvance e = InitialiserEnregCharge(tcaChargeConstateAvance);
  e.NumeroEnreg = 3;
  e.Compte = "61300000";
  e.Montant = Currency::DepuisEntier(100);
  e.CodeTVA = "T20";
  e.TauxTVA = Currency::DepuisEntier(20);
  TFormAsChargeConstateAvanceSaisie f;
  f.SetEnreg(e);
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  QTest::mouseClick(f.BtnChoixTauxTVA, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages,
            std::vector<std::string>{"Pour utiliser cette option vous devez paramètrer des taux de TVA dans l'assistant de TVA."});
  EXPECT_EQ(f.LabelCodeTVA->text().toStdString(), "T20");
  const KELValSQL& l = KELValSQLJet::Instance();
  for (const std::string& v : std::vector<std::string>{"'T20', 'Normal', 20, NULL", "'X20', 'Autre', 20, " + l.LaDate(EncodeDate(2014, 1, 1)),
                              "'D55', 'Réduit', 5.5, " + l.LaDate(EncodeDate(2020, 1, 1)), "'NON_AFFECTE', 'Aucun', 0, NULL"})
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO TVA (TVA_CODE, TVA_LIB, TVA_TAUX, TVA_DATE_VALIDITE) VALUES (" + v + ")");
  int lignes = 0;
  test::QuandModalDe<TFormChoixEnreg>([&lignes](TFormChoixEnreg& c) {
    lignes = c.DataSetGrille()->RecordCount();
    c.DataSetGrille()->First();
    QTest::mouseClick(c.BitBtnOK, Qt::LeftButton);
  });
  QTest::mouseClick(f.BtnChoixTauxTVA, Qt::LeftButton);
  EXPECT_EQ(lignes, 3);
  EXPECT_EQ(f.LabelCodeTVA->text().toStdString(), "D55");
  EXPECT_EQ(f.LabelDateTVA->text().toStdString(), "01/01/2020");
  EXPECT_EQ(f.EditTauxTVA->Montant(), Currency::DepuisDouble(5.5));
  const auto taper = [&f](const char* Taux) {
    f.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
    Taper(f.EditTauxTVA, Taux);
    f.EditLibelle->setFocus();
  };
  taper("20");
  EXPECT_EQ(f.LabelCodeTVA->text().toStdString(), "X20");
  EXPECT_EQ(f.LabelDateTVA->text().toStdString(), "01/01/2014");
  f.EditTauxTVA->setFocus();
  f.EditLibelle->setFocus();
  EXPECT_EQ(f.LabelCodeTVA->text().toStdString(), "X20");
  ASSERT_EQ(QApplication::focusWidget(), f.EditLibelle);
  f.EditTauxTVA->SetMontant(Currency::DepuisEntier(20));
  f.LabelCodeTVA->setText("T20");
  f.EditTauxTVA->setFocus();
  f.EditLibelle->setFocus();
  EXPECT_EQ(f.LabelCodeTVA->text().toStdString(), "T20");
  taper("7");
  EXPECT_EQ(f.LabelCodeTVA->text().toStdString(), "");
  EXPECT_EQ(f.LabelDateTVA->text().toStdString(), "  /  /    ");
  taper("20");
  const TypeEnregChargeConstateAvance lu = f.Enreg();
  EXPECT_EQ(lu.CodeTVA, "X20");
  EXPECT_EQ(lu.TauxTVA, Currency::DepuisEntier(20));
  EXPECT_EQ(lu.DateTVAValid, EncodeDate(2014, 1, 1));
  f.close();
}

// The items' documents with the store allowed: the button points at the current item's document (the exercise's,
// else the previous one's); "G." and "G-1" open theirs by a double click, another column changes the item; a
// document linked becomes the item's link of the exercise; a link taken away after its question (No keeps it);
// a document deleted from the store leaves no link on any item nor in the books; the print with documents lists
// the items' links after the worksheet; the grid's context menu follows the buttons.
TEST_P(FenetresConstateAvance, DocumentsDesElements) {
  ASSERT_TRUE(Ouvert());
  const auto compta = [](const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); };
  const auto revision = [](const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); };
  compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_REV_JNL").SetAsString("OD");
  p.Post();
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  // Mode 0: A (document 12 of the exercise), B (document 5 of the previous one only), C (none); mode 2 keeps 12
  // as its previous exercise's document; the books hold 12 on an entry and a line, 7 on another line.
  for (const char* v : {"'A', '61100000', 0, 'GED;12', ''", "'B', '61300000', 0, '', 'GED;5'", "'C', '62600000', 0, '', ''",
                        "'D', '61100000', 2, '', 'GED;12'"})
    revision(std::string("INSERT INTO CHARGE_CONSTATE_AVANCE (CCA_LIB, CPT_CODE, CCA_MODE, ECR_GED, ECR_GED_NM1, CCA_MT_SAISIE, "
                         "CCA_CPT_REGUL, CCA_POURCENTAGE, CCA_DIVIDENDE, CCA_DIVISEUR, CCA_COCHER, CCA_REV_NP1, LE_CODE) VALUES (") +
             v + ", 100, '48600000', 100, 0, 0, TRUE, FALSE, -1)");
  compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_GED) VALUES (3, \"OD\", 2024, 6, \"GED;12\")");
  compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV, LE_GED) VALUES "
         "(30, 3, \"61100000\", 1, 100, 0, \"GED;12\")");
  compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV, LE_GED) VALUES "
         "(31, 3, \"40100000\", 1, 0, 100, \"GED;7\")");
  std::vector<int32_t> ouverts;
  TServicesDocumentsGED ged;
  ged.Autorisee = [] { return true; };
  ged.OuvrirDocument = [&ouverts](int32_t DaaId) { ouverts.push_back(DaaId); };
  DefinirServicesDocumentsGED(ged);
  struct TRendus {
    ~TRendus() { DefinirServicesDocumentsGED({}); }
  } rendus;
  const auto liens = [] {
    return LignesRequete("SELECT CCA_LIB, ECR_GED, ECR_GED_NM1 FROM CHARGE_CONSTATE_AVANCE ORDER BY CCA_LIB", "DB_D_REVISION");
  };
  bool vue = false;
  test::QuandModalDe<TFormAsChargeConstateAvance>([&](TFormAsChargeConstateAvance& f) {
    vue = true;
    ASSERT_EQ(f.Grille->rowCount(), 3);
    EXPECT_TRUE(f.BoutonGED->isVisible());
    EXPECT_EQ(f.BoutonGED->FctCode, "RCCA");
    const auto aller = [&f](const char* Libelle) {
      for (int r = 0; r < f.Grille->rowCount(); ++r)
        if (f.Grille->item(r, 3)->text() == Libelle) f.Grille->setCurrentCell(r, 3);
    };
    EXPECT_EQ(f.BoutonGED->DaaId(), 12);
    aller("B");
    EXPECT_EQ(f.BoutonGED->DaaId(), 5);
    aller("C");
    EXPECT_EQ(f.BoutonGED->DaaId(), -1);
    int32_t daa = 0, arbo = 0;
    std::string ch;
    f.BoutonGED->SurAvantPopup(daa, arbo, ch);
    EXPECT_EQ(f.BoutonGED->Criteres, "Appli=Comptabilité;Origine=DAZ-ChConstAvanc;Valeur=" +
                                         LignesRequete("SELECT CCA_CODE FROM CHARGE_CONSTATE_AVANCE WHERE CCA_LIB = 'C'", "DB_D_REVISION")[0]);
    // A double click on "G." of A opens 12; on "G-1" of A (no link there) the button's 12; B's "G." (none) gives
    // its previous document 5; a double click elsewhere changes the item (its form cancelled).
    aller("A");
    QTableWidgetItem* g = f.Grille->item(f.Grille->currentRow(), 10);
    f.Grille->scrollToItem(g);
    QTest::mouseClick(f.Grille->viewport(), Qt::LeftButton, {}, f.Grille->visualItemRect(g).center());
    QTest::mouseDClick(f.Grille->viewport(), Qt::LeftButton, {}, f.Grille->visualItemRect(g).center());
    f.DoubleClicGrille(11);
    aller("B");
    f.DoubleClicGrille(10);
    f.DoubleClicGrille(11);
    EXPECT_EQ(ouverts, (std::vector<int32_t>{12, 12, 5, 5}));
    bool forme = false;
    test::QuandModalDe<TFormAsChargeConstateAvanceSaisie>([&](TFormAsChargeConstateAvanceSaisie& s) {
      forme = true;
      QTest::mouseClick(s.BtnAnnuler, Qt::LeftButton);
    });
    f.DoubleClicGrille(3);
    EXPECT_TRUE(forme);
    EXPECT_EQ(ouverts.size(), 4u);
    // Linking on C, then taking B's link away: No, then Yes (its previous exercise's link, its own being empty).
    aller("C");
    // A document added to the store (the button's from then on) is linked too; then one chosen replaces it.
    f.BoutonGED->SetDaaId(34);
    f.BoutonGED->SurApresAjouterDoc({});
    EXPECT_EQ(liens()[2], "C|GED;34|");
    f.BoutonGED->SurApresLierDoc(33);
    EXPECT_EQ(f.BoutonGED->DaaId(), 33);
    EXPECT_EQ(f.Grille->item(f.Grille->currentRow(), 10)->text().toStdString(), "G");
    aller("B");
    Reponses->Reponses = {mrNo, mrYes};
    int32_t id = f.BoutonGED->DaaId();
    f.BoutonGED->SurSupprimerLien(nullptr, id);
    EXPECT_EQ(liens()[1], "B||GED;5");
    f.BoutonGED->SurSupprimerLien(nullptr, id);
    EXPECT_EQ(id, -1);
    EXPECT_EQ(Reponses->Messages.back(),
              "Etes-vous sûr de vouloir supprimer le lien entre Charges constatées d'avance et le document ?\r\n\r\n"
              "Remarque : Cela ne supprimera pas le document stocké dans KEL GED.");
    // Document 12 deleted from the store while A is current: A, D and the books lose it; 7 stays.
    aller("A");
    f.BoutonGED->SurApresSupprimerDoc(false, 12);
    EXPECT_EQ(liens()[0], "A|GED;12|");
    f.BoutonGED->SurApresSupprimerDoc(true, 12);
    EXPECT_EQ(liens(), (std::vector<std::string>{"A||", "B||", "C|GED;33|", "D||"}));
    EXPECT_EQ(LignesRequete("SELECT ECR_GED FROM ECRITURE", "DB_D_COMPTA"), std::vector<std::string>{""});
    EXPECT_EQ(LignesRequete("SELECT LE_GED FROM LIGNE_ECRITURE ORDER BY LE_CODE", "DB_D_COMPTA"),
              (std::vector<std::string>{"", "GED;7"}));
    // The print with documents: the worksheet by its class, then the files of C's document and of A's previous
    // one; B's plain file is no stored document.
    revision("UPDATE CHARGE_CONSTATE_AVANCE SET ECR_GED_NM1 = 'GED;40' WHERE CCA_LIB = 'A'");
    revision("UPDATE CHARGE_CONSTATE_AVANCE SET ECR_GED = 'note.pdf' WHERE CCA_LIB = 'B'");
    test::TMagasinJustificatifsTest magasin;
    magasin.Ged->Documents = {{"33", "/ged/doc33.pdf"}, {"40", "/ged/doc40.pdf"}};
    EXPECT_EQ(f.ActionJustificatifs->text().toStdString(), "Charges constatées d'avance et justificatifs");
    std::vector<std::string> etats, noms;
    f.SortirApercu = [&](TPrevisualisation& P) {
      etats = P.ListeEtats();
      noms = P.NomEtats();
    };
    f.ActionJustificatifs->trigger();
    EXPECT_EQ(etats, (std::vector<std::string>{"*TIQRAsChargeConstateAvance;DB_D_REVISION;CHARGE_CONSTATE_AVANCE", "/ged/doc33.pdf",
                                               "/ged/doc40.pdf"}));
    EXPECT_EQ(noms, (std::vector<std::string>{"Charges constatées d'avance au 31/12/2024", "doc33.pdf", "doc40.pdf"}));
    EXPECT_EQ(f.Justificatifs(), (std::vector<std::string>{"note.pdf", "GED;33", "GED;40"}));
    // The context menu: its entries, enabled as their buttons.
    std::vector<std::string> menu;
    for (QAction* a : f.PopupMenuGrille->actions()) menu.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    EXPECT_EQ(menu, (std::vector<std::string>{"Ajouter...", "Modifier...", "Supprimer", "Sélectionner", "-", "Créer les écritures...",
                                              "Rapprochement...", "Visualiser l'écriture...", "Supprimer l'écriture", "-", "Paramètres..."}));
    bool montre = false;
    QTimer::singleShot(0, [&] {
      montre = f.PopupMenuGrille->isVisible();
      EXPECT_TRUE(f.MenuItemModifier->isEnabled());
      EXPECT_TRUE(f.MenuItemCreer->isEnabled());
      EXPECT_FALSE(f.MenuItemVisuEcr->isEnabled());
      EXPECT_FALSE(f.MenuItemSupprEcr->isEnabled());
      f.PopupMenuGrille->close();
    });
    emit f.Grille->customContextMenuRequested(QPoint(5, 5));
    QTest::qWait(50);
    EXPECT_TRUE(montre);
    QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  });
  TFormAsChargeConstateAvance f;
  f.AfficherFeuille(tcaChargeConstateAvance);
  EXPECT_TRUE(vue);
}

// "&Ajouter..." in a list sorted by label leaves the new item current, wherever the sort puts it.
TEST_P(FenetresConstateAvance, AjoutPositionneSurLeNouvelElement) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_REV_JNL").SetAsString("OD");
  p.Post();
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  for (const char* l : {"CCA - A", "CCA - M", "CCA - Z"})
    KELBdd::ExecuterSQL("DB_D_REVISION", std::string("INSERT INTO CHARGE_CONSTATE_AVANCE (CCA_LIB, CPT_CODE, CCA_MODE, CCA_MT_SAISIE, "
                                                     "CCA_CPT_REGUL, CCA_POURCENTAGE, CCA_DIVIDENDE, CCA_DIVISEUR, CCA_COCHER, "
                                                     "CCA_REV_NP1, LE_CODE) VALUES ('") +
                                             l + "', '61100000', 0, 100, '48600000', 100, 0, 0, TRUE, FALSE, -1)");
  bool vue = false;
  test::QuandModalDe<TFormAsChargeConstateAvance>([&](TFormAsChargeConstateAvance& f) {
    vue = true;
    QTest::mouseClick(f.Grille->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(f.Grille->horizontalHeader()->sectionViewportPosition(3) + 5, 5));
    f.Grille->setCurrentCell(2, 3);
    test::QuandModalDe<TFormAsChargeConstateAvanceSaisie>([&](TFormAsChargeConstateAvanceSaisie& s) {
      Taper(s.EditCompte, "61300000");
      Taper(s.EditLibelle, "CCA - Eau");
      Taper(s.EditMontant, "300");
      QTest::mouseClick(s.BtnOK, Qt::LeftButton);
    });
    Reponses->Reponses = {mrNo};
    QTest::mouseClick(f.BtnAjouter, Qt::LeftButton);
    ASSERT_EQ(f.Grille->rowCount(), 4);
    EXPECT_EQ(f.Grille->currentRow(), 1);
    EXPECT_EQ(f.Grille->item(f.Grille->currentRow(), 3)->text().toStdString(), "CCA - Eau");
    QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  });
  TFormAsChargeConstateAvance f;
  f.AfficherFeuille(tcaChargeConstateAvance);
  EXPECT_TRUE(vue);
}

// A command the data layer refuses shows its error; the window stays open on the item, which stays stored.
TEST_P(FenetresConstateAvance, SuppressionRefuseeParLaBase) {
  ASSERT_TRUE(Ouvert());
  if (GetParam() != TMagasin::SQLite) GTEST_SKIP() << "the refusing trigger is written for SQLite";
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_REV_JNL").SetAsString("OD");
  p.Post();
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO CHARGE_CONSTATE_AVANCE (CCA_LIB, CPT_CODE, CCA_MODE, CCA_MT_SAISIE, CCA_CPT_REGUL, "
                                       "CCA_POURCENTAGE, CCA_DIVIDENDE, CCA_DIVISEUR, CCA_COCHER, CCA_REV_NP1, LE_CODE) VALUES "
                                       "('Loyer', '61300000', 0, 100, '48600000', 100, 0, 0, TRUE, FALSE, -1)");
  KELBdd::ExecuterSQL("DB_D_REVISION", "CREATE TRIGGER REFUS BEFORE DELETE ON CHARGE_CONSTATE_AVANCE BEGIN SELECT RAISE(ABORT, 'refus'); END");
  bool vue = false;
  test::QuandModalDe<TFormAsChargeConstateAvance>([&](TFormAsChargeConstateAvance& f) {
    vue = true;
    Reponses->Reponses = {mrYes, mrOk};
    QTest::mouseClick(f.BtnSupprimer, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(Reponses->Messages.size(), 2u);
    EXPECT_EQ(f.Grille->rowCount(), 1);
    KELBdd::ExecuterSQL("DB_D_REVISION", "DROP TRIGGER REFUS");
    Reponses->Reponses = {mrNo};
    QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  });
  TFormAsChargeConstateAvance f;
  f.AfficherFeuille(tcaChargeConstateAvance);
  EXPECT_TRUE(vue);
  EXPECT_EQ(LignesRequete("SELECT CCA_LIB FROM CHARGE_CONSTATE_AVANCE", "DB_D_REVISION"), std::vector<std::string>{"Loyer"});
}

KEL_INSTANCIER_MAGASINS(FenetresConstateAvance);

}  // namespace
}  // namespace kel
