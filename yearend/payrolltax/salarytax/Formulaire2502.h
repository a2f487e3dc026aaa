// The salary-tax annual regularisation 2502, without windows: the year's tax at the annual thresholds recorded
// as the regularisation's ledger row (less the tax computed on the instalments), the boxes of the two pages of
// its form built in TS_2502 (bases and taxes by rate and sector, percentages, instalments paid, franchise, décote,
// abattement, carries, tax office and firm), the declared balance read back from the boxes the user completes,
// the check of an excess's assignment, and its deletion. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"
#include "yearend/payrolltax/salarytax/CalculTaxeSalaires.h"

namespace kel {

class TDatamoduleTS;
class TDeclarationsTS;

// The form of a regularisation, as PreparerDeclaration2502 leaves it for its preview.
struct TDeclaration2502 {
  TDateTime Echeance = 0;
  std::string Prefixe;
  bool Nouvelle = false;
  // The two pages and their preview document entries ("path;DB_D_REVISION;TS_2502").
  std::string Chemin1, Chemin2, Document1, Document2;
};

// The franchise, décote and abattement boxes, from the gross tax G in whole euros.
struct TMontants2502 {
  int64_t Franchise = 0, Decote = 0, Abattement = 0;
  bool AvecAbattement = false;
};
// SeuilFranchise TS_PARAM_FRANCHISE, Bas/Haut the annual décote thresholds, Soumis and SeuilAbattement the
// dossier's abattement setting and the year's threshold, F the franchise of the ledger row.
TMontants2502 CalculerMontants2502(int64_t G, Currency SeuilFranchise, Currency Bas, Currency Haut, bool Soumis,
                                   Currency SeuilAbattement, Currency F);
// The gross tax in whole euros: per sector the six taxes rounded, summed, times the sector's percentage / 100,
// rounded; the four sectors added.
int64_t TaxeBrute2502(const TRetourTaxeNetteDue& R);

class TFormulaire2502 {
public:
  TFormulaire2502(TDatamoduleTS& Donnees, TDeclarationsTS& Declarations) : FDonnees(Donnees), FDeclarations(Declarations) {}

  // The overwrite question when the regularisation row is the chosen period, then Generer2502.
  bool Declarer(TRetourTaxeNetteDue& Resultat, bool& Editer);
  bool Generer2502(TRetourTaxeNetteDue& Resultat, bool& Editer);
  TDeclaration2502 PreparerDeclaration2502(const TRetourTaxeNetteDue& Resultat);
  // The regularisation row's declared balance, TAXE_VRST less TAXE_EXCE, as each reading of the row stores it.
  void EnregistrerSolde();
  bool ExcedentAffecte() const;
  // The refusals of a reprint; empty when the form may be shown again.
  std::string RefusReedition() const;
  bool Supprimer();

private:
  TDatamoduleTS& FDonnees;
  TDeclarationsTS& FDeclarations;
};

}  // namespace kel
