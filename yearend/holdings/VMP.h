// The register of the marketable securities of a dossier (VMP, one row per security, and LIGNE_VMP, its purchase
// "A" and disposal "C" lines, in the revision base) and its figures at the revision date: the net amount
// invested, the shares held and the realised result of the disposals, matched on the purchase parcels first in,
// first out. A line of quantity 0 has unit price 0 (an empty parcel). Every bound is the revision date; lines
// dated after it count only for the total without bound. Main thread, dossier open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// A purchase parcel still held: shares left, unit price, purchase date.
struct TLotVMP {
  double Qte = 0;
  double PU = 0;
  TDateTime Date = 0;
};

// The share of one parcel in a disposal: shares taken, the parcel's unit price and date, the gain (2 decimals).
struct TPartCessionVMP {
  double Qte = 0;
  double PU = 0;
  TDateTime DateAchat = 0;
  Currency PlusMoinsValue;
};

// A line of the register as the computations read it.
struct TLigneVMP {
  int32_t Code = 0;
  TDateTime Date = 0;
  std::string Mode;
  Currency Montant;
  double Qte = 0;
  int32_t EcrCodePMV = 0;
};

class TVMP {
public:
  // The purchases less the disposals of the security; with TotalDateRev only the lines up to the revision date.
  static Currency MAJTotalMontant(int32_t CodeVMP, bool TotalDateRev);
  // Shares bought less shares sold up to the revision date; lines of another mode are left out.
  static double NbrTitre(int32_t CodeVMP);
  // The realised gain (positive) or loss of the disposals up to the revision date.
  static Currency CalculPlusMoinsValue(int32_t CodeVMP);

  // The security's lines (up to the revision date with JusquaRevision), by date, mode ("A" before "C" on one
  // day), code.
  static std::vector<TLigneVMP> Lignes(int32_t CodeVMP, bool JusquaRevision);
  // Amount / quantity, 0 for a quantity of 0.
  static double PrixUnitaire(Currency Montant, double Qte);
  // Takes Qte shares sold at PrixVente from the parcels, first in first out, parcels of 0 shares skipped;
  // shares that no parcel covers realise nothing and no parcel goes below 0. Returns the sum of the parcel
  // gains (each rounded to 2 decimals); Parts, when given, receives each parcel touched.
  static Currency ImputerCession(std::vector<TLotVMP>& Lots, double PrixVente, double Qte,
                                 std::vector<TPartCessionVMP>* Parts = nullptr);
};

}  // namespace kel
