// The investment-subsidy card (see F_SaisieSubventionEquipement.h).
#include "assets/subsidies/qt/F_SaisieSubventionEquipement.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

#include "accounting/Analytique.h"
#include "accounting/analytic/qt/FrameSaisieAnaOri.h"
#include "assets/database/DataModuleBDDImmo.h"
#include "assets/engine/TauxAmortissement.h"
#include "assets/engine/U_UtilsImmo.h"
#include "assets/maintenance/qt/F_VirementsPaP.h"
#include "assets/maintenance/qt/OutilsMaintenanceQt.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/context/ComptesDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "ui/TAttente.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ControlesDonnees.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "platformlink/qt/MenuGEDFiche.h"
#include "ui/qt/EditMonnaie.h"

namespace kel {

using namespace maintenanceqt;

namespace {

// The card edits one SUB_EQUIP record through bound controls, while accounts, duration and
// analytic split sit in unbound ones that are loaded and written back by hand. Opening goes
// through AfficherFeuille, which either loads the record found or lets Demarrer start a creation
// once the window is shown. Hooks on the table tie saving to navigation: leaving a record posts
// it, posting validates it, and RecalculerEtalement then rebuilds the release plan if needed.
// FChargement silences these hooks while the code itself moves or fills the record,
// FSortirSansEnregistrer marks a creation still without asset, and FValeurs keeps the state the
// plan was last compared with.
TDateTime DateChamp(TMemTable& T, const char* Champ) {
  const TField& f = T.FieldByName(Champ);
  return f.IsNull() ? 0 : std::floor(f.AsDateTime());
}

// The order is that of FRacines.Racines and of the edits. The names also serve to match the field
// returned by ControlerSaisieSubvention, so they must stay equal to the ones it uses.
const char* const ColonnesComptes[3] = {"CPT_SUBVENTION", "CPT_CAPITAUX", "CPT_PRODUIT"};

// A local static is built on first use, so a registration made during program start finds it ready
// whatever the order of initialisation.
TOuvrirEditionSubvention& EditionSubvention() {
  static TOuvrirEditionSubvention o;
  return o;
}

}  // namespace

// Register before a card is built: the constructor reads this once to show or hide the print
// button.
void DefinirEditionSubvention(TOuvrirEditionSubvention Ouvrir) { EditionSubvention() = std::move(Ouvrir); }
bool EditionSubventionInstallee() { return static_cast<bool>(EditionSubvention()); }

// The constructor creates the tables without opening them; AfficherFeuille does that. The table
// hooks are set after the controls they use exist.
TFormSaisieSubventionEquipement::TFormSaisieSubventionEquipement(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormSaisieSubventionEquipement");
  setWindowTitle(QString::fromUtf8("Saisie, modification d'une subvention"));
  FTableSUB_EQUIP = KELBdd::CreerTable("DB_D_REVISION", "SUB_EQUIP", "PrimaryKey", false, mcComplet);
  FTableSUB_EQUIP->SetName("TableSUB_EQUIP");
  FTableSUB_ETAL = KELBdd::CreerTable("DB_D_REVISION", "SUB_ETAL", "", false, mcComplet);
  FSource.SetDataSet(FTableSUB_EQUIP.get());
  // Takes any bound control, links it to the shared source and returns it with its own type, so
  // that creation and linking fit in one expression.
  auto lier = [this](auto* Controle, const char* Champ) {
    Controle->setObjectName(QString("DBEdit") + Champ);
    Controle->Lien.SetDataSource(&FSource);
    Controle->Lien.SetDataField(Champ);
    return Controle;
  };
  auto* identification = new QGroupBox("Identification", this);
  DBEditSUB_CODE = lier(new TDBEdit(identification), "SUB_CODE");
  DBEditSUB_CODE->setReadOnly(true);
  DBEditSUB_OBJET = lier(new TDBEdit(identification), "SUB_OBJET");
  DBEditSUB_ORGANISME = lier(new TDBEdit(identification), "SUB_ORGANISME");
  // The columns hold 255 characters, the card 40: the field's own length is set again from the column, so the
  // card's limit is a validator.
  for (TDBEdit* e : {DBEditSUB_OBJET, DBEditSUB_ORGANISME})
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(".{0,40}"), e));
  auto* fi = new QFormLayout(identification);
  fi->addRow(QString::fromUtf8("Numéro"), DBEditSUB_CODE);
  fi->addRow("Objet", DBEditSUB_OBJET);
  fi->addRow("Organisme", DBEditSUB_ORGANISME);
  const char* libelles[3] = {"Compte subvention", "Compte capitaux", "Compte produit"};
  // The account fields are not bound to the table: ChargerFiche fills them and AvantEnregistrement
  // writes them back. Typing must therefore put the record in edit explicitly, or the change would
  // not be posted.
  for (size_t i = 0; i < 3; ++i) {
    EditsComptes[i] = new QLineEdit(identification);
    EditsComptes[i]->setObjectName(QString("Edit") + ColonnesComptes[i]);
    EditsComptes[i]->setMaxLength(13);
    // textEdited fires for the user's typing and not for setText, so filling the fields by code
    // does not start an edit.
    connect(EditsComptes[i], &QLineEdit::textEdited, this, [this](const QString&) {
      Executer([this] {
        if (!FChargement) EnEdition();
        AfficherLibellesComptes();
      });
    });
    connect(EditsComptes[i], &QLineEdit::editingFinished, this, [this, i] { Executer([this, i] { QuitterCompte(i); }); });
    BitBtnChoixComptes[i] = Bouton(identification, (std::string("BitBtnChoix") + ColonnesComptes[i]).c_str(), "...");
    connect(BitBtnChoixComptes[i], &QPushButton::clicked, this, [this, i] {
      Executer([this, i] {
        // The root, and for an association the roots it may use besides.
        std::vector<std::string> racines{FRacines.Racines[i]};
        if (FRacines.Association) racines.push_back(i == 2 ? "789" : "19");
        std::string compte = EditsComptes[i]->text().toStdString();
        // A cancelled choice leaves before EnEdition, so the record does not become modified for
        // nothing.
        if (!ChoisirCompteRacines(racines, compte)) return;
        EnEdition();
        EditsComptes[i]->setText(QString::fromStdString(compte));
        AfficherLibellesComptes();
      });
    });
    LabelsComptes[i] = new QLabel(identification);
    LabelsComptes[i]->setObjectName(QString("Label") + ColonnesComptes[i]);
    auto* ligne = new QHBoxLayout;
    ligne->addWidget(EditsComptes[i]);
    ligne->addWidget(BitBtnChoixComptes[i]);
    InfosComptes[i] = new QLabel(identification);
    InfosComptes[i]->setObjectName(QString("Info") + ColonnesComptes[i]);
    InfosComptes[i]->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
    ligne->addWidget(InfosComptes[i]);
    ligne->addWidget(LabelsComptes[i]);
    fi->addRow(libelles[i], ligne);
  }
  auto* caracteristiques = new QGroupBox(QString::fromUtf8("Caractéristiques"), this);
  DBEditMontant = lier(new TDBEditMonnaie(caracteristiques), "SUB_MONTANT");
  DBEditDateOctroi = lier(new TDBEdit(caracteristiques), "SUB_DATE_OCTROI");
  DBEditDateVersement = lier(new TDBEdit(caracteristiques), "SUB_DATE_VERSEMENT");
  DBEditDateDebut = lier(new TDBEdit(caracteristiques), "SUB_DATE_DEB_REPRISE");
  // The start date feeds both the declining coefficient and the end of release, so both are worked
  // out again.
  connect(DBEditDateDebut, &QLineEdit::editingFinished, this, [this] {
    Executer([this] {
      CalculerTaux();
      CalculerDateFinReprise();
    });
  });
  LabelFinReprise = new QLabel("Date fin de reprise - Annulation", caracteristiques);
  LabelFinReprise->setObjectName("LabelFinReprise");
  LabelDateFin = new QLabel(caracteristiques);
  LabelDateFin->setObjectName("LabelDateFin");
  DBEditIM_NUM = lier(new TDBEdit(caracteristiques), "IM_NUM");
  DBEditIM_NUM->setReadOnly(true);
  LabelImmo = new QLabel(QString::fromUtf8("Intitulé de l'immobilisation"), caracteristiques);
  DBCheckBoxCreditBail = lier(new TDBCheckBox(caracteristiques), "SUB_IMMO_CB");
  DBCheckBoxCreditBail->setText(QString::fromUtf8("Immobilisation Crédit-Bail"));
  // clicked answers the user alone; a check box changed by setChecked does not emit it, so
  // displaying a record does not run these calculations.
  connect(DBCheckBoxCreditBail, &QCheckBox::clicked, this, [this] {
    Executer([this] {
      AfficherCreditBail();
      CalculerTaux();
      CalculerDateFinReprise();
    });
  });
  auto* fc = new QFormLayout(caracteristiques);
  fc->addRow("Montant", DBEditMontant);
  fc->addRow("Date d'octroi", DBEditDateOctroi);
  fc->addRow("Date de versement", DBEditDateVersement);
  fc->addRow(QString::fromUtf8("Date début de reprise"), DBEditDateDebut);
  fc->addRow(LabelFinReprise, LabelDateFin);
  BitBtnChoixImmo = Bouton(caracteristiques, "BitBtnChoixImmo", "...");
  connect(BitBtnChoixImmo, &QPushButton::clicked, this, [this] { Executer([this] { ChoisirImmo(); }); });
  auto* immo = new QHBoxLayout;
  immo->addWidget(DBEditIM_NUM);
  immo->addWidget(BitBtnChoixImmo);
  fc->addRow("Immobilisation", immo);
  fc->addRow(LabelImmo);
  LabelCptImmo = new QLabel(caracteristiques);
  LabelCptImmo->setObjectName("LabelCptImmo");
  LabelLibCptImmo = new QLabel(caracteristiques);
  LabelLibCptImmo->setObjectName("LabelLibCptImmo");
  auto* cptImmo = new QHBoxLayout;
  cptImmo->addWidget(LabelCptImmo);
  cptImmo->addWidget(LabelLibCptImmo, 1);
  fc->addRow("Cpt. immobilisation", cptImmo);
  fc->addRow(DBCheckBoxCreditBail);
  GroupBoxDuree = new QGroupBox(QString::fromUtf8("Durée fiscale"), this);
  GroupBoxDuree->setObjectName("GroupBoxDuree");
  EditAnnees = new QLineEdit(GroupBoxDuree);
  EditAnnees->setObjectName("EditAnnees");
  EditMois = new QLineEdit(GroupBoxDuree);
  EditMois->setObjectName("EditMois");
  LabelMois = new QLabel("Mois", GroupBoxDuree);
  auto* fd = new QHBoxLayout(GroupBoxDuree);
  fd->addWidget(new QLabel(QString::fromUtf8("Année"), GroupBoxDuree));
  fd->addWidget(EditAnnees);
  fd->addWidget(LabelMois);
  fd->addWidget(EditMois);
  for (QLineEdit* e : {EditAnnees, EditMois}) {
    e->setMaxLength(2);
    // Digits and "." only; anything else becomes "00" on leaving.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.]*"), e));
    // Unbound like the accounts: the record is put in edit by hand, and the duration reaches
    // SUB_DUREE in AvantEnregistrement.
    connect(e, &QLineEdit::textEdited, this, [this](const QString&) {
      Executer([this] {
        if (!FChargement) EnEdition();
      });
    });
    connect(e, &QLineEdit::editingFinished, this, [this, e] { Executer([this, e] { QuitterDuree(e); }); });
  }
  GroupBoxAmortissement = new QGroupBox("Amortissement", this);
  GroupBoxAmortissement->setObjectName("GroupBoxAmortissement");
  DBRadioGroupMode = lier(new TDBRadioGroup(GroupBoxAmortissement), "SUB_AMORTISSEMENT");
  DBRadioGroupMode->SetItems({"Linéaire", "Dégressif"}, {"L", "D"});
  // Once the chosen mode is written: the rate of the new mode, not of the former one.
  DBRadioGroupMode->OnClick = [this] {
    Executer([this] {
      AfficherCoefficient();
      CalculerTaux();
      CalculerDateFinReprise();
    });
  };
  DBEditCoeff = lier(new TDBEdit(GroupBoxAmortissement), "SUB_COEFF");
  DBEditTaux = lier(new TDBEdit(GroupBoxAmortissement), "SUB_TAUX");
  for (TDBEdit* e : {DBEditCoeff, DBEditTaux}) e->setReadOnly(true);
  BitBtnTx = Bouton(GroupBoxAmortissement, "BitBtnTx", "Tx");
  connect(BitBtnTx, &QPushButton::clicked, this, [this] { Executer([this] { CalculerTaux(); }); });
  auto* fa = new QFormLayout(GroupBoxAmortissement);
  fa->addRow(DBRadioGroupMode);
  LabelCoeff = new QLabel("Coefficient", GroupBoxAmortissement);
  fa->addRow(LabelCoeff, DBEditCoeff);
  fa->addRow("Taux", DBEditTaux);
  fa->addRow(BitBtnTx);
  PageControl = new QTabWidget(this);
  PageControl->setObjectName("PageControl");
  OngletAnalytique = new QWidget(PageControl);
  auto* groupeAna = new QGroupBox(QString::fromUtf8("Paramétrage analytique"), OngletAnalytique);
  FrameAnalytique = new TFrameSaisieAnaOri(groupeAna);
  // The frame may report a change when the table is closed or empty, where there is no record to
  // edit. An insertion into an empty table is still accepted.
  FrameAnalytique->OnModification = [this] {
    TKELTable& t = *FTableSUB_EQUIP;
    if (t.Active() && !(t.IsEmpty() && t.State() != dsInsert)) EnEdition();
  };
  (new QVBoxLayout(groupeAna))->addWidget(FrameAnalytique);
  (new QVBoxLayout(OngletAnalytique))->addWidget(groupeAna);
  PageControl->addTab(OngletAnalytique, "Analytique");
  OngletCommentaire = new QWidget(PageControl);
  DBMemoCommentaire = lier(new TDBMemo(OngletCommentaire), "SUB_COMMENTAIRE");
  (new QVBoxLayout(OngletCommentaire))->addWidget(DBMemoCommentaire);
  PageControl->addTab(OngletCommentaire, "Commentaire");
  Navigateur = new TDBNavigator(this);
  Navigateur->SetDataSource(&FSource);
  // Relies on the order of the navigator's button values: those from nbInsert to nbRefresh are
  // hidden. A creation goes through Demarrer, which asks for the number first.
  for (int b = TDBNavigator::nbInsert; b <= TDBNavigator::nbRefresh; ++b)
    Navigateur->Bouton(static_cast<TDBNavigator::TBouton>(b))->hide();
  BitBtnFermer = Bouton(this, "BitBtnFermer", "&Fermer");
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });
  BitBtnChercher = Bouton(this, "BitBtnChercher", "&Chercher...");
  connect(BitBtnChercher, &QPushButton::clicked, this, [this] { Executer([this] { Chercher(); }); });
  BitBtnEdition = new QToolButton(this);
  BitBtnEdition->setObjectName("BitBtnEdition");
  BitBtnEdition->setText("&Edition");
  BitBtnEdition->setPopupMode(QToolButton::InstantPopup);
  auto* editions = new QMenu(BitBtnEdition);
  const char* const itemsEdition[] = {"Liste des subventions...", "Caractéristiques des subventions...",
                                      "Suivi des subventions...", "Plan d'étalement..."};
  // The position is the print's number, passed to Editer and on to the registered function.
  // Reordering the labels changes what each entry opens.
  for (int i = 0; i < 4; ++i) {
    ActionsEdition[static_cast<size_t>(i)] = editions->addAction(QString::fromUtf8(itemsEdition[i]));
    connect(ActionsEdition[static_cast<size_t>(i)], &QAction::triggered, this, [this, i] { Executer([this, i] { Editer(i); }); });
  }
  BitBtnEdition->setMenu(editions);
  BitBtnEdition->setVisible(static_cast<bool>(EditionSubvention()));
  for (TDBEdit* e : {DBEditDateOctroi, DBEditDateDebut}) {
    e->installEventFilter(this);
    // Compares with the date that eventFilter noted on entry, so passing through the field without
    // a change does not repeat the warning.
    connect(e, &QLineEdit::editingFinished, this, [this, e] {
      Executer([this, e] {
        if (DateChamp(*FTableSUB_EQUIP, e == DBEditDateOctroi ? "SUB_DATE_OCTROI" : "SUB_DATE_DEB_REPRISE") != FDateEntree)
          ControlerDateOctroi();
      });
    });
  }

  // Validation hangs on the post itself, so a save started from the navigator is checked like one
  // started by the card.
  FTableSUB_EQUIP->BeforePost = [this](TMemTable&) { AvantEnregistrement(); };
  // Moving to another record saves the current one first. If the save is refused, the exception
  // stops the move and the user stays on the record to complete it.
  FTableSUB_EQUIP->BeforeScroll = [this](TMemTable&) {
    if (FChargement) return;
    if (!QuitterEnregistrement()) throw EAbort("");
  };
  // The flags belong to one record and are reset before the next is loaded. CalculerTaux comes
  // after ChargerFiche because it reads the duration fields and does nothing while FChargement is
  // set. The snapshot is taken before it, so a rate that comes out different from the stored one
  // counts as a change.
  FTableSUB_EQUIP->AfterScroll = [this](TMemTable&) {
    if (FChargement) return;
    FAjouter = false;
    FDejaControler = false;
    FCodeSubvention = FTableSUB_EQUIP->FieldByName("SUB_CODE").AsString();
    ChargerFiche();
    CalculerTaux();
  };
  OnCloseQuery = [this](TKELFormAbstraite&, bool& Fermer) {
    // Closing stays refused until one of the branches below allows it.
    Fermer = false;
    Executer([this, &Fermer] {
      if (FSortirSansEnregistrer) {
        if (KelMessageDlg::Afficher("Aucune immobilisation sélectionnée, la subvention ne sera pas sauvegardée, "
                                    "voulez-vous quitter ?",
                                    mtWarning, mbYesNo) != mrYes)
          return;
        // Cancelling an insertion can move the table to another record; the flag keeps the scroll
        // hooks from trying to save or load during that.
        FChargement = true;
        if (FTableSUB_EQUIP->State() != dsBrowse) FTableSUB_EQUIP->Cancel();
        FChargement = false;
        // AfficherFeuille returns this code, so an empty one tells its caller that no subsidy was
        // created.
        FCodeSubvention.clear();
        Fermer = true;
        return;
      }
      Fermer = QuitterEnregistrement();
    });
  };

  // The menu works through these functions rather than through copies, so it reads the key and the
  // record that are current at the time of the call.
  TLienDocumentFiche lien;
  lien.Table = [this]() -> TMemTable* { return FTableSUB_EQUIP.get(); };
  lien.ChampDocument = "DAA_ID", lien.ChampInclus = "DOC_INCLUS_DA";
  lien.Origine = "DAZ-SubEquip";
  lien.Cle = [this] { return FTableSUB_EQUIP->FieldByName("SUB_CODE").AsString(); };
  lien.EnEdition = [this] { EnEdition(); };
  lien.ApresChangement = [this] { AfficherDocument(); };
  DocumentGED = new TMenuGEDFiche(this, "ISAI", std::move(lien));
  BoutonGED = DocumentGED->Bouton;
  ImageDocument = new QLabel(this);
  ImageDocument->setObjectName("ImageDocument");
  ImageDocument->setToolTip("Ouvrir le document");
  ImageDocument->setPixmap(BoutonGED->icon().pixmap(16, 16));
  // Hidden until AfficherDocument finds a linked document. A QLabel has no double-click signal,
  // hence the event filter.
  ImageDocument->hide();
  ImageDocument->installEventFilter(this);
  auto* droite = new QVBoxLayout;
  droite->addWidget(Navigateur);
  droite->addWidget(BitBtnChercher);
  droite->addWidget(BitBtnEdition);
  auto* document = new QHBoxLayout;
  document->addWidget(BoutonGED);
  document->addWidget(ImageDocument);
  droite->addLayout(document);
  droite->addStretch();
  droite->addWidget(BitBtnFermer);
  auto* gauche = new QVBoxLayout;
  gauche->addWidget(identification);
  gauche->addWidget(caracteristiques);
  gauche->addWidget(GroupBoxDuree);
  gauche->addWidget(GroupBoxAmortissement);
  gauche->addWidget(PageControl);
  auto* principal = new QHBoxLayout(this);
  principal->addLayout(gauche, 1);
  principal->addLayout(droite);
  ApresCreation();
}

