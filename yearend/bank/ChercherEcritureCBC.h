// The search of booked lines for the bank complement, without its window: the treasury journals, the entries that
// move the bank account after the revision date, the criteria's checks, the lines found kept in the temporary
// table TMP_CBC_LGN_TROUVE of "DB_TEMP" (ticked or not), the lines already copied into CBC_SAISIE, and the
// ticked lines to copy. Typed values reach the statements as SQL literals only. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

inline constexpr const char* TableLignesTrouveesCBC = "TMP_CBC_LGN_TROUVE";

struct TJournalCBC {
  std::string Code, Libelle;
};

// The criteria of the window, as typed (dates as texts, read here).
struct TCriteresCBC {
  std::string Journal;
  bool TousJournaux = false;
  bool ParDate = false;
  std::string DateDebut, DateFin;
  bool ParValeur = false;
  Currency Mini, Maxi;
  bool ParComptes = false;
  std::string CompteDebut, CompteFin;
};

// One line of the temporary table.
struct TLigneTrouveeCBC {
  int32_t LeCode = 0, EcrCode = 0, Ordre = 0;
  std::string Journal, Piece, Compte, Libelle;
  TDateTime Date = 0;
  Currency Deb, Cre;
  char Monnaie = 'E';
  bool Transfert = false;
};

// The journals of nature 3 (treasury), in code order.
std::vector<TJournalCBC> JournauxTresorerieCBC();
// The start and end dates the window opens with: the day after the revision date, and the last day of a period as
// long as the exercise that starts the day after its end.
TDateTime DateDebutRechercheCBC();
TDateTime DateFinRechercheCBC();
// The first failing check of the criteria (empty when none).
std::string VerifierCriteresCBC(const TCriteresCBC& C);
// The entries of treasury journals dated after the revision date that hold a line on exactly Compte; NbLignes,
// when given, receives the number of treasury lines read (the search's progress maximum).
std::set<int32_t> EcrituresDuCompteCBC(const std::string& Compte, int32_t* NbLignes = nullptr);
// Drops and creates the temporary table again, empty.
void CreerTableLignesTrouveesCBC();
// Empties the temporary table and fills it, unticked, with the lines of the criteria (checked first: VerifierCriteresCBC)
// that belong to an entry of Ecritures; the number of lines written. Avancer, when given, runs after each line.
int32_t ChercherLignesCBC(const TCriteresCBC& C, const std::set<int32_t>& Ecritures, const std::function<void()>& Avancer = nullptr);
// The lines of the temporary table in grid order; the lines of Utilisees left out unless AfficherUtilisees.
std::vector<TLigneTrouveeCBC> LignesTrouveesCBC(bool AfficherUtilisees, const std::set<int32_t>& Utilisees);
// Inverts the tick of the line; false (nothing changed) for a bank line (account beginning with "512" or "514") or
// a line not in the table.
bool InverserTransfertCBC(int32_t LeCode);
// The line codes already copied into CBC_SAISIE (any bank account, any side).
std::set<int32_t> LignesUtiliseesCBC();
// The ticked lines to copy, in grid order; a line of Utilisees counts only when AfficherUtilisees.
std::vector<int32_t> LignesACopierCBC(bool AfficherUtilisees, const std::set<int32_t>& Utilisees);

}  // namespace kel
