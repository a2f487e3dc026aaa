// The closing table run group by group on the program's stores, and its scan of the source tree's windows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <iostream>
#include <map>
#include <set>
#include <string>

#include "ui/qt/demarrage/tests/FermeturesFenetres.h"
#include "ui/qt/demarrage/tests/TableFermetures.h"

namespace kel::fermetures {
namespace {

class TableFermetures : public FermeturesFenetres {
protected:
  TableFermetures() = default;
  explicit TableFermetures(TAppli Applis) : FermeturesFenetres(Applis) {}
  void ExecuterGroupe(const std::string& Nom) {
    for (const TGroupeFenetres& g : Groupes()) {
      if (Nom != g.Nom) continue;
      // KEL_FERMETURES_FENETRES="TFormA,TFormB" runs those rows only, while a window is mended.
      const char* seules = std::getenv("KEL_FERMETURES_FENETRES");
      // Each row starts from the dossier as the group found it, whatever the rows before it left.
      const TContenuBases depart = LireBases();
      for (const TLigneFenetre& l : g.Lignes) {
        if (seules != nullptr && ("," + std::string(seules) + ",").find("," + std::string(l.Nom) + ",") == std::string::npos) continue;
        SCOPED_TRACE(l.Nom);
        std::string erreur;
        if (!RemettreBases(depart, LireBases(), erreur)) {
          ADD_FAILURE() << l.Nom << " : dossier de départ non remis : " << erreur;
          continue;
        }
        const TResultatLigne r = ExecuterLigne(l, *Reponses);
        for (const std::string& f : r.Fautes) ADD_FAILURE() << f;
      }
    }
  }
};

TEST_P(TableFermetures, R1) { ASSERT_TRUE(Ouvert()); ExecuterGroupe("R1"); }
TEST_P(TableFermetures, R2) { ASSERT_TRUE(Ouvert()); ExecuterGroupe("R2"); }
TEST_P(TableFermetures, R3) { ASSERT_TRUE(Ouvert()); ExecuterGroupe("R3"); }
TEST_P(TableFermetures, R4) { ASSERT_TRUE(Ouvert()); ExecuterGroupe("R4"); }
TEST_P(TableFermetures, R5) { ASSERT_TRUE(Ouvert()); ExecuterGroupe("R5"); }
TEST_P(TableFermetures, R6) { ASSERT_TRUE(Ouvert()); ExecuterGroupe("R6"); }
TEST_P(TableFermetures, R7) { ASSERT_TRUE(Ouvert()); ExecuterGroupe("R7"); }
TEST_P(TableFermetures, R8) { ASSERT_TRUE(Ouvert()); ExecuterGroupe("R8"); }
TEST_P(TableFermetures, R9) { ASSERT_TRUE(Ouvert()); ExecuterGroupe("R9"); }
TEST_P(TableFermetures, R10) { ASSERT_TRUE(Ouvert()); ExecuterGroupe("R10"); }

KEL_INSTANCIER_MAGASINS(TableFermetures);

// The windows that read the dossier's fixed assets, on a dossier that has them.
class TableFermeturesImmo : public TableFermetures {
protected:
  TableFermeturesImmo() : TableFermetures({aCompta, aORI, aImmo}) {}
};

TEST_P(TableFermeturesImmo, R10i) { ASSERT_TRUE(Ouvert()); ExecuterGroupe("R10i"); }

KEL_INSTANCIER_MAGASINS(TableFermeturesImmo);

// Every window class the source tree declares is a row of the table, left out with its reason, or still to add with
// the issue that adds it, in the group of its folder; each class the lists name still exists. The figures of the
// table are shown.
TEST(ScanFenetres, ChaqueFenetreEstDansLaTableOuSesListes) {
  const std::vector<TClasseTrouvee> classes = ScannerFenetres(KEL_SOURCES);
  ASSERT_GT(classes.size(), 100u) << "les en-têtes de " << KEL_SOURCES << " ne sont pas lus";
  std::map<std::string, std::vector<const TClasseTrouvee*>> parNom;
  for (const TClasseTrouvee& c : classes) parNom[c.Nom].push_back(&c);
  size_t lignes = 0, ecartees = 0;
  std::set<std::string> fenetresDeLaTable;
  for (const TGroupeFenetres& g : Groupes()) {
    lignes += g.Lignes.size();
    ecartees += g.Ecartees.size();
    std::map<std::string, int> listes;
    for (const TLigneFenetre& l : g.Lignes) {
      fenetresDeLaTable.insert(l.Nom);
      listes[l.Nom] |= 1;
    }
    for (const TClasseEcartee& e : g.Ecartees) {
      listes[e.Classe] += 2;
      EXPECT_STRNE(e.Raison, "") << e.Classe;
    }
    for (const char* a : g.AAjouter) listes[a] += 4;
    for (const auto& [nom, l] : listes) {
      const auto trouvee = parNom.find(nom);
      if (trouvee == parNom.end()) {
        ADD_FAILURE() << g.Nom << " : " << nom << " n'est plus une fenêtre des en-têtes";
        continue;
      }
      if (l != 1 && l != 2 && l != 4) ADD_FAILURE() << g.Nom << " : " << nom << " est dans plusieurs listes";
      for (const TClasseTrouvee* c : trouvee->second)
        if (GroupeDe(c->Entete) != &g)
          ADD_FAILURE() << g.Nom << " : " << nom << " (" << c->Entete << ") est du groupe "
                        << (GroupeDe(c->Entete) ? GroupeDe(c->Entete)->Nom : "d'aucun dossier");
    }
  }
  for (const TClasseTrouvee& c : classes) {
    const TGroupeFenetres* g = GroupeDe(c.Entete);
    if (g == nullptr) {
      ADD_FAILURE() << c.Nom << " (" << c.Entete << ") : aucun groupe ne tient son dossier";
      continue;
    }
    const bool ligne = std::any_of(g->Lignes.begin(), g->Lignes.end(), [&](const TLigneFenetre& l) { return c.Nom == l.Nom; });
    const bool ecartee =
        std::any_of(g->Ecartees.begin(), g->Ecartees.end(), [&](const TClasseEcartee& e) { return c.Nom == e.Classe; });
    const bool aAjouter = std::any_of(g->AAjouter.begin(), g->AAjouter.end(), [&](const char* a) { return c.Nom == a; });
    if (!ligne && !ecartee && !aAjouter)
      ADD_FAILURE() << c.Nom << " (" << c.Entete << ") : ni ligne de la table, ni écartée, ni à ajouter (" << g->Nom << ", " << g->Issue
                    << ")";
  }
  std::cout << "[ table ] " << classes.size() << " fenêtres trouvées ; " << fenetresDeLaTable.size() << " fenêtres en " << lignes
            << " lignes ; " << ecartees << " écartées\n";
  for (const TGroupeFenetres& g : Groupes())
    std::cout << "[ table ] " << g.Nom << " (" << g.Issue << ") : " << g.Lignes.size() << " lignes, " << g.Ecartees.size()
              << " écartées, " << g.AAjouter.size() << " à ajouter\n";
}

// The scan reads a header as the compiler does: the bases of each class declared, several classes in one header,
// templates, forward declarations, comments and texts left aside.
TEST(ScanFenetres, ClassesDeclareesDUnEnTete) {
  const auto c = ClassesDeclarees(R"(
    // class TCommentee : public QDialog {
    class TAvance;
    template <typename T> class TModele : public TFicheBDD {};
    class KEL_EXPORT TFormA final : public TModele<TFormB>, private QObject {
      struct TInterne : QDialog { };
    };
    enum class TEnum : uint8_t { A };
    const char* t = "class TTexte : public QDialog {";
    class TFormC : public kel::TFormA
    {
    };
  )");
  const std::vector<std::pair<std::string, std::vector<std::string>>> attendues = {
      {"TModele", {"TFicheBDD"}}, {"TFormA", {"TModele", "QObject"}}, {"TInterne", {"QDialog"}}, {"TFormC", {"TFormA"}}};
  EXPECT_EQ(c, attendues);
}

// A write covers the rows it names (before and after a change), with the value it gives; a write naming no row
// covers a table of one row only; a row removed only by a write that says so.
TEST(ScanFenetres, EcrituresNommentLeursLignesEtLeursValeurs) {
  const auto table = [](std::vector<std::vector<std::string>> Lignes) {
    TTableLue t;
    t.Colonnes = {"CODE", "LIB", "NB"};
    std::sort(Lignes.begin(), Lignes.end());
    t.Lignes = Lignes;
    return TContenuBases{{"DB_D_COMPTA.T", t}};
  };
  const auto fautes = [&](const std::vector<TEcriture>& E, const TContenuBases& Avant, const TContenuBases& Apres) {
    return Differences(Avant, Apres, [&](const TCellule& C) { return EcritureNommee(E, TSortie::Bouton, TPassage::Intacte, C); }).size();
  };
  const TContenuBases deux = table({{"\"A\"", "\"a\"", "1"}, {"\"B\"", "\"b\"", "2"}});
  const TContenuBases bChange = table({{"\"A\"", "\"a\"", "1"}, {"\"B\"", "\"x\"", "2"}});
  EXPECT_EQ(fautes({{"T.LIB", ""}}, deux, bChange), 1u);
  EXPECT_EQ(fautes({{"T.LIB", "", ToutesSorties, TousPassages, {"CODE=B"}}}, deux, bChange), 0u);
  EXPECT_EQ(fautes({{"T.LIB", "", ToutesSorties, TousPassages, {"CODE=A"}}}, deux, bChange), 1u);
  EXPECT_EQ(fautes({{"T.*", "", ToutesSorties, TousPassages, {"CODE=B*"}, "\"y\""}}, deux, bChange), 1u);
  EXPECT_EQ(fautes({{"T.*", "", ToutesSorties, TousPassages, {"CODE!=A"}, "\"x\""}}, deux, bChange), 0u);
  // One row: a write naming none covers it; a row added to an empty table too.
  EXPECT_EQ(fautes({{"T.LIB", ""}}, table({{"\"B\"", "\"b\"", "2"}}), table({{"\"B\"", "\"x\"", "2"}})), 0u);
  EXPECT_EQ(fautes({{"T.*", ""}}, table({}), table({{"\"B\"", "\"b\"", "2"}})), 0u);
  EXPECT_EQ(fautes({{"T.*", ""}}, table({}), deux), 2u);
  EXPECT_EQ(fautes({{"T.*", "", ToutesSorties, TousPassages, {"CODE=A", "CODE=B"}}}, table({}), deux), 0u);
  // Removed: only by a write that removes.
  const TContenuBases a = table({{"\"A\"", "\"a\"", "1"}});
  EXPECT_EQ(fautes({{"T.*", "", ToutesSorties, TousPassages, {"CODE=B"}}}, deux, a), 1u);
  EXPECT_EQ(fautes({{"T.*", "", ToutesSorties, TousPassages, {"CODE=B"}, nullptr, true}}, deux, a), 0u);
}

}  // namespace
}  // namespace kel::fermetures
