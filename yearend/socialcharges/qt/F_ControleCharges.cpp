// The windows of the social-charges control (see F_ControleCharges.h).
#include "yearend/socialcharges/qt/F_ControleCharges.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/FormatSettings.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "platformlink/U_PlanClassement.h"
#include "platformlink/U_ServicesGED.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "reports/ui/U_EditionTableau.h"
#include "foundation/log/U_KELException.h"
#include "ui/TAttente.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/GrandLivreRevision.h"
#include "ui/qt/editeur/EditeurRTFEtendu.h"
#include "yearend/framework/qt/ApercuEdition.h"
#include "yearend/framework/qt/ColonneAjustee.h"
#include "yearend/framework/qt/MenuGEDAssistant.h"
#include "yearend/framework/qt/MontantTexte.h"
#include "yearend/ori/AppelORI.h"

namespace kel {

namespace {

const KELValSQL& Jet() { return KELValSQLJet::Instance(); }
QString Q(const std::string& S) { return QString::fromStdString(S); }
// An absent amount gives an empty cell and a zero gives a formatted zero, so the two stay distinct
// on screen and when the cell is read back by LireMontant.
QString TexteMontant(const std::optional<Currency>& C) { return C ? Q(KELFormater::Nombre(*C, ktcMonnetaire)) : QString(); }
// Text that LireNombreTexte does not accept comes back as no value rather than as zero. The line
// arithmetic relies on that difference: no base and a base of 0 are two different inputs.
std::optional<Currency> LireMontant(const QString& Texte) {
  const std::optional<double> v = LireNombreTexte(Texte);
  if (!v) return std::nullopt;
  return Currency::DepuisDouble(*v);
}
// The returned item has no owner until it is handed to setItem, which gives it to the table.
QTableWidgetItem* Cellule(const QString& Texte, bool Montant, bool Editable) {
  auto* i = new QTableWidgetItem(Texte);
  if (Montant) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  if (!Editable) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
  return i;
}
// First column of the first row, trimmed. No row and a null column both give an empty string,
// which callers read as "nothing found". The column is whatever the query selects: Charger uses it
// to fetch a label.
std::string PremierCompte(const std::string& Requete) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", Requete);
  return q->Eof() || q->Fields()[0]->IsNull() ? std::string() : Trim(q->Fields()[0]->AsString());
}
void Informer(const std::string& Message) { KelMessageDlg::Afficher(Message, mtInformation, mbOKSeul); }
// The chooser of an account of the chart between Debut and Fin, opened on the edit's text; the chosen code goes
// into the edit and its label into Libelle. False when cancelled.
bool ChoisirCompteEntre(QLineEdit& Edit, const std::string& Debut, const std::string& Fin, std::string* Libelle) {
  // The bounds are inclusive and compared as text, so they filter properly only when written with
  // as many digits as the account codes.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE CPT_CODE >= " + Jet().Texte(Debut) +
                                                                         " AND CPT_CODE <= " + Jet().Texte(Fin) + " ORDER BY CPT_CODE");
  if (!ChoisirCodeDansEdit(*q, Edit, "Sélection de compte", "Numéro de compte", ecNormal, 0, {{"CPT_LIB", "Libellé"}})) return false;
  // The label is taken from the query's current row, so this depends on the chooser leaving the
  // query on the account that was picked. It has to be read before q goes out of scope.
  if (Libelle != nullptr) *Libelle = q->FieldByName("CPT_LIB").IsNull() ? std::string() : Trim(q->FieldByName("CPT_LIB").AsString());
  return true;
}

// The editors of the statement grid send their keys to the window first.
class TDelegueCharges : public QStyledItemDelegate {
public:
  // Filtre is the window whose eventFilter receives the keys, Parent the grid that owns the
  // delegate. The filter is kept as a plain pointer and must outlive the editors.
  TDelegueCharges(QObject* Filtre, QObject* Parent) : QStyledItemDelegate(Parent), FFiltre(Filtre) {}
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    QWidget* editeur = QStyledItemDelegate::createEditor(Parent, Option, Index);
    // While a cell is open its line edit has the focus, so a filter on the grid alone would miss
    // what is typed there.
    if (editeur != nullptr) editeur->installEventFilter(FFiltre);
    Editeur = editeur;
    return editeur;
  }
  // The pointer is reset only when it still designates the editor being destroyed, so the late
  // destruction of an old editor does not erase a newer one. Without the reset, Valider and Touche
  // could use a deleted widget.
  void destroyEditor(QWidget* Editeur_, const QModelIndex& Index) const override {
    if (Editeur == Editeur_) Editeur = nullptr;
    QStyledItemDelegate::destroyEditor(Editeur_, Index);
  }
  // Hands the open editor's text to the grid and closes it.
  void Valider() {
    // Does nothing when no cell is open, so callers can run it unconditionally before they read
    // the grid. The pointer is copied first because closing the editor may go through
    // destroyEditor, which resets the member. commitData has to come before closeEditor, otherwise
    // the typed text would be dropped.
    if (Editeur == nullptr) return;
    QWidget* e = Editeur;
    emit commitData(e);
    emit closeEditor(e);
  }
  // The editor of the open cell, null when there is none; not owned here. It is mutable because
  // the Qt overrides that maintain it are const.
  mutable QWidget* Editeur = nullptr;

private:
  QObject* FFiltre;
};

}  // namespace

// ---- Add and modify window ---------------------------------------------------------------------------------------

TFormControleChargeAjout::TFormControleChargeAjout(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormControleChargeAjout");
  setWindowTitle(QStringLiteral("Ajout d'un compte de charge"));
  auto* grille = new QGridLayout(this);
  grille->addWidget(new QLabel(QStringLiteral("Compte de l'organisme social "), this), 0, 0);
  EditCpt43 = new TEditCompte(this);
  EditCpt43->setObjectName("EditCpt43");
  EditCpt43->SetCptExistant(true);
  EditCpt43->SetAffListeDeroulante(true);
  grille->addWidget(EditCpt43, 0, 1);
  BtnRecherche43 = new QPushButton(QStringLiteral("..."), this);
  BtnRecherche43->setObjectName("BtnRecherche43");
  BtnRecherche43->setToolTip(QStringLiteral("Recherche d'un Compte..."));
  grille->addWidget(BtnRecherche43, 0, 3);
  LabelLibelle = new QLabel(this);
  LabelLibelle->setObjectName("LabelLibelle");
  // Never shown in this constructor's layout, the label still serves as storage: the
  // organisation's name is put in it by the account lookups and Valider reads it back as the label
  // of the control.
  LabelLibelle->setVisible(false);
  grille->addWidget(LabelLibelle, 0, 2);
  grille->addWidget(new QLabel(QStringLiteral("Compte de charges (ou racine) "), this), 1, 0);
  EditCpt645 = new QLineEdit(this);
  EditCpt645->setObjectName("EditCpt645");
  grille->addWidget(EditCpt645, 1, 1);
  BtnRecherche645 = new QPushButton(QStringLiteral("..."), this);
  BtnRecherche645->setObjectName("BtnRecherche645");
  BtnRecherche645->setToolTip(QStringLiteral("Recherche d'un Compte..."));
  grille->addWidget(BtnRecherche645, 1, 3);
  BtnOk = new QPushButton(QStringLiteral("&OK"), this);
  BtnOk->setDefault(true);
  BtnAnnuler = new QPushButton(QStringLiteral("A&nnuler"), this);
  auto* boutons = new QHBoxLayout();
  boutons->addStretch();
  boutons->addWidget(BtnOk);
  boutons->addWidget(BtnAnnuler);
  grille->addLayout(boutons, 2, 0, 1, 4);
  connect(BtnRecherche43, &QPushButton::clicked, this, &TFormControleChargeAjout::RechercherCompte43);
  connect(BtnRecherche645, &QPushButton::clicked, this, &TFormControleChargeAjout::RechercherCompte645);
  connect(BtnOk, &QPushButton::clicked, this, &TFormControleChargeAjout::Valider);
  connect(BtnAnnuler, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  // Leaving the account (after its completion) brings the organisation's label.
  EditCpt43->OnExit = [this] {
    const std::string cpt = Trim(EditCpt43->text().toStdString());
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = " + Jet().Texte(cpt));
    if (!q->Eof()) LabelLibelle->setText(Q(Trim(q->FieldByName("CPT_LIB").AsString())));
  };
  // The focus events of the root field drive its existence check, see eventFilter and
  // QuitterRacine.
  EditCpt645->installEventFilter(this);
}

// Resets the window for one use: CodeId 0 opens it blank for an addition, another value loads the
// stored control. Enregistre goes back to false here, so any way out other than a successful
// Valider reports that nothing was stored.
void TFormControleChargeAjout::Preparer(int32_t CodeId) {
  FCode = CodeId;
  Enregistre = false;
  EditCpt43->clear();
  EditCpt645->clear();
  LabelLibelle->clear();
  if (CodeId != 0) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", Format("SELECT PAR_CHSOC_CPT43, PAR_CHSOC_CPT645, PAR_CHSOC_LIB FROM PARAM_CHARG_SOCIALES WHERE PAR_CHSOC_CODE = %d", CodeId));
    // If the row has gone in the meantime the fields stay blank but FCode keeps the requested
    // code, and it is EnregistrerControle that reports the disappearance.
    if (!q->Eof()) {
      EditCpt43->setText(Q(Trim(q->FieldByName("PAR_CHSOC_CPT43").AsString())));
      EditCpt645->setText(Q(Trim(q->FieldByName("PAR_CHSOC_CPT645").AsString())));
      LabelLibelle->setText(Q(q->FieldByName("PAR_CHSOC_LIB").IsNull() ? std::string() : Trim(q->FieldByName("PAR_CHSOC_LIB").AsString())));
    }
  }
  EditCpt645->setFocus();
}

