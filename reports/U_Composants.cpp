/*
 * Draws the components of a statement layout and moves them to and from their record bodies with
 * Copier and Coller. Imprime first maps the bounds to the destination through
 * RectangleDestination, leaves the result in R for the caller, then draws on the canvas that
 * ObtenirCanevas picks. The printer, preview and pagination devices are shared through
 * TImprimantesGlobales, while the PDF printer is reached through the owning document.
 * CreerComposantVRE makes a component in its default state, to be filled by Lire or Coller. The
 * lists at the end number components from 1, find dynamic fields by code and attach components to
 * bands, which must already have their final bounds.
 */
#include "reports/U_Composants.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/Utf8.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_Chart.h"
#include "reports/U_Commentaire.h"
#include "reports/U_UtilsEditeur.h"

namespace kel {

namespace {

// The reference returned points into Corps, so it must not outlive it. A body holding another type
// than T is reported as a damaged file.
template <typename T> const T& CorpsAttendu(const TCorpsVRE& Corps) {
  const T* c = std::get_if<T>(&Corps);
  if (!c) throw EMoteurImpression(ceFichierEndommage, "Corps d'enregistrement incohérent");
  return *c;
}

// Key form of the field index: codes that differ only by case share one key.
std::string MajusculesCode(const std::string& s) { return AnsiUpperCase(s); }

// The lines of a text cut at CRLF.
std::vector<std::string> LignesCRLF(const std::string& Texte) {
  // There is at least one line, since an empty text gives one empty line; callers may therefore
  // use front() without a test. A text ending in CRLF gives an empty last line.
  std::vector<std::string> lignes;
  size_t debut = 0;
  for (size_t p; (p = Texte.find("\r\n", debut)) != std::string::npos; debut = p + 2) lignes.push_back(Texte.substr(debut, p - debut));
  lignes.push_back(Texte.substr(debut));
  return lignes;
}

// n = Round(width / (text width / text length)) - 1: how many characters of that text fit the width.
int32_t CaracteresQuiTiennent(int32_t Largeur, int32_t LargeurTexte, size_t Longueur) {
  // A text that is empty or has no measured width counts as fitting whole. Otherwise, 20
  // characters measuring 100 average 5 each, so a width of 52 gives 10.4, rounded to 10, less 1 =
  // 9. A very narrow width gives 0 or -1, which callers must handle.
  if (LargeurTexte <= 0 || Longueur == 0) return static_cast<int32_t>(Longueur);
  return Arrondir(Largeur / (static_cast<double>(LargeurTexte) / static_cast<double>(Longueur))) - 1;
}

}  // namespace

// Computes a * b / c through a 64-bit product and rounds halves away from zero: 7 * 1 / 2 has
// quotient 3 and remainder 1, and 2 * 1 >= 2 moves it to 4, while -7 gives -4. A zero divisor
// gives -1, which looks the same as a true result of -1.
int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return -1;
  const int64_t p = int64_t{a} * b;
  int64_t q = p / c;
  const int64_t r = p % c;
  if (2 * std::llabs(r) >= std::llabs(int64_t{c})) q += ((p < 0) != (c < 0)) ? -1 : 1;
  // Beyond 32 bits, as the platform's MulDiv: -1.
  if (q < INT32_MIN || q > INT32_MAX) return -1;
  return static_cast<int32_t>(q);
}

// Rounds by the current floating-point mode, by default halves to even: 2.5 gives 2 and 3.5 gives
// 4, unlike MulDiv.
int32_t Arrondir(double x) { return static_cast<int32_t>(std::nearbyint(x)); }

// ---- TCComposant ----

TCComposant::TCComposant() = default;

void TCComposant::Ecrire(EcrivainOctets& E) const { EcrireEnregVRE(E, Enregistrement()); }

// The record type comes from the component itself, so the caller must have created the right class
// before reading.
void TCComposant::Lire(int Version, LecteurOctets& L) { Coller(LireEnregVRE(GetTypeEnreg(), Version, L).Corps); }

// The document's own printer, or null without a document, is only a proposal: ObtenirImprimantePDF
// makes the final choice.
IImprimantePDF* TCComposant::ImprimantePDFDuDocument() const {
  IImprimantePDF* propre = ImpressionVRE ? ImpressionVRE->ImprimantePDF() : nullptr;
  return ObtenirImprimantePDF(propre);
}

// A device that is not set ends in the exception below, as does a destination without a case such
// as diFenModif, so callers never have to test for a missing canvas.
ICanevas& TCComposant::ObtenirCanevas(TDestinationImpression DestImp) const {
  IEnregistreurPages* enregistreur = nullptr;
  switch (DestImp) {
    case diPDF:
      if (IImprimantePDF* p = ImprimantePDFDuDocument()) return p->Canevas();
      break;
    case diNeant: enregistreur = TImprimantesGlobales::PrinterPagination; break;
    case diPrevu:
    case diEMF: enregistreur = TImprimantesGlobales::PrinterPrevu; break;
    case diImprimante:
      if (TImprimantesGlobales::ImprimanteGlobale) return TImprimantesGlobales::ImprimanteGlobale->Canevas();
      break;
    default: break;
  }
  if (enregistreur) return enregistreur->Canevas();
  throw EMoteurImpression(ceAutreErreur, "Canvas non défini pour cette destination !");
}

// The rectangle names the last column and row drawn, so a Right of 80 becomes 79 before any
// mapping. The printer then gets a scaled and shifted rectangle, the PDF one that is only shifted
// by its margin, and the other destinations keep layout units.
TRectVRE TCComposant::RectangleDestination(TDestinationImpression DestImp) const {
  TRectVRE R = FBounds;
  // Saturated: the bounds of a damaged file may lie anywhere.
  R.Right = TRectVRE::Sature(int64_t{R.Right} - 1);
  R.Bottom = TRectVRE::Sature(int64_t{R.Bottom} - 1);
  if (DestImp == diImprimante) {
    IImprimantePapier* imp = TImprimantesGlobales::ImprimanteGlobale;
    if (!imp) throw EMoteurImpression(ceAutreErreur, "Canvas non défini pour cette destination !");
    const TInfosMargesImp m = imp->InfosMargesImp();
    const bool paysage = imp->Orientation() == poLandscape;
    // The layout page is 748 wide by 1078 high, swapped in landscape. With m.Hauteur at 2156 in
    // portrait, a Top of 100 becomes 100 * 2156 / 1078 = 200, plus m.Page.Top.
    const int32_t hauteurPage = paysage ? 748 : 1078;
    const int32_t largeurPage = paysage ? 1078 : 748;
    R.Top = MulDiv(R.Top, m.Hauteur, hauteurPage) + m.Page.Top;
    R.Bottom = MulDiv(R.Bottom, m.Hauteur, hauteurPage) + m.Page.Top;
    R.Left = MulDiv(R.Left, m.Largeur, largeurPage) + m.Page.Left;
    R.Right = MulDiv(R.Right, m.Largeur, largeurPage) + m.Page.Left;
  } else if (DestImp == diPDF) {
    if (!ImpressionVRE) throw EMoteurImpression(ceAutreErreur, "\"ImpressionVRE\" non assigné !");
    IImprimantePDF* pdf = ImprimantePDFDuDocument();
    if (!pdf) throw EMoteurImpression(ceAutreErreur, "Canvas non défini pour cette destination !");
    // Held in 64 bits so that the sums below are made wide and then clamped, where 32-bit
    // additions could overflow.
    const int64_t m = pdf->Marge();
    R = {TRectVRE::Sature(R.Left + m), TRectVRE::Sature(R.Top + m), TRectVRE::Sature(R.Right + m),
         TRectVRE::Sature(R.Bottom + m)};
  }
  return R;
}

