// The work-in-progress windows (see F_ASTravauxEnCours.h).
#include "yearend/workinprogress/qt/F_ASTravauxEnCours.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "assets/yearend/OutilsCloture.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "entries/assistants/RapprochementAssistant.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "reports/ui/U_EditionTableau.h"
#include "yearend/framework/qt/ApercuEdition.h"
#include "yearend/framework/qt/BoutonsAssistant.h"
#include "yearend/framework/qt/MontantTexte.h"
#include "yearend/workinprogress/qt/ChoixCompteTEC.h"
#include "yearend/workinprogress/qt/F_ASParamTravauxEnCours.h"

namespace kel {

namespace {

// Runs two windows over the TEC_PARAM accounts and their TEC_SAISIE lines. The main one lists the
// accounts of the current tab and hands the chosen one to the entry window, which writes the line
// of a changed cell to the database at once. Both grids save from itemChanged, so FChargement must
// be raised whenever code fills cells. The tab number also selects the modality, the entry layout
// and the titles, so those lists share one order. ModeModif gathers the changes of both windows,
// and closing the main one then offers to generate the entries.
const KELValSQL& Jet() { return KELValSQLJet::Instance(); }

// VAT rates pass through here as well, since the grid reads and shows them as Currency values.
std::string MontantTEC(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }

// The editor of the amount and rate cells (EstMontant of the column): figures, blanks, a sign and one decimal
// separator ("," or "."); a letter is not taken. The label cells take any text.
class TDelegueMontantTEC : public QStyledItemDelegate {
public:
  // EstMontant is asked each time an editor opens, so one delegate serves the three layouts
  // although their columns differ.
  TDelegueMontantTEC(std::function<bool(int)> EstMontant, QObject* Parent) : QStyledItemDelegate(Parent), FEstMontant(std::move(EstMontant)) {}
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    QWidget* w = QStyledItemDelegate::createEditor(Parent, Option, Index);
    // The pattern takes "-1 234,5" and refuses a second separator as in "1,2,3". It also lets
    // through an empty text or a lone "-", so the saving code still has to read the value and
    // handle a failure. The validator belongs to the editor and goes with it.
    if (auto* e = qobject_cast<QLineEdit*>(w); e != nullptr && FEstMontant(Index.column()))
      e->setValidator(new QRegularExpressionValidator(QRegularExpression("^-?[0-9 \\x{00A0}\\x{202F}]*([.,][0-9]*)?$"), e));
    return w;
  }

private:
  std::function<bool(int)> FEstMontant;
};
// The tab's modality and method.
struct TModaliteTEC {
  const char *Modalite, *Methode, *Titre;
};
// Indexed by tab number and by print menu entry, and the same index is cast to TAffichageTEC, so
// the order here must follow both menus and the enum. The empty method of the first entry makes
// Charger filter on the modality alone.
const TModaliteTEC Modalites[3] = {{"G", "", "Saisie en méthode globale"},
                                   {"D", "R", "Saisie en méthode détaillée réelle"},
                                   {"D", "S", "Saisie en méthode détaillée simplifiée"}};

// The entry window's columns by layout: the stored column (suffixed) or empty for a computed one.
struct TColonneTEC {
  const char* Titre;
  const char* Champ;
};
// The order of the columns is relied on elsewhere: Recalculer writes the computed ones by fixed
// position, and column 0 carries the line's TEC_NUM. Moving or inserting a column means changing
// those positions too. TEC_INTITULE is the one stored column used without the year suffix.
std::vector<TColonneTEC> ColonnesSaisie(TAffichageTEC A) {
  switch (A) {
    case tGlobale: return {{"Montant", "TEC_MAT"}};
    case tDetReelle:
      return {{"Désignation des travaux", "TEC_INTITULE"}, {"Matériaux", "TEC_MAT"}, {"Main d'oeuvre", "TEC_MO"}, {"Acompte", "TEC_ACOMPTE"},
              {"Taux TVA", "TEC_TX_TVA"}, {"Total", ""}, {"Montant TVA", ""}, {"Total HT sur acompte", ""}, {"Ecart", ""}};
    case tDetSimpl:
      return {{"Client", "TEC_INTITULE"}, {"Acompte", "TEC_ACOMPTE"}, {"Taux TVA", "TEC_TX_TVA"}, {"Montant TVA", ""}, {"Montant HT", ""}};
  }
  return {};
}

}  // namespace

// ---- Entry window ----------------------------------------------------------------------------------------------

