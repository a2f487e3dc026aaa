// The layers of the code base, checked against the layer table of docs/ARCHITECTURE.md: every include of a
// source outside the tests names a header of its own row of the table or of a row above it (a lower layer),
// and every library links only libraries of the rows above its own. A folder with sources and no row fails
// too: a new folder adds its row to the table.
//
// The table is the first one under the heading "## Layers": one row per folder (a program file may have a
// row of its own), with the columns "folder" and "library"; the rows go from the bottom layer up. A source
// belongs to the row of the longest folder holding it. The folders named tests and fuzz hold test code, which
// may include anything, and a folder holding CMakeCache.txt is a build folder: both are left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path Racine = KEL_RACINE;

struct TRangee {
  std::string Dossier;      // from the repository root, without a trailing "/"
  std::string Bibliotheque; // empty for programs
  size_t Rang = 0;          // 0 for the bottom row
};

std::string SansEspaces(std::string s) {
  const auto blanc = [](unsigned char c) { return std::isspace(c) != 0; };
  s.erase(s.begin(), std::find_if_not(s.begin(), s.end(), blanc));
  s.erase(std::find_if_not(s.rbegin(), s.rend(), blanc).base(), s.end());
  return s;
}

// A table cell's text: without blanks, back quotes and a trailing "/".
std::string Cellule(std::string s) {
  s = SansEspaces(s);
  s.erase(std::remove(s.begin(), s.end(), '`'), s.end());
  while (!s.empty() && s.back() == '/') s.pop_back();
  return s;
}

std::vector<std::string> Cellules(const std::string& ligne) {
  std::vector<std::string> r;
  std::stringstream flux(ligne.substr(ligne.find('|') + 1));
  std::string c;
  while (std::getline(flux, c, '|')) r.push_back(c);
  if (!r.empty() && SansEspaces(r.back()).empty()) r.pop_back();
  return r;
}

// The table of the doc; an empty list with the reason in Erreur when it cannot be read.
std::vector<TRangee> LireTable(std::string& Erreur) {
  std::ifstream doc(Racine / "docs" / "ARCHITECTURE.md");
  if (!doc) {
    Erreur = "docs/ARCHITECTURE.md introuvable";
    return {};
  }
  std::string ligne;
  while (std::getline(doc, ligne) && SansEspaces(ligne) != "## Layers") {
  }
  while (std::getline(doc, ligne) && SansEspaces(ligne).rfind('|', 0) != 0) {
  }
  const std::vector<std::string> entetes = Cellules(ligne);
  std::optional<size_t> colDossier, colBibliotheque;
  for (size_t i = 0; i < entetes.size(); ++i) {
    if (Cellule(entetes[i]) == "folder") colDossier = i;
    if (Cellule(entetes[i]) == "library") colBibliotheque = i;
  }
  if (!colDossier || !colBibliotheque) {
    Erreur = "pas de table aux colonnes \"folder\" et \"library\" sous \"## Layers\"";
    return {};
  }
  std::getline(doc, ligne);  // the separator row
  std::vector<TRangee> table;
  while (std::getline(doc, ligne) && SansEspaces(ligne).rfind('|', 0) == 0) {
    const std::vector<std::string> c = Cellules(ligne);
    if (c.size() <= std::max(*colDossier, *colBibliotheque)) continue;
    TRangee r;
    r.Dossier = Cellule(c[*colDossier]);
    r.Bibliotheque = Cellule(c[*colBibliotheque]);
    if (r.Bibliotheque.find_first_not_of("abcdefghijklmnopqrstuvwxyz_0123456789") != std::string::npos)
      r.Bibliotheque.clear();
    r.Rang = table.size();
    table.push_back(r);
  }
  return table;
}

// The row of a path from the repository root: the longest folder (or file) of the table holding it.
const TRangee* Rangee(const std::vector<TRangee>& Table, const std::string& Chemin) {
  const TRangee* trouvee = nullptr;
  for (const TRangee& r : Table) {
    const bool tient = Chemin == r.Dossier || Chemin.rfind(r.Dossier + "/", 0) == 0;
    if (tient && (trouvee == nullptr || r.Dossier.size() > trouvee->Dossier.size())) trouvee = &r;
  }
  return trouvee;
}

bool EstSource(const fs::path& p) {
  const std::string e = p.extension().string();
  return e == ".cpp" || e == ".h" || e == ".hpp" || e == ".cc";
}

// The sources outside the tests, from the repository root.
std::vector<std::string> Sources() {
  std::vector<std::string> r;
  for (auto it = fs::recursive_directory_iterator(Racine); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path& p = it->path();
    if (it->is_directory()) {
      const std::string nom = p.filename().string();
      if (nom.empty() || nom[0] == '.' || nom == "tests" || nom == "fuzz" || fs::exists(p / "CMakeCache.txt"))
        it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file() && EstSource(p)) r.push_back(fs::relative(p, Racine).generic_string());
  }
  std::sort(r.begin(), r.end());
  return r;
}

struct TInclusion {
  int Ligne = 0;
  std::string Texte;   // as written
  std::string Chemin;  // the header from the repository root
};

