// The extended rich-text editor window (see EditeurRTFEtendu.h).
#include "ui/qt/editeur/EditeurRTFEtendu.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QFileDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QTextBlock>
#include <QTextTable>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QTime>
#include <QVBoxLayout>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "foundation/KELChaine.h"
#include "foundation/KELFichier.h"
#include "dossier/NotesRevision.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "ui/TAttente.h"
#include "ui/qt/editeur/DialoguesInsertion.h"
#include "ui/qt/editeur/DialoguesParagraphe.h"
#include "ui/qt/editeur/DocumentRTFQt.h"
#include "ui/qt/editeur/PagesRTFQt.h"
#include "ui/qt/editeur/Regle.h"

namespace kel {

// Runs a formatted-text editor as a window that works on one QTextDocument and turns it to and
// from RTF text. The constructor builds widgets, menus and signals; showEvent then sets the
// reference text and applies the usage mode and the exercise. A change is found by writing the
// document as RTF and comparing it with FTexteOrigine, so code that loads or saves a text has to
// renew that reference. Closing goes through done(), which checks the size, offers to save and
// derives the dialog's result. Printing and preview work on a separate hidden QTextEdit, filled
// afresh before each use, and the note modes load and store their text by exercise instead of by
// file.
TMenuItemEditeurRTF::TMenuItemEditeurRTF(TOutilsEditeurRTF* Outil, QObject* Parent)
    : QAction(VersQt(Outil->Libelle), Parent), FOutil(Outil) {}

namespace {

// Shared by the preview and the print dialog, so both lay the pages out through the same routine.
void ImprimerDocument(QPrinter& Imprimante, QTextDocument& Document) { ImprimerDocumentRTF(Imprimante, Document); }

}  // namespace

// A static std::function, so replacing it changes the dialog for the whole program. Qt returns an
// empty name when the user cancels, and EnregistrerFichier takes an empty name as "write nothing".
std::function<std::string(QWidget*, const std::string&)> TFormEditeurRTFEtendu::DialogueEnregistrerSous =
    [](QWidget* Parent, const std::string& Dossier) {
      return DepuisQt(QFileDialog::getSaveFileName(Parent, QString(), VersQt(Dossier),
                                                   QStringLiteral("Texte formaté (*.rtf)")));
    };
// Cancelling gives an empty name here too; OuvrirFichier then returns with the current text in
// place.
std::function<std::string(QWidget*)> TFormEditeurRTFEtendu::DialogueOuvrir = [](QWidget* Parent) {
  return DepuisQt(QFileDialog::getOpenFileName(Parent, QString(), QString(), QStringLiteral("Texte formaté (*.rtf)")));
};
std::function<void(QWidget*, QTextDocument&)> TFormEditeurRTFEtendu::DialogueApercu = [](QWidget* Parent,
                                                                                         QTextDocument& Imprime) {
  QPrinter imprimante(QPrinter::HighResolution);
  QPrintPreviewDialog d(&imprimante, Parent);
  d.setWindowTitle(QStringLiteral("Aperçu avant impression"));
  // The preview asks for painting again whenever its page settings change, so the document is
  // captured by reference and has to outlive exec(). Apercu passes the document of
  // WPRichTextTotal, which lives as long as the window.
  QObject::connect(&d, &QPrintPreviewDialog::paintRequested, &d,
                   [&Imprime](QPrinter* p) { ImprimerDocument(*p, Imprime); });
  d.exec();
};
// Imprimer asks this before it prepares the copy to print, and stops with a message when the list
// of printers is empty.
std::function<bool()> TFormEditeurRTFEtendu::ImprimanteInstallee = [] { return !QPrinterInfo::availablePrinters().isEmpty(); };
std::function<bool(QWidget*, QTextDocument&)> TFormEditeurRTFEtendu::DialogueImprimer = [](QWidget* Parent,
                                                                                           QTextDocument& Imprime) {
  QPrinter imprimante(QPrinter::HighResolution);
  QPrintDialog d(&imprimante, Parent);
  // The dialog puts the user's choices into imprimante, so the document is laid out for it after
  // acceptance; a cancel returns before anything is sent.
  if (d.exec() != QDialog::Accepted) return false;
  ImprimerDocument(imprimante, Imprime);
  return true;
};

// The order of construction matters. The text zone exists before CreerMenus, which connects
// actions to it; the actions exist before the cursor signals are connected, because
// MettreAJourEtats uses them; and InitialiserDocument comes last of these, since it moves the
// cursor and writes the zoom in the status bar.
TFormEditeurRTFEtendu::TFormEditeurRTFEtendu(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormEditeurRTFEtendu");
  setWindowTitle(QStringLiteral("Éditeur de texte formaté"));
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
  SetRacineBaseRegistre("Software\\VELTA-ROMIS\\Global\\Fenetres");
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(0);
  MenuBar = new QMenuBar(this);
  l->setMenuBar(MenuBar);
  BarreOutils1 = new QToolBar(this);
  BarreOutils1->setObjectName("BarreOutils1");
  BarreOutils2 = new QToolBar(this);
  BarreOutils2->setObjectName("BarreOutils2");
  l->addWidget(BarreOutils1);
  l->addWidget(BarreOutils2);
  PanelNoteAuto = new QWidget(this);
  PanelNoteAuto->setObjectName("PanelNoteAuto");
  auto* ln = new QVBoxLayout(PanelNoteAuto);
  ln->setContentsMargins(0, 0, 0, 0);
  WPRichTextAuto = new QTextEdit(PanelNoteAuto);
  WPRichTextAuto->setObjectName("WPRichTextAuto");
  // The automatic synthesis is for reading; what the user edits is in WPRichText.
  WPRichTextAuto->setReadOnly(true);
  ln->addWidget(WPRichTextAuto);
  PanelNoteAuto->hide();
  l->addWidget(PanelNoteAuto);
  WPRichText = new TZoneTexteRTF(this);
  WPRichText->setObjectName("WPRichText");
  WPRichText->setContextMenuPolicy(Qt::CustomContextMenu);
  RegleHorizontale = new TRegle(WPRichText, this);
  RegleVerticale = new TRegleVerticale(WPRichText, this);
  l->addWidget(RegleHorizontale);
  auto* texte = new QHBoxLayout;
  texte->setContentsMargins(0, 0, 0, 0);
  texte->setSpacing(0);
  texte->addWidget(RegleVerticale);
  texte->addWidget(WPRichText, 1);
  l->addLayout(texte, 1);
  // Kept out of the layout and never shown here: it is the working copy that PreparerImpression
  // fills and the print functions read.
  WPRichTextTotal = new QTextEdit(this);
  WPRichTextTotal->setObjectName("WPRichTextTotal");
  WPRichTextTotal->hide();
  PanelExercice = new QWidget(this);
  PanelExercice->setObjectName("PanelExercice");
  auto* le = new QHBoxLayout(PanelExercice);
  ComboBoxExercices = new QComboBox(PanelExercice);
  ComboBoxExercices->setObjectName("ComboBoxExercices");
  LabelAttention = new QLabel(PanelExercice);
  LabelAttention->setObjectName("LabelAttention");
  LabelAttention->setStyleSheet(QStringLiteral("color: #800000;"));
  le->addWidget(ComboBoxExercices);
  le->addWidget(LabelAttention, 1);
  PanelExercice->hide();
  l->addWidget(PanelExercice);
  StatusBar = new QStatusBar(this);
  l->addWidget(StatusBar);
  MenuContextuel = new QMenu(this);
  CreerMenus();
  // The menu is rebuilt at each request, since its entries depend on the mode, the selection and
  // whether the cursor is in a table. The point arrives in the viewport's coordinates, hence the
  // mapping through the viewport.
  connect(WPRichText, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    PreparerMenuContextuel();
    MenuContextuel->popup(WPRichText->viewport()->mapToGlobal(p));
  });
  // QComboBox emits activated for a choice by the user, not for setCurrentIndex. ChangerExercice
  // relies on this when it puts the former entry back after a refusal: it is not called a second
  // time.
  connect(ComboBoxExercices, &QComboBox::activated, this, &TFormEditeurRTFEtendu::ChangerExercice);
  connect(WPRichText, &QTextEdit::cursorPositionChanged, this, &TFormEditeurRTFEtendu::MettreAJourEtats);
  connect(WPRichText, &QTextEdit::selectionChanged, this, &TFormEditeurRTFEtendu::MettreAJourEtats);
  // 790 pixels on a screen at most 800 wide, else 865.
  const QScreen* ecran = screen() ? screen() : QGuiApplication::primaryScreen();
  // Without a screen, 1024 x 768 stands in, which gives a window of 865 x 728.
  const QSize taille = ecran ? ecran->availableGeometry().size() : QSize(1024, 768);
  // The height leaves 40 pixels of the available area free, up to 867: an available height of 768
  // gives 728, one of 1040 gives 867.
  resize(ecran && ecran->geometry().width() <= 800 ? 790 : 865, std::min(867, taille.height() - 40));
  InitialiserDocument();
  WPRichTextAuto->clear();
  MenuOptions->menuAction()->setVisible(true);
  ApresCreation();
}

