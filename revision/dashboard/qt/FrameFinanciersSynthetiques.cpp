/*
 * Builds the financial summary view and fills it block by block as the gatherer announces its
 * results. The constructor creates the fixed labels, charts and panels, moves them into foldable
 * sections and prepares three one-second timers; Charger puts the blocks back to waiting and
 * starts those timers. A block's activity indicator doubles as its state: shown means still to
 * fill, hidden means done, and a timer stops once its own indicators are hidden. Ticks find many
 * widgets by object name, so names given in the constructor must match those used later. Hovers
 * and label clicks arrive through eventFilter.
 */
#include "revision/dashboard/qt/FrameFinanciersSynthetiques.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <array>
#include <string>
#include <type_traits>

#include "dossier/ConnexionCollaborateur.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/Utf8.h"
#include "foundation/log/EGestion.h"
#include "accounting/ledgers/qt/F_SelectEditionEcheancier.h"
#include "accounting/ledgers/qt/F_SelectionGrandLivre.h"
#include "accounting/ledgers/reminders/qt/F_ChoixRelance.h"
#include "revision/dashboard/qt/F_RecapPtSuspens.h"
#include "ui/qt/GrandLivreRevision.h"
#include "ui/qt/KELFormes.h"
#include "ui/U_GestionCouleurs.h"

