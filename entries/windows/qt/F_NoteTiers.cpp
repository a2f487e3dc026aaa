// The third party note frame (see F_NoteTiers.h).
#include "entries/windows/qt/F_NoteTiers.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QKeySequence>
#include <QIcon>
#include <QPainter>
#include <functional>
#include <QVBoxLayout>

#include "dossier/ReglagesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELChaine.h"
#include "foundation/KELCodes.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "platformlink/U_ServicesGED.h"

namespace kel {

namespace {

// The reminder grid's editors: the kind and the level chosen from their lists (nothing typed), the delay in
// digits, the amount in digits with "," or "." (the decimal separator).
class TDelegueRelances : public QStyledItemDelegate {
public:
  // The grid is the Qt parent and so owns the delegate, which keeps the FGrille reference valid
  // for as long as the delegate lives.
  TDelegueRelances(TDBGrid& Grille, std::function<bool(int)> LettreStockee)
      : QStyledItemDelegate(&Grille), FGrille(Grille), FLettreStockee(std::move(LettreStockee)) {}
  // A reminder letter kept in the document store shows the document's icon 15 pixels from the kind's right edge.
  void paint(QPainter* Peintre, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    QStyledItemDelegate::paint(Peintre, Option, Index);
    // The base has already painted the text, so the icon lands on top of it. Column 2 is NT_TYPE
    // in the order given to Columns() by the frame's constructor.
    if (Index.column() != 2 || !FLettreStockee(Index.row())) return;
    // The icon fits inside the row: a height of 24 gives a side of 16 set 4 pixels down, a height
    // of 14 gives a side of 12 set 1 pixel down.
    const int cote = std::min(Option.rect.height() - 2, 16);
    const QRect icone(Option.rect.right() - 15, Option.rect.top() + (Option.rect.height() - cote) / 2, cote, cote);
    QIcon(":/images/KEL_GED.svg").paint(Peintre, icone);
  }
  // Columns are recognised by position: 2 kind, 3 level, 5 delay, 6 amount. Reordering Columns()
  // means changing these numbers, those in the frame's constructor and those in Trier.
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    if (Index.column() == 2 || Index.column() == 3) {
      auto* liste = new QComboBox(Parent);
      if (Index.column() == 2)
        for (const char* t : TypesRelance) liste->addItem(QString::fromUtf8(t));
      else
        for (int i = 1; i <= 9; ++i) liste->addItem(QString::number(i));
      return liste;
    }
    QWidget* editeur = QStyledItemDelegate::createEditor(Parent, Option, Index);
    if (auto* ligne = qobject_cast<QLineEdit*>(editeur); ligne != nullptr && (Index.column() == 5 || Index.column() == 6)) {
      const bool montant = Index.column() == 6;
      // textEdited fires for the user's edits and not for setText, so the correction below does
      // not call this handler again. Typing "12.5a" leaves "12,5" in an amount and "125" in a
      // delay.
      QObject::connect(ligne, &QLineEdit::textEdited, ligne, [ligne, montant](const QString& Texte) {
        QString garde;
        for (QChar c : Texte) {
          if (c.isDigit()) garde += c;
          else if (montant && (c == ',' || c == '.')) garde += ',';
        }
        if (garde == Texte) return;
        // The cursor is read before setText, which moves it to the end, and is capped at the new
        // length because characters may have been dropped.
        const int position = std::min<int>(ligne->cursorPosition(), static_cast<int>(garde.size()));
        ligne->setText(garde);
        ligne->setCursorPosition(position);
      });
    }
    return editeur;
  }
  void setEditorData(QWidget* Editeur, const QModelIndex& Index) const override {
    if (auto* liste = qobject_cast<QComboBox*>(Editeur)) {
      const QString texte = Index.data(Qt::EditRole).toString();
      // The match ignores case. A text missing from the list gives -1, which leaves the box with
      // nothing chosen.
      int i = liste->findText(texte, Qt::MatchFixedString);
      liste->setCurrentIndex(i);
      return;
    }
    QStyledItemDelegate::setEditorData(Editeur, Index);
  }
  void setModelData(QWidget* Editeur, QAbstractItemModel* Modele, const QModelIndex& Index) const override {
    if (auto* liste = qobject_cast<QComboBox*>(Editeur)) {
      // With nothing chosen the cell is left alone, so opening and closing the editor does not
      // erase a value the list lacks.
      if (liste->currentIndex() >= 0) Modele->setData(Index, liste->currentText(), Qt::EditRole);
      return;
    }
    QStyledItemDelegate::setModelData(Editeur, Modele, Index);
  }

protected:
  // The grid's Tab rule of an amount cell, as its own editors have it.
  bool eventFilter(QObject* Objet, QEvent* Event) override {
    // This must come before the base filter, which on Tab commits the editor's text and moves to
    // the next cell.
    if (Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Tab)
      FGrille.AppliquerTabMontant(qobject_cast<QLineEdit*>(Objet));
    return QStyledItemDelegate::eventFilter(Objet, Event);
  }

private:
  TDBGrid& FGrille;
  std::function<bool(int)> FLettreStockee;
};

}  // namespace

