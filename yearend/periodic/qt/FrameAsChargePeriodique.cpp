// The working surface of one kind of periodic item (see FrameAsChargePeriodique.h).
#include "yearend/periodic/qt/FrameAsChargePeriodique.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

#include "accounting/ValeursRevision.h"
#include "accounting/qt/F_Compte.h"
#include "assets/yearend/OutilsCloture.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "platformlink/U_AjoutDocumentGED.h"
#include "platformlink/U_ServicesGED.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "ui/qt/KELFormes.h"
#include "yearend/framework/UtilsORI.h"
#include "yearend/periodic/ChargePeriodique.h"
#include "yearend/periodic/SaisieChargePeriodique.h"
#include "yearend/periodic/qt/F_AsChargePeriodiqueSaisie.h"

namespace kel {

namespace {

QString QCadre(const std::string& s) { return QString::fromStdString(s); }
// Column numbers are written as bare figures all through this file, and Afficher builds one text
// per column and indexes that list up to this count. Adding or moving a column means changing the
// cell list there, TitreColonne, ColonneDuTri and the hidden sets together.
constexpr int NbColonnes = 16;

// The plain title of a sortable column, and the words of the sorted ones; column 11 depends on the kind.
std::string TitreColonne(int Colonne, TTypeChargePeriodique Type) {
  // Columns 0, 1 and 13 hold internal codes and stay hidden, so they fall to the empty default. So
  // does 15, whose title carries a date and is made in Afficher.
  switch (Colonne) {
    case 2: return "Date";
    case 3: return "Pièce";
    case 4: return "Libellé";
    case 5: return "G.";
    case 6: return "G-1";
    case 7: return "Montant";
    case 8: return "Début";
    case 9: return "Fin";
    case 10: return "Prorata";
    // Every kind other than the two accrued ones gets the prepaid title, including tcpAucun, which
    // Afficher passes while no account is configured.
    case 11:
      return Type == tcpChargeAPayer ? "A payer" : Type == tcpProduitRecevoir ? "A Recevoir" : "Const. d'avance";
    case 12: return " ";
    case 14: return "Cpt. de régul.";
    default: return "";
  }
}

// The row that closes the rows dated on or before the revision date, in a date order: a green line under it
// (ascending) or above it (descending).
constexpr int RoleSeparateur = Qt::UserRole + 1;
// sepAucun has to stay the zero value: a cell that never received RoleSeparateur returns an
// invalid variant, which toInt turns into 0, and the delegate then draws no line.
enum TSeparateur { sepAucun, sepDessous, sepDessus };

// Draws each cell as usual, then adds the green line over it when the item carries a separator
// role. Afficher sets the role on every cell of the row, so the pieces join into one line across
// the grid.
class TDelegueSeparateur : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* Peintre, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    QStyledItemDelegate::paint(Peintre, Option, Index);
    const int sep = Index.data(RoleSeparateur).toInt();
    if (sep == sepAucun) return;
    // The view uses the same painter for the cells that follow, so the pen is put back after the
    // line.
    Peintre->save();
    Peintre->setPen(QPen(QColor(0, 128, 0), 2));
    const QRect r = Option.rect;
    // The pen is two pixels wide, so the upper line sits one pixel below the cell's top edge to
    // stay inside the cell.
    const int y = sep == sepDessous ? r.bottom() : r.top() + 1;
    Peintre->drawLine(r.left(), y, r.right(), y);
    Peintre->restore();
  }
};

// Turns the sort key of the frame's rows into the column whose title must show it. A key is a name
// plus one direction letter: "DateKeyC" has 8 characters, "DateKey" has 7, so it matches column 2.
// A bare name, an empty string or an unlisted key gives -1, which no column equals.
int ColonneDuTri(const std::string& Tri) {
  static const std::vector<std::pair<std::string, int>> cles{{"DateKey", 2},    {"PieceKey", 3},   {"LibKey", 4},
                                                             {"MtOrgKey", 7},   {"DateDebKey", 8}, {"DateFinKey", 9},
                                                             {"ProrataKey", 10}, {"MtCalcKey", 11}, {"CptRegulKey", 14}};
  for (const auto& [cle, col] : cles)
    if (Tri.size() == cle.size() + 1 && Tri.compare(0, cle.size(), cle) == 0) return col;
  return -1;
}

}  // namespace

