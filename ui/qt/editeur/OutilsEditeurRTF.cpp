// Bookmarks, comment codes and tables of the rich-text editor (see OutilsEditeurRTF.h).
#include "ui/qt/editeur/OutilsEditeurRTF.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextTable>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

#include "data/U_KELQuery.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "ui/EditeurRTF.h"
#include "ui/qt/ElementsDialogue.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/editeur/DocumentRTFQt.h"

namespace kel {

namespace {

// Each fragment of the document whose character format Changer alters (it returns true) is given that format, in
// one edit block.
template <class F>
void ReformaterFragments(QTextDocument& Document, F&& Changer) {
  // The edit block groups the changes into a single undo step, however many runs are altered.
  QTextCursor c(&Document);
  c.beginEditBlock();
  for (QTextBlock b = Document.begin(); b.isValid(); b = b.next())
    for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment fr = it.fragment();
      QTextCharFormat f = fr.charFormat();
      if (!Changer(f)) continue;
      c.setPosition(fr.position());
      c.setPosition(fr.position() + fr.length(), QTextCursor::KeepAnchor);
      // setCharFormat replaces the run's whole format. A merge would add and overwrite properties
      // but could not remove one, and SupprimerSignet relies on a cleared property being gone.
      c.setCharFormat(f);
    }
  c.endEditBlock();
}

}  // namespace

// ---- Bookmarks ----

void InsererSignet(QTextEdit& RichText, const std::string& Nom, bool Visible) {
  // An empty name or a name the document already holds leaves the document and the cursor as they
  // are, so a name is not inserted twice through here.
  int debut = 0, fin = 0;
  if (Nom.empty() || PositionSignet(*RichText.document(), Nom, debut, fin)) return;
  QTextCursor c = RichText.textCursor();
  // insertText would replace selected text. Clearing the selection first keeps that text and
  // inserts the bookmark at the cursor's position.
  c.clearSelection();
  QTextCharFormat f = c.charFormat();
  // The format at the cursor may belong to a hidden run or to a field. The bookmark starts out
  // visible and outside the field, and so does the text typed after it, since suite is copied from
  // this format.
  DefinirCache(f, false);
  f.clearProperty(ProprieteChamp);
  f.setProperty(ProprieteSignet, VersQt(Nom));
  c.insertText(VersQt(ContenuSignet(Nom)), f);
  // What is typed after the bookmark is no part of it.
  QTextCharFormat suite = f;
  suite.clearProperty(ProprieteSignet);
  c.setCharFormat(suite);
  RichText.setTextCursor(c);
  // This brings all bookmarks of the document, the new one included, to the wanted state. The
  // typing format set just before keeps its visible state even when the bookmarks are hidden.
  AfficherSignets(&RichText, Visible);
}

std::string NomSignetSelection(QTextEdit& RichText) {
  QTextCursor c = RichText.textCursor();
  if (!c.hasSelection()) return {};
  QString texte = c.selectedText();
  // Qt gives the paragraph breaks of a selection as U+2029. They become spaces, so a selection
  // running over two paragraphs still reads as one line.
  texte.replace(QChar(0x2029), QChar(' '));
  // The argument is a std::string, so this calls the overload that works on plain text and not
  // this function again.
  const std::string nom = NomSignetSelection(DepuisQt(texte));
  if (nom.empty()) return {};
  // The start is read before the selection is cleared, because clearSelection leaves the cursor at
  // its moving end, which may be the far one. The bookmark then goes in front of the selected
  // text. When the selection yields no name, it stays selected.
  const int debut = c.selectionStart();
  c.clearSelection();
  c.setPosition(debut);
  RichText.setTextCursor(c);
  RichText.viewport()->update();
  return nom;
}

