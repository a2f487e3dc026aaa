/*
 * Loads a list of report documents and renders them one at a time to the preview window, the
 * printer, a PDF file or nowhere, the last being the pagination pass. ChargerLesEtats turns the
 * entries of ListeEtats into FListeImpressionVRE, and nearly every rendering then goes through
 * SelectionnerEtat, which acts on the document's DestImp. FNumeroEtat is the document shown, and
 * NomEtats and ListeEtats go by the same index as the loaded list. Outputs run Imprimer,
 * GenererSortie, ImprimerLesEtats, SelectionnerEtat; DestImp is changed for the whole list during
 * the pass and put back to the screen afterwards. Loading must come before pagination or preview,
 * since selecting a document in an empty list throws.
 */
#include "reports/ui/U_FormPrev.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSplitter>
#include <QWheelEvent>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <filesystem>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/NomsProgrammes.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/U_Macro.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELSysteme.h"
#include "reports/U_FeuilleProgression.h"
#include "reports/U_Tampons.h"
#include "reports/qt/CanevasQPainter.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/qt/TPrinterPrevu.h"
#include "reports/ui/TPreview.h"
#include "reports/U_Commentaire.h"
#include "reports/ui/U_FenetreModification.h"
#include "reports/ui/U_FormChoixEtats.h"
#include "reports/ui/U_FormsTampons.h"
#include "ui/qt/ExecuterActionFenetre.h"

namespace kel {

namespace {

QString VersQPrev(const std::string& s) { return QString::fromStdString(s); }

std::string DossierTemporairePrev() { return KELChemin::GetCheminTempUtilisateur(); }

// The window's bar, shown only while an engine drives it.
class TBarreProgressionPrev : public IBarreProgression {
public:
  // Holds a reference and owns nothing: the Qt bar has to outlive this adapter, and the documents
  // that receive it as BarreDeProgression use it in turn.
  explicit TBarreProgressionPrev(QProgressBar& Barre) : FBarre(Barre) {}
  void DefinirMax(int Max) override { FBarre.setMaximum(Max); }
  int Max() const override { return FBarre.maximum(); }
  void DefinirPosition(int Position) override { FBarre.setValue(Position); }
  int Position() const override { return FBarre.value(); }
  void DefinirVisible(bool Visible) override { FBarre.setVisible(Visible); }

private:
  QProgressBar& FBarre;
};

// Works on the files directly inside ExportPDF and leaves subfolders alone. With the error-code
// form a missing folder gives the end iterator, so the loop does not run, and a file that cannot
// be removed is passed over.
void ViderDossierExportPDF() {
  std::error_code ec;
  const std::filesystem::path d = std::filesystem::path(DossierTemporairePrev()) / "ExportPDF";
  for (const auto& f : std::filesystem::directory_iterator(d, ec))
    if (f.is_regular_file(ec)) std::filesystem::remove(f.path(), ec);
}

// Steps run through the progress sheet: a failing step stops the sheet, and its error reaches the caller
// instead of being only shown, so that a half-made output is never taken for a finished one.
bool ExecuterEtapes(bool AvecFeuille, int NbEtapes, const std::string& Texte, const std::function<void(int)>& Etape) {
  // Without the sheet there is nobody to cancel: the steps run in a plain loop numbered from 1, an
  // exception goes straight to the caller, and the answer is false, meaning not cancelled.
  if (!AvecFeuille) {
    for (int n = 1; n <= NbEtapes; ++n) Etape(n);
    return false;
  }
  TFeuilleProgression f;
  f.SetValeurMaxi(NbEtapes);
  f.SetTexte(Texte);
  f.SetBoutonAnnuler(true);
  std::exception_ptr erreur;
  // The exception is parked here instead of crossing the sheet's own loop. Setting Annuler asks
  // the sheet to end, after which the error is raised again with its original type.
  f.SurIncrementationValeur = [&](TFeuilleProgression& s) {
    try {
      Etape(s.Valeur());
    } catch (...) {
      erreur = std::current_exception();
      s.Annuler = true;
    }
  };
  f.Executer();
  // Tested before Annuler is returned, because a failing step sets Annuler too: in the other order
  // an error would pass for a cancellation by the user.
  if (erreur) std::rethrow_exception(erreur);
  return f.Annuler;
}

}  // namespace

// A thumbnail cell: a rounded box in the selection or grid colour, the document's thumbnail at its corner
// (a wide one lowered by half its height), its number and page count centred in 7-point type at the bottom.
class TDessinVignette : public QStyledItemDelegate {
public:
  explicit TDessinVignette(TFormPrev& Fenetre) : QStyledItemDelegate(&Fenetre), FFenetre(Fenetre) {}
  void paint(QPainter* P, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    const int colonnes = std::max(1, FFenetre.FColonnesVignettes);
    // Thumbnails are laid out row by row: with 3 columns, row 2 and column 1 give document 7,
    // counted from 0. The floor of 1 on the column count covers a paint made before the grid has
    // been laid out.
    const int etat = Index.column() + Index.row() * colonnes;
    // The last row can have more cells than documents left: 5 documents in 3 columns leave cell 5
    // without one. Such a cell gets its plain box, with no image, text or selection colour.
    const bool existe = etat < FFenetre.FListeImpressionVRE.Count();
    const bool choisie = existe && (Option.state & QStyle::State_Selected);
    // The view uses the same painter for the other cells, so pen, brush and font are put back by
    // the restore at the end.
    P->save();
    P->setPen(Qt::NoPen);
    P->setBrush(choisie ? Option.palette.highlight() : Option.palette.base());
    P->drawRoundedRect(Option.rect, 4, 4);
    if (existe) {
      const QImage image = FFenetre.Etiquette(etat);
      if (!image.isNull()) {
        QPoint coin = Option.rect.topLeft() + QPoint(3, 3);
        if (image.width() > image.height()) coin.ry() += image.height() / 2;
        P->drawImage(coin, image);
      }
      QFont police = P->font();
      police.setPointSize(7);
      P->setFont(police);
      P->setPen(choisie ? QColor(Qt::white) : QColor(Qt::gray));
      // The strip is 16 pixels high and stops 2 pixels above the cell's last row: in a cell going
      // from 0 to 99 it covers rows 82 to 97.
      const QRect bande(Option.rect.left() + 8, Option.rect.bottom() - 17, Option.rect.width() - 16, 16);
      P->drawText(bande, Qt::AlignCenter, Index.data().toString());
    }
    P->restore();
  }

private:
  TFormPrev& FFenetre;
};

namespace {
// The kind the input step works on: a word-processor document printed once has its PDF as source, and is still
// filled in as the document it was.
TFormatEtat FormatInteraction(const TImpressionVRE& E) {
  const TFormatEtat f = E.FormatEtat();
  return f == fePDF && !E.FichierWordEnPdf.empty() ? feWord : f;
}
}  // namespace

// One hook for the whole program, replaced by assignment where an editor exists. It answers true
// when the comment was saved; ModifierCommentaire takes an emptied hook as not saved.
std::function<bool(const std::string&, const TPoliceCanevas*)> TFormPrev::EditerCommentaire =
    [](const std::string&, const TPoliceCanevas*) -> bool {
  throw EGestion("L'éditeur de commentaires n'est pas disponible sur ce poste.");
};

// Also shared by all preview windows. Imprimer tests it before use, so emptying it turns off the
// opening of finished PDF files.
std::function<void(const std::string&)> TFormPrev::OuvrirFichier = [](const std::string& Fichier) {
  KELExecuter::LancePrg(Fichier, "", true);
};

// The order of construction matters. The choice dialog comes first because SetSurAppelGED, called
// near the end, writes to its controls; the progress adapter needs its bar; and the loop that
// installs the event filter must follow the creation of the last child widget.
TFormPrev::TFormPrev(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormPrev");
  setWindowTitle("Prévisualisation");
  setMinimumSize(670, 420);
  // Any standard exception from the dialog's construction is raised again under the printer
  // message, with its own text kept between the brackets.
  try {
    FFormChoixEtats = std::make_unique<TFormChoixEtats>(this);
  } catch (const std::exception& e) {
    throw Exception(Format("Erreur lors de l'initialisation de l'imprimante (%s) !", e.what()));
  }
  auto* principal = new QVBoxLayout(this);
  PanelCommande = new QWidget(this);
  auto* barre = new QHBoxLayout(PanelCommande);
  // Makes a toolbar button and adds it to the bar in call order. It captures local variables by
  // reference, so it can serve only while the constructor runs; Action itself is copied into the
  // connection and lives on with the button.
  auto bouton = [&](const char* Nom, const char* Texte, const char* Aide, auto Action) {
    auto* b = new QToolButton(PanelCommande);
    b->setObjectName(Nom);
    b->setText(QString::fromUtf8(Texte));
    if (Aide) b->setToolTip(QString::fromUtf8(Aide));
    connect(b, &QToolButton::clicked, this, Action);
    barre->addWidget(b);
    return b;
  };
  // FPreview is created further down; the lambda captures the window and reads the member at the
  // click, when it is set.
  QToolButton* ajuster = bouton("ToolButtonAjuster", "Ajustement", nullptr, [this] { FPreview->ZoomToWidth(); });
  auto* menuAjuster = new QMenu(ajuster);
  menuAjuster->addAction("&Automatique", this, [this] { FPreview->ZoomToWidth(); });
  menuAjuster->addAction("&Minimum", this, [this] { FPreview->SetZoom(ZoomMinimum); });
  menuAjuster->addAction("&Maximum", this, [this] { FPreview->SetZoom(ZoomMaximum); });
  ajuster->setMenu(menuAjuster);
  ajuster->setPopupMode(QToolButton::MenuButtonPopup);
  QToolButton* zoom = bouton("ToolButtonZoom", "Zoom", nullptr, [this] { ZoomAvant(); });
  auto* menuZoom = new QMenu(zoom);
  menuZoom->addAction("Zoom a&vant", this, [this] { ZoomAvant(); });
  menuZoom->addAction("Zoom a&rrière", this, [this] { ZoomArriere(); });
  zoom->setMenu(menuZoom);
  zoom->setPopupMode(QToolButton::MenuButtonPopup);
  ToolButtonImprimer = bouton("ToolButtonImprimer", "Imprimer", "Imprimer (Ctrl+P)", [this] { ClicImprimer(); });
  bouton("ToolButtonFermer", "Fermer", nullptr, [this] { close(); });
  // The same wrapped call as the F2 key in TraiterTouche. Interaction throws when the document has
  // no way of being edited, so both entries have to go through ExecuterActionFenetre.
  ToolButtonInteraction = bouton("ToolButtonInteraction", "Interaction", "Interaction (F2)", [this] { ExecuterActionFenetre([this] { Interaction(); }); });
  ToolButtonCommentaires = bouton("ToolButtonCommentaires", "Commentaire", "Commentaires (F3)", [this] { ExecuterActionFenetre([this] { ModifierCommentaire(); }); });
  // Serves both the button and the first menu entry. Without a picker installed, or when the
  // picker answers false, nothing changes.
  auto choisirFiligrane = [this] {
    std::string code;
    if (TFormChoixEtats::ChoisirTamponDialogue && TFormChoixEtats::ChoisirTamponDialogue(code)) ChoisirFiligrane(code);
  };
  ToolButtonTampon = bouton("ToolButtonTampon", "Filigranes", nullptr, choisirFiligrane);
  auto* menuTampon = new QMenu(ToolButtonTampon);
  menuTampon->addAction("Filigrane...", this, choisirFiligrane);
  menuTampon->addAction("Retirer filigranes", this, [this] { RetirerFiligranes(); });
  menuTampon->addAction("Paramétrage...", this, [this] {
    TFormParamTampon parametres(BaseTampons(), this);
    TFormeModaleQt forme(parametres);
    KELModal::Executer(forme);
  });
  ToolButtonTampon->setMenu(menuTampon);
  ToolButtonTampon->setPopupMode(QToolButton::MenuButtonPopup);
  bouton("ToolButtonPremier", "Premier", "Premier (Shift + F7)", [this] { PremierEtat(); });
  bouton("ToolButtonPrecedent", "Précédent", "Précédent (F7)", [this] { PagePrecedente(); });
  bouton("ToolButtonSuivant", "Suivant", "Suivant (F8)", [this] { PageSuivante(); });
  bouton("ToolButtonDernier", "Dernier", "Dernier (Shift + F8)", [this] { DernierEtat(); });
  // The validator limits characters only: 12.5 can be typed. Whether the text is a usable number
  // is decided when the box is left or Enter is pressed, in ValiderEditNbDoc and ValiderEditPage.
  auto edit = [&](const char* Nom) {
    auto* e = new QLineEdit(PanelCommande);
    e->setObjectName(Nom);
    e->setMaxLength(4);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.]*"), e));
    e->installEventFilter(this);
    return e;
  };
  barre->addWidget(new QLabel("Modèle", PanelCommande));
  EditNbDoc = edit("EditNbDoc");
  barre->addWidget(EditNbDoc);
  StaticTextNbDoc = new QLabel("0", PanelCommande);
  StaticTextNbDoc->setObjectName("StaticTextNbDoc");
  barre->addWidget(new QLabel("/", PanelCommande));
  barre->addWidget(StaticTextNbDoc);
  barre->addWidget(new QLabel("<b>-</b>", PanelCommande));
  barre->addWidget(new QLabel("Document", PanelCommande));
  EditPage = edit("EditPage");
  barre->addWidget(EditPage);
  StaticTextNbPages = new QLabel("0", PanelCommande);
  StaticTextNbPages->setObjectName("StaticTextNbPages");
  barre->addWidget(new QLabel("/", PanelCommande));
  barre->addWidget(StaticTextNbPages);
  ComboBoxDoc = new QComboBox(PanelCommande);
  ComboBoxDoc->setObjectName("ComboBoxDoc");
  ComboBoxDoc->setMaxVisibleItems(16);
  // QComboBox emits activated for a choice made by the user, not for setCurrentIndex, so
  // SelectionnerEtat can update the list without being called back from here.
  connect(ComboBoxDoc, &QComboBox::activated, this, [this](int i) {
    EditPage->setText("1");
    SelectionnerEtat(i, false);
  });
  barre->addWidget(ComboBoxDoc, 1);
  CheckBoxConserver = new QCheckBox("Imprimer", PanelCommande);
  CheckBoxConserver->setObjectName("CheckBoxConserver");
  // The clicked signal is not emitted by setChecked. SelectionnerEtat can therefore show the
  // document's state without writing it back, and code that wants the write after setChecked must
  // call ClicConserver itself.
  connect(CheckBoxConserver, &QCheckBox::clicked, this, [this] { ClicConserver(); });
  barre->addWidget(CheckBoxConserver);
  principal->addWidget(PanelCommande);

