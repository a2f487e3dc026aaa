// Dossier deletion from its window (see SuppressionDossier.h).
#include "dossier/admin/SuppressionDossier.h"

#include "dossier/SecuriteDossier.h"
#include "dossier/admin/FicheDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"

namespace kel {

// An empty text means "no refusal". SupprimerDossierDepuisFiche tests this text and not the state,
// before and after the deletion, so a new refusing state needs its own message here to stop
// anything.
std::string MessageRefusSuppressionDossier(TKELEtatSupprDossier Etat) {
  switch (Etat) {
    case aesdOk: return "";
    case aesdErrDosCabinet: return "Suppression impossible car le dossier correspond au code dossier du cabinet !";
    case aesdErrDosPubCompta: return "Suppression impossible car la partie comptable est accessible sur le web !";
    case aesdAbandonVerouilleCompta:
      return "Suppression impossible car le dossier semble verrouillé par un autre utilisateur en comptabilité.";
    case aesdErrDosPubPaie: return "Suppression impossible car la partie paie est accessible sur le web !";
    case aesdAbandonVerouillePaie: return "Suppression impossible car le dossier semble verrouillé par un autre utilisateur en paie";
  }
  return "";
}

// Accounting and fixed assets count as one side, payroll as the other. From aCompta or aImmo only
// aPaie can be returned; from aPaie, a dossier holding both others gives aCompta, which is tested
// first. No value means nothing is held on the other side.
std::optional<TTypeAppli> DonneesAutreAppli(const TAppli& ApplisDossier, const TAppli& ApplisEnCours) {
  if (ApplisEnCours.count(aCompta) || ApplisEnCours.count(aImmo))
    return ApplisDossier.count(aPaie) ? std::optional<TTypeAppli>(aPaie) : std::nullopt;
  if (ApplisEnCours.count(aPaie)) {
    if (ApplisDossier.count(aCompta)) return aCompta;
    if (ApplisDossier.count(aImmo)) return aImmo;
  }
  return std::nullopt;
}

// Each text carries its own "de" or "d'", so it can follow a noun directly in a sentence.
std::string LibelleDonneesAutreAppli(TTypeAppli Appli) {
  switch (Appli) {
    case aCompta: return "de comptabilité";
    case aImmo: return "d'immobilisation";
    case aPaie: return "de paie";
    default: return "";
  }
}

// "oui" is accepted in any case, but not with blanks around it, as nothing is trimmed. ChoixFait
// matters only when a choice was offered.
bool SuppressionAutorisee(const std::string& Saisie, bool ChoixOffert, bool ChoixFait) {
  return UpperCase(Saisie) == "OUI" && (!ChoixOffert || ChoixFait);
}

TIssueSuppressionDossier SupprimerDossierDepuisFiche(const std::string& CodeCab, const std::string& CodeDos,
                                                     bool DossierReference,
                                                     const std::function<TSuppressionDossierRetour(const std::string&)>& Confirmer,
                                                     const TSaisieMotDePasse& SaisirMotDePasse) {
  // The dossier's applications are synchronised before the check, so that the check runs on the
  // updated state.
  KELDossier::SynchroniserApplisDossier(CodeCab, CodeDos, KELDossier::ObtenirApplisDepuisCodeDos(CodeCab, CodeDos));
  // Checked before any question, so a dossier that cannot be deleted asks for neither password nor
  // confirmation.
  if (const std::string refus = MessageRefusSuppressionDossier(KELDossier::ControlerPossibiliteSuppressionDossier(CodeCab, CodeDos));
      !refus.empty()) {
    KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
    return TIssueSuppressionDossier::Refusee;
  }
  if (DossierAvecMDP(CodeCab, CodeDos)) {
    std::string mdp;
    // A missing input function is treated like a cancelled entry: a protected dossier is not
    // deleted without its password.
    if (!SaisirMotDePasse || !SaisirMotDePasse("Mot de passe", "Veuillez saisir le mot de passe du dossier", mdp))
      return TIssueSuppressionDossier::Abandonnee;
    // The entry is put in upper case before the check, so the case typed does not matter. A wrong
    // password ends the attempt with Refusee; there is no second try.
    if (!VerifierMDPDossier(CodeCab, CodeDos, UpperCase(mdp))) {
      KelMessageDlg::Afficher("Mot de passe incorrect !", mtWarning, mbOKSeul);
      return TIssueSuppressionDossier::Refusee;
    }
  }
  // Confirmer is called without a test and so must be set, unlike SaisirMotDePasse. Its answer
  // also selects what is deleted below: sdrSupprDonneesAppli removes only the current
  // application's data, any other answer than abandonment the whole dossier.
  const TSuppressionDossierRetour retour = Confirmer(CodeDos);
  if (retour == sdrSupprAbandonnee) return TIssueSuppressionDossier::Abandonnee;
  // The question is put only if the caller flags a reference and the rule confirms it for the
  // current firm. Any answer but Yes leaves before the deletion.
  if (DossierReference && TRegleFicheDossier::EstReference(CodeDos, CodeCabinetEnCours())) {
    if (KelMessageDlg::Afficher(QuestionReferenceDossier, mtWarning, mbYesNo) != mrYes)
      return TIssueSuppressionDossier::ReferenceDeclinee;
    TRegleFicheDossier::RetirerReference(CodeDos, CodeCabinetEnCours());
  }
  // The deletion checks again (its payroll question may be answered No this time): a refusal is said, not
  // taken for a deletion.
  const TKELEtatSupprDossier etat = retour == sdrSupprDonneesAppli
                                        ? KELDossier::SupprimerDonneesAppli(CodeCab, CodeDos, KELDossier::ObtenirAppliEnCours())
                                        : KELDossier::Supprimer(CodeCab, CodeDos);
  // Both kinds of deletion return the same state type, so one test covers them. Supprimee is
  // returned only when no message came back.
  if (const std::string refus = MessageRefusSuppressionDossier(etat); !refus.empty()) {
    KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
    return TIssueSuppressionDossier::Refusee;
  }
  return TIssueSuppressionDossier::Supprimee;
}

}  // namespace kel
