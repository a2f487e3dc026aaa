// The settings store: values survive a re-read, keys and names ignore case, a missing key creates nothing,
// concurrent writers keep each other's values and an unreadable file is never replaced. TRegistre: typed
// values, their conversions, load order, defaults, and the key that cannot be opened.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "foundation/KELRegistre.h"
#include "foundation/log/U_KELException.h"
#include "foundation/tests/EnvironnementTest.h"

using namespace kel;
namespace fs = std::filesystem;

namespace {
class Registre : public ::testing::Test {
protected:
  void SetUp() override {
    dossier = fs::temp_directory_path() / ("kel_registre_" + std::to_string(::getpid()));
    fs::create_directories(dossier);
    setenv("XDG_CONFIG_HOME", dossier.c_str(), 1);
  }
  void TearDown() override { fs::remove_all(dossier); }
  TEnvironnementGarde garde{"XDG_CONFIG_HOME", "KEL_REGISTRE_MACHINE"};
  fs::path dossier;
};
}  // namespace

TEST_F(Registre, EcritEtRelitSansTenirCompteDeLaCasse) {
  const std::string cle = "Software\\VELTA-ROMIS\\Global";
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, cle, "Tracer"), "");
  EXPECT_FALSE(fs::exists(TStockRegistre::CheminFichier(HKEY_CURRENT_USER)));

  KELRegistre::Ecrire(HKEY_CURRENT_USER, cle, "Tracer", "1");
  KELRegistre::Ecrire(HKEY_CURRENT_USER, cle + "\\Repertoires", "WinProgramme", "/opt/kel \"x\"\\y\nz");
  KELRegistre::Ecrire(HKEY_CURRENT_USER, cle, "TRACER", "0");
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, "software/velta-romis/global", "tracer"), "0");
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, cle + "\\Repertoires", "WinProgramme"), "/opt/kel \"x\"\\y\nz");
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, cle, "Absent"), "");

  std::vector<TValeurRegistre> valeurs;
  ASSERT_TRUE(TStockRegistre::LireCle(HKEY_CURRENT_USER, cle, valeurs));
  ASSERT_EQ(valeurs.size(), 1u);
  EXPECT_EQ(valeurs[0].Nom, "TRACER");
}

// Subkeys are listed once each whatever their case, a key holding only subkeys included; erasing a key takes its
// subkeys and no key whose name merely starts alike; erasing a value keeps the key's other values.
TEST_F(Registre, SousClesEtSuppressions) {
  const std::string g = "Software\\VELTA-ROMIS\\Global";
  KELRegistre::Ecrire(HKEY_CURRENT_USER, g + "\\Repertoires0", "Libelle", "a");
  KELRegistre::Ecrire(HKEY_CURRENT_USER, g + "\\Repertoires1\\Fenetres", "X", "1");
  KELRegistre::Ecrire(HKEY_CURRENT_USER, g + "\\REPERTOIRES0", "WinCommun", "c");
  KELRegistre::Ecrire(HKEY_CURRENT_USER, g + "\\Repertoires10", "Libelle", "b");
  KELRegistre::Ecrire(HKEY_CURRENT_USER, g + "Bis\\Repertoires7", "Libelle", "x");
  EXPECT_EQ(TStockRegistre::SousCles(HKEY_CURRENT_USER, g),
            (std::vector<std::string>{"Repertoires0", "Repertoires1", "Repertoires10"}));
  EXPECT_TRUE(TStockRegistre::SousCles(HKEY_CURRENT_USER, g + "\\Absente").empty());

  EXPECT_TRUE(TStockRegistre::SupprimerCle(HKEY_CURRENT_USER, g + "\\Repertoires1"));
  EXPECT_FALSE(TStockRegistre::SupprimerCle(HKEY_CURRENT_USER, g + "\\Repertoires1"));
  EXPECT_EQ(TStockRegistre::SousCles(HKEY_CURRENT_USER, g), (std::vector<std::string>{"Repertoires0", "Repertoires10"}));

  EXPECT_TRUE(TStockRegistre::SupprimerValeur(HKEY_CURRENT_USER, g + "\\Repertoires0", "libelle"));
  EXPECT_FALSE(TStockRegistre::SupprimerValeur(HKEY_CURRENT_USER, g + "\\Repertoires0", "Libelle"));
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, g + "\\Repertoires0", "WinCommun"), "c");
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, g + "\\Repertoires10", "Libelle"), "b");
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, g + "Bis\\Repertoires7", "Libelle"), "x");
}

