// The ribbon menu and its parts on Qt (see MenuKELQt.h).
#include "ui/qt/MenuKELQt.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLinearGradient>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionTab>
#include <QStyleOptionToolButton>
#include <QTabBar>

#include "foundation/Conversions.h"
#include "foundation/KELRegistre.h"
#include "ui/D_Theme.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/DataModuleTheme.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/ThemeQt.h"
#include "ui/qt/UtilsStyleQt.h"

namespace kel {

namespace {

// The constructor of the ribbon reads its floating state here and AppliquerEtat writes it back;
// the root is HKEY_CURRENT_USER, so each Windows user keeps a separate choice.
const char* const kCleFenetres = "Software\\VELTA-ROMIS\\Global\\Fenetres\\FormMenuCompta";

QFont PoliceMenu(int points, bool gras = false) {
  QFont f("Segoe UI Variable Static Text");
  f.setPointSize(points);
  f.setBold(gras);
  return f;
}

// The zoom density of the form holding the widget (96 outside a program form).
int DensiteForme(const QWidget* w) {
  // Climbs from the widget itself to the nearest program form, so a widget must already be in its
  // parent chain when its sizes are computed; before that it gets 96.
  for (const QWidget* p = w; p; p = p->parentWidget())
    if (const auto* f = qobject_cast<const TKELFormAbstraite*>(p)) return f->PixelsPerInch();
  return 96;
}

QIcon IconeTheme(const std::string& nom, const QString& repli) {
  const TSVGIconImageCollection& icones = DataModuleTheme().SVGIconImageCollection();
  const int i = icones.IndiceDe(nom);
  if (i >= 0) return QIcon(QPixmap::fromImage(icones.Rendre(i, 16, 16)));
  // The product's icons are not installed: a small drawn arrow stands in.
  QPixmap p(16, 16);
  p.fill(Qt::transparent);
  QPainter painter(&p);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QApplication::palette().color(QPalette::WindowText));
  // The word in repli chooses the direction; any text other than "haut", "bas" or "gauche" gives
  // the arrow to the right. "bas", for instance, joins (3,5), (13,5) and (8,11), a triangle
  // pointing down.
  QPolygon fleche;
  if (repli == "haut") fleche << QPoint(3, 11) << QPoint(13, 11) << QPoint(8, 5);
  else if (repli == "bas") fleche << QPoint(3, 5) << QPoint(13, 5) << QPoint(8, 11);
  else if (repli == "gauche") fleche << QPoint(11, 3) << QPoint(11, 13) << QPoint(5, 8);
  else fleche << QPoint(5, 3) << QPoint(5, 13) << QPoint(11, 8);
  painter.drawPolygon(fleche);
  return QIcon(p);
}

// Tests the widget and then its ancestors, so a label or a control placed inside a group also
// counts as ribbon. ClicExterieur relies on this to leave an open ribbon alone.
bool EstDuRuban(const QWidget* w) {
  for (const QWidget* p = w; p; p = p->parentWidget())
    if (qobject_cast<const TKELMenuRuban*>(p) || qobject_cast<const TKELMenuConteneur*>(p) ||
        qobject_cast<const TKELMenuSeparateur*>(p) || qobject_cast<const TKELMenuBouton*>(p))
      return true;
  return false;
}

}  // namespace

// ---- Ribbon button ---------------------------------------------------------------------------------------

TKELMenuBouton::TKELMenuBouton(QWidget* parent) : QPushButton(parent) {
  setFont(PoliceMenu(10));
  // Without tracking, Qt sends moves only while a button is held, and the band under the mouse
  // could not be highlighted.
  setMouseTracking(true);
  setAttribute(Qt::WA_Hover);
  connect(this, &QPushButton::clicked, this, &TKELMenuBouton::Clic);
}

bool TKELMenuBouton::Acrylic() const {
  for (const QWidget* p = parentWidget(); p; p = p->parentWidget())
    if (const auto* ruban = qobject_cast<const TKELMenuRuban*>(p)) return ruban->LAcrylic();
  return false;
}

void TKELMenuBouton::ClicNormalExecute() {
  // The action runs before the signal, so listeners see its result. The signal is emitted even for
  // a button without an action.
  if (Action) Action->trigger();
  emit ClicNormal();
}

void TKELMenuBouton::Clic() {
  // The height at which the mouse was released decides between running the action and opening the
  // menu, for buttons with separate zones. relachement_ must therefore be up to date before
  // clicked is emitted.
  const TClicBoutonMenu r = DeciderClicBoutonMenu(ActionDeZone, DropDownMenu && StyleSplit, relachement_.y(), height());
  if (r.Action) ClicNormalExecute();
  if (r.OuvrirMenu && DropDownMenu) {
    DropDownMenu->popup(mapToGlobal(QPoint(0, height())));
    // popup() returns at once without waiting for the menu to close, so this tick marks the
    // opening. mousePressEvent compares it with the time of the next press.
    TickOuvertureMenu = TickMenu();
  }
}

void TKELMenuBouton::mousePressEvent(QMouseEvent* e) {
  // The press that closed the menu a moment ago must not leave the button held.
  if (e->button() == Qt::LeftButton && PressionFermantLeMenu(TickMenu(), TickOuvertureMenu)) {
    // The base handler is skipped, so this press leads to no clicked signal and the same click
    // that dismissed the menu does not open it again.
    setDown(false);
    e->accept();
    return;
  }
  QPushButton::mousePressEvent(e);
}

void TKELMenuBouton::mouseReleaseEvent(QMouseEvent* e) {
  // Stored before the base handler, which emits clicked and so runs Clic while this function is
  // still active.
  relachement_ = e->position().toPoint();
  QPushButton::mouseReleaseEvent(e);
}

