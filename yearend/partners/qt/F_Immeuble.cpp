// The buildings window (see F_Immeuble.h).
#include "yearend/partners/qt/F_Immeuble.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QVBoxLayout>

#include "booklet/screen/qt/U_FormChoixEnch.h"
#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "ui/TAttente.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/partners/qt/OutilsAssociesQt.h"
#include "yearend/partners/Extras2072Immeubles.h"
#include "yearend/partners/Immeubles.h"
#include "yearend/partners/qt/F_EditionImmeubleListe.h"
#include "yearend/partners/qt/F_GestionImmeuble.h"

namespace kel {

namespace {

// The booklet generation screen shown, on its own or docked in a host.
bool EcranPlaquetteVisible() {
  // allWidgets also lists child widgets, so a docked screen is found; a list of top-level windows
  // would miss it.
  for (QWidget* w : QApplication::allWidgets())
    if (qobject_cast<TFormChoixEnch*>(w) != nullptr && w->isVisible()) return true;
  return false;
}

}  // namespace

// The card is both a Qt child of this window and held by FGestion. The member is destroyed before
// the QWidget base, and the card then leaves its parent's list of children, so it is deleted once.
TFormImmeuble::TFormImmeuble(QWidget* Parent) : TFicheBDD(Parent), FGestion(std::make_unique<TFormGestionImmeuble>(this)) {
  setObjectName("FormImmeuble");
  setWindowTitle("Immeubles");
  Grille = new QTableWidget(0, 4, this);
  Grille->setObjectName("Grille");
  Grille->setHorizontalHeaderLabels({QString::fromUtf8("N° de l'immeuble"), "Adresse", "Code Postal", "Bureau"});
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grille->setSelectionMode(QAbstractItemView::SingleSelection);
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->verticalHeader()->setVisible(false);
  Grille->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  connect(Grille, &QTableWidget::cellDoubleClicked, this, [this] { ExecuterActionFenetre([this] { GestionImmeubles(); }); });
  BitBtnFermer = associesqt::Bouton(this, "BitBtnFermer", "&Fermer");
  BitBtnGestion = associesqt::Bouton(this, "BitBtnGestion", "&Gestion des immeubles...");
  BitBtnCreerExtra = associesqt::Bouton(this, "BitBtnCreerExtra", "&Créer extra-comptable...");
  auto* menu = new QMenu(BitBtnCreerExtra);
  ActionGenererTous = menu->addAction(QString::fromUtf8("Générer tous les immeubles 2072..."));
  ActionGenererCourant = menu->addAction(QString::fromUtf8("Modifier l'immeuble en cours 2072..."));
  BitBtnCreerExtra->setMenu(menu);
  connect(ActionGenererTous, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { GenererTous(); }); });
  connect(ActionGenererCourant, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { GenererCourant(); }); });
  BitBtnEditions = associesqt::Bouton(this, "BitBtnEditions", "Editions...");
  auto* editions = new QMenu(BitBtnEditions);
  ActionListeImmeubles = editions->addAction("Liste des immeubles...");
  ActionListeJouissance = editions->addAction("Liste des immeubles en jouissance gratuite...");
  BitBtnEditions->setMenu(editions);
  connect(ActionListeImmeubles, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { EditerListe(); }); });
  connect(ActionListeJouissance, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { EditerJouissance(); }); });
  connect(BitBtnGestion, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { GestionImmeubles(); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { close(); });
  // Fermer carries the answer of ConfirmerFermeture back to the caller; false refuses the close.
  OnCloseQuery = [this](TKELFormAbstraite&, bool& Fermer) { Fermer = ConfirmerFermeture(); };

  auto* boutons = new QVBoxLayout;
  for (QPushButton* b : {BitBtnGestion, BitBtnCreerExtra, BitBtnEditions}) boutons->addWidget(b);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  auto* principal = new QHBoxLayout(this);
  principal->addWidget(Grille, 1);
  principal->addLayout(boutons);
  resize(720, 420);
  ApresCreation();
}

// Defined here because the header only declares the card and print classes, and unique_ptr needs
// their full types to delete them.
TFormImmeuble::~TFormImmeuble() = default;

int TFormImmeuble::AfficherFeuille() {
  // The recovery is offered on a register with no row at all; a single building is enough to skip
  // it.
  if (KELBdd::CompterNbEnregTable("DB_D_COMPTA", "IMMEUBLE") == 0) {
    TAttente attente("AttenteRecuperationImmeubles");
    attente.SetTitre("Patientez");
    attente.SetTexte("Récupération des immeubles depuis les extra comptables...");
    // Recuperer, with its question, runs as the work of the wait window.
    attente.SurTraitement = [this](TAttente*) { Recuperer(); };
    try {
      attente.Executer();
    } catch (const EAbort&) {
      // The wait window said why; the window opens on what the register holds.
    }
  }
  return ExecuterModal(*this);
}

