// The bank complement to reverse without windows: the complement rows of the bank accounts (CBC_SAISIE), the
// balances of the recap, the checks and writes of the entry window, the import of a booked line and the
// generation of the reversing entry "ORI_RCBC" in the revision journal. Only the rows of the side the revision
// date lies on (CBC_REV_NP1 = RevisionApresFinExercice) are read or written. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/KELTypes.h"
#include "reports/U_EditionTableau.h"

namespace kel {

// The reference of the generated entry and the assistant's function code.
inline constexpr const char* ReferenceCBC = "ORI_RCBC";
inline constexpr const char* FctCodeCBC = "RCBC";

// One row being entered or imported.
struct TEnregDetailCBC {
  std::string TitreFenetre, Compte, CompteContrepartie, Libelle;
  Currency MtDeb, MtCre;
  char MonnaieEcr = 'E';
  bool Transferer = false, RevNp1 = false;
  int32_t NumeroLgnEcr = 0;
  TDateTime DateEcr = 0;
  std::string TypeTiers;
  int32_t EcrCode = 0, LeCode = 0;
};

// A bank account of the recap: balance before complement and theoretical balance; Saisi when it has rows.
struct TSoldeBanqueCBC {
  std::string Compte, Libelle;
  Currency Solde, NouveauSolde;
  bool Saisi = false;
};

// One stored row of a bank account.
struct TLigneCBC {
  int32_t Num = 0;
  std::string Contrepartie, Libelle;
  Currency Deb, Cre;
  int32_t LeCode = 0;
};

// The lower bound of the balances: 0 (none) within the exercise, the start of the next one past its end.
TDateTime DebutPeriodeCBC();
// The non-collective chart accounts beginning with "512" or "514", in code order, with their balances.
std::vector<TSoldeBanqueCBC> ChargerSoldesCBC();
// Balance of the account over the period, leaving the booked complement aside.
Currency SoldeAvantComplementCBC(const std::string& Compte);
// That balance plus the debits and minus the credits of the account's rows.
Currency CalculNouveauSoldeCBC(const std::string& Compte);
// The account's rows that have a counterpart, in table order.
std::vector<TLigneCBC> LignesCBC(const std::string& CptBanque);
// The first failing check of "&Valider" (empty when none) and its field ("Debit" or "Contrepartie").
std::string VerifierSaisieCBC(Currency Deb, Currency Cre, const std::string& Contrepartie, std::string* Champ = nullptr);
// Writes the row Num (appended when Num is not a stored row of the side) for the bank account; its number.
int32_t EnregistrerLigneCBC(int32_t Num, const std::string& CptBanque, const TEnregDetailCBC& E);
void SupprimerLigneCBC(int32_t Num);
// The row built from a booked entry line (its sides turned to the bank account's view); LeCode 0 when the line
// does not exist.
TEnregDetailCBC EnregDeLigneEcritureCBC(int32_t LeCode);
// Imports the booked line into the bank account's complement: the row of the side already holding that line is
// updated, else one is appended; false when the line does not exist.
bool ImporterLigneCBC(const std::string& CptBanque, int32_t LeCode);

// The message kept in unattended mode when there is no row.
inline constexpr const char* MessageAucuneEcritureCBC = "Il n'y a pas d'écriture à générer !";
// The entry of the side's rows. GenAuto: no question and no preview, the result returned (with the message above
// when there is no row); interactively the preview is shown and null returned.
std::unique_ptr<TORIGenRetour> GenererEcritureCBC(bool GenAuto, bool SaisieAnaAuto);

// The print "Détail des compléments de banque à contre-passer": the side's rows by bank account then counterpart,
// each account under "Compte n°" with its label and balance before complement, the rows seen from the counterpart
// (the row's credit under "Débit"), and its theoretical balance. False when there is no row; EGestion "Le compte %s
// n'existe pas !" for a row of a bank account not in the recap.
bool EditionCBC(TEditionTableau& E);

}  // namespace kel
