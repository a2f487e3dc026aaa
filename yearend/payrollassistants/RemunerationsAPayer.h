// The remuneration-payable assistant without windows: the effective accounts of REM_A_PAYER_CPT (the firm's row of
// the dossier's chart standing for an empty dossier column), the default rates and the stored provisions they
// drive, the five totals, the checks of a new employee and of a new detail line, the deletions, the writing of a
// payroll retrieval from TMP_REM_ORI, and the year-end entry "ORI_RRAP" (one debit per category, the charges on
// the subject categories, reversed on the next exercise, annex lines) with its unattended generation. Amounts of
// the current column set (ColonnesPaie.h), every product and total at four decimals. Main thread, dossier open.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/KELTypes.h"
#include "reports/U_EditionTableau.h"

namespace kel {

class TAttente;

constexpr const char* ReferenceEcrRAP = "ORI_RRAP";

// REM_PRIME_3, REM_CS_1, REM_CS_2, REM_CF_1, REM_CF_2.
extern const std::array<const char*, 5> ColonnesComptesRAP;
// The effective accounts, padded with "0" to the dossier's account length.
std::array<std::string, 5> ComptesRAP();
// The settings dialog's "&OK": each trimmed text stored, or emptied when equal to the firm's stored text.
void EnregistrerComptesRAP(const std::array<std::string, 5>& Comptes);
void RetablirComptesRAP();

double TauxDefautRAP(bool Social);
// The default rates written; when one changed, every row of an employee who has a subject category gets
// REM_PROVISION = amount / 100 x fiscal rate + amount / 100 x social rate.
void EcrireTauxDefautRAP(double Social, double Fiscal);
// One default rate written, the other left as stored; the provisions recomputed when it changed.
void EcrireTauxDefautSeulRAP(bool Social, double Taux);
void RecalculerProvisionsRAP();

struct TTotauxRAP {
  Currency Soumises, NonSoumises, Sociales, Fiscales;
  Currency Total() const { return Soumises + NonSoumises + Sociales + Fiscales; }
};
TTotauxRAP TotauxRAP();
// "&Ecriture" and "Edition...": REM_CATEG_SAL holds a row.
bool EcritureDisponibleRAP();

// A new employee's code: upper case; "Le code salarié saisi existe déjà !" for a code already there (nothing
// stored); a blank code stores nothing and says nothing. True when the row was stored.
bool AjouterSalarieRAP(std::string Code, const std::string& Nom, const std::string& Prenom, std::string& Message);
// The employee and his detail lines.
void SupprimerSalarieRAP(const std::string& Code);
// A new detail line: "Le code catégorie doit être renseigné !", "Le code catégorie doit être existant !",
// "Le montant doit être renseigné !" in that order, else stored in the current column (category upper case).
bool AjouterDetailRAP(const std::string& Code, std::string Categorie, Currency Montant, std::string& Message);

// The N-1 amount of a detail line (the previous column being the N-1 one): typed only when it is 0 or empty, or was
// typed here; allowing it marks the line as typed here (REM_MONTANT_EST_SAISIE), so an amount brought from the
// year before is never changed while one typed here stays editable.
bool AutoriserSaisieNM1RAP(int32_t Compteur);
void EcrireMontantNM1RAP(int32_t Compteur, Currency Montant);
// A detail line deleted; true when its employee has no detail line left.
bool SupprimerDetailRAP(int32_t Compteur, const std::string& Code);
// The entries booked under "ORI_RRAP" deleted one by one through the entry engine's deletion and its checks, then
// the assistant's annex rows of that reference once all went. False at the first refusal (its reason told).
bool SupprimerEcrituresRAP();

// The categories: a new or changed category needs an account ("Vous devez renseigner un compte pour cette
// catégorie !", nothing stored); its code is stored upper case, a code already there refused with
// "Code déjà existant !". A stored one gets only the columns that differ from its row. True when stored.
bool EnregistrerCategorieRAP(const std::string& Code, const std::string& Compte, const std::string& Libelle, bool Soumis, bool Nouvelle,
                             std::string& Message);
// The detail rows that use the category.
int32_t LignesCategorieRAP(const std::string& Code);
// The category deleted with its detail rows, then every employee left without any detail row.
void SupprimerCategorieRAP(const std::string& Code);

// The retrieval's writing of TMP_REM_ORI (DB_TEMP): each employee updated or inserted with his names and rates;
// the default rates become the means of the rows' rates. An empty table changes nothing (the default rates
// stay) and gives false.
bool IntegrerRecuperationRAP();
// "Récup. sal. ...": with no category "Vous devez renseigner au moins une catégorie !" and nothing else; without
// the payroll base of the revision year, rpSansBasePaie (the window offers the employee selection instead); a
// payroll that does not open says why (rpRefusee); the employees active at the end of the current acquisition
// period, with their rates over the reference periods, written by IntegrerRecuperationRAP, or "Aucune
// récupération possible à partir du "<revision date>"" (rpAucune). The accounting dossier is current again after.
enum TRecupPaieRAP { rpFaite, rpSansCategorie, rpSansBasePaie, rpRefusee, rpAucune };
// The payroll commons open in Attente, the caller's wait window, when it has one.
TRecupPaieRAP RecupererPaieRAP(TAttente* Attente = nullptr);

// The print "Provisions pour rémunérations à payer": the detail rows by category code then employee code, a
// subject group opened at each change of the subject flag between consecutive categories, each category with its
// heading and total, each subject employee with his rates (the default ones for a rate of 0, an empty cell when
// not above 0), the charges computed on the subject rows only, and the six totals.
TEditionTableau EditionRemunerationsAPayer();

// Builds the entry into the generator (an entry without line when nothing is to be booked).
void PreparerEcritureRAP(TGenererEcritureAssistant& Gen);
std::unique_ptr<TORIGenRetour> GenererEcritureRAPAuto(bool SaisieAnaAuto);

}  // namespace kel