TEST_F(Registre, EntiersEtLignesAbimees) {
  fs::create_directories(dossier / "velta-romis");
  std::ofstream(dossier / "velta-romis" / "registre.ini")
      << "ligne perdue\n[Software\\VELTA-ROMIS\\Global\\Fenetres\\F]\r\n\"Width\"=dword:00000320\n\"x\n\"Nom\"=\"v\"\n";
  std::vector<TValeurRegistre> valeurs;
  ASSERT_TRUE(TStockRegistre::LireCle(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global\\Fenetres\\F", valeurs));
  ASSERT_EQ(valeurs.size(), 3u);
  EXPECT_EQ(valeurs[0].Type, TValeurRegistre::Entier);
  EXPECT_EQ(valeurs[0].Valeur, 800);
  EXPECT_EQ(valeurs[1].Type, TValeurRegistre::Autre);  // the damaged line, kept unread
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global\\Fenetres\\F", "Width"), "");
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global\\Fenetres\\F", "Nom"), "v");
}

// Values of kinds the program never writes (binary data, expandable texts) and lines that do not read are kept
// through every rewrite of the file; a four-byte binary value loads as a Boolean and is written back as binary
// data; binary data of another size is left out of the load, and never read as a text.
TEST_F(Registre, ValeursBinairesEtAutresGardees) {
  const std::string cle = "Software\\VELTA-ROMIS\\Global\\Import";
  fs::create_directories(dossier / "velta-romis");
  std::ofstream(dossier / "velta-romis" / "registre.ini")
      << "[" << cle << "]\n"
      << "\"Actif\"=hex:01,00,00,00\n\"Inactif\"=hex:00,00,00,00\n"
      << "\"Bloc\"=hex:0a,0b,\\\n  0c,0d,0e\n"
      << "\"Chemin\"=hex(2):25,00,54,00\n\"Casse\"=hex:zz\n"
      << "\"Texte\"=\"t\"\n";
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, cle, "Actif"), "");
  TRegistre r;
  r.SetChemin(cle);
  r.Charger();
  ASSERT_EQ(r.Valeurs().size(), 3u);  // Actif, Inactif, Texte
  TValReg& actif = r.Champ("Actif", false);
  ASSERT_NE(dynamic_cast<TValRegBoolean*>(&actif), nullptr);
  EXPECT_TRUE(actif.AsBoolean());
  EXPECT_FALSE(r.Champ("Inactif", true).AsBoolean());
  EXPECT_FALSE(r.Existe("Bloc"));
  r.Champ("Inactif", true).SetAsBoolean(true);
  r.Champ("Nouveau", true);
  r.Enregistrer();
  KELRegistre::Ecrire(HKEY_CURRENT_USER, cle, "Texte", "u");

  std::vector<TValeurRegistre> valeurs;
  ASSERT_TRUE(TStockRegistre::LireCle(HKEY_CURRENT_USER, cle, valeurs));
  ASSERT_EQ(valeurs.size(), 7u);
  EXPECT_EQ(valeurs[1].Type, TValeurRegistre::Binaire);
  EXPECT_EQ(valeurs[1].Octets, (std::vector<uint8_t>{1, 0, 0, 0}));
  EXPECT_EQ(valeurs[2].Octets, (std::vector<uint8_t>{0x0a, 0x0b, 0x0c, 0x0d, 0x0e}));
  EXPECT_EQ(valeurs[3].Type, TValeurRegistre::Autre);
  EXPECT_EQ(valeurs[3].Texte, "hex(2):25,00,54,00");
  EXPECT_EQ(valeurs[4].Texte, "hex:zz");
  EXPECT_EQ(valeurs[5].Texte, "u");
  EXPECT_EQ(valeurs[6].Type, TValeurRegistre::Entier);  // a Boolean the program adds: a 32-bit integer
  // A line kept unread names no value: the key's default value (empty name) is written and read as ever.
  std::ofstream(dossier / "velta-romis" / "registre.ini", std::ios::app) << "[Autre]\nligne sans nom\n";
  for (const char* valeur : {"premier", "second"}) KELRegistre::Ecrire(HKEY_CURRENT_USER, "Autre", "", valeur);
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, "Autre", ""), "second");
  ASSERT_TRUE(TStockRegistre::LireCle(HKEY_CURRENT_USER, "Autre", valeurs));
  EXPECT_EQ(valeurs.size(), 2u);
}

