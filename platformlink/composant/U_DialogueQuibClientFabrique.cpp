// The factory of links with the client component and the connection with the stored settings (see
// U_DialogueQuibClientFabrique.h).
#include "platformlink/composant/U_DialogueQuibClientFabrique.h"

#include <vector>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELParametre.h"
#include "foundation/KELRegistre.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "foundation/startup/U_UtilsDivers.h"

namespace kel {

namespace {

const char* const NomPraxova = "Praxova";

// The record sits in a function-local static, built empty on the first call, so it exists whenever
// it is first asked for. DefinirServicesLiensQuib assigns into this same object. Readers test a
// member before calling it, because an empty std::function throws when invoked.
TServicesLiensQuib& ServicesLiensQuib() {
  static TServicesLiensQuib services;
  return services;
}

std::string MessageConfiguration(bool FormulationComposant, const std::string& Detail) {
  if (FormulationComposant)
    return std::string("Configuration incorrecte : impossible de dialoguer avec ") + NomPraxova + " !\r\n" +
           "Vérifiez que " + NomPraxova + " est bien à jour puis redémarrez l'application.\r\n" + Detail;
  return "Configuration incorrecte : impossible de dialoguer avec la GED !\r\n"
         "Vérifiez que la GED est bien à jour puis redémarrez l'application.\r\n" +
         Detail;
}

// The installation names its firm-client database (registry values or command line): only then is a
// failing bridge worth a message.
bool LiaisonConfiguree() {
  // A configuration named TEST gives the key "RepertoiresTEST"; without the parameter the key is
  // plain "Repertoires".
  const std::string cle = std::string("Repertoires") +
                          (KELParametre::Existe("/CONFIG:") ? KELParametre::Lire("/CONFIG:", ':') : std::string());
  const std::string chemin = CleRegistreGlobale() + "\\" + cle;
  std::vector<TValeurRegistre> valeurs;
  if (!TStockRegistre::LireCle(HKEY_CURRENT_USER, chemin, valeurs))
    throw EGestion(Format("Impossible de lire la clé de registre \"%s\" ! ", chemin));
  std::string serveur, base;
  for (const TValeurRegistre& v : valeurs) {
    // Values that are not text are skipped, and names are compared in upper case, so the spelling
    // in the registry does not matter.
    if (v.Type != TValeurRegistre::Chaine) continue;
    if (UpperCase(v.Nom) == "DOCORASERVEUR") serveur = v.Texte;
    if (UpperCase(v.Nom) == "DOCORABASE") base = v.Texte;
  }
  // Server and base must come from the same source: two non-empty registry values, or both
  // command-line parameters. A server from one and a base from the other do not count.
  return (!serveur.empty() && !base.empty()) ||
         (KELParametre::Existe("/SERVER=") && KELParametre::Existe("/BASE="));
}

}  // namespace

std::unique_ptr<TDialogueQuibClient> InstancierDialogueQuibClient(const TClasseDialogueQuibClient& Classe,
                                                                  bool FormulationComposant, bool Silencieux) {
  KELLog::Ecrire("InstancierDialogueQuibClient", Format("Dialogue avec %s \"%s\"", NomPraxova, Classe.Nom));
  try {
    return Classe.Creer();
  } catch (const std::exception& e) {
    // The bare throw passes the same exception on with its type intact, so the catch in
    // CreerDialogueQuibClient can decide what to do with it. The test is a plain text search in
    // the message.
    if (std::string(e.what()).find("(sandbox)") != std::string::npos) throw;
    if (Silencieux) KELLog::Signaler(MessageConfiguration(FormulationComposant, ""));
    return nullptr;
  }
}

std::unique_ptr<TDialogueQuibClient> CreerDialogueQuibClient(const TClasseDialogueQuibClient& Classe,
                                                             bool Silencieux) {
  // The commons are read when loaded only: a program without them has neither mode nor firm.
  const TServicesLiensQuib& services = ServicesLiensQuib();
  if (services.ModeAccesClient && services.ModeAccesClient())
    throw EGestion(Format("Erreur : l'appel à la DLL COM est impossible dans l'utilisation de %s !", "i-Volta"));
  const char quib = services.ComposantCabinet ? services.ComposantCabinet() : '\0';
  // False only when the firm has a setting and is not reported as working with the client
  // component. With no commons loaded, quib is '\0' and the component wording is used.
  const bool formulationComposant =
      !(quib != '\0' && !(services.CabinetAvecClientQuib && services.CabinetAvecClientQuib()));
  try {
    return InstancierDialogueQuibClient(Classe, formulationComposant, Silencieux);
  } catch (const std::exception& e) {
    // The cheap flag is tested first, so once the error has been raised later failures return nil
    // without reading the registry again.
    if (TDialogueQuibClient::ErreurLiaisonSignalee()) return nullptr;
    if (!LiaisonConfiguree()) return nullptr;
    // The flag is set before the throw; set after it, the line would not be reached and the error
    // would come back at each failure.
    TDialogueQuibClient::SignalerErreurLiaison();
    throw EGestion(std::string("Erreur lors de communication avec Praxova, la liaison ne peut pas être établie !\r\n") +
                   e.what());
  }
}

TParametresConnexionQuib ParametresConnexionQuib() {
  const TServicesLiensQuib& services = ServicesLiensQuib();
  return services.ParametresConnexion ? services.ParametresConnexion() : TParametresConnexionQuib{};
}

void DefinirServicesLiensQuib(TServicesLiensQuib Services) { ServicesLiensQuib() = std::move(Services); }

// Resolves to the four-argument overload of the base, which the using-declaration in the class
// keeps visible beside this one.
bool TIConnexion::Connecter() { return ConnecterParametres(*this); }
bool TIConnexion::MySqlAccessible() {
  const TServicesLiensQuib& services = ServicesLiensQuib();
  return MySqlAccessible(services.ServeurQuibClient ? services.ServeurQuibClient() : std::string());
}

bool TerminologieCollaborateursQuib(TStringList& Niveaux) {
  std::unique_ptr<TIConnexion> lien = CreerDialogueQuibClient<TIConnexion>(true);
  // Niveaux is left untouched when this returns false.
  if (!lien || !lien->Connecter()) return false;
  lien->RecupererTerminologieCollaborateur(Niveaux);
  return true;
}

TStringList CollaborateursNiveauQuib(int Niveau, const std::string& SocieteGI) {
  TStringList noms;
  std::unique_ptr<TIConnexion> lien = CreerDialogueQuibClient<TIConnexion>(true);
  // An empty list can mean an unreachable component or a level without collaborators; the caller
  // cannot tell them apart from the result.
  if (lien && lien->Connecter()) lien->RecupererCollaborateursParSocGIEtNiveau(Niveau, SocieteGI, noms);
  return noms;
}

}  // namespace kel