// The answer comes from Enregistre and not from the dialog result, because the window also closes
// as accepted when the control has vanished.
bool TFormControleChargeAjout::AfficherFeuille(int32_t CodeId) {
  Preparer(CodeId);
  ExecuterModal(*this);
  return Enregistre;
}

bool TFormControleChargeAjout::eventFilter(QObject* Objet, QEvent* Evenement) {
  if (Objet == EditCpt645) {
    // The text present on entry is the reference QuitterRacine compares with, so passing through
    // the field without changing it causes no query and no warning.
    if (Evenement->type() == QEvent::FocusIn) FCompteEntree = EditCpt645->text().toStdString();
    else if (Evenement->type() == QEvent::FocusOut) QuitterRacine();
  }
  return TKELForm::eventFilter(Objet, Evenement);
}

// Warns without blocking: the text stays in the field and the user can go on. Both sides are
// trimmed, so adding spaces alone does not count as a change.
void TFormControleChargeAjout::QuitterRacine() {
  const std::string racine = Trim(EditCpt645->text().toStdString());
  if (racine == Trim(FCompteEntree)) return;
  // Recorded before the message is shown, so that losing the focus again with the same text does
  // not repeat the warning.
  FCompteEntree = racine;
  if (racine.empty()) return;
  // The star is the Jet wildcard, so an exact account and a root go through the same test: "6451"
  // becomes LIKE "6451*" and is accepted as soon as one account of the chart begins with 6451.
  if (PremierCompte("SELECT CPT_CODE FROM COMPTE WHERE CPT_CODE LIKE " + Jet().Texte(racine + "*") + " ORDER BY CPT_CODE").empty())
    KelMessageDlg::Afficher("Ce compte de charges(ou racine) n'existe pas\r\n(ou aucun compte ne correspond a cette racine) !", mtWarning, mbOKSeul);
}

void TFormControleChargeAjout::RechercherCompte43() {
  std::string libelle;
  // With ten-digit codes this offers the accounts beginning with 430 to 437. The label is set from
  // the choice itself, and a cancelled chooser leaves the previous one in place.
  if (ChoisirCompteEntre(*EditCpt43, "4300000000", "4379999999", &libelle)) LabelLibelle->setText(Q(libelle));
}

// With ten-digit codes the range covers the accounts beginning with 645 and also those beginning
// with 646.
void TFormControleChargeAjout::RechercherCompte645() {
  // A chosen account exists: leaving the field does not warn about it.
  if (ChoisirCompteEntre(*EditCpt645, "6450000000", "6469999999", nullptr)) FCompteEntree = EditCpt645->text().toStdString();
}

void TFormControleChargeAjout::Valider() {
  // The initialisers follow the declaration order of TSaisieControle: code, class 43 account,
  // charges account, label. The texts are passed as typed, without trimming.
  const TSaisieControle saisie{FCode, EditCpt43->text().toStdString(), EditCpt645->text().toStdString(), LabelLibelle->text().toStdString()};
  bool disparu = false;
  // On a refusal the window stays open with its fields untouched, so the user can correct the
  // entry and press OK again.
  if (!EnregistrerControle(saisie, Resultat, &disparu)) return;
  // A vanished control makes EnregistrerControle answer true with disparu set: the window must
  // close, yet nothing was written, so Enregistre stays false.
  Enregistre = !disparu;
  done(QDialog::Accepted);
}

// ---- Statement lines -----------------------------------------------------------------------------------------------

