// The state of an account-note frame (see NoteCompte.h).
#include "revision/NoteCompte.h"

#include "dossier/context/ComptesDossier.h"

namespace kel {

// Holds the account, the exercise and the connected state of a note frame. Both setters validate
// while the old value is still in place, then change it and reconnect, so Valider sees the account
// and exercise the note was typed for.
void TNoteCompte::SetCptCode(const std::string& Valeur) {
  if (Valeur == FCptCode) return;
  const bool connecte = FConnecte;
  if (connecte) Valider();
  FCptCode = Valeur;
  if (connecte) Connecter(true);
}

void TNoteCompte::SetExercice(int32_t Valeur) {
  // The value is normalised before the comparison: 12 becomes 0, so a frame already on 0 does
  // nothing.
  const int32_t exercice = Valeur >= 0 && Valeur <= 10 ? Valeur : 0;
  if (exercice == FExercice) return;
  const bool connecte = FConnecte;
  if (connecte) Valider();
  FExercice = exercice;
  if (connecte) Connecter(true);
}

void TNoteCompte::Connecter(bool Valeur) {
  if (Valeur) ConnecterNote();
  else DeconnecterNote();
}

void TNoteCompte::ConnecterNote() {
  if (FCptCode.empty() || !CompteExiste(FCptCode)) {
    DeconnecterNote();
    return;
  }
  FConnecte = true;
  AutoriserSaisieNote(true);
}

void TNoteCompte::DeconnecterNote() {
  FConnecte = false;
  AutoriserSaisieNote(false);
}

}  // namespace kel
