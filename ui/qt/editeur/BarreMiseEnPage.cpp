// The print button and the formatting toolbar (see BarreMiseEnPage.h).
#include "ui/qt/editeur/BarreMiseEnPage.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QTextBlock>
#include <QTextList>

#include <cmath>

#include "foundation/KelMessageDlg.h"
#include "foundation/U_Macro.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/qt/KELFormes.h"

namespace kel {

// ---- Print button ----

namespace {

// The print dialog as the macro player sees it: a UI macro may answer it with a printer and copies.
class TDialogueBoutonImprimer : public IDialogueImpression {
public:
  // Both members point at objects owned by the click. FImprimante is held by reference, so a
  // choice made by a macro and one made in the real dialog land in the same QPrinter, which
  // Cliquer reads afterwards.
  TDialogueBoutonImprimer(QWidget* Parent, QPrinter& Imprimante) : FParent(Parent), FImprimante(Imprimante) {}
  std::vector<std::string> Imprimantes() const override {
    std::vector<std::string> noms;
    for (const QString& n : QPrinterInfo::availablePrinterNames()) noms.push_back(n.toStdString());
    return noms;
  }
  // Index is a position in the list that Imprimantes returns, which is read again here. An index
  // below 0 or past the end leaves the printer as it was.
  void ChoisirImprimante(int Index) override {
    const auto noms = Imprimantes();
    if (Index >= 0 && static_cast<size_t>(Index) < noms.size())
      FImprimante.setPrinterName(QString::fromStdString(noms[static_cast<size_t>(Index)]));
  }
  void DefinirCopies(int Copies) override { FImprimante.setCopyCount(Copies); }
  bool Executer() override { return TBoutonImprimer::DialogueImpression(FParent, FImprimante); }

private:
  QWidget* FParent;
  QPrinter& FImprimante;
};

}  // namespace

std::function<bool()> TBoutonImprimer::ImprimanteInstallee = [] { return KELImpression::NombreImprimantes() > 0; };
// The dialog writes the user's choices straight into Imprimante, so the caller reads them there
// and needs only the accepted or refused answer.
std::function<bool(QWidget*, QPrinter&)> TBoutonImprimer::DialogueImpression = [](QWidget* Parent, QPrinter& Imprimante) {
  QPrintDialog dialogue(&Imprimante, Parent);
  // The page range must be enabled for the user to enter one. Cliquer later tests for PageRange to
  // decide which pages to print.
  dialogue.setOption(QAbstractPrintDialog::PrintPageRange);
  dialogue.setOption(QAbstractPrintDialog::PrintCollateCopies);
  return ExecuterModal(dialogue) == QDialog::Accepted;
};
std::function<void(TQuickRep&, QPrinter&, int, int)> TBoutonImprimer::ImprimerRapport =
    [](TQuickRep& Rapport, QPrinter& Imprimante, int Premiere, int Derniere) {
      ImprimerQuickRep(Rapport, Imprimante, Premiere, Derniere);
    };

TBoutonImprimer::TBoutonImprimer(QWidget* Parent) : TXPBitBtn(QStringLiteral("&Imprimer..."), Parent) {
  connect(this, &QAbstractButton::clicked, this, [this] { Click(); });
}

TBoutonImprimer::~TBoutonImprimer() = default;

void TBoutonImprimer::Click() {
  // Nothing may leave a click handler (Qt's event dispatch ends the program on it): an error is said and the
  // click stops there; a refusal already said (EAbort) shows nothing.
  try {
    Cliquer();
  } catch (const EAbort&) {
  } catch (const std::exception& e) {
    AfficherMessage(MessageException(e), mtError, mbOKSeul);
  }
}

// The order matters to the form's handlers: OnClick comes first, then the printer check and the
// dialog, then AvantImpression, the printing and ApresImpression. A missing printer or a refused
// dialog ends the click before AvantImpression, so neither printing event is raised.
void TBoutonImprimer::Cliquer() {
  if (OnClick) OnClick(*this);
  bool imprimer = true;
  // With no report attached, the events are raised without any printer or dialog, so the form can
  // do the work itself in its handlers.
  if (!QuickReport) {
    if (AvantImpression) AvantImpression(*this, imprimer);
    if (ApresImpression) ApresImpression(*this);
    return;
  }
  if (!ImprimanteInstallee()) {
    AfficherMessage("Aucune imprimante installée !", mtInformation, mbOKSeul);
    return;
  }
  // This printer lives for one click and carries the dialog's answers. What must last is copied
  // below into FImprimante and ParametresQuickReport.
  QPrinter choisie(QPrinter::HighResolution);
  TDialogueBoutonImprimer dialogue(this, choisie);
  if (!ExecuterDialogueImpression(dialogue)) return;
  // From here on the form hears of the end of the printing, whatever happens.
  try {
    // AvantImpression is called outside the inner try. An exception from it goes to the outer
    // catch, which raises ApresImpression and passes it on to Click, while a printing error is
    // reported on the spot and the normal end follows.
    if (AvantImpression) AvantImpression(*this, imprimer);
    if (imprimer) {
      try {
        ParametresQuickReport.PrinterIndex = KELImpression::IndexImprimante(choisie.printerName().toStdString());
        ParametresQuickReport.Copies = choisie.copyCount();
        // The printer is made at the first printing and then reused, so ImprimanteQuickReport
        // returns null until that moment.
        if (!FImprimante) FImprimante = std::make_unique<QPrinter>(QPrinter::HighResolution);
        KELImpression::TransfererParamImpression(choisie, *FImprimante);
        KELImpression::TransfererParamImpression(choisie, ParametresQuickReport);
        // The collate choice is the collation of the copies: it has nothing to do with printing both sides.
        FImprimante->setCollateCopies(choisie.collateCopies());
        // Page numbers count only when the user chose a range. Pages 3 to 5 are passed as 3 and 5,
        // and any other choice is passed as 0 and 0, which means the whole report.
        const bool plage = choisie.printRange() == QPrinter::PageRange;
        ImprimerRapport(*QuickReport, *FImprimante, plage ? choisie.fromPage() : 0, plage ? choisie.toPage() : 0);
      } catch (const EAbort&) {
      } catch (const std::exception& e) {
        AfficherMessage("Erreur lors de l'impression : \"" + MessageException(e) + "\"", mtError, mbOKSeul);
      }
    }
  } catch (...) {
    if (ApresImpression) ApresImpression(*this);
    throw;
  }
  // This call stands after the try block, so a handler that throws here is not called a second
  // time by the catch above.
  if (ApresImpression) ApresImpression(*this);
}

// ---- Formatting toolbar ----

namespace {

// Conseil is the tooltip and is null for the separators. Coche tells whether the button stays
// pressed, as bold does, or only acts once, as copy does.
struct TInfoBouton {
  TBoutonToolBar Genre;
  const char* Nom;
  const char* Conseil;
  bool Coche;
};

// The rows must stay in the order of TBoutonToolBar, because InfoBouton uses the kind's integer
// value as the index. A kind inserted in the enum needs its row at the same place here.
constexpr TInfoBouton InfosBoutons[] = {
    {TBoutonToolBar::BtGras, "BitBtnGras", "Gras", true},
    {TBoutonToolBar::BtItalique, "BitBtnItalique", "Italique", true},
    {TBoutonToolBar::BtSouligne, "BitBtnSouligne", "Souligné", true},
    {TBoutonToolBar::BtSeparateur1, "BitBtnSeparateur1", nullptr, false},
    {TBoutonToolBar::BtGauche, "BitBtnGauche", "Gauche", true},
    {TBoutonToolBar::BtCentrer, "BitBtnCentrer", "Centrer", true},
    {TBoutonToolBar::BtDroite, "BitBtnDroite", "Droite", true},
    {TBoutonToolBar::BtSeparateur2, "BitBtnSeparateur2", nullptr, false},
    {TBoutonToolBar::BtPolice, "BitBtnPolice", "Police", false},
    {TBoutonToolBar::BtAnnuler, "BitBtnAnnuler", "Annuler", false},
    {TBoutonToolBar::BtSeparateur3, "BitBtnSeparateur3", nullptr, false},
    {TBoutonToolBar::BtCouper, "BitBtnCouper", "Couper", false},
    {TBoutonToolBar::BtCopier, "BitBtnCopier", "Copier", false},
    {TBoutonToolBar::BtColler, "BitBtnColler", "Coller", false},
    {TBoutonToolBar::BtSeparateur4, "BitBtnSeparateur4", nullptr, false},
    {TBoutonToolBar::BtTaille, "BitBtnTaille", "Taille", false},
    {TBoutonToolBar::BtCouleur, "BitBtnCouleur", "Couleur", false},
    {TBoutonToolBar::BtPuces, "BitBtnPuces", "Puces", true},
    {TBoutonToolBar::BtNumeros, "BitBtnNumeros", "Numérotation", true},
    {TBoutonToolBar::BtRetraitMoins, "BitBtnRetraitMoins", "Diminuer le retrait", false},
    {TBoutonToolBar::BtRetraitPlus, "BitBtnRetraitPlus", "Augmenter le retrait", false},
};

// No search is made: BtGauche has the value 4 and so reads the fifth row. Genre must be one of the
// declared kinds, as the index is not checked.
const TInfoBouton& InfoBouton(TBoutonToolBar Genre) { return InfosBoutons[static_cast<int>(Genre)]; }

bool EstSeparateur(TBoutonToolBar g) {
  return g == TBoutonToolBar::BtSeparateur1 || g == TBoutonToolBar::BtSeparateur2 || g == TBoutonToolBar::BtSeparateur3 ||
         g == TBoutonToolBar::BtSeparateur4;
}

// The buttons' own pictures, 16 x 16, drawn rather than loaded.
QPixmap DessinerBitmap(TBoutonToolBar Genre) {
  QPixmap p(16, 16);
  p.fill(Qt::transparent);
  if (EstSeparateur(Genre)) return p;
  QPainter d(&p);
  // Without antialiasing the one-pixel strokes fall on whole pixels and stay sharp at this small
  // size.
  d.setRenderHint(QPainter::Antialiasing, false);
  d.setPen(QColor(32, 32, 32));
  auto lettre = [&d](const QString& t, bool gras, bool italique, bool souligne) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(13);
    f.setBold(gras);
    f.setItalic(italique);
    f.setUnderline(souligne);
    d.setFont(f);
    d.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, t);
  };
  // Draws five rows, long and short in turn, at heights 2, 5, 8, 11 and 14. Alignement is negative
  // for left, 0 for centre and positive for right. A short row of 8 pixels starts at x = 1, (16 -
  // 8) / 2 = 4 or 15 - 8 = 7 respectively.
  auto lignes = [&d](int Alignement) {
    for (int i = 0; i < 5; ++i) {
      const int l = (i % 2) ? 8 : 14;
      const int x = Alignement < 0 ? 1 : Alignement == 0 ? (16 - l) / 2 : 15 - l;
      d.drawLine(x, 2 + 3 * i, x + l - 1, 2 + 3 * i);
    }
  };
  switch (Genre) {
    case TBoutonToolBar::BtGras: lettre(QStringLiteral("G"), true, false, false); break;
    case TBoutonToolBar::BtItalique: lettre(QStringLiteral("I"), false, true, false); break;
    case TBoutonToolBar::BtSouligne: lettre(QStringLiteral("S"), false, false, true); break;
    case TBoutonToolBar::BtGauche: lignes(-1); break;
    case TBoutonToolBar::BtCentrer: lignes(0); break;
    case TBoutonToolBar::BtDroite: lignes(1); break;
    case TBoutonToolBar::BtPolice: lettre(QStringLiteral("A"), true, false, false); break;
    case TBoutonToolBar::BtAnnuler:
      // Qt counts arc angles in sixteenths of a degree, so 180 * 16 is a half turn. It starts at
      // the right and runs over the top to the left end, where the two strokes form the arrow
      // head.
      d.drawArc(QRect(3, 4, 10, 9), 0, 180 * 16);
      d.drawLine(3, 8, 1, 6);
      d.drawLine(3, 8, 5, 6);
      break;
    case TBoutonToolBar::BtCouper:
      d.drawEllipse(QRect(2, 10, 4, 4));
      d.drawEllipse(QRect(10, 10, 4, 4));
      d.drawLine(5, 10, 11, 1);
      d.drawLine(11, 10, 5, 1);
      break;
    case TBoutonToolBar::BtCopier:
      d.drawRect(QRect(1, 1, 8, 10));
      // The white fill hides the part of the back sheet that the front one covers. It must come
      // between the two outlines.
      d.fillRect(QRect(6, 5, 9, 10), Qt::white);
      d.drawRect(QRect(6, 5, 8, 10));
      break;
    case TBoutonToolBar::BtColler:
      d.drawRect(QRect(2, 2, 10, 12));
      d.fillRect(QRect(5, 1, 5, 3), QColor(32, 32, 32));
      d.fillRect(QRect(7, 7, 8, 8), Qt::white);
      d.drawRect(QRect(7, 7, 8, 8));
      break;
    case TBoutonToolBar::BtTaille:
      lettre(QStringLiteral("T"), false, false, false);
      d.drawLine(11, 12, 15, 12);
      d.drawLine(13, 10, 13, 14);
      break;
    case TBoutonToolBar::BtCouleur:
      lettre(QStringLiteral("A"), false, false, false);
      d.fillRect(QRect(1, 13, 14, 3), QColor(255, 0, 0));
      break;
    case TBoutonToolBar::BtPuces:
      for (int i = 0; i < 3; ++i) {
        d.fillRect(QRect(1, 2 + 5 * i, 2, 2), QColor(32, 32, 32));
        d.drawLine(5, 3 + 5 * i, 14, 3 + 5 * i);
      }
      break;
    case TBoutonToolBar::BtNumeros: {
      QFont f(QStringLiteral("DejaVu Sans"));
      f.setPixelSize(6);
      d.setFont(f);
      for (int i = 0; i < 3; ++i) {
        d.drawText(QRect(0, 5 * i, 5, 6), Qt::AlignCenter, QString::number(i + 1));
        d.drawLine(6, 3 + 5 * i, 14, 3 + 5 * i);
      }
      break;
    }
    case TBoutonToolBar::BtRetraitMoins:
    case TBoutonToolBar::BtRetraitPlus: {
      // The four rows lie at heights 2, 6, 10 and 14. The two middle ones start at x = 7 instead
      // of 1, which leaves room for the arrow.
      for (int i = 0; i < 4; ++i) d.drawLine(i == 1 || i == 2 ? 7 : 1, 2 + 4 * i, 14, 2 + 4 * i);
      const bool plus = Genre == TBoutonToolBar::BtRetraitPlus;
      // The two strokes meet at the tip, at height 8. For the larger indent the tip is at x = 5
      // and the arrow points right, for the smaller one it is at x = 1 and points left.
      d.drawLine(plus ? 1 : 5, 6, plus ? 5 : 1, 8);
      d.drawLine(plus ? 1 : 5, 10, plus ? 5 : 1, 8);
      break;
    }
    default: break;
  }
  return p;
}

