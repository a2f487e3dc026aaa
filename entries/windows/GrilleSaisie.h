// The rules of the entry grid control (TDbGridSaisie, entries/windows/qt/DbGridSaisie.h) without its widgets:
// the cell descriptions of its DessinColonne lines and the drawing decision they give a cell, the editor a
// column opens and the characters that open it, the next editable column with the record move it decides,
// the saved line of the duplication command, and the column order of OrdonnerColonnes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/Couleurs.h"
#include "ui/StylesPolice.h"

namespace kel {

class TMemTable;

// ---- Cell descriptions --------------------------------------------------------------------------------------

enum TOperateur { toInferieur, toInferieurEgale, toEgale, toSuperieur, toSuperieurEgale, toDifferent, toImageList };

// Font styles (fsGras...): the four low bits of the description's integer.
struct TDesCol {
  std::string Champ;           // field of the column, or "*" for every column
  std::string ChampCondition;  // field tested; empty: the column's own
  std::string Valeur;          // compared with (toImageList: the values joined by ",")
  TOperateur Operateur = toEgale;
  int32_t Icone = -1;
  TColor CouleurTexte = clWindowText;
  TColor CouleurFond = clWindow;
  TColor CouleurReadOnly = clWindow;
  bool CouleurFondPrioritaire = false;
  unsigned Styles = 0;
  std::vector<std::string> ImageListValeurs;
  std::vector<int32_t> ImageListIcones;

  TDesCol() = default;
  // For toImageList, the values and icons (Icones: indexes joined by ",") are paired in order when both are
  // given with as many commas; a pair whose value is empty or whose icon is no integer from 0 is dropped.
  TDesCol(std::string Champ, std::string ChampCondition, std::string Valeur, TOperateur Operateur, int32_t Icone,
          TColor CouleurTexte, TColor CouleurFond, TColor CouleurReadOnly, bool CouleurFondPrioritaire, unsigned Styles,
          const std::string& Icones = std::string());

  // The icon indexes joined by ",".
  std::string Icones() const;
  // Holds for the tested value: the six comparisons on texts (character codes, case counts); toImageList when
  // the value is one of the list's, IndexImage then its icon (-1 otherwise).
  bool Vrai(const std::string& ValeurTest, int32_t& IndexImage) const;
  // Merges another description: its icon when from 0, its text colour when not window text, its background
  // and read-only colour when not window colour, its styles when any.
  void Cumuler(const TDesCol& Autre);
};

class TLstDesCol {
public:
  void Ajouter(const TDesCol& D) { FListe.push_back(D); }
  // The first index from IndexDepart on whose Champ is exactly Champ; -1 when none or IndexDepart is outside.
  int TrouverChamp(const std::string& Champ, int IndexDepart) const;
  const TDesCol& Lire(int Index) const { return FListe.at(static_cast<size_t>(Index)); }
  TDesCol& Modifier(int Index) { return FListe.at(static_cast<size_t>(Index)); }
  int Count() const { return static_cast<int>(FListe.size()); }
  void Vider() { FListe.clear(); }

private:
  std::vector<TDesCol> FListe;
};

// A colour of a description line: "$" and hexadecimal digits (BGR), a standard name beginning with "cl", or a
// named application colour ("GRISE_CLAIR_VR", ...); Defaut for an empty text.
TColor CouleurDescription(const std::string& Texte, TColor Defaut);
// The lines of DessinColonne ("#CHAMP;CHAMPCONDITION;OPERATEUR;VALEUR;N°Icone;CouleurTexte;CouleurFond;Style;
// CouleurReadOnly;CouleurFondPrioritaire;"): trimmed, blank lines and lines beginning with "#" skipped,
// missing trailing fields empty.
TLstDesCol LireDessinColonne(const std::vector<std::string>& Lignes);

// What a cell is drawn with, from the descriptions of its column and those of "*".
struct TDessinCellule {
  bool Decrite = false;    // a description applies
  bool IconeSeule = false;  // an icon column whose icon does not apply: no text drawn
  TDesCol Description;
};
// LireValeur gives the text of a field of the current row. ColonneLectureSeule and CouleurColonne are the
// column's; FondDefaut and TexteDefaut the theme's cell background and text colours.
TDessinCellule DecrireCellule(const TLstDesCol& Descriptions, const std::string& ChampColonne,
                              const std::function<std::string(const std::string& Champ)>& LireValeur,
                              bool ColonneLectureSeule, TColor CouleurColonne);

// ---- Editors and columns -------------------------------------------------------------------------------------

enum class TGenreEditeur { Aucun, Compte, Montant, Journal, Liste, Taux, Date };

struct TChampsEditeurs {
  std::vector<std::string> ChampCpt, ChampMt, ChampJnl, ChampLst, ChampTx, ChampDate;
};
// The editor of a column: none unless the grid edits and the column is not read-only; otherwise the first of
// the lists, in the order account, amount, journal, list, rate, date, that holds the field.
TGenreEditeur GenreEditeur(const TChampsEditeurs& Champs, const std::string& Champ, bool GrilleEditable,
                           bool ColonneLectureSeule);
// Whether a typed character opens the column's editor; letters a to z are upper-cased first (the character
// is changed).
bool CaractereOuvreEditeur(TGenreEditeur Genre, char32_t& Caractere);

struct TEtatColonne {
  std::string Champ;
  bool Visible = true;
  bool LectureSeule = false;
};
// The next (EnAvant) or previous column that is visible and not read-only, from Depart; the search makes at
// most one turn and ends on Depart when it comes back to it. Passing the last column decides the move to the
// next record, passing the first the move to the previous one (Deplacement 1 / -1). With EnAvant and Valider
// on the validation column, the line is to be posted (Poster) and the next record decided, the search
// starting before the first column.
struct TColonneSuivante {
  int Index = -1;
  int Deplacement = 0;
  bool Poster = false;
};
TColonneSuivante ColonneSuivante(const std::vector<TEtatColonne>& Colonnes, int Depart, bool EnAvant, bool Valider,
                                 const std::string& ChampValidation);
// The first and last columns that are visible and not read-only (-1 when none).
int PremiereColonneActive(const std::vector<TEtatColonne>& Colonnes);
int DerniereColonneActive(const std::vector<TEtatColonne>& Colonnes);

// The names of OrdonnerColonnes ("," or ";" between them), blanks trimmed, empty names dropped.
std::vector<std::string> ListeColonnesOrdonnees(const std::string& Colonnes);

// ---- Duplication ------------------------------------------------------------------------------------------------

struct TChampF7 {
  std::string Nom, Valeur;
  const std::string& AsString() const { return Valeur; }
};

class TSavePourF7 {
public:
  // One item per field of the dataset's current record, in field order, with its text.
  void Charger(TMemTable& DataSet);
  // The first item of that name (exactly), null when none.
  const TChampF7* Champ(const std::string& Nom) const;
  void Vider() { FChamps.clear(); }

private:
  std::vector<TChampF7> FChamps;
};

}  // namespace kel