namespace kel {

namespace {

// Also the lowest height a section can take: a folded section shrinks to its header and the
// setters clamp to this value.
constexpr int32_t kHauteurEnteteSection = 48;
// The N-1 set of the charges and products.
constexpr int32_t kHauteurExN1 = 220;

// A text shown only when it is not empty.
void Facultatif(QLabel* Label, const TTexteColore& T) {
  // Visibility is set on both outcomes, so a label hidden by an empty text comes back when a later
  // fill gives it one.
  Texte(Label, T);
  Label->setVisible(!T.Texte.empty());
}
// Sets the theme icon number and a text arrow together. Both are written even when the trend is
// not to be shown; only the visibility then differs.
void Tendance(QLabel* Image, const TTendance& T) {
  // 389: rising arrow, 388: falling arrow of the theme's collection.
  Image->setProperty("Icone", T.Hausse ? 389 : 388);
  Image->setText(T.Hausse ? QStringLiteral("▲") : QStringLiteral("▼"));
  Image->setVisible(T.Visible);
}
// Hands the new panel's grid back through Grille. The constructor passes the same variable g for
// each block, so g->addWidget goes to the panel created last; moving a block's lines below the
// next Panneau call would put its widgets in the wrong panel.
QWidget* Panneau(const char* Nom, QWidget* Parent, QGridLayout*& Grille) {
  auto* p = new QWidget(Parent);
  p->setObjectName(Nom);
  Grille = new QGridLayout(p);
  return p;
}

}  // namespace

QLabel* TFrameFinanciersSynthetiques::L(const char* Nom, QWidget* Parent, const char* Texte) { return CreerLabel(Nom, Parent, Texte); }

// Searches the whole tree below the frame by object name and gives null when nothing matches. It
// suits names used once; treasury rows each hold a "LabelCompte", of which it would find only one.
QLabel* TFrameFinanciersSynthetiques::Label(const char* Nom) const { return findChild<QLabel*>(Nom); }
TWidgetGraphique* TFrameFinanciersSynthetiques::Chart(const char* Nom) const { return findChild<TWidgetGraphique*>(Nom); }

// The order of the steps counts: the blocks are built first, the sections then take them over, and
// the hover set-up looks the pies up by name once they exist. The three loading timers are created
// but not started, which is left to Charger.
TFrameFinanciersSynthetiques::TFrameFinanciersSynthetiques(QWidget* Parent) : QWidget(Parent) {
  setObjectName("FrameFinanciersSynthetiques");
  auto* v = new QVBoxLayout(this);
  QGridLayout* g = nullptr;

  // Row 0: information, turnover, statistics; equity.
  auto* rang0 = new QWidget(this);
  auto* h0 = new QHBoxLayout(rang0);
  PanelInfos = Panneau("PanelInfos", rang0, g);
  g->addWidget(L("LabelTitreInfos", PanelInfos, "Informations :"), 0, 0);
  ActivityIndicatorInfo = CreerIndicateur("ActivityIndicatorInfo", PanelInfos);
  LabelVentes = L("LabelVentes", PanelInfos);
  LabelResultatInfo = L("LabelResultatInfo", PanelInfos);
  LabelSoldeBancaire = L("LabelSoldeBancaire", PanelInfos);
  g->addWidget(L("LabelTitreCompteAttente", PanelInfos, "Comptes d'attente :"), 4, 0);
  LabelCompteAttente = L("LabelCompteAttente", PanelInfos);
  g->addWidget(L("LabelTitrePointSuspens", PanelInfos, "Points en suspens :"), 6, 0);
  LabelPointSuspens = L("LabelPointSuspens", PanelInfos);
  int r = 1;
  for (QLabel* l : {ActivityIndicatorInfo, LabelVentes, LabelResultatInfo}) g->addWidget(l, r++, 0);
  g->addWidget(LabelSoldeBancaire, 3, 0);
  g->addWidget(LabelCompteAttente, 5, 0);
  g->addWidget(LabelPointSuspens, 7, 0);
  // These two lines are recognised in eventFilter by their address, unlike the customer, supplier
  // and bank labels, which are recognised by name.
  LabelPointSuspens->installEventFilter(this);
  LabelCompteAttente->installEventFilter(this);
  PanelInfos->setFixedWidth(353);
  h0->addWidget(PanelInfos);

  PanelCA = Panneau("PanelCA", rang0, g);
  ActivityIndicatorCA = CreerIndicateur("ActivityIndicatorCA", PanelCA);
  g->addWidget(ActivityIndicatorCA, 0, 0);
  auto* chartCA = new TWidgetGraphique("ChartEvolutionCA", PanelCA);
  chartCA->setMinimumSize(300, 200);
  g->addWidget(chartCA, 1, 0, 1, 4);
  g->addWidget(L("LabelTitreCA", PanelCA, "Chiffre d'affaires :"), 2, 0);
  g->addWidget(L("LabelCA1", PanelCA), 2, 1);
  g->addWidget(L("LabelTitreCANM1", PanelCA, "N-1 :"), 3, 0);
  g->addWidget(L("LabelCA2", PanelCA), 3, 1);
  g->addWidget(L("LabelCADiffPercent", PanelCA), 3, 2);
  ImageTendanceCA = L("ImageTendanceCA", PanelCA);
  g->addWidget(ImageTendanceCA, 3, 3);
  LabelUniteCA = L("LabelUniteCA", PanelCA);
  g->addWidget(LabelUniteCA, 4, 0);
  h0->addWidget(PanelCA);

  PanelStatistiques = Panneau("PanelStatistiques", rang0, g);
  // The indicator is a child of the row and not of the panel, because the panel stays hidden while
  // its figures are awaited and would hide the indicator with it. The equity, customer and
  // treasury blocks do the same; the turnover panel stays visible and can hold its own.
  ActivityIndicatorStat = CreerIndicateur("ActivityIndicatorStat", rang0);
  h0->addWidget(ActivityIndicatorStat);
  // Noms lists the value, its share of turnover, the N-1 value, its share, the difference and the
  // percentage, the order in which Remplir takes them. Image points to the member that will
  // receive the arrow label, so the loop below can set it.
  struct TBloc { const char* Titre; const char* Noms[6]; QLabel** Image; const char* NomImage; };
  const TBloc blocs[] = {
      {"Marge globale :", {"LabelMarges1", "LabelMargeCA", "LabelMarges2", "LabelMargeNM1CA", "LabelMargeProgress", "LabelMargesDiffPercent"},
       &ImageTendanceMarge, "ImageTendanceMarge"},
      {"", {"LabelResultat1", "LabelResultatCAN", "LabelResultat2", "LabelResultatCANM1", "LabelResultatDiff", "LabelResultatDiffPercent"},
       &ImageTendanceResultat, "ImageTendanceResultat"},
      {"Valeur ajoutée : ", {"LabelVA1", "LabelVACAN", "LabelVA2", "LabelVACANM1", "LabelDiffVA", "LabelVADiffPercent"},
       &ImageTendanceVA, "ImageTendanceVA"},
      {"EBE : ", {"LabelEBE1", "LabelEBECAN", "LabelEBE2", "LabelEBECANM1", "LabelEBEDiff", "LabelEBEDiffPourcent"}, &ImageTendanceEBE,
       "ImageTendanceEBE"}};
  r = 0;
  for (const TBloc& b : blocs) {
    // The block without a title is the result: its caption label gets the fixed name
    // "LabelResultat", and TimerEvoCATimer writes the wording there once the figures are known.
    g->addWidget(L(*b.Titre ? (std::string("LabelTitre") + b.Noms[0]).c_str() : "LabelResultat", PanelStatistiques, b.Titre), r, 0);
    g->addWidget(L(b.Noms[0], PanelStatistiques), r, 1);
    g->addWidget(L(b.Noms[1], PanelStatistiques), r, 2);
    g->addWidget(L((std::string("LabelTitreNM1") + b.Noms[0]).c_str(), PanelStatistiques, "N-1 :"), r + 1, 0);
    for (int i = 2; i < 6; ++i) g->addWidget(L(b.Noms[i], PanelStatistiques), r + 1, i - 1);
    *b.Image = L(b.NomImage, PanelStatistiques);
    g->addWidget(*b.Image, r + 1, 5);
    r += 2;
  }
  h0->addWidget(PanelStatistiques);

  PanelCapitaux = Panneau("PanelCapitaux", rang0, g);
  ActivityIndicatorCapitaux = CreerIndicateur("ActivityIndicatorCapitaux", rang0);
  h0->addWidget(ActivityIndicatorCapitaux);
  g->addWidget(L("LabelTitreCapitaux", PanelCapitaux, "Capitaux propres"), 0, 0);
  g->addWidget(L("LabelColN", PanelCapitaux, "N"), 0, 1);
  g->addWidget(L("LabelColNM1", PanelCapitaux, "N-1"), 0, 2);
  // N and N-1 label names, in the order of the lines given by CapitauxAffiches. TimerEvoCATimer
  // holds the same table and fills by position: a line added or moved here must be changed there
  // too, or amounts land beside the wrong caption.
  const char* const capitaux[9][2] = {{"LabelCapital1", "LabelCapital2"},       {"LabelPrimeEmissionN", "LabelPrimeEmissionNM1"},
                                      {"LabelEcartReevalN", "LabelEcartReevalNM1"}, {"LabelReserve1", "LabelReserve2"},
                                      {"LabelCPRANN", "LabelCPRANNM1"},           {"LabelResultCP1", "LabelResultCP2"},
                                      {"LabelSubventionN", "LabelSubventionNM1"}, {"LabelProvisionN", "LabelProvisionNM1"},
                                      {"LabelSommeCP1", "LabelSommeCP2"}};
  // Called on empty data just for its captions, so the wording of the lines has a single source;
  // the amounts are filled in by the tick.
  const TCapitauxAffiches libelles = CapitauxAffiches({}, false, false);
  for (int i = 0; i < 9; ++i) {
    g->addWidget(L((std::string("LabelTitre") + capitaux[i][0]).c_str(), PanelCapitaux, libelles.Lignes[static_cast<size_t>(i)].Libelle.c_str()), i + 1, 0);
    g->addWidget(L(capitaux[i][0], PanelCapitaux), i + 1, 1);
    g->addWidget(L(capitaux[i][1], PanelCapitaux), i + 1, 2);
  }
  LabelCPDiffPercent = L("LabelCPDiffPercent", PanelCapitaux);
  ImageTendanceCP = L("ImageTendanceCP", PanelCapitaux);
  g->addWidget(LabelCPDiffPercent, 10, 1);
  g->addWidget(ImageTendanceCP, 10, 2);
  h0->addWidget(PanelCapitaux);
  v->addWidget(rang0);

  // Row 1: charges and products of N, and of N-1 under the toggle.
  PanelChargesProduits = Panneau("PanelChargesProduits", this, g);
  // TimerExNTimer addresses these by index: 0 and 1 for the turnover curves of N and N-1, 2 and 3
  // for the upper product and charge pies, 4 and 5 for the lower pies, 6 and 7 for the charge
  // curves. VirtualImageDeplieProduitNClick relies on 2 and 4 as well.
  const char* const indicateurs[8] = {"ActivityIndicatorEvoCaChPrN", "ActivityIndicatorEvoCaChPrN1", "ActivityIndicatorProduitsN",
                                      "ActivityIndicatorChargeN",    "ActivityIndicatorProduitsN1",  "ActivityIndicatorChargeN1",
                                      "ActivityIndicatorEvoChargeN", "ActivityIndicatorEvoChargeN1"};
  for (int i = 0; i < 8; ++i) ActivityIndicatorsExN[i] = CreerIndicateur(indicateurs[i], PanelChargesProduits);
  auto graphique = [&](const char* Nom, int Ligne, int Colonne) {
    auto* c = new TWidgetGraphique(Nom, PanelChargesProduits);
    c->setMinimumSize(220, 180);
    g->addWidget(c, Ligne, Colonne);
    return c;
  };
  graphique("ChartProduitsN", 0, 0);
  graphique("ChartEvoCaChPrN", 0, 1);
  graphique("ChartChargeN", 0, 2);
  graphique("ChartEvoChargeN", 0, 3);
  LabelAucunProduitsN = L("LabelAucunProduitsN", PanelChargesProduits, "Aucun répartition de produits trouvée");
  LabelAucunChargeN = L("LabelAucunChargeN", PanelChargesProduits, "Aucune répartition des charges trouvée");
  g->addWidget(LabelAucunProduitsN, 1, 0);
  g->addWidget(LabelAucunChargeN, 1, 2);
  g->addWidget(PanneauRepartitionProduits(PanelChargesProduits, VirtualImageDeplieProduitN, "VirtualImageDeplieProduitN",
                                          LabelRepartitionProduitsN, "LabelRepartitionProduitsN"),
               5, 0);
  VirtualImageExN1 = new QToolButton(PanelChargesProduits);
  VirtualImageExN1->setObjectName("VirtualImageExN1");
  LabelExN1 = L("LabelExN1", PanelChargesProduits, "Exercice N-1");
  connect(VirtualImageExN1, &QToolButton::clicked, this, &TFrameFinanciersSynthetiques::VirtualImageExN1Click);
  g->addWidget(VirtualImageExN1, 2, 0);
  g->addWidget(LabelExN1, 2, 1);
  PanelExN1 = new QWidget(PanelChargesProduits);
  PanelExN1->setObjectName("PanelExN1");
  // Hidden explicitly, since VirtualImageExN1Click reads this state to decide whether the next
  // click opens or closes the N-1 set.
  PanelExN1->hide();
  auto* gN1 = new QGridLayout(PanelExN1);
  for (auto [nom, colonne] : {std::pair{"ChartProduitsN1", 0}, {"ChartEvoCaChPrN1", 1}, {"ChartChargeN1", 2}, {"ChartEvoChargeN1", 3}}) {
    auto* c = new TWidgetGraphique(nom, PanelExN1);
    c->setMinimumSize(220, 180);
    gN1->addWidget(c, 0, colonne);
  }
  LabelAucunProduitsN1 = L("LabelAucunProduitsN1", PanelExN1, "Aucune répartition des produits trouvée");
  LabelAucunChargeN1 = L("LabelAucunChargeN1", PanelExN1, "Aucune répartition de charges trouvées");
  gN1->addWidget(LabelAucunProduitsN1, 1, 0);
  gN1->addWidget(LabelAucunChargeN1, 1, 2);
  gN1->addWidget(PanneauRepartitionProduits(PanelExN1, VirtualImageDeplieProduitN1, "VirtualImageDeplieProduitN1",
                                            LabelRepartitionProduitsN1, "LabelRepartitionProduitsN1"),
                 2, 0);
  g->addWidget(PanelExN1, 3, 0, 1, 4);
  for (int i = 0; i < 8; ++i) g->addWidget(ActivityIndicatorsExN[i], 4, i % 4);

  // Row 2: customers and suppliers; treasury.
  auto* rang2 = new QWidget(this);
  auto* h2 = new QHBoxLayout(rang2);
  PanelClientsFournisseurs = Panneau("PanelClientsFournisseurs", rang2, g);
  ActivityIndicatorClients = CreerIndicateur("ActivityIndicatorClients", rang2);
  h2->addWidget(ActivityIndicatorClients);
  const char* const clients[] = {"LabelFournDette", "LabelFournRegl1", "LabelDetteN", "LabelJoursFournN",
                                 "LabelClientDette", "LabelClientRelance", "LabelCreanceN", "LabelJoursClientN"};
  r = 0;
  for (const char* n : clients) {
    QLabel* l = L(n, PanelClientsFournisseurs);
    g->addWidget(l, r++, 0);
    // Only the totals and the amounts to settle or chase open a window. eventFilter picks the
    // window from these same names, so a label added here needs its case there.
    if (std::string(n) == "LabelClientDette" || std::string(n) == "LabelClientRelance" || std::string(n) == "LabelFournDette" ||
        std::string(n) == "LabelFournRegl1") {
      l->setCursor(Qt::PointingHandCursor);
      l->installEventFilter(this);
    }
  }
  VirtualImageClientFournisseurs = new QToolButton(PanelClientsFournisseurs);
  VirtualImageClientFournisseurs->setObjectName("VirtualImageClientFournisseurs");
  connect(VirtualImageClientFournisseurs, &QToolButton::clicked, this, &TFrameFinanciersSynthetiques::VirtualImageClientFournisseursClick);
  g->addWidget(VirtualImageClientFournisseurs, r++, 0);
  PanelClientsNM1 = new QWidget(PanelClientsFournisseurs);
  PanelClientsNM1->setObjectName("PanelClientsNM1");
  auto* vNM1 = new QVBoxLayout(PanelClientsNM1);
  for (const char* n : {"LabelDetteNM1", "LabelJoursFournNM1", "LabelCreanceNM1", "LabelJoursClientNM1"}) vNM1->addWidget(L(n, PanelClientsNM1));
  g->addWidget(PanelClientsNM1, r, 0);
  h2->addWidget(PanelClientsFournisseurs);

  PanelTresorerie = Panneau("PanelTresorerie", rang2, g);
  ActivityIndicatorTresorerie = CreerIndicateur("ActivityIndicatorTresorerie", rang2);
  h2->addWidget(ActivityIndicatorTresorerie);
  int c = 0;
  for (const char* t : {"N° Compte", "Solde réel", "Dernier rapprochement bancaire", "Solde pointé"}) g->addWidget(L("LabelEnteteTresorerie", PanelTresorerie, t), 0, c++);
  PanelBanques = new QWidget(PanelTresorerie);
  PanelBanques->setObjectName("PanelBanques");
  // The layout installs itself on the panel. RemplirTresorerie reaches it through Liste->layout(),
  // so both lists need one before the first fill.
  new QVBoxLayout(PanelBanques);
  PanelCaisses = new QWidget(PanelTresorerie);
  PanelCaisses->setObjectName("PanelCaisses");
  new QVBoxLayout(PanelCaisses);
  g->addWidget(PanelBanques, 1, 0, 1, 4);
  g->addWidget(PanelCaisses, 3, 0, 1, 4);
  // The totals' rows under the banks, under the cash accounts and last: their title, real and reconciled balances.
  const struct {
    const char* Nom;
    const char* Titre;
    int Ligne;
    QLabel** Reel;
    QLabel** Pointe;
  } totaux[] = {{"Banque", "Total Banque", 2, &LabelTotalBanqueReel, &LabelTotalBanquePointe},
                {"Caisse", "Total Caisse", 4, &LabelTotalCaisseReel, &LabelTotalCaissePointe},
                {"General", "Total Général", 5, &LabelTotalGeneralReel, &LabelTotalGeneralPointe}};
  // The two totals go to columns 1 and 3, under the real and reconciled balance headings; column 2
  // holds the date of the last reconciliation and has no total.
  for (const auto& t : totaux) {
    const std::string nom = t.Nom;
    g->addWidget(L(("LabelTitreTotal" + nom).c_str(), PanelTresorerie, t.Titre), t.Ligne, 0);
    *t.Reel = L(("LabelTotal" + nom + "Reel").c_str(), PanelTresorerie);
    *t.Pointe = L(("LabelTotal" + nom + "Pointe").c_str(), PanelTresorerie);
    g->addWidget(*t.Reel, t.Ligne, 1);
    g->addWidget(*t.Pointe, t.Ligne, 3);
  }
  h2->addWidget(PanelTresorerie);

  // The five foldable sections, each under its 48-pixel header whose fold icon holds its unfolded height
  // (hint) and its row (tag); the blocks built above move into them.
  auto section = [&](const char* Nom, const char* Titre, int32_t Hauteur, int32_t Rang, const char* Cle, QBoxLayout* Ligne,
                     std::initializer_list<QWidget*> Contenu) {
    auto* sec = new QWidget(this);
    sec->setObjectName(Nom);
    // Name of the registry value that keeps this section's height, read in Charger and written in
    // VirtualImageIndicateurClick.
    sec->setProperty("Cle", Cle);
    auto* vs = new QVBoxLayout(sec);
    vs->setContentsMargins(0, 0, 0, 0);
    auto* entete = new QWidget(sec);
    entete->setObjectName(QString("KELMenuModule") + Nom);
    entete->setFixedHeight(kHauteurEnteteSection);
    entete->installEventFilter(this);
    auto* he = new QHBoxLayout(entete);
    he->addWidget(L((std::string("LabelTitre") + Nom).c_str(), entete, Titre), 1);
    auto* image = new QToolButton(entete);
    image->setObjectName(QString("VirtualImage") + Nom);
    // VirtualImageIndicateurClick converts this text back with toInt when it unfolds the section,
    // so it must stay a bare number: with any other wording the conversion gives 0 and the section
    // would open no higher than its header.
    image->setToolTip(QString::number(Hauteur));
    image->setProperty("Tag", Rang);
    Icone(image, "7");
    connect(image, &QToolButton::clicked, this, [this, image] { VirtualImageIndicateurClick(image); });
    he->addWidget(image);
    vs->addWidget(entete);
    auto* corps = new QWidget(sec);
    auto* hc = new QHBoxLayout(corps);
    hc->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : Contenu) {
      // The block leaves the layout of its former row before it joins this one, and addWidget then
      // makes it a child of corps. For a block not yet placed in a layout, such as
      // PanelChargesProduits, removeWidget does nothing.
      if (QLayout* ancien = w->parentWidget() ? w->parentWidget()->layout() : nullptr) ancien->removeWidget(w);
      hc->addWidget(w);
    }
    vs->addWidget(corps, 1);
    sec->setFixedHeight(Hauteur);
    Ligne->addWidget(sec);
    // The position matters: Charger and VirtualImageExN1Click reach the charges and products as
    // Sections[2], so the section calls below must keep that one third.
    Sections.push_back(sec);
    return sec;
  };
  section("SectionGeneral", "Général", 356, 0, "Hauteur_Chiffres_affaire", h0, {PanelInfos, PanelCA, ActivityIndicatorStat, PanelStatistiques});
  section("SectionCapitaux", "Capitaux propres", 356, 0, "Hauteur_Capitaux_Propres", h0, {ActivityIndicatorCapitaux, PanelCapitaux});
  section("SectionChargesProduits", "Charges et produits", 345, 1, "Hauteur_Charges_Produits", v, {PanelChargesProduits});
  section("SectionClients", "Clients/Fournisseurs", 318, 2, "Hauteur_Clients_Fournisseurs", h2, {ActivityIndicatorClients, PanelClientsFournisseurs});
  section("SectionTresorerie", "Trésorerie", 318, 2, "Hauteur_Tresorerie", h2, {ActivityIndicatorTresorerie, PanelTresorerie});
  // Added after the section calls because the charges and products section goes straight into v:
  // rang2 must come later to stand below it.
  v->addWidget(rang2);
  // The pies' hover: one 10-millisecond timer each, stopped until a slice is under the pointer.
  for (const char* nom : {"ChartProduitsN", "ChartChargeN", "ChartProduitsN1", "ChartChargeN1"}) {
    TWidgetGraphique* pie = Chart(nom);
    // Without tracking, Qt sends mouse moves only while a button is held, and hovering would do
    // nothing.
    pie->setMouseTracking(true);
    pie->installEventFilter(this);
    auto* t = new QTimer(this);
    t->setInterval(10);
    connect(t, &QTimer::timeout, this, [this, pie] { PasPie(pie); });
    // The map also tells eventFilter which charts are pies: a curve is a TWidgetGraphique too but
    // has no entry, so its mouse events are left alone.
    TimersPies[pie] = t;
  }
  // The information side panel opens and closes from its icon.
  VirtualImageInfoGeneral = new QToolButton(PanelInfos);
  VirtualImageInfoGeneral->setObjectName("VirtualImageInfoGeneral");
  Icone(VirtualImageInfoGeneral, "9");
  static_cast<QGridLayout*>(PanelInfos->layout())->addWidget(VirtualImageInfoGeneral, 0, 1);
  connect(VirtualImageInfoGeneral, &QToolButton::clicked, this, &TFrameFinanciersSynthetiques::VirtualImageInfoGeneralClick);

