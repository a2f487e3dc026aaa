// The trial balance's selection window offscreen on a small dossier: what showing it sets (exercise list, mask
// kept per user, presets of its callers), what each kind of edition enables, the refusals that leave it open
// (dates, the right "CPCC" with its fall-back), and the previews of each kind with their reports read back as
// PDF and the spreadsheet export button of the balance by account.
#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "accounting/analytic/qt/FrameSelectionSectionAna.h"
#include "accounting/balances/D_EditionBalanceCompte.h"
#include "accounting/balances/qt/F_SelectEditionBalance.h"
#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/forms/qt/F_SelectionCompte.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/U_KELLangue.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/U_QuickRepQt.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

const char* const Cle = "Software\\VELTA-ROMIS\\ZozIvedid\\EditionBalance";

class SelectEditionBalance : public TDossierOuvertMagasinTest {
protected:
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Operateur);
    InstallerExecuteurModalQt();
    KELRegistre::Ecrire(HKEY_CURRENT_USER, Cle, "MASQUE", "0");
    Sql("DELETE FROM COMPTE");
    Sql("DELETE FROM BALANCE");
    Sql("DELETE FROM CYCLE", "DB_C_COMPTA");
    for (const char* c : {"A", "E"}) Sql(Format("INSERT INTO CYCLE (CYC_CODE, CYC_LIB) VALUES ('%s', 'Cycle %s')", c, c), "DB_C_COMPTA");
    for (const auto& [code, categ, cycle] : {std::tuple{"512000", "G", "A"}, {"445660", "G", "E"}, {"CDUPONT", "C", "A"}}) {
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT) VALUES ('%s', 'Lib %s', '%s', FALSE, 'N')", code,
                 code, categ));
      Sql(Format("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_N, BAL_CRE_N) VALUES ('%s', '%s', '%s', 10, 0)", code,
                 categ, cycle));
    }
    DataModuleBDDCompta().ResultatAJour = false;
    F = std::make_unique<TFormSelectEditionBalance>();
    F->Autorise = [this](const std::string& Fonction) { return Fonction == "CPCC" && Droit; };
  }
  void TearDown() override {
    F.reset();
    test::RetirerFenetresQt();
    KelMessageDlg::DefinirDialogue(nullptr);
    TDossierOuvertMagasinTest::TearDown();
  }
  static void Sql(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") { KELBdd::ExecuterSQL(Alias, Requete); }
  // Types the text in the edit, a date's slashes left to its mask.
  static void Taper(QLineEdit* Edit, std::string Texte) {
    std::erase(Texte, '/');
    Edit->setFocus();
    Edit->selectAll();
    QTest::keyClicks(Edit, Texte.c_str());
  }
  std::string Dernier() const { return Operateur->Messages.empty() ? std::string() : Operateur->Messages.back(); }
  // Previews and, within the preview, reads the reports back as PDF text and the extra button's hint.
  struct TApercu {
    bool Ok = false;
    std::vector<std::string> Textes, Noms;
    std::string Bouton;
  };
  TApercu Apercevoir() {
    // Shared with the wait for the preview, which outlives this call when no preview opens.
    auto a = std::make_shared<TApercu>();
    auto fini = std::make_shared<bool>(false);
    test::QuandModal([this, a, fini](QWidget* w) {
      if (*fini) return;
      if (auto* previsu = dynamic_cast<TFormPrevisuGen*>(w)) {
        QToolButton* b = previsu->BoutonUtilisateur(1);
        a->Bouton = b->isHidden() ? std::string() : b->toolTip().toStdString();
        for (TQuickRep* r : previsu->ListeQuickReports()) {
          const std::string pdf = Chemin("r" + std::to_string(a->Noms.size()) + ".pdf");
          ExporterQuickRepPDF(*r, pdf);
          a->Textes.push_back(test::TextePDF(pdf));
          a->Noms.push_back(r->Name);
        }
      }
      w->close();
    });
    QTest::mouseClick(F->BitBtnApercu, Qt::LeftButton);
    *fini = true;
    a->Ok = !a->Noms.empty();
    return *a;
  }
  std::shared_ptr<test::TOperateurReponses> Operateur = std::make_shared<test::TOperateurReponses>(mrOk);
  std::unique_ptr<TFormSelectEditionBalance> F;
  bool Droit = true;
};

KEL_INSTANCIER_MAGASINS(SelectEditionBalance);

