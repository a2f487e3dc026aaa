// The application menu frame and the user popup on Qt (see MenuCadreQt.h).
#include "ui/qt/MenuCadreQt.h"

#include <QApplication>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "ui/qt/DataModuleTheme.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/MenuKELQt.h"
#include "ui/qt/ThemeQt.h"
#include "ui/qt/UtilsStyleQt.h"

namespace kel {

namespace {

// Used twice and must stay one value: the owner's top margin keeps its contents below the bar, and
// PlacerBarre gives the bar the same height. If the two differed, the bar would cover the contents
// or leave a gap.
constexpr int kHauteurBarre = 40;

// What the menu style paints the caption-bar buttons with.
TColor CouleurBoutonsTitre() {
  const QColor c = PaletteMenu().color(QPalette::WindowText);
  return ExtraireCouleurDeTheme([c](QPainter& p, const QRect& r) { p.fillRect(r, c); });
}

// An icon of the working set in one colour, or a null picture when the set lacks it.
QPixmap IconeColoree(const std::string& nom, int taille, TColor couleur) {
  const TSVGIconImageCollection& icones = DataModuleTheme().SVGIconImageCollection();
  // A negative index means the name is not in the set. The null picture that follows is a signal:
  // IconeUtilisateur and the popup's button builder test isNull() and switch to a drawing or a
  // text, while the logo label just stays empty.
  const int i = icones.IndiceDe(nom);
  return i < 0 ? QPixmap() : QPixmap::fromImage(icones.Rendre(i, taille, taille, couleur));
}

// The generic user picture: the product's "Commun\Utilisateur" icon, or a head and shoulders of our own.
QPixmap IconeUtilisateur(int taille, TColor couleur) {
  QPixmap icone = IconeColoree("Commun\\Utilisateur", taille, couleur);
  if (!icone.isNull()) return icone;
  icone = QPixmap(taille, taille);
  // A pixmap made from a size holds undefined pixels, so it has to be cleared before the painter
  // draws on it.
  icone.fill(Qt::transparent);
  QPainter p(&icone);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(CouleurQt(couleur));
  // All measures are shares of the size, so the drawing scales. At 40 the head is a circle of 14.4
  // at (12.8, 4.8).
  p.drawEllipse(QRectF(taille * 0.32, taille * 0.12, taille * 0.36, taille * 0.36));
  // Qt counts angles in sixteenths of a degree, so 180 * 16 is a half turn and only the upper half
  // of the ellipse is filled. At 40 the ellipse starts at y 22 and is 28 high, which puts the flat
  // edge of the shoulders at y 36.
  p.drawChord(QRectF(taille * 0.15, taille * 0.55, taille * 0.7, taille * 0.7), 0, 180 * 16);
  return icone;
}

// A first name alone does not count: without a picture path or a last name, both callers fall back
// to the generic picture.
bool AUnePhotoOuUnNom(const TKELInfosUtilisateur& i) { return !i.CheminImage.empty() || !i.Nom.empty(); }

}  // namespace

// ---- Menu frame ------------------------------------------------------------------------------------------

TKELMenu::TKELMenu(QWidget* Owner) : QObject(Owner) {
  // For an owner that is null or not a window, form_ and the bar's controls stay null. The other
  // methods test these pointers, so the object can still be given a title or a user menu without
  // effect on any window.
  if (!Owner || !Owner->isWindow()) return;
  form_ = Owner;
  // Qt hides a visible window when its flags change, so the frame is best built before the first
  // show; a window already on screen has to be shown again by the caller.
  Owner->setWindowFlag(Qt::FramelessWindowHint, true);
  // Runs before the bar exists, so only the owner's present children get the application palette.
  // The bar, created next, starts from the frame's palette and then gets its own dark background.
  AppliquerStyleMenu();
  BarreTitre = new QWidget(Owner);
  BarreTitre->setObjectName("BarreTitre");
  BarreTitre->setAutoFillBackground(true);
  // The caption bar in the menu variant's dark shade, under its white title.
  QPalette fondBarre = BarreTitre->palette();
  fondBarre.setColor(QPalette::Window, PaletteMenu().color(QPalette::Dark));
  BarreTitre->setPalette(fondBarre);
  auto* l = new QHBoxLayout(BarreTitre);
  // The margins and the 30-pixel logo fill the bar exactly: 5 + 30 + 5 = 40, the value of
  // kHauteurBarre. A larger logo needs a higher bar.
  l->setContentsMargins(6, 5, 6, 5);
  ImageApplication = new QLabel(BarreTitre);
  ImageApplication->setObjectName("ImageApplication");
  ImageApplication->setFixedSize(30, 30);
  ImageApplication->setPixmap(IconeColoree(TEtatTheme::NomIconeLogo(), 30, CouleurBoutonsTitre()));
  LabelTitre = new QLabel(BarreTitre);
  LabelTitre->setObjectName("LabelTitre");
  QFont police("Segoe UI Variable Static Text");
  police.setPointSize(11);
  police.setBold(true);
  LabelTitre->setFont(police);
  LabelTitre->setAlignment(Qt::AlignCenter);
  QPalette blanc = LabelTitre->palette();
  blanc.setColor(QPalette::WindowText, Qt::white);
  LabelTitre->setPalette(blanc);
  BoutonUtilisateur = new QToolButton(BarreTitre);
  BoutonUtilisateur->setObjectName("BoutonUtilisateur");
  BoutonUtilisateur->setAutoRaise(true);
  BoutonUtilisateur->setIconSize(QSize(30, 30));
  // Stays hidden until SetMenuUtilisateur supplies a popup to open.
  BoutonUtilisateur->hide();
  l->addWidget(ImageApplication);
  l->addWidget(LabelTitre, 1);
  l->addWidget(BoutonUtilisateur);
  connect(BoutonUtilisateur, &QToolButton::clicked, this, [this] {
    // The popup object belongs to someone else and may be destroyed while the button is still
    // shown; the guarded pointer is then null and the click does nothing.
    if (!menuUtilisateur_ || !form_) return;
    const QPoint coin = BoutonUtilisateur->mapTo(form_, QPoint(0, 0));
    // Afficher expects the popup's top-right corner, hence the button's right edge: a button at x
    // 760 and 36 wide gives 796. The y of -1 is one pixel above the top of the form's client area,
    // so the popup covers the bar.
    menuUtilisateur_->Afficher(form_->mapToGlobal(QPoint(coin.x() + BoutonUtilisateur->width(), -1)));
  });
  Owner->setContentsMargins(0, kHauteurBarre, 0, 0);
  BarreTitre->installEventFilter(this);
  Owner->installEventFilter(this);
  // Places the bar at once, since the filter moves it only at the owner's next resize.
  PlacerBarre();
}

// The frame's palette would carry down to its descendants, so each direct child except the bar is
// handed the application palette to stop it there. Only children present at the call are treated;
// the event filter runs this again when the style or the application palette changes. Nothing
// happens without an active theme.
void TKELMenu::AppliquerStyleMenu() {
  if (!form_ || !TEtatTheme::EstThemeActif()) return;
  // The frame in the menu variant, its contents in the base style.
  form_->setPalette(PaletteMenu());
  for (QWidget* enfant : form_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (enfant != BarreTitre) enfant->setPalette(QApplication::palette());
}

void TKELMenu::PlacerBarre() {
  if (form_ && BarreTitre) {
    BarreTitre->setGeometry(0, 0, form_->width(), kHauteurBarre);
    // Siblings created after the bar lie above it, so it is brought back to the top at each
    // placement.
    BarreTitre->raise();
  }
}

void TKELMenu::SetTitre(const QString& Titre) {
  titre_ = Titre;
  if (LabelTitre) LabelTitre->setText(Titre);
}

void TKELMenu::SetMenuUtilisateur(TKELMenuPopUpUtilisateur* Menu) {
  menuUtilisateur_ = Menu;
  // With a null menu the button keeps its present state, but a click on it does nothing because
  // menuUtilisateur_ is now null.
  if (!Menu || !BoutonUtilisateur) return;
  RafraichirImageUtilisateur();
  BoutonUtilisateur->show();
  // The callback is stored in the menu, which may outlive this frame, so it holds a guarded
  // pointer instead of a bare this. The menu has a single callback slot: attaching it to another
  // frame replaces the first one's refresh.
  QPointer<TKELMenu> moi(this);
  Menu->SurChangerInfosUtilisateur = [moi] {
    if (moi) moi->RafraichirImageUtilisateur();
  };
}

void TKELMenu::RafraichirImageUtilisateur() {
  if (!menuUtilisateur_ || !TEtatTheme::EstThemeActif()) return;
  const TColor couleur = CouleurBoutonsTitre();
  const TKELInfosUtilisateur& infos = menuUtilisateur_->InfosUtilisateur();
  ImageUtilisateur = AUnePhotoOuUnNom(infos)
                         ? QPixmap::fromImage(DataModuleTheme().ObtenirImageUtilisateur(infos, 40, 40, clWhite, couleur, couleur, 25))
                         : IconeUtilisateur(40, clWhite);
  // The picture is made at 40 pixels and the button shows it at its icon size of 30.
  if (BoutonUtilisateur) BoutonUtilisateur->setIcon(QIcon(ImageUtilisateur));
}

// One filter serves the bar (moving) and the owner (layout, style, resizing). Returning true
// swallows the event; false lets the widget handle it as usual.
bool TKELMenu::eventFilter(QObject* o, QEvent* e) {
  if (!form_) return false;
  if (o == BarreTitre && e->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    const QPoint p = BarreTitre->mapTo(form_, static_cast<QMouseEvent*>(e)->position().toPoint());
    // On a border or corner the press is not taken here. It passes through the bar unhandled and
    // Qt offers it to the parent window, where this same filter sees it again with the owner as
    // target and starts a resize.
    if (BordMenu(p.x(), p.y(), form_->width(), form_->height()) == tbmAucun) {
      // The native window handle is null until the window has been created on the platform. Once
      // started, the system runs the whole move.
      if (QWindow* w = form_->windowHandle()) w->startSystemMove();
      return true;
    }
  }
  // Stops the bar's own events before the switch; otherwise the resize caused by PlacerBarre would
  // come back to PlacerBarre.
  if (o == BarreTitre) return false;
  switch (e->type()) {
    case QEvent::Resize:
      PlacerBarre();
      break;
    case QEvent::StyleChange:
    // PaletteChange is deliberately absent from these cases: AppliquerStyleMenu calls setPalette
    // on the owner, which sends that event, and reacting to it would loop.
    case QEvent::ApplicationPaletteChange:
      AppliquerStyleMenu();
      break;
    case QEvent::MouseButtonPress: {
      auto* souris = static_cast<QMouseEvent*>(e);
      if (souris->button() != Qt::LeftButton) break;
      const QPoint p = souris->position().toPoint();
      Qt::Edges bords;
      switch (BordMenu(p.x(), p.y(), form_->width(), form_->height())) {
        case tbmBasDroite: bords = Qt::BottomEdge | Qt::RightEdge; break;
        case tbmBasGauche: bords = Qt::BottomEdge | Qt::LeftEdge; break;
        case tbmHautDroite: bords = Qt::TopEdge | Qt::RightEdge; break;
        case tbmHautGauche: bords = Qt::TopEdge | Qt::LeftEdge; break;
        case tbmHaut: bords = Qt::TopEdge; break;
        case tbmGauche: bords = Qt::LeftEdge; break;
        case tbmDroite: bords = Qt::RightEdge; break;
        case tbmAucun: break;
      }
      // tbmAucun leaves the edges empty, so an ordinary click inside the window goes on to its
      // normal handling.
      if (bords) {
        if (QWindow* w = form_->windowHandle()) w->startSystemResize(bords);
        return true;
      }
      break;
    }
    default:
      break;
  }
  return false;
}

// ---- User popup ------------------------------------------------------------------------------------------

void TKELMenuPopUpUtilisateur::SetInfosUtilisateur(const TKELInfosUtilisateur& Infos) {
  // Copied before the callback, because the frame's handler reads the information back through
  // InfosUtilisateur().
  infos_ = Infos;
  if (SurChangerInfosUtilisateur) SurChangerInfosUtilisateur();
}

void TKELMenuPopUpUtilisateur::Afficher(const QPoint& Position) {
  // The form deletes itself when closed, which resets form_ to null; a later call then builds a
  // new one. While it is still open, the same form is filled again.
  if (!form_) form_ = new TFormKELMenuPopUpUtilisateur;
  form_->adjustSize();
  // Placed before it is shown so that it does not first appear elsewhere. The width is fixed at
  // 280, so a corner at x 1200 puts the left edge at 920.
  form_->move(Position.x() - form_->width(), Position.y());
  // The form works on copies and its Afficher reads them, so they must be assigned first. A later
  // SetInfosUtilisateur shows in the popup at its next display.
  form_->InfosUtilisateur = infos_;
  form_->SurAvantChangerTheme = SurAvantChangerTheme;
  form_->SurApresChangerTheme = SurApresChangerTheme;
  form_->Afficher(AfficherInfosUtilisateur, AfficherZoom, AfficherTheme, Items, parent());
  // Repeated because Afficher has resized the form to its visible parts and shown it.
  form_->move(Position.x() - form_->width(), Position.y());
}

TKELMenuItemPanel::TKELMenuItemPanel(QWidget* parent) : QFrame(parent) {
  setFixedHeight(25);
  // Required for the hover effect: enterEvent and Reset only change the palette's Window colour,
  // which a plain frame does not paint by itself.
  setAutoFillBackground(true);
  auto* l = new QHBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  VirtualImage = new QLabel(this);
  VirtualImage->setObjectName("VirtualImage");
  VirtualImage->setAlignment(Qt::AlignCenter);
  LabelTexte = new QLabel(this);
  LabelTexte->setObjectName("LabelTexte");
  LabelTexte->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  LabelTexte->setContentsMargins(20, 0, 0, 0);
  l->addWidget(VirtualImage, 1);
  l->addWidget(LabelTexte, 4);
}

void TKELMenuItemPanel::SetAction(QAction* Action) {
  action_ = Action;
  // A null action only unbinds: text and icon stay, and a click then runs SurClic. Otherwise text
  // and icon are read once and do not follow later changes; the popup makes its entries anew at
  // each display instead.
  if (!Action) return;
  SetTexte(Action->text());
  VirtualImage->setPixmap(Action->icon().pixmap(16, 16));
}

void TKELMenuItemPanel::SetTexte(const QString& Texte) { LabelTexte->setText(Texte); }

void TKELMenuItemPanel::Reset() {
  QPalette p = palette();
  p.setColor(QPalette::Window, PaletteMenu().color(QPalette::Base));
  setPalette(p);
}

void TKELMenuItemPanel::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QFrame::mousePressEvent(e);
  // The popup goes first, then the entry's work.
  QPointer<QAction> action = action_;
  // Both targets are copied to locals because close() schedules the popup, and this panel with it,
  // for deletion. Closing first also keeps the topmost popup from covering a dialog the entry may
  // open. The action wins when both are set.
  std::function<void()> clic = SurClic;
  window()->close();
  if (action) action->trigger();
  else if (clic) clic();
}

void TKELMenuItemPanel::enterEvent(QEnterEvent* e) {
  QPalette p = palette();
  p.setColor(QPalette::Window, PaletteMenu().color(QPalette::Midlight));
  setPalette(p);
  QFrame::enterEvent(e);
}

void TKELMenuItemPanel::leaveEvent(QEvent* e) {
  Reset();
  QFrame::leaveEvent(e);
}

TKELMenuItemSeparateur::TKELMenuItemSeparateur(QWidget* parent) : QFrame(parent) { setFixedHeight(8); }

void TKELMenuItemSeparateur::paintEvent(QPaintEvent* e) {
  QFrame::paintEvent(e);
  QPainter p(this);
  p.setPen(PaletteMenu().color(QPalette::Mid));
  // For the fixed height of 8 this gives 8 / 2 - 1 = 3, just above the middle.
  const int y = static_cast<int>(std::lround(height() / 2.0 - 1));
  p.drawLine(0, y, width(), y);
}

TFormKELMenuPopUpUtilisateur::TFormKELMenuPopUpUtilisateur()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("FormKELMenuPopUpUtilisateur");
  // The form has no parent to destroy it, so closing it is what frees it.
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedWidth(280);
  auto* principal = new QVBoxLayout(this);
  principal->setObjectName("StackPanelPrincipal");
  principal->setContentsMargins(8, 8, 8, 8);
  principal->setSpacing(4);
  auto nouveauLabel = [](QWidget* parent, const char* nom, const char* texte) {
    auto* l = new QLabel(QString::fromUtf8(texte), parent);
    l->setObjectName(nom);
    return l;
  };