// The blocks the selection touches (the cursor's block when nothing is selected).
std::vector<QTextBlock> BlocsSelection(const QTextCursor& c) {
  std::vector<QTextBlock> r;
  // selectionStart and selectionEnd are in document order whichever way the user dragged. A
  // selection that ends at the very start of a paragraph includes that paragraph too.
  QTextBlock b = c.document()->findBlock(c.selectionStart());
  const QTextBlock fin = c.document()->findBlock(c.selectionEnd());
  for (; b.isValid(); b = b.next()) {
    r.push_back(b);
    if (b == fin) break;
  }
  return r;
}

}  // namespace

TBoutonMiseEnPage::TBoutonMiseEnPage(TBoutonToolBar Genre, QWidget* Parent)
    : QToolButton(Parent), FGenre(Genre), FBitMap(DessinerBitmap(Genre)) {
  const TInfoBouton& info = InfoBouton(Genre);
  // The object name is more than a label: CreerBouton, SupprimerBouton and SurChangementSelection
  // all find the button through it.
  setObjectName(info.Nom);
  if (info.Conseil) setToolTip(QString::fromUtf8(info.Conseil));
  setCheckable(info.Coche);
  setAutoRaise(true);
  setFixedSize(23, 22);
  // A button that took the focus would take it away from the text control the user is typing in.
  setFocusPolicy(Qt::NoFocus);
  // Qt emits clicked after a checkable button has changed state, so isChecked in Cliquer gives the
  // new state. The test on Controle is also what allows the Cliquer methods to use the control
  // without a null check, so calling them directly needs an attached control.
  connect(this, &QToolButton::clicked, this, [this] {
    if (Controle()) Cliquer();
  });
}

