/*
 * Works on the contract row TSaisieCreditBail in two ways: recalculation functions rewrite its
 * dates, and control functions read it and answer a TResultatControle. RecalculerDepuisDuree sets
 * the end date and then runs RecalculerDatesEcheances, which depends on that end date.
 * ControlerDates stops at the first failure, whereas ControlerCaracteristiques gathers them all.
 * Apart from TauxTVACompte, which reads the accounting database, nothing here touches stored data
 * or keeps state between calls.
 */
#include "yearend/leasing/ControleCreditBail.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELValSQL.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "yearend/framework/UtilsORI.h"

namespace kel {
namespace controle_credit_bail {

// Checked without regard to the month: 31 is accepted for a February date, and AuJour then
// shortens it.
bool JourValide(int32_t Jour) { return Jour >= 1 && Jour <= 31; }

// The date in the month of D on the due day, or on the month's last day when it is shorter.
TDateTime AuJour(TDateTime D, int32_t Jour) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  // A due day of 31 in February 2023 gives min(31, 28), the 28th. A day below 1 is not corrected
  // here, so callers test JourValide first.
  return EncodeDate(a, m, std::min(Jour, KELDateHeure::NbJoursMois(m, a)));
}

// Colonne stays at -1 because these refusals concern a field of the form, not a cell of the
// elements' grid.
TResultatControle Refus(const std::string& Message, TChampCreditBail Champ) { return TResultatControle{Message, Champ, -1}; }

}  // namespace controle_credit_bail

using namespace controle_credit_bail;

// With a periodicity worth 3 months and a duration of 20, the end falls 60 months after Date. It
// is the anniversary itself, not the day before.
TDateTime CalculerDateFin(int32_t Periodicite, int32_t Duree, TDateTime Date) {
  if (Duree <= 0) return Date;
  return DatePlusNMois(Duree * NbMoisParPeriodicite(Periodicite), Date);
}

std::string MotFinCreditBail(TTypeFinancement Type) { return Type == tfCreditBail ? "rachat" : "fin de contrat"; }

// The first due date is reset to the origin date, so a first due date typed by hand is lost on
// each run. Needs DateRachat to be up to date, since it limits the move to the due day.
TResultatControle RecalculerDatesEcheances(TSaisieCreditBail& S) {
  if (!JourValide(S.JourEch)) return Refus(" - Le jour de l'échéance n'est pas valide.", tccJourEch);
  S.DateEch1 = S.DateOrg;
  S.PerDeb = S.DateEch1;
  // Without an origin date there is nothing to derive: the dates are cleared and the result still
  // counts as accepted.
  if (S.DateEch1 <= 0) {
    S.DateEch2 = S.PerFin = 0;
    return {};
  }
  // A periodicity that gives no months leaves r at 0, and so no second due date.
  const int32_t mois = NbMoisParPeriodicite(S.Periodicite);
  const TDateTime r = mois > 0 ? DatePlusNMois(mois, S.DateEch1) : 0;
  const TDateTime j = r > 0 ? AuJour(r, S.JourEch) : 0;
  // The due day is applied when the result does not pass the end date; otherwise the plain
  // anniversary r is kept. An end date of 0 therefore also keeps r.
  S.DateEch2 = r > 0 && j <= S.DateRachat ? j : r;
  // The first period as the contract computes it: one period from the first due date.
  const TDateTime s = DatePlusNMois(mois, S.DateEch1);
  // Origin 15 March, monthly, due day 5: r is 15 April, DateEch2 becomes 5 April, e is 14 April,
  // so the period ends on 4 April. With due day 25, DateEch2 is 25 April and the period still ends
  // on 14 April.
  const TDateTime e = s - 1;
  // Reached when the period has no length, as with 0 months: it then covers the single day of the
  // first due date.
  if (S.DateEch1 > e) S.PerFin = S.DateEch1;
  else if (S.DateEch2 < e) S.PerFin = S.DateEch2 - 1;
  else S.PerFin = s - 1;
  return {};
}

// The end date is not consulted here; ControlerDates refuses a result that lies beyond it.
TDateTime DeuxiemeEcheanceAuJour(TDateTime DateEch2, int32_t JourEch) {
  return DateEch2 > 0 && JourValide(JourEch) ? AuJour(DateEch2, JourEch) : DateEch2;
}

TResultatControle RecalculerDepuisDuree(TSaisieCreditBail& S) {
  if (S.Duree == 0) return Refus("La durée de la location financière ne peux être égale à 0", tccDuree);
  // Tested here although the cascade tests it too: DateRachat is written before the cascade runs,
  // and a later refusal would leave the row half changed.
  if (!JourValide(S.JourEch)) return Refus(" - Le jour de l'échéance n'est pas valide.", tccJourEch);
  S.DateRachat = CalculerDateFin(S.Periodicite, S.Duree, S.DateOrg);
  return RecalculerDatesEcheances(S);
}

