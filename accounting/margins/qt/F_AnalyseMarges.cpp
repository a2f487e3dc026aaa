// The margin analysis windows (see F_AnalyseMarges.h).
#include "accounting/margins/qt/F_AnalyseMarges.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include "accounting/balances/OutilsEditionsBalances.h"
#include "accounting/margins/E_EditionMarges.h"
#include "accounting/margins/qt/IQREditionMarges.h"
#include "accounting/qt/EditCompte.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/SortieRapports.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/TAttente.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ChoixEnregListe.h"
#include "ui/qt/KELFormes.h"
#include "yearend/ori/AppelORI.h"

namespace kel {

namespace {

QString Q(const std::string& Texte) { return QString::fromStdString(Texte); }
// Trims as it converts, so an edit holding just spaces counts as empty in the checks below.
std::string S(const QString& Texte) { return Texte.trimmed().toStdString(); }

// Index 0 is sales, 1 is costs. The int Categorie of the window's methods, its grids, buttons,
// menus and FComptes use the same index, so the order can't change here alone.
const char* const Categories[2] = {CategorieVentes, CategorieCouts};

QPushButton* Bouton(QWidget* Parent, const char* Nom, const char* Texte) {
  auto* b = new QPushButton(Q(Texte), Parent);
  b->setObjectName(Nom);
  return b;
}

QLabel* Montant(QWidget* Parent, const QString& Nom) {
  auto* l = new QLabel(Parent);
  l->setObjectName(Nom);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return l;
}

// Four decimals for a coefficient, nothing for zero.
std::string Coefficient(Currency Valeur) {
  if (Valeur == Currency()) return std::string();
  // 1.25 becomes 1.2500, then 1,2500 once the loop has put in the decimal comma.
  std::string t = Format("%.4f", Valeur.EnDouble());
  for (char& c : t)
    if (c == '.') c = ',';
  return t;
}

}  // namespace

// ---- "Ajout d'un poste" -------------------------------------------------------------------------------------------

TFormAjoutPoste::TFormAjoutPoste(QWidget* Parent) : QDialog(Parent) {
  setObjectName("FormAjoutPoste");
  setWindowTitle(Q("Ajout d'un poste"));
  auto* g = new QGridLayout(this);
  EditCode = new QLineEdit(this);
  EditCode->setObjectName("EditCode");
  // Six characters for a code and 32 for a label, the widths of POSTE_CODE and POSTE_LIB in the
  // lists built below.
  EditCode->setMaxLength(6);
  // textEdited comes from typing and not from setText, so the handler doesn't call itself. setText
  // sends the cursor to the end: typing b in the middle of AC gives AbC, then ABC, and the saved
  // position keeps the cursor after the B.
  connect(EditCode, &QLineEdit::textEdited, this, [this](const QString& Texte) {
    const int position = EditCode->cursorPosition();
    EditCode->setText(Texte.toUpper());
    EditCode->setCursorPosition(position);
  });
  EditLibelle = new QLineEdit(this);
  EditLibelle->setObjectName("EditLibelle");
  EditLibelle->setMaxLength(32);
  BtnValider = Bouton(this, "BtnValider", "&OK");
  BtnValider->setDefault(true);
  BtnAnnuler = Bouton(this, "BtnAnnuler", "A&nnuler");
  g->addWidget(new QLabel(Q("Code"), this), 0, 0), g->addWidget(EditCode, 0, 1);
  g->addWidget(new QLabel(Q("Libellé"), this), 1, 0), g->addWidget(EditLibelle, 1, 1);
  g->addWidget(BtnValider, 2, 0), g->addWidget(BtnAnnuler, 2, 1);
  connect(BtnValider, &QPushButton::clicked, this, [this] { Valider(); });
  connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormAjoutPoste::showEvent(QShowEvent* Evenement) {
  QDialog::showEvent(Evenement);
  // A spontaneous show comes from the window system, on restoring a minimised window for instance;
  // what was typed must survive it. The dialog object is reused, so a real show starts from empty
  // fields.
  if (Evenement->spontaneous()) return;
  // Empty until Valider has written the item; callers read it to know whether one was created.
  PosteAjouter.clear();
  EditCode->clear(), EditLibelle->clear();
  EditCode->setFocus();
}

// Checks code, label and duplicate in turn, and a missing value puts the focus on its edit. The
// write comes last, and the dialog is accepted once it has succeeded.
void TFormAjoutPoste::Valider() {
  const std::string code = S(EditCode->text()).empty() ? std::string() : S(EditCode->text().toUpper());
  const std::string libelle = S(EditLibelle->text());
  if (code.empty()) {
    KelMessageDlg::Afficher("Le code n'est pas renseigné !", mtWarning, mbOKSeul);
    EditCode->setFocus();
    return;
  }
  if (libelle.empty()) {
    KelMessageDlg::Afficher("Le libellé n'est pas renseigné !", mtWarning, mbOKSeul);
    EditLibelle->setFocus();
    return;
  }
  std::string premier, dernier;
  // The one-code range fetches the item if it exists. The equality test keeps a near match from
  // counting as a duplicate, should the range compare codes more loosely than this string
  // comparison.
  for (const auto& [c, l] : TAnalyseMarges::Postes(code, code)) {
    (void)l;
    if (c != code) continue;
    // Yes closes the dialog as cancelled, with PosteAjouter still empty; No keeps it open for
    // another code.
    if (KelMessageDlg::Afficher("Le poste existe déjà, voulez-vous vraiment quitter !", mtConfirmation, mbYesNo) == mrYes)
      reject();
    else
      EditCode->setFocus();
    return;
  }
  try {
    TAnalyseMarges::AjouterPoste(code, libelle);
  } catch (const std::exception& e) {
    // Nothing written: the window stays for another code or "A&nnuler".
    KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
    EditCode->setFocus();
    return;
  }
  PosteAjouter = code;
  accept();
}

// ---- The account of an item --------------------------------------------------------------------------------------

TFormMargeAjoutCpt::TFormMargeAjoutCpt(QWidget* Parent) : QDialog(Parent) {
  setObjectName("FormMargeAjoutCpt");
  auto* g = new QGridLayout(this);
  EditCompte = new TEditCompte(this);
  EditCompte->setObjectName("EditCompte");
  EditCompte->SetAffListeDeroulante(true);
  EditCompte->setMaxLength(13);
  LabelLibelle = new QLabel(this);
  LabelLibelle->setObjectName("LabelLibelle");
  // textChanged and not textEdited: the label must also follow a setText, from showEvent or from
  // the account list. An empty edit clears it without a lookup.
  connect(EditCompte, &QLineEdit::textChanged, this,
          [this](const QString& Texte) { LabelLibelle->setText(Q(S(Texte).empty() ? std::string() : LibelleCompte(S(Texte)))); });
  auto* categorie = new QGroupBox(Q("Catégorie "), this);
  auto* h = new QHBoxLayout(categorie);
  RadioVentes = new QRadioButton(Q("Ventes / Production"), categorie);
  RadioVentes->setObjectName("RadioVentes");
  RadioCouts = new QRadioButton(Q("Coût d'achat / de Production"), categorie);
  RadioCouts->setObjectName("RadioCouts");
  h->addWidget(RadioVentes), h->addWidget(RadioCouts);
  CheckActive = new QCheckBox(Q("Compte activé pour le calcul "), this);
  CheckActive->setObjectName("CheckActive");
  BtnValider = Bouton(this, "BtnValider", "&OK");
  BtnValider->setDefault(true);
  BtnAnnuler = Bouton(this, "BtnAnnuler", "A&nnuler");
  BtnChoixCompte = Bouton(this, "BtnChoixCompte", "...");
  connect(BtnChoixCompte, &QPushButton::clicked, this, [this] { ChoisirCompte(); });
  // The structure is set and the table opened once here; showEvent empties and refills the rows.
  // CPT_CODE has the width of the edit, 13.
  ListeComptes.FieldDefs().Add("CPT_CODE", ftString, 13);
  ListeComptes.FieldDefs().Add("CPT_LIB", ftString, 100);
  ListeComptes.FieldDefs().Add("CPT_EXISTE", ftString, 256);
  ListeComptes.Open();
  ListeComptes.FieldByName("CPT_CODE").SetDisplayLabel("N° compte");
  ListeComptes.FieldByName("CPT_LIB").SetDisplayLabel("Libellé");
  ListeComptes.FieldByName("CPT_EXISTE").SetDisplayLabel("Utilisé dans");
  g->addWidget(new QLabel(Q("N° Compte"), this), 0, 0), g->addWidget(EditCompte, 0, 1), g->addWidget(BtnChoixCompte, 0, 2);
  g->addWidget(new QLabel(Q("Libellé"), this), 1, 0), g->addWidget(LabelLibelle, 1, 1);
  g->addWidget(categorie, 2, 0, 1, 2), g->addWidget(CheckActive, 3, 0, 1, 2);
  g->addWidget(BtnValider, 4, 0), g->addWidget(BtnAnnuler, 4, 1);
  connect(BtnValider, &QPushButton::clicked, this, [this] { Valider(); });
  connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
}

// The caller sets AjoutModifCpt, AjoutModifCateg, Activer, Poste and LigneModifiee before the
// show; the first three are copied into the controls here, the other two serve in Valider.
void TFormMargeAjoutCpt::showEvent(QShowEvent* Evenement) {
  QDialog::showEvent(Evenement);
  if (Evenement->spontaneous()) return;
  setWindowTitle(Q(AjoutModifCpt.empty() ? "Ajout d'un compte" : "Modification d'un compte"));
  EditCompte->setText(Q(AjoutModifCpt));
  (AjoutModifCateg == CategorieCouts ? RadioCouts : RadioVentes)->setChecked(true);
  CheckActive->setChecked(Activer);
  EditCompte->setFocus();
  ListeComptes.EmptyTable();
  // Accounts and assignments are read from two databases, so they are joined in memory: account
  // code to the text naming its items.
  std::map<std::string, std::string> utilises;
  auto marges = KELBdd::CreerRequete("DB_D_REVISION", "SELECT CPT_CODE, POSTE_CODE FROM MARGE_ANALYSE ORDER BY MARGE_CODE");
  for (marges->First(); !marges->Eof(); marges->Next()) {
    std::string& texte = utilises[marges->FieldByName("CPT_CODE").AsString()];
    // An account in items A1 and B2 gives Poste A1, Poste B2.
    texte += (texte.empty() ? "Poste " : ", Poste ") + marges->FieldByName("POSTE_CODE").AsString();
  }
  // Classes 6 and 7 of the chart of accounts, expenses and income. Other accounts are not offered
  // in the list, though Valider doesn't test the class.
  auto comptes = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE CPT_CODE LIKE '6%' OR CPT_CODE LIKE '7%' ORDER BY CPT_CODE");
  for (comptes->First(); !comptes->Eof(); comptes->Next()) {
    const std::string code = comptes->FieldByName("CPT_CODE").AsString();
    ListeComptes.Append();
    ListeComptes.FieldByName("CPT_CODE").SetAsString(code);
    ListeComptes.FieldByName("CPT_LIB").SetAsString(comptes->FieldByName("CPT_LIB").AsString());
    const auto u = utilises.find(code);
    // Cut to the field's 256, which an account used in many items can exceed.
    ListeComptes.FieldByName("CPT_EXISTE").SetAsString(u == utilises.end() ? std::string() : u->second.substr(0, 256));
    ListeComptes.Post();
  }
}

// Opens the list near what is wanted: on the typed text, else on class 6 for costs or 7 for sales.
// A partial key is enough, so 60 leads to the first account beginning with 60.
void TFormMargeAjoutCpt::ChoisirCompte() {
  const std::string tape = S(EditCompte->text());
  const std::string depart = !tape.empty() ? tape : RadioCouts->isChecked() ? "6" : "7";
  ListeComptes.First();
  ListeComptes.Locate("CPT_CODE", {Variant(depart)}, loPartialKey);
  // On cancel the edit keeps its text. After a choice the table's current row is taken as the
  // chosen one.
  if (!ChoisirLigne(ListeComptes, "CPT_CODE", {.NomChamp = "N° compte", .Majuscule = ecUpperCase, .NbCar = 13})) return;
  // The label follows the account through the edit.
  EditCompte->setText(Q(ListeComptes.FieldByName("CPT_CODE").AsString()));
}

// Read by the caller after the dialog closes; trimmed, and empty when nothing was entered.
std::string TFormMargeAjoutCpt::Compte() const { return S(EditCompte->text()); }
std::string TFormMargeAjoutCpt::Categorie() const { return RadioCouts->isChecked() ? CategorieCouts : CategorieVentes; }

// Refuses an account that CompteDejaAffecte reports for this category and item. An empty account
// passes and closes the dialog as accepted, so callers must test Compte() before writing.
void TFormMargeAjoutCpt::Valider() {
  // The row being changed is left out, so a change of its activation alone goes through.
  if (!Compte().empty() && TAnalyseMarges::CompteDejaAffecte(Compte(), Categorie(), Poste, LigneModifiee)) {
    KelMessageDlg::Afficher("Ce compte existe déjà !", mtWarning, mbOKSeul);
    EditCompte->setFocus();
    return;
  }
  accept();
}

// ---- "Edition..." ------------------------------------------------------------------------------------------------

TFormChoixEdMarge::TFormChoixEdMarge(QWidget* Parent) : QDialog(Parent) {
  setObjectName("FormChoixEdMarge");
  setWindowTitle(Q("Edition..."));
  auto* g = new QGridLayout(this);
  EditDeb = new QLineEdit(this), EditFin = new QLineEdit(this);
  EditDeb->setObjectName("EditDeb"), EditFin->setObjectName("EditFin");
  for (QLineEdit* e : {EditDeb, EditFin}) e->setMaxLength(6);
  CheckTous = new QCheckBox(Q("Tous les postes d'analyse"), this);
  CheckTous->setObjectName("CheckTous");
  // clicked and not toggled: it answers the user, not the setChecked of SetDetail. The buttons
  // named inside are created further down, before the handler can run.
  connect(CheckTous, &QCheckBox::clicked, this, [this](bool Coche) {
    if (Coche) {
      std::string premier, dernier;
      TAnalyseMarges::BornesPostes(premier, dernier);
      EditDeb->setText(Q(premier)), EditFin->setText(Q(dernier));
    }
    for (QWidget* w : std::initializer_list<QWidget*>{EditDeb, EditFin, BtnChoixDeb, BtnChoixFin}) w->setEnabled(!Coche);
  });
  BtnImprimer = Bouton(this, "BtnImprimer", "&Imprimer");
  BtnApercu = Bouton(this, "BtnApercu", "&Aperçu...");
  BtnFermer = Bouton(this, "BtnFermer", "&Fermer");
  BtnChoixDeb = Bouton(this, "BtnChoixDeb", "..."), BtnChoixFin = Bouton(this, "BtnChoixFin", "...");
  connect(BtnChoixDeb, &QPushButton::clicked, this, [this] { ChoisirPoste(EditDeb); });
  connect(BtnChoixFin, &QPushButton::clicked, this, [this] { ChoisirPoste(EditFin); });
  g->addWidget(new QLabel(Q("Début"), this), 0, 0), g->addWidget(EditDeb, 0, 1), g->addWidget(BtnChoixDeb, 0, 2);
  g->addWidget(new QLabel(Q("Fin"), this), 1, 0), g->addWidget(EditFin, 1, 1), g->addWidget(BtnChoixFin, 1, 2);
  g->addWidget(CheckTous, 2, 0, 1, 2);
  auto* h = new QHBoxLayout;
  h->addWidget(BtnImprimer), h->addWidget(BtnApercu), h->addWidget(BtnFermer);
  g->addLayout(h, 3, 0, 1, 3);
  connect(BtnImprimer, &QPushButton::clicked, this, [this] { Lancer(true); });
  connect(BtnApercu, &QPushButton::clicked, this, [this] { Lancer(false); });
  connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);
}

// To be called before the dialog is shown. setChecked raises no clicked signal, so the controls
// locked by an earlier tick have to be unlocked by hand.
void TFormChoixEdMarge::SetDetail(bool Valeur) {
  FDetail = Valeur;
  CheckTous->setChecked(false);
  for (QWidget* w : std::initializer_list<QWidget*>{EditDeb, EditFin, BtnChoixDeb, BtnChoixFin}) w->setEnabled(true);
}

void TFormChoixEdMarge::ChoisirPoste(QLineEdit* Borne) {
  if (!Borne->isEnabled()) return;
  TMemTable postes;
  postes.FieldDefs().Add("POSTE_CODE", ftString, 6);
  postes.FieldDefs().Add("POSTE_LIB", ftString, 32);
  postes.Open();
  std::string premier, dernier;
  TAnalyseMarges::BornesPostes(premier, dernier);
  // An empty first bound means there are no items; the list is then offered without rows.
  if (!premier.empty())
    for (const auto& [code, libelle] : TAnalyseMarges::Postes(premier, dernier)) {
      postes.Append();
      postes.FieldByName("POSTE_CODE").SetAsString(code);
      postes.FieldByName("POSTE_LIB").SetAsString(libelle);
      postes.Post();
    }
  postes.FieldByName("POSTE_LIB").SetDisplayLabel("Libellé");
  if (!ChoisirCodeDansEdit(postes, *Borne, "Sélection", "Code", ecUpperCase, 6)) Borne->setFocus();
}

void TFormChoixEdMarge::showEvent(QShowEvent* Evenement) {
  QDialog::showEvent(Evenement);
  if (Evenement->spontaneous()) return;
  // Copied at show time, so CodeDeb and CodeFin must be set beforehand; they replace the bounds
  // left by an earlier use.
  EditDeb->setText(Q(CodeDeb)), EditFin->setText(Q(CodeFin));
}

// Returns true when the work table has rows to print. False covers bounds out of order, an aborted
// preparation and an empty result; in the first two the dialog stays open, in the last it closes.
bool TFormChoixEdMarge::Preparer() {
  const std::string deb = S(EditDeb->text()), fin = S(EditFin->text());
  // A comparison of texts, character by character: 9 to 10 is refused because 1 sorts before 9,
  // while 09 to 10 passes. Equal bounds select one item.
  if (fin < deb) {
    KelMessageDlg::Afficher("Le poste début est supérieur au poste fin !", mtWarning, mbOKSeul);
    return false;
  }
  // The balances (under the builder's own wait window), then the work table under the wait window; a failure is
  // shown there and leaves the choice open.
  TAnalyseMarges& analyse = AnalyseMargesEditions();
  analyse.CreerFichierBalance();
  bool lignes = false;
  TAttente attente("Attente");
  // The lambda writes into the locals by reference, so Executer must be done with it before they
  // go out of scope; lignes is read after that.
  attente.SurTraitement = [this, &analyse, &lignes, &deb, &fin](TAttente*) {
    lignes = FDetail ? analyse.PreparerEditionDetail(deb, fin) : analyse.PreparerEditionPostes(deb, fin);
  };
  try {
    attente.Executer();
  } catch (const EAbort&) {
    return false;
  }
  accept();
  if (!lignes) KelMessageDlg::Afficher("Aucun état à éditer !", mtInformation, mbOKSeul);
  return lignes;
}

bool TFormChoixEdMarge::Lancer(bool Imprimer) {
  if (!Preparer()) return false;
  // FDetail picks the report whose table Preparer has just filled; the report opens that table
  // when it starts printing.
  SortirRapports({FDetail ? &FormEditionMargeDetail().QuickRepMargeDetail() : &FormEditionMargePoste().QuickRepMargePoste()}, Imprimer);
  return true;
}

// ---- The analysis window -----------------------------------------------------------------------------------------

TFormAnalyseMarges::TFormAnalyseMarges(QWidget* Parent)
    : QDialog(Parent), FormAjoutPoste(this), FormMargeAjoutCpt(this), FormChoixEdMarge(this) {
  // The three dialogs are members and Qt children at once. As members they are destroyed before
  // the QDialog base and leave its child list then, so they aren't deleted twice.
  setObjectName("FormAnalyseMarges");
  auto* principal = new QHBoxLayout(this);
  auto* gauche = new QVBoxLayout;
  auto* poste = new QHBoxLayout;
  EditCode = new QLineEdit(this);
  EditCode->setObjectName("EditCode");
  // The code identifies the item and can't be edited; the label can, and goes to the table when
  // the display moves on (EnregistrerLibelle).
  EditCode->setReadOnly(true);
  EditLibelle = new QLineEdit(this);
  EditLibelle->setObjectName("EditLibelle");
  EditLibelle->setMaxLength(32);
  poste->addWidget(new QLabel(Q("Poste"), this)), poste->addWidget(EditCode), poste->addWidget(EditLibelle, 1);
  gauche->addLayout(poste);
  const char* titres[2] = {"Ventes / production", "Coût d'achat / de production"};
  const char* suffixes[2] = {"VE", "CA"};
  // Builds the two panels alike, c being the index into Categories; the suffix tells their object
  // names apart.
  for (int c = 0; c < 2; ++c) {
    auto* panneau = new QGroupBox(Q(titres[c]), this);
    panneau->setObjectName(QString("Panneau") + suffixes[c]);
    auto* v = new QGridLayout(panneau);
    QTableWidget* g = Grilles[static_cast<size_t>(c)] = new QTableWidget(0, 6, panneau);
    g->setObjectName(QString("Grille") + suffixes[c]);
    // The cells are for display: changes go through the dialogs and the toggle, which write the
    // account and reload the grid. A single selected row makes currentRow the target of the
    // buttons.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    v->addWidget(g, 0, 0, 1, 6);
    BtnAjoutCpt[static_cast<size_t>(c)] = Bouton(panneau, "", "Ajout cpt...");
    BtnModifCpt[static_cast<size_t>(c)] = Bouton(panneau, "", "Modifier cpt...");
    BtnSuppCpt[static_cast<size_t>(c)] = Bouton(panneau, "", "Supp. cpt");
    BtnAjoutCpt[static_cast<size_t>(c)]->setObjectName(QString("BtnAjoutCpt") + suffixes[c]);
    BtnModifCpt[static_cast<size_t>(c)]->setObjectName(QString("BtnModifCpt") + suffixes[c]);
    BtnSuppCpt[static_cast<size_t>(c)]->setObjectName(QString("BtnSuppCpt") + suffixes[c]);
    v->addWidget(BtnAjoutCpt[static_cast<size_t>(c)], 1, 0), v->addWidget(BtnModifCpt[static_cast<size_t>(c)], 1, 1);
    v->addWidget(BtnSuppCpt[static_cast<size_t>(c)], 1, 2);
    v->addWidget(new QLabel(Q("Total"), panneau), 1, 3);
    for (int i = 0; i < 3; ++i) {
      Totaux[static_cast<size_t>(c)][static_cast<size_t>(i)] = Montant(panneau, QString("Total%1%2").arg(suffixes[c]).arg(i));
      v->addWidget(Totaux[static_cast<size_t>(c)][static_cast<size_t>(i)], 2, 3 + i);
    }
    // c and g are captured by value: both are loop variables, gone by the time of the click.
    connect(BtnAjoutCpt[static_cast<size_t>(c)], &QPushButton::clicked, this, [this, c] { AjouterCompte(c); });
    connect(BtnModifCpt[static_cast<size_t>(c)], &QPushButton::clicked, this, [this, c, g] { ModifierCompte(c, g->currentRow()); });
    connect(BtnSuppCpt[static_cast<size_t>(c)], &QPushButton::clicked, this, [this, c, g] { SupprimerCompte(c, g->currentRow()); });
    connect(g, &QTableWidget::cellDoubleClicked, this, [this, c](int Ligne, int) { BasculerActif(c, Ligne); });
    g->setContextMenuPolicy(Qt::ActionsContextMenu);
    const char* const menus[4] = {"Ajouter Compte", "Modifier Compte", "Supprimer Compte", "Activer / Désactiver"};
    const char* const noms[4] = {"MenuAjouterCompte", "MenuModifierCompte", "MenuSupprimerCompte", "MenuActiverCompte"};
    for (size_t m = 0; m < 4; ++m) {
      // Positions 0 to 3 are add, change, delete and toggle. The connections below and the loop of
      // ChargerPoste that starts at 1 rely on this order.
      QAction* a = MenuComptes[static_cast<size_t>(c)][m] = new QAction(Q(menus[m]), g);
      a->setObjectName(QString(noms[m]) + suffixes[c]);
      g->addAction(a);
    }
    connect(MenuComptes[static_cast<size_t>(c)][0], &QAction::triggered, this, [this, c] { AjouterCompte(c); });
    connect(MenuComptes[static_cast<size_t>(c)][1], &QAction::triggered, this, [this, c, g] { ModifierCompte(c, g->currentRow()); });
    connect(MenuComptes[static_cast<size_t>(c)][2], &QAction::triggered, this, [this, c, g] { SupprimerCompte(c, g->currentRow()); });
    connect(MenuComptes[static_cast<size_t>(c)][3], &QAction::triggered, this, [this, c, g] { BasculerActif(c, g->currentRow()); });
    gauche->addWidget(panneau);
  }
  auto* resultats = new QGridLayout;
  const char* libelles[3] = {"Marge", "Pourcentage", "Coefficient"};
  std::array<QLabel*, 3>* lignes[3] = {&Marges, &Pourcentages, &Coefficients};
  for (int r = 0; r < 3; ++r) {
    resultats->addWidget(new QLabel(Q(libelles[r]), this), r, 0);
    for (int i = 0; i < 3; ++i) {
      (*lignes[r])[static_cast<size_t>(i)] = Montant(this, QString("%1%2").arg(libelles[r]).arg(i));
      resultats->addWidget((*lignes[r])[static_cast<size_t>(i)], r, 1 + i);
    }
  }
  gauche->addLayout(resultats);
  principal->addLayout(gauche, 1);
  auto* droite = new QVBoxLayout;
  BtnPremier = Bouton(this, "BtnPremier", "|<"), BtnPrecedent = Bouton(this, "BtnPrecedent", "<");
  BtnSuivant = Bouton(this, "BtnSuivant", ">"), BtnDernier = Bouton(this, "BtnDernier", ">|");
  BtnAjouter = Bouton(this, "BtnAjouter", "&Ajouter"), BtnSupprimer = Bouton(this, "BtnSupprimer", "&Supprimer");
  BtnEdPoste = Bouton(this, "BtnEdPoste", "Ed. &Poste..."), BtnEdDetail = Bouton(this, "BtnEdDetail", "Ed. &Détail...");
  BtnChercher = Bouton(this, "BtnChercher", "&Chercher");
  BtnFermer = Bouton(this, "BtnFermer", "&Fermer");
  BtnStock = Bouton(this, "BtnStock", "St&ock...");
  for (QPushButton* b : {BtnPremier, BtnPrecedent, BtnSuivant, BtnDernier, BtnAjouter, BtnSupprimer, BtnEdPoste, BtnEdDetail,
                         BtnChercher, BtnFermer, BtnStock})
    droite->addWidget(b);
  droite->addStretch();
  principal->addLayout(droite);
  connect(BtnPremier, &QPushButton::clicked, this, [this] { AllerA(0); });
  // AllerA brings the index back into the list, so previous on the first item and next on the last
  // stay where they are.
  connect(BtnPrecedent, &QPushButton::clicked, this, [this] { AllerA(FIndex - 1); });
  connect(BtnSuivant, &QPushButton::clicked, this, [this] { AllerA(FIndex + 1); });
  connect(BtnDernier, &QPushButton::clicked, this, [this] { AllerA(static_cast<int>(FPostes.size()) - 1); });
  connect(BtnAjouter, &QPushButton::clicked, this, [this] { AjouterPoste(); });
  connect(BtnSupprimer, &QPushButton::clicked, this, [this] { SupprimerPoste(); });
  connect(BtnEdPoste, &QPushButton::clicked, this, [this] { Editer(false); });
  connect(BtnEdDetail, &QPushButton::clicked, this, [this] { Editer(true); });
  connect(BtnChercher, &QPushButton::clicked, this, [this] { Chercher(); });
  connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);
  connect(BtnStock, &QPushButton::clicked, this, [] { LancerAssistantORI(coStocks); });
}

