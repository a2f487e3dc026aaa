// The theme in force, without any window library: which application style (product family) and which
// variant (light or dark) is applied, the registry record of that choice, the style names and the colours
// each style paints its elements with, and the fixed catalogues the window layer draws from.
//
// Styles are applied by a style engine that a program with windows registers (the Qt layer: a QStyle and a
// QPalette per style name, plus the icon sets and image registry it refills when told). Without an engine
// (the batch program) themes are unavailable: AppliquerTheme changes nothing and EstThemeActif stays false,
// so every colour rule falls back to its unthemed value.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/Couleurs.h"

namespace kel {

enum TAppStyle { tasPraxova, tasCompta, tasPaie };

struct TKELInfosUtilisateur {
  std::string Prenom, Nom, Email, Titre, Telephone, CheminImage, CodeCollaborateur, LibelleConfigEnCours;
};

// The colours a style paints its elements with (what the window layer reads off its style).
struct TCouleursStyle {
  TColor CelluleFond;          // tgClassicCellNormal, fill
  TColor CelluleTexte;         // tgClassicCellNormal, text
  TColor CelluleFixeFond;      // tgClassicFixedCellNormal, fill
  TColor CelluleFixeTexte;     // tgClassicFixedCellNormal, text
  TColor CelluleSelectionTexte;  // tgClassicCellSelected, text
  TColor Grille;               // scGrid
  TColor Edit;                 // scEdit
  TColor FondPanneau;          // tpPanelBackground, fill
  TColor TexteFenetre;         // sfWindowTextNormal
};

// The style engine of a program with windows.
class IMoteurStyle {
public:
  virtual ~IMoteurStyle() = default;
  // The active style is enabled (themes available on this desktop).
  virtual bool StylesDisponibles() const = 0;
  // Switches to the style of that name (case ignored). False when it is not registered: the engine has then
  // told the user itself and the previous style stays in force.
  virtual bool ActiverStyle(const std::string& nom) = 0;
  // Before the style changes: the system dialogs (message boxes, file dialogs) keep the desktop's own look
  // whatever the theme.
  virtual void ExclureDialoguesSysteme() {}
  // After the state changed: swap the icon sets, refill the button images and sort arrows, install the hook.
  virtual void ThemeApplique(bool sombre) { (void)sombre; }
};

class TEtatTheme {
public:
  TEtatTheme() = delete;

  // The engine (null: themes unavailable).
  static void DefinirMoteur(std::shared_ptr<IMoteurStyle> moteur);

  // Applies a theme; nothing at all when themes are unavailable. With EnregistrerRegistre the choice goes
  // to the registry ("Software\VELTA-ROMIS\Theme", "Sombre" = "-1" or "0").
  static void AppliquerTheme(TAppStyle AppStyle, bool Sombre, bool EnregistrerRegistre);
  // The registry's choice (default light), recorded again. A value that is not a Boolean text raises
  // EConvertError.
  static void AppliquerTheme(TAppStyle AppStyle);
  static bool LireSombreRegistre();

  static TAppStyle AppStyleEnCours();
  // "PRAXOVA", "COMPTA" or "PAIE".
  static std::string ObtenirNomThemeApplication();
  static std::string NomTheme(TAppStyle AppStyle);
  // The name of the style in force after the last successful application; empty before.
  static const std::string& StyleEnCours();
  static bool EstThemeSombre();
  // A theme has been applied and the engine's style is enabled.
  static bool EstThemeActif();

  // The colours of a style by name (case ignored); the light colours of the application theme for a name
  // that is not one of the 12 styles.
  static const TCouleursStyle& CouleursStyle(const std::string& nomStyle);
  // The 12 style names.
  static const std::vector<std::string>& NomsStyles();

  // Name of the logo icon: "LogoApp\VOLTAWEB" when "/UUID=" carries a value, else "LogoApp\" + theme name.
  static std::string NomIconeLogo();

  // Back to the start (no theme, tasPraxova, no engine). For program end and tests.
  static void Reinitialiser();
};

// The button image catalogue: 53 rows (lower-case label, icon name) in the registry's filling order.
const std::vector<std::pair<std::string, std::string>>& CatalogueImagesBoutons();

// Initials of the user's circular picture: first letter of Prenom and of Nom, or the first two of Nom when
// Prenom is empty, upper-cased; empty when both names are.
std::string InitialesUtilisateur(const TKELInfosUtilisateur& infos);

}  // namespace kel
