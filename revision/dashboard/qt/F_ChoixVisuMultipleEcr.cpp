// The chooser of the entry to view (see F_ChoixVisuMultipleEcr.h).
#include "revision/dashboard/qt/F_ChoixVisuMultipleEcr.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "entries/forms/qt/F_VisuEcr.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/TKELCreerFiches.h"

namespace kel {

namespace {
// Shows the entries found under one reference and opens the chosen one in the entry view window.
// The caller sets the public options, then calls AfficherEcrituresMultiple, which stores the
// reference and shows the window; the show event is what loads the list. Row i of the grid stands
// for element i of the loaded vector, and the viewing step relies on that match. Closing by either
// route puts the two display options back to false, so they must be set again before each call.
// This pointer holds the single instance and is cleared by the destructor.
TFormChoixVisuMultipleEcr* VariableChoixVisuMultipleEcr = nullptr;
}  // namespace

TFormChoixVisuMultipleEcr& FormChoixVisuMultipleEcr() {
  // The registry fills the pointer through this call, so it must come before the dereference.
  CreerFiches().CreerFiche(VariableChoixVisuMultipleEcr);
  return *VariableChoixVisuMultipleEcr;
}

TFormChoixVisuMultipleEcr::TFormChoixVisuMultipleEcr(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormChoixVisuMultipleEcr");
  setWindowTitle(QString::fromUtf8("Choix de l'écriture à visualiser"));
  auto* racine = new QVBoxLayout(this);
  DBGridEcriture = new QTableWidget(0, 3, this);
  DBGridEcriture->setObjectName("DBGridEcriture");
  DBGridEcriture->setHorizontalHeaderLabels({"Date", "Piece", "Journal"});
  DBGridEcriture->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridEcriture->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGridEcriture->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridEcriture->verticalHeader()->hide();
  DBGridEcriture->setColumnWidth(1, 140);
  DBGridEcriture->setColumnWidth(2, 50);
  racine->addWidget(DBGridEcriture);
  auto* boutons = new QHBoxLayout();
  BitBtnVisuEcr = new QPushButton("&Visu. Ecr.", this);
  BitBtnVisuEcr->setObjectName("BitBtnVisuEcr");
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  boutons->addStretch();
  boutons->addWidget(BitBtnVisuEcr);
  boutons->addWidget(BitBtnFermer);
  racine->addLayout(boutons);
  connect(BitBtnVisuEcr, &QPushButton::clicked, this, [this] { VisualiserEcriture(); });
  connect(DBGridEcriture, &QTableWidget::cellDoubleClicked, this, [this] { VisualiserEcriture(); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { close(); });
}

TFormChoixVisuMultipleEcr::~TFormChoixVisuMultipleEcr() {
  // Without this the accessor would go on handing out a destroyed window. The test keeps an
  // instance made outside the registry from clearing the shared pointer.
  if (VariableChoixVisuMultipleEcr == this) VariableChoixVisuMultipleEcr = nullptr;
}

void TFormChoixVisuMultipleEcr::AfficherEcrituresMultiple(const std::string& EcrRef) {
  if (isVisible() && !isModal()) {
    KelMessageDlg::Afficher("Une fenêtre de visualisation d'écritures est déjà ouverte, impossible d'en ouvrir une autre !",
                            mtWarning, mbOKSeul);
    return;
  }
  // Stored before the window is shown, because showEvent runs Charger, which reads it.
  FEcrRef = EcrRef;
  if (AfficherEnFenetreLibre) {
    setModal(false);
    show();
    return;
  }
  ExecuterModal(*this);
}

void TFormChoixVisuMultipleEcr::showEvent(QShowEvent* Event) {
  Charger();
  // The entry view window is there before the first double click.
  FormVisuEcr();
  TFicheBDD::showEvent(Event);
}

void TFormChoixVisuMultipleEcr::Charger() {
  // Periode_N is read here at each showing and is not reset on closing, so it keeps the last value
  // the caller gave it.
  FEcritures = LireEcrituresReference(FEcrRef, Periode_N);
  DBGridEcriture->setRowCount(static_cast<int>(FEcritures.size()));
  for (int i = 0; i < static_cast<int>(FEcritures.size()); ++i) {
    const TEcritureReference& e = FEcritures[static_cast<size_t>(i)];
    DBGridEcriture->setItem(i, 0, new QTableWidgetItem(QString::fromStdString(DateToStr(e.Date))));
    // 25 characters of the piece, an accented letter counted once.
    DBGridEcriture->setItem(i, 1, new QTableWidgetItem(QString::fromStdString(e.Piece).left(25)));
    DBGridEcriture->setItem(i, 2, new QTableWidgetItem(QString::fromStdString(e.Journal)));
  }
  // Selecting the row also makes it the current one, which VisualiserEcriture reads, so the button
  // works at once without a click in the grid.
  if (!FEcritures.empty()) DBGridEcriture->selectRow(0);
}

void TFormChoixVisuMultipleEcr::VisualiserEcriture() {
  const int ligne = DBGridEcriture->currentRow();
  // currentRow() is -1 on an empty grid. The row is used directly as an index into FEcritures, so
  // sorting the grid would open the wrong entry unless the vector followed.
  if (ligne < 0 || ligne >= static_cast<int>(FEcritures.size())) return;
  TFormVisuEcr& visu = FormVisuEcr();
  visu.SetAfficherEnFenetreLibre(AfficherEnFenetreLibre);
  visu.SetCacherBoutons(CacherBoutonsVisuEcr);
  visu.AfficherEcriture(FEcritures[static_cast<size_t>(ligne)].Code);
}

// Reached from both closeEvent and done, since a dialog can end by either; running it twice for
// one closing changes nothing.
void TFormChoixVisuMultipleEcr::Fermeture() {
  AfficherEnFenetreLibre = false;
  CacherBoutonsVisuEcr = false;
}

void TFormChoixVisuMultipleEcr::closeEvent(QCloseEvent* Event) {
  Fermeture();
  TFicheBDD::closeEvent(Event);
}

void TFormChoixVisuMultipleEcr::done(int Resultat) {
  Fermeture();
  TFicheBDD::done(Resultat);
}

}  // namespace kel
