// The document-management button and its add-and-link window (see F_AjoutDocumentGED.h).
#include "platformlink/qt/F_AjoutDocumentGED.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ComptesDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "platformlink/U_DemandeGED.h"
#include "platformlink/U_PlanClassement.h"
#include "platformlink/qt/IconeThemeGED.h"
#include "ui/PressePapier.h"
#include "ui/TAttente.h"
#include "ui/qt/DataModuleTheme.h"
#include "ui/qt/KELFormes.h"

namespace kel {

namespace {

// Lets the user pick documents, then files them in the document store or links them, from a button
// whose menu acts on the one document identifier it holds. In the window, the chosen action
// decides how rows are picked, which columns can be edited and whether filing or linking is
// offered; the rows live in FSelection, and a change there recomputes the buttons. Filing or
// linking fills the window's document list and identifier, then closes it with mrOk. The button's
// ExecuterFenetre prepares the window, runs it modally and copies those results back before
// calling the owner's handler.
QString Q(const std::string& Texte) { return QString::fromStdString(Texte); }

// One line of the store's pick: id, name and path joined with ";" (the name may hold ";" itself).
void DecouperLigneDocument(const std::string& Ligne, int32_t& Id, std::string& Nom, std::string& Chemin) {
  const size_t premier = Ligne.find(';');
  const size_t dernier = Ligne.rfind(';');
  // Preset because the result of the conversion below is not checked. When there is no ";" at all,
  // substr(0, npos) hands the whole line to that conversion.
  Id = -1;
  TryStrToInt(Trim(Ligne.substr(0, premier)), Id);
  if (premier == std::string::npos) {
    Nom.clear(), Chemin.clear();
    return;
  }
  // One separator only: "12;Facture" gives id 12, name "Facture" and an empty path.
  if (dernier == premier) {
    Nom = Ligne.substr(premier + 1);
    Chemin.clear();
    return;
  }
  // Cutting at the first and last ";" keeps those inside the name: "12;a;b.pdf;Achats" gives id
  // 12, name "a;b.pdf" and path "Achats".
  Nom = Ligne.substr(premier + 1, dernier - premier - 1);
  Chemin = Ligne.substr(dernier + 1);
}

// The selection grid's annual-file column: the icon "Inclure_au_dossier_annuel" on a row that goes into the annual
// file, nothing on the others; the other columns keep their text.
class TDelegueSelectionDoc : public QStyledItemDelegate {
public:
  // The grid is the Qt parent, so it deletes the delegate with itself and the FGrille reference
  // does not outlive it.
  explicit TDelegueSelectionDoc(TDBGrid& Grille) : QStyledItemDelegate(&Grille), FGrille(Grille) {}

protected:
  // Qt calls this for the cells it draws. The base call must come first: it fills the option from
  // the model, and the lines below then override parts of it.
  void initStyleOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const override {
    QStyledItemDelegate::initStyleOption(Option, Index);
    TField* champ = FGrille.Modele()->ChampColonne(Index.column());
    if (champ == nullptr) return;
    if (champ->FieldName() != "SD_INCLUS_DA") {
      // A column the action makes read-only is drawn in the inactive colour, an editable one in the window's.
      if (!(Option->state & QStyle::State_Selected))
        Option->backgroundBrush = CouleurQt(ColorToRGB(champ->ReadOnly() ? clInactiveBorder : clWindow));
      return;
    }
    bool inclus = false;
    // The field is read inside the callback so that its value belongs to the row being drawn, not
    // to the table's current row. With no open table the cell counts as not included.
    if (TMemTable* t = FGrille.Modele()->DataSet(); t != nullptr && t->Active())
      t->LireLigne(Index.row(), [&] { inclus = !champ->IsNull() && champ->AsBoolean(); });
    // The base call may have set the field's raw text and a decoration; both are removed so that a
    // row not included is drawn blank.
    Option->text.clear();
    Option->icon = QIcon();
    Option->features &= ~QStyleOptionViewItem::HasDecoration;
    if (!inclus) return;
    Option->icon = IconeThemeGED("Inclure_au_dossier_annuel");
    Option->features |= QStyleOptionViewItem::HasDecoration;
    Option->decorationSize = QSize(16, 16);
    Option->decorationAlignment = Qt::AlignCenter;
  }

private:
  TDBGrid& FGrille;
};

}  // namespace

// ==== The window =================================================================================================

TFormAjoutDocumentGED::TFormAjoutDocumentGED(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAjoutDocumentGED");
  setWindowTitle("Ajout d'un ou plusieurs documents dans KEL GED.");

  GroupBoxAction = new QGroupBox("Veuillez sélectionner l'action souhaitée", this);
  RadioButtonScannerDoc = new QRadioButton("Scanner un document", GroupBoxAction);
  RadioButtonScannerDoc->setObjectName("RadioButtonScannerDoc");
  RadioButtonAjouterDoc = new QRadioButton("Ajouter un document existant", GroupBoxAction);
  RadioButtonAjouterDoc->setObjectName("RadioButtonAjouterDoc");
  RadioButtonModele = new QRadioButton("Créer un nouveau document à partir d'un modèle", GroupBoxAction);
  RadioButtonModele->setObjectName("RadioButtonModele");
  RadioButtonDocDansGed = new QRadioButton("Ajouter un document déjà présent dans KEL GED", GroupBoxAction);
  RadioButtonDocDansGed->setObjectName("RadioButtonDocDansGed");
  FGroupeActions = new QButtonGroup(this);
  for (QRadioButton* r : {RadioButtonScannerDoc, RadioButtonAjouterDoc, RadioButtonModele, RadioButtonDocDansGed}) {
    FGroupeActions->addButton(r);
    // Qt emits clicked for a user's click but not for setChecked, which is why the code that
    // checks a button itself also calls RadioButtonAjouterDocClick.
    connect(r, &QRadioButton::clicked, this, [this, r] { RadioButtonAjouterDocClick(r); });
  }
  RadioGroupModele = new QGroupBox("Modèle", GroupBoxAction);
  RadioGroupModele->setObjectName("RadioGroupModele");
  RadioButtonModeleModele = new QRadioButton("Modèle", RadioGroupModele);
  RadioButtonModeleLettre = new QRadioButton("Lettre de mission", RadioGroupModele);
  RadioButtonModeleModele->setChecked(true);
  auto* modeles = new QHBoxLayout(RadioGroupModele);
  modeles->addWidget(RadioButtonModeleModele);
  modeles->addWidget(RadioButtonModeleLettre);
  XPBitBtnSelection = new TXPBitBtn("Sélection...", this);
  XPBitBtnSelection->setObjectName("XPBitBtnSelection");
  connect(XPBitBtnSelection, &QPushButton::clicked, this, [this] { XPBitBtnSelectionClick(); });
  auto* actions = new QGridLayout(GroupBoxAction);
  actions->addWidget(RadioButtonScannerDoc, 0, 0);
  actions->addWidget(RadioButtonAjouterDoc, 1, 0);
  actions->addWidget(RadioButtonModele, 2, 0);
  actions->addWidget(RadioGroupModele, 2, 1);
  actions->addWidget(RadioButtonDocDansGed, 3, 0);
  actions->addWidget(XPBitBtnSelection, 3, 2);

  DataSourceSELECTION_DOC.SetName("DataSourceSELECTION_DOC");
  // Moving to another row or changing the data recomputes which of the filing and linking buttons
  // are enabled.
  DataSourceSELECTION_DOC.OnDataChange = [this](TDataSource&) { DataSourceSELECTION_DOCDataChange(); };
  DBGridSelectionDoc = new TDBGrid(this);
  DBGridSelectionDoc->setObjectName("DBGridSelectionDoc");
  // The column order matters: FormShow hides the annual-file column, and the double-click handler
  // recognises it, by its index 2.
  DBGridSelectionDoc->Columns() = {{"SD_FICHIER", "Nom du fichier", true, 420},
                                   {"SD_DOCUMENT", "Nom du document", true, 380},
                                   {"SD_INCLUS_DA", "D/A", true, 40}};
  DBGridSelectionDoc->setItemDelegate(new TDelegueSelectionDoc(*DBGridSelectionDoc));
  // Without this policy Qt does not emit customContextMenuRequested, and the row menu would not
  // open.
  DBGridSelectionDoc->setContextMenuPolicy(Qt::CustomContextMenu);
  PopupMenuGrille = new QMenu(this);
  MenuItemSupprimerLigne = PopupMenuGrille->addAction("Supprimer");
  MenuItemSupprimerLigne->setObjectName("MenuItemSupprimerLigne");
  MenuItemAjouterDA = PopupMenuGrille->addAction("Ajouter au dossier annuel");
  MenuItemAjouterDA->setObjectName("MenuItemAjouterDA");
  connect(MenuItemSupprimerLigne, &QAction::triggered, this, [this] { MenuItemSupprimerLigneClick(); });
  connect(MenuItemAjouterDA, &QAction::triggered, this, [this] { MenuItemAjouterDAClick(); });
  connect(DBGridSelectionDoc, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& P) { PopupMenuGrille->exec(DBGridSelectionDoc->viewport()->mapToGlobal(P)); });
  connect(DBGridSelectionDoc, &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex& I) { DBGridSelectionDocDblClick(I.column()); });

  LabelExercice = new QLabel("Exercice :", this);
  ComboBoxExercice = new QComboBox(this);
  ComboBoxExercice->setObjectName("ComboBoxExercice");
  XPBitBtnLier = new TXPBitBtn("&Lier", this);
  XPBitBtnLier->setObjectName("XPBitBtnLier");
  connect(XPBitBtnLier, &QPushButton::clicked, this, [this] { XPBitBtnLierClick(); });
  BitBtnGED = new TXPBitBtn("KEL &GED", this);
  BitBtnGED->setObjectName("BitBtnGED");
  connect(BitBtnGED, &QPushButton::clicked, this, [this] { BitBtnGEDClick(); });
  CBoutonListeGED = new TCBoutonListe(this);
  CBoutonListeGED->setObjectName("CBoutonListeGED");
  CBoutonListeGED->setFixedWidth(20);
  PopupMenuGED = new QMenu(this);
  MenuItemArchivageAuto = PopupMenuGED->addAction("Archivage automatique...");
  MenuItemArchivageManuel = PopupMenuGED->addAction("Archivage manuel...");
  connect(MenuItemArchivageAuto, &QAction::triggered, this, [this] { MenuItemArchivageAutoClick(); });
  connect(MenuItemArchivageManuel, &QAction::triggered, this, [this] { MenuItemArchivageManuelClick(); });
  CBoutonListeGED->PopupMenu = PopupMenuGED;
  BitBtnAnnuler = new TXPBitBtn("A&nnuler", this);
  BitBtnAnnuler->setObjectName("BitBtnAnnuler");
  BitBtnAnnuler->setToolTip("Fermer sans archiver de document dans KEL GED.");
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });

  auto* bas = new QHBoxLayout;
  bas->addWidget(LabelExercice);
  bas->addWidget(ComboBoxExercice, 1);
  bas->addStretch();
  bas->addWidget(XPBitBtnLier);
  bas->addWidget(BitBtnGED);
  bas->addWidget(CBoutonListeGED);
  bas->addWidget(BitBtnAnnuler);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(GroupBoxAction);
  principal->addWidget(DBGridSelectionDoc, 1);
  principal->addLayout(bas);
  setFixedSize(903, 520);

  // Held in a function member so that the file choice can be replaced. A cancelled dialog returns
  // an empty list, which adds no row.
  ChoisirFichiers = [](QWidget* P) {
    return QFileDialog::getOpenFileNames(P, QString(), QString(), "Tous les fichiers (*.*)");
  };

  // FormCreate.
  for (const std::string& l : LibellesExercicesGED()) ComboBoxExercice->addItem(Q(l));
  // The enum value serves directly as the combo index, here and in ExerciceGED, so the labels must
  // stay in the order of TExerciceGED.
  ComboBoxExercice->setCurrentIndex(tegN);
  ApresCreation();
}

