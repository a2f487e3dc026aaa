// The analytic entry window of one entry line (see F_SaisieAna.h).
#include "accounting/analytic/qt/F_SaisieAna.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>

#include "accounting/Analytique.h"
#include "accounting/analytic/qt/F_RechSectionAna.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/UtilitairesBanque.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/ParametresDossier.h"
#include "entries/engine/AnalytiqueLignes.h"
#include "entries/engine/ErreursEcriture.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/engine/GenererEcritureLocale.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/TAttente.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TKELCreerFiches.h"

namespace kel {

namespace {

// Database alias passed to KELBdd for the section lists and checks, the key and origin splits, and
// the rows of ANALYTIQUE that RendreSplit deletes and inserts.
constexpr const char* AliasSaisieAna = "DB_D_COMPTA";

QString QAna(const std::string& Texte) { return QString::fromStdString(Texte); }

// "1234,50" without the thousands blank: the value as the edits show it.
QString TexteValeur(Currency Valeur, int Decimales = 2) {
  // The comma is for display; LireValeur turns it back into a point, so a text written here can be
  // read again. Amounts use two decimals and the quantities pass 4: 12.5 gives "12,50" or
  // "12,5000".
  return QString::number(Valeur.EnDouble(), 'f', Decimales).replace('.', ',');
}

// NoFocus keeps the field out of the Tab order while it still receives mouse events, which is what
// lets eventFilter react to a click on the two unit fields.
QLineEdit* EditLectureSeule(QWidget* Parent, const char* Nom) {
  auto* e = new QLineEdit(Parent);
  e->setObjectName(Nom);
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::NoFocus);
  return e;
}

// The code as typed, not the selected item: the lists are editable and a section that does not
// exist yet must be readable too. Surrounding blanks are dropped so that they do not make a
// different code.
std::string CodeListe(const QComboBox* Liste) { return Trim(Liste->currentText().toStdString()); }

// The input box of the section labels asked when a typed section is created.
bool SaisirTexte(QWidget* Parent, const std::string& Titre, const std::string& Invite, std::string& Valeur) {
  // Valeur is the proposed text on entry and is replaced only on OK; after a cancel it keeps its
  // value and the result is false.
  bool ok = false;
  const QString texte = QInputDialog::getText(Parent, QAna(Titre), QAna(Invite), QLineEdit::Normal, QAna(Valeur), &ok);
  if (ok) Valeur = texte.toStdString();
  return ok;
}

}  // namespace

// Builds the widgets and their connections only; no entry is known yet. Charger fills them for
// each opening, showEvent proposes a split, EnregistrerLigne moves the edited row into
// FRepartition, and RendreSplit hands the finished split to the generator. The object names set
// here matter, because Charger finds the labels again through them.
TFormSaisieAna::TFormSaisieAna(QWidget* Parent) : QDialog(Parent) {
  setObjectName("FormSaisieAna");
  setWindowTitle("Saisie analytique");
  auto* principal = new QVBoxLayout(this);

  // Entry line band.
  auto* bandeLigne = new QGridLayout;
  EditJour = EditLectureSeule(this, "EditJour");
  EditPiece = EditLectureSeule(this, "EditPiece");
  EditCompte = EditLectureSeule(this, "EditCompte");
  EditLibelle = EditLectureSeule(this, "EditLibelle");
  EditDebit = EditLectureSeule(this, "EditDebit");
  EditCredit = EditLectureSeule(this, "EditCredit");
  EditQuantite = EditLectureSeule(this, "EditQuantite");
  EditQuantite2 = EditLectureSeule(this, "EditQuantite2");
  EditUnite1 = EditLectureSeule(this, "EditUnite1");
  EditUnite2 = EditLectureSeule(this, "EditUnite2");
  for (QLineEdit* e : {EditUnite1, EditUnite2}) {
    e->setFixedWidth(50);
    // These fields cannot take the focus, so the filter is there for the mouse press that opens
    // the section search.
    e->installEventFilter(this);
  }
  const std::pair<const char*, QLineEdit*> entete[] = {
      {"Jour", EditJour},     {"Pièce", EditPiece},   {"Compte", EditCompte},         {"Libellé", EditLibelle},
      {"Débit", EditDebit},   {"Crédit", EditCredit}, {"Quantité 1", EditQuantite},   {"Unité 1", EditUnite1},
      {"Qte. 2", EditQuantite2}, {"Unité 2", EditUnite2}};
  EditJour->setFixedWidth(40);
  for (QLineEdit* e : {EditPiece, EditCompte, EditDebit, EditCredit}) e->setFixedWidth(110);
  int colonne = 0;
  for (const auto& [titre, edit] : entete) {
    auto* libelle = new QLabel(titre, this);
    // mid(4) drops "Edit", so "EditQte1" gives "LabelQte1". Charger looks several of these labels
    // up with findChild to show or hide them with their field; renaming an edit therefore breaks
    // that lookup.
    libelle->setObjectName(QString("Label") + edit->objectName().mid(4));
    bandeLigne->addWidget(libelle, 0, colonne);
    bandeLigne->addWidget(edit, 1, colonne++);
  }
  // Column 3 is the entry line's label, the one field left to take the spare width.
  bandeLigne->setColumnStretch(3, 1);
  principal->addLayout(bandeLigne);

  // Split line band.
  auto* bandeAna = new QGridLayout;
  // Addresses of the three members, so that one loop can both build the lists and store them in
  // their own fields.
  QComboBox** listes[] = {&EditListe1, &EditListe2, &EditListe3};
  for (int n = 0; n < 3; ++n) {
    auto* liste = new QComboBox(this);
    liste->setObjectName(QString("EditListe%1").arg(n + 1));
    liste->setEditable(true);
    // A typed code must not become an item by itself: the items come from SECTION_ANA, and an
    // unknown code goes through ControlerSections, which offers to create it.
    liste->setInsertPolicy(QComboBox::NoInsert);
    liste->setMinimumWidth(100);
    liste->installEventFilter(this);
    // In an editable combo box the inner line edit has the keyboard focus, so the keys are
    // filtered there as well as on the box; eventFilter compares against both objects.
    liste->lineEdit()->installEventFilter(this);
    *listes[n] = liste;
    auto* libelle = new QLabel(QString("Niveau %1").arg(n + 1), this);
    libelle->setObjectName(QString("LabelNiveau%1").arg(n + 1));
    bandeAna->addWidget(libelle, 0, n);
    bandeAna->addWidget(liste, 1, n);
  }
  EditLibSection = EditLectureSeule(this, "EditLibSection");
  EditPourcentage = new QLineEdit(this);
  EditPourcentage->setObjectName("EditPourcentage");
  EditQte1 = new QLineEdit(this);
  EditQte1->setObjectName("EditQte1");
  EditQte2 = new QLineEdit(this);
  EditQte2->setObjectName("EditQte2");
  EditMontant = new QLineEdit(this);
  EditMontant->setObjectName("EditMontant");
  EditMontantPivot = EditLectureSeule(this, "EditMontantPivot");
  EditPourcentage->setFixedWidth(70);
  for (QLineEdit* e : {EditQte1, EditQte2}) e->setFixedWidth(80);
  for (QLineEdit* e : {EditMontant, EditMontantPivot}) e->setFixedWidth(110);
  for (QLineEdit* e : {EditPourcentage, EditQte1, EditQte2, EditMontant}) e->installEventFilter(this);
  const std::pair<const char*, QWidget*> saisie[] = {{"Libellé", EditLibSection}, {"%", EditPourcentage},
                                                     {"Qte. 1", EditQte1},         {"Qte. 2", EditQte2},
                                                     {"Montant", EditMontant},     {"Montant Euros", EditMontantPivot}};
  // Columns 0 to 2 hold the three level lists, so the entry fields start at 3.
  colonne = 3;
  for (const auto& [titre, edit] : saisie) {
    auto* libelle = new QLabel(titre, this);
    libelle->setObjectName(QString("Label") + edit->objectName().mid(4));
    bandeAna->addWidget(libelle, 0, colonne);
    bandeAna->addWidget(edit, 1, colonne++);
  }
  bandeAna->setColumnStretch(3, 1);
  principal->addLayout(bandeAna);

  // The nine columns follow the order of the values built in AfficherGrille. Charger hides them by
  // number: 5 and 6 for the quantities, 8 for the pivot amount; a column inserted here shifts them
  // all.
  Grille = new QTableWidget(0, 9, this);
  Grille->setObjectName("Grille");
  Grille->setHorizontalHeaderLabels(
      {"Niveau 1", "Niveau 2", "Niveau 3", "Libellé", "%", "Qte. 1", "Qte. 2", "Montant", "Montant Euros"});
  // Cells are not edited in place: a row is changed through ModifierLigne, which brings it back
  // into the fields so that it passes the checks of EnregistrerLigne again.
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grille->setSelectionMode(QAbstractItemView::SingleSelection);
  Grille->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
  Grille->installEventFilter(this);
  principal->addWidget(Grille, 1);
  connect(Grille, &QTableWidget::cellDoubleClicked, this, [this] { ModifierLigne(); });
  PopupGrille = new QMenu(Grille);
  PopupGrille->setObjectName("PopupGrille");
  ActionModifier = PopupGrille->addAction("&Modifier");
  ActionModifier->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
  ActionSupprimer = PopupGrille->addAction("&Supprimer");
  ActionSupprimer->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
  // The grid's own key handling runs the two commands; the shortcuts are shown in the menu only.
  for (QAction* a : {ActionModifier, ActionSupprimer}) a->setShortcutContext(Qt::WidgetShortcut);
  connect(ActionModifier, &QAction::triggered, this, [this] { ModifierLigne(); });
  connect(ActionSupprimer, &QAction::triggered, this, [this] { SupprimerLigne(); });
  // Both commands are refused while a row is being modified (FNumLgnCourant holds its ID) or when
  // there is no row. The two methods test this again, since the grid's keys reach them without the
  // menu.
  connect(PopupGrille, &QMenu::aboutToShow, this, [this] {
    const bool actif = !FRepartition->Lignes().empty() && FNumLgnCourant == -1;
    ActionModifier->setEnabled(actif);
    ActionSupprimer->setEnabled(actif);
  });
  Grille->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Grille, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& Point) { PopupGrille->popup(Grille->viewport()->mapToGlobal(Point)); });

  auto* bas = new QHBoxLayout;
  LabelSolde = new QLabel(this);
  LabelSolde->setObjectName("LabelSolde");
  bas->addWidget(LabelSolde);
  bas->addStretch();
  BitBtnRechSection = new QPushButton("&Rech. section...", this);
  BitBtnRechSection->setObjectName("BitBtnRechSection");
  BitBtnRechSection->setToolTip("Recherche une section (F6)");
  BitBtnCleRepart = new QPushButton("&Clé repart...", this);
  BitBtnCleRepart->setObjectName("BitBtnCleRepart");
  BitBtnValider = new QPushButton("&Valider (+)", this);
  BitBtnValider->setObjectName("BitBtnValider");
  BitBtnValider->setToolTip("Valider (+ ou Maj+Entrée)");
  for (QPushButton* b : {BitBtnRechSection, BitBtnCleRepart, BitBtnValider}) {
    // In a dialog, push buttons are auto-default and Enter would press one of them. Enter has its
    // own meaning here: next field, or record the row from the amount.
    b->setAutoDefault(false);
    bas->addWidget(b);
  }
  principal->addLayout(bas);
  connect(BitBtnValider, &QPushButton::clicked, this, [this] { BitBtnValiderClick(); });
  connect(BitBtnCleRepart, &QPushButton::clicked, this, [this] { ChoisirCle(); });
  connect(BitBtnRechSection, &QPushButton::clicked, this, [this] { RechercherSection(); });
  // The amount comes first and the quantities are then derived from the amount as read back from
  // its field, so they agree with the rounded amount and not with the raw percentage.
  connect(EditPourcentage, &QLineEdit::editingFinished, this, [this] {
    MontantDepuisPourcentage();
    if (FQuantites) {
      const Currency montant = LireValeur(*EditMontant, 2);
      EditQte1->setText(TexteValeur(FRepartition->QuantiteSelonMontant(montant), 4));
      EditQte2->setText(TexteValeur(FRepartition->Quantite2SelonMontant(montant), 4));
    }
  });
  // The reverse path: the quantity fixes the amount and the percentage is recomputed from that
  // amount. setText does not emit editingFinished, so the two handlers do not call each other in a
  // loop.
  connect(EditQte1, &QLineEdit::editingFinished, this, [this] {
    MontantDepuisQuantite();
    EditPourcentage->setText(TexteValeur(FRepartition->PourcentageSelonMontant(LireValeur(*EditMontant, 2))));
  });
  // textChanged is also emitted for a text set by code, so the pivot amount follows an amount
  // computed from a percentage or a quantity as well as a typed one.
  connect(EditMontant, &QLineEdit::textChanged, this, [this] { AfficherPivot(); });
  // The lists below depend on the codes above them. Code that fills several levels at once blocks
  // these signals and calls RemplirListe itself, in level order.
  connect(EditListe1, &QComboBox::currentTextChanged, this, [this] { RemplirListe(2); });
  connect(EditListe2, &QComboBox::currentTextChanged, this, [this] { RemplirListe(3); });
  resize(900, 440);
}

