// The stock detail window (see F_ASDetailStocks.h).
#include "yearend/stocks/qt/F_ASDetailStocks.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <variant>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "platformlink/U_AjoutDocumentGED.h"
#include "platformlink/U_PlanClassement.h"
#include "platformlink/U_ServicesGED.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "reports/ui/U_EditionTableau.h"
#include "accounting/qt/F_Compte.h"
#include "entries/assistants/RapprochementAssistant.h"
#include "ui/qt/ChoixDansLignes.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/framework/qt/ApercuEdition.h"
#include "yearend/framework/qt/BoutonsAssistant.h"
#include "yearend/framework/qt/MontantTexte.h"
#include "yearend/stocks/EditionsStocks.h"
#include "yearend/stocks/OutilsStocks.h"
#include "yearend/stocks/qt/F_CRCommentaire.h"

namespace kel {

using outils_stocks::Jet;

namespace {

// A quantity, price or amount of the grid: empty is 0; a text that is no number keeps Avant, the value held.
double LireNombre(const QString& Texte, double Avant) {
  QString t = Texte;
  t.remove(' ').remove(QChar(0x202F)).remove(QChar(0xA0)).replace(',', '.');
  if (t.isEmpty()) return 0;
  bool ok = false;
  const double v = t.toDouble(&ok);
  return ok ? v : Avant;
}

// The editor of the remaining quantities, stock prices and stock value: figures, blanks and one decimal separator
// ("," or "."); a letter is not taken.
class TDelegueNombreStock : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The grid's cells hold text, for which Qt's default editor is a line edit. Any other kind of
  // editor fails the cast and is returned without a validator.
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    QWidget* w = QStyledItemDelegate::createEditor(Parent, Option, Index);
    // The validator is a child of the editor and goes with it. Blanks are taken only before the
    // decimal separator: "1 234,5" can be typed, "1,2,3" cannot.
    if (auto* e = qobject_cast<QLineEdit*>(w))
      e->setValidator(new QRegularExpressionValidator(QRegularExpression("^-?[0-9 \\x{00A0}\\x{202F}]*([.,][0-9]*)?$"), e));
    return w;
  }
};
// LireLigne reads these texts back through LireNombre, so a change of format here or in Montant
// must stay readable there. Quantities go through with four decimals.
std::string Quantite(double V) { return FloatToStrFixe(V, 4); }
std::string Montant(double V) { return KELFormater::Nombre(Currency::DepuisDouble(V), ktcMonnetaire); }
// The widths of the fourteen data columns, per user, in the grid's order, with their defaults.
const char* const CleLargeursDetail = "Software\\VELTA-ROMIS\\DAZ Détail des stocks";
// The entries are matched to grid columns by position alone, from colCompte to colMtStock: a
// column added to TColonne before colSelection needs its entry at the same rank. The selection
// column has none, so its width is not kept.
const std::pair<const char*, int> LargeursDetail[] = {
    {"COL_CPT_CODE", 82}, {"COL_DATE", 64},      {"COL_PIECE", 100},         {"COL_LIB", 120},       {"COL_MT", 78},
    {"COL_QTE1", 75},     {"COL_QTE1_PU", 75},   {"COL_QTE2", 75},           {"COL_QTE2_PU", 75},    {"COL_QTE1_REST", 80},
    {"COL_QTE1_PU_STOCK", 50}, {"COL_QTE2_REST", 80}, {"COL_QTE2_PU_STOCK", 50}, {"COL_MT_STOCK", 78}};
// The result 0 stands for "no date" throughout the window. "31/12/2023" gives the three numbers
// and is encoded, while a text with fewer than three numbers gives 0.
TDateTime LireDate(const std::string& Texte) {
  int j = 0, m = 0, a = 0;
  TDateTime d = 0;
  if (std::sscanf(Texte.c_str(), "%d/%d/%d", &j, &m, &a) == 3 && TryEncodeDate(a, m, j, d)) return d;
  return 0;
}

}  // namespace

