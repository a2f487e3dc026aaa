// The label and deactivated-account tools of the chart (see F_OutilsComptes.h).
#include "accounting/qt/F_OutilsComptes.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <vector>

#include "accounting/OutilsPlanComptable.h"
#include "accounting/Regroupements.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/context/ComptesDossier.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ChoixEnregListe.h"
#include "accounting/qt/EditCompte.h"
#include "foundation/KelMessageDlg.h"
#include "ui/TAttente.h"
#include "accounting/qt/F_ModifCompte.h"
#include "accounting/qt/OutilsComptesQt.h"

namespace kel {

namespace {

// Column indexes of DBGridSupp. The values 0, 1 and 2 follow the order of the header labels in the
// TFormSupCompteInact constructor, so moving a column means changing both.
enum { ColSupCoche, ColSupCompte, ColSupIntitule };

// Returns void, which lets the void methods below write "return InformerOutils(...)" to tell the
// user and leave in one statement.
void InformerOutils(const std::string& Message) { KelMessageDlg::Afficher(Message, mtInformation, mbOKSeul); }
void AvertirOutils(const std::string& Message) { KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul); }
std::string TexteOutils(const QLineEdit* Edit) { return Edit->text().toStdString(); }

}  // namespace

// ---- Label changes --------------------------------------------------------------------------------------------

