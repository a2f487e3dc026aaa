// Where the financial-charges add-back goes, without windows: the detail file of the tax-form line the dossier's
// chart and tax regime choose, the corporate-tax item of a "BIC"/"RN" dossier, and the extra-accounting values
// written through the assistants' generator. No accounting entry. Main thread.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/KELTypes.h"

namespace kel {

// The label of this assistant's line in the detail files and of its corporate-tax item.
inline constexpr const char* LibelleFraisFi = "RFRF-Réintégration des frais financiers";

// The form of the detail file, the template the header of a new file comes from, and the extra-accounting codes
// in their order, each with what it holds.
enum class TValeurFraisFi { Total, Zero, Reintegration };
struct TRegimeFraisFi {
  std::string Formulaire, Modele;
  std::vector<std::pair<std::string, TValeurFraisFi>> Codes;
};
TRegimeFraisFi RegimeFraisFi(const std::string& PlanReference, const std::string& RegimeFiscal);

// The detail file of the form in the dossier's accounting folder, for the statements' year of "2050-1".
std::string CheminDetailFraisFi(const std::string& Formulaire);
// The first line of the template of the statements' year; empty when there is none.
std::string LireEnteteDetail(const std::string& Modele);

// Rewrites the detail file with this assistant's line for Reint (a new file takes Entete first) and returns the
// file's total. An item amount that cannot be read is an EGestion "Le montant de la ligne %d du fichier "%s" est
// incorrect !" and the file is left as it was.
Currency EcrireDetailFraisFi(const std::string& Chemin, const std::string& Entete, Currency Reint);

// The whole generation for the add-back Reint of the dossier: the detail file, the corporate-tax item, then the
// extra-accounting values. GenAuto: the values' old rows deleted and the new ones written at once, the result
// returned; interactively the preview is shown, from which the user transfers them, and null returned.
std::unique_ptr<TORIGenRetour> GenererReintegrationFraisFi(Currency Reint, bool GenAuto);

// The message of an unattended run whose owner's average is not above 0.
inline constexpr const char* MessageAucunExtraComptableFraisFi = "Il n'y a pas d'extra-comptable à générer !";
// The unattended run of the mass generation: the preparation and the computation, then the generation when the
// owner's average is above 0, else the message with nothing written.
std::unique_ptr<TORIGenRetour> GenererFraisFinanciersAuto();

}  // namespace kel
