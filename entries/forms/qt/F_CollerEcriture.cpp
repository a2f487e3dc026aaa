// The paste of entries (see the header).
#include "entries/forms/qt/F_CollerEcriture.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>

#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ParametresDossier.h"
#include "data/U_KELTable.h"
#include "ui/qt/ChoixEnreg.h"
#include "entries/windows/EcritureSimple.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "ui/FormIntErreurs.h"
#include "ui/PressePapier.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TKELCreerFiches.h"
#include "entries/forms/qt/DelegueLignesEcriture.h"
#include "ui/Couleurs.h"

namespace kel {

namespace {
// Holds pasted entries in the memory table of FColler and lets the user correct them in a grid
// before posting. The window keeps no copy of the lines: the grid reads the table through FSource,
// and the commands find their target from the table's cursor, then hand the work to FColler. Menu
// items, buttons and grid keys lead to the same commands, run through a common wrapper that
// reports errors and refreshes what is enabled. The journal edit drives the loading of the journal
// through its change signal, so code that changes the journal goes through that edit.
TFormCollerEcriture* VariableCollerEcriture = nullptr;
}  // namespace

TFormCollerEcriture& FormCollerEcriture() {
  // The registry fills the variable if it is still null, so it can be dereferenced right after.
  CreerFiches().CreerFiche(VariableCollerEcriture);
  return *VariableCollerEcriture;
}

TFormCollerEcriture::TFormCollerEcriture(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormCollerEcriture");
  setWindowTitle(QString::fromUtf8("Coller écriture"));
  resize(900, 420);
  auto* l = new QVBoxLayout(this);
  auto* jnl = new QHBoxLayout;
  jnl->addWidget(new QLabel(QString::fromUtf8("Journal de réception :"), this));
  EditJournal = new QLineEdit(this);
  EditJournal->setMaxLength(4);
  EditJournal->setStyleSheet("background-color: #FFFFE1;");
  jnl->addWidget(EditJournal);
  XPBitBtnChoixJnl = new QPushButton("...", this);
  XPBitBtnChoixJnl->setToolTip(QString::fromUtf8("Sélection du journal de réception."));
  jnl->addWidget(XPBitBtnChoixJnl);
  connect(XPBitBtnChoixJnl, &QPushButton::clicked, this, [this] {
    TKELTable& j = *DataModuleBDDCompta().TableJOURNAL();
    if (!ChoisirLigne(j, "JNL_CODE",
                      {.Titre = "Sélection", .NomChamp = "Code journal", .Depart = EditJournal->text().toStdString(),
                       .Titres = {{"JNL_CODE", "Code journal"}, {"JNL_LIB", "Libellé"}}, .SeulesTitrees = true}))
      return;
    // The chosen row is the table's current one once ChoisirLigne returns true. Setting the text
    // is enough to load the journal, through the textChanged handler below.
    EditJournal->setText(QString::fromStdString(j.FieldByName("JNL_CODE").AsString()));
  });
  LabelJournal = new QLabel(this);
  jnl->addWidget(LabelJournal, 1);
  CheckBoxDevise = new QCheckBox("Utiliser la devise du journal", this);
  jnl->addWidget(CheckBoxDevise);
  l->addLayout(jnl);
  TMemTable& t = FColler.Table();
  // Only the displayed text is changed: a null or zero amount shows as a blank cell, so each line
  // shows just the side it uses. Other readers still get the plain value.
  for (const char* champ : {"LE_DEB_PIV", "LE_CRE_PIV"})
    t.FieldByName(champ).OnGetText = [](TField& F, std::string& Texte, bool Affichage) {
      Texte = !Affichage ? F.AsString() : F.IsNull() || F.AsCurrency() == Currency() ? std::string()
                                                                                      : MontantTexteSimple(F.AsCurrency());
    };
  t.FieldByName("ECR_EXT").OnGetText = [](TField& F, std::string& Texte, bool Affichage) {
    Texte = !Affichage ? F.AsString() : !F.IsNull() && F.AsBoolean() ? std::string("\u2714") : std::string();
  };
  FSource.SetDataSet(&t);
  DBGridColler = new TDBGrid(this);
  DBGridColler->setObjectName("DBGridColler");
  // The order matters, because two columns are addressed by number elsewhere: 2 (LE_FACTURE) is
  // hidden by ActualiserTitre, and 5 (LE_LIB) is ColonneLibelle. Adding or moving a column before
  // them means changing those numbers.
  for (const auto& [champ, titre] : std::initializer_list<std::pair<const char*, const char*>>{
           {"LE_DATE", "Date"}, {"LE_PIECE", "Pièce"}, {"LE_FACTURE", "Facture"}, {"CPT_CODE", "N° de Compte"},
           {"TVA_CODE", "Code TVA"}, {"LE_LIB", "Libellé"}, {"ECR_EXT", "Ext."}, {"LE_DEB_PIV", "Débit"},
           {"LE_CRE_PIV", "Crédit"}})
    DBGridColler->Columns().push_back({champ, titre});
  DBGridColler->SetDataSource(&FSource);
  // Every line of the entry under the cursor stands out; a black line separates the entries.
  DBGridColler->SurCouleursCellule = [this](int Ligne, int, bool, TColor& Fond, TColor& Texte) {
    int32_t ecr = -1;
    // Within the callback the fields are those of the painted row, so its entry code is taken out
    // first and compared with the cursor's entry afterwards.
    FColler.Table().LireLigne(Ligne, [&] { ecr = FColler.Table().FieldByName("ECR_CODE").AsInteger(); });
    if (ecr != EcritureCourante()) return;
    Fond = clHighlight;
    Texte = clWhite;
  };
  // The grid's own delegate is fetched before it is replaced, as the new one still calls it to
  // draw the cells. The -1 turns the white frame off, the selected entry being shown by its
  // colours.
  DBGridColler->setItemDelegate(new TDelegueLignesEcriture(
      DBGridColler->itemDelegate(),
      [this](int Ligne) {
        bool premiere = false;
        // LE_ORDRE is 0 on the first line of an entry, which is where the separating line goes.
        FColler.Table().LireLigne(Ligne, [&] { premiere = FColler.Table().FieldByName("LE_ORDRE").AsInteger() == 0; });
        return premiere;
      },
      -1, DBGridColler));
  // Moving the cursor to another entry changes the colours of lines in both entries, not just of
  // the two rows the cursor left and reached, so the whole viewport is repainted.
  t.AfterScroll = [this](TMemTable&) { DBGridColler->viewport()->update(); };
  l->addWidget(DBGridColler, 1);
  auto* bas = new QHBoxLayout;
  BitBtnColler = new QPushButton("Coller", this);
  BitBtnSupprimer = new QPushButton("Supprimer...", this);
  BitBtnToutSupprimer = new QPushButton("Tout supprimer...", this);
  BitBtnValider = new QPushButton("&Valider...", this);
  BitBtnValider->setDefault(true);
  BitBtnValider->setToolTip(QString::fromUtf8("Valide l'écriture et l'intègre dans la comptabilité"));
  BitBtnFermer = new QPushButton("&Fermer", this);
  for (QPushButton* b : {BitBtnColler, BitBtnSupprimer, BitBtnToutSupprimer}) bas->addWidget(b);
  bas->addStretch(1);
  bas->addWidget(BitBtnValider);
  bas->addWidget(BitBtnFermer);
  l->addLayout(bas);
  PopupMenuColler = new QMenu(this);
  MenuItemInverser = PopupMenuColler->addAction(QString::fromUtf8("Inverser débit crédit"));
  MenuItemInverser->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
  MenuItemSupprimer = PopupMenuColler->addAction("Supprimer");
  MenuItemSupprimer->setShortcut(QKeySequence(Qt::Key_Delete));
  MenuItemColler = PopupMenuColler->addAction("Coller");
  MenuItemColler->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
  PopupMenuColler->addSeparator();
  MenuItemModifierDate = PopupMenuColler->addAction("Modifier la date...");
  DBGridColler->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(DBGridColler, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& P) { PopupMenuColler->popup(DBGridColler->viewport()->mapToGlobal(P)); });
  // Wraps a command for a signal. The inner function copies the window and method pointers, so it
  // outlives this constructor. Errors are caught here because Qt does not support exceptions
  // leaving a slot, and Actualiser runs after a failure too, since the lines may have changed by
  // then.
  const auto commande = [this](void (TFormCollerEcriture::*Methode)()) {
    return [this, Methode] {
      try {
        (this->*Methode)();
      } catch (const EGestion& E) {
        KelMessageDlg::Afficher(E.what(), mtError, mbOKSeul);
      } catch (const EAbort&) {
        // The wait window has told what stopped the work.
      }
      Actualiser();
    };
  };
  connect(MenuItemInverser, &QAction::triggered, this, commande(&TFormCollerEcriture::Inverser));
  connect(MenuItemSupprimer, &QAction::triggered, this, commande(&TFormCollerEcriture::Supprimer));
  connect(MenuItemColler, &QAction::triggered, this, commande(&TFormCollerEcriture::Coller));
  connect(MenuItemModifierDate, &QAction::triggered, this, commande(&TFormCollerEcriture::ModifierDate));
  connect(BitBtnColler, &QPushButton::clicked, this, commande(&TFormCollerEcriture::Coller));
  connect(BitBtnSupprimer, &QPushButton::clicked, this, commande(&TFormCollerEcriture::Supprimer));
  connect(BitBtnToutSupprimer, &QPushButton::clicked, this, commande(&TFormCollerEcriture::ToutSupprimer));
  // Not wrapped by commande because its result counts: the window closes with mrOk only when
  // Valider returns true, and otherwise stays open with its lines.
  connect(BitBtnValider, &QPushButton::clicked, this, [this] {
    try {
      if (Valider()) done(mrOk);
    } catch (const EGestion& E) {
      KelMessageDlg::Afficher(E.what(), mtError, mbOKSeul);
    } catch (const EAbort&) {
      // The wait window has told what stopped the posting; the lines are kept.
    }
    Actualiser();
  });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { close(); });
  // Codes are kept in upper case. Typing "ve" sets the text to "VE", which raises this signal
  // again; that inner call loads the journal, and the outer one returns without loading "ve".
  connect(EditJournal, &QLineEdit::textChanged, this, [this](const QString& T) {
    if (T != T.toUpper()) {
      EditJournal->setText(T.toUpper());
      return;
    }
    SetJournal(T.toStdString());
  });
  // Key presses are watched on the grid, and resizing on both the grid and its viewport, whose
  // width can change by itself when a scroll bar appears.
  DBGridColler->installEventFilter(this);
  DBGridColler->viewport()->installEventFilter(this);
  Actualiser();
  ApresCreation();
}

