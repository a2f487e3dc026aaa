// The payroll link: what the year-end assistants read from a dossier's own payroll, one payroll year base at
// a time (the open year, N-1 .. N-4, N+1): month labels of payroll periods, the charge type of a payslip
// line, and the sums of salary lines and of contributions over a run of periods, extrapolated when payslips
// are missing. A year whose base is not connected reads nothing (0). No state of its own; main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

class TAttente;
class TMemTable;

// "Janvier" .. "Décembre" for periods 1 to 12, the month before with the open year shifted (period 1 is
// "Décembre"); empty for any other value.
std::string NomMoisPeriodePaie(int32_t Periode);
// The calendar year of the period as text: the payroll year, less one for period 1 of a shifted year.
std::string AnneePeriodePaie(int32_t Periode, int32_t Annee);
// The first character of the rubric's charge type; empty for an unknown rubric.
std::string TypeChargeRubrique(int32_t RubCode);
// The charge type of a payslip line and its coefficient: for a rubric up to 2000 with an activity row of
// VARIABLE for the period, "3" (tenth and upkeep rules), "1" (tenth), "2" (upkeep) or "R" (neither), the
// coefficient VAR_ELT_8 / 100 when it is not 0; otherwise the rubric's type, coefficient 1.
void TypeChargeLigne(int32_t Annee, int32_t ActCode, int32_t RubCode, int32_t Periode, std::string& Type, double& Coef);
// The periods of the run First..Last of year Annee in which the activity (ActCode 0: the employee SalCode in
// the establishment EtaCode) was not yet employed. Without that year's payroll file: all of them when the
// activity (read in the year of the establishment's current period) began after the first month, else none;
// 0 when the file is there but its base not open.
int32_t NbPeriodesAvantEntree(int32_t ActCode, int32_t NbPeriodes, int32_t Annee, const std::string& EtaCode,
                              const std::string& SalCode, int32_t Derniere, int32_t Premiere);

// The paid-leave reference periods of a payroll period: the current acquisition period (first and last
// period, year of each) and the previous one. All zero when not set.
struct TPerRefCP {
  int32_t PD_PEC = 0, PF_PEC = 0, MD_PEC = 0, MF_PEC = 0, PD_PP = 0, PF_PP = 0, MD_PP = 0, MF_PP = 0;
};
// From the last payslip of period Periode or before in year Annee: the reference year starts at the period
// of variable 60 element 2 of its activity (one later with the year shifted; 6 when none), the current
// period running to Periode, the previous one the twelve periods before. Zeros without a payslip.
TPerRefCP PeriodesReferenceCP(int32_t Periode, int32_t Annee);
bool PeriodesReferenceRenseignees(const TPerRefCP& P);
// The labels of the current acquisition period (from its activity's first month in the open payroll year,
// "(Pas de gestion des congés payés)" on a second line when none is set), of the last year and of the year
// before: "Octobre 2022 / Septembre 2023".
void LibellesPeriodesCP(const TPerRefCP& P, std::string& EnCours, std::string& N, std::string& NM1);

// The activity to read the employee's payslips of the period with: among the employee's activities in the
// establishment with a payslip of the period or before, entered by the period's last day and not left
// before it, outside the pay plans of directors, trainees and the like, the last one; 0 when it may be
// combined with others (ACT_CUMUL_AUT), when there is none or the year's base is not open.
int32_t ActiviteSalariePeriode(const std::string& SalCode, const std::string& EtaCode, int32_t Periode, int32_t Annee);
// ACT_DATE_ENT of the first activity (ActCode, or the employee's when 0) of the year; 0 without its base.
TDateTime DateEntreeActivite(int32_t ActCode, const std::string& SalCode, int32_t Annee);
// The code when the open payroll year's ETABLISSEMENT has it, else empty.
std::string EtablissementPaie(const std::string& EtaCode);

// The counters of a run: its periods, the payslips read, the periods before the entry.
struct TCompteursPeriodes {
  int32_t NbPeriodes = 0, NbBulletins = 0, NbAvantEntree = 0;
};
// Salary lines (LB_MT_3 x coefficient, "R" lines left out) of rubric 2000 (Rubrique2000) or below 2000, from
// period PeriodeDeb of AnneeDeb to PeriodeFin of AnneeFin. With Extrapoler on entry (always over two
// years), Extrapoler becomes whether payslips + periods before entry fall short of the periods, and then the
// sum is scaled to (periods - periods before entry) / payslips.
Currency SommeRemunerationPeriodes(const std::string& SalCode, const std::string& EtaCode, int32_t ActCode,
                                   int32_t AnneeDeb, int32_t PeriodeDeb, int32_t AnneeFin, int32_t PeriodeFin,
                                   bool Rubrique2000, bool& Extrapoler, TCompteursPeriodes& Compteurs);
