// "Initialisation de la révision": the new revision date, the revision journal, and what the move erases,
// simulates and resets (revision/controls/InitialisationRevision.h), the boxes following the dates; on leaving
// the date field the offer to archive the balance of the current revision month. "&Ok" checks, confirms, runs
// the initialisation and closes the window. Modal; main thread, dossier and revision base open.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "foundation/KELTypes.h"

namespace kel {

class TFormInitialisationRevision : public QDialog {
  Q_OBJECT
public:
  explicit TFormInitialisationRevision(QWidget* Parent = nullptr);

  // When positive, the date proposed in the new-date field.
  TDateTime DateReport = 0;
  // The dossier published to the web platform once the date changed.
  bool MettreAJourDosWeb = true;

  int AfficherFeuille();
  // The enabling rules for the typed date.
  void AppliquerRegles();
  // Leaving the date field: the archive offer.
  void QuitterDate();
  // "&Ok".
  void Valider();

  QLabel *LabelDateActuelle, *LabelJournal, *LabelAvertissementSimulation;
  QLineEdit* EditNouvelleDate;
  QPushButton *BitBtnRechercheJournal, *BitBtnGestionJournaux, *BitBtnAnnuler, *BitBtnOk;
  QGroupBox *GroupBoxEffacement, *GroupBoxSimulation;
  // The client's entries in the web accounting product locked before the new date; shown for a dossier whose
  // client keeps its books there, outside company-access web mode.
  QGroupBox* GroupBoxIVolta;
  QCheckBox* CheckBoxBloquerClient;
  QLabel* LabelDateBloquage;
  QCheckBox *CheckBoxNotesCompte, *CheckBoxNotesCalcul, *CheckBoxNotesSynthese, *CheckBoxNotesCycle, *CheckBoxVisaRevision,
      *CheckBoxVisaSupervision, *CheckBoxEcritureANouveau, *CheckBoxExtournes, *CheckBoxDAZ;

private:
  TDateTime DateSaisie() const;
  void MajAvertissement();
  void ChercherJournal();
  void GererJournaux();
  bool RSUPAutorise = false;
};

}  // namespace kel