// The includes of a source that name a header of the repository: from its root, or, for the quoted form, from
// the source's own folder. Generated and system headers are not in the repository.
std::vector<TInclusion> Inclusions(const std::string& Source) {
  std::vector<TInclusion> r;
  std::ifstream f(Racine / Source);
  std::string ligne;
  for (int n = 1; std::getline(f, ligne); ++n) {
    const std::string s = SansEspaces(ligne);
    if (s.rfind('#', 0) != 0) continue;
    const std::string directive = SansEspaces(s.substr(1));
    if (directive.rfind("include", 0) != 0) continue;
    const std::string reste = SansEspaces(directive.substr(7));
    if (reste.empty() || (reste[0] != '"' && reste[0] != '<')) continue;
    const char fin = reste[0] == '"' ? '"' : '>';
    const size_t ferme = reste.find(fin, 1);
    if (ferme == std::string::npos) continue;
    const std::string texte = reste.substr(1, ferme - 1);
    std::optional<fs::path> chemin;
    if (fs::is_regular_file(Racine / texte)) {
      chemin = fs::path(texte);
    } else if (fin == '"' && fs::is_regular_file(Racine / fs::path(Source).parent_path() / texte)) {
      chemin = fs::path(Source).parent_path() / texte;
    }
    if (chemin) r.push_back({n, texte, chemin->lexically_normal().generic_string()});
  }
  return r;
}

class Couches : public ::testing::Test {
protected:
  void SetUp() override {
    std::string erreur;
    Table = LireTable(erreur);
    ASSERT_FALSE(Table.empty()) << erreur;
  }
  std::vector<TRangee> Table;
};

// Each row names a folder of the repository once, each library once.
TEST_F(Couches, LaTableNommeChaqueDossierEtChaqueBibliothequeUneFois) {
  std::map<std::string, size_t> dossiers, bibliotheques;
  for (const TRangee& r : Table) {
    EXPECT_TRUE(fs::exists(Racine / r.Dossier)) << r.Dossier << " : ce dossier n'existe pas";
    EXPECT_EQ(dossiers[r.Dossier]++, 0u) << r.Dossier << " : deux rangées";
    if (!r.Bibliotheque.empty()) EXPECT_EQ(bibliotheques[r.Bibliotheque]++, 0u) << r.Bibliotheque << " : deux rangées";
  }
}

TEST_F(Couches, ChaqueInclusionDescendDansLesCouches) {
  std::vector<std::string> refusees, sansRangee;
  size_t sources = 0;
  for (const std::string& source : Sources()) {
    const TRangee* rs = Rangee(Table, source);
    if (rs == nullptr) {
      const std::string dossier = fs::path(source).parent_path().generic_string();
      if (std::find(sansRangee.begin(), sansRangee.end(), dossier) == sansRangee.end()) sansRangee.push_back(dossier);
      continue;
    }
    ++sources;
    for (const TInclusion& i : Inclusions(source)) {
      const TRangee* ri = Rangee(Table, i.Chemin);
      if (ri == nullptr || ri->Rang <= rs->Rang) continue;
      refusees.push_back(source + ":" + std::to_string(i.Ligne) + " : #include \"" + i.Texte + "\" : " + rs->Dossier +
                         "/ ne peut inclure " + ri->Dossier + "/, qui est au-dessus dans la table des couches");
    }
  }
  EXPECT_GT(sources, 100u);
  for (const std::string& d : sansRangee)
    ADD_FAILURE() << d << "/ : dossier de sources sans rangée dans la table des couches de docs/ARCHITECTURE.md";
  std::string texte;
  for (const std::string& r : refusees) texte += r + "\n";
  EXPECT_TRUE(refusees.empty()) << refusees.size() << " inclusion(s) refusée(s) :\n" << texte;
}

// The libraries CMake declared (the list the configuration writes) stand in the rows of their folders and
// link only libraries of the rows above.
TEST_F(Couches, ChaqueBibliothequeNeLieQueLesCouchesDessous) {
  std::ifstream liste(KEL_BIBLIOTHEQUES_FICHIER);
  ASSERT_TRUE(liste) << KEL_BIBLIOTHEQUES_FICHIER;
  std::map<std::string, const TRangee*> rangees;
  std::vector<std::pair<std::string, std::vector<std::string>>> liens;
  std::string ligne;
  while (std::getline(liste, ligne)) {
    std::stringstream flux(ligne);
    std::string nom, dossier, lien;
    if (!(flux >> nom >> dossier)) continue;
    const TRangee* r = Rangee(Table, dossier);
    if (r == nullptr || r->Dossier != dossier || r->Bibliotheque != nom) {
      ADD_FAILURE() << nom << " (" << dossier << "/) : pas de rangée de ce dossier pour cette bibliothèque";
      continue;
    }
    rangees[nom] = r;
    liens.push_back({nom, {}});
    while (flux >> lien) liens.back().second.push_back(lien);
  }
  EXPECT_GT(rangees.size(), 20u);
  for (const auto& [nom, lies] : liens)
    for (const std::string& l : lies) {
      const auto it = rangees.find(l);
      if (it != rangees.end() && it->second->Rang > rangees[nom]->Rang)
        ADD_FAILURE() << nom << " lie " << l << ", qui est au-dessus dans la table des couches";
    }
}

}  // namespace
