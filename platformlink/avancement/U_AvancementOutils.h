// Small helpers shared by the feed's two units: dates as the progress table writes them, the reading of one
// value of a query and of flags stored in columns of any type.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "data/TKELDAL.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELTypes.h"
#include "platformlink/U_DialogueQuibClient.h"

namespace kel::avancement {

inline int32_t Annee(TDateTime D) { return KELDateHeure::Annee(D); }
inline int32_t Mois(TDateTime D) { return KELDateHeure::Mois(D); }
inline int32_t Jour(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return j;
}
// The link's period of a date: year and two-digit month.
inline std::string PeriodeAAAAMM(TDateTime D) { return FormaterAAAAMM(Annee(D), Mois(D)); }
// The date text of the progress table, "yyyymmdd"; empty for no date.
inline std::string TexteDate(TDateTime D) {
  return D == 0 ? std::string() : FormaterAAAAMMJJ(Annee(D), Mois(D), Jour(D));
}
// The date of a "yyyymmdd" text; 0 when empty or no date.
inline TDateTime DateDuTexte(const std::string& T) {
  if (T.size() != 8) return 0;
  int32_t a = 0, m = 0, j = 0;
  if (!TryStrToInt(T.substr(0, 4), a) || !TryStrToInt(T.substr(4, 2), m) || !TryStrToInt(T.substr(6, 2), j)) return 0;
  TDateTime d = 0;
  return TryEncodeDate(a, m, j, d) ? d : 0;
}

// A date column read as a date, or as a text ("dd/mm/yyyy", or "yyyy-mm-dd" as a server or a computed column
// gives it); the day only, 0 when empty or no date.
inline TDateTime DateChamp(const TField& Champ) {
  if (Champ.IsNull()) return 0;
  if (Champ.DataType() == ftDate || Champ.DataType() == ftDateTime)
    return static_cast<double>(static_cast<int64_t>(Champ.AsDateTime()));
  const std::string t = Trim(Champ.AsString());
  TDateTime d = 0;
  if (TryStrToDate(t, d)) return static_cast<double>(static_cast<int64_t>(d));
  int32_t a = 0, m = 0, j = 0;
  if (t.size() >= 10 && t[4] == '-' && t[7] == '-' && TryStrToInt(t.substr(0, 4), a) &&
      TryStrToInt(t.substr(5, 2), m) && TryStrToInt(t.substr(8, 2), j) && TryEncodeDate(a, m, j, d))
    return d;
  return 0;
}

// The alias's database is on a MySQL server, directly or through the remote service.
inline bool MoteurServeurMySQL(const std::string& Alias) {
  TKELDataBase* base = TKELDataBase::ChercherDataBase(Alias);
  if (base == nullptr || base->Moteur() == nullptr) return false;
  const std::string nom = base->Moteur()->NomMoteur();
  return nom == "MySQL" || nom == "WS";
}

// A flag stored as a Boolean, a number, a date or a text ("O", "Vrai", "True", "1"): true when set.
inline bool Drapeau(const TField& Champ) {
  if (Champ.IsNull()) return false;
  const std::string t = UpperCase(Trim(Champ.AsString()));
  if (t.empty() || t == "0" || t == "N" || t == "NON" || t == "FALSE" || t == "FAUX") return false;
  double d = 0;
  if (TryStrToFloat(t, d)) return d != 0;
  return true;
}

// The first row's column of a statement, read as an integer (0 when no row or no value).
inline int32_t EntierRequete(const std::string& Alias, const std::string& Sql, const std::string& Champ) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Alias, Sql);
  if (q->Eof() || q->FieldByName(Champ).IsNull()) return 0;
  return static_cast<int32_t>(q->FieldByName(Champ).AsLargeInt());
}

}  // namespace kel::avancement
