// The page-selection lines of the model information follow the statements when a release renames them.
//
// The statement-code table (TEtatCode: Ancien, the old code; Nouveau, the new code) is the one list of the
// renamed statements, shared by every step that follows them. An entry whose Ancien is empty is a
// continuation: the old statement of the entry before it was split in two and the continuation's Nouveau
// names the second new statement.
#pragma once

#include <cstdint>
#include <span>

namespace kel {

class TKELDataBase;

struct TEtatCode {
  const char* Ancien;
  const char* Nouveau;
};

// The 116 entries in their order.
std::span<const TEtatCode> TableEtatsCodes();

class TMiseAJourInfosModele {
public:
  // The position of the entry being applied.
  int32_t ValeurTab = 0;

  // Renames the statement codes of the base's INFOS_MODELE page-selection lines ("SELECTION=<code>;...")
  // in one write block: for each entry that is no continuation, every line holding its old code followed by
  // ";" gets the first occurrence of that code replaced by the new one, and a line of the same model is added
  // for the continuation's statement. Every replacement starts from the lines as read before the first, so
  // a second run changes nothing.
  void ChangerCodeEtatInfosModele(TKELDataBase& Base);
};

}  // namespace kel
