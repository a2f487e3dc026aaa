// The analytic entry window offscreen, opened by the direct generator for a stored line of an analytic
// account on a real dossier (firm "1", dossier "D1", one analytic level): the split typed with the keyboard
// stored in the line's list and in ANALYTIQUE, the refusals (amount above the rest, closing before the end,
// missing level), a row deleted, a credit line, and every way out refused until the line is split.
#include <QTest>

#include <gtest/gtest.h>

#include <QInputDialog>

#include <functional>

#include "entries/engine/GenererEcritureLocale.h"
#include "entries/engine/tests/DossierGenerateurTest.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "ui/KELModal.h"
#include "accounting/analytic/qt/F_RechSectionAna.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TKELCreerFiches.h"
#include "accounting/analytic/qt/F_SaisieAna.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

class FenetreSaisieAna : public TDossierGenerateur {
protected:
  FenetreSaisieAna() {
    for (const auto& [code, lib] : {std::pair{"ATE", "Atelier"}, std::pair{"BUR", "Bureau"}})
      Sql(Format("INSERT INTO SECTION_ANA (SEC_N1, SEC_N2, SEC_N3, SEC_LIB) VALUES (\"%s\", \"\", \"\", \"%s\")",
                 code, lib));
    InstallerExecuteurModalQt();
    InstallerFenetreSaisieAna();
    KelMessageDlg::DefinirDialogue(Reponses);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
  }
  ~FenetreSaisieAna() override {
    // The shared window goes with its registry, before the dossier.
    LibererCreerFiches();
    TGenererEcriture::DefinirFenetreSaisieAna({});
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
  }
  // Posts a purchase whose first line (607000, analytic; a debit, or a credit for a negative amount) opens
  // the window, where Action types.
  void Acheter(std::function<void(TFormSaisieAna&)> Action, double Montant607 = 100) {
    // What the window's callback reaches outlives this call, should the window never come.
    auto vu = std::make_shared<bool>(false);
    test::QuandModal([vu, Action](QWidget* w) {
      auto* f = qobject_cast<TFormSaisieAna*>(w);
      ASSERT_NE(f, nullptr);
      *vu = true;
      Action(*f);
      // A case whose typing went wrong fails on its checks rather than waiting on the window.
      if (f->isVisible()) {
        ADD_FAILURE() << "fenêtre restée ouverte";
        f->done(mrCancel);
      }
    });
    G = Generateur();
    G->AfficherSaisieAna = true;
    // A purchase journal wants its supplier lines on the credit side: the credit case goes to "OD".
    ASSERT_EQ(G->InitEcriture(2024, 3, 'E', Montant607 >= 0 ? "HA" : "OD", false, "ACH", "",
                              TStatutEcriture::tseSaisie, 0, 0),
              eeOk);
    const double debit = Montant607 >= 0 ? Montant607 : 0;
    const double credit = Montant607 >= 0 ? 0 : -Montant607;
    ASSERT_EQ(Ligne(*G, 5, "607000", debit, credit), eeOk);
    EXPECT_TRUE(*vu);
    ASSERT_EQ(Ligne(*G, 5, "F001", credit, debit), eeOk);
  }
  // A section typed in level 1, Enter, Enter in the percentage (the amount follows it), then the amount
  // typed over and Enter.
  static void Saisir(TFormSaisieAna& f, const char* Section, const char* Montant) {
    f.EditListe1->lineEdit()->clear();
    QTest::keyClicks(f.EditListe1->lineEdit(), Section);
    QTest::keyClick(f.EditListe1->lineEdit(), Qt::Key_Return);
    QTest::keyClick(f.EditPourcentage, Qt::Key_Return);
    f.EditMontant->selectAll();
    QTest::keyClicks(f.EditMontant, Montant);
    QTest::keyClick(f.EditMontant, Qt::Key_Return);
  }
  static void Cle(const char* Code, bool Auto, const std::vector<std::pair<const char*, double>>& Parts) {
    Sql(Format("INSERT INTO CLE_REPARTITION (CR_CODE, CR_LIB, CR_AUTO) VALUES (\"%s\", \"Clé\", %s)", Code,
               Auto ? "TRUE" : "FALSE"));
    int ordre = 0;
    for (const auto& [section, pourcentage] : Parts)
      Sql(Format("INSERT INTO LIGNE_REPARTITION (CR_CODE, LR_ORDRE, LR_N1, LR_N2, LR_N3, LR_REPARTITION) "
                 "VALUES (\"%s\", %d, \"%s\", \"\", \"\", %s)",
                 Code, ++ordre, section, KELValSQL::Double(pourcentage).c_str()));
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrYes);
  std::unique_ptr<TGenererEcriture> G;
};