// The data source and the selection are members, destroyed before the base class deletes the child
// widgets. Detaching the grid here keeps it from pointing at a source that is already gone.
TFormAjoutDocumentGED::~TFormAjoutDocumentGED() { DBGridSelectionDoc->SetDataSource(nullptr); }

TExerciceGED TFormAjoutDocumentGED::ExerciceGED() const {
  const int i = ComboBoxExercice->currentIndex();
  return i < 0 ? tegN : static_cast<TExerciceGED>(i);
}

// A value beyond the last label is ignored and the current choice stays.
void TFormAjoutDocumentGED::SetExerciceGED(TExerciceGED Valeur) {
  if (static_cast<int>(Valeur) < ComboBoxExercice->count()) ComboBoxExercice->setCurrentIndex(Valeur);
}

// aagFichier is also the answer when no button is checked, so callers that must tell the two apart
// test checkedButton() as well.
TActionAjoutGED TFormAjoutDocumentGED::ActionEnCours() const {
  if (RadioButtonScannerDoc->isChecked()) return aagScanner;
  if (RadioButtonModele->isChecked()) return aagModele;
  if (RadioButtonDocDansGed->isChecked()) return aagDocGED;
  return aagFichier;
}

// Stores the filing target, shows the window modally and returns true only when it closed with
// mrOk. A node given with both an id of at least 0 and a path takes precedence over the function
// code's classification plan.
bool TFormAjoutDocumentGED::AfficherFeuille(const std::string& _FctCode, const std::string& _ArbogedCh,
                                            int32_t _ArbogedId) {
  FFctCode = _FctCode;
  FArbogedCh = _ArbogedCh;
  FArbogedId = _ArbogedId;
  std::string chemin;
  FAuto = false;
  if (_ArbogedId >= 0 && !_ArbogedCh.empty()) {
    chemin = _ArbogedCh;
    FAuto = true;
  } else if (!_FctCode.empty()) {
    int32_t id = -1;
    // Read into a local id and path: they serve the button's icon and tooltip, while FArbogedId
    // and FArbogedCh keep what the caller passed.
    LirePlanClassement(_FctCode, chemin, id, FAuto);
  }
  // The filing button tells how it files: at once into the preset node, or through the store's own choice.
  BitBtnGED->SetGlyph(IconeThemeGED(FAuto ? "Importer" : "GED").pixmap(16, 16));
  BitBtnGED->setToolTip(Q(FormaterCheminClassement(chemin)));
  const bool paie = AppliEnCours().count(aPaie) > 0;
  // In payroll the exercise choice is merely hidden; the combo keeps its index, so ExerciceGED()
  // still returns a value.
  LabelExercice->setVisible(!paie);
  ComboBoxExercice->setVisible(!paie);
  return ExecuterModal(*this) == mrOk;
}

