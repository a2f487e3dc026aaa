// The recap window and the print form of a redistribution (see F_RecapRepartitionAnalytique.h).
#include "accounting/analytic/qt/F_RecapRepartitionAnalytique.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "accounting/Analytique.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "ui/qt/KELFormes.h"

namespace kel {

namespace {

// The recap window shows what a redistribution would change, and the print form prints the
// changes. The caller sets NombreSections and both sets of rows first. Each show then rebuilds the
// tree from them through GrilleRecapRedistribution, with one parent row for each account and the
// entry lines beneath it. The label column is refitted after each fill and each resize. The two
// buttons only end the dialog with mrOk or mrCancel, and the save is left to the caller. The print
// form passes its rows to the report it owns.
constexpr int LargeurLibelle = 200;

QLabel* Echantillon(QWidget* Parent, TColor Couleur) {
  auto* l = new QLabel(Parent);
  // A label does not paint its Window colour by default, so without the auto fill the sample would
  // stay invisible.
  l->setFixedSize(16, 16);
  l->setAutoFillBackground(true);
  QPalette p = l->palette();
  p.setColor(QPalette::Window, CouleurQt(Couleur));
  l->setPalette(p);
  return l;
}

}  // namespace

TFormRecapRepartitionAnalytique::TFormRecapRepartitionAnalytique(QWidget* Parent) : QDialog(Parent) {
  setObjectName("FormRecapRepartitionAnalytique");
  setWindowTitle("Récapitulatif de la répartition");
  auto* principal = new QVBoxLayout(this);
  Grille = new QTreeWidget(this);
  Grille->setObjectName("AdvStringGrid");
  Grille->setRootIsDecorated(true);
  Grille->header()->setSectionsClickable(true);
  principal->addWidget(Grille, 1);
  connect(Grille->header(), &QHeaderView::sectionClicked, this, [this](int Colonne) {
    if (Colonne == 0) BasculerGroupes();
  });
  for (const auto& [couleur, texte] :
       {std::pair{CouleurVerte(), "Les cellules vertes représentent la section actuelle."},
        std::pair{CouleurJaune(), "Les cellules jaunes représentent la nouvelle répartition qui sera appliquée."}}) {
    auto* ligne = new QHBoxLayout;
    ligne->addWidget(Echantillon(this, couleur));
    ligne->addWidget(new QLabel(texte, this), 1);
    principal->addLayout(ligne);
  }
  auto* bas = new QHBoxLayout;
  bas->addStretch();
  BitBtnContinuer = new QPushButton("&Continuer", this);
  BitBtnContinuer->setObjectName("BitBtnContinuer");
  BitBtnAnnuler = new QPushButton("A&nnuler", this);
  BitBtnAnnuler->setObjectName("BitBtnAnnuler");
  bas->addWidget(BitBtnContinuer);
  bas->addWidget(BitBtnAnnuler);
  principal->addLayout(bas);
  connect(BitBtnContinuer, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  resize(900, 500);
}

void TFormRecapRepartitionAnalytique::showEvent(QShowEvent* Evenement) {
  QDialog::showEvent(Evenement);
  // The rows are read at this moment: a setter called while the window is open shows nothing until
  // the next show.
  RemplirGrille();
}

void TFormRecapRepartitionAnalytique::RemplirGrille() {
  const TGrilleRecap g = GrilleRecapRedistribution(FOrigine, FNouvelles, NombreSections, NombreNiveauxAna());
  Grille->clear();
  Grille->setColumnCount(static_cast<int>(g.Entetes.size()));
  QStringList entetes;
  for (const std::string& e : g.Entetes) entetes << QString::fromStdString(e);
  Grille->setHeaderLabels(entetes);
  auto* entete = Grille->headerItem();
  for (int c = 0; c < entete->columnCount(); ++c) entete->setTextAlignment(c, Qt::AlignCenter);
  Grille->header()->setMinimumHeight(g.HauteurEntete);
  const int largeurs[] = {20, 70, 110, LargeurLibelle};
  for (int c = 0; c < Grille->columnCount(); ++c) Grille->setColumnWidth(c, c < 4 ? largeurs[c] : 120);
  QTreeWidgetItem* groupe = nullptr;
  std::string compte;
  QFont gras = Grille->font();
  gras.setBold(true);
  for (const TLigneRecapRedistribution& l : g.Lignes) {
    // A group starts when the account differs from the line before, so the lines must arrive
    // grouped by account or one account would get two parents. The null test covers a first line
    // whose account is empty.
    if (groupe == nullptr || l.Compte != compte) {
      groupe = new QTreeWidgetItem(Grille);
      groupe->setFirstColumnSpanned(true);
      groupe->setText(0, QString::fromStdString(l.Compte));
      groupe->setFont(0, gras);
      compte = l.Compte;
    }
    auto* item = new QTreeWidgetItem(groupe);
    for (size_t c = 0; c < l.Cellules.size(); ++c) {
      const TCelluleRecap& cel = l.Cellules[c];
      // Column 0 belongs to the account row and the fold mark, so cell 0 goes to column 1, cell 1
      // to column 2 and so on.
      const int col = static_cast<int>(c) + 1;
      item->setText(col, QString::fromStdString(cel.Texte));
      if (cel.Montant) item->setTextAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
      if (cel.Verte) item->setBackground(col, CouleurQt(CouleurVerte()));
      // Tested after green, so a cell flagged both ways ends up yellow and bold.
      if (cel.Jaune) {
        item->setBackground(col, CouleurQt(CouleurJaune()));
        item->setFont(col, gras);
      }
    }
  }
  // Accounts are compared as text, so 4110 comes before 512.
  Grille->sortItems(0, Qt::AscendingOrder);
  Grille->expandAll();
  AjusterLibelle();
}

void TFormRecapRepartitionAnalytique::BasculerGroupes() {
  QTreeWidgetItem* entete = Grille->headerItem();
  // The header text is itself the fold state: anything but "+" counts as unfolded, so the first
  // click after a fill folds, even if the user has already closed some accounts by hand.
  const bool replier = entete->text(0) != "+";
  // Folded, the account rows take the button-face colour; unfolded, white.
  const QBrush fond = replier ? Grille->palette().brush(QPalette::Button) : QBrush(Qt::white);
  for (int i = 0; i < Grille->topLevelItemCount(); ++i) {
    QTreeWidgetItem* groupe = Grille->topLevelItem(i);
    groupe->setExpanded(!replier);
    for (int c = 0; c < Grille->columnCount(); ++c) groupe->setBackground(c, fond);
  }
  entete->setText(0, replier ? "+" : "-");
}

void TFormRecapRepartitionAnalytique::resizeEvent(QResizeEvent* Evenement) {
  QDialog::resizeEvent(Evenement);
  AjusterLibelle();
}

void TFormRecapRepartitionAnalytique::AjusterLibelle() {
  // A resize can come before the first fill, when the label column does not exist yet.
  if (Grille->columnCount() < 4) return;
  int autres = 0;
  for (int c = 0; c < Grille->columnCount(); ++c)
    if (c != 3) autres += Grille->columnWidth(c);
  // The label column takes what the others leave, less 25 pixels. With 900 wide and the others at
  // 440 it gets 435; with 600 wide the 135 left is raised to 200 and the grid scrolls.
  Grille->setColumnWidth(3, std::max(LargeurLibelle, Grille->width() - autres - 25));
}

TFormEditionRepartitionAnalytique::TFormEditionRepartitionAnalytique(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionRepartitionAnalytique");
  setWindowTitle("Modifications de la ventilation analytique");
  // The report is a member, built after the base class, so it can be handed over only here in the
  // body.
  DefinirQuickRep(FRapport.QuickRep());
}

void TFormEditionRepartitionAnalytique::SetTableEDIT(const std::vector<TLigneAnaOrigine>& Origine,
                                                      const std::vector<TLigneAnaNouvelle>& Nouvelles) {
  FRapport.DefinirLignes(LignesEditionRedistribution(Origine, Nouvelles));
}

}  // namespace kel
