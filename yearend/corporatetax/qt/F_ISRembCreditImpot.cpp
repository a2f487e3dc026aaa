// The refund requests of corporate-tax credits window (see F_ISRembCreditImpot.h).
#include "yearend/corporatetax/qt/F_ISRembCreditImpot.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QShowEvent>
#include <QVBoxLayout>

#include <cctype>

#include "data/KELBdd.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFichier.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "reports/ChampDynamiqueDossier.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_ChargerVRE.h"
#include "reports/U_Composants.h"
#include "reports/ui/U_FenetreModification.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_Previsualisation.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/corporatetax/AcomptesIS.h"
#include "yearend/corporatetax/instalments/DemandeRemboursement2573.h"
#include "yearend/corporatetax/qt/BoutonsPagesAcompteIS.h"
#include "yearend/corporatetax/qt/F_ISCalcul_IS.h"
#include "reports/RemplacerDieseEtats.h"
#include "ui/qt/BoutonFiche.h"

namespace kel {

namespace {

// Gives the path of a request page under the report folder of one forms year: year 2024 and
// "2573_P1.VRE" give RepEtat + "/2024/2573_P1.VRE". The year comes from FMillesimeLiasse, which
// stays 0 until the window is first shown, so no page may be looked up before that.
std::string Page2573(int32_t Millesime, const char* Page) {
  return ParametrageCommun().RepEtat + "/" + std::to_string(Millesime) + "/" + Page;
}

}  // namespace

// Builds the widgets and wires the preview, but reads no request: the list is loaded at the first
// show. The preview callbacks capture this and read FDateGeneration2573 and FMillesimeLiasse when
// they run, so one preview object serves whichever request OuvrirDemande set last.
TFormISRembCreditImpot::TFormISRembCreditImpot(QWidget* Parent)
    : TKELForm(Parent), FPrevisualisation(std::make_unique<TPrevisualisation>()), FModificationFDP(std::make_unique<TModificationFDP>()) {
  setObjectName("FormISRembCreditImpot");
  setWindowTitle(QString::fromUtf8("Demande de remboursement 2573"));
  auto* principal = new QVBoxLayout(this);
  DBGridCreditImpot = new QTableWidget(0, 1, this);
  DBGridCreditImpot->setObjectName("DBGridCreditImpot");
  DBGridCreditImpot->setHorizontalHeaderLabels({QString::fromUtf8("Date de création")});
  DBGridCreditImpot->horizontalHeader()->setStretchLastSection(true);
  DBGridCreditImpot->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridCreditImpot->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGridCreditImpot->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Without this policy Qt does not emit customContextMenuRequested, and the popup menu connected
  // below would not open.
  DBGridCreditImpot->setContextMenuPolicy(Qt::CustomContextMenu);
  principal->addWidget(DBGridCreditImpot);
  auto* bas = new QHBoxLayout();
  principal->addLayout(bas);
  const auto bouton = [this, bas](const char* Nom, const char* Texte) { return BoutonFiche(this, Nom, Texte, bas); };
  BitBtnAjouter = bouton("BitBtnAjouter", "&Ajouter...");
  BitBtnModifier = bouton("BitBtnModifier", "&Modifier...");
  XBitBtnSupprimer = bouton("XBitBtnSupprimer", "&Supprimer...");
  XPBitBtnGenerationEDI = bouton("XPBitBtnGenerationEDI", "EDI-Paiement...");
  BitBtnFermer = bouton("BitBtnFermer", "&Fermer");
  PopupMenu = new QMenu(this);
  MenuItemAjouter = PopupMenu->addAction(QString::fromUtf8("&Ajouter..."));
  MenuItemModifier = PopupMenu->addAction(QString::fromUtf8("&Modifier..."));
  MenuItemSupprimer = PopupMenu->addAction(QString::fromUtf8("&Supprimer..."));
  MenuItemEDI = PopupMenu->addAction(QString::fromUtf8("EDI-Paiement..."));

  // Turns a member function into a slot without parameters that runs it through
  // ExecuterActionFenetre. Qt drops the signal arguments the slot does not take, so
  // cellDoubleClicked, which sends a row and a column, uses the same wrapper as the buttons.
  const auto action = [this](auto F) { return [this, F] { ExecuterActionFenetre([this, F] { (this->*F)(); }); }; };
  connect(BitBtnAjouter, &QPushButton::clicked, this, action(&TFormISRembCreditImpot::BitBtnAjouterClick));
  connect(MenuItemAjouter, &QAction::triggered, this, action(&TFormISRembCreditImpot::BitBtnAjouterClick));
  connect(BitBtnModifier, &QPushButton::clicked, this, action(&TFormISRembCreditImpot::BitBtnModifierClick));
  connect(MenuItemModifier, &QAction::triggered, this, action(&TFormISRembCreditImpot::BitBtnModifierClick));
  connect(DBGridCreditImpot, &QTableWidget::cellDoubleClicked, this, action(&TFormISRembCreditImpot::BitBtnModifierClick));
  connect(XBitBtnSupprimer, &QPushButton::clicked, this, action(&TFormISRembCreditImpot::XBitBtnSupprimerClick));
  connect(MenuItemSupprimer, &QAction::triggered, this, action(&TFormISRembCreditImpot::XBitBtnSupprimerClick));
  connect(XPBitBtnGenerationEDI, &QPushButton::clicked, this, action(&TFormISRembCreditImpot::XPBitBtnGenerationEDIClick));
  connect(MenuItemEDI, &QAction::triggered, this, action(&TFormISRembCreditImpot::XPBitBtnGenerationEDIClick));
  // A scroll area reports this position in the coordinates of its viewport, not of its frame,
  // hence the mapping through viewport(); mapping from the grid itself would shift the menu by the
  // header.
  connect(DBGridCreditImpot, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& P) { PopupMenu->popup(DBGridCreditImpot->viewport()->mapToGlobal(P)); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });

