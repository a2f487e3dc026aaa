// The delivered structure files on a MySQL/MariaDB server: the creation script the layer builds from each
// one is accepted by the server (InnoDB, latin1), makes every table with transactions, and each primary and
// unique key refuses a second row with the same values. Runs on the throwaway server of the test run, in a schema of its own.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "data/KELDALOutils.h"
#include "data/KELFichierStruct.h"
#include "data/U_KELDAL.h"
#include "data/engines/tests/MySQLBaseTest.h"
#include "foundation/Conversions.h"

using namespace kel;
namespace fs = std::filesystem;

namespace {

// A literal of the column's type for a plain INSERT; N tells two values apart.
std::string Valeur(const TContenuStruct& Contenu, const std::string& Table, const std::string& Champ, int N) {
  for (const TLigneStructChamp& c : Contenu.Champs) {
    if (c.Table != Table || c.Champ != Champ) continue;
    if (c.Type == "TIMESTAMP") return "'2020-01-0" + std::to_string(N) + "'";
    if (c.Type == "BOOLEAN") return std::to_string(N - 1);  // bit(1)
  }
  return "'" + std::to_string(N) + "'";
}

TEST(StructuresMySQL, ScriptsAcceptesEtClesAppliquees) {
  const TServeurTest& serveur = TServeurTest::Lire();
  ASSERT_TRUE(serveur.Present()) << "serveur MariaDB de test absent : lancer les tests par ctest";
  std::vector<fs::path> chemins;
  for (const auto& e : fs::directory_iterator(KEL_STRUCTURES_DIR))
    if (UpperCase(e.path().extension().string()) == ".STRUCT") chemins.push_back(e.path());
  std::sort(chemins.begin(), chemins.end());

  std::random_device alea;
  const std::string schema = "t_s_" + std::to_string(alea() % 1000000000u) + "_" + std::to_string(::getpid());
  for (const fs::path& chemin : chemins) {
    SCOPED_TRACE(chemin.filename().string());
    const TStringList lignes = KELFichierStruct::LireLignesFichier(chemin.string());
    TContenuStruct contenu;
    KELFichierStruct::Lire(lignes, contenu);
    std::vector<std::string> tables;
    for (const TLigneStructChamp& c : contenu.Champs)
      if (std::find(tables.begin(), tables.end(), c.Table) == tables.end()) tables.push_back(c.Table);
    if (tables.empty()) continue;

    std::string texte;
    for (const std::string& l : GenererScriptStructureMySQL(lignes, schema, true, "", "")) texte += l + "\n";
    std::unique_ptr<TMySQLDatabase> brute = ConnexionBrute();
    ASSERT_NO_THROW(brute->Executer(texte));
    brute = ConnexionBrute(schema);
    const auto nombre = brute->Ouvrir("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = '" + schema + "'");
    ASSERT_EQ(nombre.Lignes.size(), 1u);
    EXPECT_EQ(nombre.Lignes[0][0].value_or(""), std::to_string(tables.size()));
    const auto sansTransaction = brute->Ouvrir(
        "SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = '" + schema + "' AND ENGINE <> 'InnoDB'");
    EXPECT_EQ(sansTransaction.Lignes.at(0)[0].value_or(""), "0");

    for (const TLigneStructIndex& i : contenu.Index) {
      if (i.Prop != "P" && i.Prop != "U") continue;
      SCOPED_TRACE(i.Table + "." + i.Index);
      const std::vector<std::string> champs = dal::Decouper(i.Champs, ";");
      // The builder makes NOT NULL, without default, every column whose name occurs in the primary key's
      // column text: such columns get a value too (the row's own, so that they do not collide themselves).
      std::vector<std::string> fixes;
      for (const TLigneStructIndex& p : contenu.Index)
        if (UpperCase(p.Table) == UpperCase(i.Table) && p.Prop == "P")
          for (const TLigneStructChamp& c : contenu.Champs)
            if (c.Table == UpperCase(i.Table) && p.Champs.find(c.Champ) != std::string::npos &&
                std::find(champs.begin(), champs.end(), c.Champ) == champs.end())
              if (c.Type != "AUTOINC") fixes.push_back(c.Champ);
      auto inserer = [&](int n) {
        std::string valeurs, noms;
        for (const std::string& c : champs) {
          noms += (noms.empty() ? "`" : ", `") + c + "`";
          valeurs += (valeurs.empty() ? "" : ", ") + Valeur(contenu, UpperCase(i.Table), c, n);
        }
        for (const std::string& c : fixes) {
          noms += ", `" + c + "`";
          valeurs += ", " + Valeur(contenu, UpperCase(i.Table), c, n);
        }
        brute->Executer("INSERT INTO `" + i.Table + "` (" + noms + ") VALUES (" + valeurs + ")");
      };
      brute->Executer("DELETE FROM `" + i.Table + "`");
      ASSERT_NO_THROW(inserer(1));
      EXPECT_ANY_THROW(inserer(1));
      EXPECT_NO_THROW(inserer(2));
    }
    ConnexionBrute()->Executer("DROP DATABASE IF EXISTS " + schema);
  }
}

}  // namespace
