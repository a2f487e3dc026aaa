/*
 * Holds the rules behind the entry of a prepaid or accrued item: texts per mode, computed amount,
 * checks and VAT rates. The functions share no state; the calculations and the check change the
 * caller's record in place. Percentage and prorata exclude each other, so the two calculation
 * functions clear one when the other takes over. The check comes last, because it recomputes the
 * amount and sets the selection of an accepted item.
 */
#include "yearend/prepaid/SaisieConstateAvance.h"

#include <cmath>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"

namespace kel {

// The mode is the index into the table, so the rows must keep the order of the enumeration. The
// table is static, which keeps the returned pointer valid after the call.
const TTextesConstateAvance* TextesConstateAvance(TTypeConstateAvance Mode) {
  static const TTextesConstateAvance textes[] = {
      {"d'une charge constatée d'avance", "Compte de charges", "Compte de charges constatées d'avance", "Mt. Constaté d'avance",
       "CCA - ", true},
      {"d'un produit constaté d'avance", "Compte de produits", "Compte de produits constatés d'avance", "Mt. Constaté d'avance",
       "PCA - ", true},
      {"d'une charge à payer", "Compte de la charge à payer", "Compte de charges à payer", "Mt. à payer", "CAP - ", false},
      {"d'un produit à recevoir", "Compte du produit à recevoir", "Compte de produits à recevoir", "Mt. à recevoir", "PAR - ", false},
  };
  return Mode <= tcaProduitRecevoir ? &textes[Mode] : nullptr;
}

std::string TitreSaisieConstateAvance(const TypeEnregChargeConstateAvance& Enreg) {
  const TTextesConstateAvance* t = TextesConstateAvance(Enreg.Mode);
  return std::string(Enreg.NumeroEnreg == -1 ? "Création " : "Modification ") + (t ? t->FinTitre : "");
}

// A stored item (number other than -1) keeps its label as it is; prefixing it again on each
// opening would give "CCA - CCA - Assurance".
std::string LibelleSaisieConstateAvance(const TypeEnregChargeConstateAvance& Enreg) {
  const TTextesConstateAvance* t = TextesConstateAvance(Enreg.Mode);
  if (Enreg.NumeroEnreg != -1 || t == nullptr) return Enreg.LibelleEcriture;
  return t->Prefixe + Enreg.LibelleEcriture;
}

char RacineCompteConstateAvance(TTypeConstateAvance Mode) {
  return Mode == tcaProduitConstateAvance || Mode == tcaProduitRecevoir ? '7' : '6';
}

// With 1200.00 and 25 % the prorata is emptied and the amount becomes 300.00. At 0 % the prorata
// stays and decides the amount.
void CalculerSaisieConstateAvance(TypeEnregChargeConstateAvance& Enreg) {
  if (Enreg.Pourcentage > Currency()) {
    Enreg.Prorata = TProrata{};
    Enreg.MontantConstateAvance = CalculerPourcentage(Enreg.Montant, Enreg.Pourcentage);
  } else {
    Enreg.MontantConstateAvance = CalculerMontantConstateAvance(Enreg.Prorata, Enreg.Pourcentage, Enreg.Montant);
  }
}

// The percentage is cleared before the calculation because that call receives both values. A
// divisor of 0 leaves the percentage in force.
void ChangerDiviseurConstateAvance(TypeEnregChargeConstateAvance& Enreg) {
  if (Enreg.Prorata.Diviseur > Currency()) Enreg.Pourcentage = Currency();
  Enreg.MontantConstateAvance = CalculerMontantConstateAvance(Enreg.Prorata, Enreg.Pourcentage, Enreg.Montant);
}

// Stops at the first failure, in the order account, amount, percentage. A refused record is
// returned unchanged.
TControleConstateAvance ControlerSaisieConstateAvance(TypeEnregChargeConstateAvance& Enreg) {
  const std::string compte = Trim(Enreg.Compte);
  if (compte.empty()) return {"Compte", "Le numéro de compte doit être renseigné !"};
  const char racine = RacineCompteConstateAvance(Enreg.Mode);
  if (compte[0] != racine) {
    // The two accrued modes also accept the opposite class: an account starting with 6 passes for
    // a product to receive, but is refused for a prepaid product.
    const bool autre = (Enreg.Mode == tcaProduitRecevoir && compte[0] == '6') || (Enreg.Mode == tcaChargeAPayer && compte[0] == '7');
    if (!autre) {
      if (Enreg.Mode == tcaChargeConstateAvance) return {"Compte", "Le compte doit être un compte de charges !"};
      if (Enreg.Mode == tcaProduitConstateAvance) return {"Compte", "Le compte doit être un compte de produits !"};
      return {"Compte", "Le compte saisie n'est pas dans les comptes autorisés !"};
    }
  }
  // A zero amount is accepted when the previous exercise's computed amount is not zero; such an
  // item then leaves the check unselected.
  if (Enreg.Montant == Currency() && Enreg.MontantConstateAvanceNM1 == Currency())
    return {"Montant", "Le montant d'origine doit être renseigné !"};
  if (Enreg.Pourcentage < Currency() || Enreg.Pourcentage > Currency::DepuisEntier(100))
    return {"Pourcentage", "Le pourcentage doit être compris entre 0 et 100.00 !"};
  Enreg.MontantConstateAvance = CalculerMontantConstateAvance(Enreg.Prorata, Enreg.Pourcentage, Enreg.Montant);
  Enreg.Cocher = Enreg.Montant != Currency();
  Enreg.Generer = false;
  return {};
}

std::vector<TTauxTVAConstateAvance> TauxTVAConstateAvance() {
  std::vector<TTauxTVAConstateAvance> r;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA",
                                                      "SELECT DISTINCT TVA_TAUX, TVA_LIB, TVA_CODE, TVA_DATE_VALIDITE\n"
                                                      "FROM TVA\n"
                                                      "WHERE (TVA_CODE <> \"NON_AFFECTE\")\n"
                                                      "ORDER BY TVA_TAUX, TVA_LIB");
  for (; !q->Eof(); q->Next()) {
    TTauxTVAConstateAvance t;
    t.Taux = q->FieldByName("TVA_TAUX").AsCurrency();
    t.Libelle = q->FieldByName("TVA_LIB").AsString();
    t.Code = Trim(q->FieldByName("TVA_CODE").AsString());
    const TField& d = q->FieldByName("TVA_DATE_VALIDITE");
    // The whole day decides: 1.75 gives 1 and counts as no date, while 2.5 is kept with its time.
    t.DateValidite = d.IsNull() || std::floor(d.AsDateTime()) <= 1 ? 0 : d.AsDateTime();
    r.push_back(std::move(t));
  }
  return r;
}

// Runs the query on each call. When several rows share the rate, the first label in sort order
// wins.
std::optional<TTauxTVAConstateAvance> TauxTVADeValeur(Currency Taux) {
  for (TTauxTVAConstateAvance& t : TauxTVAConstateAvance())
    if (t.Taux == Taux) return std::move(t);
  return std::nullopt;
}

}  // namespace kel
