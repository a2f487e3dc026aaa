// The string grids' cells and row operations: typed access, sorting by nature, search with its French error,
// filtering and its clearing, groups collapsed and expanded, the grid that keeps a blank row; and the row
// moves made in blocks checked against the rows moved one at a time, as the grid always moved them, on
// random grids.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ui/GrilleCellules.h"

// Has to come before the header: it makes the generic pcre2 names refer to the 8-bit library,
// which works on the bytes of a std::string.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

using namespace kel;

namespace {

// The search as written: blanks match anything, case ignored.
class TMotifTest {
public:
  // Blanks become ".*" and the other characters go in unchanged, so regular expression signs keep
  // their meaning: "a c" becomes "a.*c", which finds "ba c", and "^A" finds "ab". The result of
  // the compilation is not tested, so the text must form a valid pattern, as those of the random
  // test do.
  explicit TMotifTest(const std::string& t) {
    std::string motif;
    for (char c : t) motif += c == ' ' ? std::string(".*") : std::string(1, c);
    int e = 0;
    PCRE2_SIZE p = 0;
    code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(motif.c_str()), PCRE2_ZERO_TERMINATED, PCRE2_CASELESS, &e, &p, nullptr);
    donnees = pcre2_match_data_create_from_pattern(code, nullptr);
  }
  // The object owns both pcre2 blocks and releases them here, so it must not be copied.
  ~TMotifTest() {
    pcre2_match_data_free(donnees);
    pcre2_code_free(code);
  }
  bool Trouve(const std::string& s) const {
    // The length is passed explicitly, so an empty cell is a valid subject. pcre2 reports no match
    // and errors as negative numbers, hence the comparison with 0.
    return pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(s.data()), s.size(), 0, 0, donnees, nullptr) >= 0;
  }

private:
  pcre2_code* code;
  pcre2_match_data* donnees;
};

// ---- The rows moved one at a time ----------------------------------------------------------------------------

struct TModeleLigneALigne {
  using Ligne = std::vector<std::string>;
  // A group of the reference model. Its row in the grid has no mark of its own: it is recognised
  // by its displayed text, such as "X (2)", so the cell must be rewritten whenever the count
  // changes.
  struct Noeud {
    std::string Nom;
    int Nb = 0;
    bool Der = true;
    // Rows taken out by collapsing, the lowest one first.
    std::vector<TLigneInvisible> Lignes{};
    std::string Aff() const { return Nb > 0 ? Nom + " (" + std::to_string(Nb) + ")" : Nom; }
  };
  // Row 0 is the title row; data starts at 1, and at least one data row remains even when the grid
  // is emptied.
  std::vector<Ligne> L;
  size_t Nc = 0;
  int Row = 1;
  // Rows hidden by the filter, used as a stack: the last one hidden is the first to return, so
  // each number is valid again when its turn comes.
  std::vector<TLigneInvisible> Inv;
  std::vector<Noeud> N;
  // The grouped column and the one that shows the group names; -1 means no grouping.
  int ColReg = -1, ColNom = -1;
  bool Blanche = false;  // the blank row left by removing the last row

