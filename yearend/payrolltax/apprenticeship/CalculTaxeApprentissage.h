// The apprenticeship tax of one column of the assistant (an exercise: suffix "_1", "" or "P1" after the base
// column names ending in "_N"): the gross and net tax of the salaries of all départements but Bas-Rhin, Haut-Rhin
// and Moselle and of those three, the total due, the remainder to pay and the Trésor public's share; the reading of
// a column from TAXE_APPRENTISSAGE and the rates of TA_PARAM (the dossier's, the firm's when the dossier has none),
// the "already paid" amount stored back, and the lines of the year-end accrued-charge entry.
//
// An amount not entered is empty (std::nullopt) and counts as 0, except that the entered total and the amount
// already paid both empty leave the computed total as the remainder. Amounts are fixed-point; rates in percent.
// Main thread, a dossier open, for what reads or writes the bases.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TGenererEcritureAssistant;
class TORIGenRetour;

using TMontantSaisi = std::optional<Currency>;

struct TColonneTA {
  TMontantSaisi SalairesTs, SalairesExep, DeductionsTs, DeductionsExep;
  // Total due as entered (replaces the computed one), already paid, to pay to other bodies.
  TMontantSaisi MontantDuSaisi, DejaPaye, AutresOrganismes;
  Currency TauxTs, TauxExep;
};

struct TResultatTA {
  Currency TaxeBrutTs, TaxeBrutExep, TaxeNetteTs, TaxeNetteExep;
  Currency TotalMontantDu, ResteAPayer, TresorPublic;
};

// Rate r in percent of b, rounded to the amounts' decimals; g - d rounded the same way.
Currency AppliquerTauxTA(Currency Taux, Currency Base);
Currency DeduireMontantTA(Currency Brut, Currency Deduction);

TResultatTA CalculerColonneTA(const TColonneTA& Colonne);

// The column of that suffix: the row of TAXE_APPRENTISSAGE (none: nothing entered) and the rates TAP_TX_DEP_N and
// TAP_TX_EXECP_N with the suffix, dossier over firm (set nowhere: 0).
TColonneTA LireColonneTA(const std::string& Suffixe);
// TA_PAYER_N of the suffix takes the amount, or becomes empty; the row is created when the table has none.
void EnregistrerDejaPayeTA(const std::string& Suffixe, const TMontantSaisi& Montant);
// The same for any entered column of the table (a base name ending in "_N" and the suffix); another name writes
// nothing.
void EnregistrerMontantTA(const std::string& Base, const std::string& Suffixe, const TMontantSaisi& Montant);

// One pair of lines of the entry: a debit on the charge account and a credit, with the annex, on the accrued
// charges account, both of the amount and the label.
struct TPaireEcritureTA {
  std::string CompteCharge, CompteAPayer, Libelle;
  Currency Montant;
};

// The entry's accounts (TA_PARAM, dossier over firm, padded to the dossier's account length).
struct TComptesTA {
  std::string ChargeTP, ChargeAPayerTP, ChargeAutresOrg, ChargeAPayerAutresOrg;
};
TComptesTA LireComptesTA();

// The columns as the entry sees them: the other bodies' amount, the Trésor public's amount, the year of the labels
// and whether each amount's control is enabled (a closed previous column keeps its Trésor public label enabled).
struct TColonneEcritureTA {
  Currency AutresOrganismes, TresorPublic;
  int32_t Annee = 0;
  bool AutresOrganismesActif = true, TresorPublicActif = true;
};
// The pairs in the order other bodies then Trésor public, previous column then current; a pair only when its
// amount is above zero and its control enabled. Label "Taxe d'apprentissage <year> à payer ".
std::vector<TPaireEcritureTA> PairesEcritureTA(const TComptesTA& Comptes, const TColonneEcritureTA& Precedent,
                                               const TColonneEcritureTA& EnCours);
// Why the automatic generation cannot run, "" when it can: the revision date, the journal, nothing to book.
std::string VerificationGenerationTA(TDateTime DateRevision, const std::string& Journal, const TColonneEcritureTA& Precedent,
                                     const TColonneEcritureTA& EnCours);

// The entry's reference and function code.
inline constexpr const char* ReferenceEcrTA = "ORI_RTXA";

// The two columns of the open dossier as the assistant shows them: suffixes by the revision date, the previous
// column closed for a first exercise without its N-1 column, the current one open by the charge-account analysis.
struct TColonnesDossierTA {
  std::string SufPrecedent, SufEnCours;
  bool PrecedentOuvert = true, EnCoursOuvert = true;
  int32_t AnneePrecedent = 0, AnneeEnCours = 0;
};
TColonnesDossierTA ColonnesDossierTA();
// The columns of the entry from the stored figures of the open dossier.
void ColonnesEcritureTA(const TColonnesDossierTA& Colonnes, TColonneEcritureTA& Precedent, TColonneEcritureTA& EnCours);
// The pending entry of the pairs on Gen (one entry dated on the revision date, reversed, on the revision journal,
// replacing the assistant's former one on the same side of the exercise end).
void PreparerEcritureTA(TGenererEcritureAssistant& Gen, const TComptesTA& Comptes, const TColonneEcritureTA& Precedent,
                        const TColonneEcritureTA& EnCours);
// The automatic generation of the year-end control: the entry generated without preview, or a result holding why it
// could not be (nothing generated). The caller owns the result.
std::unique_ptr<TORIGenRetour> GenererEcritureTAAuto(bool SaisieAnaAuto);

// ---- The parameter window's rules on the rates.
// The message of a rate above 100 % (100 accepted) typed in the window's edit of that part and column, "" when
// accepted.
std::string ControleTauxTA(bool Second, bool Precedent, Currency Taux);
// The two rates of a column typed in the window, stored as the dossier's values: empty when not typed or equal to
// the firm's, so that the firm's later changes reach the dossier. A rate whose Ecrire is false (left as shown) is
// not written.
void EnregistrerTauxTA(const std::string& Suffixe, const TMontantSaisi& TauxTs, const TMontantSaisi& TauxExep, bool EcrireTs = true,
                       bool EcrireExep = true);
// The dossier's rates of both columns emptied (the firm's apply), when the dossier's table has a row.
void RetablirTauxCabinetTA(const std::string& SufPrecedent, const std::string& SufEnCours);

}  // namespace kel
