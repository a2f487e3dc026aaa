/*
 * Lays text stamps on a document from a database row and takes them off again. LireTampon fills a
 * definition; DeposerTampon measures its text, gets the turned box from TailleTampon and its
 * position from PlacerTampon, then hands the component to the document. RetirerTampons finds the
 * stamps again through the Temporaire flag set when they were laid.
 */
#include "reports/U_Tampons.h"

#include <cmath>
#include <numbers>

#include "data/U_KELQuery.h"
#include "foundation/KELValSQL.h"
#include "reports/U_UtilsEditeur.h"

namespace kel {

// Bounding box of a turned rectangle, from the absolute sine and cosine so that any angle gives
// positive sizes. A 100 x 20 text at 90 degrees gives 20 x 100, or 21 x 101 with relief.
void TailleTampon(int32_t Largeur, int32_t Hauteur, int32_t Angle, bool Relief, int32_t& W, int32_t& H) {
  const double theta = Angle * std::numbers::pi / 180.0;
  const int32_t r = Relief ? 1 : 0;
  // Rounded to the nearest, halves to even.
  W = static_cast<int32_t>(std::nearbyint(std::fabs(std::sin(theta) * Hauteur) + std::fabs(std::cos(theta) * Largeur))) + r;
  H = static_cast<int32_t>(std::nearbyint(std::fabs(std::sin(theta) * Largeur) + std::fabs(std::cos(theta) * Hauteur))) + r;
}

// On an 800 x 1000 page, a 100 x 50 box in the centre starts at 400 - 50 = 350 and 500 - 25 = 475.
// A box wider than the page gets a negative x at the right and in the centre.
TRectVRE PlacerTampon(TPlaceTampon Place, int32_t W, int32_t H, int32_t LargeurPage, int32_t HauteurPage) {
  int32_t x = 0, y = 0;
  switch (Place) {
    case ptHG: break;
    case ptHD: x = LargeurPage - W; break;
    case ptBG: y = HauteurPage - H; break;
    case ptBD:
      x = LargeurPage - W;
      y = HauteurPage - H;
      break;
    case ptMilieu:
      x = LargeurPage / 2 - W / 2;
      y = HauteurPage / 2 - H / 2;
      break;
  }
  return {x, y, x + W, y + H};
}

// Only the first row found is read, and D keeps its former content when there is none.
bool LireTampon(const std::string& Code, TDefinitionTampon& D, const std::string& Alias) {
  TKELQuery q;
  q.SetDatabaseName(Alias);
  q.SetSQL("SELECT * FROM TAMPON WHERE TAM_CODE = " + KELValSQLJet::Instance().Texte(Code));
  q.Open();
  if (q.Eof()) return false;
  auto texte = [&](const char* c) { return q.FieldByName(c).AsString(); };
  auto entier = [&](const char* c) { return q.FieldByName(c).AsInteger(); };
  auto booleen = [&](const char* c) { return q.FieldByName(c).AsBoolean(); };
  D.Code = texte("TAM_CODE");
  D.Libelle = texte("TAM_LIB");
  D.Angle = entier("TAM_ANGLE");
  D.Fonte = texte("TAM_FONTE");
  D.Couleur = entier("TAM_COULEUR");
  D.Style = texte("TAM_STYLE");
  D.Taille = entier("TAM_TAILLE");
  D.HG = booleen("TAM_HG");
  D.HD = booleen("TAM_HD");
  D.BG = booleen("TAM_BG");
  D.BD = booleen("TAM_BD");
  D.Milieu = booleen("TAM_MILIEU");
  D.Relief = booleen("TAM_RELIEF");
  D.ArrierePlan = booleen("TAM_ARR_PLAN");
  return true;
}

int DeposerTampon(TImpressionVRE& Document, const TDefinitionTampon& D, bool Temporaire, ICanevas& Mesure) {
  // Same order as TPlaceTampon, because p indexes this array and is also cast to the place; a new
  // place must be added to both.
  const bool places[] = {D.HG, D.HD, D.BG, D.BD, D.Milieu};
  int n = 0;
  for (int p = ptHG; p <= ptMilieu; ++p) {
    if (!places[p]) continue;
    auto* t = new TCTampon;
    t->Temporaire = Temporaire;
    t->SetAngle(D.Angle);
    t->Font.Taille = D.Taille;
    t->Font.Style = LettresEnStyle(D.Style);
    t->Font.Nom = D.Fonte;
    t->Font.Couleur = D.Couleur;
    t->Relief = D.Relief;
    t->Caption = D.Libelle;
    t->Transparent = true;
    TPoliceCanevas police = t->Font;
    // The font has to be set before measuring, since the box is computed from the text's size in
    // it.
    Mesure.DefinirPolice(police);
    const TTailleTexte taille = Mesure.MesurerTexte(D.Libelle);
    int32_t w = 0, h = 0;
    // Uses the angle the component holds after SetAngle, so the box matches what it keeps.
    TailleTampon(taille.cx, taille.cy, t->Angle(), D.Relief, w, h);
    t->SetBounds(PlacerTampon(static_cast<TPlaceTampon>(p), w, h, Document.LargeurPageOrg(), Document.HauteurPageOrg()));
    Document.AffilierTampon(t, D.ArrierePlan);
    // A background stamp outside every band of a page-background document is not attached.
    if (Document.Composants().RechercherComposant(t) < 0) {
      // The document did not take the stamp, so it is freed here and left out of the count.
      delete t;
      continue;
    }
    ++n;
  }
  return n;
}

bool RetirerTampons(TImpressionVRE& Document, bool Temporaire) {
  bool retire = false;
  // Positions start at 1. Going down from the last keeps the positions still to visit valid after
  // a removal.
  for (int i = Document.Composants().NbComposants(); i >= 1; --i) {
    auto* t = dynamic_cast<TCTampon*>(Document.Composants().LComposant(i));
    if (t && t->Temporaire == Temporaire) {
      Document.RetirerComposant(t);
      retire = true;
    }
  }
  return retire;
}

}  // namespace kel