// Builds the in-memory reminder table, hooks its events, binds the grid to it, then puts the memo
// and the grid in one splitter. The fields and indexes are defined before Open, and the handlers
// are set on the opened table.
TFrameNoteTiers::TFrameNoteTiers(QWidget* Parent) : TFrameNote(Parent) {
  setObjectName("FrameNoteTiers");
  FRelances.FieldDefs().Add("NT_DATE", ftDate);
  FRelances.FieldDefs().Add("NT_TYPE_IMG", ftString, 50);
  FRelances.FieldDefs().Add("NT_TYPE", ftString, 50);
  FRelances.FieldDefs().Add("NT_NIVEAU", ftInteger);
  FRelances.FieldDefs().Add("NT_DATE_JUSQUAU", ftDate);
  FRelances.FieldDefs().Add("NT_DELAI", ftString, 50);
  FRelances.FieldDefs().Add("NT_MONTANT", ftCurrency);
  // DAA_ID and CPT_CODE have no grid column: the first links a reminder to its document, the
  // second is filled in by AvantPost.
  FRelances.FieldDefs().Add("DAA_ID", ftInteger);
  FRelances.FieldDefs().Add("CPT_CODE", ftString, 13);
  FRelances.AddIndex("DateKey", "NT_DATE", 0);
  FRelances.AddIndex("DateJusquauKey", "NT_DATE_JUSQUAU", 0);
  // Trier forms these names by adding "Desc" to the ascending ones, so the two must stay paired.
  FRelances.AddIndex("DateKeyDesc", "NT_DATE", ixDescending);
  FRelances.AddIndex("DateJusquauKeyDesc", "NT_DATE_JUSQUAU", ixDescending);
  FRelances.Open();
  // The reminder's date is its deadline too until another is typed.
  FRelances.FieldByName("NT_DATE").OnChange = [this](TField& Date) {
    // During loading the copy is off, so a stored deadline is not replaced. Afterwards each change
    // of the date overwrites the deadline, even one typed earlier.
    if (!FChargerKbm) FRelances.FieldByName("NT_DATE_JUSQUAU").SetValue(Date.Value());
  };
  FRelances.BeforePost = [this](TMemTable&) { AvantPost(); };
  FRelances.AfterPost = [this](TMemTable&) {
    // Rows posted by the user mark the reminders as changed, and Valider writes them only when
    // that mark is set. Loaded rows must not set it.
    if (!FChargerKbm) FModifNotesTiers = true;
  };
  FSource.SetDataSet(&FRelances);
  GrilleRelances = new TDBGrid(this);
  GrilleRelances->setObjectName("GrilleRelances");
  // The ">" in the first title is the sort mark that Trier reads: the first click on that column
  // therefore turns to descending.
  GrilleRelances->Columns() = {{"NT_DATE", "Date de relance>"}, {"NT_TYPE_IMG", ""}, {"NT_TYPE", "Relance"},
                               {"NT_NIVEAU", "Niveau de relance"}, {"NT_DATE_JUSQUAU", "Relance jusqu'au"},
                               {"NT_DELAI", "Délai avant relance (jours)"}, {"NT_MONTANT", "Montant de la relance"}};
  GrilleRelances->SetDataSource(&FSource);
  GrilleRelances->SetOptions(dgTitles | dgEditing | dgMultiSelect);
  GrilleRelances->SetGestionIconeTrieAuto(true);
  auto* delegue = new TDelegueRelances(*GrilleRelances, [this](int Ligne) { return LettreStockee(Ligne); });
  // Setting a column delegate does not transfer ownership, so one instance can serve the four
  // columns. The other columns keep the grid's own editors.
  for (int c : {2, 3, 5, 6}) GrilleRelances->setItemDelegateForColumn(c, delegue);
  connect(GrilleRelances->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { Trier(c); });
  PopupMenuRelances = new QMenu(this);
  MenuAjouterLigne = PopupMenuRelances->addAction("Ajouter une ligne", this, [this] { AjouterLigne(); });
  MenuAjouterLigne->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Insert));
  MenuModifierLigne = PopupMenuRelances->addAction("Modifier une ligne", this, [this] {
    GrilleRelances->edit(GrilleRelances->currentIndex());
  });
  MenuSupprimerLigne = PopupMenuRelances->addAction("Supprimer une ligne", this, [this] { SupprimerLignes(); });
  MenuSupprimerLigne->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
  MenuAfficherDocument = PopupMenuRelances->addAction("Afficher le document de la relance", this, [this] {
    if (!FRelances.IsEmpty()) OuvrirDocumentGED(FRelances.FieldByName("DAA_ID").AsInteger());
  });
  // The actions are also added to the grid because their shortcuts work only while the grid or one
  // of its children has the focus.
  for (QAction* a : {MenuAjouterLigne, MenuSupprimerLigne}) {
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    GrilleRelances->addAction(a);
  }
  GrilleRelances->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(GrilleRelances, &QWidget::customContextMenuRequested, this, [this](const QPoint& P) {
    // The texts and states depend on the selection and the current row, so they are worked out at
    // each opening.
    PreparerMenu();
    PopupMenuRelances->popup(GrilleRelances->viewport()->mapToGlobal(P));
  });
  auto* separateur = new QSplitter(Qt::Vertical, this);
  separateur->setObjectName("SplitterRelances");
  // The memo leaves the layout that the base frame put it in before the splitter becomes its new
  // parent.
  layout()->removeWidget(Memo);
  separateur->addWidget(Memo);
  separateur->addWidget(GrilleRelances);
  layout()->addWidget(separateur);
}

