// The analytic ledger's selection window offscreen on a real dossier (firm "1", dossier "D1"), driven by its
// widgets: the opening from a reviewed account, the refusals of "&Aperçu" (an unreadable date, an end past
// N+3, nothing to print), and both prints read back from their PDF with their groups, running balances,
// lettering marks and totals.
#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>

#include "accounting/analytic/qt/E_EditionSectionAna.h"
#include "accounting/analytic/qt/F_GrandLivreAna.h"
#include "dossier/MasqueDocument.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "reports/qt/U_QuickRepQt.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/KELShell.h"
#include "ui/KELModal.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

// Runs the analytic ledger window through its own widgets and compares what comes out, as PDF text
// and as CSV bytes, with figures worked out from a small set of entries. The fixture writes the
// sections, accounts, entries and analytic shares, then installs a scripted message dialog and a
// shell that records what it is asked to open. A test queues its clicks before the window shows,
// since the modal call returns once the window has closed. Text is taken from the report while the
// window is up and compared afterwards. The last test skips the window and creates the same prints
// by class name.
class ShellGrandLivreAna : public IShell {
public:
  void Ouvrir(const std::string& Document) override { Ouverts.push_back(Document); }
  std::vector<std::string> Ouverts;
};

// The amounts are chosen so that every total can be checked by hand. Section A holds 60 debit, 30
// credit and 40 credit, so -10; section B holds 40 debit. Together that is 100 debit, 70 credit,
// balance 30, whether grouped by section or by account.
class FenetresGrandLivreAna : public TDossierOuvertTest {
protected:
  FenetresGrandLivreAna() {
    // Points the desktop folder inside the test's own directory. The CSV export lands there, and
    // the tests rebuild its path from the same Chemin("Bureau").
    Ecrire("config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"" + Chemin("Bureau") + "\"\n");
    // The shell, the modal executor and the message dialog are installed through static calls and
    // outlive the fixture unless reset; the destructor undoes these three.
    KELShell::Definir(Shell);
    InstallerExecuteurModalQt();
    KelMessageDlg::DefinirDialogue(Reponses);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    Parametre("PAR_NIV_ANA", 1);
    // Classes 6 and 7 are both put under analytic accounting. The opening without an account
    // depends on it: the range 6 to 799999999999 and the disabled clients group are checked on
    // that basis.
    Parametre("PAR_ANA6", true);
    Parametre("PAR_ANA7", true);
    for (const auto& [s, lib] : {std::pair{"A", "Agence"}, {"B", "Bureau"}})
      Sql(Format("INSERT INTO SECTION_ANA (SEC_N1, SEC_N2, SEC_N3, SEC_LIB) VALUES (\"%s\", \"\", \"\", \"%s\")", s, lib));
    // C001 gets no entry at all, which is what lets a preview limited to it end in "Aucune donnée
    // à éditer !".
    for (const auto& [c, lib] : {std::pair{"601000", "Achats"}, {"706000", "Ventes"}, {"C001", "Client"}})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ANA, CPT_COL) VALUES (\"%s\", \"%s\", \"O\", FALSE)", c, lib));
    // The one lettered line. Its 100 debit shows in a print when lettered lines are asked for, and
    // its absence is what the default choice is recognised by.
    Ligne(1, "601000", 2, 5, "P1", 100, 0, "AA");
    Ligne(2, "601000", 3, 1, "P2", 0, 30, "");
    Ligne(3, "706000", 1, 9, "P3", 0, 40, "");
    Ana(1, "A", 60, 0);
    Ana(1, "B", 40, 0);
    Ana(2, "A", 0, 30);
    Ana(3, "A", 0, 40);
  }
  ~FenetresGrandLivreAna() override {
    KELShell::Definir(nullptr);
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
    // Previews are windows of their own and can outlast the ledger window; any left visible is
    // closed so that the next test starts with none.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) w->close();
  }
  // Writes an entry with a single line, both under the same Code, so a Code can be used once per
  // test. The year is fixed at 2024, and the rate of 1 keeps original and pivot amounts equal. Let
  // must not be null: its first character decides the lettered flag, and an empty string means not
  // lettered.
  static void Ligne(int Code, const char* Compte, int Mois, int Jour, const char* Piece, double D, double C,
                    const char* Let) {
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (%d, \"OD\", 2024, %d, "
               "\"E\")",
               Code, Mois));
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_PIECE, LE_LIB, "
               "LE_DEB_ORG, LE_CRE_ORG, LE_DEB_PIV, LE_CRE_PIV, LE_TAUX, LE_LET, LE_LETP1) VALUES (%d, %d, 1, \"%s\", %d, "
               "\"%s\", \"Ligne %d\", %g, %g, %g, %g, 1, \"%s\", %s)",
               Code, Code, Compte, Jour, Piece, Code, D, C, D, C, Let, *Let ? "TRUE" : "FALSE"));
  }
  static void Ana(int LeCode, const char* N1, double D, double C) {
    Sql(Format("INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1, ANA_N2, ANA_N3, ANA_DEB_ORG, ANA_CRE_ORG, ANA_DEB_PIV, "
               "ANA_CRE_PIV) VALUES (%d, \"%s\", \"\", \"\", %g, %g, %g, %g)",
               LeCode, N1, D, C, D, C));
  }
  // Queues Action first, then shows the window, because AfficherFeuille returns after the window
  // closes. A failed ASSERT inside Action leaves that lambda alone, so the closing with mrCancel
  // still runs and the test does not hang.
  int Ouvrir(TFormGrandLivreAna& f, const std::string& Compte, std::function<void(TFormGrandLivreAna&)> Action) {
    test::QuandModal([Action, &f](QWidget* w) {
      ASSERT_EQ(w, &f);
      Action(f);
      if (f.isVisible()) f.done(mrCancel);
    });
    return f.AfficherFeuille(0, 0, Compte);
  }
  // Exports the report and joins the words of its pages with nothing between them, so an expected
  // block is searched in one string. The same PDF path serves every call, so each print's text is
  // kept in a string of its own.
  std::string Texte(TQuickRep& Rapport) {
    const std::string pdf = Chemin("gla.pdf");
    ExporterQuickRepPDF(Rapport, pdf);
    std::string tout;
    for (const std::string& p : test::PagesMotsPDF(pdf)) tout += p;
    return tout;
  }
  // Answers mrOk to the messages and keeps their texts in order, so a test can compare the whole
  // list and notice one too many.
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
  std::shared_ptr<ShellGrandLivreAna> Shell = std::make_shared<ShellGrandLivreAna>();
};

