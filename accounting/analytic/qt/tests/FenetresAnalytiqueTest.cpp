// The analytic windows offscreen on a real dossier (firm "1", dossier "D1"), driven by their widgets: the
// section search windows (tree and lists), the selection frame's loading, enabling and range checks, the
// automatic distribution window's defaults per account given, its refusals in order, and a run through it;
// the transfer window between sections.
#include <QApplication>
#include <QFocusEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "accounting/analytic/qt/F_RechSectionAna.h"
#include "accounting/analytic/qt/F_TransfertAna.h"
#include "accounting/analytic/qt/F_VentilationAnaAuto.h"
#include "accounting/analytic/qt/FrameSelectionSectionAna.h"
#include "entries/forms/qt/F_SelectionCompte.h"
#include "foundation/log/EGestion.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "ui/KELModal.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

class FenetresAnalytique : public TDossierOuvertTest {
protected:
  FenetresAnalytique() {
    InstallerExecuteurModalQt();
    KelMessageDlg::DefinirDialogue(Reponses);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    Parametre("PAR_NIV_ANA", 1);
    Parametre("PAR_ANA6", true);
    Parametre("PAR_ANA7", true);
    Sql("INSERT INTO CLE_REPARTITION (CR_CODE, CR_LIB, CR_AUTO) VALUES (\"AUTO\", \"Clé\", TRUE)");
    Sql("INSERT INTO LIGNE_REPARTITION (CR_CODE, LR_ORDRE, LR_N1, LR_N2, LR_N3, LR_REPARTITION) VALUES (\"AUTO\", 1, "
        "\"A\", \"\", \"\", 100)");
    for (const auto& [code, categ, cle] : {std::tuple{"607000", "G", ""}, std::tuple{"C001", "C", "AUTO"}})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_ANA, CPT_COL, CR_CODE) VALUES (\"%s\", "
                 "\"Compte\", \"%s\", \"O\", FALSE, \"%s\")",
                 code, categ, cle));
  }
  ~FenetresAnalytique() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
  }
  // Opens the window on an account; Action runs while it is shown.
  void Ouvrir(TFormVentilationAnaAuto& f, const std::string& Compte, std::function<void(TFormVentilationAnaAuto&)> Action) {
    auto vu = std::make_shared<bool>(false);
    test::QuandModal([vu, Action, &f](QWidget* w) {
      ASSERT_EQ(w, &f);
      *vu = true;
      Action(f);
      if (f.isVisible()) f.done(mrCancel);
    });
    f.AfficherFeuille(Compte);
    EXPECT_TRUE(*vu);
  }
  static std::string Texte(const QLineEdit* e) { return e->text().toStdString(); }
  static void Section(const char* N1, const char* N2, const char* N3, const char* Lib) {
    Sql(Format("INSERT INTO SECTION_ANA (SEC_N1, SEC_N2, SEC_N3, SEC_LIB) VALUES (\"%s\", \"%s\", \"%s\", \"%s\")",
               N1, N2, N3, Lib));
  }
  // Runs Action on the modal window of type F once it shows.
  template <typename F>
  static void QuandFenetre(std::function<void(F&)> Action) {
    test::QuandModal([Action](QWidget* w) {
      auto* f = qobject_cast<F*>(w);
      ASSERT_NE(f, nullptr);
      Action(*f);
      if (f->isVisible()) f->done(mrCancel);
    });
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_F(FenetresAnalytique, VentilationDefautsSelonLeCompte) {
  TFormVentilationAnaAuto f;
  // No account, classes 6 and 7 only: the general accounts 6 to 7, the third-party panels hidden.
  Ouvrir(f, "", [](TFormVentilationAnaAuto& f) {
    EXPECT_EQ(f.windowTitle(), "Ventilation analytique automatique");
    EXPECT_TRUE(f.Types[0].Coche->isChecked());
    EXPECT_EQ(Texte(f.Types[0].Debut), "6");
    EXPECT_EQ(Texte(f.Types[0].Fin), "799999999999");
    // The bounds are root edits of their category: a customer's letter does not start a general account.
    f.Types[0].Debut->clear();
    QTest::keyClicks(f.Types[0].Debut, "C6");
    EXPECT_EQ(Texte(f.Types[0].Debut), "6");
    EXPECT_FALSE(f.Types[1].Panel->isVisible());
    EXPECT_TRUE(f.StaticTextCR_CODE->text().isEmpty());
  });
  // A general account stays in both bounds once shown.
  Ouvrir(f, "607000", [](TFormVentilationAnaAuto& f) {
    EXPECT_EQ(Texte(f.Types[0].Debut), "607000");
    EXPECT_EQ(Texte(f.Types[0].Fin), "607000");
  });
  // A customer: only "Clients", both bounds the account, its automatic key preselected.
  Parametre("PAR_ANA12345", true);
  Ouvrir(f, "C001", [](TFormVentilationAnaAuto& f) {
    EXPECT_FALSE(f.Types[0].Coche->isChecked());
    EXPECT_TRUE(f.Types[1].Coche->isChecked());
    EXPECT_FALSE(f.Types[2].Coche->isChecked());
    EXPECT_TRUE(f.Types[1].Panel->isVisible());
    EXPECT_EQ(Texte(f.Types[1].Debut), "C001");
    EXPECT_EQ(Texte(f.Types[1].Fin), "C001");
    EXPECT_EQ(f.StaticTextCR_CODE->text(), "AUTO");
    // List mode: the bounds go, the list shows.
    QTest::mouseClick(f.Types[1].Liste, Qt::LeftButton);
    EXPECT_TRUE(Texte(f.Types[1].Debut).empty());
    EXPECT_TRUE(f.Types[1].Memo->isVisible());
    QTest::mouseClick(f.Types[1].Borne, Qt::LeftButton);
    EXPECT_EQ(Texte(f.Types[1].Debut), "C");
    EXPECT_FALSE(f.Types[1].Memo->isVisible());
  });
}

TEST_F(FenetresAnalytique, VentilationListeDeComptesChoisis) {
  // The multi-selection offers active accounts only.
  Sql("UPDATE COMPTE SET CPT_ACT = \"O\"");
  TFormVentilationAnaAuto f;
  Ouvrir(f, "", [](TFormVentilationAnaAuto& f) {
    auto& t = f.Types[0];
    QTest::mouseClick(t.Liste, Qt::LeftButton);
    // The row of an account in the multi-selection dialog, -1 when it is not there.
    const auto ligne = [](TFormSelectionCompte& s, const QString& Compte) {
      for (int r = 0; r < s.NbLignes(); ++r)
        for (int c = 0; c < s.Grille->columnCount(); ++c)
          if (s.Grille->item(r, c) != nullptr && s.Grille->item(r, c)->text() == Compte) return r;
      return -1;
    };
    // List mode: "..." opens the general accounts' multi-selection; the accounts ticked fill the list.
    test::QuandModal([ligne](QWidget* w) {
      auto* s = qobject_cast<TFormSelectionCompte*>(w);
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->windowTitle(), "Sélection des comptes");
      EXPECT_EQ(ligne(*s, "C001"), -1);
      const int r = ligne(*s, "607000");
      ASSERT_GE(r, 0);
      EXPECT_FALSE(s->Coche(r));
      s->SetCoche(r, true);
      s->BtnOK->click();
    });
    QTest::mouseClick(t.BoutonDebut, Qt::LeftButton);
    EXPECT_EQ(t.Memo->toPlainText(), "607000;");
    EXPECT_TRUE(t.Debut->text().isEmpty());
    // Opened again, the list's accounts come ticked; a cancel keeps the list.
    test::QuandModal([ligne](QWidget* w) {
      auto* s = qobject_cast<TFormSelectionCompte*>(w);
      ASSERT_NE(s, nullptr);
      const int r = ligne(*s, "607000");
      ASSERT_GE(r, 0);
      EXPECT_TRUE(s->Coche(r));
      s->SetCoche(r, false);
      s->BtnAnnuler->click();
    });
    QTest::mouseClick(t.BoutonFin, Qt::LeftButton);
    EXPECT_EQ(t.Memo->toPlainText(), "607000;");
  });
}