// The bar drops the kind from its list whoever deletes the button, so ListeBouton does not go on
// naming a button that is gone.
TBoutonMiseEnPage::~TBoutonMiseEnPage() {
  if (TBarreMiseEnPage* b = BarreMiseEnPage()) b->BoutonDetruit(FGenre);
}

// The search climbs through all the parents because the button's direct parent is the bar's inner
// container, not the bar itself.
TBarreMiseEnPage* TBoutonMiseEnPage::BarreMiseEnPage() const {
  for (QObject* p = parent(); p; p = p->parent())
    if (auto* b = qobject_cast<TBarreMiseEnPage*>(p)) return b;
  return nullptr;
}

// Null when the button stands on no bar, when the bar has no control, or when that control has
// been destroyed, since the bar keeps it in a QPointer.
QTextEdit* TBoutonMiseEnPage::Controle() const {
  TBarreMiseEnPage* b = BarreMiseEnPage();
  return b ? b->RichEditValide() : nullptr;
}

void TBoutonMiseEnPage::paintEvent(QPaintEvent* Evenement) {
  if (EstSeparateur(FGenre)) return;
  // An icon set on the button replaces the drawn picture and brings back the standard painting.
  if (!icon().isNull()) {
    QToolButton::paintEvent(Evenement);
    return;
  }
  QStylePainter p(this);
  QStyleOptionToolButton o;
  initStyleOption(&o);
  o.icon = QIcon();
  o.text.clear();
  // The frame appears only while the button is checked, held down or under the mouse. Otherwise
  // the picture stands alone on the bar.
  if (o.state & (QStyle::State_On | QStyle::State_Sunken | QStyle::State_MouseOver))
    p.drawPrimitive(QStyle::PE_PanelButtonTool, o);
  // At the normal width of 23 the picture starts at x = 3. On a wider button half of the extra
  // width is added: 33 gives 2 + 5 + 1 = 8.
  p.drawPixmap(2 + (width() - 23) / 2 + 1, 2 + 1, FBitMap);
}

