// The balance by grouping code and its recap.
//
// TEditionBalanceRegroupement gathers, for each grouping code of the accounts (CPT_REGROUP_EC), the period
// balance of its accounts into TMP_BALREG of the temporary database (one run of the period-balance builder per
// grouping code, appended), removes the rows without movement, adds the review mark BAL_REV of each account and
// its VAT regime TYPE_TVA, and prints it: one line per account, totals per class, per customer and supplier
// block, per VAT regime when asked, and per grouping code split into balance-sheet and management accounts. Its
// CSV file is the preview's button. TRecapBalanceRegroupement sums TMP_BALREG per grouping code into TMP_REGRPT
// and prints one line per code and the total of the balance. Main thread; no Qt here.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "dossier/TableMemBalArc.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELCodes.h"
#include "foundation/KELTypes.h"

namespace kel {

class TKELQuery;
class TQuickRep;

enum TSoldeCompte : uint8_t { TTousComptes, TComptesSoldeN, TComptesSoldeNNM1 };

class TRecapBalanceRegroupement;

class TEditionBalanceRegroupement {
public:
  TEditionBalanceRegroupement();
  ~TEditionBalanceRegroupement();
  TEditionBalanceRegroupement(const TEditionBalanceRegroupement&) = delete;
  TEditionBalanceRegroupement& operator=(const TEditionBalanceRegroupement&) = delete;

  static constexpr const char* FctCode = "CEB2";

  // ---- Options ----
  // Grouping-code range; RgDeb "#" or empty also takes the accounts without grouping code; an empty RgFin sets
  // no upper bound.
  std::string RgDeb = "#", RgFin;
  char MonnaieBalRg = 'E';
  bool Recap = true;
  TSoldeCompte CompteSolde = TTousComptes;
  TPeriodes PeriodeBalRg{};
  std::string Analytique = "#";
  std::string Section1, Section2, Section3;
  TFourchettes FourchetteCompte;
  bool CollectifG = false, TotTVA = false, ExclureJnxSituInv = false;
  // Account bounds of the grouping-code search; an empty pair takes the dossier's default range of its category.
  std::string CompteCDeb, CompteCFin, CompteFDeb, CompteFFin, CompteGDeb, CompteGFin;
  // Whether an empty balance is told to the user.
  bool AfficherMessage = true;

  // The defaults of the editions list, then AfficherFeuille.
  bool ChargementTIQR();
  // Builds TMP_BALREG (and the recap when asked); false when it stays empty.
  bool AfficherFeuille();
  // The grouping codes the search finds, in order (three blanks for the accounts without one).
  std::vector<std::string> CodesRegroupement() const;

  TQuickRep& QuickRep();
  TRecapBalanceRegroupement& RecapBalance();
  // The CSV export of the preview's button, written whole then handed to the desktop opener: the path
  // written, empty when the write failed.
  std::string ExporterCSV();

private:
  struct TRapport;
  void ConstruireRapport();
  std::unique_ptr<TRapport> FRapport;
  std::unique_ptr<TRecapBalanceRegroupement> FRecap;
};

class TRecapBalanceRegroupement {
public:
  explicit TRecapBalanceRegroupement(TEditionBalanceRegroupement& Edition);
  ~TRecapBalanceRegroupement();
  TRecapBalanceRegroupement(const TRecapBalanceRegroupement&) = delete;
  TRecapBalanceRegroupement& operator=(const TRecapBalanceRegroupement&) = delete;

  char MonnaieBal = 'E';
  TPeriodes PeriodeBal{};
  // Leave out the balance rows of the account "40" / "41".
  bool CptFourn = false, CptClients = false;

  // Rebuilds TMP_REGRPT from TMP_BALREG.
  void ChargementRecap();
  TQuickRep& QuickRep();

private:
  struct TRapport;
  TEditionBalanceRegroupement& FEdition;
  std::unique_ptr<TRapport> FRapport;
};

}  // namespace kel