TEST_F(FenetreSaisieAna, RepartitionSaisieAuClavier) {
  Acheter([](TFormSaisieAna& f) {
    EXPECT_EQ(f.windowTitle(), "Saisie analytique");
    EXPECT_EQ(f.EditCompte->text(), "607000");
    EXPECT_EQ(f.EditDebit->text(), "100,00");
    EXPECT_EQ(f.EditMontant->text(), "100,00");
    EXPECT_EQ(f.EditPourcentage->text(), "100,00");
    EXPECT_FALSE(f.EditListe2->isEnabled());
    // A line in the dossier's currency: no pivot amount; the dossier keeps no quantities.
    EXPECT_TRUE(f.EditMontantPivot->isHidden());
    EXPECT_TRUE(f.EditQte1->isHidden());
    EXPECT_EQ(f.EditListe1->count(), 2);
    Saisir(f, "ATE", "60");
    ASSERT_EQ(f.Grille->rowCount(), 1);
    EXPECT_EQ(f.Grille->item(0, 3)->text(), "Atelier");
    EXPECT_EQ(f.Grille->item(0, 4)->text(), "60,00");
    // The rest is proposed, with its percentage.
    EXPECT_EQ(f.EditMontant->text(), "40,00");
    EXPECT_EQ(f.EditPourcentage->text(), "40,00");
    EXPECT_EQ(f.LabelSolde->text(), "Solde : 40,00");
    // Closing before the end is refused, and so is an amount above the rest.
    QTest::mouseClick(f.BitBtnValider, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    Saisir(f, "BUR", "50");
    EXPECT_EQ(f.Grille->rowCount(), 1);
    EXPECT_EQ(f.EditMontant->text(), "40,00");
    // F6: the section search; the section chosen fills the list.
    test::QuandModal([](QWidget* w) {
      auto* r = qobject_cast<TFormRechSectionAna*>(w);
      ASSERT_NE(r, nullptr);
      r->Arbre->setCurrentItem(r->Arbre->topLevelItem(1));
      r->BitBtnOKClick();
    });
    QTest::keyClick(f.EditListe1->lineEdit(), Qt::Key_F6);
    EXPECT_EQ(f.EditListe1->currentText(), "BUR");
    EXPECT_EQ(f.EditLibSection->text(), "Bureau");
    // The proposed rest is taken as it stands.
    f.EditListe1->setEditText("BUR");
    f.EditMontant->setFocus();
    QTest::keyClick(f.EditMontant, Qt::Key_Return);
    EXPECT_EQ(f.Grille->rowCount(), 2);
    EXPECT_EQ(f.Solde(), Currency());
    test::SauverImage(f, "FormSaisieAna");
    QTest::keyClick(f.Grille, Qt::Key_Plus, Qt::NoModifier);
  });
  EXPECT_EQ(Reponses->Messages,
            (std::vector<std::string>{"La somme des répartitions doit être égale au montant de la ligne d'écriture !",
                                      "Le montant saisi ne peut être supérieur à 40,00 !"}));
  EXPECT_EQ(Lignes("SELECT ANA_N1, ANA_DEB_ORG, ANA_CRE_ORG, ANA_DEB_PIV FROM ANALYTIQUE ORDER BY ANA_N1"),
            (std::vector<std::string>{"ATE|60|0|60", "BUR|40|0|40"}));
  const TLigneEcriture ligne = G->LLignes(0);
  ASSERT_TRUE(ligne.ListeAnalytique);
  ASSERT_EQ(ligne.ListeAnalytique->GetCount(), 2);
  EXPECT_EQ(ligne.ListeAnalytique->LAnalytique(1).ANA_N1, "BUR");
  EXPECT_EQ(ligne.ListeAnalytique->LAnalytique(1).ANA_DEB, Euros(40));
  // The generator goes on: the supplier line has no window, and the entry validates.
  EXPECT_EQ(G->Valider(false), eeOk);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ANALYTIQUE"), std::vector<std::string>{"2"});
}

TEST_F(FenetreSaisieAna, EntrerDansLeMontantMontreLeLibelleDeLaSection) {
  Acheter([](TFormSaisieAna& f) {
    for (const char* montant : {"40", "60"}) {
      // The same section twice: its label shows each time the amount is entered.
      QTest::keyClicks(f.EditListe1->lineEdit(), "ATE");
      QTest::keyClick(f.EditListe1->lineEdit(), Qt::Key_Return);
      QTest::keyClick(f.EditPourcentage, Qt::Key_Return);
      ASSERT_TRUE(QTest::qWaitFor([&] { return f.EditMontant->hasFocus(); }, 2000));
      EXPECT_EQ(f.EditLibSection->text(), "Atelier");
      f.EditMontant->selectAll();
      QTest::keyClicks(f.EditMontant, montant);
      QTest::keyClick(f.EditMontant, Qt::Key_Return);
    }
    EXPECT_EQ(f.Grille->rowCount(), 2);
    QTest::keyClick(f.Grille, Qt::Key_Plus, Qt::NoModifier);
  });
  EXPECT_TRUE(Reponses->Messages.empty());
  EXPECT_EQ(Lignes("SELECT ANA_N1, ANA_DEB_ORG FROM ANALYTIQUE ORDER BY ANA_CODE"),
            (std::vector<std::string>{"ATE|40", "ATE|60"}));
}

TEST_F(FenetreSaisieAna, ChaqueSortieSansSaisieEstRefuseeTantQueLaLigneNEstPasRepartie) {
  Acheter([](TFormSaisieAna& f) {
    // Nothing typed, the whole line left to split: Escape, the title bar and the button are all refused.
    const std::vector<std::pair<const char*, std::function<void()>>> sorties = {
        {"Echap", [&f] { QTest::keyClick(f.EditListe1->lineEdit(), Qt::Key_Escape); }},
        {"barre de titre", [&f] { f.close(); }},
        {"bouton", [&f] { QTest::mouseClick(f.BitBtnValider, Qt::LeftButton); }},
    };
    for (const auto& [nom, sortie] : sorties) {
      sortie();
      EXPECT_TRUE(f.isVisible()) << nom;
    }
    // A row being modified is refused by Escape as well.
    Saisir(f, "ATE", "100");
    f.Grille->setCurrentCell(0, 0);
    f.Grille->setFocus();
    QTest::keyClick(f.Grille, Qt::Key_Return);
    QTest::keyClick(f.EditMontant, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    QTest::keyClick(f.EditMontant, Qt::Key_Return);
    // Split whole, Escape closes and hands the split back.
    QTest::keyClick(f.Grille, Qt::Key_Escape);
  });
  const std::string reste = "La somme des répartitions doit être égale au montant de la ligne d'écriture !";
  EXPECT_EQ(Reponses->Messages, (std::vector<std::string>{reste, reste, reste, "Veuillez valider la ligne en cours !"}));
  EXPECT_EQ(Lignes("SELECT ANA_N1, ANA_DEB_ORG FROM ANALYTIQUE"), std::vector<std::string>{"ATE|100"});
}

TEST_F(FenetreSaisieAna, LigneSupprimeeEtLigneAuCredit) {
  Acheter(
      [this](TFormSaisieAna& f) {
        EXPECT_EQ(f.EditCredit->text(), "80,00");
        // A missing level is refused as the amount is entered: back to list 1.
        f.EditListe1->setEditText("");
        f.EditMontant->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.EditListe1->hasFocus(); }, 2000));
        EXPECT_EQ(f.Grille->rowCount(), 0);
        Saisir(f, "ATE", "30");
        ASSERT_EQ(f.Grille->rowCount(), 1);
        // Deleted after the question: its amount goes back to the rest.
        Reponses->Reponses = {mrYes};
        f.Grille->setCurrentCell(0, 0);
        QTest::keyClick(f.Grille, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(f.Grille->rowCount(), 0);
        EXPECT_EQ(f.Solde(), Euros(80));
        // A section not in the dossier is offered for creation; No refuses it.
        Reponses->Reponses = {mrNo};
        QTest::keyClicks(f.EditListe1->lineEdit(), "NEUF");
        QTest::keyClick(f.EditListe1->lineEdit(), Qt::Key_Return);
        QTest::keyClick(f.EditPourcentage, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.EditListe1->hasFocus(); }, 2000));
        EXPECT_EQ(f.Grille->rowCount(), 0);
        Saisir(f, "BUR", "80");
        // Escape once something changed is a close request like the button's.
        QTest::keyClick(f.Grille, Qt::Key_Escape);
      },
      -80);
  EXPECT_EQ(Reponses->Messages,
            (std::vector<std::string>{"Tous les niveaux doivent être précisés !", "Etes-vous-sûr ?",
                                      "La chaine de section NEUF /  /  n'existe pas. Voulez-vous la créer ?"}));
  EXPECT_EQ(Lignes("SELECT ANA_N1, ANA_DEB_ORG, ANA_CRE_ORG, ANA_CRE_PIV FROM ANALYTIQUE"),
            std::vector<std::string>{"BUR|0|80|80"});
  EXPECT_TRUE(Lignes("SELECT SEC_N1 FROM SECTION_ANA WHERE SEC_N1 = \"NEUF\"").empty());
}