  // Makes a one-second timer tied to a method of the frame, without starting it. The frame is its
  // parent and so deletes it.
  auto timer = [this](void (TFrameFinanciersSynthetiques::*Tick)()) {
    auto* t = new QTimer(this);
    t->setInterval(1000);
    connect(t, &QTimer::timeout, this, Tick);
    return t;
  };
  TimerEvoCA = timer(&TFrameFinanciersSynthetiques::TimerEvoCATimer);
  TimerExN = timer(&TFrameFinanciersSynthetiques::TimerExNTimer);
  TimerTresorerie = timer(&TFrameFinanciersSynthetiques::TimerTresorerieTimer);
}

void TFrameFinanciersSynthetiques::SurvolPie(TWidgetGraphique* Pie, int32_t X, int32_t Y) {
  // No ring means that the chart has nothing to hover yet, so the move is ignored.
  TSerieGraphique* anneau = Pie->Anneau();
  if (!anneau) return;
  // One pie at a time: another pie's hover ends first.
  for (auto& [autre, timer] : TimersPies)
    if (autre != Pie && timer->isActive()) QuitterPie(autre);
  // SecteurSous turns the pointer position into a slice, and the answer of Survol decides whether
  // the pie still needs animation steps. The Survol object is shared by the four pies, which is
  // why another active pie is closed just before.
  if (Survol.Survol(*anneau, Pie->SecteurSous(X, Y)))
    TimersPies[Pie]->start();
  else
    TimersPies[Pie]->stop();
  Pie->update();
}