// Qt deletes child widgets in the base destructor, after the members of this class are gone. The
// controls must let go of FSource here, or they would still point to a destroyed source.
TFormSaisieSubventionEquipement::~TFormSaisieSubventionEquipement() {
  for (QWidget* w : findChildren<QWidget*>()) {
    if (auto* e = qobject_cast<TDBEdit*>(w)) e->Lien.SetDataSource(nullptr);
    else if (auto* c = qobject_cast<TDBCheckBox*>(w)) c->Lien.SetDataSource(nullptr);
    else if (auto* r = qobject_cast<TDBRadioGroup*>(w)) r->Lien.SetDataSource(nullptr);
    else if (auto* m = qobject_cast<TDBMemo*>(w)) m->Lien.SetDataSource(nullptr);
  }
  Navigateur->SetDataSource(nullptr);
  FSource.SetDataSet(nullptr);
  // The hooks are removed before the Cancel below, which could otherwise scroll the table and
  // start a save or a load on a card being destroyed.
  FTableSUB_EQUIP->BeforeScroll = nullptr;
  FTableSUB_EQUIP->AfterScroll = nullptr;
  FTableSUB_EQUIP->BeforePost = nullptr;
  if (FTableSUB_EQUIP->Active() && FTableSUB_EQUIP->State() != dsBrowse) FTableSUB_EQUIP->Cancel();
}

