// The cells of the program's string grids and their row operations, without pixels: row 0 and column 0 are
// the fixed title row and column, included in the coordinates as the grids always counted them. Columns
// carry a nature (text, amount, rates, dates, choice, list, image, check box, progress bar) that decides
// how keys compare and how a cell reads as a number or a Boolean. Rows filtered out by a search and rows of
// collapsed groups are held aside with the index they had, and come back there.
//
// The row operations have the effect of moving rows one at a time (a filtered row removed and the rows
// below it moved up, then put back from the last removed), but move them in blocks: a search, its
// clearing, a grouping and the collapse or expansion of a group each rewrite the rows once. The one-row
// operations (MasquerLigne, AfficherLigne, InsererLigne, SupprimerLigne) remain for the callers that move a
// single row. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "foundation/log/U_KELException.h"

namespace kel {

enum TNatureColonne { ncChaine, ncMontant, ncTaux3, ncTaux4, ncDate, ncDateSansJour, ncChoix, ncListe, ncImage, ncCoche,
                      ncBarreProgress };

struct TColonneGrilleTexte {
  TNatureColonne Nature = ncChaine;
  std::vector<std::string> ListeValeurs;  // ncChoix: "code=label" lines; ncListe: the items
  std::vector<int> ValeursMax;             // ncBarreProgress: each row's maximum (0 beyond)
  bool AfficherCode = true;
  bool CelluleVideAutorisee = true;
  bool ZeroVide = false;
  bool AfficherBouton = false;
  int GetValeurMax(int Ligne) const {
    return Ligne >= 0 && static_cast<size_t>(Ligne) < ValeursMax.size() ? ValeursMax[static_cast<size_t>(Ligne)] : 0;
  }
  void SetValeursMax(int Ligne, int Valeur);
};

// A row held aside: the index it had and its cells.
struct TLigneInvisible {
  int NumLigne = 0;
  std::vector<std::string> ContenuLigne;
};

// A group: the grouped value, its row count, expanded or not, its rows while collapsed.
struct TNoeudGrille {
  std::string NomNoeud;
  int NbrElement = 0;
  bool Derouler = true;
  std::vector<TLigneInvisible> Lignes;
  // The name, and " (count)" when the count is above 0.
  std::string Affichage() const;
};

// How a data cell shows (before the owner's hooks): its text; Valide for a cell its nature reads (a number,
// a date, a known choice, a filled check box); Signe -1 or 1 for a valid number (its colour), 0 otherwise;
// CaseACocher and Coche for a check box; Manquante for an empty cell of a column that refuses them.
struct TAffichageCellule {
  std::string Texte;
  bool Valide = false;
  int Signe = 0;
  bool CaseACocher = false;
  bool Coche = false;
  bool Manquante = false;
};

// A merged area: its top-left cell, its width in columns and height in rows, and how its text is aligned.
enum TAlignementFusionH { afGauche, afDroite, afCentreH };
enum TAlignementFusionV { afHaut, afBas, afCentreV };
struct TFusionGrille {
  int ColFusion = 0, LigneFusion = 0, PlageX = 1, PlageY = 1;
  TAlignementFusionH AlignementH = afGauche;
  TAlignementFusionV AlignementV = afHaut;
  bool Contient(int ACol, int ARow) const {
    return ACol >= ColFusion && ACol < ColFusion + PlageX && ARow >= LigneFusion && ARow < LigneFusion + PlageY;
  }
};

// A search text that is no valid expression.
KEL_CLASSE_EXCEPTION(ERechercheGrille, Exception);

class TCellulesGrille {
public:
  TCellulesGrille(int ColCount = 5, int RowCount = 5);

  // ---- Cells ----
  int ColCount() const { return FColCount; }
  int RowCount() const { return static_cast<int>(FLignes.size()); }
  void SetColCount(int Valeur);
  void SetRowCount(int Valeur);
  int FixedCols = 1;
  int FixedRows = 1;
  const std::string& Cells(int ACol, int ARow) const;
  void SetCells(int ACol, int ARow, const std::string& Valeur);
  const std::vector<std::string>& Rows(int ARow) const { return FLignes.at(static_cast<size_t>(ARow)); }
  void SetRows(int ARow, std::vector<std::string> Valeur);
  int ColWidths(int ACol) const { return FLargeurs.at(static_cast<size_t>(ACol)); }
  void SetColWidths(int ACol, int Valeur) { FLargeurs.at(static_cast<size_t>(ACol)) = Valeur; }
  // The current cell.
  int Col = 1;
  int Row = 1;
  // Column descriptions; columns beyond them are text.
  std::vector<TColonneGrilleTexte> Colonnes;
  const TColonneGrilleTexte* Colonne(int ACol) const;
  TNatureColonne Nature(int ACol) const;

  // Read-only: not editable at all, an image or progress-bar column, or a fixed cell.
  bool Edition = true;
  bool EstCelluleLectureSeule(int ACol, int ARow) const;
  TAffichageCellule Affichage(int ACol, int ARow) const;
  // The edit text of a cell (month and year of a month cell) and the cell a typed text gives.
  std::string TexteEdition(int ACol, int ARow) const;
  void EcrireTexteEdition(int ACol, int ARow, const std::string& Valeur);

