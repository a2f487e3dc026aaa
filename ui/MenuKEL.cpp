// Rules of the menu frame, ribbon and selector (see MenuKEL.h).
#include "ui/MenuKEL.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "foundation/Conversions.h"

namespace kel {

namespace {

// An empty function stands for the system clock; TickMenu tests it at each call.
std::function<uint32_t()>& Horloge() {
  static std::function<uint32_t()> horloge;
  return horloge;
}

}  // namespace

// Without zones, a button with a menu gives both results at once: the action runs and the menu
// opens. With zones and a menu exactly one is set. For a height of 60, Y = 45 still runs the
// action and Y = 46 opens the menu.
TClicBoutonMenu DeciderClicBoutonMenu(bool Zones, bool Menu, int Y, int Hauteur) {
  TClicBoutonMenu r;
  if (!Zones) r.Action = true;
  if (!Menu) {
    // A zoned button without a menu has no menu zone: its whole face runs the action.
    r.Action = true;
    return r;
  }
  if (Zones && !SurBandeBas(Y, Hauteur)) {
    r.Action = true;
    return r;
  }
  r.OuvrirMenu = true;
  return r;
}

void DefinirHorlogeMenu(std::function<uint32_t()> h) { Horloge() = std::move(h); }

uint32_t TickMenu() {
  if (Horloge()) return Horloge()();
  using namespace std::chrono;
  // The cast keeps the low 32 bits, so the value wraps after about 49 days. Compare two ticks by
  // unsigned subtraction, as PressionFermantLeMenu does, not with < or >.
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::array<TPoint, 3> FlecheBoutonMenu(TPositionFleche Position, int L, int T, int R, int B) {
  if (Position == tpfBas) {
    const int c = (L + R) / 2;
    return {TPoint{c - 4, B - 10}, TPoint{c + 4, B - 10}, TPoint{c, B - 6}};
  }
  const int m = (T + B) / 2;
  // This arrow sits at the right edge but still points down: its tip is the third corner, 4 pixels
  // below the two others.
  return {TPoint{R - 10, m - 2}, TPoint{R - 2, m - 2}, TPoint{R - 6, m + 2}};
}

TRectEntier ZoneHautePeinte(int Largeur, int Hauteur, bool SourisDedans) {
  // The edge shared with the lower zone stays at Hauteur - 15 in both states; only the outer edges
  // move by a pixel under the mouse.
  return SourisDedans ? TRectEntier{0, 0, Largeur, Hauteur - kBandeMenuBouton}
                      : TRectEntier{1, 1, Largeur - 1, Hauteur - kBandeMenuBouton};
}

TRectEntier ZoneBassePeinte(int Largeur, int Bas, bool SourisDedans) {
  return SourisDedans ? TRectEntier{0, Bas - kBandeMenuBouton, Largeur, Bas}
                      : TRectEntier{1, Bas - kBandeMenuBouton, Largeur - 1, Bas - 1};
}

// Margins shift the image from its default place and also reduce the caption's room. For a client
// rectangle (0, 0, 100, 40), a 16 by 16 image and no margins, taiGauche puts the image at (2, 12)
// and starts the caption at 18; taiDroite puts it at X = 82 and ends the caption there.
TPlacementImage PlacerImageBouton(const TRectEntier& c, int CX, int CY, TAlignementImage Alignement,
                                  const std::array<int, 4>& m) {
  const auto [ML, MT, MR, MB] = m;
  const int yDefaut = c.Top + (c.Bottom - c.Top - CY) / 2;
  TPlacementImage p{c.Left + 2, yDefaut, c};
  switch (Alignement) {
    case taiGauche:
      p.X = c.Left + 2 + ML;
      p.Y = yDefaut + MT - MB;
      p.Texte.Left += p.X + CX + MR;
      break;
    case taiDroite:
      p.X = c.Right - CX - 2 - MR - ML;
      p.Y = yDefaut + MT - MB;
      p.Texte.Right = p.X;
      break;
    case taiHaut:
      p.X = c.Left + (c.Right - c.Left - CX) / 2 + ML - MR;
      p.Y = c.Top + 2 + MT;
      p.Texte.Top += p.Y + CY + MB;
      break;
    case taiBas:
      p.X = c.Left + (c.Right - c.Left - CX) / 2 + ML - MR;
      p.Y = c.Bottom - CY - 2 - MB - MT;
      p.Texte.Bottom = p.Y;
      break;
    // A centred image ignores the margins and takes no room: the caption keeps the whole client
    // rectangle.
    case taiCentre:
      p.X = (c.Left + c.Right) / 2 - CX / 2;
      break;
  }
  return p;
}

TDispositionLienCommande DispositionLienCommande(bool Elevation, int HauteurLegende) {
  return {{Elevation ? 15 : 2, 15}, {40, 15}, 15 + HauteurLegende, {3, 10, 35, 42}};
}

TRectEntier RectOngletPeint(const TRectEntier& o, TPositionOnglets Position, bool Selectionne) {
  TRectEntier r = o;
  if (Position == tpoHaut || Position == tpoBas) {
    if (Selectionne) {
      r.Top -= 2;
      r.Bottom += 2;
    }
  } else if (Selectionne) {
    r.Left -= 2;
  } else {
    r.Right -= 2;
  }
  return r;
}

std::string ElementOnglet(TPositionOnglets Position, TEtatOnglet Etat) {
  // Both tables are indexed by the enum values, so their order must follow TPositionOnglets and
  // TEtatOnglet.
  static const char* const bords[] = {"", "BothEdge", "LeftEdge", "RightEdge"};
  static const char* const etats[] = {"Normal", "Hot", "Selected"};
  return std::string("ttTabItem") + bords[Position] + etats[Etat];
}

TPoint PositionImageOnglet(const TRectEntier& o, TPositionOnglets Position, int CX, int CY) {
  if (Position == tpoHaut || Position == tpoBas) return {o.Left + 3, o.Top + (o.Bottom - o.Top - CY) / 2};
  return {o.Left + (o.Right - o.Left - CX) / 2, o.Top + 3};
}

// Once rotated, the text's width runs along Y and its height along X. For a left tab (0, 0, 30,
// 100) and a text of 40 by 12, the origin is (9, 70) and the text climbs to Y = 30, centred on 50.
TPoint OrigineLegendeTournee(const TRectEntier& o, TPositionOnglets Position, int LargeurTexte, int HauteurTexte) {
  const int cx = (o.Left + o.Right) / 2, cy = (o.Top + o.Bottom) / 2;
  if (Position == tpoDroite) return {cx + HauteurTexte / 2, cy - LargeurTexte / 2};
  return {cx - HauteurTexte / 2, cy + LargeurTexte / 2};
}

TBordMenu BordMenu(int X, int Y, int W, int H) {
  auto dans = [&](int l, int t, int r, int b) { return X >= l && X < r && Y >= t && Y < b; };
  // Corners are tested before the edges because the edge strips cover them: in a 200 by 100
  // window, (198, 97) is also within the right strip.
  if (dans(W - 6, H - 6, W, H)) return tbmBasDroite;
  if (dans(0, H - 6, 6, H)) return tbmBasGauche;
  if (dans(W - 6, 0, W, 6)) return tbmHautDroite;
  if (dans(0, 0, 6, 6)) return tbmHautGauche;
  if (dans(0, 0, W, 6)) return tbmHaut;
  if (dans(0, 0, 6, H)) return tbmGauche;
  if (dans(W - 6, 0, W, H)) return tbmDroite;
  return tbmAucun;
}

std::string TexteZoomMenu(const std::string& Zoom) { return "(" + Zoom + " %)"; }

// A separator goes only when its section is the single one shown. With no section at all, the
// three flags stay true.
TSeparateursPopup SeparateursPopup(bool Utilisateur, bool Zoom, bool Theme) {
  TSeparateursPopup s;
  if (Theme && !Utilisateur && !Zoom) s.Theme = false;
  if (Zoom && !Utilisateur && !Theme) s.Zoom = false;
  if (Utilisateur && !Zoom && !Theme) s.Utilisateur = false;
  return s;
}

int TailleEchelle(int Taille, int PixelsParPouce) {
  // The product is taken in 64 bits so that it cannot overflow. Integer division truncates towards
  // zero, hence the separate negative branch: at 120 pixels per inch, 2 gives 2.5, rounded to 3,
  // and -2 gives -3.
  const long long n = static_cast<long long>(Taille) * PixelsParPouce;
  // MulDiv: halves away from zero.
  return static_cast<int>(n >= 0 ? (n + 48) / 96 : -((-n + 48) / 96));
}

int DefilerGauche(int Left, int Pas) { return Left < 0 ? Left + Pas : Left; }

// The bound is tested before the step, and a whole step is then taken. With Marge 180 and groups
// 500 wide the bound is -320: from -285 a step of 95 leads to -380, where scrolling stops.
int DefilerDroite(int Left, int Pas, int Marge, int LargeurGroupes) {
  return Left > Marge - LargeurGroupes ? Left - Pas : Left;
}

// Names are compared without regard to case, but the result keeps the case of Nom: with "Bouton"
// and "BOUTON1" taken, "bouton" gives "bouton2".
std::string ObtenirNomLibre(const std::set<std::string>& NomsPris, const std::string& Nom) {
  auto pris = [&](const std::string& n) {
    return std::any_of(NomsPris.begin(), NomsPris.end(), [&](const std::string& p) { return UpperCase(p) == UpperCase(n); });
  };
  if (!pris(Nom)) return Nom;
  for (int i = 1;; ++i)
    if (!pris(Nom + std::to_string(i))) return Nom + std::to_string(i);
}

std::string NomBoutonPourAction(const std::string& NomAction) {
  const std::string motif = "ACTIONKELBOUTON";
  std::string r;
  const std::string haut = UpperCase(NomAction);
  for (size_t i = 0; i < NomAction.size();) {
    // The search runs on the upper-cased copy while characters are taken from the original at the
    // same index, so both must have the same length. "ActionKELBoutonVentes" gives
    // "KELMenuBoutonVentes".
    if (haut.compare(i, motif.size(), motif) == 0) {
      i += motif.size();
      continue;
    }
    r += NomAction[i++];
  }
  return "KELMenuBouton" + r;
}

void TModeleSelecteur::Ajouter(int Cle, const std::string& Libelle, std::function<bool()> ActionVisible) {
  // sauves_ remembers the designed button for good, while boutons_ holds those now shown;
  // Synchroniser rebuilds a removed button from the former.
  sauves_[Cle] = {Libelle, std::move(ActionVisible)};
  boutons_.push_back({Cle, Libelle});
}

bool TModeleSelecteur::Synchroniser() {
  bool change = false;
  for (const auto& [cle, sauve] : sauves_) {
    // A button without a visibility test is left as it is.
    if (!sauve.Visible) continue;
    const auto it = std::find_if(boutons_.begin(), boutons_.end(), [c = cle](const TBouton& b) { return b.Cle == c; });
    // The iterator found above is used after this call, so the test must not itself change this
    // model's buttons.
    const bool visible = sauve.Visible();
    if (visible && it == boutons_.end()) {
      // The key serves as a first position, kept within the list; a negative key counts as 0. The
      // sort after the loop settles the final order by key.
      const size_t pos = std::min(static_cast<size_t>(std::max(cle, 0)), boutons_.size());
      boutons_.insert(boutons_.begin() + static_cast<std::ptrdiff_t>(pos), TBouton{cle, sauve.Libelle});
      change = true;
    } else if (!visible && it != boutons_.end()) {
      boutons_.erase(it);
      change = true;
    }
  }
  if (change)
    std::stable_sort(boutons_.begin(), boutons_.end(), [](const TBouton& a, const TBouton& b) { return a.Cle < b.Cle; });
  return change;
}

}  // namespace kel