void TKELMenuBouton::mouseMoveEvent(QMouseEvent* e) {
  // The bottom band and the rest are exclusive: exactly one flag is set while the mouse moves over
  // the button, and leaveEvent clears both.
  surBas_ = SurBandeBas(e->position().toPoint().y(), height());
  surHaut_ = !surBas_;
  update();
  QPushButton::mouseMoveEvent(e);
}

void TKELMenuBouton::leaveEvent(QEvent* e) {
  surBas_ = surHaut_ = false;
  update();
  QPushButton::leaveEvent(e);
}

// Paints from back to front: background by state and zone, icon, text, then the menu arrow. A
// command link leaves after the background and draws its own contents.
void TKELMenuBouton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QPalette pal = PaletteMenu();
  const bool acrylic = Acrylic();
  // The order of the tests is the priority: disabled beats pressed, pressed beats hovered.
  auto couleurEtat = [&](bool presse, bool survol) {
    if (!isEnabled()) return pal.color(QPalette::Disabled, QPalette::Button);
    if (presse) return pal.color(QPalette::Dark);
    if (survol) return pal.color(QPalette::Midlight);
    return pal.color(QPalette::Button);
  };
  auto remplir = [&](const QRect& r, const QColor& c) {
    if (acrylic) DessinerElementAcrylic(p, CouleurDepuisQt(c), r);
    else p.fillRect(r, c);
  };
  const QColor texte = isEnabled() ? pal.color(QPalette::ButtonText) : pal.color(QPalette::Disabled, QPalette::ButtonText);
  const bool split = DropDownMenu && StyleSplit;
  const bool zones = split && ActionDeZone;
  const QRect client = rect();
  if (zones && (surHaut_ || surBas_)) {
    const TRectEntier h = ZoneHautePeinte(width(), height(), surHaut_);
    const TRectEntier b = ZoneBassePeinte(width(), client.bottom() + 1, surBas_);
    // TRectEntier excludes its right and bottom edges, while a QRect built from two points
    // includes them, hence the -1: Left 0 and Right 72 cover columns 0 to 71. Only the zone under
    // the mouse takes the hover or pressed colour.
    remplir(QRect(QPoint(h.Left, h.Top), QPoint(h.Right - 1, h.Bottom - 1)), surHaut_ ? couleurEtat(isDown(), true) : pal.color(QPalette::Button));
    remplir(QRect(QPoint(b.Left, b.Top), QPoint(b.Right - 1, b.Bottom - 1)), surBas_ ? couleurEtat(isDown(), true) : pal.color(QPalette::Button));
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawLine(0, height() - 16, width(), height() - 16);
  } else if (zones) {
    remplir(client, pal.color(QPalette::Button));
  } else {
    remplir(client, couleurEtat(isDown(), underMouse()));
  }

  if (StyleCommandLink) {
    DessinerLienCommande(p, texte);
    return;
  }
  QRect zoneTexte = client;
  if (!icon().isNull()) {
    const QSize taille = iconSize();
    // The reverse conversion: a button 72 wide has right() equal to 71, and the placement function
    // is given 72.
    const TPlacementImage place =
        PlacerImageBouton({client.left(), client.top(), client.right() + 1, client.bottom() + 1}, taille.width(),
                          taille.height(), AlignementImage, MargesImage);
    p.drawPixmap(place.X, place.Y, icon().pixmap(taille, isEnabled() ? QIcon::Normal : QIcon::Disabled));
    // Only an icon on the left takes room from the text sideways; with one on top, the text is
    // kept clear by its starting height below.
    if (AlignementImage == taiGauche) zoneTexte.setLeft(place.Texte.Left);
  }
  if (zones) zoneTexte.setBottom(zoneTexte.bottom() - kBandeMenuBouton);
  p.setPen(texte);
  p.setFont(font());
  const bool groupeVertical = [&] {
    const auto* c = qobject_cast<const TKELMenuConteneur*>(parentWidget());
    return c && c->Orientation() == Qt::Vertical;
  }();
  // In a vertical group the text is centred in its zone; elsewhere it starts 40 pixels down, under
  // the large icon. An acrylic button is centred in both cases.
  const int decalage = groupeVertical ? 0 : 40;
  if (acrylic || decalage == 0) {
    p.drawText(zoneTexte, Qt::AlignCenter | Qt::TextWordWrap, text());
  } else {
    // Measures the wrapped text first, because its width and height depend on the zone. The
    // rectangle is then moved to the fixed top and widened by 2 pixels on each side, so that text
    // measured tightly does not wrap differently when drawn.
    QRect r = p.boundingRect(zoneTexte, Qt::AlignHCenter | Qt::TextWordWrap, text());
    r.moveTop(decalage);
    p.drawText(r.adjusted(-2, 0, 2, 0), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text());
  }
  if (split) {
    const auto f = FlecheBoutonMenu(PositionFleche, client.left(), client.top(), client.right() + 1, client.bottom() + 1);
    p.setPen(texte);
    p.setBrush(texte);
    p.drawPolygon(QPolygon({QPoint(f[0].X, f[0].Y), QPoint(f[1].X, f[1].Y), QPoint(f[2].X, f[2].Y)}));
  }
}

