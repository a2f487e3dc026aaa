// The accrued bank charges assistant and its account settings (see F_AsAgiosAPayer.h).
#include "yearend/bankcharges/qt/F_AsAgiosAPayer.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "assets/yearend/OutilsCloture.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "entries/assistants/RapprochementAssistant.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/ui/U_EditionTableau.h"
#include "ui/TAttente.h"
#include "ui/qt/BoutonFiche.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/bankcharges/qt/F_AsAgiosAPayerSaisie.h"
#include "yearend/framework/qt/ApercuEdition.h"
#include "yearend/framework/qt/GroupBoxChoixCptORI.h"

namespace kel {

namespace {

// Shows the accrued bank charges of the current side in a two-tab grid and turns them into an
// accounting entry, a reconciliation or a print. Buttons, pop-up menu, double click and keys lead
// to the same methods, which call the rules of AgiosAPayer.h, then reload the list, the totals and
// the button states. FLignes mirrors the grid row for row and is how a selected row finds its
// code. ModificationFiche carries the need for a new entry from the row actions to done(), which
// asks before closing. Preparer() has to run before the window is used, since the constructor
// loads no data. A second, smaller window edits the account settings.
QString QAgio(const std::string& S) { return QString::fromStdString(S); }
QString MontantAgio(Currency C) { return QAgio(KELFormater::Nombre(C, ktcMonnetaire)); }
// The order is shared by the header labels, the cells built in ChargerListe and the right-aligned
// range colHT to colNM1 (3 to 6), so a new column has to be placed in all of them. NbColonnes
// stays last to give the count, here 8.
enum { colCompte, colLibelle, colRegul, colHT, colTVA, colTTC, colNM1, colCoche, NbColonnes };


}  // namespace

TFormAsAgiosAPayer::TFormAsAgiosAPayer(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAsAgiosAPayer");
  auto* colonne = new QVBoxLayout(this);
  Onglets = new QTabBar(this);
  Onglets->setObjectName("Onglets");
  Onglets->addTab(QString::fromUtf8("Intérêts de découvert"));
  Onglets->addTab(QString::fromUtf8("Services bancaires"));
  colonne->addWidget(Onglets);
  Grille = new QTableWidget(0, NbColonnes, this);
  Grille->setObjectName("Grille");
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grille->setSelectionMode(QAbstractItemView::SingleSelection);
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->verticalHeader()->hide();
  // The grid handles keys itself before the window sees them, so the space bar and Ctrl+Tab have
  // to be caught by eventFilter.
  Grille->installEventFilter(this);
  colonne->addWidget(Grille);
  auto* totaux = new QHBoxLayout();
  totaux->addStretch();
  totaux->addWidget(new QLabel(QStringLiteral("Total"), this));
  for (size_t i = 0; i < Totaux.size(); ++i) {
    Totaux[i] = new QLabel(this);
    Totaux[i]->setObjectName(QString("Total%1").arg(i));
    Totaux[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Totaux[i]->setMinimumWidth(90);
    totaux->addWidget(Totaux[i]);
  }
  colonne->addLayout(totaux);
  auto* boutons = new QHBoxLayout();
  BtnAjouter = BoutonFiche(this, "BtnAjouter", "&Ajouter...");
  BtnModifier = BoutonFiche(this, "BtnModifier", "&Modifier...");
  BtnSupprimer = BoutonFiche(this, "BtnSupprimer", "&Supprimer");
  BtnSelection = BoutonFiche(this, "BtnSelection", "Sé&lection");
  BtnEcriture = BoutonFiche(this, "BtnEcriture", "E&criture...");
  auto* menuEcr = new QMenu(BtnEcriture);
  ActionCreer = menuEcr->addAction(QString::fromUtf8("Créer les écritures..."), this, [this] { GenererEcritures(true); });
  ActionRapprochement = menuEcr->addAction(QStringLiteral("Rapprochement..."), this, [this] { GenererEcritures(false); });
  BtnEcriture->setMenu(menuEcr);
  BtnVisuEcr = BoutonFiche(this, "BtnVisuEcr", "&Visu. écr...");
  BtnSupprEcr = BoutonFiche(this, "BtnSupprEcr", "S&uppr. écr.");
  BtnEditions = BoutonFiche(this, "BtnEditions", "&Editions");
  auto* menuEd = new QMenu(BtnEditions);
  menuEd->addAction(QString::fromUtf8("Intérêts de découvert"), this, [this] { Editer(taInteret); });
  menuEd->addAction(QStringLiteral("Services bancaires"), this, [this] { Editer(taService); });
  BtnEditions->setMenu(menuEd);
  BtnParametres = BoutonFiche(this, "BtnParametres", "&Paramètres...");
  BtnFermer = BoutonFiche(this, "BtnFermer", "&Fermer");
  for (QPushButton* b : {BtnAjouter, BtnModifier, BtnSupprimer, BtnSelection, BtnEcriture, BtnVisuEcr, BtnSupprEcr, BtnEditions, BtnParametres})
    boutons->addWidget(b);
  boutons->addStretch();
  boutons->addWidget(BtnFermer);
  colonne->addLayout(boutons);

  // Each action runs with its error told and the window left as it was.
  const auto garde = [this](void (TFormAsAgiosAPayer::*Action)()) { return [this, Action] { ExecuterActionFenetre([this, Action] { (this->*Action)(); }); }; };
  connect(BtnAjouter, &QPushButton::clicked, this, garde(&TFormAsAgiosAPayer::Ajouter));
  connect(BtnModifier, &QPushButton::clicked, this, garde(&TFormAsAgiosAPayer::Modifier));
  connect(BtnSupprimer, &QPushButton::clicked, this, garde(&TFormAsAgiosAPayer::Supprimer));
  connect(BtnSelection, &QPushButton::clicked, this, garde(&TFormAsAgiosAPayer::Selectionner));
  connect(BtnVisuEcr, &QPushButton::clicked, this, garde(&TFormAsAgiosAPayer::VisualiserEcriture));
  connect(BtnSupprEcr, &QPushButton::clicked, this, garde(&TFormAsAgiosAPayer::SupprimerEcriture));
  connect(BtnParametres, &QPushButton::clicked, this, garde(&TFormAsAgiosAPayer::Parametres));
  // Closing passes through the done() override, which may ask about the entry and keep the window
  // open.
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(Grille, &QTableWidget::cellDoubleClicked, this, [this](int, int) { ExecuterActionFenetre([this] { Modifier(); }); });
  // Connected after both tabs were added, so the first tab becoming current during construction
  // does not trigger a load. Later, each change of tab reloads what depends on TypeEnCours().
  connect(Onglets, &QTabBar::currentChanged, this, [this](int) {
    ChargerListe();
    CalculerTotaux();
    MajBoutons();
  });
  // The grid's pop-up menu follows the buttons.
  MenuGrille = new QMenu(this);
  // Adds a menu item and keeps its button in the "bouton" property, where MajBoutons reads it to
  // copy the enabled state. An item given no button is left enabled, as its action needs no row.
  const auto item = [this](const char* Texte, QPushButton* Bouton, std::function<void()> Action) {
    QAction* a = MenuGrille->addAction(QString::fromUtf8(Texte), this, [Action] { ExecuterActionFenetre(Action); });
    a->setProperty("bouton", QVariant::fromValue(static_cast<QObject*>(Bouton)));
  };
  item("&Ajouter...", nullptr, [this] { Ajouter(); });
  item("&Modifier...", BtnModifier, [this] { Modifier(); });
  item("&Supprimer", BtnSupprimer, [this] { Supprimer(); });
  item("Sé&lectionner", BtnSelection, [this] { Selectionner(); });
  // MajBoutons reaches this item by its position, 4 counting from 0: adding or moving an item
  // above it means changing that index too.
  item("&Créer écriture", BtnEcriture, [this] { GenererEcritures(true); });
  item("&Rapprochement...", BtnEcriture, [this] { GenererEcritures(false); });
  item("&Paramètres...", nullptr, [this] { Parametres(); });
  Grille->setContextMenuPolicy(Qt::CustomContextMenu);
  // The states are refreshed just before the menu opens. The position received is relative to the
  // viewport, not to the whole grid with its header, hence the mapping through viewport().
  connect(Grille, &QWidget::customContextMenuRequested, this, [this](const QPoint& P) {
    MajBoutons();
    MenuGrille->popup(Grille->viewport()->mapToGlobal(P));
  });
  resize(900, 480);
  ApresCreation();
}

// True means that the window was shown, whichever way the user left it; it does not tell that an
// entry was created.
bool TFormAsAgiosAPayer::AfficherFeuille() {
  if (!VerifierParametresRevision()) return false;
  Preparer();
  ExecuterModal(*this);
  return true;
}

// Holds what depends on the revision date (title, N-1 heading, hidden column) and the first load,
// so that the window can be filled without being shown modally.
void TFormAsAgiosAPayer::Preparer() {
  ModificationFiche = false;
  setWindowTitle(QAgio("Agios à payer au " + DateToStr(DateRevision())));
  Grille->setHorizontalHeaderLabels({QString::fromUtf8("Compte à débiter"), QString::fromUtf8("Libellé écriture"), QString::fromUtf8("Compte de régul."),
                                     "HT", "TVA", "TTC", QAgio("HT " + DateToStr(DateAgiosNM1())), ""});
  // The N-1 column is hidden rather than removed when the revision date lies after the exercise
  // end: the column indexes stay the same and ChargerListe fills it in both cases.
  Grille->setColumnHidden(colNM1, RevisionApresFinExercice());
  Grille->horizontalHeader()->setSectionResizeMode(colLibelle, QHeaderView::Stretch);
  ChargerListe();
  CalculerTotaux();
  MajBoutons();
}

// Relies on grid row r showing FLignes[r], so the grid must not be sorted on its own. Gives 0 when
// no row is current, which the callers take as nothing to act on.
int32_t TFormAsAgiosAPayer::CodeEnCours() const {
  const int l = Grille->currentRow();
  return l >= 0 && l < static_cast<int>(FLignes.size()) ? FLignes[static_cast<size_t>(l)].Code : 0;
}

// Reloads the rows of the current tab into FLignes and the grid together. It touches neither
// totals nor buttons: callers refresh those afterwards.
void TFormAsAgiosAPayer::ChargerListe() {
  FLignes = ListeAgios(TypeEnCours());
  Grille->setRowCount(static_cast<int>(FLignes.size()));
  for (int r = 0; r < Grille->rowCount(); ++r) {
    const TAgio& a = FLignes[static_cast<size_t>(r)];
    const QString cellules[NbColonnes] = {QAgio(a.CptBQ), QAgio(a.LibEcr), QAgio(a.CptDeb), MontantAgio(a.HT), MontantAgio(a.TVA), MontantAgio(a.TTC),
                                          MontantAgio(a.HTNM1), a.Transfert ? QString(QChar(0x2714)) : QString()};
    for (int c = 0; c < NbColonnes; ++c) {
      auto* i = new QTableWidgetItem(cellules[c]);
      if (c >= colHT && c <= colNM1) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (c == colCoche) i->setTextAlignment(Qt::AlignCenter);
      if (c == colCompte) {
        QFont f = i->font();
        f.setBold(true);
        i->setFont(f);
        i->setBackground(QColor(255, 255, 204));
      }
      // The table owns the item and deletes the one it replaces, so reloading over existing cells
      // leaks nothing.
      Grille->setItem(r, c, i);
    }
  }
  // Picks the first row only when none is current, for instance after an empty tab; a current row
  // is left for the caller to move.
  if (Grille->rowCount() > 0 && Grille->currentRow() < 0) Grille->setCurrentCell(0, 0);
}

// Remembers the code rather than the row number, since a row can change position in the reload.
// When the code is gone, as after a deletion, no row matches and the selection stays where the
// reload left it.
void TFormAsAgiosAPayer::RafraichirListe() {
  const int32_t code = CodeEnCours();
  ChargerListe();
  for (int r = 0; r < static_cast<int>(FLignes.size()); ++r)
    if (FLignes[static_cast<size_t>(r)].Code == code) Grille->setCurrentCell(r, 0);
}

// The sums are asked of the rules for the whole kind, checked rows or not, and are not added up
// from the grid.
void TFormAsAgiosAPayer::CalculerTotaux() {
  const TTotauxAgios t = TotauxAgios(TypeEnCours());
  Totaux[0]->setText(MontantAgio(t.HT));
  Totaux[1]->setText(MontantAgio(t.TVA));
  Totaux[2]->setText(MontantAgio(t.TTC));
}

// AgiosSaisis() counts both kinds, so these buttons stay enabled on an empty tab when the other
// one has rows. That is why Modifier, Supprimer and Selectionner test the code again.
void TFormAsAgiosAPayer::MajBoutons() {
  const bool lignes = AgiosSaisis();
  for (QPushButton* b : {BtnEditions, BtnModifier, BtnSupprimer, BtnEcriture, BtnSelection}) b->setEnabled(lignes);
  ActionCreer->setEnabled(lignes && AgiosCoches(TypeEnCours()));
  const bool ecriture = ChercherEcritureParReference(ReferenceAgios, true) > 0;
  BtnVisuEcr->setEnabled(ecriture);
  BtnSupprEcr->setEnabled(ecriture);
  for (QAction* a : MenuGrille->actions()) {
    auto* b = qobject_cast<QPushButton*>(a->property("bouton").value<QObject*>());
    if (b) a->setEnabled(b->isEnabled());
  }
  // Has to follow the loop, which has just given this item the state of BtnEcriture. With rows but
  // none checked, BtnEcriture stays enabled for the reconciliation while creating the entry must
  // be disabled.
  MenuGrille->actions().at(4)->setEnabled(ActionCreer->isEnabled());
}

// Opens the entry window with code 0, for a new charge of the current tab's kind. The saved code
// is read only if the window was accepted and serves to select the new row; otherwise code is 0
// and the selection is not moved.
void TFormAsAgiosAPayer::Ajouter() {
  ModificationFiche = true;
  TFormAsAgiosAPayerSaisie f(this);
  f.FTypeAgio = TypeEnCours();
  const int32_t code = f.AfficherFeuille(0) ? f.CodeEnregistre() : 0;
  ChargerListe();
  for (int r = 0; r < static_cast<int>(FLignes.size()); ++r)
    if (code > 0 && FLignes[static_cast<size_t>(r)].Code == code) Grille->setCurrentCell(r, 0);
  CalculerTotaux();
  MajBoutons();
}

// Also reached by double click, which does not look at the button's state; without a current row
// it does nothing.
void TFormAsAgiosAPayer::Modifier() {
  const int32_t code = CodeEnCours();
  if (code <= 0) return;
  ModificationFiche = true;
  TFormAsAgiosAPayerSaisie f(this);
  f.FTypeAgio = TypeEnCours();
  f.AfficherFeuille(code);
  RafraichirListe();
  CalculerTotaux();
  MajBoutons();
}

void TFormAsAgiosAPayer::Supprimer() {
  const int32_t code = CodeEnCours();
  if (code > 0 && KelMessageDlg::Afficher("Etes-vous sûr de vouloir supprimer cet agio ?", mtConfirmation, mbYesNo) == mrYes) {
    SupprimerAgio(code);
    RafraichirListe();
  }
  CalculerTotaux();
  MajBoutons();
}

// Inverts the check of the current row, then moves down one, so that repeated presses of the space
// bar run through the list.
void TFormAsAgiosAPayer::Selectionner() {
  const int32_t code = CodeEnCours();
  if (code <= 0) return;
  ModificationFiche = true;
  InverserSelectionAgio(code);
  // Read before the reload, then limited to the last row: with 5 rows, row index 1 leads to 2,
  // while index 4 gives min(5, 4) = 4 and stays there.
  const int ligne = Grille->currentRow();
  ChargerListe();
  if (Grille->rowCount() > 0) Grille->setCurrentCell(std::min(ligne + 1, Grille->rowCount() - 1), 0);
  CalculerTotaux();
  MajBoutons();
}

// Builds the lines under a wait window, then previews the entry or reconciles it. Ecriture also
// serves as SeulementCoches: true takes the checked rows only, false takes every row. The
// generator is declared outside the inner block because it is used after the wait window has gone.
void TFormAsAgiosAPayer::GenererEcritures(bool Ecriture) {
  TGenererEcritureAssistant gen;
  {
    TAttente attente("AttenteGenerer");
    attente.SetTexte("Traitement en cours...");
    // The maximum counts three lines per row, but a zero amount gives no line: 4 rows of which one
    // has no VAT announce 12 steps and report 11, so the bar may end short of its maximum.
    attente.SetValeurMax(EtapesEcritureAgios(Ecriture));
    attente.SurTraitement = [&gen, Ecriture](TAttente* Sender) {
      PreparerEcritureAgios(gen, Ecriture, [Sender] {
        if (Sender) Sender->SetPosition(Sender->Position() + 1);
      });
    };
    attente.Executer();
  }
  if (Ecriture) {
    gen.Previsualiser();
    // Only a transferred entry clears the flag. After an abandoned preview, closing still offers
    // to create the entry.
    if (gen.Transfert()) ModificationFiche = false;
  } else {
    gen.Rapprocher(nroEcriture, coAgios);
  }
  MajBoutons();
}

void TFormAsAgiosAPayer::VisualiserEcriture() { VisualiserEcritureORI(ChercherEcritureParReference(ReferenceAgios, true)); }

// Searches for the entry again instead of relying on the button, whose state dates from the last
// MajBoutons.
void TFormAsAgiosAPayer::SupprimerEcriture() {
  if (ChercherEcritureParReference(ReferenceAgios, true) <= 0) {
    KelMessageDlg::Afficher("Il n'y a aucune écriture à supprimer !", mtInformation, mbOKSeul);
  } else if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir supprimer cette écriture ?", mtConfirmation, mbYesNo) == mrYes) {
    // The annexes describe the entry: they go with it, never when its deletion was refused.
    if (SupprimerEcrituresReference(ReferenceAgios, false, true, false)) {
      SupprimerAnnexesAssistant(coAgios, ReferenceAgios);
      KelMessageDlg::Afficher("L'écriture a été supprimée !", mtInformation, mbOKSeul);
    }
  }
  MajBoutons();
}

// The kind comes from the menu item, not from the tab. With interest rows only, the Editions
// button is enabled, yet printing the bank services finds no row and ends in this warning.
void TFormAsAgiosAPayer::Editer(TTypeAgio Type) {
  TEditionTableau e;
  if (!EditionAgios(Type, e)) {
    KelMessageDlg::Afficher("Il n'y a aucune donnée à éditer !", mtWarning, mbOKSeul);
    return;
  }
  ApercuEditionTableau(this, FctCodeAgios, e);
}

// Nothing is reloaded afterwards: the settings prefill the accounts of new charges, while the grid
// shows those stored in its rows.
void TFormAsAgiosAPayer::Parametres() {
  TFormAsAgiosAPayerParam f(this);
  ExecuterModal(f);
}

// Cancel returns without calling the base class, so the window stays open and the flag stays set.
// No closes without an entry; the changes to the rows are kept, as each was stored when it was
// made.
void TFormAsAgiosAPayer::done(int Resultat) {
  if (ModificationFiche) {
    const int r = KelMessageDlg::Afficher("Des modifications ont été apportées.\r\nVoulez-vous créer l'écriture ?", mtConfirmation, mbYesNoCancel);
    if (r == mrCancel) return;
    if (r == mrYes) ExecuterActionFenetre([this] { GenererEcritures(true); });
  }
  ModificationFiche = false;
  TFicheBDD::done(Resultat);
}

bool TFormAsAgiosAPayer::eventFilter(QObject* Objet, QEvent* Event) {
  // The space bar in the grid checks or unchecks the row, as "Sé&lection" does.
  if (Objet == Grille && Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Space) {
    // The key is consumed even when the button is disabled, so the grid never handles the space
    // bar itself.
    if (BtnSelection->isEnabled()) ExecuterActionFenetre([this] { Selectionner(); });
    return true;
  }
  // Ctrl+Tab changes the tab from the grid too, which would take it to move to its next cell.
  if (Objet == Grille && Event->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(Event);
    // Qt reports Shift+Tab as Key_Backtab, so Ctrl+Shift+Tab is tested under that name. With two
    // tabs both directions lead to the same one.
    if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && (k->modifiers() & Qt::ControlModifier)) {
      // 1 - index swaps 0 and 1, which holds for exactly two tabs. The change of index then
      // reloads the list through currentChanged.
      Onglets->setCurrentIndex(1 - Onglets->currentIndex());
      return true;
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

// Serves Ctrl+Tab when the key reaches the window rather than the grid, whose own case eventFilter
// has already consumed.
void TFormAsAgiosAPayer::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Tab && (Event->modifiers() & Qt::ControlModifier)) {
    Onglets->setCurrentIndex(1 - Onglets->currentIndex());
    return;
  }
  TFicheBDD::keyPressEvent(Event);
}

// ---- Settings -------------------------------------------------------------------------------------------------------

TFormAsAgiosAPayerParam::TFormAsAgiosAPayerParam(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAsAgiosAPayerParam");
  setWindowTitle(QString::fromUtf8("Paramétrage des comptes"));
  auto* colonne = new QVBoxLayout(this);
  BoxTVA = new TGroupBoxChoixCptORI("TVA sur Agios à payer", "AGIOS_PARAM", "AGIOS_PARAM_TVA", this);
  BoxTVA->setObjectName("BoxTVA");
  BoxAPayer = new TGroupBoxChoixCptORI("Agios à payer", "AGIOS_PARAM", "AGIOS_PARAM_APAYER", this);
  BoxAPayer->setObjectName("BoxAPayer");
  colonne->addWidget(BoxTVA);
  colonne->addWidget(BoxAPayer);
  auto* boutons = new QHBoxLayout();
  BtnRetablir = BoutonFiche(this, "BtnRetablir", "Rétablir les comptes par défaut");
  BtnOK = BoutonFiche(this, "BtnOK", "&OK");
  BtnOK->setDefault(true);
  BtnFermer = BoutonFiche(this, "BtnFermer", "&Fermer");
  boutons->addWidget(BtnRetablir);
  boutons->addStretch();
  boutons->addWidget(BtnOK);
  boutons->addWidget(BtnFermer);
  colonne->addLayout(boutons);
  // Both accounts are reset after one confirmation, and the window stays open so that the result
  // can be seen before leaving.
  connect(BtnRetablir, &QPushButton::clicked, this, [this] {
    if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir rétablir les comptes par défaut ?", mtWarning, mbYesNo) != mrYes) return;
    BoxTVA->RetablirCptDefaut();
    BoxAPayer->RetablirCptDefaut();
  });
  // done() comes after both saves, inside the guarded action: an error in either one skips it and
  // the window stays open.
  connect(BtnOK, &QPushButton::clicked, this, [this] {
    ExecuterActionFenetre([this] {
      BoxTVA->Enregistrer();
      BoxAPayer->Enregistrer();
      done(QDialog::Accepted);
    });
  });
  // Leaves without calling Enregistrer on either box.
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  resize(520, 260);
  ApresCreation();
}

// The accounts are loaded on showing, not in the constructor, so creating the window alone reads
// none of them.
void TFormAsAgiosAPayerParam::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  BoxTVA->Charger();
  BoxAPayer->Charger();
}

}  // namespace kel
