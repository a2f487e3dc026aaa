// The modal wait form of TAttente: a message line, the progress bar and an optional cancel button. It runs
// its component's work at its first activation and closes itself once the work has returned.
// InstallerFormAttenteQt registers it as TAttente's window factory.
#pragma once

#include <QLabel>
#include <QPushButton>

#include "ui/qt/KELFormes.h"
#include "ui/TAttente.h"
#include "ui/qt/TKELProgressBar.h"

namespace kel {

class TFormAttente : public TFicheMacro, public IFormAttente {
  Q_OBJECT
public:
  // Proprietaire must be a TAttente: null raises "TFormAttente.FormCreate() : Le propriétaire ...".
  explicit TFormAttente(TAttente* Proprietaire);

  void AppliquerTitre(const std::string& Titre) override;
  void AppliquerTexte(const std::string& Texte) override;
  void AppliquerPosition(int Position) override;
  void AppliquerValeurMax(int ValeurMax) override;
  void AppliquerBoutonAnnuler(bool Afficher) override;
  void Rafraichir() override;
  void ExecuterModal() override;
  bool Annule() const override { return FTraitementAnnule; }
  bool Erreur() const override { return FErreur; }
  // Set when the cancel button is pressed; never cleared (the manual-reset event of the original).
  bool EvenementAnnuler() const { return FEventAnnuler; }

  // Escape acts as the cancel button while it is shown, and is ignored otherwise: the work is running.
  void reject() override;

  QFrame* Panel;
  QLabel* LabelAttente;
  TKELProgressBar* KelProgressBar;
  QFrame* PanelBoutonAnnuler;
  QPushButton* XPBitBtnAnnuler;

protected:
  void Activate() override;
  void showEvent(QShowEvent* Event) override;

private:
  void Annuler();
  TAttente* FProprietaire;
  bool FErreur = false;
  bool FTraitementEnCours = false;
  bool FTraitementAnnule = false;
  bool FEventAnnuler = false;
  bool FLance = false;
};

// Registers the Qt wait form as the window of every TAttente.
void InstallerFormAttenteQt();

}  // namespace kel