// Null means every tool entry, persistent ones included. MenuOutils is still alive here, because
// Qt deletes child widgets in the base destructor, after this body.
TFormEditeurRTFEtendu::~TFormEditeurRTFEtendu() { SupprimerOutil(nullptr); }

// Handlers read the action fields when they are triggered, not when they are connected, so an
// entry may refer to an action created further down, as the bookmark manager does with
// ActionAfficherSignets.
void TFormEditeurRTFEtendu::CreerMenus() {
  // Creates an entry, names it and connects it. A handler may take the bool of triggered or no
  // argument: the checkable entries use it as their new state, the others leave it out.
  auto action = [this](QMenu* m, const char* texte, const char* nom, auto&& gestionnaire,
                       QKeySequence raccourci = QKeySequence()) {
    QAction* a = m->addAction(QString::fromUtf8(texte));
    a->setObjectName(nom);
    if (!raccourci.isEmpty()) a->setShortcut(raccourci);
    connect(a, &QAction::triggered, this, gestionnaire);
    return a;
  };
  MenuFichier = MenuBar->addMenu(QStringLiteral("&Fichier"));
  ActionNouveau = action(MenuFichier, "Nouveau...", "ActionNouveau", [] {}, QKeySequence(QStringLiteral("Ctrl+N")));
  ActionOuvrir = action(MenuFichier, "Ouvrir...", "ActionOuvrir", [this] { OuvrirFichier(""); },
                        QKeySequence(QStringLiteral("Ctrl+O")));
  // FDocument is read at the moment of the click; while the document has no name it is empty, and
  // EnregistrerFichier then asks for one.
  ActionEnregistrer = action(MenuFichier, "Enregistrer...", "ActionEnregistrer", [this] { EnregistrerFichier(FDocument); },
                             QKeySequence(QStringLiteral("Ctrl+S")));
  ActionEnregistrerSous = action(MenuFichier, "En&registrer sous...", "ActionEnregistrerSous", [this] { EnregistrerFichier(""); });
  MenuFichier->addSeparator();
  ActionMiseEnPage = action(MenuFichier, "Mise en &page...", "ActionMiseEnPage", [this] {
    QTextDocument* d = WPRichText->document();
    const TDocumentRTF page = DocumentRTFDeQt(*d);
    QPrinter p;
    // Page sizes are kept in twips, 20 to a point, while the printer object is set in points: a
    // width of 11906 becomes 595.3 points and a margin of 1420 becomes 71.
    p.setPageSize(QPageSize(QSizeF(page.LargeurPage / 20.0, page.HauteurPage / 20.0), QPageSize::Point));
    p.setPageMargins(QMarginsF(page.MargeGauche / 20.0, page.MargeHaut / 20.0, page.MargeDroite / 20.0, page.MargeBas / 20.0),
                     QPageLayout::Point);
    QPageSetupDialog dialogue(&p, this);
    // On cancel the document's page properties stay as they were.
    if (dialogue.exec() != QDialog::Accepted) return;
    const QPageLayout l = p.pageLayout();
    const QSizeF taille = l.pageSize().size(QPageSize::Point);
    const QMarginsF marges = l.margins(QPageLayout::Point);
    // Back to twips, rounded to the nearest: 595.3 points give 11906 again, where plain truncation
    // could lose one twip to floating-point error on each pass through the dialog.
    d->setProperty("kelLargeurPage", static_cast<int>(std::lround(taille.width() * 20)));
    d->setProperty("kelHauteurPage", static_cast<int>(std::lround(taille.height() * 20)));
    d->setProperty("kelMargeGauche", static_cast<int>(std::lround(marges.left() * 20)));
    d->setProperty("kelMargeDroite", static_cast<int>(std::lround(marges.right() * 20)));
    d->setProperty("kelMargeHaut", static_cast<int>(std::lround(marges.top() * 20)));
    d->setProperty("kelMargeBas", static_cast<int>(std::lround(marges.bottom() * 20)));
    d->setProperty("kelPaysage", l.orientation() == QPageLayout::Landscape);
    // The sizes are dynamic properties of the document, to which Qt's layout gives no meaning by
    // itself, so the text zone has to apply them.
    WPRichText->AppliquerMiseEnPage();
  });
  ActionApercu = action(MenuFichier, "&Aperçu avant impression", "ActionApercu", [this] { Apercu(); });
  ActionImprimer = action(MenuFichier, "&Imprimer...", "ActionImprimer", [this] { Imprimer(); },
                          QKeySequence(QStringLiteral("Ctrl+P")));
  MenuFichier->addSeparator();
  // Closing a Qt dialog leads through reject() to done(), so this way out also passes the size
  // check and the question about saving.
  ActionQuitter = action(MenuFichier, "&Quitter", "ActionQuitter", [this] { close(); },
                         QKeySequence(QStringLiteral("Alt+F4")));

  MenuInsertion = MenuBar->addMenu(QStringLiteral("&Insertion"));
  action(MenuInsertion, "&Saut de page", "ActionSautPage", [this] { InsererSautDePage(); });
  action(MenuInsertion, "Image", "ActionImage", [this] { ChoisirImage(); });
  action(MenuInsertion, "&Date", "ActionDate", [this] { InsererChamp("DATE"); });
  action(MenuInsertion, "&Heure", "ActionHeure", [this] { InsererChamp("TIME"); });
  action(MenuInsertion, "Numéro de page", "ActionNumeroPage", [this] { InsererChamp("PAGE"); });
  action(MenuInsertion, "Nombre de pages", "ActionNombrePages", [this] { InsererChamp("NUMPAGES"); });
  action(MenuInsertion, "Caractères s&péciaux", "ActionCaracteres", [this] {
    TDialogueSymbole d(this, WPRichText->currentFont());
    if (d.exec() == QDialog::Accepted && !d.Symbole().isEmpty()) WPRichText->textCursor().insertText(d.Symbole());
  });

  MenuFormat = MenuBar->addMenu(QStringLiteral("Forma&t"));
  action(MenuFormat, "P&olice...", "ActionPolice", [this] {
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, WPRichText->currentFont(), this);
    if (ok) WPRichText->setCurrentFont(f);
  });
  action(MenuFormat, "Pa&ragraphe...", "ActionParagraphe", [this] {
    TDialogueParagraphe d(this, WPRichText->textCursor().blockFormat());
    if (d.exec() == QDialog::Accepted) d.Appliquer(WPRichText->textCursor());
  });
  action(MenuFormat, "P&uces et numéros...", "ActionPuces", [this] {
    QTextCursor c = WPRichText->textCursor();
    // One entry serves both ways: a paragraph already in a list leaves it, otherwise a bulleted
    // list is created.
    if (c.currentList()) {
      c.currentList()->remove(c.block());
      QTextBlockFormat b = c.blockFormat();
      // QTextList::remove hands the list's indent over to the paragraph; without this reset the
      // text would stay shifted to the right after losing its bullet.
      b.setIndent(0);
      c.setBlockFormat(b);
    } else {
      c.createList(QTextListFormat::ListDisc);
    }
  });
  action(MenuFormat, "Bor&dures et trames...", "ActionBordures", [this] {
    TDialogueBordures d(this, WPRichText->textCursor().blockFormat());
    if (d.exec() == QDialog::Accepted) d.Appliquer(WPRichText->textCursor());
    // Paragraph borders are user properties of the block format, which Qt's own layout does not
    // draw, so the view is told to repaint.
    WPRichText->viewport()->update();
  });
  action(MenuFormat, "&Tabulations...", "ActionTabulations", [this] {
    TDialogueTabulations d(this, WPRichText->textCursor().blockFormat().tabPositions());
    if (d.exec() == QDialog::Accepted) d.Appliquer(WPRichText->textCursor());
  });

  MenuTableau = MenuBar->addMenu(QStringLiteral("Ta&bleau"));
  QMenu* inserer = MenuTableau->addMenu(QStringLiteral("&Insérer"));
  action(inserer, "&Tableau", "ActionInsererTableau", [this] {
    TDialogueTableau d(this);
    if (d.exec() == QDialog::Accepted) InsererTableau(d.EditLignes->value(), d.EditColonnes->value());
  });
  ActionInsererColonne = action(inserer, "&Colonne", "ActionInsererColonne", [this] {
    QTextCursor c = WPRichText->textCursor();
    // The new column goes to the right of the cursor's: from column 0 of three, it becomes column
    // 1. Outside a table currentTable() is null and nothing happens.
    if (QTextTable* t = c.currentTable()) t->insertColumns(t->cellAt(c).column() + 1, 1);
  });
  ActionInsererLigne = action(inserer, "&Ligne", "ActionInsererLigne", [this] {
    QTextCursor c = WPRichText->textCursor();
    if (QTextTable* t = c.currentTable()) t->insertRows(t->cellAt(c).row() + 1, 1);
  });
  QMenu* supprimer = MenuTableau->addMenu(QStringLiteral("&Supprimer"));
  ActionSupprimerTableau = action(supprimer, "&Tableau", "ActionSupprimerTableau", [this] {
    QTextCursor c = WPRichText->textCursor();
    // Qt removes the table itself when the rows to remove are all its rows, so no empty frame
    // stays behind.
    if (QTextTable* t = c.currentTable()) t->removeRows(0, t->rows());
  });
  ActionSupprimerColonne = action(supprimer, "&Colonne", "ActionSupprimerColonne", [this] {
    QTextCursor c = WPRichText->textCursor();
    // With a single column left, Qt deletes the whole table.
    if (QTextTable* t = c.currentTable()) t->removeColumns(t->cellAt(c).column(), 1);
  });
  ActionSupprimerLigne = action(supprimer, "&Ligne", "ActionSupprimerLigne", [this] {
    QTextCursor c = WPRichText->textCursor();
    if (QTextTable* t = c.currentTable()) t->removeRows(t->cellAt(c).row(), 1);
  });
  ActionFractionner = action(MenuTableau, "F&ractionner le tableau", "ActionFractionner", [this] { FractionnerTableauCourant(); });
  ActionFusionner = action(MenuTableau, "Fusionner cellule", "ActionFusionner", [this] {
    QTextCursor c = WPRichText->textCursor();
    // The cells to merge are those the cursor's selection covers; with no cells selected,
    // mergeCells changes nothing.
    if (QTextTable* t = c.currentTable()) t->mergeCells(c);
  });
  ActionLargeurColonne = action(MenuTableau, "L&argeur de colonne...", "ActionLargeurColonne", [this] { LargeurColonne(); });
  ActionHauteurLigne = action(MenuTableau, "&Hauteur de ligne(s)...", "ActionHauteurLigne", [this] { HauteurLigne(); });

  MenuSignets = MenuBar->addMenu(QStringLiteral("Signets"));
  ActionGestionSignets = action(MenuSignets, "&Gestion des signets...", "ActionGestionSignets", [this] {
    TFormRTFGestionSignet& g = FormRTFGestionSignet();
    // The dialog object is obtained from a function and may have been used before, so it receives
    // the current state of the menu entry first and gives back its own afterwards.
    g.SetSignetVisible(ActionAfficherSignets->isChecked());
    g.AfficherFeuille(*WPRichText);
    // setChecked does not emit triggered, so the tick follows the dialog's choice without running
    // AfficherSignets again.
    ActionAfficherSignets->setChecked(g.SignetVisible());
  });
  ActionCreerSignet = action(MenuSignets, "&Créer le signet", "ActionCreerSignet",
                             [this] { CreerSignet(*WPRichText, ActionAfficherSignets->isChecked()); });
  ActionCreerSignet->setToolTip(QStringLiteral("Faire du texte séléctionné un signet"));
  ActionAfficherSignets = action(MenuSignets, "&Afficher les signets", "ActionAfficherSignets",
                                 [this](bool v) { AfficherSignets(WPRichText, v); });
  ActionAfficherSignets->setCheckable(true);
  // Checked from the start, which agrees with OuvrirFichier: it passes this state to
  // AfficherSignets for each document it opens.
  ActionAfficherSignets->setChecked(true);

  MenuOptions = MenuBar->addMenu(QStringLiteral("O&ptions"));
  QAction* retours = action(MenuOptions, "Afficher les &retours chariots", "ActionRetours", [this](bool v) {
    // defaultTextOption() returns a copy, so the changed option must be set back on the document.
    // Starting from the current flags keeps the other display option when one of the two is
    // toggled.
    QTextOption o = WPRichText->document()->defaultTextOption();
    o.setFlags(v ? o.flags() | QTextOption::ShowLineAndParagraphSeparators : o.flags() & ~QTextOption::ShowLineAndParagraphSeparators);
    WPRichText->document()->setDefaultTextOption(o);
  });
  retours->setCheckable(true);
  QAction* tabulations = action(MenuOptions, "Afficher les ta&bulations", "ActionTabulationsVisibles", [this](bool v) {
    QTextOption o = WPRichText->document()->defaultTextOption();
    o.setFlags(v ? o.flags() | QTextOption::ShowTabsAndSpaces : o.flags() & ~QTextOption::ShowTabsAndSpaces);
    WPRichText->document()->setDefaultTextOption(o);
  });
  tabulations->setCheckable(true);

  MenuOutils = MenuBar->addMenu(QStringLiteral("Outils"));
  // Hidden while it has no entry; AjouterOutil shows it, and showEvent decides again from the
  // menu's contents.
  MenuOutils->menuAction()->setVisible(false);
  MenuAide = MenuBar->addMenu(QStringLiteral("&?"));
  MenuAide->addAction(QStringLiteral("Rubrique d'aide"));
  action(MenuAide, "A propos de", "ActionAPropos", [] {
    AfficherMessage("Éditeur de Texte\nVELTA-ROMIS", mtInformation, mbOKSeul);
  });

  // Toolbars: file, print and preview, editing, then formatting and tables.
  BarreOutils1->addAction(ActionNouveau);
  BarreOutils1->addAction(ActionOuvrir);
  BarreOutils1->addAction(ActionEnregistrer);
  BarreOutils1->addAction(ActionApercu);
  BarreOutils1->addAction(ActionImprimer);
  ActionCouper = BarreOutils1->addAction(QStringLiteral("Couper"), WPRichText, &QTextEdit::cut);
  ActionCouper->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
  ActionCopier = BarreOutils1->addAction(QStringLiteral("Copier"), WPRichText, &QTextEdit::copy);
  ActionCopier->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
  ActionColler = BarreOutils1->addAction(QStringLiteral("Coller"), WPRichText, &QTextEdit::paste);
  ActionColler->setShortcut(QKeySequence(QStringLiteral("Ctrl+V")));
  QAction* annuler = BarreOutils1->addAction(QStringLiteral("Annuler"), WPRichText, &QTextEdit::undo);
  annuler->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
  QAction* tout = BarreOutils1->addAction(QStringLiteral("Sélectionner tout"), WPRichText, &QTextEdit::selectAll);
  tout->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
  // No upper limit here: SetZoom deals with it. From 1000 this asks for 1010, which SetZoom turns
  // into 100.
  BarreOutils1->addAction(QStringLiteral("Zoom +"), this, [this] { SetZoom(FZoom + 10); });
  // The floor of 10 keeps repeated clicks from reaching zero or a negative zoom.
  BarreOutils1->addAction(QStringLiteral("Zoom -"), this, [this] { SetZoom(std::max(10, FZoom - 10)); });
  auto style = [this](const char* texte, auto&& effet) {
    QAction* a = BarreOutils2->addAction(QString::fromUtf8(texte), this, effet);
    return a;
  };
  // Toggles on the weight at the cursor: anything at or above Bold goes back to Normal, so a
  // heavier weight is also taken off by one click.
  style("Gras", [this] { WPRichText->setFontWeight(WPRichText->fontWeight() >= QFont::Bold ? QFont::Normal : QFont::Bold); });
  style("Italique", [this] { WPRichText->setFontItalic(!WPRichText->fontItalic()); });
  style("Souligné", [this] { WPRichText->setFontUnderline(!WPRichText->fontUnderline()); });
  style("Gauche", [this] { WPRichText->setAlignment(Qt::AlignLeft); });
  style("Centrer", [this] { WPRichText->setAlignment(Qt::AlignHCenter); });
  style("Droite", [this] { WPRichText->setAlignment(Qt::AlignRight); });
  style("Justifié", [this] { WPRichText->setAlignment(Qt::AlignJustify); });
  // Paragraph borders: a side goes on, or off when the cursor's paragraph has it; the others replace them all.
  const auto bordure = [this, &style](const char* texte, const char* nom, int cotes, bool basculer) {
    QAction* a = style(texte, [this, cotes, basculer] {
      QTextCursor c = WPRichText->textCursor();
      TModeBordures mode = TModeBordures::Remplacer;
      if (basculer) {
        const TBorduresRTF b = BorduresDeBloc(c.blockFormat());
        // A paragraph with a top and a left border gives 1 + 4 = 5. The bottom button (2) finds 5
        // & 2 = 0 and adds its side; the top button (1) finds 5 & 1 = 1 and removes it.
        const int actuels = (b.Haut ? 1 : 0) | (b.Bas ? 2 : 0) | (b.Gauche ? 4 : 0) | (b.Droite ? 8 : 0) | (b.Entre ? 16 : 0);
        mode = (actuels & cotes) ? TModeBordures::Retirer : TModeBordures::Ajouter;
      }
      // The mode comes from the cursor's own paragraph, then applies to whatever the cursor
      // covers, so paragraphs selected together get the same operation.
      ChangerBordures(c, cotes, mode);
      WPRichText->viewport()->update();
    });
    a->setObjectName(QString::fromLatin1(nom));
    return a;
  };
  ActionBordureHaut = bordure("Bordure en haut", "ActionBordureHaut", 1, true);
  ActionBordureBas = bordure("Bordure en bas", "ActionBordureBas", 2, true);
  ActionBordureGauche = bordure("Bordure à gauche", "ActionBordureGauche", 4, true);
  ActionBordureDroite = bordure("Bordure à droite", "ActionBordureDroite", 8, true);
  // 31 is the sum of the five sides, 1 + 2 + 4 + 8 + 16. With basculer false the mode stays
  // Remplacer, so the present borders do not matter.
  ActionBorduresToutes = bordure("Toutes les bordures", "ActionBorduresToutes", 31, false);
  // No side in replace mode: the borders there are replaced by none.
  ActionBorduresAucune = bordure("Cacher les bordures", "ActionBorduresAucune", 0, false);
  ActionBorduresInterieures = bordure("Bordures intérieures", "ActionBorduresInterieures", 16, true);
  // 15 is the four outer sides without 16, so a border between paragraphs goes away when this
  // replaces the set.
  ActionBorduresExterieures = bordure("Bordures extérieures", "ActionBorduresExterieures", 15, false);
  style("Insérer un tableau", [this] { InsererTableau(2, 2); });
  // Goes through the menu action instead of merging directly: Qt ignores a trigger on a disabled
  // action, so this button follows the state set by MettreAJourEtats.
  style("Fusionner les cellules", [this] { ActionFusionner->trigger(); });
}

