// What the sources of the VAT toolbox share and nothing outside the folder uses.
#pragma once

#include <string>

#include "data/memtable/MemTable.h"
#include "foundation/KELChaine.h"
#include "foundation/KELTypes.h"

namespace kel {

class TKELTable;

// The accounting data module's cached TVA table under an index for the time of a walk; its index and current
// row are put back when the walk ends, also on an error. EGestion when the table is not open.
class TParcoursTableTVA {
public:
  // An empty Index keeps the table's current order.
  explicit TParcoursTableTVA(const std::string& Index);
  ~TParcoursTableTVA();
  TParcoursTableTVA(const TParcoursTableTVA&) = delete;
  TParcoursTableTVA& operator=(const TParcoursTableTVA&) = delete;
  TMemTable& Table();

private:
  TKELTable* FTable = nullptr;
  std::string FIndex;
  TBookmark FSignet;
};

// A text as a Jet literal.
std::string LitteralTVA(const std::string& Texte);

// A value read as a text ("" for Null) / as a Boolean (Null false).
inline std::string TexteVariant(const Variant& V) { return KELVariant::ConvertirEnChaine(V); }
inline bool BooleenVariant(const Variant& V) {
  if (V.Est<bool>()) return V.Lire<bool>();
  if (V.Est<int64_t>()) return V.Lire<int64_t>() != 0;
  if (V.Est<double>()) return V.Lire<double>() != 0;
  if (V.Est<std::string>()) {
    const std::string& t = V.Lire<std::string>();
    return t == "-1" || t == "1" || t == "True" || t == "TRUE" || t == "VRAI";
  }
  return false;
}

// A value read as an amount (Null and texts that are no number: 0).
inline Currency MontantVariant(const Variant& V) {
  if (V.Est<Currency>()) return V.Lire<Currency>();
  if (V.Est<double>()) return Currency::DepuisDouble(V.Lire<double>());
  if (V.Est<int64_t>()) return Currency::DepuisEntier(V.Lire<int64_t>());
  return Currency();
}

// A setting of the dossier's PARAMETRE row; the default when the column is absent (a base not yet updated).
std::string ParametreTVATexte(const std::string& Champ);
bool ParametreTVABooleen(const std::string& Champ);
Currency ParametreTVAMontant(const std::string& Champ);

}  // namespace kel