TFormControleChargeDetail::TFormControleChargeDetail(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormControleChargeDetail");
  setMinimumSize(826, 400);
  auto* colonne = new QVBoxLayout(this);
  auto* haut = new QHBoxLayout();
  LabelCpt645 = new QLabel(this);
  LabelCpt645->setObjectName("LabelCpt645");
  LabelCpt645->setFrameShape(QFrame::Box);
  LabelLibCompte = new QLabel(this);
  LabelLibCompte->setObjectName("LabelLibCompte");
  haut->addWidget(LabelCpt645);
  haut->addWidget(LabelLibCompte, 1);
  colonne->addLayout(haut);
  Grille = new QTableWidget(0, NbColonnes, this);
  Grille->setObjectName("GrilleLignes");
  Grille->setHorizontalHeaderLabels({"Code", "Libellé", "Base", "Taux Global", "Montant Global", "Taux Patronal", "Montant Patronal"});
  SurRedimensionnement(Grille, [this] { AjusterColonne(Grille, colLibelle, 41, 180); });
  // The rest of the class casts the grid's delegate to TDelegueCharges without checking it, so
  // replacing this delegate by another type would break those casts. The grid is its parent and
  // deletes it.
  Grille->setItemDelegate(new TDelegueCharges(this, Grille));
  // Catches the keys pressed while no cell is open; the delegate installs the same filter on the
  // editors for the other case.
  Grille->installEventFilter(this);
  colonne->addWidget(Grille);
  auto* totaux = new QGridLayout();
  totaux->addWidget(LabelEntetePatronal = new QLabel(this), 0, 2);
  LabelEntetePatronal->setObjectName("LabelEntetePatronal");
  totaux->addWidget(new QLabel(QStringLiteral("Montants théoriques"), this), 1, 0);
  totaux->addWidget(LabelTheoriqueG = new QLabel(this), 1, 1);
  totaux->addWidget(LabelTheoriqueP = new QLabel(this), 1, 2);
  totaux->addWidget(LabelSoldes = new QLabel(this), 2, 0);
  LabelSoldes->setObjectName("LabelSoldes");
  totaux->addWidget(LabelSoldeOrg = new QLabel(this), 2, 1);
  totaux->addWidget(LabelSoldePatr = new QLabel(this), 2, 2);
  totaux->addWidget(new QLabel(QStringLiteral("Ecart à justifier"), this), 3, 0);
  totaux->addWidget(LabelEcart = new QLabel(this), 3, 2);
  BtnGLOrganisme = new QPushButton(QStringLiteral("..."), this);
  BtnGLOrganisme->setObjectName("BtnGLOrganisme");
  BtnGLCharges = new QPushButton(QStringLiteral("..."), this);
  BtnGLCharges->setObjectName("BtnGLCharges");
  BtnJustification = new QPushButton(QStringLiteral("..."), this);
  BtnJustification->setObjectName("BtnJustification");
  totaux->addWidget(BtnGLOrganisme, 2, 3);
  totaux->addWidget(BtnGLCharges, 2, 4);
  totaux->addWidget(BtnJustification, 3, 3);
  LabelAvertissement = new QLabel(QStringLiteral("Les soldes ne tiennent pas compte des écritures d'inventaires"), this);
  totaux->addWidget(LabelAvertissement, 4, 0, 1, 3);
  colonne->addLayout(totaux);
  auto* boutons = new QHBoxLayout();
  BtnAjouter = new QPushButton(QStringLiteral("&Ajouter (+)"), this);
  BtnSupprimer = new QPushButton(QStringLiteral("&Supprimer"), this);
  BtnFermer = new QPushButton(QStringLiteral("&Fermer"), this);
  BtnFermer->setDefault(true);
  CreerMenuGEDAssistant(this, "RCCS", BoutonGED, MenuGED,
                        {&MenuItemOuvrirDoc, &MenuItemLierDoc, &MenuItemSupprimerLien, &MenuItemOuvrirGED, &MenuItemAjouterDA});
  connect(MenuGED, &QMenu::aboutToShow, this, &TFormControleChargeDetail::PreparerMenuGED);
  connect(MenuItemAjouterDA, &QAction::triggered, this, &TFormControleChargeDetail::InverserDossierAnnuel);
  // FIdControle is read when the callback runs, not when it is installed, so the link goes to the
  // control last given to Charger.
  BoutonGED->SurApresLierDoc = [this](int32_t DaaId) { LierDocumentControle(FIdControle, DaaId); };
  // DaaId is passed by reference. Answering No leaves it as it was, so the button keeps its link;
  // after a removal it becomes -1, the value TDocumentControle uses for no document.
  BoutonGED->SurSupprimerLien = [this](QObject*, int32_t& DaaId) {
    if (KelMessageDlg::Afficher("Etes-vous sûr ?", mtConfirmation, mbYesNo) != mrYes) return;
    SupprimerLienDocumentControle(FIdControle);
    DaaId = -1;
  };
  boutons->addWidget(BtnAjouter);
  boutons->addWidget(BtnSupprimer);
  boutons->addWidget(BoutonGED);
  boutons->addStretch();
  boutons->addWidget(BtnFermer);
  colonne->addLayout(boutons);
  MenuGrille = new QMenu(Grille);
  ActionAjouter = MenuGrille->addAction(QStringLiteral("&Ajouter"));
  ActionSupprimer = MenuGrille->addAction(QStringLiteral("&Supprimer"));
  Grille->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Grille, &QWidget::customContextMenuRequested, this, [this](const QPoint& Point) { MenuGrille->popup(Grille->viewport()->mapToGlobal(Point)); });
  connect(ActionAjouter, &QAction::triggered, this, &TFormControleChargeDetail::AjouterLigne);
  connect(ActionSupprimer, &QAction::triggered, this, &TFormControleChargeDetail::SupprimerLigne);
  connect(BtnAjouter, &QPushButton::clicked, this, &TFormControleChargeDetail::AjouterLigne);
  connect(BtnSupprimer, &QPushButton::clicked, this, &TFormControleChargeDetail::SupprimerLigne);
  // Closing goes through the done override, which posts the pending line and may refuse to close.
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(BtnGLOrganisme, &QPushButton::clicked, this, [this] { OuvrirGrandLivre(false); });
  connect(BtnGLCharges, &QPushButton::clicked, this, [this] { OuvrirGrandLivre(true); });
  connect(BtnJustification, &QPushButton::clicked, this, &TFormControleChargeDetail::EditerJustification);
  connect(Grille, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* Item) {
    // FChargement is set while the code itself fills or moves the grid. Without this test, loading
    // the lines would mark them as modified by the user.
    if (FChargement) return;
    // A cell the user changed: its line is written back when posted.
    MarquerModifiee(Item->row(), true);
    if (Item->column() != colCode) return;
    // The code is kept in capitals. setText raises itemChanged again, but that second pass finds
    // the text already in capitals and stops: "ab1" becomes "AB1" and the next comparison is
    // equal.
    const QString haut = Item->text().toUpper();
    if (haut != Item->text()) Item->setText(haut);
  });
  // Leaving a cell runs the arithmetic of its line; leaving the row also posts it. The previous
  // row can be -1 when no cell was current, or beyond the end after a removal, and then there is
  // nothing to compute or post.
  connect(Grille, &QTableWidget::currentCellChanged, this, [this](int Ligne, int, int LignePrec, int ColonnePrec) {
    if (FChargement || LignePrec < 0 || LignePrec >= Grille->rowCount()) {
      FDrapeaux = TDrapeauxCharge();
      return;
    }
    // The arithmetic comes first, so that the post tests and stores the amounts derived from what
    // was just typed.
    QuitterCellule(LignePrec, ColonnePrec);
    if (Ligne != LignePrec && !PosterLigne(LignePrec)) {
      // A refused line gets its cell back as the current one, keeping the user on it until it is
      // completed or emptied. The guard prevents this return move from being handled as another
      // departure, which would post the row the user was heading for.
      FChargement = true;
      Grille->setCurrentCell(LignePrec, ColonnePrec);
      FChargement = false;
    }
    // The flags describe keystrokes in the cell just left and must not influence the next one.
    FDrapeaux = TDrapeauxCharge();
  });
}

// Builds the line from the displayed texts, so amounts carry the precision of the display and not
// that of the database. A cell that does not exist reads as empty.
TLigneCharge TFormControleChargeDetail::LireLigne(int Ligne) const {
  TLigneCharge l;
  const auto texte = [&](int c) { return Grille->item(Ligne, c) == nullptr ? QString() : Grille->item(Ligne, c)->text(); };
  // The stored key travels in the user data of the code cell; 0 means the line has not been stored
  // yet.
  if (Grille->item(Ligne, colCode) != nullptr) l.Id = Grille->item(Ligne, colCode)->data(Qt::UserRole).toInt();
  l.Code = Trim(texte(colCode).toStdString());
  // Unlike the code, the label is not trimmed, so a label made of spaces is enough for Vide to
  // answer false.
  l.Libelle = texte(colLibelle).toStdString();
  l.Base = LireMontant(texte(colBase));
  l.TauxG = LireMontant(texte(colTauxG));
  l.MontantG = LireMontant(texte(colMontantG));
  l.TauxP = LireMontant(texte(colTauxP));
  l.MontantP = LireMontant(texte(colMontantP));
  return l;
}