// The members FColler and FSource are destroyed before the base class deletes the child widgets,
// so the grid outlives its data. The links are cut first, so that neither a late scroll nor a
// repaint reaches something already gone.
TFormCollerEcriture::~TFormCollerEcriture() {
  FColler.Table().AfterScroll = nullptr;
  DBGridColler->SetDataSource(nullptr);
  FSource.SetDataSet(nullptr);
}

// When the text differs, only the edit is changed, and its signal calls back here with the new
// text to do the loading. When it is already the same no signal would come, so the journal is
// loaded directly, which also refreshes it on each opening.
void TFormCollerEcriture::SetJournal(const std::string& Journal) {
  if (EditJournal->text().toStdString() != Journal) {
    EditJournal->setText(QString::fromStdString(Journal));
    return;
  }
  const bool trouve = FColler.ChargerJournal(Journal);
  LabelJournal->setText(QString::fromStdString(FColler.LibelleJournal()));
  CheckBoxDevise->setVisible(trouve && FColler.DeviseJournal());
  CheckBoxDevise->setChecked(trouve && FColler.DeviseJournal());
  ActualiserTitre();
}

void TFormCollerEcriture::SetModeJournal(const std::string& Mode) {
  FColler.SetModeJournal(Mode);
  ActualiserTitre();
}

