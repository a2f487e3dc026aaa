/*
 * Lays a report out page by page. Preparer opens the first page, Derouler walks the records and
 * recurses into the sub-details, and ImprimerBande measures a band, breaks the page if needed,
 * draws it and goes on to its child band. FY is the pixel row where the next band goes and FYCorps
 * the row where the page's body starts; DebuterPage sets both and FinirPage moves FY to the
 * footer. Printables draw through FContexte, whose canvas changes with the page and is swapped for
 * a clipping one while a band is cut into slices. Bands are measured before they are drawn, so
 * both passes must see the same texts.
 */
#include "reports/U_QuickRep.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "data/memtable/MemTable.h"
#include "foundation/Conversions.h"

namespace kel {

namespace {

// Each word on the line while it fits; a word wider than the line alone is cut between characters.
std::vector<std::string> CouperLigne(ICanevas& Canevas, const std::string& Texte, int32_t Largeur) {
  std::vector<std::string> lignes;
  std::string ligne;
  // Measures with the font currently selected in the canvas, so the caller selects it before
  // cutting.
  auto tient = [&](const std::string& t) { return Canevas.MesurerTexte(t).cx <= Largeur; };
  size_t i = 0;
  while (i < Texte.size()) {
    size_t fin = Texte.find(' ', i);
    if (fin == std::string::npos) fin = Texte.size();
    std::string mot = Texte.substr(i, fin - i);
    // Steps over one space only: a second space in a row gives an empty word, which puts that
    // space back when the line already holds text.
    i = fin < Texte.size() ? fin + 1 : fin;
    const std::string essai = ligne.empty() ? mot : ligne + " " + mot;
    if (tient(essai)) {
      ligne = essai;
      continue;
    }
    // The line built so far goes out before the long word is cut, which keeps the text in order.
    if (!ligne.empty()) lignes.push_back(ligne);
    ligne.clear();
    while (!mot.empty() && !tient(mot)) {
      size_t coupe = 0;
      std::string morceau;
      while (coupe < mot.size()) {
        // Moves on by a whole UTF-8 character: continuation bytes have the form 10xxxxxx, so the
        // two bytes of "é" (C3 A9) stay together.
        size_t suivant = coupe + 1;
        while (suivant < mot.size() && (static_cast<unsigned char>(mot[suivant]) & 0xC0) == 0x80) ++suivant;
        // The first character is taken even when it is wider than the line; otherwise coupe would
        // stay 0 and the loop around would not end.
        if (!morceau.empty() && !tient(mot.substr(0, suivant))) break;
        morceau = mot.substr(0, suivant);
        coupe = suivant;
      }
      lignes.push_back(morceau);
      mot.erase(0, coupe);
    }
    ligne = mot;
  }
  // Runs for an empty text too, so a blank paragraph gives one empty line and keeps its height.
  lignes.push_back(ligne);
  return lignes;
}


// A band of the page's body moves to the next page when it does not fit; a child band is of its parent's kind.
bool BandeDeCorps(const TQRCustomBand& Bande) {
  const TQRCustomBand* b = &Bande;
  // The count stops the climb if the parent links form a loop.
  for (int garde = 0; b->BandType == TQRBandType::rbChild && garde < 64; ++garde) {
    const auto* enfant = dynamic_cast<const TQRChildBand*>(b);
    // A child attached to nothing is treated as a body band.
    if (!enfant || !enfant->ParentBand) return true;
    b = enfant->ParentBand;
  }
  switch (b->BandType) {
    case TQRBandType::rbTitle:
    case TQRBandType::rbPageHeader:
    case TQRBandType::rbColumnHeader:
    case TQRBandType::rbPageFooter: return false;
    default: return true;
  }
}

// The height of a band with its children, as laid out (the page footer's room).
int32_t HauteurAvecEnfants(const TQRCustomBand* Bande) {
  // Adds up the design heights, not the stretched ones. A disabled band adds nothing but its
  // children still count, as ImprimerBande still goes on to them; null gives 0.
  int32_t hauteur = 0;
  for (int garde = 0; Bande && garde < 64; ++garde, Bande = Bande->ChildBand)
    if (Bande->Enabled) hauteur += MmVersPixels(Bande->Height);
  return hauteur;
}

// The n-th row of a band's data set (from 0): the first opens the set when it is closed; false past the last.
bool LigneDonnees(TMemTable& DataSet, size_t n) {
  // Row 0 rewinds the set and any other n just moves one row on, so callers must ask for 0, 1,
  // 2... without a gap.
  if (n == 0) {
    if (!DataSet.Active()) DataSet.Open();
    DataSet.First();
  } else {
    DataSet.Next();
  }
  return !DataSet.Eof();
}

}  // namespace

TQRPolice PoliceExport(const TPoliceCanevas& Police) {
  TQRPolice p;
  p.Nom = Police.Nom;
  p.Taille = Police.Taille;
  p.Gras = (Police.Style & fsGras) != 0;
  p.Italique = (Police.Style & fsItalique) != 0;
  p.Souligne = (Police.Style & fsSouligne) != 0;
  p.Couleur = static_cast<uint32_t>(Police.Couleur);
  return p;
}

// Rounds to the nearest pixel: 10 mm is 37.8, so 38; 297 mm is 1122.5 and a little more, so 1123.
int32_t MmVersPixels(double Mm) { return static_cast<int32_t>(std::lround(Mm * 96.0 / 25.4)); }

// ---- Printables -----------------------------------------------------------------------------------------------

int32_t TQRPrintable::HauteurNecessaire(TQRContexte&) { return MmVersPixels(Height); }

// Runs OnPrint at each call. A stretching label calls this to be measured and again to be drawn,
// and a band cut over pages draws more than once, so a handler that counts or adds up will see
// several calls for one printed label.
std::string TQRCustomLabel::TexteAImprimer(TQRContexte& Contexte) {
  std::string texte = Valeur(Contexte);
  if (OnPrint) OnPrint(*this, texte);
  return texte;
}

std::vector<std::string> TQRCustomLabel::Lignes(TQRContexte& Contexte, const std::string& Texte) {
  // The text stays whole here, line feeds included.
  if (!WordWrap || AutoSize) return {Texte};
  // CouperLigne measures with the canvas's current font, which may still be that of another
  // printable.
  Contexte.Canevas->DefinirPolice(Font);
  std::vector<std::string> lignes;
  size_t debut = 0;
  for (;;) {
    const size_t fin = Texte.find('\n', debut);
    std::string paragraphe = Texte.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
    // Lines ending in CR LF leave a CR at the end, which would otherwise be measured and printed.
    if (!paragraphe.empty() && paragraphe.back() == '\r') paragraphe.pop_back();
    for (std::string& l : CouperLigne(*Contexte.Canevas, paragraphe, std::max(1, MmVersPixels(Width))))
      lignes.push_back(std::move(l));
    // A text that ends with a line feed gets one last empty line: "a\n" gives "a" and "".
    if (fin == std::string::npos) return lignes;
    debut = fin + 1;
  }
}

int32_t TQRCustomLabel::HauteurNecessaire(TQRContexte& Contexte) {
  const int32_t hauteur = MmVersPixels(Height);
  // Returns before the text is asked for, so OnPrint does not run while such a label is measured.
  if (!AutoStretch || AutoSize) return hauteur;
  Contexte.Canevas->DefinirPolice(Font);
  const int32_t ligne = Contexte.Canevas->HauteurPolice();
  const auto n = static_cast<int32_t>(Lignes(Contexte, TexteAImprimer(Contexte)).size());
  // Stretching only adds height: three lines of 16 pixels need 48, more than the 38 of a 10 mm
  // label, while one line leaves it at 38.
  return std::max(hauteur, n * ligne);
}

void TQRCustomLabel::Imprimer(TQRContexte& Contexte, int32_t XBande, int32_t YBande) {
  ICanevas& c = *Contexte.Canevas;
  // Asked for before the font is selected, so a font that OnPrint sets on the label is the one
  // drawn.
  const std::string texte = TexteAImprimer(Contexte);
  c.DefinirPolice(Font);
  const int32_t gauche = XBande + MmVersPixels(Left);
  const int32_t largeur = MmVersPixels(Width);
  const int32_t hauteurLigne = c.HauteurPolice();
  int32_t y = YBande + MmVersPixels(Top);
  for (const std::string& ligne : Lignes(Contexte, texte)) {
    const int32_t mesure = c.MesurerTexte(ligne).cx;
    int32_t x = gauche;
    // The canvas gets the anchor x and the alignment, the filter the left edge of the text. With
    // gauche 100, largeur 200 and a text 60 wide, right alignment gives x 300 and debutTexte 240,
    // centring gives 200 and 170.
    int32_t debutTexte = gauche;
    if (Alignment == taDroite) {
      x = gauche + largeur;
      debutTexte = x - mesure;
    } else if (Alignment == taCentre) {
      x = gauche + largeur / 2;
      debutTexte = x - mesure / 2;
    }
    c.TexteSortie(x, y, ligne, Alignment);
    if (Contexte.Filtre)
      Contexte.Filtre->TextOut(debutTexte, y, PoliceExport(Font), 0xFFFFFF,
                               Alignment == taDroite   ? TQRAlignement::taRightJustify
                               : Alignment == taCentre ? TQRAlignement::taCenter
                                                       : TQRAlignement::taLeftJustify,
                               ligne);
    y += hauteurLigne;
  }
}

std::string TQRDBText::Valeur(TQRContexte&) {
  // A closed or absent set and an unknown field all print as empty text.
  if (!DataSet || !DataSet->Active()) return {};
  TField* champ = DataSet->FindField(DataField);
  return champ ? champ->DisplayText() : std::string();
}

std::string TQRSysData::Valeur(TQRContexte& Contexte) {
  // Preparer puts the report in the context, and it must be there: it is read without a test.
  const TQuickRep* r = Contexte.Rapport;
  std::string valeur;
  switch (Data) {
    // The date is taken once when the preparation starts, so every page shows the same moment.
    case TQRSysDataType::qrsDate: valeur = DateToStr(r->DateImpression()); break;
    case TQRSysDataType::qrsTime: valeur = FormatDateTime("hh:nn:ss", r->DateImpression()); break;
    case TQRSysDataType::qrsDateTime: valeur = DateTimeToStr(r->DateImpression()); break;
    case TQRSysDataType::qrsPageNumber: valeur = std::to_string(r->PageNumber()); break;
    case TQRSysDataType::qrsReportTitle: valeur = r->ReportTitle; break;
    case TQRSysDataType::qrsDetailNo: valeur = std::to_string(r->RecordNumber()); break;
  }
  return Text + valeur;
}

void TQRShape::Imprimer(TQRContexte& Contexte, int32_t XBande, int32_t YBande) {
  ICanevas& c = *Contexte.Canevas;
  // Each edge is rounded from its own sum in millimetres, not as a rounded left plus a rounded
  // width, so two shapes that meet in millimetres meet in pixels.
  const TRectVRE r{XBande + MmVersPixels(Left), YBande + MmVersPixels(Top),
                   XBande + MmVersPixels(Left + Width), YBande + MmVersPixels(Top + Height)};
  c.DefinirCrayon(PenColor, PenWidth, psSolid);
  switch (Shape) {
    case TQRShapeType::qrsHorLine: {
      // The line runs through the middle of the box, so the height of the box shifts it.
      const int32_t y = (r.Top + r.Bottom) / 2;
      c.Ligne(r.Left, y, r.Right, y);
      break;
    }
    case TQRShapeType::qrsVertLine: {
      const int32_t x = (r.Left + r.Right) / 2;
      c.Ligne(x, r.Top, x, r.Bottom);
      break;
    }
    case TQRShapeType::qrsRectangle:
      c.DefinirBrosse(BrushColor, BrushStyle);
      c.Rectangle(r);
      break;
  }
}

void TQRImage::Imprimer(TQRContexte& Contexte, int32_t XBande, int32_t YBande) {
  if (Picture.empty()) return;
  const TRectVRE r{XBande + MmVersPixels(Left), YBande + MmVersPixels(Top),
                   XBande + MmVersPixels(Left + Width), YBande + MmVersPixels(Top + Height)};
  Contexte.Canevas->ImageDonnees(r, Picture);
}

// ---- Bands -------------------------------------------------------------------------------------------------------

TQRPrintable* TQRCustomBand::Trouver(const std::string& Nom) const {
  // The first printable of that name wins when several share it.
  for (const auto& e : FElements)
    if (e->Name == Nom) return e.get();
  return nullptr;
}

void TQRCustomBand::AmenerAuPremierPlan(const TQRPrintable& Element) {
  // Printables are drawn in list order, so the last lies on top. The rotation moves this one to
  // the end and keeps the order of the others.
  const auto it = std::find_if(FElements.begin(), FElements.end(), [&](const auto& e) { return e.get() == &Element; });
  if (it != FElements.end()) std::rotate(it, it + 1, FElements.end());
}

int32_t TQRCustomBand::HauteurNecessaire(TQRContexte& Contexte) {
  // The lowest bottom edge among the enabled printables wins over the design height: a label 5 mm
  // down (19 pixels) that needs 48 makes a 10 mm band 67 pixels high instead of 38.
  int32_t hauteur = MmVersPixels(Height);
  for (const auto& e : FElements)
    if (e->Enabled) hauteur = std::max(hauteur, MmVersPixels(e->Top) + e->HauteurNecessaire(Contexte));
  return hauteur;
}

void TQRCustomBand::Imprimer(TQRContexte& Contexte, int32_t X, int32_t Y) {
  for (const auto& e : FElements)
    if (e->Enabled) e->Imprimer(Contexte, X, Y);
}

// ---- Sub-details -------------------------------------------------------------------------------------------------

bool TQRSubDetail::EncoreDesDonnees(size_t n) {
  // The dataset comes first. With OnNeedData the answer starts at false, so a handler that leaves
  // it alone ends the data.
  if (DataSet) return LigneDonnees(*DataSet, n);
  if (!OnNeedData) return false;
  bool encore = false;
  OnNeedData(*this, encore);
  return encore;
}

// ---- Report ------------------------------------------------------------------------------------------------------

TQRCustomBand* TQuickRep::Bande(TQRBandType Type) const {
  // Passes over disabled bands, so an enabled band added later with the same type is found.
  for (const auto& b : FBandes)
    if (b->BandType == Type && b->Enabled) return b.get();
  return nullptr;
}

TQRChildBand& TQuickRep::AjouterEnfant(TQRCustomBand& Parent, std::string Nom) {
  auto& enfant = AjouterBande<TQRChildBand>(TQRBandType::rbChild, std::move(Nom));
  TQRCustomBand* dernier = &Parent;
  while (dernier->ChildBand) dernier = dernier->ChildBand;
  // The parent is the last band of the chain, not always the one passed in: a second child added
  // to A hangs below the first, and they print in the order they were added.
  enfant.ParentBand = dernier;
  dernier->ChildBand = &enfant;
  return enfant;
}

int32_t TQuickRep::LargeurPage() const {
  return MmVersPixels(Page.Orientation == TQROrientation::poPortrait ? Page.Width : Page.Length);
}

int32_t TQuickRep::HauteurPage() const {
  return MmVersPixels(Page.Orientation == TQROrientation::poPortrait ? Page.Length : Page.Width);
}

int32_t TQuickRep::BasCorps() const {
  // The footer's room is kept on each page, even a last one that prints no footer. A portrait A4
  // page with 10 mm margins and a 10 mm footer gives 1123 - 38 - 38 = 1047.
  return HauteurPage() - MmVersPixels(Page.BottomMargin) - HauteurAvecEnfants(Bande(TQRBandType::rbPageFooter));
}

// A band that ends exactly on the body's bottom still fits.
bool TQuickRep::Place(int32_t Hauteur) const { return FY + Hauteur <= BasCorps(); }

namespace {

// One page's slice of a band taller than a page, the band drawn at its place on the page as if it went on above
// and below: what lies in the slice goes out; a text or a shape that starts in it and runs past the body's
// bottom is left to the next page, whose slice starts at its top (Coupe). The measuring pass draws nothing
// and finds Coupe; the drawing pass draws what starts above it. A shape that no page could hold is left out.
class TCanevasTranche : public ICanevas {
public:
  TCanevasTranche(ICanevas& Base, int32_t Haut, int32_t Bas, int32_t HauteurCorps, int32_t Coupe, bool Dessiner)
      : FBase(Base), FHaut(Haut), FBas(Bas), FHauteurCorps(HauteurCorps), FLimite(Coupe), FDessiner(Dessiner) {}
  // The top of the first thing that starts in the slice and does not fit in it; the bottom when none.
  int32_t Coupe = 0;
  // Coupe stays 0 until this is true, so the caller tests this first.
  bool Trouvee = false;