// The generator belongs to the caller: SaisirAnalytique sets the pointer and Fermer clears it.
// Going through this accessor turns a window shown without an entry into an error message instead
// of a null dereference.
IGenererEcriture& TFormSaisieAna::Generateur() const {
  if (GenererEcritureAna == nullptr) throw EGestion("Aucune écriture à répartir !");
  return *GenererEcritureAna;
}

// Resets the shared window and loads one entry line into it. The order matters: entry completed,
// split model built with its currency and label functions, stored rows loaded, then the fields
// enabled and the lists and grid filled from that state. It may throw; FCharge becomes true on the
// last line, so a load that failed halfway does not pass for a finished one.
void TFormSaisieAna::Charger() {
  FCharge = false;
  FRempli = false;
  FModificationFaite = false;
  FNumLgnCourant = -1;
  FIndex = IndexLgnGE;
  IGenererEcriture& generateur = Generateur();
  // Opening: the entry completed, the line loaded with the split it already has.
  if (generateur.GetChargementPartiel()) generateur.CplmtChgmtEcr();
  const TEcriture ecriture = generateur.GetEcriture();
  // Only a positive code is looked up in the database; an entry without one is not stored yet and
  // has nothing to be found.
  if (ecriture.ECR_CODE > 0 && !KELBdd::ExisteValeur(AliasSaisieAna, "ECRITURE", "ECR_CODE", ecriture.ECR_CODE))
    throw EGestion(Format("Ecriture \"%d\" non trouvée !", ecriture.ECR_CODE));
  // A copy of the line, but its ListeAnalytique still points to the generator's list: changes made
  // through that pointer reach the generator.
  TLigneEcriture ligne = generateur.LLignes(FIndex);
  FEcrCode = ecriture.ECR_CODE;
  FLeCode = ligne.LE_CODE;
  FCompte = ligne.CPT_CODE;
  // At least one level is kept even when the dossier reports none, so the first list remains
  // usable.
  FNiveaux = std::max(1, NombreNiveauxAna());
  FHierarchique = AnalytiqueHierarchique();
  // Both conditions are needed: quantities managed in the dossier and an account that carries
  // them. FQuantites then decides on the fields, the grid columns and the values read in
  // EnregistrerLigne.
  FQuantites = GestionQuantitesActive() && CompteAvecQuantite(ligne.CPT_CODE);
  // The split is worked out in the entry's own currency (the _ORG amounts); the amounts in the
  // dossier's currency come from the Pivot function set below.
  FRepartition = std::make_unique<TRepartitionAna>(ligne.LE_DEB_ORG, ligne.LE_CRE_ORG, ligne.LE_QTE, ligne.LE_QTE2);
  FRepartition->QuantitesGerees = FQuantites;
  // An entry with no currency character counts as one in the dossier's currency, so no conversion
  // is set up for it.
  const char monnaieEcriture = ecriture.ECR_MON == '\0' ? MonnaieDossier() : ecriture.ECR_MON;
  const bool devise = monnaieEcriture != MonnaieDossier();
  if (devise) {
    TDateTime date = 0;
    TryEncodeDate(ecriture.ECR_ANNEE, ecriture.ECR_MOIS, ligne.LE_JOUR, date);
    const double taux = ligne.LE_TAUX;
    // Set only for an entry in another currency; AfficherPivot tests for it. The currency, rate
    // and date are captured by value because the function is called long after this method has
    // returned.
    FRepartition->Pivot = [monnaieEcriture, taux, date](Currency Montant) {
      return KELFormater::ArrondiMonnetaire(ConvertirDevise(MonnaieDossier(), monnaieEcriture, taux, Montant, date));
    };
  }
  // A label belongs to the full chain of codes, which exists only in hierarchical mode. Otherwise
  // no label function is given and the rows are loaded with an empty label.
  if (FHierarchique)
    FRepartition->Libelle = [](const std::string& N1, const std::string& N2, const std::string& N3) {
      return LibelleSectionAna(N1, N2, N3);
    };

  // Two digits at least: day 5 is shown as "05".
  EditJour->setText(QAna(Format("%.2d", static_cast<int>(ligne.LE_JOUR))));
  EditPiece->setText(QAna(ligne.LE_PIECE));
  EditCompte->setText(QAna(ligne.CPT_CODE));
  EditLibelle->setText(QAna(ligne.LE_LIB));
  EditDebit->setText(TexteValeur(ligne.LE_DEB_ORG));
  EditCredit->setText(TexteValeur(ligne.LE_CRE_ORG));
  EditQuantite->setText(TexteValeur(ligne.LE_QTE, 4));
  EditUnite1->setText(QAna(ligne.UN_CODE));
  EditQuantite2->setText(TexteValeur(ligne.LE_QTE2, 4));
  EditUnite2->setText(QAna(ligne.UN_CODE2));
  // A shared window: what the opening before left is undone first.
  for (QWidget* w : std::initializer_list<QWidget*>{EditDebit, EditCredit, EditListe2, EditListe3, EditPourcentage,
                                                     EditQte1, EditQte2, EditMontant})
    w->setStyleSheet(QString());
  Grille->setEnabled(true);
  Grille->setRowCount(0);
  EditLibSection->clear();
  FSectionsVerifiees.clear();
  {
    // Clearing the lists would otherwise emit currentTextChanged and run RemplirListe, with a
    // query each time, on a window only partly reset.
    const QSignalBlocker b1(EditListe1), b2(EditListe2), b3(EditListe3);
    for (QComboBox* l : {EditListe1, EditListe2, EditListe3}) {
      l->clear();
      l->setEditText(QString());
    }
  }
  (FRepartition->Credit() ? EditCredit : EditDebit)->setStyleSheet("font-weight: bold");
  // A line never split has no list yet. It is created in the generator, and the line is read again
  // because the copy taken earlier still holds the null pointer.
  if (!ligne.ListeAnalytique) {
    generateur.CreerListeAnalytique(FIndex);
    ligne = generateur.LLignes(FIndex);
  }
  for (int32_t i = 0; i < ligne.ListeAnalytique->GetCount(); ++i) {
    const TAnalytique a = ligne.ListeAnalytique->LAnalytique(i);
    TLigneRepartie l;
    l.N1 = a.ANA_N1;
    l.N2 = a.ANA_N2;
    l.N3 = a.ANA_N3;
    // The ANA_DEB and ANA_CRE of the generator's rows are taken as amounts in the entry's
    // currency, the _PIV ones as their pivot counterparts.
    l.DebOrg = a.ANA_DEB;
    l.CreOrg = a.ANA_CRE;
    l.DebPiv = a.ANA_DEB_PIV;
    l.CrePiv = a.ANA_CRE_PIV;
    l.Qte = a.ANA_QTE;
    l.Qte2 = a.ANA_QTE2;
    l.Lib = FHierarchique ? LibelleSectionAna(a.ANA_N1, a.ANA_N2, a.ANA_N3) : std::string();
    FRepartition->Charger(l);
  }
  // Rows stored without quantities share the line's: written back into the generator's list.
  if (FQuantites && FRepartition->QuantitesARepartir()) {
    // The rows were loaded in the order of the list, so index i designates the same row on both
    // sides when the shared quantities are written back.
    FRepartition->RepartirQuantites();
    for (int32_t i = 0; i < ligne.ListeAnalytique->GetCount(); ++i) {
      TAnalytique a = ligne.ListeAnalytique->LAnalytique(i);
      a.ANA_QTE = FRepartition->Lignes()[static_cast<size_t>(i)].Qte;
      a.ANA_QTE2 = FRepartition->Lignes()[static_cast<size_t>(i)].Qte2;
      ligne.ListeAnalytique->EAnalytique(i, a);
    }
  }

  for (int n = 1; n <= 3; ++n)
    findChild<QLabel*>(QString("LabelNiveau%1").arg(n))->setText(QAna(LibelleNiveauAna(n)));
  // With one level both lists are off, with two only the second is on, with three both are.
  // RemplirListe, SectionsValides and EnregistrerLigne rely on this enabled state to know which
  // levels count.
  EditListe2->setEnabled(FNiveaux > 1);
  EditListe3->setEnabled(FNiveaux == 3);
  for (QComboBox* l : {EditListe2, EditListe3})
    if (!l->isEnabled()) l->setStyleSheet("background-color: silver");
  // The labels go with their fields. EditQte2 is shown here with the others and then hidden again
  // below when the line has no second quantity, so that call has to come after this loop.
  for (QWidget* w : std::initializer_list<QWidget*>{EditQte1, EditQte2, EditQuantite, EditQuantite2, EditUnite1,
                                                     EditUnite2, findChild<QLabel*>("LabelQte1"),
                                                     findChild<QLabel*>("LabelQte2"), findChild<QLabel*>("LabelQuantite"),
                                                     findChild<QLabel*>("LabelQuantite2"),
                                                     findChild<QLabel*>("LabelUnite1"), findChild<QLabel*>("LabelUnite2")})
    w->setVisible(FQuantites);
  // A line whose quantity is zero has nothing to share. The field is disabled, and Enter in the
  // percentage field then skips it.
  EditQte1->setEnabled(ligne.LE_QTE != Currency());
  EditQte2->setEnabled(ligne.LE_QTE2 != Currency());
  EditQte2->setVisible(FQuantites && ligne.LE_QTE2 != Currency());
  EditMontantPivot->setVisible(devise);
  findChild<QLabel*>("LabelMontantPivot")->setVisible(devise);
  Grille->setColumnHidden(5, !FQuantites);
  Grille->setColumnHidden(6, !FQuantites || ligne.LE_QTE2 == Currency());
  Grille->setColumnHidden(8, !devise);
  // Needs FHierarchique and the enabled states set above, as it reads both.
  RemplirListe(1);
  AfficherGrille();
  // Setting the text also refreshes the pivot amount through textChanged, so Pivot has to be in
  // place by now.
  EditMontant->setText(TexteValeur(FRepartition->Solde()));
  const bool lignes = !FRepartition->Lignes().empty();
  // A line without a split starts with everything to distribute, 100 %; one that already has rows
  // starts at "0,00", and showEvent recomputes the percentage if a balance is left.
  EditPourcentage->setText(lignes ? TexteValeur(Currency()) : "100");
  EditQte1->setText(TexteValeur(lignes ? Currency() : FRepartition->SoldeQte(), 4));
  EditQte2->setText(TexteValeur(lignes ? Currency() : FRepartition->SoldeQte2(), 4));
  LabelSolde->setText("Solde : " + TexteValeur(FRepartition->Solde()));
  EditListe1->setFocus();
  FCharge = true;
}

