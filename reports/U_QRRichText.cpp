#include "reports/U_QRRichText.h"

#include <algorithm>
#include <vector>

#include "foundation/DocumentRTF.h"
#include "foundation/LecteurRTF.h"
#include "foundation/Utf8.h"

namespace kel {

namespace {

constexpr int32_t TwipsParPixel = 15;  // 1440 twips an inch, 96 pixels an inch
// A list paragraph's text stands this far right of its indent, its mark in between, as in the editor.
constexpr int32_t RetraitListe = 40;

TPoliceCanevas PoliceDuFormat(const TFormatCaractereRTF& F, const TPoliceCanevas& Defaut) {
  TPoliceCanevas p = Defaut;
  if (!F.Police.empty()) p.Nom = F.Police;
  if (F.DemiPoints > 0) p.Taille = std::max(1, F.DemiPoints / 2);
  p.Hauteur = 0;
  p.Style = static_cast<uint8_t>((F.Gras ? fsGras : 0) | (F.Italique ? fsItalique : 0) | (F.Souligne ? fsSouligne : 0) |
                                 (F.Barre ? fsBarre : 0));
  // The document's colours are 0xRRGGBB, the canvas's 0xBBGGRR.
  if (F.Couleur >= 0)
    p.Couleur = ((F.Couleur & 0xFF) << 16) | (F.Couleur & 0xFF00) | ((F.Couleur >> 16) & 0xFF);
  return p;
}


// A word with the blanks after it, in one font.
struct TMorceau {
  std::string Texte;
  TPoliceCanevas Police;
  bool FinLigne = false;  // a line break follows
};

// The paragraphs of the text in reading order (the cells of a table one after the other).
std::vector<const TParagrapheRTF*> Paragraphes(const TDocumentRTF& D) {
  std::vector<const TParagrapheRTF*> r;
  for (const TBlocRTF& b : D.Blocs) {
    if (!b.EstTableau()) {
      r.push_back(&b.Paragraphe);
      continue;
    }
    for (const TLigneTableauRTF& l : b.Lignes)
      for (const TCelluleRTF& c : l.Cellules)
        for (const TParagrapheRTF& p : c.Paragraphes) r.push_back(&p);
  }
  return r;
}

std::vector<TMorceau> Morceaux(const TParagrapheRTF& P, const TPoliceCanevas& Defaut, bool EnRTF) {
  std::vector<TMorceau> r;
  for (const TSegmentRTF& s : P.Segments) {
    if ((s.Type != TTypeSegmentRTF::Texte && s.Type != TTypeSegmentRTF::Champ) || s.Format.Cache) continue;
    const TPoliceCanevas police = EnRTF ? PoliceDuFormat(s.Format, Defaut) : Defaut;
    std::string mot;
    bool blanc = false;
    auto pousser = [&](bool finLigne) {
      if (!mot.empty() || finLigne) r.push_back({mot, police, finLigne});
      mot.clear();
      blanc = false;
    };
    for (size_t i = 0; i < s.Texte.size();) {
      const size_t debut = i;
      const char32_t c = utf8::Lire(s.Texte, i);
      if (c == U'\u2028' || c == U'\f') {
        pousser(true);
      } else if (c == U' ' || c == U'\t') {
        mot += ' ';
        blanc = true;
      } else {
        if (blanc) pousser(false);
        mot.append(s.Texte, debut, i - debut);
      }
    }
    pousser(false);
  }
  return r;
}

}  // namespace

int32_t TQRRichText::Disposer(TQRContexte& Contexte, int32_t X, int32_t Y, bool Dessiner) {
  ICanevas& c = *Contexte.Canevas;
  const std::string texte = Texte ? Texte() : std::string();
  // A plain text, or one whose groups do not balance, prints its lines in the printable's font.
  TDocumentRTF document;
  bool enRTF = TLecteurRTF::EstRTF(texte);
  if (enRTF) {
    try {
      document = LireDocumentRTF(texte);
    } catch (const std::exception&) {
      enRTF = false;
    }
  }
  if (!enRTF) {
    document.Blocs.clear();
    for (const std::string& l : TLecteurRTF::Lignes(texte)) {
      TBlocRTF b;
      b.Paragraphe.Segments.push_back({});
      b.Paragraphe.Segments.back().Texte = l;
      document.Blocs.push_back(std::move(b));
    }
  }
  const int32_t largeur = MmVersPixels(Width);
  int32_t y = Y;
  c.DefinirPolice(Font);
  const int32_t hauteurVide = c.HauteurPolice();
  int32_t numero = 0;  // consecutive numbered paragraphs count on, as the RTF writer numbers them
  for (const TParagrapheRTF* p : Paragraphes(document)) {
    y += p->EspaceAvant / TwipsParPixel;
    std::vector<TMorceau> morceaux = Morceaux(*p, Font, enRTF);
    numero = p->Liste == TListeRTF::Numeros ? numero + 1 : 0;
    const std::string marque = p->Liste == TListeRTF::Puces     ? std::string("\u2022")
                               : p->Liste == TListeRTF::Numeros ? std::to_string(numero) + "."
                                                                : std::string();
    // A hanging first line (as word processors write their lists) holds the mark, the text at the indent;
    // otherwise the text stands RetraitListe right of the indent.
    const bool suspendu = !marque.empty() && p->RetraitPremiereLigne < 0;
    const int32_t retrait = p->RetraitGauche / TwipsParPixel + (marque.empty() || suspendu ? 0 : RetraitListe);
    const int32_t largeurUtile = std::max<int32_t>(1, largeur - retrait - p->RetraitDroit / TwipsParPixel);
    size_t i = 0;
    bool premiere = true;
    if (morceaux.empty()) y += hauteurVide;
    while (i < morceaux.size()) {
      const int32_t decalage = premiere && !suspendu ? p->RetraitPremiereLigne / TwipsParPixel : 0;
      const int32_t place = std::max<int32_t>(1, largeurUtile - decalage);
      // The words of the line: as many as fit, at least one.
      size_t fin = i;
      int32_t mesure = 0, hauteur = 0;
      std::vector<int32_t> largeurs;
      while (fin < morceaux.size()) {
        c.DefinirPolice(morceaux[fin].Police);
        const int32_t l = c.MesurerTexte(morceaux[fin].Texte).cx;
        if (fin > i && mesure + l > place) {
          // The blanks that end a line take no room.
          std::string sansBlanc = morceaux[fin].Texte;
          while (!sansBlanc.empty() && sansBlanc.back() == ' ') sansBlanc.pop_back();
          if (mesure + c.MesurerTexte(sansBlanc).cx > place) break;
        }
        largeurs.push_back(l);
        mesure += l;
        hauteur = std::max(hauteur, c.HauteurPolice());
        if (morceaux[fin++].FinLigne) break;
      }
      if (hauteur == 0) hauteur = hauteurVide;
      if (Dessiner && premiere && !marque.empty()) {
        // The mark in the font of the paragraph's first word, just left of its text.
        c.DefinirPolice(morceaux[i].Police);
        const int32_t l = c.MesurerTexte(marque + " ").cx;
        const int32_t xm = std::max(X, suspendu ? X + retrait + p->RetraitPremiereLigne / TwipsParPixel : X + retrait + decalage - l);
        const int32_t haut = y + hauteur - c.HauteurPolice();
        c.TexteSortie(xm, haut, marque, taGauche);
        if (Contexte.Filtre)
          Contexte.Filtre->TextOut(xm, haut, PoliceExport(morceaux[i].Police), 0xFFFFFF, TQRAlignement::taLeftJustify, marque);
      }
      if (Dessiner) {
        int32_t x = X + retrait + decalage;
        if (p->Alignement == TAlignementRTF::Centre) x += std::max(0, (place - mesure) / 2);
        else if (p->Alignement == TAlignementRTF::Droite) x += std::max(0, place - mesure);
        // Neighbouring words of one font go out as one text.
        for (size_t k = i; k < fin;) {
          std::string suite;
          int32_t l = 0;
          size_t m = k;
          for (; m < fin && morceaux[m].Police == morceaux[k].Police; ++m) {
            suite += morceaux[m].Texte;
            l += largeurs[m - i];
          }
          while (!suite.empty() && suite.back() == ' ') suite.pop_back();
          if (!suite.empty()) {
            c.DefinirPolice(morceaux[k].Police);
            const int32_t haut = y + hauteur - c.HauteurPolice();
            c.TexteSortie(x, haut, suite, taGauche);
            if (Contexte.Filtre)
              Contexte.Filtre->TextOut(x, haut, PoliceExport(morceaux[k].Police), 0xFFFFFF,
                                       TQRAlignement::taLeftJustify, suite);
          }
          x += l;
          k = m;
        }
      }
      y += hauteur;
      i = fin;
      premiere = false;
    }
    y += p->EspaceApres / TwipsParPixel;
  }
  return y - Y;
}

int32_t TQRRichText::HauteurNecessaire(TQRContexte& Contexte) {
  const int32_t hauteur = MmVersPixels(Height);
  if (!AutoStretch) return hauteur;
  return std::max(hauteur, Disposer(Contexte, 0, 0, false));
}

void TQRRichText::Imprimer(TQRContexte& Contexte, int32_t XBande, int32_t YBande) {
  Disposer(Contexte, XBande + MmVersPixels(Left), YBande + MmVersPixels(Top), true);
}

}  // namespace kel
