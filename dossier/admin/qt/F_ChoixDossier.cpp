// The firm dossier chooser.
#include "dossier/admin/qt/F_ChoixDossier.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "data/U_KELQuery.h"
#include "dossier/admin/ChoixDossier.h"
#include "foundation/KelMessageDlg.h"

namespace kel {

namespace {

// Shows the dossiers of one firm in a grid and leaves the code picked in DosCode. The sort column,
// the two options and the search text are held by FListe, and Remplir reruns its query and
// rebuilds the grid from them. A plain search is the exception: RechercheModifiee only moves the
// selection among the rows already loaded, and reloads them when the "contient" option is on.
// Callers open the window with ShowModal, which empties DosCode and loads the rows before the
// dialog runs, so a cancelled choice leaves DosCode empty.
const char* const TitreCode = "Code";
const char* const TitreNom = "Nom/Raison sociale";

}  // namespace

TFormChoixDossier::TFormChoixDossier(const std::string& CodeCabinet, QWidget* Parent)
    : QDialog(Parent), FListe(std::make_unique<TChoixDossierCabinet>(CodeCabinet)) {
  setWindowTitle(QString::fromUtf8("Choix du dossier du cabinet comptable"));
  EditRecherche = new QLineEdit(this);
  EditRecherche->setToolTip(QString::fromUtf8("Saisissez le dossier ou utilisez les flèches haut/bas"));
  // The filter sees the arrow keys before the edit does, which lets eventFilter move the grid's
  // selection while the focus stays in the search box.
  EditRecherche->installEventFilter(this);
  Grille = new QTableWidget(0, 2, this);
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grille->setSelectionMode(QAbstractItemView::SingleSelection);
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->setColumnWidth(0, 125);
  Grille->setColumnWidth(1, 326);
  Grille->horizontalHeader()->setSortIndicatorShown(true);
  CheckTous = new QCheckBox(QString::fromUtf8("Afficher tous les dossiers"), this);
  CheckContient = new QCheckBox(QString::fromUtf8("La raison sociale contient le texte saisi"), this);
  BtnOk = new QPushButton("&OK", this);
  BtnAnnuler = new QPushButton("A&nnuler", this);
  BtnOk->setDefault(true);
  auto* haut = new QHBoxLayout;
  haut->addWidget(new QLabel(QString::fromUtf8("Recherche dossier"), this));
  haut->addWidget(EditRecherche);
  auto* bas = new QHBoxLayout;
  bas->addWidget(CheckTous);
  bas->addWidget(CheckContient);
  bas->addStretch();
  bas->addWidget(BtnAnnuler);
  bas->addWidget(BtnOk);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(haut);
  principal->addWidget(Grille);
  principal->addLayout(bas);

  connect(BtnOk, &QPushButton::clicked, this, [this] { Valider(); });
  connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
  connect(Grille, &QTableWidget::cellDoubleClicked, this, [this] { Valider(); });
  connect(Grille->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { Trier(c); });
  connect(EditRecherche, &QLineEdit::textEdited, this, [this] { RechercheModifiee(); });
  connect(CheckTous, &QCheckBox::toggled, this, [this](bool Coche) {
    FListe->AfficherTous = Coche;
    EditRecherche->clear();
    // clear() does not emit textEdited, so RechercheModifiee does not run and the list's own
    // search text has to be emptied here, before Remplir reruns the query.
    FListe->Recherche.clear();
    Remplir();
  });
  connect(CheckContient, &QCheckBox::toggled, this, [this](bool Coche) {
    FListe->Contient = Coche;
    if (Coche) {
      // Typed text is put in upper case by RechercheModifiee while this option is off, so ticking
      // it turns that text to lower case and keeps it as the filter. Unticking starts from an
      // empty search.
      EditRecherche->setText(EditRecherche->text().toLower());
    } else {
      EditRecherche->clear();
    }
    FListe->Recherche = EditRecherche->text().toStdString();
    EditRecherche->setFocus();
    Remplir();
  });
}

// Defined here because the header only forward-declares TChoixDossierCabinet, and the unique_ptr
// needs the complete type to destroy it.
TFormChoixDossier::~TFormChoixDossier() = default;

int TFormChoixDossier::ShowModal() {
  DosCode.clear();
  EditRecherche->setMaxLength(FListe->LongueurRecherche());
  Remplir();
  EditRecherche->setFocus();
  return exec();
}

void TFormChoixDossier::Remplir() {
  FRemplissage = true;
  FListe->Rafraichir();
  TKELQuery& q = FListe->Requete();
  Grille->setRowCount(0);
  int ligne = 0;
  for (q.First(); !q.Eof(); q.Next(), ++ligne) {
    Grille->insertRow(ligne);
    auto* code = new QTableWidgetItem(QString::fromStdString(q.FieldByName("DOS_CODE").AsString()));
    QFont gras = code->font();
    gras.setBold(true);
    code->setFont(gras);
    code->setBackground(QColor(255, 255, 204));
    Grille->setItem(ligne, 0, code);
    Grille->setItem(ligne, 1, new QTableWidgetItem(QString::fromStdString(q.FieldByName("RSDOS").AsString())));
  }
  q.First();
  const bool parCode = FListe->ColonneTri() == TChoixDossierCabinet::ctCode;
  // The labels must be set before the loop below: they create the header items that
  // horizontalHeaderItem returns.
  Grille->setHorizontalHeaderLabels({QString::fromUtf8(parCode ? "Code>" : TitreCode),
                                     QString::fromUtf8(parCode ? TitreNom : "Nom/Raison sociale>")});
  // The sort column's title in bold, with the sort icon.
  for (int c = 0; c < 2; ++c) {
    QTableWidgetItem* titre = Grille->horizontalHeaderItem(c);
    QFont police = titre->font();
    police.setBold(c == (parCode ? 0 : 1));
    titre->setFont(police);
  }
  Grille->horizontalHeader()->setSortIndicator(parCode ? 0 : 1, Qt::AscendingOrder);
  if (Grille->rowCount() > 0) Grille->selectRow(0);
  FRemplissage = false;
}

void TFormChoixDossier::Trier(int Colonne) {
  FListe->Trier(Colonne == 0 ? TChoixDossierCabinet::ctCode : TChoixDossierCabinet::ctNom);
  EditRecherche->clear();
  // The length limit depends on the sort column, so it is read again once the list has changed
  // column.
  EditRecherche->setMaxLength(FListe->LongueurRecherche());
  Remplir();
}

void TFormChoixDossier::RechercheModifiee() {
  // setText moves the cursor to the end, hence the position saved and put back: "b" typed between
  // A and C gives "AbC", then "ABC" with the cursor still at 2. setText does not emit textEdited,
  // so this method is not entered again.
  if (!FListe->Contient && EditRecherche->text() != EditRecherche->text().toUpper()) {
    const int curseur = EditRecherche->cursorPosition();
    EditRecherche->setText(EditRecherche->text().toUpper());
    EditRecherche->setCursorPosition(curseur);
  }
  FListe->Recherche = EditRecherche->text().toStdString();
  if (FListe->Contient) {
    Remplir();
    return;
  }
  const std::string texte = FListe->Recherche;
  if (texte.empty()) return;
  const int colonne = FListe->ColonneTri() == TChoixDossierCabinet::ctCode ? 0 : 1;
  // Selects the first row whose sort column starts with the text, ignoring case. Without a match
  // the selection stays where it was.
  for (int i = 0; i < Grille->rowCount(); ++i)
    if (Grille->item(i, colonne)->text().toUpper().startsWith(QString::fromStdString(texte).toUpper())) {
      Grille->selectRow(i);
      return;
    }
}

bool TFormChoixDossier::eventFilter(QObject* Objet, QEvent* Evenement) {
  if (Objet == EditRecherche && Evenement->type() == QEvent::KeyPress) {
    const int touche = static_cast<QKeyEvent*>(Evenement)->key();
    if (touche == Qt::Key_Up || touche == Qt::Key_Down) {
      // With five rows, Down on row 4 gives 5 and is refused. With no current row (-1), Down gives
      // 0 and selects the first row. Both keys are consumed even when the selection cannot move.
      const int ligne = Grille->currentRow() + (touche == Qt::Key_Down ? 1 : -1);
      if (ligne >= 0 && ligne < Grille->rowCount()) Grille->selectRow(ligne);
      return true;
    }
  }
  return QDialog::eventFilter(Objet, Evenement);
}

void TFormChoixDossier::Valider() {
  // An empty grid or no current row ends the dialog as a cancel after the warning, so DosCode
  // stays empty.
  if (Grille->rowCount() == 0 || Grille->currentRow() < 0) {
    KelMessageDlg::Afficher(TChoixDossierCabinet::MessageAucunDossier, mtWarning, mbOKSeul);
    reject();
    return;
  }
  DosCode = Grille->item(Grille->currentRow(), 0)->text().toStdString();
  accept();
}

}  // namespace kel