// Runs the card modally and returns the code of the last current subsidy, empty after an abandoned
// creation.
std::string TFormSaisieSubventionEquipement::AfficherFeuille(const std::string& CodeSubvention) {
  // Opening and searching move the cursor. The scroll hooks are silenced because the roots and the
  // analytic frame are not ready yet; ChargerFiche is called further down instead.
  FChargement = true;
  if (!FTableSUB_EQUIP->Active()) FTableSUB_EQUIP->Open();
  if (!FTableSUB_ETAL->Active()) FTableSUB_ETAL->Open();
  const bool trouve = !CodeSubvention.empty() && FTableSUB_EQUIP->FindKey({Variant(CodeSubvention)});
  FChargement = false;
  // A code that is not found is treated like no code at all: Demarrer sees it empty and starts a
  // creation.
  FCodeSubvention = trouve ? CodeSubvention : std::string();
  FAjouter = false;
  FSortirSansEnregistrer = false;
  FDejaControler = false;
  {
    TAttente attente;
    attente.SetTitre("Patientez");
    attente.SetTexte("Chargement...");
    // The roots are needed by the tooltips just below, by the proposed accounts of a creation and
    // by the check on saving, so they are loaded before the window opens.
    attente.SurTraitement = [this](TAttente*) { FRacines = ChargerRacinesComptes(); };
    attente.Executer();
  }
  for (int i = 0; i < 3; ++i) {
    const size_t k = static_cast<size_t>(i);
    EditsComptes[k]->setToolTip(QString::fromStdString(IndiceCompteSubvention(FRacines, i)));
    InfosComptes[k]->setToolTip(QString::fromStdString(InfoRacineCompteSubvention(FRacines, i)));
  }
  const bool analytique = GestionAnalytiqueActive();
  PageControl->setTabVisible(PageControl->indexOf(OngletAnalytique), analytique);
  PageControl->setCurrentWidget(analytique ? OngletAnalytique : OngletCommentaire);
  FrameAnalytique->Initialiser();
  // After the frame's initialisation, since ChargerFiche loads the record's split into it.
  if (trouve) ChargerFiche();
  ExecuterModal(*this);
  // These two requests hold for one opening. Left set, the next creation would again take over the
  // former asset or accounting entry.
  FSaisieImmo = false;
  FSaisieComptable = false;
  return FCodeSubvention;
}

