// The recap of the VAT returns of a period, one line per return month in two tables: the bases declared per
// collected VAT code with the collected VAT ("C"), and the VAT declared per deductible code with the credit
// carried and the amounts to pay or carry forward ("D"), kept in TMP_RECAP_TVA of the temporary database. A
// code whose column totals 0 takes no column; the first ten others are shown and the total sums those ten.
// Under the bases, the collected VAT is checked against base x rate ("Ecart à justifier"). The returns come
// from the VAT assistant's list, with the values it computes. Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "vat/common/TypesTVA.h"

namespace kel {

// A return of the assistant's list and the values it computes for it.
struct TDeclarationRecapTVA {
  int32_t Annee = 0, Mois = 0;
  Currency TVACol, RembProvisoireCA12, TVADed, TVAAntDed, ReportAnt, APayer, AReporter;
};

// A shown column: its code and rate, and its position (1 to 20) among the dossier's codes.
struct TColonneRecapTVA {
  int32_t Position = 0;
  std::string Code;
  Currency Taux;
};

class TRecapCerfaTVA {
public:
  static constexpr int32_t ColonnesAffichees = 10;

  // The message that refuses the edition of an empty list ("Aucune déclaration à éditer !"), else empty.
  static std::string ControleEdition(const std::vector<TDeclarationRecapTVA>& Declarations);

  // TMP_RECAP_TVA made anew and filled from the returns, the declared VAT read from Debut to Fin.
  void Charger(const std::vector<TDeclarationRecapTVA>& Declarations, TDateTime Debut, TDateTime Fin);

  // The columns of a table ('C' or 'D'), at most ten.
  std::vector<TColonneRecapTVA> Colonnes(char Table) const;
  // The amounts of the shown columns of a line of the table, in column order.
  std::vector<Currency> Montants(char Table, int32_t Annee, int32_t Mois) const;
  // The "C" table's totals: per shown column, base x rate rounded to the cent, and the collected VAT less
  // their sum.
  Currency TotalColonne(char Table, const TColonneRecapTVA& Colonne) const;
  Currency BaseParTaux(const TColonneRecapTVA& Colonne) const;
  Currency TotalTVACollectee() const;
  Currency EcartAJustifier() const;

private:
  TListeCodeTVA FCodesCol, FCodesDed;
};

}  // namespace kel
