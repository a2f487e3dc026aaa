/*
 * Holds the report's chart component and a second, free-standing chart drawer. TCChart keeps its
 * series as one text, FTexte, which the series methods read and rewrite, numbering series from 1.
 * MAJSeries parses that text into FSeries and looks up the value of each point in the component
 * list; Dessiner works from FSeries, so MAJSeries must have run after a change of text or field
 * values. TGraphique draws the Series it is given, and SecteurSous finds the slice under a point
 * through DisqueAnneau, which has to follow the same layout as its Dessiner.
 */
#include "reports/U_Chart.h"

#include <algorithm>
#include <cmath>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/PagesCode.h"
#include "foundation/log/U_KELLog.h"
#include "reports/U_ChampsValeur.h"

namespace kel {

namespace {

// Two bytes in the UTF-8 text held in memory, so searches step by Marqueur.size(), not by 1.
const std::string Marqueur = "\xC3\xBF";  // "ÿ", byte 0xFF of the buffer

// The colours the bar series take (the theme's), in order.
constexpr TColor CouleursTheme[] = {0x00C47F3D, 0x00317FE8, 0x004CB15A, 0x003C3CD6, 0x00A35F90, 0x0000C4C4};

// Gives at least one part: an empty text gives one empty string, and "a|b|" cut at "|" gives "a",
// "b" and "".
std::vector<std::string> DecouperTexte(const std::string& t, char sep) {
  std::vector<std::string> r;
  size_t debut = 0;
  for (size_t p; (p = t.find(sep, debut)) != std::string::npos; debut = p + 1) r.push_back(t.substr(debut, p - debut));
  r.push_back(t.substr(debut));
  return r;
}

}  // namespace

// A bar series Ventes with marks, colour 255 and field CA is written as the marker followed by
// "Ventes;0;V;255;CA". Nothing is escaped, so the name must hold no semicolon; Champs may, as it
// comes last.
std::string EcrireSerie(const TCSerie& s) {
  return Marqueur + s.NomSerie + ";" + std::to_string(s.TypeSerie) + ";" + std::string(1, s.Marques) + ";" +
         std::to_string(static_cast<int32_t>(s.Couleur)) + ";" + s.Champs;
}

// Reads what EcrireSerie writes. Missing parts come out as empty strings.
TCSerie LireSerie(const std::string& Texte) {
  TCSerie s;
  std::string reste = Texte;
  // Cuts off the text before the next semicolon. When none is left it returns the remainder and
  // empties reste, so later calls give "".
  auto partie = [&reste]() {
    const size_t p = reste.find(';');
    std::string r = reste.substr(0, p);
    reste = p == std::string::npos ? std::string() : reste.substr(p + 1);
    return r;
  };
  std::string nom = partie();
  // The marker is removed whole; failing that, the first byte is dropped in its place.
  if (nom.starts_with(Marqueur)) nom.erase(0, Marqueur.size());
  else if (!nom.empty()) nom.erase(0, 1);
  s.NomSerie = nom;
  // A series without name keeps the defaults of TCSerie for everything else.
  if (nom.empty()) return s;
  s.TypeSerie = static_cast<uint8_t>(StrToInt(partie()));
  const std::string marques = partie();
  s.Marques = marques.empty() ? ' ' : marques[0];
  s.Couleur = StrToInt(partie());
  // All that remains, further semicolons included.
  s.Champs = reste;
  return s;
}

// Splits a point into field code and label. In CA1 "Ventes" the quote is at index 4: the label is
// what follows it less the closing quote, and the code is the first three characters, the space
// before the quote being left out. Without a quote the whole point is the code.
void DecouperChamp(const std::string& Point, std::string& Code, std::string& Libelle) {
  const size_t guillemet = Point.find('"');
  if (guillemet == std::string::npos) {
    Libelle = Point.empty() ? std::string() : Point.substr(0, Point.size() - 1);
    Code = Point;
    return;
  }
  const std::string apres = Point.substr(guillemet + 1);
  Libelle = apres.empty() ? std::string() : apres.substr(0, apres.size() - 1);
  Code = guillemet >= 1 ? Point.substr(0, guillemet - 1) : std::string();
}

TCChart::TCChart() { SetBounds({0, 0, 400, 250}); }

// Zero clears F3D but keeps the last depth in FProfondeur.
void TCChart::SetPourcentage3D(int32_t Value) {
  F3D = Value != 0;
  if (F3D) FProfondeur = Value;
}

// The limit applies to the ANSI form, where the marker is one byte instead of two. A text that is
// too long throws before FTexte changes, so the old series stay.
void TCChart::SetBuffer(const std::string& Value) {
  const std::string octets = pagescode::VersANSI(Value);
  if (octets.size() > TailleBufferChart)
    throw EMoteurImpression(ceAutreErreur, Format("Séries du graphique de %d octets, au-delà de %d",
                                                  static_cast<int>(octets.size()), static_cast<int>(TailleBufferChart)));
  // Converted back from the ANSI bytes, so the text in memory is what those bytes can hold, and a
  // character that the code page lacks does not survive until a later save.
  FTexte = pagescode::DepuisANSI(octets);
}

int TCChart::NbSeries() const {
  int n = 0;
  for (size_t p = FTexte.find(Marqueur); p != std::string::npos; p = FTexte.find(Marqueur, p + Marqueur.size())) ++n;
  return n;
}

// Start and length of a series in FTexte, marker included, up to the next marker or the end of the
// text. A number below 1 or above NbSeries gives npos as start, which callers test.
std::pair<size_t, size_t> TCChart::BornesSerie(int Numero) const {
  size_t p = std::string::npos;
  for (int i = 0; i < Numero; ++i) {
    // npos stands for "nothing found yet" and makes the first search start at 0.
    p = FTexte.find(Marqueur, p == std::string::npos ? 0 : p + Marqueur.size());
    if (p == std::string::npos) return {std::string::npos, 0};
  }
  const size_t suivant = FTexte.find(Marqueur, p + Marqueur.size());
  return {p, (suivant == std::string::npos ? FTexte.size() : suivant) - p};
}

TCSerie TCChart::LSeries(int Numero) const {
  const auto [debut, longueur] = BornesSerie(Numero);
  if (debut == std::string::npos) return {};
  return LireSerie(FTexte.substr(debut, longueur));
}

// Rewrites the whole text with one series exchanged; a number out of range exchanges none. FSeries
// is not rebuilt here, so a drawing shows the new definition after the next MAJSeries.
void TCChart::ESeries(int Numero, const TCSerie& Serie) {
  std::string texte;
  // NbSeries and LSeries still read FTexte, which is why the new text is built aside and stored
  // once complete.
  for (int i = 1; i <= NbSeries(); ++i) texte += EcrireSerie(i == Numero ? Serie : LSeries(i));
  SetBuffer(texte);
}

void TCChart::AjouterSerie(const TCSerie& Serie) {
  // Throws when the text gets too long, before MAJSeries, so text and computed series both stay as
  // they were.
  SetBuffer(FTexte + EcrireSerie(Serie));
  MAJSeries();
}

void TCChart::EffacerSerie(int Numero) {
  const auto [debut, longueur] = BornesSerie(Numero);
  if (debut == std::string::npos) return;
  std::string texte = FTexte;
  // The marker goes with its series, and the series behind it move down by one number.
  texte.erase(debut, longueur);
  SetBuffer(texte);
  MAJSeries();
}

// The number of the first series with exactly that name, or -1.
int TCChart::RechercherSerie(const std::string& Nom) const {
  for (int i = 1; i <= NbSeries(); ++i)
    if (LSeries(i).NomSerie == Nom) return i;
  return -1;
}

void TCChart::SetListeComposants(TListeComposants* Value) {
  FListeComposants = Value;
  MAJSeries();
}

void TCChart::SetBandeMere(TCBande* Value) {
  TCComposant::SetBandeMere(Value);
  // A list given earlier through SetListeComposants takes precedence over the band's children.
  if (!FListeComposants && Value) SetListeComposants(&Value->ComposantsEnfants());
}

// The value of the first dynamic field with that code, or 0 if there is none. FListeComposants
// must not be null, which MAJSeries checks before calling.
double TCChart::ValeurPoint(const std::string& Code) const {
  for (int i = 1; i <= FListeComposants->NbComposants(); ++i) {
    auto* champ = dynamic_cast<TCChampDynamique*>(FListeComposants->LComposant(i));
    if (!champ || champ->Code() != Code) continue;
    try {
      return champ->EnDecimal();
    } catch (const Exception&) {
      // One field that is not a number is logged and drawn as 0, so the rest of the chart is still
      // produced.
      KELLog::Signaler(Format("Rubrique %s non convertible pour le graphique", Code));
      return 0;
    }
  }
  return 0;
}

// Rebuilds FSeries from the text in two steps: the definitions, then the points.
void TCChart::MAJSeries() {
  FSeries.clear();
  for (int n = 1; n <= NbSeries(); ++n) {
    TSerieCalculee s{LSeries(n), {}};
    // 0 is a bar series, 1 a pie, 2 a line. Another type empties FSeries before throwing, so no
    // partial list is left to draw.
    if (s.Definition.TypeSerie > 2) {
      FSeries.clear();
      throw EMoteurImpression(ceAutreErreur, "Type de série graphique non correct !");
    }
    FSeries.push_back(std::move(s));
  }
  // Without a component list the series keep their definitions but have no points: Dessiner still
  // draws the title and the legend.
  if (!FListeComposants) return;
  for (TSerieCalculee& s : FSeries) {
    // DecouperTexte would turn an empty Champs into one empty point.
    if (s.Definition.Champs.empty()) continue;
    for (const std::string& point : DecouperTexte(s.Definition.Champs, '\\')) {
      std::string code, libelle;
      DecouperChamp(point, code, libelle);
      s.Points.emplace_back(libelle, ValeurPoint(code));
    }
  }
}

// Draws in a fixed order, since each step takes room from zone: title, legend, then the plot.
// Sizes written in pixels go through u to the scale of the destination.
void TCChart::Dessiner(ICanevas& C, const TRectVRE& R, double Echelle) const {
  const auto u = [Echelle](int32_t n) { return static_cast<int32_t>(std::lround(n * Echelle)); };
  // At a scale of 0.4, u(1) rounds to 0; a line keeps at least one pixel.
  const int32_t trait = std::max(1, u(1));
  if (CouleurFond == clWhite) {
    C.DefinirBrosse(clWhite, bsSolid);
    C.RemplirRectangle(R);
  }
  C.DefinirPolice({"Arial", 12, 0, clBlack});
  const int32_t hTitre = C.MesurerTexte("Tj").cy;
  C.TexteSortie(R.Left + (R.Right - R.Left) / 2, R.Top + u(2), Titre, taCentre);
  TRectVRE zone{R.Left + u(10), R.Top + hTitre + u(8), R.Right - u(10), R.Bottom - u(10)};
  C.DefinirPolice({"Arial", 8, 0, clBlack});
  if (Legende && !FSeries.empty()) {
    // One legend entry per series, in a black frame on the right.
    int32_t largeur = 0;
    for (const TSerieCalculee& s : FSeries) largeur = std::max(largeur, C.MesurerTexte(s.Definition.NomSerie).cx);
    const int32_t h = C.MesurerTexte("Tj").cy;
    // The 24 pixels beside the longest name hold the colour square from 4 to 14, the gap up to the
    // text at 18, and a margin of 6.
    TRectVRE cadre{zone.Right - largeur - u(24), zone.Top, zone.Right, zone.Top + h * static_cast<int32_t>(FSeries.size()) + u(4)};
    C.DefinirCrayon(clBlack, trait, psSolid);
    C.DefinirBrosse(clWhite, bsClear);
    C.Rectangle(cadre);
    for (size_t i = 0; i < FSeries.size(); ++i) {
      const int32_t y = cadre.Top + u(2) + h * static_cast<int32_t>(i);
      // Must match the colours of the plot below, where bars take the theme colour of their rank
      // in FSeries. A seventh series starts again at the first colour.
      const TColor couleur = FSeries[i].Definition.TypeSerie == 0 ? CouleursTheme[i % 6] : FSeries[i].Definition.Couleur;
      C.DefinirBrosse(couleur, bsSolid);
      C.RemplirRectangle({cadre.Left + u(4), y + u(2), cadre.Left + u(14), y + h - u(2)});
      C.TexteSortie(cadre.Left + u(18), y, FSeries[i].Definition.NomSerie);
    }
    // The plot ends left of the legend. With long names this may leave no width at all, hence the
    // test that follows.
    zone.Right = cadre.Left - u(8);
  }
  if (zone.Right <= zone.Left || zone.Bottom <= zone.Top) return;
  // In 3D the bars and the pie get a depth, drawn as darker layers behind them (up and right for a bar, under
  // the pie): Pourcentage3D percent of a bar's width, half that share of the pie's diameter.
  const int32_t pourcentage = std::clamp<int32_t>(Pourcentage3D(), 0, 100);  // a damaged record draws sanely
  // 70 percent of each channel: 200 becomes 140.
  auto assombrir = [](TColor c) {
    return RGB(static_cast<uint8_t>(GetRValue(c) * 0.7), static_cast<uint8_t>(GetGValue(c) * 0.7),
               static_cast<uint8_t>(GetBValue(c) * 0.7));
  };

  // Bars and lines share one value scale from 0 to the largest value.
  double maxi = 0;
  size_t nbPoints = 0;
  size_t nbBarres = 0;
  for (const TSerieCalculee& s : FSeries) {
    // A pie shares out its own total, so it counts neither for the scale nor for the number of
    // points.
    if (s.Definition.TypeSerie == 1) continue;
    nbPoints = std::max(nbPoints, s.Points.size());
    nbBarres += s.Definition.TypeSerie == 0;
    for (const auto& p : s.Points) maxi = std::max(maxi, p.second);
  }
  const int32_t largeurGroupe = nbPoints ? (zone.Right - zone.Left) / static_cast<int32_t>(nbPoints) : 0;
  // One bar width more than there are bars, split between both sides of the group. In a zone of
  // 300 pixels with 3 points and 2 bar series, a group is 100 wide and a bar 33.
  const int32_t largeurBarre = nbBarres ? std::max<int32_t>(1, largeurGroupe / static_cast<int32_t>(nbBarres + 1)) : 0;
  const int32_t profondeur = pourcentage > 0 && nbBarres ? std::max<int32_t>(1, largeurBarre * pourcentage / 100) : 0;
  // The tallest bar keeps its depth inside the drawing area.
  const int32_t hauteur = std::max<int32_t>(1, zone.Bottom - zone.Top - profondeur);
  // With a largest value of 50 and a height of 200, the value 25 lies 100 pixels above the bottom.
  // Negative values sit on the axis, and so does everything when maxi is 0, which also avoids the
  // division.
  auto yValeur = [&](double v) {
    return zone.Bottom - (maxi > 0 ? static_cast<int32_t>(std::lround(std::max(0.0, v) / maxi * hauteur)) : 0);
  };
  C.DefinirCrayon(clBlack, trait, psSolid);
  if (nbPoints > 0) {
    C.Ligne(zone.Left, zone.Top, zone.Left, zone.Bottom);
    C.Ligne(zone.Left, zone.Bottom, zone.Right, zone.Bottom);
  }
  // The rank among the bar series alone. It differs from i as soon as a line or a pie stands
  // between them.
  size_t barre = 0;
  for (size_t i = 0; i < FSeries.size(); ++i) {
    const TSerieCalculee& s = FSeries[i];
    const bool marques = s.Definition.Marques == 'V';
    if (s.Definition.TypeSerie == 0 && nbBarres) {
      const int32_t l = largeurBarre;
      for (size_t k = 0; k < s.Points.size(); ++k) {
        // Half a bar of margin comes first. With groups of 100 and bars of 33, the second series'
        // bar at the second point starts at 100 + 16 + 33 = 149 from the left.
        const int32_t x = zone.Left + largeurGroupe * static_cast<int32_t>(k) + l / 2 + l * static_cast<int32_t>(barre);
        const TRectVRE b{x, yValeur(s.Points[k].second), x + l, zone.Bottom};
        if (profondeur > 0) {
          C.DefinirBrosse(assombrir(CouleursTheme[i % 6]), bsSolid);
          // Drawn from the farthest layer to the nearest, then covered by the front face.
          for (int32_t d = profondeur; d >= 1; --d) C.RemplirRectangle({b.Left + d, b.Top - d, b.Right + d, b.Bottom - d});
        }
        C.DefinirBrosse(CouleursTheme[i % 6], bsSolid);
        C.Rectangle(b);
        // The value is written above the depth as well, which rises behind the bar.
        if (marques) C.TexteSortie(x + l / 2, b.Top - u(12) - profondeur, FloatToStr(s.Points[k].second), taCentre);
      }
      ++barre;
    } else if (s.Definition.TypeSerie == 2) {
      C.DefinirCrayon(s.Definition.Couleur, std::max(1, u(2)), psSolid);
      for (size_t k = 0; k < s.Points.size(); ++k) {
        // A line passes through the middle of each group. A single point draws no segment, just
        // its mark if asked for.
        const int32_t x = zone.Left + largeurGroupe * static_cast<int32_t>(k) + largeurGroupe / 2;
        if (k > 0) {
          const int32_t x0 = x - largeurGroupe;
          C.Ligne(x0, yValeur(s.Points[k - 1].second), x, yValeur(s.Points[k].second));
        }
        if (marques) C.TexteSortie(x, yValeur(s.Points[k].second) - u(12), FloatToStr(s.Points[k].second), taCentre);
      }
    } else if (s.Definition.TypeSerie == 1) {
      // A pie: the slices share the full turn by value, in the series' own colour, darker from slice to slice.
      double total = 0;
      // A negative value counts as an empty slice here and in etendue, so the shares add up to a
      // full turn.
      for (const auto& p : s.Points) total += std::max(0.0, p.second);
      if (total <= 0) continue;
      const int32_t cote = std::min(zone.Right - zone.Left, zone.Bottom - zone.Top);
      // With a side of 200 and 50 percent, the edge is 50 thick. The disc is that much lower, so
      // disc and edge together fill the 200 pixel square.
      const int32_t epaisseur = pourcentage > 0 ? std::max<int32_t>(1, cote * pourcentage / 200) : 0;
      const TRectVRE disque{zone.Left, zone.Top, zone.Left + cote, zone.Top + cote - epaisseur};
      if (epaisseur > 0) {
        // The pie's edge: the whole disc, darker, stacked under it.
        C.DefinirCrayon(assombrir(s.Definition.Couleur), trait, psSolid);
        C.DefinirBrosse(assombrir(s.Definition.Couleur), bsSolid);
        for (int32_t d = epaisseur; d >= 1; --d)
          C.Ellipse({disque.Left, disque.Top + d, disque.Right, disque.Bottom + d});
        // The slices are outlined in black again after the darker edge.
        C.DefinirCrayon(clBlack, trait, psSolid);
      }
      // Angles are in sixteenths of a degree, counter-clockwise from 3 o'clock: 90 * 16 is 12
      // o'clock and 5760 the full turn. A value of 1 in a total of 4 spans 1440.
      int32_t angle = 90 * 16;
      for (size_t k = 0; k < s.Points.size(); ++k) {
        const int32_t etendue = static_cast<int32_t>(std::lround(std::max(0.0, s.Points[k].second) / total * 5760));
        // The factors run 1, 0.88, 0.76, 0.64, 0.52, and the sixth slice has the full colour
        // again.
        const double f = 1.0 - 0.12 * static_cast<double>(k % 5);
        const TColor c = RGB(static_cast<uint8_t>(GetRValue(s.Definition.Couleur) * f),
                             static_cast<uint8_t>(GetGValue(s.Definition.Couleur) * f),
                             static_cast<uint8_t>(GetBValue(s.Definition.Couleur) * f));
        C.DefinirBrosse(c, bsSolid);
        C.Secteur(disque, angle, etendue);
        angle += etendue;
      }
    }
  }
}

void TCChart::Imprime(TDestinationImpression DestImp, TRectVRE& R) {
  // The base class receives R by reference, so Dessiner uses the rectangle as the base leaves it.
  TCComposant::Imprime(DestImp, R);
  Dessiner(ObtenirCanevas(DestImp), R, EchelleDestination(DestImp));
}

TCorpsVRE TCChart::Copier() const {
  TCorpsChart c;
  c.Rect = BoundsRect();
  c.Pourcentage3D = Pourcentage3D();
  c.CouleurVolet = CouleurVolet;
  c.CouleurFond = CouleurFond;
  c.Titre = Titre;
  c.AncreStyle = AncreStyle;
  c.Legende = Legende;
  c.Buffer = FTexte;
  return c;
}

// The reverse of Copier. Only the text is restored: the points are computed when MAJSeries runs,
// for instance when SetBandeMere gives a chart without list the children of its band.
void TCChart::Coller(const TCorpsVRE& Corps) {
  const auto* c = std::get_if<TCorpsChart>(&Corps);
  // A body of another record kind is refused before any property has changed.
  if (!c) throw EMoteurImpression(ceFichierEndommage, "Corps d'enregistrement incohérent");
  SetBounds(c->Rect);
  SetPourcentage3D(c->Pourcentage3D);
  CouleurVolet = c->CouleurVolet;
  CouleurFond = c->CouleurFond;
  Titre = c->Titre;
  AncreStyle = static_cast<TEltStyle>(c->AncreStyle);
  Legende = c->Legende;
  // The record's buffer holds 4096 bytes at most.
  FTexte = c->Buffer;
}

// Title and legend first take their room from zone, then the series are drawn in list order, later
// ones over earlier ones. Sizes are plain pixels, without a scale factor.
void TGraphique::Dessiner(ICanevas& C, const TRectVRE& R) const {
  C.DefinirPolice({"Arial", 9, 0, clBlack});
  const int32_t hTexte = std::max(1, C.MesurerTexte("Tj").cy);
  TRectVRE zone = R;
  if (!Titre.empty()) {
    C.TexteSortie(R.Left + (R.Right - R.Left) / 2, R.Top + 2, Titre, taCentre);
    zone.Top += hTexte + 4;
  }
  if (Legende) {
    // One entry per series (per slice for a donut) under the chart.
    int32_t x = zone.Left + 4;
    const int32_t y = zone.Bottom - hTexte - 2;
    auto entree = [&](const std::string& Texte, TColor Couleur) {
      C.DefinirBrosse(Couleur, bsSolid);
      C.RemplirRectangle({x, y + 2, x + 10, y + hTexte - 2});
      C.TexteSortie(x + 14, y, Texte);
      // Moves past the square of 10, the gap of 4, the text, and 10 pixels before the next entry.
      x += 24 + C.MesurerTexte(Texte).cx;
    };
    for (const TSerieGraphique& s : Series)
      if (s.Type == tsgAnneau) {
        // A slice's entry gives its share of the donut ("##0.##%").
        double total = 0;
        for (const TPointGraphique& p : s.Points) total += std::max(0.0, p.Valeur);
        for (const TPointGraphique& p : s.Points) {
          // Rounded to two decimals: 1 out of 3 gives 3333 / 100 = 33.33. A total of zero shows 0
          // instead of dividing.
          const double part = total > 0 ? std::round(std::max(0.0, p.Valeur) / total * 10000) / 100 : 0;
          entree(p.Libelle + " " + CurrToStr(Currency::DepuisDouble(part)) + "%", p.Couleur);
        }
      } else {
        entree(s.Nom, s.Couleur);
      }
    zone.Bottom = y - 4;
  }
  if (zone.Right - zone.Left < 4 || zone.Bottom - zone.Top < 4) return;

  size_t nbPoints = 0, nbBarres = 0;
  // Both start at 0, so a computed scale contains the zero line even if all values have the same
  // sign.
  double maxi = 0, mini = 0;
  for (const TSerieGraphique& s : Series) {
    if (s.Type != tsgLigne && s.Type != tsgBarre) continue;
    nbPoints = std::max(nbPoints, s.Points.size());
    nbBarres += s.Type == tsgBarre;
    for (const TPointGraphique& p : s.Points) {
      maxi = std::max(maxi, p.Valeur);
      mini = std::min(mini, p.Valeur);
    }
  }
  // One non-zero bound is enough to replace both computed ones; the other is then taken as it
  // stands, 0 included.
  if (AxeMin != 0 || AxeMax != 0) {
    mini = AxeMin;
    maxi = AxeMax;
  }
  const double etendue = maxi - mini;
  const int32_t hauteur = zone.Bottom - zone.Top;
  auto yValeur = [&](double v) {
    // With an axis from -50 to 150 and a height of 200, the value 50 lies 100 pixels above the
    // bottom. Values beyond the axis stop at its edge. The test on etendue comes first because
    // std::clamp requires mini not to exceed maxi.
    return zone.Bottom - (etendue > 0 ? static_cast<int32_t>(std::lround((std::clamp(v, mini, maxi) - mini) / etendue * hauteur)) : 0);
  };
  if (nbPoints > 0) {
    C.DefinirCrayon(clGray, 1, psSolid);
    C.Ligne(zone.Left, zone.Top, zone.Left, zone.Bottom);
    if (AxeBasVisible) C.Ligne(zone.Left, yValeur(0), zone.Right, yValeur(0));
  }
  const int32_t slot = nbPoints ? (zone.Right - zone.Left) / static_cast<int32_t>(nbPoints) : 0;
  const int32_t barre = nbBarres ? std::max<int32_t>(1, slot / static_cast<int32_t>(nbBarres + 1)) : 0;
  size_t rangBarre = 0;
  // Horizontal bars run from 0 to AxeMax, or to 100 when AxeMax is not positive, as percentages
  // do.
  const double maxiHorizontal = AxeMax > 0 ? AxeMax : 100;
  size_t rangAnneau = 0;
  for (const TSerieGraphique& s : Series) {
    switch (s.Type) {
      case tsgBarre:
        for (size_t k = 0; k < s.Points.size(); ++k) {
          const TPointGraphique& p = s.Points[k];
          const int32_t x = zone.Left + slot * static_cast<int32_t>(k) + barre / 2 + barre * static_cast<int32_t>(rangBarre);
          const int32_t y0 = yValeur(0), y1 = yValeur(p.Valeur);
          C.DefinirBrosse(p.Couleur, bsSolid);
          // A negative value hangs below the zero line; min and max keep the rectangle's top above
          // its bottom.
          C.RemplirRectangle({x, std::min(y0, y1), x + barre, std::max(y0, y1)});
          if (!p.Marque.empty()) C.TexteSortie(x + barre / 2, std::min(y0, y1) - hTexte, p.Marque, taCentre);
        }
        ++rangBarre;
        break;
      case tsgLigne:
        C.DefinirCrayon(s.Couleur, std::max(1, s.Epaisseur), s.Pointille ? psDot : psSolid);
        for (size_t k = 1; k < s.Points.size(); ++k) {
          const int32_t x = zone.Left + slot * static_cast<int32_t>(k) + slot / 2;
          C.Ligne(x - slot, yValeur(s.Points[k - 1].Valeur), x, yValeur(s.Points[k].Valeur));
        }
        break;
      case tsgBarreHorizontale: {
        // Every point of an overlaid series is one row; its width is its share of the axis.
        const int32_t n = std::max<int32_t>(1, static_cast<int32_t>(s.Points.size()));
        const int32_t hRang = (zone.Bottom - zone.Top) / n;
        for (size_t k = 0; k < s.Points.size(); ++k) {
          const TPointGraphique& p = s.Points[k];
          // Series share the same rows, and a smaller LargeurPourcent gives a thinner bar centred
          // on its row: 50 in a row of 40 gives a bar of 20, placed 10 lower.
          const int32_t h = std::max(1, hRang * std::clamp(s.LargeurPourcent, 1, 100) / 100);
          const int32_t y = zone.Top + hRang * static_cast<int32_t>(k) + (hRang - h) / 2;
          const int32_t l = static_cast<int32_t>(std::lround(std::clamp(p.Valeur, 0.0, maxiHorizontal) / maxiHorizontal *
                                                             (zone.Right - zone.Left)));
          C.DefinirBrosse(p.Couleur, bsSolid);
          C.RemplirRectangle({zone.Left, y, zone.Left + l, y + h});
          // The text ends 2 pixels inside the end of the bar, and no further left than 2 pixels
          // from the edge of the zone.
          if (!p.Marque.empty()) C.TexteSortie(zone.Left + std::max(l - 2, 2), y + (h - hTexte) / 2, p.Marque, taDroite);
        }
        break;
      }
      case tsgAnneau: {
        double total = 0;
        for (const TPointGraphique& p : s.Points) total += std::max(0.0, p.Valeur);
        if (total <= 0) break;
        // Donuts of one chart side by side.
        const int32_t cote = std::min(zone.Right - zone.Left, zone.Bottom - zone.Top);
        // The rank grows only for a donut that is drawn, so one without positive values leaves no
        // gap.
        const int32_t gauche = zone.Left + static_cast<int32_t>(rangAnneau++) * cote;
        const TRectVRE disque{gauche, zone.Top, gauche + cote, zone.Top + cote};
        C.DefinirCrayon(clWhite, 1, psSolid);
        int32_t angle = 90 * 16;
        for (const TPointGraphique& p : s.Points) {
          const int32_t part = static_cast<int32_t>(std::lround(std::max(0.0, p.Valeur) / total * 5760));
          C.DefinirBrosse(p.Couleur, bsSolid);
          TRectVRE d = disque;
          if (p.Decalage != 0) {
            // Pulled out along the middle of its arc (counter-clockwise from 3 o'clock, y downwards).
            const double milieu = (angle + part / 2.0) / 16.0 * 3.14159265358979 / 180.0;
            const int32_t dx = static_cast<int32_t>(std::lround(std::cos(milieu) * p.Decalage));
            const int32_t dy = static_cast<int32_t>(std::lround(-std::sin(milieu) * p.Decalage));
            d = {d.Left + dx, d.Top + dy, d.Right + dx, d.Bottom + dy};
          }
          C.Secteur(d, angle, part);
          angle += part;
        }
        // A radius, not a diameter: with a side of 200 and 60 percent the hole's radius is 60
        // inside a disc of 100. It is painted last, over the tips of the slices.
        const int32_t trou = cote * std::clamp(s.LargeurPourcent, 0, 90) / 100 / 2;
        if (trou > 0) {
          const int32_t cx = gauche + cote / 2, cy = zone.Top + cote / 2;
          C.DefinirBrosse(clWhite, bsSolid);
          C.Ellipse({cx - trou, cy - trou, cx + trou, cy + trou});
        }
        break;
      }
    }
  }
}

// The square of the first donut, or an empty rectangle when there is none or no room. A change to
// the margins in Dessiner has to be repeated here, or SecteurSous would test the wrong place.
TRectVRE TGraphique::DisqueAnneau(ICanevas& C, const TRectVRE& R) const {
  // The same layout as Dessiner: title on top, legend under the chart.
  C.DefinirPolice({"Arial", 9, 0, clBlack});
  const int32_t hTexte = std::max(1, C.MesurerTexte("Tj").cy);
  TRectVRE zone = R;
  if (!Titre.empty()) zone.Top += hTexte + 4;
  if (Legende) zone.Bottom = zone.Bottom - hTexte - 2 - 4;
  for (const TSerieGraphique& s : Series)
    if (s.Type == tsgAnneau) {
      const int32_t cote = std::min(zone.Right - zone.Left, zone.Bottom - zone.Top);
      if (cote <= 0) break;
      return {zone.Left, zone.Top, zone.Left + cote, zone.Top + cote};
    }
  return {};
}

// The index, from 0, of the slice of the first donut under the point, or -1 in the hole, outside
// the disc or without a donut.
int32_t TGraphique::SecteurSous(ICanevas& C, const TRectVRE& R, int32_t X, int32_t Y) const {
  const TRectVRE d = DisqueAnneau(C, R);
  // An empty rectangle also stands for "no donut", so past this test the search below finds one
  // and anneau is not null.
  if (d.Right <= d.Left) return -1;
  const TSerieGraphique* anneau = nullptr;
  for (const TSerieGraphique& s : Series)
    if (s.Type == tsgAnneau) {
      anneau = &s;
      break;
    }
  double total = 0;
  for (const TPointGraphique& p : anneau->Points) total += std::max(0.0, p.Valeur);
  const double rayon = (d.Right - d.Left) / 2.0;
  // Screen y grows downwards; dy is reversed so that angles turn counter-clockwise as in the
  // drawing.
  const double dx = X - (d.Left + rayon), dy = (d.Top + rayon) - Y;
  const double distance = std::sqrt(dx * dx + dy * dy);
  const double trou = rayon * std::clamp(anneau->LargeurPourcent, 0, 90) / 100.0;
  if (total <= 0 || distance > rayon || distance < trou) return -1;
  // Degrees counter-clockwise from 12 o'clock, where the first slice starts.
  double angle = std::atan2(dy, dx) * 180.0 / 3.14159265358979 - 90;
  while (angle < 0) angle += 360;
  // The angle is now counted from 12 o'clock: a point at 9 o'clock has atan2 180 and becomes 90,
  // one at 3 o'clock goes from 0 to -90 and then 270.
  double debut = 0;
  for (size_t i = 0; i < anneau->Points.size(); ++i) {
    const double part = std::max(0.0, anneau->Points[i].Valeur) / total * 360;
    // The start belongs to the slice and the end to the next one, so a border matches one slice
    // and an empty slice matches none.
    if (angle >= debut && angle < debut + part) return static_cast<int32_t>(i);
    debut += part;
  }
  // Reached when rounding leaves the sum of the shares just short of 360 and the angle falls in
  // that remainder.
  return -1;
}

}  // namespace kel
