#include "ui/qt/editeur/EditeurRTFEtendu.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QLineEdit>
#include <QPrinter>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextTable>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "foundation/KelMessageDlg.h"
#include "reports/ICanevas.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "reports/ui/U_FormPrev.h"
#include "ui/qt/editeur/DialoguesInsertion.h"
#include "ui/qt/editeur/DialoguesParagraphe.h"
#include "ui/qt/editeur/EditeurCommentaires.h"
#include "ui/qt/editeur/Regle.h"
#include "ui/qt/editeur/DocumentRTFQt.h"
#include "ui/qt/editeur/PagesRTFQt.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/ComparaisonImages.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

class TDialogueEditeur : public IDialogueStandard {
public:
  int Executer(const std::string& message, TMsgDlgType, TMsgDlgButtons, int) override {
    Messages.push_back(message);
    if (!Reponses.empty()) {
      const int r = Reponses.front();
      Reponses.erase(Reponses.begin());
      return r;
    }
    return mrYes;
  }
  std::vector<std::string> Messages;
  std::vector<int> Reponses;
};

class OutilCompte : public TOutilsEditeurRTF {
public:
  explicit OutilCompte(int* Appels, bool persistant = false) : FAppels(Appels) {
    Libelle = "Outil d'essai";
    Persistant = persistant;
  }
  void Executer(TFormEditeurRTFEtendu&) override { ++*FAppels; }

private:
  int* FAppels;
};