// The timer is stopped even when the pie has lost its ring in the meantime, so no animation step
// stays scheduled after the pointer has left.
void TFrameFinanciersSynthetiques::QuitterPie(TWidgetGraphique* Pie) {
  if (TSerieGraphique* anneau = Pie->Anneau()) Survol.Quitter(*anneau);
  TimersPies[Pie]->stop();
  Pie->update();
}

void TFrameFinanciersSynthetiques::PasPie(TWidgetGraphique* Pie) {
  TSerieGraphique* anneau = Pie->Anneau();
  // One animation step per tick; the timer stops itself when the ring is gone or when Pas reports
  // that there is nothing left to move, and a later hover starts it again.
  if (!anneau || !Survol.Pas(*anneau)) {
    TimersPies[Pie]->stop();
    return;
  }
  Pie->update();
}

// Only observes: after its own reaction each event goes on to the base class, so the watched
// widgets still receive their mouse events. The cases are tested one after another and rest on the
// object's type, its address or its name.
bool TFrameFinanciersSynthetiques::eventFilter(QObject* Objet, QEvent* Event) {
  if (auto* pie = dynamic_cast<TWidgetGraphique*>(Objet); pie && TimersPies.count(pie)) {
    if (Event->type() == QEvent::MouseMove) {
      const QPoint p = static_cast<QMouseEvent*>(Event)->position().toPoint();
      SurvolPie(pie, p.x(), p.y());
    } else if (Event->type() == QEvent::Leave) {
      QuitterPie(pie);
    }
  }
  // The two clickable information lines read as links: underlined while the mouse is over them (the points in
  // suspense only while they open the recap).
  if ((Event->type() == QEvent::Enter || Event->type() == QEvent::Leave) && (Objet == LabelPointSuspens || Objet == LabelCompteAttente)) {
    auto* l = static_cast<QLabel*>(Objet);
    QFont police = l->font();
    police.setUnderline(Event->type() == QEvent::Enter && (Objet == LabelCompteAttente || l->property("Cliquable").toBool()));
    l->setFont(police);
  }
  if (Event->type() == QEvent::MouseButtonRelease) {
    // A section header folds or unfolds its section, the saved height left as it is.
    if (Objet->objectName().startsWith("KELMenuModule"))
      if (auto* image = static_cast<QWidget*>(Objet)->findChild<QToolButton*>()) VirtualImageIndicateurClick(image, false);
    if (Objet == LabelPointSuspens) LabelPointSuspensClick();
    if (Objet == LabelCompteAttente) LabelCompteAttenteClick();
    const std::string nom = Objet->objectName().toStdString();
    if (nom == "LabelClientDette") {
      TFormChoixRelance f;
      f.AfficherClient = true;
      ExecuterModal(f);
    } else if (nom == "LabelClientRelance" || nom == "LabelFournDette" || nom == "LabelFournRegl1") {
      TFormSelectEditionEcheancier f;
      // True for the customers to chase, false for the two supplier labels, which open the same
      // window on the supplier side.
      f.AfficherClient = nom == "LabelClientRelance";
      ExecuterModal(f);
    } else if (nom == "LabelCompte") {
      // The row's caption is "<account> - <bank>".
      const std::string texte = static_cast<QLabel*>(Objet)->text().toStdString();
      TFormSelectionGrandLivre f;
      // Takes what stands before the first dash: "512000 - BANQUE" gives "512000 ", trimmed to
      // "512000". Without a dash, find returns npos and the whole text is taken. RemplirTresorerie
      // writes this caption, so its separator cannot change alone.
      f.CptCode = Trim(texte.substr(0, texte.find('-')));
      ExecuterModal(f);
    }
  }
  return QWidget::eventFilter(Objet, Event);
}

