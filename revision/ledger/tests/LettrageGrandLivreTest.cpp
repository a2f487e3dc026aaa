// The lettering commands of the revision ledger without windows: the selection analysis and the lettering menu
// it gives, the lines lettered up to the current one, the line the grid comes back to, the counterpart check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Conversions.h"
#include "revision/ledger/LettrageGrandLivre.h"

namespace kel {
namespace {

TLigneGLN L(int32_t Code, double Debit, double Credit, const std::string& Let = "", bool Partiel = false,
            const std::string& Ref = "") {
  TLigneGLN l;
  l.LE_CODE = Code;
  l.LE_DEB_PIV = Currency::DepuisDouble(Debit);
  l.LE_CRE_PIV = Currency::DepuisDouble(Credit);
  l.LE_LET = Let;
  l.LE_LET_PARTIEL = Partiel;
  l.ECR_REF = Ref;
  l.LE_DATE = EncodeDate(2024, 1, Code % 28 + 1);
  return l;
}

// The entries shown, as a word: S lettrer, D délettrer, G groupe, P lettrer partiellement, E délettrer
// partiellement.
std::string Offerts(const TMenuLettrage& m) {
  std::string s;
  if (m.LettrerSelec) s += 'S';
  if (m.DelettrerSelec) s += 'D';
  if (m.DelettrerGroupe) s += 'G';
  if (m.LettrerPartielSelec) s += 'P';
  if (m.DelettrerPartielSelec) s += 'E';
  return s;
}

Currency Solde(const std::vector<TLigneGLN>& Lignes, const std::vector<int>& Selection) {
  Currency s;
  for (int r : Selection) s += Lignes[static_cast<size_t>(r)].LE_DEB_PIV - Lignes[static_cast<size_t>(r)].LE_CRE_PIV;
  return s;
}

TEST(LettrageGrandLivre, SelectionEtMenuDeLettrage) {
  const std::vector<TLigneGLN> lignes = {
      L(1, 100, 0, "A"),       L(2, 0, 100, "A"),        // a balanced group
      L(3, 80, 0, "B", true),  L(4, 0, 30, "B", true),   // a partial group still open by 50
      L(5, 0, 50),             L(6, 49.5, 0),            // open lines, 0,50 apart
      L(7, 10, 0, "C"),        L(8, 0, 10, "C"),
  };
  const Currency un = Currency::DepuisEntier(1);
  const struct {
    const char* Cas;
    std::vector<int> Selection;
    int Courante;
    Currency Seuil;
    bool Partiel;
    std::string Attendu;
    std::string Titre;
  } cas[] = {
      {"groupe équilibré", {0, 1}, 0, un, true, "D", ""},
      {"deux groupes équilibrés", {0, 1, 6, 7}, 0, un, true, "D", ""},
      {"partiel et ligne ouverte", {2, 3, 4}, 2, un, true, "P", ""},
      {"partiel et ligne ouverte, partiel refusé", {2, 3, 4}, 2, un, false, "", ""},
      {"partiel seul", {2, 3}, 2, un, true, "E", "Délettrer partiellement les lignes sélectionnées"},
      {"groupe et ligne ouverte", {0, 1, 4}, 0, un, true, "", ""},
      {"ouvertes à 0,50 sous 1,00 de tolérance", {4, 5}, 4, un, true, "S", ""},
      {"ouvertes à 0,50 sans tolérance", {4, 5}, 4, Currency(), true, "P", ""},
      {"ouvertes à 0,50 sans tolérance, partiel refusé", {4, 5}, 4, Currency(), false, "", ""},
      {"ligne lettrée seule", {}, 0, un, true, "G", ""},
      {"ligne partielle seule", {2}, 2, un, true, "GE", "Délettrer partiellement la ligne sélectionnée"},
      {"ligne partielle seule, partiel refusé", {2}, 2, un, false, "G", ""},
      {"ligne ouverte seule", {}, 4, un, true, "", ""},
  };
  for (const auto& c : cas) {
    const TAnalyseLettrage a = AnalyserSelectionLettrage(lignes, c.Selection, c.Courante);
    const TLigneGLN* courante = &lignes[static_cast<size_t>(c.Courante)];
    const TMenuLettrage m = MenuLettrage(a, c.Selection.size(), Solde(lignes, c.Selection), c.Seuil, c.Partiel, courante);
    EXPECT_EQ(Offerts(m), c.Attendu) << c.Cas;
    EXPECT_EQ(m.TitreDelettrerPartiel, c.Titre) << c.Cas;
  }
  // The analysis itself: codes in order of appearance with their sums, the single partial code.
  TAnalyseLettrage a = AnalyserSelectionLettrage(lignes, {2, 3, 4, 6}, 2);
  EXPECT_EQ(a.LstLetGroupe, (std::vector<std::string>{"B", "C"}));
  EXPECT_EQ(a.LstLetSolde, (std::vector<Currency>{Currency::DepuisEntier(50), Currency::DepuisEntier(10)}));
  EXPECT_EQ(a.NbSelNonLet, 1);
  EXPECT_FALSE(a.UnSeulLettrageEtPartiel);
  EXPECT_EQ(a.CodeLetPartielEnCours, "");
  a = AnalyserSelectionLettrage(lignes, {2, 3, 4}, 2);
  EXPECT_EQ(a.CodeLetPartielEnCours, "B");
  // A partial first line followed by a full group of another code is not a single partial lettering.
  EXPECT_FALSE(AnalyserSelectionLettrage(lignes, {2, 0}, 2).UnSeulLettrageEtPartiel);
  EXPECT_EQ(MenuLettrage(AnalyserSelectionLettrage(lignes, {}, 0), 0, Currency(), un, true, &lignes[0]).TitreDelettrerGroupe,
            "Délettrer le groupe A");
}

// Up to the current line: the open lines that are not simulation entries; the lines after it are left.
TEST(LettrageGrandLivre, LignesJusquALaLigneEnCours) {
  const std::vector<TLigneGLN> lignes = {L(1, 100, 0), L(2, 0, 40, "A"), L(3, 0, 60, "", false, "SIMU_REP"),
                                         L(4, 0, 60, "", false, "SIMU_EXT"), L(5, 0, 100), L(6, 5, 0)};
  const TDictionnaireLeCodeDateLet d = LignesJusquaLigne(lignes, 4);
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d.at(1), EncodeDate(2024, 1, 2));
  EXPECT_EQ(d.at(5), EncodeDate(2024, 1, 6));
  EXPECT_TRUE(LignesJusquaLigne({}, 0).empty());
}

// The amount searched: the selection's (two rows or more) or the current row's, as an absolute value, on the
// currency chosen; 0 on an empty grid.
TEST(LettrageGrandLivre, SommeDeLaRechercheDEcritures) {
  std::vector<TLigneGLN> lignes = {L(1, 100, 0), L(2, 0, 250), L(3, 30, 0)};
  lignes[1].LE_CRE_ORG = Currency::DepuisEntier(300);
  const auto somme = [&](const std::vector<int>& Sel, int Cour, bool Org) { return SommeRechercheLignes(lignes, Sel, Cour, Org); };
  EXPECT_EQ(somme({0, 1}, 0, false), Currency::DepuisEntier(150));
  EXPECT_EQ(somme({0, 1, 2}, 2, false), Currency::DepuisEntier(120));
  EXPECT_EQ(somme({}, 1, false), Currency::DepuisEntier(250));
  EXPECT_EQ(somme({1}, 1, true), Currency::DepuisEntier(300));
  EXPECT_EQ(SommeRechercheLignes({}, {}, 0, false), Currency());
  EXPECT_EQ(SommeRechercheLignes({}, {}, -1, false), Currency());
}

// The grid comes back to the former line, else to the next one still shown, else to the first.
TEST(LettrageGrandLivre, LigneDeRetourEtContrepartie) {
  const std::vector<TLigneGLN> avant = {L(1, 1, 0), L(2, 1, 0), L(3, 1, 0), L(4, 1, 0)};
  const std::vector<int32_t> codes = CodesDepuisLigne(avant, 1);
  EXPECT_EQ(codes, (std::vector<int32_t>{2, 3, 4}));
  EXPECT_EQ(LigneDeRetour(avant, codes), 1);
  EXPECT_EQ(LigneDeRetour({L(1, 1, 0), L(3, 1, 0), L(4, 1, 0)}, codes), 1);
  EXPECT_EQ(LigneDeRetour({L(1, 1, 0), L(4, 1, 0)}, codes), 1);
  EXPECT_EQ(LigneDeRetour({L(1, 1, 0)}, codes), 0);
  EXPECT_EQ(LigneDeRetour({}, codes), -1);
  const Currency c50 = Currency::DepuisDouble(0.5);
  EXPECT_TRUE(ContrepartieEquilibree(c50, Currency(), c50));
  EXPECT_FALSE(ContrepartieEquilibree(c50, c50, Currency()));
  EXPECT_TRUE(ContrepartieEquilibree(-c50, c50, Currency()));
  EXPECT_FALSE(ContrepartieEquilibree(-c50, Currency(), Currency::DepuisDouble(0.49)));
}

}  // namespace
}  // namespace kel
