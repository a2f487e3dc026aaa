// The rules of the styled buttons without pixels: the key under which the image registry files a caption,
// the registry's content before any theme is applied, and where a button puts its glyph and its caption.
// The buttons, the registry of pictures and the toolbar are in ui/qt (XPBoutonsQt.h).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kel {

// The registry key of a label or caption: lower case (accented capitals too), without "&" nor ".".
// "&Paramètres..." gives "paramètres", "&Visu. écr." gives "visu écr".
std::string CleReferentielImage(const std::string& Libelle);

// The registry's content before any theme is applied: 53 rows (label, picture name), the picture name being
// the one of the 34 pictures the program ships ("KEL_VALIDER" ...).
const std::vector<std::pair<std::string, std::string>>& ContenuInitialReferentiel();

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// What the layout is computed from. Sizes in pixels; the glyph size is 0 x 0 without a glyph.
struct TEntreeDisposition {
  int ClientLeft = 0, ClientTop = 0;
  int CW = 0, CH = 0;      // client rectangle
  int TW = 0, TH = 0;      // caption
  int GW = 0, GH = 0;      // one glyph cell
  TButtonLayout Layout = blGlyphLeft;
  int Margin = -1;
  int Spacing = 4;
  bool DroiteAGauche = false;
  // The painter chose a picture of the registry (or the custom glyph).
  bool ImageChoisie = false;
};

struct TDispositionBouton {
  int GlyphX = 0, GlyphY = 0;
  int TexteLeft = 0, TexteTop = 0, TexteRight = 0, TexteBottom = 0;
  // The spacing the button keeps (2 when glyph and caption do not fit with the chosen picture).
  int Spacing = 4;
  // Glyph and caption do not fit: a caption ending with "..." is shown without the dots.
  bool TropEtroit = false;
};

TDispositionBouton CalculerDispositionBouton(const TEntreeDisposition& e);

// The caption without its final "..." (unchanged when it does not end so).
std::string SansPointsDeSuspension(const std::string& Libelle);

// Glyph cell shown for a state (hot 2, pressed 3, disabled 4, otherwise 1), cell 1 when the glyph has fewer.
int CelluleGlyphe(int NombreCellules, bool Desactive, bool Enfonce, bool Survole);

}  // namespace kel
