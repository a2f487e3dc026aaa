// The advances and deposits window (see F_AsAvanceEtAcompte.h).
#include "yearend/doubtful/qt/F_AsAvanceEtAcompte.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include "assets/yearend/OutilsCloture.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "yearend/doubtful/qt/F_EditionAsAvanceEtAcompte.h"

namespace kel {

namespace {

// Position of the label in the grid, the one column that can be edited. The titles follow the same
// column order, the last being the untitled tick.
constexpr int ColLibelleAva = 2;
constexpr const char* TitresAva[5] = {"Compte", "Intitulé", "Libellé", "Solde", ""};

}  // namespace

// Lays out the window and connects its handlers without loading any row; showEvent does that. The
// handlers read the account, label and tick back from the cells, so the column order matters
// throughout.
TFormAsAvanceEtAcompte::TFormAsAvanceEtAcompte(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAsAvanceEtAcompte");
  setWindowTitle("Avances et acomptes");
  setToolTip(QString::fromUtf8("Les avances et acomptes présentent les comptes clients ayant un solde créditeur pour comptabiliser "
                               "l'écriture de compte à compte C/4191, pour la présentation du bilan.\nLe libellé pour l'écriture est "
                               "accessible en double-cliquant dessus ou en appuyant sur la touche Entrée."));
  Grille = new QTableWidget(0, 5, this);
  Grille->setObjectName("DBGridEcriture");
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grille->setSelectionMode(QAbstractItemView::SingleSelection);
  // No gesture opens an editor by itself: editing starts through the explicit editItem calls, on
  // double click here and on Enter in eventFilter.
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->verticalHeader()->hide();
  for (int c = 0; c < 5; ++c) Grille->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromUtf8(TitresAva[c])));
  const int largeurs[5] = {85, 180, 180, 80, 15};
  for (int c = 0; c < 5; ++c) Grille->setColumnWidth(c, largeurs[c]);
  // The filter sees key presses before the grid, which would otherwise use Space and Enter its own
  // way.
  Grille->installEventFilter(this);
  connect(Grille->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
    // The tick column has no sort order, so a click on its header does nothing.
    if (c < 4) Trier(c);
  });
  connect(Grille, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) {
    if (c == ColLibelleAva) Grille->editItem(Grille->item(r, ColLibelleAva));
  });
  connect(Grille, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* Item) {
    // itemChanged also fires when the code fills cells. Without the flag, each label just read by
    // Remplir would be written straight back.
    if (FRemplissage || Item->column() != ColLibelleAva) return;
    const int r = Item->row();
    // The tick is passed along unchanged because the call stores label and tick together for the
    // account.
    ModifierAvanceAcompte(Grille->item(r, 0)->text().toStdString(), Item->text().toStdString(),
                          Grille->item(r, 4)->text() == QString::fromUtf8("✓"));
  });
  BtnEdition = new QPushButton("&Edition", this);
  BtnEdition->setObjectName("BtnEdition");
  BtnEcriture = new QPushButton("E&criture", this);
  BtnEcriture->setObjectName("BtnEcriture");
  BtnVisu = new QPushButton(QString::fromUtf8("&Visu. écr..."), this);
  BtnVisu->setObjectName("BtnVisu");
  BtnVisu->setToolTip(QString::fromUtf8("Visualiser l'écriture créée par l'assistant"));
  BtnSuppr = new QPushButton(QString::fromUtf8("S&uppr. écr."), this);
  BtnSuppr->setObjectName("BtnSuppr");
  BtnSuppr->setToolTip(QString::fromUtf8("Supprimer l'écriture créée par l'assistant"));
  BtnFermer = new QPushButton("&Fermer", this);
  BtnFermer->setObjectName("BtnFermer");
  for (QPushButton* b : {BtnEdition, BtnEcriture, BtnVisu, BtnSuppr, BtnFermer}) b->setAutoDefault(false);
  // Wraps a button's action so that an EGestion becomes an error message instead of escaping from
  // a Qt slot. Action is captured by value since it runs long after garde has returned.
  const auto garde = [](std::function<void()> Action) {
    return [Action] {
      try {
        Action();
      } catch (const EGestion& e) {
        KelMessageDlg::Afficher(e.Message(), mtError, mbOKSeul, 0);
      }
    };
  };
  connect(BtnEdition, &QPushButton::clicked, this, garde([] {
            TFormEditionAsAvanceEtAcompte edition;
            // The preview opens only when Charger reports success.
            if (edition.Charger()) edition.PrevisualiserModal();
          }));
  connect(BtnEcriture, &QPushButton::clicked, this, garde([this] {
            // FOrdre is read at the click, so the entry follows the order then shown. The buttons
            // are refreshed because viewing and deleting depend on whether an entry exists.
            GenererEcritureAvances(FOrdre, false);
            ActualiserBoutons();
          }));
  connect(BtnVisu, &QPushButton::clicked, this,
          garde([] { VisualiserEcritureORI(ChercherEcritureParReference("ORI_AVA", true)); }));
  connect(BtnSuppr, &QPushButton::clicked, this, garde([this] {
            // Any answer other than yes leaves the entry and the buttons as they are.
            if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir supprimer l'écriture comptable de cet assistant ?", mtConfirmation,
                                        mbYesNo, 0) != mrYes)
              return;
            SupprimerEcrituresReference("ORI_AVA", false, true, false);
            ActualiserBoutons();
          }));
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  auto* b = new QHBoxLayout;
  b->addWidget(BtnEdition);
  b->addWidget(BtnEcriture);
  b->addWidget(BtnVisu);
  b->addWidget(BtnSuppr);
  b->addStretch();
  b->addWidget(BtnFermer);
  auto* l = new QVBoxLayout(this);
  l->addWidget(Grille);
  l->addLayout(b);
  resize(600, 400);
  ApresCreation();
}