// The base constructor sets the normal button size, so the narrow one must be set after it. Being
// disabled, the separator never emits a click.
TBoutonSeparateur::TBoutonSeparateur(TBoutonToolBar Genre, QWidget* Parent) : TBoutonMiseEnPage(Genre, Parent) {
  setFixedSize(8, 22);
  setEnabled(false);
}

void TBoutonStyle::Cliquer() {
  // The format starts empty and receives a single property. Merging it changes that property
  // alone, so making a text bold keeps its font, size and colour.
  QTextCharFormat f;
  switch (Genre()) {
    case TBoutonToolBar::BtGras: f.setFontWeight(isChecked() ? QFont::Bold : QFont::Normal); break;
    case TBoutonToolBar::BtItalique: f.setFontItalic(isChecked()); break;
    default: f.setFontUnderline(isChecked()); break;
  }
  Controle()->mergeCurrentCharFormat(f);
}

void TBoutonAlignement::Cliquer() {
  if (!isChecked()) return;
  const Qt::Alignment a = Genre() == TBoutonToolBar::BtGauche  ? Qt::AlignLeft
                          : Genre() == TBoutonToolBar::BtCentrer ? Qt::AlignHCenter
                                                                 : Qt::AlignRight;
  Controle()->setAlignment(a);
  // The other alignment buttons follow the paragraph.
  if (TBarreMiseEnPage* b = BarreMiseEnPage()) b->SurChangementSelection();
}