TFormASSaisieTravauxEnCours::TFormASSaisieTravauxEnCours(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormASSaisieTravauxEnCours");
  auto* colonne = new QVBoxLayout(this);
  auto* compte = new QHBoxLayout();
  EditCompte = new QLineEdit(this);
  EditCompte->setObjectName("EditCompte");
  EditIntitule = new QLineEdit(this);
  EditIntitule->setObjectName("EditIntitule");
  for (QLineEdit* e : {EditCompte, EditIntitule}) {
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
  }
  compte->addWidget(new QLabel(QStringLiteral("Compte"), this));
  compte->addWidget(EditCompte);
  compte->addWidget(new QLabel(QStringLiteral("Intitulé"), this));
  compte->addWidget(EditIntitule, 1);
  colonne->addLayout(compte);
  Grille = new QTableWidget(0, 0, this);
  Grille->setObjectName("GrilleLignes");
  Grille->setItemDelegate(new TDelegueMontantTEC(
      [this](int Colonne) {
        // Looked up from FAffichage at each call, because Charger can change the layout after the
        // delegate is built.
        const std::vector<TColonneTEC> colonnes = ColonnesSaisie(FAffichage);
        // A computed column has an empty field name and the label column is text, so both are left
        // out of the numeric check.
        return Colonne >= 0 && Colonne < static_cast<int>(colonnes.size()) && *colonnes[static_cast<size_t>(Colonne)].Champ != 0 &&
               std::string(colonnes[static_cast<size_t>(Colonne)].Champ) != "TEC_INTITULE";
      },
      Grille));
  colonne->addWidget(Grille);
  auto* boutons = new QHBoxLayout();
  BtnAjouter = new QPushButton(QStringLiteral("&Ajouter"), this);
  BtnSupprimer = new QPushButton(QStringLiteral("&Supprimer"), this);
  BtnOk = new QPushButton(QStringLiteral("&Ok"), this);
  boutons->addWidget(BtnAjouter);
  boutons->addWidget(BtnSupprimer);
  boutons->addStretch();
  boutons->addWidget(BtnOk);
  colonne->addLayout(boutons);
  connect(BtnAjouter, &QPushButton::clicked, this, &TFormASSaisieTravauxEnCours::Ajouter);
  connect(BtnSupprimer, &QPushButton::clicked, this, &TFormASSaisieTravauxEnCours::Supprimer);
  connect(BtnOk, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  // Cells written by code are ignored through FChargement. When a typed value is refused, the
  // whole grid is read again, which puts the stored value back in the cell.
  connect(Grille, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* Item) {
    if (FChargement) return;
    if (!EnregistrerLigne(Item->row())) Charger(static_cast<int>(FAffichage), FCompte);
  });
  resize(760, 320);
}

// Index must be 0, 1 or 2, as it picks the title directly. The account and layout are kept in the
// window so that Ajouter, Supprimer and a refused entry can reload the same view.
void TFormASSaisieTravauxEnCours::Charger(int Index, const std::string& Compte) {
  FAffichage = static_cast<TAffichageTEC>(Index);
  FCompte = Compte;
  // Appended to the names of the amount and rate columns, here and in EnregistrerLigne. An empty
  // suffix gives TEC_MAT itself.
  SuffixeAnnee = SuffixeAnneeTEC();
  const char* titres[] = {"Saisie globale", "Saisie détaillée réelle", "Saisie détaillée simplifiée"};
  setWindowTitle(QString::fromUtf8(titres[Index]));
  // The global layout offers neither adding nor deleting lines, so its two buttons are hidden.
  BtnAjouter->setVisible(FAffichage != tGlobale);
  BtnSupprimer->setVisible(FAffichage != tGlobale);
  const std::string lib = Trim(KELBdd::RecupererValeurChampStr("DB_D_COMPTA", "COMPTE", "CPT_CODE", Compte, "CPT_LIB"));
  EditCompte->setText(QString::fromStdString(Compte));
  EditIntitule->setText(QString::fromStdString(lib.empty() ? "Compte n° " + Compte : lib));
  const std::vector<TColonneTEC> colonnes = ColonnesSaisie(FAffichage);
  FChargement = true;
  // This removes the headers along with the cells, so the labels have to be set again after it.
  Grille->clear();
  Grille->setColumnCount(static_cast<int>(colonnes.size()));
  QStringList entetes;
  for (const TColonneTEC& c : colonnes) entetes << QString::fromUtf8(c.Titre);
  Grille->setHorizontalHeaderLabels(entetes);
  Grille->setRowCount(0);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", "SELECT * FROM TEC_SAISIE WHERE (TEC_CPT = " + Jet().Texte(Compte) + ") ORDER BY TEC_NUM");
  for (q->First(); !q->Eof(); q->Next()) {
    const int l = Grille->rowCount();
    Grille->insertRow(l);
    for (size_t c = 0; c < colonnes.size(); ++c) {
      auto* i = new QTableWidgetItem();
      if (*colonnes[c].Champ == 0) {
        // Computed cells cannot be typed in; Recalculer fills them once the row is complete.
        i->setFlags(i->flags() & ~Qt::ItemIsEditable);
      } else if (std::string(colonnes[c].Champ) == "TEC_INTITULE") {
        i->setText(q->FieldByName("TEC_INTITULE").IsNull() ? QString() : QString::fromStdString(Trim(q->FieldByName("TEC_INTITULE").AsString())));
      } else {
        const TField& f = q->FieldByName(colonnes[c].Champ + SuffixeAnnee);
        // A null amount is shown as zero, which is how a line just inserted with only its account
        // appears.
        i->setText(QString::fromStdString(MontantTEC(Currency::DepuisDouble(f.IsNull() ? 0 : f.AsFloat()))));
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      }
      Grille->setItem(l, static_cast<int>(c), i);
    }
    // The first cell carries the key of the line, which the UPDATE and the DELETE read back.
    Grille->item(l, 0)->setData(Qt::UserRole, q->FieldByName("TEC_NUM").AsInteger());
    // Called only when the row has all its cells, since the calculation reads and writes them
    // through the grid.
    Recalculer(l);
  }
  FChargement = false;
}

