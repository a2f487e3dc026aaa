// The macro player's rules without windows: normalisation, loading, line words, TOUCHE keys, skipping a
// section, the control file, the error step and the report's printing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "foundation/KELFichier.h"
#include "foundation/KELParametre.h"
#include "foundation/U_Macro.h"
#include "foundation/log/U_KELException.h"
#include "ui/LecteurMacro.h"
#include "ui/TQRTexte.h"

using namespace kel;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the CRLF, BOM and single-byte accents exactly as given. The stream closes on
// return, so the reader finds a complete file that replaces any earlier one.
void EcrireFichierTexte(const fs::path& chemin, const std::string& texte) {
  std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
  f << texte;
}

// Each case gets its own temporary folder (the control file lives there) and leaves no macro behind.
class LecteurMacroTest : public testing::Test {
protected:
  void SetUp() override {
    const char* ancien = std::getenv("TMPDIR");
    // The old value is copied before setenv changes the variable, since the pointer from getenv
    // may not survive that. FAvaitTmp tells an unset variable from an empty one, so TearDown can
    // restore either.
    FAncienTmp = ancien ? ancien : "";
    FAvaitTmp = ancien != nullptr;
    std::string modele = (fs::temp_directory_path() / "kel_macro_XXXXXX").string();
    // mkdtemp replaces the XXXXXX inside the string itself, hence the modifiable buffer and the
    // folder path read from it afterwards.
    ASSERT_NE(mkdtemp(modele.data()), nullptr);
    FDossier = modele;
    // Set after the folder is created, because temp_directory_path reads the same variable. From
    // here on the control file's path falls inside FDossier.
    setenv("TMPDIR", FDossier.c_str(), 1);
    KELMacro::Liberer();
    // A wait that does nothing lets the player's pauses return at once.
    KELMacro::DefinirAttente([](int) {});
  }
  // Undoes everything that outlives a test: the macro, the wait hook, the printing hook, the
  // command line and TMPDIR. A hook left behind could refer to locals of a finished test.
  void TearDown() override {
    KELMacro::Liberer();
    KELMacro::DefinirAttente(nullptr);
    DefinirImpressionCompteRenduMacro(nullptr);
    // A command line with the program name alone drops the /MACRO and /NOMS given by a test.
    const char* argv[] = {"test"};
    KELParametre::Construire(1, argv);
    if (FAvaitTmp) setenv("TMPDIR", FAncienTmp.c_str(), 1);
    else unsetenv("TMPDIR");
    // With an error code, a folder that cannot be removed does not throw out of TearDown.
    std::error_code ec;
    fs::remove_all(FDossier, ec);
  }
  fs::path FDossier;
  std::string FAncienTmp;
  bool FAvaitTmp = false;
};

}  // namespace

TEST_F(LecteurMacroTest, NormalisationDesLignes) {
  // Twelve raw lines give nine: the comment, the empty line and the blank one disappear.
  const TStringList brutes = {
      "  ; un commentaire",
      "",
      "   ",
      "#FormSaisie",
      "debut Traitement du dossier Dupont",
      "  Fin   fin du Traitement  ",
      "Message Hélène a validé",
      "editcode saisir abc",
      "FINCR Compte rendu",
      "DEBUTANT reste",
      "Fin",
      "DEBUT " + std::string(300, 'x'),
  };
  // Lines are trimmed and put in capitals, but the text after DEBUT, FIN or MESSAGE keeps its
  // case. The keyword must be the whole first word, so FINCR and DEBUTANT are capitalised to the
  // end. The last line is cut at 255 characters: 6 for "DEBUT " and 249 of the 300 x.
  const std::vector<std::string> attendu = {
      "#FORMSAISIE",
      "DEBUT Traitement du dossier Dupont",
      "FIN   fin du Traitement",
      "MESSAGE Hélène a validé",
      "EDITCODE SAISIR ABC",
      "FINCR COMPTE RENDU",
      "DEBUTANT RESTE",
      "FIN",
      "DEBUT " + std::string(249, 'x'),
  };
  EXPECT_EQ(NormaliserLignesMacro(brutes), attendu);
}

