// The partners assistant (see F_Associe.h).
#include "yearend/partners/qt/F_Associe.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include <functional>

#include "data/KELBdd.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "ui/TAttente.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "platformlink/composant/U_DialogueQuibClientFabrique.h"
#include "yearend/partners/Associes2072.h"
#include "yearend/partners/EchangeAssociesQuib.h"
#include "yearend/partners/GestionAssocie.h"
#include "yearend/partners/LectureAssocies.h"
#include "dossier/U_UtilsGestion.h"
#include "yearend/partners/RecupAssociesPlaquette.h"
#include "yearend/partners/qt/F_EditionAssocieListe.h"
#include "yearend/partners/qt/F_EditionAssocieParts.h"
#include "yearend/partners/qt/F_EditionAssocieUsufruitiersPart.h"
#include "yearend/partners/qt/F_GestionAssocie.h"
#include "yearend/partners/qt/GenerateursAssocies.h"
#include "yearend/partners/qt/OutilsAssociesQt.h"

namespace kel {

// The header's extern declarations give these pointers external linkage. A const pointer at
// namespace scope would otherwise be local to its own source, so a message used from elsewhere
// must be declared there too.
const char* const MsgCreerExtras = "Vous allez créer les extra-comptables, êtes-vous sûr ?";
// Generer3165 asks this in place of MsgCreerExtras when the plan is "SCI" and 2072 rows already
// exist.
const char* const MsgAvertissement2072Menu =
    "Des associés sont déjà présents sur les déclarations 2072 !\r\nLa génération des extra-comptables pour l'ensemble des associés, va "
    "supprimer les informations \r\nque vous auriez pu saisir en complément. Etes-vous sûr ?";
const char* const MsgAssocieNonRetrouve = "Une erreur est survenue, l'associé n'a pas été retrouvé !";
// Asked in two cases of AttenteSurTraitement: the register is empty, or it holds partners while
// the client database has some too and the dossier is not yet marked as synchronised.
const char* const MsgRecupererAssociesQuib =
    "Attention !\r\nVous utilisez QUIB-CLIENT ! Voulez-vous récupérer les fiches associés ?\r\nSi vous répondez 'OUI', la gestion sera "
    "assurée par QUIB-CLIENT.";
const char* const MsgCreerAssociesQuib =
    "Attention !\r\nVous n'avez pas d'associé dans QUIB-CLIENT,\r\nDes associés sont présents en comptabilité ! Voulez-vous les créer "
    "dans QUIB-CLIENT ?\r\nSi vous répondez 'OUI', la gestion sera assurée par QUIB-CLIENT.";
const char* const MsgQuitterSansGenerer =
    "Des modifications ont été apportées, pensez à générer les extra-comptables.\r\nVoulez-vous tout de même quitter ?";

namespace {

// The two widths add up to a constant: AdapterColonnes gives the name column 200 beside a 90 wide
// exit date, or 290 when the date column is hidden.
constexpr int LargeurNom = 200, LargeurDateSortie = 90;

// True when at least one extra-accounting code starts with either prefix. It only selects the
// question Generer3165 asks and does not block the generation.
bool Valeurs2072Presentes() {
  return KELBdd::CompterNbEnregRequete("DB_D_COMPTA", "SELECT EC_CODE FROM EXTRA_COMPTABLE WHERE EC_CODE LIKE " +
                                                          KELValSQLJet::Instance().Texte("72CA21°%") + " OR EC_CODE LIKE " +
                                                          KELValSQLJet::Instance().Texte("72CA81°%")) > 0;
}

}  // namespace

// FGestion is made once and kept for the life of the window. It is a Qt child as well as a
// unique_ptr member: members are destroyed before the QWidget base, so the child has left its
// parent by the time the base deletes the remaining children.
TFormAssocie::TFormAssocie(QWidget* Parent) : TFicheBDD(Parent), FGestion(std::make_unique<TFormGestionAssocie>(this)) {
  setObjectName("FormAssocie");
  setWindowTitle(QString::fromUtf8("Associés"));
  DBGridAssocie = new QTableWidget(0, 6, this);
  DBGridAssocie->setObjectName("DBGridAssocie");
  // The order of the titles must follow TColonne, since the cells are filled and read through
  // those indexes.
  DBGridAssocie->setHorizontalHeaderLabels({"Nom / Raison sociale", QString::fromUtf8("Prénom"), "SIRET", "Nbr parts", "31/65", "Date Sortie"});
  DBGridAssocie->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridAssocie->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGridAssocie->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridAssocie->verticalHeader()->setVisible(false);
  DBGridAssocie->installEventFilter(this);
  // With this policy the grid's own actions make up its context menu, so adding the action below
  // is enough and no menu object is needed.
  DBGridAssocie->setContextMenuPolicy(Qt::ActionsContextMenu);
  MenuItemCocher3165 = new QAction("Cocher 31/65", DBGridAssocie);
  DBGridAssocie->addAction(MenuItemCocher3165);
  connect(MenuItemCocher3165, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { Cocher3165(); }); });
  connect(DBGridAssocie, &QTableWidget::cellDoubleClicked, this, [this] { ExecuterActionFenetre([this] { GestionAssocies(); }); });

  EditMonnaieNbParts = new TEditMonnaie(this);
  EditMonnaieNbParts->setObjectName("EditMonnaieNbParts");
  EditMonnaieNbParts->setMaxLength(12);
  EditMonnaieNbParts->installEventFilter(this);
  // Emitted once the edit committed its amount on leaving.
  connect(EditMonnaieNbParts, &QLineEdit::editingFinished, this, [this] { ExecuterActionFenetre([this] { QuitterNbParts(); }); });
  auto* panneauParts = new QHBoxLayout;
  panneauParts->addWidget(new QLabel("Nombre de parts du capital", this));
  panneauParts->addWidget(EditMonnaieNbParts);
  panneauParts->addStretch();

  BitBtnFermer = associesqt::Bouton(this, "BitBtnFermer", "&Fermer");
  BitBtnAssocie = associesqt::Bouton(this, "BitBtnAssocie", "&Gestion des associés...");
  CBoutonExtraCpt = associesqt::Bouton(this, "CBoutonExtraCpt", "&Créer extra-comptable...");
  auto* extra = new QMenu(CBoutonExtraCpt);
  MenuItem3165 = extra->addAction("Associés 2031Bis / 2065Bis");
  MenuItem2059F = extra->addAction("Associés 2059F / 2033F (associés + 10%)");
  MenuItem33593165 = extra->addAction("Associés 2059F / 2033F / 2031Bis / 2065Bis");
  CBoutonExtraCpt->setMenu(extra);
  connect(MenuItem3165, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { Generer3165(); }); });
  connect(MenuItem2059F, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { Generer2059F(); }); });
  connect(MenuItem33593165, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { Generer33593165(); }); });
  CBoutonListeEdition = associesqt::Bouton(this, "CBoutonListeEdition", "Editions...");
  auto* editions = new QMenu(CBoutonListeEdition);
  MenuItemAvecAssSansPart = editions->addAction(QString::fromUtf8("Avec les associés sans parts"));
  MenuItemSansAssSansPart = editions->addAction(QString::fromUtf8("Sans les associés sans parts"));
  MenuItemPartsAss = editions->addAction(QString::fromUtf8("Parts du capital des associés et des usufruitiers"));
  MenuItemPartsAssUsu = editions->addAction(QString::fromUtf8("Répartition des parts des Associés et des Usufruitiers"));
  CBoutonListeEdition->setMenu(editions);
  connect(MenuItemAvecAssSansPart, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { EditerListe(true); }); });
  connect(MenuItemSansAssSansPart, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { EditerListe(false); }); });
  connect(MenuItemPartsAss, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { EditerParts(); }); });
  connect(MenuItemPartsAssUsu, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { EditerPartsUsufruitiers(); }); });
  connect(BitBtnAssocie, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { GestionAssocies(); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { close(); });
  // The answer goes back through the bool: false, when the user chooses to stay, keeps the window
  // open.
  OnCloseQuery = [this](TKELFormAbstraite&, bool& Fermer) { Fermer = ConfirmerFermeture(); };

  auto* boutons = new QHBoxLayout;
  for (QPushButton* b : {BitBtnAssocie, CBoutonExtraCpt, CBoutonListeEdition}) boutons->addWidget(b);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(DBGridAssocie, 1);
  principal->addLayout(panneauParts);
  principal->addLayout(boutons);
  setFixedSize(760, 440);
  ApresCreation();
}