// Builds the controls once and wires them to the commands. The widgets are raw pointers owned
// through their Qt parent, so nothing here deletes them. FCadre stays null until Configurer, which
// is why the slots and commands test it before use.
TFrameAsFrameChargePeriodique::TFrameAsFrameChargePeriodique(QWidget* Parent) : QWidget(Parent) {
  setObjectName("FrameAsFrameChargePeriodique");
  Grille = new QTableWidget(0, NbColonnes, this);
  Grille->setObjectName("Grille");
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grille->setSelectionMode(QAbstractItemView::ExtendedSelection);
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // These hold Tmp_Code, Cper_Code and Le_Code. No other method shows them again, unlike the
  // columns that Configurer and ChargerFiche switch by kind and layout.
  for (int c : {0, 1, 13}) Grille->setColumnHidden(c, true);
  // setItemDelegate does not take ownership, so the grid is passed as parent to have the delegate
  // destroyed with it.
  Grille->setItemDelegate(new TDelegueSeparateur(Grille));
  Grille->installEventFilter(this);
  // A title click only changes the order held by FCadre. Afficher then asks for the visible rows
  // again and redraws the titles, so the grid's own sorting is not used and FVisibles keeps
  // matching the rows.
  connect(Grille->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int Colonne) {
    if (!FCadre) return;
    FCadre->Trier(Colonne);
    Afficher();
  });
  connect(Grille, &QTableWidget::cellDoubleClicked, this,
          [this](int, int Colonne) { ExecuterActionFenetre([this, Colonne] { DoubleClicGrille(Colonne); }); });
  EditCompteRegul = new QLineEdit(this);
  EditCompteRegul->setObjectName("EditCompteRegul");
  BtnAjouter = new QPushButton("&Ajouter...", this);
  BtnModifier = new QPushButton("&Modifier...", this);
  BtnSupprimer = new QPushButton("&Supprimer", this);
  BtnSelection = new QPushButton(QString::fromUtf8("Sé&lection"), this);
  BtnAppliquerPeriode = new QPushButton(QString::fromUtf8("Appliquer la période"), this);
  CheckProratisees = new QCheckBox(QString::fromUtf8("Afficher uniquement les proratisées"), this);
  LabelTotal = new QLabel(this);
  LabelTotal->setObjectName("LabelTotal");
  LabelCompteRegul = new QLabel(QString::fromUtf8("Cpt. de régul. :"), this);
  BtnLibelleEcriture = new QPushButton(QString::fromUtf8("Libellé écr."), this);
  BtnChoixCompteRegul = new QPushButton("...", this);
  BtnChoixCompteRegul->setObjectName("BtnChoixCompteRegul");
  BtnRecupLibelles = new QPushButton(QString::fromUtf8("Récup. lib. écr."), this);
  BtnVisualiser = new QPushButton(QString::fromUtf8("Visualiser l'écriture comptable"), this);
  // Inside a dialog an auto-default button can be pressed by Enter from another field. Turning
  // this off keeps Enter in the account edit from starting one of the commands.
  for (QPushButton* b : {BtnAjouter, BtnModifier, BtnSupprimer, BtnSelection, BtnAppliquerPeriode, BtnLibelleEcriture, BtnRecupLibelles,
                         BtnVisualiser, BtnChoixCompteRegul})
    b->setAutoDefault(false);
  // Makes a slot out of a command method, run through ExecuterActionFenetre as the double click
  // and the grid's keys are. The method pointer is copied into the lambda, so the slot stays valid
  // after the constructor returns.
  const auto garde = [this](void (TFrameAsFrameChargePeriodique::*Commande)()) {
    return [this, Commande] { ExecuterActionFenetre([this, Commande] { (this->*Commande)(); }); };
  };
  connect(BtnLibelleEcriture, &QPushButton::clicked, this, garde(&TFrameAsFrameChargePeriodique::SaisirLibelleEcriture));
  connect(BtnRecupLibelles, &QPushButton::clicked, this, garde(&TFrameAsFrameChargePeriodique::RecupererLibelles));
  connect(BtnVisualiser, &QPushButton::clicked, this, garde(&TFrameAsFrameChargePeriodique::VisualiserEcriture));
  connect(BtnChoixCompteRegul, &QPushButton::clicked, this, garde(&TFrameAsFrameChargePeriodique::ChoisirCompteRegul));
  // Both depend on the current row. Afficher blocks this signal while it refills the grid and
  // therefore calls the same two methods itself.
  connect(Grille, &QTableWidget::currentCellChanged, this, [this] {
    ActiverVisualisation();
    PositionnerBoutonGED();
  });
  BoutonGED = new TBoutonGED(this);
  BoutonGED->FctCode = "RCHP";
  BoutonGED->Menus = {lmOuvrirDoc, lmOuvrirGED};
  BoutonGED->SetDaaId(-1);
  // Runs before the document menu opens: the button is set again on the current row's document,
  // and the search criteria are rebuilt from that row's Le_Code. Without a valid current row the
  // criteria are emptied, so those of an earlier row do not linger.
  BoutonGED->SurAvantPopup = [this](int32_t& DaaId, int32_t&, std::string&) {
    PositionnerBoutonGED();
    DaaId = BoutonGED->DaaId();
    const int r = Grille->currentRow();
    BoutonGED->Criteres =
        FCadre && r >= 0 && r < static_cast<int>(FVisibles.size())
            ? FormaterCriteresGED("DAZ-ChargePeriodique", std::to_string(FCadre->Lignes()[FVisibles[r]].Enreg.Le_Code))
            : std::string();
  };
  PopupMenuGrille = new QMenu(Grille);
  PopupMenuGrille->setObjectName("PopupMenuGrille");
  MenuItemAjouter = PopupMenuGrille->addAction("Ajouter");
  MenuItemModifier = PopupMenuGrille->addAction("Modifier");
  MenuItemSupprimer = PopupMenuGrille->addAction("Supprimer");
  MenuItemSelectionner = PopupMenuGrille->addAction(QString::fromUtf8("Sélectionner"));
  PopupMenuGrille->addSeparator();
  MenuItemOuvrirDocument = PopupMenuGrille->addAction("&Ouvrir le document");
  // The menu entries press the buttons instead of calling the commands, so both routes share one
  // path, and a disabled button ignores the click.
  connect(MenuItemAjouter, &QAction::triggered, BtnAjouter, &QPushButton::click);
  connect(MenuItemModifier, &QAction::triggered, BtnModifier, &QPushButton::click);
  connect(MenuItemSupprimer, &QAction::triggered, BtnSupprimer, &QPushButton::click);
  connect(MenuItemSelectionner, &QAction::triggered, BtnSelection, &QPushButton::click);
  connect(MenuItemOuvrirDocument, &QAction::triggered, this, [this] { BoutonGED->MenuItemOuvrirDoc->trigger(); });
  Grille->setContextMenuPolicy(Qt::CustomContextMenu);
  // For a scroll area Qt gives this point in viewport coordinates, so the viewport maps it to the
  // screen; mapping from the grid would shift the menu by the headers.
  connect(Grille, &QWidget::customContextMenuRequested, this, [this](const QPoint& Point) {
    PreparerMenuGrille();
    PopupMenuGrille->popup(Grille->viewport()->mapToGlobal(Point));
  });
  connect(BtnAjouter, &QPushButton::clicked, this, garde(&TFrameAsFrameChargePeriodique::Ajouter));
  connect(BtnModifier, &QPushButton::clicked, this, garde(&TFrameAsFrameChargePeriodique::Modifier));
  connect(BtnSupprimer, &QPushButton::clicked, this, garde(&TFrameAsFrameChargePeriodique::Supprimer));
  connect(BtnSelection, &QPushButton::clicked, this, garde(&TFrameAsFrameChargePeriodique::BasculerSelection));
  connect(BtnAppliquerPeriode, &QPushButton::clicked, this, [this] { AppliquerPeriode(); });
  connect(CheckProratisees, &QCheckBox::toggled, this, [this](bool Coche) {
    if (!FCadre) return;
    FCadre->UniquementProratisees = Coche;
    Afficher();
  });
  // A period is applied across several rows, so one selected row leaves the button disabled.
  // Afficher repeats this test because the signal is blocked while it runs.
  connect(Grille, &QTableWidget::itemSelectionChanged, this,
          [this] { BtnAppliquerPeriode->setEnabled(LignesChoisies().size() >= 2); });
  auto* boutons = new QHBoxLayout;
  // The list mixes buttons and a check box, so its element type has to be spelled out; the
  // compiler could not deduce a common one.
  for (QWidget* w : std::initializer_list<QWidget*>{BtnAjouter, BtnModifier, BtnSupprimer, BtnSelection, BtnAppliquerPeriode,
                                                   CheckProratisees, BtnVisualiser})
    boutons->addWidget(w);
  boutons->addStretch();
  boutons->addWidget(new QLabel("TOTAL", this));
  boutons->addWidget(LabelTotal);
  auto* regul = new QHBoxLayout;
  regul->addWidget(LabelCompteRegul);
  regul->addWidget(EditCompteRegul);
  regul->addWidget(BtnChoixCompteRegul);
  regul->addWidget(BtnLibelleEcriture);
  regul->addStretch();
  regul->addWidget(BtnRecupLibelles);
  regul->addWidget(BoutonGED);
  auto* l = new QVBoxLayout(this);
  l->addLayout(regul);
  l->addWidget(Grille);
  l->addLayout(boutons);
}