void TKELMenuBouton::DessinerLienCommande(QPainter& p, const QColor& Texte) {
  // Starts from the button's font to keep its family, then resets size and styles so that the
  // layout does not vary with them.
  QFont legende = font();
  legende.setPointSize(12);
  legende.setBold(false);
  legende.setItalic(false);
  legende.setUnderline(false);
  const QFontMetrics m(legende);
  // The positions depend on the legend's line height, so the font has to be settled before this
  // call.
  const TDispositionLienCommande d = DispositionLienCommande(ElevationRequired, m.height());
  if (!icon().isNull()) {
    p.drawPixmap(d.Image.X, d.Image.Y, icon().pixmap(iconSize(), isEnabled() ? QIcon::Normal : QIcon::Disabled));
  } else {
    // The command-link glyph: an arrow pointing right, in the state's text colour.
    const QRectF g(d.Glyphe.Left, d.Glyphe.Top, d.Glyphe.Right - d.Glyphe.Left, d.Glyphe.Bottom - d.Glyphe.Top);
    QPen trait(Texte, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(trait);
    p.setBrush(Qt::NoBrush);
    const QPointF centre = g.center();
    // The shaft ends at the point where the two strokes of the head meet, 7 pixels from the right
    // edge at mid height.
    p.drawLine(QPointF(g.left() + 6, centre.y()), QPointF(g.right() - 7, centre.y()));
    p.drawPolyline(QPolygonF({QPointF(centre.x(), g.top() + 7), QPointF(g.right() - 7, centre.y()),
                              QPointF(centre.x(), g.bottom() - 7)}));
  }
  p.setPen(Texte);
  p.setFont(legende);
  // Keeps 4 pixels free on the right: with a width of 200 and a legend at x 40, 156 remain. The
  // max stops a very narrow button from giving a negative width.
  const QRect zone(d.Legende.X, d.Legende.Y, std::max(0, width() - d.Legende.X - 4), m.height());
  p.drawText(zone, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text());
  if (!CommandLinkHint.isEmpty()) {
    QFont note = legende;
    note.setPointSize(8);
    p.setFont(note);
    p.drawText(QRect(d.Legende.X, d.HautNote, zone.width(), std::max(0, height() - d.HautNote)),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, CommandLinkHint);
  }
}

// ---- Separator and groups --------------------------------------------------------------------------------

TKELMenuSeparateur::TKELMenuSeparateur(QWidget* parent) : QFrame(parent) { setFixedWidth(5); }

void TKELMenuSeparateur::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(PaletteMenu().color(QPalette::Mid));
  p.drawLine(2, 4, 2, height() - 4);
}

// The same class serves as the row of a page and as a group inside it; the orientation sets the
// layout, and CreerBouton reads it to choose the button's shape.
TKELMenuConteneur::TKELMenuConteneur(Qt::Orientation Orientation, QWidget* parent, TActionManager* Manager)
    : QFrame(parent), ActionManager(Manager), orientation_(Orientation) {
  QBoxLayout* l = Orientation == Qt::Horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(this))
                                                : static_cast<QBoxLayout*>(new QVBoxLayout(this));
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(2);
  if (Orientation == Qt::Horizontal) l->setAlignment(Qt::AlignLeft);
  // Qt delivers no drag or drop event to a widget that does not accept drops.
  setAcceptDrops(true);
  QFont f = font();
  f.setPointSize(8);
  setFont(f);
}

void TKELMenuConteneur::SetTitre(const QString& t) {
  titre_ = t;
  // Reserves the strip in which paintEvent writes the title of a vertical group; both compute it
  // as 5 plus the font height. With a font 13 high, the lower 18 pixels are kept free of buttons.
  if (!t.isEmpty()) layout()->setContentsMargins(0, 0, 0, 5 + fontMetrics().height());
  update();
}

void TKELMenuConteneur::dragEnterEvent(QDragEnterEvent* e) {
  // An enter event left unaccepted makes Qt refuse the drop, so other kinds of data do not reach
  // dropEvent as a valid drop.
  if (e->mimeData()->hasFormat(kMimeActionKEL)) e->acceptProposedAction();
}

void TKELMenuConteneur::dropEvent(QDropEvent* e) {
  if (!ActionManager || !e->mimeData()->hasFormat(kMimeActionKEL)) return;
  // The dragged data is the action's name in UTF-8, not a pointer. A name the manager does not
  // know leaves the event unaccepted and creates nothing.
  QAction* action = ActionManager->Action(QString::fromUtf8(e->mimeData()->data(kMimeActionKEL)));
  if (!action) return;
  TKELMenuUtil::CreerBouton(this, action);
  e->acceptProposedAction();
}

void TKELMenuConteneur::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPalette pal = PaletteMenu();
  p.fillRect(rect(), pal.color(QPalette::Window));
  p.setPen(pal.color(QPalette::WindowText));
  if (orientation_ == Qt::Vertical && !titre_.isEmpty()) {
    const int h = fontMetrics().height();
    p.drawText(QRect(0, height() - 5 - h, width(), h), Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap, titre_);
  }
  p.setPen(pal.color(QPalette::Mid));
  // Draws each separator's line at the same offset of 2 as the separator itself, but down to the
  // container's own bottom less 4 pixels.
  for (const auto* s : findChildren<TKELMenuSeparateur*>(QString(), Qt::FindDirectChildrenOnly))
    p.drawLine(s->x() + 2, s->y() + 4, s->x() + 2, height() - 4);
}

QString TKELMenuUtil::ObtenirNom(QObject* AOwner, const QString& Nom) {
  // Collects the names of all descendants, not just direct children, since the new name must be
  // free in the whole owner. A null owner gives an empty set.
  std::set<std::string> noms;
  if (AOwner)
    for (const QObject* o : AOwner->findChildren<QObject*>()) noms.insert(o->objectName().toStdString());
  return QString::fromStdString(ObtenirNomLibre(noms, Nom.toStdString()));
}

QString TKELMenuUtil::ObtenirNomBouton(QObject* AOwner, const QString& NomAction) {
  return ObtenirNom(AOwner, QString::fromStdString(NomBoutonPourAction(NomAction.toStdString())));
}