  // The inner max keeps the upper bound at 1 or more, since std::clamp needs its bounds in order.
  void Borner() { Row = std::clamp(Row, 1, std::max(1, static_cast<int>(L.size()) - 1)); }
  // Shifts the following rows up by one and drops the last. When only the title and one data row
  // are left, that row is blanked instead of removed, and Blanche records that it is a leftover,
  // not data.
  void Supprimer(int n) {
    for (size_t r = static_cast<size_t>(n); r + 1 < L.size(); ++r) L[r] = L[r + 1];
    L.back() = Ligne(Nc);
    if (L.size() > 2) L.pop_back();
    else Blanche = true;
    Borner();
  }
  void Inserer(int n) {
    Blanche = false;
    L.emplace_back(Nc);
    // Copies from the bottom up; going down from n would overwrite rows not yet moved.
    for (size_t r = L.size() - 1; r > static_cast<size_t>(n); --r) L[r] = L[r - 1];
    L[static_cast<size_t>(n)] = Ligne(Nc);
  }
  bool Vide(int r) const {
    for (const auto& c : L[static_cast<size_t>(r)])
      if (!c.empty()) return false;
    return true;
  }
  // Stores the row with its number at this moment, before removing it. A number already held in
  // the list, or one past the end, is ignored.
  void Masquer(std::vector<TLigneInvisible>& C, int n) {
    for (const auto& i : C)
      if (i.NumLigne == n) return;
    if (n >= static_cast<int>(L.size())) return;
    C.push_back({n, L[static_cast<size_t>(n)]});
    Supprimer(n);
  }
  void Afficher(std::vector<TLigneInvisible>& C, int n) {
    size_t k = 0;
    while (k < C.size() && C[k].NumLigne != n) ++k;
    if (k == C.size()) return;
    // The leftover blank row is reused instead of adding another, or an emptied grid would gain a
    // row on each return. All three conditions are needed: a blank row that belongs to the data
    // must not be overwritten.
    const bool reutiliser = Blanche && L.size() - 1 <= 1 && Vide(1);
    Blanche = false;
    if (!reutiliser) L.emplace_back(Nc);
    if (n >= static_cast<int>(L.size())) {
      ADD_FAILURE() << "ligne " << n << " hors de la grille de " << L.size() << " lignes";
      // The entry is dropped even on failure, because the loop in EffacerFiltre runs until the
      // list is empty.
      C.erase(C.begin() + static_cast<long>(k));
      return;
    }
    for (size_t r = L.size() - 1; r > static_cast<size_t>(n); --r) L[r] = L[r - 1];
    L[static_cast<size_t>(n)] = C[k].ContenuLigne;
    C.erase(C.begin() + static_cast<long>(k));
  }
  void EffacerFiltre() {
    if (!N.empty() && !Inv.empty()) {
      // The hidden rows' numbers were taken without group rows, so the groups must go before the
      // rows return. The column is saved first because Degrouper resets it; the inner call then
      // finds no group and takes the plain path.
      const int groupe = ColReg;
      Degrouper();
      EffacerFiltre();
      Regrouper(groupe);
      return;
    }
    while (!Inv.empty()) Afficher(Inv, Inv.back().NumLigne);
  }
  template <typename F> void Filtrer(F garder) {
    // From the bottom up, so that a removal does not move rows still to be examined. With four
    // rows of which only the second is kept, 4, 3 and 1 are hidden in that order, then restored as
    // 1, 3 and 4.
    for (int r = static_cast<int>(L.size()) - 1; r >= 1; --r)
      if (!garder(L[static_cast<size_t>(r)])) Masquer(Inv, r);
  }
  // Accepts the bare name as well as the displayed text, because Regrouper looks up the value of a
  // data cell and EstNoeud that of a group row.
  int IndexNoeud(const std::string& t) const {
    if (t.empty()) return -1;
    for (size_t i = 0; i < N.size(); ++i)
      if (N[i].Nom == t || N[i].Aff() == t) return static_cast<int>(i);
    return -1;
  }
  bool EstNoeud(int r, int& i) const {
    i = -1;
    if (N.empty() || ColNom < 0) return false;
    i = IndexNoeud(L[static_cast<size_t>(r)][static_cast<size_t>(ColNom)]);
    // The lookup also matches a bare name, so the cell is compared with the displayed text to tell
    // a group row from a data row. In that case i is set although the result is false.
    return i >= 0 && L[static_cast<size_t>(r)][static_cast<size_t>(ColNom)] == N[static_cast<size_t>(i)].Aff();
  }
  int LigneNoeud(int i) const {
    for (size_t r = 1; r < L.size(); ++r)
      if (L[r][static_cast<size_t>(ColNom)] == N[static_cast<size_t>(i)].Aff()) return static_cast<int>(r);
    return 1;
  }
  // Makes one pass and inserts a group row above the first row of each new value; it does not
  // bring equal values together. The values a, b, a give "a (2)", a, "b (1)", b, a. Rows with an
  // empty value stay outside the groups.
  void Regrouper(int col) {
    ColReg = col;
    // Names go in column 1, or in column 2 when column 1 is the one being grouped.
    ColNom = col == 1 ? 2 : 1;
    // The row of each group, followed as rows are inserted above it.
    std::vector<int> ligneGroupe(N.size(), -1);
    for (int r = 1; r < static_cast<int>(L.size());) {
      const std::string v = L[static_cast<size_t>(r)][static_cast<size_t>(col)];
      if (v.empty()) {
        ++r;
        continue;
      }
      int i = IndexNoeud(v);
      if (i < 0) {
        N.push_back({v});
        i = static_cast<int>(N.size()) - 1;
        Inserer(r);
        for (int& l : ligneGroupe)
          if (l >= r) ++l;
        ligneGroupe.push_back(r);
        L[static_cast<size_t>(r)][static_cast<size_t>(ColNom)] = N.back().Aff();
        // Steps over the inserted row to the data row it pushed down, which is then counted once
        // below.
        ++r;
      }
      ++N[static_cast<size_t>(i)].Nb;
      if (ligneGroupe[static_cast<size_t>(i)] >= 0)
        L[static_cast<size_t>(ligneGroupe[static_cast<size_t>(i)])][static_cast<size_t>(ColNom)] = N[static_cast<size_t>(i)].Aff();
      ++r;
    }
  }
  void Basculer(int i, int R, bool reduire) {
    Noeud& n = N[static_cast<size_t>(i)];
    if (reduire) {
      // Hides from the last row of the group up to the one under its heading, so the numbers above
      // remain valid; the bound keeps the start inside the grid.
      for (int r = std::min(R + n.Nb, static_cast<int>(L.size()) - 1); r > R; --r) Masquer(n.Lignes, r);
    } else {
      // The heading may have moved since the group was collapsed, so the numbers are computed
      // again from R. With R = 2 and two rows stored lowest first, they become 4 and 3; the next
      // loop shows 3, then 4.
      for (size_t k = 0; k < n.Lignes.size(); ++k) n.Lignes[k].NumLigne = R + n.Nb - static_cast<int>(k);
      for (int r = R + 1; r <= R + n.Nb; ++r) Afficher(n.Lignes, r);
    }
    n.Der = !reduire;
    Borner();
  }
  void Tout(bool reduire) {
    // The row count is read again on each turn, because collapsing and expanding change it during
    // the loop.
    for (int r = 1; r < static_cast<int>(L.size()); ++r) {
      int i = -1;
      if (EstNoeud(r, i) && N[static_cast<size_t>(i)].Der == reduire) Basculer(i, r, reduire);
    }
  }
  void Degrouper() {
    if (ColReg < 0 && N.empty()) return;
    // Collapsed rows exist only in their group, so everything is expanded before the groups are
    // discarded; otherwise those rows would be lost.
    Tout(false);
    for (int r = static_cast<int>(L.size()) - 1; r >= 1; --r) {
      int i = -1;
      if (EstNoeud(r, i)) Supprimer(r);
    }
    // Comes after the removals, since EstNoeud needs the groups to recognise their rows.
    N.clear();
    ColReg = ColNom = -1;
  }
};