TEST_F(LecteurMacroTest, ChargementDepuisLeFichierOuLeParametre) {
  // A control file left by an earlier run goes at loading.
  EcrireFichierTexte(FichierControleMacro(), "STOP");
  const fs::path fichier = FDossier / "macro.txt";
  EcrireFichierTexte(fichier, "; essai\r\n#FORMA\r\nediteur saisir 12\r\nFIN fini\r\n");
  const std::string arg = "/MACRO=" + fichier.string();
  const char* argv[] = {"test", arg.c_str(), "/NOMS"};
  KELParametre::Construire(3, argv);
  ChargerMacro();
  EXPECT_FALSE(fs::exists(FichierControleMacro()));
  EXPECT_TRUE(KELMacro::ModeNomsComposants());
  EXPECT_EQ(KELMacro::Lignes(), (std::vector<std::string>{"#FORMA", "EDITEUR SAISIR 12", "FIN fini"}));
  EXPECT_TRUE(KELMacro::MacroEnCours());
  EXPECT_EQ(CompteRenduMultiTraitement().Titre, "Compte-rendu multi-traitement");
  EXPECT_EQ(CompteRenduMultiTraitement().Encadre1, "");

  // A second load empties what the first one left.
  KELMacro::DefinirIndexLigne(2);
  const fs::path seconde = FDossier / "seconde.txt";
  EcrireFichierTexte(seconde, "#FORMB\n");
  // The path given here wins over the /MACRO parameter, which still names the first file.
  ChargerMacro(seconde.string());
  EXPECT_EQ(KELMacro::Lignes(), std::vector<std::string>{"#FORMB"});
  EXPECT_EQ(KELMacro::IndexLigne(), 0);
}

TEST_F(LecteurMacroTest, FichierEnUTF8OuEnCodePageAnsi) {
  // The same text in three encodings must give the same lines. A lone E9 byte is not valid UTF-8,
  // which tells the third case from the first. The BOM must go before the words are read, or
  // "debut" would not be recognised. Its literal is split in two because the d that follows would
  // otherwise be taken as one more hexadecimal digit of \xBF.
  const std::pair<std::string, std::string> cas[] = {
      {"debut \xC3\xA9t\xC3\xA9\nx saisir \xC3\xA9\n", "UTF-8"},
      {"\xEF\xBB\xBF" "debut \xC3\xA9t\xC3\xA9\nx saisir \xC3\xA9\n", "UTF-8 avec BOM"},
      {"debut \xE9t\xE9\nx saisir \xE9\n", "CP1252"},
  };
  for (const auto& [contenu, nom] : cas) {
    const fs::path fichier = FDossier / "codage.txt";
    EcrireFichierTexte(fichier, contenu);
    ChargerMacro(fichier.string());
    EXPECT_EQ(KELMacro::Lignes(), (std::vector<std::string>{"DEBUT été", "X SAISIR É"})) << nom;
  }
}

TEST_F(LecteurMacroTest, SansFichierOuQueDesCommentairesPasDeMacro) {
  const char* argv[] = {"test", "/MACRO=/nulle/part/macro.txt"};
  KELParametre::Construire(2, argv);
  // Lines are put in first so that a missing file is seen to empty the macro, not merely to add
  // nothing.
  KELMacro::DefinirLignes({"#ANCIENNE"});
  ChargerMacro();
  EXPECT_FALSE(KELMacro::MacroEnCours());
  EXPECT_TRUE(KELMacro::Lignes().empty());

  const char* sansMacro[] = {"test"};
  KELParametre::Construire(1, sansMacro);
  ChargerMacro();
  EXPECT_FALSE(KELMacro::MacroEnCours());

  const fs::path fichier = FDossier / "commentaires.txt";
  EcrireFichierTexte(fichier, "; rien\n   ;toujours rien\n\n");
  ChargerMacro(fichier.string());
  EXPECT_FALSE(KELMacro::MacroEnCours());
}