TKELMenuBouton* TKELMenuUtil::CreerBouton(TKELMenuConteneur* Conteneur, QAction* Act) {
  auto* b = new TKELMenuBouton(Conteneur);
  // The window is searched rather than the container, so two groups holding the same action get
  // buttons with different names.
  b->setObjectName(ObtenirNomBouton(Conteneur->window(), Act->objectName()));
  b->Action = Act;
  b->setText(Act->text());
  b->setIcon(Act->icon());
  b->setVisible(Act->isVisible());
  // The button is the context object, so Qt drops the connection when either the button or the
  // action is destroyed; this is what allows the lambda to hold bare pointers.
  QObject::connect(Act, &QAction::changed, b, [b, Act] {
    b->setText(Act->text());
    b->setIcon(Act->icon());
    b->setVisible(Act->isVisible());
  });
  const int densite = DensiteForme(Conteneur);
  if (Conteneur->Orientation() == Qt::Vertical) {
    b->setIconSize(QSize(16, 16));
    b->AlignementImage = taiGauche;
    b->MargesImage = {5, 0, 0, 0};
    // Three buttons share the height of a vertical group: 73 / 3 = 24, less the spacing of 2,
    // gives 22, and 20 is the least. The height is read now, so the group should have its size
    // before it receives buttons.
    b->setFixedHeight(std::max(Conteneur->height() / 3 - Conteneur->layout()->spacing(), 20));
  } else {
    b->setIconSize(QSize(32, 32));
    b->AlignementImage = taiHaut;
    b->MargesImage = {0, 10, 0, 0};
    b->setFixedSize(TailleEchelle(72, densite), TailleEchelle(73, densite));
  }
  Conteneur->layout()->addWidget(b);
  return b;
}

// ---- Ribbon tabs -----------------------------------------------------------------------------------------

namespace {

TPositionOnglets PositionOnglets(QTabBar::Shape forme) {
  switch (forme) {
    case QTabBar::RoundedSouth:
    case QTabBar::TriangularSouth: return tpoBas;
    case QTabBar::RoundedWest:
    case QTabBar::TriangularWest: return tpoGauche;
    case QTabBar::RoundedEast:
    case QTabBar::TriangularEast: return tpoDroite;
    // Covers the two north shapes, rounded and triangular.
    default: return tpoHaut;
  }
}

// QRect's right() and bottom() are inclusive, the portable rectangle's edges exclusive. A tab at 0
// and 80 wide has right() 79, becomes Right 80, and RectOngletQt gives back a width of 80.
TRectEntier RectEntierDe(const QRect& r) { return {r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }
QRect RectOngletQt(const TRectEntier& r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }

// The ribbon's tab strip under a theme, in the menu variant of the style: every tab but the selected one,
// then the selected one; a translucent ribbon only marks its selected tab with a line.
class TBarreOngletsRuban : public QTabBar {
public:
  explicit TBarreOngletsRuban(TKELMenuRuban* Ruban) : QTabBar(Ruban), ruban_(Ruban) {
    // Needed for the hover events that event() uses to follow the tab under the mouse.
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
  }

protected:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::HoverMove || e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverLeave) {
      const int avant = survol_;
      // tabAt gives -1 when the mouse is over no tab, the same value as after leaving the strip. A
      // repaint is asked for only when the tab changes, not at each move.
      survol_ = e->type() == QEvent::HoverLeave ? -1 : tabAt(static_cast<QHoverEvent*>(e)->position().toPoint());
      if (survol_ != avant) update();
    }
    return QTabBar::event(e);
  }

  void paintEvent(QPaintEvent* e) override {
    if (!TEtatTheme::EstThemeActif()) return QTabBar::paintEvent(e);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < count(); ++i)
      if (i != currentIndex()) DessinerOnglet(p, i);
    // Drawn last, so that the selected tab lies over the edges of its neighbours.
    if (currentIndex() >= 0) DessinerOnglet(p, currentIndex());
  }

private:
  void DessinerOnglet(QPainter& p, int Index) {
    const QRect brut = tabRect(Index);
    // A tab that begins left of the strip, as after scrolling, is left out entirely, as is a
    // hidden one.
    if (brut.left() < 0 || !isTabVisible(Index)) return;
    const TPositionOnglets position = PositionOnglets(shape());
    const bool selectionne = Index == currentIndex();
    // Selection wins over hover: the current tab looks the same with the mouse on it.
    const TEtatOnglet etat = selectionne ? teoSelectionne : Index == survol_ ? teoSurvol : teoNormal;
    const TRectEntier r = RectOngletPeint(RectEntierDe(brut), position, selectionne);
    const QRect rect = RectOngletQt(r);
    const QPalette pal = PaletteMenu();
    const bool acrylic = ruban_->LAcrylic();
    if (!acrylic) {
      // The element: the selected tab takes the pane's colour, the one under the mouse a lighter one.
      QStyleOptionTab option;
      initStyleOption(&option, Index);
      option.rect = rect;
      // The text and icon are drawn further down at positions of their own; the style is asked for
      // the bare shape.
      option.text.clear();
      option.icon = QIcon();
      option.palette = pal;
      option.state.setFlag(QStyle::State_MouseOver, etat == teoSurvol);
      style()->drawControl(QStyle::CE_TabBarTabShape, &option, &p, this);
    } else if (selectionne) {
      const int y = LigneOngletAcrylic(r);
      p.setPen(QPen(pal.color(QPalette::Highlight), 3));
      p.drawLine(rect.left(), y, rect.right(), y);
    }
    QRect zoneTexte = rect;
    const QIcon icone = tabIcon(Index);
    if (!icone.isNull()) {
      const QSize taille = iconSize();
      const TPoint place = PositionImageOnglet(r, position, taille.width(), taille.height());
      p.drawPixmap(place.X, place.Y, icone.pixmap(taille, isTabEnabled(Index) ? QIcon::Normal : QIcon::Disabled));
    }
    QFont police = font();
    police.setBold(selectionne);
    p.setFont(police);
    p.setPen(isTabEnabled(Index) ? pal.color(QPalette::ButtonText) : pal.color(QPalette::Disabled, QPalette::ButtonText));
    const QString legende = acrylic ? fontMetrics().elidedText(tabText(Index), Qt::ElideRight, rect.width())
                                    : tabText(Index);
    // Measured with the font actually painted: the selected tab is bold, and the widget's own
    // metrics would be too narrow for it.
    const QFontMetrics m(police);
    if (position == tpoGauche || position == tpoDroite) {
      const TPoint o = OrigineLegendeTournee(r, position, m.horizontalAdvance(legende), m.height());
      p.save();
      // The origin moves to the caption's corner and then turns, so the text is drawn from (0, 0)
      // in a rectangle of its own size. On the left it reads upwards, on the right downwards; save
      // and restore keep the rotation from reaching the next tab.
      p.translate(o.X, o.Y);
      p.rotate(position == tpoGauche ? -90 : 90);
      p.drawText(QRect(0, 0, m.horizontalAdvance(legende), m.height()), Qt::AlignCenter | Qt::TextSingleLine, legende);
      p.restore();
      return;
    }
    zoneTexte.translate(0, -RemonteeLegendeOnglet(selectionne));
    p.drawText(zoneTexte, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, legende);
  }

  TKELMenuRuban* ruban_;
  int survol_ = -1;
};

}  // namespace