std::function<bool(QWidget*, QFont&)> TBoutonPolice::DialoguePolice = [](QWidget* Parent, QFont& Police) {
  bool ok = false;
  const QFont f = QFontDialog::getFont(&ok, Police, Parent);
  if (ok) Police = f;
  return ok;
};

// Unlike the size and colour buttons, this one applies a whole font, starting from the one at the
// cursor. The focus goes back to the text even when the dialog was cancelled.
void TBoutonPolice::Cliquer() {
  QTextEdit* c = Controle();
  QFont police = c->currentCharFormat().font();
  if (DialoguePolice(window(), police)) c->setCurrentFont(police);
  c->setFocus();
}

const std::vector<int>& TBoutonTaille::Tailles() {
  static const std::vector<int> t = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
  return t;
}

// The menu opens just under the button with the current size ticked. A size outside the list, such
// as 13, leaves no entry ticked. Closing the menu without a choice returns false and leaves Taille
// untouched.
std::function<bool(QWidget*, int&)> TBoutonTaille::DialogueTaille = [](QWidget* Bouton, int& Taille) {
  QMenu menu(Bouton);
  for (int t : Tailles()) {
    QAction* a = menu.addAction(QString::number(t));
    a->setData(t);
    a->setCheckable(true);
    a->setChecked(t == Taille);
  }
  QAction* choisie = menu.exec(Bouton->mapToGlobal(QPoint(0, Bouton->height())));
  if (!choisie) return false;
  Taille = choisie->data().toInt();
  return true;
};

