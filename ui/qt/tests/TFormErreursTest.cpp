// Error-list windows: continue or cancel, the macro rule, links opened through the shell seam, printing.
#include <QTest>

#include <gtest/gtest.h>

#include "foundation/KelMessageDlg.h"
#include "foundation/U_Macro.h"
#include "ui/qt/KELFormes.h"
#include "ui/KELShell.h"
#include "ui/AffichageListeErreurs.h"
#include "ui/qt/AffichageListeErreursQt.h"
#include "ui/qt/TFormErreurs.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

// Checks the error-list windows without a user, a real shell or a printer. The fixture replaces
// the program-wide seams: modal windows run through the Qt executor, links go to a recording shell
// and messages to a vector. A test arms a callback with QuandModal before it opens the window, and
// the callback then clicks or types in it. Since the seams outlive each test, TearDown has to put
// them back.
class ShellEssai : public IShell {
public:
  void Ouvrir(const std::string& d) override { Ouverts.push_back(d); }
  std::vector<std::string> Ouverts;
};

class FormErreursTest : public testing::Test {
protected:
  void SetUp() override {
    InstallerExecuteurModalQt();
    Shell = std::make_shared<ShellEssai>();
    KELShell::Definir(Shell);
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
  }
  // Runs after the test's locals are gone, while the print and wait hooks may still hold lambdas
  // that captured them by reference, and the message hook holds this fixture. Resetting them here
  // also covers a test that stops early on a failed ASSERT.
  void TearDown() override {
    KELModal::DefinirExecuteur(nullptr);
    KELShell::Definir(nullptr);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    TFormListeErreurs::DefinirImpression(nullptr);
    KELMacro::Liberer();
    KELMacro::DefinirAttente(nullptr);
  }
  // Shared with KELShell, so a test can read the links that the window asked to open.
  std::shared_ptr<ShellEssai> Shell;
  std::vector<std::string> Messages;
};

TEST_F(FormErreursTest, ContinuerOuAnnuler) {
  TFormErreurs f;
  EXPECT_EQ(f.windowTitle(), "Contrôles");
  EXPECT_FALSE(f.BoutonContinuer());
  EXPECT_EQ(f.BitBtnFermer->text(), "&Fermer");
  f.SetBoutonContinuer(true);
  EXPECT_EQ(f.BitBtnFermer->text(), "A&nnuler");
  f.Liste().Ajouter("Ligne 3 : compte \"411000\" inconnu");
  f.Liste().Ajouter("Ligne 9 : date invalide");
  test::QuandModal([](QWidget* w) {
    auto* form = static_cast<TFormErreurs*>(w);
    EXPECT_EQ(form->ListBoxErreurs->count(), 2);
    test::SauverImage(*form, "FormErreurs");
    QTest::mouseClick(form->BitBtnContinuer, Qt::LeftButton);
  });
  // The same form is run three times: only the Continue button gives true, while the close button
  // and Escape both give false.
  EXPECT_TRUE(f.AfficherFeuille());
  test::QuandModal([](QWidget* w) { QTest::mouseClick(static_cast<TFormErreurs*>(w)->BitBtnFermer, Qt::LeftButton); });
  EXPECT_FALSE(f.AfficherFeuille());
  test::QuandModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
  EXPECT_FALSE(f.AfficherFeuille());
}

TEST_F(FormErreursTest, ListeDUnControleDansLaFenetre) {
  TListeErreurs liste;
  liste.Ajouter("");
  liste.Ajouter("   - Tiers C001 avec le SIRET 12345678900012");
  AfficherListeErreurs("Titre", liste);  // without the window: one message, caption first
  // The empty first entry stays as a line of its own: caption, line break, empty line, line break,
  // then the text.
  EXPECT_EQ(Messages, (std::vector<std::string>{"Titre\r\n\r\n   - Tiers C001 avec le SIRET 12345678900012"}));
  InstallerAffichageListeErreursQt();
  std::string titre;
  int lignes = 0;
  test::QuandModal([&](QWidget* w) {
    titre = w->windowTitle().toStdString();
    lignes = static_cast<TFormErreurs*>(w)->ListBoxErreurs->count();
    QTest::keyClick(w, Qt::Key_Escape);
  });
  AfficherListeErreurs("Liste des Tiers qui ne sont pas uniques", liste);
  EXPECT_EQ(titre, "Liste des Tiers qui ne sont pas uniques");
  EXPECT_EQ(lignes, 2);
  // TearDown does not reset this hook, so the test removes the window display itself; otherwise
  // later tests would no longer get the plain message.
  DefinirAffichageListeErreurs(nullptr);
}

