// The theme module of a program with windows: the one object through which windows apply a theme and ask
// which theme is in force, and which draws the user's circular picture. The theme state itself lives in
// TEtatTheme (ui_core), so a program without windows answers the same questions; this module adds what needs
// Qt. Created on first use (DataModuleTheme()), freed by LibererInstance or at program end. Main thread only.
#pragma once

#include <QImage>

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

private:
  TDataModuleTheme() = default;
  TSVGIconImageCollection icones_;
};

// The theme module (TDataModuleTheme::ObtenirInstance).
TDataModuleTheme& DataModuleTheme();

}  // namespace kel
