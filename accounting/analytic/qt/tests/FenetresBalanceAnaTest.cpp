// The analytic trial balance's selection window offscreen on a real dossier (firm "1", dossier "D1", exercise
// 2024), driven by its widgets: the opening state and the account groups, the month-end archive question
// answered Yes or No, the 36-month limit of "&Aperçu" that the print does not apply, and the preview and print
// refused when the work table has nothing to show. The prints are doubles that record what they were given.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <tuple>
#include <vector>

#include "accounting/analytic/qt/F_BalanceAna.h"
#include "accounting/analytic/qt/FrameSelectionSectionAna.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/U_QuickRepQt.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/KELShell.h"
#include "ui/KELModal.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

class FenetresBalanceAna : public TDossierOuvertTest {
protected:
  FenetresBalanceAna() {
    InstallerExecuteurModalQt();
    KelMessageDlg::DefinirDialogue(Reponses);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    Parametre("PAR_NIV_ANA", 1);
    Parametre("PAR_ANA6", true);
    Parametre("PAR_ANA7", true);
    for (const auto& [s, lib] : {std::pair{"A", "Agence"}, {"B", "Bureau"}})
      Sql(Format("INSERT INTO SECTION_ANA (SEC_N1, SEC_N2, SEC_N3, SEC_LIB) VALUES (\"%s\", \"\", \"\", \"%s\")", s, lib));
    for (const auto& [c, lib] : {std::pair{"601000", "Achats"}, {"706000", "Ventes"}})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ANA, CPT_COL) VALUES (\"%s\", \"%s\", \"O\", FALSE)", c, lib));
    Ligne(1, "601000", 2, 100, 0);
    Ligne(2, "706000", 1, 0, 40);
    Ana(1, "A", 60, 0);
    Ana(1, "B", 40, 0);
    Ana(2, "A", 0, 40);
    Sql("INSERT INTO ARCHIVAGE_ANALYTIQUE (ARC_ANA_CODE, ARC_ANA_ANNEE, ARC_ANA_MOIS, ANA_N1, ANA_N2, ANA_N3, CPT_CODE, "
        "ARC_ANA_DEB, ARC_ANA_CRE) VALUES ('1', 2024, 6, 'A', '', '', '601000', 555, 0)");
  }
  ~FenetresBalanceAna() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) w->close();
  }
  static void Ligne(int Code, const char* Compte, int Mois, double D, double C) {
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (%d, \"OD\", 2024, %d, "
               "\"E\")",
               Code, Mois));
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_LIB, LE_DEB_ORG, "
               "LE_CRE_ORG, LE_DEB_PIV, LE_CRE_PIV, LE_TAUX) VALUES (%d, %d, 1, \"%s\", 5, \"Ligne\", %g, %g, %g, %g, 1)",
               Code, Code, Compte, D, C, D, C));
  }
  static void Ana(int LeCode, const char* N1, double D, double C) {
    Sql(Format("INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1, ANA_N2, ANA_N3, ANA_DEB_ORG, ANA_CRE_ORG, ANA_DEB_PIV, "
               "ANA_CRE_PIV) VALUES (%d, \"%s\", \"\", \"\", %g, %g, %g, %g)",
               LeCode, N1, D, C, D, C));
  }
  void Ouvrir(TFormBalanceAna& f, std::function<void(TFormBalanceAna&)> Action) {
    f.Editions.Previsualiser = [this](bool ParSection) { Apercus.push_back(ParSection); };
    f.Editions.Rapport = [this](bool ParSection) { return Imprimes.push_back(ParSection), &Rapport; };
    test::QuandModal([Action, &f](QWidget* w) {
      ASSERT_EQ(w, &f);
      Action(f);
      if (f.isVisible()) f.done(mrCancel);
    });
    f.AfficherFeuille(0, 0);
  }
  static void Cliquer(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }
  static std::vector<std::string> Table() {
    return LignesRequete("SELECT CPT_CODE, N1, DEBIT, CREDIT, SOLDE_NM1 FROM TMP_BAL_ANA ORDER BY CPT_CODE, N1",
                         "DB_TEMP");
  }
  bool Imprimer(TFormBalanceAna& f) {
    bool imprimer = true;
    f.BoutonImprimer->AvantImpression(*f.BoutonImprimer, imprimer);
    EXPECT_EQ(imprimer, f.BoutonImprimer->QuickReport == &Rapport);
    return imprimer;
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
  std::vector<bool> Apercus, Imprimes;
  TQuickRep Rapport;
};