// ---- Ribbon ----------------------------------------------------------------------------------------------

TKELMenuRuban::TKELMenuRuban(QWidget* parent) : QTabWidget(parent) {
  // Qt requires the tab bar to be replaced before the first page is added.
  setTabBar(new TBarreOngletsRuban(this));
  setFont(PoliceMenu(10));
  if (parent) {
    // A child of the parent, not of the ribbon, because it must take the ribbon's slot in the
    // parent's layout. Without a parent there is no padding, and the floating ribbon just changes
    // height.
    overlayPadding_ = new QWidget(parent);
    overlayPadding_->setObjectName("OverlayPadding");
    overlayPadding_->hide();
    overlayPadding_->installEventFilter(this);
  }
  VirtualImage = new QToolButton(this);
  VirtualImage->setObjectName("VirtualImage");
  VirtualImage->setAutoRaise(true);
  VirtualImage->setFixedSize(38, 18);
  connect(VirtualImage, &QToolButton::clicked, this, [this] { AppliquerEtat(true); });
  PanelNavig = new QWidget(this);
  PanelNavig->setObjectName("PanelNavig");
  PanelNavig->setFixedWidth(30);
  PanelNavig->setAutoFillBackground(true);
  auto* nav = new QHBoxLayout(PanelNavig);
  nav->setContentsMargins(0, 0, 0, 0);
  nav->setSpacing(0);
  VirtualImageDecalGauche = new QToolButton(PanelNavig);
  VirtualImageDecalGauche->setObjectName("VirtualImageDecalGauche");
  VirtualImageDecalGauche->setIcon(IconeTheme("Commun\\Precedent", "gauche"));
  VirtualImageDecalDroite = new QToolButton(PanelNavig);
  VirtualImageDecalDroite->setObjectName("VirtualImageDecalDroite");
  VirtualImageDecalDroite->setIcon(IconeTheme("Commun\\Suivant", "droite"));
  for (QToolButton* f : {VirtualImageDecalGauche, VirtualImageDecalDroite}) {
    f->setAutoRaise(true);
    f->setFixedWidth(10);
    nav->addWidget(f);
  }
  connect(VirtualImageDecalGauche, &QToolButton::clicked, this, &TKELMenuRuban::DefilerGauche);
  connect(VirtualImageDecalDroite, &QToolButton::clicked, this, &TKELMenuRuban::DefilerDroite);
  PanelNavig->hide();
  connect(this, &QTabWidget::currentChanged, this, [this](int index) {
    QWidget* page = widget(index);
    // An empty page receives its horizontal container when first selected. Such a page must
    // already have a layout. AjouterPage fills its page before addTab, so the signal raised for
    // the first tab does not add a second container.
    if (page && page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).isEmpty()) {
      auto* c = new TKELMenuConteneur(Qt::Horizontal, page, ActionManager);
      c->setObjectName(TKELMenuUtil::ObtenirNomConteneurH(index));
      page->layout()->addWidget(c);
    }
    MettreAJourNavigation();
  });
  tabBar()->installEventFilter(this);
  // An application-wide filter is the way to see clicks on widgets that know nothing of the
  // ribbon, which is how an open floating ribbon learns that it must collapse.
  qApp->installEventFilter(this);
  const std::string flottant = KELRegistre::Lire(HKEY_CURRENT_USER, kCleFenetres, "MenuFlottant");
  // "1", "-1" and "true" in any letter case mean floating; any other text means fixed.
  // AppliquerEtat itself writes "1" or "0".
  etat_ = flottant == "1" || flottant == "-1" || UpperCase(flottant) == "TRUE" ? terFlottant : terFixe;
  // Applied once as read: a floating ribbon starts collapsed.
  fermetureFlottant_ = true;
  // Without the flag, a floating state that is not open would be taken as a request to open the
  // ribbon over the content.
  AppliquerEtat(false);
  fermetureFlottant_ = false;
}

TKELMenuRuban::~TKELMenuRuban() {
  // Done first, so that no application event enters the filter while the members are being
  // destroyed.
  qApp->removeEventFilter(this);
  // The room kept for an open floating ribbon goes with it.
  delete overlayPadding_.data();
}

int TKELMenuRuban::Echelle(int Taille) const { return TailleEchelle(Taille, DensiteForme(this)); }