// Returns the first difference in words, or an empty string when both agree. Sizes are compared
// before contents so that no index goes past the end.
std::string Differences(const TCellulesGrille& g, const TModeleLigneALigne& m) {
  if (g.RowCount() != static_cast<int>(m.L.size()))
    return "lignes " + std::to_string(g.RowCount()) + " contre " + std::to_string(m.L.size());
  for (int r = 0; r < g.RowCount(); ++r)
    if (g.Rows(r) != m.L[static_cast<size_t>(r)]) return "ligne " + std::to_string(r);
  if (g.LignesInvisibles().size() != m.Inv.size()) return "nombre de lignes filtrées";
  for (size_t i = 0; i < m.Inv.size(); ++i)
    if (g.LignesInvisibles()[i].NumLigne != m.Inv[i].NumLigne || g.LignesInvisibles()[i].ContenuLigne != m.Inv[i].ContenuLigne)
      return "ligne filtrée " + std::to_string(i);
  if (g.Noeuds().size() != m.N.size()) return "nombre de groupes";
  for (size_t i = 0; i < m.N.size(); ++i) {
    const TNoeudGrille& n = g.Noeuds()[i];
    if (n.NomNoeud != m.N[i].Nom || n.NbrElement != m.N[i].Nb || n.Derouler != m.N[i].Der ||
        n.Lignes.size() != m.N[i].Lignes.size())
      return "groupe " + std::to_string(i);
    for (size_t k = 0; k < n.Lignes.size(); ++k)
      if (n.Lignes[k].NumLigne != m.N[i].Lignes[k].NumLigne || n.Lignes[k].ContenuLigne != m.N[i].Lignes[k].ContenuLigne)
        return "ligne " + std::to_string(k) + " du groupe " + std::to_string(i);
  }
  if (g.Row != m.Row) return "ligne courante";
  return "";
}

