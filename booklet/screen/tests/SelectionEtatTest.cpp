// The state selection window's rules on an open dossier with both booklet bases: the states its grid offers for
// each filter, the entries a tick adds or removes, and the list the selection detail hands over and rebuilds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/engine/U_UtilsPlaquette.h"
#include "booklet/engine/tests/PlaquetteTest.h"
#include "booklet/screen/U_SelectionEtat.h"
#include "booklet/screen/U_BibliothequeEnchainements.h"
#include "foundation/log/EGestion.h"
#include "data/memtable/MemTable.h"

namespace kel {
namespace {

using V = std::vector<std::string>;

class SelectionEtat : public TPlaquetteTest {
protected:
  SelectionEtat() {
    if (!Ouvert()) return;
    KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(),
                        "INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_IMP, ETA_RF, ETA_IF, ETA_AN, PR_CODE, ETA_EDI) VALUES "
                        "('A', 'Actif', '*', 'RN', '*', '1', 'BIC;', TRUE), ('B', 'Passif', 'S', 'RS', 'O', '2', 'BNC;', FALSE), "
                        "('C', 'Compte de résultat', 'R', '*', 'N', '2', '*', NULL), ('X', 'xCaché', '*', '*', '*', '1', '*', TRUE), "
                        "('P', 'Délivré', '*', '*', '*', '1', '*', FALSE)");
    KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQPERS(),
                        "INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_IMP, ETA_RF, ETA_IF, ETA_AN, PR_CODE) VALUES "
                        "('P', 'Personnel', '*', '*', '*', '1', '*'), ('Q', 'xPerso', '*', '*', '*', '1', '*')");
    KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(),
                        "INSERT INTO ENCHAINEMENT (ENC_CODE, ENC_LIB) VALUES ('E1', 'Bilan'), ('E2', 'xCachée'), ('E3', 'Vide')");
    KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(),
                        "INSERT INTO ETAT_ENCHAINEMENT (EE_CODE, EE_ORDRE, ENC_CODE, ETA_CODE) VALUES (1, 2, 'E1', 'A'), "
                        "(2, 1, 'E1', 'B'), (3, 3, 'E1', 'X'), (4, 4, 'E1', 'P'), (5, 1, 'E2', 'A'), (6, 1, 'E3', 'ZZ'), "
                        "(7, 5, 'E1', 'C')");
    KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQPERS(), "INSERT INTO ENCHAINEMENT (ENC_CODE, ENC_LIB) VALUES ('F1', 'xMes états')");
    KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQPERS(),
                        "INSERT INTO ETAT_ENCHAINEMENT (EE_CODE, EE_ORDRE, ENC_CODE, ETA_CODE) VALUES (1, 1, 'F1', 'Q'), (2, 2, 'F1', 'C')");
    RafraichirPlaquette();
    DataModuleBDDPlaq().ChargerTablesEtats(Perso, Standard);
    CreerTableEtatsSel();
  }
  V Codes(const TFiltreSelectionEtat& F, std::string& Avertissement) {
    V l;
    for (const TEtatSelectionnable& e : EtatsSelectionnables(Standard, Perso, F, Avertissement)) l.push_back(e.Code);
    return l;
  }
  TMemTable Perso, Standard;
};

TEST_P(SelectionEtat, FiltresDeLaGrille) {
  struct TCas {
    const char* Nom;
    TFiltreSelectionEtat F;
    V Attendu;
  };
  const auto f = [](auto Reglage) {
    TFiltreSelectionEtat r;
    Reglage(r);
    return r;
  };
  const TCas cas[] = {
      // Every state but the "x" ones of the delivered base and the one the firm's replaces.
      {"tous", {}, {"A", "B", "C"}},
      {"société", f([](auto& r) { r.Imposition = 1; }), {"A", "B"}},
      {"revenu et RN", f([](auto& r) { r.Imposition = 2; r.Regime = 1; }), {"A", "C"}},
      {"RS/SS", f([](auto& r) { r.Regime = 2; }), {"B", "C"}},
      {"fille", f([](auto& r) { r.Integration = 2; }), {"A", "C"}},
      {"deux ans", f([](auto& r) { r.NbAnnees = 2; }), {"B", "C"}},
      {"types", f([](auto& r) { r.TypesDossier = "bnc;SCI;"; }), {"B"}},
      {"texte", f([](auto& r) { r.Texte = " résultat "; }), {"C"}},
      {"perso", f([](auto& r) { r.BasePerso = true; }), {"P", "Q"}},
      {"présents, liste vide", f([](auto& r) { r.Presents = true; }), {}},
  };
  for (const TCas& k : cas) {
    std::string avertissement = "?";
    EXPECT_EQ(Codes(k.F, avertissement), k.Attendu) << k.Nom;
    EXPECT_EQ(avertissement, "") << k.Nom;
  }
  // The present-states box keeps the states of the list; above 30, the warning and no filter.
  TFiltreSelectionEtat presents;
  presents.Presents = true;
  SqlTemp("INSERT INTO TMP_ETATS_SEL (ETA_CODE, TES_ORDRE) VALUES ('B', 0)");
  std::string avertissement;
  EXPECT_EQ(Codes(presents, avertissement), V{"B"});
  for (int i = 1; i <= 30; ++i) SqlTemp("INSERT INTO TMP_ETATS_SEL (ETA_CODE, TES_ORDRE) VALUES ('Z" + std::to_string(i) + "', " + std::to_string(i) + ")");
  EXPECT_EQ(Codes(presents, avertissement), (V{"A", "B", "C"}));
  EXPECT_EQ(avertissement, "Trop d'états ont été séléctionnés pour être affichés par cette coche");
}