  StackPanelInformationsUtilisateur = new QWidget(this);
  StackPanelInformationsUtilisateur->setObjectName("StackPanelInformationsUtilisateur");
  auto* infos = new QHBoxLayout(StackPanelInformationsUtilisateur);
  infos->setContentsMargins(0, 0, 0, 0);
  ImageUtilisateur = nouveauLabel(StackPanelInformationsUtilisateur, "ImageUtilisateur", "");
  ImageUtilisateur->setFixedSize(60, 60);
  auto* textes = new QVBoxLayout;
  textes->setSpacing(0);
  LabelNomPrenom = nouveauLabel(StackPanelInformationsUtilisateur, "LabelNomPrenom", "Prénom NOM");
  QFont gras = LabelNomPrenom->font();
  gras.setBold(true);
  LabelNomPrenom->setFont(gras);
  LabelEmail = nouveauLabel(StackPanelInformationsUtilisateur, "LabelEmail", "Email");
  LabelTitre = nouveauLabel(StackPanelInformationsUtilisateur, "LabelTitre", "Titre");
  LabelCodeCollab = nouveauLabel(StackPanelInformationsUtilisateur, "LabelCodeCollab", "Code Collaborateur");
  LabelEnvironnement = nouveauLabel(StackPanelInformationsUtilisateur, "LabelEnvironnement", "Environnement");
  for (QLabel* l : {LabelNomPrenom, LabelEmail, LabelTitre, LabelCodeCollab, LabelEnvironnement}) textes->addWidget(l);
  infos->addWidget(ImageUtilisateur);
  infos->addLayout(textes, 1);
  KELMenuItemSeparateurInfosUtil = new TKELMenuItemSeparateur(this);
  KELMenuItemSeparateurInfosUtil->setObjectName("KELMenuItemSeparateurInfosUtil");

