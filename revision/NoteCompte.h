// The state of an account-note frame of the revision screens without its widgets: the account, the exercise
// offset (0 the current exercise, 1 to 9 the past ones, 10 the next; any other value is 0) and whether the
// frame is connected. Connecting checks that the account is in the dossier's chart (otherwise the frame stays
// disconnected) and then allows editing; disconnecting refuses it. A change of the account or of the exercise
// of a connected frame validates the note first, then connects again. The frames of each kind of note derive
// from it (the Qt frame, revision/qt/FrameNote.h, carries the memo). Main thread, dossier open.
#pragma once

#include <cstdint>
#include <string>

namespace kel {

class TNoteCompte {
public:
  virtual ~TNoteCompte() = default;

  const std::string& CptCode() const { return FCptCode; }
  void SetCptCode(const std::string& Valeur);
  int32_t Exercice() const { return FExercice; }
  void SetExercice(int32_t Valeur);
  bool Connecte() const { return FConnecte; }
  // True runs the connection, false the disconnection.
  void Connecter(bool Valeur);

  // The derived frame's own work.
  virtual bool Valider() = 0;
  virtual std::string TexteNote() const = 0;
  virtual std::string TexteSelection() const = 0;
  virtual void AutoriserSaisieNote(bool Autoriser) = 0;

protected:
  // The base connection: connected when the account is in the chart, editing then allowed; otherwise the
  // disconnection. A derived frame calls it first and goes on while Connecte().
  virtual void ConnecterNote();
  virtual void DeconnecterNote();

private:
  std::string FCptCode;
  int32_t FExercice = 0;
  bool FConnecte = false;
};

}  // namespace kel
