// The guide's chapter selection and earlier answers windows (see F_SelectionChapitre.h).
#include "revision/qt/F_SelectionChapitre.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "platformlink/qt/F_ListeDocuments.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/editeur/DocumentRTFQt.h"

namespace kel {

namespace {
// QString::fromStdString decodes UTF-8, so a std::string passed here has to hold UTF-8, the
// accented literals of this file included.
QString QChap(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

// Builds the controls once; the rows come later, from Remplir. The signals copy the level and the
// carry-over box into FNivCollab and FRecuperationNM1 as the user changes them, so the caller
// reads the members after the window closes and not the widgets.
TFormSelectionChapitre::TFormSelectionChapitre(QWidget* Parent) : QDialog(Parent) {
  setObjectName("FormSelectionChapitre");
  auto* racine = new QVBoxLayout(this);
  auto* groupe = new QGroupBox(" Choix des chapitres ", this);
  auto* lg = new QVBoxLayout(groupe);
  GridChapitres = new QTableWidget(0, 3, groupe);
  GridChapitres->setObjectName("DBGridChapitres");
  GridChapitres->setHorizontalHeaderLabels({"", "Code chapitre", QString::fromUtf8("Libellé chapitre")});
  GridChapitres->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridChapitres->setSelectionMode(QAbstractItemView::ExtendedSelection);
  GridChapitres->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridChapitres->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  // The grid's key presses go through eventFilter first, which is how Space gets to toggle
  // chapters.
  GridChapitres->installEventFilter(this);
  lg->addWidget(GridChapitres);
  racine->addWidget(groupe, 1);
  ComboBoxNiveau = new QComboBox(this);
  for (int i = 0; i <= 9; ++i) ComboBoxNiveau->addItem(QChap(Format("Niveau collaborateur %d", i)));
  racine->addWidget(ComboBoxNiveau);
  CheckBoxRecuperation = new QCheckBox(QString::fromUtf8("Récupération des réponses et des visas effectués sur N-1"), this);
  racine->addWidget(CheckBoxRecuperation);
  auto* boutons = new QHBoxLayout;
  BitBtnChercher = new QPushButton("&Chercher...", this);
  boutons->addWidget(BitBtnChercher);
  boutons->addStretch();
  BitBtnOk = new QPushButton("&Ok", this);
  BitBtnOk->setDefault(true);
  BitBtnAnnuler = new QPushButton("A&nnuler", this);
  boutons->addWidget(BitBtnOk);
  boutons->addWidget(BitBtnAnnuler);
  racine->addLayout(boutons);
  connect(BitBtnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtnChercher, &QPushButton::clicked, this, [this] { Chercher(); });
  connect(GridChapitres, &QTableWidget::cellDoubleClicked, this, [this](int, int) { BasculerSelection(); });
  connect(ComboBoxNiveau, &QComboBox::currentIndexChanged, this, [this](int i) { FNivCollab = std::max(0, i); });
  connect(CheckBoxRecuperation, &QCheckBox::toggled, this, [this](bool c) { FRecuperationNM1 = c; });
}

// Rebuilds the grid from TMP_GRCHAP, then lets MajMarques draw the marks from FListeChapitre.
// Setting the row count to 0 first deletes the old items, so a second opening does not add the
// chapters twice.
void TFormSelectionChapitre::Remplir() {
  GridChapitres->setRowCount(0);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_TEMP", "SELECT CHA_CODE, CHA_LIB FROM TMP_GRCHAP ORDER BY CHA_CODE");
  for (int r = 0; !q->Eof(); q->Next(), ++r) {
    GridChapitres->insertRow(r);
    // The mark cell starts empty but must exist, because MajMarques dereferences the item of
    // column 0 in each row.
    GridChapitres->setItem(r, 0, new QTableWidgetItem);
    // The trimmed text of this cell is the chapter's key: MajMarques, BasculerSelection and
    // Chercher take the code from here.
    auto* code = new QTableWidgetItem(QChap(Trim(q->FieldByName("CHA_CODE").AsString())));
    code->setBackground(QColor(Qt::yellow));
    GridChapitres->setItem(r, 1, code);
    GridChapitres->setItem(r, 2, new QTableWidgetItem(q->FieldByName("CHA_LIB").IsNull() ? QString() : QChap(q->FieldByName("CHA_LIB").AsString())));
  }
  MajMarques();
}

// Brings the check icons and the Ok button in line with FListeChapitre, which holds the real
// choice; the grid's own highlighting plays no part. Call it after a change to the list or to the
// rows.
void TFormSelectionChapitre::MajMarques() {
  const QIcon coche = style()->standardIcon(QStyle::SP_DialogApplyButton);
  for (int r = 0; r < GridChapitres->rowCount(); ++r) {
    const bool choisi = FListeChapitre.Contient(GridChapitres->item(r, 1)->text().toStdString());
    GridChapitres->item(r, 0)->setIcon(choisi ? coche : QIcon());
    GridChapitres->item(r, 0)->setData(Qt::UserRole, choisi);
  }
  // An empty choice cannot be accepted: Ok is enabled again once the list holds a chapter.
  BitBtnOk->setEnabled(!FListeChapitre.Liste.empty());
}

bool TFormSelectionChapitre::AfficherFeuille() {
  CheckBoxRecuperation->setChecked(false);
  // setChecked emits toggled only when the state changes. If the box was already clear but the
  // caller had set the member to true, this line is what resets it.
  FRecuperationNM1 = false;
  const std::string collaborateur = CodeCollaborateur();
  setWindowTitle(QChap("Sélection des chapitres" + (collaborateur.empty() ? std::string() : " - Collaborateur : " + collaborateur)));
  // Stops before the grid is rebuilt or the window shown when there is no chapter, so the
  // setCurrentCell(0, 1) below has a row to land on.
  if (ChargerChapitresGuide() == 0) {
    KelMessageDlg::Afficher("Aucun chapitre n'a été créé !", mtInformation, mbOKSeul);
    return false;
  }
  Remplir();
  // A level outside the ten entries selects the nearest one: 12 gives index 9, -1 gives index 0.
  ComboBoxNiveau->setCurrentIndex(std::clamp(FNivCollab, 0, 9));
  GridChapitres->setCurrentCell(0, 1);
  GridChapitres->setFocus();
  return ExecuterModal(*this) == QDialog::Accepted;
}

// Toggles the chapters in FListeChapitre, moves the current row down by one and redraws the marks,
// so repeated presses of Space walk through the list.
void TFormSelectionChapitre::BasculerSelection() {
  std::vector<int> lignes;
  for (const QModelIndex& i : GridChapitres->selectionModel()->selectedRows()) lignes.push_back(i.row());
  // selectedRows follows the selection and not the screen. Sorting makes the chapters toggle from
  // top to bottom: rows picked as 4, 2, 3 are handled as 2, 3, 4, which matters because the list
  // keeps the order of choice.
  std::sort(lignes.begin(), lignes.end());
  // With no row or a single row highlighted, the current row is used. This is the usual case after
  // a first toggle, since the highlighting is cleared below while the current row stays set.
  if (lignes.size() < 2) lignes = {GridChapitres->currentRow()};
  for (int r : lignes)
    if (r >= 0 && r < GridChapitres->rowCount()) FListeChapitre.Basculer(GridChapitres->item(r, 1)->text().toStdString());
  // Stays on the last row at the end: with 5 rows and row 4 current, min(5, 4) gives 4. In an
  // empty grid it gives -1, which the test below skips.
  const int suivante = std::min(GridChapitres->currentRow() + 1, GridChapitres->rowCount() - 1);
  GridChapitres->clearSelection();
  // NoUpdate moves the current cell without highlighting it; otherwise the new row would count as
  // selected at the next toggle.
  if (suivante >= 0) GridChapitres->setCurrentCell(suivante, 1, QItemSelectionModel::NoUpdate);
  MajMarques();
}

// Runs its own query, so moving through the chooser does not touch the grid until a record is
// confirmed. It changes the current row and leaves FListeChapitre alone.
void TFormSelectionChapitre::Chercher() {
  std::unique_ptr<TKELQuery> chapitres = KELBdd::CreerRequete("DB_TEMP", "SELECT CHA_CODE, CHA_LIB FROM TMP_GRCHAP ORDER BY CHA_CODE");
  chapitres->FieldByName("CHA_CODE").SetDisplayLabel("Code chapitre");
  chapitres->FieldByName("CHA_LIB").SetDisplayLabel("Libellé chapitre");
  chapitres->FieldByName("CHA_LIB").SetDisplayWidth(40);
  if (const int r = GridChapitres->currentRow(); r >= 0)
    chapitres->Locate("CHA_CODE", {Variant(GridChapitres->item(r, 1)->text().toStdString())}, TLocateOptions());
  if (!ChoisirEnreg(*chapitres, "Sélection", "Code chapitre", "CHA_CODE", ecUpperCase, 10, false) || chapitres->IsEmpty())
    return;
  // Trimmed as in Remplir, so that the comparison with the grid's text matches padded codes too.
  const QString code = QChap(Trim(chapitres->FieldByName("CHA_CODE").AsString()));
  for (int r = 0; r < GridChapitres->rowCount(); ++r)
    if (GridChapitres->item(r, 1)->text() == code) {
      GridChapitres->setCurrentCell(r, 1, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      break;
    }
  GridChapitres->setFocus();
}

// Takes Space away from the grid, whose default handling would change the highlighting. Returning
// true ends the event there; other events go on to QDialog.
bool TFormSelectionChapitre::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == GridChapitres && Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Space) {
    BasculerSelection();
    return true;
  }
  return QDialog::eventFilter(Objet, Event);
}

TFormVisuAnterieur::TFormVisuAnterieur(QWidget* Parent) : QDialog(Parent) {
  setObjectName("FormVisuAnterieur");
  auto* racine = new QHBoxLayout(this);
  RadioGroupAnnees = new QGroupBox(QString::fromUtf8(" Années ant. "), this);
  // This layout has no variable, but showEvent fetches it through layout() to add the year
  // buttons.
  new QVBoxLayout(RadioGroupAnnees);
  GroupeAnnees = new QButtonGroup(this);
  racine->addWidget(RadioGroupAnnees);
  auto* droite = new QVBoxLayout;
  RichEditReponse = new QTextEdit(this);
  droite->addWidget(RichEditReponse, 1);
  auto* boutons = new QHBoxLayout;
  BitBtnCopier = new QPushButton("Copier", this);
  BitBtnDocuments = new QPushButton("Documents", this);
  BitBtnDocuments->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
  BitBtnAnnuler = new QPushButton("A&nnuler", this);
  boutons->addWidget(BitBtnCopier);
  boutons->addWidget(BitBtnDocuments);
  boutons->addStretch();
  boutons->addWidget(BitBtnAnnuler);
  droite->addLayout(boutons);
  racine->addLayout(droite, 1);
  connect(BitBtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtnCopier, &QPushButton::clicked, this, [this] {
    RichEditReponse->selectAll();
    RichEditReponse->copy();
  });
  // Button ids start at 0 and exercises at N-1, hence the + 1: id 1 shows N-2. While Ouverture is
  // true the buttons are still to be rebuilt, so clicks are ignored.
  connect(GroupeAnnees, &QButtonGroup::idClicked, this, [this](int Id) {
    if (!Ouverture) AfficherReponse(Id + 1);
  });
  // Uses the FExercice and GrCode left by the last AfficherReponse. Errors are caught here because
  // an exception must not pass through Qt's event loop.
  connect(BitBtnDocuments, &QPushButton::clicked, this, [this] {
    try {
      TFormListeDocuments documents(this);
      documents.SetExerciceAffiche(FExercice);
      documents.AfficherFeuille(std::to_string(GrCode), tdQuestion);
    } catch (const std::exception& e) {
      KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
    }
  });
}

// The first showing builds one button per earlier exercise and displays N-1; later ones only set
// the focus. The caller sets FCodeChapitre and FCodeQuestion beforehand, and puts Ouverture back
// to true to have the years and the answer read again.
void TFormVisuAnterieur::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  if (Ouverture) {
    // buttons() returns its list by value, so removing buttons from the group does not disturb the
    // loop.
    for (QAbstractButton* b : GroupeAnnees->buttons()) {
      GroupeAnnees->removeButton(b);
      delete b;
    }
    const std::vector<std::string> exercices = ExercicesAnterieursGuide();
    for (int i = 0; i < static_cast<int>(exercices.size()); ++i) {
      auto* r = new QRadioButton(QChap(exercices[i]), RadioGroupAnnees);
      RadioGroupAnnees->layout()->addWidget(r);
      GroupeAnnees->addButton(r, i);
    }
    // setChecked does not emit idClicked, so the first answer is loaded by the explicit call
    // below.
    if (!exercices.empty()) GroupeAnnees->button(0)->setChecked(true);
    Ouverture = false;
    AfficherReponse(1);
  }
  RichEditReponse->setFocus();
}

void TFormVisuAnterieur::AfficherReponse(int k) {
  FExercice = k;
  setWindowTitle(QChap(Format("Réponse de N-%d", k)));
  // Hidden before the answer is read, so both early returns leave it hidden. They also leave
  // GrCode at its previous value, which the button would otherwise use to open another question's
  // documents.
  BitBtnDocuments->hide();
  const TReponseAnterieure r = LireReponseAnterieure(k, FCodeChapitre, FCodeQuestion);
  if (!r.Existe) {
    RichEditReponse->setPlainText("#VIDE#");
    RichEditReponse->setReadOnly(true);
    KelMessageDlg::Afficher(Format("Cette question n'existe pas sur N-%d !", k), mtInformation, mbOKSeul);
    return;
  }
  if (r.Reponse.empty()) {
    KelMessageDlg::Afficher(Format("Aucune réponse n'a été générée pour cette question en N-%d !", k), mtInformation, mbOKSeul);
    RichEditReponse->setPlainText("#PAS DE REPONSE#");
    RichEditReponse->setReadOnly(true);
    return;
  }
  GrCode = r.GrCode;
  ChargerTexteRTFQt(*RichEditReponse->document(), r.Reponse);
  RichEditReponse->setReadOnly(false);
  BitBtnDocuments->setVisible(r.Documents);
}

}  // namespace kel
