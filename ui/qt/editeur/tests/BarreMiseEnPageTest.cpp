/*
 * Checks the print button and the formatting toolbar of the text editor through real clicks, with
 * the dialogs, the printer check and the report printing replaced by lambdas. The print tests
 * share a fixture whose fields steer those lambdas and record what reached them, so a test sets
 * its fields, clicks, then reads the order of events and the values received. The toolbar tests
 * build a small form with a bar and a QTextEdit, attach the one to the other and read the result
 * from the document or from the buttons' state. The replaced hooks are static, shared by the whole
 * process, so whoever replaces one must put the old one back. The last test compares the drawn bar
 * with a stored image.
 */
#include "ui/qt/editeur/BarreMiseEnPage.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTest>
#include <QTextBlock>
#include <QTextList>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "foundation/DocumentRTF.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_QuickRep.h"
#include "ui/qt/editeur/DocumentRTFQt.h"
#include "ui/qt/tests/ComparaisonImages.h"

namespace kel {
namespace {

// Answers OK at once instead of opening a window, which would block the run, and keeps what it was
// asked to show. A message and its type stand at the same index in the two lists.
class TDialogueMessages : public IDialogueStandard {
public:
  int Executer(const std::string& message, TMsgDlgType type, TMsgDlgButtons, int) override {
    Messages.push_back(message);
    Types.push_back(type);
    return mrOk;
  }
  std::vector<std::string> Messages;
  std::vector<TMsgDlgType> Types;
};

// The print button against stand-ins of the printer, the dialog and the report's printing.
class BoutonImprimer : public testing::Test {
protected:
  BoutonImprimer() {
    Dialogue = std::make_shared<TDialogueMessages>();
    KelMessageDlg::DefinirDialogue(Dialogue);
    FImprimanteInstallee = TBoutonImprimer::ImprimanteInstallee;
    FDialogue = TBoutonImprimer::DialogueImpression;
    FImprimer = TBoutonImprimer::ImprimerRapport;
    FCompter = KELImpression::CompterImprimantes;
    // A fixed count of one keeps the result independent of the printers installed on the machine
    // that runs the tests.
    KELImpression::CompterImprimantes = [] { return 1; };
    TBoutonImprimer::ImprimanteInstallee = [this] { return AvecImprimante; };
    // Plays the user: writes the choices into the printer, then accepts or cancels. With Premiere
    // at 0 no range is set, which stands for printing the whole report.
    TBoutonImprimer::DialogueImpression = [this](QWidget*, QPrinter& p) {
      ++Dialogues;
      p.setCopyCount(Copies);
      p.setCollateCopies(Assembler);
      if (Premiere > 0) {
        p.setPrintRange(QPrinter::PageRange);
        p.setFromTo(Premiere, Derniere);
      }
      return Accepte;
    };
    TBoutonImprimer::ImprimerRapport = [this](TQuickRep& r, QPrinter& p, int de, int a) {
      // Throws before anything is recorded, so a failed printing leaves Imprimes empty and the
      // tests can tell it from a successful one.
      if (!Panne.empty()) throw Exception(Panne);
      Imprimes.push_back(&r);
      CopiesImprimees = p.copyCount();
      AssembleImprime = p.collateCopies();
      Plage = {de, a};
    };
    Bouton.OnClick = [this](TBoutonImprimer&) { Evenements.push_back("OnClick"); };
    Bouton.AvantImpression = [this](TBoutonImprimer&, bool& imprimer) {
      Evenements.push_back("AvantImpression");
      imprimer = Autoriser;
    };
    Bouton.ApresImpression = [this](TBoutonImprimer&) { Evenements.push_back("ApresImpression"); };
  }
  ~BoutonImprimer() override {
    TBoutonImprimer::ImprimanteInstallee = FImprimanteInstallee;
    TBoutonImprimer::DialogueImpression = FDialogue;
    TBoutonImprimer::ImprimerRapport = FImprimer;
    KELImpression::CompterImprimantes = FCompter;
    KelMessageDlg::DefinirDialogue(nullptr);
  }

