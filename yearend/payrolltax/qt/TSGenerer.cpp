// The salary-tax declarations window (see TSGenerer.h).
#include "yearend/payrolltax/qt/TSGenerer.h"
#include "yearend/payrolltax/qt/TSDeclarationDetailCalcul.h"
#include "yearend/payrolltax/qt/TSDeclarationEditions.h"

#include <exception>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "assets/yearend/OutilsCloture.h"
#include "booklet/qt/U_FormModifEtatDetail.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "edi/qt/F_EDIPAYE.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "reports/ChampDynamiqueDossier.h"
#include "reports/LiaisonExcel.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_Composants.h"
#include "reports/ui/U_FenetreModification.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_Previsualisation.h"
#include "ui/TAttente.h"
#include "ui/qt/TFormHintFenetre.h"
#include "ui/qt/KELFormes.h"
#include "yearend/framework/UtilsORI.h"
#include "yearend/payrolltax/salarytax/DatamoduleTS.h"
#include "yearend/payrolltax/salarytax/EcrituresTS.h"
#include "yearend/payrolltax/salarytax/Formulaire2501.h"
#include "yearend/payrolltax/salarytax/Formulaire2502.h"

namespace kel {

namespace {

// A form's generation runs under its wait window; a failure is raised again once the window has closed.
template <class F>
void SousAttenteGenerationTS(const char* Nom, F&& Travail) {
  // The callback reports its failure through this variable, which is declared before the window so
  // that it is still there once Executer has returned. It stays null when Travail succeeds.
  std::exception_ptr erreur;
  TAttente attente(Nom);
  attente.SetTitre("Patientez...");
  attente.SetTexte("Traitement en cours...");
  attente.SurTraitement = [&](TAttente*) {
    try {
      Travail();
    } catch (...) {
      erreur = std::current_exception();
    }
  };
  attente.Executer();
  // The null test is required: std::rethrow_exception has undefined behaviour on an empty pointer.
  // Callers therefore see a failed Travail as an ordinary exception, with the statements after
  // their call skipped.
  if (erreur) std::rethrow_exception(erreur);
}

// The publisher's name the forms print in place of "#EDITEUR".
const char* const EditeurTSGenerer = "Praxova";

// QString::fromStdString decodes UTF-8, so texts handed to this function must be UTF-8 for their
// accents to display.
QString QTSG(const std::string& S) { return QString::fromStdString(S); }

// Replaces each occurrence of Motif in a copy of the text. The search resumes after the inserted
// text, so a Par that itself contains Motif is not expanded again: "A#B#" with "#" replaced by
// "1#" gives "A1#B1#". Motif must not be empty, since an empty pattern is found at every position
// and the loop would not end.
std::string Remplacer(std::string Texte, const std::string& Motif, const std::string& Par) {
  for (size_t i = Texte.find(Motif); i != std::string::npos; i = Texte.find(Motif, i + Par.size())) Texte.replace(i, Motif.size(), Par);
  return Texte;
}

// Qt makes push buttons in a dialog auto-default, which lets the Enter key trigger them. Turning
// that off keeps Enter from starting a generation or a deletion by accident. The button belongs to
// Parent.
QPushButton* BoutonTSG(const QString& Texte, QWidget* Parent, const char* Nom) {
  auto* b = new QPushButton(Texte, Parent);
  b->setObjectName(Nom);
  b->setAutoDefault(false);
  return b;
}

std::string MontantTSG(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }
// Zero gives an empty text here, whereas MontantTSG formats it like any other amount. The declared
// amounts use this form, so a declared tax of zero shows as a blank cell.
std::string MontantSansCtsTSG(Currency C) { return C == Currency() ? std::string() : KELFormater::Nombre(C, ktcMonnetaireSansCts); }

// A failure of an action is told to the user: it must not leave through the window's event loop.
template <typename F>
void SansExceptionTSG(F&& Action) {
  // The exception ends the action where it was thrown, so the refreshes that a handler does in its
  // last lines are not run after a failure.
  try {
    Action();
  } catch (const std::exception& E) {
    KelMessageDlg::Afficher(MessageException(E), mtError, mbOKSeul);
  }
}

// The handlers use this as their refusal: they return its void result directly, which shows the
// message and leaves in one statement.
void AvertirTSG(const std::string& Message) { KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul); }

// Shown when MoisSelectionne is 0, the value SelectionnerLigne stores when no instalment row is
// selected.
const char* const ChoisirPeriodeGrille = "Veuillez choisir une période en sélectionnant une déclaration dans la grille !";

}  // namespace

// Defaulted in this file because destroying the unique_ptr members needs their complete types,
// which the includes above provide.
TFormTSGenerer::~TFormTSGenerer() = default;

