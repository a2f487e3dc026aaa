// The page layout "2067-1" of the statement "Relevé de frais généraux": one A4 page with the dossier's header and
// the vintage, the ten persons' rows (name, job, address, post office, the seven amounts), each field reading the
// grouping of its extra-accounting code ("TEXTE;SC2067<n>1", "N;SC2067<n>1" ...) in TMP_EXTRACPT, then the
// expense lines and the signature the user fills in. The layout installed in the vintage's folder of the
// statements folder is used when there; otherwise ours is written into the user's temporary folder. Main thread.
#pragma once

#include <string>

namespace kel {

// Our layout written into Dossier (made when missing) as "2067-1.vre"; its path. A write failure raises.
std::string EcrireModeleCerfa2067(const std::string& Dossier);
// The layout of vintage Millesime: "2067-1.vre" of the vintage's folder under RepertoireEtats (letter case
// ignored) when it exists, else ours in "<temporary folder>/modeles_2067/<Millesime>".
std::string FichierModeleCerfa2067(const std::string& RepertoireEtats, const std::string& Millesime);

}  // namespace kel
