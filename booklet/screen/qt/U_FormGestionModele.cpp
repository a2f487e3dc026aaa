// The booklet model windows (see U_FormGestionModele.h).
#include "booklet/screen/qt/U_FormGestionModele.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <initializer_list>

#include "booklet/engine/U_ModelesPlaquette.h"
#include "booklet/screen/U_ListesModeles.h"
#include "booklet/screen/U_ModelesChoixEnch.h"
#include "booklet/screen/U_OuvertureChoixEnch.h"
#include "booklet/screen/qt/U_FormDetailChoixEnch.h"
#include "booklet/screen/qt/U_GroupeRadio.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/memtable/MemTable.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/qt/Selection.h"

namespace kel {

namespace {

// Each label cell carries its model's code under this role, so a row is tied to its model by code
// and not by its text, which can change or be shared.
constexpr int RoleCodeModele = Qt::UserRole;

QString Qm(const std::string& S) { return QString::fromStdString(S); }

// The number of titles sets the number of columns, with the label always in column 0, which takes
// the spare width. Cells can't be edited and one whole row is selected at a time, so the current
// row stands for one model and double clicks and keys stay free for commands.
QTableWidget* GrilleModeles(QWidget* Parent, const QStringList& Titres) {
  auto* g = new QTableWidget(0, static_cast<int>(Titres.size()), Parent);
  g->setHorizontalHeaderLabels(Titres);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  g->verticalHeader()->hide();
  return g;
}

// One row per model (its code on the label's cell); the row of Courant, else the first, current.
void RemplirGrille(QTableWidget& G, const std::vector<TModeleChoixEnch>& Modeles, int32_t Courant, bool AvecDefaut) {
  // This destroys the old cells and with them the codes they hold. A caller that wants to stay on
  // the current model must therefore read its code first, as Filtrer(CodeCourant()) does, since
  // the argument is evaluated before the call.
  G.setRowCount(0);
  // With codes 4, 7 and 9, a Courant of 7 selects row 1; a Courant of 0, or of a model that is no
  // longer listed, leaves row 0.
  int ligne = 0;
  for (const TModeleChoixEnch& m : Modeles) {
    const int r = G.rowCount();
    G.insertRow(r);
    auto* lib = new QTableWidgetItem(Qm(m.Libelle));
    lib->setData(RoleCodeModele, m.Code);
    G.setItem(r, 0, lib);
    // The firm models' list builds its grid with a single title, so it passes false here: it has
    // no column 1 to fill.
    if (AvecDefaut) G.setItem(r, 1, new QTableWidgetItem(m.Defaut ? QString::fromUtf8("✓") : QString()));
    if (m.Code == Courant) ligne = r;
  }
  if (G.rowCount() > 0) G.selectRow(ligne);
}

// Zero stands for "no model": it is the result for an empty grid or one without a current row, and
// callers such as Modifier test for it.
int32_t CodeGrille(const QTableWidget& G) {
  const int r = G.currentRow();
  return r < 0 || G.item(r, 0) == nullptr ? 0 : G.item(r, 0)->data(RoleCodeModele).toInt();
}

void ErreurModele(const std::string& Message) { KelMessageDlg::Afficher(Message, mtError, mbOKSeul); }

}  // namespace

// ---- "Modèles" -------------------------------------------------------------------------------------------------

TFormGestionModele::TFormGestionModele(QWidget* Parent) : TFicheBDD(Parent) {
  setWindowTitle(QString::fromUtf8("Modèles"));
  auto* principal = new QHBoxLayout(this);
  GridModeles = GrilleModeles(this, {QString::fromUtf8("Libellé"), "Dft"});
  GridModeles->setObjectName("GridModeles");
  // The filter lets the window see the space bar before the table handles it.
  GridModeles->installEventFilter(this);
  principal->addWidget(GridModeles, 1);
  auto* boutons = new QVBoxLayout();
  BtnSelectionner = new QPushButton(QString::fromUtf8("&Sélectionner"), this);
  BtnSelectionner->setDefault(true);
  BtnRenommer = new QPushButton("&Renommer...", this);
  BtnSupprimer = new QPushButton("Su&pprimer...", this);
  BtnDefaut = new QPushButton(QString::fromUtf8("&Défaut"), this);
  BtnParametrage = new QPushButton(QString::fromUtf8("Paramétrage"), this);
  BtnAnnuler = new QPushButton("A&nnuler", this);
  for (QPushButton* b : {BtnSelectionner, BtnRenommer, BtnSupprimer, BtnDefaut, BtnParametrage}) boutons->addWidget(b);
  boutons->addStretch();
  boutons->addWidget(BtnAnnuler);
  principal->addLayout(boutons);
  connect(BtnSelectionner, &QPushButton::clicked, this, [this] { Selectionner(); });
  // The cell's position is dropped because the double click has already made its row current, and
  // Selectionner reads the current row.
  connect(GridModeles, &QTableWidget::cellDoubleClicked, this, [this] { Selectionner(); });
  connect(BtnRenommer, &QPushButton::clicked, this, [this] { Renommer(); });
  connect(BtnSupprimer, &QPushButton::clicked, this, [this] { Supprimer(); });
  connect(BtnDefaut, &QPushButton::clicked, this, [this] { Defaut(); });
  connect(BtnParametrage, &QPushButton::clicked, this, [this] { Parametrage(); });
  connect(BtnAnnuler, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

// Sets up everything that depends on ModeleDossier, which the caller sets after construction;
// Afficher runs it before each exec, so the same window can serve dossier models and then firm
// models.
void TFormGestionModele::Preparer() {
  setWindowTitle(QString::fromUtf8(ModeleDossier ? "Modèles dossier" : "Modèles cabinet"));
  // Dossier models are renamed, deleted and made default from here. For firm models these buttons
  // give way to "Paramétrage", which opens the firm list and needs the "QPMC" right on the current
  // dossier.
  for (QPushButton* b : {BtnSupprimer, BtnDefaut, BtnRenommer}) b->setVisible(ModeleDossier);
  BtnParametrage->setVisible(!ModeleDossier &&
                             AutoriserFonctionDossier(CodeCollaborateur(), "QPMC", CodeDossierEnCours()));
  GridModeles->setColumnHidden(1, !ModeleDossier);
  // Cleared before each display, so a cancelled window leaves 0 and not the choice of the previous
  // opening.
  FModCode = 0;
  Remplir(0);
  const bool acces = AccesModelesChoixEnch();
  // Visibility follows the kind of model, while this follows the access right: without it the
  // dossier buttons stay in view but greyed.
  for (QPushButton* b : {BtnSupprimer, BtnDefaut, BtnRenommer}) b->setEnabled(acces);
  GridModeles->setFocus();
}

// True doesn't by itself mean that a model was chosen: on an empty list the space bar still
// reaches Selectionner, which shows the message and accepts with FModCode at 0.
bool TFormGestionModele::Afficher() {
  Preparer();
  return exec() == QDialog::Accepted;
}

void TFormGestionModele::Remplir(int32_t Courant) {
  // The default ticks are requested for both kinds of model, since this grid has the column in
  // both cases; Preparer merely hides it for firm models.
  RemplirGrille(*GridModeles, ModelesDuType(ModeleDossier, CriteresModeleCabinetEnCours()), Courant, true);
  BtnSelectionner->setEnabled(GridModeles->rowCount() > 0);
}

int32_t TFormGestionModele::CodeCourant() const { return CodeGrille(*GridModeles); }

// Guards the commands that need a row and tells the user itself, so a caller just returns on true.
bool TFormGestionModele::ListeVide() {
  if (GridModeles->rowCount() > 0) return false;
  KelMessageDlg::Afficher("Aucun modèle n'a été créé !", mtInformation, mbOKSeul);
  return true;
}

void TFormGestionModele::Selectionner() {
  if (!ListeVide()) FModCode = CodeCourant();
  done(QDialog::Accepted);
}

void TFormGestionModele::Renommer() {
  if (ListeVide()) return;
  // Taken before the dialog and the refill, because Remplir rebuilds the rows and needs the code
  // to come back to the same model.
  const int32_t code = CodeCourant();
  bool ok = false;
  const QString libelle = QInputDialog::getText(this, "Renommer", QString::fromUtf8("Nouveau libellé du modèle"),
                                                QLineEdit::Normal, GridModeles->item(GridModeles->currentRow(), 0)->text(), &ok);
  if (!ok) return;
  RenommerModele(ModeleDossier, code, libelle.toStdString());
  Remplir(code);
}

void TFormGestionModele::Supprimer() {
  if (ListeVide()) return;
  if (KelMessageDlg::Afficher("Etes vous sûr de vouloir supprimer le modèle sélectionné ?", mtConfirmation, mbYesNo) != mrYes)
    return;
  SupprimerModele(KELBdd::ObtenirBase(ModeleDossier ? "DB_D_COMPTA" : "DB_C_COMPTA"), CodeCourant());
  // The deleted code can't be found again, so 0 is passed and the first remaining row becomes
  // current.
  Remplir(0);
}

void TFormGestionModele::Defaut() {
  if (ListeVide()) return;
  const int32_t code = CodeCourant();
  BasculerModeleDefaut(code);
  // The whole list is read again, so the ticks of the other rows also show what is now stored.
  Remplir(code);
}

void TFormGestionModele::Parametrage() {
  {
    // The inner block destroys the firm list window before this grid is refilled.
    TFormListeModeleCabinet liste(this);
    // The detail window is only lent to the list, through a pointer that may be null; the list
    // then keeps "Modifier" disabled.
    liste.FormDetailChoixEnch = FormDetailChoixEnch;
    liste.exec();
  }
  // Models may have been added, edited or deleted meanwhile. The code still comes from the old
  // rows, and if that model is gone the first row is taken.
  Remplir(CodeCourant());
}

bool TFormGestionModele::eventFilter(QObject* Objet, QEvent* Evenement) {
  if (Objet == GridModeles && Evenement->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(Evenement)->key() == Qt::Key_Space) {
    Selectionner();
    // Returning true stops the key here; otherwise the table would go on to apply its own space
    // bar handling to a window that is already closing.
    return true;
  }
  return TFicheBDD::eventFilter(Objet, Evenement);
}

// ---- "Liste des modèles cabinet" ----------------------------------------------------------------------------

TFormListeModeleCabinet::TFormListeModeleCabinet(QWidget* Parent) : TFicheBDD(Parent) {
  setWindowTitle(QString::fromUtf8("Liste des modèles cabinet"));
  auto* principal = new QVBoxLayout(this);
  auto* filtres = new QHBoxLayout();
  const TFiltresFiscaux fiscaux = AjouterFiltresFiscaux(this, filtres, QBoxLayout::TopToBottom);
  GroupeImposition = fiscaux.Imposition;
  GroupeRegime = fiscaux.Regime;
  GroupeIntegration = fiscaux.Integration;
  auto* types = new QVBoxLayout();
  types->addWidget(new QLabel("Type de dossier ( * = tous )", this));
  auto* ligneTypes = new QHBoxLayout();
  EditTypes = new QLineEdit("*", this);
  EditTypes->setObjectName("EditTypes");
  BtnTypes = new QPushButton("...", this);
  ligneTypes->addWidget(EditTypes, 1);
  ligneTypes->addWidget(BtnTypes);
  types->addLayout(ligneTypes);
  types->addStretch();
  filtres->addLayout(types, 1);
  principal->addLayout(filtres);
  auto* milieu = new QHBoxLayout();
  GridModeles = GrilleModeles(this, {QString::fromUtf8("Libellé")});
  GridModeles->setObjectName("GridModeles");
  milieu->addWidget(GridModeles, 1);
  auto* boutons = new QVBoxLayout();
  BtnAjouter = new QPushButton("&Ajouter...", this);
  BtnModifier = new QPushButton("&Modifier...", this);
  BtnSupprimer = new QPushButton("&Supprimer", this);
  BtnCopier = new QPushButton("&Copier", this);
  for (QPushButton* b : {BtnAjouter, BtnModifier, BtnSupprimer, BtnCopier}) boutons->addWidget(b);
  boutons->addStretch();
  milieu->addLayout(boutons);
  principal->addLayout(milieu, 1);
  auto* bas = new QHBoxLayout();
  GroupeAffichage =
      AjouterGroupeRadio(this, bas, QString::fromUtf8("Afficher les modèles à l'ouverture"), {"Oui", "Non"}, QBoxLayout::TopToBottom);
  bas->addStretch();
  BtnFermer = new QPushButton("&Fermer", this);
  bas->addWidget(BtnFermer);
  principal->addLayout(bas);
  resize(760, 520);

  // Changing the choice in an exclusive group emits idToggled twice, once for the button released
  // and once for the one pressed. Testing Coche keeps a single refill, made when the new choice is
  // in place.
  for (QButtonGroup* g : {GroupeImposition, GroupeRegime, GroupeIntegration})
    connect(g, &QButtonGroup::idToggled, this, [this](int, bool Coche) {
      if (Coche) Filtrer(CodeCourant());
    });
  // textEdited is emitted for typing but not for setText, so the places that set this field from
  // code must call Filtrer themselves.
  connect(EditTypes, &QLineEdit::textEdited, this, [this] { Filtrer(CodeCourant()); });
  // An emptied text means every type.
  connect(EditTypes, &QLineEdit::editingFinished, this, [this] {
    // This waits for Enter or the loss of focus: putting "*" back while the user is still typing
    // would get in the way of someone clearing the field to enter another code.
    if (EditTypes->text().trimmed().isEmpty()) {
      EditTypes->setText("*");
      Filtrer(CodeCourant());
    }
  });
  connect(BtnTypes, &QPushButton::clicked, this, [this] { ChoisirTypes(); });
  connect(BtnAjouter, &QPushButton::clicked, this, [this] { Ajouter(); });
  connect(BtnModifier, &QPushButton::clicked, this, [this] {
    if (GridModeles->rowCount() > 0) Modifier(CodeCourant(), false);
  });
  connect(GridModeles, &QTableWidget::cellDoubleClicked, this, [this] {
    // The double click follows the button's state, so it does nothing when there is no detail
    // window to open.
    if (GridModeles->rowCount() > 0 && BtnModifier->isEnabled()) Modifier(CodeCourant(), false);
  });
  connect(BtnSupprimer, &QPushButton::clicked, this, [this] { Supprimer(); });
  connect(BtnCopier, &QPushButton::clicked, this, [this] { Copier(); });
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
}

// Run on showing and not in the constructor, because FormDetailChoixEnch is assigned in between
// and Filtrer needs it to decide whether "Modifier" is enabled.
void TFormListeModeleCabinet::Preparer() {
  // Button 0 is "Oui" and button 1 "Non"; done relies on the same numbering when it reads the
  // choice back.
  GroupeAffichage->button(AfficherModelesCabinetOuverture() ? 0 : 1)->setChecked(true);
  Filtrer(0);
}

void TFormListeModeleCabinet::showEvent(QShowEvent* Evenement) {
  Preparer();
  TFicheBDD::showEvent(Evenement);
}

// The setting is stored here and not on the "Fermer" button, since Escape and the window's close
// box also end in done for a QDialog.
void TFormListeModeleCabinet::done(int Resultat) {
  try {
    // Stored only when the choice differs from what the window read (an unset setting shows "Non" and stays unset).
    const bool oui = GroupeAffichage->checkedId() == 0;
    if (oui != AfficherModelesCabinetOuverture()) EcrireAfficherModelesCabinetOuverture(oui);
  } catch (const std::exception& e) {
    ErreurModele(e.what());
  }
  TFicheBDD::done(Resultat);
}

// Reads every criterion from the controls at each call, so any change to one of them just has to
// call this. Courant stays current if it passes the new filter; otherwise the first row does, and
// an empty result disables the row commands.
void TFormListeModeleCabinet::Filtrer(int32_t Courant) {
  TFiltreModelesCabinet f;
  f.Imposition = GroupeImposition->checkedId();
  f.Regime = GroupeRegime->checkedId();
  f.Integration = GroupeIntegration->checkedId();
  f.TypesDossier = EditTypes->text().toStdString();
  RemplirGrille(*GridModeles, ModelesCabinetFiltres(f), Courant, false);
  const bool liste = GridModeles->rowCount() > 0;
  BtnSupprimer->setEnabled(liste);
  BtnCopier->setEnabled(liste);
  BtnModifier->setEnabled(liste && FormDetailChoixEnch != nullptr);
}

int32_t TFormListeModeleCabinet::CodeCourant() const { return CodeGrille(*GridModeles); }

void TFormListeModeleCabinet::Ajouter() {
  bool ok = false;
  const std::string libelle =
      QInputDialog::getText(this, "Ajouter", QString::fromUtf8("Libellé du modèle"), QLineEdit::Normal, {}, &ok).toStdString();
  if (!ok) return;
  bool erreur = false;
  // An empty text means that the label is accepted; otherwise erreur chooses between the error and
  // the warning icon.
  const std::string refus = RefusLibelleModeleCabinet(libelle, erreur);
  if (!refus.empty()) {
    KelMessageDlg::Afficher(refus, erreur ? mtError : mtWarning, mbOKSeul);
    return;
  }
  int32_t code = 0;
  try {
    code = AjouterModeleCabinet(libelle);
  } catch (const EGestion& e) {
    ErreurModele(e.what());
    return;
  }
  Filtrer(code);
  // Works on the code returned and not on the grid's row, so the new model opens even when the
  // present filters keep it out of the list.
  if (FormDetailChoixEnch != nullptr) Modifier(code, true);
}

// The detail window is shared, so all four fields are set before each opening; any left over from
// an earlier use would make it treat this firm model as something else.
void TFormListeModeleCabinet::Modifier(int32_t Code, bool NouveauModele) {
  if (FormDetailChoixEnch == nullptr || Code == 0) return;
  FormDetailChoixEnch->CodeModele = Code;
  FormDetailChoixEnch->ModeleDossier = false;
  FormDetailChoixEnch->FicheParentChoixEnch = false;
  FormDetailChoixEnch->NouveauModeleCab = NouveauModele;
  FormDetailChoixEnch->Afficher();
  // Done whatever Afficher returned: the model may be gone, or its characteristics may no longer
  // match the filters, and the list has to show it.
  Filtrer(Code);
}

void TFormListeModeleCabinet::Supprimer() {
  if (GridModeles->rowCount() == 0) return;
  if (KelMessageDlg::Afficher("Etes-vous sur de vouloir supprimer ce modèle ?", mtWarning, mbOKCancel) != mrOk) return;
  SupprimerModele(KELBdd::ObtenirBase("DB_C_COMPTA"), CodeCourant());
  Filtrer(0);
}

void TFormListeModeleCabinet::Copier() {
  if (GridModeles->rowCount() == 0) return;
  // Starts as the source model and becomes the copy's code if one was made, so a cancelled copy
  // returns to the row it began from.
  int32_t code = CodeCourant();
  {
    TFormCopieModele copie(this);
    copie.ModeleCode = code;
    copie.LibelleModele = GridModeles->item(GridModeles->currentRow(), 0)->text().toStdString();
    copie.exec();
    if (copie.CodeCopie() != 0) code = copie.CodeCopie();
  }
  Filtrer(code);
}

void TFormListeModeleCabinet::ChoisirTypes() {
  std::string codes = EditTypes->text().toStdString();
  // codes goes in with the current text, so its codes are ticked first, and comes back as "A;B;"
  // for two ticks or "*" for none. Cancelling leaves the field and the list as they were.
  if (!ChoisirCodesModele(codes, "DB_C_COMMUN", "SELECT PR_CODE, PR_LIB FROM PLAN_REFERENCE ORDER BY PR_CODE", "Code du dossier"))
    return;
  EditTypes->setText(Qm(codes));
  // The tooltip lets a list of codes longer than the field be read in full.
  EditTypes->setToolTip(EditTypes->text());
  Filtrer(CodeCourant());
}

// ---- "Copie du modèle" -----------------------------------------------------------------------------------------

TFormCopieModele::TFormCopieModele(QWidget* Parent) : TFicheBDD(Parent) {
  setWindowTitle(QString::fromUtf8("Copie du modèle"));
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(new QLabel(QString::fromUtf8("Libellé du modèle"), this));
  EditLibelle = new QLineEdit(this);
  EditLibelle->setObjectName("EditLibelle");
  principal->addWidget(EditLibelle);
  auto* boutons = new QHBoxLayout();
  boutons->addStretch();
  BtnOk = new QPushButton("&OK", this);
  BtnAnnuler = new QPushButton("A&nnuler", this);
  boutons->addWidget(BtnOk);
  boutons->addWidget(BtnAnnuler);
  principal->addLayout(boutons);
  // The copy's label must be free among the firm's models, whatever the case.
  connect(EditLibelle, &QLineEdit::textChanged, this,
          [this](const QString& T) { BtnOk->setEnabled(LibelleModeleCabinetLibre(T.toStdString())); });
  connect(BtnOk, &QPushButton::clicked, this, [this] { Copier(); });
  connect(BtnAnnuler, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

// Starts again from the source's label with no copy made. ModeleCode and LibelleModele must be set
// before the window is shown.
void TFormCopieModele::Preparer() {
  FCodeCopie = 0;
  {
    // The signal is held back so that filling the field doesn't run the label check. The source's
    // own label is already taken, so the button is simply disabled until the user types a free
    // one.
    const QSignalBlocker b(EditLibelle);
    EditLibelle->setText(Qm(LibelleModele));
  }
  BtnOk->setEnabled(false);
}

void TFormCopieModele::showEvent(QShowEvent* Evenement) {
  Preparer();
  TFicheBDD::showEvent(Evenement);
}

void TFormCopieModele::Copier() {
  if (!BtnOk->isEnabled()) return;
  try {
    // If the copy throws, the assignment doesn't take place: FCodeCopie stays 0, the window stays
    // open with the text typed, and the list sees no copy if the user then cancels.
    FCodeCopie = CopierModele(KELBdd::ObtenirBase("DB_C_COMPTA"), ModeleCode, EditLibelle->text().toStdString());
  } catch (const std::exception& e) {
    ErreurModele(e.what());
    return;
  }
  done(QDialog::Accepted);
}

}  // namespace kel
