// What the interest prints show, without the report: for the interest calculation, each account with a balance,
// one line per movement date (the days and "nombre" of the capital dates up to its next movement merged into it),
// its totals, average, rate and interest, and its rate-limit figures; for the movement print, each managed
// account's movements with their running totals, the balance restarting at 0 for each account. Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

struct TLigneEditionICC {
  TDateTime Date = 0;
  std::string Libelle;
  Currency Solde;
  int32_t NbJ = 0;
  Currency Nombre;
};

struct TCompteEditionICC {
  std::string Compte, Intitule;
  std::vector<TLigneEditionICC> Lignes;
  Currency NombreTot, SoldeMoyen, Taux, TauxMax, Interets, LimiteTauxMax, LimiteTaux;
  int32_t NbJours = 360;
  bool AVerser = false;  // "Intérêts à verser" (the rate-limit part shown), else "Revenus de C.C."
};

// Rebuilds TMP_ICC and returns the accounts of the interest calculation in code order (none: nothing to print).
std::vector<TCompteEditionICC> ComptesEditionCalculICC();

struct TMouvementEditionICC {
  TDateTime Date = 0;
  std::string Libelle;
  Currency Debit, Credit, Solde;
};
struct TCompteMouvementsICC {
  std::string Compte, Intitule;
  Currency Taux, CumDeb, CumCre, Solde;
  std::vector<TMouvementEditionICC> Mouvements;
  std::vector<std::string> Notes;  // the account's notes of the current exercise (and of N+1 when revised after its end)
};

// The movements of the managed accounts grouped by account, each with its running totals and notes; the notes of
// type 0 are left out when AccesEntreprise (the company-access mode).
std::vector<TCompteMouvementsICC> ComptesEditionMouvementsICC(bool AccesEntreprise);

// A row of the deductible-ceiling print: a capital row (Compte empty: the date and the managing partners' total)
// or an account row (its label and balance), in date then account order.
struct TLignePlafondICC {
  TDateTime Date = 0;
  std::string Compte, Libelle;
  Currency Solde;
};
std::vector<TLignePlafondICC> LignesEditionPlafondICC();

}  // namespace kel