bool TKELMenuRuban::LAcrylic() const { return Acrylic && EstParentAcrylic(this); }

// Without toggling, a floating ribbon alternates between collapsed and open. From fixed, a toggle
// gives floating and collapsed; a plain call opens it; the next one collapses it; a toggle from
// either makes it fixed again. fermetureFlottant_ forces the collapsed form whatever the present
// one.
void TKELMenuRuban::AppliquerEtat(bool Basculer) {
  const TEtatRuban avant = etat_;
  if (Basculer) etat_ = etat_ == terFixe ? terFlottant : terFixe;
  if (etat_ == terFixe) {
    // The ribbon returns to its layout slot before its height changes, so that the layout works
    // with the ribbon and not with the padding.
    ReprendrePlace();
    setFixedHeight(Echelle(125));
    flottantOuvert_ = false;
    VirtualImage->setIcon(IconeTheme("Haut", "haut"));
  } else {
    if (avant == terFixe || fermetureFlottant_ || flottantOuvert_) {
      // Collapsed to its tab strip.
      ReprendrePlace();
      setFixedHeight(Echelle(25));
      flottantOuvert_ = false;
    } else {
      // Opened over the content until the next click elsewhere.
      OuvrirPardessus();
      flottantOuvert_ = true;
    }
    VirtualImage->setIcon(IconeTheme("Commun\\Bas", "bas"));
  }
  // Written at every call, also for a mere opening or collapse. Only fixed or floating is kept,
  // not whether the ribbon was open.
  KELRegistre::Ecrire(HKEY_CURRENT_USER, kCleFenetres, "MenuFlottant", etat_ == terFlottant ? "1" : "0");
}

void TKELMenuRuban::OuvrirPardessus() {
  QWidget* parent = parentWidget();
  QRect place = geometry();
  if (parent && overlayPadding_ && overlayPadding_->isHidden() && parent->layout()) {
    // The padding takes the ribbon's slot with the tab strip's height, so the content does not move.
    overlayPadding_->setFixedHeight(Echelle(25));
    // replaceWidget hands over the old layout item, which the caller must delete. It is null when
    // the ribbon is not in that layout; the ribbon is then enlarged where it stands.
    if (QLayoutItem* ancien = parent->layout()->replaceWidget(this, overlayPadding_)) {
      delete ancien;
      overlayPadding_->setGeometry(place);
      overlayPadding_->show();
      // Forces the layout now, so that the geometry read next is the padding's real place and not
      // a pending one.
      parent->layout()->activate();
      place = overlayPadding_->geometry();
    }
  }
  setFixedHeight(Echelle(125));
  // The ribbon is outside the layout here and must be sized by hand: the padding's place and
  // width, at full height. A slot without width, as before the first layout, is replaced by the
  // parent's width.
  setGeometry(place.x(), place.y(), parent && place.width() <= 0 ? parent->width() : place.width(), Echelle(125));
  raise();
}

void TKELMenuRuban::ReprendrePlace() {
  QWidget* parent = parentWidget();
  // A padding that is not hidden is the sign that the ribbon is out of its slot. isHidden is used
  // rather than isVisible, as the latter is also false while the parent itself is not shown.
  if (!parent || !overlayPadding_ || overlayPadding_->isHidden()) return;
  overlayPadding_->hide();
  if (parent->layout())
    if (QLayoutItem* ancien = parent->layout()->replaceWidget(overlayPadding_, this)) delete ancien;
}

QWidget* TKELMenuRuban::PremierControle() const {
  QWidget* page = currentWidget();
  if (!page) return nullptr;
  const auto enfants = page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  return enfants.isEmpty() ? nullptr : enfants.first();
}

TKELMenuConteneur* TKELMenuRuban::AjouterPage(const QString& Titre) {
  auto* page = new QWidget;
  auto* l = new QHBoxLayout(page);
  l->setContentsMargins(0, 0, 0, 0);
  auto* c = new TKELMenuConteneur(Qt::Horizontal, page, ActionManager);
  // count() is read before addTab and so equals the index the new page will get, the same
  // numbering as in the currentChanged handler.
  c->setObjectName(TKELMenuUtil::ObtenirNomConteneurH(count()));
  l->addWidget(c);
  addTab(page, Titre);
  return c;
}

void TKELMenuRuban::MettreAJourNavigation() {
  // Adds up the width of the groups that are not hidden, each at the larger of its minimum and
  // preferred width. Groups of 300, 450 and 200 give 950, so a ribbon 800 wide shows the arrows.
  widthBtn_ = 0;
  auto* premier = qobject_cast<TKELMenuConteneur*>(PremierControle());
  if (premier && premier->Orientation() == Qt::Horizontal)
    for (auto* g : premier->findChildren<TKELMenuConteneur*>(QString(), Qt::FindDirectChildrenOnly))
      if (!g->isHidden()) widthBtn_ += std::max(g->minimumWidth(), g->sizeHint().width());
  if (!premier) {
    PanelNavig->hide();
    return;
  }
  QWidget* page = currentWidget();
  if (width() < widthBtn_) {
    PanelNavig->show();
    if (page->layout()->indexOf(premier) >= 0) {
      // The container leaves the layout, which would otherwise put it back at each pass and cancel
      // the scrolling. The width of 2500 gives the groups room beyond the visible part.
      page->layout()->removeWidget(premier);
      premier->setGeometry(0, 0, 2500, Echelle(73));
    }
  } else {
    PanelNavig->hide();
    // Back in the layout, the container is placed by it again, which also undoes any scrolling.
    if (page->layout()->indexOf(premier) < 0) page->layout()->addWidget(premier);
  }
  // Keeps the arrows 8 pixels from the right edge and 16 from the bottom: a ribbon of 1000 by 125
  // puts them at (962, 89).
  PanelNavig->setGeometry(width() - 30 - 8, height() - 16 - 20, 30, 20);
  PanelNavig->raise();
}