// Computes from what the cells show, not from the database. A field that the layout lacks, or a
// text that cannot be read, counts as zero: in the simplified layout TEC_MAT and TEC_MO are both
// passed as zero.
void TFormASSaisieTravauxEnCours::Recalculer(int Ligne) {
  const std::vector<TColonneTEC> colonnes = ColonnesSaisie(FAffichage);
  const auto valeur = [&](const char* Champ) {
    for (size_t c = 0; c < colonnes.size(); ++c)
      if (std::string(colonnes[c].Champ) == Champ) return LireMontantSaisi(Grille->item(Ligne, static_cast<int>(c))->text()).value_or(Currency());
    return Currency();
  };
  const TValeursLigneTEC v =
      CalculerValeursLigneTEC(valeur("TEC_MAT"), valeur("TEC_MO"), valeur("TEC_ACOMPTE"), valeur("TEC_TX_TVA").EnDouble());
  // The earlier value is put back at the end because this runs in two settings: during a load,
  // where the flag must stay raised for the next rows, and after a save, where it must drop again.
  const bool avant = FChargement;
  FChargement = true;
  const auto ecrire = [&](int C, Currency M) {
    Grille->item(Ligne, C)->setText(QString::fromStdString(MontantTEC(M)));
    Grille->item(Ligne, C)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  };
  // The positions match ColonnesSaisie: 5 to 8 are the computed columns of the detailed layout, 3
  // and 4 those of the simplified one. The global layout has none.
  if (FAffichage == tDetReelle) {
    ecrire(5, v.Total);
    ecrire(6, v.MontantTVA);
    ecrire(7, v.TotalHTAcompte);
    ecrire(8, v.Ecart);
  } else if (FAffichage == tDetSimpl) {
    ecrire(3, v.MontantTVA);
    ecrire(4, v.TotalHTAcompte);
  }
  FChargement = avant;
}

// Writes all stored columns of the line in one UPDATE. False means that nothing was written, and
// the itemChanged handler then reloads the grid; a row out of range counts as done.
bool TFormASSaisieTravauxEnCours::EnregistrerLigne(int Ligne) {
  if (Ligne < 0 || Ligne >= Grille->rowCount()) return true;
  const std::vector<TColonneTEC> colonnes = ColonnesSaisie(FAffichage);
  std::string intitule;
  bool vide = true;
  double taux = 0;
  std::string set;
  for (size_t c = 0; c < colonnes.size(); ++c) {
    const std::string champ = colonnes[c].Champ;
    // Computed columns have no field and are not stored.
    if (champ.empty()) continue;
    const QString texte = Grille->item(Ligne, static_cast<int>(c))->text();
    // Added from the second field on, so the clause reads like "TEC_INTITULE = ..., TEC_ACOMPTE =
    // ..., TEC_TX_TVA = ...".
    if (!set.empty()) set += ", ";
    if (champ == "TEC_INTITULE") {
      intitule = Trim(texte.toStdString());
      vide = vide && intitule.empty();
      set += "TEC_INTITULE = " + Jet().Texte(intitule);
      continue;
    }
    // A text that is no number changes nothing: the line stored is shown again.
    const std::optional<Currency> lu = LireMontantSaisi(texte);
    if (!lu) return false;
    const Currency m = *lu;
    // The line stays empty only while the label is blank and the amounts and rate are zero.
    vide = vide && m == Currency();
    if (champ == "TEC_TX_TVA") taux = m.EnDouble();
    set += champ + SuffixeAnnee + " = " + KELValSQL::Monnaie(m);
  }
  // A layout without a rate column is checked with the initial zero.
  if (const std::string refus = ControlerTauxTEC(taux); !refus.empty()) {
    KelMessageDlg::Afficher(refus, mtInformation, mbOKSeul);
    return false;
  }
  // A global amount may be brought to zero without a question. In the detailed layouts, answering
  // no brings the stored line back.
  if (vide && FAffichage != tGlobale &&
      KelMessageDlg::Afficher("Aucune information n'a été renseignée !\r\nVoulez-vous continuer ?", mtConfirmation, mbYesNo) != mrYes)
    return false;
  KELBdd::ExecuterSQL("DB_D_REVISION",
                      Format("UPDATE TEC_SAISIE SET %s WHERE TEC_NUM = %d", set.c_str(), Grille->item(Ligne, 0)->data(Qt::UserRole).toInt()));
  ModeModif = true;
  // The computed cells are refreshed only after the save, so a refused entry leaves them alone.
  Recalculer(Ligne);
  return true;
}

