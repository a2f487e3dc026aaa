// The stored-entry viewer's rules without windows: the query of the lines of one entry or of a list of entries,
// the lookup of the entry and its journal, and the refusals shared by its commands (company lock, journal lock,
// definitive editions). The window is entries/forms/qt/F_VisuEcr.h. Main thread, dossier open.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"

namespace kel {

struct TJournalVisuEcr {
  std::string Code, Type;
};

// The entry's journal: EGestion "Ecriture %d introuvable !" for an unknown entry, "Journal "%s" introuvable !" for
// a journal that is not in the dossier (the journal table is reloaded first, a journal created meanwhile counts).
TJournalVisuEcr TrouverEcritureVisu(int32_t EcrCode);

// The lines of the entries Codes (at least one), in the order of the journal's type: a piece journal ("P") sorts by
// day first, a slip journal keeps the line order of each entry whatever its days.
std::string RequeteVisuEcr(const std::vector<int32_t>& Codes, const std::string& TypeJournal);

// The date of a line, 0 when the day does not exist in its month.
TDateTime DateLigneVisu(int32_t Annee, int32_t Mois, int32_t Jour);

// Each answers true when the command must stop, after its message: the company's own access locked up to a date on
// or after Date; the journal blocked at Date for Operation; the month of Date before the definitive editions.
bool RefusVerrouEntrepriseVisu(TDateTime Date);
bool RefusJournalVisu(const std::string& Journal, TOperationJournal Operation, TDateTime Date);
bool RefusEditionDefinitiveVisu(TDateTime Date);

// The grid entry form opened on a stored entry for its correction (a window library above this folder's): filled
// by the program's window start-up; true once the form closed. AutoriserLettrage is passed to the form.
using TCorrectionSaisieGrille = std::function<bool(int32_t EcrCode, int32_t LeCode, bool AutoriserLettrage)>;
void DefinirCorrectionSaisieGrille(TCorrectionSaisieGrille Corriger);
bool CorrectionSaisieGrilleInstallee();
bool CorrigerDansSaisieGrille(int32_t EcrCode, int32_t LeCode, bool AutoriserLettrage);

}  // namespace kel