// Defined here, where the forms and the connection held by unique_ptr are complete types. The
// header only declares them forward, and a destructor generated there could not delete them.
TFormAssocie::~TFormAssocie() = default;

int TFormAssocie::AfficherFeuille() { return ExecuterModal(*this); }

// Reads the synchronisation mark and opens the connection before the wait window starts, because
// AttenteSurTraitement uses both. An EAbort ends the work quietly; other exceptions pass on to the
// caller.
void TFormAssocie::RecupAssocie() {
  ParAssocieQUIB = SynchronisationAssocies();
  IConnexion = CreerDialogueQuibClient<TIConnexion>(true);
  // Releases the connection on every way out, exceptions included, so IConnexion is non-null only
  // during this call. It is declared before the wait window and therefore destroyed after it.
  struct TFin {
    std::unique_ptr<TIConnexion>& C;
    ~TFin() { C.reset(); }
  } fin{IConnexion};
  TAttente attente("Attente");
  attente.SetTitre("Patientez");
  attente.SetTexte("Traitement en cours...");
  attente.SurTraitement = [this](TAttente*) { AttenteSurTraitement(); };
  try {
    attente.Executer();
  } catch (const EAbort&) {
    // The wait window said why; the register stays as it was.
  }
}

// Works in two stages. With the client component, partners are fetched from it or created in it,
// depending on which side has some. If the register is still empty after that, whatever the
// reason, the recovery from the booklet is offered. The emptiness is queried anew each time
// because the steps between change the table.
void TFormAssocie::AttenteSurTraitement() {
  const auto vide = [] { return KELBdd::CompterNbEnregTable("DB_D_COMPTA", "ASSOCIE") == 0; };
  const auto marquer = [] { DefinirSynchronisationAssocies(true); };
  if (CabinetAvecClientQuib(CodeCabinetEnCours())) {
    if (vide()) {
      if (KelMessageDlg::Afficher(MsgRecupererAssociesQuib, mtWarning, mbYesNo) == mrYes) {
        RecupererAssociesClientQuib(IConnexion.get());
        // The mark is set only if partners really arrived. After an import that brought nothing
        // the dossier stays unmarked, and the booklet question below is still asked.
        if (!vide()) marquer();
      }
    } else if (ParAssocieQUIB) {
      // A dossier already marked is refreshed without a question, as the user agreed when the mark
      // was set.
      RecupererAssociesClientQuib(IConnexion.get());
    } else if (AssociesPresentsDansClientQuib(IConnexion.get())) {
      if (KelMessageDlg::Afficher(MsgRecupererAssociesQuib, mtWarning, mbYesNo) == mrYes) {
        RecupererAssociesClientQuib(IConnexion.get());
        marquer();
      }
    } else if (KelMessageDlg::Afficher(MsgCreerAssociesQuib, mtWarning, mbYesNo) == mrYes) {
      // Reached when the register has partners and the client database has none. The mark depends
      // on the creation succeeding; if it fails, the same question comes back next time.
      if (CreerAssociesDansClientQuib(IConnexion.get())) marquer();
    }
  }
  if (!vide()) return;
  if (KelMessageDlg::Afficher(MsgPremiereUtilisationAssocies(ContexteAssociesDossier()), mtWarning, mbYesNo) != mrYes) return;
  RecupererAssociesPlaquette();
  // The order of the three conditions matters: the message appears only with the client component,
  // the creation runs only after OK, and the mark follows only a successful creation. Cancel keeps
  // the recovered partners in the dossier alone.
  if (CabinetAvecClientQuib(CodeCabinetEnCours()) &&
      KelMessageDlg::Afficher("Le programme va également mettre à jour les associés dans QUIB-CLIENT", mtWarning, mbOKCancel) == mrOk &&
      CreerAssociesDansClientQuib(IConnexion.get()))
    marquer();
}

