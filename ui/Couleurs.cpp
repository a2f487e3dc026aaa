#include "ui/Couleurs.h"

#include <array>

namespace kel {

namespace {

// The classic desktop defaults, by system colour index (RGB in the platform order 0x00BBGGRR).
constexpr std::array<TColor, 31> kPaletteClassique = {
    0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
    0x000000, 0x000000, 0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xD77800, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xE1FFFF, 0x000000, 0xCC6600, 0xEAD1B9, 0xF2E4D7, 0xFF9933, 0xF0F0F0};

std::shared_ptr<IPaletteSysteme>& Palette() {
  static std::shared_ptr<IPaletteSysteme> palette;
  return palette;
}

}  // namespace

void DefinirPaletteSysteme(std::shared_ptr<IPaletteSysteme> palette) { Palette() = std::move(palette); }

TColor ColorToRGB(TColor couleur) {
  if (couleur >= 0) return couleur;
  const int index = couleur & 0xFF;
  if (auto palette = Palette()) return palette->Couleur(index);
  // An index the desktop does not define reads as black there too.
  return index < static_cast<int>(kPaletteClassique.size()) ? kPaletteClassique[static_cast<size_t>(index)] : clBlack;
}

}  // namespace kel