// Ticks: a state held once whatever its other fields; the list handed over and rebuilt: orders from 0,
// pagination automatic, no stamp, the flags kept.
TEST_P(SelectionEtat, EntreesEtListe) {
  TStringList entrees = {"A;Actif;;-1;0"};
  CocherEtatSelection(entrees, "A", "Actif", true);
  CocherEtatSelection(entrees, "B", "Passif", true);
  CocherEtatSelection(entrees, "B", "Passif", true);
  EXPECT_EQ(entrees, (V{"A;Actif;;-1;0", "B;Passif"}));
  EXPECT_TRUE(EntreeContientEtat(entrees, "A", "Actif"));
  EXPECT_FALSE(EntreeContientEtat(entrees, "A", "Autre"));
  CocherEtatSelection(entrees, "A", "Actif", false);
  EXPECT_EQ(entrees, V{"B;Passif"});

  SqlTemp("INSERT INTO TMP_ETATS_SEL (ETA_CODE, TES_LIB, TES_CMT, TES_ORDRE, TES_PAGE, TES_NB_PAGES, TES_SELECT, TES_SOMMAIRE, "
          "TAM_CODE) VALUES ('A', 'Actif', 'a.cmt', 5, 3, 0, FALSE, TRUE, '#NS'), ('C', 'Résultat', '', 9, -1, -1, TRUE, FALSE, '')");
  std::unique_ptr<TKELTable> t = KELBdd::CreerTable("DB_TEMP", "TMP_ETATS_SEL", "TES_ORDRE", true, mcComplet);
  const TStringList liste = ListeEtatsSelection(*t);
  EXPECT_EQ(liste, (V{"A;Actif;a.cmt;-1;0", "C;Résultat;;0;-1"}));
  TStringList retour = liste;
  retour.push_back("B;Passif");
  ReconstruireSelection(*t, retour);
  EXPECT_EQ(Lignes("SELECT ETA_CODE, TES_LIB, TES_CMT, TES_ORDRE, TES_PAGE, TES_NB_PAGES, TES_SELECT, TES_SOMMAIRE, TAM_CODE FROM "
                   "TMP_ETATS_SEL ORDER BY TES_ORDRE",
                   "DB_TEMP"),
            (V{"A|Actif|a.cmt|0|-1|-1|False|True|", "C|Résultat||1|-1|-1|True|False|", "B|Passif||2|-1|-1|True|True|"}));
}

// The chains tree: the delivered base's chains but the "x" ones and the empty ones, their states in chain order
// but the "x" ones and those without a transmission flag, for the filters; the firm's chains with their states (a delivered state's data from the
// delivered base).
TEST_P(SelectionEtat, EnchainementsDeLArbre) {
  const auto arbre = [&](const TFiltreSelectionEtat& F) {
    V l;
    for (const TEnchainementSelection& e : EnchainementsSelectionnables(Standard, Perso, F)) {
      std::string s = e.Code + ":";
      for (const TEtatSelectionnable& t : e.Etats) s += " " + t.Code + (t.Edi ? "*" : "") + "=" + t.Libelle;
      l.push_back(s);
    }
    return l;
  };
  TFiltreSelectionEtat f;
  EXPECT_EQ(arbre(f), V{"E1: B=Passif A*=Actif P=Délivré"});
  f.Imposition = 1;
  f.Presents = true;  // no effect on the tree
  EXPECT_EQ(arbre(f), V{"E1: B=Passif A*=Actif P=Délivré"});
  f.Regime = 1;
  EXPECT_EQ(arbre(f), V{"E1: A*=Actif P=Délivré"});
  TFiltreSelectionEtat perso;
  perso.BasePerso = true;
  // A state of the firm's base alone is transmissible ("*"), one the delivered base has takes its flag.
  EXPECT_EQ(arbre(perso), V{"F1: Q*=xPerso C=Compte de résultat"});
}

// The layout the editor opens: the 2025-chart one when that chart applies and the state has one; a state
// without layout, or that no base has, is said.
TEST_P(SelectionEtat, LayoutDeLEditeur) {
  const auto refus = [](const std::string& Code) {
    try {
      LayoutEditeurEtat(Code, false);
    } catch (const EGestion& e) {
      return std::string(e.what());
    }
    return std::string("aucune erreur");
  };
  EXPECT_EQ(refus("A"), "Etat non paramétré !");
  EXPECT_EQ(refus("ZZ"), "Etat non paramétré !");
  KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(),
                      "UPDATE ETAT SET ETA_VRE = 'a.vre', ETA_VRE_NPC = 'a_npc.vre' WHERE ETA_CODE = 'A'");
  KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(), "UPDATE ETAT SET ETA_VRE = 'b.vre' WHERE ETA_CODE = 'B'");
  RafraichirPlaquette();
  EXPECT_EQ(LayoutEditeurEtat("A", false), "a.vre");
  EXPECT_EQ(LayoutEditeurEtat("A", true), "a_npc.vre");
  EXPECT_EQ(LayoutEditeurEtat("B", true), "b.vre");
}

KEL_INSTANCIER_MAGASINS(SelectionEtat);

}  // namespace
}  // namespace kel
