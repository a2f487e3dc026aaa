// The rules of the application menu frame, ribbon, ribbon buttons and module selector, without pixels: the
// split-button zones and what a click does, the arrow, the sizing borders of the frameless menu window, the
// ribbon's scrolling and names, the popup's separators and zoom text, the module title and the selector's
// synchronisation with its actions. The widgets are in ui/qt/MenuKELQt.h.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace kel {

// ---- Ribbon button ---------------------------------------------------------------------------------------

// The bottom strip of a zoned button: its last 15 pixels.
constexpr int kBandeMenuBouton = 15;
inline bool SurBandeBas(int Y, int Hauteur) { return Y > Hauteur - kBandeMenuBouton; }

struct TClicBoutonMenu {
  bool Action = false;     // the button's own click runs
  bool OuvrirMenu = false;  // its drop-down menu opens below it
};
// Zones: ActionDeZone; Menu: the button has a drop-down menu and the split-button style.
TClicBoutonMenu DeciderClicBoutonMenu(bool Zones, bool Menu, int Y, int Hauteur);

// The clock of the ribbon buttons (milliseconds, wrapping); tests replace it. Null: the system's.
void DefinirHorlogeMenu(std::function<uint32_t()> Horloge);
uint32_t TickMenu();
// A press this close (under 100 ms) after the menu opened belongs to the click that closed it.
inline bool PressionFermantLeMenu(uint32_t Maintenant, uint32_t OuvertureMenu) {
  return OuvertureMenu != 0 && static_cast<uint32_t>(Maintenant - OuvertureMenu) < 100;
}

enum TPositionFleche { tpfBas, tpfDroite };
struct TPoint {
  int X, Y;
  bool operator==(const TPoint&) const = default;
};
// The arrow's three corners in the client rectangle (L, T, R, B).
std::array<TPoint, 3> FlecheBoutonMenu(TPositionFleche Position, int L, int T, int R, int B);

struct TRectEntier {
  int Left, Top, Right, Bottom;
  bool operator==(const TRectEntier&) const = default;
};
// The two zones of a zoned split button as they are painted (the zone under the mouse reaches the edges).
TRectEntier ZoneHautePeinte(int Largeur, int Hauteur, bool SourisDedans);
TRectEntier ZoneBassePeinte(int Largeur, int Bas, bool SourisDedans);

enum TAlignementImage { taiGauche, taiDroite, taiHaut, taiBas, taiCentre };
struct TPlacementImage {
  int X, Y;
  TRectEntier Texte;  // the caption's rectangle once the image took its room
};
// Where a button's image goes in the client rectangle, and the room left to the caption. Marges: left, top,
// right, bottom.
TPlacementImage PlacerImageBouton(const TRectEntier& Client, int CX, int CY, TAlignementImage Alignement,
                                  const std::array<int, 4>& Marges);

// A command-link button: the image 15 pixels from the top (and from the left when the button asks for
// elevation, else 2), the caption 40 from the left and 15 from the top, the note right under the caption, and
// the command-link glyph in (3, 10, 35, 42) when the button has no image.
struct TDispositionLienCommande {
  TPoint Image;
  TPoint Legende;
  int HautNote;
  TRectEntier Glyphe;
};
TDispositionLienCommande DispositionLienCommande(bool Elevation, int HauteurLegende);

// ---- Menu frame ------------------------------------------------------------------------------------------

enum TBordMenu { tbmAucun, tbmBasDroite, tbmBasGauche, tbmHautDroite, tbmHautGauche, tbmHaut, tbmGauche, tbmDroite };
// The sizing border under a point of the frameless menu window (window coordinates), first match wins;
// the bottom edge has none of its own, only its corners.
TBordMenu BordMenu(int X, int Y, int Largeur, int Hauteur);

// "(110 %)" for the zoom text "110".
std::string TexteZoomMenu(const std::string& Zoom);

