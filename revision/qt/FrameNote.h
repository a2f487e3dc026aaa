// The base frame of the account notes of the revision screens on Qt 6 Widgets, a frame any window can embed
// (its settings "account;offset"): the state of revision/NoteCompte.h, a memo editable only while the frame is
// connected (the third-party note's; the frames of lists hide it) and the context menu ("Annuler", "Couper",
// "Copier", "Coller", "Supprimer", "Tout sélectionner", "Effacer note...", "Copier sur N", "Envoyer vers la note
// de cycle..."), prepared before each opening: its items enabled while connected, the changing ones only for N
// and N+1, and the submenu "E&nvoyer vers" with one item per recipient of the firm (and "Note de cycle..." for an
// account with a cycle) that sends the selected notes (CodeNote), headed by the account, into that recipient's
// or cycle's note of N or N+1 (revision/EnvoiNotesCompte.h). Each kind of note derives from it and writes its own
// note in Valider. Main thread, dossier open.
#pragma once

#include <QMenu>
#include <QPlainTextEdit>

#include <functional>
#include <string>
#include <vector>

#include "revision/NoteCompte.h"
#include "ui/qt/FrameAuto.h"

namespace kel {

class TFrameNote : public TFrameAuto, public TNoteCompte {
  Q_OBJECT
public:
  explicit TFrameNote(QWidget* Parent = nullptr);
  ~TFrameNote() override;

  QPlainTextEdit* Memo;
  QMenu* PopupMenuMemo;
  QAction *MenuAnnuler, *MenuCouper, *MenuCopier, *MenuColler, *MenuSupprimer, *MenuToutSelectionner, *MenuEffacer,
      *MenuCopierSurN, *MenuItemSep, *MenuItemEnvoyerVersCycle;
  // The dynamic items of the last preparation (null when none).
  QMenu* MenuItemNoteEnvoyerVers = nullptr;
  QAction* MenuItemNoteSeparateur = nullptr;

  // Set by embedding windows; the frame does not read it.
  bool ModifEnCours = false;
  // After a validation question the user chose to go on editing.
  bool NoteEchap = false;
  // The keys of the notes the menu acts on: one key alone, or each key followed by ";".
  std::string CodeNote;
  // After a validation, a deletion or a paste.
  std::function<void()> SurValidation;

  // "account;offset": the account, then the offset (up to a further ";"); a non-integer offset raises the
  // conversion error.
  void Parametres(const std::string& Param) override;
  // The status label of the current note while connected, empty otherwise.
  std::string Note() const { return Connecte() ? LibelleStatutNote() : std::string(); }
  void Rafraichir();

  // The memo's selected text, or all of it when nothing is selected; empty while disconnected.
  std::string TexteSelection() const override;
  std::string TexteNote() const override;
  // Editable with the window colour, or read-only with the read-only colour.
  void AutoriserSaisieNote(bool Autoriser) override;
  // "Effacer note...": the question "Etes-vous sûr de vouloir effacer cette note ?" (Yes/No); Yes empties it.
  void EffacerNote();

  // The text of the current note as it is sent, and its status label; the status label of the note of that key
  // (which becomes the current note). The memo frame has no status.
  virtual std::string TexteLigneNote() const { return TexteNote(); }
  virtual std::string LibelleStatutNote() const { return std::string(); }
  virtual std::string LireInfoNote(const std::string& Code) {
    (void)Code;
    return std::string();
  }

  // Prepares the context menu (done before each opening).
  void PopupMenuPopup();
  // "Envoyer vers la note de cycle..." and a recipient's item.
  void MenuItemEnvoyerVersCycleClick();
  void EnvoyerVersDestinataire(const std::string& Destinataire);

protected:
  // The menu's commands; the memo's by default.
  virtual void CommandeAnnuler() { Memo->undo(); }
  virtual void CommandeCouper() { Memo->cut(); }
  virtual void CommandeCopier() { Memo->copy(); }
  virtual void CommandeColler() { Memo->paste(); }
  virtual void CommandeSupprimer() { Memo->textCursor().removeSelectedText(); }
  virtual void CommandeToutSelectionner() { Memo->selectAll(); }
  // "Copier sur N" is offered only by the frames that copy notes.
  virtual bool CopieSurNPossible() const { return false; }
  virtual void CommandeCopierSurN() {}
  // Called before the menu is prepared (CodeNote set there), and once it is.
  virtual void PreparerCodeNote() {}
  virtual void MenuPrepare() {}
  // The menu opened over a control of the frame.
  void BrancherMenu(QWidget* Controle);

private:
  void ConstruireEnvoyerVers();
  void LibererEnvoyerVers();
  std::vector<std::pair<std::string, std::string>> NotesEnvoyees();
};

}  // namespace kel
