// The reduced-activity relief rules of the CFE (see DegrevementActiviteCET.h).
#include "yearend/cet/DegrevementActiviteCET.h"

#include "foundation/KELDateHeure.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KELNombres.h"
#include "yearend/cet/ServicesCET.h"

namespace kel {

namespace {

// Works out the CFE relief for reduced activity in steps that hold no state. DispositionDegrevAct
// compares the years of the exercise and of the revision date to choose the imposition years and
// their captions. CalculerDegrevAct gives the relief of one pair of years and the exercise's share
// of it. ReservationDegrevAct then takes that layout and the shares, and tells what to book and
// whether as a relief or a provision.
std::string MonnaieDA(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }

}  // namespace

TDispositionDegrevAct DispositionDegrevAct(TDateTime Debut, TDateTime Fin, TDateTime Revision) {
  const int32_t s = KELDateHeure::Annee(Debut), e = KELDateHeure::Annee(Fin), r = KELDateHeure::Annee(Revision);
  // A revision on 31 December closes the imposition year, so the relief is final; on another date
  // it is only a provision for the period so far.
  const bool finAnnee = TrenteEtUnDecembreCET(Revision);
  const std::string rs = std::to_string(r);
  const std::string boxRevision =
      finAnnee ? "Dégrèvement " + rs : "Provision " + rs + " du " + KELFormater::Date(Debut) + " au " + KELFormater::Date(Revision);
  TDispositionDegrevAct d;
  if (s == e) {
    d.MillesimeN = true;
    d.ColonneN1 = true;
    d.LibelleBoxN = boxRevision;
    d.AnneeEcrN = rs;
    d.ColonneMasquer = 5;
    d.ColonneMasquerAvis = 10;
  } else if (s < e && e - r == 1) {
    d.MillesimeN_1 = true;
    d.LibelleBoxN_1 = boxRevision;
    d.AnneeEcrN_1 = rs;
    d.ColonneMasquer = 7;
    d.ColonneMasquerAvis = 11;
  } else {
    // Both years are shown. With the same exercise revised on 30/06/2024, N-1 reads "Dégrèvement
    // 2023" and N reads "Provision 2024 du 01/01/2024 au 30/06/2024". The two grid masks keep
    // their default of 0.
    d.MillesimeN_1 = d.MillesimeN = true;
    d.ColonneN1 = true;
    d.AffichageProratiserN_1 = false;
    d.LibelleBoxN_1 = "Dégrèvement " + std::to_string(r - 1);
    d.AnneeEcrN_1 = std::to_string(r - 1);
    if (finAnnee)
      d.LibelleBoxN = "Dégrèvement " + rs;
    else if (s == r)
      d.LibelleBoxN = boxRevision;
    else
      d.LibelleBoxN = "Provision " + rs + " du 01/01/" + rs + " au " + KELFormater::Date(Revision);
    d.AnneeEcrN = rs;
  }
  return d;
}

TCalculDegrevAct CalculerDegrevAct(Currency BaseAvant, Currency BaseApres, Currency Avis, const std::string& AnneeAvant,
                                   const std::string& AnneeApres, const std::string& AnneeFormule, bool Proratiser, int32_t Mois,
                                   bool Edition) {
  TCalculDegrevAct c;
  c.Variation = BaseApres - BaseAvant;
  // Equal bases stop here too, with the "positive" text. Montant and PartExercice stay 0, which
  // ReservationDegrevAct takes as nothing to book.
  if (c.Variation >= Currency()) {
    c.Resultat = "La variation (" + AnneeAvant + " - " + AnneeApres + ") est positive, il n'y a pas de dégrèvement à calculer.";
    return c;
  }
  c.Resultat = "La variation (" + AnneeAvant + " - " + AnneeApres + ") est négative, il y a un dégrèvement à calculer.";
  // A base of the earlier year at 0 cannot fall: its term counts 0 rather than dividing by it.
  c.Montant = Avis - Currency::DepuisDouble(DivisionSecurisee(Avis.EnDouble() * BaseApres.EnDouble(), BaseAvant.EnDouble()));
  c.Formule = "Montant du dégrèvement au titre de " + AnneeFormule + (Edition ? " " : " : ") + MonnaieDA(Avis) + " - (" + MonnaieDA(Avis) + " * " +
              MonnaieDA(BaseApres) + " / " + MonnaieDA(BaseAvant) + ") = " + MonnaieDA(c.Montant);
  const double part = c.Montant.EnDouble() * Mois / 12.0;
  // Mois counts only when Proratiser is set. For a relief of 100 over 5 months the share is
  // 41.6667 in print and 41.67 otherwise.
  c.PartExercice = !Proratiser ? c.Montant : Edition ? Currency::DepuisDouble(part) : KELFormater::ArrondiMonnetaire(part);
  return c;
}

std::string AnneeFormuleDegrevActN_1(int32_t S, int32_t R) {
  if (R == S) return std::to_string(R);
  // Past the starting year, N-1 is the year before the revision: S = 2022 and R = 2024 give
  // "2023".
  if (R - S >= 1 && R - S <= 3) return std::to_string(R - 1);
  return std::string();
}

std::string LibelleEcritureDegrevAct(bool Degrevement, const std::string& Annee) {
  return Degrevement ? "Dégrèv. CFE " + Annee + " réduct. activité " : "Provision CFE " + Annee + " dégrèv. activité ";
}

TReservationDegrevAct ReservationDegrevAct(const TDispositionDegrevAct& D, Currency PartN_1, Currency PartN, bool FinAnnee) {
  TReservationDegrevAct r;
  const Currency zero;
  if (D.MillesimeN_1 && D.MillesimeN) {
    if (PartN_1 == zero && PartN == zero) {
      r.Message = "Il n'y a pas d'écriture à générer !";
      return r;
    }
    // Each year is booked on its own share, so one can be booked without the other. N-1 is already
    // over at the revision date and always gets the relief wording; N gets it only at a year end.
    // The year texts stay empty for the caller to derive.
    r.N_1 = PartN_1 != zero;
    r.N = PartN != zero;
    r.DegrevementN_1 = true;
    r.DegrevementN = FinAnnee;
  } else if (D.MillesimeN_1 && PartN_1 != zero) {
    r.N_1 = true;
    r.DegrevementN_1 = FinAnnee;
    r.AnneeN_1 = D.AnneeEcrN_1;
  } else if (D.MillesimeN && PartN != zero) {
    r.N = true;
    r.DegrevementN = FinAnnee;
    r.AnneeN = D.AnneeEcrN;
  } else {
    r.Message = "Il n'y a pas d'écriture à générer !";
  }
  return r;
}

}  // namespace kel
