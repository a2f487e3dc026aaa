// The analytic rows of stored entry lines (table ANALYTIQUE, one row per section, keyed by the line's
// LE_CODE): their deletion, the insertion of one row with its amount in the dossier's currency, and the
// automatic split of a stored line along an account's distribution key (CLE_REPARTITION and its rows
// LIGNE_REPARTITION). The entry generators call them when they store or change lines, the deletion and
// transfer routines when lines go or change account.
//
// Every statement runs on the dossier database "DB_D_COMPTA"; codes reach SQL as Jet literals. While the web
// copy of the dossier is connected (DossierWebConnecte(false), CopieWebDossier.h), each change is repeated on
// its rows whose LE_CODE_MDB is the local line code. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

// The account's distribution key CR_CODE when it is set and its CLE_REPARTITION.CR_AUTO is true; else
// empty (also for an account that does not exist).
std::string CleRepartitionAutoCompte(const std::string& Compte);

// Deletes the analytic rows of a line / of the lines of a comma-separated code list, when the dossier keeps
// analytic accounting; nothing otherwise (nor for an empty list).
void SupprimerAnalytiqueLigne(int32_t LeCode);
void SupprimerAnalytiqueLignes(const std::string& LeCodes);
// The same in the web copy, on the rows of its lines whose LE_CODE_MDB is the local code; nothing when no
// web copy is connected or analytic accounting is off.
void SupprimerAnalytiqueLigneWeb(int32_t LeCode);
void SupprimerAnalytiqueLignesWeb(const std::string& LeCodes);

// Inserts one analytic row of the stored line LeCode: sections N1, N2, N3, the amount (entry currency) on the
// debit or credit side, its value in the dossier's currency at the line's rate and date, the quantity.
// Repeated in the web copy when its line exists there; the revision marks of the section are removed.
// Returns the new row's ANA_CODE when RenvoyerAutoInc, else -1. EGestion "Ligne d'écriture %d non trouvée !"
// when the line is not stored.
int32_t AjouterAnalytiqueLigne(bool Credit, const std::string& N1, const std::string& N2, Currency Montant,
                               const std::string& N3, int32_t LeCode, Currency Quantite, bool RenvoyerAutoInc);

// The line the direct generator stored last without the line table (TKELTable::InsererRangee): its code, its
// entry's, its day and rate as its row holds them, so that its splits need not read it back while the data
// module's entry table stands on that entry (whose year, month and currency they take). Forgotten by
// OublierLigneHorsTable (a line or the header changed, the entry undone). Main thread only.
void NoterLigneHorsTable(int32_t LeCode, int32_t EcrCode, int32_t Jour, double Taux);
void OublierLigneHorsTable();

// The same with the amount in the dossier's currency already known (the line is not read again).
int32_t AjouterAnalytiqueLignePivot(bool Credit, const std::string& N1, const std::string& N2, const std::string& N3,
                                    Currency Montant, Currency MontantPivot, int32_t LeCode, Currency Quantite,
                                    bool RenvoyerAutoInc);

// Replaces the line's analytic rows by the split of its amount (the debit, or the credit when the debit is 0,
// then on the credit side) along the key's rows in their stored order: each row but the last takes the
// amount times LR_REPARTITION / 100 rounded to the money's decimals, the last what remains, a share of 0
// makes no row; a key without rows puts the whole amount on one row without sections.
void RepartirAnalytiqueParCle(int32_t LeCode, const std::string& CleCode);

}  // namespace kel
