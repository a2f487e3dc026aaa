// The archives list window (see F_GestionArchivage.h).
#include "revision/controls/qt/F_GestionArchivage.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "ui/qt/KELFormes.h"

namespace kel {

// Lists the balance archives of one exercise at a time and deletes those the user has marked. The
// marks live in FSelection, apart from the grid's own row highlight: BasculerSelection changes
// them from the highlighted rows, Peindre shows them in the first column and Supprimer passes them
// on for deletion. ChargerListe builds FMois and the grid together, so row r of one is row r of
// the other, and the other methods index on that. It also empties the marks at each rebuild.
TFormGestionArchivage::TFormGestionArchivage(QWidget* Parent) : QDialog(Parent) {
  setObjectName("FormGestionArchivage");
  setWindowTitle(QString::fromUtf8("Archivage effectué sur le dossier"));
  auto* racine = new QVBoxLayout(this);
  auto* haut = new QHBoxLayout;
  haut->addWidget(new QLabel("Exercice(s)", this));
  ComboBoxExercice = new QComboBox(this);
  haut->addWidget(ComboBoxExercice, 1);
  racine->addLayout(haut);
  racine->addWidget(new QLabel(QString::fromUtf8("Archivage de l'exercice sélectionné"), this));
  DBGridArchivage = new QTableWidget(0, 3, this);
  DBGridArchivage->setObjectName("DBGridArchivage");
  DBGridArchivage->setHorizontalHeaderLabels({"", "Mois", QString::fromUtf8("Année")});
  DBGridArchivage->setColumnWidth(0, 17);
  DBGridArchivage->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridArchivage->setSelectionMode(QAbstractItemView::ExtendedSelection);
  DBGridArchivage->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridArchivage->installEventFilter(this);
  racine->addWidget(DBGridArchivage, 1);
  // A child of the grid outside any layout, so it lies over the empty list at a fixed place.
  LabelAucunArchivage = new QLabel("Aucun archivage pour cet exercice", DBGridArchivage);
  LabelAucunArchivage->move(30, 60);
  LabelAucunArchivage->hide();
  auto* dernier = new QHBoxLayout;
  dernier->addWidget(new QLabel("Dernier archivage", this));
  EditDernierArchivage = new QLineEdit(this);
  EditDernierArchivage->setReadOnly(true);
  dernier->addWidget(EditDernierArchivage);
  auto* legende = new QLabel(this);
  legende->setFixedSize(12, 12);
  legende->setStyleSheet("background: yellow;");
  dernier->addWidget(legende);
  dernier->addWidget(new QLabel("Archivage N+1", this));
  racine->addLayout(dernier);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  BitBtnSupprimer = new QPushButton("&Supp. Arch.", this);
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setDefault(true);
  boutons->addWidget(BitBtnSupprimer);
  boutons->addWidget(BitBtnFermer);
  racine->addLayout(boutons);
  connect(BitBtnFermer, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] { Supprimer(); });
  connect(DBGridArchivage, &QTableWidget::cellDoubleClicked, this, [this](int, int) { BasculerSelection(); });
  connect(ComboBoxExercice, &QComboBox::currentIndexChanged, this, [this](int) { ChargerListe(); });
}

int TFormGestionArchivage::AfficherFeuille() {
  FSelection.clear();
  {
    // Clearing the combo and adding its first entry change the current index, which would run
    // ChargerListe on a half-filled combo; the list is loaded once, after the block.
    const QSignalBlocker bloque(ComboBoxExercice);
    ComboBoxExercice->clear();
    for (const std::string& e : ExercicesArchivage()) ComboBoxExercice->addItem(QString::fromStdString(e));
    ComboBoxExercice->setCurrentIndex(0);
  }
  const TDateTime dernier = DateFinDerniereArchive();
  // A date of 0 stands for no archive at all and leaves the field blank.
  EditDernierArchivage->setText(dernier == 0 ? QString() : QString::fromStdString(DateToStr(dernier)));
  LabelAucunArchivage->hide();
  ChargerListe();
  return ExecuterModal(*this);
}

