// A rich-text (RTF) document held without any window library, what the rich-text editor keeps of a file or
// a memo: page setup, paragraphs (alignment, indents, spacing, bullets and numbering, borders), character runs (font,
// size, bold, italic, underline, strike-out, colour, hidden text), tables (rows of cells with their right
// edges, merged cells, row heights), text fields (date, time, page number, page count...), bookmarks and
// pictures (kept as their hexadecimal data).
//
// LireDocumentRTF builds it over the tokens of TLecteurRTF; groups it does not know are skipped. A text
// whose groups do not balance raises EConvertError with a French message: the caller keeps what it had.
// A plain text (not beginning with "{\rtf") gives one paragraph per line.
//
// EcrireDocumentRTF writes it back, always the same bytes for the same document (the editor compares RTF
// texts to know whether a document changed): fonts and colours in the order of first use, one group per
// character run, characters outside ASCII as "\'hh" in Windows-1252 or "\uN?" beyond it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kel {

struct TFormatCaractereRTF {
  std::string Police = "Times New Roman";
  int32_t DemiPoints = 24;  // size in half-points (12 points when a text says none)
  bool Gras = false;
  bool Italique = false;
  bool Souligne = false;
  bool Barre = false;
  bool Cache = false;      // hidden text ("\v")
  int32_t Couleur = -1;    // 0xRRGGBB, -1 automatic
  bool operator==(const TFormatCaractereRTF&) const = default;
};

enum class TTypeSegmentRTF { Texte, Champ, DebutSignet, FinSignet, Image };

// A piece of a paragraph. Texte: UTF-8 text where "\t" is a tab, U+2028 a line break and "\f" a page
// break. Champ: Instruction ("DATE", "TIME", "PAGE", "NUMPAGES"...) and Texte its last result. DebutSignet,
// FinSignet: Texte is the bookmark's name. Image: TypeImage ("pngblip", "jpegblip"...), its size and data.
struct TSegmentRTF {
  TTypeSegmentRTF Type = TTypeSegmentRTF::Texte;
  std::string Texte;
  std::string Instruction;
  TFormatCaractereRTF Format;
  std::string TypeImage;
  int32_t LargeurImage = 0;  // twips of the picture as shown ("\picwgoal")
  int32_t HauteurImage = 0;
  std::string DonneesImage;  // hexadecimal, lower case
  bool operator==(const TSegmentRTF&) const = default;
};

enum class TAlignementRTF { Gauche, Centre, Droite, Justifie };
enum class TListeRTF { Aucune, Puces, Numeros };

// A tab stop: "\tx" position from the left margin (twips), with "\tqc", "\tqr" or "\tqdec" before it.
enum class TTypeTabulationRTF { Gauche, Centre, Droite, Decimale };
struct TTabulationRTF {
  int32_t Position = 0;
  TTypeTabulationRTF Type = TTypeTabulationRTF::Gauche;
  bool operator==(const TTabulationRTF&) const = default;
};
// Puts a stop in its place among Tabulations; a stop at the same position is replaced, a negative one dropped.
void AjouterTabulation(std::vector<TTabulationRTF>& Tabulations, TTabulationRTF Tabulation);

// The borders of a paragraph ("\brdrt", "\brdrb", "\brdrl", "\brdrr", "\brdrbtw" between paragraphs that share
// them; "\box" is all four sides), single lines of one width, at one distance from the text, in one colour.
struct TBorduresRTF {
  bool Haut = false, Bas = false, Gauche = false, Droite = false, Entre = false;
  int32_t Largeur = 15;  // twips ("\brdrw")
  int32_t Espace = 0;    // twips between the text and the border ("\brsp")
  int32_t Couleur = -1;  // 0xRRGGBB ("\brdrcf"), -1 automatic
  bool Aucune() const { return !Haut && !Bas && !Gauche && !Droite && !Entre; }
  bool operator==(const TBorduresRTF&) const = default;
};

struct TParagrapheRTF {
  TAlignementRTF Alignement = TAlignementRTF::Gauche;
  int32_t RetraitGauche = 0;  // twips
  int32_t RetraitDroit = 0;
  int32_t RetraitPremiereLigne = 0;
  int32_t EspaceAvant = 0;
  int32_t EspaceApres = 0;
  int32_t Interligne = 0;  // "\sl": 0 single, > 0 at least, < 0 exactly (twips)
  TListeRTF Liste = TListeRTF::Aucune;
  std::vector<TTabulationRTF> Tabulations;  // in increasing position
  TBorduresRTF Bordures;
  std::vector<TSegmentRTF> Segments;
  bool operator==(const TParagrapheRTF&) const = default;
  std::string TexteBrut() const;
};

struct TCelluleRTF {
  int32_t BordDroit = 0;  // right edge from the row's left edge, twips ("\cellx")
  bool FusionDebut = false;  // first of horizontally merged cells ("\clmgf")
  bool Fusionnee = false;    // merged into the previous cell ("\clmrg")
  bool Bordures = true;
  std::vector<TParagrapheRTF> Paragraphes;
  bool operator==(const TCelluleRTF&) const = default;
};

struct TLigneTableauRTF {
  int32_t Hauteur = 0;  // "\trrh": 0 automatic, > 0 at least, < 0 exactly
  int32_t Gauche = 0;   // "\trleft"
  std::vector<TCelluleRTF> Cellules;
  bool operator==(const TLigneTableauRTF&) const = default;
};

// A block is a paragraph or, when Lignes is not empty, a table.
struct TBlocRTF {
  TParagrapheRTF Paragraphe;
  std::vector<TLigneTableauRTF> Lignes;
  bool EstTableau() const { return !Lignes.empty(); }
  bool operator==(const TBlocRTF&) const = default;
};

struct TDocumentRTF {
  int32_t LargeurPage = 11906;  // A4 portrait, twips
  int32_t HauteurPage = 16838;
  int32_t MargeGauche = 1420;
  int32_t MargeDroite = 1420;
  int32_t MargeHaut = 1420;
  int32_t MargeBas = 1420;
  bool Paysage = false;
  std::vector<TBlocRTF> Blocs;
  bool operator==(const TDocumentRTF&) const = default;

  // Visible text: paragraphs (and table cells) ended by "\n", hidden runs and bookmark markers left out.
  std::string TexteVisible() const;
  // Bookmark names in the order of their starts.
  std::vector<std::string> Signets() const;
};

TDocumentRTF LireDocumentRTF(std::string_view Texte);
std::string EcrireDocumentRTF(const TDocumentRTF& Document);

// The visible text of a comment that records of earlier versions may keep as rich text, without its trailing line
// ends and blanks; a plain comment as it stands, and one whose groups do not balance as stored.
std::string TexteVisibleCommentaire(const std::string& Commentaire);

}  // namespace kel
