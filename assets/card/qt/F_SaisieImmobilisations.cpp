// The asset card (see F_SaisieImmobilisations.h).
#include "assets/card/qt/F_SaisieImmobilisations.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "accounting/Analytique.h"
#include "accounting/analytic/qt/F_RechSectionAna.h"
#include "accounting/analytic/qt/FrameSaisieAnaOri.h"
#include "assets/card/qt/F_AjoutImmo.h"
#include "assets/card/qt/OutilsFicheImmoQt.h"
#include "assets/database/DataModuleBDDImmo.h"
#include "assets/engine/TauxAmortissement.h"
#include "assets/engine/U_UtilsImmo.h"
#include "assets/editions/qt/F_ChoixRuptureImmo.h"
#include "assets/editions/qt/F_ChoixTypePlanAmort.h"
#include "assets/editions/qt/F_LimitEtatCessions.h"
#include "assets/editions/qt/F_TypeDotation.h"
#include "assets/maintenance/qt/F_AjoutImmoParDate.h"
#include "assets/maintenance/qt/F_Decomposition.h"
#include "assets/maintenance/qt/F_EclatementImmo.h"
#include "assets/maintenance/qt/F_GestionCessions.h"
#include "assets/maintenance/qt/F_GestionImmoManuelle.h"
#include "assets/maintenance/qt/F_GestionRegSect.h"
#include "assets/maintenance/qt/F_VirementsPaP.h"
#include "assets/subsidies/qt/F_SaisieSubventionEquipement.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "ui/TAttente.h"
#include "data/U_KELTable.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/LancementProgrammes.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/U_UtilsGestion.h"
#include "data/U_KELDAL.h"
#include "foundation/DrapeauLeve.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/qt/ChoixEnreg.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "platformlink/qt/MenuGEDFiche.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/EditMonnaie.h"
#include "revision/EnvoiNotesCompte.h"
#include "revision/qt/AppelEditeurDestNote.h"
#include "yearend/deductions/PartsSocialesDPI.h"


namespace kel {

using namespace ficheimmoqt;

namespace {

// Shows and edits one asset at a time, its row in the shared IMMOBILISATIONS table bound to
// controls spread over tabs. AfficherFeuille places the table, takes over its events and runs the
// card; while they are held, a scroll goes to ChargerLigne, which refreshes the card. A save
// passes AvantEnregistrement, which may refuse it with EAbort and leave the row pending, then
// ApresEnregistrement, which brings plans, deduction shares and subsidies up to date. Windows
// working on the same table run inside LancerFenetre with those events released. Two callbacks
// registered from outside start empty.
TChoisirVehiculeImmo& ChoixVehiculeImmo() {
  static TChoisirVehiculeImmo choisir;
  return choisir;
}

// The callable is built on the first call, whoever makes it, so it can be registered at start-up
// before any card exists. While it is empty the transfer command stays hidden and triggering it
// does nothing.
TOuvrirTransfertImmoEnCours& TransfertImmoEnCours() {
  static TOuvrirTransfertImmoEnCours ouvrir;
  return ouvrir;
}

QLabel* Libelle(QWidget* Parent, const char* Nom, const char* Texte = "") {
  auto* l = new QLabel(QString::fromUtf8(Texte), Parent);
  l->setObjectName(Nom);
  return l;
}

bool RevisionOuverte() { return DataModuleBDDGuideRev().DatabaseD_REVISION().Connected(); }

// Only an explicit Yes gives true. No, or a box closed in some other way, counts as a refusal, so
// callers put the branch that changes data behind the true result.
bool Question(const std::string& Message, TMsgDlgType Type = mtConfirmation) {
  return KelMessageDlg::Afficher(Message, Type, mbYesNo) == mrYes;
}

std::string Texte(const QLineEdit* E) { return E->text().toStdString(); }

// A plain edit of a numeric column (a rate, a coefficient, the saved decomposition) takes the keypad's point as the
// decimal separator, as the amount edits do.
class TPointDecimal : public QObject {
public:
  using QObject::QObject;
  // The result follows Qt's filter contract: true ends the handling of the key here, false lets
  // the edit receive it.
  bool eventFilter(QObject* Objet, QEvent* Event) override { return TaperPointDecimal(Objet, Event); }
};

// A date typed in an edit; false for a blank or invalid one.
bool DateSaisie(const std::string& T, TDateTime& D) {
  // A date edit holding only its separators trims to "/  /", and 30/12/1899 is how the date value
  // 0 prints; both count as blank. On these early returns D keeps the value the caller gave it,
  // which is why callers initialise it to 0.
  const std::string t = Trim(T);
  if (t.empty() || t == "30/12/1899" || t == "00/00/0000" || t == "/  /") return false;
  return TryStrToDate(t, D);
}

}  // namespace

// Binds a control to a column of the shared table and records how to redraw it, so
// RafraichirControles can refresh every bound control without knowing its type. The object name is
// always "DBEdit" plus the column, even for a check box or a list, and replaces a name given
// earlier. The stored lambda keeps the raw pointer, so a bound control must live as long as the
// card.
template <typename T> T* TFormSaisieImmobilisations::Lier(T* Controle, const char* Champ) {
  Controle->setObjectName(QString("DBEdit") + Champ);
  Controle->Lien.SetDataSource(&DataModuleBDDImmo().DataSourceIMMOBILISATIONS());
  Controle->Lien.SetDataField(Champ);
  FAffichages.push_back([Controle] { Controle->Afficher(); });
  return Controle;
}

// One filter object serves all the plain numeric edits. It is created on first use and, being a
// child of the card, is destroyed with it.
QObject* TFormSaisieImmobilisations::PointDecimal() {
  if (!FPointDecimal) FPointDecimal = new TPointDecimal(this);
  return FPointDecimal;
}

// The table belongs to the data module and is shared with the other asset windows: its position,
// index, state and event handlers are seen by them all. The pointer is dereferenced unchecked, so
// the module must hold the table before the card is used.
TKELTable& TFormSaisieImmobilisations::Immo() const { return *DataModuleBDDImmo().TableIMMOBILISATIONS(); }

// Insertion counts as well as edition. Many methods use this test to decide whether a value may be
// written directly or whether there is something to post.
bool TFormSaisieImmobilisations::EnSaisie() const {
  const TKELTable& t = Immo();
  return t.State() == dsEdit || t.State() == dsInsert;
}

// The row posted when pending. A refused check leaves it pending with its values, the focus on the field: it is
// not cancelled as a failed write would be.
void TFormSaisieImmobilisations::Poster() {
  // Does nothing on a row being browsed, so commands call it without testing first. A refused
  // check leaves through EAbort from AvantEnregistrement: the steps a caller wrote after this call
  // are then skipped, which is what stops a print or another window from opening on a row that was
  // not saved.
  if (EnSaisie()) Immo().Post();
}

// A row being inserted must stay in insertion, since other methods tell a creation from a
// correction by that state; Edit is therefore called only from browsing.
void TFormSaisieImmobilisations::EnEdition() {
  if (!EnSaisie()) Immo().Edit();
}

// The order in which the tabs are added matters: the page constants such as piSignaletique and
// piFiscal are used directly as tab indexes, both by the page-change handler and by the methods
// that bring a page to the front. A tab inserted in the middle would shift every one after it, so
// the constants must move with it.
TFormSaisieImmobilisations::TFormSaisieImmobilisations(QWidget* Parent) : TFicheNotesCompte(Parent) {
  setObjectName("FormSaisieImmobilisations");
  setWindowTitle("Gestion des immobilisations");
  FAjoutImmo = std::make_unique<TFormAjoutImmo>(this);
  // The disposals window can open a card to create an asset through a registered function. The
  // card registers itself there only when nobody has, so an earlier registration is kept.
  if (!TFormGestionCessions::FicheCreationImmoPresente()) InstallerFicheCreationImmo();

  PageControlImmo = new QTabWidget(this);
  PageControlImmo->setObjectName("PageControlImmo");
  PageControlImmo->addTab(ConstruireSignaletique(), QString::fromUtf8("Signalétique"));
  PageControlImmo->addTab(ConstruireValeurs(), "Valeurs");
  // The two flags are set before the pages are built, because ConstruirePagePlan derives every
  // column name from them. With the flag wrong, the fiscal page would be bound to the economic
  // columns.
  Eco.Fiscal = false;
  Fis.Fiscal = true;
  auto* pageEco = new QWidget(PageControlImmo);
  ConstruirePagePlan(Eco, pageEco);
  BitBtnDupliquerEcoFis = Bouton(pageEco, "BitBtnDupliquerEcoFis", "&Dupliquer économique en fiscal");
  // The page has a layout only because ConstruirePagePlan has just given it one; called before it,
  // layout() would return null.
  pageEco->layout()->addWidget(BitBtnDupliquerEcoFis);
  connect(BitBtnDupliquerEcoFis, &QPushButton::clicked, this, [this] { Executer([this] { DupliquerEcoFis(); }); });
  auto* pageFis = new QWidget(PageControlImmo);
  ConstruirePagePlan(Fis, pageFis);
  PageControlImmo->addTab(pageEco, "Economique");
  PageControlImmo->addTab(pageFis, "Fiscal");
  PageControlImmo->addTab(ConstruireOptions(), "Options");
  PageControlImmo->addTab(ConstruireHistorique(), "Historique");
  PageControlImmo->addTab(ConstruireNotes(), "Notes");
  // Connected after the tabs are added: the first addTab of an empty QTabWidget makes it current
  // and emits currentChanged, which would run this handler while most of the controls do not exist
  // yet.
  connect(PageControlImmo, &QTabWidget::currentChanged, this, [this](int Page) {
    Executer([this, Page] {
      // Changing page locks the history again, so the unlocking obtained with the reserved key
      // lasts only while the user stays on the page.
      DeverrouillerHistorique(false);
      if (!Immo().Active()) return;
      if (Page == piEconomique) {
        AfficherPanneauPlan(Eco);
        AfficherMarquesPlanManuel(Eco);
      }
      if (Page == piFiscal) {
        AfficherPanneauPlan(Fis);
        AfficherMarquesPlanManuel(Fis);
        AfficherSurAmortissement();
      }
      if (Page == piHistorique) AfficherHistorique();
      // Arriving on the notes saves what was typed on the other pages. If the check refuses the
      // row, Focaliser brings back the page of the faulty field, so the user does not stay on the
      // notes.
      if (Page == piNotes && EnSaisie()) Poster();
    });
  });

  // The command panel.
  Navigateur = new TDBNavigator(this);
  Navigateur->setObjectName("DBNavigator");
  Navigateur->SetDataSource(&DataModuleBDDImmo().DataSourceIMMOBILISATIONS());
  // The buttons from nbInsert to nbRefresh are hidden as one range of the enumeration. Adding,
  // deleting and cancelling go through the card's own commands, which ask their questions and keep
  // the linked data in step.
  for (int b = TDBNavigator::nbInsert; b <= TDBNavigator::nbRefresh; ++b)
    Navigateur->Bouton(static_cast<TDBNavigator::TBouton>(b))->hide();
  BitBtnChercher = Bouton(this, "BitBtnChercher", "&Chercher...");
  XPBitBtnAjouter = Bouton(this, "XPBitBtnAjouter", "&Ajouter");
  MenuAjouter = new QMenu(XPBitBtnAjouter);
  ActionParCode = MenuAjouter->addAction("Immobilisation par code...");
  ActionParDate = MenuAjouter->addAction("Immobilisation par date...");
  ActionComposant = MenuAjouter->addAction("Composant...");
  ActionTransfert = MenuAjouter->addAction("Transfert Immobilisation en cours");
  // Shown, on the show, only when the year-end windows gave the card theirs.
  ActionTransfert->setVisible(false);
  BitBtnSupprimer = Bouton(this, "BitBtnSupprimer", "&Supprimer...");
  BitBtnAnnuler = Bouton(this, "BitBtnAnnuler", "A&nnuler");
  BitBtnSortie = Bouton(this, "BitBtnSortie", "Gest. sorties");
  XPBitBtnConversion = Bouton(this, "XPBitBtnConversion", "Conversion €");
  BitBtnEclatement = Bouton(this, "BitBtnEclatement", "&Eclatement");
  BitBtnListeEclatement = new QToolButton(this);
  BitBtnListeEclatement->setObjectName("BitBtnListeEclatement");
  BitBtnListeEclatement->setPopupMode(QToolButton::InstantPopup);
  MenuEclatement = new QMenu(BitBtnListeEclatement);
  ActionDecomposition = MenuEclatement->addAction(QString::fromUtf8("Décomposition..."));
  ActionEclatement = MenuEclatement->addAction("Eclatement...");
  ActionDuplication = MenuEclatement->addAction("Duplication...");
  BitBtnListeEclatement->setMenu(MenuEclatement);
  BitBtnVirementsPaP = Bouton(this, "BitBtnVirementsPaP", "Vmts de P. à P.");
  XPBitBtnChmtMethode = Bouton(this, "XPBitBtnChmtMethode", "Chg. méthode...");
  connect(BitBtnEclatement, &QPushButton::clicked, this, [this] {
    Executer([this] {
      if (Immo().IsEmpty()) return;
      // The button does two jobs by the kind of row: decomposition for one marked IM_STRUCT_TYPE,
      // splitting for the others. AfficherBoutonEclatement changes its caption by the same column,
      // so the two tests must stay alike.
      if (Immo().FieldByName("IM_STRUCT_TYPE").AsBoolean())
        Decomposer(dmDecomp);
      else
        Eclater(taEclatement);
    });
  });
  connect(ActionDecomposition, &QAction::triggered, this, [this] { Executer([this] { Decomposer(dmDecomp); }); });
  connect(ActionEclatement, &QAction::triggered, this, [this] { Executer([this] { Eclater(taEclatement); }); });
  connect(ActionDuplication, &QAction::triggered, this, [this] { Executer([this] { Eclater(taDuplication); }); });
  connect(XPBitBtnChmtMethode, &QPushButton::clicked, this, [this] { Executer([this] { Decomposer(dmMethode); }); });
  connect(BitBtnVirementsPaP, &QPushButton::clicked, this, [this] { Executer([this] { VirementPosteAPoste(); }); });
  CBoutonListeEditions = new QToolButton(this);
  CBoutonListeEditions->setObjectName("CBoutonListeEditions");
  CBoutonListeEditions->setText("Editions");
  CBoutonListeEditions->setPopupMode(QToolButton::InstantPopup);
  MenuEditions = new QMenu(CBoutonListeEditions);
  ActionEditionListe = MenuEditions->addAction("Liste des immobilisations...");
  ActionEditionPlan = MenuEditions->addAction(QString::fromUtf8("Plan d'amortissement (fiscal, éco)..."));
  ActionEditionDotations = MenuEditions->addAction(QString::fromUtf8("Dotations (fiscal, éco)..."));
  ActionEditionSorties = MenuEditions->addAction("Etats des sorties...");
  CBoutonListeEditions->setMenu(MenuEditions);
  connect(ActionEditionListe, &QAction::triggered, this, [this] { Executer([this] { EditionListe(); }); });
  connect(ActionEditionPlan, &QAction::triggered, this, [this] { Executer([this] { EditionPlan(); }); });
  connect(ActionEditionDotations, &QAction::triggered, this, [this] { Executer([this] { EditionDotations(); }); });
  connect(ActionEditionSorties, &QAction::triggered, this, [this] { Executer([this] { EditionSorties(); }); });
  StaticTextDerNum = Libelle(this, "StaticTextDerNum");
  TLienDocumentFiche lien;
  // The document menu gets functions rather than values, because the table's current row changes
  // while the card is open: the key and the edit state are asked for at the moment of the click.
  lien.Table = [this]() -> TMemTable* { return &Immo(); };
  lien.ChampDocument = "IM_DAA_ID", lien.ChampInclus = "DOC_INCLUS_DA";
  lien.Origine = "Immo";
  lien.Cle = [this] { return Immo().FieldByName("IM_NUM").AsString(); };
  lien.EnEdition = [this] { EnEdition(); };
  DocumentGED = new TMenuGEDFiche(this, "ISAI", std::move(lien));
  BoutonGED = DocumentGED->Bouton;
  PopupMenuGED = DocumentGED->Menu;
  MenuItemOuvrirDoc = DocumentGED->MenuItemOuvrirDoc, MenuItemLierDoc = DocumentGED->MenuItemLierDoc;
  MenuItemSupprimerLien = DocumentGED->MenuItemSupprimerLien, MenuItemOuvrirGED = DocumentGED->MenuItemOuvrirGED;
  MenuItemAjouterDA = DocumentGED->MenuItemAjouterDA;
  BitBtnFermer = Bouton(this, "BitBtnFermer", "&Fermer");
  connect(XPBitBtnAjouter, &QPushButton::clicked, this, [this] { Executer([this] { AjouterParCode(); }); });
  connect(ActionParCode, &QAction::triggered, this, [this] { Executer([this] { AjouterParCode(); }); });
  connect(ActionParDate, &QAction::triggered, this, [this] { Executer([this] { AjouterParDate(); }); });
  connect(ActionComposant, &QAction::triggered, this, [this] { Executer([this] { AjouterComposant(); }); });
  connect(ActionTransfert, &QAction::triggered, this, [this] {
    Executer([this] {
      if (TransfertImmoEnCours()) TransfertImmoEnCours()(this);
    });
  });
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] { Executer([this] { SupprimerImmo(); }); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { Executer([this] { AnnulerImmo(); }); });
  connect(BitBtnSortie, &QPushButton::clicked, this, [this] { Executer([this] { GestionSorties(); }); });
  connect(XPBitBtnConversion, &QPushButton::clicked, this, [this] { Executer([this] { ConvertirEuros(); }); });
  connect(BitBtnChercher, &QPushButton::clicked, this, [this] {
    Executer([this] {
      // The search moves the shared table to another row, so the pending one is saved first; a
      // refused save leaves through EAbort and the search does not open.
      Poster();
      TChoixEnreg choix;
      choix.DataSource = &DataModuleBDDImmo().DataSourceIMMOBILISATIONS();
      choix.Titre = "Sélection";
      choix.NomChamp = "Numéro d'immobilisation";
      choix.ChampRech = "IM_NUM";
      choix.TitresColonnes = {{"IM_NUM", "Numéro d'immobilisation"}, {"IM_LIB", "Libellé"}, {"IM_NPCI", "Compte"}};
      choix.SeulesColonnesTitrees = true;
      choix.PremierEnreg = false;
      choix.Executer();
    });
  });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] {
    Executer([this] {
      // The 40 % mark goes from a row that no longer offers it.
      if (Immo().Active() && !Immo().IsEmpty() && !GroupBoxSurAmort->isVisible() &&
          Immo().FieldByName("IM_SURAMORT_40PCT").AsBoolean()) {
        // The order is edit, write, post: the post runs the usual checks, and if they refuse the
        // row the exception skips done() and the card stays open.
        EnEdition();
        Immo().FieldByName("IM_SURAMORT_40PCT").SetAsBoolean(false);
        Poster();
      }
      // A VAT code preset by a caller is good for one showing; left in place it would win over the
      // stored code at the next one.
      CodeTVA.clear();
      done(mrOk);
    });
  });
  OnCloseQuery = [this](TKELFormAbstraite&, bool& Fermer) {
    // The answer is "do not close" until QuitterCard has returned: if it throws inside Executer
    // the assignment never happens and the card stays open with its data.
    Fermer = false;
    Executer([this, &Fermer] { Fermer = QuitterCard(); });
  };

  auto* panneau = new QVBoxLayout;
  panneau->addWidget(Navigateur);
  for (QWidget* w : std::initializer_list<QWidget*>{BitBtnChercher, XPBitBtnAjouter, BitBtnSupprimer, BitBtnAnnuler,
                                                    BitBtnEclatement, BitBtnListeEclatement, BitBtnVirementsPaP,
                                                    BitBtnSortie, XPBitBtnChmtMethode, XPBitBtnConversion,
                                                    CBoutonListeEditions, BoutonGED})
    panneau->addWidget(w);
  panneau->addWidget(new QLabel(QString::fromUtf8("Dernier N° utilisé"), this));
  panneau->addWidget(StaticTextDerNum);
  panneau->addStretch();
  panneau->addWidget(BitBtnFermer);
  auto* principal = new QHBoxLayout(this);
  principal->addWidget(PageControlImmo, 1);
  principal->addLayout(panneau);
  TabControlAppelNote = TabBarDestinataires;
  PopupMenuNotes = PopupNotes;
  // A recipient item: the recipient's note alone, or with the selected part of the card's note added after it.
  ActionDestinataire = [this](const std::string& Destinataire) {
    // Qt separates the paragraphs of a selection with U+2029, not with a line feed. Two selected
    // lines "a" and "b" come as one string around that character and leave as "a", CR LF, "b", the
    // line ends the notes are stored with.
    const std::string selection = MemoNotes->textCursor().selectedText().replace(QChar(0x2029), "\r\n").toStdString();
    std::string texte;
    // With no selection, or no asset to name in the heading, the editor is called with an empty
    // text; otherwise the heading with the asset's number and label comes first, then a blank
    // line, then the selection.
    if (!selection.empty() && Immo().Active() && !Immo().IsEmpty())
      texte = AjouterTexteNoteDestinataire(
          Destinataire, ExerciceEncours,
          Format("Immobilisation: \"%s\" - \"%s\"", Trim(Immo().FieldByName("IM_NUM").AsString()),
                 Trim(Immo().FieldByName("IM_LIB").AsString())) +
              "\r\n\r\n" + selection);
    AppelerEditeurNote(Destinataire, texte, ExerciceEncours);
  };
  // Runs once the controls and layouts are there, after the pointers to the recipients' tab bar
  // and the notes menu have been handed over just above.
  ApresCreation();
  // Must stay last: until it is true, eventFilter goes straight to the base class, because it
  // reads controls of pages that may not be built yet.
  FConstruite = true;
}

TFormSaisieImmobilisations::~TFormSaisieImmobilisations() {
  // The handlers put on the shared table capture this card, and the table lives on after it. They
  // are taken off before anything else, so that nothing done below, or by the next window, calls
  // into a card being destroyed.
  DebrancherEvenements();
  // The controls leave the module's data source, which outlives the card.
  for (QWidget* w : findChildren<QWidget*>()) {
    if (auto* e = qobject_cast<TDBEdit*>(w)) e->Lien.SetDataSource(nullptr);
    else if (auto* c = qobject_cast<TDBCheckBox*>(w)) c->Lien.SetDataSource(nullptr);
    else if (auto* r = qobject_cast<TDBRadioGroup*>(w)) r->Lien.SetDataSource(nullptr);
    else if (auto* b = qobject_cast<TDBComboBox*>(w)) b->Lien.SetDataSource(nullptr);
  }
  // The navigator and the grid have their own link to a data source and are not covered by the
  // casts above, hence the two separate calls.
  Navigateur->SetDataSource(nullptr);
  GrilleDotations->SetDataSource(nullptr);
}

// ---- Pages --------------------------------------------------------------------------------------------------