TEST_F(LecteurMacroTest, MotsDUneLigne) {
  // Only the first two words are split off. The value keeps its own spaces, so "1 250,00" stays
  // whole, and Reste still holds the action and the value together.
  TLigneMacro l = DecouperLigneMacro("EDITMONTANT SAISIR 1 250,00");
  EXPECT_EQ(l.PremierMot, "EDITMONTANT");
  EXPECT_EQ(l.Reste, "SAISIR 1 250,00");
  EXPECT_EQ(l.Action, "SAISIR");
  EXPECT_EQ(l.Valeur, "1 250,00");
  l = DecouperLigneMacro("BTNOK CLIQUER");
  EXPECT_EQ(l.Action, "CLIQUER");
  EXPECT_EQ(l.Valeur, "");
  l = DecouperLigneMacro("FIN");
  EXPECT_EQ(l.PremierMot, "FIN");
  EXPECT_EQ(l.Reste, "");
}

TEST_F(LecteurMacroTest, TableDesTouches) {
  struct Cas {
    const char* valeur;
    TToucheMacro::TNature nature;
    char32_t code;
  };
  // Named keys carry a key code, while a single character stands for itself, accents included.
  // ESPACE and ENTRER count as characters, not as keys. F numbers run no further than F12 and take
  // no leading zero; whatever is not recognised gives tmRien with code 0.
  const Cas cas[] = {
      {"BAS", TToucheMacro::tmTouche, 40},       {"HAUT", TToucheMacro::tmTouche, 38},
      {"DROITE", TToucheMacro::tmTouche, 39},    {"GAUCHE", TToucheMacro::tmTouche, 37},
      {"F1", TToucheMacro::tmTouche, 112},       {"F12", TToucheMacro::tmTouche, 123},
      {"ESPACE", TToucheMacro::tmCaractere, 32}, {"ENTRER", TToucheMacro::tmCaractere, 13},
      {"A", TToucheMacro::tmCaractere, 'A'},     {"É", TToucheMacro::tmCaractere, U'É'},
      {"F13", TToucheMacro::tmRien, 0},          {"F01", TToucheMacro::tmRien, 0},
      {"AB", TToucheMacro::tmRien, 0},           {"", TToucheMacro::tmRien, 0},
  };
  for (const Cas& c : cas) {
    const TToucheMacro t = ToucheMacro(c.valeur);
    EXPECT_EQ(t.Nature, c.nature) << c.valeur;
    EXPECT_EQ(t.Code, c.code) << c.valeur;
  }
}

TEST_F(LecteurMacroTest, SectionSauteeJusquAuFinCorrespondant) {
  // Nested DEBUT/FIN pairs inside the skipped section; the macro goes on after its closing FIN.
  KELMacro::DefinirLignes({"#FORMJAMAIS", "DEBUT partie", "X SAISIR 1", "DEBUT sous-partie", "FIN sous",
                           "FIN partie", "#FORMSUIVANTE", "FIN"});
  // The depth goes 1 at "DEBUT partie", 2 at "DEBUT sous-partie", 1 at "FIN sous" and 0 at "FIN
  // partie". The line after that becomes the current one; stopping at the first FIN would leave
  // "FIN partie" to be played.
  SauterSectionMacro();
  EXPECT_EQ(KELMacro::LigneEnCours(), "#FORMSUIVANTE");

  // Only a DEBUT opens a section: without one, its FIN closes nothing and the rest of the macro goes.
  KELMacro::DefinirLignes({"#FORMJAMAIS", "X SAISIR 1", "FIN", "#AUTRE"});
  SauterSectionMacro();
  EXPECT_FALSE(KELMacro::MacroEnCours());

  // A section never closed runs to the end without going past it.
  KELMacro::DefinirLignes({"#FORMJAMAIS", "DEBUT a", "X SAISIR 1"});
  SauterSectionMacro();
  EXPECT_FALSE(KELMacro::MacroEnCours());
}