// The window is built without an account: FCompte and FLignes are filled by ChargerCompte, which
// has to run before the window is of use.
TFormASDetailStocks::TFormASDetailStocks(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormASDetailStocks");
  auto* colonne = new QVBoxLayout(this);
  auto* haut = new QGridLayout();
  LabelCompte = new QLabel(this);
  LabelComptesAchat = new QLabel(this);
  LabelStockInitial = new QLabel(this);
  LabelStockFinal = new QLabel(this);
  haut->addWidget(LabelCompte, 0, 0);
  haut->addWidget(new QLabel(QStringLiteral("Compte(s) comptable(s)"), this), 1, 0);
  haut->addWidget(LabelComptesAchat, 1, 1);
  haut->addWidget(new QLabel(QStringLiteral("Stock initial"), this), 0, 2);
  haut->addWidget(LabelStockInitial, 0, 3);
  haut->addWidget(new QLabel(QStringLiteral("Stock final"), this), 1, 2);
  haut->addWidget(LabelStockFinal, 1, 3);
  LabelTitreUnite1 = new QLabel(QStringLiteral("Unité 1"), this);
  LabelUnite1 = new QLabel(this);
  LabelUnite1->setObjectName("LabelUnite1");
  LabelTitreUnite2 = new QLabel(QStringLiteral("Unité 2"), this);
  LabelUnite2 = new QLabel(this);
  LabelUnite2->setObjectName("LabelUnite2");
  haut->addWidget(LabelTitreUnite1, 2, 0);
  haut->addWidget(LabelUnite1, 2, 1);
  haut->addWidget(LabelTitreUnite2, 2, 2);
  haut->addWidget(LabelUnite2, 2, 3);
  // The legend of the lines' backgrounds: from the accounting, typed by hand.
  LegendeEcritures = new QLabel(QStringLiteral("Ecritures"), this);
  LegendeEcritures->setObjectName("LegendeEcritures");
  LegendeEcritures->setStyleSheet("QLabel { background-color: white; border: 1px solid gray; padding: 1px 4px; }");
  LegendeManuelles = new QLabel(QStringLiteral("Manu."), this);
  LegendeManuelles->setObjectName("LegendeManuelles");
  LegendeManuelles->setStyleSheet("QLabel { background-color: rgb(204, 255, 204); border: 1px solid gray; padding: 1px 4px; }");
  haut->addWidget(LegendeEcritures, 1, 4);
  haut->addWidget(LegendeManuelles, 1, 5);
  haut->addWidget(new QLabel(QStringLiteral("Date de début de récupération"), this), 0, 4);
  EditDateRecup = new QLineEdit(this);
  EditDateRecup->setObjectName("EditDateRecup");
  // The mask leaves its separators in the text, so an emptied field reads "//" and not "".
  // LireDate turns that into 0 like any other incomplete date.
  EditDateRecup->setInputMask("99/99/0000");
  haut->addWidget(EditDateRecup, 0, 5);
  colonne->addLayout(haut);
  Grille = new QTableWidget(0, NbColonnes, this);
  Grille->setObjectName("GrilleDetail");
  // These are the five columns editable on every line. setItemDelegateForColumn takes no
  // ownership, so the grid is made the delegates' parent. Date, piece and label, editable on hand
  // lines, keep the default editor.
  for (int c : {colQte1Rest, colPu1Stock, colQte2Rest, colPu2Stock, colMtStock})
    Grille->setItemDelegateForColumn(c, new TDelegueNombreStock(Grille));
  Grille->setHorizontalHeaderLabels({"Compte", "Date", "Pièce", "Libellé", "Montant", "Quantité", "Prix unitaire", "Quantité", "Prix unitaire",
                                     "Qté restante", "PU stock", "Qté restante", "PU stock", "Montant stock", ""});
  colonne->addWidget(Grille);
  auto* cases = new QHBoxLayout();
  CheckSelectionnees = new QCheckBox(QStringLiteral("Afficher uniquement les lignes sélectionnées"), this);
  CheckNonDetaille = new QCheckBox(QStringLiteral("Ecriture non détaillée par ligne"), this);
  cases->addWidget(CheckSelectionnees);
  cases->addWidget(CheckNonDetaille);
  colonne->addLayout(cases);
  auto* boutons = new QHBoxLayout();
  BtnAjout = AjouterBouton(this, boutons, "BtnAjout", "&Ajout ligne");
  BtnSupp = AjouterBouton(this, boutons, "BtnSupp", "&Supp. ligne");
  BtnSelection = AjouterBouton(this, boutons, "BtnSelection", "Sé&lection");
  BtnCommentaire = AjouterBouton(this, boutons, "BtnCommentaire", "&Commentaire...");
  BtnRecup = AjouterBouton(this, boutons, "BtnRecup", "&Récup Compta");
  BtnEdition = AjouterBouton(this, boutons, "BtnEdition", "&Edition");
  BtnPremier = AjouterBouton(this, boutons, "BtnPremier", "|<");
  BtnPrecedent = AjouterBouton(this, boutons, "BtnPrecedent", "<");
  BtnSuivant = AjouterBouton(this, boutons, "BtnSuivant", ">");
  BtnDernier = AjouterBouton(this, boutons, "BtnDernier", ">|");
  BtnChercher = AjouterBouton(this, boutons, "BtnChercher", "&Chercher...");
  BtnPlanCompt = AjouterBouton(this, boutons, "BtnPlanCompt", "&Plan compt.");
  BtnNotes = AjouterBouton(this, boutons, "BtnNotes", "&Notes...");
  BtnNotes->setToolTip(QString::fromUtf8("Notes sur le compte sélectionné"));
  // This has to come before the next line, because it creates the BoutonGED that is put in the
  // button row.
  CreerDocument();
  boutons->addWidget(BoutonGED);
  boutons->addStretch();
  BtnFermer = AjouterBouton(this, boutons, "BtnFermer", "&Fermer");
  colonne->addLayout(boutons);
  connect(BtnAjout, &QPushButton::clicked, this, &TFormASDetailStocks::AjouterLigne);
  connect(BtnSupp, &QPushButton::clicked, this, &TFormASDetailStocks::SupprimerLigne);
  connect(BtnSelection, &QPushButton::clicked, this, &TFormASDetailStocks::BasculerSelection);
  connect(BtnCommentaire, &QPushButton::clicked, this, &TFormASDetailStocks::Commentaire);
  connect(BtnRecup, &QPushButton::clicked, this, &TFormASDetailStocks::RecupererCompta);
  connect(BtnEdition, &QPushButton::clicked, this, &TFormASDetailStocks::Editer);
  connect(BtnPrecedent, &QPushButton::clicked, this, [this] { Naviguer(-1); });
  connect(BtnSuivant, &QPushButton::clicked, this, [this] { Naviguer(1); });
  connect(BtnPremier, &QPushButton::clicked, this, [this] { Naviguer(INT32_MIN); });
  connect(BtnDernier, &QPushButton::clicked, this, [this] { Naviguer(INT32_MAX); });
  connect(BtnChercher, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Chercher(); }); });
  connect(BtnPlanCompt, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { PlanComptable(); }); });
  connect(BtnNotes, &QPushButton::clicked, this, [this] {
    ExecuterActionFenetre([this] {
      if (std::shared_ptr<IOuvrirNoteCompte> notes = OuvrirNoteCompteInstalle())
        notes->OuvrirNoteCompteExercice(FCompte.Compte, PeriodeStocks().NP1 ? 10 : 0);
    });
  });
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(CheckSelectionnees, &QCheckBox::toggled, this, [this] { Afficher(); });
  // itemChanged fires for changes made by code as well as by the user. FChargement tells them
  // apart: it is set while Afficher fills the grid and while LireLigne writes an amount back.
  connect(Grille, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* Item) {
    if (!FChargement) LireLigne(Item->row());
  });
  Grille->installEventFilter(this);
  Grille->horizontalHeader()->setSectionsClickable(true);
  connect(Grille->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int Colonne) {
    if (Colonne >= 0 && Colonne < colSelection) Trier(Colonne);
  });
  // A hand line is one whose LeCode is 0. On such a line only deletion is enabled, on a recovered
  // line only selection. When the grid has no current cell, Ligne is -1 and both buttons are off.
  connect(Grille, &QTableWidget::currentCellChanged, this, [this](int Ligne) {
    const bool main = Ligne >= 0 && Ligne < Grille->rowCount() &&
                      FLignes[static_cast<size_t>(Grille->item(Ligne, colCompte)->data(Qt::UserRole).toInt())].LeCode == 0;
    BtnSupp->setEnabled(main);
    BtnSelection->setEnabled(Ligne >= 0 && !main);
  });
  resize(1000, 480);
}