// ---- Document ----

std::string TFormEditeurRTFEtendu::TexteRTF() const { return TexteRTFDeQt(*WPRichText->document()); }

// Replaces the whole text. FTexteOrigine is left alone, so a caller for whom the loaded text is
// the new starting point has to renew it afterwards, as ChangerExercice does.
void TFormEditeurRTFEtendu::SetTexteRTF(const std::string& Valeur) {
  WPRichText->setUpdatesEnabled(false);
  try {
    ChargerTexteRTFQt(*WPRichText->document(), Valeur);
  } catch (...) {
    // Painting must come back on before the exception leaves, otherwise the zone would stay frozen
    // for a caller that catches it, such as ChargerNoteCycle.
    WPRichText->setUpdatesEnabled(true);
    throw;
  }
  WPRichText->AppliquerMiseEnPage();
  WPRichText->setUpdatesEnabled(true);
}

// Counts characters, not visible content: a single space makes this false, whereas
// SansContenuVisible would still find nothing to keep.
bool TFormEditeurRTFEtendu::EstVide() const { return WPRichText->document()->isEmpty(); }

void TFormEditeurRTFEtendu::InitialiserDocument() {
  WPRichText->clear();
  // Clearing a QTextDocument does not reset its dynamic properties, so the page setup of the
  // former text has to be overwritten explicitly before it is applied.
  InitialiserMiseEnPage();
  WPRichText->AppliquerMiseEnPage();
  SetZoom(100);
  QTextCursor c = WPRichText->textCursor();
  c.movePosition(QTextCursor::Start);
  WPRichText->setTextCursor(c);
}