TFormAnalyseMarges::~TFormAnalyseMarges() = default;

void TFormAnalyseMarges::AfficherFeuille() {
  if (!VerifierParametresRevision()) return;
  ExecuterModal(*this);
}

// Searches the list already in memory, after saving the label being edited so that it appears
// there as typed.
void TFormAnalyseMarges::Chercher() {
  EnregistrerLibelle();
  TMemTable postes;
  postes.FieldDefs().Add("POSTE_CODE", ftString, 6);
  postes.FieldDefs().Add("POSTE_LIB", ftString, 32);
  postes.Open();
  for (const auto& [code, libelle] : FPostes) {
    postes.Append();
    postes.FieldByName("POSTE_CODE").SetAsString(code);
    postes.FieldByName("POSTE_LIB").SetAsString(libelle);
    postes.Post();
  }
  postes.FieldByName("POSTE_CODE").SetDisplayLabel("Code");
  postes.FieldByName("POSTE_LIB").SetDisplayLabel("Libellé");
  postes.First();
  if (FIndex >= 0) postes.Locate("POSTE_CODE", {Variant(PosteAffiche())}, {});
  if (!ChoisirEnregListe(postes, {.NomChamp = "Code", .Champ = "POSTE_CODE", .Majuscule = ecUpperCase, .NbCar = 6}) || postes.IsEmpty())
    return;
  const std::string code = postes.FieldByName("POSTE_CODE").AsString();
  // The chosen row is mapped back by its code, since AllerA wants a position in FPostes.
  const auto p = std::find_if(FPostes.begin(), FPostes.end(), [&code](const auto& Poste) { return Poste.first == code; });
  if (p != FPostes.end()) AllerA(static_cast<int>(p - FPostes.begin()));
}