void TFormAjoutDocumentGED::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  // Qt sends a show event each time the window is shown again. FormShow creates the selection
  // table anew, so running it twice would lose the rows already picked.
  if (!FPremierAffichage) return;
  FPremierAffichage = false;
  FormShow();
}

// The grid and the data source are detached before the table is created and attached again
// afterwards, so neither refers to the former table while it is replaced. The columns are applied
// last, once the grid has its new source.
void TFormAjoutDocumentGED::CreerTableSelection() {
  DBGridSelectionDoc->SetDataSource(nullptr);
  DataSourceSELECTION_DOC.SetDataSet(nullptr);
  FSelection.CreerTable();
  DataSourceSELECTION_DOC.SetDataSet(&FSelection.Table());
  DBGridSelectionDoc->SetDataSource(&DataSourceSELECTION_DOC);
  DBGridSelectionDoc->AppliquerColonnes();
}

void TFormAjoutDocumentGED::FormShow() {
  CreerTableSelection();
  const bool da = RecupDocEcrVersCpt || FGestionAjoutDocDA;
  DBGridSelectionDoc->Columns()[2].Visible = da;
  DBGridSelectionDoc->AppliquerColonnes();
  MenuItemAjouterDA->setVisible(da);
  // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for the
  // loop and then restored. The null sender resets the dependent controls without asking for
  // confirmation.
  auto vider = [this] {
    FGroupeActions->setExclusive(false);
    for (QAbstractButton* b : FGroupeActions->buttons()) b->setChecked(false);
    FGroupeActions->setExclusive(true);
    RadioButtonAjouterDocClick(nullptr);
  };
  // Account mode: the document already linked to the entry becomes the row to link, with every
  // action and the selection button disabled, so the user can only link or cancel. If the store
  // returns no information on it, no row is added.
  if (RecupDocEcrVersCpt) {
    for (QAbstractButton* b : FGroupeActions->buttons()) b->setEnabled(false);
    vider();
    RadioButtonDocDansGed->setChecked(true);
    RadioButtonAjouterDocClick(RadioButtonDocDansGed);
    XPBitBtnSelection->setEnabled(false);
    std::string nom, libelle;
    if (ServicesDocumentsGED().InfosDocument(SaveDaaId, nom, libelle, false)) {
      AjouterLigne("", nom, SaveDaaId, libelle);
      XPBitBtnLier->setVisible(true);
      XPBitBtnLier->setFocus();
    }
    return;
  }
  vider();
  // In client access mode only adding an existing file remains available, and it is checked here.
  // Otherwise the scanner button stays enabled and becomes the starting action further down.
  const bool web = DataModuleBDDCommun().ModeAccesClient();
  if (web) {
    RadioButtonAjouterDoc->setChecked(true);
    RadioButtonAjouterDocClick(RadioButtonAjouterDoc);
  }
  RadioButtonScannerDoc->setEnabled(!web);
  RadioButtonDocDansGed->setEnabled(!web);
  RadioButtonModele->setEnabled(!web);
  if (RadioButtonScannerDoc->isEnabled()) {
    RadioButtonScannerDoc->setChecked(true);
    RadioButtonAjouterDocClick(RadioButtonScannerDoc);
  }
  XPBitBtnSelection->setFocus();
}

