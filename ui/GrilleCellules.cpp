/*
 * Holds a text grid as a vector of rows and derives everything else from the cell texts: typed
 * reading and display, sorting, filtering, grouping and merged areas. Rows taken out by hiding,
 * filtering or folding a group are kept with an index, and all return through RetablirLignes.
 * Filter indexes refer to the ungrouped grid, so searching and clearing the filter ungroup first
 * and group again afterwards. Group rows are ordinary rows recognised by their display text alone.
 * Each row in the grid has exactly FColCount cells, which the direct indexing relies on.
 */
#include "ui/GrilleCellules.h"

// Must stand before the include: it makes the unsuffixed PCRE2 names mean the 8-bit functions,
// which take the bytes of a std::string.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <unordered_map>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/FormatSettings.h"

namespace kel {

namespace {

// Lets Cells return a reference even for a position outside the grid.
const std::string& TexteVideGrille() {
  static const std::string vide;
  return vide;
}

// One search text compiled: blanks become ".*", case ignored.
class TMotifGrille {
public:
  explicit TMotifGrille(const std::string& Texte) {
    std::string motif;
    // "du pont" becomes "du.*pont". The other characters keep their regular-expression meaning, so
    // "." matches any character and an unclosed parenthesis is an error.
    for (char c : Texte) motif += c == ' ' ? std::string(".*") : std::string(1, c);
    int erreur = 0;
    PCRE2_SIZE position = 0;
    // PCRE2_MATCH_INVALID_UTF lets a cell with broken UTF-8 be searched around its bad bytes
    // instead of making the match fail with an error.
    FCode = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(motif.c_str()), PCRE2_ZERO_TERMINATED,
                          PCRE2_CASELESS | PCRE2_UTF | PCRE2_MATCH_INVALID_UTF, &erreur, &position, nullptr);
    if (!FCode) {
      PCRE2_UCHAR message[256];
      pcre2_get_error_message(erreur, message, sizeof message);
      throw ERechercheGrille(Format("Texte de recherche \"%s\" incorrect (position %d) : %s", Texte,
                                    static_cast<int>(position) + 1, reinterpret_cast<const char*>(message)));
    }
    // Allocated once and written by each search, so one pattern object must not be used by two
    // threads at a time.
    FDonnees = pcre2_match_data_create_from_pattern(FCode, nullptr);
  }
  ~TMotifGrille() {
    pcre2_match_data_free(FDonnees);
    pcre2_code_free(FCode);
  }
  TMotifGrille(const TMotifGrille&) = delete;
  TMotifGrille& operator=(const TMotifGrille&) = delete;
  bool Trouve(const std::string& Texte) const {
    // The search is not anchored. Negative results cover both "no match" and matching errors, so a
    // cell that cannot be evaluated counts as not found.
    return pcre2_match(FCode, reinterpret_cast<PCRE2_SPTR>(Texte.data()), Texte.size(), 0, 0, FDonnees, nullptr) >= 0;
  }

private:
  pcre2_code* FCode = nullptr;
  pcre2_match_data* FDonnees = nullptr;
};

// A sort key read once by the column's nature.
struct TCleTri {
  // Points into the grid's own cell, so the key is valid only until the rows are moved.
  const std::string* Texte;
  bool Lu = false;   // read as a number or a date
  bool Lu2 = false;  // dates: read as a month ("01/" put in front)
  double Valeur = 0, Valeur2 = 0;
};

}  // namespace

void TColonneGrilleTexte::SetValeursMax(int Ligne, int Valeur) {
  if (Ligne < 0) return;
  // Grows up to the row written; the rows skipped on the way get 0.
  if (static_cast<size_t>(Ligne) >= ValeursMax.size()) ValeursMax.resize(static_cast<size_t>(Ligne) + 1, 0);
  ValeursMax[static_cast<size_t>(Ligne)] = Valeur;
}

std::string TNoeudGrille::Affichage() const {
  // A name "411" with 3 elements gives "411 (3)". This text is also how group rows are recognised,
  // so changing its form or the count without rewriting the row loses the group.
  return NbrElement > 0 ? NomNoeud + " (" + std::to_string(NbrElement) + ")" : NomNoeud;
}

TCellulesGrille::TCellulesGrille(int ColCount, int RowCount) : FColCount(ColCount) {
  FLargeurs.assign(static_cast<size_t>(ColCount), 64);
  FLignes.assign(static_cast<size_t>(RowCount), std::vector<std::string>(static_cast<size_t>(ColCount)));
}

void TCellulesGrille::SetColCount(int Valeur) {
  FColCount = Valeur;
  FLargeurs.resize(static_cast<size_t>(Valeur), 64);
  // Rows in the grid follow the new width at once; rows taken out keep theirs until RetablirLignes
  // resizes them.
  for (auto& l : FLignes) l.resize(static_cast<size_t>(Valeur));
}

void TCellulesGrille::SetRowCount(int Valeur) {
  FLignes.resize(static_cast<size_t>(std::max(Valeur, 0)), std::vector<std::string>(static_cast<size_t>(FColCount)));
  // The inner max keeps the bounds in order, as std::clamp requires: with 1 fixed row and 1 row in
  // all, the upper bound would be 0. Row then stays at 1, although no such row exists.
  Row = std::clamp(Row, FixedRows, std::max(FixedRows, RowCount() - 1));
}

