// What the accounting program's windows register once its QApplication exists, in one place: the framework's
// back-ends (InstallerFenetresQt), then what lower window libraries wait for from the ones above them: the
// chart window's commands (its trial-balance print and the account's stored documents), the account window's
// fixed-asset frame, the third party card of an account, the entry form's keyed abbreviations and dossier parameters, the lettering's
// counterpart entry and partial-lettering removal, and the edition classes made by name (fixed-asset statements,
// subsidy prints, the reconciliation statement), the grid entry form the reconciliation's "&Saisie..." opens,
// and every other window a lower library shows through a hook (error lists, unexpected errors, text reports and previews, comment editor, macros, configuration, analytic
// entry, entry validation, import errors, year-end assistants (the generator's windows, the fixed-asset year-end tool and
// the subsidy list by their codes), web work review and notes, company access, QUIB
// companies). It installs as well what the batch run installs and a program with windows needs as much (base
// updates, fixed-asset module, progress table, web work at opening), the AI assistant's closing with the
// dossier, and the balance rebuild of the services
// record, so no member a library here provides is left empty. The revision ledger's record is filled, and the
// chart's ledger opens it; the chart's notes command stays hidden: no window of its own exists. The batch program
// does not link this library.
#pragma once

namespace kel {

void InstallerFenetresCompta();
// The grid entry form the stored-entry viewer opens for a correction (its own unit: the grid's style names clash
// with the reports' ones that the start-up sees).
void InstallerCorrectionSaisieGrille();

}  // namespace kel
