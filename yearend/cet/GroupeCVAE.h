// "CA Groupe" of the CVAE frame: the group reference turnover "CVAE_CA_REF_GR" of the booklet, computed in the
// parent dossier for a member company (the own dossier closed, the parent opened, then the own dossier opened
// again in every case), or in the dossier itself for the parent; with the parent's SIREN into the 1329 stores.
// Main thread; the dossier switch goes through the opening services of the program.
#pragma once

#include <string>

#include "foundation/KELTypes.h"

namespace kel {

// DOS_GRP_MERE of the open dossier's row of the firm's commons; empty when none.
std::string LireCodeDossierMere();

// The recovery. False with the Message to show when it stopped before anything changed: company access
// ("Impossible de récupérer le chiffe d'affaire du groupe en <program>."), the inventory-work control open
// (EmpecherRecup), or a failure in the parent dossier (its error; the own dossier open again, its stored group
// turnover and extra-accounting value as they were). True when the group turnover was stored: CVAE_CAGR_N1, and
// for a member company the extra-accounting value of the grouping "CVAE_CH_GR". A dossier of no group, or a
// member without parent code, changes nothing (true, nothing stored). A parent of a group without tax consolidation
// first has its member-companies list brought up to date (business-value tax only, the form year of "2050-1", the
// end of exercise N); an error of that list is handed in ErreurListe, to be shown as a plain message, and the
// recovery goes on. Refus, when given, tells the two refusals (a warning) from a failure in the parent (an error).
bool RecupererCAGroupeCVAE(bool EmpecherRecup, std::string& Message, std::string& ErreurListe, bool* Refus = nullptr);

}  // namespace kel
