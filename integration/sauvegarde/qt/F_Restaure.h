// The dossier restore window (caption "Restauration"): the element to restore (a dossier, or one of the
// firm-wide elements), the archive, its description, the dossier options, and OK, which runs the restore
// through the window's logic (integration/sauvegarde/F_RestaureLogique.h) with the two dialogs of
// F_RestaureChoix.h and a masked input box for the archive password. "Avancé >>" unfolds the document-store
// panel: the dossier's documents filed after the restore, or the resumed filing alone. Main thread.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <cstdint>
#include <functional>
#include <string>

#include "integration/sauvegarde/F_RestaureLogique.h"
#include "ui/qt/KELFormes.h"

namespace kel {

class TFormRestaure : public TFicheMacro {
  Q_OBJECT
public:
  explicit TFormRestaure(QWidget* Parent = nullptr);

  // Initialises the window; an existing archive path selects the dossier element with it (automatic mode).
  int ShowModal(const std::string& CheminFichierVRS);
  bool ErreurRestauration() const { return FErreurRestauration; }
  bool RestaurationCommuns() const { return FRestaurationCommuns; }

  QRadioButton* RadioButtonDossier;
  QRadioButton* RadioButtonCommuns;
  // The firm's own booklet, with its booklet models on request: offered with no dossier open, the commons
  // opened for accounting, to a collaborator holding "QPPR".
  QRadioButton* RadioButtonPlaquettePerso;
  QCheckBox* CheckBoxModelesCabinet;
  QRadioButton* RadioButtonGuideRevPerso;
  QRadioButton* RadioButtonBasePaieVR;
  QRadioButton* RadioButtonBasePaiePerso;
  QLineEdit* EditCheminFichierSauvegarde;
  QPushButton* ButtonChoixChemin;
  QPlainTextEdit* MemoCommentaire;
  QProgressBar* ProgressBar;
  QPlainTextEdit* MemoFichier;
  QCheckBox* CheckBoxPasRestaureSignal;
  QCheckBox* CheckBoxPasRestaurerLiensGED;
  QCheckBox* CheckBoxPasRestaurerLiensGEDHisto;
  // Shown when the archive carries a backup comment, which it shows in a read-only window.
  // The document-store panel, folded at first.
  QPushButton* ButtonAvance;
  QWidget* PanneauAvance;
  QCheckBox* CheckBoxDocumentsGED;
  QLineEdit* EditRepertoireGED;
  QPushButton* ButtonRepertoireGED;
  QCheckBox* CheckBoxSynchronisationGED;
  QCheckBox* CheckBoxDocCrypte;
  QLineEdit* EditPlanClassement;
  QPushButton* ButtonPlanClassement;
  // The classification node chosen for the documents (-1 and "" while none).
  int32_t ArbogedId = -1;
  std::string ArbogedCh;
  // The node picker (default: the document management's, at the dossier's level).
  std::function<bool(std::string& ArbogedCh, int32_t& ArbogedId)> ChoisirPlanClassement;
  QPushButton* ButtonCommentaire;
  QPushButton* ButtonOk;
  QPushButton* ButtonFermer;

  // Shows the archive's description (or why there is none).
  void AfficherInfosArchive();
  // OK: the restore of the selected element; the window closes unless it must stay open.
  void ButtonOkClick();
  void AfficherCommentaire();
  void BasculerAvance();
  void ButtonPlanClassementClick();
  // The enabling rules of the link and document options.
  void AppliquerReglesGED();

private:
  std::string Dossier() const;
  void ChoisirElement(QRadioButton* Bouton);
  void MontrerOptionsDossier(bool Montrer);
  // The firm-wide element of a button other than the dossier's.
  TElementFirme ElementFirme(const QRadioButton* Bouton) const;
  bool FErreurRestauration = false;
  bool FRestaurationCommuns = false;
  bool FAvancePanneau = false;
  std::string FCommentaireSvg;
  // Set while ShowModal runs with an existing archive: the dossier is chosen from it as the window shows.
  bool FAuto = false;
  // With no dossier open: the dossier chosen in the code dialog when the dossier element was selected.
  bool FDossierChoisi = false;
  TChoixCodeDossierRestauration FCodeChoisi;

protected:
  void showEvent(QShowEvent* Event) override;
};

}  // namespace kel
