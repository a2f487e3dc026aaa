// The booklet's form utilities: small questions about the booklet parameters and the statements' files, the
// scratch selection table TMP_ETATS_SEL of a model being edited or printed, the extra-accounting values the
// tax forms read (written only where they changed), the identification blocks of the forms copied from the
// firm, dossier and recipient records, and the conversion of five repeated forms' detail files to a new
// year's columns.
//
// Month key of an extra-accounting value: the month of the period's end, or 0 when it falls in the closing
// month of the current exercise (so the annual booklet's rows use 0).
//
// Guarantees: the identification blocks are written in one level of the dossier's store (a failure leaves
// none of them); a value the user typed over a default (the accountant's name, a parent company's name ...)
// stays. Codes and recipients reach SQL only as quoted literals. Main thread.
#pragma once

#include <cstdint>
#include <string>

#include "booklet/SelectionsModele.h"
#include "foundation/KELListes.h"
#include "foundation/KELTypes.h"

namespace kel {

class TKELTable;
class TMemTable;

// MOD_CODE of the firm model used last (MOD_DER), 0 when none.
int32_t DernierModeleUtilise();
// The name without ".vre" / ".VRE" when it has it, else empty; the name with ".vre" (empty for a blank one).
std::string NomEtatSansExtension(const std::string& Nom);
std::string NomFichierEtat(const std::string& Nom);
// The booklet table positioned on the statement; without it, EGestion "Etat ayant le code "%s" non trouvé !",
// or null when Tolerant.
TKELTable* TrouverTableEtatVerifiee(const std::string& EtaCode, bool Tolerant);
// The statement is filed by EDI (ETA_EDI); false when unknown.
bool EtatEstEDI(const std::string& EtaCode);
// The year of forms to propose, in decimal: the newest year of forms of "2050-1", one less before 28 March of
// that year for a "SCI" dossier, or for another whose exercise ended before 31 December of the year before.
std::string MillesimeParDefaut(TDateTime Aujourdhui);
// The layouts "*.vre" of the statements folder's sub-folder, without extension, in name order; true when the
// check box of that tag (1) is to be ticked (at least one layout).
bool ChargerModelesMiseEnPage(const std::string& SousDossier, TStringList& Liste, int32_t TagCase);
// The firm's stamps: TAM_CODE -> TAM_LIB.
void ChargerTamponsCommuns(TCleValeur& Liste);
// The layout a dossier's copy was made from: the first existing of the personal booklet folder, the
// statements folder's sub-folder, the statements folder and the extra folder (when given), each with the
// copy's file name; found, the copy is deleted and the source returned, otherwise the copy's path is.
std::string RetrouverDocumentOrigine(const std::string& Chemin, const std::string& SousDossier,
                                     const std::string& Supplementaire);
// TMP_ETATS_SEL dropped and made anew with its indexes.
void CreerTableEtatsSel();
// Its columns and keys declared again, as a refresh of the temporary database forgets them.
void DeclarerTableEtatsSel();
// A model's selection line appended to the selection table (a table over TMP_ETATS_SEL) as it was saved, its
// transmissible flag read from the state.
void AjouterLigneEtatsSel(TKELTable& Selection, const TLigneSelectionModele& Ligne);
// Appends to the selection table (a table over TMP_ETATS_SEL) the states of the dossier's model selection
// lines that one of the two state lists knows and the table does not hold yet, numbered from 1, their codes
// listed in Codes (emptied first). A line that cannot be read is left out.
void ChargerSelectionModele(TStringList& Codes, TKELTable& Selection, TMemTable& Perso, TMemTable& Standard);
// A text value (EC_LIB), written when the row is missing or holds another text; a numeric one (EC_LIB and
// EC_V0), written when missing or when either differs.
void EcrireTexteExtraComptable(const std::string& Code, const std::string& Texte, int32_t Mois);
void EcrireValeurExtraComptable(const std::string& Code, const std::string& Texte, int32_t Mois, Currency Valeur);
// The month key of a period ending at Fin.
int32_t MoisCleExtraComptable(TDateTime Fin);
// Fills the identification blocks of the forms for the period Debut .. Fin.
void InitialiserIdentificationsFormulaires(TDateTime Debut, TDateTime Fin);
// Every part between "(" and the next ")" removed, parentheses included; the ends trimmed.
std::string SupprimerParentheses(const std::string& Texte);
// For a year from 2012: the dossier's detail files of the five repeated forms among the printed states
// (each item's first ";" field is its layout) that have last year's file and not this year's are built anew
// in this year's columns (the DOUBLE columns of the three forms that have them never carried over).
void ConvertirFichiersDetailMillesime(const TStringList& ListeEtats, int32_t Annee);

// The temporary database's structure file declares no table, and a table the generators make by a statement
// is not declared by every engine: a layout opens its data as a table, which needs the declaration. Nothing
// when the table is declared already.
void DeclarerTableTempPlaquette(const std::string& Table, const std::string& Cle);

}  // namespace kel