// A selection that yields a name makes the bookmark at once, without a dialog. Otherwise the
// bookmark manager opens on the document.
void CreerSignet(QTextEdit& RichText, bool Visible) {
  const std::string nom = NomSignetSelection(RichText);
  if (!nom.empty()) {
    InsererSignet(RichText, nom, Visible);
    return;
  }
  TFormRTFGestionSignet& g = FormRTFGestionSignet();
  // The manager holds no document between two runs, so the toggle this may set off reaches
  // AfficherSignets with a null pointer and does nothing. AfficherFeuille then applies the box's
  // state to the document.
  g.SetSignetVisible(Visible);
  g.AfficherFeuille(RichText);
}

void AfficherSignets(QTextEdit* RichText, bool Visible) {
  if (!RichText) return;
  ReformaterFragments(*RichText->document(), [Visible](QTextCharFormat& f) {
    // Runs outside a bookmark, and bookmarks already in the wanted state, are skipped. With
    // Visible true, a run that is not hidden gives false == false and is left alone.
    if (!f.hasProperty(ProprieteSignet) || f.boolProperty(ProprieteCache) == !Visible) return false;
    DefinirCache(f, !Visible);
    return true;
  });
  RichText->viewport()->update();
}

void SupprimerSignet(QTextEdit& RichText, const std::string& Nom) {
  const QString nom = VersQt(Nom);
  ReformaterFragments(*RichText.document(), [&nom](QTextCharFormat& f) {
    // A run without the property reads as an empty string, so it does not match a real name. The
    // run's hidden state is not touched: it stays as it was when the name was removed.
    if (f.stringProperty(ProprieteSignet) != nom) return false;
    f.clearProperty(ProprieteSignet);
    return true;
  });
}

void AllerAuSignet(QTextEdit& RichText, const std::string& Nom) {
  int debut = 0, fin = 0;
  // An unknown name leaves the cursor and the scroll position where they were.
  if (!PositionSignet(*RichText.document(), Nom, debut, fin)) return;
  QTextCursor c = RichText.textCursor();
  c.setPosition(debut);
  RichText.setTextCursor(c);
  RichText.ensureCursorVisible();
}

// ---- Comment codes ----

void RemplacerCodesCommentaire(QTextEdit& RichText, const TCodeCommentaireRTFEvnt& Gestionnaire) {
  if (Gestionnaire) {
    // A code runs from "[" to the first "]" after it, so "[A[B]" is one code, "A[B". The search
    // goes paragraph by paragraph, so brackets split over two paragraphs do not match.
    static const QRegularExpression motif(QStringLiteral("\\[[^\\]]*\\]"));
    QTextDocument* d = RichText.document();
    QTextCursor c(d);
    for (;;) {
      const QTextCursor trouve = d->find(motif, c);
      if (trouve.isNull()) break;
      const QString texte = trouve.selectedText();
      // The brackets are cut off: "[ABC]" has 5 characters, and mid(1, 3) gives "ABC". "[]" calls
      // the handler with an empty code.
      const std::string code = DepuisQt(texte.mid(1, texte.size() - 2));
      QTextCursor place(trouve);
      // The control's own cursor is put on the code before the handler runs, so the handler can
      // look at the surrounding text through the control it receives.
      RichText.setTextCursor(place);
      const int ligne = place.blockNumber() + 1;
      const std::string valeur = NettoyerRemplacementCode(Gestionnaire(RichText, ligne, code));
      QTextCursor remplacement(trouve);
      QTextCursor debutCode(d);
      // charFormat() describes the character before the cursor. One position past the start is
      // therefore the format of "[" itself; at the start it would be that of the text in front of
      // the code.
      debutCode.setPosition(trouve.selectionStart() + 1);
      remplacement.insertText(VersQt(valeur), debutCode.charFormat());
      // The search resumes after the inserted text. A replacement that itself contains brackets is
      // not read again, which also keeps the loop from running on forever.
      c = remplacement;
    }
  }
  RichText.viewport()->update();
}

// ---- Tables ----