QWidget* TFormSaisieImmobilisations::ConstruireSignaletique() {
  auto* page = new QWidget(PageControlImmo);
  auto* groupe = new QGroupBox("Immobilisation", page);
  groupe->setObjectName("GroupBoxSignaletique");
  LabelGroupe = nullptr;
  DBEditIM_NUM = Lier(new TDBEdit(groupe), "IM_NUM");
  // The number identifies the row in the plan, disposal and subsidy tables and is typed in the
  // number dialog alone, where it is checked against the existing ones; here it is only shown.
  DBEditIM_NUM->setReadOnly(true);
  DBEditIM_NUM->CharCase = ecUpperCase;
  DBEditIM_LIB = Lier(new TDBEdit(groupe), "IM_LIB");
  DBEditIM_FOUR = Lier(new TDBEdit(groupe), "IM_FOUR");
  DBEditIM_DATE = Lier(new TDBEdit(groupe), "IM_DATE");
  DBEditIM_DATE->installEventFilter(this);
  connect(DBEditIM_DATE, &QLineEdit::editingFinished, this, [this] { Executer([this] { QuitterDate(); }); });
  LabelStructure = Libelle(groupe, "LabelStructure");
  LabelComposants = Libelle(groupe, "LabelComposants");
  BitBtnDissocier = Bouton(groupe, "BitBtnDissocier", "Dissocier");
  BitBtnAssocier = Bouton(groupe, "BitBtnAssocier", "...");
  connect(BitBtnAssocier, &QPushButton::clicked, this, [this] { Executer([this] { AssocierStructure(); }); });
  connect(BitBtnDissocier, &QPushButton::clicked, this, [this] { Executer([this] { Dissocier(); }); });
  auto* f = new QFormLayout(groupe);
  f->addRow(QString::fromUtf8("Numéro"), DBEditIM_NUM);
  f->addRow(QString::fromUtf8("Désignation"), DBEditIM_LIB);
  f->addRow("Fournisseur", DBEditIM_FOUR);
  f->addRow("Date", DBEditIM_DATE);
  auto* structure = new QHBoxLayout;
  structure->addWidget(LabelStructure);
  structure->addWidget(LabelComposants);
  structure->addWidget(BitBtnDissocier);
  structure->addWidget(BitBtnAssocier);
  f->addRow("Structure", structure);

  auto* quantite = new QGroupBox(QString::fromUtf8("Quantité"), page);
  DBEditIM_QTE = Lier(new TDBEditMonnaie(quantite), "IM_QTE");
  LabelDejaSortie = Libelle(quantite, "LabelDejaSortie");
  LabelRestante = Libelle(quantite, "LabelRestante");
  connect(DBEditIM_QTE, &QLineEdit::editingFinished, this, [this] { Executer([this] { AfficherQuantites(); }); });
  auto* q = new QFormLayout(quantite);
  q->addRow(QString::fromUtf8("Immobillisée"), DBEditIM_QTE);
  q->addRow(QString::fromUtf8("Déjà sortie"), LabelDejaSortie);
  q->addRow("Restante", LabelRestante);

  auto* comptes = new QGroupBox("Plan comptable", page);
  comptes->setToolTip("Les comptes en italique sont facultatifs");
  auto* c = new QFormLayout(comptes);
  const char* colonnes[] = {"IM_NPCI", "IM_NPCA", "IM_NPCD", "IM_NPCC", "IM_NPCDEP"};
  const char* libelles[] = {"Immobilisation", "Amortissement", "Dotation", "Sortie", "Dépréciation"};
  // The rank i ties together the edit, its choice button and the column. ChargerLigne,
  // QuitterCompte and ChoisirCompte repeat the five columns in this same order, and
  // EditsComptes[0] is read elsewhere as the asset account, so the order must change everywhere at
  // once.
  for (size_t i = 0; i < 5; ++i) {
    auto* e = new QLineEdit(comptes);
    e->setObjectName(QString("EditCompte") + colonnes[i]);
    e->setMaxLength(13);
    EditsComptes.push_back(e);
    auto* choix = Bouton(comptes, (std::string("BitBtnChoix") + colonnes[i]).c_str(), "...");
    BoutonsChoixComptes.push_back(choix);
    connect(choix, &QPushButton::clicked, this, [this, i] { Executer([this, i] { ChoisirCompte(i); }); });
    auto* ligne = new QHBoxLayout;
    ligne->addWidget(e);
    ligne->addWidget(choix);
    c->addRow(QString::fromUtf8(libelles[i]), ligne);
    // textEdited is emitted for typing only, not for setText, so filling the edits from a row does
    // not write them back. The column name is captured as a string of its own, because the local
    // array is gone when the signal comes.
    connect(e, &QLineEdit::textEdited, this, [this, colonne = std::string(colonnes[i])](const QString& t) {
      Executer([this, &colonne, &t] {
        // The load flag is tested besides the state: while ChargerLigne fills the edits, nothing
        // may put the row in edit state.
        if (ChargeControlesNonBDD || !Immo().Active()) return;
        EnEdition();
        Immo().FieldByName(colonne).SetAsString(t.toStdString());
      });
    });
    // Typing is written letter by letter above; leaving the field then lets QuitterCompte trim and
    // complete the account and store the result if it differs.
    connect(e, &QLineEdit::editingFinished, this, [this, i] { Executer([this, i] { QuitterCompte(i); }); });
  }

  auto* codes = new QGroupBox("Code", page);
  DBEditIM_REG = Lier(new TDBEdit(codes), "IM_REG");
  DBEditIM_SEC = Lier(new TDBEdit(codes), "IM_SEC");
  for (TDBEdit* e : {DBEditIM_REG, DBEditIM_SEC}) {
    e->CharCase = ecUpperCase;
    // The blank is replaced before it reaches the edit, so a code such as "A B" is typed as "A_B"
    // and holds no inner space that a later Trim or lookup would have to deal with.
    e->OnKeyPress = [](char32_t& Key) {
      if (Key == U' ') Key = U'_';
    };
  }
  LabelRegroupement = Libelle(codes, "LabelRegroupement");
  LabelSection = Libelle(codes, "LabelSection");
  BitBtnChoixRegroupement = Bouton(codes, "BitBtnChoixRegroupement", "...");
  BitBtnChoixSection = Bouton(codes, "BitBtnChoixSection", "...");
  auto* k = new QGridLayout(codes);
  k->addWidget(new QLabel("Regroupement", codes), 0, 0);
  k->addWidget(DBEditIM_REG, 0, 1);
  k->addWidget(BitBtnChoixRegroupement, 0, 2);
  k->addWidget(LabelRegroupement, 0, 3);
  k->addWidget(new QLabel("Section", codes), 1, 0);
  k->addWidget(DBEditIM_SEC, 1, 1);
  k->addWidget(BitBtnChoixSection, 1, 2);
  k->addWidget(LabelSection, 1, 3);
  for (const bool section : {false, true}) {
    (section ? DBEditIM_SEC : DBEditIM_REG)->installEventFilter(this);
    // editingFinished also comes when the window loses activation or a popup opens. eventFilter
    // marks those cases in FCodeSortieSansDeplacement; the exchange reads the mark and lowers it
    // at once, so it silences one signal and not the next real exit.
    connect(section ? DBEditIM_SEC : DBEditIM_REG, &QLineEdit::editingFinished, this, [this, section] {
      // Another window coming up over the card leaves the focus where it is: the user has not left the code.
      if (std::exchange(FCodeSortieSansDeplacement, false)) return;
      Executer([this, section] { QuitterCode(section); });
    });
    connect(section ? BitBtnChoixSection : BitBtnChoixRegroupement, &QPushButton::clicked, this,
            [this, section] { Executer([this, section] { ChoisirCode(section); }); });
  }

  auto* types = new QGroupBox("Type d'immobilisation", page);
  DBCheckBoxIM_NEG = Lier(new TDBCheckBox(types), "IM_NEG");
  DBCheckBoxIM_NEG->setText("Avoir");
  DBCheckBoxIM_PREV = Lier(new TDBCheckBox(types), "IM_PREV");
  DBCheckBoxIM_PREV->setText(QString::fromUtf8("Prévisionnelle"));
  DBCheckBoxIM_30PCTS = Lier(new TDBCheckBox(types), "IM_30PCTS");
  DBCheckBoxIM_30PCTS->setText(QString::fromUtf8("Soumise à majoration de 30 %"));
  auto* t = new QVBoxLayout(types);
  t->addWidget(DBCheckBoxIM_NEG);
  t->addWidget(DBCheckBoxIM_PREV);
  t->addWidget(DBCheckBoxIM_30PCTS);

  auto* l = new QGridLayout(page);
  l->addWidget(groupe, 0, 0);
  l->addWidget(quantite, 0, 1);
  l->addWidget(comptes, 1, 0);
  l->addWidget(codes, 1, 1);
  l->addWidget(types, 2, 0);
  return page;
}

QWidget* TFormSaisieImmobilisations::ConstruireValeurs() {
  auto* page = new QWidget(PageControlImmo);
  auto* nature = new QGroupBox(QString::fromUtf8("Nature de l'immobilisation"), page);
  nature->setObjectName("GroupBoxNature");
  // Captions and stored values are paired by position, and the values do not follow the order
  // shown: "Crédit-bail" stores 3 and "Location de biens", just below it, stores 7.
  // EditionPlanPage treats those two values as a lease, so an item added or moved must keep its
  // pair in both lists.
  DBRadioGroupOrigine = Lier(new TDBRadioGroup(nature), "IM_INTIT_ORIG_INT");
  DBRadioGroupOrigine->setTitle("Origine   ");
  // "&&": a button's caption takes a single "&" as its shortcut mark.
  DBRadioGroupOrigine->SetItems({"Acquisition", "Rachat de crédit-bail", "Crédit-bail", "Location de biens",
                                 "Utilisation à titre gratuit", "Fusions && op. assimilées", "Immobilisation en cours",
                                 "<Aucune>"},
                                {"1", "2", "3", "7", "4", "5", "8", "6"});
  auto* valeurs = new QGroupBox(page);
  DBEditIM_VAL = Lier(new TDBEditMonnaie(valeurs), "IM_VAL");
  DBEditIM_TVA = Lier(new TDBEditMonnaie(valeurs), "IM_TVA");
  DBEditIM_VENALE = Lier(new TDBEditMonnaie(valeurs), "IM_VENALE");
  DBEditIM_USAGE = Lier(new TDBEditMonnaie(valeurs), "IM_USAGE");
  DBEditIM_RESIDUELLE = Lier(new TDBEditMonnaie(valeurs), "IM_RESIDUELLE");
  for (TDBEditMonnaie* e : {DBEditIM_VAL, DBEditIM_TVA, DBEditIM_VENALE, DBEditIM_USAGE, DBEditIM_RESIDUELLE}) {
    e->setMaxLength(12);
    // Setting the key to 0 drops it: a minus sign cannot be typed in these five amounts. A credit
    // is told by the IM_NEG box and not by a negative value.
    e->OnKeyPress = [](char32_t& Key) {
      if (Key == U'-') Key = 0;
    };
  }
  // The filter notes the value as the field is entered; QuitterValeur compares it with the one
  // left to decide whether the depreciation bases must follow.
  DBEditIM_VAL->installEventFilter(this);
  connect(DBEditIM_VAL, &QLineEdit::editingFinished, this, [this] { Executer([this] { QuitterValeur(); }); });
  for (TDBEditMonnaie* e : {DBEditIM_VENALE, DBEditIM_USAGE})
    connect(e, &QLineEdit::editingFinished, this, [this] { Executer([this] { AfficherValeurs(); }); });
  LabelPivot = Libelle(valeurs, "LabelPivot");
  LabelActuelle = Libelle(valeurs, "LabelActuelle");
  ComboBoxTVA = new QComboBox(valeurs);
  ComboBoxTVA->setObjectName("ComboBoxTVA");
  ComboBoxTVA->view()->setMinimumWidth(250);
  // activated is emitted only for a choice made by the user. RemplirListeTVA and
  // SelectionnerCodeTVA move the list with setCurrentIndex, which therefore neither recalculates
  // the VAT nor puts the row in edit state.
  connect(ComboBoxTVA, &QComboBox::activated, this, [this](int) {
    Executer([this] {
      if (!Immo().Active() || Immo().IsEmpty()) return;
      EnEdition();
      CalculerTVA();
    });
  });
  auto* f = new QFormLayout(valeurs);
  f->addRow("De l'immobilisation", DBEditIM_VAL);
  f->addRow(QString::fromUtf8("TVA déduite"), DBEditIM_TVA);
  f->addRow(QString::fromUtf8("TVA à appliquer"), ComboBoxTVA);
  f->addRow("En monnaie pivot", LabelPivot);
  f->addRow(QString::fromUtf8("Valeur vénale"), DBEditIM_VENALE);
  f->addRow("Valeur d'usage", DBEditIM_USAGE);
  f->addRow("Valeur actuelle", LabelActuelle);
  f->addRow(QString::fromUtf8("Valeur résiduelle"), DBEditIM_RESIDUELLE);
  DBRadioGroupMonnaie = Lier(new TDBRadioGroup(page), "IM_MONNAIE");
  DBRadioGroupMonnaie->SetItems({"Francs", "Euros"}, {"F", "E"});
  (new QVBoxLayout(nature))->addWidget(DBRadioGroupOrigine);
  auto* l = new QHBoxLayout(page);
  l->addWidget(nature);
  l->addWidget(valeurs);
  l->addWidget(DBRadioGroupMonnaie);
  return page;
}

// Builds either plan page from the same code. The columns come from a pattern filled with ECO or
// FIS: "IM_%s_BASE" gives IM_ECO_BASE or IM_FIS_BASE, while others carry the mark at the end, as
// IM_TOTAL_UO_ECO. The lambdas hold P by reference, so it must be one of the card's own two
// members and never a temporary.
void TFormSaisieImmobilisations::ConstruirePagePlan(TPagePlan& P, QWidget* Page) {
  const std::string s = P.Fiscal ? "FIS" : "ECO";
  auto champ = [&s](const char* Modele) { return Format(Modele, s); };
  P.Mode = new TDBRadioGroup(Page);
  Lier(P.Mode, champ("IM_%s_MODE").c_str());
  P.Mode->setTitle("Mode");
  P.Mode->SetItems(ModesLibelles, ModesValeurs);
  // The buttons exist only after SetItems. They are taken in creation order, which is that of
  // ModesValeurs, so button i stands for mode i; the limit of 4 keeps the index inside that list
  // whatever the group holds.
  const QList<QRadioButton*> boutons = P.Mode->findChildren<QRadioButton*>();
  for (int i = 0; i < boutons.size() && i < 4; ++i)
    connect(boutons[i], &QAbstractButton::clicked, this, [this, &P, i] {
      Executer([this, &P, i] { ChangementMode(P, ModesValeurs[static_cast<size_t>(i)]); });
    });
  auto* valeurs = new QGroupBox(Page);
  P.Base = Lier(new TDBEditMonnaie(valeurs), champ("IM_%s_BASE").c_str());
  P.Ampra = Lier(new TDBEditMonnaie(valeurs), champ("IM_%s_AMPRA").c_str());
  P.AmpraDeprec = Lier(new TDBEditMonnaie(valeurs), champ("IM_AMPRA_DEPREC_%s").c_str());
  P.LabelVNC = Libelle(valeurs, P.Fiscal ? "LabelVNCFis" : "LabelVNCEco");
  auto* v = new QFormLayout(valeurs);
  v->addRow("Base", P.Base);
  v->addRow(QString::fromUtf8("Amort. pratiqués"), P.Ampra);
  v->addRow(QString::fromUtf8("Amort. Prat. Dépréc."), P.AmpraDeprec);
  v->addRow("V.N.C.", P.LabelVNC);
  P.LabelDateDebut = new QLabel(QString::fromUtf8("Date début amort."), Page);
  P.DateDebut = Lier(new TDBEdit(Page), champ("IM_%s_DATE").c_str());
  P.GroupeDuree = new QGroupBox(QString::fromUtf8("Durée"), Page);
  // Years and months are not bound to the table, as the row keeps one duration column.
  // DureeSaisieImmo joins the two texts when the duration is written, and ChargerLigne splits the
  // stored value back into them.
  P.Annee = new QLineEdit(P.GroupeDuree);
  P.Annee->setObjectName(QString::fromStdString("EditAnnee" + s));
  P.Mois = new QLineEdit(P.GroupeDuree);
  P.Mois->setObjectName(QString::fromStdString("EditMois" + s));
  auto* d = new QHBoxLayout(P.GroupeDuree);
  d->addWidget(new QLabel(QString::fromUtf8("Année"), P.GroupeDuree));
  d->addWidget(P.Annee);
  d->addWidget(new QLabel("Mois", P.GroupeDuree));
  d->addWidget(P.Mois);
  for (QLineEdit* e : {P.Annee, P.Mois}) {
    e->setMaxLength(2);
    // The filter lets only digits and the point into these two edits and clears the stored
    // duration as soon as one of them is retyped.
    e->installEventFilter(this);
    connect(e, &QLineEdit::editingFinished, this, [this, &P, e] { Executer([this, &P, e] { QuitterDuree(P, e); }); });
  }
  P.SousPages = new QStackedWidget(Page);
  auto* pageTaux = new QWidget(P.SousPages);
  P.LabelCoeff = new QLabel("Coefficient", pageTaux);
  P.Coeff = Lier(new TDBEdit(pageTaux), champ("IM_%s_COEFF").c_str());
  P.LabelTaux = new QLabel("Taux", pageTaux);
  P.Taux = Lier(new TDBEdit(pageTaux), champ("IM_%s_TAUX").c_str());
  for (TDBEdit* e : {P.Coeff, P.Taux}) e->installEventFilter(PointDecimal());
  P.Tx = Bouton(pageTaux, P.Fiscal ? "BitBtnTxFis" : "BitBtnTxEco", "Tx");
  P.Tx->setToolTip("Actualisation du taux");
  connect(P.Tx, &QPushButton::clicked, this, [this, &P] { Executer([this, &P] { RafraichirTaux(P); }); });
  auto* t = new QGridLayout(pageTaux);
  t->addWidget(P.LabelCoeff, 0, 0);
  t->addWidget(P.Coeff, 0, 1);
  t->addWidget(P.LabelTaux, 1, 0);
  t->addWidget(P.Taux, 1, 1);
  t->addWidget(P.Tx, 1, 2);
  auto* pageUO = new QWidget(P.SousPages);
  // The units are listed before the list is bound: a first item would otherwise be written into the row.
  P.UO = new TDBComboBox(pageUO);
  P.UO->setEditable(true);
  P.UO->lineEdit()->setMaxLength(8);
  // setText puts the cursor at the end, so its position is saved and restored; otherwise a letter
  // typed in the middle of "kms" would send the next one to the end. The early return avoids
  // rewriting a text already in capitals.
  connect(P.UO->lineEdit(), &QLineEdit::textEdited, P.UO, [UO = P.UO](const QString& T) {
    if (T == T.toUpper()) return;
    const int position = UO->lineEdit()->cursorPosition();
    UO->lineEdit()->setText(T.toUpper());
    UO->lineEdit()->setCursorPosition(position);
  });
  for (const char* u : UnitesOeuvreStandard) P.UO->addItem(u);
  // Binding comes after the list is filled, for the first addItem makes an item current; a bound
  // list would take that for a choice and write it into the row.
  Lier(P.UO, champ("IM_UO_%s").c_str());
  // The chosen unit decides which fields and captions the page shows, so each change, typed or
  // loaded, lays the panel out again.
  connect(P.UO, &QComboBox::currentTextChanged, this, [this, &P](const QString&) {
    Executer([this, &P] { AfficherPanneauPlan(P); });
  });
  P.LabelTotal = new QLabel(QString::fromUtf8("Total Unité Oeuvre"), pageUO);
  P.LabelTotal->setObjectName(QString::fromStdString("LabelTotalUO" + s));
  P.Total = Lier(new TDBEditMonnaie(pageUO), champ("IM_TOTAL_UO_%s").c_str());
  connect(P.Total, &QLineEdit::editingFinished, this, [this, &P] {
    Executer([this, &P] {
      // The total of units is a whole number; a whole total left as it is changes nothing.
      if (!Immo().Active() || Immo().IsEmpty()) return;
      TField& f = Immo().FieldByName(P.Fiscal ? "IM_TOTAL_UO_FIS" : "IM_TOTAL_UO_ECO");
      // Only the whole part is kept: 1200.75 becomes 1200. A null total, or one already whole,
      // returns before EnEdition, so simply passing through the field does not open an edition
      // that would have to be saved.
      const Currency entier = Currency::DepuisEntier(f.AsCurrency().PartieEntiere());
      if (f.IsNull() || f.AsCurrency() == entier) return;
      EnEdition();
      f.SetAsCurrency(entier);
      P.Total->Afficher();
    });
  });
  P.LabelAnnuel = new QLabel(QString::fromUtf8("Unité Oeuvre annuelle"), pageUO);
  P.LabelAnnuel->setObjectName(QString::fromStdString("LabelAnnuelUO" + s));
  P.Annuel = Lier(new TDBEditMonnaie(pageUO), champ("IM_ANNUEL_UO_%s").c_str());
  P.Prat = Lier(new TDBEditMonnaieCalc(pageUO), champ("IM_PRAT_UO_%s").c_str());
  P.Prat->setToolTip("Appuyez sur F12 pour activer le mode calculatrice");
  // The filter is put on the calculator's own edit, not on P.Prat, because that inner edit is the
  // one that receives the Escape key.
  P.Prat->EditCalc()->installEventFilter(this);
  P.Repeter = Lier(new TDBCheckBox(pageUO), champ("IM_UO_AUTO_%s").c_str());
  P.Repeter->setText("Dupliquer sur les années suivantes");
  // What drives the units-of-production plan, once typed, has it rebuilt by the next save.
  for (TDBEditMonnaie* e : {P.Base, P.Ampra, P.AmpraDeprec, P.Total, P.Annuel, static_cast<TDBEditMonnaie*>(P.Prat)})
    e->OnKeyPress = [this, &P](char32_t& Key) {
      (P.Fiscal ? UOFisModifie : UOEcoModifie) = true;
      // The flag just raised is what RegenererPlansUO looks at after the save. It is raised by any
      // key in these fields, even one that is dropped or that changes nothing, so a plan may be
      // rebuilt once without need but a change is not missed.
      if (Key == U'-') Key = 0;
    };
  // clicked comes from the user alone; a check changed by loading another row does not raise the
  // flag, and merely browsing the assets does not have their plans rebuilt.
  connect(P.Repeter, &QAbstractButton::clicked, this, [this, &P] { (P.Fiscal ? UOFisModifie : UOEcoModifie) = true; });
  auto* u = new QGridLayout(pageUO);
  u->addWidget(new QLabel(QString::fromUtf8("Unité d'oeuvre"), pageUO), 0, 0);
  u->addWidget(P.UO, 0, 1);
  u->addWidget(P.LabelTotal, 1, 0);
  u->addWidget(P.Total, 1, 1);
  u->addWidget(P.LabelAnnuel, 2, 0);
  u->addWidget(P.Annuel, 2, 1);
  u->addWidget(new QLabel(QString::fromUtf8("U.O. déjà pratiqué"), pageUO), 3, 0);
  u->addWidget(P.Prat, 3, 1);
  u->addWidget(P.Repeter, 4, 0, 1, 2);
  P.SousPages->addWidget(pageTaux);
  P.SousPages->addWidget(pageUO);
  P.SaisirPlan = Bouton(Page, P.Fiscal ? "BitBtnSaisirPlanFis" : "BitBtnSaisirPlanEco", "&Saisir le plan d'amortissement ...");
  connect(P.SaisirPlan, &QPushButton::clicked, this, [this, &P] { Executer([this, &P] { SaisirPlan(P.Fiscal); }); });
  P.AnnulerPlan = Bouton(Page, P.Fiscal ? "BitBtnAnnulerPlanFis" : "BitBtnAnnulerPlanEco",
                         "Annuler la saisie du plan d'amortissement...");
  connect(P.AnnulerPlan, &QPushButton::clicked, this, [this, &P] {
    Executer([this, &P] {
      if (Immo().IsEmpty()) return;
      // The lines of the manual plan go at once, apart from any pending edition of the card's row.
      // The marks are then read again from the count of lines, which hides this very button.
      SupprimerPlanManuelImmo(Immo().FieldByName("IM_NUM").AsString(), P.Fiscal);
      AfficherMarquesPlanManuel(P);
    });
  });
  P.EditionPlan = Bouton(Page, P.Fiscal ? "BitBtnEditionPlanFis" : "BitBtnEditionPlanEco", "Edition du plan d'amortissement...");
  connect(P.EditionPlan, &QPushButton::clicked, this, [this, &P] { Executer([this, &P] { EditionPlanPage(P); }); });
  auto* verifier = new QAction(QString::fromUtf8("Vérification amortissement"), P.Ampra);
  verifier->setObjectName(P.Fiscal ? "ActionVerifAmortFis" : "ActionVerifAmortEco");
  // With this policy Qt builds the context menu from the widget's actions, so the check replaces
  // the usual copy and paste menu on this field.
  P.Ampra->setContextMenuPolicy(Qt::ActionsContextMenu);
  P.Ampra->addAction(verifier);
  connect(verifier, &QAction::triggered, this, [this, &P] { Executer([this, &P] { VerifierAmortissement(P); }); });
  auto* l = new QVBoxLayout(Page);
  l->addWidget(P.Mode);
  l->addWidget(valeurs);
  l->addWidget(P.LabelDateDebut);
  l->addWidget(P.DateDebut);
  l->addWidget(P.GroupeDuree);
  l->addWidget(P.SousPages);
  l->addWidget(P.SaisirPlan);
  l->addWidget(P.AnnulerPlan);
  l->addWidget(P.EditionPlan);
  connect(P.DateDebut, &QLineEdit::editingFinished, this, [this, &P] { Executer([this, &P] { QuitterDateDebut(P); }); });
  // Everything below exists on the fiscal page only and fills card members that the economic page
  // does not have, so it must run for one page and not for both.
  if (!P.Fiscal) return;
  l->addWidget(Lier(new TDBCheckBox(Page), "IM_DED_VR_FIS"));
  // The box was not kept in a variable; it is found by the name Lier gives, "DBEdit" plus the
  // column. Renaming in Lier would make this lookup return null.
  findChild<TDBCheckBox*>("DBEditIM_DED_VR_FIS")->setText(QString::fromUtf8("Déduction de la valeur résiduelle"));
  auto* minimal = new QGroupBox("Amortissement minimal", Page);
  CheckBoxDotationMinimale = new QCheckBox("Application de la dotation minimale (amortissement linéaire)", minimal);
  CheckBoxDotationMinimale->setObjectName("CheckBoxDotationMinimale");
  LabelMontantDotation = new QLabel("Montant de la dotation", minimal);
  DBEditIM_MTDOT_FIS = Lier(new TDBEditMonnaie(minimal), "IM_MTDOT_FIS");
  auto* m = new QFormLayout(minimal);
  m->addRow(CheckBoxDotationMinimale);
  m->addRow(LabelMontantDotation, DBEditIM_MTDOT_FIS);
  l->addWidget(minimal);
  connect(CheckBoxDotationMinimale, &QAbstractButton::clicked, this, [this] { Executer([this] { DotationMinimale(); }); });
  connect(DBEditIM_MTDOT_FIS, &QLineEdit::editingFinished, this, [this] {
    Executer([this] {
      if (!Immo().Active() || Immo().IsEmpty()) return;
      // An empty answer means the amount is accepted. A refusal shows its text and puts the focus
      // back, but leaves the typed amount in the row, for the user to correct.
      const std::string refus = ControlerDotationMinimale(Immo());
      if (refus.empty()) return;
      KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
      DBEditIM_MTDOT_FIS->setFocus();
    });
  });
}