void TBoutonTaille::Cliquer() {
  QTextEdit* c = Controle();
  const double actuelle = c->currentCharFormat().fontPointSize();
  // Qt gives 0 when the text has no point size of its own, and the control's font then supplies
  // it. A fractional size is rounded: 10.5 becomes 11.
  int taille = actuelle > 0 ? static_cast<int>(std::lround(actuelle)) : c->font().pointSize();
  // The test on taille is needed because a font sized in pixels reports -1 as its point size,
  // which must not be written to the text.
  if (DialogueTaille(this, taille) && taille > 0) {
    QTextCharFormat f;
    f.setFontPointSize(taille);
    c->mergeCurrentCharFormat(f);
  }
  c->setFocus();
}

std::function<bool(QWidget*, QColor&)> TBoutonCouleur::DialogueCouleur = [](QWidget* Parent, QColor& Couleur) {
  const QColor choisie = QColorDialog::getColor(Couleur, Parent);
  // A cancelled colour dialog returns an invalid colour, which is how a refusal is recognised.
  if (!choisie.isValid()) return false;
  Couleur = choisie;
  return true;
};

void TBoutonCouleur::Cliquer() {
  QTextEdit* c = Controle();
  // Text that was never coloured has no foreground brush, so the dialog then opens on black.
  QColor couleur = c->currentCharFormat().foreground().style() != Qt::NoBrush ? c->currentCharFormat().foreground().color()
                                                                                : QColor(Qt::black);
  if (DialogueCouleur(window(), couleur)) {
    QTextCharFormat f;
    f.setForeground(couleur);
    c->mergeCurrentCharFormat(f);
  }
  c->setFocus();
}

void TBoutonListe::Cliquer() {
  QTextEdit* c = Controle();
  QTextCursor curseur = c->textCursor();
  const auto style = Genre() == TBoutonToolBar::BtPuces ? QTextListFormat::ListDisc : QTextListFormat::ListDecimal;
  // The paragraphs are collected before any change, so the loops below work on a fixed set while
  // the lists are rebuilt.
  const std::vector<QTextBlock> blocs = BlocsSelection(curseur);
  // All the changes up to endEditBlock form one undo step, including those made through other
  // cursors of the document.
  curseur.beginEditBlock();
  if (isChecked()) {
    // The paragraphs join the list of the first of them when it is of this kind, else a new one.
    QTextList* liste = blocs.front().textList();
    if (liste && liste->format().style() != style) {
      // A list with as many items as there are selected paragraphs is restyled in place. With 3
      // paragraphs selected in a list of 5, liste is dropped instead, so a new list is made and
      // the remaining 2 items keep their style.
      if (liste->count() == static_cast<int>(blocs.size())) {
        QTextListFormat lf = liste->format();
        lf.setStyle(style);
        liste->setFormat(lf);
      } else {
        liste = nullptr;
      }
    }
    if (!liste) {
      QTextCursor premier(blocs.front());
      QTextListFormat lf;
      lf.setStyle(style);
      // createList already puts the first paragraph in the new list, and the loop below therefore
      // skips it.
      liste = premier.createList(lf);
    }
    for (const QTextBlock& b : blocs) {
      if (b.textList() == liste) continue;
      if (QTextList* autre = b.textList()) autre->remove(b);
      liste->add(b);
    }
  } else {
    for (const QTextBlock& b : blocs) {
      QTextList* l = b.textList();
      // A selected paragraph outside any list is left alone, so its indent is not reset.
      if (!l) continue;
      l->remove(b);
      // Out of the list, the paragraph keeps its own indent only.
      QTextCursor cb(b);
      QTextBlockFormat bf = cb.blockFormat();
      bf.setIndent(0);
      cb.setBlockFormat(bf);
    }
  }
  curseur.endEditBlock();
  // Changing a list does not move the cursor, so the bar is told directly. This is what releases
  // the bullets button when numbering is pressed, and the reverse.
  if (TBarreMiseEnPage* barre = BarreMiseEnPage()) barre->SurChangementSelection();
  c->setFocus();
}

