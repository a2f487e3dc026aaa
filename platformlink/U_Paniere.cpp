// The document navigator's driver (see the header).
#include "platformlink/U_Paniere.h"

#include <chrono>
#include <thread>

#include "data/KELDALOutils.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/LancementProgrammes.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELSysteme.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

// The names serve the trace, but the table also decides what NotificationRecue accepts: in
// asynchronous mode a code without a name here is refused, so its answer would never reach the
// waiting EnvoyerCommande.
const std::array<TMessagePaniereName, 35> MessagesPaniere = {{
    {cpDocSuivant, "DocSuivant"},
    {cpDocPrecedent, "DocPrecedent"},
    {cpZoomPlus, "ZoomPlus"},
    {cpZoomMoins, "ZoomMoins"},
    {cpHautDoc, "HautDoc"},
    {cpBasDoc, "BasDoc"},
    {cpGaucheDansDoc, "GaucheDansDoc"},
    {cpDroiteDansDoc, "DroiteDansDoc"},
    {cpHautDansDoc, "HautDansDoc"},
    {cpBasDansDoc, "BasDansDoc"},
    {cpPageSuivante, "PageSuivante"},
    {cpPagePrecedente, "PagePrecedente"},
    {cpFermer, "PaniereFermer"},
    {cpArchiver, "PaniereArchiver"},
    {cpExercice, "PaniereExercice"},
    {cpPlanClassement, "PanierePlanClassement"},
    {cpVerrouiller, "PaniereVerouiller"},
    {cpDeverrouiller, "PaniereDeverouiller"},
    {cpModeVisualisateur, "PaniereModeVisualisateur"},
    {cpModePaniere, "ModePaniere"},
    {cpPremierPlan, "PanierePremierPlan"},
    {cpPasPremierPlan, "PanierePasPremierPlan"},
    {cpPremierDoc, "PremierDoc"},
    {cpDernierDoc, "DernierDoc"},
    {cpCacherBarreFermer, "CacherBarreFermer"},
    {cpAfficherBarreFermer, "AfficherBarreFermer"},
    {cpActionHandle, "ActionHandle"},
    {cpActionAfficheIni, "ActionAfficheINI"},
    {cpActionSelectCadre, "ActionSelectCadre"},
    {cpActionAnnule, "ActionAnnule"},
    {cpConcatenerPDF, "PaniereConcatenerPDF"},
    {cpVisualisateurIVarko, "ActionVisualisateurIVarko"},
    {cpAfficherPaniere, "AfficherPaniere"},
    {cpNumDoc, "PaniereNumDoc"},
    {cpNumVersion, "PaniereNumVersion"},
}};

// An unknown code gives an empty name, which NotificationRecue uses as its test for a code that is
// not a navigator command.
std::string NomMessagePaniere(uint16_t Code) {
  for (const TMessagePaniereName& m : MessagesPaniere)
    if (m.Code == Code) return m.Name;
  return std::string();
}

namespace {

// Linux has no window messages: the navigator is started, and nothing carries commands to it.
class TCanalPaniereSysteme : public ICanalPaniere {
public:
  bool Lancer(const std::vector<std::string>& Arguments) override {
    // ExecWin releasing the process answers 0 either way: a missing program is found here, so that the launch
    // fails at once instead of after the whole wait.
    if (Arguments.empty() || !KELFichier::Existe(Arguments[0])) return false;
    KELExecuter::ExecWin(Arguments, false, true, SW_SHOW);
    return true;
  }
  // The answer 0 differs from the 1 that PlanClassement, ActionHandle and Concatener take as
  // success, so these report failure on this channel.
  int32_t Envoyer(uint32_t, uint32_t, uint32_t, int32_t) override { return 0; }
  void Poster(uint32_t, uint32_t, uint32_t, int32_t) override {}
  void TraiterMessages() override {}
  void Patienter(int32_t Millisecondes) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(Millisecondes));
  }
};

