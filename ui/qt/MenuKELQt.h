// The ribbon menu of a product's main window and its parts: the ribbon button (split into an action zone and
// a menu strip), the actions it is bound to, the group containers and separators, the ribbon itself (a tab
// widget, fixed or floating, with a pin, scroll arrows and the "MenuFlottant" setting), the module title
// band and the module selector. Their rules are in ui/MenuKEL.h. Actions dragged onto a group travel as the
// MIME type "application/x-kel-action" holding the action's object name (Qt has no action manager of its
// own: TActionManager stands for it). Designed sizes follow the form's zoom density (PixelsPerInch / 96).
// Main thread only.
#pragma once

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>
#include <string>

#include "ui/MenuKEL.h"

namespace kel {

// The MIME type of an action dragged onto a ribbon group.
inline constexpr const char* kMimeActionKEL = "application/x-kel-action";

class TActionKELBouton : public QAction {
  Q_OBJECT
public:
  using QAction::QAction;
  std::string CodeFonction;
  bool VisibleDossierFerme = true;
  bool VisibleZIR = true;
};

// The actions a ribbon and its groups draw their buttons from (children of this object).
class TActionManager : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  QAction* Action(const QString& Nom) const { return findChild<QAction*>(Nom, Qt::FindDirectChildrenOnly); }
};

class TKELMenuBouton : public QPushButton {
  Q_OBJECT
public:
  explicit TKELMenuBouton(QWidget* parent = nullptr);

  bool ActionDeZone = false;
  TPositionFleche PositionFleche = tpfBas;
  // The split-button style: the drop-down menu belongs to the button.
  bool StyleSplit = true;
  // The command-link style: a large caption with its note (CommandLinkHint) under it.
  bool StyleCommandLink = false;
  QString CommandLinkHint;
  // The button asks for elevation (its image then sits 15 pixels from the left in a command link).
  bool ElevationRequired = false;
  QPointer<QMenu> DropDownMenu;
  QPointer<QAction> Action;
  uint32_t TickOuvertureMenu = 0;
  // Where the image sits and its margins (left, top, right, bottom).
  TAlignementImage AlignementImage = taiCentre;
  std::array<int, 4> MargesImage{0, 0, 0, 0};
  bool SurBoutonHaut() const { return surHaut_; }
  bool SurBoutonBas() const { return surBas_; }
  // The ribbon holding the button is translucent.
  bool Acrylic() const;

signals:
  // The button's own click (after its action, when it has one).
  void ClicNormal();

protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

private:
  void Clic();
  void ClicNormalExecute();
  void DessinerLienCommande(QPainter& p, const QColor& Texte);
  bool surHaut_ = false, surBas_ = false;
  QPoint relachement_;
};

class TKELMenuSeparateur : public QFrame {
  Q_OBJECT
public:
  explicit TKELMenuSeparateur(QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* e) override;
};

// A group of ribbon buttons, laid out across (horizontal) or down (vertical).
class TKELMenuConteneur : public QFrame {
  Q_OBJECT
public:
  TKELMenuConteneur(Qt::Orientation Orientation, QWidget* parent = nullptr, TActionManager* ActionManager = nullptr);
  Qt::Orientation Orientation() const { return orientation_; }
  TActionManager* ActionManager = nullptr;
  const QString& Titre() const { return titre_; }
  // A title gives the group a bottom padding of 5.
  void SetTitre(const QString& t);

protected:
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

private:
  Qt::Orientation orientation_;
  QString titre_;
};

class TKELMenuUtil {
public:
  TKELMenuUtil() = delete;
  // Nom when no object under the owner bears it, else Nom followed by the smallest free number.
  static QString ObtenirNom(QObject* AOwner, const QString& Nom);
  static QString ObtenirNomConteneurH(int Index) { return "KELMenuConteneurHorizontal" + QString::number(Index); }
  static QString ObtenirNomConteneurV(QObject* AOwner) { return ObtenirNom(AOwner, "KELMenuConteneurVertical"); }
  static QString ObtenirNomSeparateur(QObject* AOwner) { return ObtenirNom(AOwner, "KELMenuSeparateur"); }
  static QString ObtenirNomBouton(QObject* AOwner, const QString& NomAction);
  // A button bound to the action at the group's end: image at the top in an across group, on the left
  // down a group (a third of its height each).
  static TKELMenuBouton* CreerBouton(TKELMenuConteneur* Conteneur, QAction* Act);
};

enum TEtatRuban { terFixe, terFlottant };

class TKELMenuRuban : public QTabWidget {
  Q_OBJECT
public:
  explicit TKELMenuRuban(QWidget* parent = nullptr);
  ~TKELMenuRuban() override;

  TActionManager* ActionManager = nullptr;
  bool Acrylic = false;
  // Acrylic on a translucent window.
  bool LAcrylic() const;
  TEtatRuban EtatRuban() const { return etat_; }
  bool FlottantOuvert() const { return flottantOuvert_; }
  int WidthBtn() const { return widthBtn_; }
  // Applies the state (toggled when Basculer) and records it ("MenuFlottant").
  void AppliquerEtat(bool Basculer);
  // The navigation arrows are shown (the groups do not fit).
  bool NavigationVisible() const;
  void DefilerGauche();
  void DefilerDroite();
  // Adds a page holding an across container named after its index.
  TKELMenuConteneur* AjouterPage(const QString& Titre);
  // A designed size at the form's density.
  int Echelle(int Taille) const;

  // Keeps the tab strip's room in the parent's layout while the floating ribbon is open over the content.
  QWidget* OverlayPadding() const { return overlayPadding_; }

  QToolButton* VirtualImage;  // pin
  QToolButton* VirtualImageDecalGauche;
  QToolButton* VirtualImageDecalDroite;
  QWidget* PanelNavig;

protected:
  void resizeEvent(QResizeEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  void MettreAJourNavigation();
  QWidget* PremierControle() const;
  void ClicExterieur(QWidget* Cible);
  // Opened over the content (the padding takes the ribbon's place in the layout), or put back.
  void OuvrirPardessus();
  void ReprendrePlace();
  QPointer<QWidget> overlayPadding_;
  TEtatRuban etat_ = terFixe;
  bool flottantOuvert_ = false, fermetureFlottant_ = false;
  int widthBtn_ = 0;
};

// The 40-pixel band with the module's title at the top of a module window.
class TKELMenuModule : public QFrame {
  Q_OBJECT
public:
  explicit TKELMenuModule(QWidget* parent = nullptr);
  QString TitreModule() const { return LabelTitreModule->text(); }
  void SetTitreModule(const QString& Titre);
  QLabel* LabelTitreModule;

protected:
  void paintEvent(QPaintEvent* e) override;
};

// The strip of 72 x 72 module buttons, one per action, showing the buttons of the visible actions in their
// designed order.
class TKELMenuSelecteur : public QFrame {
  Q_OBJECT
public:
  explicit TKELMenuSelecteur(QWidget* parent = nullptr);
  // Adds a designed button for the action.
  void AjouterBouton(QAction* Action);
  bool AutoSize = false;
  bool Acrylic = false;
  bool LAcrylic() const;
  // Brings the buttons in line with their actions (run before each paint).
  void Synchroniser();
  int NombreBoutons() const { return static_cast<int>(modele_.Boutons().size()); }
  QToolButton* Bouton(int Index) const;

protected:
  void paintEvent(QPaintEvent* e) override;

private:
  TModeleSelecteur modele_;
  std::vector<QPointer<QAction>> actions_;
  std::vector<QToolButton*> boutons_;
  bool paintEnCours_ = false;
};

}  // namespace kel
