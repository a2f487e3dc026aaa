// The free-enjoyment selection of a building (see F_SelectionTitreGratuit.h).
#include "yearend/partners/qt/F_SelectionTitreGratuit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QVBoxLayout>

#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/partners/qt/F_GestionAssocie.h"
#include "yearend/partners/qt/F_GestionTiersJG.h"
#include "yearend/partners/qt/OutilsAssociesQt.h"

namespace kel {

// Only the controls are built here; the rows wait for showEvent, since they depend on Immeuble.
// The ticks live in the grid alone while the window is open and reach the database code through
// Enregistrer, called on closing.
TFormSelectionTitreGratuit::TFormSelectionTitreGratuit(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormSelectionTitreGratuit");
  setWindowTitle(QString::fromUtf8("Entités bénéficiant de la jouissance gratuite de l'immeuble"));
  Grille = new QTableWidget(0, 5, this);
  Grille->setObjectName("Grille");
  Grille->setHorizontalHeaderLabels({QString(), "Nature", "Nom / Raison Sociale", QString::fromUtf8("Prénom"), QString()});
  Grille->setColumnHidden(colCode, true);
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->setAlternatingRowColors(true);
  Grille->verticalHeader()->setVisible(false);
  Grille->horizontalHeader()->setStretchLastSection(false);
  // The name column takes the width left over, which is why stretching of the last section is
  // turned off just before.
  Grille->horizontalHeader()->setSectionResizeMode(colNom, QHeaderView::Stretch);
  LabelAucunResultat = new QLabel(QString::fromUtf8("La sélection ne retourne aucun résultat."), this);
  LabelAucunResultat->setObjectName("LabelAucunResultat");
  LabelAucunResultat->setVisible(false);

  // Radio buttons exclude each other within one parent, so each filter needs its own group box: a
  // choice of nature then leaves the choice of selection as it is.
  auto* groupeSelection = new QGroupBox("Filtre", this);
  auto* lSelection = new QVBoxLayout(groupeSelection);
  const char* selections[] = {"Tous", "Sélectionné", "Non sélectionné"};
  for (size_t i = 0; i < FiltreSelection.size(); ++i) {
    FiltreSelection[i] = new QRadioButton(QString::fromUtf8(selections[i]), groupeSelection);
    FiltreSelection[i]->setObjectName(QString("FiltreSelection%1").arg(i));
    lSelection->addWidget(FiltreSelection[i]);
    // The clicked signal comes from the user only, not from setChecked. Code that resets a filter
    // must therefore call AppliquerFiltres itself, as showEvent and Enregistrer do.
    connect(FiltreSelection[i], &QRadioButton::clicked, this, [this] { AppliquerFiltres(); });
  }
  auto* groupeNature = new QGroupBox("Filtre", this);
  auto* lNature = new QVBoxLayout(groupeNature);
  const char* natures[] = {"Tous", "Associés", "Usufruitiers", "Tiers"};
  for (size_t i = 0; i < FiltreNature.size(); ++i) {
    FiltreNature[i] = new QRadioButton(QString::fromUtf8(natures[i]), groupeNature);
    FiltreNature[i]->setObjectName(QString("FiltreNature%1").arg(i));
    lNature->addWidget(FiltreNature[i]);
    connect(FiltreNature[i], &QRadioButton::clicked, this, [this] { AppliquerFiltres(); });
  }
  BitBtnSelectTout = associesqt::Bouton(this, "BitBtnSelectTout", "&Sélect. Tout");
  BitBtnDeselectTout = associesqt::Bouton(this, "BitBtnDeselectTout", "&Désélect. Tout");
  BitBtnGestion = associesqt::Bouton(this, "BitBtnGestion", "&Gestion...");
  auto* menu = new QMenu(BitBtnGestion);
  ActionAssocies = menu->addAction(QString::fromUtf8("Associés..."));
  ActionTiers = menu->addAction("Tiers...");
  connect(ActionAssocies, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { GestionAssocies(); }); });
  BitBtnGestion->setMenu(menu);
  connect(ActionTiers, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { GestionTiers(); }); });
  BitBtnFermer = associesqt::Bouton(this, "BitBtnFermer", "&Fermer");
  connect(BitBtnSelectTout, &QPushButton::clicked, this, [this] { CocherTout(true); });
  connect(BitBtnDeselectTout, &QPushButton::clicked, this, [this] { CocherTout(false); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { close(); });
  // The ticks are stored whatever closes the window.
  OnCloseQuery = [this](TKELFormAbstraite&, bool& Fermer) {
    // Set before the write, so the result of the write does not decide whether the window closes.
    Fermer = true;
    ExecuterActionFenetre([this] { Enregistrer(); });
  };

  auto* droite = new QVBoxLayout;
  droite->addWidget(groupeSelection);
  droite->addWidget(groupeNature);
  droite->addWidget(BitBtnSelectTout);
  droite->addWidget(BitBtnDeselectTout);
  droite->addWidget(BitBtnGestion);
  droite->addStretch();
  droite->addWidget(BitBtnFermer);
  auto* gauche = new QVBoxLayout;
  gauche->addWidget(Grille, 1);
  gauche->addWidget(LabelAucunResultat);
  auto* principal = new QHBoxLayout(this);
  principal->addLayout(gauche, 1);
  principal->addLayout(droite);
  resize(640, 420);
  ApresCreation();
}

