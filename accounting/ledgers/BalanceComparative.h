// The comparative balance: the balance of each account over up to five periods side by side (by default the
// current exercise and the four before it), grouped by class, with a total per class and the balance-sheet,
// management and overall lines of the general classes. TEditionBalanceComparative builds TMP_BALCOMP through the
// period-balance builder, prints it and writes its spreadsheet file. Main thread; no Qt here.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dossier/context/ContexteDossier.h"
#include "foundation/KELCodes.h"
#include "foundation/KELTypes.h"

namespace kel {

class TQuickRep;

class TEditionBalanceComparative {
public:
  static constexpr const char* FctCode = "CEB3";
  static constexpr const char* TableTravail = "TMP_BALCOMP";
  TEditionBalanceComparative();
  ~TEditionBalanceComparative();
  TEditionBalanceComparative(const TEditionBalanceComparative&) = delete;
  TEditionBalanceComparative& operator=(const TEditionBalanceComparative&) = delete;

  char MonnaieBalComp = 'E';
  bool CompteSolde = false, CollectifGnx = false, ExclureJnxSituInv = false;
  // Customers, suppliers, general accounts; a start "#" selects nothing of that category.
  TFourchettes FourchetteComp;
  std::vector<std::string> ListeComptesC, ListeComptesF, ListeComptesG;
  // Column 0 first; a period whose Deb is 0 stays blank.
  TPeriodes PeriodeBalComp{};

  // The user's choice of accounts: by range (the accounts of COMPTE in it, listed by their own category) or by
  // list, per category.
  void ChargementParametres(bool bCollectifGnx, bool bCompteSolde, bool ExclureODS, bool InclureC, bool InclureF, bool InclureG,
                            bool ListeC, bool ListeF, bool ListeG, const std::string& RacineDebC, const std::string& RacineFinC,
                            const std::string& RacineDebF, const std::string& RacineFinF, const std::string& RacineDebG,
                            const std::string& RacineFinG, const std::vector<std::string>& ComptesC, const std::vector<std::string>& ComptesF,
                            const std::vector<std::string>& ComptesG);
  // The editions list's defaults (the last five exercises, every account), then AfficherFeuille.
  bool ChargementTIQR();
  // Builds TMP_BALCOMP; false, after telling the user, when nothing is left to print.
  bool AfficherFeuille();
  // Whether the user is told that nothing is left to print.
  bool AfficherMessage = true;
  // The filter the print and the file read the table with.
  std::string Filtre() const;
  // The amount of period i in the printed currency.
  Currency Convertir(Currency Stocke, int Periode) const;
  std::string EntetePeriode(int Periode) const;

  TQuickRep& QuickRep();
  std::string ExporterCSV();

private:
  struct TRapport;
  void ConstruireRapport();
  std::unique_ptr<TRapport> FRapport;
};

}  // namespace kel
