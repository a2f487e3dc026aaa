// The margin analysis windows offscreen on a small dossier (exercise 2024, two years before): a dossier without
// item opens the new-item window and closes with it, the new item's checks, an item's accounts with totals,
// margin, rate and coefficient, switched off and on by double-click, added, changed and deleted through their
// windows or the grids' context menu, the last item's deletion closing the analysis, and the print choice's checks,
// its work table built under the wait window, and preview read back.
#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "accounting/margins/qt/F_AnalyseMarges.h"
#include "accounting/qt/EditCompte.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/U_QuickRepQt.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/TAttente.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/ori/AppelORI.h"

namespace kel {
namespace {

using V = std::vector<std::string>;

// Runs Action on the first modal window of that name, once it is up (polled for as long as the case
// runs, and as long as test::QuandModalDe waits, whose failure it shares when the window never comes).
void QuandFenetre(const QString& Nom, std::function<void(QWidget*)> Action,
                  const ::testing::TestInfo* Cas = ::testing::UnitTest::GetInstance()->current_test_info(),
                  std::chrono::steady_clock::time_point Fin = std::chrono::steady_clock::now() +
                                                              test::detail::DureeAttenteModale()) {
  QTimer::singleShot(10, [=] {
    if (::testing::UnitTest::GetInstance()->current_test_info() != Cas) return;
    QWidget* w = QApplication::activeModalWidget();
    const bool encore = test::detail::AttenteEnCours(Cas, Fin);
    if (w && w->objectName() == Nom) {
      test::detail::Agir(w, Action);
    } else if (encore) {
      QuandFenetre(Nom, Action, Cas, Fin);
    } else {
      test::detail::EchecAttenteModale(Cas, "QuandFenetre");
    }
  });
}

class FenetresMarges : public TDossierOuvertMagasinTest {
protected:
  FenetresMarges() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Operateur);
    InstallerExecuteurModalQt();
    Parametre("PAR_LONG_CPT", Variant(int32_t(6)));
    Parametre("PAR_REV_DATE", Variant(VarDate{EncodeDate(2024, 12, 31)}));
    Parametre("PAR_DEB_EX1", Variant(VarDate{EncodeDate(2023, 1, 1)}));
    Parametre("PAR_FIN_EX1", Variant(VarDate{EncodeDate(2023, 12, 31)}));
    DataModuleBDDCompta().ResultatAJour = false;
    for (const char* t : {"DELETE FROM COMPTE", "DELETE FROM BALANCE"}) KELBdd::ExecuterSQL("DB_D_COMPTA", t);
    for (const char* t : {"DELETE FROM MARGE_ANALYSE", "DELETE FROM POSTE_ANALYSE"}) KELBdd::ExecuterSQL("DB_D_REVISION", t);
    Compte("706000", "0", "10000");
    Compte("708000", "0", "500");
    Compte("607000", "7500", "0");
  }
  void TearDown() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    TDossierOuvertMagasinTest::TearDown();
  }
  static void Parametre(const std::string& Champ, const Variant& Valeur) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName(Champ).SetValue(Valeur);
    t.Post();
  }
  static std::string L(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }
  static void Compte(const std::string& Code, const char* Deb, const char* Cre) {
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT) VALUES (" + L(Code) +
                                           ", " + L("Lib " + Code) + ", 'G', FALSE, 'N')");
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, BAL_DEB_N, BAL_CRE_N) VALUES (%s, 'G', %s, %s)",
                                              L(Code).c_str(), Deb, Cre));
  }
  static void Poste(const std::string& Code, const std::string& Libelle, const V& Ventes, const V& Couts) {
    TAnalyseMarges::AjouterPoste(Code, Libelle);
    for (const auto& [liste, categ] : {std::pair{&Ventes, "VE"}, {&Couts, "CA"}})
      for (const std::string& c : *liste)
        KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO MARGE_ANALYSE (MARGE_ACT, MARGE_CAT, CPT_CODE, POSTE_CODE) VALUES (TRUE, " +
                                                 L(categ) + ", " + L(c) + ", " + L(Code) + ")");
  }
  static V Lignes(const std::string& Requete) { return LignesRequete(Requete, "DB_D_REVISION"); }
  static std::string Resultats(const TFormAnalyseMarges& F) {
    return F.Totaux[0][0]->text().toStdString() + "|" + F.Totaux[1][0]->text().toStdString() + "|" +
           F.Marges[0]->text().toStdString() + "|" + F.Pourcentages[0]->text().toStdString() + "|" +
           F.Coefficients[0]->text().toStdString();
  }
  std::string Dernier() const { return Operateur->Messages.empty() ? std::string() : Operateur->Messages.back(); }
  std::shared_ptr<test::TOperateurReponses> Operateur = std::make_shared<test::TOperateurReponses>(mrYes);
};