// Builds the widgets and connects them without reading any declaration; FormShow loads the data.
// The two previews and the two modification windows are created once here, because the hooks set
// further down stay attached to them for every later preview.
TFormTSGenerer::TFormTSGenerer(QWidget* Parent)
    : TFicheBDD(Parent),
      FPrevisualisation2501(std::make_unique<TPrevisualisation>()),
      FPrevisualisation2502(std::make_unique<TPrevisualisation>()),
      FModificationFDP2501(std::make_unique<TModificationFDP>()),
      FModificationFDP2502(std::make_unique<TModificationFDP>()) {
  setObjectName("FormTSGenerer");
  setWindowTitle(QString::fromUtf8("Versements provisionnels et régularisation annuelle de la taxe sur les salaires"));
  auto* principal = new QVBoxLayout(this);

  // The instalments.
  auto* acomptes = new QGroupBox(this);
  auto* la = new QVBoxLayout(acomptes);
  LabelTitre = new QLabel(acomptes);
  LabelTitre->setObjectName("LabelTitre");
  QFont gras = LabelTitre->font();
  gras.setBold(true);
  LabelTitre->setFont(gras);
  la->addWidget(LabelTitre);
  // The eight columns follow the order of the textes array in ChargerDeclarations; a column added
  // or moved here must be changed there too.
  DBGridTaxeDossier = new QTableWidget(0, 8, acomptes);
  DBGridTaxeDossier->setObjectName("DBGridTaxeDossier");
  DBGridTaxeDossier->setHorizontalHeaderLabels({QString::fromUtf8("Période"), "Taxe brute", "Franchise th.", QString::fromUtf8("Décote th."),
                                                "Abattement", QString::fromUtf8("Taxe calculée"), QString::fromUtf8("Taxe déclarée"), "EDI"});
  // Whole rows, one at a time: MoisSelectionne can hold only one month, and the actions on an
  // instalment work from it.
  DBGridTaxeDossier->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridTaxeDossier->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGridTaxeDossier->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridTaxeDossier->setColumnWidth(0, 60);
  for (int c = 1; c <= 5; ++c) DBGridTaxeDossier->setColumnWidth(c, 80);
  // The EDI date is still written to this column at each load; it is only kept out of sight.
  DBGridTaxeDossier->setColumnHidden(7, true);
  la->addWidget(DBGridTaxeDossier);
  auto* totaux = new QHBoxLayout;
  totaux->addWidget(new QLabel("Totaux ", acomptes));
  // The labels carry no heading, so their index gives their meaning: AfficherTotaux writes gross
  // tax, franchise, discount, calculated tax and declared tax at 0 to 4.
  for (size_t i = 0; i < LabelsTotaux.size(); ++i) {
    LabelsTotaux[i] = new QLabel(acomptes);
    LabelsTotaux[i]->setObjectName(QString("LabelTotal%1").arg(i));
    totaux->addWidget(LabelsTotaux[i]);
  }
  // Index 1 is the franchise total, which AfficherTotaux keeps filling although it is not
  // displayed.
  LabelsTotaux[1]->setVisible(false);
  XPBitBtnSupprimer = BoutonTSG("Suppr. 2501", acomptes, "XPBitBtnSupprimer");
  totaux->addWidget(XPBitBtnSupprimer);
  la->addLayout(totaux);
  principal->addWidget(acomptes);

  // The regularisation.
  auto* regul = new QGroupBox(this);
  auto* lr = new QGridLayout(regul);
  LabelRegularisation = new QLabel(QString::fromUtf8("Régularisation annuelle CERFA 2502"), regul);
  LabelRegularisation->setFont(gras);
  lr->addWidget(LabelRegularisation, 0, 0, 1, 6);
  // Same order as the amounts written by ChargerDeclarations: positions 0 to 4 come from its array
  // m, and position 5 is the declared tax, formatted apart.
  const char* titres[6] = {"Taxe brute", "Franchise", "Décote", "Abattement", "Taxe calculée", "Taxe déclarée"};
  for (int i = 0; i < 6; ++i) {
    Titres2502[i] = new QLabel(QString::fromUtf8(titres[i]), regul);
    Montants2502[i] = new QLabel(regul);
    Montants2502[i]->setObjectName(QString("Montant2502_%1").arg(i));
    lr->addWidget(Titres2502[i], 1, i);
    lr->addWidget(Montants2502[i], 2, i);
  }
  Contexte2502 = new TContexte(regul);
  Contexte2502->setObjectName("Contexte2502");
  lr->addWidget(Contexte2502, 1, 6);
  XPBitBtnSuppr2502 = BoutonTSG("Suppr. 2502", regul, "XPBitBtnSuppr2502");
  lr->addWidget(XPBitBtnSuppr2502, 2, 6);
  LabelPasDe2502 = new QLabel(regul);
  LabelPasDe2502->setObjectName("LabelPasDe2502");
  lr->addWidget(LabelPasDe2502, 3, 0, 1, 7);
  principal->addWidget(regul);

  // The period.
  auto* periode = new QHBoxLayout;
  periode->addWidget(new QLabel(QString::fromUtf8("Choix de la période :"), this));
  ComboPeriode = new QComboBox(this);
  ComboPeriode->setObjectName("ComboPeriode");
  periode->addWidget(ComboPeriode);
  XPBitBtnCalc = BoutonTSG(QString::fromUtf8("&Générer"), this, "XPBitBtnCalc");
  periode->addWidget(XPBitBtnCalc);
  LabelRythme = new QLabel(this);
  LabelRythme->setObjectName("LabelRythme");
  periode->addWidget(LabelRythme);
  principal->addLayout(periode);

  // The bottom bar.
  auto* barre = new QHBoxLayout;
  // Creates a bottom-bar button with its 2501 and 2502 entries. The action pointers are passed by
  // reference because they are form members that this call fills; they must be set before relier
  // connects them below.
  auto menu = [this, barre](const QString& Texte, const char* Nom, QAction*& A2501, QAction*& A2502, const QString& T2501,
                            const QString& T2502) {
    QPushButton* b = BoutonTSG(Texte, this, Nom);
    auto* m = new QMenu(b);
    A2501 = m->addAction(T2501);
    A2502 = m->addAction(T2502);
    QAction* provision = m->addAction("Provision");
    provision->setVisible(false);
    b->setMenu(m);
    barre->addWidget(b);
    // The entries are enabled again each time the menu opens, so they follow the current selection
    // and the accounting entries that exist at that moment.
    connect(m, &QMenu::aboutToShow, this, [this] { MettreAJourMenus(); });
    return b;
  };
  BoutonEcritures = menu("&Ecritures", "BoutonEcritures", Ecriture2501, Ecriture2502, "Ecriture 2501", "Ecriture 2502");
  BoutonVisu = menu(QString::fromUtf8("&Visu. écr."), "BoutonVisu", MenuItemVisu2501, MenuItemVisu2502, "Ecriture 2501", "Ecriture 2502");
  BoutonSupprEcr = menu(QString::fromUtf8("&Suppr. écr."), "BoutonSupprEcr", MenuItemSuppr2501, MenuItemSuppr2502, "Ecriture 2501", "Ecriture 2502");
  BoutonEditions = BoutonTSG("&Editions", this, "BoutonEditions");
  {
    auto* m = new QMenu(BoutonEditions);
    Dclaration2501 = m->addAction(QString::fromUtf8("Déclaration 2501"));
    Dclaration2502 = m->addAction(QString::fromUtf8("Déclaration 2502"));
    Suividesdclarations1 = m->addAction(QString::fromUtf8("Détail du calcul de la taxe pour la période"));
    Signaltique1 = m->addAction(QString::fromUtf8("Liste des salariés par établissements..."));
    Salairesetfraisprofessionnelspartablissements1 = m->addAction(QString::fromUtf8("Bases imposables par établissements..."));
    BoutonEditions->setMenu(m);
    connect(m, &QMenu::aboutToShow, this, [this] { MettreAJourMenus(); });
    barre->addWidget(BoutonEditions);
  }
  BoutonEDI = BoutonTSG("E&DI-Paiement", this, "BoutonEDI");
  {
    auto* m = new QMenu(BoutonEDI);
    MenuItemEDI2501 = m->addAction("EDI 2501");
    MenuItemEDI2502 = m->addAction("EDI 2502");
    BoutonEDI->setMenu(m);
    connect(m, &QMenu::aboutToShow, this, [this] { MettreAJourMenus(); });
    barre->addWidget(BoutonEDI);
  }
  barre->addStretch();
  BoutonFermer = BoutonTSG("&Fermer", this, "BoutonFermer");
  barre->addWidget(BoutonFermer);
  principal->addLayout(barre);

  // Connects a menu action to a method of the form, with failures shown by SansExceptionTSG. The
  // method pointer M is captured by value because the connection outlives this call.
  auto relier = [this](QAction* A, void (TFormTSGenerer::*M)()) {
    connect(A, &QAction::triggered, this, [this, M] { SansExceptionTSG([this, M] { (this->*M)(); }); });
  };
  relier(Ecriture2501, &TFormTSGenerer::Ecriture2501Click);
  relier(Ecriture2502, &TFormTSGenerer::Ecriture2502Click);
  relier(MenuItemVisu2501, &TFormTSGenerer::MenuItemVisu2501Click);
  relier(MenuItemVisu2502, &TFormTSGenerer::MenuItemVisu2502Click);
  relier(MenuItemSuppr2501, &TFormTSGenerer::MenuItemSuppr2501Click);
  relier(MenuItemSuppr2502, &TFormTSGenerer::MenuItemSuppr2502Click);
  relier(Dclaration2501, &TFormTSGenerer::Dclaration2501Click);
  relier(Dclaration2502, &TFormTSGenerer::Dclaration2502Click);
  relier(Suividesdclarations1, &TFormTSGenerer::Suividesdclarations1Click);
  relier(Signaltique1, &TFormTSGenerer::Signaltique1Click);
  relier(Salairesetfraisprofessionnelspartablissements1, &TFormTSGenerer::Salairesetfraisprofessionnelspartablissements1Click);
  relier(MenuItemEDI2501, &TFormTSGenerer::MenuItemEDI2501Click);
  relier(MenuItemEDI2502, &TFormTSGenerer::MenuItemEDI2502Click);
  connect(XPBitBtnCalc, &QPushButton::clicked, this, [this] { SansExceptionTSG([this] { XPBitBtnCalcClick(); }); });
  connect(XPBitBtnSupprimer, &QPushButton::clicked, this, [this] { SansExceptionTSG([this] { XPBitBtnSupprimerClick(); }); });
  connect(XPBitBtnSuppr2502, &QPushButton::clicked, this, [this] { SansExceptionTSG([this] { XPBitBtnSuppr2502Click(); }); });
  connect(BoutonFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  // Reacts to a choice made by the user. When the code moves the combo it goes through
  // ChoisirPeriode, which silences this signal and stores the index itself.
  connect(ComboPeriode, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int I) { FDeclarations.IndexPeriode = I; });
  // A click also refreshes the entry buttons, which looks up the accounting entries. A click on
  // the cell that is already current does not emit currentCellChanged, so the row is selected here
  // as well.
  connect(DBGridTaxeDossier, &QTableWidget::cellClicked, this, [this](int Ligne, int) {
    SelectionnerLigne(Ligne);
    SansExceptionTSG([this] { ActiverBoutonsEcritures(); });
  });
  // Covers keyboard moves and changes of current cell made by the code. Only the month is updated,
  // without the lookup of entries that a click does. A row of -1, meaning no current cell, resets
  // the month to 0.
  connect(DBGridTaxeDossier, &QTableWidget::currentCellChanged, this, [this](int Ligne, int, int, int) { SelectionnerLigne(Ligne); });

  // The forms' pages.
  for (TPrevisualisation* p : {FPrevisualisation2501.get(), FPrevisualisation2502.get()}) {
    p->FctCode = "RTSA";
    // PreparerPages reads DateFinEtat when this hook runs, so the EditerDeclaration methods set
    // that member before they add any page to the preview.
    p->Moniteur().SurApresChargementEtat = [this](TFormPrev& M) { PreparerPages(M); };
    p->Moniteur().SurEvaluerDynas = [](TFormPrev&, TCChampDynamique& Champ) { RemplirChampDossierORI(Champ); };
  }
  // Only the 2502 stores carried-over values: its calculated fields whose code contains "REPORT="
  // are given a handler that writes to the table TS_2502.
  FPrevisualisation2502->Moniteur().SurApresChargement = [this](TFormPrev& M) {
    TListeImpressionVRE& liste = M.ListeImpressionVRE();
    for (int i = 0; i < liste.Count(); ++i) {
      TListeComposants& composants = liste.Elements(i).IVRE->Composants();
      // Components are numbered from 1 to NbComposants included, unlike the elements of the print
      // list, which start at 0.
      for (int c = 1; c <= composants.NbComposants(); ++c)
        if (auto* calcul = dynamic_cast<TCCalcul*>(composants.LComposant(c)); calcul && calcul->Code().find("REPORT=") != std::string::npos) {
          // PreparerPages replaces "#" in the rule of a calculated field but not in its code, so
          // the code is completed here.
          calcul->SetCode(Remplacer(calcul->Code(), "#", DateFinEtat));
          calcul->SurCalculer = [this](TCChampDynamique& Champ) {
            // The table is opened by the first field that needs it and shared by the following
            // ones. EditerDeclaration2502 releases it after the preview.
            if (!FTableTS_2502) FTableTS_2502 = KELBdd::CreerTable("DB_D_REVISION", "TS_2502", "PrimaryKey");
            EnregistrerReport(Champ, *FTableTS_2502, "TS_2502_CODE", "");
          };
        }
    }
    // The second page takes cells from the first: computed again.
    if (liste.Count() > 1) liste.Elements(1).IVRE->Executer();
  };
  // Buttons on the modification sheet run the instructions stored in them. The reference to B can
  // be captured because SansExceptionTSG runs the action before this callback returns.
  FModificationFDP2501->Feuille().SurClickBoutons = [this](TCBouton& B) {
    SansExceptionTSG([this, &B] { ExecuterActionChamp(*FModificationFDP2501, B.Instructions, MillesimeEtats("2501_P1"), FinExercice()); });
  };
  FModificationFDP2502->Feuille().SurClickBoutons = [this](TCBouton& B) {
    SansExceptionTSG([this, &B] { ExecuterActionChamp(*FModificationFDP2502, B.Instructions, MillesimeEtats("2502_P1"), FinExercice()); });
  };
  // The handlers open their windows only through these four members, so replacing one changes how
  // a result is shown without touching the handler. The values set here open the real windows.
  MontrerApercu = [](TPrevisualisation& Apercu) { Apercu.Previsualiser(); };
  LancerDetailCalcul = [](TFormTSDetailCalcul& Edition) { Edition.LancerEdition(diPrevu); };
  OuvrirEditions = [](TFormTSEditions& Editions) { Editions.ShowModal(); };
  // Copies the prepared values into the payment form, which lives only for this call: everything
  // it needs must be set before AfficherFeuilleEDIPAYE.
  OuvrirEDIPAYE = [this](const TValeursEDITS& V) {
    TFormEDIPAYE f(this);
    f.TypGen = V.TypGen;
    f.MilEtat = V.MilEtat;
    f.NumAc = V.NumAc;
    f.APayer = V.APayer;
    f.DateGen = V.DateGen;
    f.DateDeb = V.DateDeb;
    f.DateFin = V.DateFin;
    f.AfficherFeuilleEDIPAYE();
  };
}