void TBoutonRetrait::Cliquer() {
  QTextEdit* c = Controle();
  QTextCursor curseur = c->textCursor();
  // There are 1440 twips to the inch and 96 pixels at the usual density, hence 15 twips to a
  // pixel. One step is 360 / 15 = 24 pixels.
  const double pas = PasRetrait / 15.0;  // twips to the document's pixels
  curseur.beginEditBlock();
  for (const QTextBlock& b : BlocsSelection(curseur)) {
    QTextCursor cb(b);
    QTextBlockFormat bf = cb.blockFormat();
    const double marge = Genre() == TBoutonToolBar::BtRetraitPlus ? bf.leftMargin() + pas : bf.leftMargin() - pas;
    // Each paragraph moves from its own margin, so relative indents are kept until one reaches the
    // edge. One step less takes 40 to 16, and 10 to 0 instead of -14.
    bf.setLeftMargin(std::max(0.0, marge));
    cb.setBlockFormat(bf);
  }
  curseur.endEditBlock();
  c->setFocus();
}

void TBoutonEdition::Cliquer() {
  QTextEdit* c = Controle();
  switch (Genre()) {
    case TBoutonToolBar::BtAnnuler:
      if (c->document()->isUndoAvailable()) c->undo();
      break;
    case TBoutonToolBar::BtCouper: c->cut(); break;
    case TBoutonToolBar::BtCopier: c->copy(); break;
    // The default case is paste: CreerBouton gives this class only to undo, cut, copy and paste.
    default: c->paste(); break;
  }
}

TBarreMiseEnPage::TBarreMiseEnPage(QWidget* Parent) : TXPToolBar(Parent) {
  setObjectName("BarreMiseEnPage");
  // No top edge: the bar sits right under the form's other controls.
  setStyleSheet(QStringLiteral("QToolBar { border-top: none; }"));
  // The buttons live in one container with its own layout rather than as separate toolbar items,
  // which lets CreerBouton insert them at a chosen position.
  FConteneur = new QWidget(this);
  FDisposition = new QHBoxLayout(FConteneur);
  FDisposition->setContentsMargins(0, 0, 0, 0);
  FDisposition->setSpacing(0);
  addWidget(FConteneur);
}

TBarreMiseEnPage::~TBarreMiseEnPage() {
  // The buttons tell the bar they go: they must go while it is whole.
  QObject::disconnect(FLienCurseur);
  QObject::disconnect(FLienSelection);
  delete FConteneur;
  FConteneur = nullptr;
}

const char* TBarreMiseEnPage::NomBouton(TBoutonToolBar Genre) { return InfoBouton(Genre).Nom; }

QWidget* TBarreMiseEnPage::Proprietaire() const {
  return parentWidget() ? parentWidget() : const_cast<TBarreMiseEnPage*>(this);
}

void TBarreMiseEnPage::SetListeBouton(const TListeBouton& Valeur) {
  if (Valeur == FListeBouton) return;
  FListeBouton = Valeur;
  MettreAJourBoutons();
}

void TBarreMiseEnPage::MettreAJourBoutons() {
  // The loop reads a copy because deleting a button erases its kind from FListeBouton through
  // BoutonDetruit. The copy is written back at the end.
  const TListeBouton voulus = FListeBouton;
  for (const TInfoBouton& i : InfosBoutons) {
    if (voulus.count(i.Genre)) CreerBouton(i.Genre);
    else SupprimerBouton(i.Genre);
  }
  FListeBouton = voulus;
}

void TBarreMiseEnPage::CreerBouton(TBoutonToolBar Genre) {
  const char* nom = NomBouton(Genre);
  // Any object of that name under the owner, at any depth, counts as the button already being
  // there. Updating the list therefore makes no duplicates.
  if (Proprietaire()->findChild<QObject*>(QString::fromLatin1(nom))) return;
  TBoutonMiseEnPage* b = nullptr;
  switch (Genre) {
    case TBoutonToolBar::BtGras:
    case TBoutonToolBar::BtItalique:
    case TBoutonToolBar::BtSouligne: b = new TBoutonStyle(Genre, FConteneur); break;
    case TBoutonToolBar::BtGauche:
    case TBoutonToolBar::BtCentrer:
    case TBoutonToolBar::BtDroite: b = new TBoutonAlignement(Genre, FConteneur); break;
    case TBoutonToolBar::BtPolice: b = new TBoutonPolice(Genre, FConteneur); break;
    case TBoutonToolBar::BtTaille: b = new TBoutonTaille(Genre, FConteneur); break;
    case TBoutonToolBar::BtCouleur: b = new TBoutonCouleur(Genre, FConteneur); break;
    case TBoutonToolBar::BtPuces:
    case TBoutonToolBar::BtNumeros: b = new TBoutonListe(Genre, FConteneur); break;
    case TBoutonToolBar::BtRetraitMoins:
    case TBoutonToolBar::BtRetraitPlus: b = new TBoutonRetrait(Genre, FConteneur); break;
    case TBoutonToolBar::BtAnnuler:
    case TBoutonToolBar::BtCouper:
    case TBoutonToolBar::BtCopier:
    case TBoutonToolBar::BtColler: b = new TBoutonEdition(Genre, FConteneur); break;
    default: b = new TBoutonSeparateur(Genre, FConteneur); break;
  }
  // In the order of the kinds, whatever order they were asked in.
  int index = 0;
  // The index ends just after the last button of a lower kind. With bold (0) and centre (5) on the
  // bar, italic (1) gets index 1 and lands between them.
  for (int k = 0; k < FDisposition->count(); ++k)
    if (auto* autre = qobject_cast<TBoutonMiseEnPage*>(FDisposition->itemAt(k)->widget()); autre && autre->Genre() < Genre)
      index = k + 1;
  FDisposition->insertWidget(index, b);
  // A widget added to a parent that is already visible stays hidden until it is shown explicitly.
  b->show();
  FConteneur->adjustSize();
}