TFrameAsFrameChargePeriodique::~TFrameAsFrameChargePeriodique() = default;

// Replaces the row model and sets the columns that depend on the kind; it loads nothing. FVisibles
// still holds the indexes of the previous model until ChargerFiche ends in Afficher, so
// ChargerFiche has to follow before the grid is used.
void TFrameAsFrameChargePeriodique::Configurer(const std::string& Compte, TTypeChargePeriodique Type) {
  // The pending changes survive the move to another account.
  const bool modifiee = ModificationFiche();
  // The flag is read above because this assignment destroys the old model that holds it. On the
  // first call there is no model and the flag is false.
  FCadre = std::make_unique<TCadreChargePeriodique>(Compte, Type);
  FCadre->ModificationFiche = modifiee;
  const bool avance = FCadre->Avance();
  for (int c : {2, 3, 5}) Grille->setColumnHidden(c, !avance);
  // The previous exercise's document: prepaid kinds, within the exercise, with the document store.
  Grille->setColumnHidden(6, !avance || RevisionApresFinExercice() || !GEDAutorisee());
  BtnRecupLibelles->setVisible(avance);
  BoutonGED->setVisible(avance && BoutonGED->GedAutorisee());
  MenuItemOuvrirDocument->setVisible(avance);
}

void TFrameAsFrameChargePeriodique::ChargerFiche() {
  if (!FCadre) return;
  // Unchecking would otherwise fire the toggled slot and redraw the grid before the new rows are
  // loaded.
  const QSignalBlocker bloque(CheckProratisees);
  CheckProratisees->setChecked(false);
  FCadre->Charger();
  const bool n1 = RevisionApresFinExercice();
  Grille->setColumnHidden(15, n1);
  // The regularisation account is shown in one of two places: in a single edit above the grid when
  // centralised, or per row in column 14 otherwise. The two visibilities are always opposite.
  const bool centralise = TypeGenEcrPeriodique() == tgeCentralise;
  for (QWidget* w : std::initializer_list<QWidget*>{LabelCompteRegul, EditCompteRegul, BtnChoixCompteRegul, BtnLibelleEcriture})
    w->setVisible(centralise);
  Grille->setColumnHidden(14, centralise);
  if (!centralise) Grille->setColumnWidth(14, 100);
  // The periodic window widens for the centralised layout's regularisation account and its label.
  if (QWidget* fenetre = window(); fenetre != this) fenetre->setMinimumWidth(centralise ? 1113 : 1024);
  if (centralise) {
    EditCompteRegul->setText(QCadre(CompteRegulPeriodique(FCadre->Compte(), FCadre->TypeCharge())));
    BtnLibelleEcriture->setToolTip(QCadre(LibelleRegulPeriodique(FCadre->TypeCharge(), FCadre->Compte())));
  }
  Afficher();
}

