// The slip management and transfer windows (see F_GestionBordereau.h).
#include "entries/forms/qt/F_GestionBordereau.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include <map>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "entries/forms/TransfertBordereau.h"
#include "entries/forms/qt/E_BordereauRemise.h"
#include "entries/forms/qt/F_SaisieBordereau.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/qt/KELFormes.h"

namespace kel {

namespace {

QString QS(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// The two check boxes carry the user's choices from Preparer, which sets them, to Valider, which
// copies them into the transfer object. The window closes with OK through Valider alone;
// "A&nnuler" rejects without running anything.
TFormTransfertBordereau::TFormTransfertBordereau(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormTransfertBordereau");
  setWindowTitle("Transfert de bordereaux");
  auto* v = new QVBoxLayout(this);
  LabelMessage = new QLabel("Vous allez générer l'écriture des bordereaux sélectionnés !", this);
  CheckBoxLettrage = new QCheckBox("Lettrage des écritures", this);
  CheckBoxConcatener = new QCheckBox("Concaténer le N° de remise de chèque dans le libellé de l'écriture", this);
  v->addWidget(LabelMessage);
  v->addWidget(CheckBoxLettrage);
  v->addWidget(CheckBoxConcatener);
  auto* b = new QHBoxLayout;
  BitBtnOK = new QPushButton("&OK", this);
  BitBtnAnnuler = new QPushButton("A&nnuler", this);
  b->addStretch();
  b->addWidget(BitBtnOK);
  b->addWidget(BitBtnAnnuler);
  v->addLayout(b);
  connect(BitBtnOK, &QPushButton::clicked, this, [this] {
    if (Valider()) accept();
  });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { reject(); });
}

void TFormTransfertBordereau::Preparer() {
  // The concatenation choice comes back from where done() stored it, while the lettering box
  // depends on the slips selected now. Both have to be set before the modal run shows them.
  CheckBoxConcatener->setChecked(TTransfertBordereau::LireConcatener());
  const bool lettrage = TTransfertBordereau::LettragePropose();
  CheckBoxLettrage->setVisible(lettrage);
  CheckBoxLettrage->setChecked(lettrage);
}

int TFormTransfertBordereau::AfficherFeuille() {
  Preparer();
  return ExecuterModal(*this);
}

bool TFormTransfertBordereau::Valider() {
  TTransfertBordereau t;
  // isHidden() tells whether the box was hidden explicitly by Preparer. isVisible() would also be
  // false whenever the window itself is not on screen, and would then drop a ticked choice.
  t.Lettrage = !CheckBoxLettrage->isHidden() && CheckBoxLettrage->isChecked();
  t.Concatener = CheckBoxConcatener->isChecked();
  try {
    // An outcome other than Fait returns false, so the window stays open and the user can change
    // the boxes or cancel.
    return t.Executer() == TTransfertBordereau::TIssue::Fait;
  } catch (const EAbort&) {
    // The wait window said the failure; the slips done before the failing one are entries now.
    return !t.Ecritures().empty();
  } catch (const std::exception& e) {
    // The slips done before the failing one are entries now: the caller reloads its list.
    KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
    // A failure on the first slip leaves Ecritures() empty: the result is false and the window
    // stays open. With one slip already done the result is true, the window closes with OK and
    // Ecriture reloads the list.
    return !t.Ecritures().empty();
  }
}

void TFormTransfertBordereau::done(int Resultat) {
  // Stored before the base ends the dialog, and whatever Resultat is, so a cancelled transfer
  // keeps the choice too.
  TTransfertBordereau::EcrireConcatener(CheckBoxConcatener->isChecked());
  TFicheBDD::done(Resultat);
}

// The grid is a picture of the BORDEREAU table, not a place where data waits: a ticked box is
// written to BOR_SELECT at once, and the commands on the selection read it back from the database.
// The commands on one slip go through the current row and FCodes instead.
TFormGestionBordereau::TFormGestionBordereau(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormGestionBordereau");
  setWindowTitle("Gestion des bordereaux");
  setToolTip("Les bordereaux sélectionnés seront transferés en comptabilité.");
  auto* h = new QHBoxLayout(this);
  DBGridBordereau = new QTableWidget(0, 6, this);
  DBGridBordereau->setHorizontalHeaderLabels({"Sélect.", "Bordereau", "Journal", "Date", "N° Pièce", "Montant"});
  DBGridBordereau->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridBordereau->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGridBordereau->setEditTriggers(QAbstractItemView::NoEditTriggers);
  h->addWidget(DBGridBordereau, 1);
  auto* v = new QVBoxLayout;
  // Buttons go into the column in the order of the calls, so moving a call moves its button on
  // screen.
  const auto bouton = [this, v](const char* Texte) {
    auto* b = new QPushButton(Texte, this);
    v->addWidget(b);
    return b;
  };
  XPBitBtnCreation = bouton("&Création...");
  XPBitBtnModifier = bouton("&Modifier...");
  XPBitBtnApercu = bouton("&Aperçu...");
  XPBitBtnImprimer = bouton("&Imprimer...");
  XPBitBtnEcriture = bouton("&Ecriture...");
  XPBitBtnSelectTous = bouton("Sé&lect. tous");
  XPBitBtnDeselectTous = bouton("&Désélect. tous");
  XPBitBtnSupprimer = bouton("S&upprimer");
  // The stretch takes the free height, which keeps "&Fermer" at the bottom, apart from the
  // commands.
  v->addStretch();
  XPBitBtnFermer = bouton("&Fermer");
  h->addLayout(v);
  MenuPrincipal = new QMenuBar(this);
  MenuItemEdition = MenuPrincipal->addAction("&Edition...");
  MenuItemTransfert = MenuPrincipal->addAction("&Transfert");
  h->setMenuBar(MenuPrincipal);
  connect(MenuItemEdition, &QAction::triggered, this, [this] { Apercu(); });
  connect(MenuItemTransfert, &QAction::triggered, this, [this] { Ecriture(); });
  connect(XPBitBtnCreation, &QPushButton::clicked, this, [this] { Creer(); });
  connect(XPBitBtnModifier, &QPushButton::clicked, this, [this] { Modifier(); });
  connect(DBGridBordereau, &QTableWidget::cellDoubleClicked, this, [this](int, int Colonne) {
    // A double click in column 0 falls on the selection box, where it must not open the keying
    // window as well.
    if (Colonne != 0) Modifier();
  });
  connect(XPBitBtnApercu, &QPushButton::clicked, this, [this] { Apercu(); });
  connect(XPBitBtnImprimer, &QPushButton::clicked, this, [this] { Imprimer(); });
  connect(XPBitBtnEcriture, &QPushButton::clicked, this, [this] { Ecriture(); });
  connect(XPBitBtnSelectTous, &QPushButton::clicked, this, [this] { SelectionnerTous(true); });
  connect(XPBitBtnDeselectTous, &QPushButton::clicked, this, [this] { SelectionnerTous(false); });
  connect(XPBitBtnSupprimer, &QPushButton::clicked, this, [this] { Supprimer(); });
  connect(XPBitBtnFermer, &QPushButton::clicked, this, [this] { accept(); });
  connect(DBGridBordereau, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* Item) {
    // Charger fills the grid with FChargement set, so its own changes are not written back as if
    // the user had ticked them. The column test leaves out the text cells, and the row test
    // protects the index into FCodes.
    if (FChargement || Item->column() != 0 || Item->row() >= static_cast<int>(FCodes.size())) return;
    KELBdd::ExecuterSQL("DB_D_COMPTA", std::string("UPDATE BORDEREAU SET BOR_SELECT = ") + (Item->checkState() == Qt::Checked ? "True" : "False") +
                                           " WHERE BOR_CODE = " + std::to_string(FCodes[static_cast<size_t>(Item->row())]));
    // One box changed by hand means the list is no longer uniformly ticked or unticked, so both
    // selection buttons must work again.
    FDerniereSelection = -1;
  });
}

int TFormGestionBordereau::AfficherFeuille() { return ExecuterModal(*this); }

// Loading comes before the base handling, so the window appears with its rows and its buttons
// already in the right state.
void TFormGestionBordereau::showEvent(QShowEvent* Event) {
  Charger();
  TFicheBDD::showEvent(Event);
}

void TFormGestionBordereau::Charger() {
  // Read before setRowCount(0) below, which empties the grid and loses the current row.
  const int ligne = DBGridBordereau->currentRow();
  // One grouped query gives the totals of the slips that have lines, which spares one query per
  // slip while the grid is filled.
  std::map<int32_t, Currency> totaux;
  auto t = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT SUM(LB_MONTANT) AS MONTANT, BOR_CODE FROM LIGNE_BORDEREAU GROUP BY BOR_CODE");
  for (t->First(); !t->Eof(); t->Next()) totaux[t->FieldByName("BOR_CODE").AsInteger()] = t->FieldByName("MONTANT").AsCurrency();
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT * FROM BORDEREAU ORDER BY BOR_CODE");
  FChargement = true;
  // FCodes[i] is the slip code of grid row i. The two are emptied together and grow together in
  // the loop; sorting the grid on its own would make the commands act on the wrong slip.
  FCodes.clear();
  DBGridBordereau->setRowCount(0);
  for (q->First(); !q->Eof(); q->Next()) {
    const int32_t code = q->FieldByName("BOR_CODE").AsInteger();
    const int r = DBGridBordereau->rowCount();
    DBGridBordereau->insertRow(r);
    FCodes.push_back(code);
    auto* s = new QTableWidgetItem;
    s->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    s->setCheckState(q->FieldByName("BOR_SELECT").AsBoolean() ? Qt::Checked : Qt::Unchecked);
    DBGridBordereau->setItem(r, 0, s);
    DBGridBordereau->setItem(r, 1, new QTableWidgetItem(QString::number(code)));
    DBGridBordereau->setItem(r, 2, new QTableWidgetItem(QS(q->FieldByName("JNL_CODE").AsString())));
    DBGridBordereau->setItem(r, 3,
                             new QTableWidgetItem(q->FieldByName("BOR_DATE").IsNull() ? QString() : QS(DateToStr(q->FieldByName("BOR_DATE").AsDateTime()))));
    DBGridBordereau->setItem(r, 4, new QTableWidgetItem(QS(q->FieldByName("BOR_PIECE").AsString())));
    // A slip without lines is missing from the grouped query; operator[] then adds a
    // value-initialised Currency for it, so the row still gets an amount.
    auto* m = new QTableWidgetItem(QS(KELFormater::Nombre(totaux[code], ktcMonnetaire)));
    m->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DBGridBordereau->setItem(r, 5, m);
  }
  FChargement = false;
  // "&Création..." and "&Fermer" are not in the list below: they have to work on an empty list
  // too.
  const bool des = !FCodes.empty();
  for (QWidget* w : std::initializer_list<QWidget*>{XPBitBtnModifier, XPBitBtnApercu, XPBitBtnImprimer, XPBitBtnEcriture, XPBitBtnSelectTous, XPBitBtnDeselectTous,
                                                    XPBitBtnSupprimer, DBGridBordereau})
    w->setEnabled(des);
  for (QAction* a : {MenuItemEdition, MenuItemTransfert}) a->setEnabled(des);
  // Puts the user back near the former row. With row 4 current out of 5 and one slip deleted, the
  // clamp to 0..3 gives 3; without a current row, -1 gives 0. Column 1 keeps the current cell off
  // the selection box.
  if (des) DBGridBordereau->setCurrentCell(std::clamp(ligne, 0, static_cast<int>(FCodes.size()) - 1), 1);
}

// 0 stands for "no slip" and the callers test for it before they use the code.
int32_t TFormGestionBordereau::BordereauCourant() const {
  const int r = DBGridBordereau->currentRow();
  return r >= 0 && r < static_cast<int>(FCodes.size()) ? FCodes[static_cast<size_t>(r)] : 0;
}

bool TFormGestionBordereau::AuMoinsUnSelectionne() const {
  // Asks the database rather than the boxes, as do the DELETE statements of Supprimer, so the test
  // and the action look at the same selection.
  return KELBdd::ExisteClause("DB_D_COMPTA", "BORDEREAU", "WHERE BOR_SELECT = True");
}

void TFormGestionBordereau::Creer() {
  TFormCreationBordereau c(this);
  if (ExecuterModal(c) != mrOk) return;
  // The reload has to come first: the loop looks for the new code in FCodes, and Modifier then
  // opens the slip of the current row.
  Charger();
  for (size_t i = 0; i < FCodes.size(); ++i)
    if (FCodes[i] == c.BorCode()) DBGridBordereau->setCurrentCell(static_cast<int>(i), 1);
  Modifier();
}

void TFormGestionBordereau::Modifier() {
  const int32_t bor = BordereauCourant();
  if (bor == 0) {
    KelMessageDlg::Afficher("Aucun bordereau à modifier !", mtWarning, mbOKSeul);
    return;
  }
  auto j = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT JOURNAL.JNL_CODE, JNL_LIB FROM BORDEREAU INNER JOIN JOURNAL ON BORDEREAU.JNL_CODE = "
                                               "JOURNAL.JNL_CODE WHERE BOR_CODE = " + std::to_string(bor));
  j->First();
  TFormSaisieBordereau s(this);
  // When the join finds no journal for the slip, the keying window opens with an empty journal
  // code and label.
  s.SetBordereau(bor, j->Eof() ? std::string() : j->FieldByName("JNL_CODE").AsString(), j->Eof() ? std::string() : j->FieldByName("JNL_LIB").AsString());
  ExecuterModal(s);
  // Reloads whatever the window returned, since keyed lines change the total of the slip.
  Charger();
}