// Immeuble must be set before this call, because showing the window loads the entities of that
// building.
int TFormSelectionTitreGratuit::AfficherFeuille() { return ExecuterModal(*this); }

// Both filters go back to "Tous" before the rows are loaded, and AppliquerFiltres runs last
// because it reads the tick and nature cells that ChargerSelection creates.
void TFormSelectionTitreGratuit::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  LabelAucunResultat->setVisible(false);
  FiltreSelection[0]->setChecked(true);
  FiltreNature[0]->setChecked(true);
  ExecuterActionFenetre([this] { ChargerSelection(); });
  AppliquerFiltres();
}

// Fills FEntites and the grid together, so that row r shows FEntites[r]; Enregistrer relies on
// this match to find the nature and code of a ticked row. Each row gets an item in all five
// columns, which lets the other methods read the cells without a null test.
void TFormSelectionTitreGratuit::ChargerSelection() {
  FEntites = EntitesJouissanceGratuite(Immeuble);
  Grille->setRowCount(static_cast<int>(FEntites.size()));
  for (int r = 0; r < static_cast<int>(FEntites.size()); ++r) {
    const TEntiteImmeuble& e = FEntites[static_cast<size_t>(r)];
    auto* coche = new QTableWidgetItem;
    coche->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    // The first state of the box comes from Lie, the link already known for this building.
    coche->setCheckState(e.Lie ? Qt::Checked : Qt::Unchecked);
    Grille->setItem(r, colStatut, coche);
    Grille->setItem(r, colNature, new QTableWidgetItem(QString::fromStdString(LibelleNatureEntite(e.Nature))));
    Grille->setItem(r, colNom, new QTableWidgetItem(QString::fromStdString(e.Nom)));
    Grille->setItem(r, colPrenom, new QTableWidgetItem(QString::fromStdString(e.Prenom)));
    Grille->setItem(r, colCode, new QTableWidgetItem(QString::number(e.Code)));
  }
}

// Rows are hidden and not removed, so the row numbers still match FEntites and a hidden row keeps
// its tick. Both filters must accept a row for it to show.
void TFormSelectionTitreGratuit::AppliquerFiltres() {
  // Indexed like the FiltreNature buttons, but compared with the text of the nature cell, hence
  // wording that differs from the captions. A change in what LibelleNatureEntite returns must be
  // carried over here, or the filter finds no row.
  static const char* const Natures[] = {"", "Associé", "Usufruit", "Tiers"};
  int selection = 0, nature = 0;
  for (size_t i = 0; i < FiltreSelection.size(); ++i)
    if (FiltreSelection[i]->isChecked()) selection = static_cast<int>(i);
  for (size_t i = 0; i < FiltreNature.size(); ++i)
    if (FiltreNature[i]->isChecked()) nature = static_cast<int>(i);
  int visibles = 0;
  for (int r = 0; r < Grille->rowCount(); ++r) {
    const bool coche = Grille->item(r, colStatut)->checkState() == Qt::Checked;
    // Choice 1 keeps the ticked rows and choice 2 the others: for 2, (2 == 1) is false, which
    // equals coche only when the box is empty. A ticked "Tiers" row thus shows with choices 1 and
    // 3, and is hidden with 1 and 1.
    bool visible = selection == 0 || (selection == 1) == coche;
    if (nature != 0)
      visible = visible && Grille->item(r, colNature)->text().compare(QString::fromUtf8(Natures[nature]), Qt::CaseInsensitive) == 0;
    Grille->setRowHidden(r, !visible);
    if (visible) ++visibles;
  }
  // An empty grid also counts zero visible rows, so the message appears when the building has no
  // entity to offer as well as when the filters exclude them all.
  LabelAucunResultat->setVisible(visibles == 0);
}

// Works on all rows, including those a filter hides at that moment.
void TFormSelectionTitreGratuit::CocherTout(bool Coche) {
  for (int r = 0; r < Grille->rowCount(); ++r) Grille->item(r, colStatut)->setCheckState(Coche ? Qt::Checked : Qt::Unchecked);
}

// The partner window may change names or entities, so the rows are read again once it closes. The
// new rows must then pass through AppliquerFiltres, as the filter buttons keep their choice.
void TFormSelectionTitreGratuit::GestionAssocies() {
  TFormGestionAssocie associes(this);
  associes.AfficherFeuille();
  ChargerSelection();
  AppliquerFiltres();
}

void TFormSelectionTitreGratuit::GestionTiers() {
  TFormGestionTiersJG tiers(this);
  tiers.AfficherFeuille();
  ChargerSelection();
  AppliquerFiltres();
}

// Passes the complete set of ticked entities in one call, as nature and code pairs; with no tick
// the list is empty and the call is still made.
void TFormSelectionTitreGratuit::Enregistrer() {
  FiltreSelection[0]->setChecked(true);
  FiltreNature[0]->setChecked(true);
  AppliquerFiltres();
  std::vector<TLienImmeuble> liens;
  // The tick alone decides, not the visibility of the row. The second bound keeps the index inside
  // FEntites should the grid ever hold more rows.
  for (int r = 0; r < Grille->rowCount() && r < static_cast<int>(FEntites.size()); ++r)
    if (Grille->item(r, colStatut)->checkState() == Qt::Checked)
      liens.push_back(TLienImmeuble{FEntites[static_cast<size_t>(r)].Nature, FEntites[static_cast<size_t>(r)].Code});
  EnregistrerLiensImmeuble(Immeuble, liens);
}

}  // namespace kel
