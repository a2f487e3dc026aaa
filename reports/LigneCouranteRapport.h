// The row a report's data loop stands on, for the prints that walk a list of rows by index: the first row before
// the loop starts (Index below 0), the last once past the end, none in an empty list.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace kel {

template <class T, class I>
const T* LigneCouranteRapport(const std::vector<T>& Lignes, I Index) {
  if (Lignes.empty()) return nullptr;
  if (Index < 0) return &Lignes.front();
  return &Lignes[std::min(static_cast<size_t>(Index), Lignes.size() - 1)];
}

}  // namespace kel
