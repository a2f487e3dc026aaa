// The bank-statement allocations the client made on the web (iFonda) written into the dossier's statement
// lines (KEL_BANQUE_LIGNE): a line allocated as a whole gets its account and note, a split line is replaced
// by the line itself and its split rows; a line allocated to an account carrying amounts excluding VAT has
// its VAT split off onto the VAT account of the account's code. The statements to apply are those named by
// the "CIRB" rows of the web copy's journal; the allocations are read from the review window's temporary
// table TMP_RECUP_KEL_BANQUE (DB_TEMP), with the accounts the collaborator corrected.
//
// Nothing is written while the statements are read: the dossier's statements run together in one
// transaction block, then the web copy's rows of the applied statements (their lines, splits, bank
// details, tasks and their "CIRB" journal rows, by SE_CODE) are deleted in one batch, then each statement's
// allocation progress is written to the firm-wide KEL_BANQUE. A statement none of whose lines exists in
// the dossier stays on the web with its journal row; a line whose VAT the dossier already split off is not
// written again (its web rows outlived a run whose web batch failed). Values reach SQL as literals (double
// quotes, inner ones doubled). Lines added by several splits of one statement and lot in one run take
// order numbers that follow each other, the first from the dossier's highest. Main thread, dossier and its web copy open.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/KELTypes.h"
#include "ui/BarresProgression.h"
#include "ui/TListeErreurs.h"

namespace kel {

class TTransaction;

// One statement line to write.
struct TEnregKelBanqueLigne {
  int32_t Lot = 0;
  int32_t Ordre = 0;
  int32_t KelCode = 0;
  std::string Compte;
  std::string Piece;
  std::string Libelle;
  std::string Note;
  std::string Document;
  Currency Debit, DebitM;    // as received, as allocated
  Currency Credit, CreditM;
  TDateTime DateM = 0;
  char Nature = 'O';         // 'O' allocated as a whole, 'M' split line, 'A' line added by a split
};

class TRecuperationCptKELBanque {
public:
  TRecuperationCptKELBanque();
  ~TRecuperationCptKELBanque();
  TRecuperationCptKELBanque(const TRecuperationCptKELBanque&) = delete;
  TRecuperationCptKELBanque& operator=(const TRecuperationCptKELBanque&) = delete;

  // Reads the statements to apply, runs the recovery under the progress dialog and prepares the report;
  // always true.
  bool Executer();

  // The two-bar progress dialog whose work is the recovery.
  TDoubleBarreProgression DoubleBarreRecup;
  // After Executer: lines only when some line could not be split automatically (the caller shows it).
  const TListeErreurs& FormErreurKelBanque() const { return FErreurs; }
  int NbErreurs() const { return FNbErreurs; }
  // The statements read from the journal, each once.
  const std::vector<int32_t>& ListeReleve() const { return FListeReleve; }

private:
  void Recuperer();
  void TraiterReleve(int32_t KelCode);
  // The rows of the temporary table for line CodeLigne applied; the lot of the local line.
  void TraiterLigne(int32_t KelCode, int32_t CodeLigne, int32_t Lot);
  void VentilerTVA(TEnregKelBanqueLigne& Enreg, bool Insertion, int32_t CodeLigne);
  void InsererLigne(const TEnregKelBanqueLigne& Enreg);
  void ModifierLigne(TEnregKelBanqueLigne Enreg, int32_t CodeLigne);
  void MettreAJourAvancement(int32_t KelCode);
  void Signaler(const std::string& Ligne);

  std::vector<int32_t> FListeReleve;
  std::map<int32_t, std::vector<int32_t>> FLignesJournal;  // SE_CODE of the "CIRB" rows of each statement
  TListeErreurs FErreurs;
  std::vector<std::string> FListeRequetes;
  std::unique_ptr<TTransaction> TransactionSynchro;
  std::map<std::pair<int32_t, int32_t>, int32_t> FDerniersOrdres;  // (statement, lot) -> last order given
  int FNbErreurs = 0;
};

// Installs the recovery as the web integration's bank-allocation step; its report, when it has lines, is
// shown as the "Contrôles" list.
void InstallerRecuperationCptKELBanque();

}  // namespace kel
