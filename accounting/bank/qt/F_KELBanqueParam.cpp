// The statement integration settings window (see F_KELBanqueParam.h).
#include "accounting/bank/qt/F_KELBanqueParam.h"

#include <QButtonGroup>
#include <QChildEvent>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include "accounting/bank/OutilsBanque.h"
#include "accounting/bank/ParamKELBanque.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/FormatSettings.h"
#include "foundation/KELChaine.h"
#include "foundation/KELCodes.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ChoixEnregListe.h"
#include "accounting/bank/qt/F_KelBanqueRegles.h"
#include "accounting/qt/F_Compte.h"

namespace kel {

namespace {

// Edits the rules that match bank statement lines to accounts, at two levels with the same
// columns: the firm's table and the open dossier's, one tab each over a single grid. Preparer
// opens the tables and builds the tabs, Afficher reloads the settings at each showing, and
// FermetureAutorisee posts what is pending before done lets the window close. TableAffichee
// decides which table a command works on. Posting a row of that table goes through AvantPost and
// ControlerLigne unless PosterSansControle suspends the check. Rules are ordered by
// KEL_PARAM_CODE, and moving one swaps contents, not codes.
const char* const Regles[] = {"Aucune règle", "Seule la commission est renseignée", "La commission et le brut sont renseignés",
                              "Seul le brut est renseigné", "Ventilation par mots clés"};

// The columns of a rule except its code, which Deplacer swaps between two rows. A column added to
// the rules must be added here too, or its value stays behind when a rule is moved.
const char* const ColonnesEchangees[] = {"KEL_PARAM_JOUR_MIN", "KEL_PARAM_JOUR_MAX", "KEL_CODE_OPE", "KEL_PARAM_LIB",
                                         "KEL_PARAM_MT", "KEL_PARAM_TOLERANCE", "KEL_PARAM_DR", "KEL_PARAM_JNL",
                                         "KEL_PARAM_CPT", "KEL_PARAM_CPT_DEP_REC", "KEL_PARAM_LIB_ECR", "KEL_PARAM_REG_CODE",
                                         "KEL_PARAM_REG_PARAM", "KEL_PARAM_COPIER_LIB"};

QString QP(const std::string& T) { return QString::fromStdString(T); }
std::string SP(const QString& T) { return T.toStdString(); }

bool EnEdition(const TMemTable& T) { return T.State() == dsEdit || T.State() == dsInsert; }

// Reads the current row as it stands, values not yet posted included, which is what lets
// ControlerLigne judge a row before it is written.
TRegleBanque RegleDeLigne(TMemTable& T) {
  TRegleBanque r;
  r.Code = T.FieldByName("KEL_PARAM_CODE").AsInteger();
  r.JourMin = T.FieldByName("KEL_PARAM_JOUR_MIN").AsInteger();
  r.JourMax = T.FieldByName("KEL_PARAM_JOUR_MAX").AsInteger();
  r.CodeOpe = T.FieldByName("KEL_CODE_OPE").AsString();
  r.Lib = T.FieldByName("KEL_PARAM_LIB").AsString();
  r.Mt = T.FieldByName("KEL_PARAM_MT").AsCurrency();
  r.Tolerance = T.FieldByName("KEL_PARAM_TOLERANCE").AsFloat();
  r.DR = T.FieldByName("KEL_PARAM_DR").AsString();
  r.Jnl = T.FieldByName("KEL_PARAM_JNL").AsString();
  r.Cpt = T.FieldByName("KEL_PARAM_CPT").AsString();
  r.CptDepRec = T.FieldByName("KEL_PARAM_CPT_DEP_REC").AsString();
  r.LibEcr = T.FieldByName("KEL_PARAM_LIB_ECR").AsString();
  r.RegCode = T.FieldByName("KEL_PARAM_REG_CODE").AsInteger();
  r.RegParam = T.FieldByName("KEL_PARAM_REG_PARAM").AsString();
  r.CopierLib = T.FieldByName("KEL_PARAM_COPIER_LIB").AsBoolean();
  return r;
}

// A value written only when it changes, so that a check that completes nothing leaves the row as typed.
void EcrireSiDifferent(TField& F, const std::string& Valeur) {
  if (F.AsString() != Valeur) F.SetAsString(Valeur);
}

std::string Choisir(const std::string& Alias, const std::string& Requete, const std::string& Titre, const std::string& Champ,
                    const std::string& NomChamp, const TTitresColonnes& Titres) {
  // A null query means that no row was chosen. It comes back as an empty string, which the callers
  // take as a cancel and leave the cell alone.
  const std::unique_ptr<TKELQuery> q =
      ChoisirLigneRequete(Alias, Requete, Champ, {.Titre = Titre, .NomChamp = NomChamp, .Majuscule = ecUpperCase, .Titres = Titres});
  return q ? q->FieldByName(Champ).AsString() : std::string();
}

std::string TexteBooleen(bool Valeur) { return Valeur ? "VRAI" : "FAUX"; }

// Empty or unreadable text counts as 0: " 85 " gives 85 and "" gives 0.
int32_t Entier(const std::string& Texte) {
  int32_t v = 0;
  return TryStrToInt(Trim(Texte), v) ? v : 0;
}

}  // namespace

// The grid: no typing in the chooser columns nor in the firm table without its right, and a refused row check
// while the operator moves to another row keeps the cursor on the row being edited.
class TGrilleParamBanque : public TDBGrid {
public:
  explicit TGrilleParamBanque(TFormKELBanqueParam& Form, QWidget* Parent) : TDBGrid(Parent), FForm(Form) {}
  // The latest cell editor, set by the form's event filter. Qt deletes an editor some time after
  // closing it, so the pointer may only be used while the view is in EditingState, as
  // FermerEditeur checks.
  QLineEdit* Editeur = nullptr;