// Puts the frame back to waiting without launching any gathering: the timers started at the end
// pick up what the dashboard object has or will have. The flags and indicators must be reset
// before that, or a tick would take a block for already filled and leave its old figures.
void TFrameFinanciersSynthetiques::Charger() {
  // One flag per figure set, because the four statistics and the two sides of the third row may
  // become available on different ticks.
  MargesOK = VaOK = EBEoK = ResultatOK = ClientOK = FournisseurOK = false;
  for (QLabel* i : {ActivityIndicatorInfo, ActivityIndicatorCA, ActivityIndicatorStat, ActivityIndicatorCapitaux, ActivityIndicatorTresorerie,
                    ActivityIndicatorClients})
    i->show();
  for (QLabel* i : ActivityIndicatorsExN) i->show();
  for (QWidget* w : std::initializer_list<QWidget*>{LabelVentes, LabelResultatInfo, LabelSoldeBancaire, LabelCompteAttente, LabelPointSuspens,
                                                    PanelStatistiques, PanelCapitaux, PanelTresorerie, PanelClientsFournisseurs,
                                                    LabelAucunProduitsN, LabelAucunProduitsN1, LabelAucunChargeN, LabelAucunChargeN1})
    w->hide();
  for (const char* c : {"ChartEvolutionCA", "ChartEvoCaChPrN", "ChartEvoCaChPrN1", "ChartProduitsN", "ChartProduitsN1", "ChartChargeN",
                        "ChartChargeN1", "ChartEvoChargeN", "ChartEvoChargeN1"})
    Chart(c)->hide();
  // From the accounting menu the amounts are in euros and the N-1 set is open with no toggle. The
  // row becomes 345 + 220 = 565 pixels high here, before the saved heights are read, so that 565
  // is the default when none was saved.
  if (DepuisMenuCompta) {
    AfficherKiloEuro = false;
    VirtualImageExN1->hide();
    LabelExN1->hide();
    PanelExN1->show();
    Sections[2]->setFixedHeight(345 + kHauteurExN1);
  }
  Texte(LabelUniteCA, AfficherKiloEuro ? "k€" : "€");
  // The saved heights, each defaulting to the current one; a section as high as its header is folded (the
  // charges and products row: 50).
  for (QWidget* sec : Sections) {
    // The value read is both the height to apply and the fold state. For the treasury, 318 gives
    // an open section with icon "7", and 48 gives a folded one with icon "6".
    const int32_t h = LireReglage(kCleFrameIndicateur, sec->property("Cle").toString().toStdString(), sec->height());
    const bool charges = sec->objectName() == "SectionChargesProduits";
    sec->setFixedHeight(std::max(h, kHauteurEnteteSection));
    const bool plie = charges ? h == 50 : h <= kHauteurEnteteSection;
    // Looked up by its full name because a section's body may hold other tool buttons, such as
    // VirtualImageExN1 in the charges and products.
    Icone(sec->findChild<QToolButton*>("VirtualImage" + sec->objectName()), plie ? "6" : "7");
  }
  // A start date of 0 means that there is no previous year: the N-1 figures and toggles then stay
  // out of the display.
  AFficherNM1 = DebutExerciceNMoins(1) != 0;
  DataModuleBDDCompta().RafraichirTableauAccueil = false;
  // The points line is clickable only once it shows points outside company client access (first tick).
  LabelPointSuspens->setProperty("Cliquable", false);
  LabelPointSuspens->setCursor(Qt::ArrowCursor);
  TimerEvoCA->start();
  TimerExN->start();
  TimerTresorerie->start();
}

