// The commands of a security's disposal line: the disposal-result entry (reference "ORI_RVMP_Cession", journal
// of the revision, on the disposal day) that moves the gain of the disposal, measured first in, first out
// after the earlier disposals, from the securities account to the disposal income account, or the loss from
// the disposal expense account to the securities account; its deletion; and the purge of a security's history
// up to a disposal, the parcels still held kept as purchases. The account settings of the register (VMP_PARAM,
// the row of the dossier's chart). The disposal entry replaces no other entry. Main thread, dossier open.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TGenererEcritureAssistant;

// The settings row whose VP_UTIL_NPC matches the dossier's chart, accounts as stored; empty when none.
struct TParamVMP {
  std::string Provision, Dotation, Reprise, Produit, Charge;
};
TParamVMP LireParamVMP();

// The result of the disposal line LgnCode: its shares matched against the purchase parcels up to its date,
// left by the earlier disposals (before its date, or on its date with a smaller line code).
Currency ResultatCessionVMP(int32_t LgnCode);

// The refusals of a generation for the line: "Une écriture a déjà été générée pour cette cession." and
// "Le compte comptable n'est pas renseigné"; empty when the entry may be made.
std::vector<std::string> VerifierGenerationCession(int32_t LgnCode);

// Checks, then builds the entry in the generator and previews it through Apercu (the generator's own preview
// when empty); once the entry is transferred, the line is linked to it. The refusals are returned (nothing
// done then); an unknown line raises EGestion.
std::vector<std::string> GenererEcritureCession(int32_t LgnCode,
                                                const std::function<void(TGenererEcritureAssistant&)>& Apercu = {});

// Deletes the line's disposal entry and unlinks it; false, the link kept, when the entry stays (validated,
// refused by the deletion's checks).
bool SupprimerEcritureCession(int32_t LgnCode);

// The purge up to the disposal line LgnCode, after the question "ATTENTION, vous allez mettre à jour
// l'antériorité de la vmp : ..."; refused with "La somme des titres cédés ne peut être supérieure aux titres
// acquis !" when more shares were sold than bought up to its date. True when the history was purged.
bool SupprimerAnterioriteVMP(int32_t LgnCode);

}  // namespace kel
