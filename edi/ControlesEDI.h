// The checks and lookups the tax EDI procedures make beside the segments: the keys of a SIREN and a SIRET,
// the admissible dates of a filing, the interchange control reference, the street type of an address as
// the code of an EDI code list, the repetition index of a street number ("bis", "ter", "quater") and the
// characters allowed in typed partner data. Plain functions without state.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TKELTable;

// A SIREN of nine digits (or a capital letter and eight digits) with a right key.
bool ControlerSIREN(const std::string& Siren);
// A SIRET of fourteen digits with a right key; a letter-prefixed one of 14 characters whose SIREN passes.
bool ControlerSIRET(const std::string& Siret);
// Empty when the year lies between 1801 and 2099, else the message; a text that is no integer raises
// EConvertError.
std::string ControlerAnnee(const std::string& Annee);
// Empty when the date ("dd/mm/yyyy") lies between 01/01/1801 and 31/12/2099, else the message; a text that
// is no date raises EConvertError.
std::string ControlerDate(const std::string& Date);
// A value against an EDIFACT date format code ("102", "602", "718", "801", "802"); empty or the message.
std::string ControlerFormatDate(const std::string& Valeur, const std::string& Format);
// A strictly positive control reference from the open firm's and dossier's codes and the clock.
int32_t GenererReferenceControle();
// The same from given codes and moment (and a pick of 0 to 99 for the random factor; 0 is picked again).
int32_t GenererReferenceControle(const std::string& CodeCabinet, const std::string& CodeDossier, TDateTime Moment);
std::string SupprimerBlancInitial(const std::string& Texte);
// Removes the whole words "BIS", "TER" and "QUATER" in any case; the blanks around them stay.
std::string SupprimerIndicesRepetition(const std::string& Texte);
// An address line without its number made "code name": the street type's code on four characters (four
// blanks when none matches), a blank, and the last 21 characters of the rest. Libelles: the rows of the code
// list (label, code) in table order.
std::string RemplacerLibelleParCodeEDI(const std::string& Texte,
                                       const std::vector<std::pair<std::string, std::string>>& Libelles);
// The same on an open code-list table with the columns EDI_LIB and EDI_CODE.
std::string RemplacerLibelleParCodeEDI(const std::string& Texte, TKELTable& Table);
// "B", "T" or "Q" for the first word "bis", "ter" or "quater" of the text, any case; empty without one.
std::string ChercherMotListeEDI(const std::string& Texte);
// Digits and ASCII letters always; blanks and ASCII punctuation with AvecPonctuation; accented Latin-1
// letters with AvecAccents.
bool CaractereAutorise(char32_t C, bool AvecPonctuation, bool AvecAccents);

}  // namespace kel
