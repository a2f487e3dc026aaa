// The delivered update scripts on bases one version behind: each section brings the table or column its
// structure change added, so a firm's existing files read what the program's features read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data/migration/tests/OutilsMiseAJourTest.h"

namespace kel {
namespace {

class ScriptsStructures : public TEspaceMiseAJour {
protected:
  // The base made from the program's structure file, brought back to version 1 by Retour, then updated by
  // the delivered script.
  std::string MettreAJourDepuisVersion1(const std::string& Nom, const std::string& Retour) {
    EcrireStructure(Nom);
    std::ifstream script(std::string(KEL_STRUCTURES_DIR) + "/DB_" + Nom + ".ver");
    std::stringstream texte;
    texte << script.rdbuf();
    EcrireScript(Nom, texte.str());
    const std::string fichier = CreerBase(Nom, 1);
    SQLFichier(fichier, Retour);
    MettreAJour(Nom, 1);
    return fichier;
  }
};

TEST_F(ScriptsStructures, TableDesTraductions) {
  const std::string f = MettreAJourDepuisVersion1("C_COMMUN", "DROP TABLE LANGUES");
  EXPECT_EQ(Version(f), 2);
  EXPECT_EQ(SQLFichier(f, "SELECT name FROM pragma_table_info('LANGUES') ORDER BY cid"),
            "LAN_CONTEXTE|LAN_LIB_FR|LAN_LIB_L1|LAN_LIB_L2");
}

TEST_F(ScriptsStructures, AssistantsToujoursAffiches) {
  const std::string f = MettreAJourDepuisVersion1("D_COMPTA", "ALTER TABLE PARAMETRE_COMPTA DROP COLUMN PAR_ORI_AFF");
  EXPECT_EQ(Version(f), 3);
  EXPECT_EQ(SQLFichier(f, "SELECT COUNT(*) FROM pragma_table_info('PARAMETRE_COMPTA') WHERE name = 'PAR_ORI_AFF'"), "1");
}

}  // namespace
}  // namespace kel
