// Hint window, context help on Qt and help marker (see TFormHintFenetre.h).
#include "ui/qt/TFormHintFenetre.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QScrollBar>
#include <QSvgRenderer>

#include "foundation/KelMessageDlg.h"
#include "ui/D_Theme.h"
#include "ui/PressePapier.h"
#include "ui/TQRTexte.h"
#include "ui/TQRTexteGestion.h"
#include "ui/qt/DataModuleTheme.h"

namespace kel {

namespace {

// Shows a text in a small frameless window beside a control, and provides the marker widget that
// opens it on a click. The opening functions create the window hidden, place it, fit it to the
// screen, then show and activate it. From then on it owns itself: a key, the cross, a loss of
// activation or the end of a preview closes it, and closing deletes it, so a returned pointer is
// good only until then. The preview suspends the closing on deactivation while it runs.
const QColor kJaunePale(255, 255, 192);

// Used for both the window mask and the painted outline, so that the two curves match.
QPainterPath Arrondi(const QRectF& r) {
  QPainterPath chemin;
  chemin.addRoundedRect(r, 8, 8);
  return chemin;
}

QIcon IconeFermer() {
  QPixmap p(12, 12);
  p.fill(Qt::transparent);
  QPainter painter(&p);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(90, 90, 90), 2));
  painter.drawLine(2, 2, 10, 10);
  painter.drawLine(10, 2, 2, 10);
  return QIcon(p);
}

// The area free of task bars on the widget's screen, or on the primary one; empty when there is no
// screen, which Redimensionner tests for.
QRect Bureau(const QWidget* w) {
  QScreen* ecran = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  return ecran ? ecran->availableGeometry() : QRect();
}

}  // namespace