// The static sits inside a function so that it is built on first use, whatever the order in which
// other files initialise their globals.
std::unique_ptr<ICanalPaniere>& CanalPaniereInstalle() {
  static std::unique_ptr<ICanalPaniere> canal;
  return canal;
}

// Counted in waits of one second, so a launch is given about 45 seconds to publish its handle.
constexpr int kAttentesHandlePaniere = 45;
// Counted in passes of 10 ms, so a limited command gives up after about 2 seconds, plus the time
// spent handling messages.
constexpr int kPassagesAsynchronesPaniere = 200;
const char* const kMessageDialoguePaniere = "Impossible de dialoguer avec la panière !";

}  // namespace

// The system channel is created only if none was installed before the first call.
ICanalPaniere& CanalPaniere() {
  std::unique_ptr<ICanalPaniere>& canal = CanalPaniereInstalle();
  if (!canal) canal = std::make_unique<TCanalPaniereSysteme>();
  return *canal;
}

// The previous channel is destroyed here, so a reference obtained earlier from CanalPaniere must
// not be kept across this call. Installing a null pointer brings the system channel back at the
// next use.
void DefinirCanalPaniere(std::unique_ptr<ICanalPaniere> Canal) { CanalPaniereInstalle() = std::move(Canal); }

// Gathers the launch settings from the current dossier and collaborator at the moment of the call;
// the constructor taking a TLancementPaniere lets a caller supply others.
TLancementPaniere LancementPaniereEnCours() {
  const TParametrageCommun& p = ParametrageCommun();
  TLancementPaniere l;
  l.Repertoire = RepertoireExecutablesGED(false);
  l.Collaborateur = CodeCollaborateur();
  l.MotDePasse = PreparerMotDePasseLancement(MotDePasseCollaborateur());
  l.Serveur = p.QuibClientSQLServeur;
  l.Base = p.QuibClientSQLBase;
  l.Dossier = IdentifiantDossierGED();
  return l;
}

TPaniere::TPaniere(bool ModeSaisie, int32_t IdDocument) : TPaniere(ModeSaisie, IdDocument, LancementPaniereEnCours()) {}

// The launch runs inside the constructor and throws when the navigator cannot be reached. The
// object then never exists, so its destructor does not run and no closing command is sent.
TPaniere::TPaniere(bool ModeSaisie, int32_t IdDocument, const TLancementPaniere& Lancement) : FModeSaisie(ModeSaisie) {
  // A negative id means that no document is preselected; 0 is still passed on. The spaces around
  // the option are trimmed when Lancer adds it to the arguments.
  if (IdDocument >= 0) FIdDocument = Format(" -PDOC_ID_SELECT=%d ", IdDocument);
  Lancer(Lancement);
}

TPaniere::~TPaniere() {
  try {
    EnvoyerCommandeDirecte(cpFermer);
  } catch (...) {
    // Closing the navigator is a request; a failing channel must not stop the window that frees the driver.
  }
}

