// The trial balance by account: from the edition parameters, one row per account of up to five periods with
// the opening balance, the review marks and a sort rank, the VAT sub-totals of the customer and supplier
// collectives on request, the totals by class, sub-class and collective root, and the totals of the
// balance-sheet and management accounts. The balance-by-account prints and exports read one computation as
// many times as they need: the rows keep their order and filter until the next run.
//
// The period balance itself comes from the period-balance builder (TCreationTableBalArc) through the temporary
// table TMP_BALCPT; this module sets the builder's options, loads its rows and enriches them from COMPTE,
// BALANCE and the opening-entry journals. Main thread; each step runs in its wait window (inline in a batch
// run). A failed step is reported by its wait window and abandons the run with the silent abort (EAbort).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "accounting/balances/VariationsBalance.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELCodes.h"
#include "foundation/KELTypes.h"

namespace kel {

class TAttente;

enum TSoldeCpt { TNonSolde, TSoldeN, TSoldeNN1 };
enum TCategorieBalance { tcbClientFournisseur, tcbGeneral };

class TParametresEditionBalCpt {
public:
  bool AffColCum = true;
  bool CompteNonRevise = false;
  bool CompteNonSupervise = false;
  bool ColGene = false;
  bool TVAEncais = false;
  bool TVADE = false;
  bool TotalSSClasse = false;
  bool GestionCollabQuib = false;
  bool ExclureJnxSituInv = false;
  bool GestionCollabQuibRecap = false;
  bool ExclureCompteNonMouv = false;
  TSoldeCpt SoldeCompte = TNonSolde;
  TCategorieBalance CategorieBalance = tcbGeneral;
  char MonnaieBalCompte = 'E';
  TFourchettes CompteBalCpt{};
  TPeriodes PeriodeBalCpt{};
  std::string SAnalytique = "#";
  std::string Section1, Section2, Section3;
  std::string CodeCollab, LibelleCollab, LibelleCollabRecap;
  int32_t TypeCollab = 0;
  int32_t Language = 0;
  char MonnaieBalG = 'E';
  TPeriodes PeriodeBal{};
  bool ANouveau = false;
  TStringList ListeCpt;
  // Output of each run: at least one kept account carries a supervisor's mark.
  bool VisaSup = false;

  // The catalogue defaults (the open dossier's currency, the default ranges); periods, lists and the
  // collaborator are left as they are.
  void ChargementParametres();
};

// One row of the balance: an account, a collective of customer or supplier accounts, a result row of a
// carried-forward opening, or a VAT sub-total.
struct TLigneBalCpt {
  std::string CYC_CODE, CPT_CATEG, CPT_CODE, CPT_LIB, CPT_REGROUP_EC;
  std::array<Currency, 5> DEB_PER{}, CRE_PER{}, SOLDE_PER{};
  std::string BAL_REV, COL_CODE_REV, COL_CODE_SUP;
  std::string TYPE_TVA;
  bool CPT_COL = false;
  std::string CPT_ORDRE;
  Currency DEBIT_AN, CREDIT_AN, SOLDE_AN;
  std::string CPT_CPT_COL;  // from COMPTE, while loading
};

// The totals of one root (class, sub-class or collective root).
struct TCumulRacine {
  std::string RACINE, CATEG;
  Currency CUM_DEB, CUM_CRE, SOL_DEB, SOL_CRE, DEB_NM1, CRE_NM1, SOL_NM1, SOL_NM2, DEB_AN, CRE_AN, SOL_AN;
};

// Three groups of ten: 0 the balance-sheet accounts, 1 the management accounts, 2 both; element k of group g
// at 10g + k (see TDataModuleBalanceCompte::TableauCumuls).
using TTableauCumuls = std::array<Currency, 30>;

class TDataModuleBalanceCompte : public TVariationsLigne<TLigneBalCpt> {
public:
  TDataModuleBalanceCompte();
  ~TDataModuleBalanceCompte();
  TDataModuleBalanceCompte(const TDataModuleBalanceCompte&) = delete;
  TDataModuleBalanceCompte& operator=(const TDataModuleBalanceCompte&) = delete;

  TParametresEditionBalCpt FParametresEdition;

  // The account codes of a collaborator's client portfolio at a level, in the open firm; default: the
  // client-platform component (empty when it cannot be reached).
  std::function<TStringList(int32_t Niveau, const std::string& Code)> PortefeuilleCollaborateur;

  // Builds the balance from FParametresEdition; true when at least one row passes the filter. False without
  // building anything when the collaborator restriction is asked and the portfolio is empty.
  bool ExecuterBalanceCpt();

  // The rows the filter keeps, in the run's order.
  int32_t NbLignes() const { return static_cast<int32_t>(FVisibles.size()); }
  const TLigneBalCpt& Ligne(int32_t Index) const { return FLignes.at(FVisibles.at(Index)); }
  // Every row loaded, before the filter, in load order.
  const std::vector<TLigneBalCpt>& LignesChargees() const { return FLignes; }

  // The totals by root of the kept rows: sub-class (every row), class (no sub-total), collective root (with
  // TVADE); ordered by root.
  const std::map<std::string, TCumulRacine>& CumulsClasse() const { return FCumulsClasse; }
  const std::map<std::string, TCumulRacine>& CumulsSousClasse() const { return FCumulsSousClasse; }
  const std::map<std::string, TCumulRacine>& CumulsCollectifs() const { return FCumulsCollectifs; }
  // Per group: [0] debits and [1] credits of period 0, [2] positive and [3] negative (as positive) balances
  // of period 0, [4] and [5] the same for period 1, [6] net balance of period 2, [7] net opening balance,
  // [8] opening debits, [9] opening credits. General rows only.
  const TTableauCumuls& TableauCumuls() const { return FTableauCumuls; }

private:
  void ChargerDonnees(TAttente& Attente);
  void CalculerCumuls(TAttente& Attente);
  void Filtrer();

  std::vector<TLigneBalCpt> FLignes;
  std::vector<size_t> FVisibles;
  std::map<std::string, TCumulRacine> FCumulsClasse, FCumulsSousClasse, FCumulsCollectifs;
  TTableauCumuls FTableauCumuls{};
  TStringList ListeDosCollab;
};

// The shared instance, created on first use, living to the end of the program.
TDataModuleBalanceCompte& DataModuleBalanceCompte();

}  // namespace kel
