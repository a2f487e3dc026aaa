// The inventory annotations' workbook, without windows: the lines shown written as a spreadsheet, one sheet per
// three-character account prefix (firm and dossier blocks, title, column heads, an account line before each
// account, one row per line), as an OpenDocument flat file that the office suite turns into the workbook the
// user opens; and the completed workbook, which the suite turns back into that flat form, read and brought
// into the lines: quantities out, exit dates, kinds, sale prices and annotations, through the same checks as
// a line typed in the window. Main thread only.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "assets/yearend/AnnotationInventaire.h"

namespace kel {

// "A" to "Z", then two letters ("AA" for 27, "AZ" for 52).
std::string LettreColonne(int Numero);

struct TEntetesClasseur {
  // The firm's name and its address on three lines; the dossier's the same way.
  std::array<std::string, 4> Cabinet, Dossier;
  // The dossier's folder name (blanks as "-") and display name.
  std::string Titre;
  TDateTime FinExercice = 0;
};
// The open firm and dossier, their parameters bound.
TEntetesClasseur LireEntetesClasseur();

// The workbook of Lignes (the window's lines shown, in any order: written by account then number).
std::string ClasseurAnnotationsODS(const std::vector<TLigneAnnotation>& Lignes, const TEntetesClasseur& Entetes);

// A sheet's cells as their shown texts, row by row from row 1, column by column from column A (a cell hidden
// by a merge keeps its text); trailing empty rows are not kept.
struct TFeuilleClasseur {
  std::string Nom;
  std::vector<std::vector<std::string>> Cellules;
  // The text of the cell at row Ligne, column Colonne (both from 1); empty beyond what was read.
  std::string Texte(int Ligne, int Colonne) const;
};
// The sheets of an OpenDocument flat spreadsheet, in order; EKELException "Classeur illisible !" when the text
// is not one.
std::vector<TFeuilleClasseur> LireClasseurODS(const std::string& Xml);

// The line an imported row changed, posted through the window's checks: true when kept, false when refused
// (the window has said why): the import stops there, the rows before it staying brought in.
using TPosterLigneImport = std::function<bool(size_t Index, const TLigneAnnotation& Saisie)>;

// Brings the sheets into Lignes. Visibles: the lines the window shows; as many sheets are read as they have
// account prefixes. A row refused (its exit date, an unreadable amount, an asset the window does not hold) goes
// to Erreurs and the import goes on. False when a post was refused.
bool ImporterClasseurAnnotations(std::vector<TLigneAnnotation>& Lignes, const std::vector<size_t>& Visibles,
                                 const std::vector<TFeuilleClasseur>& Feuilles, TDateTime FinExercice,
                                 const TPosterLigneImport& Poster, std::vector<std::string>& Erreurs);

}  // namespace kel
