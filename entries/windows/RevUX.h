// The revision assistants' link: the marks of the entries they produce outside the program (ECRITURE.ECR_EIC,
// LIGNE_ECRITURE.LE_INFOS_EIC, written by the interchange importer through TInfosEIC), the question asked
// before such an entry is changed, and the hand-over of the dossier's description to the revision data server,
// after the suite's transfer tool is started for the dossier.
//
// The transfer tool and the data server are other programs of the suite. The tool is seen through
// IOutilTransfertRevUX: by default the program "MRVTrfEIC.exe" of the programs folder, started from an
// argument list (the dossier folder name, the collaborator code), its process standing for its window, a
// stop asked by SIGTERM where the window took the message 1042. The data server is an IServeurDonneesRevUX
// that nothing in the system provides: while none is set, the sending raises "Serveur de données REV'UX ne
// peut être initialisé !" and nothing is sent. Main thread, dossier open.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kel {

class TGenererEcriture;

struct TInfosEIC {
  int32_t Jour = 0;    // no operation here reads it
  int32_t EcrEIC = 0;  // 0 an ordinary entry, positive an entry of a revision assistant
  std::string LEInfosEIC;
  // The direct generator's events just before it posts the entry row of the accounting data module's table,
  // respectively stores each line row: ECR_EIC takes EcrEIC (the row edited and posted only when it differs),
  // LE_INFOS_EIC takes LEInfosEIC (in the line row the generator is about to store).
  void MAJInfosEICEcriture() const;
  void MAJInfosEICLigneEcriture(TGenererEcriture& Generateur) const;
};

// True when the change of an entry of that ECR_EIC must not happen: below 1 false at once, otherwise the
// question "Ceci est une écriture générée par un assistant de révision, êtes vous sûr ?" answered No.
bool RefusModifEcritureEIC(int32_t EcrEIC);

// The 408 bytes of the dossier's description (little-endian; texts NUL-terminated UTF-16, cut so that each
// field keeps its terminating NUL).
inline constexpr size_t TailleInfosDossierRevUX = 408;
using TInfosDossierRevUX = std::array<uint8_t, TailleInfosDossierRevUX>;
inline constexpr size_t PositionCycleRevUX = 406;
inline constexpr int32_t CodeEnvoiDossierRevUX = 11;
inline constexpr const char* ProgrammeTransfertRevUX = "MRVTrfEIC.exe";
inline constexpr const char* MessageServeurRevUXAbsent = "Serveur de données REV'UX ne peut être initialisé !";

class IOutilTransfertRevUX {
public:
  virtual ~IOutilTransfertRevUX() = default;
  // The tool's window ("TFormTransfert" titled "Partenaire") is there.
  virtual bool FenetreOuverte() = 0;
  // Asks the running tool to stop (the message 1042 of its window).
  virtual void DemanderArret() = 0;
  // Starts the program (a path) with its arguments, Repertoire the current directory it starts in; false
  // when no process started.
  virtual bool Demarrer(const std::string& Programme, const std::vector<std::string>& Arguments,
                        const std::string& Repertoire) = 0;
};

class IServeurDonneesRevUX {
public:
  virtual ~IServeurDonneesRevUX() = default;
  // The server's entry point: the calling window, the dossier's accounting folder (NUL-terminated UTF-16),
  // the code 11, the description, whose cycle word (offset 406) the server may change.
  virtual void Recevoir(void* Fenetre, const std::u16string& RepertoireCompta, int32_t Code,
                        TInfosDossierRevUX& Infos) = 0;
};

// Null puts back the default tool, respectively no server. The folder the tool was last started for is forgotten.
void DefinirOutilTransfertRevUX(std::shared_ptr<IOutilTransfertRevUX> Outil);
void DefinirServeurDonneesRevUX(std::shared_ptr<IServeurDonneesRevUX> Serveur);

// Starts the tool for the open dossier unless its window is there for it already; a window left for another
// dossier is asked to stop first. EGestion MessageServeurRevUXAbsent when no process starts.
void LancerTransfertRevUX();
// The tool started, then the description of the open dossier. EGestion when the revision posting date
// (PAR_REV_DATE) lies outside the exercise.
TInfosDossierRevUX PreparerInfosDossierRevUX();
// Hands the description, with the cycle letter at 406 (minus 66), to the server; Cycle then becomes the word
// at 406 plus 66. The failures above and the absent server raise EGestion before anything is sent.
void EnvoyerDossierRevUX(void* Fenetre, char& Cycle);

// The folder of the open dossier's accounting files: the accounting root, "/", the dossier folder name.
std::string RepertoireComptaRevUX();

}  // namespace kel
