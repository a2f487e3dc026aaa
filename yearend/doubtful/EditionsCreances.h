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

}  // namespace kel