void TFormASDetailStocks::CreerDocument() {
  BoutonGED = new TBoutonGED(this);
  BoutonGED->FctCode = "RSTK";
  BoutonGED->Menus = {lmOuvrirDoc, lmLierDoc, lmSupprimerLien, lmOuvrirGED};
  MenuGED = new QMenu(this);
  MenuGED->setObjectName("PopupMenuGED");
  MenuItemOuvrirDoc = MenuGED->addAction(QStringLiteral("Ouvrir le document"));
  MenuItemLierDoc = MenuGED->addAction(QStringLiteral("Lier un document..."));
  MenuItemSupprimerLien = MenuGED->addAction(QStringLiteral("Supprimer le lien avec le document"));
  MenuItemOuvrirGED = MenuGED->addAction(QStringLiteral("Ouvrir KEL GED"));
  BoutonGED->PopupMenu = MenuGED;
  // The document and criteria are looked up each time because FCompte changes with the navigation
  // while the button stays the same. DaaId is a reference, through which the button receives the
  // account's document.
  BoutonGED->SurAvantPopup = [this](int32_t& DaaId, int32_t&, std::string&) {
    DaaId = DocumentCompteStock(FCompte.Compte);
    BoutonGED->Criteres = FormaterCriteresGED("DAZ-STOCKS", FCompte.Compte);
  };
  // The link is stored with the account at once.
  BoutonGED->SurApresLierDoc = [this](int32_t DaaId) {
    // A negative number is no document and an empty code means that no account is loaded. In both
    // cases nothing is stored.
    if (DaaId < 0 || FCompte.Compte.empty()) return;
    ExecuterActionFenetre([this, DaaId] { LierDocumentCompteStock(FCompte.Compte, DaaId); });
  };
  // A refusal returns before DaaId is touched. After a yes, -1 goes both to the button, through
  // the reference, and to the account's stored link, where it stands for "no document".
  BoutonGED->SurSupprimerLien = [this](QObject*, int32_t& DaaId) {
    if (FCompte.Compte.empty() || KelMessageDlg::Afficher("Etes-vous sûr ?", mtConfirmation, mbYesNo) != mrYes) return;
    DaaId = -1;
    ExecuterActionFenetre([this] { LierDocumentCompteStock(FCompte.Compte, -1); });
  };
  connect(MenuGED, &QMenu::aboutToShow, this, [this] { ExecuterActionFenetre([this] { PreparerMenuGED(); }); });
  // The window's own menu entries only relay to the button's actions, so opening, linking and
  // unlinking are handled in one place. The pointer is copied into each lambda, since the loop's
  // variables are gone when the entry is clicked.
  for (auto [propre, bouton] : {std::pair{MenuItemOuvrirDoc, BoutonGED->MenuItemOuvrirDoc},
                                std::pair{MenuItemLierDoc, BoutonGED->MenuItemLierDoc},
                                std::pair{MenuItemSupprimerLien, BoutonGED->MenuItemSupprimerLien}})
    connect(propre, &QAction::triggered, this, [b = bouton] { ExecuterActionFenetre([b] { b->trigger(); }); });
  // The folder of the stocks' classification plan.
  connect(MenuItemOuvrirGED, &QAction::triggered, this, [] {
    ExecuterActionFenetre([] {
      std::string chemin;
      int32_t id = -1;
      bool automatique = false;
      LirePlanClassement("RSTK", chemin, id, automatique);
      ServicesDocumentsGED().OuvrirDossier(id);
    });
  });
}