// Applies the same random operations to the grid and to the model and compares their whole state
// after each one. The fixed seed makes a failing trial repeatable.
TEST(GrilleCellulesBlocs, MemeResultatQueLigneALigne) {
  std::mt19937 alea(20261218);
  // Short values with many duplicates make large groups, and the empty one gives rows outside
  // them. "A b" tests case and blanks in searches.
  const std::vector<std::string> valeurs = {"", "a", "b", "ab", "ba c", "c", "A b"};
  const std::vector<std::string> recherches = {"a", "b", "a c", "x", "^A", ""};
  for (int essai = 0; essai < 300; ++essai) {
    const int lignes = 1 + static_cast<int>(alea() % 40);
    TCellulesGrille g(4, lignes + 1);
    TModeleLigneALigne m;
    m.Nc = 4;
    m.L.assign(static_cast<size_t>(lignes + 1), std::vector<std::string>(4));
    for (int r = 1; r <= lignes; ++r)
      for (int c = 1; c < 4; ++c) {
        const std::string v = valeurs[alea() % valeurs.size()];
        g.SetCells(c, r, v);
        m.L[static_cast<size_t>(r)][static_cast<size_t>(c)] = v;
      }
    g.Row = m.Row = 1 + static_cast<int>(alea() % static_cast<unsigned>(lignes));
    std::string journal;
    for (int pas = 0; pas < 12; ++pas) {
      const unsigned op = alea() % 7;
      journal += std::to_string(op) + " ";
      switch (op) {
        case 0: {
          const std::string t = recherches[alea() % recherches.size()];
          const int col = 1 + static_cast<int>(alea() % 3);
          g.RechercherLigne(t, col);
          // Read before Degrouper clears it. The reference then follows a fixed order: ungroup,
          // clear the filter, filter, bring the current row into range, and group what is left.
          const int groupe = m.ColReg;
          m.Degrouper();
          m.EffacerFiltre();
          if (!t.empty()) {
            TMotifTest motif(t);
            m.Filtrer([&](const std::vector<std::string>& l) { return motif.Trouve(l[static_cast<size_t>(col)]); });
          }
          m.Borner();
          if (groupe >= 0) m.Regrouper(groupe);
          break;
        }
        case 1:
          g.EffacerFiltre();
          m.EffacerFiltre();
          break;
        case 2: {
          // Grouping is tried only on an ungrouped grid; the true argument leaves the rows in
          // their order, as the model does.
          if (!m.N.empty()) break;
          const int col = 1 + static_cast<int>(alea() % 3);
          g.Regrouper(col, true);
          m.Regrouper(col);
          break;
        }
        case 3: case 4: {
          // Leaves before the modulo when there is no group, which would divide by zero.
          if (m.N.empty()) break;
          const int i = static_cast<int>(alea() % m.N.size());
          const bool reduire = op == 3;
          g.DeroulerReduireNoeud(i, reduire);
          // Der is true for an expanded group, so equality with reduire means that the state
          // really has to change. The grid is called regardless and must ignore a request already
          // met.
          if (m.N[static_cast<size_t>(i)].Der == reduire) m.Basculer(i, m.LigneNoeud(i), reduire);
          break;
        }
        case 5: {
          const bool reduire = alea() % 2 == 0;
          g.DeroulerReduireTout(reduire);
          m.Tout(reduire);
          break;
        }
        case 6:
          g.Degrouper();
          m.Degrouper();
          // The model's Degrouper does not adjust the current row, so it is done here.
          m.Borner();
          break;
      }
      const std::string d = Differences(g, m);
      // Stops at the first difference, since later ones would only follow from it; the journal
      // lists the operations that led there.
      ASSERT_EQ(d, "") << "essai " << essai << ", opérations " << journal;
    }
  }
}

