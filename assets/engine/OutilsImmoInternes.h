// Small helpers the sources of the fixed-asset engine share: money roundings on the amount decimals, the date
// steps of the plans (a year on, the 29th of February read as the 28th), month ends, and the filter a routine
// sets on a shared table for one reading. Internal to the engine; nothing here keeps state.
#pragma once

#include <cmath>
#include <functional>
#include <string>

#include "data/memtable/MemTable.h"
#include "dossier/TableMemBalArc.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KELTypes.h"

namespace kel::immo {

constexpr const char* AliasImmo = "DB_D_IMMO";

// Rounded to the amount decimals (half away from zero).
inline Currency Arrondi(double Valeur) { return KELFormater::ArrondiMonnetaire(Valeur); }
inline double Reel(Currency Valeur) { return Valeur.EnDouble(); }
// To four decimals (the engine's intermediate yearly amounts).
inline double Quatre(double Valeur) { return KELFormater::ArrondiDecimal(Valeur, 4); }
inline Currency Max0(Currency Valeur) { return Valeur < Currency() ? Currency() : Valeur; }

inline int Annee(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return a;
}

inline int JoursDuMois(int Annee, int Mois) {
  static const int jours[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return Mois == 2 && IsLeapYear(Annee) ? 29 : jours[Mois - 1];
}

inline TDateTime FinDeMois(int Annee, int Mois) { return EncodeDate(Annee, Mois, JoursDuMois(Annee, Mois)); }

inline bool EstFinDeMois(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return j == JoursDuMois(a, m);
}

// The same day N years later (earlier for a negative N), the 29th of February becoming the 28th.
inline TDateTime MemeJourAnnees(TDateTime D, int N) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  if (m == 2 && j == 29) j = 28;
  return EncodeDate(a + N, m, j);
}

// The first day of the date's month.
inline TDateTime DebutDeMois(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return EncodeDate(a, m, 1);
}

inline TDateTime JourSeul(TDateTime D) { return std::floor(D); }

// A filter on a shared table for the time of one reading: the rows the test accepts, in the table's order;
// the table is left unfiltered however the reading ends. The filter is a test on the values (never a text
// holding them), so no stored value can change what it selects.
class TFiltreLecture {
public:
  TFiltreLecture(TMemTable& Table, std::function<bool(TMemTable&)> Accepter) : FTable(Table) {
    try {
      FTable.SetFiltered(false);
      FTable.SetFilter("");
      FTable.SetOnFilterRecord([Accepter = std::move(Accepter)](TMemTable& T, bool& Accepte) { Accepte = Accepter(T); });
      FTable.SetFiltered(true);
    } catch (...) {
      Retirer();
      throw;
    }
  }
  ~TFiltreLecture() { Retirer(); }
  TFiltreLecture(const TFiltreLecture&) = delete;
  TFiltreLecture& operator=(const TFiltreLecture&) = delete;

private:
  void Retirer() noexcept {
    try {
      FTable.SetFiltered(false);
      FTable.SetOnFilterRecord({});
    } catch (...) {
      // The reading's own outcome is what the caller receives.
    }
  }

  TMemTable& FTable;
};

// A date column, 0 when empty.
inline TDateTime LireDate(const TMemTable& T, const std::string& Champ) {
  const TField& f = T.FieldByName(Champ);
  return f.IsNull() ? 0 : f.AsDateTime();
}

// The exercise that holds a date, at its real end.
inline TPeriode ExerciceDe(TDateTime Date) {
  TPeriode p;
  PeriodeMillesimeDate(true, p, Date);
  return p;
}

// A filter on one asset's rows (IM_NUM).
inline bool MemeImmo(TMemTable& Table, const std::string& ImNum) { return Table.FieldByName("IM_NUM").AsString() == ImNum; }

}  // namespace kel::immo