void TFormAnalyseMarges::showEvent(QShowEvent* Evenement) {
  QDialog::showEvent(Evenement);
  // Put off to the event loop: FormShow builds the balances, may open the item dialog and may
  // close this window, so it runs once the show event is over.
  if (!Evenement->spontaneous()) QTimer::singleShot(0, this, [this] { FormShow(); });
}

void TFormAnalyseMarges::FormShow() {
  setWindowTitle(Q("Analyse des marges au " + DateToStr(DateRevision())));
  TAnalyseMarges& analyse = AnalyseMargesEditions();
  // Comes before the grids are filled: ChargerPoste takes its amounts from the analysis prepared
  // here.
  analyse.CreerFichierBalance();
  const QStringList colonnes = {Q("N° compte"), Q("Libellé"), Q(DateToStr(DateRevision())),
                                Q(FinExerciceNMoins(1) == 0 ? std::string() : DateToStr(analyse.DateN_1)),
                                Q(FinExerciceNMoins(2) == 0 ? std::string() : DateToStr(analyse.DateN_2)), Q("Act.")};
  for (QTableWidget* g : Grilles) g->setHorizontalHeaderLabels(colonnes);
  ChargerPostes();
  // With no item there is nothing to display, so the first has to be created; giving up closes the
  // window.
  if (FPostes.empty()) {
    if (ExecuterModal(FormAjoutPoste) != QDialog::Accepted || FormAjoutPoste.PosteAjouter.empty()) {
      reject();
      return;
    }
    ChargerPostes();
  }
  AllerA(0);
}