// The order decides which message is shown when several rules fail. A date of 0 generally switches
// its rule off, but an origin date with no end date is refused by the first test.
TResultatControle ControlerDates(const TSaisieCreditBail& S) {
  const std::string w = MotFinCreditBail(S.Type);
  if (S.DateRachat < S.DateOrg)
    return Refus(Format("La date de %s est inférieure à la date d'origine.", w), tccDateRachat);
  // The end date must match the duration to the day: 1 January 2024 with 36 monthly periods
  // accepts 1 January 2027 and refuses 31 December 2026.
  if (S.DateOrg != 0 && CalculerDateFin(S.Periodicite, S.Duree, S.DateOrg) != S.DateRachat)
    return Refus(Format("La différence de mois entre votre date d'origine et votre date de %s ne correspond pas avec la durée !", w),
                 tccDuree);
  if (S.DateEch1 != 0 && S.DateEch1 > S.DateRachat)
    return Refus(Format("La date de première échéance est supérieure à la date de fin de %s", w), tccDateEch1);
  if (S.DateEch1 != 0 && S.DateEch1 < S.DateOrg)
    return Refus("La date de première échéance est inférieure à la date d'origine", tccDateEch1);
  if (S.DateEch2 != 0 && S.DateEch2 > S.DateRachat)
    return Refus(Format("La date de deuxième échéance est supérieure à la date de fin de %s ", w), tccDateEch2);
  if (S.DateEch1 != 0 && S.DateEch2 != 0 && S.DateEch1 > S.DateEch2)
    return Refus("La date de première échéance est supérieure à la date de deuxième échéance.", tccDateEch2);
  if (S.PerDeb != 0 && S.PerFin != 0 && S.PerDeb > S.PerFin)
    return Refus("La date de début de la période est supérieur à la date de fin de la période.", tccPerFin);
  if (S.PerDeb != 0 && S.PerDeb < S.DateEch1)
    return Refus("La date de début de la période est antérieure à la date de première échéance.", tccPerDeb);
  if (S.DateEch2 != 0 && S.PerDeb > S.DateEch2)
    return Refus("La date de début de la période est supérieure à la date de deuxième échéance.", tccPerDeb);
  // Equality passes, because the cascade can produce it: origin 15 March, monthly, due day 14
  // gives 14 April for both dates.
  if (S.DateEch2 != 0 && S.PerFin > S.DateEch2)
    return Refus("La date de fin de la période est supérieure à la date de deuxième échéance.", tccPerFin);
  return {};
}

TResultatControle ControlerAutreElement(const std::string& Libelle, const std::string& Compte, Currency TauxTVA,
                                        Currency Montant1, Currency Montant2) {
  // Colonne is the grid column to focus; Champ stays tccAucun since no field of the contract is
  // concerned.
  auto refus = [](const char* Message, int32_t Colonne) { return TResultatControle{Message, tccAucun, Colonne}; };
  if (Trim(Libelle).empty()) return refus("Dans \"Autres éléments\", le LIBELLE doit être renseigné !", 0);
  if (Trim(Compte).empty()) return refus("Dans \"Autres éléments\", le COMPTE doit être renseigné !", 1);
  if (TauxTVA < Currency()) return refus("Dans \"Autres éléments\", le taux de T.V.A ne peut être négatif !", 2);
  // The test is for zero, so a negative amount counts as entered, and one amount out of two is
  // enough.
  if (Montant1 == Currency() && Montant2 == Currency())
    return refus("Dans \"Autres éléments\", au moins un des deux montants doit être renseigné !", 3);
  return {};
}

