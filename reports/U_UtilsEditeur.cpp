/*
 * Converts lengths to pixels and font styles to letters and back, and formats numbers and paths.
 * Two values are shared by the whole process: the screen resolution, an atomic that CmEnPixels
 * reads at each call, and the layouts folder, a plain string handed out by reference.
 */
#include "reports/U_UtilsEditeur.h"

#include <atomic>
#include <cmath>

#include "foundation/Utf8.h"
#include "reports/ICanevas.h"

namespace kel {

namespace {
std::atomic<int32_t>& Resolution() {
  static std::atomic<int32_t> r{96};
  return r;
}
}  // namespace

int32_t ResolutionEcran() { return Resolution().load(); }
// Zero or a negative value falls back to 96, so lengths never convert with a null or negative
// scale.
void DefinirResolutionEcran(int32_t Valeur) { Resolution().store(Valeur > 0 ? Valeur : 96); }

// At 96 pixels per inch, 1 cm is 37.8, rounded to 38.
int32_t CmEnPixels(float Cm) { return static_cast<int32_t>(std::nearbyint(ResolutionEcran() * static_cast<double>(Cm) / 2.54)); }

// 12 points at 96 give 16 pixels.
int32_t PointsEnPixels(int32_t Resolution, float Points) {
  return static_cast<int32_t>(std::nearbyint(Resolution * static_cast<double>(Points) / 72.0));
}

std::string EntierAvecZeros(int64_t N, int Largeur) {
  std::string s = std::to_string(N);
  while (static_cast<int>(s.size()) < Largeur) s.insert(0, "0");
  return s;
}

float DistancePoints(const TPointVRE& P1, const TPointVRE& P2) {
  // Widened to double before subtracting, so far-apart coordinates cannot overflow int32_t.
  const double dx = static_cast<double>(P2.X) - P1.X, dy = static_cast<double>(P2.Y) - P1.Y;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

bool PointsEgaux(const TPointVRE& P1, const TPointVRE& P2) { return P1.X == P2.X && P1.Y == P2.Y; }

std::string CheminAbrege(const std::string& Chemin) {
  const size_t n = utf8::Longueur(Chemin);
  if (n <= 30) return Chemin;
  const size_t sep = Chemin.find_last_of("\\/");
  // The end keeps its separator: "C:\Clients\Dossiers\2020\Etats\bilan.pdf" becomes
  // "C:\...\bilan.pdf". A long file name is kept whole, so the result can exceed 30 characters.
  const std::string fin = sep == std::string::npos ? utf8::Milieu(Chemin, n - 27, 27) : Chemin.substr(sep);
  return utf8::Debut(Chemin, 2) + "\\..." + fin;
}

void StyleEnLettres(uint8_t Style, std::string& Texte) {
  if (Style & fsGras) Texte += "B";
  if (Style & fsItalique) Texte += "I";
  if (Style & fsSouligne) Texte += "U";
  if (Style & fsBarre) Texte += "S";
}

// Order and repeats do not matter: "UB" and "BU" give the same bits.
uint8_t LettresEnStyle(const std::string& Texte) {
  uint8_t s = 0;
  if (Texte.find('B') != std::string::npos) s |= fsGras;
  if (Texte.find('I') != std::string::npos) s |= fsItalique;
  if (Texte.find('U') != std::string::npos) s |= fsSouligne;
  if (Texte.find('S') != std::string::npos) s |= fsBarre;
  return s;
}

// Returned by reference so that callers set the folder as well as read it; empty until one does.
std::string& RepertoireEtats() {
  static std::string repertoire;
  return repertoire;
}

}  // namespace kel
