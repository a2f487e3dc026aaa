// The internal editions picker (see U_FormSelectionIQR.h).
#include "booklet/qt/U_FormSelectionIQR.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "foundation/KelMessageDlg.h"
#include "reports/U_ImpressionVRE.h"

namespace kel {

namespace {

// Both roles are stored on column 0 of each item, so the tree itself is the only record of the
// choices until Valider reads them back.
constexpr int RoleIndex = Qt::UserRole;       // an edition's index in the program's list (-1: a group)
constexpr int RoleChoisi = Qt::UserRole + 1;

}  // namespace

TFormSelectionIQR::TFormSelectionIQR(QWidget* Parent) : TFicheBDD(Parent) {
  setWindowTitle("Sélection d'états");
  auto* principal = new QVBoxLayout(this);
  TreeView = new QTreeWidget(this);
  TreeView->setObjectName("TreeView");
  TreeView->setHeaderHidden(true);
  TreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A double-click already changes the choice through Basculer; expanding as well would fold the
  // group under the user's hand.
  TreeView->setExpandsOnDoubleClick(false);
  // The filter sees the space bar before the tree's own key handling does.
  TreeView->installEventFilter(this);
  principal->addWidget(TreeView);
  auto* boutons = new QHBoxLayout();
  BitBtnDeplier = new QPushButton("&Déplier", this);
  BitBtnReplier = new QPushButton("&Replier", this);
  BitBtnOK = new QPushButton("&OK", this);
  BitBtnAnnuler = new QPushButton("A&nnuler", this);
  for (QPushButton* b : {BitBtnDeplier, BitBtnReplier, BitBtnOK, BitBtnAnnuler}) boutons->addWidget(b);
  principal->addLayout(boutons);
  connect(BitBtnDeplier, &QPushButton::clicked, TreeView, &QTreeWidget::expandAll);
  connect(BitBtnReplier, &QPushButton::clicked, TreeView, &QTreeWidget::collapseAll);
  connect(BitBtnOK, &QPushButton::clicked, this, [this] { Valider(); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  connect(TreeView, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* n) { Basculer(n); });
}

bool TFormSelectionIQR::AfficherFeuille() {
  if (ListeIntegrationQR().Count() == 0) {
    KelMessageDlg::Afficher("Aucun état interne paramétré !", mtWarning, mbOKSeul);
    return false;
  }
  // The tree is rebuilt at each call, so earlier marks are gone. Selection is written by Valider
  // alone and keeps its former content after a cancel.
  Remplir();
  return exec() == QDialog::Accepted;
}

void TFormSelectionIQR::Remplir() {
  TreeView->clear();
  const TListeIntegrationQR& liste = ListeIntegrationQR();
  for (int i = 0; i < liste.Count(); ++i) {
    const std::string& lib = liste.LIQR(i)->Libelle();
    // Only the first backslash splits the label: "A\B\C" gives the group "A" and the edition
    // "B\C". Without one, the whole label becomes the group and the edition below it has an empty
    // text.
    const size_t barre = lib.find('\\');
    const QString groupe = QString::fromStdString(lib.substr(0, barre));
    const QString edition = barre == std::string::npos ? QString() : QString::fromStdString(lib.substr(barre + 1));
    QTreeWidgetItem* parent = nullptr;
    // Groups are matched on their exact text, so editions of one group come together even when the
    // program's list separates them. Tree order can therefore differ from list order.
    for (int g = 0; g < TreeView->topLevelItemCount() && parent == nullptr; ++g)
      if (TreeView->topLevelItem(g)->text(0) == groupe) parent = TreeView->topLevelItem(g);
    if (parent == nullptr) {
      parent = new QTreeWidgetItem(TreeView, {groupe});
      // The index must be set before Marquer, which reads it to pick the icon: an unset role reads
      // as 0 and the group would get the file icon.
      parent->setData(0, RoleIndex, -1);
      Marquer(parent, false);
    }
    auto* noeud = new QTreeWidgetItem(parent, {edition});
    noeud->setData(0, RoleIndex, i);
    Marquer(noeud, false);
  }
  TreeView->expandAll();
  // The space bar acts on the current item, so one is set from the start.
  if (TreeView->topLevelItemCount() > 0) TreeView->setCurrentItem(TreeView->topLevelItem(0));
}

// An item whose role was never set counts as not chosen.
bool TFormSelectionIQR::Choisi(const QTreeWidgetItem* Noeud) { return Noeud != nullptr && Noeud->data(0, RoleChoisi).toBool(); }

void TFormSelectionIQR::Marquer(QTreeWidgetItem* Noeud, bool Valeur) {
  Noeud->setData(0, RoleChoisi, Valeur);
  const bool groupe = Noeud->data(0, RoleIndex).toInt() < 0;
  const QStyle::StandardPixmap image =
      Valeur ? QStyle::SP_DialogApplyButton : groupe ? QStyle::SP_DirOpenIcon : QStyle::SP_FileIcon;
  Noeud->setIcon(0, style()->standardIcon(image));
}

void TFormSelectionIQR::Basculer(QTreeWidgetItem* Noeud) {
  if (Noeud == nullptr) return;
  // The node's own mark decides, not those of its editions: an unchosen group with two of its
  // three editions chosen ends with all three chosen. Changing an edition leaves its group's mark
  // as it was.
  const bool valeur = !Choisi(Noeud);
  Marquer(Noeud, valeur);
  for (int i = 0; i < Noeud->childCount(); ++i) Marquer(Noeud->child(i), valeur);
}

bool TFormSelectionIQR::eventFilter(QObject* Objet, QEvent* Evenement) {
  if (Objet == TreeView && Evenement->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(Evenement)->key() == Qt::Key_Space) {
    QTreeWidgetItem* n = TreeView->currentItem();
    if (n != nullptr) {
      Basculer(n);
      QTreeWidgetItem* parent = n->parent();
      const int rang = parent ? parent->indexOfChild(n) : TreeView->indexOfTopLevelItem(n);
      // Past the last sibling Qt returns null and the current item stays put. From a group the
      // move goes to the next group, not into its editions.
      QTreeWidgetItem* suivant = parent ? parent->child(rang + 1) : TreeView->topLevelItem(rang + 1);
      if (suivant != nullptr) TreeView->setCurrentItem(suivant);
    }
    // The key is consumed even without a current item, so the tree never handles it itself.
    return true;
  }
  return TFicheBDD::eventFilter(Objet, Evenement);
}

void TFormSelectionIQR::Valider() {
  Selection.clear();
  const TListeIntegrationQR& liste = ListeIntegrationQR();
  for (int g = 0; g < TreeView->topLevelItemCount(); ++g) {
    const QTreeWidgetItem* groupe = TreeView->topLevelItem(g);
    // Only editions are collected: a group's mark counts for nothing once its editions have been
    // unchosen one by one. Nothing chosen still closes as accepted, with an empty Selection.
    for (int i = 0; i < groupe->childCount(); ++i) {
      const QTreeWidgetItem* n = groupe->child(i);
      const int index = n->data(0, RoleIndex).toInt();
      // The index was stored when the tree was filled, so it is checked against the list as it
      // stands now.
      if (Choisi(n) && index >= 0 && index < liste.Count()) Selection.push_back(liste.LIQR(index));
    }
  }
  done(QDialog::Accepted);
}

}  // namespace kel