// ---- The operations on small grids ----------------------------------------------------------------------------

// Column 1 text, 2 amount, 3 month; one title row.
TCellulesGrille Grille(const std::vector<std::vector<std::string>>& lignes) {
  // One row more than the data, for the titles; values go in from column 1, leaving column 0
  // empty.
  TCellulesGrille g(4, static_cast<int>(lignes.size()) + 1);
  g.Colonnes.resize(4);
  g.Colonnes[2].Nature = ncMontant;
  g.Colonnes[3].Nature = ncDateSansJour;
  g.SetCells(1, 0, "Libellé");
  g.SetCells(2, 0, "Montant");
  g.SetCells(3, 0, "Mois");
  for (size_t r = 0; r < lignes.size(); ++r)
    for (size_t c = 0; c < lignes[r].size(); ++c) g.SetCells(static_cast<int>(c) + 1, static_cast<int>(r) + 1, lignes[r][c]);
  return g;
}

std::string Colonne(const TCellulesGrille& g, int c) {
  std::string r;
  for (int l = 1; l < g.RowCount(); ++l) r += (l > 1 ? "," : "") + g.Cells(c, l);
  return r;
}

TEST(GrilleCellules, TriSelonLaNature) {
  TCellulesGrille g = Grille({{"B", "10", "03/2024"}, {"A", "9", "01/2023"}, {"C", "-1,5", "12/2023"}});
  // The current row follows its content: A goes from row 2 to 1 when ascending, then to 3 when
  // descending.
  g.Row = 2;  // A
  g.TrierGrille(-1, "");  // the first titled column, ascending
  EXPECT_EQ(Colonne(g, 1), "A,B,C");
  EXPECT_EQ(g.RecupererSensTri(), ">");
  EXPECT_EQ(g.Row, 1);
  // With no direction given, sorting the same column again reverses it, while a new column starts
  // ascending.
  g.TrierGrille(1, "");
  EXPECT_EQ(Colonne(g, 1), "C,B,A");
  EXPECT_EQ(g.RecupererSensTri(), "<");
  EXPECT_EQ(g.Row, 3);
  g.TrierGrille(2, "");
  // Compared as numbers: as text, "10" would come before "9".
  EXPECT_EQ(Colonne(g, 2), "-1,5,9,10");
  g.TrierGrille(3, ">");
  // Months are ordered by year first; as text, 03/2024 would come before 12/2023.
  EXPECT_EQ(Colonne(g, 3), "01/2023,12/2023,03/2024");
  EXPECT_EQ(g.RecupererColonneTrier(), 3);
  // Progress-bar maxima follow their rows.
  g.Colonnes[2].Nature = ncBarreProgress;
  for (int r = 1; r <= 3; ++r) g.Colonnes[2].SetValeursMax(r, g.Ints(2, r) * 100);
  g.TrierGrille(2, "<");
  EXPECT_EQ(Colonne(g, 2), "10,9,-1,5");
  EXPECT_EQ(g.Colonnes[2].GetValeurMax(1), 1000);
  EXPECT_EQ(g.Colonnes[2].GetValeurMax(2), 900);

  g.SetBooleans(1, 1, true);
  EXPECT_EQ(g.Cells(1, 1), "-1");
  EXPECT_TRUE(g.Booleans(1, 1));
  g.SetCells(1, 1, "True");
  EXPECT_TRUE(g.Booleans(1, 1));
  // Text that is not a number reads as false and 0, without an exception.
  g.SetCells(1, 1, "abc");
  EXPECT_FALSE(g.Booleans(1, 1));
  EXPECT_EQ(g.Ints(1, 1), 0);
  g.SetFloats(1, 1, 2.5);
  EXPECT_EQ(g.Cells(1, 1), "2,5");
  EXPECT_DOUBLE_EQ(g.Floats(1, 1), 2.5);
}