  // Pushes the typed text into the field, then closes the editor. Commands that read, replace or
  // post the current row call this first; otherwise they would miss the text still being typed, or
  // the editor could write it over their result afterwards.
  void FermerEditeur() {
    if (Editeur && state() == QAbstractItemView::EditingState) {
      QLineEdit* e = Editeur;
      commitData(e);
      closeEditor(e, QAbstractItemDelegate::NoHint);
    }
  }

protected:
  bool edit(const QModelIndex& Index, EditTrigger Trigger, QEvent* Event) override {
    const std::string c = FForm.ColonneCourante();
    // Qt passes NoEditTriggers when the program itself asks for an editor, so only the operator's
    // clicks and keys are held back here.
    if (Trigger != QAbstractItemView::NoEditTriggers &&
        (c == "KEL_PARAM_JNL" || c == "KEL_PARAM_REG_CODE" || c == "KEL_PARAM_REG_PARAM" || c == "KEL_PARAM_COPIER_LIB" ||
         (!FForm.OngletDossier() && !FForm.FDroitCabinet)))
      return false;
    return TDBGrid::edit(Index, Trigger, Event);
  }
  // Changing rows posts the row being left, and AvantPost throws EAbort when the check refuses it.
  // The exception is stopped here because it must not travel through Qt's own code.
  void currentChanged(const QModelIndex& Courant, const QModelIndex& Precedent) override {
    try {
      TDBGrid::currentChanged(Courant, Precedent);
    } catch (const EAbort&) {
      // The row being edited stays the current one.
      QTimer::singleShot(0, this, [this, Precedent] {
        // Run from a zero timer because the selection model is still in the middle of its change
        // at the time of the refusal; moving the cursor back has to wait until that change is
        // finished.
        if (Precedent.isValid()) selectionModel()->setCurrentIndex(Precedent, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      });
    }
  }
  void commitData(QWidget* E) override {
    try {
      TDBGrid::commitData(E);
    } catch (const std::exception& e) {
      // A value the field does not accept ends in a message instead of an exception crossing Qt's
      // event handling.
      KelMessageDlg::Afficher(MessageException(e), mtWarning, mbOKSeul);
    }
  }
  void keyPressEvent(QKeyEvent* Event) override {
    if (FForm.ToucheGrille(Event)) return;
    TDBGrid::keyPressEvent(Event);
  }

private:
  TFormKELBanqueParam& FForm;
};

TFormKELBanqueParam::TFormKELBanqueParam(QWidget* Parent) : TFicheBDD(Parent) { Construire(); }

// The grid is a child widget, deleted by the Qt base class after the form's own fields are gone.
// Detaching it here keeps it from reaching a data source that no longer exists.
TFormKELBanqueParam::~TFormKELBanqueParam() { DBGrid->SetDataSource(nullptr); }

// Builds the widgets and their connections only. The tables come with Preparer, which is why
// several methods return early while FTableCommun is null.
void TFormKELBanqueParam::Construire() {
  setObjectName("FormKELBanqueParam");
  setWindowTitle("Paramétrage Intégration des relevés bancaires (CFONB)");
  setMinimumSize(1124, 550);

  TabSet = new QTabBar(this);
  TabSet->setObjectName("TabSet");
  auto* grille = new TGrilleParamBanque(*this, this);
  DBGrid = grille;
  DBGrid->setObjectName("DBGrid");
  DBGrid->Columns() = {{"KEL_PARAM_JOUR_MIN", "j. deb", true, 40},
                       {"KEL_PARAM_JOUR_MAX", "j. fin", true, 40},
                       {"KEL_CODE_OPE", "Code Ope", true, 60},
                       {"KEL_PARAM_LIB", "Libellé relevé", true, 190},
                       {"KEL_PARAM_MT", "Montant", true, 80},
                       {"KEL_PARAM_TOLERANCE", "Tolérance", true, 70},
                       {"KEL_PARAM_DR", "Dép./Rec.", true, 60},
                       {"KEL_PARAM_JNL", "Jnl", true, 40},
                       {"KEL_PARAM_CPT", "Compte engagement", true, 110},
                       {"KEL_PARAM_CPT_DEP_REC", "Compte dép./rec.", true, 110},
                       {"KEL_PARAM_LIB_ECR", "Libellé Ecriture (vide = reprise lib.relevé)", true, 200},
                       {"KEL_PARAM_REG_CODE", "Règle", true, 160},
                       {"KEL_PARAM_REG_PARAM", "Paramétrage de la règle", true, 200}};
  // Cell editors are created as children of the viewport, so watching it is how eventFilter gets
  // hold of each new one.
  DBGrid->viewport()->installEventFilter(this);
  connect(DBGrid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { EtatBoutons(); });
  connect(DBGrid, &QAbstractItemView::clicked, this, [this](const QModelIndex&) {
    // A click on the parameters cell reopens the dialog of the rule in force. Without a rule there
    // is nothing to edit, so the menu of rules opens instead.
    if (ColonneCourante() != "KEL_PARAM_REG_PARAM" || TableAffichee().IsEmpty()) return;
    const int regle = TableAffichee().FieldByName("KEL_PARAM_REG_CODE").AsInteger();
    if (regle > 0) ChoisirRegle(regle);
    else PopupMenuRegles->popup(DBGrid->mapToGlobal(QPoint(0, DBGrid->height())));
  });

  CheckBoxAutoVentil = new QCheckBox("Activer le paramétrage général pour ce dossier", this);
  CheckBoxAutoVentil->setObjectName("CheckBoxAutoVentil");
  CheckBoxApprentissage = new QCheckBox("Activer l'apprentissage\nselon les relevés précédents", this);
  CheckBoxApprentissage->setObjectName("CheckBoxApprentissage");
  LabelApprentissage = new QLabel("?", this);
  LabelApprentissage->setToolTip("Reprise de l’affectation des comptes suite à la présence d’un libellé, d’un montant et d’un "
                                 "code opération identiques dans les relevés précédents. ");
  DBCheckBoxCopierLib = new TDBCheckBox(this);
  DBCheckBoxCopierLib->setObjectName("DBCheckBoxCopierLib");
  DBCheckBoxCopierLib->setText("Ajouter le libellé complémentaire au libellé du relevé");
  DBCheckBoxCopierLib->Lien.SetDataField("KEL_PARAM_COPIER_LIB");

  PanelComptaAuto = new QGroupBox("Comptabilisation automatique des relevés bancaires", this);
  PanelComptaAuto->setObjectName("PanelComptaAuto");
  PanelComptaAuto->setToolTip("Permet de comptabiliser automatiquement les écritures de banque lorsque le relevé bancaire "
                              "atteint un pourcentage d’affectation paramétré.");
  RadioCabinet = new QRadioButton("Cabinet", PanelComptaAuto);
  RadioOui = new QRadioButton("Oui", PanelComptaAuto);
  RadioNon = new QRadioButton("Non", PanelComptaAuto);
  auto* radios = new QButtonGroup(PanelComptaAuto);
  radios->addButton(RadioCabinet);
  radios->addButton(RadioOui);
  radios->addButton(RadioNon);
  LabelCabinet = new QLabel(PanelComptaAuto);
  LabelCabinet->setObjectName("LabelCabinet");
  PanelSeuil = new QWidget(PanelComptaAuto);
  EditPourcentage = new QLineEdit(PanelSeuil);
  EditPourcentage->setObjectName("EditPourcentage");
  // At most two digits, so the threshold runs from 0 to 99; an empty field is allowed.
  EditPourcentage->setValidator(new QRegularExpressionValidator(QRegularExpression("\\d{0,2}"), EditPourcentage));
  EditCompteAuto = new QLineEdit(PanelSeuil);
  EditCompteAuto->setObjectName("EditCompteAuto");
  EditCompteAuto->setReadOnly(true);
  BitBtnCompteAuto = new QPushButton("...", PanelSeuil);
  BitBtnCompteAuto->setObjectName("BitBtnCompteAuto");
  auto* seuil = new QGridLayout(PanelSeuil);
  seuil->setContentsMargins(0, 0, 0, 0);
  seuil->addWidget(new QLabel("Seuil d'intégration automatique : >", PanelSeuil), 0, 0);
  seuil->addWidget(EditPourcentage, 0, 1);
  seuil->addWidget(new QLabel("%", PanelSeuil), 0, 2);
  seuil->addWidget(new QLabel("Compte à utiliser pour les lignes \nnon affectées", PanelSeuil), 1, 0);
  seuil->addWidget(EditCompteAuto, 1, 1);
  seuil->addWidget(BitBtnCompteAuto, 1, 2);
  auto* auto_ = new QGridLayout(PanelComptaAuto);
  auto_->addWidget(RadioCabinet, 0, 0);
  auto_->addWidget(LabelCabinet, 0, 1);
  auto_->addWidget(RadioOui, 1, 0);
  auto_->addWidget(RadioNon, 2, 0);
  auto_->addWidget(PanelSeuil, 0, 2, 3, 1);
  for (QRadioButton* r : {RadioCabinet, RadioOui, RadioNon})
    connect(r, &QRadioButton::toggled, this, [this](bool Coche) {
      // Switching radios fires toggled twice, once for the button released and once for the one
      // pressed, and only the second counts. FMiseEnPlace keeps Afficher from writing back the
      // setting it is just loading.
      if (!Coche || FMiseEnPlace) return;
      TKELTable& p = TableParametreCompta();
      if (p.Active()) {
        Editer(p);
        // The row is left in edit state. It is posted by EcrireSeuil, by ChoisirCompteAuto or at
        // the latest by FermetureAutorisee.
        p.FieldByName("PAR_COMPTA_AUTO_RELEVE").SetAsString(std::string(1, ChoixComptaAuto()));
      }
      AfficherComptaAuto();
    });
  connect(EditPourcentage, &QLineEdit::editingFinished, this, [this] { EcrireSeuil(); });
  connect(BitBtnCompteAuto, &QPushButton::clicked, this, [this] { ChoisirCompteAuto(); });

  LabelDeplacer = new QLabel("Déplacer", this);
  BitBtnHaut = new QPushButton("▲", this);
  BitBtnHaut->setObjectName("BitBtnHaut");
  BitBtnBas = new QPushButton("▼", this);
  BitBtnBas->setObjectName("BitBtnBas");
  BitBtnAjouter = new QPushButton("&Ajouter", this);
  BitBtnAjouter->setObjectName("BitBtnAjouter");
  BitBtnAjouter->setDefault(true);
  BitBtnAjouter->setAutoDefault(true);
  BitBtnSupprimer = new QPushButton("&Supprimer", this);
  BitBtnSupprimer->setObjectName("BitBtnSupprimer");
  BitBtnPlanComptable = new QPushButton("Plan comptable...", this);
  BitBtnPlanComptable->setObjectName("BitBtnPlanComptable");
  BitBtnChoix = new QPushButton("...", this);
  BitBtnChoix->setObjectName("BitBtnChoix");
  BitBtnRegle = new QPushButton("Règle...", this);
  BitBtnRegle->setObjectName("BitBtnRegle");
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  connect(BitBtnHaut, &QPushButton::clicked, this, [this] { Deplacer(true); });
  connect(BitBtnBas, &QPushButton::clicked, this, [this] { Deplacer(false); });
  connect(BitBtnAjouter, &QPushButton::clicked, this, [this] { Ajouter(); });
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] {
    if (Supprimer(TableAffichee(), "")) EtatBoutons();
  });
  connect(BitBtnPlanComptable, &QPushButton::clicked, this, [] { FormCompte().AfficherFeuille(); });
  connect(BitBtnChoix, &QPushButton::clicked, this, [this] { OuvrirChoix(); });
  connect(BitBtnRegle, &QPushButton::clicked, this, [this] {
    AllerColonne("KEL_PARAM_REG_CODE");
    PopupMenuRegles->popup(DBGrid->mapToGlobal(QPoint(0, DBGrid->height())));
  });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });

  ComboBoxFiltre = new QComboBox(this);
  ComboBoxFiltre->setObjectName("ComboBoxFiltre");
  ComboBoxFiltre->addItems({"Libellé", "Compte", "Montant"});
  EditFiltre = new QLineEdit(this);
  EditFiltre->setObjectName("EditFiltre");
  EditFiltre->installEventFilter(this);
  BitBtnFiltre = new QPushButton("OK", this);
  BitBtnFiltre->setObjectName("BitBtnFiltre");
  BitBtnFiltre->setAutoDefault(false);
  connect(BitBtnFiltre, &QPushButton::clicked, this, [this] { Filtrer(); });

  PopupMenuRegles = new QMenu(this);
  // The position of the entry is the rule's code, as stored in KEL_PARAM_REG_CODE and as used to
  // index Regles, so the order of that array must not change.
  for (int k = 0; k < 5; ++k) connect(PopupMenuRegles->addAction(Regles[k]), &QAction::triggered, this, [this, k] { ChoisirRegle(k); });
  PopupMenuGrille = new QMenu(this);
  MenuSupprimer = PopupMenuGrille->addAction("Supprimer la ligne de paramétrage");
  MenuCopierDossier = PopupMenuGrille->addAction("Copier la règle au niveau dossier");
  connect(MenuSupprimer, &QAction::triggered, this, [this] {
    if (Supprimer(TableAffichee(), "")) EtatBoutons();
  });
  connect(MenuCopierDossier, &QAction::triggered, this, [this] { CopierRegleDossier(); });
  DBGrid->setContextMenuPolicy(Qt::CustomContextMenu);
  // For a scrolling view Qt gives the menu position in viewport coordinates, so it is the viewport
  // that maps it to the screen.
  connect(DBGrid, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& P) { PopupMenuGrille->popup(DBGrid->viewport()->mapToGlobal(P)); });

  auto* aide = new QLabel(
      "Caractères génériques du libellé relevé :\n  *  une suite quelconque de caractères\n  ?  un caractère\n"
      "  [a-c]  un caractère de l'intervalle\n  [!a-c]  un caractère hors de l'intervalle\n\n"
      "Evitez les espaces dans les libellés : le libellé relevé est suivi d'un espace et de son libellé "
      "complémentaire.",
      this);
  aide->setObjectName("PanelAide");
  aide->setWordWrap(true);
  aide->setMaximumWidth(220);

  auto* filtre = new QHBoxLayout;
  filtre->addWidget(new QLabel("Filtre", this));
  filtre->addWidget(ComboBoxFiltre);
  filtre->addWidget(EditFiltre);
  filtre->addWidget(BitBtnFiltre);
  filtre->addStretch();
  filtre->addWidget(BitBtnChoix);
  filtre->addWidget(BitBtnRegle);
  auto* milieu = new QHBoxLayout;
  milieu->addWidget(DBGrid, 1);
  milieu->addWidget(aide);
  auto* commandes = new QHBoxLayout;
  commandes->addWidget(LabelDeplacer);
  commandes->addWidget(BitBtnHaut);
  commandes->addWidget(BitBtnBas);
  commandes->addWidget(DBCheckBoxCopierLib);
  commandes->addStretch();
  commandes->addWidget(BitBtnPlanComptable);
  commandes->addWidget(BitBtnAjouter);
  commandes->addWidget(BitBtnSupprimer);
  commandes->addWidget(BitBtnFermer);
  auto* interrupteurs = new QGridLayout;
  interrupteurs->addWidget(CheckBoxAutoVentil, 0, 0);
  interrupteurs->addWidget(CheckBoxApprentissage, 1, 0);
  interrupteurs->addWidget(LabelApprentissage, 1, 1);
  interrupteurs->addWidget(PanelComptaAuto, 0, 2, 2, 1);
  interrupteurs->setColumnStretch(3, 1);
  auto* v = new QVBoxLayout(this);
  v->addWidget(TabSet);
  v->addLayout(interrupteurs);
  v->addLayout(filtre);
  v->addLayout(milieu, 1);
  v->addLayout(commandes);

  connect(TabSet, &QTabBar::currentChanged, this, [this](int Index) { ChangerOnglet(Index); });
  resize(1124, 550);
  ApresCreation();
}

