// The account filters under the revision balance without their widgets: what each control keeps of a balance
// line, the record filter of the balance query over the visas switched since it was opened, the neighbour line
// a filter moves to, the years of the non-moved test read from AVANCEMENT and the hint that names them. Main
// thread, dossier open.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "foundation/KELTypes.h"
#include "revision/workspace/ChampsBalance.h"
#include "revision/workspace/RequeteBalance.h"
#include "revision/workspace/VisasBalance.h"

namespace kel {

// The controls of the filter box.
enum TControleFiltre : uint8_t { cfSoldes, cfRevises, cfSupervises, cfNonMouv, cfPtSuspens };

// What a filter reads of a balance line.
struct TLigneFiltre {
  TTypeLigneBalance Type = tlbCompte;
  std::string CptCode;
  Currency Solde;           // the "Solde N" column's field of the situation
  std::string BalRev;       // BAL_REV of the working exercise ("O" / "N")
  std::string ColCodeSup;   // COL_CODE_SUP of the working exercise
  bool Revise = false, Supervise = false;  // the loaded REVISE and SUPERVISE of the working exercise
  bool NonMouvemente = false;              // CompteNonMouvemente over the chosen years
  bool PointSuspens = false;               // an unsettled suspense point on the working exercise
};

// Whether the line passes the control in its state (Choix: the combo's item, or 1 for a checked box, 0 for an
// unchecked one). Item 0 and an unchecked box pass every line.
bool CompteRespecteFiltre(TControleFiltre Controle, int32_t Choix, const TLigneFiltre& L);

// The record filter's state.
struct TFiltreEnregistrement {
  bool EviterNonMouv = false;
  bool PtSuspens = false;
  std::set<std::string> CptSuspens;  // accounts with an unsettled suspense point on N or N+1
  int32_t CbRevises = 0, CbSupervises = 0;
  bool PageGrandLivre = false;
  const TListesVisas* Visas = nullptr;
};
// A switched-visa list rejects the line when its loaded mark, inverted for an account in the list, equals
// Valeur; an empty list rejects nothing (the statement's condition already holds).
bool VisaBasculeRejete(const std::set<std::string>& Liste, bool MarqueChargee, const std::string& Compte, bool Valeur);
// The record filter of the balance query: a line revised with "Eviter" (or unmarked with "Uniquement") since
// the query was opened goes at once, without running the query again; on the ledger page only account lines.
bool AccepterLigneBalance(const TFiltreEnregistrement& F, const TLigneFiltre& L);

// The line a filter change moves to: Courant when it passes; else the first passing line after it, else the
// nearest passing line before it; -1 when none passes. Lines are 0 .. Nombre-1.
int32_t LigneCibleFiltre(int32_t Nombre, int32_t Courant, const std::function<bool(int32_t)>& Passe);

// The years of the non-moved test stored in AVANCEMENT (AVA_CPT_NON_MOUV_N, _NM1, _NM2); no row, or the
// three unset, gives the three years.
TAnneesNonMouvement LireAnneesNonMouvement();
// "Eviter les comptes non mouvementés (sur N, N-1 et N-2)" and the like.
std::string IndiceComptesNonMouv(const TAnneesNonMouvement& A);

// An unsettled suspense point on the account (NOTES_COMPTE, else NOTES_CAL_COMPTE) for N, or N+1 with NP1.
bool CompteAvecPointSuspens(const std::string& Compte, bool NP1);

}  // namespace kel