bool TKELMenuRuban::NavigationVisible() const { return !PanelNavig->isHidden(); }

void TKELMenuRuban::DefilerGauche() {
  // The kel:: prefix is required: inside the class, the bare name means this method and hides the
  // free function that computes the new position.
  if (QWidget* c = PremierControle()) c->move(kel::DefilerGauche(c->x(), Echelle(95)), c->y());
}

void TKELMenuRuban::DefilerDroite() {
  // Uses the width computed by the last MettreAJourNavigation as the limit of the scrolling.
  if (QWidget* c = PremierControle()) c->move(kel::DefilerDroite(c->x(), Echelle(95), Echelle(180), widthBtn_), c->y());
}

void TKELMenuRuban::resizeEvent(QResizeEvent* e) {
  QTabWidget::resizeEvent(e);
  MettreAJourNavigation();
  // Restores the scaled height after a resize. Setting the height it already has causes no new
  // resize, so the call does not repeat itself.
  if (etat_ == terFixe) setFixedHeight(Echelle(125));
  VirtualImage->move(width() - VirtualImage->width(), 0);
  VirtualImage->raise();
}

void TKELMenuRuban::showEvent(QShowEvent* e) {
  // The tabs and their pane in the menu variant of the style.
  if (TEtatTheme::EstThemeActif()) setPalette(PaletteMenu());
  QTabWidget::showEvent(e);
}

void TKELMenuRuban::changeEvent(QEvent* e) {
  // Reacts to application-wide changes only; setPalette raises a PaletteChange on this widget, and
  // answering that one would loop.
  if ((e->type() == QEvent::ApplicationPaletteChange || e->type() == QEvent::StyleChange) && TEtatTheme::EstThemeActif())
    setPalette(PaletteMenu());
  QTabWidget::changeEvent(e);
}

void TKELMenuRuban::paintEvent(QPaintEvent* e) {
  if (!TEtatTheme::EstThemeActif()) return QTabWidget::paintEvent(e);
  QPainter p(this);
  const QRect fond = rect().adjusted(0, -3, 0, 0);
  const QColor panneau = PaletteMenu().color(QPalette::Window);
  // Only the fixed ribbon is translucent. An open floating one lies over the content and is filled
  // plainly so that nothing shows through.
  if (etat_ == terFixe && LAcrylic()) DessinerElementAcrylic(p, CouleurDepuisQt(panneau), fond);
  else p.fillRect(fond, panneau);
}

void TKELMenuRuban::mousePressEvent(QMouseEvent* e) {
  QTabWidget::mousePressEvent(e);
  if (e->button() != Qt::LeftButton) return;
  // A click on the collapsed ribbon opens it without changing its floating state.
  if (etat_ == terFlottant && !flottantOuvert_) AppliquerEtat(false);
  setFocus();
}

void TKELMenuRuban::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) AppliquerEtat(true);
  else QTabWidget::mouseDoubleClickEvent(e);
}

void TKELMenuRuban::ClicExterieur(QWidget* Cible) {
  // Clicks on this ribbon, on its descendants or on any ribbon part do not collapse it.
  if (!Cible || Cible == this || EstDuRuban(Cible) || isAncestorOf(Cible)) return;
  if (etat_ == terFlottant && flottantOuvert_ && height() > Echelle(25)) {
    // Raised only around the call, so that AppliquerEtat takes the collapsing branch and later
    // calls can open the ribbon again.
    fermetureFlottant_ = true;
    AppliquerEtat(false);
    flottantOuvert_ = false;
    fermetureFlottant_ = false;
  }
}

bool TKELMenuRuban::eventFilter(QObject* o, QEvent* e) {
  if (o == overlayPadding_.data()) {
    // The open ribbon follows the room kept for it.
    if ((e->type() == QEvent::Resize || e->type() == QEvent::Move) && flottantOuvert_ && !overlayPadding_->isHidden())
      setGeometry(overlayPadding_->x(), overlayPadding_->y(), overlayPadding_->width(), height());
    return false;
  }
  if (o == tabBar()) {
    if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
      // The tab bar reaches this filter twice per press, through its own filter and the
      // application's. The first pass sets flottantOuvert_, so the second does nothing and the
      // ribbon is not collapsed at once. Returning false lets the tab still change.
      if (etat_ == terFlottant && !flottantOuvert_) AppliquerEtat(false);
    } else if (e->type() == QEvent::MouseButtonDblClick && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
      AppliquerEtat(true);
      // Swallowing the double click also prevents the second pass, which would toggle the state
      // back.
      return true;
    }
    return false;
  }
  // The application filter sees events of objects that are not widgets, such as native windows, so
  // the type is tested before the cast.
  if (e->type() == QEvent::MouseButtonPress && o->isWidgetType() &&
      static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
    ClicExterieur(static_cast<QWidget*>(o));
  return false;
}

// ---- Module title band -----------------------------------------------------------------------------------

TKELMenuModule::TKELMenuModule(QWidget* parent) : QFrame(parent) {
  setFixedHeight(40);
  auto* l = new QHBoxLayout(this);
  l->setContentsMargins(20, 0, 0, 5);
  LabelTitreModule = new QLabel(this);
  LabelTitreModule->setObjectName("LabelTitreModule");
  LabelTitreModule->setFont(PoliceMenu(12, true));
  LabelTitreModule->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  l->addWidget(LabelTitreModule);
  l->addStretch();
  LabelTitreModule->hide();
}

void TKELMenuModule::SetTitreModule(const QString& Titre) {
  LabelTitreModule->setText(Titre);
  // The label stays hidden until a title passes this test, while the band keeps its fixed height.
  LabelTitreModule->setVisible(TitreModuleVisible(Titre.toStdString()));
}