TEST(GrilleCellules, RechercheFiltreEtErreur) {
  TCellulesGrille g = Grille({{"Facture 2024 mars"}, {"avoir 2024"}, {"FACT janvier 2023"}, {"fact x 2024"}});
  // Both words must appear in this order, whatever the case: "avoir 2024" lacks the first and
  // "FACT janvier 2023" the second.
  g.RechercherLigne("fact 2024", 1);
  EXPECT_EQ(Colonne(g, 1), "Facture 2024 mars,fact x 2024");
  // A second search starts again from every row.
  g.RechercherLigne("avoir", -1);
  EXPECT_EQ(Colonne(g, 1), "avoir 2024");
  try {
    // The blank becomes a wildcard and the parenthesis is never closed, so the pattern does not
    // compile. The message must quote the text as typed.
    g.RechercherLigne("fact (", 1);
    ADD_FAILURE();
  } catch (const ERechercheGrille& e) {
    EXPECT_NE(std::string(e.what()).find("Texte de recherche \"fact (\" incorrect"), std::string::npos) << e.what();
  }
  // The error leaves every row shown.
  EXPECT_EQ(Colonne(g, 1), "Facture 2024 mars,avoir 2024,FACT janvier 2023,fact x 2024");
  g.RechercherLigne("zzz", 1);
  // The two rows are the title and the blank one that stands for an empty result.
  EXPECT_EQ(g.RowCount(), 2);
  EXPECT_EQ(Colonne(g, 1), "");
  g.EffacerFiltre();
  EXPECT_EQ(Colonne(g, 1), "Facture 2024 mars,avoir 2024,FACT janvier 2023,fact x 2024");
  // Several texts: every one must match, -2 in any visible column.
  g.SetCells(2, 2, "12");
  g.RechercherLigne(std::vector<std::string>{"2024", "12"}, std::vector<int>{1, -2});
  EXPECT_EQ(Colonne(g, 1), "avoir 2024");
}

TEST(GrilleCellules, LigneBlancheDUneGrilleVidee) {
  TCellulesGrille g = Grille({{"seule"}});
  g.MasquerLigne(1);
  EXPECT_EQ(g.RowCount(), 2);
  EXPECT_EQ(Colonne(g, 1), "");
  // The returning row takes the place of the blank one; adding it instead would give three rows.
  g.AfficherLigne(1);
  EXPECT_EQ(g.RowCount(), 2);
  EXPECT_EQ(Colonne(g, 1), "seule");
  // A blank row of one's own is not taken for it.
  TCellulesGrille h = Grille({{""}, {"deux"}});
  h.MasquerLigne(2);
  h.AfficherLigne(2);
  EXPECT_EQ(h.RowCount(), 3);
  EXPECT_EQ(Colonne(h, 1), ",deux");
}

