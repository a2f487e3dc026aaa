// "Note de la pièce" / "Note de la ligne d'écriture": the free note of a stored entry or line in a memo (read only
// for a closed exercise's entry), copied on demand into the notes of one of the entry's accounts. One shared modal
// window serves the entry form; other
// windows may open several at once (at most 50), each on its own entry. Main thread, dossier open.
#pragma once

#include <QComboBox>
#include <QMenu>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "entries/forms/NoteEcriture.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormNoteEcriture : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormNoteEcriture(QWidget* Parent = nullptr);

  // Loads the note (the error "L'écriture ou la ligne d'écriture n'existe pas !" when there is none) and shows it:
  // modeless in multi-window mode, else modal. CompteDest, when not blank, is the account proposed.
  void AfficherFeuille(int32_t CodeEcrLE, bool ModePiece, bool MultiFenetrage, const std::string& CompteDest,
                       bool Historique);
  // The loading alone: false when the note does not exist (its error shown).
  bool Preparer(int32_t CodeEcrLE, bool ModePiece, const std::string& CompteDest, bool Historique);

  void EffacerNote();
  void EnvoyerNoteVersNoteCompte();
  std::string Compte() const;

  int32_t CodeEcrLE() const { return FNote.Code(); }
  int IndiceMF = 0;
  bool ModeMultiFenetrage = false;
  std::function<void()> SurFermetureNote;

  QPlainTextEdit* DBMemoNOTE_ECRITURE;
  QLineEdit* EditCompteCompte;
  QComboBox* ComboBoxCompte;
  QPushButton *XPBitBtnEnvoyerNoteCompte, *XPBitBtnFermer;
  // "Note de compte...": the notes of the account chosen (of N+1 when the revision date is past the exercise), when
  // the program installed the account notes window.
  QPushButton* XPBitBtnNoteCompte;
  void NoteCompte();
  QMenu* PopupMenuNotes;
  QAction* MenuItemEffacerNote;
  // The firm's note recipients (outside company access, with their editor installed): one tab each, which opens the
  // recipient's note; the memo's pop-up sends the selected text, or the whole note, through "E&nvoyer vers".
  QWidget* PanelDestinataire;
  // The recipients' flat buttons, in the order of their codes.
  QWidget* TabControlAppelNoteSynth;
  std::vector<QToolButton*> BoutonsDestinataires() const;
  QMenu* MenuEnvoyerVers = nullptr;
  const std::vector<std::pair<std::string, std::string>>& Destinataires() const { return FDestinataires; }
  void EnvoyerVersDestinataire(const std::string& DnCode);

protected:
  void closeEvent(QCloseEvent* Event) override;
  // Escape on the window (outside the memo) or a modal result ends it without a close: the note is kept alike.
  void done(int Resultat) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void Enregistrer();
  void ChargerDestinataires();
  TNoteEcriture FNote;
  std::vector<std::pair<std::string, std::string>> FDestinataires;
  QAction* FSeparateurDestinataires = nullptr;
};

// The editor of a recipient's note (of a library above this one), installed by the program's window start-up; a
// recipient gets Texte added to its note of exercise Exercice (0: the current one). None installed: no recipient
// is offered.
using TEditeurNoteDestinataire = std::function<void(const std::string& DnCode, const std::string& Texte, int Exercice)>;
void DefinirEditeurNoteDestinataire(TEditeurNoteDestinataire Editeur);
bool EditeurNoteDestinataireInstalle();

// The note window of an entry (ModePiece) or line: the shared modal one, or in multi-window mode the window already
// open on that code (brought forward) or a new one, the 51st refused with a warning. SurFermeture is called when a
// multi-window editable note closes.
void OuvrirNoteEcriture(int32_t CodeEcrLE, bool ModePiece, bool Historique, std::function<void()> SurFermeture,
                        bool MultiFenetrage, const std::string& CompteDest);
// Frees every multi-window note window (the revision windows close with them).
void FermerNotesEcritureMultiFenetrage();

}  // namespace kel