void FractionnerTableau(QTextEdit& RichText) {
  QTextCursor c = RichText.textCursor();
  QTextTable* table = c.currentTable();
  if (!table) return;
  const int ligne = table->cellAt(c).row();
  // The table splits above the cursor's row, or after its first row when the cursor is on it.
  const int coupure = ligne > 0 ? ligne : 1;
  // This happens with a one-row table: the cursor is on row 0, the cut is 1 and there is nothing
  // below it. The table stays whole and the cursor moves to the paragraph after it.
  if (coupure >= table->rows()) {
    QTextCursor apres = table->lastCursorPosition();
    apres.movePosition(QTextCursor::NextBlock);
    RichText.setTextCursor(apres);
    return;
  }
  // Qt cannot cut a table: the rows from the cut on move into a new table after an empty paragraph.
  const int lignesBas = table->rows() - coupure;
  const QTextTableFormat tf = table->format();
  QTextCursor apres = table->lastCursorPosition();
  apres.movePosition(QTextCursor::NextBlock);
  QTextTable* nouvelle = apres.insertTable(lignesBas, table->columns(), tf);
  for (int r = 0; r < lignesBas; ++r)
    for (int k = 0; k < table->columns(); ++k) {
      const QTextTableCell source = table->cellAt(coupure + r, k);
      // For a position covered by a merged cell, cellAt returns the merged cell with its own row
      // and column. Skipping those positions copies its content once instead of once for each
      // position covered.
      if (source.row() != coupure + r || source.column() != k) continue;
      QTextCursor s(RichText.document());
      // The selection goes from the first to the last position inside the cell, so the fragment
      // carries the cell's formatted content without the cell itself.
      s.setPosition(source.firstCursorPosition().position());
      s.setPosition(source.lastCursorPosition().position(), QTextCursor::KeepAnchor);
      QTextTableCell cible = nouvelle->cellAt(r, k);
      cible.setFormat(source.format());
      cible.firstCursorPosition().insertFragment(QTextDocumentFragment(s));
    }
  // The rows go after they have been copied. The cut is at least 1, so the old table keeps a row;
  // removing all rows would delete it and leave no last position for the next step.
  table->removeRows(coupure, lignesBas);
  QTextCursor fin2 = table->lastCursorPosition();
  fin2.movePosition(QTextCursor::NextBlock);
  // The cursor ends in the paragraph between the two tables, where InsererParagrapheApresTableau
  // and InsererRequeteTableau go on inserting.
  RichText.setTextCursor(fin2);
}

void InsererParagrapheApresTableau(QTextEdit& RichText) {
  QTextCursor c = RichText.textCursor();
  if (c.currentTable()) {
    FractionnerTableau(RichText);
    c = RichText.textCursor();
    // The two new blocks make three paragraphs from the one the split left the cursor in. One
    // character back lands in the middle one, which keeps a paragraph between the cursor and the
    // table above.
    c.insertBlock();
    c.insertBlock();
    c.movePosition(QTextCursor::PreviousCharacter);
  } else {
    // Going to the end first keeps insertBlock from cutting the current paragraph in two.
    c.movePosition(QTextCursor::EndOfBlock);
    c.insertBlock();
  }
  RichText.setTextCursor(c);
}