TEST_F(Registre, EcrivainsConcurrentsNePerdentRien) {
  auto ecrire = [](const char* prefixe) {
    for (int i = 0; i < 40; ++i)
      KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Import", prefixe + std::to_string(i), "v");
  };
  std::thread a(ecrire, "a"), b(ecrire, "b");
  a.join();
  b.join();
  std::vector<TValeurRegistre> valeurs;
  ASSERT_TRUE(TStockRegistre::LireCle(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Import", valeurs));
  EXPECT_EQ(valeurs.size(), 80u);
}

// ---- TRegistre: typed values of one key ----

TEST(ValeursRegistre, ConversionsEntreTypes) {
  struct CasTexte {
    const char* texte;
    bool booleen;
  } textes[] = {{"vrai", true}, {"VRAI", true}, {"True", true}, {"1", true},
                {"oui", false}, {"0", false},   {"", false},     {" true", false}};
  for (const CasTexte& c : textes) {
    EXPECT_EQ(TValRegString("N", c.texte).AsBoolean(), c.booleen) << c.texte;
    TValRegBoolean b("N", !c.booleen);
    b.SetAsString(c.texte);
    EXPECT_EQ(b.AsBoolean(), c.booleen) << c.texte;
  }

  TValRegString s("Copies", "12");
  EXPECT_EQ(s.AsInteger(), 12);
  s.SetAsBoolean(false);
  EXPECT_EQ(s.AsString(), "FALSE");
  s.SetAsInteger(-42);
  EXPECT_EQ(s.AsString(), "-42");
  s.SetAsString("douze");
  try {
    s.AsInteger();
    FAIL() << "EGestionRegistre attendue";
  } catch (const EGestionRegistre& e) {
    EXPECT_EQ(e.Message(), "La clé de registre \"Copies\" n'est pas une valeur entière correcte !");
  }

  TValRegInteger i("Largeur", 800);
  i.SetAsString("douze");  // not an integer: the value stays
  EXPECT_EQ(i.AsInteger(), 800);
  i.SetAsString("17");
  EXPECT_EQ(i.AsString(), "17");
  EXPECT_TRUE(i.AsBoolean());
  i.SetAsBoolean(false);
  EXPECT_EQ(i.AsInteger(), 0);

  TValRegBoolean b("Imprimer", false);
  b.SetAsInteger(5);
  EXPECT_EQ(b.AsString(), "TRUE");
  EXPECT_EQ(b.AsInteger(), 1);
}

TEST_F(Registre, ChargerChampEtEnregistrer) {
  const std::string cle = "Software\\VELTA-ROMIS\\Global\\Editions\\Bilan";
  TRegistre r;
  EXPECT_EQ(r.RootKey(), HKEY_CURRENT_USER);
  EXPECT_EQ(r.Chemin(), "Software\\VELTA-ROMIS");
  r.SetChemin(cle);
  r.Charger();  // a missing key is created, empty
  std::vector<TValeurRegistre> valeurs;
  EXPECT_TRUE(TStockRegistre::LireCle(HKEY_CURRENT_USER, cle, valeurs));
  EXPECT_TRUE(valeurs.empty());

  r.Champ("Imprimer", false).SetAsBoolean(true);
  r.Champ("CheminPDF", "/home/u/PDF");  // a text literal is a text default, not a Boolean
  r.Champ("Copies", 2);
  EXPECT_TRUE(r.Existe("Copies"));
  EXPECT_FALSE(r.Existe("copies"));  // names are compared exactly
  EXPECT_EQ(&r.Champ("Copies", 9), &r.Champ("Copies", 2));
  r.Enregistrer();
  KELRegistre::Ecrire(HKEY_CURRENT_USER, cle, "Autre", "gardée");

  TRegistre relu;
  relu.SetChemin(cle);
  relu.Champ("Ephemere", 1);
  relu.Charger();
  EXPECT_FALSE(relu.Existe("Ephemere"));
  ASSERT_EQ(relu.Valeurs().size(), 4u);  // in file order
  EXPECT_EQ(relu.Valeurs()[0]->Nom(), "Imprimer");
  EXPECT_EQ(relu.Valeurs()[3]->Nom(), "Autre");
  // The Boolean comes back as an integer value; its AsBoolean gives the stored state.
  TValReg& imprimer = relu.Champ("Imprimer", false);
  EXPECT_NE(dynamic_cast<TValRegInteger*>(&imprimer), nullptr);
  EXPECT_TRUE(imprimer.AsBoolean());
  EXPECT_EQ(relu.Champ("CheminPDF", "").AsString(), "/home/u/PDF");
  EXPECT_NE(dynamic_cast<TValRegString*>(&relu.Champ("CheminPDF", "")), nullptr);
  EXPECT_EQ(relu.Champ("Copies", 0).AsInteger(), 2);
  EXPECT_EQ(relu.Champ("Nouveau", std::string("défaut")).AsString(), "défaut");
  relu.Enregistrer();
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, cle, "Nouveau"), "défaut");
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, cle, "Autre"), "gardée");
}