void TFormAnalyseMarges::ChargerPostes() {
  // The label typed goes to its own item before the list, and the index into it, change.
  EnregistrerLibelle();
  // No item is current while the list is replaced. The caller must follow with AllerA to set a
  // valid index and refresh the display, or close the window.
  FIndex = -1;
  std::string premier, dernier;
  TAnalyseMarges::BornesPostes(premier, dernier);
  FPostes = premier.empty() ? decltype(FPostes)() : TAnalyseMarges::Postes(premier, dernier);
}

// Empty when no item is displayed, which callers use as their test. The reference points into
// FPostes and doesn't survive its reloading, so a caller that needs it longer must copy it.
const std::string& TFormAnalyseMarges::PosteAffiche() const {
  static const std::string aucun;
  return FIndex < 0 || FIndex >= static_cast<int>(FPostes.size()) ? aucun : FPostes[static_cast<size_t>(FIndex)].first;
}

// Must run while FIndex still designates the item whose label is in the edit; hence its place
// ahead of the moves, reloads and dialogs below.
void TFormAnalyseMarges::EnregistrerLibelle() {
  if (FIndex < 0 || FIndex >= static_cast<int>(FPostes.size())) return;
  const std::string libelle = S(EditLibelle->text());
  if (libelle == FPostes[static_cast<size_t>(FIndex)].second) return;
  TAnalyseMarges::RenommerPoste(PosteAffiche(), libelle);
  // The list follows the table, or the next call would write the same label again.
  FPostes[static_cast<size_t>(FIndex)].second = libelle;
}