// Replaces the seven cells of a row without the change being taken for typing. The previous state
// of FChargement is restored instead of being set to false, because Charger and PosterLigne call
// this while they hold the guard themselves.
void TFormControleChargeDetail::EcrireLigne(int Ligne, const TLigneCharge& L) {
  const bool avant = FChargement;
  FChargement = true;
  const auto ecrire = [&](int c, const QString& t, bool montant) {
    // An existing item is reused and not replaced, so the modified mark kept in the code cell
    // survives a rewrite of the line.
    if (Grille->item(Ligne, c) == nullptr) Grille->setItem(Ligne, c, Cellule(t, montant, true));
    else Grille->item(Ligne, c)->setText(t);
  };
  ecrire(colCode, Q(L.Code), false);
  Grille->item(Ligne, colCode)->setData(Qt::UserRole, L.Id);
  ecrire(colLibelle, Q(L.Libelle), false);
  ecrire(colBase, TexteMontant(L.Base), true);
  ecrire(colTauxG, TexteMontant(L.TauxG), true);
  ecrire(colMontantG, TexteMontant(L.MontantG), true);
  ecrire(colTauxP, TexteMontant(L.TauxP), true);
  ecrire(colMontantP, TexteMontant(L.MontantP), true);
  FChargement = avant;
}

// Fills the window for one control. The parameters are kept in members because OuvrirGrandLivre
// calls this again with the same values to reread the lines; the two balances are taken as given
// and not recalculated here.
void TFormControleChargeDetail::Charger(int32_t IdControle, const std::string& CodeCpt645, const std::string& CodeCpt43,
                                        const std::string& LibCompte, Currency SoldeOrg, Currency SoldePatr, bool EviterEcrInv) {
  FIdControle = IdControle;
  FCpt645 = CodeCpt645;
  FCpt43 = CodeCpt43;
  FSoldeOrg = SoldeOrg;
  FSoldePatr = SoldePatr;
  FEviterEcrInv = EviterEcrInv;
  // The lookup is on the exact code, so the label in the title is empty when the control is on a
  // root that is not itself an account of the chart.
  const std::string lib = PremierCompte("SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = " + Jet().Texte(CodeCpt645));
  setWindowTitle(Q("Contrôle du compte " + CodeCpt645 + " - " + lib + " au " + DateToStr(DateRevision())));
  LabelSoldeOrg->setText(Q(KELFormater::Nombre(SoldeOrg, ktcMonnetaire)));
  LabelSoldePatr->setText(Q(KELFormater::Nombre(SoldePatr, ktcMonnetaire)));
  LabelSoldeOrg->setToolTip(Q("Soldes   " + CodeCpt43));
  LabelSoldes->setText(Q("Soldes   " + CodeCpt43));
  LabelEntetePatronal->setText(Q(CodeCpt645));
  LabelCpt645->setText(Q(CodeCpt645));
  FLibCompte = LibCompte;
  LabelLibCompte->setText(Q(LibCompte));
  LabelAvertissement->setVisible(EviterEcrInv);
  // Held while the rows are cleared and refilled, so that removing the old current row does not
  // post it and the loaded lines are not marked as modified.
  FChargement = true;
  Grille->setRowCount(0);
  for (const TLigneCharge& l : ChargerLignesCharge(IdControle)) {
    Grille->insertRow(Grille->rowCount());
    EcrireLigne(Grille->rowCount() - 1, l);
  }
  FChargement = false;
  // The guard is already lifted, but no cell was current before, so the handler has no line to
  // post and just resets the flags.
  if (Grille->rowCount() > 0) Grille->setCurrentCell(0, colCode);
  FDrapeaux = TDrapeauxCharge();
  Totaliser();
}

void TFormControleChargeDetail::AfficherFeuille(int32_t IdControle, const std::string& CodeCpt645, const std::string& CodeCpt43,
                                                const std::string& LibCompte, Currency SoldeOrg, Currency SoldePatr, bool EviterEcrInv) {
  Charger(IdControle, CodeCpt645, CodeCpt43, LibCompte, SoldeOrg, SoldePatr, EviterEcrInv);
  ExecuterModal(*this);
}

// Sums the grid as displayed, including a line not posted yet, and lets TotauxLignesCharge compare
// it with the employer balance. Deletion is disabled while the grid is empty.
void TFormControleChargeDetail::Totaliser() {
  std::vector<TLigneCharge> lignes;
  for (int l = 0; l < Grille->rowCount(); ++l) lignes.push_back(LireLigne(l));
  const TTotauxCharge t = TotauxLignesCharge(lignes, FSoldePatr);
  LabelTheoriqueG->setText(Q(KELFormater::Nombre(t.TheoriqueG, ktcMonnetaire)));
  LabelTheoriqueP->setText(Q(KELFormater::Nombre(t.TheoriqueP, ktcMonnetaire)));
  LabelEcart->setText(Q(KELFormater::Nombre(t.Ecart, ktcMonnetaire)));
  BtnSupprimer->setEnabled(Grille->rowCount() > 0);
  ActionSupprimer->setEnabled(Grille->rowCount() > 0);
}

// Runs each time the menu is about to open. Linking, unlinking and the annual file switch change
// the stored row, so the document is read again here instead of being remembered by the window.
void TFormControleChargeDetail::PreparerMenuGED() {
  BoutonGED->Criteres = FormaterCriteresGED("ChargeSociales", std::to_string(FIdControle));
  if (!BoutonGED->GedAutorisee()) return;
  const TDocumentControle d = DocumentControle(FIdControle);
  BoutonGED->SetDaaId(d.DaaId);
  BoutonGED->DocInclusDa = d.InclusDA;
  BoutonGED->DefinirVisibiliteMenus(MenuGED, MenuItemOuvrirDoc, MenuItemLierDoc, MenuItemSupprimerLien, MenuItemOuvrirGED, MenuItemAjouterDA);
}

void TFormControleChargeDetail::InverserDossierAnnuel() { InverserDossierAnnuelControle(FIdControle); }

// Reads the line, runs its arithmetic and writes it back. The write is guarded, so amounts
// recalculated here do not mark the line as modified: that mark comes from the user's own change.
// The row is tested because it may have been removed by a post.
void TFormControleChargeDetail::QuitterCellule(int Ligne, int Colonne) {
  if (Ligne < 0 || Ligne >= Grille->rowCount()) return;
  TLigneCharge l = LireLigne(Ligne);
  CalculerLigneCharge(l, static_cast<TCelluleCharge>(Colonne), FDrapeaux);
  EcrireLigne(Ligne, l);
}

// True means the line no longer holds the user back: stored, unchanged, dropped because empty, or
// outside the grid. False means the post was refused and the caller must stay on the line. An
// empty new line is removed here, so callers must read the row count again afterwards.
bool TFormControleChargeDetail::PosterLigne(int Ligne) {
  if (Ligne < 0 || Ligne >= Grille->rowCount()) return true;
  TLigneCharge l = LireLigne(Ligne);
  if (l.Vide()) {
    // An empty new line disappears; a stored line emptied gets its stored values back.
    FChargement = true;
    if (l.Id == 0) {
      Grille->removeRow(Ligne);
    } else {
      // The values are read again from the database because the grid no longer holds them.
      // Emptying a line is therefore not a way to delete it; SupprimerLigne is.
      for (const TLigneCharge& s : ChargerLignesCharge(FIdControle))
        if (s.Id == l.Id) EcrireLigne(Ligne, s);
    }
    FChargement = false;
    Totaliser();
    return true;
  }
  // A stored line only looked at stays as stored: the grid shows its figures rounded.
  if (l.Id != 0 && !Modifiee(Ligne)) return true;
  // On a change of row the grid has already moved on when this runs, so no cell of this line is
  // current and the code column is passed instead. The maximum below covers a current column of
  // -1.
  const int colonne = Grille->currentRow() == Ligne ? Grille->currentColumn() : colCode;
  if (!PosterLigneCharge(FIdControle, l, static_cast<TCelluleCharge>(std::max(colonne, 0)), FDrapeaux)) return false;
  // Brings back the key given to a new line as well as the final amounts. Without that key in the
  // code cell, the next post would store the same line a second time.
  EcrireLigne(Ligne, l);
  MarquerModifiee(Ligne, false);
  Totaliser();
  return true;
}

