// The driver of the document navigator (TPaniere): the suite's sibling program that shows the document
// basket beside the entry form (entry mode) or one stored document (viewer mode), started by the driver and
// steered with numbered commands.
//
// The navigator and the driver speak through window messages (44241 command, 44242 size, 44243 position),
// which Linux has not: every exchange goes through one channel (ICanalPaniere) installed for the process.
// The default channel starts the program from an argument list (the password switch masked in traces by
// KELExecuter) and has no message transport, so it answers 0 to every command; the windowed program or a
// test installs another one. The navigator publishes its main window's handle as the value "Handle" of its
// registry key (KELRegistre) once its window exists; the driver waits for a change of that value.
//
// One TPaniere belongs to one calling window, on the main thread; freeing it asks the navigator to close
// without waiting for its process.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// The navigator's installation name, in the folder of the document-management executables, and its own
// registry key under HKEY_CURRENT_USER (values "Handle", "DAAID", "NomDoc", all strings).
inline constexpr const char* ExecutablePaniere = "DocoraPaniere.exe";
inline constexpr const char* ClePaniere = "Software\\VELTA-ROMIS\\Docora\\Paniere";

// The window messages exchanged with the navigator.
inline constexpr uint32_t WM_PANIERE_COMMANDE = 44241;  // also the notifications the navigator posts back
inline constexpr uint32_t WM_PANIERE_TAILLE = 44242;
inline constexpr uint32_t WM_PANIERE_POSITION = 44243;

// Command codes (wParam of 44241).
enum TCodePaniere : uint16_t {
  cpDocSuivant = 10,
  cpDocPrecedent = 20,
  cpZoomPlus = 30,
  cpZoomMoins = 40,
  cpHautDoc = 50,
  cpBasDoc = 60,
  cpGaucheDansDoc = 61,
  cpDroiteDansDoc = 62,
  cpHautDansDoc = 63,
  cpBasDansDoc = 64,
  cpPageSuivante = 70,
  cpPagePrecedente = 80,
  cpFermer = 90,
  cpArchiver = 100,
  cpExercice = 110,
  cpPlanClassement = 120,
  cpVerrouiller = 130,
  cpDeverrouiller = 140,
  cpModeVisualisateur = 150,
  cpModePaniere = 160,
  cpPremierPlan = 170,
  cpPasPremierPlan = 180,
  cpPremierDoc = 190,
  cpDernierDoc = 200,
  cpCacherBarreFermer = 210,
  cpAfficherBarreFermer = 220,
  cpPageEffacee = 230,  // notification only
  cpActionHandle = 240,
  cpPageChangee = 250,  // notification only
  cpActionAfficheIni = 260,
  cpActionSelectCadre = 270,
  cpActionAnnule = 290,
  cpDocumentReconnu = 300,  // notification only
  cpConcatenerPDF = 310,
  cpVisualisateurIVarko = 320,
  cpAfficherPaniere = 330,
  cpNumDoc = 360,
  cpVerrouillageSaisie = 370,  // notification only
  cpNumVersion = 400,
};

// One command of the trace's table: its code and the name the trace writes.
struct TMessagePaniereName {
  uint16_t Code;
  const char* Name;
};
extern const std::array<TMessagePaniereName, 35> MessagesPaniere;
// The trace name of a code; empty when the table has none.
std::string NomMessagePaniere(uint16_t Code);

// The transport to the navigator. Handles are the navigator's numbers, opaque to the driver.
class ICanalPaniere {
public:
  virtual ~ICanalPaniere() = default;
  // Starts the navigator from its argument list (Arguments[0] the program) without waiting; false when it
  // cannot start at all.
  virtual bool Lancer(const std::vector<std::string>& Arguments) = 0;
  // SendMessage: handled before it returns; the navigator's answer.
  virtual int32_t Envoyer(uint32_t Fenetre, uint32_t Message, uint32_t WParam, int32_t LParam) = 0;
  // PostMessage: queued; any answer comes back as a notification to the registered window.
  virtual void Poster(uint32_t Fenetre, uint32_t Message, uint32_t WParam, int32_t LParam) = 0;
  // Lets the application handle its pending messages (the notifications among them).
  virtual void TraiterMessages() = 0;
  // Sleeps on the calling thread.
  virtual void Patienter(int32_t Millisecondes) = 0;
};

// The process's channel (the default one unless another was installed); nullptr puts the default back.
ICanalPaniere& CanalPaniere();
void DefinirCanalPaniere(std::unique_ptr<ICanalPaniere> Canal);

// What the launch hands the navigator: the executables' folder, the connected collaborator's code and
// password switch, the firm-client database's server and base, the dossier's document-management identifier.
struct TLancementPaniere {
  std::string Repertoire;
  std::string Collaborateur;
  std::string MotDePasse;  // the whole switch ("-PASS=..." or "-PASSCRYPTE=...")
  std::string Serveur;
  std::string Base;
  std::string Dossier;
};
// The values of the open dossier and connected collaborator.
TLancementPaniere LancementPaniereEnCours();

// Key codes and modifiers for GestionTouches: the platform's virtual keys, which the windows map theirs to.
namespace touche {
inline constexpr uint16_t VK_PRIOR = 0x21;  // Page Up
inline constexpr uint16_t VK_NEXT = 0x22;   // Page Down
inline constexpr uint16_t VK_END = 0x23;
inline constexpr uint16_t VK_HOME = 0x24;
inline constexpr uint16_t VK_LEFT = 0x25;
inline constexpr uint16_t VK_UP = 0x26;
inline constexpr uint16_t VK_RIGHT = 0x27;
inline constexpr uint16_t VK_DOWN = 0x28;
inline constexpr uint16_t VK_INSERT = 0x2D;
inline constexpr uint16_t VK_ADD = 0x6B;       // numeric pad +
inline constexpr uint16_t VK_SUBTRACT = 0x6D;  // numeric pad -
inline constexpr uint16_t VK_F7 = 0x76;
inline constexpr uint16_t VK_F8 = 0x77;
}  // namespace touche
// A set of modifiers (bits).
using TShiftState = uint8_t;
inline constexpr TShiftState ssShift = 1;
inline constexpr TShiftState ssAlt = 2;
inline constexpr TShiftState ssCtrl = 4;