// Refills the unit lists of both pages with the units used in the firm's records, before the asset
// is looked up and loaded.
void TFormSaisieImmobilisations::ChargerUnitesOeuvre() {
  const std::vector<std::string> unites = UnitesOeuvreDossier();
  for (TPagePlan* p : {&Eco, &Fis}) {
    // The list is rewritten under the row's own unit, which it must not write back.
    const QSignalBlocker bloque(p->UO);
    // clear() also empties the edit part of the list, so the text shown is set aside and put back.
    // A unit that is not in the list survives this way, as the list is editable.
    const QString texte = p->UO->currentText();
    p->UO->clear();
    for (const std::string& u : unites) p->UO->addItem(QString::fromStdString(u));
    p->UO->setCurrentText(texte);
  }
}

// Rewrites the whole grid from the database: one row per subsidy plus an empty one at the bottom.
// It runs after each load, after a save that changed what subsidies depend on, and after a subsidy
// or disposal window closes. Without the subsidies right, or without an asset, the query is
// skipped and only the empty row remains.
void TFormSaisieImmobilisations::RemplirGrilleSubventions() {
  GrilleSubventions->clearContents();
  GrilleSubventions->setRowCount(0);
  TKELTable& t = Immo();
  std::vector<std::array<std::string, 4>> lignes;
  if (FSubventions && t.Active() && !t.IsEmpty()) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION",
        "SELECT SUB_CODE, SUB_MONTANT, SUB_DATE_DEB_REPRISE, SUB_DATE_FIN_REPRISE FROM SUB_EQUIP WHERE IM_NUM = :NUM "
        "ORDER BY SUB_CODE",
        false);
    q->ParamByName("NUM").SetAsString(t.FieldByName("IM_NUM").AsString());
    q->Open();
    for (; !q->Eof(); q->Next())
      lignes.push_back({q->FieldByName("SUB_CODE").AsString(),
                        KELFormater::Nombre(q->FieldByName("SUB_MONTANT").AsCurrency(), ktcMonnetaire),
                        q->FieldByName("SUB_DATE_DEB_REPRISE").AsString(), q->FieldByName("SUB_DATE_FIN_REPRISE").AsString()});
  }
  // The tab is looked up by its widget, so the icon goes to the right one even if tabs are added
  // before it. The icon tells from outside whether the grid holds anything.
  const int onglet = PageControlOptions->indexOf(GrilleSubventions);
  PageControlOptions->setTabIcon(onglet, lignes.empty() ? QIcon() : style()->standardIcon(QStyle::SP_FileDialogInfoView));
  // The titles only once there is a subsidy to show.
  GrilleSubventions->setHorizontalHeaderLabels(lignes.empty() ? QStringList{"", "", "", "", "", ""}
                                                              : QStringList{"", QString::fromUtf8("Numéro"), "Montant",
                                                                            QString::fromUtf8("Début reprise"), "Fin reprise", ""});
  // Two subsidies give three rows: 0 and 1 hold them and 2 stays empty. That last row has no item
  // in column 1, which OuvrirSubvention reads as an empty code, meaning a new subsidy.
  GrilleSubventions->setRowCount(static_cast<int>(lignes.size()) + 1);
  const QIcon edition = style()->standardIcon(QStyle::SP_FileDialogContentsView);
  for (int r = 0; r < GrilleSubventions->rowCount(); ++r) {
    if (r < static_cast<int>(lignes.size()))
      for (int c = 0; c < 4; ++c) {
        auto* item = new QTableWidgetItem(QString::fromStdString(lignes[static_cast<size_t>(r)][static_cast<size_t>(c)]));
        // Here c counts the values read and not the grid's columns: 0 is the code, 1 the amount
        // set to the right, 2 and 3 the dates in the centre. Each goes to column c + 1, column 0
        // being left blank.
        item->setTextAlignment(c == 1 ? Qt::AlignRight | Qt::AlignVCenter : c >= 2 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        GrilleSubventions->setItem(r, c + 1, item);
      }
    GrilleSubventions->setItem(r, 5, new QTableWidgetItem(edition, ""));
  }
}

// The code is read from the grid before anything is launched, since the grid is rebuilt at the
// end. The row for a new subsidy has no item there, hence the null test. The label is also taken
// first, while the card's row is still the current one.
void TFormSaisieImmobilisations::OuvrirSubvention(int Ligne) {
  const QTableWidgetItem* item = GrilleSubventions->item(Ligne, 1);
  const std::string code = item ? item->text().toStdString() : std::string();
  TKELTable& t = Immo();
  const std::string libelle = t.IsEmpty() ? std::string() : t.FieldByName("IM_LIB").AsString();
  // The asset is saved first (its checks may refuse it), then its subsidy opens with the card let go.
  LancerFenetre([this, &code, &libelle](const std::string& Numero) {
    // The lambda runs before LancerFenetre returns, so its references to the local code and label
    // stay valid.
    TFormSaisieSubventionEquipement subvention(this);
    subvention.FNumImmo = Numero;
    subvention.FLibelle = libelle;
    subvention.FSaisieImmo = true;
    subvention.AfficherFeuille(code);
  });
  RemplirGrilleSubventions();
}

// The amount means something only with its box checked. Called on each toggle and after each load,
// as a row whose box has the same state as the previous one emits no toggle.
void TFormSaisieImmobilisations::AfficherMontantMinimal() { DBEditIM_MTMINI->setEnabled(DBCheckBoxIM_CODEAMOR->isChecked()); }

// Both marks come from the number of manual plan lines stored for the asset: with at least one,
// the cancel button appears and the entry button gets an icon. It must be called again after
// anything that creates or deletes those lines, as nothing else watches them.
void TFormSaisieImmobilisations::AfficherMarquesPlanManuel(TPagePlan& P) {
  TKELTable& t = Immo();
  const bool plan = t.Active() && !t.IsEmpty() && NombreLignesPlanManuel(t.FieldByName("IM_NUM").AsString(), P.Fiscal) > 0;
  P.AnnulerPlan->setVisible(plan);
  P.SaisirPlan->setIcon(plan ? style()->standardIcon(QStyle::SP_FileDialogDetailedView) : QIcon());
}

// Compares the depreciation practised typed on the page with the total of the earlier allowances,
// and offers to replace it. The comparison is exact, on the fixed-point type, so a difference of
// one cent is reported. Refusing the proposal leaves the row as it was.
void TFormSaisieImmobilisations::VerifierAmortissement(TPagePlan& P) {
  TKELTable& t = Immo();
  if (t.IsEmpty()) return;
  if (EnSaisie()) {
    if (!Question("Les informations doivent être validées avant cette opération ! Souhaitez-vous continuer ?")) {
      KelMessageDlg::Afficher("Contrôle d'amortissement non effectué !", mtInformation, mbOKSeul);
      return;
    }
    // The expected total is worked out from the asset's number alone and not from the row on
    // screen, so what was typed has to be stored before.
    Poster();
  }
  const std::string colonne = P.Fiscal ? "IM_FIS_AMPRA" : "IM_ECO_AMPRA";
  const Currency attendu = CumulDotationsAnterieures(t.FieldByName("IM_NUM").AsString(), P.Fiscal);
  if (attendu == t.FieldByName(colonne).AsCurrency()) {
    KelMessageDlg::Afficher("Amortissement pratiqué correct.", mtInformation, mbOKSeul);
    return;
  }
  if (!Question("L'amortissement pratiqué devrait être de " + KELFormater::Nombre(attendu, ktcMonnetaire) +
                ". Souhaitez-vous le mettre à jour ?"))
    return;
  // The correction goes through a normal edition and post, with the card's checks. The controls
  // are redrawn after it, and AfficherValeurs recomputes the net book value, which depends on this
  // column.
  t.Edit();
  t.FieldByName(colonne).SetAsCurrency(attendu);
  Poster();
  RafraichirControles();
  AfficherValeurs();
}

// Checked, the box has the minimum allowance calculated and closes the amount to typing;
// unchecked, it gives the field back with a zero. The row must pass the entry checks before the
// calculation, since an incomplete asset gives nothing to calculate from.
void TFormSaisieImmobilisations::DotationMinimale() {
  TKELTable& t = Immo();
  if (!t.Active() || t.IsEmpty()) return;
  const bool coche = CheckBoxDotationMinimale->isChecked();
  if (coche) {
    const TTextesSaisieImmo textes{Texte(DBEditIM_REG), Texte(DBEditIM_SEC), Texte(DBEditIM_QTE), Texte(DBEditIM_DATE),
                                   Texte(EditsComptes[0])};
    TEchecSaisieImmo echec;
    const TCreationSectionsImmo creation = CreationSectionsAnaQt(this);
    if (!ControlerSaisieImmo(t, textes, false, true, echec, &creation)) {
      // setChecked does not emit clicked, so taking the check back does not run this method again.
      CheckBoxDotationMinimale->setChecked(false);
      Focaliser(echec);
      return;
    }
  }
  LabelMontantDotation->setEnabled(!coche);
  DBEditIM_MTDOT_FIS->setEnabled(!coche);
  EnEdition();
  // Both cases write the column: the calculated minimum, or zero. The figure is left in the
  // pending row, to be saved or cancelled with the rest.
  t.FieldByName("IM_MTDOT_FIS").SetAsCurrency(coche ? AmortissementMinimum(t.FieldByName("IM_NUM").AsString()) : Currency());
  DBEditIM_MTDOT_FIS->Afficher();
}

// Warns, on a creation only, when depreciation would start before the acquisition. The
// declining-balance mode "D" is left out because its start is taken back to the beginning of the
// month: an asset bought on 15 March starts on 1 March quite normally. A refusal only returns the
// focus; the date itself is not changed.
void TFormSaisieImmobilisations::QuitterDateDebut(TPagePlan& P) {
  TKELTable& t = Immo();
  if (!t.Active() || t.State() != dsInsert) return;
  const std::string s = P.Fiscal ? "FIS" : "ECO";
  const TField& acquisition = t.FieldByName("IM_DATE");
  const TField& debut = t.FieldByName("IM_" + s + "_DATE");
  if (acquisition.IsNull() || debut.IsNull() || Trim(t.FieldByName("IM_" + s + "_MODE").AsString()) == "D") return;
  // floor removes the time of day, so two moments of one day count as the same date and raise no
  // question.
  if (std::floor(acquisition.AsDateTime()) > std::floor(debut.AsDateTime()) &&
      !Question("La date saisie est antérieure à celle d'acquisition de l'immobilisation, souhaitez vous continuer ?"))
    P.DateDebut->setFocus();
}

QWidget* TFormSaisieImmobilisations::ConstruireOptions() {
  auto* page = new QWidget(PageControlImmo);
  PageControlOptions = new QTabWidget(page);
  auto* vehicule = new QWidget(PageControlOptions);
  DBCheckBoxVehicule = Lier(new TDBCheckBox(vehicule), "IM_VEH_PART");
  DBCheckBoxVehicule->setText(QString::fromUtf8("Véhicule"));
  connect(DBCheckBoxVehicule, &QCheckBox::toggled, this, [this](bool) {
    Executer([this] {
      // A new row gets an explicit "N" as soon as the vehicle box moves, but only where the mark
      // is still blank, so a choice already made is not overwritten.
      if (Immo().Active() && Immo().State() == dsInsert && Trim(Immo().FieldByName("IM_VEH_EXCE").AsString()).empty())
        Immo().FieldByName("IM_VEH_EXCE").SetAsString("N");
      AfficherVehicule();
    });
  });
  PanelVehicule = new QWidget(vehicule);
  DBEditIM_VEH_DATE = Lier(new TDBEdit(PanelVehicule), "IM_VEH_DATE");
  DBEditIM_CO2 = Lier(new TDBEdit(PanelVehicule), "IM_CO2");
  DBCheckBoxIM_SOUMIS_TVS = Lier(new TDBCheckBox(PanelVehicule), "IM_SOUMIS_TVS");
  DBCheckBoxIM_SOUMIS_TVS->setText(QString::fromUtf8("Véhicule particulier"));
  PanelVehiculeLie = new QWidget(vehicule);
  LabelStatutTVS = Libelle(PanelVehiculeLie, "LabelStatutTVS");
  // The company-vehicle records window does not come with this card: the link is shown, removed, not chosen.
  BitBtnChoixVehicule = Bouton(PanelVehiculeLie, "BitBtnChoixVehicule", "...");
  // Read once, while the card is built: the vehicle choice must be registered before the first
  // card is created, or the button stays disabled for that card's whole life.
  BitBtnChoixVehicule->setEnabled(ChoixVehiculeImmoInstalle());
  connect(BitBtnChoixVehicule, &QPushButton::clicked, this, [this] {
    Executer([this] {
      if (!ChoixVehiculeImmo()) return;
      int32_t vehicule = Immo().FieldByName("TVTS_CODE").AsInteger();
      // The local code goes in with the present link and comes back with the choice. Nothing is
      // written before the user has chosen and VehiculeLibre has accepted the vehicle for this
      // asset, so giving up at either step leaves the link as it was.
      if (!ChoixVehiculeImmo()(this, vehicule)) return;
      if (!VehiculeLibre(vehicule, Immo().FieldByName("IM_NUM").AsString(), true)) return;
      LierVehiculeImmo(Immo(), vehicule);
      RafraichirControles();
      AfficherVehicule();
    });
  });
  BitBtnRAZVehicule = Bouton(PanelVehiculeLie, "BitBtnRAZVehicule", "R.A.Z");
  BitBtnRAZVehicule->setToolTip("Suppression du lien avec la T.V.S");
  connect(BitBtnRAZVehicule, &QPushButton::clicked, this, [this] {
    Executer([this] {
      SupprimerVehiculeImmo(Immo());
      RafraichirControles();
      AfficherVehicule();
    });
  });
  auto* pv = new QFormLayout(PanelVehicule);
  pv->addRow(QString::fromUtf8("date de 1ére mise en circulation"), DBEditIM_VEH_DATE);
  pv->addRow("Niveau de CO2", DBEditIM_CO2);
  pv->addRow(DBCheckBoxIM_SOUMIS_TVS);
  LabelImmatriculation = Libelle(PanelVehiculeLie, "LabelImmatriculation");
  LabelMarque = Libelle(PanelVehiculeLie, "LabelMarque");
  LabelGenre = Libelle(PanelVehiculeLie, "LabelGenre");
  LabelCO2Lie = Libelle(PanelVehiculeLie, "LabelCO2Lie");
  LabelDateLie = Libelle(PanelVehiculeLie, "LabelDateLie");
  CheckBoxVehExce = new QCheckBox(QString::fromUtf8("Soumis aux amortissements excédentaires"), PanelVehiculeLie);
  CheckBoxVehExce->setObjectName("CheckBoxVehExce");
  // clicked ignores changes made by the code, so AfficherVehiculeLie can set the box from the row
  // without the value being written back and without opening an edition.
  connect(CheckBoxVehExce, &QCheckBox::clicked, this, [this](bool Coche) {
    Executer([this, Coche] {
      TKELTable& t = Immo();
      if (!t.Active() || (t.IsEmpty() && t.State() != dsInsert)) return;
      // The box is not a bound control, so it has to open the edition itself before writing its
      // "O" or "N".
      if (t.State() != dsEdit && t.State() != dsInsert) t.Edit();
      t.FieldByName("IM_VEH_EXCE").SetAsString(Coche ? "O" : "N");
    });
  });
  auto* pl = new QFormLayout(PanelVehiculeLie);
  pl->addRow("Immatriculation", LabelImmatriculation);
  pl->addRow("Marque", LabelMarque);
  pl->addRow("Genre", LabelGenre);
  pl->addRow("Niveau de CO2 (g/km)", LabelCO2Lie);
  pl->addRow(QString::fromUtf8("Date de 1ère mise en circulation"), LabelDateLie);
  pl->addRow(LabelStatutTVS);
  auto* boutonsVeh = new QHBoxLayout;
  boutonsVeh->addWidget(BitBtnChoixVehicule);
  boutonsVeh->addWidget(BitBtnRAZVehicule);
  pl->addRow(boutonsVeh);
  pl->addRow(CheckBoxVehExce);
  LabelSansPlafond = Libelle(vehicule, "LabelSansPlafond");
  LabelSansPlafond->setText(QString::fromUtf8(LibelleSansPlafondVehicule));
  LabelSansPlafond->setWordWrap(true);
  auto* lv = new QVBoxLayout(vehicule);
  lv->addWidget(DBCheckBoxVehicule);
  lv->addWidget(PanelVehicule);
  lv->addWidget(PanelVehiculeLie);
  lv->addWidget(LabelSansPlafond);
  PageControlOptions->addTab(vehicule, QString::fromUtf8("Véhicule"));

  auto* plans = new QWidget(PageControlOptions);
  GroupBoxSurAmort = new QGroupBox("Suramortissement ", plans);
  GroupBoxSurAmort->setObjectName("GroupBoxSurAmort");
  auto* sa = new QFormLayout(GroupBoxSurAmort);
  auto* coche = Lier(new TDBCheckBox(GroupBoxSurAmort), "IM_SURAMORT_40PCT");
  coche->setText("Suramortissement");
  sa->addRow(coche);
  auto* anterieur = Lier(new TDBEditMonnaie(GroupBoxSurAmort), "IM_AMPRA_SURAMORT_40PCT");
  sa->addRow(QString::fromUtf8("Amortissement antérieur"), anterieur);
  auto* taux = new TDBComboBox(GroupBoxSurAmort);
  taux->setObjectName("ComboBoxSurAmortTaux");
  taux->addItems({"20", "25", "30", "40", "60", "75", "115"});
  ComboBoxSurAmortTaux = Lier(taux, "IM_SURAMORT_TX");
  sa->addRow("Taux", ComboBoxSurAmortTaux);
  auto* cout = Lier(new TDBEditMonnaie(GroupBoxSurAmort), "IM_VO_COUT_SUPPL");
  sa->addRow(QString::fromUtf8("VO cout supplémentaire"), cout);
  CheckBoxSurAmort = coche;
  // The box's figures are typed only while the box is checked.
  const auto activerSurAmort = [anterieur, taux, cout](bool Coche) {
    for (QWidget* w : std::initializer_list<QWidget*>{anterieur, taux, cout}) w->setEnabled(Coche);
  };
  // Needed for the first display: toggled comes only on a change, and a box that starts unchecked
  // and stays so emits nothing, which would leave the three fields open.
  activerSurAmort(false);
  connect(coche, &QCheckBox::toggled, this, activerSurAmort);
  BitBtnEditionSurAmort = Bouton(GroupBoxSurAmort, "BitBtnEditionSurAmort", "Edition");
  // The help document of the over-depreciation, under the name the document store knows (the preview address
  // encodes it).
  ImageAideSurAmort = Bouton(GroupBoxSurAmort, "ImageAideSurAmort", "?");
  connect(ImageAideSurAmort, &QPushButton::clicked, this,
          [] { OuvrirApercuDocumentPublic("LEDGORA_IMMOBILISATIONS SURAMORTISSEMENT.PDF"); });
  auto* boutonsSurAmort = new QHBoxLayout;
  boutonsSurAmort->addWidget(BitBtnEditionSurAmort);
  boutonsSurAmort->addWidget(ImageAideSurAmort);
  boutonsSurAmort->addStretch();
  sa->addRow(boutonsSurAmort);
  connect(BitBtnEditionSurAmort, &QPushButton::clicked, this, [this] { Executer([this] { EditionSurAmortissement(); }); });
  GroupBoxForcerSurAmort = new QGroupBox(plans);
  GroupBoxForcerSurAmort->setObjectName("GroupBoxForcerSurAmort");
  BitBtnForcerSurAmort = Bouton(GroupBoxForcerSurAmort, "BitBtnForcerSurAmort", "Forcer le suramortissement");
  (new QVBoxLayout(GroupBoxForcerSurAmort))->addWidget(BitBtnForcerSurAmort);
  connect(BitBtnForcerSurAmort, &QPushButton::clicked, this, [this] {
    // The flag lives on the card and not in the row, and ChargerLigne sets it again from
    // IM_SURAMORT_40PCT. The group forced to show therefore goes away at the next load unless the
    // box was checked meanwhile.
    ForcerSurAmort = true;
    AfficherSurAmortissement();
  });
  auto* minimal = new QGroupBox(plans);
  minimal->setToolTip(QString::fromUtf8(
      "Vous devez renseigner le montant de l'amortissement prévu comme étant le moins élevé pour un exercice. \n"
      "Ainsi, lors de la dernière annuité le montant restant à amortir se trouve être inférieur au montant minimal "
      "d'amortissement saisi, celui-ci sera reporté sur l'exercice en cours, afin d'éviter l'amortissement d'une somme "
      "non significative.\nNB : Ce montant minimal d'amortissement n'est pas pris en compte dans le cas de calcul de "
      "situation."));
  DBCheckBoxIM_CODEAMOR = Lier(new TDBCheckBox(minimal), "IM_CODEAMOR");
  DBCheckBoxIM_CODEAMOR->setText("Montant minimal d'amortissement");
  DBEditIM_MTMINI = Lier(new TDBEditMonnaie(minimal), "IM_MTMINI");
  auto* lm = new QHBoxLayout(minimal);
  lm->addWidget(DBCheckBoxIM_CODEAMOR);
  lm->addWidget(DBEditIM_MTMINI);
  // toggled and not clicked, because loading another row changes the box too and the amount has to
  // follow in both cases.
  connect(DBCheckBoxIM_CODEAMOR, &QCheckBox::toggled, this, [this](bool) { AfficherMontantMinimal(); });
  auto* lp = new QVBoxLayout(plans);
  lp->addWidget(minimal);
  lp->addWidget(GroupBoxSurAmort);
  lp->addWidget(GroupBoxForcerSurAmort);
  PageControlOptions->addTab(plans, "Plans");
  // The subsidies of the asset, one row each and an empty last one to create another; the last column opens one.
  GrilleSubventions = new QTableWidget(1, 6, PageControlOptions);
  GrilleSubventions->setObjectName("GrilleSubventions");
  GrilleSubventions->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GrilleSubventions->verticalHeader()->hide();
  const int largeurs[] = {20, 120, 110, 90, 90, 20};
  for (int c = 0; c < 6; ++c) GrilleSubventions->setColumnWidth(c, largeurs[c]);
  connect(GrilleSubventions, &QTableWidget::cellClicked, this, [this](int Ligne, int Colonne) {
    Executer([this, Ligne, Colonne] {
      // Only the last column acts, so a click on a code or an amount merely selects the cell.
      if (Colonne == 5) OuvrirSubvention(Ligne);
    });
  });
  PageControlOptions->addTab(GrilleSubventions, "Subventions");
  OngletAnalytique = ConstruireAnalytique(PageControlOptions);
  PageControlOptions->addTab(OngletAnalytique, "Analytique");
  (new QVBoxLayout(page))->addWidget(PageControlOptions);
  return page;
}