void TFormASSaisieTravauxEnCours::Ajouter() {
  // The line goes into the table first and shows up through the reload, so it has its TEC_NUM
  // before anything is typed.
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO TEC_SAISIE (TEC_CPT) VALUES (" + Jet().Texte(FCompte) + ")");
  ModeModif = true;
  Charger(static_cast<int>(FAffichage), FCompte);
}

void TFormASSaisieTravauxEnCours::Supprimer() {
  if (Grille->rowCount() == 0 || Grille->currentRow() < 0) {
    KelMessageDlg::Afficher("Aucune ligne à supprimer !", mtInformation, mbOKSeul);
    return;
  }
  if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir supprimer les informations saisies ?", mtConfirmation, mbYesNo) != mrYes) return;
  KELBdd::ExecuterSQL("DB_D_REVISION",
                      Format("DELETE FROM TEC_SAISIE WHERE TEC_NUM = %d", Grille->item(Grille->currentRow(), 0)->data(Qt::UserRole).toInt()));
  ModeModif = true;
  // Reloading comes before the count below, so the test sees what is left in the table.
  Charger(static_cast<int>(FAffichage), FCompte);
  // The last line gone, the window closes.
  if (Grille->rowCount() == 0) done(QDialog::Accepted);
}

// ModeModif restarts at each opening and is read by the main window after closing. Inserting a
// line just for the showing does not raise it, so opening and leaving without typing counts as no
// change.
void TFormASSaisieTravauxEnCours::AfficherFeuille(int Index, const std::string& Compte) {
  ModeModif = false;
  FLigneOuverture = 0;
  const std::string ligneDuCompte = "SELECT TEC_NUM FROM TEC_SAISIE WHERE (TEC_CPT = " + Jet().Texte(Compte) + ")";
  if (KELBdd::CompterNbEnregRequete("DB_D_REVISION", ligneDuCompte) == 0) {
    // The grid needs a line to type into.
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO TEC_SAISIE (TEC_CPT) VALUES (" + Jet().Texte(Compte) + ")");
    // The account had no line before the insert, so the same query now finds the new one. Its
    // number is kept for done, which removes the line if it is still blank.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", ligneDuCompte);
    if (!q->Eof()) FLigneOuverture = q->FieldByName("TEC_NUM").AsInteger();
  }
  Charger(Index, Compte);
  ExecuterModal(*this);
}

// The first line ready to type: the amount in the global layout (a key typed replaces it), the designation or the
// customer in the detailed ones. No editor is left open, so that Escape still closes the window.
void TFormASSaisieTravauxEnCours::showEvent(QShowEvent* Event) {
  TKELForm::showEvent(Event);
  if (Grille->rowCount() == 0) return;
  Grille->setCurrentCell(0, 0);
  Grille->setFocus();
}

void TFormASSaisieTravauxEnCours::done(int Resultat) {
  TKELForm::done(Resultat);
  // A line made for the showing and left without anything in it, for either exercise, is not kept.
  if (FLigneOuverture != 0) {
    // The null tests matter because the line was inserted with its account alone, and in SQL a
    // null column does not equal zero. Each field adds a condition, so a single amount or a label
    // is enough to keep the line. Both sets of year columns are listed, as the grid shows only one
    // of them.
    std::string vide = Format("TEC_NUM = %d AND (TEC_INTITULE IS NULL OR TEC_INTITULE = '')", FLigneOuverture);
    for (const char* c : {"TEC_MAT", "TEC_MO", "TEC_ACOMPTE", "TEC_TX_TVA", "TEC_MAT_NP1", "TEC_MO_NP1", "TEC_ACOMPTE_NP1", "TEC_TX_TVA_NP1"})
      vide += Format(" AND (%s IS NULL OR %s = 0)", c, c);
    KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM TEC_SAISIE WHERE " + vide);
    // Cleared so that a later call does not try the same deletion again.
    FLigneOuverture = 0;
  }
}