TEST_F(FenetresBalanceAna, OuvertureEtGroupesDeComptes) {
  TFormBalanceAna f;
  Ouvrir(f, [](TFormBalanceAna& f) {
    EXPECT_EQ(f.windowTitle(), "Balance analytique");
    EXPECT_EQ(f.MaskEditPerDeb->text(), "01/01/2024");
    EXPECT_EQ(f.MaskEditPerFin->text(), "31/12/2024");
    EXPECT_EQ(f.CheckBoxExerciceEntier->text(), "Arrêter les années antérieures au 31/12");
    EXPECT_TRUE(f.CheckBoxEdSection->isChecked());
    // Classes 6 and 7 alone under analytic accounting: no customer or supplier range, their boxes off.
    for (size_t i = 0; i < 2; ++i) {
      EXPECT_FALSE(f.Groupes[i].Coche->isEnabled());
      EXPECT_FALSE(f.Groupes[i].Coche->isChecked());
      EXPECT_FALSE(f.Groupes[i].BoutonDebut->isEnabled());
    }
    auto& g = f.Groupes[2];
    ASSERT_TRUE(g.Coche->isChecked());
    EXPECT_EQ(g.Debut->text(), "6");
    EXPECT_EQ(g.Fin->text(), "799999999999");
    // The last box unticked: nothing to print, the bounds emptied; ticked again, the range back.
    Cliquer(g.Coche);
    EXPECT_FALSE(f.BitBtnPrevisualiser->isEnabled());
    EXPECT_FALSE(f.BoutonImprimer->isEnabled());
    EXPECT_FALSE(g.Debut->isEnabled());
    EXPECT_EQ(g.Debut->text(), "");
    Cliquer(g.Coche);
    EXPECT_TRUE(f.BitBtnPrevisualiser->isEnabled());
    EXPECT_EQ(g.Fin->text(), "799999999999");
    // A general root refuses a customer or supplier letter typed first.
    g.Debut->clear();
    QTest::keyClicks(g.Debut, "c6");
    EXPECT_EQ(g.Debut->text(), "6");
    // A digit typed in front of a root is inserted there, the root's first character kept.
    g.Debut->setText("601000");
    g.Debut->setCursorPosition(0);
    QTest::keyClicks(g.Debut, "7");
    EXPECT_EQ(g.Debut->text(), "7601000");
    // A selection from the start is replaced by what is typed.
    g.Debut->setSelection(0, 3);
    QTest::keyClicks(g.Debut, "6");
    EXPECT_EQ(g.Debut->text(), "61000");
    g.Debut->setText("6");
    // "Liste" hides the bounds and shows the list, the "to" button staying.
    Cliquer(g.Liste);
    EXPECT_FALSE(g.Debut->isVisible());
    EXPECT_FALSE(g.BoutonDebut->isVisible());
    EXPECT_TRUE(g.BoutonFin->isVisible());
    EXPECT_TRUE(g.Memo->isVisible());
    EXPECT_EQ(g.Debut->text(), "6");
  });
}