// R is an output only: whatever the caller left in it is overwritten.
void TCComposant::Imprime(TDestinationImpression DestImp, TRectVRE& R) { R = RectangleDestination(DestImp); }

// Ratio of the printable height to the layout page height, also used for pen widths and rounded
// corners: 2156 in portrait gives 2. Without a printer, or for another destination, it is 1.
double TCComposant::EchelleDestination(TDestinationImpression DestImp) {
  if (DestImp != diImprimante || !TImprimantesGlobales::ImprimanteGlobale) return 1;
  const IImprimantePapier& imp = *TImprimantesGlobales::ImprimanteGlobale;
  return imp.InfosMargesImp().Hauteur / (imp.Orientation() == poLandscape ? 748.0 : 1078.0);
}

// Relies on the five styles of each family being consecutive in TEltStyle: esTitre3 - esTitre1 + 1
// = 3 gives "(t3)". A style outside these cases gives an empty tag.
std::string TCComposant::EtiquetteAncreStyle(TEltStyle Style) {
  if (Style == esFDP) return "(fdp)";
  if (Style == esTitre) return "(t)";
  if (Style >= esTitre1 && Style <= esTitre5) return "(t" + std::to_string(Style - esTitre1 + 1) + ")";
  if (Style >= esTexte1 && Style <= esTexte5) return "(tx" + std::to_string(Style - esTexte1 + 1) + ")";
  if (Style >= esNombre1 && Style <= esNombre5) return "(n" + std::to_string(Style - esNombre1 + 1) + ")";
  if (Style >= esForme1 && Style <= esForme5) return "(f" + std::to_string(Style - esForme1 + 1) + ")";
  if (Style == esCommentaire) return "(comm)";
  return {};
}

// Leaves its own small green font selected on the canvas, so the drawing methods call it last.
void TCComposant::DessinerAncreStyle(ICanevas& Canevas) const {
  if (!FModeConception || AncreStyle == esAucun) return;
  Canevas.DefinirPolice({"Verdana", 6, 0, clGreen});
  // On the component's own surface: its top-right corner.
  Canevas.TexteSortie(Width() - 2, 2, EtiquetteAncreStyle(AncreStyle), taDroite);
}

// ---- TCLabel ----

TCLabel::TCLabel() {
  Caption = "#VIDE";
  AutoSize = true;
  Transparent = true;
  Alignment = taGauche;
  SetColor(clWhite);
  Font = {"Times New Roman", 8, 0, clBlack};
}

TBlocLabel TCLabel::BlocLabel() const {
  TBlocLabel b;
  b.Rect = BoundsRect();
  b.Caption = Caption;
  b.Transparent = Transparent;
  b.AutoSize = AutoSize;
  b.Color = Color();
  // The record orders a font as style, name, size, colour, whereas Font takes name, size, style,
  // colour; AppliquerBlocLabel puts them back in order.
  b.Police = {Font.Style, Font.Nom, Font.Taille, Font.Couleur};
  b.Alignement = Alignment;
  b.AncreStyle = AncreStyle;
  return b;
}

void TCLabel::AppliquerBlocLabel(const TBlocLabel& b) {
  Caption = b.Caption;
  AutoSize = b.AutoSize;  // before the bounds, so the stored bounds win
  SetBounds(b.Rect);
  Transparent = b.Transparent;
  SetColor(b.Color);
  // An alignment byte beyond taCentre is read as left alignment instead of being cast to a value
  // the enum does not have.
  Alignment = b.Alignement <= taCentre ? static_cast<TAlignementTexte>(b.Alignement) : taGauche;
  AncreStyle = static_cast<TEltStyle>(b.AncreStyle);
  Font = {b.Police.Nom, b.Police.Taille, b.Police.Style, b.Police.Couleur};
}

TCorpsVRE TCLabel::Copier() const { return BlocLabel(); }
void TCLabel::Coller(const TCorpsVRE& Corps) { AppliquerBlocLabel(CorpsAttendu<TBlocLabel>(Corps)); }

void TCLabel::PreparerCanevas(ICanevas& Canevas) const {
  Canevas.DefinirPolice(Font);
  Canevas.DefinirBrosse(Color(), bsSolid);
}

// Draws from the origin of the component's own surface, in layout units. An invisible label
// appears only in design mode, in red and without being cut into lines.
void TCLabel::DessinerConception(ICanevas& c) const {
  if (Invisible()) {
    if (ModeConception()) {
      TPoliceCanevas rouge = Font;
      rouge.Couleur = clRed;
      c.DefinirPolice(rouge);
      c.TexteSortie(0, 0, Caption);
    }
  } else {
    c.DefinirPolice(Font);
    c.DefinirBrosse(Color(), bsSolid);
    const TRectVRE r{0, 0, Width(), Height()};
    // The x handed to TexteSortie is the anchor of the alignment: the right edge, the middle or
    // the left edge.
    const int32_t x = Alignment == taDroite ? Width() : Alignment == taCentre ? Width() / 2 : 0;
    const int32_t h = c.MesurerTexte("Tj").cy;
    int32_t y = 0;
    bool premiere = true;
    for (const std::string& l : LignesCRLF(Caption)) {
      // The rectangle goes with the first line only, so that an opaque background cannot cover
      // lines already written.
      c.TexteSortie(x, y, l, Alignment, premiere && !Transparent ? &r : nullptr);
      premiere = false;
      y += h;
    }
  }
  DessinerAncreStyle(c);
}

// Wraps by an estimate: n comes from the average character width of the whole paragraph, and lines
// are not measured one by one. A word longer than n is not split; Imprime then trims any line that
// is still too wide.
std::string TCLabel::CouperTexte(ICanevas& Canevas, const std::string& Texte, int32_t Largeur) {
  // Every CRLF becomes a paragraph separator, as does a "§" typed in the text.
  std::string t = Texte;
  for (size_t p; (p = t.find("\r\n")) != std::string::npos;) t.replace(p, 2, "§");
  std::vector<std::string> paragraphes;
  size_t debut = 0;
  // The separator takes more than one byte in UTF-8, so the search resumes after its full size.
  for (size_t p; (p = t.find("§", debut)) != std::string::npos; debut = p + std::string("§").size())
    paragraphes.push_back(t.substr(debut, p - debut));
  paragraphes.push_back(t.substr(debut));

  std::string resultat;
  for (size_t k = 0; k < paragraphes.size(); ++k) {
    const std::string& par = paragraphes[k];
    const size_t longueur = utf8::Longueur(par);
    const int32_t n = CaracteresQuiTiennent(Largeur, Canevas.MesurerTexte(par).cx, longueur);
    std::string coupe;
    // When not even one character is estimated to fit, or the paragraph is empty, it is kept as it
    // is.
    if (n >= 1) {
      // Columns count from 1 on each line; a break goes right after the last blank of the line.
      int32_t colonne = 0;
      size_t blanc = std::string::npos;  // byte position in `coupe` just after the last blank of the line
      int32_t colonneBlanc = 0;
      size_t pos = 0;
      while (pos < par.size()) {
        const size_t avant = pos;
        // Lire moves pos past one whole character, so multi-byte characters are copied unbroken
        // and colonne counts characters, not bytes.
        utf8::Lire(par, pos);
        coupe.append(par, avant, pos - avant);
        ++colonne;
        if (par[avant] == ' ') {
          blanc = coupe.size();
          colonneBlanc = colonne;
        }
        // With n = 5, "ab cd ef" reaches column 5 at "d". The break goes in after the first blank
        // and colonne drops to 5 - 3 = 2, the length of "cd"; the lines become "ab ", "cd " and
        // "ef". If the line has no blank yet, the count runs on until one comes.
        if (colonne >= n && blanc != std::string::npos) {
          coupe.insert(blanc, "\r\n");
          colonne -= colonneBlanc;
          blanc = std::string::npos;
        }
      }
    } else {
      coupe = par;
    }
    if (k) resultat += "\r\n";
    resultat += coupe;
  }
  return resultat;
}

