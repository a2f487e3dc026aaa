// The theme on Qt (see ThemeQt.h).
#include "ui/qt/ThemeQt.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>

#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "ui/KELUtilsTheme.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/DataModuleTheme.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/IconesTheme.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/StyleKEL.h"
#include "ui/qt/XPBoutonsQt.h"

namespace kel {

namespace {

// The selection colour of every style (the desktop's classic highlight, #0078D7).
constexpr TColor kSurbrillance = 0xD77800;

// Which palette role stands for each system colour index (the desktop's meaning of the index).
struct TRoleSysteme {
  QPalette::ColorGroup Groupe;
  QPalette::ColorRole Role;
};

const TRoleSysteme kRolesSysteme[] = {
    {QPalette::Active, QPalette::Button},           // 0 scroll bar
    {QPalette::Active, QPalette::Dark},             // 1 desktop background
    {QPalette::Active, QPalette::Highlight},        // 2 active caption
    {QPalette::Active, QPalette::Midlight},         // 3 inactive caption
    {QPalette::Active, QPalette::Window},           // 4 menu
    {QPalette::Active, QPalette::Base},             // 5 window
    {QPalette::Active, QPalette::Shadow},           // 6 window frame
    {QPalette::Active, QPalette::WindowText},       // 7 menu text
    {QPalette::Active, QPalette::Text},             // 8 window text
    {QPalette::Active, QPalette::HighlightedText},  // 9 caption text
    {QPalette::Active, QPalette::Button},           // 10 active border
    {QPalette::Active, QPalette::Button},           // 11 inactive border
    {QPalette::Active, QPalette::Mid},              // 12 application work space
    {QPalette::Active, QPalette::Highlight},        // 13 highlight
    {QPalette::Active, QPalette::HighlightedText},  // 14 highlight text
    {QPalette::Active, QPalette::Button},           // 15 button face
    {QPalette::Active, QPalette::Dark},             // 16 button shadow
    {QPalette::Disabled, QPalette::Text},           // 17 grey text
    {QPalette::Active, QPalette::ButtonText},       // 18 button text
    {QPalette::Active, QPalette::WindowText},       // 19 inactive caption text
    {QPalette::Active, QPalette::Light},            // 20 button highlight
    {QPalette::Active, QPalette::Shadow},           // 21 3D dark shadow
    {QPalette::Active, QPalette::Midlight},         // 22 3D light
    {QPalette::Active, QPalette::ToolTipText},      // 23 info text
    {QPalette::Active, QPalette::ToolTipBase},      // 24 info background
    {QPalette::Active, QPalette::NoRole},           // 25 not defined by the desktop: black
    {QPalette::Active, QPalette::Link},             // 26 hot light
    {QPalette::Active, QPalette::Highlight},        // 27 gradient of the active caption
    {QPalette::Active, QPalette::Midlight},         // 28 gradient of the inactive caption
    {QPalette::Active, QPalette::Highlight},        // 29 menu highlight
    {QPalette::Active, QPalette::Window},           // 30 menu bar
};

void DefinirRole(QPalette& p, QPalette::ColorRole role, TColor couleur) {
  p.setColor(QPalette::All, role, CouleurQt(couleur));
}

// Gives the label back the text colour of its surroundings, keeping every other colour set on it.
void OterCouleurPropre(QWidget* w, QPalette::ColorRole role) {
  const QPalette ancienne = w->palette();
  QPalette nouvelle;
  for (int g = 0; g < QPalette::NColorGroups; ++g)
    for (int r = 0; r < QPalette::NColorRoles; ++r) {
      const auto groupe = static_cast<QPalette::ColorGroup>(g);
      const auto autre = static_cast<QPalette::ColorRole>(r);
      if (autre != role && ancienne.isBrushSet(groupe, autre)) nouvelle.setBrush(groupe, autre, ancienne.brush(groupe, autre));
    }
  w->setPalette(nouvelle);
}

void AdapterLibelle(QLabel* libelle) {
  // A label with no colour of its own draws in the window text colour, which the style gives it.
  if (!libelle->palette().isBrushSet(QPalette::Active, QPalette::WindowText)) return;
  const TColor couleur = CouleurDepuisQt(libelle->palette().color(QPalette::Active, QPalette::WindowText));
  if (!KELUtilsTheme::GarderCouleurPolice(couleur)) {
    OterCouleurPropre(libelle, QPalette::WindowText);
    return;
  }
  const TColor adaptee = KELUtilsTheme::AdapterCouleurLibelle(couleur);
  if (adaptee == couleur) return;
  QPalette p = libelle->palette();
  DefinirRole(p, QPalette::WindowText, adaptee);
  libelle->setPalette(p);
}

// The desktop's style, created once the first theme excluded the system dialogs; a child of the application
// object, so it goes with it.
QPointer<QStyle>& StyleSysteme() {
  static QPointer<QStyle> style;
  return style;
}

void ParcourirComposants(QObject* parent) {
  // children() keeps creation order, the order the components were walked in.
  for (QObject* o : parent->children()) {
    AdapterComposantsAuTheme(o);
    ParcourirComposants(o);
  }
}

}  // namespace

TColor CouleurDepuisQt(const QColor& Couleur) {
  return RGB(static_cast<uint8_t>(Couleur.red()), static_cast<uint8_t>(Couleur.green()),
             static_cast<uint8_t>(Couleur.blue()));
}

bool TMoteurStyleQt::StylesDisponibles() const {
  return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

bool TMoteurStyleQt::ActiverStyle(const std::string& nom) {
  bool connu = false;
  for (const std::string& n : TEtatTheme::NomsStyles())
    if (UpperCase(n) == UpperCase(nom)) connu = true;
  if (!connu) {
    KelMessageDlg::Afficher("Le style \"" + nom + "\" est introuvable.", mtError, mbOKSeul);
    return false;
  }
  if (!qobject_cast<TStyleKEL*>(QApplication::style())) QApplication::setStyle(new TStyleKEL);
  InstallerCrochetsStyle();
  QApplication::setPalette(PaletteStyle(nom));
  return true;
}

void TMoteurStyleQt::ExclureDialoguesSysteme() {
  QPointer<QStyle>& style = StyleSysteme();
  if (style || !QCoreApplication::instance()) return;
  style = QStyleFactory::create(QApplication::style()->name());
  if (!style) style = QStyleFactory::create("Fusion");
  if (style) style->setParent(QCoreApplication::instance());
}

void TMoteurStyleQt::ThemeApplique(bool sombre) {
  DataModuleTheme().ChangerCollectionTheme(sombre);
  ReferentielImage().RemplirDepuisTheme();
  RemplirImagesTriDepuisTheme();
  for (QWidget* w : QApplication::allWidgets()) w->update();
}

void DonnerApparenceSysteme(QWidget* Dialogue) {
  QStyle* style = StyleSysteme();
  if (!Dialogue || !style) return;
  Dialogue->setStyle(style);
  // A widget's style does not pass to its children; its palette does.
  for (QWidget* enfant : Dialogue->findChildren<QWidget*>()) enfant->setStyle(style);
  Dialogue->setPalette(style->standardPalette());
}

QPalette TMoteurStyleQt::PaletteStyle(const std::string& nomStyle) {
  const TCouleursStyle& s = TEtatTheme::CouleursStyle(nomStyle);
  const bool sombre = !KELUtilsStyle::EstCouleurClaire(s.FondPanneau);
  // The shades of the relief (light, mid, dark, shadow) derive from the panel colour.
  QPalette p(CouleurQt(s.FondPanneau), CouleurQt(s.FondPanneau));
  DefinirRole(p, QPalette::WindowText, s.TexteFenetre);
  DefinirRole(p, QPalette::ButtonText, s.TexteFenetre);
  DefinirRole(p, QPalette::Base, s.Edit);
  DefinirRole(p, QPalette::AlternateBase, KELUtilsStyle::DeterminerCouleurAlternative(s.CelluleFond));
  DefinirRole(p, QPalette::Text, s.CelluleTexte);
  DefinirRole(p, QPalette::Highlight, kSurbrillance);
  DefinirRole(p, QPalette::HighlightedText, s.CelluleSelectionTexte);
  DefinirRole(p, QPalette::ToolTipBase, sombre ? s.CelluleFixeFond : TColor{0xE1FFFF});
  DefinirRole(p, QPalette::ToolTipText, s.TexteFenetre);
  DefinirRole(p, QPalette::BrightText, sombre ? clWhite : clBlack);
  DefinirRole(p, QPalette::Link, sombre ? KELUtilsStyle::ObtenirCouleurBleuClair() : TColor{0xCC6600});
  DefinirRole(p, QPalette::PlaceholderText, clGray);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, role, CouleurQt(sombre ? TColor{0x8C8C8C} : TColor{0x6D6D6D}));
  return p;
}

TColor TPaletteSystemeQt::Couleur(int index) const {
  if (index < 0 || index >= static_cast<int>(std::size(kRolesSysteme)) || !QCoreApplication::instance()) return clBlack;
  const TRoleSysteme& r = kRolesSysteme[index];
  if (r.Role == QPalette::NoRole) return clBlack;
  return CouleurDepuisQt(QGuiApplication::palette().color(r.Groupe, r.Role));
}

void InstallerThemeQt() {
  DefinirPaletteSysteme(std::make_shared<TPaletteSystemeQt>());
  TEtatTheme::DefinirMoteur(std::make_shared<TMoteurStyleQt>());
}

void AdapterComposantsAuTheme(QObject* Composant) {
  // The amount controls and the data-aware text are labels and edits of their own kinds: tested first.
  if (auto* texte = qobject_cast<TDBText*>(Composant)) {
    if (!texte->palette().isBrushSet(QPalette::Active, QPalette::WindowText)) return;
    const TColor couleur = CouleurDepuisQt(texte->palette().color(QPalette::Active, QPalette::WindowText));
    if (!KELUtilsTheme::GarderCouleurPolice(couleur)) {
      OterCouleurPropre(texte, QPalette::WindowText);
      return;
    }
    const TColor adaptee = couleur == clBlue  ? KELUtilsTheme::ObtenirCouleurMontantPositif()
                           : couleur == clRed ? KELUtilsTheme::ObtenirCouleurMontantNegatif()
                                              : couleur;
    if (adaptee == couleur) return;
    QPalette p = texte->palette();
    DefinirRole(p, QPalette::WindowText, adaptee);
    texte->setPalette(p);
  } else if (auto* montant = qobject_cast<TEditMonnaie*>(Composant)) {
    QPalette p = montant->palette();
    DefinirRole(p, QPalette::Base,
                KELUtilsTheme::ObtenirCouleurFond(CouleurDepuisQt(p.color(QPalette::Active, QPalette::Base)), kfcEdit));
    DefinirRole(p, QPalette::Text, montant->Montant() < Currency() ? KELUtilsTheme::ObtenirCouleurMontantNegatif()
                                                                  : KELUtilsTheme::ObtenirCouleurMontantPositif());
    montant->setPalette(p);
  } else if (auto* etiquette = qobject_cast<TLabelMonnaie*>(Composant)) {
    QPalette p = etiquette->palette();
    DefinirRole(p, QPalette::Window,
                KELUtilsTheme::ObtenirCouleurFond(CouleurDepuisQt(p.color(QPalette::Active, QPalette::Window)), kfcEdit));
    etiquette->setPalette(p);
  } else if (auto* libelle = qobject_cast<QLabel*>(Composant)) {
    AdapterLibelle(libelle);
  }
}

void AdapterFormeAuTheme(QWidget* Forme) {
  if (!Forme || !TEtatTheme::EstThemeActif()) return;
  ParcourirComposants(Forme);
}

}  // namespace kel
