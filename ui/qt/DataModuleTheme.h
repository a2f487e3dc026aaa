// The theme module of a program with windows: the one object through which windows apply a theme and ask
// which theme is in force, and which draws the user's circular picture. The theme state itself lives in
// TEtatTheme (ui_core), so a program without windows answers the same questions; this module adds what needs
// Qt. Created on first use (DataModuleTheme()), freed by LibererInstance or at program end. Main thread only.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>

#include <string>

#include "ui/Couleurs.h"
#include "ui/D_Theme.h"
#include "ui/qt/SVGIconImageCollection.h"

namespace kel {

class TDataModuleTheme {
public:
  // The single instance, created on the first call.
  static TDataModuleTheme& ObtenirInstance();
  // Frees the instance; the next ObtenirInstance creates a new one.
  static void LibererInstance();

  // Applies a theme (nothing when themes are unavailable); see TEtatTheme.
  void AppliquerTheme(TAppStyle AppStyle, bool Sombre, bool EnregistrerRegistre);
  // The registry's light/dark choice, recorded again.
  void AppliquerTheme(TAppStyle AppStyle);

  const std::string& StyleEnCours() const { return TEtatTheme::StyleEnCours(); }
  bool EstThemeSombre() const { return TEtatTheme::EstThemeSombre(); }
  bool EstThemeActif() const { return TEtatTheme::EstThemeActif(); }
  TAppStyle AppStyleEnCours() const { return TEtatTheme::AppStyleEnCours(); }
  std::string ObtenirNomThemeApplication() const { return TEtatTheme::ObtenirNomThemeApplication(); }

  // The user's circular picture on a W x H image filled with CouleurFond: the picture file of
  // InfosUtil.CheminImage fitted to W x H inside the ellipse, or the initials in bold (font height
  // TailleText, colour CouleurTexte) centred on an opaque CouleurRond ellipse. A picture that cannot be
  // read is reported ("Une erreur est survenue lors du chargement de l'image de l'utilisateur : " + path)
  // and the initials are drawn instead.
  QImage ObtenirImageUtilisateur(const TKELInfosUtilisateur& InfosUtil, int W, int H, TColor CouleurRond,
                                 TColor CouleurTexte, TColor CouleurFond, int TailleText) const;

  // The working icon set of the theme (empty until icons are installed).
  TSVGIconImageCollection& SVGIconImageCollection() { return icones_; }

  // The two designed icon sets (the same names in light and dark colours): the working set becomes a copy
  // of the light one, and each theme application copies the set of its variant into it. Until they are
  // given, a theme leaves the working set as it is.
  void DefinirCollectionsTheme(const TSVGIconImageCollection& Clair, const TSVGIconImageCollection& Sombre);
  // The theme step that swaps the icon sets: the working set takes a copy of the variant's designed set.
  void ChangerCollectionTheme(bool Sombre);

  // The logo icon (TEtatTheme::NomIconeLogo) drawn in the rectangle in its own colours, at the rectangle's
  // top-left corner and scaled to it; Proportionnel and CouleurFond change nothing. Nothing when the
  // working set has no such icon.
  void DessinerLogoApp(QPainter& Canvas, const QRect& ClientRect, bool Proportionnel, TColor CouleurFond) const;
  // A new opaque W x H image filled with CouleurFond, the logo icon rendered on it in its own colours.
  QImage ObtenirImageApplication(int W, int H, TColor CouleurFond) const;

private:
  TDataModuleTheme() = default;
  TSVGIconImageCollection icones_;
  TSVGIconImageCollection clair_, sombre_;
  bool collectionsDefinies_ = false;
};

// The theme module (TDataModuleTheme::ObtenirInstance).
TDataModuleTheme& DataModuleTheme();

}  // namespace kel