  PanelAvance = new QWidget(this);
  PanelAvance->setObjectName("PanelAvance");
  auto* avance = new QHBoxLayout(PanelAvance);
  // Eight spare buttons, created hidden, for the owner of the window to caption and show. They are
  // named and reached from 1 to 8, whereas the vector starts at 0; BitBtnAvance does the
  // conversion.
  for (int i = 1; i <= 8; ++i) {
    auto* b = new QPushButton(PanelAvance);
    b->setObjectName(QString("BitBtn%1").arg(i));
    b->setVisible(false);
    avance->addWidget(b);
    FBoutonsAvances.push_back(b);
  }
  PanelAvance->setVisible(false);
  principal->addWidget(PanelAvance);

  PanelDernierEtat = new QWidget(this);
  PanelDernierEtat->setObjectName("PanelDernierEtat");
  auto* dernier = new QHBoxLayout(PanelDernierEtat);
  dernier->addWidget(new QLabel("Revenir à la page :", PanelDernierEtat));
  LabelNomDerEtat = new QLabel(PanelDernierEtat);
  LabelNomDerEtat->setObjectName("LabelNomDerEtat");
  dernier->addWidget(LabelNomDerEtat);
  PanelDernierEtat->installEventFilter(this);
  PanelDernierEtat->setVisible(false);
  principal->addWidget(PanelDernierEtat);

  // The thumbnail panel and the page view share the width: the user drags the splitter between them, down to
  // the panel's folded width.
  Splitter = new QSplitter(Qt::Horizontal, this);
  Splitter->setObjectName("Splitter");
  Splitter->setChildrenCollapsible(false);
  PanelGauche = new QWidget(Splitter);
  PanelGauche->setObjectName("PanelGauche");
  PanelGauche->setProperty("Tag", -2);
  PanelGauche->setMinimumWidth(MinPanneauVignettes);
  auto* gauche = new QVBoxLayout(PanelGauche);
  TabDocuments = new QTabBar(PanelGauche);
  TabDocuments->setObjectName("TabDocuments");
  TabDocuments->addTab("Documents");
  TabDocuments->setExpanding(false);
  // A click on the tab already current folds or unfolds the panel. Qt reports -1 for a click
  // beside the tabs, which this comparison turns away as well.
  connect(TabDocuments, &QTabBar::tabBarClicked, this, [this](int Onglet) {
    if (Onglet == TabDocuments->currentIndex()) ClicOngletDocuments();
  });
  gauche->addWidget(TabDocuments);
  DrawGridEtiquette = new QTableWidget(PanelGauche);
  DrawGridEtiquette->setObjectName("DrawGridEtiquette");
  DrawGridEtiquette->horizontalHeader()->setVisible(false);
  DrawGridEtiquette->verticalHeader()->setVisible(false);
  DrawGridEtiquette->horizontalHeader()->setDefaultSectionSize(LargeurVignette);
  DrawGridEtiquette->verticalHeader()->setDefaultSectionSize(HauteurVignette);
  DrawGridEtiquette->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The viewport's own resize: the grid's comes before its viewport has its new width.
  DrawGridEtiquette->viewport()->installEventFilter(this);
  DrawGridEtiquette->setItemDelegate(new TDessinVignette(*this));
  DrawGridEtiquette->setShowGrid(false);
  // A thumbnail is chosen when the current cell changes, not on every click: a click on the thumbnail already
  // chosen leaves the page shown as it is.
  DrawGridEtiquette->setSelectionMode(QAbstractItemView::SingleSelection);
  DrawGridEtiquette->setTabKeyNavigation(false);
  // The signal gives the row first and SelectionVignette takes the column first. Qt sends -1 when
  // the grid no longer has a current cell, for instance after being emptied.
  connect(DrawGridEtiquette, &QTableWidget::currentCellChanged, this, [this](int l, int c, int, int) {
    if (l >= 0 && c >= 0) SelectionVignette(c, l);
  });
  // With this policy Qt builds the context menu from the widget's own actions, so adding the
  // action below is enough to make the menu.
  DrawGridEtiquette->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* copier = new QAction("Copier page en cours...", DrawGridEtiquette);
  connect(copier, &QAction::triggered, this, [] { PrinterPrevu().CopierPageDansClipBoard(); });
  DrawGridEtiquette->addAction(copier);
  gauche->addWidget(DrawGridEtiquette);
  PanelGauche->setVisible(false);
  Splitter->addWidget(PanelGauche);
  // The view draws the pages of the shared screen printer, which holds the document rendered last.
  // Filters installed above can already receive events before this line, hence the tests of
  // FPreview in eventFilter.
  FPreview = new TPreview(PrinterPrevu(), this);
  FPreview->setObjectName("Preview");
  FPreview->SetZoom(ZoomMinimum);
  FPreview->PageZoom()->installEventFilter(this);
  FPreview->viewport()->installEventFilter(this);
  FPreview->PageZoom()->setCursor(Qt::PointingHandCursor);
  // The page takes the keyboard as soon as the mouse is over it, so that the wheel and the scroll keys reach it.
  FPreview->PageZoom()->setMouseTracking(true);
  FPreview->setFocusPolicy(Qt::ClickFocus);
  // The page stands on a grey ground.
  FPreview->viewport()->setAutoFillBackground(true);
  {
    QPalette fond = FPreview->viewport()->palette();
    fond.setColor(FPreview->viewport()->backgroundRole(), QColor(128, 128, 128));
    FPreview->viewport()->setPalette(fond);
  }
  Splitter->addWidget(FPreview);
  // Width gained by enlarging the window goes to the page view; the thumbnail panel keeps its own
  // width until the user moves the splitter or clicks the tab.
  Splitter->setStretchFactor(0, 0);
  Splitter->setStretchFactor(1, 1);
  Splitter->setSizes({LargeurPanneauVignettes, 1000});
  principal->addWidget(Splitter, 1);
  auto* basFenetre = new QHBoxLayout;
  StatusBar = new QLabel(this);
  StatusBar->setObjectName("StatusBar");
  StatusBar->setMinimumWidth(256);
  basFenetre->addWidget(StatusBar, 1);
  KelProgressBar = new QProgressBar(this);
  KelProgressBar->setObjectName("KelProgressBar");
  // A range of 0 to 0 is Qt's busy indicator. The engines set a real maximum through
  // FBarreProgression, and the setMaximum(0) calls elsewhere return to this state.
  KelProgressBar->setRange(0, 0);
  KelProgressBar->setVisible(false);
  basFenetre->addWidget(KelProgressBar);
  principal->addLayout(basFenetre);
  FBarreProgression = std::make_unique<TBarreProgressionPrev>(*KelProgressBar);

