/*
 * Keeps the theme in force in one shared state and drives the registered style engine from it.
 * Applying a theme composes a style name, has the engine activate it, optionally records the
 * variant in the registry, then notifies the engine and has the colours reassigned; the queries
 * read that same state. Without an engine, or while its styles are unavailable, applying returns
 * before changing anything, so the engine has to be registered first. Style names, their light or
 * dark colours and the button image catalogue are fixed tables independent of the state.
 */
#include "ui/D_Theme.h"

#include "foundation/Conversions.h"
#include "foundation/KELParametre.h"
#include "foundation/KELRegistre.h"
#include "foundation/Utf8.h"
#include "foundation/log/U_KELException.h"
#include "ui/U_GestionCouleurs.h"

namespace kel {

namespace {

const char* const kCleTheme = "Software\\VELTA-ROMIS\\Theme";

// An empty styleEnCours means that no style has been activated since the start or the last reset;
// EstThemeActif relies on it.
struct EtatTheme {
  std::shared_ptr<IMoteurStyle> moteur;
  TAppStyle appStyle = tasPraxova;
  std::string styleEnCours;
  bool sombre = false;
};

EtatTheme& Etat() {
  static EtatTheme etat;
  return etat;
}

// The colours of each family's styles: the style files are product assets; these are ours, chosen so that
// text stays readable on every surface of each variant.
const TCouleursStyle kClair = {0xFFFFFF, 0x000000, 0xF0F0F0, 0x000000, 0xFFFFFF,
                               0xFFFFFF, 0xFFFFFF, 0xF0F0F0, 0x000000};
const TCouleursStyle kSombre = {0x2B2B2B, 0xF0F0F0, 0x3C3C3C, 0xF0F0F0, 0xFFFFFF,
                                0x2B2B2B, 0x383838, 0x202020, 0xF0F0F0};

// Booleans as the platform reads them: "True"/"False" in any case, or an integer (true when not 0), so that
// the "-1" this module writes reads back as true.
bool LireBooleen(const std::string& texte) {
  // Trimmed and upper-cased first, so " true " is accepted; "-1" fails both words, is read as the
  // integer -1 and gives true. Text that is neither a word nor an integer raises the exception.
  const std::string t = UpperCase(Trim(texte));
  if (t == "TRUE") return true;
  if (t == "FALSE") return false;
  int32_t valeur = 0;
  if (TryStrToInt(t, valeur)) return valeur != 0;
  throw EConvertError("'" + texte + "' n'est pas une valeur booléenne correcte");
}

}  // namespace

void TEtatTheme::DefinirMoteur(std::shared_ptr<IMoteurStyle> moteur) { Etat().moteur = std::move(moteur); }

// The order matters: the system dialogs are excluded before the style changes, and the engine's
// notification and the colour assignment come last, once appStyle, styleEnCours and sombre hold
// their new values.
void TEtatTheme::AppliquerTheme(TAppStyle AppStyle, bool Sombre, bool EnregistrerRegistre) {
  EtatTheme& e = Etat();
  if (!e.moteur || !e.moteur->StylesDisponibles()) return;
  e.moteur->ExclureDialoguesSysteme();
  e.appStyle = AppStyle;
  // For example tasPaie with Sombre gives "PAIE_SOMBRE", which the loop below matches to
  // "Paie_Sombre" by upper-casing each known name.
  const std::string nomStyle = NomTheme(AppStyle) + (Sombre ? "_SOMBRE" : "");
  // When the engine refuses the name, styleEnCours keeps its previous value.
  if (e.moteur->ActiverStyle(nomStyle)) {
    // The style's own name, as the engine knows it.
    for (const std::string& nom : NomsStyles())
      if (UpperCase(nom) == nomStyle) e.styleEnCours = nom;
  }
  if (EnregistrerRegistre) KELRegistre::Ecrire(HKEY_CURRENT_USER, kCleTheme, "Sombre", Sombre ? "-1" : "0");
  e.sombre = Sombre;
  e.moteur->ThemeApplique(Sombre);
  TGestionCouleur::AffecterCouleur();
}

// The registry is read while the arguments are evaluated, so an unreadable value raises its
// exception even when no engine is registered.
void TEtatTheme::AppliquerTheme(TAppStyle AppStyle) { AppliquerTheme(AppStyle, LireSombreRegistre(), true); }

bool TEtatTheme::LireSombreRegistre() {
  std::string valeur = KELRegistre::Lire(HKEY_CURRENT_USER, kCleTheme, "Sombre");
  // An empty text is turned into "False" before the conversion, so a registry without a recorded
  // choice gives the light variant instead of a conversion error.
  return LireBooleen(valeur.empty() ? "False" : valeur);
}

TAppStyle TEtatTheme::AppStyleEnCours() { return Etat().appStyle; }

std::string TEtatTheme::NomTheme(TAppStyle AppStyle) {
  switch (AppStyle) {
    case tasCompta: return "COMPTA";
    case tasPaie: return "PAIE";
    default: return "PRAXOVA";
  }
}

std::string TEtatTheme::ObtenirNomThemeApplication() { return NomTheme(Etat().appStyle); }
// Returns a reference into the shared state: a caller that keeps it sees the text change at the
// next application or reset. Copy it to remember a style.
const std::string& TEtatTheme::StyleEnCours() { return Etat().styleEnCours; }
bool TEtatTheme::EstThemeSombre() { return Etat().sombre; }

bool TEtatTheme::EstThemeActif() {
  const EtatTheme& e = Etat();
  // The engine pointer is tested first because the next condition dereferences it.
  return e.moteur && e.moteur->StylesDisponibles() && !e.styleEnCours.empty();
}

const std::vector<std::string>& TEtatTheme::NomsStyles() {
  static const std::vector<std::string> noms = {
      "Compta", "Compta_Menu", "Compta_Sombre", "Compta_Sombre_Menu", "Paie",    "Paie_Menu",
      "Paie_Sombre", "Paie_Sombre_Menu", "Praxova", "Praxova_Menu", "Praxova_Sombre", "Praxova_Sombre_Menu"};
  return noms;
}

const TCouleursStyle& TEtatTheme::CouleursStyle(const std::string& nomStyle) {
  // The variant is read from the catalogue's spelling, not from the argument, whose case may
  // differ: "PAIE_SOMBRE_MENU" matches "Paie_Sombre_Menu" and gives the dark colours. A menu style
  // shares the colours of its variant.
  for (const std::string& nom : NomsStyles())
    if (UpperCase(nom) == UpperCase(nomStyle)) return nom.find("_Sombre") != std::string::npos ? kSombre : kClair;
  return kClair;
}

std::string TEtatTheme::NomIconeLogo() {
  const bool voltaweb = !KELParametre::Lire("/UUID", '=', ' ').empty();
  return std::string("LogoApp\\") + (voltaweb ? "VOLTAWEB" : ObtenirNomThemeApplication());
}

void TEtatTheme::Reinitialiser() {
  // Assigning a fresh state also releases this module's share of the engine. The colours are
  // reassigned afterwards so that they follow the unthemed state.
  Etat() = EtatTheme{};
  TGestionCouleur::AffecterCouleur();
}

const std::vector<std::pair<std::string, std::string>>& CatalogueImagesBoutons() {
  // A vector rather than a map, because the filling order is part of the contract. Several labels
  // may share an icon, and some words have both an accented and an unaccented row.
  static const std::vector<std::pair<std::string, std::string>> catalogue = {
      {"activer", "Commun\\Activer"}, {"actualiser", "Commun\\Rafraichir"}, {"ajout", "Commun\\Ajouter"},
      {"ajouter", "Commun\\Ajouter"}, {"annuler", "Commun\\Annuler"}, {"aperçu", "Commun\\Apercu"},
      {"chercher", "Commun\\Chercher"}, {"coller", "Commun\\Coller"}, {"copier", "Commun\\Copier"},
      {"continuer", "Commun\\Continuer"}, {"couper", "Commun\\Couper"}, {"déplier", "Commun\\Deplier"},
      {"détail", "Commun\\Detail"}, {"désactiver", "Commun\\Desactiver"},
      {"désélection", "Compta\\Retirer_Tout"}, {"dossier", "Commun\\Informations_du_dossier"},
      {"ecriture", "Compta\\Ecriture"}, {"ecritures", "Compta\\Ecriture"}, {"edition", "Commun\\Imprimer"},
      {"editions", "Commun\\Imprimer"}, {"effacer", "Commun\\Supprimer"}, {"exporter", "Commun\\Exporter"},
      {"fermer", "Commun\\Sortir"}, {"filtrer", "Commun\\Filtrer"}, {"ged", "Commun\\GED"},
      {"générer", "Commun\\Generer"}, {"importer", "Commun\\Importer"},
      // Right column of the catalogue.
      {"impression", "Commun\\Imprimer"}, {"imprimer", "Commun\\Imprimer"},
      {"insérer", "Commun\\Inserer_champ"}, {"ok", "Commun\\Ok_Selectionner"}, {"oui", "Commun\\Ok_Selectionner"},
      {"paramètres", "Commun\\Parametres"}, {"plier", "Commun\\Replier"}, {"modifier", "Commun\\Modifier"},
      {"non", "Commun\\Annuler"}, {"notes", "Compta\\Note"}, {"quitter", "Commun\\Sortir"},
      {"rafraîchir", "Commun\\Rafraichir"}, {"rafraichir", "Commun\\Rafraichir"},
      {"rechercher", "Commun\\Chercher"}, {"replier", "Commun\\Replier"}, {"saisir", "Commun\\Saisie"},
      {"saisie", "Commun\\Saisie"}, {"sélection", "Commun\\Ok_Selectionner"},
      {"suppr écr", "Compta\\Supprimer_ecriture"}, {"supprimer", "Commun\\Supprimer"},
      {"transférer", "Commun\\Transferer"}, {"visu écr", "Commun\\Apercu"}, {"visualiser", "Commun\\Apercu"},
      {"valider", "Commun\\Ok_Selectionner"}, {"visu ecr", "Commun\\Apercu"},
      {"suppr ecr", "Compta\\Supprimer_ecriture"}};
  return catalogue;
}

std::string InitialesUtilisateur(const TKELInfosUtilisateur& infos) {
  // With Prenom "ana" and Nom "bel" the result is "AB"; without a Prenom it is "BE".
  const std::string initiales =
      infos.Prenom.empty() ? utf8::Debut(infos.Nom, 2) : utf8::Debut(infos.Prenom, 1) + utf8::Debut(infos.Nom, 1);
  return AnsiUpperCase(initiales);
}

}  // namespace kel
