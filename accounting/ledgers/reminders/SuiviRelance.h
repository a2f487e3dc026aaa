// The trace of a reminder that has really gone out: a follow-up note of the customer (NOTES_TIERS) or, for a
// supplier account, a line below its free note (CPT_NOTE_TIERS), and the account's reminder level moved up so
// that the next reminder uses the next letter. Main thread; no Qt here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

// How the reminder went out: printed, or by e-mail (a saved file is told as an e-mail, as the letters say).
enum TProvenanceRelance : uint8_t { prEdition, prMail };

class TSuiviRelance {
public:
  TProvenanceRelance Provenance = prEdition;
  // The delay of the selection (days) and its end date, as typed and as a date.
  int Delai = 0;
  std::string DateFinSaisie;
  TDateTime DateFin = 0;
  // The recap's "increment" box.
  bool Incrementer = true;
  // The currency choice of the selection, for the symbol of a supplier's line.
  bool ChoixDevise = false;
  std::string ItemDevise;
  std::function<TDateTime()> Aujourdhui;

  // The NT_CODE of the note written, "0" when none was (a supplier, or an account missing from COMPTE).
  // Database errors propagate: the caller holds the write block.
  std::string MAJApresRelances(const std::string& CptCode, const std::string& AnnotRelance, int NiveauRelance,
                               Currency SoldeCompte) const;
  // LET_LIB of the dossier letter of that level, or of the firm's when both texts of the dossier's are blank.
  static std::string LibelleLettreNiveau(int Niveau);
};

}  // namespace kel