// Returns true when the action may change: at once if no row is selected, otherwise after the user
// agrees to lose the rows. This keeps rows picked under one action from being handled under
// another.
bool TFormAjoutDocumentGED::ConfirmerChangementAction() {
  if (FSelection.NbLignes() == 0) return true;
  if (KelMessageDlg::Afficher("Attention des documents sont déjà sélectionnés pour le traitement en cours.\r\n"
                              "En changeant d'action ils vont être supprimés.\r\n"
                              "Etes-vous sûr de vouloir continuer ?",
                              mtConfirmation, mbYesNo) != mrYes) {
    // Qt has already checked the new button when its click arrives, so a refusal must check the
    // former one again. setChecked emits no click, so this does not ask a second time.
    if (RadioButtonActionEnCours) {
      RadioButtonActionEnCours->setChecked(true);
    } else {
      FGroupeActions->setExclusive(false);
      for (QAbstractButton* b : FGroupeActions->buttons()) b->setChecked(false);
      FGroupeActions->setExclusive(true);
    }
    return false;
  }
  FSelection.Vider();
  ActualiserGrille();
  return true;
}

// With an existing file both columns can be edited; with a scan only the document name; with a
// template or a document already in the store, neither. With no action checked, both can.
void TFormAjoutDocumentGED::AppliquerLectureSeule() {
  if (!FSelection.Table().Active()) return;
  const TActionAjoutGED a = ActionEnCours();
  const bool aucune = FGroupeActions->checkedButton() == nullptr;
  FSelection.Table().FieldByName("SD_FICHIER").SetReadOnly(!aucune && a != aagFichier);
  FSelection.Table().FieldByName("SD_DOCUMENT").SetReadOnly(!aucune && (a == aagModele || a == aagDocGED));
  // The delegate colours cells by their field's read-only state, so the cells must be redrawn when
  // that changes.
  DBGridSelectionDoc->viewport()->update();
}

// Sets the controls for the action now checked. A null Sender means a reset; clicking the action
// already in force asks nothing and keeps its rows.
void TFormAjoutDocumentGED::RadioButtonAjouterDocClick(QRadioButton* Sender) {
  if (Sender != nullptr && Sender != RadioButtonActionEnCours && !ConfirmerChangementAction()) return;
  AppliquerLectureSeule();
  const TActionAjoutGED a = ActionEnCours();
  const bool choisie = FGroupeActions->checkedButton() != nullptr;
  RadioGroupModele->setEnabled(choisie && a == aagModele);
  // New files and scans are filed, while templates and documents already in the store are linked:
  // the two sets of buttons are never visible together.
  const bool ged = choisie && (a == aagFichier || a == aagScanner);
  BitBtnGED->setEnabled(false);
  BitBtnGED->setVisible(ged);
  CBoutonListeGED->setEnabled(false);
  CBoutonListeGED->setVisible(ged);
  XPBitBtnLier->setEnabled(false);
  XPBitBtnLier->setVisible(!ged);
  // Recorded only after the confirmation, which needs the former button to go back to. The buttons
  // disabled just above are then enabled again below if the current row allows it.
  RadioButtonActionEnCours = Sender;
  if (FSelection.Table().Active()) DataSourceSELECTION_DOCDataChange();
}

// Rows for files not yet stored carry a path and the id -1; rows for stored documents carry an
// empty file and their store id.
void TFormAjoutDocumentGED::AjouterLigne(const std::string& Fichier, const std::string& Document, int32_t DaaId,
                                         const std::string& ArbogedCh) {
  FSelection.AjouterLigne(Fichier, Document, DaaId, ArbogedCh);
  ActualiserGrille();
}

void TFormAjoutDocumentGED::ActualiserGrille() {
  DBGridSelectionDoc->viewport()->update();
  DataSourceSELECTION_DOCDataChange();
}

void TFormAjoutDocumentGED::XPBitBtnSelectionClick() {
  const TServicesDocumentsGED& services = ServicesDocumentsGED();
  switch (ActionEnCours()) {
    case aagScanner: {
      std::string fichier, nom;
      if (services.Scanner(fichier, nom)) AjouterLigne(fichier, nom, -1, "");
      break;
    }
    case aagFichier:
      // One row for each chosen file, the bare file name serving as the proposed document name:
      // "C:/tmp/bail.pdf" gives "bail.pdf".
      for (const QString& f : ChoisirFichiers(this))
        AjouterLigne(f.toStdString(), QFileInfo(f).fileName().toStdString(), -1, "");
      break;
    case aagDocGED: {
      TStringList liste;
      services.RecupererDocuments(liste, FAvecExtension);
      for (const std::string& l : liste) {
        int32_t id = -1;
        std::string nom, chemin;
        DecouperLigneDocument(l, id, nom, chemin);
        AjouterLigne("", nom, id, chemin);
      }
      break;
    }
    case aagModele: {
      int32_t id = -1;
      std::string nom, chemin;
      const TValModele modele = RadioButtonModeleLettre->isChecked() ? tmLettreMission : tmModele;
      // The store creates the document and gives its id, name and path, so the row is one to link,
      // not to file. A false result adds nothing.
      if (services.CreerDocumentModele(id, nom, ExerciceGED(), chemin, modele)) AjouterLigne("", nom, id, chemin);
      break;
    }
  }
}