TEST(GrilleCellules, GroupesReduitsEtDegroupes) {
  TCellulesGrille g = Grille({{"X", "1"}, {"Y", "2"}, {"X", "3"}, {"", "4"}});
  g.SetColWidths(1, 80);
  // With false, the rows are sorted first so that both X rows come together, and the row without a
  // value leads, outside the groups.
  g.Regrouper(1, false);
  // The grouped column is hidden while its values serve as headings; its width of 80 is kept and
  // returns on ungrouping.
  EXPECT_EQ(g.ColWidths(1), -1);
  EXPECT_EQ(g.ColonneNomNoeud(), 2);
  EXPECT_EQ(Colonne(g, 2), "4,X (2),1,3,Y (1),2");
  int index = -1;
  EXPECT_TRUE(g.EstNoeud(2, index));
  EXPECT_EQ(index, 0);
  EXPECT_FALSE(g.EstNoeud(3, index));
  EXPECT_EQ(g.GetParentNoeud(4), 0);
  // Row 4 is the second row under the heading on row 2, so positions start at 1.
  EXPECT_EQ(g.GetPositionNoeud(4), 2);
  EXPECT_EQ(g.GetLigneNoeud(1), 5);
  // An unknown group gives row 1.
  EXPECT_EQ(g.GetLigneNoeud(7), 1);
  g.DeroulerReduireNoeud(0, true);
  EXPECT_EQ(Colonne(g, 2), "4,X (2),Y (1),2");
  EXPECT_FALSE(g.Noeuds()[0].Derouler);
  g.DeroulerReduireTout(true);
  EXPECT_EQ(Colonne(g, 2), "4,X (2),Y (1)");
  g.DeroulerReduireTout(false);
  EXPECT_EQ(Colonne(g, 2), "4,X (2),1,3,Y (1),2");
  // Ungrouping while a group is collapsed must still bring its row back.
  g.DeroulerReduireNoeud(1, true);
  g.Degrouper();
  EXPECT_EQ(Colonne(g, 2), "4,1,3,2");
  EXPECT_EQ(g.ColWidths(1), 80);
  EXPECT_TRUE(g.Noeuds().empty());
  // A search on a grouped grid groups again what it keeps; clearing the filter gives the rows back.
  g.Regrouper(1, true);
  // The bar is a regular expression alternative, so amounts 1 and 2 are kept. X loses one row and
  // its count drops from 2 to 1.
  g.RechercherLigne("1|2", 2);
  EXPECT_EQ(Colonne(g, 2), "X (1),1,Y (1),2");
  g.EffacerFiltre();
  EXPECT_EQ(Colonne(g, 2), "4,X (2),1,3,Y (1),2");
}

