// The account control the validation runs first: the active general accounts that do not fit the dossier's
// reference chart, with their balances of N, N-1 and N-2. Rows, headings and totals are kept here without Qt,
// and so is the print they make, a table print of the report library; the print window shows it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "reports/U_EditionTableau.h"
#include "reports/U_QuickRep.h"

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

// What the account-control print lays out: each row's cells in the order of TControleComptes::Entetes.
struct TDonneesEditionCtlCpte {
  std::string Titre;
  std::string Dossier;
  std::string Pied;
  std::vector<TStringList> Lignes;
  TStringList Totaux;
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
  // The title, the dossier, the foot, the rows' cells and the totals of the print.
  TDonneesEditionCtlCpte DonneesEdition() const;

private:
  std::vector<TLigneControleCompte> FLignes;
};

// The account-control print as a table edition: the header frames (firm, dossier, edition date), the title,
// the headings, a detail per row, the totals after the last row, the firm's name and the page number at the
// foot.
TEditionTableau EditionCtlCpte(TDonneesEditionCtlCpte Donnees);
std::unique_ptr<TQuickRep> CreerEditionCtlCpte(TDonneesEditionCtlCpte Donnees);

}  // namespace kel
