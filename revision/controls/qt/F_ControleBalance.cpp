// The balance coherence control window (see F_ControleBalance.h).
#include "revision/controls/qt/F_ControleBalance.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <QVBoxLayout>

#include <exception>
#include <memory>

#include "booklet/screen/U_LancementsChoixEnch.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/U_Macro.h"
#include "foundation/log/U_KELException.h"
#include "revision/controls/qt/F_ControleBalanceDetail.h"
#include "ui/FormIntErreurs.h"
#include "ui/TAttente.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "ui/qt/KELFormes.h"

namespace kel {

namespace {

// Lists the findings of a balance coherence run and lets the user tick a visa and write a note on
// each. LancementControle runs FControle, then RemplirGrille loads the grid from TMP_SELECT. Each
// row carries its REG_CODE in the message cell, and the visa, note and detail actions reach their
// control by that code. One editor serves the notes of all rows, so a pending edit is stored
// before the row changes, a new run starts, an edition is made or the window closes.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Same order as the header labels set in the constructor.
enum { colMessage, colVisa, colNote };

// The normal colour comes from the parent, since the label's own palette may still hold the red of
// an earlier call. AfficherDetail reads this colour back, so red must stay exactly Qt::red.
void Colorer(QLabel* Label, bool Rouge) {
  QPalette p = Label->palette();
  p.setColor(QPalette::WindowText, Rouge ? QColor(Qt::red) : Label->parentWidget()->palette().color(QPalette::WindowText));
  Label->setPalette(p);
}

}  // namespace

TFormControleBalance::TFormControleBalance(QWidget* Parent) : QDialog(Parent), FControle(true) {
  setObjectName("FormControleBalance");
  auto* racine = new QVBoxLayout(this);
  auto* entete = new QHBoxLayout;
  LabelAttention = new QLabel(QString::fromUtf8("Attention, la balance comporte :"), this);
  LabelNbr = new QLabel(this);
  LabelNbr->setObjectName("LabelNbr");
  entete->addWidget(LabelAttention);
  entete->addWidget(LabelNbr, 1);
  ImageCoche = new QLabel(this);
  ImageCoche->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(16, 16));
  ImageStop = new QLabel(this);
  ImageStop->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(16, 16));
  LabelNbVisa = new QLabel(this);
  LabelNbVisa->setObjectName("LabelNbVisa");
  entete->addWidget(ImageCoche);
  entete->addWidget(ImageStop);
  entete->addWidget(LabelNbVisa);
  racine->addLayout(entete);
  CheckBoxExclureStandard = new QCheckBox(QString::fromUtf8("Afficher uniquement les contrôles personnalisés"), this);
  racine->addWidget(CheckBoxExclureStandard);
  DBGridContCoher = new QTableWidget(0, 3, this);
  DBGridContCoher->setObjectName("DBGridContCoher");
  DBGridContCoher->setHorizontalHeaderLabels({"Message", "Visa", "Note"});
  DBGridContCoher->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridContCoher->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGridContCoher->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridContCoher->horizontalHeader()->setSectionResizeMode(colMessage, QHeaderView::Stretch);
  // The filters bring the Space key of the grid and the loss of focus of the note to eventFilter.
  DBGridContCoher->installEventFilter(this);
  racine->addWidget(DBGridContCoher, 1);
  racine->addWidget(new QLabel(QString::fromUtf8("Note du contrôle :"), this));
  DBMemoNote = new QTextEdit(this);
  DBMemoNote->setObjectName("DBMemoNote");
  DBMemoNote->setAcceptRichText(false);
  // The enabled state of the editor also tells whether a row's note is loaded in it. The code
  // tests it before storing, so it must be disabled whenever no row is current.
  DBMemoNote->setEnabled(false);
  DBMemoNote->installEventFilter(this);
  racine->addWidget(DBMemoNote);
  auto* boutons = new QHBoxLayout;
  BitBtnDetail = new QPushButton(QString::fromUtf8("&Détail"), this);
  boutons->addWidget(BitBtnDetail);
  BitBtnApercu = new QPushButton(QString::fromUtf8("&Aperçu"), this);
  BitBtnImprimer = new QPushButton("&Imprimer...", this);
  BitBtnApercuDetail = new QPushButton(QString::fromUtf8("Ap&erçu détail"), this);
  // Decided once, when the window is built: the edition service has to be installed before then
  // for these buttons to appear.
  for (QPushButton* b : {BitBtnApercu, BitBtnImprimer, BitBtnApercuDetail}) {
    b->setVisible(static_cast<bool>(EditionControleBalance()));
    boutons->addWidget(b);
  }
  connect(BitBtnApercu, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Editer(false, false); }); });
  connect(BitBtnImprimer, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Editer(false, true); }); });
  connect(BitBtnApercuDetail, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Editer(true, false); }); });
  boutons->addStretch();
  BitBtnFermer = new QPushButton("&Fermer", this);
  boutons->addWidget(BitBtnFermer);
  racine->addLayout(boutons);
  connect(BitBtnFermer, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtnDetail, &QPushButton::clicked, this, [this] {
    ExecuterActionFenetre([this] { AfficherDetail(); });
  });
  // Puts the loading inside a wait window. Chargement is captured by reference, which holds
  // because the wait window is local and ends before this function returns.
  FControle.SurChargement = [](const std::function<void()>& Chargement) {
    TAttente attente("AttenteChargTableTMP");
    attente.SetTitre("Patientez...");
    attente.SetTexte("Chargement de la table de travail...");
    attente.SurTraitement = [&Chargement](TAttente*) { Chargement(); };
    attente.Executer();
  };
  connect(DBGridContCoher, &QTableWidget::cellDoubleClicked, this, [this](int, int) { BasculerVisa(); });
  // The current row has already moved when this runs, but the editor still holds the text of the
  // row left. It is stored under Avant first, then LigneChoisie replaces it. Avant is -1 when no
  // row was current.
  connect(DBGridContCoher, &QTableWidget::currentCellChanged, this, [this](int, int, int Avant, int) {
    // Emptying the grid can change the current cell, and a row being filled has no message item
    // yet, so nothing is read or stored during a refill.
    if (FEnChargement) return;
    if (Avant >= 0 && DBMemoNote->isEnabled()) ValiderNoteLigne(Avant);
    LigneChoisie();
  });
  connect(CheckBoxExclureStandard, &QCheckBox::clicked, this, [this](bool Coche) {
    // Disabled for the length of the run, so that a second click cannot start another one inside
    // it.
    CheckBoxExclureStandard->setEnabled(false);
    ExecuterActionFenetre([&] { LancementControle(DateRevision(), true, Coche); });
    CheckBoxExclureStandard->setEnabled(true);
  });
  // Reached however the window is closed. Once the note is stored, the editor is disabled so that
  // a later run does not take its text for a pending edit.
  connect(this, &QDialog::finished, this, [this](int) {
    if (DBMemoNote->isEnabled()) ValiderNote();
    DBMemoNote->setEnabled(false);
  });
}

