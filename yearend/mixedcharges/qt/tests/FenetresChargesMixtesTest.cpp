// The mixed charges windows offscreen on a dossier of each file store (exercise 2024, revision on 31/12/2024 in
// "OD"): the empty list asking a label at once, the entry window's account checks under both charts, its closing
// checks and the deselection of a row without rate, closing it untouched, its history of N-1 and N-2, the type of
// calculation, the last row's deletion closing the list, the grid's pop-up and each activation of the list, the
// print (the stored quantity, the next exercise's base, an empty range, the labels' order, its wait window) and the
// row's document.
#include <QApplication>
#include <QContextMenuEvent>
#include <QInputDialog>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "data/KELBdd.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "entries/assistants/EditionEcrituresAssistant.h"
#include "dossier/context/EcrituresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "platformlink/U_AjoutDocumentGED.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "reports/qt/U_QuickRepQt.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "ui/KELModal.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/GroupBoxCompteParametre.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/mixedcharges/qt/F_EditionTransfertCharge.h"
#include "yearend/mixedcharges/qt/F_TCTransfertCharges.h"

namespace kel {
namespace {

Currency C(double M) { return Currency::DepuisDouble(M); }

void TaperEtSortir(QLineEdit* Edit, const char* Texte) {
  if (!Edit->window()->isActiveWindow()) {
    Edit->window()->activateWindow();
    QApplication::processEvents();
  }
  Edit->setFocus();
  Edit->selectAll();
  QTest::keyClicks(Edit, Texte);
  QTest::keyClick(Edit, Qt::Key_Tab);
}

class FenetresChargesMixtes : public TDossierOuvertMagasinTest {
protected:
  FenetresChargesMixtes() : TDossierOuvertMagasinTest({aCompta, aORI}) {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
  }
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Revision(EncodeDate(2024, 12, 31));
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    for (const char* c : {"62510000", "79100000", "44566000", "10800000"})
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte\", FALSE)", c));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
    Rev("INSERT INTO TC_PARAM (TCP_CPT_EXP, TCP_TVA_DEDUC) VALUES (\"108\", \"44566\")");
    // The origin account: 1000 in the exercise, 500 in the next one.
    Ecriture(1, 2024, 6, 1000);
    Ecriture(3, 2025, 2, 500);
  }
  ~FenetresChargesMixtes() override {
    DataModuleBDDCommun().EnregDossier().PR_CODE = FPlan;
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
  static void Ecriture(int Ecr, int Annee, int Mois, double Solde) {
    Compta(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (%d, \"OD\", %d, %d, \"ACH\")", Ecr,
                  Annee, Mois));
    Compta(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) VALUES (%d, %d, "
                  "\"62510000\", 15, %s, 0)",
                  Ecr * 10, Ecr, KELValSQL::Monnaie(C(Solde))));
  }
  // A row: label, type, quantity, unit price, origin, forced base, percentage, rate, forced VAT, credit, selected, N+1.
  static int32_t Charge(const char* Lib, int Type, double Qte, double PU, const char* Ori, double Pct, double Taux, double TvaForce,
                        const char* Cre, bool NP1 = false) {
    const KELValSQL& l = KELValSQLJet::Instance();
    const int32_t code = AjouterChargeMixte(Lib);
    Rev(Format("UPDATE TRANSFERT_CHARGE SET TC_TYPE_CALCUL = %d, TC_QTE = %s, TC_PU = %s, TC_CPT_ORI = \"%s\", TC_POURCENTAGE = %s, "
               "TC_TX_TVA = %s, TC_MT_TVA_FORCE = %s, TC_CPT_CRE = \"%s\", TC_NP1 = %s WHERE TC_CODE = %d",
               Type, l.Reel(Qte), l.Reel(PU), Ori, l.Reel(Pct), l.Reel(Taux), l.Reel(TvaForce), Cre, l.Booleen(NP1), code));
    return code;
  }
  static std::vector<std::string> Rangees() {
    return LignesRequete("SELECT TC_LIB, TC_CPT_ORI, TC_CPT_CRE, TC_SELECTION, TC_TX_TVA FROM TRANSFERT_CHARGE ORDER BY TC_CODE",
                         "DB_D_REVISION");
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
  std::string FPlan = DataModuleBDDCommun().EnregDossier().PR_CODE;
};

// No row: the label is asked at once and cancelling shows no list; a label typed makes the row in upper case and
// opens its entry window; deleting the last row closes the list.
TEST_P(FenetresChargesMixtes, ListeVideEtDerniereLigne) {
  ASSERT_TRUE(Ouvert());
  // Every modal window noted and cancelled: only the label's box shows.
  struct TNote : IExecuteurModal {
    std::vector<std::string> Formes;
    int Executer(IFormeModale& Forme) override {
      Formes.push_back(Forme.NomForme());
      return QDialog::Rejected;
    }
  };
  auto note = std::make_shared<TNote>();
  KELModal::DefinirExecuteur(note);
  OuvrirChargesMixtes();
  EXPECT_EQ(note->Formes.size(), 1u);
  EXPECT_EQ(std::count(note->Formes.begin(), note->Formes.end(), "FormTCTransfertCharges"), 0);
  EXPECT_TRUE(Rangees().empty());
  InstallerExecuteurModalQt();
  bool liste = false;

  std::string titre;
  test::QuandModalDe<QInputDialog>([](QInputDialog& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Charges mixtes");
    d.setTextValue("Téléphone");
    d.accept();
  });
  test::QuandModalDe<TFormTCSaisieTransfertCharges>([&](TFormTCSaisieTransfertCharges& s) {
    titre = s.windowTitle().toStdString();
    EXPECT_TRUE(s.RadioPourcentage->isChecked());
    EXPECT_FALSE(s.GroupBoxQuantite->isEnabled());
    QTest::mouseClick(s.BtnFermer, Qt::LeftButton);
  });
  test::QuandModalDe<TFormTCTransfertCharges>([&](TFormTCTransfertCharges& w) {
    liste = true;
    ASSERT_EQ(w.Lignes().size(), 1u);
    Reponses->Reponses = {mrYes};
    QTest::mouseClick(w.BtnSupprimer, Qt::LeftButton);
  });
  OuvrirChargesMixtes();
  EXPECT_EQ(titre, "Saisie des charges mixtes");
  EXPECT_TRUE(liste);
  EXPECT_TRUE(Rangees().empty());
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Etes-vous sûr ?"});
}

