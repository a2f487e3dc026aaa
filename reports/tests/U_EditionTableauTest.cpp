// The table print laid out by the banded edition engine on recording canvases, without Qt: the header frames
// only when the firm or the dossier is named, the column titles on every page, the rows, the totals and the
// notes after the last row, the marked row's green line, the foot and the page number; rows in groups.
#include "reports/U_EditionTableau.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/Format.h"
#include "reports/tests/PagesEnregistrees.h"
#include "ui/Couleurs.h"

namespace kel {
namespace {

// The position of the first text of a page that holds Texte, -1 without one.
int PositionTexte(const std::vector<std::string>& Textes, const std::string& Texte) {
  const auto it = std::find_if(Textes.begin(), Textes.end(),
                               [&](const std::string& t) { return t.find(Texte) != std::string::npos; });
  return it == Textes.end() ? -1 : static_cast<int>(it - Textes.begin());
}

TEST(EditionTableau, CadresLignesTotauxNotesEtPages) {
  TEditionTableau e;
  e.Titre = "Contrôle des soldes";
  e.Cabinet = "Cabinet Durand";
  e.Dossier = " D1 - Boulangerie Martin";
  e.EnTetes = {"Exprimé en euros"};
  e.Colonnes = {{"Compte", 30, false}, {"Solde", 30, true}};
  e.Groupes = {{"Soldes N", 1, 1}};
  for (int i = 0; i < 70; ++i) e.Lignes.push_back({Format("99%04d", i), "1,00"});
  e.Totaux = {"Total", "70,00"};
  e.Notes = {"Nota sur l'édition"};
  e.Pied = "Pied de page";
  e.LigneMarquee = 3;
  auto rapport = CreerEditionTableau(e);
  test::PagesEnregistrees pages;
  ASSERT_EQ(rapport->Preparer(pages), 2);
  const std::vector<std::string> p1 = pages.Textes(0), p2 = pages.Textes(1);
  for (const char* attendu : {"Cabinet Durand", " D1 - Boulangerie Martin", "Contrôle des soldes", "Exprimé en euros",
                              "Soldes N", "Compte", "Solde", "990000", "Pied de page", "Page - 1"})
    EXPECT_GE(PositionTexte(p1, attendu), 0) << attendu;
  EXPECT_LT(PositionTexte(p1, "Total"), 0);
  // The column titles again on the next page; the totals, then the note, after the last row.
  for (const char* attendu : {"Compte", "Soldes N", "990069", "Page - 2"}) EXPECT_GE(PositionTexte(p2, attendu), 0) << attendu;
  EXPECT_GT(PositionTexte(p2, "Total"), PositionTexte(p2, "990069"));
  EXPECT_EQ(PositionTexte(p2, "70,00"), PositionTexte(p2, "Total") + 1);
  EXPECT_GT(PositionTexte(p2, "Nota sur l'édition"), PositionTexte(p2, "70,00"));
  // One green line, above the marked row on the first page.
  const std::string vert = Format("crayon %06x", static_cast<unsigned>(clGreen));
  EXPECT_EQ(pages.Pages[0].Filtrer(vert).size(), 1u);
  EXPECT_TRUE(pages.Pages[1].Filtrer(vert).empty());

  // Neither the firm nor the dossier named: no frames, the title at the top.
  e.Cabinet.clear();
  e.Dossier.clear();
  auto sansCadres = CreerEditionTableau(e);
  std::vector<std::string> noms;
  for (const auto& element : sansCadres->Bandes().front()->Elements()) noms.push_back(element->Name);
  EXPECT_EQ(std::count_if(noms.begin(), noms.end(), [](const std::string& n) { return n.rfind("QRShape", 0) == 0; }), 0);
  test::PagesEnregistrees pagesSansCadres;
  sansCadres->Preparer(pagesSansCadres);
  EXPECT_EQ(pagesSansCadres.Textes(0).front(), "'Contrôle des soldes'");
}

// Rows in groups: each group's heading over its rows, from a new page but the first; the rows before the first
// group without heading; the totals after the last group's rows.
TEST(EditionTableau, GroupesDeLignesSurDesPagesNeuves) {
  TEditionTableau e;
  e.Titre = "Description";
  e.Colonnes = {{"Code", 30, false}, {"Libellé", 60, false}};
  e.Lignes = {{"hors", "groupe"}, {"A1", "un"}, {"A2", "deux"}, {"B1", "trois"}};
  e.GroupesLignes = {{{"ETAT_A", "Etat A"}, 1}, {{"ETAT_B", "Etat B"}, 3}};
  e.Totaux = {"Total", ""};
  auto rapport = CreerEditionTableau(e);
  test::PagesEnregistrees pages;
  ASSERT_EQ(rapport->Preparer(pages), 2);
  const std::vector<std::string> p1 = pages.Textes(0), p2 = pages.Textes(1);
  EXPECT_LT(PositionTexte(p1, "hors"), PositionTexte(p1, "ETAT_A"));
  EXPECT_EQ(PositionTexte(p1, "Etat A"), PositionTexte(p1, "ETAT_A") + 1);
  EXPECT_LT(PositionTexte(p1, "ETAT_A"), PositionTexte(p1, "A1"));
  EXPECT_GE(PositionTexte(p1, "A2"), 0);
  EXPECT_LT(PositionTexte(p1, "ETAT_B"), 0);
  EXPECT_LT(PositionTexte(p1, "Total"), 0);
  // The second group on a page of its own, under the column titles and its heading, the totals after it.
  EXPECT_LT(PositionTexte(p2, "Code"), PositionTexte(p2, "ETAT_B"));
  EXPECT_LT(PositionTexte(p2, "ETAT_B"), PositionTexte(p2, "B1"));
  EXPECT_GT(PositionTexte(p2, "Total"), PositionTexte(p2, "B1"));
  EXPECT_LT(PositionTexte(p2, "ETAT_A"), 0);

  // A first group from the first row: no blank page before it.
  e.Lignes.erase(e.Lignes.begin());
  e.GroupesLignes = {{{"ETAT_A", "Etat A"}, 0}};
  auto seul = CreerEditionTableau(e);
  test::PagesEnregistrees une;
  ASSERT_EQ(seul->Preparer(une), 1);
  EXPECT_GE(PositionTexte(une.Textes(0), "ETAT_A"), 0);
}

}  // namespace
}  // namespace kel
