// What the chart-of-accounts window computes without a window: the ranges a picker call restricts the list
// to, the accounts' balances read once from BALANCE and found through an index, the variations between
// exercises, the totals of the current account or of a selection, the third party rules of an account and
// the creation of the missing third parties. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/KELCodes.h"  // TFourchette
#include "foundation/KELTypes.h"

namespace kel {

class TCycle;

// Some range holds the code, bounds included, in plain code-unit order (401 to 409 holds 4010000, not 41);
// an empty range holds only the empty code.
bool CompteDansFiltre(const std::string& Code, const TFiltreCompte& Filtre);
// The list form: each item the lower bound, a ";" and the upper bound.
bool CompteDansFiltre(const std::string& Code, const std::vector<std::string>& Filtre);
// The ranges of the overload with two bounds: the first one, the 15 others empty.
TFiltreCompte FiltreUneFourchette(const std::string& Debut, const std::string& Fin);

// One account of the chart's list (the non-collective accounts of COMPTE).
struct TLigneCompte {
  std::string Code, Categ, Lib, LibMaj, Lettrable, JnlCentr, RegroupEC, Qte, Act, Mon, CptCol;
  bool InterditSaisie = false;
};
// The non-collective accounts of the dossier, in code order.
std::vector<TLigneCompte> ChargerComptesListe();
// The accounts whose year-N balance is not zero.
std::set<std::string> ComptesNonSoldes();
// What the chart's list shows.
struct TFiltreListe {
  bool EviterSoldes = false;                      // only accounts in NonSoldes
  const std::set<std::string>* NonSoldes = nullptr;
  bool Inactifs = false;                          // deactivated accounts shown too
  bool QueTiers = false;                          // without the right to see general accounts
  bool Supplement = false;                        // a picker restriction is active:
  const TFiltreCompte* Tableau = nullptr;         //   the 16 ranges,
  const std::vector<std::string>* Liste = nullptr;  //   or the list form,
  char Cycle = ' ';                               //   and a revision cycle (' ': none)
  const TCycle* Cycles = nullptr;
};
bool CompteListe(const TLigneCompte& Ligne, const TFiltreListe& Filtre);

// The accounts with an open pending point (Suspens) and those with a note (Notes) of the current exercise, from
// the account notes and the calculated notes; an empty note counts for nothing.
void ChargerMarqueursNotes(std::set<std::string>& Suspens, std::set<std::string>& Notes);

// One account's cumulative amounts of exercises N and N+1 in BALANCE.
struct TEnregValBalCpt {
  std::string FCpteCode;
  Currency FDEB_N, FCRE_N, FDEB_Np1, FCRE_Np1;
  Currency SoldeN() const { return FDEB_N - FCRE_N; }
  Currency SoldeNp1() const { return FDEB_Np1 - FCRE_Np1; }
};

// The balances of the dossier's accounts, kept in reading order and found by code through an index.
class TLstValBalCpt {
public:
  void Ajouter(const std::string& Compte, Currency DebN, Currency CreN, Currency DebNp1, Currency CreNp1);
  // The index of the first item of that exact code, -1 when none.
  int Chercher(const std::string& Compte) const;
  const TEnregValBalCpt& Lire(int Index) const { return FListe.at(static_cast<size_t>(Index)); }
  int Count() const { return static_cast<int>(FListe.size()); }
  void Effacer();
  // Reads every BALANCE row of the dossier (in code order); Avancer, when set, is called once per row.
  void Charger(const std::function<void(int Position, int Total)>& Avancer = nullptr);

private:
  std::vector<TEnregValBalCpt> FListe;
  std::map<std::string, int> FIndex;
};

// The variation in percent from Ancien to Nouveau, the divisor keeping its sign, capped at 999 999.99 above
// 999 999 (no lower cap); false when Ancien is 0 (the variation stays empty).
bool VariationSolde(Currency Nouveau, Currency Ancien, double& Variation);

// The totals under the chart's list: four rows (N, N-1, N-2, N+1) of cumulative debit, cumulative credit,
// debit balance, credit balance and balance.
struct TTotauxSoldes {
  enum { ligneN, ligneNM1, ligneNM2, ligneNp1 };
  std::array<std::array<Currency, 5>, 4> Lignes{};
  void Vider() { Lignes = {}; }
  // Adds an account's cumulative debit and credit to a row: its balance goes to the debit balance when not
  // negative, to the credit balance otherwise; the balance column is their difference.
  void Ajouter(int Ligne, Currency Debit, Currency Credit);
};

// The dossier keeps income and expenses (PAR_DEPENSES_RECETTES): its expense accounts' third parties follow
// their DAS2 flag.
bool DepensesRecettes();
// The account has a third party card: customer and supplier codes and 416...; with ControleCharges, an
// expense account 61, 62, 604 or 7069 of the dossier's chart whose CPT_DAS2 is set in an income-and-expense
// dossier, or which has a third party stored in another dossier.
bool CompteGereTiers(const std::string& Compte, bool ControleCharges);
// The lowest TIER_CODE of the account's third parties, in the dossier (Dossier) or in the firm's; 0 when none.
int32_t PremierTiersCompte(const std::string& Compte, bool Dossier);
// The third party card, a window above this library that registers itself (DefinirFicheTiersCompte): on a
// third party of the dossier or of the firm (0: on none), or on a new one made for the account (and, in the
// dossier, the account itself when missing).
struct TFicheTiersCompte {
  std::function<void(int32_t NumTiers, bool Dossier)> SurNumero;
  std::function<void(const std::string& Compte, const std::string& Libelle, bool Dossier)> EnCreation;
};
// Process-wide, main thread; empty: none.
void DefinirFicheTiersCompte(TFicheTiersCompte Fiche);
bool FicheTiersCompteInstallee();
// Opens the account's third party card: on none for an account without one (CompteGereTiers); on NumTiers
// (-1: the account's lowest third party at that level); with no third party, at firm level on none for an
// account not beginning with "F", otherwise in creation for the account once the user agreed. Nothing
// without a registered card.
void OuvrirTiersCompte(const std::string& Compte, const std::string& Libelle, int32_t NumTiers, bool ControleCharges,
                       bool Dossier);
// The lowest third party of each account of the dossier.
std::map<std::string, int32_t> PremiersTiersComptes();
// The label of a third party made from an account: its first 30 characters (code points).
std::string RaisonSocialeTiers(const std::string& Libelle);
// Creates a dossier third party (and one in the web copy while it is connected) for every account of
// category C or F, or any other with its third party card, that has none; the number of third parties made.
int CreerTiersManquants(const std::function<void(int Position, int Total)>& Avancer = nullptr);

// The account occurs in the dossier's entries, archives or history (or the web copy's).
bool CompteSupprimable(const std::string& Compte);
// The account's first third party in the dossier has DAS2 rows in the revision base.
bool CompteADAS2(const std::string& Compte, int32_t& Tiers);
// Deletes the account from the dossier's chart (the accounting module's COMPTE table), the DAS2 rows of
// third party Tiers when it is not 0, and its third parties and account in the web copy while connected (its
// budget rows are the entry layer's, deleted by the caller).
void SupprimerCompte(const std::string& Compte, int32_t Tiers);

}  // namespace kel