std::string LireFichier(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class Editeur : public testing::Test {
protected:
  Editeur() {
    Dialogue = std::make_shared<TDialogueEditeur>();
    KelMessageDlg::DefinirDialogue(Dialogue);
    Dossier = fs::temp_directory_path() / ("kel_editeur_" + std::to_string(getpid()));
    fs::create_directories(Dossier);
    TFormEditeurRTFEtendu::DialogueEnregistrerSous = [this](QWidget*, const std::string& d) {
      DossiersEnregistrerSous.push_back(d);
      return ReponseEnregistrerSous;
    };
    TFormEditeurRTFEtendu::DialogueApercu = [this](QWidget*, QTextDocument& d) { Imprime = TexteRTFDeQt(d); };
    TFormEditeurRTFEtendu::ImprimanteInstallee = [this] { return AvecImprimante; };
    TFormEditeurRTFEtendu::DialogueImprimer = [this](QWidget*, QTextDocument& d) {
      Imprime = TexteRTFDeQt(d);
      return true;
    };
  }
  ~Editeur() override {
    TFormEditeurRTFEtendu::DialogueEnregistrerSous = EnregistrerSousOrigine;
    TFormEditeurRTFEtendu::DialogueApercu = ApercuOrigine;
    TFormEditeurRTFEtendu::ImprimanteInstallee = ImprimanteOrigine;
    TFormEditeurRTFEtendu::DialogueImprimer = ImprimerOrigine;
    test::RetirerFenetresQt();
    std::error_code ec;
    fs::remove_all(Dossier, ec);
  }
  void Taper(TFormEditeurRTFEtendu& e, const QString& texte) {
    e.WPRichText->setFocus();
    QTest::keyClicks(e.WPRichText, texte);
  }
  std::string VisibleImprime() const { return LireDocumentRTF(Imprime).TexteVisible(); }

  std::shared_ptr<TDialogueEditeur> Dialogue;
  fs::path Dossier;
  std::vector<std::string> DossiersEnregistrerSous;
  std::string ReponseEnregistrerSous;
  std::string Imprime;
  bool AvecImprimante = true;
  decltype(TFormEditeurRTFEtendu::DialogueEnregistrerSous) EnregistrerSousOrigine = TFormEditeurRTFEtendu::DialogueEnregistrerSous;
  decltype(TFormEditeurRTFEtendu::DialogueApercu) ApercuOrigine = TFormEditeurRTFEtendu::DialogueApercu;
  decltype(TFormEditeurRTFEtendu::ImprimanteInstallee) ImprimanteOrigine = TFormEditeurRTFEtendu::ImprimanteInstallee;
  decltype(TFormEditeurRTFEtendu::DialogueImprimer) ImprimerOrigine = TFormEditeurRTFEtendu::DialogueImprimer;
};

TEST_F(Editeur, LectureSeuleNeMontreQueFichierEtCopier) {
  TFormEditeurRTFEtendu e;
  e.SetTexteRTF("{\\rtf1 Texte fig\\'e9\\par}");
  e.ModeUtilisation = TModeUtilisation::tmuVisuSeul;
  e.show();
  EXPECT_EQ(e.windowTitle(), QStringLiteral("Editeur de texte formaté Document non modifiable."));
  QStringList menus, fichier;
  for (QAction* a : e.MenuBar->actions())
    if (a->isVisible()) menus << a->text();
  for (QAction* a : e.MenuFichier->actions())
    if (a->isVisible()) fichier << a->text();
  EXPECT_EQ(menus, QStringList{QStringLiteral("&Fichier")});
  EXPECT_EQ(fichier, (QStringList{QStringLiteral("&Aperçu avant impression"), QStringLiteral("&Imprimer..."),
                                  QStringLiteral("&Quitter")}));
  e.PreparerMenuContextuel();
  QStringList contexte;
  for (QAction* a : e.MenuContextuel->actions()) contexte << a->text();
  EXPECT_EQ(contexte, QStringList{QStringLiteral("Copier")});
  const std::string avant = e.TexteRTF();
  Taper(e, QStringLiteral("ajout"));
  EXPECT_EQ(e.TexteRTF(), avant);
  e.close();
}

TEST_F(Editeur, FermetureEtEnregistrement) {
  const fs::path fichier = Dossier / "note.rtf";
  {
    std::ofstream(fichier) << "{\\rtf1 Premi\\'e8re version\\par}";
  }
  // Unchanged: no question, Cancel.
  {
    TFormEditeurRTFEtendu e;
    e.OuvrirFichier(fichier.string());
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Editeur de texte formaté note.rtf"));
    e.show();
    e.done(mrCancel);
    EXPECT_EQ(e.result(), mrCancel);
    EXPECT_TRUE(Dialogue->Messages.empty());
  }
  // Changed, answered No: Cancel, not modified, file untouched.
  {
    TFormEditeurRTFEtendu e;
    e.OuvrirFichier(fichier.string());
    e.show();
    Taper(e, QStringLiteral("X"));
    Dialogue->Reponses = {mrNo};
    e.done(mrCancel);
    EXPECT_EQ(Dialogue->Messages, std::vector<std::string>{"Voulez-vous enregistrer les modifications ?"});
    EXPECT_EQ(e.result(), mrCancel);
    EXPECT_FALSE(e.DocModifie);
    EXPECT_EQ(LireFichier(fichier), "{\\rtf1 Premi\\'e8re version\\par}");
  }
  // Changed, answered Yes: saved to the file, OK; nothing left beside it.
  {
    TFormEditeurRTFEtendu e;
    e.OuvrirFichier(fichier.string());
    e.show();
    Taper(e, QStringLiteral("Z"));
    Dialogue->Reponses = {mrYes};
    e.done(mrCancel);
    EXPECT_EQ(e.result(), mrOk);
    EXPECT_EQ(LireDocumentRTF(LireFichier(fichier)).TexteVisible(), "ZPremière version\n");
    int fichiers = 0;
    for (const auto& x : fs::directory_iterator(Dossier)) fichiers += x.is_regular_file();
    EXPECT_EQ(fichiers, 1);
  }
  // A second opening reads what was saved; the text as shown is the base of the next question.
  {
    TFormEditeurRTFEtendu e;
    e.OuvrirFichier(fichier.string());
    e.show();
    Dialogue->Messages.clear();
    e.done(mrCancel);
    EXPECT_TRUE(Dialogue->Messages.empty());
  }
}

TEST_F(Editeur, EnregistrementImpossible) {
  TFormEditeurRTFEtendu e;
  e.SetTexteRTF("{\\rtf1 Note\\par}");
  // A folder that cannot be written: a warning naming it, then the save-as dialog (cancelled here).
  e.EnregistrerFichier("/proc/note.rtf");
  ASSERT_FALSE(Dialogue->Messages.empty());
  EXPECT_EQ(Dialogue->Messages.back(), "Vous ne pouvez pas enregistrer un documents dans le répertoire \"/proc\"");
  EXPECT_EQ(DossiersEnregistrerSous, std::vector<std::string>{"/proc"});
  // A rename that fails (a folder stands at the name): reported, the folder whole, no file left beside it.
  const fs::path bloque = Dossier / "bloque.rtf";
  fs::create_directories(bloque / "dedans");
  Dialogue->Messages.clear();
  e.EnregistrerFichier(bloque.string());
  ASSERT_EQ(Dialogue->Messages.size(), 1u);
  EXPECT_EQ(Dialogue->Messages[0], "Impossible d'enregistrer le document \"" + bloque.string() + "\".");
  EXPECT_TRUE(fs::is_directory(bloque / "dedans"));
  int fichiers = 0;
  for (const auto& x : fs::directory_iterator(Dossier)) fichiers += x.is_regular_file();
  EXPECT_EQ(fichiers, 0);
}

TEST_F(Editeur, ApercuEtImpressionSurUneCopie) {
  TFormEditeurRTFEtendu e;
  e.SetTexteRTF("{\\rtf1 Solde au [DATE_FIN] {\\*\\bkmkstart TOTAL}{ TOTAL }{\\*\\bkmkend TOTAL}fin [AUTRE]\\par}");
  e.show();
  std::vector<std::pair<int, std::string>> appels;
  e.SurCodeCommentaire = [&](QTextEdit&, int Position, const std::string& Code) {
    appels.emplace_back(Position, Code);
    return Code == "DATE_FIN" ? std::string("[31]/12") : std::string("?");
  };
  QTextCursor c = e.WPRichText->textCursor();
  c.setPosition(5);
  e.WPRichText->setTextCursor(c);
  const std::string avant = e.TexteRTF();
  e.Apercu();
  EXPECT_EQ(VisibleImprime(), "Solde au 31/12 fin ?\n");
  EXPECT_EQ((appels), (std::vector<std::pair<int, std::string>>{{1, "DATE_FIN"}, {1, "AUTRE"}}));
  EXPECT_EQ(e.TexteRTF(), avant);
  EXPECT_EQ(e.WPRichText->textCursor().position(), 5);

  // Printing asks first; Cancel prints nothing.
  Imprime.clear();
  Dialogue->Reponses = {mrCancel};
  e.Imprimer();
  EXPECT_TRUE(Imprime.empty());
  Dialogue->Reponses = {mrOk};
  e.Imprimer();
  EXPECT_EQ(VisibleImprime(), "Solde au 31/12 fin ?\n");
  EXPECT_EQ(e.TexteRTF(), avant);
  // Without a handler the codes are printed as typed.
  e.SurCodeCommentaire = nullptr;
  e.Apercu();
  EXPECT_EQ(VisibleImprime(), "Solde au [DATE_FIN] fin [AUTRE]\n");
  // No printer: said, nothing printed.
  AvecImprimante = false;
  Imprime.clear();
  Dialogue->Messages.clear();
  Dialogue->Reponses = {mrOk};
  e.Imprimer();
  EXPECT_EQ(Dialogue->Messages, (std::vector<std::string>{"Etes-vous sûr de vouloir imprimer ?", "Aucune imprimante installée !"}));
  EXPECT_TRUE(Imprime.empty());
  e.close();
}

TEST_F(Editeur, OutilsDuMenu) {
  int appels = 0;
  auto* passager = new OutilCompte(&appels);
  auto* permanent = new OutilCompte(&appels, true);
  TFormEditeurRTFEtendu e;
  e.AjouterOutil(passager);
  e.AjouterOutil(passager);
  e.AjouterOutil(permanent);
  EXPECT_EQ(e.MenuOutils->actions().size(), 2);
  e.show();
  EXPECT_TRUE(e.MenuOutils->menuAction()->isVisible());
  e.MenuOutils->actions()[0]->trigger();
  EXPECT_EQ(appels, 1);
  e.done(mrCancel);
  ASSERT_EQ(e.MenuOutils->actions().size(), 1);
  EXPECT_EQ(static_cast<TMenuItemEditeurRTF*>(e.MenuOutils->actions()[0])->Outil(), permanent);
  e.SupprimerOutil(nullptr);
  EXPECT_TRUE(e.MenuOutils->actions().isEmpty());
}

TEST_F(Editeur, OuvertureEtFenetresVisibles) {
  const fs::path casse = Dossier / "casse.rtf";
  std::ofstream(casse) << "{\\rtf1 {\\b inachev\\'e9\\par}";
  TFormEditeurRTFEtendu e;
  e.SetTexteRTF("{\\rtf1 Gard\\'e9\\par}");
  const std::string avant = e.TexteRTF();
  e.OuvrirFichier(casse.string());
  EXPECT_EQ(e.TexteRTF(), avant);
  ASSERT_EQ(Dialogue->Messages.size(), 1u);
  EXPECT_EQ(Dialogue->Messages[0], "Texte RTF incorrect : le document n'est pas fermé.\n" + casse.string());
  EXPECT_THROW(e.SetTexteRTF("{\\rtf1 }}"), EConvertError);
  EXPECT_EQ(e.TexteRTF(), avant);
  EXPECT_EQ(TFormEditeurRTFEtendu::NombreEditeursVisibles(), 0);
  e.show();
  EXPECT_EQ(TFormEditeurRTFEtendu::NombreEditeursVisibles(), 1);
  e.SetZoom(1200);
  EXPECT_EQ(e.Zoom(), 100);
  EXPECT_EQ(e.StatusBar->currentMessage(), QStringLiteral("Zoom = 100%"));
  e.close();
}

TEST_F(Editeur, SignetsDepuisLaSelection) {
  TFormEditeurRTFEtendu e;
  e.SetTexteRTF("{\\rtf1 Un \\'e9cart 3 constat\\'e9\\par}");
  e.show();
  QTextCursor c = e.WPRichText->textCursor();
  c.setPosition(3);
  c.setPosition(10, QTextCursor::KeepAnchor);
  e.WPRichText->setTextCursor(c);
  e.MettreAJourEtats();
  EXPECT_TRUE(e.ActionCreerSignet->isEnabled());
  e.ActionCreerSignet->trigger();
  EXPECT_EQ(SignetsDocument(*e.WPRichText->document()), std::vector<std::string>{"ECART 3"});
  EXPECT_EQ(DepuisQt(e.WPRichText->toPlainText()), "Un  ECART 3 écart 3 constaté");
  // A name that exists changes nothing.
  const std::string avant = e.TexteRTF();
  InsererSignet(*e.WPRichText, "ECART 3", true);
  EXPECT_EQ(e.TexteRTF(), avant);
  // Hidden, the name stays in the file as hidden text and never reaches the preview.
  e.ActionAfficherSignets->trigger();
  EXPECT_NE(e.TexteRTF().find("\\v  ECART 3 }"), std::string::npos);
  e.Apercu();
  EXPECT_EQ(VisibleImprime(), "Un écart 3 constaté\n");
  e.close();
}

TEST_F(Editeur, GestionDesSignets) {
  TFormEditeurRTFEtendu e;
  e.SetTexteRTF("{\\rtf1 Texte\\par}");
  e.show();
  InsererSignet(*e.WPRichText, "A", true);
  InsererSignet(*e.WPRichText, "B", true);
  TFormRTFGestionSignet& g = FormRTFGestionSignet();
  int etape = 0;
  test::QuandModal([&](QWidget* w) {
    ASSERT_EQ(w, &g);
    EXPECT_EQ(g.ListBoxSignet->count(), 2);
    EXPECT_EQ(g.ListBoxSignet->currentRow(), 0);
    // Deleting the last name selects the new last one; deleting the only one disables the buttons.
    g.ListBoxSignet->setCurrentRow(1);
    Dialogue->Reponses = {mrYes, mrYes};
    g.Supprimer();
    EXPECT_EQ(g.ListBoxSignet->count(), 1);
    EXPECT_EQ(g.ListBoxSignet->currentItem()->text(), QStringLiteral("A"));
    g.Supprimer();
    EXPECT_EQ(g.ListBoxSignet->count(), 0);
    EXPECT_FALSE(g.BoutonSupprimer->isEnabled());
    EXPECT_FALSE(g.BoutonAller->isEnabled());
    EXPECT_TRUE(g.CheckBoxAfficher->isChecked());
    etape = 1;
    g.BoutonFermer->click();
  });
  e.ActionGestionSignets->trigger();
  EXPECT_EQ(etape, 1);
  EXPECT_EQ(Dialogue->Messages[0], "Etes-vous sûr de vouloir supprimer le signet \"B\" ?");
  // The names' text stays in the document.
  EXPECT_EQ(DepuisQt(e.WPRichText->toPlainText()), "Texte A  B ");
  EXPECT_TRUE(SignetsDocument(*e.WPRichText->document()).empty());
  e.close();
}

TEST_F(Editeur, DialoguesDeSaisie) {
  // "Ajout d'un signet": a blank types "_", letters are upper-cased, other keys are dropped.
  TFormRTFAjoutSignet& a = FormRTFAjoutSignet();
  a.EditValeur->clear();
  a.show();
  EXPECT_FALSE(a.BoutonOK->isEnabled());
  QTest::keyClicks(a.EditValeur, QStringLiteral("total general-2!"));
  EXPECT_EQ(a.Signet(), "TOTAL_GENERAL2");
  EXPECT_TRUE(a.BoutonOK->isEnabled());
  // Enter is the dialog's OK.
  QTest::keyClick(a.EditValeur, Qt::Key_Return);
  EXPECT_FALSE(a.isVisible());
  EXPECT_EQ(a.result(), QDialog::Accepted);
  EXPECT_EQ(a.Signet(), "TOTAL_GENERAL2");
  // The value dialog refuses a letter typed, and 12a pasted at OK.
  TFormRTFSelectionValeur& v = FormRTFSelectionValeur();
  v.SetValeur(0);
  v.show();
  v.EditValeur->clear();
  QTest::keyClicks(v.EditValeur, QStringLiteral("1x2"));
  EXPECT_EQ(v.EditValeur->text(), QStringLiteral("12"));
  v.EditValeur->setText(QStringLiteral("12a"));
  v.accept();
  EXPECT_TRUE(v.isVisible());
  ASSERT_FALSE(Dialogue->Messages.empty());
  EXPECT_EQ(Dialogue->Messages.back(), "La valeur saisie est incorrecte!");
  v.EditValeur->setText(QStringLiteral("120"));
  v.accept();
  EXPECT_FALSE(v.isVisible());
  EXPECT_EQ(v.Valeur(), 120);
  // Enter validates from the keyboard, Escape cancels.
  v.show();
  v.EditValeur->setText(QStringLiteral("15"));
  QTest::keyClick(v.EditValeur, Qt::Key_Return);
  EXPECT_FALSE(v.isVisible());
  EXPECT_EQ(v.result(), QDialog::Accepted);
  EXPECT_EQ(v.Valeur(), 15);
  v.show();
  QTest::keyClick(v.EditValeur, Qt::Key_Escape);
  EXPECT_FALSE(v.isVisible());
  EXPECT_EQ(v.result(), QDialog::Rejected);
}

// The paragraph dialog shows the cursor's paragraph and sets every paragraph of the selection, and only them;
// what it sets is what the RTF keeps; cancelling changes nothing.
// A length typed "1,5" or with the keypad's point "1.5" reads 1,5 cm, under the C settings and the French ones: the
// program's number format decides, not the machine's.
TEST_F(Editeur, DialogueParagrapheLitLesChiffresAuFormatDuProgramme) {
  const QLocale avant;
  for (const QLocale& l : {QLocale::c(), QLocale(QLocale::French, QLocale::France)}) {
    QLocale::setDefault(l);
    for (const char* tape : {"1,5", "1.5"}) {
      SCOPED_TRACE(l.name().toStdString() + " " + tape);
      TDialogueParagraphe d(nullptr, QTextBlockFormat());
      d.show();
      QLineEdit* e = d.EditRetraitGauche->findChild<QLineEdit*>();
      ASSERT_NE(e, nullptr);
      d.EditRetraitGauche->setFocus();
      d.EditRetraitGauche->selectAll();
      for (const char c : std::string(tape))
        if (c == '.') QTest::keyClick(e, Qt::Key_Period, Qt::KeypadModifier);
        else QTest::keyClick(e, c);
      QTest::keyClick(e, Qt::Key_Tab);
      EXPECT_DOUBLE_EQ(d.EditRetraitGauche->value(), 1.5) << e->text().toStdString();
      EXPECT_TRUE(d.EditRetraitGauche->text().startsWith(QStringLiteral("1,5"))) << d.EditRetraitGauche->text().toStdString();
    }
  }
  QLocale::setDefault(avant);
}

TEST_F(Editeur, DialogueParagraphe) {
  TFormEditeurRTFEtendu e;
  e.SetTexteRTF("{\\rtf1 un\\par deux\\par\\pard\\qr\\li567 trois\\par}");
  e.show();
  QTextCursor c(e.WPRichText->document()->findBlockByNumber(0));
  c.setPosition(e.WPRichText->document()->findBlockByNumber(1).position() + 2, QTextCursor::KeepAnchor);
  e.WPRichText->setTextCursor(c);
  bool vu = false;
  test::QuandModal([&](QWidget* w) {
    auto* d = qobject_cast<TDialogueParagraphe*>(w);
    if (!d) {
      ADD_FAILURE();
      w->close();
      return;
    }
    vu = true;
    EXPECT_EQ(d->ComboAlignement->currentText(), QStringLiteral("Gauche"));
    EXPECT_FALSE(d->EditInterligne->isEnabled());
    d->ComboAlignement->setCurrentIndex(1);
    d->EditRetraitGauche->setValue(1.5);
    d->EditPremiereLigne->setValue(-0.5);
    d->EditEspaceApres->setValue(0.2);
    d->ComboInterligne->setCurrentIndex(2);
    EXPECT_TRUE(d->EditInterligne->isEnabled());
    d->EditInterligne->setValue(0.6);
    d->accept();
  });
  e.findChild<QAction*>(QStringLiteral("ActionParagraphe"))->trigger();
  EXPECT_TRUE(vu);
  const TDocumentRTF d = LireDocumentRTF(e.TexteRTF());
  ASSERT_EQ(d.Blocs.size(), 3u);
  for (size_t i = 0; i < 2; ++i) {
    const TParagrapheRTF& p = d.Blocs[i].Paragraphe;
    EXPECT_EQ(p.Alignement, TAlignementRTF::Centre) << i;
    EXPECT_EQ(p.RetraitGauche, 850) << i;
    EXPECT_EQ(p.RetraitPremiereLigne, -283) << i;
    EXPECT_EQ(p.EspaceApres, 113) << i;
    EXPECT_EQ(p.Interligne, -340) << i;
  }
  EXPECT_EQ(d.Blocs[2].Paragraphe.Alignement, TAlignementRTF::Droite);
  EXPECT_EQ(d.Blocs[2].Paragraphe.RetraitGauche, 567);
  EXPECT_EQ(d.Blocs[2].Paragraphe.Interligne, 0);

  // Opened again on the first paragraph it shows what was set; cancelled, the text stays as it is.
  const std::string avant = e.TexteRTF();
  e.WPRichText->setTextCursor(QTextCursor(e.WPRichText->document()->findBlockByNumber(0)));
  test::QuandModal([&](QWidget* w) {
    auto* dlg = qobject_cast<TDialogueParagraphe*>(w);
    if (!dlg) {
      ADD_FAILURE();
      w->close();
      return;
    }
    EXPECT_EQ(dlg->ComboAlignement->currentText(), QStringLiteral("Centré"));
    EXPECT_DOUBLE_EQ(dlg->EditRetraitGauche->value(), 1.5);
    EXPECT_EQ(dlg->ComboInterligne->currentIndex(), 2);
    EXPECT_DOUBLE_EQ(dlg->EditInterligne->value(), 0.6);
    dlg->EditRetraitGauche->setValue(9);
    dlg->reject();
  });
  e.findChild<QAction*>(QStringLiteral("ActionParagraphe"))->trigger();
  EXPECT_EQ(e.TexteRTF(), avant);
  e.close();
}

// The tabs dialog: stops defined, one replaced at the same place, one removed, the cursor's paragraph alone
// changed; the stops come back from the RTF text and show again sorted in the dialog.
TEST_F(Editeur, DialogueTabulations) {
  TFormEditeurRTFEtendu e;
  e.SetTexteRTF("{\\rtf1 un\\par\\pard\\tx4000 deux\\par}");
  e.show();
  e.WPRichText->setTextCursor(QTextCursor(e.WPRichText->document()->findBlockByNumber(1)));
  test::QuandModal([&](QWidget* w) {
    auto* d = qobject_cast<TDialogueTabulations*>(w);
    if (!d) {
      ADD_FAILURE();
      w->close();
      return;
    }
    ASSERT_EQ(d->ListeTabulations->count(), 1);
    auto definir = [d](double cm, int type) {
      d->EditPosition->setValue(cm);
      d->ComboType->setCurrentIndex(type);
      QTest::mouseClick(d->BoutonDefinir, Qt::LeftButton);
    };
    definir(5, 0);
    definir(2.5, 0);
    definir(2.5, 2);  // same place: becomes a right stop
    definir(1, 3);
    ASSERT_EQ(d->ListeTabulations->count(), 4);
    EXPECT_EQ(d->ListeTabulations->item(1)->text(), QStringLiteral("2,50 cm  Droite"));
    d->ListeTabulations->setCurrentRow(3);  // the stop read from the text, 4000 twips, last
    QTest::mouseClick(d->BoutonSupprimer, Qt::LeftButton);
    EXPECT_EQ(d->ListeTabulations->count(), 3);
    d->accept();
  });
  e.findChild<QAction*>(QStringLiteral("ActionTabulations"))->trigger();
  const std::string rtf = e.TexteRTF();
  const TDocumentRTF d = LireDocumentRTF(rtf);
  ASSERT_EQ(d.Blocs.size(), 2u);
  EXPECT_TRUE(d.Blocs[0].Paragraphe.Tabulations.empty());
  const std::vector<TTabulationRTF> attendu{{567, TTypeTabulationRTF::Decimale},
                                            {1417, TTypeTabulationRTF::Droite},
                                            {2835, TTypeTabulationRTF::Gauche}};
  EXPECT_EQ(d.Blocs[1].Paragraphe.Tabulations, attendu);
  EXPECT_EQ(e.WPRichText->document()->findBlockByNumber(1).blockFormat().tabPositions().at(0).delimiter,
            QLatin1Char(','));
  // Loaded again, the editor writes the same text.
  e.SetTexteRTF(rtf);
  EXPECT_EQ(e.TexteRTF(), rtf);
  // "Tout supprimer" empties the paragraph's stops.
  e.WPRichText->setTextCursor(QTextCursor(e.WPRichText->document()->findBlockByNumber(1)));
  test::QuandModal([&](QWidget* w) {
    auto* dlg = qobject_cast<TDialogueTabulations*>(w);
    if (!dlg) {
      ADD_FAILURE();
      w->close();
      return;
    }
    EXPECT_EQ(dlg->ListeTabulations->count(), 3);
    QTest::mouseClick(dlg->BoutonToutSupprimer, Qt::LeftButton);
    dlg->accept();
  });
  e.findChild<QAction*>(QStringLiteral("ActionTabulations"))->trigger();
  EXPECT_TRUE(LireDocumentRTF(e.TexteRTF()).Blocs.at(1).Paragraphe.Tabulations.empty());
  e.close();
}

// The ruler follows the cursor's paragraph; dragging a mark sets that indent, to the millimetre, on the
// selection's paragraphs; a click away from the marks, or on a read-only document, changes nothing.
// The borders dialog: the selection's paragraphs framed at the width and distance chosen (kept in the RTF
// text), shown again when it opens on them; the toolbar's sides go on and off, all, none; the frame drawn
// round the text in the window.
TEST_F(Editeur, BorduresDesParagraphes) {
  TFormEditeurRTFEtendu e;
  e.SetTexteRTF("{\\rtf1 un\\par deux\\par trois\\par}");
  e.show();
  QTextDocument& doc = *e.WPRichText->document();
  QTextCursor c(doc.findBlockByNumber(0));
  c.setPosition(doc.findBlockByNumber(1).position() + 1, QTextCursor::KeepAnchor);
  e.WPRichText->setTextCursor(c);
  bool vu = false;
  test::QuandModal([&](QWidget* w) {
    auto* d = qobject_cast<TDialogueBordures*>(w);
    if (!d) {
      ADD_FAILURE();
      w->close();
      return;
    }
    vu = true;
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Bordures et trames"));
    EXPECT_FALSE(d->CaseHaut->isChecked());
    d->BoutonEncadre->click();
    EXPECT_TRUE(d->CaseGauche->isChecked());
    EXPECT_FALSE(d->CaseEntre->isChecked());
    d->EditLargeur->setValue(1.5);
    d->EditEspacement->setValue(0.2);
    d->accept();
  });
  e.findChild<QAction*>(QStringLiteral("ActionBordures"))->trigger();
  EXPECT_TRUE(vu);
  TBorduresRTF cadre;
  cadre.Haut = cadre.Bas = cadre.Gauche = cadre.Droite = true;
  cadre.Largeur = 30;
  cadre.Espace = 113;
  TDocumentRTF d = LireDocumentRTF(e.TexteRTF());
  ASSERT_EQ(d.Blocs.size(), 3u);
  EXPECT_EQ(d.Blocs[0].Paragraphe.Bordures, cadre);
  EXPECT_EQ(d.Blocs[1].Paragraphe.Bordures, cadre);
  EXPECT_TRUE(d.Blocs[2].Paragraphe.Bordures.Aucune());
  EXPECT_NE(e.TexteRTF().find("\\brdrt\\brdrs\\brdrw30\\brsp113"), std::string::npos);

  // Drawn round the two paragraphs as one frame: the top line above "un", the left side beside both.
  QApplication::processEvents();
  const QImage image = e.WPRichText->viewport()->grab().toImage();
  const QRectF un = doc.documentLayout()->blockBoundingRect(doc.findBlockByNumber(0));
  const QRectF deux = doc.documentLayout()->blockBoundingRect(doc.findBlockByNumber(1));
  const int gauche = static_cast<int>(std::lround(un.left() - 113 / TwipsParPixel)) -
                     e.WPRichText->horizontalScrollBar()->value();
  const int haut = static_cast<int>(std::lround(un.top() - 113 / TwipsParPixel)) - e.WPRichText->verticalScrollBar()->value();
  const auto sombre = [&](int x, int y) { return qGray(image.pixel(x, y)) < 100; };
  EXPECT_TRUE(sombre(gauche + 40, haut) || sombre(gauche + 40, haut + 1)) << gauche << "," << haut;
  const int milieuDeux = static_cast<int>(deux.center().y()) - e.WPRichText->verticalScrollBar()->value();
  EXPECT_TRUE(sombre(gauche, milieuDeux) || sombre(gauche + 1, milieuDeux)) << milieuDeux;
  // No line between them: they share the frame.
  const int entre = static_cast<int>((un.bottom() + deux.top()) / 2) - e.WPRichText->verticalScrollBar()->value();
  EXPECT_FALSE(sombre(gauche + 40, entre));

  // Opened again on them it shows their sides.
  test::QuandModal([&](QWidget* w) {
    auto* dlg = qobject_cast<TDialogueBordures*>(w);
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->CaseHaut->isChecked());
    EXPECT_DOUBLE_EQ(dlg->EditLargeur->value(), 1.5);
    dlg->reject();
  });
  e.findChild<QAction*>(QStringLiteral("ActionBordures"))->trigger();

  // The toolbar: a side on, then off again; all (with the lines between); none.
  e.WPRichText->setTextCursor(QTextCursor(doc.findBlockByNumber(2)));
  e.ActionBordureBas->trigger();
  d = LireDocumentRTF(e.TexteRTF());
  EXPECT_TRUE(d.Blocs[2].Paragraphe.Bordures.Bas);
  EXPECT_FALSE(d.Blocs[2].Paragraphe.Bordures.Haut);
  e.ActionBordureBas->trigger();
  EXPECT_TRUE(LireDocumentRTF(e.TexteRTF()).Blocs[2].Paragraphe.Bordures.Aucune());
  e.WPRichText->selectAll();
  e.ActionBorduresToutes->trigger();
  d = LireDocumentRTF(e.TexteRTF());
  for (const TBlocRTF& b : d.Blocs) EXPECT_TRUE(b.Paragraphe.Bordures.Entre && b.Paragraphe.Bordures.Gauche);
  e.ActionBorduresAucune->trigger();
  d = LireDocumentRTF(e.TexteRTF());
  for (const TBlocRTF& b : d.Blocs) EXPECT_TRUE(b.Paragraphe.Bordures.Aucune());
  e.close();
}

