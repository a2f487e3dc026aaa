// The dossier's VAT code table (TVA) as its settings window keeps it: the return lines a code may name, the
// checks a row passes before it is written, the accounts that carry a code, the deletion rule, the column of
// the collected-VAT OG table, the closing check and the web copy of the table.
//
// A code has one row per validity period; the row whose TVA_DATE_VALIDITE is empty (read back as 0) is the
// code's open row, the others end on their date, that last day included. "NON_AFFECTE" is reserved and
// "ONI" in an account column marks a zero-rate code still printed: it is no account and is never looked up
// in the chart. Every value read from the user reaches SQL as a literal. Main thread, dossier open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "vat/common/TypesTVA.h"

namespace kel {

// ---- Return lines a code may name --------------------------------------------------------------------------
enum class TListeLignesTVA : uint8_t { CA3Deductible, CA3Collectee, CA12Deductible, CA12Collectee };
const std::vector<TChampCA3CA12>& LignesTVA(TListeLignesTVA Liste);
// The pick-list item of a line: two blanks, the code, " - ", the text.
std::string ElementListeLigne(const TChampCA3CA12& Ligne);
// The trimmed value is a code of the list, case aside.
bool LigneDansListe(const std::vector<TChampCA3CA12>& Liste, const std::string& Valeur);
// The items of the OG column: "[1] Taux n°1" to "[7] Taux n°7", then "[8] Exo".
const std::vector<std::string>& ColonnesOGTVA();

// ---- One row of TVA -------------------------------------------------------------------------------------------
struct TLigneTVA {
  std::string Code, Libelle;
  TDateTime Fin = 0;  // 0: the open row
  bool TauxVide = false;
  Currency Taux;
  std::string CompteDeductible, CA3Ded, CA12Ded, CompteCollecte, CA3Col, CA12Col, ColonneOG;
};

// The account exists in the dossier's chart (an empty value or "ONI" is no account to look up: false).
bool CompteTVAExiste(const std::string& Compte);
// The account is named and is neither "ONI" nor an account of the chart.
bool CompteTVAInexistant(const std::string& Compte);

// The checks of a row before it is written, in order: a code given and not "NON_AFFECTE"; the warning on an
// account missing from the chart (it does not refuse); no other row with the code and end date (in
// modification, only when the code or the date changed); a renaming confirmed, then run over the whole
// dossier (RenommerCodeTVA); a new row at rate 0 made "ONI" on both accounts; each return line found in its
// list, stored trimmed. A refusal shows its warning and answers false; ColonneRefus is then the grid column
// to go to (-1: none) and a refused line is emptied. Renomme tells a renaming ran.
struct TResultatLigneTVA {
  bool Accepte = true;
  int ColonneRefus = -1;
  bool Renomme = false;
};
TResultatLigneTVA ControlerLigneTVA(TLigneTVA& Ligne, bool Creation, const std::string& AncienCode,
                                    TDateTime AncienneDate);

// Writes a new row (the checks are the caller's).
void InsererLigneTVA(const TLigneTVA& Ligne);

// ---- The accounts of a code -------------------------------------------------------------------------------------
// The pre-tax accounts that may take the code: under 6, 7, 20, 21 or 24, not collective, carrying another code,
// in account order ("CPT_CODE", "CPT_LIB").
std::string RequeteComptesAffectables(const std::string& CodeTVA);
// The account's TVA_CODE set to / emptied, on the dossier and on its web copy when connected.
void AffecterCodeTVACompte(const std::string& CodeTVA, const std::string& Compte);
void RetirerCodeTVACompte(const std::string& Compte);
// Every reference to the code removed from LIGNE_ECRITURE and COMPTE; its TVA rows stay.
void DesactiverCodeTVA(const std::string& CodeTVA);

// ---- Deleting a row -------------------------------------------------------------------------------------------------
// The row of the code ending at Fin may go: the last row of a code only when nothing uses the code; a row of a
// code with others only when no line, receipt split or return split carries that code and that date.
bool SuppressionLigneTVAPossible(const std::string& CodeTVA, TDateTime Fin);
// Every row of the code deleted from the web copy's TVA when the copy is connected and neither an account nor
// an entry line of the copy carries the code; true when deleted.
bool SupprimerCodeTVAWeb(const std::string& CodeTVA);
extern const char* const MessageCodeTVAUtilise;

// ---- OG column ----------------------------------------------------------------------------------------------------------
// The OG column of a rate among the distinct rates from the highest: "[8] Exo" for 0, "[n] Taux n°n" for the
// first seven, Actuelle beyond.
std::string ColonneOGTaux(Currency Taux, const std::vector<Currency>& TauxDecroissants, const std::string& Actuelle);
// Every row's OG column numbered from the distinct rates of the whole table; only changed rows are written.
void PreRemplirColonnesOG();
void EffacerColonnesOG();

// ---- Closing ----------------------------------------------------------------------------------------------------------------
// Two codes share an account (deductible, else collected).
bool ComptesTVAPartages();
// The warning of the rows whose return line is not in its list or whose account is missing from the chart;
// empty when every row is right.
std::string MessageControleTableTVA();
// The web copy's TVA rewritten from the dossier's (ten columns, the OG column stays local) when the copy is
// connected; false when it is not.
bool RecopierTVAWeb();
// The button of the 2014 rates is offered: TVA has rows and none at rate 20.
bool Taux2014Proposable();

}  // namespace kel