// Runs at each showing, so the register and total are read again and the edit's enabled state is
// set anew, which also ends an earlier unlocking by keyPressEvent. With the client component the
// total is locked by default.
void TFormAssocie::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  ExecuterActionFenetre([this] { Initialisation(); });
  DBGridAssocie->setFocus();
  EditMonnaieNbParts->SetEnabled(!CabinetAvecClientQuib(CodeCabinetEnCours()));
}

// The order counts: the context is read before the menus and columns that depend on it, and the
// grid is filled before AdapterMenus, which tests whether there are rows. AssocieCourant is
// evaluated before RemplirGrille clears the rows, so a reload stays on the same partner.
void TFormAssocie::Initialisation() {
  AssocieModifie = false;
  FContexte = ContexteAssociesDossier();
  RemplirGrille(AssocieCourant());
  EditMonnaieNbParts->SetMontant(RecupNBPartGen());
  // Read back from the edit, not from the database value, so that QuitterNbParts later compares
  // two amounts that both came from the edit.
  NbPartsSaisi = EditMonnaieNbParts->Montant();
  AdapterMenus();
  AdapterColonnes();
}

Currency TFormAssocie::RecupNBPartGen() { return Currency::DepuisDouble(TotalPartsAssocies()); }

// Rebuilds the rows and FLignes together: index r in FLignes is always grid row r, and the current
// partner and its mark are found that way. The grid must therefore not be sorted or have rows
// inserted on its own. If Courant is not in the register, the first row becomes current; an empty
// register leaves none.
void TFormAssocie::RemplirGrille(int32_t Courant) {
  FLignes.clear();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT ASS_CODE, ASS_RS, ASS_PRENOM, ASS_SIRET, ASS_NBPART, ASS_REP3165, ASS_DATE_SORTIE FROM ASSOCIE ORDER BY ASS_RS, ASS_CODE");
  DBGridAssocie->setRowCount(0);
  int courante = 0;
  for (; !q->Eof(); q->Next()) {
    const int r = static_cast<int>(FLignes.size());
    // A null mark counts as unticked, so the first toggle stores TRUE.
    const TLigne l{q->FieldByName("ASS_CODE").AsInteger(), !q->FieldByName("ASS_REP3165").IsNull() && q->FieldByName("ASS_REP3165").AsBoolean()};
    FLignes.push_back(l);
    DBGridAssocie->insertRow(r);
    DBGridAssocie->setItem(r, colRs, new QTableWidgetItem(QString::fromStdString(q->FieldByName("ASS_RS").AsString())));
    DBGridAssocie->setItem(r, colPrenom, new QTableWidgetItem(QString::fromStdString(q->FieldByName("ASS_PRENOM").AsString())));
    DBGridAssocie->setItem(r, colSiret, new QTableWidgetItem(QString::fromStdString(q->FieldByName("ASS_SIRET").AsString())));
    const double parts = q->FieldByName("ASS_NBPART").IsNull() ? 0 : q->FieldByName("ASS_NBPART").AsFloat();
    auto* nb = new QTableWidgetItem(QString::fromStdString(KELFormater::Nombre(Currency::DepuisDouble(parts), ktcMonnetaire)));
    nb->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DBGridAssocie->setItem(r, colNbPart, nb);
    auto* marque = new QTableWidgetItem;
    // Without the user-checkable flag a click on the box changes nothing. The mark changes only
    // through Cocher3165, which also writes it to the table.
    marque->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    marque->setData(Qt::CheckStateRole, l.Rep3165 ? Qt::Checked : Qt::Unchecked);
    DBGridAssocie->setItem(r, colRep3165, marque);
    const TField& sortie = q->FieldByName("ASS_DATE_SORTIE");
    // A date of zero is treated like a null one and shown as an empty cell.
    const bool date = !sortie.IsNull() && sortie.AsDateTime() != 0;
    DBGridAssocie->setItem(r, colDateSortie, new QTableWidgetItem(date ? QString::fromStdString(DateToStr(sortie.AsDateTime())) : QString()));
    if (l.Code == Courant) courante = r;
  }
  if (!FLignes.empty()) DBGridAssocie->setCurrentCell(courante, colRs);
}