// The document laid out in pages of its page setup: the vertical ruler shows each page's margins as it scrolls
// by; the page number and page count follow the pages on screen, in the RTF text and on paper.
TEST_F(Editeur, PagesRegleVerticaleEtNumerosDePage) {
  std::string rtf = "{\\rtf1\\paperw11906\\paperh16838\\margl1420\\margr1420\\margt1420\\margb1420 ";
  for (int i = 1; i <= 150; ++i) rtf += "Ligne " + std::to_string(i) + "\\par ";
  rtf += "Page {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}} sur {\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 1}}\\par}";
  TFormEditeurRTFEtendu e;
  e.SetTexteRTF(rtf);
  e.resize(900, 700);
  e.show();
  QApplication::processEvents();
  QTextDocument& doc = *e.WPRichText->document();
  const double hauteur = 16838 / TwipsParPixel;
  EXPECT_NEAR(doc.pageSize().height(), hauteur, 0.01);
  EXPECT_NEAR(doc.pageSize().width(), 11906 / TwipsParPixel, 0.01);
  const int pages = doc.pageCount();
  ASSERT_GE(pages, 3);
  // The fields of the last line: that page's number and the count, in the text as in the RTF written.
  const QTextBlock fin = doc.lastBlock();
  std::vector<std::string> valeurs;
  for (int p = fin.position(); p < fin.position() + fin.length(); ++p)
    if (doc.characterAt(p) == QChar::ObjectReplacementCharacter)
      valeurs.push_back(ValeurChampPage(doc, p, valeurs.empty() ? "PAGE" : "NUMPAGES"));
  EXPECT_EQ(valeurs, (std::vector<std::string>{std::to_string(pages), std::to_string(pages)}));
  const TDocumentRTF d = LireDocumentRTF(e.TexteRTF());
  std::vector<std::string> resultats;
  for (const TSegmentRTF& s : d.Blocs.back().Paragraphe.Segments)
    if (s.Type == TTypeSegmentRTF::Champ) resultats.push_back(s.Instruction + "=" + s.Texte);
  EXPECT_EQ(resultats, (std::vector<std::string>{"PAGE=" + std::to_string(pages), "NUMPAGES=" + std::to_string(pages)}));
  // A field inserted at the top follows its page too.
  e.WPRichText->setTextCursor(QTextCursor(doc.firstBlock()));
  e.InsererChamp("PAGE");
  EXPECT_EQ(ValeurChampPage(doc, 0, "PAGE"), "1");

  // The vertical ruler: the second page's top margin grey, its text white, at the place the scroll gives.
  TRegleVerticale& r = *e.RegleVerticale;
  e.WPRichText->verticalScrollBar()->setValue(static_cast<int>(hauteur));
  QApplication::processEvents();
  const double marge = 1420 / TwipsParPixel;
  const int yMarge = r.YDePosition(hauteur + marge / 2), yTexte = r.YDePosition(hauteur + marge + 30);
  EXPECT_NEAR(yMarge - r.YDePosition(0), hauteur + marge / 2, 1);
  const QImage image = r.grab().toImage();
  ASSERT_GT(yTexte, 0);
  ASSERT_LT(yTexte, image.height());
  EXPECT_EQ(image.pixelColor(r.width() / 2 + 5, yMarge).rgb(), r.palette().color(QPalette::Mid).rgb());
  EXPECT_EQ(image.pixelColor(4, yTexte).rgb(), r.palette().color(QPalette::Base).rgb());

  // On paper: as many pages, the last one numbered, the first one not the last.
  const fs::path pdf = Dossier / "pages.pdf";
  {
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setOutputFormat(QPrinter::PdfFormat);
    imprimante.setOutputFileName(QString::fromStdString(pdf.string()));
    ImprimerDocumentRTF(imprimante, doc);
  }
  const std::vector<std::string> texte = test::PagesPDF(pdf.string());
  ASSERT_EQ(texte.size(), static_cast<size_t>(pages));
  EXPECT_NE(texte.back().find("Page " + std::to_string(pages) + " sur " + std::to_string(pages)), std::string::npos)
      << texte.back();
  EXPECT_NE(texte.front().find("Ligne 1"), std::string::npos);
  EXPECT_NE(texte.front().find("1Ligne 1"), std::string::npos);  // the field inserted on the first page
  e.close();
}

