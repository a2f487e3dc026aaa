// The entry validation's backup and publication (see ServicesValidation.h).
#include "integration/sauvegarde/ServicesValidation.h"

#include "dossier/ReglagesDossier.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/web/ControleRecupWeb.h"
#include "entries/validation/ValidationEcritures.h"
#include "foundation/KELCodes.h"
#include "foundation/log/U_KELLog.h"
#include "integration/sauvegarde/U_PublicationWeb.h"
#include "integration/sauvegarde/U_Sauve.h"

namespace kel {

void InstallerServicesValidation() {
  TServicesValidation s;
  // The accounting, fixed-asset and year-end databases, without questions.
  s.SauvegarderDossier = [](const std::string& Fichier, bool Dump, const std::string& MotDePasse,
                            const std::string& Commentaire) {
    TSauve sauve;
    sauve.AppliASauvegarder = {aCompta, aImmo, aORI};
    sauve.SVAuto = true;
    sauve.MotDePasse = MotDePasse;
    sauve.CommentaireSvg = Commentaire;
    return sauve.SauveDossier(Fichier, Dump);
  };
  s.NomSauvegarde = [](const std::string& Nom, const std::string& CheminFichier) {
    return TSauve::ConstruireNomSauvegarde(Nom, CheminFichier);
  };
  // The web copy in use, or client work on it not yet brought back, stops the validation (the guard shows why).
  // Outside publication mode the web copy must also hold the dossier's balances: the balance control, shown when
  // it finds a difference, stops the validation then.
  s.ControlerCopieWeb = [] {
    if (!ControlerValidationDossierWeb()) return false;
    if (ModePublicationIVolte() != 0) return true;
    return ControlerIntegrationWeb(TControleRecupWeb::ObtenirDerniereEcritureWeb(), false);
  };
  s.PublierDossierWeb = [](int32_t Mode, TDateTime DateValeur) {
    if (!PublierDossierWeb(static_cast<TModePublicationWeb>(Mode), DateValeur))
      KELLog::Ecrire("TValidationEcritures", "Publication web (mode " + std::to_string(Mode) + ") : dossier non publié");
  };
  DefinirServicesValidation(std::move(s));
}

}  // namespace kel