// Starts the navigator, then waits for it to publish its window handle in the registry, the only
// link the later commands have to it. It throws when the program cannot be started, when the
// handle does not change in time or when it is not a valid number.
void TPaniere::Lancer(const TLancementPaniere& Lancement) {
  // Read before the launch: a value left by an earlier navigator must be known, since only a
  // change from it shows that the new one has written its own.
  const std::string ancien = KELRegistre::Lire(HKEY_CURRENT_USER, ClePaniere, "Handle");
  // The trace leaves out the collaborator and the password, which go only into the arguments.
  KELLog::Signaler("Lancement panière depuis Compta: RepertoireDocora=" + Lancement.Repertoire +
                   " QuibClientSQLServeur=" + Lancement.Serveur + " QuibClientSQLBase=" + Lancement.Base +
                   " DosCode=" + Lancement.Dossier);
  std::vector<std::string> arguments = {dal::Joindre(Lancement.Repertoire, ExecutablePaniere),
                                        "-USER=" + Lancement.Collaborateur,
                                        Lancement.MotDePasse,
                                        "-SERVEUR=" + Lancement.Serveur,
                                        "-BASE=" + Lancement.Base,
                                        "-ADR_CODE=" + Lancement.Dossier};
  // The document to select is passed only in entry mode; a viewer starts invisible and receives
  // its document later through ModeVisualisateur.
  if (FModeSaisie) {
    if (!FIdDocument.empty()) arguments.push_back(Trim(FIdDocument));
    arguments.push_back("/SAISIE");
  } else {
    arguments.push_back("/INVISIBLE");
  }
  ICanalPaniere& canal = CanalPaniere();
  if (!canal.Lancer(arguments)) throw EGestion(kMessageDialoguePaniere);
  std::string valeur = KELRegistre::Lire(HKEY_CURRENT_USER, ClePaniere, "Handle");
  int attentes = 0;
  while (valeur == ancien) {
    // The value is read once before the loop and again after each wait, so the last reading comes
    // after the 45th second and the failure follows it at once.
    if (attentes >= kAttentesHandlePaniere) throw EGestion(kMessageDialoguePaniere);
    canal.Patienter(1000);
    ++attentes;
    valeur = KELRegistre::Lire(HKEY_CURRENT_USER, ClePaniere, "Handle");
  }
  // A value that became blank is not an error: the launch succeeds and FHandlePaniere keeps its
  // initial value.
  if (!Trim(valeur).empty()) {
    // A value that is no number leaves no window to talk to.
    int64_t handle = 0;
    if (!TryStrToInt64(Trim(valeur), handle) || handle < 0 || handle > UINT32_MAX) throw EGestion(kMessageDialoguePaniere);
    // The test above keeps the number within 32 bits, so this conversion loses nothing.
    FHandlePaniere = static_cast<uint32_t>(handle);
  }
}

void TPaniere::TracerCommande(uint16_t Code, bool Retour, int32_t Reponse) const {
  // Leaves before the name is looked up and the text formatted, so commands cost little when the
  // log is off.
  if (!KELLog::EstActive()) return;
  const std::string nom = NomMessagePaniere(Code);
  if (Retour)
    KELLog::Ecrire(Format("Retour du message suivant : %s / Retour de la paniere : %d", nom, Reponse));
  else
    KELLog::Ecrire(Format("Envoi du message suivant a la paniere : %s", nom));
}

// Sends one command and returns the navigator's answer. In synchronous mode the channel returns it
// directly; in asynchronous mode the command is posted and the loop waits until NotificationRecue
// stores the answer in FRetourAsynchrone. AvecLimite matters only in the second case.
int32_t TPaniere::EnvoyerCommande(uint16_t Code, bool AvecLimite, int32_t LParam) {
  TracerCommande(Code, false, 0);
  ICanalPaniere& canal = CanalPaniere();
  int32_t reponse;
  if (!FModeAsynchrone) {
    reponse = canal.Envoyer(FHandlePaniere, WM_PANIERE_COMMANDE, Code, LParam);
  } else {
    // -1 marks an answer still awaited, so it must be set before posting; otherwise the answer to
    // the previous command would end the wait at once. An answer that is itself -1 cannot be told
    // from none.
    FRetourAsynchrone = -1;
    canal.Poster(FHandlePaniere, WM_PANIERE_COMMANDE, Code, LParam);
    int passages = 0;
    for (;;) {
      ++passages;
      // Pending messages are handled on every pass, which lets the notification carrying the
      // answer be processed while this call is still waiting. Other handlers may therefore run
      // before the command returns.
      canal.TraiterMessages();
      canal.Patienter(10);
      if (FRetourAsynchrone != -1) break;
      // Giving up returns -1. Without the limit the wait lasts until an answer comes, as for
      // archiving or joining PDFs, whose length is not known beforehand.
      if (AvecLimite && passages >= kPassagesAsynchronesPaniere) break;
    }
    reponse = FRetourAsynchrone;
  }
  TracerCommande(Code, true, reponse);
  return reponse;
}

