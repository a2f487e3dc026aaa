// The settings store: values survive a re-read, keys and names ignore case, a missing key creates nothing,
// and concurrent writers keep each other's values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "foundation/KELRegistre.h"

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

TEST_F(Registre, EntiersEtLignesAbimees) {
  fs::create_directories(dossier / "velta-romis");
  std::ofstream(dossier / "velta-romis" / "registre.ini")
      << "ligne perdue\n[Software\\VELTA-ROMIS\\Global\\Fenetres\\F]\r\n\"Width\"=dword:00000320\n\"x\n\"Nom\"=\"v\"\n";
  std::vector<TValeurRegistre> valeurs;
  ASSERT_TRUE(TStockRegistre::LireCle(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global\\Fenetres\\F", valeurs));
  ASSERT_EQ(valeurs.size(), 2u);
  EXPECT_EQ(valeurs[0].Type, TValeurRegistre::Entier);
  EXPECT_EQ(valeurs[0].Valeur, 800);
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global\\Fenetres\\F", "Width"), "");
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global\\Fenetres\\F", "Nom"), "v");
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
