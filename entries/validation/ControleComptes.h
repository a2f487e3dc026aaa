// The account control the validation runs first: the active general accounts that do not fit the dossier's
// reference chart, with their balances of N, N-1 and N-2. Rows, headings and totals are kept here without Qt;
// the print window lays them out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

struct TLigneControleCompte {
  std::string Code;
  std::string Libelle;
  std::string Assimile;
  bool AvecBalance = false;  // the account has a balance row (else its balance N shows blank)
  Currency SoldeN;
  Currency SoldeN1;
  Currency SoldeN2;
};

class TControleComptes {
public:
  // The commons hold reference-chart roots for the dossier's chart (the 2025 chart's under it).
  static bool Actif();
  // Reads the accounts outside the reference chart.
  void Executer();

  const std::vector<TLigneControleCompte>& Lignes() const { return FLignes; }
  // "Contrôles des comptes (" + reference chart + ")".
  std::string Titre() const;
  // " %s - %s" of the dossier's folder name and display name.
  std::string LibelleDossier() const;
  // The firm's name.
  std::string PiedDePage() const;
  static TStringList Entetes();
  // The row's cells in the order of Entetes; amounts without zero values.
  static TStringList Cellules(const TLigneControleCompte& Ligne);
  // The totals row (empty texts for the text columns).
  TStringList Totaux() const;

private:
  std::vector<TLigneControleCompte> FLignes;
};

}  // namespace kel
