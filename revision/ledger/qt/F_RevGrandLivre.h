// The revision ledger window "Grand-livre": the ledger frame on one account chosen by its caller, to consult its
// entries or to pick one entry line (selection mode, "&Sélection"). Obtained from the form registry, shown
// modally; its options go back to false when it closes, so that a reused window starts plain. Main thread only.
#pragma once

#include <string>

#include "revision/ledger/qt/FrameOutilsRevGrandLivre.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormRevGrandLivre : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormRevGrandLivre(QWidget* Parent = nullptr);
  ~TFormRevGrandLivre() override;

  TFrameOutilsRevGrandLivre* Outils() const { return FOutils; }
  const std::string& CptCode() const { return FOutils->CptCode(); }
  // The frame's tables closed, then the frame opened on the account: EGestion "Aucun mouvement pour le compte
  // "%s" !" for an account without a balance row.
  void SetCptCode(const std::string& Valeur);
  int32_t LeCode() const { return FOutils->LeCode(); }

  bool Analytique = true;
  bool Echeancier = true;
  bool LettrageDispo = true;
  bool SelectionLigne = false;
  bool FermerEchap = false;
  bool TableauBord = false;
  bool AccesZoneSaisie = false;

  void done(int Resultat) override;

protected:
  void showEvent(QShowEvent* Event) override;
  void KeyDown(QKeyEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  // Ctrl+A and Escape, seen before the focused control; true when handled.
  bool Touche(QKeyEvent* Event);
  TFrameOutilsRevGrandLivre* FOutils;
};

// The window of the form registry (created on the first call).
TFormRevGrandLivre& FormRevGrandLivre();
// The service record of ui/qt/GrandLivreRevision.h filled with this window.
void InstallerGrandLivreRevision();

}  // namespace kel