void TFormASDetailStocks::PreparerMenuGED() {
  if (!BoutonGED->GedAutorisee()) return;
  BoutonGED->PopupMenuGEDPopup();
  BoutonGED->DefinirVisibiliteMenus(MenuGED, MenuItemOuvrirDoc, MenuItemLierDoc, MenuItemSupprimerLien, MenuItemOuvrirGED, nullptr);
}

// Each width starts from its default and is replaced by a stored value of the same name, whatever
// its case. Stored names that are not in the table are ignored.
void TFormASDetailStocks::LireLargeursColonnes() {
  std::vector<TValeurRegistre> valeurs;
  TStockRegistre::LireCle(HKEY_CURRENT_USER, CleLargeursDetail, valeurs);
  int c = 0;
  for (const auto& [nom, defaut] : LargeursDetail) {
    int largeur = defaut;
    for (const TValeurRegistre& v : valeurs)
      if (UpperCase(v.Nom) == UpperCase(nom)) {
        int32_t lue = 0;
        // A width may be stored as an integer or as text. For COL_LIB, the text "150" gives 150,
        // while "abc" or 0 ends as 0 and leaves the default of 120.
        if (v.Type == TValeurRegistre::Entier) lue = v.Valeur;
        else if (!TryStrToInt(Trim(v.Texte), lue)) lue = 0;
        if (lue > 0) largeur = lue;
      }
    Grille->setColumnWidth(c++, largeur);
  }
}

void TFormASDetailStocks::EcrireLargeursColonnes() {
  std::vector<TValeurRegistre> valeurs;
  int c = 0;
  for (const auto& [nom, defaut] : LargeursDetail) {
    TValeurRegistre v;
    v.Nom = nom;
    v.Type = TValeurRegistre::Entier;
    // c advances with the table, so each width is written under the name LireLargeursColonnes will
    // look for. Values are written as integers, whatever form they were read in.
    v.Valeur = Grille->columnWidth(c++);
    valeurs.push_back(v);
  }
  TStockRegistre::EcrireValeurs(HKEY_CURRENT_USER, CleLargeursDetail, valeurs);
}

void TFormASDetailStocks::showEvent(QShowEvent* Event) {
  LireLargeursColonnes();
  TKELForm::showEvent(Event);
}

// This replaces FCompte and FLignes without storing what was typed. Callers that leave an account
// already shown therefore run Enregistrer first.
void TFormASDetailStocks::ChargerCompte(const std::string& NumCompte) {
  setWindowTitle(QString::fromStdString("Saisie des stocks au " + KELFormater::Date(DateRevision())));
  DerNumCompte = NumCompte;
  FCompte = ChargerCompteDetail(NumCompte);
  FLignes = ChargerLignesDetail(FCompte);
  LabelCompte->setText(QString::fromStdString(NumCompte + " " + LibelleCompteStock(NumCompte)));
  std::string achats;
  // The codes are joined with ";" between them and none at the ends: 601 and 602 give "601;602".
  for (const std::string& a : FCompte.ComptesAchat) achats += (achats.empty() ? "" : ";") + a;
  LabelComptesAchat->setText(QString::fromStdString(achats));
  EditDateRecup->setText(FCompte.DateRecup == 0 ? QString() : QString::fromStdString(KELFormater::Date(FCompte.DateRecup)));
  // The units when the dossier manages quantities and the account carries them.
  const bool unites = GestionQuantitesActive() &&
                      Trim(KELBdd::RecupererValeurChampStr("DB_D_COMPTA", "COMPTE", "CPT_CODE", NumCompte, "CPT_QTE")) == "O";
  LabelUnite1->setText(QString::fromStdString(FCompte.LibUnite1));
  LabelUnite2->setText(QString::fromStdString(FCompte.LibUnite2));
  for (QLabel* l : {LabelTitreUnite1, LabelUnite1, LabelTitreUnite2, LabelUnite2}) l->setVisible(unites);
  // A new header item replaces the old one, along with any sort mark and bold type it carried, so
  // MarquerTri has to run after these titles are set. With the unit "KG" the remaining quantity is
  // headed "KG Restant"; without a unit the default title is used.
  const auto titre = [this](int Col, const std::string& Unite, const char* Defaut, const char* Suite) {
    Grille->setHorizontalHeaderItem(Col, new QTableWidgetItem(QString::fromUtf8(Unite.empty() ? Defaut : (Unite + Suite).c_str())));
  };
  titre(colQte1, FCompte.CodeUnite1, "Quantité", "");
  titre(colQte1Rest, FCompte.CodeUnite1, "Quantité restante", " Restant");
  titre(colQte2, FCompte.CodeUnite2, "Quantité", "");
  titre(colQte2Rest, FCompte.CodeUnite2, "Quantité restante", " Restant");
  // The lines come in date order.
  FColonneTri = colDate;
  MarquerTri();
  bool rangee = false;
  // rangee is filled by the call and not used here. done() asks for it again before deciding
  // whether the box is written back.
  CheckNonDetaille->setChecked(DetailStockNonDetaille(rangee));
  FChargement = true;
  CheckSelectionnees->setChecked(false);
  FChargement = false;
  Afficher();
}