// Changes the displayed item. The old label is saved first, since the edit is overwritten a few
// lines down.
void TFormAnalyseMarges::AllerA(int Index) {
  EnregistrerLibelle();
  // Tested apart because clamp needs a low bound no greater than the high one. With three items, 3
  // becomes 2 and -1 becomes 0.
  if (FPostes.empty()) FIndex = -1;
  else FIndex = std::clamp(Index, 0, static_cast<int>(FPostes.size()) - 1);
  EditCode->setText(Q(PosteAffiche()));
  EditLibelle->setText(FIndex < 0 ? QString() : Q(FPostes[static_cast<size_t>(FIndex)].second));
  ChargerPoste();
}

// Rereads the item's accounts and redraws grids, totals, results and button states; the methods
// below call it after a write instead of patching the grid.
void TFormAnalyseMarges::ChargerPoste() {
  const TAnalyseMarges& analyse = AnalyseMargesEditions();
  std::array<std::array<Currency, 3>, 2> totaux{};
  for (size_t c = 0; c < 2; ++c) {
    // Without an item both lists are empty and the grids drop to no rows.
    FComptes[c] = PosteAffiche().empty() ? std::vector<TCompteMarge>() : TAnalyseMarges::ComptesPoste(PosteAffiche(), Categories[c]);
    QTableWidget* g = Grilles[c];
    g->setRowCount(static_cast<int>(FComptes[c].size()));
    for (size_t r = 0; r < FComptes[c].size(); ++r) {
      const TCompteMarge& compte = FComptes[c][r];
      auto cellule = [g, r](int Colonne, const std::string& Texte, bool Droite = false) {
        auto* item = new QTableWidgetItem(Q(Texte));
        if (Droite) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The grid takes ownership of the item and deletes the one it replaces, so a refill needs
        // no clean-up.
        g->setItem(static_cast<int>(r), Colonne, item);
      };
      cellule(0, compte.Compte);
      cellule(1, LibelleCompte(compte.Compte));
      for (int i = 0; i < 3; ++i) {
        const Currency m = analyse.MontantCompte(compte.Compte, compte.Categorie, i);
        cellule(2 + i, balances::MontantAvecZero(m), true);
        // An inactive account shows its amount but stays out of the totals: 1000 active and 200
        // inactive give 1000, and the margin, rate and coefficient follow from that.
        if (compte.Actif) totaux[c][static_cast<size_t>(i)] += m;
      }
      cellule(5, compte.Actif ? "✓" : "");
    }
    const bool lignes = !FComptes[c].empty();
    BtnModifCpt[c]->setEnabled(lignes), BtnSuppCpt[c]->setEnabled(lignes);
    // Starts at 1: adding needs an item, not an existing account, and is settled at the end of the
    // method.
    for (size_t m = 1; m < 4; ++m) MenuComptes[c][m]->setEnabled(lignes);
    // Gives the buttons a row to act on when none is current; otherwise the current row is left
    // alone.
    if (lignes && g->currentRow() < 0) g->setCurrentCell(0, 0);
    for (size_t i = 0; i < 3; ++i) Totaux[c][i]->setText(Q(balances::MontantSansZero(totaux[c][i])));
  }
  for (size_t i = 0; i < 3; ++i) {
    const Currency ve = totaux[0][i], ca = totaux[1][i];
    Marges[i]->setText(Q(balances::MontantSansZero(TAnalyseMarges::CalculMarge(ve, ca))));
    Pourcentages[i]->setText(Q(balances::MontantSansZero(TAnalyseMarges::CalculPour(ve, ca))));
    Coefficients[i]->setText(Q(Coefficient(TAnalyseMarges::CalculCoeff(ve, ca))));
  }
  for (QWidget* w : std::initializer_list<QWidget*>{BtnAjoutCpt[0], BtnAjoutCpt[1], BtnSupprimer, BtnEdPoste, BtnEdDetail, BtnChercher})
    w->setEnabled(FIndex >= 0);
  MenuComptes[0][0]->setEnabled(FIndex >= 0), MenuComptes[1][0]->setEnabled(FIndex >= 0);
}