void InsererRequeteTableau(QTextEdit& RichText, TKELQuery& Requete, bool NouveauParagraphe) {
  std::vector<TField*> champs;
  for (const auto& f : Requete.Fields())
    if (f->Visible()) champs.push_back(f.get());
  // With no visible field, neither the document nor the query's position changes.
  if (champs.empty()) return;
  Requete.First();
  // Inside a table the split comes first, so the new table is not nested in a cell.
  // NouveauParagraphe counts only outside a table.
  if (RichText.textCursor().currentTable()) FractionnerTableau(RichText);
  else if (NouveauParagraphe) InsererParagrapheApresTableau(RichText);
  QTextCursor c = RichText.textCursor();
  // The format is taken before the table goes in, so the header and the cells are written in the
  // format at the insertion point.
  const QTextCharFormat format = c.charFormat();
  // Widths in 255ths of the text width.
  const std::vector<int32_t> parts = LargeursColonnesRequete(static_cast<int32_t>(champs.size()));
  QList<QTextLength> largeurs;
  // A part of 51 gives 51 * 100 / 255 = 20 percent of the width.
  for (int32_t p : parts) largeurs.append(QTextLength(QTextLength::PercentageLength, p * 100.0 / 255.0));
  QTextTableFormat tf;
  tf.setBorder(1);
  tf.setBorderCollapse(true);
  tf.setCellPadding(2);
  tf.setCellSpacing(0);
  tf.setColumnWidthConstraints(largeurs);
  // The records are read in full before the table is created, because insertTable needs the row
  // count. The query is left at its end.
  std::vector<std::vector<std::pair<std::string, bool>>> lignes;  // text, right-aligned
  while (!Requete.Eof()) {
    std::vector<std::pair<std::string, bool>> l;
    for (TField* f : champs) {
      // The field type decides, not the value: integer fields are not among these types, so they
      // are written as plain text and left-aligned.
      const bool montant = f->DataType() == TFieldType::ftFloat || f->DataType() == TFieldType::ftCurrency ||
                           f->DataType() == TFieldType::ftBCD;
      l.emplace_back(montant ? KELFormater::Nombre(f->AsFloat(), ktcMonnetaireSansZero) : f->AsString(), montant);
    }
    lignes.push_back(std::move(l));
    Requete.Next();
  }
  // The extra row is the header, so a query without records still gives a table of one row.
  QTextTable* table = c.insertTable(static_cast<int>(lignes.size()) + 1, static_cast<int>(champs.size()), tf);
  auto remplir = [&](int r, int k, const std::string& texte, Qt::Alignment a) {
    QTextCursor cc = table->cellAt(r, k).firstCursorPosition();
    // Alignment belongs to the paragraph and not to the characters, so it is set on the cell's
    // block before the text goes in.
    QTextBlockFormat bf = cc.blockFormat();
    bf.setAlignment(a);
    cc.setBlockFormat(bf);
    cc.insertText(VersQt(texte), format);
  };
  for (size_t k = 0; k < champs.size(); ++k)
    remplir(0, static_cast<int>(k), champs[k]->DisplayLabel(), Qt::AlignHCenter);
  for (size_t r = 0; r < lignes.size(); ++r)
    for (size_t k = 0; k < champs.size(); ++k)
      remplir(static_cast<int>(r) + 1, static_cast<int>(k), lignes[r][k].first,
              lignes[r][k].second ? Qt::AlignRight : Qt::AlignLeft);
  QTextCursor apres = table->lastCursorPosition();
  apres.movePosition(QTextCursor::NextBlock);
  RichText.setTextCursor(apres);
}

// ---- "Ajout d'un signet" ----

namespace {
// Enter and Escape are the dialog's (its OK and its Cancel), not characters of the edit.
bool ToucheDeDialogue(const QKeyEvent& Touche) {
  return Touche.key() == Qt::Key_Return || Touche.key() == Qt::Key_Enter || Touche.key() == Qt::Key_Escape;
}
}  // namespace