int32_t TFormAssocie::AssocieCourant() const {
  const int r = DBGridAssocie->currentRow();
  return r < 0 || r >= static_cast<int>(FLignes.size()) ? 0 : FLignes[static_cast<size_t>(r)].Code;
}

// Sets the labels from plan, taxation and regime. Plan "BIC" with 'R' and "RN" gives "Associés
// 2031Bis...", "Associés 2059F (+10%)..." and, joined, "Associés 2031Bis... / 2059F...". Called
// again after the partner card, since adding the first partner or removing the last changes which
// buttons are enabled.
void TFormAssocie::AdapterMenus() {
  const bool associes = !FLignes.empty();
  CBoutonExtraCpt->setEnabled(associes);
  CBoutonListeEdition->setEnabled(associes);
  const std::string& plan = FContexte.Plan;
  const char imp = FContexte.Imposition;
  const bool rn = FContexte.Regime == "RN";
  std::string m3165, m2059, suite;
  // Shown again first, because only the "SCI" case hides it and the method can run several times
  // on the same window.
  MenuItem33593165->setVisible(true);
  // Tested first on purpose: "AGR" and "NOT" with 'S' share the "BIC" labels, so the later
  // branches see these two plans only with another taxation.
  if (plan == "BIC" || ((plan == "AGR" || plan == "NOT") && imp == 'S')) {
    m3165 = imp == 'R' ? "Associés 2031Bis..." : "Associés 2065Bis...";
    m2059 = rn ? "Associés 2059F (+10%)..." : "Associés 2033F (+10%)...";
    suite = rn ? " / 2059F..." : " / 2033F...";
  } else if (plan == "AGR") {
    m3165 = rn ? "Associés 2143Ver..." : "Associés 2139Ter...";
    m2059 = rn ? "Associés 2153 (+10%)..." : "Associés 2139C (+10%)...";
    suite = rn ? " / 2153..." : " / 2139C...";
  } else if (plan == "SCI") {
    m3165 = "Générer tous les associés 2072...";
    m2059 = "Modifier l'associé en cours 2072...";
    MenuItem33593165->setVisible(false);
  } else if (plan == "SCM") {
    m3165 = "Associés 2036 Page 2...";
    m2059 = "Associés 2059F (+10%)...";
    suite = " / 2059F...";
  } else if (plan == "BNC" || plan == "BNA" || plan == "NOT") {
    m3165 = "Associés 2035 suite...";
    m2059 = "Associés 2035F (+10%)...";
    suite = " / 2035F...";
  } else {
    // An unknown plan gets back the general labels given by the constructor, replacing those an
    // earlier context may have left.
    MenuItem3165->setText("Associés 2031Bis / 2065Bis");
    MenuItem2059F->setText("Associés 2059F / 2033F (associés + 10%)");
    MenuItem33593165->setText("Associés 2059F / 2033F / 2031Bis / 2065Bis");
    return;
  }
  MenuItem3165->setText(QString::fromUtf8(m3165));
  MenuItem2059F->setText(QString::fromUtf8(m2059));
  if (plan != "SCI") MenuItem33593165->setText(QString::fromUtf8(m3165 + suite));
}

