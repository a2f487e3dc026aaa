// The concrete links with the client component that the layers above the dossier make, their connection with
// the stored settings, and the process-wide singletons. The factory CreerDialogueQuibClient, the connection
// link TIConnexion and the settings they connect with are in platformlink/composant/U_DialogueQuibClientFabrique.h,
// below the dossier layer, which makes those links too.
//
// The component is absent on this machine unless a maker is installed (KELQuibClientCOM.h): every link
// constructor then fails, the factory answers nil and each caller takes its absent-component path.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platformlink/composant/U_DialogueQuibClientCrossTalk.h"
#include "platformlink/composant/U_DialogueQuibClientFabrique.h"
#include "platformlink/composant/U_DialogueQuibClientProduction.h"

namespace kel {

class TLiaisonDossier : public TLiaisonDossierBase {
public:
  using TLiaisonDossierBase::TLiaisonDossierBase;
};

class TDossierClient : public TDossierClientBase {
public:
  static constexpr const char* NomClasse = "TDossierClient";
  using TDossierClientBase::Connecter;
  bool Connecter();
};

class TIVarkoQuib : public TIVarkoQuibBase {
public:
  static constexpr const char* NomClasse = "TIVarkoQuib";
  // In company-access mode nothing is built below: no component object.
  TIVarkoQuib();
  using TIVarkoQuibBase::Connecter;
  bool Connecter();
  int32_t TransfertDocumentEnGed(int64_t DocID, int32_t ArbogedID, double DateDoc, const std::string& Nom);
  int32_t TransfertDocumentEnGed(int64_t DocID, int32_t ArbogedID, double DateDoc, const std::string& Nom,
                                 const std::string& CheminDocument);
  int32_t NombreDocumentDisponibleACVE(const std::string& AdrCodeEnCours);
  // The company-access transfer through the web platform.
  static int32_t TransfertDocumentEnGedWeb(int64_t DocID, int32_t ArbogedID, double DateDoc, const std::string& Nom);
};

class TRecupKELGed : public TRecupKELGedBase {
public:
  static constexpr const char* NomClasse = "TRecupKELGed";
  using TRecupKELGedBase::Connecter;
  bool Connecter();
};

class TAvancementQuibClient : public TAvancementQuibClientBase {
public:
  static constexpr const char* NomClasse = "TAvancementQuibClient";
  using TAvancementQuibClientBase::Connecter;
  bool Connecter();
};

// The smaller services, connected with the stored settings.
class TPIC : public TPICBase {
public:
  static constexpr const char* NomClasse = "TPIC";
  using TPICBase::Connecter;
  bool Connecter();
};
class TQonto : public TQontoBase {
public:
  static constexpr const char* NomClasse = "TQonto";
  using TQontoBase::Connecter;
  bool Connecter();
};
class TKELUtils : public TKELUtilsBase {
public:
  static constexpr const char* NomClasse = "TKELUtils";
  using TKELUtilsBase::Connecter;
  bool Connecter();
};
class TLiaisonJAFO : public TLiaisonJAFOBase {
public:
  static constexpr const char* NomClasse = "TLiaisonJAFO";
  using TLiaisonJAFOBase::Connecter;
  bool Connecter();
};
class TLiaisonROXA : public TLiaisonROXABase {
public:
  static constexpr const char* NomClasse = "TLiaisonROXA";
};
class TTiersPaniere : public TTiersPaniereBase {
public:
  static constexpr const char* NomClasse = "TTiersPaniere";
};

// The bank-statement collection service: its login page on the configured host.
class TLiaisonSycomore : public TLiaisonSycomoreBase {
public:
  static constexpr const char* NomClasse = "TLiaisonSycomore";
  using TLiaisonSycomoreBase::Connecter;
  bool Connecter();
  // The host of the service (value "Hote" of the global settings' subkey "Sycomore"), with its scheme.
  static std::string HoteSycomore();
};

// Singletons: made on the first GetInstance, freed by their release (the payroll ones at the end of the
// program too).
class TKELOutils : public TKELOutilsBase {
public:
  static constexpr const char* NomClasse = "TKELOutils";
  static TKELOutils& GetInstance();
  static void LibererInstance();
};

class TKELWSASPOne : public TKELWSASPOneBase {
public:
  static constexpr const char* NomClasse = "TKELWSASPOne";
  static TKELWSASPOne& GetInstance();
  static void LiberationInstance();
  std::string DeposerDocument(const std::string& NomEnvoi, TTeleProcedureWSAspOne TeleProcedure,
                              const std::string& CheminFichier, bool EnvoiReel);
  std::string RecupererMessageErreur() const { return MessageErreur(); }
  std::string RecupererMessageErreurComplet() const { return MessageErreurComplet(); }
};

class TQuibClientKELPaie : public TQuibClientBaseKELPaie {
public:
  static constexpr const char* NomClasse = "TQuibClientKELPaie";
  static TQuibClientKELPaie& GetInstance();
  static void LibererInstance();
  // Never asked of the payroll service.
  bool AffecterFichierTraces(const std::string& Fichier, bool Reinitialiser) override;
  std::string ObtenirUtilisateur() override;
  std::string ObtenirMotDePasse() override;
  std::string ObtenirServeur() override;
  std::string ObtenirBase() override;
  std::string ObtenirIdentifiantDossier() override;
  // The firm code of a dossier in the firm-client database; EConnexionQuib when reading it fails.
  static std::string GetCodeCabinet(const std::string& AdrCode);
};
TQuibClientKELPaie& InstanceQuibClientKELPaie();

class TQuibClientAncienISolda : public TQuibClientBaseAncienISolda {
public:
  static constexpr const char* NomClasse = "TQuibClientAncienISolda";
  static TQuibClientAncienISolda& GetInstance();
  static void LibererInstance();
  std::string ObtenirUtilisateur() override;
  std::string ObtenirMotDePasse() override;
  std::string ObtenirServeur() override;
  std::string ObtenirBase() override;
  std::string ObtenirIdentifiantDossier() override;
};

// The progress feed is on for the open dossier.
bool SuiviAvancementActif();
std::string FormaterAAAAMMJJ(int32_t Annee, int32_t Mois, int32_t Jour);
std::string FormaterAAAAMM(int32_t Annee, int32_t Mois);
// "A" 1, "P" 2, "T" 3, anything else 0.
int32_t EtatSuiviAvancement(const std::string& Niveau);

}  // namespace kel