// Called whenever the journal or mode changes. A mode other than "B" or "P" leaves the plain
// title.
void TFormCollerEcriture::ActualiserTitre() {
  const std::string m = FColler.ModeJournal();
  setWindowTitle(QString::fromStdString(std::string("Coller écriture") +
                                        (m == "B" ? " (Mode bordereau)" : m == "P" ? " (Mode pièce)" : "")));
  DBGridColler->setColumnHidden(2, !NumerotationFactureActive());
}

// "Coller" is left out on purpose of this list of controls, as it is the way to fill an empty
// table.
void TFormCollerEcriture::Actualiser() {
  const bool lignes = !FColler.Table().IsEmpty();
  for (QPushButton* b : {BitBtnValider, BitBtnSupprimer, BitBtnToutSupprimer}) b->setEnabled(lignes);
  MenuItemSupprimer->setEnabled(lignes);
  MenuItemModifierDate->setEnabled(lignes);
  MenuItemInverser->setEnabled(lignes);
}

// Gives -1 on an empty table, which callers must test before acting on an entry.
int32_t TFormCollerEcriture::EcritureCourante() {
  TMemTable& t = FColler.Table();
  return t.IsEmpty() ? -1 : t.FieldByName("ECR_CODE").AsInteger();
}

bool TFormCollerEcriture::AfficherFeuille(const std::string& Journal, bool CollerAuto) {
  SetJournal(Journal);
  if (CollerAuto) {
    // An aborted paste still opens the window, on whatever lines are held.
    try {
      Coller();
    } catch (const EAbort&) {
      // The wait window has told what stopped the paste.
    }
  }
  // Needed even after a paste, because Coller returns early when nothing was taken and lines may
  // remain from an earlier opening.
  Actualiser();
  return ExecuterModal(*this) == mrOk;
}