// Contributions (rubric 2100 on, LB_MT_6 x coefficient, an absolute value from rubric 5000) whose charge type,
// taken from each rubric's first line, is TypeCharge; the same run, counters and extrapolation.
Currency SommeChargesPeriodes(const std::string& SalCode, const std::string& EtaCode, const std::string& TypeCharge,
                              int32_t ActCode, int32_t AnneeDeb, int32_t PeriodeDeb, int32_t AnneeFin, int32_t PeriodeFin,
                              bool& Extrapoler, TCompteursPeriodes& Compteurs);
// Amount column Colonne (1..10) of the rubric on the period's payslip, the last row; 0 when none.
Currency ValeurRubriqueMt(int32_t RubCode, int32_t Colonne, int32_t ActCode, const std::string& EtaCode,
                          const std::string& SalCode, int32_t Annee, int32_t Periode);

// Contributions of one period (rubric 2100 on, LB_MT_6 x coefficient, an absolute value from rubric 5000) of
// charge type TypeCharge, the type taken line by line.
Currency ChargesPeriode(const std::string& SalCode, const std::string& EtaCode, const std::string& TypeCharge,
                        int32_t ActCode, int32_t Annee, int32_t Periode);
// LB_MT_10 of the rubric on the period's payslip (the value of one day for rubrics 9006 to 9008).
Currency ValeurRubriqueMt10(int32_t RubCode, int32_t ActCode, int32_t Periode, const std::string& EtaCode,
                            const std::string& SalCode, int32_t Annee);
// The salary of the last month paid by period Periode of year Annee (the year before, and the one before that,
// while the year's payroll file is missing; 0 for a file whose base is not open): the latest period's lines of
// rubrics below 100 and 2000 (Rubrique2000) or 120 to 2009, rubrics from 2000 adding LB_MT_3, those below
// subtracting LB_MT_3 x coefficient when their type is "R" or their coefficient not 1.
Currency DernierSalaireMensuel(const std::string& SalCode, const std::string& EtaCode, int32_t ActCode, bool Rubrique2000,
                               int32_t Periode, int32_t Annee);
// The same for the old paid-leave method: rubrics below 100 or 120 to 2009, a rubric below 2000 of the
// rubric's type "R" subtracted at full amount; first writes into the row (EtaCode, SalCode) of the work table
// TMP_JPP = LB_MT_1 - LB_MT_2 and TMP_JPEC = LB_MT_3 of rubric 9953 on the latest payslip period found.
Currency DernierSalaireMensuelAncienneMethode(const std::string& Table, const std::string& SalCode,
                                              const std::string& EtaCode, int32_t Periode, int32_t Annee, int32_t ActCode);
// The gross social-security base of the run over one employee's payslip lines (grouping
// BASE_BRUTE_SS_PERIODE period by period, rubric 2144 added for the years before 2019; a run across 2018 and
// 2019 read as its two parts).
Currency BaseBruteSSPeriode(TMemTable& Lignes, int32_t AnneeDeb, int32_t PeriodeDeb, int32_t PeriodeFin, int32_t AnneeFin);
// The social (CHARGES_SOCIALES) or fiscal (CHARGES_FISCALES) contributions of the run as a percentage of Base;
// 0 when Base is 0.
double TauxChargesPeriode(TMemTable& Lignes, int32_t AnneeDeb, int32_t PeriodeDeb, bool Fiscal, Currency Base,
                          int32_t PeriodeFin, int32_t AnneeFin);
// The base of the current acquisition period: the last monthly salary at its end in salary mode, otherwise
// its salary lines, extrapolated.
Currency BaseSalaireCP(const std::string& EtaCode, const std::string& SalCode, bool Salaire, bool Rubrique2000,
                       int32_t ActCode, const TPerRefCP& P);

// Rebuilds the payslip-based rows of ED_PLUS_PAYES ("DB_D_REVISION") for the exercise of the open dossier:
// the payroll year is the latest one of the exercise whose base the payroll dossier CodeDossierPaie has (the
// payroll module is switched to it and stays there); the rows whose code begins with "#" (keyed in or
// imported) stay. Rubric 2000 is the remuneration, rubrics 500 to 542 benefits in kind (taken out of it).
// Nothing when no base of the exercise exists or the dossier does not open. The wait window, when given,
// says each step, then names the person of each sum read.
void RecupererPlusPayes(const std::string& CodeDossierPaie, TAttente* Attente = nullptr);

}  // namespace kel