TEST_F(FenetresAnalytique, VentilationRefusPuisLancee) {
  Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (1, \"OD\", 2024, 3, \"E\")");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_DEB_ORG, LE_CRE_ORG, LE_TAUX) "
      "VALUES (1, 1, 1, \"607000\", 3, 80, 0, 1)");
  TFormVentilationAnaAuto f;
  Ouvrir(f, "", [](TFormVentilationAnaAuto& f) {
    // No key, and the bounds emptied: the two warnings, the window stays.
    f.Types[0].Fin->clear();
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    f.Types[0].Fin->setText("799999999999");
    test::QuandModal([](QWidget* w) {
      auto* c = qobject_cast<TFormChoixEnreg*>(w);
      ASSERT_NE(c, nullptr);
      EXPECT_EQ(c->windowTitle(), "Sélection d'une clé de répartition automatique");
      c->CliquerOK();
    });
    QTest::mouseClick(f.BitBtnChoix, Qt::LeftButton);
    EXPECT_EQ(f.StaticTextCR_CODE->text(), "AUTO");
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
  });
  EXPECT_EQ(Reponses->Messages, (std::vector<std::string>{"Vous devez indiquer une clé de répartition !",
                                                          "Vous devez indiquer un compte début et un compte fin !"}));
  EXPECT_EQ(Lignes("SELECT LE_CODE, ANA_N1, ANA_DEB_ORG FROM ANALYTIQUE"), std::vector<std::string>{"1|A|80"});
}

