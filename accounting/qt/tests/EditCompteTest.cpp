// The account and root edits offscreen on a real dossier (Jet files, account length 8): keys typed by QTest,
// the search's timer fired by the test (never waited for), the completion and its selection, the list of the
// chart under the edit (a child of the form's window, above a frame) with its keys, the exit processing that
// an empty edit and a choice in the list do not run, and the picture of the edit with its list.
#include <QFrame>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "accounting/qt/EditCompte.h"
#include "accounting/qt/F_Compte.h"
#include "dossier/DroitsCollaborateur.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/ComparaisonImages.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {


// A window with a frame holding the edit, and a second edit to leave it for.
class TFenetreEdits : public QWidget {
public:
  TFenetreEdits() {
    setObjectName("FenetreEdits");
    auto* cadre = new QFrame(this);
    cadre->setFrameShape(QFrame::Box);
    Compte = new TEditCompte(cadre);
    Compte->setObjectName("EditCompte");
    Compte->setGeometry(10, 10, 120, 22);
    cadre->setGeometry(10, 10, 200, 50);
    Autre = new QLineEdit(this);
    Autre->setGeometry(10, 300, 120, 22);
    resize(420, 340);
  }
  TEditCompte* Compte;
  QLineEdit* Autre;
};

class EditCompteFenetre : public TDossierOuvertTest {
protected:
  EditCompteFenetre() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Messages);
    Parametre("PAR_LONG_CPT", 8);
    // The automatic search is a setting of the dossier's first settings table.
    if (Lignes("SELECT COUNT(*) FROM PARAMETRE") == std::vector<std::string>{"0"}) Sql("INSERT INTO PARAMETRE (PAR_RECH_CPT) VALUES (TRUE)");
    else Sql("UPDATE PARAMETRE SET PAR_RECH_CPT = TRUE");
    for (const auto& [code, libelle] : std::vector<std::pair<const char*, const char*>>{
             {"40100000", "Fournisseurs divers"}, {"40110000", "Fournisseurs Dupont"}, {"41100000", "Clients"},
             {"60100000", "Achats"}, {"CDUPONT", "DUPONT SA"}, {"CMARTIN", "Martin et Dupont"}})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"%s\", \"%s\", \"%s\", FALSE)", code,
                 libelle, code[0] == 'C' ? "C" : "G"));
    Rafraichir(Compta().TableCOMPTE());
  }
  ~EditCompteFenetre() override { KelMessageDlg::DefinirDialogue(nullptr); }

  static void Montrer(QWidget& F) {
    F.show();
    F.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&F));
  }
  // Types the keys, then fires the pending search.
  static void Taper(TEditCompte& Edit, const QString& Touches) {
    QTest::keyClicks(&Edit, Touches);
    if (Edit.TimerRecherche()->isActive()) Edit.TimerRechercheTimer();
  }
  static std::string Selection(const QLineEdit& Edit) { return Edit.selectedText().toStdString(); }
  static std::vector<std::string> CodesListe(const TEditCompte& Edit) {
    std::vector<std::string> r;
    for (int i = 0; Edit.Liste() != nullptr && i < Edit.Liste()->rowCount(); ++i)
      r.push_back(Edit.Liste()->item(i, 0)->text().toStdString());
    return r;
  }

  std::shared_ptr<test::TOperateurReponses> Messages = std::make_shared<test::TOperateurReponses>();
};