// With a grid of 1000 pixels and 500 taken by the other visible columns, the label gets 1000 - 500
// - 45 = 455; with 850 taken the result is 105 and the floor of 200 applies. In this class only
// resizeEvent calls it, so after a change of hidden columns the caller has to ask for it.
void TFrameAsFrameChargePeriodique::RedimentionnerColonne() {
  int autres = 0;
  for (int c = 0; c < NbColonnes; ++c)
    if (c != 4 && !Grille->isColumnHidden(c)) autres += Grille->columnWidth(c);
  Grille->setColumnWidth(4, std::max(200, Grille->width() - autres - 45));
}

void TFrameAsFrameChargePeriodique::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  RedimentionnerColonne();
}

void TFrameAsFrameChargePeriodique::EnregistrerFiche() {
  if (!FCadre) return;
  FCadre->Enregistrer(EditCompteRegul->text().toStdString());
  Afficher();
}

void TFrameAsFrameChargePeriodique::Afficher() {
  // Held to the end of the method. Without it, resizing and refilling would run the row slots
  // while FVisibles and the grid disagree; the button states they would have set are refreshed at
  // the bottom instead.
  const QSignalBlocker bloque(Grille);
  // Read before the row count changes, since shrinking the grid can move or clear the current
  // cell.
  const int courante = Grille->currentRow();
  Grille->clearContents();
  FVisibles = FCadre ? FCadre->LignesVisibles() : std::vector<size_t>{};
  Grille->setRowCount(static_cast<int>(FVisibles.size()));
  const TTypeChargePeriodique type = FCadre ? FCadre->TypeCharge() : tcpAucun;
  const int trie = FCadre ? ColonneDuTri(FCadre->Tri()) : -1;
  QStringList titres;
  for (int c = 0; c < NbColonnes; ++c) {
    std::string t = c == 15 ? "Prov. " + DateToStr(FinExerciceNMoins(1)) : TitreColonne(c, type);
    if (c == trie) {
      // A final 'C' means ascending. The key cannot be empty here, because ColonneDuTri only
      // returns a column for a key with its direction letter.
      const bool asc = FCadre->Tri().back() == 'C';
      // The computed amount's arrows run the other way.
      t += (c == 11 && type != tcpChargeAPayer && type != tcpProduitRecevoir) ? (asc ? "<" : ">") : (asc ? ">" : "<");
    }
    titres << QCadre(t);
  }
  // Creates the header items on the first pass, so it has to come before the loop that sets their
  // fonts.
  Grille->setHorizontalHeaderLabels(titres);
  // The sorted column's title in bold, the others in the normal font.
  for (int c = 0; c < NbColonnes; ++c)
    if (QTableWidgetItem* titre = Grille->horizontalHeaderItem(c)) {
      QFont f = titre->font();
      // Set both ways: the header items are kept from one redraw to the next, so the column sorted
      // before must lose its bold.
      f.setBold(c == trie);
      titre->setFont(f);
    }
  const std::string tri = FCadre ? FCadre->Tri() : std::string();
  // The line only makes sense when rows follow the date; under any other sort the marked row gets
  // sepAucun and nothing is drawn.
  const int separateur = tri == "DateKeyC" ? sepDessous : tri == "DateKeyD" ? sepDessus : sepAucun;
  for (int r = 0; r < static_cast<int>(FVisibles.size()); ++r) {
    const TLigneCadrePeriodique& l = FCadre->Lignes()[FVisibles[r]];
    const TypeEnregChargePeriodique& e = l.Enreg;
    const auto montant = [](Currency M) { return KELFormater::Nombre(M, ktcMonnetaire); };
    // A date of zero or less counts as not filled in and shows as an empty cell.
    const auto date = [](TDateTime D) { return D > 0 ? DateToStr(D) : std::string(); };
    const std::vector<std::string> cellules{std::to_string(e.Tmp_Code), std::to_string(e.Cper_Code), date(e.Tmp_Date), e.Tmp_Piece,
                                            e.LibelleEcriture, e.Daaid > 0 ? "G" : "", e.Daaid_2 > 0 ? "G" : "", montant(e.Montant), date(e.DateDebut), date(e.DateFin),
                                            l.Prorata, montant(l.MontantCalcule), e.Cocher ? "X" : "", std::to_string(e.Le_Code),
                                            e.CptRegul, montant(e.ProvNm1)};
    // A line after the exercise's end in yellow, a row without line in green (the selection shows over both).
    const char* fond = e.Tmp_Date > std::floor(FinExercice()) ? "JAUNE_VR" : e.Le_Code == -1 ? "VERT_VR" : nullptr;
    for (int c = 0; c < NbColonnes; ++c) {
      auto* it = new QTableWidgetItem(QCadre(cellules[c]));
      // Yellow is tested first, so a row without line that is dated after the exercise's end is
      // yellow and not green. With an end stored as 45291.5, the floor makes the limit 45291: a
      // row at 45291 keeps its colour and one at 45292 turns yellow.
      if (fond != nullptr) it->setBackground(CouleurQt(TGestionCouleur::StringToColorVR(fond)));
      // The item's own regularisation account on its light green.
      if (c == 14) it->setBackground(QColor(192, 220, 192));
      if (l.SepRev) it->setData(RoleSeparateur, separateur);
      if (c == 7 || c == 11 || c == 15) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // A row whose computed amount is zero is struck through over its full width, while remaining
      // selectable and editable.
      if (l.MontantCalcule == Currency()) {
        QFont f = it->font();
        f.setStrikeOut(true);
        it->setFont(f);
      }
      Grille->setItem(r, c, it);
    }
  }
  // Keeps the user near the same place: if row 4 of 5 was current and one row went, the clamp
  // gives 3; with no current row (-1) it gives 0. The empty test is required, as the upper bound
  // would be -1, below the lower one. Column 4 is used because it is never hidden.
  if (!FVisibles.empty()) Grille->setCurrentCell(std::clamp(courante, 0, static_cast<int>(FVisibles.size()) - 1), 4);
  const bool lignes = !FVisibles.empty();
  for (QPushButton* b : {BtnModifier, BtnSupprimer, BtnSelection}) b->setEnabled(lignes);
  BtnAppliquerPeriode->setEnabled(LignesChoisies().size() >= 2);
  ActiverVisualisation();
  PositionnerBoutonGED();
  LabelTotal->setText(QCadre(KELFormater::Nombre(FCadre ? FCadre->Total() : Currency(), ktcMonnetaire)));
}

