// The monthly comparative balance: the wide variant of the comparative balance, up to twelve columns on a
// landscape page between an opening-balance column (" À nouveau") and a total column ("Totalisation"), each
// column either a movement or, in the cumulative mode, a running balance. It shares the settings, the choice of
// accounts and TMP_BALCOMP with the five-column edition. Main thread; no Qt here.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "accounting/ledgers/BalanceComparative.h"
#include "dossier/TableMemBalArc.h"

namespace kel {

class TEditionBalanceComparativeMensuelle : public TBaseBalanceComparative {
public:
  static constexpr int MaxColonnes = 12;
  TEditionBalanceComparativeMensuelle();
  ~TEditionBalanceComparativeMensuelle();
  TEditionBalanceComparativeMensuelle(const TEditionBalanceComparativeMensuelle&) = delete;
  TEditionBalanceComparativeMensuelle& operator=(const TEditionBalanceComparativeMensuelle&) = delete;

  // Column 0 first; a period whose Deb is 0 stays blank; columns past the twelfth are not laid out.
  TPeriodesDyn PeriodeBalComp;
  // Each column is a running balance: the total shows the last column instead of the sum.
  bool Cumulee = false;

  // The editions list's defaults (the current exercise then the ones before it, every account), then
  // AfficherFeuille.
  bool ChargementTIQR();
  // Builds TMP_BALCOMP and reads the opening balances; false, after telling the user, when nothing is left.
  bool AfficherFeuille();
  std::string Filtre() const;
  // " start end" for a column of the list with a start date, blank otherwise.
  std::string EnteteColonne(int Colonne) const;
  // The stored opening balance of an account: from the opening journals when the first column starts the
  // exercise, from the simulated carry-forward entries when it starts after it, none otherwise.
  Currency ReportANouveau(const std::string& Compte) const;

  TQuickRep& QuickRep();
  std::string ExporterCSV();

private:
  struct TRapport;
  int NbColonnes() const;
  bool Vide(int Colonne) const;
  Currency Convertir(Currency Stocke, int Colonne) const;
  void ConstruireRapport();
  std::unique_ptr<TRapport> FRapport;
  std::map<std::string, Currency> FReportANouveau;
};

}  // namespace kel