// ---- Tables ----------------------------------------------------------------------------------------------------

bool TFormKELBanqueParam::OngletDossier() const {
  // The tab is known by its data and not by its index: without the right to the firm's rules, the
  // dossier tab is the first one. With no tab at all the answer is false.
  return TabSet->currentIndex() >= 0 && TabSet->tabData(TabSet->currentIndex()).toString() == "D";
}

// Needs Preparer to have filled the pointer of the tab shown. Code that can run while the tables
// are being opened has to test the pointers first, as EtatBoutons does.
TKELTable& TFormKELBanqueParam::TableAffichee() const { return OngletDossier() ? *FTableDossier : *FTableCommun; }

TKELTable& TFormKELBanqueParam::TableParametreCompta() const { return *DataModuleBDDCompta().TablePARAMETRE(); }

// The dossier uses one of the two account columns, depending on its PAR_DEPENSES_RECETTES setting.
std::string TFormKELBanqueParam::ColonneCompteDossier() const { return FDepRec ? "KEL_PARAM_CPT_DEP_REC" : "KEL_PARAM_CPT"; }

std::string TFormKELBanqueParam::ColonneCourante() const {
  TField* f = DBGrid->Modele()->ChampColonne(DBGrid->currentIndex().column());
  return f ? f->FieldName() : "";
}

void TFormKELBanqueParam::AllerColonne(const std::string& Champ) {
  // Searched by field name among the displayed columns, because the position changes when
  // AppliquerOnglet hides an account column. A hidden column leaves the cursor where it is, and
  // the grid only takes the focus.
  const auto colonnes = DBGrid->Modele()->ColonnesAffichees();
  for (size_t i = 0; i < colonnes.size(); ++i)
    if (colonnes[i].FieldName == Champ) {
      // The row is -1 while the grid has no current cell; the first row is used then.
      const int ligne = std::max(0, DBGrid->currentIndex().row());
      DBGrid->setCurrentIndex(DBGrid->Modele()->index(ligne, static_cast<int>(i)));
    }
  DBGrid->setFocus();
}