KEL_INSTANCIER_MAGASINS(FenetresMarges);

TEST_P(FenetresMarges, SansPosteLAjoutSOuvreEtSonAbandonFerme) {
  TFormAnalyseMarges f;
  bool ajout = false;
  QuandFenetre("FormAjoutPoste", [&](QWidget* w) {
    ajout = w->windowTitle() == "Ajout d'un poste";
    QTest::mouseClick(f.FormAjoutPoste.BtnAnnuler, Qt::LeftButton);
  });
  EXPECT_EQ(ExecuterModal(f), QDialog::Rejected);
  EXPECT_TRUE(ajout);

  // Created there instead: the analysis shows it.
  std::string titre, code;
  QuandFenetre("FormAjoutPoste", [&](QWidget*) {
    QTest::keyClicks(f.FormAjoutPoste.EditCode, "ve1");
    QTest::keyClicks(f.FormAjoutPoste.EditLibelle, "Ventes");
    QTest::mouseClick(f.FormAjoutPoste.BtnValider, Qt::LeftButton);
    QuandFenetre("FormAnalyseMarges", [&](QWidget* w) {
      titre = w->windowTitle().toStdString(), code = f.EditCode->text().toStdString();
      w->close();
    });
  });
  ExecuterModal(f);
  EXPECT_EQ(titre, "Analyse des marges au 31/12/2024");
  EXPECT_EQ(code, "VE1");
}

TEST_P(FenetresMarges, ControlesDuNouveauPoste) {
  Poste("P1", "Existant", {}, {});
  TFormAjoutPoste& a = *new TFormAjoutPoste;
  std::unique_ptr<TFormAjoutPoste> garde(&a);
  a.show();
  a.Valider();
  EXPECT_EQ(Dernier(), "Le code n'est pas renseigné !");
  QTest::keyClicks(a.EditCode, "p1");
  EXPECT_EQ(a.EditCode->text().toStdString(), "P1");
  a.Valider();
  EXPECT_EQ(Dernier(), "Le libellé n'est pas renseigné !");
  QTest::keyClicks(a.EditLibelle, "Autre");
  // An existing code: No stays on the code, Yes leaves without creating.
  Operateur->Reponses = {mrNo};
  a.Valider();
  EXPECT_EQ(Dernier(), "Le poste existe déjà, voulez-vous vraiment quitter !");
  EXPECT_TRUE(a.isVisible());
  a.Valider();
  EXPECT_EQ(a.result(), QDialog::Rejected);
  EXPECT_TRUE(a.PosteAjouter.empty());
  EXPECT_EQ(Lignes("SELECT POSTE_CODE, POSTE_LIB FROM POSTE_ANALYSE"), V{"P1|Existant"});
  a.show();
  QTest::keyClicks(a.EditCode, "p2345678");
  QTest::keyClicks(a.EditLibelle, "Nouveau");
  a.Valider();
  EXPECT_EQ(a.PosteAjouter, "P23456");
  EXPECT_EQ(Lignes("SELECT POSTE_CODE FROM POSTE_ANALYSE ORDER BY POSTE_CODE"), (V{"P1", "P23456"}));
  // Six accented letters are six characters: the item is made, through the OK button as the user does it.
  a.show();
  for (const QChar c : QString::fromUtf8("étéàçè")) QTest::sendKeyEvent(QTest::Click, a.EditCode, Qt::Key_unknown, QString(c), Qt::NoModifier);
  QTest::keyClicks(a.EditLibelle, "Accents");
  QTest::mouseClick(a.BtnValider, Qt::LeftButton);
  EXPECT_EQ(a.PosteAjouter, "ÉTÉÀÇÈ");
  EXPECT_EQ(Lignes("SELECT POSTE_LIB FROM POSTE_ANALYSE WHERE POSTE_CODE = " + L("ÉTÉÀÇÈ")), V{"Accents"});
}