// Paragraph borders reach paper: the page of a framed paragraph has the frame's lines more than the same page
// without it.
TEST_F(Editeur, BorduresImprimees) {
  const auto noirs = [this](const std::string& rtf, const std::string& nom) {
    QTextDocument doc;
    ChargerTexteRTFQt(doc, rtf);
    const fs::path pdf = Dossier / (nom + ".pdf");
    {
      QPrinter imprimante(QPrinter::HighResolution);
      imprimante.setOutputFormat(QPrinter::PdfFormat);
      imprimante.setOutputFileName(QString::fromStdString(pdf.string()));
      ImprimerDocumentRTF(imprimante, doc);
    }
    const std::string image = (Dossier / nom).string();
    EXPECT_EQ(std::system(("pdftoppm -r 50 -gray -singlefile '" + pdf.string() + "' '" + image + "'").c_str()), 0);
    const QImage page(QString::fromStdString(image + ".pgm"));
    int n = 0;
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x) n += qGray(page.pixel(x, y)) < 128;
    return n;
  };
  const int sans = noirs("{\\rtf1 avant\\par encadré\\par après\\par}", "sans");
  const int avec = noirs("{\\rtf1 avant\\par\\pard\\box\\brdrs\\brdrw30 encadré\\par\\pard après\\par}", "avec");
  // The frame round a line of text across the page: its top and bottom lines, some 300 dark pixels each at
  // this resolution, and its sides.
  EXPECT_GT(avec - sans, 400) << sans << " " << avec;
}