// Proposes a split when the window first appears after a load. FRempli keeps a later show event of
// the same opening from proposing again over what the user has entered.
void TFormSaisieAna::showEvent(QShowEvent* Evenement) {
  QDialog::showEvent(Evenement);
  if (FRempli) return;
  try {
    // Shown without SaisirAnalytique: the line is loaded here; a failure closes the window at once.
    if (!FCharge) Charger();
  } catch (const std::exception& e) {
    AfficherMessage(e.what(), mtError, mbOKSeul);
    // Queued so that the window closes after the show event has been handled, not from inside it.
    QMetaObject::invokeMethod(this, [this] { Fermer(mrCancel); }, Qt::QueuedConnection);
    return;
  }
  // Set before the proposal, whose messages and questions let other events run.
  FRempli = true;
  // A line whose amount is already fully split keeps its split; no key or copy is applied to it.
  if (FRepartition->Solde() == Currency()) return;
  // Shows the remaining balance first; if the account has no key and no origin line was given,
  // these are the values the user starts from.
  PreparerNouvelleLigne(false);
  try {
    // The account's key proposes the split; without one, the split of the line given to copy.
    std::unique_ptr<TKELQuery> cle = KELBdd::CreerRequete(
        AliasSaisieAna, "SELECT CLE_REPARTITION.CR_CODE, CR_AUTO FROM COMPTE INNER JOIN CLE_REPARTITION ON "
                        "COMPTE.CR_CODE = CLE_REPARTITION.CR_CODE WHERE (COMPTE.CPT_CODE = " +
                            KELValSQLJet::Instance().Texte(FCompte) + ")");
    if (!cle->IsEmpty()) {
      AppliquerCle(cle->FieldByName("CR_CODE").AsString(), cle->FieldByName("CR_AUTO").AsBoolean());
      PreparerNouvelleLigne(true);
    } else if (OrigineAnaLECode != -1) {
      // OrigineAnaLECode is -1 when the caller gave no line to copy.
      CopierRepartitionOrigine();
      PreparerNouvelleLigne(true);
    }
  } catch (const std::exception& e) {
    // The proposal failed: the user splits by hand.
    AfficherMessage(e.what(), mtError, mbOKSeul);
  }
}