void TFormKELBanqueParam::Editer(TKELTable& Table) {
  // A row being inserted is already open for writing and stays in insert state.
  if (!EnEdition(Table)) Table.Edit();
}

// Returns false only when the row check refused, which reaches here as EAbort once the operator
// has seen the message. Any other failure goes on to the caller. Commands that change row, tab or
// filter call this first and stop on false.
bool TFormKELBanqueParam::Poster(TKELTable& Table) {
  if (!EnEdition(Table)) return true;
  // A rule added but never typed into is dropped, as leaving its row would.
  if (Table.State() == dsInsert && !Table.Modified()) {
    Table.Cancel();
    return true;
  }
  try {
    Table.Post();
  } catch (const EAbort&) {
    return false;
  }
  return true;
}

// For rows that may be incomplete for a moment, as in a swap or a copy from the row above. The
// flag is lowered on an exception too; left raised, it would switch off the check for every later
// post.
void TFormKELBanqueParam::PosterSansControle(TKELTable& Table) {
  FControleSuspendu = true;
  try {
    if (EnEdition(Table)) Table.Post();
  } catch (...) {
    FControleSuspendu = false;
    throw;
  }
  FControleSuspendu = false;
}

// Leaves the row in edit state, so the value is checked with the rest of the row at the next post.
void TFormKELBanqueParam::EcrireChamp(const std::string& Champ, const std::string& Valeur) {
  TKELTable& t = TableAffichee();
  Editer(t);
  t.FieldByName(Champ).SetAsString(Valeur);
}

void TFormKELBanqueParam::NouvelleLigne(TMemTable& Table) {
  // The next code after every row of the table, so the new rule is tried last.
  int32_t code = 0;
  for (int i = 0, n = Table.RecordCount(); i < n; ++i)
    Table.LireLigne(i, [&] { code = std::max(code, Table.FieldByName("KEL_PARAM_CODE").AsInteger()); });
  // Gaps are not filled: codes 1, 2 and 5 give 6, and the first rule of an empty table gets 1.
  Table.FieldByName("KEL_PARAM_CODE").SetAsInteger(code + 1);
  Table.FieldByName("KEL_PARAM_REG_CODE").SetAsInteger(0);
  Table.FieldByName("KEL_PARAM_COPIER_LIB").SetAsBoolean(false);
}

void TFormKELBanqueParam::AvantPost(TMemTable& Table) {
  // ControlerLigne reads the table of the tab shown, so a post on the other table would be judged
  // on the wrong row and is let through. ChangerOnglet therefore goes back to the former tab
  // before it posts.
  if (FControleSuspendu || &Table != &TableAffichee()) return;
  // The empty text is enough because ControlerLigne has already shown the reason; the exception
  // only stops the post.
  if (!ControlerLigne()) throw EAbort("");
}

bool TFormKELBanqueParam::ControlerLigne() {
  TKELTable& t = TableAffichee();
  if (!t.Active() || !EnEdition(t)) return true;
  // The check works on a copy and may complete it. The row itself is touched only once the rule is
  // accepted.
  TRegleBanque r = RegleDeLigne(t);
  const TRefusRegle refus = ControlerRegleBanque(r, OngletDossier());
  if (refus.Refuse()) {
    KelMessageDlg::Afficher(refus.Message, mtInformation, mbOKSeul);
    AllerColonne(refus.Colonne);
    return false;
  }
  // The accounts completed, the amount rounded and the single day bound paired.
  EcrireSiDifferent(t.FieldByName("KEL_PARAM_CPT"), r.Cpt);
  EcrireSiDifferent(t.FieldByName("KEL_PARAM_CPT_DEP_REC"), r.CptDepRec);
  // An amount left empty stays null instead of turning into a typed 0.
  if (!t.FieldByName("KEL_PARAM_MT").IsNull() && t.FieldByName("KEL_PARAM_MT").AsCurrency() != r.Mt)
    t.FieldByName("KEL_PARAM_MT").SetAsCurrency(r.Mt);
  // A bound of 0 means that no day was given, so it is not written into the row.
  if (r.JourMin != 0 && t.FieldByName("KEL_PARAM_JOUR_MIN").AsInteger() != r.JourMin)
    t.FieldByName("KEL_PARAM_JOUR_MIN").SetAsInteger(r.JourMin);
  if (r.JourMax != 0 && t.FieldByName("KEL_PARAM_JOUR_MAX").AsInteger() != r.JourMax)
    t.FieldByName("KEL_PARAM_JOUR_MAX").SetAsInteger(r.JourMax);
  return true;
}

bool TFormKELBanqueParam::FiltrerLigne(TMemTable& Table) {
  // The test is "contains", without regard to case or outer spaces: " loyer " keeps "VIR LOYER
  // MAI". A blank value keeps every row.
  const std::string valeur = UpperCase(Trim(FFiltreValeur));
  if (valeur.empty()) return true;
  return UpperCase(Table.FieldByName(FFiltreChamp).AsString()).find(valeur) != std::string::npos;
}

// ---- Opening and showing ---------------------------------------------------------------------------------------

int TFormKELBanqueParam::AfficherFeuille(const std::string& Compte, const std::string& Lib) {
  Preparer(Compte, Lib);
  return ExecuterModal(*this);
}