TEST(GrilleCellules, AffichageSelonLaNature) {
  TCellulesGrille g(6, 3);
  g.Colonnes.resize(6);
  g.Colonnes[1].Nature = ncMontant;
  g.Colonnes[2].Nature = ncChoix;
  g.Colonnes[2].ListeValeurs = {"01=Caisse", "512=Banque"};
  g.Colonnes[3].Nature = ncDateSansJour;
  g.Colonnes[3].CelluleVideAutorisee = false;
  g.Colonnes[4].Nature = ncCoche;
  g.Colonnes[5].Nature = ncTaux3;
  g.Colonnes[5].ZeroVide = true;
  struct Cas {
    int Col;
    const char* Cellule;
    const char* Texte;
    bool Valide;
    int Signe;
  };
  // An unknown choice is labelled as such yet stays valid, while an empty one is not. A rate of 0
  // shows nothing because of ZeroVide but still has sign 1, and 1,23456 is rounded to three
  // decimals.
  for (const Cas& c : std::vector<Cas>{{1, "-12,5", "-12,50", true, -1},
                                       {1, "3", "3,00", true, 1},
                                       {1, "abc", "abc", false, 0},
                                       {2, "01", "01 - Caisse", true, 0},
                                       {2, "02", "02 - Valeur non autorisée", true, 0},
                                       {2, "", "", false, 0},
                                       {3, "01/03/2024", "03/2024", true, 0},
                                       {3, "", "", true, 0},
                                       {5, "0", "", true, 1},
                                       {5, "1,23456", "1,235", true, 1}}) {
    g.SetCells(c.Col, 1, c.Cellule);
    const TAffichageCellule a = g.Affichage(c.Col, 1);
    EXPECT_EQ(a.Texte, c.Texte) << c.Col << " " << c.Cellule;
    EXPECT_EQ(a.Valide, c.Valide) << c.Col << " " << c.Cellule;
    EXPECT_EQ(a.Signe, c.Signe) << c.Col << " " << c.Cellule;
  }
  g.Colonnes[2].AfficherCode = false;
  g.SetCells(2, 1, "512");
  EXPECT_EQ(g.Affichage(2, 1).Texte, "Banque");
  g.Colonnes[2].ZeroVide = true;
  g.SetCells(2, 1, "0");
  EXPECT_EQ(g.Affichage(2, 1).Texte, "");

  // A month cell edited as month/year; an empty editor stores the empty date, marked as missing.
  g.SetCells(3, 1, "01/03/2024");
  EXPECT_EQ(g.TexteEdition(3, 1), "03/2024");
  g.EcrireTexteEdition(3, 1, "04/2024");
  EXPECT_EQ(g.Cells(3, 1), "01/04/2024");
  EXPECT_FALSE(g.Affichage(3, 1).Manquante);
  // What an untouched input mask leaves behind: no digits, just blanks and the slash. It is stored
  // as 30/12/1899, day zero of the date type, reported as missing because this column refuses
  // empty cells, and shown again as empty text.
  g.EcrireTexteEdition(3, 1, "  /    ");
  EXPECT_EQ(g.Cells(3, 1), "30/12/1899");
  EXPECT_TRUE(g.Affichage(3, 1).Manquante);
  EXPECT_EQ(g.TexteEdition(3, 1), "");
  g.SetCells(4, 1, "-1");
  EXPECT_TRUE(g.Affichage(4, 1).Coche);
  EXPECT_TRUE(g.Affichage(4, 1).CaseACocher);
  g.SetCells(4, 1, "");
  // An empty cell draws no box at all, which differs from an unticked one.
  EXPECT_FALSE(g.Affichage(4, 1).CaseACocher);
  EXPECT_TRUE(g.EstCelluleLectureSeule(0, 1));
  g.Colonnes[1].Nature = ncBarreProgress;
  EXPECT_TRUE(g.EstCelluleLectureSeule(1, 1));
  EXPECT_FALSE(g.EstCelluleLectureSeule(2, 1));
}

}  // namespace

// Merges are stored apart from the rows and ignored while a filter or a grouping is active, since
// their row numbers no longer fit. They are found again once it is cleared.
TEST(GrilleCellules, FusionsIgnoreesSousGroupesOuFiltre) {
  TCellulesGrille g = Grille({{"X", "1"}, {"Y", "2"}, {"X", "3"}});
  g.FusionnerCellule(1, 1, 2, 2, afCentreH, afCentreV);
  g.FusionnerCellule(1, 2, 1, 1, afGauche, afHaut);  // behind the first: never found
  ASSERT_NE(g.FusionDe(2, 2), nullptr);
  EXPECT_EQ(g.FusionDe(2, 2)->AlignementH, afCentreH);
  // Where two merges cover a cell, the first one added wins: this is the 2 by 2 block, not the
  // single cell registered at that place.
  EXPECT_EQ(g.FusionDe(1, 2)->PlageX, 2);
  EXPECT_EQ(g.FusionDe(1, 3), nullptr);
  g.RechercherLigne("1", 2);
  EXPECT_EQ(g.FusionDe(1, 1), nullptr);
  g.EffacerFiltre();
  EXPECT_NE(g.FusionDe(1, 1), nullptr);
  g.Regrouper(1, false);
  EXPECT_EQ(g.FusionDe(1, 1), nullptr);
  g.Degrouper();
  g.SupprimerFusion(1, 1);
  // With the block gone, the single-cell merge it was covering becomes visible.
  ASSERT_NE(g.FusionDe(1, 2), nullptr);
  EXPECT_EQ(g.FusionDe(1, 2)->PlageX, 1);
  g.SupprimerFusion(1, 2);
  EXPECT_TRUE(g.Fusions().empty());
}
