// The redistribution window (see F_RepartitionAnalytique.h).
#include "accounting/analytic/qt/F_RepartitionAnalytique.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <cstdlib>

#include "accounting/Analytique.h"
#include "accounting/analytic/qt/F_RechSectionAna.h"
#include "accounting/analytic/qt/F_RecapRepartitionAnalytique.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "ui/TAttente.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ChoixEnregListe.h"
#include "ui/qt/KELFormes.h"

namespace kel {

namespace {

QString Q(const std::string& Texte) { return QString::fromStdString(Texte); }
// Reads an edit without its surrounding blanks, so a field holding nothing but spaces counts as
// empty for the criteria and the label search.
std::string S(const QLineEdit* Edit) { return Trim(Edit->text().toStdString()); }

// What the constructor and CocheClick need to set up one account group: the box title, the suffix
// of the object names, the default range and the characters allowed in first place.
struct TDefautGroupe {
  const char* Titre;
  const char* Nom;
  const char* Debut;
  const char* Fin;
  const char* Premiers;  // the characters a code may start with
};
// The rows follow the indexes of Groupes (0, 1, 2), and ChoisirCompte and Criteres count on the
// same order, so a row moved here must move there too. The z filling the upper bounds sorts after
// the digits, which lets 6zzz... take in a code such as 6999.
const TDefautGroupe Defauts[] = {
    {"Comptes de charges", "Charges", "6", "6zzzzzzzzzzzz", "6"},
    {"Comptes de produits", "Produits", "7", "7zzzzzzzzzzzz", "7"},
    {"Comptes de bilan", "Bilan", "1", "8zzzzzzzzzzzz", "1-58CF"},
};

// Two decimals and a decimal comma: 12.5 gives "12,50" and 33.333 gives "33,33". A percentage
// written to the grid through here is read back by LirePourcentage, so the rounded value is the
// one that counts from then on.
std::string TextePourcentage(double Valeur) {
  std::string t = Format("%.2f", Valeur);
  for (char& c : t)
    if (c == '.') c = ',';
  return t;
}

// Accepts a comma or a point, so "12,5" and "12.5" both give 12.5. Blank text gives 0, and strtod
// stops at the first character that is no part of a number: "12x" reads as 12, "x" as 0.
double LirePourcentage(const QString& Texte) {
  std::string t = Trim(Texte.toStdString());
  for (char& c : t)
    if (c == ',') c = '.';
  return t.empty() ? 0 : std::strtod(t.c_str(), nullptr);
}

}  // namespace

// The recap and print windows are created along with this one and live as long as it does; Recap()
// and Edition() hand them out by reference. The fields get their values in showEvent, not here.
TFormRepartitionAnalytique::TFormRepartitionAnalytique(QWidget* Parent)
    : QDialog(Parent),
      FRecap(std::make_unique<TFormRecapRepartitionAnalytique>()),
      FEdition(std::make_unique<TFormEditionRepartitionAnalytique>()) {
  setObjectName("FormRepartitionAnalytique");
  setWindowTitle("Répartition analytique");
  auto* principal = new QVBoxLayout(this);

  auto* origine = new QGroupBox("Section d'origine", this);
  auto* lo = new QHBoxLayout(origine);
  for (int i = 0; i < 3; ++i) {
    lo->addWidget(new QLabel(QString("Niveau %1").arg(i + 1), origine));
    EditNiveaux[i] = new QLineEdit(origine);
    EditNiveaux[i]->setObjectName(QString("EditNiv%1").arg(i + 1));
    EditNiveaux[i]->setMaxLength(20);
    lo->addWidget(EditNiveaux[i]);
  }
  BitBtnRechSection = new QPushButton("...", origine);
  BitBtnRechSection->setObjectName("BitBtnRechSection");
  BitBtnRechSection->setToolTip("Rechercher la section à répartir");
  lo->addWidget(BitBtnRechSection);
  principal->addWidget(origine);
  connect(BitBtnRechSection, &QPushButton::clicked, this, [this] { ChoisirOrigine(); });

  auto* comptes = new QHBoxLayout;
  for (size_t i = 0; i < 3; ++i) {
    const TDefautGroupe& d = Defauts[i];
    TGroupe& g = Groupes[i];
    auto* boite = new QGroupBox(this);
    auto* grille = new QGridLayout(boite);
    g.Coche = new QCheckBox(d.Titre, boite);
    g.Coche->setObjectName(QString("CheckBox%1").arg(d.Nom));
    grille->addWidget(g.Coche, 0, 0, 1, 3);
    // The characters go into a class, so "1-58CF" means 1 to 5, 8, C or F: 512 is accepted, 601 is
    // refused at its first digit. The optional group lets the field be emptied. Both edits of the
    // group share the validator, owned by the box.
    const auto validateur = new QRegularExpressionValidator(QRegularExpression(QString("^([%1].*)?$").arg(d.Premiers)), boite);
    for (int k = 0; k < 2; ++k) {
      // References to the group's own pointers, so one loop body creates both ends of the range: k
      // = 0 fills the start, k = 1 the end.
      QLineEdit*& e = k == 0 ? g.Debut : g.Fin;
      QPushButton*& b = k == 0 ? g.BoutonDebut : g.BoutonFin;
      QLabel*& l = k == 0 ? g.LibelleDebut : g.LibelleFin;
      e = new QLineEdit(boite);
      e->setObjectName(QString("Edit%1%2").arg(k == 0 ? "Deb" : "Fin", d.Nom));
      e->setMaxLength(13);
      e->setValidator(validateur);
      b = new QPushButton("...", boite);
      b->setToolTip(i < 2 ? "Recherche d'un Compte..." : "");
      l = new QLabel(boite);
      l->setObjectName(QString("Label%1%2").arg(k == 0 ? "Deb" : "Fin", d.Nom));
      // Each end takes two grid rows under the check box: edit and button on row 1 + 2k, account
      // label on row 2 + 2k, that is rows 1 and 2 for the start, 3 and 4 for the end.
      grille->addWidget(new QLabel(k == 0 ? "Début" : "Fin", boite), 1 + 2 * k, 0);
      grille->addWidget(e, 1 + 2 * k, 1);
      grille->addWidget(b, 1 + 2 * k, 2);
      grille->addWidget(l, 2 + 2 * k, 0, 1, 3);
      // The lambda copies the pointers, since the references end with the loop pass. textEdited
      // fires on typing alone, so code that sets the text must refresh the label itself, as
      // ChoisirCompte does.
      connect(e, &QLineEdit::textEdited, this, [this, e, l] { ChercherLibelle(e, l); });
      connect(b, &QPushButton::clicked, this, [this, i, k] { ChoisirCompte(i, k == 0); });
    }
    // clicked is not emitted by setChecked, which is why Reinitialiser calls CocheClick itself
    // after unticking the box.
    connect(g.Coche, &QCheckBox::clicked, this, [this, i] { CocheClick(i); });
    comptes->addWidget(boite, 1);
  }
  principal->addLayout(comptes);

  auto* dates = new QHBoxLayout;
  CheckBoxDate = new QCheckBox("Filtrage par date ", this);
  CheckBoxDate->setObjectName("CheckBoxDate");
  EditDateDebut = new QLineEdit(this);
  EditDateDebut->setObjectName("MaskEditDateDebut");
  EditDateFin = new QLineEdit(this);
  EditDateFin->setObjectName("MaskEditDateFin");
  // The mask asks for all eight digits; until they are typed hasAcceptableInput is false, and
  // Criteres relies on that to tell a full date from a blank one.
  for (QLineEdit* e : {EditDateDebut, EditDateFin}) e->setInputMask("99/99/9999;_");
  dates->addWidget(CheckBoxDate);
  dates->addWidget(new QLabel("Date début", this));
  dates->addWidget(EditDateDebut);
  dates->addWidget(new QLabel("Date fin", this));
  dates->addWidget(EditDateFin);
  dates->addStretch();
  principal->addLayout(dates);
  // toggled fires on a change of state alone. Unticking a box already unticked enables or disables
  // nothing, so Reinitialiser sets the two edits itself.
  connect(CheckBoxDate, &QCheckBox::toggled, this, [this](bool Coche) {
    EditDateDebut->setEnabled(Coche);
    EditDateFin->setEnabled(Coche);
  });

  auto* nouvelle = new QGroupBox("Nouvelle répartition", this);
  auto* ln = new QVBoxLayout(nouvelle);
  Grille = new QTableWidget(0, 4, nouvelle);
  Grille->setObjectName("DBGridRepartition");
  Grille->setHorizontalHeaderLabels({"Niveau 1", "Niveau 2", "Niveau 3", "%"});
  Grille->horizontalHeader()->setStretchLastSection(true);
  Grille->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* supprimer = new QAction("&Supprimer", Grille);
  supprimer->setObjectName("Supprimer");
  supprimer->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
  // The shortcut then works with the focus on the grid or on a cell editor inside it, and not from
  // the other fields of the window.
  supprimer->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  Grille->addAction(supprimer);
  connect(supprimer, &QAction::triggered, this, [this] { SupprimerLigne(); });
  connect(Grille, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* Item) {
    // setForeground below raises itemChanged again, and so do the cells filled by AjouterSection
    // and AppliquerCle. The flag stops that recursion and those half-filled rows; whoever raises
    // it must call CalculerResteARepartir afterwards.
    if (FRemplissage || Item->column() != 3) return;
    const double p = LirePourcentage(Item->text());
    FRemplissage = true;
    // Red is a warning on the cell: a value below 0 or above 100 stays in the grid and still
    // enters the total.
    Item->setForeground(p < 0 || p > 100 ? QColor(Qt::red) : QColor(Qt::black));
    FRemplissage = false;
    CalculerResteARepartir();
  });
  ln->addWidget(Grille);
  auto* reste = new QHBoxLayout;
  reste->addWidget(new QLabel("Reste à répartir", nouvelle));
  LabelReste = new QLabel(nouvelle);
  LabelReste->setObjectName("LabelReste");
  LabelReste->setToolTip("Le reste à répartir doit être égal à zéro pour pouvoir valider");
  reste->addWidget(LabelReste);
  reste->addWidget(new QLabel("%", nouvelle));
  reste->addStretch();
  BitBtnAjoutSection = new QPushButton("Ajout section... (&+)", nouvelle);
  BitBtnAjoutSection->setObjectName("BitBtnAjoutSection");
  BitBtnAjoutSection->setToolTip("Rechercher une section pour la nouvelle répartition");
  BitBtnCle = new QPushButton("&Clé repart...", nouvelle);
  BitBtnCle->setObjectName("BitBtnCle");
  BitBtnCle->setToolTip("Choix d'une clé de répartition");
  reste->addWidget(BitBtnAjoutSection);
  reste->addWidget(BitBtnCle);
  ln->addLayout(reste);
  principal->addWidget(nouvelle, 1);
  connect(BitBtnAjoutSection, &QPushButton::clicked, this, [this] { ChoisirSectionCible(); });
  connect(BitBtnCle, &QPushButton::clicked, this, [this] { ChoisirCle(); });