namespace {

// The title without the mark of the sorted column.
QString TitreSansTri(QString Titre) {
  if (Titre.endsWith(" >")) Titre.chop(2);
  return Titre;
}

}  // namespace

void TFormASDetailStocks::MarquerTri() {
  for (int c = 0; c < colSelection; ++c) {
    QTableWidgetItem* t = Grille->horizontalHeaderItem(c);
    if (t == nullptr) continue;
    // The old mark is removed before a new one is added, so sorting repeatedly on a column leaves
    // "Date >" and not "Date > >". Only the column in FColonneTri keeps the mark and the bold
    // type.
    const QString titre = TitreSansTri(t->text());
    t->setText(c == FColonneTri ? titre + " >" : titre);
    QFont police = t->font();
    police.setBold(c == FColonneTri);
    t->setFont(police);
  }
}

void TFormASDetailStocks::Trier(int Colonne) {
  // The cell being typed is kept before the lines move.
  Grille->setCurrentIndex(QModelIndex());
  // Within one sort every key holds the same alternative of the variant, so the comparison is
  // between two numbers or two texts. Piece and label are upper-cased to make their order ignore
  // case; the account code is compared as it is.
  const auto cle = [Colonne](const TLigneDetailStock& L) -> std::variant<double, QString> {
    switch (Colonne) {
      case colCompte: return QString::fromStdString(L.CptCode);
      case colDate: return L.Date;
      case colPiece: return QString::fromStdString(L.Piece).toUpper();
      case colLib: return QString::fromStdString(L.Lib).toUpper();
      case colMt: return L.Mt;
      case colQte1: return L.Qte1;
      case colPu1: return L.Qte1Pu;
      case colQte2: return L.Qte2;
      case colPu2: return L.Qte2Pu;
      case colQte1Rest: return L.Qte1Restante;
      case colPu1Stock: return L.Qte1PuStock;
      case colQte2Rest: return L.Qte2Restante;
      case colPu2Stock: return L.Qte2PuStock;
      default: return L.MtStock;
    }
  };
  // Equal keys keep their order.
  std::vector<size_t> ordre(FLignes.size());
  for (size_t i = 0; i < ordre.size(); ++i) ordre[i] = i;
  // std::sort promises nothing for equal keys, so the original index decides. Sorts can therefore
  // be combined: by piece, then by date, leaves the lines of one day in piece order. The order is
  // ascending, and a second click on the same title does not reverse it.
  std::sort(ordre.begin(), ordre.end(), [&](size_t A, size_t B) {
    const auto a = cle(FLignes[A]), b = cle(FLignes[B]);
    return a < b || (a == b && A < B);
  });
  std::vector<TLigneDetailStock> triees;
  for (size_t i : ordre) triees.push_back(FLignes[i]);
  // From here the indices held by the grid's rows no longer match FLignes. Nothing may go through
  // them until Afficher has rebuilt the rows.
  FLignes = std::move(triees);
  FColonneTri = Colonne;
  MarquerTri();
  Afficher();
}

// On a hand line Enter goes from account to date, piece and label, then jumps over the read-only
// figures to the first remaining quantity. On a recovered line it goes there from any column
// further left. From there it moves one column at a time up to "Montant stock".
void TFormASDetailStocks::Entree() {
  const int r = Grille->currentRow(), c = Grille->currentColumn();
  if (r < 0 || c < 0) return;
  const bool main = FLignes[static_cast<size_t>(Grille->item(r, colCompte)->data(Qt::UserRole).toInt())].LeCode == 0;
  int suivante = c;
  if (c >= colQte1Rest && c < colMtStock) suivante = c + 1;
  else if (c < colQte1Rest) suivante = main && c < colLib ? c + 1 : colQte1Rest;
  // In "Montant stock" and the selection column the line is kept where it is: the cell typed is read, the
  // cursor stays.
  if (suivante != c) Grille->setCurrentCell(r, suivante);
  else {
    // Setting the cell that is already current would change nothing, so the current index is
    // cleared first and then put back.
    Grille->setCurrentIndex(QModelIndex());
    Grille->setCurrentCell(r, c);
  }
}