// Finishes the current line before opening a new one: the open text is committed, the arithmetic
// run, the line posted. A refusal stops here and no row is added. The new row exists only in the
// grid, with key 0, until its own post.
void TFormControleChargeDetail::AjouterLigne() {
  static_cast<TDelegueCharges*>(Grille->itemDelegate())->Valider();
  const int courante = Grille->currentRow();
  if (courante >= 0) {
    QuitterCellule(courante, Grille->currentColumn());
    if (!PosterLigne(courante)) return;
  }
  FChargement = true;
  // Counted after the post, which may have removed an empty new line. Asking twice in a row for a
  // new line therefore leaves one blank row and not two.
  const int l = Grille->rowCount();
  Grille->insertRow(l);
  EcrireLigne(l, TLigneCharge());
  Grille->setCurrentCell(l, colCode);
  FChargement = false;
  FDrapeaux = TDrapeauxCharge();
  Grille->setFocus();
  Totaliser();
}

void TFormControleChargeDetail::SupprimerLigne() {
  const int l = Grille->currentRow();
  if (l < 0) return;
  const TLigneCharge ligne = LireLigne(l);
  if (KelMessageDlg::Afficher(Format("Etes-vous sur de vouloir supprimer la ligne \"%s\" ?", ligne.Code.c_str()), mtConfirmation, mbYesNo) != mrYes)
    return;
  SupprimerLigneCharge(ligne.Id);
  // Removing the current row moves the current cell; the guard prevents the handler from computing
  // and posting a line on that occasion.
  FChargement = true;
  Grille->removeRow(l);
  FChargement = false;
  Totaliser();
}

// Copies the value of the cell above into a numeric column and recalculates the amounts that
// depend on it. The first row has nothing above it and an empty line is left alone.
void TFormControleChargeDetail::RecopierValeurLigneDessus(int Ligne, int Colonne) {
  if (Ligne <= 0 || LireLigne(Ligne).Vide()) return;
  // The line must be acceptable before the copy, so one without a code or a global amount is
  // refused here and receives nothing. It is read again below because the post may have changed
  // its key and amounts.
  if (!PosterLigne(Ligne)) return;
  TLigneCharge l = LireLigne(Ligne);
  const std::optional<Currency> valeur = LireMontant(Grille->item(Ligne - 1, Colonne)->text());
  // The copied value with an absent one counted as zero. It is the base in the first case below,
  // but the rate in the two rate cases.
  const Currency base = valeur.value_or(Currency());
  switch (Colonne) {
    case colBase:
      l.Base = valeur;
      // A copied base recalculates only the amounts whose rate is present and not zero; an amount
      // typed without a rate is kept. With a rate of 5 and a copied base of 2000, the amount
      // becomes 5 x 2000 / 100 = 100.
      if (l.TauxG && *l.TauxG != Currency()) l.MontantG = MontantTaux(*l.TauxG, base);
      if (l.TauxP && *l.TauxP != Currency()) l.MontantP = MontantTaux(*l.TauxP, base);
      break;
    case colTauxG:
      l.TauxG = valeur;
      // An empty or zero copied rate leaves the amount as it is. A copied rate of 7.5 on a base of
      // 1200 gives 90, and a line without a base gets an amount of zero.
      if (base != Currency()) l.MontantG = MontantTaux(base, l.Base.value_or(Currency()));
      break;
    case colTauxP:
      l.TauxP = valeur;
      if (base != Currency()) l.MontantP = MontantTaux(base, l.Base.value_or(Currency()));
      break;
    case colMontantG: l.MontantG = valeur; break;
    case colMontantP: l.MontantP = valeur; break;
    default: return;
  }
  EcrireLigne(Ligne, l);
  // EcrireLigne works under the guard and sets no mark, so without this call the post below would
  // take the stored line for an unchanged one and skip it.
  MarquerModifiee(Ligne, true);
  PosterLigne(Ligne);
}

void TFormControleChargeDetail::MarquerModifiee(int Ligne, bool Modifiee) {
  if (QTableWidgetItem* i = Grille->item(Ligne, colCode)) {
    const bool avant = FChargement;
    // setData raises itemChanged, whose handler marks the line as modified. Without the guard,
    // clearing the mark after a post would set it again at once.
    FChargement = true;
    i->setData(Qt::UserRole + 1, Modifiee);
    FChargement = avant;
  }
}

// A line that was never marked has no such data, which reads as false.
bool TFormControleChargeDetail::Modifiee(int Ligne) const {
  const QTableWidgetItem* i = Grille->item(Ligne, colCode);
  return i != nullptr && i->data(Qt::UserRole + 1).toBool();
}

// Decides on a key before the grid or the open editor gets it: true swallows the key, false lets
// it take its usual course. The order of the tests matters, since the numeric filter further down
// would swallow keys handled above it.
bool TFormControleChargeDetail::Touche(int Ligne, int Colonne, int Cle, const QString& Texte) {
  const bool numerique = Colonne >= colBase && Colonne <= colMontantP;
  // Adds a line from whichever column is current, so a plus sign cannot be typed into a label. The
  // text is tested as well as the key, for keyboards where the sign comes from another key.
  if (Cle == Qt::Key_Plus || Texte == "+") {
    AjouterLigne();
    return true;
  }
  if (Cle == Qt::Key_Return || Cle == Qt::Key_Enter) {
    static_cast<TDelegueCharges*>(Grille->itemDelegate())->Valider();
    // Enter moves from column to column. setCurrentCell raises the cell change handler, which runs
    // the arithmetic of the cell being left, so nothing more is needed before the last column.
    if (Colonne < colMontantP) {
      Grille->setCurrentCell(Ligne, Colonne + 1);
      return true;
    }
    // At the last column the line is completed here, and a refusal keeps the current cell where it
    // is.
    QuitterCellule(Ligne, Colonne);
    if (!PosterLigne(Ligne)) return true;
    // The post of an empty new line removes it.
    if (Ligne >= Grille->rowCount()) return true;
    // The line has just been posted, so the move is guarded to avoid computing and posting it a
    // second time. With three rows, Enter at the end of row 0 goes to row 1, and at the end of row
    // 2 it returns to the start of row 2.
    FChargement = true;
    Grille->setCurrentCell(Ligne + 1 < Grille->rowCount() ? Ligne + 1 : Ligne, colCode);
    FChargement = false;
    return true;
  }
  if (numerique && Cle == Qt::Key_F7) {
    RecopierValeurLigneDessus(Ligne, Colonne);
    return true;
  }
  // Tested before the numeric filter, because Backspace carries a control character as its text
  // and would be swallowed there as a sign that is no digit.
  if (Cle == Qt::Key_Backspace) return false;
  if (numerique) {
    if (Cle == Qt::Key_Delete) {
      FDrapeaux.Frappe(static_cast<TCelluleCharge>(Colonne));
      return false;
    }
    // Keys without text, such as the arrows, are left to the grid or the editor.
    if (Texte.isEmpty()) return false;
    const QChar c = Texte.at(0);
    if (!(c.isDigit() || c == ',' || c == '.' || c == '-')) return true;
    // In the open cell a minus is taken only at the start of the text, and "." types the decimal separator.
    auto* edit = qobject_cast<QLineEdit*>(static_cast<TDelegueCharges*>(Grille->itemDelegate())->Editeur);
    // Besides the very start, the minus is accepted when the selection begins at the start, since
    // typing then replaces that part. In "125" with the cursor after the 1 it is swallowed; with
    // the whole text selected it is taken.
    if (edit != nullptr && c == '-' && edit->cursorPosition() > 0 && !(edit->hasSelectedText() && edit->selectionStart() == 0)) return true;
    FDrapeaux.Frappe(static_cast<TCelluleCharge>(Colonne));
    if (edit != nullptr && c == '.') {
      // insert replaces the selection if there is one, as typing would. The key is then swallowed
      // so that the point itself is not added too.
      edit->insert(QString(QChar(FormatSettings().DecimalSeparator)));
      return true;
    }
    return false;
  }
  if (Colonne == colCode && !Texte.isEmpty() && Texte.at(0).isPrint()) {
    const QChar c = Texte.at(0).toUpper();
    // A code takes unaccented letters, digits and the underscore; other printable signs are
    // swallowed. Lower case is let through here because the itemChanged handler puts the code in
    // capitals.
    return !((c >= 'A' && c <= 'Z') || c.isDigit() || c == '_');
  }
  return false;
}