TEST_P(FenetresMarges, ComptesDUnPoste) {
  Poste("P1", "Marchandises", {"706000"}, {"607000"});
  TFormAnalyseMarges f;
  f.FormShow();
  EXPECT_EQ(f.Grilles[0]->rowCount(), 1);
  EXPECT_EQ(f.Grilles[0]->item(0, 2)->text().toStdString(), "10 000,00");
  EXPECT_EQ(f.Grilles[0]->horizontalHeaderItem(3)->text().toStdString(), "31/12/2023");
  // N-2 has no exercise here: its column has no title.
  EXPECT_TRUE(f.Grilles[0]->horizontalHeaderItem(4)->text().isEmpty());
  EXPECT_EQ(Resultats(f), "10 000,00|7 500,00|2 500,00|25,00|1,3333");

  // Double-click switches the account off, then on again: as before, stored too.
  f.BasculerActif(0, 0);
  EXPECT_EQ(Resultats(f), "|7 500,00|-7 500,00||");
  EXPECT_EQ(Lignes("SELECT MARGE_ACT FROM MARGE_ANALYSE WHERE CPT_CODE = '706000'"), V{"False"});
  emit f.Grilles[0]->cellDoubleClicked(0, 0);
  EXPECT_EQ(Resultats(f), "10 000,00|7 500,00|2 500,00|25,00|1,3333");
  EXPECT_EQ(Lignes("SELECT MARGE_ACT FROM MARGE_ANALYSE WHERE CPT_CODE = '706000'"), V{"True"});

  // A second sales account added through its window; the same one again is refused.
  QuandFenetre("FormMargeAjoutCpt", [&](QWidget* w) {
    EXPECT_EQ(w->windowTitle().toStdString(), "Ajout d'un compte");
    EXPECT_TRUE(f.FormMargeAjoutCpt.RadioVentes->isChecked() && f.FormMargeAjoutCpt.CheckActive->isChecked());
    QTest::keyClicks(f.FormMargeAjoutCpt.EditCompte, "708000");
    EXPECT_EQ(f.FormMargeAjoutCpt.LabelLibelle->text().toStdString(), "Lib 708000");
    QTest::mouseClick(f.FormMargeAjoutCpt.BtnValider, Qt::LeftButton);
  });
  QTest::mouseClick(f.BtnAjoutCpt[0], Qt::LeftButton);
  EXPECT_EQ(Resultats(f), "10 500,00|7 500,00|3 000,00|28,57|1,4000");
  QuandFenetre("FormMargeAjoutCpt", [&](QWidget* w) {
    QTest::keyClicks(f.FormMargeAjoutCpt.EditCompte, "706000");
    QTest::mouseClick(f.FormMargeAjoutCpt.BtnValider, Qt::LeftButton);
    EXPECT_TRUE(w->isVisible());
    QTest::mouseClick(f.FormMargeAjoutCpt.BtnAnnuler, Qt::LeftButton);
  });
  QTest::mouseClick(f.BtnAjoutCpt[0], Qt::LeftButton);
  EXPECT_EQ(Dernier(), "Ce compte existe déjà !");
  EXPECT_EQ(f.Grilles[0]->rowCount(), 2);

  // A change of the activation alone keeps its account and passes.
  QuandFenetre("FormMargeAjoutCpt", [&](QWidget* w) {
    EXPECT_EQ(w->windowTitle().toStdString(), "Modification d'un compte");
    EXPECT_EQ(f.FormMargeAjoutCpt.EditCompte->text().toStdString(), "708000");
    QTest::mouseClick(f.FormMargeAjoutCpt.CheckActive, Qt::LeftButton);
    QTest::mouseClick(f.FormMargeAjoutCpt.BtnValider, Qt::LeftButton);
  });
  f.Grilles[0]->setCurrentCell(1, 0);
  QTest::mouseClick(f.BtnModifCpt[0], Qt::LeftButton);
  EXPECT_EQ(Resultats(f), "10 000,00|7 500,00|2 500,00|25,00|1,3333");
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM MARGE_ANALYSE WHERE CPT_CODE = '708000' AND MARGE_ACT = FALSE"), V{"1"});

  // The cost account deleted after its question; then the empty grid has nothing to delete.
  f.Grilles[1]->setCurrentCell(0, 0);
  f.SupprimerCompte(1, 0);
  EXPECT_EQ(Dernier(), "Etes-vous sûr de vouloir supprimer le compte :  \"607000\" de Coût d'achat / Production ?");
  EXPECT_EQ(f.Grilles[1]->rowCount(), 0);
  EXPECT_FALSE(f.BtnSuppCpt[1]->isEnabled());
  f.SupprimerCompte(1, -1);
  EXPECT_EQ(Dernier(), "Il n'y a aucune ligne à supprimer !");
  EXPECT_EQ(Lignes("SELECT CPT_CODE FROM MARGE_ANALYSE ORDER BY CPT_CODE"), (V{"706000", "708000"}));
}

