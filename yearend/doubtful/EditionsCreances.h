// The doubtful receivables' statements, without windows: the range of customers a print covers, and the rows
// of the customer sheets and of the irrecoverable receivables worked out from a print file (CreerFichierCreance).
// Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// A customer of the selection list, in its order (account, then third party).
struct TTiersSelection {
  std::string Compte;
  int32_t TierCode = 0;
};
// The third parties from (CompteDebut, TiersDebut) to (CompteFin, TiersFin), in list order: those of the start
// account from TiersDebut on, those of the accounts strictly between, those of the end account up to TiersFin
// (the start account's rule first, so equal start and end accounts give the codes from TiersDebut on).
std::vector<int32_t> TiersEditionCreance(const std::vector<TTiersSelection>& Liste, const std::string& CompteDebut, int32_t TiersDebut,
                                         const std::string& CompteFin, int32_t TiersFin);

// One line of a customer sheet.
struct TLigneFicheCreance {
  TDateTime Date = 0;
  std::string Piece, Libelle;
  Currency TTC, TxTVA, TVA, HT, TxProv, Provision;
  bool Imprimee = false;  // a line of 0 HT or 0 TTC is not printed, but counts in the totals
};
// The sheet of a doubtful customer.
struct TFicheCreance {
  int32_t TierCode = 0;
  std::string Compte, RaisonSociale, Adresse;  // the address lines joined by "\r"
  int32_t Type = 0;
  std::string CptCreance, CptDotation, CptReprise;
  Currency ProvCloture, ProvOuverture, Dotation, Reprise, PourcProv;
  std::vector<TLigneFicheCreance> Lignes;
  Currency TotalTTC, TotalHT, TotalTVA, TotalProvision;
};
// The sheets of the print file NomTable, by account, name and third party, their lines by date.
std::vector<TFicheCreance> FichesCreances(const std::string& NomTable);

// A line of the irrecoverable receivables' statement.
struct TLigneIrrecouvrable {
  std::string Compte, RaisonSociale;
  Currency TTC, HT;
};
// One line per irrecoverable third party (CRE_TYPE 1) of the print file, by account, name and third party.
std::vector<TLigneIrrecouvrable> LignesIrrecouvrables(const std::string& NomTable);

// A line of the effect on the result: allowance and reversal from the provisions (none for an irrecoverable
// receivable not doubtful in N-1), the irrecoverable HT, and Reprise - Dotation - Irrecouvrable.
struct TLigneIncidence {
  std::string Compte, RaisonSociale;
  Currency Dotation, Reprise, Irrecouvrable, Incidence;
};
// One line per third party of the print file, by account, name and third party.
std::vector<TLigneIncidence> LignesIncidence(const std::string& NomTable);

// The recapitulation of the unpaid invoices of an irrecoverable customer.
struct TRecapFactures {
  int32_t TierCode = 0;
  std::string RaisonSociale, Adresse1, Adresse2, Adresse3;
  std::vector<TLigneFicheCreance> Lignes;  // Tva rounded to the amounts
  Currency TotalTTC, TotalHT, TotalTVA;
};
// The irrecoverable third parties (CRE_TYPE 1) of the print file, by account, name and third party.
std::vector<TRecapFactures> RecapFacturesImpayees(const std::string& NomTable);

// A line of the table of doubtful receivables and their provisions.
struct TLigneTableauCreance {
  std::string Client;
  Currency Ouverture, Reglements, Irrecouvrables, Douteuses, Cloture, Base, Taux, ProvOuverture, Dotation, Reprise, ProvCloture;
  std::string Motif;
};
struct TTableauCreances {
  std::vector<TLigneTableauCreance> Lignes;
  TLigneTableauCreance Total;  // Taux: the average rate of depreciation
  std::string Legende;         // "* Motif de dépréciation " and the motives, trimmed
};
// The table from TMP_TABLEAU_CREANCE as it stands (ExistenceCreances).
TTableauCreances TableauCreances();

// The allowance (the positive differences of closing and opening provisions) and the reversal (the negative ones)
// over every receivable.
void DonneesExtraComptablesCreances(Currency& Dotation, Currency& Reprise);

}  // namespace kel