// The accounts of the entry window: an origin outside class 6 refused; outside the 2025 chart the credit account may
// be a 791 or the origin; under it only the origin ("Vous devez saisir le compte d'origine !").
TEST_P(FenetresChargesMixtes, ComptesSousLesDeuxPlans) {
  ASSERT_TRUE(Ouvert());
  struct TCas {
    const char *Compte, *Origine;
    bool NPC;
    const char* Message;
  };
  for (const TCas& c : {TCas{"79100000", "62510000", false, ""}, TCas{"62510000", "62510000", false, ""},
                        TCas{"70600000", "62510000", false, "Vous devez saisir un compte 791 ou le compte d'origine !"},
                        TCas{"", "62510000", false, "Vous devez saisir un compte 791 ou le compte d'origine !"},
                        TCas{"79100000", "62510000", true, "Vous devez saisir le compte d'origine !"},
                        TCas{"62510000", "62510000", true, ""}, TCas{"", "62510000", true, "Vous devez saisir le compte d'origine !"}})
    EXPECT_EQ(ControleCompteCrediteurChargeMixte(c.Compte, c.Origine, c.NPC), c.Message) << c.Compte << " " << c.NPC;
  EXPECT_EQ(ControleCompteOrigineChargeMixte("79100000", false), "");
  EXPECT_EQ(ControleCompteOrigineChargeMixte("79100000", true), "Vous devez saisir un compte de charge !");
  EXPECT_EQ(ControleCompteOrigineChargeMixte("", true), "");

  const int32_t code = Charge("TELEPHONE", 1, 0, 0, "62510000", 30, 20, 0, "");
  DataModuleBDDCommun().EnregDossier().PR_CODE = "BIC";
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_UTIL_NPC").SetAsBoolean(true);
  p.Post();
  ASSERT_TRUE(DossierSousNPC());
  test::QuandModalDe<TFormTCSaisieTransfertCharges>([&](TFormTCSaisieTransfertCharges& s) {
    EXPECT_EQ(s.LabelHT->text().toStdString(), "300,00");
    TaperEtSortir(s.EditCptCre, "79100000");
    EXPECT_EQ(s.EditCptCre->text().toStdString(), "");
    TaperEtSortir(s.EditCptCre, "62510000");
    TaperEtSortir(s.EditCptOri, "70600000");
    EXPECT_EQ(s.EditCptOri->text().toStdString(), "");
    TaperEtSortir(s.EditCptOri, "62510000");
    QTest::mouseClick(s.BtnFermer, Qt::LeftButton);
  });
  TFormTCSaisieTransfertCharges f;
  EXPECT_TRUE(f.AfficherFeuille(code, {code}, "Modification des charges mixtes"));
  EXPECT_EQ(Reponses->Messages, (std::vector<std::string>{"Vous devez saisir le compte d'origine !", "Vous devez saisir un compte de charge !"}));
  EXPECT_EQ(Rangees(), std::vector<std::string>{"TELEPHONE|62510000|62510000|True|20"});
}

// Closing the entry window: a forced VAT equal to the HT passes, a cent more keeps the window open, a negative one
// too; a selected row with a rate of 0 is deselected, and "Sélection" selects it again from the list.
TEST_P(FenetresChargesMixtes, FermetureDeLaSaisie) {
  ASSERT_TRUE(Ouvert());
  EXPECT_EQ(ControleFermetureChargeMixte(100, 100), "");
  EXPECT_EQ(ControleFermetureChargeMixte(100.01, 100), "Le montant de la TVA forcé ne peut pas être supérieur au montant HT.");
  EXPECT_EQ(ControleFermetureChargeMixte(-1, 100), "Le taux de TVA ne peut pas être négatif.");
  const int32_t code = Charge("CARBURANT", 0, 2.5, 40, "", 0, 0, 0, "79100000");
  test::QuandModalDe<TFormTCTransfertCharges>([&](TFormTCTransfertCharges& w) {
    test::QuandModalDe<TFormTCSaisieTransfertCharges>([&](TFormTCSaisieTransfertCharges& s) {
      EXPECT_EQ(s.LabelHT->text().toStdString(), "100,00");
      EXPECT_TRUE(s.EditMtTVAForce->isEnabled());
      TaperEtSortir(s.EditMtTVAForce, "100,01");
      QTest::mouseClick(s.BtnFermer, Qt::LeftButton);
      EXPECT_TRUE(s.isVisible());
      TaperEtSortir(s.EditMtTVAForce, "100");
      QTest::mouseClick(s.BtnFermer, Qt::LeftButton);
    });
    QTest::mouseClick(w.BtnModifier, Qt::LeftButton);
    ASSERT_EQ(w.Lignes().size(), 1u);
    EXPECT_FALSE(w.Lignes()[0].Selection);
    QTest::mouseClick(w.BtnSelection, Qt::LeftButton);
    EXPECT_TRUE(w.Lignes()[0].Selection);
    EXPECT_TRUE(w.ModificationFiche);
    Reponses->Reponses = {mrNo};
    QTest::mouseClick(w.BtnFermer, Qt::LeftButton);
  });
  OuvrirChargesMixtes();
  EXPECT_EQ(Reponses->Messages, (std::vector<std::string>{"Le montant de la TVA forcé ne peut pas être supérieur au montant HT.",
                                                          "Des modifications ont été apportées.\r\nVoulez-vous créer l'écriture ?"}));
  EXPECT_EQ(LignesRequete(Format("SELECT TC_MT_TVA_FORCE, TC_SELECTION FROM TRANSFERT_CHARGE WHERE TC_CODE = %d", code), "DB_D_REVISION"),
            std::vector<std::string>{"100|True"});
}