TEST_F(Editeur, RegleHorizontale) {
  TFormEditeurRTFEtendu e;
  e.SetTexteRTF("{\\rtf1 un\\par\\pard\\li1134 deux\\par trois\\par}");
  e.show();
  TRegle& r = *e.RegleHorizontale;
  QTextDocument& doc = *e.WPRichText->document();
  auto glisser = [&](QPoint de, QPoint vers) {
    QTest::mousePress(&r, Qt::LeftButton, {}, de);
    QTest::mouseRelease(&r, Qt::LeftButton, {}, vers);
  };
  const int bas = r.height() - 3;
  e.WPRichText->setTextCursor(QTextCursor(doc.findBlockByNumber(1)));
  EXPECT_EQ(r.XMarque(TRegle::TMarque::Gauche), r.XDePosition(1134 / TwipsParPixel));
  e.WPRichText->setTextCursor(QTextCursor(doc.findBlockByNumber(0)));
  const int gauche = r.XMarque(TRegle::TMarque::Gauche);
  EXPECT_EQ(gauche, r.XDePosition(0));

  const std::string avant = e.TexteRTF();
  glisser(QPoint(gauche + 60, bas), QPoint(gauche + 120, bas));
  EXPECT_EQ(e.TexteRTF(), avant);

  glisser(QPoint(gauche + 1, bas), QPoint(gauche + 39, bas));  // 38 pixels: one centimetre
  glisser(QPoint(r.XMarque(TRegle::TMarque::PremiereLigne), 2), QPoint(r.XDePosition(0), 2));
  const int droite = r.XMarque(TRegle::TMarque::Droite);
  glisser(QPoint(droite, bas), QPoint(droite - 76, bas));
  TDocumentRTF d = LireDocumentRTF(e.TexteRTF());
  EXPECT_EQ(d.Blocs.at(0).Paragraphe.RetraitGauche, 567);
  EXPECT_EQ(d.Blocs.at(0).Paragraphe.RetraitPremiereLigne, -567);
  EXPECT_EQ(d.Blocs.at(0).Paragraphe.RetraitDroit, 1134);
  EXPECT_EQ(d.Blocs.at(1).Paragraphe.RetraitGauche, 1134);
  EXPECT_EQ(d.Blocs.at(2).Paragraphe.RetraitDroit, 0);

  e.WPRichText->setReadOnly(true);
  const std::string fige = e.TexteRTF();
  glisser(QPoint(r.XMarque(TRegle::TMarque::Gauche), bas), QPoint(r.XDePosition(200), bas));
  EXPECT_EQ(e.TexteRTF(), fige);
  e.close();
}