  // No filing handler at the start: this call disables the three filing controls of the dialog
  // until an owner supplies one.
  SetSurAppelGED(nullptr);
  // Lets eventFilter see the keys of every control, whichever has the focus. Some widgets already
  // have the filter; Qt then moves it instead of adding it twice, so an event is still filtered
  // once.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  ApresCreation();
}

// Files left in ExportPDF last no longer than the window: whoever needs one has to take it before
// the window is destroyed.
TFormPrev::~TFormPrev() {
  ViderListeEtats();
  ViderDossierExportPDF();
}

// Acts on the dialog's two watermark buttons at once. The toolbar button follows at the next
// screen rendering, when SelectionnerEtat combines this flag with the document's format.
void TFormPrev::SetAutoriserFiligrane(bool Valeur) {
  FAutoriserFiligrane = Valeur;
  FFormChoixEtats->BitBtnTampon->setEnabled(Valeur);
  FFormChoixEtats->BitBtnRAZTampon->setEnabled(Valeur);
}

// The presence of a handler is the permission: the three filing controls are enabled with one and
// disabled with null.
void TFormPrev::SetSurAppelGED(TPrevAppelGEDEvnt Valeur) {
  FSurAppelGED = std::move(Valeur);
  const bool ged = static_cast<bool>(FSurAppelGED);
  FFormChoixEtats->CheckBoxGed->setEnabled(ged);
  FFormChoixEtats->RadioButtonGedAuto->setEnabled(ged);
  FFormChoixEtats->RadioButtonGedManuel->setEnabled(ged);
}

// Index runs from 1 to 8; outside that range the answer is null, which the caller has to test.
QPushButton* TFormPrev::BitBtnAvance(int Index) const {
  return Index >= 1 && Index <= 8 ? FBoutonsAvances[static_cast<size_t>(Index - 1)] : nullptr;
}

void TFormPrev::MontrerBoutonsAvances() {
  bool un = false;
  // Reads each button's own hidden flag. isVisible would not do, since a child of a hidden panel
  // is never visible and the panel could then never come back.
  for (QPushButton* b : FBoutonsAvances) un = un || !b->isHidden();
  PanelAvance->setVisible(un);
}

// ---- Loading ---------------------------------------------------------------------------------------------

void TFormPrev::ViderListeEtats() {
  // Goes further than the clearing done by ChargerLesEtats, which keeps ListeEtats as its input:
  // names and sources are dropped too, so the owner must fill ListeEtats again before the next
  // load.
  FListeImpressionVRE.ToutSupprimer(true);
  FEtiquettes.clear();
  ListeEtats.clear();
  NomEtats.clear();
  FNumeroEtat = 0;
}

// Answers true when at least one document is ready, and only then fills the dialog's list and
// calls SurApresChargement. A false answer means cancelled or nothing left, and the preview must
// not be started; an error in a step is thrown.
bool TFormPrev::ChargerLesEtats() {
  FListeImpressionVRE.ToutSupprimer(true);
  FEtiquettes.clear();
  FNumeroEtat = 0;
  // Names pair with sources by index, so a list of another length cannot be used and the source
  // entries serve as names.
  if (NomEtats.size() != ListeEtats.size()) NomEtats = ListeEtats;
  const int n = static_cast<int>(ListeEtats.size());
  TexteOrgProgression = "Chargement des états...";
  // Steps count from 1 and ChargerEtat from 0. After a cancellation the documents loaded so far
  // stay in the list.
  if (ExecuterEtapes(AfficherProgression, n, TexteOrgProgression, [this](int i) { ChargerEtat(i - 1); })) return false;
  // Goes from the end so that a removal does not shift the documents still to be looked at: with
  // empty ones at 1 and 2, index 2 goes first and index 1 still means the same document.
  if (RetirerIQRVide)
    for (int i = FListeImpressionVRE.Count() - 1; i >= 0; --i)
      if (Etat(i).FormatEtat() == feQuickRep && Etat(i).EtatVide()) {
        // All three lists lose the same index; missing one would give every later document its
        // neighbour's name or source.
        NomEtats.erase(NomEtats.begin() + i);
        ListeEtats.erase(ListeEtats.begin() + i);
        FListeImpressionVRE.Supprimer(i, true);
      }
  if (FListeImpressionVRE.Count() == 0) return false;
  FFormChoixEtats->RemplirCheckListBox(NomEtats);
  if (SurApresChargement) SurApresChargement(*this);
  return true;
}

// Creates one document from an entry made of a source file and, optionally, two database access
// parts separated by semicolons. The order is fixed: source, owner's first hook, load, database
// access, second hook, then the data source, which has to see whatever the earlier steps changed.
void TFormPrev::ChargerEtat(int Index) {
  auto* e = new TImpressionVRE;
  FListeImpressionVRE.Ajouter(e, true, true);
  // Points at the new document while it loads, so that the owner's hooks, which receive only the
  // window, can tell which one is concerned.
  FNumeroEtat = FListeImpressionVRE.Count() - 1;
  e->DestImp = diPrevu;
  e->BarreDeProgression = FBarreProgression.get();
  e->GestionSpool = false;
  const std::string& entree = ListeEtats[static_cast<size_t>(Index)];
  // For "a.vre;X;Y" the source is a.vre and ModifierAccesBDD gets X and Y; for "a.vre;X" the
  // second argument is empty; for "a.vre" that call is not made at all, and substr with npos keeps
  // the whole entry.
  const size_t pv = entree.find(';');
  const std::string reste = pv == std::string::npos ? std::string() : entree.substr(pv + 1);
  e->SetFichierSource(entree.substr(0, pv));
  if (!FichierStyleGlobal.empty()) e->FichierStyle = FichierStyleGlobal;
  const std::string nom = NomDuChemin(e->FichierSource());
  // The number in front keeps apart documents that share a name, and the name is cut at its first
  // dot: bilan.2.vre loaded at index 2 gives 2-bilan. InteractionFDP adds its own extension to
  // this path.
  e->FichierDestination = DossierTemporairePrev() + "/" + std::to_string(FNumeroEtat) + "-" + nom.substr(0, nom.find('.'));
  // The owner's handler is looked up at each call, not now, so it may be set or changed after
  // loading. The lambda holds the window, which the document must therefore not outlive.
  e->SurEvaluerDynas = [this](TCChampDynamique& c) {
    if (SurEvaluerDynas) SurEvaluerDynas(*this, c);
  };
  e->SurEvaluerCommentaires = e->SurEvaluerDynas;
  // An unknown reference counts as 0.0 when the owner gives no handler.
  e->SurRefsNonTrouvees = [this](const std::string& v) { return SurRefsNonTrouvees ? SurRefsNonTrouvees(v) : 0.0; };
  // The owner's last chance to change the source, style or destination before Charger reads the
  // document.
  if (SurAvantChargementEtat) SurAvantChargementEtat(*this);
  e->Charger();
  if (pv != std::string::npos) {
    const size_t p2 = reste.find(';');
    e->ModifierAccesBDD(reste.substr(0, p2), p2 == std::string::npos ? std::string() : reste.substr(p2 + 1));
  }
  if (SurApresChargementEtat) SurApresChargementEtat(*this);
  e->InitialiserSourceDeDonnees();
  // Back to the first document: SelectionnerEtat refuses to leave a current document other than 0
  // that has not finished, and this one has not been rendered yet.
  FNumeroEtat = 0;
}

// ---- Showing ----------------------------------------------------------------------------------------------

void TFormPrev::RemplirComboDoc() {
  ComboBoxDoc->clear();
  for (const std::string& n : NomEtats) ComboBoxDoc->addItem(VersQPrev(n));
  // Qt's index for no current item is -1, used when there are no names. Setting the index here
  // does not trigger a selection.
  ComboBoxDoc->setCurrentIndex(ComboBoxDoc->count() ? 0 : -1);
  StaticTextNbDoc->setText(QString::number(FListeImpressionVRE.Count()));
}

