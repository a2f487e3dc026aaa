// The application menu frame: TKELMenu turns a product's main window into a frameless, styled frame with
// its own caption bar (the application logo, the title, the user button with the user's picture or
// initials), resizing on 6-pixel borders (QWindow::startSystemResize) and moving by the caption bar; the
// user popup shows the user, the zoom and the light/dark switch, then the menu entries. Main thread only.
#pragma once

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <vector>

#include "ui/D_Theme.h"
#include "ui/MenuKEL.h"

namespace kel {

class TKELMenuPopUpUtilisateur;
class TFormKELMenuPopUpUtilisateur;

class TKELMenu : public QObject {
  Q_OBJECT
public:
  // Takes over the owner when it is a window; nothing else otherwise.
  explicit TKELMenu(QWidget* Owner);

  QWidget* Form() const { return form_; }
  const QString& Titre() const { return titre_; }
  void SetTitre(const QString& Titre);
  bool TitreAuto = false;
  bool AccesZIRClient = false;
  // The window's translucency ("acrylic" surfaces of the ribbon and selector).
  bool Translucide() const { return translucide_; }
  void SetTranslucide(bool v) { translucide_ = v; }
  TKELMenuPopUpUtilisateur* MenuUtilisateur() const { return menuUtilisateur_; }
  void SetMenuUtilisateur(TKELMenuPopUpUtilisateur* Menu);

  QWidget* BarreTitre = nullptr;
  QLabel* ImageApplication = nullptr;
  QLabel* LabelTitre = nullptr;
  QToolButton* BoutonUtilisateur = nullptr;
  // The user's picture as the caption bar shows it.
  QPixmap ImageUtilisateur;
  // Re-reads the user's picture (also when the popup's user information changes).
  void RafraichirImageUtilisateur();

protected:
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  void AppliquerStyleMenu();
  void PlacerBarre();
  QPointer<QWidget> form_;
  QString titre_;
  bool translucide_ = false;
  QPointer<TKELMenuPopUpUtilisateur> menuUtilisateur_;
};

class TKELMenuPopUpUtilisateur : public QObject {
  Q_OBJECT
public:
  explicit TKELMenuPopUpUtilisateur(QObject* Owner = nullptr) : QObject(Owner) {}
  const TKELInfosUtilisateur& InfosUtilisateur() const { return infos_; }
  // Copies the information and fires SurChangerInfosUtilisateur.
  void SetInfosUtilisateur(const TKELInfosUtilisateur& Infos);
  bool AfficherInfosUtilisateur = false, AfficherZoom = false, AfficherTheme = false;
  std::function<void()> SurAvantChangerTheme, SurApresChangerTheme, SurChangerInfosUtilisateur;
  // The entries at the bottom of the popup (separators included).
  std::vector<QPointer<QAction>> Items;
  // Opens the popup with its top-right corner at Position (screen coordinates).
  void Afficher(const QPoint& Position);
  TFormKELMenuPopUpUtilisateur* FormKELMenuPopUp() const { return form_; }

private:
  TKELInfosUtilisateur infos_;
  QPointer<TFormKELMenuPopUpUtilisateur> form_;
};

// An entry of the popup: an icon and a text, bound to an action or to a click handler.
class TKELMenuItemPanel : public QFrame {
  Q_OBJECT
public:
  explicit TKELMenuItemPanel(QWidget* parent = nullptr);
  void SetAction(QAction* Action);
  QAction* Action() const { return action_; }
  void SetTexte(const QString& Texte);
  std::function<void()> SurClic;
  QLabel* VirtualImage;
  QLabel* LabelTexte;
  // Back to the window colour.
  void Reset();

protected:
  void mousePressEvent(QMouseEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;

private:
  QPointer<QAction> action_;
};

class TKELMenuItemSeparateur : public QFrame {
  Q_OBJECT
public:
  explicit TKELMenuItemSeparateur(QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* e) override;
};

class TFormKELMenuPopUpUtilisateur : public QWidget {
  Q_OBJECT
public:
  TFormKELMenuPopUpUtilisateur();
  void Afficher(bool AfficherInfosUtilisateur, bool AfficherZoom, bool AfficherTheme,
                const std::vector<QPointer<QAction>>& Elements, QObject* ParentOwner);

  QWidget *StackPanelInformationsUtilisateur, *StackPanelZoom, *StackPanelTheme, *StackPanelElements;
  QLabel *LabelNomPrenom, *LabelEmail, *LabelTitre, *LabelCodeCollab, *LabelEnvironnement, *ImageUtilisateur;
  QLabel *LabelZoom, *LabelValeurZoom, *LabelTheme;
  QToolButton *VirtualImageZoomMoins, *VirtualImageZoomPlus, *VirtualImageRAZZoom, *VirtualImageTheme;
  TKELMenuItemSeparateur *KELMenuItemSeparateurInfosUtil, *KELMenuItemSeparateurZoom, *KELMenuItemSeparateurTheme;
  TKELInfosUtilisateur InfosUtilisateur;
  std::function<void()> SurAvantChangerTheme, SurApresChangerTheme;
  QPointer<QWidget> ParentForm;

protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;

private:
  void ChangerTheme();
};

}  // namespace kel
