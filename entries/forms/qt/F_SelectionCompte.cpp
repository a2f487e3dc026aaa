// The account multi-selection window (see the header).
#include "entries/forms/qt/F_SelectionCompte.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPalette>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/KELChaine.h"
#include "foundation/KelMessageDlg.h"
#include "ui/KELModal.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/KELFormes.h"

namespace kel {

namespace {

QString Q(const std::string& Texte) { return QString::fromStdString(Texte); }

}  // namespace

TFormSelectionCompte::TFormSelectionCompte(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormSelectionCompte");
  setWindowTitle("Sélectionner des comptes");
  auto* principal = new QVBoxLayout(this);

  GroupeRecherche = new QGroupBox("Compte", this);
  auto* recherche = new QHBoxLayout(GroupeRecherche);
  EditRecherche = new QLineEdit(GroupeRecherche);
  EditRecherche->setStyleSheet("background-color: #FFFFE1");
  XPBitBtnAvance = new QPushButton("Avancé >>>", GroupeRecherche);
  // Buttons in a dialog are auto-default unless told otherwise and take over Enter when they get
  // the focus. Turning that off here, and again for three of the bottom buttons, keeps Enter on
  // OK.
  XPBitBtnAvance->setAutoDefault(false);
  recherche->addWidget(EditRecherche, 1);
  recherche->addWidget(XPBitBtnAvance);
  principal->addWidget(GroupeRecherche);

  PanelFiltre = new QWidget(this);
  auto* filtre = new QVBoxLayout(PanelFiltre);
  filtre->setContentsMargins(0, 0, 0, 0);
  filtre->addWidget(new QLabel("Contenant les mots :", PanelFiltre));
  MemoFiltre = new QPlainTextEdit(PanelFiltre);
  MemoFiltre->setMaximumHeight(60);
  // The filter set here lets eventFilter see the memo's keys before the memo does, so that Escape
  // can close the window from there. The grid gets the same treatment for Space.
  MemoFiltre->installEventFilter(this);
  filtre->addWidget(MemoFiltre);
  PanelFiltre->hide();
  principal->addWidget(PanelFiltre);

  Grille = new QTableWidget(0, 3, this);
  Grille->setHorizontalHeaderLabels({"", "Compte", "Libellé"});
  Grille->setColumnWidth(0, 20);
  Grille->setColumnWidth(1, 100);
  Grille->setColumnWidth(2, 350);
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grille->setSelectionMode(QAbstractItemView::SingleSelection);
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Every other row on the application's grey.
  Grille->setAlternatingRowColors(true);
  {
    QPalette palette = Grille->palette();
    palette.setColor(QPalette::AlternateBase, CouleurQt(TGestionCouleur::StringToColorVR("Grise_VR")));
    Grille->setPalette(palette);
  }
  Grille->verticalHeader()->hide();
  Grille->installEventFilter(this);
  principal->addWidget(Grille, 1);
  LabelAucunResultat = new QLabel("La sélection ne retourne aucun résultat.", Grille);
  LabelAucunResultat->setAlignment(Qt::AlignCenter);
  LabelAucunResultat->hide();

  auto* bas = new QHBoxLayout();
  auto* groupeFiltre = new QGroupBox("Filtre", this);
  auto* radios = new QHBoxLayout(groupeFiltre);
  RadioTous = new QRadioButton("Tous", groupeFiltre);
  RadioSelectionne = new QRadioButton("Sélectionné", groupeFiltre);
  RadioNonSelectionne = new QRadioButton("Non sélectionné", groupeFiltre);
  RadioTous->setChecked(true);
  for (QRadioButton* r : {RadioTous, RadioSelectionne, RadioNonSelectionne}) {
    radios->addWidget(r);
    // Changing the choice makes two buttons emit toggled, the one released and the one pressed.
    // Testing Coche runs Filtrer once per change, when the new state is in place.
    connect(r, &QRadioButton::toggled, this, [this](bool Coche) {
      if (Coche) Filtrer();
    });
  }
  bas->addWidget(groupeFiltre);
  bas->addStretch(1);
  BtnSelectTout = new QPushButton("Sélect. Tout", this);
  BtnDeselectTout = new QPushButton("Désélect. Tout", this);
  BtnOK = new QPushButton("&OK", this);
  BtnAnnuler = new QPushButton("&Annuler", this);
  BtnOK->setDefault(true);
  for (QPushButton* b : {BtnSelectTout, BtnDeselectTout, BtnAnnuler}) b->setAutoDefault(false);
  for (QPushButton* b : {BtnSelectTout, BtnDeselectTout, BtnOK, BtnAnnuler}) bas->addWidget(b);
  principal->addLayout(bas);
  resize(560, 520);

  connect(EditRecherche, &QLineEdit::textChanged, this, [this] { Rechercher(); });
  connect(MemoFiltre, &QPlainTextEdit::textChanged, this, [this] { Filtrer(); });
  // isHidden reads the panel's own hide state, not whether the window is on screen, so the click
  // opens a hidden panel and closes an open one.
  connect(XPBitBtnAvance, &QPushButton::clicked, this, [this] { BasculerAvance(PanelFiltre->isHidden()); });
  connect(Grille->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int Colonne) { Trier(Colonne); });
  connect(Grille, &QTableWidget::cellDoubleClicked, this, [this](int Ligne, int) { SetCoche(Ligne, !Coche(Ligne)); });
  connect(Grille, &QTableWidget::currentCellChanged, this, [this](int Ligne, int, int, int) {
    // The search box follows the grid only when the user moves in the grid itself. While typing,
    // the focus is in the box, so the row found by Rechercher does not overwrite the typed text.
    // FRemplissage shuts this out while showEvent is filling rows.
    if (FRemplissage || !Grille->hasFocus() || Ligne < 0) return;
    // Without the blocker, setText would run Rechercher, which goes to the first match. With two
    // accounts of the same label, sorted by label, moving to the second would jump back to the
    // first.
    const QSignalBlocker bloque(EditRecherche);
    EditRecherche->setText(Grille->item(Ligne, FColonneTri)->text());
  });
  connect(BtnSelectTout, &QPushButton::clicked, this, [this] {
    for (int i = 0; i < Grille->rowCount(); ++i) SetCoche(i, true);
  });
  connect(BtnDeselectTout, &QPushButton::clicked, this, [this] {
    for (int i = 0; i < Grille->rowCount(); ++i) SetCoche(i, false);
  });
  connect(BtnOK, &QPushButton::clicked, this, [this] { Valider(); });
  connect(BtnAnnuler, &QPushButton::clicked, this, [this] { reject(); });
}