// Decides from the current row alone. An empty or closed table leaves both texts empty, and with
// no action checked every button is disabled whatever the row holds.
void TFormAjoutDocumentGED::DataSourceSELECTION_DOCDataChange() {
  TKELTable& t = FSelection.Table();
  std::string fichier, document;
  if (t.Active() && !t.IsEmpty()) {
    fichier = t.FieldByName("SD_FICHIER").AsString();
    document = t.FieldByName("SD_DOCUMENT").AsString();
  }
  const bool choisie = FGroupeActions->checkedButton() != nullptr;
  const bool ged = choisie && ArchivageActif(ActionEnCours(), fichier, document);
  BitBtnGED->setEnabled(ged);
  CBoutonListeGED->setEnabled(ged);
  XPBitBtnLier->setEnabled(choisie && LienActif(ActionEnCours(), document));
}

void TFormAjoutDocumentGED::DBGridSelectionDocDblClick(int Colonne) {
  if (Colonne == 2 && FSelection.NbLignes() > 0) MenuItemAjouterDAClick();
}

void TFormAjoutDocumentGED::MenuItemAjouterDAClick() {
  FSelection.BasculerInclusDA();
  ActualiserGrille();
}

void TFormAjoutDocumentGED::MenuItemSupprimerLigneClick() {
  TKELTable& t = FSelection.Table();
  if (!t.Active()) return;
  // A row still being edited or inserted is posted first, so that the deletion acts on a completed
  // row.
  if (t.State() == dsEdit || t.State() == dsInsert) t.Post();
  if (!t.IsEmpty()) t.Delete();
  ActualiserGrille();
}

void TFormAjoutDocumentGED::BitBtnGEDClick() { LancerArchivage(cagParam); }

void TFormAjoutDocumentGED::MenuItemArchivageAutoClick() {
  bool automatique = false;
  // Overwrites the node received from the caller with the one planned for "CREV". The change lasts
  // as long as the window, and LancerArchivage reads these fields, so this must come before it.
  LirePlanClassement("CREV", FArbogedCh, FArbogedId, automatique);
  LancerArchivage(cagAuto);
}

void TFormAjoutDocumentGED::MenuItemArchivageManuelClick() { LancerArchivage(cagManuel); }

// Shared by the three filing commands, which differ only in Choix. The window closes with mrOk
// only if the run completed; otherwise it stays open so that the user can try again or cancel.
void TFormAjoutDocumentGED::LancerArchivage(TChoixArchivageGED Choix) {
  TKELTable& t = FSelection.Table();
  // Text still being typed in the grid is posted first, otherwise the run would not see it in the
  // row.
  if (t.State() == dsEdit) t.Post();
  // A true result means the selection is refused because a single document is expected; nothing
  // has been filed at this point.
  if (VerifierUnSeulDocument(FAjouterUnSeulDoc, FSelection.NbLignes())) return;
  TSelectionDocumentsGED::TArchivage p;
  p.FctCode = FFctCode;
  p.ArbogedCh = FArbogedCh;
  p.ArbogedId = FArbogedId;
  p.Criteres = FCriteres;
  p.Exercice = ExerciceGED();
  p.Choix = Choix;
  p.Scanner = ActionEnCours() == aagScanner;
  TAttente AttenteArchivage("AttenteArchivage");
  AttenteArchivage.SetPosition(0);
  AttenteArchivage.SetTexte("Archivage des documents dans KEL GED...");
  AttenteArchivage.SetValeurMax(FSelection.NbLignes());
  bool termine = false;
  // The callback captures locals by reference, which holds because Executer runs it within this
  // function. The bar's maximum is the row count and each progress call adds one, so 4 rows give 4
  // steps.
  AttenteArchivage.SurTraitement = [&](TAttente*) {
    termine = FSelection.Archiver(p, FListeSelectionDoc, FDaaId,
                                  [&] { AttenteArchivage.SetPosition(AttenteArchivage.Position() + 1); });
  };
  try {
    AttenteArchivage.Executer();
  } catch (const EAbort&) {
    // A failed run was reported by the wait window: the window stays open on the rows.
    termine = false;
  }
  ActualiserGrille();
  if (termine) done(mrOk);
}

void TFormAjoutDocumentGED::XPBitBtnLierClick() {
  TKELTable& t = FSelection.Table();
  if (t.State() == dsEdit) t.Post();
  if (VerifierUnSeulDocument(FAjouterUnSeulDoc, FSelection.NbLignes())) return;
  FSelection.Lier(FListeSelectionDoc, FDaaId);
  if (FVerifExercice && ExerciceGED() == tegNonAffecte) {
    KelMessageDlg::Afficher("Vous n'avez pas sélectionné l'exercice de rattachement !", mtInformation, mbOKSeul);
    return;
  }
  // mrOk is what makes ExecuterFenetre take over the document id, exercise and list left in this
  // window.
  done(mrOk);
}

// ==== The button =================================================================================================

namespace {
// The menu refers to these images by position, for instance 0 to open and 4 for the store, so new
// names belong at the end. "commun/Supprimer" appears twice, at 5 for deleting a document and at 8
// for leaving the annual file.
constexpr const char* NomsImagesGED[] = {
    "commun/Document", "commun/Ajouter",  "commun/Lier_un_document",        "commun/Supprimer_lien",
    "commun/GED",      "commun/Supprimer", "commun/Coller", "commun/Edition_dossier_annuel", "commun/Supprimer"};
}  // namespace