// R is filled even for an invisible label, so the caller still learns its place.
void TCLabel::Imprime(TDestinationImpression DestImp, TRectVRE& R) {
  TCComposant::Imprime(DestImp, R);
  if (Invisible()) return;
  ICanevas& c = ObtenirCanevas(DestImp);
  // Pagination does not measure or write the text: a single stroke at mid-height, 16 units in from
  // each side, marks where it goes.
  if (DestImp == diNeant) {
    if (DessinerTexte) {
      c.DefinirCrayon(clBlack, 1, psSolid);
      const int32_t y = R.Top + (R.Bottom - R.Top) / 2;
      c.Ligne(R.Left + 16, y, R.Right - 16, y);
    }
    return;
  }
  PreparerCanevas(c);
  if (!DessinerTexte) return;
  std::string texte = Caption;
  int32_t largeur = R.Right - R.Left;
  // A self-sizing label is never wrapped; its only line breaks are the CRLFs of its caption.
  if (!AutoSize && RetourALaLigne) texte = CouperTexte(c, texte, largeur);
  std::vector<std::string> lignes = LignesCRLF(texte);
  if (DestImp == diImprimante && AutoSize && utf8::Longueur(Caption) > 3) {
    // The font is fitted to the width by its longest line (the first of the longest). A self-sizing label is
    // as wide as that line at the layout's resolution, as the design sheet sized it, whatever its stored
    // bounds: that width in layout units, mapped to the printer like the rectangle, is the one the font is
    // fitted to, which then only makes up for the printer's font metrics.
    const std::string* plusLongue = &lignes.front();
    for (const std::string& l : lignes)
      if (utf8::Longueur(l) > utf8::Longueur(*plusLongue)) plusLongue = &l;
    // RectangleDestination has already thrown if no printer is set, so the pointer can be used
    // here.
    const IImprimantePapier& imprimante = *TImprimantesGlobales::ImprimanteGlobale;
    largeur = MulDiv(c.MesurerTexteMiseEnPage(*plusLongue).cx, imprimante.InfosMargesImp().Largeur,
                     imprimante.Orientation() == poLandscape ? 1078 : 748);
    TPoliceCanevas p = Font;
    // The search starts from the height the canvas now uses for Font. Each call of largeurAvec
    // selects its trial height on the canvas, because MesurerTexte measures with the selected
    // font.
    p.Hauteur = c.HauteurPolice();
    auto largeurAvec = [&](int32_t h) {
      p.Hauteur = h;
      c.DefinirPolice(p);
      return c.MesurerTexte(*plusLongue).cx;
    };
    // With a target of 100, a line measuring 110 shrinks until it is at most 102. A narrower one
    // grows until it reaches 102 or more, then steps back one height. The height never falls below
    // 1.
    int32_t h = p.Hauteur;
    if (largeurAvec(h) > largeur + 2) {
      while (h > 1 && largeurAvec(h) > largeur + 2) --h;
    } else {
      // Font heights end at 32767 pixels: a damaged width must not keep the printer growing the font.
      while (h < 32767 && largeurAvec(h) < largeur + 2) ++h;
      h = std::max(1, h - 1);
    }
    // The loops may end with a rejected trial font selected; this call puts the chosen height on
    // the canvas before anything is written.
    largeurAvec(h);
  }
  // Measured after the fitting, so that the line spacing follows the font really used.
  const int32_t hauteurLigne = c.MesurerTexte("Tj").cy;
  int32_t y = R.Top;
  bool premiere = true;
  for (std::string ligne : lignes) {
    // An empty line still has to be written: if it is the first, it carries the background
    // rectangle.
    if (ligne.empty()) ligne = " ";
    if (!AutoSize) {
      const int32_t l = c.MesurerTexte(ligne).cx;
      if (l > largeur) {
        const size_t longueur = utf8::Longueur(ligne);
        // At least one character is kept. Right-aligned text loses its beginning and other text
        // its end: with n = 4, "1234567" keeps its last four characters or its first four.
        const size_t n = static_cast<size_t>(std::max(1, CaracteresQuiTiennent(largeur, l, longueur)));
        if (n < longueur)
          ligne = Alignment == taDroite ? utf8::Milieu(ligne, longueur - n, n) : utf8::Debut(ligne, n);
      }
    }
    int32_t x = R.Left;
    if (Alignment == taDroite) x = R.Right;
    else if (Alignment == taCentre) x = R.Left + static_cast<int32_t>(static_cast<uint32_t>(R.Right - R.Left) >> 1);
    c.TexteSortie(x, y, ligne, Alignment, (premiere && !Transparent) ? &R : nullptr);
    premiere = false;
    y += hauteurLigne;
  }
}

// ---- TCLabelCourt ----

TCorpsVRE TCLabelCourt::Copier() const { return TCorpsLabelCourt{BlocLabel()}; }
// The label block is wrapped in a body type of its own, so the body of a plain TCLabel is refused
// here as a damaged record.
void TCLabelCourt::Coller(const TCorpsVRE& Corps) { AppliquerBlocLabel(CorpsAttendu<TCorpsLabelCourt>(Corps).Label); }

// ---- TCXLabel ----

TCXLabel::TCXLabel() {
  // Stops TCLabel::Imprime from writing the straight text; it then only fills R and selects the
  // font and brush for the turned text.
  DessinerTexte = false;
  Transparent = true;
  Font.Nom = "Times New Roman";
  Caption = "#VIDE";
}

// Brings the angle into -180 to 180, the form stored and drawn: 270 becomes -90, 540 becomes 180
// and -200 becomes 160.
void TCXLabel::SetAngle(int32_t Value) {
  int32_t a = Value % 360;
  if (a > 180) a -= 360;
  else if (a < -180) a += 360;
  FAngle = a;
}

TCorpsVRE TCXLabel::Copier() const {
  TCorpsXLabel x;
  x.Label = BlocLabel();
  // The rotated label's record has no alignment nor style byte in its label part.
  x.Label.Alignement = 0;
  x.Label.AncreStyle = esAucun;
  x.Angle = FAngle;
  x.AncreStyle = AncreStyle;
  return x;
}

// Does not go through AppliquerBlocLabel, because the style comes from the outer body and the
// alignment is not part of this record. AutoSize is again set before the bounds.
void TCXLabel::Coller(const TCorpsVRE& Corps) {
  const TCorpsXLabel& x = CorpsAttendu<TCorpsXLabel>(Corps);
  Caption = x.Label.Caption;
  Transparent = x.Label.Transparent;
  AutoSize = x.Label.AutoSize;
  SetBounds(x.Label.Rect);
  SetColor(x.Label.Color);
  SetAngle(x.Angle);
  AncreStyle = static_cast<TEltStyle>(x.AncreStyle);
  Font = {x.Label.Police.Nom, x.Label.Police.Taille, x.Label.Police.Style, x.Label.Police.Couleur};
}

