// The progress window of the integration of the web work: three bars (entries, lettering, bank
// reconciliation) that the integration procedure moves while it runs inside the window's activation.
//
// The window owns no logic: shown modally, it runs SurTraitement once (deferred to the event loop, so the
// window is on screen first), then closes itself; every property write updates its bar or label and lets the
// application handle its pending events, so the window stays alive while the procedure runs on the main
// thread. A procedure that raises leaves the window open and hands the exception to the program's handler.
#pragma once

#include <QGroupBox>
#include <QLabel>

#include <functional>
#include <string>

#include "ui/qt/TFicheBDD.h"
#include "ui/qt/TKELProgressBar.h"

namespace kel {

class TFormProgressionRecupEcrWeb : public TFicheBDD {
  Q_OBJECT
public:
  using TSurTraitement = std::function<void(TFormProgressionRecupEcrWeb& Sender)>;

  explicit TFormProgressionRecupEcrWeb(QWidget* Parent = nullptr);

  // Shows the window modally through the program's modal runner; its modal result.
  int Executer();

  int PositionBarreEcritures() const { return BarreEcritures->Position(); }
  void SetPositionBarreEcritures(int Valeur);
  int MaxBarreEcritures() const { return BarreEcritures->Max(); }
  void SetMaxBarreEcritures(int Valeur);
  int PositionBarreLet() const { return BarreLettrage->Position(); }
  void SetPositionBarreLet(int Valeur);
  int MaxBarreLet() const { return BarreLettrage->Max(); }
  void SetMaxBarreLet(int Valeur);
  int PositionBarreRapp() const { return BarreRapp->Position(); }
  void SetPositionBarreRapp(int Valeur);
  int MaxBarreRapp() const { return BarreRapp->Max(); }
  void SetMaxBarreRapp(int Valeur);
  std::string IntituleLettrage() const { return LabelLettrage->text().toStdString(); }
  void SetIntituleLettrage(const std::string& Valeur);
  std::string IntituleRapp() const { return LabelRapp->text().toStdString(); }
  void SetIntituleRapp(const std::string& Valeur);

  TSurTraitement SurTraitement;

  // The caption: the product's name, followed by its company edition in company-access mode.
  static std::string Titre(bool ModeAccesClient);

  QGroupBox* GroupBox;
  QLabel* LabelEcritures;
  QLabel* LabelLettrage;
  QLabel* LabelRapp;
  TKELProgressBar* BarreEcritures;
  TKELProgressBar* BarreLettrage;
  TKELProgressBar* BarreRapp;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  void Traiter();
  // Repaints and lets the application handle what is pending.
  void Rafraichir();
  bool FTraitementLance = false;
};

// Installs this window as the progress window of the web work integration (dossier/web): a procedure that
// raises closes the window and its exception leaves the integration run, as it does without a window.
void InstallerFenetreProgressionRecupEcrWeb();

}  // namespace kel
