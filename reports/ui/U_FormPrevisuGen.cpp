/*
 * Shows prepared reports page by page in a preview window, and sends them to a printer, a PDF, the
 * clipboard or a text file. AfficherDocument prepares one report into FPages, and MontrerPage then
 * paints the page that FNavigation points at, scaled by FZoom. FNavigation holds the position
 * while FNumeroEtat says which document FPages belongs to, so the two are brought back together
 * whenever the document changes. The first show event triggers the preparation, so the list or
 * active report must be set before the window is shown. TMultiQuickRep drives the same preview and
 * print steps for a whole list of reports, with a handler run before each one.
 */
#include "reports/ui/U_FormPrevisuGen.h"

#include <QBuffer>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QStatusBar>
#include <QSvgGenerator>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/U_Macro.h"
#include "reports/U_Composants.h"
#include "reports/U_MoteurImpression.h"
#include "reports/qt/U_SortiesEdition.h"
#include "reports/ui/TImprimante.h"
#include "reports/ui/U_FormChoixImpression.h"
#include "ui/TAttente.h"
#include "ui/PressePapier.h"
#include "ui/qt/KELFormes.h"

namespace kel {

namespace {

// Texte and Bulle are read as UTF-8, which the accented labels need. A null Bulle leaves the
// button without a tooltip. The parent widget owns the button, so callers never delete it.
QPushButton* BoutonPrevisu(QWidget* Parent, QLayout* Disposition, const char* Nom, const char* Texte,
                           const char* Bulle) {
  auto* b = new QPushButton(QString::fromUtf8(Texte), Parent);
  b->setObjectName(Nom);
  if (Bulle) b->setToolTip(QString::fromUtf8(Bulle));
  Disposition->addWidget(b);
  return b;
}

}  // namespace

// Prints an inclusive range of pages counted from 1, as one print job. When neither bound is
// positive, the range comes from the report's own PrinterSettings. A bound still at zero or below
// is open, and one beyond the end is cut to the page count. With 5 pages, 2 to 9 prints 2 to 5, 0
// to 3 prints 1 to 3, and 4 to 0 prints 4 and 5.
void ImprimerQuickRep(TQuickRep& QuickRep, QPrinter& Printer, int Premiere, int Derniere) {
  if (Premiere <= 0 && Derniere <= 0) {
    Premiere = QuickRep.PrinterSettings.FirstPage;
    Derniere = QuickRep.PrinterSettings.LastPage;
  }
  TQRPageList pages;
  const int n = PreparerQuickRep(QuickRep, pages);
  if (n == 0) return;  // an empty report that prints nothing when empty: no sheet at all
  const int debut = Premiere > 0 ? std::min(Premiere, n) : 1;
  const int fin = Derniere > 0 ? std::min(Derniere, n) : n;
  // Name, orientation and full-page mode are set before the painter begins, because beginning
  // opens the job and its first sheet with the layout in force at that moment.
  Printer.setDocName(QString::fromStdString(QuickRep.ReportTitle));
  Printer.setPageOrientation(QuickRep.Page.Orientation == TQROrientation::poLandscape ? QPageLayout::Landscape
                                                                                      : QPageLayout::Portrait);
  // Puts the origin at the corner of the paper instead of the corner of the printable area, so the
  // recorded pages are not shifted by the printer's margins.
  Printer.setFullPage(true);
  QPainter painter;
  if (!painter.begin(&Printer)) throw EMoteurImpression(ceEcritureImpossible, Printer.outputFileName().toStdString());
  // A recorded page scales itself to the device's resolution.
  for (int i = debut; i <= fin; ++i) {
    // The painter's begin has already opened the first sheet; asking for a new page there too
    // would put a blank one in front.
    if (i > debut) Printer.newPage();
    painter.drawPicture(0, 0, pages.Page(i - 1));
  }
  painter.end();
}

TFormPrevisuGen::TFormPrevisuGen(QWidget* Parent) : TFicheMacro(Parent), FFormChoix(std::make_unique<TFormChoixImpression>()) {
  setObjectName("FormPrevisuGen");
  setWindowTitle("Prévisualisation");
  auto* principal = new QVBoxLayout(this);
  auto* barre = new QHBoxLayout();
  principal->addLayout(barre);
  auto* premier = BoutonPrevisu(this, barre, "BtnPremier", "Premier", "Premier (Shift + F7)");
  auto* precedent = BoutonPrevisu(this, barre, "BtnPrecedent", "Précédent", "Précédent (F7)");
  auto* suivant = BoutonPrevisu(this, barre, "BtnSuivant", "Suivant", "Suivant (F8)");
  auto* dernier = BoutonPrevisu(this, barre, "BtnDernier", "Dernier", "Dernier (Shift + F8)");
  EditPage = new QLineEdit(this);
  EditPage->setObjectName("EditPage");
  EditPage->setMaxLength(4);
  LabelNbPages = new QLabel(this);
  LabelNbPages->setObjectName("LabelNbPages");
  EditDocument = new QLineEdit(this);
  EditDocument->setObjectName("EditDocument");
  EditDocument->setMaxLength(4);
  LabelNbDocuments = new QLabel(this);
  LabelNbDocuments->setObjectName("LabelNbDocuments");
  for (QWidget* w : std::initializer_list<QWidget*>{EditPage, LabelNbPages, EditDocument, LabelNbDocuments})
    barre->addWidget(w);
  auto* ajustement = BoutonPrevisu(this, barre, "BtnAjustement", "Ajustement", nullptr);
  auto* menuAjustement = new QMenu(ajustement);
  // Fits the width of the first page to the visible area: a viewport 880 wide and a page 800 wide
  // give 110 %. The inner maximum prevents a division by zero, the outer one a zoom of 0.
  menuAjustement->addAction("&Automatique", this, [this] {
    if (FPages.Count() > 0)
      SetZoom(std::max(1, FDefilement->viewport()->width() * 100 / std::max(1, FPages.Taille(0).width())));
  });
  menuAjustement->addAction("&Minimum", this, [this] { SetZoom(30); });
  menuAjustement->addAction("&Maximum", this, [this] { SetZoom(200); });
  ajustement->setMenu(menuAjustement);
  auto* zoom = BoutonPrevisu(this, barre, "BtnZoom", "Zoom", nullptr);
  auto* menuZoom = new QMenu(zoom);
  menuZoom->addAction("Zoom a&vant (+)", this, [this] { SetZoom(TNavigationPrevisuGen::ZoomAvant(FZoom)); });
  menuZoom->addAction("Zoom a&rrière (-)", this, [this] { SetZoom(TNavigationPrevisuGen::ZoomArriere(FZoom)); });
  zoom->setMenu(menuZoom);
  BtnCopier = BoutonPrevisu(this, barre, "BtnCopier", "Copier", nullptr);
  // The copy entries beside the button, which keeps copying the text at a click.
  auto* menuCopie = new QToolButton(this);
  menuCopie->setObjectName("BtnMenuCopier");
  menuCopie->setPopupMode(QToolButton::InstantPopup);
  menuCopie->setArrowType(Qt::DownArrow);
  auto* copies = new QMenu(menuCopie);
  copies->addAction("Copier dans le presse-papier...", this, [this] { Copier(); })->setObjectName("ActionCopier");
  copies->addAction("Copier l'image de la page...", this, [this] { CopierImagePage(); })
      ->setObjectName("ActionCopierImage");
  copies->addAction("Exporter dans un fichier texte...", this, [this] {
    const std::string fichier = ChoisirFichierTexte ? ChoisirFichierTexte(this) : std::string();
    if (!fichier.empty()) ExporterTexte(fichier);
  })->setObjectName("ActionExporterTexte");
  menuCopie->setMenu(copies);
  barre->addWidget(menuCopie);
  BtnImprimer = BoutonPrevisu(this, barre, "BtnImprimer", "Imprimer", "Imprimer (Ctrl+P)");
  auto* fermer = BoutonPrevisu(this, barre, "BtnFermer", "Fermer", "Fermer (Esc)");
  FPanneauUtilisateur = new QWidget(this);
  FPanneauUtilisateur->setObjectName("PanelUtilisateur");
  auto* panneau = new QHBoxLayout(FPanneauUtilisateur);
  panneau->setContentsMargins(4, 0, 4, 0);
  // The five user buttons exist from the start but stay hidden;
  // TGestionBoutonPrevGen::AffilierPrev shows those that have a click handler.
  for (int i = 0; i < 5; ++i) {
    FBoutons[static_cast<size_t>(i)] = new QToolButton(FPanneauUtilisateur);
    FBoutons[static_cast<size_t>(i)]->setObjectName(QString("BtnUtilisateur%1").arg(i + 1));
    FBoutons[static_cast<size_t>(i)]->hide();
    panneau->addWidget(FBoutons[static_cast<size_t>(i)]);
  }
  // 8 is the panel's width with no button shown; AffilierPrev adds 30 for each visible one.
  FPanneauUtilisateur->setFixedWidth(8);
  barre->addWidget(FPanneauUtilisateur);
  FDefilement = new QScrollArea(this);
  FPage = new QLabel(FDefilement);
  FPage->setObjectName("QRPreview");
  FDefilement->setWidget(FPage);
  principal->addWidget(FDefilement, 1);
  auto* barreEtat = new QStatusBar(this);
  barreEtat->setObjectName("StatusBar");
  barreEtat->setSizeGripEnabled(false);
  FEtatProgression = new QLabel(barreEtat);
  FEtatProgression->setObjectName("EtatProgression");
  FEtatProgression->setMinimumWidth(50);
  FEtatTexte = new QLabel(barreEtat);
  FEtatTexte->setObjectName("EtatTexte");
  barreEtat->addWidget(FEtatProgression);
  barreEtat->addWidget(FEtatTexte, 1);
  principal->addWidget(barreEtat);
  resize(900, 700);

  // Gives the navigation the page count of any document, numbered from 0. The one on screen is
  // answered from FPages; another has to be prepared in full into a throwaway list just to be
  // counted, which costs as much as displaying it.
  FNavigation.NombrePages = [this](int Document) {
    if (Document == FNumeroEtat || Documents().size() <= 1) return FPages.Count();
    TQRPageList pages;
    return PreparerQuickRep(*Documents()[static_cast<size_t>(Document)], pages);
  };
  // Runs a navigation step, then loads the other document if the step crossed into one. It holds
  // only the window pointer, so the click handlers can keep their own copies after the constructor
  // returns.
  auto deplacer = [this](auto action) {
    const int avant = FNavigation.Document();
    action();
    if (FNavigation.Document() != avant) {
      // Read before AfficherDocument, which sets the navigation position again. A page above 1 in
      // the new document means the step arrived at its end, as when going back from page 1, so the
      // last page is asked for.
      const int page = FNavigation.Page();
      AfficherDocument(FNavigation.Document(), page > 1);
    }
    MontrerPage();
  };
  connect(premier, &QPushButton::clicked, this, [=, this] { deplacer([this] { FNavigation.Premier(); }); });
  connect(precedent, &QPushButton::clicked, this, [=, this] { deplacer([this] { FNavigation.Precedent(); }); });
  connect(suivant, &QPushButton::clicked, this, [=, this] { deplacer([this] { FNavigation.Suivant(); }); });
  connect(dernier, &QPushButton::clicked, this, [=, this] { deplacer([this] { FNavigation.Dernier(); }); });
  connect(EditPage, &QLineEdit::returnPressed, this, [this] { ValiderChampPage(); });
  connect(EditDocument, &QLineEdit::returnPressed, this, [this] { ValiderChampDocument(); });
  connect(BtnCopier, &QPushButton::clicked, this, [this] { Copier(); });
  connect(BtnImprimer, &QPushButton::clicked, this, [this] { Imprimer(); });
  // A replaying UI macro goes on after the preview only when it ended with OK.
  connect(fermer, &QPushButton::clicked, this, [this] {
    // accept is used while a macro runs; otherwise reject ends the window with its own code 2.
    KELMacro::MacroEnCours() ? accept() : reject();
    // The report gets back the title the window shows.
    if (FActif && windowTitle() != "Prévisualisation") FActif->ReportTitle = windowTitle().toStdString();
  });
  // Kept as members because eventFilter clicks these buttons for F7, F8 and Escape, so keyboard
  // and mouse follow the same path.
  FBtnPremier = premier, FBtnPrecedent = precedent, FBtnSuivant = suivant, FBtnDernier = dernier, FBtnFermer = fermer;
  // One filter serves four objects: the two fields for the keyboard, the page label for clicks and
  // the viewport for the wheel. eventFilter tells them apart by address.
  EditPage->installEventFilter(this);
  EditDocument->installEventFilter(this);
  FPage->installEventFilter(this);
  FDefilement->viewport()->installEventFilter(this);
  // Stays off until SetSurGEDClick receives a handler.
  FFormChoix->ActiverGED(false);
  ApresCreation();
}

TFormPrevisuGen::~TFormPrevisuGen() = default;

// Ends with 2, which is neither QDialog's Accepted (1) nor its Rejected (0), so a caller can tell
// this way of closing from both.
void TFormPrevisuGen::reject() { done(2); }

// The number fields carry the window's keyboard: scrolling, the navigation keys, printing, closing and zoom;
// only digits and backspace are typed into them. A click on the page zooms in (left) or out (right).
bool TFormPrevisuGen::eventFilter(QObject* Objet, QEvent* Evenement) {
  if (Objet == FPage && Evenement->type() == QEvent::MouseButtonPress) {
    const auto* souris = static_cast<QMouseEvent*>(Evenement);
    if (souris->button() == Qt::LeftButton || souris->button() == Qt::RightButton) {
      SetZoom(TNavigationPrevisuGen::ZoomSouris(FZoom, souris->button() == Qt::LeftButton));
      return true;
    }
    return false;
  }
  // The wheel scrolls by its own delta (120 a notch), whatever the desktop's lines a notch.
  if (Objet == FDefilement->viewport() && Evenement->type() == QEvent::Wheel) {
    QScrollBar* v = FDefilement->verticalScrollBar();
    // A wheel turned away from the user has a positive delta and must scroll up, hence the
    // subtraction: from 300, one notch leads to 180. The scroll bar holds the value within its own
    // range, so no bounds are checked here or for the keys below.
    v->setValue(v->value() - static_cast<QWheelEvent*>(Evenement)->angleDelta().y());
    return true;
  }
  // Entering the page field shows the page on screen.
  if (Objet == EditPage && Evenement->type() == QEvent::FocusIn) {
    EditPage->setText(QString::number(FNavigation.Page()));
    return false;
  }
  // From here on only key presses in the two number fields matter. Returning true swallows the
  // event; returning false lets the field handle it.
  if ((Objet != EditPage && Objet != EditDocument) || Evenement->type() != QEvent::KeyPress) return false;
  const auto* touche = static_cast<QKeyEvent*>(Evenement);
  QScrollBar* vertical = FDefilement->verticalScrollBar();
  QScrollBar* horizontal = FDefilement->horizontalScrollBar();
  const bool maj = touche->modifiers() & Qt::ShiftModifier;
  switch (touche->key()) {
    case Qt::Key_PageUp: vertical->setValue(vertical->value() - 4 * vertical->singleStep()); return true;
    case Qt::Key_PageDown: vertical->setValue(vertical->value() + 4 * vertical->singleStep()); return true;
    case Qt::Key_Up: vertical->setValue(vertical->value() - vertical->singleStep()); return true;
    case Qt::Key_Down: vertical->setValue(vertical->value() + vertical->singleStep()); return true;
    case Qt::Key_Left: horizontal->setValue(horizontal->value() - horizontal->singleStep()); return true;
    case Qt::Key_Right: horizontal->setValue(horizontal->value() + horizontal->singleStep()); return true;
    case Qt::Key_Home: vertical->setValue(vertical->minimum()); return true;
    case Qt::Key_End: vertical->setValue(vertical->maximum()); return true;
    // click does nothing on a disabled button, so the keys respect the button's state.
    case Qt::Key_F7: (maj ? FBtnPremier : FBtnPrecedent)->click(); return true;
    case Qt::Key_F8: (maj ? FBtnDernier : FBtnSuivant)->click(); return true;
    case Qt::Key_Escape: FBtnFermer->click(); return true;
    case Qt::Key_Plus: SetZoom(TNavigationPrevisuGen::ZoomAvant(FZoom)); return true;
    case Qt::Key_Minus: SetZoom(TNavigationPrevisuGen::ZoomArriere(FZoom)); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Backspace:
    // Tab still moves between the window's controls, as the form's own navigation does before any field sees it.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return false;
    default: break;
  }
  if (touche->key() == Qt::Key_P && (touche->modifiers() & Qt::ControlModifier)) {
    // The shortcut is swallowed even when printing is disabled, as it is while pages load, so the
    // P never reaches the field.
    if (BtnImprimer->isEnabled()) BtnImprimer->click();
    return true;
  }
  // Digits pass to the field and whatever is left is dropped, editing shortcuts included: 5 is
  // typed, while V is swallowed with or without Ctrl.
  return !(touche->key() >= Qt::Key_0 && touche->key() <= Qt::Key_9);
}

// An empty function is a valid value: it removes the handler and switches the option off again in
// the print dialog. The flag is read from the member because the parameter has been moved from by
// then.
void TFormPrevisuGen::SetSurGEDClick(TSurGEDClickEvnt Valeur) {
  FSurGEDClick = std::move(Valeur);
  FGEDActif = static_cast<bool>(FSurGEDClick);
  FFormChoix->ActiverGED(FGEDActif);
}

// Buttons are numbered from 1 to 5. Any other number, 0 included, makes at() throw
// std::out_of_range.
QToolButton* TFormPrevisuGen::BoutonUtilisateur(int n) const { return FBoutons.at(static_cast<size_t>(n - 1)); }

// The list takes precedence over the single active report, and with neither the result is empty.
// The vector is a copy but its pointers are not: the reports must outlive the window's use of
// them.
std::vector<TQuickRep*> TFormPrevisuGen::Documents() const {
  if (!FListe.empty()) return FListe;
  if (FActif) return {FActif};
  return {};
}

void TFormPrevisuGen::SetQuickRepActif(TQuickRep* Valeur) {
  FActif = Valeur;
  // The fallback title also acts as a mark: the close button compares the window title with it, so
  // that the placeholder is never written into a report.
  setWindowTitle(QString::fromStdString(FActif && !FActif->ReportTitle.empty() ? FActif->ReportTitle
                                                                               : std::string("Prévisualisation")));
}

// Makes document Numero, counted from 0, the current one and prepares its pages, leaving the
// navigation on its first page or, with Derniere, on its last. It does not paint: callers follow
// it with MontrerPage.
void TFormPrevisuGen::AfficherDocument(int Numero, bool Derniere) {
  // Set before the rest because the NombrePages callback uses it to decide whether FPages can
  // answer for a document.
  FNumeroEtat = Numero;
  EditDocument->setText(QString::number(Numero + 1));
  if (!FListe.empty()) SetQuickRepActif(FListe.at(static_cast<size_t>(Numero)));
  // Runs before the pages are made, so that whatever the handler changes in the report appears in
  // them. A progress handler it installs is also picked up by the copy taken below.
  if (SurAvantImprimerEtat && FActif) SurAvantImprimerEtat(Numero, *FActif);
  FPages.Vider();
  if (FActif) {
    // While the pages are produced: the progress in the status bar, the page count as each page comes, no
    // printing or copying; the report's own progress handler is still called.
    TQuickRep& rapport = *FActif;
    const auto progressionRapport = rapport.SurProgression;
    // Undoes the loading state and must run on success and on failure alike. Without it the report
    // would keep a progress handler pointing at this window, and the print and copy buttons would
    // stay disabled.
    auto finir = [&] {
      rapport.SurProgression = progressionRapport;
      FEnChargement = false;
      BtnImprimer->setEnabled(true);
      BtnCopier->setEnabled(true);
      FEtatProgression->clear();
      FEtatTexte->clear();
    };
    FEnChargement = true;
    BtnImprimer->setEnabled(false);
    BtnCopier->setEnabled(false);
    FEtatProgression->setText("0%");
    FEtatTexte->setText("Chargement de l'édition ...");
    // Replaces the report's handler for the time of the loading and passes each call on to the
    // saved one, if there is one.
    rapport.SurProgression = [this, progressionRapport](TQuickRep& Sender, int Page, int Pourcentage) {
      FEtatProgression->setText(QString("%1%").arg(Pourcentage));
      LabelNbPages->setText(QString("/ %1").arg(Page));
      if (progressionRapport) progressionRapport(Sender, Page, Pourcentage);
    };
    // The report is prepared inside the wait window; a list's document is named in it.
    TAttente attente("AttentePrevisuGen");
    attente.SetTitre("Patientez...");
    attente.SetTexte("Préparation de l'édition...");
    // Numero counts from 0 and the message from 1, so document 2 is announced as n°3.
    attente.SurTraitement = [&](TAttente* Sender) {
      if (Sender && !FListe.empty()) Sender->SetTexte(Format("Préparation de l'état n°%d...", Numero + 1));
      PreparerQuickRep(rapport, FPages);
    };
    try {
      attente.Executer();
    } catch (...) {
      finir();
      throw;
    }
    finir();
    // A form that leaves its macro steps to its owner still plays the one waiting for these pages.
    if (!FGererMacros) ExecuterMacro(0);
  }
  LabelNbPages->setText(QString("/ %1").arg(FPages.Count()));
  FZoom = 100;
  // Done last, once FPages is filled, so that a page count asked for this document is that of the
  // new pages.
  FNavigation.AllerDocument(Numero, Derniere);
}

// Selecting the document already shown does nothing. Moving to a lower number lands on the last
// page, as if leafing backwards: from document 3 to 1 shows the end of 1, from 1 to 3 the
// beginning of 3.
void TFormPrevisuGen::SetNumeroEtat(int Valeur) {
  if (Valeur == FNumeroEtat) return;
  const bool arriere = Valeur < FNumeroEtat;
  AfficherDocument(Valeur, arriere);
  MontrerPage();
}

void TFormPrevisuGen::Preparer() {
  // At least one document is counted even when the list is empty, since a single active report is
  // shown without a list. The document field is only usable when there are two or more.
  FNavigation.NombreDocuments = std::max<int>(1, static_cast<int>(FListe.size()));
  EditDocument->setEnabled(FListe.size() > 1);
  LabelNbDocuments->setText(QString("/ %1").arg(FNavigation.NombreDocuments));
  // A negative number means that no document is loaded; showEvent relies on it to decide whether
  // to prepare.
  FNumeroEtat = -1;
  AfficherDocument(0, false);
  MontrerPage();
}

void TFormPrevisuGen::showEvent(QShowEvent* Event) {
  // Only the first show prepares the reports. Hiding the window and showing it again keeps the
  // pages, the position and the zoom.
  if (FNumeroEtat < 0) Preparer();
  FFormMultiEcrans = TKelMultiEcrans::GererAffichageMultiEcrans(this);
  TFicheMacro::showEvent(Event);
}

void TFormPrevisuGen::Activate() {
  // Applies the placement worked out in showEvent, so showEvent has to come first for it to have
  // an effect.
  if (FFormMultiEcrans.Valorise)
    setGeometry(FFormMultiEcrans.Left, FFormMultiEcrans.Top, FFormMultiEcrans.Width, FFormMultiEcrans.Height);
  // The number fields carry the window's keyboard: the document field when a list is shown, else the page's.
  (EditDocument->isEnabled() ? EditDocument : EditPage)->setFocus(Qt::ActiveWindowFocusReason);
  TFicheMacro::Activate();
}

// Takes the percentage as it is, without limits; keeping it positive and reasonable is up to the
// callers.
void TFormPrevisuGen::SetZoom(int Valeur) {
  FZoom = Valeur;
  MontrerPage();
}

// Repaints the current page from its recording at the current zoom. Any change of page, document
// or zoom has to end here to become visible.
void TFormPrevisuGen::MontrerPage() {
  EditPage->setText(QString::number(FNavigation.Page()));
  // Must come before the clamp below: with no pages its upper bound would be 0, under the lower
  // bound of 1, which std::clamp does not allow.
  if (FPages.Count() == 0) return;
  const int n = std::clamp(FNavigation.Page(), 1, FPages.Count()) - 1;
  // A page of 800 by 1100 at 150 % gives a pixmap of 1200 by 1650. The painter is scaled by the
  // same factor, so the drawing fills it exactly.
  const QSize taille = FPages.Taille(n) * FZoom / 100;
  QPixmap image(taille);
  image.fill(Qt::white);
  QPainter p(&image);
  p.scale(FZoom / 100.0, FZoom / 100.0);
  p.drawPicture(0, 0, FPages.Page(n));
  // The painter must let go of the pixmap before the label takes it.
  p.end();
  FPage->setPixmap(image);
  // The scroll area leaves its widget at its own size, so the label has to be resized by hand for
  // the scroll bars to follow the zoom.
  FPage->resize(taille);
}

// After a refused entry the window still calls MontrerPage, which replaces the typed text with the
// number of the current page.
void TFormPrevisuGen::ValiderChampPage() {
  if (!FNavigation.ValiderPage(EditPage->text().toStdString()))
    KelMessageDlg::Afficher("Entier incorrect !", mtWarning, mbOKSeul);
  MontrerPage();
}

// The field counts documents from 1, the navigation from 0. Pages are prepared again only if the
// number really changed, so confirming the current document costs nothing more than a repaint.
void TFormPrevisuGen::ValiderChampDocument() {
  const int avant = FNavigation.Document();
  if (!FNavigation.ValiderDocument(EditDocument->text().toStdString())) {
    EditDocument->setText("1");
    KelMessageDlg::Afficher("Entier incorrect !", mtWarning, mbOKSeul);
    return;
  }
  if (FNavigation.Document() != avant) AfficherDocument(FNavigation.Document(), false);
  EditDocument->setText(QString::number(FNavigation.Document() + 1));
  MontrerPage();
}

// Exports what Documents() returns, so the whole list when there is one, not just the document on
// screen.
bool TFormPrevisuGen::ExportQuickRepFichierPDF(const std::string& MotDePasse, const std::string& Fichier,
                                               bool Certifier) {
  TSortiesEdition sorties;
  sorties.Rapports = Documents();
  return sorties.ExportQuickRepFichierPDF(MotDePasse, Fichier, Certifier);
}

// A replaceable function rather than a method, so the dialog can be swapped for another way of
// choosing a name. An empty string means that nothing was chosen, and the menu action then exports
// nothing.
std::function<std::string(QWidget*)> TFormPrevisuGen::ChoisirFichierTexte = [](QWidget* Parent) {
  QFileDialog dialogue(Parent, QString(), QString(), "Fichier Texte (*.txt)");
  dialogue.setAcceptMode(QFileDialog::AcceptSave);
  dialogue.setDefaultSuffix("txt");
  if (ExecuterModal(dialogue) != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return std::string();
  return dialogue.selectedFiles().first().toStdString();
};

// Copies the text of the active report as a whole, not just of the visible page. The export goes
// through a file in the user's temporary folder, and the text it returns is put on the clipboard.
void TFormPrevisuGen::Copier() {
  if (!FActif) return;
  const std::string fichier = KELChemin::GetCheminTempUtilisateur() + "/export.csv";
  KELPressePapier::DefinirTexte(ExporterQuickRepTexte(*FActif, fichier));
}

// Puts the current page on the clipboard as an SVG image. FZoom plays no part: the size and view
// box are those of the page itself, so the copy is the same at 30 % and at 200 %.
void TFormPrevisuGen::CopierImagePage() {
  if (FPages.Count() == 0) return;
  const int n = std::clamp(FNavigation.Page(), 1, FPages.Count()) - 1;
  const QSize taille = FPages.Taille(n);
  QBuffer tampon;
  tampon.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&tampon);
  svg.setSize(taille);
  svg.setViewBox(QRect(QPoint(0, 0), taille));
  svg.setResolution(96);
  svg.setTitle(windowTitle());
  QPainter p;
  if (!p.begin(&svg)) return;
  // An SVG has no background of its own; without this fill the page would be transparent where it
  // is pasted.
  p.fillRect(QRect(QPoint(0, 0), taille), Qt::white);
  p.drawPicture(0, 0, FPages.Page(n));
  // The generator writes the document to the buffer when painting ends, so the bytes can only be
  // read after this call.
  p.end();
  const QByteArray& octets = tampon.data();
  KELPressePapier::DefinirImage({"image/svg+xml", std::string(octets.constData(), static_cast<size_t>(octets.size()))});
}

void TFormPrevisuGen::ExporterTexte(const std::string& Fichier) {
  if (!FActif) return;
  ExporterQuickRepTexte(*FActif, Fichier);
  KelMessageDlg::Afficher("Export terminé !", mtInformation, mbOKSeul);
}

// Asks for the outputs in the choice dialog, then hands them to TSortiesEdition with callbacks for
// mail, GED and printing. The report's title and, where needed, its pages are altered meanwhile
// and put back whether the run succeeds or throws.
void TFormPrevisuGen::Imprimer() {
  if (!FActif) return;
  if (FEnChargement) {
    KelMessageDlg::Afficher("Impression impossible, l'édition est en cours de chargement !", mtWarning, mbOKSeul);
    return;
  }
  const std::string titre = FActif->ReportTitle;
  TFormChoixImpression& choix = *FFormChoix;
  choix.SetCheminEtats(CheminEtats);
  choix.SetNomDocument(titre);
  choix.SetEmailDossier(AdresseEMailDest);
  // A page range is offered for a single report or the first document of a list, the only one a
  // range can apply to when printing. A single report of 12 pages proposes 1 to 12; the third
  // document of a list proposes 0 to 0.
  const bool pages = FListe.empty() || FNumeroEtat == 0;
  choix.PremierePage = pages ? 1 : 0;
  choix.DernierePage = pages ? FPages.Count() : 0;
  ExecuterModal(choix);
  const TChoixSorties demande = choix.Choix();
  // The outputs carry the name given in the dialog; the report gets its own title back afterwards.
  FActif->ReportTitle = demande.NomDocument;
  TSortiesEdition sorties;
  sorties.Rapports = Documents();
  sorties.Titre = demande.NomDocument;
  sorties.AdresseEMailDest = AdresseEMailDest;
  // Each document of a list is selected in turn for the PDF, its handler run before it is prepared.
  bool autresDocuments = false;
  if (SurAvantImprimerEtat && FListe.size() > 1)
    sorties.SurAvantRapport = [this, &autresDocuments](int Numero, TQuickRep& Rapport) {
      autresDocuments = true;
      SurAvantImprimerEtat(Numero, Rapport);
    };
  if (SurMailClick)
    sorties.SurMailClick = [this](const std::string& m, const std::string& f) { SurMailClick(*this, m, f); };
  if (FSurGEDClick)
    sorties.SurGEDClick = [this](const std::string& f, const TChoixUtilImpression& c, bool s) {
      FSurGEDClick(*this, f, c, s);
    };
  sorties.Imprimer = [this, &sorties] {
    const std::vector<TQuickRep*> documents = sorties.Rapports;
    QPrinter& printer = ImprimanteGlobale().Printer();
    // The range chosen in the print dialog: the first document's pages, and that document alone.
    const bool plage = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0;
    for (size_t i = 0; i < documents.size(); ++i) {
      TQuickRep& r = *documents[i];
      const std::string avant = r.ReportTitle;
      // Tells the jobs of a list apart: the second report titled Bilan is printed as Bilan (2).
      // The title kept in avant is put back on each way out of the iteration.
      if (documents.size() > 1) r.ReportTitle = Format("%s (%d)", avant, static_cast<int>(i + 1));
      try {
        if (SurAvantImprimerEtat) SurAvantImprimerEtat(static_cast<int>(i), r);
        // Written after the handler, so the range from the print dialog wins over one the handler
        // set. ImprimerQuickRep reads it from PrinterSettings when it receives no range. The zeros
        // matter too: they clear a range left in the report by an earlier print.
        r.PrinterSettings.FirstPage = plage && i == 0 ? printer.fromPage() : 0;
        r.PrinterSettings.LastPage = plage && i == 0 ? printer.toPage() : 0;
        KELImpression::TransfererParamImpression(printer, r.PrinterSettings);
        ImprimerQuickRep(r, printer);
      } catch (const std::exception& e) {
        r.ReportTitle = avant;
        const std::string message = e.what();
        // A message with this wording ends the printing quietly, and the remaining documents are
        // not printed. Other errors are shown and then thrown again for the caller.
        if (message.find("imprime pas actuellement") != std::string::npos) return;
        KelMessageDlg::Afficher(Format("Erreur lors de l'impression : \"%s\"", message), mtError, mbOKSeul);
        throw;
      }
      r.ReportTitle = avant;
      // With pages 2 to 3 chosen over a list of four documents, pages 2 and 3 of the first are
      // printed and the other three are skipped.
      if (plage) break;
    }
  };
  // Afterwards the document shown is selected again: its handler runs for it once more, its pages are made anew.
  const auto reselectionner = [this, &autresDocuments] {
    if (!autresDocuments || !FActif) return;
    if (SurAvantImprimerEtat) SurAvantImprimerEtat(FNumeroEtat, *FActif);
    FPages.Vider();
    PreparerQuickRep(*FActif, FPages);
    MontrerPage();
  };
  try {
    sorties.Executer(demande);
  } catch (...) {
    FActif->ReportTitle = titre;
    reselectionner();
    throw;
  }
  // The title goes back before the pages are prepared again, so that they are made with the
  // report's own title and not the one typed in the dialog.
  FActif->ReportTitle = titre;
  reselectionner();
}

// Shows a user button for each slot that has a click handler, and sizes the panel to fit: three
// buttons give 3 × 30 + 8 = 98. Call it once per window, because connect adds to earlier
// connections and a second call would run each handler twice per click.
void TGestionBoutonPrevGen::AffilierPrev(TFormPrevisuGen& FormPrevisu) {
  int montres = 0;
  for (int n = 1; n <= 5; ++n) {
    QToolButton* b = FormPrevisu.BoutonUtilisateur(n);
    const auto& clic = SurClickBouton[static_cast<size_t>(n - 1)];
    b->setVisible(static_cast<bool>(clic));
    if (!clic) continue;
    ++montres;
    b->setIcon(Images[static_cast<size_t>(n - 1)]);
    // The handler is captured by copy, so the button keeps working if SurClickBouton changes or
    // disappears later.
    QObject::connect(b, &QToolButton::clicked, b, [clic] { clic(); });
    const std::string bulle = HintBouton[static_cast<size_t>(n - 1)];
    // A hint made only of blanks counts as none, which avoids an empty tooltip box.
    b->setToolTip(Trim(bulle).empty() ? QString() : QString::fromStdString(bulle));
  }
  FormPrevisu.PanneauUtilisateur()->setFixedWidth(30 * montres + 8);
}

// Builds a preview for the list and runs it modally. The window lives only for this call, and its
// pages are prepared when it is shown, after all the settings below.
void TMultiQuickRep::Previsualiser() {
  if (ListeQuickReports.empty()) throw EListError("La liste des états est vide !");
  TFormPrevisuGen previsu;
  if (GestionBoutonPrevGen) GestionBoutonPrevGen->AffilierPrev(previsu);
  previsu.ListeQuickReports() = ListeQuickReports;
  if (SurGEDClick) previsu.SetSurGEDClick(SurGEDClick);
  previsu.SurMailClick = SurMailClick;
  // Receives the window already filled in and may change the list or the mail and GED handlers.
  // SurAvantImprimerEtat is assigned afterwards, so a value set for it here would be overwritten.
  if (SurPrevisualiser) SurPrevisualiser(previsu);
  previsu.SurAvantImprimerEtat = SurAvantImprimerEtat;
  ExecuterModal(previsu);
}

// Prints the list without a preview, each report as its own job, after a single print dialog for
// them all. Cancelling that dialog prints nothing.
void TMultiQuickRep::Imprimer() {
  if (ListeQuickReports.empty()) throw EListError("La liste des états est vide !");
  if (QPrinterInfo::availablePrinterNames().isEmpty()) {
    KelMessageDlg::Afficher("Aucune imprimante installée !", mtWarning, mbOKSeul);
    return;
  }
  if (!ExecuterDialogueImpressionQt(nullptr)) return;
  for (size_t i = 0; i < ListeQuickReports.size(); ++i) {
    TQuickRep& r = *ListeQuickReports[i];
    try {
      // Runs before the settings are transferred, so changes the handler makes to the report's
      // PrinterSettings still reach the printer.
      if (SurAvantImprimerEtat) SurAvantImprimerEtat(static_cast<int>(i), r);
      KELImpression::TransfererParamImpression(ImprimanteGlobale().Printer(), r.PrinterSettings);
      ImprimerQuickRep(r, ImprimanteGlobale().Printer());
    } catch (const std::exception& e) {
      const std::string message = e.what();
      // As in the preview's printing, this wording stops the whole list without a message, while
      // other errors are shown and thrown again.
      if (message.find("imprime pas actuellement") != std::string::npos) return;
      KelMessageDlg::Afficher(Format("Erreur : %s", message), mtError, mbOKSeul);
      throw;
    }
  }
}

}  // namespace kel
