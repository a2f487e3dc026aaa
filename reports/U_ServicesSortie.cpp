#include "reports/U_ServicesSortie.h"

#include "dossier/U_UtilsGestionParametrage.h"
#include "reports/U_ChoixImpression.h"
#include "reports/U_KELMail.h"
#include "reports/U_Signova.h"

namespace kel {

void InstallerServicesSortieKEL() {
  TServicesSortieEtats::SignovaInstalle = [] { return SignovaInstalle(); };
  TServicesSortieEtats::CertifierDocument = [](const std::string& Fichier, const std::string& Proprietaire,
                                               const std::string& Utilisateur) {
    return CertifierDocument(Fichier, Proprietaire, Utilisateur);
  };
  TServicesSortieEtats::EnvoyerMAPI = [](const std::string& Adresse, const std::string& Sujet,
                                         const std::string& Corps, const std::vector<std::string>& Fichiers) {
    return TKELMail::EnvoyerMAPI(Adresse, Sujet, Corps, &Fichiers);
  };
  TServicesSortieEtats::TypeProgrammeGED = [] { return static_cast<int>(ProgrammeGED()); };
}

}  // namespace kel