// Completes the texts of the loaded pages. In merge keys and calculation rules, "#" stands for
// DateFinEtat: if that member held "P1", a key "AB#C" would become "ABP1C". Labels only have the
// whole marker "#EDITEUR" replaced, so a lone "#" in a caption is printed as it is.
void TFormTSGenerer::PreparerPages(TFormPrev& Moniteur) {
  TListeImpressionVRE& liste = Moniteur.ListeImpressionVRE();
  for (int i = 0; i < liste.Count(); ++i) {
    TListeComposants& composants = liste.Elements(i).IVRE->Composants();
    // Component numbers start at 1 and the last one is NbComposants itself, hence the inclusive
    // bound.
    for (int c = 1; c <= composants.NbComposants(); ++c) {
      TCComposant* composant = composants.LComposant(c);
      if (auto* rubrique = dynamic_cast<TCRubrique*>(composant)) {
        // The setter is called only for keys that hold the marker; the others are left untouched.
        if (rubrique->CleDeFusion().find('#') != std::string::npos) rubrique->SetCleDeFusion(Remplacer(rubrique->CleDeFusion(), "#", DateFinEtat));
      } else if (auto* calcul = dynamic_cast<TCCalcul*>(composant)) {
        if (calcul->Regle().find('#') != std::string::npos) calcul->SetRegle(Remplacer(calcul->Regle(), "#", DateFinEtat));
      } else if (auto* label = dynamic_cast<TCXLabel*>(composant)) {
        label->Caption = Remplacer(label->Caption, "#EDITEUR", EditeurTSGenerer);
      }
    }
  }
}

