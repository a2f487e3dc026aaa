// The dossier settings that can defer to the firm: a one-letter PAR_ column of the dossier's PARAMETRE
// table holding "C" takes the firm's value from the CAB_ column of the same name in CABINET_PARAMETRE
// (read with the type of that setting); "O" means yes, any other letter no. Some journal settings defer in
// turn to the dossier ("D").
//
// Every call reads the tables lent by the accounting data module (DefinirTablesDossier, ContexteDossier.h)
// again; nothing is cached. A table that is not lent or is closed fails as a closed dataset does. An empty
// letter reads as "no" (and as "not S" for the entry mode).
#pragma once

#include <cstdint>
#include <string>

namespace kel {

// ---- With firm fallback ---------------------------------------------------------------------------------
bool GestionEcheancesActive();       // PAR_ECH / CAB_ECH (Boolean)
bool NumerotationFactureActive();    // PAR_NUM_FACT / CAB_NUM_FACT (Boolean)
bool PositionDebitCreditActive();    // PAR_POS_DEB_CRE / CAB_POS_DEB_CRE (Boolean)
std::string ModeBlocageEDI();        // PAR_BLOCAGE_EDI / CAB_BLOCAGE_EDI: its first letter
// PAR_AFF_TAB_BORD / CAB_AFF_TAB_BORD; false while a UI macro is played.
bool TableauDeBordAffiche();
// PAR_AFF_DATE_EDITION / CAB_AFF_DATE_EDITION; true for the payroll programs and an empty application set;
// the firm's value when no dossier is open.
bool DateEditionAffichee();
// PAR_SAISIE / CAB_SAISIE (integer): 0 for "S", 1 for any other letter.
int32_t ModeSaisieDossier();

// ---- Plain dossier settings ---------------------------------------------------------------------------------
bool GestionQuantitesActive();       // PAR_QTE
bool DossierNonExprimeEnEuro();      // PAR_PASEXPRIM_EURO
bool MultiDevise();                  // PAR_MULTI_DEVISE
bool MultiDeviseDiviser();           // PAR_MULTI_DEVISE_DIV: rates divide the amounts
bool SaisieEncaissementsClients();   // PAR_SAISIE_ENC_CLIENT: customer receipts are entered for VAT

// ---- Journal level (false for an unknown journal) ---------------------------------------------------------------
// JNL_ECH "D": GestionEcheancesActive, for journals of nature 2 at most.
bool JournalAvecEcheances(const std::string& Jnl);
// JNL_NUM_FACT "D": NumerotationFactureActive.
bool JournalAvecNumFacture(const std::string& Jnl);
// JNL_GESTION_TVA "D": PAR_GESTION_TVA; otherwise "O".
bool JournalAvecGestionTVA(const std::string& Jnl);

// ---- Entry settings kept in the dossier's first settings table ------------------------------------------------
// A dossier setting read from the lent PARAMETRE table when it has the column, else from the dossier database's
// own PARAMETRE table, where some entry settings stay (PAR_RECH_CPT, PAR_RAZ_LIB, PAR_RAZ_NUM_CPT, PAR_DUP_INT,
// PAR_AUTO_DUP_LIB, PAR_GESTION_TVA). The text is empty, the Boolean false, when the column holds nothing or
// that table has no row.
std::string TexteParametreDossier(const std::string& Colonne);
bool BooleenParametreDossier(const std::string& Colonne);
// Stores one setting in the PARAMETRE table of the base Alias: its row updated, or made when the table has none
// yet (a new dossier's, whose opening makes only the PARAMETRE_COMPTA row). ValeurSQL is the value's literal in
// that base's SQL.
void EcrireParametreDossier(const std::string& Alias, const std::string& Colonne, const std::string& ValeurSQL);

}  // namespace kel