TBoutonGED::TBoutonGED(QWidget* Parent) : TCBoutonListe(Parent) {
  setObjectName("BoutonGED");
  FImages = std::make_unique<TVirtualImageList>(DataModuleTheme().SVGIconImageCollection());
  for (const char* nom : NomsImagesGED) FImages->Ajouter(nom);
  // The right is read once, when the button is built; the menu commands and SetEnabled rely on
  // this stored answer afterwards.
  FGedAutorisee = ServicesDocumentsGED().Autorisee();
  QPushButton::setEnabled(FGedAutorisee);
  setFixedWidth(80);
  setText("Doc &GED");
  setToolTip("Gestion électronique de documents KEL GED.");

  FPopupMenuGED = new QMenu(this);
  FPopupMenuGED->setObjectName("PopupMenuGED");
  // Creates a menu item and ties it to a method of this button through a member pointer; the
  // lambda copies the pointer, so it stays valid after the constructor returns.
  auto item = [this](const char* Nom, const char* Caption, int Image, void (TBoutonGED::*Action)()) {
    QAction* a = FPopupMenuGED->addAction(Icone(Image), Caption);
    a->setObjectName(Nom);
    connect(a, &QAction::triggered, this, [this, Action] { (this->*Action)(); });
    return a;
  };
  auto separateur = [this](const char* Nom) {
    QAction* s = FPopupMenuGED->addSeparator();
    s->setObjectName(Nom);
    return s;
  };
  MenuItemOuvrirDoc = item("MenuItemOuvrirDoc", "Ouvrir le document", 0, &TBoutonGED::OuvrirDoc);
  MenuItemAjouterDoc = item("MenuItemAjouterDoc", "Ajouter un ou plusieurs documents...", 1, &TBoutonGED::AjouterDoc);
  MenuItemSep1 = separateur("MenuItemSep1");
  MenuItemLierDoc = item("MenuItemLierDoc", "Lier un document...", 2, &TBoutonGED::LierDoc);
  MenuItemSupprimerLien =
      item("MenuItemSupprimerLien", "Supprimer le lien avec ce document...", 3, &TBoutonGED::SupprimerLien);
  MenuItemSupprimerDoc = item("MenuItemSupprimerDoc", "Supprimer ce document de KEL GED...", 5, &TBoutonGED::SupprimerDoc);
  MenuItemSep2 = separateur("MenuItemSep2");
  MenuItemCollerDoc = item("MenuItemCollerDoc", "Coller un document", 6, &TBoutonGED::CollerDoc);
  MenuItemSep3 = separateur("MenuItemSep3");
  MenuItemOuvrirGED = item("MenuItemOuvrirGED", "Ouvrir KEL GED", 4, &TBoutonGED::OuvrirGED);
  MenuItemLierDocEcrCpt =
      item("MenuItemLierDocEcrCpt", "Ajout du document lié sur le compte", 2, &TBoutonGED::LierDocCompte);
  // The items' state is recomputed at each opening, because the document, account and clipboard
  // may have changed since the last one.
  connect(FPopupMenuGED, &QMenu::aboutToShow, this, [this] { PopupMenuGEDPopup(); });
  PopupMenu = FPopupMenuGED;
  if (!FGedAutorisee)
    for (QAction* a : {MenuItemOuvrirDoc, MenuItemAjouterDoc, MenuItemLierDoc, MenuItemSupprimerLien,
                       MenuItemSupprimerDoc, MenuItemCollerDoc, MenuItemOuvrirGED})
      a->setEnabled(false);
  ChargerIcone();
}

TBoutonGED::~TBoutonGED() = default;

// Goes through two indexes: the position in this button's image list, then the matching one in the
// shared collection. A name missing from the collection gives an empty icon.
QIcon TBoutonGED::Icone(int Index) const {
  const int i = FImages->IndiceCollection(Index);
  if (i < 0) return QIcon();
  return QIcon(QPixmap::fromImage(FImages->Collection().Rendre(i, 16, 16)));
}

void TBoutonGED::SetDaaId(int32_t Valeur) {
  FDaaId = Valeur;
  ChargerIcone();
}

// The right prevails over the request: SetEnabled(true) leaves the button disabled for a user
// without access to the store.
void TBoutonGED::SetEnabled(bool Valeur) { QPushButton::setEnabled(Valeur && FGedAutorisee); }

// Looks FNomImage up in the whole collection, not in the menu's own list, so the button's icon
// need not be one of the menu's images.
void TBoutonGED::ChargerIcone() {
  const TSVGIconImageCollection& icones = FImages->Collection();
  const int i = icones.IndiceDe(FNomImage);
  setIcon(i < 0 ? QIcon() : QIcon(QPixmap::fromImage(icones.Rendre(i, 16, 16))));
  update();
}

// The kel:: prefix is required: this method has the same name and would hide the free function
// that parses the clipboard text.
std::optional<int32_t> TBoutonGED::LireDocumentCopie() const { return kel::LireDocumentCopie(KELPressePapier::Texte()); }

