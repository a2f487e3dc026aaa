/*
 * Reads the payroll bases, one for each payroll year, and works out pay and charge totals,
 * paid-leave reference periods, activities and the list of best-paid persons. Access to a year
 * goes through BaseAnnee, whose empty alias means that the base is not connected and is tested
 * before querying. Sums over a run go through SommeRun, which splits the run at the change of
 * year, has each part read by RemunerationAnnee or ChargesAnnee, and may scale the total for
 * missing payslips. Both ask TypeChargeLigne how a line counts. Periods run from 1 to 12, and in a
 * shifted payroll period 1 is December of the year before.
 */
#include "yearend/payroll/LienPaie.h"

#include <cmath>
#include <set>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELFichier.h"
#include "foundation/log/EGestion.h"
#include "ui/TAttente.h"
#include "yearend/payroll/BulletinsPaie.h"
#include "yearend/payroll/DataModuleBDDPaie.h"
#include "yearend/payroll/EntretienDossierPaie.h"
#include "yearend/payroll/InfosVariables.h"
#include "yearend/payroll/OutilsPaie.h"
#include "yearend/payroll/PeriodesDePaie.h"
#include "yearend/payroll/RegroupementsPaie.h"

namespace kel {

namespace {

const KELValSQL& SqlLien() { return KELValSQLJet::Instance(); }

// The alias of the payroll year's base when it is connected; empty otherwise.
std::string BaseAnnee(int32_t Annee) {
  // A name that cannot be worked out and a base that is not connected end the same way, so callers
  // have a single case to test.
  std::string alias;
  try {
    alias = NomBaseMillesimePaie(Annee, true);
  } catch (const std::exception&) {
    return "";
  }
  return DataModuleBDDPaie().BaseDPaieConnecte(alias) ? alias : "";
}

// The payslip lines of the activity, or of the employee in the establishment.
std::string SelectionLignes(int32_t ActCode, const std::string& SalCode, const std::string& EtaCode) {
  // An activity code other than 0 is enough by itself, and the employee and establishment codes
  // are then ignored.
  if (ActCode != 0) return Format("BULLETIN.ACT_CODE = %d", ActCode);
  return "LIGNE_BULLETIN.SAL_CODE = " + SqlLien().Texte(SalCode) + " AND LIGNE_BULLETIN.ETA_CODE = " + SqlLien().Texte(EtaCode);
}

// Gives one row for each payslip line, not for each payslip, with both period bounds included and
// inside one year's base. The text ends in its WHERE clause, so callers append further " AND"
// conditions and then their ORDER BY.
std::string LignesDeLaRun(const std::string& Colonnes, int32_t ActCode, const std::string& SalCode,
                          const std::string& EtaCode, int32_t PeriodeDeb, int32_t PeriodeFin) {
  return "SELECT BULLETIN.BUL_CODE, BULLETIN.ACT_CODE, BULLETIN.BUL_PERIODE, LIGNE_BULLETIN.RUB_CODE, " + Colonnes +
         " FROM BULLETIN, LIGNE_BULLETIN WHERE LIGNE_BULLETIN.BUL_CODE = BULLETIN.BUL_CODE AND " +
         SelectionLignes(ActCode, SalCode, EtaCode) +
         Format(" AND BULLETIN.BUL_PERIODE >= %d AND BULLETIN.BUL_PERIODE <= %d", PeriodeDeb, PeriodeFin);
}

// Scales the sum up when some periods have neither a payslip nor the excuse of coming before the
// entry. With 12 periods, 2 before the entry and 8 payslips, 8 + 2 is not 12, so 16000 becomes 10
// / 8 * 16000 = 20000. Without any payslip the flag is raised but the sum stays, as there is
// nothing to divide by.
void Extrapoler(double& Somme, bool& Drapeau, const TCompteursPeriodes& C) {
  Drapeau = C.NbBulletins + C.NbAvantEntree != C.NbPeriodes;
  if (Drapeau && C.NbBulletins > 0)
    Somme = KELFormater::ArrondiMonnetaire(static_cast<double>(C.NbPeriodes - C.NbAvantEntree) / C.NbBulletins * Somme)
                .EnDouble();
}

// One year of a run: the sum and its counters.
using TLectureAnnee = double (*)(const std::string& SalCode, const std::string& EtaCode, const std::string& Type,
                                 int32_t ActCode, int32_t Annee, int32_t PeriodeDeb, int32_t PeriodeFin, bool Rub2000,
                                 TCompteursPeriodes& C);

// Adds up column LB_MT_3, either of rubric 2000 alone or of the rubrics below it, leaving out
// lines of type "R". The unnamed parameter is there only to fit TLectureAnnee.
double RemunerationAnnee(const std::string& SalCode, const std::string& EtaCode, const std::string&, int32_t ActCode,
                         int32_t Annee, int32_t PeriodeDeb, int32_t PeriodeFin, bool Rub2000, TCompteursPeriodes& C) {
  // Counted before the base is tested, so a year that cannot be read still weighs in the
  // extrapolation.
  C.NbPeriodes = PeriodeFin - PeriodeDeb + 1;
  double somme = 0;
  const std::string alias = BaseAnnee(Annee);
  if (!alias.empty()) {
    int32_t bulletin = -1;
    for (auto q = KELBdd::CreerRequete(alias, LignesDeLaRun("LIGNE_BULLETIN.LB_MT_3", ActCode, SalCode, EtaCode, PeriodeDeb,
                                                              PeriodeFin) +
                                                  (Rub2000 ? " AND LIGNE_BULLETIN.RUB_CODE = 2000"
                                                           : " AND LIGNE_BULLETIN.RUB_CODE < 2000") +
                                                  " ORDER BY BULLETIN.BUL_CODE");
         !q->Eof(); q->Next()) {
      const int32_t code = q->FieldByName("BUL_CODE").AsInteger();
      // Counts payslips by change of code, which holds only because the query is sorted by
      // BUL_CODE.
      if (code != bulletin) ++C.NbBulletins;
      bulletin = code;
      std::string type;
      double coef = 1;
      TypeChargeLigne(Annee, q->FieldByName("ACT_CODE").AsInteger(), q->FieldByName("RUB_CODE").AsInteger(),
                      q->FieldByName("BUL_PERIODE").AsInteger(), type, coef);
      if (type != "R") somme += q->FieldByName("LB_MT_3").AsFloat() * coef;
    }
  }
  C.NbAvantEntree = NbPeriodesAvantEntree(ActCode, C.NbPeriodes, Annee, EtaCode, SalCode, PeriodeFin, PeriodeDeb);
  return somme;
}

// Adds up column LB_MT_6 of the rubrics from 2100 on whose charge type is the one asked for.
double ChargesAnnee(const std::string& SalCode, const std::string& EtaCode, const std::string& Type, int32_t ActCode,
                    int32_t Annee, int32_t PeriodeDeb, int32_t PeriodeFin, bool, TCompteursPeriodes& C) {
  C.NbPeriodes = PeriodeFin - PeriodeDeb + 1;
  double somme = 0;
  const std::string alias = BaseAnnee(Annee);
  if (!alias.empty()) {
    // The rows come sorted by rubric, so a payslip turns up many times and out of sequence; the
    // set counts it once.
    std::set<int32_t> bulletins;
    int32_t rubrique = -1;
    std::string typeRubrique;
    double coef = 1;
    for (auto q = KELBdd::CreerRequete(alias, LignesDeLaRun("LIGNE_BULLETIN.LB_MT_6", ActCode, SalCode, EtaCode, PeriodeDeb,
                                                              PeriodeFin) +
                                                  " AND LIGNE_BULLETIN.RUB_CODE >= 2100 ORDER BY LIGNE_BULLETIN.RUB_CODE, "
                                                  "BULLETIN.BUL_PERIODE DESC");
         !q->Eof(); q->Next()) {
      // Done before the type is tested: a payslip without any charge of this type still counts as
      // present, otherwise the sum would be extrapolated for it.
      bulletins.insert(q->FieldByName("BUL_CODE").AsInteger());
      const int32_t rub = q->FieldByName("RUB_CODE").AsInteger();
      // The type of a rubric's first line (its latest period) holds for all its lines.
      if (rub != rubrique)
        TypeChargeLigne(Annee, q->FieldByName("ACT_CODE").AsInteger(), rub, q->FieldByName("BUL_PERIODE").AsInteger(),
                        typeRubrique, coef);
      // Kept even when the line is then skipped, so the type is looked up once for each rubric.
      // The coefficient stays 1 here, since TypeChargeLigne reads one only for rubrics up to 2000.
      rubrique = rub;
      if (typeRubrique != Type) continue;
      const double montant = q->FieldByName("LB_MT_6").AsFloat() * coef;
      // From rubric 5000 the sign is dropped: -120 on rubric 5100 adds 120, while on rubric 3000
      // it takes 120 off.
      somme += rub >= 5000 ? std::fabs(montant) : montant;
    }
    C.NbBulletins = static_cast<int32_t>(bulletins.size());
  }
  C.NbAvantEntree = NbPeriodesAvantEntree(ActCode, C.NbPeriodes, Annee, EtaCode, SalCode, PeriodeFin, PeriodeDeb);
  return somme;
}

// Drapeau works both ways: on entry it asks for extrapolation, on return it tells whether periods
// were missing. The run must lie in one year or in two consecutive ones, as only the first and the
// last year are read.
Currency SommeRun(TLectureAnnee Lecture, const std::string& SalCode, const std::string& EtaCode, const std::string& Type,
                  int32_t ActCode, int32_t AnneeDeb, int32_t PeriodeDeb, int32_t AnneeFin, int32_t PeriodeFin, bool Rub2000,
                  bool& Drapeau, TCompteursPeriodes& C) {
  C = {};
  double somme = 0;
  bool extrapoler = Drapeau;
  if (AnneeDeb == AnneeFin) {
    somme = Lecture(SalCode, EtaCode, Type, ActCode, AnneeDeb, PeriodeDeb, PeriodeFin, Rub2000, C);
  } else {
    // The first year is read to period 12 and the last from period 1. Period 7 of 2023 to period 6
    // of 2024 gives 6 + 6 = 12 periods.
    TCompteursPeriodes premiere, derniere;
    somme = Lecture(SalCode, EtaCode, Type, ActCode, AnneeDeb, PeriodeDeb, 12, Rub2000, premiere) +
            Lecture(SalCode, EtaCode, Type, ActCode, AnneeFin, 1, PeriodeFin, Rub2000, derniere);
    C.NbPeriodes = premiere.NbPeriodes + derniere.NbPeriodes;
    C.NbBulletins = premiere.NbBulletins + derniere.NbBulletins;
    C.NbAvantEntree = premiere.NbAvantEntree + derniere.NbAvantEntree;
    // A run over two years is extrapolated even if the caller did not ask, so Drapeau is rewritten
    // in that case too.
    extrapoler = true;
  }
  // Applied once to the joined counters, so a gap in one year is filled from the average of both.
  if (extrapoler) Extrapoler(somme, Drapeau, C);
  return Currency::DepuisDouble(somme);
}

}  // namespace

// With a shifted payroll, period 1 is named "Décembre" and period 3 "Février". A period outside 1
// to 12 gives an empty name.
std::string NomMoisPeriodePaie(int32_t Periode) {
  static const char* const mois[] = {"Janvier", "Février", "Mars",      "Avril",   "Mai",      "Juin",
                                     "Juillet", "Août",    "Septembre", "Octobre", "Novembre", "Décembre"};
  if (Periode < 1 || Periode > 12) return "";
  int32_t m = Periode;
  if (TPeriodesDePaie::PaieDecalee()) m = Periode == 1 ? 12 : Periode - 1;
  return mois[m - 1];
}

// Goes with NomMoisPeriodePaie: in a shifted payroll, period 1 of 2024 is December, so the year
// given is "2023".
std::string AnneePeriodePaie(int32_t Periode, int32_t Annee) {
  return std::to_string(Periode == 1 && TPeriodesDePaie::PaieDecalee() ? Annee - 1 : Annee);
}

// Keeps the first character only, and gives an empty type when the field is empty.
std::string TypeChargeRubrique(int32_t RubCode) {
  return ModuleInfosVariables().ChampRubrique(RubCode, "RUB_TYPE_CHARGE").substr(0, 1);
}

// Tells how a payslip line counts and for what share. Up to rubric 2000 the activity's own
// variable for that period is asked first, in its row without an establishment; otherwise, or when
// there is no such row, the rubric's general type is used with coefficient 1.
void TypeChargeLigne(int32_t Annee, int32_t ActCode, int32_t RubCode, int32_t Periode, std::string& Type, double& Coef) {
  Coef = 1;
  const std::string alias = BaseAnnee(Annee);
  if (RubCode <= 2000 && !alias.empty()) {
    auto q = KELBdd::CreerRequete(alias, Format("SELECT VAR_REGLE_DIXIEME, VAR_REGLE_MAINTIEN, VAR_ELT_8 FROM VARIABLE WHERE "
                                                "(ETA_CODE = '' OR ETA_CODE IS NULL) AND ACT_CODE = %d AND VAR_CODE = %d "
                                                "AND VAR_PERIODE = %d",
                                                ActCode, RubCode, Periode));
    if (!q->Eof()) {
      const bool dixieme = q->FieldByName("VAR_REGLE_DIXIEME").AsBoolean();
      const bool maintien = q->FieldByName("VAR_REGLE_MAINTIEN").AsBoolean();
      // Both rules give "3", the tenth alone "1", the upkeep alone "2" and neither "R", the type
      // RemunerationAnnee leaves out of its sum.
      Type = dixieme && maintien ? "3" : dixieme ? "1" : maintien ? "2" : "R";
      const double elt8 = q->FieldByName("VAR_ELT_8").AsFloat();
      // The element is a percentage: 50 gives 0.5. Zero is taken as not filled in and keeps the
      // coefficient at 1, so the line is not wiped out.
      if (elt8 != 0) Coef = elt8 / 100;
      return;
    }
  }
  Type = TypeChargeRubrique(RubCode);
}

// The last period comes before the first in the parameters, the reverse of the other methods here.
// The result goes into the count that Extrapoler takes off, so that periods before the entry are
// not treated as missing payslips.
int32_t NbPeriodesAvantEntree(int32_t ActCode, int32_t NbPeriodes, int32_t Annee, const std::string& EtaCode,
                              const std::string& SalCode, int32_t Derniere, int32_t Premiere) {
  if (!KELFichier::Existe(FichierPaieDossier(DataModuleBDDCommun().EnregDossier().DOS_CODE, Annee))) {
    // No payroll for that year: the whole run counts as before the entry when the activity (as the payroll of
    // the establishment's current period knows it) began after the run's first month.
    const std::string ouverte = BaseAnnee(MillesimePaie());
    // Period 12 is used when the current payroll is not open, its period cannot be obtained, or
    // the period is outside 1 to 12.
    int32_t periode = 12;
    if (!ouverte.empty()) {
      try {
        periode = PeriodeEnCoursEtablissement(EtaCode, ouverte);
      } catch (const EGestion&) {
        periode = 12;
      }
      if (periode < 1 || periode > 12) periode = 12;
    }
    TDateTime debut = 0, fin = 0;
    DatesPeriode(periode, MillesimePaie(), !ouverte.empty() && PaieDecalee(ouverte), debut, fin);
    int a = 0, m = 0, j = 0;
    DecodeDate(fin, a, m, j);
    // The entry is looked up in the base of the year in which the period ends, which need not be
    // the payroll year when the payroll is shifted. If that base is not connected the date is 0,
    // and the run counts as after the entry.
    const TDateTime entree = DateEntreeActivite(ActCode, SalCode, a);
    // For a run starting in July 2022, an entry on 15 March 2021 gives 0 and one on 1 September
    // 2023 gives the whole run. The range test comes first to keep EncodeDate from getting an
    // invalid month.
    return Premiere >= 1 && Premiere <= 12 && EncodeDate(Annee, Premiere, 1) > entree ? 0 : NbPeriodes;
  }
  const std::string alias = BaseAnnee(Annee);
  if (alias.empty()) return 0;
  const bool decale = PaieDecalee(alias);
  const std::string activite = ActCode != 0 ? Format("ACT_CODE = %d", ActCode)
                                            : "SAL_CODE = " + SqlLien().Texte(SalCode) + " AND ETA_CODE = " +
                                                  SqlLien().Texte(EtaCode);
  int32_t employe = 0;
  // A period counts as employed when an activity had begun by its last day. On calendar months, an
  // entry on 10 April leaves periods 4 to 12, so a run of 12 has 12 - 9 = 3 before the entry. The
  // leaving date plays no part.
  for (int32_t p = Premiere; p <= Derniere; ++p) {
    TDateTime debut = 0, fin = 0;
    DatesPeriode(p, Annee, decale, debut, fin);
    if (!KELBdd::CreerRequete(alias, "SELECT ACT_CODE FROM ACTIVITE WHERE " + activite +
                                         " AND ACT_DATE_ENT <= " + SqlLien().LaDate(fin))
             ->Eof())
      ++employe;
  }
  return NbPeriodes - employe;
}

namespace {

// The first period of the paid-leave reference year for the last payslip of Periode or before: variable 60
// element 2 of its activity, one later with the year shifted. False without a payslip.
bool DebutAnneeReferenceCP(const std::string& Alias, int32_t Periode, int32_t Annee, int32_t& V) {
  int32_t act = 0;
  std::string eta;
  bool trouve = false;
  // Rows come in rising period order and each replaces the one before, so the last one read, from
  // the latest period, is kept.
  for (auto q = KELBdd::CreerRequete(Alias, Format("SELECT BULLETIN.ACT_CODE, ACTIVITE.ETA_CODE FROM BULLETIN, ACTIVITE WHERE "
                                                   "ACTIVITE.ACT_CODE = BULLETIN.ACT_CODE AND BULLETIN.BUL_PERIODE <= %d "
                                                   "ORDER BY BULLETIN.BUL_PERIODE",
                                                   Periode));
       !q->Eof(); q->Next()) {
    act = q->FieldByName("ACT_CODE").AsInteger();
    eta = q->FieldByName("ETA_CODE").AsString();
    trouve = true;
  }
  if (!trouve) return false;
  // Montants counts from 0, so index 1 is the second element.
  V = static_cast<int32_t>(InfosVariablePaieCourte(60, act, Periode, eta, Annee).Montants[1].EnDouble());
  if (PaieDecalee(Alias)) ++V;
  return true;
}

// "<month of First> <year> / <month of Last> <Annee>", the first year the one before when Last < First.
std::string LibellePeriodes(int32_t Premiere, int32_t Derniere, int32_t Annee) {
  // In an unshifted payroll, 6 and 5 with 2024 give "Juin 2023 / Mai 2024".
  return NomMoisPeriodePaie(Premiere) + " " + std::to_string(Derniere < Premiere ? Annee - 1 : Annee) + " / " +
         NomMoisPeriodePaie(Derniere) + " " + std::to_string(Annee);
}

}  // namespace

// Gives two runs: the reference year in progress, up to Periode, then the complete one before it.
// Without a connected base or a payslip the result is returned as constructed, which
// PeriodesReferenceRenseignees lets a caller detect.
TPerRefCP PeriodesReferenceCP(int32_t Periode, int32_t Annee) {
  TPerRefCP r;
  const std::string alias = BaseAnnee(Annee);
  int32_t v = 0;
  if (alias.empty() || !DebutAnneeReferenceCP(alias, Periode, Annee, v)) return r;
  // No starting period is recorded, so the reference year is taken to begin at period 6.
  if (v == 0) v = 6;
  // The start has not come round yet this year, so the run began the year before. With v = 6 and
  // period 3 of 2024, the runs are 6/2023 to 3/2024 and 6/2022 to 5/2023.
  if (Periode < v) {
    r = {v, Periode, Annee - 1, Annee, v, v - 1, Annee - 2, Annee - 1};
  } else if (v == 1) {
    // Kept apart because v - 1 would give period 0: the run before is the whole previous year,
    // periods 1 to 12.
    r = {v, Periode, Annee, Annee, v, 12, Annee - 1, Annee - 1};
  } else {
    // With v = 6 and period 9 of 2024, the runs are 6/2024 to 9/2024 and 6/2023 to 5/2024.
    r = {v, Periode, Annee, Annee, v, v - 1, Annee - 1, Annee};
  }
  return r;
}

// N and NM1 describe the complete run of P and the same run a year earlier. EnCours takes its end
// from P but looks its start up again in the current payroll year.
void LibellesPeriodesCP(const TPerRefCP& P, std::string& EnCours, std::string& N, std::string& NM1) {
  N = LibellePeriodes(P.PD_PP, P.PF_PP, P.MF_PP);
  NM1 = LibellePeriodes(P.PD_PP, P.PF_PP, P.MF_PP - 1);
  const int32_t annee = MillesimePaie();
  const std::string alias = BaseAnnee(annee);
  int32_t v = 1;
  // Without a payslip the year is taken to start in January, which is period 2 in a shifted
  // payroll and period 1 otherwise.
  if (!alias.empty() && !DebutAnneeReferenceCP(alias, P.PF_PEC, annee, v)) v = PaieDecalee(alias) ? 2 : 1;
  std::string sansGestion;
  // The label still needs a first month, so period 6 is shown, with the note that paid leave is
  // not managed.
  if (v == 0) {
    v = 6;
    sansGestion = "\r\n(Pas de gestion des congés payés)";
  }
  EnCours = LibellePeriodes(v, P.PF_PEC, P.MF_PEC) + sansGestion;
}

// One value other than zero is enough, since periods and years are not negative; it does not check
// that the set is complete.
bool PeriodesReferenceRenseignees(const TPerRefCP& P) {
  return P.PD_PEC + P.PF_PEC + P.MD_PEC + P.MF_PEC + P.PD_PP + P.PF_PP + P.MD_PP + P.MF_PP != 0;
}

// Finds the employee's activity in force at the end of the period: entered by that day, not yet
// left, and with a payslip in that period or an earlier one. A leaving date that is null or 0
// means still employed.
int32_t ActiviteSalariePeriode(const std::string& SalCode, const std::string& EtaCode, int32_t Periode, int32_t Annee) {
  const std::string alias = BaseAnnee(Annee);
  if (alias.empty()) return 0;
  TDateTime debut = 0, fin = 0;
  DatesPeriode(Periode, Annee, PaieDecalee(alias), debut, fin);
  const std::string jour = SqlLien().LaDate(fin);
  auto q = KELBdd::CreerRequete(
      alias, Format("SELECT ACT_CODE, ACT_CUMUL_AUT FROM ACTIVITE WHERE SAL_CODE = %s AND ETA_CODE = %s AND ACT_CODE IN "
                    "(SELECT ACT_CODE FROM BULLETIN WHERE BUL_PERIODE <= %d) AND ACT_DATE_ENT <= %s AND (ACT_DATE_SOR IS "
                    "NULL OR ACT_DATE_SOR = 0 OR ACT_DATE_SOR >= %s) AND (PP_CODE IS NULL OR PP_CODE NOT IN ('AUD1', 'D1', "
                    "'D2', 'DQ', 'DB', 'DR', 'GRMS', 'MSAD', 'MSDQ', 'PI', 'V3D')) ORDER BY ACT_CODE",
                    SqlLien().Texte(SalCode), SqlLien().Texte(EtaCode), Periode, jour, jour));
  int32_t act = 0;
  // The row with the highest ACT_CODE decides alone: if it has ACT_CUMUL_AUT set the result is 0,
  // even when a lower one would have qualified.
  for (; !q->Eof(); q->Next()) act = q->FieldByName("ACT_CUMUL_AUT").AsBoolean() ? 0 : q->FieldByName("ACT_CODE").AsInteger();
  return act;
}

// With ActCode 0 it takes the employee's activity with the lowest code, in whatever establishment.
// A base that is not connected or a missing activity gives 0.
TDateTime DateEntreeActivite(int32_t ActCode, const std::string& SalCode, int32_t Annee) {
  const std::string alias = BaseAnnee(Annee);
  if (alias.empty()) return 0;
  auto q = KELBdd::CreerRequete(alias, "SELECT ACT_DATE_ENT FROM ACTIVITE WHERE " +
                                           (ActCode != 0 ? Format("ACT_CODE = %d", ActCode)
                                                         : "SAL_CODE = " + SqlLien().Texte(SalCode)) +
                                           " ORDER BY ACT_CODE");
  return q->Eof() ? 0 : q->FieldByName("ACT_DATE_ENT").AsDateTime();
}

// Hands the code back only if the current payroll's base knows it, so an empty result means
// unknown as well as not connected.
std::string EtablissementPaie(const std::string& EtaCode) {
  const std::string alias = BaseAnnee(MillesimePaie());
  if (alias.empty()) return "";
  return KELBdd::CreerRequete(alias, "SELECT ETA_CODE FROM ETABLISSEMENT WHERE ETA_CODE = " + SqlLien().Texte(EtaCode))->Eof()
             ? std::string()
             : EtaCode;
}

// Refills ED_PLUS_PAYES from the payslips of the exercise. The payroll base is closed and reopened
// on the way and not put back, so another year may be open afterwards.
void RecupererPlusPayes(const std::string& CodeDossierPaie, TAttente* Attente) {
  const TDateTime debut = DebutExercice(), fin = FinExercice();
  int ad = 0, md = 0, jd = 0, af = 0, mf = 0, jf = 0;
  DecodeDate(debut, ad, md, jd);
  DecodeDate(fin, af, mf, jf);
  int32_t annee = ad;
  // Looks for the latest year of the exercise that has a payroll file. For July 2023 to June 2024,
  // 2024 is tried first, then 2023.
  for (int32_t a = af; a >= ad; --a)
    if (KELFichier::Existe(FichierPaieDossier(CodeDossierPaie, a))) {
      annee = a;
      break;
    }
  // Tested again because the loop may have found nothing and left the first year in place.
  if (!KELFichier::Existe(FichierPaieDossier(CodeDossierPaie, annee))) return;
  if (Attente != nullptr) {
    Attente->SetTitre("Verification des données");
    Attente->SetTexte("Ouverture du dossier de paie");
  }
  TDataModuleBDDPaie& paie = DataModuleBDDPaie();
  paie.FermerDossier();
  paie.FermerCommun();
  paie.OuvrirCommun(Attente);
  paie.FMillesime = annee;
  // Leaving here keeps the existing rows, as they are deleted only once the payslips have been
  // gathered.
  if (!paie.OuvrirDossier(CodeDossierPaie, true, false)) return;
  if (Attente != nullptr) Attente->SetTexte("Récupération des bulletins...");
  CreerTableBulletins("TMP_BULL_MIEUX_REMUN", PeriodePaieDate(debut), MillesimePaieDate(debut), PeriodePaieDate(fin),
                      MillesimePaieDate(fin), MonnaieDossier(), "", "", "", "", 0, true);
  const char* const rev = "DB_D_REVISION";
  if (Attente != nullptr) Attente->SetTexte("Suppression des enregistrements...");
  // Codes beginning with "#" are kept: they are the ones made up for persons the payroll year-end
  // file does not number, and the payslips could not bring them back.
  KELBdd::ExecuterSQL(rev, "DELETE FROM ED_PLUS_PAYES WHERE SAL_CODE IS NULL OR SAL_CODE NOT LIKE '#%'");
  if (Attente != nullptr) Attente->SetTitre("Informations salariés");
  // One total for an employee and a rubric, so the same employee goes through the loop below once
  // for each rubric.
  struct TSomme {
    std::string Sal;
    int32_t Rub;
    double Montant;
  };
  std::vector<TSomme> sommes;
  for (auto q = KELBdd::CreerRequete("DB_TEMP", "SELECT SAL_CODE, RUB_CODE, SUM(LB_MT_3) AS SOMME FROM TMP_BULL_MIEUX_REMUN "
                                                "WHERE (RUB_CODE >= 2000 AND RUB_CODE <= 2009) OR RUB_CODE = 5 OR (RUB_CODE >= 50 "
                                                "AND RUB_CODE <= 59) OR (RUB_CODE >= 500 AND RUB_CODE <= 599) GROUP BY SAL_CODE, "
                                                "RUB_CODE ORDER BY SAL_CODE, SUM(LB_MT_3) DESC");
       !q->Eof(); q->Next())
    sommes.push_back({q->FieldByName("SAL_CODE").AsString(), q->FieldByName("RUB_CODE").AsInteger(),
                      q->FieldByName("SOMME").AsFloat()});
  // An employee who left during the exercise may be missing from the payroll now open, so the base
  // of its first year is the second place to look.
  const std::string anterieure = BaseAnnee(ad);
  for (const TSomme& s : sommes) {
    const std::string salarie = "SELECT SALARIE.SAL_NOM, SALARIE.SAL_NOM_MAR, SALARIE.SAL_PRE, SALARIE.SAL_NUM_VOIE, "
                                "SALARIE.SAL_NAT_VOIE, SALARIE.SAL_CPLT, SALARIE.SAL_POSTAL, SALARIE.SAL_BUREAU, "
                                "ACTIVITE.ACT_EMPLOI FROM SALARIE, ACTIVITE WHERE ACTIVITE.SAL_CODE = SALARIE.SAL_CODE AND "
                                "SALARIE.SAL_CODE = " + SqlLien().Texte(s.Sal);
    auto q = KELBdd::CreerRequete("DB_D_PAIE", salarie);
    if (q->Eof() && !anterieure.empty()) q = KELBdd::CreerRequete(anterieure, salarie);
    if (q->Eof()) continue;
    if (Attente != nullptr)
      Attente->SetTexte(Format("%s - %s...", q->FieldByName("SAL_NOM_MAR").AsString(), q->FieldByName("SAL_PRE").AsString()));
    const std::string cle = " WHERE SAL_CODE = " + SqlLien().Texte(s.Sal);
    // The amounts start at 0 and not null, because the updates below add to them and a null would
    // stay null.
    if (KELBdd::CreerRequete(rev, "SELECT SAL_CODE FROM ED_PLUS_PAYES" + cle)->Eof())
      KELBdd::ExecuterSQL(rev, "INSERT INTO ED_PLUS_PAYES (SAL_CODE, EPP_REMUN, EPP_INDEMN_ALLOC, EPP_AN, EPP_REMBOURS_DEP, "
                               "EPP_FRAIS_VOYAGES, EPP_DEP_VEH, EPP_DEP_IMMOB) VALUES (" +
                                   SqlLien().Texte(s.Sal) + ", 0, 0, 0, 0, 0, 0, 0)");
    const auto t = [&](const char* Champ) { return SqlLien().Texte(q->FieldByName(Champ).AsString()); };
    const std::string montant = KELValSQL::Monnaie(Currency::DepuisDouble(s.Montant));
    std::string cumul;
    // Only rubric 2000 and rubrics 500 to 542 change the amounts; the other rubrics selected just
    // create the row or refresh its identity.
    if (s.Rub == 2000) cumul = ", EPP_REMUN = EPP_REMUN + " + montant;
    // Moves the amount out of the pay: 30000 on rubric 2000 and 1000 on rubric 510 give EPP_REMUN
    // 29000 and EPP_AN 1000. As these are additions, the order of the rubrics does not matter.
    if (s.Rub >= 500 && s.Rub <= 542) cumul = ", EPP_AN = EPP_AN + " + montant + ", EPP_REMUN = EPP_REMUN - " + montant;
    KELBdd::ExecuterSQL(rev, "UPDATE ED_PLUS_PAYES SET EPP_NOM = " + t("SAL_NOM_MAR") + ", EPP_EMPLOI = " + t("ACT_EMPLOI") +
                                 ", EPP_ADR = " +
                                 SqlLien().Texte(q->FieldByName("SAL_NUM_VOIE").AsString() + " " +
                                                 q->FieldByName("SAL_NAT_VOIE").AsString()) +
                                 ", EPP_CPLT = " + t("SAL_CPLT") + ", EPP_CP = " + t("SAL_POSTAL") + ", EPP_BUREAU = " +
                                 t("SAL_BUREAU") + ", EPP_NOM_JF = " + t("SAL_NOM") + ", EPP_PRENOM = " + t("SAL_PRE") +
                                 ", EPP_INCLURE = " + SqlLien().Booleen(true) + cumul + cle);
    // A separate statement, so that the total is taken from the amounts the previous update has
    // just written.
    KELBdd::ExecuterSQL(rev, "UPDATE ED_PLUS_PAYES SET EPP_TOTAL = EPP_REMUN + EPP_INDEMN_ALLOC + EPP_AN + EPP_REMBOURS_DEP + "
                             "EPP_FRAIS_VOYAGES + EPP_DEP_VEH + EPP_DEP_IMMOB" + cle);
  }
}

// Extrapoler is both the request and the answer, as in SommeRun: it comes back true when payslips
// were missing from the run. The type is passed empty because RemunerationAnnee ignores it.
Currency SommeRemunerationPeriodes(const std::string& SalCode, const std::string& EtaCode, int32_t ActCode,
                                   int32_t AnneeDeb, int32_t PeriodeDeb, int32_t AnneeFin, int32_t PeriodeFin,
                                   bool Rubrique2000, bool& Extrapoler, TCompteursPeriodes& Compteurs) {
  return SommeRun(RemunerationAnnee, SalCode, EtaCode, "", ActCode, AnneeDeb, PeriodeDeb, AnneeFin, PeriodeFin,
                  Rubrique2000, Extrapoler, Compteurs);
}

Currency SommeChargesPeriodes(const std::string& SalCode, const std::string& EtaCode, const std::string& TypeCharge,
                              int32_t ActCode, int32_t AnneeDeb, int32_t PeriodeDeb, int32_t AnneeFin, int32_t PeriodeFin,
                              bool& Extrapoler, TCompteursPeriodes& Compteurs) {
  return SommeRun(ChargesAnnee, SalCode, EtaCode, TypeCharge, ActCode, AnneeDeb, PeriodeDeb, AnneeFin, PeriodeFin, false,
                  Extrapoler, Compteurs);
}

// The column number becomes part of a field name, hence the check for 1 to 10. If several lines
// match, the last one read gives the value; they are not added up.
Currency ValeurRubriqueMt(int32_t RubCode, int32_t Colonne, int32_t ActCode, const std::string& EtaCode,
                          const std::string& SalCode, int32_t Annee, int32_t Periode) {
  const std::string alias = BaseAnnee(Annee);
  if (alias.empty() || Colonne < 1 || Colonne > 10) return Currency();
  const std::string colonne = Format("LIGNE_BULLETIN.LB_MT_%d", Colonne);
  auto q = KELBdd::CreerRequete(alias, LignesDeLaRun(colonne + " AS MT", ActCode, SalCode, EtaCode, Periode, Periode) +
                                           Format(" AND LIGNE_BULLETIN.RUB_CODE = %d", RubCode));
  double valeur = 0;
  for (; !q->Eof(); q->Next()) valeur = q->FieldByName("MT").AsFloat();
  return Currency::DepuisDouble(valeur);
}

// Follows the type and sign rules of ChargesAnnee for a single period, without counting payslips
// or extrapolating.
Currency ChargesPeriode(const std::string& SalCode, const std::string& EtaCode, const std::string& TypeCharge,
                        int32_t ActCode, int32_t Annee, int32_t Periode) {
  const std::string alias = BaseAnnee(Annee);
  if (alias.empty()) return Currency();
  double somme = 0;
  for (auto q = KELBdd::CreerRequete(alias, LignesDeLaRun("LIGNE_BULLETIN.LB_MT_6", ActCode, SalCode, EtaCode, Periode, Periode) +
                                                " AND LIGNE_BULLETIN.RUB_CODE >= 2100");
       !q->Eof(); q->Next()) {
    const int32_t rub = q->FieldByName("RUB_CODE").AsInteger();
    std::string type;
    double coef = 1;
    TypeChargeLigne(Annee, q->FieldByName("ACT_CODE").AsInteger(), rub, Periode, type, coef);
    if (type != TypeCharge) continue;
    const double montant = q->FieldByName("LB_MT_6").AsFloat() * coef;
    somme += rub >= 5000 ? std::fabs(montant) : montant;
  }
  return Currency::DepuisDouble(somme);
}

Currency ValeurRubriqueMt10(int32_t RubCode, int32_t ActCode, int32_t Periode, const std::string& EtaCode,
                            const std::string& SalCode, int32_t Annee) {
  return ValeurRubriqueMt(RubCode, 10, ActCode, EtaCode, SalCode, Annee, Periode);
}

namespace {

// The year of the last monthly salary: Annee, or the one before while its payroll file is missing (three years
// in all); its base alias (empty when not open) and the latest payslip period by Periode (0 when none).
bool AnneeDernierSalaire(const std::string& SalCode, const std::string& EtaCode, int32_t Periode, int32_t& Annee,
                         std::string& Alias, int32_t& Derniere) {
  const std::string dossier = DataModuleBDDCommun().EnregDossier().DOS_CODE;
  int32_t essais = 0;
  // Annee is lowered in place, so the caller goes on with the year found. From 2024 the files of
  // 2024, 2023 and 2022 are tried, and the third one missing ends the search.
  while (!KELFichier::Existe(FichierPaieDossier(dossier, Annee))) {
    if (++essais == 3) return false;
    --Annee;
  }
  Alias = BaseAnnee(Annee);
  if (Alias.empty()) return false;
  auto q = KELBdd::CreerRequete(Alias, Format("SELECT MAX(BULLETIN.BUL_PERIODE) AS DERNIERE FROM BULLETIN, ACTIVITE WHERE "
                                              "ACTIVITE.ACT_CODE = BULLETIN.ACT_CODE AND ACTIVITE.SAL_CODE = %s AND "
                                              "ACTIVITE.ETA_CODE = %s AND BULLETIN.BUL_PERIODE <= %d AND BULLETIN.BUL_PERIODE > 0",
                                              SqlLien().Texte(SalCode), SqlLien().Texte(EtaCode), Periode));
  Derniere = q->Eof() ? 0 : q->FieldByName("DERNIERE").AsInteger();
  return true;
}

// The value of the last period of the lines read, each period starting from 0.
template <typename TLigne>
double SalaireDernierePeriode(const std::string& Alias, const std::string& Sql, TLigne Ligne) {
  // The rows must be sorted by period, as the sum restarts at each change of period. With 1000 in
  // period 3, then 1500 and -200 in period 4, the result is 1300. No rows give 0.
  double valeur = 0;
  int32_t periode = -1;
  for (auto q = KELBdd::CreerRequete(Alias, Sql); !q->Eof(); q->Next()) {
    const int32_t p = q->FieldByName("BUL_PERIODE").AsInteger();
    if (p != periode) valeur = 0;
    periode = p;
    valeur += Ligne(*q);
  }
  return valeur;
}

}  // namespace

// Takes the pay of the latest period, up to Periode, that has lines. When Annee has no payroll
// file, the search moves to an earlier year with the same upper period.
Currency DernierSalaireMensuel(const std::string& SalCode, const std::string& EtaCode, int32_t ActCode, bool Rubrique2000,
                               int32_t Periode, int32_t Annee) {
  std::string alias;
  int32_t derniere = 0;
  if (!AnneeDernierSalaire(SalCode, EtaCode, Periode, Annee, alias, derniere)) return Currency();
  const std::string sql = LignesDeLaRun("LIGNE_BULLETIN.LB_MT_3", ActCode, SalCode, EtaCode, 1, Periode) +
                          (Rubrique2000 ? " AND (LIGNE_BULLETIN.RUB_CODE < 100 OR LIGNE_BULLETIN.RUB_CODE = 2000)"
                                        : " AND (LIGNE_BULLETIN.RUB_CODE < 100 OR (LIGNE_BULLETIN.RUB_CODE >= 120 AND "
                                          "LIGNE_BULLETIN.RUB_CODE <= 2009))") +
                          " ORDER BY BULLETIN.BUL_PERIODE, LIGNE_BULLETIN.RUB_CODE";
  // Read after AnneeDernierSalaire, so the line types come from the year really used and not from
  // the one asked for.
  const int32_t annee = Annee;
  return Currency::DepuisDouble(SalaireDernierePeriode(alias, sql, [annee](TKELQuery& Q) {
    const int32_t rub = Q.FieldByName("RUB_CODE").AsInteger();
    const double mt = Q.FieldByName("LB_MT_3").AsFloat();
    // Rubrics from 2000 on are the pay itself and are added whole; the lower ones can only be
    // deducted. With 2500 on rubric 2000 and 200 on a rubric 30 of type "R" and coefficient 1, the
    // result is 2300.
    if (rub >= 2000) return mt;
    std::string type;
    double coef = 1;
    TypeChargeLigne(annee, Q.FieldByName("ACT_CODE").AsInteger(), rub, Q.FieldByName("BUL_PERIODE").AsInteger(), type, coef);
    return type == "R" || coef != 1 ? -mt * coef : 0.0;
  }));
}

// Differs from DernierSalaireMensuel in taking the type from the rubric alone, without the
// activity's variables or coefficients. It also writes two counters into the caller's temporary
// table, which stays untouched when no payroll year is found.
Currency DernierSalaireMensuelAncienneMethode(const std::string& Table, const std::string& SalCode,
                                              const std::string& EtaCode, int32_t Periode, int32_t Annee, int32_t ActCode) {
  std::string alias;
  int32_t derniere = 0;
  if (!AnneeDernierSalaire(SalCode, EtaCode, Periode, Annee, alias, derniere)) return Currency();
  // The counters are read from rubric 9953 in the latest period with a payslip, not in the period
  // asked for.
  const auto compteur = [&](int32_t Colonne) {
    return ValeurRubriqueMt(9953, Colonne, ActCode, EtaCode, SalCode, Annee, derniere).EnDouble();
  };
  // TMP_JPP is the first column less the second, so 25 and 10 give 15; TMP_JPEC is the third as it
  // stands.
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(),
                      "UPDATE " + Table + " SET TMP_JPP = " + KELValSQL::Double(compteur(1) - compteur(2)) +
                          ", TMP_JPEC = " + KELValSQL::Double(compteur(3)) + " WHERE ETA_CODE = " + SqlLien().Texte(EtaCode) +
                          " AND SAL_CODE = " + SqlLien().Texte(SalCode));
  const std::string sql = LignesDeLaRun("LIGNE_BULLETIN.LB_MT_3", ActCode, SalCode, EtaCode, 1, Periode) +
                          " AND (LIGNE_BULLETIN.RUB_CODE < 100 OR (LIGNE_BULLETIN.RUB_CODE >= 120 AND "
                          "LIGNE_BULLETIN.RUB_CODE <= 2009)) ORDER BY BULLETIN.BUL_PERIODE, LIGNE_BULLETIN.RUB_CODE";
  return Currency::DepuisDouble(SalaireDernierePeriode(alias, sql, [](TKELQuery& Q) {
    const int32_t rub = Q.FieldByName("RUB_CODE").AsInteger();
    const double mt = Q.FieldByName("LB_MT_3").AsFloat();
    if (rub >= 2000) return mt;
    return TypeChargeRubrique(rub) == "R" ? -mt : 0.0;
  }));
}