TFormOutilsComptes::TFormOutilsComptes(QWidget* Parent) : TFicheBDD(Parent) {
  // The form holds two independent choices: the mode (case change or replacement) and, inside the
  // first mode, upper or lower case. Each pair has its own button group, so ticking one pair never
  // unticks the other.
  setObjectName("FormOutilsComptes");
  setWindowTitle(QString::fromUtf8("Modifications d'intitulés"));
  RadioButtonMinMaj = new QRadioButton(this);
  RadioButtonMinMaj->setObjectName("RadioButtonMinMaj");
  RadioGroupIntitules = new QGroupBox(QString::fromUtf8("Intitulés"), this);
  RadioGroupIntitules->setObjectName("RadioGroupIntitules");
  RadioMajuscules = new QRadioButton(QString::fromUtf8("Intitulés en majuscules"), RadioGroupIntitules);
  RadioMajuscules->setObjectName("RadioMajuscules");
  RadioMinuscules = new QRadioButton(QString::fromUtf8("Intitulés en minuscules"), RadioGroupIntitules);
  RadioMinuscules->setObjectName("RadioMinuscules");
  // Kept as a member because showEvent has to lift its exclusivity for a moment. Valider tests the
  // radio buttons themselves, not the ids 0 and 1.
  FGroupeCasse = new QButtonGroup(this);
  FGroupeCasse->addButton(RadioMajuscules, 0);
  FGroupeCasse->addButton(RadioMinuscules, 1);
  auto* casse = new QVBoxLayout(RadioGroupIntitules);
  casse->addWidget(RadioMajuscules);
  casse->addWidget(RadioMinuscules);

  RadioButtonRemplacement = new QRadioButton(this);
  RadioButtonRemplacement->setObjectName("RadioButtonRemplacement");
  GroupBoxRemplacement = new QGroupBox("Remplacement", this);
  GroupBoxRemplacement->setObjectName("GroupBoxRemplacement");
  EditRechercher = new QLineEdit(GroupBoxRemplacement);
  EditRechercher->setObjectName("EditRechercher");
  EditRemplacerPar = new QLineEdit(GroupBoxRemplacement);
  EditRemplacerPar->setObjectName("EditRemplacerPar");
  auto* remplacement = new QGridLayout(GroupBoxRemplacement);
  remplacement->addWidget(new QLabel("Rechercher", GroupBoxRemplacement), 0, 0);
  remplacement->addWidget(EditRechercher, 0, 1);
  remplacement->addWidget(new QLabel("Remplacer par", GroupBoxRemplacement), 1, 0);
  remplacement->addWidget(EditRemplacerPar, 1, 1);
  auto* modes = new QButtonGroup(this);
  modes->addButton(RadioButtonMinMaj);
  modes->addButton(RadioButtonRemplacement);
  // Checked before the toggled signals are connected, so the handler does not run here; the
  // explicit RadioButtonClick() near the end of the constructor sets the initial enabled state.
  RadioButtonMinMaj->setChecked(true);
  // A change of mode emits toggled twice, once from the button released and once from the button
  // pressed. RadioButtonClick derives everything from the current state, so running it twice gives
  // the same result.
  for (QRadioButton* b : {RadioButtonMinMaj, RadioButtonRemplacement})
    connect(b, &QRadioButton::toggled, this, [this] { RadioButtonClick(); });

  CheckBoxTiers = new QCheckBox("Effectuer ces modifications sur les comptes de tiers", this);
  CheckBoxTiers->setObjectName("CheckBoxTiers");
  BitBtnOk = comptesqt::Bouton(this, "BitBtnOk", "&Ok");
  BitBtnFermer = comptesqt::Bouton(this, "BitBtnFermer", "&Fermer");
  connect(BitBtnOk, &QPushButton::clicked, this, [this] { comptesqt::Executer([this] { Valider(); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });

  auto* haut = new QHBoxLayout;
  haut->addWidget(RadioButtonMinMaj, 0, Qt::AlignTop);
  haut->addWidget(RadioGroupIntitules, 1);
  auto* milieu = new QHBoxLayout;
  milieu->addWidget(RadioButtonRemplacement, 0, Qt::AlignTop);
  milieu->addWidget(GroupBoxRemplacement, 1);
  auto* bas = new QHBoxLayout;
  bas->addStretch();
  bas->addWidget(BitBtnOk);
  bas->addWidget(BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(haut);
  principal->addLayout(milieu);
  principal->addWidget(CheckBoxTiers);
  principal->addStretch();
  principal->addLayout(bas);
  resize(440, 300);
  RadioButtonClick();
  ApresCreation();
}

TFormOutilsComptes::~TFormOutilsComptes() = default;

void TFormOutilsComptes::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  // An exclusive QButtonGroup refuses to leave its checked button unchecked, so setChecked(false)
  // alone would keep the last case choice. Exclusivity is lifted, both buttons are cleared, then
  // it is restored. The form thus opens with neither case chosen, and the user must pick one
  // before Valider accepts the case mode.
  FGroupeCasse->setExclusive(false);
  RadioMajuscules->setChecked(false);
  RadioMinuscules->setChecked(false);
  FGroupeCasse->setExclusive(true);
  CheckBoxTiers->setChecked(false);
  EditRechercher->clear();
  EditRemplacerPar->clear();
}

// Enables the group of the chosen mode and disables the other. The texts and choices of the
// disabled group are kept, which does no harm because Valider reads the fields of the active mode
// alone.
void TFormOutilsComptes::RadioButtonClick() {
  const bool remplacement = RadioButtonRemplacement->isChecked();
  GroupBoxRemplacement->setEnabled(remplacement);
  RadioGroupIntitules->setEnabled(!remplacement);
}

// Turns the widgets into a TOptionsIntitules, runs ModifierIntitules under the waiting window and
// reports the refused labels. A missing choice returns before done(), so the dialog stays open
// with its entries; once the processing has run, the dialog closes with mrOk even when some labels
// were refused.
void TFormOutilsComptes::Valider() {
  TOptionsIntitules options;
  options.Tiers = CheckBoxTiers->isChecked();
  if (RadioButtonRemplacement->isChecked()) {
    options.Mode = miRemplacement;
    options.Rechercher = EditRechercher->text().toStdString();
    options.RemplacerPar = EditRemplacerPar->text().toStdString();
    // An empty search text is refused here, while an empty RemplacerPar is let through: searching
    // "SARL " with nothing to replace it is an accepted entry.
    if (options.Rechercher.empty()) return InformerOutils("Veuillez saisir les caractères à remplacer !");
  } else if (RadioMajuscules->isChecked()) {
    options.Mode = miMajuscules;
  } else if (RadioMinuscules->isChecked()) {
    options.Mode = miMinuscules;
  } else {
    // Reached when the case mode is active but neither case is ticked, which is the state
    // showEvent leaves.
    return InformerOutils("Veuillez effectuer un choix de la modification à apporter !");
  }
  // Declared before the waiting window because SurTraitement fills it by reference; it must
  // outlive Executer(), and it is read only after that call.
  std::vector<std::string> refuses;
  TAttente attente;
  attente.SetTitre("Patientez");
  attente.SetTexte("Traitement en cours...");
  attente.SurTraitement = [&](TAttente* Sender) {
    // The progress callback receives the text to show and forwards it to the waiting window.
    // Sender is captured by value, and the null test allows the processing to run without a window
    // to write to.
    refuses = ModifierIntitules(options, [Sender](const std::string& Texte) {
      if (Sender != nullptr) Sender->SetTexte(Texte);
    });
  };
  attente.Executer();
  if (!refuses.empty()) InformerOutils(MessageIntitulesRefuses(refuses));
  done(mrOk);
}

// ---- Deletion of deactivated accounts ---------------------------------------------------------------------------

TFormSupCompteInact::TFormSupCompteInact(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormSupCompteInact");
  setWindowTitle("Suppression des comptes inactifs");
  FTableCompte = KELBdd::CreerTable("DB_D_COMPTA", "COMPTE", "CATEG_CPT", false, mcComplet);
  FTableCompte->SetName("TableCOMPTE");
  AjouterTable(*FTableCompte);

  // The grid is filled by hand from FTableCompte rather than bound to it. The ticks live in
  // FSelection, keyed by account code, and Peindre copies them to the check boxes.
  DBGridSupp = new QTableWidget(0, 3, this);
  DBGridSupp->setObjectName("DBGridSupp");
  DBGridSupp->setHorizontalHeaderLabels({"", QString::fromUtf8("N° de compte"), QString::fromUtf8("Intitulé")});
  QFont gras = DBGridSupp->horizontalHeader()->font();
  gras.setBold(true);
  // horizontalHeaderItem() returns null until a header item exists, so the labels must be set
  // before this line.
  DBGridSupp->horizontalHeaderItem(ColSupCompte)->setFont(gras);
  DBGridSupp->verticalHeader()->hide();
  DBGridSupp->setColumnWidth(ColSupCoche, 24);
  DBGridSupp->setColumnWidth(ColSupCompte, 110);
  DBGridSupp->horizontalHeader()->setStretchLastSection(true);
  DBGridSupp->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridSupp->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridSupp->setSelectionMode(QAbstractItemView::SingleSelection);
  // The dialog filters the grid's events to handle the space bar itself, see eventFilter.
  DBGridSupp->installEventFilter(this);
  // A click toggles the account in the check-box column alone; elsewhere it just selects the row.
  connect(DBGridSupp, &QTableWidget::cellClicked, this, [this](int Ligne, int Colonne) {
    if (Colonne == ColSupCoche) Basculer(Ligne);
  });

  BitBtnSupprimer = comptesqt::Bouton(this, "BitBtnSupprimer", "&Supprimer");
  BitBtnFermer = comptesqt::Bouton(this, "BitBtnFermer", "&Fermer");
  XPBitBtnSelectionTous = comptesqt::Bouton(this, "XPBitBtnSelectionTous", "Sé&lect. tous");
  XPBitBtnDeselectionTous = comptesqt::Bouton(this, "XPBitBtnDeselectionTous", "&Déselect. tous");
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] { comptesqt::Executer([this] { Supprimer(); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  connect(XPBitBtnSelectionTous, &QPushButton::clicked, this, [this] { SelectionnerTous(); });
  connect(XPBitBtnDeselectionTous, &QPushButton::clicked, this, [this] { DeselectionnerTous(); });

  auto* bas = new QHBoxLayout;
  bas->addWidget(XPBitBtnSelectionTous);
  bas->addWidget(XPBitBtnDeselectionTous);
  bas->addStretch();
  bas->addWidget(BitBtnSupprimer);
  bas->addWidget(BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(DBGridSupp, 1);
  principal->addLayout(bas);
  resize(480, 360);
  ApresCreation();
}

TFormSupCompteInact::~TFormSupCompteInact() = default;

void TFormSupCompteInact::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  // The list is read again at each showing, and Charger empties the selection first, so ticks from
  // an earlier showing cannot lead to a deletion.
  comptesqt::Executer([this] { Charger(); });
  DBGridSupp->setFocus();
}

// Rebuilds the grid from the table: selection emptied, table reopened under its filter, one row
// per record, then the boxes painted. Peindre must come last because it needs the items of the
// first two columns on every row.
void TFormSupCompteInact::Charger() {
  FSelection.clear();
  // The table is closed before its filter is set, so that the Open() below starts from the current
  // data with the filter in force. Without it a second showing would call Open() on a table
  // already active.
  if (FTableCompte->Active()) FTableCompte->Close();
  FTableCompte->SetOnFilterRecord([](TMemTable& T, bool& Accepte) {
    // Keeps the records whose CPT_ACT is "N" and whose CPT_COL is false. An account with CPT_ACT
    // "N" and CPT_COL true is left out, as is one with any other CPT_ACT.
    Accepte = T.FieldByName("CPT_ACT").AsString() == "N" && !T.FieldByName("CPT_COL").AsBoolean();
  });
  FTableCompte->SetFiltered(true);
  FTableCompte->Open();
  // Dropping the rows also deletes their items, which the QTableWidget owns; the new items created
  // below pass to it in the same way through setItem.
  DBGridSupp->setRowCount(0);
  int ligne = 0;
  for (FTableCompte->First(); !FTableCompte->Eof(); FTableCompte->Next(), ++ligne) {
    DBGridSupp->insertRow(ligne);
    auto* coche = new QTableWidgetItem;
    // ItemIsUserCheckable is left out on purpose of the flags: the view then does not toggle the
    // box by itself, and Basculer stays the one place where a click changes a tick. With the flag,
    // the box and FSelection could disagree.
    coche->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    DBGridSupp->setItem(ligne, ColSupCoche, coche);
    auto* code = new QTableWidgetItem(QString::fromStdString(FTableCompte->FieldByName("CPT_CODE").AsString()));
    code->setBackground(QColor(Qt::yellow));
    DBGridSupp->setItem(ligne, ColSupCompte, code);
    DBGridSupp->setItem(ligne, ColSupIntitule,
                        new QTableWidgetItem(QString::fromStdString(FTableCompte->FieldByName("CPT_LIB").AsString())));
  }
  // Gives the space bar a row to act on at once. On an empty list there is no cell to select, and
  // currentRow() stays at -1.
  if (DBGridSupp->rowCount() > 0) DBGridSupp->setCurrentCell(0, ColSupCompte);
  Peindre();
}

// Redraws every box from FSelection, which is the reference; the boxes are never read back. Any
// method that changes the selection must call this afterwards.
void TFormSupCompteInact::Peindre() {
  for (int i = 0; i < DBGridSupp->rowCount(); ++i)
    DBGridSupp->item(i, ColSupCoche)
        ->setData(Qt::CheckStateRole,
                  FSelection.count(DBGridSupp->item(i, ColSupCompte)->text().toStdString()) != 0 ? Qt::Checked : Qt::Unchecked);
}

void TFormSupCompteInact::Basculer(int Ligne) {
  // Guards against the -1 that currentRow() gives on an empty grid when the space bar is pressed.
  if (Ligne < 0 || Ligne >= DBGridSupp->rowCount()) return;
  const std::string code = DBGridSupp->item(Ligne, ColSupCompte)->text().toStdString();
  // erase() returns the number of codes removed, so one line does the toggle. With "411000"
  // selected it returns 1 and the code is gone; with it absent it returns 0 and the code is
  // inserted.
  if (!FSelection.erase(code)) FSelection.insert(code);
  Peindre();
}

void TFormSupCompteInact::SelectionnerTous() {
  // Codes already ticked are simply inserted again without effect, since the selection holds each
  // code once.
  for (int i = 0; i < DBGridSupp->rowCount(); ++i) FSelection.insert(DBGridSupp->item(i, ColSupCompte)->text().toStdString());
  Peindre();
  DBGridSupp->setFocus();
}

void TFormSupCompteInact::DeselectionnerTous() {
  FSelection.clear();
  Peindre();
  DBGridSupp->setFocus();
}

void TFormSupCompteInact::Supprimer() {
  const std::vector<std::string> codes(FSelection.begin(), FSelection.end());
  if (!DossierWebConnecte(false)) {
    if (codes.empty()) {
      KelMessageDlg::Afficher("Il n'y a pas de comptes sélectionnés !", mtWarning, mbOKSeul);
      return done(mrCancel);
    }
    // Any answer other than OK closes the dialog with mrCancel before SupprimerComptesInactifs is
    // called, so nothing is deleted.
    if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir supprimer le(s) compte(s) sélectionné(s) ?", mtWarning,
                                mbOKCancel) != mrOk)
      return done(mrCancel);
  }
  // The returned codes are those the deletion kept. They are listed to the user when there are
  // any, and the dialog closes with mrOk in both cases.
  const std::vector<std::string> conserves = SupprimerComptesInactifs(codes);
  if (!conserves.empty()) InformerOutils(MessageComptesInactifsConserves(conserves));
  done(mrOk);
}

// The space bar toggles the current row and moves down one, so that a run of accounts can be
// ticked by holding the key. With 3 rows, space on row 1 goes to row 2; on row 2 the test 3 < 3
// fails and the cursor stays. Returning true keeps the grid from handling the key as well.
bool TFormSupCompteInact::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == DBGridSupp && Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Space) {
    const int ligne = DBGridSupp->currentRow();
    Basculer(ligne);
    if (ligne + 1 < DBGridSupp->rowCount()) DBGridSupp->setCurrentCell(ligne + 1, ColSupCompte);
    return true;
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

// ---- Substitution root ------------------------------------------------------------------------------------------

TFormGestionRadicalSubsitution::TFormGestionRadicalSubsitution(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormGestionRadicalSubsitution");
  setWindowTitle("Gestion du radical de substitution");
  EditRdclSub = new QLineEdit(this);
  EditRdclSub->setObjectName("EditRdclSub");
  // Accepts digits, and the star lets the field be emptied again. Whether the root belongs to the
  // reference chart is a separate check, made by ControlerRadical.
  EditRdclSub->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), EditRdclSub));
  EditRdclSub->installEventFilter(this);
  EditCptASub = new TEditRacine(this);
  EditCptASub->setObjectName("EditCptASub");
  XPBitBtnAppliquer = comptesqt::Bouton(this, "XPBitBtnAppliquer", "&Appliquer");
  XPBitBtnAnnuler = comptesqt::Bouton(this, "XPBitBtnAnnuler", "&Annuler");
  connect(XPBitBtnAppliquer, &QPushButton::clicked, this, [this] { comptesqt::Executer([this] { Appliquer(); }); });
  connect(XPBitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  auto* grille = new QGridLayout;
  grille->addWidget(new QLabel("Radical de substitution :", this), 0, 0);
  grille->addWidget(EditRdclSub, 0, 1);
  grille->addWidget(new QLabel("Comptes ou racines de comptes :", this), 1, 0);
  grille->addWidget(EditCptASub, 1, 1);
  auto* bas = new QHBoxLayout;
  bas->addStretch();
  bas->addWidget(XPBitBtnAppliquer);
  bas->addWidget(XPBitBtnAnnuler);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(grille);
  principal->addStretch();
  principal->addLayout(bas);
  resize(420, 140);
  ApresCreation();
}