// Sends synchronously even in asynchronous mode. Closing and the version number must go this way,
// because NotificationRecue refuses their codes and EnvoyerCommande would not see an answer.
int32_t TPaniere::EnvoyerCommandeDirecte(uint16_t Code, int32_t LParam) {
  TracerCommande(Code, false, 0);
  const int32_t reponse = CanalPaniere().Envoyer(FHandlePaniere, WM_PANIERE_COMMANDE, Code, LParam);
  TracerCommande(Code, true, reponse);
  return reponse;
}

bool TPaniere::DocumentSuivant() { return Commande(cpDocSuivant); }
bool TPaniere::DocumentPrecedent() { return Commande(cpDocPrecedent); }
bool TPaniere::PremierDocument() { return Commande(cpPremierDoc); }
bool TPaniere::DernierDocument() { return Commande(cpDernierDoc); }
bool TPaniere::Zoomer(bool Plus) { return Commande(Plus ? cpZoomPlus : cpZoomMoins); }
bool TPaniere::HautDocument() { return Commande(cpHautDoc); }
bool TPaniere::BasDocument() { return Commande(cpBasDoc); }
bool TPaniere::PageSuivante() { return Commande(cpPageSuivante); }
bool TPaniere::PagePrecedente() { return Commande(cpPagePrecedente); }
bool TPaniere::HautDansDocument() { return Commande(cpHautDansDoc); }
bool TPaniere::BasDansDocument() { return Commande(cpBasDansDoc); }
bool TPaniere::GaucheDansDocument() { return Commande(cpGaucheDansDoc); }
bool TPaniere::DroiteDansDocument() { return Commande(cpDroiteDansDoc); }

// Returns the navigator's answer unless the registry holds a numeric DAAID, which takes
// precedence. A value already there would win too; EffacerDAAIDPaniere blanks it, so that only an
// identifier written since then replaces the answer.
int64_t TPaniere::Archiver() {
  int64_t resultat = EnvoyerCommande(cpArchiver, false);
  std::vector<TValeurRegistre> valeurs;
  // The key is loaded only to learn whether it exists; the values read into the vector are not
  // used.
  if (TStockRegistre::LireCle(HKEY_CURRENT_USER, ClePaniere, valeurs)) {
    const std::string daaid = Trim(KELRegistre::Lire(HKEY_CURRENT_USER, ClePaniere, "DAAID"));
    int64_t id = 0;
    if (!daaid.empty() && TryStrToInt64(daaid, id)) resultat = id;
  }
  return resultat;
}

bool TPaniere::Exercice(TDateTime DateFin) {
  int annee = 0, mois = 0, jour = 0;
  DecodeDate(DateFin, annee, mois, jour);
  // The date travels as one number, year first: 31 December 2024 becomes 20241231.
  return Commande(cpExercice, annee * 10000 + mois * 100 + jour);
}

bool TPaniere::Verrouiller(bool B) { return Commande(B ? cpVerrouiller : cpDeverrouiller); }
bool TPaniere::PremierPlan(bool F) { return Commande(F ? cpPremierPlan : cpPasPremierPlan); }

bool TPaniere::ModeVisualisateur(bool V, int32_t DaaId) {
  if (!V) {
    // Forgetting the document makes the next request for it go out again, since the navigator has
    // left viewer mode.
    FDaaIdVisu = -1;
    return Commande(cpModePaniere);
  }
  // The document already shown is not sent again and the result is false, so false here does not
  // mean that the navigator refused.
  if (DaaId == FDaaIdVisu) return false;
  const bool ok = Commande(cpModeVisualisateur, DaaId);
  if (ok) {
    FDaaIdVisu = DaaId;
    // Shown only once the document is accepted; the result tells of the viewer command alone.
    AfficherPaniere();
  } else {
    // After a refusal nothing is remembered, so the same document can be asked for again.
    FDaaIdVisu = -1;
  }
  return ok;
}

