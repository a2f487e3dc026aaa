/*
 * Runs the countdown and retry logic of a lost server connection, leaving the drawing to a
 * registered window. Afficher goes through the modal runner, which may answer from its queue or
 * reach ExecuterModal; with no operator or no window, a plain sleep stands in for the countdown.
 * The attempt number carries over from one showing to the next until it is reset. The tick length
 * and the registered window are shared by all dialogs.
 */
#include "ui/TFormErreurServeur.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

std::atomic<int>& DureeTicMs() {
  static std::atomic<int> duree{1000};
  return duree;
}

std::mutex& VerrouFenetre() {
  static std::mutex verrou;
  return verrou;
}
TFormErreurServeur::TFenetre& FenetreErreurServeur() {
  static TFormErreurServeur::TFenetre fenetre;
  return fenetre;
}

}  // namespace

TFormErreurServeur::TFormErreurServeur() = default;

void TFormErreurServeur::DefinirDureeTic(int Millisecondes) { DureeTicMs() = Millisecondes > 0 ? Millisecondes : 1000; }
int TFormErreurServeur::DureeTic() { return DureeTicMs(); }

void TFormErreurServeur::DefinirFenetre(TFenetre Fenetre) {
  std::lock_guard<std::mutex> v(VerrouFenetre());
  FenetreErreurServeur() = std::move(Fenetre);
}

void TFormErreurServeur::Ouvrir() {
  FTitre = Format("Problème de connexion (%d)", FNbEssai);
  FTempsRestant = 30;
  FDelai = 5;
  FBoutonActif = false;
  MajBouton();
  FMinuterie = true;
  FFermetureAutorisee = false;
  FReessaiFait = false;
}

void TFormErreurServeur::MajBouton() {
  FTexteBouton = FDelai > 0 || !FBoutonActif ? Format("Réessayer dans %d", FDelai) : Format("Réessayer [%d]", FTempsRestant);
}

bool TFormErreurServeur::Tic() {
  // A tick arriving after the retry, or while the closing question is open, changes nothing.
  if (!FMinuterie) return false;
  if (FDelai > 0) {
    --FDelai;
    // Enabled before MajBouton, which reads the flag: the text passes from "Réessayer dans 1" to
    // "Réessayer [30]".
    if (FDelai == 0) FBoutonActif = true;
    MajBouton();
    return false;
  }
  --FTempsRestant;
  MajBouton();
  if (FTempsRestant > 0) return false;
  Reessayer();
  return true;
}

void TFormErreurServeur::Reessayer() {
  ++FNbEssai;
  KELLog::Ecrire("TFormErreurServeur", Format("Tentative de connexion %d", FNbEssai));
  FMinuterie = false;
  FFermetureAutorisee = true;
  FReessaiFait = true;
}

bool TFormErreurServeur::ConfirmerFermeture() {
  // The earlier state is saved so that answering No does not start a timer that was already
  // stopped.
  const bool avant = FMinuterie;
  FMinuterie = false;
  if (KelMessageDlg::Afficher(Question, mtConfirmation, mbYesNo) == mrYes) {
    FFermetureAutorisee = true;
    return true;
  }
  FMinuterie = avant;
  return false;
}

int TFormErreurServeur::AttendreSansFenetre() {
  // Nobody can press the button: the retry comes once the delay an operator would have waited is over.
  KELLog::Signaler(Format("Problème de connexion (%d) : nouvel essai dans 5 secondes", FNbEssai));
  std::this_thread::sleep_for(std::chrono::milliseconds(5LL * DureeTic()));
  Reessayer();
  return ResultatReessai;
}

int TFormErreurServeur::ExecuterModal() {
  TFenetre fenetre;
  {
    // Copied under the lock and called outside it, so the lock is not held while the window stays
    // open.
    std::lock_guard<std::mutex> v(VerrouFenetre());
    fenetre = FenetreErreurServeur();
  }
  if (!fenetre) return AttendreSansFenetre();
  return fenetre(*this);
}

int TFormErreurServeur::Afficher() {
  FReessaiFait = false;
  if (!KELModal::OperateurPresent()) return AttendreSansFenetre();
  const int resultat = KELModal::Executer(*this);
  FMinuterie = false;
  if (resultat == ResultatAbandon) return ResultatAbandon;
  // The button or the countdown has already counted its attempt; an answer from the queue has not,
  // and is counted here.
  if (!FReessaiFait) Reessayer();
  return ResultatReessai;
}

}  // namespace kel