const std::string& TCellulesGrille::Cells(int ACol, int ARow) const {
  if (ARow < 0 || ARow >= RowCount() || ACol < 0 || ACol >= FColCount) return TexteVideGrille();
  return FLignes[static_cast<size_t>(ARow)][static_cast<size_t>(ACol)];
}

void TCellulesGrille::SetCells(int ACol, int ARow, const std::string& Valeur) {
  if (ARow < 0 || ARow >= RowCount() || ACol < 0 || ACol >= FColCount) return;
  FLignes[static_cast<size_t>(ARow)][static_cast<size_t>(ACol)] = Valeur;
}

void TCellulesGrille::SetRows(int ARow, std::vector<std::string> Valeur) {
  // A list that is too short is padded with empty cells and one too long is cut. An index outside
  // the grid throws std::out_of_range, whereas SetCells ignores it.
  Valeur.resize(static_cast<size_t>(FColCount));
  FLignes.at(static_cast<size_t>(ARow)) = std::move(Valeur);
}

const TColonneGrilleTexte* TCellulesGrille::Colonne(int ACol) const {
  // Null for a column without a description, which Nature then treats as text. The pointer goes
  // stale when Colonnes is resized.
  return ACol >= 0 && static_cast<size_t>(ACol) < Colonnes.size() ? &Colonnes[static_cast<size_t>(ACol)] : nullptr;
}

TNatureColonne TCellulesGrille::Nature(int ACol) const {
  const TColonneGrilleTexte* c = Colonne(ACol);
  return c ? c->Nature : ncChaine;
}

bool TCellulesGrille::Booleans(int ACol, int ARow) const {
  const std::string t = UpperCase(Trim(Cells(ACol, ARow)));
  if (t == "TRUE") return true;
  if (t == "FALSE") return false;
  double v = 0;
  // Text that is neither a word nor a number reads as false, as does an empty cell.
  return TryStrToFloat(t, v) && v != 0;
}