void TBarreMiseEnPage::SupprimerBouton(TBoutonToolBar Genre) {
  // findChild returns null when there is no such button, and deleting null does nothing. Otherwise
  // the button's destructor updates the list, and Qt takes it out of the layout.
  delete Proprietaire()->findChild<TBoutonMiseEnPage*>(QString::fromLatin1(NomBouton(Genre)));
  FConteneur->adjustSize();
}

void TBarreMiseEnPage::SetRichEditValide(QWidget* Valeur) {
  // The cast also gives null for a null Valeur, so the next test separates no control, which is
  // accepted, from a control of the wrong class. It comes before the disconnections, so a refusal
  // leaves the current control attached.
  auto* edition = qobject_cast<QTextEdit*>(Valeur);
  if (Valeur && !edition)
    throw EInvalidCast("Seules les classes \"TRichEdit\" et \"TDBRichEdit\" sont gérées...");
  // The former control must be cut off first, or its cursor would go on driving the buttons. On
  // the first call the connections are empty and disconnecting them has no effect.
  QObject::disconnect(FLienCurseur);
  QObject::disconnect(FLienSelection);
  FRichEdit = edition;
  if (!edition) return;
  // The control's own handlers stay connected and still run.
  FLienCurseur = connect(edition, &QTextEdit::cursorPositionChanged, this, &TBarreMiseEnPage::SurChangementSelection);
  FLienSelection = connect(edition, &QTextEdit::selectionChanged, this, &TBarreMiseEnPage::SurChangementSelection);
}

void TBarreMiseEnPage::SurChangementSelection() {
  if (!FRichEdit) return;
  QWidget* proprietaire = FRichEdit->window();
  // Buttons are looked up by name in the whole window of the text control, and a missing one is
  // skipped. setChecked does not emit clicked, so updating a button does not run its Cliquer and
  // change the text again.
  auto presser = [proprietaire](const char* nom, bool etat) {
    if (auto* b = proprietaire->findChild<QToolButton*>(QString::fromLatin1(nom))) b->setChecked(etat);
  };
  const QTextCharFormat f = FRichEdit->currentCharFormat();
  presser("BitBtnGras", f.fontWeight() >= QFont::Bold);
  presser("BitBtnItalique", f.fontItalic());
  presser("BitBtnSouligne", f.fontUnderline());
  const Qt::Alignment a = FRichEdit->alignment() & Qt::AlignHorizontal_Mask;
  // A paragraph with no horizontal alignment set counts as left. Justified text matches none of
  // the three tests, so all three buttons are released.
  presser("BitBtnGauche", a == Qt::AlignLeft || a == Qt::AlignLeading || a == 0);
  presser("BitBtnCentrer", a == Qt::AlignHCenter);
  presser("BitBtnDroite", a == Qt::AlignRight || a == Qt::AlignTrailing);
  const QTextList* liste = FRichEdit->textCursor().currentList();
  const bool numeros = liste && liste->format().style() == QTextListFormat::ListDecimal;
  // Any list style other than decimal, squares or letters for example, shows as bullets. Outside a
  // list, liste is null and both buttons are released.
  presser("BitBtnPuces", liste && !numeros);
  presser("BitBtnNumeros", numeros);
}

}  // namespace kel