TEST_F(FenetreSaisieAna, SansFenetreLaLigneResteSansRepartition) {
  TGenererEcriture::DefinirFenetreSaisieAna({});
  G = Generateur();
  G->AfficherSaisieAna = true;
  ASSERT_EQ(G->InitEcriture(2024, 3, 'E', "HA", false, "ACH", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  ASSERT_EQ(Ligne(*G, 5, "607000", 10, 0), eeOk);
  EXPECT_TRUE(Lignes("SELECT ANA_N1 FROM ANALYTIQUE").empty());
}

TEST_F(FenetreSaisieAna, CleDuCompteALOuverture) {
  // The account's key (not automatic, so the window opens) proposes the split; its last line takes the cent.
  Cle("TIERS", false, {{"ATE", 33.33}, {"BUR", 33.33}, {"ATE", 33.33}});
  Sql("UPDATE COMPTE SET CR_CODE = \"TIERS\" WHERE CPT_CODE = \"607000\"");
  Rafraichir(Compta().TableCOMPTE());
  Acheter([](TFormSaisieAna& f) {
    ASSERT_EQ(f.Grille->rowCount(), 3);
    EXPECT_EQ(f.Grille->item(2, 7)->text(), "33,34");
    EXPECT_EQ(f.Solde(), Currency());
    QTest::mouseClick(f.BitBtnValider, Qt::LeftButton);
  });
  EXPECT_EQ(Lignes("SELECT ANA_N1, ANA_DEB_ORG, ANA_DEB_PIV FROM ANALYTIQUE ORDER BY ANA_CODE"),
            (std::vector<std::string>{"ATE|33,33|33,33", "BUR|33,33|33,33", "ATE|33,34|33,34"}));
}

TEST_F(FenetreSaisieAna, LigneModifieeEtCleChoisie) {
  // The revision marks of the sections reached go at closing.
  for (const char* s : {"ATE", "BUR", "AUT"})
    Sql(Format("INSERT INTO SECTION_ANA_REV (SECR_N1, SECR_N2, SECR_N3) VALUES (\"%s\", \"\", \"\")", s));
  Cle("PART", false, {{"ATE", 0}, {"BUR", 100}});
  Acheter([this](TFormSaisieAna& f) {
    Saisir(f, "ATE", "60");
    ASSERT_EQ(f.Grille->rowCount(), 1);
    // Modified: the 60 comes back to the rest first; closing is refused while the row is open.
    f.Grille->setCurrentCell(0, 0);
    f.Grille->setFocus();
    QTest::keyClick(f.Grille, Qt::Key_Return);
    EXPECT_FALSE(f.Grille->isEnabled());
    // The grid's pop-up menu is off while a row is modified.
    emit f.PopupGrille->aboutToShow();
    EXPECT_FALSE(f.ActionModifier->isEnabled());
    EXPECT_FALSE(f.ActionSupprimer->isEnabled());
    EXPECT_EQ(f.EditMontant->text(), "60,00");
    EXPECT_EQ(f.Solde(), Euros(100));
    QTest::mouseClick(f.BitBtnValider, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    f.EditListe1->setEditText("BUR");
    f.EditMontant->selectAll();
    QTest::keyClicks(f.EditMontant, "50");
    QTest::keyClick(f.EditMontant, Qt::Key_Return);
    EXPECT_TRUE(f.Grille->isEnabled());
    EXPECT_EQ(f.Solde(), Euros(50));
    EXPECT_EQ(f.Repartition().SectionsADereviser(), (std::set<std::string>{"ATE//", "BUR//"}));
    // F7: a key chosen; its share of 0 % is asked, and its other line, a share of the whole line, goes past
    // what is left: the user must take a row back.
    test::QuandModal([](QWidget* w) {
      auto* c = qobject_cast<TFormChoixEnreg*>(w);
      ASSERT_NE(c, nullptr);
      test::QuandModal([](QWidget* w) {
        auto* d = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), "Répartition");
        EXPECT_EQ(d->labelText(), "% Section ATE");
        d->setDoubleValue(20);
        d->accept();
      });
      c->CliquerOK();
    });
    QTest::keyClick(f.EditListe1->lineEdit(), Qt::Key_F7);
    ASSERT_EQ(f.Grille->rowCount(), 3);
    EXPECT_EQ(f.Grille->item(1, 7)->text(), "20,00");
    EXPECT_EQ(f.Grille->item(2, 7)->text(), "100,00");
    EXPECT_EQ(f.Solde(), Euros(-70));
    // The user deletes the row too many, by the grid's pop-up menu, and closes.
    emit f.PopupGrille->aboutToShow();
    EXPECT_EQ(f.ActionModifier->text() + "|" + f.ActionModifier->shortcut().toString(), "&Modifier|Ctrl+M");
    EXPECT_EQ(f.ActionSupprimer->text() + "|" + f.ActionSupprimer->shortcut().toString(), "&Supprimer|Ctrl+Del");
    EXPECT_TRUE(f.ActionModifier->isEnabled());
    ASSERT_TRUE(f.ActionSupprimer->isEnabled());
    Reponses->Reponses = {mrYes};
    f.Grille->setCurrentCell(2, 0);
    f.ActionSupprimer->trigger();
    Saisir(f, "BUR", "30");
    QTest::keyClick(f.Grille, Qt::Key_Plus, Qt::NoModifier);
  });
  EXPECT_EQ(Reponses->Messages, (std::vector<std::string>{"Veuillez valider la ligne en cours !", "Etes-vous-sûr ?"}));
  EXPECT_EQ(Lignes("SELECT ANA_N1, ANA_DEB_ORG FROM ANALYTIQUE ORDER BY ANA_CODE"),
            (std::vector<std::string>{"BUR|50", "ATE|20", "BUR|30"}));
  EXPECT_EQ(Lignes("SELECT SECR_N1 FROM SECTION_ANA_REV"), std::vector<std::string>{"AUT"});
}

TEST_F(FenetreSaisieAna, CopieDUneAutreLigne) {
  // A line split 1/3 each: its copy gives whole percentages, the rest stays to split.
  Sql("INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1, ANA_N2, ANA_N3, ANA_DEB_ORG) VALUES (900, \"ATE\", \"\", \"\", 1)");
  Sql("INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1, ANA_N2, ANA_N3, ANA_DEB_ORG) VALUES (900, \"BUR\", \"\", \"\", 2)");
  TGenererEcriture::DefinirFenetreSaisieAna([](IGenererEcriture& Generateur, int32_t IndexLigne, int32_t) {
    SaisirAnalytique(Generateur, IndexLigne, false, 900);
  });
  Acheter([](TFormSaisieAna& f) {
    ASSERT_EQ(f.Grille->rowCount(), 2);
    EXPECT_EQ(f.Grille->item(0, 7)->text(), "33,00");
    EXPECT_EQ(f.Grille->item(1, 7)->text(), "67,00");
    EXPECT_EQ(f.Solde(), Currency());
    QTest::keyClick(f.Grille, Qt::Key_Plus, Qt::NoModifier);
  });
  EXPECT_EQ(Lignes("SELECT ANA_N1, ANA_DEB_ORG FROM ANALYTIQUE WHERE LE_CODE <> 900 ORDER BY ANA_CODE"),
            (std::vector<std::string>{"ATE|33", "BUR|67"}));
}

TEST_F(FenetreSaisieAna, Quantites) {
  Parametre("PAR_QTE", true);
  Sql("UPDATE COMPTE SET CPT_QTE = \"O\" WHERE CPT_CODE = \"607000\"");
  Rafraichir(Compta().TableCOMPTE());
  test::QuandModal([](QWidget* w) {
    auto* f = qobject_cast<TFormSaisieAna*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->EditQte1->isVisible());
    EXPECT_FALSE(f->EditQte2->isVisible());
    EXPECT_EQ(f->EditQte1->text(), "10,0000");
    // The line's quantity and its unit apart; a click on the unit opens the section search.
    EXPECT_EQ(f->EditQuantite->text(), "10,0000");
    EXPECT_EQ(f->EditUnite1->text(), "KG");
    EXPECT_EQ(f->findChild<QLabel*>("LabelUnite1")->text(), "Unité 1");
    EXPECT_TRUE(f->EditUnite1->isVisible());
    test::QuandModal([](QWidget* w) {
      auto* r = qobject_cast<TFormRechSectionAna*>(w);
      ASSERT_NE(r, nullptr);
      r->BitBtnAnnuler->click();
    });
    QTest::mouseClick(f->EditUnite1, Qt::LeftButton);
    EXPECT_TRUE(f->isVisible());
    // More than the quantity left: refused, the field back to what is left.
    f->EditListe1->setEditText("ATE");
    f->EditQte1->setText("12");
    f->EditMontant->setText("60");
    f->EditMontant->setFocus();
    QTest::keyClick(f->EditMontant, Qt::Key_Return);
    EXPECT_EQ(f->Grille->rowCount(), 0);
    EXPECT_EQ(f->EditQte1->text(), "10,0000");
    // The proposed quantity follows the amount typed; the row that ends the split takes all that is left.
    f->EditMontant->setText("60");
    QTest::keyClick(f->EditMontant, Qt::Key_Return);
    ASSERT_EQ(f->Grille->rowCount(), 1);
    EXPECT_EQ(f->Grille->item(0, 5)->text(), "6,0000");
    f->EditListe1->setEditText("BUR");
    f->EditQte1->setText("1");
    f->EditMontant->setFocus();
    QTest::keyClick(f->EditMontant, Qt::Key_Return);
    EXPECT_EQ(f->Grille->item(1, 5)->text(), "4,0000");
    // "+" in a value field closes as anywhere else.
    f->EditMontant->setFocus();
    QTest::keyClick(f->EditMontant, Qt::Key_Plus, Qt::NoModifier);
    EXPECT_FALSE(f->isVisible());
    if (f->isVisible()) f->done(mrCancel);
  });
  G = Generateur();
  G->AfficherSaisieAna = true;
  ASSERT_EQ(G->InitEcriture(2024, 3, 'E', "HA", false, "ACH", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  ASSERT_EQ(G->_AjouterLigne(5, "P1", "", "Libellé", Euros(100), Currency(), "607000", "", 1.0, 0, 'R', Euros(10), "KG",
                             "", "", false, Currency(), "", ""),
            eeOk);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"La quantité saisie ne peut être supérieure à 10,0000 !"});
  EXPECT_EQ(Lignes("SELECT ANA_N1, ANA_DEB_ORG, ANA_QTE FROM ANALYTIQUE ORDER BY ANA_CODE"),
            (std::vector<std::string>{"ATE|60|6", "BUR|40|4"}));
}

