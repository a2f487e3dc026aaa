// The revision balance without its window: the selection the window's controls make (cycle, account combos,
// collective tab, situation, working exercise, class totals, folded totals), the WHERE conditions and the one
// UNION ALL statement of the balance on the dossier's accounting database (DB_D_COMPTA), the kind of a balance
// line, the per-cycle visa counters and the earlier-year totals of classes.
//
// Every text placed between double quotes in these statements (a cycle letter, a collective code, a folded
// total code) is a Jet literal with its double quotes doubled, so that it never ends the literal. Main thread,
// dossier open.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TMemTable;

// The three items of the account combos: every account, avoid, only.
enum TChoixFiltreCompte : uint8_t { fcTous = 0, fcEviter = 1, fcUniquement = 2 };

// What the window's controls select.
struct TSelectionBalance {
  std::string Cycle = "*";            // the selected cycle's letter, "*" for all cycles
  TChoixFiltreCompte CptSoldes = fcTous, CptRevises = fcTous, CptSupervises = fcTous;
  std::string OngletCollectif;        // "Tous" (or empty: no tab yet), "Clients", "41", "Fournisseurs", "40", a code
  int32_t Situation = 1;              // 1 at the closing date, 2 at the revision date
  std::string Suffixe;                // working exercise: empty for N, "_NP1" for N+1
  bool Totalisation = false;          // "Totalisation par classe"
  bool PageBalanceActive = true;
  std::vector<std::string> TotauxReplies;  // folded class (one character) and sub-class (two) codes

  bool TousCycles() const { return Cycle == "*"; }
  bool OngletTous() const { return OngletCollectif.empty() || OngletCollectif == "Tous"; }
};

// The columns every SELECT of the balance statement returns, in order.
const std::vector<std::string>& ColonnesRequeteBalance();

// The WHERE conditions (without the word WHERE) joined by " AND "; the collective tab's condition only with all
// cycles and not SansCollectif.
std::string ConstruireFiltreBalance(const TSelectionBalance& Selection, bool SansCollectif);
// The whole statement, its SELECTs joined by lines "UNION ALL" (no sort clause). The collective accounts are
// listed by a first reading of DB_D_COMPTA when the filter restricts them.
std::string ConstruireRequeteBalance(const TSelectionBalance& Selection);
// The statement and the sort clause, ready to open.
std::string RequeteBalanceTriee(const TSelectionBalance& Selection, const std::string& ClauseOrdre);
// The default sort: customer and supplier accounts after the general ones, then by account and totals order.
inline const char* const ClauseOrdreBalanceDefaut = "ORDER BY ORDRE_TIERS, ORDRE_COMPTE";

// Kinds of balance lines.
enum TTypeLigneBalance : uint8_t { tlbCompte = 0, tlbSousClasse = 1, tlbClasse = 2, tlbCollectif = 3 };
TTypeLigneBalance TypeLigneBalance(const std::string& Classe, const std::string& SousClasse, bool Collectif,
                                   bool OngletTous);
// The kind of the current row of a balance dataset.
TTypeLigneBalance TypeLigneBalance(TMemTable& Balance, bool OngletTous);
inline bool EstLigneTotal(TTypeLigneBalance Type) { return Type == tlbSousClasse || Type == tlbClasse; }

// ---- Per-cycle visa counters -----------------------------------------------------------------------------------

// Index 0 counts N, index 1 N+1.
struct TCompteursCycle {
  std::string Code;  // cycle letter, "*" for the totals row
  std::string Libelle;
  std::array<int32_t, 2> NbSup{}, NbNonSup{}, NbRev{}, NbNonRev{};
};
inline size_t IndiceSuffixe(const std::string& Suffixe) { return Suffixe.empty() ? 0 : 1; }

class TCompteursCycles {
public:
  // The counts of BALANCE by cycle, every cycle of CYCLE (in its order, its label; zero counts without any
  // account), and a last row "*" "Tous" with the sums.
  void Charger();
  bool Charge() const { return FCharge; }
  // The cycle's row; EGestion "Cycle "%s" non trouvé !" without one.
  TCompteursCycle& Positionner(const std::string& Cycle);
  const TCompteursCycle* Chercher(const std::string& Cycle) const;
  const std::vector<TCompteursCycle>& Lignes() const { return FLignes; }

private:
  std::vector<TCompteursCycle> FLignes;
  bool FCharge = false;
};

// ---- Earlier-year totals of classes and sub-classes ------------------------------------------------------------

// Amounts: BAL_DEB, BAL_CRE, BAL_SOLDE of N-1, then of N-2, N-3, N-4.
struct TEnregTotal {
  std::string Classe;  // one-character class, two-character sub-class, or "C" / "F"
  std::array<Currency, 12> Montants{};
  Currency Debit(int i) const { return Montants[(i - 1) * 3]; }
  Currency Credit(int i) const { return Montants[(i - 1) * 3 + 1]; }
  Currency Solde(int i) const { return Montants[(i - 1) * 3 + 2]; }
  void SetSolde(int i, Currency Valeur) { Montants[(i - 1) * 3 + 2] = Valeur; }
};

class TLstTotal {
public:
  void Effacer();
  // Index of the first item of that class, -1 without.
  int32_t Chercher(const std::string& Classe) const;
  TEnregTotal& Lire(int32_t Index) { return FItems.at(static_cast<size_t>(Index)); }
  const TEnregTotal& Lire(int32_t Index) const { return FItems.at(static_cast<size_t>(Index)); }
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  // Adds the account's amounts to its totals, once per account: a general account to its sub-class (its first
  // two characters), every account to its first character ("C" and "F" for customers and suppliers). Each sum
  // is rounded to the dossier's amount decimals.
  void Ajouter(const std::string& Compte, const std::array<Currency, 12>& Montants);

private:
  void AjouterA(const std::string& Classe, const std::array<Currency, 12>& Montants);
  std::vector<TEnregTotal> FItems;
  std::vector<std::string> FComptes;  // sorted
};

// The amounts the customer and supplier class totals carry into the totals of 40, 41 and 4 (see
// ReporterTotauxTiers).
struct TReportTiers {
  Currency SoldeN, SoldeNP1, SoldeNM1, SoldeNM2;
};

}  // namespace kel