// Without 2072 values to read it returns with no question. An answer other than Yes leaves the
// register empty, and the window still opens.
void TFormImmeuble::Recuperer() {
  if (!ExtrasImmeublesPresents()) return;
  if (KelMessageDlg::Afficher("Des immeubles sont présent dans les extra comptables, voulez-vous les récupérer ?", mtInformation,
                              mbYesNo) != mrYes)
    return;
  RecupererImmeublesDepuisExtras();
}

void TFormImmeuble::showEvent(QShowEvent* Event) {
  // Each showing starts with no change pending, so changes from an earlier showing do not raise
  // the question on closing.
  ImmeubleModifie = false;
  TFicheBDD::showEvent(Event);
  ExecuterActionFenetre([this] {
    // The ranks come first: RemplirGrille looks each building up in FRangs for its first column.
    CreerKbmTable();
    RemplirGrille(0);
  });
  MajBoutons();
}

void TFormImmeuble::CreerKbmTable() { FRangs = RangsImmeubles(); }

int32_t TFormImmeuble::ObtenirRangImmeuble(int32_t CodeImmeuble) const {
  const auto r = FRangs.find(CodeImmeuble);
  return r == FRangs.end() ? -1 : r->second;
}

// Fills FLignes and the grid in the same order, so a grid row is also an index into FLignes;
// ImmeubleCourant and GenererCourant rely on it. Courant is an IMM_CODE, not a row: with codes 3,
// 7 and 9, Courant 7 selects row 1, and a code that is not found, such as 8, selects row 0.
void TFormImmeuble::RemplirGrille(int32_t Courant) {
  FLignes.clear();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT IMM_CODE, IMM_NUMV, IMM_NATV, IMM_CPLT, IMM_CP, IMM_BUR FROM IMMEUBLE ORDER BY IMM_CODE");
  for (; !q->Eof(); q->Next())
    FLignes.push_back(TLigne{q->FieldByName("IMM_CODE").AsInteger(), q->FieldByName("IMM_NUMV").IsNull() ? 0 : q->FieldByName("IMM_NUMV").AsInteger(),
                             q->FieldByName("IMM_NATV").AsString(), q->FieldByName("IMM_CPLT").AsString(), q->FieldByName("IMM_CP").AsString(),
                             q->FieldByName("IMM_BUR").AsString()});
  Grille->setRowCount(static_cast<int>(FLignes.size()));
  int courante = 0;
  for (int r = 0; r < static_cast<int>(FLignes.size()); ++r) {
    const TLigne& l = FLignes[static_cast<size_t>(r)];
    const int32_t rang = ObtenirRangImmeuble(l.Code);
    // A building without a rank shows an empty cell rather than -1. setItem deletes the item it
    // replaces, so refilling the grid leaks nothing.
    Grille->setItem(r, 0, new QTableWidgetItem(rang == -1 ? QString() : QString::number(rang)));
    Grille->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(FormaterAdresse(l.NumV, l.Voie))));
    Grille->setItem(r, 2, new QTableWidgetItem(QString::fromStdString(l.CodePostal)));
    Grille->setItem(r, 3, new QTableWidgetItem(QString::fromStdString(l.Bureau)));
    if (l.Code == Courant) courante = r;
  }
  if (!FLignes.empty()) Grille->selectRow(courante);
}

// The bounds test covers both an empty grid, whose current row is -1, and a row with no entry in
// FLignes.
int32_t TFormImmeuble::ImmeubleCourant() const {
  const int r = Grille->currentRow();
  return r < 0 || r >= static_cast<int>(FLignes.size()) ? 0 : FLignes[static_cast<size_t>(r)].Code;
}

// BitBtnGestion is left alone, so the card can still be opened on an empty register.
void TFormImmeuble::MajBoutons() {
  const bool immeubles = !FLignes.empty();
  BitBtnCreerExtra->setEnabled(immeubles);
  BitBtnEditions->setEnabled(immeubles);
}

void TFormImmeuble::EditerListe() {
  // Made without a parent and owned by the unique_ptr; the same object serves later calls.
  if (!FEditionListe) FEditionListe = std::make_unique<TFormEditionImmeubleListe>();
  FEditionListe->AfficherFeuille();
}

void TFormImmeuble::EditerJouissance() {
  if (!FEditionEntites) FEditionEntites = std::make_unique<TFormEditionImmeubleEntites>();
  FEditionEntites->AfficherFeuille();
}