TEST_F(EditCompteFenetre, CompletionEtListeEnTapant) {
  TFenetreEdits f;
  Montrer(f);
  TEditCompte& e = *f.Compte;
  e.setFocus();
  EXPECT_TRUE(e.RechercheInc());
  EXPECT_TRUE(e.RechercheParLib());
  EXPECT_TRUE(e.AffListeDeroulante());
  EXPECT_TRUE(e.Zeros());
  EXPECT_EQ(e.Taille(), 8);
  // One digit is never completed, neither from the list nor with zeros.
  Taper(e, "4");
  EXPECT_EQ(e.Texte(), "4");
  // 4, 0, 1: the first account found, what follows the typed text selected; the list under the edit.
  Taper(e, "01");
  EXPECT_EQ(e.Texte(), "40100000");
  EXPECT_EQ(Selection(e), "00000");
  ASSERT_TRUE(e.ListeVisible());
  EXPECT_EQ(e.Liste()->parentWidget(), &f);  // above the frame that holds the edit
  EXPECT_EQ(CodesListe(e), (std::vector<std::string>{"40100000", "40110000"}));
  EXPECT_EQ(e.Liste()->geometry().top(), e.mapTo(&f, QPoint(0, 0)).y() + e.height());
  // Typing over the proposal replaces it.
  Taper(e, "1");
  EXPECT_EQ(e.Texte(), "40110000");
  EXPECT_EQ(Selection(e), "0000");
  // Backspace drops what followed the caret and the character before it.
  QTest::keyClick(&e, Qt::Key_Backspace);
  EXPECT_EQ(e.Texte(), "401");
  e.TimerRechercheTimer();
  EXPECT_EQ(CodesListe(e), (std::vector<std::string>{"40100000", "40110000"}));
  // Down and Up walk the list, showing each code; Up on the first entry hides it; F4 brings it back.
  QTest::keyClick(&e, Qt::Key_Down);
  EXPECT_EQ(e.Texte(), "40110000");
  QTest::keyClick(&e, Qt::Key_Up);
  EXPECT_EQ(e.Texte(), "40100000");
  QTest::keyClick(&e, Qt::Key_Up);
  EXPECT_FALSE(e.ListeVisible());
  QTest::keyClick(&e, Qt::Key_F4);
  EXPECT_TRUE(e.ListeVisible());
  QTest::keyClick(&e, Qt::Key_Escape);
  EXPECT_FALSE(e.ListeVisible());
  // A code nobody has: completed with zeros.
  e.clear();
  Taper(e, "62");
  EXPECT_EQ(e.Texte(), "62000000");
}

TEST_F(EditCompteFenetre, RechercheParLibelle) {
  TFenetreEdits f;
  Montrer(f);
  TEditCompte& e = *f.Compte;
  e.setFocus();
  // "*" on an empty edit: a search by label, those whose label begins with the text first.
  Taper(e, "*dup");
  EXPECT_EQ(e.Texte(), "*dup");
  EXPECT_EQ(CodesListe(e), (std::vector<std::string>{"CDUPONT", "40110000", "CMARTIN"}));
  // Enter takes the selected entry's code.
  QTest::keyClick(&e, Qt::Key_Return);
  EXPECT_EQ(e.Texte(), "CDUPONT");
  EXPECT_FALSE(e.ListeVisible());
  e.clear();
  Taper(e, "401+dup");
  EXPECT_EQ(CodesListe(e), std::vector<std::string>{"40110000"});
}

TEST_F(EditCompteFenetre, SortieDuChamp) {
  TFenetreEdits f;
  Montrer(f);
  TEditCompte& e = *f.Compte;
  int sorties = 0;
  e.OnExit = [&] { ++sorties; };
  // Left empty: no exit event.
  e.setFocus();
  f.Autre->setFocus();
  EXPECT_EQ(sorties, 0);
  // A general code completed with zeros at exit.
  e.setFocus();
  e.setText("411");
  f.Autre->setFocus();
  EXPECT_EQ(e.Texte(), "41100000");
  EXPECT_EQ(sorties, 1);
  // Lower case and accents come out in capitals; a forbidden character refuses and keeps the edit.
  e.setFocus();
  e.setText("cdupont");
  f.Autre->setFocus();
  EXPECT_EQ(e.Texte(), "CDUPONT");
  EXPECT_EQ(sorties, 2);
  e.setFocus();
  e.setText("40-1");
  f.Autre->setFocus();
  EXPECT_EQ(sorties, 2);
  EXPECT_EQ(Messages->Messages, std::vector<std::string>{"Caractère interdit dans le numéro de compte !"});
  // Choosing in the list runs no exit event; leaving the edit afterwards does.
  e.setFocus();
  e.clear();
  Taper(e, "40");
  ASSERT_TRUE(e.ListeVisible());
  QTest::mouseClick(e.Liste()->viewport(), Qt::LeftButton, {},
                    e.Liste()->visualRect(e.Liste()->model()->index(1, 1)).center());
  EXPECT_EQ(e.Texte(), "40110000");
  EXPECT_FALSE(e.ListeVisible());
  EXPECT_EQ(sorties, 2);
  EXPECT_TRUE(e.hasFocus());
  f.Autre->setFocus();
  EXPECT_EQ(sorties, 3);
}