TFormGestionRadicalSubsitution::~TFormGestionRadicalSubsitution() = default;

void TFormGestionRadicalSubsitution::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  EditRdclSub->clear();
  EditCptASub->clear();
}

// Checks the root as soon as the field loses the focus. Qt has already recorded the new focus
// widget when FocusOut is delivered, which is why focusWidget() can be compared with the button.
// The event is still passed on, as the line edit needs it for its own state.
bool TFormGestionRadicalSubsitution::eventFilter(QObject* Objet, QEvent* Event) {
  // Leaving for "&Appliquer", the root is checked by the button itself: the refusal is told once.
  if (Objet == EditRdclSub && Event->type() == QEvent::FocusOut && QApplication::focusWidget() != XPBitBtnAppliquer)
    comptesqt::Executer([this] { ControlerRadical(); });
  return TFicheBDD::eventFilter(Objet, Event);
}

// True when the root is empty or found in the reference chart. An empty root passes so that the
// user can leave the field freely; Appliquer refuses it with its own message. On failure the
// dialog result is reset, the user is warned and the focus returns to the field.
bool TFormGestionRadicalSubsitution::ControlerRadical() {
  const std::string radical = TexteOutils(EditRdclSub);
  if (radical.empty() || CompteDansPlanReference(radical, false)) return true;
  setResult(0);
  AvertirOutils("Le radical assimilé ne fait pas parti du plan de référence !");
  EditRdclSub->setFocus();
  return false;
}