void TFormEditeurRTFEtendu::InitialiserMiseEnPage() {
  // The cast gives both elements the same pointer type, which the braced list needs in order to be
  // deduced. Both zones get the same page, so the synthesis and the note agree in size.
  for (QTextEdit* e : {static_cast<QTextEdit*>(WPRichText), WPRichTextAuto}) {
    QTextDocument* d = e->document();
    // In twips: 11906 / 20 = 595.3 points, or 210 mm, and 16838 / 20 = 841.9 points, or 297 mm, an
    // upright A4 sheet. The margins of 1420 make 71 points, about 25 mm.
    d->setProperty("kelLargeurPage", 11906);
    d->setProperty("kelHauteurPage", 16838);
    for (const char* m : {"kelMargeGauche", "kelMargeDroite", "kelMargeHaut", "kelMargeBas"}) d->setProperty(m, 1420);
    d->setProperty("kelPaysage", false);
  }
  setWindowTitle(VersQt(TitreEditeur("")));
}

void TFormEditeurRTFEtendu::SetZoom(int Valeur) {
  // Beyond 1000 the zoom starts again at 100 instead of stopping at the limit: 1010 gives 100,
  // while 1000 itself is accepted.
  if (Valeur > 1000) Valeur = 100;
  const int ecart = Valeur - FZoom;
  FZoom = Valeur;
  // An unchanged zoom leaves the fonts alone and just refreshes the status bar.
  if (ecart != 0) {
    for (QTextEdit* e : {static_cast<QTextEdit*>(WPRichText), WPRichTextAuto}) {
      QFont f = e->font();
      // The base size is 9 points: 150 gives 13.5 and 50 gives 4.5. The floor of one point matters
      // because Qt refuses a size of zero or less.
      f.setPointSizeF(std::max(1.0, 9.0 * FZoom / 100.0));
      e->setFont(f);
    }
  }
  AfficherZoom();
}