void TFormAssocie::AdapterColonnes() {
  QHeaderView& h = *DBGridAssocie->horizontalHeader();
  if (FContexte.Plan == "SCI") {
    DBGridAssocie->setColumnHidden(colDateSortie, false);
    DBGridAssocie->setColumnWidth(colRs, LargeurNom);
    DBGridAssocie->setColumnWidth(colDateSortie, LargeurDateSortie);
  } else {
    DBGridAssocie->setColumnHidden(colDateSortie, true);
    DBGridAssocie->setColumnWidth(colRs, LargeurNom + LargeurDateSortie);
  }
  h.setDefaultAlignment(Qt::AlignCenter);
}

// Runs one of the two works under a wait window. An EAbort is absorbed here, so the caller carries
// on as after a normal end; other exceptions pass through.
void TFormAssocie::Attendre(const char* Nom, void (TFormAssocie::*Travail)()) {
  // Unattended, the work's failure goes to the generator's caller.
  if (GenAuto) return (this->*Travail)();
  TAttente attente(Nom);
  attente.SetTitre("Patientez");
  attente.SetTexte("Traitement en cours ...");
  attente.SurTraitement = [this, Travail](TAttente*) { (this->*Travail)(); };
  try {
    attente.Executer();
  } catch (const EAbort&) {
    // The wait window said why.
  }
}