// X and Y are the top-left corner of the box around the turned text. The text is measured with the
// font selected on the canvas, so the caller must have selected Font first. An empty caption draws
// nothing and leaves the size unchanged.
void TCXLabel::DessinerTexteIncline(ICanevas& Canevas, int32_t X, int32_t Y, bool Redimensionner) {
  if (Caption.empty()) return;
  const TTailleTexte t = Canevas.MesurerTexte(Caption);
  const double a = FAngle * std::numbers::pi / 180.0;
  const double cx = t.cx, cy = t.cy;
  const int32_t relief = Relief ? 1 : 0;
  // W and H enclose the turned text, while dx and dy lead from the corner of the box to the point
  // where the text starts, which depends on the quadrant. A text of 100 by 20 at 90 degrees gives
  // W = 20, H = 100 and dy = 100: it starts at the bottom and climbs.
  const int32_t W = Arrondir(std::fabs(cx * std::cos(a)) + std::fabs(cy * std::sin(a))) + relief;
  const int32_t H = Arrondir(std::fabs(cx * std::sin(a)) + std::fabs(cy * std::cos(a))) + relief;
  int32_t dx = 0, dy = 0;
  if (FAngle >= 0 && FAngle <= 90) {
    dy = std::abs(Arrondir(cx * std::sin(a)));
  } else if (FAngle >= -90 && FAngle <= -1) {
    dx = std::abs(Arrondir(cy * std::sin(a)));
  } else if (FAngle >= 91 && FAngle <= 180) {
    dx = std::abs(Arrondir(cx * std::cos(a)));
    dy = H;
  } else if (FAngle >= -179 && FAngle <= -91) {
    dx = W;
    dy = std::abs(Arrondir(cy * std::cos(a)));
  } else {
    throw EMathError("XLabel : angle impossible à calculer !");
  }
  if (!Transparent) {
    Canevas.DefinirBrosse(Color(), bsSolid);
    Canevas.RemplirRectangle({X, Y, X + W, Y + H});
  }
  // The grey copy, one unit right and down, is drawn first so that the real text lies over it; W
  // and H already include that extra unit. TexteTourne takes tenths of a degree, hence FAngle *
  // 10.
  if (Relief) {
    TPoliceCanevas gris = Font;
    gris.Couleur = 0x808080;
    Canevas.DefinirPolice(gris);
    Canevas.TexteTourne(X + dx + 1, Y + dy + 1, FAngle * 10, Caption);
    Canevas.DefinirPolice(Font);
  }
  Canevas.TexteTourne(X + dx, Y + dy, FAngle * 10, Caption);
  if (Redimensionner) {
    SetWidth(W);
    SetHeight(H);
  }
}

void TCXLabel::Imprime(TDestinationImpression DestImp, TRectVRE& R) {
  // Must come first: it fills R and selects the font that the turned text is measured with.
  TCLabel::Imprime(DestImp, R);
  if (DestImp == diNeant || Invisible()) return;
  DessinerTexteIncline(ObtenirCanevas(DestImp), R.Left, R.Top, false);
}

// ---- TCShape ----

TCShape::TCShape() {
  Pen.Style = psInsideFrame;
  Brush = {clWhite, bsClear};
  SetColor(clWhite);
  SetShape(cstRectangle);
  SetContour(1);
  SetBounds({0, 0, 80, 80});
}

// The colour is held twice: Copier stores Color() while DessinerForme fills with Brush. Setting
// both here keeps the stored and the drawn colour equal.
void TCShape::SetColor(TColor c) {
  TCComposant::SetColor(c);
  Brush.Couleur = c;
}

// A width of 0 means no outline and needs the clear style as well. Any other value puts the pen
// back to psInsideFrame, replacing a style set before.
void TCShape::SetContour(int32_t Value) {
  FContour = Value;
  if (Value != 0) {
    Pen.Style = psInsideFrame;
    Pen.Largeur = Value;
  } else {
    Pen.Style = psClear;
    Pen.Largeur = 0;
  }
}

// A line along one side needs only a thin box, so choosing such a shape sets the width or height
// to 5. AppliquerBlocForme writes FShape directly and keeps the stored bounds.
void TCShape::SetShape(TCShapeType Value) {
  FShape = Value;
  if (Value == cstVGLigne || Value == cstVDLigne) SetWidth(5);
  else if (Value == cstHHLigne || Value == cstHBLigne || Value == cstPoints) SetHeight(5);
}

TBlocForme TCShape::BlocForme() const {
  return {BoundsRect(), Brush.Style, FContour, Color(), FShape, Pen.Couleur, AncreStyle};
}

// Values outside the known range fall back to a rectangle and a solid brush. The contour is
// applied through SetContour because it decides the pen style, which the record does not hold.
void TCShape::AppliquerBlocForme(const TBlocForme& b) {
  SetContour(b.Contour);
  FShape = b.Forme <= cstPoints ? static_cast<TCShapeType>(b.Forme) : cstRectangle;
  SetBounds(b.Rect);
  SetColor(b.CouleurFond);
  Brush.Style = b.Brosse <= bsDiagCross ? static_cast<TStyleBrosse>(b.Brosse) : bsSolid;
  Pen.Couleur = b.CouleurCrayon;
  AncreStyle = static_cast<TEltStyle>(b.AncreStyle);
}

TCorpsVRE TCShape::Copier() const { return BlocForme(); }
void TCShape::Coller(const TCorpsVRE& Corps) { AppliquerBlocForme(CorpsAttendu<TBlocForme>(Corps)); }

// Works on a copy of Pen, so the changes made for one destination do not remain on the component.
void TCShape::DessinerForme(ICanevas& Canevas, const TRectVRE& R, TDestinationImpression DestImp) {
  TCrayonForme crayon = Pen;
  double k = 1;
  if (DestImp == diNeant || DestImp == diPDF) {
    if (crayon.Style == psInsideFrame) crayon.Style = psSolid;
    if (DestImp == diNeant) {
      crayon.Largeur /= 2;
      if (crayon.Couleur == clBlack) crayon.Couleur = clGray;
    }
  } else if (DestImp == diImprimante && TImprimantesGlobales::ImprimanteGlobale) {
    IImprimantePapier& imp = *TImprimantesGlobales::ImprimanteGlobale;
    k = EchelleDestination(DestImp);
    // A thin pen is widened to 2 only on printers above 300 pixels per inch. Wider pens follow
    // half the printer scale: a width of 4 at k = 2.5 becomes 5.
    if (crayon.Largeur < 2) {
      if (imp.PixelsParPouceX() > 300) crayon.Largeur = 2;
    } else {
      crayon.Largeur = Arrondir(crayon.Largeur * k / 2);
    }
  }
  Canevas.DefinirCrayon(crayon.Couleur, crayon.Largeur, crayon.Style);
  Canevas.DefinirBrosse(Brush.Couleur, Brush.Style);
  const int32_t L = R.Left, T = R.Top;
  int32_t Rt = R.Right, B = R.Bottom;
  // In 64 bits: a band with nothing left to fill ends one unit above its top (Bottom = Top - 1).
  const int32_t mx = TRectVRE::Sature(int64_t{L} + (int64_t{Rt} - L) / 2);
  const int32_t my = TRectVRE::Sature(int64_t{T} + (int64_t{B} - T) / 2);
  switch (FShape) {
    case cstRectangle: Canevas.Rectangle(R); break;
    case cstEllipse: Canevas.Ellipse(R); break;
    case cstRoundRect: Canevas.RectangleArrondi(R, Arrondir(16 * k), Arrondir(16 * k)); break;
    case cstVGLigne: Canevas.Ligne(L, T, L, B); break;
    case cstHHLigne: Canevas.Ligne(L, T, Rt, T); break;
    case cstVDLigne:
      if (DestImp == diFenModif) --Rt;
      Canevas.Ligne(Rt, T, Rt, B);
      break;
    case cstHBLigne:
      if (DestImp == diFenModif) --B;
      Canevas.Ligne(L, B, Rt, B);
      break;
    case cstGDLigne: Canevas.Ligne(L, T, Rt, B); break;
    case cstDGLigne: Canevas.Ligne(Rt, T, L, B); break;
    // Quarter arcs counter-clockwise, angles from 3 o'clock in sixteenths of a degree.
    case cstHGArc: Canevas.Arc(R, 90 * 16, 90 * 16); break;
    case cstHDArc: Canevas.Arc(R, 0, 90 * 16); break;
    case cstBDArc: Canevas.Arc(R, 270 * 16, 90 * 16); break;
    case cstBGArc: Canevas.Arc(R, 180 * 16, 90 * 16); break;
    case cstPoints: {
      Canevas.DefinirBrosse(crayon.Couleur, bsSolid);
      // The dots are squares of side w along the bottom edge, one every 4 * w. With w = 2 from 0
      // to 20 they start at 0, 8 and 16. The position is kept in 64 bits so that it cannot wrap
      // near the 32-bit limit.
      const int32_t w = std::max(1, Arrondir(crayon.Largeur * k));
      // No page holds 100,000 dots: a damaged rectangle must not keep the printer busy for ever.
      int64_t n = 0;
      for (int64_t x = L; x + w < Rt && n < 100000; x += 4 * int64_t{w}, ++n)
        Canevas.RemplirRectangle({static_cast<int32_t>(x), B - w, static_cast<int32_t>(x + w), B});
      break;
    }
  }
  (void)mx;
  (void)my;
}

