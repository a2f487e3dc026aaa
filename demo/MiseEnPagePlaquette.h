// The layout of the demo's booklet statement (examples/PLAQUETTE_DEMO.vre), written by kel_generer_exemple: a
// band document over the rows the detail statement's generation writes into its table (TMP_ED), one row per
// line: the account (empty on a grouping's title row), the label (the grouping's or the account's) and the
// amount of N, under a page header holding the statement's title, the dossier's name, its exercise and the
// column heads "Compte", "Libellé", "Montant", and a foot with the page number.
#pragma once

#include <string>

namespace kel::demo {

// Writes the layout into Fichier (replaced); the same bytes at every run. EKELException when it cannot be
// written.
void EcrireMiseEnPagePlaquette(const std::string& Fichier);

// The layout of the tax package's income statement (examples/2052-1.VRE): a page header holding the form's title
// and the dossier's name; no computed field, its zones being groupings of the zone mapping. Written into Fichier
// (replaced), the same bytes at every run; EKELException when it cannot be written.
void EcrireMiseEnPageLiasse(const std::string& Fichier);

}  // namespace kel::demo