TEST_F(LecteurMacroTest, FichierDeControle) {
  const std::string controle = FichierControleMacro();
  EXPECT_EQ(fs::path(controle).parent_path(), fs::path(KELChemin::GetCheminTempUtilisateur()));
  // The mask leaves out bits beyond the ordinary permissions. What remains must be the owner's
  // rights alone, so no other account can drop a STOP in the folder.
  EXPECT_EQ(fs::status(fs::path(controle).parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);

  EXPECT_FALSE(ArretDemandeMacro());  // no file
  // An unknown word neither stops the macro nor removes the file.
  EcrireFichierTexte(controle, "AUTRE");
  EXPECT_FALSE(ArretDemandeMacro());
  EXPECT_TRUE(fs::exists(controle));

  // PAUSE holds until LECTURE; the wait re-reads every 500 ms and ignores a STOP meanwhile.
  EcrireFichierTexte(controle, "PAUSE\n");
  std::vector<int> attentes;
  // The wait hook plays the operator by rewriting the file between two readings: STOP at the
  // second wait, LECTURE at the third. Three recorded waits therefore prove that the STOP did not
  // end the pause.
  KELMacro::DefinirAttente([&](int ms) {
    attentes.push_back(ms);
    if (attentes.size() == 2) EcrireFichierTexte(controle, "STOP");
    if (attentes.size() == 3) EcrireFichierTexte(controle, "LECTURE\r\n");
  });
  EXPECT_FALSE(ArretDemandeMacro());
  EXPECT_EQ(attentes, (std::vector<int>{500, 500, 500}));

  // Outside a pause STOP is obeyed, and the file is deleted with it so that the same order is not
  // found again at the next check.
  EcrireFichierTexte(controle, "STOP");
  EXPECT_TRUE(ArretDemandeMacro());
  EXPECT_FALSE(fs::exists(controle));
}

TEST_F(LecteurMacroTest, EtapeErreurEtImpressionDuCompteRendu) {
  KELMacro::DefinirLignes({"#FORMA", "X SAISIR 1", "Y SAISIR 2", "FINCR FIN"});
  // Consumes "#FORMA" so that the error happens on the component line, as it would during a run.
  KELMacro::ConsommerLigne();
  // The error step skips the remaining entries, "Y SAISIR 2" included, up to the FINCR line, so
  // the report can still be produced. The message enters the report without its double quotes.
  EtapeErreurMacro("Macro->Composant \"X\" non trouvé !");
  EXPECT_EQ(KELMacro::LigneEnCours(), "FINCR FIN");
  EXPECT_EQ(KELMacro::LignesCompteRendu(), TStringList{"Macro->Composant X non trouvé !"});

  std::vector<TStringList> imprimes;
  // Copies the report's lines instead of printing them. They must arrive as one document, in the
  // order they were added.
  DefinirImpressionCompteRenduMacro([&](const TQRTexte& t) { imprimes.push_back(t.Donnees); });
  AjouterCompteRendu("FIN");
  ImprimerCompteRenduMacro();
  ASSERT_EQ(imprimes.size(), 1u);
  EXPECT_EQ(imprimes[0], (TStringList{"Macro->Composant X non trouvé !", "FIN"}));

  EXPECT_EQ(PauseCommandesMacro(), 100);
  // The value 5 must not outlive the macro: Liberer brings the pause back to 100.
  DefinirPauseCommandesMacro(5);
  KELMacro::Liberer();
  EXPECT_EQ(PauseCommandesMacro(), 100);
}
