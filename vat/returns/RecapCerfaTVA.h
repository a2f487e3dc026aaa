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
  // A column of a line of the table (TVA_COL, TVA_DED, REPORT_ANT...); 0 when the line is not there.
  Currency Valeur(char Table, int32_t Annee, int32_t Mois, const std::string& Colonne) const;
  // The "C" table's totals: per shown column, base x rate rounded to the cent, and the collected VAT less
  // their sum.
  Currency TotalColonne(char Table, const TColonneRecapTVA& Colonne) const;
  Currency BaseParTaux(const TColonneRecapTVA& Colonne) const;
  Currency TotalTVACollectee() const;
  Currency EcartAJustifier() const;

  // The boxes of the intra-community acquisitions' bases (with the CA3's "2A" and "A3"), and of the CA3's
  // regularisations ("3C;B5"; none on the simplified forms).
  static std::string BoitesAcquisitionsIC();
  static std::string BoitesRegularisations();
  // The bases the returns of the month entered for the code in the boxes of the ";"-separated list, rounded to
  // whole euros: a row counts when the code's rate is its entered rate, or, for a rate entered other than 10 or
  // 20, when the code's rate is 0; the typed base when there is one, else the computed one.
  static Currency MontantHTCode(const std::string& Boites, const std::string& Code, int32_t Annee, int32_t Mois);
  // The sum of MontantHTCode over the months of the "C" table for a shown column (0 for an empty box list).
  Currency TotalHTBoites(const std::string& Boites, const TColonneRecapTVA& Colonne) const;

private:
  TListeCodeTVA FCodesCol, FCodesDed;
};

}  // namespace kel
