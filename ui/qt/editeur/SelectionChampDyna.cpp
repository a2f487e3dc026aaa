// The dynamic-field picker (see SelectionChampDyna.h).
#include "ui/qt/editeur/SelectionChampDyna.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "dossier/ChampsDynamiques.h"
#include "ui/TAttente.h"
#include "ui/qt/ElementsDialogue.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/editeur/DocumentRTFQt.h"

namespace kel {

// Lets the user pick a dynamic field and inserts its code in square brackets at the editor's
// cursor. The tool's Executer loads LstChamp with "code;label" lines, AfficherFeuille fills the
// grid from them under a wait window and then runs the dialog, and EnregCodeLibelle reads the
// current row back. The list and the grid are rebuilt at each opening, so the same dialog can be
// shown again without doubling its rows.
TFormSelectionChampDyna::TFormSelectionChampDyna(QWidget* Parent) : QDialog(Parent) {
  setObjectName("FormSelectionChampDyna");
  setWindowTitle(QStringLiteral("Sélection d'un champ dynamique"));
  resize(560, 420);
  auto* l = new QVBoxLayout(this);
  StringGridChampDyna = new QTableWidget(this);
  StringGridChampDyna->setObjectName("StringGridChampDyna");
  StringGridChampDyna->setSelectionBehavior(QAbstractItemView::SelectRows);
  StringGridChampDyna->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGridChampDyna->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGridChampDyna->verticalHeader()->hide();
  StringGridChampDyna->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  l->addWidget(StringGridChampDyna);
  QPushButton *ok = nullptr, *annuler = nullptr;
  l->addLayout(LigneOkAnnuler(this, ok, annuler, "A&nnuler", "BoutonOK", "BoutonAnnuler"));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(annuler, &QPushButton::clicked, this, &QDialog::reject);
  // Goes through the OK button, so a double click closes the dialog by the same path as OK.
  connect(StringGridChampDyna, &QTableWidget::cellDoubleClicked, ok, &QPushButton::click);
}

void TFormSelectionChampDyna::RemplirGrille() {
  // Filled inside the wait window.
  TAttente attente("AttenteCharger");
  attente.SetTexte("Traitement en cours...");
  attente.SetValeurMax(static_cast<int>(LstChamp.size()));
  attente.SetPosition(1);
  attente.SurTraitement = [this](TAttente* a) { RemplirLignes(*a); };
  attente.Executer();
}

void TFormSelectionChampDyna::RemplirLignes(TAttente& attente) {
  QTableWidget* g = StringGridChampDyna;
  // Removes the header labels as well as the cells, so the labels are set again below, after the
  // column count they depend on.
  g->clear();
  g->setColumnCount(2);
  g->setRowCount(0);
  g->setHorizontalHeaderLabels({QStringLiteral("Code"), QStringLiteral("Libellé")});
  g->setColumnWidth(0, 180);
  const QFontMetrics mesure(g->font());
  int plusLarge = 0;
  for (qsizetype i = 0; i < LstChamp.size(); ++i) {
    attente.SetPosition(static_cast<int>(i));
    const QString& ligne = LstChamp[i];
    // Cut at the first semicolon: "A;b;c" gives the code "A" and the label "b;c". A line without
    // one is all code, with an empty label.
    const qsizetype pos = ligne.indexOf(QChar(';'));
    const QString code = pos < 0 ? ligne : ligne.left(pos);
    const QString libelle = pos < 0 ? QString() : ligne.mid(pos + 1);
    // The row must exist before setItem can place a cell in it; the grid then owns the items.
    g->setRowCount(static_cast<int>(i) + 1);
    g->setItem(static_cast<int>(i), 0, new QTableWidgetItem(code));
    // Set even for an empty label, which lets EnregCodeLibelle read this column after testing only
    // the first.
    g->setItem(static_cast<int>(i), 1, new QTableWidgetItem(libelle));
    plusLarge = std::max(plusLarge, mesure.horizontalAdvance(libelle));
  }
  const int place = g->width() - g->columnWidth(0) - 22;
  // The label column fills the room left or grows to its widest label. With 338 pixels of room, a
  // widest label of 300 gives 338 and one of 400 gives 422, reached by the horizontal scroll bar.
  g->setColumnWidth(1, plusLarge < place ? place : plusLarge + 22);
}

TCodeLibelleChamp TFormSelectionChampDyna::EnregCodeLibelle() const {
  const int r = StringGridChampDyna->currentRow();
  if (r < 0 || !StringGridChampDyna->item(r, 0)) return {};
  return {DepuisQt(StringGridChampDyna->item(r, 0)->text()), DepuisQt(StringGridChampDyna->item(r, 1)->text())};
}

bool TFormSelectionChampDyna::AfficherFeuille() {
  RemplirGrille();
  return exec() == QDialog::Accepted;
}

TOutilSelectionChampDyna::TOutilSelectionChampDyna() {
  Persistant = false;
  Libelle = "Ajout de champs dynamiques...";
}

void TOutilSelectionChampDyna::Executer(TFormEditeurRTFEtendu& Sender) {
  TFormSelectionChampDyna& f = FormSelectionChampDyna();
  // Emptied first: a second opening shows the same 138 rows.
  f.LstChamp.clear();
  // RemplirLignes cuts at the first semicolon, so a code must not contain one; a label may.
  for (const TEnregCodeLibelle& c : CodesChampsDynamiques())
    f.LstChamp << QString::fromUtf8(c.Code) + QChar(';') + QString::fromUtf8(c.Libelle);
  if (!f.AfficherFeuille()) return;
  const TCodeLibelleChamp choix = f.EnregCodeLibelle();
  // OK can be pressed with no current row; the empty code then stops here instead of inserting
  // "[]".
  if (choix.Code.empty()) return;
  // Text selected in the editor is replaced, as insertText does for any cursor with a selection.
  Sender.WPRichText->textCursor().insertText(VersQt("[" + choix.Code + "]"));
}

namespace {
TFormSelectionChampDyna* GFormSelectionChampDyna = nullptr;
}

TFormSelectionChampDyna& FormSelectionChampDyna() {
  // The pointer is dereferenced on the next line, so this call has to leave it set.
  CreerFiches().CreerFiche(GFormSelectionChampDyna);
  return *GFormSelectionChampDyna;
}

}  // namespace kel