// The rate button: a dossier without rates says so; else its distinct rates, NON_AFFECTE left out, are offered as
// "rate - label" and the one chosen is typed into the rate and stored with the row.
TEST_P(FenetresChargesMixtes, ChoixDuTaux) {
  ASSERT_TRUE(Ouvert());
  Compta("DELETE FROM TVA");
  const int32_t code = Charge("TELEPHONE", 1, 0, 0, "62510000", 30, 20, 0, "62510000");
  QStringList offerts;
  test::QuandModalDe<TFormTCSaisieTransfertCharges>([&](TFormTCSaisieTransfertCharges& s) {
    QTest::mouseClick(s.BtnTaux, Qt::LeftButton);
    EXPECT_EQ(s.EditTauxTVA->text().toStdString(), "20,00");
    for (const char* v : {"\"NON_AFFECTE\", \"Aucun\", 0", "\"T20\", \"Normal\", 20", "\"T55\", \"Réduit\", 5.5"})
      Compta(Format("INSERT INTO TVA (TVA_CODE, TVA_LIB, TVA_TAUX) VALUES (%s)", v));
    test::QuandModalDe<QInputDialog>([&](QInputDialog& d) {
      offerts = d.comboBoxItems();
      d.setTextValue(offerts.value(0));
      d.accept();
    });
    QTest::mouseClick(s.BtnTaux, Qt::LeftButton);
    EXPECT_EQ(s.EditTauxTVA->text().toStdString(), "5,50");
    QTest::mouseClick(s.BtnFermer, Qt::LeftButton);
  });
  TFormTCSaisieTransfertCharges f;
  EXPECT_TRUE(f.AfficherFeuille(code, {code}, "Modification des charges mixtes"));
  EXPECT_EQ(Reponses->Messages,
            std::vector<std::string>{"Pour utiliser cette option vous devez paramètrer des taux de TVA dans l'assistant de TVA."});
  EXPECT_EQ(offerts, (QStringList{QString::fromUtf8("5,50 - Réduit"), "20,00 - Normal"}));
  EXPECT_EQ(Rangees(), std::vector<std::string>{"TELEPHONE|62510000|62510000|True|5,5"});
}

// "Chercher" offers the labels of the mode's rows only and moves the window to the chosen one, the current row
// stored first.
TEST_P(FenetresChargesMixtes, ChercherUneCharge) {
  ASSERT_TRUE(Ouvert());
  const int32_t tel = Charge("TELEPHONE", 1, 0, 0, "62510000", 30, 0, 0, "62510000");
  const int32_t loyer = Charge("LOYER", 1, 0, 0, "62510000", 40, 0, 0, "62510000");
  Charge("SUIVANT", 1, 0, 0, "62510000", 50, 0, 0, "62510000", true);
  std::vector<std::string> offerts;
  int32_t apres = 0;
  test::QuandModalDe<TFormTCSaisieTransfertCharges>([&](TFormTCSaisieTransfertCharges& s) {
    TaperEtSortir(s.EditPourcentage, "35");
    test::QuandModalDe<TFormChoixEnreg>([&](TFormChoixEnreg& c) {
      TMemTable& t = *c.DataSetGrille();
      for (t.First(); !t.Eof(); t.Next()) offerts.push_back(Trim(t.FieldByName("TC_LIB").AsString()));
      t.Locate("TC_LIB", {Variant("LOYER")}, {});
      QTest::mouseClick(c.BitBtnOK, Qt::LeftButton);
    });
    QTest::mouseClick(s.BtnChercher, Qt::LeftButton);
    apres = s.CodeCourant();
    QTest::mouseClick(s.BtnFermer, Qt::LeftButton);
  });
  TFormTCSaisieTransfertCharges f;
  f.AfficherFeuille(tel, {tel, loyer}, "Modification des charges mixtes");
  EXPECT_EQ(offerts, (std::vector<std::string>{"LOYER", "TELEPHONE"}));
  EXPECT_EQ(apres, loyer);
  EXPECT_EQ(LignesRequete("SELECT TC_POURCENTAGE FROM TRANSFERT_CHARGE WHERE TC_LIB = \"TELEPHONE\"", "DB_D_REVISION"),
            std::vector<std::string>{"35"});
}

// The accounts' window: each box shows the account with its chooser under the firm's root; the one chosen is stored,
// the other left as it was.
TEST_P(FenetresChargesMixtes, ParametresDesComptes) {
  ASSERT_TRUE(Ouvert());
  Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"10810000\", \"Exploitant prive\", FALSE)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  std::vector<std::string> offerts;
  test::QuandModalDe<TFormTCParametrage>([&](TFormTCParametrage& p) {
    EXPECT_EQ(p.BoxCptExp->title().toStdString(), "Compte de l'exploitant ");
    EXPECT_EQ(p.BoxCptExp->EditCompte->text().toStdString(), "10800000");
    EXPECT_EQ(p.BoxTvaDeduc->EditCompte->text().toStdString(), "44566000");
    test::QuandModalDe<TFormChoixEnreg>([&](TFormChoixEnreg& c) {
      TMemTable& t = *c.DataSetGrille();
      for (t.First(); !t.Eof(); t.Next()) offerts.push_back(Trim(t.FieldByName("CPT_CODE").AsString()));
      t.Locate("CPT_CODE", {Variant("10810000")}, {});
      QTest::mouseClick(c.BitBtnOK, Qt::LeftButton);
    });
    QTest::mouseClick(p.BoxCptExp->BoutonChoix, Qt::LeftButton);
    EXPECT_EQ(p.BoxCptExp->LabelLibelle->text().toStdString(), "Exploitant prive");
    QTest::mouseClick(p.BtnFermer, Qt::LeftButton);
  });
  TFormTCParametrage().ShowModal();
  EXPECT_FALSE(offerts.empty());
  EXPECT_NE(std::find(offerts.begin(), offerts.end(), "10810000"), offerts.end());
  EXPECT_EQ(LignesRequete("SELECT TCP_CPT_EXP, TCP_TVA_DEDUC FROM TC_PARAM", "DB_D_REVISION"),
            std::vector<std::string>{"1081|44566"});
}