// "Caractères spéciaux": nothing chosen, nothing inserted; a double click on "€" inserts it at the cursor.
// The table dialog inserts the rows and columns asked; cancelled, no table.
TEST_F(Editeur, DialoguesSymboleEtTableau) {
  TFormEditeurRTFEtendu e;
  e.SetTexteRTF("{\\rtf1 Total \\par}");
  e.show();
  QTextCursor c = e.WPRichText->textCursor();
  c.setPosition(6);
  e.WPRichText->setTextCursor(c);
  QAction* caracteres = e.findChild<QAction*>(QStringLiteral("ActionCaracteres"));
  test::QuandModal([](QWidget* w) {
    auto* d = qobject_cast<TDialogueSymbole*>(w);
    if (d) EXPECT_TRUE(d->Symbole().isEmpty());
    else ADD_FAILURE();
    w->close();
  });
  caracteres->trigger();
  EXPECT_EQ(e.WPRichText->toPlainText(), QStringLiteral("Total "));
  test::QuandModal([](QWidget* w) {
    auto* d = qobject_cast<TDialogueSymbole*>(w);
    if (!d) {
      ADD_FAILURE();
      w->close();
      return;
    }
    const QList<QTableWidgetItem*> euros = d->GrilleSymboles->findItems(QStringLiteral("€"), Qt::MatchExactly);
    if (euros.size() != 1) {
      ADD_FAILURE() << euros.size();
      w->close();
      return;
    }
    d->GrilleSymboles->scrollToItem(euros.first());
    const QPoint centre = d->GrilleSymboles->visualItemRect(euros.first()).center();
    QTest::mouseClick(d->GrilleSymboles->viewport(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(d->LabelApercu->text(), QStringLiteral("€"));
    QTest::mouseDClick(d->GrilleSymboles->viewport(), Qt::LeftButton, {}, centre);
    if (d->isVisible()) w->close();
  });
  caracteres->trigger();
  EXPECT_EQ(e.WPRichText->toPlainText(), QStringLiteral("Total €"));

  QAction* tableau = e.findChild<QAction*>(QStringLiteral("ActionInsererTableau"));
  test::QuandModal([](QWidget* w) { w->close(); });
  tableau->trigger();
  EXPECT_EQ(e.WPRichText->textCursor().currentTable(), nullptr);
  test::QuandModal([](QWidget* w) {
    auto* d = qobject_cast<TDialogueTableau*>(w);
    if (!d) {
      ADD_FAILURE();
      w->close();
      return;
    }
    EXPECT_EQ(d->EditLignes->value(), 2);
    d->EditLignes->setValue(3);
    d->EditColonnes->setValue(4);
    d->accept();
  });
  tableau->trigger();
  QTextTable* t = e.WPRichText->textCursor().currentTable();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->rows(), 3);
  EXPECT_EQ(t->columns(), 4);
  e.close();
}

TEST_F(Editeur, TableauxEtEtatsDesMenus) {
  TFormEditeurRTFEtendu e;
  e.SetTexteRTF("{\\rtf1 Avant\\par}");
  e.show();
  e.MettreAJourEtats();
  EXPECT_FALSE(e.ActionFractionner->isEnabled());
  QTextCursor c = e.WPRichText->textCursor();
  c.movePosition(QTextCursor::End);
  e.WPRichText->setTextCursor(c);
  e.InsererTableau(3, 2);
  EXPECT_TRUE(e.ActionFractionner->isEnabled());
  QTextTable* t = e.WPRichText->textCursor().currentTable();
  ASSERT_NE(t, nullptr);
  t->cellAt(0, 0).firstCursorPosition().insertText("a");
  t->cellAt(1, 0).firstCursorPosition().insertText("b");
  t->cellAt(2, 0).firstCursorPosition().insertText("c");
  QTextCursor dans = t->cellAt(2, 0).firstCursorPosition();
  e.WPRichText->setTextCursor(dans);
  e.FractionnerTableauCourant();
  // The cursor's row starts the second table, an empty paragraph between them.
  const TDocumentRTF d = DocumentRTFDeQt(*e.WPRichText->document());
  std::vector<size_t> lignes;
  for (const TBlocRTF& b : d.Blocs)
    if (b.EstTableau()) lignes.push_back(b.Lignes.size());
  EXPECT_EQ(lignes, (std::vector<size_t>{2, 1}));
  EXPECT_EQ(d.TexteVisible(), "Avant\na\n\nb\n\n\nc\n\n\n");
  EXPECT_EQ(e.WPRichText->textCursor().currentTable(), nullptr);
  e.close();
}

TEST_F(Editeur, ImageDeReference) {
  TFormEditeurRTFEtendu e;
  test::FixerApparence(e);
  e.SetTexteRTF("{\\rtf1{\\fonttbl{\\f0 DejaVu Sans;}}\\pard\\qc\\f0\\fs28\\b Note de r\\'e9vision\\b0\\par"
                "\\pard\\f0\\fs20 Solde au [DATE_FIN] : 1 250,00 \\'80\\par}");
  e.show();
  // The size the earlier windows of the run left in the settings does not count.
  e.resize(790, 500);
  QApplication::processEvents();
  EXPECT_TRUE(test::ConformeALaReference(e, "editeur_rtf_etendu"));
  e.close();
}

}  // namespace
}  // namespace kel