// Renders the first document, then asks the screen printer for its preview, which comes back
// through OnPreview to Afficher and its modal window. In ModeInteraction the preview is not asked
// for: the page editor opens directly if the first document is a feVRE one and an editor exists.
void TFormPrev::Previsualiser() {
  EstEnRevision = false;
  PrinterPrevu().OnPreview = [this] { Afficher(); };
  RemplirComboDoc();
  FFormChoixEtats->CheckBoxPaginerSelection->setChecked(false);
  SelectionnerEtat(0, true);
  if (ModeInteraction) {
    if (FListeImpressionVRE.Count() > 0 && Etat(0).FormatEtat() == feVRE && FenetreFDP) InteractionFDP();
  } else {
    PrinterPrevu().Preview();
  }
}

// Runs the window modally, so the call to Previsualiser that led here returns only after the
// window is closed.
void TFormPrev::Afficher() {
  AllerPage(1);
  TFormeModaleQt forme(*this);
  KELModal::Executer(forme);
}

int TFormPrev::IndexEtatParDefaut() const { return kel::IndexEtatParDefaut(NomEtats, NomEtatParDefaut); }

void TFormPrev::showEvent(QShowEvent* Evenement) {
  TFicheBDD::showEvent(Evenement);
  MontrerBoutonsAvances();
  // Thumbnails and page counts come from the pagination pass, so the panel stays hidden until
  // Paginer has run.
  PanelGauche->setVisible(PaginationEffectuee);
  // Forced, because the page counts may have changed since the last layout even if the number of
  // columns has not.
  if (PaginationEffectuee) DisposerVignettes(true);
  LabelNomDerEtat->setText(VersQPrev(NomEtatParDefaut));
  // Either the default document is shown straight away, or, when it is not the first, a panel
  // offers to go to it; eventFilter handles the click on that panel.
  if (PositionnementAutomatique) SelectionnerEtat(IndexEtatParDefaut(), true);
  else PanelDernierEtat->setVisible(IndexEtatParDefaut() != 0);
  KelProgressBar->setMaximum(0);
  FFormMultiEcrans = TKelMultiEcrans::GererAffichageMultiEcrans(this);
}

// Applies the rectangle computed by showEvent again at each activation, if one was found.
void TFormPrev::Activate() {
  if (FFormMultiEcrans.Valorise)
    setGeometry(FFormMultiEcrans.Left, FFormMultiEcrans.Top, FFormMultiEcrans.Width, FFormMultiEcrans.Height);
  TFicheBDD::Activate();
}

// Page changes of this class pass through here, which keeps the page box in step with the view.
void TFormPrev::AllerPage(int Page) {
  FPreview->SetPageNumber(Page);
  EditPage->setText(QString::number(Page));
}

// Built anew at each call, because page counts and the choice of documents to print change between
// calls. Entry i describes document i, as NumeroPage and NbPages expect.
std::vector<TPaginationEtat> TFormPrev::Pagination() const {
  std::vector<TPaginationEtat> r;
  for (int i = 0; i < FListeImpressionVRE.Count(); ++i) {
    const TImpressionVRE& e = Etat(i);
    r.push_back({e.NbPages, e.NbPagesAvant, e.GestionAutoPagination, FListeImpressionVRE.ImprimerEtat(i)});
  }
  return r;
}

int TFormPrev::NumeroPage(int NumeroDoc) const {
  return NumeroPageEtat(Pagination(), NumeroDoc, NumPremierEtatPagine, FFormChoixEtats->CheckBoxPaginerSelection->isChecked());
}

int TFormPrev::NbPages(int NumeroDoc) const { return NbPagesEtat(Pagination(), NumeroDoc, NumPremierEtatPagine); }

// A title made only of spaces counts as missing; the application's title comes next, then KEL, so
// a job is never opened without a name.
std::string TFormPrev::TitreTravail() const {
  if (!Trim(TitreEtat).empty()) return TitreEtat;
  return TitreApplication().empty() ? std::string("KEL") : TitreApplication();
}

// Opens the job or the new page that a document will be drawn on. Consecutive documents share a
// job where they can: portrait, portrait, landscape gives one PDF file, but two printer jobs, the
// second marked as a change of orientation.
void TFormPrev::OuvrirTravail(TImpressionVRE& E) {
  const TDestinationImpression d = E.DestImp;
  const TFormatEtat f = E.FormatEtatImpression();
  if (f == feVRE || f == fePDF || f == feQuickRep) {
    const TOrientationImpression o = E.Header().Orientation();
    if (!ImpEnCours(d)) {
      ImpDebutDocument(d, o, TitreTravail());
    } else if (ImpOrientation(d) == o) {
      ImpNouvellePage(d);
    } else if (d == diPDF) {
      ObtenirImprimantePDF(nullptr)->DefinirOrientation(o);
      ImpNouvellePage(d);
    } else {
      ImpFinDocument(d);
      ImpDebutDocument(d, o, TitreTravail() + " (changement d'orientation)");
    }
  } else if (d == diImprimante && ImpEnCours(d)) {
    // The remaining formats get no page from this method. An open printer job is ended before
    // them, and the next document that needs one will open another.
    ImpFinDocument(d);
  }
}

// Makes a document current and renders it to its DestImp. Answers false when the current document
// has not finished, true when rendered or already current, and throws for an index outside the
// list. Forcer is needed to render the current document again, as each output pass does.
bool TFormPrev::SelectionnerEtat(int Index, bool Forcer) {
  if (FNumeroEtat != 0 && FNumeroEtat < FListeImpressionVRE.Count() && !Etat(FNumeroEtat).Termine()) return false;
  if (!Forcer && Index == FNumeroEtat) return true;
  // Comes after the shortcut above, so an unforced request for the current number is accepted even
  // with an empty list; callers that go on to use the document check the count themselves.
  if (Index < 0 || Index >= FListeImpressionVRE.Count()) throw EMoteurImpression(ceNumEtatIncorrect, std::to_string(Index));
  FNumeroEtat = Index;
  TImpressionVRE& e = Etat(Index);
  if (e.FormatEtat() == fePDF) e.CreerPrevisualisateurPDF();
  // The toolbar, the thumbnails and the status text follow the selection only for a screen
  // rendering; printing or paginating the whole list leaves them on the document the user was
  // viewing.
  const bool ecran = e.DestImp == diPrevu;
  if (ecran) {
    EditNbDoc->setText(QString::number(Index + 1));
    ComboBoxDoc->setCurrentIndex(Index);
    if (PaginationEffectuee && FColonnesVignettes > 0) {
      // setCurrentCell makes the grid emit currentCellChanged, which would call SelectionVignette
      // and come back here; the flag makes that call return at once.
      FMajSelection = true;
      DrawGridEtiquette->setCurrentCell(Index / FColonnesVignettes, Index % FColonnesVignettes);
      FMajSelection = false;
    }
    CheckBoxConserver->setChecked(FListeImpressionVRE.ImprimerEtat(Index));
    ToolButtonCommentaires->setEnabled(!e.Header().FichierCom().empty());
    const TFormatEtat f = e.FormatEtat();
    ToolButtonTampon->setEnabled((f == feVRE || f == fePDF) && FAutoriserFiligrane);
    const TFormatEtat fi = FormatInteraction(e);
    // Must offer the same cases as Interaction does, or the button would lead to its exception;
    // the page editor also requires the document to be accessible.
    ToolButtonInteraction->setEnabled(static_cast<bool>(e.SurInteraction) || fi == feExcel || fi == feWord || fi == feCmt ||
                                      (e.FDP() && FenetreFDP && e.Accessible()));
    StatusBar->setText("Chargement en cours...");
    // Painted now: the rendering that follows keeps the window busy.
    if (StatusBar->isVisible()) StatusBar->repaint();
  }
  // Before the first pagination a document knows no page count: its numbering starts at 1, not 0.
  if (e.GestionAutoPagination) e.NbPagesAvant = std::max(0, NumeroPage(FNumeroEtat) - 1);
  // Called once the current number and the numbering are set but before a job is opened, so a
  // change made to the document still counts. The hook may also show or hide advanced buttons,
  // hence the refresh that follows.
  if (SurAvantImprimerEtat) SurAvantImprimerEtat(*this);
  if (ecran) MontrerBoutonsAvances();
  if (e.DestImp == diImprimante || e.DestImp == diPDF) OuvrirTravail(e);
  // A bookmark per document, when there are several. It comes after OuvrirTravail, which has just
  // provided the page it belongs to.
  if (e.DestImp == diPDF && FListeImpressionVRE.Count() > 1 && Index < static_cast<int>(NomEtats.size()))
    ObtenirImprimantePDF(nullptr)->CreerSignet(NomEtats[static_cast<size_t>(Index)]);
  e.Imprimer(nullptr, TexteOrgProgression);
  // The pagination pass also yields the thumbnail. DerniereEtiquette concerns the rendering just
  // made, so it has to be stored before another document is rendered.
  if (e.DestImp == diNeant) {
    if (FEtiquettes.size() < static_cast<size_t>(FListeImpressionVRE.Count())) FEtiquettes.resize(static_cast<size_t>(FListeImpressionVRE.Count()));
    FEtiquettes[static_cast<size_t>(Index)] = DerniereEtiquette();
  }
  if (ecran) {
    // The format is read again after the rendering, since a word-processor document that has been
    // printed may now be a PDF. An unknown format keeps the loading message.
    switch (e.FormatEtat()) {
      case feExcel:
        StatusBar->setText(e.FichierExcelEnPdf.empty() ? "ATTENTION : seule la première page du document est visible en prévisualisation" : "");
        break;
      case feWord: StatusBar->setText("ATTENTION : seule la première page du document est visible en prévisualisation"); break;
      case feInconnu: break;
      default: StatusBar->setText(""); break;
    }
  }
  if (SurApresImprimerEtat) SurApresImprimerEtat(*this);
  if (ecran) AllerPage(1);
  // Read after Imprimer, which is what establishes the page count.
  StaticTextNbPages->setText(QString::number(e.NbPagesReel()));
  PanelDernierEtat->setVisible(false);
  return true;
}

