// The recap of the subscriptions and spreadings and its period window (see F_AboRepart_Recap.h).
#include "yearend/spreadings/qt/F_AboRepart_Recap.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "yearend/spreadings/AboRepart.h"
#include "yearend/spreadings/qt/F_AboRepartMasque.h"
#include "yearend/spreadings/qt/F_AboRepart_GenEcr.h"
#include "yearend/spreadings/qt/F_EditionAboRepart.h"
#include "yearend/spreadings/qt/F_SaisieAboRepart.h"
#include "yearend/spreadings/qt/OutilsAboRepartQt.h"

namespace kel {

using namespace aborepartqt;

// ---- The period window ------------------------------------------------------------------------------------------

TFormAboSelectDate::TFormAboSelectDate(TFormAboRepart_Recap& Recap, QWidget* Parent) : TFicheBDD(Parent), FRecap(Recap) {
  setObjectName("FormAboSelectDate");
  CheckBoxPeriode = new QCheckBox(QString::fromUtf8("Choix de la période"), this);
  CheckBoxPeriode->setObjectName("CheckBoxPeriode");
  MaskEditDu = EditDate(this, "MaskEditDu");
  MaskEditAu = EditDate(this, "MaskEditAu");
  BitBtnOk = Bouton(this, "BitBtnOk", "&Ok");
  BitBtnFermer = Bouton(this, "BitBtnFermer", "&Fermer");
  // Ticking and unticking both bring back the default dates, so clearing the box discards a period
  // typed by hand as well as locking the fields.
  connect(CheckBoxPeriode, &QCheckBox::toggled, this, [this](bool Coche) {
    MaskEditDu->setEnabled(Coche);
    MaskEditAu->setEnabled(Coche);
    RemettreDates();
  });
  connect(BitBtnOk, &QPushButton::clicked, this, [this] { Executer([this] { Valider(); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  auto* dates = new QHBoxLayout;
  dates->addWidget(new QLabel("Du", this));
  dates->addWidget(MaskEditDu);
  dates->addWidget(new QLabel("Au", this));
  dates->addWidget(MaskEditAu);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BitBtnOk);
  boutons->addWidget(BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(CheckBoxPeriode);
  principal->addLayout(dates);
  principal->addLayout(boutons);
  ApresCreation();
}

// The end date is the revision date when one is set, otherwise the end of the financial year. With
// a year from 01/01 to 31/12 and a revision at 30/06, the window proposes 01/01 to 30/06; with a
// revision date of 0 it proposes 01/01 to 31/12.
void TFormAboSelectDate::RemettreDates() {
  MaskEditDu->setText(TexteDate(DebutExercice()));
  MaskEditAu->setText(TexteDate(DateRevision() > 0 ? DateRevision() : FinExercice()));
}

// The same instance serves every opening, so what the last use left behind has to be reset here.
// FAppel must be set beforehand, since the caption depends on it.
void TFormAboSelectDate::Preparer() {
  setWindowTitle(QString::fromUtf8(FAppel ? "Ecriture d'abonnement" : "Ecritures de répartition charges/produits"));
  // Signals are blocked because unticking a box left ticked would run the toggled handler, while a
  // box already clear would emit nothing. The lines below set the fields by hand and so give the
  // same state in both cases.
  CheckBoxPeriode->blockSignals(true);
  CheckBoxPeriode->setChecked(false);
  CheckBoxPeriode->blockSignals(false);
  MaskEditDu->setEnabled(false);
  MaskEditAu->setEnabled(false);
  RemettreDates();
}

void TFormAboSelectDate::AfficherFeuille() {
  Preparer();
  ExecuterModal(*this);
}

// The dates are read even when the box is clear, in which case they are the defaults put there by
// RemettreDates. A failed check returns before the generation window is touched, and the period
// window stays open so that the input can be corrected.
void TFormAboSelectDate::Valider() {
  TDateTime du = 0, au = 0;
  if (!LireDate(MaskEditDu, du)) {
    MaskEditDu->setFocus();
    Erreur("Veuillez saisir une date correcte (JJ/MM/AAAA) !");
    return;
  }
  if (!LireDate(MaskEditAu, au)) {
    MaskEditAu->setFocus();
    Erreur("Veuillez saisir une date correcte (JJ/MM/AAAA) !");
    return;
  }
  // Equal dates pass and give a period of one day.
  if (du > au) {
    Erreur("Dates inversées !");
    return;
  }
  // The generation window belongs to the recap and is shared with GenererInventaire and the entry
  // form, so its period and both of its flags are set before GenererEcr runs.
  TFormAboRepart_GenEcr& g = *FRecap.FormAboRepart_GenEcr;
  g.FDateDeb = du;
  g.FDateFin = au;
  // An end date past the limit is brought back to it instead of being refused, and the user is
  // told. If FinExerciceNPlus(1) is 31/12/2024, typing 31/03/2025 generates up to 31/12/2024; the
  // field itself keeps the typed date.
  if (au > FinExerciceNPlus(1)) {
    g.FDateFin = FinExerciceNPlus(1);
    Informer("Attention : La génération concerne les écritures comprises entre N et N+1 !");
  }
  g.FAppel = FAppel;
  // GenererInventaire leaves this flag true on the shared window, so it has to be cleared for a
  // generation by period.
  g.FSituation = false;
  // The lines are prepared first and the window opens only if GenererEcr answers true; otherwise
  // the user gets a warning and remains in the period window.
  if (g.GenererEcr()) g.AfficherFeuille("");
  else Avertir("Aucune donnée à afficher !");
}

// ---- The recap --------------------------------------------------------------------------------------------------

TFormAboRepart_Recap::TFormAboRepart_Recap(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAboRepart_Recap");
  resize(900, 450);
  AdvStringGrid = new QTableWidget(0, NbColonnes, this);
  AdvStringGrid->setObjectName("AdvStringGrid");
  AdvStringGrid->setHorizontalHeaderLabels(
      {"", "Code", QString::fromUtf8("Libellé"), "Tiers", "Montant", QString::fromUtf8("Date début"), "Date fin", "A/R"});
  AdvStringGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  AdvStringGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  // Cells are read only, which leaves the double click free to open the entry form.
  AdvStringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  AdvStringGrid->setShowGrid(false);
  AdvStringGrid->setStyleSheet("QTableWidget::item { border-right: 1px solid #c0c0c0; }");
  AdvStringGrid->verticalHeader()->setVisible(false);
  AdvStringGrid->setColumnWidth(colVide, 12);
  // Key presses of the grid pass through eventFilter before the grid handles them.
  AdvStringGrid->installEventFilter(this);
  LabelAucun = new QLabel(QString::fromUtf8("Aucun abonnement ou répartition disponible."), this);
  LabelAucun->setObjectName("LabelAucun");
  LabelAucun->setAlignment(Qt::AlignCenter);

  RadioTous = new QRadioButton("Tous", this);
  RadioAbonnements = new QRadioButton("Abonnements", this);
  RadioRepartitions = new QRadioButton(QString::fromUtf8("Répartitions"), this);
  RadioGroupSelection = new QButtonGroup(this);
  // These ids are what FichesFiltrees reads back: 0 for no filter, 1 for subscriptions, 2 for
  // spreadings. Changing one here means changing it there.
  RadioGroupSelection->addButton(RadioTous, 0);
  RadioGroupSelection->addButton(RadioAbonnements, 1);
  RadioGroupSelection->addButton(RadioRepartitions, 2);
  RadioTous->setChecked(true);
  // idClicked answers to clicks and not to setChecked, so the initial choice above fills nothing;
  // the first filling comes from Preparer.
  connect(RadioGroupSelection, &QButtonGroup::idClicked, this, [this] {
    RemplirGrille();
    AfficherBouton();
    AdvStringGrid->horizontalHeader()->setSortIndicator(colCode, Qt::DescendingOrder);
  });

  BitBtnAjouter = Bouton(this, "BitBtnAjouter", "&Ajouter...");
  BitBtnModifier = Bouton(this, "BitBtnModifier", "&Modifier...");
  BitBtnSupprimer = Bouton(this, "BitBtnSupprimer", "&Supprimer...");
  BitBtnFermer = Bouton(this, "BitBtnFermer", "&Fermer");
  BitBtnEditions = new QToolButton(this);
  BitBtnEditions->setObjectName("BitBtnEditions");
  BitBtnEditions->setText("&Editions...");
  // With InstantPopup a click opens the menu straight away; the button has no action of its own.
  BitBtnEditions->setPopupMode(QToolButton::InstantPopup);
  auto* editions = new QMenu(BitBtnEditions);
  MenuItemListe = editions->addAction(QString::fromUtf8("Liste des abonnements et répartitions charges/produits..."));
  MenuItemSuivi = editions->addAction(QString::fromUtf8("Suivi des écritures comptabilisées..."));
  BitBtnEditions->setMenu(editions);
  BitBtnGenerer = new QToolButton(this);
  BitBtnGenerer->setObjectName("BitBtnGenerer");
  BitBtnGenerer->setText(QString::fromUtf8("&Générer ecr..."));
  BitBtnGenerer->setPopupMode(QToolButton::InstantPopup);
  auto* generer = new QMenu(BitBtnGenerer);
  MenuItemGenAbonnements = generer->addAction(QString::fromUtf8("Génération des écritures d'abonnements..."));
  MenuItemGenRepartitions = generer->addAction(QString::fromUtf8("Génération des écritures de répartitions..."));
  generer->addSeparator();
  MenuItemGenInventaire = generer->addAction(QString::fromUtf8("Génération des écritures d'inventaire..."));
  BitBtnGenerer->setMenu(generer);
  // The states are worked out again at each opening of the menu, so they follow the records and
  // entries created or deleted since the last one.
  connect(generer, &QMenu::aboutToShow, this, [this] { ActiverMenuGeneration(); });

  AdvStringGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
  MenuItemAjouter = new QAction("Ajouter...", this);
  MenuItemSupprimer = new QAction("Supprimer...", this);
  AdvStringGrid->addAction(MenuItemAjouter);
  AdvStringGrid->addAction(MenuItemSupprimer);

  connect(BitBtnAjouter, &QPushButton::clicked, this, [this] { Executer([this] { Ajouter(); }); });
  connect(MenuItemAjouter, &QAction::triggered, this, [this] { Executer([this] { Ajouter(); }); });
  connect(BitBtnModifier, &QPushButton::clicked, this, [this] { Executer([this] { Modifier(); }); });
  // The double click obeys the state of the button, so that both ways into Modifier are open or
  // closed together. The row is not passed on: Modifier reads the current one.
  connect(AdvStringGrid, &QTableWidget::cellDoubleClicked, this, [this] {
    if (BitBtnModifier->isEnabled()) Executer([this] { Modifier(); });
  });
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] { Executer([this] { Supprimer(); }); });
  connect(MenuItemSupprimer, &QAction::triggered, this, [this] { Executer([this] { Supprimer(); }); });
  connect(MenuItemGenAbonnements, &QAction::triggered, this, [this] { Executer([this] { GenererAbonnements(); }); });
  connect(MenuItemGenRepartitions, &QAction::triggered, this, [this] { Executer([this] { GenererRepartitions(); }); });
  connect(MenuItemGenInventaire, &QAction::triggered, this, [this] { Executer([this] { GenererInventaire(); }); });
  connect(MenuItemListe, &QAction::triggered, this, [this] { Executer([this] { EditionListe(); }); });
  connect(MenuItemSuivi, &QAction::triggered, this, [this] { Executer([this] { EditionSuivi(); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });

  auto* zone = new QWidget(this);
  auto* pile = new QStackedLayout(zone);
  // StackAll lets both widgets be visible in the same place, which leaves RemplirGrille free to
  // show one and hide the other. In the default mode the layout itself would decide by its current
  // index.
  pile->setStackingMode(QStackedLayout::StackAll);
  pile->addWidget(LabelAucun);
  pile->addWidget(AdvStringGrid);
  auto* selection = new QHBoxLayout;
  selection->addWidget(RadioTous);
  selection->addWidget(RadioAbonnements);
  selection->addWidget(RadioRepartitions);
  selection->addStretch();
  auto* boutons = new QHBoxLayout;
  // The explicit list of QWidget* is needed because the row mixes QPushButton and QToolButton,
  // from which no common type would be deduced.
  for (QWidget* w : std::initializer_list<QWidget*>{BitBtnAjouter, BitBtnModifier, BitBtnSupprimer, BitBtnEditions, BitBtnGenerer})
    boutons->addWidget(w);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(selection);
  principal->addWidget(zone, 1);
  principal->addLayout(boutons);

  // The assistant's windows, once each.
  FormAboRepartMasque = std::make_unique<TFormAboRepartMasque>(this);
  FormAboRepart_GenEcr = std::make_unique<TFormAboRepart_GenEcr>(this);
  FormEditionListeAboRepart = std::make_unique<TFormEditionListeAboRepart>(this);
  FormEditionAboSuiviEcr = std::make_unique<TFormEditionAboSuiviEcr>(this);
  // The entry form takes references to three windows, which must therefore exist already. The same
  // holds for the selection window of the prints further down, so this order of creation has to be
  // kept.
  FormSaisieAboRepart = std::make_unique<TFormSaisieAboRepart>(*FormAboRepartMasque, *FormAboRepart_GenEcr,
                                                               *FormEditionAboSuiviEcr, this);
  // The period window receives the recap itself and reaches the generation window through it only
  // when Valider runs.
  FormAboSelectDate = std::make_unique<TFormAboSelectDate>(*this, this);
  FormSelEditionAboRepart =
      std::make_unique<TFormSelEditionAboRepart>(*FormEditionListeAboRepart, *FormEditionAboSuiviEcr, this);
  ApresCreation();
}

// Defined here and not in the header, where the windows are only forward declared: unique_ptr
// needs their complete types to delete them. As members they go before the QObject base, and leave
// its list of children, so none is deleted twice.
TFormAboRepart_Recap::~TFormAboRepart_Recap() = default;

// When the revision settings are refused nothing is opened. The grid is filled before the modal
// loop starts, so the window appears with its rows.
void TFormAboRepart_Recap::Afficherfeuille() {
  if (!VerifierParametresRevision()) return;
  Preparer();
  ExecuterModal(*this);
}

void TFormAboRepart_Recap::Preparer() {
  setWindowTitle(QString::fromUtf8("Abonnements et répartitions de charges/produits au ") + TexteDate(DateRevision()));
  RemplirGrille();
  AfficherBouton();
}

std::vector<TFicheAboRepart> TFormAboRepart_Recap::FichesFiltrees() const {
  // checkedId gives -1 when no button is checked; like id 0 it falls through to -1, which asks for
  // the records of both types.
  const int filtre = RadioGroupSelection->checkedId();
  return TAboRepart::LireFiches(filtre == 1 ? tarAbonnement : filtre == 2 ? tarRepartition : -1);
}

void TFormAboRepart_Recap::RemplirGrille() {
  const std::vector<TFicheAboRepart> fiches = FichesFiltrees();
  QTableWidget& g = *AdvStringGrid;
  // Emptying the table deletes its items and loses the selection. A caller that wants its row back
  // must call PosSurLgn afterwards, as OuvrirSaisie does.
  g.setRowCount(0);
  for (const TFicheAboRepart& f : fiches) {
    const int r = g.rowCount();
    g.insertRow(r);
    const auto cellule = [&g, r](int c, const std::string& Texte, Qt::Alignment Alignement = Qt::AlignLeft) {
      auto* item = new QTableWidgetItem(QString::fromStdString(Texte));
      item->setTextAlignment(Alignement | Qt::AlignVCenter);
      g.setItem(r, c, item);
    };
    cellule(colVide, "");
    cellule(colCode, f.Code);
    cellule(colLibelle, f.Lib);
    cellule(colTiers, f.Tiers);
    std::string montant = KELFormater::Nombre(f.Montant, ktcMonnetaire);
    // Blanks are taken out of the formatted amount: "1 234,50" would show as "1234,50".
    montant.erase(std::remove(montant.begin(), montant.end(), ' '), montant.end());
    cellule(colMontant, montant, Qt::AlignRight);
    cellule(colDebut, f.Deb > 0 ? KELFormater::Date(f.Deb) : std::string());
    // A record without end shows a blank end date.
    cellule(colFin, f.Fin > 0 ? KELFormater::Date(f.Fin) : std::string());
    cellule(colType, f.Type == 0 ? "Abon." : f.Type == 1 ? "Rep." : "");
  }
  const bool vide = fiches.empty();
  // Exactly one of the two stacked widgets is visible: the grid when there are rows, the message
  // when there are none.
  AdvStringGrid->setVisible(!vide);
  LabelAucun->setVisible(vide);
  // Selecting the first row lets the edit and delete commands work at once, as CodeSelectionne
  // reads the current row.
  if (!vide) g.selectRow(0);
  AjusterLibelle();
}

// The decision rests on the rows in the grid, so RemplirGrille must run first, and a filter
// without rows disables these commands too. Adding stays possible, which is how an empty list gets
// its first record.
void TFormAboRepart_Recap::AfficherBouton() {
  const bool fiches = AdvStringGrid->rowCount() > 0;
  for (QWidget* w : std::initializer_list<QWidget*>{BitBtnModifier, BitBtnSupprimer, BitBtnEditions, BitBtnGenerer})
    w->setEnabled(fiches);
  MenuItemSupprimer->setEnabled(fiches);
}

// Without a match the selection is left as it was, which after RemplirGrille means the first row.
void TFormAboRepart_Recap::PosSurLgn(const std::string& Code) {
  for (int r = 0; r < AdvStringGrid->rowCount(); ++r)
    if (Trim(AdvStringGrid->item(r, colCode)->text().toStdString()) == Trim(Code)) {
      AdvStringGrid->selectRow(r);
      return;
    }
}

// An empty result stands for no current row or a row without a code cell; Modifier and Supprimer
// then do nothing.
std::string TFormAboRepart_Recap::CodeSelectionne() const {
  const int r = AdvStringGrid->currentRow();
  if (r < 0 || r >= AdvStringGrid->rowCount() || AdvStringGrid->item(r, colCode) == nullptr) return {};
  return Trim(AdvStringGrid->item(r, colCode)->text().toStdString());
}

void TFormAboRepart_Recap::OuvrirSaisie(const std::string& Code) {
  FormSaisieAboRepart->AfficherFeuille(Code, true);
  // What the entry form stored shows at once.
  RemplirGrille();
  AfficherBouton();
  // The code is asked of the form once it has closed, because a new record had none when it
  // opened. This has to follow RemplirGrille, which puts the selection back on the first row.
  PosSurLgn(FormSaisieAboRepart->CodeCourant());
}

void TFormAboRepart_Recap::Ajouter() {
  // The entry form is a single instance kept between openings, so this text would otherwise carry
  // over into the new record.
  FormSaisieAboRepart->FLibEcr.clear();
  OuvrirSaisie("");
}

void TFormAboRepart_Recap::Modifier() {
  const std::string code = CodeSelectionne();
  if (!code.empty()) OuvrirSaisie(code);
}

void TFormAboRepart_Recap::Supprimer() {
  const std::string code = CodeSelectionne();
  if (code.empty()) return;
  TFicheAboRepart fiche;
  // The record read here is not used afterwards; the call only confirms that the row still has one
  // in the database.
  if (!TAboRepart::LireFiche(code, fiche)) return;
  // The linked entries are collected while the record still exists, since the loop that deletes
  // them runs after SupprimerFiche.
  const std::vector<int32_t> ecritures = TAboRepart::EcrituresLiees(code);
  // One validated entry is enough to refuse the whole deletion, before any question is asked.
  if (TAboRepart::EcritureLieeValidee(code)) {
    Avertir("Suppression impossible ! Au moins une écriture est validée.");
    return;
  }
  if (KelMessageDlg::Afficher("Êtes-vous sûr de vouloir supprimer la ligne " + code + "?", mtWarning, mbYesNo) != mrYes) return;
  TAboRepart::SupprimerFiche(code);
  // By now the record is gone: answering no keeps its entries, not the record. The question is
  // skipped when there are no linked entries.
  if (!ecritures.empty() &&
      Demander("Voulez-vous également supprimer les écritures liées à l'abonnement/répartition " + code + "?"))
    for (const int32_t e : ecritures) SupprimerEcriture(e, false, true, {}, true, false, true, false);
  RemplirGrille();
  AfficherBouton();
}

// The first two items look at the stored records by type, whatever filter the grid has. The
// inventory item depends instead on RepartitionGeneree.
void TFormAboRepart_Recap::ActiverMenuGeneration() {
  MenuItemGenAbonnements->setEnabled(!TAboRepart::LireFiches(tarAbonnement).empty());
  MenuItemGenRepartitions->setEnabled(!TAboRepart::LireFiches(tarRepartition).empty());
  MenuItemGenInventaire->setEnabled(TAboRepartGeneration::RepartitionGeneree());
}

void TFormAboRepart_Recap::OuvrirPeriode(bool Abonnements) {
  // Set before the window opens: Preparer takes the caption from it and Valider hands it on to the
  // generation window.
  FormAboSelectDate->FAppel = Abonnements;
  FormAboSelectDate->AfficherFeuille();
}

// No period is asked and GenererEcr is not called here; the window opens directly with FSituation
// set. Both flags are written because Valider may have left other values in them.
void TFormAboRepart_Recap::GenererInventaire() {
  TFormAboRepart_GenEcr& g = *FormAboRepart_GenEcr;
  g.FSituation = true;
  g.FAppel = false;
  g.AfficherFeuille("");
}

void TFormAboRepart_Recap::EditionListe() {
  // The call has no type, so the test covers the records of both types and not just the filtered
  // rows.
  if (TAboRepart::LireFiches().empty()) return;
  FormSelEditionAboRepart->FEcriture = false;
  FormSelEditionAboRepart->AfficherFeuille();
}

void TFormAboRepart_Recap::EditionSuivi() {
  if (TAboRepart::LireFiches().empty()) return;
  FormSelEditionAboRepart->FEcriture = true;
  FormSelEditionAboRepart->AfficherFeuille();
}

// The label column takes the width left after 660, but at least 60. At the initial width of 900 it
// gets 240; at 700 the remainder would be 40, so it stays at 60.
void TFormAboRepart_Recap::AjusterLibelle() { AdvStringGrid->setColumnWidth(colLibelle, std::max(60, width() - 660)); }

void TFormAboRepart_Recap::resizeEvent(QResizeEvent* Event) {
  TFicheBDD::resizeEvent(Event);
  AjusterLibelle();
}

bool TFormAboRepart_Recap::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == AdvStringGrid && Event->type() == QEvent::KeyPress) {
    // The cast is valid because the type has just been tested as KeyPress. Returning true consumes
    // the key before the grid sees it.
    const auto* k = static_cast<QKeyEvent*>(Event);
    // Ctrl+A selects nothing.
    if (k->key() == Qt::Key_A && (k->modifiers() & Qt::ControlModifier)) return true;
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

}  // namespace kel
