// The window functions of the general utility unit (see UtilsDiversQt.h).
#include "ui/qt/UtilsDiversQt.h"

#include <QContextMenuEvent>
#include <QPainter>

#include <algorithm>

#include "foundation/KELFormater.h"
#include "ui/D_Theme.h"
#include "ui/KELUtilsTheme.h"
#include "ui/qt/DataModuleTheme.h"
#include "ui/qt/KELFormes.h"

namespace kel {

// Window helpers that share little state: showing a signed amount in a widget, testing whether a
// control can be reached, putting pictures on tree nodes, and a button that drops a menu. The tree
// functions work as a pair: DefinirImagesArbre leaves the image list on the tree as a property,
// and AffecterImageNoeud reads it back, so the list has to be given first for icons to appear.
void AfficherMontant(QWidget* Controle, bool AfficherZero, Currency Montant) {
  if (Controle == nullptr) return;
  const std::string texte = KELFormater::Nombre(Montant, AfficherZero ? ktcMonnetaire : ktcMonnetaireSansZero);
  Controle->setProperty("text", QString::fromStdString(texte));
  const QColor couleur = CouleurQt(Montant < Currency() ? KELUtilsTheme::ObtenirCouleurMontantNegatif()
                                                        : KELUtilsTheme::ObtenirCouleurMontantPositif());
  QPalette palette = Controle->palette();
  // Labels draw with WindowText, edits with Text and buttons with ButtonText, so setting the three
  // roles colours the amount whichever kind of widget is passed.
  palette.setColor(QPalette::WindowText, couleur);
  palette.setColor(QPalette::Text, couleur);
  palette.setColor(QPalette::ButtonText, couleur);
  Controle->setPalette(palette);
}

bool ControleInaccessible(const QWidget* Controle) {
  if (Controle == nullptr) return false;
  // isHidden() speaks for the widget alone, so the climb is what finds a control on a hidden page.
  // A window not yet shown counts as hidden too.
  for (const QWidget* w = Controle; w != nullptr; w = w->parentWidget())
    if (w->isHidden() || !w->isEnabled()) return true;
  return false;
}

int IndexDansTableau(const QObject* Composant, const std::vector<const QObject*>& Tableau) {
  const auto pos = std::find(Tableau.begin(), Tableau.end(), Composant);
  // A component listed twice gives its first position.
  return pos == Tableau.end() ? -1 : static_cast<int>(pos - Tableau.begin());
}

namespace {
constexpr const char* kImagesArbre = "kelImagesArbre";
}

void DefinirImagesArbre(QTreeWidget* Arbre, const TVirtualImageList* Images) {
  // Only the raw address is stored: the list must stay alive as long as nodes of this tree are
  // given images.
  if (Arbre) Arbre->setProperty(kImagesArbre, QVariant::fromValue(static_cast<void*>(const_cast<TVirtualImageList*>(Images))));
}

void AffecterImageNoeud(QTreeWidgetItem* Noeud, int ImageIndex, bool Rafraichir) {
  if (Noeud == nullptr) return;
  // The index is recorded even when the tree has no image list, in which case the icon is left as
  // it was.
  Noeud->setData(0, kRoleImageNoeud, ImageIndex);
  Noeud->setData(0, kRoleImageSelectionNoeud, ImageIndex);
  QTreeWidget* arbre = Noeud->treeWidget();
  const auto* images = arbre ? static_cast<const TVirtualImageList*>(arbre->property(kImagesArbre).value<void*>())
                             : nullptr;
  if (images) {
    const int indice = images->IndiceCollection(ImageIndex);
    QIcon icone;
    // A negative indice skips the drawing, and the empty icon then removes any earlier picture.
    if (indice >= 0) {
      const QSize taille = arbre->iconSize().isValid() ? arbre->iconSize() : QSize(16, 16);
      const QPixmap image = QPixmap::fromImage(images->Collection().Rendre(indice, taille.width(), taille.height()));
      // The same picture whether the node is selected or not.
      icone.addPixmap(image, QIcon::Normal);
      icone.addPixmap(image, QIcon::Selected);
    }
    Noeud->setIcon(0, icone);
  }
  if (Rafraichir && arbre) arbre->viewport()->update();
}

QPixmap TCBoutonListe::GlypheListe() {
  const TSVGIconImageCollection& icones = DataModuleTheme().SVGIconImageCollection();
  if (icones.IndiceValide(kIndiceFlecheListe))
    return QPixmap::fromImage(icones.Rendre(kIndiceFlecheListe, 12, 12));
  // The theme's set is not installed: a small downward arrow of ours.
  QPixmap p(12, 12);
  // A new pixmap holds undefined pixels until it is filled.
  p.fill(Qt::transparent);
  QPainter painter(&p);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x40, 0x40, 0x40));
  painter.drawPolygon(QPolygon({QPoint(2, 4), QPoint(10, 4), QPoint(6, 9)}));
  return p;
}

TCBoutonListe::TCBoutonListe(QWidget* Parent, const QIcon& Image) : TCBoutonListe(Parent) {
  if (TEtatTheme::EstThemeActif() && !Image.isNull()) {
    setIcon(QIcon(GlypheListe()));
    setIconSize(QSize(12, 12));
  } else {
    // Also reached under a theme when Image is null, which leaves the button without an icon.
    setIcon(Image);
  }
}

TCBoutonListe::TCBoutonListe(QWidget* Parent) : QPushButton(Parent) {
  // Queued: the menu drops after every handler of the normal click has run.
  connect(this, &QPushButton::clicked, this,
          [this] {
            // Read when the queued call runs, so a menu set or removed by a click handler is taken
            // into account.
            if (PopupMenu == nullptr) return;
            if (AfficherMenu)
              AfficherMenu(*PopupMenu, PositionMenu());
            else
              PopupMenu->exec(PositionMenu());
          },
          Qt::QueuedConnection);
}

QPoint TCBoutonListe::PositionMenu() const { return mapToGlobal(QPoint(0, height())); }

// Accepting the event keeps a right click from passing on to the parent's context menu.
void TCBoutonListe::contextMenuEvent(QContextMenuEvent* Event) { Event->accept(); }

}  // namespace kel