void TKELMenuModule::paintEvent(QPaintEvent*) {
  if (!TEtatTheme::EstThemeActif()) return;
  QPainter p(this);
  const QPalette menu = PaletteMenu();
  p.fillRect(QRect(0, 0, width(), height() - 5), menu.color(QPalette::Mid));
  // The gradient spans 10 pixels but only its first 5 lie inside the widget: at a height of 40 it
  // runs from 35 to 45, so the visible part stops halfway to the window colour. The layout's
  // bottom margin of 5 keeps the title above it.
  QLinearGradient degrade(0, height() - 5, 0, height() + 5);
  degrade.setColorAt(0, CouleurQt(CouleursEnCours[12]));
  degrade.setColorAt(1, QApplication::palette().color(QPalette::Window));
  p.fillRect(QRect(0, height() - 5, width(), 10), degrade);
}

// ---- Module selector -------------------------------------------------------------------------------------

namespace {

class TBoutonSelecteur : public QToolButton {
public:
  TBoutonSelecteur(TKELMenuSelecteur* s) : QToolButton(s), selecteur_(s) {}

protected:
  void paintEvent(QPaintEvent* e) override {
    if (!selecteur_->LAcrylic()) return QToolButton::paintEvent(e);
    QPainter p(this);
    const QRect r = rect().adjusted(1, 1, -1, -1);
    if (isChecked() || isDown()) p.fillRect(QRect(r.left(), r.top(), 4, r.height()), palette().color(QPalette::Highlight));
    const QSize taille = iconSize();
    // Centres the icon, then raises it to make room for the text. In a 72-pixel button with a
    // 7-point font: 1 + (70 - 32) / 2 - (3 + 4) = 13, and the text starts at 13 + 32 + 2 = 47. The
    // max keeps a tall icon inside the button.
    const int haut = std::max(r.top(), r.top() + (r.height() - taille.height()) / 2 - (font().pointSize() / 2 + 4));
    p.drawPixmap(r.left() + (r.width() - taille.width()) / 2, haut, icon().pixmap(taille));
    p.setPen(palette().color(QPalette::ButtonText));
    p.drawText(QRect(r.left() - 8, haut + taille.height() + 2, r.width(), r.bottom() - haut - taille.height() - 3),
               Qt::AlignHCenter | Qt::AlignTop, text());
  }

private:
  TKELMenuSelecteur* selecteur_;
};

}  // namespace

TKELMenuSelecteur::TKELMenuSelecteur(QWidget* parent) : QFrame(parent) {
  setFont(PoliceMenu(7));
  setFixedWidth(72);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 1, 0, 1);
  l->setSpacing(0);
  l->setAlignment(Qt::AlignTop);
}

bool TKELMenuSelecteur::LAcrylic() const { return Acrylic && EstParentAcrylic(this); }

void TKELMenuSelecteur::AjouterBouton(QAction* Action) {
  // The key is the position in actions_ and also in boutons_, since both lists grow together here.
  // Synchroniser and Bouton index boutons_ with it, so neither list may be reordered or shortened
  // alone. Action must not be null.
  const int cle = static_cast<int>(actions_.size());
  actions_.emplace_back(Action);
  QPointer<QAction> a(Action);
  // The model asks this function for visibility; an action destroyed meanwhile counts as hidden.
  modele_.Ajouter(cle, Action->text().toStdString(), [a] { return a && a->isVisible(); });
  auto* b = new TBoutonSelecteur(this);
  b->setDefaultAction(Action);
  b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  b->setFixedSize(72, 72);
  b->setIconSize(QSize(32, 32));
  b->setAutoRaise(true);
  b->setCursor(Qt::PointingHandCursor);
  layout()->addWidget(b);
  boutons_.push_back(b);
  // Only asks for a repaint; paintEvent then calls Synchroniser, which applies the action's new
  // visibility.
  connect(Action, &QAction::changed, this, [this] { update(); });
  Synchroniser();
}

void TKELMenuSelecteur::Synchroniser() {
  modele_.Synchroniser();
  std::vector<bool> visibles(boutons_.size(), false);
  // The model lists the buttons to show, and their keys lead back to the widgets. Those not listed
  // keep false and are hidden.
  for (const auto& b : modele_.Boutons()) visibles[static_cast<size_t>(b.Cle)] = true;
  for (size_t i = 0; i < boutons_.size(); ++i) boutons_[i]->setVisible(visibles[i]);
  // A height of zero is not applied, so the selector does not collapse when no button is left.
  if (AutoSize && modele_.HauteurAuto(72) > 0) setFixedHeight(modele_.HauteurAuto(72));
}

QToolButton* TKELMenuSelecteur::Bouton(int Index) const {
  const auto& b = modele_.Boutons();
  // Index counts the buttons the model currently lists, not those added: if the first action is
  // hidden, Bouton(0) is the second one's button. Outside the list the result is null.
  return Index >= 0 && Index < static_cast<int>(b.size()) ? boutons_[static_cast<size_t>(b[static_cast<size_t>(Index)].Cle)] : nullptr;
}

void TKELMenuSelecteur::paintEvent(QPaintEvent* e) {
  // Synchroniser changes visibility and height during painting, which may bring another paint
  // event before this one ends; the flag cuts that recursion.
  if (paintEnCours_) return;
  paintEnCours_ = true;
  Synchroniser();
  if (LAcrylic()) {
    QPainter p(this);
    DessinerElementAcrylic(p, CouleurDepuisQt(PaletteMenu().color(QPalette::Window)), rect());
  } else {
    QFrame::paintEvent(e);
  }
  paintEnCours_ = false;
}

}  // namespace kel