// FSource and FRelances are members and are destroyed before the base class deletes the child
// grid, so the grid must let go of them here.
TFrameNoteTiers::~TFrameNoteTiers() { GrilleRelances->SetDataSource(nullptr); }

// Loads the note and, except for an account of category 'F', its reminders. FNote and FTexteEntree
// are kept as the starting state that Valider later hands to EcrireNoteTiers.
void TFrameNoteTiers::ConnecterNote() {
  TFrameNote::ConnecterNote();
  if (Connecte()) {
    FNote = LireNoteTiers(CptCode(), Exercice());
    Memo->setEnabled(true);
    Memo->setPlainText(QString::fromStdString(FNote.Texte));
    FChargerKbm = true;
    // Emptied before the category test, so an 'F' account does not keep the reminders of the
    // account shown before it.
    FRelances.EmptyTable();
    const bool fournisseur = CategorieCompte(CptCode()) == 'F';
    GrilleRelances->setVisible(!fournisseur);
    if (!fournisseur) {
      try {
        for (const TRelanceTiers& r : LireRelancesTiers(CptCode())) {
          FRelances.Append();
          // A zero date leaves the field null, so the cell stays blank. An empty amount is treated
          // the same way below.
          if (r.Date != 0) FRelances.FieldByName("NT_DATE").SetAsDateTime(r.Date);
          FRelances.FieldByName("NT_TYPE").SetAsString(r.Type);
          FRelances.FieldByName("NT_NIVEAU").SetAsInteger(r.Niveau);
          if (r.Jusquau != 0) FRelances.FieldByName("NT_DATE_JUSQUAU").SetAsDateTime(r.Jusquau);
          FRelances.FieldByName("NT_DELAI").SetAsString(r.Delai);
          if (!r.MontantVide) FRelances.FieldByName("NT_MONTANT").SetAsCurrency(r.Montant);
          FRelances.FieldByName("DAA_ID").SetAsInteger(r.DaaId);
          // Post runs AvantPost, which fills in the derived fields but refuses nothing during
          // loading, so a stored row that breaks the rules still appears.
          FRelances.Post();
        }
      } catch (...) {
        // If the flag stayed set after a failed read, later typing would pass unchecked and would
        // not be marked as changed.
        FChargerKbm = false;
        throw;
      }
    }
    FChargerKbm = false;
    FModifNotesTiers = false;
  } else {
    Memo->clear();
  }
  // Taken from the memo and not from FNote.Texte because the editor normalises line ends ("\r\n"
  // comes back as "\n"). Valider reads the memo the same way, so the two texts are comparable.
  FTexteEntree = Memo->toPlainText().toStdString();
}

void TFrameNoteTiers::DeconnecterNote() {
  TFrameNote::DeconnecterNote();
  Memo->setEnabled(false);
}

