// The label and deactivated-account tools of the chart (see F_OutilsComptes.h).
#include "ui/qt/comptes/F_OutilsComptes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <vector>

#include "accounting/OutilsPlanComptable.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/CopieWebDossier.h"
#include "foundation/KelMessageDlg.h"
#include "ui/TAttente.h"
#include "ui/qt/comptes/OutilsComptesQt.h"

namespace kel {

namespace {

// Two dialogs gather the user's choices and hand them to accounting routines: label changes go to
// ModifierIntitules, deletions to SupprimerComptesInactifs. Each routine returns the accounts it
// refused or kept, which are shown in one message before the dialog closes with mrOk. Widgets are
// built once in the constructors, while showEvent resets the inputs or reloads the list at each
// showing. In the deletion dialog FSelection, a set of account codes, is the only record of what
// is ticked: clicks, Space and the two selection buttons change it, then Peindre redraws the check
// marks from it.
enum { ColSupCoche, ColSupCompte, ColSupIntitule };

void Informer(const std::string& Message) { KelMessageDlg::Afficher(Message, mtInformation, mbOKSeul); }

}  // namespace

// ---- Label changes --------------------------------------------------------------------------------------------

TFormOutilsComptes::TFormOutilsComptes(QWidget* Parent) : TFicheBDD(Parent) {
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
  // A second group, apart from FGroupeCasse, so that switching mode never changes the choice
  // between upper and lower case.
  auto* modes = new QButtonGroup(this);
  modes->addButton(RadioButtonMinMaj);
  modes->addButton(RadioButtonRemplacement);
  // Checked before the signals are connected, so this does not run RadioButtonClick; the explicit
  // call at the end of the constructor sets the first enabled state.
  RadioButtonMinMaj->setChecked(true);
  // A change of mode toggles both buttons, so RadioButtonClick runs twice. That does no harm,
  // because it reads the current state instead of counting on which button sent the signal.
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

// Empties the case choice, the third-party box and both texts at each showing. The mode button is
// not touched, so it keeps its last position.
void TFormOutilsComptes::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  // An exclusive group refuses to uncheck its checked button. Without this pause the two
  // setChecked(false) calls would leave the earlier choice in place.
  FGroupeCasse->setExclusive(false);
  RadioMajuscules->setChecked(false);
  RadioMinuscules->setChecked(false);
  FGroupeCasse->setExclusive(true);
  CheckBoxTiers->setChecked(false);
  EditRechercher->clear();
  EditRemplacerPar->clear();
}

// Greys out the frame of the mode that is not chosen. Its contents are kept, and Valider ignores
// them because it tests the mode first.
void TFormOutilsComptes::RadioButtonClick() {
  const bool remplacement = RadioButtonRemplacement->isChecked();
  GroupBoxRemplacement->setEnabled(remplacement);
  RadioGroupIntitules->setEnabled(!remplacement);
}

// Turns the widgets into a TOptionsIntitules, runs the change behind a wait window, then reports
// the refusals. A missing input returns before any work and leaves the dialog open to be
// completed.
void TFormOutilsComptes::Valider() {
  TOptionsIntitules options;
  options.Tiers = CheckBoxTiers->isChecked();
  if (RadioButtonRemplacement->isChecked()) {
    options.Mode = miRemplacement;
    options.Rechercher = EditRechercher->text().toStdString();
    options.RemplacerPar = EditRemplacerPar->text().toStdString();
    // Only the searched text is required: an empty replacement is accepted. The text is not
    // trimmed, so a single space counts as something to search for.
    if (options.Rechercher.empty()) return Informer("Veuillez saisir les caractères à remplacer !");
  } else if (RadioMajuscules->isChecked()) {
    options.Mode = miMajuscules;
  } else if (RadioMinuscules->isChecked()) {
    options.Mode = miMinuscules;
  } else {
    // Reached when neither case button is checked, which is how showEvent leaves them.
    return Informer("Veuillez effectuer un choix de la modification à apporter !");
  }
  std::vector<std::string> refuses;
  TAttente attente;
  attente.SetTitre("Patientez");
  attente.SetTexte("Traitement en cours...");
  // The options and the result list are captured by reference, so they must outlive the callback,
  // and the processing must be over when Executer returns, since refuses is read just after. The
  // inner function passes progress texts on to the wait window.
  attente.SurTraitement = [&](TAttente* Sender) {
    refuses = ModifierIntitules(options, [Sender](const std::string& Texte) {
      if (Sender != nullptr) Sender->SetTexte(Texte);
    });
  };
  attente.Executer();
  // Refused labels do not keep the dialog open: they are listed, then it closes with mrOk as after
  // a full success.
  if (!refuses.empty()) Informer(MessageIntitulesRefuses(refuses));
  done(mrOk);
}

// ---- Deletion of deactivated accounts ---------------------------------------------------------------------------

TFormSupCompteInact::TFormSupCompteInact(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormSupCompteInact");
  setWindowTitle("Suppression des comptes inactifs");
  FTableCompte = KELBdd::CreerTable("DB_D_COMPTA", "COMPTE", "CATEG_CPT", false, mcComplet);
  FTableCompte->SetName("TableCOMPTE");
  AjouterTable(*FTableCompte);

  DBGridSupp = new QTableWidget(0, 3, this);
  DBGridSupp->setObjectName("DBGridSupp");
  DBGridSupp->setHorizontalHeaderLabels({"", QString::fromUtf8("N° de compte"), QString::fromUtf8("Intitulé")});
  QFont gras = DBGridSupp->horizontalHeader()->font();
  gras.setBold(true);
  // The header item exists only because setHorizontalHeaderLabels has just created it; called
  // earlier, horizontalHeaderItem would return null.
  DBGridSupp->horizontalHeaderItem(ColSupCompte)->setFont(gras);
  DBGridSupp->verticalHeader()->hide();
  DBGridSupp->setColumnWidth(ColSupCoche, 24);
  DBGridSupp->setColumnWidth(ColSupCompte, 110);
  DBGridSupp->horizontalHeader()->setStretchLastSection(true);
  DBGridSupp->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridSupp->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridSupp->setSelectionMode(QAbstractItemView::SingleSelection);
  // Lets this dialog's eventFilter see the grid's key presses before the grid does.
  DBGridSupp->installEventFilter(this);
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
  comptesqt::Executer([this] { Charger(); });
  DBGridSupp->setFocus();
}

// Rebuilds the grid from the table and forgets the earlier selection, so no code ticked at a
// former showing can be deleted without being ticked again.
void TFormSupCompteInact::Charger() {
  FSelection.clear();
  // The table may still be open from an earlier showing; it is opened again below, once the filter
  // is set.
  if (FTableCompte->Active()) FTableCompte->Close();
  // Keeps an account only if CPT_ACT is exactly "N" and CPT_COL is false; an account with "N" and
  // CPT_COL true is not offered.
  FTableCompte->SetOnFilterRecord([](TMemTable& T, bool& Accepte) {
    Accepte = T.FieldByName("CPT_ACT").AsString() == "N" && !T.FieldByName("CPT_COL").AsBoolean();
  });
  FTableCompte->SetFiltered(true);
  FTableCompte->Open();
  DBGridSupp->setRowCount(0);
  int ligne = 0;
  for (FTableCompte->First(); !FTableCompte->Eof(); FTableCompte->Next(), ++ligne) {
    DBGridSupp->insertRow(ligne);
    auto* coche = new QTableWidgetItem;
    // Without Qt::ItemIsUserCheckable Qt does not flip the box by itself, so a click goes through
    // Basculer alone and the mark cannot drift from FSelection.
    coche->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    DBGridSupp->setItem(ligne, ColSupCoche, coche);
    // The text of this cell is also the key used in FSelection and sent for deletion. Formatting
    // it for display would break both.
    auto* code = new QTableWidgetItem(QString::fromStdString(FTableCompte->FieldByName("CPT_CODE").AsString()));
    code->setBackground(QColor(Qt::yellow));
    DBGridSupp->setItem(ligne, ColSupCompte, code);
    DBGridSupp->setItem(ligne, ColSupIntitule,
                        new QTableWidgetItem(QString::fromStdString(FTableCompte->FieldByName("CPT_LIB").AsString())));
  }
  // An empty list has no cell to select, and the current row then stays at -1.
  if (DBGridSupp->rowCount() > 0) DBGridSupp->setCurrentCell(0, ColSupCompte);
  Peindre();
}

// Redraws every mark from FSelection. It relies on Charger having put an item in each cell, as
// item() is used without a null test.
void TFormSupCompteInact::Peindre() {
  for (int i = 0; i < DBGridSupp->rowCount(); ++i)
    DBGridSupp->item(i, ColSupCoche)
        ->setData(Qt::CheckStateRole,
                  FSelection.count(DBGridSupp->item(i, ColSupCompte)->text().toStdString()) != 0 ? Qt::Checked : Qt::Unchecked);
}

void TFormSupCompteInact::Basculer(int Ligne) {
  // Covers the -1 that currentRow gives when the grid has no current cell.
  if (Ligne < 0 || Ligne >= DBGridSupp->rowCount()) return;
  const std::string code = DBGridSupp->item(Ligne, ColSupCompte)->text().toStdString();
  // erase returns the number of codes removed. If "401000" is ticked it returns 1 and the code is
  // gone; at the next call it returns 0, so the code is inserted again.
  if (!FSelection.erase(code)) FSelection.insert(code);
  Peindre();
}

void TFormSupCompteInact::SelectionnerTous() {
  // Codes already in the set are left as they are, so rows ticked by hand need no special case.
  for (int i = 0; i < DBGridSupp->rowCount(); ++i) FSelection.insert(DBGridSupp->item(i, ColSupCompte)->text().toStdString());
  Peindre();
  DBGridSupp->setFocus();
}

void TFormSupCompteInact::DeselectionnerTous() {
  FSelection.clear();
  Peindre();
  // Gives the keyboard back to the grid, so that Space works again straight after the button.
  DBGridSupp->setFocus();
}

void TFormSupCompteInact::Supprimer() {
  const std::vector<std::string> codes(FSelection.begin(), FSelection.end());
  // When DossierWebConnecte(false) is true, both the empty-selection test and the confirmation are
  // skipped, and the list is passed on as it stands.
  if (!DossierWebConnecte(false)) {
    if (codes.empty()) {
      KelMessageDlg::Afficher("Il n'y a pas de comptes sélectionnés !", mtWarning, mbOKSeul);
      // Unlike Valider, an empty selection closes the dialog, as does a declined confirmation;
      // both give mrCancel.
      return done(mrCancel);
    }
    if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir supprimer le(s) compte(s) sélectionné(s) ?", mtWarning,
                                mbOKCancel) != mrOk)
      return done(mrCancel);
  }
  const std::vector<std::string> conserves = SupprimerComptesInactifs(codes);
  if (!conserves.empty()) Informer(MessageComptesInactifsConserves(conserves));
  done(mrOk);
}

// Space toggles the current row and moves down one, so three presses from row 0 toggle rows 0, 1
// and 2. Returning true keeps the key from the grid.
bool TFormSupCompteInact::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == DBGridSupp && Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Space) {
    const int ligne = DBGridSupp->currentRow();
    Basculer(ligne);
    // On the last row the cursor stays, so a further Space toggles that row back. With an empty
    // grid ligne is -1, and 0 < 0 fails.
    if (ligne + 1 < DBGridSupp->rowCount()) DBGridSupp->setCurrentCell(ligne + 1, ColSupCompte);
    return true;
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

}  // namespace kel
