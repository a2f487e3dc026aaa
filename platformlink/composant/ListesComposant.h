// The lists a client component gives element by element, read whole.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kel {

// The Nb elements a component lists, in as many places: element i read by Element(i) and put in place i by
// Convertir; a place whose element the component does not give stays empty.
template <typename T, typename FElement, typename FConvertir>
std::vector<T> ListeComposant(int32_t Nb, FElement Element, FConvertir Convertir) {
  std::vector<T> r(static_cast<size_t>(std::max<int32_t>(Nb, 0)));
  for (int32_t i = 0; i < Nb; ++i)
    if (const auto e = Element(i)) r[static_cast<size_t>(i)] = Convertir(*e);
  return r;
}

}  // namespace kel
