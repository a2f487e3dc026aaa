// Records, schedules and entry templates of the subscriptions and spreadings (see AboRepart.h).
#include "yearend/spreadings/AboRepart.h"

#include <cmath>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELFormater.h"
#include "foundation/log/EGestion.h"
#include "yearend/spreadings/AboRepartInternes.h"

namespace kel {

using namespace abo_repart;

// Spaces count as empty, and the two codes that identify the row are ignored. An amount alone is
// enough to keep a line.
bool TLigneMasqueAbo::Vide() const {
  return Trim(CptDeb).empty() && Trim(CptCre).empty() && Trim(CodeTva).empty() && Montant == Currency();
}

// ---- Schedule arithmetic ----------------------------------------------------------------------------------------

int32_t PasPeriodicite(int32_t Periodicite) {
  switch (Periodicite) {
    case tpaBimestrielle: return 2;
    case tpaTrimestrielle: return 3;
    case tpaSemestrielle: return 6;
    case tpaAnnuelle: return 12;
    default: return 1;
  }
}

// A period begun counts as a whole one: 7 months by quarter give (7 + 3 - 1) / 3 = 3 periods, and
// a record without an end gives 24 / 3 = 8. Times of day are dropped before the months are
// counted.
int32_t NombrePeriodes(int32_t Periodicite, TDateTime Deb, TDateTime Fin) {
  const int32_t mois = SansDate(Fin) ? 24 : KELDateHeure::NbMoisPeriode(std::floor(Deb), std::floor(Fin));
  const int32_t pas = PasPeriodicite(Periodicite);
  if (pas == 1) return mois;
  if (mois <= 0) return 0;
  return (mois + pas - 1) / pas;
}

TDateTime RecompositionDate(int32_t Periodicite, int32_t k, const std::string& Jour, TDateTime Deb) {
  int a, m, j;
  DecodeDate(Deb, a, m, j);
  const int32_t pas = PasPeriodicite(Periodicite);
  // A yearly record keeps its start month and only the year moves, so period 1 of a record begun
  // in March 2024 falls in March 2024.
  if (Periodicite == tpaAnnuelle) {
    a += k - 1;
  } else {
    for (int32_t i = 1; i <= k; ++i) {
      // The start month is itself part of period 1, hence the shorter first step. By quarter from
      // November 2024, period 1 ends at 11 + 2 = 13, that is January 2025, and period 2 in April
      // 2025. Steps here are at most 6, so taking off 12 once is enough.
      m += i == 1 ? pas - 1 : pas;
      if (m > 12) {
        ++a;
        m -= 12;
      }
    }
  }
  const int32_t dernier = KELDateHeure::NbJoursMois(m, a);
  int32_t jour = 0;
  // Text that is not a number, a day of 0 or less and a day beyond the month all give the last
  // day: 31 becomes 30 in April.
  if (!TryStrToInt(Trim(Jour), jour) || jour <= 0 || jour > dernier) jour = dernier;
  return EncodeDate(a, m, jour);
}

std::string SuffixePeriode(int32_t Periodicite, TDateTime Date) {
  int a, m, j;
  DecodeDate(Date, a, m, j);
  switch (Periodicite) {
    case tpaBimestrielle: return Format(" - %2.2d-%2.2d/%4.4d", m - 1, m, a);
    // The number is that of the calendar quarter holding the due date, not the rank of the period
    // within the record.
    case tpaTrimestrielle: return Format(" - TR%d/%4.4d", m <= 3 ? 1 : m <= 6 ? 2 : m <= 9 ? 3 : 4, a);
    case tpaSemestrielle: return Format(" - SEM%d/%4.4d", m > 6 ? 2 : 1, a);
    case tpaAnnuelle: return Format(" - %4.4d", a);
    default: return Format(" - %2.2d/%4.4d", m, a);
  }
}

std::string GestionLibelle(TDateTime Date, const std::string& Lib, const std::string& LibEcr, int32_t Periodicite,
                           bool PerLib) {
  std::string l = LibEcr.empty() ? Lib : LibEcr;
  if (PerLib) l += SuffixePeriode(Periodicite, Date);
  return l;
}

std::string ReferenceEcheance(const std::string& ArCode, TDateTime Date) {
  int a, m, j;
  DecodeDate(Date, a, m, j);
  return Format("%s_%4.4d%2.2d%2.2d", ArCode, a, m, j);
}

std::vector<TEcheanceAbo> CalculerEcheances(const TFicheAboRepart& Fiche, const std::function<void(const std::string&)>& Progression) {
  std::vector<TEcheanceAbo> lignes;
  const TDateTime deb = std::floor(Fiche.Deb);
  const TDateTime debN = std::floor(DebutExercice());
  const TDateTime finNP1 = std::floor(FinExerciceNPlus(1));
  const int32_t n = NombrePeriodes(Fiche.Periodicite, Fiche.Deb, Fiche.Fin);
  int32_t nb = 0;
  for (int32_t k = 1; k <= n; ++k) {
    const TDateTime date = RecompositionDate(Fiche.Periodicite, k, Fiche.Jour, deb);
    // With day 5 and a start on 10 March, the March date precedes the start. It is skipped before
    // the count, so it takes no share of a spreading.
    if (date < deb) continue;
    if (SansDate(Fiche.Fin) ? date > finNP1 : date > std::floor(Fiche.Fin)) continue;
    // Counting comes before the test on the start of N. Past periods therefore keep their share:
    // 1200 over 12 months, 3 of them before N, gives 9 lines of 100 and not of 133.33.
    ++nb;
    if (Progression) Progression(Format("Mise à jour des informations pour le %s", DateToStr(date)));
    if (date < debN) continue;
    TEcheanceAbo e;
    e.ArCode = Fiche.Code;
    e.Date = date;
    // A spreading's share depends on the final count, so its lines stay at zero until the loop is
    // over.
    e.Montant = Fiche.Type == tarRepartition ? Currency() : Fiche.Montant;
    lignes.push_back(e);
  }
  if (Fiche.Type == tarRepartition && nb > 0 && !lignes.empty()) {
    const double part = Fiche.Montant.EnDouble() / nb;
    const Currency v = MontantsSansCentimes() ? Currency::DepuisEntier(KELFormater::Arrondi(part))
                                              : KELFormater::ArrondiMonnetaire(part);
    for (TEcheanceAbo& e : lignes) e.Montant = v;
    Currency total;
    for (int32_t i = 0; i < nb; ++i) total += v;
    // The total covers all nb periods, including those without a line. For 1000 over 3, the shares
    // of 333.33 add up to 999.99 and the last line becomes 333.33 + 0.01 = 333.34.
    if (total != Fiche.Montant) lignes.back().Montant = v - (total - Fiche.Montant);
  }
  return lignes;
}

// ---- Snapshot ---------------------------------------------------------------------------------------------------

TEnregAboRepart MemoriserEnreg(const TFicheAboRepart& Fiche) {
  TEnregAboRepart e;
  e.Montant = Fiche.Montant;
  e.DateDeb = Fiche.Deb;
  e.DateFin = Fiche.Fin;
  e.TypeAboRepart = Fiche.Type;
  e.Periodicite = Fiche.Periodicite;
  e.Jour = Fiche.Jour;
  e.LibEcr = Fiche.LibEcr;
  e.CptTiers = Fiche.Tiers;
  e.PerDansLib = Fiche.PerLib;
  return e;
}

namespace {

bool MemeDate(TDateTime A, TDateTime B) {
  // Two absent dates are equal, and an absent one differs from any real date. Adding or removing
  // an end date is thus seen as a change.
  if (SansDate(A) || SansDate(B)) return SansDate(A) == SansDate(B);
  return std::floor(A) == std::floor(B);
}
std::string PremiereLettre(const std::string& S) {
  const std::string t = Trim(S);
  return t.empty() ? std::string() : t.substr(0, 1);
}

}  // namespace

bool CalculModifie(const TEnregAboRepart& Enreg, const TFicheAboRepart& Fiche) {
  return Enreg.Montant != Fiche.Montant || !MemeDate(Enreg.DateDeb, Fiche.Deb) || !MemeDate(Enreg.DateFin, Fiche.Fin) ||
         Enreg.TypeAboRepart != Fiche.Type || Enreg.Periodicite != Fiche.Periodicite ||
         Trim(Enreg.Jour) != Trim(Fiche.Jour) || PremiereLettre(Enreg.CptTiers) != PremiereLettre(Fiche.Tiers);
}

bool ModifiePortantSurNX(const TEnregAboRepart& Enreg, const TFicheAboRepart& Fiche) {
  const TDateTime debN = std::floor(DebutExercice());
  // The test uses the dates of the snapshot, not those just typed, so moving the start into N does
  // not hide that the record began earlier.
  const bool avantN = (!SansDate(Enreg.DateDeb) && std::floor(Enreg.DateDeb) < debN) ||
                      (!SansDate(Enreg.DateFin) && std::floor(Enreg.DateFin) < debN);
  if (!avantN) return false;
  return Enreg.Montant != Fiche.Montant || Enreg.TypeAboRepart != Fiche.Type || Enreg.Periodicite != Fiche.Periodicite ||
         Trim(Enreg.Jour) != Trim(Fiche.Jour) || !MemeDate(Enreg.DateDeb, Fiche.Deb) || !MemeDate(Enreg.DateFin, Fiche.Fin);
}

bool FicheCloturee(const TFicheAboRepart& Fiche) {
  // The comparison is strict: a record ending on the first day of N is still open, and one without
  // an end date is never closed.
  return !SansDate(Fiche.Fin) && std::floor(Fiche.Fin) < std::floor(DebutExercice());
}

}  // namespace kel