// Defined here, where TFormControleBalanceDetail is a complete type, as the destruction of FDetail
// requires.
TFormControleBalance::~TFormControleBalance() = default;

// With Affichage false the run is made and the grid filled, but no message, counter or window is
// shown. InitCheckBox sets the check box and is also the filter given to FControle.
void TFormControleBalance::LancementControle(TDateTime DateButoire, bool Affichage, bool InitCheckBox) {
  {
    const QSignalBlocker bloque(CheckBoxExclureStandard);
    CheckBoxExclureStandard->setChecked(InitCheckBox);
  }
  // Stored while the grid still has the rows of the former run; after the refill the text could no
  // longer be matched to its control.
  if (DBMemoNote->isEnabled()) ValiderNote();
  TResultatControleBalance r;
  try {
    r = FControle.LancementControle(DateButoire, InitCheckBox);
  } catch (const EAbort&) {
    // The rule set could not be loaded: said by the wait window, nothing is listed (not even a former run's).
    DBGridContCoher->setRowCount(0);
    // With no row left, this clears and disables the editor. The exception then goes on, so the
    // caller knows that no run took place.
    LigneChoisie();
    throw;
  }
  RemplirGrille();
  // A cancelled run still refreshes the grid, but stays silent about errors or an empty list. When
  // there are errors they are shown in place of the empty-list message.
  if (!r.Annule) {
    if (!r.Erreurs.empty()) {
      if (Affichage) {
        TFormIntErreurs erreurs;
        for (const std::string& l : r.Erreurs) erreurs.Liste().Ajouter(l);
        erreurs.AfficherModal();
      }
    } else if (Affichage && DBGridContCoher->rowCount() == 0) {
      KelMessageDlg::Afficher("Aucun contrôle de cohérence à afficher !", mtWarning, mbOKSeul);
    }
  }
  // The counters below are refreshed only for a displayed run. One started from the check box
  // finds the window already visible and so updates it without opening it a second time.
  if (!Affichage) return;
  bool rouge = false;
  LabelNbr->setText(Q(TControleBalance::TexteNombres(r.NbBloquants, r.NbNonBloquants, rouge)));
  Colorer(LabelNbr, rouge);
  AfficherNombreVisas();
  // A macro being played drives the program without this window.
  if (!KELMacro::MacroEnCours() && !isVisible()) ExecuterModal(*this);
}