TEST_F(FenetresGrandLivreAna, OuvertureSurUnCompteEtRefus) {
  TFormGrandLivreAna f;
  Ouvrir(f, "C001", [this](TFormGrandLivreAna& f) {
    EXPECT_EQ(f.windowTitle(), "Grand-livre analytique");
    EXPECT_TRUE(f.Groupes[0].Coche->isChecked());
    EXPECT_FALSE(f.Groupes[1].Coche->isChecked());
    EXPECT_FALSE(f.Groupes[2].Coche->isChecked());
    EXPECT_FALSE(f.Groupes[1].Debut->isEnabled());
    // The account given at the opening becomes both bounds, a range of one account, in the group
    // that holds it.
    EXPECT_EQ(f.Groupes[0].Debut->text(), "C001");
    EXPECT_EQ(f.Groupes[0].Fin->text(), "C001");
    EXPECT_EQ(f.EditDateDebut->text(), "01/01/2024");
    EXPECT_TRUE(f.CheckBoxParSection->isChecked());
    // Ticking the suppliers refills their range and takes the typing to its start.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QTest::mouseClick(f.Groupes[1].Coche, Qt::LeftButton);
    EXPECT_EQ(f.Groupes[1].Debut->text(), "F");
    // A widget has focus only in the active window, hence the wait for activation before the
    // click. The focus is polled for up to two seconds rather than read at once, as it may move
    // after the click has returned.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.Groupes[1].Debut->hasFocus(); }, 2000));
    // "Liste" hides the bounds with their captions, the end button staying; unticked, the captions are off too.
    auto* libelleDebut = f.Groupes[1].Panel->findChild<QLabel*>("LabelDebut");
    ASSERT_NE(libelleDebut, nullptr);
    QTest::mouseClick(f.Groupes[1].Liste, Qt::LeftButton);
    EXPECT_FALSE(libelleDebut->isVisible());
    EXPECT_FALSE(f.Groupes[1].Debut->isVisible());
    EXPECT_TRUE(f.Groupes[1].BoutonFin->isVisible());
    // This second click unticks the group. "Liste" is not clicked again, so the captions come back
    // through the unticking alone, greyed.
    QTest::mouseClick(f.Groupes[1].Coche, Qt::LeftButton);
    EXPECT_TRUE(libelleDebut->isVisible());
    EXPECT_FALSE(libelleDebut->isEnabled());
    EXPECT_FALSE(f.Groupes[1].Panel->findChild<QLabel*>("LabelType")->isEnabled());
    // An unreadable date, an end past N+3, a period without rows.
    f.EditDateFin->setText("32/13/2024");
    QTest::mouseClick(f.BitBtnApercu, Qt::LeftButton);
    // One day beyond three full years counted from 01/01/2024. The date is readable, so it gets
    // past the first refusal and meets the second.
    f.EditDateFin->setText("02/01/2027");
    QTest::mouseClick(f.BitBtnApercu, Qt::LeftButton);
    f.EditDateFin->setText("31/12/2024");
    // The period is valid now, but C001 is the sole account selected and has no lines.
    QTest::mouseClick(f.BitBtnApercu, Qt::LeftButton);
    // Three clicks, three messages: comparing the whole list also proves that a refusal stops
    // there and does not go on to the next check.
    EXPECT_EQ(Reponses->Messages, (std::vector<std::string>{"Date incorrecte !", "La date de fin ne peut pas excéder N+3 !",
                                                            "Aucune donnée à éditer !"}));
  });
  // Without an account: classes 6 and 7 alone under analytic accounting leave the third parties out.
  Ouvrir(f, "", [](TFormGrandLivreAna& f) {
    EXPECT_FALSE(f.Groupes[0].Coche->isChecked());
    EXPECT_FALSE(f.Groupes[0].Coche->isEnabled());
    // Compared as text, 601000 and 706000 both fall between these bounds, so the later tests can
    // print without filling in the accounts.
    EXPECT_EQ(f.Groupes[2].Debut->text(), "6");
    EXPECT_EQ(f.Groupes[2].Fin->text(), "799999999999");
  });
}

