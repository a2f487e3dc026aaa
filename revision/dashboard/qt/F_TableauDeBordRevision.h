// The revision dashboard window: for the open dossier and its revision date, one of four views (global
// progress, financial indicators, progress by cycle, balance by cycle) chosen on the left and hosted in the
// window's scroll box, all four over the data object the window owns; the N / "N et N-1" or "€" / "k€"
// switch, the refresh and print images, and "Ne pas afficher au démarrage de la révision" kept in the user's
// registry (read by the revision start). One window at a time, registered with the main window by class name at
// start-up (InstallerTableauDeBordRevision). Main thread.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>

#include <memory>

#include "revision/dashboard/qt/EditionTableauBordRevision.h"
#include "revision/dashboard/qt/FrameAvancements.h"
#include "revision/dashboard/qt/FrameDetailAvancement.h"
#include "revision/dashboard/qt/FrameDetailBalanceCycle.h"
#include "revision/dashboard/qt/FrameFinanciersSynthetiques.h"
#include "revision/dashboard/qt/InstallationTableauDeBord.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormTableauDeBordRevision : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormTableauDeBordRevision(QWidget* Parent = nullptr);
  ~TFormTableauDeBordRevision() override;

  // The title, the data object, the global progress view, the start-up setting, the size, the print pages'
  // selection; run at each showing and by the prints on a hidden window.
  void ChargementAffichage();
  // The current view refreshed.
  void Rafraichir();
  // ChangerFrameEnCours false: the frame is made and refreshed for the print only, the current view kept.
  void ChargerFrameAvancement(bool ChangerFrameEnCours);
  void ChargerFrameFinancier(bool ChangerFrameEnCours);
  void ChargerframeDetailBalanceCycle(bool ChangerFrameEnCours);
  void ActionDetailsCyclesExecute();
  // The data the print needs prepared, nothing shown.
  void PrechargementTableauBordRevision();
  TFrameFinanciersSynthetiques* PFrameIndicateur() const { return FFrameIndicateur; }
  TTableauDeBordRevisionQt* TableauBord() const { return FrameMoteurTableauDeBord.get(); }
  QWidget* FrameEnCours() const { return FFrameEnCours; }
  TFrameAvancements* FrameAvancements() const { return FFrameAvancements; }
  TFrameDetailAvancement* FrameDetailAvancement() const { return FFrameDetailAvancement; }
  TFrameDetailBalanceCycle* FrameDetailBalanceCycle() const { return FFrameDetailBalanceCycle; }
  // What the global progress view last handed to page 1 of the print.
  const TDonneesEditionAvancement& DonneesPage1() const { return FDonneesPage1; }
  // The print of the three pages previewed as one document.
  void VirtualImageEditionClick();
  // What the print does before its preview: the global progress and financial views loaded for the print
  // only, pages 2 and 3 filled from them, then the views not shown freed again.
  void PreparerEdition();
  // The three print pages, made on first need.
  void CreerEditions();
  TFormEditionTableauBordRevision* EditionPage1() const { return FEditionP1.get(); }
  TFormEditionTableauBordRevision_P2* EditionPage2() const { return FEditionP2.get(); }
  TFormEditionTableauBordRevision_P3* EditionPage3() const { return FEditionP3.get(); }

  void ToggleSwitchDetailClick();
  void CheckBoxAffichageDemarrageClick();

  // The view selector, in order: "Avancement global", "Indicateurs financiers", "Avancement par cycle",
  // "Balance par cycle".
  QToolButton* Selecteur[4];
  QLabel *KELMenuTableauDeBord, *KELMenuModuleTitre;
  QToolButton *VirtualImageRafraichir, *VirtualImageEdition;
  QWidget* PanelSwitchBalance;
  QLabel *LabelSwitchN, *LabelSwitchNNM1;
  QCheckBox* ToggleSwitchDetail;
  QScrollArea* ScrollBoxFrame;
  QCheckBox* CheckBoxAffichageDemarrage;

protected:
  void showEvent(QShowEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;
  void changeEvent(QEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void KeyDown(QKeyEvent* Event) override;

private:
  void CreerDonnees();
  // Every frame but the current one freed, the current one placed in the scroll box.
  void EtapeFrame();
  void Titre(const char* Texte);
  void ActionListTdBExecute();
  void LibererFrames();

  std::unique_ptr<TTableauDeBordRevisionQt> FrameMoteurTableauDeBord;
  QPointer<QWidget> FFrameEnCours;
  QPointer<TFrameAvancements> FFrameAvancements;
  QPointer<TFrameFinanciersSynthetiques> FFrameIndicateur;
  QPointer<TFrameDetailAvancement> FFrameDetailAvancement;
  QPointer<TFrameDetailBalanceCycle> FFrameDetailBalanceCycle;
  TDonneesEditionAvancement FDonneesPage1;
  std::unique_ptr<TFormEditionTableauBordRevision> FEditionP1;
  std::unique_ptr<TFormEditionTableauBordRevision_P2> FEditionP2;
  std::unique_ptr<TFormEditionTableauBordRevision_P3> FEditionP3;
  // The global progress view hands its figures to page 1.
  void Remettre(const TDonneesEditionAvancement& D);
  TFrameAvancements* CreerFrameAvancements();
  // Keeps the print's frames until pages 2 and 3 took their figures.
  bool FEditionEnCours = false;
};

}  // namespace kel