// ---- Main window -----------------------------------------------------------------------------------------------

TFormASTravauxEnCours::TFormASTravauxEnCours(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormASTravauxEnCours");
  auto* colonne = new QVBoxLayout(this);
  // Only a bar of tabs: a single grid serves the three, and Charger refills it when the tab
  // changes.
  Onglets = new QTabBar(this);
  Onglets->setObjectName("Onglets");
  for (const char* t : {"Modalité globale", "Modalité détaillée réelle", "Modalité détaillée simplifiée"}) Onglets->addTab(QString::fromUtf8(t));
  colonne->addWidget(Onglets);
  Grille = new QTableWidget(0, NbColonnes, this);
  Grille->setObjectName("GrilleComptes");
  Grille->setHorizontalHeaderLabels({"Travaux en cours", "", "Variation", "Montant"});
  Grille->horizontalHeader()->setSectionResizeMode(colLibelle, QHeaderView::Stretch);
  colonne->addWidget(Grille);
  auto* boutons = new QHBoxLayout();
  BtnAjout = AjouterBouton(this, boutons, "BtnAjout", "&Ajout compte");
  BtnModif = AjouterBouton(this, boutons, "BtnModif", "&Modif. compte");
  BtnSuppr = AjouterBouton(this, boutons, "BtnSuppr", "S&uppr. compte");
  BtnParametres = AjouterBouton(this, boutons, "BtnParametres", "&Paramètres");
  BtnEditions = AjouterBouton(this, boutons, "BtnEditions", "&Editions");
  auto* menuEd = new QMenu(BtnEditions);
  const char* editions[] = {"Méthode globale", "Méthode détaillée réelle", "Méthode détaillée simplifiée"};
  // The number of the entry is captured by value and becomes the index into Modalites.
  for (int i = 0; i < 3; ++i) menuEd->addAction(QString::fromUtf8(editions[i]), this, [this, i] { Editer(i); });
  BtnEditions->setMenu(menuEd);
  BtnEcriture = AjouterBouton(this, boutons, "BtnEcriture", "E&criture");
  MenuEcritures(BtnEcriture, this, [this](bool Creer) { GenererEcritures(Creer); });
  BtnVisuEcr = AjouterBouton(this, boutons, "BtnVisuEcr", "&Visu. écr.");
  BtnSupprEcr = AjouterBouton(this, boutons, "BtnSupprEcr", "&Suppr.écr.");
  boutons->addStretch();
  BtnFermer = AjouterBouton(this, boutons, "BtnFermer", "&Fermer");
  colonne->addLayout(boutons);
  // Built once and reused for each account; AfficherFeuille resets its state at each opening.
  Saisie = new TFormASSaisieTravauxEnCours(this);
  // Connected after the tabs are added, because adding the first one already changes the current
  // tab, at a point where the grid does not exist yet.
  connect(Onglets, &QTabBar::currentChanged, this, [this] { Charger(); });
  connect(BtnAjout, &QPushButton::clicked, this, &TFormASTravauxEnCours::AjouterCompte);
  connect(BtnModif, &QPushButton::clicked, this, &TFormASTravauxEnCours::ModifierCompte);
  connect(BtnSuppr, &QPushButton::clicked, this, &TFormASTravauxEnCours::SupprimerCompte);
  connect(BtnSupprEcr, &QPushButton::clicked, this, &TFormASTravauxEnCours::SupprimerEcriture);
  connect(BtnVisuEcr, &QPushButton::clicked, this, [] {
    // Searched at the click, so an entry that has gone since the buttons were last refreshed opens
    // nothing.
    const int32_t ecr = ChercherEcritureParReference(ReferenceEcrTEC, true);
    if (ecr > 0) VisualiserEcritureORI(ecr);
  });
  // The grid's menu, its keys and the "..." of its two account columns.
  PopupMenuGrille = new QMenu(Grille);
  MenuItemAjouter = PopupMenuGrille->addAction("&Ajouter", this, &TFormASTravauxEnCours::AjouterCompte);
  MenuItemModifier = PopupMenuGrille->addAction("Modifier", this, &TFormASTravauxEnCours::ModifierCompte);
  MenuItemSupprimer = PopupMenuGrille->addAction("&Supprimer", this, &TFormASTravauxEnCours::SupprimerCompte);
  Grille->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Grille, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& P) { PopupMenuGrille->popup(Grille->viewport()->mapToGlobal(P)); });
  Grille->installEventFilter(this);
  for (int c : {colCompte, colVariation})
    Grille->setItemDelegateForColumn(
        c, new TDelegueCompteTEC(Grille, colCompte, [this](int Ligne, int Colonne) { ChoisirCompte(Ligne, Colonne); }));
  connect(BtnParametres, &QPushButton::clicked, this, &TFormASTravauxEnCours::Parametrer);
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(Grille, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* Item) {
    // Only the two account columns are saved from here. Label and amount are derived, and cells
    // written under FChargement are not typing.
    if (FChargement || (Item->column() != colCompte && Item->column() != colVariation)) return;
    if (!EnregistrerCompte(Item->row())) Charger();
  });
  connect(Grille, &QTableWidget::cellDoubleClicked, this, [this] { ModifierCompte(); });
  resize(720, 380);
}