TEST_F(FenetresAnalytique, RechercheHierarchique) {
  Parametre("PAR_NIV_ANA", 2);
  Section("A", "", "", "Agence");
  Section("A", "X", "", "Vente");
  Section("A", "X", "T", "Trois");
  Section("AB", "", "", "Autre");
  Section("B", "", "", "Bureau");
  // Two levels: level-3 rows never appear; with Detail a level-1 node is refused.
  QuandFenetre<TFormRechSectionAna>([](TFormRechSectionAna& f) {
    EXPECT_EQ(f.windowTitle(), "Recherche de section analytique");
    EXPECT_FALSE(f.Listes[2]->isVisible());
    ASSERT_EQ(f.Arbre->topLevelItemCount(), 3);
    EXPECT_EQ(f.Arbre->topLevelItem(0)->text(0), "A - Agence");
    ASSERT_EQ(f.Arbre->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(f.Arbre->topLevelItem(0)->child(0)->childCount(), 0);
    // The open dossier's codes per level: level-1 sections only, then those under the level-1 code typed.
    EXPECT_EQ(f.Listes[0]->ListeCode(), (std::vector<std::string>{"A", "AB", "B"}));
    f.Listes[0]->setText("A");
    QFocusEvent entree(QEvent::FocusIn);
    QApplication::sendEvent(f.Listes[1], &entree);
    EXPECT_EQ(f.Listes[1]->ListeCode(), std::vector<std::string>{"X"});
    f.Listes[0]->clear();
    QTest::keyClicks(f.Listes[0], "AB");
    EXPECT_EQ(f.Arbre->currentItem()->text(0), "AB - Autre");
    f.Listes[0]->clear();
    QTest::keyClicks(f.Listes[0], "A");
    EXPECT_EQ(f.Arbre->currentItem()->text(0), "A - Agence");
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    f.Arbre->setCurrentItem(f.Arbre->topLevelItem(0)->child(0));
    EXPECT_EQ(f.Listes[1]->text(), "X");
    // A level-2 node is blue, but white on the highlight colour once selected.
    f.Arbre->expandAll();
    const auto bleus = [&f](QTreeWidgetItem* Noeud) {
      const QImage image = f.Arbre->viewport()->grab().toImage();
      const QRect rect = f.Arbre->visualItemRect(Noeud);
      int n = 0;
      for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
          const QColor c = image.pixelColor(x, y);
          if (c.blue() > 200 && c.red() < 60 && c.green() < 60) ++n;
        }
      return n;
    };
    EXPECT_EQ(bleus(f.Arbre->topLevelItem(0)->child(0)), 0);
    f.Arbre->setCurrentItem(f.Arbre->topLevelItem(1));
    EXPECT_GT(bleus(f.Arbre->topLevelItem(0)->child(0)), 0);
    f.Arbre->setCurrentItem(f.Arbre->topLevelItem(0)->child(0));
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  });
  TRechSectionAna r;
  r.Detail = true;
  EXPECT_TRUE(r.Executer());
  EXPECT_EQ(r.N1 + "/" + r.N2 + "/" + r.N3, "A/X/");
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Vous devez sélectionner le niveau le plus fin !"});
  // OK with no node: cancelled, the codes as given.
  QuandFenetre<TFormRechSectionAna>([](TFormRechSectionAna& f) {
    f.Arbre->setCurrentItem(nullptr);
    f.BitBtnOKClick();
  });
  r.N1 = "B";
  r.N2 = "";
  EXPECT_FALSE(r.Executer());
  EXPECT_EQ(r.N1, "B");
}