  auto* bas = new QHBoxLayout;
  bas->addStretch();
  BitBtnValider = new QPushButton("&Valider", this);
  BitBtnValider->setObjectName("BitBtnValider");
  BitBtnValider->setToolTip("Afficher le descriptif des modifications qui seront apportées");
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  bas->addWidget(BitBtnValider);
  bas->addWidget(BitBtnFermer);
  principal->addLayout(bas);
  connect(BitBtnValider, &QPushButton::clicked, this, [this] { BitBtnValiderClick(); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  resize(860, 560);
}

TFormRepartitionAnalytique::~TFormRepartitionAnalytique() = default;

// Each refusal shows its message and returns mrCancel without opening the window, so a caller
// can't tell a refusal from a cancel.
int TFormRepartitionAnalytique::AfficherFeuille() {
  if (DossierWebConnecte(true)) {
    AfficherMessage("Impossible de modifier l'analytique sur un dossier publié sur i-Praxova !", mtWarning, mbOKSeul);
    return mrCancel;
  }
  EditNiveaux[0]->setText(Q(Niv1));
  EditNiveaux[1]->setText(Q(Niv2));
  EditNiveaux[2]->setText(Q(Niv3));
  if (!GestionAnalytiqueActive()) {
    AfficherMessage("Vous devez activer l'analytique pour utiliser cette fonctionnalité.", mtInformation, mbOKSeul);
    return mrCancel;
  }
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT SEC_CODE FROM SECTION_ANA");
  if (q->IsEmpty()) {
    AfficherMessage("Vous devez définir les sections analytiques pour utiliser cette fonctionnalité.\n"
                    "Fichier > Paramétrage > Paramétrage de l'analytique > Section...",
                    mtInformation, mbOKSeul);
    return mrCancel;
  }
  return ExecuterModal(*this);
}

// Runs at each showing, so the dates and the controls start afresh every time. Reinitialiser also
// empties the origin codes, hence the caller's codes are written after it.
void TFormRepartitionAnalytique::showEvent(QShowEvent* Evenement) {
  QDialog::showEvent(Evenement);
  EditDateDebut->setText(Q(DateToStr(DebutExercice())));
  EditDateFin->setText(Q(DateToStr(FinExerciceNPlus(1))));
  const int32_t niveaux = NombreNiveauxAna();
  for (int i = 0; i < 3; ++i) {
    QPalette p = EditNiveaux[i]->palette();
    // Levels the dossier doesn't use are greyed by their background alone; with two levels, the
    // third edit (i = 2) turns grey. The edits stay enabled.
    p.setColor(QPalette::Base, i < niveaux ? QColor(Qt::white) : QColor(224, 224, 224));
    EditNiveaux[i]->setPalette(p);
  }
  Reinitialiser();
  // The origin given by the caller stays.
  EditNiveaux[0]->setText(Q(Niv1));
  EditNiveaux[1]->setText(Q(Niv2));
  EditNiveaux[2]->setText(Q(Niv3));
}

// Also called once a redistribution has been saved; there the origin codes stay empty, as nothing
// puts the caller's back.
void TFormRepartitionAnalytique::Reinitialiser() {
  Grille->setRowCount(0);
  CalculerResteARepartir();
  for (size_t i = 0; i < 3; ++i) {
    Groupes[i].Coche->setChecked(false);
    CocheClick(i);
    Groupes[i].LibelleDebut->clear();
    Groupes[i].LibelleFin->clear();
  }
  CheckBoxDate->setChecked(false);
  EditDateDebut->setEnabled(false);
  EditDateFin->setEnabled(false);
  for (QLineEdit* e : EditNiveaux) e->clear();
}

// Unticking brings the default range back and locks the controls; ticking leaves the range as it
// is and opens them. Whether the group counts is told by the box, which Criteres passes on with
// the range.
void TFormRepartitionAnalytique::CocheClick(size_t Groupe) {
  TGroupe& g = Groupes[Groupe];
  const bool coche = g.Coche->isChecked();
  if (!coche) {
    g.Debut->setText(Defauts[Groupe].Debut);
    g.Fin->setText(Defauts[Groupe].Fin);
  }
  for (QWidget* w : std::initializer_list<QWidget*>{g.Debut, g.Fin, g.BoutonDebut, g.BoutonFin}) w->setEnabled(coche);
}

// Looks for the exact code at each keystroke, so the label stays blank until the code typed is
// that of an account.
void TFormRepartitionAnalytique::ChercherLibelle(QLineEdit* Edit, QLabel* Libelle) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = " + KELValSQLJet::Instance().Texte(S(Edit)));
  Libelle->setText(q->IsEmpty() ? QString() : Q(q->FieldByName("CPT_LIB").AsString()));
}

// Lists the accounts the group may hold. For the balance sheet that is 1 to 5 and everything
// sorting from 8 upwards, letters included, which leaves out 6 and 7 as its validator does.
void TFormRepartitionAnalytique::ChoisirCompte(size_t Groupe, bool Debut) {
  const std::string condition =
      Groupe == 0   ? "(CPT_CODE >= '6') AND (CPT_CODE <= '6zzzzzzzzzzzzz')"
      : Groupe == 1 ? "(CPT_CODE >= '7') AND (CPT_CODE <= '7zzzzzzzzzzzzz')"
                    : "((CPT_CODE >= '1') AND (CPT_CODE <= '5999999999999')) OR (CPT_CODE >= '8')";
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE " + condition + " ORDER BY CPT_CODE");
  TGroupe& g = Groupes[Groupe];
  QLineEdit* edit = Debut ? g.Debut : g.Fin;
  if (ChoisirCodeDansEdit(*q, *edit, "Sélection", "N° compte", ecNormal, 0, {{"CPT_LIB", "Libellé"}}))
    ChercherLibelle(edit, Debut ? g.LibelleDebut : g.LibelleFin);
}

// The codes go in as the starting point and come out as the choice. The components change their
// own codes even on a cancel, so they are copied back on OK alone and the caller's stay intact
// otherwise. Detail is asked of the hierarchical search only.
bool TFormRepartitionAnalytique::ChercherSection(std::string& N1, std::string& N2, std::string& N3) {
  if (AnalytiqueHierarchique()) {
    TRechSectionAna r;
    r.N1 = N1, r.N2 = N2, r.N3 = N3, r.Detail = true;
    if (!r.Executer()) return false;
    N1 = r.N1, N2 = r.N2, N3 = r.N3;
    return true;
  }
  TRechSectionAnaNonHierarchique r;
  r.N1 = N1, r.N2 = N2, r.N3 = N3;
  if (!r.Executer()) return false;
  N1 = r.N1, N2 = r.N2, N3 = r.N3;
  return true;
}

void TFormRepartitionAnalytique::ChoisirOrigine() {
  std::string n1 = S(EditNiveaux[0]), n2 = S(EditNiveaux[1]), n3 = S(EditNiveaux[2]);
  if (!ChercherSection(n1, n2, n3)) return;
  EditNiveaux[0]->setText(Q(n1));
  EditNiveaux[1]->setText(Q(n2));
  EditNiveaux[2]->setText(Q(n3));
}

void TFormRepartitionAnalytique::ChoisirSectionCible() {
  std::string n1, n2, n3;
  if (ChercherSection(n1, n2, n3)) AjouterSection(n1, n2, n3);
}

// Adds the row at the end and leaves the cursor on its percentage, ready for typing. The signals
// being ignored while the cells are set, the remainder is computed explicitly at the end.
void TFormRepartitionAnalytique::AjouterSection(const std::string& N1, const std::string& N2, const std::string& N3) {
  FRemplissage = true;
  const int r = Grille->rowCount();
  Grille->insertRow(r);
  const std::string codes[] = {N1, N2, N3};
  for (int c = 0; c < 3; ++c) {
    auto* item = new QTableWidgetItem(Q(codes[c]));
    // The codes come from the search or from a key and can't be typed over; the percentage cell
    // alone keeps its default flags.
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    Grille->setItem(r, c, item);
  }
  Grille->setItem(r, 3, new QTableWidgetItem());
  FRemplissage = false;
  Grille->setCurrentCell(r, 3);
  CalculerResteARepartir();
}

void TFormRepartitionAnalytique::ChoisirCle() {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CR_CODE, CR_LIB FROM CLE_REPARTITION ORDER BY CR_CODE");
  // The empty test matters even after an accepted choice: without a row there is no CR_CODE to
  // read.
  if (!ChoisirEnregListe(*q, {.NomChamp = "Code", .Champ = "CR_CODE", .Titres = {{"CR_LIB", "Libellé"}}}) || q->IsEmpty())
    return;
  AppliquerCle(q->FieldByName("CR_CODE").AsString());
}

// The shares the key adds are expected after those already in the grid: with 2 rows and a key
// adding 3 shares, r grows from 2 to 5 and entries 2 to 4 become new rows. The rows already there
// are not rewritten, and a refusal leaves the grid untouched.
void TFormRepartitionAnalytique::AppliquerCle(const std::string& Cle) {
  std::vector<TPartRedistribution> r = Repartition();
  const size_t avant = r.size();
  if (!AppliquerCleRedistribution(LignesCleRedistribution(Cle), r)) {
    AfficherMessage(MessageCleDejaUtilisee, mtInformation, mbOKSeul);
    return;
  }
  for (size_t i = avant; i < r.size(); ++i) {
    AjouterSection(r[i].N1, r[i].N2, r[i].N3);
    // AjouterSection lowered the flag on its way out, so it is raised again to write the
    // percentage without starting the cell handler.
    FRemplissage = true;
    Grille->item(Grille->rowCount() - 1, 3)->setText(Q(TextePourcentage(r[i].Pourcentage)));
    FRemplissage = false;
  }
  // AjouterSection computed the remainder while the new percentage was still empty; this last call
  // counts the key's values and sets the buttons.
  CalculerResteARepartir();
}

void TFormRepartitionAnalytique::SupprimerLigne() {
  if (Grille->rowCount() == 0 || Grille->currentRow() < 0) return;
  Grille->removeRow(Grille->currentRow());
  CalculerResteARepartir();
}

// One share per row, in the grid's order. A cell without an item reads as an empty code or as 0,
// so the method may be called while a row is being built.
std::vector<TPartRedistribution> TFormRepartitionAnalytique::Repartition() const {
  std::vector<TPartRedistribution> r;
  for (int i = 0; i < Grille->rowCount(); ++i) {
    auto texte = [&](int c) { return Grille->item(i, c) ? Grille->item(i, c)->text().toStdString() : std::string(); };
    r.push_back({texte(0), texte(1), texte(2), Grille->item(i, 3) ? LirePourcentage(Grille->item(i, 3)->text()) : 0});
  }
  return r;
}

void TFormRepartitionAnalytique::CalculerResteARepartir() {
  const double reste = ResteARepartir(Repartition());
  LabelReste->setText(Q(TextePourcentage(reste)));
  // The comparison is with exact zero, so validating depends on ResteARepartir giving a true 0.
  // Once the shares exceed the whole, the remainder is negative and all three buttons are off: a
  // percentage must be lowered or a row deleted.
  BitBtnValider->setEnabled(reste == 0);
  BitBtnAjoutSection->setEnabled(reste > 0);
  BitBtnCle->setEnabled(reste > 0);
  for (QAction* a : Grille->actions()) a->setEnabled(Grille->rowCount() > 0);
}

TCriteresRedistribution TFormRepartitionAnalytique::Criteres() const {
  TCriteresRedistribution c;
  c.Niv1 = S(EditNiveaux[0]);
  c.Niv2 = S(EditNiveaux[1]);
  c.Niv3 = S(EditNiveaux[2]);
  // Same order as Groupes, so that group i lands in its own criterion.
  TGroupeComptesRedistribution* groupes[] = {&c.Charges, &c.Produits, &c.Bilan};
  for (size_t i = 0; i < 3; ++i)
    *groupes[i] = {Groupes[i].Coche->isChecked(), S(Groupes[i].Debut), S(Groupes[i].Fin)};
  c.FiltreDate = CheckBoxDate->isChecked();
  // An empty masked edit holds only its separators.
  auto date = [](const QLineEdit* e) { return e->hasAcceptableInput() ? S(e) : std::string(); };
  c.DateDebut = date(EditDateDebut);
  c.DateFin = date(EditDateFin);
  c.Repartition = Repartition();
  return c;
}

// Checks, reads and computes, shows the recap, then saves. Every early return leaves the window
// open with its fields as they were, and nothing is written before the recap is accepted.
void TFormRepartitionAnalytique::BitBtnValiderClick() {
  const TCriteresRedistribution c = Criteres();
  if (const std::string refus = VerifierCriteresRedistribution(c); !refus.empty()) {
    AfficherMessage(refus, mtWarning, mbOKSeul);
    return;
  }
  std::vector<TLigneAnaOrigine> origine;
  std::vector<TLigneAnaNouvelle> nouvelles;
  {
    TAttente attente("AttenteMemoire");
    attente.SetTitre("Patientez");
    attente.SetTexte("Traitement en cours...");
    // The lambda fills the two local lists by reference; they are used once Executer has returned.
    // The block closes the wait window before any message or the recap appears.
    attente.SurTraitement = [&](TAttente*) {
      origine = LireLignesOrigine(c);
      nouvelles = CalculerRedistribution(origine, c.Repartition, SectionResteARepartir);
    };
    try {
      attente.Executer();
    } catch (const std::exception&) {
      return;  // told by the wait window; nothing written
    }
  }
  if (nouvelles.empty()) {
    AfficherMessage("Aucune ligne d'écriture ne correspond aux critères choisis !", mtWarning, mbOKSeul);
    return;
  }
  // One more than the rows of the distribution: 3 target sections give 4.
  FRecap->NombreSections = static_cast<int>(c.Repartition.size()) + 1;
  FRecap->SetTableRECAP(origine);
  FRecap->SetTableNouvelleAnalytiqueRecap(nouvelles);
  if (ExecuterModal(*FRecap) == mrOk) {
    TAttente attente("AttenteEnregistrer");
    // The bar counts the rows of both lists, and the callback given to EnregistrerRedistribution
    // moves it one step at a time.
    attente.SetValeurMax(static_cast<int>(origine.size() + nouvelles.size()));
    attente.SurTraitement = [&](TAttente* Sender) {
      EnregistrerRedistribution(origine, nouvelles, [Sender] {
        if (Sender != nullptr) Sender->SetPosition(Sender->Position() + 1);
      });
    };
    try {
      attente.Executer();
    } catch (const std::exception&) {
      return;  // told by the wait window; the transaction left every row as it was
    }
    // The print works on the lists already in memory, so it must be filled before they go out of
    // scope; the fields are cleared last.
    FEdition->SetTableEDIT(origine, nouvelles);
    FEdition->Previsualiser();
    Reinitialiser();
  }
  // Reached whether the recap was accepted or cancelled, but not after a refusal, a failure or an
  // empty result, which returned earlier. The revision window takes mrOk as the sign to reload its
  // sections.
  if (RevAna) done(mrOk);
}

}  // namespace kel