// A store that fails while an edit is left gives its error message; the window stays usable and closes.
TEST_P(FenetresChargesMixtes, ErreurEnQuittantUneZone) {
  ASSERT_TRUE(Ouvert());
  const int32_t code = Charge("TELEPHONE", 1, 0, 0, "", 30, 0, 0, "");
  Compta("DROP TABLE TVA");
  test::QuandModalDe<TFormTCSaisieTransfertCharges>([&](TFormTCSaisieTransfertCharges& s) {
    TaperEtSortir(s.EditCptOri, "62510000");
    QTest::mouseClick(s.BtnFermer, Qt::LeftButton);
  });
  TFormTCSaisieTransfertCharges f;
  f.AfficherFeuille(code, {code}, "Modification des charges mixtes");
  EXPECT_EQ(Reponses->Messages.size(), 1u);
  EXPECT_EQ(Rangees(), std::vector<std::string>{"TELEPHONE|62510000||False|0"});
}

// The print's choice: the "..." beside "Début" and "Fin" offer the mode's labels; "Toutes les charges mixtes" checked
// puts the first and last labels back and disables the edits and their choosers.
TEST_P(FenetresChargesMixtes, ChoixDesLibellesDeLEdition) {
  ASSERT_TRUE(Ouvert());
  Charge("TELEPHONE", 1, 0, 0, "62510000", 10, 20, 0, "79100000");
  Charge("CARBURANT", 0, 2, 40, "", 0, 20, 0, "79100000");
  Charge("LOYER", 1, 0, 0, "62510000", 50, 0, 0, "79100000");
  Charge("SUIVANT", 1, 0, 0, "62510000", 50, 0, 0, "79100000", true);
  std::vector<std::string> offerts;
  test::QuandModalDe<TFormTCChoixEdition>([&](TFormTCChoixEdition& c) {
    EXPECT_EQ(c.EditDebut->text().toStdString(), "TELEPHONE");
    EXPECT_TRUE(c.BtnDebut->isEnabled());
    const auto choisir = [&](QPushButton* Bouton, const char* Libelle) {
      test::QuandModalDe<TFormChoixEnreg>([&](TFormChoixEnreg& f) {
        TMemTable& t = *f.DataSetGrille();
        offerts.clear();
        for (t.First(); !t.Eof(); t.Next()) offerts.push_back(Trim(t.FieldByName("TC_LIB").AsString()));
        t.Locate("TC_LIB", {Variant(Libelle)}, {});
        QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
      });
      QTest::mouseClick(Bouton, Qt::LeftButton);
    };
    choisir(c.BtnDebut, "CARBURANT");
    choisir(c.BtnFin, "LOYER");
    EXPECT_EQ(c.EditDebut->text().toStdString(), "CARBURANT");
    EXPECT_EQ(c.EditFin->text().toStdString(), "LOYER");
    c.CheckToutes->setChecked(true);
    EXPECT_EQ(c.EditFin->text().toStdString(), "TELEPHONE");
    EXPECT_FALSE(c.BtnDebut->isEnabled());
    EXPECT_FALSE(c.BtnFin->isEnabled());
    QTest::mouseClick(c.BtnFermer, Qt::LeftButton);
  });
  TFormTCChoixEdition choix;
  choix.AfficherFeuille(false, "TELEPHONE");
  EXPECT_EQ(offerts, (std::vector<std::string>{"CARBURANT", "LOYER", "TELEPHONE"}));
}