QWidget* TFormSaisieImmobilisations::ConstruireHistorique() {
  auto* page = new QWidget(PageControlImmo);
  PageControlHistorique = new QTabWidget(page);
  // The values saved by the last decomposition or change of method, economic and fiscal.
  auto* decomposition = new QWidget(PageControlHistorique);
  LabelDecomposition = Libelle(decomposition, "LabelDecomposition");
  PageControlDecomposition = new QTabWidget(decomposition);
  for (const bool fiscal : {false, true}) {
    auto* onglet = new QWidget(PageControlDecomposition);
    auto* f = new QFormLayout(onglet);
    // The economic columns have no suffix and the fiscal ones end in _FIS: the original base is
    // IM_DECOMP_BASE_ORIG on the first tab and IM_DECOMP_BASE_ORIG_FIS on the second.
    const std::string s = fiscal ? "_FIS" : "";
    auto champ = [&](const char* Titre, const std::string& Colonne) {
      TDBEdit* e = Lier(new TDBEdit(onglet), Colonne.c_str());
      e->installEventFilter(PointDecimal());
      f->addRow(QString::fromUtf8(Titre), e);
      // The list collects the fields DeverrouillerHistorique opens and closes. A field added to
      // these tabs without being put in it would escape the lock.
      ChampsDecomposition.push_back(e);
    };
    champ("Base d'origine", "IM_DECOMP_BASE_ORIG" + s);
    champ("Amort. prat.", "IM_DECOMP_AMPRA_ORIG" + s);
    champ("Amort. prat. dépréc.", "IM_DECOMP_AMPRA_DEPREC_ORIG" + s);
    champ("Duree", "IM_DECOMP_DUREE" + s);
    champ("Coeff.", "IM_DECOMP_COEFF" + s);
    champ("Taux", "IM_DECOMP_TAUX" + s);
    // Builds a short list of codes with a legend beside it. The items come before the binding, for
    // the reason given for the units, and the legend is created before the signal is connected,
    // because the slot writes into it.
    auto liste = [&](const char* Titre, const std::string& Colonne, std::initializer_list<const char*> Valeurs,
                     QLabel*& Legende) {
      auto* c = new TDBComboBox(onglet);
      for (const char* v : Valeurs) c->addItem(v);
      Lier(c, Colonne.c_str());
      Legende = Libelle(onglet, ("Label" + Colonne).c_str());
      auto* l = new QHBoxLayout;
      l->addWidget(c);
      l->addWidget(Legende);
      f->addRow(QString::fromUtf8(Titre), l);
      ChampsDecomposition.push_back(c);
      connect(c, &QComboBox::currentTextChanged, this, [this](const QString&) { AfficherModeDecomposition(); });
    };
    liste("Mode", "IM_DECOMP_MODE" + s, {"L", "D", "M", "N"}, fiscal ? LabelModeDecompFis : LabelModeDecompEco);
    // The method has a single column for both plans, so the two lists are bound to the same one
    // and always tell the same method; the mode above has one column per plan.
    liste("Méthode", "IM_DECOMP_METHODE", {"R", "P"}, fiscal ? LabelMethodeDecompFis : LabelMethodeDecompEco);
    PageControlDecomposition->addTab(onglet, fiscal ? "Fiscal" : "Economique");
  }
  DBCheckBoxIM_DECOMP_FIS = Lier(new TDBCheckBox(decomposition), "IM_DECOMP_FIS");
  DBCheckBoxIM_DECOMP_FIS->setText("Gestion du fiscal");
  ChampsDecomposition.push_back(DBCheckBoxIM_DECOMP_FIS);
  // The box itself decides whether the fiscal tab can be seen, also when a row is loaded.
  // AfficherHistorique sets the same thing from the row, since a box that does not change emits
  // nothing.
  connect(DBCheckBoxIM_DECOMP_FIS, &QCheckBox::toggled, this,
          [this](bool Coche) { PageControlDecomposition->setTabVisible(1, Coche); });
  auto* ld = new QVBoxLayout(decomposition);
  ld->addWidget(LabelDecomposition);
  ld->addWidget(PageControlDecomposition);
  ld->addWidget(DBCheckBoxIM_DECOMP_FIS);
  PageControlHistorique->addTab(decomposition, QString::fromUtf8("Décomposition / Méthode"));
  // The archived yearly allowances of the asset.
  SourceArchive.SetDataSet(DataModuleBDDImmo().TableARCHIVAGE_IMMO());
  // The grid has a source of its own, set just above on the archive table of the data module,
  // while the rest of the card follows the asset table.
  GrilleDotations = new TDBGrid(PageControlHistorique);
  GrilleDotations->setObjectName("GrilleDotations");
  GrilleDotations->SetDataSource(&SourceArchive);
  GrilleDotations->Modele()->SetColonnes({{"AI_DATE", "Date"},
                                          {"AI_BASE_ECO", "Base"},
                                          {"AI_VENALE", "Val. vénale"},
                                          {"AI_USAGE", "Val. usage"},
                                          {"AI_DOT_ECO", "Dotation"},
                                          {"AI_AMPRA_ECO", "Amort.prat."},
                                          {"AI_AMPRA_DEPREC_ECO", "Amort.prat. dépréciation"}});
  ActionArchiveVersNotes = new QAction("Envoyers vers les notes d'immobilisations", GrilleDotations);
  ActionArchiveVersNotes->setObjectName("ActionArchiveVersNotes");
  GrilleDotations->setContextMenuPolicy(Qt::ActionsContextMenu);
  GrilleDotations->addAction(ActionArchiveVersNotes);
  connect(ActionArchiveVersNotes, &QAction::triggered, this, [this] { Executer([this] { ArchiveVersNotes(); }); });
  PageControlHistorique->addTab(GrilleDotations, "Dotations");
  GrilleSorties = new QTableWidget(0, 7, PageControlHistorique);
  GrilleSorties->setObjectName("GrilleSorties");
  GrilleSorties->setHorizontalHeaderLabels(
      {"Date", "Val.sortie", "Mode", "Qte sortie", "Val.Vente", "Mon.", "Type"});
  GrilleSorties->setEditTriggers(QAbstractItemView::NoEditTriggers);
  PageControlHistorique->addTab(GrilleSorties, "Sorties");
  (new QVBoxLayout(page))->addWidget(PageControlHistorique);
  return page;
}

QWidget* TFormSaisieImmobilisations::ConstruireNotes() {
  auto* page = new QWidget(PageControlImmo);
  MemoNotes = new QPlainTextEdit(page);
  MemoNotes->setObjectName("MemoNotes");
  connect(MemoNotes, &QPlainTextEdit::textChanged, this, [this] {
    Executer([this] {
      // Unlike textEdited, textChanged also comes when the code fills the memo. The load flag and
      // the focus test keep only what the user types; without them, showing an asset would put its
      // row in edit state.
      if (ChargeControlesNonBDD || !Immo().Active() || Immo().IsEmpty() || !MemoNotes->hasFocus()) return;
      EnEdition();
      Immo().FieldByName("IM_NOTES").SetAsString(TexteNotes());
    });
  });
  PopupNotes = new QMenu(MemoNotes);
  MemoNotes->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(MemoNotes, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& P) { PopupNotes->popup(MemoNotes->mapToGlobal(P)); });
  TabBarDestinataires = new QTabBar(page);
  TabBarDestinataires->setObjectName("TabControlAppelNote");
  auto* l = new QVBoxLayout(page);
  l->addWidget(MemoNotes);
  l->addWidget(TabBarDestinataires);
  return page;
}

// ---- Event binding ------------------------------------------------------------------------------------------

void TFormSaisieImmobilisations::BrancherEvenements() {
  // A second call must do nothing: it would save the card's own handlers as those of the module,
  // and BeforePost would then call itself without end. DebrancherEvenements clears the flag, so
  // the two calls can alternate freely.
  if (FBranche) return;
  TKELTable& t = Immo();
  // The module's handlers are copied so that they can be called from the card's own, and put back
  // exactly when the card lets go of the table.
  FAvantPostModule = t.BeforePost;
  FApresPostModule = t.AfterPost;
  FApresScrollModule = t.AfterScroll;
  FApresInsertModule = t.AfterInsert;
  // The card's check runs before the module's handler: when it throws, the module's never runs and
  // the post is given up with the row still pending.
  t.BeforePost = [this](TMemTable& d) {
    AvantEnregistrement(d);
    if (FAvantPostModule) FAvantPostModule(d);
  };
  // The opposite order from the one before a post: the module finishes its own work first, and the
  // card then updates what depends on the row now stored.
  t.AfterPost = [this](TMemTable& d) {
    if (FApresPostModule) FApresPostModule(d);
    ApresEnregistrement(d);
  };
  // This one replaces the module's handler instead of adding to it. Whatever the module does on a
  // scroll is suspended until the card lets the table go.
  t.AfterScroll = [this](TMemTable&) { ChargerLigne(); };
  // Bound directly to a method that calls the module's saved handler itself, before adding the
  // card's defaults.
  t.AfterInsert = [this](TMemTable& d) { ApresInsertion(d); };
  // The archived allowances take no new row unless the history is unlocked.
  TKELTable& archive = *DataModuleBDDImmo().TableARCHIVAGE_IMMO();
  FAvantInsertArchive = archive.BeforeInsert;
  archive.BeforeInsert = [this](TMemTable& d) {
    // EAbort stops the insertion before any row exists, so moving below the last line of the grid
    // creates nothing while the history is locked.
    if (!FHistoriqueDeverrouille) throw EAbort("");
    if (FAvantInsertArchive) FAvantInsertArchive(d);
  };
  FBranche = true;
}

void TFormSaisieImmobilisations::DebrancherEvenements() {
  // Without this test a second call, or a call before any binding, would put back empty or
  // outdated copies over handlers that belong to someone else.
  if (!FBranche) return;
  TKELTable& t = Immo();
  t.BeforePost = FAvantPostModule;
  t.AfterPost = FApresPostModule;
  t.AfterScroll = FApresScrollModule;
  t.AfterInsert = FApresInsertModule;
  DataModuleBDDImmo().TableARCHIVAGE_IMMO()->BeforeInsert = FAvantInsertArchive;
  FBranche = false;
}

// ---- Opening, showing, activation ----------------------------------------------------------------------------

void TFormSaisieImmobilisations::AfficherFeuille(const std::string& NumeroImmo, bool AjoutDirect, int32_t Focus) {
  TKELTable& t = Immo();
  // The table is opened before the handlers are put on, so its opening does not load the card;
  // what the card shows is loaded once, further down, when the asset has been found.
  if (!t.Active()) t.Open();
  BrancherEvenements();
  AjoutParDate = false;
  AjoutDirectImmo = AjoutDirect;
  ModeOuverture = true;
  ChargerUnitesOeuvre();
  // FindKey searches on the current index, so the one on the number is chosen first and
  // IM_STRUCT_NUM only after the search. The refresh and second try find an asset added to the
  // database since the shared table was last read.
  t.SetIndexName("PrimaryKey");
  bool trouve = t.FindKey({Variant(NumeroImmo)});
  if (!trouve && !AjoutDirect) {
    t.Refresh();
    trouve = t.FindKey({Variant(NumeroImmo)});
  }
  t.SetIndexName("IM_STRUCT_NUM");
  ModeOuverture = false;
  // A creation preset by the caller needs no asset to stand on.
  if (!trouve && !AjoutDirect && !ModeAjouter) {
    // The handlers have to come off before the throw: the card will not run, and the caller may go
    // on using the table.
    DebrancherEvenements();
    throw EGestion(Format("Immobilisation \"%s\" non trouvé !", NumeroImmo));
  }
  // Kept for showEvent, which runs inside the modal call below, when the fields can take the
  // focus.
  GestionFocus = Focus;
  ChargerLigne();
  ExecuterModal(*this);
  // Runs only after a normal end of the modal call; the destructor makes the same call for the
  // other ways out, where the flag tells whether anything remains to be done.
  DebrancherEvenements();
}

void TFormSaisieImmobilisations::showEvent(QShowEvent* Event) {
  TFicheNotesCompte::showEvent(Event);
  Executer([this] {
    // A refresh is done from browsing only. A row being inserted, for instance by a caller that
    // presets a creation, must not be lost to it.
    if (Immo().Active() && Immo().State() == dsBrowse) Immo().Refresh();
    RemplirListeTVA();
    // Both the opened revision database and the user's right are needed. The answer is kept in
    // FSubventions, which also decides whether later saves look at the subsidies.
    FSubventions = RevisionOuverte() && AutoriserFonction("RSUB");
    PageControlOptions->setTabVisible(PageControlOptions->indexOf(GrilleSubventions), FSubventions);
    RemplirGrilleSubventions();
    // A number of analytic levels above zero turns the tab on. With zero the tab is hidden and
    // AfficherAnalytique hides the three section fields as well.
    ParamAnalytique = DataModuleBDDCompta().TablePARAMETRE()->FieldByName("PAR_NIV_ANA").AsInteger() > 0;
    PageControlOptions->setTabVisible(PageControlOptions->indexOf(OngletAnalytique), ParamAnalytique);
    if (ParamAnalytique)
      for (int i = 0; i < 3; ++i) LabelsNiveaux[i]->setText(QString::fromStdString(LibelleNiveauAna(i + 1)));
    InitialiserAnalytique();
    StructImmoAjout = TEnregStructure();
    // showEvent can come several times in the life of a card, so the menu item is created once and
    // only its caption, which names the asset's account, is renewed.
    if (!ActionNotesCompte) {
      QMenu* menu = MenuEnvoyerVers();
      if (menu)
        menu->addSeparator();
      else
        menu = PopupNotes->addMenu(QString::fromUtf8("E&nvoyer vers"));
      ActionNotesCompte = menu->addAction("Notes du compte");
      connect(ActionNotesCompte, &QAction::triggered, this, [this] { Executer([this] { EnvoyerVersNotesCompte(); }); });
    }
    if (Immo().Active() && !Immo().IsEmpty())
      ActionNotesCompte->setText(QString::fromStdString(
          Format("Notes du compte \"%s\"", Trim(Immo().FieldByName("IM_NPCI").AsString()))));
    ActionTransfert->setVisible(TransfertImmoEnCours() != nullptr && AutoriserFonction("IGEC"));
    ActionTransfert->setEnabled(TransfertImmoEnCoursPossible());
    // The card always opens with its history locked, on its first page. The focus asked for by the
    // caller comes last, because the lines before it move both.
    DeverrouillerHistorique(false);
    PageControlImmo->setCurrentIndex(piSignaletique);
    PageControlOptions->setCurrentIndex(0);
    DBEditIM_LIB->setFocus();
    AfficherDernierNumero();
    if (GestionFocus != 99) PositionnerFocus(GestionFocus);
  });
  // The number is asked once the card stands on the screen.
  QPointer<TFormSaisieImmobilisations> fiche(this);
  // The zero delay lets the show event finish first. The QPointer becomes null if the card is
  // destroyed in the meantime, and the function then does nothing.
  QTimer::singleShot(0, this, [fiche] {
    if (!fiche) return;
    Executer([&fiche] {
      // A direct creation with no number given has no asset to show, so the card closes as
      // cancelled. The creation by date is left out because it has already asked for its number.
      if (fiche->AjoutDirectImmo && !fiche->AjoutParDate && !fiche->DemanderNumero("")) {
        fiche->AjoutDirectImmo = false;
        fiche->FermerAvecResultat(mrCancel);
        return;
      }
      fiche->Activation();
    });
  });
}

// Ends the opening once the card is on the screen. The preset VAT code is used first and cleared
// last, so that it also serves the loads made by the creation in between.
void TFormSaisieImmobilisations::Activation() {
  SelectionnerCodeTVA();
  if (ModeAjouter) {
    if (Immo().Active() && !Immo().IsEmpty()) Immo().Last();
    BrancherEvenements();
    // The presets are applied only if a number was accepted and the row is really in insertion;
    // otherwise they would overwrite the asset the card stands on.
    if (DemanderNumero(NumeroterImmobilisation(DateImmo)) && Immo().State() == dsInsert) AppliquerPrereglages();
    ModeAjouter = false;
  }
  CodeTVA.clear();
}

// Every creation asks for its number here. Outside a loop the dialog offers the loop box afresh;
// inside one the box is disabled but keeps its check, so each number accepted carries the loop on.
// Giving up ends the loop and returns false with no row added.
bool TFormSaisieImmobilisations::DemanderNumero(const std::string& Propose) {
  if (!FAjoutImmo->AfficherFeuille(Propose, !ModeBoucleAjout)) {
    ModeBoucleAjout = false;
    return false;
  }
  ModeBoucleAjout = FAjoutImmo->FModeBoucle;
  RafraichirControles();
  return true;
}

// The order counts: the module's own handler runs first, then the card's defaults, which may rest
// on it or replace it. StructImmoAjout must be ready before the insertion, since it tells here
// whether the new row is a component.
void TFormSaisieImmobilisations::ApresInsertion(TMemTable& Table) {
  if (FApresInsertModule) FApresInsertModule(Table);
  DefautsNouvelleImmo(Table, StructImmoAjout);
  AfficherDernierNumero();
}

// Copies what the caller left in the card's members into the new row. The group is passed as one
// structure and nothing else happens when it is refused; when it is taken the card is loaded
// again, as the values were written behind the controls.
void TFormSaisieImmobilisations::AppliquerPrereglages() {
  TPrereglagesImmo p;
  p.DateImmo = DateImmo;
  p.BaseImmo = BaseImmo;
  p.CompteImmo = CompteImmo;
  p.LibelleImmo = LibelleImmo;
  p.LibelleFourImmo = LibelleFourImmo;
  p.MontantTVAImmo = MontantTVAImmo;
  p.DaaID = DaaID;
  if (!AppliquerPrereglagesImmo(Immo(), p)) return;
  // The row was given the base with its sign; only afterwards does the member turn positive,
  // -500.00 becoming 500.00.
  if (BaseImmo < Currency()) BaseImmo = -BaseImmo;
  ModeAjouter = false;
  ChargerLigne();
  AfficherDernierNumero();
  // The list belongs to the caller and may be absent. The asset's number is added to it for the
  // document to be linked later, and only on a Yes.
  if (ListeImmoALierDoc && Question("Souhaitez-vous lier le document à cette fiche d'immobilisation ?"))
    ListeImmoALierDoc->push_back(Immo().FieldByName("IM_NUM").AsString());
}

// ---- Adding, deleting, cancelling, closing -------------------------------------------------------------------

void TFormSaisieImmobilisations::AjouterParCode() {
  // The pending row is saved first, as the insertion moves the shared table. The structure is then
  // emptied, so that an asset added after a component is not attached to the same parent.
  Poster();
  StructImmoAjout = TEnregStructure();
  DemanderNumero("");
}