// A negative identifier means no document; Demarrer gives a new record -1.
void TFormSaisieSubventionEquipement::AfficherDocument() { ImageDocument->setVisible(DocumentGED->DocumentLie() >= 0); }

// The double click is consumed, whereas entering a date field just notes its value and passes the
// event on, so the edit still handles its focus.
bool TFormSaisieSubventionEquipement::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == ImageDocument && Event->type() == QEvent::MouseButtonDblClick) {
    Executer([this] { DocumentGED->OuvrirDocument(); });
    return true;
  }
  if (Event->type() == QEvent::FocusIn && (Objet == DBEditDateOctroi || Objet == DBEditDateDebut) &&
      FTableSUB_EQUIP->Active())
    FDateEntree = DateChamp(*FTableSUB_EQUIP, Objet == DBEditDateOctroi ? "SUB_DATE_OCTROI" : "SUB_DATE_DEB_REPRISE");
  return TFicheBDD::eventFilter(Objet, Event);
}

void TFormSaisieSubventionEquipement::AfficherCoefficient() {
  // Index 1 is "Dégressif" in the items given to the group; the coefficient has no use for a
  // straight-line release.
  const bool degressif = DBRadioGroupMode->ItemIndex() == 1;
  LabelCoeff->setVisible(degressif);
  DBEditCoeff->setVisible(degressif);
}

void TFormSaisieSubventionEquipement::ControlerDateOctroi() {
  TKELTable& t = *FTableSUB_EQUIP;
  if (!t.Active() || (t.IsEmpty() && t.State() != dsInsert)) return;
  // 0 stands for an unknown acquisition date. AvertissementDateOctroi then still compares the
  // grant with the start of release and skips the comparison of exercises.
  TDateTime dateImmo = 0;
  const std::string num = Trim(t.FieldByName("IM_NUM").AsString());
  if (!num.empty()) {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_IMMO", "SELECT IM_DATE FROM IMMOBILISATIONS WHERE IM_NUM = :NUM", false);
    q->ParamByName("NUM").SetAsString(num);
    q->Open();
    if (!q->IsEmpty() && !q->FieldByName("IM_DATE").IsNull()) dateImmo = q->FieldByName("IM_DATE").AsDateTime();
  }
  const std::string avertissement =
      AvertissementDateOctroi(DateChamp(t, "SUB_DATE_OCTROI"), DateChamp(t, "SUB_DATE_DEB_REPRISE"), dateImmo);
  if (!avertissement.empty()) KelMessageDlg::Afficher(avertissement, mtInformation, mbOKSeul);
}