  auto bouton = [this](QWidget* parent, const char* nom, const std::string& icone, const QString& repli) {
    auto* b = new QToolButton(parent);
    b->setObjectName(nom);
    b->setAutoRaise(true);
    // Rendered in the text colour of the moment. A new form is built after each close, so the
    // icons follow a change of theme.
    const QPixmap p = IconeColoree(icone, 16, CouleurDepuisQt(palette().color(QPalette::WindowText)));
    if (p.isNull()) b->setText(repli);
    else b->setIcon(QIcon(p));
    return b;
  };
  StackPanelZoom = new QWidget(this);
  StackPanelZoom->setObjectName("StackPanelZoom");
  auto* zoom = new QHBoxLayout(StackPanelZoom);
  zoom->setContentsMargins(0, 0, 0, 0);
  LabelZoom = nouveauLabel(StackPanelZoom, "LabelZoom", "Zoom");
  LabelValeurZoom = nouveauLabel(StackPanelZoom, "LabelValeurZoom", "(100%)");
  VirtualImageZoomMoins = bouton(StackPanelZoom, "VirtualImageZoomMoins", "Compta\\DeZoom", "-");
  VirtualImageZoomPlus = bouton(StackPanelZoom, "VirtualImageZoomPlus", "Commun\\Zoom", "+");
  VirtualImageRAZZoom = bouton(StackPanelZoom, "VirtualImageRAZZoom", "Commun\\Rafraichir", "=");
  zoom->addWidget(LabelZoom);
  zoom->addWidget(LabelValeurZoom);
  zoom->addStretch();
  for (QToolButton* b : {VirtualImageZoomMoins, VirtualImageZoomPlus, VirtualImageRAZZoom}) zoom->addWidget(b);
  KELMenuItemSeparateurZoom = new TKELMenuItemSeparateur(this);
  KELMenuItemSeparateurZoom->setObjectName("KELMenuItemSeparateurZoom");