// Each grid's context menu does what its buttons do; on an empty grid only "Ajouter Compte" is offered.
TEST_P(FenetresMarges, MenuContextuelDesComptes) {
  Poste("P1", "Marchandises", {"706000"}, {});
  TFormAnalyseMarges f;
  f.FormShow();
  V textes;
  for (QAction* a : f.Grilles[0]->actions()) textes.push_back(a->text().toStdString());
  EXPECT_EQ(textes, (V{"Ajouter Compte", "Modifier Compte", "Supprimer Compte", "Activer / Désactiver"}));
  EXPECT_EQ(f.Grilles[1]->contextMenuPolicy(), Qt::ActionsContextMenu);
  for (size_t m = 0; m < 4; ++m) {
    EXPECT_TRUE(f.MenuComptes[0][m]->isEnabled()) << m;
    EXPECT_EQ(f.MenuComptes[1][m]->isEnabled(), m == 0) << m;
  }
  // "Ajouter Compte" of the costs opens the account window on that category; "Modifier Compte" on the row's account.
  V vus;
  QuandFenetre("FormMargeAjoutCpt", [&](QWidget* w) {
    vus.push_back(w->windowTitle().toStdString() + (f.FormMargeAjoutCpt.RadioCouts->isChecked() ? " CA" : " VE"));
    QTest::mouseClick(f.FormMargeAjoutCpt.BtnAnnuler, Qt::LeftButton);
  });
  f.MenuComptes[1][0]->trigger();
  QuandFenetre("FormMargeAjoutCpt", [&](QWidget* w) {
    vus.push_back(w->windowTitle().toStdString() + " " + f.FormMargeAjoutCpt.EditCompte->text().toStdString());
    QTest::mouseClick(f.FormMargeAjoutCpt.BtnAnnuler, Qt::LeftButton);
  });
  f.MenuComptes[0][1]->trigger();
  EXPECT_EQ(vus, (V{"Ajout d'un compte CA", "Modification d'un compte 706000"}));
  // "Activer / Désactiver" switches the current row off, stored; "Supprimer Compte" asks, then deletes it.
  f.MenuComptes[0][3]->trigger();
  EXPECT_EQ(Lignes("SELECT MARGE_ACT FROM MARGE_ANALYSE WHERE CPT_CODE = '706000'"), V{"False"});
  EXPECT_EQ(Resultats(f), "||||");
  f.MenuComptes[0][2]->trigger();
  EXPECT_EQ(Dernier(), "Etes-vous sûr de vouloir supprimer le compte :  \"706000\" de Ventes / Production ?");
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM MARGE_ANALYSE"), V{"0"});
  EXPECT_FALSE(f.MenuComptes[0][3]->isEnabled());
}