void TFormASDetailStocks::Afficher() {
  // Filling the rows changes items that are already in the table. Without this flag itemChanged
  // would start LireLigne on a row whose cells do not all exist yet.
  FChargement = true;
  Grille->setRowCount(0);
  for (size_t i = 0; i < FLignes.size(); ++i) {
    const TLigneDetailStock& l = FLignes[i];
    // The line is only left out of the display. It stays in FLignes and is still passed to the
    // totals, the printing and the storing.
    if (CheckSelectionnees->isChecked() && !l.Selection) continue;
    const int r = Grille->rowCount();
    Grille->insertRow(r);
    const bool main = l.LeCode == 0;
    const auto cellule = [&](int Col, const std::string& Texte, bool Modifiable) {
      auto* c = new QTableWidgetItem(QString::fromStdString(Texte));
      if (!Modifiable) c->setFlags(c->flags() & ~Qt::ItemIsEditable);
      if (main) c->setBackground(QColor(204, 255, 204));
      Grille->setItem(r, Col, c);
    };
    cellule(colCompte, l.CptCode, false);
    // The cells opened here for hand lines only, date, piece and label, are the ones LireLigne
    // reads back for hand lines only. The two places have to change together.
    cellule(colDate, l.Date == 0 ? "" : KELFormater::Date(l.Date), main);
    cellule(colPiece, l.Piece, main);
    cellule(colLib, l.Lib, main);
    cellule(colMt, Montant(l.Mt), false);
    cellule(colQte1, Quantite(l.Qte1), false);
    cellule(colPu1, Montant(l.Qte1Pu), false);
    cellule(colQte2, Quantite(l.Qte2), false);
    cellule(colPu2, Montant(l.Qte2Pu), false);
    cellule(colQte1Rest, Quantite(l.Qte1Restante), true);
    cellule(colPu1Stock, Montant(l.Qte1PuStock), true);
    cellule(colQte2Rest, Quantite(l.Qte2Restante), true);
    cellule(colPu2Stock, Montant(l.Qte2PuStock), true);
    cellule(colMtStock, Montant(l.MtStock), true);
    cellule(colSelection, l.Selection ? "X" : "", false);
    // This index is how the other methods get from a row to its line. It holds as long as FLignes
    // is neither reordered nor shortened, after which Afficher must run again.
    Grille->item(r, colCompte)->setData(Qt::UserRole, static_cast<int>(i));
  }
  FChargement = false;
  AfficherTotaux();
}

void TFormASDetailStocks::AfficherTotaux() {
  // The totals are worked out from all of FLignes and not from the visible rows, so the filter
  // does not change them. A zero initial stock is shown as an empty label, a zero final stock as a
  // figure.
  const TTotauxDetailStock t = CalculerTotauxDetail(FLignes);
  LabelStockInitial->setText(t.Initial == Currency() ? QString() : QString::fromStdString(KELFormater::Nombre(t.Initial, ktcMonnetaire)));
  LabelStockFinal->setText(QString::fromStdString(KELFormater::Nombre(t.Final, ktcMonnetaire)));
}

// The row is read as a whole, whichever cell changed. For the five figures, an unreadable text
// leaves the value the line already held.
void TFormASDetailStocks::LireLigne(int Ligne) {
  TLigneDetailStock& l = FLignes[static_cast<size_t>(Grille->item(Ligne, colCompte)->data(Qt::UserRole).toInt())];
  const auto texte = [this, Ligne](int C) { return Grille->item(Ligne, C)->text(); };
  if (l.LeCode == 0) {
    l.Date = LireDate(texte(colDate).toStdString());
    // The cut is made on the QString, before the conversion to UTF-8, so "é" counts as one
    // character although it takes two bytes.
    l.Piece = texte(colPiece).left(16).toStdString();
    l.Lib = texte(colLib).left(50).toStdString();
  }
  l.Qte1Restante = LireNombre(texte(colQte1Rest), l.Qte1Restante);
  l.Qte1PuStock = LireNombre(texte(colPu1Stock), l.Qte1PuStock);
  l.Qte2Restante = LireNombre(texte(colQte2Rest), l.Qte2Restante);
  l.Qte2PuStock = LireNombre(texte(colPu2Stock), l.Qte2PuStock);
  l.MtStock = LireNombre(texte(colMtStock), l.MtStock);
  // This comes after the amount's cell has been read because it may put a calculated value in its
  // place. That is why the cell is written again just below.
  CalculerMontantStock(l);
  // setText fires itemChanged again. Without the flag LireLigne would be called from within
  // itself.
  FChargement = true;
  Grille->item(Ligne, colMtStock)->setText(QString::fromStdString(Montant(l.MtStock)));
  FChargement = false;
  AfficherTotaux();
}

void TFormASDetailStocks::Enregistrer() {
  // A hand line left with no date and no stock value is dropped.
  std::vector<TLigneDetailStock> gardees;
  for (const TLigneDetailStock& l : FLignes)
    if (!(l.LeCode == 0 && l.Date == 0 && l.MtStock == 0)) gardees.push_back(l);
  FLignes = gardees;
  EnregistrerDetail(FCompte.Compte, FLignes);
  // The warning comes after the storing and does not undo it: a negative final stock is saved all
  // the same.
  if (CalculerTotauxDetail(FLignes).Final < Currency())
    KelMessageDlg::Afficher("Attention ! Le stock final est négatif, vérifiez les lignes de stock.", mtWarning, mbOKSeul);
}

namespace {

// The stock accounts of the window, depreciation accounts aside, in code order.
std::vector<std::string> ComptesDetail() {
  std::vector<std::string> comptes;
  // The list is read from the table at each call, so accounts added or removed meanwhile are taken
  // into account. The "*" is the Jet wildcard: every code beginning with 39 is left out.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", "SELECT CPT_CODE FROM STOCK_SAISIE WHERE (CPT_CODE NOT LIKE \"39*\") ORDER BY CPT_CODE");
  for (q->First(); !q->Eof(); q->Next()) comptes.push_back(Trim(q->FieldByName("CPT_CODE").AsString()));
  return comptes;
}

}  // namespace

void TFormASDetailStocks::AllerAuCompte(const std::string& Compte) {
  // The storing comes first because loading overwrites FLignes. If it throws, the load does not
  // take place and the current account's lines remain in memory.
  Enregistrer();
  ChargerCompte(Compte);
}