void TFormSaisieImmobilisations::AjouterParDate() {
  TDateTime date = 0;
  std::string texte = DateToStr(std::floor(Now()));
  // Asks again until the date is valid. Each turn builds a new dialog but gives it back the text
  // typed, so the user corrects it and does not retype it. A cancel, or a No to the new try,
  // leaves before anything has been saved or inserted.
  for (;;) {
    TFormAjoutImmoParDate saisie(this);
    saisie.SetTexte(texte);
    if (ExecuterModal(saisie) != mrOk) return;
    texte = saisie.Texte();
    if (DateSaisie(texte, date)) break;
    if (KelMessageDlg::Afficher("Date incorrecte, nouvel essai ?", mtError, mbYesNo) != mrYes) return;
  }
  Poster();
  AfficherDernierNumero();
  StructImmoAjout = TEnregStructure();
  // The date is kept beside the row because CalculerTVA falls back on it when the row has none,
  // the flag telling that it may be used.
  FDateParDate = date;
  AjoutParDate = true;
  // The proposed number is worked out from the entry date. The values below are written after the
  // insertion's defaults and so replace them: three dates alike, the amounts at zero, and a label
  // built from the date.
  if (DemanderNumero(NumeroterImmobilisation(date)) && Immo().State() == dsInsert) {
    TKELTable& t = Immo();
    t.FieldByName("IM_NEG").SetAsBoolean(false);
    for (const char* c : {"IM_DATE", "IM_ECO_DATE", "IM_FIS_DATE"}) t.FieldByName(c).SetAsDateTime(date);
    for (const char* c : {"IM_VAL", "IM_VAL_OR", "IM_TVA", "IM_ECO_BASE", "IM_FIS_BASE"})
      t.FieldByName(c).SetAsCurrency(Currency());
    t.FieldByName("IM_DAA_ID").SetAsInteger(-1);
    t.FieldByName("IM_NPCI").SetAsString("");
    t.FieldByName("IM_FOUR").SetAsString("");
    t.FieldByName("IM_LIB").SetAsString(Format("Date d'entrée au %s", Trim(texte)));
    // The fields were written directly, so the unbound edits, the durations and the labels have to
    // be filled again from the row.
    ChargerLigne();
  }
  ModeAjouter = false;
}

void TFormSaisieImmobilisations::AjouterComposant() {
  Poster();
  if (Immo().IsEmpty()) return;
  // Read from the current asset before the insertion, which moves away from it; ApresInsertion
  // then gives it to the new row. If nothing is added it is emptied, otherwise the next ordinary
  // creation would become a component.
  StructImmoAjout = StructureDeLaLigne(Immo());
  const bool ajoute = Ajouter(&Immo(), DBEditIM_NUM, "", false, "", true);
  if (!ajoute) StructImmoAjout = TEnregStructure();
  ChargerLigne();
}

// Deletes the asset and then what hangs on it. The number is read first, because the row is gone
// when the linked records are removed, and the question names them so that the user knows what
// goes. A row still in insertion has no linked records, so those lookups are skipped.
void TFormSaisieImmobilisations::SupprimerImmo() {
  TKELTable& t = Immo();
  if (!t.Active()) return;
  const std::string num = t.FieldByName("IM_NUM").AsString();
  const bool insertion = t.State() == dsInsert;
  std::string question = "Etes vous sûr de vouloir supprimer l'immobilisation ?";
  bool subventions = false;
  if (!insertion && RevisionOuverte()) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT SUB_CODE FROM SUB_EQUIP WHERE IM_NUM = :NUM", false);
    q->ParamByName("NUM").SetAsString(num);
    q->Open();
    subventions = !q->IsEmpty();
  }
  if (subventions) question += "\r\nLes subventions liées à cette immobilisation seront supprimées.";
  const bool parts = !insertion && RevisionOuverte() && AutoriserFonction("RDPI") && ImmoAvecPartsSocialesDPI(num);
  if (parts) question += "\r\nLes DPI parts sociales liées à cette immobilisation seront supprimées.";
  // Nothing linked has been touched up to this point; a No leaves both the asset and its subsidies
  // in place.
  if (!Supprimer(t, question)) return;
  if (!insertion && RevisionOuverte()) SupprimerSubventionsImmo(num);
  if (parts && !SupprimerPartsSocialesDPI(num))
    KelMessageDlg::Afficher("Les DPI parts sociales liées à cette immobilisation n'ont pas pu être supprimées.", mtWarning,
                            mbOKSeul);
  AfficherDernierNumero();
  // Without any asset left the card has nothing to show and closes. The insertion test is there
  // because an emptied table may be holding a new blank row, which is dropped before leaving.
  if (t.IsEmpty()) {
    if (t.State() == dsInsert) t.Cancel();
    FermerAvecResultat(mrOk);
    return;
  }
  ChargerLigne();
}

void TFormSaisieImmobilisations::AnnulerImmo() {
  // Giving up a creation goes through the deletion, with its question, and the card then moves to
  // another asset or closes. Giving up a correction is immediate: Cancel brings the stored values
  // back, and the unbound controls are filled again from them.
  if (Immo().State() == dsInsert)
    SupprimerImmo();
  else if (Immo().State() == dsEdit) {
    Immo().Cancel();
    ChargerLigne();
  }
  SelectionnerCodeTVA();
}

bool TFormSaisieImmobilisations::QuitterCard() {
  TKELTable& t = Immo();
  if (t.Active() && EnSaisie()) {
    try {
      // Only EAbort is caught: it means a check refused the row and has already spoken, so the
      // card stays open without a second message. Any other exception goes on to the caller.
      Poster();
    } catch (const EAbort&) {
      return false;
    }
  }
  DataModuleBDDImmo().ToutValider();
  // In a loop, closing saves the asset and asks for the next number. The method answers false in
  // every case: with a number, the card goes on with the new row; with a cancel, DemanderNumero
  // has ended the loop and the card stays on the last asset until it is closed once more.
  if (ModeBoucleAjout) {
    if (DemanderNumero(NumeroterImmobilisation(DateImmo)) && t.State() == dsInsert) {
      PageControlImmo->setCurrentIndex(piSignaletique);
      // A caller that opened the card from outside gets its presets on each asset of the loop, not
      // on the first alone.
      if (AppelExterne) AppliquerPrereglages();
    }
    ModeAjouter = false;
    GestionFocus = 99;
    return false;
  }
  AppelExterne = false;
  ModeAjouter = false;
  GestionFocus = 99;
  return true;
}

// ---- Before a post ----------------------------------------------------------------------------------------------

void TFormSaisieImmobilisations::AvantEnregistrement(TMemTable& Table) {
  // What is typed in an edit not left yet belongs to the row being posted.
  for (TDBEdit* e : findChildren<TDBEdit*>())
    if (e->isModified() && !e->isReadOnly()) {
      // Clearing the mark after the write keeps the same text from being written again at the next
      // post, possibly into another row.
      e->Lien.Ecrire(e->text().toStdString());
      e->setModified(false);
    }
  // The check is given the texts as typed besides the row, since a text that does not convert
  // never reaches its column and would otherwise go unseen.
  const TTextesSaisieImmo textes{Texte(DBEditIM_REG), Texte(DBEditIM_SEC), Texte(DBEditIM_QTE), Texte(DBEditIM_DATE),
                                 Texte(EditsComptes[0])};
  TEchecSaisieImmo echec;
  const TCreationSectionsImmo creation = CreationSectionsAnaQt(this);
  if (!ControlerSaisieImmo(Table, textes, true, true, echec, &creation)) {
    // The dialog's result is cleared first, so that a save started by a closing button does not
    // end the card. The focus then goes to the faulty field, and EAbort gives up the post in
    // silence, its message having been shown by the check.
    setResult(mrNone);
    Focaliser(echec);
    throw EAbort("");
  }
  // Notes and durations are not bound controls, so they are taken from the screen here and put in
  // the row at the last moment. This is why a method that changes the notes must change the memo
  // too.
  PreparerEnregistrementImmo(Table, TexteNotes(),
                             DureeSaisieImmo(Texte(Eco.Annee), Texte(Eco.Mois)),
                             DureeSaisieImmo(Texte(Fis.Annee), Texte(Fis.Mois)));
}

// ---- After a post ----------------------------------------------------------------------------------------------

void TFormSaisieImmobilisations::ApresEnregistrement(TMemTable& Table) {
  // The plans come first, from the values just stored; the subsidies are dealt with afterwards.
  RegenererPlansUO(Table);
  for (TPagePlan* p : {&Eco, &Fis}) {
    // A unit typed for the first time joins both lists, so it can be chosen on the other page at
    // once. findText avoids adding it twice.
    const QString u = QString::fromStdString(Trim(Table.FieldByName(p->Fiscal ? "IM_UO_FIS" : "IM_UO_ECO").AsString()));
    if (!u.isEmpty()) {
      for (TPagePlan* q : {&Eco, &Fis})
        if (q->UO->findText(u) < 0) q->UO->addItem(u);
    }
  }
  // The investment-deduction shares follow the asset's quantity, value and date.
  if (RevisionOuverte() && AutoriserFonction("RDPI")) MAJPartsSocialesSiModifiee(Table, FValeursDPI);
  // The values become the new reference whether or not the shares were brought up to date, so that
  // the next save is compared with this one.
  FValeursDPI = ValeursDPIImmo(Table);
  if (FSubventions) {
    const TValeursSubventionsImmo v = ValeursSubventionsImmo(Table);
    // The reference is replaced before the question is asked. A user who answers No is therefore
    // not asked again at the next save unless one of these values changes once more.
    if (ValeursSubventionsModifiees(FValeursSubventions, v, ParamAnalytique)) {
      FValeursSubventions = v;
      if (ImmoAvecSubventions(Table.FieldByName("IM_NUM").AsString()) &&
          Question("L'immobilisation est liée à une ou plusieurs subventions, voulez-vous mettre à jour les "
                   "subventions ?",
                   mtWarning))
        MAJSubventionsImmo(Table, ParamAnalytique);
      RemplirGrilleSubventions();
    }
  }
  AfficherDernierNumero();
}

// Rebuilds the stored units-of-production plan of each page when it no longer matches the asset.
// Only mode "M" has such a plan; the other modes are skipped.
void TFormSaisieImmobilisations::RegenererPlansUO(TMemTable& Table) {
  const std::string num = Table.FieldByName("IM_NUM").AsString();
  for (TPagePlan* p : {&Eco, &Fis}) {
    bool& modifie = p->Fiscal ? UOFisModifie : UOEcoModifie;
    const std::string s = p->Fiscal ? "FIS" : "ECO";
    if (Trim(Table.FieldByName("IM_" + s + "_MODE").AsString()) != "M") continue;
    const Currency total = Table.FieldByName("IM_TOTAL_UO_" + s).AsCurrency();
    // A plan is left alone when it exists and nothing that drives it was typed. With no line yet
    // it is built even if the flag is down, which covers a mode just switched to units of
    // production.
    const int32_t lignes = NombreLignesPlanManuel(num, p->Fiscal);
    // Without a total of units no plan can be told; the manual plan entry asks for it.
    if ((!modifie && lignes > 0) || total == Currency()) continue;
    // For "ANNUITES" the total is the number of years. A total of 5 with 5 lines keeps the shape
    // of the plan and takes the short calculation; 6 with 5 lines changes its length, and it is
    // built again from base, total and depreciation. Any other unit takes the short one.
    if (Trim(Table.FieldByName("IM_UO_" + s).AsString()) != "ANNUITES" ||
        (lignes > 0 && total.PartieEntiere() == lignes))
      CalculerPlanUO(num, p->Fiscal, 0, Currency(), false);
    else
      CalculerPlanUO(num, p->Fiscal, 0, true, Table.FieldByName("IM_" + s + "_BASE").AsCurrency(), Currency::DepuisEntier(1),
                     total, Table.FieldByName("IM_" + s + "_AMPRA").AsCurrency(),
                     Table.FieldByName("IM_AMPRA_DEPREC_" + s).AsCurrency(), true, false);
    // Lowered only after a calculation. A plan skipped for want of a total keeps its flag up, and
    // is built by the first save that has one.
    modifie = false;
  }
}

// Takes the reference against which ApresEnregistrement judges what changed. It must be called on
// a row as stored: taken from a row being edited, it would hide the very changes to detect.
void TFormSaisieImmobilisations::MemoriserValeurs() {
  TKELTable& t = Immo();
  FValeursDPI = ValeursDPIImmo(t);
  FValeursSubventions = ValeursSubventionsImmo(t);
}

// Turns a field code given by the caller into a page and a control. Codes outside the list, such
// as 4, 6, 10 or 18, change nothing, neither the page nor the focus.
void TFormSaisieImmobilisations::PositionnerFocus(int32_t Code) {
  struct TCible {
    TPageImmo Page;
    QWidget* Champ;
  };
  TCible c{piSignaletique, nullptr};
  switch (Code) {
    case 0: c = {piSignaletique, DBEditIM_NUM}; break;
    case 1: c = {piSignaletique, DBEditIM_DATE}; break;
    case 2: c = {piSignaletique, DBEditIM_LIB}; break;
    case 3: c = {piSignaletique, DBEditIM_FOUR}; break;
    case 5: c = {piSignaletique, EditsComptes[0]}; break;
    case 7: c = {piValeurs, DBEditIM_VAL}; break;
    case 8: c = {piValeurs, ComboBoxTVA}; break;
    case 9: c = {piValeurs, DBEditIM_TVA}; break;
    case 11:
    case 12: c = {piEconomique, Eco.Mode}; break;
    case 13: c = {piEconomique, Eco.Annee}; break;
    case 14: c = {piEconomique, Eco.Mois}; break;
    case 15: c = {piEconomique, Eco.Taux}; break;
    case 16: c = {piEconomique, Eco.Base}; break;
    case 17: c = {piEconomique, Eco.Ampra}; break;
    case 19: c = {piFiscal, Fis.Mode}; break;
    case 20: c = {piFiscal, Fis.DateDebut}; break;
    case 21: c = {piFiscal, Fis.Annee}; break;
    case 22: c = {piFiscal, Fis.Mois}; break;
    case 23: c = {piFiscal, Fis.Taux}; break;
    case 24: c = {piFiscal, Fis.Base}; break;
    case 25: c = {piFiscal, Fis.Ampra}; break;
    default: return;
  }
  // The page is changed before the visibility is tested, because a control on a hidden tab is not
  // visible and would be refused the focus.
  PageControlImmo->setCurrentIndex(c.Page);
  // A mode is focused on its chosen item.
  if (auto* groupe = qobject_cast<TDBRadioGroup*>(c.Champ)) {
    // The group itself is only a frame. The checked button is taken, or the last one when none is
    // checked, so the arrow keys work from there.
    const QList<QRadioButton*> items = groupe->findChildren<QRadioButton*>();
    for (QRadioButton* r : items)
      if (r->isChecked() || r == items.back()) {
        c.Champ = r;
        break;
      }
  }
  // A field hidden or disabled by the row's plan takes no focus.
  if (c.Champ->isVisible() && c.Champ->isEnabled()) c.Champ->setFocus();
}

// Brings the user to the field a check refused. The page comes first, then its panel is laid out
// for the plan's mode, since the field may have been hidden, and only then can it take the focus.
// A column not listed here changes the page alone.
void TFormSaisieImmobilisations::Focaliser(const TEchecSaisieImmo& Echec) {
  PageControlImmo->setCurrentIndex(Echec.Page);
  QWidget* cible = nullptr;
  const std::string& c = Echec.Champ;
  if (c == "IM_REG") cible = DBEditIM_REG;
  else if (c == "IM_SEC") cible = DBEditIM_SEC;
  else if (c == "IM_QTE") cible = DBEditIM_QTE;
  else if (c == "IM_DATE") cible = DBEditIM_DATE;
  else if (c == "IM_NPCI") cible = EditsComptes[0];
  else if (c == "IM_VAL") cible = DBEditIM_VAL;
  else if (c == "DUREE_ECO") cible = Eco.Annee;
  else if (c == "DUREE_FIS") cible = Fis.Annee;
  else if (c == "IM_ANNUEL_UO_ECO") cible = Eco.Annuel;
  else if (c == "IM_ANNUEL_UO_FIS") cible = Fis.Annuel;
  if (Echec.Page == piEconomique) AfficherPanneauPlan(Eco);
  if (Echec.Page == piFiscal) AfficherPanneauPlan(Fis);
  if (cible) {
    cible->setFocus();
    // Only an edit can have its text selected; selecting it lets the correction replace the wrong
    // value at once.
    if (auto* e = qobject_cast<QLineEdit*>(cible)) e->selectAll();
  }
}

std::string TFormSaisieImmobilisations::TexteNotes() const {
  // The memo gives bare line feeds and the column keeps CR LF: "a", LF, "b" is stored as "a", CR
  // LF, "b". The result is compared and written as the whole note.
  return StringReplace(MemoNotes->toPlainText().toStdString(), "\n", "\r\n", rfReplaceAll);
}

// ---- What the row shows -------------------------------------------------------------------------------------

void TFormSaisieImmobilisations::RafraichirControles() {
  // Runs the redraws in the order the controls were bound. It covers only those that went through
  // Lier; accounts, durations, notes and labels have to be filled apart.
  for (const auto& a : FAffichages) a();
}

// ---- Analytic tab -----------------------------------------------------------------------------------------------

QWidget* TFormSaisieImmobilisations::ConstruireAnalytique(QWidget* Parent) {
  auto* onglet = new QWidget(Parent);
  auto* groupe = new QGroupBox(QString::fromUtf8("Paramétrage analytique"), onglet);
  RadioAnaAucun = new QRadioButton("Aucun", groupe);
  RadioAnaCle = new QRadioButton(QString::fromUtf8("Clé de répartition"), groupe);
  RadioAnaSections = new QRadioButton("Sections", groupe);
  auto* lg = new QHBoxLayout(groupe);
  // The rank given to each button, 0 for none, 1 for a key and 2 for sections, is the argument
  // ChoisirTypeAnalytique expects, so the three must stay in this order.
  int type = 0;
  for (QRadioButton* r : {RadioAnaAucun, RadioAnaCle, RadioAnaSections}) {
    lg->addWidget(r);
    connect(r, &QRadioButton::clicked, this, [this, type] { Executer([this, type] { ChoisirTypeAnalytique(type); }); });
    ++type;
  }
  PanelCle = new QWidget(onglet);
  DBEditCR_CODE = Lier(new TDBEdit(PanelCle), "CR_CODE");
  DBEditCR_CODE->setReadOnly(true);
  BitBtnChoixCle = Bouton(PanelCle, "BitBtnChoixCle", "...");
  LabelCle = Libelle(PanelCle, "LabelCle");
  connect(BitBtnChoixCle, &QPushButton::clicked, this, [this] {
    Executer([this] {
      std::string code = Trim(Immo().FieldByName("CR_CODE").AsString());
      bool automatique = false;
      // A cancelled choice leaves before the row is put in edit state, so looking through the keys
      // costs nothing.
      if (!ChoisirCleRepartition(true, QString::fromUtf8("Clé de répartition").toStdString(), code, automatique)) return;
      if (Immo().State() != dsEdit && Immo().State() != dsInsert) Immo().Edit();
      Immo().FieldByName("CR_CODE").SetAsString(code);
      // The key is validated at once, while the sections chosen below stay in the pending row
      // until the next save.
      KELBdd::ValiderEnreg(Immo());
      RafraichirControles();
      AfficherAnalytique();
    });
  });
  auto* lc = new QHBoxLayout(PanelCle);
  lc->addWidget(DBEditCR_CODE);
  lc->addWidget(BitBtnChoixCle);
  lc->addWidget(LabelCle, 1);
  PanelSections = new QWidget(onglet);
  auto* ls = new QFormLayout(PanelSections);
  for (int i = 0; i < 3; ++i) {
    const std::string champ = "SEC_N" + std::to_string(i + 1);
    DBEditSections[i] = Lier(new TDBEdit(PanelSections), champ.c_str());
    DBEditSections[i]->setObjectName(QString::fromStdString("DBEdit" + champ));
    DBEditSections[i]->CharCase = ecUpperCase;
    DBEditSections[i]->setMaxLength(20);
    LabelsNiveaux[i] = new QLabel(QString::fromStdString("Niveau " + std::to_string(i + 1)), PanelSections);
    ls->addRow(LabelsNiveaux[i], DBEditSections[i]);
  }
  BitBtnRechSection = Bouton(PanelSections, "BitBtnRechSection", "...");
  BitBtnEffacerSection = Bouton(PanelSections, "BitBtnEffacerSection", "Effacer la sélection");
  connect(BitBtnRechSection, &QPushButton::clicked, this, [this] {
    Executer([this] {
      // The two search windows are different types with the same members, hence a lambda with an
      // auto parameter taking either by value. The three codes go in as the starting point and
      // come back together, so the levels of one choice are never mixed with those of another.
      auto choisir = [this](auto Recherche) {
        Recherche.N1 = Immo().FieldByName("SEC_N1").AsString();
        Recherche.N2 = Immo().FieldByName("SEC_N2").AsString();
        Recherche.N3 = Immo().FieldByName("SEC_N3").AsString();
        Recherche.DatabaseName = "DB_D_COMPTA";
        if (!Recherche.Executer()) return;
        if (Immo().State() != dsEdit && Immo().State() != dsInsert) Immo().Edit();
        Immo().FieldByName("SEC_N1").SetAsString(Recherche.N1);
        Immo().FieldByName("SEC_N2").SetAsString(Recherche.N2);
        Immo().FieldByName("SEC_N3").SetAsString(Recherche.N3);
        RafraichirControles();
      };
      if (AnalytiqueHierarchique())
        choisir(TRechSectionAna());
      else
        choisir(TRechSectionAnaNonHierarchique());
    });
  });
  // Erasing the sections is choosing the type "none": the same method empties the codes and puts
  // the button and the panels back in agreement.
  connect(BitBtnEffacerSection, &QPushButton::clicked, this, [this] { Executer([this] { ChoisirTypeAnalytique(0); }); });
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(BitBtnRechSection);
  boutons->addWidget(BitBtnEffacerSection);
  ls->addRow(boutons);
  auto* lo = new QVBoxLayout(onglet);
  lo->addWidget(groupe);
  lo->addWidget(PanelCle);
  lo->addWidget(PanelSections);
  lo->addStretch();
  return onglet;
}

// Deduces the type from what the row holds, as no column stores it: a key wins over sections, and
// with neither the choice is "none". setChecked emits no clicked, so showing a row does not run
// the method that empties the other type's columns.
void TFormSaisieImmobilisations::InitialiserAnalytique() {
  if (!RadioAnaAucun || !Immo().Active()) return;
  const bool vide = Immo().IsEmpty() && Immo().State() != dsInsert;
  QRadioButton* r = RadioAnaAucun;
  if (!vide && !Trim(Immo().FieldByName("CR_CODE").AsString()).empty())
    r = RadioAnaCle;
  else if (!vide && !Trim(Immo().FieldByName("SEC_N1").AsString()).empty())
    r = RadioAnaSections;
  r->setChecked(true);
  AfficherAnalytique();
}

// Keeps the two ways of allocating exclusive in the row: sections are emptied unless type 2 is
// chosen, the key unless type 1 is. Type 0 empties both. The row is put in edit state first, and
// the change is saved or cancelled with the rest.
void TFormSaisieImmobilisations::ChoisirTypeAnalytique(int Type) {
  TKELTable& t = Immo();
  if (!t.Active() || (t.IsEmpty() && t.State() != dsInsert)) return;
  if (t.State() != dsEdit && t.State() != dsInsert) t.Edit();
  if (Type != 2)
    for (const char* c : {"SEC_N1", "SEC_N2", "SEC_N3"}) t.FieldByName(c).SetAsString("");
  if (Type != 1) t.FieldByName("CR_CODE").SetAsString("");
  (Type == 1 ? RadioAnaCle : Type == 2 ? RadioAnaSections : RadioAnaAucun)->setChecked(true);
  RafraichirControles();
  AfficherAnalytique();
}