// The print: quantity rows first with the stored quantity (2.5 x 40), the percentage rows' base in N+1 from the
// day after the exercise end as the entry window has it, an empty range's message and "Début" after "Fin".
TEST_P(FenetresChargesMixtes, EditionDesChargesMixtes) {
  ASSERT_TRUE(Ouvert());
  Charge("TELEPHONE", 1, 0, 0, "62510000", 10, 20, 0, "79100000");
  Charge("CARBURANT", 0, 2.5, 40, "", 0, 20, 0, "79100000");
  Charge("LOYER", 1, 0, 0, "62510000", 50, 0, 0, "79100000", true);
  const auto texte = [](TFormEditionTransfertCharge& e) {
    const std::string pdf = (std::filesystem::temp_directory_path() / ("etc" + std::to_string(getpid()) + ".pdf")).string();
    ExporterQuickRepPDF(e.Rapport(), pdf);
    std::string t;
    for (char c : test::TextePDF(pdf))
      if (!(c == ' ' && !t.empty() && t.back() == ' ')) t += c;
    std::filesystem::remove(pdf);
    return t;
  };
  {
    // The print date shown, as the firm's setting may ask.
    const TContexteEdition avant = ContexteEdition();
    ContexteEdition().AfficherDateEdition = [] { return true; };
    TFormEditionTransfertCharge e;
    e.Preparer("A", "Z");
    ASSERT_TRUE(e.LancerEdition(diNeant));
    const std::string t = texte(e);
    ContexteEdition() = avant;
    EXPECT_NE(t.find("Edition des charges mixtes"), std::string::npos) << t;
    EXPECT_NE(t.find("CARBURANT 79100000 2,50 40,00 100,00 20,00 120,00"), std::string::npos) << t;
    EXPECT_NE(t.find("TELEPHONE 79100000 1 000,00 10,00 100,00 20,00 120,00"), std::string::npos) << t;
    EXPECT_LT(t.find("CARBURANT"), t.find("TELEPHONE"));
    EXPECT_EQ(t.find("LOYER"), std::string::npos) << t;
    EXPECT_NE(t.find("Totaux 200,00 40,00 240,00"), std::string::npos) << t;
    // The page foot: firm, date of the print, page.
    EXPECT_NE(t.find(DateToStr(Now())), std::string::npos) << t;
  }
  {
    // Amounts above a billion are printed whole, in a smaller font or without their spaces.
    const int32_t gros = Charge("GROS", 0, 1, 1234567890.12, "", 0, 20, 0, "79100000");
    TFormEditionTransfertCharge e;
    e.Preparer("GROS", "GROS");
    ASSERT_TRUE(e.LancerEdition(diNeant));
    std::string t;
    for (char c : texte(e))
      if (c != ' ') t += c;
    EXPECT_NE(t.find("1481481468,14"), std::string::npos) << t;
    Rev(Format("DELETE FROM TRANSFERT_CHARGE WHERE TC_CODE = %d", gros));
  }
  Revision(EncodeDate(2025, 3, 31));
  {
    TFormEditionTransfertCharge e;
    e.Preparer("A", "Z");
    ASSERT_EQ(e.Lignes().size(), 1u);
    // 50 % of the 500 booked after the exercise end, not of the 1 500 up to the revision date.
    EXPECT_EQ(e.Lignes()[0].MtHT, 250);
    EXPECT_NE(texte(e).find("LOYER 79100000 500,00 50,00 250,00"), std::string::npos);
  }
  TFormEditionTransfertCharge vide;
  vide.Preparer("M", "N");
  EXPECT_FALSE(vide.LancerEdition(diPrevu));
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Il n'y a aucune donnée à imprimer pour cette sélection."});
  TFormTCChoixEdition choix;
  choix.EditDebut->setText("Z");
  choix.EditFin->setText("A");
  std::vector<std::string> attentes;
  test::TTextesAttenteNotes notes(attentes);
  EXPECT_FALSE(choix.Lancer(diPrevu));
  EXPECT_EQ(Reponses->Messages.back(), "Le transfert de charge début est supérieur au transfert de charge fin !");
  EXPECT_TRUE(attentes.empty());
  // The rows are read in the wait window.
  choix.EditDebut->setText("M");
  choix.EditFin->setText("N");
  EXPECT_FALSE(choix.Lancer(diPrevu));
  EXPECT_EQ(attentes, std::vector<std::string>{"Patientez / Traitement en cours..."});
}

// The row's document: no button without the store; with it, the row's criteria before the menu shows; a linked
// document and the annual-file mark stored with the row at once; the link taken away after "Etes-vous sûr ?" (kept on
// No) also takes the document out of the annual file; "Ouvrir KEL GED" opens the mixed charges' plan folder.
TEST_P(FenetresChargesMixtes, DocumentDeLaCharge) {
  ASSERT_TRUE(Ouvert());
  const int32_t code = Charge("TELEPHONE", 1, 0, 0, "62510000", 10, 20, 0, "79100000");
  {
    TFormTCSaisieTransfertCharges s;
    EXPECT_FALSE(s.BoutonGED->isVisibleTo(&s));
  }
  TServicesDocumentsGED ged;
  ged.Autorisee = [] { return true; };
  std::vector<int32_t> dossiers;
  ged.OuvrirDossier = [&dossiers](int32_t Id) { dossiers.push_back(Id); };
  DefinirServicesDocumentsGED(ged);
  struct TRetour {
    ~TRetour() {
      DefinirServicesDocumentsGED({});
      KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM PLAN_CLASSEMENT WHERE FONC_CODE = 'RCHM'");
    }
  } retour;
  KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM PLAN_CLASSEMENT WHERE FONC_CODE = 'RCHM'");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO PLAN_CLASSEMENT (FONC_CODE, ARBOGED_CH, ARBOGED_ID, PC_MODE_AUTO) VALUES ('RCHM', "
                                     "'Racine', 44, FALSE)");
  const auto lien = [code] {
    return LignesRequete(Format("SELECT DAA_ID, DOC_INCLUS_DA FROM TRANSFERT_CHARGE WHERE TC_CODE = %d", code), "DB_D_REVISION");
  };
  test::QuandModalDe<TFormTCTransfertCharges>([&](TFormTCTransfertCharges& w) {
    test::QuandModalDe<TFormTCSaisieTransfertCharges>([&](TFormTCSaisieTransfertCharges& s) {
      EXPECT_TRUE(s.BoutonGED->isVisible());
      s.PreparerMenuGED();
      EXPECT_EQ(s.BoutonGED->Criteres, "Appli=Comptabilité;Origine=DAZ-TransfCharge;Valeur=" + std::to_string(code));
      EXPECT_FALSE(s.MenuItemOuvrirDoc->isEnabled());
      EXPECT_FALSE(s.MenuItemAjouterDA->isEnabled());
      s.BoutonGED->SurApresLierDoc(12);
      EXPECT_EQ(lien(), std::vector<std::string>{"12|False"});
      s.PreparerMenuGED();
      EXPECT_TRUE(s.MenuItemOuvrirDoc->isEnabled());
      EXPECT_EQ(s.MenuItemAjouterDA->text().toStdString(), "Ajouter au dossier annuel");
      s.MenuItemAjouterDA->trigger();
      EXPECT_EQ(lien(), std::vector<std::string>{"12|True"});
      s.PreparerMenuGED();
      EXPECT_EQ(s.MenuItemAjouterDA->text().toStdString(), "Retirer du dossier annuel");
      Reponses->Messages.clear();
      Reponses->Reponses = {mrNo};
      s.MenuItemSupprimerLien->trigger();
      EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Etes-vous sûr ?"});
      EXPECT_EQ(lien(), std::vector<std::string>{"12|True"});
      Reponses->Reponses = {mrYes};
      s.MenuItemSupprimerLien->trigger();
      EXPECT_EQ(lien(), std::vector<std::string>{"-1|False"});
      EXPECT_EQ(s.BoutonGED->DaaId(), -1);
      s.MenuItemOuvrirGED->trigger();
      QTest::mouseClick(s.BtnFermer, Qt::LeftButton);
    });
    QTest::mouseClick(w.BtnModifier, Qt::LeftButton);
    Reponses->Reponses = {mrNo};
    QTest::mouseClick(w.BtnFermer, Qt::LeftButton);
  });
  OuvrirChargesMixtes();
  EXPECT_EQ(dossiers, std::vector<int32_t>{44});
}