  // The two pages of a request: "#" made its identifier, the forms year in "MILLESIME".
  TPrevisualisation& p = *FPrevisualisation;
  p.SetZoom(67);
  p.FctCode = "RGIS";
  p.SetWindowState(Qt::WindowMaximized);
  p.Moniteur().ModeInteraction = false;
  p.Moniteur().PositionnementAutomatique = false;
  p.Moniteur().FenetreFDP = FModificationFDP.get();
  // Runs after a page is loaded. The identifier is read at that moment, so it must be set before
  // the preview is shown.
  p.Moniteur().SurApresChargementEtat = [this](TFormPrev& M) {
    const std::string id = FDateGeneration2573;
    RemplacerDieseEtats(M.ListeImpressionVRE(), id);
  };
  // MILLESIME is answered from the window's own forms year and returns at once; the other dynamic
  // fields are filled from the dossier, its periods and its currency.
  p.Moniteur().SurEvaluerDynas = [this](TFormPrev&, TCChampDynamique& Champ) {
    if (Champ.Code() == "MILLESIME") {
      Champ.SetEnChaine(std::to_string(FMillesimeLiasse));
      return;
    }
    TPeriodes periodes{};
    RemplirPeriodesExercices(periodes);
    RemplirChampDynamiqueDossier(Champ, periodes, MonnaieDossier());
  };
  FModificationFDP->Feuille().FermeOp = foDemander;
  FModificationFDP->Feuille().SurClickBoutons = [this](TCBouton& B) {
    ExecuterActionFenetre([this, &B] { ExecuterBoutonPageAcompteIS(*FModificationFDP, B.Instructions, FMillesimeLiasse); });
  };
  // OuvrirDemande calls this without testing it, so a replacement must be a callable function: an
  // empty std::function throws std::bad_function_call.
  MontrerApercu = [](TPrevisualisation& Apercu) { Apercu.Previsualiser(); };
}

// Defined here because the header only forward-declares the types held by the two unique_ptr
// members, and deleting them needs the complete types.
TFormISRembCreditImpot::~TFormISRembCreditImpot() = default;

// Qt can send a show event more than once, for example after the window was hidden. FMontre keeps
// the loading to the first one; otherwise the user's selection and the last opened identifier
// would be lost.
void TFormISRembCreditImpot::showEvent(QShowEvent* Event) {
  TKELForm::showEvent(Event);
  if (FMontre) return;
  FMontre = true;
  FDateGeneration2573.clear();
  // Fixed once for the life of the window: the page paths, the MILLESIME field and the EDI payment
  // then share the same year.
  FMillesimeLiasse = AnneeLiasse("02/03/", Now());
  RemplirListe();
  if (!FDemandes.empty()) DBGridCreditImpot->selectRow(0);
  EtatBoutons();
}

