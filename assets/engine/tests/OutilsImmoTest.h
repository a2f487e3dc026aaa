// Small helpers of the engine's tests: amounts from reals, allowance lists as vectors to compare, and the rows
// of a stored asset posted through the fixed-asset module's tables.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "assets/database/DataModuleBDDImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "foundation/Conversions.h"
#include "foundation/KELListes.h"
#include "foundation/KELTypes.h"

namespace kel::test_immo {

using TChamps = std::map<std::string, Variant>;

inline Currency C(double Valeur) { return Currency::DepuisDouble(Valeur); }

inline std::vector<Currency> Montants(const TListeMontants& Liste) {
  std::vector<Currency> v;
  for (int32_t i = 0; i < Liste.Count(); ++i) v.push_back(Liste.LMontants(i));
  return v;
}

inline std::vector<Currency> Cs(std::initializer_list<double> Valeurs) {
  std::vector<Currency> v;
  for (double d : Valeurs) v.push_back(C(d));
  return v;
}

// A row posted through a table, its columns given.
inline void Poster(TKELTable& Table, const TChamps& Champs) {
  KELBdd::AjouterEnreg(Table);
  for (const auto& [c, v] : Champs) Table.FieldByName(c).SetValue(v);
  KELBdd::ValiderEnreg(Table);
}

// A straight-line asset of 10 000 over 5 years from 01/01/2024 in both plans; Autres adds or replaces columns.
inline void Actif(const std::string& Numero, const TChamps& Autres = {}) {
  TChamps champs = {{"IM_NUM", Numero},     {"IM_STRUCT", Numero}, {"IM_LIB", "Machine"},
                    {"IM_NPCI", "21540000"}, {"IM_DATE", VarDate{EncodeDate(2024, 1, 1)}},
                    {"IM_VAL", 10000.0},    {"IM_QTE", 1.0},       {"IM_MONNAIE", "E"}};
  for (const std::string p : {"ECO", "FIS"}) {
    champs["IM_" + p + "_MODE"] = "L";
    champs["IM_" + p + "_DATE"] = VarDate{EncodeDate(2024, 1, 1)};
    champs["IM_" + p + "_BASE"] = 10000.0;
    champs["IM_" + p + "_DUR"] = 5.0;
    champs["IM_" + p + "_TAUX"] = 20.0;
  }
  for (const auto& [c, v] : Autres) champs[c] = v;
  Poster(*DataModuleBDDImmo().TableIMMOBILISATIONS(), champs);
}

}  // namespace kel::test_immo