int TCellulesGrille::Ints(int ACol, int ARow) const {
  const std::string t = Trim(Cells(ACol, ARow));
  try {
    size_t fin = 0;
    const long long v = std::stoll(t, &fin);
    // The whole text has to be consumed, so "12a" gives 0, not 12. An empty text or one beyond 64
    // bits makes stoll throw, which also ends in 0.
    return fin == t.size() && v >= INT32_MIN && v <= INT32_MAX ? static_cast<int>(v) : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

double TCellulesGrille::Floats(int ACol, int ARow) const {
  double v = 0;
  return TryStrToFloat(Cells(ACol, ARow), v) ? v : 0;
}

void TCellulesGrille::SetFloats(int ACol, int ARow, double Valeur) { SetCells(ACol, ARow, FloatToStr(Valeur)); }

// ---- Display ------------------------------------------------------------------------------------------------------

bool TCellulesGrille::EstCelluleLectureSeule(int ACol, int ARow) const {
  const TNatureColonne n = Nature(ACol);
  return !Edition || n == ncImage || n == ncBarreProgress || ACol < FixedCols || ARow < FixedRows;
}

// Starts from the raw cell text and replaces it once the text has been understood for the column's
// nature. Valide therefore stays false for an amount or date that cannot be read, and the operator
// still sees what was typed.
TAffichageCellule TCellulesGrille::Affichage(int ACol, int ARow) const {
  TAffichageCellule a;
  const std::string& cellule = Cells(ACol, ARow);
  const TColonneGrilleTexte* colonne = Colonne(ACol);
  const TNatureColonne nature = Nature(ACol);
  a.Texte = cellule;
  switch (nature) {
    case ncMontant: case ncTaux3: case ncTaux4: {
      double v = 0;
      if (!TryStrToFloat(cellule, v)) break;
      a.Valide = true;
      // Zero counts as positive.
      a.Signe = v < 0 ? -1 : 1;
      if (v == 0 && colonne && colonne->ZeroVide) {
        a.Texte.clear();
      } else {
        std::string t = Format(nature == ncMontant ? "%.2f" : nature == ncTaux3 ? "%.3f" : "%.4f", v);
        // 12.5 in a ncTaux3 column is formatted as "12.500", then takes the configured separator.
        std::replace(t.begin(), t.end(), '.', FormatSettings().DecimalSeparator);
        a.Texte = t;
      }
      break;
    }
    case ncDate: case ncDateSansJour: {
      const std::string t = Trim(cellule);
      TDateTime d = 0;
      // An empty cell is a valid date of value 0, and a value of 0 is shown as blank below.
      bool lu = t.empty();
      if (!lu) {
        // The first word is tried as the date, which drops a time written after it. If that fails,
        // the next word is tried.
        const size_t blanc = t.find(' ');
        lu = TryStrToDate(t.substr(0, blanc), d);
        if (!lu && blanc != std::string::npos) {
          const std::string suite = Trim(t.substr(blanc + 1));
          lu = TryStrToDate(suite.substr(0, suite.find(' ')), d);
        }
      }
      if (!lu) break;
      a.Valide = true;
      a.Texte = d == 0 ? std::string()
                       : nature == ncDate ? FormatDateTime(FormatSettings().ShortDateFormat, d) : FormatDateTime("mm/yyyy", d);
      break;
    }
    case ncChoix: {
      if (cellule.empty()) break;
      a.Valide = true;
      std::string libelle;
      bool trouve = false;
      if (colonne)
        for (const std::string& l : colonne->ListeValeurs) {
          const size_t egal = l.find('=');
          // The code has to equal the whole part before "=", so cell "1" does not match the entry
          // "10=Dix".
          if (egal != std::string::npos && l.compare(0, egal, cellule) == 0 && egal == cellule.size()) {
            libelle = l.substr(egal + 1);
            trouve = true;
            break;
          }
        }
      // A label found wins. Otherwise a zero is blanked if the column asks for it, and the rest
      // gets the message, including a listed code whose label is empty. For "A=Achat" the cell "A"
      // shows "Achat", or "A - Achat" with AfficherCode.
      double v = 1;
      if (trouve && !libelle.empty()) a.Texte = colonne->AfficherCode ? cellule + " - " + libelle : libelle;
      else if (colonne && colonne->ZeroVide && TryStrToFloat(cellule, v) && v == 0) a.Texte.clear();
      else a.Texte = cellule + " - Valeur non autorisée";
      break;
    }
    case ncCoche:
      // An empty cell has no check box at all, which differs from an unchecked one.
      a.Valide = a.CaseACocher = !cellule.empty();
      a.Coche = a.Valide && Booleans(ACol, ARow);
      if (a.Valide) a.Texte.clear();
      break;
    default: break;
  }
  // Only cells the operator can fill are reported missing. For dates, the text of date zero counts
  // as empty too, since EcrireTexteEdition stores it for a blank month.
  a.Manquante = colonne && !EstCelluleLectureSeule(ACol, ARow) && !colonne->CelluleVideAutorisee &&
                (cellule.empty() || ((nature == ncDate || nature == ncDateSansJour) && cellule == "30/12/1899"));
  return a;
}

std::string TCellulesGrille::TexteEdition(int ACol, int ARow) const {
  const std::string& c = Cells(ACol, ARow);
  // A cell "dd/mm/yyyy" is edited as "mm/yyyy": the first three characters, day and slash, are
  // dropped.
  if (Nature(ACol) == ncDateSansJour) return c == "30/12/1899" || c.size() < 3 ? std::string() : c.substr(3);
  return c;
}

void TCellulesGrille::EcrireTexteEdition(int ACol, int ARow, const std::string& Valeur) {
  if (Nature(ACol) == ncDateSansJour) {
    // An unchanged text is not written back, because the line below would replace the cell's day
    // with 01.
    if (Valeur == TexteEdition(ACol, ARow)) return;
    SetCells(ACol, ARow, Valeur == "  /    " || Trim(Valeur) == "/" || Trim(Valeur).empty() ? "30/12/1899" : "01/" + Valeur);
    return;
  }
  SetCells(ACol, ARow, Valeur);
}

// ---- One row at a time ------------------------------------------------------------------------------------

bool TCellulesGrille::LigneVide(int ARow) const {
  // A row outside the grid counts as blank.
  if (ARow < 0 || ARow >= RowCount()) return true;
  const auto& l = FLignes[static_cast<size_t>(ARow)];
  return std::all_of(l.begin(), l.end(), [](const std::string& c) { return c.empty(); });
}

void TCellulesGrille::InsererLigne(int NumLigne) {
  // RowCount itself is allowed and appends.
  NumLigne = std::clamp(NumLigne, 0, RowCount());
  // Once a row has been inserted on purpose, the blank filler must no longer be taken as
  // replaceable.
  FLigneBlancheAjoutee = false;
  FLignes.insert(FLignes.begin() + NumLigne, std::vector<std::string>(static_cast<size_t>(FColCount)));
}

void TCellulesGrille::SupprimerLigne(int NumLigne) {
  if (NumLigne < 0 || NumLigne >= RowCount()) return;
  FLignes.erase(FLignes.begin() + NumLigne);
  // The grid keeps at least two rows. The flag remembers that this blank one is a filler, so that
  // RetablirLignes can use it up when a row comes back.
  if (RowCount() < 2) {
    FLignes.emplace_back(static_cast<size_t>(FColCount));
    FLigneBlancheAjoutee = true;
  }
  Row = std::clamp(Row, FixedRows, std::max(FixedRows, RowCount() - 1));
}

bool TCellulesGrille::EstInvisible(int NumLigne) const {
  return std::any_of(FLignesInvisibles.begin(), FLignesInvisibles.end(),
                     [NumLigne](const TLigneInvisible& l) { return l.NumLigne == NumLigne; });
}

void TCellulesGrille::MasquerLigne(int NumLigne) {
  if (EstInvisible(NumLigne) || NumLigne < 0 || NumLigne >= RowCount()) return;
  // The content is copied before SupprimerLigne erases the row.
  FLignesInvisibles.push_back({NumLigne, FLignes[static_cast<size_t>(NumLigne)]});
  SupprimerLigne(NumLigne);
}

void TCellulesGrille::AfficherLigne(int NumLigne) {
  const auto i = std::find_if(FLignesInvisibles.begin(), FLignesInvisibles.end(),
                              [NumLigne](const TLigneInvisible& l) { return l.NumLigne == NumLigne; });
  if (i == FLignesInvisibles.end()) return;
  // Moved out before the erase, which would otherwise destroy the content.
  TLigneInvisible ligne = std::move(*i);
  FLignesInvisibles.erase(i);
  RetablirLignes({std::move(ligne)});
}

// Puts rows back in the order given, each index being the place the row must have at that moment.
// Rows go one by one while the filler can be reused; the rest are merged in one pass when their
// indexes allow it, otherwise they too go one by one.
void TCellulesGrille::RetablirLignes(std::vector<TLigneInvisible> Lignes) {
  size_t i = 0;
  // One at a time while the blank row of an emptied grid is reused, or where a row's index is not past the
  // one before it (then moving rows in a block would place them elsewhere).
  // Only the blank row left by removing the last row is reused: a blank row of the operator's own, or one
  // put back, keeps its place (taking it would lose a row and put the next ones out of the grid).
  auto reutilisable = [&](const TLigneInvisible&) {
    return FLigneBlancheAjoutee && RowCount() - FixedRows <= 1 && LigneVide(FixedRows);
  };
  auto uneLigne = [&](TLigneInvisible& l) {
    // Decided before the flag is cleared on the next line, since the test reads that flag.
    const bool reutiliser = reutilisable(l);
    FLigneBlancheAjoutee = false;
    // When the filler is reused, the row goes in at or before it, so the filler ends up last and
    // pop_back removes it. Otherwise an index past the end is brought back to an append.
    const int n = std::clamp(l.NumLigne, FixedRows, reutiliser ? std::max(FixedRows, RowCount() - 1) : RowCount());
    auto contenu = std::move(l.ContenuLigne);
    contenu.resize(static_cast<size_t>(FColCount));
    FLignes.insert(FLignes.begin() + n, std::move(contenu));
    if (reutiliser) FLignes.pop_back();
  };
  while (i < Lignes.size() && reutilisable(Lignes[i])) uneLigne(Lignes[i++]);
  // The rest in one pass when each index is past the one before and within the grid as it grows.
  bool enBloc = true;
  const int avant = RowCount();
  // With 3 rows in the grid, indexes 2 and 4 pass: 2 is within 3, and 4 is within 3 + 1. Indexes 2
  // and 5 do not, and take the slower path, which clamps.
  for (size_t j = i; j < Lignes.size() && enBloc; ++j)
    enBloc = Lignes[j].NumLigne >= FixedRows && Lignes[j].NumLigne <= avant + static_cast<int>(j - i) &&
             (j == i || Lignes[j].NumLigne > Lignes[j - 1].NumLigne);
  if (!enBloc) {
    for (; i < Lignes.size(); ++i) uneLigne(Lignes[i]);
    return;
  }
  if (i == Lignes.size()) return;
  FLigneBlancheAjoutee = false;
  std::vector<std::vector<std::string>> nouvelles;
  nouvelles.reserve(static_cast<size_t>(avant) + (Lignes.size() - i));
  // Merges old and returning rows. With H, A, B in the grid, X for index 2 and Y for index 4, the
  // result is H, A, X, B, Y. The bounds checked above guarantee that the old rows do not run out
  // before an index is reached.
  size_t ancienne = 0;
  for (; ancienne < static_cast<size_t>(FixedRows) && ancienne < FLignes.size(); ++ancienne)
    nouvelles.push_back(std::move(FLignes[ancienne]));
  for (size_t j = i; j < Lignes.size(); ++j) {
    while (static_cast<int>(nouvelles.size()) < Lignes[j].NumLigne) nouvelles.push_back(std::move(FLignes[ancienne++]));
    Lignes[j].ContenuLigne.resize(static_cast<size_t>(FColCount));
    nouvelles.push_back(std::move(Lignes[j].ContenuLigne));
  }
  for (; ancienne < FLignes.size(); ++ancienne) nouvelles.push_back(std::move(FLignes[ancienne]));
  FLignes = std::move(nouvelles);
}

void TCellulesGrille::EffacerFiltre() {
  // The rows were taken out of the ungrouped grid: put back among group rows (and collapsed groups) their
  // indexes would place them elsewhere, or past the end. The grid is ungrouped first and grouped again.
  if (!FNoeuds.empty() && !FLignesInvisibles.empty()) {
    // Saved first, as Degrouper resets the grouped column. The inner call finds no groups and
    // takes the direct path below; grouping again keeps the row order.
    const int groupe = FColonneRegrouper;
    Degrouper();
    EffacerFiltre();
    Regrouper(groupe, true);
    return;
  }
  std::vector<TLigneInvisible> lignes = std::move(FLignesInvisibles);
  FLignesInvisibles.clear();
  // Removals are undone last first, because each index was taken in the grid as it stood then.
  // RechercherLigne records from the bottom up, so its rows become ascending here and can go back
  // in one pass.
  std::reverse(lignes.begin(), lignes.end());
  RetablirLignes(std::move(lignes));
}

// ---- Sorting ------------------------------------------------------------------------------------------------

int TCellulesGrille::ComparerCles(int ACol, const std::string& A, const std::string& B) const {
  auto signe = [](double x, double y) { return x < y ? -1 : x > y ? 1 : 0; };
  switch (Nature(ACol)) {
    case ncMontant: case ncTaux3: case ncTaux4: case ncBarreProgress: {
      double x = 0, y = 0;
      // When either text is not a number the comparison gives 0.
      return TryStrToFloat(A, x) && TryStrToFloat(B, y) ? signe(x, y) : 0;
    }
    case ncDate: case ncDateSansJour: {
      TDateTime x = 0, y = 0;
      if (TryStrToDate(A, x) && TryStrToDate(B, y)) return signe(x, y);
      // Month texts such as "mm/yyyy" become readable as dates once a day is put in front.
      if (TryStrToDate("01/" + A, x) && TryStrToDate("01/" + B, y)) return signe(x, y);
      return 0;
    }
    default: {
      double x = 0, y = 0;
      // Two numeric texts compare by value, so "9" comes before "10"; otherwise the bytes are
      // compared.
      if (TryStrToFloat(A, x) && TryStrToFloat(B, y)) return signe(x, y);
      return A == B ? 0 : A < B ? -1 : 1;
    }
  }
}

void TCellulesGrille::TrierGrille(int ACol, const std::string& Ordre) {
  // A negative column means the last one sorted, or else the first non-fixed column with a
  // heading, or else the first non-fixed column.
  int colonne = ACol >= 0 ? ACol : FColonneTrier;
  if (colonne < 0) {
    for (int c = FixedCols; c < FColCount && colonne < 0; ++c)
      if (!Cells(c, 0).empty()) colonne = c;
    if (colonne < 0) colonne = FixedCols;
  }
  if (colonne >= FColCount) return;
  const int debut = FixedRows, nb = RowCount() - FixedRows;
  // The current row is remembered by content, since its index is lost in the sort. Among identical
  // rows the first one is selected at the end.
  const std::vector<std::string> courante = Row >= 0 && Row < RowCount() ? FLignes[static_cast<size_t>(Row)]
                                                                          : std::vector<std::string>();
  // Keys read once per row.
  const TNatureColonne nature = Nature(colonne);
  std::vector<TCleTri> cles(static_cast<size_t>(std::max(nb, 0)));
  for (int i = 0; i < nb; ++i) {
    TCleTri& k = cles[static_cast<size_t>(i)];
    k.Texte = &FLignes[static_cast<size_t>(debut + i)][static_cast<size_t>(colonne)];
    if (nature == ncDate || nature == ncDateSansJour) {
      k.Lu = TryStrToDate(*k.Texte, k.Valeur);
      k.Lu2 = TryStrToDate("01/" + *k.Texte, k.Valeur2);
    } else {
      k.Lu = TryStrToFloat(*k.Texte, k.Valeur);
    }
  }
  const bool nombres = nature == ncMontant || nature == ncTaux3 || nature == ncTaux4 || nature == ncBarreProgress;
  const bool dates = nature == ncDate || nature == ncDateSansJour;
  auto avant = [&](size_t a, size_t b) {
    const TCleTri &x = cles[a], &y = cles[b];
    if (dates) {
      if (x.Lu && y.Lu) return x.Valeur < y.Valeur;
      if (x.Lu2 && y.Lu2) return x.Valeur2 < y.Valeur2;
      return false;
    }
    if (x.Lu && y.Lu) return x.Valeur < y.Valeur;
    if (nombres) return false;
    return *x.Texte < *y.Texte;
  };
  std::vector<size_t> ordre(cles.size());
  std::iota(ordre.begin(), ordre.end(), 0);
  // Sorts positions, not rows, so the same permutation can also be applied to the progress-bar
  // maxima.
  std::stable_sort(ordre.begin(), ordre.end(), avant);

  std::string sens = Ordre;
  // Without an explicit order, a newly chosen column sorts ">", and the same column asked again
  // alternates: "<", then ">".
  if (sens != ">" && sens != "<") sens = colonne == FColonneTrier && FSensTri != "<" ? "<" : ">";
  FColonneTrier = colonne;
  FSensTri = sens;
  // Reverses the complete order, so rows with equal keys also change their relative order.
  if (sens == "<") std::reverse(ordre.begin(), ordre.end());

  // All rows are moved out before any is written back; writing in place would overwrite rows not
  // yet moved. The key pointers are not used after this.
  std::vector<std::vector<std::string>> lignes(ordre.size());
  for (size_t i = 0; i < ordre.size(); ++i) lignes[i] = std::move(FLignes[static_cast<size_t>(debut) + ordre[i]]);
  for (size_t i = 0; i < lignes.size(); ++i) FLignes[static_cast<size_t>(debut) + i] = std::move(lignes[i]);
  // Each row keeps its progress-bar maxima.
  for (TColonneGrilleTexte& c : Colonnes) {
    if (c.Nature != ncBarreProgress) continue;
    std::vector<int> maxima(static_cast<size_t>(RowCount()), 0);
    for (int r = 0; r < debut; ++r) maxima[static_cast<size_t>(r)] = c.GetValeurMax(r);
    // The maxima are indexed by row, so new row i takes the value of the old row that ordre[i]
    // designates.
    for (size_t i = 0; i < ordre.size(); ++i)
      maxima[static_cast<size_t>(debut) + i] = c.GetValeurMax(debut + static_cast<int>(ordre[i]));
    c.ValeursMax = std::move(maxima);
  }
  for (int r = debut; r < RowCount(); ++r)
    if (FLignes[static_cast<size_t>(r)] == courante) {
      Row = r;
      Col = colonne;
      break;
    }
}

// ---- Searching --------------------------------------------------------------------------------------------------

int TCellulesGrille::ColonneRechercheParDefaut() const {
  if (FColonneTrier >= 0) return FColonneTrier;
  for (int c = FixedCols; c < FColCount; ++c) {
    const TColonneGrilleTexte* d = Colonne(c);
    // A column without a description is searched as text.
    if (!d || (d->Nature != ncImage && d->Nature != ncCoche)) return c;
  }
  return FixedCols;
}

void TCellulesGrille::RechercherLigne(const std::vector<std::string>& Textes, const std::vector<int>& ColonnesRecherchees) {
  // Read before Degrouper resets it, so the grouping can be rebuilt over the rows that remain.
  const int groupe = FColonneRegrouper;
  if (!FNoeuds.empty()) Degrouper();
  EffacerFiltre();
  std::vector<std::unique_ptr<TMotifGrille>> motifs;
  std::vector<int> colonnes;
  const bool parDefaut = ColonnesRecherchees.empty() || ColonnesRecherchees[0] <= -1;
  for (size_t i = 0; i < Textes.size(); ++i) {
    if (Textes[i].empty()) continue;
    // The patterns are compiled before any row is taken out, so an incorrect text throws while all
    // filtered rows are back in the grid.
    motifs.push_back(std::make_unique<TMotifGrille>(Textes[i]));
    // Texts and columns are paired by i, so an empty text that is skipped does not shift the ones
    // after it. A text beyond the column list uses the default column.
    colonnes.push_back(parDefaut ? ColonneRechercheParDefaut()
                                 : i < ColonnesRecherchees.size() ? ColonnesRecherchees[i] : ColonneRechercheParDefaut());
  }
  auto garde = [&](const std::vector<std::string>& ligne) {
    // A row stays only if every text is found, each in its own column. With no text, all rows
    // stay.
    for (size_t m = 0; m < motifs.size(); ++m) {
      bool trouve = false;
      if (colonnes[m] == -2) {
        // For -2, a match in any non-fixed column wider than 0 is enough; hidden columns are
        // passed over.
        for (int c = FixedCols; c < FColCount && !trouve; ++c)
          trouve = FLargeurs[static_cast<size_t>(c)] > 0 && motifs[m]->Trouve(ligne[static_cast<size_t>(c)]);
      } else if (colonnes[m] >= 0 && colonnes[m] < FColCount) {
        trouve = motifs[m]->Trouve(ligne[static_cast<size_t>(colonnes[m])]);
      }
      if (!trouve) return false;
    }
    return true;
  };
  // From the last row up, as rows are removed one by one: each removed row keeps the index it had.
  std::vector<std::vector<std::string>> gardees;
  const int n = RowCount();
  std::vector<bool> garder(static_cast<size_t>(n), true);
  for (int r = n - 1; r >= FixedRows; --r) {
    garder[static_cast<size_t>(r)] = garde(FLignes[static_cast<size_t>(r)]);
    if (!garder[static_cast<size_t>(r)]) FLignesInvisibles.push_back({r, FLignes[static_cast<size_t>(r)]});
  }
  for (int r = 0; r < n; ++r)
    if (garder[static_cast<size_t>(r)]) gardees.push_back(std::move(FLignes[static_cast<size_t>(r)]));
  const bool retirees = static_cast<int>(gardees.size()) < n;
  FLignes = std::move(gardees);
  if (RowCount() < 2) {
    FLignes.emplace_back(static_cast<size_t>(FColCount));
    // The blank row is marked as filler only when the search removed something; a grid that was
    // short already keeps its row.
    if (retirees) FLigneBlancheAjoutee = true;
  }
  Row = std::clamp(Row, FixedRows, std::max(FixedRows, RowCount() - 1));
  if (groupe >= 0) Regrouper(groupe, true);
}

// ---- Groups -----------------------------------------------------------------------------------------------------

int TCellulesGrille::IndexNoeud(const std::string& Texte) const {
  if (Texte.empty()) return -1;
  // Accepts the name or the display text, and the lowest index wins; Regrouper and Degrouper
  // reproduce this rule with maps.
  for (size_t i = 0; i < FNoeuds.size(); ++i)
    if (FNoeuds[i].NomNoeud == Texte || FNoeuds[i].Affichage() == Texte) return static_cast<int>(i);
  return -1;
}

bool TCellulesGrille::EstNoeud(int ARow, int& Index) const {
  Index = -1;
  if (FNoeuds.empty() || FColonneNomNoeud < 0) return false;
  const std::string& t = Cells(FColonneNomNoeud, ARow);
  Index = IndexNoeud(t);
  // The name alone is not enough: a data cell holding "411" is not the group row that shows "411
  // (3)".
  return Index >= 0 && t == FNoeuds[static_cast<size_t>(Index)].Affichage();
}

int TCellulesGrille::GetParentNoeud(int ARow) const {
  int index = -1;
  // Walks up to the nearest group row, the row itself included; -1 means that the row stands above
  // the first group.
  for (int r = ARow; r >= FixedRows; --r)
    if (EstNoeud(r, index)) return index;
  return -1;
}

int TCellulesGrille::GetLigneNoeud(int Index) const {
  if (Index < 0 || static_cast<size_t>(Index) >= FNoeuds.size()) return FixedRows;
  const std::string affichage = FNoeuds[static_cast<size_t>(Index)].Affichage();
  for (int r = FixedRows; r < RowCount(); ++r)
    if (Cells(FColonneNomNoeud, r) == affichage) return r;
  return FixedRows;
}

int TCellulesGrille::GetPositionNoeud(int ARow) const {
  int index = -1;
  // Distance to the group row above: 0 on the group row itself, and ARow unchanged when there is
  // none.
  for (int r = ARow; r >= FixedRows; --r)
    if (EstNoeud(r, index)) return ARow - r;
  return ARow;
}

// Hides the grouping column and inserts a row above the first occurrence of each value. Equal
// values must already be adjacent, since later occurrences get no row of their own: DejaTrier is
// the caller's statement that they are. Rows with an empty value join no group and get no group
// row.
void TCellulesGrille::Regrouper(int Colonne, bool DejaTrier) {
  if (Colonne < FixedCols || Colonne >= FColCount) return;
  if (!DejaTrier) TrierGrille(Colonne, ">");
  FColonneRegrouper = Colonne;
  // Kept so that Degrouper can restore the width after -1 hides the column.
  FColonneTailleInit = FLargeurs[static_cast<size_t>(Colonne)];
  FLargeurs[static_cast<size_t>(Colonne)] = -1;
  // The name goes into the first non-fixed column that is not the hidden one: with 1 fixed column,
  // grouping on column 1 puts it in column 2.
  FColonneNomNoeud = FixedCols == Colonne ? FixedCols + 1 : FixedCols;
  // Group rows inserted above the first row of each value, in one pass; the first group whose name or
  // display text is the value takes the row, as the search by text does.
  std::unordered_map<std::string, int> parTexte;
  auto indexPour = [&](const std::string& v) {
    const auto i = parTexte.find(v);
    return i == parTexte.end() ? -1 : i->second;
  };
  auto indexer = [&](const std::string& texte, int index) {
    auto [i, nouveau] = parTexte.emplace(texte, index);
    // Keeps the lowest index for a text, as IndexNoeud would return.
    if (!nouveau && i->second > index) i->second = index;
  };
  for (size_t i = 0; i < FNoeuds.size(); ++i) {
    indexer(FNoeuds[i].NomNoeud, static_cast<int>(i));
    indexer(FNoeuds[i].Affichage(), static_cast<int>(i));
  }
  std::vector<std::vector<std::string>> lignes;
  lignes.reserve(FLignes.size() + 64);
  // SIZE_MAX marks a group that existed before this call and so has no row created here to update.
  std::vector<size_t> ligneDuNoeud(FNoeuds.size(), SIZE_MAX);
  for (int r = 0; r < FixedRows && r < RowCount(); ++r) lignes.push_back(std::move(FLignes[static_cast<size_t>(r)]));
  for (int r = FixedRows; r < RowCount(); ++r) {
    auto& ligne = FLignes[static_cast<size_t>(r)];
    // A copy, because the row is moved away at the end of the turn.
    const std::string valeur = ligne[static_cast<size_t>(Colonne)];
    if (!valeur.empty()) {
      int index = indexPour(valeur);
      // A display text matches only while the group's count gives that text.
      if (index >= 0 && FNoeuds[static_cast<size_t>(index)].NomNoeud != valeur &&
          FNoeuds[static_cast<size_t>(index)].Affichage() != valeur)
        index = -1;
      if (index < 0) {
        FNoeuds.push_back({valeur, 0, true, {}});
        index = static_cast<int>(FNoeuds.size()) - 1;
        indexer(valeur, index);
        ligneDuNoeud.push_back(lignes.size());
        lignes.emplace_back(static_cast<size_t>(FColCount));
      }
      // Taken after the push_back above, which may reallocate the vector and invalidate
      // references.
      TNoeudGrille& noeud = FNoeuds[static_cast<size_t>(index)];
      // Counting changes the display text, so the map must follow: going from 2 to 3, "411 (2)" is
      // removed and "411 (3)" added. The name itself stays indexed.
      const std::string ancien = noeud.Affichage();
      ++noeud.NbrElement;
      if (ancien != noeud.NomNoeud)
        if (const auto i = parTexte.find(ancien); i != parTexte.end() && i->second == index) parTexte.erase(i);
      indexer(noeud.Affichage(), index);
      if (ligneDuNoeud[static_cast<size_t>(index)] != SIZE_MAX)
        lignes[ligneDuNoeud[static_cast<size_t>(index)]][static_cast<size_t>(FColonneNomNoeud)] = noeud.Affichage();
    }
    lignes.push_back(std::move(ligne));
  }
  FLignes = std::move(lignes);
}

// Folding moves the group's rows from the grid into the group; unfolding moves them back. Index
// must be valid and LigneNoeud must be the group's row, with its elements directly below; the
// callers see to both.
void TCellulesGrille::BasculerNoeud(int Index, int LigneNoeud, bool Reduire) {
  TNoeudGrille& noeud = FNoeuds[static_cast<size_t>(Index)];
  const int n = noeud.NbrElement;
  if (Reduire) {
    const int fin = std::min(LigneNoeud + n, RowCount() - 1);
    for (int r = fin; r > LigneNoeud; --r) {
      if (std::any_of(noeud.Lignes.begin(), noeud.Lignes.end(), [r](const TLigneInvisible& l) { return l.NumLigne == r; }))
        continue;
      noeud.Lignes.push_back({r, std::move(FLignes[static_cast<size_t>(r)])});
    }
    // Erased in one go after the loop, so the indexes used there stay true.
    if (fin > LigneNoeud) FLignes.erase(FLignes.begin() + LigneNoeud + 1, FLignes.begin() + fin + 1);
  } else {
    std::vector<TLigneInvisible> lignes = std::move(noeud.Lignes);
    noeud.Lignes.clear();
    // The stored indexes may be out of date, since folding other groups moves this one. Rows were
    // stored from the bottom up: for 3 rows and a group row now at 2 they get 5, 4, 3, then are
    // reversed to 3, 4, 5 as RetablirLignes needs.
    for (size_t k = 0; k < lignes.size(); ++k) lignes[k].NumLigne = LigneNoeud + n - static_cast<int>(k);
    std::reverse(lignes.begin(), lignes.end());
    RetablirLignes(std::move(lignes));
  }
  noeud.Derouler = !Reduire;
  Row = std::clamp(Row, FixedRows, std::max(FixedRows, RowCount() - 1));
}

void TCellulesGrille::DeroulerReduireNoeud(int Index, bool Reduire) {
  if (Index < 0 || static_cast<size_t>(Index) >= FNoeuds.size()) return;
  // Derouler equal to Reduire means there is something to do: an open group to fold or a folded
  // one to open.
  if (FNoeuds[static_cast<size_t>(Index)].Derouler != Reduire) return;
  BasculerNoeud(Index, GetLigneNoeud(Index), Reduire);
}

void TCellulesGrille::DeroulerReduireTout(bool Reduire) {
  if (FNoeuds.empty()) return;
  // Group rows found by their display text, each group once.
  std::unordered_map<std::string, int> parAffichage;
  for (size_t i = 0; i < FNoeuds.size(); ++i) parAffichage.emplace(FNoeuds[i].Affichage(), static_cast<int>(i));
  // RowCount is read again at each turn, because folding and unfolding change it while the loop
  // runs. The map dismisses ordinary rows cheaply and EstNoeud confirms the others.
  for (int r = FixedRows; r < RowCount(); ++r) {
    const auto i = parAffichage.find(Cells(FColonneNomNoeud, r));
    if (i == parAffichage.end()) continue;
    int index = -1;
    if (!EstNoeud(r, index) || FNoeuds[static_cast<size_t>(index)].Derouler != Reduire) continue;
    BasculerNoeud(index, r, Reduire);
  }
}

void TCellulesGrille::Degrouper() {
  if (FColonneRegrouper < 0 && FNoeuds.empty()) return;
  // Folded rows live inside their groups, so they must return to the grid before FNoeuds is
  // cleared, or they would be lost.
  DeroulerReduireTout(false);
  // Group rows recognised as EstNoeud does (the first group named or displayed so, showing its display
  // text), through two maps rather than a walk of the groups for every row.
  std::unordered_map<std::string, int> parNom, parAffichage;
  for (size_t i = 0; i < FNoeuds.size(); ++i) {
    parNom.emplace(FNoeuds[i].NomNoeud, static_cast<int>(i));
    parAffichage.emplace(FNoeuds[i].Affichage(), static_cast<int>(i));
  }
  auto estNoeud = [&](const std::string& t) {
    if (t.empty()) return false;
    int index = INT32_MAX;
    if (const auto i = parNom.find(t); i != parNom.end()) index = i->second;
    if (const auto i = parAffichage.find(t); i != parAffichage.end()) index = std::min(index, i->second);
    // The first group with that name or display text has to show exactly this text; otherwise the
    // row is data and is kept.
    return index != INT32_MAX && FNoeuds[static_cast<size_t>(index)].Affichage() == t;
  };
  std::vector<std::vector<std::string>> lignes;
  lignes.reserve(FLignes.size());
  for (int r = 0; r < RowCount(); ++r) {
    if (r >= FixedRows && FColonneNomNoeud >= 0 && estNoeud(FLignes[static_cast<size_t>(r)][static_cast<size_t>(FColonneNomNoeud)]))
      continue;
    lignes.push_back(std::move(FLignes[static_cast<size_t>(r)]));
  }
  const bool retirees = lignes.size() < FLignes.size();
  FLignes = std::move(lignes);
  if (RowCount() < 2) {
    FLignes.emplace_back(static_cast<size_t>(FColCount));
    if (retirees) FLigneBlancheAjoutee = true;
  }
  // The width is restored before the saved column and size are reset below.
  if (FColonneRegrouper >= 0) FLargeurs[static_cast<size_t>(FColonneRegrouper)] = FColonneTailleInit;
  FNoeuds.clear();
  FColonneRegrouper = FColonneNomNoeud = FColonneTailleInit = -1;
  Row = std::clamp(Row, FixedRows, std::max(FixedRows, RowCount() - 1));
}

// ---- Merged areas -------------------------------------------------------------------------------------------

void TCellulesGrille::FusionnerCellule(int ACol, int ARow, int PlageX, int PlageY, TAlignementFusionH AlignementH,
                                       TAlignementFusionV AlignementV) {
  FFusions.push_back(TFusionGrille{ACol, ARow, PlageX, PlageY, AlignementH, AlignementV});
}

void TCellulesGrille::SupprimerFusion(int ACol, int ARow) {
  const auto it = std::find_if(FFusions.begin(), FFusions.end(), [&](const TFusionGrille& f) {
    // The area is found by the cell it was created with; naming another cell inside it removes
    // nothing.
    return f.ColFusion == ACol && f.LigneFusion == ARow;
  });
  if (it != FFusions.end()) FFusions.erase(it);
}

const TFusionGrille* TCellulesGrille::FusionDe(int ACol, int ARow) const {
  if (!FusionsActives()) return nullptr;
  // Where areas overlap, the one added first wins. The returned pointer is valid until the list of
  // merged areas changes.
  for (const TFusionGrille& f : FFusions)
    if (f.Contient(ACol, ARow)) return &f;
  return nullptr;
}

}  // namespace kel