// Every focusable control of the window in turn, from the first, by Tab.
void MarcheTab(QWidget& Fenetre) {
  if (!Fenetre.isActiveWindow()) {
    Fenetre.activateWindow();
    QApplication::processEvents();
  }
  const auto atteignable = [&Fenetre](QWidget* w) {
    return w->isVisibleTo(&Fenetre) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
  };
  int n = 0;
  for (QWidget* w : Fenetre.findChildren<QWidget*>())
    if (atteignable(w)) ++n;
  QWidget* premier = Fenetre.nextInFocusChain();
  while (premier != &Fenetre && !atteignable(premier)) premier = premier->nextInFocusChain();
  premier->setFocus();
  for (int i = 0; i < n; ++i)
    if (QWidget* f = QApplication::focusWidget()) QTest::keyClick(f, Qt::Key_Tab);
}

// Closed untouched by each way out, after a Tab walk over both rows, over values the edits show rounded (a percentage
// of 33.333333, 2.125 x 1.4567, a NULL origin): nothing is stored and the list asks nothing. A value typed is stored
// alone, "12,5" and "12.5" alike, and then the list asks its question.
TEST_P(FenetresChargesMixtes, FermetureSansChangement) {
  ASSERT_TRUE(Ouvert());
  Charge("TELEPHONE", 1, 0, 0, "62510000", 33.333333, 20, 0, "79100000");
  const int32_t qte = Charge("CARBURANT", 0, 2.125, 1.4567, "", 0, 5.5, 0, "79100000");
  Rev(Format("UPDATE TRANSFERT_CHARGE SET TC_CPT_ORI = NULL, TC_MT_FORCE = 12.3456 WHERE TC_CODE = %d", qte));
  const auto contenu = [] {
    std::vector<std::string> l = LignesRequete("SELECT * FROM TRANSFERT_CHARGE ORDER BY TC_CODE", "DB_D_REVISION");
    l.push_back(LignesRequete("SELECT COUNT(*) FROM TRANSFERT_CHARGE WHERE TC_CPT_ORI IS NULL", "DB_D_REVISION").at(0));
    return l;
  };
  const std::vector<std::string> avant = contenu();
  ASSERT_NE(avant[1].find("2,125"), std::string::npos) << avant[1];
  const std::vector<std::pair<const char*, std::function<void(TFormTCSaisieTransfertCharges&)>>> sorties{
      {"&Fermer", [](TFormTCSaisieTransfertCharges& s) { QTest::mouseClick(s.BtnFermer, Qt::LeftButton); }},
      {"Echap", [](TFormTCSaisieTransfertCharges& s) { QTest::keyClick(&s, Qt::Key_Escape); }},
      {"barre de titre", [](TFormTCSaisieTransfertCharges& s) { s.close(); }}};
  for (const auto& [nom, sortie] : sorties) {
    bool vue = false;
    test::QuandModalDe<TFormTCTransfertCharges>([&, sortie = sortie](TFormTCTransfertCharges& w) {
      test::QuandModalDe<TFormTCSaisieTransfertCharges>([&](TFormTCSaisieTransfertCharges& s) {
        vue = true;
        EXPECT_EQ(s.EditQte->text().toStdString(), "2,13");
        MarcheTab(s);
        QTest::mouseClick(s.BtnSuivant, Qt::LeftButton);
        EXPECT_EQ(s.EditPourcentage->text().toStdString(), "33,33");
        MarcheTab(s);
        sortie(s);
      });
      QTest::mouseClick(w.BtnModifier, Qt::LeftButton);
      EXPECT_FALSE(w.ModificationFiche);
      QTest::mouseClick(w.BtnFermer, Qt::LeftButton);
    });
    OuvrirChargesMixtes();
    EXPECT_TRUE(vue) << nom;
    EXPECT_EQ(contenu(), avant) << nom;
    EXPECT_TRUE(Reponses->Messages.empty()) << nom << ": " << Reponses->Messages.front();
  }
  for (const char* saisi : {"12,5", "12.5"}) {
    Reponses->Messages.clear();
    test::QuandModalDe<TFormTCTransfertCharges>([&](TFormTCTransfertCharges& w) {
      test::QuandModalDe<TFormTCSaisieTransfertCharges>([&](TFormTCSaisieTransfertCharges& s) {
        QTest::mouseClick(s.BtnSuivant, Qt::LeftButton);
        TaperEtSortir(s.EditPourcentage, saisi);
        QTest::mouseClick(s.BtnFermer, Qt::LeftButton);
      });
      QTest::mouseClick(w.BtnModifier, Qt::LeftButton);
      Reponses->Reponses = {mrNo};
      QTest::mouseClick(w.BtnFermer, Qt::LeftButton);
    });
    OuvrirChargesMixtes();
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Des modifications ont été apportées.\r\nVoulez-vous créer l'écriture ?"});
    std::vector<std::string> attendu = avant;
    attendu[0] = StringReplace(attendu[0], "33,333333", "12,5", rfReplaceAll);
    EXPECT_EQ(contenu(), attendu) << saisi;
    Rev("UPDATE TRANSFERT_CHARGE SET TC_POURCENTAGE = 33.333333 WHERE TC_LIB = \"TELEPHONE\"");
  }
}

