// The booklet page of `kel_demo sorties`: the firm's own booklet statement of examples/PLAQUETTE_DEMO.sql (a
// detail statement, its groupings and their accounts) generated on dossier "DEMO" as the booklet generation
// screen runs it (the state added from the firm's base, the documents built, the groupings computed on the
// exercise's balance, the controls run), then its layout examples/PLAQUETTE_DEMO.vre printed to a PDF file
// by the layout engine, without a window.
#pragma once

#include <filesystem>
#include <string>

namespace kel::demo {

// The booklet bases of the demo's installation under Travail: the delivered one (the EDI-TVA file reads its zone
// table there too) made into Travail/prog/Base from the structure files of the built Base folder, and the firm's
// own one ("C_PLAQPERS.MDB", the radical "PERS" the program takes by default) in the commons folder, empty; the
// statements folder Travail/prog/Etats, named in the configuration file ("RepEtat").
void InstallerBasesPlaquette(const std::filesystem::path& Travail, const std::filesystem::path& Base,
                             const std::filesystem::path& Configuration);

// With dossier "DEMO" open: the statement put in place in the firm's booklet base and its layout in the firm's
// booklet folder, the page printed to Sorties/plaquette.pdf (written under a temporary name, renamed once
// whole). Returns the summary line: the statement's title, its pages, each grouping's label and amount in
// order, the accounts listed. EKELException (or the booklet's own error) when the page cannot be made:
// nothing is left under the final name then.
std::string GenererPagePlaquette(const std::filesystem::path& Travail, const std::filesystem::path& Exemples,
                                 const std::filesystem::path& Sorties);

}  // namespace kel::demo
