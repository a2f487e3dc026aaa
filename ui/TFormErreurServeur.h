// The "Problème de connexion" dialog that the accounting-service clients show when the server cannot be
// reached, without Qt: its attempt count, its countdown (the retry button enabled after 5 ticks, the retry made
// by itself 30 ticks later, 35 in all) and its closing question. The window (ui/qt) only draws this state and
// forwards its timer, buttons and closing to it.
//
// A tick lasts one second; tests shorten it (DefinirDureeTic) so that the countdown runs in milliseconds.
// Showing (Afficher) goes through the modal runner (ui/KELModal.h): queued answers first, then the window
// registered by the program. Without an operator (KELModal::OperateurPresent() false) no window is created and
// nothing waits for anyone: the dialog waits its 5 ticks, counts the attempt and answers "retry"; it is the
// callers' retry policy that stops after MaxEssais attempts. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "ui/KELModal.h"

namespace kel {

class TFormErreurServeur : public IFormeModale {
public:
  // Modal results: abort (the user chose to close the application) or retry.
  static constexpr int ResultatAbandon = 3;   // mrAbort
  static constexpr int ResultatReessai = 4;   // mrRetry
  static constexpr const char* Texte = "Patientez quelques secondes avant de réessayer.";
  static constexpr const char* TexteFermer = "Fermer l'application";
  static constexpr const char* Question = "Etes-vous sûr de vouloir fermer l'application ?";

  TFormErreurServeur();

  int NbEssai() const { return FNbEssai; }
  int MaxEssais() const { return FMaxEssais; }
  void SetMaxEssais(int Valeur) { FMaxEssais = Valeur; }
  // Attempt number back to 1 (after a successful exchange).
  void Reinitialiser() { FNbEssai = 1; }

  // Shows the dialog modally (see the file comment): ResultatAbandon or ResultatReessai. A retry answered
  // by the runner's queue counts as an attempt too.
  int Afficher();

  // ---- The open dialog, driven by its window ----
  // Caption with the attempt number, 30 s remaining, 5 s of delay, retry button disabled, timer on.
  void Ouvrir();
  // One tick; true when the countdown ran out and the retry was made (the window closes with retry).
  bool Tic();
  // The retry (button or countdown): next attempt number, its trace line, timer off, closing allowed.
  void Reessayer();
  // Any other closing: the timer stops and the question is asked. True (Yes): close with abort. False (No):
  // the dialog stays and the timer goes on.
  bool ConfirmerFermeture();

  const std::string& Titre() const { return FTitre; }
  const std::string& TexteBouton() const { return FTexteBouton; }
  bool BoutonActif() const { return FBoutonActif; }
  bool MinuterieActive() const { return FMinuterie; }
  bool FermetureAutorisee() const { return FFermetureAutorisee; }
  int TempsRestant() const { return FTempsRestant; }

  std::string NomForme() const override { return "FormErreurServeur"; }
  // The registered window, else the unattended wait.
  int ExecuterModal() override;

  // Length of a tick in ms (1000; tests shorten it).
  static void DefinirDureeTic(int Millisecondes);
  static int DureeTic();
  // The window of a program with an operator: shows the dialog modally, returns its result. Empty: none.
  using TFenetre = std::function<int(TFormErreurServeur& Dialogue)>;
  static void DefinirFenetre(TFenetre Fenetre);

private:
  int AttendreSansFenetre();
  void MajBouton();

  int FNbEssai = 1;
  int FMaxEssais = 5;
  bool FMinuterie = false;
  bool FFermetureAutorisee = true;
  bool FBoutonActif = true;
  bool FReessaiFait = false;
  int FTempsRestant = 30;
  int FDelai = 5;
  std::string FTitre = "Problème de connexion";
  std::string FTexteBouton = "Réessayer [30]";
};

}  // namespace kel