bool TPaniere::ModeVisualisateurIVarko(int32_t DocID) { return Commande(cpVisualisateurIVarko, DocID); }
bool TPaniere::AfficherBarreFermer(bool A) { return Commande(A ? cpAfficherBarreFermer : cpCacherBarreFermer); }

bool TPaniere::PlanClassement(int32_t Arboged_id) {
  // The plan last sent is not sent again and counts as a success, unlike ModeVisualisateur, which
  // answers false for a repeat.
  if (Arboged_id == FPlanClassementEnCours) return true;
  const bool ok = EnvoyerCommande(cpPlanClassement, false, Arboged_id) == 1;
  FPlanClassementEnCours = Arboged_id;
  return ok;
}

bool TPaniere::ActionAfficheIni() { return Commande(cpActionAfficheIni); }

bool TPaniere::ActionSelectCadre(int32_t ZoneAEncadrer) {
  // Avoids sending the same frame twice in a row, for instance when the focus returns to a field
  // of the same zone.
  if (ZoneAEncadrer == FCadreEnCours) return true;
  const bool ok = Commande(cpActionSelectCadre, ZoneAEncadrer);
  FCadreEnCours = ZoneAEncadrer;
  return ok;
}

bool TPaniere::ActionHandle(uint32_t HandleForm) {
  // The handle keeps its 32 bits through the cast, even when the signed value comes out negative.
  // It is remembered only if the navigator accepted it.
  const bool ok = EnvoyerCommandeDirecte(cpActionHandle, static_cast<int32_t>(HandleForm)) == 1;
  if (ok) FHandleEnCours = HandleForm;
  return ok;
}

bool TPaniere::ActionAnnule() { return Commande(cpActionAnnule); }
bool TPaniere::AfficherPaniere() { return Commande(cpAfficherPaniere); }
bool TPaniere::Concatener() { return EnvoyerCommande(cpConcatenerPDF, false) == 1; }
// In asynchronous mode a navigator that does not answer in time gives -1 here, so callers must not
// take the result for a document number unchecked.
int32_t TPaniere::RecupererNumDoc() { return EnvoyerCommande(cpNumDoc, true); }
int32_t TPaniere::RecupererNumVersion() { return EnvoyerCommandeDirecte(cpNumVersion); }

// Position and size go straight through the channel as two separate messages, each carrying a pair
// of numbers. They are neither traced nor subject to the asynchronous wait, and their answers are
// ignored.
void TPaniere::Positionner(int32_t X, int32_t Y, int32_t Largeur, int32_t Hauteur) {
  ICanalPaniere& canal = CanalPaniere();
  for (int i = 0; i < 2; ++i) {
    // A negative X, as on a screen left of the main one, keeps its bits in the unsigned parameter:
    // -1 travels as 4294967295.
    canal.Envoyer(FHandlePaniere, WM_PANIERE_POSITION, static_cast<uint32_t>(X), Y);
    canal.Envoyer(FHandlePaniere, WM_PANIERE_TAILLE, static_cast<uint32_t>(Largeur), Hauteur);
  }
}

