// The Qt windows of the two- and three-bar progress components: labels and TKELProgressBar bars in a group
// box, the component names the macros know (LabelHaut, ProgressBarreHaut, LabelIndHaut ...). The window runs its
// component's work at its first showing, reports a failure once, then closes itself.
#pragma once

#include <QDialog>
#include <QLabel>

#include <vector>

#include "ui/BarresProgression.h"
#include "ui/qt/TKELProgressBar.h"

namespace kel {

class TFormBarresProgression : public QDialog, public IFenetreBarresProgression {
  Q_OBJECT
public:
  TFormBarresProgression(TBarresProgression& Composant);

  void AppliquerTitre(const std::string& Titre) override;
  void AppliquerIntitule(int Barre, const std::string& Texte) override;
  void AppliquerIndicateur(int Barre, const std::string& Texte) override;
  void AppliquerMax(int Barre, int Valeur) override;
  void AppliquerPosition(int Barre, int Valeur) override;
  void AppliquerVisible(bool Visible) override;
  void ExecuterModal() override;
  // The window closes itself once the work has returned; Escape does nothing meanwhile.
  void reject() override {}

  std::vector<QLabel*> Labels;
  std::vector<QLabel*> LabelsInd;  // three bars only
  std::vector<TKELProgressBar*> Barres;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  void Rafraichir();
  TBarresProgression& FComposant;
  bool FLance = false;
};

// Registers the Qt windows for every two- and three-bar component created afterwards.
void InstallerFenetresBarresQt();

}  // namespace kel