TEST_F(FenetresBalanceAna, ArchiveDemandeeEtLimiteDeLApercu) {
  TFormBalanceAna f;
  Ouvrir(f, [this](TFormBalanceAna& f) {
    // Mid-exercise with an archive of the end month: asked; No reads the lines, Yes takes the archive.
    f.MaskEditPerFin->setText("30/06/2024");
    Reponses->Reponses = {mrNo};
    Cliquer(f.BitBtnPrevisualiser);
    const std::string question = "Un archivage a été trouvé pour la période du 01/01/2024 au 30/06/2024. Désirez-vous "
                                 "utiliser cet archivage ?";
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{question});
    EXPECT_EQ(Table(), (std::vector<std::string>{"601000|A|60|0|", "601000|B|40|0|", "706000|A|0|40|"}));
    Reponses->Reponses = {mrYes};
    Cliquer(f.CheckBoxEdSection);
    Cliquer(f.BitBtnPrevisualiser);
    EXPECT_EQ(Table(), std::vector<std::string>{"601000|A|555|0|"});
    EXPECT_EQ(Apercus, (std::vector<bool>{true, false}));
    // Exactly 36 months after the exercise start is let through; a day later only the print takes it.
    Reponses->Messages.clear();
    f.MaskEditPerFin->setText("01/01/2027");
    Cliquer(f.BitBtnPrevisualiser);
    EXPECT_EQ(Apercus.size(), 3u);
    f.MaskEditPerFin->setText("02/01/2027");
    Cliquer(f.BitBtnPrevisualiser);
    EXPECT_EQ(Apercus.size(), 3u);
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"La date de fin ne peut pas excéder N+3 !"});
    EXPECT_TRUE(Imprimer(f));
    EXPECT_EQ(Imprimes, std::vector<bool>{false});
  });
}

TEST_F(FenetresBalanceAna, RienAMontrerOuAImprimer) {
  TFormBalanceAna f;
  Ouvrir(f, [this](TFormBalanceAna& f) {
    // A period of N+1 compares with the whole of 2024 even with the box ticked: only N-1 balances, which the
    // preview does not show and the print does.
    Cliquer(f.CheckBoxExerciceEntier);
    f.MaskEditPerDeb->setText("01/01/2025");
    f.MaskEditPerFin->setText("31/03/2025");
    Cliquer(f.BitBtnPrevisualiser);
    EXPECT_EQ(Table(), (std::vector<std::string>{"601000|A|||60", "601000|B|||40", "706000|A|||-40"}));
    EXPECT_TRUE(Apercus.empty());
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Aucune donnée à éditer !"});
    EXPECT_TRUE(Imprimer(f));
    // "Liste" with an empty list matches no account: the print refuses the empty table.
    Reponses->Messages.clear();
    Cliquer(f.Groupes[2].Liste);
    EXPECT_FALSE(Imprimer(f));
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Aucune donnée à éditer !"});
    // A section choice the frame refuses prints nothing either.
    Cliquer(f.Groupes[2].Borne);
    f.FrameSelectionSectionAna->Listes[0]->setText("[C-A]");
    EXPECT_FALSE(Imprimer(f));
    EXPECT_EQ(Imprimes.size(), 1u);
  });
}

class ShellBalanceAna : public IShell {
public:
  void Ouvrir(const std::string& Document) override { Ouverts.push_back(Document); }
  std::vector<std::string> Ouverts;
};

// The window's own prints, read back from their PDF and their spreadsheet file.
class EditionsBalanceAna : public FenetresBalanceAna {
protected:
  EditionsBalanceAna() {
    Ecrire("config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"" + Chemin("Bureau") + "\"\n");
    KELShell::Definir(Shell);
  }
  ~EditionsBalanceAna() override { KELShell::Definir(nullptr); }
  std::string Texte(TQuickRep& R) {
    const std::string pdf = Chemin("ba.pdf");
    ExporterQuickRepPDF(R, pdf);
    std::string tout;
    for (const std::string& p : test::PagesMotsPDF(pdf)) tout += p;
    return tout;
  }
  // The visible preview's export button clicked, every window but the selection closed.
  static void ExporterEtFermer(QWidget* Selection) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* previsu = dynamic_cast<TFormPrevisuGen*>(w); previsu != nullptr && previsu->isVisible()) {
        EXPECT_EQ(previsu->BoutonUtilisateur(1)->toolTip(), "Export au format CSV");
        QTest::mouseClick(previsu->BoutonUtilisateur(1), Qt::LeftButton);
      }
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w != Selection) w->close();
  }
  std::string Fichier(const std::string& Titre) {
    const std::string nom = Chemin("Bureau") + "/" + RepertoireDossierEnCours() + " " + Titre + ".csv";
    std::ifstream lu(nom, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(lu)), {});
  }
  std::shared_ptr<ShellBalanceAna> Shell = std::make_shared<ShellBalanceAna>();
};