// Reloads the identifiers, then rebuilds both the temporary table and the grid from them. Row i of
// the grid is FDemandes[i]; Selection and Selectionner depend on this, so the grid must not be
// sorted on its own.
void TFormISRembCreditImpot::RemplirListe() {
  FDemandes = Demandes2573();
  // The list table of the temporary base.
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  // The table is dropped and created at each refresh, so rows of deleted requests cannot remain
  // and CREATE TABLE does not meet the table of the previous call.
  KELBdd::DetruireTableTemp(temp, "TMP_CRED_IMPOT");
  KELBdd::ExecuterSQL(temp, "CREATE TABLE TMP_CRED_IMPOT (CODE COUNTER, DATE_GEN_ORDRE TEXT(13), LIBELLE TEXT(64), DATE_GEN DATETIME, "
                            "ORDRE_GEN INTEGER, CONSTRAINT PrimaryKey PRIMARY KEY (CODE))");
  KELBdd::ExecuterSQL(temp, "CREATE INDEX SecondKey ON TMP_CRED_IMPOT (DATE_GEN_ORDRE)");
  KELBdd::ExecuterSQL(temp, "CREATE INDEX DATE_ORDRE ON TMP_CRED_IMPOT (DATE_GEN, ORDRE_GEN)");
  const KELValSQL& j = KELValSQLJet::Instance();
  DBGridCreditImpot->setRowCount(static_cast<int>(FDemandes.size()));
  for (size_t i = 0; i < FDemandes.size(); ++i) {
    const std::string& id = FDemandes[i];
    const std::string libelle = Format("Demande de remboursement le %s.", id);
    // An identifier is cut by position: characters 0 to 9 are the date, character 10 is skipped,
    // and the order number starts at 11. A 13-character one thus leaves two digits for the order.
    // The conversion results are not tested, so an identifier that does not parse still gets its
    // row.
    TDateTime d = 0;
    int32_t ordre = 0;
    TryStrToDate(id.substr(0, 10), d);
    TryStrToInt(id.substr(11), ordre);
    KELBdd::ExecuterSQL(temp, "INSERT INTO TMP_CRED_IMPOT (DATE_GEN_ORDRE, LIBELLE, DATE_GEN, ORDRE_GEN) VALUES (" + j.Texte(id) + ", " +
                                  j.Texte(libelle) + ", " + j.LaDate(d) + ", " + std::to_string(ordre) + ")");
    DBGridCreditImpot->setItem(static_cast<int>(i), 0, new QTableWidgetItem(QString::fromStdString(libelle)));
  }
  DataModuleBDDCommun().RafraichirDBTemp();
}

// Returns an empty string when no row is current (Qt gives -1) or the row is outside the list;
// callers take empty as "nothing selected".
std::string TFormISRembCreditImpot::Selection() const {
  const int r = DBGridCreditImpot->currentRow();
  return r < 0 || r >= static_cast<int>(FDemandes.size()) ? std::string() : FDemandes[static_cast<size_t>(r)];
}

// Finds the row again by identifier, since its position may change when the list is rebuilt. It
// needs a list already refreshed, and throws when the identifier is no longer in it.
void TFormISRembCreditImpot::Selectionner(const std::string& Identifiant) {
  for (size_t i = 0; i < FDemandes.size(); ++i)
    if (FDemandes[i] == Identifiant) {
      DBGridCreditImpot->selectRow(static_cast<int>(i));
      return;
    }
  throw EGestion("Crédit d'impôt non trouvé !");
}

// Must run after each change of FDemandes. A button and its menu entry get the same state because
// both lead to the same handler; EDI also requires that the user is not a web client access.
void TFormISRembCreditImpot::EtatBoutons() {
  const bool liste = !FDemandes.empty();
  for (QWidget* w : std::initializer_list<QWidget*>{BitBtnModifier, XBitBtnSupprimer}) w->setEnabled(liste);
  MenuItemModifier->setEnabled(liste);
  MenuItemSupprimer->setEnabled(liste);
  const bool edi = liste && !ConnexionCollaborateur().AccesClientComptaEntWeb();
  XPBitBtnGenerationEDI->setEnabled(edi);
  MenuItemEDI->setEnabled(edi);
}

