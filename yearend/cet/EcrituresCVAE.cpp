// The CVAE provision entry (see EcrituresCVAE.h).
#include "yearend/cet/EcrituresCVAE.h"

#include "accounting/ValeursRevision.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/assistants/RapprochementAssistant.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/KELDateHeure.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KelMessageDlg.h"
#include "yearend/cet/ParametresCET.h"
#include "yearend/cet/ServicesCET.h"
#include "yearend/framework/UtilsORI.h"

namespace kel {

// Reduces a two-column CVAE calculation to the amounts to book, builds the year-end entry from
// them, and finds or deletes that entry later. ProvisionCVAE feeds GenererEcritureCVAE, which
// checks the amounts and the revision settings before it opens the generator. Index k denotes the
// same column in the years and in both charge arrays. Two references are in play: new entries
// carry ReferenceCVAE, while entries under ReferenceCFECVAE are still found, shown first, and
// removed once a new entry has been transferred.
TProvisionCVAE ProvisionCVAE(const TEntreesCVAE& Entrees, const TCalculCVAE& Calcul) {
  TProvisionCVAE p;
  for (int k = 0; k < 2; ++k) {
    p.Annees[k] = Entrees.Colonnes[k].Annee;
    p.ChargePayer[k] = Calcul.Colonnes[k].ChargePayer;
    p.ChargeConstAva[k] = Calcul.Colonnes[k].ChargeConstAva;
  }
  return p;
}

// The amounts are tested first, so with nothing to book that message appears even if the revision
// settings would also be refused.
std::string VerifierGenerationCVAE(const TProvisionCVAE& P) {
  if (P.ChargePayer[1] == Currency() && P.ChargeConstAva[1] == Currency() && P.ChargePayer[0] == Currency() &&
      P.ChargeConstAva[0] == Currency())
    return "Il n'y a pas d'écriture à générer !";
  return RefusParametresRevision();
}

std::unique_ptr<TORIGenRetour> GenererEcritureCVAE(const TProvisionCVAE& P, const TOptionsGenerationCVAE& O,
                                                   std::string& Message) {
  Message = VerifierGenerationCVAE(P);
  if (!Message.empty()) {
    if (!O.GenAuto) KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul);
    return nullptr;
  }
  const std::string charge = LireValeurDossierCompte(TableParametresCET, "CET_PARAM_IMPOT_TP", nullptr, FiltreParametresCET());
  TGenererEcritureAssistant gen;
  TLignesRefuseesCET refusees(gen);
  const TEcritureProvisionCET provision = OuvrirEcritureProvisionCET(gen, ReferenceCVAE);
  const int32_t annee = provision.Annee;
  for (int k = 0; k < 2; ++k) {
    // Column 0 is booked only when the entry's year has reached the year of the exercise end or
    // equals that of column 1. With an entry in 2023, an exercise ending in 2024 and column 1 on
    // 2024, it is left out.
    if (k == 0 && !(annee >= KELDateHeure::Annee(FinExercice()) || P.Annees[1] == annee)) continue;
    if (P.ChargePayer[k] == Currency() && P.ChargeConstAva[k] == Currency()) continue;
    const std::string y = std::to_string(P.Annees[k]);
    // A column yields one kind of line: a non-zero charge to pay takes precedence over a charge in
    // advance.
    if (P.ChargePayer[k] != Currency())
      AjouterLignesProvisionCET(gen, provision, "CVAE " + y + " à payer", P.ChargePayer[k], false, charge);
    else
      AjouterLignesProvisionCET(gen, provision, "CVAE " + y + " constatée d'avance", P.ChargeConstAva[k], true, charge);
  }
  refusees.Afficher();
  NommerEcritureCET(gen, ReferenceCVAE, "Contribution économique territoriale CVAE", "CVAE");
  std::unique_ptr<TORIGenRetour> retour = LancerEcritureCET(gen, O.GenAuto, O.SaisieAnaAuto, O.Ecriture, coCET);
  // The entry under the other reference goes only after the new one has been transferred; deleting
  // it earlier would leave the dossier with neither if the run stopped before that.
  if (gen.Transfert()) {
    if (SupprimerEcrituresReference(ReferenceCFECVAE, false, true, false)) SupprimerAnnexesAssistant(coCET, ReferenceCFECVAE);
  }
  return retour;
}

// An entry under ReferenceCFECVAE hides one under ReferenceCVAE for as long as it exists. The
// result is 0 when neither is found.
int32_t EcritureAVisualiserCVAE() {
  const int32_t ancienne = ChercherEcritureParReference(ReferenceCFECVAE, true);
  if (ancienne > 0) return ancienne;
  const int32_t e = ChercherEcritureParReference(ReferenceCVAE, true);
  return e > 0 ? e : 0;
}

bool EcrituresCVAEExistent() { return EcritureAVisualiserCVAE() > 0; }

// Each reference is handled on its own: a deletion that does not succeed keeps that reference's
// annexes and does not stop the other.
void SupprimerEcrituresCVAE() {
  for (const char* ref : {ReferenceCFECVAE, ReferenceCVAE}) {
    if (SupprimerEcrituresReference(ref, false, true, false)) SupprimerAnnexesAssistant(coCET, ref);
  }
}

}  // namespace kel