TEST_F(Registre, CleImpossibleAOuvrir) {
  // A machine settings file whose folder cannot be created, even by root.
  setenv("KEL_REGISTRE_MACHINE", "/proc/velta-romis/registre.ini", 1);
  TRegistre r;
  r.SetRootKey(HKEY_LOCAL_MACHINE);
  r.SetChemin("SOFTWARE\\Praxova");
  for (auto operation : {&TRegistre::Charger, &TRegistre::Enregistrer}) {
    try {
      (r.*operation)();
      FAIL() << "EGestionRegistre attendue";
    } catch (const EGestionRegistre& e) {
      EXPECT_EQ(e.Message(), "Imposible d'ouvrir le registre \"SOFTWARE\\Praxova\" !");
    }
  }
  EXPECT_EQ(KELRegistre::Lire(HKEY_LOCAL_MACHINE, "SOFTWARE\\Praxova", "MSIX"), "");
}

// A folder where the settings file should be reads as nothing, says it cannot be read, and is never written
// over (also for root, whom file rights do not stop).
TEST_F(Registre, DossierALaPlaceDuFichier) {
  const std::string fichier = TStockRegistre::CheminFichier(HKEY_CURRENT_USER);
  fs::create_directories(fichier);
  std::vector<TValeurRegistre> valeurs;
  bool lisible = true;
  EXPECT_FALSE(TStockRegistre::LireCle(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global", valeurs, &lisible));
  EXPECT_FALSE(lisible);
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global", "Tracer"), "");
  EXPECT_THROW(KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global", "Tracer", "1"), EInOutError);
  EXPECT_TRUE(fs::is_directory(fichier));
  fs::remove(fichier);
  lisible = false;
  EXPECT_FALSE(TStockRegistre::LireCle(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global", valeurs, &lisible));
  EXPECT_TRUE(lisible);  // no file at all: every key is simply missing
}

TEST_F(Registre, FichierIlisibleJamaisRemplace) {
  if (::geteuid() == 0) GTEST_SKIP() << "exécuté en root : les droits des fichiers ne s'appliquent pas";
  KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global", "Tracer", "1");
  const std::string fichier = TStockRegistre::CheminFichier(HKEY_CURRENT_USER);
  fs::permissions(fichier, fs::perms::none);
  EXPECT_THROW(KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Autre", "X", "y"), EInOutError);
  TRegistre r;
  EXPECT_THROW(r.Charger(), EGestionRegistre);
  fs::permissions(fichier, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global", "Tracer"), "1");
}