TEST_F(FenetreSaisieAna, SectionCreeeDansUnDossierNonHierarchique) {
  Parametre("PAR_ANA_NON_HIERARCHIQUE", true);
  Parametre("PAR_ANA_LIB_N1", "Agence");
  Acheter([this](TFormSaisieAna& f) {
    // A code no section has: the question, then the label typed in the input box.
    Reponses->Reponses = {mrYes};
    test::QuandModal([](QWidget* w) {
      auto* d = qobject_cast<QInputDialog*>(w);
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->windowTitle(), "Ajout dans Agence");
      EXPECT_EQ(d->labelText(), "Section NEUF");
      EXPECT_EQ(d->textValue(), "NEUF");
      d->setTextValue("Nouvelle agence");
      d->accept();
    });
    Saisir(f, "NEUF", "100");
    EXPECT_EQ(f.Grille->rowCount(), 1);
    QTest::keyClick(f.Grille, Qt::Key_Plus, Qt::NoModifier);
  });
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"La section NEUF n'existe pas. Voulez-vous la créer ?"});
  EXPECT_EQ(Lignes("SELECT SEC_N1, SEC_LIB FROM SECTION_ANA WHERE SEC_N1 = \"NEUF\""),
            std::vector<std::string>{"NEUF|Nouvelle agence"});
  EXPECT_EQ(Lignes("SELECT ANA_N1, ANA_DEB_ORG FROM ANALYTIQUE"), std::vector<std::string>{"NEUF|100"});
}