void TFormKELBanqueParam::Preparer(const std::string& Compte, const std::string& Lib) {
  // Raised while the controls are being filled and lowered by the destructor below, also when
  // opening a table throws.
  FMiseEnPlace = true;
  struct TFin {
    bool& Drapeau;
    ~TFin() { Drapeau = false; }
  } fin{FMiseEnPlace};
  // Opens the rules of one level and hooks the form's handlers to them. Both levels go through
  // here, so they share the same check, numbering, order and filter.
  const auto table = [this](const char* Alias, TDataSource& Source) {
    std::unique_ptr<TKELTable> t = KELBdd::CreerTable(Alias, "KEL_BANQUE_PARAM", "", false, mcComplet);
    t->SetListeChampsIgnorerTrimRight({"KEL_PARAM_REG_PARAM"});
    t->BeforePost = [this](TMemTable& T) { AvantPost(T); };
    t->OnNewRecord = [this](TMemTable& T) { NouvelleLigne(T); };
    // Can fire as early as the Open below, when the table is not yet in its field; EtatBoutons
    // returns at once in that case.
    t->AfterScroll = [this](TMemTable&) { EtatBoutons(); };
    t->SetOnFilterRecord([this](TMemTable& T, bool& Accepte) { Accepte = FiltrerLigne(T); });
    t->Open();
    // The code order is what RecNo stands for in Deplacer, and what places a new rule last.
    t->SetIndexFieldNames("KEL_PARAM_CODE");
    t->FieldByName("KEL_PARAM_REG_CODE").OnGetText = [](TField& F, std::string& Texte, bool) {
      const int k = F.AsInteger();
      // A null code or one outside 0 to 4 shows as blank, which also keeps the index within
      // Regles.
      Texte = F.IsNull() || k < 0 || k > 4 ? "" : Regles[k];
    };
    Source.SetDataSet(t.get());
    return t;
  };
  // On a second call the assignments below destroy the tables of the first one, so the grid and
  // the check box have to let go of them beforehand.
  DBGrid->SetDataSource(nullptr);
  DBCheckBoxCopierLib->Lien.SetDataSource(nullptr);
  FTableCommun = table("DB_C_COMPTA", FSourceCommun);
  FSourceDossier.SetDataSet(nullptr);
  FTableDossier.reset();
  FDroitCabinet = !DataModuleBDDCommun().ModeAccesClient() && AutoriserFonction("TPRB");
  const bool dossier = DossierOuvert();
  FDepRec = dossier && ParametreDossierActif("PAR_DEPENSES_RECETTES");
  {
    // Adding the first tab makes it current and would call ChangerOnglet halfway through the
    // set-up. AppliquerOnglet is called explicitly at the end instead.
    const QSignalBlocker bloqueur(TabSet);
    while (TabSet->count() > 0) TabSet->removeTab(0);
    // Depending on the right and on an open dossier there are two tabs, one or none. With none,
    // the firm's rules are shown without the commands that change them.
    if (FDroitCabinet) TabSet->setTabData(TabSet->addTab("Général"), "G");
    if (dossier) TabSet->setTabData(TabSet->addTab("Dossier"), "D");
  }
  if (dossier) {
    FTableDossier = table("DB_D_COMPTA", FSourceDossier);
    CheckBoxAutoVentil->setChecked(ParametreDossierActif("PAR_AUTO_VENTIL"));
    CheckBoxApprentissage->setChecked(ParametreDossierActif("PAR_APPRENTISSAGE"));
    {
      const QSignalBlocker bloqueur(TabSet);
      // The dossier tab was added last, so the last index is the right one with or without the
      // firm's tab.
      TabSet->setCurrentIndex(TabSet->count() - 1);
    }
    BitBtnPlanComptable->setVisible(AutoriserFonctionDossier(CodeCollaborateur(), "CPLC", CodeDossierEnCours()));
    const std::string colonne = ColonneCompteDossier();
    // Accounts closed to entry are gathered once and compared with the account column this dossier
    // uses. One match is enough for the warning, which is shown once however many rules are
    // concerned.
    auto interdits = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CODE FROM COMPTE WHERE CPT_INTERDIT_SAISIE = TRUE");
    std::vector<std::string> codes;
    for (interdits->First(); !interdits->Eof(); interdits->Next()) codes.push_back(interdits->Fields()[0]->AsString());
    for (FTableDossier->First(); !FTableDossier->Eof(); FTableDossier->Next())
      if (std::find(codes.begin(), codes.end(), FTableDossier->FieldByName(colonne).AsString()) != codes.end()) {
        KelMessageDlg::Afficher("Un ou plusieurs comptes interdits sont renseignés dans ce paramétrage !", mtInformation, mbOKSeul);
        break;
      }
    FTableDossier->First();
    // With a label, both account and label are searched. The label is cut to 38 characters and put
    // between asterisks, 40 characters at most: "VIR LOYER" becomes "*VIR LOYER*". With an account
    // alone, only that column counts.
    if (!Lib.empty())
      FTableDossier->Locate(colonne + ";KEL_PARAM_LIB", {Variant(Compte), Variant("*" + Lib.substr(0, 38) + "*")}, loCaseInsensitive);
    else if (!Compte.empty())
      FTableDossier->Locate(colonne, {Variant(Compte)}, loCaseInsensitive);
  } else {
    const QSignalBlocker bloqueur(TabSet);
    TabSet->setCurrentIndex(0);
    BitBtnPlanComptable->setVisible(false);
  }
  AppliquerOnglet();
  AllerColonne("KEL_PARAM_LIB");
}

void TFormKELBanqueParam::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  Afficher();
}

// Runs at each showing, after Preparer. It clears the filter, reads the firm's settings again,
// refreshes both tables and sets the radios from the dossier's PARAMETRE row.
void TFormKELBanqueParam::Afficher() {
  FMiseEnPlace = true;
  struct TFin {
    bool& Drapeau;
    ~TFin() { Drapeau = false; }
  } fin{FMiseEnPlace};
  if (!FTableCommun) return;
  AppliquerOnglet();
  ComboBoxFiltre->setCurrentIndex(0);
  EditFiltre->clear();
  FFiltreValeur.clear();
  auto cab = KELBdd::CreerRequete("DB_C_COMPTA",
                                  "SELECT CAB_CPT09, CAB_COMPTA_AUTO_RELEVE, CAB_COMPTA_POURCENTAGE_AUTO, CPT_CODE_VENTIL_AUTO "
                                  "FROM CABINET_PARAMETRE WHERE CAB_CODE = :CAB",
                                  false);
  cab->ParamByName("CAB").SetAsString(CodeCabinetEnCours());
  cab->Open();
  cab->First();
  // The firm may have no CABINET_PARAMETRE row. Each value below then falls back to a blank, an
  // empty text or "Non".
  const std::string cpt09 = cab->Eof() ? "" : cab->FieldByName("CAB_CPT09").AsString();
  ValCpt0 = cpt09.empty() ? ' ' : cpt09[0];
  FCabComptaAutoReleve = !cab->Eof() && cab->FieldByName("CAB_COMPTA_AUTO_RELEVE").AsBoolean();
  // The decimals are cut off, not rounded: 87.5 gives "87".
  FCabPourcentageAuto = cab->Eof() || cab->FieldByName("CAB_COMPTA_POURCENTAGE_AUTO").IsNull()
                            ? ""
                            : std::to_string(static_cast<int>(cab->FieldByName("CAB_COMPTA_POURCENTAGE_AUTO").AsFloat()));
  FCabCptVentilAuto = cab->Eof() ? "" : cab->FieldByName("CPT_CODE_VENTIL_AUTO").AsString();
  LabelCabinet->setText(FCabComptaAutoReleve ? "Oui" : "Non");
  for (TKELTable* t : {FTableCommun.get(), FTableDossier.get()})
    if (t) {
      t->SetFiltered(false);
      t->Refresh();
    }
  if (DossierOuvert()) {
    TKELTable& p = TableParametreCompta();
    if (!p.Active()) p.Open();
    // "O" and "C" are the only values with a meaning of their own; an empty or unknown one selects
    // "Non".
    const std::string choix = UpperCase(Trim(p.FieldByName("PAR_COMPTA_AUTO_RELEVE").AsString()));
    (choix == "O" ? RadioOui : choix == "C" ? RadioCabinet : RadioNon)->setChecked(true);
    // Remembers whether automatic posting was in force at the showing, so that closing asks for
    // confirmation only when it has been switched on since.
    FChoixComptaAutoReleve = ComptaAutoEnVigueur();
  }
  AfficherComptaAuto();
  EtatBoutons();
}

char TFormKELBanqueParam::ChoixComptaAuto() const { return RadioOui->isChecked() ? 'O' : RadioCabinet->isChecked() ? 'C' : 'N'; }

bool TFormKELBanqueParam::ComptaAutoEnVigueur() const {
  const char c = ChoixComptaAuto();
  // "Cabinet" defers to the firm's own setting, so the same choice can mean on or off.
  return c == 'O' || (c == 'C' && FCabComptaAutoReleve);
}

void TFormKELBanqueParam::AfficherComptaAuto() {
  const char c = ChoixComptaAuto();
  // isVisibleTo tells whether the panel would show once the form does. isVisible would be false
  // before the window is on screen and would hide the threshold for good.
  PanelSeuil->setVisible(PanelComptaAuto->isVisibleTo(this) && ComptaAutoEnVigueur());
  // The threshold and account can be changed only when the dossier has its own setting. Under
  // "Cabinet" they show the firm's values, read-only.
  PanelSeuil->setEnabled(c == 'O');
  if (c == 'O' && DossierOuvert()) {
    TKELTable& p = TableParametreCompta();
    EditCompteAuto->setText(QP(p.FieldByName("CPT_CODE_VENTIL_AUTO").AsString()));
    const TField& f = p.FieldByName("PAR_COMPTA_POURCENTAGE_AUTO");
    EditPourcentage->setText(f.IsNull() ? "" : QP(std::to_string(static_cast<int>(f.AsFloat()))));
  } else if (c == 'C') {
    EditCompteAuto->setText(QP(FCabCptVentilAuto));
    EditPourcentage->setText(QP(FCabPourcentageAuto));
  }
}

void TFormKELBanqueParam::EcrireSeuil() {
  // Under "Cabinet" the field holds the firm's threshold, which must not be stored as the
  // dossier's own.
  if (ChoixComptaAuto() != 'O' || !DossierOuvert()) return;
  TKELTable& p = TableParametreCompta();
  Editer(p);
  // An empty threshold is stored as 0.
  p.FieldByName("PAR_COMPTA_POURCENTAGE_AUTO").SetAsInteger(Entier(SP(EditPourcentage->text())));
  p.Post();
}