// Fills the list of one level from the sections. The text already typed is kept, since this also
// runs while the user is typing in the level above. It queries the database on each call, so
// callers that set several codes block the signals and call it once per level.
void TFormSaisieAna::RemplirListe(int Niveau) {
  QComboBox* liste = Niveau == 1 ? EditListe1 : Niveau == 2 ? EditListe2 : EditListe3;
  if (!liste->isEnabled()) return;
  const KELValSQL& sql = KELValSQLJet::Instance();
  std::string requete;
  // In hierarchical mode a section is the whole chain, and the section of a level is the row whose
  // deeper codes are empty. With rows A, A/B and A/B/C, level 1 lists A, level 2 under A lists B,
  // and level 3 under A/B lists C.
  if (FHierarchique) {
    if (Niveau == 1)
      requete = "SELECT DISTINCT SEC_N1, SEC_LIB FROM SECTION_ANA WHERE (SEC_N1 <> \"\") AND (SEC_N2 = \"\") AND "
                "(SEC_N3 = \"\") ORDER BY SEC_N1 ASC";
    else if (Niveau == 2)
      requete = "SELECT DISTINCT SEC_N2, SEC_LIB FROM SECTION_ANA WHERE (SEC_N2 <> \"\") AND (SEC_N1 = " +
                sql.Texte(CodeListe(EditListe1)) + ") AND (SEC_N3 = \"\") ORDER BY SEC_N2 ASC";
    else
      requete = "SELECT DISTINCT SEC_N3, SEC_LIB FROM SECTION_ANA WHERE (SEC_N3 <> \"\") AND (SEC_N2 = " +
                sql.Texte(CodeListe(EditListe2)) + ") AND (SEC_N1 = " + sql.Texte(CodeListe(EditListe1)) +
                ") ORDER BY SEC_N3 ASC";
  } else if (Niveau < 3) {
    // Without a hierarchy the levels are independent, so the codes above are not part of the
    // filter. For level 2 this asks for the rows with SEC_N3 empty; rows whose own SEC_N2 is empty
    // come back too and are skipped in the loop.
    requete = Format("SELECT DISTINCT SEC_N%d, SEC_LIB FROM SECTION_ANA WHERE SEC_N%d = \"\" ORDER BY SEC_N%d ASC",
                     Niveau, Niveau + 1, Niveau);
  } else {
    requete = "SELECT DISTINCT SEC_N3, SEC_LIB FROM SECTION_ANA ORDER BY SEC_N3 ASC";
  }
  // clear() also empties the edit text of the combo box, so the typed text is saved before and
  // restored at the end.
  const QString tape = liste->currentText();
  // Blocked because clearing and refilling would emit currentTextChanged and set off the refill of
  // the next level.
  const QSignalBlocker bloque(liste);
  liste->clear();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasSaisieAna, requete);
  const std::string champ = Format("SEC_N%d", Niveau);
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string code = Trim(q->FieldByName(champ).AsString());
    if (code.empty()) continue;
    // The item shows the code; the label is stored as its data.
    liste->addItem(QAna(code), QAna(Trim(q->FieldByName("SEC_LIB").AsString())));
  }
  // addItem on an empty list selects the first item. Without this the list would hold a section
  // the user did not choose.
  liste->setCurrentIndex(-1);
  liste->setEditText(tape);
}

// Reads a field leniently: blanks dropped, comma taken as point. "1 234,50" gives 1234.50. Empty
// text, trailing characters such as "12a", non-finite values and anything beyond 1e12 in size give
// zero, so callers cannot tell a bad text from a typed zero; EnregistrerLigne records nothing for
// a zero amount.
Currency TFormSaisieAna::LireValeur(const QLineEdit& Edit, int Decimales) const {
  std::string texte;
  for (char c : Edit.text().toStdString())
    if (c != ' ') texte += c == ',' ? '.' : c;
  if (texte.empty()) return Currency();
  char* fin = nullptr;
  const double valeur = std::strtod(texte.c_str(), &fin);
  if (fin == texte.c_str() || *fin != '\0' || !std::isfinite(valeur) || std::fabs(valeur) > 1e12) return Currency();
  return Decimales == 2 ? KELFormater::ArrondiMonnetaire(valeur)
                        : Currency::DepuisDouble(KELFormater::ArrondiDecimal(valeur, Decimales));
}

// An empty percentage means that none was given, and the amount already in its field stays;
// reading it as zero would wipe that amount.
void TFormSaisieAna::MontantDepuisPourcentage() {
  if (EditPourcentage->text().trimmed().isEmpty()) return;
  EditMontant->setText(TexteValeur(FRepartition->MontantSelonPourcentage(LireValeur(*EditPourcentage, 2))));
}

// Skipped when the line has no quantity (field disabled) or none was typed, so the amount is not
// replaced by one computed from nothing.
void TFormSaisieAna::MontantDepuisQuantite() {
  if (!EditQte1->isEnabled() || EditQte1->text().trimmed().isEmpty()) return;
  EditMontant->setText(TexteValeur(FRepartition->MontantSelonQuantite(LireValeur(*EditQte1, 4))));
}

// Does nothing for an entry in the dossier's currency. It runs at each change of the amount, so a
// failed conversion just empties the field instead of interrupting the typing with a message.
void TFormSaisieAna::AfficherPivot() {
  if (!FRepartition || !FRepartition->Pivot) return;
  try {
    EditMontantPivot->setText(TexteValeur(FRepartition->Pivot(LireValeur(*EditMontant, 2))));
  } catch (const std::exception&) {
    EditMontantPivot->clear();
  }
}