void TCShape::Imprime(TDestinationImpression DestImp, TRectVRE& R) {
  TCComposant::Imprime(DestImp, R);
  DessinerForme(ObtenirCanevas(DestImp), R, DestImp);
}

// Outside design mode, the line prints only in a detail band after which another band of the same
// height, plus HauteurBDP, would pass the page height. On a page of 1078 with a band of 64 and
// HauteurBDP at 128, a bottom at 900 gives 1092 and prints, while 880 gives 1072 and does not. R
// is then emptied to tell the caller that nothing was drawn.
void TCLigneDer::Imprime(TDestinationImpression DestImp, TRectVRE& R) {
  if (ModeConception()) {
    TCShape::Imprime(DestImp, R);
    return;
  }
  TCBande* bande = GetBandeMere();
  const int32_t hauteurPage = ImpressionVRE ? ImpressionVRE->HauteurPage() : 1078;
  if (bande && bande->TypeBande() == tbDetail &&
      int64_t{BoundsRect().Bottom} + bande->Height() + HauteurBDP > hauteurPage) {
    TCShape::Imprime(DestImp, R);
    return;
  }
  R = {0, 0, 0, 0};
}

// ---- TCBande ----

TCBande::TCBande() : FComposantsEnfants(new TListeComposants) {
  Brush = {clWhite, bsSolid};
  Font.Nom = "Arial";
  SetBounds({20, 20, 20 + 748, 20});
  SetTypeBande(tbFDP);
}

TCBande::~TCBande() { delete FComposantsEnfants; }

// Also resets the height to the default of the type, so a wanted height must be set afterwards.
void TCBande::SetTypeBande(TTypeBande Value) {
  FTypeBande = Value;
  switch (Value) {
    case tbFDP: SetHeight(1078); break;
    case tbDetail: SetHeight(64); break;
    case tbDebutRupture:
    case tbFinRupture: SetHeight(96); break;
    case tbHautDePage:
    case tbBasDePage: SetHeight(128); break;
    default: break;
  }
}

TBlocBande TCBande::BlocBande() const { return {BoundsRect(), Color(), FTypeBande, CodeEnreg, Nom}; }

void TCBande::AppliquerBlocBande(const TBlocBande& b) {
  // The type goes before the bounds: in the other order, a detail band stored 200 high would come
  // back 64 high. An unknown type becomes tbFDP.
  SetTypeBande(b.TypeBande <= tbEnfant ? static_cast<TTypeBande>(b.TypeBande) : tbFDP);
  SetBounds(b.Rect);
  SetColor(b.Couleur);
  CodeEnreg = b.CodeEnreg;
  Nom = b.Nom;
}

TCorpsVRE TCBande::Copier() const { return BlocBande(); }
void TCBande::Coller(const TCorpsVRE& Corps) { AppliquerBlocBande(CorpsAttendu<TBlocBande>(Corps)); }

// A white band draws nothing and only fills R. A coloured one is filled as a plain rectangle,
// whatever its shape, with the outline switched off during the drawing and set to 1 afterwards.
void TCBande::Imprime(TDestinationImpression DestImp, TRectVRE& R) {
  SetContour(0);
  if (Color() == clWhite) {
    TCComposant::Imprime(DestImp, R);
  } else {
    const TCShapeType forme = Shape();
    SetShape(cstRectangle);
    TCShape::Imprime(DestImp, R);
    SetShape(forme);
  }
  SetContour(1);
}

std::string TCBande::LibelleRole() const {
  switch (FTypeBande) {
    case tbHautDePage: return "Haut de page";
    case tbDetail: return "Détail";
    case tbBasDePage: return "Bas de page";
    case tbDebutRupture: {
      // A plain TCBande can carry this type too; its field name is then left empty.
      const auto* r = dynamic_cast<const TCRupture*>(this);
      return Format("Début de rupture %s", r ? r->Champ : std::string());
    }
    case tbFinRupture: return "Fin de rupture";
    case tbEnfant: return "Bande enfant";
    default: return {};
  }
}

void TCBande::DessinerConception(ICanevas& c, bool FeuilleConception) const {
  const int32_t w = Width(), h = Height();
  c.DefinirBrosse(Color(), bsSolid);
  c.RemplirRectangle({0, 0, w, h});
  // Labels and grid are silver, or grey on a silver band, where silver would not show.
  const TColor etiquette = Color() == clSilver ? clGray : clSilver;
  if (FeuilleConception) {
    c.DefinirCrayon(Active ? clRed : etiquette, 1, psSolid);
    c.DefinirBrosse(Color(), bsClear);
    c.Rectangle({0, 0, w, h});
  }
  if (Grille) {
    c.DefinirPolice({"Arial", 6, 0, etiquette});
    c.DefinirCrayon(etiquette, 1, psSolid);
    const int32_t p = Pen.Style != psClear ? 1 : 0;
    // One rule per centimetre in both directions. The loop ends only when the rule has passed both
    // the width and the height, so a low, wide band still gets all its vertical rules.
    for (int n = 1;; ++n) {
      const int32_t cm = CmEnPixels(static_cast<float>(n));
      const std::string t = std::to_string(n);
      const TTailleTexte taille = c.MesurerTexte(t);
      if (cm < w) {
        c.Ligne(cm, p, cm, h - 2 * p - 1);
        c.TexteSortie(cm + 2, p, t);
        c.TexteSortie(cm + 2, h - taille.cy - 1 - p, t);
      }
      if (cm < h) {
        c.Ligne(p, cm, w - 2 * p - 1, cm);
        c.TexteSortie(p, cm + 2, t);
        c.TexteSortie(w - taille.cx - 1 - p, cm + 2, t);
      }
      if (cm > w && cm > h) break;
    }
  }
  if (FeuilleConception && FTypeBande != tbFDP) {
    c.DefinirPolice({"Arial", 8, fsItalique, etiquette});
    const std::string legende = Format("%s (%s)", LibelleRole(), Nom);
    // The legend is left out when the band is too low: a text 14 high needs a band of more than
    // 18.
    if (c.MesurerTexte(legende).cy + 4 < h) c.TexteSortie(2, h - 16, legende);
  }
}