void TFormASDetailStocks::Chercher() {
  TMemTable t;
  t.FieldDefs().Add("CPT_CODE", ftString, 13);
  t.FieldDefs().Add("CPT_LIB", ftString, 64);
  t.Open();
  for (const std::string& c : ComptesDetail()) {
    t.Append();
    t.FieldByName("CPT_CODE").SetAsString(c);
    t.FieldByName("CPT_LIB").SetAsString(LibelleCompteStock(c));
    t.Post();
  }
  t.FieldByName("CPT_CODE").SetDisplayLabel("N° de compte");
  t.FieldByName("CPT_LIB").SetDisplayLabel("Intitulé");
  t.First();
  // The chooser is to open on the account being shown. Clearing PremierEnreg just below keeps it
  // from starting on the first record instead.
  t.Locate("CPT_CODE", {Variant(FCompte.Compte)}, {});
  const auto depuisLigneCourante = [](TChoixEnreg& c) { c.PremierEnreg = false; };
  if (!ChoisirDansLignes(t, "Sélection", "N° de compte", "CPT_CODE", "", depuisLigneCourante)) return;
  const std::string compte = Trim(t.FieldByName("CPT_CODE").AsString());
  const std::vector<std::string> comptes = ComptesDetail();
  if (std::find(comptes.begin(), comptes.end(), compte) == comptes.end()) {
    KelMessageDlg::Afficher("Compte non trouvé !", mtError, mbOKSeul);
    return;
  }
  // Choosing the account already shown neither stores nor reloads it, so what is being typed stays
  // as it is.
  if (compte != FCompte.Compte) AllerAuCompte(compte);
}

void TFormASDetailStocks::PlanComptable() {
  if (FormCompte().isVisible()) {
    KelMessageDlg::Afficher("Une fenêtre du plan comptable est déjà ouverte, impossible d'en ouvrir une autre !",
                            mtWarning, mbOKSeul);
    return;
  }
  std::string code, libelle;
  const bool choisi = AfficherPlanComptable(FCompte.Compte, code, libelle);
  code = Trim(code);
  // The target starts as the current account, so a cancelled choice, or a code such as 601 that
  // does not begin with 3, still stores and reloads that account. A code beginning with 3 but
  // absent from STOCK_SAISIE does the same after a message.
  std::string cible = FCompte.Compte;
  if (choisi && !code.empty() && code[0] == '3') {
    const std::vector<std::string> comptes = ComptesDetail();
    if (std::find(comptes.begin(), comptes.end(), code) != comptes.end())
      cible = code;
    else
      KelMessageDlg::Afficher("Les comptes de stocks à suivre doivent être récupérés dans les paramètres.", mtInformation,
                              mbOKSeul);
  }
  // The account's data again (the chart may have changed its label or units), its lines kept.
  AllerAuCompte(cible);
}

void TFormASDetailStocks::Naviguer(int Sens) {
  const std::vector<std::string> comptes = ComptesDetail();
  auto it = std::find(comptes.begin(), comptes.end(), FCompte.Compte);
  // An account that is not in the list, a depreciation account for instance, has no neighbours:
  // every direction then does nothing.
  if (it == comptes.end()) return;
  // INT32_MIN and INT32_MAX: the first and the last account.
  const ptrdiff_t i = Sens == INT32_MIN   ? 0
                      : Sens == INT32_MAX ? static_cast<ptrdiff_t>(comptes.size()) - 1
                                          : (it - comptes.begin()) + Sens;
  // With three accounts and the last one shown, a step of 1 gives index 3, which is out of range,
  // and INT32_MAX gives 2, the same account. Both return before anything is stored.
  if (i < 0 || i >= static_cast<ptrdiff_t>(comptes.size()) || comptes[static_cast<size_t>(i)] == FCompte.Compte) return;
  Enregistrer();
  ChargerCompte(comptes[static_cast<size_t>(i)]);
}

void TFormASDetailStocks::AjouterLigne() {
  TLigneDetailStock l;
  // The line has to be selected from the start. With the filter on, Afficher would otherwise leave
  // it out, and the cursor set below on the last row would land on another line.
  l.Selection = true;
  l.NP1 = PeriodeStocks().NP1;
  FLignes.push_back(l);
  Afficher();
  Grille->setCurrentCell(Grille->rowCount() - 1, colDate);
}

void TFormASDetailStocks::SupprimerLigne() {
  const int r = Grille->currentRow();
  if (r < 0) return;
  const size_t i = static_cast<size_t>(Grille->item(r, colCompte)->data(Qt::UserRole).toInt());
  // The button is already disabled on recovered lines; this check keeps the rule for any other
  // call. A recovered line is taken out of the stock with BasculerSelection instead.
  if (FLignes[i].LeCode != 0) return;
  if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir supprimer la ligne ?", mtWarning, mbYesNo) != mrYes) return;
  // Only the list in memory changes here. The stored lines are brought up to date by the next
  // Enregistrer.
  FLignes.erase(FLignes.begin() + static_cast<ptrdiff_t>(i));
  Afficher();
}

