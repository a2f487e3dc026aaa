#include "ui/U_GestionCouleurs.h"

#include "ui/D_Theme.h"

namespace kel {

namespace {

struct CouleurVR {
  const char* nom;  // nullptr: an entry read by its position only
  TColor clair;
  TColor sombre;
};

constexpr CouleurVR kCouleurs[NbCouleursVR] = {
    {"Grise_VR", 0xD7D7D7, 0x3E3E3E},
    {"GRISE_CLAIR_VR", 0xF2F2F2, 0x535353},
    {"JAUNE_VR", 0x80FFFF, 0xFFDCB9},
    {"ROUGE_VR", 0x8080FF, 0x8D80E4},
    {"VERT_VR", 0xBFD3AD, 0xBFD3AD},
    {"BLEU_VR", 0xFFD3AD, 0xFFD3AD},
    {"VIOLET_VR", 0xFFCCE3, 0xFFCCE3},
    {"ORANGE_VR", 0x80AAFF, 0x80AAFF},
    {"GRIS_LIGNE_VR", 0xF6F6F6, 0x575757},
    {"JAUNE_FONCE_LIGNE_VR", 0x84F2FB, 0x84F2FB},
    {"GRIS_SOUS_COL", 0xE8E8E8, 0x4B4B4B},
    {"GRIS_COL", 0xC8C8C8, 0x323232},
    {nullptr, 0xEADFDF, 0x464033},
    {nullptr, 0xCBECFE, 0xCBECFE},
    {nullptr, 0x0079FE, 0x0079FE},
    {nullptr, 0xFBF9F9, 0x2E0100},
    {nullptr, 0x82C0FF, 0x82C0FF},
    {nullptr, 0xF9F8F5, 0xF9F8F5},
};

std::array<TColor, NbCouleursVR> ColonneClaire() {
  std::array<TColor, NbCouleursVR> r{};
  for (int i = 0; i < NbCouleursVR; ++i) r[static_cast<size_t>(i)] = kCouleurs[i].clair;
  return r;
}

}  // namespace

// The light column from the start, as the unit's initialisation leaves it.
std::array<TColor, NbCouleursVR> CouleursEnCours = ColonneClaire();

bool TGestionCouleur::ColonneSombreEnCours() {
  if (!TEtatTheme::EstThemeActif()) return false;
  const std::string& style = TEtatTheme::StyleEnCours();
  return style == "Compta_Sombre" || style == "Compta_Sombre_Menu";
}

void TGestionCouleur::AffecterCouleur() {
  const bool sombre = ColonneSombreEnCours();
  for (int i = 0; i < NbCouleursVR; ++i)
    CouleursEnCours[static_cast<size_t>(i)] = sombre ? kCouleurs[i].sombre : kCouleurs[i].clair;
}

TColor TGestionCouleur::StringToColorVR(const std::string& CouleurATester) {
  for (int i = 0; i < NbCouleursVR; ++i)
    if (kCouleurs[i].nom && CouleurATester == kCouleurs[i].nom) return CouleursEnCours[static_cast<size_t>(i)];
  return CouleursEnCours[0];
}

TColor TGestionCouleur::AdapterCouleurTheme(TColor CouleurOrigine) {
  const bool sombre = ColonneSombreEnCours();
  for (const CouleurVR& c : kCouleurs) {
    if (sombre && CouleurOrigine == c.clair) return c.sombre;
    if (!sombre && CouleurOrigine == c.sombre) return c.clair;
  }
  return CouleurOrigine;
}

bool TGestionCouleur::EstCouleurVR(TColor CouleurATester) {
  for (TColor c : CouleursEnCours)
    if (c == CouleurATester) return true;
  return false;
}

}  // namespace kel