  StackPanelTheme = new QWidget(this);
  StackPanelTheme->setObjectName("StackPanelTheme");
  auto* theme = new QHBoxLayout(StackPanelTheme);
  theme->setContentsMargins(0, 0, 0, 0);
  VirtualImageTheme = bouton(StackPanelTheme, "VirtualImageTheme", "Commun\\Theme_sombre", "\u25D0");
  LabelTheme = nouveauLabel(StackPanelTheme, "LabelTheme", "Thème sombre");
  LabelTheme->setCursor(Qt::PointingHandCursor);
  // A label has no click signal; eventFilter catches the mouse release on it and calls
  // ChangerTheme, as the button beside it does.
  LabelTheme->installEventFilter(this);
  theme->addWidget(VirtualImageTheme);
  theme->addWidget(LabelTheme, 1);
  KELMenuItemSeparateurTheme = new TKELMenuItemSeparateur(this);
  KELMenuItemSeparateurTheme->setObjectName("KELMenuItemSeparateurTheme");

  StackPanelElements = new QWidget(this);
  StackPanelElements->setObjectName("StackPanelElements");
  auto* elements = new QVBoxLayout(StackPanelElements);
  elements->setContentsMargins(0, 0, 0, 0);
  elements->setSpacing(0);

  for (QWidget* w : std::initializer_list<QWidget*>{StackPanelInformationsUtilisateur, KELMenuItemSeparateurInfosUtil,
                                                    StackPanelZoom, KELMenuItemSeparateurZoom, StackPanelTheme,
                                                    KELMenuItemSeparateurTheme, StackPanelElements})
    principal->addWidget(w);