// F6 opens the chart of accounts on the typed account, among the edit's categories; the account chosen there
// becomes the edit's text, a cancelled chart leaves it as typed.
TEST_F(EditCompteFenetre, F6OuvreLePlanComptable) {
  Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'CPLC'", "DB_C_COMMUN");
  Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('CPLC')", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  InstallerExecuteurModalQt();
  Sql("UPDATE COMPTE SET CPT_ACT = \"O\"");
  TFenetreEdits f;
  Montrer(f);
  TEditCompte& e = *f.Compte;
  e.SetCategorieComptes(Categorie(ccClients));
  e.setFocus();
  e.setText("CM");
  std::vector<std::string> vus;
  test::QuandModal([&vus](QWidget* w) {
    auto* plan = qobject_cast<TFormCompte*>(w);
    ASSERT_NE(plan, nullptr);
    for (int i = 0; i < plan->NbLignes(); ++i) vus.push_back(plan->CodeLigne(i));
    EXPECT_EQ(plan->CodeComptePC(), "CMARTIN");
    plan->accept();
  });
  QTest::keyClick(&e, Qt::Key_F6);
  EXPECT_EQ(vus, (std::vector<std::string>{"CDUPONT", "CMARTIN"}));
  EXPECT_EQ(e.Texte(), "CMARTIN");
  test::QuandModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
  e.setText("CD");
  QTest::keyClick(&e, Qt::Key_F6);
  EXPECT_EQ(e.Texte(), "CD");
  LibererFormCompte();
}

TEST_F(EditCompteFenetre, RacinesEtPrefixes) {
  ParametreCabinet("CAB_CPT09", "1");
  QWidget f;
  auto* racine = new TEditRacine(&f);
  EXPECT_EQ(racine->width(), 90);
  racine->SetListeRacines({"60", "6011"});
  Montrer(f);
  racine->setFocus();
  QTest::keyClicks(racine, "7");
  EXPECT_EQ(racine->text(), "");
  QTest::keyClicks(racine, "6051");
  EXPECT_EQ(racine->text(), "6051");
  racine->clear();
  racine->SetListeRacines({});
  QTest::keyClicks(racine, "0ab");
  EXPECT_EQ(racine->text(), "C0AB");
  racine->clear();
  racine->SetGestion09(false);
  QTest::keyClicks(racine, "0");
  EXPECT_EQ(racine->text(), "0");
  racine->clear();
  racine->SetCategorieComptes(Categorie(ccGeneraux));
  QTest::keyClicks(racine, "c1");
  EXPECT_EQ(racine->text(), "1");
}

TEST_F(EditCompteFenetre, ListeAuDessusPresDuBas) {
  TFenetreEdits f;
  test::FixerApparence(f);
  Montrer(f);
  TEditCompte& e = *f.Compte;
  e.setFocus();
  // One digit: the list of its accounts, no completion; Down shows the first entry's code.
  Taper(e, "4");
  ASSERT_TRUE(e.ListeVisible());
  EXPECT_EQ(e.Liste()->height(), 3 * 16 + 2);
  QTest::keyClick(&e, Qt::Key_Down);
  EXPECT_EQ(e.Texte(), "40100000");
  EXPECT_TRUE(test::ConformeALaReference(f, "EditCompteListe"));
  // An edit near the bottom of the window: the list goes above it.
  QTest::keyClick(&e, Qt::Key_Escape);
  e.parentWidget()->move(10, 280);
  e.clear();
  Taper(e, "6");  // the same text searched twice running is searched once
  e.clear();
  Taper(e, "4");
  ASSERT_TRUE(e.ListeVisible());
  EXPECT_EQ(e.Liste()->geometry().bottom() + 1, e.mapTo(&f, QPoint(0, 0)).y());
}

}  // namespace
}  // namespace kel