// Checks the year and the dossier, then rebuilds the whole state of the window. Both checks throw
// EGestion before anything is changed, and ShowModal turns that into a message and a cancelled
// opening. fAnnee and fRythmeDeclaration must be set beforehand.
void TFormTSGenerer::FormShow() {
  if (KELBdd::CreerRequete("DB_C_REVISION", Format("SELECT TS_PARAM_ANNEE FROM TS_PARAM WHERE TS_PARAM_ANNEE = %d", fAnnee))->Eof())
    throw EGestion(Format("L'année %s n'a pas été trouvée dans le paramétrage commun !", std::to_string(fAnnee)));
  {
    // The query is created closed, since its two parameters have to be given before Open.
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_C_COMMUN", "SELECT DOS_CODE FROM DOSSIER WHERE CAB_CODE = :CAB AND DOS_CODE = :DOS", false);
    q->ParamByName("CAB").SetAsString(CodeCabinetEnCours());
    q->ParamByName("DOS").SetAsString(CodeDossierEnCours());
    q->Open();
    if (q->Eof())
      throw EGestion(Format("Le dossier %s du cabinet %s n'a pas été trouvé dans le paramétrage commun !", CodeDossierEnCours(), CodeCabinetEnCours()));
  }
  // Created at the first showing and kept for later ones. It must exist before
  // ChargerDeclarations, which dereferences it to store the balance of the regularisation.
  if (!FDonnees) FDonnees = std::make_unique<TDatamoduleTS>();
  // A new object drops the period and the month left selected by an earlier showing.
  FDeclarations = TDeclarationsTS(fAnnee, fRythmeDeclaration);
  CumulTaxeCalc = CumulTaxeDecl = Currency();
  {
    // Without the blocker, clear and the first addItem would emit currentIndexChanged and
    // overwrite IndexPeriode with -1, then 0.
    const QSignalBlocker bloque(ComboPeriode);
    ComboPeriode->clear();
    for (const std::string& p : FDeclarations.Periodes()) ComboPeriode->addItem(QTSG(p));
  }
  LabelRythme->setText(QTSG(FDeclarations.LibelleRythme()));
  // The position is computed first, then ChoisirPeriode copies it to the combo. The loading comes
  // after, because the totals depend on the selected period.
  FDeclarations.PositionDerniereDeclaration();
  ChoisirPeriode(FDeclarations.IndexPeriode);
  ChargerDeclarations();
  // Must follow ChargerDeclarations, as it relies on the loaded instalments and on the selected
  // month.
  ActiverBoutonsEcritures();
  Contexte2502->setToolTip(QString::fromUtf8(
      "Cette zone présente la régularisation annuelle de la taxe sur les salaires qui est éditée via le CERFA 2502.\r\nLa taxe brute est la "
      "taxe apparaissant ligne 13 du CERFA et est calculée sur des seuils annuels.\r\nLa décote est également calculée selon les seuils "
      "annuels.\r\nPar contre, comme le calcule le CERFA 2502, la taxe calculée est une différence entre les taxes calculées sur les CERFA "
      "2501 \r\net la taxe annuelle calculée sur le CERFA 2502, en tenant compte des éventuels décote et franchise.\r\nLes cases \"Taxe "
      "brute\", \"Franchise\", \"Décote\" et \"Abattement\" représentent les valeurs de l'année.\r\nLa case \"Taxe calculée\" représente la "
      "valeur du dernier mois. La case \"Taxe déclarée\" représente le solde à payer."));
  LabelTitre->setText(QTSG("Versement des acomptes provisionnels CERFA 2501 - taxe sur les salaires " + std::to_string(fAnnee)));
  // The payment button is unavailable to a connection with the web client access, whatever
  // declarations exist.
  BoutonEDI->setEnabled(!ConnexionCollaborateur().AccesClientComptaEntWeb());
}