void TFormEditeurRTFEtendu::AfficherZoom() {
  StatusBar->showMessage(QStringLiteral("Zoom = %1%").arg(FZoom));
}

// ---- Showing ----

void TFormEditeurRTFEtendu::showEvent(QShowEvent* Evenement) {
  FFermetureAcceptee = false;
  DocModifie = false;
  // The reference is taken at showing time, so what a caller did to the text before exec() is not
  // a change by the user. The font that EditerCommentaireRTF applies on opening is one such case.
  FTexteOrigine = TexteRTF();
  // Everything is shown and made editable first, then AppliquerMode hides what the mode forbids.
  // In the opposite order the forbidden entries would reappear and the text would be editable in
  // read-only mode.
  AfficherMenus(true);
  AppliquerMode();
  MenuOutils->menuAction()->setVisible(!MenuOutils->actions().isEmpty());
  AfficherZoom();
  PanelNoteAuto->setVisible(AfficherNoteAuto);
  if (AfficherNoteAuto) ChargerNotesAuto();
  // After AppliquerMode, because in the note modes the exercise has a say in whether the text may
  // be edited.
  AppliquerExercice();
  PanelExercice->setVisible(AfficherNoteCycle);
  // The table belongs to the note of a cycle; one that is already open is left as it is.
  if (AfficherNoteCycle && TableNOTECYCLE && !TableNOTECYCLE->Active()) TableNOTECYCLE->Open();
  MettreAJourEtats();
  TFicheBDD::showEvent(Evenement);
}

void TFormEditeurRTFEtendu::AfficherMenus(bool Visible) {
  // Works two levels deep, the menus and their direct entries; the entries inside the Insérer and
  // Supprimer submenus keep their own visibility.
  for (QAction* m : MenuBar->actions()) {
    m->setVisible(Visible);
    if (QMenu* sous = m->menu())
      for (QAction* a : sous->actions()) a->setVisible(Visible);
  }
  WPRichText->setReadOnly(!Visible);
}

// Expects AfficherMenus(true) to have run just before: outside read-only mode it sets the four
// file entries and the toolbars, and does not bring back other menu entries.
void TFormEditeurRTFEtendu::AppliquerMode() {
  const TEntreesFichierEditeur e = EntreesFichierEditeur(ModeUtilisation);
  ActionNouveau->setVisible(e.Nouveau);
  ActionOuvrir->setVisible(e.Ouvrir);
  ActionEnregistrer->setVisible(e.Enregistrer);
  ActionEnregistrerSous->setVisible(e.EnregistrerSous);
  const bool seul = ModeUtilisation == TModeUtilisation::tmuVisuSeul;
  BarreOutils2->setVisible(!seul);
  // The file icons stand where the file menu's entries do.
  for (QAction* a : BarreOutils1->actions())
    if (a != ActionNouveau && a != ActionOuvrir && a != ActionEnregistrer)
      a->setVisible(!seul || a == ActionApercu || a == ActionImprimer || a == ActionCopier);
  if (!seul) return;
  // From here on the mode is read-only: the File menu remains with preview, print and quit, and
  // copying stays available on the toolbar.
  setWindowTitle(QStringLiteral("Editeur de texte formaté Document non modifiable."));
  for (QAction* m : MenuBar->actions()) m->setVisible(m == MenuFichier->menuAction());
  // Separators are actions too and match none of the three, so they disappear with the rest.
  for (QAction* a : MenuFichier->actions()) a->setVisible(a == ActionApercu || a == ActionImprimer || a == ActionQuitter);
  WPRichText->setReadOnly(true);
}

// ---- Tools ----

void TFormEditeurRTFEtendu::AjouterOutil(TOutilsEditeurRTF* Outil) {
  if (!Outil) return;
  for (QAction* a : MenuOutils->actions())
    if (auto* m = qobject_cast<TMenuItemEditeurRTF*>(a); m && m->Outil() == Outil) return;
  auto* entree = new TMenuItemEditeurRTF(Outil, MenuOutils);
  // Capturing the raw entry pointer holds because the entry is also the sender: when it is
  // deleted, the connection goes with it.
  connect(entree, &QAction::triggered, this, [this, entree] { entree->Outil()->Executer(*this); });
  MenuOutils->addAction(entree);
  MenuOutils->menuAction()->setVisible(true);
}

// Removes the entries of one tool, or of every tool when Outil is null.
void TFormEditeurRTFEtendu::SupprimerOutil(TOutilsEditeurRTF* Outil) {
  // actions() returns a copy of the list, so removing and deleting entries does not disturb the
  // walk. Actions that are not tool entries are skipped.
  const QList<QAction*> entrees = MenuOutils->actions();
  for (qsizetype i = entrees.size() - 1; i >= 0; --i) {
    auto* m = qobject_cast<TMenuItemEditeurRTF*>(entrees[i]);
    if (!m || (Outil && m->Outil() != Outil)) continue;
    MenuOutils->removeAction(m);
    delete m;
  }
  // While the window is not visible the menu stays hidden; showEvent sets it again when the window
  // appears.
  MenuOutils->menuAction()->setVisible(!MenuOutils->actions().isEmpty() && isVisible());
}

// ---- Files ----

void TFormEditeurRTFEtendu::OuvrirFichier(const std::string& NomFic) {
  // Asked before a file is even chosen, because the text now in the window is about to be
  // replaced. In the other modes no question comes from here.
  if (ModeUtilisation == TModeUtilisation::tmuPlusieurFichier) DemanderEnregistrement();
  const std::string nom = NomFic.empty() ? DialogueOuvrir(this) : NomFic;
  if (nom.empty()) return;
  std::ifstream f(nom, std::ios::binary);
  if (!f) {
    AfficherMessage("Impossible d'ouvrir le fichier \"" + nom + "\".", mtError, mbOKSeul);
    return;
  }
  std::stringstream s;
  s << f.rdbuf();
  TDocumentRTF d;
  try {
    // Read into a separate document first: if the RTF is malformed, the message is shown and the
    // text in the window, its name and its reference are untouched.
    d = LireDocumentRTF(s.str());
  } catch (const Exception& e) {
    AfficherMessage(e.Message() + "\n" + nom, mtError, mbOKSeul);
    return;
  }
  RemplirDocumentQt(*WPRichText->document(), d);
  WPRichText->AppliquerMiseEnPage();
  // The loaded text has to follow the menu's present choice on bookmarks, which may have changed
  // since the last document.
  AfficherSignets(WPRichText, ActionAfficherSignets->isChecked());
  FDocument = nom;
  setWindowTitle(VersQt(TitreEditeur(std::filesystem::path(nom).filename().string())));
  QTextCursor c = WPRichText->textCursor();
  c.movePosition(QTextCursor::Start);
  WPRichText->setTextCursor(c);
  // The reference is the document written again by this program, not the bytes of the file:
  // another program's RTF would differ from ours without any edit. Taken last, once the bookmarks
  // are shown or hidden.
  FTexteOrigine = TexteRTF();
}

// Gives the document a name without reading or writing anything. EditerCommentaireRTF uses it for
// a file that does not exist yet, which the first save then creates.
void TFormEditeurRTFEtendu::NommerDocument(const std::string& Nom) {
  FDocument = Nom;
  setWindowTitle(VersQt(TitreEditeur(std::filesystem::path(Nom).filename().string())));
}