void TFormControleBalance::RemplirGrille() {
  // Raised until the rows are complete, so that the row-change handler ignores the cells moving
  // meanwhile.
  FEnChargement = true;
  DBGridContCoher->setRowCount(0);
  const QIcon coche = style()->standardIcon(QStyle::SP_DialogApplyButton);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      DataModuleBDDCommun().DatabaseTEMP(), "SELECT REG_CODE, CB_LIBELLE, CB_BLOQUE, VISA, NOTE_CTRL FROM TMP_SELECT ORDER BY REG_CODE");
  for (int r = 0; !q->Eof(); q->Next(), ++r) {
    DBGridContCoher->insertRow(r);
    auto* message = new QTableWidgetItem(
        Q(KELMemo::Formater(q->FieldByName("CB_LIBELLE").IsNull() ? std::string() : q->FieldByName("CB_LIBELLE").AsString())));
    // The code is not displayed; CodeLigne reads it back from this role.
    message->setData(Qt::UserRole, Q(q->FieldByName("REG_CODE").AsString()));
    if (!q->FieldByName("CB_BLOQUE").IsNull() && q->FieldByName("CB_BLOQUE").AsBoolean()) {
      message->setBackground(QColor(Qt::red));
      message->setForeground(QColor(Qt::white));
    }
    DBGridContCoher->setItem(r, colMessage, message);
    // Both columns are built alike: the truth is kept in the user role and shown as a tick, with
    // NULL taken as false.
    for (const auto& [colonne, champ] : {std::pair{colVisa, "VISA"}, std::pair{colNote, "NOTE_CTRL"}}) {
      const bool vrai = !q->FieldByName(champ).IsNull() && q->FieldByName(champ).AsBoolean();
      auto* item = new QTableWidgetItem;
      item->setData(Qt::UserRole, vrai);
      if (vrai) item->setIcon(coche);
      DBGridContCoher->setItem(r, colonne, item);
    }
  }
  FEnChargement = false;
  // Comes after the flag is lowered, so selecting the first row goes through the normal handler.
  if (DBGridContCoher->rowCount() > 0) DBGridContCoher->setCurrentCell(0, colMessage);
  // Needed for an empty grid, where no cell becomes current and the editor would otherwise keep
  // the former note.
  LigneChoisie();
}

std::string TFormControleBalance::CodeCourant() const { return CodeLigne(DBGridContCoher->currentRow()); }

// An empty string stands for no row, whether r is -1 (nothing current) or past the end. Callers
// test for it before acting.
std::string TFormControleBalance::CodeLigne(int r) const {
  if (r < 0 || r >= DBGridContCoher->rowCount()) return std::string();
  return DBGridContCoher->item(r, colMessage)->data(Qt::UserRole).toString().toStdString();
}

void TFormControleBalance::LigneChoisie() {
  const std::string code = CodeCourant();
  if (code.empty()) {
    DBMemoNote->clear();
    DBMemoNote->setEnabled(false);
    return;
  }
  TControleBalance::AssurerNoteControle(code);
  // The text is read from TControleBalance by code, as the grid only knows whether a note exists.
  DBMemoNote->setPlainText(Q(TControleBalance::LireNote(code)));
  // Loaded text must not count as an edit: ValiderNoteLigne stores only a modified document.
  DBMemoNote->document()->setModified(false);
  DBMemoNote->setEnabled(true);
}

void TFormControleBalance::BasculerVisa() {
  const std::string code = CodeCourant();
  if (code.empty()) return;
  // The cell takes the state returned by FControle instead of inverting its own, so the display
  // follows what was recorded.
  const bool visa = FControle.BasculerVisa(code);
  QTableWidgetItem* item = DBGridContCoher->item(DBGridContCoher->currentRow(), colVisa);
  item->setData(Qt::UserRole, visa);
  item->setIcon(visa ? style()->standardIcon(QStyle::SP_DialogApplyButton) : QIcon());
  AfficherNombreVisas();
}

void TFormControleBalance::ValiderNote() { ValiderNoteLigne(DBGridContCoher->currentRow()); }

