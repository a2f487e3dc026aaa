// The services of the lettering engine (see the header).
#include "accounting/lettering/InstallationLettrage.h"

#include <string>
#include <vector>

#include "accounting/Lettrage.h"
#include "dossier/DataModuleBDDCompta.h"
#include "entries/engine/GenererEcriture.h"
#include "foundation/KELCodes.h"
#include "foundation/log/EGestion.h"
#include "platformlink/U_PlateformeAgreee.h"

namespace kel {

namespace {

// Gives the lettering engine its posting and payment notification services, and the accounting
// services their removal of partial letterings. A counterpart is a two-line entry built in one
// generator: initialise, add both lines, then validate. Each of those results passes through this
// check, which throws EGestion on anything but eeOk, so a refused step stops the sequence.
void Verifier(TErreurEcriture Resultat) {
  if (Resultat != eeOk) {
    const std::string message = LibelleErreurEcriture(Resultat);
    throw EGestion(message.empty() ? std::string("Contrepartie de lettrage refusée !") : message);
  }
}

std::string NotifierPaiementFactures(const std::vector<std::string>& Conditions) {
  TMajStatutPa notification;
  std::string erreur;
  const TStringList conditions(Conditions.begin(), Conditions.end());
  notification.NotifierPaiementFactureMultiple(&conditions, erreur);
  return erreur;
}

}  // namespace

// Returns the LE_CODE of the line on the lettered account, not that of the gap line.
int32_t PosterContrepartieLettrage(const TContrepartieLettrage& C) {
  TGenererEcriture generateur;
  generateur.AfficherSaisieAna = true;
  Verifier(generateur._InitEcriture(C.Annee, static_cast<uint8_t>(C.Mois), 'E', C.Journal, -1));
  // The sign picks the side and the lines carry the absolute value: 12.50 credits Compte and
  // debits CompteEcart by 12.50, -12.50 does the reverse. Zero counts as positive.
  const bool credit = C.Montant >= Currency();
  const Currency montant = credit ? C.Montant : -C.Montant;
  const auto ligne = [&](const std::string& Compte, Currency Debit, Currency Credit) {
    Verifier(generateur._AjouterLigne(static_cast<uint8_t>(C.Jour), "", "", "Contrepartie lettrage automatique", Debit,
                                      Credit, Compte, "", 1, 0, 'R', Currency(), "", "", "", false, Currency(), "", ""));
  };
  // The lettered account takes the opposite of the gap, the gap account the gap itself.
  ligne(C.Compte, credit ? Currency() : montant, credit ? montant : Currency());
  // Must be read before the gap line is added, because the index points at the last line.
  const int32_t code = generateur.LLignes(generateur.GetNbLignes() - 1).LE_CODE;
  ligne(C.CompteEcart, credit ? montant : Currency(), credit ? Currency() : montant);
  Verifier(generateur.Valider(true));
  return code;
}

void InstallerLettrage() {
  TServicesLettrage lettrage;
  lettrage.PosterContrepartie = PosterContrepartieLettrage;
  lettrage.NotifierPaiementFactures = NotifierPaiementFactures;
  DefinirServicesLettrage(std::move(lettrage));
  // Starts from the services already in place so that the others survive the replacement.
  TServicesCompta compta = ServicesComptaEnCours();
  compta.SupprimerLettragesPartiels = SupprimerLettragesPartielsDossier;
  DefinirServicesCompta(std::move(compta));
}

}  // namespace kel