TEST_F(FenetresAnalytique, RechercheNonHierarchique) {
  Parametre("PAR_NIV_ANA", 1);
  Parametre("PAR_ANA_LIB_N1", "Agence");
  Parametre("PAR_ANA_NON_HIERARCHIQUE", true);
  Section("A", "", "", "Agence A");
  Section("B", "", "", "Agence B");
  QuandFenetre<TFormRechSectionAnaNonHierarchique>([](TFormRechSectionAnaNonHierarchique& f) {
    EXPECT_TRUE(f.Groupes[0]->isVisible());
    EXPECT_EQ(f.Groupes[0]->height(), 405);
    EXPECT_EQ(f.Groupes[0]->title(), "Agence");
    EXPECT_FALSE(f.Groupes[1]->isVisible());
    ASSERT_EQ(f.Grilles[0]->rowCount(), 2);
    EXPECT_EQ(f.Grilles[0]->currentRow(), 1);  // the code given
    // The level-1 list opens with the window, a code given or not, and again after "Effacer".
    EXPECT_TRUE(f.Listes[0]->ListBox()->isVisible());
    f.Listes[0]->FermerListe();
    QTest::mouseClick(f.BitBtnEffacer, Qt::LeftButton);
    EXPECT_TRUE(f.Listes[0]->text().isEmpty());
    EXPECT_EQ(f.Listes[0]->ListBox()->count(), 2);
    EXPECT_TRUE(f.Listes[0]->ListBox()->isVisible());
    f.Listes[0]->setText("B");
    EXPECT_THROW(f.GrilleNiveau(4), EGestion);
    // Detail and an empty list: refused.
    f.Listes[0]->clear();
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    // A section gone since the window opened: its row is refused, the window stays.
    Sql("DELETE FROM SECTION_ANA WHERE SEC_N1 = \"B\"");
    f.Grilles[0]->setCurrentCell(1, 0);
    try {
      f.GrilleClick(1);
      ADD_FAILURE() << "pas d'erreur";
    } catch (const EGestion& e) {
      EXPECT_STREQ(e.what(), "Compte \"B\" non trouvé !");
    }
    QTest::mouseClick(f.Grilles[0]->viewport(), Qt::LeftButton, {},
                      f.Grilles[0]->visualRect(f.Grilles[0]->model()->index(1, 0)).center());
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.Listes[0]->text().isEmpty());
    f.Grilles[0]->setCurrentCell(0, 0);
    f.GrilleClick(1);
    EXPECT_EQ(f.Listes[0]->text(), "A");
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  });
  TRechSectionAnaNonHierarchique r;
  r.N1 = " B ";
  r.Detail = true;
  EXPECT_TRUE(r.Executer());
  EXPECT_EQ(r.N1, "A");
  EXPECT_EQ(Reponses->Messages,
            (std::vector<std::string>{"Vous devez sélectionner tous les niveaux !", "Compte \"B\" non trouvé !"}));
  // A level without section: one empty row under the header.
  Parametre("PAR_NIV_ANA", 2);
  QuandFenetre<TFormRechSectionAnaNonHierarchique>([](TFormRechSectionAnaNonHierarchique& f) {
    EXPECT_EQ(f.Groupes[1]->height(), 200);
    EXPECT_EQ(f.Grilles[1]->rowCount(), 1);
    EXPECT_EQ(f.Grilles[1]->item(0, 0), nullptr);
  });
  TRechSectionAnaNonHierarchique vide;
  EXPECT_FALSE(vide.Executer());
}

// The grid's row moved by the keys is the level's choice, as a click would make it.
TEST_F(FenetresAnalytique, RechercheNonHierarchiqueAuClavier) {
  Parametre("PAR_ANA_NON_HIERARCHIQUE", true);
  for (const char* code : {"A", "B", "C"}) Section(code, "", "", "Agence");
  QuandFenetre<TFormRechSectionAnaNonHierarchique>([](TFormRechSectionAnaNonHierarchique& f) {
    f.Listes[0]->FermerListe();
    f.activateWindow();
    f.Grilles[0]->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(f.Grilles[0]->hasFocus(), 5000);
    QTest::keyClick(f.Grilles[0], Qt::Key_Down);
    QTest::keyClick(f.Grilles[0], Qt::Key_Down);
    EXPECT_EQ(f.Grilles[0]->currentRow(), 2);
    EXPECT_EQ(f.Listes[0]->text(), "C");
    // A section gone since the window opened: refused as by a click, the list keeps its code.
    Sql("DELETE FROM SECTION_ANA WHERE SEC_N1 = \"B\"");
    QTest::keyClick(f.Grilles[0], Qt::Key_Up);
    EXPECT_EQ(f.Listes[0]->text(), "C");
    QTest::keyClick(f.Grilles[0], Qt::Key_Down);
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  });
  TRechSectionAnaNonHierarchique r;
  EXPECT_TRUE(r.Executer());
  EXPECT_EQ(r.N1, "C");
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Compte \"B\" non trouvé !"});
}