void TFormAssocie::Generer3165() {
  const bool presents = FContexte.Plan == "SCI" && Valeurs2072Presentes();
  // The question comes before anything changes: any answer but Yes leaves the modification flag
  // and the data as they were.
  if (KelMessageDlg::Afficher(presents ? MsgAvertissement2072Menu : MsgCreerExtras, mtWarning, mbYesNo) != mrYes) return;
  AssocieModifie = false;
  Attendre("Attente3165", &TFormAssocie::Attente3165SurTraitement);
}

void TFormAssocie::Generer2059F() {
  std::string question = MsgCreerExtras;
  if (FContexte.Plan == "SCI") {
    const int r = DBGridAssocie->currentRow();
    // For "SCI" the item concerns one partner, whose name is quoted from the grid; without a
    // current row there is nothing to ask about.
    if (r < 0) return;
    question = "Vous allez créer les extra-comptables 2072 pour l'associé \r\n\"" + Trim(DBGridAssocie->item(r, colRs)->text().toStdString()) + " " +
               Trim(DBGridAssocie->item(r, colPrenom)->text().toStdString()) + "\"\r\n Etes-vous sûr ?";
  }
  if (KelMessageDlg::Afficher(question, mtWarning, mbYesNo) != mrYes) return;
  Attendre("Attente3359", &TFormAssocie::Attente3359SurTraitement);
  AssocieModifie = false;
}

void TFormAssocie::Generer33593165() {
  if (KelMessageDlg::Afficher(MsgCreerExtras, mtWarning, mbYesNo) != mrYes) return;
  AssocieModifie = false;
  Attendre("Attente3165", &TFormAssocie::Attente3165SurTraitement);
  // Starts even if the first work was stopped by EAbort, since Attendre absorbs it. With GenAuto
  // there is no such catch, and a failure of the first prevents the second.
  Attendre("Attente3359", &TFormAssocie::Attente3359SurTraitement);
}

void TFormAssocie::Signaler(const std::string& Message) {
  if (Message.empty()) return;
  if (GenAuto) FMessageVerification = Message;
  else KelMessageDlg::Afficher(Message, mtInformation, mbOKSeul);
}

