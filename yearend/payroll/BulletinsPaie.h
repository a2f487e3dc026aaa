// The payslip lines of the dossier's payroll years gathered into one table of the temporary database, and
// the payroll element tokens read over such a table ("F7[7003]": amount 7 of rubric 7003; "@SOMME[1][A=1]":
// amount 1 of the rubrics of the families). Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

class TKELQuery;
class TMemTable;

// Whether a source row (the query positioned on it) of the payroll year is kept.
using TFonctionFiltreBulletin = std::function<bool(int32_t Millesime, TKELQuery& Ligne)>;

// Drops the table NomTable of "DB_TEMP" (none is no error) and creates it empty with the extraction layout
// and its index IDX_BULLETIN; the name must begin with "TMP_".
void PreparerTableBulletins(const std::string& NomTable);

// Fills NomTable with the payslip lines from period PeriodeDeb of MillesimeDeb to period PeriodeFin of
// MillesimeFin, each year read in its own base (the open year's, N-1 .. N-4; a closed one adds nothing).
// Mode 0: one row per line; 1: one row per activity, currency, rubric, label, employee, establishment, pay
// plan, group, grouping and withholding identifier, amounts summed; 2: as 1 with both rates as grouping
// columns. An end beyond the open year stops at its December; a start beyond it raises "Impossible de
// récupérer des bulletins au-delà du millésime en cours !" with Recreer and does nothing without.
// ActCode 0: every activity (then the establishment and employee bounds apply); ActGrp, ActReg -1: any;
// FiltreSQL: a further condition of the caller's.
void CreerTableBulletins(const std::string& NomTable, int32_t PeriodeDeb, int32_t MillesimeDeb, int32_t PeriodeFin,
                         int32_t MillesimeFin, char Monnaie, const std::string& EtaDeb, const std::string& EtaFin,
                         const std::string& SalDeb, const std::string& SalFin, int32_t Mode, bool Recreer,
                         const TFonctionFiltreBulletin& FonctionFiltre = {}, int32_t ActCode = 0, int32_t ActGrp = -1,
                         int32_t ActReg = -1, const std::string& FiltreSQL = std::string());
// Mode 0, no filter, every activity.
void CreerTableBulletinsSalaries(const std::string& NomTable, int32_t PeriodeDeb, int32_t MillesimeDeb,
                                 int32_t PeriodeFin, int32_t MillesimeFin, char Monnaie, const std::string& EtaDeb,
                                 const std::string& EtaFin, const std::string& SalDeb, const std::string& SalFin,
                                 bool Recreer);

// The value of one token over Table (the extraction columns, rows ordered by activity then rubric), for the
// activity ActCode or every one (-1). Field token: "F<n>[<rubric>]" or "F<n>[<first>:<last>]", optionally
// ",<from>@<to>" or ",<period>" (a period, or YYYYMM, the year otherwise the open one). Function token:
// "@SOMME", "@PREMIERMTTANNUEL", "@PREMIERMTTMENSUEL" or "@PREMIERMTTNONNUL", then "[<n>][<families>]";
// another name raises "Erreur de syntaxe "%s" !". A malformed number raises EConvertError.
Currency ValeurFormulePaie(TMemTable& Table, const std::string& Formule, int32_t ActCode);

// Converts to Monnaie ("E" or "F", else "Monnaie "%s" non supportée !") the amounts of a payslip line of the
// rubric (9951 read as 9950) that its conversion line (operation "CFE") flags: LR_R1 and LR_R2 on three
// digits, LR_R3 on four, a "1" for each amount 1 to 10 to convert. No such line: nothing changes.
void ConvertirMontantsRubrique(int32_t RubCode, std::array<Currency, 10>& Montants, char Monnaie);

}  // namespace kel
