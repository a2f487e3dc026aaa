// Three small in-memory structures of the balance and revision features:
//   - TTableMemBalArc, the memory balance: account codes kept sorted, each with its debit, credit and budget
//     per period, for a fixed 5 periods or for a number of periods chosen at creation;
//   - TPositionDate, which numbers the exercises of the open dossier ("millésimes") from -99 to +99 and finds
//     the one holding a date, inventing yearly exercises before and after those the dossier knows;
//   - TCycle, the account roots of the revision cycles and the test of an account against a cycle.
// Main thread only; nothing is locked.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELDateHeure.h"
#include "foundation/KELListes.h"
#include "foundation/KELTypes.h"

namespace kel {

// ---- Memory balance --------------------------------------------------------------------------------------------

enum TChoixDebitCredit { cdcDebit, cdcCredit, cdcBudget };

struct TDebitCredit {
  Currency Debit;
  Currency Credit;
  Currency Budget;
};

using TPerDC = std::array<TDebitCredit, 5>;
using TPerSolde = std::array<Currency, 5>;
using TPerDCDyn = std::vector<TDebitCredit>;
using TPeriodesDyn = std::vector<TPeriode>;

// One instance keeps either fixed arrays (TPerDC) or dynamic ones of the length given at creation, never
// both: reading or writing the other kind raises EGestion. A period index outside the item's array raises
// ERangeError.
class TTableMemBalArc {
public:
  // Fixed mode: 5 periods per account.
  TTableMemBalArc();
  // Dynamic mode: LongueurPeriodesDynamiques periods per account.
  explicit TTableMemBalArc(int32_t LongueurPeriodesDynamiques);

  // Adds the account with zeroed periods; its index in the sorted list. An account already present keeps
  // its amounts (the new zeroed array is dropped) and its index is returned.
  int32_t Ajouter(const std::string& Compte);
  void Supprimer(int32_t Index);
  void ToutSupprimer();

  int32_t Count() const { return static_cast<int32_t>(FElements.size()); }
  const std::string& Strings(int32_t Index) const;
  // The index of the account, -1 when absent.
  int32_t IndexOf(const std::string& Compte) const;
  // Periods of each account: 5 in fixed mode.
  int32_t NbPeriodes() const { return FDyn ? FLongueurPeriodeSiDyn : 5; }
  bool Dyn() const { return FDyn; }

  TPerDC PerDC(int32_t Idx) const;
  void SetPerDC(int32_t Idx, const TPerDC& Valeur);
  TPerDCDyn PerDCDyn(int32_t Idx) const;
  void SetPerDCDyn(int32_t Idx, const TPerDCDyn& Valeur);

  // The amount DC of period P of item Num; 0 for any other DC value.
  Currency Lire(int32_t Num, int32_t P, TChoixDebitCredit DC) const;
  // Debit - Credit of period P of item Num.
  Currency LireSolde(int32_t Num, int32_t P) const;
  void Ecrire(int32_t Num, int32_t P, Currency C, TChoixDebitCredit DC);
  // Adds Debit and Credit to period P of item Num (the builder's sum, without copying the array).
  void Ajouter(int32_t Num, int32_t P, Currency Debit, Currency Credit);

private:
  struct TElement {
    std::string Compte;
    std::vector<TDebitCredit> Periodes;
  };
  const TElement& Element(int32_t Index) const;
  TElement& Element(int32_t Index);
  const TDebitCredit& Periode(int32_t Num, int32_t P) const;

  bool FDyn = false;
  int32_t FLongueurPeriodeSiDyn = 0;
  std::vector<TElement> FElements;
};

// ---- Exercise positions ---------------------------------------------------------------------------------------

struct TEnregPositionDate {
  int32_t Millesime = 0;
  TPeriode Periode;
};

class TListePositionDate {
public:
  void Ajouter(const TEnregPositionDate& Valeur) { FElements.push_back(Valeur); }
  void Modifier(int32_t Index, const TEnregPositionDate& Valeur);
  TEnregPositionDate Element(int32_t Index) const;
  void ToutSupprimer() { FElements.clear(); }
  int32_t Count() const { return static_cast<int32_t>(FElements.size()); }

private:
  std::vector<TEnregPositionDate> FElements;
};

// The 199 exercises -99 .. 99 of the open dossier, in increasing order: N from its start to its end
// (SurFinExercice) or to the revision date (its end when the dossier has none), N-1 .. N-9 as the dossier
// keeps them, the others a year long, before the oldest known exercise or after N.
class TPositionDate {
public:
  explicit TPositionDate(bool SurFinEx);

  bool SurFinExercice() const { return FSurFinExercice; }
  const TListePositionDate& ListePositionDate() const { return FListe; }
  // The millésime of the first exercise holding LaDate (both ends included); -99 when none does.
  int32_t ChercherMillesime(TDateTime LaDate) const;
  // The exercise of a millésime; (0, 0) when none.
  TPeriode DateMillesime(int32_t Millesime) const;
  // Refills the list after the dossier's exercise dates changed.
  void Rafraichir();

private:
  void Remplir();
  bool FSurFinExercice;
  TListePositionDate FListe;
};

// Periode := the exercise holding LaDate (see TPositionDate).
void PeriodeMillesimeDate(bool SurFinEx, TPeriode& Periode, TDateTime LaDate);

// ---- Revision cycles ----------------------------------------------------------------------------------------

// The roots of the revision cycles, read from RACINE_CYCLE of the accounting commons (DB_C_COMPTA): each
// record holds CYC_CODE then RC_RACINE.
class TCycle {
public:
  void ChargerTous();
  void ChargerCycle(const std::string& Cycle);
  // A loaded root of the cycle begins the account code.
  bool CompteDansCycle(const std::string& Cycle, const std::string& Compte) const;
  const TListeEnregistrement& ListeCycle() const { return FListeCycle; }

private:
  void Charger(const std::string& Requete);
  TListeEnregistrement FListeCycle;
};

}  // namespace kel