// Completes the row before each post, then checks it. The order matters: the derived fields are
// set even for loaded rows, for which the check has no effect.
void TFrameNoteTiers::AvantPost() {
  FRelances.FieldByName("CPT_CODE").SetAsString(CptCode());
  FRelances.FieldByName("NT_TYPE_IMG").SetAsString(LettreTypeRelance(FRelances.FieldByName("NT_TYPE").AsString()));
  // Covers a deadline that was cleared, or a loaded row stored without one.
  if (FRelances.FieldByName("NT_DATE_JUSQUAU").IsNull() && !FRelances.FieldByName("NT_DATE").IsNull())
    FRelances.FieldByName("NT_DATE_JUSQUAU").SetAsDateTime(FRelances.FieldByName("NT_DATE").AsDateTime());
  TRelanceTiers r;
  r.Date = FRelances.FieldByName("NT_DATE").IsNull() ? 0 : FRelances.FieldByName("NT_DATE").AsDateTime();
  r.Type = FRelances.FieldByName("NT_TYPE").AsString();
  r.Niveau = FRelances.FieldByName("NT_NIVEAU").IsNull() ? 0 : FRelances.FieldByName("NT_NIVEAU").AsInteger();
  r.Delai = FRelances.FieldByName("NT_DELAI").AsString();
  r.MontantVide = FRelances.FieldByName("NT_MONTANT").IsNull();
  int colonne = -1;
  const std::string refus = RefusRelance(r, colonne);
  // The check receives r and may rewrite the delay, so its version goes back into the field
  // whether or not the row is refused.
  FRelances.FieldByName("NT_DELAI").SetAsString(r.Delai);
  if (refus.empty() || FChargerKbm) return;
  KelMessageDlg::Afficher(refus, mtInformation, mbOKSeul);
  if (colonne >= 0) GrilleRelances->setCurrentIndex(GrilleRelances->Modele()->index(GrilleRelances->currentIndex().row(), colonne));
  // The exception stops the post, so the row stays unposted with the cursor on the column at
  // fault. From Valider it also leaves before anything is written.
  throw EAbort("");
}

// Called while painting, for rows other than the current one, hence the read through LireLigne.
// The answer is false unless the open dossier is the firm's own, the kind is the one at index 2
// and a document is linked.
bool TFrameNoteTiers::LettreStockee(int Ligne) {
  if (!DossierOuvert() || CodeDossierCabinet() != CodeDossierEnCours()) return false;
  bool lettre = false;
  FRelances.LireLigne(Ligne, [&] {
    lettre = IndexTypeRelance(FRelances.FieldByName("NT_TYPE").AsString()) == 2 && FRelances.FieldByName("DAA_ID").AsInteger() != 0;
  });
  return lettre;
}

void TFrameNoteTiers::PreparerMenu() {
  const size_t choisies = GrilleRelances->SelectedRows().size();
  MenuSupprimerLigne->setText(choisies >= 2 ? "Supprimer les lignes" : "Supprimer une ligne");
  const bool cabinet = DossierOuvert() && CodeDossierCabinet() == CodeDossierEnCours();
  // The document entry is hidden outside the firm's own dossier; within it, it is greyed when the
  // current reminder has no document to show.
  MenuAfficherDocument->setVisible(cabinet);
  MenuAfficherDocument->setEnabled(!FRelances.IsEmpty() && IndexTypeRelance(FRelances.FieldByName("NT_TYPE").AsString()) == 2 &&
                                   FRelances.FieldByName("DAA_ID").AsInteger() > 0);
}

void TFrameNoteTiers::AjouterLigne() {
  if (!Connecte()) return;
  // The new row is only pending: it is checked and marked as a change when it is posted.
  FRelances.Append();
  GrilleRelances->setFocus();
}

void TFrameNoteTiers::SupprimerLignes() {
  const std::vector<TBookmark> choisies = GrilleRelances->SelectedRows();
  if (choisies.empty()) {
    // With no row selected, only a row being added can be removed, and cancelling it is enough
    // since it was never posted.
    if (FRelances.State() == dsInsert &&
        KelMessageDlg::Afficher("Êtes-vous sûr de vouloir supprimer cette ligne ?", mtConfirmation, mbOKCancel) == mrOk)
      FRelances.Cancel();
    return;
  }
  const char* question = choisies.size() > 1 ? "Êtes-vous sûr de vouloir supprimer ces lignes ?"
                                             : "Êtes-vous sûr de vouloir supprimer cette ligne ?";
  if (KelMessageDlg::Afficher(question, mtConfirmation, mbOKCancel) != mrOk) return;
  // A pending edit is dropped first, so the moves below do not start from an unposted row.
  if (FRelances.State() == dsEdit || FRelances.State() == dsInsert) FRelances.Cancel();
  for (const TBookmark& b : choisies) {
    // The cancel above may have removed a selected row that was still being added, which makes its
    // bookmark invalid.
    if (!FRelances.BookmarkValid(b)) continue;
    FRelances.GotoBookmark(b);
    FRelances.Delete();
  }
  // Deleting does not go through AfterPost, so the change is marked by hand.
  FModifNotesTiers = true;
  GrilleRelances->clearSelection();
}