TEST_F(EditionsBalanceAna, ParSectionEtParCompte) {
  Sql("INSERT INTO SECTION_ANA_REV (SECR_N1, SECR_N2, SECR_N3) VALUES (\"B\", \"\", \"\")");
  TFormBalanceAna f;
  std::string parSection, parCompte;
  test::QuandModal([&](QWidget* w) {
    ASSERT_EQ(w, &f);
    Cliquer(f.BitBtnPrevisualiser);
    parSection = Texte(f.Edition(true).Rapport());
    ExporterEtFermer(&f);
    Cliquer(f.CheckBoxEdSection);
    Cliquer(f.BitBtnPrevisualiser);
    parCompte = Texte(f.Edition(false).Rapport());
    ExporterEtFermer(&f);
    // The print button takes the report of the order ticked.
    bool imprimer = false;
    f.BoutonImprimer->AvantImpression(*f.BoutonImprimer, imprimer);
    EXPECT_TRUE(imprimer);
    EXPECT_EQ(f.BoutonImprimer->QuickReport, &f.Edition(false).Rapport());
    f.done(mrCancel);
  });
  f.AfficherFeuille(0, 0);
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
  // By section: the revised section marked, zero left blank, no account total for a single line, no level
  // total in a one-level dossier.
  EXPECT_NE(parSection.find("Balance analytique par section\nDu 01/01/2024 au 31/12/2024"), std::string::npos)
      << parSection;
  EXPECT_NE(parSection.find("Compte Libellé Débit Crédit Solde Solde N-1\n"
                            "Section analytique A - (Agence)\n601000 Achats 60,00 60,00\n706000 Ventes 40,00 -40,00\n"
                            "Total A - (Agence) 60,00 40,00 20,00\nSection analytique B - (Bureau) Rev.\n"
                            "601000 Achats 40,00 40,00\nTotal B - (Bureau) 40,00 40,00\n"
                            "Total cumulé 100,00 40,00 60,00\n"),
            std::string::npos)
      << parSection;
  EXPECT_EQ(parSection.find("Total section"), std::string::npos);
  EXPECT_EQ(parSection.find("Total 601000"), std::string::npos);
  EXPECT_NE(parSection.find("Toutes sections"), std::string::npos);
  // By account: the account's sections, its sub-total, the class totals.
  EXPECT_NE(parCompte.find("Section Libellé Débit Crédit Solde Solde N-1\nCompte n° 601000 Achats\n"
                           "A - (Agence) 60,00 60,00\nB - (Bureau) 40,00 40,00\nSous-total 601000 100,00 100,00\n"
                           "Total classe 6 100,00 100,00\nCompte n° 706000 Ventes\nA - (Agence) 40,00 -40,00\n"
                           "Sous-total 706000 40,00 -40,00\nTotal classe 7 40,00 -40,00\n"
                           "Total cumulé 100,00 40,00 60,00\n"),
            std::string::npos)
      << parCompte;
  const std::string fichierSection = Chemin("Bureau") + "/" + RepertoireDossierEnCours() + " Balance analytique par section.csv";
  const std::string fichierCompte = Chemin("Bureau") + "/" + RepertoireDossierEnCours() + " Balance analytique.csv";
  EXPECT_EQ(Shell->Ouverts, (std::vector<std::string>{fichierSection, fichierCompte}));
  // The three section totals even in a one-level dossier; totals in their shortest form, no N-1 in totals.
  EXPECT_EQ(Fichier("Balance analytique par section"),
            "Balance analytique par section;Du 01/01/2024 au 31/12/2024;Toutes sections\r\n"
            "Compte;Libell\xE9;D\xE9" "bit;Cr\xE9" "dit;Solde;Solde N-1\r\n"
            "Section Analytique;A - (Agence)\r\n601000;Achats;60,00;0,00;60,00;0,00\r\n"
            "706000;Ventes;0,00;40,00;-40,00;0,00\r\nTotal;A// - ();60;40;20\r\nTotal Section;A/ - ();60;40;20\r\n"
            "Total Section;A - (Agence);60;40;20\r\nSection Analytique;B - (Bureau)\r\n"
            "601000;Achats;40,00;0,00;40,00;0,00\r\nTotal;B// - ();40;0;40\r\nTotal Section;B/ - ();40;0;40\r\n"
            "Total Section;B - (Bureau);40;0;40\r\nTotal Cumul\xE9;;100;40;60\r\n");
  EXPECT_EQ(Fichier("Balance analytique"),
            "Balance analytique;Du 01/01/2024 au 31/12/2024;Toutes sections\r\n"
            "N\xB0" "Compte;Libell\xE9;D\xE9" "bit;Cr\xE9" "dit;Solde\r\n"
            "N\xB0 Compte 601000;Achats\r\nA - (Agence);;60,00;0,00;60,00\r\nB - (Bureau);;40,00;0,00;40,00\r\n"
            "Sous-total pour le compte n\xB0" "601000;;100;0;100\r\nTotal Classe6;;100;0;100\r\n"
            "N\xB0 Compte 706000;Ventes\r\nA - (Agence);;0,00;40,00;-40,00\r\n"
            "Sous-total pour le compte n\xB0" "706000;;0;40;-40\r\nTotal Classe7;;0;40;-40\r\n"
            "Total Cumul\xE9;;100;40;60\r\n");
}