// "&Chercher" shows the chosen item; the account window's "..." offers the class 6 and 7 accounts with the items
// already using each, opens on the category's class, and the choice fills the account and its label.
TEST_P(FenetresMarges, RechercheDuPosteEtChoixDuCompte) {
  Compte("512000", "100", "0");
  Poste("A1", "Premier", {"706000"}, {});
  Poste("B1", "Second", {"706000"}, {"607000"});
  TFormAnalyseMarges f;
  f.FormShow();
  std::string titre;
  V codes;
  QuandFenetre("FormChoixEnreg", [&](QWidget* w) {
    auto* c = qobject_cast<TFormChoixEnreg*>(w);
    titre = c->windowTitle().toStdString();
    TMemTable& t = *c->DataSetGrille();
    for (t.First(); !t.Eof(); t.Next()) codes.push_back(t.FieldByName("POSTE_CODE").AsString());
    t.Last();
    c->CliquerOK();
  });
  QTest::mouseClick(f.BtnChercher, Qt::LeftButton);
  EXPECT_EQ(titre, "Sélection");
  EXPECT_EQ(codes, (V{"A1", "B1"}));
  EXPECT_EQ(f.PosteAffiche(), "B1");
  EXPECT_EQ(f.EditLibelle->text().toStdString(), "Second");
  EXPECT_EQ(f.Totaux[1][0]->text().toStdString(), "7 500,00");

  V liste;
  std::string courant, compte, libelle;
  QuandFenetre("FormMargeAjoutCpt", [&](QWidget*) {
    TMemTable& l = f.FormMargeAjoutCpt.ListeComptes;
    for (l.First(); !l.Eof(); l.Next())
      liste.push_back(l.FieldByName("CPT_CODE").AsString() + ":" + l.FieldByName("CPT_EXISTE").AsString());
    QuandFenetre("FormChoixEnreg", [&](QWidget* w) {
      auto* c = qobject_cast<TFormChoixEnreg*>(w);
      courant = c->Source->DataSet()->FieldByName("CPT_CODE").AsString();
      c->DataSetGrille()->Last();
      c->CliquerOK();
      QTimer::singleShot(0, [&] {
        compte = f.FormMargeAjoutCpt.EditCompte->text().toStdString();
        libelle = f.FormMargeAjoutCpt.LabelLibelle->text().toStdString();
        QTest::mouseClick(f.FormMargeAjoutCpt.BtnAnnuler, Qt::LeftButton);
      });
    });
    QTest::mouseClick(f.FormMargeAjoutCpt.BtnChoixCompte, Qt::LeftButton);
  });
  QTest::mouseClick(f.BtnAjoutCpt[1], Qt::LeftButton);
  EXPECT_EQ(liste, (V{"607000:Poste B1", "706000:Poste A1, Poste B1", "708000:"}));
  EXPECT_EQ(courant, "607000");
  EXPECT_EQ(compte, "708000");
  EXPECT_EQ(libelle, "Lib 708000");
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM MARGE_ANALYSE"), V{"3"});
}