// Loads the accounts into FComptes, which showEvent later turns into rows, so this has to run
// before ShowModal. An empty result shows a warning and returns false, and the caller then never
// opens the window.
bool TFormSelectionCompte::AfficherCompte() {
  FComptes.clear();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", RequeteSelectionCompte(TypeCompte, Filtre));
  for (; !q->Eof(); q->Next())
    FComptes.emplace_back(q->FieldByName("CPT_CODE").AsString(), q->FieldByName("CPT_LIB").AsString());
  if (!FComptes.empty()) return true;
  KelMessageDlg::Afficher("Il n'y a aucun compte à sélectionner !", mtWarning, mbOKSeul);
  return false;
}

int TFormSelectionCompte::ShowModal() {
  TFormeModaleQt forme(*this);
  return KELModal::Executer(forme);
}

bool TFormSelectionCompte::Coche(int Ligne) const {
  const QTableWidgetItem* item = Grille->item(Ligne, 0);
  return item != nullptr && item->checkState() == Qt::Checked;
}

void TFormSelectionCompte::SetCoche(int Ligne, bool Valeur) {
  if (QTableWidgetItem* item = Grille->item(Ligne, 0)) item->setCheckState(Valeur ? Qt::Checked : Qt::Unchecked);
}

// Rebuilds the whole grid from FComptes at each showing, since the same form object serves several
// calls. The radio, search box and advanced panel go back to their starting state, but FColonneTri
// is kept, so the last sort column carries over.
void TFormSelectionCompte::showEvent(QShowEvent* Event) {
  TKELForm::showEvent(Event);
  FRemplissage = true;
  RadioTous->setChecked(true);
  EditRecherche->clear();
  if (!PanelFiltre->isHidden()) BasculerAvance(false);
  // CptCoche is the incoming selection and is used up here. ListeCpt then holds those codes for
  // the tick test below, until Valider replaces them with the user's choice.
  ListeCpt = DecouperComptesCoches(CptCoche);
  CptCoche.clear();
  // With sorting on, setItem could move a row as soon as its cell is set, and the following cells
  // would land on another row.
  Grille->setSortingEnabled(false);
  Grille->setRowCount(static_cast<int>(FComptes.size()));
  for (int i = 0; i < static_cast<int>(FComptes.size()); ++i) {
    const auto& [code, libelle] = FComptes[static_cast<size_t>(i)];
    auto* coche = new QTableWidgetItem();
    coche->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    coche->setCheckState(std::find(ListeCpt.begin(), ListeCpt.end(), code) != ListeCpt.end() ? Qt::Checked
                                                                                              : Qt::Unchecked);
    Grille->setItem(i, 0, coche);
    Grille->setItem(i, 1, new QTableWidgetItem(Q(code)));
    Grille->setItem(i, 2, new QTableWidgetItem(Q(libelle)));
    // A row left from the previous showing keeps its hidden flag even when its items are replaced.
    Grille->setRowHidden(i, false);
  }
  // Sorting moves whole rows, so from here a row number no longer matches an index in FComptes.
  // Code that needs the account must read it from column 1, as Valider does.
  if (FColonneTri == 2) Grille->sortItems(2, Qt::AscendingOrder);
  Filtrer();
  if (Grille->rowCount() > 0) Grille->setCurrentCell(0, 1);
  FRemplissage = false;
  EditRecherche->setFocus();
}

