// What the grids share without pixels: the sort arrow of a column title (which image, where, and whether it
// fits), the copy of a data grid's rows as tab-separated text, the export of that text to a spreadsheet
// program in blocks, and the rule of the amount cells on Tab. The drawing itself is the Qt grids' own.
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/memtable/MemTable.h"

namespace kel {

// ---- Sort arrow in a column title ---------------------------------------------------------------------------

enum class TAlignementTitre { Gauche, Droite, Centre };

// A data grid's caption ends with the direction marker the sorting screen wrote into it: ">" ascending
// (image 0), "<" descending (image 1). Without marker: nothing.
struct TTitreTrie {
  std::string Titre;  // the caption without its marker, trimmed
  int NumImage = -1;
};
std::optional<TTitreTrie> TitreTrieDataGrid(const std::string& Caption);
// A string grid's sort direction: image 0 for ">", 1 otherwise.
int ImageTriStringGrid(const std::string& SensTri);

// Where a title's image goes inside the title rectangle [Gauche, Droite). Dessiner false: too narrow, nothing
// is drawn (the title is not empty and the rectangle is narrower than its text + 18 pixels, + 4 more when
// it is not the column being sorted). RedessinerTitre: the title ends with ">" or "<" and is written again
// on the fixed-cell background. XImage: left edge of the image, absent for a negative image number.
struct TPlacementImageTitre {
  bool Dessiner = false;
  bool RedessinerTitre = false;
  std::optional<int> XImage;
};
TPlacementImageTitre PlacerImageTitre(int Gauche, int Droite, const std::string& Titre, int LargeurTitre,
                                      int LargeurImage, int NumImage, TAlignementTitre Alignement,
                                      bool ColTitreEnCours);

// ---- Copy of a data grid -------------------------------------------------------------------------------------

struct TColonneGrille {
  std::string FieldName;
  std::string Titre;  // the column's title caption (empty: the field's display label)
  bool Visible = true;
};

// What the copy reads of a data grid.
struct TGrilleDonnees {
  TDataSource* DataSource = nullptr;
  std::vector<TColonneGrille> Colonnes;
  bool Titres = true;           // the grid shows titles
  bool MultiSelection = false;  // several rows can be selected
  std::vector<TBookmark> LignesSelectionnees;
};

// A value as the copy writes it: a Boolean "O" or "N", the date 30/12/1899 empty, an amount in the money
// format, any other field its text; line breaks and tabs become a blank, double quotes are removed.
std::string ValeurCopieChamp(TField& Champ);
// The grid's rows as text: a title line when the grid shows titles, then the selected rows (several of
// them) or every row from the first, tab-separated cells, CRLF lines, NUL characters removed. Columns: the
// dataset's fields, in field order, that a visible column shows. With CurseurStatic the dataset comes back to
// its row and its controls are told nothing; without it the cursor stays after the last row copied. No data
// source or dataset: empty.
std::string TexteCopieGrille(const TGrilleDonnees& Grille, bool CurseurStatic);
// The same text put on the clipboard (left alone when there is nothing to copy).
void CopierDBGridDansClipBoard(const TGrilleDonnees& Grille, bool CurseurStatic);

// ---- Export to a spreadsheet program ----------------------------------------------------------------------------

// The spreadsheet program driven by automation. The local one refuses to start: Linux has no such peer
// unless a program installs one.
class ITableur {
public:
  virtual ~ITableur() = default;
  // Starts the program and adds a workbook.
  virtual void Demarrer() = 0;
  // Selects, on the active sheet of the first workbook, rows LigneDebut to LigneFin (1-based) of columns 1 to
  // NbColonnes and pastes the clipboard there.
  virtual void Coller(int LigneDebut, int LigneFin, int NbColonnes) = 0;
  // Selects the first cell and shows the program.
  virtual void Afficher() = 0;
};
ITableur& Tableur();
void DefinirTableur(std::shared_ptr<ITableur> Valeur);

// Lines accumulated before each paste.
inline constexpr int LignesParCollageTableur = 250000;
// Pastes the grid text into a new workbook, in blocks of LignesParCollageTableur lines through the
// clipboard, which is left empty. Raises what the program raised; when it does not start, the clipboard
// keeps the text.
void ExporterTexteVersTableur(const std::string& Texte);

// ---- Amount cells on Tab -------------------------------------------------------------------------------------

// The in-place editor of a numeric field holding exactly "-" is emptied, one holding exactly "," shows
// "0,"; in both cases the field becomes 0 (a currency for float and currency fields, an integer otherwise).
struct TTabMontant {
  bool Applique = false;
  std::string TexteEditeur;
  bool ZeroMonetaire = false;
};
bool EstChampNumerique(TFieldType Type);
TTabMontant RegleTabMontant(TFieldType Type, const std::string& TexteEditeur);

}  // namespace kel
