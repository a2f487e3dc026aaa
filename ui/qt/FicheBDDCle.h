// The key check of a data form's "add a record": the typed key counted in the table's database before the
// row is added. The key reaches the statement only as a literal: a number read as an integer for an integer
// key field (another text is refused), a quoted text literal otherwise; the table's filter, joined to the
// count, has each of its literals written again whole as a literal of the statement. No Qt here.
#pragma once

#include <string>

#include "foundation/KELTypes.h"

namespace kel {

class TKELTable;

// Integer field kinds (small, word, integer, auto-increment, 64-bit).
bool EstChampEntier(TFieldType Type);
// The table's filter text as a condition of the statement: "'False'" and "'True'" become FALSE and TRUE, any
// other quoted literal (single or double quotes, the quote doubled inside) becomes the text literal of the
// statement; names, numbers and operators are kept.
std::string FiltreVersConditionSQL(const std::string& Filtre);
// The literal of the key: the integer it holds for an integer key field (EGestion "La clé "%s" doit être un
// nombre entier !" otherwise), the quoted text for any other field.
std::string LitteralCle(TFieldType Type, const std::string& Cle);
// "SELECT COUNT(*) AS NB FROM Table WHERE Champ = literal" and, with a filter, " AND (condition)".
std::string RequeteCompteCle(const std::string& Table, const std::string& Champ, TFieldType Type,
                             const std::string& Cle, const std::string& Filtre);
// The count on the table's database; the filter joins it when UtiliserFiltre and the table is filtered with
// a filter text.
int32_t CompterCle(TKELTable& Table, const std::string& Champ, const std::string& Cle, bool UtiliserFiltre);

}  // namespace kel