// Clicks on the tick column or on the current sort column do nothing, and the order is always
// ascending. FColonneTri changes before the boxes are cleared because the handlers those clears
// can trigger read it.
void TFormSelectionCompte::Trier(int Colonne) {
  if ((Colonne != 1 && Colonne != 2) || Colonne == FColonneTri) return;
  FColonneTri = Colonne;
  Grille->sortItems(Colonne, Qt::AscendingOrder);
  MemoFiltre->clear();
  EditRecherche->clear();
  Filtrer();
}

// A row shows when it passes both the radio choice and the memo text. That text is taken whole as
// one substring of the sort column, ignoring case: "caisse" keeps "Petite Caisse".
void TFormSelectionCompte::Filtrer() {
  GroupeRecherche->setTitle(FColonneTri == 2 ? "Libellé" : "Compte");
  const QString mots = MemoFiltre->toPlainText();
  int visibles = 0;
  for (int i = 0; i < Grille->rowCount(); ++i) {
    const bool coche = Coche(i);
    bool montre = RadioTous->isChecked() || (RadioSelectionne->isChecked() && coche) ||
                  (RadioNonSelectionne->isChecked() && !coche);
    if (montre && !mots.isEmpty()) montre = Grille->item(i, FColonneTri)->text().contains(mots, Qt::CaseInsensitive);
    Grille->setRowHidden(i, !montre);
    if (montre) ++visibles;
  }
  // The label lies over the grid outside any layout, so it is centred again at each pass. A grid
  // 400 high puts it at 190, covering 190 to 210.
  LabelAucunResultat->setGeometry(0, Grille->height() / 2 - 10, Grille->width(), 20);
  LabelAucunResultat->setVisible(visibles == 0);
}