TFormHintFenetre::TFormHintFenetre(QWidget* Controle, const std::string& Texte, bool Visible,
                                   const std::string& TitreEd, const std::string& CadreEd1,
                                   const std::string& CadreEd2, std::function<void()> EvtApercu)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      titreEd_(TitreEd),
      cadreEd1_(CadreEd1),
      cadreEd2_(CadreEd2),
      evtApercu_(std::move(EvtApercu)) {
  setObjectName("FormHintFenetre");
  setWindowTitle("Information");
  // The window has no parent to free it, so this attribute does; it must therefore be created with
  // new.
  setAttribute(Qt::WA_DeleteOnClose);
  QPalette p = palette();
  p.setColor(QPalette::Window, kJaunePale);
  p.setColor(QPalette::Base, kJaunePale);
  setPalette(p);
  setAutoFillBackground(true);

  MemoHint = new QTextEdit(this);
  MemoHint->setObjectName("MemoHint");
  MemoHint->setReadOnly(true);
  MemoHint->setFrameShape(QFrame::NoFrame);
  MemoHint->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  MemoHint->setPalette(p);
  XPBitBtnApercu = new TXPBitBtn(QString(), this);
  XPBitBtnApercu->setObjectName("XPBitBtnApercu");
  XPBitBtnApercu->setToolTip("Aperçu");
  XPBitBtnApercu->setFlat(true);
  if (const QPixmap* i = ReferentielImage().TrouverImage("aperçu")) XPBitBtnApercu->SetGlyph(i->scaled(14, 14, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  XPBitBtnApercu->SetImageAuto(false);
  XPBitBtnCopier = new TXPBitBtn(QString(), this);
  XPBitBtnCopier->setObjectName("XPBitBtnCopier");
  XPBitBtnCopier->setToolTip("Copier");
  XPBitBtnCopier->setFlat(true);
  if (const QPixmap* i = ReferentielImage().TrouverImage("copier")) XPBitBtnCopier->SetGlyph(i->scaled(14, 14, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  XPBitBtnCopier->SetImageAuto(false);
  VirtualImageFermer = new QToolButton(this);
  VirtualImageFermer->setObjectName("VirtualImageFermer");
  VirtualImageFermer->setAutoRaise(true);
  VirtualImageFermer->setIcon(IconeFermer());
  // Without focus on the buttons or the memo, key presses reach the window's own keyPressEvent,
  // which closes it.
  for (QWidget* w : std::initializer_list<QWidget*>{XPBitBtnApercu, XPBitBtnCopier, VirtualImageFermer}) {
    w->setFocusPolicy(Qt::NoFocus);
  }
  MemoHint->setFocusPolicy(Qt::NoFocus);
  connect(VirtualImageFermer, &QToolButton::clicked, this, &QWidget::close);
  connect(XPBitBtnCopier, &QPushButton::clicked, this,
          [this] { KELPressePapier::DefinirTexte(MemoHint->toPlainText().toStdString()); });
  connect(XPBitBtnApercu, &QPushButton::clicked, this, &TFormHintFenetre::Apercu);

  if (Controle) {
    // The window's top left corner goes to the control's centre: a 100 x 20 control at (300, 200)
    // gives (350, 210). The point is kept for paintEvent.
    const QPoint centre = Controle->mapToGlobal(QPoint(Controle->width() / 2, Controle->height() / 2));
    LeftSave = centre.x();
    TopSave = centre.y();
  }
  MemoHint->setPlainText(QString::fromStdString(Texte));
  Dimensionner(Texte);
  if (Controle) {
    move(LeftSave, TopSave);
  } else {
    const QRect bureau = Bureau(this);
    move(bureau.center() - QPoint(width() / 2, height() / 2));
  }
  if (Visible) show();
}

void TFormHintFenetre::Dimensionner(const std::string& Texte) {
  const QFontMetrics m(font());
  std::vector<int> largeurs;
  for (const std::string& ligne : LignesHint(Texte))
    largeurs.push_back(m.horizontalAdvance(QString::fromStdString(ligne)));
  const TTailleHint t = TailleFenetreHint(largeurs, m.boundingRect("W").height());
  resize(t.Largeur, t.Hauteur);
}

// The size stays the one computed for the constructor's text; a longer text is reached with the
// scroll bar.
void TFormHintFenetre::ETexteInfos(const std::string& Value) {
  MemoHint->setPlainText(QString::fromStdString(Value));
  show();
}

// Runs on each resize, and must be called after a move, which sends no resize event.
void TFormHintFenetre::Redimensionner() {
  setMask(QRegion(Arrondi(QRectF(rect())).toFillPolygon().toPolygon()));
  const QRect bureau = Bureau(this);
  if (!bureau.isEmpty()) {
    QPoint pos = this->pos();
    // QRect::right() is the last pixel inside, hence the + 1. On a desktop 1920 wide starting at
    // 0, a window 300 wide at x = 1700 would end at 2000, so it moves to 1620.
    if (pos.x() + width() > bureau.right() + 1) pos.setX(bureau.right() + 1 - width());
    if (pos.y() + height() > bureau.bottom() + 1) pos.setY(bureau.bottom() + 1 - height());
    if (pos != this->pos()) move(pos);
  }
  // A 200 x 100 window gets a 184 x 64 memo; the max() calls keep tiny windows from giving
  // negative sizes.
  MemoHint->setGeometry(8, 18, std::max(width() - 16, 0), std::max(height() - 36, 0));
  VirtualImageFermer->setGeometry(width() - 20, 2, 16, 16);
  XPBitBtnCopier->setGeometry(width() - 40, 1, 18, 16);
  XPBitBtnApercu->setGeometry(width() - 60, 1, 18, 16);
}

void TFormHintFenetre::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  Redimensionner();
}

void TFormHintFenetre::paintEvent(QPaintEvent* e) {
  QWidget::paintEvent(e);
  // A negative coordinate is replaced by the saved one, each axis on its own: (-30, 50) with
  // LeftSave 350 becomes (350, 50).
  if (x() < 0 || y() < 0) move(x() < 0 ? LeftSave : x(), y() < 0 ? TopSave : y());
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::NoBrush);
  // The half-pixel inset keeps the one-pixel pen wholly inside the window instead of cutting it at
  // the edge.
  p.drawPath(Arrondi(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5)));
}

bool TFormHintFenetre::event(QEvent* e) {
  if (e->type() == QEvent::WindowDeactivate && fermerSurDesactivation_ && isVisible()) {
    close();
    return true;
  }
  return QWidget::event(e);
}

// Even Ctrl or Shift alone closes the window, so the text is copied with the button, not the
// keyboard.
void TFormHintFenetre::keyPressEvent(QKeyEvent* e) {
  e->accept();
  close();
}

void TFormHintFenetre::Apercu() {
  // The preview takes the activation away; without this flag that could close the window while
  // this method still uses it.
  fermerSurDesactivation_ = false;
  hide();
  if (evtApercu_) {
    evtApercu_();
  } else {
    TQRTexte etat;
    etat.Titre = titreEd_;
    etat.Encadre1 = cadreEd1_;
    etat.Encadre2 = cadreEd2_;
    // Read from the memo, so a text set later by ETexteInfos is the one printed.
    for (const QString& ligne : MemoHint->toPlainText().split('\n')) etat.Donnees.push_back(ligne.toStdString());
    etat.Imprimer();
  }
  fermerSurDesactivation_ = true;
  // hide() does not free the window; only closing it does.
  close();
}

TFormHintFenetre* AfficherFenetreInformation(QWidget* Controle, int X, int Y, const std::string& Texte,
                                             const std::string& TitreEd, const std::string& CadreEd1,
                                             const std::string& CadreEd2) {
  auto* f = new TFormHintFenetre(Controle, Texte, false, TitreEd, CadreEd1, CadreEd2);
  const QPoint origine = Controle ? Controle->mapToGlobal(QPoint(0, 0)) : QPoint();
  int x = f->x(), y = f->y();
  // X and Y are handled separately. With -1, a window 200 wide over a control 100 wide at x = 300
  // goes to 300 - (200 - 100) / 2 = 250. Without a control, -1 keeps the constructor's screen
  // centring.
  if (X == -1 && Controle) x = origine.x() - (f->width() - Controle->width()) / 2;
  else if (X != -2 && X != -1) x = X;
  if (Y == -1 && Controle) y = origine.y() - (f->height() - Controle->height()) / 2;
  else if (Y != -2 && Y != -1) y = Y;
  f->move(x, y);
  // Comes after move(), since the fit to the screen depends on the final position.
  f->Redimensionner();
  f->show();
  f->activateWindow();
  return f;
}

TFormHintFenetre* AfficherInformation(QWidget* Controle, const std::string& Texte, const std::string& TitreEd,
                                      const std::string& CadreEd1, const std::string& CadreEd2) {
  return AfficherFenetreInformation(Controle, -2, -2, Texte, TitreEd, CadreEd1, CadreEd2);
}

bool AppelAideContextuelle(const TAideContextuelle& Aide, QWidget* Controle) {
  if (!Controle || Controle->isWindow()) return false;
  // The help is looked up by object names, so renaming a window or control changes which text is
  // found.
  const std::string texte = Aide.Texte(Controle->window()->objectName().toStdString(),
                                       Controle->objectName().toStdString(), Controle->toolTip().toStdString());
  if (texte.empty()) return false;
  AfficherInformation(Controle, texte, "Information");
  return true;
}

TContexte::TContexte(QWidget* parent) : QWidget(parent) {
  setFixedSize(16, 16);
  setCursor(Qt::PointingHandCursor);
}

// Rendered again at each paint, with no cache, so a change of theme shows at the next repaint.
QPixmap TContexte::BitMap() const {
  const TSVGIconImageCollection& icones = DataModuleTheme().SVGIconImageCollection();
  if (TEtatTheme::EstThemeActif() && icones.IndiceValide(1)) return QPixmap::fromImage(icones.Rendre(1, 16, 16));
  QSvgRenderer rendu(QString(":/images/AIDE_CTX.svg"));
  QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  rendu.render(&p, QRectF(0, 0, 16, 16));
  // The painter must let go of the image before it is converted.
  p.end();
  return QPixmap::fromImage(image);
}

void TContexte::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawPixmap(0, 0, BitMap());
}

void TContexte::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
  // control_ becomes null by itself when the control is destroyed, and the marker then stands in
  // for it.
  QWidget* cible = control_ ? control_.data() : this;
  TAideContextuelle* aide = AideContextuelleProgramme();
  if (!aide) {
    // The text is the marker's own hint even when a control is set; the control then only decides
    // the place.
    AfficherInformation(cible, RestaurerSautsDeLigne(toolTip().toStdString()), "Information");
    return;
  }
  if (!AppelAideContextuelle(*aide, cible)) KelMessageDlg::Afficher("Aide contextuelle non trouvée !", mtError, mbOKSeul);
}

}  // namespace kel