void TFormCollerEcriture::Coller() {
  std::vector<std::string> avertissements;
  // A false result ends the command with the cursor left alone and no warnings shown.
  if (!FColler.Coller(KELPressePapier::Texte(), avertissements)) return;
  if (!avertissements.empty()) {
    TFormIntErreurs liste;
    liste.Caption = "Avertissements";
    for (const std::string& a : avertissements) liste.Liste().Ajouter(a);
    // Cancelled: nothing of this paste stays, so that a list read in part is never posted by mistake.
    if (liste.AfficherModal() != mrOk) FColler.RetirerLignesAjoutees();
  }
  // Puts the cursor on the first line, so the first entry is the highlighted one and the target of
  // the next command, also when the paste was withdrawn.
  FColler.Table().First();
  Actualiser();
}

void TFormCollerEcriture::Supprimer() {
  const int32_t n = EcritureCourante();
  if (n < 0) return;
  if (KelMessageDlg::Afficher("Etes-vous sur de vouloir supprimer cet élément ?", mtConfirmation, mbYesNo) != mrYes)
    return;
  // The whole entry under the cursor goes, not just the selected line.
  FColler.SupprimerEcriture(n);
}

void TFormCollerEcriture::ToutSupprimer() {
  if (FColler.Table().IsEmpty()) return;
  if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir supprimer tous les éléments ?", mtConfirmation, mbYesNo) !=
      mrYes)
    return;
  FColler.ToutSupprimer();
}

void TFormCollerEcriture::Inverser() {
  TMemTable& t = FColler.Table();
  if (t.IsEmpty()) return;
  // The line's key is noted before the change and searched for afterwards, so the cursor comes
  // back to the same line wherever the change leaves it.
  const int32_t cle = t.FieldByName("LE_CODE").AsInteger();
  FColler.InverserEcriture(EcritureCourante());
  t.Locate("LE_CODE", {Variant(cle)}, {});
}

