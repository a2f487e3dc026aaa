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

// One analytic posting of a section on the revision's ledger page.
struct TMouvementRevAna {
  std::string N1, N2, N3;
  int ECode = 0;   // the entry line
  int EcCode = 0;  // the entry
  std::string Jnl, JnlType, Cpt, Piece, Facture, Lib, Monnaie, EcGed, EGed;
  double Taux = 0;
  TDateTime Date = 0;
  int Mois = 0, Annee = 0;
  Currency DebPiv, CrePiv, DebOrg, CreOrg;
  Currency Solde;  // running balance in the list's order
  bool Ged = false;  // the entry or the line has a document
};

// The postings of the section over period Periode (0: the live ones dated up to DateFinN; k: the archived
// ones of exercise N-k), in date order, their running balance computed.
std::vector<TMouvementRevAna> ChargerMouvementsRevAna(const std::string& N1, const std::string& N2,
                                                      const std::string& N3, int Periode, TDateTime DateFinN);
// The running balance from zero, in the list's current order.
void CalculerSoldesMouvementsRevAna(std::vector<TMouvementRevAna>& Mouvements);

// Debit, credit and balance of the section for N (its listed figures) and N-1 to N-4 (zero when absent).
std::array<std::array<Currency, 3>, 5> SoldesPeriodesRevAna(const TSectionRevAna& Section,
                                                           const TPeriodesAnterieuresAna& Anterieures);

// The posting copied into its account's computed notes for collaborator Collab: its date, journal, piece
// and label as the text, its amount as the formula.
void TransfererNoteCalculeeRevAna(const TMouvementRevAna& Mouvement, const std::string& Collab);

// One line of the entry of the posting shown on the ledger page ("Avancé"): the line's own figures.
struct TLigneEcritureRevAna {
  int LeCode = 0;
  int Jour = 0;
  std::string Piece, Lib, Facture, Cpt;
  Currency DebPiv, CrePiv, DebOrg, CreOrg;
};
// The lines of live entry EcrCode, in their stored order.
std::vector<TLigneEcritureRevAna> ChargerLignesEcritureRevAna(int EcrCode);

// One analytic posting of an entry line: its section, the section's full label and debit minus credit.
struct TVentilationRevAna {
  std::string N1, N2, N3, Lib;
  Currency Montant;
};
// The split of live entry line LeCode over its sections.
std::vector<TVentilationRevAna> ChargerVentilationLigneRevAna(int LeCode);

// The progress bar's text ("1 section révisée sur 10", "3 sections révisées sur 10") and the percentage
// label ("(10%)"), rounded, at most 100, 0 without sections.
std::string TexteAvancementAna(int Nombre, int Total, bool Supervision);
std::string PourcentageAvancementAna(int Nombre, int Total);

}  // namespace kel