void TFormGestionBordereau::SelectionnerTous(bool Valeur) {
  // The flag is 0 or 1 for the last button pressed, so the same button pressed twice in a row
  // spares the update and the reload.
  if (FDerniereSelection == static_cast<int>(Valeur)) return;
  FDerniereSelection = static_cast<int>(Valeur);
  KELBdd::ExecuterSQL("DB_D_COMPTA", std::string("UPDATE BORDEREAU SET BOR_SELECT = ") + (Valeur ? "True" : "False"));
  Charger();
}

void TFormGestionBordereau::Supprimer() {
  if (!AuMoinsUnSelectionne()) {
    KelMessageDlg::Afficher("Il n'y a aucun bordereau sélectionné.", mtInformation, mbOKSeul);
    return;
  }
  if (KelMessageDlg::Afficher("ATTENTION, êtes-vous sûr de vouloir supprimer le(s) bordereau(x) sélectionné(s) ?", mtConfirmation, mbYesNo) != mrYes)
    return;
  // The lines go first because their condition reads the selected rows of BORDEREAU. With the
  // slips deleted before, the subquery would find nothing and the lines would stay without a slip.
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM LIGNE_BORDEREAU WHERE BOR_CODE IN (SELECT BOR_CODE FROM BORDEREAU WHERE BOR_SELECT = True)");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM BORDEREAU WHERE BOR_SELECT = True");
  Charger();
}

