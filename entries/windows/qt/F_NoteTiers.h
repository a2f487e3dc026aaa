// The third party note frame of the revision screens on Qt 6 Widgets (TFrameNoteTiers), on the account-note
// frame of revision/qt/FrameNote.h, over entries/windows/NoteTiers.h: the note of the account's third parties
// for the exercise offset and, for a customer account, the history of the reminders sent (date, kind, level,
// deadline, delay, amount, stored letter), sorted by date on a title click. Valider writes the note when it
// changed and the reminders, in one write block, when a row changed. Main thread, dossier open.
#pragma once

#include <QAction>
#include <QMenu>
#include <QSplitter>

#include "data/memtable/MemTable.h"
#include "entries/windows/NoteTiers.h"
#include "revision/qt/FrameNote.h"
#include "ui/qt/ControlesDonnees.h"

namespace kel {

class TFrameNoteTiers : public TFrameNote {
  Q_OBJECT
public:
  explicit TFrameNoteTiers(QWidget* Parent = nullptr);
  ~TFrameNoteTiers() override;

  bool Valider() override;
  bool ModifNotesTiers() const { return FModifNotesTiers; }
  TMemTable& Relances() { return FRelances; }

  TDBGrid* GrilleRelances;
  QMenu* PopupMenuRelances;
  QAction *MenuAjouterLigne, *MenuModifierLigne, *MenuSupprimerLigne, *MenuAfficherDocument;

  void AjouterLigne();
  // With selected rows, after the question, each of them deleted; a row being inserted dropped.
  void SupprimerLignes();
  void Trier(int Colonne);
  // The row (in the grid's order) is a letter kept in the document store, shown only in the firm's own dossier.
  bool LettreStockee(int Ligne);

protected:
  void ConnecterNote() override;
  void DeconnecterNote() override;

private:
  void AvantPost();
  void PreparerMenu();
  TMemTable FRelances;
  TDataSource FSource;
  std::string FTexteEntree;
  TNoteLue FNote;
  bool FChargerKbm = false;
  bool FModifNotesTiers = false;
};

}  // namespace kel