void TFormGestionArchivage::ChargerListe() {
  // Marks must not outlive their list: after a change of exercise, Supprimer would otherwise
  // delete archives no longer on screen.
  FSelection.clear();
  // The combo's position picks the exercise, not its text, so the entries must keep the order
  // given by ExercicesArchivage. An empty combo has index -1, read here as 0.
  FMois = ArchivesExercice(std::max(0, ComboBoxExercice->currentIndex()));
  DBGridArchivage->setRowCount(0);
  for (int r = 0; r < static_cast<int>(FMois.size()); ++r) {
    DBGridArchivage->insertRow(r);
    // An empty item is still needed: Peindre sets the icon on it without a null test.
    DBGridArchivage->setItem(r, 0, new QTableWidgetItem);
    DBGridArchivage->setItem(r, 1, new QTableWidgetItem(QString::number(FMois[r].Mois)));
    DBGridArchivage->setItem(r, 2, new QTableWidgetItem(QString::number(FMois[r].Annee)));
  }
  LabelAucunArchivage->setVisible(FMois.empty());
  if (!FMois.empty()) DBGridArchivage->setCurrentCell(0, 1);
  Peindre();
}

void TFormGestionArchivage::Peindre() {
  const QIcon coche = style()->standardIcon(QStyle::SP_DialogApplyButton);
  // The first day of each archived month is compared with this date. For an exercise ending
  // 31/12/2023, December 2023 gives 01/12/2023 and stays plain, January 2024 gives 01/01/2024 and
  // turns yellow.
  const TDateTime fin = FinExercice();
  for (int r = 0; r < static_cast<int>(FMois.size()); ++r) {
    QTableWidgetItem* marque = DBGridArchivage->item(r, 0);
    const bool choisi = std::find(FSelection.begin(), FSelection.end(), FMois[r]) != FSelection.end();
    marque->setIcon(choisi ? coche : QIcon());
    marque->setData(Qt::UserRole, choisi);
    // An archive of N+1 in the legend's yellow.
    if (EncodeDate(FMois[r].Annee, FMois[r].Mois, 1) > fin) marque->setBackground(QColor(Qt::yellow));
  }
  BitBtnSupprimer->setEnabled(!FSelection.empty());
}

void TFormGestionArchivage::BasculerSelection() {
  std::vector<int> lignes;
  for (const QModelIndex& i : DBGridArchivage->selectionModel()->selectedRows()) lignes.push_back(i.row());
  // With no row or a single one highlighted, the current row counts. Repeated presses of the space
  // key depend on it, because each toggle clears the highlight and only moves the current row on.
  if (lignes.size() < 2) lignes = {DBGridArchivage->currentRow()};
  for (int r : lignes) {
    if (r < 0 || r >= static_cast<int>(FMois.size())) continue;
    const auto i = std::find(FSelection.begin(), FSelection.end(), FMois[r]);
    // Each row is inverted on its own: with two rows highlighted and the second already marked,
    // the first becomes marked and the second loses its mark.
    if (i == FSelection.end()) FSelection.push_back(FMois[r]);
    else FSelection.erase(i);
  }
  // On the last of three rows, min(3, 2) stays on row 2; on an empty grid the result is -1 and no
  // cell is set.
  const int suivante = std::min(DBGridArchivage->currentRow() + 1, DBGridArchivage->rowCount() - 1);
  DBGridArchivage->clearSelection();
  // NoUpdate moves the current cell without highlighting it, so the next row is not taken as part
  // of a multiple choice.
  if (suivante >= 0) DBGridArchivage->setCurrentCell(suivante, 1, QItemSelectionModel::NoUpdate);
  Peindre();
}

void TFormGestionArchivage::Supprimer() {
  if (FSelection.empty()) {
    KelMessageDlg::Afficher("Aucun archivage sélectionné !", mtInformation, mbOKSeul);
    return;
  }
  try {
    SupprimerArchives(FSelection);
    KelMessageDlg::Afficher("Suppression effectuée avec succès !", mtInformation, mbOKSeul);
    const TDateTime dernier = DateFinDerniereArchive();
    EditDernierArchivage->setText(dernier == 0 ? QString() : QString::fromStdString(DateToStr(dernier)));
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(MessageException(e), mtWarning, mbOKSeul);
  }
  // Run after a success and after a reported failure alike, so the grid shows the archives that
  // are really left and the marks are gone.
  ChargerListe();
}

bool TFormGestionArchivage::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == DBGridArchivage && Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Space) {
    BasculerSelection();
    // Returning true stops the key here; the table's own handling of space would change the
    // highlight as well.
    return true;
  }
  return QDialog::eventFilter(Objet, Event);
}

}  // namespace kel