// Sets the five inputs of the shared dialog, since its last use may have left others.
// LigneModifiee at 0 stands for no existing row to leave out of the duplicate check.
void TFormAnalyseMarges::AjouterCompte(int Categorie) {
  if (PosteAffiche().empty()) return;
  FormMargeAjoutCpt.AjoutModifCpt.clear();
  FormMargeAjoutCpt.AjoutModifCateg = Categories[Categorie];
  FormMargeAjoutCpt.Activer = true;
  FormMargeAjoutCpt.Poste = PosteAffiche();
  FormMargeAjoutCpt.LigneModifiee = 0;
  if (ExecuterModal(FormMargeAjoutCpt) != QDialog::Accepted || FormMargeAjoutCpt.Compte().empty()) return;
  TCompteMarge c;
  // The category comes from the dialog and not from the parameter: the user may have switched it,
  // and the account then belongs to the other grid.
  c.Actif = FormMargeAjoutCpt.Actif(), c.Categorie = FormMargeAjoutCpt.Categorie(), c.Compte = FormMargeAjoutCpt.Compte();
  c.Poste = PosteAffiche();
  TAnalyseMarges::EcrireCompte(c);
  ChargerPoste();
}

void TFormAnalyseMarges::ModifierCompte(int Categorie, int Ligne) {
  const auto& comptes = FComptes[static_cast<size_t>(Categorie)];
  if (Ligne < 0 || Ligne >= static_cast<int>(comptes.size())) return;
  // A copy: it keeps the row's Code for EcrireCompte and stays valid when ChargerPoste replaces
  // FComptes.
  TCompteMarge c = comptes[static_cast<size_t>(Ligne)];
  FormMargeAjoutCpt.AjoutModifCpt = c.Compte;
  FormMargeAjoutCpt.AjoutModifCateg = c.Categorie;
  FormMargeAjoutCpt.Activer = c.Actif;
  FormMargeAjoutCpt.Poste = PosteAffiche();
  FormMargeAjoutCpt.LigneModifiee = c.Code;
  if (ExecuterModal(FormMargeAjoutCpt) != QDialog::Accepted || FormMargeAjoutCpt.Compte().empty()) return;
  c.Actif = FormMargeAjoutCpt.Actif(), c.Categorie = FormMargeAjoutCpt.Categorie(), c.Compte = FormMargeAjoutCpt.Compte();
  c.Poste = PosteAffiche();
  TAnalyseMarges::EcrireCompte(c);
  ChargerPoste();
}