TEST_F(FenetresGrandLivreAna, EditionsParSectionEtParCompte) {
  TFormGrandLivreAna f;
  std::string parSection, parCompte, sansSolde;
  Ouvrir(f, "", [&](TFormGrandLivreAna& f) {
    // "Généraux" starts ticked in a new window.
    ASSERT_TRUE(f.Groupes[2].Coche->isChecked());
    ASSERT_TRUE(f.Groupes[2].Debut->isEnabled());
    // Takes in the lettered lines. Without this click P1 would be left out, and 601000 would show
    // 0 debit and 30 credit instead of 100 and 30.
    f.RadioLettrage->button(lgaOui)->click();
    QTest::mouseClick(f.BitBtnApercu, Qt::LeftButton);
    // The argument of Edition matches the "par section" box: true gives the print by section,
    // false the one by account. It has to agree with the box as it stood at the click on
    // "&Aperçu".
    parSection = Texte(f.Edition(true).Rapport());
    // The period goes to the document's name codes.
    const std::vector<std::string> codes = f.Edition(true).MasqueDocument().ListeCodeValeur();
    EXPECT_NE(std::find(codes.begin(), codes.end(), "[DATE_DEB]=" + f.EditDateDebut->text().toStdString()), codes.end());
    EXPECT_NE(std::find(codes.begin(), codes.end(), "[DATE_FIN]=" + f.EditDateFin->text().toStdString()), codes.end());
    // The preview closed, the window takes its clicks again.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w != &f) w->close();
    // On the box itself: a wide check box takes a click on its mark and text only.
    QTest::mouseClick(f.CheckBoxParSection, Qt::LeftButton, {}, QPoint(6, f.CheckBoxParSection->height() / 2));
    // Stops if the click missed the box; otherwise the next preview would be by section again and
    // the by-account text would be read from a report that was not prepared.
    ASSERT_FALSE(f.CheckBoxParSection->isChecked());
    QTest::mouseClick(f.BitBtnApercu, Qt::LeftButton);
    parCompte = Texte(f.Edition(false).Rapport());
    // The preview's export button writes the spreadsheet file.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* previsu = dynamic_cast<TFormPrevisuGen*>(w); previsu != nullptr && previsu->isVisible()) {
        // The earlier preview has been closed, so the visible one is the print by account. The
        // tooltip confirms that user button 1 is the export before it is clicked.
        EXPECT_EQ(previsu->BoutonUtilisateur(1)->toolTip(), "Export au format CSV");
        QTest::mouseClick(previsu->BoutonUtilisateur(1), Qt::LeftButton);
      }
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w != &f) w->close();
    QTest::mouseClick(f.CheckBoxSoldeProgressif, Qt::LeftButton, {},
                      QPoint(6, f.CheckBoxSoldeProgressif->height() / 2));
    ASSERT_FALSE(f.CheckBoxSoldeProgressif->isChecked());
    QTest::mouseClick(f.BitBtnApercu, Qt::LeftButton);
    sansSolde = Texte(f.Edition(false).Rapport());
  });
  const std::string fichier = Chemin("Bureau") + "/" + RepertoireDossierEnCours() + " Edition des grands livres analytique.csv";
  // Equality with a one-element list shows that the export opened its file once, under the
  // expected name.
  EXPECT_EQ(Shell->Ouverts, std::vector<std::string>{fichier});
  // Binary mode keeps the CRLF line ends as written, so they take part in the comparison.
  std::ifstream lu(fichier, std::ios::binary);
  // In the expected bytes, a literal is cut after a hex escape when the next character is a hex
  // digit: "\xB0" followed by C would otherwise be read as one longer escape. \xA0 is the no-break
  // space, written between "Ligne" and its number.
  const std::string octets((std::istreambuf_iterator<char>(lu)), {});
  // CP1252, CRLF; details with two decimals, the section's total too, the others in their shortest form.
  EXPECT_EQ(octets,
            "Edition des grands livres analytique;Du 01/01/2024 au 31/12/2024;Toutes sections\r\n"
            "N\xB0" "Compte;Pi\xE8" "ce;Journal;Libell\xE9;D\xE9" "bit;Cr\xE9" "dit;Solde\r\n"
            "N\xB0 Compte 601000;Achats\r\nSection Analytique;A - (Agence)\r\n"
            "05/02/2024;P1;OD;Ligne\xA0" "1;60,00;0,00;60,00\r\n01/03/2024;P2;OD;Ligne\xA0" "2;0,00;30,00;30,00\r\n"
            "Sous-tot.section ;;;;60,00;30,00;30,00\r\nSection Analytique;B - (Bureau)\r\n"
            "05/02/2024;P1;OD;Ligne\xA0" "1;40,00;0,00;40,00\r\nSous-tot.section ;;;;40,00;0,00;40,00\r\n"
            "Sous-total pour le compte n\xB0" "601000;;;;100;30;70\r\nTotal Classe6;;;;100;30;70\r\n"
            "N\xB0 Compte 706000;Ventes\r\nSection Analytique;A - (Agence)\r\n"
            "09/01/2024;P3;OD;Ligne\xA0" "3;0,00;40,00;-40,00\r\nSous-tot.section ;;;;0,00;40,00;-40,00\r\n"
            "Sous-total pour le compte n\xB0" "706000;;;;0;40;-40\r\nTotal Classe7;;;;0;40;-40\r\n"
            "Total Cumul\xE9;;;;100;70;30\r\n");
  // The text after << is evaluated on failure alone, so front() is not called on an empty list.
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
  // By section: the section, its accounts, each balance from zero, the lettering mark.
  EXPECT_NE(parSection.find("Grand-livre analytique par section"), std::string::npos) << parSection;
  EXPECT_NE(parSection.find("Du 01/01/2024 au 31/12/2024"), std::string::npos);
  EXPECT_NE(parSection.find("Toutes sections"), std::string::npos);
  // In 601000 the balance runs 60, then 60 - 30 = 30; in 706000 it starts again and gives -40. The
  // section total adds both accounts: 60 debit, 30 + 40 = 70 credit, -10. Detail lines leave a
  // zero side blank, while totals print "0,00".
  EXPECT_NE(parSection.find("Section analytique A - (Agence)\nCompte n° 601000 Achats\n"
                            "05/02/2024 P1 OD Ligne 1 60,00 AA* 60,00\n01/03/2024 P2 OD Ligne 2 30,00 30,00\n"
                            "Total 601000 60,00 30,00 30,00\nCompte n° 706000 Ventes\n09/01/2024 P3 OD Ligne 3 40,00 -40,00\n"
                            "Total 706000 0,00 40,00 -40,00\nTotal A - (Agence) 60,00 70,00 -10,00\n"),
            std::string::npos)
      << parSection;
  EXPECT_NE(parSection.find("Total cumulé 100,00 70,00 30,00"), std::string::npos) << parSection;
  // By account: the class, the account, the section.
  EXPECT_NE(parCompte.find("Compte n° 601000 Achats\nSection analytique A - (Agence)\n"), std::string::npos) << parCompte;
  // Section B's 40 joins the 60 of section A: 100 debit less 30 credit gives 70. Class 6 repeats
  // the figures because 601000 is its one account.
  EXPECT_NE(parCompte.find("Sous-tot. section analytique B - (Bureau) 40,00 0,00 40,00\n"
                           "Sous-total pour le compte n° 601000 100,00 30,00 70,00\nTotal classe 6 100,00 30,00 70,00\n"),
            std::string::npos)
      << parCompte;
  EXPECT_NE(parCompte.find("Total classe 7 0,00 40,00 -40,00\nTotal cumulé 100,00 70,00 30,00"), std::string::npos);
  // Without the running balance: no "Solde" column; each footer's balance on its own line, on the debit side
  // when positive, as its absolute value on the credit side when negative.
  EXPECT_NE(sansSolde.find("Date Pièce Journal Libellé Débit Let. Crédit\n"), std::string::npos) << sansSolde;
  EXPECT_NE(sansSolde.find("09/01/2024 P3 OD Ligne 3 40,00\nSous-tot. section analytique A - (Agence) 0,00 40,00\n"
                           "Solde 0,00 40,00\n"),
            std::string::npos)
      << sansSolde;
  // 100 - 30 = 70 is positive and goes to the debit side, where the -40 of 706000 above went to
  // the credit side as 40.
  EXPECT_NE(sansSolde.find("Sous-total pour le compte n° 601000 100,00 30,00\nSolde 70,00 0,00\n"), std::string::npos);
  EXPECT_NE(sansSolde.find("Total cumulé 100,00 70,00\nSolde 30,00 0,00"), std::string::npos);
}

