// The analytic revision's figures and marks: the sections that carry live postings up to the revised
// period's end, with their balance, their balances over the two previous exercises and after the current
// exercise's end, and their revision and supervision marks (SECTION_ANA_REV); setting and removing those
// marks; the progress texts. No window.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "foundation/KELDateHeure.h"

namespace kel {

struct TSectionRevAna {
  std::string N1, N2, N3, Lib;
  std::string Rev;         // "X" when revised
  std::string CodeCollab;  // who revised it
  std::string Superv;      // who supervised it; empty when not supervised
  Currency Debit, Credit, Solde, SoldeNm1, SoldeNm2, SoldeNp1;
};

// Debit and credit of a section over exercises N-1 to N-4 (index 0 to 3), keyed "N1;N2;N3".
struct TSoldesAnterieursAna {
  std::array<Currency, 4> Debit, Credit;
};
using TPeriodesAnterieuresAna = std::map<std::string, TSoldesAnterieursAna>;

std::string CleSectionRevAna(const std::string& N1, const std::string& N2, const std::string& N3);

// The end of the revised period: the dossier's revision date when it lies in or after the current exercise
// and is not its end, else the exercise end.
TDateTime DateFinRevisionAna();

// The archived exercises' postings summed by section and exercise (none without an exercise N-1).
TPeriodesAnterieuresAna ChargerSoldesAnterieursAna();

struct TListeSectionsRevAna {
  std::vector<TSectionRevAna> Sections;  // in code order
  int NbRev = 0, NbSuperv = 0;
};

// The sections with live postings dated up to DateFinN, with their marks and balances.
TListeSectionsRevAna ChargerSectionsRevAna(TDateTime DateFinN, const TPeriodesAnterieuresAna& Anterieures);

// Sets (Marquer) or removes the revision mark of the section for collaborator Collab; a section already
// marked is left as it is. Removing it removes its supervision too. The counts follow.
void BasculerRevisionAna(TListeSectionsRevAna& Liste, size_t Section, bool Marquer, const std::string& Collab);
// Sets or removes the supervision mark; false, nothing changed, for a section not revised.
bool BasculerSupervisionAna(TListeSectionsRevAna& Liste, size_t Section, bool Marquer, const std::string& Collab);

// The progress bar's text ("1 section révisée sur 10", "3 sections révisées sur 10") and the percentage
// label ("(10%)"), rounded, at most 100, 0 without sections.
std::string TexteAvancementAna(int Nombre, int Total, bool Supervision);
std::string PourcentageAvancementAna(int Nombre, int Total);

}  // namespace kel