// Runs the checks from the cheapest to the question: root in the chart, root present, accounts
// present, then compatibility between the two. setResult() records a value without closing the
// dialog, so each refusal sets it back to 0 and leaves the form open; the closing is done by
// done(mrOk) at the end.
void TFormGestionRadicalSubsitution::Appliquer() {
  setResult(mrOk);
  // Common end of the refusals: result reset, warning shown, then focus given to the field at
  // fault. The focus comes after the message box, so that it remains on the field once the box has
  // closed.
  const auto refuser = [this](QWidget* Focus, const std::string& Message) {
    setResult(0);
    AvertirOutils(Message);
    Focus->setFocus();
  };
  if (!ControlerRadical()) return;
  const std::string radical = TexteOutils(EditRdclSub);
  const std::string racine = EditCptASub->Texte();
  if (radical.empty()) return refuser(EditRdclSub, "La saisie d'un radical de substitution est obligatoire !");
  if (racine.empty()) return refuser(EditCptASub, "La saisie d'un compte ou d'une racine à substituer est oblibatoire !");
  const TIncompatibiliteRadical incompatibilite = IncompatibiliteRadical(racine, radical);
  // An incompatibility is a question and not a refusal: on Yes the substitution goes ahead as
  // asked. On any other answer the accounts field is emptied while the root is kept, and the user
  // can type other accounts.
  if (incompatibilite != irAucune) {
    const std::string question =
        incompatibilite == irGestionVersBilan
            ? "ATTENTION ! Un compte de gestion vers un compte de bilan est incompatible ! \r\nEtes vous sûr ?"
            : "ATTENTION ! Un compte de bilan vers un compte de gestion est incompatible ! \r\nEtes vous sûr ?";
    if (KelMessageDlg::Afficher(question, mtInformation, mbYesNo) != mrYes) {
      setResult(0);
      EditCptASub->clear();
      EditCptASub->setFocus();
      return;
    }
  }
  // The arguments are root first, then accounts, the reverse of the IncompatibiliteRadical call
  // above. If both are plain strings, as here, the compiler will not catch a swap.
  AppliquerRadicalSubstitution(radical, racine);
  InformerOutils(Format("Le radical de substitution \"%s\" a été appliqué sur la racine ou le compte \"%s\"", radical, racine));
  done(mrOk);
}