// Returns the selected rows as indexes into FCadre->Lignes(), not as grid rows. Qt lists the
// selection in no useful order, so the result is sorted: with FVisibles {3, 0, 2}, selecting grid
// rows 0 and 2 gives {2, 3}.
std::vector<size_t> TFrameAsFrameChargePeriodique::LignesChoisies() const {
  std::vector<size_t> r;
  for (const QModelIndex& i : Grille->selectionModel()->selectedRows())
    if (i.row() >= 0 && i.row() < static_cast<int>(FVisibles.size())) r.push_back(FVisibles[i.row()]);
  std::sort(r.begin(), r.end());
  return r;
}

// Edits one record in the modal entry form. The caller's record is overwritten only on mrOk, so a
// cancelled entry leaves it untouched and returns false; Ajouter and Modifier then stop before
// writing.
bool TFrameAsFrameChargePeriodique::Saisir(TypeEnregChargePeriodique& Enreg) {
  TFormAsChargePeriodiqueSaisie f(this);
  f.SetEnreg(Enreg);
  if (f.ShowModal() != mrOk) return false;
  Enreg = f.Enreg();
  return true;
}

void TFrameAsFrameChargePeriodique::Ajouter() {
  if (!FCadre) return;
  TypeEnregChargePeriodique e = FCadre->NouvelEnreg(EditCompteRegul->text().toStdString());
  if (!Saisir(e)) return;
  // Modifier hands the same EcrireLigne a record with its existing Tmp_Code; here -1 replaces
  // whatever the form returned, so the record does not pass for an existing row.
  e.Tmp_Code = -1;
  const auto dernierCode = [this] {
    int32_t m = 0;
    for (const TLigneCadrePeriodique& l : FCadre->Lignes()) m = std::max(m, l.Enreg.Tmp_Code);
    return m;
  };
  // The highest code is taken before and after the write to recognise the new row. With codes 3, 7
  // and 5 it is 7 before; a row numbered 8 makes the two differ. If they are equal, no row was
  // added and the current cell stays where Afficher put it.
  const int32_t avant = dernierCode();
  FCadre->EcrireLigne(e);
  Afficher();
  // The new row (numbered after every other) becomes current wherever the sort puts it.
  const int32_t nouvelle = dernierCode();
  if (nouvelle == avant) return;
  // The search covers visible rows only: if the prorata filter hides the new row, nothing matches
  // and the current cell does not move.
  for (size_t r = 0; r < FVisibles.size(); ++r)
    if (FCadre->Lignes()[FVisibles[r]].Enreg.Tmp_Code == nouvelle) Grille->setCurrentCell(static_cast<int>(r), 4);
}