TResultatControle ControlerCaracteristiques(const TSaisieCreditBail& S) {
  std::string liste;
  TChampCreditBail premier = tccAucun;
  // Adds a line for a failed point and goes on. The first failure fixes the focus, so the order of
  // the calls below is also the order of focus.
  auto point = [&](bool Echoue, const std::string& Texte, TChampCreditBail Champ) {
    if (!Echoue) return;
    liste += Texte + "\r";
    if (premier == tccAucun) premier = Champ;
  };
  const bool cb = S.Type == tfCreditBail;
  // substr accepts an account shorter than three characters, so an empty account fails this point
  // without a test of its own.
  point(S.Compte.substr(0, 3) != (cb ? "612" : "613"),
        cb ? " - La racine du compte de crédit-bail doit être 612."
           : std::string(" - La racine du compte de la location financière doit être ") + "613.",
        tccCompte);
  point(S.DateOrg <= 0, " - La date d'origine n'est pas renseignée.", tccDateOrg);
  // An origin date with a first due date of 0 fails here and again at the first due date's own
  // point; the focus then goes to the origin date or an earlier failed field.
  point(S.DateOrg > S.DateEch1, " - La date d'origine est supérieur à la date de première échéance.", tccDateOrg);
  point(S.Periodicite < 0 || S.Periodicite > 3, " - La périodicité n'est pas renseignée.", tccPeriodicite);
  point(S.Duree <= 0, " - La durée n'est pas renseignée.", tccDuree);
  point(!JourValide(S.JourEch), " - Le jour de l'échéance n'est pas valide.", tccJourEch);
  point(S.DateRachat <= 0, " - La date de rachat n'est pas renseignée.", tccDateRachat);
  point(S.Monnaie != "E" && S.Monnaie != "F", " - La monnaie n'est pas renseignée.", tccMonnaie);
  point(S.MtOrg <= Currency(), " - La valeur d'origine n'est pas renseignée.", tccMtOrg);
  point(S.Redevance <= Currency(), " - Le total des redevances n'est pas renseigné.", tccRedevance);
  point(S.DateEch1 <= 0, " - La date de première échéance n'est pas renseignée.", tccDateEch1);
  point(S.DateEch2 <= 0, " - La date de deuxième échéance n'est pas renseignée.", tccDateEch2);
  point(S.PerDeb <= 0, " - La date de début de période n'est pas renseignée.", tccPerDeb);
  point(S.PerFin <= 0, " - La date de fin de période n'est pas renseignée.", tccPerFin);
  point(S.Loyer <= Currency(), " - La valeur du loyer n'est pas renseignée.", tccLoyer);
  if (liste.empty()) return {};
  return TResultatControle{"Avant de continuer veuillez vérifier le ou les points suivants: \r" + liste, premier, -1};
}

// The empty value is what TCreditBail::CompteAssur reads as "use the settings' account", so such a
// contract follows a later change of the settings.
std::string CompteAssuranceAEnregistrer(const std::string& Saisi, const std::string& Parametre) {
  const std::string compte = Trim(Saisi);
  return compte == Trim(Parametre) ? std::string() : compte;
}

Currency TauxTVACompte(const std::string& Compte, TDateTime Date) {
  const KELValSQL& v = KELValSQLJet::Instance();
  std::unique_ptr<TKELQuery> c =
      KELBdd::CreerRequete("DB_D_COMPTA", "SELECT TVA_CODE FROM COMPTE WHERE CPT_CODE = " + v.Texte(Trim(Compte)));
  // Eof is tested first, so the field is read only when the account was found.
  if (c->Eof() || Trim(c->FieldByName("TVA_CODE").AsString()).empty()) return Currency();
  std::vector<std::pair<TDateTime, Currency>> lignes;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           "DB_D_COMPTA", "SELECT TVA_TAUX, TVA_DATE_VALIDITE FROM TVA WHERE TVA_CODE = " +
                              v.Texte(Trim(c->FieldByName("TVA_CODE").AsString())));
       !q->Eof(); q->Next()) {
    const TField& d = q->FieldByName("TVA_DATE_VALIDITE");
    // A missing date and any date below 0 both become 0, which puts them in the "without validity
    // date" class tested below.
    lignes.emplace_back(d.IsNull() ? 0.0 : std::max(0.0, static_cast<double>(d.AsDateTime())),
                        q->FieldByName("TVA_TAUX").AsCurrency());
  }
  // The index order: the rows without a validity date first.
  // Rows of one date keep the query's order (compared by their place).
  std::vector<size_t> ordre(lignes.size());
  for (size_t i = 0; i < ordre.size(); ++i) ordre[i] = i;
  // std::sort does not keep the order of equal elements; comparing the positions on a tie makes
  // the result repeatable.
  std::sort(ordre.begin(), ordre.end(), [&lignes](size_t A, size_t B) {
    return lignes[A].first != lignes[B].first ? lignes[A].first < lignes[B].first : A < B;
  });
  {
    std::vector<std::pair<double, Currency>> triees;
    triees.reserve(lignes.size());
    for (size_t i : ordre) triees.push_back(lignes[i]);
    lignes.swap(triees);
  }
  // The loop does not stop at a match, so the last one wins. With rows of no date at 5, 2010 at 10
  // and 2030 at 20, a date in 2015 takes 5, skips 2010, then ends on 20.
  Currency taux;
  for (const auto& [validite, t] : lignes)
    if (validite < 1 || validite >= Date) taux = t;
  return taux;
}

}  // namespace kel