// Readies the fields for the next row: the whole remaining balance is proposed, with empty section
// codes. With no positive balance the amount fields are left as they are, and EnregistrerLigne
// empties them itself. Focus is false when the caller sets the focus elsewhere or goes on to apply
// a key.
void TFormSaisieAna::PreparerNouvelleLigne(bool Focus) {
  const TRepartitionAna& r = *FRepartition;
  if (r.Solde() > Currency()) {
    EditMontant->setText(TexteValeur(r.Solde()));
    EditQte1->setText(TexteValeur(r.SoldeQte(), 4));
    EditQte2->setText(TexteValeur(r.SoldeQte2(), 4));
    EditPourcentage->setText(TexteValeur(r.PourcentageSelonMontant(r.Solde())));
    // The proposed values are remembered so that EnregistrerLigne can tell a quantity left
    // untouched from one typed by the user.
    FMtDepart = r.Solde();
    FQteDepart = r.SoldeQte();
    FQteDepart2 = r.SoldeQte2();
  }
  {
    const QSignalBlocker b1(EditListe1), b2(EditListe2);
    for (QComboBox* l : {EditListe1, EditListe2, EditListe3}) l->setEditText(QString());
  }
  EditLibSection->clear();
  // The check also sets the section's label, cleared just above, so the next row must go through
  // it again even with the same codes.
  FSectionsVerifiees.clear();
  LabelSolde->setText("Solde : " + TexteValeur(r.Solde()));
  if (Focus) EditListe1->setFocus();
}

// Reads the codes of the enabled levels and checks them, remembering the last valid chain. For
// example, after A/B/C has been accepted on entering the amount, recording the row with A/B/C asks
// nothing; changing C to D makes the chain differ and the check runs again.
bool TFormSaisieAna::SectionsValides() {
  const std::string n1 = CodeListe(EditListe1);
  const std::string n2 = EditListe2->isEnabled() ? CodeListe(EditListe2) : std::string();
  const std::string n3 = EditListe3->isEnabled() ? CodeListe(EditListe3) : std::string();
  // The codes checked as the amount was entered are not asked about again when it is recorded.
  const std::string chaine = n1 + "/" + n2 + "/" + n3;
  // The check opens message boxes, and the focus coming back to the amount when one closes would
  // start a second check. While one is running, the inner call is refused.
  if (FControleSections) return false;
  if (!FSectionsVerifiees.empty() && chaine == FSectionsVerifiees) return true;
  FControleSections = true;
  const bool valides = ControlerSections(n1, n2, n3);
  FControleSections = false;
  FSectionsVerifiees = valides ? chaine : std::string();
  return valides;
}

// Checks that the sections exist, offering to create the missing ones, and puts the focus back on
// a list when refused. True means that the codes can be recorded.
bool TFormSaisieAna::ControlerSections(const std::string& n1, const std::string& n2, const std::string& n3) {
  if (n1.empty() || (EditListe2->isEnabled() && n2.empty()) || (EditListe3->isEnabled() && n3.empty())) {
    AfficherMessage("Tous les niveaux doivent être précisés !", mtWarning, mbOKSeul);
    EditListe1->setFocus();
    return false;
  }
  const TSaisieTexte saisir = [this](const std::string& Titre, const std::string& Invite, std::string& Valeur) {
    return SaisirTexte(this, Titre, Invite, Valeur);
  };
  const KELValSQL& sql = KELValSQLJet::Instance();
  if (FHierarchique) {
    // All three codes are compared, a disabled level being passed as an empty string, so the exact
    // section is looked for and not one below it.
    if (KELBdd::CreerRequete(AliasSaisieAna, "SELECT SEC_LIB FROM SECTION_ANA WHERE (SEC_N1 = " + sql.Texte(n1) +
                                                 ") AND (SEC_N2 = " + sql.Texte(n2) + ") AND (SEC_N3 = " +
                                                 sql.Texte(n3) + ")")
            ->Eof()) {
      if (AfficherMessage(Format("La chaine de section %s / %s / %s n'existe pas. Voulez-vous la créer ?", n1, n2, n3),
                          mtConfirmation, Boutons({mbYes, mbNo})) != mrYes ||
          !DemanderCreationSectionsAna(n1, n2, n3, saisir)) {
        EditListe1->setFocus();
        return false;
      }
    }
    // Read after the possible creation, so that the label of a section just created is shown.
    EditLibSection->setText(QAna(LibelleSectionAna(n1, n2, n3)));
    return true;
  }
  const std::string codes[] = {n1, n2, n3};
  QComboBox* listes[] = {EditListe1, EditListe2, EditListe3};
  // Without a hierarchy each code needs only to exist at its own level, in any row; the
  // combination itself is not checked. On a refusal the focus goes to the list of the level
  // concerned.
  for (int n = 0; n < FNiveaux; ++n) {
    const std::string requete =
        Format("SELECT COUNT(SEC_CODE) AS NB FROM SECTION_ANA WHERE SEC_N%d = ", n + 1) + sql.Texte(codes[n]);
    if (KELBdd::CreerRequete(AliasSaisieAna, requete)->FieldByName("NB").AsInteger() > 0) continue;
    if (AfficherMessage(Format("La section %s n'existe pas. Voulez-vous la créer ?", codes[n]), mtConfirmation,
                        Boutons({mbYes, mbNo})) != mrYes ||
        !DemanderCreationSectionsAna(n1, n2, n3, saisir)) {
      listes[n]->setFocus();
      return false;
    }
    break;  // every missing level was offered by the creation
  }
  return true;
}

// Records the row being typed, new or modified. The order is: values read, untouched quantities
// adjusted, sections checked, then amount and quantities compared with what is left. The row is
// stored once all of that has passed; any earlier exit leaves the split as it was.
void TFormSaisieAna::EnregistrerLigne() {
  TRepartitionAna& r = *FRepartition;
  const Currency montant = LireValeur(*EditMontant, 2);
  Currency qte = FQuantites ? LireValeur(*EditQte1, 4) : Currency();
  Currency qte2 = FQuantites ? LireValeur(*EditQte2, 4) : Currency();
  // A quantity left as proposed follows an amount changed by hand.
  if (FQuantites && montant != FMtDepart) {
    if (qte == FQteDepart) qte = r.QuantiteSelonMontant(montant);
    if (qte2 == FQteDepart2) qte2 = r.Quantite2SelonMontant(montant);
  }
  EditPourcentage->setText(TexteValeur(r.PourcentageSelonMontant(montant)));
  // Leaves without a message: Enter on an empty or zero amount records no row.
  if (montant == Currency()) return;
  if (!SectionsValides()) return;
  // Restores the remaining values after a refusal. A refused amount resets both quantities too,
  // since they went with it; a refused quantity resets the amount and that quantity, not the other
  // one.
  const auto refuser = [&](const std::string& Message, QLineEdit* Champ) {
    AfficherMessage(Message, mtInformation, mbOKSeul);
    EditMontant->setText(TexteValeur(r.Solde()));
    if (Champ == EditMontant || Champ == EditQte1) EditQte1->setText(TexteValeur(r.SoldeQte(), 4));
    if (Champ == EditMontant || Champ == EditQte2) EditQte2->setText(TexteValeur(r.SoldeQte2(), 4));
    Champ->setFocus();
  };
  // Equal to the balance is accepted, and is how the last row brings it to zero.
  if (montant > r.Solde())
    return refuser(Format("Le montant saisi ne peut être supérieur à %s !", TexteValeur(r.Solde()).toStdString()),
                   EditMontant);
  if (qte > r.SoldeQte())
    return refuser(Format("La quantité saisie ne peut être supérieure à %s !", TexteValeur(FQteDepart, 4).toStdString()),
                   EditQte1);
  if (qte2 > r.SoldeQte2())
    return refuser(
        Format("La quantité 2 saisie ne peut être supérieure à %s !", TexteValeur(FQteDepart2, 4).toStdString()),
        EditQte2);
  const std::string n1 = CodeListe(EditListe1);
  const std::string n2 = EditListe2->isEnabled() ? CodeListe(EditListe2) : std::string();
  const std::string n3 = EditListe3->isEnabled() ? CodeListe(EditListe3) : std::string();
  try {
    // FNumLgnCourant is the ID of the row being modified, or -1 for a new one. If the call throws,
    // it is left as it is and the typed values stay in the fields, so the user can correct them.
    r.Stocker(n1, n2, n3, montant, qte, qte2, FNumLgnCourant);
  } catch (const std::exception& e) {
    AfficherMessage(e.what(), mtError, mbOKSeul);
    return;
  }
  // The modification ends here: the grid locked by ModifierLigne is released and the fields lose
  // their colour.
  FNumLgnCourant = -1;
  Grille->setEnabled(true);
  for (QLineEdit* e : {EditPourcentage, EditQte1, EditQte2, EditMontant}) e->setStyleSheet(QString());
  AfficherGrille();
  // Everything is split. The codes and the label are still cleared by PreparerNouvelleLigne, the
  // amount fields are emptied here, and the focus goes to the button so that Space closes the
  // window.
  if (r.Solde() <= Currency()) {
    PreparerNouvelleLigne(false);
    for (QLineEdit* e : {EditPourcentage, EditQte1, EditQte2, EditMontant}) e->clear();
    BitBtnValider->setFocus();
  } else {
    PreparerNouvelleLigne(true);
  }
}

