// The analytic totals of a period archived with the balance of the current exercise up to a month: one row
// of ARCHIVAGE_ANALYTIQUE per section triple and account, stamped with the month and year of the archive
// date, summing the pivot-currency split lines of the entries dated from the exercise's first day (or, for a
// date after the exercise, from the day after its end) to the archive date, both included. The archiving
// window counts the rows first to size its progress bar, then asks for them to be written. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/KELTypes.h"

namespace kel {

class TAttente;
class TKELQuery;

class TArchivageAnalytique {
public:
  explicit TArchivageAnalytique(TDateTime DateArch);
  ~TArchivageAnalytique();
  TArchivageAnalytique(const TArchivageAnalytique&) = delete;
  TArchivageAnalytique& operator=(const TArchivageAnalytique&) = delete;

  TDateTime DateArch() const { return FDateArch; }
  // The rows MettreAJourTable writes (the totals are read on the first call, once per object).
  int32_t NombreEnreg();
  // Writes the rows in one write block, the wait window (may be null) advanced by one per row. The month's
  // earlier archive rows are replaced in the same block, so that writing the same month again gives the same
  // rows and a failure keeps the earlier ones.
  void MettreAJourTable(TAttente* Attente);

private:
  TKELQuery& Totaux();

  TDateTime FDateArch;
  uint16_t FAnnee = 0;
  uint16_t FMois = 0;
  std::unique_ptr<TKELQuery> FTotaux;
};

}  // namespace kel
