// What the window of the stored documents per account or per revision-guide question decides, apart from its
// widgets: the settings of each kind (tables, fields, captions), the exercise filter's items and bounds, the
// exercise label of a link row's date, the date a pasted document's row gets, and the rows a company may see
// in company-access mode (the documents the web platform marks published). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "foundation/KELDateHeure.h"
#include "foundation/KELTypes.h"

namespace kel {

enum TTypeDoc : uint8_t { tdCompte, tdQuestion };

struct TParametresListeDocuments {
  const char* Caption;
  const char* LibSource;
  const char* LibSecond;
  const char* BaseSource;
  const char* TableSource;
  const char* ChampCodeSource;
  const char* BaseListe;
  const char* TableListe;
  const char* ChampCleListeDoc;
  const char* ChampCodeListeDoc;
  const char* ChampLibListeDoc;
  const char* ChampDateListeDoc;
};
const TParametresListeDocuments& ParametresListeDocuments(TTypeDoc Type);

// The filter items: "Tous", "N+1 (start - end)", "N (start - end)", then "N-i (start - end)" for each earlier
// exercise whose start is known.
TStringList ElementsFiltreExercice();
// The item ExerciceAffiche selects: 0 and 10 give N (2), any other v gives v + 2.
int IndexFiltreExerciceAffiche(int ExerciceAffiche);
// A row's date is kept by the filter item: every date for "Tous" (0); otherwise after the chosen exercise's
// start (the first day excluded) and not after its end (1: N+1, k >= 2: N-(k-2)).
bool DateDansFiltreExercice(int Index, TDateTime Date);
// The exercise label of a date: "N+1" after the end of N; "N", "N-1" .. "N-9" by the latest exercise start
// on or before it; a date before the oldest known exercise takes that exercise's label, and ten exercises
// back and more are "N-9".
std::string LibelleExercice(TDateTime Date);
// The date of a pasted document's row for the filter item: with "Tous" the end of N+1 when the revision
// date is after the exercise's end, else the end of N; otherwise the end of the chosen exercise.
TDateTime DateDocumentColle(int Index);

// The ids among Ids the web platform marks published for the company (Diffusable); none for no id.
std::set<int32_t> DocumentsDiffusables(const std::vector<int32_t>& Ids);

}  // namespace kel