void TFormKELBanqueParam::ChoisirCompteAuto() {
  std::string code, lib;
  // A cancel and an empty code both leave the account as it was. The button sits in the threshold
  // panel, so it works only when "Oui" is selected.
  if (!AfficherPlanComptable(SP(EditCompteAuto->text()), "1", "9", code, lib, ' ') || code.empty()) return;
  TKELTable& p = TableParametreCompta();
  Editer(p);
  p.FieldByName("CPT_CODE_VENTIL_AUTO").SetAsString(code);
  p.Post();
  EditCompteAuto->setText(QP(code));
}

// ---- Tabs ------------------------------------------------------------------------------------------------------

bool TFormKELBanqueParam::ChangerOnglet(int Index) {
  // The tab shown before the change: the other one, as there are two tabs at most.
  const int precedent = TabSet->count() > 1 ? 1 - Index : Index;
  // The signal comes after the tab has changed, so refusing means going back to the former tab.
  // The row to post is in the former table, found here from that tab's data.
  const bool dossierAvant = TabSet->tabData(precedent).toString() == "D";
  TKELTable* avant = dossierAvant ? FTableDossier.get() : FTableCommun.get();
  bool refuse = DataModuleBDDCommun().ModeAccesClient();
  if (!refuse && avant && EnEdition(*avant)) {
    // The row check reads the tab it belongs to.
    const QSignalBlocker bloqueur(TabSet);
    // Without this step AvantPost would see a table that is not the one shown and let the row
    // through unchecked. Signals are blocked to keep these moves from calling this method again.
    TabSet->setCurrentIndex(precedent);
    refuse = !Poster(*avant);
    if (!refuse) TabSet->setCurrentIndex(Index);
  }
  if (refuse) {
    const QSignalBlocker bloqueur(TabSet);
    TabSet->setCurrentIndex(precedent);
    return false;
  }
  AppliquerOnglet();
  return true;
}

void TFormKELBanqueParam::AppliquerOnglet() {
  if (!FTableCommun) return;
  const bool dossier = OngletDossier();
  const bool dossierOuvert = FTableDossier != nullptr;
  TDataSource& source = dossier ? FSourceDossier : FSourceCommun;
  for (TColumn& c : DBGrid->Columns()) {
    // The firm's tab shows both account columns, since its rules serve dossiers of either kind.
    // The dossier's tab shows only the one that ColonneCompteDossier names.
    if (c.FieldName == "KEL_PARAM_CPT") c.Visible = !(dossier && FDepRec);
    if (c.FieldName == "KEL_PARAM_CPT_DEP_REC") c.Visible = !dossier || FDepRec;
  }
  // Either way the grid has to take up the visibility just set; with the same source it needs
  // AppliquerColonnes for that. LargeurRegle comes after, as it looks for its column among those
  // displayed.
  if (DBGrid->DataSource() != &source) DBGrid->SetDataSource(&source);
  else DBGrid->AppliquerColonnes();
  LargeurRegle();
  DBCheckBoxCopierLib->Lien.SetDataSource(&source);
  // The firm's rules can be read without the right to change them; the commands that add, delete
  // or move are hidden then.
  const bool modifiable = dossier || FDroitCabinet;
  CheckBoxAutoVentil->setVisible(dossier);
  CheckBoxApprentissage->setVisible(dossier);
  LabelApprentissage->setVisible(dossier);
  PanelComptaAuto->setVisible(dossier);
  for (QWidget* w : std::initializer_list<QWidget*>{LabelDeplacer, BitBtnHaut, BitBtnBas, BitBtnAjouter, BitBtnSupprimer})
    w->setVisible(modifiable);
  BitBtnPlanComptable->setVisible(dossier && AutoriserFonctionDossier(CodeCollaborateur(), "CPLC", CodeDossierEnCours()));
  MenuCopierDossier->setVisible(!dossier && dossierOuvert);
  // On the firm's tab the box shows only while the dossier, if one is open, has no rules of its
  // own.
  DBCheckBoxCopierLib->setVisible(dossier ? !FTableDossier->IsEmpty()
                                          : !FTableCommun->IsEmpty() && (!dossierOuvert || FTableDossier->IsEmpty()));
  // Has to follow the visibility of PanelComptaAuto set above, on which the threshold panel
  // depends.
  AfficherComptaAuto();
  EtatBoutons();
}

void TFormKELBanqueParam::LargeurRegle() {
  const auto colonnes = DBGrid->Modele()->ColonnesAffichees();
  // The rule column takes the width left by the others, 100 at least: a form 1124 wide gives 1124
  // - 670 = 454.
  for (size_t i = 0; i < colonnes.size(); ++i)
    if (colonnes[i].FieldName == "KEL_PARAM_REG_CODE") DBGrid->setColumnWidth(static_cast<int>(i), std::max(100, width() - 670));
}

void TFormKELBanqueParam::resizeEvent(QResizeEvent* Event) {
  TFicheBDD::resizeEvent(Event);
  LargeurRegle();
}

void TFormKELBanqueParam::EtatBoutons() {
  // A table's opening tells its first row: the dossier's table is not the form's yet while it opens.
  if (EFfectuerScroll || !FTableCommun || (OngletDossier() && !FTableDossier)) return;
  // Tables and grid call this method when they scroll; the flag stops such a call from entering it
  // a second time.
  EFfectuerScroll = true;
  TKELTable& t = TableAffichee();
  if (t.Active() && t.State() != dsInsert) {
    const int n = t.RecordCount(), i = t.RecNo();
    // RecNo counts from 1. With three rules the first cannot go up and the third cannot go down.
    BitBtnHaut->setEnabled(n > 1 && i > 1);
    BitBtnBas->setEnabled(n > 1 && i >= 1 && i < n);
  }
  // The chooser columns have their button: without an open dossier there is nothing to choose from.
  const std::string c = ColonneCourante();
  const bool choix = c == "KEL_CODE_OPE" ||
                     (FTableDossier && (c == "KEL_PARAM_JNL" || c == "KEL_PARAM_CPT" || c == "KEL_PARAM_CPT_DEP_REC"));
  BitBtnChoix->setEnabled(choix && (OngletDossier() || FDroitCabinet));
  EFfectuerScroll = false;
}

// ---- Commands --------------------------------------------------------------------------------------------------

void TFormKELBanqueParam::Ajouter() {
  TKELTable& t = TableAffichee();
  if (!OngletDossier() && !FDroitCabinet) return;
  // The row being edited has to pass its check first; a refused one stays current and no rule is
  // added.
  if (!Poster(t)) return;
  KELBdd::AjouterEnreg(t);
  AllerColonne("KEL_PARAM_LIB");
}

// Swaps the contents of two neighbouring rows and leaves their codes in place. With rule A under
// code 3 and rule B under code 4, moving A down puts B under 3 and A under 4, so the order changes
// without renumbering.
void TFormKELBanqueParam::Deplacer(bool VersLeHaut) {
  TKELTable& t = TableAffichee();
  if ((!OngletDossier() && !FDroitCabinet) || !Poster(t)) return;
  const int i = t.RecNo(), j = VersLeHaut ? i - 1 : i + 1;
  if (i < 1 || j < 1 || j > t.RecordCount()) return;
  std::vector<Variant> ici, la;
  for (const char* c : ColonnesEchangees) ici.push_back(t.FieldByName(c).Value());
  t.SetRecNo(j);
  for (const char* c : ColonnesEchangees) la.push_back(t.FieldByName(c).Value());
  const auto ecrire = [&](const std::vector<Variant>& Valeurs) {
    Editer(t);
    for (size_t k = 0; k < Valeurs.size(); ++k) t.FieldByName(ColonnesEchangees[k]).SetValue(Valeurs[k]);
    // Posted without the check, because a refusal between the two writes would leave the same rule
    // in both rows and lose the other one.
    PosterSansControle(t);
  };
  ecrire(ici);
  t.SetRecNo(i);
  ecrire(la);
  // The cursor follows the moved rule, so repeated clicks carry it further.
  t.SetRecNo(j);
  EtatBoutons();
}