TEST_P(SelectEditionBalance, OuvertureEtTypesDEdition) {
  KELRegistre::Ecrire(HKEY_CURRENT_USER, Cle, "MASQUE", "3");
  F->FormShow();
  EXPECT_EQ(F->windowTitle().toStdString(), "Edition de la balance");
  EXPECT_EQ(F->ComboBoxExercice->itemText(0).toStdString(), "(Date de révision)");
  EXPECT_EQ(F->ComboBoxExercice->itemText(1).toStdString(), DateToStr(FinExerciceNPlus(1)) + " (N+1)");
  EXPECT_EQ(F->ComboBoxExercice->itemText(2).toStdString(), DateToStr(FinExercice()) + " (N)");
  EXPECT_EQ(F->ComboBoxMasque->currentIndex(), 3);
  EXPECT_TRUE(F->RadioButtonCompte->isChecked());
  EXPECT_TRUE(F->CheckBoxRevises->isChecked() && F->CheckBoxSupervises->isChecked());
  EXPECT_EQ(F->EditDebClient->text().toStdString(), "C");
  EXPECT_EQ(F->EditFinGen->text().toStdString(), "999999999999");
  int a, m, j;
  DecodeDate(StrToDate(F->MaskEditDateFin->text().toStdString()), a, m, j);
  EXPECT_EQ(F->CheckBoxArreter->text().toStdString(), Format("Arrêter les années antérieures au %0.2d/%0.2d", j, m));

  // The year N+1 chosen by keys: its dates.
  F->ComboBoxExercice->setCurrentIndex(2);
  F->ComboBoxExercice->setFocus();
  QTest::keyClick(F->ComboBoxExercice, Qt::Key_Up);
  // activated is not sent by a key on an offscreen combo: the choice is applied as a click would.
  emit F->ComboBoxExercice->activated(1);
  EXPECT_EQ(F->MaskEditDateDeb->text().toStdString(), DateToStr(DebutExerciceNPlus(1)));
  EXPECT_EQ(F->MaskEditDateFin->text().toStdString(), DateToStr(FinExerciceNPlus(1)));

  // By cycle: the categories off, the cycle choices on; the master sheet: page break ticked, no mask.
  QTest::mouseClick(F->RadioButtonCycle, Qt::LeftButton);
  EXPECT_FALSE(F->CheckBoxClient->isEnabled() || F->CheckBoxClient->isChecked() || F->CheckBoxTVADE->isEnabled());
  EXPECT_TRUE(F->CheckBoxChoixCycles->isEnabled() && F->ComboBoxMasque->isEnabled() && F->BitBtnApercu->isEnabled());
  EXPECT_FALSE(F->CheckBoxChoixCyclesFM->isEnabled() || F->CheckBoxSautPage->isEnabled());
  QTest::mouseClick(F->CheckBoxChoixCycles, Qt::LeftButton);
  EXPECT_EQ(F->EditCycleDeb->text().toStdString() + F->EditCycleFin->text().toStdString(), "1Z");
  QTest::mouseClick(F->RadioButtonFM, Qt::LeftButton);
  EXPECT_TRUE(F->CheckBoxSautPage->isChecked() && F->CheckBoxNoteCycle->isEnabled());
  EXPECT_FALSE(F->ComboBoxMasque->isEnabled() || F->CheckBoxRecap->isEnabled() || F->CheckBoxChoixCycles->isEnabled());
  EXPECT_TRUE(F->EditCycleDeb->text().isEmpty());

  // Back by account: every category ticked again by range; without any the buttons are off.
  QTest::mouseClick(F->RadioButtonCompte, Qt::LeftButton);
  EXPECT_TRUE(F->CheckBoxClient->isChecked() && F->CheckBoxFournisseur->isChecked() && F->CheckBoxGeneraux->isChecked());
  EXPECT_FALSE(F->CheckBoxSautPage->isEnabled());
  for (QCheckBox* c : {F->CheckBoxClient, F->CheckBoxFournisseur, F->CheckBoxGeneraux}) QTest::mouseClick(c, Qt::LeftButton);
  EXPECT_FALSE(F->BitBtnApercu->isEnabled() || F->BitBtnImprimer->isEnabled());
  EXPECT_TRUE(F->EditDebClient->text().isEmpty());
  // The VAT boxes exclude each other.
  QTest::mouseClick(F->CheckBoxTVAEncais, Qt::LeftButton);
  EXPECT_FALSE(F->CheckBoxTVADE->isEnabled());
  QTest::mouseClick(F->CheckBoxTVAEncais, Qt::LeftButton);
  EXPECT_TRUE(F->CheckBoxTVADE->isEnabled());
  // A customer bound always starts with "C"; a general bound refuses it.
  QTest::mouseClick(F->CheckBoxClient, Qt::LeftButton);
  F->EditDebClient->clear();
  F->EditDebClient->setFocus();
  QTest::keyClicks(F->EditDebClient, "dup");
  EXPECT_EQ(F->EditDebClient->text().toStdString(), "CDUP");
  QTest::mouseClick(F->CheckBoxGeneraux, Qt::LeftButton);
  F->EditDebGen->clear();
  F->EditDebGen->setFocus();
  QTest::keyClicks(F->EditDebGen, "C4");
  EXPECT_EQ(F->EditDebGen->text().toStdString(), "4");
}