// ---- Grouping codes ---------------------------------------------------------------------------------------------

TFormGestionCodeRegroupement::TFormGestionCodeRegroupement(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormGestionCodeRegroupement");
  setWindowTitle("Affectation des regroupements");
  FTableRegroupement = KELBdd::CreerTable("DB_D_COMPTA", "REGROUPEMENT", "PrimaryKey", false, mcComplet);
  FTableRegroupement->SetName("TableREGROUPEMENT");
  AjouterTable(*FTableRegroupement);

  RadioButtonRacine = new QRadioButton(QString::fromUtf8("Appliquer à une racine"), this);
  RadioButtonRacine->setObjectName("RadioButtonRacine");
  RadioButtonTrf = new QRadioButton(QString::fromUtf8("Transférer"), this);
  RadioButtonTrf->setObjectName("RadioButtonTrf");
  // Builds one "code, ... button, label" group and stores the widgets in the members passed by
  // reference. It serves the three grouping codes, which therefore all get the same list and the
  // same label lookup.
  const auto code = [this](const char* Titre, const char* Nom, QLineEdit*& Edit, QPushButton*& Bouton, QLabel*& Libelle) {
    auto* groupe = new QGroupBox(QString::fromUtf8(Titre), this);
    Edit = new QLineEdit(groupe);
    Edit->setObjectName(Nom);
    Bouton = new QPushButton("...", groupe);
    // Keeps Enter for the Appliquer button, the dialog's default; an auto-default button would
    // take that role while it has the focus.
    Bouton->setAutoDefault(false);
    Bouton->setFixedWidth(28);
    Libelle = new QLabel(groupe);
    auto* l = new QHBoxLayout(groupe);
    l->addWidget(Edit);
    l->addWidget(Bouton);
    l->addWidget(Libelle, 1);
    // Plain pointer copies for the slots below. The slots run long after this lambda has returned,
    // so they must not hold references to its parameters.
    QLineEdit* edit = Edit;
    QLabel* libelle = Libelle;
    connect(Bouton, &QPushButton::clicked, this, [this, edit] { comptesqt::Executer([&] { ChoisirRegroupement(edit); }); });
    // Looks up REG_LIBELLE for the text at each change, typed or set by code. ChoisirRegroupement
    // therefore only has to write the code in the field, and the label follows.
    connect(Edit, &QLineEdit::textChanged, this, [libelle](const QString& T) {
      comptesqt::Executer([&] {
        const std::string v = KELBdd::RecupererValeurChampStr("DB_D_COMPTA", "REGROUPEMENT", "REG_CODE", T.toStdString(), "REG_LIBELLE");
        libelle->setText(QString::fromStdString(v));
      });
    });
    return groupe;
  };
  GroupBoxRegroup = code("Code regroupement à appliquer", "EditRegroup", EditRegroup, ButtonRegroup, LabelRgmtLib);
  LabelRgmtLib->setObjectName("LabelRgmtLib");
  auto* groupeRacine = new QGroupBox("Compte ou racine de compte", GroupBoxRegroup);
  EditCptAReg = new TEditRacine(groupeRacine);
  EditCptAReg->setObjectName("EditCptAReg");
  (new QHBoxLayout(groupeRacine))->addWidget(EditCptAReg);
  // The cast holds because the lambda above gives every group a QHBoxLayout. This line must stay
  // after the call that creates GroupBoxRegroup.
  static_cast<QHBoxLayout*>(GroupBoxRegroup->layout())->addWidget(groupeRacine);
  GroupBoxRegTrf = code("Code regroupement à transférer", "EditRegTrf", EditRegTrf, ButtonRgmtDep, LabelRgmtTrf);
  LabelRgmtTrf->setObjectName("LabelRgmtTrf");
  GroupBoxRegDest = code("Code regroupement de destination", "EditRegDest", EditRegDest, ButtonRgmtDest, LabelRgmtDest);
  LabelRgmtDest->setObjectName("LabelRgmtDest");
  // The two buttons share the dialog as parent, so Qt makes them exclusive without a button group.
  // Each change emits toggled from both; testing Coche runs the handler once, for the button that
  // becomes checked.
  for (QRadioButton* b : {RadioButtonRacine, RadioButtonTrf})
    connect(b, &QRadioButton::toggled, this, [this](bool Coche) {
      if (Coche) RadioButtonClick();
    });

  XPBitBtnAppliquer = new QPushButton("&Appliquer", this);
  XPBitBtnAppliquer->setObjectName("XPBitBtnAppliquer");
  XPBitBtnAppliquer->setDefault(true);
  XPBitBtnFermer = comptesqt::Bouton(this, "XPBitBtnFermer", "&Fermer");
  connect(XPBitBtnAppliquer, &QPushButton::clicked, this, [this] { comptesqt::Executer([this] { Appliquer(); }); });
  connect(XPBitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });

  auto* bas = new QHBoxLayout;
  bas->addStretch();
  bas->addWidget(XPBitBtnAppliquer);
  bas->addWidget(XPBitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(RadioButtonRacine);
  principal->addWidget(GroupBoxRegroup);
  principal->addWidget(RadioButtonTrf);
  principal->addWidget(GroupBoxRegTrf);
  principal->addWidget(GroupBoxRegDest);
  principal->addStretch();
  principal->addLayout(bas);
  resize(600, 340);
  ApresCreation();
}