TFormRTFAjoutSignet::TFormRTFAjoutSignet(QWidget* Parent) : QDialog(Parent) {
  setObjectName("FormRTFAjoutSignet");
  setWindowTitle(QStringLiteral("Ajout d'un signet"));
  auto* l = new QVBoxLayout(this);
  l->addWidget(new QLabel(QStringLiteral("Nom du signet :"), this));
  EditValeur = new QLineEdit(this);
  EditValeur->setObjectName("EditValeur");
  EditValeur->setMaxLength(LongueurMaxSignet);
  // The filter sends the keys of the edit through eventFilter below, which decides what may be
  // typed in a name.
  EditValeur->installEventFilter(this);
  l->addWidget(EditValeur);
  QPushButton* annuler = nullptr;
  l->addLayout(LigneOkAnnuler(this, BoutonOK, annuler, "A&nnuler"));
  connect(BoutonOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(annuler, &QPushButton::clicked, this, &QDialog::reject);
  // Blanks alone enable OK, but Signet() trims them to an empty name, which InsererSignet ignores.
  connect(EditValeur, &QLineEdit::textChanged, this, [this] { BoutonOK->setEnabled(!EditValeur->text().isEmpty()); });
  EditValeur->clear();
}

std::string TFormRTFAjoutSignet::Signet() const { return DepuisQt(EditValeur->text().trimmed()); }

void TFormRTFAjoutSignet::SetSignet(const std::string& Valeur) {
  // The edit's maximum length applies to setText too, so a longer proposed name is cut.
  EditValeur->setText(VersQt(KELChaine::ConvertirEnMajuscule(Valeur)).trimmed());
}

bool TFormRTFAjoutSignet::AfficherFeuille() { return exec() == QDialog::Accepted; }

void TFormRTFAjoutSignet::showEvent(QShowEvent* Evenement) {
  QDialog::showEvent(Evenement);
  EditValeur->setFocus();
  // textChanged fires on a change of text only. The button's state is set here as well, so a
  // dialog opened on an unchanged empty edit has OK disabled.
  BoutonOK->setEnabled(!EditValeur->text().isEmpty());
}

bool TFormRTFAjoutSignet::eventFilter(QObject* Objet, QEvent* Evenement) {
  if (Objet == EditValeur && Evenement->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(Evenement);
    if (k->key() == Qt::Key_Backspace || k->text().isEmpty() || k->matches(QKeySequence::Paste) || ToucheDeDialogue(*k))
      return false;
    const QString t = k->text();
    // The filter may hand back another character than the one typed, or 0 to refuse it. A key that
    // gives more than one character is passed as 0.
    const char32_t r = FiltrerToucheSignet(t.size() == 1 ? t[0].unicode() : 0);
    if (r && r != 8) EditValeur->insert(QString(QChar(static_cast<char16_t>(r))));
    // The key is consumed in either case: an accepted character has just been inserted by hand and
    // would otherwise appear twice.
    return true;
  }
  return QDialog::eventFilter(Objet, Evenement);
}

// ---- "Gestion des signets" ----

TFormRTFGestionSignet::TFormRTFGestionSignet(QWidget* Parent) : QDialog(Parent) {
  setObjectName("FormRTFGestionSignet");
  setWindowTitle(QStringLiteral("Gestion des signets"));
  auto* l = new QHBoxLayout(this);
  auto* gauche = new QVBoxLayout;
  gauche->addWidget(new QLabel(QStringLiteral("Liste des signets"), this));
  ListBoxSignet = new QListWidget(this);
  ListBoxSignet->setObjectName("ListBoxSignet");
  ListBoxSignet->installEventFilter(this);
  gauche->addWidget(ListBoxSignet);
  CheckBoxAfficher = new QCheckBox(QStringLiteral("Afficher les signets"), this);
  // The box is checked before its signal is connected, so building the dialog calls no handler.
  CheckBoxAfficher->setChecked(true);
  gauche->addWidget(CheckBoxAfficher);
  l->addLayout(gauche);
  auto* droite = new QVBoxLayout;
  BoutonAjouter = new QPushButton(QStringLiteral("&Ajouter"), this);
  BoutonSupprimer = new QPushButton(QStringLiteral("&Supprimer"), this);
  BoutonAller = new QPushButton(QStringLiteral("A&ller au signet"), this);
  BoutonFermer = new QPushButton(QStringLiteral("&Fermer"), this);
  for (QPushButton* b : {BoutonAjouter, BoutonSupprimer, BoutonAller}) droite->addWidget(b);
  droite->addStretch();
  droite->addWidget(BoutonFermer);
  l->addLayout(droite);
  connect(BoutonAjouter, &QPushButton::clicked, this, &TFormRTFGestionSignet::Ajouter);
  connect(BoutonSupprimer, &QPushButton::clicked, this, &TFormRTFGestionSignet::Supprimer);
  // accept() makes AfficherFeuille return true, whereas "Fermer" rejects. A click on a name in the
  // list moves the cursor too but leaves the dialog open.
  connect(BoutonAller, &QPushButton::clicked, this, [this] {
    AllerAuSignetSelectionne();
    accept();
  });
  connect(BoutonFermer, &QPushButton::clicked, this, &QDialog::reject);
  connect(ListBoxSignet, &QListWidget::itemClicked, this, [this] { AllerAuSignetSelectionne(); });
  connect(CheckBoxAfficher, &QCheckBox::toggled, this, [this](bool v) { AfficherSignets(FRichText, v); });
}

// Clearing the list drops its current row, so callers choose a row again after this.
void TFormRTFGestionSignet::Remplir() {
  ListBoxSignet->clear();
  if (FRichText)
    for (const std::string& n : SignetsDocument(*FRichText->document())) ListBoxSignet->addItem(VersQt(n));
  BoutonSupprimer->setEnabled(ListBoxSignet->count() > 0);
  BoutonAller->setEnabled(BoutonSupprimer->isEnabled());
}

bool TFormRTFGestionSignet::AfficherFeuille(QTextEdit& RichText) {
  FRichText = &RichText;
  Remplir();
  // Applied explicitly because the box signals only when its state changes, and this document's
  // bookmarks may differ from a box left as it was.
  AfficherSignets(FRichText, CheckBoxAfficher->isChecked());
  if (ListBoxSignet->count() > 0) ListBoxSignet->setCurrentRow(0);
  const bool ok = exec() == QDialog::Accepted;
  // The pointer lasts for the run alone. Once it is null, the handlers and the box do nothing, so
  // the kept dialog does not hold on to a control that may be destroyed.
  FRichText = nullptr;
  return ok;
}

void TFormRTFGestionSignet::AllerAuSignetSelectionne() {
  if (!FRichText || !ListBoxSignet->currentItem()) return;
  AllerAuSignet(*FRichText, DepuisQt(ListBoxSignet->currentItem()->text()));
}

void TFormRTFGestionSignet::Ajouter() {
  if (!FRichText) return;
  TFormRTFAjoutSignet& a = FormRTFAjoutSignet();
  // Reading the name also collapses the selection to its start, so the cursor has moved even if
  // the name dialog is then cancelled.
  a.SetSignet(NomSignetSelection(*FRichText));
  if (a.AfficherFeuille()) InsererSignet(*FRichText, a.Signet(), CheckBoxAfficher->isChecked());
  Remplir();
  if (ListBoxSignet->count() > 0) ListBoxSignet->setCurrentRow(ListBoxSignet->count() - 1);
}

void TFormRTFGestionSignet::Supprimer() {
  if (!FRichText || !ListBoxSignet->currentItem()) return;
  // The row and the name are read now because Remplir empties the list.
  const int ligne = ListBoxSignet->currentRow();
  const std::string nom = DepuisQt(ListBoxSignet->currentItem()->text());
  if (AfficherMessage("Etes-vous sûr de vouloir supprimer le signet \"" + nom + "\" ?", mtConfirmation, mbYesNo) != mrYes)
    return;
  const bool visible = CheckBoxAfficher->isChecked();
  // The bookmarks are hidden while the run still carries its name. Once the name is gone,
  // AfficherSignets no longer recognises the run, so restoring the box below shows the remaining
  // bookmarks and not this one.
  CheckBoxAfficher->setChecked(false);
  AllerAuSignet(*FRichText, nom);
  SupprimerSignet(*FRichText, nom);
  Remplir();
  // The next name takes the deleted one's place, or the last name if there is none: with 3 names
  // and row 2 deleted, min(2, 1) selects row 1.
  if (ListBoxSignet->count() > 0) ListBoxSignet->setCurrentRow(std::min(ligne, ListBoxSignet->count() - 1));
  CheckBoxAfficher->setChecked(visible);
}

bool TFormRTFGestionSignet::eventFilter(QObject* Objet, QEvent* Evenement) {
  if (Objet == ListBoxSignet && Evenement->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(Evenement)->key() == Qt::Key_Space) {
    // Space acts as the button, so it moves to the bookmark and closes the dialog. click() does
    // nothing while the button is disabled, as with an empty list.
    BoutonAller->click();
    return true;
  }
  return QDialog::eventFilter(Objet, Evenement);
}

// ---- Value dialog ----

TFormRTFSelectionValeur::TFormRTFSelectionValeur(QWidget* Parent) : QDialog(Parent) {
  setObjectName("FormRTFSelectionValeur");
  setWindowTitle(QStringLiteral("Largeur de colonne"));
  auto* l = new QVBoxLayout(this);
  StaticTextLibelle = new QLabel(QStringLiteral("Largeur de colonne :"), this);
  l->addWidget(StaticTextLibelle);
  EditValeur = new QLineEdit(this);
  EditValeur->setObjectName("EditValeur");
  EditValeur->installEventFilter(this);
  l->addWidget(EditValeur);
  QPushButton *ok = nullptr, *annuler = nullptr;
  l->addLayout(LigneOkAnnuler(this, ok, annuler, "A&nnuler"));
  connect(ok, &QPushButton::clicked, this, &TFormRTFSelectionValeur::accept);
  connect(annuler, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormRTFSelectionValeur::SetTitre(const std::string& Titre) { setWindowTitle(VersQt(Titre)); }
void TFormRTFSelectionValeur::SetLibelle(const std::string& Libelle) { StaticTextLibelle->setText(VersQt(Libelle)); }

int32_t TFormRTFSelectionValeur::Valeur() const {
  int32_t v = 0;
  // A text that does not read gives 0, the same result as a typed 0. After Executer returned true
  // the text has passed the check in accept().
  return LireValeurEntiere(DepuisQt(EditValeur->text()), v) ? v : 0;
}

void TFormRTFSelectionValeur::SetValeur(int32_t Valeur) { EditValeur->setText(QString::number(Valeur)); }

bool TFormRTFSelectionValeur::Executer() { return exec() == QDialog::Accepted; }

void TFormRTFSelectionValeur::accept() {
  int32_t v = 0;
  // The check sits in accept(), so a wrong value keeps the dialog open with its text in place to
  // be corrected.
  if (!LireValeurEntiere(DepuisQt(EditValeur->text()), v)) {
    AfficherMessage("La valeur saisie est incorrecte!", mtWarning, mbOKSeul);
    EditValeur->setFocus();
    return;
  }
  QDialog::accept();
}

void TFormRTFSelectionValeur::showEvent(QShowEvent* Evenement) {
  QDialog::showEvent(Evenement);
  EditValeur->setFocus();
  // The whole value is selected, so the first key typed replaces it.
  EditValeur->selectAll();
}

bool TFormRTFSelectionValeur::eventFilter(QObject* Objet, QEvent* Evenement) {
  if (Objet == EditValeur && Evenement->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(Evenement);
    if (k->key() == Qt::Key_Backspace || k->matches(QKeySequence::Paste) || k->text().isEmpty() || ToucheDeDialogue(*k))
      return false;
    const QString t = k->text();
    // Here true refuses the key. Unlike the bookmark name's filter, an allowed character goes on
    // to the edit unchanged.
    return !(t.size() == 1 && ToucheValeurAutorisee(t[0].unicode()));
  }
  return QDialog::eventFilter(Objet, Evenement);
}

// ---- Single instances ----

namespace {
// The instances keep their widgets' state from one use to the next, so a caller sets the texts and
// boxes it depends on before running a dialog, as CreerSignet and Ajouter do.
TFormRTFAjoutSignet* GFormAjoutSignet = nullptr;
TFormRTFGestionSignet* GFormGestionSignet = nullptr;
TFormRTFSelectionValeur* GFormSelectionValeur = nullptr;
}  // namespace

TFormRTFAjoutSignet& FormRTFAjoutSignet() {
  CreerFiches().CreerFiche(GFormAjoutSignet);
  return *GFormAjoutSignet;
}

TFormRTFGestionSignet& FormRTFGestionSignet() {
  CreerFiches().CreerFiche(GFormGestionSignet);
  return *GFormGestionSignet;
}

TFormRTFSelectionValeur& FormRTFSelectionValeur() {
  CreerFiches().CreerFiche(GFormSelectionValeur);
  return *GFormSelectionValeur;
}

}  // namespace kel