bool TFormControleChargeDetail::eventFilter(QObject* Objet, QEvent* Evenement) {
  // Keys arrive either on the grid itself or on an open editor, which Qt creates as a child of the
  // grid's viewport. Other objects using this filter go straight to the base class.
  if (Evenement->type() == QEvent::KeyPress && (Objet == Grille || Objet->parent() == Grille->viewport() || Objet->parent() == Grille)) {
    auto* touche = static_cast<QKeyEvent*>(Evenement);
    if (Grille->currentRow() >= 0 && Touche(Grille->currentRow(), Grille->currentColumn(), touche->key(), touche->text())) return true;
  }
  return TKELForm::eventFilter(Objet, Evenement);
}

// Commits, computes and posts the current line before closing, whatever the result requested. When
// the post is refused the base class is not called, so the window stays open on the line; a blank
// new line is simply dropped.
void TFormControleChargeDetail::done(int Resultat) {
  static_cast<TDelegueCharges*>(Grille->itemDelegate())->Valider();
  const int l = Grille->currentRow();
  if (l >= 0) {
    QuitterCellule(l, Grille->currentColumn());
    if (!PosterLigne(l)) return;
  }
  TKELForm::done(Resultat);
}

// The ledger needs a single account. For the charges it is the first account of BALANCE beginning
// with the control's code, so a root opens on its lowest matching account; for the organisation
// the code must match exactly.
void TFormControleChargeDetail::OuvrirGrandLivre(bool Charges) {
  const std::string compte =
      Charges ? PremierCompte("SELECT CPT_CODE FROM BALANCE WHERE CPT_CODE LIKE " + Jet().Texte(FCpt645 + "*") + " ORDER BY CPT_CODE")
              : PremierCompte("SELECT CPT_CODE FROM BALANCE WHERE CPT_CODE = " + Jet().Texte(FCpt43));
  if (compte.empty()) {
    Informer(Charges ? "Il n'y a aucun mouvement pour ce compte ou cette racine de compte." : "Il n'y a aucun mouvement pour ce compte");
    return;
  }
  // Leaving the grid posts the pending line: the lines are read again after the ledger, what was typed must be stored.
  static_cast<TDelegueCharges*>(Grille->itemDelegate())->Valider();
  if (const int l = Grille->currentRow(); l >= 0) {
    QuitterCellule(l, Grille->currentColumn());
    if (!PosterLigne(l)) return;
  }
  const TServicesGrandLivreRevision& gl = ServicesGrandLivreRevision();
  // The multi-window service is tried first. The simple window is used when that service is not
  // installed or answers false, and neither opens if both are absent.
  if (!(gl.AfficherMultiFenetrage && gl.AfficherMultiFenetrage(compte)) && gl.Afficher) {
    TOptionsGrandLivreRevision options;
    options.FermerEchap = true;
    gl.Afficher(compte, options);
  }
  // Lines are read from the database again, and the current cell goes back to the first one. The
  // balances shown are those received at opening.
  Charger(FIdControle, FCpt645, FCpt43, FLibCompte, FSoldeOrg, FSoldePatr, FEviterEcrInv);
}

void TFormControleChargeDetail::EditerJustification() {
  std::string texte;
  {
    // The block releases the query before the modal editor opens and before the UPDATE on the same
    // table.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", Format("SELECT PAR_CHSOC_JUSTIF FROM PARAM_CHARG_SOCIALES WHERE PAR_CHSOC_CODE = %d", FIdControle));
    if (q->Eof()) return;
    if (!q->FieldByName("PAR_CHSOC_JUSTIF").IsNull()) texte = q->FieldByName("PAR_CHSOC_JUSTIF").AsString();
  }
  while (!texte.empty() && texte.back() == '\0') texte.pop_back();
  TFormEditeurRTFEtendu editeur(this);
  editeur.ModeUtilisation = TModeUtilisation::tmuSansFichier;
  editeur.setWindowTitle(QStringLiteral("Justification de l'écart"));
  if (!Trim(texte).empty()) {
    try {
      editeur.SetTexteRTF(texte);
    } catch (const std::exception&) {
      // A justification that is no RTF opens empty; it is replaced only when a new text is written.
    }
  }
  // The reference is the text as the editor gives it back, not the stored one: an editor may write
  // the same document differently after loading it, and comparing with the stored text would then
  // look like a change.
  const std::string avant = editeur.TexteRTF();
  ExecuterModal(editeur);
  const std::string apres = editeur.TexteRTF();
  // Nothing is written when the text is unchanged or the editor does not report it as correct.
  // Closing without typing therefore leaves the stored justification as it was, even one that
  // could not be loaded.
  if (!editeur.TexteRTFCorrecte || apres == avant) return;
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE PARAM_CHARG_SOCIALES SET PAR_CHSOC_JUSTIF = %s WHERE PAR_CHSOC_CODE = %d",
                                              Jet().Texte(apres).c_str(), FIdControle));
}

// ---- Remuneration accounts -----------------------------------------------------------------------------------------

TFormControleChargeSelectCptRem::TFormControleChargeSelectCptRem(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormControleChargeSelectCptRem");
  setWindowTitle(QStringLiteral("Sélectionner les comptes de rémunération"));
  auto* grille = new QGridLayout(this);
  grille->addWidget(new QLabel(QStringLiteral("Comptes utilisés pour le calcul :"), this), 0, 0);
  grille->addWidget(new QLabel(QStringLiteral("Comptes disponibles : "), this), 0, 2);
  ListeUtilises = new QListWidget(this);
  ListeDisponibles = new QListWidget(this);
  grille->addWidget(ListeUtilises, 1, 0, 2, 1);
  grille->addWidget(ListeDisponibles, 1, 2, 2, 1);
  BtnVersDisponibles = new QPushButton(QStringLiteral(">"), this);
  BtnVersUtilises = new QPushButton(QStringLiteral("<"), this);
  grille->addWidget(BtnVersDisponibles, 1, 1);
  grille->addWidget(BtnVersUtilises, 2, 1);
  BtnValider = new QPushButton(QStringLiteral("&Valider"), this);
  BtnValider->setDefault(true);
  BtnAnnuler = new QPushButton(QStringLiteral("&Annuler"), this);
  auto* boutons = new QHBoxLayout();
  boutons->addStretch();
  boutons->addWidget(BtnValider);
  boutons->addWidget(BtnAnnuler);
  grille->addLayout(boutons, 3, 0, 1, 3);
  connect(BtnVersUtilises, &QPushButton::clicked, this, [this] { Deplacer(true); });
  connect(BtnVersDisponibles, &QPushButton::clicked, this, [this] { Deplacer(false); });
  connect(BtnValider, &QPushButton::clicked, this, &TFormControleChargeSelectCptRem::Valider);
  connect(BtnAnnuler, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

// Splits the accounts between the two lists. The used ones come from the stored selection, so one
// that is no longer in the chart still appears there; the available ones are the accounts
// beginning with 641 that are not in that selection.
void TFormControleChargeSelectCptRem::Charger() {
  ListeUtilises->clear();
  ListeDisponibles->clear();
  const std::vector<std::string> utilises = ComptesRemuneration();
  for (const std::string& c : utilises) ListeUtilises->addItem(Q(c));
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CODE FROM COMPTE WHERE CPT_CODE LIKE \"641*\" ORDER BY CPT_CODE");
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string c = Trim(q->FieldByName("CPT_CODE").AsString());
    if (std::find(utilises.begin(), utilises.end(), c) == utilises.end()) ListeDisponibles->addItem(Q(c));
  }
  ListeUtilises->sortItems();
  ListeDisponibles->sortItems();
  BtnVersUtilises->setEnabled(ListeDisponibles->count() > 0);
  BtnVersDisponibles->setEnabled(ListeUtilises->count() > 0);
}