// Separators of the user popup: which stay visible for the sections shown (user, zoom, theme).
struct TSeparateursPopup {
  bool Utilisateur = true, Zoom = true, Theme = true;
};
TSeparateursPopup SeparateursPopup(bool Utilisateur, bool Zoom, bool Theme);

// ---- Ribbon ----------------------------------------------------------------------------------------------

// A designed size at the form's density (pixels per inch / 96, rounded as MulDiv does).
int TailleEchelle(int Taille, int PixelsParPouce);
// The ribbon's groups after one scroll step (Pas: scaled 95; Marge: scaled 180).
int DefilerGauche(int Left, int Pas);
int DefilerDroite(int Left, int Pas, int Marge, int LargeurGroupes);
// Nom when it is free among the owner's names, else Nom and the smallest number from 1 that is free.
std::string ObtenirNomLibre(const std::set<std::string>& NomsPris, const std::string& Nom);
// "KELMenuBouton" and the action's name without any "ActionKELBouton" (case ignored).
std::string NomBoutonPourAction(const std::string& NomAction);

// ---- Ribbon tabs -------------------------------------------------------------------------------------------

enum TPositionOnglets { tpoHaut, tpoBas, tpoGauche, tpoDroite };
enum TEtatOnglet { teoNormal, teoSurvol, teoSelectionne };
// The tab's rectangle as painted: on top or at the bottom the selected tab grows by 2 pixels up and down; on
// the sides the selected tab's left, or the others' right, moves 2 pixels left.
TRectEntier RectOngletPeint(const TRectEntier& Onglet, TPositionOnglets Position, bool Selectionne);
// The style element a tab is drawn with ("ttTabItemSelected", "ttTabItemLeftEdgeHot"...).
std::string ElementOnglet(TPositionOnglets Position, TEtatOnglet Etat);
// How far the caption moves up: 3 for the selected tab (which is also bold), 5 for the others.
inline int RemonteeLegendeOnglet(bool Selectionne) { return Selectionne ? 3 : 5; }
// A translucent ribbon marks its selected tab with a 3-pixel line across it, 3 pixels above its bottom: the
// line's vertical middle.
inline int LigneOngletAcrylic(const TRectEntier& Onglet) { return Onglet.Bottom - 3; }
// The image of a tab, 3 pixels from its leading edge (its left, its top on the sides), centred on the other
// axis.
TPoint PositionImageOnglet(const TRectEntier& Onglet, TPositionOnglets Position, int CX, int CY);
// Where the rotated caption of a side tab starts (its baseline origin): on the left, the text reads
// upwards from (centre X - text height / 2, centre Y + text width / 2); on the right it reads downwards from
// (centre X + text height / 2, centre Y - text width / 2).
TPoint OrigineLegendeTournee(const TRectEntier& Onglet, TPositionOnglets Position, int LargeurTexte,
                             int HauteurTexte);

// ---- Module title band and module selector ---------------------------------------------------------------

// The title shows unless it is empty or the label's own name.
inline bool TitreModuleVisible(const std::string& Titre) { return !Titre.empty() && Titre != "LabelTitreModule"; }

// The selector's buttons kept in step with their actions: each designed button (by its designed key) shows
// while its action is visible, in the designed order.
class TModeleSelecteur {
public:
  struct TBouton {
    int Cle;  // designed key
    std::string Libelle;
  };
  // Designed buttons by key, with the test of their action's visibility.
  void Ajouter(int Cle, const std::string& Libelle, std::function<bool()> ActionVisible);
  // Inserts and removes buttons; true when anything changed.
  bool Synchroniser();
  const std::vector<TBouton>& Boutons() const { return boutons_; }
  // With the automatic size: one button height per button, plus 2 (0 buttons: unchanged, -1).
  int HauteurAuto(int HauteurBouton) const { return boutons_.empty() ? -1 : static_cast<int>(boutons_.size()) * HauteurBouton + 2; }

private:
  struct TSauve {
    std::string Libelle;
    std::function<bool()> Visible;
  };
  std::map<int, TSauve> sauves_;
  std::vector<TBouton> boutons_;
};

}  // namespace kel