// The chart of accounts' selection (customers only) and the revision dashboard's cycle.
TEST_P(SelectEditionBalance, PreselectionsDesAppelants) {
  const TStringList clients{"CDUPONT", "CMARTIN"}, aucun;
  std::string memo;
  bool liste = false, four = true, gen = true;
  test::QuandModal([&](QWidget* w) {
    memo = F->MemoClients->toPlainText().toStdString();
    liste = F->CheckBoxClient->isChecked() && F->RadioListeCl->isChecked() && F->MemoClients->isVisibleTo(F.get());
    four = F->CheckBoxFournisseur->isChecked(), gen = F->CheckBoxGeneraux->isChecked();
    w->close();
  });
  F->AfficherFeuille(&clients, &aucun, &aucun);
  EXPECT_TRUE(liste);
  EXPECT_EQ(memo, "CDUPONT;CMARTIN;");
  EXPECT_EQ(F->RetourClients, "CDUPONT;CMARTIN;");
  EXPECT_FALSE(four || gen);

  F->FCycle = "E";
  std::string cycles;
  bool parCycle = false, categories = true;
  test::QuandModal([&](QWidget* w) {
    parCycle = F->RadioButtonCycle->isChecked() && F->CheckBoxChoixCycles->isChecked();
    cycles = F->EditCycleDeb->text().toStdString() + F->EditCycleFin->text().toStdString();
    categories = F->EditDebClient->isEnabled();
    w->close();
  });
  F->AfficherFeuille();
  EXPECT_TRUE(parCycle);
  EXPECT_EQ(cycles, "EE");
  EXPECT_FALSE(categories);
  EXPECT_TRUE(F->FCycle.empty());
  EXPECT_TRUE(F->EditCycleDeb->text().isEmpty());
}

