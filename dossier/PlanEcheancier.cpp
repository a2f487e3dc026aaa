// Due dates of a payment plan (see PlanEcheancier.h).
#include "dossier/PlanEcheancier.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

struct TDateEcheance {
  int Annee = 0;
  int Mois = 0;
  int Jour = 0;

  int LongueurMois() const { return KELDateHeure::NbJoursMois(Mois, Annee); }
  void MoisSuivant() {
    if (++Mois > 12) {
      Mois = 1;
      ++Annee;
    }
  }
};

// The delay in months of 30 days and the days left over. The carry into the next month subtracts the length
// of the month reached, which leaves the day beyond that month when the delay's days overflow February
// (31/01 plus 29 days gives day 32 of February): the carry is repeated until the day fits, so such a plan
// still gives a date (01/03) rather than stopping the entry.
void AppliquerDelai(TDateEcheance& D, int32_t Delai) {
  D.Mois += Delai / 30;
  if (D.Mois > 12) {
    D.Annee += D.Mois / 12;
    D.Mois -= 12 * (D.Mois / 12);
  }
  if (D.Mois == 0) {
    D.Mois = 12;
    --D.Annee;
  }
  D.Jour += Delai - 30 * (Delai / 30);
  if (D.Mois < 1 || D.Jour < 1) {
    throw EGestion(Format("Le délai de %d jours du plan d'échéancier ne donne pas de date d'échéance valide !", Delai));
  }
  while (D.Jour > D.LongueurMois()) {
    if (D.Jour < 32) {
      D.Jour = D.LongueurMois();
    } else {
      D.MoisSuivant();
      D.Jour -= D.LongueurMois();
    }
  }
}

void AppliquerJourFixe(TDateEcheance& D, int32_t Jour) {
  if (Jour < D.Jour) D.MoisSuivant();
  D.Jour = Jour;
  if (D.Jour > D.LongueurMois()) D.Jour = D.LongueurMois();
}

void AppliquerDecade(TDateEcheance& D) {
  const int fin = D.LongueurMois();
  if (D.Jour < 10) {
    D.Jour = 10;
  } else if (D.Jour < 20) {
    D.Jour = 20;
  } else if (D.Jour < fin) {
    D.Jour = fin;
  } else {
    D.MoisSuivant();
    D.Jour = 10;
  }
}

// Montant x Taux / 100 rounded once, half away from zero, to the currency's decimals. Rounding the share to
// the fourth decimal first would carry 4.95495 to 4.9550 and then to 4.96: a cent too much on the line.
Currency PartMontant(Currency Montant, Currency Taux) {
  const int32_t decimales = std::clamp<int32_t>(NbDecimalesMonetaires, 0, 4);
  __int128 pas = 1;
  for (int32_t i = decimales; i < 4; ++i) pas *= 10;
  const __int128 produit = static_cast<__int128>(Montant.Brut()) * Taux.Brut();
  const __int128 diviseur = static_cast<__int128>(Currency::Echelle) * 100 * pas;
  __int128 quotient = produit / diviseur;
  const __int128 reste = produit % diviseur;
  if (2 * (reste < 0 ? -reste : reste) >= diviseur) quotient += produit < 0 ? -1 : 1;
  return Currency::DepuisBrut(static_cast<int64_t>(quotient * pas));
}

}  // namespace

std::string CalculerEcheancesPlan(const std::string& CodePlan, TDateTime DateBase, Currency Montant) {
  std::unique_ptr<TKELQuery> lignes = KELBdd::CreerRequete(
      "DB_C_COMPTA", "SELECT * FROM LIGNE_PLAN_ECHEANCIER WHERE PEC_CODE = " + KELValSQLJet::Instance().Texte(CodePlan));
  std::string resultat;
  Currency restant = Montant;
  for (lignes->First(); !lignes->Eof(); lignes->Next()) {
    TDateEcheance d;
    DecodeDate(DateBase, d.Annee, d.Mois, d.Jour);
    const int32_t delai = lignes->FieldByName("LPE_DELAIS").AsInteger();
    if (delai != 0) AppliquerDelai(d, delai);
    if (lignes->FieldByName("LPE_FIN_MOIS").AsBoolean()) d.Jour = d.LongueurMois();
    const int32_t jour = lignes->FieldByName("LPE_JOUR").AsInteger();
    if (jour > 0) AppliquerJourFixe(d, jour);
    if (lignes->FieldByName("LPE_DECAD").AsBoolean()) AppliquerDecade(d);

    const Currency taux = lignes->FieldByName("LPE_TAUX").AsCurrency();
    Currency montantLigne = Montant;
    if (taux != Currency()) {
      montantLigne = PartMontant(Montant, taux);
      restant -= montantLigne;
      if (std::llabs(restant.Brut()) < 300) montantLigne += restant;
    }
    resultat += DateToStr(EncodeDate(d.Annee, d.Mois, d.Jour)) + ";" + CurrToStr(montantLigne) + ";";
  }
  return resultat;
}

}  // namespace kel