// An empty name asks for one. The name, the reference text and the title change only once the file
// is in place.
void TFormEditeurRTFEtendu::EnregistrerFichier(const std::string& Nom) {
  namespace fs = std::filesystem;
  std::string cible = Nom;
  if (!cible.empty()) {
    const std::string dossier = fs::path(cible).parent_path().string();
    // A bare name such as "note.rtf" has an empty parent path, so the current directory "." is
    // tested for it.
    if (!KELFichier::AutoriserEcritureRepertoire(dossier.empty() ? "." : dossier)) {
      AfficherMessage("Vous ne pouvez pas enregistrer un documents dans le répertoire \"" + dossier + "\"", mtWarning,
                      mbOKSeul);
      cible = DialogueEnregistrerSous(this, dossier);
    }
  } else {
    cible = DialogueEnregistrerSous(this, FDocument.empty() ? std::string() : fs::path(FDocument).parent_path().string());
  }
  if (cible.empty()) return;
  // Taken once, so that the text written and the text kept as reference are the same.
  const std::string texte = TexteRTF();
  // Written beside the file, then renamed over it: a failure leaves the old file whole.
  const fs::path temporaire = fs::path(cible).concat(".kel" + std::to_string(getpid()) + "~");
  std::error_code ec;
  {
    std::ofstream f(temporaire, std::ios::binary | std::ios::trunc);
    f << texte;
    // Flushed before the test, so that a full disk shows in the stream's state; the block then
    // closes the file before it is renamed.
    f.flush();
    if (!f) ec = std::make_error_code(std::errc::io_error);
  }
  if (!ec) fs::rename(temporaire, cible, ec);
  if (ec) {
    // The same ec is reused, so the first error is lost from here on; the message needs just the
    // file name.
    fs::remove(temporaire, ec);
    AfficherMessage("Impossible d'enregistrer le document \"" + cible + "\".", mtError, mbOKSeul);
    return;
  }
  FDocument = cible;
  FTexteOrigine = texte;
  DocModifie = false;
  setWindowTitle(VersQt(TitreEditeur(fs::path(cible).filename().string())));
}

// Returns true when the user has agreed to save, which done() turns into mrOk. It first handles
// the two file modes, then the cycle note. Elsewhere it asks nothing and returns false with
// DocModifie still true, so the caller can see that the text changed.
bool TFormEditeurRTFEtendu::DemanderEnregistrement() {
  DocModifie = TexteRTF() != FTexteOrigine;
  if (!DocModifie) return false;
  if (ModeUtilisation == TModeUtilisation::tmuUnFichier || ModeUtilisation == TModeUtilisation::tmuPlusieurFichier) {
    if (AfficherMessage("Voulez-vous enregistrer les modifications ?", mtWarning, mbYesNo) == mrYes) {
      EnregistrerFichier(FDocument);
      return true;
    }
    // Changes refused in a file mode no longer count as pending.
    DocModifie = false;
    return false;
  }
  if (AfficherNoteCycle) {
    if (AfficherMessage("Voulez-vous enregistrer les modifications ?", mtWarning, mbYesNo) != mrYes) return false;
    EnregistrerNoteCycle();
    return true;
  }
  return false;
}

// ---- Closing ----

void TFormEditeurRTFEtendu::done(int Resultat) {
  // Checked before anything else, so that an oversized text never reaches the question about
  // saving. Answering no returns without calling the base class, and the window stays open for the
  // text to be shortened.
  if (!KELRichText::VerifierTailleRichText(TexteRTF())) {
    if (AfficherMessage("Le texte saisi dépasse la taille maximale autorisée !\nImpossible d'enregistrer les données.\n\n"
                        "Voulez-vous fermer la fenêtre sans enregistrer ?",
                        mtWarning, mbYesNo) != mrYes)
      return;
    TexteRTFCorrecte = false;
    TFicheBDD::done(mrCancel);
    return;
  }
  TexteRTFCorrecte = true;
  (void)Resultat;
  // Runs before DemanderEnregistrement, so a change this callback makes to the text is part of the
  // comparison.
  if (SurFermetureFenetre) SurFermetureFenetre(*this);
  // The result passed in is not used: it depends on the question alone. A save made earlier from
  // the menu has already renewed the reference, so closing then gives mrCancel; this is why
  // EditerCommentaireRTF compares the file's contents as well.
  const int resultat = DemanderEnregistrement() ? mrOk : mrCancel;
  if (SupprimerMenuOutils) {
    const QList<QAction*> entrees = MenuOutils->actions();
    for (QAction* a : entrees)
      if (auto* m = qobject_cast<TMenuItemEditeurRTF*>(a); m && !m->Outil()->Persistant) {
        MenuOutils->removeAction(m);
        delete m;
      }
  }
  TFicheBDD::done(resultat);
}

// typeid compares the exact class, so a window of a derived class is not counted.
int TFormEditeurRTFEtendu::NombreEditeursVisibles() {
  int n = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && typeid(*w) == typeid(TFormEditeurRTFEtendu)) ++n;
  return n;
}

// ---- Printing ----

void TFormEditeurRTFEtendu::PreparerImpression() {
  // The copy that is printed: no hidden text, no bookmark names, the comment codes replaced.
  // In recipient-note mode the synthesis comes first, then the note with its page setup.
  TDocumentRTF imprime = DocumentImprime(*WPRichText->document());
  if (AfficherNoteAuto) {
    TDocumentRTF synthese = DocumentImprime(*WPRichTextAuto->document());
    // Only the blocks are exchanged, so imprime keeps the page size and margins of the note while
    // the synthesis stands in front.
    synthese.Blocs.insert(synthese.Blocs.end(), imprime.Blocs.begin(), imprime.Blocs.end());
    imprime.Blocs = std::move(synthese.Blocs);
  }
  RemplirDocumentQt(*WPRichTextTotal->document(), imprime);
  // Done on the filled copy, so the note being edited keeps its codes and they can be evaluated
  // again at the next printing.
  RemplacerCodesCommentaire(*WPRichTextTotal, SurCodeCommentaire);
}

void TFormEditeurRTFEtendu::Apercu() {
  const int position = WPRichText->textCursor().position();
  PreparerImpression();
  DialogueApercu(this, *WPRichTextTotal->document());
  QTextCursor c = WPRichText->textCursor();
  // characterCount() includes the final paragraph separator: a text of three letters counts 4, and
  // its last valid position is 3.
  c.setPosition(std::min(position, WPRichText->document()->characterCount() - 1));
  WPRichText->setTextCursor(c);
}

void TFormEditeurRTFEtendu::Imprimer() {
  if (AfficherMessage("Etes-vous sûr de vouloir imprimer ?", mtConfirmation, mbOKCancel) != mrOk) return;
  if (!ImprimanteInstallee()) {
    AfficherMessage("Aucune imprimante installée !", mtInformation, mbOKSeul);
    return;
  }
  const int position = WPRichText->textCursor().position();
  // Prepared only after the confirmation and the test for a printer, so a refusal costs no work.
  PreparerImpression();
  DialogueImprimer(this, *WPRichTextTotal->document());
  QTextCursor c = WPRichText->textCursor();
  c.setPosition(std::min(position, WPRichText->document()->characterCount() - 1));
  WPRichText->setTextCursor(c);
}

// ---- Review notes ----