// Moves one account between the lists. Nothing is stored before Valider, so Annuler drops the
// moves.
void TFormControleChargeSelectCptRem::Deplacer(bool VersUtilises) {
  QListWidget* source = VersUtilises ? ListeDisponibles : ListeUtilises;
  QListWidget* destination = VersUtilises ? ListeUtilises : ListeDisponibles;
  const int position = source->currentRow();
  // A list can have a current row that is not selected, so both are required before an account is
  // moved.
  if (position < 0 || source->currentItem() == nullptr || !source->currentItem()->isSelected()) {
    KelMessageDlg::Afficher("Veuillez sélectionner un compte !", mtWarning, mbOKSeul);
    return;
  }
  // takeItem removes the item from the list and hands over its ownership, hence the delete, done
  // once the text has been copied.
  QListWidgetItem* item = source->takeItem(position);
  const QString code = item->text();
  delete item;
  destination->addItem(code);
  destination->sortItems();
  // Sorting may have placed the account anywhere, so it is searched for by its text to be shown as
  // current.
  const QList<QListWidgetItem*> trouves = destination->findItems(code, Qt::MatchExactly);
  if (!trouves.isEmpty()) destination->setCurrentItem(trouves.front());
  // The current row stays at the same position, or goes to the new last one. Taking row 3 out of
  // four leaves three rows, and min(3, 2) selects row 2.
  if (source->count() > 0) source->setCurrentRow(std::min(position, source->count() - 1));
  BtnVersUtilises->setEnabled(ListeDisponibles->count() > 0);
  BtnVersDisponibles->setEnabled(ListeUtilises->count() > 0);
}

void TFormControleChargeSelectCptRem::Valider() {
  std::vector<std::string> comptes;
  // The whole list is passed, since the storage rewrites the selection entirely; an empty list is
  // passed on as it is.
  for (int i = 0; i < ListeUtilises->count(); ++i) comptes.push_back(ListeUtilises->item(i)->text().toStdString());
  EnregistrerComptesRemuneration(comptes);
  done(QDialog::Accepted);
}

// ---- Control list --------------------------------------------------------------------------------------------------

TFormControleCharges::TFormControleCharges(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormControleCharges");
  setWindowTitle(QStringLiteral("Contrôle des charges sociales"));
  auto* colonne = new QVBoxLayout(this);
  CaseEviterInventaire = new QCheckBox(QStringLiteral("Eviter les écritures d'&inventaire"), this);
  colonne->addWidget(CaseEviterInventaire);
  Grille = new QTableWidget(0, NbColonnes, this);
  Grille->setObjectName("GrilleControles");
  Grille->setHorizontalHeaderLabels(
      {"Cpte de charge", "Cpte de l'organisme", "Organisme", "Solde à payer", "Total Bordereau", "Charges PP", "PP Bordereau", "Ecart"});
  SurRedimensionnement(Grille, [this] { AjusterColonne(Grille, colLib, 61, 54); });
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  colonne->addWidget(Grille);
  auto* totaux = new QGridLayout();
  totaux->addWidget(new QLabel(QStringLiteral("Total charges PP"), this), 0, 0);
  totaux->addWidget(LabelTotalCharges = new QLabel(this), 0, 1);
  totaux->addWidget(new QLabel(QStringLiteral("Total rémunération"), this), 1, 0);
  totaux->addWidget(LabelTotalRemuneration = new QLabel(this), 1, 1);
  totaux->addWidget(new QLabel(QStringLiteral("Ratio"), this), 2, 0);
  EditRatio = new QLineEdit(this);
  EditRatio->setReadOnly(true);
  totaux->addWidget(EditRatio, 2, 1);
  BtnParametres = new QPushButton(QStringLiteral("&Paramètres..."), this);
  totaux->addWidget(BtnParametres, 2, 2);
  colonne->addLayout(totaux);
  auto* boutons = new QHBoxLayout();
  BtnAjouter = new QPushButton(QStringLiteral("&Ajouter..."), this);
  BtnModifier = new QPushButton(QStringLiteral("&Modifier..."), this);
  BtnDetails = new QPushButton(QStringLiteral("&Détails..."), this);
  BtnSupprimer = new QPushButton(QStringLiteral("&Supprimer"), this);
  BtnEdition = new QPushButton(QStringLiteral("&Edition..."), this);
  BtnFermer = new QPushButton(QStringLiteral("&Fermer"), this);
  for (QPushButton* b : {BtnAjouter, BtnModifier, BtnDetails, BtnSupprimer, BtnEdition}) boutons->addWidget(b);
  boutons->addStretch();
  boutons->addWidget(BtnFermer);
  colonne->addLayout(boutons);
  MenuGrille = new QMenu(Grille);
  ActionAjouter = MenuGrille->addAction(QStringLiteral("&Ajouter..."));
  ActionModifier = MenuGrille->addAction(QStringLiteral("&Modifier"));
  ActionDetails = MenuGrille->addAction(QStringLiteral("&Détails..."));
  ActionSupprimer = MenuGrille->addAction(QStringLiteral("&Supprimer..."));
  ActionEdition = MenuGrille->addAction(QStringLiteral("&Edition..."));
  Grille->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Grille, &QWidget::customContextMenuRequested, this, [this](const QPoint& Point) { MenuGrille->popup(Grille->viewport()->mapToGlobal(Point)); });
  connect(ActionAjouter, &QAction::triggered, this, &TFormControleCharges::Ajouter);
  connect(ActionModifier, &QAction::triggered, this, &TFormControleCharges::Modifier);
  connect(ActionDetails, &QAction::triggered, this, &TFormControleCharges::Details);
  connect(ActionSupprimer, &QAction::triggered, this, &TFormControleCharges::Supprimer);
  connect(ActionEdition, &QAction::triggered, this, &TFormControleCharges::Editer);
  connect(BtnAjouter, &QPushButton::clicked, this, &TFormControleCharges::Ajouter);
  connect(BtnModifier, &QPushButton::clicked, this, &TFormControleCharges::Modifier);
  connect(BtnDetails, &QPushButton::clicked, this, &TFormControleCharges::Details);
  connect(BtnSupprimer, &QPushButton::clicked, this, &TFormControleCharges::Supprimer);
  connect(BtnParametres, &QPushButton::clicked, this, &TFormControleCharges::Parametres);
  connect(BtnEdition, &QPushButton::clicked, this, &TFormControleCharges::Editer);
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  connect(CaseEviterInventaire, &QCheckBox::toggled, this, &TFormControleCharges::ChangerInventaire);
  connect(Grille, &QTableWidget::cellDoubleClicked, this, [this] { Details(); });
  // Lets Enter and Space open the statement lines of the current control, as a double click does.
  Grille->installEventFilter(this);
  resize(900, 480);
}

bool TFormControleCharges::eventFilter(QObject* Objet, QEvent* Evenement) {
  if (Objet == Grille && Evenement->type() == QEvent::KeyPress) {
    const int cle = static_cast<QKeyEvent*>(Evenement)->key();
    if (cle == Qt::Key_Return || cle == Qt::Key_Enter || cle == Qt::Key_Space) {
      Details();
      return true;
    }
  }
  return TKELForm::eventFilter(Objet, Evenement);
}