TFormGestionCodeRegroupement::~TFormGestionCodeRegroupement() = default;

void TFormGestionCodeRegroupement::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  // The cast gives the list a single element type, as EditCptAReg is a TEditRacine. The labels are
  // cleared after the edits, because clearing an edit that held text triggers a label lookup,
  // whereas clearing an empty one triggers nothing.
  for (QLineEdit* e : {EditRegroup, static_cast<QLineEdit*>(EditCptAReg), EditRegTrf, EditRegDest}) e->clear();
  for (QLabel* l : {LabelRgmtLib, LabelRgmtTrf, LabelRgmtDest}) l->clear();
  RadioButtonRacine->setChecked(true);
  // setChecked(true) emits nothing when the button is already checked, as on a second showing with
  // the same mode, so the handler is called explicitly. Calling it twice is harmless.
  RadioButtonClick();
}

// Enables the fields of the chosen operation and empties those of the other, so no code typed for
// one operation remains in a disabled field.
void TFormGestionCodeRegroupement::RadioButtonClick() {
  const bool racine = RadioButtonRacine->isChecked();
  GroupBoxRegroup->setEnabled(racine);
  GroupBoxRegTrf->setEnabled(!racine);
  GroupBoxRegDest->setEnabled(!racine);
  if (racine) {
    EditRegTrf->clear();
    EditRegDest->clear();
  } else {
    EditRegroup->clear();
    EditCptAReg->clear();
  }
}

// Opens the table the first time and refreshes it afterwards, then shows the list. When a choice
// is made, the table's current record is the chosen one and its code goes to the field; on cancel
// the field is unchanged.
void TFormGestionCodeRegroupement::ChoisirRegroupement(QLineEdit* Edit) {
  if (!FTableRegroupement->Active()) FTableRegroupement->Open();
  else FTableRegroupement->Refresh();
  FTableRegroupement->FieldByName("REG_CODE").SetDisplayLabel("Regroupement");
  FTableRegroupement->FieldByName("REG_LIBELLE").SetDisplayLabel("Libellé");
  // NomChamp repeats the display label set just above, not the field name REG_CODE.
  if (ChoisirEnregListe(*FTableRegroupement, {.NomChamp = "Regroupement"}))
    Edit->setText(QString::fromStdString(FTableRegroupement->FieldByName("REG_CODE").AsString()));
}

// Handles both operations and never closes the dialog, so several can follow one another. The root
// branch ends with its own return; everything after it is the transfer from one code to another.
void TFormGestionCodeRegroupement::Appliquer() {
  if (RadioButtonRacine->isChecked()) {
    std::string code = TexteOutils(EditRegroup);
    // A blank code is a valid entry here: "  " becomes an empty string, skips the existence check
    // and is applied to the root as an empty code. The field is cleared too, so that it shows what
    // is used. The transfer below, by contrast, refuses an empty code on either side.
    if (Trim(code).empty()) {
      code.clear();
      EditRegroup->clear();
    }
    if (!code.empty() && !CodeRegroupementExiste(code)) {
      EditRegroup->setFocus();
      return InformerOutils("Le code regroupement saisi n'existe pas !");
    }
    const std::string racine = EditCptAReg->Texte();
    if (racine.empty()) {
      EditCptAReg->setFocus();
      AvertirOutils("La saisie d'un compte ou d'une racine à regrouper est nécessaire !");
    } else {
      AppliquerCodeRegroupement(code, racine);
      InformerOutils(Format("Le code de regroupement \"%s\" a été défini sur la racine ou le compte \"%s\"", code, racine));
    }
    // Reached after a success as well as after a missing root, so both fields start empty again.
    // An unknown code returns earlier and leaves the entries in place for correction.
    EditRegroup->clear();
    EditCptAReg->clear();
    return;
  }
  const std::string source = Trim(TexteOutils(EditRegTrf));
  const std::string destination = Trim(TexteOutils(EditRegDest));
  // The source is checked before the destination, and each refusal puts the focus on its own
  // field. Both codes must exist, since nothing is created here.
  if (source.empty() || !CodeRegroupementExiste(source)) {
    InformerOutils("Le code regroupement à transférer n'existe pas !");
    return EditRegTrf->setFocus();
  }
  if (destination.empty() || !CodeRegroupementExiste(destination)) {
    InformerOutils("Le code regroupement de destination n'existe pas !");
    return EditRegDest->setFocus();
  }
  TransfererCodeRegroupement(source, destination);
  InformerOutils(Format("Le code regroupement \"%s\" a été transféré sur le code regroupement \"%s\"", source, destination));
}