void TFormAnalyseMarges::SupprimerCompte(int Categorie, int Ligne) {
  const auto& comptes = FComptes[static_cast<size_t>(Categorie)];
  if (comptes.empty()) {
    KelMessageDlg::Afficher("Il n'y a aucune ligne à supprimer !", mtWarning, mbOKSeul);
    return;
  }
  if (Ligne < 0 || Ligne >= static_cast<int>(comptes.size())) return;
  // Refers into FComptes, so it must not be used after ChargerPoste.
  const TCompteMarge& c = comptes[static_cast<size_t>(Ligne)];
  const std::string question = "Etes-vous sûr de vouloir supprimer le compte :  \"" + c.Compte + "\"" +
                               (Categorie == 0 ? " de Ventes / Production ?" : " de Coût d'achat / Production ?");
  if (KelMessageDlg::Afficher(question, mtConfirmation, mbYesNo) != mrYes) return;
  TAnalyseMarges::SupprimerCompte(c.Code);
  ChargerPoste();
}

// Reached by double click and by menu. Nothing but Actif changes, so there is no duplicate check;
// the reload then updates the totals.
void TFormAnalyseMarges::BasculerActif(int Categorie, int Ligne) {
  auto& comptes = FComptes[static_cast<size_t>(Categorie)];
  if (Ligne < 0 || Ligne >= static_cast<int>(comptes.size())) return;
  TCompteMarge c = comptes[static_cast<size_t>(Ligne)];
  c.Actif = !c.Actif;
  TAnalyseMarges::EcrireCompte(c);
  ChargerPoste();
}