int TFormAsAvanceEtAcompte::ShowModal() { return ExecuterModal(*this); }

void TFormAsAvanceEtAcompte::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  setWindowTitle(QString::fromStdString("Avances et acomptes au " + DateToStr(DateRevision())));
  // The stored rows must be rebuilt before Trier, which ends by reading them into the grid. Each
  // showing therefore starts again in account order, whatever column was chosen before.
  RafraichirAvancesAcomptes();
  Trier(0);
}

void TFormAsAvanceEtAcompte::Trier(int Colonne) {
  // The cast relies on the values of TOrdreAvance following columns 0 to 3.
  FOrdre = static_cast<TOrdreAvance>(Colonne);
  for (int c = 0; c < 4; ++c) {
    QTableWidgetItem* t = Grille->horizontalHeaderItem(c);
    // Titles are rebuilt from TitresAva each time, so the mark never piles up: sorting on column 3
    // shows "Solde >" in bold and returns the other three to plain text.
    t->setText(c == Colonne ? QString::fromUtf8(TitresAva[c]) + " >" : QString::fromUtf8(TitresAva[c]));
    QFont f = t->font();
    f.setBold(c == Colonne);
    t->setFont(f);
  }
  Remplir();
}

void TFormAsAvanceEtAcompte::Remplir() {
  // Stays set until every cell is in place, which keeps the itemChanged handler from saving during
  // the fill.
  FRemplissage = true;
  const std::vector<TLigneAvance> lignes = LireAvancesAcomptes(FOrdre);
  Grille->setRowCount(static_cast<int>(lignes.size()));
  for (int r = 0; r < static_cast<int>(lignes.size()); ++r) {
    const TLigneAvance& l = lignes[static_cast<size_t>(r)];
    // A zero balance is shown blank, and the tick is plain text: an empty cell means not ticked,
    // which is how the handlers read it.
    const QString textes[5] = {QString::fromStdString(l.Compte), QString::fromStdString(l.Intitule), QString::fromStdString(l.Libelle),
                               QString::fromStdString(l.Solde == Currency() ? std::string() : KELFormater::Nombre(l.Solde, ktcMonnetaire)),
                               l.Transfert ? QString::fromUtf8("✓") : QString()};
    for (int c = 0; c < 5; ++c) {
      auto* it = new QTableWidgetItem(textes[c]);
      Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
      // Other cells lack the editable flag, so editItem could not open them.
      if (c == ColLibelleAva) f |= Qt::ItemIsEditable;
      it->setFlags(f);
      if (c == 3) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (c == 0) {
        it->setBackground(QColor(0xFF, 0xFF, 0x80));
        QFont g = it->font();
        g.setBold(true);
        it->setFont(g);
      }
      Grille->setItem(r, c, it);
    }
  }
  // Gives Space and Enter a current row at once.
  if (Grille->rowCount() > 0) Grille->setCurrentCell(0, 0);
  FRemplissage = false;
  ActualiserBoutons();
}

void TFormAsAvanceEtAcompte::ActualiserBoutons() {
  const bool lignes = Grille->rowCount() > 0;
  BtnEcriture->setEnabled(lignes);
  BtnEdition->setEnabled(lignes);
  Grille->setEnabled(lignes);
  // Tested apart from the rows, -1 meaning no entry: one made earlier can still be viewed or
  // deleted when the grid is empty.
  const bool ecriture = ChercherEcritureParReference("ORI_AVA", true) != -1;
  BtnVisu->setEnabled(ecriture);
  BtnSuppr->setEnabled(ecriture);
}

bool TFormAsAvanceEtAcompte::eventFilter(QObject* Objet, QEvent* Event) {
  // The keys the label's editor lets through are not the grid's.
  const auto edition = [this] {
    // An open cell editor is a visible line edit somewhere below the grid, and findChildren
    // searches all levels.
    for (const QLineEdit* e : Grille->findChildren<QLineEdit*>())
      if (e->isVisible()) return true;
    return false;
  };
  if (Objet == Grille && Event->type() == QEvent::KeyPress && !edition()) {
    const int k = static_cast<QKeyEvent*>(Event)->key();
    const int r = Grille->currentRow();
    if (k == Qt::Key_Space && r >= 0) {
      // This is the new state, not the present one: an empty cell gives true, so the row becomes
      // ticked.
      const bool coche = Grille->item(r, 4)->text().isEmpty();
      ModifierAvanceAcompte(Grille->item(r, 0)->text().toStdString(), Grille->item(r, ColLibelleAva)->text().toStdString(), coche);
      FRemplissage = true;
      Grille->item(r, 4)->setText(coche ? QString::fromUtf8("✓") : QString());
      FRemplissage = false;
      // Moving down lets repeated presses of Space work through the list; on the last row the
      // cursor stays.
      if (r + 1 < Grille->rowCount()) Grille->setCurrentCell(r + 1, Grille->currentColumn());
      // Returning true stops the key here, before the grid handles it too.
      return true;
    }
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && r >= 0) {
      Grille->setCurrentCell(r, ColLibelleAva);
      Grille->editItem(Grille->item(r, ColLibelleAva));
      return true;
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

}  // namespace kel