void TFormSaisieImmobilisations::AfficherAnalytique() {
  PanelCle->setVisible(RadioAnaCle->isChecked());
  PanelSections->setVisible(RadioAnaSections->isChecked());
  // With two levels, fields 1 and 2 show and the third is hidden. Zero, used when analytics are
  // off, hides them all.
  const int32_t niveaux = ParamAnalytique ? NombreNiveauxAna() : 0;
  for (int i = 0; i < 3; ++i) {
    DBEditSections[i]->setVisible(i < niveaux);
    LabelsNiveaux[i]->setVisible(i < niveaux);
  }
  // An insertion into an empty table may still count as empty, hence the state test beside
  // IsEmpty; the same pair is used all over the card to tell whether there is a row to read.
  const bool ligne = Immo().Active() && !(Immo().IsEmpty() && Immo().State() != dsInsert);
  LabelCle->setText(QString::fromStdString(LibelleCleRepartitionAuto(ligne ? Trim(Immo().FieldByName("CR_CODE").AsString()) : "")));
}

// Brings the whole card in line with the current row, bound controls first, then all that is
// derived from them. It runs on each scroll and after each command that rewrites the row, so
// nothing here may assume that the asset is the same as before.
void TFormSaisieImmobilisations::ChargerLigne() {
  TKELTable& t = Immo();
  if (!t.Active()) return;
  ChargeControlesNonBDD = true;
  // The guard lowers the flag on every way out, including an exception in the middle of the load.
  // A flag left up would have the accounts and notes typed later silently ignored.
  struct TFin {
    bool& Drapeau;
    ~TFin() { Drapeau = false; }
  } fin{ChargeControlesNonBDD};
  RafraichirControles();
  const bool vide = t.IsEmpty() && t.State() != dsInsert;
  const char* colonnes[] = {"IM_NPCI", "IM_NPCA", "IM_NPCD", "IM_NPCC", "IM_NPCDEP"};
  for (size_t i = 0; i < 5; ++i)
    EditsComptes[i]->setText(vide ? QString() : QString::fromStdString(t.FieldByName(colonnes[i]).AsString()));
  for (TPagePlan* p : {&Eco, &Fis}) {
    int32_t a = 0, m = 0;
    // The single stored duration is split into years and months, and each is shown on two digits,
    // 5 as "05". An empty table leaves both at zero and so shows "00".
    if (!vide) KELFormater::ConvertirDureeEnAnneeMois(t.FieldByName(p->Fiscal ? "IM_FIS_DUR" : "IM_ECO_DUR").AsFloat(), a, m);
    p->Annee->setText(QString::fromStdString(Format("%2.2d", a)));
    p->Mois->setText(QString::fromStdString(Format("%2.2d", m)));
  }
  MemoNotes->setPlainText(vide ? QString() : QString::fromStdString(KELMemo::Formater(t.FieldByName("IM_NOTES").AsString())));
  // What follows reads columns of the row, so an empty table stops here with blank accounts,
  // durations and notes.
  if (vide) return;
  // An asset already marked keeps its group visible even where its date or mode would hide it; any
  // other loses a display forced for the previous one.
  ForcerSurAmort = t.FieldByName("IM_SURAMORT_40PCT").AsBoolean();
  AfficherQuantites();
  AfficherValeurs();
  AfficherCodes();
  AfficherStructure();
  AfficherPanneauPlan(Eco);
  AfficherPanneauPlan(Fis);
  AfficherMarquesPlanManuel(Eco);
  AfficherMarquesPlanManuel(Fis);
  AfficherMontantMinimal();
  // The minimum allowance is a command and not a stored state, so it does not pass from one asset
  // to the next: the box is cleared and the amount opened again.
  LabelMontantDotation->setEnabled(true);
  DBEditIM_MTDOT_FIS->setEnabled(true);
  CheckBoxDotationMinimale->setChecked(false);
  AfficherVehicule();
  InitialiserAnalytique();
  AfficherSurAmortissement();
  XPBitBtnConversion->setVisible(Trim(t.FieldByName("IM_MONNAIE").AsString()) == "F");
  // The change marks and the reference values are reset only on a row as stored. Doing it during
  // an edition would make the next save believe that nothing changed, and neither plans nor
  // subsidies would follow.
  if (t.State() == dsBrowse) {
    UOEcoModifie = UOFisModifie = false;
    MemoriserValeurs();
  }
  RemplirGrilleSubventions();
  // Stays last because it may edit and post the row to record a VAT code it has worked out, which
  // sets off the whole chain of a save.
  SelectionnerCodeTVA();
}

void TFormSaisieImmobilisations::AfficherDernierNumero() {
  std::string numero;
  // The variable starts empty and is shown whatever the lookup finds, so a firm without assets
  // sees a blank and not an old number.
  ValeurExtremeImmo("IM_NUM", "MAX", numero);
  StaticTextDerNum->setText(QString::fromStdString(numero));
}

// Shows what remains of the quantity. The typed text is used rather than the column, so the figure
// follows while the row is still being edited.
void TFormSaisieImmobilisations::AfficherQuantites() {
  TKELTable& t = Immo();
  if (!t.Active() || (t.IsEmpty() && t.State() != dsInsert)) return;
  const std::string num = t.FieldByName("IM_NUM").AsString();
  const Currency sortie = num.empty() ? Currency() : QuantiteCedee(num, DebutExercice(), FinExercice());
  Currency qte;
  // Blanks used as thousands separators are removed first: "1 250" is read as 1250. A text that
  // still does not convert gives way to the stored quantity. With 10 held and 3 disposed of, 7 is
  // shown as remaining.
  if (!TryStrToCurr(StringReplace(Texte(DBEditIM_QTE), " ", "", rfReplaceAll), qte)) qte = t.FieldByName("IM_QTE").AsCurrency();
  LabelDejaSortie->setText(QString::fromStdString(KELFormater::Nombre(sortie, ktcMonnetaire)));
  LabelRestante->setText(QString::fromStdString(KELFormater::Nombre(qte - sortie, ktcMonnetaire)));
}

// Recomputes the figures the row does not store for the screen: present value, value in the firm's
// currency, and net book value of each plan. It has to be called after any change to the amounts
// it reads, for none of these labels is bound.
void TFormSaisieImmobilisations::AfficherValeurs() {
  TKELTable& t = Immo();
  const Currency actuelle = ValeurActuelleImmo(t.FieldByName("IM_VENALE").AsCurrency(), t.FieldByName("IM_USAGE").AsCurrency());
  LabelActuelle->setText(QString::fromStdString(KELFormater::Nombre(actuelle, ktcMonnetaire)));
  const Currency val = t.FieldByName("IM_VAL").AsCurrency();
  const std::string monnaie = Trim(t.FieldByName("IM_MONNAIE").AsString());
  Currency pivot = val;
  // The value is converted only if the row's currency is known, "E" or "F", and is not already the
  // firm's. With an empty or unknown mark it is shown as it is.
  if (!monnaie.empty() && monnaie[0] != MonnaieDossier() && (monnaie == "E" || monnaie == "F"))
    pivot = ConvertirFrancEuro(MonnaieDossier(), val, 0);
  LabelPivot->setText(QString::fromStdString(KELFormater::Nombre(pivot, ktcMonnetaire)));
  for (TPagePlan* p : {&Eco, &Fis}) {
    const std::string s = p->Fiscal ? "FIS" : "ECO";
    // Base less both kinds of depreciation: 1000 with 50 of impairment and 200 practised gives
    // 750, in blue. 100 with 120 practised gives -20, in red; a zero stays blue.
    const Currency vnc = t.FieldByName("IM_" + s + "_BASE").AsCurrency() -
                         (t.FieldByName("IM_AMPRA_DEPREC_" + s).AsCurrency() + t.FieldByName("IM_" + s + "_AMPRA").AsCurrency());
    p->LabelVNC->setText(QString::fromStdString(KELFormater::Nombre(vnc, ktcMonnetaire)));
    p->LabelVNC->setStyleSheet(vnc < Currency() ? "color: red" : "color: blue");
  }
}

// Sorts the asset into one of three kinds. IM_STRUCT holding another asset's number makes it a
// component; components attached to it make it a structure; otherwise it stands alone, its
// IM_STRUCT being its own number or blank.
void TFormSaisieImmobilisations::AfficherStructure() {
  TKELTable& t = Immo();
  const std::string num = t.FieldByName("IM_NUM").AsString();
  const std::string structure = Trim(t.FieldByName("IM_STRUCT").AsString());
  FNombreComposant = num.empty() ? 0 : NbComposantsStructure(num, false);
  // An asset that still has components can be neither deleted nor attached to another structure,
  // which would leave them without a valid parent.
  BitBtnSupprimer->setEnabled(FNombreComposant == 0);
  BitBtnAssocier->setVisible(FNombreComposant == 0);
  // Called after FNombreComposant is set, since it reads that count and not the table.
  AfficherBoutonEclatement();
  const bool composant = !structure.empty() && structure != num;
  if (composant) {
    // The parent is read by a separate query: looking it up in the shared table would move it off
    // the asset on the screen.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_IMMO", "SELECT IM_LIB FROM IMMOBILISATIONS WHERE IM_NUM = :NUM", false);
    q->ParamByName("NUM").SetAsString(structure);
    q->Open();
    LabelStructure->setText(QString::fromStdString(structure + " " + (q->IsEmpty() ? "" : Trim(q->FieldByName("IM_LIB").AsString()))));
    LabelComposants->setText("Structure associée");
  } else {
    LabelStructure->clear();
    LabelComposants->setText(QString::fromStdString(TexteComposants(FNombreComposant)));
  }
  BitBtnDissocier->setVisible(composant);
  // The parent widget is the content of the vehicle tab: a component has no vehicle of its own, so
  // the whole page is emptied and not just the box.
  DBCheckBoxVehicule->parentWidget()->setVisible(!composant);
  const char* titre = composant ? "Immobilisation - Composant" : FNombreComposant > 0 ? "Immobilisation - Structure " : "Immobilisation";
  if (auto* g = findChild<QGroupBox*>("GroupBoxSignaletique")) g->setTitle(titre);
}

// Chooses between two panels that are never shown together: the vehicle's data typed on the asset,
// or the record linked to it when the revision database is open. With the box unchecked both are
// hidden.
void TFormSaisieImmobilisations::AfficherVehicule() {
  TKELTable& t = Immo();
  const bool vehicule = DBCheckBoxVehicule->isChecked();
  const bool lie = RevisionOuverte();
  PanelVehicule->setVisible(vehicule && !lie);
  PanelVehiculeLie->setVisible(vehicule && lie);
  if (lie && t.Active() && !(t.IsEmpty() && t.State() != dsInsert)) AfficherVehiculeLie(t.FieldByName("TVTS_CODE").AsInteger());
  // A vehicle subject to excess depreciation whose ceiling no row of the caps gives: nothing will be added back.
  bool sansPlafond = false;
  if (vehicule && t.Active() && !(t.IsEmpty() && t.State() != dsInsert)) {
    // The asset's own rate is the starting point. The linked vehicle's replaces it, along with its
    // scale, only when it is other than zero, so an incomplete vehicle record does not wipe out a
    // rate known here.
    int32_t taux = t.FieldByName("IM_CO2").AsInteger();
    bool wltp = false;
    TVehiculeTVTS v;
    if (lie && LireVehiculeTVTS(t.FieldByName("TVTS_CODE").AsInteger(), v) && v.CO2 != 0) taux = v.CO2, wltp = v.WLTP;
    sansPlafond = VehiculeSansPlafond(t, taux, wltp);
  }
  LabelSansPlafond->setVisible(sansPlafond);
  LabelStatutTVS->setText(t.FieldByName("IM_SOUMIS_TVS").AsBoolean() ? QString::fromUtf8("Véhicule soumis à TVS")
                                                                      : QString::fromUtf8("Véhicule non soumis à TVS"));
}

// Shows the linked vehicle and keeps the excess-depreciation mark in step with the link. All
// labels are first set to their "not filled in" texts, so nothing of the previous asset remains
// when the link is missing or its record cannot be read.
void TFormSaisieImmobilisations::AfficherVehiculeLie(int32_t CodeVehicule) {
  TKELTable& t = Immo();
  const bool edition = t.State() == dsEdit || t.State() == dsInsert;
  // The excess-depreciation mark follows the link only while the row is edited.
  const auto exce = [&](const char* Valeur) {
    // Browsing through the assets must not write; the mark is left as stored until the user edits
    // the row.
    if (edition) t.FieldByName("IM_VEH_EXCE").SetAsString(Valeur);
  };
  LabelCO2Lie->setText("0");
  LabelDateLie->clear();
  LabelImmatriculation->setText(QString::fromUtf8("Non renseignée"));
  LabelMarque->setText(QString::fromUtf8("Non renseignée"));
  LabelGenre->setText(QString::fromUtf8("Non renseigné"));
  TVehiculeTVTS v;
  if (CodeVehicule != 0 && LireVehiculeTVTS(CodeVehicule, v)) {
    LabelImmatriculation->setText(QString::fromStdString(v.Immat));
    LabelMarque->setText(QString::fromStdString(v.Marque));
    LabelGenre->setText(QString::fromStdString(v.Genre));
    // The box's enabled state serves as a memory of the previous passage: disabled means there was
    // no link. The "O" is thus proposed once, when a link appears on a vehicle subject to the tax,
    // and a later passage does not undo the user's own choice.
    if (!CheckBoxVehExce->isEnabled() && t.FieldByName("IM_SOUMIS_TVS").AsBoolean()) exce("O");
    CheckBoxVehExce->setEnabled(true);
  } else {
    exce("N");
    CheckBoxVehExce->setEnabled(false);
  }
  LabelStatutTVS->setText(t.FieldByName("IM_SOUMIS_TVS").AsBoolean() ? QString::fromUtf8("Véhicule soumis à TVS")
                                                                      : QString::fromUtf8("Véhicule non soumis à TVS"));
  const TField& date = t.FieldByName("IM_VEH_DATE");
  // A null date and a zero one both leave the label blank; formatted, a zero would show as
  // 30/12/1899.
  if (!date.IsNull() && date.AsDateTime() != 0) LabelDateLie->setText(QString::fromStdString(DateToStr(date.AsDateTime())));
  LabelCO2Lie->setText(QString::number(t.FieldByName("IM_CO2").AsInteger()));
  CheckBoxVehExce->setChecked(Trim(t.FieldByName("IM_VEH_EXCE").AsString()) == "O");
}

void TFormSaisieImmobilisations::AfficherSurAmortissement() {
  TKELTable& t = Immo();
  const TField& d = t.FieldByName("IM_DATE");
  const TDateTime date = d.IsNull() ? 0 : d.AsDateTime();
  // The mode chosen on the page, which a click shows before it is written into the row.
  const std::string mode = Eco.Mode->ItemIndex() >= 0 ? ModesValeurs[static_cast<size_t>(Eco.Mode->ItemIndex())]
                                                      : t.FieldByName("IM_ECO_MODE").AsString();
  // One test decides for the date, the forced display, the reference plan and the mode; it is
  // asked again each time one of the first or last of these changes on the screen.
  const bool affiche = SurAmortissementAffiche(date, ForcerSurAmort, PlanReferenceDossier(), mode);
  GroupBoxSurAmort->setVisible(affiche);
  // Forcing is offered only when the group is not already shown and the asset dates from 15 April
  // 2017 or later, that day included. An asset without a date has the value 0 and gets neither.
  GroupBoxForcerSurAmort->setVisible(!affiche && std::floor(date) >= EncodeDate(2017, 4, 15));
}

// Puts the meaning of the codes beside the lists. There is one legend per plan for the mode, and
// the same text twice for the method, which both plans share.
void TFormSaisieImmobilisations::AfficherModeDecomposition() {
  TKELTable& t = Immo();
  if (!t.Active() || t.IsEmpty() || !LabelModeDecompEco) return;
  LabelModeDecompEco->setText(QString::fromStdString(LibelleModeDecomposition(t.FieldByName("IM_DECOMP_MODE").AsString())));
  LabelModeDecompFis->setText(QString::fromStdString(LibelleModeDecomposition(t.FieldByName("IM_DECOMP_MODE_FIS").AsString())));
  const QString methode = QString::fromStdString(LibelleMethodeDecomposition(t.FieldByName("IM_DECOMP_METHODE").AsString()));
  LabelMethodeDecompEco->setText(methode);
  LabelMethodeDecompFis->setText(methode);
}

void TFormSaisieImmobilisations::DeverrouillerHistorique(bool Deverrouiller) {
  // This flag is what the archive's BeforeInsert handler reads, so the grid options below and the
  // right to insert change together.
  FHistoriqueDeverrouille = Deverrouiller;
  GrilleDotations->SetOptions(Deverrouiller ? (dgTitles | dgIndicator | dgEditing) : (dgTitles | dgIndicator));
  // Locked, the grid selects whole rows, as a list to consult; unlocked, it selects single cells,
  // which can then be edited.
  GrilleDotations->setSelectionBehavior(Deverrouiller ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
  for (QWidget* w : ChampsDecomposition) w->setEnabled(Deverrouiller);
  if (Deverrouiller && GroupBoxSurAmort->isVisible())
    for (QWidget* w : GroupBoxSurAmort->findChildren<QWidget*>()) w->setEnabled(true);
}

// Adds the archived allowances to the asset's notes and saves at once. With no asset or nothing
// archived it returns without touching the row.
void TFormSaisieImmobilisations::ArchiveVersNotes() {
  TKELTable& t = Immo();
  TKELTable& archive = *DataModuleBDDImmo().TableARCHIVAGE_IMMO();
  if (t.IsEmpty() || !archive.Active() || archive.IsEmpty()) return;
  const std::string notes = NotesAvecArchive(t.FieldByName("IM_NOTES").AsString(), archive);
  // The save takes the notes from the memo.
  MemoNotes->setPlainText(QString::fromStdString(notes));
  EnEdition();
  t.FieldByName("IM_NOTES").SetAsString(notes);
  Poster();
}

// Rebuilds the three history tabs and hides those with nothing to show: index 0 is the
// decomposition, 1 the allowances and 2 the disposals, in the order ConstruireHistorique adds
// them.
void TFormSaisieImmobilisations::AfficherHistorique() {
  GrilleSorties->setRowCount(0);
  TKELTable& t = Immo();
  if (t.IsEmpty()) return;
  const TField& decomp = t.FieldByName("IM_DECOMP_DATE");
  // A date column that was never filled may be null or hold zero; both mean that no decomposition
  // took place.
  const bool decomposee = !decomp.IsNull() && std::floor(decomp.AsDateTime()) != 0;
  PageControlHistorique->setTabVisible(0, decomposee);
  PageControlDecomposition->setTabVisible(1, t.FieldByName("IM_DECOMP_FIS").AsBoolean());
  LabelDecomposition->setText(QString::fromStdString(
      Format("Valeurs avant décomposition/changement de méthode du %s", decomposee ? DateToStr(decomp.AsDateTime()) : "")));
  AfficherModeDecomposition();
  TKELTable& archive = *DataModuleBDDImmo().TableARCHIVAGE_IMMO();
  if (!archive.Active()) archive.Open();
  // Every archived column but the date is an amount, drawn on the right; its edit text stays the stored value.
  for (const char* c : {"AI_BASE_ECO", "AI_VENALE", "AI_USAGE", "AI_DOT_ECO", "AI_AMPRA_ECO", "AI_AMPRA_DEPREC_ECO"}) {
    TField& champ = archive.FieldByName(c);
    champ.SetAlignment(taRightJustify);
    // Only the display text is formatted. For editing, the raw stored value is given, so the
    // thousands separators do not have to be parsed back when the history is unlocked.
    champ.OnGetText = [](TField& F, std::string& Texte, bool Affichage) {
      Texte = !Affichage || F.IsNull() ? F.AsString() : KELFormater::Nombre(F.AsCurrency(), ktcMonnetaire);
    };
  }
  PageControlHistorique->setTabVisible(1, !archive.IsEmpty());
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_IMMO",
      "SELECT CE_DATE, CE_VAL_VENT, CE_CODE_AMORT, CE_CODE, CE_TYPE_CESSION, CE_CESSION, CE_DEJ_CED, CE_MON_VAL_VENT "
      "FROM CESSION WHERE (CE_DATE < :DEBUT) AND (IM_NUM = :NUMERO) ORDER BY CE_DATE",
      false);
  // The comparison is strict: a disposal dated on the first day of the year belongs to the current
  // year and is not listed, one of the day before is.
  q->ParamByName("DEBUT").SetAsDateTime(DebutExercice());
  q->ParamByName("NUMERO").SetAsString(t.FieldByName("IM_NUM").AsString());
  q->Open();
  for (; !q->Eof(); q->Next()) {
    const int r = GrilleSorties->rowCount();
    GrilleSorties->insertRow(r);
    const std::string cellules[] = {q->FieldByName("CE_DATE").AsString(),
                                    KELFormater::Nombre(q->FieldByName("CE_CESSION").AsCurrency(), ktcMonnetaire),
                                    LibelleCodeCession(q->FieldByName("CE_CODE").AsString()),
                                    KELFormater::Nombre(q->FieldByName("CE_DEJ_CED").AsCurrency(), ktcMonnetaire),
                                    KELFormater::Nombre(q->FieldByName("CE_VAL_VENT").AsCurrency(), ktcMonnetaire),
                                    q->FieldByName("CE_MON_VAL_VENT").AsString(),
                                    LibelleTypeCession(q->FieldByName("CE_TYPE_CESSION").AsString())};
    for (int c = 0; c < 7; ++c) {
      auto* cellule = new QTableWidgetItem(QString::fromStdString(cellules[c]));
      // The exit value, the quantity and the sale value are amounts.
      if (c == 1 || c == 3 || c == 4) cellule->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      GrilleSorties->setItem(r, c, cellule);
    }
  }
  PageControlHistorique->setTabVisible(2, GrilleSorties->rowCount() > 0);
  // Some tabs may have just been hidden, so the first visible one is brought forward. If all three
  // are hidden the loop ends without choosing any.
  for (int i = 0; i < PageControlHistorique->count(); ++i)
    if (PageControlHistorique->isTabVisible(i)) {
      PageControlHistorique->setCurrentIndex(i);
      break;
    }
}

// ---- VAT --------------------------------------------------------------------------------------------------

