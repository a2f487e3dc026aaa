// "Archivage de la balance": the month whose balance is archived, what becomes of the situation entries it covers
// and, for a move, the month they go to (revision/controls/ArchivageBalance.h). It works with the archives list
// window its caller made first ("&Info. Arch ..." shows it). Once archived it closes; opened from the revision
// initialisation it lets that window know whether the dossier was published, otherwise it opens the revision
// initialisation on the date the entries were moved to. Modal; main thread, dossier open.
#pragma once

#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "revision/controls/ArchivageBalance.h"

namespace kel {

class TFormGestionArchivage;

class TFormArchivageEnCoursExercice : public QDialog {
  Q_OBJECT
public:
  TFormArchivageEnCoursExercice(TFormGestionArchivage& ListeArchives, QWidget* Parent = nullptr);

  // Opened from the revision initialisation (reset on closing).
  bool AppelDepuisInitRev = false;
  // The outcome of the last "&OK".
  const TResultatArchivage& Resultat() const { return FResultat; }

  int AfficherFeuille();
  void Valider();
  // The next month to archive proposed, with the report month after it.
  void Proposer(const TMoisArchivage& Mois);

  QComboBox *ComboBoxMois, *ComboBoxAnnee, *ComboBoxMoisReport, *ComboBoxAnneeReport;
  QRadioButton *RadioSupprimer, *RadioExtourner, *RadioReporter, *RadioRienFaire;
  QGroupBox* GroupBoxReport;
  QLabel* LabelImportant;
  QPushButton *BitBtnOK, *BitBtnFermer, *BitBtnInfoArch;

protected:
  void done(int Resultat) override;

private:
  TGestionODSituation Gestion() const;
  void ChangerGestion();
  static void Choisir(QComboBox* Mois, QComboBox* Annee, const TMoisArchivage& Valeur);
  static TMoisArchivage Lire(const QComboBox* Mois, const QComboBox* Annee);
  TFormGestionArchivage& FListeArchives;
  QButtonGroup* FGroupe;
  TResultatArchivage FResultat;
};

}  // namespace kel