// ---- Entry masks -------------------------------------------------------------------------------------------------

TFormGestionMasquesSaisie::TFormGestionMasquesSaisie(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormGestionMasquesSaisie");
  setWindowTitle("Gestion des masques de saisie");
  FTableEcritureType = KELBdd::CreerTable("DB_D_COMPTA", "ECRITURE_TYPE", "PrimaryKey", false, mcComplet);
  FTableEcritureType->SetName("TableEcritureType");
  // The filter is installed now but switched on in Referencer, just before the table is opened. It
  // keeps the entry types whose ET_MASQUE_SAISIE is true.
  FTableEcritureType->SetOnFilterRecord([](TMemTable& T, bool& Accepte) { Accepte = T.FieldByName("ET_MASQUE_SAISIE").AsBoolean(); });
  AjouterTable(*FTableEcritureType);

  AdvColumnGridCompte = new QTableWidget(0, 4, this);
  AdvColumnGridCompte->setObjectName("AdvColumnGridCompte");
  AdvColumnGridCompte->setHorizontalHeaderLabels({"", "Compte", QString::fromUtf8("Libellé"), "Masque de saisie"});
  AdvColumnGridCompte->verticalHeader()->hide();
  AdvColumnGridCompte->setColumnWidth(0, 24);
  AdvColumnGridCompte->setColumnWidth(1, 100);
  AdvColumnGridCompte->setColumnWidth(2, 200);
  AdvColumnGridCompte->horizontalHeader()->setStretchLastSection(true);
  AdvColumnGridCompte->setEditTriggers(QAbstractItemView::NoEditTriggers);
  AdvColumnGridCompte->setSelectionBehavior(QAbstractItemView::SelectRows);
  EditCompte = new QLineEdit(this);
  EditCompte->setObjectName("EditCompte");
  EditCompte->installEventFilter(this);
  CheckBoxMasquesAffectes = new QCheckBox(QString::fromUtf8("Masquer les comptes affectés"), this);
  CheckBoxMasquesAffectes->setObjectName("CheckBoxMasquesAffectes");
  connect(EditCompte, &QLineEdit::textChanged, this, [this] { comptesqt::Executer([this] { RemplirGrille(); }); });
  // Connected to clicked rather than toggled: the setChecked(true) in showEvent then does not fill
  // the grid, and the single fill is the explicit one after it.
  connect(CheckBoxMasquesAffectes, &QCheckBox::clicked, this, [this] { comptesqt::Executer([this] { RemplirGrille(); }); });

  XPBitBtnReferencer = comptesqt::Bouton(this, "XPBitBtnReferencer", "&Attribuer...");
  XPBitBtnDereferencer = comptesqt::Bouton(this, "XPBitBtnDereferencer", "Dé&référencer...");
  XPBitBtnSelectionTous = comptesqt::Bouton(this, "XPBitBtnSelectionTous", "&Sélect. tous");
  XPBitBtnDeselectionTous = comptesqt::Bouton(this, "XPBitBtnDeselectionTous", "&Désélect. tous");
  XPBitBtnFermer = comptesqt::Bouton(this, "XPBitBtnFermer", "Fermer");
  connect(XPBitBtnReferencer, &QPushButton::clicked, this, [this] { comptesqt::Executer([this] { Referencer(); }); });
  connect(XPBitBtnDereferencer, &QPushButton::clicked, this, [this] { comptesqt::Executer([this] { Dereferencer(); }); });
  connect(XPBitBtnSelectionTous, &QPushButton::clicked, this, [this] { Cocher(true); });
  connect(XPBitBtnDeselectionTous, &QPushButton::clicked, this, [this] { Cocher(false); });
  connect(XPBitBtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });

  auto* filtre = new QHBoxLayout;
  filtre->addWidget(new QLabel("Filtre compte :", this));
  filtre->addWidget(EditCompte);
  filtre->addWidget(CheckBoxMasquesAffectes);
  filtre->addStretch();
  auto* bas = new QHBoxLayout;
  for (QPushButton* b : {XPBitBtnSelectionTous, XPBitBtnDeselectionTous}) bas->addWidget(b);
  bas->addStretch();
  for (QPushButton* b : {XPBitBtnReferencer, XPBitBtnDereferencer, XPBitBtnFermer}) bas->addWidget(b);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(filtre);
  principal->addWidget(AdvColumnGridCompte, 1);
  principal->addLayout(bas);
  resize(620, 400);
  ApresCreation();
}

TFormGestionMasquesSaisie::~TFormGestionMasquesSaisie() = default;

void TFormGestionMasquesSaisie::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  CheckBoxMasquesAffectes->setChecked(true);
  comptesqt::Executer([this] { RemplirGrille(); });
  AdvColumnGridCompte->setFocus();
}

