// Style hooks on Qt (see StyleKEL.h).
#include "ui/qt/StyleKEL.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <QTextEdit>

#include "ui/CrochetsStyle.h"
#include "ui/D_Theme.h"
#include "ui/qt/DataModuleTheme.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/ThemeQt.h"

namespace kel {

namespace {

// The colours the screen gave the widget, kept apart from those the hook applied.
constexpr const char* kCouleurPropre = "kelCrochetCouleur";
constexpr const char* kPolicePropre = "kelCrochetPolice";
// The base and text colours the hook last wrote into the palette; RelireCouleursPropres compares
// the palette with them to tell the hook's colours from the screen's.
constexpr const char* kFondApplique = "kelCrochetFondApplique";
constexpr const char* kTexteApplique = "kelCrochetTexteApplique";

enum class TGenre { Aucun, Edit, Memo, Liste };

// QPlainTextEdit does not derive from QTextEdit, so both are tested. QAbstractItemView takes in
// lists, trees and tables alike. Aucun means the hook leaves the widget alone.
TGenre GenreDe(QWidget* w) {
  if (qobject_cast<QLineEdit*>(w)) return TGenre::Edit;
  if (qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) return TGenre::Memo;
  if (qobject_cast<QAbstractItemView*>(w)) return TGenre::Liste;
  return TGenre::Aucun;
}

// The class name without its namespace, for the hook rules: "kel::TDBMemo" gives "TDBMemo", and a
// name without "::" comes back whole.
std::string NomClasseCourt(const QObject* o) {
  std::string nom = o->metaObject()->className();
  const auto pos = nom.rfind("::");
  return pos == std::string::npos ? nom : nom.substr(pos + 2);
}

// Reads the screen's own colours: a colour the hook did not set is the screen's.
void RelireCouleursPropres(QWidget* w) {
  const QPalette& p = w->palette();
  // A role the widget's palette does not set itself is recorded as clWindow or clWindowText, not
  // as the colour it inherits.
  const bool fondPropre = p.isBrushSet(QPalette::Active, QPalette::Base);
  const bool textePropre = p.isBrushSet(QPalette::Active, QPalette::Text);
  const QVariant fondApplique = w->property(kFondApplique), texteApplique = w->property(kTexteApplique);
  const TColor fond = CouleurDepuisQt(p.color(QPalette::Active, QPalette::Base));
  const TColor texte = CouleurDepuisQt(p.color(QPalette::Active, QPalette::Text));
  // A base equal to the one applied last is the hook's, and the colour recorded earlier stands; on
  // the first pass, or after the screen recolours the widget, the new one is recorded. Without the
  // test a second pass would record the hook's colour as the screen's.
  if (!fondApplique.isValid() || fondApplique.toInt() != fond)
    w->setProperty(kCouleurPropre, fondPropre ? fond : clWindow);
  if (!texteApplique.isValid() || texteApplique.toInt() != texte)
    w->setProperty(kPolicePropre, textePropre ? texte : clWindowText);
}

// True while the hook itself sets a palette. setPalette sends PaletteChange at once, which comes
// back through the filter; without the flag the hook would answer its own change.
bool& EnApplication() {
  static bool enCours = false;
  return enCours;
}

void DonnerLogo(QWidget* fenetre) {
  // setWindowIcon sets this attribute, so a window that has received the logo does not have it
  // rendered again at its next showing.
  if (fenetre->testAttribute(Qt::WA_SetWindowIcon)) return;
  const TSVGIconImageCollection& icones = DataModuleTheme().SVGIconImageCollection();
  const int indice = icones.IndiceDe(TEtatTheme::NomIconeLogo());
  if (indice < 0) return;
  fenetre->setWindowIcon(QIcon(QPixmap::fromImage(icones.Rendre(indice, 32, 32))));
}

class TFiltreCrochets : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (!o->isWidgetType() || !TEtatTheme::EstThemeActif()) return false;
    auto* w = static_cast<QWidget*>(o);
    switch (e->type()) {
      case QEvent::Show:
        if (w->isWindow()) DonnerLogo(w);
        [[fallthrough]];
      case QEvent::EnabledChange:
      case QEvent::PaletteChange:
        if (!EnApplication() && GenreDe(w) != TGenre::Aucun) RafraichirCouleursCrochet(w);
        break;
      default:
        break;
    }
    // The events are only watched: false lets the widget receive them as usual.
    return false;
  }
};

}  // namespace

TStyleKEL::TStyleKEL() : QProxyStyle(QStyleFactory::create("Fusion")) {}

QRect TStyleKEL::subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                                const QWidget* widget) const {
  QRect r = QProxyStyle::subControlRect(cc, opt, sc, widget);
  if (cc != CC_GroupBox || sc != SC_GroupBoxLabel || !TEtatTheme::EstThemeActif()) return r;
  const auto* groupe = qstyleoption_cast<const QStyleOptionGroupBox*>(opt);
  // A group box with a check box keeps the base rectangle, since the caption rule knows nothing of
  // the box beside the text.
  if (!groupe || (groupe->subControls & SC_GroupBoxCheckBox)) return r;
  const QFontMetrics m = groupe->fontMetrics;
  const TRectLegende l = RectLegendeGroupe(opt->rect.width(), m.horizontalAdvance(groupe->text), m.height(),
                                           opt->direction == Qt::RightToLeft);
  // Sub-control rectangles are in screen order already: the right-to-left one is taken as it is.
  return QRect(l.Left, l.Top, l.Right - l.Left, l.Bottom - l.Top).translated(opt->rect.topLeft());
}

void RafraichirCouleursCrochet(QWidget* w) {
  const TGenre genre = GenreDe(w);
  if (genre == TGenre::Aucun || !TEtatTheme::EstThemeActif()) return;
  // Has to come before the new palette is set, while a colour just given by the screen can still
  // be read from the old one.
  RelireCouleursPropres(w);
  TControleCrochet c;
  c.Couleur = w->property(kCouleurPropre).toInt();
  c.CouleurPolice = w->property(kPolicePropre).toInt();
  c.Actif = w->isEnabled();
  c.StylePersonnalise = w->property("StylePersonnalise").toBool();
  c.NomClasse = NomClasseCourt(w);
  const TCouleursCrochet r = genre == TGenre::Edit   ? CouleursCrochetEdit(c)
                             : genre == TGenre::Memo ? CouleursCrochetMemo(c)
                                                     : CouleursCrochetListe(c);
  const TColor fond = ColorToRGB(r.Fond), texte = ColorToRGB(r.Texte);
  QPalette p = w->palette();
  p.setColor(QPalette::All, QPalette::Base, CouleurQt(fond));
  p.setColor(QPalette::All, QPalette::Text, CouleurQt(texte));
  w->setProperty(kFondApplique, fond);
  w->setProperty(kTexteApplique, texte);
  EnApplication() = true;
  w->setPalette(p);
  EnApplication() = false;
}

void InstallerCrochetsStyle() {
  // The filter is a child of the application and goes with it; the QPointer then turns null, so
  // that a later application can be given a new filter.
  static QPointer<QObject> filtre;
  if (filtre || !QCoreApplication::instance()) return;
  filtre = new TFiltreCrochets(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(filtre);
}

}  // namespace kel
