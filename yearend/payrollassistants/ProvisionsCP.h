// The paid-leave provision assistant without windows: its settings (six accounts, the calculation mode and the
// global rates of PROVCP_CPT, the firm's row of the dossier's chart standing for an empty dossier value), the
// totals, the recomputation of the N provisions when the calculation mode is saved, the per-employee provision,
// the choice made in the recovery-mode dialog, and the year-end entry "ORI_RGCP" (reversed on the next exercise,
// annex lines, the extra-accounting value "SZT") with its unattended generation. Every value is read from the
// current column set (ColonnesPaie.h). Main thread, dossier open.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/KELTypes.h"
#include "reports/U_EditionTableau.h"
#include "yearend/payroll/CongesPaie.h"

namespace kel {

constexpr const char* ReferenceEcrCP = "ORI_RGCP";

// The six accounts in the order PROVCP_CP_1, PROVCP_CP_2, PROVCP_CS_1, PROVCP_CS_2, PROVCP_CF_1, PROVCP_CF_2.
extern const std::array<const char*, 6> ColonnesComptesCP;
// The settings, each padded with "0" to the dossier's account length.
std::array<std::string, 6> ComptesCP();
// The firm's value of PROVCP_CF_2 for the dossier's chart (the default root shown in the settings).
std::string RacineChargesFiscalesCP();
// 0 "Jours ouvrés (22 j.)", 1 "Jours ouvrables (26 j.)": the dossier's mode, else the firm's.
int32_t ModeCalculCP();
inline int32_t DiviseurCP(int32_t Mode) { return Mode == 1 ? 26 : 22; }
// "Provisions pour congés payés (en jours ouvrés)" / "(en jours ouvrables)" / without precision.
std::string TitreProvisionsCP();
// The global rates of the dossier's settings row (0 when not set).
double TauxGlobalCP(bool Social);
void EcrireTauxGlobauxCP(double Social, double Fiscal);
// One global rate written, the other left as stored.
void EcrireTauxGlobalCP(bool Social, double Taux);

// The settings dialog's save: each account (and the mode) stored empty (-1) when equal to the firm's value. In
// the calculation-mode view every N provision with a salary becomes salary / divisor x days at four decimals, in
// one write block; a row without salary keeps its provision.
void EnregistrerParametresCP(const std::array<std::string, 6>& Comptes, int32_t Mode, bool VueModeCalcul);
// "Rétablir les comptes par défaut": the six accounts empty, the mode -1.
void RetablirParametresCP();

// The totals of the window (salaries and provisions of the current set, each rounded to the dossier's amount
// decimals); an empty table sets the global rates to 0 first.
struct TTotauxCP {
  Currency Salaires, Provisions;
};
TTotauxCP TotauxCP();

// The per-employee window's provision: round(salary / divisor x days); a salary of 0 leaves Actuelle.
Currency ProvisionSalarieCP(Currency Salaire, Currency Droits, int32_t Mode, Currency Actuelle);
// The employee added by hand: the next "#" code and his name, stored at once; the code returned.
std::string AjouterSalarieCP(const std::string& Nom);
// The per-employee window's close: PROVCP_TX_PERS set from the current set's two rates.
void MarquerTauxPersonnelCP(const std::string& Code);

// The recovery-mode dialog's "&Ok". Salary mode with a date after the revision date: the message returned
// ("Récupération impossible, ..."), nothing changed. Otherwise the choice is filled (the provision mode takes
// the revision date) and, in salary mode, the dossier's calculation mode becomes the firm's (-1). "Ecraser"
// removes nothing here: the recovery removes the employees taken from the payroll once payroll data is found.
struct TChoixRecupCP {
  TRecupMts Mode = TRecupMts::tProvision;
  bool TauxGlobal = true;
  bool Ecraser = false;
  TDateTime Date = 0;
};
std::string ValiderModeRecuperationCP(bool DernierSalaire, TDateTime DateSaisie, bool TauxGlobal, bool Ecraser,
                                      TChoixRecupCP& Choix);
// "Ecraser": every employee taken from the payroll is removed, those added by hand ("#") stay.
void EcraserSalariesPaieCP();

// The writing of the work table TMP_CP_ORI into the current set of PROVCP_SAL, in one write block: each employee
// edited or appended by code with his names; days, salary and provision by the method and the mode (provision
// mode: salary 0); with TauxGlobal his rates 0, otherwise the payroll's and the global rates 0.
// In provision mode the wait window, when given, names each employee written.
void IntegrerRecuperationCP(TMethodeRecup Methode, TRecupMts Mode, bool TauxGlobal, TAttente* Attente = nullptr);
// The global rates the means of the work table's rates; an empty table leaves them.
void RecupChargesGlobalesCP();
// The payroll recovery with the dialog's choice, on the payroll dossier linked to the dossier: its base of the
// recovery year (else of the next one) opened, the reference periods of the recovery month, the employees and
// their figures computed, "Ecraser" applied once payroll data is found, then written. Each way out says why
// ("Il n'existe aucune donnée de paie pour le dossier %s (millésimes %s et %s)", "Impossible d'ouvrir le
// dossier !", "Il n'existe aucun établissement ...", "Aucune récupération possible à partir du ...", a salary
// date outside the accumulation periods); the payroll bases are closed and the accounting dossier is the
// current one again in every case. The wait window, when given, says the payroll dossier is being opened, then
// follows the employees read.
void RecupererPaieCP(const TChoixRecupCP& Choix, TAttente* Attente = nullptr);

// Builds the entry into the generator; false with Message set when PROVCP_SAL has no row.
bool PreparerEcritureCP(TGenererEcritureAssistant& Gen, bool GenAuto, std::string& Message);
// The mass generation; with no row, a result not generated holding "Il n'y a pas d'écriture à générer !".
std::unique_ptr<TORIGenRetour> GenererEcritureCPAuto(bool SaisieAnaAuto);

// The print "Provisions pour congés à payer": one row per employee in name order (rates replaced by the global
// ones when 0, printed empty when not above 0; charges at four decimals) and the seven totals.
TEditionTableau EditionProvisionsCP();

}  // namespace kel