TEST_F(FormErreursTest, PendantUneMacroLesLignesVontAuCompteRendu) {
  std::vector<int> pauses;
  // Records the requested waits instead of sleeping, so the test takes no real time.
  KELMacro::DefinirAttente([&](int ms) { pauses.push_back(ms); });
  KELMacro::DefinirLignes({"CLIC BitBtnOK", "FIN"});
  ASSERT_TRUE(KELMacro::MacroEnCours());
  TFormErreurs vide;
  // With nothing to report, the call answers true at once, even during a macro, and adds neither a
  // report line nor a pause.
  EXPECT_TRUE(vide.AfficherFeuille());
  TFormErreurs f;
  f.Liste().Ajouter("Compte \"411000\" inconnu");
  f.Liste().Ajouter("Journal absent");
  EXPECT_FALSE(f.AfficherFeuille());
  EXPECT_FALSE(f.isVisible());
  // The double quotes are dropped on the way to the report: Compte "411000" inconnu becomes Compte
  // 411000 inconnu.
  EXPECT_EQ(KELMacro::LignesCompteRendu(), (TStringList{"Compte 411000 inconnu", "Journal absent"}));
  EXPECT_EQ(pauses, (std::vector<int>{1000, 1000}));
}

TEST_F(FormErreursTest, DoubleClicOuvreLeLienDeLaLigne) {
  TFormErreurs f;
  f.Liste().Ajouter("Pièce manquante");
  f.Liste().Ajouter("Sans lien");
  f.AfficherLignes();
  f.ListBoxErreurs->setCurrentRow(-1);
  f.OuvrirLienSelection();  // no line selected, no dictionary
  // The keys are row numbers from 0. Row 1 has an entry with an empty link, which must open
  // nothing, just like a row without a selection.
  std::map<int, std::string> liens{{0, "/srv/pieces/F0012.pdf"}, {1, ""}};
  f.AlimenterDictionnaireLienErreur(&liens);
  liens[0] = "changé après coup";  // the window keeps its own copy
  f.OuvrirLienSelection();
  f.ListBoxErreurs->setCurrentRow(1);
  f.OuvrirLienSelection();
  EXPECT_TRUE(Shell->Ouverts.empty());
  f.show();
  f.ListBoxErreurs->setCurrentRow(0);
  // The rectangle is in viewport coordinates, so both clicks below go to the viewport and not to
  // the list itself.
  QRect r = f.ListBoxErreurs->visualItemRect(f.ListBoxErreurs->item(0));
  // An item view takes a double click after its press, as a real mouse gives them.
  QTest::mouseClick(f.ListBoxErreurs->viewport(), Qt::LeftButton, {}, r.center());
  QTest::mouseDClick(f.ListBoxErreurs->viewport(), Qt::LeftButton, {}, r.center());
  EXPECT_EQ(Shell->Ouverts, std::vector<std::string>{"/srv/pieces/F0012.pdf"});
  // The dictionary ends with the first close.
  f.done(mrCancel);
  f.OuvrirLienSelection();
  EXPECT_EQ(Shell->Ouverts.size(), 1u);
  f.AlimenterDictionnaireLienErreur(nullptr);
  EXPECT_FALSE(f.Liste().ADesLiens());
}

TEST_F(FormErreursTest, Impression) {
  std::vector<std::string> titres;
  TStringList imprimees;
  TFormListeErreurs::DefinirImpression([&](const std::string& t, const std::string& code, const TStringList& l) {
    titres.push_back(t + "|" + code);
    imprimees = l;
  });
  TFormErreurs f;
  f.ImprimerListe();
  EXPECT_EQ(Messages, std::vector<std::string>{"Aucune information à imprimer !"});
  EXPECT_TRUE(titres.empty());
  f.Liste().Ajouter("Erreur 1");
  QTest::mouseClick(f.BitBtnImprimer, Qt::LeftButton);
  // The title printed is the window's caption and the code after the bar is empty; the generation
  // window below passes its own title and QGEN instead.
  EXPECT_EQ(titres, std::vector<std::string>{"Contrôles|"});
  EXPECT_EQ(imprimees, TStringList{"Erreur 1"});

  TFormErreursGen g;
  EXPECT_EQ(g.windowTitle(), "Erreurs/Avertissements survenues lors de la génération");
  g.ImprimerListe();  // printed also when empty
  EXPECT_EQ(titres.back(), "Edition des erreurs|QGEN");
  // The list still held "Erreur 1" from the previous print, so finding it empty proves that the
  // hook was called again with no lines.
  EXPECT_TRUE(imprimees.empty());
  g.Liste().Ajouter("Écart de 0,01");
  g.AfficherLignes();
  test::SauverImage(g, "FormErreursGen");
  // The answer is queued before the modal call, so no callback is needed to close this window.
  KELModal::AjouterReponse(mrCancel);
  EXPECT_EQ(ExecuterModal(g), mrCancel);
}

}  // namespace
}  // namespace kel