// Renders every document once, with the hooks, and leaves the last one current; the caller selects
// the one to show.
void TFormPrev::CalculerEtats() {
  for (int i = 0; i < FListeImpressionVRE.Count(); ++i) SelectionnerEtat(i, true);
}

// Renders the current document directly, without SelectionnerEtat: the hooks around a rendering
// and the page numbering are not run again, and the view returns to page 1.
void TFormPrev::RafraichirApercu() {
  MontrerBoutonsAvances();
  if (FNumeroEtat < FListeImpressionVRE.Count()) {
    Etat(FNumeroEtat).Imprimer(nullptr, std::string());
    StaticTextNbPages->setText(QString::number(Etat(FNumeroEtat).NbPagesReel()));
  }
  AllerPage(1);
}

void TFormPrev::RafraichirEtats() {
  const bool visible = isVisible();
  hide();
  // Shows the window again on every way out, including an exception during loading or rendering; a
  // window that was hidden at the start stays hidden.
  struct TRemontrer {
    TFormPrev& F;
    bool Visible;
    ~TRemontrer() {
      if (Visible) F.show();
    }
  } remontrer{*this, visible};
  RemplirComboDoc();
  FFormChoixEtats->CheckBoxPaginerSelection->setChecked(false);
  ChargerLesEtats();
  CalculerEtats();
  RafraichirApercu();
  // Loading may have dropped empty documents, so the total written by RemplirComboDoc before it is
  // replaced.
  StaticTextNbDoc->setText(QString::number(FListeImpressionVRE.Count()));
  SelectionnerEtat(0, true);
}

// ---- Navigation -------------------------------------------------------------------------------------------

void TFormPrev::PageSuivante() {
  // After the last page comes the first page of the next document. If that document is refused
  // because the current one is still rendering, nothing moves.
  TPrinterPrevu& p = PrinterPrevu();
  if (FPreview->PageNumber() < p.PageCount()) {
    AllerPage(FPreview->PageNumber() + 1);
  } else if (FNumeroEtat + 1 < FListeImpressionVRE.Count()) {
    if (SelectionnerEtat(FNumeroEtat + 1, false)) AllerPage(1);
  }
}

// From page 1 the move lands on the last page of the previous document. The page count is read
// after the selection, because the shared printer then holds that other document; the floor of 1
// covers a document without pages.
void TFormPrev::PagePrecedente() {
  if (FPreview->PageNumber() > 1) {
    AllerPage(FPreview->PageNumber() - 1);
  } else if (FNumeroEtat > 0) {
    if (SelectionnerEtat(FNumeroEtat - 1, false)) AllerPage(std::max(1, PrinterPrevu().PageCount()));
  }
}

void TFormPrev::PremierEtat() {
  if (FListeImpressionVRE.Count() == 0) return;
  SelectionnerEtat(0, false);
  AllerPage(1);
}

void TFormPrev::DernierEtat() {
  // An empty list would ask for document -1, which SelectionnerEtat answers with an exception.
  if (FListeImpressionVRE.Count() == 0) return;
  SelectionnerEtat(FListeImpressionVRE.Count() - 1, false);
  AllerPage(std::max(1, PrinterPrevu().PageCount()));
}

void TFormPrev::ValiderEditNbDoc() {
  // LireSaisieDocument works on a copy of the text, which is then written back to the box in case
  // it was altered. No value means no move; otherwise the value is an index from 0, although the
  // box shows numbers from 1.
  std::string t = EditNbDoc->text().toStdString();
  const std::optional<int> i = LireSaisieDocument(t, FNumeroEtat, FListeImpressionVRE.Count());
  EditNbDoc->setText(VersQPrev(t));
  if (i && SelectionnerEtat(*i, false)) AllerPage(1);
}

void TFormPrev::ValiderEditPage() {
  const int nb = FNumeroEtat < FListeImpressionVRE.Count() ? Etat(FNumeroEtat).NbPagesReel() : 0;
  const TSaisiePage s = LireSaisiePage(EditPage->text().toStdString(), nb);
  if (s.Erreur) {
    // Corrected before the message is shown: a message window takes the focus, and the box's
    // FocusOut validates it again. It then reads 1 instead of the wrong text.
    EditPage->setText("1");
    KelMessageDlg::Afficher("Entier incorrect !", mtWarning, mbOKSeul);
  }
  AllerPage(s.Page);
}

// The kel:: prefix is required: inside the class the plain name means this method, which would
// hide the free function that computes the next zoom.
void TFormPrev::ZoomAvant() { FPreview->SetZoom(kel::ZoomAvant(FPreview->Zoom())); }
void TFormPrev::ZoomArriere() { FPreview->SetZoom(kel::ZoomArriere(FPreview->Zoom())); }

void TFormPrev::DisposerVignettes(bool Forcer) {
  const TGrilleVignettes g = GeometrieVignettes(DrawGridEtiquette->viewport()->width(), FListeImpressionVRE.Count());
  // Resize events come in numbers while the user drags the splitter; the cells are rebuilt only
  // when the number of columns changes.
  if (!Forcer && g.Colonnes == FColonnesVignettes) return;
  FColonnesVignettes = g.Colonnes;
  // Changing the grid's size and current cell makes it emit currentCellChanged; the flag keeps
  // those signals from selecting a document. FColonnesVignettes is set before MajVignettes, which
  // divides by it.
  FMajSelection = true;
  DrawGridEtiquette->setColumnCount(g.Colonnes);
  DrawGridEtiquette->setRowCount(g.Lignes);
  MajVignettes();
  if (FListeImpressionVRE.Count() > 0)
    DrawGridEtiquette->setCurrentCell(FNumeroEtat / g.Colonnes, FNumeroEtat % g.Colonnes);
  FMajSelection = false;
}

void TFormPrev::ClicOngletDocuments() {
  const int largeur = LargeurPanneauApresClic(PanelGauche->width(), std::max(1, FColonnesVignettes));
  const QList<int> tailles = Splitter->sizes();
  // The page view takes what the panel gives up: sizes of 200 and 800 with a new width of 30
  // become 30 and 970. The viewport's resize then brings the thumbnails back into columns.
  const int total = tailles.size() == 2 ? tailles[0] + tailles[1] : 0;
  Splitter->setSizes({largeur, std::max(0, total - largeur)});
}

void TFormPrev::MajVignettes() {
  DrawGridEtiquette->clearContents();
  for (int i = 0; i < FListeImpressionVRE.Count(); ++i) {
    // TDessinVignette reads this text back through the model: the third document with 12 pages
    // shows "3 - 12 page(s)". The grid takes ownership of the item, and clearContents frees the
    // earlier ones.
    auto* c = new QTableWidgetItem(QString::fromStdString(Format("%d - %d page(s)", i + 1, Etat(i).NbPagesReel())));
    c->setTextAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    DrawGridEtiquette->setItem(i / FColonnesVignettes, i % FColonnesVignettes, c);
  }
}

// A null image stands for a document without a thumbnail, as before the first pagination; the cell
// is then drawn with its text alone.
QImage TFormPrev::Etiquette(int Index) const {
  return Index >= 0 && Index < static_cast<int>(FEtiquettes.size()) ? FEtiquettes[static_cast<size_t>(Index)] : QImage();
}

void TFormPrev::SelectionVignette(int Colonne, int Ligne) {
  if (FMajSelection) return;
  EditPage->setText("1");
  const int i = Colonne + Ligne * std::max(1, FColonnesVignettes);
  if (i < FListeImpressionVRE.Count() && !SelectionnerEtat(i, false) && FNumeroEtat < FListeImpressionVRE.Count()) {
    // Refused: the cell of the document shown is current again once the grid has finished its own change.
    QMetaObject::invokeMethod(this, [this] {
      // Checked again because the call is queued: the list may have been emptied between the
      // refusal and this moment.
      if (FColonnesVignettes <= 0 || FNumeroEtat >= FListeImpressionVRE.Count()) return;
      FMajSelection = true;
      DrawGridEtiquette->setCurrentCell(FNumeroEtat / FColonnesVignettes, FNumeroEtat % FColonnesVignettes);
      FMajSelection = false;
    }, Qt::QueuedConnection);
  }
}

void TFormPrev::ClicConserver() {
  if (FNumeroEtat >= FListeImpressionVRE.Count()) return;
  // The owner is told only of a real change. This also lets ChoisirFiligrane and RetirerFiligranes
  // call the method without knowing whether their hook altered the box.
  if (CheckBoxConserver->isChecked() == FListeImpressionVRE.ImprimerEtat(FNumeroEtat)) return;
  FListeImpressionVRE.SetImprimerEtat(FNumeroEtat, CheckBoxConserver->isChecked());
  if (SurSelectionEtat) SurSelectionEtat(*this, FNumeroEtat);
}

