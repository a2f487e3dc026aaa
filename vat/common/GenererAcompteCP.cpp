// The paid-leave advance figures of a month's return (see GenererAcompteCP.h).
#include "vat/common/GenererAcompteCP.h"

#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Format.h"
#include "vat/common/LignesCerfaTVA.h"

namespace kel {

// Reads the stored boxes of the month in one pass, adds the gross and the deductible VAT into two
// running sums, keeps the refund and the box 29 amount apart, and derives both figures once the
// last row is read.
void TGenererAcompteCP::CalculerAcompteCp(int32_t MoisARecuperer, int32_t AnneeARecuperer, int32_t Assujetti) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      Format("SELECT CERFA_TVA.CT_CODE, LIGNE_CERFA_TVA.LCT_REF, LIGNE_CERFA_TVA.LCT_TVA FROM CERFA_TVA INNER JOIN "
             "LIGNE_CERFA_TVA ON CERFA_TVA.CT_CODE = LIGNE_CERFA_TVA.CT_CODE WHERE CERFA_TVA.CT_ANNEE = %d AND "
             "CERFA_TVA.CT_MOIS = %d AND CERFA_TVA.CT_ASSUJETTI = %d",
             AnneeARecuperer, MoisARecuperer, Assujetti));
  q->First();
  if (q->Eof()) return;
  Currency brute, deductible, remboursement, taxes;
  bool membre = false;
  for (; !q->Eof(); q->Next()) {
    const std::string boite = q->Fields()[1]->AsString();
    // A null LCT_TVA counts as zero, so an empty box leaves the sums as they are.
    const Currency montant = q->Fields()[2]->IsNull() ? Currency() : q->Fields()[2]->AsCurrency();
    if (ReferenceDansListe(boite, "08;8A;09;9B;9C;10;11;12;13;14;15;P1;P2;I1;I2;I3;I4;I5;I6;T1;T2;TC;T3;T4;T5;T6;T7") ||
        boite == "5B") {
      brute += montant;
    } else if (ReferenceDansListe(boite, "19;20;21;22") || ReferenceDansListe(boite, "30;2C")) {
      deductible += montant;
    } else if (boite == "26") {
      remboursement = montant;
    } else if (boite == "29") {
      taxes = montant;
    } else if (boite == "GRP_MEMBRE") {
      membre = montant == Currency::DepuisEntier(1);
    }
  }
  // Tested after the loop because the query sets no row order, so the GRP_MEMBRE row may come
  // last.
  if (membre) {
    FCreditARep27 = Currency();
    FTotalAPayer32 = Currency();
    return;
  }
  // With 1000 gross, 1500 deductible, 200 refund and 50 in box 29, the credit is 300 and the total
  // 50 + 1000 - 1500 = -450.
  FCreditARep27 = deductible - brute - remboursement;
  FTotalAPayer32 = taxes + brute - deductible;
}

}  // namespace kel
