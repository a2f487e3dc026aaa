// The dossier's loans as their list shows them, without its window: each loan with what remains due at the
// revision date, its account's balance at that date and the difference of the two, and the list's own work on
// a loan (its tick, its deletion with every row that hangs on it) and on the loans'
// entries (whether any is stored, their deletion with their annexes).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

struct TLigneListeEmprunt {
  std::string Numero, Compte, NomPret, Objet;
  int32_t DaaId = -1;
  bool Cocher = false;
  // Its document goes into the annual file.
  bool InclusDA = false;
  // What remains due at the revision date, the account's balance (debit less credit) at that date, and their
  // sum: 0 when the account's credit balance is the capital remaining.
  Currency Reste, Solde, Ecart;
};

// Every loan by number. The balance is 0 for an account the dossier's balance does not hold.
std::vector<TLigneListeEmprunt> ChargerListeEmprunts();

bool EmpruntExiste(const std::string& Numero);
bool EmpruntsExistent();
bool EmpruntCoche();
void BasculerCocheEmprunt(const std::string& Numero);
// Puts the loan's document into the annual file, or takes it out.
void BasculerDossierAnnuelEmprunt(const std::string& Numero);
// The loan with its schedule, drawdowns, early repayments and suspensions, all or nothing.
void SupprimerEmprunt(const std::string& Numero);

// An entry whose reference begins "ORI_REMP" is stored.
bool EcrituresEmpruntExistent();
// Every loan entry and annex of the assistant.
void SupprimerEcrituresEmprunt();

}  // namespace kel
