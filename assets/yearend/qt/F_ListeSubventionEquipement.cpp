// The subsidy list window, its renumbering window and the automatic generator (see F_ListeSubventionEquipement.h).
#include "assets/yearend/qt/F_ListeSubventionEquipement.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "assets/maintenance/qt/OutilsMaintenanceQt.h"
#include "assets/yearend/qt/F_MenuImmoOri.h"
#include "assets/yearend/OutilsCloture.h"
#include "assets/yearend/qt/F_ParamComptesSubventionEquipement.h"
#include "assets/yearend/qt/F_ParamEditionSubvention.h"
#include "assets/subsidies/qt/F_SaisieSubventionEquipement.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/relations/KELRelationsCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "ui/TAttente.h"
#include "ui/qt/KELFormes.h"

namespace kel {

using namespace maintenanceqt;

namespace {

// An amount cell sorts by its value, not by its text.
class TItemMontant : public QTableWidgetItem {
public:
  // The formatted text is what the grid shows; the number kept under UserRole serves only the
  // comparison below.
  TItemMontant(const QString& Texte, double Valeur) : QTableWidgetItem(Texte) { setData(Qt::UserRole, Valeur); }
  // sortItems compares cells of one column through this operator, so both sides are amounts that
  // ChargerGrille built with their value. By text "1 000,00" would come before "200,00"; by value
  // 200 comes first.
  bool operator<(const QTableWidgetItem& Autre) const override {
    return data(Qt::UserRole).toDouble() < Autre.data(Qt::UserRole).toDouble();
  }
};

}  // namespace

// ---- The renumbering window -----------------------------------------------------------------------------------

TFormModifierNumeroSubventionEquipement::TFormModifierNumeroSubventionEquipement(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormModifierNumeroSubventionEquipement");
  setWindowTitle(QString::fromUtf8("Modification du numéro de la subvention"));
  EditAncien = Edit(this, "EditAncien", true);
  EditNouveau = Edit(this, "EditNouveau", false);
  BitBtnOK = Bouton(this, "BitBtnOK", "&OK");
  BitBtnOK->setDefault(true);
  BitBtnAnnuler = Bouton(this, "BitBtnAnnuler", "A&nnuler");
  connect(EditNouveau, &QLineEdit::textEdited, this, [this](const QString& t) {
    // A space is typed as "_"; letters go upper-case; anything but digits, A to Z and "_" is dropped.
    QString filtre;
    // Typing or pasting "ab-1 c" gives "AB1_C": letters are raised, the dash is dropped and the
    // space becomes "_". The change of case comes before the test, so an accented letter is still
    // accented when tested and is dropped.
    for (QChar c : t) {
      if (c == ' ') c = '_';
      c = c.toUpper();
      if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') filtre += c;
    }
    // setText does not emit textEdited, so the filter does not run again, but it does emit
    // textChanged, so the rule of the OK button below sees the filtered text.
    if (filtre != t) EditNouveau->setText(filtre);
  });
  connect(EditNouveau, &QLineEdit::textChanged, this, [this] {
    const QString n = EditNouveau->text().trimmed();
    // OK needs a number that is neither empty nor the old one, both compared without surrounding
    // spaces.
    BitBtnOK->setEnabled(!n.isEmpty() && n != EditAncien->text().trimmed());
  });
  connect(BitBtnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  auto* champs = new QFormLayout;
  champs->addRow(QString::fromUtf8("Ancien numéro"), EditAncien);
  champs->addRow(QString::fromUtf8("Nouveau numéro"), EditNouveau);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BitBtnOK);
  boutons->addWidget(BitBtnAnnuler);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(champs);
  principal->addLayout(boutons);
  ApresCreation();
}

void TFormModifierNumeroSubventionEquipement::Preparer(const std::string& Numero) {
  EditAncien->setText(QString::fromStdString(Numero));
  EditNouveau->clear();
  // clear() emits textChanged only if there was text to remove, so on a fresh window the handler
  // would not run and the button has to be disabled here.
  BitBtnOK->setEnabled(false);
}

// True only when the user leaves with OK. The new number is then read with NouveauNumero, while
// the form still exists.
bool TFormModifierNumeroSubventionEquipement::AfficherFeuille(const std::string& Numero) {
  Preparer(Numero);
  return ExecuterModal(*this) == mrOk;
}

std::string TFormModifierNumeroSubventionEquipement::NouveauNumero() const {
  return Trim(EditNouveau->text().toStdString());
}

// ---- The list -------------------------------------------------------------------------------------------------

TFormListeSubventionEquipement::TFormListeSubventionEquipement(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormListeSubventionEquipement");
  setWindowTitle("Liste des subventions");
  SetRacineBaseRegistre("Software\\VELTA-ROMIS\\Global\\Fenetres");
  AdvColumnGridSubventionEquipement = new QTableWidget(0, 7, this);
  AdvColumnGridSubventionEquipement->setObjectName("AdvColumnGridSubventionEquipement");
  AdvColumnGridSubventionEquipement->setHorizontalHeaderLabels(
      {QString::fromUtf8("N° de la subvention"), QString::fromUtf8("N° de compte"), "Organisme", "Objet", "Montant",
       QString::fromUtf8("N° immo."), QString::fromUtf8("Libellé immo.")});
  AdvColumnGridSubventionEquipement->setSelectionBehavior(QAbstractItemView::SelectRows);
  // The row indicator before the columns: a mark on the current row only.
  AdvColumnGridSubventionEquipement->verticalHeader()->setVisible(true);
  connect(AdvColumnGridSubventionEquipement, &QTableWidget::currentCellChanged, this, [this] { MarquerLigneCourante(); });
  AdvColumnGridSubventionEquipement->setEditTriggers(QAbstractItemView::NoEditTriggers);
  BitBtnAjouter = Bouton(this, "BitBtnAjouter", "&Ajouter...");
  BitBtnModifier = Bouton(this, "BitBtnModifier", "&Modifier...");
  BitBtnSupprimer = Bouton(this, "BitBtnSupprimer", "&Supprimer...");
  BitBtnParametres = Bouton(this, "BitBtnParametres", "&Paramètres...");
  BitBtnSupprEcr = Bouton(this, "BitBtnSupprEcr", "S&uppr. écr.");
  BitBtnVisuEcr = Bouton(this, "BitBtnVisuEcr", "&Visu. écr.");
  BitBtnImmobilisations = Bouton(this, "BitBtnImmobilisations", "&Immobilisations");
  BitBtnFermer = Bouton(this, "BitBtnFermer", "&Fermer");
  BitBtnEcriture = new QToolButton(this);
  BitBtnEcriture->setText("E&criture");
  BitBtnEcriture->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(BitBtnEcriture);
  ActionCreerEcritures = menu->addAction(QString::fromUtf8("Créer les écritures..."));
  ActionRapprochement = menu->addAction("Rapprochement...");
  BitBtnEcriture->setMenu(menu);
  BitBtnEdition = new QToolButton(this);
  BitBtnEdition->setObjectName("BitBtnEdition");
  BitBtnEdition->setText("&Edition");
  BitBtnEdition->setPopupMode(QToolButton::InstantPopup);
  auto* editions = new QMenu(BitBtnEdition);
  // Adds one entry to the print menu and returns its action. The slot keeps its own copy of Type,
  // as this lambda's arguments are gone by the time the user clicks, and each click builds a new
  // parameter window.
  const auto edition = [this, editions](const char* Texte, TChoixEditionSubvention Type) {
    QAction* a = editions->addAction(QString::fromUtf8(Texte));
    connect(a, &QAction::triggered, this, [this, Type] {
      Executer([this, Type] {
        TFormParamEditionSubvention f(this);
        f.AfficherFeuille(Type);
      });
    });
    return a;
  };
  ActionEditionListe = edition("Liste des subventions...", eListeSubvention);
  ActionEditionCarac = edition("Caractéristiques des subventions...", eCaracSubvention);
  ActionEditionSuivi = edition("Suivi des subventions...", eSuiviSubvention);
  ActionEditionPlan = edition("Plan d'étalement...", ePlanSubvention);
  BitBtnEdition->setMenu(editions);
  // The grid's context menu is made of the actions added to it below, so an action that
  // ActiverBoutons disables is greyed there too.
  AdvColumnGridSubventionEquipement->setContextMenuPolicy(Qt::ActionsContextMenu);
  ActionAjouter = new QAction("Ajouter...", this);
  ActionModifier = new QAction("Modifier...", this);
  ActionSupprimer = new QAction("Supprimer...", this);
  ActionModifierNumero = new QAction(QString::fromUtf8("Modifier le numéro de la subvention..."), this);
  ActionDupliquer = new QAction("Dupliquer cette subvention...", this);
  ActionRecalculer = new QAction(QString::fromUtf8("Recalculer l'étalement de la subvention"), this);
  for (QAction* a : {ActionAjouter, ActionModifier, ActionSupprimer, ActionModifierNumero, ActionDupliquer, ActionRecalculer})
    AdvColumnGridSubventionEquipement->addAction(a);
  // Key presses reach the grid and wheel turns reach its viewport, so the filter has to be
  // installed on both.
  AdvColumnGridSubventionEquipement->installEventFilter(this);
  AdvColumnGridSubventionEquipement->viewport()->installEventFilter(this);
  AdvColumnGridSubventionEquipement->horizontalHeader()->setSortIndicatorShown(false);
  // The grid's built-in sorting is not switched on: the header click goes to Trier, which also
  // keeps the current subsidy selected.
  connect(AdvColumnGridSubventionEquipement->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { Trier(c); });
  // The question for the new number is held in a function member, so CopierCourante does not
  // depend on the window that asks it. Nouveau is written only when the answer is true.
  DemanderNumero = [this](const std::string& Ancien, std::string& Nouveau) {
    TFormModifierNumeroSubventionEquipement f(this);
    if (!f.AfficherFeuille(Ancien)) return false;
    Nouveau = f.NouveauNumero();
    return true;
  };

  connect(BitBtnAjouter, &QPushButton::clicked, this, [this] { Ouvrir(""); });
  connect(ActionAjouter, &QAction::triggered, this, [this] { Ouvrir(""); });
  connect(BitBtnModifier, &QPushButton::clicked, this, [this] { Ouvrir(CodeCourant()); });
  connect(ActionModifier, &QAction::triggered, this, [this] { Ouvrir(CodeCourant()); });
  connect(AdvColumnGridSubventionEquipement, &QTableWidget::cellDoubleClicked, this, [this] { Ouvrir(CodeCourant()); });
  // Supprimer and Ouvrir call Executer themselves; RecalculerEtalement and CopierCourante do not,
  // so their handlers wrap them. A new handler has to follow whichever applies.
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] { Supprimer(); });
  connect(ActionSupprimer, &QAction::triggered, this, [this] { Supprimer(); });
  connect(ActionRecalculer, &QAction::triggered, this, [this] { Executer([this] { RecalculerEtalement(); }); });
  connect(BitBtnParametres, &QPushButton::clicked, this, [this] {
    Executer([this] {
      TFormParamComptesSubventionEquipement f(this);
      f.AfficherFeuille();
    });
  });
  connect(BitBtnVisuEcr, &QPushButton::clicked, this, [] {
    // The entry is looked up by its reference at each click and no code is kept in the window, so
    // an entry generated again meanwhile is the one shown.
    Executer([] { VisualiserEcritureORI(ChercherEcritureParReference("ORI_RSUB", false)); });
  });
  connect(ActionCreerEcritures, &QAction::triggered, this, [this] {
    Executer([] { GenererRepriseSubventions(mrsApercu, true); });
    // The generation may have added the entry, so the buttons that view and delete it are set
    // again from a new lookup.
    ActiverBoutons();
  });
  connect(ActionRapprochement, &QAction::triggered, this, [this] {
    Executer([] { GenererRepriseSubventions(mrsRapprochement, true); });
    ActiverBoutons();
  });
  connect(BitBtnSupprEcr, &QPushButton::clicked, this, [this] {
    Executer([] { SupprimerEcritureRepriseSubventions(QuestionMessage); });
    // The deletion can be declined at its question; the lookup then finds the entry still there
    // and the buttons stay enabled.
    ActiverBoutons();
  });
  // The flag tells the two actions apart: true copies the subsidy under the new number and removes
  // the old one, false keeps both.
  connect(ActionModifierNumero, &QAction::triggered, this, [this] { Executer([this] { CopierCourante(true); }); });
  connect(ActionDupliquer, &QAction::triggered, this, [this] { Executer([this] { CopierCourante(false); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  // The fixed-asset tool may dispose of or renumber the subsidies' assets: the list is read again after it.
  connect(BitBtnImmobilisations, &QPushButton::clicked, this, [this] {
    Executer([this] {
      TFormMenuImmoOri f(this);
      f.AfficherFeuille(ttStructure);
      ChargerGrille();
    });
  });

  auto* boutons = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{BitBtnAjouter, BitBtnModifier, BitBtnSupprimer, BitBtnParametres, BitBtnSupprEcr,
                                                     BitBtnEdition, BitBtnVisuEcr, BitBtnEcriture, BitBtnImmobilisations})
    boutons->addWidget(w);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(AdvColumnGridSubventionEquipement);
  principal->addLayout(boutons);
  ApresCreation();
}

// The window is not shown at all when the parameter check fails. The rows are read before the
// modal run, since the constructor leaves the grid empty.
void TFormListeSubventionEquipement::AfficherFeuille() {
  if (!VerifierParametresRevision()) return;
  ChargerGrille();
  ExecuterModal(*this);
}

// Works in two stages: the queries run under the wait window and fill plain structures, then the
// grid is rebuilt from them once attente.Executer has returned. The treatment touches no cell. The
// sort column and direction survive a reload; the current row does not, and Ouvrir and Supprimer
// restore one themselves.
void TFormListeSubventionEquipement::ChargerGrille() {
  // One grid row before it becomes cells: the texts to show, and the amount as a number for
  // sorting.
  struct TLigne {
    std::string Textes[NbColonnes];
    double Montant = 0;
  };
  std::vector<TLigne> lignes;
  TAttente attente;
  attente.SetTitre("Patientez");
  attente.SetTexte("Chargement des subventions...");
  attente.SurTraitement = [&lignes](TAttente*) {
  for (const std::string& code : SubventionsListees()) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION",
        "SELECT SUB_CODE, CPT_SUBVENTION, SUB_ORGANISME, SUB_OBJET, SUB_MONTANT, IM_NUM FROM SUB_EQUIP WHERE SUB_CODE = :CODE",
        false);
    q->ParamByName("CODE").SetAsString(code);
    q->Open();
    // A listed code whose record is not found gives no row.
    if (q->Eof()) continue;
    std::string lib;
    // The asset's label sits in another database than the subsidy, hence a second query for each
    // subsidy instead of a join. Without a matching asset the label stays empty and the row is
    // still shown.
    std::unique_ptr<TKELQuery> i = KELBdd::CreerRequete("DB_D_IMMO", "SELECT IM_LIB FROM IMMOBILISATIONS WHERE IM_NUM = :NUM", false);
    i->ParamByName("NUM").SetAsString(q->FieldByName("IM_NUM").AsString());
    i->Open();
    if (!i->Eof()) lib = i->FieldByName("IM_LIB").AsString();
    // The texts must follow the order of the grid's columns, because the loop below puts Textes[c]
    // into column c. The amount goes in twice: formatted for display, then as a double for
    // TItemMontant.
    lignes.push_back({{code, q->FieldByName("CPT_SUBVENTION").AsString(), q->FieldByName("SUB_ORGANISME").AsString(),
                       q->FieldByName("SUB_OBJET").AsString(),
                       KELFormater::Nombre(q->FieldByName("SUB_MONTANT").AsCurrency(), ktcMonnetaire),
                       q->FieldByName("IM_NUM").AsString(), lib},
                      q->FieldByName("SUB_MONTANT").AsCurrency().EnDouble()});
  }
  };
  attente.Executer();
  QTableWidget& g = *AdvColumnGridSubventionEquipement;
  // Removing the rows deletes their cells and leaves the grid without a current row.
  g.setRowCount(0);
  for (const TLigne& l : lignes) {
    const int r = g.rowCount();
    g.insertRow(r);
    for (int c = 0; c < NbColonnes; ++c) {
      // The amount column alone gets the cell that compares by value; the others compare by their
      // text.
      QTableWidgetItem* item = c == colMontant ? new TItemMontant(QString::fromStdString(l.Textes[c]), l.Montant)
                                               : new QTableWidgetItem(QString::fromStdString(l.Textes[c]));
      item->setTextAlignment((c == colMontant ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
      g.setItem(r, c, item);
    }
  }
  // Sorting comes after all cells are in place and before the selection, so that the row chosen
  // next is the first one the user sees.
  AppliquerTri();
  // Takes the first row when there is no current one; an empty list keeps none, and CodeCourant
  // then returns an empty code.
  if (g.rowCount() > 0 && g.currentRow() < 0) g.selectRow(0);
  MarquerLigneCourante();
  ActiverBoutons();
}

// Rewrites the header text of each row, so the mark also disappears from the row that was current
// before. A row that has no header item yet gets one here, which covers the rows ChargerGrille has
// just inserted.
void TFormListeSubventionEquipement::MarquerLigneCourante() {
  QTableWidget& g = *AdvColumnGridSubventionEquipement;
  for (int r = 0; r < g.rowCount(); ++r) {
    QTableWidgetItem* h = g.verticalHeaderItem(r);
    if (!h) g.setVerticalHeaderItem(r, h = new QTableWidgetItem);
    h->setText(r == g.currentRow() ? QString::fromUtf8("\u25B6") : QString());
  }
}

// Two separate conditions: the actions on a subsidy, the prints and the entry menu need at least
// one row, while deleting and viewing the entry depend on whether the entry exists, whatever the
// grid holds. Adding, the parameters and the fixed-asset tool are not touched and stay available
// on an empty list.
void TFormListeSubventionEquipement::ActiverBoutons() {
  const bool lignes = AdvColumnGridSubventionEquipement->rowCount() > 0;
  for (QWidget* w : std::initializer_list<QWidget*>{BitBtnModifier, BitBtnSupprimer, BitBtnEdition, BitBtnEcriture}) w->setEnabled(lignes);
  for (QAction* a : {ActionModifier, ActionSupprimer, ActionModifierNumero, ActionDupliquer, ActionRecalculer}) a->setEnabled(lignes);
  // A negative result means that no entry bears the reference, so code 0 would still count as
  // found.
  const bool ecriture = ChercherEcritureParReference("ORI_RSUB", false) >= 0;
  BitBtnSupprEcr->setEnabled(ecriture);
  BitBtnVisuEcr->setEnabled(ecriture);
}

// The code is read from the first cell of the current row and not from a stored index, so it stays
// right after a sort. It is empty when no row is current.
std::string TFormListeSubventionEquipement::CodeCourant() const {
  const int r = AdvColumnGridSubventionEquipement->currentRow();
  return r < 0 ? std::string() : AdvColumnGridSubventionEquipement->item(r, 0)->text().toStdString();
}

void TFormListeSubventionEquipement::CopierCourante(bool Supprimer) {
  const std::string ancien = CodeCourant();
  if (ancien.empty()) return;
  std::string nouveau;
  // Leaving the question without OK ends here, before anything is copied.
  if (!DemanderNumero(ancien, nouveau)) return;
  bool copiee = false;
  TAttente attente;
  attente.SetTitre("Patientez");
  attente.SetTexte("Traitement en cours...");
  // The lambda writes into the local copiee, which is read once attente.Executer has returned.
  // When the copy reports failure, the list is not read again.
  attente.SurTraitement = [&](TAttente*) { copiee = CopierSubvention(ancien, nouveau, Supprimer); };
  attente.Executer();
  if (copiee) ChargerGrille();
}

// Opens the entry window on the given code, reloads the list after it, and puts the selection
// back: first on the subsidy whose code the window returned, otherwise on the row number that was
// current before.
void TFormListeSubventionEquipement::Ouvrir(const std::string& Code) {
  Executer([this, Code] {
    TFormSaisieSubventionEquipement f(this);
    const std::string retour = f.AfficherFeuille(Code);
    QTableWidget& g = *AdvColumnGridSubventionEquipement;
    // The row number has to be taken before the reload, which clears it.
    const int ligne = g.currentRow();
    ChargerGrille();
    // The returned subsidy is searched by its code, because a new one or a changed value can land
    // anywhere in the sorted list.
    for (int r = 0; r < g.rowCount(); ++r)
      if (!retour.empty() && g.item(r, colCode)->text().toStdString() == retour) {
        g.selectRow(r);
        return;
      }
    // If the list has become too short for the old row, the first row chosen by ChargerGrille
    // stays. With row 4 before and three rows left, row 0 is selected.
    if (ligne >= 0 && ligne < g.rowCount()) g.selectRow(ligne);
  });
}

void TFormListeSubventionEquipement::Supprimer() {
  Executer([this] {
    QTableWidget& g = *AdvColumnGridSubventionEquipement;
    const int r = g.currentRow();
    if (r < 0) return;
    // Code and asset number are copied as strings before the question and the reload, which
    // destroys the cells they come from.
    const std::string code = CodeCourant();
    const std::string immo = g.item(r, colImmo)->text().toStdString();
    if (!QuestionMessage("Voulez-vous supprimer la subvention " + code + " pour l'immobilisation " + immo + " ?")) return;
    // With its release plan: left behind, it would join a later subsidy given that code.
    KELRelationsCompta::SuppressionEnCascade("DB_D_REVISION", "SUB_EQUIP", {code});
    ChargerGrille();
    // The selection goes to the row above the deleted one: after row 3 it is row 2, after row 0 it
    // is the new row 0. An empty list has nothing to select.
    if (g.rowCount() > 0) g.selectRow(std::max(0, r - 1));
  });
}

void TFormListeSubventionEquipement::RecalculerEtalement() {
  const std::string code = CodeCourant();
  // No current row, nothing to recalculate.
  if (code.empty()) return;
  TAttente attente;
  attente.SetTitre("Calcul de l'étalement");
  attente.SetTexte("Patientez...");
  // The wait window is also passed to the calculation itself, so it has to outlive the treatment;
  // both are local to this call.
  attente.SurTraitement = [&](TAttente*) { RecalculerEtalementSubvention(code, attente); };
  attente.Executer();
  Information("Recalcul terminé !");
}

// Sorts by the clicked column and keeps the same subsidy selected. Column numbers outside the grid
// are ignored.
void TFormListeSubventionEquipement::Trier(int Colonne) {
  if (Colonne < 0 || Colonne >= NbColonnes) return;
  // A second click on the same column reverses the order, and another column starts ascending. The
  // comparison needs the previous column, so FColonneTri is changed only afterwards.
  FTriAsc = Colonne == FColonneTri ? !FTriAsc : true;
  FColonneTri = Colonne;
  // Remembered by code before the sort, because the row number no longer points to the same
  // subsidy afterwards.
  const std::string code = CodeCourant();
  AppliquerTri();
  QTableWidget& g = *AdvColumnGridSubventionEquipement;
  for (int r = 0; r < g.rowCount(); ++r)
    if (g.item(r, colCode)->text().toStdString() == code) g.selectRow(r);
  // The mark has to be placed again, since the sort can move the current subsidy to another row.
  MarquerLigneCourante();
}

// Applies the stored column and direction without changing them, so ChargerGrille can call it
// after each reload and Trier after each click.
void TFormListeSubventionEquipement::AppliquerTri() {
  QTableWidget& g = *AdvColumnGridSubventionEquipement;
  const Qt::SortOrder ordre = FTriAsc ? Qt::AscendingOrder : Qt::DescendingOrder;
  g.sortItems(FColonneTri, ordre);
  g.horizontalHeader()->setSortIndicator(FColonneTri, ordre);
  // The arrow shows only when there are at least two rows to put in order.
  g.horizontalHeader()->setSortIndicatorShown(g.rowCount() >= 2);
}

// Sees the events of the grid and its viewport before they do. True swallows an event; whatever is
// not handled here goes on to the base class.
bool TFormListeSubventionEquipement::eventFilter(QObject* Objet, QEvent* Event) {
  QTableWidget* g = AdvColumnGridSubventionEquipement;
  // The wheel does not scroll the list.
  if (Objet == g->viewport() && Event->type() == QEvent::Wheel) return true;
  if (Objet == g && Event->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(Event);
    // Enter does what a double click does. It is swallowed even when modifying is disabled, so it
    // does not travel on to the window as a key for its buttons.
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      if (BitBtnModifier->isEnabled()) Ouvrir(CodeCourant());
      return true;
    }
    if (k->key() == Qt::Key_Delete) {
      // Ctrl+Delete deletes nothing, and neither does Delete while the button is disabled, but the
      // key is swallowed in both cases. Supprimer still asks for confirmation.
      if (!(k->modifiers() & Qt::ControlModifier) && BitBtnSupprimer->isEnabled()) Supprimer();
      return true;
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

void TFormListeSubventionEquipement::resizeEvent(QResizeEvent* Event) {
  // The base class handles the new size first; the column is then fitted to the viewport's width.
  TFicheBDD::resizeEvent(Event);
  AjusterObjet();
}

void TFormListeSubventionEquipement::AjusterObjet() {
  // The object takes what the other columns leave.
  QTableWidget& g = *AdvColumnGridSubventionEquipement;
  int autres = 0;
  for (int c = 0; c < NbColonnes; ++c)
    if (c != colObjet) autres += g.columnWidth(c);
  // With a viewport of 900 and 600 taken by the other columns, the object gets 900 - 600 - 25 =
  // 275, or LargeurObjetMin if that is larger. The minimum also covers a negative remainder, when
  // the other columns alone are wider than the viewport.
  g.setColumnWidth(colObjet, std::max(LargeurObjetMin, g.viewport()->width() - autres - 25));
}

// ---- The automatic generator ----------------------------------------------------------------------------------

std::unique_ptr<TORIGenRetour> TOGELSE::Generer() { return GenererRepriseSubventions(mrsAutomatique); }

}  // namespace kel