  // Whether something from Y1 to Y2 goes out on this page.
  bool Accepte(int32_t Y1, int32_t Y2) {
    // What starts above the slice belongs to an earlier page.
    if (Y1 < FHaut) return false;
    if (!FDessiner) {
      // Keeps the highest start among the things that cross the bottom: with the bottom at 1000,
      // texts at 990 to 1006 and 985 to 1001 give 985. Something taller than a whole body is not
      // counted, as moving it to the next page would not make it fit.
      if (Y1 < FBas && Y2 > FBas && Y2 - Y1 <= FHauteurCorps && (!Trouvee || Y1 < Coupe)) {
        Coupe = Y1;
        Trouvee = true;
      }
      return false;
    }
    // A thing that would fit but starts at or below the cut waits too: the next slice begins at
    // the cut and would otherwise print it twice.
    return Y1 < FLimite && Y2 <= FBas;
  }

  // Passed on in the measuring pass as well, since text widths and heights depend on the selected
  // font.
  void DefinirPolice(const TPoliceCanevas& Police) override { FBase.DefinirPolice(Police); }
  void DefinirCrayon(TColor Couleur, int32_t Largeur, TStyleCrayon Style) override { FBase.DefinirCrayon(Couleur, Largeur, Style); }
  void DefinirBrosse(TColor Couleur, TStyleBrosse Style) override { FBase.DefinirBrosse(Couleur, Style); }
  void Rectangle(const TRectVRE& R) override {
    if (Accepte(R.Top, R.Bottom)) FBase.Rectangle(R);
  }
  void RemplirRectangle(const TRectVRE& R) override {
    if (Accepte(R.Top, R.Bottom)) FBase.RemplirRectangle(R);
  }
  void RectangleArrondi(const TRectVRE& R, int32_t RayonX, int32_t RayonY) override {
    if (Accepte(R.Top, R.Bottom)) FBase.RectangleArrondi(R, RayonX, RayonY);
  }
  void Ellipse(const TRectVRE& R) override {
    if (Accepte(R.Top, R.Bottom)) FBase.Ellipse(R);
  }
  void Arc(const TRectVRE& R, int32_t Debut16, int32_t Etendue16) override {
    if (Accepte(R.Top, R.Bottom)) FBase.Arc(R, Debut16, Etendue16);
  }
  void Secteur(const TRectVRE& R, int32_t Debut16, int32_t Etendue16) override {
    if (Accepte(R.Top, R.Bottom)) FBase.Secteur(R, Debut16, Etendue16);
  }
  // A vertical rule is drawn over the part of the slice it crosses; another line when it lies in the slice.
  void Ligne(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) override {
    if (!FDessiner) return;
    if (X1 == X2) {
      // Clipped to the slice, so a long vertical rule goes on from page to page in pieces.
      const int32_t haut = std::max(std::min(Y1, Y2), FHaut), bas = std::min({std::max(Y1, Y2), FLimite, FBas});
      if (haut < bas) FBase.Ligne(X1, haut, X2, bas);
      return;
    }
    const int32_t haut = std::min(Y1, Y2), bas = std::max(Y1, Y2);
    if (haut >= FHaut && haut <= std::min(FLimite, FBas) && bas <= FBas) FBase.Ligne(X1, Y1, X2, Y2);
  }
  void TexteSortie(int32_t X, int32_t Y, const std::string& Texte, TAlignementTexte Alignement, const TRectVRE* Opaque) override {
    // The canvas gets no height for a text, so it is taken from the font selected at that moment.
    if (Accepte(Y, Y + FBase.HauteurPolice())) FBase.TexteSortie(X, Y, Texte, Alignement, Opaque);
  }
  void TexteTourne(int32_t X, int32_t Y, int32_t AngleDixiemes, const std::string& Texte) override {
    if (Accepte(Y, Y + FBase.HauteurPolice())) FBase.TexteTourne(X, Y, AngleDixiemes, Texte);
  }
  int32_t HauteurPolice() override { return FBase.HauteurPolice(); }
  TTailleTexte MesurerTexte(const std::string& Texte) override { return FBase.MesurerTexte(Texte); }
  TTailleTexte MesurerTexteMiseEnPage(const std::string& Texte) override { return FBase.MesurerTexteMiseEnPage(Texte); }
  bool Image(const TRectVRE& R, const std::string& Fichier, TModeImage Mode) override {
    return Accepte(R.Top, R.Bottom) && FBase.Image(R, Fichier, Mode);
  }
  bool ImageDonnees(const TRectVRE& R, const std::string& Octets) override {
    return Accepte(R.Top, R.Bottom) && FBase.ImageDonnees(R, Octets);
  }

private:
  ICanevas& FBase;
  const int32_t FHaut, FBas, FHauteurCorps, FLimite;
  const bool FDessiner;
};

// The export filter of the drawing pass: the texts the slice's canvas draws.
class TFiltreTranche : public TQRExportFilter {
public:
  TFiltreTranche(TQRExportFilter& Base, int32_t Haut, int32_t Limite) : FBase(Base), FHaut(Haut), FLimite(Limite) {}
  void Start(double L, double H, const TQRPolice& Font) override { FBase.Start(L, H, Font); }
  void NewPage() override { FBase.NewPage(); }
  void TextOut(double X, double Y, const TQRPolice& Font, uint32_t Fond, TQRAlignement Alignement, const std::string& Texte) override {
    // Exported texts follow the same start limits as the drawn ones, so a text outside this slice
    // is not exported with this page.
    if (Y >= FHaut && Y < FLimite) FBase.TextOut(X, Y, Font, Fond, Alignement, Texte);
  }
  void EndPage() override { FBase.EndPage(); }
  void Finish() override { FBase.Finish(); }

private:
  TQRExportFilter& FBase;
  const int32_t FHaut, FLimite;
};

}  // namespace

void TQuickRep::ImprimerBandeDecoupee(TQRCustomBand& Bande, int32_t Hauteur) {
  const int32_t x = MmVersPixels(Page.LeftMargin);
  int32_t debut = 0;  // the band's first row not printed yet
  while (true) {
    // Read again at each turn, because DebuterPage puts the new page's canvas in the context.
    ICanevas& page = *FContexte.Canevas;
    TQRExportFilter* filtre = FContexte.Filtre;
    // Shifts the band up so that its row debut lands on FY: with FY at 100 and 900 rows done, the
    // band is drawn from -800.
    const int32_t bas = BasCorps(), yBande = FY - debut;
    // When the rest fits there is nothing to cut: the measuring pass is skipped and coupe stays at
    // the largest value.
    const bool derniere = Hauteur - debut <= bas - FY;
    int32_t coupe = std::numeric_limits<int32_t>::max();
    if (!derniere) {
      TCanevasTranche mesure(page, FY, bas, bas - FYCorps, coupe, false);
      FContexte.Canevas = &mesure;
      // No filter while measuring, or each text would be exported twice.
      FContexte.Filtre = nullptr;
      Bande.Imprimer(FContexte, x, yBande);
      FContexte.Canevas = &page;
      FContexte.Filtre = filtre;
      coupe = mesure.Trouvee && mesure.Coupe > FY ? mesure.Coupe : bas;
    }
    TCanevasTranche dessin(page, FY, bas, bas - FYCorps, coupe, true);
    std::unique_ptr<TFiltreTranche> filtreTranche;
    if (filtre) filtreTranche = std::make_unique<TFiltreTranche>(*filtre, FY, coupe);
    FContexte.Canevas = &dessin;
    FContexte.Filtre = filtreTranche.get();
    Bande.Imprimer(FContexte, x, yBande);
    // The slice canvas is local to this turn, so the page's own must be back before FinirPage
    // draws the footer.
    FContexte.Canevas = &page;
    FContexte.Filtre = filtre;
    if (derniere) {
      // Just below the band's end: drawn from -800 with a height of 1200, it leaves FY at 400.
      FY = yBande + Hauteur;
      return;
    }
    // Counted before the page is closed, since FinirPage and DebuterPage both change FY.
    debut += coupe - FY;
    FinirPage(false);
    DebuterPage();
    // The headers printed again push FY down, and the next slice starts below them.
    ReprendreGroupes(Bande);
  }
}

void TQuickRep::ImprimerBande(TQRCustomBand& Bande) {
  // A disabled band runs none of its events, but its children are still processed.
  if (!Bande.Enabled) {
    if (Bande.ChildBand) ImprimerBande(*Bande.ChildBand);
    return;
  }
  bool imprimer = true;
  // Comes before the measuring, so the handler can still change texts and heights.
  if (Bande.BeforePrint) Bande.BeforePrint(Bande, imprimer);
  if (imprimer) {
    const int32_t hauteur = Bande.HauteurNecessaire(FContexte);
    // Titles, page headers, column headers and footers skip all of this: they print from inside
    // DebuterPage and FinirPage, and a page break there would call those again.
    if (BandeDeCorps(Bande)) {
      // A header printed again belongs to the page it tops: its own page break was taken when its group began.
      const auto* groupe = dynamic_cast<const TQRGroup*>(&Bande);
      const bool nouvellePage = Bande.ForceNewPage && !(groupe && groupe->FReimpression);
      // A band its texts stretched beyond what a page can hold starts where it is and goes on over the next
      // pages; a band drawn that tall keeps to its page.
      const bool surPlusieursPages = hauteur > MmVersPixels(Bande.Height) && hauteur > BasCorps() - FYCorps;
      // At the top of the body no break is taken, since a new page would offer no more room and
      // leave a blank one behind.
      if (FY > FYCorps && (nouvellePage || (!Place(hauteur) && !surPlusieursPages))) {
        FinirPage(false);
        DebuterPage();
      }
      // Must follow the break and precede the drawing. It can move FY, which is why Place is asked
      // again below.
      ReprendreGroupes(Bande);
      if (surPlusieursPages && !Place(hauteur)) {
        ImprimerBandeDecoupee(Bande, hauteur);
        if (Bande.AfterPrint) Bande.AfterPrint(Bande, imprimer);
        if (Bande.ChildBand) ImprimerBande(*Bande.ChildBand);
        return;
      }
    }
    Bande.Imprimer(FContexte, MmVersPixels(Page.LeftMargin), FY);
    // Moves on by the measured height, which is where the next band starts whatever was really
    // drawn.
    FY += hauteur;
  }
  if (Bande.AfterPrint) Bande.AfterPrint(Bande, imprimer);
  if (Bande.ChildBand) ImprimerBande(*Bande.ChildBand);
}

void TQuickRep::ReprendreGroupes(const TQRCustomBand& Bande) {
  if (!FReprendreGroupes) return;
  // Lowered before the loop because ImprimerBande comes back here for each header and would
  // otherwise recurse without end.
  FReprendreGroupes = false;
  // A header that itself opened the page starts its group there: it prints once, as itself.
  for (const auto& b : FBandes) {
    auto* g = dynamic_cast<TQRGroup*>(b.get());
    if (!g || g == &Bande || !g->Enabled || !g->FOuvert || !g->ReprintOnNewPage) continue;
    // Tells ImprimerBande to ignore the header's ForceNewPage this time.
    g->FReimpression = true;
    try {
      ImprimerBande(*g);
    } catch (...) {
      // Without this a failed printing would leave the header marked as a repeat in later runs.
      g->FReimpression = false;
      throw;
    }
    g->FReimpression = false;
  }
}

void TQuickRep::DebuterPage() {
  // Counted before the headers print, so a page number in them is already the new one.
  ++FPageNumber;
  FReprendreGroupes = FPageNumber > 1;
  FContexte.Canevas = &FPages->DebuterPage(LargeurPage(), HauteurPage());
  FPageOuverte = true;
  if (FContexte.Filtre) FContexte.Filtre->NewPage();
  FY = MmVersPixels(Page.TopMargin);
  FYCorps = FY;
  if (TQRCustomBand* entete = Bande(TQRBandType::rbPageHeader); entete && (FPageNumber > 1 || FirstPageHeader))
    ImprimerBande(*entete);
  if (FPageNumber == 1)
    if (TQRCustomBand* titre = Bande(TQRBandType::rbTitle)) ImprimerBande(*titre);
  if (TQRCustomBand* colonnes = Bande(TQRBandType::rbColumnHeader)) ImprimerBande(*colonnes);
  // Fixed once the headers are down: from here FY > FYCorps means that something of the body has
  // printed, and BasCorps() - FYCorps is the most a page can hold.
  FYCorps = FY;
}

void TQuickRep::FinirPage(bool Derniere) {
  if (TQRCustomBand* pied = Bande(TQRBandType::rbPageFooter); pied && (!Derniere || LastPageFooter)) {
    // Starts the footer on the row that BasCorps kept free. FY no longer tells where the body
    // ended until DebuterPage sets it again.
    FY = HauteurPage() - MmVersPixels(Page.BottomMargin) - HauteurAvecEnfants(pied);
    ImprimerBande(*pied);
  }
  // Comes after the footer, whose texts still belong to this page.
  if (FContexte.Filtre) FContexte.Filtre->EndPage();
  FPages->FinirPage();
  FPageOuverte = false;
  if (SurProgression) SurProgression(*this, FPageNumber, Derniere ? 100 : Pourcentage());
}

int TQuickRep::Pourcentage() {
  int total = 0;
  if (DataSet && DataSet->Active()) total = DataSet->RecordCount();
  else if (OnNeedData) total = 0;
  else if (auto* chaines = dynamic_cast<TQRStringsBand*>(Bande(TQRBandType::rbDetail))) total = static_cast<int>(chaines->Items.size());
  else total = RecordCount;
  if (total <= 0) return 0;
  // Whole percent, rounded down: record 25 of 200 gives 12. Only the report's own records count,
  // not those of sub-details.
  return std::clamp(FRecordNumber * 100 / total, 0, 100);
}

bool TQuickRep::DonneesRapport(size_t n, TQRCustomBand* Detail) {
  if (DataSet) return LigneDonnees(*DataSet, n);
  if (OnNeedData) {
    bool encore = false;
    OnNeedData(*this, encore);
    return encore;
  }
  if (auto* chaines = dynamic_cast<TQRStringsBand*>(Detail)) {
    if (n >= chaines->Items.size()) return false;
    // Set before the groups and the detail print, so their expressions read the new item.
    chaines->DefinirItem(chaines->Items[n]);
    return true;
  }
  return static_cast<int>(n) < RecordCount;
}

bool TQuickRep::RapportVide(TQRCustomBand* Detail) {
  if (DataSet) {
    // The set is left open; LigneDonnees then finds it so and only rewinds it.
    if (!DataSet->Active()) DataSet->Open();
    return DataSet->IsEmpty();
  }
  if (OnNeedData) return false;
  if (auto* chaines = dynamic_cast<TQRStringsBand*>(Detail)) return chaines->Items.empty();
  return RecordCount <= 0;
}

void TQuickRep::Derouler(TQRSubDetail* Controleur) {
  // Kept in the order the bands were added, which makes the first group the outermost.
  std::vector<TQRGroup*> groupes;
  std::vector<TQRSubDetail*> sousDetails;
  for (const auto& b : FBandes) {
    if (!b->Enabled) continue;
    if (auto* g = dynamic_cast<TQRGroup*>(b.get()); g && g->Master == Controleur) {
      // A sub-detail runs again for each record of its master, so its groups must start closed
      // each time.
      g->FOuvert = false;
      groupes.push_back(g);
    }
    if (auto* d = dynamic_cast<TQRSubDetail*>(b.get()); d && d != Controleur && d->Master == Controleur)
      sousDetails.push_back(d);
  }
  // A sub-detail is its own detail band; the report looks for its first one below.
  TQRCustomBand* detail = Controleur;
  if (!Controleur)
    for (const auto& b : FBandes)
      if (b->BandType == TQRBandType::rbDetail) {
        detail = b.get();  // a disabled one too: its children still go
        break;
      }
  if (!detail && groupes.empty() && sousDetails.empty()) return;
  auto fermerGroupes = [&](size_t Depuis) {
    // Goes from the innermost group down to Depuis: with three groups and Depuis 1, it closes 2,
    // then 1.
    for (size_t j = groupes.size(); j-- > Depuis;) {
      if (!groupes[j]->FOuvert) continue;
      // Closed before its footer prints, so that a page break caused by the footer does not bring
      // the header back above it.
      groupes[j]->FOuvert = false;
      if (groupes[j]->FooterBand) ImprimerBande(*groupes[j]->FooterBand);
    }
  };
  if (Controleur) Controleur->FRecordNumber = 0;
  size_t n = 0;
  for (;; ++n) {
    const bool encore = Controleur ? Controleur->EncoreDesDonnees(n) : DonneesRapport(n, detail);
    if (!encore) break;
    if (Controleur) {
      ++Controleur->FRecordNumber;
    } else {
      ++FRecordNumber;
      // A page asked for by NewPage begins before the record's groups. On a page whose body is
      // still empty the request is just dropped.
      if (FSautDemande && FY > FYCorps) {
        FinirPage(false);
        DebuterPage();
      }
      FSautDemande = false;
    }
    if (Controleur && n == 0 && Controleur->HeaderBand) ImprimerBande(*Controleur->HeaderBand);
    // The first group whose value changed closes itself and the inner groups, then opens them again.
    std::vector<std::string> valeurs(groupes.size());
    // The number of groups stands for "no change", and both loops below then do nothing.
    size_t change = groupes.size();
    for (size_t i = 0; i < groupes.size(); ++i) {
      valeurs[i] = groupes[i]->Expression ? groupes[i]->Expression() : std::string();
      // A group not open yet counts as changed, which opens them all on the first record. When the
      // values go from (A, 1) to (B, 1), change is 0 and the inner group restarts although its own
      // value is the same.
      if (change == groupes.size() && (!groupes[i]->FOuvert || valeurs[i] != groupes[i]->FValeur)) change = i;
    }
    fermerGroupes(change);
    for (size_t i = change; i < groupes.size(); ++i) {
      groupes[i]->FValeur = valeurs[i];
      // Opened one at a time, outermost first: if this header starts a new page, the outer groups
      // are repeated above it while the inner ones, still closed, are not.
      groupes[i]->FOuvert = true;
      ImprimerBande(*groupes[i]);
    }
    if (detail) ImprimerBande(*detail);
    for (TQRSubDetail* d : sousDetails) Derouler(d);
  }
  fermerGroupes(0);
  // Without records the header has not printed in the loop, so it prints here, ahead of the
  // footer.
  if (Controleur && n == 0 && Controleur->PrintIfEmpty && Controleur->HeaderBand)
    ImprimerBande(*Controleur->HeaderBand);
  if (Controleur && (n > 0 || Controleur->PrintIfEmpty) && Controleur->FooterBand)
    ImprimerBande(*Controleur->FooterBand);
}

int TQuickRep::Preparer(IPagesQuickRep& Pages, TQRExportFilter* Filtre) {
  // Runs first, since the handler may change the data and bands that everything below reads.
  if (BeforePrint) BeforePrint(*this);
  FPages = &Pages;
  FContexte = TQRContexte{nullptr, Filtre, this};
  FPageNumber = 0;
  FRecordNumber = 0;
  FSautDemande = false;
  FReprendreGroupes = false;
  // No group is open before the first record, whatever a run that failed left.
  for (const auto& b : FBandes)
    if (auto* g = dynamic_cast<TQRGroup*>(b.get())) g->FOuvert = false;
  FDate = Now();
  // Tested before the filter starts: an empty report leaves both the page sink and the filter
  // untouched.
  if (!PrintIfEmpty && RapportVide(Bande(TQRBandType::rbDetail))) {
    FPages = nullptr;
    return 0;
  }
  TPoliceCanevas police = Font;
  if (Filtre) Filtre->Start(LargeurPage(), HauteurPage(), PoliceExport(police));
  DebuterPage();
  Derouler(nullptr);
  // Follows the last group footers and, as a body band, may itself open a page.
  if (TQRCustomBand* resume = Bande(TQRBandType::rbSummary)) ImprimerBande(*resume);
  FinirPage(true);
  if (Filtre) Filtre->Finish();
  // The sink and the canvas belong to the caller's run, so no pointer to them is kept after it.
  FPages = nullptr;
  FContexte.Canevas = nullptr;
  return FPageNumber;
}

}  // namespace kel
