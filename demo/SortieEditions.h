// kel_demo sorties: the accounting prints of dossier "DEMO" a reviewer takes at the year's end, each through its
// edition's own code, without a window, printed to a PDF file of the output folder.
#pragma once

#include <filesystem>
#include <string>

namespace kel::demo {

// With the dossier open: the general ledger of the exercise over every account, detailed, as the ledger's
// registered edition prepares it, printed to grand-livre.pdf. Returns the summary line's value: the accounts and
// the entry lines printed, their debits and credits.
std::string ImprimerGrandLivre(const std::filesystem::path& Sorties);

// With the dossier open: the trial balance by account of the exercise (the exercise before beside it), every
// account, printed to balance.pdf. Returns the summary line's value: the accounts, the movements and the
// balances of the exercise.
std::string ImprimerBalance(const std::filesystem::path& Sorties);

// With the dossier open: the analytic trial balance of the exercise by section, every general account, printed
// to balance-analytique.pdf. Returns the summary line's value: the sections, their account lines, their debits
// and credits.
std::string ImprimerBalanceAnalytique(const std::filesystem::path& Sorties);

}  // namespace kel::demo
