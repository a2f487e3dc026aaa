// The two field classes the SQLite engine's datasets use. SQLite hands back untyped values: an INTEGER
// column may be read as a date where the program stored 0 for "no date", and a TEXT column (wide memo)
// may hold numbers written with "." and dates written as ISO text. Only the readings differ from the
// platform's fields; writing is unchanged.
#pragma once

#include "data/memtable/Fields.h"

namespace kel {

// An integer field whose date reading accepts only 0 (the zero date-time); any other value raises
// "Impossible de lire un champ Integer au format Date".
class TIntegerFieldSQLite : public TIntegerField {
protected:
  TDateTime GetAsDateTime() const override;
};

// A wide memo field read as a number or a date: an empty text is 0; reals are written with "." (a text
// that is no number raises "Erreur lors de la conversion de la valeur FLOAT : %s"); a date is read from
// "yyyy-mm-dd..." as that day at midnight, the time being ignored.
class TWideMemoFieldSQLite : public TWideMemoField {
protected:
  int32_t GetAsInteger() const override;
  int64_t GetAsLargeInt() const override;
  Currency GetAsCurrency() const override;
  double GetAsFloat() const override;
  TDateTime GetAsDateTime() const override;
};

}  // namespace kel
