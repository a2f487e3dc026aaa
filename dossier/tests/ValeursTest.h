// Small value helpers the dossier layer's tests write alike: an amount from a double, a text as a Jet literal.
// One definition for them all, which also keeps them one name in a batch of the unity build.
#pragma once

#include <string>

#include "foundation/KELTypes.h"
#include "foundation/KELValSQL.h"

namespace kel::valeurs_test {

inline Currency C(double Valeur) { return Currency::DepuisDouble(Valeur); }

inline std::string Texte(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }

}  // namespace kel::valeurs_test