// Runs while the user types, so an incomplete code that matches no account simply empties its
// label until the full one is entered.
void TFormSaisieSubventionEquipement::AfficherLibellesComptes() {
  for (size_t i = 0; i < 3; ++i) {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = :CPT", false);
    q->ParamByName("CPT").SetAsString(Trim(EditsComptes[i]->text().toStdString()));
    q->Open();
    LabelsComptes[i]->setText(q->IsEmpty() ? QString() : QString::fromStdString(Trim(q->FieldByName("CPT_LIB").AsString())));
  }
}

void TFormSaisieSubventionEquipement::QuitterCompte(size_t Indice) {
  if (FChargement) return;
  QLineEdit& e = *EditsComptes[Indice];
  e.setText(QString::fromStdString(Trim(e.text().toStdString())));
  // An account the dossier lacks is created in the account window, its category its first character; refused,
  // the field is emptied.
  QuitterCompteImmobilisation(e, "");
  AfficherLibellesComptes();
}

// Without a matching asset the caption returns to its default text and the account number is
// emptied, so nothing of the former record stays on screen.
void TFormSaisieSubventionEquipement::AfficherImmo() {
  TKELTable& t = *FTableSUB_EQUIP;
  const std::string num = t.Active() ? Trim(t.FieldByName("IM_NUM").AsString()) : std::string();
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_IMMO", "SELECT IM_LIB, IM_NPCI FROM IMMOBILISATIONS WHERE IM_NUM = :NUM", false);
  q->ParamByName("NUM").SetAsString(num);
  q->Open();
  LabelImmo->setText(q->IsEmpty() ? QString::fromUtf8("Intitulé de l'immobilisation")
                                  : QString::fromStdString(Trim(q->FieldByName("IM_LIB").AsString())));
  const std::string compte = q->IsEmpty() ? std::string() : Trim(q->FieldByName("IM_NPCI").AsString());
  LabelCptImmo->setText(QString::fromStdString(compte));
  std::unique_ptr<TKELQuery> c =
      KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = :CPT", false);
  c->ParamByName("CPT").SetAsString(compte);
  c->Open();
  LabelLibCptImmo->setText(c->IsEmpty() ? QString() : QString::fromStdString(Trim(c->FieldByName("CPT_LIB").AsString())));
}

void TFormSaisieSubventionEquipement::Editer(int Edition) {
  if (!EditionSubvention()) return;
  TKELTable& t = *FTableSUB_EQUIP;
  // The record is saved first so that the print reads current data. A creation still without asset
  // is stopped before any attempt to post it.
  if (FSortirSansEnregistrer || !QuitterEnregistrement()) {
    KelMessageDlg::Afficher("Edition impossible, création de fiche incomplète !", mtWarning, mbOKSeul);
    return;
  }
  std::string preselection;
  if (t.Active() && !t.IsEmpty()) {
    // Prints 1 and 3 open on the current subsidy, print 2 on the account of its asset, and print
    // 0, the list, without preselection.
    if (Edition == 1 || Edition == 3) {
      preselection = Trim(t.FieldByName("SUB_CODE").AsString());
    } else if (Edition == 2) {
      preselection = Trim(KELBdd::RecupererValeurChampStr("DB_D_IMMO", "IMMOBILISATIONS", "IM_NUM",
                                                          Trim(t.FieldByName("IM_NUM").AsString()), "IM_NPCI"));
    }
  }
  EditionSubvention()(this, Edition, preselection);
}

void TFormSaisieSubventionEquipement::ChoisirImmo() {
  TKELTable& t = *FTableSUB_EQUIP;
  if (!t.Active() || (t.IsEmpty() && t.State() != dsInsert)) return;
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_IMMO", "SELECT IM_NUM, IM_LIB, IM_NPCI FROM IMMOBILISATIONS ORDER BY IM_NUM");
  q->FieldByName("IM_NUM").SetDisplayLabel("Numéro");
  q->FieldByName("IM_LIB").SetDisplayLabel("Libellé");
  q->FieldByName("IM_NPCI").SetDisplayLabel("Compte");
  TDataSource source;
  source.SetDataSet(q.get());
  TChoixEnreg choix;
  choix.DataSource = &source;
  choix.Titre = "Sélection immobilisation";
  choix.NomChamp = "Numéro immo.";
  choix.ChampRech = "IM_NUM";
  if (!choix.Executer()) return;
  // Placed after the choice is confirmed, so cancelling leaves the record as it was.
  EnEdition();
  t.FieldByName("IM_NUM").SetAsString(q->FieldByName("IM_NUM").AsString());
  // The asset's name fills the object when it is blank and does not replace one already typed.
  if (Trim(t.FieldByName("SUB_OBJET").AsString()).empty())
    t.FieldByName("SUB_OBJET").SetAsString(q->FieldByName("IM_LIB").AsString());
  // Reads IM_NUM back from the record, so the new number must be written first.
  ReprendreImmo();
  // With an asset the creation may now be posted; before this, AvantEnregistrement refuses it.
  FSortirSansEnregistrer = false;
  // The fields were written by code, so the bound edits are told to show them.
  for (TDBEdit* e : findChildren<TDBEdit*>()) e->Afficher();
  AfficherImmo();
  ControlerDateOctroi();
}

void TFormSaisieSubventionEquipement::Chercher() {
  TKELTable& t = *FTableSUB_EQUIP;
  // The search works on the card's own table, and moving its cursor leaves the current record.
  // Saving beforehand gives one clear message instead of a refusal in the middle of the search.
  if (FSortirSansEnregistrer || !QuitterEnregistrement()) {
    KelMessageDlg::Afficher("Recherche impossible, création de fiche incomplète !", mtWarning, mbOKSeul);
    return;
  }
  TChoixEnreg choix;
  choix.DataSource = &FSource;
  choix.Titre = "Sélection subvention";
  choix.NomChamp = "Numéro subvention";
  choix.ChampRech = "SUB_CODE";
  choix.TitresColonnes = {{"SUB_CODE", "Numéro subvention"}, {"SUB_OBJET", "Objet"}, {"SUB_ORGANISME", "Organisme"},
                          {"SUB_MONTANT", "Montant"}};
  choix.SeulesColonnesTitrees = true;
  choix.PremierEnreg = false;
  if (choix.Executer()) FCodeSubvention = t.FieldByName("SUB_CODE").AsString();
}

// The start is put off to the event loop, so that the card is on screen before the number is
// asked. The guarded pointer covers a card destroyed in between.
void TFormSaisieSubventionEquipement::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  QPointer<TFormSaisieSubventionEquipement> fiche(this);
  QTimer::singleShot(0, this, [fiche] {
    if (fiche) Executer([&fiche] { fiche->Demarrer(); });
  });
}