void TFormCollerEcriture::ModifierDate() {
  TMemTable& t = FColler.Table();
  if (t.IsEmpty()) return;
  // The journal must be loaded first because its mode decides below whether the user is asked
  // about the scope. A blank code is refused without trying to load it.
  if (Trim(EditJournal->text().toStdString()).empty() || !FColler.ChargerJournal(EditJournal->text().toStdString())) {
    KelMessageDlg::Afficher(Trim(EditJournal->text().toStdString()).empty()
                                ? "Vous devez renseigner un journal avant de continuer !"
                                : "Le journal \"" + EditJournal->text().toStdString() + "\" n'existe pas ! ",
                            mtWarning, mbOKSeul);
    EditJournal->setFocus();
    return;
  }
  const int32_t cle = t.FieldByName("LE_CODE").AsInteger(), n = EcritureCourante();
  QString texte = QString::fromStdString(DateToStr(t.FieldByName("LE_DATE").AsDateTime()));
  TDateTime date = 0;
  // Asks again until the text is a date, offering the refused text for correction. Only ten
  // characters are kept, so "31/12/2024 08:00" is read as "31/12/2024". Cancelling leaves the
  // lines untouched.
  for (;;) {
    bool ok = false;
    texte = QInputDialog::getText(this, "Modifier la date", "Nouvelle date", QLineEdit::Normal, texte, &ok).left(10);
    if (!ok) return;
    if (TryStrToDate(texte.toStdString(), date)) break;
  }
  // The whole entry is changed unless the journal is in mode "B" and the user answers no; FColler
  // then gets false along with the key of the current line.
  bool toute = true;
  if (FColler.ModeJournal() == "B")
    toute = KelMessageDlg::Afficher("Le journal est un journal de bordereau. Faut-il modifier la date sur l'ensemble "
                                    "de l'écriture ?",
                                    mtConfirmation, mbYesNo) == mrYes;
  FColler.ModifierDate(n, cle, date, toute);
  t.Locate("LE_CODE", {Variant(cle)}, {});
}

bool TFormCollerEcriture::Valider() {
  std::vector<int32_t> exclues;
  // Controler fills the list of excluded entries, which is passed on to Generer. When it refuses,
  // the focus goes to the journal edit if that is blank or has no known label.
  if (!FColler.Controler(exclues)) {
    if (Trim(EditJournal->text().toStdString()).empty() || FColler.LibelleJournal().empty()) EditJournal->setFocus();
    return false;
  }
  return FColler.Generer(exclues);
}

void TFormCollerEcriture::closeEvent(QCloseEvent* Event) {
  // Answering no does not stop the closing: it keeps the lines for the next opening.
  if (!FColler.Table().IsEmpty() &&
      KelMessageDlg::Afficher("Des écritures sont déjà présentes dans le presse-papier ! \r\nDésirez-vous les "
                              "supprimer ?",
                              mtConfirmation, mbYesNo) == mrYes)
    FColler.ToutSupprimer();
  FColler.SetModeJournal("");
  TFicheBDD::closeEvent(Event);
}

void TFormCollerEcriture::DimensionnerLibelle() {
  // With a viewport of 880 and 560 taken by the other visible columns, the label gets 880 - 40 -
  // 560 = 280. If they took 800, the 40 left would be raised to 100.
  int reste = DBGridColler->viewport()->width() - 40;
  for (int c = 0; c < DBGridColler->model()->columnCount(); ++c)
    if (c != ColonneLibelle && !DBGridColler->isColumnHidden(c)) reste -= DBGridColler->columnWidth(c);
  DBGridColler->setColumnWidth(ColonneLibelle, std::max(reste, 100));
}

bool TFormCollerEcriture::eventFilter(QObject* Objet, QEvent* Event) {
  // The event is not consumed, so the grid still does its own resizing.
  if ((Objet == DBGridColler || Objet == DBGridColler->viewport()) && Event->type() == QEvent::Resize) DimensionnerLibelle();
  if (Objet == DBGridColler && Event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(Event);
    // Modifiers must match exactly: Ctrl+Shift+V is left to the grid.
    QAction* a = k->key() == Qt::Key_V && k->modifiers() == Qt::ControlModifier   ? MenuItemColler
                 : k->key() == Qt::Key_I && k->modifiers() == Qt::ControlModifier ? MenuItemInverser
                 : k->key() == Qt::Key_Delete && k->modifiers() == Qt::NoModifier ? MenuItemSupprimer
                                                                                   : nullptr;
    if (a != nullptr) {
      // The key is swallowed even when its action is disabled, so the grid never gives it a
      // meaning of its own.
      if (a->isEnabled()) a->trigger();
      return true;
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

}  // namespace kel