// The "..." choosers: a bound offers the category's non-collective accounts up to the other bound, positioned on
// the edit's text; in list mode the end button ticks accounts into the list; a cycle button puts the chosen
// cycle in its edit, and a cancel leaves the edit as it was with the focus on it.
TEST_P(SelectEditionBalance, ChoixDesBornesEtDesCycles) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT) VALUES ('401000', 'Collectif', 'G', TRUE, 'N')");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT) VALUES ('601000', 'Achats', 'G', FALSE, 'N')");
  F->FormShow();
  // Runs the chooser the click opens: its codes, its title, the row it opened on; then picks the row (or cancels).
  struct TVu {
    std::vector<std::string> Codes;
    std::string Titre, Courant;
  };
  auto choisir = [](QPushButton* Bouton, const char* Champ, int Ligne) {
    auto vu = std::make_shared<TVu>();
    test::QuandModal([vu, Champ, Ligne](QWidget* w) {
      auto* c = qobject_cast<TFormChoixEnreg*>(w);
      ASSERT_NE(c, nullptr);
      vu->Titre = c->windowTitle().toStdString();
      vu->Courant = c->Source->DataSet()->FieldByName(Champ).AsString();
      TMemTable& t = *c->DataSetGrille();
      for (t.First(); !t.Eof(); t.Next()) vu->Codes.push_back(t.FieldByName(Champ).AsString());
      if (Ligne < 0) return c->CliquerAnnuler();
      t.First();
      for (int i = 0; i < Ligne; ++i) t.Next();
      c->CliquerOK();
    });
    QTest::mouseClick(Bouton, Qt::LeftButton);
    return *vu;
  };
  F->EditDebGen->setText("44");
  F->EditFinGen->setText("512000");
  TVu vu = choisir(F->BoutonDebGen, "CPT_CODE", 1);
  EXPECT_EQ(vu.Titre, "Sélectionner un compte");
  EXPECT_EQ(vu.Codes, (std::vector<std::string>{"445660", "512000"}));
  EXPECT_EQ(vu.Courant, "445660");
  EXPECT_EQ(F->EditDebGen->text().toStdString(), "512000");
  vu = choisir(F->BoutonFinGen, "CPT_CODE", 1);
  EXPECT_EQ(vu.Codes, (std::vector<std::string>{"512000", "601000"}));
  EXPECT_EQ(F->EditFinGen->text().toStdString(), "601000");
  vu = choisir(F->BoutonFinClient, "CPT_CODE", -1);
  EXPECT_EQ(vu.Codes, (std::vector<std::string>{"CDUPONT"}));
  EXPECT_EQ(F->EditFinClient->text().toStdString(), "Czzzzzzzzzzzz");

  // List mode: the end button opens the multi-selection (of active accounts); its ticks become the chosen list
  // and the memo.
  Sql("UPDATE COMPTE SET CPT_ACT = 'O' WHERE CPT_CODE = 'CDUPONT'");
  QTest::mouseClick(F->RadioListeCl, Qt::LeftButton, {}, QPoint(6, F->RadioListeCl->height() / 2));
  ASSERT_TRUE(F->RadioListeCl->isChecked());
  test::QuandModal([](QWidget* w) {
    auto* s = qobject_cast<TFormSelectionCompte*>(w);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->NbLignes(), 1);
    s->SetCoche(0, true);
    QTest::mouseClick(s->BtnOK, Qt::LeftButton);
  });
  QTest::mouseClick(F->BoutonFinClient, Qt::LeftButton);
  EXPECT_EQ(F->RetourClients, "CDUPONT;");
  EXPECT_EQ(F->MemoClients->toPlainText().toStdString(), "CDUPONT;");

  // Cycles, by cycle and on the master sheet.
  QTest::mouseClick(F->RadioButtonCycle, Qt::LeftButton, {}, QPoint(6, F->RadioButtonCycle->height() / 2));
  QTest::mouseClick(F->CheckBoxChoixCycles, Qt::LeftButton, {}, QPoint(6, F->CheckBoxChoixCycles->height() / 2));
  ASSERT_EQ(F->EditCycleFin->text().toStdString(), "Z");
  vu = choisir(F->BoutonCycleDeb, "CYC_CODE", 1);
  EXPECT_EQ(vu.Titre, "Choix du cycle");
  EXPECT_EQ(vu.Codes, (std::vector<std::string>{"A", "E"}));
  EXPECT_EQ(F->EditCycleDeb->text().toStdString(), "E");
  choisir(F->BoutonCycleFin, "CYC_CODE", -1);
  EXPECT_EQ(F->EditCycleFin->text().toStdString(), "Z");
  EXPECT_EQ(F->focusWidget(), F->EditCycleFin);
  QTest::mouseClick(F->RadioButtonFM, Qt::LeftButton, {}, QPoint(6, F->RadioButtonFM->height() / 2));
  QTest::mouseClick(F->CheckBoxChoixCyclesFM, Qt::LeftButton, {}, QPoint(6, F->CheckBoxChoixCyclesFM->height() / 2));
  choisir(F->BoutonCycleFinFM, "CYC_CODE", 0);
  EXPECT_EQ(F->EditCycleFinFM->text().toStdString(), "A");
}

// The collaborator panel of the firm's own dossier: shown by account only, its levels and a level's names; above
// level 0 only customers, and the balance restricted to the chosen collaborator's portfolio.
TEST_P(SelectEditionBalance, PanneauDesCollaborateurs) {
  F->FormShow();
  EXPECT_FALSE(F->GroupBoxChoixColl->isVisibleTo(F.get()));
  F->PanneauCollaborateurs = [] { return true; };
  F->TerminologieCollaborateurs = [](TStringList& Niveaux) {
    Niveaux = {"Aucune sélection", "Associé"};
    return true;
  };
  F->CollaborateursNiveau = [](int Niveau) { return Niveau == 0 ? TStringList{} : TStringList{"C01-Dupont", "C02-Martin"}; };
  F->FormShow();
  ASSERT_TRUE(F->GroupBoxChoixColl->isVisibleTo(F.get()));
  EXPECT_EQ(F->ComboBoxTypeColl->count(), 2);
  EXPECT_FALSE(F->ComboBoxNomColl->isVisibleTo(F.get()));
  EXPECT_TRUE(F->CheckBoxFournisseur->isChecked() && F->CheckBoxGeneraux->isEnabled());
  F->ComboBoxTypeColl->setFocus();
  QTest::keyClick(F->ComboBoxTypeColl, Qt::Key_Down);
  EXPECT_TRUE(F->ComboBoxNomColl->isVisibleTo(F.get()));
  EXPECT_EQ(F->ComboBoxNomColl->currentText().toStdString(), "C01-Dupont");
  EXPECT_FALSE(F->CheckBoxFournisseur->isChecked() || F->CheckBoxFournisseur->isEnabled());
  EXPECT_FALSE(F->CheckBoxGeneraux->isChecked() || F->CheckBoxGeneraux->isEnabled());

  TDataModuleBalanceCompte& m = DataModuleBalanceCompte();
  const auto origine = m.PortefeuilleCollaborateur;
  int niveau = -1;
  std::string code;
  m.PortefeuilleCollaborateur = [&](int32_t Niveau, const std::string& Code) {
    niveau = Niveau, code = Code;
    return TStringList{"CDUPONT"};
  };
  const TApercu a = Apercevoir();
  m.PortefeuilleCollaborateur = origine;
  ASSERT_TRUE(a.Ok);
  EXPECT_EQ(niveau, 1);
  EXPECT_EQ(code, "C01");
  EXPECT_NE(a.Textes[0].find("C01-Dupont"), std::string::npos);
  EXPECT_TRUE(m.FParametresEdition.GestionCollabQuibRecap);
  EXPECT_EQ(m.FParametresEdition.LibelleCollabRecap, "C01-Dupont");

  // Another kind hides the panel; back by account it starts again at level 0 with every category.
  QTest::mouseClick(F->RadioButtonCycle, Qt::LeftButton, {}, QPoint(6, F->RadioButtonCycle->height() / 2));
  EXPECT_FALSE(F->GroupBoxChoixColl->isVisibleTo(F.get()));
  QTest::mouseClick(F->RadioButtonCompte, Qt::LeftButton, {}, QPoint(6, F->RadioButtonCompte->height() / 2));
  EXPECT_TRUE(F->GroupBoxChoixColl->isVisibleTo(F.get()));
  EXPECT_EQ(F->ComboBoxTypeColl->currentIndex(), 0);
  EXPECT_TRUE(F->CheckBoxGeneraux->isChecked() && F->CheckBoxFournisseur->isEnabled());
}