namespace kel {
namespace {

// The preview's comment editor: a new file saved where the preview says, in the comment font.
TEST_F(Editeur, CommentairesDeLApercu) {
  const auto origine = TFormPrev::EditerCommentaire;
  InstallerEditeurCommentaires();
  const fs::path fichier = Dossier / "commentaire.rtf";
  TPoliceCanevas police;
  police.Nom = "DejaVu Sans";
  police.Taille = 11;
  int outils = -1;
  test::QuandModal([&outils](QWidget* w) {
    auto* e = qobject_cast<TFormEditeurRTFEtendu*>(w);
    ASSERT_NE(e, nullptr);
    outils = static_cast<int>(e->MenuOutils->actions().size());
    QTest::keyClicks(e->WPRichText, QStringLiteral("Vu avec le client"));
    e->done(mrCancel);
  });
  Dialogue->Reponses = {mrYes};
  EXPECT_TRUE(TFormPrev::EditerCommentaire(fichier.string(), &police));
  // The dynamic-field picker in the tools menu, outside the payroll application only.
  EXPECT_EQ(outils, 1);
  const TAppli applis = AppliEnCours();
  AppliEnCours() = TAppli{aPaie};
  test::QuandModal([&outils](QWidget* w) {
    auto* e = qobject_cast<TFormEditeurRTFEtendu*>(w);
    ASSERT_NE(e, nullptr);
    outils = static_cast<int>(e->MenuOutils->actions().size());
    e->done(mrCancel);
  });
  EXPECT_FALSE(TFormPrev::EditerCommentaire(fichier.string(), nullptr));
  AppliEnCours() = applis;
  EXPECT_EQ(outils, 0);
  const TDocumentRTF d = LireDocumentRTF(LireFichier(fichier));
  EXPECT_EQ(d.TexteVisible(), "Vu avec le client\n");
  EXPECT_EQ(d.Blocs.at(0).Paragraphe.Segments.at(0).Format.Police, "DejaVu Sans");
  EXPECT_EQ(d.Blocs.at(0).Paragraphe.Segments.at(0).Format.DemiPoints, 22);
  // A text saved from the editor's menu, then the window closed: the text did change.
  test::QuandModal([&fichier](QWidget* w) {
    auto* e = qobject_cast<TFormEditeurRTFEtendu*>(w);
    ASSERT_NE(e, nullptr);
    QTest::keyClicks(e->WPRichText, QStringLiteral(" et valide"));
    e->EnregistrerFichier(fichier.string());
    e->done(mrCancel);
  });
  EXPECT_TRUE(TFormPrev::EditerCommentaire(fichier.string(), nullptr));
  EXPECT_NE(LireDocumentRTF(LireFichier(fichier)).TexteVisible().find("et valide"), std::string::npos);
  TFormPrev::EditerCommentaire = origine;
}

}  // namespace
}  // namespace kel