void TFrameNoteTiers::Trier(int Colonne) {
  if (FRelances.State() == dsEdit || FRelances.State() == dsInsert) return;
  // Only the two date columns, 0 and 4, have indexes to sort by.
  if (Colonne != 0 && Colonne != 4) return;
  std::vector<TColumn>& colonnes = GrilleRelances->Columns();
  TColumn& c = colonnes[static_cast<size_t>(Colonne)];
  // The clicked title's mark turns over ("<" descending, ">" ascending); a title without one gets " >".
  std::string titre = c.Titre;
  bool versDescendant = false;
  if (const size_t p = titre.find('<'); p != std::string::npos) {
    titre[p] = '>';
  } else if (const size_t q = titre.find('>'); q != std::string::npos) {
    // "Date de relance>" becomes "Date de relance<" and sorts by DateKeyDesc; the next click gives
    // ">" and DateKey again.
    titre[q] = '<';
    versDescendant = true;
  } else {
    titre += " >";
  }
  for (TColumn& autre : colonnes) {
    // The marks with a leading space go first, otherwise removing ">" alone would leave the space
    // at the end of the title.
    autre.Titre = StringReplace(StringReplace(autre.Titre, " >", "", rfReplaceAll), " <", "", rfReplaceAll);
    autre.Titre = StringReplace(StringReplace(autre.Titre, ">", "", rfReplaceAll), "<", "", rfReplaceAll);
    autre.TitreGras = false;
  }
  const std::string index = Colonne == 0 ? "DateKey" : "DateJusquauKey";
  FRelances.SetIndexName(versDescendant ? index + "Desc" : index);
  // Set after the loop because the loop strips the clicked column's title too; titre is a copy
  // made before it.
  c.Titre = titre;
  c.TitreGras = true;
  GrilleRelances->AppliquerColonnes();
}

// Saves the note, then the reminders if they changed. The result tells only whether the note was
// written: it stays false when reminders alone were saved.
bool TFrameNoteTiers::Valider() {
  bool ecrite = false;
  if (!Connecte()) return false;
  // A row still being edited is posted first, so that it is checked and counted among the changes.
  if (FRelances.State() == dsEdit || FRelances.State() == dsInsert) FRelances.Post();
  const std::string memo = Memo->toPlainText().toStdString();
  if (EcrireNoteTiers(CptCode(), Exercice(), FNote, FTexteEntree, memo)) {
    ecrite = true;
    FTexteEntree = memo;
    // Read again after writing, so that the next save starts from the stored note and the text
    // just saved.
    FNote = LireNoteTiers(CptCode(), Exercice());
  }
  if (FModifNotesTiers) {
    std::vector<TRelanceTiers> relances;
    const TBookmark position = FRelances.GetBookmark();
    // The grid does not follow the pass over the rows, and the bookmark brings the user back to
    // the row they were on.
    FRelances.DisableControls();
    for (FRelances.First(); !FRelances.Eof(); FRelances.Next()) {
      TRelanceTiers r;
      r.Date = FRelances.FieldByName("NT_DATE").IsNull() ? 0 : FRelances.FieldByName("NT_DATE").AsDateTime();
      r.Type = FRelances.FieldByName("NT_TYPE").AsString();
      r.Niveau = FRelances.FieldByName("NT_NIVEAU").AsInteger();
      r.Jusquau = FRelances.FieldByName("NT_DATE_JUSQUAU").IsNull() ? 0 : FRelances.FieldByName("NT_DATE_JUSQUAU").AsDateTime();
      r.Delai = FRelances.FieldByName("NT_DELAI").AsString();
      r.Montant = FRelances.FieldByName("NT_MONTANT").AsCurrency();
      r.DaaId = FRelances.FieldByName("DAA_ID").AsInteger();
      relances.push_back(std::move(r));
    }
    if (FRelances.BookmarkValid(position)) FRelances.GotoBookmark(position);
    FRelances.EnableControls();
    // The full list is handed over, so a deleted reminder is simply absent from it. The mark is
    // cleared only after the write, so a failure leaves the changes to be saved next time.
    EcrireRelancesTiers(CptCode(), relances);
    FModifNotesTiers = false;
  }
  return ecrite;
}

}  // namespace kel