// Returns false before touching the window when the settings check fails, and AfficherFeuille then
// shows nothing.
bool TFormASTravauxEnCours::Preparer() {
  if (!VerifierParametresRevision()) return false;
  setWindowTitle(QString::fromStdString("Saisie travaux en cours au " + KELFormater::Date(DateRevision())));
  ModeModif = false;
  Onglets->setCurrentIndex(0);
  // Called explicitly, because selecting tab 0 sends no signal when it is already the current one.
  Charger();
  return true;
}

bool TFormASTravauxEnCours::AfficherFeuille() {
  if (!Preparer()) return false;
  ExecuterModal(*this);
  return true;
}

// Lists the accounts of the current tab only. The second tab filters on "(TEC_MODALITE = 'D') AND
// (TEC_METHODE = 'R')", so a detailed account with no method yet appears under none of the three.
void TFormASTravauxEnCours::Charger() {
  // The bar gives -1 when no tab is current; the first tab is then used.
  const TModaliteTEC& m = Modalites[Onglets->currentIndex() < 0 ? 0 : Onglets->currentIndex()];
  std::string filtre = std::string("(TEC_MODALITE = '") + m.Modalite + "') ";
  if (*m.Methode != 0) filtre += std::string("AND (TEC_METHODE = '") + m.Methode + "')";
  FChargement = true;
  Grille->setRowCount(0);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM TEC_PARAM WHERE " + filtre + " ORDER BY TEC_CPT");
  for (q->First(); !q->Eof(); q->Next()) {
    const int l = Grille->rowCount();
    Grille->insertRow(l);
    const std::string compte = Trim(q->FieldByName("TEC_CPT").AsString());
    const std::string var = q->FieldByName("TEC_VAR").IsNull() ? std::string() : Trim(q->FieldByName("TEC_VAR").AsString());
    const std::string lib = Trim(KELBdd::RecupererValeurChampStr("DB_D_COMPTA", "COMPTE", "CPT_CODE", compte, "CPT_LIB"));
    auto* c = new QTableWidgetItem(QString::fromStdString(compte));
    // The code as stored, kept apart from the text so that EnregistrerCompte can still find the
    // row after the account is changed.
    c->setData(Qt::UserRole, QString::fromStdString(compte));
    Grille->setItem(l, colCompte, c);
    auto* li = new QTableWidgetItem(QString::fromStdString(lib.empty() ? "Compte n° " + compte : lib));
    li->setFlags(li->flags() & ~Qt::ItemIsEditable);
    Grille->setItem(l, colLibelle, li);
    Grille->setItem(l, colVariation, new QTableWidgetItem(QString::fromStdString(var)));
    // The amount is not read from TEC_PARAM but worked out for each account at each load, which is
    // why the grid is reloaded after an entry.
    auto* mt = new QTableWidgetItem(QString::fromStdString(MontantTEC(CalculerMontantCompte(compte, m.Modalite, m.Methode))));
    mt->setFlags(mt->flags() & ~Qt::ItemIsEditable);
    mt->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Grille->setItem(l, colMontant, mt);
  }
  FChargement = false;
  ActualiserBoutons();
}

// Two separate conditions: the account commands follow the rows of the grid, the entry commands
// follow the presence of a generated entry. Both menu items are used here, so they must exist
// before the first load.
void TFormASTravauxEnCours::ActualiserBoutons() {
  const bool lignes = Grille->rowCount() > 0;
  for (QPushButton* b : {BtnModif, BtnSuppr, BtnEditions}) b->setEnabled(lignes);
  MenuItemModifier->setEnabled(lignes);
  MenuItemSupprimer->setEnabled(lignes);
  const bool ecriture = ChercherEcritureParReference(ReferenceEcrTEC, true) > 0;
  BtnVisuEcr->setEnabled(ecriture);
  BtnSupprEcr->setEnabled(ecriture);
}

void TFormASTravauxEnCours::ChoisirCompte(int Ligne, int Colonne) {
  // On an empty tab the "..." starts the first row, as "&Ajout compte" does.
  if (Grille->rowCount() == 0) {
    AjouterCompte();
    // The row just added to the empty grid is the first one, whatever row the caller passed.
    Ligne = 0;
  }
  // Committing the editor before this call can save the row and reload the grid, so the row number
  // is checked again before its cell is read.
  if (Ligne < 0 || Ligne >= Grille->rowCount()) return;
  QTableWidgetItem* cellule = Grille->item(Ligne, Colonne);
  std::string code = Trim(cellule->text().toStdString());
  if (!ChoisirCompteTEC(Colonne == colCompte, code)) return;
  // The code written is stored as a typed one (the row's checks run).
  cellule->setText(QString::fromStdString(code));
}