void TFormSaisieSubventionEquipement::Demarrer() {
  // Also makes a second show event harmless: once a record has a code, no new creation starts.
  if (!FCodeSubvention.empty()) return;
  // A creation: the number asked first; refused, the card closes.
  FChargement = true;
  // Lowers the flag on each way out, including the early return and an exception; left up, it
  // would silence the scroll hooks and the rate.
  struct TFin {
    bool& Drapeau;
    ~TFin() { Drapeau = false; }
  } fin{FChargement};
  FTableSUB_EQUIP->SetFiltered(false);
  // On refusal the insertion may or may not have begun, hence the test of the state before
  // cancelling. The card then closes with no code.
  if (!Ajouter(FTableSUB_EQUIP.get(), DBEditSUB_CODE, "Numéro de la subvention", false, "", false)) {
    if (FTableSUB_EQUIP->State() == dsInsert) FTableSUB_EQUIP->Cancel();
    FermerAvecResultat(mrCancel);
    return;
  }
  TKELTable& t = *FTableSUB_EQUIP;
  FCodeSubvention = t.FieldByName("SUB_CODE").AsString();
  // FAjouter spares the new subsidy the message about a changed plan; FSortirSansEnregistrer
  // blocks saving until an asset is chosen.
  FAjouter = true;
  FSortirSansEnregistrer = true;
  for (QLineEdit* e : EditsComptes) e->clear();
  // Starts at 1: the capital and income accounts are proposed from their roots, padded with zeros,
  // if the dossier has such an account. The subsidy account is left to the user, or comes from the
  // accounting entry below.
  for (size_t i = 1; i < 3; ++i) {
    const std::string compte = CompleterZerosCompte(FRacines.Racines[i]);
    if (!FRacines.Racines[i].empty() && KELBdd::ExisteValeur("DB_D_COMPTA", "COMPTE", "CPT_CODE", compte))
      EditsComptes[i]->setText(QString::fromStdString(compte));
  }
  EditAnnees->setText("00");
  EditMois->setText("00");
  FrameAnalytique->Initialiser();
  t.FieldByName("DAA_ID").SetAsInteger(-1);
  // Opened from an accounting entry: its date serves as both grant and payment date, and is
  // skipped when it is 0.
  if (FSaisieComptable) {
    for (const char* c : {"SUB_DATE_OCTROI", "SUB_DATE_VERSEMENT"})
      if (FDate != 0) t.FieldByName(c).SetAsDateTime(FDate);
    t.FieldByName("SUB_OBJET").SetAsString(FLibelle);
    EditsComptes[0]->setText(QString::fromStdString(FCompte));
    t.FieldByName("SUB_MONTANT").SetAsCurrency(FMontant);
  }
  if (FSaisieImmo) {
    t.FieldByName("IM_NUM").SetAsString(FNumImmo);
    t.FieldByName("SUB_OBJET").SetAsString(FLibelle);
    // Lowered early because CalculerTaux, called by ReprendreImmo, returns at once while the flag
    // is set and the rate would stay at zero.
    FChargement = false;
    ReprendreImmo();
    FSortirSansEnregistrer = false;
    ControlerDateOctroi();
  }
  FChargement = false;
  // The values above went to the table, not to the controls, so these must be refreshed before the
  // display is derived from them.
  for (TDBEdit* e : findChildren<TDBEdit*>()) e->Afficher();
  DBCheckBoxCreditBail->Afficher();
  DBRadioGroupMode->Afficher();
  AfficherCoefficient();
  CalculerDateFinReprise();
  FValeurs = ValeursCourantes();
}

// A record being inserted is already editable and must stay an insertion, so Edit is called from
// the other states alone.
void TFormSaisieSubventionEquipement::EnEdition() {
  if (FTableSUB_EQUIP->State() != dsEdit && FTableSUB_EQUIP->State() != dsInsert) FTableSUB_EQUIP->Edit();
}

// Fills the unbound controls from the current record. The flag keeps this from being taken for the
// user's changes, and the snapshot comes last, once the duration fields it reads are set.
void TFormSaisieSubventionEquipement::ChargerFiche() {
  TKELTable& t = *FTableSUB_EQUIP;
  FChargement = true;
  struct TFin {
    bool& Drapeau;
    ~TFin() { Drapeau = false; }
  } fin{FChargement};
  for (size_t i = 0; i < 3; ++i) EditsComptes[i]->setText(QString::fromStdString(t.FieldByName(ColonnesComptes[i]).AsString()));
  int32_t a = 0, m = 0;
  // SUB_DUREE holds the duration as one number in years; the card shows it as two-digit years and
  // months.
  KELFormater::ConvertirDureeEnAnneeMois(t.FieldByName("SUB_DUREE").AsFloat(), a, m);
  EditAnnees->setText(QString::fromStdString(Format("%2.2d", a)));
  EditMois->setText(QString::fromStdString(Format("%2.2d", m)));
  AfficherCreditBail();
  AfficherCoefficient();
  AfficherImmo();
  AfficherLibellesComptes();
  AfficherDocument();
  FrameAnalytique->Charger(t);
  CalculerDateFinReprise();
  FValeurs = ValeursCourantes();
}

void TFormSaisieSubventionEquipement::AfficherCreditBail() {
  TKELTable& t = *FTableSUB_EQUIP;
  const bool cb = DBCheckBoxCreditBail->isChecked();
  GroupBoxAmortissement->setVisible(!cb);
  EditMois->setVisible(!cb);
  LabelMois->setVisible(!cb);
  GroupBoxDuree->setTitle(cb ? QString::fromUtf8("Durée") : QString::fromUtf8("Durée fiscale"));
  if (cb) {
    // A leasing duration is counted in years, so months entered earlier must not stay behind in
    // the hidden field.
    EditMois->setText("00");
    // The method also runs when a record is merely displayed. Writing is limited to a record being
    // edited or inserted, so that showing it does not need an edit.
    if (t.State() == dsEdit || t.State() == dsInsert) {
      t.FieldByName("SUB_COEFF").SetAsFloat(0);
      t.FieldByName("SUB_TAUX").SetAsFloat(0);
      t.FieldByName("SUB_AMORTISSEMENT").SetAsString("L");
    }
    return;
  }
  TRepriseImmo r;
  const std::string num = Trim(t.FieldByName("IM_NUM").AsString());
  // Outside leasing, the asset is asked again whether the release group must be hidden, as for
  // accounts 26 and 27. The other values in r are ignored here.
  if (!num.empty() && ReprendreImmobilisation(num, DateChamp(t, "SUB_DATE_OCTROI"), r) && !r.CreditBail)
    GroupBoxAmortissement->setVisible(!r.AmortissementCache);
}

