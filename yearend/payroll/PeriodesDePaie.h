// The calendar of a payroll dossier whose payroll may be shifted by one month (period 1 is then December of
// the year before, period p the month p - 1): the shift settings of a payroll year and of its neighbours, the
// months and dates of a period, the period and year of a date, the social and fiscal years, the base of a
// payroll year, the current period of an establishment, the establishment filter that takes the "#DOS" rows
// with the dossier's own code, and the payroll file of the open exercise.
//
// The settings are those of the parameter table of each year's base in the payroll data module: the year
// open ("DB_D_PAIE"), the four before and the one after when connected. Main thread only; nothing is kept.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELDateHeure.h"
#include "foundation/KELTypes.h"

namespace kel {

class TKELDataBase;

// ---- Routines on the open payroll year ------------------------------------------------------------------
// The shift of the open year: with Fiscal from 2017 on, the fiscal view's (PAR_PAIE_DECAL_FISCAL), else
// PAR_PAIE_DECAL. False while no payroll base is open.
bool PaieDecaleeEnCours(bool Fiscal);
// The period of a date: its month, or with the open year shifted, December giving 1 and month m giving m + 1.
int32_t PeriodePaieDate(TDateTime D);
// The payroll year of a date: its year, plus one for a December date when the open year is shifted.
int32_t MillesimePaieDate(TDateTime D);
// The base of a payroll year: the open one, N-1 .. N-4 (ObtenirDataBaseNM) and, with AutoriserSuivant, N+1.
// EGestion (the message asking to close and reopen on the wanted year) for any other year.
TKELDataBase& BaseMillesimePaie(int32_t Millesime, bool AutoriserSuivant);
std::string NomBaseMillesimePaie(int32_t Millesime, bool AutoriserSuivant);
// "#DOS" (exactly) gives the open dossier's code; any other code comes back as it is.
std::string RemplacerMarqueDOS(const std::string& Code);
// The condition "ETA_CODE between EtaDeb and EtaFin" (an empty upper bound is "zzzz"), the column prefixed by
// Prefixe when given, the bounds as literals; the "#DOS" rows are taken too when the open dossier's code lies
// between the bounds. Ends with a blank, to be appended after "AND".
std::string FiltreEtablissements(const std::string& EtaDeb, const std::string& EtaFin, const std::string& Prefixe);
// The payroll file of the dossier (the open one when DosCode is empty) for the latest year from the open
// exercise's end year down to its start year whose file exists, and that year; empty and 0 when none does.
std::string FichierBasePaieMillesime(const std::string& DosCode, int32_t& Annee);
std::string FichierBasePaie(const std::string& DosCode);

// ---- Shift of a payroll year ------------------------------------------------------------------------------
enum class TTypePaieDecalee { tpdAucun, tpdTout, tpdAbandonTous, tpdAbandonSocial, tpdFiscal, tpdAbandonFiscal };

class TPeriodesDePaie {
public:
  TPeriodesDePaie() = delete;

  // The open payroll year, 0 while no payroll base is open.
  static int32_t MillesimeEnCours();
  // The settings of the year Millesime (0 or less: the open year), read in that year's base: false when the
  // year's base is not connected or cannot be read; the year after the open one, when its base is not
  // connected, answers with the open year's settings.
  static bool PaieDecalee(int32_t Millesime = 0);
  static bool PaieDecaleeFiscale(int32_t Millesime = 0);
  static TTypePaieDecalee TypePaieDecalee(int32_t Millesime = 0);
  // The social and the fiscal year of a period of the payroll year (0 or less: the open year).
  static TPeriode AnneeSociale(int32_t Periode, int32_t Millesime);
  static TPeriode AnneeFiscale(int32_t Periode, int32_t Millesime);
  // Month and year of a period; only the full shift moves periods.
  static void PeriodeMillesimeToMoisAnnee(int32_t Periode, int32_t Millesime, int32_t& Mois, int32_t& Annee);
  // First and last day of the period.
  static TPeriode PeriodeToBornes(int32_t Periode, int32_t Millesime);
  // The period and the payroll year of a date, by the open year's shift.
  static int32_t DateToPeriode(TDateTime D);
  static int32_t DateToMillesime(TDateTime D);
};

}  // namespace kel
