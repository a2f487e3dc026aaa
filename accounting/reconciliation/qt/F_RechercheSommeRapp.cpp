// The amount search windows (see F_RechercheSommeRapp.h).
#include "accounting/reconciliation/qt/F_RechercheSommeRapp.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/ElementsDialogue.h"
#include "ui/qt/KELFormes.h"

namespace kel {

// Lets the user look up a ledger line by amount and hands it back through public fields.
// AfficherFeuille clears the last choice, runs the entry window, passes its amount and tolerance
// with the ticked set to RechercherSommeRapp, then fills the grid from FLignes. Grid row i shows
// FLignes[i], and Choisir relies on that to turn the current row into a result. FSomRef goes both
// ways: it seeds the entry window and is overwritten only when a line is chosen.
TFormSelectionSommeRapp::TFormSelectionSommeRapp(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormSelectionSommeRapp");
  setWindowTitle(QStringLiteral("Sélection d'une somme"));
  auto* l = new QVBoxLayout(this);
  auto* champs = new QFormLayout();
  EditMonnaieSomme = new TEditMonnaie(this);
  EditMonnaieSomme->setObjectName("EditMonnaieSomme");
  EditMonnaieTolerance = new TEditMonnaie(this);
  EditMonnaieTolerance->setObjectName("EditMonnaieTolerance");
  for (TEditMonnaie* e : {EditMonnaieSomme, EditMonnaieTolerance}) {
    e->setMaxLength(12);
    e->setToolTip(QStringLiteral("Appuyez sur F12 pour activer le mode calculatrice"));
  }
  champs->addRow(QStringLiteral("Somme"), EditMonnaieSomme);
  champs->addRow(QStringLiteral("Tolérance"), EditMonnaieTolerance);
  l->addLayout(champs);
  l->addLayout(LigneOkAnnuler(this, BitBtnOK, BitBtnAnnuler, "A&nnuler"));
  setTabOrder(EditMonnaieSomme, EditMonnaieTolerance);
  setTabOrder(EditMonnaieTolerance, BitBtnOK);
  connect(BitBtnOK, &QPushButton::clicked, this, [this] {
    // OK can be pressed with the caret still in an edit, so both texts are validated before the
    // amounts are read. Cancelling leaves FSomme and FTolerance as they were.
    EditMonnaieSomme->Valider();
    EditMonnaieTolerance->Valider();
    FSomme = EditMonnaieSomme->Montant();
    FTolerance = EditMonnaieTolerance->Montant();
    accept();
  });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormSelectionSommeRapp::keyPressEvent(QKeyEvent* Event) {
  // Enter moves on, and presses OK from the last edit.
  if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
    if (focusWidget() == EditMonnaieTolerance) BitBtnOK->click();
    else focusNextChild();
    // The key stops here: QDialog answers Enter by clicking its default button, which could close
    // the window from the first edit.
    return;
  }
  TFicheBDD::keyPressEvent(Event);
}

bool TFormSelectionSommeRapp::Executer() {
  EditMonnaieTolerance->SetMontant(ToleranceRechercheSommeRapp());
  EditMonnaieSomme->SetMontant(FSomme);
  EditMonnaieSomme->setFocus();
  // With the proposed amount selected, the first digit typed replaces it.
  EditMonnaieSomme->selectAll();
  return ExecuterModal(*this) == QDialog::Accepted;
}

// Selection is a member and also a child widget of this window. Members are destroyed before the
// QObject base, so it leaves the parent's child list in time and is not deleted twice.
TFormRechercheSommeRapp::TFormRechercheSommeRapp(QWidget* Parent) : TFicheBDD(Parent), Selection(this) {
  setObjectName("FormRechercheSommeRapp");
  setWindowTitle(QStringLiteral("Résultat de la recherche"));
  auto* l = new QVBoxLayout(this);
  DBGridResultat = new QTableWidget(0, 6, this);
  DBGridResultat->setObjectName("DBGridResultat");
  DBGridResultat->setHorizontalHeaderLabels(
      {QStringLiteral("Date"), QStringLiteral("Pièce"), QStringLiteral("Libellé"), QStringLiteral("Compte"),
       QStringLiteral("Débit"), QStringLiteral("Crédit")});
  DBGridResultat->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridResultat->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridResultat->setSelectionMode(QAbstractItemView::SingleSelection);
  l->addWidget(DBGridResultat);
  auto* boutons = new QHBoxLayout();
  BitBtnOK = new QPushButton(QStringLiteral("&Ok"), this);
  BitBtnOK->setDefault(true);
  BitBtnAnnuler = new QPushButton(QStringLiteral("A&nnuler"), this);
  boutons->addStretch();
  boutons->addWidget(BitBtnOK);
  boutons->addWidget(BitBtnAnnuler);
  l->addLayout(boutons);
  connect(BitBtnOK, &QPushButton::clicked, this, &TFormRechercheSommeRapp::Choisir);
  connect(DBGridResultat, &QTableWidget::cellDoubleClicked, this, [this](int, int) { Choisir(); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] {
    Effacer();
    reject();
  });
}

// FSomRef is left alone, since AfficherFeuille reads it as the proposed amount right after this
// call.
void TFormRechercheSommeRapp::Effacer() {
  FLeCode = 0;
  FEcrCode = 0;
  FEcrDate = 0;
  FCptCode.clear();
}

void TFormRechercheSommeRapp::Choisir() {
  const int ligne = DBGridResultat->currentRow();
  // currentRow() is -1 when no cell is current; the window then stays open with nothing chosen.
  if (ligne < 0 || ligne >= static_cast<int>(FLignes.size())) return;
  const TChoixSommeRapp c = TChoixSommeRapp::De(FLignes[static_cast<size_t>(ligne)]);
  FLeCode = c.LeCode;
  FEcrCode = c.EcrCode;
  FEcrDate = c.EcrDate;
  FCptCode = c.CptCode;
  FSomRef = c.SomRef;
  accept();
}

void TFormRechercheSommeRapp::AfficherFeuille() {
  Effacer();
  Selection.FSomme = FSomRef;
  if (!Selection.Executer()) return;
  FLignes = RechercherSommeRapp(Selection.FSomme, Selection.FTolerance, FDictionaryEcrCoche);
  if (FLignes.empty()) {
    AfficherMessage("Aucune somme trouvée !", mtInformation, mbOKSeul);
    return;
  }
  // Rows left over from a longer earlier result are dropped here, and setItem deletes the item it
  // replaces in those that remain.
  DBGridResultat->setRowCount(static_cast<int>(FLignes.size()));
  for (int i = 0; i < static_cast<int>(FLignes.size()); ++i) {
    const TLigneRapp& l = FLignes[static_cast<size_t>(i)];
    const std::string textes[] = {DateToStr(l.Date), l.Piece, l.Lib, l.Compte, KELFormater::Nombre(l.Debit, ktcMonnetaire),
                                  KELFormater::Nombre(l.Credit, ktcMonnetaire)};
    for (int c = 0; c < 6; ++c) {
      auto* item = new QTableWidgetItem(QString::fromStdString(textes[c]));
      // Columns 4 and 5 hold the debit and the credit.
      if (c >= 4) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      DBGridResultat->setItem(i, c, item);
    }
  }
  // Makes the first line current, so OK works at once and no row of an earlier search stays
  // selected.
  DBGridResultat->setCurrentCell(0, 0);
  // The return value is not needed: the fields stay cleared unless Choisir filled them.
  ExecuterModal(*this);
}

}  // namespace kel