// Applies what the asset prescribes to the subsidy: leasing, split, dates, mode and duration. An
// asset that is not found leaves the record untouched and out of edit.
void TFormSaisieSubventionEquipement::ReprendreImmo() {
  TKELTable& t = *FTableSUB_EQUIP;
  TRepriseImmo r;
  if (!ReprendreImmobilisation(Trim(t.FieldByName("IM_NUM").AsString()), DateChamp(t, "SUB_DATE_OCTROI"), r)) return;
  EnEdition();
  // The former asset's figures are cleared first. CalculerTaux fills them again at the end, except
  // for a leased asset, where they stay at zero.
  t.FieldByName("SUB_COEFF").SetAsFloat(0);
  t.FieldByName("SUB_TAUX").SetAsFloat(0);
  t.FieldByName("SUB_IMMO_CB").SetAsBoolean(r.CreditBail);
  if (GestionAnalytiqueActive()) {
    // The subsidy is split as its asset.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_IMMO", "SELECT SEC_N1, SEC_N2, SEC_N3, CR_CODE FROM IMMOBILISATIONS WHERE IM_NUM = :NUM", false);
    q->ParamByName("NUM").SetAsString(Trim(t.FieldByName("IM_NUM").AsString()));
    q->Open();
    if (!q->IsEmpty())
      FrameAnalytique->Afficher(q->FieldByName("SEC_N1").AsString(), q->FieldByName("SEC_N2").AsString(),
                                q->FieldByName("SEC_N3").AsString(), q->FieldByName("CR_CODE").AsString());
  }
  // A date of 0 or an empty mode means that the asset prescribes none, and the record keeps its
  // own.
  if (r.Debut != 0) t.FieldByName("SUB_DATE_DEB_REPRISE").SetAsDateTime(r.Debut);
  if (r.Fin != 0) t.FieldByName("SUB_DATE_FIN_REPRISE").SetAsDateTime(r.Fin);
  if (!r.Mode.empty()) t.FieldByName("SUB_AMORTISSEMENT").SetAsString(r.Mode);
  EditAnnees->setText(QString::fromStdString(r.Annees));
  EditMois->setText(QString::fromStdString(r.Mois));
  // Must precede AfficherCreditBail, which reads the check box and not the field.
  DBCheckBoxCreditBail->Afficher();
  AfficherCreditBail();
  CalculerTaux();
  // Replaces the end written above by the one that follows from start and duration, or by the
  // disposal date if the asset is no longer held.
  CalculerDateFinReprise();
}

void TFormSaisieSubventionEquipement::CalculerTaux() {
  TKELTable& t = *FTableSUB_EQUIP;
  // A leased asset has no rate. While loading, the duration fields may still show the former
  // record.
  if (FChargement || !t.Active() || t.FieldByName("SUB_IMMO_CB").AsBoolean()) return;
  const TDateTime debut = DateChamp(t, "SUB_DATE_DEB_REPRISE");
  if (debut == 0) {
    // Silent during a creation, where the date is often not entered yet.
    if (t.State() != dsInsert && !FCodeSubvention.empty() && !FSortirSansEnregistrer)
      KelMessageDlg::Afficher("La saisie d'une date de début de reprise est obligatoire !", mtWarning, mbOKSeul);
    return;
  }
  int32_t a = 0, m = 0;
  if (!TryStrToInt(Trim(EditAnnees->text().toStdString()), a) || !TryStrToInt(Trim(EditMois->text().toStdString()), m)) return;
  const Currency d = Currency::DepuisDouble(DureeEnAnnees(a, m));
  // mode[0] below needs at least one character; a record without a mode is reckoned as straight
  // line.
  std::string mode = Trim(t.FieldByName("SUB_AMORTISSEMENT").AsString());
  if (mode.empty()) mode = "L";
  EnEdition();
  // The coefficient comes first because the rate depends on it. Both are written to the record,
  // hence EnEdition just above.
  const Currency coeff = CoefficientDegressif(mode, d, debut);
  t.FieldByName("SUB_COEFF").SetAsCurrency(coeff);
  t.FieldByName("SUB_TAUX").SetAsCurrency(TauxAmortissement(mode[0], coeff, d));
  DBEditCoeff->Afficher();
  DBEditTaux->Afficher();
}

// Shows the end of release and, if the record is editable, stores it too. In a record merely
// displayed, the label may thus follow a recent disposal while the stored date stays as it was.
void TFormSaisieSubventionEquipement::CalculerDateFinReprise() {
  TKELTable& t = *FTableSUB_EQUIP;
  if (!t.Active() || (t.IsEmpty() && t.State() != dsInsert)) return;
  const std::string num = Trim(t.FieldByName("IM_NUM").AsString());
  // Without an asset there can be no disposal, so the subsidy is treated as held and its end
  // follows the duration.
  const bool detenue = num.empty() || ImmoDetenue(num);
  const TDateTime fin = FinRepriseSubvention(DateChamp(t, "SUB_DATE_DEB_REPRISE"), EditAnnees->text().toStdString(),
                                             EditMois->text().toStdString(), detenue, detenue ? 0 : DerniereCessionImmo(num));
  LabelFinReprise->setText(detenue ? "Date fin de reprise - Annulation" : "Date fin de reprise - Cession");
  if (t.State() == dsEdit || t.State() == dsInsert) {
    // An unknown end is stored as null, not as date 0; DateChamp turns the null back into 0.
    if (fin == 0)
      t.FieldByName("SUB_DATE_FIN_REPRISE").Clear();
    else
      t.FieldByName("SUB_DATE_FIN_REPRISE").SetAsDateTime(fin);
  }
  LabelDateFin->setText(fin == 0 ? QString() : QString::fromStdString(DateToStr(fin)));
}

void TFormSaisieSubventionEquipement::QuitterDuree(QLineEdit* Edit) {
  int32_t v = 0;
  // "7" becomes "07", and what cannot be read as a whole number becomes "00", so the calculations
  // below find two readable fields.
  Edit->setText(QString::fromStdString(TryStrToInt(Trim(Edit->text().toStdString()), v) ? Format("%.2d", v) : std::string("00")));
  CalculerTaux();
  CalculerDateFinReprise();
}

// The duration comes from the edits, which can be ahead of SUB_DUREE until the record is posted;
// the rest comes from the record. Taken before and after a change, two such snapshots feed
// EtalementModifie.
TValeursEtalement TFormSaisieSubventionEquipement::ValeursCourantes() const {
  TKELTable& t = *FTableSUB_EQUIP;
  TValeursEtalement v;
  int32_t a = 0, m = 0;
  if (!TryStrToInt(Trim(EditAnnees->text().toStdString()), a)) a = 0;
  if (!TryStrToInt(Trim(EditMois->text().toStdString()), m)) m = 0;
  v.Duree = DureeEnAnnees(a, m);
  v.Montant = t.FieldByName("SUB_MONTANT").AsCurrency();
  v.Coeff = t.FieldByName("SUB_COEFF").AsCurrency();
  v.Taux = t.FieldByName("SUB_TAUX").AsCurrency();
  v.CreditBail = t.FieldByName("SUB_IMMO_CB").AsBoolean();
  v.Debut = DateChamp(t, "SUB_DATE_DEB_REPRISE");
  v.Fin = DateChamp(t, "SUB_DATE_FIN_REPRISE");
  v.Mode = t.FieldByName("SUB_AMORTISSEMENT").AsString();
  v.ImNum = t.FieldByName("IM_NUM").AsString();
  return v;
}