TEST_F(FenetresAnalytique, CadreDeSelection) {
  Parametre("PAR_NIV_ANA", 2);
  Parametre("PAR_ANA_LIB_N1", "Agence");
  Section("A", "", "", "Agence");
  Section("A", "X", "", "Vente");
  Section("B", "X", "", "Vente B");
  QWidget fenetre;
  auto* cadre = new TFrameSelectionSectionAna(&fenetre);
  cadre->SectionsAnalytique = "A/X";
  cadre->Charger();
  EXPECT_EQ(cadre->AnaN1() + "|" + cadre->AnaN2() + "|" + cadre->AnaN3(), "A|X|");
  EXPECT_TRUE(cadre->SectionsAnalytique.empty());
  EXPECT_EQ(cadre->Libelles[0]->text(), "Agence");
  // Each code used at level 2 once, whatever its parent.
  EXPECT_EQ(cadre->Listes[1]->ListeCode(), std::vector<std::string>{"X"});
  EXPECT_TRUE(cadre->Listes[1]->isEnabled());
  EXPECT_FALSE(cadre->Listes[2]->isEnabled());
  cadre->SetActiverGestionAna(false);
  for (QWidget* w : std::initializer_list<QWidget*>{cadre->Listes[0], cadre->Listes[1], cadre->Listes[2],
                                                     cadre->XPBitBtnRecherche, cadre->XPBitBtnEffacer})
    EXPECT_FALSE(w->isEnabled());
  Parametre("PAR_NIV_ANA", 1);
  cadre->SetActiverGestionAna(true);
  EXPECT_TRUE(cadre->Listes[0]->isEnabled());
  EXPECT_TRUE(cadre->XPBitBtnRecherche->isEnabled());
  EXPECT_FALSE(cadre->Listes[1]->isEnabled());

  // A refused range empties its list and stops the checks there.
  cadre->Listes[0]->setText("[C-A]");
  cadre->Listes[1]->setText("[A]");
  EXPECT_FALSE(cadre->ControleSaisies());
  EXPECT_TRUE(cadre->AnaN1().empty());
  EXPECT_EQ(cadre->AnaN2(), "[A]");
  EXPECT_EQ(Reponses->Messages,
            std::vector<std::string>{"Le choix de la section analytique comporte une erreur de saisie"});
  cadre->Listes[0]->setText("[A-C]");
  cadre->Listes[1]->setText("X*");
  EXPECT_TRUE(cadre->ControleSaisies());

  // The search button: the choice of the window comes back into the lists; a cancel keeps them.
  QuandFenetre<TFormRechSectionAna>([](TFormRechSectionAna& f) {
    f.Arbre->setCurrentItem(f.Arbre->topLevelItem(0));
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  });
  QTest::mouseClick(cadre->XPBitBtnRecherche, Qt::LeftButton);
  EXPECT_EQ(cadre->AnaN1(), "A");
  EXPECT_TRUE(cadre->AnaN2().empty());
  cadre->Listes[0]->setText("B");
  QuandFenetre<TFormRechSectionAna>([](TFormRechSectionAna& f) { QTest::mouseClick(f.BitBtnAnnuler, Qt::LeftButton); });
  QTest::mouseClick(cadre->XPBitBtnRecherche, Qt::LeftButton);
  EXPECT_EQ(cadre->AnaN1(), "B");
}