// Bounds typed in small letters are the accounts' codes all the same: the customer between them is printed.
TEST_P(SelectEditionBalance, BornesTapeesEnMinuscules) {
  F->FormShow();
  F->show();
  Taper(F->EditDebClient, "cdup");
  Taper(F->EditFinClient, "cdupz");
  EXPECT_EQ(F->EditDebClient->text().toStdString() + "-" + F->EditFinClient->text().toStdString(), "CDUP-CDUPZ");
  // The whole text selected, as Tab leaves it, is the first position too: the letter still comes first.
  Taper(F->EditDebFour, "100");
  EXPECT_EQ(F->EditDebFour->text().toStdString(), "F100");
  Taper(F->EditDebGen, "c4");
  EXPECT_EQ(F->EditDebGen->text().toStdString(), "4");
  Taper(F->EditDebFour, "f");
  Taper(F->EditDebClient, "cdup");
  const TApercu a = Apercevoir();
  ASSERT_TRUE(a.Ok) << Dernier();
  EXPECT_NE(a.Textes[0].find("CDUPONT"), std::string::npos) << a.Textes[0];
}

// The company's web access: the commons in web-client mode offer neither the collaborator panel nor the cycle
// notes of the master sheet; the same window outside that mode offers both.
TEST_P(SelectEditionBalance, AccesWebDeLEntreprise) {
  F->PanneauCollaborateurs = [] { return true; };
  F->TerminologieCollaborateurs = [](TStringList& Niveaux) {
    Niveaux = {"Aucune sélection", "Associé"};
    return true;
  };
  F->CollaborateursNiveau = [](int) { return TStringList{}; };
  for (const bool web : {true, false}) {
    DataModuleBDDCommun().SetModeAccesClient(web);
    F->FormShow();
    DataModuleBDDCommun().SetModeAccesClient(false);
    EXPECT_EQ(F->GroupBoxChoixColl->isVisibleTo(F.get()), !web) << web;
    EXPECT_EQ(F->CheckBoxNoteCycle->isVisibleTo(F.get()), !web) << web;
  }
}

TEST_P(SelectEditionBalance, RefusQuiLaissentLaFenetreOuverte) {
  F->show();
  QApplication::setActiveWindow(F.get());
  Taper(F->MaskEditDateFin, DateToStr(DebutExercice() - 1));
  EXPECT_FALSE(F->Apercu(false));
  EXPECT_EQ(Dernier(), "Date inversée !");
  Taper(F->MaskEditDateFin, DateToStr(FinExerciceNPlus(1) + 3 * 366));
  EXPECT_FALSE(F->Apercu(false));
  EXPECT_EQ(Dernier(), "La date de fin ne peut pas excéder N+3 !");
  Taper(F->MaskEditDateDeb, "01011990");
  Taper(F->MaskEditDateFin, "31121990");
  EXPECT_FALSE(F->Apercu(false));
  EXPECT_EQ(Dernier(), "La période saisie est en dehors des dates d'exercice !");
  // A typed date that is none is refused when leaving the edit.
  Taper(F->MaskEditDateDeb, "31139999");
  F->MaskEditDateFin->setFocus();
  EXPECT_EQ(Dernier(), "Date incorrecte !");

  // Without "CPCC": the general accounts are refused, the window falls back; customers and suppliers pass.
  Droit = false;
  F->ComboBoxExercice->setCurrentIndex(2);
  emit F->ComboBoxExercice->activated(2);
  QTest::mouseClick(F->RadioButtonCycle, Qt::LeftButton);
  EXPECT_FALSE(F->Apercu(false));
  EXPECT_EQ(Dernier(), "Vous ne disposez pas de la fonction pour éditer avec ces paramètres, veuillez contacter votre administrateur !");
  EXPECT_TRUE(F->RadioButtonCompte->isChecked());
  EXPECT_FALSE(F->CheckBoxGeneraux->isChecked());
  EXPECT_TRUE(F->CheckBoxClient->isChecked());
  const TApercu a = Apercevoir();
  ASSERT_TRUE(a.Ok) << Dernier();
  EXPECT_NE(a.Textes[0].find("CDUPONT"), std::string::npos) << a.Textes[0];
  EXPECT_EQ(a.Textes[0].find("512000"), std::string::npos);
}