// The balances must be loaded before Recalculer, which works from FSoldes. They are read once per
// opening; later recalculations filter the same balances.
void TFormControleCharges::Preparer() {
  FSoldes.ChargerSoldes();
  {
    // Without the blocker, ticking the box could emit toggled and run ChangerInventaire with its
    // wait window, just before Recalculer does the same calculation.
    const QSignalBlocker bloque(CaseEviterInventaire);
    CaseEviterInventaire->setChecked(true);
  }
  setWindowTitle(Q("Contrôle des charges sociales au " + DateToStr(DateRevision())));
  Recalculer();
}

void TFormControleCharges::AfficherFeuille() {
  Preparer();
  ExecuterModal(*this);
}

// Row l of the grid shows Controles[l], so the current row serves as an index. The result is -1
// when no row is current or the row lies outside the vector, and callers test it before indexing.
int TFormControleCharges::Courant() const {
  const int l = Grille->currentRow();
  return l >= 0 && l < static_cast<int>(Controles.size()) ? l : -1;
}

// The code of the current control is noted before the vector is replaced, because its position may
// change with the new content. After a deletion it is no longer found and the first row becomes
// current.
void TFormControleCharges::Recalculer() {
  const int32_t code = Courant() >= 0 ? Controles[static_cast<size_t>(Courant())].Code : 0;
  Controles = CalculerControles(FSoldes, CaseEviterInventaire->isChecked());
  AfficherControles(code);
}

void TFormControleCharges::ChangerInventaire() {
  TAttente attente("AttenteEviteEcrInv");
  attente.SetTitre("Recalcul des soldes en fonctions des paramètres choisis");
  attente.SetTexte("Traitement en cours...");
  // The loaded balances filtered again, not read anew.
  attente.SurTraitement = [this](TAttente*) { Controles = CalculerControles(FSoldes, CaseEviterInventaire->isChecked()); };
  try {
    attente.Executer();
  } catch (const EAbort&) {
    // Said by the wait window; the list stays as it was shown.
    return;
  }
  // No code is passed, so the first control becomes current after the box is changed.
  AfficherControles(0);
}

void TFormControleCharges::AfficherControles(int32_t CodeCourant) {
  const int32_t code = CodeCourant;
  // Set first, because both Afficher and CalculerRatio use it.
  TotalCharges = TotalChargesPP(Controles);
  Afficher();
  // Falls back to the first row when the wanted code is not in the list, and to no row at all when
  // the list is empty.
  int ligne = Controles.empty() ? -1 : 0;
  for (size_t i = 0; i < Controles.size(); ++i)
    if (Controles[i].Code == code) ligne = static_cast<int>(i);
  if (ligne >= 0) Grille->setCurrentCell(ligne, 0);
  CalculerRatio();
  ActualiserBoutons();
  Grille->setFocus();
}

// Rows are added in the order of Controles and must stay in that order: Courant uses the row
// number as an index, so sorting the grid alone would make the commands act on another control.
void TFormControleCharges::Afficher() {
  Grille->setRowCount(0);
  for (const TControleCharge& c : Controles) {
    const int l = Grille->rowCount();
    Grille->insertRow(l);
    Grille->setItem(l, colCpt645, Cellule(Q(c.Cpt645), false, false));
    Grille->setItem(l, colCpt43, Cellule(Q(c.Cpt43), false, false));
    Grille->setItem(l, colLib, Cellule(Q(c.Lib), false, false));
    Grille->setItem(l, colSolde43, Cellule(TexteMontant(c.Solde43), true, false));
    Grille->setItem(l, colMtBxGene, Cellule(TexteMontant(c.MtBxGene), true, false));
    Grille->setItem(l, colSolde645, Cellule(TexteMontant(c.Solde645), true, false));
    Grille->setItem(l, colMtBxPat, Cellule(TexteMontant(c.MtBxPat), true, false));
    Grille->setItem(l, colEcart, Cellule(TexteMontant(c.Ecart()), true, false));
  }
  LabelTotalCharges->setText(Q(KELFormater::Nombre(TotalCharges, ktcMonnetaire)));
}

void TFormControleCharges::CalculerRatio() {
  Currency remuneration;
  // The qualification reaches the function of the namespace, which this method's own name hides.
  // The call also fills remuneration, so it has to come before the label below. The ratio text is
  // empty when the remuneration is zero.
  EditRatio->setText(Q(kel::CalculerRatio(FSoldes, CaseEviterInventaire->isChecked(), TotalCharges, &remuneration)));
  LabelTotalRemuneration->setText(Q(KELFormater::Nombre(remuneration, ktcMonnetaire)));
}

void TFormControleCharges::ActualiserBoutons() {
  const bool lignes = !Controles.empty();
  for (QPushButton* b : {BtnModifier, BtnDetails, BtnSupprimer, BtnEdition}) b->setEnabled(lignes);
  for (QAction* a : {ActionModifier, ActionDetails, ActionSupprimer, ActionEdition}) a->setEnabled(lignes);
}

void TFormControleCharges::Ajouter() {
  TFormControleChargeAjout f(this);
  f.AfficherFeuille(0);
  // Runs even when the window was cancelled; the list is then rebuilt with the same current
  // control.
  Recalculer();
}

void TFormControleCharges::Modifier() {
  if (Courant() < 0) return;
  TFormControleChargeAjout f(this);
  f.AfficherFeuille(Controles[static_cast<size_t>(Courant())].Code);
  Recalculer();
}

void TFormControleCharges::Details() {
  if (Courant() < 0) return;
  // A copy, independent of the vector that Recalculer replaces afterwards.
  const TControleCharge c = Controles[static_cast<size_t>(Courant())];
  TFormControleChargeDetail d(this);
  // The state of the box is passed along with the balances calculated under it, so the notice
  // about inventory entries in the detail window matches the figures it shows.
  d.AfficherFeuille(c.Code, c.Cpt645, c.Cpt43, c.Lib, c.Solde43, c.Solde645, CaseEviterInventaire->isChecked());
  Recalculer();
}

void TFormControleCharges::Supprimer() {
  if (Courant() < 0) return;
  const TControleCharge c = Controles[static_cast<size_t>(Courant())];
  if (KelMessageDlg::Afficher(Format("Etes vous sur de vouloir supprimer le contrôle sur \"%s\" ?", c.Lib.c_str()), mtWarning, mbYesNo) != mrYes) return;
  SupprimerControle(c.Code);
  Recalculer();
}

void TFormControleCharges::Parametres() {
  TFormControleChargeSelectCptRem s(this);
  s.Charger();
  ExecuterModal(s);
  // The chosen accounts affect the remuneration and the ratio but not the controls, so the list is
  // not rebuilt.
  CalculerRatio();
}

void TFormControleCharges::Editer() {
  TEditionTableau edition;
  // False means that no control has a statement line; the preview is then not opened.
  if (!EditionChargesSociales(CaseEviterInventaire->isChecked(), edition)) {
    KelMessageDlg::Afficher("Aucune donnée à imprimer !", mtInformation, mbOKSeul);
    return;
  }
  ApercuEditionTableau(this, "RCCS", std::move(edition));
}

// To be called before the control is requested through the ORI launcher. The window lives on the
// stack of the opener, which is enough because AfficherFeuille is modal and returns once the
// window is closed.
void EnregistrerOuvreurControleChargesSociales() {
  EnregistrerOuvreurORI(coControleChargesSociales, [](const TLancementORI&) {
    TFormControleCharges f(QApplication::activeWindow());
    f.AfficherFeuille();
  });
}

}  // namespace kel