  // Turns one of the zoom functions into a click handler. The form is looked up at the click, not
  // now, as ParentForm is only set in Afficher; the function receives null when that form is gone
  // or is not a TKELFormAbstraite.
  auto zoomer = [this](void (*f)(TKELFormAbstraite*)) {
    return [this, f] {
      f(qobject_cast<TKELFormAbstraite*>(ParentForm.data()));
      close();
    };
  };
  connect(VirtualImageZoomMoins, &QToolButton::clicked, this, zoomer(&KELZoom::DeZoomer));
  connect(VirtualImageZoomPlus, &QToolButton::clicked, this, zoomer(&KELZoom::Zoomer));
  connect(VirtualImageRAZZoom, &QToolButton::clicked, this, zoomer(&KELZoom::Reinitialiser));
  connect(VirtualImageTheme, &QToolButton::clicked, this, &TFormKELMenuPopUpUtilisateur::ChangerTheme);
}

void TFormKELMenuPopUpUtilisateur::Afficher(bool AfficherInfosUtilisateur, bool AfficherZoom, bool AfficherTheme,
                                            const std::vector<QPointer<QAction>>& Elements, QObject* ParentOwner) {
  ParentForm = qobject_cast<TKELFormAbstraite*>(ParentOwner);
  StackPanelInformationsUtilisateur->setVisible(AfficherInfosUtilisateur);
  StackPanelZoom->setVisible(AfficherZoom);
  StackPanelTheme->setVisible(AfficherTheme);
  if (AfficherInfosUtilisateur) {
    const TKELInfosUtilisateur& i = InfosUtilisateur;
    LabelNomPrenom->setText(QString::fromStdString(i.Prenom + " " + i.Nom));
    LabelEmail->setText(QString::fromStdString(i.Email));
    LabelTitre->setText(QString::fromStdString(i.Titre));
    LabelCodeCollab->setText(QString::fromStdString(i.CodeCollaborateur));
    LabelEnvironnement->setText(QString::fromStdString(i.LibelleConfigEnCours));
    const int cote = ImageUtilisateur->width();
    const TColor fond = CouleurDepuisQt(palette().color(QPalette::Window));
    ImageUtilisateur->setPixmap(
        AUnePhotoOuUnNom(i)
            ? QPixmap::fromImage(DataModuleTheme().ObtenirImageUtilisateur(i, cote, cote, clWhite, CouleurBoutonsTitre(), fond, 35))
            : IconeUtilisateur(cote, CouleurDepuisQt(palette().color(QPalette::WindowText))));
  }
  // The entries, made anew at each display.
  for (QWidget* w : StackPanelElements->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) delete w;
  // Sums the entries to fix the panel's height. Three actions and a separator give 3 * 25 + 8 = 83
  // with the spacing of 0; no entry gives 0. The heights can be read before any layout because
  // both entry types fix theirs in their constructor.
  int hauteur = 0;
  const int espacement = StackPanelElements->layout()->spacing();
  for (const QPointer<QAction>& a : Elements) {
    // Skips actions destroyed since they were listed, whose guarded pointer is null, and hidden
    // ones.
    if (!a || !a->isVisible()) continue;
    QWidget* w;
    if (a->isSeparator()) {
      w = new TKELMenuItemSeparateur(StackPanelElements);
    } else {
      auto* panneau = new TKELMenuItemPanel(StackPanelElements);
      panneau->SetAction(a);
      panneau->Reset();
      w = panneau;
    }
    StackPanelElements->layout()->addWidget(w);
    hauteur += w->height() + espacement;
  }
  StackPanelElements->setFixedHeight(hauteur);
  LabelValeurZoom->setText(QString::fromStdString(TexteZoomMenu(KELZoom::ObtenirZoomEnCours().Texte)));
  const TSeparateursPopup s = SeparateursPopup(AfficherInfosUtilisateur, AfficherZoom, AfficherTheme);
  KELMenuItemSeparateurInfosUtil->setVisible(AfficherInfosUtilisateur && s.Utilisateur);
  KELMenuItemSeparateurZoom->setVisible(AfficherZoom && s.Zoom);
  KELMenuItemSeparateurTheme->setVisible(AfficherTheme && s.Theme);
  // The visibility of each block must be settled before the size is computed. The activation after
  // show() matters too: the popup closes on losing activation, so it must first have it.
  adjustSize();
  show();
  activateWindow();
}