// Edits the current document by the first means that applies: the owner's handler, the page
// editor, the workbook, then the word processor; if none does, it throws. A hidden command bar
// turns editing off, for the keyboard as well.
void TFormPrev::Interaction() {
  if (PanelCommande->isHidden() || FNumeroEtat >= FListeImpressionVRE.Count()) return;
  if (SurAvantInteraction) SurAvantInteraction(*this, FNumeroEtat);
  TImpressionVRE& e = Etat(FNumeroEtat);
  if (e.SurInteraction) {
    e.SurInteraction(e);
    ApresInteraction();
  } else if (e.FormatEtat() == feVRE && FenetreFDP) {
    InteractionFDP();
  } else if (e.FormatEtat() == feExcel) {
    e.InteractionClasseur();
    ApresInteraction();
  } else if (FormatInteraction(e) == feWord) {
    e.InteractionTraitementTexte();
    ApresInteraction();
  } else {
    throw EMoteurImpression(ceInteractionImpossible, e.FichierSource());
  }
  // ApresInteraction has given the bar a real maximum; this returns it to the busy state.
  KelProgressBar->setMaximum(0);
}

void TFormPrev::ModifierCommentaire() {
  if (PanelCommande->isHidden() || FNumeroEtat >= FListeImpressionVRE.Count()) return;
  TImpressionVRE& e = Etat(FNumeroEtat);
  std::string rep = e.Header().CheminCom();
  std::string fichier = e.Header().FichierCom();
  std::string document;
  bool enregistre = false;
  try {
    if (SurAvantModifCommentaire) SurAvantModifCommentaire(*this, rep, fichier);
    e.ModifierCheminCommentaire(rep);
    e.ModifierFichierCommentaire(fichier);
    // Joins folder and file with a single separator: /a/b and /a/b/ both give /a/b/c.rtf for
    // c.rtf, and with no folder the file name stands alone.
    document = rep.empty() ? fichier : rep + (rep.back() == '/' || rep.back() == '\\' ? "" : "/") + fichier;
    const TPoliceCanevas* police = e.FichierStyle.empty() ? nullptr : e.FontZoneCommentaire();
    enregistre = EditerCommentaire && EditerCommentaire(document, police);
  } catch (const std::exception& x) {
    // The cause goes to the log, and the caller receives the general comment error with the
    // document's path.
    KELLog::Signaler(std::string("Commentaires : ") + x.what());
    throw EMoteurImpression(ceErreurCommentaires, document);
  }
  if (SurApresModifCommentaire) SurApresModifCommentaire(*this, enregistre, rep, fichier);
  // Written a second time because SurApresModifCommentaire may change folder and file as
  // SurAvantModifCommentaire could; the document has to hold the final values before it is
  // rendered again.
  e.ModifierCheminCommentaire(rep);
  e.ModifierFichierCommentaire(fichier);
  if (enregistre) RafraichirApercu();
}

void TFormPrev::ApresInteraction() {
  if (SurApresInteraction) SurApresInteraction(*this, FNumeroEtat);
  KelProgressBar->setMaximum(std::max(0, FListeImpressionVRE.Count() - 1));
  KelProgressBar->setValue(0);
  // Every document is refreshed, not just the one edited, since others may have links to the same
  // data. The bar stops at its maximum: 4 documents give 1, 2, 3, 3.
  for (int i = 0; i < FListeImpressionVRE.Count(); ++i) {
    KelProgressBar->setValue(std::min(KelProgressBar->value() + 1, KelProgressBar->maximum()));
    Etat(i).RafraichirLiensOLE();
  }
  RafraichirApercu();
}

// Renders the document to a temporary file, loads that file into the page editor, connects the
// editor's fields to the owner's handlers and runs it modally. The preview is then refreshed, and
// the user's wish to go to the next or previous document is carried out.
void TFormPrev::InteractionFDP() {
  TImpressionVRE& e = Etat(FNumeroEtat);
  const std::string fichier = e.FichierDestination + ".vre1";
  // Deletes the temporary file on every way out. The error-code form is used because a destructor
  // must not let an exception escape.
  struct TSuppression {
    std::string Fichier;
    ~TSuppression() {
      std::error_code ec;
      std::filesystem::remove(Fichier, ec);
    }
  } suppression{fichier};
  // Imprimer is called directly, so neither the toolbar nor the rendering hooks take part. The
  // screen destination has to return on both paths, or later previews would keep writing files.
  e.DestImp = diFichiers;
  try {
    e.Imprimer(nullptr, std::string());
  } catch (...) {
    e.DestImp = diPrevu;
    throw;
  }
  e.DestImp = diPrevu;
  TFormModificationFDP& feuille = FenetreFDP->Feuille();
  feuille.RecupererSurFeuille(fichier);
  for (int b = 1; b <= feuille.FondDePage().NbComposants(); ++b) {
    TListeComposants& enfants = feuille.FondDePage().LComposant(b)->ComposantsEnfants();
    for (int c = 1; c <= enfants.NbComposants(); ++c) {
      if (auto* commentaire = dynamic_cast<TCCommentaire*>(enfants.LComposant(c))) {
        // Set before the text is loaded, so that a code met during ChargerFichierRTF already
        // reaches the owner's handler.
        commentaire->SurCodeCommentaire = [this](TCChampDynamique& d) {
          if (SurEvaluerDynas) SurEvaluerDynas(*this, d);
        };
        commentaire->ChargerFichierRTF();
      } else if (auto* calcul = dynamic_cast<TCCalcul*>(enfants.LComposant(c))) {
        calcul->SurRefNonTrouvee = [this](const std::string& v) { return SurRefsNonTrouvees ? SurRefsNonTrouvees(v) : 0.0; };
      }
    }
  }
  // The editing form is reused from one document to the next; a direction left from the previous
  // use would move on without being asked.
  feuille.Direction = dAucune;
  TFormeModaleQt forme(feuille);
  KELModal::Executer(forme);
  ApresInteraction();
  if (feuille.Direction != dSuivant && feuille.Direction != dPrecedent) return;
  const int pas = feuille.Direction == dSuivant ? 1 : -1;
  // Looks in the chosen direction for the nearest accessible document: from 3 going back it tries
  // 2, 1, then 0. If there is none, the current document stays.
  for (int i = FNumeroEtat + pas; i >= 0 && i < FListeImpressionVRE.Count(); i += pas)
    if (Etat(i).Accessible()) {
      SelectionnerEtat(i, true);
      // F2 is posted rather than Interaction called, so this call ends first: its temporary file
      // is deleted and the editors do not nest. Qt owns the posted event, and TraiterTouche will
      // open the editor only if its button is enabled.
      QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier));
      return;
    }
}

// ---- Watermarks -------------------------------------------------------------------------------------------

bool TFormPrev::DeposerTampon(int Index, const std::string& TamCode, bool TamponTemp) {
  // Answers false, with the document unchanged, when the code has no definition. The TamponTemp
  // mark later tells RetirerTampons whether the watermark belongs to one output or was placed to
  // stay.
  TDefinitionTampon d;
  if (!LireTampon(TamCode, d, BaseTampons())) return false;
  // A tiny image that is never displayed: it only gives the painter a surface on which to measure.
  // It is declared before the painter so that it is destroyed after it.
  QImage image(16, 16, QImage::Format_RGB32);
  QPainter p(&image);
  TCanevasQPainter mesure(&p);
  ::kel::DeposerTampon(Etat(Index), d, TamponTemp, mesure);
  return true;
}

void TFormPrev::ChoisirFiligrane(const std::string& Code) {
  if (FNumeroEtat >= FListeImpressionVRE.Count()) return;
  if (SurSelectionTampon) {
    bool selection = CheckBoxConserver->isChecked();
    SurSelectionTampon(Code, selection);
    // setChecked does not emit clicked, so ClicConserver is called by hand to carry the hook's
    // decision to the list.
    CheckBoxConserver->setChecked(selection);
    ClicConserver();
  }
  DeposerTampon(FNumeroEtat, Code, false);
  RafraichirApercu();
}

void TFormPrev::RetirerFiligranes() {
  if (FNumeroEtat >= FListeImpressionVRE.Count()) return;
  if (SurSelectionTampon) {
    bool selection = CheckBoxConserver->isChecked();
    SurSelectionTampon("", selection);
    CheckBoxConserver->setChecked(selection);
    ClicConserver();
  }
  // The flag is the one ChoisirFiligrane places its watermarks with; those of a single output are
  // removed by GenererSortie.
  RetirerTampons(Etat(FNumeroEtat), false);
  RafraichirApercu();
}

// ---- Keyboard ---------------------------------------------------------------------------------------------

void TFormPrev::keyPressEvent(QKeyEvent* Evenement) {
  QWidget* focus = QApplication::focusWidget();
  // A key ignored by the focused control travels up to the window as the same event. FToucheVue,
  // compared by address only, recognises it; otherwise F8 would advance two pages.
  if (Evenement == FToucheVue && focus && focus != this && isAncestorOf(focus)) {
    // Already seen by the window before the control that had the focus, which passed it on.
    FToucheVue = nullptr;
    TFicheBDD::keyPressEvent(Evenement);
    return;
  }
  if (!TraiterTouche(Evenement)) TFicheBDD::keyPressEvent(Evenement);
}

