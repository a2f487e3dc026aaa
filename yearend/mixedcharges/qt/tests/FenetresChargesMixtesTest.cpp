// The mixed charges windows offscreen on a dossier of each file store (exercise 2024, revision on 31/12/2024 in
// "OD"): the empty list asking a label at once, the entry window's account checks under both charts, its closing
// checks and the deselection of a row without rate, the last row's deletion closing the list, the print (the
// stored quantity, the next exercise's base, an empty range, the labels' order, its wait window) and the row's
// document.
#include <QApplication>
#include <QInputDialog>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "platformlink/U_AjoutDocumentGED.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/KELModal.h"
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
    TFormEditionTransfertCharge e;
    e.Preparer("A", "Z");
    ASSERT_TRUE(e.LancerEdition(diNeant));
    const std::string t = texte(e);
    EXPECT_NE(t.find("Edition des charges mixtes"), std::string::npos) << t;
    EXPECT_NE(t.find("CARBURANT 79100000 2,50 40,00 100,00 20,00 120,00"), std::string::npos) << t;
    EXPECT_NE(t.find("TELEPHONE 79100000 1 000,00 10,00 100,00 20,00 120,00"), std::string::npos) << t;
    EXPECT_LT(t.find("CARBURANT"), t.find("TELEPHONE"));
    EXPECT_EQ(t.find("LOYER"), std::string::npos) << t;
    EXPECT_NE(t.find("Totaux 200,00 40,00 240,00"), std::string::npos) << t;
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

KEL_INSTANCIER_MAGASINS(FenetresChargesMixtes);

}  // namespace
}  // namespace kel