// Works on a copy of the current row's record, so FCadre sees the change only through EcrireLigne.
// It acts on the current row alone, even when several are selected.
void TFrameAsFrameChargePeriodique::Modifier() {
  const int r = Grille->currentRow();
  if (!FCadre || r < 0 || r >= static_cast<int>(FVisibles.size())) return;
  TypeEnregChargePeriodique e = FCadre->Lignes()[FVisibles[r]].Enreg;
  if (!Saisir(e)) return;
  FCadre->EcrireLigne(e);
  Afficher();
}

void TFrameAsFrameChargePeriodique::Supprimer() {
  if (!FCadre) return;
  for (size_t i : LignesChoisies()) {
    // The question comes up once per selected row, and a refusal keeps that row only: the loop
    // goes on with the next.
    if (KelMessageDlg::Afficher(FCadre->QuestionSuppression(), mtConfirmation, mbYesNo) != mrYes) continue;
    FCadre->Supprimer(i);
  }
  Afficher();
}

void TFrameAsFrameChargePeriodique::BasculerSelection() {
  if (!FCadre) return;
  for (size_t i : LignesChoisies()) FCadre->BasculerSelection(i);
  Afficher();
}

void TFrameAsFrameChargePeriodique::AppliquerPeriode() {
  if (!FCadre) return;
  // The questions FCadre needs to ask reach the user through this callback, which keeps message
  // boxes out of the row model. Anything but Yes counts as a refusal.
  FCadre->AppliquerPeriode(LignesChoisies(), [](const std::string& Question) {
    return KelMessageDlg::Afficher(Question, mtInformation, mbYesNo) == mrYes;
  });
  Afficher();
}