void TFormSaisieImmobilisations::RemplirListeTVA() {
  ComboBoxTVA->clear();
  ListeCodeTVA.clear();
  ComboBoxTVA->addItem("Aucune TVA");
  ListeCodeTVA.push_back("");
  // Unlike the other requests of the card, this one is not given false as its last argument and is
  // read with no call to Open.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT TVA_CODE, TVA_LIB FROM TVA");
  for (; !q->Eof(); q->Next()) {
    const std::string code = Trim(q->FieldByName("TVA_CODE").AsString());
    // A code already listed is skipped in both, which keeps the indexes aligned.
    if (std::find(ListeCodeTVA.begin(), ListeCodeTVA.end(), code) != ListeCodeTVA.end()) continue;
    ListeCodeTVA.push_back(code);
    ComboBoxTVA->addItem(QString::fromStdString(code + " - " + Trim(q->FieldByName("TVA_LIB").AsString())));
  }
  ComboBoxTVA->setCurrentIndex(0);
}

// Finds the VAT line to show, in order of trust: the code preset by the caller, the one stored in
// the row, then one deduced from the rate. A code that is not in the list leaves the selection
// where it stands.
void TFormSaisieImmobilisations::SelectionnerCodeTVA() {
  auto choisir = [this](const std::string& Code) {
    for (size_t i = 0; i < ListeCodeTVA.size(); ++i)
      if (ListeCodeTVA[i] == Code) ComboBoxTVA->setCurrentIndex(static_cast<int>(i));
  };
  if (!CodeTVA.empty()) {
    choisir(Trim(CodeTVA));
    return;
  }
  TKELTable& t = Immo();
  // The deduction below may edit and post the row, so it is tried only from browsing; during an
  // edition it would save the user's work halfway.
  if (!t.Active() || t.IsEmpty() || t.State() != dsBrowse) return;
  const Currency tva = t.FieldByName("IM_TVA").AsCurrency(), val = t.FieldByName("IM_VAL").AsCurrency();
  ComboBoxTVA->setCurrentIndex(0);
  // A zero VAT means there is nothing to deduce and a zero value would be a division by zero; both
  // keep the "no VAT" line set just above.
  if (tva == Currency() || val == Currency()) return;
  const std::string stocke = Trim(t.FieldByName("IM_TVA_CODE").AsString());
  if (!stocke.empty()) {
    choisir(stocke);
    return;
  }
  // The rate is worked back from the amounts: 200 of VAT on 1000 gives 20. The code is then looked
  // up for that rate at the asset's date, since one rate may not be valid at all times.
  const Currency taux = Currency::DepuisDouble(tva.EnDouble() * 100 / val.EnDouble());
  const TField& d = t.FieldByName("IM_DATE");
  const std::string code = CodeTVAPourTaux(taux, d.IsNull() ? 0 : d.AsDateTime());
  if (code.empty()) return;
  choisir(code);
  // The code found is stored with the row, so the next display reads it and skips the deduction.
  // Poster runs the usual checks.
  t.Edit();
  t.FieldByName("IM_TVA_CODE").SetAsString(code);
  Poster();
}

// Computes the deductible VAT from the chosen code and the asset's value. It writes only into a
// row already in edition or insertion: it is called on leaving fields, which must not open an
// edition by itself.
void TFormSaisieImmobilisations::CalculerTVA() {
  TKELTable& t = Immo();
  const int i = ComboBoxTVA->currentIndex();
  if (i < 0 || !EnSaisie()) return;
  const std::string code = ListeCodeTVA[static_cast<size_t>(i)];
  const TField& d = t.FieldByName("IM_DATE");
  TDateTime date = d.IsNull() ? 0 : d.AsDateTime();
  // The rate depends on the date. When the row has none, the entry date of a creation by date is
  // used, otherwise today.
  if (date == 0) date = AjoutParDate ? FDateParDate : std::floor(Now());
  Currency taux;
  t.FieldByName("IM_TVA").SetAsCurrency(TVAImmo(code, t.FieldByName("IM_VAL").AsCurrency(), date, taux));
  t.FieldByName("IM_TVA_CODE").SetAsString(code);
  DBEditIM_TVA->Afficher();
}

// ---- Field exits ----------------------------------------------------------------------------------------------

void TFormSaisieImmobilisations::QuitterDate() {
  TKELTable& t = Immo();
  if (!t.Active() || (t.IsEmpty() && t.State() != dsInsert)) return;
  // Done before the date is checked, since the over-depreciation groups depend on the row's date
  // whatever the outcome below.
  AfficherSurAmortissement();
  TDateTime date = 0;
  if (!DateSaisie(Texte(DBEditIM_DATE), date)) {
    KelMessageDlg::Afficher("Vous devez renseigner une date d'immobilisation !", mtWarning, mbOKSeul);
    PageControlImmo->setCurrentIndex(piSignaletique);
    DBEditIM_DATE->setFocus();
    DBEditIM_DATE->selectAll();
    return;
  }
  if (EnSaisie()) {
    // Both questions below send the user back to the date in the same way; the date already
    // written stays in the row until it is retyped.
    auto revenir = [this] {
      DBEditIM_DATE->setFocus();
      DBEditIM_DATE->selectAll();
    };
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_IMMO", "SELECT CE_DATE FROM CESSION WHERE IM_NUM = :NUM", false);
    q->ParamByName("NUM").SetAsString(t.FieldByName("IM_NUM").AsString());
    q->Open();
    // A disposal cannot normally precede the acquisition, so a date later than the recorded
    // disposal needs a confirmation.
    if (!q->IsEmpty() && !q->FieldByName("CE_DATE").IsNull() && date > q->FieldByName("CE_DATE").AsDateTime() &&
        !Question("Une cession à été saisie au " + q->FieldByName("CE_DATE").AsString() + " ! Souhaitez-vous continuer ?",
                  mtWarning)) {
      revenir();
      return;
    }
    if (date < DebutExercice() && !Question("La date d'acquisition est antérieure à l'exercice ! Souhaitez-vous continuer ?")) {
      revenir();
      return;
    }
    // On a creation the two depreciation dates follow without a question; on an existing asset the
    // user may have set them apart, so it is asked.
    if (t.State() == dsInsert ||
        Question("Voulez-vous dupliquer la date saisie dans les zones \"Début d'amortissement économique\" et "
                 "\"Début d'amortissement fiscal\" ?")) {
      // True when the date already is the start the declining-balance mode would give. For 1 March
      // it is, and the date is copied as it stands in every mode. For 15 March it is not: a plan
      // in mode "D" then asks before taking 1 March, and a No leaves that plan's date unchanged.
      const bool premier = DateDebutAmortissement("D", date) == std::floor(date);
      for (TPagePlan* p : {&Eco, &Fis}) {
        const std::string s = p->Fiscal ? "FIS" : "ECO";
        if (premier || Trim(t.FieldByName("IM_" + s + "_MODE").AsString()) != "D")
          t.FieldByName("IM_" + s + "_DATE").SetAsDateTime(date);
        else if (Question(std::string("Pour un mode dégressif, la date de début d'amortissement ") +
                          (p->Fiscal ? "fiscal" : "économique") +
                          " doit être en début de mois !\nSouhaitez-vous effectuer cette modification automatiquement ?"))
          t.FieldByName("IM_" + s + "_DATE").SetAsDateTime(DateDebutAmortissement("D", date));
        // The date was written into the column and not through the control, so the edit is
        // redrawn.
        p->DateDebut->Afficher();
      }
    }
  }
  if (ComboBoxTVA->currentIndex() > 0) CalculerTVA();
}

// Carries a new entry value over to the two depreciation bases. On a creation, or when the
// previous value was zero, the bases cannot have a life of their own yet and follow without a
// question. Otherwise a change is confirmed, and a value left as it was does nothing to them.
void TFormSaisieImmobilisations::QuitterValeur() {
  TKELTable& t = Immo();
  if (!t.Active() || !EnSaisie()) return;
  const Currency nouvelle = t.FieldByName("IM_VAL").AsCurrency();
  if (t.State() == dsInsert || ValeurChampEnter == Currency()) {
    t.FieldByName("IM_ECO_BASE").SetAsCurrency(nouvelle);
    t.FieldByName("IM_FIS_BASE").SetAsCurrency(nouvelle);
  } else if (nouvelle != ValeurChampEnter &&
             Question("Vous venez de modifier la valeur d'entrée.\rSouhaitez vous aussi modifier \rles bases fiscales, "
                      "économiques\ret la valeur d'origine ?")) {
    t.FieldByName("IM_ECO_BASE").SetAsCurrency(nouvelle);
    t.FieldByName("IM_FIS_BASE").SetAsCurrency(nouvelle);
  }
  // The reference moves to the value just dealt with, so leaving the field again without changing
  // it does not repeat the question.
  ValeurChampEnter = nouvelle;
  Eco.Base->Afficher();
  Fis.Base->Afficher();
  CalculerTVA();
  AfficherValeurs();
}

void TFormSaisieImmobilisations::QuitterCompte(size_t Indice) {
  QLineEdit& e = *EditsComptes[Indice];
  if (ChargeControlesNonBDD || !Immo().Active()) return;
  AfficherSurAmortissement();
  // The edit is trimmed first. An empty account returns at once and keeps what typing has already
  // written into the row.
  e.setText(QString::fromStdString(Trim(Texte(&e))));
  if (e.text().isEmpty()) return;
  QuitterCompteImmobilisation(e);
  const char* colonnes[] = {"IM_NPCI", "IM_NPCA", "IM_NPCD", "IM_NPCC", "IM_NPCDEP"};
  // QuitterCompteImmobilisation receives the edit itself and may alter its text. The row is
  // written only if the two now differ, so passing through an unchanged field opens no edition.
  if (Texte(&e) != Immo().FieldByName(colonnes[Indice]).AsString()) {
    EnEdition();
    Immo().FieldByName(colonnes[Indice]).SetAsString(Texte(&e));
  }
}

void TFormSaisieImmobilisations::ChoisirCompte(size_t Indice) {
  TKELTable& t = Immo();
  if (!t.Active() || (t.IsEmpty() && t.State() != dsInsert)) return;
  // The roots limit the accounts offered, by the rank of the edit: 2 for the asset and its
  // depreciation, 68 for the allowance, 675 for the disposal, 29 for the impairment.
  static const char* const prefixes[] = {"2", "2", "68", "675", "29"};
  static const char* const colonnes[] = {"IM_NPCI", "IM_NPCA", "IM_NPCD", "IM_NPCC", "IM_NPCDEP"};
  std::string compte = Texte(EditsComptes[Indice]);
  if (!ChoisirCompteRacines({prefixes[Indice]}, compte)) return;
  EnEdition();
  // setText does not emit textEdited, so the column is written explicitly on the next line.
  EditsComptes[Indice]->setText(QString::fromStdString(compte));
  t.FieldByName(colonnes[Indice]).SetAsString(compte);
  AfficherSurAmortissement();
}

// ---- Plan pages ----------------------------------------------------------------------------------------------

void TFormSaisieImmobilisations::ChangementMode(TPagePlan& P, const std::string& Mode) {
  TKELTable& t = Immo();
  if (!t.Active()) return;
  const std::string s = P.Fiscal ? "FIS" : "ECO";
  TDateTime debut = 0;
  // Only a creation has its start date, coefficient and rate worked out from the mode. On an
  // existing asset the stored figures are kept, and the "Tx" button is there to renew them on
  // request.
  if (t.State() == dsInsert && DateSaisie(Texte(P.DateDebut), debut)) {
    const Currency duree = DureeSaisieImmo(Texte(P.Annee), Texte(P.Mois));
    t.FieldByName("IM_" + s + "_DATE").SetAsDateTime(DateDebutAmortissement(Mode, debut));
    TDateTime acquisition = 0;
    // The coefficient depends on the acquisition date, not on the start of depreciation. Without a
    // valid one it is zero, and the rate is still calculated with it.
    const Currency coeff = DateSaisie(Texte(DBEditIM_DATE), acquisition) ? CoefficientDegressif(Mode, duree, acquisition) : Currency();
    t.FieldByName("IM_" + s + "_COEFF").SetAsCurrency(coeff);
    // Mode[0] requires a mode that is not empty; it comes from ModesValeurs, through the button
    // clicked.
    t.FieldByName("IM_" + s + "_TAUX").SetAsCurrency(TauxAmortissement(Mode[0], coeff, duree));
    P.DateDebut->Afficher();
    P.Coeff->Afficher();
    P.Taux->Afficher();
  }
  AfficherPanneauPlan(P);
  AfficherSurAmortissement();
}

// Shows the fields that make sense for the mode on the screen. Mode "N" hides duration, date and
// rate; "M" brings the units page; "D" alone shows the coefficient. The mode is read from the
// buttons first, since a click changes them before the row, and from the column only when none is
// checked.
void TFormSaisieImmobilisations::AfficherPanneauPlan(TPagePlan& P) {
  TKELTable& t = Immo();
  if (!t.Active() || (t.State() != dsInsert && t.IsEmpty())) return;
  const std::string s = P.Fiscal ? "FIS" : "ECO";
  const std::string mode = P.Mode->ItemIndex() >= 0 ? ModesValeurs[static_cast<size_t>(P.Mode->ItemIndex())]
                                                    : Trim(t.FieldByName("IM_" + s + "_MODE").AsString());
  const bool n = mode == "N";
  P.GroupeDuree->setVisible(!n);
  P.LabelDateDebut->setVisible(!n);
  P.DateDebut->setVisible(!n);
  if (mode == "M") {
    P.SousPages->setCurrentIndex(1);
    P.SaisirPlan->setVisible(true);
    const std::string unite = Trim(P.UO->currentText().toStdString());
    // Counted in years, the plan needs neither a yearly quantity nor its repetition over the
    // following years, so those fields go.
    const bool annuites = unite == "ANNUITES";
    P.LabelAnnuel->setVisible(!annuites);
    P.Annuel->setVisible(!annuites);
    P.Repeter->setVisible(!annuites);
    std::string total, annuel;
    // A unit without captions of its own, typed by the user, leaves the two labels as they were.
    if (LibellesUniteOeuvre(unite, total, annuel)) {
      P.LabelTotal->setText(QString::fromStdString(total));
      P.LabelAnnuel->setText(QString::fromStdString(annuel));
    }
    return;
  }
  P.SousPages->setCurrentIndex(0);
  P.SaisirPlan->setVisible(!n);
  P.LabelCoeff->setVisible(mode == "D");
  P.Coeff->setVisible(mode == "D");
  P.LabelTaux->setVisible(!n);
  P.Taux->setVisible(!n);
  P.Tx->setVisible(!n);
}

// Tidies the text and then recalculates. "5" becomes "05"; a text that is not a whole number
// becomes "00". The duration is written from both edits together, which also replaces the zero
// eventFilter had put in the column when the typing began.
void TFormSaisieImmobilisations::QuitterDuree(TPagePlan& P, QLineEdit* Edit) {
  int32_t v = 0;
  Edit->setText(QString::fromStdString(TryStrToInt(Trim(Texte(Edit)), v) ? Format("%.2d", v) : std::string("00")));
  TKELTable& t = Immo();
  if (!t.Active() || !EnSaisie()) return;
  const std::string s = P.Fiscal ? "FIS" : "ECO";
  t.FieldByName("IM_" + s + "_DUR").SetAsCurrency(DureeSaisieImmo(Texte(P.Annee), Texte(P.Mois)));
  RafraichirTaux(P);
}

void TFormSaisieImmobilisations::RafraichirTaux(TPagePlan& P) {
  int32_t a = 0, m = 0;
  // A rate needs a duration, an acquisition date and a mode. When one is missing the method leaves
  // before EnEdition, with the row and the present rate untouched; 0 years and 0 months count as
  // no duration.
  if (!TryStrToInt(Trim(Texte(P.Annee)), a) || !TryStrToInt(Trim(Texte(P.Mois)), m) || (a == 0 && m == 0)) return;
  TDateTime acquisition = 0;
  if (!DateSaisie(Texte(DBEditIM_DATE), acquisition) || P.Mode->ItemIndex() < 0) return;
  const std::string mode = ModesValeurs[static_cast<size_t>(P.Mode->ItemIndex())];
  const Currency duree = DureeSaisieImmo(Texte(P.Annee), Texte(P.Mois));
  const Currency coeff = CoefficientDegressif(mode, duree, acquisition);
  EnEdition();
  const std::string s = P.Fiscal ? "FIS" : "ECO";
  Immo().FieldByName("IM_" + s + "_COEFF").SetAsCurrency(coeff);
  Immo().FieldByName("IM_" + s + "_TAUX").SetAsCurrency(TauxAmortissement(mode[0], coeff, duree));
  P.Coeff->Afficher();
  P.Taux->Afficher();
}

// Replaces the fiscal plan by the economic one. The row is checked first, and a refusal leads to
// the faulty field with nothing copied. The result stays in the pending row, to be saved or
// cancelled by the user.
void TFormSaisieImmobilisations::DupliquerEcoFis() {
  TKELTable& t = Immo();
  const TTextesSaisieImmo textes{Texte(DBEditIM_REG), Texte(DBEditIM_SEC), Texte(DBEditIM_QTE), Texte(DBEditIM_DATE),
                                 Texte(EditsComptes[0])};
  TEchecSaisieImmo echec;
  const TCreationSectionsImmo creation = CreationSectionsAnaQt(this);
  if (!ControlerSaisieImmo(t, textes, true, false, echec, &creation)) {
    Focaliser(echec);
    return;
  }
  const bool annuites = Trim(t.FieldByName("IM_ECO_MODE").AsString()) == "M" &&
                        Trim(t.FieldByName("IM_UO_ECO").AsString()) == "ANNUITES";
  // A plan counted in annuities has its length in the total of units: a total of 5 gives a fiscal
  // duration of 5. Any other plan takes the economic duration.
  const Currency duree = annuites ? t.FieldByName("IM_TOTAL_UO_ECO").AsCurrency() : t.FieldByName("IM_ECO_DUR").AsCurrency();
  // The copy, the manual plan's with it, in the wait window.
  TAttente attente;
  attente.SetTitre("Patientez...");
  attente.SetTexte("Traitement en cours...");
  // The work captures local variables by reference, which holds because Executer runs it before
  // this method goes on; the code after it relies on the copied values.
  attente.SurTraitement = [&](TAttente*) {
    EnEdition();
    for (const auto& [eco, fis] : std::initializer_list<std::pair<const char*, const char*>>{
             {"IM_ECO_MODE", "IM_FIS_MODE"}, {"IM_ECO_DATE", "IM_FIS_DATE"}, {"IM_ECO_COEFF", "IM_FIS_COEFF"},
             {"IM_ECO_TAUX", "IM_FIS_TAUX"}, {"IM_ECO_BASE", "IM_FIS_BASE"}, {"IM_ECO_AMPRA", "IM_FIS_AMPRA"},
             {"IM_AMPRA_DEPREC_ECO", "IM_AMPRA_DEPREC_FIS"}, {"IM_PRAT_UO_ECO", "IM_PRAT_UO_FIS"}})
      t.FieldByName(fis).SetValue(t.FieldByName(eco).Value());
    t.FieldByName("IM_FIS_DUR").SetAsCurrency(duree);
    const Currency vnc = t.FieldByName("IM_ECO_BASE").AsCurrency() -
                         (t.FieldByName("IM_AMPRA_DEPREC_ECO").AsCurrency() + t.FieldByName("IM_ECO_AMPRA").AsCurrency());
    // With nothing left to depreciate, the units and the manual plan are not copied. An asset with
    // a base of 1000 and 1000 practised stops here.
    if (vnc != Currency()) {
      for (const auto& [eco, fis] : std::initializer_list<std::pair<const char*, const char*>>{
               {"IM_UO_AUTO_ECO", "IM_UO_AUTO_FIS"}, {"IM_TOTAL_UO_ECO", "IM_TOTAL_UO_FIS"},
               {"IM_ANNUEL_UO_ECO", "IM_ANNUEL_UO_FIS"}, {"IM_UO_ECO", "IM_UO_FIS"}})
        t.FieldByName(fis).SetValue(t.FieldByName(eco).Value());
      // The economic manual plan goes with it.
      CopierPlanManuelVersFiscal(t.FieldByName("IM_NUM").AsString());
    }
  };
  attente.Executer();
  int32_t a = 0, m = 0;
  // The durations shown are not bound, so RafraichirControles would leave the old fiscal ones on
  // the screen; they are rewritten from the copied value.
  KELFormater::ConvertirDureeEnAnneeMois(duree.EnDouble(), a, m);
  Fis.Annee->setText(QString::fromStdString(Format("%2.2d", a)));
  Fis.Mois->setText(QString::fromStdString(Format("%2.2d", m)));
  RafraichirControles();
  PageControlImmo->setCurrentIndex(piFiscal);
  AfficherPanneauPlan(Fis);
}

void TFormSaisieImmobilisations::SaisirPlan(bool Fiscal) {
  TKELTable& t = Immo();
  if (t.IsEmpty() && t.State() != dsInsert) return;
  // The plan window reads the stored asset, so the row is posted first, and the tests below then
  // look at what it will really find.
  Poster();
  const std::string s = Fiscal ? "FIS" : "ECO";
  TPagePlan& p = Fiscal ? Fis : Eco;
  if (t.FieldByName("IM_TOTAL_UO_" + s).AsCurrency() == Currency() && Trim(t.FieldByName("IM_" + s + "_MODE").AsString()) == "M") {
    KelMessageDlg::Afficher("Un total d'unité d'oeuvre est obligatoire !", mtWarning, mbOKSeul);
    p.Total->setFocus();
    return;
  }
  if (t.FieldByName("IM_" + s + "_BASE").AsCurrency() == Currency()) {
    KelMessageDlg::Afficher("Une base est obligatoire !", mtWarning, mbOKSeul);
    p.Base->setFocus();
    return;
  }
  const std::string num = t.FieldByName("IM_NUM").AsString();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_IMMO", std::string("SELECT IM_NUM FROM ") + (Fiscal ? "IMMO_MANUELLES_FIS" : "IMMO_MANUELLES") + " WHERE IM_NUM = :NUM", false);
  q->ParamByName("NUM").SetAsString(num);
  q->Open();
  // Entering a plan by hand under another mode than "M" overrides the calculated one, hence the
  // question. It is asked only as long as no line exists: afterwards the choice has been made.
  if (q->IsEmpty() && Trim(t.FieldByName("IM_" + s + "_MODE").AsString()) != "M" &&
      !Question("Vous allez forcer la saisie du plan d'amortissement. Etes-vous sûr?"))
    return;
  // The plan window may move or change the shared table; with the card's handlers on, each move
  // would reload the card behind it.
  DebrancherEvenements();
  // The handlers come back when the method ends, on any way out. That is after the refresh and the
  // search below, which therefore do not reload the card.
  struct TRebrancher {
    TFormSaisieImmobilisations& F;
    ~TRebrancher() { F.BrancherEvenements(); }
  } rebrancher{*this};
  {
    // The inner block destroys the window before the table is read again.
    TFormGestionImmoManuelle plan(this);
    plan.AfficherFeuille(num, Fiscal ? feFis : feEco);
  }
  // The plan window may have changed the asset's units of a year and its duplication flag: read again.
  if (t.State() == dsBrowse) {
    t.Refresh();
    // The asset may have gone in the meantime; the table then stands on its first row rather than
    // on an undefined one.
    if (!t.Locate("IM_NUM", {Variant(num)}, {})) t.First();
  }
  TKELTable* manuelles = Fiscal ? DataModuleBDDImmo().TableIMMO_MANUELLES_FIS() : DataModuleBDDImmo().TableIMMO_MANUELLES();
  // The module keeps its own table of manual plan lines. If it is open it is read again, because
  // the count of lines and the marks depend on what was just entered.
  if (manuelles && manuelles->Active()) KELBdd::RafraichirTables({manuelles});
  AfficherPanneauPlan(p);
  AfficherMarquesPlanManuel(p);
}

