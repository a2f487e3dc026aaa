// The rules of a partner's usufructuaries (table USUFRUITIER of the dossier): the ceiling of the shares in usufruct
// and the deletion of a usufructuary with what refers to it. Run on the open dossier (DB_D_COMPTA).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

extern const char* const MsgPlafondUsufruit;

// The bare owner's usufructs once the shown usufructuary holds NbPartSaisi shares instead of NbPartInitiales (0 for a
// new one) stay within its NbPartAss shares.
bool PlafondUsufruitRespecte(int32_t Associe, double NbPartAss, double NbPartSaisi, double NbPartInitiales);

// Deletes the usufructuary, its building links and, in the same write, the rows of other bare owners that share it
// (USU_CODE_ORIG) with their building links.
void SupprimerUsufruitier(int32_t UsuCode);

// One usufructuary as the card shows it: an own usufructuary (its identity in its row), a partner (ASS_CODE, its
// identity read from ASSOCIE) or a common usufructuary (USU_CODE_ORIG, its identity read from the origin row). UsuCode
// 0 for one not stored yet. Columns by their USUFRUITIER names.
struct TUsufruitier {
  int32_t UsuCode = 0, AssCode = 0, CodeOrig = 0;
  bool Morale = false;
  double NbPart = 0;
  std::map<std::string, std::string> Textes;
  std::map<std::string, int32_t> Entiers;
  std::map<std::string, double> Reels;  // rates, and dates as day numbers (0: none)
  std::map<std::string, bool> Booleens;
  bool EstUnAssocie() const { return AssCode > 0; }
  bool EstCommun() const { return CodeOrig > 0; }
  bool operator==(const TUsufruitier&) const = default;
};
// The identity, address and tax columns the card shows, by kind.
extern const std::vector<std::string> ColonnesTexteUsufruitier;
extern const std::vector<std::string> ColonnesEntierUsufruitier;
extern const std::vector<std::string> ColonnesReelUsufruitier;
extern const std::vector<std::string> ColonnesDateUsufruitier;
extern const std::vector<std::string> ColonnesBooleenUsufruitier;

// The usufructuaries of a bare owner in code order, each with its identity resolved.
std::vector<TUsufruitier> ChargerUsufruitiers(int32_t Associe);

// A candidate of the adding by selection: a partner (Type 0, its ASS_CODE) or another bare owner's own usufructuary
// (Type 1, its USU_CODE), named by its name and first name.
struct TCandidatUsufruit {
  std::string Nom;
  int32_t Code = 0;
  int Type = 0;
};
// Every partner but the bare owner, then every own usufructuary of another bare owner; those already among Deja left out.
std::vector<TCandidatUsufruit> CandidatsUsufruit(int32_t Associe, const std::vector<TUsufruitier>& Deja);
// The usufructuary a choice adds (not stored, 0 shares); EGestion "L'associé/usufruitier sélectionné n'existe pas" when
// the chosen row is gone.
TUsufruitier UsufruitierChoisi(const TCandidatUsufruit& Candidat);

// A refusal of the save: its message, page ("Signalétique" or "Suite"), column to focus; Information: an information
// box; Question: asked Yes/No, Yes lets the save go on.
struct TRefusUsufruitier {
  std::string Message, Onglet, Champ;
  bool Information = false, Question = false;
};
// The checks of the save, in their order; every failing one is given (the name's failure alone ends them). NbPartTexte:
// the shares edit's text; Sci: the dossier's reference chart is "SCI".
std::vector<TRefusUsufruitier> ControlerUsufruitier(const TUsufruitier& U, const std::string& NbPartTexte, bool Sci);
// Writes the usufructuary of the bare owner: a partner's or a common one's link and shares only, an own one's whole
// row. Its USU_CODE.
int32_t EnregistrerUsufruitier(int32_t Associe, const TUsufruitier& U);

}  // namespace kel
