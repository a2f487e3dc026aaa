// The year-end release of the investment subsidies (reference "ORI_RSUB"): the share of each subsidy's yearly
// release plan that the elapsed part of the period carries, the whole rest of a subsidy whose asset left
// ("Ces. Sub. n°"), the clearing of a subsidy in its last release year, through the year-end generator; the
// renumbering and duplication of a subsidy with its plan; the deletion of the generated entry. The list window
// (qt/F_ListeSubventionEquipement.h) and the automatic generator TOGELSE call these rules. Values reach SQL as
// parameters. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "assets/maintenance/OutilsMaintenance.h"
#include "foundation/KELTypes.h"

namespace kel {

class TAttente;
class TGenererEcritureAssistant;
class TORIGenRetour;

struct TPeriodeReprise {
  TDateTime Debut = 0, Fin = 0;
};
// The next exercise when the revision date lies after the exercise end, else the current one.
TPeriodeReprise PeriodeReprise();

// The subsidies the list shows, in code order: when the revision date lies after the exercise end, only those
// whose release ends after it.
std::vector<std::string> SubventionsListees();

// Prepares in the generator the release entry of the period's year; the number of lines written. A wait
// component given shows "Chargement des données...", then each subsidy's label, one step each.
int PreparerRepriseSubventions(TGenererEcritureAssistant& Generateur, TAttente* Attente = nullptr);

enum TModeRepriseSubventions { mrsApercu, mrsRapprochement, mrsAutomatique };
// The release entry prepared, then previewed, reconciled ("Rapprochement subventions d'équipement") or generated
// without preview; the generator's result for the automatic mode (null otherwise). Generating replaces the
// earlier "ORI_RSUB" entry. AvecAttente: the preparation runs in the wait window "Patientez" /
// "Traitement en cours..." (the preview or the reconciliation opens after it).
std::unique_ptr<TORIGenRetour> GenererRepriseSubventions(TModeRepriseSubventions Mode, bool AvecAttente = false);

// Copies the subsidy Ancien and its release rows under Nouveau (trimmed), then, with Supprimer (a renumbering),
// deletes the old one with its dependants. False, after the warning "Cette subvention existe déjà !", when
// Nouveau is taken: nothing changes.
bool CopierSubvention(const std::string& Ancien, const std::string& Nouveau, bool Supprimer);

// Deletes the generated "ORI_RSUB" entry after the question; false with "Il n'y a aucune écriture à supprimer !"
// when there is none, or when the user says No or the deletion fails.
bool SupprimerEcritureRepriseSubventions(const TQuestion& Question);

// Rebuilds the release plan (SUB_ETAL) of the subsidy Code from its card and asset, the progress in Attente;
// false when the subsidy is not found. EGestion, the plan left as it was, for a subsidy without start of release.
bool RecalculerEtalementSubvention(const std::string& Code, TAttente& Attente);

// One default account of the subsidies (column Colonne of SUB_PARAM_COMPTE: "SPC_SUB_INSCRITE", the subsidies
// booked to the income statement; "SPC_QUOTE_PART", the share moved to it): the firm's value for the dossier's
// chart (its row chosen by SPC_UTIL_NPC) and the dossier's own, the firm's when not set.
struct TCompteParamSubvention {
  std::string Colonne;
  std::string Defaut{}, Compte{}, Charge{};
  void Charger();
  // Writes the account (trailing zeros removed) as the dossier's value when it differs from the one loaded;
  // true when written.
  bool Enregistrer();
  void RetablirDefaut() { Compte = Defaut; }
};

}  // namespace kel