// FGestion->Immeuble works both ways: it gives the card the building to start on, and is read back
// afterwards as the one to select.
void TFormImmeuble::GestionImmeubles() {
  FGestion->Immeuble = ImmeubleCourant();
  FGestion->AfficherFeuille();
  // The flag is raised here but not lowered, so a visit to the card without changes keeps an
  // earlier one pending.
  if (FGestion->ImmModifie()) ImmeubleModifie = true;
  CreerKbmTable();
  RemplirGrille(FGestion->Immeuble);
  MajBoutons();
  // RemplirGrille falls back to row 0 when it does not find the code, and this test detects it: if
  // the card ends on 12 and the register holds 3 and 7, the current building is 3 and the error is
  // raised. A code of 0 means no building and is not checked.
  if (FGestion->Immeuble != 0 && ImmeubleCourant() != FGestion->Immeuble)
    throw EGestion("Une erreur est survenue, l'immeuble n'a pas été retrouvé !");
}

// The answer decides whether anything runs; the values already present change the wording and the
// icon of the question, not the generation itself.
void TFormImmeuble::GenererTous() {
  const bool presents = ExtrasImmeublesPresents();
  const std::string question =
      presents ? "Des immeubles sont déjà présents sur les déclarations 2072 !\nLa génération des extra-comptables pour l'ensemble des "
                 "immeubles, va supprimer les informations \nque vous auriez pu saisir en complément. Etes-vous sûr ?"
               : "Vous allez créer les extra-comptables, êtes-vous sûr ?";
  if (KelMessageDlg::Afficher(question, presents ? mtWarning : mtConfirmation, mbYesNo) != mrYes) return;
  Generer(0);
}

void TFormImmeuble::GenererCourant() {
  const int32_t courant = ImmeubleCourant();
  const int r = Grille->currentRow();
  // A code other than 0 means ImmeubleCourant found the row within FLignes, so the index below is
  // in range.
  if (courant == 0 || r < 0) return;
  // The reference is good until Generer, whose reread clears FLignes; it must not be used after
  // that call.
  const TLigne& l = FLignes[static_cast<size_t>(r)];
  const std::string question = "Vous allez créer les extra-comptables 2072 pour l'immeuble \n\"" + FormaterAdresse(l.NumV, l.Voie) + ", " +
                               l.Complement + " - " + l.CodePostal + " " + l.Bureau + "\"\n Etes-vous sûr ?";
  if (KelMessageDlg::Afficher(question, mtWarning, mbYesNo) != mrYes) return;
  Generer(courant);
}

void TFormImmeuble::Generer(int32_t CodeImmeuble) {
  ImmeubleModifie = false;
  // Taken before the generation, because the reread rebuilds the rows and needs the code to select
  // the same building again.
  const int32_t courant = ImmeubleCourant();
  // Whatever the generation became, the ranks and the grid are read again.
  struct TRelire {
    TFormImmeuble& F;
    int32_t Courant;
    // Runs when Generer is left, by a normal return or by an exception from GenererExtras2072. A
    // destructor is noexcept by default: an exception that got out of it would end the program.
    ~TRelire() {
      ExecuterActionFenetre([this] {
        F.CreerKbmTable();
        F.RemplirGrille(Courant);
      });
      F.MajBoutons();
    }
  } relire{*this, courant};
  // The rank is looked up in the table as it stood before the reread. For all buildings (code 0)
  // it is passed as -1, the value that also stands for a building without a rank.
  GenererExtras2072(CodeImmeuble, CodeImmeuble == 0 ? -1 : ObtenirRangImmeuble(CodeImmeuble));
}

void TFormImmeuble::closeEvent(QCloseEvent* Event) {
  // The base class goes first because the test below needs the event's outcome: when the close is
  // refused the window stays and the temporary base is not refreshed.
  TFicheBDD::closeEvent(Event);
  // The screen's pages read the temporary base: it is connected again once the buildings are left.
  if (Event->isAccepted() && EcranPlaquetteVisible()) DataModuleBDDCommun().RafraichirDBTemp();
}

bool TFormImmeuble::ConfirmerFermeture() {
  // With nothing pending the window closes without a question. Otherwise Yes alone lets it close;
  // Cancel or another result keeps it open.
  if (!ImmeubleModifie) return true;
  return KelMessageDlg::Afficher("Des modifications ont été apportées, pensez à générer les extra-comptables.\nVoulez-vous tout de même quitter ?",
                                 mtConfirmation, (1u << mbYes) | (1u << mbCancel)) == mrYes;
}

}  // namespace kel
