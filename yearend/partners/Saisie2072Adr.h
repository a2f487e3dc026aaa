// The boxes of the 2072 address entry steps: the professional addresses of a page (accountant, manager,
// administrator; "72CA81#...") and the identity and addresses of the holder of a partner's usufruct ("72CA21#..."),
// each an extra-accounting value (month 0) of the open dossier's EXTRA_COMPTABLE, for the page index a previewed
// page's button gives.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// The page index of a step's parameter: every "°" removed, then a whole number (EConvertError otherwise).
int32_t PageSaisie2072(const std::string& Param);
// The code of a box for the page: "#" replaced by "°" and the page on three digits.
std::string CodeSaisie2072(const std::string& Modele, int32_t Page);

struct TBoiteSaisie2072 {
  const char* Nom;      // the edit's name
  const char* Groupe;   // its group box (none: the boxes on top)
  const char* Libelle;  // its label in the group
  const char* Code;     // its cell code, "#" for the page
  int Longueur;        // 0: read only
};
// The 15 boxes of the professional addresses, and of the usufruct holder (its birth date apart).
extern const std::vector<TBoiteSaisie2072> BoitesAdressesPro2072;
extern const std::vector<TBoiteSaisie2072> BoitesDetenteurUsufruit2072;
extern const char* const CodeDateNaissanceUsufruit2072;

struct TCelluleSaisie2072 {
  bool Existe = false;
  std::string Texte;
  double Valeur = 0;
};
TCelluleSaisie2072 LireCelluleSaisie2072(const std::string& Code);
// A text box validated: the trimmed text written when it changed (an emptied box keeps its row with an empty text),
// a row made only for a text that is not empty.
void EnregistrerTexteSaisie2072(const std::string& Code, const std::string& Texte);
// The birth date validated (0: the empty mask): an emptied date deletes its row; a date is its serial number in
// EC_V0 with an empty EC_LIB.
void EnregistrerDateSaisie2072(const std::string& Code, TDateTime Date);
// Deletes the rows of the codes, in one write.
void SupprimerCellulesSaisie2072(const std::vector<std::string>& Codes);

}  // namespace kel