// A failure while loading is shown and gives mrCancel, so the caller sees the same result as a
// window that was closed. Only FormShow is covered by this catch.
int TFormTSGenerer::ShowModal() {
  try {
    FormShow();
  } catch (const std::exception& E) {
    KelMessageDlg::Afficher(MessageException(E), mtError, mbOKSeul);
    return mrCancel;
  }
  return ExecuterModal(*this);
}

// Keeps the combo and FDeclarations on the same period. The signal is blocked because the index is
// stored explicitly on the last line, even when the combo already had it and would emit nothing.
void TFormTSGenerer::ChoisirPeriode(int Index) {
  const QSignalBlocker bloque(ComboPeriode);
  ComboPeriode->setCurrentIndex(Index);
  FDeclarations.IndexPeriode = Index;
}

// Turns a grid row into a month, with 0 meaning no selection. With instalments for months 1, 2 and
// 3, row 2 gives month 3, while rows -1 and 3 are out of range and give 0.
void TFormTSGenerer::SelectionnerLigne(int Ligne) {
  FDeclarations.MoisSelectionne = Ligne >= 0 && Ligne < static_cast<int>(FAcomptes.size()) ? FAcomptes[Ligne].Mois : 0;
}

// Reads the instalments and the regularisation again and redraws everything that depends on them.
// The handlers call it after a change. It moves the selection to the last instalment, so a caller
// that needs the month chosen by the user must use it before this call.
void TFormTSGenerer::ChargerDeclarations() {
  // The two sums restart from zero because the loop below adds each instalment to them; otherwise
  // every reload would count the rows again.
  CumulTaxeCalc = CumulTaxeDecl = Currency();
  FAcomptes = FDeclarations.Acomptes();
  // Going through zero rows removes the old items and the old current cell before the new rows are
  // created.
  DBGridTaxeDossier->setRowCount(0);
  DBGridTaxeDossier->setRowCount(static_cast<int>(FAcomptes.size()));
  for (int i = 0; i < static_cast<int>(FAcomptes.size()); ++i) {
    const TLigneDeclarationTS& l = FAcomptes[i];
    // The month is padded to two digits: month 3 of 2024 gives "03/2024". The declared tax is the
    // only amount here without cents, blank when zero.
    const std::string textes[8] = {Format("%.2d/%d", l.Mois, l.Annee), MontantTSG(l.TaxeBruteL13), MontantTSG(l.Franchise),
                                   MontantTSG(l.Decote),  MontantTSG(l.Abattement), MontantTSG(l.TaxeNetteDue),
                                   MontantSansCtsTSG(l.TaxeNetteDueDeclaree), TexteDateTS(l.EDI)};
    // The grid takes ownership of each item and deletes it when its row is removed.
    for (int c = 0; c < 8; ++c) DBGridTaxeDossier->setItem(i, c, new QTableWidgetItem(QTSG(textes[c])));
    CumulTaxeCalc += l.TaxeNetteDue;
    CumulTaxeDecl += l.TaxeNetteDueDeclaree;
  }
  // The grid on its last row.
  if (!FAcomptes.empty()) DBGridTaxeDossier->setCurrentCell(static_cast<int>(FAcomptes.size()) - 1, 0);
  // Done explicitly because an empty list has no current cell to set: -1 then puts the month at 0,
  // and no month of an earlier load survives.
  SelectionnerLigne(FAcomptes.empty() ? -1 : static_cast<int>(FAcomptes.size()) - 1);
  // Every reading of the regularisation row stores its declared balance from the form's boxes.
  TFormulaire2502(*FDonnees, FDeclarations).EnregistrerSolde();
  // Read only after EnregistrerSolde, so that the declared balance displayed below is the one just
  // stored.
  const std::optional<TLigneDeclarationTS> r = FDeclarations.Regularisation();
  const bool existe = r.has_value();
  for (QWidget* w : {static_cast<QWidget*>(LabelRegularisation), static_cast<QWidget*>(Contexte2502), static_cast<QWidget*>(XPBitBtnSuppr2502)})
    w->setVisible(existe);
  // Either the amounts or the sentence saying that there is no regularisation is visible, never
  // both.
  for (int i = 0; i < 6; ++i) {
    Titres2502[i]->setVisible(existe);
    Montants2502[i]->setVisible(existe);
  }
  LabelPasDe2502->setVisible(!existe);
  LabelPasDe2502->setText(existe ? QString() : QString::fromUtf8("Pas de régularisation annuelle (CERFA 2502) générée jusqu'à présent pour cette année."));
  if (existe) {
    // Only the first five values are filled, and the loop stops there. The sixth box holds the
    // declared tax and is written separately, without cents and blank when zero.
    const Currency m[6] = {r->TaxeBruteL13, r->Franchise, r->Decote, r->Abattement, r->TaxeNetteDue};
    for (int i = 0; i < 5; ++i) Montants2502[i]->setText(QTSG(MontantTSG(m[i])));
    Montants2502[5]->setText(QTSG(MontantSansCtsTSG(r->TaxeNetteDueDeclaree)));
  }
  // Last, because it displays the two sums accumulated by the loop above.
  AfficherTotaux();
}

