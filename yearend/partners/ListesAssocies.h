// The partner tables of the result returns and of the annexes as extra-accounting values (month 0): the lists of
// the 2031-bis, 2065-bis, 2139 and 2143 forms and the partner detail blocks (partners marked "31/65"), the partners
// holding ten per cent or more, and the lists of the 2035 and 2036 forms. Each generation deletes its former values
// and buffers the new ones in the generator (function code "QGEN"), left for the caller to preview or write. Run on
// the open dossier (DB_D_COMPTA), the code lists on the booklet base and the commons.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

class TGenererEcritureAssistant;

// What the lists depend on: the reference chart, the taxation ('S' corporate tax, 'R' income tax), the tax regime
// and the exercise's dates.
struct TContexteAssocies {
  std::string Plan;
  char Imposition = '\0';
  std::string Regime;
  TDateTime Debut = 0, Fin = 0;
};
TContexteAssocies ContexteAssociesDossier();

extern const char* const MsgExerciceDecale2065;
// The passes of the 2065-bis and 2143 lists: 0 outside corporate tax; 1, or 2 when the exercise straddles two
// calendar years and the user answers Yes to the question.
int32_t NbAnneesListeAssocies(const TContexteAssocies& Contexte);

// The page suffix and line of the c-th entry of a list of k entries a page: no suffix on the first page, "°" and
// the page number on three digits on the others.
struct TPageListe {
  std::string Suffixe;
  int32_t Ligne = 0;
};
TPageListe PageListeAssocies(int32_t Rang, int32_t ParPage);

void GenererListeAssocies(TGenererEcritureAssistant& Generateur, const TContexteAssocies& Contexte, int32_t NbAnnees);
void GenererDetailAssocies(TGenererEcritureAssistant& Generateur, const TContexteAssocies& Contexte);
// Run only with a total of shares (the caller refuses otherwise).
void GenererAssocies10Pourcent(TGenererEcritureAssistant& Generateur);
void GenererAssocies2035(TGenererEcritureAssistant& Generateur);
void GenererAssocies2036(TGenererEcritureAssistant& Generateur);

}  // namespace kel
