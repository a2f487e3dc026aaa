// The field conversions of the generic interface files: each field read from a source line becomes the
// fixed form an interchange (IN) record expects: 13-character account codes with their class letter
// ("G", "C", "F"), amounts in hundredths with a side code, zoned decimals or 18-digit cumulative amounts,
// yymmdd dates, references, labels and codes cut to their width. Texts are program text (UTF-8) and widths
// count characters.
//
// Every routine is a plain function without state, except the payment-mode list (DefinirTypesReglement),
// which the unit keeps for the whole process until it is defined again; main thread only for that list.
// A text that cannot be read as a number raises EConvertError, which the conversions report for the line; so
// does a number with more significant digits than its field holds (fitting keeps a longer text's last digits
// only when the others are leading zeros).
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

class TListeErreurs;

// ---- Accounts ---------------------------------------------------------------------------------------------

// The 13-character IN account code of Compte under the interface's ranges, prefixes and auxiliary code.
std::string ConvertirCompte(const std::string& Compte, const std::string& CptCDeb, const std::string& CptCFin,
                            const std::string& CptFDeb, const std::string& CptFFin, const std::string& PrefixeClient,
                            const std::string& PrefixeFournisseur, const std::string& Auxiliaire, bool SupprZero,
                            bool Radical);
// Prefix 1 (or 2) followed by Compte, or its part after the range start's length with Radical, when Compte
// lies in range 1 (or 2), compared as bytes; else Compte as it is when it begins with C, F, G, 0 or 9, else
// "G" + Compte.
std::string AffecterCompteTranche(const std::string& Compte, const std::string& Deb1, const std::string& Fin1,
                                  const std::string& Prefixe1, const std::string& Deb2, const std::string& Fin2,
                                  const std::string& Prefixe2, bool Radical);
// "C" in the customers range, "F" in the suppliers range, else the first letter when C, F or G, empty for
// 0 or 9, else "G".
std::string ClasserCompte(const std::string& Compte, const std::string& CptCDeb, const std::string& CptCFin,
                          const std::string& CptFDeb, const std::string& CptFFin);
// Trailing "0" and blanks of a general account longer than Longueur removed down to Longueur; blank-padded
// to 13.
std::string AdapterLongueurCompte(const std::string& Code, int32_t Longueur);

// ---- Amounts ----------------------------------------------------------------------------------------------

// Without its no-break spaces (U+00A0, and U+00E1, what an ANSI no-break space reads as in the OEM page)
// unless it is empty or "0" once trimmed.
std::string NettoyerMontant(const std::string& Texte);
// A decimal text (local comma) as whole hundredths: "12,5" gives "1250"; a zero value gives "0,00".
std::string MontantEnCentimes(const std::string& Texte);

// Entry-line forms: side code ("0" debit, "1" credit, "2"/"3" debit/credit given negative) + 14 digits.
std::string MontantSigneIN(const std::string& Montant, bool Cent);
std::string MontantSensIN(const std::string& CodeLu, const std::string& Montant, const std::string& ValeurDebit,
                          bool Cent);
std::string MontantDebitCreditIN(const std::string& Debit, const std::string& Credit, bool Cent);
// The balance side Cote (0 debit, 1 credit): its code + 14 digits; empty for a zero amount.
std::string MontantCote(int32_t Cote, const std::string& Montant, bool Cent);

// Archived-balance forms: two zoned decimals of 12 characters, debit then credit.
std::string MontantSigneCobol(const std::string& Montant, bool Cent);
std::string MontantSensCobol(const std::string& CodeLu, const std::string& Montant, const std::string& ValeurDebit,
                             bool Cent);
std::string MontantDebitCreditCobol(const std::string& Debit, const std::string& Credit, bool Cent);

// Account-record forms: two fields of 18 characters, debit then credit.
std::string CumulSigne(const std::string& Montant, bool Cent);
std::string CumulSens(const std::string& CodeLu, const std::string& Montant, const std::string& ValeurDebit, bool Cent);
std::string CumulDebitCredit(const std::string& Debit, const std::string& Credit, bool Cent);

// ---- Dates ------------------------------------------------------------------------------------------------

// yymmdd of three parts (see the conversions' rules); right-padded with "0" to 6.
std::string DateAAMMJJ(const std::string& Annee, const std::string& Mois, const std::string& Jour);

// History modes of ConvertirDateLigne.
enum : int32_t { mhRefuser = 0, mhRedater = 1, mhHistorique = 2 };

// Checks and converts the date parts of a source line against the start of the current exercise (read from
// the open dossier): false when the line is refused, its message added to Erreurs (when given). On success
// Annee holds 2 digits, Mois 2 and TypeLigne "2" or "H". An impossible day (31 February) raises
// EConvertError.
bool ConvertirDateLigne(std::string& Annee, std::string& Mois, std::string& Jour, int32_t NumLigne,
                        int32_t ModeHisto, std::string& TypeLigne, TListeErreurs* Erreurs);
// The same against a given exercise start.
bool ConvertirDateLigne(std::string& Annee, std::string& Mois, std::string& Jour, int32_t NumLigne,
                        int32_t ModeHisto, std::string& TypeLigne, TListeErreurs* Erreurs, TDateTime DebutExercice);

// ---- Texts and codes --------------------------------------------------------------------------------------

std::string PieceSur5(const std::string& Texte);
std::string PieceSur8(const std::string& Texte);
std::string PieceSur16(const std::string& Texte, bool Troncage);
std::string LibelleSur30(const std::string& Texte);
std::string LibelleSur64(const std::string& Texte);
std::string CodeSur5(const std::string& Texte, bool GarderFin);
std::string PremierCaractere(const std::string& Texte);
std::string CodeJournalIN(const std::string& Texte);
std::string CodeUnite(const std::string& Texte);
std::string CodeSection20(const std::string& Texte);
// Empty for an empty text; else the value rounded to Decimales and without comma, zero-padded to 12.
std::string NombreSur12(const std::string& Texte, int32_t Decimales);
std::string QuantiteSur12(const std::string& Texte);
// "00" blank or not found; else the letter of the mode's position in the payment-mode list.
std::string ModeReglementIN(const std::string& Texte);
// The payment-mode list from IE_RGLT_TYPES (";"-separated, in the order R X C O T V P L E N B).
void DefinirTypesReglement(const std::string& Liste);
// The character the OEM byte 0xFF stands for (the no-break space) becomes a blank.
std::string RemplacerFF(const std::string& Texte);

// The file's last line, which no line end closes, holds fewer fields than the line before it (fewer characters
// for fixed widths): the file was cut in it, and what it holds is not what it was written with. Such a line is
// refused with MessageLigneCoupee (foundation/FichierIN.h).
bool LigneCoupee(const std::string& Ligne, const std::string& Precedente, const std::string& Sep, bool Fixe);

}  // namespace kel