// By account, mask by mask: the reports listed, read back, with the CSV button of the plain and opening layouts.
TEST_P(SelectEditionBalance, ApercusParCompte) {
  F->FormShow();
  struct {
    int Masque;
    std::vector<std::string> Noms;
    const char* Bouton;
  } cas[] = {{0, {"QuickRepEditionBalanceCompte", "QuickRepRecapBalanceCompte"}, "Export au format CSV"},
             {2, {"QuickRepEditionBalanceCompte_", "QuickRepRecapBalanceCompte_"}, "Export au format CSV"},
             {1, {"QuickRepEditionBalanceCompte", "QuickRepRecapBalanceCompte"}, ""}};
  for (const auto& c : cas) {
    F->ComboBoxMasque->setCurrentIndex(c.Masque);
    const TApercu a = Apercevoir();
    ASSERT_TRUE(a.Ok) << c.Masque << " " << Dernier();
    EXPECT_EQ(a.Noms, c.Noms) << c.Masque;
    EXPECT_EQ(a.Bouton, c.Bouton) << c.Masque;
    EXPECT_NE(a.Textes[0].find("512000"), std::string::npos) << a.Textes[0];
    EXPECT_NE(a.Textes[0].find("CDUPONT"), std::string::npos);
    EXPECT_NE(a.Textes[1].find("Récapitulation de la Balance"), std::string::npos) << a.Textes[1];
    EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, Cle, "MASQUE"), std::to_string(c.Masque));
  }
  EXPECT_NE(F->Rapports().front()->Name.find("Compte"), std::string::npos);
  // The opening layout prints the columns without the opening entries.
  F->ComboBoxMasque->setCurrentIndex(2);
  EXPECT_NE(Apercevoir().Textes[1].find("Cumul Hors AN"), std::string::npos);
  // No recap asked: the edition alone.
  QTest::mouseClick(F->CheckBoxRecap, Qt::LeftButton);
  EXPECT_EQ(Apercevoir().Noms.size(), 1u);
  // The list mode: only the general accounts listed.
  QTest::mouseClick(F->CheckBoxClient, Qt::LeftButton);
  QTest::mouseClick(F->RadioListeGen, Qt::LeftButton);
  EXPECT_TRUE(F->MemoGen->isVisibleTo(F.get()) && F->EditDebGen->isHidden());
  F->RetourGen = "445660;";
  const TApercu l = Apercevoir();
  ASSERT_TRUE(l.Ok) << Dernier();
  EXPECT_NE(l.Textes[0].find("445660"), std::string::npos) << l.Textes[0];
  EXPECT_EQ(l.Textes[0].find("512000"), std::string::npos);
  EXPECT_EQ(l.Textes[0].find("CDUPONT"), std::string::npos);
}