// Runs inside Post. Each refusal shows its message and throws EAbort, which cancels the post and
// which QuitterEnregistrement turns into a plain false.
void TFormSaisieSubventionEquipement::AvantEnregistrement() {
  TKELTable& t = *FTableSUB_EQUIP;
  // An edit that still has the focus may not have passed its text to the record yet. It is written
  // here, so that the checks below see what the user sees.
  for (TDBEdit* e : findChildren<TDBEdit*>())
    if (e->isModified() && !e->isReadOnly()) {
      e->Lien.Ecrire(e->text().toStdString());
      e->setModified(false);
    }
  if (FSortirSansEnregistrer) {
    KelMessageDlg::Afficher("Action impossible, création de fiche incomplète !", mtWarning, mbOKSeul);
    throw EAbort("");
  }
  TSaisieSubvention s;
  s.Code = t.FieldByName("SUB_CODE").AsString();
  for (size_t i = 0; i < 3; ++i) s.Comptes[i] = EditsComptes[i]->text().toStdString();
  s.Montant = t.FieldByName("SUB_MONTANT").AsCurrency();
  s.ImNum = t.FieldByName("IM_NUM").AsString();
  s.DebutReprise = DateChamp(t, "SUB_DATE_DEB_REPRISE");
  s.FinReprise = DateChamp(t, "SUB_DATE_FIN_REPRISE");
  s.Annees = EditAnnees->text().toStdString();
  s.Mois = EditMois->text().toStdString();
  s.Mode = t.FieldByName("SUB_AMORTISSEMENT").AsString();
  s.Taux = t.FieldByName("SUB_TAUX").AsCurrency();
  s.Coeff = t.FieldByName("SUB_COEFF").AsCurrency();
  s.CreditBail = t.FieldByName("SUB_IMMO_CB").AsBoolean();
  std::string champ;
  // An empty asset number is not looked up: the check reports it as missing. FDejaControler is
  // passed by reference so that the warning on a past end of release stops the save once.
  const std::string message = ControlerSaisieSubvention(s, Trim(s.ImNum).empty() || ImmoDetenue(Trim(s.ImNum)), FDejaControler, champ);
  if (!message.empty()) {
    KelMessageDlg::Afficher(message, mtWarning, mbOKSeul);
    if (champ == "ANNEES") EditAnnees->setFocus();
    for (size_t i = 0; i < 3; ++i)
      if (champ == ColonnesComptes[i]) EditsComptes[i]->setFocus();
    throw EAbort("");
  }
  // Comes after the completeness check, so a blank account is reported as missing rather than as
  // having a wrong root.
  const int racine = VerifierRacinesComptes(FRacines, s.Comptes);
  if (racine >= 0) {
    KelMessageDlg::Afficher(MessageRacineInvalide(FRacines, racine), mtWarning, mbOKSeul);
    EditsComptes[static_cast<size_t>(racine)]->setFocus();
    throw EAbort("");
  }
  if (!KELBdd::ExisteValeur("DB_D_IMMO", "IMMOBILISATIONS", "IM_NUM", Trim(s.ImNum))) {
    KelMessageDlg::Afficher("Code immobilisation invalide !", mtWarning, mbOKSeul);
    throw EAbort("");
  }
  const bool analytique = GestionAnalytiqueActive();
  if (analytique && !FrameAnalytique->VerifierSaisieAna()) {
    // Brings the tab forward, since the entry refused may be hidden behind the comment.
    PageControl->setCurrentWidget(OngletAnalytique);
    throw EAbort("");
  }
  int32_t a = 0, m = 0;
  TryStrToInt(Trim(s.Annees), a);
  TryStrToInt(Trim(s.Mois), m);
  // The unbound values are copied into the record once the checks have passed, so a refused save
  // leaves the former ones in these columns.
  t.FieldByName("SUB_DUREE").SetAsFloat(DureeEnAnnees(a, m));
  for (size_t i = 0; i < 3; ++i) t.FieldByName(ColonnesComptes[i]).SetAsString(Trim(s.Comptes[i]));
  if (analytique) {
    t.FieldByName("SEC_N1").SetAsString(FrameAnalytique->FSecN1);
    t.FieldByName("SEC_N2").SetAsString(FrameAnalytique->FSecN2);
    t.FieldByName("SEC_N3").SetAsString(FrameAnalytique->FSecN3);
    t.FieldByName("CR_CODE").SetAsString(FrameAnalytique->FCrCode);
  }
}

// Returns true when the card may leave the record: nothing to save, or saved with its plan up to
// date. False means that validation refused it and the user must stay.
bool TFormSaisieSubventionEquipement::QuitterEnregistrement() {
  TKELTable& t = *FTableSUB_EQUIP;
  if (!t.Active() || (t.IsEmpty() && t.State() != dsInsert)) return true;
  if (t.State() == dsEdit || t.State() == dsInsert) {
    try {
      t.Post();
    } catch (const EAbort&) {
      return false;
    }
  }
  // Also reached by a record that was not modified, so a subsidy without a plan gets one when the
  // user leaves it.
  RecalculerEtalement();
  return true;
}

void TFormSaisieSubventionEquipement::RecalculerEtalement() {
  TKELTable& t = *FTableSUB_EQUIP;
  const std::string code = t.FieldByName("SUB_CODE").AsString();
  // A new subsidy skips the comparison and its message; having no SUB_ETAL row yet, it is caught
  // by the existence test below.
  bool refaire = !FAjouter && EtalementModifie(FValeurs, ValeursCourantes());
  if (refaire) KelMessageDlg::Afficher("Les données ont changé et l'étalement sera recalculé !", mtInformation, mbOKSeul);
  if (!refaire) refaire = !KELBdd::ExisteValeur("DB_D_REVISION", "SUB_ETAL", "SUB_CODE", code);
  if (refaire) {
    TAttente attente;
    attente.SetTitre("Calcul de l'étalement");
    attente.SetTexte("Patientez...");
    CalculerEtalementSubvention(t, *FTableSUB_ETAL, *DataModuleBDDImmo().TableIMMOBILISATIONS(), attente, true);
  }
  // From here the record counts as an existing one, and the new snapshot keeps a second save
  // without changes from announcing another recalculation.
  FAjouter = false;
  FValeurs = ValeursCourantes();
}

}  // namespace kel