// True means the key is used up and the control will not get it. False does not mean nothing
// happened: the function keys and the keypad zoom act and are still passed on, which is why
// keyPressEvent has to recognise a key already seen.
bool TFormPrev::TraiterTouche(QKeyEvent* Evenement) {
  QScrollBar* v = FPreview->verticalScrollBar();
  QScrollBar* h = FPreview->horizontalScrollBar();
  const bool maj = Evenement->modifiers() & Qt::ShiftModifier;
  switch (Evenement->key()) {
    case Qt::Key_Escape: close(); return true;
    case Qt::Key_PageUp: v->setValue(v->value() - 4 * v->singleStep()); return true;
    case Qt::Key_PageDown: v->setValue(v->value() + 4 * v->singleStep()); return true;
    case Qt::Key_Home: v->setValue(0); return true;
    case Qt::Key_End: v->setValue(v->maximum()); return true;
    case Qt::Key_Up: v->setValue(v->value() - v->singleStep()); return true;
    case Qt::Key_Down: v->setValue(v->value() + v->singleStep()); return true;
    case Qt::Key_Left: h->setValue(h->value() - h->singleStep()); return true;
    case Qt::Key_Right: h->setValue(h->value() + h->singleStep()); return true;
    case Qt::Key_P:
      if (Evenement->modifiers() & Qt::ControlModifier) {
        // Clicks the button instead of calling ClicImprimer, so both ways take one path. With the
        // button disabled the key is still used up; a plain P goes on to the control.
        if (ToolButtonImprimer->isEnabled()) ToolButtonImprimer->click();
        return true;
      }
      break;
    case Qt::Key_Plus:
      if (Evenement->modifiers() & Qt::KeypadModifier) ZoomAvant();
      break;
    case Qt::Key_Minus:
      if (Evenement->modifiers() & Qt::KeypadModifier) ZoomArriere();
      break;
    case Qt::Key_F2:
      // The refusal or failure is said to the user; the preview stays as it was.
      if (ToolButtonInteraction->isEnabled()) ExecuterActionFenetre([this] { Interaction(); });
      break;
    case Qt::Key_F3:
      if (ToolButtonCommentaires->isEnabled()) ExecuterActionFenetre([this] { ModifierCommentaire(); });
      break;
    case Qt::Key_F7:
      if (maj) PremierEtat();
      else PagePrecedente();
      break;
    case Qt::Key_F8:
      if (maj) DernierEtat();
      else PageSuivante();
      break;
    default: break;
  }
  return false;
}

bool TFormPrev::eventFilter(QObject* Objet, QEvent* Evenement) {
  // The window sees the keys before its controls: the scroll keys and Ctrl+P stay with it (an edit, the list
  // or the thumbnails never take them), the others go on to the control once the window has acted on them.
  // Keys go first to the control that has the focus, then up through its parents: seen once, at that control.
  if (Evenement->type() == QEvent::KeyPress && Objet != this && Objet == QApplication::focusWidget() &&
      static_cast<QWidget*>(Objet)->window() == this) {
    auto* touche = static_cast<QKeyEvent*>(Evenement);
    // Enter in either number box is kept out of the general handling and falls through to the
    // validation below.
    const bool validation = (Objet == EditNbDoc || Objet == EditPage) &&
                            (touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter);
    if (!validation) {
      if (TraiterTouche(touche)) return true;
      FToucheVue = touche;
      // Returns here so that the key reaches its control; keyPressEvent gets it back only if the
      // control ignores it.
      return TFicheBDD::eventFilter(Objet, Evenement);
    }
  }
  if ((Objet == EditNbDoc || Objet == EditPage) &&
      (Evenement->type() == QEvent::FocusOut ||
       (Evenement->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(Evenement)->key() == Qt::Key_Return ||
                                                  static_cast<QKeyEvent*>(Evenement)->key() == Qt::Key_Enter)))) {
    if (Objet == EditNbDoc) ValiderEditNbDoc();
    else ValiderEditPage();
    // Enter stops here, while a FocusOut continues to the box, which needs it to update its own
    // state.
    if (Evenement->type() == QEvent::KeyPress) return true;
  }
  if (Objet == PanelDernierEtat && Evenement->type() == QEvent::MouseButtonRelease) {
    SelectionnerEtat(IndexEtatParDefaut(), true);
    return true;
  }
  if (FPreview && Objet == DrawGridEtiquette->viewport() && Evenement->type() == QEvent::Resize) DisposerVignettes(false);
  if (FPreview && Objet == FPreview->PageZoom() && Evenement->type() == QEvent::MouseMove && !EstEnRevision)
    FPreview->setFocus(Qt::MouseFocusReason);
  // The wheel moves the page by its own delta (120 a notch), whatever the desktop's lines a notch.
  if (FPreview && Objet == FPreview->viewport() && Evenement->type() == QEvent::Wheel) {
    QScrollBar* v = FPreview->verticalScrollBar();
    v->setValue(v->value() - static_cast<QWheelEvent*>(Evenement)->angleDelta().y());
    return true;
  }
  if (FPreview && Objet == FPreview->PageZoom() && Evenement->type() == QEvent::MouseButtonPress) {
    const Qt::MouseButton b = static_cast<QMouseEvent*>(Evenement)->button();
    if (b == Qt::LeftButton) ZoomAvant();
    else if (b == Qt::RightButton) ZoomArriere();
  }
  return TFicheBDD::eventFilter(Objet, Evenement);
}

// ---- Outputs ----------------------------------------------------------------------------------------------

void TFormPrev::ClicImprimer() {
  if (FListeImpressionVRE.Count() == 0) throw EMoteurImpression(ceRienAImprimer, "");
  // A preset choice shows no dialog, so at least one document must already be selected. With the
  // dialog, the documents can still be ticked there and none is required yet.
  if (ChoixAutoImpression.Vide() || FListeImpressionVRE.NbSelectionnes() > 0) {
    bool continuer = true;
    if (SurClickBoutonImprimer) SurClickBoutonImprimer(*this, continuer);
    if (!continuer) return;
    // The outputs render through SelectionnerEtat and move FNumeroEtat. Document and page are
    // noted here and rendered on screen again once the output is done.
    const int etat = FNumeroEtat;
    const int page = FPreview->PageNumber();
    if (Imprimer() != riRienAImprimer) {
      SelectionnerEtat(etat, true);
      AllerPage(page);
    }
  } else {
    KelMessageDlg::Afficher("Aucun document n'a été sélectionné !", mtInformation, mbOKSeul);
  }
}

// Takes the choice from the dialog, or from ChoixAutoImpression without showing it, then makes
// each requested output in a separate pass: printer, automatic filing, manual filing, e-mail, PDF.
// The result returned is that of the last output run.
TResultatImpression TFormPrev::Imprimer() {
  TFormChoixEtats& d = *FFormChoixEtats;
  for (int i = 0; i < FListeImpressionVRE.Count(); ++i) d.SetCoche(i, FListeImpressionVRE.ImprimerEtat(i));
  d.SetNomDocument(TitreEtat);
  d.SetEmailDossier(AdresseEMailDest);
  const bool depuisDialogue = ChoixAutoImpression.Vide();
  if (!depuisDialogue) d.Initialisation(ChoixAutoImpression);
  else d.ShowModal();
  // Read back after the dialog, where the title can be changed, because GenererSortie builds file
  // names from it.
  TitreEtat = d.NomDocument();
  const TChoixUtilImpression choix = depuisDialogue ? d.ChoixUtilImpression() : ChoixAutoImpression;
  const bool certifier = d.Certifier();
  TResultatImpression r = riRienAImprimer;
  if (choix == TChoixUtilImpression{cuiAucun}) return r;
  // Certification concerns a file, so the printer pass runs without it.
  if (choix.Contient(cuiImprimer)) r = GenererSortie({cuiImprimer}, false, true);
  if (choix.Contient(cuiGEDAuto)) r = GenererSortie({cuiGEDAuto}, certifier, depuisDialogue);
  if (choix.Contient(cuiGEDManuelle)) r = GenererSortie({cuiGEDManuelle}, certifier, depuisDialogue);
  if (choix.Contient(cuiEMail)) r = GenererSortie({cuiEMail}, certifier, depuisDialogue);
  if (choix.Contient(cuiPDF)) {
    r = GenererSortie({cuiPDF}, certifier, depuisDialogue);
    // The shared PDF printer holds a single file name, changed by each PDF output; it has to be
    // read right after this one to open the right file.
    if (r == riDocImprimes && d.OuvrirPDF() && OuvrirFichier) OuvrirFichier(ObtenirImprimantePDF(nullptr)->NomFichier());
  }
  return r;
}

