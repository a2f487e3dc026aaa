// The working copies of a service-hosted dossier's files: the dossier folder kept in step with the copy the
// accounting service holds. The opening deletes the local files the service no longer has and fetches the
// ones that differ; the closing sends the files created or changed since and names the ones deleted.
// Contents travel as text: the file's bytes read as CP1252 and written back as CP1252, so a file fetched on
// one workstation has the bytes it was sent with from another.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class IKELMoteurWebService;
class TAttente;

class TSynchroDocuments {
public:
  // Extensions without their point; none means every file of the folder. The engine is not owned.
  TSynchroDocuments(std::vector<std::string> Ext, IKELMoteurWebService* MoteurWebService);
  TSynchroDocuments(const TSynchroDocuments&) = delete;
  TSynchroDocuments& operator=(const TSynchroDocuments&) = delete;

  IKELMoteurWebService* MoteurWS() const { return FMoteurWS; }
  void SetMoteurWS(IKELMoteurWebService* Valeur) { FMoteurWS = Valeur; }
  const std::vector<std::string>& ExtensionsARecuperer() const { return FExtensions; }
  // "path=MD5" of each local file as of the last synchronisation.
  const TStringList& SLHash() const { return FSLHash; }
  // The dossier folder, ending with a separator.
  const std::string& Repertoire() const { return FRepertoire; }

  // Both run behind the wait window; the closing uses the folder and the digests left by the opening.
  void OuvertureDossier(const std::string& Rep);
  void FermetureDossier();

private:
  std::vector<std::string> FExtensions;
  IKELMoteurWebService* FMoteurWS = nullptr;
  TStringList FSLHash;
  std::string FRepertoire;
  TAttente* FAttente = nullptr;  // only while a synchronisation runs

  TStringList ListerFichiersLocaux() const;
  // Runs Travail in the wait window showing Texte, FAttente set meanwhile.
  void ExecuterSousAttente(const std::string& Texte, const std::function<void()>& Travail);
  void RecupererFichiers();
  void EnvoyerFichiersModifies();
  static std::string LireContenuFichier(const std::string& Fichier);
};

}  // namespace kel
