// The value-added contribution (CVAE) of a dossier for the three civil-year columns of the CVAE frame: the
// inputs of the single CET_CVAE row (DB_D_REVISION), the additional-tax rates of CET_TAXE_ADD (DB_C_REVISION),
// the CET settings, and the computation itself.
//
// CalculerCVAE is a pure function of its inputs: every result is a whole number of euros (halves away from
// zero) computed exactly on the fixed-point amounts; a result beyond the 64-bit currency range raises EGestion
// and nothing is stored. Only CVAE_COTIS_TOT_N1 and CVAE_COTIS_TOT_N2 are written back (EnregistrerCotisationsCVAE).
// Main thread for the database functions.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

// The inputs of one column (k = 1 .. 3: the civil year of the end of exercise N, the one before, two before).
struct TColonneCVAE {
  int32_t Annee = 0;
  Currency VA, CA, CAGR, CFE, EXO, RED;
  Currency AcompteVerse;  // columns 1 and 2 only
  std::string MoisCARef;  // the text of the turnover month edit
};

struct TEntreesCVAE {
  std::array<TColonneCVAE, 3> Colonnes;
  std::array<std::string, 2> MoisPeriode;  // the texts of the civil-period month edits of columns 1 and 2
  bool AffichageProratiserN_1 = true;
  bool GestionTaxeAdd = false;
  bool GestionContribComplementaire = false;
  bool LimitVA = false;    // "Aucune limitation de la valeur ajoutée"
  bool VAIntegrExo = false;
  bool DossierGroupe = false;  // parent or member company of a group
  std::map<int32_t, double> TauxTaxeAdd;  // CTA_MILLESIME -> CTA_TAXE
  double TauxFraisGestion = 0;            // CET_FRAIS_GESTION
  double TauxContribComplementaire = 0;   // CET_TAUX_CONTRIB_COMPLEMENTAIRE
};

struct TResultatCVAE {
  Currency CARef, VARetenu, TauxImposition, Cotisation, Abattement, CotisApAbatt, CotisExoReduc, CotisMini, TaxeAdd,
      FraisGestion, ContribComplementaire, CotisTotal;
  // Columns 1 and 2 only.
  Currency CotisationTotale, PartCotisPer, ChargePayer, ChargeConstAva;
  Currency CotisTotStockee;  // the contribution and its fees on it, for CVAE_COTIS_TOT_N1 / _N2
};

struct TCalculCVAE {
  std::array<TResultatCVAE, 3> Colonnes;
  std::string MessageCotisationMin;  // empty: the message stays hidden
};

// Thresholds and year tables of the computation.
Currency CotisationMinimumCVAE(int32_t Annee);
Currency AbattementCVAE(int32_t Annee);

TCalculCVAE CalculerCVAE(const TEntreesCVAE& Entrees);

// The rate as the frame shows it: four decimals when it is exactly 0.375, else two ("0,3750", "0,28").
std::string TexteTauxImpositionCVAE(Currency Taux);

// ---- The dossier's data ---------------------------------------------------------------------------------------

// The inputs from the open dossier: the CET_CVAE row (an empty table gives zeros), the settings, the rates, the
// group flag, the years of the columns from the end of exercise N. The month texts are those of the row
// (CVAE_CA_REF_PRO_N1 .. N3, CVAE_PRORATA_N1 and N2); the frame replaces them with its edits.
TEntreesCVAE LireEntreesCVAE(bool AffichageProratiserN_1);

// Writes CVAE_COTIS_TOT_N1 and CVAE_COTIS_TOT_N2 of the computation into the row, its empty amounts set to 0.
void EnregistrerCotisationsCVAE(const TCalculCVAE& Calcul);

// The month counts of the five edits (CVAE_CA_REF_PRO_N1 .. N3, CVAE_PRORATA_N1, N2); an empty or
// non-numeric text stores 0.
void EnregistrerNbMoisCVAE(const std::array<std::string, 3>& MoisCARef, const std::array<std::string, 2>& MoisPeriode);

// The row's amount columns that are null set to 0 (with every write of the row); filled amounts kept.
void CompleterZerosCVAE();

// DOS_ARRET_ACTIVITE of the open dossier's commons record is not 0.
bool ArretActiviteDossierCVAE();

// The row inserted when the table is empty, with CVAE_PRORATA_N1 = 12.
void CreerLigneCVAE();

}  // namespace kel