// Without the running balance, a footer whose sums are equal: nothing on the debit side, "0,00" on the credit side,
// under the section, account and class footers of both prints.
TEST_F(FenetresGrandLivreAna, SoldeNulSansSoldeProgressif) {
  // A 40 debit that offsets P3's 40 credit, in the same account and, with the share below, the
  // same section. Section, account and class footers of 706000 therefore all reach equal sums.
  Ligne(4, "706000", 1, 10, "P4", 40, 0, "");
  Ana(4, "A", 40, 0);
  TFormGrandLivreAna f;
  std::string parSection, parCompte;
  Ouvrir(f, "", [&](TFormGrandLivreAna& f) {
    f.RadioLettrage->button(lgaOui)->click();
    QTest::mouseClick(f.CheckBoxSoldeProgressif, Qt::LeftButton, {},
                      QPoint(6, f.CheckBoxSoldeProgressif->height() / 2));
    ASSERT_FALSE(f.CheckBoxSoldeProgressif->isChecked());
    QTest::mouseClick(f.BitBtnApercu, Qt::LeftButton);
    parSection = Texte(f.Edition(true).Rapport());
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w != &f) w->close();
    // The box is ticked in a new window, so this click switches to the print by account; the
    // running balance stays off from the first preview.
    QTest::mouseClick(f.CheckBoxParSection, Qt::LeftButton, {}, QPoint(6, f.CheckBoxParSection->height() / 2));
    ASSERT_FALSE(f.CheckBoxParSection->isChecked());
    QTest::mouseClick(f.BitBtnApercu, Qt::LeftButton);
    parCompte = Texte(f.Edition(false).Rapport());
  });
  EXPECT_NE(parCompte.find("Sous-tot. section analytique A - (Agence) 40,00 40,00\nSolde 0,00\n"
                           "Sous-total pour le compte n° 706000 40,00 40,00\nSolde 0,00\n"
                           "Total classe 7 40,00 40,00\nSolde 0,00\n"),
            std::string::npos)
      << parCompte;
  // The overall total is not nil, which shows both forms in one print: 100 + 40 = 140 debit, 30 +
  // 40 = 70 credit, 70 left on the debit side.
  EXPECT_NE(parCompte.find("Total cumulé 140,00 70,00\nSolde 70,00 0,00"), std::string::npos) << parCompte;
  EXPECT_NE(parSection.find("Total 706000 40,00 40,00\nSolde 0,00\n"), std::string::npos) << parSection;
  // Section A adds its two accounts: 60 + 40 = 100 debit, 30 + 40 = 70 credit, balance 30,
  // although its last account came to zero.
  EXPECT_NE(parSection.find("Total A - (Agence) 100,00 70,00\nSolde 30,00 0,00\n"), std::string::npos) << parSection;
}

