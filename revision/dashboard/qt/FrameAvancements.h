// The "Avancement global" view of the revision dashboard: the cycles column, the revision guide, the coherence
// controls (run here, on the calling thread), the entries with their month strip, the acquisitions, the notes
// and information, the points in suspense and the suspense accounts. Each block waits behind its indicator
// until the gatherer announces its section, read on the block's one-second tick; what each shows comes from
// AffichageTableauDeBord. The frame also keeps what page 1 of the dashboard print copies. Main thread.
#pragma once

#include <QImage>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "revision/dashboard/qt/OutilsTableauDeBordQt.h"

class QVBoxLayout;

namespace kel {

// The figures and pictures of page 1 of the print, as the frame last handed them.
struct TDonneesEditionAvancement {
  std::string JournauxMvt, NbCptMvt, NoteCompte, NoteCalcul, NoteSynthese, NoteCycle, CtrlCoherence1, CtrlCoherence2,
      GuideRev1, GuideRev2, ResteEcr1, ResteEcr2, ResteAcqui1, ResteAcqui2, PtsSuspens, CptAttente;
  QImage BitMapGuideRev, BitMapCtrlCoherence, BitMapEcriture, BitMapAcquisitions;
};

class TFrameAvancements : public QWidget {
  Q_OBJECT
public:
  explicit TFrameAvancements(QWidget* Parent = nullptr);

  TTableauDeBordRevision* TableauBord() const { return FTableauBord; }
  void SetTableauBord(TTableauDeBordRevision* Valeur) { FTableauBord = Valeur; }
  // Nothing while a block waits; else the sections gathered again, then Charger.
  void Rafraichir();
  // Every block back to waiting, the layout settings, the coherence control, page 1's figures.
  void Charger();
  // The cycles column as high as the dashboard's scroll box less 30, the frame as high as its sections.
  void Redimensionner(int32_t HauteurScrollBox = 0);
  bool ChargementEnCours() const { return FChargementEnCours; }
  // Called with page 1's figures each time they are handed over (the window keeps them for the print).
  std::function<void(const TDonneesEditionAvancement&)> RemettreEdition;

  // The blocks' ticks.
  void TimerCycleCompteTimer();
  void TimerGuideRevTimer();
  void TimerPtsSuspensTimer();
  void TimerEcrituresTimer();
  void TimerAcquisitionTimer();
  void TimerInfoTimer();
  void TimerChargementEnCoursTimer();

  // Guide detailed / simplified.
  void LabelChangeGuideRevClick();
  // A section's fold image (Tag 1: the cycles column).
  void VirtualImageClick(QToolButton* Image);
  // The fold image of the account or calculation notes' category list: the list hidden or shown again.
  void VirtualImageNoteClick(QToolButton* Image);
  void LabelMontantCptAttClick();
  // "Note(s) de cycle": the cycle notes print chooser, modal.
  void LabelValNoteCycleClick();
  // A category count: the notes recap on that category (the window closed first when shown), then the notes and
  // points in suspense gathered again.
  void LabelCategorieClick(const std::string& Code);
  // The points in suspense: nothing on "0"; else the recap on the points in suspense, every filter emptied.
  void LabelPtsSuspensClick();

  // ---- Controls (the names the print and the tests find) ----
  QWidget *PanelCycleComptes, *PanelGuideRev, *PanelCoherence, *PanelEcritures, *PanelAcquisitions, *PanelInformations,
      *PanelPtsSuspens, *PanelCptAtt;
  QToolButton *VirtualImageCyclesComptes, *VirtualImageGuideRev, *VirtualImageCoherence, *VirtualImageEcriture,
      *VirtualImageAcquisition, *VirtualImageInformations, *VirtualImagePtsSuspens, *VirtualImageCptAtt;
  QToolButton *VirtualImageNteCpt = nullptr, *VirtualImageNteCalc = nullptr, *VirtualImageIconePtsSuspens = nullptr;
  QLabel *ActivityIndicatorCyclesComptes, *ActivityIndicatorQuestion, *ActivityIndicatorCoherence, *ActivityIndicatorEcritures,
      *ActivityIndicatorAcquisitions, *ActivityIndicatorInfo, *ActivityIndicatorPtsSuspens, *ActivityIndicatorCptAtt;
  QWidget* ScrollBoxRevCycle;
  std::vector<QWidget*> FramesCycleCompte;
  QLabel *LabelCycVal, *LabelCycSurval, *LabelTotalNbCpt;
  // The help markers of the cycles legend and of the acquisitions.
  QWidget *ContexteCycles, *ContexteAcquisitions;
  QLabel *LabelAucuneQuestion, *LabelChangeGuideRev, *LabelResteGuideRev, *LabelResteVisesGR, *LabelTotQuestion,
      *LabelTotalGuideRev, *LabelTotQuestionViseSimpl, *LabelOui, *LabelSansObjet, *LabelNon, *LabelNonVisees;
  TWidgetGraphique *ChartGuideRev, *ChartGuideRevSimpl, *ChartCtrlCoherence, *ChartEcriture, *ChartAcquisitions;
  QLabel *LabelAucunCoherence, *LabelTotalCoherence, *LabelTotCoherence, *LabelResteCoherence, *LabelResteVisesCoherence;
  QLabel *LabelAucuneEcriture, *LabelTotEcr, *LabelEcrTotal, *LabelResteEcr, *LabeLResteEcrVal;
  QLabel* LabelMois[12];
  QLabel* StaticTextMois[12];
  QLabel *LabelAucuneAcquisition, *LabelTotAcq, *LabelTotAcquisition, *LabelRestAcq, *LabelRestAcqVal;
  QLabel *LabelJournaux, *LabelComptes, *LabelDocGed, *LabelLignes, *LabelNoteCompte, *LabelNoteCalcul, *LabelNoteSynthese,
      *LabelNoteCycle, *LabelNoteORI;
  QWidget *PanelCatNoteCpt, *PanelCatNoteCal;
  QLabel *LabelPtsSuspens, *LabelTextePtsSuspens;
  QLabel *LabelMontantCptAtt, *LabelLignesCptAtt;

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  // The category rows of a notes list rebuilt.
  void RemplirCategories(QWidget* Liste, const std::vector<TCategorieNote>& Categories);
  void RemettreAEdition();
  QWidget* Section(const char* Nom, const char* Titre, const char* NomImage, const char* NomIndicateur, int32_t Hauteur,
                   QToolButton*& Image, QLabel*& Indicateur, QVBoxLayout*& Contenu);

  TTableauDeBordRevision* FTableauBord = nullptr;
  bool FChargementEnCours = false;
  TDonneesEditionAvancement FEdition;
  std::vector<QTimer*> FTimers;
};

}  // namespace kel
