// The collected VAT still contained in the customers' balances at the revision date, from TMP_CLIENT (the
// control's split of every customer balance into its parts on receipts and on debits per VAT code and rate):
// one column per (code, rate) of the table (at most 20, in the order of the grouped read), the customer
// accounts ("C*") and the doubtful ones ("416*") with their revised balance, parts and ignored amounts, the
// collected-VAT accounts with their absolute revised balance, the totals, pre-tax bases and theoretical VAT
// per column, and the gap to justify. Also the lines of the ignored-items report. Main thread.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// The marker codes of TMP_CLIENT (spelled as stored).
inline constexpr const char* MarqueurCompteIgnore = "COMTPE_IGNORE";
inline constexpr const char* MarqueurEcritureIgnoree = "ECRITURE_IGNOREE";
inline constexpr const char* MarqueurEcritureANouveau = "ECRITURE_ANOUV";

struct TColonneSoldesClients {
  std::string Code, TauxTexte;
  Currency Taux;
};

struct TCompteSoldesClients {
  std::string Compte, Libelle;
  Currency SoldeRevision, EcrituresIgnorees;
  std::map<int32_t, Currency> Encaiss, Debit;  // by column
};

struct TCompteTVASoldesClients {
  std::string Compte, Libelle;
  std::map<int32_t, Currency> TVA;  // by column
};

class TTVASoldesClients {
public:
  // Everything read again from TMP_CLIENT and the dossier.
  void Remplir();

  std::vector<TColonneSoldesClients> Colonnes;  // column n at n - 1
  std::vector<TCompteSoldesClients> ComptesClients, AutresComptes;  // in account order
  std::vector<TCompteTVASoldesClients> ComptesTVA;  // in account order
  // Per column (index n - 1).
  std::vector<Currency> TotalEncaiss, TotalDebit, HTEncaiss, HTDebit, TVAEncaiss, Ecart;
  Currency TotalTTC, TotalIgnorees, CreanceTTC, TotalHT, CreanceHT, TVATheorique;
  // Two codes share one collected-VAT account.
  bool CompteEnDoublons = false;
  // The ignored accounts and entries, as the detail button lists them.
  std::vector<std::string> EcrituresIgnorees;

  // The column of a code (the first one allotted to it); 0 when none.
  int32_t ColonneCode(const std::string& Code) const;

private:
  void InitialiserColonnes();
  void RemplirComptesTVA();
  void RemplirComptes(bool Clients);
  void CalculerTotaux();
  void ListerEcrituresIgnorees();
  TCompteSoldesClients& Compte(std::vector<TCompteSoldesClients>& Liste, const std::string& Code);
};

}  // namespace kel
