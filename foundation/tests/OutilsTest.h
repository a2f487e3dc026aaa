// Small helpers shared by the foundation's tests: values written briefly, and the message of an exception.
#pragma once

#include <string>

#include "foundation/Conversions.h"
#include "foundation/KELTypes.h"

namespace kel::test {

inline Currency C(double v) { return Currency::DepuisDouble(v); }

inline TDateTime DT(int a, int m, int j, int h = 0, int n = 0, int s = 0) {
  return EncodeDate(a, m, j) + EncodeTime(h, n, s, 0);
}

// The message of the exception of type E that f raises, "(rien levé)" when it raises none.
template <typename E, typename F> std::string MessageDe(F f) {
  try {
    f();
  } catch (const E& e) {
    return e.Message();
  }
  return "(rien levé)";
}

}  // namespace kel::test