bool TFormASDetailStocks::eventFilter(QObject* Objet, QEvent* Event) {
  // An open cell editor takes its own keys: those reaching the grid are the grid's.
  if (Objet == Grille && Event->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(Event);
    if (k->key() == Qt::Key_Space && Grille->currentColumn() != colLib && Grille->currentRow() >= 0) {
      // The row is noted before the toggle, because Afficher rebuilds the grid and the current
      // cell goes with it. The label column is excluded above so that a space there remains a
      // typed character.
      const int r = Grille->currentRow();
      ExecuterActionFenetre([this] { BasculerSelection(); });
      if (r + 1 < Grille->rowCount()) Grille->setCurrentCell(r + 1, Grille->currentColumn());
      return true;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      Entree();
      return true;
    }
    if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) {
      // The shortcut follows the button's state and so the same rule on hand lines. The key is
      // consumed even when the button is disabled, so the grid does not act on it.
      if (BtnSupp->isEnabled()) ExecuterActionFenetre([this] { SupprimerLigne(); });
      return true;
    }
  }
  return TKELForm::eventFilter(Objet, Event);
}

void TFormASDetailStocks::BasculerSelection() {
  const int r = Grille->currentRow();
  if (r < 0) return;
  TLigneDetailStock& l = FLignes[static_cast<size_t>(Grille->item(r, colCompte)->data(Qt::UserRole).toInt())];
  // Hand lines are not toggled: they are created selected and leave the stock by being deleted.
  if (l.LeCode == 0) return;
  l.Selection = !l.Selection;
  Afficher();
  // With the filter on, a line just deselected disappears from the grid. If it was the last row, r
  // no longer exists and no cell is made current.
  if (r < Grille->rowCount()) Grille->setCurrentCell(r, colSelection);
}

void TFormASDetailStocks::RecupererCompta() {
  const std::string texte = EditDateRecup->text().toStdString();
  const TDateTime debut = texte == "00/00/0000" ? 0 : LireDate(texte);
  // The checks first, then the lines stored before they are read again.
  if (FCompte.ComptesAchat.empty() || debut == 0 || debut < DebutExercice()) {
    // The free function is called here for the text of its refusal, without storing the lines
    // first. The kel:: prefix is needed because the method of the same name would otherwise hide
    // it.
    KelMessageDlg::Afficher(kel::RecupererCompta(FCompte, debut), mtInformation, mbOKSeul);
    return;
  }
  Enregistrer();
  // An empty text means success. The account is then loaded again, since the recovered lines reach
  // FLignes only through ChargerCompte.
  const std::string refus = kel::RecupererCompta(FCompte, debut);
  if (!refus.empty()) {
    KelMessageDlg::Afficher(refus, mtInformation, mbOKSeul);
    return;
  }
  ChargerCompte(FCompte.Compte);
}

void TFormASDetailStocks::Commentaire() {
  // The comment's column depends on the period being worked on. Reading it under the alias C keeps
  // the code below free of its name.
  const std::string colonne = PeriodeStocks().ColonneCommentaire();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT " + colonne + " AS C FROM STOCK_SAISIE WHERE CPT_CODE = " +
                                                                           Jet().Texte(FCompte.Compte));
  const std::string avant = q->Eof() || q->FieldByName("C").IsNull() ? std::string() : q->FieldByName("C").AsString();
  // The query is released before the comment's window opens, so it is not held while the user
  // types.
  q.reset();
  TFormCRCommentaire f(this);
  const std::string apres = f.AfficherFeuille(avant, "Commentaire du compte " + FCompte.Compte);
  // An unchanged comment causes no write. A changed one is stored at once, independently of the
  // lines and of Enregistrer.
  if (apres != avant)
    KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE STOCK_SAISIE SET " + colonne + " = " + Jet().Texte(apres) + " WHERE CPT_CODE = " +
                                             Jet().Texte(FCompte.Compte));
}

void TFormASDetailStocks::Editer() {
  TEditionTableau e;
  // The lines are passed as they stand in memory, so changes not yet stored are printed too.
  if (!EditionInventaireDetaille(FCompte.Compte, FLignes, e)) {
    KelMessageDlg::Afficher("Aucune donnée à éditer !", mtInformation, mbOKSeul);
    return;
  }
  ApercuEditionTableau(this, "RSTK", e);
}

void TFormASDetailStocks::AfficherFeuille(const std::string& NumCompte) {
  ChargerCompte(NumCompte);
  ExecuterModal(*this);
}

// QDialog sends both acceptance and rejection through done(), so closing with Escape stores the
// lines just as the button does. Resultat is only passed on.
void TFormASDetailStocks::done(int Resultat) {
  try {
    Enregistrer();
  } catch (const std::exception& E) {
    // Nothing of the failed save is kept: the lines stored before are still there, the window stays open.
    KelMessageDlg::Afficher(E.what(), mtError, mbOKSeul);
    // Returning without calling the base class is what keeps the window open.
    return;
  }
  bool rangee = false;
  // Only rangee matters here, not the returned value. The state of the box is written solely when
  // rangee comes back true.
  DetailStockNonDetaille(rangee);
  if (rangee) EcrireDetailStockNonDetaille(CheckNonDetaille->isChecked());
  // The widths are the user's comfort: a settings file that cannot be written does not keep the window open.
  ExecuterActionFenetre([this] { EcrireLargeursColonnes(); });
  TKELForm::done(Resultat);
}

}  // namespace kel
