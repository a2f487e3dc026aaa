// The view of an entry's settlements for VAT on receipts (see F_VisuTVA.h).
#include "vat/qt/F_VisuTVA.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TKELCreerFiches.h"
#include "vat/qt/F_TVARepartEncais.h"
#include "vat/qt/OutilsTVAQt.h"

namespace kel {

using tvaqt::Executer;
using tvaqt::Q8;

// Shows the settlement lines of one entry in a modal grid and opens the distribution window on
// them, one at a time or in a run. AfficherFeuille reads the lines once into FLignes; Remplir
// picks those the filter lets through and keeps their FLignes positions in FAffichees, one per
// grid row. A grid row must therefore go through FAffichees to reach its line. After a
// distribution SaisirTVA updates the line in place and calls Remplir, which redraws the grid and
// sets the commands again.
TFormVisuTVA* FormVisuTVA = nullptr;

TFormVisuTVA::TFormVisuTVA(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormVisuTVA");
  setWindowTitle("Encaissements pour affectation TVA");
  DBGridVisuTVA = new QTableWidget(0, 8, this);
  DBGridVisuTVA->setObjectName("DBGridVisuTVA");
  DBGridVisuTVA->setHorizontalHeaderLabels({"Date", "Pièce", "N° de compte", "Libellé", "Lettrage", "Débit", "Crédit", ""});
  DBGridVisuTVA->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridVisuTVA->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridVisuTVA->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
  // Qt builds the pop-up from the grid's own actions. BitBtnTVA's menu holds the same two action
  // objects, so enabling or disabling one shows in both places.
  DBGridVisuTVA->setContextMenuPolicy(Qt::ActionsContextMenu);
  ActionSaisieTVA = new QAction("Encaissement - Saisie TVA...", this);
  ActionSaisieTVA->setObjectName("ActionSaisieTVA");
  ActionAffectationTVA = new QAction("Affectation TVA...", this);
  ActionAffectationTVA->setObjectName("ActionAffectationTVA");
  DBGridVisuTVA->addAction(ActionSaisieTVA);
  DBGridVisuTVA->addAction(ActionAffectationTVA);
  connect(ActionSaisieTVA, &QAction::triggered, this, [this] {
    const int l = LigneCourante();
    if (l >= 0) Executer([&] { SaisirTVA(FAffichees[static_cast<size_t>(l)]); });
  });
  connect(ActionAffectationTVA, &QAction::triggered, this, [this] { Executer([this] { AffecterTVA(); }); });
  connect(DBGridVisuTVA, &QTableWidget::cellDoubleClicked, this, [this](int, int) {
    if (ActionSaisieTVA->isEnabled()) ActionSaisieTVA->trigger();
  });
  connect(DBGridVisuTVA, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) { MettreAJourCommandes(); });
  BitBtnTVA = new QToolButton(this);
  BitBtnTVA->setObjectName("BitBtnTVA");
  BitBtnTVA->setText("&TVA sur encaissements...");
  BitBtnTVA->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(BitBtnTVA);
  menu->addAction(ActionSaisieTVA);
  menu->addAction(ActionAffectationTVA);
  BitBtnTVA->setMenu(menu);
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });
  Filtre = new QWidget(this);
  Filtre->setObjectName("Filtre");
  RadioTous = new QRadioButton("Tous", Filtre);
  RadioClients = new QRadioButton("Clients", Filtre);
  RadioFournisseurs = new QRadioButton("Fournisseurs", Filtre);
  auto* groupe = new QButtonGroup(Filtre);
  auto* filtre = new QHBoxLayout(Filtre);
  filtre->addWidget(new QLabel("Filtre", Filtre));
  for (QRadioButton* r : {RadioTous, RadioClients, RadioFournisseurs}) {
    groupe->addButton(r);
    filtre->addWidget(r);
    // toggled comes for the button being released as well as for the one pressed; the test keeps
    // one filling per change.
    connect(r, &QRadioButton::toggled, this, [this](bool Coche) {
      if (Coche) Remplir();
    });
  }
  // Already runs Remplir, on an empty FLignes: the grid, the actions and the three buttons must
  // exist by now.
  RadioTous->setChecked(true);
  setToolTip(QString::fromUtf8(
      "La fonction \"Encaissement - saisie TVA\"  vous permet d'accéder à chaque compte client \r\nparamétré en TVA sur "
      "encaissement afin de saisir ou modifier la répartition du règlement. \r\nLa fonction \" Affectation TVA\" ouvre "
      "successivement chaque fiche client paramétré en TVA sur encaissement pour lesquels aucune affectation automatique du "
      "règlement n'a pu être faite"));
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(Filtre);
  principal->addWidget(DBGridVisuTVA, 1);
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(BitBtnTVA);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  principal->addLayout(boutons);
  resize(760, 400);
  ApresCreation();
}

TFormVisuTVA::~TFormVisuTVA() = default;

