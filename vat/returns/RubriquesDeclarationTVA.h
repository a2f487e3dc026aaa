// The amounts and texts of the boxes of a VAT return, from its classified lines (TMP_DETAIL_GEN_TVA) and the
// earlier returns of the exercise, into TMP_SAISIE_HT and TMP_REGROUP: the bases by box and VAT code and their
// distribution to the rate boxes; the cumulative boxes less what the earlier returns declared, the carried
// credit, the header texts, the CA12 instalments and the paid-leave advance; the tax office's address; the
// vehicle taxes; and, for the single taxable person, the members' returns.
//
// A return is cumulative: the books are read from the start of the exercise and a base box receives the
// exercise-to-date base less what the earlier returns declared, so a monthly, quarterly or annual return is
// computed the same way. Box amounts are whole units (halves away from zero) except the CA3 boxes "23" and
// "R51" to "R54", which keep their cents; a box that no page of the return shows has no row and takes nothing.
// Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "vat/returns/TravailDeclarationTVA.h"

namespace kel {

class TRubriquesDeclarationTVA {
public:
  explicit TRubriquesDeclarationTVA(TContexteDeclarationTVA& Contexte) : FContexte(Contexte) {}

  // The box's amounts cumulated (Cumuler) or replaced, each first rounded to a whole unit unless the box keeps
  // its cents; with AvecTexte its text becomes Texte. A box without a row is left alone.
  void AjouterMontantRubrique(const std::string& Ref, const std::string& Texte, bool Cumuler, bool AvecTexte,
                              Currency TVA, Currency HT);
  // Adds Montant to the column (MT_ANTERIEUR, MT_COMPTA or MT_REGUL) of the row (box, code, rate box), made
  // when missing, then MT_CALC = whole MT_COMPTA - MT_ANTERIEUR + whole MT_REGUL.
  void CumulerSaisieHT(const std::string& Ref, const std::string& RefRepart, const std::string& CodeTVA, Currency Taux,
                       TDateTime DateTaux, Currency Montant, const std::string& Colonne);
  // VAT = base x rate / 100 in whole units; the rate box (and, for a CA3 box 35 to 46, box "14") receives the
  // base and the VAT.
  void RepartirTVA(const std::string& CodeTVA, const std::string& RefRepart, Currency Taux, Currency Base);

  void CalculerSaisieHT();
  void CalculerRubriquesCumulees();
  void ChargerAdresseCDI();
  void ChargerTaxesVehiculesTIC();
  // The members' 3310-M-AU returns of the month added into the single taxable person's return.
  void RecupDecl3310MAU();

  // The VAT boxes recomputed from the bases of TMP_SAISIE_HT after a base was typed on a page: the gross VAT
  // boxes reset, then per VAT code and rate date the rate box's VAT from its base (one rounding per box), the
  // intra-community and import VAT line by line, each cut to the cent, then totalled in whole units.
  // Remises, when given, names the boxes of the page the reset may touch ("HT;box", "TVA;box": the page's
  // boxes not typed in); without it every gross VAT box is reset.
  void RecalculerTVADepuisHT(const std::set<std::string>* Remises = nullptr);

  // The box keeps its cents (CA3 "23", "R51" to "R54").
  bool GardeCentimes(const std::string& Ref) const;

private:
  TContexteDeclarationTVA& FContexte;
};

// The item codes of the vehicle-tax assistant and their boxes on the CA12, CA12A and CA3 forms ("-": none).
struct TBoiteTaxeVehicule {
  const char* Code;
  const char* CA12;
  const char* CA12A;
  const char* CA3;
};
const std::vector<TBoiteTaxeVehicule>& BoitesTaxesVehicules();

// Montant x Taux / 100, cut to the cent toward zero.
Currency TVATronqueeCentimes(Currency Montant, Currency Taux);

}  // namespace kel