// Makes one output: decides destination and file, settles selection and password, places temporary
// watermarks, renders, certifies, then files or mails the result and removes the watermarks.
// Without a destination it answers riRienAImprimer and renders nothing.
TResultatImpression TFormPrev::GenererSortie(const TChoixUtilImpression& Choix, bool Certifier, bool DepuisDialogue) {
  TFormChoixEtats& d = *FFormChoixEtats;
  const bool ged = Choix.Contient(cuiGEDAuto) || Choix.Contient(cuiGEDManuelle);
  // Here diNeant means no output, not the pagination pass: the method returns before it could
  // reach ImprimerLesEtats with that value.
  TDestinationImpression destination = diNeant;
  if (Choix.Contient(cuiImprimer)) destination = diImprimante;
  else if (Choix.Contient(cuiEMail) || Choix.Contient(cuiPDF) || ged) destination = diPDF;
  IImprimantePDF* pdf = ObtenirImprimantePDF(nullptr);
  const std::string tmp = DossierTemporairePrev();
  const std::string titre = KELFichier::SupprimerCaracteresInterdit(TitreEtat);
  std::string motDePasse;
  if (destination == diPDF) {
    if (!pdf) throw EMoteurImpression(ceAutreErreur, "Canvas non défini pour cette destination !");
    std::string valeur;
    // The first case that applies names the file: filing, e-mail, the macro's path, the dialog's
    // path, then one file per document. If none does, the PDF printer keeps the name it already
    // has.
    if (ged) {
      pdf->DefinirNomFichier(tmp + "/GED.PDF");
    } else if (Choix.Contient(cuiEMail)) {
      pdf->DefinirNomFichier(tmp + "/" + (titre.empty() ? std::string("Document.PDF") : KELFichier::ExtraireNomSansExtension(titre) + ".pdf"));
    } else if (KELMacro::MacroEnCours() && LireValeurMacro("IMPRIMERPDF", valeur) && !valeur.empty()) {
      // The title goes into the macro's path as one file-name part: its own "/" must not open folders.
      pdf->DefinirNomFichier(StringReplace(valeur, "#TITREETAT", StringReplace(titre, "/", "-", rfReplaceAll), rfReplaceAll));
    } else if (DepuisDialogue) {
      const std::string fichier = CheminPDFNettoye(d.CheminNomDuPDF());
      pdf->DefinirNomFichier(fichier);
      if (std::filesystem::exists(fichier) &&
          KelMessageDlg::Afficher(Format("Le fichier \"%s\" existe déjà !\r\nVoulez-vous le remplacer ?", fichier),
                                  mtConfirmation, mbYesNo) != mrYes)
        destination = diNeant;
    } else if (DissocierLesDocumentsPDF) {
      pdf->DefinirNomFichier(tmp + "/defaut.pdf");
    }
  }
  // Tested again because a refused replacement has just turned the destination into diNeant, and
  // the existing file must then be kept.
  if (destination == diPDF) {
    const std::string fichier = pdf->NomFichier();
    std::error_code ec;
    // Removing the old file first reveals one that cannot be replaced before any time is spent
    // rendering.
    if (std::filesystem::exists(fichier, ec) && !std::filesystem::remove(fichier, ec))
      throw EMoteurImpression(ceEcritureImpossible, fichier);
    // The dialog's password is the starting value, which the owner may change by reference when no
    // dialog was shown. It is set for each PDF output, so one left by an earlier output does not
    // remain on the shared printer.
    motDePasse = d.MotDePasse();
    if (!DepuisDialogue && SurDefinirMotDePasse) SurDefinirMotDePasse(*this, NomDuChemin(fichier), motDePasse);
    DefinirMotDePassePDF(motDePasse);
  }
  // The ticks made in the dialog become the list's selection; with a preset choice the selection
  // stays as the owner left it.
  if (ChoixAutoImpression.Vide())
    for (int i = 0; i < FListeImpressionVRE.Count(); ++i) FListeImpressionVRE.SetImprimerEtat(i, d.Coche(i));
  // Called even when nothing will be output, so the owner also learns of a refused replacement
  // through diNeant.
  if (SurApresChoixEtats) SurApresChoixEtats(*this, destination, Choix);
  if (destination == diNeant) return riRienAImprimer;
  const std::string tampon = d.Tampon();
  if (!tampon.empty())
    for (int i = 0; i < FListeImpressionVRE.Count(); ++i)
      if (Etat(i).FormatEtat() == feVRE || Etat(i).FormatEtat() == fePDF) DeposerTampon(i, tampon, true);
  const TResultatImpression r = ImprimerLesEtats(destination, AfficherProgression);
  const std::string fichier = pdf ? pdf->NomFichier() : std::string();
  bool certifie = false;
  // Done before filing and mailing, which take the file as it stands at that point; the filing
  // handler is also told the outcome.
  if (Certifier) certifie = TServicesSortieEtats::CertifierDocument(fichier, pdf ? pdf->MotDePasseProprietaire() : std::string(), motDePasse);
  if (Choix.Contient(cuiGEDAuto) || Choix.Contient(cuiGEDManuelle) || Choix.Contient(cuiGEDParam)) {
    if (FSurAppelGED) FSurAppelGED(fichier, Choix, certifie, AfficherMessage);
  } else if (Choix.Contient(cuiEMail)) {
    if (SurAppelMail) {
      SurAppelMail(AdresseEMailDest, fichier);
    } else {
      const TDateTime maintenant = Now();
      TServicesSortieEtats::EnvoyerMAPI(
          AdresseEMailDest, "Transfert d'une édition par e-mail",
          Format("Edition générée le %s à %s.", DateToStr(maintenant), FormatDateTime("hh:nn", maintenant)), {fichier});
    }
  }
  if (!tampon.empty())
    for (int i = 0; i < FListeImpressionVRE.Count(); ++i) RetirerTampons(Etat(i), true);
  return r;
}

// Runs a pass over the documents for one destination, opening and closing the print job around it.
// With diNeant it visits all documents to count pages; otherwise it visits the selected ones, once
// per copy for the printer.
TResultatImpression TFormPrev::ImprimerLesEtats(TDestinationImpression Destination, bool AvecProgression) {
  for (int i = 0; i < FListeImpressionVRE.Count(); ++i) {
    Etat(i).DestImp = Destination;
    Etat(i).BarreDeProgression = Destination == diPrevu ? FBarreProgression.get() : nullptr;
  }
  // Returns every document to the screen and to the window's bar on any way out, exceptions
  // included; without it the next preview would go to the last destination.
  struct TRetourEcran {
    TFormPrev& F;
    ~TRetourEcran() {
      for (int i = 0; i < F.FListeImpressionVRE.Count(); ++i) {
        F.Etat(i).DestImp = diPrevu;
        F.Etat(i).BarreDeProgression = F.FBarreProgression.get();
      }
    }
  } retour{*this};
  if (SurAvantImprimerLesEtats) SurAvantImprimerLesEtats(*this, Destination);
  const bool neant = Destination == diNeant;
  // The step number means different things: in pagination it is the position in the whole list, in
  // an output the rank among the selected documents. The total has to match the function called
  // for each step.
  const int nb = neant ? FListeImpressionVRE.Count() : FListeImpressionVRE.NbSelectionnes();
  std::string texte = neant ? "Pagination en cours..." : Destination == diImprimante ? std::string() : "Génération en cours...";
  TexteOrgProgression = texte;
  // Each copy is a full pass: documents A and B in two copies come out as A, B, A, B. Other
  // destinations make a single pass.
  const int copies = Destination == diImprimante ? FFormChoixEtats->NbCopies() : 1;
  const bool travail = Destination == diImprimante || Destination == diPDF;
  TResultatImpression r = riRienAImprimer;
  for (int k = 1; k <= copies; ++k) {
    if (Destination == diImprimante) {
      texte = Format("Impression en cours (%d/%d)...", k, copies);
      TexteOrgProgression = texte;
    }
    bool annule = false;
    try {
      annule = ExecuterEtapes(AvecProgression, nb, texte, [this, neant](int n) {
        if (neant) PaginerEtat(n);
        else ImprimerEtatSelectionne(n);
      });
    } catch (...) {
      // A failed pass drops its open job, so that a partial result is not completed, and the error
      // goes on to the caller.
      if (travail && ImpEnCours(Destination)) ImpAnnuler(Destination);
      throw;
    }
    if (annule) {
      if (travail) ImpAnnuler(Destination);
      r = riImpressionAnnulee;
    } else {
      // The job may already be closed, by OuvrirTravail before a format that draws none of its
      // pages, or after each document when the PDF files are separate.
      if (travail && ImpEnCours(Destination)) ImpFinDocument(Destination);
      r = riDocImprimes;
    }
  }
  // The documents still carry Destination during this hook; the screen settings return only when
  // the method is left.
  if (SurApresImprimerLesEtats) SurApresImprimerLesEtats(*this, Destination);
  return r;
}

void TFormPrev::ImprimerEtatSelectionne(int N) {
  std::string motDePasse = FFormChoixEtats->MotDePasse();
  int index = -1;
  // Finds the Nth selected document; the counter advances only for selected ones. With documents
  // 0, 2 and 5 selected, N = 2 gives index 2.
  for (int i = 0, vus = 0; i < FListeImpressionVRE.Count(); ++i)
    if (FListeImpressionVRE.ImprimerEtat(i) && ++vus == N) {
      index = i;
      break;
    }
  if (index < 0) throw EMoteurImpression(ceNumEtatIncorrect, std::to_string(N));
  const bool dissocie = ChoixAutoImpression.Contient(cuiPDF) && DissocierLesDocumentsPDF;
  // With separate PDF files, name and password are set before SelectionnerEtat opens the job. The
  // rank in front of the name keeps two documents with the same label apart, and the owner may
  // choose a password for each file.
  if (dissocie) {
    const std::string dossier = DossierTemporairePrev() + "/" + RepertoirePDF;
    if (N == 1) {
      std::error_code ec;
      std::filesystem::create_directories(dossier, ec);
    }
    const std::string libelle = index < static_cast<int>(NomEtats.size()) ? NomEtats[static_cast<size_t>(index)] : std::string();
    const std::string fichier = dossier + "/" + std::to_string(N) + "-" + NomDuChemin(libelle) + ".pdf";
    ObtenirImprimantePDF(nullptr)->DefinirNomFichier(fichier);
    if (SurDefinirMotDePasse) SurDefinirMotDePasse(*this, NomDuChemin(fichier), motDePasse);
    DefinirMotDePassePDF(motDePasse);
  }
  SelectionnerEtat(index, true);
  // Ends this document's file, so that the next one finds no open job and starts its own under a
  // new name.
  if (dissocie) ImpFinDocument(diPDF);
}

// Steps count from 1 and documents from 0. The rendering is forced because the document may
// already be current.
void TFormPrev::PaginerEtat(int N) { SelectionnerEtat(N - 1, true); }

// Renders every document to nowhere, which yields page counts and thumbnails, then lets the window
// show the thumbnail panel. The flag is set after SurApresPagination, so the hook still sees its
// earlier value.
TResultatImpression TFormPrev::Paginer(bool AvecProgression) {
  for (int i = 0; i < FListeImpressionVRE.Count(); ++i) FFormChoixEtats->SetCoche(i, true);
  const TResultatImpression r = ImprimerLesEtats(diNeant, AvecProgression);
  if (SurApresPagination) SurApresPagination(*this);
  PaginationEffectuee = true;
  return r;
}

void TFormPrev::DefinirMotDePassePDF(const std::string& MotDePasse) {
  // Without a PDF printer there is nothing to protect, and the call has no effect.
  if (IImprimantePDF* pdf = ObtenirImprimantePDF(nullptr)) pdf->DefinirMotDePasseUtilisateur(MotDePasse);
}

}  // namespace kel