// By class name, never shown: the current exercise, the default accounts, every section; the level totals
// follow the dossier's number of levels; nothing to print leaves no page.
TEST_F(EditionsBalanceAna, EditionsIntegrables) {
  EnregistrerEditionsAnalytiques();
  Sql("INSERT INTO SECTION_ANA (SEC_N1, SEC_N2, SEC_N3, SEC_LIB) VALUES (\"A\", \"X\", \"\", \"Agence X\")");
  Sql("INSERT INTO SECTION_ANA (SEC_N1, SEC_N2, SEC_N3, SEC_LIB) VALUES (\"A\", \"X\", \"Y\", \"Agence XY\")");
  Sql("UPDATE ANALYTIQUE SET ANA_N2 = \"X\", ANA_N3 = \"Y\" WHERE ANA_N1 = \"A\"");
  for (const auto& [niveaux, attendu] :
       {std::tuple{1, std::vector<std::string>{}},
        std::tuple{2, std::vector<std::string>{"Total section A - (Agence) 60,00 40,00 20,00",
                                               "Total section B - (Bureau) 40,00 40,00"}},
        std::tuple{3, std::vector<std::string>{"Total section A/X - (Agence X) 60,00 40,00 20,00",
                                               "Total section A - (Agence) 60,00 40,00 20,00",
                                               "Total section B/ - (Bureau) 40,00 40,00",
                                               "Total section B - (Bureau) 40,00 40,00"}}}) {
    Parametre("PAR_NIV_ANA", niveaux);
    std::unique_ptr<TIntegrationQR> e = CreerClasseIntegrationQR("TIQRBalanceAnaSection");
    ASSERT_NE(e, nullptr);
    e->Preparer();
    e->Executer();
    EXPECT_EQ(e->NbPagesEdition(), 1) << niveaux;
    EXPECT_EQ(e->TitreEdition(), "Balance analytique par section");
    const std::string texte = Texte(dynamic_cast<TIQRBalanceAna&>(*e).QuickRep());
    std::vector<std::string> totaux;
    for (size_t p = texte.find("Total section"); p != std::string::npos; p = texte.find("Total section", p + 1))
      totaux.push_back(texte.substr(p, texte.find('\n', p) - p));
    EXPECT_EQ(totaux, attendu) << niveaux << "\n" << texte;
    EXPECT_NE(texte.find("Total cumulé 100,00 40,00 60,00"), std::string::npos) << texte;
    e->Liberer();
  }
  std::unique_ptr<TIntegrationQR> e = CreerClasseIntegrationQR("TIQRBalanceAna");
  e->Preparer();
  e->Executer();
  EXPECT_EQ(e->NbPagesEdition(), 1);
  EXPECT_NE(Texte(dynamic_cast<TIQRBalanceAna&>(*e).QuickRep()).find("Sous-total 706000 40,00 -40,00"), std::string::npos);
  e->Liberer();
  Sql("DELETE FROM ANALYTIQUE");
  e = CreerClasseIntegrationQR("TIQRBalanceAna");
  e->Preparer();
  e->Executer();
  EXPECT_EQ(e->NbPagesEdition(), 0);
  e->Liberer();
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
}

}  // namespace
}  // namespace kel