bool TFormASTravauxEnCours::eventFilter(QObject* Objet, QEvent* Event) {
  // An open cell editor takes its own keys: those reaching the grid are the grid's.
  if (Objet == Grille && Event->type() == QEvent::KeyPress) {
    const int touche = static_cast<QKeyEvent*>(Event)->key();
    // Return and the keypad's Enter are distinct keys in Qt, hence both tests. Answering true
    // keeps the grid from handling the key as well.
    if (touche == Qt::Key_Return || touche == Qt::Key_Enter || touche == Qt::Key_Space) {
      ModifierCompte();
      return true;
    }
  }
  return TKELForm::eventFilter(Objet, Event);
}

// The new row exists only in the grid. Its empty stored code marks it as such until
// EnregistrerCompte inserts it, and any reload before that drops it.
void TFormASTravauxEnCours::AjouterCompte() {
  FChargement = true;
  const int l = Grille->rowCount();
  Grille->insertRow(l);
  auto* c = new QTableWidgetItem();
  c->setData(Qt::UserRole, QString());
  Grille->setItem(l, colCompte, c);
  auto* li = new QTableWidgetItem();
  li->setFlags(li->flags() & ~Qt::ItemIsEditable);
  Grille->setItem(l, colLibelle, li);
  Grille->setItem(l, colVariation, new QTableWidgetItem());
  auto* mt = new QTableWidgetItem();
  mt->setFlags(mt->flags() & ~Qt::ItemIsEditable);
  Grille->setItem(l, colMontant, mt);
  Grille->setCurrentCell(l, colCompte);
  FChargement = false;
  ModeModif = true;
}

// False asks the caller to reload and so undo the typing. True covers a save, a row still waiting
// for its second account and a refusal already shown.
bool TFormASTravauxEnCours::EnregistrerCompte(int Ligne) {
  // An added account takes the modality and method of the tab it was typed in.
  const TModaliteTEC& m = Modalites[Onglets->currentIndex()];
  const std::string enCours = Grille->item(Ligne, colCompte)->data(Qt::UserRole).toString().toStdString();
  TParamTEC p{Trim(Grille->item(Ligne, colCompte)->text().toStdString()), Trim(Grille->item(Ligne, colVariation)->text().toStdString()), m.Modalite,
              m.Methode};
  // A new row waits for both accounts before its checks.
  if (enCours.empty() && !p.Compte.empty() && p.Variation.empty()) return true;
  const TRefusTEC r = ControlerCompteTEC(p, enCours);
  // Tested before the general refusal, so a cancelled change goes back to the stored values
  // without another message.
  if (r.Colonne == "annuler") return false;
  if (r) {
    // Refused: the row stays as typed, the cursor on the column at fault.
    KelMessageDlg::Afficher(r.Message, mtWarning, mbOKSeul);
    Grille->setFocus();
    Grille->setCurrentCell(Ligne, r.Colonne == "TEC_VAR" ? colVariation : colCompte);
    return true;
  }
  // The UPDATE leaves modality and method as they are and finds the row by its stored code, since
  // the account itself may have changed.
  if (enCours.empty())
    KELBdd::ExecuterSQL("DB_D_REVISION", Format("INSERT INTO TEC_PARAM (TEC_CPT, TEC_VAR, TEC_MODALITE, TEC_METHODE) VALUES (%s, %s, %s, %s)",
                                                Jet().Texte(p.Compte).c_str(), Jet().Texte(p.Variation).c_str(), Jet().Texte(p.Modalite).c_str(),
                                                Jet().Texte(p.Methode).c_str()));
  else
    KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE TEC_PARAM SET TEC_CPT = %s, TEC_VAR = %s WHERE TEC_CPT = %s", Jet().Texte(p.Compte).c_str(),
                                                Jet().Texte(p.Variation).c_str(), Jet().Texte(enCours).c_str()));
  // The label, the amount and the place in the list all depend on the account code, so the grid is
  // read again.
  Charger();
  return true;
}