// ---- The synchronised generator ------------------------------------------------------------------------------

TEST_F(FenetreSaisieAna, GenerateurSynchroniseEcritureStockeeEnregistreeALaFermeture) {
  // A stored purchase whose 607000 line is split on ATE; the revision marks of three sections wait.
  auto direct = Generateur();
  const int32_t code = Achat(*direct, 2024, 3, 15);
  direct.reset();
  const std::string leCode =
      Lignes(Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d AND CPT_CODE = \"607000\"", code))[0];
  Sql("INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1, ANA_N2, ANA_N3, ANA_DEB_ORG, ANA_DEB_PIV) VALUES (" + leCode +
      ", \"ATE\", \"\", \"\", 100, 100)");
  for (const char* s : {"ATE", "BUR", "AUT"})
    Sql(Format("INSERT INTO SECTION_ANA_REV (SECR_N1, SECR_N2, SECR_N3) VALUES (\"%s\", \"\", \"\")", s));
  TGenererEcritureLocale g;
  g.ChargerEcriture(code, false);
  test::QuandModal([](QWidget* w) {
    auto* f = qobject_cast<TFormSaisieAna*>(w);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->Grille->rowCount(), 1);
    EXPECT_EQ(f->Grille->item(0, 0)->text(), "ATE");
    // The row moved from ATE to BUR.
    f->Grille->setCurrentCell(0, 0);
    f->Grille->setFocus();
    QTest::keyClick(f->Grille, Qt::Key_Return);
    f->EditListe1->setEditText("BUR");
    f->EditMontant->setFocus();
    QTest::keyClick(f->EditMontant, Qt::Key_Return);
    QTest::keyClick(f->Grille, Qt::Key_Plus, Qt::NoModifier);
    if (f->isVisible()) {
      ADD_FAILURE() << "fenêtre restée ouverte";
      f->done(mrCancel);
    }
  });
  EXPECT_TRUE(SaisirAnalytique(g, 0, true));
  EXPECT_TRUE(Reponses->Messages.empty());
  // Validated and handed over at closing: the stored line's split replaced, the entry not doubled; the mark of
  // the section left goes with the window, the one of the section reached with the hand-over.
  EXPECT_EQ(Lignes("SELECT LE_CODE, ANA_N1, ANA_DEB_ORG, ANA_DEB_PIV FROM ANALYTIQUE"),
            std::vector<std::string>{leCode + "|BUR|100|100"});
  EXPECT_EQ(Lignes(Format("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE ECR_CODE = %d", code)),
            std::vector<std::string>{"3"});
  EXPECT_EQ(Lignes("SELECT SECR_N1 FROM SECTION_ANA_REV"), std::vector<std::string>{"AUT"});
  EXPECT_TRUE(FormSaisieAna().SynchronisationAFaire);
  EXPECT_EQ(FormSaisieAna().GenererEcritureAna, nullptr);

  // Opened without the synchronisation, the split only reaches the entry held.
  test::QuandModal([](QWidget* w) {
    auto* f = qobject_cast<TFormSaisieAna*>(w);
    ASSERT_NE(f, nullptr);
    Saisir(*f, "ATE", "120");
    QTest::keyClick(f->Grille, Qt::Key_Plus, Qt::NoModifier);
    if (f->isVisible()) f->done(mrCancel);
  });
  EXPECT_TRUE(SaisirAnalytique(g, 2, false));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ANALYTIQUE"), std::vector<std::string>{"1"});
  ASSERT_TRUE(g.LLignes(2).ListeAnalytique);
  EXPECT_EQ(g.LLignes(2).ListeAnalytique->GetCount(), 1);
}