// Takes the current row back into the entry fields. Until EnregistrerLigne stores it,
// FNumLgnCourant holds its ID, the grid is disabled and BitBtnValiderClick refuses to close, so a
// row cannot be left half modified.
void TFormSaisieAna::ModifierLigne() {
  const int r = Grille->currentRow();
  const auto& lignes = FRepartition->Lignes();
  if (FNumLgnCourant != -1 || r < 0 || r >= static_cast<int>(lignes.size())) return;
  // A copy, not a reference: the row is still read after Reprendre has been called on the list
  // that holds it.
  const TLigneRepartie l = lignes[static_cast<size_t>(r)];
  FRepartition->Reprendre(l.ID);
  FNumLgnCourant = l.ID;
  {
    // With the signals blocked, each level is set and the next list then refilled by hand, in this
    // order, because the query for a level reads the codes above it.
    const QSignalBlocker b1(EditListe1), b2(EditListe2);
    EditListe1->setEditText(QAna(l.N1));
    RemplirListe(2);
    EditListe2->setEditText(QAna(l.N2));
    RemplirListe(3);
    EditListe3->setEditText(QAna(l.N3));
  }
  // The row's own values become the starting ones, so a new amount carries an untouched quantity
  // along, as it does for a new row.
  FMtDepart = FRepartition->MontantRow(l);
  FQteDepart = l.Qte;
  FQteDepart2 = l.Qte2;
  EditMontant->setText(TexteValeur(FMtDepart));
  EditPourcentage->setText(TexteValeur(FRepartition->PourcentageSelonMontant(FMtDepart)));
  EditQte1->setText(TexteValeur(l.Qte, 4));
  EditQte2->setText(TexteValeur(l.Qte2, 4));
  LabelSolde->setText("Solde : " + TexteValeur(FRepartition->Solde()));
  Grille->setEnabled(false);
  for (QLineEdit* e : {EditPourcentage, EditQte1, EditQte2, EditMontant})
    e->setStyleSheet("background-color: #ffffc0");
  EditMontant->setFocus();
  EditMontant->selectAll();
}

// Works on the row's ID, as grid positions change with the list. The balance it frees is then
// proposed for a new row.
void TFormSaisieAna::SupprimerLigne() {
  const int r = Grille->currentRow();
  if (FNumLgnCourant != -1 || r < 0 || r >= static_cast<int>(FRepartition->Lignes().size())) return;
  if (AfficherMessage("Etes-vous-sûr ?", mtWarning, Boutons({mbYes, mbNo})) != mrYes) return;
  FRepartition->Supprimer(FRepartition->Lignes()[static_cast<size_t>(r)].ID);
  AfficherGrille();
  PreparerNouvelleLigne(true);
}

// Reads the key's parts in their order and lets the model build the rows. The model stays free of
// any window: it receives one function to ask for a percentage and another to show a message.
void TFormSaisieAna::AppliquerCle(const std::string& Cle, bool Automatique) {
  std::vector<TPartCle> parts;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasSaisieAna, "SELECT LR_REPARTITION, LR_N1, LR_N2, LR_N3 FROM LIGNE_REPARTITION WHERE "
                      "(LIGNE_REPARTITION.CR_CODE = " +
                          KELValSQLJet::Instance().Texte(Cle) + ") ORDER BY LR_ORDRE");
  for (q->First(); !q->Eof(); q->Next())
    parts.push_back({q->FieldByName("LR_N1").AsString(), q->FieldByName("LR_N2").AsString(),
                     q->FieldByName("LR_N3").AsString(), q->FieldByName("LR_REPARTITION").AsCurrency()});
  const TDemanderPourcentage demander = [this](const std::string& Invite, Currency& Pourcentage) {
    bool ok = false;
    // Between 0 and 999.99 with two decimals, starting at 0. A cancel returns false and leaves
    // Pourcentage untouched; what follows from that is decided in the model.
    const double p = QInputDialog::getDouble(this, "Répartition", QAna(Invite), 0, 0, 999.99, 2, &ok);
    if (ok) Pourcentage = KELFormater::ArrondiMonnetaire(p);
    return ok;
  };
  FRepartition->AppliquerCle(Automatique, parts, demander,
                             [](const std::string& Message) { AfficherMessage(Message, mtInformation, mbOKSeul); });
  // The callers then run PreparerNouvelleLigne, which replaces this percentage as long as a
  // positive balance remains.
  EditPourcentage->setText(TexteValeur(FRepartition->PourcentageRestant()));
  AfficherGrille();
}

// Reads the origin line's codes and amounts in the entry's currency, in the order of their codes,
// and leaves the building of the rows to CopierRepartition. The pivot amounts and quantities are
// not read, as they belong to the other line.
void TFormSaisieAna::CopierRepartitionOrigine() {
  std::vector<TLigneRepartie> origine;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasSaisieAna, Format("SELECT * FROM ANALYTIQUE WHERE LE_CODE = %d ORDER BY ANA_CODE", OrigineAnaLECode));
  for (q->First(); !q->Eof(); q->Next()) {
    TLigneRepartie l;
    l.N1 = q->FieldByName("ANA_N1").AsString();
    l.N2 = q->FieldByName("ANA_N2").AsString();
    l.N3 = q->FieldByName("ANA_N3").AsString();
    l.DebOrg = q->FieldByName("ANA_DEB_ORG").AsCurrency();
    l.CreOrg = q->FieldByName("ANA_CRE_ORG").AsCurrency();
    origine.push_back(l);
  }
  FRepartition->CopierRepartition(origine);
  EditPourcentage->setText(TexteValeur(FRepartition->PourcentageRestant()));
  AfficherGrille();
}

// Refused while a row is being modified, since its ID must still designate a row of the split when
// it is stored.
void TFormSaisieAna::ChoisirCle() {
  if (FNumLgnCourant != -1) return;
  std::string code;
  bool automatique = false;
  if (!ChoisirCleRepartition(false, "Clé de répartition", code, automatique)) return;
  AppliquerCle(code, automatique);
  PreparerNouvelleLigne(true);
  // An automatic key closes the window at once through the button's own path: if a balance
  // remains, the usual message appears and the window stays open.
  if (automatique) BitBtnValiderClick();
}

void TFormSaisieAna::RechercherSection() {
  // A generic lambda, because the hierarchical and the other search are two distinct types used
  // through the same members. A cancelled search leaves all the fields as they were.
  const auto chercher = [this](auto& Recherche) {
    Recherche.N1 = CodeListe(EditListe1);
    Recherche.N2 = CodeListe(EditListe2);
    Recherche.N3 = CodeListe(EditListe3);
    Recherche.Detail = true;
    if (!Recherche.Executer()) return;
    // Same pattern as in ModifierLigne: signals blocked and lists refilled level by level, each
    // after the code it depends on.
    const QSignalBlocker b1(EditListe1), b2(EditListe2);
    EditListe1->setEditText(QAna(Recherche.N1));
    RemplirListe(2);
    EditListe2->setEditText(QAna(Recherche.N2));
    RemplirListe(3);
    EditListe3->setEditText(QAna(Recherche.N3));
    EditLibSection->setText(QAna(FHierarchique ? LibelleSectionAna(Recherche.N1, Recherche.N2, Recherche.N3)
                                               : std::string()));
    // The focus entering the amount makes eventFilter check the chosen sections, if the amount is
    // not zero.
    EditMontant->setFocus();
  };
  if (FHierarchique) {
    TRechSectionAna recherche;
    chercher(recherche);
  } else {
    TRechSectionAnaNonHierarchique recherche;
    chercher(recherche);
  }
}