namespace {

// The keys the entry form forwards: the key, the exact modifier set, the command run.
struct TTouchePaniere {
  uint16_t Touche;
  TShiftState Shift;
  bool (*Action)(TPaniere&);
};
// Page Down and Page Up appear twice: alone they change page, with Ctrl they go to the bottom or
// top of the document. The lambdas capture nothing, which lets them be stored as plain function
// pointers.
constexpr TTouchePaniere kTouchesPaniere[] = {
    {touche::VK_NEXT, 0, [](TPaniere& p) { return p.PageSuivante(); }},
    {touche::VK_PRIOR, 0, [](TPaniere& p) { return p.PagePrecedente(); }},
    {touche::VK_HOME, ssCtrl, [](TPaniere& p) { return p.PremierDocument(); }},
    {touche::VK_END, ssCtrl, [](TPaniere& p) { return p.DernierDocument(); }},
    {touche::VK_LEFT, ssCtrl, [](TPaniere& p) { return p.GaucheDansDocument(); }},
    {touche::VK_RIGHT, ssCtrl, [](TPaniere& p) { return p.DroiteDansDocument(); }},
    {touche::VK_UP, ssCtrl, [](TPaniere& p) { return p.HautDansDocument(); }},
    {touche::VK_DOWN, ssCtrl, [](TPaniere& p) { return p.BasDansDocument(); }},
    {touche::VK_NEXT, ssCtrl, [](TPaniere& p) { return p.BasDocument(); }},
    {touche::VK_PRIOR, ssCtrl, [](TPaniere& p) { return p.HautDocument(); }},
    {touche::VK_ADD, ssCtrl, [](TPaniere& p) { return p.Zoomer(true); }},
    {touche::VK_SUBTRACT, ssCtrl, [](TPaniere& p) { return p.Zoomer(false); }},
    {touche::VK_F7, ssCtrl, [](TPaniere& p) { return p.DocumentPrecedent(); }},
    {touche::VK_F8, ssCtrl, [](TPaniere& p) { return p.DocumentSuivant(); }},
    {touche::VK_INSERT, ssCtrl, [](TPaniere& p) { return p.Concatener(); }},
};

}  // namespace

bool TPaniere::GestionTouches(uint16_t& Key, TShiftState Shift) {
  for (const TTouchePaniere& t : kTouchesPaniere) {
    // The modifiers must match exactly, so Ctrl+Shift+Home is left to the form although Ctrl+Home
    // is taken.
    if (t.Touche != Key || t.Shift != Shift) continue;
    // The key is the navigator's whatever it answered.
    t.Action(*this);
    // Zeroing the caller's key marks it as used, so that the form does not handle it as well.
    Key = 0;
    return true;
  }
  return false;
}

// Stores an incoming answer where EnvoyerCommande waits for it and tells the caller whether the
// message was taken. The code is not compared with the command being awaited, so any accepted
// answer ends the current wait.
bool TPaniere::NotificationRecue(uint16_t Code, int32_t Valeur) {
  // The archiving answer is kept in both modes, before the mode is tested.
  if (Code == cpArchiver) {
    FRetourAsynchrone = Valeur;
    return true;
  }
  if (!FModeAsynchrone || Code == cpFermer || Code == cpNumVersion || NomMessagePaniere(Code).empty()) return false;
  FRetourAsynchrone = Valeur;
  return true;
}

void EffacerDAAIDPaniere() { KELRegistre::Ecrire(HKEY_CURRENT_USER, ClePaniere, "DAAID", std::string()); }

void EcrireNomDocPaniere(const std::string& NomDoc) {
  KELRegistre::Ecrire(HKEY_CURRENT_USER, ClePaniere, "NomDoc", NomDoc);
}

// Starts an invisible navigator with no document selected. A failed launch gives null and its
// message in Erreur, which is cleared first so that an old text cannot pass for a new failure.
std::unique_ptr<TPaniere> DemarrerVisualisateurPaniere(std::string& Erreur) {
  Erreur.clear();
  std::unique_ptr<TPaniere> p;
  try {
    p = std::make_unique<TPaniere>(false, -1);
  } catch (const std::exception& e) {
    Erreur = e.what();
    return nullptr;
  }
  // The answer is ignored: a navigator that refuses to come to the front is still returned to the
  // caller.
  p->PremierPlan(true);
  return p;
}

}  // namespace kel