void TFormGestionBordereau::Apercu() {
  if (BordereauCourant() == 0) {
    KelMessageDlg::Afficher("Aucun bordereau à éditer !", mtWarning, mbOKSeul);
    return;
  }
  TFormBordereauRemise f;
  f.Preparer(BordereauCourant());
  f.PrevisualiserModal();
}

void TFormGestionBordereau::Imprimer() {
  if (BordereauCourant() == 0) {
    KelMessageDlg::Afficher("Aucun bordereau à éditer !", mtWarning, mbOKSeul);
    return;
  }
  // The report window is declared before the print list, which holds a pointer to its report:
  // destroyed in reverse order, the list goes first and its pointer stays valid until then.
  TFormBordereauRemise f;
  f.Preparer(BordereauCourant());
  TMultiQuickRep m;
  m.ListeQuickReports.push_back(&f.Rapport());
  m.Imprimer();
}

void TFormGestionBordereau::Ecriture() {
  if (!AuMoinsUnSelectionne()) {
    KelMessageDlg::Afficher("Il n'y a aucun bordereau sélectionné.", mtInformation, mbOKSeul);
    return;
  }
  TFormTransfertBordereau f(this);
  // A result other than mrOk means no entry was generated, so the list shown is still right.
  if (f.AfficherFeuille() == mrOk) Charger();
}

}  // namespace kel
