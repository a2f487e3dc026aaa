// kel_demo sorties: the tax package's EDI-TDFC file of dossier "DEMO", through the generator and the checks of
// the tax-package run, without its window.
#pragma once

#include <filesystem>
#include <string>

namespace kel::demo {

// With the dossier open: the EDI-TDFC file of the exercise 2024 (forms year 2025) for the firm's approved
// management centre, through the firm's EDI partner (examples/PARTENAIRE_EDI.sql), as the EDI-TDFC window runs it
// with the values its controls would hold: the product identification and the exchange date stated here, the
// dossier's tax references (its corporate-tax and CVAE obligations when none is stored), the centre chosen among
// the firm's recipients, the states the window offers transmitted: the dossier's balance and the income
// statement 2052 (its layout from Exemples put in the forms year's folder, its state and zones from
// examples/LIASSE_TDFC.sql). Its pre-generation checks first (a refusal raises EKELException and writes nothing);
// a question the operator answers is answered as the demo's operator would (Yes to the forms year of the
// exercise, which the release calls N-1, and to the entries not validated; No otherwise). The file is written,
// not filed: its bytes to edi-tdfc.txt, the questions answered and the control messages to
// controle-edi-tdfc.txt, the generated file and the log rows of its messages removed as the end of generation
// removes them when the filing is declined; a control error leaves no file and raises EKELException. Returns the
// summary line's value.
std::string GenererLiasseTDFC(const std::filesystem::path& Exemples, const std::filesystem::path& Sorties);

}  // namespace kel::demo