TCRupture::TCRupture() { SetTypeBande(tbDebutRupture); }

TCorpsVRE TCRupture::Copier() const { return TCorpsRupture{BlocBande(), NouvellePage, Lecture, Champ}; }

void TCRupture::Coller(const TCorpsVRE& Corps) {
  const TCorpsRupture& r = CorpsAttendu<TCorpsRupture>(Corps);
  AppliquerBlocBande(r.Bande);
  NouvellePage = r.NouvellePage;
  Lecture = r.Lecture;
  Champ = r.Champ;
}

// ---- TCChampDynamique ----

TCChampDynamique::TCChampDynamique() {
  // The order matters: setting the value also writes the caption, which SetCode then replaces with
  // the code placeholder. A new field thus holds zero but shows "[AUCUN_CODE]".
  SetEnDecimal(0);
  SetCode("AUCUN_CODE");
}

// Cut at 128 characters, as TListeComposants::Champ cuts the code it looks for. A caption starting
// with "[" is the sign, here and in the record, that the field shows its code and not a value.
void TCChampDynamique::SetCode(const std::string& Value) {
  FCode = utf8::Debut(Value, 128);
  Caption = "[" + FCode + "]";
}

// FValeur keeps the raw text for calculation and storage; only Caption is formatted.
void TCChampDynamique::SetEnChaine(const std::string& Value) {
  FValeur = Value;
  Caption = EnChaineFormatee();
}

// "#DPZ" is a value that records a division by zero. Reading it as a number raises the error
// again, so that it is not taken for an ordinary conversion failure.
double TCChampDynamique::EnDecimal() const {
  if (FValeur == "#DPZ") throw EZeroDivide("Divisé par zéro !");
  return StrToFloat(FValeur);
}

void TCChampDynamique::SetEnDecimal(double Value) { SetEnChaine(FloatToStr(Value)); }

// A custom format travels behind the value: "12" with the format "0.00" is passed on as "12;0.00".
// A value that cannot be formatted shows "#VALEUR" and does not stop the printing.
std::string TCChampDynamique::EnChaineFormatee() const {
  if (TypeChamp == ktcAlphaNum) return FValeur;
  try {
    if (TypeChamp == ktcPersonnalise) return KELFormater::Chaine(FValeur + ";" + FormatPerso, ktcPersonnalise);
    return KELFormater::Chaine(FValeur, static_cast<TKELTypeChamp>(TypeChamp));
  } catch (const Exception&) {
    return "#VALEUR";
  }
}

// The base field has no way to work out a value; a derived class must override this.
void TCChampDynamique::Evaluer() { throw EAbstractError("Erreur abstraite"); }

// The raw value is stored because AppliquerBlocChamp formats it again on loading; a caption
// already formatted would go through the formatter twice.
TBlocChamp TCChampDynamique::BlocChamp() const {
  TBlocChamp b{BlocLabel(), FCode, TypeChamp, FormatPerso, NiveauTab};
  // A caption that is not the code placeholder is stored as the unformatted value.
  if (!Caption.starts_with("[")) b.Label.Caption = FValeur;
  return b;
}

// The code is set first because it overwrites the caption, which the label block then restores.
// TypeChamp and FormatPerso must be in place before SetEnChaine, which formats with them.
void TCChampDynamique::AppliquerBlocChamp(const TBlocChamp& b) {
  SetCode(b.Code);
  TypeChamp = b.TypeChamp;
  NiveauTab = b.NiveauTab <= ntModif ? static_cast<TNiveauTab>(b.NiveauTab) : ntDispo;
  FormatPerso = b.FormatPerso;
  AppliquerBlocLabel(b.Label);
  if (Caption.empty() || !Caption.starts_with("[")) SetEnChaine(Caption);
  FTypeChampOrg = TypeChamp;
}

TCorpsVRE TCChampDynamique::Copier() const { return BlocChamp(); }
void TCChampDynamique::Coller(const TCorpsVRE& Corps) { AppliquerBlocChamp(CorpsAttendu<TBlocChamp>(Corps)); }

void TCChampDynamique::Imprime(TDestinationImpression DestImp, TRectVRE& R) {
  // Runs before the caption is read, so the handler can still change what is printed. Its
  // counterpart at the end is skipped when printing throws.
  if (SurAvantImpression) SurAvantImpression(*this);
  if (ModeConception()) {
    // The code without brackets, small and left-aligned, then the field as it was.
    const TPoliceCanevas police = Font;
    const TAlignementTexte alignement = Alignment;
    Font.Taille = 6;
    Alignment = taGauche;
    Caption = FCode;
    // Font, alignment and placeholder are put back on both paths; otherwise a failed print would
    // leave the field small and without its brackets.
    try {
      TCLabel::Imprime(DestImp, R);
    } catch (...) {
      Font = police;
      Alignment = alignement;
      Caption = "[" + FCode + "]";
      throw;
    }
    Font = police;
    Alignment = alignement;
    Caption = "[" + FCode + "]";
  } else {
    TCLabel::Imprime(DestImp, R);
  }
  if (SurApresImpression) SurApresImpression(*this);
}

// ---- Pictures, office documents, buttons ----

std::function<bool(const std::string&, int32_t&, int32_t&)> TRessourcesComposants::TailleImage;
// Both hooks are supplied by the program. While one is empty, its components count as not loaded
// and show a frame with the file name.
std::function<bool(const std::string&, bool, int32_t&, int32_t&)> TRessourcesComposants::ChargerDocument;

namespace {
// A picture or document that cannot be shown: a frame and its caption.
void DessinerCadreLegende(ICanevas& c, const TRectVRE& R, const std::string& Legende) {
  c.DefinirCrayon(clBlack, 1, psSolid);
  c.DefinirBrosse(clWhite, bsClear);
  c.Rectangle(R);
  c.DefinirPolice({"Arial", 10, 0, clBlack});
  c.TexteSortie(R.Left + 2, R.Top + 2, Legende);
}
// Cuts after the last separator of either kind, so "img\logo.bmp" and "img/logo.bmp" both give
// "logo.bmp". A name without a separator is returned whole.
std::string NomSansDossier(const std::string& Chemin) {
  const size_t p = Chemin.find_last_of("/\\");
  return p == std::string::npos ? Chemin : Chemin.substr(p + 1);
}
}  // namespace

TCImage::TCImage() {
  Font.Taille = 10;
  Caption = "#AUCUNE";
}

// The caption carries the outcome: empty after success, the file name and "?" after a failure. The
// path is kept in both cases, so saving a layout whose picture is missing does not lose it.
void TCImage::ChargerFichier(const std::string& Nom, bool Redimensionner) {
  FNomFichier = Nom;
  int32_t l = 0, h = 0;
  bool ok = false;
  try {
    ok = TRessourcesComposants::TailleImage && TRessourcesComposants::TailleImage(Nom, l, h);
  } catch (const std::exception&) {
    ok = false;
  }
  if (!ok) {
    Caption = NomSansDossier(Nom) + "?";
    return;
  }
  if (Redimensionner) {
    SetWidth(l);
    SetHeight(h);
  }
  Caption.clear();
}