// Rebuilds every row from FRepartition. Grid row i is row i of Lignes(), which ModifierLigne and
// SupprimerLigne count on to find the row under the cursor.
void TFormSaisieAna::AfficherGrille() {
  const TRepartitionAna& r = *FRepartition;
  const auto& lignes = r.Lignes();
  Grille->setRowCount(static_cast<int>(lignes.size()));
  for (int i = 0; i < static_cast<int>(lignes.size()); ++i) {
    const TLigneRepartie& l = lignes[static_cast<size_t>(i)];
    // The amount is on either side: the debit if it is not zero, else the credit. The pivot column
    // is chosen the same way.
    const Currency montant = l.DebOrg != Currency() ? l.DebOrg : l.CreOrg;
    const QString valeurs[] = {QAna(l.N1),
                               QAna(l.N2),
                               QAna(l.N3),
                               QAna(l.Lib),
                               TexteValeur(r.PourcentageSelonMontant(montant)),
                               TexteValeur(l.Qte, 4),
                               TexteValeur(l.Qte2, 4),
                               TexteValeur(r.MontantRow(l)),
                               TexteValeur(l.DebPiv != Currency() ? l.DebPiv : l.CrePiv)};
    for (int c = 0; c < 9; ++c) {
      auto* item = new QTableWidgetItem(valeurs[c]);
      // From column 4 on the values are numbers.
      if (c >= 4) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      Grille->setItem(i, c, item);
    }
  }
  Grille->setColumnHidden(1, FNiveaux < 2);
  Grille->setColumnHidden(2, FNiveaux < 3);
  LabelSolde->setText("Solde : " + TexteValeur(r.Solde()));
}

// Hands the finished split to the generator, then stores it by one of two routes. A
// TGenererEcritureLocale keeps the rows in its entry and, when asked, validates and synchronises
// the whole entry; any other generator has the line's rows rewritten in ANALYTIQUE here. An
// exception leaves the window open, as BitBtnValiderClick catches it.
void TFormSaisieAna::RendreSplit() {
  FModificationFaite = true;
  const TRepartitionAna& r = *FRepartition;
  IGenererEcriture& generateur = Generateur();
  // Null for any generator other than the local one; the pointer serves below as the test between
  // the two routes.
  auto* synchronise = dynamic_cast<TGenererEcritureLocale*>(&generateur);
  // Each entry is "N1/N2/N3", cut at its first two slashes. For "A/B/C" they are at 1 and 3,
  // giving "A", "B" and "C"; "A//" gives "A" and two empty codes. A set passes each triple once.
  const auto deriver = [](const std::set<std::string>& Triples) {
    for (const std::string& triple : Triples) {
      const size_t a = triple.find('/');
      const size_t b = triple.find('/', a + 1);
      SupprimerSectionsAnaRevision(triple.substr(0, a), triple.substr(a + 1, b - a - 1), triple.substr(b + 1));
    }
  };
  // The direct generator writes the web copy's rows as the split comes; those of the old split go first.
  if (!synchronise) SupprimerAnalytiqueLigneWeb(FLeCode);
  TLigneEcriture ligne = generateur.LLignes(FIndex);
  // Emptied before the rows are added: AjouterAnalytique adds to the list, and the index match
  // used below needs it to hold just these rows, in the order of Lignes().
  if (ligne.ListeAnalytique) ligne.ListeAnalytique->Clear();
  for (const TLigneRepartie& l : r.Lignes())
    generateur.AjouterAnalytique(FIndex, l.N1, l.N2, l.N3, l.Lib, l.DebOrg, l.CreOrg, false, l.Qte, l.Qte2);
  // Read again after the additions, as the earlier copy may hold no list at all if the line had
  // none.
  ligne = generateur.LLignes(FIndex);
  IListeAnalytique& liste = *ligne.ListeAnalytique;
  // The pivot amounts computed here are the line's own, whatever generator takes the rows.
  for (int32_t i = 0; i < liste.GetCount() && i < static_cast<int32_t>(r.Lignes().size()); ++i) {
    TAnalytique a = liste.LAnalytique(i);
    a.ANA_DEB_PIV = r.Lignes()[static_cast<size_t>(i)].DebPiv;
    a.ANA_CRE_PIV = r.Lignes()[static_cast<size_t>(i)].CrePiv;
    liste.EAnalytique(i, a);
  }
  if (synchronise) {
    // The split stays in the entry held; a stored entry opened to be saved is validated and handed over now.
    if (FEcrCode < 0 || !SynchronisationAFaire) return;
    // A refused entry is not handed over: the window stays open on the split.
    const TErreurEcriture erreur = synchronise->Valider(true);
    if (erreur != eeOk) {
      const std::string message = MessageErreurEcriture(erreur);
      // A generic text stands in when the error code has no message of its own, so the user does
      // not get an empty box.
      throw EGestion(message.empty() ? std::string("L'écriture n'a pas pu être validée !") : message);
    }
    // After a successful validation only. The marks of the sections whose split changed are
    // removed next, in a block of their own.
    synchronise->Synchroniser(false, FEcrCode, false);
    TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDCompta().DatabaseD_COMPTA(), true);
    deriver(r.SectionsADereviserLocal());
    bloc.Terminer();
    return;
  }
  // The line's stored rows are written again, in one block: the old split never half replaced.
  const KELValSQL& sql = KELValSQLJet::Instance();
  {
    TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDCompta().DatabaseD_COMPTA(), true);
    // The old rows go first because the new ones are inserted without an ANA_CODE; no stored row
    // is matched with a new one.
    KELBdd::ExecuterSQL(AliasSaisieAna, Format("DELETE FROM ANALYTIQUE WHERE LE_CODE = %d", FLeCode));
    for (const TLigneRepartie& l : r.Lignes())
      KELBdd::ExecuterSQL(AliasSaisieAna,
                          "INSERT INTO ANALYTIQUE (ANA_N1, ANA_N2, ANA_N3, ANA_DEB_ORG, ANA_CRE_ORG, ANA_DEB_PIV, "
                          "ANA_CRE_PIV, LE_CODE, ANA_QTE, ANA_QTE2) VALUES (" +
                              sql.Texte(l.N1) + ", " + sql.Texte(l.N2) + ", " + sql.Texte(l.N3) + ", " +
                              KELValSQL::Monnaie(l.DebOrg) + ", " + KELValSQL::Monnaie(l.CreOrg) + ", " +
                              KELValSQL::Monnaie(l.DebPiv) + ", " + KELValSQL::Monnaie(l.CrePiv) + ", " +
                              std::to_string(FLeCode) + ", " + KELValSQL::Monnaie(l.Qte) + ", " +
                              KELValSQL::Monnaie(l.Qte2) + ")");
    // In the same block as the rows, so that the split and the revision marks of its sections
    // change together.
    deriver(r.SectionsADereviser());
    bloc.Terminer();
  }
  // The database gave the new rows their codes. They are read back in ascending order, matching
  // the order of insertion, and put into the generator's list so that it designates the stored
  // rows.
  std::unique_ptr<TKELQuery> codes = KELBdd::CreerRequete(
      AliasSaisieAna, Format("SELECT ANA_CODE FROM ANALYTIQUE WHERE LE_CODE = %d ORDER BY ANA_CODE", FLeCode));
  int32_t i = 0;
  for (codes->First(); !codes->Eof() && i < liste.GetCount(); codes->Next(), ++i) {
    TAnalytique a = liste.LAnalytique(i);
    a.ANA_CODE = codes->FieldByName("ANA_CODE").AsInteger();
    liste.EAnalytique(i, a);
  }
  // The web copy is brought up to date after the local block has ended, in the wait window as it
  // may take time, and only when the dossier is connected.
  if (DossierWebConnecte(false)) {
    TAttente attente;
    attente.SurTraitement = [this](TAttente*) { SynchroniserAnalytiqueWeb(FLeCode); };
    attente.Executer();
  }
}