// The history beside N: the archived rows dated at the ends of N-1 and N-2 give rate, HT, VAT and TTC, shown again
// after each move; a charge without archive shows zeros; heads with the revision date and the two ends, blank for an
// exercise the dossier lacks; in N+1 mode the two columns are hidden.
TEST_P(FenetresChargesMixtes, HistoriqueDesExercices) {
  ASSERT_TRUE(Ouvert());
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_DEB_EX1").SetAsDateTime(EncodeDate(2023, 1, 1));
  p.FieldByName("PAR_FIN_EX1").SetAsDateTime(EncodeDate(2023, 12, 31));
  p.FieldByName("PAR_DEB_EX2").SetAsDateTime(EncodeDate(2022, 1, 1));
  p.FieldByName("PAR_FIN_EX2").SetAsDateTime(EncodeDate(2022, 12, 31));
  p.Post();
  const int32_t a = Charge("ARCHIVEE", 1, 0, 0, "62510000", 10, 20, 0, "79100000");
  const int32_t b = Charge("NOUVELLE", 1, 0, 0, "62510000", 10, 20, 0, "79100000");
  const KELValSQL& l = KELValSQLJet::Instance();
  for (auto [annee, ht, taux] : {std::tuple{2023, "1000.5", "20"}, std::tuple{2022, "500", "5,5"}, std::tuple{2021, "9", "1"}})
    Rev(Format("INSERT INTO TC_ARCHIVAGE (TC_CODE, TCA_ANNEE, TCA_MT_HT, TCA_TX_TVA) VALUES (%d, %s, %s, \"%s\")", a,
               l.LaDate(EncodeDate(annee, 12, 31)), ht, taux));
  // Another charge's archive is not this one's.
  Rev(Format("INSERT INTO TC_ARCHIVAGE (TC_CODE, TCA_ANNEE, TCA_MT_HT, TCA_TX_TVA) VALUES (%d, %s, 77, \"10\")", b + 1,
             l.LaDate(EncodeDate(2023, 12, 31))));
  const auto colonnes = [](TFormTCSaisieTransfertCharges& s) {
    std::vector<std::string> c{s.LabelDateN->text().toStdString()};
    for (int i = 0; i < 2; ++i)
      for (QLabel* e : {s.LabelDateNM[i], s.LabelTauxNM[i], s.LabelHTNM[i], s.LabelTVANM[i], s.LabelTTCNM[i]})
        c.push_back(e->text().toStdString());
    return c;
  };
  std::vector<std::vector<std::string>> vus;
  test::QuandModalDe<TFormTCSaisieTransfertCharges>([&](TFormTCSaisieTransfertCharges& s) {
    vus.push_back(colonnes(s));
    EXPECT_TRUE(s.LabelHTNM[0]->isVisibleTo(&s));
    QTest::mouseClick(s.BtnSuivant, Qt::LeftButton);
    vus.push_back(colonnes(s));
    QTest::mouseClick(s.BtnPremier, Qt::LeftButton);
    vus.push_back(colonnes(s));
    QTest::mouseClick(s.BtnFermer, Qt::LeftButton);
  });
  TFormTCSaisieTransfertCharges f;
  f.AfficherFeuille(a, {a, b}, "Modification des charges mixtes");
  const std::vector<std::string> archivee{"31/12/2024", "31/12/2023", "20,00", "1 000,50", "200,10", "1 200,60",
                                          "31/12/2022", "5,50",       "500,00", "27,50",    "527,50"};
  const std::vector<std::string> nouvelle{"31/12/2024", "31/12/2023", "0,00", "0,00", "0,00", "0,00",
                                          "31/12/2022", "0,00",       "0,00", "0,00", "0,00"};
  EXPECT_EQ(vus, (std::vector<std::vector<std::string>>{archivee, nouvelle, archivee}));

  // No exercise N-2: its head is blank and its column zero.
  p.Edit();
  p.FieldByName("PAR_DEB_EX2").Clear();
  p.FieldByName("PAR_FIN_EX2").Clear();
  p.Post();
  test::QuandModalDe<TFormTCSaisieTransfertCharges>([&](TFormTCSaisieTransfertCharges& s) {
    const std::vector<std::string> c = colonnes(s);
    EXPECT_EQ(std::vector<std::string>(c.begin() + 6, c.end()), (std::vector<std::string>{"", "0,00", "0,00", "0,00", "0,00"}));
    QTest::mouseClick(s.BtnFermer, Qt::LeftButton);
  });
  f.AfficherFeuille(a, {a, b}, "Modification des charges mixtes");

  Revision(EncodeDate(2025, 3, 31));
  Rev("UPDATE TRANSFERT_CHARGE SET TC_NP1 = TRUE");
  test::QuandModalDe<TFormTCSaisieTransfertCharges>([&](TFormTCSaisieTransfertCharges& s) {
    EXPECT_EQ(s.LabelDateN->text().toStdString(), "31/03/2025");
    for (int i = 0; i < 2; ++i)
      for (QLabel* e : {s.LabelDateNM[i], s.LabelTauxNM[i], s.LabelHTNM[i], s.LabelTVANM[i], s.LabelTTCNM[i]})
        EXPECT_FALSE(e->isVisibleTo(&s)) << e->objectName().toStdString();
    QTest::mouseClick(s.BtnFermer, Qt::LeftButton);
  });
  f.AfficherFeuille(a, {a}, "Modification des charges mixtes");
}