void TFormKELBanqueParam::Filtrer() {
  TKELTable& t = TableAffichee();
  if (!Poster(t)) return;
  const int choix = ComboBoxFiltre->currentIndex();
  // Entry 1, the account, depends on the tab: the firm's table is searched on KEL_PARAM_CPT, the
  // dossier's on the column it uses.
  FFiltreChamp = choix == 0 ? "KEL_PARAM_LIB" : choix == 2 ? "KEL_PARAM_MT" : OngletDossier() ? ColonneCompteDossier() : "KEL_PARAM_CPT";
  FFiltreValeur = SP(EditFiltre->text());
  // Switched off and on again so that the rows are tested against the new value. A blank value
  // leaves the filter off.
  t.SetFiltered(false);
  if (!Trim(FFiltreValeur).empty()) t.SetFiltered(true);
  EtatBoutons();
}

void TFormKELBanqueParam::CopierRegleDossier() {
  if (OngletDossier() || !FTableDossier || FTableCommun->IsEmpty() || !Poster(*FTableCommun)) return;
  std::string message;
  // The firm's row was posted above, so the rule copied has passed its check. The message is shown
  // whatever the outcome, but the dossier's table is read again only after a copy.
  if (CopierRegleAuDossier(RegleDeLigne(*FTableCommun), message)) FTableDossier->Refresh();
  KelMessageDlg::Afficher(message, mtInformation, mbOKSeul);
}

void TFormKELBanqueParam::OuvrirChoix() {
  const std::string c = ColonneCourante();
  TKELTable& t = TableAffichee();
  if (!OngletDossier() && !FDroitCabinet) return;
  if (c == "KEL_CODE_OPE") {
    const std::string code = Choisir("DB_C_COMPTA", "SELECT KEL_BQ_CODE, KEL_BQ_LIB FROM KEL_BANQUE_LIB ORDER BY KEL_BQ_CODE",
                                     "Sélection", "KEL_BQ_CODE", "Code", {{"KEL_BQ_LIB", "Libellé"}});
    if (!code.empty()) EcrireChamp(c, code);
  } else if (c == "KEL_PARAM_JNL" && FTableDossier) {
    const std::string code = Choisir("DB_D_COMPTA", "SELECT JNL_CODE, JNL_LIB FROM JOURNAL WHERE JNL_NATURE = 3 ORDER BY JNL_CODE",
                                     "Sélectionner un journal", "JNL_CODE", "Code", {{"JNL_LIB", "Libellé"}});
    if (!code.empty()) EcrireChamp(c, code);
  } else if ((c == "KEL_PARAM_CPT" || c == "KEL_PARAM_CPT_DEP_REC") && FTableDossier) {
    const std::string code = ChoisirCompteNonCollectif(t.IsEmpty() ? "" : t.FieldByName(c).AsString(), true);
    if (code.empty()) return;
    // Choosing the same account again does not put the row in edit state.
    if (code == t.FieldByName(c).AsString()) return;
    EcrireChamp(c, code);
    const std::string autre = c == "KEL_PARAM_CPT" ? "KEL_PARAM_CPT_DEP_REC" : "KEL_PARAM_CPT";
    // "#IGNORER" spreads to the other account column when that one is blank. With both columns on
    // it the entry label is cleared. If the other column holds 512000, that account and the label
    // stay.
    if (code == "#IGNORER" && Trim(t.FieldByName(autre).AsString()).empty()) t.FieldByName(autre).SetAsString(code);
    if (t.FieldByName("KEL_PARAM_CPT").AsString() == "#IGNORER" && t.FieldByName("KEL_PARAM_CPT_DEP_REC").AsString() == "#IGNORER")
      t.FieldByName("KEL_PARAM_LIB_ECR").Clear();
  }
}

void TFormKELBanqueParam::ChoisirRegle(int Regle) {
  TKELTable& t = TableAffichee();
  if ((!OngletDossier() && !FDroitCabinet) || Regle < 0 || Regle > 4) return;
  // An empty table has no row to read, so the rule counts as 0. A first row still being inserted
  // does have values, hence the test on the state.
  const int actuelle = t.IsEmpty() && t.State() != dsInsert ? 0 : t.FieldByName("KEL_PARAM_REG_CODE").AsInteger();
  const std::string param = t.IsEmpty() && t.State() != dsInsert ? "" : t.FieldByName("KEL_PARAM_REG_PARAM").AsString();
  if (Regle == 0) {
    Editer(t);
    // Both fields become null, so the grid shows a blank rule rather than the first text of
    // Regles.
    t.FieldByName("KEL_PARAM_REG_PARAM").Clear();
    t.FieldByName("KEL_PARAM_REG_CODE").Clear();
  } else if (Regle < 4) {
    TFormKelBanqueRegles f(this);
    // Rules 1 to 3 share one parameter format and rule 4 has its own. Going from rule 1 to rule 3
    // keeps the parameters, while coming from rule 4 starts from empty ones.
    f.SetParametres(TParamRegle::Lire(actuelle == 4 ? "" : param));
    if (f.AfficherFeuille(static_cast<TRegles>(Regle))) {
      // The row enters edit state only after the dialog is accepted, so a cancel leaves it
      // untouched.
      Editer(t);
      t.FieldByName("KEL_PARAM_REG_PARAM").SetAsString(f.Parametres().Ecrire());
      t.FieldByName("KEL_PARAM_REG_CODE").SetAsInteger(Regle);
    }
  } else {
    TFormKELBanqueRegle4 f(this);
    f.SetParametres(TParamRegle4::Lire(actuelle != 4 ? "" : param));
    if (f.AfficherFeuille()) {
      Editer(t);
      t.FieldByName("KEL_PARAM_REG_PARAM").SetAsString(f.Parametres().Ecrire());
      t.FieldByName("KEL_PARAM_REG_CODE").SetAsInteger(4);
    }
  }
  AllerColonne("KEL_PARAM_REG_CODE");
}

void TFormKELBanqueParam::ChoisirComptePlan() {
  const std::string c = ColonneCourante();
  // Works on the dossier's tab only, and only in an account column.
  if (!OngletDossier() || (c != "KEL_PARAM_CPT" && c != "KEL_PARAM_CPT_DEP_REC")) return;
  static_cast<TGrilleParamBanque*>(DBGrid)->FermerEditeur();
  TKELTable& t = TableAffichee();
  std::string code, lib;
  if (!AfficherPlanComptable(t.IsEmpty() ? "" : t.FieldByName(c).AsString(), "0", "ZZZZZZZZZZZZ", code, lib, ' ') || code.empty())
    return;
  EcrireChamp(c, code);
  if (!Poster(t)) return;
  const QModelIndex i = DBGrid->currentIndex();
  // Once the row is accepted the cursor moves one cell to the right, unless it is already in the
  // last column.
  if (i.column() + 1 < DBGrid->Modele()->columnCount()) DBGrid->setCurrentIndex(DBGrid->Modele()->index(i.row(), i.column() + 1));
}

void TFormKELBanqueParam::CopierValeurLigneDessus() {
  TKELTable& t = TableAffichee();
  const std::string c = ColonneCourante();
  if (c.empty() || (!OngletDossier() && !FDroitCabinet) || t.IsEmpty()) return;
  static_cast<TGrilleParamBanque*>(DBGrid)->FermerEditeur();
  // Posted without the check, as a rule being filled in by copying may not be complete yet. The
  // full check comes when the row, put back in edit state below, is posted.
  PosterSansControle(t);
  const int i = t.IndexLigneCourante();
  // This index counts from 0, so the first row has nothing above it to copy.
  if (i <= 0) return;
  Variant valeur;
  t.LireLigne(i - 1, [&] { valeur = t.FieldByName(c).Value(); });
  Editer(t);
  t.FieldByName(c).SetValue(valeur);
}