// Copies the items' state into a plain structure, lets PreparerMenuGED decide on it together with
// the context, then writes the result back to the items. The menu rules can thus be followed
// without any Qt object.
void TBoutonGED::PopupMenuGEDPopup() {
  TEtatMenuGED etat;
  auto lire = [](QAction* A, TEtatItemMenuGED& E) {
    E.Visible = A->isVisible();
    E.Enabled = A->isEnabled();
    E.Caption = A->text().toStdString();
  };
  lire(MenuItemOuvrirDoc, etat.OuvrirDoc);
  lire(MenuItemAjouterDoc, etat.AjouterDoc);
  lire(MenuItemLierDoc, etat.LierDoc);
  lire(MenuItemSupprimerLien, etat.SupprimerLien);
  lire(MenuItemSupprimerDoc, etat.SupprimerDoc);
  lire(MenuItemCollerDoc, etat.CollerDoc);
  lire(MenuItemOuvrirGED, etat.OuvrirGED);
  lire(MenuItemLierDocEcrCpt, etat.LierDocEcrCpt);
  etat.Sep1 = MenuItemSep1->isVisible();
  etat.Sep2 = MenuItemSep2->isVisible();
  etat.Sep3 = MenuItemSep3->isVisible();

  TContexteMenuGED c;
  c.Autorisee = FGedAutorisee;
  if (FGedAutorisee) {
    // The owner may update the document and its node just before the menu opens, so this must run
    // before the context is filled. The id passes through a local so that a change goes through
    // SetDaaId, which reloads the icon.
    if (SurAvantPopup) {
      int32_t id = FDaaId;
      SurAvantPopup(id, FArbogedId, FArbogedCh);
      SetDaaId(id);
    }
    c.JnlType = FJnlType;
    c.Menus = Menus;
    c.DaaId = FDaaId;
    c.Compte = Compte;
    // The account lookup is skipped when no account code is set.
    c.CompteExiste = !Compte.empty() && CompteExiste(Compte);
    c.ModeAccesClient = DataModuleBDDCommun().ModeAccesClient();
    if (c.ModeAccesClient)
      c.LienWebAutorise = ConnexionCollaborateur().AccesCollabComptaEntWeb() || AutoriserFonction("TGED");
    c.DocumentCopie = LireDocumentCopie().has_value();
  }
  PreparerMenuGED(etat, c);
  auto ecrire = [](QAction* A, const TEtatItemMenuGED& E) {
    A->setVisible(E.Visible);
    A->setEnabled(E.Enabled);
    A->setText(QString::fromStdString(E.Caption));
  };
  ecrire(MenuItemOuvrirDoc, etat.OuvrirDoc);
  ecrire(MenuItemAjouterDoc, etat.AjouterDoc);
  ecrire(MenuItemLierDoc, etat.LierDoc);
  ecrire(MenuItemSupprimerLien, etat.SupprimerLien);
  ecrire(MenuItemSupprimerDoc, etat.SupprimerDoc);
  ecrire(MenuItemCollerDoc, etat.CollerDoc);
  ecrire(MenuItemOuvrirGED, etat.OuvrirGED);
  ecrire(MenuItemLierDocEcrCpt, etat.LierDocEcrCpt);
  MenuItemSep1->setVisible(etat.Sep1);
  MenuItemSep2->setVisible(etat.Sep2);
  MenuItemSep3->setVisible(etat.Sep3);
}

// Applies the button's document state to the items of another menu. Any item may be null and is
// then skipped.
void TBoutonGED::DefinirVisibiliteMenus(QMenu* PopupMenu, QAction* OuvrirDoc, QAction* LierDoc, QAction* SupprLien,
                                        QAction* OuvrirGED, QAction* AjouterAuDA) {
  (void)PopupMenu;  // the items carry their own icons: the menu needs nothing more
  if (OuvrirDoc) {
    OuvrirDoc->setEnabled(FDaaId > 0);
    OuvrirDoc->setIcon(Icone(0));
  }
  // The item that links to an account is recognised by its object name and left untouched in both
  // access modes.
  const bool lienCompte = LierDoc && LierDoc->objectName() == "MenuItemLierDocEcrCpt";
  if (DataModuleBDDCommun().ModeAccesClient()) {
    if (LierDoc && !lienCompte) LierDoc->setVisible(false);
    for (QAction* a : {SupprLien, OuvrirGED, AjouterAuDA})
      if (a) a->setVisible(false);
    // In client access mode only opening the document remains, along with the account item; the
    // rules below concern the full mode.
    return;
  }
  if (LierDoc && !lienCompte) {
    LierDoc->setEnabled(FDaaId <= 0);
    LierDoc->setIcon(Icone(2));
  }
  if (SupprLien) {
    SupprLien->setEnabled(FDaaId > 0);
    SupprLien->setIcon(Icone(3));
  }
  if (OuvrirGED) {
    // Follows the open item, whose state was set above from FDaaId; without such an item, opening
    // the store is allowed.
    OuvrirGED->setEnabled(OuvrirDoc ? OuvrirDoc->isEnabled() : true);
    OuvrirGED->setIcon(Icone(4));
  }
  if (AjouterAuDA) {
    AjouterAuDA->setEnabled(FDaaId > 0);
    AjouterAuDA->setText(DocInclusDa ? "Retirer du dossier annuel" : "Ajouter au dossier annuel");
    AjouterAuDA->setIcon(Icone(DocInclusDa ? 8 : 7));
  }
}