// The totals come from two sources. Gross tax, franchise and discount are computed by
// MiseAJourGrilleTaxeDossier2 for the year and the selected period, while calculated and declared
// tax are the sums of the rows loaded in the grid: calculated taxes of 100 and 150 show 250.
// ChargerDeclarations must therefore have run first.
void TFormTSGenerer::AfficherTotaux() {
  const TRetourFonctionGrilleTaxeDossier2 t = FDeclarations.MiseAJourGrilleTaxeDossier2(fAnnee, FDeclarations.PeriodeSelectionnee());
  LabelsTotaux[0]->setText(QTSG(MontantTSG(t.TotalTaxeBruteL13)));
  LabelsTotaux[1]->setText(QTSG(MontantTSG(t.TotalFranchise)));
  LabelsTotaux[2]->setText(QTSG(MontantTSG(t.TotalDecote)));
  LabelsTotaux[3]->setText(QTSG(MontantTSG(CumulTaxeCalc)));
  LabelsTotaux[4]->setText(QTSG(MontantSansCtsTSG(CumulTaxeDecl)));
}

// Gives the reference by which the accounting entry of a declaration is found. For an instalment,
// an empty text means that no row is selected, and callers must test for it before searching. The
// regularisation does not depend on the grid's selection.
std::string TFormTSGenerer::ReferenceDe(bool Regularisation) const {
  if (Regularisation) return ReferenceEcritureTS(fAnnee, FDeclarations.MoisRegularisation());
  return FDeclarations.MoisSelectionne == 0 ? std::string() : ReferenceEcritureTS(fAnnee, FDeclarations.MoisSelectionne);
}

// With no month selected there is no reference to look for, so the answer is false without a
// search.
bool TFormTSGenerer::Ecriture2501Existe() const {
  const std::string r = ReferenceDe(false);
  return !r.empty() && TDeclarationsTS::EcritureExiste(r);
}

bool TFormTSGenerer::Ecriture2502Existe() const { return TDeclarationsTS::EcritureExiste(ReferenceDe(true)); }

// The view and delete buttons are enabled when either kind of entry exists, and also when there is
// no instalment at all. They only open menus: MettreAJourMenus then decides entry by entry, and
// the actions check again that the accounting entry exists.
void TFormTSGenerer::ActiverBoutonsEcritures() {
  const bool actifs = FAcomptes.empty() || Ecriture2501Existe() || Ecriture2502Existe();
  BoutonVisu->setEnabled(actifs);
  BoutonSupprEcr->setEnabled(actifs);
}

// Runs just before a menu opens. Viewing and deleting need an existing accounting entry; printing
// and EDI need the declaration itself, that is a regularisation for the 2502 and a selected month
// for the 2501. The actions that create entries are not touched here, since Ecrire gives its own
// refusals.
void TFormTSGenerer::MettreAJourMenus() {
  const bool e2501 = Ecriture2501Existe(), e2502 = Ecriture2502Existe();
  for (QAction* a : {MenuItemVisu2501, MenuItemSuppr2501}) a->setEnabled(e2501);
  for (QAction* a : {MenuItemVisu2502, MenuItemSuppr2502}) a->setEnabled(e2502);
  const bool regul = FDeclarations.Regularisation().has_value(), acompte = FDeclarations.MoisSelectionne != 0;
  Dclaration2502->setEnabled(regul);
  Dclaration2501->setEnabled(acompte);
  MenuItemEDI2502->setEnabled(regul);
  MenuItemEDI2501->setEnabled(acompte);
}

// Generates the declaration of the period chosen in the combo. All refusals come before the first
// Declarer, so a refused period leaves the data unchanged.
void TFormTSGenerer::XPBitBtnCalcClick() {
  const int32_t p = FDeclarations.PeriodeSelectionnee();
  int ae = 0, me = 0, je = 0;
  DecodeDate(FinExercice(), ae, me, je);
  // Last month that may be declared: the month in which the exercise ends when the activity has
  // stopped, otherwise 12. With a stop and an exercise ending on 30/09/2024, rm is 9: for 2024,
  // period 9 passes and period 10 is refused. For 2023 the limit does not apply, because fAnnee is
  // below ae.
  const int32_t rm = TDeclarationsTS::ArretActivite() != taAucun ? me : 12;
  if (p == 0) return AvertirTSG("Vous devez selectionner une période au préalable dans la liste déroulante.");
  // Declarations are generated in order of time: an earlier period is refused as long as later
  // ones exist.
  if (FDeclarations.DeclarationsPosterieures())
    return AvertirTSG("Vous ne pouvez pas déclarer à cette date, car des déclarations postérieures à celle-ci existent.");
  if (p > rm && fAnnee >= ae) return AvertirTSG("Vous ne pouvez pas déclarer au delà de votre mois de cessation d'activité.");
  // A validated accounting entry freezes its period, so the declaration behind it can no longer be
  // generated again.
  if (EcritureORIValidee(ReferenceEcritureTS(fAnnee, p), false))
    return AvertirTSG("L'écriture correspondante existe et est validée.\r\nLes éléments de cette période (génération, déclaration, écritures...) "
                   "ne peuvent être supprimés.");
  // Both are passed to Declarer: r carries the computed result on to the form, and editer tells
  // whether the form is to be shown.
  TRetourTaxeNetteDue r;
  bool editer = false;
  if (FDeclarations.EstRegularisation()) {
    AvertirTSG("Vous êtes en situation de régularisation annuelle (dernière période ou fin d'activité).");
    TFormulaire2502 f(*FDonnees, FDeclarations);
    bool declaree = false;
    // Only the computation runs under the wait window. The result is brought out through declaree
    // so that the preview opens after that window has closed.
    SousAttenteGenerationTS("AttenteChargementDeclaration2502", [&] { declaree = f.Declarer(r, editer); });
    if (declaree && editer) EditerDeclaration2502(r);
  } else {
    TFormulaire2501 f(*FDonnees, FDeclarations);
    bool declaree = false;
    SousAttenteGenerationTS("AttenteChargementDeclaration", [&] { declaree = f.Declarer(r, editer); });
    if (declaree) {
      // Reloading before the form is prepared puts the selection on the last instalment. Later
      // declarations were refused above, so that row is the period just generated.
      ChargerDeclarations();
      if (editer) EditerDeclaration2501(r);
    }
  }
  // Done whether or not a declaration was made: the period moves first, then the combo, then the
  // grid and totals that depend on it, and last the buttons.
  FDeclarations.PositionDerniereDeclaration();
  ChoisirPeriode(FDeclarations.IndexPeriode);
  ChargerDeclarations();
  ActiverBoutonsEcritures();
}