namespace {

// A grouping formula over the lines, from the first day of the first period to the first day of the last.
Currency FormuleRun(TMemTable& Lignes, const std::string& Formule, int32_t AnneeDeb, int32_t PeriodeDeb, int32_t PeriodeFin,
                    int32_t AnneeFin) {
  // Each end of the run is asked separately, as the two years may differ; a base that is not
  // connected counts as not shifted.
  const auto decale = [](int32_t Annee) {
    const std::string alias = BaseAnnee(Annee);
    return !alias.empty() && PaieDecalee(alias);
  };
  TDateTime debut = 0, fin = 0, premierFin = 0;
  DatesPeriode(PeriodeDeb, AnneeDeb, decale(AnneeDeb), debut, fin);
  DatesPeriode(PeriodeFin, AnneeFin, decale(AnneeFin), premierFin, fin);
  TCalculRegroupementPaie calcul;
  calcul.LignesBulletin = &Lignes;
  // Both bounds are the start of a period, so the end dates are dropped. Periods 1 to 3 of 2024,
  // unshifted, give 1 January to 1 March.
  calcul.PeriodeCalc = TPeriode{debut, premierFin};
  return calcul.CalculerFormule(Formule, -1, nullptr, false, false);
}

}  // namespace

// The recursion stops after one level, since each part lies wholly on one side of 2019. Period 7
// of 2018 to period 6 of 2019 becomes 7 to 12 with rubric 2144 and 1 to 6 without it.
Currency BaseBruteSSPeriode(TMemTable& Lignes, int32_t AnneeDeb, int32_t PeriodeDeb, int32_t PeriodeFin, int32_t AnneeFin) {
  // The gross base lost rubric 2144 in 2019: a run across both is read as its two parts.
  if (AnneeDeb <= 2018 && AnneeFin >= 2019)
    return BaseBruteSSPeriode(Lignes, AnneeDeb, PeriodeDeb, 12, AnneeDeb) + BaseBruteSSPeriode(Lignes, AnneeFin, 1, PeriodeFin, AnneeFin);
  return FormuleRun(Lignes, std::string("@PERIODE\r\nR[BASE_BRUTE_SS_PERIODE]") + (AnneeFin < 2019 ? " + F1[2144]" : ""),
                    AnneeDeb, PeriodeDeb, PeriodeFin, AnneeFin);
}