void TFrameAsFrameChargePeriodique::ActiverVisualisation() {
  const int r = Grille->currentRow();
  // A row without accounting line has a negative Le_Code and so no entry to show;
  // VisualiserEcriture repeats the test for direct callers.
  BtnVisualiser->setEnabled(FCadre && r >= 0 && r < static_cast<int>(FVisibles.size()) &&
                            FCadre->Lignes()[FVisibles[r]].Enreg.Le_Code >= 0);
}

// Without a current row, or with a negative document code, the button receives -1, the same value
// the constructor gives it, so it never keeps the document of the row just left.
void TFrameAsFrameChargePeriodique::PositionnerBoutonGED() {
  const int r = Grille->currentRow();
  const int32_t daaid = FCadre && r >= 0 && r < static_cast<int>(FVisibles.size()) ? FCadre->Lignes()[FVisibles[r]].Enreg.Daaid : -1;
  BoutonGED->SetDaaId(daaid < 0 ? -1 : daaid);
}

void TFrameAsFrameChargePeriodique::PreparerMenuGrille() {
  const bool lignes = !FVisibles.empty();
  MenuItemAjouter->setEnabled(BtnAjouter->isEnabled());
  for (QAction* a : {MenuItemModifier, MenuItemSupprimer, MenuItemSelectionner}) a->setEnabled(lignes);
  // The button prepares its own menu first, because the test that follows copies the state of its
  // open entry. Both enabled and visible are checked, as an entry can be hidden yet still enabled.
  BoutonGED->PopupMenuGEDPopup();
  MenuItemOuvrirDocument->setEnabled(BoutonGED->GedAutorisee() && BoutonGED->MenuItemOuvrirDoc->isEnabled() &&
                                     BoutonGED->MenuItemOuvrirDoc->isVisible());
}

void TFrameAsFrameChargePeriodique::DoubleClicGrille(int Colonne) {
  if (FVisibles.empty()) {
    Ajouter();
    return;
  }
  const int r = Grille->currentRow();
  // Column 5 stands for Daaid and column 6 for Daaid_2. When the code is not positive, or the
  // document store is not authorised, the double click falls through to Modifier as on any other
  // column.
  if ((Colonne == 5 || Colonne == 6) && FCadre && r >= 0 && r < static_cast<int>(FVisibles.size())) {
    const TypeEnregChargePeriodique& e = FCadre->Lignes()[FVisibles[r]].Enreg;
    const int32_t document = Colonne == 5 ? e.Daaid : e.Daaid_2;
    if (document > 0 && ServicesDocumentsGED().Autorisee()) {
      ServicesDocumentsGED().OuvrirDocument(document);
      return;
    }
  }
  Modifier();
}

void TFrameAsFrameChargePeriodique::RecupererLibelles() {
  // The selection only serves as a condition here: neither the count nor the recovery receives the
  // selected rows.
  if (!FCadre || LignesChoisies().empty()) return;
  const size_t nombre = FCadre->NbLibellesARecuperer();
  const std::string question = TCadreChargePeriodique::QuestionRecuperationLibelles(nombre);
  // The same function words both cases; with nothing to recover its text is shown as plain
  // information and no confirmation is asked.
  if (nombre == 0) {
    KelMessageDlg::Afficher(question, mtInformation, mbOKSeul);
    return;
  }
  if (KelMessageDlg::Afficher(question, mtWarning, mbYesNo) != mrYes) return;
  FCadre->RecupererLibelles();
  Afficher();
}