  // ---- Typed access ----
  bool Booleans(int ACol, int ARow) const;
  void SetBooleans(int ACol, int ARow, bool Valeur) { SetCells(ACol, ARow, Valeur ? "-1" : "0"); }
  int Ints(int ACol, int ARow) const;
  void SetInts(int ACol, int ARow, int Valeur) { SetCells(ACol, ARow, std::to_string(Valeur)); }
  double Floats(int ACol, int ARow) const;
  void SetFloats(int ACol, int ARow, double Valeur);

  // ---- One row at a time ----
  void InsererLigne(int NumLigne);
  // Rows below move up; a grid keeps its title row and one data row.
  void SupprimerLigne(int NumLigne);
  // Into the filtered-out rows (once per index), then removed.
  void MasquerLigne(int NumLigne);
  // Back from the filtered-out rows at its index (the blank row left by removing the last row is reused;
  // a blank row of the operator's own is not).
  void AfficherLigne(int NumLigne);
  const std::vector<TLigneInvisible>& LignesInvisibles() const { return FLignesInvisibles; }
  bool EstInvisible(int NumLigne) const;

  // ---- Sorting ----
  // By column ACol (-1: the sort column, else the first data column with a title); Ordre ">" or "<", or
  // empty to toggle. The row that was current stays current.
  void TrierGrille(int ACol, const std::string& Ordre);
  int RecupererColonneTrier() const { return FColonneTrier; }
  const std::string& RecupererSensTri() const { return FSensTri; }
  // Key order of a column's nature: -1, 0 or 1.
  int ComparerCles(int ACol, const std::string& A, const std::string& B) const;

  // ---- Searching ----
  // Keeps the data rows in which every non-empty text matches (blanks between words match anything, case
  // ignored, PCRE syntax otherwise) in its column: -1 or less first: the default column for all; -2: any
  // visible data column. A grouped grid is ungrouped first and grouped again after. A text that is no
  // valid expression raises ERechercheGrille, the grid ungrouped with every row shown.
  void RechercherLigne(const std::vector<std::string>& Textes, const std::vector<int>& ColonnesRecherchees);
  void RechercherLigne(const std::string& Texte, int ColonneRecherchee) {
    RechercherLigne(std::vector<std::string>{Texte}, std::vector<int>{ColonneRecherchee});
  }
  // Every filtered-out row back at its index; a grouped grid is ungrouped for it and grouped again.
  void EffacerFiltre();

  // ---- Groups ----
  void Regrouper(int Colonne, bool DejaTrier);
  void Degrouper();
  const std::vector<TNoeudGrille>& Noeuds() const { return FNoeuds; }
  int ColonneRegrouper() const { return FColonneRegrouper; }
  int ColonneNomNoeud() const { return FColonneNomNoeud; }
  // The group whose name or display text is the text (-1 for an empty text or none).
  int IndexNoeud(const std::string& Texte) const;
  bool EstNoeud(int ARow, int& Index) const;
  int GetParentNoeud(int ARow) const;
  int GetLigneNoeud(int Index) const;
  int GetPositionNoeud(int ARow) const;
  // The group's rows taken aside or put back under its row.
  void DeroulerReduireNoeud(int Index, bool Reduire);
  void DeroulerReduireTout(bool Reduire);

  // ---- Merged areas ----
  void FusionnerCellule(int ACol, int ARow, int PlageX, int PlageY, TAlignementFusionH AlignementH,
                        TAlignementFusionV AlignementV);
  // Deletes the first area whose top-left cell is that one.
  void SupprimerFusion(int ACol, int ARow);
  const std::vector<TFusionGrille>& Fusions() const { return FFusions; }
  // Areas count only while the grid has neither groups nor filtered-out rows: their cells are where they
  // were declared only then.
  bool FusionsActives() const { return !FFusions.empty() && FNoeuds.empty() && FLignesInvisibles.empty(); }
  // The first area holding the cell while areas count, else none.
  const TFusionGrille* FusionDe(int ACol, int ARow) const;

private:
  bool LigneVide(int ARow) const;
  void BasculerNoeud(int Index, int LigneNoeud, bool Reduire);
  // Puts rows back at their indexes, in that order, as AfficherLigne one after the other would.
  void RetablirLignes(std::vector<TLigneInvisible> Lignes);
  int ColonneRechercheParDefaut() const;

  int FColCount;
  std::vector<std::vector<std::string>> FLignes;
  std::vector<int> FLargeurs;
  std::vector<TLigneInvisible> FLignesInvisibles;
  std::vector<TNoeudGrille> FNoeuds;
  std::vector<TFusionGrille> FFusions;
  int FColonneRegrouper = -1, FColonneNomNoeud = -1, FColonneTailleInit = -1;
  int FColonneTrier = -1;
  std::string FSensTri;
  // The blank data row a grid keeps when its last row is removed: the first row put back takes its place.
  bool FLigneBlancheAjoutee = false;
};

}  // namespace kel