void TFormKELMenuPopUpUtilisateur::showEvent(QShowEvent* e) {
  // The label names the theme a click leads to, not the present one: in dark mode it offers the
  // light one.
  LabelTheme->setText(TEtatTheme::EstThemeSombre() ? "Thème clair" : "Thème sombre");
  QWidget::showEvent(e);
}

// The two callbacks surround the change so that the host can prepare and then refresh. The dark
// flag passed is the inverse of the current one, and the popup closes last, after everything has
// used its members.
void TFormKELMenuPopUpUtilisateur::ChangerTheme() {
  if (SurAvantChangerTheme) SurAvantChangerTheme();
  DataModuleTheme().AppliquerTheme(TEtatTheme::AppStyleEnCours(), !TEtatTheme::EstThemeSombre(), true);
  if (SurApresChangerTheme) SurApresChangerTheme();
  close();
}

bool TFormKELMenuPopUpUtilisateur::eventFilter(QObject* o, QEvent* e) {
  if (o == LabelTheme && e->type() == QEvent::MouseButtonRelease) {
    ChangerTheme();
    return true;
  }
  return QWidget::eventFilter(o, e);
}

bool TFormKELMenuPopUpUtilisateur::event(QEvent* e) {
  // Makes a click elsewhere dismiss the popup. The visibility test avoids a second close() when
  // hiding the popup itself causes the deactivation.
  if (e->type() == QEvent::WindowDeactivate && isVisible()) {
    close();
    return true;
  }
  return QWidget::event(e);
}

}  // namespace kel
