// What the user erases in the open dossier before a generic interface file is converted and imported: the
// entries of the current exercise and the next one, and the history (entries of earlier exercises and
// archived balances). The state and rules of the erase window, without Qt: the window (integration/generique/qt)
// shows the two choices and calls EffacerDonnees; the batch step sets them itself.
//
// The run window reads EffacerAnteriorite afterwards: it decides how the entries conversion treats the lines
// dated before the exercise. Messages go through the message box, so that under the batch program's sink
// the two warnings are report lines answered "No" (their default is none): a closed or validated exercise
// stops the erase there. Main thread only; errors of the deletions and of the balance rebuild propagate.
#pragma once

#include <cstdint>

namespace kel {

// The rebuild of the open dossier's balance from its entries (the accounting services' one when installed).
void ReconstruireBalanceDossier();

class TEffacementGenerique {
public:
  static constexpr const char* Caption = "Effacement des données";
  static constexpr const char* CaptionEffN = " Exercice en cours (N et N+1) ";
  static constexpr const char* CaptionEffAnterieurs = " Exercices anterieurs et balances archivées ";
  static constexpr const char* MessageParametres = "Merci de préciser les paramètres d'effacement.";
  static constexpr const char* MessageEditionDefinitive =
      "Attention une date d'édition définitive est présente sur l'exercice sélectionné. Désirez-vous tout de "
      "même poursuivre le traitement ? ";
  static constexpr const char* MessageEcrituresValidees =
      "Attention des écritures validées sont présentes sur l'exercice sélectionné. Désirez-vous tout de même "
      "poursuivre le traitement ? ";

  // The items of both groups, by index; Aucun: no selection.
  enum TChoix : int8_t { Aucun = -1, Effacer = 0, NePasEffacer = 1 };

  TChoix ChoixN = Aucun;           // " Exercice en cours (N et N+1) "
  TChoix ChoixAnterieurs = Aucun;  // " Exercices anterieurs et balances archivées "
  bool AnterieursActif = true;     // the prior-exercises group can be changed

  bool EffacerAnteriorite() const { return FEffacerAnteriorite; }
  bool ModeSilencieux() const { return FModeSilencieux; }
  void SetModeSilencieux(bool Valeur) { FModeSilencieux = Valeur; }
  bool RienEffacer() const { return FRienEffacer; }

  // The showing of the window: forgets what the previous showing erased.
  void Preparer();
  // The "&Continuer" button: true when the window closes with OK, false when it stays open (a choice
  // missing, other users on the dossier, a warning not answered Yes).
  bool EffacerDonnees();

  // An entry line of N or N+1 (from the exercise start to its end a year later) belongs to a validated entry.
  static bool EcrituresValideesPresentes();

private:
  bool FEffacerAnteriorite = false;
  bool FModeSilencieux = false;
  bool FRienEffacer = false;
};

}  // namespace kel