// Collects the field codes of both pages, creates the request's keys for them, shows the pages,
// then refreshes the list. The refresh rebuilds the grid, so the callers select the request again
// afterwards.
void TFormISRembCreditImpot::OuvrirDemande(const std::string& Identifiant, bool Nouvelle) {
  // Set first because the page-loading callback takes its identifier from here.
  FDateGeneration2573 = Identifiant;
  std::vector<std::string> codes;
  std::vector<std::string> pages;
  for (const char* page : {"2573_P1.VRE", "2573_P2.VRE"}) {
    const std::string fichier = KELFichier::TrouverSansCasse(Page2573(FMillesimeLiasse, page));
    pages.push_back(fichier);
    TStringList rubriques;
    ListerRubriquesEtat(fichier, rubriques, false);
    for (const std::string& c : rubriques) codes.push_back(c);
  }
  // The keys are created before the preview opens, for the codes of the two pages together;
  // Nouvelle tells a request just added from one reopened.
  CreerClesDemande2573(Identifiant, codes, Nouvelle, Now());
  TPrevisualisation& p = *FPrevisualisation;
  p.ETitreEtatGED("Demande de remboursement crédit d'impôt 2573");
  // The preview object is reused from one request to the next; without this, a second opening
  // would add two more pages to the two already listed.
  p.ViderListeEtats();
  p.AjouterEtat("2573_P1", pages[0] + ";DB_D_REVISION;CREDIT_IMPOT_BDX");
  p.AjouterEtat("2573_P2", pages[1] + ";DB_D_REVISION;CREDIT_IMPOT_BDX");
  MontrerApercu(p);
  RemplirListe();
}

// Only obtaining the identifier is guarded: a refusal is shown as a warning and nothing is opened.
// An EGestion thrown later, while opening or selecting, goes on to the caller.
void TFormISRembCreditImpot::BitBtnAjouterClick() {
  std::string id;
  try {
    id = NouvelleDemande2573(Now());
  } catch (const EGestion& E) {
    KelMessageDlg::Afficher(E.what(), mtWarning, mbOKSeul);
    EtatBoutons();
    return;
  }
  OuvrirDemande(id, true);
  Selectionner(id);
  EtatBoutons();
}

// A list with rows but no current one still leaves the button enabled, hence the test here; unlike
// the delete and EDI handlers, this one throws.
void TFormISRembCreditImpot::BitBtnModifierClick() {
  const std::string id = Selection();
  if (id.empty()) throw EGestion("Date 2573 non trouvé !");
  OuvrirDemande(id, false);
  Selectionner(id);
  EtatBoutons();
}

// With nothing selected the question is not asked, and only the button states are refreshed. After
// a deletion the first remaining row is selected, as the deleted one has no position left.
void TFormISRembCreditImpot::XBitBtnSupprimerClick() {
  const std::string id = Selection();
  if (!id.empty() && KelMessageDlg::Afficher(Format("ATTENTION vous allez supprimer le 2573 : \"%s\", voulez-vous continuer ?", id),
                                             mtConfirmation, mbYesNo) == mrYes) {
    SupprimerDemande2573(id);
    RemplirListe();
    if (!FDemandes.empty()) DBGridCreditImpot->selectRow(0);
  }
  EtatBoutons();
}

void TFormISRembCreditImpot::XPBitBtnGenerationEDIClick() {
  const std::string id = Selection();
  if (id.empty()) return;
  // A single letter is enough to refuse: "12A456789" stops at "A". The cast is needed because
  // std::isalpha has undefined behaviour for a negative char.
  for (const char c : DataModuleBDDCommun().EnregDossier().DOS_SIREN)
    if (std::isalpha(static_cast<unsigned char>(c))) {
      KelMessageDlg::Afficher("L'identifiant SIREN alphanumérique n'est pas accepté dans cette téléprocédure EDI !", mtWarning, mbOKSeul);
      return;
    }
  TPaiementEDIIS p;
  p.TypGen = "RCI";
  p.DateGen = id;
  p.Millesime = FMillesimeLiasse;
  OuvrirPaiementEDIIS(this, p);
}

}  // namespace kel