// By cycle and the master sheet: the cycle range chosen, the reports of the kind read back.
TEST_P(SelectEditionBalance, ApercusParCycleEtFeuilleMaitresse) {
  F->FormShow();
  QTest::mouseClick(F->RadioButtonCycle, Qt::LeftButton);
  QTest::mouseClick(F->CheckBoxChoixCycles, Qt::LeftButton);
  Taper(F->EditCycleDeb, "a");
  Taper(F->EditCycleFin, "a");
  EXPECT_EQ(F->EditCycleFin->text().toStdString(), "A");
  TApercu a = Apercevoir();
  ASSERT_TRUE(a.Ok) << Dernier();
  EXPECT_EQ(a.Noms, (std::vector<std::string>{"QuickRepEditionBalanceCycle", "QuickRepRecapBalanceCycle"}));
  EXPECT_EQ(a.Bouton, "");
  EXPECT_NE(a.Textes[0].find("512000"), std::string::npos) << a.Textes[0];
  EXPECT_EQ(a.Textes[0].find("445660"), std::string::npos);
  EXPECT_NE(a.Textes[1].find("Total Cycle A"), std::string::npos) << a.Textes[1];
  F->ComboBoxMasque->setCurrentIndex(4);
  a = Apercevoir();
  ASSERT_TRUE(a.Ok) << Dernier();
  EXPECT_EQ(a.Noms.size(), 2u);

  QTest::mouseClick(F->RadioButtonFM, Qt::LeftButton);
  QTest::mouseClick(F->CheckBoxChoixCyclesFM, Qt::LeftButton);
  Taper(F->EditCycleDebFM, "E");
  Taper(F->EditCycleFinFM, "E");
  a = Apercevoir();
  ASSERT_TRUE(a.Ok) << Dernier();
  EXPECT_EQ(a.Noms, (std::vector<std::string>{"QuickRepEditionBALANCE"}));
  EXPECT_NE(a.Textes[0].find("445660"), std::string::npos) << a.Textes[0];
  EXPECT_EQ(a.Textes[0].find("512000"), std::string::npos);
  // A range holding no account: nothing to print, the window stays.
  Taper(F->EditCycleDebFM, "X");
  Taper(F->EditCycleFinFM, "Y");
  EXPECT_FALSE(F->Apercu(false));
  EXPECT_EQ(Dernier(), "Aucune balance à éditer !");
}

// The chosen language reaches every report listed, the variation layouts and their recaps included: each
// prints the balances' translation of its totals.
TEST_P(SelectEditionBalance, LangueDesEditions) {
  class Dictionnaire : public TChargementLangages {
  public:
    std::vector<TStringList> DataSet() override {
      return {{"#C_BALANCE_GENERALE", "Total Cycle", "Cycle total", ""},
              {"#C_BALANCE_GENERALE", "Total Classe", "Class total", ""},
              {"#C_BALANCE_GENERALE", "Total Clients", "Customers total", ""}};
    }
  };
  // The dictionary loads once for the process: this program's only one.
  if (!ChargementLangages) ChargementLangages = std::make_unique<Dictionnaire>();
  struct TCas {
    QRadioButton* Type;
    int Masque;
    const char* Attendu;
  };
  F->FormShow();
  for (const TCas& c : {TCas{F->RadioButtonCycle, 3, "Cycle total"}, TCas{F->RadioButtonCycle, 4, "Cycle total"},
                        TCas{F->RadioButtonCompte, 3, "Customers total"}, TCas{F->RadioButtonCompte, 4, "Customers total"}}) {
    QTest::mouseClick(c.Type, Qt::LeftButton, {}, QPoint(6, c.Type->height() / 2));
    F->ComboBoxLangue->setCurrentIndex(1);
    F->ComboBoxMasque->setCurrentIndex(c.Masque);
    const TApercu a = Apercevoir();
    ASSERT_EQ(a.Textes.size(), 2u) << Dernier();
    for (const std::string& t : a.Textes) EXPECT_NE(t.find(c.Attendu), std::string::npos) << c.Masque << " " << t;
  }
}