// Takes the row as a parameter because on a row change the text belongs to the row left, not to
// the current one. An untouched note is not written.
void TFormControleBalance::ValiderNoteLigne(int r) {
  const std::string code = CodeLigne(r);
  if (code.empty() || !DBMemoNote->document()->isModified()) return;
  const std::string note = DBMemoNote->toPlainText().toStdString();
  TControleBalance::EnregistrerNote(code, note);
  // Cleared only after the note is stored. If storing raises, the text stays modified and the next
  // loss of focus, row change or closing tries again.
  DBMemoNote->document()->setModified(false);
  QTableWidgetItem* item = DBGridContCoher->item(r, colNote);
  // A note made only of blanks is stored as typed but gets no tick.
  const bool vrai = !Trim(note).empty();
  item->setData(Qt::UserRole, vrai);
  item->setIcon(vrai ? style()->standardIcon(QStyle::SP_DialogApplyButton) : QIcon());
}

void TFormControleBalance::AfficherDetail() {
  const std::string code = CodeCourant();
  if (code.empty()) {
    KelMessageDlg::Afficher("Aucun détail de contrôle à afficher !", mtWarning, mbOKSeul);
    return;
  }
  // Prepared before the detail window opens, for the same code that is given to it.
  FControle.PreparerDetail(code);
  // Created on first use and kept for the next ones. FDetail goes with the members, before the
  // QDialog base deletes its remaining children, so the parent link does not delete it twice.
  if (!FDetail) FDetail = std::make_unique<TFormControleBalanceDetail>(this);
  // Worked out from the colour Colorer gave the label: anything but red counts as black.
  const bool noir = LabelNbr->palette().color(QPalette::WindowText) != QColor(Qt::red);
  FDetail->AfficherFeuille(code, LabelNbr->text().toStdString(), FControle.VisasComplets(), noir);
}

void TFormControleBalance::Editer(bool Detail, bool Imprimer) {
  // A note still being typed is stored first, so the edition works from the stored text.
  if (DBMemoNote->isEnabled()) ValiderNote();
  if (DBGridContCoher->rowCount() == 0) {
    KelMessageDlg::Afficher("Aucune édition à effectuer !", mtWarning, mbOKSeul);
    return;
  }
  if (!EditionControleBalance()) return;
  EditionControleBalance()(FControle, Detail, Imprimer);
  // The list read again from the run's rules, on its first row.
  RemplirGrille();
}

void TFormControleBalance::AfficherNombreVisas() {
  LabelNbVisa->setText(Q(FControle.TexteVisas()));
  // One answer drives the colour and both images: incomplete visas give red text and the stop
  // image, complete ones the normal colour and the tick.
  const bool complet = FControle.VisasComplets();
  Colorer(LabelNbVisa, !complet);
  ImageCoche->setVisible(complet);
  ImageStop->setVisible(!complet);
}

void TFormControleBalance::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  // Set at each showing and not in the constructor, so the title has the revision date of that
  // moment.
  setWindowTitle(Q("Contrôle de cohérence de balance au " + DateToStr(DateRevision())));
}

bool TFormControleBalance::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == DBGridContCoher && Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Space) {
    // Caught here because an exception must not travel through Qt's event loop.
    try {
      BasculerVisa();
    } catch (const std::exception& e) {
      KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
    }
    // Moving down lets a series of rows be ticked by pressing Space repeatedly; on the last row
    // the selection stays put. Returning true keeps the grid from handling the key itself.
    const int suivante = DBGridContCoher->currentRow() + 1;
    if (suivante < DBGridContCoher->rowCount()) DBGridContCoher->setCurrentCell(suivante, colMessage);
    return true;
  }
  // The event is not consumed: it goes on to the base class below, so the editor still handles its
  // loss of focus.
  if (Objet == DBMemoNote && Event->type() == QEvent::FocusOut && DBMemoNote->isEnabled()) {
    try {
      ValiderNote();
    } catch (const std::exception& e) {
      KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
    }
  }
  return QDialog::eventFilter(Objet, Event);
}

void InstallerLancementControleBalance() {
  // The services already installed are taken first and only LancementControle is replaced, so the
  // others stay in place when the set is put back.
  TServicesLancementsPlaquette s = LancementsPlaquette();
  s.LancementControle = [](bool Affichage, bool InitialiserCases, TDateTime DateArrete) {
    TFormControleBalance f;
    try {
      // The arguments change order between the two: the date comes last in the service and first
      // here, and InitialiserCases becomes the state of the check box. The window lives for this
      // call only, which returns once a displayed run is closed.
      f.LancementControle(DateArrete, Affichage, InitialiserCases);
    } catch (const EAbort&) {
      // The rule set's load failed: its wait window said so.
    }
  };
  DefinirLancementsPlaquette(std::move(s));
}

}  // namespace kel
