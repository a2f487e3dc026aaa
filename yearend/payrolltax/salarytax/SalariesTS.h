// The rules of the salary-tax employee windows: the lock of a declared month, the check of a typed salary, the
// employees added to a month or to the whole year of an establishment-year, the month total, the deletions of
// salary rows and of an employee. New salary rows start at 0 (salary, professional expenses, gross tax); every
// value is bound to the statement. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// The message of a locked month.
inline constexpr const char* MessageMoisVerrouilleTS =
    "Une ou des déclaration(s) existe(nt) pour cette période ou une période postérieure, elle est donc verrouillée.\r\n"
    "Veuillez la/les supprimer si vous voulez ressaisir sur cette période.";

// The greatest declared month of the year (0 when none).
int32_t DernierMoisDeclareTS(int32_t Annee);
// Whether month Mois of the year is locked: a month of the year at or after it is declared.
bool MoisVerrouilleTS(int32_t Annee, int32_t Mois);
// The month tab shown at the opening of the employee window (0 = January): the month after the last declared one,
// at most December.
int32_t OngletInitialTS(int32_t Annee);
// Whether month Mois (1 to 12) ends a declaration period of the rhythm (0 monthly, 1 quarterly, 2 annual).
bool MoisDeclarationTS(int32_t Rythme, int32_t Mois);

// The check of a typed salary and professional expenses before their post. The refusal's message (the post is
// then abandoned), the offending amount reset to 0 when the rule says so; empty when both are accepted. Empty
// texts count as 0.
std::string VerifierSalaireTS(std::string& Salaire, std::string& Frais);

// The salary typed for the row TtsCode of month Mois of the year: refused on a locked month (MessageMoisVerrouilleTS)
// or by VerifierSalaireTS (its message; a negative salary left at 0 in Salaire), nothing written then. Empty when
// posted.
std::string EnregistrerSalaireTS(int32_t Annee, int32_t Mois, int32_t TtsCode, std::string& Salaire);

struct TSalarieTS {
  std::string Code, Nom, Prenom, Secu;
};
// The employees of TS_SALARIE without a salary row in the month of the establishment-year, ordered on the code.
std::vector<TSalarieTS> SalariesAbsentsTS(int32_t TteCode, int32_t Mois);
// One salary row per employee of Codes for each month of Mois that has none yet for (employee, month,
// establishment-year); Codes empty: every employee of TS_SALARIE. The number of rows added.
int32_t AjouterSalariesTS(int32_t TteCode, const std::vector<std::string>& Codes, const std::vector<int32_t>& Mois);
// The sum of the month's salaries of the establishment-year.
Currency TotalMoisTS(int32_t Secteur, int32_t Annee, int32_t Mois, int32_t TteCode);
// The sum of the month's salaries of every establishment of the year.
Currency TotalMoisAnneeTS(int32_t Annee, int32_t Mois);

// The deletions of the deletion dialog: one salary row (by TTS_CODE, when it still exists), the rows of the month
// of the establishment-year, every row of the establishment-year. The lock of the month / of the year is the
// caller's to test first (MoisVerrouilleTS, DernierMoisDeclareTS).
void SupprimerSalaireTS(int32_t TtsCode);
void SupprimerSalairesMoisTS(int32_t Annee, int32_t Mois, int32_t TteCode);
void SupprimerSalairesEtablissementTS(int32_t TteCode);

// Adds an employee; "Le code salarié existe déjà !" when the code is there, empty when added. The code is put in
// upper case and cut at 6 characters.
std::string AjouterSalarieTS(const std::string& Code);
// The employee's name, first name and social-security number.
void ModifierSalarieTS(const TSalarieTS& Salarie);
// Every employee of TS_SALARIE, ordered on the code.
std::vector<TSalarieTS> SalariesTS();
// Deletes an employee who has no salary row in any year; else "Ce salarié est utilisé pour le calcul de la taxe
// sur les salaires !" and nothing deleted.
std::string SupprimerSalarieTS(const std::string& Code);

}  // namespace kel