// The analytic selection: offered only when the dossier keeps analytic accounting; ticked, it turns off what the
// sections cannot split (third parties, the customer and supplier detail, the master sheet's page break choice),
// unticked it gives them back; a wrong section choice or a missing right stops the run; each kind prints the
// chosen section's amounts only (60 of the 100 bought, section A; B holds the other 40).
TEST_P(SelectEditionBalance, SelectionAnalytique) {
  F->FormShow();
  EXPECT_FALSE(F->CheckBoxAnalytique->isEnabled() || F->CheckBoxAnalytique->isChecked());

  auto parametre = [](const char* Champ, const Variant& Valeur) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName(Champ).SetValue(Valeur);
    t.Post();
  };
  parametre("PAR_NIV_ANA", 1);
  parametre("PAR_ANA6", true);
  parametre("PAR_ANA7", true);
  Sql("DELETE FROM SECTION_ANA");
  for (const char* sec : {"A", "B"}) Sql(Format("INSERT INTO SECTION_ANA (SEC_N1, SEC_N2, SEC_N3, SEC_LIB) VALUES ('%s', '', '', 'Section %s')", sec, sec));
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT, CPT_ANA) VALUES ('601000', 'Achats', 'G', FALSE, 'N', 'O')");
  Sql("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_N, BAL_CRE_N) VALUES ('601000', 'G', 'A', 100, 0)");
  int an = 0, mois = 0, jour = 0;
  DecodeDate(DebutExercice(), an, mois, jour);
  Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (9001, 'OD', %d, %d, 'E')", an, mois));
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_LIB, LE_DEB_ORG, LE_CRE_ORG, LE_DEB_PIV, "
      "LE_CRE_PIV, LE_TAUX) VALUES (9001, 9001, 1, '601000', 5, 'Achat', 100, 0, 100, 0, 1)");
  for (const auto& [sec, montant] : {std::pair{"A", 60}, {"B", 40}})
    Sql(Format("INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1, ANA_N2, ANA_N3, ANA_DEB_ORG, ANA_CRE_ORG, ANA_DEB_PIV, ANA_CRE_PIV) "
               "VALUES (9001, '%s', '', '', %d, 0, %d, 0)",
               sec, montant, montant));
  F->FormShow();
  ASSERT_TRUE(F->CheckBoxAnalytique->isEnabled());
  EXPECT_FALSE(F->FrameSectionAna->Listes[0]->isEnabled());

  auto cliquer = [](QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); };
  // By account: customers and suppliers off while the box is ticked, back when it is not.
  cliquer(F->CheckBoxAnalytique);
  EXPECT_TRUE(F->FrameSectionAna->Listes[0]->isEnabled());
  EXPECT_FALSE(F->CheckBoxClient->isEnabled() || F->CheckBoxClient->isChecked() || F->CheckBoxFournisseur->isChecked());
  EXPECT_TRUE(F->CheckBoxGeneraux->isChecked());
  F->FrameSectionAna->Listes[0]->setText("A");
  cliquer(F->CheckBoxAnalytique);
  EXPECT_TRUE(F->CheckBoxClient->isChecked() && F->CheckBoxFournisseur->isEnabled() && F->EditDebClient->isEnabled());
  EXPECT_TRUE(F->FrameSectionAna->AnaN1().empty());
  EXPECT_FALSE(F->FrameSectionAna->Listes[0]->isEnabled());
  // A kind chosen while ticked keeps the choices the sections forbid off; the master sheet breaks pages.
  cliquer(F->CheckBoxAnalytique);
  cliquer(F->RadioButtonCycle);
  EXPECT_FALSE(F->CheckBoxDetailCF->isEnabled() || F->CheckBoxDetailCF->isChecked());
  cliquer(F->RadioButtonFM);
  EXPECT_TRUE(F->CheckBoxSautPage->isChecked());
  EXPECT_FALSE(F->CheckBoxSautPage->isEnabled() || F->CheckBoxDetailCFFM->isEnabled());
  cliquer(F->CheckBoxAnalytique);
  EXPECT_TRUE(F->CheckBoxSautPage->isEnabled() && F->CheckBoxSautPage->isChecked() && F->CheckBoxDetailCFFM->isEnabled());
  cliquer(F->CheckBoxAnalytique);

  // A reversed range is refused before anything runs.
  F->FrameSectionAna->Listes[0]->setText("[B-A]");
  EXPECT_FALSE(F->Apercu(false));
  EXPECT_EQ(Dernier(), "Le choix de la section analytique comporte une erreur de saisie");

  struct {
    QRadioButton* Type;
    const char* Titre;
  } cas[] = {{F->RadioButtonCompte, "Balance analytique"}, {F->RadioButtonCycle, "Balance analytique par cycle"},
             {F->RadioButtonFM, "Feuille Maîtresse Analytique"}};
  for (const auto& c : cas) {
    cliquer(c.Type);
    ASSERT_TRUE(F->CheckBoxAnalytique->isChecked());
    F->FrameSectionAna->Listes[0]->setText("A");
    const TApercu a = Apercevoir();
    ASSERT_TRUE(a.Ok) << c.Titre << " " << Dernier();
    const std::string& t = a.Textes[0];
    EXPECT_NE(t.find(c.Titre), std::string::npos) << t;
    EXPECT_NE(t.find("Niveau 1 A"), std::string::npos) << t;
    EXPECT_NE(t.find("601000"), std::string::npos) << t;
    EXPECT_NE(t.find("60,00"), std::string::npos) << t;
    EXPECT_EQ(t.find("100,00"), std::string::npos) << t;
    EXPECT_EQ(t.find("512000"), std::string::npos) << t;
  }

  // Without "CPCC" an analytic balance is refused and the window falls back to a general one without sections.
  Droit = false;
  cliquer(F->RadioButtonCompte);
  EXPECT_FALSE(F->Apercu(false));
  EXPECT_EQ(Dernier(), "Vous ne disposez pas de la fonction pour éditer avec ces paramètres, veuillez contacter votre administrateur !");
  EXPECT_FALSE(F->CheckBoxAnalytique->isChecked());
  parametre("PAR_NIV_ANA", 0);
}

}  // namespace
}  // namespace kel
