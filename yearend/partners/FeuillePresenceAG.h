// The data of the general-meeting attendance sheet: the work table TMP_PRESENCE of the temporary database (one
// line per partner, made again each time the sheet is opened), its totals, the decision date (DIV_DECISION of the
// first DIVIDENDE row) and the foot text (PAR_FP_TEXTE of the dossier's settings) with its placeholders written
// out in French words. Run on the open dossier (DB_D_COMPTA), the booklet base (DB_C_PLAQVR) and DB_TEMP.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

extern const char* const TexteDefautFeuillePresence;
extern const char* const MsgAucunAssociePresence;
extern const char* const MsgAucuneDateDecision;
extern const char* const MsgTexteTropLongPresence;

// Drops and makes TMP_PRESENCE again, one line per partner of the register: its title, name and first name, its
// street, complement and town, its shares held and represented, one mandate and its number. The last number given.
int32_t RemplirTablePresence();

struct TTotauxPresence {
  int32_t Lignes = 0, Mandats = 0;
  Currency Representees, Detenues;
  // The totals that turn red: the lines against the mandates, the shares represented against those held.
  bool MandatsDifferents() const { return Lignes != Mandats; }
  bool ActionsDifferentes() const { return Representees != Detenues; }
};
TTotauxPresence TotauxPresence();

// A count in French words, trimmed ("aucun" for "0"); a text that is not a number is kept as it is.
std::string NombreEnLettresPresence(const std::string& Nombre);
// The foot text with each placeholder replaced by its value in words.
std::string RemplacerChampsPresence(const std::string& Texte, const std::string& NbPouvoirs, const std::string& NbFormulaires,
                                    const TTotauxPresence& Totaux);

// The vertical positions (pixels from the band's top) of a line's name and three address lines, moved up over
// the empty name and first two lines.
std::array<int32_t, 4> PositionsLignePresence(bool Nom, bool Ligne1, bool Ligne2);

// The decision date, 0 when there is no DIVIDENDE row or no date.
TDateTime LireDateDecisionPresence();
// Stores it in the first DIVIDENDE row; false when there is none (nothing is written).
bool EcrireDateDecisionPresence(TDateTime Date);

}  // namespace kel