// Goes to the first row whose sort column starts with the typed text, ignoring case and outer
// spaces. With 401000, 411000 and 411200, "411" stops at 411000. Empty text matches the first row,
// and no match leaves the current row alone.
void TFormSelectionCompte::Rechercher() {
  const QString texte = EditRecherche->text().trimmed().toUpper();
  for (int i = 0; i < Grille->rowCount(); ++i) {
    if (!Grille->item(i, FColonneTri)->text().toUpper().startsWith(texte)) continue;
    Grille->setCurrentCell(i, FColonneTri);
    return;
  }
}

void TFormSelectionCompte::BasculerAvance(bool Ouvrir) {
  PanelFiltre->setVisible(Ouvrir);
  XPBitBtnAvance->setText(Ouvrir ? "Simplifié <<<" : "Avancé >>>");
  // Clearing on closing as well as on opening means a hidden panel never leaves a word filter
  // active.
  MemoFiltre->clear();
  if (Ouvrir) MemoFiltre->setFocus();
  else EditRecherche->setFocus();
}

bool TFormSelectionCompte::eventFilter(QObject* Objet, QEvent* Event) {
  if (Event->type() == QEvent::KeyPress) {
    const auto* touche = static_cast<QKeyEvent*>(Event);
    if (Objet == MemoFiltre && touche->key() == Qt::Key_Escape) {
      reject();
      return true;
    }
    if (Objet == Grille && touche->key() == Qt::Key_Space) {
      // Space moves to the next visible row, and stays put if there is none below. Returning true
      // keeps the key from the grid, which would otherwise handle it itself.
      for (int i = Grille->currentRow() + 1; i < Grille->rowCount(); ++i) {
        if (Grille->isRowHidden(i)) continue;
        // currentColumn is -1 when no cell is current, hence the floor at 0.
        Grille->setCurrentCell(i, std::max(Grille->currentColumn(), 0));
        break;
      }
      return true;
    }
  }
  return TKELForm::eventFilter(Objet, Event);
}

void TFormSelectionCompte::Valider() {
  // Every row back in the grid, so that the ticks a filter hides are returned too.
  RadioTous->setChecked(true);
  EditRecherche->clear();
  if (!PanelFiltre->isHidden()) BasculerAvance(false);
  Filtrer();
  std::vector<std::string> coches;
  for (int i = 0; i < Grille->rowCount(); ++i)
    if (Coche(i)) coches.push_back(Grille->item(i, 1)->text().toStdString());
  // Exactly MaxComptesSelection ticks are accepted. Above that the window stays open with its
  // ticks, and ListeCpt is not touched.
  if (static_cast<int>(coches.size()) > MaxComptesSelection) {
    KelMessageDlg::Afficher(MessageMaxComptesSelection, mtWarning, mbOKSeul);
    return;
  }
  ListeCpt = std::move(coches);
  accept();
}

TSelectionCompte::TSelectionCompte() : FForme(std::make_unique<TFormSelectionCompte>()) {}
TSelectionCompte::~TSelectionCompte() = default;

// Copies the settings to the form, loads the accounts, then shows the window. The copies come
// first because AfficherCompte builds its query from TypeCompte and Filtre, and showEvent reads
// CptCoche. False means either no account or a cancel, and in both cases ListeCompte and ListeMemo
// keep their earlier values.
bool TSelectionCompte::Executer(const std::string& Cpt) {
  TFormSelectionCompte& f = *FForme;
  f.setWindowTitle(Q(Titre));
  f.TypeCompte = TypeCompte;
  f.TypeRetour = TypeRetour;
  f.Filtre = Filtre;
  f.CptCoche = Cpt;
  if (!f.AfficherCompte()) return false;
  if (f.ShowModal() != QDialog::Accepted) return false;
  RetourCompte();
  return true;
}

void TSelectionCompte::RetourCompte() {
  const TRetourSelection r = RetourSelection(FForme->ListeCpt, TypeRetour);
  ListeCompte = r.ListeCompte;
  ListeMemo = r.ListeMemo;
}

}  // namespace kel