// Rebuilds the whole list from the typed account filter. New rows start unticked, so any change of
// the filter or of the check box loses the current ticks; accounts must be ticked after filtering.
void TFormGestionMasquesSaisie::RemplirGrille() {
  AdvColumnGridCompte->setRowCount(0);
  int ligne = 0;
  // The second argument is the inverse of the check box: "Masquer les comptes affectés" ticked
  // passes false.
  for (const TCompteMasque& c : ComptesMasquesSaisie(EditCompte->text().toStdString(), !CheckBoxMasquesAffectes->isChecked())) {
    AdvColumnGridCompte->insertRow(ligne);
    auto* coche = new QTableWidgetItem;
    // Here the view toggles the boxes itself and the tick lives in the item. There is no separate
    // selection to keep in step, unlike in TFormSupCompteInact; ComptesCoches reads the items when
    // needed.
    coche->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    coche->setCheckState(Qt::Unchecked);
    AdvColumnGridCompte->setItem(ligne, 0, coche);
    AdvColumnGridCompte->setItem(ligne, 1, new QTableWidgetItem(QString::fromStdString(c.Code)));
    AdvColumnGridCompte->setItem(ligne, 2, new QTableWidgetItem(QString::fromStdString(c.Libelle)));
    AdvColumnGridCompte->setItem(ligne, 3, new QTableWidgetItem(QString::fromStdString(c.Masque)));
    ++ligne;
  }
}

// Relies on RemplirGrille having put an item in columns 0 and 1 of every row. The codes come back
// in grid order.
std::vector<std::string> TFormGestionMasquesSaisie::ComptesCoches() const {
  std::vector<std::string> r;
  for (int i = 0; i < AdvColumnGridCompte->rowCount(); ++i)
    if (AdvColumnGridCompte->item(i, 0)->checkState() == Qt::Checked) r.push_back(AdvColumnGridCompte->item(i, 1)->text().toStdString());
  return r;
}

bool TFormGestionMasquesSaisie::AuMoinsUnCompteCoche() {
  if (!ComptesCoches().empty()) return true;
  InformerOutils("Aucun compte n'est sélectionné !");
  return false;
}

// Shared end of Referencer and Dereferencer: applies the code to the ticked accounts, then reloads
// the grid, which shows the new masks and clears the ticks. An empty code is how a mask is
// removed. The ticks are read again here, so the method also holds when called on its own.
void TFormGestionMasquesSaisie::AffecterMasque(const std::string& Code) {
  const std::vector<std::string> codes = ComptesCoches();
  if (codes.empty()) return InformerOutils("Veuillez sélectionner au moins un compte !");
  AffecterMasqueSaisie(codes, Code);
  RemplirGrille();
}

// Gets a mask code in one of two ways, then asks for confirmation before AffecterMasque. Ticked
// accounts are required first, so the user does not choose a mask for nothing.
void TFormGestionMasquesSaisie::Referencer() {
  if (!AuMoinsUnCompteCoche()) return;
  // A registered chooser replaces the list of ECRITURE_TYPE altogether. False from it means the
  // user gave up, and the method ends silently; true with an empty code gets the "no mask"
  // message.
  if (const TChoixMasqueSaisie& choix = ChoixMasqueSaisie()) {
    std::string code;
    if (!choix(this, code)) return;
    if (code.empty()) return InformerOutils("Aucun masque n'a été sélectionné!");
    if (KelMessageDlg::Afficher("Le masque choisi sera appliqué aux comptes sélectionnés. Continuer ?", mtConfirmation, mbYesNo) ==
        mrYes)
      AffecterMasque(code);
    return;
  }
  // Closed then reopened at each use, so the filter applies and the list shows the masks as they
  // are now.
  if (FTableEcritureType->Active()) FTableEcritureType->Close();
  FTableEcritureType->SetFiltered(true);
  FTableEcritureType->Open();
  FTableEcritureType->FieldByName("ET_MASQUE_SAISIE").SetVisible(false);
  if (!ChoisirEnregListe(*FTableEcritureType, {.Titre = "Choix du masque de saisie", .NomChamp = "Code",
                                               .Titres = {{"ET_CODE", "Code"}, {"ET_LIB", "Libellé"}}}))
    return;
  // The list can be accepted while it holds no record; without this test ET_CODE would be read
  // from an empty table.
  if (FTableEcritureType->IsEmpty()) return InformerOutils("Aucun masque n'a été sélectionné!");
  const std::string code = FTableEcritureType->FieldByName("ET_CODE").AsString();
  if (KelMessageDlg::Afficher("Le masque choisi sera appliqué aux comptes sélectionnés. Continuer ?", mtConfirmation, mbYesNo) ==
      mrYes)
    AffecterMasque(code);
}

void TFormGestionMasquesSaisie::Dereferencer() {
  if (!AuMoinsUnCompteCoche()) return;
  if (KelMessageDlg::Afficher("Les comptes sélectionnés n'auront plus de masque de saisie. Continuer ?", mtWarning, mbYesNo) ==
      mrYes)
    AffecterMasque(std::string());
}

// Ticks or unticks the listed rows, hence just the accounts that pass the current filter.
void TFormGestionMasquesSaisie::Cocher(bool Valeur) {
  for (int i = 0; i < AdvColumnGridCompte->rowCount(); ++i)
    AdvColumnGridCompte->item(i, 0)->setCheckState(Valeur ? Qt::Checked : Qt::Unchecked);
  AdvColumnGridCompte->setFocus();
}

// Lets the user move through the grid while typing in the filter field: Up and Down are passed to
// the grid and withheld from the field, and every other key goes on as usual.
bool TFormGestionMasquesSaisie::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == EditCompte && Event->type() == QEvent::KeyPress) {
    const int touche = static_cast<QKeyEvent*>(Event)->key();
    if (touche == Qt::Key_Up || touche == Qt::Key_Down) {
      // A fresh event without modifiers, so Shift+Down moves the current row like Down instead of
      // extending the selection. It can live on the stack because sendEvent delivers it before
      // returning and does not take ownership.
      QKeyEvent copie(QEvent::KeyPress, touche, Qt::NoModifier);
      QApplication::sendEvent(AdvColumnGridCompte, &copie);
      return true;
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

}  // namespace kel
