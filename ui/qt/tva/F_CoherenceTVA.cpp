// The VAT consistency window (see F_CoherenceTVA.h).
#include "ui/qt/tva/F_CoherenceTVA.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include <string>

#include "data/KELBdd.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/tva/F_ControleTVACompte.h"
#include "ui/qt/tva/OutilsTVAQt.h"
#include "vat/controls/CoherenceTVA.h"

namespace kel {

using tvaqt::Executer;
using tvaqt::Q8;

// Shows, for one side of the VAT at a time, the bases, theoretical tax, booked tax and differences
// by code, with totals down to the gap to justify. AfficherFeuille receives the control object,
// restores tab and options, calculates and runs modally. After that a change of tab, the inventory
// option, a refresh and the return from the detail window lead back to Calculer, which refills the
// grids and totals from a new CalculerCoherenceTVA. Both display options are kept through static
// functions of TControleTVA, so they outlast a single showing. Nothing is calculated until
// ControleTVA is set.
TFormCoherenceTVA* FormCoherenceTVA = nullptr;

namespace {

// Gives the amounts of both grids and of the totals one and the same monetary format.
QString TexteMontantCoherence(Currency M) { return Q8(KELFormater::Nombre(M, ktcMonnetaire)); }

}  // namespace

TFormCoherenceTVA::TFormCoherenceTVA(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormCoherenceTVA");
  setWindowTitle(QString::fromUtf8("Cohérence de TVA"));
  TabControl = new QTabBar(this);
  TabControl->setObjectName("TabControl");
  TabControl->addTab(QString::fromUtf8("TVA collectée"));
  TabControl->addTab(QString::fromUtf8("TVA déductible"));
  // ccDifference is the last column, so the count is one more; the header labels below must follow
  // the order of the cc constants used in Calculer.
  DBGridTMP_HT = new QTableWidget(0, ccDifference + 1, this);
  DBGridTMP_HT->setObjectName("DBGridTMP_HT");
  DBGridTMP_HT->setHorizontalHeaderLabels({"Code TVA", "Taux", "", "Hors taxe", QString::fromUtf8("TVA théorique"),
                                           QString::fromUtf8("TVA comptabilisée"), QString::fromUtf8("Différence(s)")});
  DBGridTMP_HT->setToolTip(QString::fromUtf8("Cliquez sur la ligne pour visualiser le détail"));
  DBGridTMP_HT->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridTMP_HT->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridComptesTVA = new QTableWidget(0, 2, this);
  DBGridComptesTVA->setObjectName("DBGridComptesTVA");
  DBGridComptesTVA->setHorizontalHeaderLabels({"Compte", "Montant"});
  DBGridComptesTVA->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Hidden at first; AfficherComptes decides at each showing.
  DBGridComptesTVA->hide();
  CheckBoxComptesTVA = new QCheckBox("Affichage des comptes de TVA", this);
  CheckBoxComptesTVA->setObjectName("CheckBoxComptesTVA");
  CheckBoxEviterEcrInv = new QCheckBox(QString::fromUtf8("Eviter les écritures d'inventaire"), this);
  CheckBoxEviterEcrInv->setObjectName("CheckBoxEviterEcrInv");
  CheckBoxEviterEcrInv->setToolTip(QString::fromUtf8(
      "Seule l'écriture liée à une créance irrécouvrable (compte racine 654) et comptabilisée dans un journal d'OD "
      "(situ/inv) ne sera pas exclue du traitement du fait de sa prise en compte sur la déclaration de TVA."));
  // Builds a right-aligned amount label that reads "0,00" until Calculer first fills it.
  const auto montant = [this](const char* Nom) {
    auto* l = new QLabel("0,00", this);
    l->setObjectName(Nom);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
  };
  LabelMonnaieTVATheorique = montant("LabelMonnaieTVATheorique");
  LabelMonnaieTVA = montant("LabelMonnaieTVA");
  LabelMonnaieTVADifference = montant("LabelMonnaieTVADifference");
  LabelMonnaieTVAIC = montant("LabelMonnaieTVAIC");
  LabelMonnaieSommeTVATheorique = montant("LabelMonnaieSommeTVATheorique");
  LabelMonnaieSommeTVA = montant("LabelMonnaieSommeTVA");
  LabelMonnaieSommeDiff = montant("LabelMonnaieSommeDiff");
  LabelMonnaieSoldeInitial = montant("LabelMonnaieSoldeInitial");
  LabelMonnaieSoldeFinal = montant("LabelMonnaieSoldeFinal");
  LabelMonnaieTVADeclaration = montant("LabelMonnaieTVADeclaration");
  LabelMonnaieTotalTVACompta = montant("LabelMonnaieTotalTVACompta");
  LabelMonnaieEcart = montant("LabelMonnaieEcart");
  LabelTotalTVACollectees = new QLabel(this);
  LabelTotalTVACollectees->setObjectName("LabelTotalTVACollectees");
  LabelEcrErreurs = new QLabel(this);
  LabelEcrErreurs->setObjectName("LabelEcrErreurs");
  LabelEcrErreurs->setCursor(Qt::PointingHandCursor);
  BitBtnRafraichir = new QPushButton("&Rafraichir", this);
  BitBtnRafraichir->setObjectName("BitBtnRafraichir");
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  XPBitBtnDetail = new QPushButton(QString::fromUtf8("&Différence(s)..."), this);
  XPBitBtnDetail->setObjectName("XPBitBtnDetail");
  for (QPushButton* b : {BitBtnRafraichir, XPBitBtnDetail}) b->setAutoDefault(false);

  // Connected after the tabs were added, because adding the first tab already changes the current
  // index.
  connect(TabControl, &QTabBar::currentChanged, this, [this] { Executer([this] { Calculer(); }); });
  // clicked answers the user's action and not setChecked, so the code can set the box without
  // starting a calculation. The option is stored first, then the figures are redone.
  connect(CheckBoxEviterEcrInv, &QCheckBox::clicked, this, [this](bool Coche) {
    Executer([this, Coche] {
      TControleTVA::SetAfficherEcrInv(Coche);
      Calculer();
    });
  });
  connect(CheckBoxComptesTVA, &QCheckBox::clicked, this, [this](bool Coche) { AfficherComptes(Coche); });
  connect(BitBtnRafraichir, &QPushButton::clicked, this, [this] { Executer([this] { Rafraichir(); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });
  // An empty code opens the detail for the whole side: "D" on the deductible tab, "C" on the
  // collected one.
  connect(XPBitBtnDetail, &QPushButton::clicked, this, [this] {
    Executer([this] { OuvrirErreurs("", TabControl->currentIndex() == 1 ? "D" : "C"); });
  });
  connect(DBGridTMP_HT, &QTableWidget::cellDoubleClicked, this, [this](int Ligne, int) {
    Executer([this, Ligne] {
      QTableWidgetItem* code = DBGridTMP_HT->item(Ligne, ccCode);
      // A cell may have no item, and a row without a code has no detail of its own to open; both
      // are ignored.
      if (code != nullptr && !code->text().isEmpty())
        OuvrirErreurs(code->text().toStdString(), TabControl->currentIndex() == 1 ? "D" : "C");
    });
  });
  // Fires when the label holds a link, which Calculer writes only for an error text. The link
  // target is ignored: the wording decides, and the detail opens with neither code nor side.
  connect(LabelEcrErreurs, &QLabel::linkActivated, this, [this](const QString&) {
    Executer([this] {
      const std::string t = LabelEcrErreurs->text().toStdString();
      if (t.find("Ecritures de produits en erreur") != std::string::npos ||
          t.find("Ecritures de charges en erreur") != std::string::npos)
        OuvrirErreurs("", "");
    });
  });

  auto* principal = new QVBoxLayout(this);
  principal->addWidget(TabControl);
  auto* grilles = new QHBoxLayout;
  grilles->addWidget(DBGridTMP_HT, 3);
  grilles->addWidget(DBGridComptesTVA, 1);
  principal->addLayout(grilles, 1);
  auto* options = new QHBoxLayout;
  options->addWidget(CheckBoxComptesTVA);
  options->addWidget(CheckBoxEviterEcrInv);
  options->addStretch();
  principal->addLayout(options);
  auto* g = new QGridLayout;
  int r = 0;
  // Adds a caption in column 0 and its amounts from column 1 on, then moves r to the next row.
  // Three amounts fill columns 1 to 3, a single one stays in column 1.
  const auto ligne = [&](const QString& Libelle, std::initializer_list<QWidget*> Montants) {
    g->addWidget(new QLabel(Libelle, this), r, 0);
    int c = 1;
    for (QWidget* m : Montants) g->addWidget(m, r, c++);
    ++r;
  };
  ligne("TVA sur CA facturé", {LabelMonnaieTVATheorique, LabelMonnaieTVA, LabelMonnaieTVADifference});
  ligne("TVA intracommunautaire", {LabelMonnaieTVAIC});
  ligne(QString::fromUtf8("Total TVA facturée"), {LabelMonnaieSommeTVATheorique, LabelMonnaieSommeTVA, LabelMonnaieSommeDiff});
  ligne("Solde comptable initial (-)", {LabelMonnaieSoldeInitial});
  ligne("Solde comptable final (+)", {LabelMonnaieSoldeFinal});
  ligne(QString::fromUtf8("TVA sur déclaration (+)"), {LabelMonnaieTVADeclaration});
  // Laid out by hand rather than through ligne because this caption is a label that Calculer
  // rewrites; r++ keeps the following row in step.
  g->addWidget(LabelTotalTVACollectees, r, 0);
  g->addWidget(LabelMonnaieTotalTVACompta, r++, 1);
  ligne(QString::fromUtf8("= Ecart à justifier (*)"), {LabelMonnaieEcart});
  principal->addLayout(g);
  auto* bas = new QHBoxLayout;
  bas->addWidget(LabelEcrErreurs);
  bas->addStretch();
  bas->addWidget(XPBitBtnDetail);
  bas->addWidget(BitBtnRafraichir);
  bas->addWidget(BitBtnFermer);
  principal->addLayout(bas);
  resize(900, 600);
  ApresCreation();
}

TFormCoherenceTVA::~TFormCoherenceTVA() = default;

// Only the address of Controle is kept, so the object must stay alive as long as this window uses
// it. The options are restored before Calculer, which reads the inventory box.
void TFormCoherenceTVA::AfficherFeuille(TControleTVA& Controle, bool Deductible) {
  ControleTVA = &Controle;
  setWindowTitle(Q8("Cohérence de TVA jusqu'au " + DateToStr(DateRevision())));
  {
    // Without the blocker, a change of tab would run Calculer at once, before the boxes hold their
    // stored values. The scope ends here so that later clicks on the tabs are heard.
    const QSignalBlocker bloque(TabControl);
    TabControl->setCurrentIndex(Deductible ? 1 : 0);
  }
  CheckBoxEviterEcrInv->setChecked(TControleTVA::AfficherEcrInv());
  CheckBoxComptesTVA->setChecked(TControleTVA::AfficherComptesTVA());
  // Needed explicitly, since setChecked does not emit clicked.
  AfficherComptes(CheckBoxComptesTVA->isChecked());
  Calculer();
  ExecuterModal(*this);
}

// Stores the choice for the next showing, then swaps the view: the accounts grid takes the place
// of the theoretical and booked tax columns, which come back when it is hidden.
void TFormCoherenceTVA::AfficherComptes(bool Afficher) {
  TControleTVA::SetAfficherComptesTVA(Afficher);
  DBGridComptesTVA->setVisible(Afficher);
  DBGridTMP_HT->setColumnHidden(ccTVATheorique, Afficher);
  DBGridTMP_HT->setColumnHidden(ccTVA, Afficher);
}

// Does the whole refresh from the current tab and the inventory box. It reads widgets rather than
// arguments, so callers must set these first.
void TFormCoherenceTVA::Calculer() {
  if (ControleTVA == nullptr) return;
  const bool deductible = TabControl->currentIndex() == 1;
  const TCoherenceTVA c = CalculerCoherenceTVA(deductible, CheckBoxEviterEcrInv->isChecked());
  // Sets the row count before filling: surplus rows of the previous result disappear, and no line
  // leaves an empty row.
  DBGridTMP_HT->setRowCount(static_cast<int>(c.Lignes.size()));
  for (int i = 0; i < static_cast<int>(c.Lignes.size()); ++i) {
    const TLigneCoherenceTVA& l = c.Lignes[static_cast<size_t>(i)];
    const auto cellule = [&](int Colonne, const QString& Texte, bool Droite) {
      auto* it = new QTableWidgetItem(Texte);
      if (Droite) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // The table takes ownership of the item and deletes the one it replaces, so repeated
      // calculations do not pile up items.
      DBGridTMP_HT->setItem(i, Colonne, it);
    };
    cellule(ccCode, Q8(l.TVACode), false);
    cellule(ccTaux, Q8(KELFormater::Nombre(static_cast<long double>(l.Taux), ktcMonnetaire)), true);
    cellule(ccCompte, Q8(l.CompteTVA), true);
    cellule(ccHT, TexteMontantCoherence(l.HT), true);
    cellule(ccTVATheorique, TexteMontantCoherence(l.TVATheorique), true);
    cellule(ccTVA, TexteMontantCoherence(l.TVA), true);
    cellule(ccDifference, TexteMontantCoherence(l.Difference), true);
  }
  DBGridComptesTVA->setRowCount(static_cast<int>(c.Comptes.size()));
  for (int i = 0; i < static_cast<int>(c.Comptes.size()); ++i) {
    DBGridComptesTVA->setItem(i, 0, new QTableWidgetItem(Q8(c.Comptes[static_cast<size_t>(i)].CptCode)));
    auto* m = new QTableWidgetItem(TexteMontantCoherence(c.Comptes[static_cast<size_t>(i)].Montant));
    m->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DBGridComptesTVA->setItem(i, 1, m);
  }
  LabelMonnaieTVATheorique->setText(TexteMontantCoherence(c.TVATheorique));
  LabelMonnaieTVA->setText(TexteMontantCoherence(c.TVA));
  LabelMonnaieTVADifference->setText(TexteMontantCoherence(c.TVADifference));
  LabelMonnaieTVAIC->setText(TexteMontantCoherence(c.TVAIC));
  LabelMonnaieSommeTVATheorique->setText(TexteMontantCoherence(c.SommeTVATheorique));
  LabelMonnaieSommeTVA->setText(TexteMontantCoherence(c.SommeTVA));
  LabelMonnaieSommeDiff->setText(TexteMontantCoherence(c.SommeDiff));
  LabelMonnaieSoldeInitial->setText(TexteMontantCoherence(c.SoldeInitial));
  LabelMonnaieSoldeFinal->setText(TexteMontantCoherence(c.SoldeFinal));
  LabelMonnaieTVADeclaration->setText(TexteMontantCoherence(c.TVADeclaration));
  LabelTotalTVACollectees->setText(Q8(c.LibelleTotal));
  LabelMonnaieTotalTVACompta->setText(TexteMontantCoherence(c.TotalTVACompta));
  LabelMonnaieEcart->setText(TexteMontantCoherence(c.Ecart));
  // Two codes on one account of the side: the accounts are shown (never hidden from here).
  if (c.ComptesPartages && !CheckBoxComptesTVA->isChecked()) {
    CheckBoxComptesTVA->setChecked(true);
    // Called directly because setChecked does not emit clicked; this also stores the choice, as a
    // click would.
    AfficherComptes(true);
  }
  TControleTVA::TLibelleErreurs libelle;
  if (ControleTVA->GererDifferences(TabControl->currentIndex(), libelle)) {
    const QString texte = Q8(libelle.Texte);
    // The text is escaped before it goes into the markup, so a "<" or "&" in it stays a character.
    // The anchor makes the label clickable, and an ordinary text gets none.
    LabelEcrErreurs->setText(libelle.EnErreur ? "<a href=\"erreurs\" style=\"color:red\">" + texte.toHtmlEscaped() + "</a>"
                                              : texte.toHtmlEscaped());
  }
}

// Opens the detail window for a code and a side, either of which may be empty, and recalculates on
// return, as the entries or the inventory option may have changed meanwhile.
void TFormCoherenceTVA::OuvrirErreurs(const std::string& Code, const std::string& ColDed) {
  CreerFiches().CreerFiche(FormControleTVACompte);
  if (FormControleTVACompte == nullptr || ControleTVA == nullptr) return;
  // The charge accounts are shown on the deductible tab and hidden on the collected one.
  const bool deductible = TabControl->currentIndex() == 1;
  // Loaded before the comparison so that FAfficherComptes6 reflects the stored setting.
  FormControleTVACompte->ChargerParametres();
  // Writes only when the setting disagrees with the tab. On the collected tab deductible is false:
  // if the charge accounts are currently shown, the column is set to true to hide them.
  if (FormControleTVACompte->FAfficherComptes6 != deductible)
    KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE PARAM_TVA SET TP_MASQUER_COMPTES_CHARGES = " +
                                             KELValSQLJet::Instance().Booleen(!deductible));
  // Code and side are set before AfficherFeuille, so the detail window has them when it opens.
  FormControleTVACompte->FTVACode = Code;
  FormControleTVACompte->FColDed = ColDed;
  FormControleTVACompte->AfficherFeuille(*ControleTVA, true);
  // The stored option is read back into the box first, because Calculer takes it from there.
  CheckBoxEviterEcrInv->setChecked(TControleTVA::AfficherEcrInv());
  Calculer();
}

// Runs the whole control again before redoing the figures, unlike a change of tab, which only
// recalculates. It goes back to the collected tab.
void TFormCoherenceTVA::Rafraichir() {
  if (ControleTVA == nullptr) return;
  ControleTVA->ControlerTVA(false, false);
  {
    // Coming from the deductible tab, the change of index would otherwise trigger a first Calculer
    // ahead of the one below.
    const QSignalBlocker bloque(TabControl);
    TabControl->setCurrentIndex(0);
  }
  Calculer();
}

}  // namespace kel
