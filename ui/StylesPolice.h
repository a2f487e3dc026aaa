// Font style bits, as the layout files and the grids' cell descriptions store them: the prints and the entry grid
// read the same integers.
#pragma once

#include <cstdint>

namespace kel {

enum : uint8_t { fsGras = 1, fsItalique = 2, fsSouligne = 4, fsBarre = 8 };

}  // namespace kel