// The one way out of the window. The parameters set by the caller are put back to their defaults
// and the generator is let go, as it may not outlive the call. FModificationFaite is left alone:
// SaisirAnalytique reads it after the window has closed.
void TFormSaisieAna::Fermer(int Resultat) {
  // The next opening starts again from what its caller sets.
  OrigineAnaLECode = -1;
  SynchronisationAFaire = true;
  GenererEcritureAna = nullptr;
  FCharge = false;
  done(Resultat);
}

// Closes only with no row in hand and a balance of exactly zero. An unchanged split is not written
// again, and a failed write shows its message and keeps the window open with the split intact.
void TFormSaisieAna::BitBtnValiderClick() {
  if (FNumLgnCourant != -1) {
    AfficherMessage("Veuillez valider la ligne en cours !", mtWarning, mbOKSeul);
    return;
  }
  if (FRepartition->Solde() != Currency()) {
    AfficherMessage("La somme des répartitions doit être égale au montant de la ligne d'écriture !", mtWarning,
                    mbOKSeul);
    return;
  }
  if (FRepartition->Modifiee()) {
    try {
      RendreSplit();
    } catch (const std::exception& e) {
      AfficherMessage(e.what(), mtError, mbOKSeul);
      return;
    }
  }
  Fermer(mrOk);
}

// Overridden because QDialog calls it for Escape and for the title bar. With no split loaded there
// is nothing to complete, and the window closes as cancelled.
void TFormSaisieAna::reject() {
  // Escape and the title bar are close requests like the button's: the window leaves only with no row being
  // modified and the line's whole amount split (a line already split and left unchanged closes at once).
  if (!FRepartition) {
    Fermer(mrCancel);
    return;
  }
  BitBtnValiderClick();
}

// The window's keyboard handling, for the fields, the lists with their inner edits, and the grid.
// The general keys ("+", F2, F7, F6) come first, then the grid's own, then Enter. Returning true
// consumes the key, so that neither the field nor the dialog acts on it as well.
bool TFormSaisieAna::eventFilter(QObject* Objet, QEvent* Evenement) {
  // A click on either unit of the line opens the section search, as the button does.
  if (Evenement->type() == QEvent::MouseButtonPress && (Objet == EditUnite1 || Objet == EditUnite2)) {
    RechercherSection();
    return true;
  }
  // Entering the amount checks the sections typed and shows the label of the one they name.
  if (Evenement->type() == QEvent::FocusIn && Objet == EditMontant && !FControleSections &&
      LireValeur(*EditMontant, 2) != Currency())
    SectionsValides();
  // The focus event handled above also goes on to the base class from here: the check adds to it
  // and does not replace it.
  if (Evenement->type() != QEvent::KeyPress) return QDialog::eventFilter(Objet, Evenement);
  auto* touche = static_cast<QKeyEvent*>(Evenement);
  const bool entree = touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter;
  // The value fields have no calculator mode: "+" there closes as anywhere else.
  if (touche->text() == "+") {
    BitBtnValider->click();
    return true;
  }
  if (touche->key() == Qt::Key_F2) {
    Grille->setFocus();
    return true;
  }
  if (touche->key() == Qt::Key_F7) {
    ChoisirCle();
    return true;
  }
  if (touche->key() == Qt::Key_F6) {
    RechercherSection();
    return true;
  }
  if (Objet == Grille) {
    if (touche->key() == Qt::Key_Delete && (touche->modifiers() & Qt::ControlModifier)) {
      SupprimerLigne();
      return true;
    }
    // Enter and Space modify the row; this test precedes the Shift+Enter one, so in the grid
    // Shift+Enter modifies too, while "+" closes from there.
    if (entree || touche->key() == Qt::Key_Space ||
        (touche->key() == Qt::Key_M && (touche->modifiers() & Qt::ControlModifier))) {
      ModifierLigne();
      return true;
    }
    return QDialog::eventFilter(Objet, Evenement);
  }
  if (!entree) return QDialog::eventFilter(Objet, Evenement);
  // Shift+Enter presses the button, whatever field has the focus outside the grid.
  if (touche->modifiers() & Qt::ShiftModifier) {
    BitBtnValider->click();
    return true;
  }
  // Goes to the first field of the list that is visible and enabled, so hidden quantities and
  // unused levels are skipped; the amount is the fallback.
  const auto suivant = [this](std::initializer_list<QWidget*> Champs) {
    for (QWidget* w : Champs)
      if (w->isVisible() && w->isEnabled()) return w->setFocus();
    EditMontant->setFocus();
  };
  if (Objet == EditMontant) {
    EnregistrerLigne();
    return true;
  }
  if (Objet == EditPourcentage) {
    // The key is consumed, so Enter does not itself emit editingFinished: the amount is computed
    // here before the focus moves on.
    MontantDepuisPourcentage();
    suivant({EditQte1, EditQte2, EditMontant});
    EditMontant->selectAll();
    return true;
  }
  if (Objet == EditQte1) {
    MontantDepuisQuantite();
    suivant({EditQte2, EditMontant});
    return true;
  }
  if (Objet == EditQte2) {
    EditMontant->setFocus();
    return true;
  }
  // Enter in a level list moves on to the next enabled field.
  if (Objet == EditListe1 || Objet == EditListe1->lineEdit()) suivant({EditListe2, EditListe3, EditPourcentage});
  else if (Objet == EditListe2 || Objet == EditListe2->lineEdit()) suivant({EditListe3, EditPourcentage});
  else EditPourcentage->setFocus();
  return true;
}

namespace {
// One window for the whole program, created on first use. It keeps its state between openings,
// hence the resets in Charger and Fermer.
TFormSaisieAna* GFormSaisieAna = nullptr;
}  // namespace

TFormSaisieAna& FormSaisieAna() {
  CreerFiches().CreerFiche(GFormSaisieAna);
  return *GFormSaisieAna;
}

// Entry point for callers: sets the parameters, loads the line, runs the window modally and
// returns whether a split was handed back. The parameters must be set before Charger, which reads
// the generator and the line index. A loading error reaches the caller without the window having
// been shown.
bool SaisirAnalytique(IGenererEcriture& Generateur, int32_t IndexLgnGE, bool SynchronisationAFaire,
                      int32_t OrigineAnaLECode) {
  TFormSaisieAna& fenetre = FormSaisieAna();
  fenetre.GenererEcritureAna = &Generateur;
  fenetre.IndexLgnGE = IndexLgnGE;
  fenetre.OrigineAnaLECode = OrigineAnaLECode;
  fenetre.SynchronisationAFaire = SynchronisationAFaire;
  try {
    fenetre.Charger();
  } catch (...) {
    // Fermer does not run on this path, so the parameters are restored here; otherwise the shared
    // window would keep a pointer to a generator that may be gone.
    fenetre.GenererEcritureAna = nullptr;
    fenetre.OrigineAnaLECode = -1;
    fenetre.SynchronisationAFaire = true;
    throw;
  }
  ExecuterModal(fenetre);
  return fenetre.ModificationFaite();
}

// Registers the window with the entry generator as a function, so the engine can open it without
// depending on the window code. Synchronisation is passed as false: with a local generator, the
// split stays in the entry being built and is not validated and synchronised on closing.
void InstallerFenetreSaisieAna() {
  TGenererEcriture::DefinirFenetreSaisieAna(
      [](IGenererEcriture& Generateur, int32_t IndexLigne, int32_t OrigineAnaLECode) {
        SaisirAnalytique(Generateur, IndexLigne, false, OrigineAnaLECode);
      });
}

}  // namespace kel
