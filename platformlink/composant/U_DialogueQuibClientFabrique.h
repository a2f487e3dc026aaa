// The factory CreerDialogueQuibClient through which every caller makes its links with the client component,
// the connection of a link with the stored settings (the connected collaborator, his unscrambled password, the
// firm-client database of the start-up configuration), and the links the dossier layer makes itself: the
// connection link TIConnexion and the firm-client service TKELERP. The other concrete links are in
// platformlink/U_DialogueQuibClient.h.
//
// The stored settings and the loaded commons belong to the dossier layer above: the factory and the links read
// them through TServicesLiensQuib, which the dossier layer's start-up fills (InstallerServicesLiensQuib,
// dossier/ConnexionCollaborateur.h) before any link is made. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/KELCryptage.h"
#include "platformlink/composant/U_DialogueQuibClientCrossTalk.h"

namespace kel {

// The class reference the factory takes: the class name and its constructor.
struct TClasseDialogueQuibClient {
  std::string Nom;
  std::function<std::unique_ptr<TDialogueQuibClient>()> Creer;

  template <class T> static TClasseDialogueQuibClient De() {
    return {T::NomClasse, [] { return std::unique_ptr<TDialogueQuibClient>(new T()); }};
  }
};

// A new link object of the class, owned by the caller, or nil. EGestion in company-access mode; the
// communication error (EGestion) once per process when the bridge failed with "(sandbox)" on a configured
// installation.
std::unique_ptr<TDialogueQuibClient> CreerDialogueQuibClient(const TClasseDialogueQuibClient& Classe,
                                                             bool Silencieux);
// The same, cast to the class asked for.
template <class T> std::unique_ptr<T> CreerDialogueQuibClient(bool Silencieux) {
  std::unique_ptr<TDialogueQuibClient> lien = CreerDialogueQuibClient(TClasseDialogueQuibClient::De<T>(), Silencieux);
  if (auto* t = dynamic_cast<T*>(lien.get())) {
    lien.release();
    return std::unique_ptr<T>(t);
  }
  return nullptr;
}
// The construction with its trace line; failures other than "(sandbox)" are absorbed (nil), reported
// in the error report when Silencieux.
std::unique_ptr<TDialogueQuibClient> InstancierDialogueQuibClient(const TClasseDialogueQuibClient& Classe,
                                                                  bool FormulationComposant, bool Silencieux);

// The stored settings with which the concrete links connect.
struct TParametresConnexionQuib {
  std::string Utilisateur;
  std::string MotDePasseCrypte;  // in the program's scrambled storage form
  std::string Serveur;
  std::string Base;
};
TParametresConnexionQuib ParametresConnexionQuib();

// What the factory and the links read of the dossier layer. Empty members: no commons loaded (neither
// company-access mode nor firm setting) and empty stored settings.
struct TServicesLiensQuib {
  // The commons are loaded in company-access mode, where no component call is allowed.
  std::function<bool()> ModeAccesClient;
  // The loaded firm's client-component setting (CAB_QUIB_CLIENT), '\0' without commons.
  std::function<char()> ComposantCabinet;
  // The loaded firm works with the client component (the document store is the component's, not another).
  std::function<bool()> CabinetAvecClientQuib;
  // The stored settings of the connected collaborator.
  std::function<TParametresConnexionQuib()> ParametresConnexion;
  // The firm-client database server of the start-up configuration, read alone (no collaborator looked up).
  std::function<std::string()> ServeurQuibClient;
};
// Replaces the services (an empty record when the dossier layer ends).
void DefinirServicesLiensQuib(TServicesLiensQuib Services);

// Connects a link with the stored settings; the password is unscrambled for this call only and never traced.
template <class TLien> bool ConnecterParametres(TLien& Lien) {
  const TParametresConnexionQuib p = ParametresConnexionQuib();
  return Lien.Connecter(p.Utilisateur, DebrouillerMotDePasseAuto(p.MotDePasseCrypte, CleMotDePasseCollaborateur),
                        p.Serveur, p.Base);
}

class TIConnexion : public TIConnexionBase {
public:
  static constexpr const char* NomClasse = "TIConnexion";
  using TIConnexionBase::Connecter;
  using TIConnexionBase::MySqlAccessible;
  bool Connecter();
  // The firm-client database server of the stored settings answers.
  bool MySqlAccessible();
};

// The collaborator levels' labels of the component (the first means no selection), through a silent connection
// link; false when the component cannot be reached.
bool TerminologieCollaborateursQuib(TStringList& Niveaux);
// The collaborators of the firm SocieteGI at a level; empty when the component cannot be reached.
TStringList CollaborateursNiveauQuib(int Niveau, const std::string& SocieteGI);

class TKELERP : public TKELERPBase {
public:
  static constexpr const char* NomClasse = "TKELERP";
};

}  // namespace kel
