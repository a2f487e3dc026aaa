// The third party card of an account (see FicheTiersCompteQt.h).
#include "entries/windows/qt/FicheTiersCompteQt.h"

#include <QApplication>

#include "accounting/PlanComptableListe.h"
#include "entries/windows/qt/F_Tiers.h"

namespace kel {

// Fills the two callbacks of a third party card, one opening by number, the other creating from an
// account's code and label, and registers them. Dossier picks tatDossier or tatCommun; the parent
// is the window active at the call.
void InstallerFicheTiersCompteQt() {
  TFicheTiersCompte fiche;
  fiche.SurNumero = [](int32_t NumTiers, bool Dossier) {
    OuvrirFicheTiersNumero(NumTiers, Dossier ? tatDossier : tatCommun, QApplication::activeWindow());
  };
  fiche.EnCreation = [](const std::string& Compte, const std::string& Libelle, bool Dossier) {
    TIdentiteTiers identite;
    identite.Compte = Compte;
    identite.RaisonSociale = Libelle;
    OuvrirFicheTiers(identite, Dossier ? tatDossier : tatCommun, 0, QApplication::activeWindow());
  };
  DefinirFicheTiersCompte(std::move(fiche));
}

}  // namespace kel
