// kel_demo sorties: the year-end assistants' outputs on dossier "DEMO", each through its assistant's own code,
// without a window.
#pragma once

#include <filesystem>
#include <string>

namespace kel::demo {

// With the dossier open: the schedule of the loan EMP2024 (brought by examples/1DEMOIMMO.txt), ticked for the
// year-end run as its list's tick does, loaded as its window loads it, and the entry of its interest accrued at
// the revision date as the loans assistant proposes it (left in the assistant's preview, not posted), written
// to emprunt.txt. Returns the summary line's value.
std::string EcheancierEmprunt(const std::filesystem::path& Sorties);

// With the dossier open (its computation row put in place by examples/IMPOT_SOCIETES.sql): the corporate tax on
// the exercise's result (the classes 7 less the classes 6 of its balance, no add-back), its profit up to the
// reduced-rate ceiling at the reduced rate, computed as the corporate-tax window computes it and its keys
// written for the balance statement; then the four instalments of the next exercise as their forecast gives
// them. Written to impot-societes.txt; returns the summary line's value.
std::string CalculerImpotSocietes(const std::filesystem::path& Sorties);

// With the dossier open (the firm's scale of 2024 from examples/TAXE_SALAIRES_BAREME.sql, the dossier's
// establishment, employees and salaries from examples/TAXE_SALAIRES.sql): the annual salary-tax return 2502 of
// 2024 as the assistant computes it: the bases and gross tax of each rate slice, the sector's percentage, the
// franchise or décote and the net tax due. Written to taxe-salaires.txt; returns the summary line's value.
std::string CalculerTaxeSalaires(const std::filesystem::path& Sorties);

// With the dossier open: a prepaid charge as the prepaid-charges assistant takes it from the revision ledger: the
// last electricity invoice of 2024 (account 606100, posted on 28/12/2024 by 1DEMOin), whose period runs from
// 15/12/2024 to 14/01/2025, prepaid for its 14 days of 2025 out of 31 (the item stored once, taken again by a
// second run); then the assistant's reversing entry at the revision date, proposed, not posted. Written to
// charges-constatees.txt; returns the summary line's value.
std::string ConstaterChargeAvance(const std::filesystem::path& Sorties);

// With the dossier open (the firm's recipient CABDEMO from examples/CONSEIL_DAS2.sql named the dossier's adviser):
// the fees return DAS2 of 2024: the adviser's card made by the fees assistant, declared as a beneficiary with its
// fees of 2024 entered by hand (3600, nature "H", above the threshold of 2400), then the EDI-DAS2 file generated
// as the assistant's generation window writes it (the correspondent, the firm), written to das2.txt byte for
// byte. Its errors raise EKELException and leave no file. Returns the summary line's value.
std::string DeclarerDAS2(const std::filesystem::path& Sorties);

// With the dossier open: the value-added contribution of 2024 as the CVAE frame computes it, from the turnover
// (class 70) and the value added (class 70 less classes 60, 61 and 62) of the dossier's balance entered in its
// first column (no other year, no exemption); the contribution stored back. Written to cvae.txt; returns the
// summary line's value.
std::string CalculerCVAE(const std::filesystem::path& Sorties);

// With the dossier open (the firm's tariffs of 2024 from examples/TARIFS_TVTS.sql): the bakery's company car, a
// petrol Peugeot 308 of 6 horsepower first registered on 15/03/2023, 105 g/km of CO2 (WLTP), owned all of 2024,
// entered through the vehicle form's checks (once: found again by its registration on a second run), then the
// company-vehicle taxes computed as the assistant computes them. Written to vehicules.txt; returns the summary
// line's value.
std::string CalculerTaxesVehicules(const std::filesystem::path& Sorties);

// With the dossier open (the allocation's groupings in the firm's booklet base from examples/AFFECTATION_RESULTAT.sql,
// the two partners and the 100 shares from examples/ASSOCIES.sql): the allocation of the result of 2024 decided on
// 30/06/2025, as the result-allocation window takes it: its settings (journal OD, the accounts of the result, the
// carry-forwards and the levies on the partners), the legal reserve of 5 % of the result on 106100 entered in its
// detail screen, 6000 of dividends to distribute, their distribution of that decision date (paid on the same day,
// social levies 17,2 %) between the partners by their shares, then the rows loaded and the allocation entry as the
// assistant proposes it (left in its preview, not posted). Each item stored once, found again by a second run.
// Written to affectation-resultat.txt; returns the summary line's value.
std::string AffecterResultat(const std::filesystem::path& Sorties);

}  // namespace kel::demo