namespace {

// A document with nothing to keep: no table, no picture, only blanks.
bool SansContenuVisible(const TDocumentRTF& Document) {
  // Tables and pictures have to be looked for in the blocks, because the text test at the end sees
  // characters alone. An empty table therefore counts as content.
  for (const TBlocRTF& b : Document.Blocs) {
    if (b.EstTableau()) return false;
    for (const TSegmentRTF& s : b.Paragraphe.Segments)
      if (s.Type == TTypeSegmentRTF::Image) return false;
  }
  return Document.TexteVisible().find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

void TFormEditeurRTFEtendu::ChargerNoteCycle(int Exercice, const std::string& Cycle) {
  if (!TableNOTECYCLE) return;
  // The kel:: prefix is needed: inside the class the plain name would find this method and not the
  // free function that reads the table.
  const std::string note = kel::ChargerNoteCycle(Exercice, Cycle, *TableNOTECYCLE);
  if (note.empty()) {
    WPRichText->clear();
    return;
  }
  try {
    SetTexteRTF(note);
  } catch (const std::exception& e) {
    // An unreadable note is logged with its cycle and column instead of being raised, so changing
    // the exercise or opening the window goes on.
    JournaliserErreurNote("Une erreur est survenue lors du chargement de la note du cycle " + Cycle,
                          {{"Message", MessageException(e)},
                           {"Cycle", Cycle},
                           {"Champ", ColonneNoteCycle(Exercice)},
                           {"Excerice", std::to_string(Exercice)},
                           {"State TableNOTECYCLE", "dsBrowse"}});
  }
  QTextCursor c = WPRichText->textCursor();
  // At the end, so that typing continues the existing note.
  c.movePosition(QTextCursor::End);
  WPRichText->setTextCursor(c);
}

void TFormEditeurRTFEtendu::EnregistrerNoteCycle() {
  // Nothing is written without a table or for an exercise that may no longer be changed.
  if (!TableNOTECYCLE || !ExerciceNoteModifiable(ExerciceAfficher)) return;
  const std::string texte = TexteRTF();
  // Whether the note has content is judged on the printed form, which leaves hidden runs out: a
  // note holding nothing but hidden bookmark names counts as empty.
  kel::EnregistrerNoteCycle(ExerciceAfficher, CycleEnCours, texte,
                            !SansContenuVisible(DocumentImprime(*WPRichText->document())), *TableNOTECYCLE,
                            FonctionRSUPAutoriser, TableCYCLE_VAL_SURV);
  FTexteOrigine = texte;
  DocModifie = false;
}

void TFormEditeurRTFEtendu::ChargerNotesAuto() {
  WPRichTextAuto->clear();
  TDocumentRTF synthese;
  TAttente attente("AttenteNoteAuto");
  attente.SetTexte("Chargement des notes de synthèse automatique...");
  attente.SurTraitement = [this, &synthese](TAttente* Sender) {
    // Fills the local variable through a reference, so synthese is read only after Executer has
    // been called, and the handler is not used beyond this method.
    synthese = SyntheseAutomatique(CodeDestinataire, ExerciceAfficher, ParamNoteCalcul, Sender);
  };
  attente.Executer();
  // The synthesis is read on paper of the note's size.
  const TDocumentRTF page = DocumentRTFDeQt(*WPRichText->document());
  synthese.LargeurPage = page.LargeurPage;
  synthese.HauteurPage = page.HauteurPage;
  synthese.MargeGauche = page.MargeGauche;
  synthese.MargeDroite = page.MargeDroite;
  synthese.MargeHaut = page.MargeHaut;
  synthese.MargeBas = page.MargeBas;
  synthese.Paysage = page.Paysage;
  RemplirDocumentQt(*WPRichTextAuto->document(), synthese);
  WPRichTextAuto->setReadOnly(true);
}

// Joins the synthesis and the note into one RTF text. Unlike PreparerImpression it keeps hidden
// text and codes, and the page setup is that of the synthesis, which ChargerNotesAuto has taken
// from the note.
std::string TFormEditeurRTFEtendu::ChargerNoteAutoWPRichtText() const {
  TDocumentRTF total = DocumentRTFDeQt(*WPRichTextAuto->document());
  const TDocumentRTF note = DocumentRTFDeQt(*WPRichText->document());
  total.Blocs.insert(total.Blocs.end(), note.Blocs.begin(), note.Blocs.end());
  return EcrireDocumentRTF(total);
}

void TFormEditeurRTFEtendu::AppliquerExercice() {
  const bool passe = !ExerciceNoteModifiable(ExerciceAfficher);
  // Outside the note modes the state set by AppliquerMode stands. Within them the read-only mode
  // has to be tested again, or a current exercise would make a view-only text editable.
  if (AfficherNoteAuto || AfficherNoteCycle) WPRichText->setReadOnly(passe || ModeUtilisation == TModeUtilisation::tmuVisuSeul);
  QPalette p = WPRichText->palette();
  // An exercise closed to changes gets the grey of a button as its background, an open one white.
  p.setColor(QPalette::Base, passe ? palette().color(QPalette::Button) : QColor(Qt::white));
  WPRichText->setPalette(p);
}

void TFormEditeurRTFEtendu::ChangerExercice(int Entree) {
  // A text that differs counts only if its exercise may be changed; for a closed one there is
  // nothing to save and no question.
  DocModifie = TexteRTF() != FTexteOrigine && ExerciceNoteModifiable(ExerciceAfficher);
  if (DocModifie) {
    if (AfficherMessage("Votre note est en cours de modification. En changeant d'exercice vous enregistrerez ces "
                        "modifications.\nÊtes-vous sur de vouloir continuer ?",
                        mtInformation, mbYesNo) != mrYes) {
      // The list shows the exercise still being edited.
      ComboBoxExercices->setCurrentIndex(FEntreeExercice);
      return;
    }
    // The question promises the note is saved, the recipient's as well as the cycle's.
    if (AfficherNoteCycle) EnregistrerNoteCycle();
    else EnregistrerNoteDestinataire(CodeDestinataire, ExerciceAfficher, TexteRTF());
  }
  // Remembered as the entry to return to if the user refuses the next change.
  FEntreeExercice = Entree;
  ExerciceAfficher = ExerciceDeLEntree(Entree);
  MenuOutils->menuAction()->setVisible(Entree < 2);
  // Needs the new ExerciceAfficher, set just above, as do the lines that follow.
  if (AfficherNoteAuto) ChargerNotesAuto();
  AppliquerExercice();
  if (AfficherNoteCycle) {
    ChargerNoteCycle(ExerciceAfficher, CycleEnCours);
  } else {
    const std::string note = LireNoteDestinataire(CodeDestinataire, ExerciceAfficher);
    if (note.empty()) WPRichText->clear();
    else SetTexteRTF(note);
  }
  // Without a new reference, the next check would compare this exercise's note with the previous
  // one's and report a change nobody made.
  FTexteOrigine = TexteRTF();
  DocModifie = false;
}

// ---- Commands ----

void TFormEditeurRTFEtendu::InsererSautDePage() {
  QTextCursor c = WPRichText->textCursor();
  QTextBlockFormat b = c.blockFormat();
  b.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
  // The break belongs to the new paragraph, not to the current one: with the cursor between "abc"
  // and "def", "def" starts the next page. Starting from the current block format keeps alignment,
  // indents and tab stops.
  c.insertBlock(b);
  WPRichText->setTextCursor(c);
}

// Inserts a field at the cursor. Page fields become objects; date and time are written as text
// with the instruction attached, and the text is the value at insertion.
void TFormEditeurRTFEtendu::InsererChamp(const std::string& Instruction) {
  if (EstChampPage(Instruction)) {
    // The page number and the page count follow the pages: an object drawn with the value of the moment.
    QTextCursor c = WPRichText->textCursor();
    QTextCharFormat f = c.charFormat();
    const QTextCharFormat avant = f;
    f.setObjectType(TypeObjetChampPage);
    f.setProperty(ProprieteChamp, VersQt(Instruction));
    c.insertText(QString(QChar::ObjectReplacementCharacter), f);
    // Gives the cursor its former format back, otherwise the next characters typed would be taken
    // for page objects too.
    c.setCharFormat(avant);
    WPRichText->setTextCursor(c);
    return;
  }
  QString valeur;
  if (Instruction == "DATE") valeur = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
  else if (Instruction == "TIME") valeur = QTime::currentTime().toString(QStringLiteral("HH:mm"));
  QTextCursor c = WPRichText->textCursor();
  QTextCharFormat f = c.charFormat();
  f.setProperty(ProprieteChamp, VersQt(Instruction));
  c.insertText(valeur, f);
  // The property marks the inserted text alone; left on the cursor, it would make what is typed
  // next part of the field.
  f.clearProperty(ProprieteChamp);
  c.setCharFormat(f);
  WPRichText->setTextCursor(c);
}

void TFormEditeurRTFEtendu::ChoisirImage() {
  const QString nom = QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("Images (*.png *.jpg *.jpeg)"));
  if (nom.isEmpty()) return;
  QFile f(nom);
  if (!f.open(QIODevice::ReadOnly)) return;
  // The file's own bytes are what the document keeps. The decoded image serves to reject
  // unreadable data and to measure the picture.
  const QByteArray octets = f.readAll();
  QImage image;
  if (!image.loadFromData(octets)) return;
  TDocumentRTF d;
  TSegmentRTF s;
  s.Type = TTypeSegmentRTF::Image;
  // Chosen from the extension without regard to case: "PHOTO.PNG" gives pngblip, "photo.jpeg"
  // gives jpegblip.
  s.TypeImage = nom.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive) ? "pngblip" : "jpegblip";
  // RTF carries the picture as hexadecimal text, two characters a byte.
  s.DonneesImage = octets.toHex().toStdString();
  // 15 twips a pixel: an image 200 pixels wide becomes 3000.
  s.LargeurImage = static_cast<int32_t>(image.width() * TwipsParPixel);
  s.HauteurImage = static_cast<int32_t>(image.height() * TwipsParPixel);
  TBlocRTF b;
  b.Paragraphe.Segments.push_back(s);
  d.Blocs.push_back(b);
  QTextDocument tampon;
  // Passing through a temporary document gives the picture the same format and properties as one
  // read from a file, so it is written back in the same way.
  RemplirDocumentQt(tampon, d);
  WPRichText->textCursor().insertFragment(QTextDocumentFragment(&tampon));
}