  // Shared with KelMessageDlg; the fixture keeps its own pointer to read the messages after the
  // click.
  std::shared_ptr<TDialogueMessages> Dialogue;
  TBoutonImprimer Bouton;
  TQuickRep Rapport;
  // The defaults describe a printing that goes through: printer present, dialog accepted, form
  // agreeing. A test then changes just the condition it is about.
  bool AvecImprimante = true, Accepte = true, Autoriser = true, Assembler = false;
  int Copies = 1, Premiere = 0, Derniere = 0, Dialogues = 0;
  std::string Panne;
  std::vector<std::string> Evenements;
  // Addresses of the reports printed, not owned, compared with the address of Rapport.
  std::vector<TQuickRep*> Imprimes;
  int CopiesImprimees = 0;
  bool AssembleImprime = false;
  // Starts at -1, -1 because 0, 0 is a real result, the one expected when no page range was
  // chosen.
  std::pair<int, int> Plage{-1, -1};

private:
  std::function<bool()> FImprimanteInstallee;
  std::function<bool(QWidget*, QPrinter&)> FDialogue;
  std::function<void(TQuickRep&, QPrinter&, int, int)> FImprimer;
  std::function<int()> FCompter;
};

// The printer is declared absent on purpose: without a report the click must not get as far as the
// printer check, so no message appears, yet both printing events still fire.
TEST_F(BoutonImprimer, SansRapportLesDeuxEvenementsSansImpression) {
  EXPECT_EQ(Bouton.text(), QStringLiteral("&Imprimer..."));
  AvecImprimante = false;
  QTest::mouseClick(&Bouton, Qt::LeftButton);
  EXPECT_EQ(Evenements, (std::vector<std::string>{"OnClick", "AvantImpression", "ApresImpression"}));
  EXPECT_EQ(Dialogues, 0);
  EXPECT_TRUE(Imprimes.empty());
  EXPECT_TRUE(Dialogue->Messages.empty());
}

// Same absent printer, now with a report attached: the click stops after OnClick, before the
// dialog and before AvantImpression.
TEST_F(BoutonImprimer, SansImprimanteLeMessageEtAucunEvenement) {
  Bouton.QuickReport = &Rapport;
  AvecImprimante = false;
  Bouton.Click();
  EXPECT_EQ(Dialogue->Messages, (std::vector<std::string>{"Aucune imprimante installée !"}));
  EXPECT_EQ(Dialogue->Types, (std::vector<TMsgDlgType>{mtInformation}));
  EXPECT_EQ(Evenements, (std::vector<std::string>{"OnClick"}));
  EXPECT_EQ(Dialogues, 0);
}

// Places the dialog before AvantImpression in the sequence: once it is cancelled, the form is
// never asked for its agreement.
TEST_F(BoutonImprimer, DialogueAbandonneNiEvenementNiImpression) {
  Bouton.QuickReport = &Rapport;
  Accepte = false;
  Bouton.Click();
  EXPECT_EQ(Dialogues, 1);
  EXPECT_EQ(Evenements, (std::vector<std::string>{"OnClick"}));
  EXPECT_TRUE(Imprimes.empty());
}

// ApresImpression fires even when the form refuses, so a form can undo in it whatever it prepared
// in AvantImpression.
TEST_F(BoutonImprimer, ImpressionRefuseeParLaFicheApresImpressionQuandMeme) {
  Bouton.QuickReport = &Rapport;
  Autoriser = false;
  Bouton.Click();
  EXPECT_EQ(Evenements, (std::vector<std::string>{"OnClick", "AvantImpression", "ApresImpression"}));
  EXPECT_TRUE(Imprimes.empty());
}

// The copies and the collation reach the report's printer, the collate choice as collation; a page range
// reaches the printing, every page otherwise.
TEST_F(BoutonImprimer, ParametresTransferesAuRapport) {
  Bouton.QuickReport = &Rapport;
  struct Cas {
    int Copies;
    bool Assembler;
    int Premiere, Derniere;
  };
  // The first case asks for 3 collated copies of pages 2 to 4 and expects the range {2, 4}. The
  // second runs on the same button with no range and expects {0, 0}, so it also shows that the
  // earlier range does not linger.
  for (const Cas c : {Cas{3, true, 2, 4}, Cas{2, false, 0, 0}}) {
    Copies = c.Copies;
    Assembler = c.Assembler;
    Premiere = c.Premiere;
    Derniere = c.Derniere;
    // Emptied on each turn so that exactly one printing per click can be required. Evenements is
    // left to grow, which is why only its last entry is checked after the loop.
    Imprimes.clear();
    Bouton.Click();
    ASSERT_EQ(Imprimes, std::vector<TQuickRep*>{&Rapport});
    EXPECT_EQ(CopiesImprimees, c.Copies);
    EXPECT_EQ(AssembleImprime, c.Assembler);
    EXPECT_EQ(Plage, std::make_pair(c.Premiere, c.Derniere));
    EXPECT_EQ(Bouton.ParametresQuickReport.Copies, c.Copies);
    EXPECT_TRUE(Bouton.ParametresQuickReport.Prepare);
    EXPECT_EQ(Bouton.ImprimanteQuickReport()->collateCopies(), c.Assembler);
  }
  EXPECT_EQ(Evenements.back(), "ApresImpression");
}

// An error met while printing or preparing is said through the button's click and goes no further (leaving the
// click would end the program); the form hears of the end of the printing; a refusal already said shows nothing;
// the next click prints.
TEST_F(BoutonImprimer, ErreurDitePendantLeClicSansEnSortir) {
  Bouton.QuickReport = &Rapport;
  // Three outcomes: a failure in the printing is shown with a prefix and the text in quotes, a
  // failure raised by the form is shown as it stands, and an EAbort shows nothing.
  struct TCas {
    std::string Panne;
    bool Preparation;  // raised by the form before the printing
    std::vector<std::string> Messages;
  };
  for (const TCas& c : {TCas{"bac vide", false, {"Erreur lors de l'impression : \"bac vide\""}},
                        TCas{"état illisible", true, {"état illisible"}}, TCas{"", true, {}}}) {
    Dialogue->Messages.clear(), Dialogue->Types.clear(), Evenements.clear();
    Panne = c.Preparation ? std::string() : c.Panne;
    // The case is copied into the handler, since the button keeps the handler after the loop's
    // list of cases is gone.
    Bouton.AvantImpression = [this, c](TBoutonImprimer&, bool&) {
      Evenements.push_back("AvantImpression");
      if (!c.Preparation) return;
      // An empty text selects the silent refusal. The exception still carries a message, which
      // must not reach the dialog.
      if (c.Panne.empty()) throw EAbort("Opération abandonnée");
      throw Exception(c.Panne);
    };
    QTest::mouseClick(&Bouton, Qt::LeftButton);
    EXPECT_EQ(Dialogue->Messages, c.Messages) << c.Panne;
    if (!c.Messages.empty()) EXPECT_EQ(Dialogue->Types, (std::vector<TMsgDlgType>{mtError})) << c.Panne;
    EXPECT_EQ(Evenements, (std::vector<std::string>{"OnClick", "AvantImpression", "ApresImpression"})) << c.Panne;
    EXPECT_TRUE(Imprimes.empty()) << c.Panne;
  }
  Panne.clear();
  // With no handler set, the printing goes ahead: an absent AvantImpression counts as agreement.
  Bouton.AvantImpression = nullptr;
  QTest::mouseClick(&Bouton, Qt::LeftButton);
  EXPECT_EQ(Imprimes, std::vector<TQuickRep*>{&Rapport});
}

// ---- Formatting toolbar ----

const TListeBouton TousLesBoutons = {
    TBoutonToolBar::BtGras,     TBoutonToolBar::BtItalique,    TBoutonToolBar::BtSouligne, TBoutonToolBar::BtSeparateur1,
    TBoutonToolBar::BtGauche,   TBoutonToolBar::BtCentrer,     TBoutonToolBar::BtDroite,   TBoutonToolBar::BtSeparateur2,
    TBoutonToolBar::BtPolice,   TBoutonToolBar::BtAnnuler,     TBoutonToolBar::BtSeparateur3, TBoutonToolBar::BtCouper,
    TBoutonToolBar::BtCopier,   TBoutonToolBar::BtColler};

// A form with a bar and an editor but no link between them: a test calls SetRichEditValide itself,
// so it can also look at the bar without a control. Both widgets are children of Fiche, which
// deletes them.
struct FicheBarre {
  QWidget Fiche;
  TBarreMiseEnPage* Barre;
  QTextEdit* Edition;
  int AppelsPropres = 0;
  FicheBarre() {
    auto* l = new QVBoxLayout(&Fiche);
    Barre = new TBarreMiseEnPage(&Fiche);
    Edition = new QTextEdit(&Fiche);
    l->addWidget(Barre);
    l->addWidget(Edition);
    // The form's own connection, made before the bar is given the editor; its count shows whether
    // the form still hears of cursor moves afterwards.
    QObject::connect(Edition, &QTextEdit::cursorPositionChanged, [this] { ++AppelsPropres; });
  }
  // Gives nullptr when no button has that name, which is how the tests see that one was removed.
  TBoutonMiseEnPage* Bouton(const char* nom) const { return Fiche.findChild<TBoutonMiseEnPage*>(nom); }
  std::vector<std::string> Noms() const {
    std::vector<std::string> n;
    auto boutons = Fiche.findChildren<TBoutonMiseEnPage*>();
    // Sorted by horizontal position, so the names come in the order seen on screen and not in the
    // order of creation. The bar must have placed its buttons for this to mean anything.
    std::sort(boutons.begin(), boutons.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
    for (auto* b : boutons) n.push_back(b->objectName().toStdString());
    return n;
  }
};

TEST(BarreMiseEnPage, BoutonsCreesSupprimesEtRetiresDeLaListe) {
  FicheBarre f;
  EXPECT_TRUE(f.Barre->ListeBouton().empty());
  f.Barre->SetListeBouton({TBoutonToolBar::BtColler, TBoutonToolBar::BtGras, TBoutonToolBar::BtSeparateur1,
                           TBoutonToolBar::BtCentrer});
  f.Fiche.show();
  QApplication::processEvents();
  // In the order of the kinds, whatever the order asked.
  EXPECT_EQ(f.Noms(), (std::vector<std::string>{"BitBtnGras", "BitBtnSeparateur1", "BitBtnCentrer", "BitBtnColler"}));
  EXPECT_EQ(f.Bouton("BitBtnGras")->toolTip(), QStringLiteral("Gras"));
  EXPECT_TRUE(f.Bouton("BitBtnGras")->isCheckable());
  EXPECT_FALSE(f.Bouton("BitBtnColler")->isCheckable());
  EXPECT_EQ(f.Bouton("BitBtnSeparateur1")->width(), 8);
  EXPECT_EQ(f.Bouton("BitBtnGras")->BarreMiseEnPage(), f.Barre);

  // The new set replaces the old one: the kind left out loses its button by the time the call
  // returns, with no event processed in between.
  f.Barre->SetListeBouton({TBoutonToolBar::BtColler, TBoutonToolBar::BtSeparateur1, TBoutonToolBar::BtCentrer});
  EXPECT_EQ(f.Bouton("BitBtnGras"), nullptr);
  EXPECT_EQ(f.Barre->ListeBouton().size(), 3u);

  // A button freed at run time leaves the set; asking for it again makes a new one.
  delete f.Bouton("BitBtnCentrer");
  EXPECT_EQ(f.Barre->ListeBouton(), (TListeBouton{TBoutonToolBar::BtColler, TBoutonToolBar::BtSeparateur1}));
  f.Barre->SetListeBouton({TBoutonToolBar::BtCentrer});
  EXPECT_EQ(f.Noms(), (std::vector<std::string>{"BitBtnCentrer"}));
}

TEST(BarreMiseEnPage, SeulUnControleRicheEstAccepte) {
  FicheBarre f;
  f.Barre->SetRichEditValide(f.Edition);
  // Also a Qt text editor, but not derived from QTextEdit, so it must be refused.
  QPlainTextEdit memo;
  try {
    f.Barre->SetRichEditValide(&memo);
    FAIL() << "pas d'erreur";
  } catch (const EInvalidCast& e) {
    EXPECT_EQ(e.Message(), "Seules les classes \"TRichEdit\" et \"TDBRichEdit\" sont gérées...");
  }
  // The refused control leaves the earlier one attached; passing nullptr is the way to detach it.
  EXPECT_EQ(f.Barre->RichEditValide(), f.Edition);
  f.Barre->SetRichEditValide(nullptr);
  EXPECT_EQ(f.Barre->RichEditValide(), nullptr);
}

TEST(BarreMiseEnPage, LesBoutonsSuiventLaSelection) {
  FicheBarre f;
  f.Barre->SetListeBouton(TousLesBoutons);
  f.Barre->SetRichEditValide(f.Edition);
  f.Edition->setHtml(QStringLiteral("<p>simple</p><p align=\"center\"><b>centré gras</b></p>"));
  QTextCursor c(f.Edition->document());
  c.movePosition(QTextCursor::End);
  // One step back from the end puts the cursor inside the bold, centred text, where the character
  // before it gives the format to show.
  c.movePosition(QTextCursor::PreviousCharacter);
  const int avant = f.AppelsPropres;
  f.Edition->setTextCursor(c);
  EXPECT_GT(f.AppelsPropres, avant);
  EXPECT_TRUE(f.Bouton("BitBtnGras")->isChecked());
  EXPECT_TRUE(f.Bouton("BitBtnCentrer")->isChecked());
  EXPECT_FALSE(f.Bouton("BitBtnGauche")->isChecked());
  EXPECT_FALSE(f.Bouton("BitBtnDroite")->isChecked());
  EXPECT_FALSE(f.Bouton("BitBtnItalique")->isChecked());
  c.movePosition(QTextCursor::Start);
  // Position 1, just after the first letter of the plain paragraph: the buttons must now release
  // what the previous position had pressed.
  c.movePosition(QTextCursor::NextCharacter);
  f.Edition->setTextCursor(c);
  EXPECT_FALSE(f.Bouton("BitBtnGras")->isChecked());
  EXPECT_TRUE(f.Bouton("BitBtnGauche")->isChecked());
  EXPECT_FALSE(f.Bouton("BitBtnCentrer")->isChecked());
}

TEST(BarreMiseEnPage, LesClicsAgissentSurLeControle) {
  FicheBarre f;
  f.Barre->SetListeBouton(TousLesBoutons);
  f.Fiche.show();
  f.Edition->setPlainText(QStringLiteral("mot"));
  // Without a control the buttons do nothing.
  QTest::mouseClick(f.Bouton("BitBtnGras"), Qt::LeftButton);
  f.Edition->selectAll();
  EXPECT_NE(f.Edition->textCursor().charFormat().fontWeight(), QFont::Bold);

  f.Barre->SetRichEditValide(f.Edition);
  f.Edition->selectAll();
  // The click made without a control may have left this checkable button pressed. A click toggles
  // it, so it has to start released for the next one to turn bold on.
  f.Bouton("BitBtnGras")->setChecked(false);
  QTest::mouseClick(f.Bouton("BitBtnGras"), Qt::LeftButton);
  QTest::mouseClick(f.Bouton("BitBtnSouligne"), Qt::LeftButton);
  QTest::mouseClick(f.Bouton("BitBtnDroite"), Qt::LeftButton);
  QTextCursor c = f.Edition->textCursor();
  // Moving the cursor drops the selection; charFormat then describes the letter before position 1,
  // the first of the word.
  c.setPosition(1);
  EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
  EXPECT_TRUE(c.charFormat().fontUnderline());
  // The mask removes any vertical flag, so only the horizontal alignment is compared.
  EXPECT_EQ(c.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  EXPECT_FALSE(f.Bouton("BitBtnGauche")->isChecked());
  QTest::mouseClick(f.Bouton("BitBtnGras"), Qt::LeftButton);
  c = f.Edition->textCursor();
  c.setPosition(1);
  EXPECT_NE(c.charFormat().fontWeight(), QFont::Bold);

  const auto dialogue = TBoutonPolice::DialoguePolice;
  TBoutonPolice::DialoguePolice = [](QWidget*, QFont& p) {
    p = QFont(QStringLiteral("DejaVu Serif"), 14);
    return true;
  };
  f.Edition->selectAll();
  QTest::mouseClick(f.Bouton("BitBtnPolice"), Qt::LeftButton);
  TBoutonPolice::DialoguePolice = dialogue;
  c = f.Edition->textCursor();
  c.setPosition(2);
  EXPECT_EQ(c.charFormat().font().pointSize(), 14);

  f.Edition->selectAll();
  QTest::mouseClick(f.Bouton("BitBtnCouper"), Qt::LeftButton);
  EXPECT_TRUE(f.Edition->toPlainText().isEmpty());
  QTest::mouseClick(f.Bouton("BitBtnColler"), Qt::LeftButton);
  EXPECT_EQ(f.Edition->toPlainText(), QStringLiteral("mot"));
  // Undo takes back the paste alone, not the cut before it: the text returns to empty and not to
  // the original word.
  QTest::mouseClick(f.Bouton("BitBtnAnnuler"), Qt::LeftButton);
  EXPECT_TRUE(f.Edition->toPlainText().isEmpty());
}

// Size, colour, lists and levels: a cancelled dialog changes nothing; a list button pressed makes the selected
// paragraphs one list, released takes them out of it; the level goes by steps and never below the margin; the
// document written keeps all of it.
TEST(BarreMiseEnPage, TailleCouleurListesEtNiveaux) {
  FicheBarre f;
  f.Barre->SetListeBouton({TBoutonToolBar::BtSeparateur4, TBoutonToolBar::BtTaille, TBoutonToolBar::BtCouleur, TBoutonToolBar::BtPuces,
                           TBoutonToolBar::BtNumeros, TBoutonToolBar::BtRetraitMoins, TBoutonToolBar::BtRetraitPlus});
  f.Barre->SetRichEditValide(f.Edition);
  f.Fiche.show();
  EXPECT_EQ(f.Noms(), (std::vector<std::string>{"BitBtnSeparateur4", "BitBtnTaille", "BitBtnCouleur", "BitBtnPuces", "BitBtnNumeros",
                                                "BitBtnRetraitMoins", "BitBtnRetraitPlus"}));
  EXPECT_TRUE(f.Bouton("BitBtnNumeros")->isCheckable());
  EXPECT_EQ(f.Bouton("BitBtnNumeros")->toolTip(), QString::fromUtf8("Numérotation"));
  f.Edition->setPlainText(QStringLiteral("un\ndeux\ntrois"));
  const auto couleur = TBoutonCouleur::DialogueCouleur;
  const auto taille = TBoutonTaille::DialogueTaille;
  bool accepter = false;
  int tailleVue = 0;
  TBoutonCouleur::DialogueCouleur = [&](QWidget*, QColor& c) {
    c = QColor(0, 128, 0);
    return accepter;
  };
  TBoutonTaille::DialogueTaille = [&](QWidget*, int& t) {
    tailleVue = t;
    t = 18;
    return accepter;
  };
  f.Edition->selectAll();
  f.Edition->setCurrentFont(QFont(QStringLiteral("DejaVu Sans"), 11));
  QTest::mouseClick(f.Bouton("BitBtnCouleur"), Qt::LeftButton);
  QTest::mouseClick(f.Bouton("BitBtnTaille"), Qt::LeftButton);
  EXPECT_EQ(tailleVue, 11);  // the dialog opens on the selection's size
  QTextCursor c(f.Edition->document());
  c.setPosition(1);
  EXPECT_EQ(c.charFormat().fontPointSize(), 11);
  EXPECT_NE(c.charFormat().foreground().color(), QColor(0, 128, 0));
  accepter = true;
  f.Edition->selectAll();
  QTest::mouseClick(f.Bouton("BitBtnCouleur"), Qt::LeftButton);
  QTest::mouseClick(f.Bouton("BitBtnTaille"), Qt::LeftButton);
  TBoutonCouleur::DialogueCouleur = couleur;
  TBoutonTaille::DialogueTaille = taille;
  // In "un", "deux", "trois" position 6 follows the "u" of "deux", so the check falls in the
  // second paragraph and shows that the change went beyond the first.
  c.setPosition(6);
  EXPECT_EQ(c.charFormat().fontPointSize(), 18);
  EXPECT_EQ(c.charFormat().foreground().color(), QColor(0, 128, 0));

  QTextDocument& d = *f.Edition->document();
  f.Edition->selectAll();
  QTest::mouseClick(f.Bouton("BitBtnNumeros"), Qt::LeftButton);
  ASSERT_NE(d.findBlockByNumber(0).textList(), nullptr);
  EXPECT_EQ(d.findBlockByNumber(0).textList()->count(), 3);
  EXPECT_EQ(d.findBlockByNumber(0).textList()->format().style(), QTextListFormat::ListDecimal);
  // The whole list to bullets: the same list, its kind changed.
  QTest::mouseClick(f.Bouton("BitBtnPuces"), Qt::LeftButton);
  EXPECT_EQ(d.findBlockByNumber(2).textList()->format().style(), QTextListFormat::ListDisc);
  EXPECT_TRUE(f.Bouton("BitBtnPuces")->isChecked());
  EXPECT_FALSE(f.Bouton("BitBtnNumeros")->isChecked());
  // The middle line released: it leaves the list, the others stay in it.
  QTextCursor milieu(d.findBlockByNumber(1));
  // A cursor without a selection: the button acts on its paragraph alone.
  f.Edition->setTextCursor(milieu);
  EXPECT_TRUE(f.Bouton("BitBtnPuces")->isChecked());
  QTest::mouseClick(f.Bouton("BitBtnPuces"), Qt::LeftButton);
  EXPECT_EQ(d.findBlockByNumber(1).textList(), nullptr);
  EXPECT_NE(d.findBlockByNumber(0).textList(), nullptr);
  EXPECT_NE(d.findBlockByNumber(2).textList(), nullptr);
  EXPECT_FALSE(f.Bouton("BitBtnPuces")->isChecked());
  // Levels: two up, one down (then, below, more down than there is: at the margin).
  for (const char* b : {"BitBtnRetraitPlus", "BitBtnRetraitPlus", "BitBtnRetraitMoins"}) QTest::mouseClick(f.Bouton(b), Qt::LeftButton);
  // Two steps up and one down leave one step. PasRetrait is in twips and the Qt margin in pixels,
  // hence the division.
  EXPECT_EQ(d.findBlockByNumber(1).blockFormat().leftMargin(), TBoutonRetrait::PasRetrait / TwipsParPixel);
  EXPECT_EQ(d.findBlockByNumber(0).blockFormat().leftMargin(), 0);

  // Writes the document as RTF and reads it back, to check that lists, indent, colour and size
  // survive in the text and not just on screen.
  const TDocumentRTF ecrit = LireDocumentRTF(TexteRTFDeQt(d));
  ASSERT_EQ(ecrit.Blocs.size(), 3u);
  EXPECT_EQ(ecrit.Blocs[0].Paragraphe.Liste, TListeRTF::Puces);
  EXPECT_EQ(ecrit.Blocs[1].Paragraphe.Liste, TListeRTF::Aucune);
  EXPECT_EQ(ecrit.Blocs[1].Paragraphe.RetraitGauche, TBoutonRetrait::PasRetrait);
  EXPECT_EQ(ecrit.Blocs[2].Paragraphe.Liste, TListeRTF::Puces);
  EXPECT_EQ(ecrit.Blocs[2].Paragraphe.Segments.at(0).Format.Couleur, 0x008000);
  // RTF counts sizes in half-points: 18 points give 36.
  EXPECT_EQ(ecrit.Blocs[2].Paragraphe.Segments.at(0).Format.DemiPoints, 36);
  // One step is left, so the second click has nothing to take away and must leave the margin at 0,
  // not below.
  for (int i = 0; i < 2; ++i) QTest::mouseClick(f.Bouton("BitBtnRetraitMoins"), Qt::LeftButton);
  EXPECT_EQ(d.findBlockByNumber(1).blockFormat().leftMargin(), 0);
}

TEST(BarreMiseEnPage, ImageDeReference) {
  QWidget fiche;
  auto* l = new QVBoxLayout(&fiche);
  auto* barre = new TBarreMiseEnPage(&fiche);
  l->addWidget(barre);
  barre->SetListeBouton(TousLesBoutons);
  test::FixerApparence(fiche);
  // The size is fixed because the stored image is compared with the form as drawn.
  fiche.resize(330, 34);
  fiche.show();
  // No editor is attached here, so the pressed look is set by hand to have both states in the
  // image.
  fiche.findChild<QToolButton*>("BitBtnGras")->setChecked(true);
  fiche.findChild<QToolButton*>("BitBtnGauche")->setChecked(true);
  QApplication::processEvents();
  EXPECT_TRUE(test::ConformeALaReference(fiche, "barre_mise_en_page"));
}

}  // namespace
}  // namespace kel