// Common path of the add, link and account commands. Preparer sets what is specific to the command
// before the window is shown, and Apres runs only if it was validated.
bool TBoutonGED::ExecuterFenetre(TUsageAjoutGED Usage, const std::function<void(TFormAjoutDocumentGED&)>& Preparer,
                                 const std::function<void(TFormAjoutDocumentGED&)>& Apres) {
  // The destructor lowers the flag and clears the window pointer on every way out, exceptions
  // included. As it is declared before the window, it is destroyed after it, so the processing
  // flag stays up until the window is gone.
  struct TEnCours {
    bool& Drapeau;
    TFormAjoutDocumentGED*& Fenetre;
    ~TEnCours() {
      Drapeau = false;
      Fenetre = nullptr;
    }
  } enCours{FTraitementEnCours, FFenetre};
  FTraitementEnCours = true;
  TFormAjoutDocumentGED fenetre(this);
  FFenetre = &fenetre;
  fenetre.FGestionAjoutDocDA = GestionAjoutDA;
  fenetre.SetExerciceGED(ExerciceGED);
  fenetre.FVerifExercice = VerifExercice;
  fenetre.FCriteres = Criteres;
  fenetre.setWindowTitle(Q(CaptionFenetreAjoutGED(Usage, FJnlType)));
  Preparer(fenetre);
  if (SurAvantShow) SurAvantShow();
  const bool ok = fenetre.AfficherFeuille(FctCode, FArbogedCh, FArbogedId);
  if (ok) {
    // Copied back before Apres, whose handlers read the id, exercise and list from this button. A
    // cancelled window changes none of the three.
    SetDaaId(fenetre.FDaaId);
    ExerciceGED = fenetre.ExerciceGED();
    FListeSelectDoc = fenetre.FListeSelectionDoc;
    Apres(fenetre);
  }
  // Called after a cancel as well as after a validation, but not when an exception leaves this
  // method.
  if (SurApresClose) SurApresClose();
  return ok;
}

void TBoutonGED::OuvrirDoc() {
  if (!FGedAutorisee) return;
  if (FDaaId >= 0) ServicesDocumentsGED().OuvrirDocument(FDaaId);
}

void TBoutonGED::AjouterDoc() {
  if (!FGedAutorisee) return;
  ExecuterFenetre(
      uagAjouter,
      [this](TFormAjoutDocumentGED& F) {
        // Both settings come from the button's owner, whereas linking imposes a single document.
        F.FAjouterUnSeulDoc = AjoutUnSeulDoc;
        F.FAvecExtension = AvecExtention;
      },
      [this](TFormAjoutDocumentGED&) {
        if (SurApresAjouterDoc) SurApresAjouterDoc(FListeSelectDoc);
      });
}

void TBoutonGED::LierDoc() {
  if (!FGedAutorisee) return;
  ExecuterFenetre(
      uagLier, [](TFormAjoutDocumentGED& F) { F.FAjouterUnSeulDoc = true; },
      [this](TFormAjoutDocumentGED&) {
        // One handler at most is called: the one taking a single id has priority, and the list
        // handler serves only when the first is not set.
        if (SurApresLierDoc)
          SurApresLierDoc(FDaaId);
        else if (SurApresLiesListeDoc)
          SurApresLiesListeDoc(FListeSelectDoc);
      });
}

void TBoutonGED::LierDocCompte() {
  if (!FGedAutorisee) return;
  ExecuterFenetre(
      uagCompte,
      [this](TFormAjoutDocumentGED& F) {
        F.FAjouterUnSeulDoc = true;
        // With this flag, FormShow loads the document in SaveDaaId, the one the button holds, in
        // place of a free choice. Without it the window ignores SaveDaaId.
        F.RecupDocEcrVersCpt = DocumentExistant;
        F.SaveDaaId = FDaaId;
      },
      [this](TFormAjoutDocumentGED&) {
        std::unique_ptr<TKELTable> table =
            KELBdd::CreerTable("DB_D_COMPTA", "DOCUMENT_COMPTE", "PrimaryKey", true, mcComplet);
        // Records the chosen documents under the account code in DOCUMENT_COMPTE. The table is
        // closed before the owner's handler runs; if the recording throws, the unique_ptr releases
        // the table and the handler is not called.
        AjouterDocumentsDansTable(FListeSelectDoc, *table, ExerciceGED, "DCPT_DATE", "DCPT_LIB", "CPT_CODE", FctCode,
                                  Compte);
        table->Close();
        if (SurApresAjouterDoc) SurApresAjouterDoc(FListeSelectDoc);
      });
}

void TBoutonGED::SupprimerLien() {
  if (!FGedAutorisee || !SurSupprimerLien) return;
  FTraitementEnCours = true;
  // The handler works on a copy, and its value reaches the button only after a normal return: if
  // it throws, the button keeps its document and the exception goes on to the caller once the flag
  // is lowered.
  int32_t id = FDaaId;
  try {
    SurSupprimerLien(this, id);
  } catch (...) {
    FTraitementEnCours = false;
    throw;
  }
  SetDaaId(id);
  FTraitementEnCours = false;
}

void TBoutonGED::SupprimerDoc() {
  if (!FGedAutorisee) return;
  if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir supprimer ce document de KEL GED ?", mtConfirmation,
                              mbYesNo) != mrYes)
    return;
  FTraitementEnCours = true;
  // Kept aside because a successful deletion sets the button's id to -1 before the handler is told
  // which document it was.
  const int32_t ancien = FDaaId;
  bool ok = false;
  try {
    ok = ServicesDocumentsGED().SupprimerDocument(ancien);
    if (ok) SetDaaId(-1);
    // Called after a failed deletion too, with ok false and the id still held by the button.
    if (SurApresSupprimerDoc) SurApresSupprimerDoc(ok, ancien);
  } catch (...) {
    FTraitementEnCours = false;
    throw;
  }
  FTraitementEnCours = false;
}

void TBoutonGED::CollerDoc() {
  if (!FGedAutorisee || !SurCollerDoc) return;
  // The clipboard is read again here, as its content may have changed since the menu was opened;
  // if it no longer holds a copied document, nothing happens.
  const std::optional<int32_t> id = LireDocumentCopie();
  if (!id) return;
  FTraitementEnCours = true;
  // Set before the handler runs, so that code reading the button from there already finds the
  // pasted document.
  SetDaaId(*id);
  try {
    SurCollerDoc(*id);
  } catch (...) {
    FTraitementEnCours = false;
    throw;
  }
  FTraitementEnCours = false;
}

void TBoutonGED::OuvrirGED() {
  if (!FGedAutorisee) return;
  ServicesDocumentsGED().OuvrirDossier(-1);
}

}  // namespace kel