void TFormEditeurRTFEtendu::InsererTableau(int Lignes, int Colonnes) {
  QTextTableFormat tf;
  tf.setBorder(1);
  tf.setBorderCollapse(true);
  tf.setCellPadding(2);
  tf.setCellSpacing(0);
  QList<QTextLength> l;
  // Equal shares of the width: four columns get 25 percent each. 100.0 keeps the division in
  // floating point, so three columns get 33.3 and not 33.
  for (int i = 0; i < Colonnes; ++i) l.append(QTextLength(QTextLength::PercentageLength, 100.0 / Colonnes));
  tf.setColumnWidthConstraints(l);
  QTextCursor c = WPRichText->textCursor();
  QTextTable* t = c.insertTable(Lignes, Colonnes, tf);
  // The cursor goes into the first cell, ready for typing.
  WPRichText->setTextCursor(t->cellAt(0, 0).firstCursorPosition());
  // An empty paragraph at the end of the document, so that text can follow the table.
  QTextCursor fin(WPRichText->document());
  fin.movePosition(QTextCursor::End);
  if (!fin.block().text().isEmpty() || fin.currentTable()) fin.insertBlock();
}

void TFormEditeurRTFEtendu::FractionnerTableauCourant() {
  // The split leaves one empty paragraph between the two tables.
  FractionnerTableau(*WPRichText);
}

void TFormEditeurRTFEtendu::LargeurColonne() {
  QTextCursor c = WPRichText->textCursor();
  QTextTable* t = c.currentTable();
  if (!t) return;
  const int colonne = t->cellAt(c).column();
  QTextTableFormat tf = t->format();
  // The list can be shorter than the number of columns, so it is filled with variable lengths
  // before it is indexed by column.
  QList<QTextLength> l = tf.columnWidthConstraints();
  while (l.size() < t->columns()) l.append(QTextLength());
  TFormRTFSelectionValeur& v = FormRTFSelectionValeur();
  v.SetTitre("Largeur de colonne");
  v.SetLibelle("Largeur de colonne");
  v.SetValeur(static_cast<int32_t>(std::lround(l[colonne].rawValue() * TwipsParPixel)));
  if (!v.Executer()) return;
  // The value is in twips, as the file keeps it.
  l[colonne] = QTextLength(QTextLength::FixedLength, std::max(1, v.Valeur()) / TwipsParPixel);
  // Both the list and the table format are copies, so each has to be set back for the width to
  // take effect.
  tf.setColumnWidthConstraints(l);
  t->setFormat(tf);
}

void TFormEditeurRTFEtendu::HauteurLigne() {
  QTextCursor c = WPRichText->textCursor();
  QTextTable* t = c.currentTable();
  if (!t) return;
  const int ligne = t->cellAt(c).row();
  QTextTableCell premiere = t->cellAt(ligne, 0);
  TFormRTFSelectionValeur& v = FormRTFSelectionValeur();
  v.SetTitre("Hauteur de ligne");
  v.SetLibelle("Hauteur de ligne");
  // The sign is reversed for display and again on storing: a stored -300 shows as 300, and 300 is
  // stored as -300. A positive stored height shows as negative and so comes back unchanged.
  // Without the property the value is 0.
  v.SetValeur(-premiere.format().intProperty(ProprieteHauteurLigne));
  if (!v.Executer()) return;
  // A negative height is an exact one.
  for (int k = 0; k < t->columns(); ++k) {
    QTextTableCell cel = t->cellAt(ligne, k);
    QTextTableCellFormat f = cel.format().toTableCellFormat();
    f.setProperty(ProprieteHauteurLigne, -v.Valeur());
    cel.setFormat(f);
  }
}

// Runs at each move of the cursor or change of selection, and before the context menu opens, so it
// does no more than set states.
void TFormEditeurRTFEtendu::MettreAJourEtats() {
  const QTextCursor c = WPRichText->textCursor();
  const bool tableau = c.currentTable() != nullptr;
  for (QAction* a : {ActionInsererColonne, ActionInsererLigne, ActionSupprimerTableau, ActionSupprimerColonne,
                     ActionSupprimerLigne, ActionFractionner, ActionFusionner, ActionLargeurColonne, ActionHauteurLigne})
    a->setEnabled(tableau);
  QString selection = c.selectedText();
  // A bookmark needs some visible text: spaces or paragraph ends alone do not enable it, though
  // they are enough for cut and copy.
  ActionCreerSignet->setEnabled(!selection.trimmed().isEmpty());
  ActionCouper->setEnabled(c.hasSelection());
  ActionCopier->setEnabled(c.hasSelection());
}

void TFormEditeurRTFEtendu::PreparerMenuContextuel() {
  // Brought up to date first, because the bookmark entry at the end is added according to its
  // enabled state.
  MettreAJourEtats();
  // clear() deletes the actions the menu owns, here the separator of the last time; the shared
  // actions belong to other objects and survive.
  MenuContextuel->clear();
  const bool seul = ModeUtilisation == TModeUtilisation::tmuVisuSeul;
  MenuContextuel->addAction(ActionCopier);
  if (seul) return;
  // Inserted before Copier, so that the order is cut, copy, paste; the read-only menu has returned
  // above with copy alone.
  MenuContextuel->insertAction(ActionCopier, ActionCouper);
  const QMimeData* m = QApplication::clipboard()->mimeData();
  // The clipboard may hand back no data at all, hence the test on the pointer.
  ActionColler->setEnabled(m && (m->hasText() || m->hasImage()));
  MenuContextuel->addAction(ActionColler);
  MenuContextuel->addSeparator();
  // The table commands are left out altogether outside a table, which keeps the menu short, while
  // the menu bar shows them disabled.
  const bool tableau = WPRichText->textCursor().currentTable() != nullptr;
  for (QAction* a : {ActionInsererColonne, ActionInsererLigne, ActionSupprimerTableau, ActionSupprimerColonne,
                     ActionSupprimerLigne, ActionFractionner, ActionFusionner, ActionLargeurColonne, ActionHauteurLigne})
    if (tableau) MenuContextuel->addAction(a);
  if (ActionCreerSignet->isEnabled()) MenuContextuel->addAction(ActionCreerSignet);
}

}  // namespace kel
