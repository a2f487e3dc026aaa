// kel_demo sorties: the VAT return of the first quarter of 2024 of dossier "DEMO" and its EDI-TVA file, each
// through the VAT and EDI subsystems' own code, without a window.
#pragma once

#include <filesystem>

namespace kel::demo {

// What the return and its file need and the demo's dossier lacks, put in place before the dossier is opened
// (each script as examples/README.md describes it): examples/CODES_TVA.sql on the dossier's accounting file (its
// VAT codes and the accounts that carry them), examples/DECLARANT_TVA.sql on the firm's commons (the dossier's
// VAT period and identity, the firm's identity), examples/PARTENAIRE_EDI.sql on the firm's accounting commons
// (its EDI partner). EKELException naming the file that cannot be read or the statement refused.
void PreparerDeclarationTVA(const std::filesystem::path& Travail, const std::filesystem::path& Exemples);

// With the dossier open: the return of 03/2024 computed from the books and stored as the return window stores
// it (its error list accepted), its boxes written to declaration-tva.txt; then its EDI-TVA file written as the
// EDI-TVA window's unattended run writes it (checks first, the payment of the amount due from the dossier's
// bank), moved into Sorties under its own name, its control messages in controle-edi-tva.txt. Prints one
// summary line. A refused check or generation raises EKELException with its message; the files of this output
// are then not in Sorties.
void DeclarerTVA(const std::filesystem::path& Travail, const std::filesystem::path& Sorties);

}  // namespace kel::demo
