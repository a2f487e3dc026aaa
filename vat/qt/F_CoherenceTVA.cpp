// The VAT consistency window (see F_CoherenceTVA.h).
#include "vat/qt/F_CoherenceTVA.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QShortcut>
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
#include "dossier/DataModuleBDDCommun.h"
#include "platformlink/U_PlanClassement.h"
#include "platformlink/U_ServicesGED.h"
#include "ui/qt/editeur/EditeurRTFEtendu.h"
#include "vat/qt/F_AssistantTVA.h"
#include "vat/qt/F_ControleTVA.h"
#include "vat/qt/F_ControleTVACompte.h"
#include "vat/qt/F_ParamCompteTVA.h"
#include "vat/qt/F_ParamComptesHT.h"
#include "vat/qt/F_SelectEditionControleTVA.h"
#include "vat/qt/OutilsTVAQt.h"
#include "vat/controls/CoherenceTVA.h"

namespace kel {

using tvaqt::Executer;
using tvaqt::Q8;

// Compares the VAT expected from the net amounts with the VAT booked, for the collected or the
// deductible side, and reconciles the account balances with the declaration. AfficherFeuille must
// come first: it supplies the control object, restores the display options and runs the window
// modally. Calculer then rebuilds both grids and the amounts from one calculation, and the tabs,
// options and detail windows come back to it. Rafraichir goes further and reruns the control
// itself. The two display options live in static settings of TControleTVA, so they outlast the
// window and are shared with other users of that class.
TFormCoherenceTVA* FormCoherenceTVA = nullptr;

namespace {

QString TexteMontantCoherence(Currency M) { return Q8(KELFormater::Nombre(M, ktcMonnetaire)); }

const char* const TexteAideEviterEcrInv =
    "Seule l'écriture liée à une créance irrécouvrable (compte racine 654) et comptabilisée dans un journal d'OD "
    "(situ/inv) ne sera pas exclue du traitement du fait de sa prise en compte sur la déclaration de TVA.";

}  // namespace

// Builds the widgets, connects them and lays them out, without calculating anything. The amounts
// keep their starting text until AfficherFeuille calls Calculer.
TFormCoherenceTVA::TFormCoherenceTVA(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormCoherenceTVA");
  setWindowTitle(QString::fromUtf8("Cohérence de TVA"));
  TabControl = new QTabBar(this);
  TabControl->setObjectName("TabControl");
  TabControl->addTab(QString::fromUtf8("TVA collectée"));
  TabControl->addTab(QString::fromUtf8("TVA déductible"));
  // ccDifference is the index of the last column, hence the + 1 for the count. The header labels
  // are given by position and must stay in the order of the cc constants that Calculer uses to
  // fill the cells.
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
  DBGridComptesTVA->hide();
  CheckBoxComptesTVA = new QCheckBox("Affichage des comptes de TVA", this);
  CheckBoxComptesTVA->setObjectName("CheckBoxComptesTVA");
  CheckBoxEviterEcrInv = new QCheckBox(QString::fromUtf8("Eviter les écritures d'inventaire"), this);
  CheckBoxEviterEcrInv->setObjectName("CheckBoxEviterEcrInv");
  // Makes one right-aligned amount label. The object name is the same as the member's name, and
  // "0,00" stays until Calculer writes the real figure.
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
  const auto contexte = [this](const char* Nom, const char* Aide) {
    auto* l = new QLabel("(?)", this);
    l->setObjectName(Nom);
    l->setToolTip(QString::fromUtf8(Aide));
    return l;
  };
  ContexteEviterEcrInv = contexte("ContexteEviterEcrInv", TexteAideEviterEcrInv);
  ContexteCoherenceHT = contexte(
      "ContexteCoherenceHT",
      "Vérification permettant de contrôler si la base HT des comptes 7 multiplié par le taux du code de TVA donne bien le "
      "montant de TVA comptabilisée sur le compte 445 lié au code de TVA. \r\nLe code de TVA étant soit celui de l'écriture "
      "soit celui du paramétrage si absent de l'écriture. \r\nExemple : \r\na) Le paramétrage : 7xxxx ' Code TVA : TN = 20% ' "
      "4457100 \r\nb) Hors taxe : solde du compte 7xxxx 56 214.89\r\nc) TVA théorique : 56 214.89 * 0.20 = 11 242.98\r\nd) "
      "TVA [comptabilisée dans le compte 4457100] : 11 242.98\r\ne) Différence : 0.00");
  ContexteCoherenceTVA = contexte(
      "ContexteCoherenceTVA",
      "Vérification permettant de contrôler si le solde des comptes de TVA est cohérent au regard du montant porté sur la "
      "déclaration.\r\n- Total = somme de la TVA théorique de l'exercice + Solde comptable initial = représente le montant des "
      "à nouveaux = Montant de la TVA à déclarer.\r\n- Solde comptable final = représente le montant de TVA restant en compte = "
      "ce que la déclaration de TVA doit comporter. \r\n- Ecart à justifier = soit à zéro soit un montant qui sera à "
      "expliquer/résoudre. Voir le détail sur le rapprochement.");
  XPBitBtnCom = new QPushButton("...", this);
  XPBitBtnCom->setObjectName("XPBitBtnCom");
  BitBtnDeclarations = new QPushButton(QString::fromUtf8("&Déclarations..."), this);
  BitBtnDeclarations->setObjectName("BitBtnDeclarations");
  // Makes a button that opens a menu. The menu belongs to the button, so it is destroyed with it,
  // and callers add their actions through menu().
  const auto liste = [this](const char* Nom, const QString& Texte) {
    auto* b = new QPushButton(Texte, this);
    b->setObjectName(Nom);
    b->setMenu(new QMenu(b));
    return b;
  };
  CBoutonListeParam = liste("CBoutonListeParam", QString::fromUtf8("Paramétrage..."));
  MenuItemParametrageTVA = CBoutonListeParam->menu()->addAction(QString::fromUtf8("Paramétrage des comptes HT..."));
  MenuItemParametrageComptes = CBoutonListeParam->menu()->addAction(QString::fromUtf8("Paramétrage des comptes..."));
  BoutonGED = liste("BoutonGED", "GED");
  MenuItemOuvrirLaGed = BoutonGED->menu()->addAction("Ouvrir la GED...");
  CBoutonListeImprimer = liste("CBoutonListeImprimer", "Editions");
  MenuItemEdRecapHT = CBoutonListeImprimer->menu()->addAction(QString::fromUtf8("Edition récap. HT..."));
  MenuItemEdRecapHT->setVisible(false);
  MenuItemEdCoherenceTVA = CBoutonListeImprimer->menu()->addAction(QString::fromUtf8("Edition &cohérence TVA..."));
  CBoutonListeImprimer->menu()->addSeparator();
  // The reconciliation prints are the assistant's: offered when it opened the window.
  MenuItemEdTVAColSurEncaisst = CBoutonListeImprimer->menu()->addAction("Rapprochement  (I2/I3)...");
  MenuItemEdTVARecup = CBoutonListeImprimer->menu()->addAction(QString::fromUtf8("TVA à récupérer (I4)..."));
  // Both actions start disabled, and AfficherFeuille enables them when it receives a
  // TFormControleTVA. The handlers below still test the pointer before using it, then recalculate
  // the window.
  MenuItemEdTVAColSurEncaisst->setEnabled(false);
  MenuItemEdTVARecup->setEnabled(false);
  connect(MenuItemEdTVAColSurEncaisst, &QAction::triggered, this, [this] {
    Executer([this] {
      if (FicheControleTVA != nullptr) FicheControleTVA->LancerEditionRapprochement();
      Calculer();
    });
  });
  connect(MenuItemEdTVARecup, &QAction::triggered, this, [this] {
    Executer([this] {
      if (FicheControleTVA != nullptr) FicheControleTVA->LancerEditionRecupTVA();
      Calculer();
    });
  });
  // With this policy Qt builds the right-click menu from the grid's own actions, so adding
  // MenuItemDetail to the grid is enough.
  DBGridTMP_HT->setContextMenuPolicy(Qt::ActionsContextMenu);
  MenuItemDetail = new QAction(QString::fromUtf8("Détail..."), DBGridTMP_HT);
  DBGridTMP_HT->addAction(MenuItemDetail);
  // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then trigger
  // one of them. BitBtnFermer is left out of the list and keeps that role.
  for (QPushButton* b : {BitBtnRafraichir, XPBitBtnDetail, XPBitBtnCom, BitBtnDeclarations, CBoutonListeParam, BoutonGED,
                         CBoutonListeImprimer})
    b->setAutoDefault(false);
  connect(XPBitBtnCom, &QPushButton::clicked, this, [this] { Executer([this] { EditerCommentaire(); }); });
  connect(MenuItemParametrageTVA, &QAction::triggered, this, [this] { Executer([this] { Parametrer(true); }); });
  connect(MenuItemParametrageComptes, &QAction::triggered, this, [this] { Executer([this] { Parametrer(false); }); });
  connect(BitBtnDeclarations, &QPushButton::clicked, this, [this] {
    Executer([this] {
      // The assistant lives only for this call. Rafraichir follows whatever result it returns, so
      // the control is rerun even after a cancelled assistant.
      TFormAssistantTVA assistant(this);
      ExecuterModal(assistant);
      Rafraichir();
    });
  });
  connect(MenuItemEdRecapHT, &QAction::triggered, this, [this] { Executer([this] { LancerEdition(true); }); });
  connect(MenuItemEdCoherenceTVA, &QAction::triggered, this, [this] { Executer([this] { LancerEdition(false); }); });
  connect(MenuItemOuvrirLaGed, &QAction::triggered, this, [] { Executer([] { OuvrirGEDRapprochementTVA(); }); });
  connect(MenuItemDetail, &QAction::triggered, this, [this] { Executer([this] { DetailLigne(); }); });
  auto* espace = new QShortcut(QKeySequence(Qt::Key_Space), DBGridTMP_HT);
  // Limits the shortcut to the moment the grid itself has the focus. With a wider context, Space
  // could no longer tick a check box or press a button elsewhere in the window.
  espace->setContext(Qt::WidgetShortcut);
  connect(espace, &QShortcut::activated, this, [this] { Executer([this] { DetailLigne(); }); });

  // Connected after the tabs were added, because adding the first tab already emits
  // currentChanged. The signal also fires when code changes the index, which is why
  // AfficherFeuille and Rafraichir block it.
  connect(TabControl, &QTabBar::currentChanged, this, [this] { Executer([this] { Calculer(); }); });
  // The clicked signal reports user action only, so restoring the tick with setChecked neither
  // writes the option back nor recalculates.
  connect(CheckBoxEviterEcrInv, &QCheckBox::clicked, this, [this](bool Coche) {
    Executer([this, Coche] {
      TControleTVA::SetAfficherEcrInv(Coche);
      Calculer();
    });
  });
  connect(CheckBoxComptesTVA, &QCheckBox::clicked, this, [this](bool Coche) { AfficherComptes(Coche); });
  connect(BitBtnRafraichir, &QPushButton::clicked, this, [this] { Executer([this] { Rafraichir(); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(XPBitBtnDetail, &QPushButton::clicked, this, [this] {
    // The empty code means that no single VAT code is requested; only the side is given, "D" for
    // the deductible tab and "C" for the collected one.
    Executer([this] { OuvrirErreurs("", TabControl->currentIndex() == 1 ? "D" : "C"); });
  });
  connect(DBGridTMP_HT, &QTableWidget::cellDoubleClicked, this, [this](int, int) { Executer([this] { DetailLigne(); }); });
  connect(LabelEcrErreurs, &QLabel::linkActivated, this, [this](const QString&) {
    Executer([this] {
      const std::string t = LabelEcrErreurs->text().toStdString();
      // The link opens the detail window only for these two messages, and then with neither code
      // nor side. The test reads the label's visible wording, so a change to these phrases where
      // the message is produced must be repeated here.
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
  options->addWidget(ContexteEviterEcrInv);
  options->addStretch();
  principal->addLayout(options);
  auto* g = new QGridLayout;
  int r = 0;
  // Adds one grid row with the caption in column 0 and the widgets from column 1 on. It advances
  // r, the row counter shared with titre and with the row placed by hand further down.
  const auto ligne = [&](const QString& Libelle, std::initializer_list<QWidget*> Montants) {
    g->addWidget(new QLabel(Libelle, this), r, 0);
    int c = 1;
    for (QWidget* m : Montants) g->addWidget(m, r, c++);
    ++r;
  };
  const auto titre = [&](const char* Nom, const char* Texte) {
    auto* l = new QLabel(QString::fromUtf8(Texte), this);
    l->setObjectName(Nom);
    QFont gras = l->font();
    gras.setBold(true);
    l->setFont(gras);
    // The heading spans four columns: the caption and up to three amounts.
    g->addWidget(l, r++, 0, 1, 4);
  };
  titre("LabelTitreFacturee", "Vérification de la cohérence de la TVA facturée : Base HT * Taux");
  ligne("TVA sur CA facturé", {LabelMonnaieTVATheorique, LabelMonnaieTVA, LabelMonnaieTVADifference});
  ligne("TVA intracommunautaire", {LabelMonnaieTVAIC, ContexteCoherenceHT});
  ligne(QString::fromUtf8("Total TVA facturée"), {LabelMonnaieSommeTVATheorique, LabelMonnaieSommeTVA, LabelMonnaieSommeDiff});
  titre("LabelTitreSoldes", "Vérification de la cohérence des soldes de TVA selon la déclaration");
  ligne("Solde comptable initial (-)", {LabelMonnaieSoldeInitial, ContexteCoherenceTVA});
  ligne("Solde comptable final (+)", {LabelMonnaieSoldeFinal});
  ligne(QString::fromUtf8("TVA sur déclaration (+)"), {LabelMonnaieTVADeclaration});
  // Placed by hand because the caption is itself a label whose text Calculer supplies. r moves on
  // only in the next statement, so both widgets share a row: two headings and six lines come
  // before, which puts them in row 8 and the following line in row 9.
  g->addWidget(LabelTotalTVACollectees, r, 0);
  g->addWidget(LabelMonnaieTotalTVACompta, r++, 1);
  ligne(QString::fromUtf8("= Ecart à justifier (*)"), {LabelMonnaieEcart, XPBitBtnCom});
  principal->addLayout(g);
  auto* bas = new QHBoxLayout;
  bas->addWidget(LabelEcrErreurs);
  bas->addStretch();
  bas->addWidget(CBoutonListeParam);
  bas->addWidget(BitBtnDeclarations);
  bas->addWidget(BoutonGED);
  bas->addWidget(CBoutonListeImprimer);
  bas->addWidget(XPBitBtnDetail);
  bas->addWidget(BitBtnRafraichir);
  bas->addWidget(BitBtnFermer);
  principal->addLayout(bas);
  resize(900, 600);
  ApresCreation();
}

TFormCoherenceTVA::~TFormCoherenceTVA() = default;

// Keeps the address of Controle, not a copy, so the object must stay alive while the window is in
// use. Fiche may be null; the reconciliation prints are then disabled and Rafraichir has no other
// form to update. The options are restored before Calculer because it reads the tab and the check
// boxes.
void TFormCoherenceTVA::AfficherFeuille(TControleTVA& Controle, bool Deductible, TFormControleTVA* Fiche) {
  ControleTVA = &Controle;
  FicheControleTVA = Fiche;
  MenuItemEdTVAColSurEncaisst->setEnabled(Fiche != nullptr);
  MenuItemEdTVARecup->setEnabled(Fiche != nullptr);
  BoutonGED->setVisible(!DataModuleBDDCommun().ModeAccesClient());
  setWindowTitle(Q8("Cohérence de TVA jusqu'au " + DateToStr(DateRevision())));
  {
    // Without the blocker, a change of tab would run Calculer before the check boxes are restored,
    // and the explicit call below would calculate again.
    const QSignalBlocker bloque(TabControl);
    TabControl->setCurrentIndex(Deductible ? 1 : 0);
  }
  CheckBoxEviterEcrInv->setChecked(TControleTVA::AfficherEcrInv());
  CheckBoxComptesTVA->setChecked(TControleTVA::AfficherComptesTVA());
  // setChecked does not emit clicked, so the grid and columns have to be brought in line with the
  // box here.
  AfficherComptes(CheckBoxComptesTVA->isChecked());
  Calculer();
  ExecuterModal(*this);
}

// Swaps two views of the booked VAT: showing the accounts grid hides the theoretical and booked
// VAT columns, while the difference column stays. The choice is stored at once for the next
// opening. The check box is not touched, so a caller that is not reacting to it must set it as
// well.
void TFormCoherenceTVA::AfficherComptes(bool Afficher) {
  TControleTVA::SetAfficherComptesTVA(Afficher);
  DBGridComptesTVA->setVisible(Afficher);
  DBGridTMP_HT->setColumnHidden(ccTVATheorique, Afficher);
  DBGridTMP_HT->setColumnHidden(ccTVA, Afficher);
}

// Recalculates from the selected tab and the inventory option, then rewrites the whole display.
// Until a control object has been supplied it does nothing.
void TFormCoherenceTVA::Calculer() {
  if (ControleTVA == nullptr) return;
  const bool deductible = TabControl->currentIndex() == 1;
  // The option is taken from the check box, not from the static setting, so code that may have
  // changed the setting must update the box before calling Calculer.
  const TCoherenceTVA c = CalculerCoherenceTVA(deductible, CheckBoxEviterEcrInv->isChecked());
  DBGridTMP_HT->setRowCount(static_cast<int>(c.Lignes.size()));
  for (int i = 0; i < static_cast<int>(c.Lignes.size()); ++i) {
    const TLigneCoherenceTVA& l = c.Lignes[static_cast<size_t>(i)];
    const auto cellule = [&](int Colonne, const QString& Texte, bool Droite) {
      // The table owns its items, and setItem deletes the one it replaces, so creating new items
      // at each calculation does not leak.
      auto* it = new QTableWidgetItem(Texte);
      if (Droite) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      DBGridTMP_HT->setItem(i, Colonne, it);
    };
    cellule(ccCode, Q8(l.TVACode), false);
    cellule(ccTaux, Q8(KELFormater::Nombre(static_cast<long double>(l.Taux), ktcMonnetaire)), true);
    cellule(ccCompte, Q8(l.CompteTVA), true);
    cellule(ccHT, TexteMontantCoherence(l.HT), true);
    // This column and the next are filled even while hidden, so AfficherComptes can show them
    // again without a new calculation.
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
  // The caption of the total comes from the calculation along with its amount.
  LabelTotalTVACollectees->setText(Q8(c.LibelleTotal));
  LabelMonnaieTotalTVACompta->setText(TexteMontantCoherence(c.TotalTVACompta));
  LabelMonnaieEcart->setText(TexteMontantCoherence(c.Ecart));
  ContexteEviterEcrInv->setVisible(CheckBoxEviterEcrInv->isChecked());
  // Two codes on one account of the side: the accounts are shown (never hidden from here).
  if (c.ComptesPartages && !CheckBoxComptesTVA->isChecked()) {
    // Ticking the box by code emits no clicked signal, so AfficherComptes is called too. That call
    // also stores the option, and the accounts will therefore be shown at the next opening as
    // well.
    CheckBoxComptesTVA->setChecked(true);
    AfficherComptes(true);
  }
  TControleTVA::TLibelleErreurs libelle;
  // The message depends on the tab index passed in, and the label is rewritten only when the call
  // returns true.
  if (ControleTVA->GererDifferences(TabControl->currentIndex(), libelle)) {
    const QString texte = Q8(libelle.Texte);
    // Only an error becomes a link, so linkActivated cannot fire for other messages. Escaping
    // keeps a character such as < or & in the message from being read as markup inside the anchor.
    LabelEcrErreurs->setText(libelle.EnErreur ? "<a href=\"erreurs\" style=\"color:red\">" + texte.toHtmlEscaped() + "</a>"
                                              : texte.toHtmlEscaped());
  }
}

// Opens the detail window for one VAT code, or without a code when Code is empty, and recalculates
// once it returns. ColDed is "C", "D" or empty, as passed by the callers in this window.
void TFormCoherenceTVA::OuvrirErreurs(const std::string& Code, const std::string& ColDed) {
  CreerFiches().CreerFiche(FormControleTVACompte);
  // CreerFiche works on the global pointer, which is tested again because it may still be null
  // afterwards.
  if (FormControleTVACompte == nullptr || ControleTVA == nullptr) return;
  // The charge accounts are shown on the deductible tab and hidden on the collected one.
  const bool deductible = TabControl->currentIndex() == 1;
  // The parameters are loaded first so that the comparison below uses the stored setting. The
  // update is skipped when it already suits the tab. The column records hiding, not showing, hence
  // the negation: the deductible tab writes false and the collected tab writes true.
  FormControleTVACompte->ChargerParametres();
  if (FormControleTVACompte->FAfficherComptes6 != deductible)
    KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE PARAM_TVA SET TP_MASQUER_COMPTES_CHARGES = " +
                                             KELValSQLJet::Instance().Booleen(!deductible));
  // The code and side travel through these fields, not as arguments, so they must be set before
  // AfficherFeuille.
  FormControleTVACompte->FTVACode = Code;
  FormControleTVACompte->FColDed = ColDed;
  FormControleTVACompte->AfficherFeuille(*ControleTVA, true);
  // The option is static and may have been changed from the detail window. The box is read again
  // first because Calculer relies on it.
  CheckBoxEviterEcrInv->setChecked(TControleTVA::AfficherEcrInv());
  Calculer();
}

// Reruns the control, recalculates the window and then has the form that opened it, if there is
// one, refresh its temporary tables.
void TFormCoherenceTVA::Rafraichir() {
  if (ControleTVA == nullptr) return;
  ControleTVA->ControlerTVA(false, false);
  {
    // The window returns to the collected tab even if the user was on the deductible one. The
    // signal is blocked so that Calculer runs once, through the call below.
    const QSignalBlocker bloque(TabControl);
    TabControl->setCurrentIndex(0);
  }
  Calculer();
  if (FicheControleTVA != nullptr) FicheControleTVA->RafraichirTablesTemporaires();
}

void TFormCoherenceTVA::DetailLigne() {
  // item returns null when the grid has no current row. A line with an empty code is ignored too,
  // since an empty code would open the window without a code filter.
  QTableWidgetItem* code = DBGridTMP_HT->item(DBGridTMP_HT->currentRow(), ccCode);
  if (code != nullptr && !code->text().isEmpty())
    OuvrirErreurs(code->text().toStdString(), TabControl->currentIndex() == 1 ? "D" : "C");
}

// Edits the note that justifies the remaining gap: reads it, shows it in the rich text editor and
// writes it back if the editor reports a correct text.
void TFormCoherenceTVA::EditerCommentaire() {
  const bool deductible = TabControl->currentIndex() == 1;
  // There are four possible columns, by side and by period. On the deductible tab with a revision
  // after the end of the exercise, the name becomes TP_COM_COH_TVA_DED_NP1.
  const std::string colonne = std::string(deductible ? "TP_COM_COH_TVA_DED" : "TP_COM_COH_TVA_COL") +
                              (RevisionApresFinExercice() ? "_NP1" : "");
  std::string texte;
  bool ligne = false;
  {
    // The inner block destroys the query before the editor opens, so it is not held during the
    // edit or the write that follows.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT " + colonne + " FROM PARAM_TVA");
    q->First();
    // A missing row and a null note both leave the text empty, but they are saved differently:
    // ligne records which one it was and later selects UPDATE or INSERT.
    ligne = !q->Eof();
    if (ligne && !q->Fields()[0]->IsNull()) texte = q->Fields()[0]->AsString();
  }
  // One trailing NUL character, if the stored text has one, is removed before the text goes to the
  // editor.
  if (!texte.empty() && texte.back() == '\0') texte.pop_back();
  TFormEditeurRTFEtendu editeur(this);
  editeur.setObjectName("FormEditeurJustification");
  editeur.ModeUtilisation = TModeUtilisation::tmuSansFichier;
  editeur.setWindowTitle(QString::fromUtf8(deductible ? "Justification de l'écart (TVA déductible)"
                                                      : "Justification de l'écart (TVA collectée)"));
  editeur.SetTexteRTF(texte);
  editeur.exec();
  // The editor's own flag decides, not the result of exec. When it is false the stored note is
  // left as it was.
  if (!editeur.TexteRTFCorrecte) return;
  const std::string valeur = KELValSQLJet::Instance().Texte(editeur.TexteRTF());
  // The dossier's VAT settings hold one row; a dossier still without it gets it, the comment is not lost.
  KELBdd::ExecuterSQL("DB_D_REVISION", ligne ? "UPDATE PARAM_TVA SET " + colonne + " = " + valeur
                                             : "INSERT INTO PARAM_TVA (" + colonne + ") VALUES (" + valeur + ")");
}

// Opens one of two settings windows: the shared form from the registry for the net amount
// accounts, or a local one for the VAT accounts. Rafraichir runs only if something was modified,
// because it reruns the control and moves the user back to the first tab.
void TFormCoherenceTVA::Parametrer(bool ComptesHT) {
  bool modifie = false;
  if (ComptesHT) {
    CreerFiches().CreerFiche(FormParamComptesHT);
    // If the form could not be created, nothing can have changed, so there is no refresh.
    if (FormParamComptesHT == nullptr) return;
    FormParamComptesHT->ShowModal();
    modifie = FormParamComptesHT->ModificationsEffectuees();
  } else {
    TFormParamCompteTVA f(this);
    f.ShowModal();
    modifie = f.ModificationsEffectuees();
  }
  if (modifie) Rafraichir();
}

void TFormCoherenceTVA::LancerEdition(bool Recap) { LancerSelectionEditionControleTVA(this, TabControl->currentIndex() == 1, Recap); }

// Finds the folder filed under the "RTVA" key and opens it by its identifier. The path and the
// automatic flag are filled only because LirePlanClassement takes them. The identifier starts at
// -1, which is what OuvrirDossierGED receives if the lookup does not set it.
void OuvrirGEDRapprochementTVA() {
  std::string chemin;
  int32_t id = -1;
  bool automatique = false;
  LirePlanClassement("RTVA", chemin, id, automatique);
  OuvrirDossierGED(id);
}

}  // namespace kel
