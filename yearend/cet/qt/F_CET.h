// "Contribution Economique Territoriale (CET)" (TFormCET), the CET assistant's host window: one tab control over the
// CFE, CVAE, reduced-activity relief and value-added cap frames, the
// settings window, and the seeding of the single-row CET tables when shown. TOGECET, its generator of the mass
// generation of the year-end assistants, runs the frames hidden in automatic mode and gathers their results under
// their prefixes. Qt 6 Widgets, main thread.
#pragma once

#include <QPushButton>
#include <QTabBar>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "reports/ui/U_ORIGenerationEcr.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFrameCETCFE;
class TFrameCET_CVAE;
class TFrameCETPlafondVA;
class TFrameCETDegrevAct;
class TFormCETParam;

class TFormCET : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormCET(QWidget* Parent = nullptr);
  ~TFormCET() override;
  int ShowModal();

  QWidget* PanelBouton;
  QPushButton* XPBitBtnParam;   // "&Paramètres"
  QPushButton* XBitBtnFermer;   // "&Fermer"
  QTabBar* TabControlCFE;       // "CFE", "CVAE", "Dégrèvement CFE réduction activité", "Plafonnement en fonction de la valeur ajoutée"
  QWidget* ZoneFrames;          // where the selected tab's frame is attached

  std::unique_ptr<TFrameCETCFE> FrameCFE;
  std::unique_ptr<TFrameCET_CVAE> FrameCVAE;
  std::unique_ptr<TFrameCETPlafondVA> FrameCET_PlafondVA;
  std::unique_ptr<TFrameCETDegrevAct> FrameDegrevAct;

  // The frame of the selected tab attached alone, the others detached.
  void TabControlCFEChange();
  // The frame attached to the tab area (null for the tabs without frame).
  QWidget* FrameAttachee() const;
  // The settings window, then the frames refreshed; the CVAE frame's entering re-attached whatever happens.
  void XPBitBtnParamClick();
  // How the settings window is shown (the tests answer it).
  std::function<void(TFormCETParam& Parametres)> MontrerParametres;
  // Whether the CVAE frame is entered again when it gets the focus (off while the settings window is open).
  bool EntreeCVAEActive() const { return FEntreeCVAE; }
  // Attaches a frame to the tab area, filling it (null: nothing attached).
  void Attacher(QWidget* Frame);

protected:
  void showEvent(QShowEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;

private:
  // The frames the tab area may hold.
  std::vector<QWidget*> Frames() const;
  bool FEntreeCVAE = true;
};

// The CET's generator of the mass generation: the hidden host window's value-added cap, CVAE, relief then CFE
// frames in automatic mode, each frame's refusal one message under its prefix ("Plafond VA - ", "CVAE - ",
// "Degrèvement - ", "CFE - "), a generated frame's messages under the same
// prefix and its success flag and-ed into the result. The single-row tables are seeded first, the window not being
// shown.
class TOGECET : public TORIGenerationEcr {
public:
  using TORIGenerationEcr::TORIGenerationEcr;
  // The registry reads and empties FFormCET when it frees it: freed while the variable still lives.
  ~TOGECET() override { CreerFichesCtrlInv->DetruireFiches(); }
  std::unique_ptr<TORIGenRetour> Generer();

private:
  TFormCET* FFormCET = nullptr;
};

}  // namespace kel