// "Type de calcul": the group it opens takes the focus at its first field, the other one is closed.
TEST_P(FenetresChargesMixtes, TypeDeCalcul) {
  ASSERT_TRUE(Ouvert());
  const int32_t code = Charge("TELEPHONE", 1, 0, 0, "62510000", 10, 20, 0, "79100000");
  // On the button's circle: a wide button takes clicks only over its circle and text.
  const auto cocher = [](QRadioButton* r) { QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(6, r->height() / 2)); };
  test::QuandModalDe<TFormTCSaisieTransfertCharges>([&](TFormTCSaisieTransfertCharges& s) {
    s.activateWindow();
    QApplication::processEvents();
    EXPECT_TRUE(s.GroupBoxPourcentage->isEnabled());
    cocher(s.RadioQuantite);
    EXPECT_EQ(QApplication::focusWidget(), s.EditQte);
    EXPECT_TRUE(s.GroupBoxQuantite->isEnabled());
    EXPECT_FALSE(s.GroupBoxPourcentage->isEnabled());
    cocher(s.RadioPourcentage);
    EXPECT_EQ(QApplication::focusWidget(), s.EditCptOri);
    EXPECT_FALSE(s.GroupBoxQuantite->isEnabled());
    cocher(s.RadioQuantite);
    QTest::mouseClick(s.BtnFermer, Qt::LeftButton);
  });
  TFormTCSaisieTransfertCharges f;
  EXPECT_TRUE(f.AfficherFeuille(code, {code}, "Modification des charges mixtes"));
  EXPECT_EQ(LignesRequete("SELECT TC_TYPE_CALCUL FROM TRANSFERT_CHARGE", "DB_D_REVISION"), std::vector<std::string>{"0"});
}

// The grid's pop-up reads "Sélectionner" or "Désélectionner" as the row is and toggles it; a row without credit
// account is refused. Each activation of the list shows what was stored meanwhile, and with no row of the mode left
// asks a label: cancelled, the list closes.
TEST_P(FenetresChargesMixtes, MenuDeLaGrilleEtActivation) {
  ASSERT_TRUE(Ouvert());
  const int32_t code = Charge("TELEPHONE", 1, 0, 0, "62510000", 10, 20, 0, "79100000");
  Charge("VOITURE", 1, 0, 0, "62510000", 10, 20, 0, "");
  Rev("UPDATE TRANSFERT_CHARGE SET TC_SELECTION = FALSE WHERE TC_LIB = \"VOITURE\"");
  bool fermee = false;
  test::QuandModalDe<TFormTCTransfertCharges>([&](TFormTCTransfertCharges& w) {
    w.activateWindow();
    QApplication::processEvents();
    const auto menu = [&w](int Ligne) {
      QWidget* v = w.Grille->viewport();
      const QPoint point = w.Grille->visualRect(w.Grille->model()->index(Ligne, 0)).center();
      QContextMenuEvent e(QContextMenuEvent::Mouse, point, v->mapToGlobal(point));
      QApplication::sendEvent(v, &e);
      EXPECT_TRUE(w.MenuGrille->isVisible());
      const std::string texte = w.ActionSelectionner->text().toStdString();
      w.ActionSelectionner->trigger();
      w.MenuGrille->hide();
      return texte;
    };
    EXPECT_EQ(menu(0), "Désélectionner");
    EXPECT_FALSE(w.Lignes()[0].Selection);
    EXPECT_EQ(menu(0), "Sélectionner");
    EXPECT_TRUE(w.Lignes()[0].Selection);
    EXPECT_EQ(menu(1), "Sélectionner");
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Vous ne pouvez pas sélectionner une ligne sans compte créditeur !"});
    // Another window stores a label, then takes every row away.
    QDialog autre;
    const auto reactiver = [&] {
      autre.show();
      autre.activateWindow();
      QApplication::processEvents();
      autre.hide();
      w.activateWindow();
      QApplication::processEvents();
    };
    Rev(Format("UPDATE TRANSFERT_CHARGE SET TC_LIB = \"ABONNEMENT\" WHERE TC_CODE = %d", code));
    reactiver();
    EXPECT_EQ(w.Grille->item(0, 0)->text().toStdString(), "ABONNEMENT");
    Rev("DELETE FROM TRANSFERT_CHARGE");
    test::QuandModalDe<QInputDialog>([](QInputDialog& d) { d.reject(); });
    reactiver();
    QTest::qWait(50);
    fermee = !w.isVisible();
    if (!fermee) {
      Reponses->Reponses = {mrNo};
      w.close();
    }
  });
  OuvrirChargesMixtes();
  EXPECT_TRUE(fermee);
}

// The rows are booked once the generator reports the entry transferred, the entry replacing an earlier one too;
// a preview left without generating leaves them to book.
TEST_P(FenetresChargesMixtes, ModificationsEcritesParLeTransfert) {
  ASSERT_TRUE(Ouvert());
  Charge("TELEPHONE", 1, 0, 0, "62510000", 10, 20, 0, "79100000");
  bool generer = true;
  AfficherEditionEcrituresAssistant = [&generer](TEditionEcrituresAssistant& E) {
    if (generer) E.Generateur().Generer(true);
  };
  struct TFin {
    ~TFin() { AfficherEditionEcrituresAssistant = nullptr; }
  } fin;
  TFormTCTransfertCharges w;
  for (const bool g : {true, true, false}) {
    generer = g;
    w.ModificationFiche = true;
    w.Generer(true);
    EXPECT_EQ(w.ModificationFiche, !g);
    EXPECT_GT(ChercherEcritureParReference("ORI_RCHM", true), 0);
  }
}

KEL_INSTANCIER_MAGASINS(FenetresChargesMixtes);

}  // namespace
}  // namespace kel
