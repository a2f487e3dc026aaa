#include "reports/U_QuickRep.h"

#include <algorithm>
#include <cmath>

#include "foundation/Conversions.h"

namespace kel {

namespace {

// Each word on the line while it fits; a word wider than the line alone is cut between characters.
std::vector<std::string> CouperLigne(ICanevas& Canevas, const std::string& Texte, int32_t Largeur) {
  std::vector<std::string> lignes;
  std::string ligne;
  auto tient = [&](const std::string& t) { return Canevas.MesurerTexte(t).cx <= Largeur; };
  size_t i = 0;
  while (i < Texte.size()) {
    size_t fin = Texte.find(' ', i);
    if (fin == std::string::npos) fin = Texte.size();
    std::string mot = Texte.substr(i, fin - i);
    i = fin < Texte.size() ? fin + 1 : fin;
    const std::string essai = ligne.empty() ? mot : ligne + " " + mot;
    if (tient(essai)) {
      ligne = essai;
      continue;
    }
    if (!ligne.empty()) lignes.push_back(ligne);
    ligne.clear();
    while (!mot.empty() && !tient(mot)) {
      size_t coupe = 0;
      std::string morceau;
      while (coupe < mot.size()) {
        size_t suivant = coupe + 1;
        while (suivant < mot.size() && (static_cast<unsigned char>(mot[suivant]) & 0xC0) == 0x80) ++suivant;
        if (!morceau.empty() && !tient(mot.substr(0, suivant))) break;
        morceau = mot.substr(0, suivant);
        coupe = suivant;
      }
      lignes.push_back(morceau);
      mot.erase(0, coupe);
    }
    ligne = mot;
  }
  lignes.push_back(ligne);
  return lignes;
}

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

bool BandeDeCorps(TQRBandType Type) {
  return Type == TQRBandType::rbDetail || Type == TQRBandType::rbSummary;
}

}  // namespace

int32_t MmVersPixels(double Mm) { return static_cast<int32_t>(std::lround(Mm * 96.0 / 25.4)); }

// ---- Printables -----------------------------------------------------------------------------------------------

int32_t TQRPrintable::HauteurNecessaire(TQRContexte&) { return MmVersPixels(Height); }

std::string TQRCustomLabel::TexteAImprimer(TQRContexte& Contexte) {
  std::string texte = Valeur(Contexte);
  if (OnPrint) OnPrint(*this, texte);
  return texte;
}

std::vector<std::string> TQRCustomLabel::Lignes(TQRContexte& Contexte, const std::string& Texte) {
  if (!WordWrap) return {Texte};
  Contexte.Canevas->DefinirPolice(Font);
  std::vector<std::string> lignes;
  size_t debut = 0;
  for (;;) {
    const size_t fin = Texte.find('\n', debut);
    std::string paragraphe = Texte.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
    if (!paragraphe.empty() && paragraphe.back() == '\r') paragraphe.pop_back();
    for (std::string& l : CouperLigne(*Contexte.Canevas, paragraphe, std::max(1, MmVersPixels(Width))))
      lignes.push_back(std::move(l));
    if (fin == std::string::npos) return lignes;
    debut = fin + 1;
  }
}

int32_t TQRCustomLabel::HauteurNecessaire(TQRContexte& Contexte) {
  const int32_t hauteur = MmVersPixels(Height);
  if (!AutoStretch) return hauteur;
  Contexte.Canevas->DefinirPolice(Font);
  const int32_t ligne = Contexte.Canevas->HauteurPolice();
  const auto n = static_cast<int32_t>(Lignes(Contexte, TexteAImprimer(Contexte)).size());
  return std::max(hauteur, n * ligne);
}

void TQRCustomLabel::Imprimer(TQRContexte& Contexte, int32_t XBande, int32_t YBande) {
  ICanevas& c = *Contexte.Canevas;
  const std::string texte = TexteAImprimer(Contexte);
  c.DefinirPolice(Font);
  const int32_t gauche = XBande + MmVersPixels(Left);
  const int32_t largeur = MmVersPixels(Width);
  const int32_t hauteurLigne = c.HauteurPolice();
  int32_t y = YBande + MmVersPixels(Top);
  for (const std::string& ligne : Lignes(Contexte, texte)) {
    const int32_t mesure = c.MesurerTexte(ligne).cx;
    int32_t x = gauche;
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

std::string TQRSysData::Valeur(TQRContexte& Contexte) {
  const TQuickRep* r = Contexte.Rapport;
  std::string valeur;
  switch (Data) {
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
  const TRectVRE r{XBande + MmVersPixels(Left), YBande + MmVersPixels(Top),
                   XBande + MmVersPixels(Left + Width), YBande + MmVersPixels(Top + Height)};
  c.DefinirCrayon(PenColor, PenWidth, psSolid);
  switch (Shape) {
    case TQRShapeType::qrsHorLine: {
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

// ---- Bands -------------------------------------------------------------------------------------------------------

TQRPrintable* TQRCustomBand::Trouver(const std::string& Nom) const {
  for (const auto& e : FElements)
    if (e->Name == Nom) return e.get();
  return nullptr;
}

void TQRCustomBand::AmenerAuPremierPlan(const TQRPrintable& Element) {
  const auto it = std::find_if(FElements.begin(), FElements.end(), [&](const auto& e) { return e.get() == &Element; });
  if (it != FElements.end()) std::rotate(it, it + 1, FElements.end());
}

int32_t TQRCustomBand::HauteurNecessaire(TQRContexte& Contexte) {
  int32_t hauteur = MmVersPixels(Height);
  for (const auto& e : FElements)
    if (e->Enabled) hauteur = std::max(hauteur, MmVersPixels(e->Top) + e->HauteurNecessaire(Contexte));
  return hauteur;
}

void TQRCustomBand::Imprimer(TQRContexte& Contexte, int32_t X, int32_t Y) {
  for (const auto& e : FElements)
    if (e->Enabled) e->Imprimer(Contexte, X, Y);
}

// ---- Report ------------------------------------------------------------------------------------------------------

TQRCustomBand* TQuickRep::Bande(TQRBandType Type) const {
  for (const auto& b : FBandes)
    if (b->BandType == Type && b->Enabled) return b.get();
  return nullptr;
}

int32_t TQuickRep::LargeurPage() const {
  return MmVersPixels(Page.Orientation == TQROrientation::poPortrait ? Page.Width : Page.Length);
}

int32_t TQuickRep::HauteurPage() const {
  return MmVersPixels(Page.Orientation == TQROrientation::poPortrait ? Page.Length : Page.Width);
}

int32_t TQuickRep::HauteurBande(TQRBandType Type) {
  TQRCustomBand* b = Bande(Type);
  return b ? MmVersPixels(b->Height) : 0;
}

bool TQuickRep::Place(int32_t Hauteur) const {
  const TQRCustomBand* pied = Bande(TQRBandType::rbPageFooter);
  const int32_t bas = HauteurPage() - MmVersPixels(Page.BottomMargin) - (pied ? MmVersPixels(pied->Height) : 0);
  return FY + Hauteur <= bas;
}

void TQuickRep::ImprimerBande(TQRCustomBand& Bande) {
  bool imprimer = true;
  if (Bande.BeforePrint) Bande.BeforePrint(Bande, imprimer);
  if (imprimer) {
    const int32_t hauteur = Bande.HauteurNecessaire(FContexte);
    if (BandeDeCorps(Bande.BandType) && FY > FYCorps && (Bande.ForceNewPage || !Place(hauteur))) {
      FinirPage(false);
      DebuterPage();
    }
    Bande.Imprimer(FContexte, MmVersPixels(Page.LeftMargin), FY);
    FY += hauteur;
  }
  if (Bande.AfterPrint) Bande.AfterPrint(Bande, imprimer);
}

void TQuickRep::DebuterPage() {
  ++FPageNumber;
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
  FYCorps = FY;
}

void TQuickRep::FinirPage(bool Derniere) {
  if (TQRCustomBand* pied = Bande(TQRBandType::rbPageFooter); pied && (!Derniere || LastPageFooter)) {
    FY = HauteurPage() - MmVersPixels(Page.BottomMargin) - MmVersPixels(pied->Height);
    ImprimerBande(*pied);
  }
  if (FContexte.Filtre) FContexte.Filtre->EndPage();
  FPages->FinirPage();
  FPageOuverte = false;
}

int TQuickRep::Preparer(IPagesQuickRep& Pages, TQRExportFilter* Filtre) {
  FPages = &Pages;
  FContexte = TQRContexte{nullptr, Filtre, this};
  FPageNumber = 0;
  FRecordNumber = 0;
  FSautDemande = false;
  FDate = Now();
  TPoliceCanevas police = Font;
  if (Filtre) Filtre->Start(LargeurPage(), HauteurPage(), PoliceExport(police));
  DebuterPage();
  TQRCustomBand* detail = Bande(TQRBandType::rbDetail);
  auto* chaines = dynamic_cast<TQRStringsBand*>(detail);
  for (size_t n = 0; detail; ++n) {
    if (OnNeedData) {
      bool encore = false;
      OnNeedData(*this, encore);
      if (!encore) break;
    } else if (chaines) {
      if (n >= chaines->Items.size()) break;
      chaines->DefinirItem(chaines->Items[n]);
    } else if (static_cast<int>(n) >= RecordCount) {
      break;
    }
    ++FRecordNumber;
    if (FSautDemande && FY > FYCorps) {
      FinirPage(false);
      DebuterPage();
    }
    FSautDemande = false;
    ImprimerBande(*detail);
  }
  if (TQRCustomBand* resume = Bande(TQRBandType::rbSummary)) ImprimerBande(*resume);
  FinirPage(true);
  if (Filtre) Filtre->Finish();
  FPages = nullptr;
  FContexte.Canevas = nullptr;
  return FPageNumber;
}

}  // namespace kel