// ---- Launched windows and other commands ----------------------------------------------------------------------

void TFormSaisieImmobilisations::GestionSorties() {
  if (Immo().IsEmpty()) return;
  // The number is taken from inside the launch, once the row has been saved. It stays empty if the
  // window did not open, and the subsidies are then left alone.
  std::string num;
  LancerFenetre([this, &num](const std::string& Numero) {
    num = Numero;
    TFormGestionCessions sorties(this);
    sorties.FNumeroImmo = Numero;
    sorties.AfficherFeuille();
  });
  // A disposal changes when the subsidy stops being taken back to income, so the end dates are
  // adjusted before the grid shows them again.
  if (!num.empty() && RevisionOuverte()) AjusterFinRepriseSubventions(num);
  AfficherQuantites();
  RemplirGrilleSubventions();
}

// The windows that edit the shared table run with the card's handlers let go, every pending edit posted first.
void TFormSaisieImmobilisations::LancerFenetre(const std::function<void(const std::string& Numero)>& Fenetre) {
  TKELTable& t = Immo();
  if (t.IsEmpty()) return;
  // Three steps, in this order: what is pending in the card, its row with the checks, then the
  // module's other tables. A refused row throws here, before the handlers are released, and the
  // window does not open.
  ToutValider();
  Poster();
  DataModuleBDDImmo().ToutValider();
  // Read after the post and before the window runs, since the window may leave the shared table on
  // another row or delete this one.
  const std::string num = t.FieldByName("IM_NUM").AsString();
  DebrancherEvenements();
  {
    // The block ends, and the handlers come back, after the table has been placed again but before
    // ChargerLigne. The card is thus loaded once, on the right row, and not at each move made by
    // the window.
    struct TRebrancher {
      TFormSaisieImmobilisations& F;
      ~TRebrancher() { F.BrancherEvenements(); }
    } rebrancher{*this};
    Fenetre(num);
    // What the window wrote is read again; the card stays on its asset when it is still there.
    if (t.State() == dsBrowse) t.Refresh();
    // The window may have chosen another index for its own needs; the card browses on this one,
    // which its commands expect.
    t.SetIndexName("IM_STRUCT_NUM");
    if (!t.Locate("IM_NUM", {Variant(num)}, {})) t.First();
  }
  ChargerLigne();
}

void TFormSaisieImmobilisations::Eclater(TTypeAffichage Mode) {
  // The splitting changes number, quantity and structure, all on the first page, so the card is on
  // it when the window closes.
  PageControlImmo->setCurrentIndex(piSignaletique);
  LancerFenetre([this, Mode](const std::string& Numero) {
    TFormEclatementImmo eclatement(this);
    eclatement.AfficherFeuille(Numero, Mode);
  });
}

void TFormSaisieImmobilisations::Decomposer(TDecompMethode Mode) {
  LancerFenetre([this, Mode](const std::string& Numero) {
    TFormDecomposition decomposition(this);
    decomposition.AfficherFeuille(Numero, Mode);
  });
}

void TFormSaisieImmobilisations::VirementPosteAPoste() {
  LancerFenetre([this](const std::string& Numero) {
    TFormVirementsPaP virement(this);
    virement.AfficherSaisie(Numero);
  });
}

// The print windows read the registers, not the card's row: they open on the asset once its edits are posted.
void TFormSaisieImmobilisations::EditionListe() {
  LancerFenetre([](const std::string& Numero) { AfficherListeImmosImmo(Numero); });
}

void TFormSaisieImmobilisations::EditionPlan() {
  LancerFenetre([](const std::string& Numero) { AfficherPlanAmortImmo(Numero); });
}

// The plan of the page's own plan. The net book value refused is the one the page shows (base less the
// impairment and the depreciation practised): no save keeps a stored one up to date.
void TFormSaisieImmobilisations::EditionPlanPage(TPagePlan& P) {
  TKELTable& t = Immo();
  if (t.IsEmpty()) return;
  ToutValider();
  Poster();
  const std::string s = P.Fiscal ? "FIS" : "ECO";
  const std::string refus = "Vous ne pouvez accéder à l'édition du plan d'amortissement pour une immobilisation ";
  const Currency base = t.FieldByName("IM_" + s + "_BASE").AsCurrency();
  const Currency vnc = base - (t.FieldByName("IM_AMPRA_DEPREC_" + s).AsCurrency() + t.FieldByName("IM_" + s + "_AMPRA").AsCurrency());
  std::string message;
  // One reason is given, the first that applies: an asset not depreciated, then a net value of
  // zero, then a base of zero. The page's own figures are used: 1000 less 1000 practised is
  // refused, 1000 less 999 is printed.
  if (Trim(t.FieldByName("IM_" + s + "_MODE").AsString()) == "N") message = refus + "non amortissable !";
  else if (vnc == Currency()) message = refus + "dont la valeur nette comptable est à zéro !";
  else if (base == Currency()) message = refus + "dont la base est à zéro !";
  if (!message.empty()) {
    KelMessageDlg::Afficher(message, mtWarning, mbOKSeul);
    return;
  }
  const std::string origine = Trim(t.FieldByName("IM_INTIT_ORIG_INT").AsString());
  // The two origins that mean a lease or a rental, as stored by the group of origins on the values
  // page; the print window is told so with a flag.
  const bool creditBail = origine == "3" || origine == "7";
  const int type = P.Fiscal ? 0 : 1;
  LancerFenetre([creditBail, type](const std::string& Numero) {
    FormChoixTypePlanAmort().LancerImpression(diPrevu, Numero, creditBail, type);
  });
}

void TFormSaisieImmobilisations::EditionSurAmortissement() {
  TKELTable& t = Immo();
  if (t.IsEmpty()) return;
  BitBtnEditionSurAmort->setEnabled(false);
  // The button is given back on every way out, the early returns and an exception included;
  // disabled meanwhile, it cannot be clicked a second time.
  struct TReactiver {
    QPushButton* B;
    ~TReactiver() { B->setEnabled(true); }
  } reactiver{BitBtnEditionSurAmort};
  if (!CheckBoxSurAmort->isChecked()) {
    KelMessageDlg::Afficher("Aucun enregistrement pour ces critères.", mtInformation, mbOKSeul);
    return;
  }
  // The question comes only if something is pending. A No returns with the edition still open, and
  // nothing is saved without the user's consent.
  if (EnSaisie() && !Question("Les informations doivent être validées avant cette opération ! Souhaitez-vous continuer ?"))
    return;
  ToutValider();
  Poster();
  TMemTable suivi;
  PreparerSuiviSurAmort40Pct(t.FieldByName("IM_NUM").AsString(), 4, suivi);
}

void TFormSaisieImmobilisations::EditionDotations() {
  LancerFenetre([](const std::string& Numero) { AfficherEditionDotationsImmo(Numero, false); });
}

void TFormSaisieImmobilisations::EditionSorties() {
  LancerFenetre([](const std::string& Numero) { AfficherEtatSorties(Numero); });
}

// Depends on FNombreComposant, which AfficherStructure must have set for the current asset. A
// structure with components can no longer be split, and one without them can be decomposed, which
// the button's caption then says.
void TFormSaisieImmobilisations::AfficherBoutonEclatement() {
  TKELTable& t = Immo();
  const bool structure = !t.IsEmpty() && t.FieldByName("IM_STRUCT_TYPE").AsBoolean();
  BitBtnListeEclatement->setEnabled(structure && FNombreComposant == 0);
  ActionEclatement->setEnabled(FNombreComposant == 0);
  BitBtnEclatement->setText(structure ? QString::fromUtf8("Décompos.") : QString("&Eclatement"));
}

void TFormSaisieImmobilisations::ConvertirEuros() {
  if (Immo().IsEmpty()) return;
  if (!Question("La conversion de francs en euros est irréversible ! Souhaitez-vous continuer ?")) return;
  // The conversion works on the row itself, so the bound controls and then the memo, which is not
  // bound, are filled again from it. The button disappears, as it is shown only for an asset kept
  // in francs.
  ConvertirEnEurosImmo(Immo());
  RafraichirControles();
  MemoNotes->setPlainText(QString::fromStdString(Immo().FieldByName("IM_NOTES").AsString()));
  XPBitBtnConversion->hide();
}

void TFormSaisieImmobilisations::Dissocier() {
  TKELTable& t = Immo();
  if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir dissocier ce composant ?", mtConfirmation, mbOKCancel) != mrOk)
    return;
  EnEdition();
  // A component set free becomes a structure of its own, pointing to itself; AfficherStructure
  // reads exactly that as "not a component". Both columns must be written together, and they are
  // saved at once.
  t.FieldByName("IM_STRUCT").SetAsString(t.FieldByName("IM_NUM").AsString());
  t.FieldByName("IM_STRUCT_TYPE").SetAsBoolean(true);
  Poster();
  AfficherStructure();
}

// ---- Grouping and section codes ---------------------------------------------------------------------------------

void TFormSaisieImmobilisations::AfficherCodes() {
  TKELTable& t = Immo();
  // Shows the label of each code from the row and not from the text being typed, so it is called
  // after the column has been written.
  for (const bool section : {false, true})
    (section ? LabelSection : LabelRegroupement)
        ->setText(QString::fromStdString(LibelleCodeImmo(section, t.FieldByName(section ? "IM_SEC" : "IM_REG").AsString())));
}

// Makes sure the code left in the field exists. An empty one is refused, an unknown one can be
// created on the spot, and one not created in the end is replaced by the first existing code, so
// the asset is not left with a code that leads nowhere.
void TFormSaisieImmobilisations::QuitterCode(bool Section) {
  TKELTable& t = Immo();
  if (FQuitterCodeEnCours || ChargeControlesNonBDD || !t.Active() || (t.IsEmpty() && t.State() != dsInsert)) return;
  // The messages and windows below take the focus from the edit, which emits editingFinished
  // again. The flag, raised for the length of the method and lowered by the destructor, stops that
  // second call.
  const TDrapeauLeve enCours(FQuitterCodeEnCours);
  TDBEdit* edit = Section ? DBEditIM_SEC : DBEditIM_REG;
  const char* colonne = Section ? "IM_SEC" : "IM_REG";
  const std::string code = Trim(Texte(edit));
  if (code.empty()) {
    KelMessageDlg::Afficher(Section ? "la saisie d'un code section est obligatoire !"
                                    : "la saisie d'un code regroupement est obligatoire !",
                            mtWarning, mbOKSeul);
    edit->setFocus();
    return;
  }
  if (!CodeImmoExiste(Section, code)) {
    KelMessageDlg::Afficher(Section ? "Ce code section indiqué n'existe pas ! Veuillez saisir le libellé."
                                    : "Le code regroupement indiqué n'existe pas ! Veuillez saisir le libellé.",
                            mtWarning, mbOKSeul);
    if (Section) {
      TFormGestionSection gestion(this);
      gestion.AjouterCodeSection(code);
    } else {
      TFormGestionRegroupement gestion(this);
      gestion.AjouterCodeRegroupement(code);
    }
    // A code the user did not create gives way to the first one there is.
    if (!CodeImmoExiste(Section, code)) {
      // The replacement goes through the column and the edit is redrawn from it, so both show the
      // same code.
      EnEdition();
      t.FieldByName(colonne).SetAsString(PremierCodeImmo(Section));
      edit->Afficher();
    }
  }
  AfficherCodes();
  // Done last, as the codes just created or changed may alter it.
  DataModuleBDDImmo().ChargementMasque();
}

void TFormSaisieImmobilisations::ChoisirCode(bool Section) {
  TKELTable& t = Immo();
  if (!t.Active() || (t.IsEmpty() && t.State() != dsInsert)) return;
  TKELTable* codes = Section ? DataModuleBDDImmo().TableSECTION() : DataModuleBDDImmo().TableREGROUPEMENT_IMMO();
  // The list of codes is shared with the module, so it is opened if need be and left open. The
  // source below is local and serves this choice alone.
  if (!codes) return;
  if (!codes->Active()) codes->Open();
  TDataSource source;
  source.SetDataSet(codes);
  TChoixEnreg choix;
  choix.DataSource = &source;
  choix.NomChamp = Section ? "Code section" : "Code regroupement";
  choix.ChampRech = Section ? "CODE_SEC" : "CODE_REG";
  choix.TitresColonnes = Section ? TTitresColonnes{{"CODE_SEC", "Code section"}, {"LIB_SEC", "Libellé"}}
                                 : TTitresColonnes{{"CODE_REG", "Code regroupement"}, {"LIB_REG", "Libellé"}};
  choix.NbCar = 4;
  if (!choix.Executer()) return;
  EnEdition();
  // The choice leaves the table of codes on the row picked, and the code is read from there;
  // trimmed, it compares equal to a typed one.
  t.FieldByName(Section ? "IM_SEC" : "IM_REG").SetAsString(Trim(codes->FieldByName(choix.ChampRech).AsString()));
  (Section ? DBEditIM_SEC : DBEditIM_REG)->Afficher();
  AfficherCodes();
  DataModuleBDDImmo().ChargementMasque();
}

// Attaches the asset to a structure chosen from a list. Only rows marked as structures are
// offered, never the asset itself, which would make it its own parent.
void TFormSaisieImmobilisations::AssocierStructure() {
  TKELTable& t = Immo();
  if (t.IsEmpty() && t.State() != dsInsert) return;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_IMMO",
      "SELECT IM_STRUCT_TYPE, IM_STRUCT, IM_NUM, IM_LIB\nFROM IMMOBILISATIONS\nWHERE (IM_STRUCT_TYPE = :OUI) AND (IM_NUM <>:NUMERO)",
      false);
  q->ParamByName("OUI").SetAsBoolean(true);
  q->ParamByName("NUMERO").SetAsString(t.FieldByName("IM_NUM").AsString());
  q->Open();
  if (q->IsEmpty()) {
    KelMessageDlg::Afficher("Il n'existe aucune structure à associer à cette immobilisation !", mtInformation, mbOKSeul);
    return;
  }
  // The first two columns serve the query and are hidden from the list; the two others get
  // readable titles.
  q->FieldByName("IM_STRUCT_TYPE").SetVisible(false);
  q->FieldByName("IM_STRUCT").SetVisible(false);
  q->FieldByName("IM_NUM").SetDisplayLabel("Code");
  q->FieldByName("IM_LIB").SetDisplayLabel("Désignation");
  TDataSource source;
  source.SetDataSet(q.get());
  TChoixEnreg choix;
  choix.DataSource = &source;
  choix.NomChamp = "Code";
  choix.ChampRech = "IM_NUM";
  if (choix.Executer()) {
    EnEdition();
    // The parent's number and the "not a structure" mark go together: with one and not the other
    // the asset would be both a component and a structure offered to others.
    t.FieldByName("IM_STRUCT").SetAsString(q->FieldByName("IM_NUM").AsString());
    t.FieldByName("IM_STRUCT_TYPE").SetAsBoolean(false);
    // A component is no vehicle of its own.
    SupprimerVehiculeImmo(t);
  }
  AfficherStructure();
  Poster();
  // The post may move or filter the table; if nothing is left to show, the card closes rather than
  // load an empty row.
  if (t.IsEmpty()) {
    FermerAvecResultat(mrOk);
    return;
  }
  ChargerLigne();
}

// Copies the selected part of the asset's note into the notes of its account. The account must
// exist in the accounts and some text must be selected; both are tested before the notes table is
// opened, so a refusal writes nothing.
void TFormSaisieImmobilisations::EnvoyerVersNotesCompte() {
  TKELTable& t = Immo();
  const std::string compte = Trim(t.FieldByName("IM_NPCI").AsString());
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_NOTA FROM COMPTE WHERE CPT_CODE = :CPT", false);
  q->ParamByName("CPT").SetAsString(compte);
  q->Open();
  if (q->IsEmpty()) {
    KelMessageDlg::Afficher(Format("Opération impossible, compte \"%s\" non existant en comptabilité !", compte), mtWarning, mbOKSeul);
    return;
  }
  const std::string selection = MemoNotes->textCursor().selectedText().replace(QChar(0x2029), "\r\n").toStdString();
  if (Trim(selection).empty()) {
    KelMessageDlg::Afficher("Vous devez sélectionner une partie de la note !", mtWarning, mbOKSeul);
    return;
  }
  std::unique_ptr<TKELTable> notes = KELBdd::CreerTable("DB_D_COMPTA", "NOTES_COMPTE", "", true);
  notes->Append();
  notes->FieldByName("CPT_CODE").SetAsString(compte);
  // The new note is made of the account's own note, then a line naming the asset, then the
  // selection. It is always added as a new row, with the user's code and the day without its time,
  // and leaves earlier notes alone.
  notes->FieldByName("NC_NOTE").SetAsString(KELMemo::Formater(q->FieldByName("CPT_NOTA").AsString()) + "\r\n" +
                                            Format("Immobilisation: \"%s\" - \"%s\"", t.FieldByName("IM_NUM").AsString(),
                                                   t.FieldByName("IM_LIB").AsString()) +
                                            "\r\n" + selection);
  notes->FieldByName("NC_COL").SetAsString(CodeCollaborateur());
  notes->FieldByName("NC_DATE").SetAsDateTime(std::floor(Now()));
  notes->Post();
  KelMessageDlg::Afficher(Format("Informations transférées dans les notes du compte \"%s\".", compte), mtInformation, mbOKSeul);
}

// The key comes as a code in which 112 is F1, and Qt's function keys follow one another too, so
// the distance from F1 is enough to translate it: 115 gives F4. The history then stays open until
// the page changes or the card is shown again.
void TFormSaisieImmobilisations::keyPressEvent(QKeyEvent* Event) {
  // The reserved key held with Ctrl lets the history be corrected.
  const int touche = Qt::Key_F1 + (static_cast<int>(ToucheDeverrouillage()) - 112);
  if ((Event->modifiers() & Qt::ControlModifier) && Event->key() == touche) {
    DeverrouillerHistorique(true);
    Event->accept();
    return;
  }
  TFicheNotesCompte::keyPressEvent(Event);
}

// Watches the fields that need more than a signal: the date and value as the focus moves, the two
// codes, the durations and the calculator. Except for the keys it swallows and a wrong date, it
// only notes something and lets the event go on to the base class.
bool TFormSaisieImmobilisations::eventFilter(QObject* Objet, QEvent* Event) {
  // Events reach the filter while the card is still being built, before its controls are all there.
  if (!FConstruite) return TFicheNotesCompte::eventFilter(Objet, Event);
  // An acquisition date that is none is not written into the row: its own message, the stored date shown again.
  if (Objet == DBEditIM_DATE && Event->type() == QEvent::FocusOut && DBEditIM_DATE->isModified()) {
    TDateTime d = 0;
    const std::string t = Trim(Texte(DBEditIM_DATE));
    if (!t.empty() && t != "/  /" && !DateSaisie(t, d)) {
      // Cleared first, so the control, on receiving the same focus event, does not write the wrong
      // text into the row.
      DBEditIM_DATE->setModified(false);
      // The typing put the card in edit state: with nothing else changed it leaves it, as nothing was written.
      if (Immo().State() == dsEdit && !Immo().Modified()) Immo().Cancel();
      DBEditIM_DATE->Afficher();
      KelMessageDlg::Afficher("Vous devez renseigner une date d'immobilisation !", mtWarning, mbOKSeul);
      // False lets the edit handle its loss of focus normally; only the write has been prevented.
      return false;
    }
  }
  if ((Objet == DBEditIM_REG || Objet == DBEditIM_SEC) &&
      (Event->type() == QEvent::FocusIn || Event->type() == QEvent::FocusOut)) {
    const Qt::FocusReason raison = static_cast<QFocusEvent*>(Event)->reason();
    // True only when the focus goes to another window or a popup. Coming back into the field, or
    // leaving it for another one, lowers the mark, so a stale one cannot silence a real exit.
    FCodeSortieSansDeplacement = Event->type() == QEvent::FocusOut &&
                                 (raison == Qt::ActiveWindowFocusReason || raison == Qt::PopupFocusReason);
  }
  if (Objet == DBEditIM_VAL && Event->type() == QEvent::FocusIn && Immo().Active())
    ValeurChampEnter = Immo().FieldByName("IM_VAL").AsCurrency();
  if (Event->type() == QEvent::KeyPress) {
    for (TPagePlan* p : {&Eco, &Fis}) {
      // Escape in the calculator closes it unevaluated, back in the units used, and leaves the card open.
      if (Objet == p->Prat->EditCalc() && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Escape) {
        // The units used take the focus back, and returning true keeps Escape from reaching the
        // card, where it would close it.
        p->Prat->EditCalc()->hide();
        p->Prat->setFocus();
        return true;
      }
      if (Objet != p->Annee && Objet != p->Mois) continue;
      const QString t = static_cast<QKeyEvent*>(Event)->text();
      if (t.size() == 1 && t[0].isPrint()) {
        // A character outside ASCII is turned into "x", which the next test refuses; isdigit is
        // thus never given a value it cannot take.
        const char c = t[0].unicode() < 128 ? static_cast<char>(t[0].unicode()) : 'x';
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.')) return true;
      }
      // A duration being typed replaces the stored one; a key that moves (Tab, an arrow) types nothing.
      const int touche = static_cast<QKeyEvent*>(Event)->key();
      const bool saisie = (t.size() == 1 && t[0].isPrint()) || touche == Qt::Key_Backspace || touche == Qt::Key_Delete;
      if (saisie && Immo().Active() && !Immo().IsEmpty()) {
        EnEdition();
        // Zero until QuitterDuree writes the new duration from both edits. If the row is saved in
        // between, AvantEnregistrement takes the texts from the screen, so the zero is not what
        // counts.
        Immo().FieldByName(p->Fiscal ? "IM_FIS_DUR" : "IM_ECO_DUR").SetAsCurrency(Currency());
      }
    }
  }
  return TFicheNotesCompte::eventFilter(Objet, Event);
}

// Callables are moved into the holders, and registering again replaces the previous one. An empty
// callable removes the feature, which the two "Installe" functions then report.
void DefinirTransfertImmoEnCours(TOuvrirTransfertImmoEnCours Ouvrir) { TransfertImmoEnCours() = std::move(Ouvrir); }
bool TransfertImmoEnCoursInstalle() { return TransfertImmoEnCours() != nullptr; }
void DefinirChoixVehiculeImmo(TChoisirVehiculeImmo Choisir) { ChoixVehiculeImmo() = std::move(Choisir); }
bool ChoixVehiculeImmoInstalle() { return ChoixVehiculeImmo() != nullptr; }

// Gives the disposals window a way to create an asset without depending on this card. The call
// asks for a direct creation with no number, and 99 stands for no field to focus; the card is
// built on the stack and gone when the function returns.
void InstallerFicheCreationImmo() {
  TFormGestionCessions::DefinirFicheCreationImmo([](QWidget* Parent) {
    TFormSaisieImmobilisations fiche(Parent);
    fiche.AfficherFeuille("", true, 99);
  });
}

}  // namespace kel