// Prepares the document, previews it and then completes it. Resultat is the outcome of a
// generation, or a default one when an existing declaration is opened again. The preview object is
// reused from one call to the next, so everything specific to the declaration is set again here.
void TFormTSGenerer::EditerDeclaration2501(const TRetourTaxeNetteDue& Resultat) {
  TFormulaire2501 f(*FDonnees, FDeclarations);
  const TDeclaration2501 d = f.PreparerDeclaration2501(Resultat);
  TPrevisualisation& p = *FPrevisualisation2501;
  // Only a new declaration is given the modification window. The null must be assigned in the
  // other case, or the window of a previous preview would remain attached. The form keeps
  // ownership.
  p.Moniteur().FenetreFDP = d.Nouvelle ? FModificationFDP2501.get() : nullptr;
  // Must come before the page is added and shown, since the loading hooks replace "#" with this
  // value.
  DateFinEtat = d.Prefixe;
  // Removes the pages of the previous preview, which would otherwise appear again with the new
  // one.
  p.ViderListeEtats();
  p.AjouterEtat("2501_P1.VRE", d.Document);
  MontrerApercu(p);
  // Called once MontrerApercu has returned, with the same prepared document.
  f.TerminerDeclaration2501(d);
}

// Same course as for the 2501, with two pages and the carried-over values that the loading hook
// saves to TS_2502.
void TFormTSGenerer::EditerDeclaration2502(const TRetourTaxeNetteDue& Resultat) {
  TFormulaire2502 f(*FDonnees, FDeclarations);
  const TDeclaration2502 d = f.PreparerDeclaration2502(Resultat);
  TPrevisualisation& p = *FPrevisualisation2502;
  p.Moniteur().FenetreFDP = d.Nouvelle ? FModificationFDP2502.get() : nullptr;
  DateFinEtat = d.Prefixe;
  p.ViderListeEtats();
  // The order matters: the loading hook computes the element at index 1 again because it takes
  // cells from the first, so the second page has to be added second.
  p.AjouterEtat("2502_P1.VRE", d.Document1);
  p.AjouterEtat("2502_P2.VRE", d.Document2);
  MontrerApercu(p);
  // Releases the table that the "REPORT=" fields opened during the preview; the next preview opens
  // its own.
  FTableTS_2502.reset();
}

// Opens the declaration of the selected row again. It passes an empty result because nothing has
// been computed in this call. Afterwards the period and the grid go back to the last declaration.
void TFormTSGenerer::Dclaration2501Click() {
  if (FDeclarations.MoisSelectionne == 0) return AvertirTSG(ChoisirPeriodeGrille);
  EditerDeclaration2501(TRetourTaxeNetteDue());
  FDeclarations.PositionDerniereDeclaration();
  ChoisirPeriode(FDeclarations.IndexPeriode);
  ChargerDeclarations();
}

void TFormTSGenerer::Dclaration2502Click() {
  // An empty text means that the form may be opened again; otherwise it is the message to show.
  // The other refusals in this window follow the same convention.
  const std::string refus = TFormulaire2502(*FDonnees, FDeclarations).RefusReedition();
  if (!refus.empty()) return AvertirTSG(refus);
  EditerDeclaration2502(TRetourTaxeNetteDue());
  FDeclarations.PositionDerniereDeclaration();
  ChoisirPeriode(FDeclarations.IndexPeriode);
  ChargerDeclarations();
}

// The start of the period and the month are both the selected month, so the detail covers that
// single declaration.
void TFormTSGenerer::Suividesdclarations1Click() {
  if (FDeclarations.MoisSelectionne == 0) return AvertirTSG(ChoisirPeriodeGrille);
  TFormTSDetailCalcul f(this);
  f.ExerciceCivil = fAnnee;
  f.Mois = f.PeriodeDebut = FDeclarations.MoisSelectionne;
  f.RythmeDecl = fRythmeDeclaration;
  LancerDetailCalcul(f);
}

void TFormTSGenerer::Editions(TTypeEditionTS Type) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_REVISION", Format("SELECT TS_PARAM_ANNEE FROM TS_PARAM WHERE TS_PARAM_ANNEE = %d", fAnnee));
  const int32_t annee = q->Eof() ? fAnnee : q->FieldByName("TS_PARAM_ANNEE").AsInteger();
  // Counts the employee rows attached to the establishments of the year. With none, both lists
  // would be empty, so the user is told before the selection dialog opens.
  if (KELBdd::CompterNbEnregRequete("DB_D_REVISION",
                                    Format("SELECT TS_TAXE_SALARIE.TTS_CODE FROM TS_TAXE_SALARIE INNER JOIN TS_TAXE_ETABLISSEMENT ON "
                                           "TS_TAXE_SALARIE.TTE_CODE = TS_TAXE_ETABLISSEMENT.TTE_CODE WHERE TTE_ANNEE = %d",
                                           annee)) == 0)
    return AvertirTSG("Vous n'avez pas de salariés affectés sur cette année !");
  // The year and the kind are set before the dialog opens, because its ShowModal prepares the
  // controls for the kind.
  TFormTSEditions f(this);
  f.FAnnee = annee;
  f.FTypeEditions = Type;
  OuvrirEditions(f);
}