TCorpsVRE TCImage::Copier() const { return TCorpsImage{BoundsRect(), FNomFichier, AncreStyle, Transparence}; }
void TCImage::Coller(const TCorpsVRE& Corps) {
  const auto& c = CorpsAttendu<TCorpsImage>(Corps);
  SetBounds(c.Rect);
  AncreStyle = static_cast<TEltStyle>(c.AncreStyle);
  Transparence = c.Transparence;
  // Loaded without resizing, so the stored rectangle holds even if the picture has changed size
  // since.
  ChargerFichier(c.Fichier, false);
}

void TCImage::Imprime(TDestinationImpression DestImp, TRectVRE& R) {
  TCComposant::Imprime(DestImp, R);
  Dessiner(ObtenirCanevas(DestImp), R, DestImp);
}

void TCImage::Dessiner(ICanevas& c, const TRectVRE& R, TDestinationImpression DestImp) const {
  if (Chargee()) {
    ICanevas::TModeImage mode = ICanevas::miEtirer;
    // Transparency is asked for on the printer only; elsewhere the picture is simply stretched
    // into R.
    if (DestImp == diImprimante && Transparence) mode = ICanevas::miTransparent;
    if (c.Image(R, FNomFichier, mode)) return;
  }
  // Reached when the picture is not loaded or the canvas could not draw it. In the second case the
  // caption is empty, so the legend is built from the file name. Pagination shows no frame.
  if (DestImp != diNeant) DessinerCadreLegende(c, R, Caption.empty() ? NomSansDossier(FNomFichier) + "?" : Caption);
}

TCOle::TCOle() {
  AutoSize = true;
  SetBounds({0, 0, 50, 50});
  Font.Taille = 10;
  Caption = "(OLE)";
}

void TCOle::ChargerOle(const std::string& Fichier) {
  // The same name is not loaded twice; Rafraichir has to clear it first to force a reload.
  if (Fichier == FNomFichier) return;
  FNomFichier = Fichier;
  Caption.clear();
  if (Fichier.empty()) return;
  bool ok = false;
  try {
    // Without a dot, rfind gives npos, which min turns into the length of the name, so the
    // extension is empty and substr does not throw.
    std::string ext = Fichier.substr(std::min(Fichier.size(), Fichier.rfind('.')));
    for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The recalculation is asked for before the document is loaded, so that the picture is taken
    // from up-to-date cells.
    if (ImpressionVRE && (ext == ".XLS" || ext == ".XLSX" || ext == ".XLSM")) ImpressionVRE->ForcerRecalculClasseur();
    ok = TRessourcesComposants::ChargerDocument &&
         TRessourcesComposants::ChargerDocument(Fichier, FeuilleExcelComplete, FLargeurImage, FHauteurImage);
  } catch (const std::exception&) {
    ok = false;
  }
  if (!ok) {
    Caption = NomSansDossier(Fichier) + "?";
    return;
  }
  if (AutoSize && FLargeurImage > 0 && FHauteurImage > 0) {
    SetWidth(FLargeurImage);
    SetHeight(FHauteurImage);
  }
}

void TCOle::Rafraichir() {
  // Copied first, because the next line clears the member that ChargerOle compares with.
  const std::string nom = FNomFichier;
  FNomFichier.clear();
  ChargerOle(nom);
}

TCorpsVRE TCOle::Copier() const { return TCorpsOle{BoundsRect(), FNomFichier, AncreStyle, AutoSize}; }
void TCOle::Coller(const TCorpsVRE& Corps) {
  const auto& c = CorpsAttendu<TCorpsOle>(Corps);
  SetBounds(c.Rect);
  AncreStyle = static_cast<TEltStyle>(c.AncreStyle);
  // Must precede ChargerOle, which reads it: a self-sizing document takes its current size in
  // place of the stored one, when that size is known.
  AutoSize = c.AutoSize;
  ChargerOle(c.Fichier);
}

void TCOle::Imprime(TDestinationImpression DestImp, TRectVRE& R) {
  TCComposant::Imprime(DestImp, R);
  Dessiner(ObtenirCanevas(DestImp), R, DestImp);
}

void TCOle::Dessiner(ICanevas& c, const TRectVRE& R, TDestinationImpression DestImp) const {
  if (Chargee() && c.Image(R, FNomFichier, ICanevas::miDocument)) return;
  if (DestImp != diNeant) DessinerCadreLegende(c, R, Caption);
}

TCBouton::TCBouton() { SetBounds({0, 0, 75, 25}); }

// The raised look comes from a grey right and bottom edge, a white left and top edge and a silver
// line just inside.
void TCBouton::DessinerConception(ICanevas& c) const {
  const int32_t L = 0, T = 0, R = Width(), B = Height();
  c.DefinirBrosse(clBtnFace, bsSolid);
  c.RemplirRectangle({L, T, R, B});
  c.DefinirCrayon(clGray, 1, psSolid);
  c.Ligne(R - 1, T, R - 1, B - 1);
  c.Ligne(R - 1, B - 1, L, B - 1);
  c.DefinirCrayon(clWhite, 1, psSolid);
  c.Ligne(L, B - 1, L, T);
  c.Ligne(L, T, R, T);
  c.DefinirCrayon(clSilver, 1, psSolid);
  c.Ligne(R - 2, T + 2, R - 2, B - 2);
  c.Ligne(R - 2, B - 2, L + 1, B - 2);
  c.DefinirPolice(Font);
  const TTailleTexte t = c.MesurerTexte(Libelle);
  // Centres the text within a border of 3 units: on a button of 75 by 25 with text 13 high, x is 3
  // + 69 / 2 = 37 and y is 3 + 6 / 2 = 6.
  c.TexteSortie(L + 3 + (R - L - 6) / 2, T + 3 + (B - T - 6 - t.cy) / 2, Libelle, taCentre);
  DessinerAncreStyle(c);
}

TCorpsVRE TCBouton::Copier() const { return TCorpsBouton{BoundsRect(), Libelle, Instructions, AncreStyle}; }
void TCBouton::Coller(const TCorpsVRE& Corps) {
  const auto& c = CorpsAttendu<TCorpsBouton>(Corps);
  SetBounds(c.Rect);
  Libelle = c.Libelle;
  Instructions = c.Instructions;
  AncreStyle = static_cast<TEltStyle>(c.AncreStyle);
}

// The caller receives ownership of the new component. A type without a case throws as a damaged
// file and gives its number.
TCComposant* CreerComposantVRE(TTypeEnreg Type) {
  switch (Type) {
    case teLabel: return new TCLabel;
    case teShape: return new TCShape;
    case teImage: return new TCImage;
    case teXLabel: return new TCXLabel;
    case teBande: return new TCBande;
    case teRubrique: return new TCRubrique;
    case teRupture: return new TCRupture;
    case teCalcul: return new TCCalcul;
    case teChart: return new TCChart;
    case teSysteme: return new TCSysteme;
    case teLabelCourt: return new TCLabelCourt;
    case teCalculDyna: return new TCCalculDyna;
    case teDyna: return new TCDyna;
    case teCommentaire: return new TCCommentaire;
    case teLigneDer: return new TCLigneDer;
    case teBouton: return new TCBouton;
    case teOle: return new TCOle;
    default: throw EMoteurImpression(ceFichierEndommage, Format("Type d'enregistrement %d", static_cast<int>(Type)));
  }
}

// ---- TListeComposants ----

void TListeComposants::VerifierPosition(int Numero, int Max) const {
  // Positions start at 1. Max is passed in because Insere also accepts the place just after the
  // last component.
  if (Numero < 1 || Numero > Max)
    throw EListError(Format("Index de liste hors limites (%d)", Numero));
}

