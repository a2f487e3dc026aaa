// kel_demo sorties: the tax package's EDI-TDFC file of dossier "DEMO", through the generator and the checks of
// the tax-package run, without its window.
#pragma once

#include <filesystem>
#include <string>

namespace kel::demo {

// With the dossier open: the EDI-TDFC file of the exercise 2024 (forms year 2025) for the firm's approved
// management centre, through the firm's EDI partner (examples/PARTENAIRE_EDI.sql), as the EDI-TDFC window runs it
// with the values its controls would hold: the product identification and the exchange date stated here, the
// dossier's tax reference, the centre chosen among the firm's recipients, the states the window offers
// transmitted; its pre-generation checks first (a refusal raises EKELException and writes nothing). The file
// is written, not filed: its bytes to edi-tdfc.txt, the control messages to controle-edi-tdfc.txt, and the
// generated file and its log rows removed as the end of generation removes them when the filing is declined.
// Returns the summary line's value.
std::string GenererLiasseTDFC(const std::filesystem::path& Sorties);

}  // namespace kel::demo
