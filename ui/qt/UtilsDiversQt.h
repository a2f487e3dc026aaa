// The window functions of the general utility unit: an amount shown in a control with the theme's
// colours, the test of a control that cannot be reached, the index of a component in an array, and the
// button that drops down its menu. Main thread.
#pragma once

#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QWidget>

#include <functional>
#include <vector>

#include "foundation/KELTypes.h"
#include "ui/qt/SVGIconImageCollection.h"

namespace kel {

// The control's text (its "text" property) becomes the amount as an amount with decimals when zeros are
// shown, else as an amount left blank when zero; its text colour is the theme's negative-amount colour for
// a negative amount, else the positive-amount colour.
void AfficherMontant(QWidget* Controle, bool AfficherZero, Currency Montant);
// False for no control; true when the control or one of its parents is hidden or disabled.
bool ControleInaccessible(const QWidget* Controle);
// Index of the component in the array, -1 when absent.
int IndexDansTableau(const QObject* Composant, const std::vector<const QObject*>& Tableau);

// The image of a tree node, shown whether the node is selected or not, from the image list given to its
// tree with DefinirImagesArbre (the list must outlive the tree; the node keeps the index under the two roles
// below, and without a list it shows no picture); with Rafraichir the tree is repainted.
inline constexpr int kRoleImageNoeud = Qt::UserRole + 40;
inline constexpr int kRoleImageSelectionNoeud = Qt::UserRole + 41;
void DefinirImagesArbre(QTreeWidget* Arbre, const TVirtualImageList* Images);
void AffecterImageNoeud(QTreeWidgetItem* Noeud, int ImageIndex, bool Rafraichir);

// A button with a drop-down menu: a click runs the normal click, then drops its menu down at the button's
// bottom-left corner; no other context menu opens on it. A button created with a picture shows, under a
// theme, the drop-down arrow instead (icon 232 of the theme's set at 12 x 12, or the program's own arrow when
// the set does not hold it); pictures given after its creation are kept.
class TCBoutonListe : public QPushButton {
  Q_OBJECT
public:
  explicit TCBoutonListe(QWidget* Parent = nullptr);
  TCBoutonListe(QWidget* Parent, const QIcon& Image);
  // The index of the drop-down arrow in the theme's icon set.
  static constexpr int kIndiceFlecheListe = 232;
  // The arrow as it is drawn (12 x 12).
  static QPixmap GlypheListe();
  QMenu* PopupMenu = nullptr;
  // Where the menu drops (global coordinates of the bottom-left corner).
  QPoint PositionMenu() const;
  // How the menu is shown (exec at the point unless replaced, for tests).
  std::function<void(QMenu&, const QPoint&)> AfficherMenu;

protected:
  void contextMenuEvent(QContextMenuEvent* Event) override;
};

}  // namespace kel
