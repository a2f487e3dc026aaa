// Small helpers the bank-statement store, its importers and its allocation share; internal to the library.
#pragma once

#include <string>

#include <vector>

#include "accounting/bank/D_KELBank.h"
#include "foundation/KELTypes.h"

namespace kel {

class TKELDataBase;

// Whether the alias's database is a MySQL one, directly or behind the remote service.
bool BaseSurMySQL(const std::string& Alias);

// The database object of an alias whatever its engine (KELBdd::ObtenirBase); TKELDALException when there is none.
TKELDataBase& BaseBanque(const std::string& Alias);

// A flag of the open dossier's settings (PARAMETRE_COMPTA through the data module, else PARAMETRE), stored as a
// Boolean or as a text ("VRAI", "OUI", "1"...).
bool ParametreDossierActif(const char* Champ);

// The rules of a KEL_BANQUE_PARAM table, in ascending KEL_PARAM_CODE.
std::vector<TRegleBanque> LireReglesBanque(const std::string& Alias);

// One more than the largest value of the integer key column (1 for an empty table): the key the store gives a
// new row.
int32_t ProchainCode(const std::string& Alias, const std::string& Table, const std::string& Colonne);

// The text matches the file-name mask: "*" any run, "?" one character, "[...]" a set with ranges, "[!...]"
// an exclusion; letters compared without regard to case. An unclosed "[" matches itself.
bool CorrespondMasque(const std::string& Texte, const std::string& Masque);

// "ddmmyy" as a date; Siecle19: a year above 79 is 19yy (else always 20yy). False when it is no date.
bool LireDateJJMMAA(const std::string& Texte, bool Siecle19, TDateTime& Date);

// Whether a line longer than a CFONB 120 record is records written one after the other without line breaks:
// every 120-character piece of it (trailing blanks aside) begins with a record code ("01", "04", "05", "07").
// Anything else, a record whose label ran over its zones for one, is one record too long.
bool EnregistrementsCFONBJoints(const std::string& Ligne);

// The bytes of a CFONB file as its records are positioned: behind a UTF-8 byte-order mark, the text after the
// mark in the ANSI code page (an accented letter one byte, as in the files written without a mark); any other
// file as it is.
std::string OctetsCFONB(const std::string& Octets);

// A text field of a statement made fit for the memo: ";" (the memo's separator) and line breaks become blanks.
std::string ChampMemo(const std::string& Texte);

}  // namespace kel
