/*
 * Reads rows of the dossier into a generic record, so that callers fetch a value by column name
 * without handling a query or a NULL. LireEnregs2072 sorts each column by its type into texts or
 * numbers, and LireAssociesActifs and TotalPartsAssocies are built on it. The records are copies
 * that outlive the query.
 */
#include "yearend/partners/LectureAssocies.h"

#include <memory>

#include "data/KELBdd.h"
#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"
#include "yearend/partners/Extras2072Immeubles.h"

namespace kel {

namespace {
std::string TexteLectureAssocies(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }
}  // namespace

// Looks among the texts alone, so a numeric or date column reads as empty here and must be read
// with N, E or B. The name must match the column name exactly, case included.
std::string TEnregAssocie2072::T(const std::string& Champ) const {
  const auto i = Textes.find(Champ);
  return i == Textes.end() ? std::string() : i->second;
}

double TEnregAssocie2072::N(const std::string& Champ) const {
  const auto i = Nombres.find(Champ);
  return i == Nombres.end() ? 0 : i->second;
}

std::vector<TEnregAssocie2072> LireEnregs2072(const std::string& Requete) {
  std::vector<TEnregAssocie2072> lignes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", Requete);
  for (; !q->Eof(); q->Next()) {
    TEnregAssocie2072 e;
    for (int i = 0; i < q->Fields().Count(); ++i) {
      const TField& f = *q->Fields()[i];
      // A NULL enters neither map, which is why the accessors cannot tell it from a missing
      // column.
      if (f.IsNull()) continue;
      switch (f.DataType()) {
        case ftBoolean: e.Nombres[f.FieldName()] = f.AsBoolean() ? 1 : 0; break;
        case ftFloat:
        case ftCurrency:
        case ftBCD:
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftAutoInc:
        case ftLargeint: e.Nombres[f.FieldName()] = f.AsFloat(); break;
        // Dates join the numbers, so they can be compared and rounded as day numbers.
        case ftDate:
        case ftTime:
        case ftDateTime: e.Nombres[f.FieldName()] = f.AsDateTime(); break;
        default: e.Textes[f.FieldName()] = f.AsString(); break;
      }
    }
    lignes.push_back(std::move(e));
  }
  return lignes;
}

std::vector<TEnregAssocie2072> LireAssociesActifs(const std::string& Condition, const std::string& Ordre) {
  // A flag left NULL counts as not set, so that partner is kept.
  std::string requete = "SELECT * FROM ASSOCIE WHERE (ASS_NON_ASSOCIE = FALSE OR ASS_NON_ASSOCIE IS NULL)";
  // The parentheses keep an OR inside Condition from escaping the test on the flag.
  if (!Condition.empty()) requete += " AND (" + Condition + ")";
  // An order given by the caller replaces the grouping below: natural and legal persons are then
  // mixed as it says.
  if (!Ordre.empty()) return LireEnregs2072(requete + " ORDER BY " + Ordre);
  // Natural persons first; the order of a Boolean column differs from one store to another.
  std::vector<TEnregAssocie2072> physiques, morales;
  // Splitting rows already sorted by code keeps that order in each group: with 1 a legal person
  // and 2 and 3 natural ones, the result is 2, 3, 1.
  for (TEnregAssocie2072& a : LireEnregs2072(requete + " ORDER BY ASS_CODE")) (a.B("ASS_MORALE") ? morales : physiques).push_back(std::move(a));
  for (TEnregAssocie2072& a : morales) physiques.push_back(std::move(a));
  return physiques;
}

std::string NomTitre2072(const std::string& Code) {
  // The code is searched as given, without the upper-casing that LibelleTitreTiers applies.
  if (Trim(Code).empty()) return {};
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_C_PLAQVR", "SELECT EDI_LIB FROM EDI_TFJ WHERE EDI_CODE = " + TexteLectureAssocies(Code));
  return q->Eof() ? std::string() : q->FieldByName("EDI_LIB").AsString();
}

double TotalPartsAssocies() {
  const std::vector<TEnregAssocie2072> v =
      LireEnregs2072("SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = " + TexteLectureAssocies("SNBACTIONS") + " AND EC_MOIS = 0");
  return v.empty() ? 0 : v[0].N("EC_V0");
}

std::string VoieAssocie(int32_t Numero, const std::string& Voie) { return FormaterAdresse(Numero, Voie); }

}  // namespace kel