TEST_F(FenetreSaisieAna, GenerateurSynchroniseOuvreLaFenetrePartagee) {
  TGenererEcritureLocale g;
  g.SetAfficherSaisieAna(true);
  g.SetMethodeErreurEcriture([this](TErreurEcriture& e) { Refus.push_back(e); });
  TFormSaisieAna* premiere = nullptr;
  test::QuandModal([&premiere](QWidget* w) {
    premiere = qobject_cast<TFormSaisieAna*>(w);
    ASSERT_NE(premiere, nullptr);
    EXPECT_FALSE(premiere->SynchronisationAFaire);
    Saisir(*premiere, "ATE", "60");
    Saisir(*premiere, "BUR", "40");
    QTest::keyClick(premiere->Grille, Qt::Key_Plus, Qt::NoModifier);
  });
  ASSERT_EQ(g._InitEcriture(2024, 3, 'E', "HA", 0, 0), eeOk);
  ASSERT_EQ(Ligne(g, 5, "607000", 100, 0), eeOk);
  ASSERT_NE(premiere, nullptr);
  EXPECT_FALSE(premiere->isVisible());
  // The second line opens the same window, cleared of the first line's split.
  TFormSaisieAna* seconde = nullptr;
  test::QuandModal([&seconde](QWidget* w) {
    seconde = qobject_cast<TFormSaisieAna*>(w);
    ASSERT_NE(seconde, nullptr);
    EXPECT_EQ(seconde->Grille->rowCount(), 0);
    EXPECT_EQ(seconde->EditDebit->text(), "50,00");
    EXPECT_EQ(seconde->Solde(), Euros(50));
    EXPECT_TRUE(seconde->Grille->isEnabled());
    Saisir(*seconde, "BUR", "50");
    QTest::keyClick(seconde->Grille, Qt::Key_Plus, Qt::NoModifier);
  });
  ASSERT_EQ(Ligne(g, 5, "607000", 50, 0), eeOk);
  EXPECT_EQ(seconde, premiere);
  ASSERT_EQ(Ligne(g, 5, "F001", 0, 150), eeOk);
  // Nothing is stored before the entry is handed over; then each line has its split.
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ANALYTIQUE"), std::vector<std::string>{"0"});
  ASSERT_EQ(g.Valider(false), eeOk);
  const int32_t temporaire = g.GetEcriture().ECR_CODE;
  const int32_t ligne1 = g.LLignes(0).LE_CODE, ligne2 = g.LLignes(1).LE_CODE;
  g.Synchroniser(false, temporaire, false);
  EXPECT_EQ(Lignes(Format("SELECT ANA_N1, ANA_DEB_ORG FROM ANALYTIQUE WHERE LE_CODE = %d ORDER BY ANA_CODE",
                          g.ObtenirLeCodeDistant(temporaire, ligne1))),
            (std::vector<std::string>{"ATE|60", "BUR|40"}));
  EXPECT_EQ(Lignes(Format("SELECT ANA_N1, ANA_DEB_ORG FROM ANALYTIQUE WHERE LE_CODE = %d",
                          g.ObtenirLeCodeDistant(temporaire, ligne2))),
            std::vector<std::string>{"BUR|50"});
  EXPECT_TRUE(Refus.empty());
}

}  // namespace
}  // namespace kel
