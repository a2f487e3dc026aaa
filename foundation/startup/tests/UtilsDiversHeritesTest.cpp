// The older names that do more than pass their arguments on: a fixed argument or the legacy display kinds.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "foundation/startup/U_UtilsDiversHerites.h"

using namespace kel;

TEST(UtilsDiversHerites, ArgumentsFixesEtTypesDAffichage) {
  EXPECT_EQ(ConvertirEnEntier("42"), 42);
  EXPECT_THROW(ConvertirEnEntier("4x"), EConvertError);  // the legacy name always raises

  // The display kind passed by position gives the formatter's own result.
  EXPECT_EQ(FormaterNombre(Currency(), tcMonnetaireSansZero), KELFormater::Nombre(Currency(), ktcMonnetaireSansZero));
  EXPECT_EQ(FormaterNombre(static_cast<long double>(1234.5), tcMonnetaire),
            KELFormater::Nombre(static_cast<long double>(1234.5), ktcMonnetaire));
  EXPECT_EQ(FormaterDate(0, tcDate2), KELFormater::Date(0, ktcDate2));

  // The file search takes hidden files but no folders.
  const std::filesystem::path dossier =
      std::filesystem::temp_directory_path() / ("kel_herites_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dossier / "sous");
  std::ofstream(dossier / "a.txt") << "a";
  std::ofstream(dossier / ".b.txt") << "b";
  TStringList liste;
  ChercherFichiers(dossier.string(), "*", liste);
  EXPECT_EQ(liste, (TStringList{(dossier / ".b.txt").string(), (dossier / "a.txt").string()}));
  std::filesystem::remove_all(dossier);

  const std::string brouille = CrypterMotDePasse("secret", 0x5A, true);
  EXPECT_EQ(brouille.front(), '$');
  EXPECT_EQ(DecrypterMotDePasse(brouille, 0x5A), "secret");
}
