// The base window of the forms that send parts of their notes to the firm's note recipients (DESTINATAIRE_NOTE of
// DB_C_COMPTA), on Qt 6 Widgets: a data form (TFicheBDD) that keeps the recipients, fills the recipient tabs its
// subclass gives and, when shown, adds to the subclass's pop-up menu a separator and the submenu "E&nvoyer vers"
// with one item per recipient (its hint the recipient's code). An item runs the recipient action (by default
// the recipient's note editor for ExerciceEncours, revision/qt/AppelEditeurDestNote.h; a subclass may send its
// own text there); a tab opens that editor. Main thread only.
#pragma once

#include <QMenu>
#include <QTabBar>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFicheNotesCompte : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFicheNotesCompte(QWidget* Parent = nullptr);

  // The exercise the notes are written for (0: the current one).
  int ExerciceEncours = 0;
  // Given by the subclass before it is shown.
  QTabBar* TabControlAppelNote = nullptr;
  QMenu* PopupMenuNotes = nullptr;
  std::function<void(const std::string& Destinataire)> ActionDestinataire;

  // The recipients' codes and labels, read when the form is shown.
  const std::vector<std::pair<std::string, std::string>>& Destinataires() const { return FDestinataires; }
  // The submenu "E&nvoyer vers" once built (null without recipient).
  QMenu* MenuEnvoyerVers() const { return FMenuEnvoyerVers; }

protected:
  void showEvent(QShowEvent* Event) override;

private:
  void ChargerDestinataires();
  void OuvrirNoteDestinataire(int Index);
  bool FOngletsConnectes = false;
  std::vector<std::pair<std::string, std::string>> FDestinataires;
  QMenu* FMenuEnvoyerVers = nullptr;
};

}  // namespace kel
