// Payment approvals (BAP, approval to pay; BAE, approval to collect) of due dates and of lines without due
// date, stored in BAP_BAE of the dossier database "DB_D_COMPTA".
//
// Stateless routines: the two readers of the settings that switch the feature on, and builders of the
// statements that add and remove approvals. The builders only return Jet statement texts, every text value
// written as an SQL literal (KELValSQLJet::Texte) and every date as DATESERIAL of its date part; their
// callers run them or collect them into a batch. The builders check nothing: running a statement raises the
// data layer's exceptions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// PAR_GESTION_BAP_BAE of the open dossier's PARAMETRE table. Any failure (table not lent, column missing)
// is written to the report log and reads as false.
bool GestionBAPBAEActive();
// TIER_BAP_BAE_AUTO of the third party of the account; false when the account has none, and on any failure
// (written to the report log).
bool TiersBAPBAEAuto(const std::string& CptCode);

// Insertion of one approval of a due date, respectively of a line.
std::string RequeteAjoutBAPEcheance(int32_t EchCode, const std::string& BapValidateur, TDateTime BapDateValidation,
                                    bool BapAutomatique);
std::string RequeteAjoutBAPLigne(int32_t LeCode, const std::string& BapValidateur, TDateTime BapDateValidation,
                                 bool BapAutomatique);

// Automatic approval, dated the line's date, of every open due date (respectively every open line without
// due date, outside treasury journals) of the account from DateDebut on, that has no automatic approval yet.
// Open: not settled by an entry, through the bank bridge nor at an external settlement date.
std::string RequeteAjoutBAPAutoEcheances(const std::string& CptCode, const std::string& BapValidateur,
                                         TDateTime DateDebut);
std::string RequeteAjoutBAPAutoLignes(const std::string& CptCode, const std::string& BapValidateur,
                                      TDateTime DateDebut);
// Their reverse: the automatic approvals of the same due dates, respectively lines (whether or not the line
// has due dates since).
std::string RequeteSuppressionBAPAutoEcheances(const std::string& CptCode, TDateTime DateDebut);
std::string RequeteSuppressionBAPAutoLignes(const std::string& CptCode, TDateTime DateDebut);

// The approvals of one due date, of every due date of a line, of a line.
std::string RequeteSuppressionBAPEcheance(int32_t EchCode);
std::string RequeteSuppressionBAPEcheancesLigne(int32_t LeCode);
std::string RequeteSuppressionBAPLigne(int32_t LeCode);

// Appends to Requetes, per batch of at most TailleLot line codes taken in order, the deletion of the
// approvals of their due dates then of the lines themselves. Null or empty Lignes append nothing.
void RequetesSuppressionBAPParLots(const std::vector<int32_t>* Lignes, TStringList& Requetes, int32_t TailleLot);

}  // namespace kel