void TFormAnalyseMarges::AjouterPoste() {
  const bool cree = ExecuterModal(FormAjoutPoste) == QDialog::Accepted && !FormAjoutPoste.PosteAjouter.empty();
  // Reloads even after a cancel, which leaves no current index; hence the move to the first item
  // below.
  ChargerPostes();
  if (!cree) {
    AllerA(0);
    return;
  }
  // Found by code, as the new item's place in the reloaded list depends on the order Postes
  // returns.
  for (size_t i = 0; i < FPostes.size(); ++i)
    if (FPostes[i].first == FormAjoutPoste.PosteAjouter) {
      AllerA(static_cast<int>(i));
      return;
    }
  throw EGestion("Poste non trouvée");
}

void TFormAnalyseMarges::SupprimerPoste() {
  if (PosteAffiche().empty()) return;
  if (KelMessageDlg::Afficher("Etes-vous sûr ?", mtConfirmation, mbYesNo) != mrYes) return;
  // Kept so that the following item takes the place of the deleted one: with four items, deleting
  // index 1 shows the former 2, and deleting 3 is clamped to the new last, 2.
  const int index = FIndex;
  EnregistrerLibelle();
  // With no current index ChargerPostes won't try to save the label of an item just deleted.
  // PosteAffiche is empty from here on, which is why the code is read from the edit.
  FIndex = -1;
  TAnalyseMarges::SupprimerPoste(EditCode->text().toStdString());
  ChargerPostes();
  // Once the last remaining item is deleted the window closes, having nothing left to display.
  if (FPostes.empty()) {
    reject();
    return;
  }
  AllerA(index);
}

void TFormAnalyseMarges::Editer(bool Detail) {
  EnregistrerLibelle();
  FormChoixEdMarge.setWindowTitle(Q(Detail ? "Choix édition du détail par poste" : "Choix édition par poste"));
  // Both bounds start on the displayed item; the dialog's showEvent copies them into its edits, so
  // they are set before it opens.
  FormChoixEdMarge.CodeDeb = FormChoixEdMarge.CodeFin = PosteAffiche();
  FormChoixEdMarge.SetDetail(Detail);
  ExecuterModal(FormChoixEdMarge);
}

}  // namespace kel
