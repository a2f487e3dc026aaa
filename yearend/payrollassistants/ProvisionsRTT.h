// The compensatory-rest (RTT) provision assistant without windows: its settings (six accounts, the calculation
// mode and the global rates of RTTCOMP_CPT, the firm's row of the dossier's chart standing for an empty dossier
// value), the totals of the provision and of its charges, the rows a payroll recovery writes from TMP_RTT_ORI,
// the per-employee provision and manual codes, and the year-end entry "ORI_RRTT" (reversed on the next exercise,
// annex lines, sums kept at four decimals, no extra-accounting value) with its unattended generation. Main
// thread, dossier open.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/KELTypes.h"
#include "reports/U_EditionTableau.h"
#include "yearend/payroll/CongesPaie.h"

namespace kel {

constexpr const char* ReferenceEcrRTT = "ORI_RRTT";

// RTTCOMP_PROV_1, RTTCOMP_PROV_2, RTTCOMP_CS_1, RTTCOMP_CS_2, RTTCOMP_CF_1, RTTCOMP_CF_2.
extern const std::array<const char*, 6> ColonnesComptesRTT;
std::array<std::string, 6> ComptesRTT();
int32_t ModeCalculRTT();
// 22 for the mode 0, 26 for any other value.
inline int32_t DiviseurRTT(int32_t Mode) { return Mode == 0 ? 22 : 26; }
double TauxGlobalRTT(bool Social);
void EcrireTauxGlobauxRTT(double Social, double Fiscal);
// One global rate written, the other left as stored.
void EcrireTauxGlobalRTT(bool Social, double Taux);

// The settings dialog's "&OK": accounts and mode stored empty (-1) when equal to the firm's values; then every
// N provision := N salary / divisor x (RTT + compensatory days), at four decimals, in one write block.
void EnregistrerParametresRTT(const std::array<std::string, 6>& Comptes, int32_t Mode);
void RetablirParametresRTT();

// The window's totals, at four decimals: provisions, social and tax charges (the global rate for a rate of 0).
struct TTotauxRTT {
  Currency Provision, Sociales, Fiscales;
  Currency Total() const { return Provision + Sociales + Fiscales; }
};
TTotauxRTT TotauxRTT();

// The per-employee window's provision: salary x days / divisor, four decimals (also for a salary of 0).
Currency ProvisionSalarieRTT(Currency Salaire, Currency Jours, int32_t Mode);
// The next manual code: the first of "#1", "#2" ... not used.
std::string NouveauCodeSalarieRTT();
std::string AjouterSalarieRTT(const std::string& Nom);

// The recovery's writing of the work table TMP_RTT_ORI (DB_TEMP) into the current set of RTTCOMP_SAL: each
// employee edited or appended by code with his names, rates and days; salary = daily value (TMP_PJ_PEC, or
// TMP_COUT_JOURS_N by the new method) x divisor, provision = days x salary / divisor (the days at their value). The global rates become the
// means of the rows' rates; an empty table changes nothing. False when the table is empty.
bool IntegrerRecuperationRTT(TMethodeRecup Methode);

// The payroll recovery at the revision date on the payroll dossier linked to the dossier (its base of the revision
// year, which the caller has found): the employees active at the end of the current period, their rates, days and
// daily values, written as IntegrerRecuperationRTT does; "Aucune récupération possible à partir du ..." when none.
// A payroll that does not open says why and changes nothing; the payroll bases are closed and the accounting
// dossier is the current one again in every case.
// The payroll commons open in Attente, the caller's wait window, when it has one.
void RecupererPaieRTT(TAttente* Attente = nullptr);

bool PreparerEcritureRTT(TGenererEcritureAssistant& Gen, bool GenAuto, std::string& Message);
std::unique_ptr<TORIGenRetour> GenererEcritureRTTAuto(bool SaisieAnaAuto);

// The print "Provisions pour RTT et repos compensateurs".
TEditionTableau EditionProvisionsRTT();

}  // namespace kel