// Gives the charges as a percentage of Base: 4200 on 10000 is 42. A base of 0 gives 0 and avoids
// the division. Base should cover the same run as the periods passed, or the rate means nothing.
double TauxChargesPeriode(TMemTable& Lignes, int32_t AnneeDeb, int32_t PeriodeDeb, bool Fiscal, Currency Base,
                          int32_t PeriodeFin, int32_t AnneeFin) {
  if (Base.EnDouble() == 0) return 0;
  const Currency charges = FormuleRun(Lignes, Fiscal ? "@PERIODE\r\nR[CHARGES_FISCALES]" : "@PERIODE\r\nR[CHARGES_SOCIALES]",
                                      AnneeDeb, PeriodeDeb, PeriodeFin, AnneeFin);
  return charges.EnDouble() / Base.EnDouble() * 100;
}

// Gives either the last monthly salary at the end of the run in progress, or all the pay of that
// run.
Currency BaseSalaireCP(const std::string& EtaCode, const std::string& SalCode, bool Salaire, bool Rubrique2000,
                       int32_t ActCode, const TPerRefCP& P) {
  if (Salaire) return DernierSalaireMensuel(SalCode, EtaCode, ActCode, Rubrique2000, P.PF_PEC, P.MF_PEC);
  // Asks for missing payslips to be made up for. The returned flag and the counters are dropped,
  // so the caller cannot tell an extrapolated base from a complete one.
  bool extrapoler = true;
  TCompteursPeriodes compteurs;
  return SommeRemunerationPeriodes(SalCode, EtaCode, ActCode, P.MD_PEC, P.PD_PEC, P.MF_PEC, P.PF_PEC, Rubrique2000,
                                   extrapoler, compteurs);
}

}  // namespace kel