// Deletes the components as well as forgetting them, whereas ToutEffacer only forgets them. The
// index holds plain pointers, so it has to be emptied too.
void TListeComposants::DetruireComposants() {
  for (TCComposant* c : FListe) delete c;
  FIndexChamp.clear();
  FListe.clear();
}

// Gives the position from 1, or -1 when the component is not in the list.
int TListeComposants::RechercherComposant(const TCComposant* Composant) const {
  const auto it = std::find(FListe.begin(), FListe.end(), Composant);
  return it == FListe.end() ? -1 : static_cast<int>(it - FListe.begin()) + 1;
}

void TListeComposants::IndexerChamp(TCComposant* Composant) {
  auto* champ = dynamic_cast<TCChampDynamique*>(Composant);
  // emplace keeps an existing entry, so among fields with the same code the first one indexed
  // answers.
  if (champ && !champ->Code().empty()) FIndexChamp.emplace(MajusculesCode(champ->Code()), champ);
}

void TListeComposants::Ajoute(TCComposant* Composant) {
  FListe.push_back(Composant);
  IndexerChamp(Composant);
}

// The component is returned and not deleted; the caller is now responsible for it.
TCComposant* TListeComposants::Supprime(int Numero) {
  VerifierPosition(Numero, NbComposants());
  TCComposant* c = FListe[static_cast<size_t>(Numero - 1)];
  FListe.erase(FListe.begin() + (Numero - 1));
  if (auto* champ = dynamic_cast<TCChampDynamique*>(c)) {
    const auto it = FIndexChamp.find(MajusculesCode(champ->Code()));
    // With duplicate codes the entry may belong to another field, which must stay reachable, so it
    // is erased only when it points to the one removed.
    if (it != FIndexChamp.end() && it->second == champ) FIndexChamp.erase(it);
  }
  return c;
}

void TListeComposants::Insere(int Numero, TCComposant* Composant) {
  VerifierPosition(Numero, NbComposants() + 1);
  FListe.insert(FListe.begin() + (Numero - 1), Composant);
  IndexerChamp(Composant);
}

// The index needs no change, since it holds pointers and not positions.
void TListeComposants::Echange(int Numero1, int Numero2) {
  VerifierPosition(Numero1, NbComposants());
  VerifierPosition(Numero2, NbComposants());
  std::swap(FListe[static_cast<size_t>(Numero1 - 1)], FListe[static_cast<size_t>(Numero2 - 1)]);
}

void TListeComposants::ToutEffacer() {
  FIndexChamp.clear();
  FListe.clear();
}

TCComposant* TListeComposants::LComposant(int Numero) const {
  VerifierPosition(Numero, NbComposants());
  return FListe[static_cast<size_t>(Numero - 1)];
}

void TListeComposants::InvaliderChampsdeCalcul() {
  for (TCComposant* c : FListe)
    if (auto* calcul = dynamic_cast<TCCalcul*>(c)) calcul->InvaliderResultat();
}

// The index ignores case, while the scan behind it compares the code exactly. The scan catches
// fields whose code was set after they were added, and duplicates whose indexed twin was removed,
// then indexes what it finds. Null means no such field.
TCChampDynamique* TListeComposants::Champ(const std::string& Code) {
  const std::string code = utf8::Debut(Code, 128);
  if (const auto it = FIndexChamp.find(MajusculesCode(code)); it != FIndexChamp.end()) return it->second;
  for (TCComposant* c : FListe) {
    auto* champ = dynamic_cast<TCChampDynamique*>(c);
    if (champ && champ->Code() == code) {
      FIndexChamp.emplace(MajusculesCode(code), champ);
      return champ;
    }
  }
  return nullptr;
}

// ---- TListeBandes ----

void TListeBandes::DetruireComposants() {
  // The children go first, since their lists belong to the bands deleted next. Another list
  // holding the same children must then be emptied with ToutEffacer, or they would be deleted
  // twice.
  for (TCComposant* c : FListe) static_cast<TCBande*>(c)->ComposantsEnfants().DetruireComposants();
  TListeComposants::DetruireComposants();
}

// Ajoute and Insere take TCBande pointers only, which the static_casts of this class rely on.
// Passing false for Recalculer lets a caller add several bands and stack them once at the end.
void TListeBandes::Ajoute(TCBande* Bande, bool Recalculer) {
  TListeComposants::Ajoute(Bande);
  if (Recalculer) RecalculerHauteurBandes();
}

TCBande* TListeBandes::Supprime(int Numero, bool Recalculer) {
  auto* b = static_cast<TCBande*>(TListeComposants::Supprime(Numero));
  if (Recalculer) RecalculerHauteurBandes();
  return b;
}

void TListeBandes::Insere(int Numero, TCBande* Bande, bool Recalculer) {
  TListeComposants::Insere(Numero, Bande);
  if (Recalculer) RecalculerHauteurBandes();
}

// Each band takes the left and right edges of the one above and starts at its bottom, keeping its
// own height: under a band ending at 148, one of 64 runs from 148 to 212. The first band is the
// fixed point and does not move.
void TListeBandes::RecalculerHauteurBandes() {
  for (size_t i = 1; i < FListe.size(); ++i) {
    const TRectVRE p = FListe[i - 1]->BoundsRect();
    TCComposant* b = FListe[i];
    const int32_t h = b->Height();
    b->SetBounds({p.Left, p.Bottom, p.Right, p.Bottom + h});
  }
}

// Only the top-left corner counts, so a component reaching into the next band stays with the one
// it starts in. The right and bottom edges are excluded: where two bands meet at 148, a Top of 148
// belongs to the lower one.
TCBande* TListeBandes::TrouverBandeMere(const TCComposant* Composant) const {
  const int32_t x = Composant->Left(), y = Composant->Top();
  for (TCComposant* c : FListe) {
    const TRectVRE r = c->BoundsRect();
    if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) return static_cast<TCBande*>(c);
  }
  return nullptr;
}

// Rebuilds the links from scratch: the child lists are emptied without deleting, then filled in
// the order of ListeComposants. Call it again after bands or components move.
void TListeBandes::TrouverComposantsEnfants(TListeComposants& ListeComposants) {
  for (TCComposant* c : FListe) static_cast<TCBande*>(c)->ComposantsEnfants().ToutEffacer();
  for (int i = 1; i <= ListeComposants.NbComposants(); ++i) {
    TCComposant* c = ListeComposants.LComposant(i);
    TCBande* b = TrouverBandeMere(c);
    // A component with an anchor style that lies outside the bands is given to the first one;
    // without a style it gets a null parent band.
    if (!b && c->AncreStyle != esAucun && !FListe.empty()) b = LComposant(1);
    c->SetBandeMere(b);
    if (b) b->ComposantsEnfants().Ajoute(c);
  }
}

// The result can be used to go on: passing the position found plus 1 finds the next band of that
// type. A start below 1 counts as 1, and -1 means there are no more.
int TListeBandes::RechercherBande(TTypeBande Typologie, int Deb) const {
  if (Deb < 1) Deb = 1;
  for (int i = Deb; i <= NbComposants(); ++i)
    if (LComposant(i)->TypeBande() == Typologie) return i;
  return -1;
}

// The name must match exactly, case included. The first match wins, and null means none.
TCBande* TListeBandes::TrouverBande(const std::string& Nom) const {
  for (TCComposant* c : FListe)
    if (static_cast<TCBande*>(c)->Nom == Nom) return static_cast<TCBande*>(c);
  return nullptr;
}

}  // namespace kel
