// The theoretical VAT control of the ledger: entry by entry, the VAT the pre-tax lines should have produced
// (their VAT code's rate at the line's VAT date), the VAT actually booked on the VAT accounts, and for VAT due
// on receipts what each customer was invoiced and paid per VAT code. The findings go into tables of the
// temporary database (DB_TEMP) that the VAT control windows and prints read afterwards:
//   - the pre-tax table (NomTableHT, "TMP_HT"): amount, rate and theoretical VAT per code, account and entry;
//   - the VAT-account table (NomTableTVA, "TMP_TVA", only with ComptesTVA): booked VAT per code, VAT account
//     and entry;
//   - the customer table (NomTableCLIENT, "TMP_CLIENT"): the customer amounts per code and entry;
//   - TMP_ERREURS_CONTROLE: the settings errors met, one per error code and account.
// With ControlerEcart, the VAT-return transfer entries are left out and the entries whose booked VAT differs
// from the theoretical VAT by more than the dossier's tolerance are marked "L".
//
// The ledger is read one query per month of the period; the VAT code rows are read once, when the object is
// made; the customer analysis works on memory tables loaded once per run. The tables are built in memory and
// written to the temporary database at the end of a run: a run that fails before leaves the tables of the
// previous one as they were, and their rows are written in one write block, undone as a whole when it fails. A pre-tax account missing from the chart costs its own lines only
// (error 4, "Compte "%s" non trouvé !"); the other lines of its month are analysed.
//
// Runs on the main thread under the program's wait windows; a failure is shown by the window and ends the run
// with the silent abort. The temporary tables outlive the object.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "vat/common/TypesTVA.h"

namespace kel {

class TGenererTVATheorique {
public:
  // Error codes of TMP_ERREURS_CONTROLE.
  static constexpr int32_t ErreurCodeNonTrouve = 0;
  static constexpr int32_t ErreurCompteSansCode = 1;
  static constexpr int32_t ErreurANouveau = 2;
  static constexpr int32_t ErreurCompteReference = 3;
  static constexpr int32_t ErreurCompteAbsent = 4;

  // Makes TMP_ERREURS_CONTROLE anew and reads the VAT code rows.
  TGenererTVATheorique();
  ~TGenererTVATheorique();
  TGenererTVATheorique(const TGenererTVATheorique&) = delete;
  TGenererTVATheorique& operator=(const TGenererTVATheorique&) = delete;

  bool ComptesTVA() const;
  void SetComptesTVA(bool Valeur);
  bool ControlerEcart() const;
  void SetControlerEcart(bool Valeur);
  // A VAT-bearing class-6 account without code is recorded under the code "code absent".
  void SetForcerRac6SansTVA(bool Valeur);
  TColDed ColDed() const;
  void SetColDed(TColDed Valeur);
  const std::string& NomTableHT() const;
  void SetNomTableHT(const std::string& Valeur);
  const std::string& NomTableTVA() const;
  void SetNomTableTVA(const std::string& Valeur);
  const std::string& NomTableCLIENT() const;
  void SetNomTableCLIENT(const std::string& Valeur);
  // The last date analysed; 0 analyses the current exercise and the next one.
  TDateTime DateLimite() const;
  void SetDateLimite(TDateTime Valeur);

  // The analysis, then the gap step with ControlerEcart. Each run starts from empty tables.
  void Executer();
  // Analyses one entry again (after a correction), with the settlement entries and memory tables of the last
  // Executer; the rows of the entry are replaced in the tables.
  void ControlerEcriture(int32_t EcrCode);
  // The messages of the VAT errors (every code but 2 and 3) / of the customer-balance errors (2 and 3), by
  // code then account.
  std::vector<std::string> ObtenirListeErreursTVA() const;
  std::vector<std::string> ObtenirListeErreursSoldeClient() const;

  struct TDonnees;

private:
  std::unique_ptr<TDonnees> D;
};

}  // namespace kel