class TPaniere {
public:
  // Starts the navigator for the open dossier, in entry mode (ModeSaisie, "/SAISIE", with the document
  // IdDocument selected when >= 0) or invisible mode ("/INVISIBLE"), and waits for its handle: EGestion
  // "Impossible de dialoguer avec la panière !" when the program cannot start (at once) or publishes no new
  // "Handle" within 45 waits of one second.
  TPaniere(bool ModeSaisie, int32_t IdDocument);
  // The same with the launch values given.
  TPaniere(bool ModeSaisie, int32_t IdDocument, const TLancementPaniere& Lancement);
  // Asks the navigator to close (command 90); does not wait for it.
  ~TPaniere();
  TPaniere(const TPaniere&) = delete;
  TPaniere& operator=(const TPaniere&) = delete;

  // Each command answers true when the navigator answered 1.
  bool DocumentSuivant();
  bool DocumentPrecedent();
  bool PremierDocument();
  bool DernierDocument();
  bool Zoomer(bool Plus);
  bool HautDocument();
  bool BasDocument();
  bool PageSuivante();
  bool PagePrecedente();
  bool HautDansDocument();
  bool BasDansDocument();
  bool GaucheDansDocument();
  bool DroiteDansDocument();
  // Files the document shown under the name written as "NomDoc": the navigator's "DAAID" when it wrote one,
  // else its answer (0: nothing stored).
  int64_t Archiver();
  // Selects the exercise ending on DateFin (sent as yyyymmdd).
  bool Exercice(TDateTime DateFin);
  bool Verrouiller(bool B);
  bool PremierPlan(bool F);
  // Viewer mode on a stored document (V) or back to the basket. The same document twice: false, nothing sent.
  bool ModeVisualisateur(bool V, int32_t DaaId);
  bool ModeVisualisateurIVarko(int32_t DocID);
  bool AfficherBarreFermer(bool A);
  // The classification node; the node already sent: true, nothing sent.
  bool PlanClassement(int32_t Arboged_id);
  bool ActionAfficheIni();
  // The zone to frame; the zone already sent: true, nothing sent.
  bool ActionSelectCadre(int32_t ZoneAEncadrer);
  // Registers the window that receives the navigator's notifications.
  bool ActionHandle(uint32_t HandleForm);
  bool ActionAnnule();
  bool AfficherPaniere();
  bool Concatener();
  int32_t RecupererNumDoc();
  int32_t RecupererNumVersion();

  // Places and sizes the navigator's window.
  void Positionner(int32_t X, int32_t Y, int32_t Largeur, int32_t Hauteur);
  // Runs the command bound to the key: true and Key set to 0 when the key was used.
  bool GestionTouches(uint16_t& Key, TShiftState Shift);

  // A notification the navigator posted to the registered window (message 44241): takes an asynchronous
  // answer (command codes while the asynchronous mode is on, the archive's end always); true when taken.
  // The page and lock events (230, 250, 300, 370) are the receiving window's own business.
  bool NotificationRecue(uint16_t Code, int32_t Valeur);

  uint32_t HandlePaniere() const { return FHandlePaniere; }
  bool ModeSaisie() const { return FModeSaisie; }
  bool ModeAsynchrone() const { return FModeAsynchrone; }
  // No operation of the program switches it on; commands are then posted and their answers awaited.
  void SetModeAsynchrone(bool Valeur) { FModeAsynchrone = Valeur; }
  int32_t CadreEnCours() const { return FCadreEnCours; }
  int32_t DaaIdVisu() const { return FDaaIdVisu; }
  const std::string& IdDocument() const { return FIdDocument; }
  int32_t PlanClassementEnCours() const { return FPlanClassementEnCours; }
  int32_t RetourAsynchrone() const { return FRetourAsynchrone; }
  uint32_t HandleEnCours() const { return FHandleEnCours; }

private:
  void Lancer(const TLancementPaniere& Lancement);
  int32_t EnvoyerCommande(uint16_t Code, bool AvecLimite, int32_t LParam = 0);
  int32_t EnvoyerCommandeDirecte(uint16_t Code, int32_t LParam = 0);
  bool Commande(uint16_t Code, int32_t LParam = 0) { return EnvoyerCommande(Code, true, LParam) == 1; }
  void TracerCommande(uint16_t Code, bool Retour, int32_t Reponse) const;

  uint32_t FHandlePaniere = 0;
  bool FModeSaisie;
  bool FModeAsynchrone = false;
  int32_t FCadreEnCours = -1;
  int32_t FDaaIdVisu = -1;
  std::string FIdDocument;
  int32_t FPlanClassementEnCours = -1;
  int32_t FRetourAsynchrone = 0;
  uint32_t FHandleEnCours = 0;
};

// The navigator started in its viewer mode for the open dossier and brought to the foreground ("Voir factures");
// null when it cannot start, Erreur then saying why.
std::unique_ptr<TPaniere> DemarrerVisualisateurPaniere(std::string& Erreur);

// Clears the navigator's "DAAID" value (written empty).
void EffacerDAAIDPaniere();
// Writes the name the next archived document takes ("NomDoc").
void EcrireNomDocPaniere(const std::string& NomDoc);

}  // namespace kel