void TFrameFinanciersSynthetiques::Rafraichir() {
  // The gathering is relaunched before Charger starts the timers, so the ticks wait on the new
  // request. Without a dashboard object the blocks simply go back to waiting.
  if (FTableauBord) FTableauBord->LancerRecuperationFrameFinanciere();
  // Direct children only: deleting a row deletes its labels, and a list that also held those
  // labels would lead to deleting them twice.
  for (QWidget* liste : {PanelBanques, PanelCaisses})
    for (QWidget* w : liste->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete w;
  Charger();
}

// Gathers the points alone and puts only the information block back to waiting. The other blocks
// keep their hidden indicators, so the restarted ticks leave them as they are, and the timer stops
// again once the texts are back.
void TFrameFinanciersSynthetiques::RafraichirPtSuspens() {
  if (FTableauBord) FTableauBord->LancerRecuperation(ttbrPointEnSuspens);
  TimerEvoCA->start();
  for (QLabel* l : {LabelVentes, LabelResultatInfo, LabelSoldeBancaire, LabelCompteAttente, LabelPointSuspens}) l->hide();
  ActivityIndicatorInfo->show();
}

// Writes one set of statistics into the labels named by the caller, in the order used when they
// were built. The first three texts are written whatever their content, while the N-1 share, the
// difference and the percentage disappear when empty.
void TFrameFinanciersSynthetiques::Remplir(const TBlocIndicateur& B, const char* Valeur, const char* PartCA, const char* ValeurNM1,
                                           const char* PartCANM1, const char* Diff, const char* DiffPct, QLabel* Image) {
  Texte(Label(Valeur), B.Valeur);
  Texte(Label(PartCA), B.PartCA);
  Texte(Label(ValeurNM1), B.ValeurNM1);
  Facultatif(Label(PartCANM1), {B.PartCANM1, clBlack});
  Facultatif(Label(Diff), B.Difference);
  Facultatif(Label(DiffPct), B.DifferencePourcentage);
  Tendance(Image, B.Icone);
}

// Fills the information, turnover, statistics and equity blocks, each on the first tick where its
// data is there. Statistics and equity also wait for the turnover, as their tests sit inside its
// condition.
void TFrameFinanciersSynthetiques::TimerEvoCATimer() {
  if (!FTableauBord) return;
  const bool kilo = AfficherKiloEuro;
  // The texts say the sales worker's figures too (sales against charges, result, bank balance, suspense
  // accounts): they wait for it to end, the points' result kept announced until then.
  if (!ActivityIndicatorInfo->isHidden() && !FTableauBord->ChiffreAffaire().TraitementEnCours &&
      FTableauBord->VariableDisponible(ttbrPointEnSuspens)) {
    const TInformationsFinancieres i = InformationsFinancieres(
        FTableauBord->DiffVentesCharge().DifferenceVenteCharge, FTableauBord->InfoResultat().DifferenceNetNM1,
        FTableauBord->InfoSoldeBancaire().Solde, FTableauBord->InfoCompteAttente(), FTableauBord->PointEnSuspens().NombrePointEnSuspens,
        DateRevision(), kilo, ConnexionCollaborateur().AccesClientComptaEntWeb());
    Texte(LabelVentes, i.Ventes);
    Texte(LabelResultatInfo, i.Resultat);
    Texte(LabelSoldeBancaire, i.SoldeBancaire);
    Texte(LabelCompteAttente, i.CompteAttente);
    Texte(LabelPointSuspens, i.PointsSuspens);
    LabelPointSuspens->setProperty("Cliquable", i.PointsCliquable);
    LabelPointSuspens->setCursor(i.PointsCliquable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // A folded panel is 20 pixels wide: its texts are written but stay hidden, and
    // VirtualImageInfoGeneralClick shows them on reopening because the indicator is then hidden.
    if (PanelInfos->width() > 20)
      for (QLabel* l : {LabelVentes, LabelResultatInfo, LabelSoldeBancaire, LabelCompteAttente, LabelPointSuspens}) l->show();
    ActivityIndicatorInfo->hide();
  }
  if (FTableauBord->VariableDisponible(ttbrChiffreAffaire)) {
    if (!ActivityIndicatorCA->isHidden()) {
      const TChiffreAffaireAffiche ca = ChiffreAffaireAffiche(FTableauBord->ChiffreAffaire(), AFficherNM1, kilo);
      Texte(Label("LabelCA1"), ca.N);
      Texte(Label("LabelCA2"), ca.NM1);
      Facultatif(Label("LabelCADiffPercent"), ca.Difference);
      Tendance(ImageTendanceCA, ca.Icone);
      Chart("ChartEvolutionCA")->SetGraphique(ca.Graphique);
      Chart("ChartEvolutionCA")->show();
      ActivityIndicatorCA->hide();
    }
    // The hidden panel means that the block is not complete. The four sets may arrive in any
    // order; each is written once, remembered by its flag, and the panel appears only when the
    // last one is in.
    if (PanelStatistiques->isHidden()) {
      if (!MargesOK && FTableauBord->VariableDisponible(ttbrMarges)) {
        Remplir(BlocIndicateur(FTableauBord->Marges(), false, AFficherNM1, kilo), "LabelMarges1", "LabelMargeCA", "LabelMarges2",
                "LabelMargeNM1CA", "LabelMargeProgress", "LabelMargesDiffPercent", ImageTendanceMarge);
        MargesOK = true;
      }
      if (!ResultatOK && FTableauBord->VariableDisponible(ttbrResultat)) {
        const TBlocIndicateur b = BlocIndicateur(FTableauBord->Resultat(), true, AFficherNM1, kilo);
        Texte(Label("LabelResultat"), b.Legende);
        Remplir(b, "LabelResultat1", "LabelResultatCAN", "LabelResultat2", "LabelResultatCANM1", "LabelResultatDiff",
                "LabelResultatDiffPercent", ImageTendanceResultat);
        ResultatOK = true;
      }
      if (!VaOK && FTableauBord->VariableDisponible(ttbrValeurAjouter)) {
        Remplir(BlocIndicateur(FTableauBord->ValeurAjoutee(), false, AFficherNM1, kilo), "LabelVA1", "LabelVACAN", "LabelVA2",
                "LabelVACANM1", "LabelDiffVA", "LabelVADiffPercent", ImageTendanceVA);
        VaOK = true;
      }
      if (!EBEoK && FTableauBord->VariableDisponible(ttbrEBE)) {
        Remplir(BlocIndicateur(FTableauBord->EBE(), false, AFficherNM1, kilo), "LabelEBE1", "LabelEBECAN", "LabelEBE2", "LabelEBECANM1",
                "LabelEBEDiff", "LabelEBEDiffPourcent", ImageTendanceEBE);
        EBEoK = true;
      }
      PanelStatistiques->setVisible(MargesOK && ResultatOK && VaOK && EBEoK);
      // The exact opposite of the panel: the indicator goes away on the same tick that shows the
      // figures, which also lets the timer stop below.
      ActivityIndicatorStat->setVisible(PanelStatistiques->isHidden());
    }
    if (PanelCapitaux->isHidden() && FTableauBord->VariableDisponible(ttbrCapitauxPropre)) {
      const TCapitauxAffiches c = CapitauxAffiches(FTableauBord->CapitauxPropre(), AFficherNM1, kilo);
      const char* const noms[9][2] = {{"LabelCapital1", "LabelCapital2"},       {"LabelPrimeEmissionN", "LabelPrimeEmissionNM1"},
                                      {"LabelEcartReevalN", "LabelEcartReevalNM1"}, {"LabelReserve1", "LabelReserve2"},
                                      {"LabelCPRANN", "LabelCPRANNM1"},           {"LabelResultCP1", "LabelResultCP2"},
                                      {"LabelSubventionN", "LabelSubventionNM1"}, {"LabelProvisionN", "LabelProvisionNM1"},
                                      {"LabelSommeCP1", "LabelSommeCP2"}};
      for (size_t i = 0; i < 9; ++i) {
        Texte(Label(noms[i][0]), c.Lignes[i].N);
        Texte(Label(noms[i][1]), c.Lignes[i].NM1);
      }
      Facultatif(LabelCPDiffPercent, c.Difference);
      Tendance(ImageTendanceCP, c.Icone);
      PanelCapitaux->show();
      ActivityIndicatorCapitaux->hide();
    }
  }
  if (ActivityIndicatorInfo->isHidden() && ActivityIndicatorCA->isHidden() && ActivityIndicatorStat->isHidden() &&
      ActivityIndicatorCapitaux->isHidden())
    TimerEvoCA->stop();
  // Runs on each tick that reaches this point and not just the last, so the callback has to cope
  // with blocks that are not filled yet.
  if (DepuisEdition && PreparerEditions) PreparerEditions();
}

// Draws one split and settles the three widgets that go with it: the pie, its "none found" message
// and its indicator. A null split is handled like an empty one, giving the message in place of the
// pie.
void TFrameFinanciersSynthetiques::RemplirPie(TWidgetGraphique* Pie, QLabel* Aucun,
                                              const std::shared_ptr<const std::vector<std::pair<std::string, Currency>>>& R,
                                              QLabel* Indicateur) {
  TGraphique g;
  g.Legende = true;
  // The title follows from the widget's object name, so a renamed product pie would be titled as
  // charges.
  g.Titre = Pie->objectName().startsWith("ChartProduits") ? "Répartition des produits" : "Répartition des charges";
  g.Series = {SerieRepartition(R ? *R : std::vector<std::pair<std::string, Currency>>{}, AfficherKiloEuro)};
  // Read before g is moved into the widget; afterwards its series can no longer be relied on. The
  // result is also kept as the "Vide" property, so unfolding the side panel does not show an empty
  // pie.
  const bool vide = g.Series[0].Points.empty();
  Pie->SetGraphique(std::move(g));
  Pie->setProperty("Vide", vide);
  // A product split whose side panel is closed keeps its pie hidden.
  Pie->setVisible(!vide && !Pie->property("Replie").toBool());
  Aucun->setVisible(vide);
  Indicateur->hide();
}

void TFrameFinanciersSynthetiques::TimerExNTimer() {
  if (!FTableauBord || !FTableauBord->VariableDisponible(ttbrEvolutionChargeProduit)) return;
  const bool kilo = AfficherKiloEuro;
  const TEvolutionChargeProduit e = FTableauBord->EvolutionChargeProduit();
  // The toggle needs a previous year, and from the accounting menu it stays hidden since the N-1
  // set is already open there.
  const bool bascule = AFficherNM1 && !DepuisMenuCompta;
  VirtualImageExN1->setVisible(bascule);
  LabelExN1->setVisible(bascule);
  // A monthly chart drawn once, from its months (none when they are missing).
  const auto courbe = [&](const char* Nom, QLabel* Indicateur, const auto& D, auto Graphique) {
    // A hidden indicator means that the curve has been drawn; leaving here avoids drawing it
    // again.
    if (Indicateur->isHidden()) return;
    using TMois = std::decay_t<decltype(*D)>;
    Chart(Nom)->SetGraphique(Graphique(D ? *D : TMois{}, kilo));
    Chart(Nom)->show();
    Indicateur->hide();
  };
  courbe("ChartEvoCaChPrN", ActivityIndicatorsExN[0], e.DictCAChargeProduitN, GraphiqueChargesProduits);
  courbe("ChartEvoCaChPrN1", ActivityIndicatorsExN[1], e.DictCAChargeProduitNM1, GraphiqueChargesProduits);
  const TChoixRepartitions choix = ChoixRepartitions(RevisionApresFinExercice(), FTableauBord->CompExAnterieur());
  Texte(LabelExN1, choix.LibelleBascule);
  // The choice swaps the two years of the pies only: with HautDepuisNM1 the upper pies,
  // ChartProduitsN and ChartChargeN, show the N-1 splits and the lower ones those of N. The curves
  // keep their own year. These are references into e, which lives until the end of the method.
  const auto& produitsHaut = choix.HautDepuisNM1 ? e.DictRepartitionProduitNM1 : e.DictRepartitionProduitN;
  const auto& chargesHaut = choix.HautDepuisNM1 ? e.DictRepartitionChargeNM1 : e.DictRepartitionChargeN;
  const auto& produitsBas = choix.HautDepuisNM1 ? e.DictRepartitionProduitN : e.DictRepartitionProduitNM1;
  const auto& chargesBas = choix.HautDepuisNM1 ? e.DictRepartitionChargeN : e.DictRepartitionChargeNM1;
  auto pie = [&](const char* Nom, QLabel* Aucun, const auto& R, QLabel* Indicateur) {
    // With ChaquePassage a pie is filled again even if its indicator is already hidden; otherwise
    // it is filled once, like the curves.
    if (choix.ChaquePassage || !Indicateur->isHidden()) RemplirPie(Chart(Nom), Aucun, R, Indicateur);
  };
  pie("ChartProduitsN", LabelAucunProduitsN, produitsHaut, ActivityIndicatorsExN[2]);
  pie("ChartChargeN", LabelAucunChargeN, chargesHaut, ActivityIndicatorsExN[3]);
  pie("ChartProduitsN1", LabelAucunProduitsN1, produitsBas, ActivityIndicatorsExN[4]);
  pie("ChartChargeN1", LabelAucunChargeN1, chargesBas, ActivityIndicatorsExN[5]);
  courbe("ChartEvoChargeN", ActivityIndicatorsExN[6], e.DictEvolutionChargeN, GraphiqueChargesExploitation);
  courbe("ChartEvoChargeN1", ActivityIndicatorsExN[7], e.DictEvolutionChargeNM1, GraphiqueChargesExploitation);
  bool fini = true;
  // The calls above hide the eight indicators whether or not there was data to draw, so the first
  // pass that gets beyond the opening test also stops the timer.
  for (QLabel* i : ActivityIndicatorsExN) fini = fini && i->isHidden();
  if (fini) TimerExN->stop();
}

// Replaces the rows of one list and adds their balances to Reel and Pointe. It does not reset
// these, so the caller must pass totals that start at zero.
void TFrameFinanciersSynthetiques::RemplirTresorerie(QWidget* Liste, const std::vector<TDetailTresorerie>& Lignes, Currency& Reel,
                                                     Currency& Pointe) {
  for (QWidget* w : Liste->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete w;
  for (size_t i = 0; i < Lignes.size(); ++i) {
    const TDetailTresorerie& d = Lignes[i];
    auto* ligne = new QWidget(Liste);
    ligne->setObjectName(QString("LigneTresorerie%1").arg(i));
    ligne->setFixedHeight(30);
    if (i % 2 == 0) {
      ligne->setAutoFillBackground(true);
      QPalette p = ligne->palette();
      p.setColor(QPalette::Window, CouleurCanevasQt(TGestionCouleur::StringToColorVR("GRIS_LIGNE_VR")));
      ligne->setPalette(p);
    }
    auto* h = new QHBoxLayout(ligne);
    // The label name and the " - " separator are both read by eventFilter to open the ledger of
    // the clicked account.
    QLabel* compte = L("LabelCompte", ligne, (d.Compte + " - " + utf8::Debut(d.Banque, 20)).c_str());
    compte->setCursor(Qt::PointingHandCursor);
    compte->installEventFilter(this);
    h->addWidget(compte, 1);
    QLabel* solde = L("LabelSolde", ligne, TexteMontant(d.Solde, AfficherKiloEuro).c_str());
    solde->setAlignment(Qt::AlignRight);
    h->addWidget(solde);
    // A date of 0 stands for an account without reconciliation and leaves the cell empty.
    QLabel* date = L("LabelRapprochement", ligne, d.DernierRapprochement != 0 ? DateToStr(d.DernierRapprochement).c_str() : "");
    date->setAlignment(Qt::AlignCenter);
    h->addWidget(date);
    QLabel* pointe = L("LabelSoldeReleve", ligne, TexteMontant(d.SoldeReleve, AfficherKiloEuro).c_str());
    pointe->setAlignment(Qt::AlignRight);
    h->addWidget(pointe);
    Liste->layout()->addWidget(ligne);
    Reel += d.Solde;
    Pointe += d.SoldeReleve;
  }
  // Three accounts give 90 pixels and an empty list gives 0, so a panel without accounts takes no
  // height of its own.
  Liste->setFixedHeight(static_cast<int>(Lignes.size()) * 30);
}

void TFrameFinanciersSynthetiques::TimerTresorerieTimer() {
  if (!FTableauBord) return;
  const bool kilo = AfficherKiloEuro;
  // The hidden panel means still to fill, so the rows are built once per load even though the
  // timer may go on for the customers and suppliers.
  if (PanelTresorerie->isHidden() && FTableauBord->VariableDisponible(ttbrTresorerie)) {
    const TTresorerie t = FTableauBord->Tresorerie();
    Currency banqueReel, banquePointe, caisseReel, caissePointe;
    // A missing list is passed as an empty one: the panel is cleared and its totals remain at
    // their starting value.
    RemplirTresorerie(PanelBanques, t.ListeTresorerieBancaire ? *t.ListeTresorerieBancaire : std::vector<TDetailTresorerie>{}, banqueReel,
                      banquePointe);
    RemplirTresorerie(PanelCaisses, t.ListeTresorerieCaisse ? *t.ListeTresorerieCaisse : std::vector<TDetailTresorerie>{}, caisseReel,
                      caissePointe);
    Texte(LabelTotalBanqueReel, TexteMontant(banqueReel, kilo));
    Texte(LabelTotalBanquePointe, TexteMontant(banquePointe, kilo));
    Texte(LabelTotalCaisseReel, TexteMontant(caisseReel, kilo));
    Texte(LabelTotalCaissePointe, TexteMontant(caissePointe, kilo));
    // Added up from the amounts and not from the displayed texts, so a display in thousands does
    // not bring its rounding into the general total. For example 1200 at the bank and 300 in cash
    // give 1500.
    Texte(LabelTotalGeneralReel, TexteMontant(banqueReel + caisseReel, kilo));
    Texte(LabelTotalGeneralPointe, TexteMontant(banquePointe + caissePointe, kilo));
    PanelTresorerie->show();
    ActivityIndicatorTresorerie->hide();
  }
  if (PanelClientsFournisseurs->isHidden()) {
    // A side's six labels: the total, what to settle or chase, then the balance and its days of turnover for N
    // and N-1; the captions of the first two and of the balances.
    const auto tiers = [&](const std::array<const char*, 6>& Labels, const std::array<const char*, 3>& Textes,
                           const auto& Total, const auto& ATraiter, double SoldeN, int32_t JoursN, double SoldeNM1,
                           int32_t JoursNM1) {
      Texte(Label(Labels[0]), Textes[0] + TexteMontant(Total, kilo));
      Texte(Label(Labels[1]), Textes[1] + TexteMontant(ATraiter, kilo));
      Texte(Label(Labels[2]), Textes[2] + TexteMontant(SoldeN, kilo));
      Texte(Label(Labels[3]), "Equivalent jours CA : " + std::to_string(JoursN) + " J");
      Texte(Label(Labels[4]), Textes[2] + TexteMontant(SoldeNM1, kilo));
      Texte(Label(Labels[5]), "Equivalent jours CA : " + std::to_string(JoursNM1) + " J");
    };
    // Suppliers and customers are gathered apart and may arrive in either order. Each side is
    // written once into the still hidden panel, which is shown only when both are there.
    if (!FournisseurOK && FTableauBord->VariableDisponible(ttbrFournisseur)) {
      const TFournisseur f = FTableauBord->Fournisseur();
      tiers({"LabelFournDette", "LabelFournRegl1", "LabelDetteN", "LabelJoursFournN", "LabelDetteNM1", "LabelJoursFournNM1"},
            {"Je dois à mes fournisseurs : ", "Fournisseurs à régler : ", "Dettes fournisseurs et comptes rattachés : "},
            f.MontantFournisseur, f.MontantARegler, f.MontantDetteN, f.NombreJoursN, f.MontantDetteNM1, f.NombreJoursNM1);
      FournisseurOK = true;
    }
    if (!ClientOK && FTableauBord->VariableDisponible(ttbrClient)) {
      const TClient c = FTableauBord->Client();
      tiers({"LabelClientDette", "LabelClientRelance", "LabelCreanceN", "LabelJoursClientN", "LabelCreanceNM1",
             "LabelJoursClientNM1"},
            {"Mes clients me doivent : ", "Clients à relancer : ", "Créances client et comptes rattachés : "},
            c.MontantClient, c.MontantARelancer, c.MontantCreanceN, c.NombreJoursN, c.MontantCreanceNM1, c.NombreJoursNM1);
      ClientOK = true;
    }
    VirtualImageClientFournisseurs->setVisible(AFficherNM1);
    if (ClientOK && FournisseurOK) {
      // The N-1 block starts folded under its toggle.
      PanelClientsNM1->hide();
      Icone(VirtualImageClientFournisseurs, "6");
      PanelClientsFournisseurs->show();
      ActivityIndicatorClients->hide();
    }
  }
  // Both blocks must be done: treasury alone would leave the customers and suppliers waiting for
  // ever if the timer stopped there.
  if (ActivityIndicatorTresorerie->isHidden() && ActivityIndicatorClients->isHidden()) TimerTresorerie->stop();
}

void TFrameFinanciersSynthetiques::VirtualImageIndicateurClick(QToolButton* Image, bool Enregistrer) {
  // The icon sits in the header and the header in the section, hence two parents up; another
  // widget level between them would make this fold the wrong one.
  QWidget* sec = Image->parentWidget()->parentWidget();
  const bool plier = IconeDe(Image) == "7";
  const bool charges = sec->objectName() == "SectionChargesProduits";
  // Unfolding takes the height held in the tooltip, 345 for the charges and products at first.
  // Folding gives 48, except for that section folded from its icon: it gets 50, the value by which
  // Charger recognises it as folded. A click on the header passes Enregistrer as false, so it
  // folds to 48 and writes nothing.
  const int32_t h = plier ? (charges && Enregistrer ? 50 : kHauteurEnteteSection) : Image->toolTip().toInt();
  sec->setFixedHeight(std::max(h, kHauteurEnteteSection));
  Icone(Image, plier ? "6" : "7");
  if (Enregistrer) EcrireReglage(kCleFrameIndicateur, sec->property("Cle").toString().toStdString(), h);
}

void TFrameFinanciersSynthetiques::VirtualImageClientFournisseursClick() {
  // Icon "7" marks the open state, as on the sections; with any other icon the click opens the
  // block.
  const bool montrer = IconeDe(VirtualImageClientFournisseurs) != "7";
  PanelClientsNM1->setVisible(montrer);
  Icone(VirtualImageClientFournisseurs, montrer ? "7" : "6");
}

// Builds the fold icon and caption beside a product pie, once for N and once for N-1. Image and
// Legende are references to the frame's members and are set here, so the click handler can tell
// the two icons apart.
QWidget* TFrameFinanciersSynthetiques::PanneauRepartitionProduits(QWidget* Parent, QToolButton*& Image, const char* NomImage,
                                                                  QLabel*& Legende, const char* NomLegende) {
  auto* panneau = new QWidget(Parent);
  auto* h = new QHBoxLayout(panneau);
  h->setContentsMargins(0, 0, 0, 0);
  Image = new QToolButton(panneau);
  Image->setObjectName(NomImage);
  Icone(Image, "9");
  QToolButton* image = Image;
  connect(image, &QToolButton::clicked, this, [this, image] { VirtualImageDeplieProduitNClick(image); });
  h->addWidget(image);
  Legende = L(NomLegende, panneau, "Répartition des produits");
  // The caption stands in for the pie while it is folded, so it starts hidden with the pie open.
  Legende->hide();
  h->addWidget(Legende, 1);
  return panneau;
}

void TFrameFinanciersSynthetiques::VirtualImageDeplieProduitNClick(QToolButton* Image) {
  const bool n = Image == VirtualImageDeplieProduitN;
  TWidgetGraphique* pie = Chart(n ? "ChartProduitsN" : "ChartProduitsN1");
  const bool fermer = IconeDe(Image) != "10";
  // Kept on the pie because a load may finish while it is folded: RemplirPie reads this property
  // and does not bring the pie back.
  pie->setProperty("Replie", fermer);
  // Unfolding shows the pie only if its data is loaded (indicator 2 for N, 4 for N-1) and not
  // empty. If it is still loading, RemplirPie shows it when the data comes.
  pie->setVisible(!fermer && ActivityIndicatorsExN[n ? 2 : 4]->isHidden() && !pie->property("Vide").toBool());
  (n ? LabelRepartitionProduitsN : LabelRepartitionProduitsN1)->setVisible(fermer);
  Icone(Image, fermer ? "10" : "9");
}

void TFrameFinanciersSynthetiques::VirtualImageInfoGeneralClick() {
  const bool fermer = IconeDe(VirtualImageInfoGeneral) == "9";
  const std::initializer_list<QLabel*> textes{LabelVentes, LabelResultatInfo, LabelSoldeBancaire, LabelCompteAttente, LabelPointSuspens};
  PanelInfos->setFixedWidth(fermer ? 20 : 353);
  // Opening during a load leaves the texts hidden, since they could still be those of the previous
  // load; the tick shows them once they are written.
  for (QLabel* l : textes) l->setVisible(!fermer && ActivityIndicatorInfo->isHidden());
  Icone(VirtualImageInfoGeneral, fermer ? "10" : "9");
}

void TFrameFinanciersSynthetiques::VirtualImageExN1Click() {
  // The N-1 set adds its height to the row; the row's new height becomes its unfolded height.
  const bool afficher = PanelExN1->isHidden();
  PanelExN1->setVisible(afficher);
  QWidget* sec = Sections[2];
  // From 345, opening gives 565 and closing returns to 345. The clamp keeps the header visible
  // when the section is lower than the 220 pixels to remove.
  const int32_t h = std::max(kHauteurEnteteSection, sec->height() + (afficher ? kHauteurExN1 : -kHauteurExN1));
  sec->setFixedHeight(h);
  // Without this update, folding and unfolding the section would bring back the former height and
  // cut off the N-1 set or leave its space empty.
  sec->findChild<QToolButton*>("VirtualImageSectionChargesProduits")->setToolTip(QString::number(h));
}

void TFrameFinanciersSynthetiques::LabelPointSuspensClick() {
  // No point in suspense, or the company's own access: the line opens nothing.
  if (!LabelPointSuspens->property("Cliquable").toBool()) return;
  TFormRecapPtSuspens& recap = FormRecapPtSuspens();
  recap.OuverturePtSuspens = true;
  recap.AfficherFeuille(true);
  // The points may have been changed in the recap, so their number is gathered again when the call
  // returns.
  RafraichirPtSuspens();
}

void TFrameFinanciersSynthetiques::LabelCompteAttenteClick() {
  if (!FTableauBord) return;
  // Opens the ledger on the first suspense account named by the gathered data, trimmed of
  // surrounding spaces before it is used as a code.
  AfficherCompteGrandLivreTableauBord(Trim(FTableauBord->InfoCompteAttente().PremierCptAtt));
}

}  // namespace kel
