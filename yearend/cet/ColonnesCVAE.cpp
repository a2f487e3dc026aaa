// The CVAE frame's columns (see ColonnesCVAE.h).
#include "yearend/cet/ColonnesCVAE.h"

#include "booklet/engine/U_Generation.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELDateHeure.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"
#include "foundation/Conversions.h"

namespace kel {

namespace {

const char* const PasDExercice = "Pas d'exercice";

std::string Du(TDateTime Deb, TDateTime Fin) { return "du " + DateToStr(Deb) + " au " + DateToStr(Fin); }

// The column of an exercise: its dates and its period, or "Pas d'exercice".
TPeriodeColonneCVAE Exercice(TDateTime Deb, TDateTime Fin) {
  TPeriodeColonneCVAE c;
  // The start alone decides: when it is 0 the end date is ignored, and Deb and Fin both stay 0.
  if (Deb == 0) {
    c.Ligne1 = PasDExercice;
    return c;
  }
  c.Ligne1 = Du(Deb, Fin);
  c.Deb = Deb;
  c.Fin = Fin;
  return c;
}

TPeriodeColonneCVAE Periode(TDateTime Deb, TDateTime Fin) {
  TPeriodeColonneCVAE c;
  c.Ligne1 = Du(Deb, Fin);
  c.Deb = Deb;
  c.Fin = Fin;
  return c;
}

}  // namespace

TCalendrierCVAE CalendrierDossierCVAE() {
  TCalendrierCVAE c;
  c.DebN = DebutExercice();
  c.FinN = FinExercice();
  c.DebN1 = DebutExerciceNMoins(1);
  c.FinN1 = FinExerciceNMoins(1);
  c.DebN2 = DebutExerciceNMoins(2);
  c.FinN2 = FinExerciceNMoins(2);
  c.DebN3 = DebutExerciceNMoins(3);
  c.FinN3 = FinExerciceNMoins(3);
  c.Revision = DateRevision();
  return c;
}

// Compares civil years only: yN and yP are the years in which N and N-1 end, sP the one in which
// N-1 starts. The branches are tried in order and each fills all three columns; the provision
// captions come last because they read the finished lines.
TColonnesCVAE AfficherPeriodesColonnes(const TCalendrierCVAE& C) {
  TColonnesCVAE r;
  const int32_t yN = KELDateHeure::Annee(C.FinN);
  const int32_t yR = KELDateHeure::Annee(C.Revision);
  r.AffichageProratiserN_1 = yR != yN;
  // The first exercise's column 1, also used by the calendars no case below settles.
  const auto premier = [&] {
    // An exercise begun before the revision year is cut to 1 January: started 01/10/2023 and
    // revised at 31/12/2024, it gives 01/01/2024 to 31/12/2024. Started 01/03/2024, it keeps its
    // own start.
    const TDateTime debut = KELDateHeure::Annee(C.DebN) < yR ? EncodeDate(yR, 1, 1) : C.DebN;
    r.Colonnes[0] = Periode(debut, C.Revision);
    r.Colonnes[1].Ligne1 = PasDExercice;
    r.Colonnes[2].Ligne1 = PasDExercice;
    r.AcompteN2Actif = KELDateHeure::Annee(C.DebN) != yR;
  };
  if (C.DebN1 == 0) {
    premier();
  } else {
    const int32_t yP = KELDateHeure::Annee(C.FinN1);
    const int32_t sP = KELDateHeure::Annee(C.DebN1);
    if (yP == yN - 1) {
      r.Colonnes[0] = Periode(C.DebN, C.Revision);
      r.Colonnes[1] = Exercice(C.DebN1, C.FinN1);
      r.Colonnes[2] = Exercice(C.DebN2, C.FinN2);
    } else if (yP == yN && sP == yP - 1) {
      // Two exercises end in the same year, such as N-1 from 01/07/2023 to 30/06/2024 and N from
      // 01/07/2024. Column 1 shows both, but its Deb and Fin stay those of N.
      r.Colonnes[0] = Periode(C.DebN, C.Revision);
      // N's text must move to Ligne2 before Ligne1 is overwritten with N-1.
      r.Colonnes[0].Ligne2 = r.Colonnes[0].Ligne1;
      r.Colonnes[0].Ligne1 = Du(C.DebN1, C.FinN1);
      r.Colonnes[1] = Exercice(C.DebN2, C.FinN2);
      r.Colonnes[2] = Exercice(C.DebN3, C.FinN3);
    } else if (yP == yN && sP == yN - 2) {
      // Column 1: from 1 January to the end of N-1, then N; column 2 the year before; column 3 N-1 whole.
      r.Colonnes[0] = Periode(C.DebN, C.Revision);
      // With N-1 from 01/07/2022 to 31/03/2024, column 1 opens with 01/01/2024 to 31/03/2024,
      // column 2 holds 01/07/2022 to 31/12/2023 and column 3 all of N-1, so columns 2 and 3
      // overlap.
      r.Colonnes[0].Ligne2 = r.Colonnes[0].Ligne1;
      r.Colonnes[0].Ligne1 = Du(EncodeDate(yN, 1, 1), C.FinN1);
      r.Colonnes[1] = Periode(C.DebN1, EncodeDate(yN - 1, 12, 31));
      r.Colonnes[2] = Exercice(C.DebN1, C.FinN1);
    } else if (yP == yN - 2) {
      if (yR == yN) {
        // No exercise ended in the year before, so N is split at the new year: begun 01/01/2023
        // and ending in 2024, its 2023 part goes to column 2.
        r.Colonnes[0] = Periode(EncodeDate(yN, 1, 1), C.Revision);
        r.Colonnes[1] = Periode(C.DebN, EncodeDate(yN - 1, 12, 31));
      } else {
        // The revision date is outside the year N ends in, so column 1 has no figures yet; it gets
        // a one-day period and column 2 takes N up to the revision date.
        r.Colonne1Active = false;
        r.Colonnes[0] = Periode(EncodeDate(yN, 1, 1), EncodeDate(yN, 1, 1));
        r.Colonnes[1] = Periode(C.DebN, C.Revision);
      }
      r.Colonnes[2] = Exercice(C.DebN1, C.FinN1);
    } else {
      premier();
      // Must follow premier(), which may have just set it to false.
      r.AcompteN2Actif = true;
    }
  }
  // When column 1 shows two exercises, the caption takes the second line, which is N.
  r.PeriodeProvisionN = r.Colonnes[0].Ligne2.empty() ? r.Colonnes[0].Ligne1 : r.Colonnes[0].Ligne2;
  r.PeriodeProvisionN_1 = r.Colonnes[1].Ligne1;
  return r;
}

std::string AnneeEnCoursDeDepot(bool ArretActivite, int32_t AnneeFinN, const std::array<int32_t, 3>& AnneesColonnes) {
  if (ArretActivite && AnneeFinN == 2026)
    for (int32_t a : AnneesColonnes)
      if (a == 2026) return "2026";
  return "2025";
}

int ColonneEnCoursDeDepot(const std::string& Annee, const std::array<int32_t, 3>& AnneesColonnes) {
  // Two columns can share a year, and the highest index wins: {2025, 2025, 2024} with "2025" gives
  // 1.
  for (int k = 2; k >= 0; --k)
    if (std::to_string(AnneesColonnes[k]) == Annee) return k;
  return -1;
}

TRegroupementsCVAE RegroupementsCVAE(const std::string& Plan, char Imposition, const std::string& Regime) {
  // "NOT" with 'S' must be caught here, before the plain "NOT" case below. A regime other than
  // "RS" or "RN" leaves VA empty while CA is still set.
  if (Plan == "BIC" || Plan == "ASS" || (Plan == "NOT" && Imposition == 'S')) {
    TRegroupementsCVAE r;
    r.CA = "CVAE_CA_BIC";
    if (Regime == "RS") r.VA = "C33E_117";
    if (Regime == "RN") r.VA = "C59E_SA";
    return r;
  }
  if (Plan == "BNC") return {"35E_EXB", "CVAE_CA_BNC"};
  if (Plan == "BNA") return {"BNA_EXB", "CVAE_CA_BNA"};
  if (Plan == "NOT") return {"NOT_35E_EXB", "CVAE_CA_NOT"};
  if (Plan == "SCI") return {"72EVA", "CVAE_CA_SCI"};
  return {};
}

TRegroupementsCVAE RegroupementsDossierCVAE() {
  return RegroupementsCVAE(PlanReferenceDossier(), ImpositionDossier(), RegimeFiscalDossier());
}

Currency CalculerRegroupementLiasse(const std::string& Code, bool SansExtraComptable1Niveau) {
  TGenerationES g;
  g.SansProgression = true;
  g.IgnorerExtraComptable1Niveau = SansExtraComptable1Niveau;
  TPeriodes p;
  const TDateTime r = DateRevision();
  // Index 0 is exercise N, the only one whose value is returned; it stops at the revision date
  // when there is one.
  p[0] = TPeriode{DebutExercice(), r != 0 ? r : FinExercice()};
  for (int32_t k = 1; k < 5; ++k) p[k] = TPeriode{DebutExerciceNMoins(k), FinExerciceNMoins(k)};
  g.SetPeriodes(p);
  g.FListeRegroup = {Code};
  g.Executer();
  const int32_t i = g.FRegroupCalc.IndexOf(Code);
  if (i < 0) throw EGestion(Format("Regroupement \"%s\" non trouvé !", Code.c_str()));
  return g.FRegroupCalc.Lire(i, 0, cdcDebit);
}

}  // namespace kel