// By section, with two levels: the footers name the codes and the section's text in parentheses, the section line
// joins its levels by " / "; the export writes every section level's total and the class's inside a section.
TEST_F(FenetresGrandLivreAna, ParSectionPiedsEtExport) {
  Parametre("PAR_NIV_ANA", 2);
  // The level 1 row A stays beside the new A / X. Both are needed: "Vente" names the lower total
  // and "Agence" the upper one.
  Sql("INSERT INTO SECTION_ANA (SEC_N1, SEC_N2, SEC_N3, SEC_LIB) VALUES (\"A\", \"X\", \"\", \"Vente\")");
  Sql("UPDATE ANALYTIQUE SET ANA_N2 = \"X\" WHERE ANA_N1 = \"A\"");
  TFormGrandLivreAna f;
  std::string parSection;
  Ouvrir(f, "", [&](TFormGrandLivreAna& f) {
    f.RadioLettrage->button(lgaOui)->click();
    // Fills level 1 and leaves level 2 empty, which the heading renders as "Toutes sections". B's
    // 40 drops out, so the grand total is 60 debit, 70 credit, -10 instead of 100, 70, 30.
    f.FrameSection->Listes[0]->setText("A");
    QTest::mouseClick(f.BitBtnApercu, Qt::LeftButton);
    parSection = Texte(f.Edition(true).Rapport());
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* previsu = dynamic_cast<TFormPrevisuGen*>(w); previsu != nullptr && previsu->isVisible())
        QTest::mouseClick(previsu->BoutonUtilisateur(1), Qt::LeftButton);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w != &f) w->close();
  });
  EXPECT_NE(parSection.find("Niveau 1 : A / Niveau 2 : Toutes sections"), std::string::npos) << parSection;
  // X is the one subsection of A with shares, so the two levels show equal figures and differ by
  // their captions.
  EXPECT_NE(parSection.find("Total A / X - (Vente) 60,00 70,00 -10,00\nTotal section A - (Agence) 60,00 70,00 -10,00\n"),
            std::string::npos)
      << parSection;
  const std::string fichier =
      Chemin("Bureau") + "/" + RepertoireDossierEnCours() + " Edition des grands livres analytique par section.csv";
  std::ifstream lu(fichier, std::ios::binary);
  const std::string octets((std::istreambuf_iterator<char>(lu)), {});
  // Inside the section the balance starts again at each account: 60 then 30 for 601000, -40 for
  // 706000. The class totals therefore cover this section's shares alone, and the grand total is
  // 30 - 40 = -10.
  EXPECT_EQ(octets,
            "Edition des grands livres analytique par section;Du 01/01/2024 au 31/12/2024;"
            "Niveau 1 : A / Niveau 2 : Toutes sections (Agence)\r\n"
            "Date;Pi\xE8" "ce;Journal;Libell\xE9;D\xE9" "bit;Cr\xE9" "dit;Solde\r\n"
            "Section Analytique;A/X - (Vente)\r\n601000;Achats\r\n"
            "05/02/2024;P1;OD;Ligne\xA0" "1;60,00;0,00;60,00\r\n01/03/2024;P2;OD;Ligne\xA0" "2;0,00;30,00;30,00\r\n"
            "Total 601000;;;;60;30;30\r\nTotal Classe6;;;;60;30;30\r\n706000;Ventes\r\n"
            "09/01/2024;P3;OD;Ligne\xA0" "3;0,00;40,00;-40,00\r\n"
            "Total 706000;;;;0;40;-40\r\nTotal Classe7;;;;0;40;-40\r\nTotal;A/X/ - ();;;60;70;-10\r\n"
            "Total Section;A/X - (Vente);;;60;70;-10\r\nTotal Section;A - (Agence);;;60;70;-10\r\n"
            "Total Cumul\xE9;;;;60;70;-10\r\n");
}