// Chooses the generations by plan: 2072 rows for "SCI"; 2036, lists and detail for "SCM"; 2035 and
// detail for "BNC", "BNA" and "NOT" with 'R'; lists and detail for the others, such as "BIC",
// "AGR" or "NOT" with 'S'.
void TFormAssocie::Attente3165SurTraitement() {
  const std::string& plan = FContexte.Plan;
  // Each generation buffers into a generator of its own, ended on its own.
  const auto generer = [this](const std::function<void(TGenererEcritureAssistant&)>& Generation) {
    TGenererEcritureAssistant g;
    Generation(g);
    TerminerGeneration(g);
  };
  // The partner lists and the detail blocks are written at once, without a preview; the lists' second, silent
  // writing gives the form's result, the detail's gives none.
  const auto liste = [this] {
    TGenererEcritureAssistant g;
    // The unattended run asks nothing: one pass for a shifted exercise.
    GenererListeAssocies(g, FContexte, GenAuto ? (FContexte.Imposition == 'S' ? 1 : 0) : NbAnneesListeAssocies(FContexte));
    g.AfficherMessageTermine = !GenAuto;
    g.Generer(true);
    std::unique_ptr<TORIGenRetour> r = g.GenererSansPrevisualisation(SaisieAnaAutoGenEcr);
    // Lists that wrote nothing do not hide an earlier generation that did.
    if (r && (r->Generee || !FORIGenRetour || !FORIGenRetour->Generee)) FORIGenRetour = std::move(r);
  };
  const auto detail = [this] {
    TGenererEcritureAssistant g;
    GenererDetailAssocies(g, FContexte);
    g.AfficherMessageTermine = !GenAuto;
    g.Generer(true);
  };
  if (plan == "SCI") {
    TGenererEcritureAssistant g;
    // Code 0 asks for all partners. A non-empty message means refusal: it is reported and the
    // generator is dropped without being ended.
    const std::string message = Generer2072(0, g);
    if (!message.empty()) return Signaler(message);
    TerminerGeneration(g);
  } else if (plan == "SCM") {
    generer([](TGenererEcritureAssistant& g) { GenererAssocies2036(g); });
    liste();
    detail();
  } else if (plan == "BNC" || plan == "BNA" || (plan == "NOT" && FContexte.Imposition == 'R')) {
    generer([](TGenererEcritureAssistant& g) { GenererAssocies2035(g); });
    detail();
  } else {
    liste();
    detail();
  }
}

void TFormAssocie::Attente3359SurTraitement() {
  TGenererEcritureAssistant g;
  if (FContexte.Plan == "SCI") {
    const int32_t courant = AssocieCourant();
    // This stop is essential: 0 means every partner to Generer2072, so going on without a current
    // row would generate them all instead of one.
    if (courant == 0) return;
    const std::string message = Generer2072(courant, g);
    if (!message.empty()) return Signaler(message);
  } else if (RecupNBPartGen() != Currency()) {
    GenererAssocies10Pourcent(g);
  } else {
    return Signaler(MsgNbPartsNonRenseigne);
  }
  TerminerGeneration(g);
}

void TFormAssocie::TerminerGeneration(TGenererEcritureAssistant& Generateur) {
  if (GenAuto) {
    Generateur.AfficherMessageTermine = false;
    std::unique_ptr<TORIGenRetour> r = Generateur.GenererSansPrevisualisation(SaisieAnaAutoGenEcr);
    // A generation that wrote nothing does not hide an earlier one that did.
    if (r && (r->Generee || !FORIGenRetour || !FORIGenRetour->Generee)) FORIGenRetour = std::move(r);
  } else {
    Generateur.Previsualiser();
  }
}

// The card and this window exchange state through fields: the modification flag and the partner
// code go in before the modal call and come back after it, when the card may have changed both.
void TFormAssocie::GestionAssocies() {
  FGestion->AssModifie = AssocieModifie;
  FGestion->Associe = AssocieCourant();
  FGestion->AfficherFeuille();
  AssocieModifie = FGestion->AssModifie;
  RemplirGrille(FGestion->Associe);
  AdapterMenus();
  // RemplirGrille falls back on the first row when the code is missing, so a different current
  // partner reveals that the expected one is gone. The check comes last, once grid and menus
  // already reflect the table.
  if (FGestion->Associe != 0 && AssocieCourant() != FGestion->Associe) throw EGestion(MsgAssocieNonRetrouve);
}

// The table is written before the memory and the cell, so a failed update leaves the display
// unchanged. Moving to the next row lets repeated presses of Space run down the list; on the last
// row the position stays.
void TFormAssocie::Cocher3165() {
  const int r = DBGridAssocie->currentRow();
  if (r < 0 || r >= static_cast<int>(FLignes.size())) return;
  TLigne& l = FLignes[static_cast<size_t>(r)];
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE ASSOCIE SET ASS_REP3165 = %s WHERE ASS_CODE = %d", l.Rep3165 ? "FALSE" : "TRUE", l.Code));
  l.Rep3165 = !l.Rep3165;
  DBGridAssocie->item(r, colRep3165)->setData(Qt::CheckStateRole, l.Rep3165 ? Qt::Checked : Qt::Unchecked);
  if (r + 1 < static_cast<int>(FLignes.size())) DBGridAssocie->setCurrentCell(r + 1, DBGridAssocie->currentColumn() < 0 ? colRs : DBGridAssocie->currentColumn());
}

