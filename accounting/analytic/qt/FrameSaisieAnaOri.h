// The analytic split frame of the year-end cards on Qt 6 Widgets: the choice "Sections" or "Clé de répartition",
// the dossier's section levels (named after its levels, upper case, with the section search) or a distribution key
// among the automatic ones (its chooser and label). The frame holds what is typed; its host reads a row into it
// (Charger) and, at its save, checks it (VerifierSaisieAna) and writes FSecN1 to FSecN3 and FCrCode back.
// Main thread only.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <array>
#include <functional>
#include <string>

#include "accounting/Analytique.h"

namespace kel {

class TMemTable;

// What a card's save offers for a missing section: the operator's right "CPAN" on the open dossier, and the
// label typed in a one-line box over Parent.
TCreationSectionsAna CreationSectionsAnaQt(QWidget* Parent);

// The label of a distribution key among the automatic ones, on one line: "Aucune clé" without a code,
// "Clé non identifiée" for a code that is no automatic key.
std::string LibelleCleRepartitionAuto(const std::string& Code);

class TFrameSaisieAnaOri : public QWidget {
  Q_OBJECT
public:
  explicit TFrameSaisieAnaOri(QWidget* Parent = nullptr);

  // Empties the frame: sections mode, no code; the levels shown are the dossier's.
  void Initialiser();
  // Shows the sections (SEC_N1 to SEC_N3) or, when it has one, the distribution key (CR_CODE) of the current row.
  void Charger(TMemTable& Table);
  void Afficher(const std::string& N1, const std::string& N2, const std::string& N3, const std::string& CrCode);
  // True when the input may be stored: nothing typed; a key; sections whose chain or levels exist, or are created
  // when the operator's right "CPAN" allows it (every level in use must be given: "Tous les niveaux doivent être
  // précisés !"; a flat dossier's missing levels are each asked about, even after a refusal). Afterwards FSecN1 to FSecN3 and FCrCode hold the trimmed codes, those of the
  // mode not chosen empty; a refused section is emptied and its edit focused.
  bool VerifierSaisieAna();
  std::string FSecN1, FSecN2, FSecN3, FCrCode;

  // Called when the user enters the frame and on every change made in it (the host puts its row in edit mode).
  std::function<void()> OnModification;

  QRadioButton *RadioSections, *RadioCle;
  std::array<QLineEdit*, 3> EditSEC;
  std::array<QLabel*, 3> LabelsNiveaux;
  QPushButton* BitBtnRechSection;
  // "Effacer la sélection": the three sections, or the key, emptied.
  QPushButton *BitBtnEffacerSections, *BitBtnEffacerCle;
  QLineEdit* EditCR_CODE;
  // The key chooser, among the automatic keys ("Aucune clé de répartition automatique présente dans le paramétrage
  // de l'analytique !" when there is none).
  QPushButton* BitBtnChoixCle;
  QLabel* LabelCR_CODE;
  QWidget *PanelSections, *PanelCle;

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void AfficherMode();
  void Modifie();
  bool FChargement = false;
};

}  // namespace kel