void TFrameAsFrameChargePeriodique::SaisirLibelleEcriture() {
  if (!FCadre) return;
  QInputDialog saisie(this);
  saisie.setObjectName("SaisieLibelleEcriture");
  saisie.setWindowTitle(QString::fromUtf8("Libellé écriture"));
  saisie.setLabelText(QString::fromUtf8("Libellé"));
  saisie.setTextValue(QCadre(LibelleRegulPeriodique(FCadre->TypeCharge(), FCadre->Compte())));
  if (ExecuterModal(saisie) != QDialog::Accepted) return;
  EcrireLibelleRegulPeriodique(FCadre->TypeCharge(), saisie.textValue().toStdString(), FCadre->Compte());
  // The label is read back instead of reusing the typed text, so the hint shows what was actually
  // kept. This path does not go through FCadre and leaves its ModificationFiche alone.
  BtnLibelleEcriture->setToolTip(QCadre(LibelleRegulPeriodique(FCadre->TypeCharge(), FCadre->Compte())));
}

// Offers the chart of accounts limited to ranges written "start;end", the end being computed by
// CompteFinRacine. The choice only fills the edit; it reaches FCadre later, when EnregistrerFiche
// or Ajouter reads that text. Cancelling leaves the edit as it was.
void TFrameAsFrameChargePeriodique::ChoisirCompteRegul() {
  if (!FCadre) return;
  const TTextesChargePeriodique* t = TextesChargePeriodique(FCadre->TypeCharge());
  if (t == nullptr) return;
  // The third-party roots of the accrued kinds, then the kind's parameter account as stored, to its root's end.
  std::vector<std::string> filtre;
  for (const std::string& r : FiltreComptesTiers(FCadre->TypeCharge())) filtre.push_back(r + ";" + CompteFinRacine(r));
  const std::string defaut = Trim(LireValeurDossierTexte("CHARGE_PARAM_COMPTE", t->ColonneDefaut, nullptr,
                                                        TFiltreCabinet{"CPC_UTIL_NPC", DossierSousNPC(), true}));
  filtre.push_back(defaut + ";" + CompteFinRacine(defaut));
  std::string code, libelle;
  if (!AfficherPlanComptable(Trim(EditCompteRegul->text().toStdString()), filtre, code, libelle)) return;
  EditCompteRegul->setText(QCadre(code));
}

void TFrameAsFrameChargePeriodique::VisualiserEcriture() {
  const int r = Grille->currentRow();
  if (!FCadre || r < 0 || r >= static_cast<int>(FVisibles.size())) return;
  const int32_t le = FCadre->Lignes()[FVisibles[r]].Enreg.Le_Code;
  if (le < 0) return;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", Format("SELECT ECRITURE.ECR_CODE, JNL_CODE FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = "
                            "LIGNE_ECRITURE.ECR_CODE WHERE (LIGNE_ECRITURE.LE_CODE = %d) ",
                            le));
  // The line leads to its entry through the join. If the line no longer exists the query is empty
  // and nothing opens.
  if (!q->Eof()) VisualiserEcritureORI(q->FieldByName("ECR_CODE").AsInteger());
}

// Gives the grid its keyboard commands. Returning true stops the grid, and a dialog around it,
// from also handling the key; other keys go on to the grid, so the arrows keep working.
bool TFrameAsFrameChargePeriodique::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == Grille && Event->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(Event)->key();
    if (k == Qt::Key_Delete) {
      ExecuterActionFenetre([this] { Supprimer(); });
      return true;
    }
    if (k == Qt::Key_Space) {
      // The row is noted first because BasculerSelection redraws the grid. Space then steps down
      // so that rows can be ticked one after another: from row 2 of 5 it goes to 3, while on the
      // last row, 4, the test 5 < 5 fails and it stays.
      const int r = Grille->currentRow();
      ExecuterActionFenetre([this] { BasculerSelection(); });
      if (r + 1 < Grille->rowCount()) Grille->setCurrentCell(r + 1, 4);
      return true;
    }
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      ExecuterActionFenetre([this] { Modifier(); });
      return true;
    }
  }
  return QWidget::eventFilter(Objet, Event);
}

}  // namespace kel