void TFormASTravauxEnCours::ModifierCompte() {
  const int l = Grille->currentRow();
  if (Grille->rowCount() == 0 || l < 0) {
    KelMessageDlg::Afficher("Aucun compte à modifier !", mtInformation, mbOKSeul);
    return;
  }
  const std::string compte = Grille->item(l, colCompte)->data(Qt::UserRole).toString().toStdString();
  // A row never stored has no code to attach lines to, even if an account has been typed in it.
  if (compte.empty()) {
    KelMessageDlg::Afficher("La saisie d'un numéro de compte est obligatoire !", mtInformation, mbOKSeul);
    Grille->setCurrentCell(l, colCompte);
    return;
  }
  Saisie->AfficherFeuille(Onglets->currentIndex(), compte);
  // Accumulated rather than assigned: the entry window starts from false at each opening, and a
  // visit without changes must not erase an earlier one.
  ModeModif = ModeModif || Saisie->ModeModif;
  Charger();
}

void TFormASTravauxEnCours::SupprimerCompte() {
  const int l = Grille->currentRow();
  if (l < 0) return;
  const std::string compte = Grille->item(l, colCompte)->data(Qt::UserRole).toString().toStdString();
  // A row never stored needs no question and no deletion; the reload removes it.
  if (!compte.empty()) {
    if (KelMessageDlg::Afficher(Format("Cette opération entraîne la suppression des saisies pour ce compte dans l'outil de révision. %s\rEtes-vous sûr?",
                                       SuffixeAnneeTEC().empty() ? "" : "\r\nCette ligne sera également supprimer de votre révision sur N."),
                                mtConfirmation, mbYesNo) != mrYes)
      return;
    SupprimerCompteTEC(compte);
    ModeModif = true;
  }
  Charger();
}

// Creer chooses between previewing new entries and reconciling with an existing one. When there is
// nothing to prepare, ModeModif keeps its value.
void TFormASTravauxEnCours::GenererEcritures(bool Creer) {
  TGenererEcritureAssistant gen;
  if (!PreparerEcritureTEC(gen)) {
    KelMessageDlg::Afficher("Il n'existe aucune écriture de travaux en cours à générer.", mtInformation, mbOKSeul);
  } else {
    if (Creer) gen.Previsualiser();
    else gen.Rapprocher(nroEcriture, coTravauxEnCours);
    ModeModif = false;
  }
  // The reload also refreshes the buttons that depend on the generated entry.
  Charger();
}

void TFormASTravauxEnCours::SupprimerEcriture() {
  // Searched again here rather than relying on the button's state; zero or less means there is
  // none.
  const int32_t ecr = ChercherEcritureParReference(ReferenceEcrTEC, true);
  if (ecr <= 0) {
    KelMessageDlg::Afficher("Aucune écriture à supprimer !", mtInformation, mbOKSeul);
    return;
  }
  if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir supprimer les écritures de travaux en cours ?", mtConfirmation, mbYesNo) != mrYes) return;
  // The qualified name is needed because the method of the same name hides the free function
  // inside the class.
  const bool supprimee = ::kel::SupprimerEcriture(ecr, false, true, nullptr, true, true, true, false) == eeOk;
  ActualiserBoutons();
  // Closing the window will then offer to create the entries again.
  ModeModif = true;
  // A deletion the engine refused has said why.
  if (supprimee) KelMessageDlg::Afficher("Ecriture supprimée !", mtInformation, mbOKSeul);
}

void TFormASTravauxEnCours::Editer(int Index) {
  if (Grille->rowCount() == 0) {
    KelMessageDlg::Afficher("Aucun compte à éditer !", mtInformation, mbOKSeul);
    return;
  }
  // Taken from the menu entry, which may differ from the tab on show.
  const TModaliteTEC& m = Modalites[Index];
  TEditionTableau e;
  // A false answer means that the method has nothing to print, so no preview opens.
  if (!EditionMethodeTEC(m.Modalite, m.Methode, m.Titre, static_cast<TAffichageTEC>(Index), e)) {
    KelMessageDlg::Afficher(std::string(m.Titre) + ": Aucun montant à éditer !", mtInformation, mbOKSeul);
    return;
  }
  ApercuEditionTableau(this, "RTEC", e);
}

void TFormASTravauxEnCours::Parametrer() {
  TFormASParamTravauxEnCours f(this);
  f.AfficherFeuille();
  // Settings may have moved accounts between tabs or removed some. The explicit load is needed
  // when the first tab was already current.
  Onglets->setCurrentIndex(0);
  Charger();
}

// With changes pending, Cancel keeps the window open, Yes generates the entries and then closes,
// and No closes directly.
void TFormASTravauxEnCours::done(int Resultat) {
  if (ModeModif) {
    const int r = KelMessageDlg::Afficher("Des modifications ont été apportées.\r\nVoulez-vous créer les écritures ?", mtConfirmation, mbYesNoCancel);
    if (r == mrCancel) return;
    if (r == mrYes) GenererEcritures(true);
    // GenererEcritures leaves the flag raised when it finds nothing to generate, so it is cleared
    // here whichever answer was given.
    ModeModif = false;
  }
  TKELForm::done(Resultat);
}

}  // namespace kel