// By class name, never shown: the current exercise, the window's default accounts, every section, the
// running balance, lettered lines left out as the window's default choice does; nothing to print leaves no
// page.
TEST_F(FenetresGrandLivreAna, EditionsIntegrables) {
  // Has to come before the creation by name, which looks the two classes up by their text.
  EnregistrerEditionsAnalytiques();
  // P1 is lettered and left out with both its shares, so 601000 keeps the 30 credit alone. Section
  // A then has 30 + 40 = 70 credit, and section B has nothing to print.
  for (const auto& [classe, titre, attendu] :
       {std::tuple{"TIQRGrandLivreAna", "Edition des grands livres analytique",
                   "Sous-total pour le compte n° 601000 0,00 30,00 -30,00\nTotal classe 6 0,00 30,00 -30,00\n"},
        std::tuple{"TIQRGrandLivreAnaSection", "Edition des grands livres analytique par section",
                   "Total 706000 0,00 40,00 -40,00\nTotal A - (Agence) 0,00 70,00 -70,00\n"}}) {
    std::unique_ptr<TIntegrationQR> e = CreerClasseIntegrationQR(classe);
    ASSERT_NE(e, nullptr) << classe;
    e->Preparer();
    e->Executer();
    EXPECT_EQ(e->NbPagesEdition(), 1) << classe;
    EXPECT_EQ(e->TitreEdition(), titre);
    // The cast to a reference throws if the created object is of another type, so both names have
    // to yield a TIQRGrandLivreAna or a class derived from it. The text is read before Liberer.
    const std::string texte = Texte(dynamic_cast<TIQRGrandLivreAna&>(*e).QuickRep());
    EXPECT_NE(texte.find(attendu), std::string::npos) << texte;
    EXPECT_NE(texte.find("Du 01/01/2024 au 31/12/2024"), std::string::npos);
    EXPECT_NE(texte.find("Date Pièce Journal Libellé Débit Let. Crédit Solde\n"), std::string::npos);
    EXPECT_NE(texte.find("Total cumulé 0,00 70,00 -70,00"), std::string::npos) << texte;
    e->Liberer();
  }
  // Entries and accounts remain; removing the analytic shares is enough to leave the print without
  // rows.
  Sql("DELETE FROM ANALYTIQUE");
  std::unique_ptr<TIntegrationQR> e = CreerClasseIntegrationQR("TIQRGrandLivreAna");
  e->Preparer();
  e->Executer();
  EXPECT_EQ(e->NbPagesEdition(), 0);
  e->Liberer();
  // The window announces an empty selection with a message; run by class name, the print reports
  // it through a page count of 0 and stays silent.
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
}

}  // namespace
}  // namespace kel
