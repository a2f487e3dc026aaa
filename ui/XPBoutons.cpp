// Rules of the styled buttons (see XPBoutons.h).
#include "ui/XPBoutons.h"

#include <algorithm>

namespace kel {

std::string CleReferentielImage(const std::string& Libelle) {
  std::string r;
  r.reserve(Libelle.size());
  for (size_t i = 0; i < Libelle.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(Libelle[i]);
    if (c == '&' || c == '.') continue;
    if (c >= 'A' && c <= 'Z') {
      r += static_cast<char>(c + 32);
      continue;
    }
    if (i + 1 < Libelle.size()) {
      const unsigned char d = static_cast<unsigned char>(Libelle[i + 1]);
      // À to Þ (but ×) in UTF-8: C3 80-9E -> C3 A0-BE.
      if (c == 0xC3 && d >= 0x80 && d <= 0x9E && d != 0x97) {
        r += static_cast<char>(c);
        r += static_cast<char>(d + 0x20);
        ++i;
        continue;
      }
      // Œ, Š, Ž -> œ, š, ž; Ÿ -> ÿ.
      if (c == 0xC5 && (d == 0x92 || d == 0xA0 || d == 0xBD)) {
        r += static_cast<char>(c);
        r += static_cast<char>(d + 1);
        ++i;
        continue;
      }
      if (c == 0xC5 && d == 0xB8) {
        r += "\xC3\xBF";
        ++i;
        continue;
      }
    }
    r += static_cast<char>(c);
  }
  return r;
}

const std::vector<std::pair<std::string, std::string>>& ContenuInitialReferentiel() {
  static const std::vector<std::pair<std::string, std::string>> contenu = {
      {"activer", "KEL_ACTIVER"},         {"actualiser", "KEL_ACTUALISER"}, {"rafraîchir", "KEL_ACTUALISER"},
      {"rafraichir", "KEL_ACTUALISER"},   {"ajout", "KEL_AJOUTER"},         {"ajouter", "KEL_AJOUTER"},
      {"annuler", "KEL_ANNULER"},         {"non", "KEL_ANNULER"},           {"aperçu", "KEL_APERCU"},
      {"visu écr", "KEL_APERCU"},         {"visualiser", "KEL_APERCU"},     {"visu ecr", "KEL_APERCU"},
      {"chercher", "KEL_CHERCHER"},       {"rechercher", "KEL_CHERCHER"},   {"coller", "KEL_COLLER"},
      {"copier", "KEL_COPIER"},           {"continuer", "KEL_CONTINUER"},   {"couper", "KEL_COUPER"},
      {"déplier", "KEL_DEPLIER"},         {"détail", "KEL_DETAIL"},         {"désactiver", "KEL_DESACTIVER"},
      {"désélection", "KEL_DESELECTION"}, {"dossier", "KEL_DOSSIER"},       {"ecriture", "KEL_ECRITURE"},
      {"ecritures", "KEL_ECRITURE"},      {"edition", "KEL_IMPRIMER"},      {"editions", "KEL_IMPRIMER"},
      {"impression", "KEL_IMPRIMER"},     {"imprimer", "KEL_IMPRIMER"},     {"effacer", "KEL_SUPPRIMER"},
      {"supprimer", "KEL_SUPPRIMER"},     {"exporter", "KEL_EXPORTER"},     {"fermer", "KEL_FERMER"},
      {"quitter", "KEL_FERMER"},          {"filtrer", "KEL_FILTRER"},       {"ged", "KEL_GED"},
      {"générer", "KEL_GENERER"},         {"importer", "KEL_IMPORTER"},     {"insérer", "KEL_INSERER"},
      {"ok", "KEL_VALIDER"},              {"oui", "KEL_VALIDER"},           {"valider", "KEL_VALIDER"},
      {"paramètres", "KEL_PARAMETRES"},   {"plier", "KEL_PLIER"},           {"replier", "KEL_PLIER"},
      {"modifier", "KEL_MODIFIER"},       {"notes", "KEL_NOTES"},           {"saisir", "KEL_SAISIR"},
      {"saisie", "KEL_SAISIR"},           {"sélection", "KEL_SELECTION"},   {"suppr écr", "KEL_SUPPRECRI"},
      {"suppr ecr", "KEL_SUPPRECRI"},     {"transférer", "KEL_TRANSFERER"},
  };
  return contenu;
}

TDispositionBouton CalculerDispositionBouton(const TEntreeDisposition& e) {
  TDispositionBouton d;
  TButtonLayout layout = e.Layout;
  if (e.DroiteAGauche) {
    if (layout == blGlyphLeft) layout = blGlyphRight;
    else if (layout == blGlyphRight) layout = blGlyphLeft;
  }
  int S = e.Spacing;
  int M = e.Margin;
  const int CW = e.CW, CH = e.CH, TW = e.TW, TH = e.TH, GW = e.GW, GH = e.GH;
  if (e.ImageChoisie && GW + S + TW >= CW - S) {
    S = 2;
    d.TropEtroit = true;
  }
  d.Spacing = S;
  // Glyph and text follow each other along the layout's axis (across for a glyph left or right, down for one on top
  // or below) and are centred on the other one.
  const bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;
  const int C = horizontal ? CW : CH, G = horizontal ? GW : GH, T = horizontal ? TW : TH;
  int gx = 0, gy = 0, tx = 0, ty = 0;
  int& g = horizontal ? gx : gy;
  int& t = horizontal ? tx : ty;
  (horizontal ? gy : gx) = (horizontal ? CH - GH : CW - GW) / 2;
  (horizontal ? ty : tx) = (horizontal ? CH - TH : CW - TW) / 2;
  if (TW == 0 || GW == 0) S = 0;
  if (M == -1) {
    if (S < 0) {
      M = (C - G - T) / 3;
      S = M;
    } else {
      M = (C - G - T - S) / 2;
    }
  } else if (S < 0) {
    S = (C - G - M - T) / 2;
  }
  // The glyph at the margin from its side, the text beyond it after the spacing.
  if (layout == blGlyphLeft || layout == blGlyphTop) {
    g = M;
    t = M + G + S;
  } else {
    g = C - M - G;
    t = g - S - T;
  }
  if (layout == blGlyphLeft && e.ImageChoisie) {
    gx = 4;
    tx = 4 + GW + (CW - 4 - GW - S - TW) / 2;
  }
  d.GlyphX = gx + e.ClientLeft;
  d.GlyphY = gy + e.ClientTop;
  d.TexteLeft = tx + e.ClientLeft;
  d.TexteTop = ty + e.ClientTop;
  d.TexteRight = d.TexteLeft + TW;
  d.TexteBottom = d.TexteTop + TH;
  return d;
}

std::string SansPointsDeSuspension(const std::string& Libelle) {
  if (Libelle.size() >= 3 && Libelle.compare(Libelle.size() - 3, 3, "...") == 0)
    return Libelle.substr(0, Libelle.size() - 3);
  return Libelle;
}

int CelluleGlyphe(int NombreCellules, bool Desactive, bool Enfonce, bool Survole) {
  int cellule = 1;
  if (Desactive) cellule = 4;
  else if (Enfonce) cellule = 3;
  else if (Survole) cellule = 2;
  return cellule > NombreCellules ? 1 : cellule;
}

}  // namespace kel
