// Named colours, colour arithmetic and the theme rules, with a fake style engine and a private settings
// folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "foundation/KELParametre.h"
#include "foundation/KELRegistre.h"
#include "foundation/log/U_KELException.h"
#include "ui/D_Theme.h"
#include "ui/KELUtilsTheme.h"
#include "ui/U_GestionCouleurs.h"

using namespace kel;

namespace {

// Stands in for the real style engine and records what TEtatTheme asks of it, so a test can check
// both that a style was requested and that nothing was. A name is logged before the answer is
// given, so a refused style leaves a trace too.
struct MoteurTest : IMoteurStyle {
  bool disponibles = true;
  std::vector<std::string> activations;
  int themesAppliques = 0;
  // A test sets disponibles to false to play a platform without styles.
  bool StylesDisponibles() const override { return disponibles; }
  bool ActiverStyle(const std::string& nom) override {
    activations.push_back(nom);
    return nom != "INCONNU";
  }
  void ThemeApplique(bool) override { ++themesAppliques; }
};

// Settings in a folder of the test's own, removed at the end.
class Theme : public ::testing::Test {
protected:
  // The process id in the folder name keeps test programs running at the same time from sharing
  // settings. The variable has to be set before the first theme call, since applying a theme may
  // read or write the recorded choice.
  void SetUp() override {
    dossier = std::filesystem::temp_directory_path() / ("kel_theme_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dossier);
    ::setenv("XDG_CONFIG_HOME", dossier.c_str(), 1);
    // The fixture keeps its own shared pointer so that the counters can still be read after the
    // engine is handed over.
    moteur = std::make_shared<MoteurTest>();
    TEtatTheme::DefinirMoteur(moteur);
  }
  void TearDown() override {
    // The theme state is static and outlives the fixture. Without this reset, the tests that
    // expect no active theme would depend on the order in which they run.
    TEtatTheme::Reinitialiser();
    std::filesystem::remove_all(dossier);
  }
  // An empty string is how the tests recognise that no choice was recorded.
  std::string Registre() { return KELRegistre::Lire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Theme", "Sombre"); }
  std::filesystem::path dossier;
  std::shared_ptr<MoteurTest> moteur;
};

TKELInfosUtilisateur Infos(const std::string& prenom, const std::string& nom) {
  TKELInfosUtilisateur infos;
  infos.Prenom = prenom;
  infos.Nom = nom;
  return infos;
}

}  // namespace

// No fixture here: the test counts on no engine being registered and checks the light values that
// the dark tests below contrast with.
TEST(Couleurs, NomsEtColonneClaireSansTheme) {
  EXPECT_FALSE(TEtatTheme::EstThemeActif());
  EXPECT_EQ(TEtatTheme::ObtenirNomThemeApplication(), "PRAXOVA");
  // A TColor holds blue, green and red from high byte to low, so 0x80FFFF is a pale yellow, not a
  // cyan.
  EXPECT_EQ(TGestionCouleur::StringToColorVR("JAUNE_VR"), 0x80FFFF);
  EXPECT_EQ(TGestionCouleur::StringToColorVR("GRIS_COL"), 0xC8C8C8);
  EXPECT_EQ(TGestionCouleur::StringToColorVR("GRIS_SOUS_COL"), 0xE8E8E8);
  // Names that match nothing, the empty one included, give the light grey instead of an error.
  for (const char* inconnu : {"grise_vr", "", "GRIS_COL_VR"})
    EXPECT_EQ(TGestionCouleur::StringToColorVR(inconnu), 0xD7D7D7);
  EXPECT_EQ(CouleursEnCours[12], 0xEADFDF);
  EXPECT_EQ(CouleursEnCours[15], 0xFBF9F9);
  // The grey is translated in both directions: without the dark accounting theme, the dark grey
  // 0x3E3E3E goes back to the light 0xD7D7D7.
  EXPECT_EQ(TGestionCouleur::AdapterCouleurTheme(0x3E3E3E), 0xD7D7D7);
  EXPECT_TRUE(TGestionCouleur::EstCouleurVR(0x0079FE));
  // Whether a grey counts as a named colour depends on the theme in force; this same value is
  // accepted in the dark test below.
  EXPECT_FALSE(TGestionCouleur::EstCouleurVR(0x3E3E3E));
}

TEST(Couleurs, Arithmetique) {
  // The amount is added to each byte and capped: 0xF0 is 240, and 240 + 40 = 280 stops at 255
  // instead of carrying into the next channel. Darkening stops at 0 in the same way (16 - 40).
  EXPECT_EQ(KELUtilsStyle::EclaircirCouleur(0xF0F0F0, 40), 0xFFFFFF);
  EXPECT_EQ(KELUtilsStyle::AssombrirCouleur(0x101010, 40), 0x000000);
  // One step is 10 per byte, taken away from a light colour and added to a dark one: 255 - 3 × 10
  // = 225, which is 0xE1. Black with the default single step gives 0x0A, and 0x80 already counts
  // as light, so two steps give 128 - 20 = 108, or 0x6C.
  EXPECT_EQ(KELUtilsStyle::DeterminerCouleurAlternative(0xFFFFFF, 3), 0xE1E1E1);
  EXPECT_EQ(KELUtilsStyle::DeterminerCouleurAlternative(0x000000), 0x0A0A0A);
  EXPECT_EQ(KELUtilsStyle::DeterminerCouleurAlternative(0x808080, 2), 0x6C6C6C);
  // The high byte of a system colour is kept, its low bytes shifted as they are.
  EXPECT_EQ(KELUtilsStyle::EclaircirCouleur(clWindow, 1), static_cast<TColor>(0xFF010106u));
  EXPECT_TRUE(KELUtilsStyle::EstCouleurClaire(0x80FF80));
  // One byte under 0x80 is enough to lose the light status: blue is 0x7F here although green and
  // red are full.
  EXPECT_FALSE(KELUtilsStyle::EstCouleurClaire(0x7FFFFF));
  EXPECT_TRUE(KELUtilsStyle::EstCouleurClaire(clWindow));
  EXPECT_EQ(KELUtilsStyle::ObtenirNegatifCouleur(clWhite), 0x000000);
  // A system colour is resolved to its real value before being inverted; inverting the raw
  // constant would not give white.
  EXPECT_EQ(KELUtilsStyle::ObtenirNegatifCouleur(clWindowText), 0xFFFFFF);
  EXPECT_EQ(KELUtilsStyle::ObtenirCouleurVertClair(), 0x78F878);
  EXPECT_TRUE(KELUtilsStyle::EstCouleurRouge(clMaroon));
  EXPECT_TRUE(KELUtilsStyle::EstCouleurBleu(0xFF5B5B));
  EXPECT_FALSE(KELUtilsStyle::EstCouleurBleu(clHighlight));

  // A registered palette decides what a system colour is.
  struct PaletteSombre : IPaletteSysteme {
    // The index is ignored, so clWindow resolves to a dark grey like the other system colours.
    TColor Couleur(int) const override { return 0x202020; }
  };
  DefinirPaletteSysteme(std::make_shared<PaletteSombre>());
  EXPECT_FALSE(KELUtilsStyle::EstCouleurClaire(clWindow));
  // The palette is global. It has to be withdrawn, or the later tests would see dark system
  // colours.
  DefinirPaletteSysteme(nullptr);
}

// Without a theme, an explicit colour mostly passes through and clDefault takes the usual black or
// white; the exceptions checked are the darker acrylic colour and maroon labels turned red.
TEST(Couleurs, ReglesSansTheme) {
  EXPECT_EQ(KELUtilsTheme::ObtenirCouleurTexteGrille(ktcNormal, clDefault), clBlack);
  EXPECT_EQ(KELUtilsTheme::ObtenirCouleurTexteGrille(ktcSelection, clDefault), clWhite);
  EXPECT_EQ(KELUtilsTheme::ObtenirCouleurTexteGrille(ktcSelection, clRed), clRed);
  EXPECT_EQ(KELUtilsTheme::ObtenirCouleurFondCellule(ktcFixe, 0x123456), 0x123456);
  EXPECT_EQ(KELUtilsTheme::ObtenirCouleurMontantNegatif(), clRed);
  EXPECT_EQ(KELUtilsTheme::ObtenirCouleurTexteAuto(0x202020, clDefault), clDefault);
  EXPECT_EQ(KELUtilsTheme::ObtenirCouleurFond(0x123456, kfcEdit), 0x123456);
  // Each byte drops by 60: 128 - 60 = 68, which is 0x44.
  EXPECT_EQ(KELUtilsTheme::ObtenirCouleurPourAcrylic(0x808080), 0x444444);
  EXPECT_EQ(KELUtilsTheme::AdapterCouleurLibelle(clMaroon), clRed);
  EXPECT_FALSE(KELUtilsTheme::GarderCouleurPolice(clWindowText));
  EXPECT_TRUE(KELUtilsTheme::GarderCouleurPolice(clNavy));
  // Without an engine themes are unavailable.
  TEtatTheme::AppliquerTheme(tasCompta, true, false);
  // The request is dropped without an error and the application style stays at its default.
  EXPECT_FALSE(TEtatTheme::EstThemeActif());
  EXPECT_EQ(TEtatTheme::AppStyleEnCours(), tasPraxova);
}

// The mask is appended to its label unless the label already shows it, so adapting a filter twice
// changes nothing more. A label with no mask after it, such as the final B, is left alone.
TEST(Couleurs, FiltreDeDialogue) {
  struct Cas {
    const char* avant;
    const char* apres;
  };
  for (const Cas& c : {Cas{"Textes|*.txt", "Textes (*.txt)|*.txt"},
                       Cas{"Textes|*.txt|Tous|*.*", "Textes (*.txt)|*.txt|Tous (*.*)|*.*"},
                       Cas{"Textes", "Textes"}, Cas{"Textes (*.txt)|*.txt", "Textes (*.txt)|*.txt"}, Cas{"", ""},
                       Cas{"A|*.a|B", "A (*.a)|*.a|B"}})
    EXPECT_EQ(KELUtilsTheme::AdapterFiltreDialogue(c.avant), c.apres) << c.avant;
}

// The third argument is false, so the style is applied but the choice is not recorded, which the
// empty Registre() confirms. The engine receives the name in capitals while StyleEnCours keeps the
// mixed case.
TEST_F(Theme, ComptaSombreSansRegistre) {
  TEtatTheme::AppliquerTheme(tasCompta, true, false);
  EXPECT_EQ(moteur->activations, std::vector<std::string>{"COMPTA_SOMBRE"});
  EXPECT_EQ(TEtatTheme::StyleEnCours(), "Compta_Sombre");
  EXPECT_TRUE(TEtatTheme::EstThemeActif());
  EXPECT_TRUE(TEtatTheme::EstThemeSombre());
  EXPECT_EQ(moteur->themesAppliques, 1);
  EXPECT_EQ(Registre(), "");
  EXPECT_EQ(TEtatTheme::ObtenirNomThemeApplication(), "COMPTA");

  EXPECT_EQ(TGestionCouleur::AdapterCouleurTheme(0xD7D7D7), 0x3E3E3E);
  // Adapting an already adapted colour must not change it again, because a control can go through
  // the rule more than once.
  EXPECT_EQ(TGestionCouleur::AdapterCouleurTheme(0x3E3E3E), 0x3E3E3E);
  // These colours have no dark counterpart and come back as they are.
  for (TColor egale : {0xBFD3AD, 0xFFD3AD, 0xFFCCE3, 0x80AAFF, 0x84F2FB, 0xCBECFE, 0x0079FE, 0x82C0FF, 0xF9F8F5})
    EXPECT_EQ(TGestionCouleur::AdapterCouleurTheme(egale), egale);
  EXPECT_EQ(TGestionCouleur::StringToColorVR("Grise_VR"), 0x3E3E3E);
  // The table is refilled when the theme changes: this entry was 0xFBF9F9 without a theme.
  EXPECT_EQ(CouleursEnCours[15], 0x2E0100);
  EXPECT_TRUE(TGestionCouleur::EstCouleurVR(0x3E3E3E));
  EXPECT_FALSE(TGestionCouleur::EstCouleurVR(0xD7D7D7));

  // Theme rules under the dark theme.
  EXPECT_EQ(KELUtilsTheme::ObtenirCouleurTexteAuto(0x202020, clRed), KELUtilsStyle::ObtenirCouleurRougeClair());
  // Red is replaced by its lighter form on the dark background above, but kept on a white one.
  EXPECT_EQ(KELUtilsTheme::ObtenirCouleurTexteAuto(0xFFFFFF, clRed), clRed);
  // Dark text on a dark background becomes its negative: 0xFF - 0x10 = 0xEF on each byte.
  EXPECT_EQ(KELUtilsTheme::ObtenirCouleurTexteAuto(0x202020, 0x101010), 0xEFEFEF);
  EXPECT_EQ(KELUtilsTheme::ObtenirCouleurMontantPositif(), 0xFF5B5B);
  EXPECT_EQ(KELUtilsTheme::ObtenirCouleurTexteGrille(ktcSelection, clRed), clRed);
  EXPECT_EQ(KELUtilsTheme::ObtenirCouleurFond(0x3E3E3E, kfcPanel), 0x3E3E3E);
  // A named colour survives as a background, as on the line above, while an arbitrary one gives
  // way to a colour of the style.
  EXPECT_NE(KELUtilsTheme::ObtenirCouleurFond(0x123456, kfcEdit), 0x123456);
  EXPECT_EQ(KELUtilsTheme::ObtenirCouleurFondCellule(ktcSelection, clRed), clHighlight);
  // kttClair asks for light cells even though the current theme is dark. The alternate row is then
  // derived from that light colour, not from the dark style.
  const TColor clair = KELUtilsTheme::ObtenirCouleurFondCellule(ktcNormal, clDefault, kttClair);
  EXPECT_TRUE(KELUtilsStyle::EstCouleurClaire(clair));
  EXPECT_EQ(KELUtilsTheme::ObtenirCouleurFondCellule(ktcAlternatif, clDefault, kttClair),
            KELUtilsStyle::DeterminerCouleurAlternative(clair));
  EXPECT_FALSE(KELUtilsStyle::EstCouleurClaire(KELUtilsTheme::ObtenirCouleurFondCellule(ktcNormal, clDefault)));
  // A shape in the light grey follows the theme; a named colour and silver stay.
  EXPECT_EQ(KELUtilsTheme::AdapterCouleurForme(0xD7D7D7), 0x3E3E3E);
  EXPECT_EQ(KELUtilsTheme::AdapterCouleurForme(clSilver), clSilver);
  EXPECT_EQ(KELUtilsTheme::AdapterCouleurForme(0x123456), TEtatTheme::CouleursStyle("Compta_Sombre").FondPanneau);
  EXPECT_EQ(KELUtilsTheme::AdapterCouleurTexteDonnees(clBlue), 0xFF5B5B);
  // Pure blue is lightened to stay readable, but navy is not touched by this rule.
  EXPECT_EQ(KELUtilsTheme::AdapterCouleurTexteDonnees(clNavy), clNavy);
}

// Only the dark accounting style swaps the grey column; dark payroll keeps the light one. The test
// then switches back and forth to show that the swap is undone.
TEST_F(Theme, AutresStylesSombresGardentLaColonneClaire) {
  TEtatTheme::AppliquerTheme(tasPaie, true, true);
  EXPECT_EQ(TEtatTheme::StyleEnCours(), "Paie_Sombre");
  // The third argument is true this time, so the choice is written, with -1 standing for true.
  EXPECT_EQ(Registre(), "-1");
  EXPECT_EQ(TGestionCouleur::AdapterCouleurTheme(0x3E3E3E), 0xD7D7D7);
  EXPECT_EQ(TGestionCouleur::StringToColorVR("Grise_VR"), 0xD7D7D7);
  // The recorded choice is read back ("-1" is a Boolean true) and recorded again.
  TEtatTheme::AppliquerTheme(tasCompta);
  EXPECT_EQ(TEtatTheme::StyleEnCours(), "Compta_Sombre");
  EXPECT_EQ(TGestionCouleur::StringToColorVR("Grise_VR"), 0x3E3E3E);
  TEtatTheme::AppliquerTheme(tasCompta, false, true);
  EXPECT_EQ(Registre(), "0");
  EXPECT_FALSE(TEtatTheme::LireSombreRegistre());
  EXPECT_EQ(TGestionCouleur::StringToColorVR("Grise_VR"), 0xD7D7D7);
}

TEST_F(Theme, RegistreIllisibleEtThemesIndisponibles) {
  KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Theme", "Sombre", "Peut-être");
  // The recorded text is converted before any style is activated, so a failure leaves the theme
  // inactive instead of half applied.
  EXPECT_THROW(TEtatTheme::AppliquerTheme(tasPaie), EConvertError);
  EXPECT_FALSE(TEtatTheme::EstThemeActif());
  KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Theme", "Sombre", "true");
  EXPECT_TRUE(TEtatTheme::LireSombreRegistre());

  moteur->disponibles = false;
  TEtatTheme::AppliquerTheme(tasCompta, false, true);
  EXPECT_TRUE(moteur->activations.empty());
  // With themes unavailable the call stops before the engine and before the settings: recording
  // the light choice would have replaced "true" with "0".
  EXPECT_EQ(Registre(), "true");
  EXPECT_FALSE(TEtatTheme::EstThemeActif());
  EXPECT_EQ(TEtatTheme::AppStyleEnCours(), tasPraxova);
}

TEST(ThemeCatalogues, LogoInitialesEtCatalogue) {
  EXPECT_EQ(TEtatTheme::NomIconeLogo(), "LogoApp\\PRAXOVA");
  const char* argv[] = {"prog", "/UUID="};
  KELParametre::Construire(2, argv);
  // A UUID parameter with an empty value counts as absent; a non-empty one is needed to change the
  // logo.
  EXPECT_EQ(TEtatTheme::NomIconeLogo(), "LogoApp\\PRAXOVA");
  const char* argv2[] = {"prog", "/UUID=1234"};
  KELParametre::Construire(2, argv2);
  EXPECT_EQ(TEtatTheme::NomIconeLogo(), "LogoApp\\VOLTAWEB");

  EXPECT_EQ(InitialesUtilisateur(Infos("Jean", "Dupont")), "JD");
  // With no first name, the first two letters of the surname are used, in capitals.
  EXPECT_EQ(InitialesUtilisateur(Infos("", "martin")), "MA");
  EXPECT_EQ(InitialesUtilisateur(Infos("", "")), "");
  // Accented letters take two bytes in UTF-8, so the initials are cut and capitalised by
  // character, not by byte.
  EXPECT_EQ(InitialesUtilisateur(Infos("élodie", "ä")), "ÉÄ");

  const auto& catalogue = CatalogueImagesBoutons();
  ASSERT_EQ(catalogue.size(), 53u);
  EXPECT_EQ(catalogue.front(), (std::pair<std::string, std::string>{"activer", "Commun\\Activer"}));
  // The position is checked as well as the content: inserting or reordering an entry before this
  // one breaks the test.
  EXPECT_EQ(catalogue[27].first, "impression");
  EXPECT_EQ(catalogue.back().second, "Compta\\Supprimer_ecriture");
  EXPECT_EQ(TEtatTheme::NomsStyles().size(), 12u);
}