void TFormAssocie::QuitterNbParts() {
  const Currency nb = EditMonnaieNbParts->Montant();
  // QLineEdit can signal the end of editing without any change; an equal amount writes nothing.
  if (nb == NbPartsSaisi) return;
  const auto& v = KELValSQLJet::Instance();
  const std::string cle = "EC_CODE = " + v.Texte("SNBACTIONS") + " AND EC_MOIS = 0";
  // The row may not exist yet, so it is looked for first: an existing one only has its value
  // changed, otherwise it is created for month 0.
  if (KELBdd::CompterNbEnregRequete("DB_D_COMPTA", "SELECT EC_CODE FROM EXTRA_COMPTABLE WHERE " + cle) > 0)
    KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE EXTRA_COMPTABLE SET EC_V0 = " + v.Monnaie(nb) + " WHERE " + cle);
  else
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_REPRISE, EC_V0) VALUES (" + v.Texte("SNBACTIONS") +
                                           ", 0, TRUE, " + v.Monnaie(nb) + ")");
  NbPartsSaisi = nb;
}

void TFormAssocie::EditerListe(bool AssSansPart) {
  // The menu button is already disabled for an empty register; this also covers a direct call. The
  // print form is created at the first request and reused afterwards, as in the two methods below.
  if (FLignes.empty()) return;
  if (!FEditionListe) FEditionListe = std::make_unique<TFormEditionAssocieListe>(this);
  FEditionListe->AfficherFeuille(AssSansPart);
}

void TFormAssocie::EditerParts() {
  if (FLignes.empty()) return;
  if (!FEditionParts) FEditionParts = std::make_unique<TFormEditionAssocieParts>(this);
  FEditionParts->AfficherFeuille();
}

void TFormAssocie::EditerPartsUsufruitiers() {
  if (FLignes.empty()) return;
  if (!FEditionPartsUsu) FEditionPartsUsu = std::make_unique<TFormEditionAssocieUsufruitiersPart>(this);
  FEditionPartsUsu->AfficherFeuille();
}

void TFormAssocie::keyPressEvent(QKeyEvent* Event) {
  // Ctrl with the reserved function key (F2, F12 in a remote-desktop session) unlocks the total-shares edit.
  const int reservee = ToucheDeverrouillage() == 0x7B ? Qt::Key_F12 : Qt::Key_F2;
  if ((Event->modifiers() & Qt::ControlModifier) && Event->key() == reservee) {
    EditMonnaieNbParts->SetEnabled(true);
    return;
  }
  TFicheBDD::keyPressEvent(Event);
}

bool TFormAssocie::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == DBGridAssocie && Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Space) {
    ExecuterActionFenetre([this] { Cocher3165(); });
    // The key is consumed so that the grid does not also apply its own handling of Space to the
    // selection.
    return true;
  }
  if (Objet == EditMonnaieNbParts) {
    // The filter sees the event before the edit does, so this keeps the amount held on entry, the
    // reference QuitterNbParts compares with on leaving.
    if (Event->type() == QEvent::FocusIn) NbPartsSaisi = EditMonnaieNbParts->Montant();
    if (Event->type() == QEvent::KeyPress) {
      const int k = static_cast<QKeyEvent*>(Event)->key();
      // Outside ModeOp, Enter is swallowed before QLineEdit can take it as the end of editing; the
      // total is then stored only when the edit loses the focus.
      if ((k == Qt::Key_Return || k == Qt::Key_Enter) && !EditMonnaieNbParts->ModeOp()) return true;
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

bool TFormAssocie::ConfirmerFermeture() {
  if (!AssocieModifie) return true;
  // Only Yes closes; Cancel, or any other result of the dialog, keeps the window open.
  return KelMessageDlg::Afficher(MsgQuitterSansGenerer, mtConfirmation, (1u << mbYes) | (1u << mbCancel)) == mrYes;
}

}  // namespace kel