// An entry line's posting moved in a two-level dossier: the destination picked in the search, refused while
// incomplete, a section gone from the dossier since the search opened left out.
TEST_F(FenetresAnalytique, TransfertDUneImputation) {
  Parametre("PAR_NIV_ANA", 2);
  for (const auto& [n1, n2, lib] : {std::tuple{"A", "", "Agence"}, {"A", "X", "Atelier"}, {"A", "Z", "Zone"},
                                    {"B", "", "Bureau"}, {"B", "Y", "Bureau Y"}})
    Section(n1, n2, "", lib);
  Sql("INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1, ANA_N2, ANA_N3, ANA_DEB_PIV, ANA_CRE_PIV) VALUES (1, \"A\", \"X\", "
      "\"\", 60, 0)");
  Sql("INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1, ANA_N2, ANA_N3, ANA_DEB_PIV, ANA_CRE_PIV) VALUES (2, \"A\", \"X\", "
      "\"\", 30, 0)");
  Sql("INSERT INTO SECTION_ANA_REV (SECR_N1, SECR_N2, SECR_N3) VALUES (\"A\", \"X\", \"\")");
  TFormTransfertAna f;
  f.FModeTranfert = mtMouvement;
  f.FCodeEcriture = 1;
  f.FNbNivAna = 2;
  f.FSectionNiv1 = "A", f.FSectionNiv2 = "X";
  f.FLibSectNiv1 = "Agence", f.FLibSectNiv2 = "Service";
  // The search's node under a level-1 code: its codes.
  const auto choisir = [&f](const char* N1, const char* N2, bool Supprimer) {
    QuandFenetre<TFormRechSectionAna>([=](TFormRechSectionAna& r) {
      if (Supprimer) Sql(Format("DELETE FROM SECTION_ANA WHERE SEC_N1 = \"%s\" AND SEC_N2 = \"%s\"", N1, N2));
      for (int i = 0; i < r.Arbre->topLevelItemCount(); ++i) {
        QTreeWidgetItem* racine = r.Arbre->topLevelItem(i);
        if (!racine->text(0).startsWith(N1)) continue;
        r.Arbre->setCurrentItem(racine);
        for (int k = 0; k < racine->childCount(); ++k)
          if (*N2 && racine->child(k)->text(0).startsWith(N2)) r.Arbre->setCurrentItem(racine->child(k));
      }
      QTest::mouseClick(r.BitBtnOK, Qt::LeftButton);
    });
    QTest::mouseClick(f.XPBitBtnChercherSectDest, Qt::LeftButton);
  };
  test::QuandModal([&](QWidget* w) {
    ASSERT_EQ(w, &f);
    EXPECT_EQ(f.windowTitle(), "Transfert d'imputation analytique");
    EXPECT_EQ(f.LabelInformation->text(), "Vous allez transférer le mouvement sélectionné.");
    EXPECT_EQ(f.CodesOrigine[1]->text(), "X");
    EXPECT_EQ(f.LibellesDestination[1]->text(), "Service");
    EXPECT_TRUE(f.EditNiv2Dest->isEnabled());
    EXPECT_FALSE(f.EditNiv3Dest->isEnabled());
    QTest::mouseClick(f.XPBitBtnValider, Qt::LeftButton);
    choisir("B", "Y", true);
    EXPECT_EQ(f.EditNiv1Dest->text(), "");
    choisir("A", "", false);
    EXPECT_EQ(f.EditNiv1Dest->text(), "A");
    QTest::mouseClick(f.XPBitBtnValider, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    choisir("A", "Z", false);
    EXPECT_EQ(f.EditNiv2Dest->text(), "Z");
    QTest::mouseClick(f.XPBitBtnValider, Qt::LeftButton);
  });
  EXPECT_EQ(f.AfficherFeuille(), mrOk);
  EXPECT_EQ(Reponses->Messages, (std::vector<std::string>{"La section Agence doit être renseignée.",
                                                          "La section Service doit être renseignée."}));
  EXPECT_EQ(f.FRetourNiv1 + "/" + f.FRetourNiv2, "A/Z");
  EXPECT_EQ(LignesRequete("SELECT LE_CODE, ANA_N2 FROM ANALYTIQUE ORDER BY LE_CODE"),
            (std::vector<std::string>{"1|Z", "2|X"}));
  EXPECT_TRUE(LignesRequete("SELECT SECR_N1 FROM SECTION_ANA_REV").empty());
  // A whole section: the other caption, and "&Fermer" moves nothing.
  f.FModeTranfert = mtSection;
  f.FNbNivAna = 1;
  test::QuandModal([&](QWidget*) {
    EXPECT_EQ(f.windowTitle(), "Transfert analytique");
    EXPECT_EQ(f.LabelInformation->text(), "Vous allez transférer tous les mouvements présents dans la section.");
    EXPECT_FALSE(f.EditNiv2Dest->isEnabled());
    EXPECT_EQ(f.EditNiv1Dest->text(), "");
    QTest::mouseClick(f.XPBitBtnFermer, Qt::LeftButton);
  });
  EXPECT_EQ(f.AfficherFeuille(), mrCancel);
  EXPECT_EQ(LignesRequete("SELECT LE_CODE, ANA_N2 FROM ANALYTIQUE ORDER BY LE_CODE"),
            (std::vector<std::string>{"1|Z", "2|X"}));
}

}  // namespace
}  // namespace kel