// Journal, Monnaie and FLignes are set before the filling, because MettreAJourCommandes needs
// them. An entry that does not exist gives a message, and the window still opens.
void TFormVisuTVA::AfficherFeuille(int32_t EcrCode, const std::string& JnlCode, char Mon, TTypeTVAEncDec TVAEncDec) {
  TypeTVAEncDec = TVAEncDec;
  Journal = JnlCode;
  Monnaie = Mon;
  bool existe = false;
  FLignes = LignesReglementEcriture(EcrCode, existe);
  if (!existe) KelMessageDlg::Afficher("L'écriture n'existe pas !", mtInformation, mbOKSeul);
  Filtre->setVisible(TVAEncDec == TTypeTVAEncDec::tedTous);
  QRadioButton* choix = TVAEncDec == TTypeTVAEncDec::tedTous    ? RadioTous
                        : TVAEncDec == TTypeTVAEncDec::tedEncais ? RadioClients
                                                                 : RadioFournisseurs;
  // Checking a button that is already checked emits no toggled, so the lines just read would not
  // appear without the direct call.
  if (choix->isChecked()) Remplir();
  else choix->setChecked(true);
  ExecuterModal(*this);
}

void TFormVisuTVA::Remplir() {
  const char categorie = RadioClients->isChecked() ? 'C' : RadioFournisseurs->isChecked() ? 'F' : '\0';
  // The current line is remembered by its FLignes position, before FAffichees is cleared: grid row
  // 2 under one filter may be row 0 under another.
  const int courante = LigneCourante();
  const size_t ancienne = courante >= 0 ? FAffichees[static_cast<size_t>(courante)] : 0;
  FAffichees.clear();
  for (size_t i = 0; i < FLignes.size(); ++i)
    if (categorie == '\0' || FLignes[i].Categorie == categorie) FAffichees.push_back(i);
  DBGridVisuTVA->setRowCount(static_cast<int>(FAffichees.size()));
  int aller = FAffichees.empty() ? -1 : 0;
  for (int r = 0; r < static_cast<int>(FAffichees.size()); ++r) {
    const TLigneReglementEcriture& l = FLignes[FAffichees[static_cast<size_t>(r)]];
    // ancienne is 0 both for the first line and for no current line; courante tells the two apart.
    if (FAffichees[static_cast<size_t>(r)] == ancienne && courante >= 0) aller = r;
    const QStringList textes = {Q8(DateToStr(l.Date)), Q8(l.Piece), Q8(l.Compte), Q8(l.Libelle), Q8(l.LettrageAffiche),
                                Q8(KELFormater::Nombre(l.Debit, ktcMonnetaireSansZero)),
                                Q8(KELFormater::Nombre(l.Credit, ktcMonnetaireSansZero)), l.Repartie ? "X" : ""};
    for (int c = 0; c < textes.size(); ++c) {
      auto* item = new QTableWidgetItem(textes[c]);
      if (c == 2) item->setBackground(QColor(Qt::yellow));
      if (c == 2 || c == 4) {
        QFont gras = item->font();
        gras.setBold(true);
        item->setFont(gras);
      }
      if (c == 4) item->setForeground(l.LettragePartiel ? QColor(Qt::red) : QColor(Qt::darkGreen));
      if (c == 5 || c == 6) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      DBGridVisuTVA->setItem(r, c, item);
    }
  }
  if (aller >= 0) DBGridVisuTVA->setCurrentCell(aller, 0);
  // Called directly as well: the current cell may not have changed, and then currentCellChanged
  // does not come.
  MettreAJourCommandes();
}

// Gives -1 without a usable row. The upper bound matters while Remplir runs: FAffichees is already
// the new list when setRowCount may signal a change of current cell.
int TFormVisuTVA::LigneCourante() const {
  const int r = DBGridVisuTVA->currentRow();
  return r >= 0 && r < static_cast<int>(FAffichees.size()) ? r : -1;
}

void TFormVisuTVA::MettreAJourCommandes() {
  const int l = LigneCourante();
  ActionSaisieTVA->setEnabled(l >= 0 && ReglementARepartir(Monnaie, Journal, FLignes[FAffichees[static_cast<size_t>(l)]]));
}

// Index is a position in FLignes, not a grid row. The reference l stays valid to the end, since
// Remplir rebuilds FAffichees and leaves FLignes alone.
void TFormVisuTVA::SaisirTVA(size_t Index) {
  TLigneReglementEcriture& l = FLignes[Index];
  CreerFiches().CreerFiche(FormTVARepartEncais);
  if (FormTVARepartEncais == nullptr) return;
  const bool client = l.Categorie == 'C';
  FormTVARepartEncais->AfficherFeuille(l.LeCode, true, false,
                                       client ? TTypeTVAEncaissDecaiss::tedEncaissement : TTypeTVAEncaissDecaiss::tedDecaissement,
                                       false);
  // The mark is read back once the distribution window returns, with the customer or the supplier
  // test according to the line's side.
  l.Repartie = client ? FormTVARepartEncais->PresenceLTE_CODE() : FormTVARepartEncais->PresenceLTD_CODE();
  RelireLettrageReglement(l);
  Remplir();
}

void TFormVisuTVA::AffecterTVA() {
  // The rows the filter shows, in their order.
  const std::vector<size_t> affichees = FAffichees;
  for (size_t i : affichees)
    if (!FLignes[i].Repartie && ReglementARepartir(Monnaie, Journal, FLignes[i])) SaisirTVA(i);
}

}  // namespace kel