// The combo is set again from IndexPeriode even when nothing was deleted, so both agree in either
// case. The reload and the buttons are needed only after an actual deletion.
void TFormTSGenerer::XPBitBtnSupprimerClick() {
  TFormulaire2501 f(*FDonnees, FDeclarations);
  const bool supprime = f.Supprimer();
  ChoisirPeriode(FDeclarations.IndexPeriode);
  if (!supprime) return;
  ChargerDeclarations();
  ActiverBoutonsEcritures();
}

// Here nothing at all is refreshed when the deletion did not take place.
void TFormTSGenerer::XPBitBtnSuppr2502Click() {
  if (!TFormulaire2502(*FDonnees, FDeclarations).Supprimer()) return;
  ChoisirPeriode(FDeclarations.IndexPeriode);
  ChargerDeclarations();
  ActiverBoutonsEcritures();
}

// Prepares the accounting entry of a declaration and shows it. A missing journal or a missing
// declaration is refused before the assistant is created. The amount handed over is the declared
// tax, not the calculated one.
void TFormTSGenerer::Ecrire(bool Regularisation) {
  ChargerDeclarations();
  if (JournalTS().empty()) return AvertirTSG("Vous devez paramétrer un journal d'écritures dans le paramétrage dossier !");
  int32_t mois = 0;
  Currency declaree;
  if (Regularisation) {
    const std::optional<TLigneDeclarationTS> r = FDeclarations.Regularisation();
    if (!r) return AvertirTSG("Il n'y a pas de déclaration de régularisation annuelle !");
    mois = r->Mois;
    declaree = r->TaxeNetteDueDeclaree;
  } else {
    if (FDeclarations.MoisSelectionne == 0) return AvertirTSG(ChoisirPeriodeGrille);
    for (const TLigneDeclarationTS& l : FAcomptes)
      if (l.Mois == FDeclarations.MoisSelectionne) declaree = l.TaxeNetteDueDeclaree;
    mois = FDeclarations.MoisSelectionne;
  }
  // Declared outside the callback because it is filled under the wait window and used after it, by
  // Previsualiser.
  TGenererEcritureAssistant g;
  // The entry is prepared under the wait window; a failure is raised again once it has closed.
  std::string refus;
  std::exception_ptr erreur;
  TAttente attente("AttenteEcriture");
  attente.SetTitre("Patientez");
  attente.SetTexte("Traitement en cours...");
  attente.SurTraitement = [&](TAttente*) {
    try {
      refus = PreparerEcritureTS(g, fAnnee, fAnnee, mois, declaree);
    } catch (...) {
      erreur = std::current_exception();
    }
  };
  attente.Executer();
  if (erreur) std::rethrow_exception(erreur);
  // PreparerEcritureTS returns an empty text when the entry is ready. Only then is the assistant
  // shown, once the wait window has closed.
  if (!refus.empty()) AvertirTSG(refus);
  else g.Previsualiser();
  // Refreshed because the assistant may have created an entry, which makes viewing and deleting
  // available.
  ActiverBoutonsEcritures();
}

void TFormTSGenerer::Visualiser(bool Regularisation) {
  const std::string reference = ReferenceDe(Regularisation);
  // The value -1 covers both the absence of a selected month and a reference without an entry, so
  // a single test below handles the two cases.
  const int32_t code = reference.empty() ? -1 : ChercherEcritureParReference(reference, true);
  if (code == -1) return AvertirTSG("Il n'y a aucune écriture à visualiser !");
  VisualiserEcritureORI(code);
}

void TFormTSGenerer::SupprimerEcriture(bool Regularisation) {
  const std::string reference = ReferenceDe(Regularisation);
  // The existence is checked again here, since the button can be enabled because of the other kind
  // of entry, or because there is no instalment.
  if (reference.empty() || !TDeclarationsTS::EcritureExiste(reference)) {
    AvertirTSG("Il n'y a aucune écriture à supprimer !");
  } else if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir supprimer cette écriture !", mtConfirmation, mbYesNo) == mrYes) {
    SupprimerEcrituresReference(reference, false, true, false);
    // Success is announced only after checking that the entry has really gone; an entry that is
    // still there gives no such message.
    if (!TDeclarationsTS::EcritureExiste(reference)) KelMessageDlg::Afficher("L'écriture a été supprimée !", mtInformation, mbOKSeul);
  }
  // Reached after a refusal, a "no" to the question and a deletion alike.
  ActiverBoutonsEcritures();
}

// The order matters: EnregistrerEDITS uses the selected month, and ChargerDeclarations then moves
// the selection to the last instalment.
void TFormTSGenerer::MenuItemEDI2501Click() {
  TValeursEDITS v;
  const std::string refus = PreparerEDI2501(FDeclarations, v);
  if (!refus.empty()) return AvertirTSG(refus);
  OuvrirEDIPAYE(v);
  EnregistrerEDITS(FDeclarations, FDeclarations.MoisSelectionne);
  ChargerDeclarations();
}

// There are three outcomes. A refusal stops everything; with v.Ouvrir the payment form opens;
// otherwise only the warning is shown. In the last two cases the EDI is recorded and the grid
// reloaded.
void TFormTSGenerer::MenuItemEDI2502Click() {
  TValeursEDITS v;
  std::string avertissement;
  const std::string refus = PreparerEDI2502(FDeclarations, TFormulaire2502(*FDonnees, FDeclarations), v, avertissement);
  if (!refus.empty()) return AvertirTSG(refus);
  if (v.Ouvrir) OuvrirEDIPAYE(v);
  else AvertirTSG(avertissement);
  // The month comes from the regularisation itself, not from the grid's selection; without a
  // regularisation nothing is recorded.
  if (const std::optional<TLigneDeclarationTS> r = FDeclarations.Regularisation()) EnregistrerEDITS(FDeclarations, r->Mois);
  ChargerDeclarations();
}

// Entry point for the rest of the program. The year and the rhythm are set before ShowModal
// because FormShow builds the declarations from them. The result is that of the dialog, or
// mrCancel when the loading failed.
int AfficherDeclarationsTS(QWidget* Parent, int32_t Annee, TRythmeDeclaration Rythme) {
  TFormTSGenerer f(Parent);
  f.fAnnee = Annee;
  f.fRythmeDeclaration = Rythme;
  return f.ShowModal();
}

}  // namespace kel