TEST_P(FenetresMarges, NavigationLibelleEtSuppression) {
  Poste("A1", "Premier", {"706000"}, {});
  Poste("B1", "Second", {}, {"607000"});
  TFormAnalyseMarges f;
  f.FormShow();
  EXPECT_EQ(f.PosteAffiche(), "A1");
  f.EditLibelle->setText("Renommé");
  QTest::mouseClick(f.BtnSuivant, Qt::LeftButton);
  EXPECT_EQ(f.PosteAffiche(), "B1");
  EXPECT_EQ(f.Totaux[1][0]->text().toStdString(), "7 500,00");
  EXPECT_EQ(Lignes("SELECT POSTE_LIB FROM POSTE_ANALYSE ORDER BY POSTE_CODE"), (V{"Renommé", "Second"}));
  // The detail print's choice opens on the item shown.
  std::string choix;
  QuandFenetre("FormChoixEdMarge", [&](QWidget* w) {
    choix = w->windowTitle().toStdString() + "|" + f.FormChoixEdMarge.EditDeb->text().toStdString() + "|" +
            f.FormChoixEdMarge.EditFin->text().toStdString() + "|" + (f.FormChoixEdMarge.Detail() ? "detail" : "poste");
    w->close();
  });
  QTest::mouseClick(f.BtnEdDetail, Qt::LeftButton);
  EXPECT_EQ(choix, "Choix édition du détail par poste|B1|B1|detail");
  // Deleting an item takes its accounts; the last one closes the window.
  f.SupprimerPoste();
  EXPECT_EQ(Dernier(), "Etes-vous sûr ?");
  EXPECT_EQ(f.PosteAffiche(), "A1");
  EXPECT_EQ(Lignes("SELECT CPT_CODE FROM MARGE_ANALYSE"), V{"706000"});
  f.show();
  f.SupprimerPoste();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.result(), QDialog::Rejected);
  EXPECT_TRUE(Lignes("SELECT POSTE_CODE FROM POSTE_ANALYSE").empty());
}

TEST_P(FenetresMarges, ChoixDEditionEtApercu) {
  Poste("A1", "Ventes", {"706000"}, {"607000"});
  Poste("B1", "Vide", {}, {});
  TFormChoixEdMarge& c = *new TFormChoixEdMarge;
  std::unique_ptr<TFormChoixEdMarge> garde(&c);
  c.CodeDeb = "B1", c.CodeFin = "A1";
  c.SetDetail(false);
  c.show();
  EXPECT_FALSE(c.Lancer(false));
  EXPECT_EQ(Dernier(), "Le poste début est supérieur au poste fin !");
  c.EditDeb->setText("B1"), c.EditFin->setText("B1");
  {
    // The balances, then the work table, each under its wait window (none for a refused range).
    V attentes;
    TAttente::DefinirFabrique(test::NoterTextesAttente(attentes));
    struct TFin {
      ~TFin() { TAttente::DefinirFabrique(nullptr); }
    } fin;
    EXPECT_FALSE(c.Lancer(false));
    EXPECT_EQ(attentes, (V{"Patientez / Calcul de la balance en fonction des périodes...", "Patientez / Traitement en cours..."}));
  }
  EXPECT_EQ(Dernier(), "Aucun état à éditer !");
  EXPECT_FALSE(c.isVisible());
  // Every item: both bounds from the first and last codes; the preview of the print by item.
  c.show();
  QTest::mouseClick(c.CheckTous, Qt::LeftButton);
  EXPECT_EQ(c.EditDeb->text().toStdString() + "-" + c.EditFin->text().toStdString(), "A1-B1");
  EXPECT_FALSE(c.EditDeb->isEnabled());
  std::string texte;
  QuandFenetre("FormPrevisuGen", [&](QWidget* w) {
    if (auto* p = dynamic_cast<TFormPrevisuGen*>(w)) {
      const std::string pdf = Chemin("marges.pdf");
      ExporterQuickRepPDF(*p->ListeQuickReports().front(), pdf);
      texte = test::TextePDF(pdf);
    }
    w->close();
  });
  EXPECT_TRUE(c.Lancer(false));
  EXPECT_NE(texte.find("Edition des marges par poste"), std::string::npos) << texte;
  EXPECT_NE(texte.find("A1"), std::string::npos);
  EXPECT_EQ(texte.find("Vide"), std::string::npos);
  EXPECT_NE(texte.find("2 500,00"), std::string::npos);
}

