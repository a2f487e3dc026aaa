// Paid leave and compensatory rest read from the dossier's own payroll for the year-end assistants: the work
// tables of the temporary database (one row per employee and establishment), the loading of the employees,
// the day counters and figures of a row, and the clean-ups the paid-leave provision runs. Two layouts: the
// old and the new computation method (payroll variable 61). Main thread only; no state of its own.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"
#include "yearend/payroll/LienPaie.h"

namespace kel {

class TAttente;

enum class TMethodeRecup { tAncienneMethode, tNouvelleMethode };
enum class TRecupMts { tProvision, tSalaire };

// True when variable 61 element 1 of the dossier is 1; ActiviteHorsGestionCP: variable 63 element 1 of the
// activity is 2. Read at the dossier's establishment ("#DOS", else the dossier's code, else the first one)
// for its current period (12 once the year is done); false when the payroll base has no establishment.
bool NouvelleMethodeCP();
bool ActiviteHorsGestionCP(int32_t ActCode);

// The work table of an assistant kind: 1 "TMP_CP_ORI", 2 "TMP_RTT_ORI", 3 "TMP_REM_ORI", else "TMP_CP_PAIE".
std::string TableTravailCP(int32_t Genre);
// Drops and creates, in "DB_TEMP", TMP_BULL_COTISATIONS and the work table of the kind in the method's
// layout, both keyed. Any failure raises EGestion "Erreur dans le traitement." (the callers compute nothing).
void CreerTablesTravailCP(TMethodeRecup Methode, int32_t Genre);
// Adds or refreshes one row per employee and establishment of the open payroll year with an activity
// entered by the last day of the period and not left before it, within the bounds (empty upper bounds:
// all): names; the old method also its activity; the new method empty labels and every figure at 0. The wait
// window, when given, names each employee ("Salarié "<name> <first name>" (<code>)").
void ChargerSalariesPeriode(const std::string& Table, int32_t Periode, int32_t Annee, TMethodeRecup Methode,
                            const std::string& EtaFin, const std::string& EtaDeb, const std::string& SalFin,
                            const std::string& SalDeb, TAttente* Attente = nullptr);

// The counters of the period's payslip into the row (ETA_CODE, SAL_CODE) of the work table. Old method:
// rubric 9953 gives TMP_JPP = LB_MT_1 - LB_MT_2 and TMP_JPEC = LB_MT_3 (read only while TMP_JPEC is 0).
// New method: rubrics 9973, 9963, 9953 (days acquired and taken of the current period, of the year before
// and of the last year; 9953's LB_MT_3 the current days unless 9973 has some) and the prorata of 9979; both
// set ACT_CODE. Compensatory rest (RTT): TMP_J_RTT = LB_MT_4 of 9964 and TMP_J_RC = LB_MT_4 of 9965 in hours
// made days (/ 7, rounded half away from zero).
void LireCompteursCPAncienneMethode(const std::string& Table, const std::string& EtaCode, const std::string& SalCode,
                                    int32_t ActCode, int32_t Periode, int32_t Annee);
void LireCompteursCP(const std::string& Table, const std::string& EtaCode, const std::string& SalCode, int32_t ActCode,
                     int32_t Periode, int32_t Annee);
void LireCompteursRTT(const std::string& Table, const std::string& EtaCode, const std::string& SalCode, int32_t ActCode,
                      int32_t Periode, int32_t Annee);

// The figures of a row. Days acquired in the current period by the old method: its counter, less the
// previous period's when that one is negative; without a counter, the months employed x days a month.
double JoursAcquisAncienneMethode(double JPEC, double JPP, int32_t MoisPresence, double JoursParMois);
// The value of a day of a period by the old method: (base / 10) / days acquired, 0 when either is 0.
double ValeurJourAncienneMethode(double Base, double JoursAcquis);
// Old method, salary mode: 2.5 days a month is the 26-day calculation, anything else 22 days.
int32_t JoursDeCalculSalaire(double JoursParMois);
// New method: the amount of the days left, rounded to the cent.
double MontantJoursRestants(double Acquis, double Pris, double ValeurJour);

// Computes the rows of the work table from the payslips of period PD_PP of MD_PP to PF_PEC of MF_PEC, read into
// TMP_BULL_COTISATIONS (establishments and employees within the bounds), at the reading period: PF_PEC of MF_PEC,
// or the period of DateSituation when it is not 0. The payroll module is switched to the payroll dossier
// CodeDossierPaie (or to a later reading year of a shifted payroll) for the computation and back after it,
// also on failure; without that dossier's file for the year, period 12 of the open year is read. Genre 2
// (compensatory rest) also reads the time-off counters. Old method: days, bases, extrapolation, rates and the
// value of a day of both acquisition periods (provision), or the last salary and the 26/22-day value
// (salary, PROVCP_CPT's calculation flag set for every row); new method: counters, prorata, bases, rates,
// values of a day, provisions and the amounts of the days left. The wait window, when given, counts the rows.
void CalculerSalaires(const std::string& CodeDossierPaie, const std::string& Table, int32_t Genre, TDateTime DateSituation,
                      TRecupMts Mode, TMethodeRecup Methode, const TPerRefCP& R, const std::string& EtaFin,
                      const std::string& EtaDeb, const std::string& SalFin, TAttente* Attente = nullptr);

// Deletes the rows without paid leave: old method TMP_JPEC and TMP_JPP 0; new method with variant 2 the
// days and provisions of the year before netting to 0; otherwise all fifteen day and provision figures 0.
void SupprimerSalariesSansCP(const std::string& Table, TMethodeRecup Methode, int32_t Variante);
// Deletes the rows of every activity outside paid-leave management.
void SupprimerActivitesHorsGestionCP(const std::string& Table);
// Deletes from PROVCP_SAL ("DB_D_REVISION") the employees of the open payroll year who left by the last day
// of the period: the latest activity decides (no exit or a later exit while entered by then keeps him; an
// exit on that day keeps him with a reason of "902;904;070;112;114").
void SupprimerSalariesSortis(int32_t Periode, int32_t Annee);

}  // namespace kel
