// The deletion of a dossier from its window: the checks of the commons' dossier operations with their
// messages (the firm's own dossier refused before anything is asked), the dossier password, the confirmation
// (whole dossier or the running application's data only), the dossiers that take it as their reference, then
// the deletion itself (KELDossier). The confirmation dialog and the password box are the caller's; the
// questions and warnings go through KelMessageDlg.
// Main thread.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "dossier/KELDossier.h"
#include "dossier/SecuriteDossier.h"

namespace kel {

enum TSuppressionDossierRetour { sdrSupprAbandonnee, sdrSupprDonneesAppli, sdrSupprDossier };

// The warning of a refused deletion; empty for aesdOk.
std::string MessageRefusSuppressionDossier(TKELEtatSupprDossier Etat);

// The other application whose data the dossier also holds, seen from the running program: payroll for the
// accounting or fixed-assets program, accounting (else fixed assets) for the payroll program.
std::optional<TTypeAppli> DonneesAutreAppli(const TAppli& ApplisDossier, const TAppli& ApplisEnCours);
// "de comptabilité", "d'immobilisation", "de paie".
std::string LibelleDonneesAutreAppli(TTypeAppli Appli);
// "Suppression" is enabled: the edit reads "OUI" and, when a choice is offered, one is made.
bool SuppressionAutorisee(const std::string& Saisie, bool ChoixOffert, bool ChoixFait);

inline constexpr const char* QuestionReferenceDossier =
    "Attention, un ou plusieurs dossiers ont ce dossier comme référent. \r\nEn supprimant ce dossier, vous supprimerez aussi "
    "cette héritage. \r\nÊtes-vous sûr de vouloir continuer ?";

enum class TIssueSuppressionDossier {
  Refusee,            // a check or the password refused it, with its message
  Abandonnee,         // the password box or the confirmation cancelled: nothing to refresh
  ReferenceDeclinee,  // the reference warning declined: the dossier stays, the window refreshes
  Supprimee           // the window refreshes
};

// The whole sequence for the dossier of the firm; Confirmer shows the confirmation dialog for the code,
// SaisirMotDePasse the masked password box (false when cancelled).
TIssueSuppressionDossier SupprimerDossierDepuisFiche(const std::string& CodeCab, const std::string& CodeDos,
                                                     bool DossierReference,
                                                     const std::function<TSuppressionDossierRetour(const std::string&)>& Confirmer,
                                                     const TSaisieMotDePasse& SaisirMotDePasse);

}  // namespace kel