// The print choice's "..." beside "Début" and "Fin" offer the items, the chosen code going into its bound.
TEST_P(FenetresMarges, ChoixDesBornesDEdition) {
  Poste("A1", "Ventes", {"706000"}, {});
  Poste("B1", "Services", {"708000"}, {});
  TFormChoixEdMarge c;
  c.CodeDeb = c.CodeFin = "A1";
  c.SetDetail(false);
  c.show();
  for (const auto& [nom, edit] : {std::pair{"BtnChoixDeb", c.EditDeb}, {"BtnChoixFin", c.EditFin}}) {
    auto* bouton = c.findChild<QPushButton*>(nom);
    ASSERT_NE(bouton, nullptr) << nom;
    EXPECT_EQ(bouton->text().toStdString(), "...");
    V codes;
    std::string courant;
    QuandFenetre("FormChoixEnreg", [&](QWidget* w) {
      auto* choix = qobject_cast<TFormChoixEnreg*>(w);
      courant = choix->Source->DataSet()->FieldByName("POSTE_CODE").AsString();
      TMemTable& t = *choix->DataSetGrille();
      for (t.First(); !t.Eof(); t.Next()) codes.push_back(t.FieldByName("POSTE_CODE").AsString());
      t.Last();
      choix->CliquerOK();
    });
    QTest::mouseClick(bouton, Qt::LeftButton);
    EXPECT_EQ(codes, (V{"A1", "B1"})) << nom;
    EXPECT_EQ(courant, "A1") << nom;
    EXPECT_EQ(edit->text().toStdString(), "B1") << nom;
  }
}

// The account of an item is typed in the chart's account edit: under the dossier's automatic search the code
// typed is completed from the chart and the drop-down offers the accounts matching it.
TEST_P(FenetresMarges, ListeDeroulanteDuCompte) {
  // The automatic search is a setting of the dossier's first settings table.
  if (LignesRequete("SELECT COUNT(*) FROM PARAMETRE", "DB_D_COMPTA") == V{"0"})
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO PARAMETRE (PAR_RECH_CPT) VALUES (TRUE)");
  else
    KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE PARAMETRE SET PAR_RECH_CPT = TRUE");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  Poste("A1", "Ventes", {"706000"}, {});
  TFormAnalyseMarges f;
  f.FormShow();
  std::vector<std::string> proposes;
  std::string premier;
  bool liste = false;
  QuandFenetre("FormMargeAjoutCpt", [&](QWidget* w) {
    auto* edit = qobject_cast<TEditCompte*>(f.FormMargeAjoutCpt.EditCompte);
    if (edit != nullptr) {
      w->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(w));
      edit->setFocus();
      QTest::keyClicks(edit, "70");
      if (edit->TimerRecherche()->isActive()) edit->TimerRechercheTimer();
      premier = edit->text().toStdString();
      liste = edit->ListeVisible();
      for (int r = 0; edit->Liste() != nullptr && r < edit->Liste()->rowCount(); ++r)
        proposes.push_back(edit->Liste()->item(r, 0)->text().toStdString());
    }
    QTest::mouseClick(f.FormMargeAjoutCpt.BtnAnnuler, Qt::LeftButton);
  });
  QTest::mouseClick(f.BtnAjoutCpt[0], Qt::LeftButton);
  EXPECT_EQ(premier, "706000");
  EXPECT_TRUE(liste);
  EXPECT_EQ(proposes, (V{"706000", "708000"}));
}

// "St&ock..." opens the stocks assistant of the assistants the program installed, and nothing before any is.
TEST_P(FenetresMarges, StockOuvreLAssistantDesStocks) {
  Poste("A1", "Ventes", {"706000"}, {});
  struct TAssistants : TAppelORI {
    std::vector<TCodeORI> Ouverts;
    void LancerAssistant(TCodeORI Code) override { Ouverts.push_back(Code); }
  };
  TFormAnalyseMarges f;
  f.FormShow();
  EXPECT_EQ(f.BtnStock->text().toStdString(), "St&ock...");
  QTest::mouseClick(f.BtnStock, Qt::LeftButton);
  auto assistants = std::make_shared<TAssistants>();
  DefinirAppelORI(assistants);
  QTest::mouseClick(f.BtnStock, Qt::LeftButton);
  DefinirAppelORI(nullptr);
  EXPECT_EQ(assistants->Ouverts, std::vector<TCodeORI>{coStocks});
}

}  // namespace
}  // namespace kel