// ---- Keys --------------------------------------------------------------------------------------------------

bool TFormKELBanqueParam::ToucheGrille(QKeyEvent* Touche) {
  // True tells the caller that the key has been used. The grid and the open cell editor both ask
  // here, so F6 and F7 work in either state.
  if (Touche->key() == Qt::Key_F6) {
    ChoisirComptePlan();
    return true;
  }
  if (Touche->key() == Qt::Key_F7) {
    CopierValeurLigneDessus();
    return true;
  }
  return false;
}

bool TFormKELBanqueParam::ToucheEditeur(QLineEdit* Editeur, QKeyEvent* Touche) {
  // True swallows the key, false lets the editor handle it as usual. Where a column rewrites what
  // is typed, the replacement is inserted here and the key itself is swallowed.
  if (ToucheGrille(Touche)) return true;
  const QString texte = Touche->text();
  // Control keys, and shortcuts with Ctrl or Alt such as copy and paste, go through untouched.
  if (texte.size() != 1 || !texte[0].isPrint() || (Touche->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
  const std::string c = ColonneCourante();
  const QChar car = texte[0];
  if (c == "KEL_CODE_OPE") return !car.isDigit();
  if (c == "KEL_PARAM_MT" || c == "KEL_PARAM_TOLERANCE") {
    // The numeric keypad's point becomes the decimal separator in force: with a comma, typing 12.5
    // gives "12,5".
    if (car != '.') return false;
    Editeur->insert(QString(QChar(FormatSettings().DecimalSeparator)));
    return true;
  }
  if (c == "KEL_PARAM_DR") {
    const QChar u = car.toUpper();
    // Only D and R are accepted, in either case, and stored as capitals; any other character is
    // dropped.
    if (u == 'D' || u == 'R') Editeur->insert(u);
    return true;
  }
  if (c == "KEL_PARAM_CPT") {
    // A space becomes an underscore and accents are removed before the character is judged. If
    // nothing remains, the key is dropped.
    std::string t = car == ' ' ? "_" : SansAccents(SP(QString(car)));
    if (t.empty()) return true;
    // Inserting replaces the selection, so a selection that starts at the beginning also makes
    // this the first character.
    const bool premier = Editeur->hasSelectedText() ? Editeur->selectionStart() == 0 : Editeur->cursorPosition() == 0;
    if (premier) {
      // A leading # is let through because of codes such as "#IGNORER". Any other first character
      // must come out as a digit, C or F, and ConventionAuxiliaire then turns it into the text to
      // insert, according to ValCpt0. Later characters are not restricted here.
      if (t != "#") {
        char32_t k = static_cast<unsigned char>(t[0]);
        KELChaine::CaracteresCodeAutorise(k, false, false);
        if (k == 0 || !(std::isdigit(static_cast<int>(k)) || k == 'C' || k == 'F')) return true;
        t = ConventionAuxiliaire(ValCpt0, static_cast<char>(k));
      }
    }
    Editeur->insert(QP(t));
    return true;
  }
  return false;
}

bool TFormKELBanqueParam::eventFilter(QObject* Objet, QEvent* Event) {
  // Qt sends ChildPolished to the viewport when a new cell editor is ready. The editor is then
  // filtered for its keys and remembered for FermerEditeur.
  if (Objet == DBGrid->viewport() && Event->type() == QEvent::ChildPolished) {
    if (auto* e = qobject_cast<QLineEdit*>(static_cast<QChildEvent*>(Event)->child())) {
      e->installEventFilter(this);
      static_cast<TGrilleParamBanque*>(DBGrid)->Editeur = e;
    }
  } else if (Event->type() == QEvent::KeyPress) {
    // The parent test keeps EditFiltre out: it is a line edit watched by this same filter, but the
    // column rules do not apply to it.
    if (auto* e = qobject_cast<QLineEdit*>(Objet); e && e->parent() == DBGrid->viewport())
      return ToucheEditeur(e, static_cast<QKeyEvent*>(Event)) || TFicheBDD::eventFilter(Objet, Event);
  } else if (Objet == EditFiltre && (Event->type() == QEvent::FocusIn || Event->type() == QEvent::FocusOut)) {
    // While the filter value has the focus, Enter filters instead of adding a rule.
    const bool filtre = Event->type() == QEvent::FocusIn;
    BitBtnFiltre->setDefault(filtre);
    BitBtnAjouter->setDefault(!filtre);
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

// ---- Closing ---------------------------------------------------------------------------------------------------

bool TFormKELBanqueParam::FermetureAutorisee() {
  if (!FTableCommun) return true;
  const bool dossier = DossierOuvert() && FTableDossier;
  if (dossier) {
    TKELTable& p = TableParametreCompta();
    // Writes a radio choice still waiting in edit state.
    if (p.Active() && EnEdition(p)) p.Post();
  }
  // Comes before the post, so that text still in the cell editor is part of the row that gets
  // checked.
  static_cast<TGrilleParamBanque*>(DBGrid)->FermerEditeur();
  if (!Poster(TableAffichee())) return false;
  if (dossier) {
    for (auto [champ, coche] : {std::pair{"PAR_AUTO_VENTIL", CheckBoxAutoVentil->isChecked()},
                                std::pair{"PAR_APPRENTISSAGE", CheckBoxApprentissage->isChecked()}}) {
      // A switch left as it was is not written at all.
      if (ParametreDossierActif(champ) == coche) continue;
      auto n = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT COUNT(*) FROM PARAMETRE");
      // PARAMETRE may still be empty, and an UPDATE would then change nothing, so the first value
      // is inserted. A column name cannot be a query parameter; it comes from the two names listed
      // above.
      const bool ligne = n->Fields()[0]->AsInteger() > 0;
      auto q = KELBdd::CreerRequete("DB_D_COMPTA",
                                    ligne ? Format("UPDATE PARAMETRE SET %s = :V", champ) : Format("INSERT INTO PARAMETRE (%s) VALUES (:V)", champ),
                                    false);
      q->ParamByName("V").SetAsString(TexteBooleen(coche));
      q->ExecSQL();
    }
    if (!FTableDossier->IsEmpty()) FTableDossier->Refresh();
    else if (!FTableCommun->IsEmpty()) FTableCommun->Refresh();
    if (ChoixComptaAuto() == 'O') {
      TKELTable& p = TableParametreCompta();
      Editer(p);
      // The account and threshold are taken from the fields as they stand, an empty threshold
      // being stored as 0.
      p.FieldByName("CPT_CODE_VENTIL_AUTO").SetAsString(SP(EditCompteAuto->text()));
      p.FieldByName("PAR_COMPTA_POURCENTAGE_AUTO").SetAsInteger(Entier(SP(EditPourcentage->text())));
      p.Post();
    }
    // Asked only when automatic posting was off at the showing and is on now, whether through
    // "Oui" or through the firm's setting. Any answer but yes keeps the window open.
    if (!FChoixComptaAutoReleve && ComptaAutoEnVigueur() &&
        KelMessageDlg::Afficher("Attention, vous allez activer la comptabilisation automatique des relevés bancaires, êtes-vous "
                                "sûr ? ",
                                mtWarning, mbYesNo) != mrYes)
      return false;
  } else if (!FTableCommun->IsEmpty()) {
    FTableCommun->Refresh();
  }
  return true;
}

void TFormKELBanqueParam::done(int Resultat) {
  bool autorise = false;
  try {
    // A failure while saving is shown and leaves autorise false, so the window stays open with its
    // entries. It is caught here because done is called from Qt slots, which an exception must not
    // leave.
    autorise = FermetureAutorisee();
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(MessageException(e), mtWarning, mbOKSeul);
  }
  if (!autorise) return;
  // Once accepted, the next question starts from the setting now in force.
  FChoixComptaAutoReleve = ComptaAutoEnVigueur();
  TFicheBDD::done(Resultat);
}

}  // namespace kel
